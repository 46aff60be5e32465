// The world the board tests run in: the engine on the test disc with the
// managers a board stands on, made once per test program, a fresh game state
// per test, and boards of each deck laid out with the fixed seed.
#pragma once
#include <gtest/gtest.h>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HudWorld.h"

namespace boardtest {

constexpr unsigned kSeed = 0xDEADBEEF;

class BoardTest : public testsupport::HudWorldTest {
 protected:
  void SetUp() override {
    HudWorldTest::SetUp();
    Data_ResetMinigamePrices();
    for (int p = 0; p < 4; ++p) gi_->SetCharIx(p, static_cast<CHARIX>(p));
  }
  void TearDown() override {
    FreeBoard();
    HudWorldTest::TearDown();
  }
  // A fresh board of the deck, dealt from the fixed seed.
  BOARDMANAGER* MakeBoard(int deck) {
    FreeBoard();
    JUX::RandomInit(kSeed);
    gi_->CurrentDeck = deck;
    board_ = new BOARDMANAGER;
    BoardManager = board_;
    board_->Load();
    return board_;
  }
  void FreeBoard() {
    if (!board_) return;
    delete board_;
    board_ = nullptr;
    BoardManager = nullptr;
  }
  BOARDMANAGER* board_ = nullptr;
};

}  // namespace boardtest
