// The console's reset button: acted on once released and held back while a
// card write runs. (tests/restart runs the program through a whole restart.)
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/memcard/CardFixture.h"

namespace {

using namespace cardtest;

int gHookCalls = 0;
// Whether the picture is black from the next field on.
bool Black() {
  VIWaitForRetrace();
  return VIGetBlack();
}
void CountHook() { ++gHookCalls; }

class ResetTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    _ResetCheckFunction = AppReset_Restart;
  }
  void TearDown() override {
    _ResetCheckFunction = nullptr;
    CardTest::TearDown();
  }
  // The reset button pressed for two fields from `in` fields on.
  static void PressReset(u32 in) {
    u32 f = SdkPadScriptFrame();
    SdkPadScriptSetReset(f + in, true);
    SdkPadScriptSetReset(f + in + 2, false);
  }
  static void Fields(int n) {
    for (int i = 0; i < n; ++i) {
      VIWaitForRetrace();
      AppReset_Check();
    }
  }
};

TEST_F(ResetTest, ReleasingTheButtonRestartsFromTheDiscOrHotWithoutOne) {
  PressReset(1);
  Fields(2);
  EXPECT_EQ(AppReset_RestartRequested(), 0) << "held down: nothing yet";
  Fields(3);
  EXPECT_EQ(AppReset_RestartRequested(), 1);
  EXPECT_TRUE(Black());
  EXPECT_EQ(_ResetCheckFunction, nullptr) << "no second reset is taken";
  EXPECT_EQ(DisallowConsoleReset, 1);

  PowerOn();
  EXPECT_FALSE(Black());
  _ResetCheckFunction = AppReset_Restart;
  SdkDvdSetDriveFault(SDK_DVD_FAULT_NO_DISC, 1000);
  PressReset(1);
  Fields(5);
  EXPECT_EQ(AppReset_RestartRequested(), 2) << "no disc: a hot reset";
}

TEST_F(ResetTest, TheShutdownHappensOnceAndStoppingTheCatchStillChecks) {
  AppReset_Shutdown(0);
  EXPECT_TRUE(Black());
  VISetBlack(FALSE);
  VIFlush();
  AppReset_Shutdown(0);
  EXPECT_FALSE(Black()) << "the second shutdown did nothing";

  _ResetCheckFunction = CountHook;
  gHookCalls = 0;
  ASSERT_EQ(CatchInUse, 0);
  StopCatchingResetPresses(true);
  EXPECT_EQ(gHookCalls, 1);
  StopCatchingResetPresses(false);
  EXPECT_EQ(gHookCalls, 1);
}

TEST_F(ResetTest, AResetPressedDuringAWriteIsCarriedOutAfterIt) {
  BootWithNewFile();
  SdkCardSetWriteTime(500000);  // half a second: the alarm reads the pads meanwhile
  gi_.SetZorvelism(2, 1);
  std::vector<uint8_t> old = CardFile();
  gMemcardScreenHook = [](const char*, int) { PressReset(3); };
  // Pressed and released while the write runs (it starts a field after the
  // saving icon appears and takes thirty).
  int r = GameSave();
  EXPECT_EQ(r, 1) << "the write was not cut";
  EXPECT_EQ(AppReset_RestartRequested(), 1) << "and the reset came right after it";
  std::vector<uint8_t> now = CardFile();
  EXPECT_NE(now, old);
  EXPECT_EQ(now[MEMCARD_OFS_SAVEGAME + 16 + GAMEDATA_OFS_ZORVELISMS + 4 * 2 + 3], 1);
  EXPECT_EQ(CatchInUse, 0);
  EXPECT_FALSE(CriticalCode);
}

TEST_F(ResetTest, ThePollOnlyRunsDuringTheWrite) {
  BootWithNewFile();
  SdkCardSetWriteTime(200000);
  // While no write runs, the press acts at once: pressed during the "save?"
  // question, the run ends without writing.
  std::remove(SaveFile().c_str());
  gMemcardScreenHook = [](const char*, int) { PressReset(1); };
  EXPECT_EQ(GameSave(), 0);
  EXPECT_EQ(AppReset_RestartRequested(), 1);
  struct stat st;
  EXPECT_NE(stat(SaveFile().c_str(), &st), 0) << "nothing was written once the reset came";
}

}  // namespace
