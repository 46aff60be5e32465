// The card dialogs' message screen on the system prompt bar of a booted game:
// where it puts the text, the backdrop, and that the bar is put back after.
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_PromptManager.h"
#include "tests/prompts/PromptsFixture.h"

namespace {

// Holds what the system prompt bar looked like while DisplayScreen was running. Look fills it
// through gMemcardScreenHook, and the tests read it once the call has returned, when the bar
// itself no longer shows the message.
struct Seen {
  std::string text;
  float y = 0, scale = 0;
  bool barShown = false, backdropShown = false, hintShown = false;
} gSeen;

// Overwrites the record on each call, so the tests see the bar as it was at the last one. The
// first cell of the prompt's transform serves as its scale.
void Look(const char*, int) {
  CL_PROMPTMANAGER* bar = CL_SysPromptManager;
  gSeen.text = bar->fsPrompt && bar->fsPrompt->GetText() ? bar->fsPrompt->GetText() : "";
  gSeen.y = bar->GetPos().y;
  gSeen.scale = bar->fsPrompt->Transform(0, 0);
  gSeen.barShown = bar->GetRender();
  gSeen.backdropShown = bar->ptrBackground && bar->ptrBackground->GetRender();
  gSeen.hintShown = false;
  for (CL_BUTTONHELP* h : bar->CL_ButtonHelp) gSeen.hintShown = gSeen.hintShown || (h && h->GetRender());
}

class MessageScreenTest : public ptest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The bar is made once and kept for later tests, which is why the first test compares with the
    // position it found instead of a fixed one.
    if (!CL_SysPromptManager) CL_SysPromptManager = new CL_PROMPTMANAGER(23);
    bar = CL_SysPromptManager;
    gSeen = Seen{};
    gMemcardScreenHook = Look;
  }
  void TearDown() override { gMemcardScreenHook = nullptr; }
  CL_PROMPTMANAGER* bar = nullptr;
};

TEST_F(MessageScreenTest, TheSavingIconSitsLowWithoutTheBackdropAndTheBarComesBack) {
  JUX::VECTOR3 before = bar->GetPos();
  ASSERT_FALSE(bar->GetRender());
  const char* face = Data_GetDataTextString(DATASTRING_GCNONLY_SAVINGFACE);
  EXPECT_EQ(DisplayScreen(nullptr, face, 0, 0, 0, -190.0f, 1.5f), 0);
  EXPECT_EQ(gSeen.text, face);
  EXPECT_EQ(gSeen.y, -190.0f);
  EXPECT_FLOAT_EQ(gSeen.scale, 1.5f);
  EXPECT_TRUE(gSeen.barShown);
  EXPECT_FALSE(gSeen.backdropShown);
  EXPECT_FALSE(gSeen.hintShown);

  EXPECT_EQ(bar->GetPos().y, before.y);
  EXPECT_FLOAT_EQ(bar->fsPrompt->Transform(0, 0), 1.0f);
  EXPECT_FALSE(bar->GetRender()) << "hidden again, as it was";
  EXPECT_STREQ(bar->GetText(), " ");
}

TEST_F(MessageScreenTest, AQuestionShowsTheBackdropAndAnswersTheFirstPadThatPresses) {
  // Script times count from the current frame: A is down on pad 2 from now to now + 3, B on pad 3
  // from now + 6 to now + 8. Both buttons are in the accepted mask, so getting B back shows that
  // the held A was passed over.
  u32 now = SdkPadScriptFrame();
  // A on pad 2, pressed as the screen appears, is ignored; B on pad 3 later
  // answers.
  SdkPadScriptSetPad(now, 2, testsupport::PadState(PAD_BUTTON_A));
  SdkPadScriptSetPad(now + 3, 2, testsupport::PadState(0));
  SdkPadScriptSetPad(now + 6, 3, testsupport::PadState(PAD_BUTTON_B));
  SdkPadScriptSetPad(now + 8, 3, testsupport::PadState(0));
  int r = DisplayScreen(nullptr, Data_GetDataTextSysString(DATASTRINGSYS_MEMCARD_WARNINGGCN_AUTOSAVE),
                        MEMCARD_BUTTON_A | MEMCARD_BUTTON_B, 1, 0, 0.0f, 1.0f);
  EXPECT_EQ(r, MEMCARD_BUTTON_B);
  EXPECT_TRUE(gSeen.backdropShown);
  EXPECT_EQ(gSeen.y, 0.0f);
  EXPECT_FALSE(bar->ptrBackground && bar->ptrBackground->GetRender());
}

}  // namespace
