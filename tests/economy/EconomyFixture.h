// The world the economy screens' tests run in: the engine on the test disc
// with every manager the staged loading makes (the cash machine, the trading
// post and the ceremony among them), built once per test program; for each
// test the four players' inventories and statistics cleared, every pad a
// computer's, and a real board of deck 0 when the test asks for one.
#pragma once
#include <gtest/gtest.h>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HeadlessEngine.h"

namespace economytest {

constexpr float kFrame = 1.0f / 60.0f;

class EconomyWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool booted = [] {
      testsupport::BootEngineOnTestDisc();
      testing::internal::CaptureStderr();
      CL_GameInfo = new CL_GAMEINFO;
      for (int s = 0; s <= 6; s++) CL_GameInfo->LoadStuff(s);
      CL_AssetManager->InitComMipAssets();
      testing::internal::GetCapturedStderr();
      return true;
    }();
    (void)booted;
  }
  void SetUp() override {
    gi = CL_GameInfo;
    pads = CL_ControllerManager;
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) {
      SdkPadScriptSetPad(SdkPadScriptFrame(), p, testsupport::PadState(0));
      pads->SetIsHuman(p, 0);
      gi->SetCharIx(p, static_cast<CHARIX>(p));
      gi->iNumDoorsOpened[p] = gi->iLongestMove[p] = gi->iNumTrinketsToSpend[p] = 0;
      for (int r = 0; r < 4; ++r) gi->iPlayerRankTally[p][r] = 0;
      gi->ClearDudeLoseTurn(p);
      gi->SetDudeSeasick(p, 0);
    }
    for (int p = 0; p < 6; ++p) gi->DudeInventory[p]->Reset();
    gi->SetPlayState(PLAYSTATE_BOARDGAME);
    gi->SetNumTrinketsToWin(5);
    gi->SetWinnerIx(-1);
    JUX::RandomInit(7);
    Frame();
  }
  void TearDown() override { FreeBoard(); }

  // A board of deck 0 dealt from a fixed seed, with the four pieces on it.
  BOARDMANAGER* MakeBoard() {
    FreeBoard();
    JUX::RandomInit(0xDEADBEEF);
    gi->CurrentDeck = 0;
    Data_ResetMinigamePrices();
    board = new BOARDMANAGER;
    BoardManager = board;
    board->Load();
    return board;
  }
  void FreeBoard() {
    if (!board) return;
    delete board;
    board = nullptr;
    BoardManager = nullptr;
  }

  // One video field: the pads are read, then every slot moves.
  void Frame() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A pad presses buttons or pushes the stick for one field, then lets go
  // for the next two, as a person's single step.
  void Tap(int pad, u16 buttons, int x = 0, int y = 0) {
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, testsupport::PadState(buttons, x, y));
    SdkPadScriptSetPad(SdkPadScriptFrame() + 2, pad, testsupport::PadState(0));
    Frames(3);
  }
  void Up(int pad) { Tap(pad, 0, 0, 127); }
  void Down(int pad) { Tap(pad, 0, 0, -127); }
  void Right(int pad) { Tap(pad, 0, 127, 0); }
  void Left(int pad) { Tap(pad, 0, -127, 0); }
  void A(int pad) { Tap(pad, PAD_BUTTON_A); }

  // Sets a player's credits and gives it favours by colour.
  void Give(int p, int credits, int red, int green, int blue) {
    CL_DUDEINVENTORY* inv = gi->GetDudeInventory(p);
    inv->SetNumCredits(credits);
    const int n[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < n[c]; ++k) ASSERT_GE(inv->AddTrinket(-1, c), 0);
  }
  int Credits(int p) const { return gi->DudeInventoryGetNumCredits(p); }
  int Favors(int p, int c) const { return gi->DudeInventoryGetNumTrinkets(p, c); }
  int TotalCredits() const {
    int n = 0;
    for (int p = 0; p < 4; ++p) n += Credits(p);
    return n;
  }
  int TotalFavors(int c) const {
    int n = 0;
    for (int p = 0; p < 4; ++p) n += Favors(p, c);
    return n;
  }

  CL_GAMEINFO* gi = nullptr;
  CL_CONTROLLERMANAGER* pads = nullptr;
  BOARDMANAGER* board = nullptr;
};

}  // namespace economytest
