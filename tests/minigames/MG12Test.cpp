// Daridu Zirer played headless: four computers count the whole minute, the
// same twice; a person's counter by the pad script against an idle one; and,
// with pigs placed by hand, the count of the room and its minimum, the
// payments, the computer's choices, the counter display, the pigs' round
// trip, their separation and walls, the furniture and the balloons.
#include <cmath>
#include <cstdio>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGCollide.h"
#include "MG12/Balloon.h"
#include "MG12/Digit.h"
#include "MG12/Dude.h"
#include "MG12/Furniture.h"
#include "MG12/Gauge.h"
#include "MG12/MiniMain.h"
#include "MG12/Pig.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG12;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

int CountOf(const CLP_MANAGER* m, const JUX::OBJECT* model) {
  int n = 0;
  for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle) n += p->Type.pModel == model;
  return n;
}

class MG12Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle, play started and run a moment.
  MINIGAME* BeginQuiet(float seconds = 0.1f) {
    Begin(MINIGAME12, 0xF);
    PlayToDone(seconds);
    mg = Game();
    return mg && mg->eState == MGB_STATE_PLAYING && mg->pPig[kNumPigs - 1] && mg->pDude[3] ? mg : nullptr;
  }
  // All pigs but the ones kept, far out in the yard where nobody meets them.
  void ClearTheRoom(std::initializer_list<int> keep) {
    for (int i = 0; i < kNumPigs; ++i) {
      bool kept = false;
      for (int k : keep) kept |= k == i;
      if (kept) continue;
      PIG* p = mg->pPig[i];
      p->vPosition = p->vNewPos = JUX::VECTOR3(1000.0f + 60.0f * static_cast<float>(i), 1000.0f, 0.5f);
      p->vVelocity = JUX::VECTOR3(0, 0, 0);
    }
  }
  // A pig standing at p, wandering, with a long stay ahead and no noise due.
  PIG* Stand(int i, JUX::VECTOR3 at, int state = PS_WANDERING) {
    PIG* p = mg->pPig[i];
    p->vPosition = p->vNewPos = JUX::VECTOR3(at.x, at.y, 0.5f);
    p->vVelocity = JUX::VECTOR3(0, 0, 0);
    p->iPigState = state;
    p->insideTime = 100.0f;
    p->outsideTime = 0.0f;
    p->directionTime = 100.0f;
    p->fIdleTime = 100.0f;
    p->bInsideRoom = 0;
    p->bWaiting = 0;
    return p;
  }

  MINIGAME* mg = nullptr;
};

// ---------------------------------------------------------------- a minute

TEST_F(MG12Test, FourComputersCountTheMinuteWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME12);
    mg = Game();
    ASSERT_NE(mg, nullptr);
    int lowest = kNumPigs, highest = 0;
    runs[r] = PlayToDone(70, [&](int f) {
      if (f < 120) return;
      lowest = std::min(lowest, mg->pCounter);
      highest = std::max(highest, mg->pCounter);
    });
    // Pigs come and go through the minute.
    EXPECT_LT(lowest, highest);
    EXPECT_GE(lowest, 1);
    gi->ShutdownMinigame();
  }
  ASSERT_TRUE(runs[0].done);
  for (int p = 0; p < 4; ++p) EXPECT_GT(runs[0].scores[p], 0) << p;
  EXPECT_EQ(runs[0].scores, runs[1].scores);
}

// A person who keeps the counter on the true count by the pad script earns
// far more than one who never touches the stick.
TEST_F(MG12Test, APersonWhoCountsBeatsOneWhoDoesNot) {
  Begin(MINIGAME12, 0x3);
  mg = Game();
  ASSERT_NE(mg, nullptr);
  PlayToDone(20.0f, [&](int f) {
    const int off = mg->pCounter - mg->pDude[0]->GetCount();
    // A push on one frame, the stick at rest on the next.
    Hold(0, PadState(0, 0, f % 2 || off == 0 ? 0 : (off > 0 ? 127 : -127)));
  });
  EXPECT_LE(std::abs(mg->pDude[0]->GetCount() - mg->pCounter), 1);
  EXPECT_GT(mg->GetScore(0), 150);
  EXPECT_GT(mg->GetScore(0), 3 * mg->GetScore(1));
}

