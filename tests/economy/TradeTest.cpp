// The trading post: the computer trader's plan and the computer partner's
// judgement as tables, then whole visits on the screen (computers on both
// sides, a person's trade by pad script, a counter-offer), with no favour or
// credit made or lost.
#include <cstring>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_TradeManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

using economytest::kFrame;

TEST(TradeRules, TheComputerTradersPlan) {
  struct Case {
    const char* what;
    int favors[4][3];
    int credits[4];
    int target, color, cashOffered, cashWanted, colorOffered;
  } cases[] = {
      {"nobody holds a favour: the richest player's credits, half of them offered",
       {{1, 0, 0}, {}, {}, {}}, {100, 40, 900, 900}, 2, -1, 100, 900, -1},
      {"the same with credits of its own enough for half", {{}, {}, {}, {}}, {1000, 40, 300, 900}, 3, -1, 450, 900, -1},
      {"nothing anywhere: no target", {{2, 0, 0}, {}, {}, {}}, {500, 0, 0, 0}, -1, -1, 0, 0, -1},
      {"one holder of one colour, credits enough: the favour's price",
       {{2, 0, 0}, {0, 0, 0}, {3, 0, 0}, {}}, {400, 0, 0, 0}, 2, 0, 350, 0, -1},
      {"too poor: a favour of another colour the target is far from winning with",
       {{2, 1, 0}, {}, {3, 0, 0}, {}}, {100, 0, 0, 0}, 2, 0, 0, 0, 1},
      {"too poor and no such favour: all its credits",
       {{2, 0, 0}, {}, {3, 0, 0}, {}}, {100, 0, 0, 0}, 2, 0, 100, 0, -1},
  };
  for (const Case& k : cases) {
    JUX::RandomInit(3);
    const TRADE_PLAN p = Trade_PlanForComputer(0, k.favors, k.credits, 5);
    EXPECT_EQ(p.TargetPlayer, k.target) << k.what;
    EXPECT_EQ(p.TargetColor, k.color) << k.what;
    EXPECT_EQ(p.CashOffered, k.cashOffered) << k.what;
    EXPECT_EQ(p.CashWanted, k.cashWanted) << k.what;
    EXPECT_EQ(p.ColorOffered, k.colorOffered) << k.what;
  }
  EXPECT_EQ(Trade_FavorValue(0), 250);
  EXPECT_EQ(Trade_FavorValue(7), 600);
  EXPECT_EQ(Trade_FavorValue(12), 600) << "counts beyond the table are worth its last entry";
}

TEST(TradeRules, TheComputerPartnersAnswer) {
  // Kept counts are what each side keeps once the offer is made.
  struct Case {
    const char* what;
    TRADE_OFFER o;
    int accepted;
  } cases[] = {
      {"an empty trade", {{1, 0, 0}, {0, 1, 0}, {}, {}, 0, 0}, 1},
      {"credits asked, fewer offered", {{}, {}, {}, {}, 100, 200}, 0},
      {"credits asked, as many offered", {{}, {}, {}, {}, 200, 200}, 1},
      {"credits asked for favours worth less", {{}, {0, 0, 0}, {1, 0, 0}, {}, 0, 300}, 0},
      {"a favour for its worth in credits", {{0, 0, 0}, {0, 2, 1}, {}, {0, 0, 1}, 250, 0}, 1},
      {"a favour for less than its worth", {{0, 0, 0}, {0, 2, 1}, {}, {0, 0, 1}, 100, 0}, 0},
      {"its favourite colour", {{0, 0, 0}, {0, 3, 1}, {}, {0, 1, 0}, 2000, 0}, 0},
      {"the trader one short of winning", {{4, 0, 0}, {}, {}, {}, 500, 0}, 0},
  };
  for (const Case& k : cases) {
    JUX::RandomInit(11);
    EXPECT_EQ(Trade_PartnerAccepts(k.o, 5), k.accepted) << k.what;
  }
}

class Trade : public economytest::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    tm = CL_TradeManager;
    ASSERT_NE(tm, nullptr);
  }
  void TearDown() override {
    tm->Show(0, 0);
    EconomyWorld::TearDown();
  }
  float RunUntilDone(float seconds = 60.0f) {
    float t = 0;
    for (; t < seconds && !tm->GetIsDone(); t += kFrame) Frame();
    return t;
  }
  void Conserved(int credits, const int favors[3]) {
    EXPECT_EQ(TotalCredits(), credits);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TotalFavors(c), favors[c]) << "colour " << c;
  }
  CL_TRADEMANAGER* tm = nullptr;
};

