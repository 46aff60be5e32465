// The helpers the minigames share: the seasick stick of computer players,
// stereo gains from a position, look-up by a formatted name, texture
// scrolling, scoring with a pop-up, pushing bodies apart, the transform scope
// of collision queries, a node's transform down its tree and a launch that
// always arrives.
#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/minigame/MinigameFixture.h"

namespace {

using mgtest::MinigameTest;
using mgtest::TESTMINIGAME;

// The generator's seed is read before and after the healthy calls. An unchanged seed shows that
// those calls leave the random sequence alone, so other users of the generator still get the same
// numbers.
TEST_F(MinigameTest, ASeasickComputerStickIsZeroedOnAboutHalfTheFramesAndOnlyThen) {
  const JUX::VECTOR3 stick(0.5f, -0.5f, 0);
  const unsigned seed = JUX::RandomGetSeed();
  for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(MGB_SeasickAIJoystick(1, stick).x, 0.5f);
  EXPECT_EQ(JUX::RandomGetSeed(), seed);  // no number drawn for a well player
  gi_->DudeSeasick[1] = 1;
  int zeroed = 0;
  for (int i = 0; i < 1000; ++i) {
    JUX::VECTOR3 v = MGB_SeasickAIJoystick(1, stick);
    if (v.x == 0.0f && v.y == 0.0f) {
      ++zeroed;
    } else {
      // A frame that isn't zeroed must pass the stick through unchanged; it is never scaled down.
      EXPECT_FLOAT_EQ(v.y, -0.5f);
    }
  }
  // Zeroing is by chance, so the count is checked against a band. At one half, 1000 frames give
  // about 500 with a standard deviation near 16, which puts both limits some six deviations away.
  EXPECT_GT(zeroed, 400);
  EXPECT_LT(zeroed, 600);
}

TEST_F(MinigameTest, PanByXSpreadsTheStageOverBothSpeakers) {
  struct Case {
    // The left gain falls in a straight line from 1 at x = -c to 0 at x = c: x = 50 with c = 100
    // gives 0.5 - 50 / 200 = 0.25. Positions outside that range are held at the ends, and a
    // half-width of 0 gives the centre, 0.5.
    float x, c, left;
  } cases[] = {{-100, 100, 1.0f}, {100, 100, 0.0f}, {0, 100, 0.5f}, {50, 100, 0.25f}, {-400, 100, 1.0f},
               {400, 100, 0.0f}, {30, 0, 0.5f}};
  for (const Case& c : cases) {
    // No case expects -1, so an output left unwritten fails the checks below.
    float l = -1, r = -1;
    MGB_PanByX(c.x, c.c, &l, &r);
    EXPECT_FLOAT_EQ(l, c.left) << c.x;
    EXPECT_FLOAT_EQ(r, 1.0f - c.left) << c.x;
  }
  EXPECT_EQ(MGB_PlaySoundAtX(nullptr, 0, 0, 100), -1);
}

TEST_F(MinigameTest, FormattedLookUpGivesObjectsOrNull) {
  TESTMINIGAME* mg = MakeLive();
  // Init fills in scene, so it has to run before the look-ups.
  mg->Init();
  ASSERT_NE(mg->scene, nullptr);
  EXPECT_NE(MGB_FindObject(mg->scene, "Start%d", 4), nullptr);
  EXPECT_EQ(MGB_FindObject(mg->scene, "Start%d", 5), nullptr);
  EXPECT_EQ(MGB_FindObject(nullptr, "Start%d", 1), nullptr);
  // An overlong formatted name must end as an ordinary failed look-up.
  EXPECT_EQ(MGB_FindObject(mg->scene, "%s", std::string(200, 'x').c_str()), nullptr);
  EXPECT_NE(MGB_FindNode(mg->scene, "Spinner"), nullptr);
}

TEST_F(MinigameTest, TextureScrollWrapsWithinOneTurn) {
  auto* o = new JUX::OBJECT;
  float pos = 0.9f;
  MGB_ScrollTexture(o, &pos, 0.5f, 0.4f);  // 0.9 + 0.2
  EXPECT_NEAR(pos, 0.1f, 1e-5f);
  EXPECT_NEAR(o->GetTextureMatrixZOffset(), 0.1f, 1e-5f);
  MGB_ScrollTexture(o, &pos, -1.0f, 0.3f);  // backwards past 0
  EXPECT_NEAR(pos, 0.8f, 1e-5f);
  // NaN plus any step is still NaN, so the scroll has to restart the position at 0 or the texture
  // would never recover. The step of that call is not added.
  pos = NAN;
  MGB_ScrollTexture(o, &pos, 1.0f, 0.1f);
  EXPECT_EQ(pos, 0.0f);
  // Setting a position limits it where scrolling wraps it: 3 becomes 1, not 0.
  MGB_SetTexturePosition(o, 3.0f);
  EXPECT_FLOAT_EQ(o->GetTextureMatrixZOffset(), 1.0f);
  // Without an object the position still advances, here from the 0 left by the NaN case.
  MGB_ScrollTexture(nullptr, &pos, 1.0f, 0.25f);
  EXPECT_FLOAT_EQ(pos, 0.25f);
  o->Delete();
}

TEST_F(MinigameTest, ScoringWithAPopUpAddsToTheHudAndShowsTheNumber) {
  TESTMINIGAME* mg = MakeLive();
  mg->Start();
  CLP_TYPE kind;
  kind.fTimeToLive = 1.0f;
  // No frame runs in this test, so the first number stays active and is still counted after the
  // later calls.
  auto active = [&] {
    int n = 0;
    for (POPUPSCORE* s : mg->pPopUpScoreManager[0]->pScores) n += s && s->bActive;
    return n;
  };
  MGB_AddScoreWithPopUp(mg, 2, 30, JUX::VECTOR3(0, 0, 0), kind);
  EXPECT_EQ(hud_->GetScore(2), 30);
  EXPECT_EQ(active(), 1);
  MGB_AddScoreWithPopUp(mg, 2, 0, JUX::VECTOR3(0, 0, 0), kind);
  EXPECT_EQ(active(), 1);  // nothing to show
  // The score counts even where no number can be shown: 30 - 5000 = -4970.
  MGB_AddScoreWithPopUp(mg, 2, -5000, JUX::VECTOR3(0, 0, 0), kind, 3);  // no manager for root 3 here
  EXPECT_EQ(hud_->GetScore(2), -4970);
  EXPECT_EQ(active(), 1);
}

TEST_F(MinigameTest, PushApartPartsTwoBodiesAboutTheirMidpoint) {
  JUX::VECTOR3 a(0, 0, 5), b(10, 0, 9), n;
  // The bodies are 10 apart, under the 24 limit, so each is set 12.001 from the midpoint x = 5,
  // making the gap 24.002. The normal points from the first body to the second.
  EXPECT_EQ(MGB_PushApart(&a, &b, 24.0f, 24.002f, 0, &n), 1);
  EXPECT_NEAR(a.x, 5 - 12.001f, 1e-4f);
  EXPECT_NEAR(b.x, 5 + 12.001f, 1e-4f);
  EXPECT_EQ(a.z, 5.0f);  // z takes no part
  EXPECT_EQ(b.z, 9.0f);
  EXPECT_FLOAT_EQ(n.x, 1.0f);
  // Far enough apart: untouched.
  JUX::VECTOR3 c(0, 0, 0), d(0, 30, 0);
  EXPECT_EQ(MGB_PushApart(&c, &d, 24.0f, 24.002f), 0);
  EXPECT_EQ(d.y, 30.0f);
  // On top of each other: they part along +x.
  JUX::VECTOR3 e(3, 3, 0), f(3, 3, 0);
  EXPECT_EQ(MGB_PushApart(&e, &f, 18.0f, 18.18f), 1);
  EXPECT_NEAR(f.x - e.x, 18.18f, 1e-4f);
  // In three dimensions.
  JUX::VECTOR3 g(0, 0, 0), h(0, 0, 4);
  // The last argument brings z into the distance. Without it these two would coincide and part
  // along x.
  EXPECT_EQ(MGB_PushApart(&g, &h, 18.0f, 18.18f, 1), 1);
  EXPECT_NEAR(h.z - g.z, 18.18f, 1e-4f);
}

TEST_F(MinigameTest, ALaunchThatCannotReachItsPointStillArrivesThere) {
  const float g = 300.0f;
  auto arrival = [&](JUX::VECTOR3 from, JUX::VECTOR3 v, JUX::VECTOR3 to) {
    // The time at which the flight passes the point's horizontal distance.
    const float dh = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    // Gravity leaves the horizontal speed constant, so distance over speed gives the time at which
    // to compare heights.
    const float t = dh / std::sqrt(v.x * v.x + v.y * v.y);
    return from + v * t - JUX::VECTOR3(0, 0, 0.5f * g * t * t);
  };
  // Angles are in radians. The second point is out of reach at its angle: climbing at 0.2 gains
  // only about 20 over a distance of 100, and the point is 400 up.
  struct Case {
    const char* name;
    JUX::VECTOR3 from, to;
    float angle;
  } cases[] = {
      {"level, 40 degrees", {0, 250, 37}, {250, 0, 37.5f}, 0.698f},
      {"far above a shallow elevation", {0, 0, 0}, {100, 0, 400}, 0.2f},
      {"straight down an elevation of 0", {0, 0, 100}, {50, 50, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    const JUX::VECTOR3 v = MGB_LaunchVelocity(c.from, c.to, c.angle, g);
    EXPECT_GT(v.x, -9000.0f) << c.name;
    const JUX::VECTOR3 at = arrival(c.from, v, c.to);
    EXPECT_NEAR(at.z, c.to.z, 0.05f) << c.name;
  }
}

TEST_F(MinigameTest, TheTransformOfANodeComposesItsObjectsDownTheTree) {
  JUX::OBJECT* a = new JUX::OBJECT;
  JUX::OBJECT* b = new JUX::OBJECT;
  JUX::OBJECT* c = new JUX::OBJECT;
  JUX::OBJECT* stray = new JUX::OBJECT;
  a->Transform.SetTranslation(10, 0, 0);
  b->Transform.SetRotation(0, 0, 1.5707963f);  // +y turns to +x
  c->Transform.SetTranslation(0, 5, 0);
  *a += b;
  *b += c;
  JUX::MATRIX m;
  ASSERT_EQ(MGB_TransformOf(a, c, JUX::MATRIX::Identity(), &m), 1);
  // The child's offset is turned first and moved afterwards: (0, 5, 0) becomes (5, 0, 0) under b,
  // then a adds 10 to give x = 15.
  const JUX::VECTOR3 p = m.GetTranslation();
  EXPECT_NEAR(p.x, 15.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_EQ(MGB_TransformOf(a, stray, JUX::MATRIX::Identity(), &m), 0);
  a->Delete();
  // stray was never linked under a, so it needs its own Delete.
  stray->Delete();
}

TEST_F(MinigameTest, TheTransformScopePopsWhateverPathLeavesIt) {
  ASSERT_NE(JUX::gTransformStack, nullptr);
  // Depths are compared with this starting count, so the test doesn't depend on the stack being
  // empty.
  const int depth = JUX::gTransformStack->GetCount();
  JUX::OBJECT o;
  o.Transform.SetIdentity();
  o.Transform(3, 0) = 7.0f;
  auto query = [&](bool early) {
    MGB_TRANSFORMSCOPE scope(&o);
    EXPECT_EQ(JUX::gTransformStack->GetCount(), depth + 1);
    EXPECT_FLOAT_EQ((*JUX::gTransformStack->Top())(3, 0), 7.0f);
    // Leaving here destroys only the outer scope; the full path destroys inner first, then scope,
    // so the pops mirror the pushes.
    if (early) return 1;
    MGB_TRANSFORMSCOPE inner(JUX::MATRIX::Identity());
    EXPECT_EQ(JUX::gTransformStack->GetCount(), depth + 2);
    return 0;
  };
  query(true);
  EXPECT_EQ(JUX::gTransformStack->GetCount(), depth);
  query(false);
  EXPECT_EQ(JUX::gTransformStack->GetCount(), depth);
}

}  // namespace
