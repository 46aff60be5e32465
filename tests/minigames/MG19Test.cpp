// Vadevave played headless: four computers play the clock out the same
// twice; a person's ball on the pad script; and, with balls placed by hand
// on the test disc's table, the scoring table, the kickers' arcs, balls
// against balls and walls, the speed cap, the hot spots, the drain, the
// flippers, spinners, targets and gates, the light shows, the computer's
// timers, the start of a ball and the seasick rule.
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG19/Bumper.h"
#include "MG19/Dude.h"
#include "MG19/Flipper.h"
#include "MG19/HotSpot.h"
#include "MG19/MiniMain.h"
#include "MG19/Spinner.h"
#include "MG19/Target.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG19;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDeg = 3.14159265f / 180.0f;

float Dot(const JUX::VECTOR3& a, const JUX::VECTOR3& b) { return a.x * b.x + a.y * b.y; }
JUX::VECTOR3 Dir(float heading) { return JUX::VECTOR3(std::sin(heading), std::cos(heading), 0); }
int Colored(JUX::OBJECT* o) { return o && (o->GetNodeFlags() & NODEFLAG_COLORED) != 0; }

class MG19Test : public testsupport::MinigamePlayTest {
 public:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle; null when the table did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME19, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[3] && mg->pSceneCollision && mg->pBumper[3] && mg->pTarget[15] ? mg : nullptr;
  }
  // Ball p free at (x, y) with the velocity, its start over; the others
  // parked far off the table, out of every test.
  DUDE* Free(int p, float x, float y, float vx = 0, float vy = 0) {
    MINIGAME* mg = Game();
    for (int i = 0; i < kPlayers; ++i) {
      DUDE* d = mg->pDude[i];
      d->pAnim->SwitchToTrack(ANIM_ROLL, 1.0f);
      d->iCaughtBy = -1;
      d->fSpinnerCheck = d->fGateCheck = d->fHotSpotCheck = 0.0f;
      if (i == p) continue;
      d->vPosition = JUX::VECTOR3(-3000.0f + 200.0f * i, 3000.0f, 0);
      d->vVelocity = JUX::VECTOR3(0, 0, 0);
    }
    DUDE* d = mg->pDude[p];
    d->vPosition = JUX::VECTOR3(x, y, 0);
    d->vVelocity = JUX::VECTOR3(vx, vy, 0);
    return d;
  }
  // Frames of one ball with every element and the shows (the other balls
  // stay where they are).
  void Tick(DUDE* d, int frames) {
    MINIGAME* mg = Game();
    for (int f = 0; f < frames; ++f) {
      if (d) d->Move(kDt);
      for (FLIPPER* x : mg->pFlipper) x->Move(kDt);
      for (BUMPER* x : mg->pBumper) x->Move(kDt);
      for (SPINNER* x : mg->pSpinner) x->Move(kDt);
      for (HOTSPOT* x : mg->pHotSpot) x->Move(kDt);
      for (TARGET* x : mg->pTarget) x->Move(kDt);
      mg->MoveShows(kDt);
    }
  }
  int Total() {
    int n = 0;
    for (int p = 0; p < kPlayers; ++p) n += Game()->GetScore(p);
    return n;
  }
  // The world place of a point of a kicker's own outline.
  static JUX::VECTOR3 OnKicker(const BUMPER* b, float x, float y) {
    const JUX::VECTOR3 local(b->bLeftOrRight ? -x : x, y, 0);
    return b->vPosition + Turn(local, b->vRotation.z);
  }
};

