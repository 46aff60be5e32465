// The instruction screen over the common backdrop: the pages of a minigame,
// the board game and the auction, its hints, the announcer voice, and the
// outcomes a human picks with the pads or that come by themselves.
#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_PromptManager.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/prompts/PromptsFixture.h"

namespace {

// The tests drive the one global instruction screen: they set the play in gi, show a set of pages,
// let frames pass or press pads, and then read the page text, the hints and the three outcomes.
// Showing a page set can also create a minigame or a board, which are globals too, so TearDown
// removes both and each test starts with neither.
class InstructionsTest : public ptest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    screen = CL_InstructionsManager;
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(CL_CommonBG, nullptr);
    ASSERT_NE(CL_CommonBG->fsText, nullptr);
  }
  void TearDown() override {
    gi->ShutdownMinigame();
    delete BoardManager;
    // The pointer is cleared as well as deleted, because the board game test expects null until
    // its own board has been loaded.
    BoardManager = nullptr;
  }
  // A minigame's pages, in a board game or in minigames-only play; returns
  // once the pages are usable.
  void ShowMinigame(MINIGAMEINDEX mg, PLAYSTATE play) {
    // The play and the minigame are set before the pages are shown, since they decide how many
    // pages there are and which hints appear.
    gi->PlayState = play;
    gi->mgiCurMinigame = mg;
    screen->ShowInstructions(static_cast<INSTRUCTIONS>(mg));
    Frame();
  }
  std::string Page() const { return Text(CL_CommonBG->fsText); }
  // The strings keep their font code in front of the text: F2 for a page, F0 for a hint and F3 for
  // a minigame's title. Expected texts need the same prefix.
  static std::string Printed(const char* text) { return std::string("\f<F2>") + text; }
  std::string MoreCaption() const { return Text(screen->CL_ButtonHelp[INSTRUCTIONSHINT_MORE]->GetCaptionPtr()); }
  bool Hint(int h) const { return screen->CL_ButtonHelp[h]->GetRender(); }
  bool Outcome() const { return screen->GetIsDone() || screen->GetIsCancel() || screen->GetIsPractice(); }

  CL_INSTRUCTIONSMANAGER* screen = nullptr;
};

TEST_F(InstructionsTest, AMinigamesPagesCycleWithMoreAndTheHintNamesTheNextOne) {
  struct Case {
    PLAYSTATE play;
    std::vector<int> pages;
    std::vector<DATASTRING> hints;
  };
  // Each list ends with the first page again, to show the wrap. The hint names the page that X
  // leads to, so page 3 differs: in a board game it announces the bought points on page 4, and in
  // minigames-only play the return to page 0.
  const Case cases[] = {
      {PLAYSTATE_BOARDGAME,
       {0, 1, 2, 3, 4, 0},
       {DATASTRING_BUTTONHELP_INSTMG0, DATASTRING_BUTTONHELP_INSTMG1, DATASTRING_BUTTONHELP_INSTMG2,
        DATASTRING_BUTTONHELP_INSTMG4, DATASTRING_BUTTONHELP_INSTMG3, DATASTRING_BUTTONHELP_INSTMG0}},
      {PLAYSTATE_MINIGAMES,
       {0, 1, 2, 3, 0},
       {DATASTRING_BUTTONHELP_INSTMG0, DATASTRING_BUTTONHELP_INSTMG1, DATASTRING_BUTTONHELP_INSTMG2,
        DATASTRING_BUTTONHELP_INSTMG3, DATASTRING_BUTTONHELP_INSTMG0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play == PLAYSTATE_MINIGAMES ? "minigames only" : "board game");
    ShowMinigame(MINIGAME07, c.play);
    EXPECT_TRUE(screen->GetRender());
    EXPECT_NE(screen->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED, 0u);
    EXPECT_EQ(Text(CL_CommonBG->fsTitle), std::string("\f<F3>") + Data_GetMinigameDisplayName(MINIGAME07));
    for (size_t i = 0; i < c.pages.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i);
      EXPECT_EQ(screen->PageNum, c.pages[i]);
      // Page 4 is not in the minigame's own set; its text is entry 4 of the buy-points set.
      const char* want = c.pages[i] == 4 ? Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBUYPOINTS, 4)
                                         : Data_GetDataMinigameInstructions(INSTRUCTIONS_MINIGAME07, c.pages[i]);
      EXPECT_EQ(Page(), Printed(want));
      EXPECT_EQ(MoreCaption(), std::string("\f<F0>") + Data_GetDataTextString(c.hints[i]));
      Press(0, PAD_BUTTON_X);
    }
    EXPECT_FALSE(Outcome());
  }
  // The hint keeps its place however often the page turns.
  CL_BUTTONHELP fresh(CONTROLLERBUTTON_ZO, "x", BUTTONHELP_POS_RIGHT, 20.0f);
  EXPECT_EQ(screen->CL_ButtonHelp[INSTRUCTIONSHINT_MORE]->GetCaptionPtr()->Transform.GetTranslation().x,
            fresh.GetCaptionPtr()->Transform.GetTranslation().x);
}

