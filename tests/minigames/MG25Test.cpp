// Vadod Ovorevi played headless.
#include <cmath>
#include <cstdio>

#include "MG25/Dude.h"
#include "MG25/MiniMain.h"
#include "MG25/Ring.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG25;

class MG25Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG25Test, FourComputersSwimTheWholeGameAndScoreTheSameTwice) {
  Begin(MINIGAME25);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(100);
  ASSERT_TRUE(a.done);
  for (int p = 0; p < 4; ++p) std::printf("mg25: player %d score %d\n", p, a.scores[p]);
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME25, 100);
  EXPECT_EQ(a.scores, b.scores);
}

}  // namespace
