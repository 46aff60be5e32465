// Board games played headless: the board shown with the pachinko that rolls
// for it, frames run as the frame loop runs them (the pads read, every
// viewport slot moved, the time scaled by the computer-turn speed), and each
// finished turn written down so that two games can be compared.
#pragma once
#include <array>
#include <set>
#include <vector>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_PromptManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {

// What a finished turn left behind.
struct TurnRecord {
  int Slot;
  std::array<BOARDCOORDS, 4> Squares;
  std::array<int, 4> Credits;
  std::array<std::array<int, 3>, 4> Favors;
  bool operator==(const TurnRecord& o) const {
    if (Slot != o.Slot || Credits != o.Credits || Favors != o.Favors) return false;
    for (int p = 0; p < 4; ++p)
      if (!Board_SameSquare(Squares[p], o.Squares[p])) return false;
    return true;
  }
};

inline std::ostream& operator<<(std::ostream& os, const TurnRecord& t) {
  os << "slot " << t.Slot << ":";
  for (int p = 0; p < 4; ++p)
    os << " [" << t.Squares[p].Row << "," << t.Squares[p].Col << " $" << t.Credits[p] << " " << t.Favors[p][0] << "/"
       << t.Favors[p][1] << "/" << t.Favors[p][2] << "]";
  return os;
}

class BoardPlayTest : public BoardTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    BoardTest::SetUp();
    if (!CL_PromptManager) CL_PromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_PROMPTS);
    SdkPadScriptClear();
    for (int pad = 0; pad < 4; ++pad) {
      SdkPadScriptSetPad(0, pad, testsupport::PadState(0));
      CL_ControllerManager->SetIsHuman(pad, 0);
    }
    BoardMem.Clear();
    gi_->AISpeed = 2.0f;  // the fast setting
    ForgetTheRun();
  }
  // What a fresh program run starts with (the dangers' order, the voices'
  // repeat guards, a pachinko whose fish and sponges have not swum yet), so
  // that two games in one run can be compared.
  static void ForgetTheRun() {
    if (CL_Pachinko) {
      CL_Pachinko->Stop();
      CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_PACHINKO, CL_Pachinko);
      CL_Pachinko->Delete();
      CL_ViewportManager->FreeViewport(VIEWPORTSLOT_PACHINKO);
    }
    CL_Pachinko = new CL_PACHINKO;
    CL_Pachinko->SetRender(0);
    PrevDangerType = 0;
    lastGrpMemNum[0] = lastGrpMemNum[1] = lastGrpMemNum[2] = PrevGroupMemNum = 0xFFFF;
  }
  void TearDown() override {
    if (CL_Pachinko) CL_Pachinko->Stop();
    BoardTest::TearDown();
  }

  // A new game on the deck, shown, its tour begun.
  BOARDMANAGER* StartGame(int deck) {
    BoardMem.SetIsReadyToRestore(0);  // as the main menu does for a new game
    gi_->CurAISpeed = 1.0f;           // as the shell does on entering the board
    gi_->GameState = GAMESTATE_BOARD;  // the HUD shows the board's cards in it
    MakeBoard(deck);
    board_->Start();
    board_->Show(1);
    return board_;
  }

  // One frame of the loop: the next field, the pads, every slot, with the
  // frame time scaled as the loop scales it while a computer plays.
  void Frame() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(kFrame * gi_->CurAISpeed);
    // The shell's part of a minigame door: the board waits in its state while
    // the minigame is played; here it comes straight back.
    if (gi_->GameState == GAMESTATE_MINIGAME) {
      gi_->GameState = GAMESTATE_BOARD;
      ++doors_;
    }
  }
  // Pad presses a button from the next field for a few fields.
  void Press(int pad, u16 buttons) {
    const u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(buttons));
    SdkPadScriptSetPad(now + 4, pad, testsupport::PadState(0));
  }

  TurnRecord Record(int slot) const {
    TurnRecord t{};
    t.Slot = slot;
    for (int p = 0; p < 4; ++p) {
      t.Squares[p] = board_->CurDudeCoords[p];
      const CL_DUDEINVENTORY* inv = gi_->DudeInventory[p];
      t.Credits[p] = inv->GetNumCredits();
      for (int c = 0; c < 3; ++c) t.Favors[p][c] = inv->GetNumTrinkets(c);
    }
    return t;
  }

  // Frames until every player has finished `turns` more turns (or the game
  // is won); each player's finished turn is handed to check and recorded.
  template <class Check>
  std::vector<TurnRecord> PlayTurns(int turns, Check check, int maxFrames = 2000000) {
    std::vector<TurnRecord> log;
    std::array<int, 4> done{};
    auto allDone = [&] {
      for (int n : done)
        if (n < turns) return false;
      return true;
    };
    for (int f = 0; f < maxFrames && !allDone() && gi_->WinnerIx < 0; ++f) {
      const int slot = board_->CurDudeNum;
      const int before = board_->CursorState;
      Frame();
      visited_.insert(board_->CursorState);
      // A turn ended: the machine left its end, or went on at once to the
      // end of an empty visitor slot's turn.
      const bool ended = before == BOARDMANAGER::CURSORSTATE_ENDINGTURN &&
                         (board_->CursorState != BOARDMANAGER::CURSORSTATE_ENDINGTURN || board_->CurDudeNum != slot);
      if (!ended) continue;
      if (slot > 3) continue;
      ++done[slot];
      log.push_back(Record(slot));
      check(log.back());
    }
    return log;
  }

  int doors_ = 0;
  std::set<int> visited_;  // the turn states the games went through
};

}  // namespace boardtest