TEST_F(InstructionsTest, TheMinigameIsMadeLoadedAndInitialisedBehindItsPages) {
  ASSERT_EQ(pMinigame, nullptr);
  ShowMinigame(MINIGAME13, PLAYSTATE_BOARDGAME);
  ASSERT_NE(pMinigame, nullptr);
  // Showing the same minigame again must not rebuild it, so the pointer is kept and compared.
  MINIGAME_BASE* made = pMinigame;
  // Back from a practice game the loaded minigame is kept.
  screen->ShowInstructions(INSTRUCTIONS_MINIGAME13);
  EXPECT_EQ(pMinigame, made);
  EXPECT_EQ(Page(), Printed(Data_GetDataMinigameInstructions(INSTRUCTIONS_MINIGAME13, 0)));
}

TEST_F(InstructionsTest, TheHintsAndOutcomesDependOnThePlay) {
  // In a board game: practice, no back.
  ShowMinigame(MINIGAME02, PLAYSTATE_BOARDGAME);
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_PLAY));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_BACK));
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_PRACTICE));
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_MORE));
  EXPECT_FALSE(CL_PromptManager->GetRender()) << "the game's prompt bar makes way";
  // B has no meaning in a board game, where the back hint is hidden, so it must leave the screen
  // without an outcome.
  Press(0, PAD_BUTTON_B);
  EXPECT_FALSE(Outcome());
  // The flag is cleared first so that the 1 read afterwards can only come from choosing practice.
  gi->PauseNotAllowed = 0;
  Press(2, PAD_TRIGGER_Z);
  EXPECT_TRUE(screen->GetIsPractice());
  EXPECT_EQ(gi->PauseNotAllowed, 1);
  // Once answered, nothing else is taken.
  Press(0, PAD_BUTTON_A);
  EXPECT_FALSE(screen->GetIsDone());

  // In minigames-only play: back, no practice; A opens the door and the
  // screen is done when the camera has passed through it.
  ShowMinigame(MINIGAME02, PLAYSTATE_MINIGAMES);
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_BACK));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_PRACTICE));
  Press(0, PAD_TRIGGER_Z);
  EXPECT_FALSE(Outcome());
  Press(1, PAD_BUTTON_A);
  // Either state will do, as the press itself lets time pass and the door may be further along
  // than its start.
  EXPECT_TRUE(CL_CommonBG->IsDoorOpening() || CL_CommonBG->IsDoorDone());
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_PLAY));
  EXPECT_FALSE(CL_CommonBG->fsText->GetRender());
  EXPECT_FALSE(screen->GetIsDone());
  // The loop allows 200 seconds of game time, so a door that never finishes fails the next check
  // and does not hang the run.
  for (int i = 0; i < 4000 && !screen->GetIsDone(); ++i) Frame(0.05f);
  EXPECT_TRUE(screen->GetIsDone());
  EXPECT_TRUE(CL_CommonBG->IsDoorDone());

  ShowMinigame(MINIGAME02, PLAYSTATE_MINIGAMES);
  Press(3, PAD_BUTTON_B);
  EXPECT_TRUE(screen->GetIsCancel());
  EXPECT_FALSE(screen->GetIsDone());

  // Outside minigames-only play A is done at once.
  ShowMinigame(MINIGAME02, PLAYSTATE_BOARDGAME);
  Press(0, PAD_BUTTON_A);
  EXPECT_TRUE(screen->GetIsDone());

  // A computer's pad never answers.
  pads->SetIsHuman(1, 0);
  ShowMinigame(MINIGAME02, PLAYSTATE_BOARDGAME);
  Press(1, PAD_BUTTON_A);
  EXPECT_FALSE(screen->GetIsDone());
}

