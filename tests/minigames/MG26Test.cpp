// Zazodaver Uzizoz played headless: four computers race to the early end,
// the same twice; a person's plane flown by the pad script, and a scripted
// pilot against an idle pad; then, with planes put in place by hand, the
// quarter gates and the lap's pot, the end rule's estimate, flight and its
// wrong-way rule, crashes and respawns, a glancing touch, knocks between
// planes, the volcanoes, the pick-ups and the boosts, and the computer's
// boosts and seasick stick.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG26/Dude.h"
#include "MG26/Flag.h"
#include "MG26/Lava.h"
#include "MG26/MiniMain.h"
#include "MG26/PowerUp.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG26;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

int Hidden(const JUX::NODE* n) { return (n->GetNodeFlags() & JUX::NODEFLAG_HIDDEN) != 0; }

// An angle brought into -pi..pi.
float Signed(float a) {
  a = std::fmod(a, kTwoPi);
  if (a > kPi) a -= kTwoPi;
  if (a < -kPi) a += kTwoPi;
  return a;
}

class MG26Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's with an idle pad, one frame into play. Null when
  // the minigame did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME26, 0xF);
    PlayToDone(kDt);
    MINIGAME* mg = Game();
    return mg && mg->pDude[3] && mg->pCollision && mg->pStartFlag && mg->pLava[3] && mg->pPowerUps[16] ? mg : nullptr;
  }
  // A plane flying at a place, level unless told, nothing held or burning.
  static void Put(DUDE* d, JUX::VECTOR3 at, float heading, float pitch = 0.0f, float bank = 0.0f) {
    d->vPosition = at;
    d->vRotation = JUX::VECTOR3(pitch, bank, heading);
    d->vRotVel = JUX::VECTOR3(0, 0, 0);
    d->fRespawnCounter = 0.0f;
    d->fAccel = 0.0f;
    d->fSpeedKick = 0.0f;
    d->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  // The other planes parked far apart out at sea, where nothing reaches them.
  static void ParkOthers(MINIGAME* mg, int keep) {
    for (int k = 0; k < kPlayers; ++k)
      if (k != keep) Put(mg->pDude[k], JUX::VECTOR3(-3800.0f + 600.0f * k, 3800.0f, 600.0f), 0.0f);
  }
  // n boosts held in the first slots.
  static void Hold(DUDE* d, int n) {
    for (int k = 0; k < kBoostSlots; ++k)
      if (d->pBoost[k]) {
        if (k < n) d->pBoost[k]->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
        else d->pBoost[k]->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
      }
    d->iNumBoosts = n - 1;
    d->iActiveBoost = -1;
  }
  using testsupport::MinigamePlayTest::Hold;
};

// ---------------------------------------------------------------- whole races

TEST_F(MG26Test, FourComputersFlyToTheEarlyEndTheSameTwice) {
  Begin(MINIGAME26);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int crashes = 0, boosted = 0, was[4] = {};
  const testsupport::MinigameOutcome a = PlayToDone(200, [&](int) {
    for (int p = 0; p < 4; ++p) {
      const int down = mg->pDude[p]->fRespawnCounter > 0.0f;
      crashes += down && !was[p];
      was[p] = down;
      boosted |= mg->pDude[p]->fAccel > 0.0f;
    }
  });
  ASSERT_TRUE(a.done);
  EXPECT_LT(a.playFrames, 180 * 60) << "three through before the clock";
  int through = 0, lowest = 1 << 30, last = -1;
  for (int p = 0; p < 4; ++p) {
    const DUDE* d = mg->pDude[p];
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LE(a.scores[p], 4 * 150) << p;
    if (d->iLap == 5) {
      ++through;
      lowest = std::min(lowest, a.scores[p]);
    } else {
      last = p;
    }
    std::printf("mg26: player %d lap %d score %d\n", p, d->iLap, a.scores[p]);
  }
  EXPECT_GE(through, 3);
  if (last >= 0) {
    EXPECT_LT(a.scores[last], lowest);
  }
  EXPECT_GT(crashes, 0) << "the plumes and the island are in the way";
  EXPECT_TRUE(boosted);
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME26, 200);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// A person's plane over open sea: the stick to the right banks and turns it
// right, pushed up it dives, and A fires a boost only when one is held.
TEST_F(MG26Test, APersonsStickBanksPitchesAndTheButtonFiresABoost) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  ParkOthers(mg, 0);
  // Westward in the south-west: the right way round.
  Put(d, JUX::VECTOR3(-3000, -3500, 600), 3 * kPi / 2);
  float heading = 0, height = 0;
  PlayToDone(5.0f, [&](int f) {
    if (f == 0) Hold(0, PadState(0, 100, 0));
    if (f == 60) {
      EXPECT_GT(d->vRotation.y, 0.5f) << "banked right";
      EXPECT_GT(Signed(d->vRotation.z - 3 * kPi / 2), 0.2f) << "turning right";
      Hold(0, PadState(0, 0, 100));
      height = d->vPosition.z;
    }
    if (f == 150) {
      EXPECT_LT(d->vRotation.x, -0.3f) << "the nose down";
      EXPECT_LT(d->vPosition.z, height - 50.0f);
      Hold(0, PadState(PAD_BUTTON_A));
    }
    if (f == 160) {
      EXPECT_EQ(d->fAccel, 0.0f) << "no boost held";
      Hold(d, 1);
    }
    if (f == 170) {
      EXPECT_EQ(d->fAccel, DUDE::BOOST);
      EXPECT_EQ(d->iNumBoosts, -1);
      heading = d->vRotation.z;
    }
  });
  EXPECT_NE(heading, 0.0f) << "the script ran";
}

