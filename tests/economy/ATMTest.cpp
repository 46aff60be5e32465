// The cash machine: its rules (two for one, the cursor's moves, the
// computer's choice) as tables, then every option carried out on a real board
// by a person's pad and by a computer customer, with the credits and favours
// counted before and after and the moved pieces and squares checked against
// the board's own queries.
#include <cstring>

#include "CommonLib/CL_ATMArrow.h"
#include "CommonLib/CL_ATMManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

using economytest::kFrame;

TEST(ATMRules, TwoForOneBuysTwiceWhatItPaysAndStaysWithinTheCeiling) {
  struct Case {
    int c, v, customer, victim, bought;
  } cases[] = {
      {300, 500, 550, 0, 500},   // half of 500 is less than 300: all of it
      {100, 500, 200, 300, 200}, // only 100 to pay: 200 bought
      {10, 7, 14, 0, 7},         // half of 7 is 3
      {0, 500, 0, 500, 0},
      {9000, 4000, 9999, 1001, 2999},  // the balance stops at 9999; the rest stays with the victim
      {9999, 100, 9999, 50, 50},
  };
  for (const Case& k : cases) {
    const ATM_TWOFORONE r = ATM_TwoForOne(k.c, k.v);
    EXPECT_EQ(r.Customer, k.customer) << k.c << " " << k.v;
    EXPECT_EQ(r.Victim, k.victim) << k.c << " " << k.v;
    EXPECT_EQ(r.Bought, k.bought) << k.c << " " << k.v;
  }
}

TEST(ATMRules, TheCursorMovesOnlyToAvailableOptions) {
  const int all[6] = {1, 1, 1, 1, 1, 1}, poor[6] = {0, 0, 0, 1, 0, 1}, noFavor[6] = {1, 0, 1, 1, 1, 1};
  enum { UP, DOWN, RIGHT, LEFT };
  struct Case {
    const int* avail;
    int from, dir, to;
  } cases[] = {
      {all, 0, UP, 0},      {all, 2, UP, 1},     {all, 0, DOWN, 1},  {all, 5, DOWN, 5}, {all, 2, DOWN, 3},
      {all, 1, RIGHT, 4},   {all, 4, LEFT, 1},   {all, 3, RIGHT, 3}, {all, 0, LEFT, 0},
      {poor, 5, UP, 3},     {poor, 3, DOWN, 5},  {poor, 3, LEFT, 3}, {poor, 5, LEFT, 5},
      {noFavor, 0, DOWN, 2}, {noFavor, 2, UP, 0}, {noFavor, 4, LEFT, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(ATM_Navigate(k.from, k.dir, k.avail), k.to) << k.from << " dir " << k.dir;
}

TEST(ATMRules, TheComputerCustomersChoice) {
  const int all[6] = {1, 1, 1, 1, 1, 1};
  const int upTo500[6] = {0, 1, 1, 1, 1, 1};
  const int poor[6] = {0, 0, 0, 1, 0, 1};
  const int broke[6] = {0, 0, 0, 0, 0, 1};
  const int noFavors[4][3] = {};
  const int favors[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 1}, {0, 0, 0}};
  const int credits[4] = {1200, 50, 300, 0};
  struct Case {
    const char* what;
    const int* avail;
    const int (*favors)[3];
    int option, victim;
  } cases[] = {
      {"a richer favour holder: swap favours", all, favors, 0, 2},
      {"the favours to buy: from the one with most", upTo500, favors, 1, 2},
      {"poor and nobody richer: keep", poor, noFavors, 5, -1},
      {"no credits: keep", broke, noFavors, 5, -1},
  };
  for (const Case& k : cases) {
    JUX::RandomInit(1);
    const ATM_CHOICE c = ATM_ChooseForComputer(0, k.avail, ATM_FindBestTrinketColor(0, k.favors), k.favors, credits);
    EXPECT_EQ(c.Option, k.option) << k.what;
    EXPECT_EQ(c.Victim, k.victim) << k.what;
  }
  // Nobody else holds a favour: the favour and place options are never taken.
  for (unsigned seed = 1; seed < 40; ++seed) {
    JUX::RandomInit(seed);
    const ATM_CHOICE c = ATM_ChooseForComputer(0, all, -1, noFavors, credits);
    EXPECT_TRUE(c.Option == 3 || c.Option == 4 || c.Option == 5) << seed << " chose " << c.Option;
  }
  EXPECT_EQ(ATM_FindBestTrinketColor(0, favors), 1) << "green: two against one red and one blue";
  EXPECT_EQ(ATM_FindBestTrinketColor(0, noFavors), -1);
}

class ATM : public economytest::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    atm = CL_ATMManager;
    ASSERT_NE(atm, nullptr);
  }
  void TearDown() override {
    atm->Show(0, 0);
    EconomyWorld::TearDown();
  }
  // Frames until the visit is over; the seconds it took.
  float RunUntilDone(float seconds = 30.0f) {
    float t = 0;
    for (; t < seconds && !atm->GetIsDone(); t += kFrame) Frame();
    return t;
  }
  // A person picks option k from the first available one, then the row.
  void PersonChooses(int option, int row) {
    const int col = option / 3;
    if (col == 1) Right(0);
    while (atm->iCurrentSelection % 3 > option % 3) Up(0);
    while (atm->iCurrentSelection % 3 < option % 3) Down(0);
    ASSERT_EQ(atm->iCurrentSelection, option);
    A(0);
    if (option == ATM_OPTION_KEEP) return;
    ASSERT_EQ(atm->eATMMode, ATMMODE_SELECT_VICTIM);
    while (atm->iVictimSlotIndex > row) Up(0);
    while (atm->iVictimSlotIndex < row) Down(0);
    A(0);
  }
  CL_ATMMANAGER* atm = nullptr;
};