TEST_F(MG19Test, FourComputersPlayTheClockOutAndScoreTheSameTwice) {
  Begin(MINIGAME19);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  std::set<int> caughtBy;
  const testsupport::MinigameOutcome a = PlayToDone(100, [&](int) {
    for (int h = 0; h < kHotSpots; ++h)
      if (mg->pHotSpot[h]->iActive >= 0) caughtBy.insert(h);
  });
  ASSERT_TRUE(a.done);
  std::printf("mg19: %.1f s of play\n", a.playFrames / 60.0f);
  EXPECT_EQ(caughtBy.size(), static_cast<size_t>(kHotSpots)) << "every hot spot caught a ball";
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LT(a.scores[p], 3000) << p;
    std::printf("mg19: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME19, 100);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// Each line of the scoring table, earned by a ball on the table.
TEST_F(MG19Test, EachEventPaysItsPointsToTheBallThatMadeIt) {
  struct Case {
    const char* event;
    std::function<void(MG19Test*, MINIGAME*)> play;
    int points;
  } cases[] = {
      {"a kicker kicks",
       [](MG19Test* t, MINIGAME* mg) {
         const BUMPER* k = mg->pBumper[0];
         const JUX::VECTOR3 n = Dir(k->vRotation.z), at = OnKicker(k, 0, 3) + n * 21.0f;
         t->Tick(t->Free(0, at.x, at.y, -300 * n.x, -300 * n.y), 3);
       },
       1},
      {"a round bumper is hit",
       [](MG19Test* t, MINIGAME* mg) {
         const JUX::VECTOR3 b = mg->pBumper[2]->vPosition;
         t->Tick(t->Free(0, b.x, b.y - 45, 0, 300), 3);
       },
       4},
      {"a spinner completes a turn",
       [](MG19Test* t, MINIGAME* mg) {
         t->Free(0, 0, 80);
         SPINNER* s = mg->pSpinner[0];
         s->iLastTouchedBy = 0;
         s->fSpinVelocity = 40.0f;
         s->vRotation.y = 6.2f;
         s->Move(kDt);
       },
       4},
      {"the first target of a set drops",
       [](MG19Test* t, MINIGAME* mg) {
         const JUX::VECTOR3 c = mg->pTarget[5]->vPosition;
         t->Tick(t->Free(0, c.x, c.y - 22, 0, 300), 3);
         EXPECT_TRUE(mg->pTarget[5]->bHit);
       },
       4},
      {"a gate is lit",
       [](MG19Test* t, MINIGAME* mg) {
         const JUX::VECTOR3 g = mg->pGateLight[0]->Transform.GetTranslation();
         t->Tick(t->Free(0, g.x, g.y), 1);
         EXPECT_EQ(mg->iGateActive[0], 0);
       },
       5},
      {"the third gate is lit",
       [](MG19Test* t, MINIGAME* mg) {
         mg->iGateActive[0] = mg->iGateActive[1] = 1;
         const JUX::VECTOR3 g = mg->pGateLight[2]->Transform.GetTranslation();
         t->Tick(t->Free(0, g.x, g.y), 1);
         for (int a : mg->iGateActive) EXPECT_EQ(a, -1) << "all three go out";
       },
       55},
      {"the siren hole catches",
       [](MG19Test* t, MINIGAME* mg) {
         const JUX::VECTOR3 h = mg->pHotSpot[4]->vPosition;
         t->Tick(t->Free(0, h.x, h.y), 1);
       },
       20},
      {"the vortex catches",
       [](MG19Test* t, MINIGAME* mg) {
         const JUX::VECTOR3 h = mg->pHotSpot[3]->vPosition;
         t->Tick(t->Free(0, h.x, h.y), 1);
       },
       75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    const int before = mg->GetScore(0), all = Total();
    c.play(this, mg);
    EXPECT_EQ(mg->GetScore(0) - before, c.points);
    EXPECT_EQ(Total() - all, c.points) << "nobody else scored";
  }
}

// A kicker kicks a ball off its long face at 550 along the face's normal,
// whatever it came in at; off its back faces the ball only bounces, damped.
TEST_F(MG19Test, AKickerKicksOnlyOffItsFaceAndBouncesOffItsBack) {
  struct Case {
    int kicker;
    float x0, y0, x1, y1;  // the struck edge, in the kicker's own outline
    int kicks;
  } cases[] = {{0, 36, 3, -36, 3, 1}, {1, 36, 3, -36, 3, 1}, {0, -36, 3, 0, -31, 0},
               {0, 0, -31, 36, 3, 0}, {1, 0, -31, 36, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kicker " << c.kicker << " edge " << c.x0 << "," << c.y0);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    BUMPER* k = mg->pBumper[c.kicker];
    const JUX::VECTOR3 a = OnKicker(k, c.x0, c.y0), b = OnKicker(k, c.x1, c.y1);
    // The edge's outward normal: the outline runs anticlockwise, mirrored
    // for the right kicker.
    JUX::VECTOR3 n = Unit(JUX::VECTOR3(b.y - a.y, a.x - b.x, 0));
    if (k->bLeftOrRight) n = n * -1.0f;
    const JUX::VECTOR3 at = (a + b) * 0.5f + n * 19.0f;
    DUDE* d = Free(0, at.x, at.y, -300 * n.x, -300 * n.y);
    const float in = Dot(JUX::VECTOR3(-300 * n.x, -300 * n.y - 430.0f * kDt, 0), n);
    Tick(d, 1);
    const float out = Dot(d->vVelocity, n);
    if (c.kicks) {
      EXPECT_NEAR(out, 550.0f, 0.05f);
      EXPECT_EQ(mg->GetScore(0), 1);
      EXPECT_GT(mg->fSpeakerLightTimer[c.kicker], 0.0f) << "its side's speaker lights";
    } else {
      EXPECT_NEAR(out, -0.45f * in, 0.05f);
      EXPECT_EQ(mg->GetScore(0), 0);
    }
  }
}

// Two free balls exchange the parts of their velocities along the line of
// their centres: the struck ball leaves at the striker's speed and the
// striker stops, no speed is made. A ball held by a hot spot is a post.
TEST_F(MG19Test, ABallPassesItsSpeedToAFreeBallAndReboundsOffAHeldOne) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* a = Free(0, -28, 70, 300, 0);
  DUDE* b = mg->pDude[1];
  b->vPosition = JUX::VECTOR3(0, 70, 0);
  b->vVelocity = JUX::VECTOR3(0, 0, 0);
  a->Move(kDt);
  EXPECT_NEAR(b->vVelocity.x, 300.0f, 1.0f) << "struck away along the centres";
  EXPECT_NEAR(a->vVelocity.x, 0.0f, 1.0f) << "the striker stops";
  EXPECT_LE(a->vVelocity.Length() + b->vVelocity.Length(), 300.0f + 430.0f * kDt + 0.5f);
  EXPECT_NEAR(b->vPosition.x, -14.0f + 15.0f, 1e-3f) << "put 15 beyond the midpoint";

  a = Free(0, -28, 70, 300, 0);
  b->vPosition = JUX::VECTOR3(0, 70, 0);
  b->iCaughtBy = 3;
  a->Move(kDt);
  EXPECT_NEAR(a->vVelocity.x, -90.0f, 0.5f) << "back at 0.3 of its speed";
  EXPECT_NEAR((b->vPosition - a->vPosition).Length(), 30.1f, 0.05f);
  EXPECT_EQ(b->vVelocity.Length(), 0.0f) << "the held ball is not moved";
}

// Against the table's walls only the part of the velocity into the wall
// turns round, damped to 0.45: a ball pressed to a wall slides along it.
TEST_F(MG19Test, ABallSlidesAlongAWallLosingOnlyItsSpeedIntoIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = Free(0, -222, 150, -200, 100);
  d->Move(kDt);
  EXPECT_NEAR(d->vVelocity.x, 90.0f, 0.5f);
  EXPECT_NEAR(d->vVelocity.y, 100.0f - 430.0f * kDt, 0.5f);
  EXPECT_GE(d->vPosition.x, -240.0f + 15.0f) << "kept off the wall";
}

// Whatever gave it, a speed above 750 is cut to 750 in the ball's next step.
TEST_F(MG19Test, SpeedsAbove750AreCut) {
  struct Case {
    float vx, vy;
  } cases[] = {{0, 1000}, {800, -800}, {0, -5000}, {-760, 0}, {500, 500}};
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vx << ", " << c.vy);
    DUDE* d = Free(0, 0, 70, c.vx, c.vy);
    d->Move(kDt);
    const float before = std::hypot(c.vx, c.vy - 430.0f * kDt);
    EXPECT_NEAR(d->vVelocity.Length(), std::fmin(before, 750.0f), 0.01f);
  }
}

// The hot spots: the kicker holds 0.3 s, gives its player the flippers and
// shoots straight up; the siren hole holds 0.5 s, sounds the siren and drops
// the ball at 150; the vortex holds 2 s with its force field and drops it
// too; one ball at a time, and no catch for 0.4 s after a launch.
TEST_F(MG19Test, HotSpotsHoldTheirTimeAndShootTheirWay) {
  struct Case {
    int spot;
    float hold;
    float vy;
  } cases[] = {{0, 0.3f, 1000.0f}, {1, 0.3f, 1000.0f}, {4, 0.5f, -150.0f}, {3, 2.0f, -150.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    HOTSPOT* h = mg->pHotSpot[c.spot];
    DUDE* d = Free(2, h->vPosition.x + 5, h->vPosition.y);
    Tick(d, 1);
    ASSERT_EQ(d->iCaughtBy, c.spot);
    EXPECT_EQ(h->iActive, 2);
    EXPECT_EQ(d->pCursor->GetRender(), 0) << "the ring hides while held";
    if (h->eType == HS_CATCHANDSHOOT) { EXPECT_EQ(mg->iFlipperPerson, 2); }
    if (h->eType == HS_HOLD) {
      EXPECT_TRUE(mg->bSirenActive);
      EXPECT_TRUE(mg->pSirenGlow && mg->pSirenGlow->GetRender());
      if (h->iSFXKey > 0) { EXPECT_TRUE(JUX::CheckSample(h->iSFXKey)) << "the siren sounds"; }
    }
    if (h->eType == HS_VORTEX) { EXPECT_NEAR(mg->fForceActive, 1.5f, kDt); }
    // A second ball is not taken while the first is held.
    DUDE* other = mg->pDude[1];
    other->vPosition = h->vPosition;
    other->vVelocity = JUX::VECTOR3(0, 0, 0);
    other->Move(kDt);
    EXPECT_EQ(other->iCaughtBy, -1);
    other->vPosition = JUX::VECTOR3(-2800, 3000, 0);
    const int key = h->iSFXKey;
    int frames = 1;
    while (d->iCaughtBy >= 0 && frames < 400) {
      Tick(d, 1);
      ++frames;
    }
    EXPECT_NEAR(frames * kDt, c.hold, 1.5f * kDt);
    EXPECT_NEAR(d->vVelocity.y, c.vy, 1e-3f);
    EXPECT_EQ(d->vVelocity.x, 0.0f);
    EXPECT_EQ(h->iActive, -1);
    EXPECT_TRUE(d->pCursor->GetRender());
    if (h->eType == HS_HOLD) {
      EXPECT_FALSE(mg->bSirenActive);
      if (key > 0) { EXPECT_FALSE(JUX::CheckSample(key)) << "the siren stops"; }
    }
    // Put back on the spot at once, it is not caught for 0.4 s.
    d->vPosition = h->vPosition;
    d->vVelocity = JUX::VECTOR3(0, 0, 0);
    int free = 0;
    while (d->iCaughtBy < 0 && free < 60) {
      d->vPosition = h->vPosition;
      d->vVelocity = JUX::VECTOR3(0, 0, 0);
      d->Move(kDt);
      ++free;
    }
    EXPECT_NEAR(free * kDt, 0.4f, 1.5f * kDt);
  }
}

// The launcher holds its ball until its player fires with A: the aim swings
// between -15 and +15 degrees at 1.2 radians a second, and the shot leaves
// at 1000 along the aim. A ball nobody fires leaves by itself after 5 s, so
// that the balls drained behind it are not held to the end.
TEST_F(MG19Test, TheLauncherSwingsItsAimShootsWhenFiredAndTiresOfWaiting) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  HOTSPOT* h = mg->pHotSpot[kLauncher];
  DUDE* d = Free(0, h->vPosition.x, h->vPosition.y + 10);
  Tick(d, 1);
  ASSERT_EQ(d->iCaughtBy, kLauncher);
  EXPECT_TRUE(mg->bFlameLightOn);
  EXPECT_FLOAT_EQ(std::fabs(h->fRotSpeed), 1.2f);
  float lo = 0, hi = 0, aim = 0;
  int frames = 1;
  while (d->iCaughtBy == kLauncher && frames < 600) {
    aim = h->vRotation.z;
    Tick(d, 1);
    ++frames;
    const float a = h->vRotation.z > 3.14159265f ? h->vRotation.z - 6.28318531f : h->vRotation.z;
    lo = std::fmin(lo, a);
    hi = std::fmax(hi, a);
  }
  EXPECT_NEAR(frames * kDt, kLauncherPatience, 1.5f * kDt) << "an idle person's ball waits, then goes";
  EXPECT_NEAR(lo, -15.0f * kDeg, 1e-4f);
  EXPECT_NEAR(hi, 15.0f * kDeg, 1e-4f);
  EXPECT_NEAR(d->vVelocity.x, 1000.0f * std::sin(aim), 2.0f) << "along the aim";
  EXPECT_NEAR(d->vVelocity.y, 1000.0f * std::cos(aim), 2.0f);
  EXPECT_FALSE(mg->bFlameLightOn);

  // Fired by its player's A.
  d = Free(0, h->vPosition.x, h->vPosition.y + 10);
  Tick(d, 30);
  ASSERT_EQ(d->iCaughtBy, kLauncher);
  aim = h->vRotation.z;
  Hold(0, PadState(PAD_BUTTON_A));
  Frame();
  Tick(d, 1);
  EXPECT_EQ(d->iCaughtBy, -1);
  EXPECT_NEAR(d->vVelocity.y, 1000.0f * std::cos(aim), 40.0f);
}

// Below -335 a free ball drops into the launcher, unless a ball is there.
TEST_F(MG19Test, ADrainedBallDropsIntoAFreeLauncherOnly) {
  for (int occupied : {0, 1}) {
    SCOPED_TRACE(occupied);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = Free(0, -30, -345);
    if (occupied) {
      mg->pDude[1]->iCaughtBy = kLauncher;
      mg->pHotSpot[kLauncher]->iActive = 1;
    }
    Tick(d, 1);
    EXPECT_EQ(d->iCaughtBy, occupied ? -1 : kLauncher);
  }
}

// The flippers move only for the player who owns them: the left flicks from
// 115 down to 40 degrees at 11 radians a second and back, the right from
// 245 up to 320; each flick shifts the lit gates one way.
TEST_F(MG19Test, FlippersFlickForTheirOwnerAndShiftTheGates) {
  struct Case {
    int flipper;
    float rest, up;
    int gates[3];
  } cases[] = {{0, 115, 40, {-1, 2, 0}}, {1, 245, 320, {2, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flipper);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    FLIPPER* f = mg->pFlipper[c.flipper];
    EXPECT_NEAR(f->vRotation.z, c.rest * kDeg, 1e-4f);
    mg->pDude[1]->bTrigger[c.flipper] = 1;
    f->Move(kDt);
    EXPECT_EQ(f->eState, FS_IDLE) << "nobody owns the flippers yet";
    mg->iFlipperPerson = 2;
    f->Move(kDt);
    EXPECT_EQ(f->eState, FS_IDLE) << "only the owner's buttons count";
    mg->pDude[1]->bTrigger[c.flipper] = 0;
    mg->pDude[2]->bTrigger[c.flipper] = 1;
    mg->iGateActive[0] = 0;
    mg->iGateActive[1] = -1;
    mg->iGateActive[2] = 2;
    f->Move(kDt);
    EXPECT_EQ(f->eState, FS_FLICK);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(mg->iGateActive[g], c.gates[g]) << g;
    mg->pDude[2]->bTrigger[c.flipper] = 0;
    float far = f->vRotation.z;
    int frames = 0, returned = 0;
    while (f->eState != FS_IDLE && frames < 100) {
      const float before = f->vRotation.z;
      const FLIPPER_STATE was = f->eState;
      f->Move(kDt);
      ++frames;
      if (was == f->eState && was == FS_FLICK) { EXPECT_NEAR(std::fabs(f->vRotation.z - before), 11.0f * kDt, 1e-4f); }
      returned += f->eState == FS_RETURN;
      far = c.flipper ? std::fmax(far, f->vRotation.z) : std::fmin(far, f->vRotation.z);
    }
    EXPECT_NEAR(far, c.up * kDeg, 1e-4f);
    EXPECT_NEAR(f->vRotation.z, c.rest * kDeg, 1e-4f);
    EXPECT_GT(returned, 0);
    EXPECT_NEAR(frames * kDt, 2.0f * 75.0f * kDeg / 11.0f, 2.5f * kDt);
  }

  // A person owning the flippers: L flicks the left one, R the right one.
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  mg->iFlipperPerson = 0;
  DUDE* d = Free(0, 0, 70);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    Hold(0, PadState(k == 0 ? PAD_TRIGGER_L : PAD_TRIGGER_R));
    Frame();
    d->Move(kDt);
    for (FLIPPER* f : mg->pFlipper) f->Move(kDt);
    EXPECT_EQ(mg->pFlipper[k]->eState, FS_FLICK);
    EXPECT_EQ(mg->pFlipper[1 - k]->eState, FS_IDLE);
    Hold(0, PadState(0));
    while (mg->pFlipper[k]->eState != FS_IDLE) mg->pFlipper[k]->Move(kDt);
  }
}

// A moving blade pushes a ball beside it by 1.5 x its turning speed x the
// ball's distance along it; an idle blade pushes nothing.
TEST_F(MG19Test, AMovingBladePushesHarderFartherFromThePivot) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  FLIPPER* f = mg->pFlipper[0];
  const JUX::VECTOR3 u = Dir(f->vRotation.z), side(u.y, -u.x, 0);
  for (float along : {20.0f, 45.0f}) {
    SCOPED_TRACE(along);
    const JUX::VECTOR3 at = f->vPosition + u * along - side * 18.0f;
    DUDE* d = Free(0, at.x, at.y);
    f->Move(kDt);
    EXPECT_EQ(d->vVelocity.Length(), 0.0f) << "at rest it pushes nothing";
    mg->iFlipperPerson = 0;
    d->bTrigger[0] = 1;
    f->Move(kDt);
    d->bTrigger[0] = 0;
    const JUX::VECTOR3 b = f->vPosition, t = f->Tip();
    float s;
    const JUX::VECTOR3 c = NearestOnSegment(d->vPosition, b, t, &s);
    EXPECT_NEAR(d->vVelocity.Length(), 1.5f * 11.0f * s, 0.5f);
    EXPECT_GT(Dot(d->vVelocity, Unit(d->vPosition - c)), 0.0f) << "away from the blade";
    while (f->eState != FS_IDLE) f->Move(kDt);
  }
}