TEST_F(Trade, ComputersOnBothSidesNeverMakeOrLoseAFavour) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    Give(0, 150 * seed, 1, 0, 2);
    Give(1, 700, 0, 2, 0);
    Give(2, 30, 3, 0, 1);
    Give(3, 0, 0, 1, 0);
    const int credits = TotalCredits(), favors[3] = {TotalFavors(0), TotalFavors(1), TotalFavors(2)};
    JUX::RandomInit(seed);
    tm->Show(1, static_cast<int>(seed % 4));
    const float took = RunUntilDone();
    ASSERT_TRUE(tm->GetIsDone()) << "mode " << tm->eTradeMode;
    EXPECT_LT(took, 30.0f);
    EXPECT_EQ(tm->eTradeMode, TRADEMODE_END);
    Conserved(credits, favors);
    EXPECT_TRUE(!std::strcmp(tm->GetMessageText(), "Trade Accepted!") ||
                !std::strcmp(tm->GetMessageText(), "Trade Rejected!"))
        << tm->GetMessageText();
    TearDown();
  }
}

// Nobody holds anything: the computer still picks a row, sends the empty
// offer after its wait and the partner's answer follows its own.
TEST_F(Trade, AComputerWithNobodyToAskSendsAnEmptyOfferToARandomRow) {
  for (int p = 0; p < 4; ++p) Give(p, 0, 0, 0, 0);
  JUX::RandomInit(3);
  tm->Show(1, 0);
  float t = 0;
  auto runWhile = [&](TRADEMODE mode) {
    const float from = t;
    for (; t < 20 && tm->eTradeMode == mode; t += kFrame) Frame();
    return t - from;
  };
  EXPECT_LT(runWhile(TRADEMODE_SELECT_TRADEE), 0.05f) << "it starts on its row";
  EXPECT_GE(tm->iTradeeSlotIndex, 1);
  EXPECT_LE(tm->iTradeeSlotIndex, 3);
  EXPECT_NEAR(runWhile(TRADEMODE_OFFER), 1.5f, 0.05f);
  EXPECT_NEAR(runWhile(TRADEMODE_ACCEPT), 2.5f, 0.05f);
  EXPECT_STREQ(tm->GetMessageText(), "Trade Accepted!");
  EXPECT_NEAR(RunUntilDone(), 2.0f, 0.05f);
  EXPECT_TRUE(tm->GetIsDone());
  EXPECT_EQ(TotalCredits(), 0);
}

// A person offers a red favour and 20 credits for the partner's blue one;
// the computer partner, judging it worth it, accepts. The received favours
// go to the highest free slots.
TEST_F(Trade, APersonsTradeByPadScript) {
  pads->SetIsHuman(0, 1);
  Give(0, 500, 2, 0, 0);
  Give(1, 0, 0, 0, 0);
  Give(2, 100, 0, 1, 2);
  Give(3, 0, 0, 0, 0);
  const int credits = TotalCredits(), favors[3] = {TotalFavors(0), TotalFavors(1), TotalFavors(2)};
  tm->Show(1, 0);
  Frame();
  ASSERT_GE(tm->iTradeeSlotIndex, 1);
  while (tm->iTradeeSlotIndex > 1) Up(0);
  Up(0);
  EXPECT_EQ(tm->iTradeeSlotIndex, 1) << "the top of the list: nothing moves";
  Down(0);
  A(0);
  ASSERT_EQ(tm->eTradeMode, TRADEMODE_OFFER);
  ASSERT_EQ(tm->GetPartner(), 2);
  Up(0);                            // one red offered
  Down(0);
  Down(0);                          // back, and nothing more to take back
  Up(0);
  for (int k = 0; k < 3; ++k) Tap(0, PAD_BUTTON_B);  // to the credits
  ASSERT_EQ(tm->eSelection, SELECTED_MY_CREDITS);
  Right(0);
  Right(0);                         // 20 credits
  for (int k = 0; k < 3; ++k) Tap(0, PAD_BUTTON_B);  // to the partner's blue
  ASSERT_EQ(tm->eSelection, SELECTED_YOUR_BLUE_TRINKET);
  Up(0);
  EXPECT_EQ(tm->iInvTrinketsOffered[0], 1);
  EXPECT_EQ(tm->iInvCreditsOffered, 20);
  EXPECT_EQ(tm->iInvTrinketsWanted[2], 1);
  EXPECT_EQ(tm->iInvTrinketsOwned[0][0], 1) << "what the trader keeps";
  A(0);
  // The partner keeps 1 green and 1 blue: no favourite above the rest is asked
  // for; a red worth 250 to it and 20 credits outweigh a blue worth 250 to the trader.
  EXPECT_EQ(tm->eTradeMode, TRADEMODE_END);
  EXPECT_STREQ(tm->GetMessageText(), "Trade Accepted!");
  Conserved(credits, favors);
  EXPECT_EQ(Favors(0, 0), 1);
  EXPECT_EQ(Favors(0, 2), 1);
  EXPECT_EQ(Favors(2, 0), 1);
  EXPECT_EQ(Favors(2, 2), 1);
  EXPECT_EQ(Credits(0), 480);
  EXPECT_EQ(Credits(2), 120);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(2, 26), 0) << "the red went to the highest free slot";
  EXPECT_NEAR(RunUntilDone(), 2.0f, 0.1f);
  tm->Show(0, 0);
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS));
}

