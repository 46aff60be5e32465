// Dediriz Areduvoz played headless.
#include <cmath>
#include <cstdio>

#include "MG28/Chop.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG28;

class MG28Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG28Test, FourComputersBoatTheWholeGameAndScoreTheSameTwice) {
  Begin(MINIGAME28);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(100);
  ASSERT_TRUE(a.done);
  for (int p = 0; p < 4; ++p) std::printf("mg28: player %d score %d\n", p, a.scores[p]);
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME28, 100);
  EXPECT_EQ(a.scores, b.scores);
}

}  // namespace