// Seat 0 a person's: a script that steers the stick toward the computer's
// own first path, firing what it picks up, flies its laps and scores; an idle
// pad flies straight off north and scores nothing.
TEST_F(MG26Test, AScriptedPilotScoresAndAnIdlePadDoesNot) {
  int scores[2] = {};
  for (int scripted = 0; scripted < 2; ++scripted) {
    Begin(MINIGAME26, 0x1);
    MINIGAME* mg = Game();
    ASSERT_NE(mg, nullptr);
    const DUDE* d = mg->pDude[0];
    const testsupport::MinigameOutcome o = PlayToDone(200, [&](int) {
      if (!scripted) return;
      CLANIM* path = mg->pAIPaths[0];
      const float a = GetZAngle(d->vPosition.x, d->vPosition.y);
      float lo = path->fStartTimes[0], hi = path->fEndTimes[0];
      for (int k = 0; k < 10; ++k) {
        const float mid = (lo + hi) / 2;
        const JUX::VECTOR3 q = mg->PathPoint(0, mid);
        if (SignedAngleDiff(a, GetZAngle(q.x, q.y)) < 0.0f) lo = mid;
        else hi = mid;
      }
      const JUX::VECTOR3 to = mg->PathPoint(0, (lo + hi) / 2 + 0.065f) - d->vPosition;
      const float x = MGB_Clamp(SignedAngleDiff(d->vRotation.z, GetZAngle(to.x, to.y)) / 0.1745f, -1, 1);
      const float elevation = kPi / 2 - GetZAngle(std::hypot(to.x, to.y), to.z);
      const float y = MGB_Clamp(-SignedAngleDiff(d->vRotation.x, elevation) / 0.1745f, -1, 1);
      Hold(0, PadState(d->iNumBoosts >= 0 ? PAD_BUTTON_A : 0, static_cast<int>(x * 100), static_cast<int>(y * 100)));
    });
    scores[scripted] = o.scores[0];
    std::printf("mg26: %s pad, lap %d, score %d\n", scripted ? "scripted" : "idle", d->iLap, o.scores[0]);
    gi->ShutdownMinigame();
  }
  EXPECT_EQ(scores[0], 0);
  EXPECT_GT(scores[1], 2 * 100) << "three laps or more";
}

// ---------------------------------------------------------------- pure rules

// The quarter gates in order, by the bearing of the position before the
// move; the lap line counts only after the other three.
TEST(MG26Rules, TheQuarterGatesCountOnlyInOrder) {
  const struct {
    int gate;
    float x, y;
    int crossed, next, lap;
  } cases[] = {
      {0, 60, 2000, 0, 1, 0},     // north, east of x 50
      {0, 40, 2000, 0, 0, 0},     // north but west of it
      {1, 2000, -10, 0, 2, 0},    // east, south of y 0
      {1, 2000, 10, 0, 1, 0},
      {0, 2000, -10, 0, 0, 0},    // the east gate out of turn
      {2, 40, -2000, 0, 3, 0},    // south, west of x 50
      {2, 60, -2000, 0, 2, 0},
      {3, -2000, -10, 1, 0, 1},   // west: over the line
      {3, -2000, -10, 0, 3, 0},   // not over it
      {0, -2000, -10, 1, 0, 0},   // over it with no gates (the start)
      {2, -2000, -10, 1, 2, 0},
      {3, 2000, 2000, 1, 3, 0},   // a crossing reported outside the west
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gate " << c.gate << " at " << c.x << "," << c.y);
    int lap = -1;
    EXPECT_EQ(NextGate(c.gate, JUX::VECTOR3(c.x, c.y, 300), c.crossed, &lap), c.next);
    EXPECT_EQ(lap, c.lap);
  }
}

