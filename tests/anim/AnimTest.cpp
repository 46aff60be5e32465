// The track player and the floating score numbers.
#include <gtest/gtest.h>

#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/particles/ParticleTestSupport.h"

namespace {

// An animated model whose track ranges come from a table.
class RangedAnim : public JUX::ANIMCONTROL {
 public:
  explicit RangedAnim(std::vector<std::pair<float, float>> r) : ANIMCONTROL(30.0f), ranges(std::move(r)) {}
  int GetAnimRangeTime(int track, float* s, float* e) override {
    // A track outside the table returns 0 and leaves *s and *e unwritten, as for a model without
    // that track.
    if (track < 0 || track >= static_cast<int>(ranges.size())) return 0;
    *s = ranges[track].first;
    *e = ranges[track].second;
    return 1;
  }
  std::vector<std::pair<float, float>> ranges;
};

TEST(ClAnim, SetupReadsRangesAndLackingTracksGetZero) {
  RangedAnim model({{1.0f, 3.0f}, {0.5f, 2.0f}});
  CLANIM a(&model, 3);
  EXPECT_EQ(a.pTheAnim, &model);
  EXPECT_FLOAT_EQ(a.fStartTimes[0], 1.0f);
  EXPECT_FLOAT_EQ(a.fEndTimes[1], 2.0f);
  EXPECT_FLOAT_EQ(a.fStartTimes[2], 0.0f);
  EXPECT_FLOAT_EQ(a.fEndTimes[2], 0.0f);
  EXPECT_EQ(a.bWrap[2], 1);
  EXPECT_EQ(a.bWrapWhileBlending, 1);
  // The lacking track holds its time at 0 when wrapping.
  a.SwitchToTrack(2, 1.0f);
  a.Update(0.7f);
  EXPECT_FLOAT_EQ(model.Time, 0.0f);
  EXPECT_EQ(model.Track, 2);
}

TEST(ClAnim, NotAModelCountsTimeAndWritesNothing) {
  JUX::OBJECT plain;
  CLANIM a(&plain, 2);
  EXPECT_EQ(a.pTheAnim, nullptr);
  a.SwitchToTrack(1, 2.0f);
  a.Update(0.5f);
  EXPECT_FLOAT_EQ(a.fTime, 1.0f);
  a.BlendToTrack(0, 1.0f, 0.2f);
  a.Update(0.5f);  // must not touch a model it does not have
  // The step is longer than the 0.2 blend, yet the blend stays on: with no model it is not
  // completed.
  EXPECT_EQ(a.bBlending, 1);
}

TEST(ClAnim, WrapAndClampModes) {
  struct CASE {
    const char* what;
    int wrap;
    float speed, from, dt, time;
    int wrapped;
  };
  // The range 1 to 3 is 2 long. 1.2 - 0.5 = 0.7 goes up by 2 to 2.7; 2.8 + 0.5 = 3.3 comes down to
  // 1.3; 1.0 + 7.5 = 8.5 loses three lengths and gives 2.5. A held track stops at its start, or
  // 0.01 short of its end, and reports that as wrapped too.
  const CASE cases[] = {
      {"backwards over the start wraps to the end", 1, -1.0f, 1.2f, 0.5f, 2.7f, 1},
      {"forwards over the end wraps to the start", 1, 1.0f, 2.8f, 0.5f, 1.3f, 1},
      {"inside the range nothing wraps", 1, 1.0f, 1.2f, 0.5f, 1.7f, 0},
      {"a long step wraps several loops", 1, 1.0f, 1.0f, 7.5f, 2.5f, 1},
      {"held track stops just before its end", 0, 1.0f, 2.8f, 0.5f, 2.99f, 1},
      {"held track backwards stops at its start", 0, -1.0f, 1.2f, 0.5f, 1.0f, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RangedAnim model({{1.0f, 3.0f}});
    CLANIM a(&model, 1);
    a.bWrap[0] = c.wrap;
    a.SwitchToTrack(0, c.speed);
    // Set after SwitchToTrack, which puts the time at the start of the track.
    a.fTime = c.from;
    a.Update(c.dt);
    EXPECT_NEAR(model.Time, c.time, 1e-4f);
    EXPECT_EQ(a.bWrapped, c.wrapped);
    EXPECT_EQ(model.Track, 0);
    EXPECT_FLOAT_EQ(model.Blend, 0.0f);
  }
}

TEST(ClAnim, WrappingTrackWithEmptyRangeDoesNotHang) {
  // Start equal to end (above 0) gives no length to wrap by; the player must
  // come back and hold the time at the start.
  RangedAnim model({{2.0f, 2.0f}});
  CLANIM a(&model, 1);
  a.SwitchToTrack(0, 1.0f);
  a.Update(0.5f);
  EXPECT_FLOAT_EQ(model.Time, 2.0f);
  a.SwitchToTrack(0, -1.0f);
  a.Update(0.5f);
  EXPECT_FLOAT_EQ(model.Time, 2.0f);
}

TEST(ClAnim, SwitchDropsBlendAndRemembersLastTrack) {
  RangedAnim model({{0.0f, 4.0f}, {1.0f, 4.0f}, {2.0f, 4.0f}});
  CLANIM a(&model, 3);
  a.SwitchToTrack(1, 1.0f);
  EXPECT_FLOAT_EQ(a.fTime, 1.0f);
  a.BlendToTrack(2, 1.0f, 1.0f);
  // Raised by hand, with a blend still running, so that the switch has both to clear.
  a.bWrapped = 1;
  a.SwitchToTrack(0, 0.5f);
  EXPECT_EQ(a.iLastTrack, 1);
  EXPECT_EQ(a.bBlending, 0);
  EXPECT_EQ(a.bWrapped, 0);
  a.Update(1.0f);
  EXPECT_EQ(model.Track, 0);
  EXPECT_FLOAT_EQ(model.Time, 0.5f);
  EXPECT_EQ(model.Track1, 0);
  EXPECT_FLOAT_EQ(model.Blend, 0.0f);
}

TEST(ClAnim, BlendRisesOverTimeThenIncomingTrackRuns) {
  RangedAnim model({{0.0f, 10.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}});
  CLANIM a(&model, 3);
  a.SwitchToTrack(0, 1.0f);
  // Speed 2 over a blend of 0.5 seconds. After 0.25 the weight is 0.25 / 0.5 = 0.5 and the
  // incoming track stands at 1 + 0.25 * 2 = 1.5, while track 0 runs on at its own speed.
  a.BlendToTrack(1, 2.0f, 0.5f);
  EXPECT_EQ(a.iLastTrack, 0);  // a blend does not count as a switch
  a.Update(0.25f);
  EXPECT_EQ(model.Track, 0);
  EXPECT_FLOAT_EQ(model.Time, 0.25f);
  EXPECT_EQ(model.Track1, 1);
  EXPECT_FLOAT_EQ(model.Time1, 1.5f);
  EXPECT_NEAR(model.Blend, 0.5f, 1e-5f);
  a.Update(0.3f);  // past the end of the blend
  EXPECT_EQ(a.bBlending, 0);
  EXPECT_EQ(a.iCurTrack, 1);
  EXPECT_EQ(model.Track, 1);
  // The incoming track gets the whole step, not just the part left in the blend: 1.5 + 0.3 * 2 =
  // 2.1.
  EXPECT_FLOAT_EQ(model.Time, 2.1f);
  EXPECT_FLOAT_EQ(model.Blend, 0.0f);
  a.Update(0.1f);  // the incoming speed runs on
  EXPECT_NEAR(model.Time, 2.3f, 1e-5f);
}

TEST(ClAnim, SecondBlendFirstCompletesTheFirst) {
  RangedAnim model({{0.0f, 10.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}});
  CLANIM a(&model, 3);
  a.SwitchToTrack(0, 1.0f);
  a.BlendToTrack(1, 3.0f, 1.0f);
  a.Update(0.1f);
  // Asked for with 0.9 seconds of the first blend left. Track 1 becomes the running one at once,
  // at 1 + 0.1 * 3 = 1.3 with its speed of 3, and track 2 starts its own blend from its range
  // start.
  a.BlendToTrack(2, 1.0f, 1.0f);
  EXPECT_EQ(a.iCurTrack, 1);
  EXPECT_FLOAT_EQ(a.fSpeed, 3.0f);
  EXPECT_NEAR(a.fTime, 1.3f, 1e-5f);
  EXPECT_EQ(a.iNextTrack, 2);
  EXPECT_FLOAT_EQ(a.fNextTime, 2.0f);
  EXPECT_FLOAT_EQ(a.fBlendTimer, 1.0f);
}

TEST(ClAnim, WrapFlagDuringBlendFollowsSetting) {
  for (int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    RangedAnim model({{0.0f, 1.0f}, {0.0f, 10.0f}});
    CLANIM a(&model, 2);
    a.bWrapWhileBlending = keep;
    a.SwitchToTrack(0, 1.0f);
    a.BlendToTrack(1, 1.0f, 5.0f);
    // 1.5 passes the end of the 0 to 1 range while the 5 second blend is still on. bWrapped
    // reports it only when bWrapWhileBlending is set.
    a.Update(1.5f);  // the running track wraps
    EXPECT_EQ(a.bWrapped, keep);
  }
}

TEST(ClAnim, ShadowPlaysOneTrackHigher) {
  RangedAnim owner({{0.0f, 10.0f}, {0.0f, 10.0f}, {0.0f, 10.0f}});
  // One track more than the owner, so that the owner's incoming track 2 has a track 3 to match.
  RangedAnim shadow({{0.0f, 10.0f}, {0.0f, 10.0f}, {0.0f, 10.0f}, {0.0f, 10.0f}});
  CLANIM a(&owner, 3), s(&shadow, 4), copy(&shadow, 4);
  a.SwitchToTrack(0, 1.0f);
  a.BlendToTrack(2, 1.0f, 1.0f);
  a.Update(0.5f);
  s.SetShadowEqual(&a);
  EXPECT_EQ(shadow.Track, 1);
  EXPECT_EQ(shadow.Track1, 3);
  EXPECT_FLOAT_EQ(shadow.Time, owner.Time);
  EXPECT_FLOAT_EQ(shadow.Blend, owner.Blend);
  // Writes to the same shadow model, so the checks of SetShadowEqual have to come before it.
  copy.SetEqual(&a);
  EXPECT_EQ(shadow.Track, 0);
  EXPECT_EQ(shadow.Track1, 2);
}

// ---------------------------------------------------------------- pop-up scores

// Stands in for the ten digit models; never freed by the holders.
class PopupTest : public ptest::ParticleTest {
 protected:
  void SetUp() override {
    ptest::ParticleTest::SetUp();
    // The globals are swapped for the fixture's own and put back in TearDown, so no other test
    // sees these assets.
    saved_ = CL_AssetManager;
    assets_ = new CL_ASSETMANAGER;
    for (int d = 0; d < 10; ++d) {
      digits_[d] = new ptest::ProbeModel;
      // An extra reference held by the fixture, so that a holder letting go of a digit does not
      // drop the last one.
      digits_[d]->IncRefCount();
      assets_->CommonAssetArray[BCOMMON_COMMON_POPUPDIGIT0 + d].ObjectPtr = digits_[d];
    }
    CL_AssetManager = assets_;
    savedInfo_ = CL_GameInfo;
    CL_GameInfo = &info_;
  }
  void TearDown() override {
    // Put back before the delete, so the global does not point at freed assets.
    CL_AssetManager = saved_;
    CL_GameInfo = savedInfo_;
    delete assets_;
  }
  // The digits shown by a score, place by place.
  static std::vector<std::pair<int, float>> Shown(const POPUPSCORE* s) {
    // Ordered by place and then by digit, with place 0 the units: 345 comes out as 5, 4, 3.
    std::vector<std::pair<int, float>> v;
    for (int place = 0; place < 3; ++place)
      for (int d = 0; d < 10; ++d)
        if (s->pDigits[place][d] && s->pDigits[place][d]->GetRender())
          v.push_back({d, s->pDigitPlaces[place]->Transform.m[3].x});
    return v;
  }
  static CLP_TYPE RisingKind() {
    CLP_TYPE k;
    k.vStartBaseVel = JUX::VECTOR3(0, 10, 0);
    k.fAlphaSpeed = -0.5f;
    k.fTimeToLive = 1.0f;
    return k;
  }

  CL_ASSETMANAGER* saved_ = nullptr;
  CL_ASSETMANAGER* assets_ = nullptr;
  CL_GAMEINFO* savedInfo_ = nullptr;
  CL_GAMEINFO info_{kGameInfoDefaultsOnly};
  ptest::ProbeModel* digits_[10] = {};
};

TEST_F(PopupTest, DigitsAndPlacesByValue) {
  POPUPSCOREMANAGER m;
  using V = std::vector<std::pair<int, float>>;
  struct CASE {
    int value;
    V shown;
  };
  // Places are 38.33 apart and centred on 0, units at the greatest x: one digit sits at 0, two at
  // plus and minus half the spacing, three at plus, zero and minus. 1234 keeps its last three
  // digits.
  const CASE cases[] = {
      {345, {{5, 38.333332f}, {4, 0.0f}, {3, -38.333332f}}},
      {7, {{7, 0.0f}}},  // after the 345, on the same score: centred, alone
      {42, {{2, 19.166666f}, {4, -19.166666f}}},
      {1234, {{4, 38.333332f}, {3, 0.0f}, {2, -38.333332f}}},
      {0, {{0, 0.0f}}},
      {-5, {{0, 0.0f}}},  // a negative value shows 0, never a digit before the first
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.value);
    CLP_TYPE kind = RisingKind();
    m.Spawn(kind, JUX::VECTOR3(0, 0, 0), c.value, CHARIX_NONE);
    POPUPSCORE* s = m.pScores[0];
    EXPECT_EQ(Shown(s), c.shown);
    EXPECT_EQ(s->pOwner->Type.pModel, s);
    s->pOwner->Kill();  // frees the score for the next case
    // A step of no time, enough for the manager to notice the dead particle and free its score.
    m.Move(0.0f);
    EXPECT_EQ(s->bActive, 0);
  }
}

TEST_F(PopupTest, RisesFadesAndDies) {
  POPUPSCOREMANAGER m;
  m.SetMasterScale(2.0f);
  CLP_TYPE kind = RisingKind();
  m.Spawn(kind, JUX::VECTOR3(1, 2, 3), 345, CHARIX_NONE);
  POPUPSCORE* s = m.pScores[0];
  CLP_PARTICLE* p = s->pOwner;
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(s->pScaleHolder->Transform.m[0].x, 0.6f);
  EXPECT_EQ(s->pBillboardHolder->GetNodeFlags() & JUX::NODEFLAG_BILLBOARD, JUX::NODEFLAG_BILLBOARD);

  m.Move(0.5f);
  EXPECT_GT(p->vPosition.y, 2.0f);
  EXPECT_LT(p->fAlpha, 1.0f);
  EXPECT_EQ(s->bActive, 1);

  // Drawn as the particle's model: the three shown digits, once each.
  for (auto* d : digits_) d->draws.clear();
  m.Render(0);
  int draws = 0;
  for (auto* d : digits_) draws += static_cast<int>(d->draws.size());
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(digits_[5]->draws.size(), 1u);

  m.Move(0.6f);  // past its life
  m.Move(0.0f);
  EXPECT_EQ(s->bActive, 0);
  EXPECT_EQ(m.pParticles->pHeadActive, nullptr);
}

TEST_F(PopupTest, SixteenAtOnceThenExtraNotShown) {
  POPUPSCOREMANAGER m;
  CLP_TYPE kind = RisingKind();
  // Values 0 to 16 make seventeen requests; the last finds no free score and the sixteen already
  // shown stay active.
  for (int i = 0; i < 17; ++i) m.Spawn(kind, JUX::VECTOR3(0, 0, 0), i, CHARIX_NONE);
  EXPECT_EQ(ptest::Active(*m.pParticles).size(), 16u);
  for (POPUPSCORE* s : m.pScores) EXPECT_EQ(s->bActive, 1);
}

TEST_F(PopupTest, ControllerColourTintsOrLeavesKindAlone) {
  POPUPSCOREMANAGER m;
  info_.CharIx[1] = CHARIX_BRUMLO;
  CLP_TYPE plain = RisingKind();
  // -1 names no controller, so the kind passed in keeps its bColorShift of 0 and its colour of -1.
  m.SpawnWithControllerColor(plain, JUX::VECTOR3(0, 0, 0), 3, -1);
  EXPECT_EQ(plain.bColorShift, 0);
  EXPECT_FLOAT_EQ(plain.vColors[0].x, -1.0f);

  CLP_TYPE tinted = RisingKind();
  // The tint is written into the caller's kind as well as into ParType, and comes from the
  // character that controller 1 has in info_.
  m.SpawnWithControllerColor(tinted, JUX::VECTOR3(0, 0, 0), 3, 1);
  const JUX::VECTOR3 c = GetCharacterColor(CHARIX_BRUMLO);
  EXPECT_EQ(tinted.bColorShift, 1);
  EXPECT_FLOAT_EQ(tinted.vColors[0].x, c.x);
  EXPECT_FLOAT_EQ(m.ParType.vColors[0].z, c.z);
}

TEST_F(PopupTest, CallbackFreesScoreWhenParticleDies) {
  POPUPSCOREMANAGER m;
  CLP_TYPE kind = RisingKind();
  kind.Callback = ParTypeCallback;
  m.Spawn(kind, JUX::VECTOR3(0, 0, 0), 12, CHARIX_NONE);
  POPUPSCORE* s = m.pScores[0];
  // Moves the particles directly, past their one second of life, so the manager's own Move has no
  // part in the freeing.
  m.pParticles->Move(2.0f);  // the callback alone must free it
  EXPECT_EQ(s->bActive, 0);
}

}  // namespace