// Two people: the partner answers with a counter-offer, which swaps the
// sides; after it only accept and refuse remain.
TEST_F(Trade, ACounterOfferSwapsTheSidesOnce) {
  pads->SetIsHuman(0, 1);
  pads->SetIsHuman(1, 1);
  Give(0, 300, 1, 0, 0);
  Give(1, 300, 0, 1, 0);
  const int credits = TotalCredits(), favors[3] = {TotalFavors(0), TotalFavors(1), TotalFavors(2)};
  tm->Show(1, 0);
  Frame();
  while (tm->iTradeeSlotIndex > 1) Up(0);
  A(0);
  Up(0);  // one red offered
  A(0);
  ASSERT_EQ(tm->eTradeMode, TRADEMODE_ACCEPT);
  Tap(1, PAD_BUTTON_X);
  ASSERT_EQ(tm->eTradeMode, TRADEMODE_OFFER);
  EXPECT_EQ(tm->iTraderIndex, 1);
  EXPECT_EQ(tm->GetPartner(), 0);
  EXPECT_EQ(tm->iInvTrinketsWanted[0], 1) << "the red is now asked for";
  Tap(1, PAD_BUTTON_B);
  Up(1);  // player 1 also gives its green
  A(1);
  ASSERT_EQ(tm->eTradeMode, TRADEMODE_ACCEPT);
  EXPECT_FALSE(tm->CL_ButtonHelp[2]->GetRender()) << "no second counter-offer";
  Tap(0, PAD_BUTTON_X);
  EXPECT_EQ(tm->eTradeMode, TRADEMODE_ACCEPT);
  A(0);
  EXPECT_STREQ(tm->GetMessageText(), "Trade Accepted!");
  Conserved(credits, favors);
  EXPECT_EQ(Favors(0, 1), 1);
  EXPECT_EQ(Favors(1, 0), 1);
}

TEST_F(Trade, PictureOfTheOffer) {
  testsupport::DrawWithGL();
  pads->SetIsHuman(0, 1);
  Give(0, 450, 2, 1, 0);
  Give(1, 80, 0, 0, 3);
  Give(2, 1200, 1, 1, 1);
  tm->Show(1, 0);
  Frame();
  testsupport::DrawCheckAndShoot("trade_partners.png", [] {});
  while (tm->iTradeeSlotIndex > 1) Up(0);
  A(0);
  Up(0);
  Tap(0, PAD_BUTTON_B);
  Up(0);
  Frames(2);
  testsupport::DrawCheckAndShoot("trade_offer.png", [] {
    const auto backdrop = testsupport::PixelAt(-280, -200);
    EXPECT_NE(testsupport::PixelAt(-193, 41), backdrop) << "the trader's face";
    EXPECT_NE(testsupport::PixelAt(-193, -95), backdrop) << "the partner's face";
    EXPECT_NE(testsupport::PixelAt(65, 95), backdrop) << "the offered red";
  });
}

}  // namespace