// The pot: 150 less 2 a second of flying, never below 0.
TEST(MG26Rules, ALapPaysWhatIsLeftOfItsPot) {
  const struct {
    float seconds;
    int points;
  } cases[] = {{0, 150}, {10, 130}, {20.25f, 109}, {75, 0}, {80, 0}, {200, 0}};
  for (const auto& c : cases) EXPECT_EQ(LapPoints(-2.0f * c.seconds), c.points) << c.seconds;
}

// Speed from height, bank, dive and boost; the turn from the bank; the
// share of a knock.
TEST(MG26Rules, SpeedTurnAndKnockFollowTheirFormulas) {
  EXPECT_FLOAT_EQ(Speed(0, 0, 0, 0, kDt), 800.0f);
  EXPECT_FLOAT_EQ(Speed(1200, 0, 0, 0, kDt), 350.0f);
  EXPECT_NEAR(Speed(600, kPi / 2, 0, 0, kDt), 575.0f - 700.0f / 60.0f, 1e-3f) << "a bank costs its sine x 700 a frame";
  EXPECT_NEAR(Speed(600, -kPi / 2, 0, 0, kDt), 575.0f - 700.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(Speed(0, 0, -kPi / 2, 0, kDt), 800.0f + 45.0f, 1e-3f) << "a dive adds 2700 a second's frame";
  EXPECT_NEAR(Speed(0, 0, kPi / 2, 0, kDt), 800.0f - 45.0f, 1e-3f);
  EXPECT_NEAR(Speed(0, 0, 0, 450, kDt), 1250.0f, 1e-3f) << "the boost's 450 a frame";
  EXPECT_NEAR(TurnRate(1.43117f), 1.1f, 1e-5f);
  EXPECT_NEAR(TurnRate(-1.43117f), -1.1f, 1e-5f);
  EXPECT_NEAR(TurnRate(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(KnockShare(kPi / 2), 0.0f, 1e-6f);
  EXPECT_NEAR(KnockShare(kPi), (kPi / 2) / (kPi * 0.017453292f - kPi / 2), 1e-5f);
  EXPECT_EQ(KnockShare(kPi / 2 / 0.017453292f), 0.0f) << "a divisor of 0";
}

// The respawn point: the nearest behind, the first of equals, the first
// point when none is behind; past the lap line the nearest other one.
TEST(MG26Rules, TheRespawnPointIsTheNearestBehindAndNeverBackOverTheLine) {
  JUX::VECTOR3 ring[kSpawnPoints];
  for (int k = 0; k < kSpawnPoints; ++k) {
    const float b = (5.0f + 36.0f * k) * kPi / 180;
    ring[k] = JUX::VECTOR3(2000 * std::sin(b), 2000 * std::cos(b), 380);
  }
  const float west = 3 * kPi / 2;
  auto at = [](float degrees) {
    const float b = degrees * kPi / 180;
    return JUX::VECTOR3(2000 * std::sin(b), 2000 * std::cos(b), 300);
  };
  EXPECT_EQ(RespawnPoint(ring, at(60), 1, west), 1) << "41 behind 60, 77 ahead of it";
  EXPECT_EQ(RespawnPoint(ring, at(40), 1, west), 0) << "41 is just ahead";
  EXPECT_EQ(RespawnPoint(ring, at(3), 1, west), 9) << "behind across north";
  EXPECT_EQ(RespawnPoint(ring, at(265), 1, west), 7) << "before the line";
  EXPECT_EQ(RespawnPoint(ring, at(275), 0, west), 7) << "past it, without the line's rule";
  EXPECT_EQ(RespawnPoint(ring, at(275), 1, west), 8) << "past it: not sent back over it";
  // Two at the same distance behind: the first.
  JUX::VECTOR3 twins[kSpawnPoints];
  for (JUX::VECTOR3& p : twins) p = JUX::VECTOR3(0, -5000, 0);
  twins[3] = JUX::VECTOR3(-100, 2000, 0);
  twins[6] = JUX::VECTOR3(-100, 2000, 0);
  EXPECT_EQ(RespawnPoint(twins, JUX::VECTOR3(10, 2000, 0), 0, west), 3);
  // None behind: the first point.
  JUX::VECTOR3 ahead[kSpawnPoints];
  for (JUX::VECTOR3& p : ahead) p = JUX::VECTOR3(2000, 0, 0);
  EXPECT_EQ(RespawnPoint(ahead, JUX::VECTOR3(0, 2000, 0), 0, west), 0);
}

// The lap line: 2000 west of the flag along its y, crossed strictly.
TEST(MG26Rules, TheLapLineIsCrossedOnlyStrictlyAndWithinItsLength) {
  FLAG* flag = new FLAG(JUX::VECTOR3(-1500, 0, 0), JUX::VECTOR3(0, 0, 0), nullptr);
  const struct {
    float x0, y0, x1, y1;
    int crosses;
  } cases[] = {
      {-2000, -5, -2000, 5, 1},  {-2000, 5, -2000, -5, 1}, {-2000, 0, -2000, 5, 0}, {-2000, -5, -2000, 0, 0},
      {-1501, -5, -1501, 5, 1},  {-1500, -5, -1500, 5, 0}, {-3499, -5, -3499, 5, 1}, {-3500, -5, -3500, 5, 0},
      {-1000, -5, -1000, 5, 0},  {-3600, -5, -2000, 5, 1},  // only the new place need lie along the line
  };
  for (const auto& c : cases)
    EXPECT_EQ(flag->Crosses(JUX::VECTOR3(c.x0, c.y0, 300), JUX::VECTOR3(c.x1, c.y1, 300)), c.crosses)
        << c.x1 << " from y " << c.y0 << " to " << c.y1;
  flag->Delete();
}

// A plume hits from 0.55 s into an eruption to its end, below 1000, within
// its radius + 20; the flares stretch with their speed.
TEST(MG26Rules, APlumeHitsOnlyInItsWindowBelowAThousandAndWithinReach) {
  LAVA* lava = new LAVA(3, JUX::VECTOR3(0, 0, 300), JUX::VECTOR3(0, 0, 0));
  EXPECT_FLOAT_EQ(lava->fToEruptTimer, 4.5f);
  const struct {
    float erupting, x, z;
    int hit;
  } cases[] = {
      {2.0f, 260, 500, 1},  {2.0f, 271, 500, 0},  {2.0f, 0, 999, 1}, {2.0f, 0, 1000, 0},
      {2.25f, 0, 500, 0},   {2.19f, 0, 500, 1},   {0.01f, 0, 500, 1}, {0.0f, 0, 500, 0},
  };
  for (const auto& c : cases) {
    lava->fEruptingTimer = c.erupting;
    EXPECT_EQ(lava->HitLava(JUX::VECTOR3(c.x, 0, c.z)), c.hit) << c.erupting << " " << c.x << " " << c.z;
  }
  lava->Delete();
  LAVA* small = new LAVA(0, JUX::VECTOR3(0, 0, 300), JUX::VECTOR3(0, 0, 0));
  EXPECT_FLOAT_EQ(small->fToEruptTimer, 9.0f);
  small->fEruptingTimer = 1.0f;
  EXPECT_TRUE(small->HitLava(JUX::VECTOR3(29, 0, 300)));
  EXPECT_FALSE(small->HitLava(JUX::VECTOR3(31, 0, 300)));
  small->Delete();
  EXPECT_FLOAT_EQ(FlareStretch(800), 8.0f);
  EXPECT_FLOAT_EQ(FlareStretch(0), 5.0f);
  EXPECT_FLOAT_EQ(FlareStretch(-800), 10.0f);
  EXPECT_FLOAT_EQ(FlareStretch(400), 6.5f);
}

// ---------------------------------------------------------------- laps and end

// Over the line after the three gates: the pot's points, the next lap, the
// pot started over, and the computer's next path drawn.
TEST_F(MG26Test, ALapPaysItsPotAndTheComputerDrawsItsNextPath) {
  Begin(MINIGAME26);
  PlayToDone(kDt);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const struct {
    int player;
    float seconds;
    int points;
  } cases[] = {{0, 10, 130}, {1, 80, 0}, {2, 74.5f, 1}};
  std::vector<int> paths;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    DUDE* d = mg->pDude[c.player];
    d->iGate = 3;
    d->vPosition = JUX::VECTOR3(-2000, -5, 300);
    d->fTimeCounter = -2.0f * c.seconds + 2.0f * kDt;
    const int score = mg->GetScore(c.player);
    d->KeepScore(kDt, JUX::VECTOR3(-2000, 5, 300));
    EXPECT_EQ(mg->GetScore(c.player) - score, c.points);
    EXPECT_EQ(d->iLap, 2);
    EXPECT_EQ(d->iGate, 0);
    EXPECT_EQ(d->fTimeCounter, 0.0f);
    EXPECT_GE(d->iChosenPath, 0);
    EXPECT_LT(d->iChosenPath, kPaths);
  }
}

// Three through: the last plane's average a completed lap less 3 for each
// gate counted up over those ahead, never reaching the lowest of the others;
// four through at once: no estimate.
TEST_F(MG26Test, TheLastPlanesEstimateStaysBelowTheOthers) {
  const struct {
    int lap, gate;
    float y;
    int score, others, expected;
  } cases[] = {
      {3, 2, 0, 300, 1000, 300 + 141},  // 2 laps done, average 150, 2 gates ahead: 9
      {3, 2, 0, 300, 420, 420 - 9},     // it would reach the lowest
      {3, 1, 0, 300, 1000, 300 + 132},  // 3 gates: 18
      {3, 0, 5, 300, 1000, 300 + 120},  // 4 gates: 30
      {3, 0, -5, 300, 1000, 300 + 147}, // just before the line: 3
      {1, 3, 0, 60, 1000, 60 + 57},     // no lap done: L is 1
      {3, 1, 0, 30, 1000, 30},          // an average below the penalty
      {5, 0, 0, 300, 1000, 300},        // four through at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lap " << c.lap << " gate " << c.gate << " score " << c.score);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    for (int p = 0; p < 3; ++p) {
      mg->pDude[p]->iLap = 5;
      mg->SetScore(p, c.others + 10 * p);
    }
    DUDE* u = mg->pDude[3];
    u->iLap = c.lap;
    u->iGate = c.gate;
    u->vPosition.y = c.y;
    mg->SetScore(3, c.score);
    mg->CheckForEnd();
    EXPECT_EQ(mg->eState, MGB_STATE_DONE);
    EXPECT_EQ(mg->GetScore(3), c.expected);
  }
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  mg->pDude[1]->iLap = mg->pDude[2]->iLap = 5;
  mg->CheckForEnd();
  EXPECT_EQ(mg->eState, MGB_STATE_PLAYING) << "two through: the race goes on";
}

// ---------------------------------------------------------------- flight

// Flying the wrong way round, a turning plane's turn is reversed and doubled
// and its bank cut to a tenth, backwards; a straight one is left alone.
TEST_F(MG26Test, TheWrongWayRuleReversesATurnAndLeavesAStraightFlightAlone) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 west(-3000, 0, 600);
  for (float bank : {0.0f, 0.6f}) {
    SCOPED_TRACE(bank);
    // Heading south on the west side is the wrong way round (anticlockwise).
    Put(d, west, kPi, 0.0f, bank);
    d->Move(kDt);
    const float b1 = bank + SignedAngleDiff(bank, 0.0f) * 0.035f;
    EXPECT_NEAR(d->vRotation.y, -0.1f * b1, 1e-5f);
    EXPECT_NEAR(Signed(d->vRotation.z - kPi), -2.0f * TurnRate(b1) * kDt, 1e-5f);
    // Heading north there is the right way.
    Put(d, west, 0.0f, 0.0f, bank);
    d->Move(kDt);
    EXPECT_NEAR(d->vRotation.y, b1, 1e-5f);
    EXPECT_NEAR(Signed(d->vRotation.z), TurnRate(b1) * kDt, 1e-5f);
  }
}