TEST_F(InstructionsTest, WithFourComputersTheScreenFinishesThreeSecondsAfterThePagesAreUsable) {
  AllComputers();
  ShowMinigame(MINIGAME11, PLAYSTATE_BOARDGAME);
  EXPECT_EQ(screen->DelayTimer, CL_INSTRUCTIONSMANAGER::kPagesUsable);
  // The two runs add up to 3.05 seconds and close in on the three-second wait from both sides.
  Run(2.9f);
  EXPECT_FALSE(screen->GetIsDone());
  Run(0.15f);
  EXPECT_TRUE(screen->GetIsDone());
  EXPECT_EQ(screen->VoiceKey, -1) << "the announcer is stopped";

  // The board game's pages become usable only after their loading delay.
  gi->CurrentDeck = 0;
  screen->ShowInstructions(INSTRUCTIONS_ZBOARDGAME);
  // The board's pages take about half a second to become usable, and the three seconds count from
  // then: not done at 3.3 seconds, done by 3.6.
  Run(3.3f);
  EXPECT_FALSE(screen->GetIsDone());
  Run(0.3f);
  EXPECT_TRUE(screen->GetIsDone());
}

TEST_F(InstructionsTest, ThePracticeGameDoesNotBringTheAnnouncerBack) {
  ShowMinigame(MINIGAME05, PLAYSTATE_BOARDGAME);
  EXPECT_GT(screen->VoiceKey, 0) << "the announcer speaks once the pages are usable";
  Press(0, PAD_TRIGGER_Z);
  EXPECT_TRUE(screen->GetIsPractice());
  EXPECT_EQ(screen->VoiceKey, -1);

  // Back from the practice game: the same pages, without the voice.
  ShowMinigame(MINIGAME05, PLAYSTATE_BOARDGAME);
  // The practice is remembered through exactly one further showing, which stays silent; the one
  // after it has a voice again.
  EXPECT_TRUE(screen->WasPractice);
  // A full second is given so that a voice starting late would be caught too.
  Run(1.0f);
  EXPECT_EQ(screen->VoiceKey, -1);
  Press(0, PAD_BUTTON_A);
  EXPECT_TRUE(screen->GetIsDone());

  // The showing after that speaks again.
  ShowMinigame(MINIGAME05, PLAYSTATE_BOARDGAME);
  EXPECT_GT(screen->VoiceKey, 0);
}

TEST_F(InstructionsTest, TheBoardGameLoadsTheBoardBehindItsPagesAndShowsTheFavoursToWin) {
  gi->CurrentDeck = 2;
  // An old favour is put in so that the reset to -1 can be seen.
  gi->CurTrinketID = 4;
  gi->PlayState = PLAYSTATE_BOARDGAME;
  screen->ShowInstructions(INSTRUCTIONS_ZBOARDGAME);
  EXPECT_EQ(gi->CurTrinketID, -1);
  EXPECT_EQ(gi->NumTrinketsToWin, 5);
  EXPECT_EQ(Text(CL_CommonBG->fsTitle), Data_GetDataTextString(DATASTRING_INSTRUCTIONS_BGTITLE));
  ASSERT_TRUE(screen->fsLoading->GetRender());
  EXPECT_EQ(Text(screen->fsLoading), Data_GetDataTextString(DATASTRING_INSTRUCTIONS_LOADING));
  // The number to win is filled into the page's text, so the 5 must be there and no percent sign
  // may be left over.
  EXPECT_NE(Page().find("The first to hold 5 party favors"), std::string::npos) << Page();
  EXPECT_EQ(Page().find('%'), std::string::npos);

  // Loading has three stages: at 0.3 seconds there is no board yet, at 0.45 it exists and the
  // loading line is gone, and only at 0.55 do the hints appear and the pads count.
  Run(0.3f);
  EXPECT_EQ(BoardManager, nullptr);
  Run(0.15f);
  ASSERT_NE(BoardManager, nullptr) << "the board is loaded while \"Loading\" shows";
  EXPECT_FALSE(screen->fsLoading->GetRender());
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_PLAY));
  Run(0.1f);
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_PLAY));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_BACK));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_PRACTICE));
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_MORE));

  // Fifteen pages, then the first again.
  for (int p = 1; p <= 14; ++p) {
    Press(0, PAD_BUTTON_X);
    EXPECT_EQ(screen->PageNum, p);
    EXPECT_EQ(Page(), Printed(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, p)));
  }
  Press(0, PAD_BUTTON_X);
  EXPECT_EQ(screen->PageNum, 0);
  // The first page is checked by a fragment because its filled-in number makes it differ from the
  // stored text, unlike the pages after it.
  EXPECT_NE(Page().find("hold 5 party"), std::string::npos);
  EXPECT_EQ(MoreCaption(), std::string("\f<F0>") + Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_PAGE));

  // Play fades the whole picture out; done when the fade is.
  Press(0, PAD_BUTTON_A);
  // Play does not finish the screen at once here: CheckMasterDim marks that it is waiting for the
  // fade, and GetIsDone turns true only once that is over.
  EXPECT_EQ(screen->CheckMasterDim, 1);
  EXPECT_FALSE(screen->GetIsDone());
  for (int i = 0; i < 200 && !screen->GetIsDone(); ++i) Frame();
  EXPECT_TRUE(screen->GetIsDone());
}

