// Razuvivuva Dorad played headless: four computers to the end of the clock
// with the same scores twice, a person's pick-up, carry, delivery and slap by
// the pad script, and the rules of deliveries, slaps, dazes, the fish's mouth
// and the platform's edge on actors laid out by hand.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG06/Crab.h"
#include "MG06/Dude.h"
#include "MG06/Grouper.h"
#include "MG06/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG06;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG06Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle: only what a test lays out moves.
  // Null when the minigame did not load (its actors were never built).
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME06, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[0] ? mg : nullptr;
  }
  static void Place(DUDE* d, float x, float y, float heading) {
    d->vPosition = JUX::VECTOR3(x, y, 0);
    d->vRotation = d->v3TargetRotation = JUX::VECTOR3(0, 0, heading);
  }
  // Crab c rides in player p's hands.
  void Carry(int c, int p) {
    CRAB* k = Game()->pCrabs[c];
    k->iState = CRAB_CAUGHT;
    k->iDudeWhoCaughtMe = p;
    k->fPointTimer = kPointClock;
    Game()->pDude[p]->iCrab = c;
  }
};

TEST_F(MG06Test, FourComputersPlayTheClockOutWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME06, 70);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 62 * 60, 3) << "a minute and the framework's two-second wait";
  std::printf("mg06: scores %d %d %d %d\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME06, 70);
  EXPECT_EQ(a.scores, b.scores);
}

TEST_F(MG06Test, TheDeliveryIsWorthFiftyFallingOnePointEveryPoint385sToTwentyFive) {
  struct Case {
    float carried;  // seconds from the pick-up to the toss
    int points;
  } cases[] = {{0.0f, 50}, {0.38f, 50}, {0.4f, 49}, {0.78f, 48}, {5.0f, 38}, {9.5f, 26}, {9.7f, 25}, {30.0f, 25}};
  for (const Case& c : cases) EXPECT_EQ(DeliveryPoints(kPointClock - c.carried), c.points) << c.carried;
}

