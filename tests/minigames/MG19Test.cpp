// Vadevave played headless.
#include <cmath>
#include <cstdio>

#include "MG19/Bumper.h"
#include "MG19/Dude.h"
#include "MG19/Flipper.h"
#include "MG19/HotSpot.h"
#include "MG19/MiniMain.h"
#include "MG19/Spinner.h"
#include "MG19/Target.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG19;

class MG19Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG19Test, FourComputersPlayTheClockOutAndScoreTheSameTwice) {
  Begin(MINIGAME19);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int caught[kHotSpots] = {};
  int prev[kHotSpots] = {-1, -1, -1, -1, -1};
  float miny = 1e9f, maxy = -1e9f;
  const testsupport::MinigameOutcome a = PlayToDone(100, [&](int f) {
    for (int h = 0; h < kHotSpots; ++h) {
      if (mg->pHotSpot[h]->iActive >= 0 && prev[h] < 0) ++caught[h];
      prev[h] = mg->pHotSpot[h]->iActive;
    }
    for (DUDE* d : mg->pDude) {
      miny = std::fmin(miny, d->vPosition.y);
      maxy = std::fmax(maxy, d->vPosition.y);
    }
    if (f % 600 == 0)
      for (int p = 0; p < 4; ++p)
        std::printf("t %d p%d at %.0f %.0f v %.0f %.0f held %d\n", f / 60, p, mg->pDude[p]->vPosition.x,
                    mg->pDude[p]->vPosition.y, mg->pDude[p]->vVelocity.x, mg->pDude[p]->vVelocity.y,
                    mg->pDude[p]->iCaughtBy);
  });
  ASSERT_TRUE(a.done);
  for (int h = 0; h < kHotSpots; ++h) std::printf("hot spot %d caught %d\n", h, caught[h]);
  std::printf("y %.0f .. %.0f\n", miny, maxy);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    std::printf("mg19: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME19, 100);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

}  // namespace
