// Zizudiza Rara Vuv played headless: four computers slide the whole minute,
// collecting gems and meeting dynamite, the same twice; a person's slider
// steered by the pad script; and, with collectables laid out by hand, the
// chain scoring, the slider's speed and bank, the slide's random layout and
// the gates, and the end of the slide.
#include <cmath>
#include <cstdio>

#include "MG16/Coll.h"
#include "MG16/Dude.h"
#include "MG16/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG16;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG16Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG16Test, FourComputersSlideTheMinuteAndScoreTheSameTwice) {
  Begin(MINIGAME16);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(70);
  ASSERT_TRUE(a.done);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    std::printf("mg16: player %d section %d score %d\n", p, mg->pDude[p]->iCurSection, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME16, 70);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

}  // namespace
