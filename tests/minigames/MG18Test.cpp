// Teldor's Burners played headless.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG18/Atom.h"
#include "MG18/AtomBomb.h"
#include "MG18/Dude.h"
#include "MG18/Fireball.h"
#include "MG18/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG18;
using testsupport::PadState;

class MG18Test : public testsupport::MinigamePlayTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(MG18Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int specials = 0, bombs = 0, freezes = 0;
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME18);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int wasSpecial = 0, wasBombs = 0;
    float stun[4] = {};
    runs[r] = PlayToDone(70, [&](int) {
      if (r) return;
      specials += mg->bActiveSpecial && !wasSpecial;
      wasSpecial = mg->bActiveSpecial;
      bombs += mg->iActiveBombs > wasBombs;
      wasBombs = mg->iActiveBombs;
      for (int p = 0; p < 4; ++p) {
        freezes += mg->pDude[p]->fStunTimer > stun[p];
        stun[p] = mg->pDude[p]->fStunTimer;
      }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  std::printf("mg18: %d sub-zero, %d bombs, %d freezes, scores %d %d %d %d\n", specials, bombs, freezes, a.scores[0],
              a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_EQ(a.scores, runs[1].scores);
}

}  // namespace
