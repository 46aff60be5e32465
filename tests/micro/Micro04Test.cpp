// Micro game 4, the two spinners: the computer's chance to stop by the first
// value, a person who takes the first value and one who spins again, the
// computer's whole game, the big win that fills the gauge (above 350 only),
// and a start that resets every field, the steam's and the needle's too.
#include <cmath>

#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_04;

class Micro04 : public MicroTest {
 protected:
  G* g = CL_Micro_04;
  void OpenAsPerson() {
    SetHuman(1);
    g->Start(0);
    RunFrames(70);
    ASSERT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN);
    Hold(Pad{PAD_BUTTON_A});
    EXPECT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN) << "a person goes on when A is let go";
    Hold(Pad{});
    EXPECT_EQ(g->Mode, G::MODE_CHARGING1);
    RunFrames(200);  // the second half-turn and the wheels rising
  }
  // The displays settle and the pointer swings over to the right wheel.
  void WaitForPointer() {
    for (int f = 0; f < 600 && g->fMainNeedleAngle < 3.14159265f; f++) Hold(Pad{});
    ASSERT_FLOAT_EQ(g->fMainNeedleAngle, 3.14159265f);
  }
  // Holds A for the given frames, lets go and waits for the wheel to stop.
  void Spin(int frames, G::MODE after) {
    for (int f = 0; f < frames; f++) Hold(Pad{PAD_BUTTON_A});
    Hold(Pad{});
    for (int f = 0; f < 60 * 30 && g->Mode != after; f++) Hold(Pad{});
    ASSERT_EQ(g->Mode, after);
  }
};

TEST(Micro04Rules, TheComputersChanceToTakeTheFirstValue) {
  const struct {
    int value, limit;
  } cases[] = {{25, 4}, {29, 4}, {30, 19}, {49, 19}, {50, 49}, {64, 49}, {65, 79}, {74, 79}, {75, -1}, {84, -1}, {85, 94}, {99, 94}};
  for (const auto& c : cases) EXPECT_EQ(G::QuitLimit(c.value), c.limit) << c.value;
}

TEST_F(Micro04, APersonTakesTheFirstValueOrSpinsAgainForTheMultiplier) {
  OpenAsPerson();
  Spin(60, G::MODE_CHARGING2);
  const int first = g->iLastVal1;
  EXPECT_GE(first, 25);
  EXPECT_LE(first, 99);
  WaitForPointer();
  Tap(PAD_BUTTON_Y);
  RunToDone(g, 20);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), first);
  g->Stop();

  OpenAsPerson();
  Spin(150, G::MODE_CHARGING2);  // a full charge
  const int value = g->iLastVal1;
  WaitForPointer();
  Spin(30, G::MODE_ENDPAUSE);
  const float m = g->GetSegmentValue(1);
  RunToDone(g, 20);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), m == 0.0f ? 0 : static_cast<int>(value * m + 0.9f));
  EXPECT_GE(g->GetResult(), 0);
  EXPECT_LE(g->GetResult(), 495);
}

TEST_F(Micro04, TheComputerLetsGoBefore25AndEndsWithinRange) {
  for (int seed = 1; seed <= 4; seed++) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    g->Start(0);
    EXPECT_GE(g->fAIPressFor, 5.0f);
    EXPECT_LT(g->fAIPressFor, 24.9f);
    float top = 0.0f;
    RunToDone(g, 120, [&] {
      top = std::fmax(top, g->fSpinPower);
      return Pad{};
    });
    ASSERT_TRUE(g->GetIsDone());
    EXPECT_LT(top, 25.0f) << "never a full charge";
    EXPECT_GE(g->GetResult(), 0);
    EXPECT_LE(g->GetResult(), 495);
    g->Stop();
  }
}

TEST_F(Micro04, OnlyATotalAbove350FillsTheGaugeAndBlowsTheSteam) {
  for (int total : {350, 351}) {
    SCOPED_TRACE(total);
    g->Start(0);
    RunFrames(5);
    g->iCurrentScore = total;
    g->Mode = G::MODE_ENDPAUSE;
    Hold(Pad{});
    EXPECT_EQ(g->bBigWin, total > 350);
    RunToDone(g, 10);
    EXPECT_EQ(g->GetResult(), total);
    EXPECT_EQ(g->pGauge->GetTextureMatrixZOffset() == 1.0f, total > 350);
    g->Stop();
  }
}

TEST_F(Micro04, StartResetsTheSteamAndTheNeedlesWaveWithTheRest) {
  g->Start(0);
  g->fSecret = 3.0f;
  g->fNeedleWave = 2.0f;
  g->Stop();
  g->Start(0);
  EXPECT_EQ(g->fSecret, 0.0f);
  EXPECT_EQ(g->fNeedleWave, 0.0f);
  EXPECT_EQ(g->iCurrentWheel, 2);
  EXPECT_FLOAT_EQ(g->fWheelDepth, 50.0f);
}

}  // namespace