// A touch against the spin replaces it rather than braking it; with the spin
// it adds; a spin never passes 40 radians a second; friction takes 8 a
// second; full turns pay 4 to the last toucher either way round.
TEST_F(MG19Test, SpinnersSpinTheBallsWayCappedAndPayForFullTurns) {
  struct Case {
    float spin, vy, after;
  } cases[] = {{20, 750, -40}, {-20, 375, -40}, {-30, 750, -40}, {10, -375, 30}, {-10, -750, 40}, {30, -750, 40}};
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  SPINNER* s = mg->pSpinner[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spin << " hit at " << c.vy);
    s->fSpinVelocity = c.spin;
    s->Spin(3, JUX::VECTOR3(0, c.vy, 0));
    EXPECT_FLOAT_EQ(s->fSpinVelocity, c.after);
    EXPECT_EQ(s->iLastTouchedBy, 3);
  }
  s->vRotation.y = 1.0f;
  s->fSpinVelocity = 6.0f;
  for (int f = 0; f < 30; ++f) s->Move(kDt);
  EXPECT_NEAR(s->fSpinVelocity, 2.0f, 1e-3f);
  for (int f = 0; f < 30; ++f) s->Move(kDt);
  EXPECT_EQ(s->fSpinVelocity, 0.0f) << "friction stops at 0";

  for (float spin : {40.0f, -40.0f}) {
    SCOPED_TRACE(spin);
    const int before = mg->GetScore(3);
    s->vRotation.y = spin > 0 ? 6.2f : 0.1f;
    s->fSpinVelocity = spin;
    s->Move(kDt);
    EXPECT_EQ(mg->GetScore(3) - before, 4);
    EXPECT_GE(s->vRotation.y, 0.0f);
    EXPECT_LT(s->vRotation.y, 6.28318531f);
  }

  // A ball rolling up through the spinner on the table sets it going its way.
  s->fSpinVelocity = 0.0f;
  DUDE* d = Free(1, s->vPosition.x, s->vPosition.y - 28, 0, 400);
  Tick(d, 3);
  EXPECT_EQ(s->iLastTouchedBy, 1);
  EXPECT_LT(s->fSpinVelocity, -15.0f);
  EXPECT_NEAR(d->fSpinnerCheck, 0.3f - 2 * kDt, 1.5f * kDt) << "no second touch for 0.3 s";
}