TEST_F(InstructionsTest, TheAuctionHasOnePageAndOnlyPlay) {
  gi->PlayState = PLAYSTATE_BOARDGAME;
  gi->CurrentDeck = 1;
  gi->CurTrinketColor = 2;
  screen->ShowInstructions(INSTRUCTIONS_ZAUCTION);
  Frame();
  EXPECT_EQ(Page(), Printed(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZAUCTION, 0)));
  EXPECT_TRUE(Hint(INSTRUCTIONSHINT_PLAY));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_BACK));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_PRACTICE));
  EXPECT_FALSE(Hint(INSTRUCTIONSHINT_MORE));
  // With a single page, X has nothing to turn to and its hint is hidden, so the page number stays
  // at 0.
  Press(0, PAD_BUTTON_X);
  EXPECT_EQ(screen->PageNum, 0);
  Press(0, PAD_BUTTON_A);
  EXPECT_TRUE(screen->GetIsDone());
}

TEST_F(InstructionsTest, TheScreenClosesOnNullOnAnUnknownSetAndForTheBuyPoints) {
  ShowMinigame(MINIGAME01, PLAYSTATE_BOARDGAME);
  screen->ShowInstructions(INSTRUCTIONS_NULL);
  EXPECT_FALSE(screen->GetRender());
  EXPECT_EQ(screen->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED, 0u);
  // The screen is opened again first; still closed from the null set, it would pass the next check
  // without proving anything.
  ShowMinigame(MINIGAME01, PLAYSTATE_BOARDGAME);
  screen->ShowInstructions(INSTRUCTIONS_ZBUYPOINTS);
  EXPECT_FALSE(screen->GetRender());
  screen->ShowInstructions(INSTRUCTIONS_NUMBEROF);
  EXPECT_FALSE(screen->GetRender());

  ShowMinigame(MINIGAME01, PLAYSTATE_BOARDGAME);
  ASSERT_NE(CL_BuyPointsManager, nullptr);
  CL_BuyPointsManager->Show(1, 0);
  // The screen gives way during a frame, so one has to pass before it is checked.
  Frame();
  EXPECT_FALSE(screen->GetRender()) << "the buy-points screen takes over";
  // The buy-points screen is a global as well and is closed so that it does not stand in the way
  // of later tests.
  CL_BuyPointsManager->Show(0, 0);
}

