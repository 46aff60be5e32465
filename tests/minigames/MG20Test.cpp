// Doze Rodov played headless.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG20/Dude.h"
#include "MG20/Fruit.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
#include "MG20/Splat.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG20;
using testsupport::PadState;

class MG20Test : public testsupport::MinigamePlayTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(MG20Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int throws = 0, meetings = 0, splats = 0;
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME20);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int wasThrown[kNumFruits] = {}, wasRising = 0, wasSplat[kNumSplats] = {};
    runs[r] = PlayToDone(70, [&](int) {
      if (r) return;
      for (int i = 0; i < kNumFruits; ++i) {
        throws += mg->pFruits.Items[i]->bThrown && !wasThrown[i];
        wasThrown[i] = mg->pFruits.Items[i]->bThrown;
      }
      for (int i = 0; i < kNumSplats; ++i) {
        splats += mg->pSplats.Items[i]->bActive && !wasSplat[i];
        wasSplat[i] = mg->pSplats.Items[i]->bActive;
      }
      const int rising = mg->pRickshaw[0]->eState == RS_RISING;
      meetings += rising && !wasRising;
      wasRising = rising;
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  std::printf("mg20: %d throws, %d splats, %d meetings, scores %d %d %d %d\n", throws, splats, meetings, a.scores[0],
              a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_EQ(a.scores, runs[1].scores);
}

}  // namespace
