// Vaveva Zed played headless.
#include <cstdio>

#include "MG29/Dude.h"
#include "MG29/MiniMain.h"
#include "MG29/wheel.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG29;
using testsupport::PadState;

class MG29Test : public testsupport::MinigamePlayTest {};

TEST_F(MG29Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  for (int r = 0; r < 2; ++r) {
    gPrevWCRandom = 13;
    Begin(MINIGAME29);
    ASSERT_NE(MINIGAME::Live(), nullptr);
    runs[r] = PlayToDone(100);
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  std::printf("mg29: scores %d %d %d %d in %d frames\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3],
              a.playFrames);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_EQ(a.scores, runs[1].scores);
}

}  // namespace
