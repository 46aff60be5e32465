// A person's turn played with the pad: the roll launched on the pachinko
// machine, the cursor stepped with A, its trail behind it and the arrows at
// its square; the picture of the board mid-turn is left in the build folder
// (board_person_turn.png) for a person to look at.
#include <string>

#include "CommonLib/CL_HudCards.h"
#include "Sdk/gx_debug.h"
#include "tests/board/BoardPlay.h"
#include "tests/support/Screenshot.h"

namespace boardtest {
namespace {

class PersonTurnTest : public BoardPlayTest {
 protected:
  void Hold(int pad, u16 buttons, int n) {
    const u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(buttons));
    SdkPadScriptSetPad(now + 1 + n, pad, testsupport::PadState(0));
  }
  bool RunUntil(int state, int frames = 60 * 60) {
    for (int f = 0; f < frames && board_->CursorState != state; ++f) Frame();
    return board_->CursorState == state;
  }
};

TEST_F(PersonTurnTest, ThePadRollsStepsAndShowsTheTrailTheArrowsAndTheCards) {
  CL_ControllerManager->SetIsHuman(0, 1);
  StartGame(2);
  for (int f = 0; f < 30; ++f) Frame();
  Press(0, PAD_BUTTON_A);  // a person skips the tour
  ASSERT_TRUE(RunUntil(BOARDMANAGER::CURSORSTATE_ROLLINGNUMBER));
  EXPECT_EQ(board_->CurDudeNum, 0);
  EXPECT_EQ(gi_->CurAISpeed, 1.0f) << "a person's turn runs at the normal speed";
  // The machine spins in, then A held pulls the launcher and lets go.
  for (int f = 0; f < 90; ++f) Frame();
  Hold(0, PAD_BUTTON_A, 40);
  ASSERT_TRUE(RunUntil(BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION));
  const int rolled = board_->NumMovesRolled;
  ASSERT_GE(rolled, 1);
  // Steps with A, in a direction the arrows offer, while at least one move
  // is left to show them.
  int steps = 0;
  for (int tries = 0; tries < 40 && steps < 2 && board_->NumMovesRemaining > 1; ++tries) {
    if (board_->CursorState != BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION) {
      Frame();
      continue;
    }
    const int open = board_->PossibleDirections;
    ASSERT_NE(open, 0);
    board_->CurCursorDirection[0] = open & 1 ? 1 : open & 2 ? 2 : open & 4 ? 4 : 8;
    const int before = board_->NumPreviousCursors;
    for (int f = 0; f < 6; ++f) Frame();
    Press(0, PAD_BUTTON_A);
    for (int f = 0; f < 30 && board_->NumPreviousCursors == before; ++f) Frame();
    steps += board_->NumPreviousCursors > before;
  }
  for (int f = 0; f < 60; ++f) Frame();
  if (board_->CursorState != BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION) GTEST_SKIP() << "the roll ended the move";
  EXPECT_GE(board_->NumPreviousCursors, 1 + steps);
  EXPECT_GE(board_->BoardPath->NumPathCursors, board_->NumPreviousCursors) << "the trail is marked";
  int shown = 0, current = 0;
  for (int k = 0; k < 4; ++k) {
    const int state = board_->DirectionCursors[k]->GetState();
    EXPECT_EQ(state != BOARDDIRARROW::DIRARROWSTATE_NULL, (board_->PossibleDirections >> k & 1) != 0) << "arrow " << k;
    shown += state != BOARDDIRARROW::DIRARROWSTATE_NULL;
    current += state == BOARDDIRARROW::DIRARROWSTATE_ANIMATED;
  }
  EXPECT_GE(shown, 1);
  EXPECT_EQ(current, 1) << "the arrow of the current direction carries the moves left";
  ASSERT_NE(hud_->HUDCardQuad, nullptr);
  EXPECT_EQ(hud_->HUDCardQuad->HUDCard[0]->GetIsActive(), 1) << "player 0's card is lit";
  EXPECT_EQ(hud_->HUDCardQuad->HUDCard[1]->GetIsActive(), 0);
  const char* renderer = GXDebugRendererName();
  if (!renderer || std::string(renderer) != "gl") return;
  testsupport::DrawCheckAndShoot("board_person_turn.png", [&] {
    EXPECT_TRUE(testsupport::InkAt(0, 0)) << "the board is drawn round the piece";
  });
}

}  // namespace
}  // namespace boardtest
