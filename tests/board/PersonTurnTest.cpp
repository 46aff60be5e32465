// A person's turn played with the pad: the roll launched on the pachinko
// machine, the cursor stepped with A, its trail behind it and the arrows at
// its square; the picture of the board mid-turn is left in the build folder
// (board_person_turn.png) for a person to look at.
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/board/BoardPlay.h"
#include "tests/support/ScreenTexts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ViewportLook.h"
#include "tests/support/Renderer.h"

namespace boardtest {
namespace {

using testsupport::Rgb;

// Tinted by player 0's character colour (green for the first character): the
// trail and the arrows.
bool CharacterGreen(Rgb c) { return c[1] > 70 && c[1] > c[0] + 30 && c[1] > c[2] + 30; }
// A HUD card's ground: its character's colour (a little darker inside the rim).
bool CardGround(Rgb c, const JUX::VECTOR4& colour) {
  const float want[3] = {colour.r, colour.g, colour.b};
  int off = 0;
  for (int k = 0; k < 3; ++k) off += std::abs(c[k] - static_cast<int>(225 * want[k]));
  return off < 90;
}

class PersonTurnTest : public BoardPlayTest {
 protected:
  // Of the open directions, the one that leads away from the camera, so that
  // the trail and the arrows lie ahead of the piece in the picture.
  int AwayFromTheCamera(int open) const {
    const JUX::VECTOR3 view = board_->BoardCamera->LookVector - board_->BoardCamera->Position;
    static const float kStep[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int best = 0;
    float most = -1e9f;
    for (int k = 0; k < 4; ++k) {
      const float along = kStep[k][0] * view.x + kStep[k][1] * view.y;
      if ((open >> k & 1) && along > most) best = 1 << k, most = along;
    }
    return best;
  }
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
  testsupport::DrawWithGL();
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
    board_->CurCursorDirection[0] = AwayFromTheCamera(open);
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
    JUX::VIEWPORT* v = board_->ViewportPtr;
    // The trail's markers on the squares the cursor left and on its own, in
    // the character's colour, but for the one the walking piece stands on.
    for (int i = 0; i < board_->BoardPath->NumPathCursors; ++i) {
      const JUX::VECTOR3 at = board_->BoardPath->PathCursor[i]->Transform.GetTranslation();
      if (Board_SameSquare(board_->BoardPath->PathCursor[i]->BoardCoords, board_->CurDudeCoords[0])) continue;
      EXPECT_TRUE(testsupport::LookNear(v, JUX::VECTOR3(at.x, at.y, 2), CharacterGreen, 4)) << "trail marker " << i;
    }
    // Each arrow shown, one of its chevrons in the character's colour a square
    // out from the cursor.
    for (int k = 0; k < 4; ++k) {
      BOARDDIRARROW* a = board_->DirectionCursors[k];
      if (a->GetState() == BOARDDIRARROW::DIRARROWSTATE_NULL) continue;
      bool seen = false;
      for (JUX::OBJECT* chevron : a->objArrows) {
        const JUX::VECTOR3 at = a->Transform * (chevron->Transform.GetTranslation() + JUX::VECTOR3(0, 0, 4));
        seen = seen || testsupport::LookNear(v, at, CharacterGreen, 3);
      }
      EXPECT_TRUE(seen) << "arrow " << k;
      // The current direction's arrow carries the moves left: digits in the
      // character's colour on the dark tile under them.
      if (a->GetState() == BOARDDIRARROW::DIRARROWSTATE_ANIMATED) {
        ASSERT_NE(a->fsNumber, nullptr);
        const JUX::VECTOR3 at = a->Transform * a->fsNumber->Transform.GetTranslation();
        auto dark = [](Rgb c) { return c[0] + c[1] + c[2] < 120; };
        EXPECT_TRUE(testsupport::LookNear(v, at, CharacterGreen, 3)) << "the number on arrow " << k;
        EXPECT_TRUE(testsupport::LookNear(v, at, dark, 4)) << "the tile under the number on arrow " << k;
      }
    }
    // The four cards in their corners of the HUD, drawn over the board.
    for (int c = 0; c < 4; ++c) {
      const CL_HUDCARD* card = hud_->HUDCardQuad->HUDCard[c];
      const JUX::VECTOR4 colour = GetCharacterHudColorC(gi_->GetCharIx(c));
      int ground = 0;
      for (float dx : {-30.0f, 30.0f})
        for (float dy : {-30.0f, 30.0f}) ground += CardGround(testsupport::PixelAt(card->GetX() + dx, card->GetY() + dy), colour);
      EXPECT_GE(ground, 3) << "card " << c << " at " << card->GetX() << "," << card->GetY();
    }
  });
  // What the person reads: the prompt, the hints and the cards apart.
  EXPECT_THAT(testsupport::TextCollisions({{"card 0", hud_->HUDCardQuad->HUDCard[0]},
                                           {"card 1", hud_->HUDCardQuad->HUDCard[1]},
                                           {"card 2", hud_->HUDCardQuad->HUDCard[2]},
                                           {"card 3", hud_->HUDCardQuad->HUDCard[3]}}),
              testing::IsEmpty());
}

// A person's cursor with moves left and no way on, boxed in where the piece
// stands or steered into a blind alley with the stick: the prompt names the
// character, the cursor's part of the turn is over, the piece walks what was
// stepped and the turn ends, the next slot's turn begins.
TEST_F(PersonTurnTest, ADeadEndEndsTheMoveWithItsPrompt) {
  for (int steps = 0; steps < 2; ++steps) {
    SCOPED_TRACE(steps ? "steered into a dead end" : "boxed in where it stands");
    ForgetTheRun();
    CL_ControllerManager->SetIsHuman(0, 1);
    StartGame(2);
    for (int f = 0; f < 30; ++f) Frame();
    Press(0, PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil(BOARDMANAGER::CURSORSTATE_ROLLINGNUMBER));
    // The alley: one open side of the piece's square leads to an empty
    // square; every other way from either is a danger square, which no
    // cursor enters.
    const BOARDCOORDS at = board_->CurDudeCoords[0];
    BOARDCOORDS end = at;
    int way = 0;
    for (int d : {BOARDDIR_NORTH, BOARDDIR_EAST, BOARDDIR_SOUTH, BOARDDIR_WEST}) {
      const BOARDCOORDS n = BOARDMANAGER::GetDestinationFromDirection(at, d);
      if (steps && !way && (board_->GetNonWallDirections(at.Row, at.Col) & d) && board_->Square(n) &&
          board_->WhoIsOnSquare(n.Row, n.Col) < 0)
        way = d, end = n;
    }
    ASSERT_TRUE(!steps || way) << "the piece's square has a free side";
    auto block = [&](BOARDCOORDS from, BOARDCOORDS keep) {
      for (int d : {BOARDDIR_NORTH, BOARDDIR_EAST, BOARDDIR_SOUTH, BOARDDIR_WEST}) {
        const BOARDCOORDS n = BOARDMANAGER::GetDestinationFromDirection(from, d);
        BOARDSQUARE* sq = board_->Square(n);
        if (sq && !Board_SameSquare(n, keep) && !Board_SameSquare(n, at)) sq->SetType(BOARDSQUARETYPE_DANGER, -1);
      }
    };
    block(at, end);
    if (steps) {
      board_->Square(end)->SetType(BOARDSQUARETYPE_EMPTY, -1);
      block(end, at);
    }
    for (int f = 0; f < 90; ++f) Frame();
    Hold(0, PAD_BUTTON_A, 40);
    const std::string prompt = std::string(CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(0))) +
                               ", you have nowhere \nelse to go! Next!";
    auto deadEnd = [&] { return prompt == CL_PromptManager->GetText(); };
    if (steps) {
      ASSERT_TRUE(RunUntil(BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION));
      ASSERT_GE(board_->NumMovesRolled, 2) << "a roll that leaves a move after the step";
      ASSERT_EQ(board_->PossibleDirections, way);
      // The stick turns the cursor to the alley, A steps into it.
      for (int x : {0, 110, -110}) {
        for (int y : {0, 110, -110}) {
          if (board_->CurCursorDirection[0] == way || (x != 0) == (y != 0)) continue;
          const u32 now = SdkPadScriptFrame();
          SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(0, x, y));
          SdkPadScriptSetPad(now + 6, 0, testsupport::PadState(0));
          for (int f = 0; f < 10; ++f) Frame();
        }
      }
      ASSERT_EQ(board_->CurCursorDirection[0], way) << "the stick turned the cursor";
      EXPECT_FALSE(deadEnd());
      Press(0, PAD_BUTTON_A);
    }
    int f = 0;
    for (; f < 60 * 20 && !deadEnd(); ++f) Frame();
    ASSERT_TRUE(deadEnd()) << "the prompt shows \"" << CL_PromptManager->GetText() << "\"";
    EXPECT_EQ(board_->CursorState, BOARDMANAGER::CURSORSTATE_WAITINGFORCHAR);
    EXPECT_EQ(board_->NumMovesRemaining, 0);
    EXPECT_TRUE(Board_SameSquare(board_->CurCursorCoords, end));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(board_->DirectionCursors[k]->GetState(), BOARDDIRARROW::DIRARROWSTATE_NULL) << "arrow " << k;
    // The turn ends without another press, the piece where the cursor stopped.
    ASSERT_TRUE(RunUntil(BOARDMANAGER::CURSORSTATE_ENDINGTURN));
    EXPECT_TRUE(Board_SameSquare(board_->CurDudeCoords[0], end));
    for (f = 0; f < 600 && board_->CurDudeNum == 0; ++f) Frame();
    EXPECT_EQ(board_->CurDudeNum, 1) << "the next slot's turn";
    CL_ControllerManager->SetIsHuman(0, 0);
  }
}

}  // namespace
}  // namespace boardtest
