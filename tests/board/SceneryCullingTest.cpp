// The scenery that lies outside the view is not walked, nor is a square that
// shows nothing: each frame of a game draws the same draws, in the same order,
// with the holders skipping what they hold and the empty squares passed by as
// with every one walked in full.
#include <vector>

#include "BoardLib/BoardIcon.h"
#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardSquare.h"
#include "BoardLib/BoardTileHolder.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/board/BoardPlay.h"

namespace boardtest {
namespace {

class SceneryCullingTest : public BoardPlayTest {
 protected:
  void TearDown() override {
    BOARDTILEHOLDER::CullingOn = true;
    BoardPlayTest::TearDown();
  }
  std::vector<GXDebugDraw> DrawBoard(bool culling) {
    BOARDTILEHOLDER::CullingOn = culling;
    GXDebugClearDraws();
    board_->ViewportPtr->Render();
    return GXDebugDraws();
  }
};

bool Same(const GXDebugDraw& a, const GXDebugDraw& b) {
  return a.vertexCount == b.vertexCount && a.triangles == b.triangles && a.lines == b.lines && a.points == b.points &&
         a.programHash == b.programHash && a.cached == b.cached;
}

// Every deck, through its tour and into the computers' turns: the camera
// flies over the whole board and down to the pieces.
TEST_F(SceneryCullingTest, EachFrameDrawsWhatTheFullWalkDraws) {
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    StartGame(deck);
    ASSERT_NE(board_->ViewportPtr, nullptr);
    size_t drawn = 0;
    for (int f = 0; f < 1200; ++f) {
      Frame();
      if (f % 4) continue;
      // Each drawn after a full walk: the state a draw inherits is the last draw's.
      DrawBoard(false);
      const std::vector<GXDebugDraw> full = DrawBoard(false);
      const std::vector<GXDebugDraw> culled = DrawBoard(true);
      ASSERT_EQ(full.size(), culled.size()) << "frame " << f;
      for (size_t i = 0; i < full.size(); ++i) ASSERT_TRUE(Same(full[i], culled[i])) << "frame " << f << " draw " << i;
      drawn += full.size();
    }
    EXPECT_GT(drawn, 0u);
    FreeBoard();
    ForgetTheRun();
  }
}

// The icons' shadows fall straight down onto the floor: an icon lifted far
// above the view (its square with it) is passed by only while its shadow is
// out of the view too.
TEST_F(SceneryCullingTest, AnIconAboveTheViewStillCastsItsShadow) {
  StartGame(4);
  ASSERT_NE(board_->ViewportPtr, nullptr);
  std::vector<BOARDICON*> casters;
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c)
      if (BOARDSQUARE* sq = board_->Square(r, c))
        if (BOARDICON* icon = sq->GetBoardIconPointer())
          if (icon->objIcon && (icon->objIcon->NodeFlags & JUX::NODEFLAG_SHADOWPASS)) casters.push_back(icon);
  ASSERT_FALSE(casters.empty());
  auto lift = [&](float dz) {
    for (BOARDICON* icon : casters) icon->Square->Transform.Translate(0, 0, dz);
  };
  auto show = [&](bool on) {
    for (BOARDICON* icon : casters) icon->SetRender(on);
  };
  bool shadowsSeen = false;
  for (int f = 0; f < 1200 && !shadowsSeen; ++f) {
    Frame();
    if (f % 20) continue;
    show(false);
    const size_t without = DrawBoard(true).size();
    show(true);
    lift(5000.0f);
    DrawBoard(false);
    const std::vector<GXDebugDraw> full = DrawBoard(false);
    const std::vector<GXDebugDraw> culled = DrawBoard(true);
    lift(-5000.0f);
    ASSERT_EQ(full.size(), culled.size()) << "frame " << f;
    for (size_t i = 0; i < full.size(); ++i) ASSERT_TRUE(Same(full[i], culled[i])) << "frame " << f << " draw " << i;
    shadowsSeen = culled.size() > without;
  }
  EXPECT_TRUE(shadowsSeen) << "no lifted icon's shadow lay in the view";
}

}  // namespace
}  // namespace boardtest