// The slap reaches the players within 40 and 45 degrees either side of the
// slapper's facing when it began; a dazed one is skipped; knocking a crab
// loose scores 10, unless the carrier's toss is already under way.
TEST_F(MG06Test, ASlapDazesWhoeverStandsInItsArcAndScoresForACrabKnockedLoose) {
  struct Case {
    const char* name;
    float heading;  // of the slapper at (0, -60)
    float dx, dy;   // the other player from him
    int dazedBefore, carrying, tossing;
    int dazed, points;
  } cases[] = {
      {"straight ahead", 0, 0, 30, 0, 0, 0, 1, 0},
      {"out of reach", 0, 0, 41, 0, 0, 0, 0, 0},
      {"40 degrees off", 0, 30 * 0.643f, 30 * 0.766f, 0, 0, 0, 1, 0},
      {"50 degrees off", 0, 30 * 0.766f, 30 * 0.643f, 0, 0, 0, 0, 0},
      {"across heading 0", 6.2f, 5, 30, 0, 0, 0, 1, 0},
      {"behind", 0, 0, -30, 0, 0, 0, 0, 0},
      {"already dazed", 0, 0, 30, 1, 1, 0, 1, 0},
      {"carrying a crab", 0, 0, 30, 0, 1, 0, 1, 10},
      {"tossing his crab", 0, 0, 30, 0, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
    ASSERT_NE(mg, nullptr);
    DUDE* me = mg->pDude[0];
    DUDE* him = mg->pDude[1];
    Place(me, 0, -60, c.heading);
    me->vRotationB4Slap = me->vRotation;
    Place(him, c.dx, -60 + c.dy, 0);
    if (c.carrying) Carry(0, 1);
    if (c.dazedBefore) him->SetState(DUDE_DAZE);
    if (c.tossing) him->pAnim->SwitchToTrack(ANIM_DUDE_TOSS, 1.0f);
    me->SlapHits();
    EXPECT_EQ(him->GetState() == DUDE_DAZE, c.dazed != 0);
    EXPECT_EQ(mg->GetScore(0), c.points);
    if (c.points) {
      EXPECT_EQ(him->iCrab, -1) << "the crab is knocked loose";
    }
    gi->ShutdownMinigame();
  }
}

TEST_F(MG06Test, OnlyAFreePlayerWhoIsNotDazedPicksUpAFleeingCrab) {
  struct Case {
    const char* name;
    int dazed, carrying;
    float distance;
    int picked;
  } cases[] = {{"free", 0, 0, 10, 1},        {"dazed", 1, 0, 10, 0}, {"already carrying", 0, 1, 10, 0},
               {"just out of reach", 0, 0, 18, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    Place(d, -60, 0, 0);
    if (c.dazed) d->SetState(DUDE_DAZE);
    if (c.carrying) Carry(1, 0);
    CRAB* k = mg->pCrabs[2];
    k->vPosition = JUX::VECTOR3(-60 + c.distance, 0, 0);
    k->iState = CRAB_FLEE;
    k->fFleeTime = 1.0f;
    k->v3Velocity = JUX::VECTOR3();
    k->Move(kDt);
    EXPECT_EQ(k->iState == CRAB_CAUGHT, c.picked != 0);
    EXPECT_EQ(mg->GetScore(0), c.picked ? 15 : 0);
    if (c.picked) {
      EXPECT_EQ(d->iCrab, 2);
    }
    gi->ShutdownMinigame();
  }
}

TEST_F(MG06Test, ADazedCarrierDropsHisCrabBesideHimOrJustBeyondTheEdge) {
  struct Case {
    const char* name;
    float x, y, heading;
  } cases[] = {{"in the middle", 0, -40, 0}, {"at the west edge facing north", -108, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    Place(d, c.x, c.y, c.heading);
    Carry(0, 0);
    CRAB* k = mg->pCrabs[0];
    k->vPosition = JUX::VECTOR3(c.x, c.y, 14);
    d->SetState(DUDE_DAZE);
    for (int f = 0; f < 120 && k->iState != CRAB_IDLE; ++f) k->Move(kDt);
    EXPECT_EQ(k->iState, CRAB_IDLE);
    EXPECT_TRUE(std::isfinite(k->vPosition.x) && std::isfinite(k->vPosition.y));
    // The carrier's left is -x when he faces north; the west edge sends the
    // crab five further out from the centre instead.
    EXPECT_LT(k->vPosition.x, c.x > -100 ? c.x - 5 : c.x);
    gi->ShutdownMinigame();
  }
}

// No arc at the elevation reaches a point straight above the crab: it drops
// where it is rather than flying off at -9999.
TEST_F(MG06Test, AThrowThatCannotReachItsTargetDropsTheCrab) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CRAB* k = mg->pCrabs[0];
  k->vPosition = JUX::VECTOR3(0, 0, 10);
  const JUX::VECTOR3 v = k->Launch(JUX::VECTOR3(1, 0, 40), MGB_PI / 6, CRAB::GRAVITY);
  EXPECT_EQ(v.Length(), 0.0f);
  const JUX::VECTOR3 ok = k->Launch(JUX::VECTOR3(30, 0, 0), MGB_PI / 4, CRAB::GRAVITY);
  EXPECT_GT(ok.x, 0.0f);
}

TEST_F(MG06Test, TheFishOpensWideOnlyWhileItsCarrierIsNearItsMouth) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  GROUPER* g = mg->pGrouper[0];
  Place(d, 0, 0, 0);
  Carry(0, 0);
  auto run = [&](float seconds) {
    for (int f = 0; f < seconds * 60; ++f) g->Move(kDt);
  };
  run(1.5f);
  EXPECT_EQ(g->iState, G_WAIT_FOR_PROXIMITY) << "half open while he is far";
  Place(d, -60, 60, 0);  // 58 from the mouth
  run(0.5f);
  EXPECT_EQ(g->iState, G_WAIT_TO_EAT);
  Place(d, 0, 0, 0);
  run(0.5f);
  EXPECT_EQ(g->iState, G_WAIT_FOR_PROXIMITY) << "half open again once he walks off";
  d->iCrab = -1;
  run(3.0f);
  EXPECT_EQ(g->iState, G_IDLE) << "closed without eating";
}

TEST_F(MG06Test, APlayerAtTheEdgeCannotStepOffButMayStepBack) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* name;
    JUX::VECTOR3 p, stick;
    int refused;
  } cases[] = {
      {"beyond the north side, pushing north", {0, 113, 0}, {0, 1, 0}, 1},
      {"beyond the north side, pulling back", {0, 113, 0}, {0, -1, 0}, 0},
      {"beyond the east side, pushing east", {113, 0, 0}, {1, 0, 0}, 1},
      {"beyond the west side, pushing along it", {-113, 0, 0}, {0, 1, 0}, 0},
      {"in the south-west water, pushing in", {-70, -70, 0}, {-1, -1, 0}, 1},
      {"in the south-west water, pushing out", {-70, -70, 0}, {1, 1, 0}, 0},
      {"in the north-east water, pushing in", {70, 70, 0}, {1, 1, 0}, 1},
      {"on the deck", {0, 0, 0}, {1, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    d->vJoy = c.stick;
    EXPECT_EQ(d->CheckBoundaryCollisions(c.p), c.refused) << c.name;
  }
}

// A person walks onto a crab (15), carries it to his fish, which opens wide;
// the throw starts by itself and the delivery scores; then he slaps the
// carrier in front of him (10).
TEST_F(MG06Test, APersonPicksUpCarriesDeliversAndSlaps) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* me = mg->pDude[0];
  CRAB* k = mg->pCrabs[0];
  int caughtAt = -1, thrownAt = -1, limboAt = -1, backAt = -1;
  PlayToDone(8.0f, [&](int f) {
    if (f == 0) {
      k->vPosition = JUX::VECTOR3(-108, 45, 0);
      Hold(0, PadState(0, 0, 127));  // stick up, towards the fish
    }
    if (caughtAt < 0 && k->iState == CRAB_CAUGHT) caughtAt = f;
    if (thrownAt < 0 && k->iState == CRAB_THROWN) thrownAt = f;
    if (limboAt < 0 && k->iState == CRAB_LIMBO) limboAt = f;
    if (limboAt >= 0 && backAt < 0 && k->iState == CRAB_IDLE) backAt = f;
    if (backAt >= 0) pMinigame->eState = MGB_STATE_DONE;
  });
  ASSERT_GE(caughtAt, 0);
  ASSERT_GT(thrownAt, caughtAt) << "the throw started by itself";
  ASSERT_GT(limboAt, thrownAt);
  EXPECT_GT(backAt, limboAt) << "the fish spat it back";
  const int delivered = mg->GetScore(0) - 15;
  EXPECT_NEAR(delivered, DeliveryPoints(kPointClock - (thrownAt - caughtAt) / 60.0f), 1)
      << "the value of the time it was carried";
  EXPECT_GE(delivered, 45);
  gi->ShutdownMinigame();

  // The slap.
  mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  me = mg->pDude[0];
  DUDE* him = mg->pDude[1];
  int heldWhenDazed = -2, scoreWhenDazed = -1;
  PlayToDone(3.0f, [&](int f) {
    if (f == 0) {
      Place(me, 60, -60, 0);
      Place(him, 60, -30, 0);
      Carry(4, 1);
      Press(0, PAD_BUTTON_A);
    }
    if (him->GetState() == DUDE_DAZE && heldWhenDazed == -2) {
      heldWhenDazed = him->iCrab;
      scoreWhenDazed = mg->GetScore(0);
    }
    // The dropped crab is caught again once he is back on his feet.
    if (f == 90) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_EQ(heldWhenDazed, -1) << "the crab is knocked loose";
  EXPECT_EQ(scoreWhenDazed, 10);
  EXPECT_NE(mg->pCrabs[4]->iDudeWhoCaughtMe == 1 && mg->pCrabs[4]->iState == CRAB_CAUGHT, true) << "it fell";
}

}  // namespace