// Flown into the sea: hidden at the nearest respawn point behind, waiting 2 s
// (shown for the last), its boost put out; a second plane down at the same
// point while the first waits there waits 4 s.
TEST_F(MG26Test, ACrashSendsThePlaneBackToWaitAndASecondOneThereWaitsLonger) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, -1);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  const float bearing = 95 * kPi / 180;  // between the points at 77 and 113
  const JUX::VECTOR3 low(2200 * std::sin(bearing), 2200 * std::cos(bearing), 25);
  Put(a, low, bearing + kPi / 2, -0.6f);
  Hold(a, 1);
  a->fAccel = 300.0f;
  a->iActiveBoost = 0;
  int frames = 0;
  while (a->fRespawnCounter <= 0.0f && frames < 30) {
    a->Move(kDt);
    ++frames;
  }
  ASSERT_GT(a->fRespawnCounter, 0.0f) << "down in the sea";
  EXPECT_FLOAT_EQ(a->fRespawnCounter, 2.0f);
  EXPECT_TRUE(Hidden(a));
  EXPECT_EQ(a->fAccel, 0.0f);
  EXPECT_EQ(a->iActiveBoost, -1);
  EXPECT_TRUE(Hidden(a->pBoost[0])) << "the burning boost is gone";
  EXPECT_NEAR(a->vPosition.x, mg->vSpawnPoints[2].x, 1e-3f) << "the point at 77, behind";
  EXPECT_NEAR(a->vRotation.z, mg->vSpawnRotations[2].z, 1e-4f);
  // The second one down just there.
  Put(b, low + JUX::VECTOR3(0, 0, 0), bearing + kPi / 2, -0.6f);
  for (frames = 0; b->fRespawnCounter <= 0.0f && frames < 30; ++frames) b->Move(kDt);
  EXPECT_FLOAT_EQ(b->fRespawnCounter, 4.0f);
  // The first: hidden for a second, then seen, then flying.
  int shownAt = -1, flyingAt = -1;
  for (int f = 1; f <= 150 && flyingAt < 0; ++f) {
    const JUX::VECTOR3 before = a->vPosition;
    a->Move(kDt);
    if (shownAt < 0 && !Hidden(a)) shownAt = f;
    if ((a->vPosition - before).Length() > 1.0f) flyingAt = f;
  }
  EXPECT_NEAR(shownAt, 61, 1);
  EXPECT_NEAR(flyingAt, 122, 2);
}