// ---------------------------------------------------------------- the count

TEST_F(MG12Test, ThePigsStrictlyInsideTheSideWallsAreCounted) {
  ASSERT_NE(BeginQuiet(), nullptr);
  const float xs[kNumPigs] = {70.0f, -70.0f, 69.9f, -69.9f, 0.0f, 70.01f, -75.0f, 30.0f, 300.0f, -300.0f};
  for (int i = 0; i < kNumPigs; ++i) Stand(i, JUX::VECTOR3(xs[i], -60.0f + 12.0f * static_cast<float>(i), 0));
  mg->minNumPigs = 2;
  Frame();
  EXPECT_EQ(mg->pCounter, 4) << "69.9, -69.9, 0 and 30";
}

// Fewer pigs inside than the minimum: one that has started to leave but is
// still in the strip is held back; the minimum is drawn anew every 3 s and
// a frame, always 2 to 5.
TEST_F(MG12Test, TheRoomKeepsItsMinimumAndTheMinimumIsDrawnEveryThreeSeconds) {
  ASSERT_NE(BeginQuiet(), nullptr);
  ClearTheRoom({0});
  PIG* p = Stand(0, JUX::VECTOR3(60, 0, 0), PS_LEAVING);
  p->insideTime = -1.0f;
  mg->minNumPigs = 5;
  mg->minPigTimer = 100.0f;
  Frame();
  EXPECT_EQ(mg->pCounter, 1);
  EXPECT_EQ(p->iPigState, PS_WANDERING);
  EXPECT_GE(p->insideTime, 3.0f);
  EXPECT_LT(p->insideTime, 6.0f);
  // With enough pigs inside it goes.
  p->iPigState = PS_LEAVING;
  p->insideTime = -1.0f;
  mg->minNumPigs = 1;
  Frame();
  EXPECT_EQ(p->iPigState, PS_LEAVING);

  mg->minPigTimer = -1.0f;
  std::vector<int> draws;
  int seen[6] = {};
  for (int f = 0; f < 60 * 40; ++f) {
    Frame();
    if (mg->minPigTimer == 3.0f) {
      draws.push_back(f);
      ASSERT_GE(mg->minNumPigs, 2);
      ASSERT_LE(mg->minNumPigs, 5);
      ++seen[mg->minNumPigs];
    }
  }
  ASSERT_GE(draws.size(), 12u);
  for (size_t k = 1; k < draws.size(); ++k) {
    EXPECT_GE(draws[k] - draws[k - 1], 181) << k;
    EXPECT_LE(draws[k] - draws[k - 1], 182) << k;
  }
  for (int n = 2; n <= 5; ++n) EXPECT_GT(seen[n], 0) << n;
}

TEST_F(MG12Test, AGameHasAtMostOneHornPig) {
  int withHorn = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 7u, 11u, 99u}) {
    SCOPED_TRACE(seed);
    Begin(MINIGAME12, 0, seed);
    mg = Game();
    ASSERT_NE(mg, nullptr);
    int horns = 0;
    for (const PIG* p : mg->pPig) horns += p->pType == PG_TYPE2;
    EXPECT_LE(horns, 1);
    withHorn += horns;
    gi->ShutdownMinigame();
  }
  EXPECT_GT(withHorn, 0);
}

// ---------------------------------------------------------------- players

