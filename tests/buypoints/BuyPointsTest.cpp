// Buying points before a board minigame and the favour auction, on the test
// disc's backdrop: computer tables that close by themselves, what a player's
// steps buy, sell and bid, the end of the countdown, the high bidder and the
// bids given back once.
#include <gtest/gtest.h>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

// Drives one buy-points screen, which the tests share, through scripted pads and the viewport
// manager's Move, a sixtieth of a second at a time. The fixture puts the shared game info,
// inventories and pads back to a known state before a test opens the screen with Show(1, auction),
// where 1 for the second argument means the favour auction. Taps then go in as pad states for
// coming frames, and the tests read the outcome from the screen's public fields and the players'
// credits. The screen must be closed again with Show(0, 0), since the next test gets the same
// object.
constexpr float kFrame = 1.0f / 60.0f;
// Both values differ from the 0.25 and 0.1 the screen sets while it is open, so a delay that is
// not put back on closing shows up as a wrong number.
constexpr float kDefaultDelay = 0.4f, kFastestDelay = 0.2f;

// The static's initialiser runs on the first call only. The engine has to be up before the
// managers are made, and the screen comes last. Error output is captured after the boot and
// dropped, which keeps start-up messages out of the test log.
CL_BUYPOINTSMANAGER* Screen() {
  static CL_BUYPOINTSMANAGER* screen = [] {
    testsupport::BootEngineOnTestDisc();
    testing::internal::CaptureStderr();
    CL_GameInfo = new CL_GAMEINFO;
    CL_AssetManager = new CL_ASSETMANAGER;
    CL_AssetManager->InitComMipAssets();
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_CommonBG = new CL_COMMONBG;
    CL_BuyPointsManager = new CL_BUYPOINTSMANAGER;
    testing::internal::GetCapturedStderr();
    return CL_BuyPointsManager;
  }();
  return screen;
}

class BuyPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    bp_ = Screen();
    gi_ = CL_GameInfo;
    pads_ = CL_ControllerManager;
    // The old script has to go before the neutral states below are set, or clearing would wipe
    // them too.
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) {
      SdkPadScriptSetPad(0, p, testsupport::PadState(0));
      pads_->SetIsHuman(p, 1);
      gi_->SetCharIx(p, static_cast<CHARIX>(p));
      CL_DUDEINVENTORY* inv = gi_->GetDudeInventory(p);
      inv->Reset();
      inv->SetNumCredits(100);
    }
    gi_->SetPlayState(PLAYSTATE_BOARDGAME);
    gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(0));
    gi_->SetCurrentDeck(0);
    gi_->SetCurTrinketColor(0);
    gi_->SetCurTrinketID(3);
    gi_->SetNumTrinketsToWin(3);
    gi_->SetCurCurseOwner(-1);
    gi_->SetCurFormulaOwner(-1);
    pads_->SetDefaultDirectionDelayTime(kDefaultDelay);
    pads_->SetFastestDirectionDelayTime(kFastestDelay);
    // A fixed seed makes the computers' choices repeat from run to run.
    JUX::RandomInit(99);
    Frame();
  }
  // This also runs after a failed ASSERT has left a test early, so the shared screen does not stay
  // open for the next one.
  void TearDown() override { bp_->Show(0, 0); }

  // Waits until the script's frame counter has moved on, then reads the pads, then moves the
  // screen. In this order Move sees the input scripted for this very frame.
  void Frame() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A pad pushes the stick (up or down) or presses buttons for one field;
  // the frames after it let the step be taken and the repeat delay pass.
  void Tap(int pad, u16 buttons, int y = 0) {
    // Both states are scripted ahead of the current frame: pressed on the next one, neutral on the
    // one after. Three frames then cover the press, the release and one more, so a following Tap
    // counts as a new push and not as a held stick.
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, testsupport::PadState(buttons, 0, y));
    SdkPadScriptSetPad(SdkPadScriptFrame() + 2, pad, testsupport::PadState(0));
    Frames(3);
  }
  void Up(int pad, int times) {
    for (int i = 0; i < times; ++i) Tap(pad, 0, 127);
  }
  void Down(int pad, int times) {
    for (int i = 0; i < times; ++i) Tap(pad, 0, -127);
  }
  // Frames until the screen is done (at most seconds); the seconds it took.
  float RunUntilDone(float seconds = 60.0f) {
    float t = 0;
    // The limit counts played time, so a screen that never finishes still ends the loop. The
    // return value alone doesn't tell the two apart; callers check GetIsDone afterwards.
    for (; t < seconds && !bp_->GetIsDone(); t += kFrame) Frame();
    return t;
  }
  int Credits(int p) const { return gi_->DudeInventoryGetNumCredits(p); }

  CL_BUYPOINTSMANAGER* bp_ = nullptr;
  CL_GAMEINFO* gi_ = nullptr;
  CL_CONTROLLERMANAGER* pads_ = nullptr;
};

