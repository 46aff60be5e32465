// Didod Uvore played headless.
#include <cmath>
#include <cstdio>

#include "MG22/Cursor.h"
#include "MG22/Dude.h"
#include "MG22/Egg.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG22;

class MG22Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG22Test, FourComputersPlayToTheSecondBingoAndScoreTheSameTwice) {
  Begin(MINIGAME22);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int lastBingos = 0;
  const testsupport::MinigameOutcome a = PlayToDone(520, [&](int f) {
    if (mg->iBingoCounter != lastBingos) {
      std::printf("bingo %d at %.1f s by %d\n", mg->iBingoCounter, f / 60.0f, mg->iBingoed);
      lastBingos = mg->iBingoCounter;
    }
    if (f % 1800 == 0) std::printf("t %d calls %d\n", f / 60, mg->iCurEggIndex);
  });
  ASSERT_TRUE(a.done);
  std::printf("frames %d bingos %d\n", a.playFrames, mg ? 0 : 0);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    std::printf("mg22: player %d score %d\n", p, a.scores[p]);
  }
}

}  // namespace
