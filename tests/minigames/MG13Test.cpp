// Ziva Zuvedize played headless: four computers to the clock with the same
// scores twice.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG13/Bowl.h"
#include "MG13/Dude.h"
#include "MG13/Fish.h"
#include "MG13/MiniMain.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG13;
using testsupport::PadState;

class MG13Test : public testsupport::MinigamePlayTest {};

TEST_F(MG13Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int sharkHits[2] = {};
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME13);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int wasUp = 0;
    runs[r] = PlayToDone(70, [&](int) {
      if (wasUp && !mg->SharkIsUp()) ++sharkHits[r];
      wasUp = mg->SharkIsUp();
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg13: %d shark hits, scores %d %d %d %d\n", sharkHits[0], a.scores[0], a.scores[1], a.scores[2],
              a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GE(sharkHits[0], 1);
  EXPECT_EQ(a.scores, runs[1].scores);
}

}  // namespace