TEST_F(BuyPoints, AnAllComputerTableClosesByItselfAndPutsThePadDelaysBack) {
  const int credits[4] = {100, 50, 7, 0};
  for (int auction : {0, 1}) {
    for (int p = 0; p < 4; ++p) {
      pads_->SetIsHuman(p, 0);
      gi_->GetDudeInventory(p)->SetNumCredits(credits[p]);
    }
    bp_->Show(1, auction);
    EXPECT_TRUE(bp_->GetRender());
    EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS));
    EXPECT_FLOAT_EQ(pads_->GetDefaultDirectionDelayTime(), 0.25f);
    EXPECT_FLOAT_EQ(pads_->GetFastestDirectionDelayTime(), 0.1f);
    EXPECT_FLOAT_EQ(bp_->fTimeLeft, auction ? 30.0f : 10.0f);
    const float took = RunUntilDone();
    ASSERT_TRUE(bp_->GetIsDone()) << auction;
    // Nobody waits for the clock: the computers stop once they have their goal.
    EXPECT_LT(took, auction ? 30.0f : 10.0f) << auction;
    for (int p = 0; p < 4; ++p) {
      const int spent = credits[p] - Credits(p);
      // An auction step costs one credit. A bought point costs five, a flat price here because
      // SetUp leaves the formula without an owner.
      EXPECT_EQ(spent, auction ? bp_->PointsPurchased[p] : 5 * bp_->PointsPurchased[p]) << auction << " " << p;
      EXPECT_GE(Credits(p), 0);
      if (!auction) {
        EXPECT_EQ(gi_->GetPointsToStartWith(p), bp_->PointsPurchased[p]) << p;
        // Wanting no favour much, a computer spends a fifth to two fifths.
        EXPECT_GE(bp_->PointsPurchased[p], credits[p] / 5 / 5) << p;
        // With 100 credits a fifth is 20, so the computer buys 20 / 5 = 4 to 40 / 5 = 8 points.
        // With 7 credits the whole-number division gives 1 / 5 = 0 and 2 / 5 = 0, so it must buy
        // nothing.
        EXPECT_LE(bp_->PointsPurchased[p], credits[p] / 5 * 2 / 5) << p;
      }
    }
    EXPECT_EQ(bp_->PointsPurchased[3], 0) << "no credits, no points";
    // In an auction this call gives the bids back, so the spending above has to be measured before
    // it.
    if (auction) bp_->GetHighBidder();
    bp_->Show(0, 0);
    EXPECT_FALSE(bp_->GetRender());
    EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS));
    EXPECT_FLOAT_EQ(pads_->GetDefaultDirectionDelayTime(), kDefaultDelay);
    EXPECT_FLOAT_EQ(pads_->GetFastestDirectionDelayTime(), kFastestDelay);
  }
  // The shell closes the screen on every start of play, open or not.
  bp_->Show(0, 0);
  EXPECT_FLOAT_EQ(pads_->GetDefaultDirectionDelayTime(), kDefaultDelay);
}

