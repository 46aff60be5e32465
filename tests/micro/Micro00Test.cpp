// Micro game 0, the flip squares: the computer's walk to its square, a whole
// game by the computer and by a person's pad (runs of one colour pay most,
// alternating colours least), the person's opening, and A on an open square.
#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_00;

class Micro00 : public MicroTest {
 protected:
  G* g = CL_Micro_00;
  // Frames until the game is back waiting for the next square.
  void WaitForRunning() {
    WaitFor([this] { return g->Mode == G::MODE_RUNNING || g->GetIsDone(); });
  }
  // A person flips the squares in the given order.
  int PlayInOrder(const int* order) {
    SetHuman(1);
    g->Start(0);
    RunFrames(70);
    EXPECT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN) << "a person's opening waits for A";
    EXPECT_FLOAT_EQ(g->fMainRot, 3.14159265f) << "half a turn for a person";
    Tap(PAD_BUTTON_A);
    RunFrames(100);  // the second half-turn and the diver's fade-in
    int cursor = 0;
    for (int k = 0; k < 12; k++) {
      TapCursorTo(&cursor, order[k], 4, [](u16 b) { Tap(b); });
      EXPECT_EQ(g->iHighLightIndex, order[k]);
      Tap(PAD_BUTTON_A);
      WaitForRunning();
    }
    RunToDone(g, 10);
    EXPECT_TRUE(g->GetIsDone());
    return g->GetResult();
  }
};

TEST_F(Micro00, TheComputerStepsTowardItsSquareByTheTable) {
  struct Case {
    int from, target, next;
  } cases[] = {
      {0, 2, 1},   // ahead in the row: right
      {0, 11, 4},  // more than three ahead: down
      {3, 4, 7},   // ahead but in the last column: down
      {0, 8, 4},   // more than a row ahead: down
      {9, 1, 5},   // more than three behind: up
      {6, 5, 5},   // just behind: left
      {4, 2, 0},   // behind from the first column: up
      {11, 10, 10},
  };
  g->Start(0);
  RunFrames(70);
  ASSERT_EQ(g->Mode, G::MODE_RUNNING);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    g->fMainRot = 2 * 3.14159265f;
    g->fDiverAlpha = 1.0f;
    g->iHighLightIndex = c.from;
    g->iAITargetIndex = c.target;
    g->Time = 0.31f;
    Hold(Pad{});
    EXPECT_EQ(g->iHighLightIndex, c.next);
    EXPECT_EQ(g->iAITargetIndex, c.target);
  }
}

TEST_F(Micro00, TheComputerFlipsAllTwelveAndWinsWithinRange) {
  g->Start(0);
  Hold(Pad{});
  Hold(Pad{});
  EXPECT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN);
  RunFrames(61);
  EXPECT_EQ(g->Mode, G::MODE_RUNNING) << "the computer never waits for A";
  EXPECT_FLOAT_EQ(g->fMainRot, 2 * 3.14159265f);
  EXPECT_EQ(g->GetResult(), 0);
  RunToDone(g, 90);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->iNumFlipped, 12);
  EXPECT_GE(g->GetResult(), 120);
  EXPECT_LE(g->GetResult(), 420);
  EXPECT_EQ(g->GetResult() % 10, 0);
  EXPECT_EQ(g->Mode, G::MODE_NULL);
}

TEST_F(Micro00, APersonsRunsOfOneColourPayMostAndAlternatingLeast) {
  // The deal is fixed by the seed: read it from a first start.
  g->Start(0);
  int reds[6], blues[6], nr = 0, nb = 0;
  for (int k = 0; k < 12; k++) (g->RBSquares[k].iWhichColor ? blues[nb++] : reds[nr++]) = k;
  g->Stop();
  ASSERT_EQ(nr, 6);
  int runs[12], alternating[12];
  for (int k = 0; k < 6; k++) {
    runs[k] = reds[k], runs[6 + k] = blues[k];
    alternating[2 * k] = reds[k], alternating[2 * k + 1] = blues[k];
  }
  JUX::RandomInit(1234);
  EXPECT_EQ(PlayInOrder(runs), 420);
  g->Stop();
  JUX::RandomInit(1234);
  EXPECT_EQ(PlayInOrder(alternating), 120);
}

TEST_F(Micro00, AOnAnOpenSquareDoesNothingAndTheInterimShowsTheNextFlipsWorth) {
  SetHuman(1);
  g->Start(0);
  RunFrames(70);
  Tap(PAD_BUTTON_A);
  RunFrames(100);
  Tap(PAD_BUTTON_A);
  WaitForRunning();
  EXPECT_EQ(g->iNumFlipped, 1);
  EXPECT_EQ(g->iCurrentScore, 10);
  EXPECT_EQ(g->iBonusScore, 10);
  Tap(PAD_BUTTON_A);
  EXPECT_EQ(g->Mode, G::MODE_RUNNING);
  Tap(PAD_BUTTON_UP);
  Tap(PAD_BUTTON_LEFT);
  EXPECT_EQ(g->iHighLightIndex, 0) << "the cursor stays on the grid";
}

}  // namespace