// A set's targets pay 4, 8, 12 and 16 as they go down; the fourth starts the
// set's show and the whole set stands up together 2 to 4 s later; a set with
// targets still standing stays as it is.
TEST_F(MG19Test, TargetSetsPayMoreAsTheyFallAndStandUpTogether) {
  for (int set = 0; set < TT_NUM_TYPES; ++set) {
    SCOPED_TRACE(set);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    TARGET* const* t = &mg->pTarget[4 * set];
    for (int k = 0; k < 4; ++k) {
      const int before = mg->GetScore(1);
      t[k]->TargetHit(1);
      EXPECT_EQ(mg->GetScore(1) - before, 4 * (k + 1)) << k;
      EXPECT_TRUE(t[k]->bHit);
      EXPECT_FLOAT_EQ(t[k]->vTargetPos.z - t[k]->vStartPos.z, set == TT_NOTE ? -80.0f : -30.0f);
      if (k < 3) { EXPECT_EQ(t[k]->fPopTimer, 0.0f) << "stays down while its set stands"; }
    }
    const float pop = t[0]->fPopTimer;
    EXPECT_GE(pop, 2.0f);
    EXPECT_LT(pop, 4.0f);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(t[k]->fPopTimer, pop);
    switch (set) {
      case TT_LEFT: EXPECT_FLOAT_EQ(mg->fLeftStrobeTimer, 2.0f); break;
      case TT_RIGHT: EXPECT_FLOAT_EQ(mg->fRightStrobeTimer, 2.0f); break;
      case TT_CENTER:
        EXPECT_FLOAT_EQ(mg->fCenterLightTimer, 2.0f);
        EXPECT_GE(std::fabs(mg->fCenterRotSpeed), 7.0f);
        EXPECT_LT(std::fabs(mg->fCenterRotSpeed), 12.0f);
        break;
      default:
        EXPECT_FLOAT_EQ(mg->fNoteDanceTimer, 1.8f);
        for (float v : mg->fNoteSpeed) {
          EXPECT_GE(std::fabs(v), 2.0f);
          EXPECT_LT(std::fabs(v), 4.5f);
        }
    }
    Tick(nullptr, static_cast<int>(pop / kDt) + 2);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FALSE(t[k]->bHit) << k;
      EXPECT_EQ(t[k]->vTargetPos.z, t[k]->vStartPos.z);
    }
    t[2]->TargetHit(1);
    Tick(nullptr, 300);
    EXPECT_TRUE(t[2]->bHit) << "one down of a standing set stays down";
  }
}