TEST_F(BuyPoints, EachStepBuysOrSellsForFiveCreditsWithinTheRules) {
  struct Case {
    const char* what;
    // The formula and curse fields are flags for player 0. In the second case three ups cost 15
    // credits and bring 6 points, then one down returns 5 credits for a single point: 5 points and
    // 90 credits.
    int credits, formula, curse, preset, ups, downs;
    int points, left;
  } cases[] = {
      {"a point for 5 credits", 100, 0, 0, 0, 3, 0, 3, 85},
      {"the formula buys two, sells one", 100, 1, 0, 0, 3, 1, 5, 90},
      {"too few credits", 4, 0, 0, 0, 2, 0, 0, 4},
      {"nothing to sell", 100, 0, 0, 0, 0, 2, 0, 100},
      {"the curse holder buys nothing", 100, 0, 1, 0, 3, 0, 0, 100},
      {"at most 200 points", 100, 0, 0, 199, 2, 0, 200, 95},
      {"the formula's step stops at 200", 100, 1, 0, 199, 1, 0, 200, 95},
  };
  for (const Case& c : cases) {
    gi_->GetDudeInventory(0)->SetNumCredits(c.credits);
    gi_->SetCurFormulaOwner(c.formula ? 0 : -1);
    gi_->SetCurCurseOwner(c.curse ? 0 : -1);
    bp_->Show(1, 0);
    EXPECT_EQ(bp_->IsDone[0], c.curse) << c.what;
    // The preset is written after Show, which starts the count afresh, and costs no credits. From
    // 199, the first up pays 5 and reaches 200; the second is refused without charge, leaving 95.
    bp_->PointsPurchased[0] = c.preset;
    Up(0, c.ups);
    Down(0, c.downs);
    EXPECT_EQ(bp_->PointsPurchased[0], c.points) << c.what;
    EXPECT_EQ(Credits(0), c.left) << c.what;
    EXPECT_EQ(gi_->GetPointsToStartWith(0), c.points) << c.what << ": nothing left from the last purchase";
    bp_->Show(0, 0);
  }
}

TEST_F(BuyPoints, AEndsAPlayerBResumesAndWhenAllAreDoneTheDoorOpensAfterTheDial) {
  bp_->Show(1, 0);
  Tap(0, PAD_BUTTON_A);
  EXPECT_TRUE(bp_->IsDone[0]);
  Up(0, 1);
  EXPECT_EQ(bp_->PointsPurchased[0], 0) << "a player who is done buys nothing";
  Tap(0, PAD_BUTTON_B);
  EXPECT_FALSE(bp_->IsDone[0]);
  Up(0, 1);
  EXPECT_EQ(bp_->PointsPurchased[0], 1);

  for (int p = 0; p < 4; ++p) Tap(p, PAD_BUTTON_A);
  EXPECT_LE(bp_->fTimeLeft, 0.0f) << "the countdown jumps to its end";
  EXPECT_TRUE(bp_->bTimeExpired);
  EXPECT_TRUE(bp_->WarningsDone[0]) << "the time-out sounded";
  Tap(1, PAD_BUTTON_B);
  EXPECT_TRUE(bp_->IsDone[1]) << "once all are done nobody goes back";
  // These frames last about 1.17 seconds, too short for the dial; the door must start to open
  // within the 30 frames that follow.
  Frames(70);
  EXPECT_FALSE(bp_->DoorIsOpening);
  Frames(30);
  EXPECT_TRUE(bp_->DoorIsOpening);
  EXPECT_FALSE(bp_->pTimerHolder->GetRender());
  RunUntilDone();
  EXPECT_TRUE(bp_->GetIsDone());
  EXPECT_EQ(gi_->GetPointsToStartWith(0), 1);
}