// A plumed volcano knocks a plane in its window back to the point behind,
// without the line's rule; a plane over it at 1000 or more flies on.
TEST_F(MG26Test, AnEruptingPlumeSendsAPlaneBackButNotOneFlyingOverIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  LAVA* lava = mg->pLava[3];
  lava->fEruptingTimer = 2.0f;
  const JUX::VECTOR3 v = lava->vPosition;
  const float bearing = GetZAngle(v.x, v.y);
  Put(d, JUX::VECTOR3(v.x, v.y, 1010), bearing + kPi / 2);
  d->Move(kDt);
  EXPECT_EQ(d->fRespawnCounter, 0.0f) << "over the plume";
  Put(d, JUX::VECTOR3(v.x, v.y, 600), bearing + kPi / 2);
  d->Move(kDt);
  EXPECT_FLOAT_EQ(d->fRespawnCounter, 2.0f);
  const int k = RespawnPoint(mg->vSpawnPoints, JUX::VECTOR3(v.x, v.y, 600), 0, 0.0f);
  EXPECT_NEAR((d->vPosition - mg->vSpawnPoints[k]).Length(), 0.0f, 1e-3f);
  EXPECT_LT(SignedAngleDiff(bearing, GetZAngle(d->vPosition.x, d->vPosition.y)), 0.0f) << "behind";
}