// Every option by a person's pad, on a real board: what each does to the
// inventories and the board, with nothing made or lost but what is paid.
TEST_F(ATM, APersonCarriesOutEveryOptionOnARealBoard) {
  for (int option = 0; option < ATM_NUMOPTIONS; ++option) {
    SCOPED_TRACE(option);
    SetUp();
    BOARDMANAGER* b = MakeBoard();
    pads->SetIsHuman(0, 1);
    Give(0, 2000, 1, 0, 0);
    Give(1, 300, 0, 0, 0);
    Give(2, 800, 0, 2, 1);
    Give(3, 10, 0, 0, 0);
    const int credits = TotalCredits(), favors[3] = {TotalFavors(0), TotalFavors(1), TotalFavors(2)};
    const BOARDCOORDS me = b->CurDudeCoords[0], victim = b->CurDudeCoords[2];
    atm->Show(1, 0);
    EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS));
    Frame();
    ASSERT_EQ(atm->iCurrentSelection, 0) << "a rich customer starts on the first option";
    const int quicksand = atm->iQuickSand;
    PersonChooses(option, 2);  // row 2 is player 2
    ASSERT_EQ(atm->eATMMode, ATMMODE_END);
    RunUntilDone();
    ASSERT_TRUE(atm->GetIsDone());

    // Two for one charges nothing, but what the customer pays for the
    // victim's 800 (half of them) goes to the machine.
    const int paid = option == ATM_OPTION_BUYCREDITS ? 400 : iOptionPrices[option];
    EXPECT_EQ(TotalCredits(), credits - paid);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TotalFavors(c), favors[c]) << "colour " << c;
    switch (option) {
      case ATM_OPTION_SWAPFAVORS:
        EXPECT_EQ(Favors(0, 1), 2);
        EXPECT_EQ(Favors(0, 0), 0);
        EXPECT_EQ(Favors(2, 0), 1);
        break;
      case ATM_OPTION_BUYFAVOR:
        EXPECT_EQ(atm->iBestTrinketColor, 1);
        EXPECT_EQ(Favors(0, 1), 1);
        EXPECT_EQ(Favors(2, 1), 1);
        EXPECT_NE(std::strstr(atm->GetActionText(), "bought a"), nullptr) << atm->GetActionText();
        break;
      case ATM_OPTION_SWAPPLACES:
        EXPECT_EQ(b->CurDudeCoords[0].Row, victim.Row);
        EXPECT_EQ(b->CurDudeCoords[0].Col, victim.Col);
        EXPECT_EQ(b->CurDudeCoords[2].Row, me.Row);
        EXPECT_EQ(b->CurDudeCoords[2].Col, me.Col);
        EXPECT_EQ(b->WhoIsOnSquare(victim.Row, victim.Col), 0);
        break;
      case ATM_OPTION_BUYCREDITS:
        EXPECT_EQ(Credits(0), 2000 - 400 + 800);
        EXPECT_EQ(Credits(2), 0);
        break;
      case ATM_OPTION_SENDTOSQUARE: {
        const BOARDCOORDS at = b->CurDudeCoords[2];
        EXPECT_EQ(b->WhoIsOnSquare(at.Row, at.Col), 2);
        EXPECT_EQ(b->GetBoardSquareType(at.Row, at.Col), BOARDSQUARETYPE_EMPTY) << "the square it landed on is spent";
        const BOARDSQUARETYPE t = quicksand ? BOARDSQUARETYPE_QUICKSAND : BOARDSQUARETYPE_SEASICK;
        const BOARDCOORDS next = b->FindSquareTypeForATM(t);
        EXPECT_EQ(b->GetBoardSquareType(next.Row, next.Col), t) << "a new one waits elsewhere";
        EXPECT_GT(BOARDMANAGER::Distance(at, next), 5.0f);
        EXPECT_EQ(quicksand ? gi->GetDudeLoseTurnNormal(2) : gi->GetDudeSeasick(2), 1);
        break;
      }
      case ATM_OPTION_KEEP:
        EXPECT_EQ(Credits(0), 2000);
        EXPECT_NE(std::strstr(atm->GetActionText(), "kept their"), nullptr) << atm->GetActionText();
        break;
    }
    atm->Show(0, 0);
    EXPECT_FALSE(atm->GetRender());
    EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS));
    TearDown();
  }
}

