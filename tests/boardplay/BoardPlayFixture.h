// The world the board's turn states are played in: the engine on the test
// disc with the game state's staged loading done once per program (so the HUD,
// the prompt, the entrance-fee question, the instruction pages, the micro
// games and the economy screens are all there), four computer players, and
// per test a fresh board of a deck shown in its slot, stepped frame by frame
// as the frame loop moves the viewports.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HeadlessEngine.h"

namespace boardplay {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kSeed = 0xB0A2D;
using STATE = BOARDMANAGER::CURSORSTATE;

class BoardPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::BootGameWithAllManagersOnce(); }
  void SetUp() override {
    gi = CL_GameInfo;
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) {
      SdkPadScriptSetPad(0, p, testsupport::PadState(0));
      CL_ControllerManager->SetIsHuman(p, 0);
      gi->SetCharIx(p, static_cast<CHARIX>(p));
    }
    Data_ResetMinigamePrices();
    gi->PlayState = PLAYSTATE_BOARDGAME;
    gi->GameState = GAMESTATE_BOARD;
    gi->AISpeed = 2.0f;
    gi->CurAISpeed = 1.0f;
  }
  void TearDown() override { FreeBoard(); }

  // A fresh board of the deck, dealt from the fixed seed and shown; no turn
  // runs until a test sets a state.
  BOARDMANAGER* MakeBoard(int deck) {
    FreeBoard();
    JUX::RandomInit(kSeed);
    gi->CurrentDeck = deck;
    b = BoardManager = new BOARDMANAGER;
    b->Load();
    b->Show(1);
    b->CursorState = STATE::CURSORSTATE_NULL;
    return b;
  }
  void FreeBoard() {
    if (!b) return;
    delete b;
    b = BoardManager = nullptr;
  }

  // Clears every square but the doors and the walls, so a case puts down
  // only what it needs.
  void ClearIcons() {
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* s = b->BoardSquare[r][c];
        if (s->GetType() != BOARDSQUARETYPE_DOOR && s->GetType() != BOARDSQUARETYPE_NULL) s->SetType(BOARDSQUARETYPE_EMPTY, -1);
      }
  }
  // Puts a piece on a square at once.
  void Place(int slot, BOARDCOORDS at) { b->TeleportDude(slot, at); }
  // The first door of the board that answers pred.
  BOARDSQUARE* FindDoor(const std::function<bool(BOARDSQUARE*)>& pred) {
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* s = b->BoardSquare[r][c];
        if (s->GetType() == BOARDSQUARETYPE_DOOR && pred(s)) return s;
      }
    return nullptr;
  }

  // One video field: the pad script's next state, then every viewport slot.
  void Frame(float dt = kFrame) {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(dt);
  }
  // Frames until the machine leaves the state (at most seconds); true when it did.
  bool RunWhile(int state, float seconds = 60.0f) {
    for (int i = 0; i < seconds * 60 && b->CursorState == state; ++i) Frame();
    return b->CursorState != state;
  }
  // Frames until pred holds (at most seconds).
  bool RunUntil(const std::function<bool()>& pred, float seconds = 60.0f) {
    for (int i = 0; i < seconds * 60 && !pred(); ++i) Frame();
    return pred();
  }
  // Pad 0 presses buttons for one field.
  void Press(u16 buttons) {
    const u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(buttons));
    SdkPadScriptSetPad(now + 2, 0, testsupport::PadState(0));
  }

  int Credits(int slot) const { return gi->DudeInventoryGetNumCredits(slot); }

  CL_GAMEINFO* gi = nullptr;
  BOARDMANAGER* b = nullptr;
};

}  // namespace boardplay