// Gates: a ball lights an unlit gate for 5 and puts a lit one out for
// nothing, then waits a second before it touches another.
TEST_F(MG19Test, PassingALitGatePutsItOutAndTheNextTestWaitsASecond) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  const JUX::VECTOR3 g = mg->pGateLight[1]->Transform.GetTranslation();
  DUDE* d = Free(0, g.x, g.y);
  Tick(d, 1);
  EXPECT_EQ(mg->iGateActive[1], 0);
  EXPECT_FLOAT_EQ(d->fGateCheck, 1.0f);
  int frames = 0;
  while (mg->iGateActive[1] == 0 && frames < 120) {
    d->vPosition = g;
    d->vVelocity = JUX::VECTOR3(0, 0, 0);
    Tick(d, 1);
    if (++frames == 1) { EXPECT_TRUE(Colored(mg->pGateLight[1])) << "shown in the player's colour"; }
  }
  EXPECT_EQ(mg->iGateActive[1], -1);
  EXPECT_NEAR(frames * kDt, 1.0f, 1.5f * kDt);
  EXPECT_EQ(mg->GetScore(0), 5) << "putting it out pays nothing";
  Tick(d, 1);
  EXPECT_FALSE(Colored(mg->pGateLight[1]));
}

// The shows: a strobe that ends leaves its group dark, even the lights the
// targets coloured; without a show the target colours stay. The centre
// turntable turning forward finishes its turn after its time and snaps to
// 0; turning backward it snaps on the first frame after; before any set
// it does not turn. The notes rock between -30 and +30 degrees. The two
// scrolling lights scroll from the first frame.
TEST_F(MG19Test, TheShowsRunTheirTimeAndEndAsTheRulesSay) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  Tick(nullptr, 1);
  EXPECT_FLOAT_EQ(mg->fBlinkyScroll[0], 1.5f * kDt);
  EXPECT_FLOAT_EQ(mg->fBlinkyScroll[1], 1.0f * kDt);
  mg->pTarget[0]->TargetHit(0);
  Tick(nullptr, 180);
  EXPECT_TRUE(Colored(mg->pLeftLight[0])) << "no show: the target's colour stays";
  for (int k = 1; k < 4; ++k) mg->pTarget[k]->TargetHit(0);
  Tick(nullptr, 60);
  int lit = 0;
  for (JUX::OBJECT* l : mg->pLeftLight) lit += Colored(l);
  EXPECT_GT(lit, 0) << "the strobe chases";
  Tick(nullptr, 61);
  EXPECT_EQ(mg->fLeftStrobeTimer, 0.0f);
  EXPECT_EQ(mg->iLeftActive, -1);
  for (JUX::OBJECT* l : mg->pLeftLight) EXPECT_FALSE(Colored(l));

  JUX::MATRIX& m = mg->pCenterLightRot->Transform;
  auto angle = [&] { return MGB_WrapTwoPi(GetZAngle(m(1, 0), m(1, 1))); };
  Tick(nullptr, 60);
  EXPECT_EQ(angle(), 0.0f) << "no speed before the first set";
  struct Case {
    float speed;
  } cases[] = {{7.5f}, {-7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    m.SetRotation(0, 0, 0);
    mg->fCenterLightTimer = 2.0f;
    mg->fCenterRotSpeed = c.speed;
    int frames = 0;
    while (mg->fCenterLightTimer > -100.0f && frames < 600) {
      Tick(nullptr, 1);
      ++frames;
    }
    EXPECT_EQ(mg->fCenterLightTimer, -1000.0f);
    EXPECT_EQ(angle(), 0.0f);
    if (c.speed < 0) {
      EXPECT_NEAR(frames, 121, 1) << "the first frame after its time";
    } else {
      EXPECT_GT(frames, 121) << "it finishes its turn";
      EXPECT_LT(frames * kDt, 2.0f + 6.28318531f / c.speed + kDt);
    }
  }

  for (int k = 12; k < 16; ++k) mg->pTarget[k]->TargetHit(0);
  float most = 0;
  for (int f = 0; f < 120; ++f) {
    Tick(nullptr, 1);
    for (float a : mg->fNoteRot) most = std::fmax(most, std::fabs(a > 3.14159265f ? a - 6.28318531f : a));
  }
  EXPECT_NEAR(most, 30.0f * kDeg, 1e-4f);
  EXPECT_EQ(mg->fNoteDanceTimer, 0.0f);
  for (JUX::OBJECT* n : mg->pNoteLight) EXPECT_FALSE(Colored(n));
}