// A computer customer goes through the same screen with a choice of its
// own, and keeps the Part's timing: its option 2.5 s after the machine opens
// when it starts on it, the victim 2.0 s later, done 2.0 s after that.
TEST_F(ATM, AComputerCustomerCarriesOutEachOptionInItsOwnTime) {
  for (int option = 0; option < ATM_NUMOPTIONS; ++option) {
    SCOPED_TRACE(option);
    SetUp();
    BOARDMANAGER* b = MakeBoard();
    Give(0, 1500, 0, 0, 0);
    Give(1, 400, 1, 1, 0);
    Give(2, 600, 0, 0, 0);
    Give(3, 0, 3, 0, 0);
    const int credits = TotalCredits(), favors = TotalFavors(0) + TotalFavors(1) + TotalFavors(2);
    atm->Show(1, 0);
    // The seeded choice is rule 1 (swap with the favour-richest); the others
    // are given to it, so that its stepping is tried on each of them.
    if (option == 0) {
      EXPECT_EQ(atm->iAIOption, 0);
      EXPECT_EQ(atm->iSlotPlayers[atm->iAIChooseSlot], 3);
    }
    atm->iAIOption = option;
    atm->iAIChooseSlot = 3;  // player 3
    float t = 0;
    while (atm->eATMMode == ATMMODE_CHOOSE_OPTION && t < 20) {
      Frame();
      t += kFrame;
    }
    if (option == 0) {
      EXPECT_NEAR(t, 2.5f, 0.05f);
    }
    EXPECT_EQ(atm->iCurrentSelection, option);
    float v = 0;
    while (atm->eATMMode == ATMMODE_SELECT_VICTIM && v < 20) {
      Frame();
      v += kFrame;
    }
    const float done = RunUntilDone();
    ASSERT_TRUE(atm->GetIsDone());
    EXPECT_NEAR(done, 2.0f, 0.05f);
    // The rows are stepped one a frame; A comes 0.75 s after the last step.
    if (option != ATM_OPTION_KEEP) {
      EXPECT_NEAR(v, 0.78f, 0.05f);
    }
    EXPECT_EQ(TotalFavors(0) + TotalFavors(1) + TotalFavors(2), favors);
    const int paid = option == ATM_OPTION_BUYCREDITS ? 0 : iOptionPrices[option];
    EXPECT_EQ(TotalCredits(), credits - paid);
    if (option == ATM_OPTION_SWAPPLACES || option == ATM_OPTION_SENDTOSQUARE) {
      const BOARDCOORDS at = b->CurDudeCoords[3];
      EXPECT_EQ(b->WhoIsOnSquare(at.Row, at.Col), 3) << "the piece stands where the board has it";
    }
    TearDown();
  }
}

TEST_F(ATM, AComputerWithNothingToDoStillTakesItsTimeToKeepItsCredits) {
  Give(0, 0, 0, 0, 0);
  Give(1, 500, 1, 0, 0);
  atm->Show(1, 0);
  EXPECT_EQ(atm->eATMMode, ATMMODE_CHOOSE_OPTION);
  EXPECT_EQ(atm->iCurrentSelection, ATM_OPTION_KEEP);
  float t = 0;
  while (atm->eATMMode == ATMMODE_CHOOSE_OPTION && t < 10) {
    Frame();
    t += kFrame;
  }
  EXPECT_NEAR(t, 2.5f, 0.05f) << "it presses A on the option it starts on";
  EXPECT_EQ(atm->eATMMode, ATMMODE_END);
  EXPECT_NEAR(RunUntilDone(), 2.0f, 0.05f);
  EXPECT_TRUE(atm->GetIsDone());
  EXPECT_EQ(Credits(0), 0);
  EXPECT_EQ(Credits(1), 500);
  // A person with no credits can only keep them: the cursor cannot leave option 5.
  pads->SetIsHuman(0, 1);
  atm->Show(1, 0);
  EXPECT_EQ(atm->iCurrentSelection, ATM_OPTION_KEEP);
  Up(0);
  Left(0);
  EXPECT_EQ(atm->iCurrentSelection, ATM_OPTION_KEEP);
  EXPECT_EQ(atm->eATMMode, ATMMODE_CHOOSE_OPTION) << "a person is never hurried";
}