// Into a surface (an angle below 90 degrees) is a crash, along or away from
// it a deflection, turning the plane toward the normal's heading and
// elevation at 0.35 x (10 + 10 k).
TEST(MG26Rules, AContactIsACrashOrADeflectionByItsAngle) {
  const JUX::VECTOR3 up(0, 0, 1);
  const struct {
    JUX::VECTOR3 v;
    float a;
  } cases[] = {
      {{0, 1, -1}, kPi / 4}, {{0, 0, -1}, 0}, {{0, 1, 0}, kPi / 2}, {{0, 1, 1}, 3 * kPi / 4}, {{0, 0, 5}, kPi}};
  for (const auto& c : cases) EXPECT_NEAR(ContactAngle(c.v, up), c.a, 1e-4f) << c.v.y << "," << c.v.z;
  // Along a wall facing east, heading north, level: turned east and not up.
  const JUX::VECTOR3 east(1, 0, 0);
  const float a = ContactAngle(JUX::VECTOR3(0, 1, 0), east);
  const JUX::VECTOR3 r = Deflection(JUX::VECTOR3(0, 0, 0), east, a);
  EXPECT_NEAR(r.z, kPi / 2 * 0.35f * (10 + 10 * KnockShare(a)), 1e-4f);
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  // Over a floor, heading north and nose down 0.2: pitched up toward the normal.
  const JUX::VECTOR3 f = Deflection(JUX::VECTOR3(-0.2f, 0, 0), up, kPi / 2);
  EXPECT_NEAR(f.x, (kPi / 2 + 0.2f) * 0.35f * 10, 1e-4f);
}