// The payment against the true count, every ninth frame at 60 a second.
TEST_F(MG12Test, ACounterIsPaidForAnExactOrANearCountEveryNinthFrame) {
  ASSERT_NE(BeginQuiet(), nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    int off, points;
  } const cases[] = {{0, 2}, {1, 1}, {-1, 1}, {2, 0}, {-2, 0}, {3, 0}, {-7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    mg->pCounter = 7;
    d->pigCounter = 7 + c.off;
    d->scoreTimer = d->scoreTime;
    d->intervalScore = 0;
    const int before = mg->GetScore(0);
    std::vector<int> paid;
    for (int f = 0; f < 90; ++f) {
      const int t = d->scoreTimer < 0.0f;
      d->Move(kDt);
      if (t) paid.push_back(f);
    }
    EXPECT_EQ(mg->GetScore(0) - before, 10 * c.points);
    EXPECT_EQ(d->intervalScore, 10 * c.points);
    ASSERT_EQ(paid.size(), 10u);
    for (size_t k = 1; k < paid.size(); ++k) EXPECT_EQ(paid[k] - paid[k - 1], 9);
  }
}

// The stick moves the counter one step a push, within 0 to 100; the first
// pop-up comes 10 s into play, showing 0 for nothing earned.
TEST_F(MG12Test, EachPushStepsTheCounterOnceWithinItsRange) {
  ASSERT_NE(BeginQuiet(), nullptr);
  DUDE* d = mg->pDude[0];
  auto hold = [&](int y, int frames) {
    Hold(0, PadState(0, 0, y));
    Frames(frames);
  };
  hold(127, 30);
  EXPECT_EQ(d->GetCount(), 1) << "held up: one step";
  hold(0, 1);
  hold(127, 1);
  EXPECT_EQ(d->GetCount(), 2);
  hold(-127, 1);
  EXPECT_EQ(d->GetCount(), 2) << "the stick did not come back to rest";
  hold(0, 1);
  for (int k = 0; k < 4; ++k) {
    hold(-127, 1);
    hold(0, 1);
  }
  EXPECT_EQ(d->GetCount(), 0) << "not below 0";
  d->pigCounter = 99;
  hold(127, 1);
  hold(0, 1);
  hold(127, 1);
  hold(0, 1);
  EXPECT_EQ(d->GetCount(), 100) << "and not above 100";

  // The first pop-up: 10 s of play.
  Begin(MINIGAME12, 0xF);
  mg = Game();
  d = mg->pDude[1];
  int first = -1, popUps = 0;
  PlayToDone(10.5f, [&](int f) {
    d->pigCounter = 90;  // nothing earned
    int n = 0;
    for (const POPUPSCORE* s : mg->pPopUpScoreManager[0]->pScores) n += s && s->bActive;
    if (n > popUps && first < 0) first = f;
    popUps = n;
  });
  EXPECT_NEAR(first, 602, 2);
  EXPECT_EQ(popUps, 4) << "one for each player";
}

// The computer never pushes a right counter, and only a wrong one the wrong
// way: about 80 in 101 of its choices step towards the count, 15 away.
TEST_F(MG12Test, TheComputerStepsTowardsTheCountAndOnlyAWrongCounterTheWrongWay) {
  ASSERT_NE(BeginQuiet(), nullptr);
  DUDE* d = mg->pDude[2];
  mg->pCounter = 5;
  for (int k = 0; k < 500; ++k) {
    d->pigCounter = 5;
    d->vJoy = JUX::VECTOR3(0, 0, 0);
    d->delayTime = -1.0f;
    d->FillAIController();
    ASSERT_EQ(d->vJoy.y, 0.0f);
    ASSERT_GE(d->delayTime, 0.5f);
    ASSERT_LE(d->delayTime, 1.5f);
  }
  int toward = 0, away = 0;
  const int n = 4040;
  for (int k = 0; k < n; ++k) {
    d->pigCounter = k % 2 ? 3 : 8;
    const float right = d->pigCounter < 5 ? 1.0f : -1.0f;
    d->vJoy = JUX::VECTOR3(0, 0, 0);
    d->delayTime = -1.0f;
    d->FillAIController();
    toward += d->vJoy.y == right;
    away += d->vJoy.y == -right;
  }
  EXPECT_NEAR(static_cast<float>(toward) / n, 80.0f / 101.0f, 0.03f);
  EXPECT_NEAR(static_cast<float>(away) / n, 15.0f / 101.0f, 0.03f);
  // Before its delay is over it acts on about one frame in twenty.
  int acted = 0;
  for (int k = 0; k < 2000; ++k) {
    d->delayTime = 10.0f;
    d->FillAIController();
    acted += d->delayTime < 10.0f;
  }
  EXPECT_NEAR(acted / 2000.0f, 0.05f, 0.015f);
}

// The display rolls each digit that changed: 9 to 10 rolls the ones down and
// the tens up; each digit's first roll is silent; 100 keeps what it showed.
TEST_F(MG12Test, TheCounterDisplayRollsItsDigitsAndHoldsAtNinetyNine) {
  ASSERT_NE(BeginQuiet(), nullptr);
  DUDE* d = mg->pDude[0];
  GAUGE* g = d->pGauge;
  ASSERT_NE(g, nullptr);
  DIGIT* tens = g->pDigit[0];
  DIGIT* ones = g->pDigit[1];
  u64& click = mg->iSoundTimers[BMG12A_AUDIO_PULL];
  auto settle = [&] {
    for (int f = 0; f < 60; ++f) g->Move(kDt);
  };
  click = 0;
  d->pigCounter = 9;
  g->Move(kDt);
  EXPECT_EQ(ones->iDirection, -1) << "up";
  settle();
  EXPECT_EQ(click, 0u) << "the first roll of a digit is silent";
  EXPECT_EQ(ones->dIndexC, 9);
  d->pigCounter = 10;
  g->Move(kDt);
  EXPECT_EQ(ones->Moving, 1);
  EXPECT_EQ(ones->iDirection, 1);
  EXPECT_EQ(ones->dIndexN, 0);
  EXPECT_EQ(tens->Moving, 1);
  EXPECT_EQ(tens->iDirection, -1);
  EXPECT_EQ(tens->dIndexN, 1);
  settle();
  EXPECT_NE(click, 0u) << "the ones' second roll clicks";
  EXPECT_EQ(tens->dIndexC, 1);
  EXPECT_EQ(ones->dIndexC, 0);
  EXPECT_EQ(ones->vRotation.x, 0.0f);
  // 99, then 100: the display stays on 99.
  d->pigCounter = 99;
  settle();
  d->pigCounter = 100;
  g->Move(kDt);
  EXPECT_EQ(ones->Moving, 0);
  EXPECT_EQ(tens->Moving, 0);
  EXPECT_EQ(tens->dIndexC, 9);
  EXPECT_EQ(ones->dIndexC, 9);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ones->pModel[k]->GetRender(), k == 9) << k;
}