// The computer never steers; owning the flippers it flicks one at random
// every 0.5 to 1 s, and it fires the launcher 0.5 to 1 s after landing.
TEST_F(MG19Test, TheComputerFlicksAndFiresOnItsTimers) {
  Begin(MINIGAME19);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[2];
  mg->iFlipperPerson = 2;
  int last = -1, sides[2] = {};
  float shortest = 9, longest = 0;
  for (int f = 0; f < 1200; ++f) {
    d->FillAIController(kDt);
    EXPECT_EQ(d->vJoy.Length(), 0.0f);
    EXPECT_FALSE(d->bAction1);
    const int flicks = d->bTrigger[0] + d->bTrigger[1];
    ASSERT_LE(flicks, 1);
    if (!flicks) continue;
    ++sides[d->bTrigger[1]];
    if (last >= 0) {
      shortest = std::fmin(shortest, (f - last) * kDt);
      longest = std::fmax(longest, (f - last) * kDt);
    }
    last = f;
  }
  EXPECT_GE(shortest, 0.5f);
  EXPECT_LE(longest, 1.0f + 2 * kDt);
  EXPECT_GT(sides[0], 3);
  EXPECT_GT(sides[1], 3);
  mg->iFlipperPerson = 1;
  d->fAIFlick = 0.0f;
  for (int f = 0; f < 120; ++f) {
    d->FillAIController(kDt);
    EXPECT_EQ(d->bTrigger[0] + d->bTrigger[1], 0) << "not its flippers";
  }

  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    d->iCaughtBy = kLauncher;
    d->fAIRelease = 0.0f;
    int frames = 0;
    do {
      d->FillAIController(kDt);
      ++frames;
    } while (!d->bAction1 && frames < 200);
    EXPECT_GE(frames * kDt, 0.5f);
    EXPECT_LE(frames * kDt, 1.0f + 2 * kDt);
  }
}