TEST(InstructionsPage, OnlyTheFirstPercentDIsFilledAndTheTextIsCutToTheBuffer) {
  struct Case {
    const char* text;
    int number, size;
    const char* want;
  };
  // Only the first %d is replaced; other percent signs are plain text and never reach a formatter.
  // The size includes the closing zero: with 8 bytes, "hold " takes five, "12" two and the zero
  // one, and with 1 byte only the zero fits.
  const Case cases[] = {
      {"hold %d favors", 5, 64, "hold 5 favors"},
      {"%d and %d", 3, 64, "3 and %d"},
      {"%s %n %x 100%", 7, 64, "%s %n %x 100%"},
      {"no number", 7, 64, "no number"},
      {"win %d", -12, 64, "win -12"},
      {"hold %d favors", 1234567, 8, "hold 12"},
      {"%d", 5, 1, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    Instructions_FormatNumberedPage(out, c.size, c.text, c.number);
    EXPECT_STREQ(out, c.want) << c.text;
  }
  // The buffer starts with text in it, so the empty result shows that a null page is written as an
  // empty string and not just skipped.
  char out[4] = "abc";
  Instructions_FormatNumberedPage(out, sizeof out, nullptr, 1);
  EXPECT_STREQ(out, "");
}



// Where a text of the page is drawn: its extents through its own transform
// (the texts hang straight off the backdrop and the screen, which stand
// untransformed in the flat 640 x 480 frame).
struct Box {
  float left, bottom, right, top;
  // The y axis points up, so bottom is the smaller value. The comparisons are strict, and boxes
  // that merely share an edge do not overlap.
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
}
Box BoxOf(JUX::FONTSTRING* s) {
  float l, t, r, b;
  s->TextExtents(l, t, r, b);
  const JUX::MATRIX& m = s->Transform;
  // Two opposite corners are enough as long as the transform only moves, scales or mirrors. The
  // minimum and maximum put the sides back in order if an axis is flipped.
  const JUX::VECTOR3 p = m * JUX::VECTOR3(l, t, 0), q = m * JUX::VECTOR3(r, b, 0);
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

TEST_F(InstructionsTest, NoTwoTextsOfAnyMinigamesFirstPageOverlap) {
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) {
    ShowMinigame(static_cast<MINIGAMEINDEX>(mg), PLAYSTATE_BOARDGAME);
    const std::pair<const char*, JUX::FONTSTRING*> texts[] = {{"sponsor", CL_CommonBG->fsSponsorName},
                                                               {"presents", CL_CommonBG->fsPresents},
                                                               {"name", CL_CommonBG->fsTitle},
                                                               {"description", CL_CommonBG->fsText}};
    for (size_t i = 0; i < std::size(texts); ++i) {
      // Starting at i + 1 compares each pair once and no text with itself: six pairs for the four
      // texts.
      for (size_t j = i + 1; j < std::size(texts); ++j) {
        const Box a = BoxOf(texts[i].second), b = BoxOf(texts[j].second);
        EXPECT_FALSE(a.Overlaps(b)) << "minigame " << mg << ": the " << texts[i].first << " " << a << " and the "
                                    << texts[j].first << " " << b;
      }
    }
  }
}

TEST_F(InstructionsTest, TheBoardGamesLoadingLineStandsClearOfThePlayerCards) {
  gi->PlayState = PLAYSTATE_BOARDGAME;
  screen->ShowInstructions(INSTRUCTIONS_ZBOARDGAME);
  // No frame has passed since the pages were shown, which matters because the loading line
  // disappears once the board is loaded.
  ASSERT_TRUE(screen->fsLoading->GetRender());
  const Box loading = BoxOf(screen->fsLoading);
  // A card of the test disc: its ring of bulbs lies 56 units round its
  // centre, drawn at four fifths, the bulbs 5 units across; and its name.
  CL_HUDCARDQUAD* cards = CL_CommonBG->GetHudCardQuad();
  ASSERT_NE(cards, nullptr);
  for (int i = 0; i < 4; ++i) {
    const JUX::VECTOR3 at = cards->HUDCard[i]->Transform.GetTranslation();
    // This comes to 49.8 units. The square drawn with it also takes in the corners outside the
    // ring, so the check is a little stricter than the picture needs.
    const float reach = 56 * 0.8f + 5;
    const Box card{at.x - reach, at.y - reach, at.x + reach, at.y + reach};
    EXPECT_FALSE(loading.Overlaps(card)) << "loading " << loading << ", card " << i << " " << card;
    const Box name = BoxOf(cards->fsNames[i]);
    EXPECT_FALSE(loading.Overlaps(name)) << "loading " << loading << ", name " << i << " " << name;
  }
  // The frame is 480 high with its origin in the middle, so -240 is the bottom edge.
  EXPECT_GT(loading.bottom, -240.0f) << "on the screen";
}
}  // namespace