// Two planes closer than 40: the other is put 20.001 beyond the middle and
// knocked toward this one's flight.
TEST_F(MG26Test, PlanesThatMeetAreKnockedApart) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, -1);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  const JUX::VECTOR3 at(-3000, -3000, 600);
  Put(a, at, kPi / 2);
  Put(b, at + JUX::VECTOR3(30, 0, 0), 0.3f);
  a->Move(kDt);
  const JUX::VECTOR3 mid = at + JUX::VECTOR3(15, 0, 0);
  EXPECT_NEAR(b->vPosition.x, mid.x + 20.001f, 1e-2f);
  EXPECT_NEAR(b->vPosition.y, mid.y, 1e-3f);
  // Struck head on along its line (a = 0): knocked by 0.25 x (5 + 10 k(0)).
  const float k = KnockShare(0.0f);
  EXPECT_NEAR(b->vRotVel.z, SignedAngleDiff(0.3f, kPi / 2) * 0.25f * (5 + 10 * k), 1e-3f);
  EXPECT_EQ(a->vRotVel.z, 0.0f) << "the one that moved is not knocked";
  Put(b, at + JUX::VECTOR3(41, 0, 0), 0.3f);
  Put(a, at, kPi / 2);
  a->Move(kDt);
  EXPECT_EQ(b->vRotVel.z, 0.0f) << "41 apart: no contact";
}

// ---------------------------------------------------------------- the props

// Odd volcanoes first at 4.5 s, the even ones at 9 s, each every 9 s,
// erupting 2.75 s.
TEST_F(MG26Test, TheVolcanoesEruptInTurnEveryNineSeconds) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  std::vector<int> starts[kVolcanoes];
  int was[kVolcanoes] = {}, erupting[kVolcanoes] = {};
  for (int f = 1; f <= 60 * 30; ++f)
    for (int k = 0; k < kVolcanoes; ++k) {
      mg->pLava[k]->Move(kDt);
      const int now = mg->pLava[k]->fEruptingTimer > 0.0f;
      if (now && !was[k]) starts[k].push_back(f);
      erupting[k] += now;
      was[k] = now;
    }
  for (int k = 0; k < kVolcanoes; ++k) {
    SCOPED_TRACE(k);
    ASSERT_GE(starts[k].size(), 3u);
    EXPECT_NEAR(starts[k][0] / 60.0f, k % 2 ? 4.5f : 9.0f, 0.02f);
    EXPECT_NEAR((starts[k][1] - starts[k][0]) / 60.0f, 9.0f, 0.02f);
    EXPECT_NEAR(erupting[k] / 60.0f / starts[k].size(), 2.75f, 0.05f);
  }
}

// Pick-ups fill the empty slots one a frame, the light in the player's
// colour; one touched with four held stays; a taken one is back in 3.5 s.
TEST_F(MG26Test, PickUpsFillTheSlotsAndComeBack) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  Hold(d, 0);
  POWERUP* up = mg->pPowerUps[0];
  POWERUP* second = mg->pPowerUps[1];
  for (int held = 0; held < 4; ++held) {
    SCOPED_TRACE(held);
    for (POWERUP* p : {up, second}) {
      p->fRespawnTimer = 0.0f;
      p->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    }
    second->vPosition = up->vPosition + JUX::VECTOR3(0, 0, 10);  // two in reach: one a frame
    Put(d, up->vPosition - JUX::VECTOR3(0, 0, 45), 0.0f);
    d->vRotation.x = kPi / 2;  // straight up, through both
    d->Move(kDt);
    EXPECT_EQ(d->iNumBoosts, held);
    EXPECT_FALSE(Hidden(d->pBoost[held]));
    EXPECT_FALSE(Hidden(d->pBoostLight[held]));
    EXPECT_TRUE(Hidden(d->pBoostRing[held]));
    EXPECT_FLOAT_EQ(up->fRespawnTimer, POWERUP::RESPAWN) << "the first in order";
    EXPECT_EQ(second->fRespawnTimer, 0.0f) << "one a frame";
  }
  // A fifth: left where it is.
  POWERUP* fifth = mg->pPowerUps[5];
  Put(d, fifth->vPosition - JUX::VECTOR3(0, 0, 10), 0.0f);
  d->Move(kDt);
  EXPECT_EQ(fifth->fRespawnTimer, 0.0f);
  EXPECT_FALSE(Hidden(fifth));
  EXPECT_EQ(d->iNumBoosts, 3);
  // A taken one is hidden 3.5 s.
  POWERUP* taken = up;
  EXPECT_TRUE(Hidden(taken));
  int frames = 0;
  while (Hidden(taken) && frames < 600) {
    taken->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, POWERUP::RESPAWN, 0.03f);
}

