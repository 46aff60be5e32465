// A single-layer mesh whose material set-up would write what the graphics
// library still holds from the mesh before skips it. Each frame of play is
// drawn with every set-up made and again with the skipping on: every draw is
// made with the same whole pipeline state (channels, colours, texture
// environment, pixel operations, matrices, vertices), in the same order.
#include <vector>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "tests/support/MinigamePlay.h"

namespace {

class RepeatedSetUpTest : public testsupport::MinigamePlayTest, public testing::WithParamInterface<MINIGAMEINDEX> {
 protected:
  void TearDown() override {
    JUX::gSkipRepeatedSetUp = true;
    testsupport::MinigamePlayTest::TearDown();
  }
  static std::vector<GXDebugDraw> Draw(bool skip) {
    JUX::gSkipRepeatedSetUp = skip;
    GXDebugClearDraws();
    JUX::gDISPLAY.RenderViewports();
    std::vector<GXDebugDraw> draws = GXDebugDraws();
    GXDebugClearDraws();
    return draws;
  }
};

TEST_P(RepeatedSetUpTest, EveryDrawHasTheStateOfEverySetUpMade) {
  ASSERT_NE(Begin(GetParam()), nullptr);
  size_t draws = 0;
  u32 skipped = 0;
  PlayToDone(15, [&](int f) {
    // Every fourth frame of the 900 played, for the three drawings' time.
    if (HasFatalFailure() || f % 4) return;
    // Drawn in full first: the state a draw inherits is the last draw's.
    Draw(false);
    const u32 before = JUX::gRepeatedSetUps;
    const std::vector<GXDebugDraw> full = Draw(false);
    ASSERT_EQ(JUX::gRepeatedSetUps, before) << "skipped with the skipping off";
    const std::vector<GXDebugDraw> skipping = Draw(true);
    skipped += JUX::gRepeatedSetUps - before;
    ASSERT_EQ(skipping.size(), full.size()) << "frame " << f;
    for (size_t i = 0; i < full.size(); ++i) {
      const GXDebugDraw &a = skipping[i], &b = full[i];
      ASSERT_EQ(a.vertexCount, b.vertexCount) << "frame " << f << " draw " << i;
      ASSERT_EQ(a.programHash, b.programHash) << "frame " << f << " draw " << i;
      ASSERT_EQ(a.stateHash, b.stateHash) << "frame " << f << " draw " << i;
      ASSERT_EQ(a.cached, b.cached) << "frame " << f << " draw " << i;
    }
    draws += full.size();
  });
  EXPECT_GT(draws, 10000u);
  EXPECT_GT(skipped, draws / 10) << "too little skipped to tell";
}

// Many pieces of one material in a row, pieces coloured one by one, text,
// particles, split screens, textured and untextured props.
INSTANTIATE_TEST_SUITE_P(Minigames, RepeatedSetUpTest,
                         testing::Values(MINIGAME00, MINIGAME05, MINIGAME10, MINIGAME16, MINIGAME22, MINIGAME25));

}  // namespace
