#include <gtest/gtest.h>

#include <cmath>

#include "Vorl3d/Vorl3d/Anim.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/AnimTrack.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

using JUX::ANIM;
using JUX::ANIMCONTROL;
using JUX::ANIMKEYPQ;
using JUX::ANIMKEYSPLINE;
using JUX::ANIMTRACKPQ;
using JUX::ANIMTRACKSPLINE;
using JUX::MATRIX;
using JUX::NODE;
using JUX::QUATERNION;
using JUX::VECTOR3;

namespace {

void ExpectNear(const VECTOR3& a, const VECTOR3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

ANIMKEYSPLINE Linear(float time, VECTOR3 value, VECTOR3 slope) {
  return ANIMKEYSPLINE{time, value, slope, VECTOR3(), VECTOR3()};
}

// A position track that moves along x from `from` at speed `speed` for `length`
// seconds (two keys), with no rotation keys.
void MakeMover(ANIMTRACKSPLINE& t, float from, float speed, float length) {
  t.PKey = new ANIMKEYSPLINE[2]{Linear(0, VECTOR3(from, 0, 0), VECTOR3(speed, 0, 0)),
                                Linear(length, VECTOR3(from + speed * length, 0, 0), VECTOR3())};
  t.NumPKeys = 2;
  t.EndTime = length;
}

// Records the matrix an animated node leaves on the transform stack.
class Probe : public NODE {
 public:
  void Render(unsigned int) override {
    top = *JUX::gTransformStack->Top();
    ++renders;
  }
  MATRIX top;
  int renders = 0;
};

// An animated node with two spline tracks: track 0 runs x from 0 at 1 unit a
// second for 4 s, track 1 from 100 at 2 units a second for 2 s.
struct Rig {
  ANIMCONTROL* control = new ANIMCONTROL(30.0f);
  ANIM* anim = new ANIM;
  Probe* probe = new Probe;
  JUX::OBJECT root;

  Rig() {
    ANIMTRACKSPLINE* tracks = new ANIMTRACKSPLINE[2];
    MakeMover(tracks[0], 0.0f, 1.0f, 4.0f);
    MakeMover(tracks[1], 100.0f, 2.0f, 2.0f);
    anim->AnimTrack = tracks;
    anim->NumAnimTracks = 2;
    *anim += probe;
    *control += anim;
    root += control;
  }
  float RenderX() {
    root.Render(0);
    return probe->top.GetTranslation().x;
  }
};

class AnimWalk : public ::testing::Test {
 protected:
  void SetUp() override { JUX::InitRenderStacks(); }
};

}  // namespace

struct FixTimeCase {
  float end;
  float t;
  int result;
  float wrapped;
};

class FixTime : public ::testing::TestWithParam<FixTimeCase> {};

TEST_P(FixTime, Wraps) {
  const FixTimeCase& c = GetParam();
  ANIMTRACKSPLINE track;
  track.EndTime = c.end;
  float t = c.t;
  EXPECT_EQ(Anim_FixTime(&track, t), c.result);
  EXPECT_NEAR(t, c.wrapped, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixTime,
                         ::testing::Values(FixTimeCase{0.0f, 7.5f, 0, 7.5f},    // no length: untouched
                                           FixTimeCase{-1.0f, 7.5f, 0, 7.5f},
                                           FixTimeCase{2.0f, 1.5f, 1, 1.5f},    // inside: untouched
                                           FixTimeCase{2.0f, 5.0f, 1, 1.0f},    // 2.5 lengths
                                           FixTimeCase{2.0f, 2.0f, 1, 0.0f},    // the end wraps to 0
                                           FixTimeCase{2.0f, 1e30f, 1, 0.0f}));  // no integer overflow

TEST(SplineTrack, KeysAndSegments) {
  ANIMTRACKSPLINE t;
  VECTOR3 pos, rot;
  t.Resolve(pos, rot, 3.0f);  // no keys at all
  ExpectNear(pos, VECTOR3());
  ExpectNear(rot, VECTOR3());

  t.RKey = new ANIMKEYSPLINE[1]{Linear(0, VECTOR3(0.1f, 0.2f, 0.3f), VECTOR3(5, 5, 5))};
  t.NumRKeys = 1;
  for (float time : {-1.0f, 0.0f, 10.0f}) {
    t.Resolve(pos, rot, time);
    ExpectNear(rot, VECTOR3(0.1f, 0.2f, 0.3f));  // one key: its value at any time
  }
  delete[] t.RKey;

  // A continuous spline of three segments, searched in every order so that the
  // segment hint is exercised, exact key times included.
  t.RKey = new ANIMKEYSPLINE[4]{
      ANIMKEYSPLINE{0, VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(0, 1, 0), VECTOR3(0, 0, 1)},
      ANIMKEYSPLINE{1, VECTOR3(1, 1, 1), VECTOR3(1, 0, 0), VECTOR3(), VECTOR3()},
      ANIMKEYSPLINE{2, VECTOR3(2, 1, 1), VECTOR3(1, 0, 0), VECTOR3(), VECTOR3()},
      ANIMKEYSPLINE{3, VECTOR3(3, 1, 1), VECTOR3(), VECTOR3(), VECTOR3()}};
  t.NumRKeys = 4;
  auto expectAt = [&](float time) {
    t.Resolve(pos, rot, time);
    if (time < 1.0f) {
      ExpectNear(rot, VECTOR3(time, time * time, time * time * time));
    } else {
      ExpectNear(rot, VECTOR3(time, 1, 1));
    }
    EXPECT_LT(t.LastRIdx, 3);
  };
  for (float time : {0.5f, 1.5f, 2.5f, 0.25f, 2.9f, 1.0f, 1.1f, 0.0f, 2.0f, 1.99f}) expectAt(time);
}

TEST(PQTrack, EmptyOneKeyAndInterpolation) {
  ANIMTRACKPQ t;
  VECTOR3 pos(9, 9, 9);
  QUATERNION q(1, 2, 3, 4);
  t.Resolve(pos, q, 1.0f);  // an empty track is the identity pose
  ExpectNear(pos, VECTOR3());
  EXPECT_TRUE(q == QUATERNION(0, 0, 0, 1));

  const float s = sinf(0.5f), c = cosf(0.5f);
  t.AnimKey = new ANIMKEYPQ[3]{ANIMKEYPQ{0, VECTOR3(0, 0, 0), QUATERNION(0, 0, 0, 1)},
                               ANIMKEYPQ{1, VECTOR3(2, 0, 0), QUATERNION(0, 0, s, c)},
                               ANIMKEYPQ{2, VECTOR3(2, 4, 0), QUATERNION(0, 0, s, c)}};
  t.NumAnimKeys = 1;
  t.Resolve(pos, q, 5.0f);
  ExpectNear(pos, VECTOR3(0, 0, 0));
  t.NumAnimKeys = 3;
  t.EndTime = 2.0f;
  t.Resolve(pos, q, 0.5f);
  ExpectNear(pos, VECTOR3(1, 0, 0));
  EXPECT_NEAR(q.z, sinf(0.25f), 1e-5f);
  t.Resolve(pos, q, 1.5f);
  ExpectNear(pos, VECTOR3(2, 2, 0));
  t.Resolve(pos, q, 2.5f);  // past the last key: wrapped by its time
  ExpectNear(pos, VECTOR3(1, 0, 0));
}

TEST_F(AnimWalk, BlendSelectsAndMixesTracks) {
  Rig rig;
  rig.control->Time = 1.0f;
  rig.control->Time1 = 0.5f;
  rig.control->Track = 0;
  rig.control->Track1 = 1;
  rig.control->Blend = 0.0f;
  EXPECT_NEAR(rig.RenderX(), 1.0f, 1e-5f);  // only track 0 at Time
  rig.control->Blend = 1.0f;
  EXPECT_NEAR(rig.RenderX(), 101.0f, 1e-5f);  // only track 1 at Time1
  rig.control->Blend = 0.5f;
  EXPECT_NEAR(rig.RenderX(), 51.0f, 1e-5f);  // the mean of both
  // Rendering writes the pose into the node's own transform.
  EXPECT_NEAR(rig.anim->Transform.GetTranslation().x, 51.0f, 1e-5f);
}

TEST_F(AnimWalk, TimeWrapsOnThePublishedCopyOnly) {
  Rig rig;
  rig.control->Time = 10.0f;  // 2.5 lengths of the 4-second track
  EXPECT_NEAR(rig.RenderX(), 2.0f, 1e-5f);
  EXPECT_EQ(rig.control->Time, 10.0f);

  // A track without a length is evaluated at the time as given.
  static_cast<ANIMTRACKSPLINE*>(rig.anim->AnimTrack)[0].EndTime = 0.0f;
  rig.control->Time = 3.0f;
  EXPECT_NEAR(rig.RenderX(), 3.0f, 1e-5f);
}

TEST_F(AnimWalk, PoseAndCollideLeaveTheTransformAlone) {
  Rig rig;
  rig.anim->AddWorldTransform();
  rig.control->Time = 2.0f;
  rig.root.Pose();
  EXPECT_NEAR(rig.anim->WorldTransform->GetTranslation().x, 2.0f, 1e-5f);
  EXPECT_EQ(rig.anim->Transform.GetTranslation().x, 0.0f);
  rig.root.Collide();
  EXPECT_EQ(rig.anim->Transform.GetTranslation().x, 0.0f);
}

TEST_F(AnimWalk, MissingTrackNumbersLeaveThePoseAlone) {
  Rig rig;
  rig.anim->Transform.SetTranslation(7, 0, 0);
  rig.control->Track = 5;
  EXPECT_NEAR(rig.RenderX(), 7.0f, 1e-5f);
  rig.control->Track = -1;
  EXPECT_NEAR(rig.RenderX(), 7.0f, 1e-5f);
}

TEST_F(AnimWalk, NestedControllersRestoreTheOuterClock) {
  Rig rig;
  rig.control->Time = 1.0f;
  // An inner controller with its own animated node, then a node of the outer one after it.
  ANIMCONTROL* inner = new ANIMCONTROL(30.0f);
  inner->Time = 3.0f;
  ANIM* innerAnim = new ANIM;
  ANIMTRACKSPLINE* innerTracks = new ANIMTRACKSPLINE[1];
  MakeMover(innerTracks[0], 50.0f, 1.0f, 8.0f);
  innerAnim->AnimTrack = innerTracks;
  innerAnim->NumAnimTracks = 1;
  Probe* innerProbe = new Probe;
  *innerAnim += innerProbe;
  *inner += innerAnim;
  ANIM* after = static_cast<ANIM*>(rig.anim->Clone(0));
  NODE* clonedProbe = after->Child();  // detached below, so freed here
  after->DetachAll();
  delete clonedProbe;
  Probe* afterProbe = new Probe;
  *after += afterProbe;
  // The clone under the outer controller must come after the inner controller.
  *rig.control -= rig.anim;
  *rig.control += inner;
  *rig.control += after;
  rig.root.Render(0);
  EXPECT_NEAR(innerProbe->top.GetTranslation().x, 53.0f, 1e-5f);
  EXPECT_NEAR(afterProbe->top.GetTranslation().x, 1.0f, 1e-5f);
  // Outside any controller the published clock is as it was before the walk.
  JUX::gAnimTime0 = 123.0f;
  rig.root.Render(0);
  EXPECT_EQ(JUX::gAnimTime0, 123.0f);
  // The clone shared the tracks; the source still owns them.
  delete rig.anim;
}

TEST_F(AnimWalk, AnimRangeInSecondsAndFrames) {
  Rig rig;
  float s = -1, e = -1;
  EXPECT_EQ(rig.anim->GetAnimRangeTime(1, &s, &e), 1);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(e, 2.0f);
  EXPECT_EQ(rig.control->GetAnimRangeFrame(1, &s, &e), 1);  // 30 fps over 2 s
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(e, 60.0f);
  EXPECT_EQ(rig.control->GetAnimRangeFrame(7, &s, &e), 0);
  EXPECT_EQ(rig.anim->GetEndTime(7), 0.0f);
  EXPECT_EQ(rig.anim->GetEndTime(-1), 0.0f);

  rig.control->SetFrame(45);
  EXPECT_FLOAT_EQ(rig.control->GetTime(), 1.5f);
  rig.control->AddFrame1(15);
  EXPECT_FLOAT_EQ(rig.control->GetFrame1(), 15.0f);
}

TEST_F(AnimWalk, ClonesShareTracksAndCopyTheClock) {
  Rig rig;
  rig.control->Time = 1.0f;
  rig.control->Blend = 0.25f;
  rig.control->Track1 = 1;
  ANIMCONTROL* copy = static_cast<ANIMCONTROL*>(rig.control->Clone(0));
  EXPECT_TRUE(copy->_IsA(&ANIMCONTROL::m_RTTI));
  EXPECT_EQ(copy->Time, 1.0f);
  EXPECT_EQ(copy->Blend, 0.25f);
  EXPECT_EQ(copy->Track1, 1);
  EXPECT_EQ(copy->FPS, 30.0f);
  ANIM* animCopy = static_cast<ANIM*>(copy->GetChild(0));
  ASSERT_TRUE(animCopy->_IsA(&ANIM::m_RTTI));
  EXPECT_EQ(animCopy->AnimTrack, rig.anim->AnimTrack);
  EXPECT_TRUE(animCopy->NodeFlags & JUX::NODEFLAG_CLONE);
  delete copy;  // must not free the shared tracks
  EXPECT_NEAR(rig.RenderX(), 0.75f * 1.0f + 0.25f * 100.0f, 1e-4f);
}

TEST_F(AnimWalk, PQTracksBlendAlongTheShorterArc) {
  ANIMCONTROL control(30.0f);
  ANIM* anim = new ANIM;
  Probe* probe = new Probe;
  ANIMTRACKPQ* tracks = new ANIMTRACKPQ[2];
  const float s = sinf(0.5f), c = cosf(0.5f);  // a turn of 1 radian about Z
  tracks[0].AnimKey = new ANIMKEYPQ[1]{ANIMKEYPQ{0, VECTOR3(0, 0, 0), QUATERNION(0, 0, 0, 1)}};
  tracks[0].NumAnimKeys = 1;
  // The same turn written with the opposite sign: the blend must not take the long way.
  tracks[1].AnimKey = new ANIMKEYPQ[1]{ANIMKEYPQ{0, VECTOR3(4, 0, 0), QUATERNION(0, 0, -s, -c)}};
  tracks[1].NumAnimKeys = 1;
  anim->AnimTrack = tracks;
  anim->NumAnimTracks = 2;
  *anim += probe;
  control += anim;
  control.Track1 = 1;
  control.Blend = 0.5f;
  control.Render(0);
  ExpectNear(probe->top.GetTranslation(), VECTOR3(2, 0, 0));
  MATRIX expected = MATRIX::Identity();
  expected.RotateZ(0.5f);
  ExpectNear(probe->top.MulNoTrans(VECTOR3(0, 1, 0)), expected.MulNoTrans(VECTOR3(0, 1, 0)));
}

TEST_F(AnimWalk, AnimatedBoneCapturesTheLoadedPose) {
  Rig rig;
  rig.anim->SetNodeFlags(JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE);
  rig.anim->Transform.SetTranslation(0, 5, 0);  // the bind pose as loaded
  rig.control->Time = 2.0f;
  JUX::gBlendMatrixIdx = 0;
  rig.root.Render(0);
  ASSERT_NE(rig.anim->InvTransform, nullptr);
  ExpectNear(rig.anim->InvTransform->GetTranslation(), VECTOR3(0, -5, 0));
  EXPECT_EQ(JUX::gBlendMatrixIdx, 1);
  // Skinning moves a bind-pose point by the change from (0, 5, 0) to (2, 0, 0).
  ExpectNear(JUX::gBlendMatrix[0] * VECTOR3(0, 5, 0), VECTOR3(2, 0, 0));
  JUX::gBlendMatrixIdx = -1;
  EXPECT_EQ(JUX::gBlendStack1->GetCount(), 1);
  EXPECT_EQ(JUX::gBlendStack2->GetCount(), 1);
}

namespace {
// A position-and-quaternion track along x: from 0 at time 0 to `to` at `end`.
ANIMTRACKPQ* PQMover(float to, float end) {
  ANIMTRACKPQ* t = new ANIMTRACKPQ[1];
  t->AnimKey = new ANIMKEYPQ[2]{ANIMKEYPQ{0, VECTOR3(0, 0, 0), QUATERNION(0, 0, 0, 1)},
                                ANIMKEYPQ{end, VECTOR3(to, 0, 0), QUATERNION(0, 0, 0, 1)}};
  t->NumAnimKeys = 2;
  t->EndTime = end;
  return t;
}
}  // namespace

// A pose is kept for the clock it was worked out at and drawn again from
// there; the clock as it leaves the pose (wrapped by the first node's track)
// must reach the nodes after it the same way each time.
TEST_F(AnimWalk, KeptPoseHandsOnTheWrappedClock) {
  JUX::OBJECT root;
  ANIMCONTROL* control = new ANIMCONTROL(30.0f);
  ANIM* first = new ANIM;
  ANIM* second = new ANIM;
  Probe* p1 = new Probe;
  Probe* p2 = new Probe;
  first->AnimTrack = PQMover(4.0f, 4.0f);  // x = t over 4 s
  first->NumAnimTracks = 1;
  second->AnimTrack = PQMover(30.0f, 3.0f);  // x = 10 t over 3 s
  second->NumAnimTracks = 1;
  *first += p1;
  *second += p2;
  *control += first;
  *control += second;
  root += control;
  struct Case {
    float time, x1, x2;
  } cases[] = {{10.0f, 2.0f, 20.0f}, {9.0f, 1.0f, 10.0f}, {2.5f, 2.5f, 25.0f}};
  for (const Case& c : cases)
    for (int again = 0; again < 2; ++again) {
      control->Time = c.time;
      root.Render(0);
      SCOPED_TRACE(testing::Message() << c.time << (again ? " kept" : " worked out"));
      EXPECT_NEAR(p1->top.GetTranslation().x, c.x1, 1e-4f);
      EXPECT_NEAR(p2->top.GetTranslation().x, c.x2, 1e-4f);
    }
}