// A ball waits for its start animation before it rolls; a figure that has
// no start to play rolls at once instead of waiting for ever.
TEST_F(MG19Test, ABallRollsWhenItsStartIsOverOrAtOnceWithoutOne) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 start = d->vPosition;
  int waited = 0;
  while (d->RollingIn() && waited < 600) {
    d->Move(kDt);
    ++waited;
  }
  EXPECT_NEAR(waited * kDt, 1.0f, 3 * kDt) << "1.5 s of start at speed 1.5";
  EXPECT_EQ(d->vPosition.y, start.y);
  d->Move(kDt);
  EXPECT_LT(d->vPosition.y, start.y);

  DUDE* bare = new DUDE(new JUX::OBJECT, 0, JUX::VECTOR3(120, 150, 0));
  *mg->pRoots[0] += bare;
  for (int f = 0; f < 3; ++f) bare->Move(kDt);
  EXPECT_FALSE(bare->RollingIn());
  EXPECT_LT(bare->vPosition.y, 150.0f);
}

// A seasick computer's stick goes through the rule every frame: one number
// drawn per frame, none for a well player (its stick is still, so the draw
// is all there is to see).
TEST_F(MG19Test, ASeasickComputerDrawsItsNumberEveryFrame) {
  Begin(MINIGAME19);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  for (int seasick : {0, 1}) {
    SCOPED_TRACE(seasick);
    DUDE* d = Free(1, 0, 70);
    gi->DudeSeasick[1] = seasick;
    JUX::RandomInit(11);
    d->Move(kDt);
    const int after = JUX::Random(1 << 20);
    JUX::RandomInit(11);
    for (int k = 0; k < seasick; ++k) JUX::Random(100);
    EXPECT_EQ(after, JUX::Random(1 << 20));
    EXPECT_EQ(d->vJoy.Length(), 0.0f);
  }
  gi->DudeSeasick[1] = 0;
}

