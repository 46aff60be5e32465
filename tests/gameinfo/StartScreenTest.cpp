// The start screen: the legal notice and the loading line while the seven
// loading steps run, one a frame once the first tenth of a second is over.
#include <gtest/gtest.h>

#include <string>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_Pachinko.h"
#include "StartLib/StartManager.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Puts a loaded start screen over a new game state and offers two measures of progress: Line gives
// the expected loading text, StepsRun counts the managers made so far. The engine is booted and
// CL_GameInfo set before STARTMANAGER exists, because its loading steps fill in that game state.
class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::BootEngineOnTestDisc();
    gi = CL_GameInfo = new CL_GAMEINFO;
    start = new STARTMANAGER;
    start->Load();
  }
  void TearDown() override { delete start; }
  // What the loading line says after n steps.
  static std::string Line(int steps) {
    std::string s = "\f<F2>Loading . ";
    for (int i = 0; i < steps; ++i) s += ". ";
    return s;
  }
  // The steps that have run, by what each one makes.
  static int StepsRun() {
    // The order follows the step numbers of LoadStuff, from 0 to 6, so the count of leading
    // entries equals the number of steps run.
    const bool made[7] = {CL_AssetManager != nullptr, CL_Pachinko != nullptr, CL_Micro_01 != nullptr,
                          CL_Micro_02 != nullptr,   CL_Micro_03 != nullptr, CL_Micro_04 != nullptr,
                          CL_BuyPointsManager != nullptr};
    int n = 0;
    while (n < 7 && made[n]) ++n;
    // Counting stops at the first missing manager; anything made beyond that gap means a step ran
    // out of order.
    for (int k = n; k < 7; ++k) EXPECT_FALSE(made[k]) << "step " << k << " ran before step " << n;
    return n;
  }
  CL_GAMEINFO* gi = nullptr;
  STARTMANAGER* start = nullptr;
};

TEST_F(StartScreen, SevenStepsInOrderOneAFrameAfterTheFirstTenthOfASecond) {
  EXPECT_EQ(JUX::gDisplay->Viewport[STARTMANAGER::kDisplaySlot], start->ViewportPtr);
  start->Move(0.03f);
  EXPECT_EQ(StepsRun(), 0) << "idle until DoStart";
  // Setting Mode directly lets the test feed frames one at a time, which the blocking DoStart
  // would not allow.
  start->Mode = STARTMANAGER::MODE_LEGAL;
  start->UpdateDisplay();
  EXPECT_STREQ(start->fsCenterText->GetText(), Data_GetDataTextSysString(DATASTRINGSYS_LEGAL_TEXT_GCN));
  // 0.09 s: nothing yet; from 0.12 s one step a frame.
  for (int f = 0; f < 3; ++f) start->Move(0.03f);
  EXPECT_EQ(StepsRun(), 0);
  EXPECT_EQ(start->fsLoadingText->GetText(), Line(0));
  for (int step = 1; step <= 7; ++step) {
    start->Move(0.03f);
    EXPECT_EQ(StepsRun(), step);
    EXPECT_EQ(start->LoadCounter, step);
    EXPECT_EQ(start->fsLoadingText->GetText(), Line(step));
  }
  EXPECT_EQ(start->IsDone, 1);
  // The seventh step drops the mode back to idle, which is why the extra Move below leaves
  // LoadCounter at 7.
  EXPECT_EQ(start->Mode, STARTMANAGER::MODE_NONE);
  EXPECT_NE(gi->PauseManager, nullptr) << "the last step makes the pause menu";
  start->Move(0.03f);
  EXPECT_EQ(start->LoadCounter, 7) << "no eighth step";
}

TEST_F(StartScreen, AFrameLongerThanATenthStillRunsOneStep) {
  start->Mode = STARTMANAGER::MODE_LEGAL;
  // Half a second would cover five tenths, yet the frame passes the opening wait and runs a single
  // step: steps follow frames, not elapsed time.
  start->Move(0.5f);
  EXPECT_EQ(StepsRun(), 1);
  start->Move(0.5f);
  EXPECT_EQ(StepsRun(), 2);
}

TEST_F(StartScreen, DoStartBlocksUntilTheLoadingIsDoneAndGivesTheDisplaySlotBack) {
  // DoStart sets the mode and runs its own frames. On return the screen has given up its viewport
  // and display slot, but pausing is still disallowed.
  start->DoStart();
  EXPECT_EQ(StepsRun(), 7);
  EXPECT_EQ(start->LoadCounter, 7);
  EXPECT_EQ(gi->PauseNotAllowed, 1);
  EXPECT_EQ(start->ViewportPtr, nullptr);
  EXPECT_EQ(JUX::gDisplay->Viewport[STARTMANAGER::kDisplaySlot], nullptr);
}

}  // namespace