// ---------------------------------------------------------------- pigs

// Past the right end a leaving pig goes round to the left door's outer end,
// waits hidden and heads in for the right door; a pig pushed against the
// side wall is put back inside with a target it can see.
TEST_F(MG12Test, ALeavingPigGoesRoundAndAStrayOneIsPutBackInside) {
  ASSERT_NE(BeginQuiet(), nullptr);
  ClearTheRoom({0});
  PIG* p = Stand(0, JUX::VECTOR3(179.5f, 37, 0), PS_LEAVING);
  p->insideTime = -1.0f;
  p->Move(kDt);
  EXPECT_FLOAT_EQ(p->vPosition.x, -179.0f);
  EXPECT_FLOAT_EQ(p->vPosition.y, 37.0f);
  EXPECT_EQ(p->vTargetPos.x, 45.0f);
  EXPECT_EQ(p->vTargetPos.y, 40.0f);
  EXPECT_EQ(p->iPigState, PS_ENTERING);
  EXPECT_GE(p->outsideTime, 0.5f - kDt);
  EXPECT_LE(p->outsideTime, 1.5f);
  EXPECT_GE(p->insideTime, 6.0f);
  EXPECT_LE(p->insideTime, 12.0f);
  // It waits where it was put.
  p->Move(kDt);
  EXPECT_FLOAT_EQ(p->vPosition.x, -179.0f);

  for (const float x : {72.0f, -72.0f}) {
    SCOPED_TRACE(x);
    p = Stand(0, JUX::VECTOR3(x, -20, 0));
    p->CheckBoundaryCollsions(kDt);
    EXPECT_EQ(p->vPosition.x, x > 0 ? 70.0f : -70.0f);
    MGB_CONTACT hit;
    EXPECT_FALSE(MGB_CastRay(mg->pCollision, p->vPosition, p->vTargetPos, &hit)) << "a target it can see";
  }
}