TEST_F(ATM, BuyingAFavourOffersOnlyItsHoldersAndSkipsTheOthers) {
  pads->SetIsHuman(0, 1);
  Give(0, 700, 0, 0, 0);
  Give(1, 0, 0, 0, 0);
  Give(2, 0, 0, 0, 0);
  Give(3, 0, 0, 0, 2);
  atm->Show(1, 0);
  Frame();
  ASSERT_EQ(atm->iCurrentSelection, ATM_OPTION_BUYFAVOR) << "too poor for the first option";
  A(0);
  EXPECT_EQ(atm->iVictimSlotIndex, 3) << "the only holder's row";
  EXPECT_EQ(atm->bSlotPlayersSelectable[1] + atm->bSlotPlayersSelectable[2], 0);
  Up(0);
  EXPECT_EQ(atm->iVictimSlotIndex, 3) << "no selectable row above";
  EXPECT_EQ(atm->pArrows[0]->GetHighlight(), 1);
  EXPECT_EQ(atm->pArrows[2]->GetHighlight(), 3);
  A(0);
  EXPECT_EQ(Favors(0, 2), 1);
  EXPECT_EQ(Favors(3, 2), 1);
  EXPECT_EQ(Credits(0), 200);
}

TEST_F(ATM, SendingToQuicksandWithoutSuchASquareUsesAnEmptyOne) {
  BOARDMANAGER* b = MakeBoard();
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c)
      if (b->GetBoardSquareType(r, c) == BOARDSQUARETYPE_QUICKSAND) b->Square(r, c)->SetType(BOARDSQUARETYPE_EMPTY, -1);
  Give(0, 150, 0, 0, 0);
  Give(1, 100, 0, 0, 0);
  atm->Show(1, 0);
  atm->iQuickSand = 1;
  atm->iAIOption = ATM_OPTION_SENDTOSQUARE;
  atm->iAIChooseSlot = 1;
  const float took = [&] {
    float t = 0;
    for (; t < 30 && atm->eATMMode != ATMMODE_END; t += kFrame) Frame();
    return t;
  }();
  ASSERT_LT(took, 30.0f);
  const BOARDCOORDS at = b->CurDudeCoords[1];
  EXPECT_GT(at.Row, 0);
  EXPECT_EQ(b->GetBoardSquareType(at.Row, at.Col), BOARDSQUARETYPE_EMPTY);
  int quicksand = 0;
  for (int r = 0; r < BOARD_MAXROWS; ++r)
    for (int c = 0; c < BOARD_MAXCOLS; ++c) quicksand += b->GetBoardSquareType(r, c) == BOARDSQUARETYPE_QUICKSAND;
  EXPECT_EQ(quicksand, 1) << "a new quicksand square elsewhere";
  EXPECT_TRUE(gi->GetDudeLoseTurnNormal(1));
  EXPECT_EQ(Credits(0), 50);
}

TEST_F(ATM, PictureOfTheOptionsAndOfTheVictimRows) {
  testsupport::DrawWithGL();
  pads->SetIsHuman(0, 1);
  Give(0, 600, 1, 0, 0);
  Give(1, 120, 0, 1, 0);
  Give(2, 3000, 0, 0, 3);
  Give(3, 45, 2, 1, 0);
  atm->Show(1, 0);
  Frames(2);
  Down(0);
  testsupport::DrawCheckAndShoot("atm_options.png", [] {});
  A(0);
  Frames(2);
  testsupport::DrawCheckAndShoot("atm_victims.png", [] {
    // Each row's face and credits coin stand out from the backdrop.
    const auto backdrop = testsupport::PixelAt(-280, 80);
    for (float y : {118.0f, 46.0f, -26.0f, -97.0f}) {
      EXPECT_NE(testsupport::PixelAt(-173, y), backdrop) << "face, row at " << y;
      EXPECT_NE(testsupport::PixelAt(175, y), backdrop) << "coin, row at " << y;
    }
  });
}

}  // namespace
