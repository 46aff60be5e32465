// A headless engine with a card folder of its own, the card-picture archive on
// the disc, the game state the save reads, and the card dialogs answered from
// a list: each message screen that asks for buttons takes the next answer
// (pressed on pad 0 two fields after the screen appears); with the list empty
// the screen takes the answer it takes when no more input can come.
#pragma once
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "Sdk/card.h"
#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLMemCard.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempFolders.h"
#include "tools/discgen/MemCardDisc.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace cardtest {

// The first line of a screen's text, or the text when it has one line.
inline std::string FirstLine(const char* msg) {
  std::string s = msg ? msg : "";
  size_t n = s.find('\n');
  return n == std::string::npos ? s : s.substr(0, n);
}
inline std::string Row(DATASTRINGSYS id) { return FirstLine(Data_GetDataTextSysString(id)); }

// The card and reset state as at power-on: the card buffer freed, the save
// and reset state as at start-up, the reset hook cleared, resets allowed and
// the picture unblanked. (The program itself starts over in a new image.)
inline void PowerOn() {
  StopCatchingResetPresses(false);
  JUX::MEMCARD_Free();
  systemInited = 0;
  std::memset(static_cast<void*>(&mySaveGame), 0, sizeof mySaveGame);
  mySaveGame.theGame.BoardMem.Clear();
  BoardMem = BOARDMEM();
  gbHaveValidMemoryCard = 1;
  gbHaveWeLoadedYet = 0;
  didLoad = 0;
  didSave = 0;
  oneTimeOnly = 0;
  CriticalCode = false;
  _ConsoleResetAppFlag = 0;
  _ConsoleReset = 0;
  _ResetButton = 0;
  DisallowConsoleReset = 0;
  _ResetCheckFunction = nullptr;
  SdkResetClear();
  VISetBlack(FALSE);
  VIFlush();
}

struct Answer {
  int buttons;                   // MEMCARD_BUTTON_* to press
  std::function<void()> before;  // done when the screen appears (change the card, ...)
};

class CardTest : public ::testing::Test {
 protected:
  static CardTest* current;

  void SetUp() override {
    testsupport::EnsureHeadlessEngine();
    if (!gTimerFrequency) JUX::TimerInit();
    DVDInit();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 0;
    archive_ = memcarddisc::Archive();
    SdkDvdAddMemoryFile("MemCard.vrq", archive_.data(), static_cast<u32>(archive_.size()));

    root_ = testsupport::MakeTempFolder("memcard");
    ASSERT_FALSE(root_.empty());
    card_ = root_ + "/card";
    SdkCardSetFolder(card_.c_str());
    SdkCardSetGeometry(59, 127, 8192);
    SdkCardSetFault(SDK_CARD_OK);
    SdkCardSetWriteTime(0);
    SdkPadScriptClear();

    PowerOn();
    Data_ResetMinigamePrices();
    CL_GameInfo = &gi_;
    CL_ControllerManager = controllers_ = new CL_CONTROLLERMANAGER();
    CL_AudioManager = audio_ = new CL_AUDIOMANAGER;
    CL_HighScoreManager = highscores_ = new CL_HIGHSCOREMANAGER;
    current = this;
    gMemcardScreenHook = &CardTest::OnScreen;
  }

  void TearDown() override {
    gMemcardScreenHook = nullptr;
    current = nullptr;
    delete audio_;
    CL_AudioManager = nullptr;
    highscores_->DecRefCount();
    highscores_->Delete();
    CL_HighScoreManager = nullptr;
    delete controllers_;
    CL_ControllerManager = nullptr;
    CL_GameInfo = nullptr;
    SdkCardSetFault(SDK_CARD_OK);
    SdkCardSetWriteTime(0);
    SdkPadScriptClear();
    PowerOn();
    JUX::AlwaysCloseVORLLib(&MemCard_Ptr);
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
    testsupport::RemoveTree(root_);
  }

  static void OnScreen(const char* msg, int buttons) {
    CardTest* t = current;
    t->shown_.push_back(FirstLine(msg));
    if (!buttons || t->answers_.empty()) return;
    Answer a = t->answers_.front();
    t->answers_.pop_front();
    if (a.before) a.before();
    u32 f = SdkPadScriptFrame();
    SdkPadScriptSetPad(f + 2, 0, testsupport::PadState(static_cast<u16>(a.buttons)));
    SdkPadScriptSetPad(f + 4, 0, testsupport::PadState(0));
  }

  void Answers(std::initializer_list<Answer> list) { answers_.assign(list.begin(), list.end()); }

  std::string SaveFile() const { return card_ + "/" MEMCARD_FILENAME ".dat"; }
  std::vector<uint8_t> CardFile() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  void PutCardFile(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool CardFolderExists() const {
    struct stat st;
    return stat(card_.c_str(), &st) == 0;
  }
  // A card with the save written by a first boot (warning and "create" accepted).
  void BootWithNewFile() {
    Answers({{MEMCARD_BUTTON_A}, {MEMCARD_BUTTON_A}});
    ASSERT_EQ(GameLoad(), 0);
    ASSERT_EQ(didSave, 1);
    shown_.clear();
  }
  // Power off and on: the module and the live state as at start-up.
  void PowerCycle() {
    PowerOn();
    gi_.SetDefaults();
    Data_ResetMinigamePrices();
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) CL_HighScoreManager->CL_HighScores[mg].Init(mg);
    shown_.clear();
  }

  CL_GAMEINFO gi_{kGameInfoDefaultsOnly};
  CL_CONTROLLERMANAGER* controllers_ = nullptr;
  CL_AUDIOMANAGER* audio_ = nullptr;
  CL_HIGHSCOREMANAGER* highscores_ = nullptr;
  std::vector<uint8_t> archive_;
  std::string root_, card_;
  std::deque<Answer> answers_;
  std::vector<std::string> shown_;
};

inline CardTest* CardTest::current = nullptr;

}  // namespace cardtest