TEST_F(BuyPoints, AuctionBidsTakeCreditsAtOnceAndComeBackOnceToAll) {
  struct Case {
    int bids[4];
    // A winner of -1 stands for no single highest bidder. Bids of 2, 2, 0, 1 tie at the top, so
    // nobody wins although the high bid is still 2.
    int winner, high;
  } cases[] = {{{3, 1, 0, 0}, 0, 3}, {{0, 2, 0, 4}, 3, 4}, {{2, 2, 0, 1}, -1, 2}, {{0, 0, 0, 0}, -1, 0}};
  for (const Case& c : cases) {
    bp_->Show(1, 1);
    for (int p = 0; p < 4; ++p) {
      Up(p, c.bids[p]);
      EXPECT_EQ(Credits(p), 100 - c.bids[p]) << "each step takes its credit at once";
    }
    Down(0, 2);
    EXPECT_EQ(bp_->PointsPurchased[0], c.bids[0]) << "bids are never taken back";
    for (int p = 0; p < 4; ++p) Tap(p, PAD_BUTTON_A);
    RunUntilDone();
    ASSERT_TRUE(bp_->GetIsDone());
    EXPECT_EQ(bp_->GetHighBid(), c.high);
    EXPECT_EQ(bp_->GetHighBidder(), c.winner);
    // The next case relies on this as well, because the loop never resets the credits and expects
    // 100 less the new bids.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Credits(p), 100) << "every bid is given back";
    // The board may ask again; nothing more is given back.
    EXPECT_EQ(bp_->GetHighBidder(), c.winner);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Credits(p), 100) << "once only";
    bp_->Show(0, 0);
  }
  // Outside an auction there is neither a bidder nor a bid.
  bp_->Show(1, 0);
  Up(0, 2);
  EXPECT_EQ(bp_->GetHighBidder(), -1);
  EXPECT_EQ(bp_->GetHighBid(), 0);
  // Two steps at 5 credits leave 90. Asking for the high bidder outside an auction must not refund
  // a purchase.
  EXPECT_EQ(Credits(0), 90);
}

TEST_F(BuyPoints, ComputersOutbidAPlayerOneFavourFromWinning) {
  gi_->DudeInventoryAddTrinket(0, -1, 0);
  gi_->DudeInventoryAddTrinket(0, -1, 0);  // two reds of three
  for (int p = 1; p < 4; ++p) pads_->SetIsHuman(p, 0);
  bp_->Show(1, 1);
  int chasers = 0;
  // Show has already settled who chases whom. The choice is partly random, hence at least two of
  // the three computers instead of all.
  for (int p = 1; p < 4; ++p) chasers += bp_->bOutBid[0][p];
  EXPECT_GE(chasers, 2) << "each computer sets out to outbid the player nearly always";
  Up(0, 5);
  Tap(0, PAD_BUTTON_A);
  RunUntilDone();
  ASSERT_TRUE(bp_->GetIsDone());
  EXPECT_GT(bp_->GetHighBid(), 5);
  // This also holds for -1, a tie between computers; the player's 5 must be beaten either way.
  EXPECT_NE(bp_->GetHighBidder(), 0);
}

TEST_F(BuyPoints, PictureOfTheAuction) {
  testsupport::DrawWithGL();
  pads_->SetIsHuman(2, 0);
  pads_->SetIsHuman(3, 0);
  bp_->Show(1, 1);
  Up(0, 4);
  Up(1, 2);
  Tap(1, PAD_BUTTON_A);
  Frames(60);
  // Player 0 never presses A, which keeps the screen running. Seven taps of three frames and 60
  // more make 81 frames, about 1.4 of the auction's 30 seconds.
  ASSERT_GT(bp_->fTimeLeft, 5.0f);
  testsupport::DrawCheckAndShoot("auction_screen.png", [] {});
  EXPECT_EQ(bp_->PointsPurchased[0], 4);
}

}  // namespace