// Pigs keep 22 apart: against a standing pig this one steps back alone;
// two moving pigs are set 22.02 apart about their midpoint. Near the doors'
// outer ends pigs of different states, and beyond 130 all pigs, pass.
TEST_F(MG12Test, PigsArePutApartByTheirStateAndPlace) {
  ASSERT_NE(BeginQuiet(), nullptr);
  struct Case {
    const char* what;
    JUX::VECTOR3 p, q;
    int otherMoving, otherState;
    bool parts;
  } const cases[] = {
      {"other standing", {0, -40, 0}, {21, -40, 0}, 0, PS_WANDERING, true},
      {"both moving", {0, -40, 0}, {6, -32, 0}, 1, PS_WANDERING, true},
      {"on one spot", {0, -40, 0}, {0, -40, 0}, 0, PS_WANDERING, true},
      {"22 apart", {0, -40, 0}, {22, -40, 0}, 0, PS_WANDERING, false},
      {"x 125, same state", {125, 37, 0}, {140, 37, 0}, 0, PS_WANDERING, true},
      {"x 125, other state", {125, 37, 0}, {140, 37, 0}, 0, PS_LEAVING, false},
      {"x 131", {131, 37, 0}, {140, 37, 0}, 0, PS_WANDERING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearTheRoom({0, 1});
    PIG* a = Stand(0, c.p);
    PIG* b = Stand(1, c.q, c.otherState);
    a->vPosition.z = b->vPosition.z = 0.5f;
    a->vNewPos = a->vPosition;
    b->vVelocity = c.otherMoving ? JUX::VECTOR3(0.3f, 0, 0) : JUX::VECTOR3(0, 0, 0);
    a->CheckPigCollisions(kDt);
    const JUX::VECTOR3 np = a->vNewPos, nq = b->vPosition;
    const float apart = std::hypot(np.x - nq.x, np.y - nq.y);
    if (!c.parts) {
      EXPECT_EQ(np.x, c.p.x);
      EXPECT_EQ(nq.x, c.q.x);
      continue;
    }
    ASSERT_TRUE(std::isfinite(np.x) && std::isfinite(np.y));
    if (c.otherMoving) {
      EXPECT_NEAR(apart, 22.02f, 1e-3f);
      EXPECT_NEAR((np.x + nq.x) / 2, (c.p.x + c.q.x) / 2, 2 * kDt) << "about the midpoint";
      EXPECT_NEAR((np.y + nq.y) / 2, (c.p.y + c.q.y) / 2, 2 * kDt);
    } else {
      EXPECT_NEAR(apart, 22.01f, 1e-3f);
      EXPECT_EQ(nq.x, c.q.x) << "the standing pig stays";
      EXPECT_EQ(nq.y, c.q.y);
    }
  }
}

// A leaving pig turns an entering one back, whichever of the two moves.
TEST_F(MG12Test, ALeavingPigTurnsAnEnteringOneBack) {
  ASSERT_NE(BeginQuiet(), nullptr);
  struct Case {
    int mover, other;
    bool moverTurns, otherTurns;
  } const cases[] = {{PS_ENTERING, PS_LEAVING, true, false},
                     {PS_LEAVING, PS_ENTERING, false, true},
                     {PS_ENTERING, PS_ENTERING, false, false},
                     {PS_LEAVING, PS_LEAVING, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mover << " meets " << c.other);
    ClearTheRoom({0, 1});
    PIG* a = Stand(0, JUX::VECTOR3(50, 38, 0), c.mover);
    PIG* b = Stand(1, JUX::VECTOR3(60, 38, 0), c.other);
    a->insideTime = b->insideTime = 5.0f;
    a->CheckPigCollisions(kDt);
    EXPECT_EQ(a->insideTime == -1.0f, c.moverTurns);
    EXPECT_EQ(b->insideTime == -1.0f, c.otherTurns);
  }
}

// A pig that walks into the couch by the back wall bumps it and turns
// towards the room's centre with a fresh stay; an entering one stays entering.
TEST_F(MG12Test, APigThatBumpsTheCouchTurnsToTheCentre) {
  ASSERT_NE(BeginQuiet(), nullptr);
  for (const int state : {PS_LEAVING, PS_ENTERING}) {
    SCOPED_TRACE(state);
    ClearTheRoom({0});
    PIG* p = Stand(0, JUX::VECTOR3(0, 44, 0), state);
    p->insideTime = 50.0f;
    p->vTargetPos = JUX::VECTOR3(0, 90, 0);
    p->vTargetDir = JUX::VECTOR3(0, 1, 0);
    p->fTargetAngle = p->vRotation.z = GetZAngle(0.0f, 1.0f);
    p->fMoveSpeed = 2.0f;
    FURNITURE* couch = mg->Furniture(0);
    couch->iMotionRandom = 0;
    int f = 0;
    for (; f < 120 && couch->iMotionRandom == 0; ++f) p->Move(kDt);
    ASSERT_GT(couch->iMotionRandom, 0) << "bumped";
    EXPECT_EQ(p->vTargetPos.x, 0.0f);
    EXPECT_EQ(p->vTargetPos.y, 0.0f);
    EXPECT_LT(p->vPosition.y, 48.5f) << "held off the couch";
    EXPECT_GE(p->insideTime, 3.0f);
    EXPECT_LT(p->insideTime, 6.0f);
    EXPECT_EQ(p->iPigState, state == PS_ENTERING ? PS_ENTERING : PS_WANDERING);
  }
}

// The horn pig's first noise of a stop bursts its confetti 0.4 s after the horn.
TEST_F(MG12Test, TheHornPigThrowsConfettiAfterItsHorn) {
  ASSERT_NE(BeginQuiet(), nullptr);
  ClearTheRoom({0});
  PIG* p = Stand(0, JUX::VECTOR3(0, -30, 0));
  p->pType = PG_TYPE2;
  p->fIdleTime = -1.0f;
  p->soundTimer = 0.3f;
  // Its idle loop just begun, so that no repeat noise comes first.
  p->pAnim->SwitchToTrack(ANIM_PIG_IDLE, 1.0f);
  CLP_MANAGER* parts = mg->pParticles[0];
  const JUX::OBJECT* confetti = ParTypes[CONFETTI].pModel;
  u64& horn = mg->iSoundTimers[BMG12A_AUDIO_HORN];
  horn = 0;
  parts->KillAll();
  int hornAt = -1, burstAt = -1;
  for (int f = 0; f < 120 && burstAt < 0; ++f) {
    p->Move(kDt);
    if (horn && hornAt < 0) hornAt = f;
    if (CountOf(parts, confetti) > 0) burstAt = f;
    if (hornAt < 0) {
      EXPECT_EQ(p->bInsideRoom, 0);
    }
  }
  ASSERT_GE(hornAt, 0);
  ASSERT_GE(burstAt, 0);
  EXPECT_NEAR(burstAt - hornAt, 24, 1) << "0.4 s";
  EXPECT_EQ(CountOf(parts, confetti), 50);
  EXPECT_EQ(p->bInsideRoom, 1) << "stopped for its noise";
  const JUX::VECTOR3 at = p->vPosition;
  const float heading = p->vRotation.z;
  p->fTargetAngle = heading + 1.0f;
  p->Move(kDt);
  EXPECT_EQ(p->vPosition.x, at.x) << "it neither walks";
  EXPECT_EQ(p->vRotation.z, heading) << "nor turns";
}

// ---------------------------------------------------------------- props

// A bump plays 5 frames of the couch's wobble and 8 of a dresser's; one
// never bumped never moves; bumped often enough it stops at its track's end.
TEST_F(MG12Test, FurnitureWobblesAStretchPerBumpAndStopsAtItsEnd) {
  ASSERT_NE(BeginQuiet(), nullptr);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    FURNITURE* f = mg->Furniture(i);
    ASSERT_NE(f, nullptr);
    f->iMotionRandom = 0;
    const float t0 = f->pAnim->fTime;
    for (int k = 0; k < 30; ++k) f->Move(kDt);
    EXPECT_EQ(f->pAnim->fTime, t0) << "not bumped";
    f->Shove();
    int frames = 0;
    for (; frames < 30 && f->iMotionRandom > 0; ++frames) f->Move(kDt);
    EXPECT_EQ(frames, i == 0 ? 5 : 8);
    EXPECT_NEAR(f->pAnim->fTime - t0, frames * kDt, 1e-4f);
    const float end = f->pAnim->fEndTimes[0];
    for (int k = 0; k < 1000; ++k) {
      f->Shove();
      f->Move(kDt);
    }
    EXPECT_LT(f->pAnim->fTime, end);
    EXPECT_GT(f->pAnim->fTime + kDt, end - 1e-4f) << "at its end for good";
  }
}