// A person on the pad script: fire the launcher with A, flick the flippers
// with L and R when the ball nears them, steer up the table; the idle pad
// beside it waits in the launcher after its first drain.
TEST_F(MG19Test, APersonFiresFlicksAndSteersToOutscoreAnIdlePad) {
  Begin(MINIGAME19, 0x3);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  int fired = 0;
  const testsupport::MinigameOutcome o = PlayToDone(100, [&](int f) {
    u16 buttons = 0;
    if (d->iCaughtBy == kLauncher && f % 20 == 0) {
      buttons |= PAD_BUTTON_A;
      ++fired;
    }
    if (mg->iFlipperPerson == 0 && d->iCaughtBy < 0 && d->vPosition.y < -200 && d->vVelocity.y < 0 && f % 4 == 0)
      buttons |= d->vPosition.x < 0 ? PAD_TRIGGER_L : PAD_TRIGGER_R;
    const int x = d->vPosition.x > 40 ? -60 : (d->vPosition.x < -40 ? 60 : 0);
    Hold(0, PadState(buttons, x, 90));
  });
  ASSERT_TRUE(o.done);
  EXPECT_GT(fired, 0);
  EXPECT_GT(o.scores[0], o.scores[1]) << "pad 1 stayed idle";
  std::printf("mg19 person: score %d (idle pad %d), %d shots\n", o.scores[0], o.scores[1], fired);
}

}  // namespace
