// Daridu Zirer played headless.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG12/Dude.h"
#include "MG12/MiniMain.h"
#include "MG12/Pig.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG12;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG12Test : public testsupport::MinigamePlayTest {};

TEST_F(MG12Test, FourComputersCountTheMinuteWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME12);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int minInside = 10, maxInside = 0;
    runs[r] = PlayToDone(70, [&](int f) {
      if (f > 120) {
        minInside = std::min(minInside, mg->pCounter);
        maxInside = std::max(maxInside, mg->pCounter);
      }
      static JUX::VECTOR3 last[10];
      static int still[10];
      for (int i = 0; i < 10; ++i) {
        PIG* p = mg->pPig[i];
        if (std::hypot(p->vPosition.x - last[i].x, p->vPosition.y - last[i].y) < 0.05f && !p->bInsideRoom && p->outsideTime <= 0) {
          if (++still[i] == 180) std::printf("pig %d still at (%.1f,%.1f) state %d f %d blend %d track %d speed %.2f tgt (%.1f,%.1f) wait %d\n", i, p->vPosition.x, p->vPosition.y, p->iPigState, f, p->pAnim->bBlending, p->pAnim->iCurTrack, p->fMoveSpeed, p->vTargetPos.x, p->vTargetPos.y, p->bWaiting);
        } else still[i] = 0;
        last[i] = p->vPosition;
      }
      if (r == 0 && f % 600 == 0) {
        std::printf("t=%d count %d min %d |", f / 60, mg->pCounter, mg->minNumPigs);
        for (PIG* p : mg->pPig) std::printf(" %d(%.0f,%.0f)", p->iPigState, p->vPosition.x, p->vPosition.y);
        std::printf("\n");
      }
    });
    std::printf("inside %d..%d scores %d %d %d %d\n", minInside, maxInside, runs[r].scores[0], runs[r].scores[1],
                runs[r].scores[2], runs[r].scores[3]);
    gi->ShutdownMinigame();
  }
  ASSERT_TRUE(runs[0].done);
  for (int p = 0; p < 4; ++p) EXPECT_GT(runs[0].scores[p], 0) << p;
  EXPECT_EQ(runs[0].scores, runs[1].scores);
}

}  // namespace
