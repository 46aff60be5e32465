// Micro game 1, the flip triangles: a person who flips every door against its
// lean wins 250, with its lean loses 125, and Y stops at once; the computer
// flips to a random side and stops once its total passes 99.
#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_01;

class Micro01 : public MicroTest {
 protected:
  G* g = CL_Micro_01;
  void WaitForRunning() {
    WaitFor([this] { return g->Mode == G::MODE_RUNNING || g->GetIsDone(); });
  }
  void OpenAsPerson() {
    MicroTest::OpenAsPerson([this] { g->Start(0); }, 40);
  }
  // Flips every door, against its lean when against is set.
  int PlayAll(int against) {
    OpenAsPerson();
    int cursor = 0;
    for (int k = 0; k < 9; k++) {
      TapCursorTo(&cursor, k, 3, [](u16 b) { Tap(b); });
      const int lean = g->PMTris[k].iWhichOrientation;
      const int side = against ? 1 - lean : lean;
      Tap(side == 0 ? PAD_BUTTON_A : PAD_BUTTON_B);
      WaitForRunning();
    }
    RunToDone(g, 10);
    EXPECT_TRUE(g->GetIsDone());
    return g->GetResult();
  }
};

TEST_F(Micro01, FlippingAgainstEveryLeanWins250AndWithItLoses125) {
  EXPECT_EQ(PlayAll(1), 250);
  g->Stop();
  EXPECT_EQ(PlayAll(0), -125);
}

TEST_F(Micro01, YStopsAtOnceWithTheTotalEvenBeforeAnyFlip) {
  OpenAsPerson();
  Tap(PAD_BUTTON_Y);
  EXPECT_EQ(g->Mode, G::MODE_ENDPAUSE);
  RunToDone(g, 5);
  EXPECT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), 0);
}

TEST_F(Micro01, TheComputerStopsOnceItsTotalPasses99) {
  for (int seed = 1; seed <= 6; seed++) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    g->Start(0);
    RunToDone(g, 120);
    ASSERT_TRUE(g->GetIsDone());
    const int r = g->GetResult();
    EXPECT_GE(r, -125);
    EXPECT_LE(r, 250);
    if (g->iNumFlipped < 9) {
      EXPECT_GT(r, 99) << "it stops early only above 99";
    }
    g->Stop();
  }
}

}  // namespace
