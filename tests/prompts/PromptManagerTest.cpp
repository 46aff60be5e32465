// The message bars: texts that stay, texts with a time-out that bring back the
// one before or make way for a queued one, the bounds of the text buffers, and
// the bar's own backdrop, hints and viewport.
#include <cstring>
#include <string>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_PromptManager.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/prompts/PromptsFixture.h"

namespace {

class PromptManagerTest : public ptest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bar = CL_PromptManager;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->fsPrompt, nullptr);
  }
  std::string Shown() const { return Text(bar->fsPrompt); }
  bool Drawn() const { return bar->ViewportPtr && (bar->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED); }
  CL_PROMPTMANAGER* bar = nullptr;
};

TEST_F(PromptManagerTest, TheBarIsBuiltHiddenInItsSlotAndPrintfShowsIt) {
  EXPECT_FALSE(bar->GetRender());
  EXPECT_FALSE(Drawn());
  EXPECT_EQ(bar->ViewportPtr, CL_ViewportManager->ViewportArray[VIEWPORTSLOT_PROMPTS]);
  EXPECT_NE(bar->ViewportPtr->Flags & JUX::VIEWPORT_ORTHO, 0u);
  for (CL_BUTTONHELP* hint : bar->CL_ButtonHelp) {
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->GetRender());
  }
  ASSERT_NE(bar->fsYesText, nullptr);
  EXPECT_FALSE(bar->fsYesText->GetRender());
  EXPECT_FALSE(bar->fsNoText->GetRender());
  EXPECT_EQ(bar->GetPos().y, -150.0f);
  EXPECT_FALSE(bar->GetBackgroundRender());

  bar->Printf("Player %d rolls", 2);
  EXPECT_EQ(Shown(), "Player 2 rolls");
  EXPECT_STREQ(bar->GetText(), "Player 2 rolls");
  EXPECT_TRUE(bar->GetRender());
  EXPECT_TRUE(Drawn());
  // With no flags a text stays until it is replaced.
  ptest::GameFixture::Run(5.0f, 0.1f);
  EXPECT_EQ(Shown(), "Player 2 rolls");
  // Hide stops the drawing only.
  bar->Hide();
  EXPECT_FALSE(Drawn());
  EXPECT_STREQ(bar->GetText(), "Player 2 rolls");
  bar->SetPos(10.0f, 20.0f, 0.0f);
  EXPECT_EQ(bar->GetPos().x, 10.0f);
  bar->RestoreBoardPos();
  EXPECT_EQ(bar->GetPos().y, -150.0f);
}

// The board clears its prompt with a blank: the text stays a blank, but the
// string draws nothing until a text with letters comes, whichever way it comes.
TEST_F(PromptManagerTest, ABlankPromptKeepsItsTextButIsNotDrawn) {
  bar->SetPrompt(0, 0, "Player 1 rolls");
  bar->SetPrompt(0, 0, "%s", "   ");
  EXPECT_EQ(Shown(), "   ");
  EXPECT_TRUE(bar->GetRender());
  EXPECT_FALSE(bar->fsPrompt->GetRender());
  bar->Printf(" x ");
  EXPECT_TRUE(bar->fsPrompt->GetRender());
  bar->Printf(" ");
  EXPECT_FALSE(bar->fsPrompt->GetRender());
  bar->RestorePrevPrompt();
  EXPECT_EQ(Shown(), " x ");
  EXPECT_TRUE(bar->fsPrompt->GetRender());
  bar->Printf("%s", "");  // an empty text draws no glyph: it is drawn as it always was
  EXPECT_TRUE(bar->fsPrompt->GetRender());
}

TEST_F(PromptManagerTest, ARestoringTextBringsBackTheOneItReplacedAndANestedOneKeepsIt) {
  bar->Printf("Your turn");
  bar->SetPrompt(2.0f, PROMPTFLAG_RESTORE, "Got %d credits", 50);
  EXPECT_EQ(Shown(), "Got 50 credits");
  Run(1.0f);
  // A second temporary text before the first one's time-out must not make
  // the first temporary text the one to come back.
  bar->SetPrompt(2.0f, PROMPTFLAG_RESTORE, "Lost a turn");
  Run(1.9f);
  EXPECT_EQ(Shown(), "Lost a turn");
  Run(0.2f);
  EXPECT_EQ(Shown(), "Your turn");
  EXPECT_STREQ(bar->GetText(), "Your turn");
  EXPECT_STREQ(bar->PrevPrompt, "Lost a turn");
  EXPECT_EQ(bar->PromptFlags, 0);
  Run(3.0f);
  EXPECT_EQ(Shown(), "Your turn");
}