// The turbo held with three boosts fires them back to back: each burns 1.5 s
// at full strength, fades for 1.5 s, and the next starts the frame after it
// is out.
TEST_F(MG26Test, ThreeBoostsHeldFireBackToBack) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  Put(d, JUX::VECTOR3(-3500, -3500, 600), kPi / 2);
  Hold(d, 3);
  std::vector<int> starts, outs;
  int full = 0;
  float was = 0.0f;
  PlayToDone(12.0f, [&](int f) {
    if (f == 0) Hold(0, PadState(PAD_BUTTON_A));
    const float now = d->fAccel;
    if (now == DUDE::BOOST && was <= 0.0f) starts.push_back(f);
    if (now <= 0.0f && was > 0.0f) outs.push_back(f);
    full += now == DUDE::BOOST;
    was = now;
  });
  ASSERT_EQ(starts.size(), 3u);
  ASSERT_GE(outs.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR((outs[k] - starts[k]) / 60.0f, 3.0f, 0.05f) << k;
    if (k > 0) {
      EXPECT_EQ(starts[k], outs[k - 1] + 1) << "the frame after the last one was out";
    }
  }
  EXPECT_NEAR(full / 60.0f / 3.0f, 1.5f, 0.05f);
  EXPECT_EQ(d->iNumBoosts, -1);
}

// ---------------------------------------------------------------- computers

// A computer on path 0 never fires its boosts; on another path it fires one
// early in the lap.
TEST_F(MG26Test, AComputerFiresItsBoostsEarlyInTheLapButNeverOnTheFirstPath) {
  Begin(MINIGAME26);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  PlayToDone(kDt);
  Hold(mg->pDude[0], 2);
  Hold(mg->pDude[1], 2);
  ASSERT_EQ(mg->pDude[0]->iChosenPath, 0);
  ASSERT_EQ(mg->pDude[1]->iChosenPath, 1);
  int fired[2] = {-1, -1};
  PlayToDone(8.0f, [&](int f) {
    for (int p = 0; p < 2; ++p)
      if (fired[p] < 0 && mg->pDude[p]->fAccel > 0.0f) fired[p] = f;
  });
  EXPECT_EQ(fired[0], -1);
  EXPECT_GE(fired[1], 0);
  EXPECT_LT(fired[1], 60 * 2.6f) << "within 1 to 2.5 s";
}

// A seasick computer plane loses its stick on about half its frames.
TEST_F(MG26Test, ASeasickComputerPlaneLosesItsStickOnAboutHalfTheFrames) {
  gi->SetDudeSeasick(2, 1);
  Begin(MINIGAME26);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int lost = 0, frames = 0, othersLost = 0;
  PlayToDone(15.0f, [&](int f) {
    if (f == 0) return;
    const DUDE* d = mg->pDude[2];
    if (d->fRespawnCounter <= 0.0f) {
      ++frames;
      lost += d->vJoy.x == 0.0f && d->vJoy.y == 0.0f;
    }
    for (int p : {0, 1, 3}) othersLost += mg->pDude[p]->fRespawnCounter <= 0.0f && mg->pDude[p]->vJoy.Length() == 0.0f;
  });
  gi->SetDudeSeasick(2, 0);
  EXPECT_NEAR(static_cast<float>(lost) / frames, 0.5f, 0.07f);
  EXPECT_LT(othersLost, 10) << "a healthy stick is seldom exactly centred";
}

}  // namespace