// Nine balloons sway while the game plays, 0 to 5 faster and further; the
// sparkles come two a frame only while it plays.
TEST_F(MG12Test, NineBalloonsSwayAndSparklesFallOnlyInPlay) {
  Begin(MINIGAME12, 0xF);
  mg = Game();
  ASSERT_NE(mg, nullptr);
  const JUX::OBJECT* sparkle = ParTypes[SPARKLE].pModel;
  int made = 0;
  for (int i = 0; i < kNumBalloons; ++i) {
    EXPECT_EQ(mg->pBalloons[i] != nullptr, i < 7 || i > 10) << i;
    made += mg->pBalloons[i] != nullptr;
  }
  EXPECT_EQ(made, 9);
  const JUX::VECTOR3 before = mg->pBalloons[0]->vPosition;
  Frames(20);
  EXPECT_EQ(CountOf(mg->pParticles[0], sparkle), 0) << "before the start";
  EXPECT_EQ(mg->pBalloons[0]->vPosition.z, before.z);
  const float phase[2] = {mg->pBalloons[0]->sineCounter, mg->pBalloons[6]->sineCounter};
  PlayToDone(10.0f / 60.0f);
  EXPECT_EQ(CountOf(mg->pParticles[0], sparkle), 20) << "two a frame";
  EXPECT_NE(mg->pBalloons[0]->vPosition.z, before.z);
  EXPECT_NEAR((mg->pBalloons[0]->sineCounter - phase[0]) / (mg->pBalloons[6]->sineCounter - phase[1]), 2.5f, 0.01f);
  // After the clock: no more.
  for (int f = 0; f < 70 * 60 && mg->eState == MGB_STATE_PLAYING; ++f) Frame();
  ASSERT_NE(mg->eState, MGB_STATE_PLAYING);
  const int left = CountOf(mg->pParticles[0], sparkle);
  Frames(20);
  EXPECT_LE(CountOf(mg->pParticles[0], sparkle), left);
}

}  // namespace