TEST_F(PromptManagerTest, AQueuedTextWaitsForThePendingTimeOutElseShowsAtOnce) {
  bar->SetPrompt(1.0f, PROMPTFLAG_NEXT, "Rolling");
  bar->SetNextPrompt("Move %d squares", 4);
  EXPECT_EQ(Shown(), "Rolling");
  Run(0.9f);
  EXPECT_EQ(Shown(), "Rolling");
  Run(0.2f);
  EXPECT_EQ(Shown(), "Move 4 squares");
  EXPECT_EQ(bar->PromptFlags & PROMPTFLAG_NEXT, 0);
  EXPECT_STREQ(bar->NextPrompt, "");

  // Nothing pending: the queued text shows at once and is used up, so a
  // later time-out with nothing queued hides the bar instead of showing it twice.
  bar->SetNextPrompt("Pick a door");
  EXPECT_EQ(Shown(), "Pick a door");
  bar->SetPrompt(0.5f, PROMPTFLAG_NEXT, "Choose");
  Run(0.6f);
  EXPECT_FALSE(bar->GetRender());
  EXPECT_EQ(Shown(), "Choose");
  // A hidden bar drops its flags.
  bar->SetFlags(PROMPTFLAG_RESTORE, 1.0f);
  Frame();
  EXPECT_EQ(bar->PromptFlags, 0);
}

TEST_F(PromptManagerTest, RestorePrevPromptShowsTheEarlierTextAndKeepsTheReplacedOne) {
  bar->Printf("First");
  bar->Printf("Second");
  bar->Hide();
  bar->RestorePrevPrompt();
  EXPECT_EQ(Shown(), "First");
  EXPECT_STREQ(bar->GetText(), "Second");
  EXPECT_STREQ(bar->PrevPrompt, "Second");
  EXPECT_TRUE(Drawn());
}

TEST_F(PromptManagerTest, LongTextsAreCutToTheBufferAndArgumentsAreNeverFormats) {
  const std::string name(2000, 'n');
  bar->Printf("%s wins", name.c_str());
  EXPECT_EQ(std::strlen(bar->GetText()), size_t{PROMPT_MAXLEN});
  EXPECT_EQ(Shown(), std::string(PROMPT_MAXLEN, 'n'));
  bar->SetPrompt(1.0f, PROMPTFLAG_NEXT, "%s%s", name.c_str(), name.c_str());
  EXPECT_EQ(std::strlen(bar->PrevPrompt), size_t{PROMPT_MAXLEN});
  bar->SetNextPrompt("%s", name.c_str());
  EXPECT_EQ(std::strlen(bar->NextPrompt), size_t{PROMPT_MAXLEN});
  Run(1.1f);
  EXPECT_EQ(Shown(), std::string(PROMPT_MAXLEN, 'n'));

  // A player's name or a text with "%" in it goes through as it stands, also
  // when a time-out brings it back or a queued text is shown.
  bar->Printf("%s", "100%d %s%n");
  bar->SetPrompt(0.5f, PROMPTFLAG_RESTORE, "%s", "50%%");
  Run(0.6f);
  EXPECT_EQ(Shown(), "100%d %s%n");
  bar->SetNextPrompt("%s", "%x%s");
  EXPECT_EQ(Shown(), "%x%s");
  // The bar's own texts may be passed back to it.
  bar->Printf("Round %d", 1);
  bar->Printf("%s, %s", bar->GetText(), bar->PrevPrompt);
  EXPECT_STREQ(bar->GetText(), "Round 1, %x%s");
  bar->SetPrompt(1.0f, PROMPTFLAG_NEXT, "%s again", bar->GetText());
  EXPECT_STREQ(bar->GetText(), "Round 1, %x%s again");
  bar->SetNextPrompt("<%s>", bar->GetText());
  EXPECT_STREQ(bar->NextPrompt, "<Round 1, %x%s again>");
  // A null format gives the empty text.
  bar->Printf(nullptr);
  EXPECT_EQ(Shown(), "");
}

TEST_F(PromptManagerTest, EachBarShowsItsOwnBackdropOfTheOneSharedQuad) {
  ASSERT_NE(gi->ObjGenericBG, nullptr);
  CL_PROMPTMANAGER sys(VIEWPORTSLOT_SYSPROMPTS);
  ASSERT_NE(sys.ptrBackground, nullptr);
  ASSERT_NE(bar->ptrBackground, nullptr);
  EXPECT_NE(sys.ptrBackground, bar->ptrBackground);
  sys.SetBackgroundRender(1);
  EXPECT_TRUE(sys.GetBackgroundRender());
  EXPECT_FALSE(bar->GetBackgroundRender());
  EXPECT_TRUE(gi->ObjGenericBG->GetRender());
  EXPECT_EQ(sys.ViewportPtr, CL_ViewportManager->ViewportArray[VIEWPORTSLOT_SYSPROMPTS]);
  CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_SYSPROMPTS, &sys);
}

}  // namespace
