// The results screen after a minigame: places and ties from the scores, the
// pay by place, what a board game pays and hands over, the replay, the save
// after a human's high score, the figures' animation steps, the prize ring, and
// a picture of the screen with the prizes in their rings.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_PrizeRing.h"
#include "CommonLib/CL_ResultsDude.h"
#include "CommonLib/CL_ResultsManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/gx_debug.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// ---- The rules alone

struct RuleCase {
  const char* what;
  int score[4];
  int team;
  int playState;
  RANKRESULTS rr;
  int ranks[4];
  int pay[4];
  int mustPlayAgain;
  int isATie;
};

TEST(ResultsRules, PlacesTiesAndPayByPlace) {
  constexpr int F = RESULTS_PAYOUT_FAVOR;
  const RuleCase cases[] = {
      {"one of each place", {40, 30, 20, 10}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0123, {0, 1, 2, 3}, {F, 150, 75, 0}, 0, 0},
      {"two share second", {30, 20, 20, 5}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0113, {0, 1, 1, 3}, {F, 100, 100, 0}, 0, 0},
      {"three share second", {10, 5, 5, 5}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0111, {0, 1, 1, 1}, {F, 25, 25, 25}, 0, 0},
      {"two share third", {10, 5, 3, 3}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0122, {0, 1, 2, 2}, {F, 150, 25, 25}, 0, 0},
      {"two share first: replay", {10, 10, 3, 1}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0023, {0, 0, 2, 3}, {200, 200, 100, 0}, 1, 1},
      {"same, minigames only: no replay", {10, 10, 3, 1}, 0, PLAYSTATE_MINIGAMES, RANKRESULTS_0023, {0, 0, 2, 3}, {200, 200, 100, 0}, 0, 1},
      {"three share first", {7, 7, 7, 1}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0003, {0, 0, 0, 3}, {200, 200, 200, 0}, 1, 1},
      {"all zero", {0, 0, 0, 0}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0000, {0, 0, 0, 0}, {200, 200, 200, 200}, 1, 1},
      {"negative counts as zero", {-5, 0, 0, 0}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0000, {0, 0, 0, 0}, {200, 200, 200, 200}, 1, 1},
      {"two against two, solo game", {9, 4, 9, 4}, 0, PLAYSTATE_BOARDGAME, RANKRESULTS_0022, {0, 2, 0, 2}, {200, 0, 200, 0}, 1, 1},
      {"two against two, team game", {9, 4, 9, 4}, 1, PLAYSTATE_BOARDGAME, RANKRESULTS_0022, {0, 2, 0, 2}, {200, 0, 200, 0}, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RESULTS_OUTCOME o = Results_Decide(c.score, c.team, c.playState);
    EXPECT_EQ(o.RankResults, c.rr);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(o.PlayerRanks[i], c.ranks[i]) << "player " << i;
      EXPECT_EQ(o.Payouts[i], c.pay[i]) << "player " << i;
    }
    EXPECT_EQ(o.MustPlayAgain, c.mustPlayAgain);
    EXPECT_EQ(o.IsATie, c.isATie);
  }
}

TEST(ResultsRules, WinOrderListsEqualPlacesInPlayerOrder) {
  const int score[4] = {5, 10, 10, 1};
  const RESULTS_OUTCOME o = Results_Decide(score, 0, PLAYSTATE_BOARDGAME);
  EXPECT_EQ(o.WinOrder[0], 1);
  EXPECT_EQ(o.WinOrder[1], 2);
  EXPECT_EQ(o.WinOrder[2], 0);
  EXPECT_EQ(o.WinOrder[3], 3);
}

TEST(ResultsRules, EachPrizeShownIsOneCoinOrTheFavour) {
  constexpr int F = RESULTS_PAYOUT_FAVOR;
  const int expect[8][4] = {{F, 150, 75, 0},   {F, 200, 200, 100}, {200, 200, 100, 100}, {200, 200, 200, 200},
                            {200, 200, 200, 200}, {F, 100, 100, 0}, {F, 25, 25, 25},       {F, 150, 25, 25}};
  for (int rr = 0; rr < 8; rr++) {
    int v[4];
    Results_PrizeValues(static_cast<RANKRESULTS>(rr), v);
    for (int k = 0; k < 4; k++) EXPECT_EQ(v[k], expect[rr][k]) << rr << " " << k;
  }
}

// ---- The prize ring

TEST(PrizeRing, FillsSpacesShrinksAndStopsAtThirty) {
  testsupport::EnsureHeadlessEngine();
  CL_PRIZERING ring;
  JUX::OBJECT model;
  for (int i = 0; i < 6; i++) ring.AddPrize(&model);
  EXPECT_FLOAT_EQ(ring.PrizeScaleScale(), 1.0f);
  ring.AddPrize(&model);
  ASSERT_EQ(ring.GetNumPrizes(), 7);
  ring.MasterScale(2.0f);
  for (int f = 0; f < 120; f++) ring.Move(kFrame);
  // Seven prizes draw at 0.85 of the master scale, spaced a seventh of a turn.
  for (int i = 0; i < 7; i++) EXPECT_NEAR(ring.fPrizeCurrentScale[i], 0.85f * 2.0f, 1e-3f) << i;
  EXPECT_NEAR(ring.fPrizeRotCur[3], 2.0f * 3.14159265f * 3 / 7, 1e-4f);
  EXPECT_NEAR(ring.pPrizes[0]->Transform(0, 0), 1.7f, 1e-3f);

  for (int i = 7; i < 35; i++) ring.AddPrize(&model);
  EXPECT_EQ(ring.GetNumPrizes(), 30);
  EXPECT_FLOAT_EQ(ring.PrizeScaleScale(), 0.25f);
  ring.AddPrize(nullptr);
  EXPECT_EQ(ring.GetNumPrizes(), 30);
  ring.Destroy();
  EXPECT_EQ(ring.GetNumPrizes(), 0);
  EXPECT_EQ(ring.Child(), nullptr);
}

// ---- The figures

// A figure without its archive: an animation controller whose tracks last one
// second each, so that steps end on known frames.
class TIMEDANIM : public JUX::ANIMCONTROL {
 public:
  TIMEDANIM() : JUX::ANIMCONTROL(30.0f) {}
  int GetAnimRangeTime(int track, float* s, float* e) override {
    *s = 0.0f;
    *e = 1.0f;
    return 1;
  }
};

TEST(ResultsDude, StepsCycleForTheWinnerAndTheLastAndHoldInTheMiddle) {
  testsupport::EnsureHeadlessEngine();
  CL_GAMEINFO gi{kGameInfoDefaultsOnly};
  CL_GAMEINFO* saved = CL_GameInfo;
  CL_GameInfo = &gi;
  struct Case {
    CHARIX c;
    int first;
    int seq[6];
  };
  // Steps seen at the end of each track (a track plays twice as long as it
  // lasts: the clock runs at half speed).
  const Case cases[] = {
      {CHARIX_TOBRIK, 1, {2, 3, 1, 2, 3, 1}},          // row 0: no loops
      {CHARIX_DRAVO, 1, {2, 2, 2, 2, 1, 2}},            // step 2 loops 3 more; no step 3: back to 1
      {CHARIX_TOBRIK, 4, {5, 6, 4, 5, 6, 4}},
      {CHARIX_TOBRIK, 7, {7, 7, 7, 7, 7, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    gi.CharIx[0] = k.c;
    auto* anim = new TIMEDANIM;
    CL_RESULTSDUDE dude;
    dude.Init(0, anim);
    ASSERT_EQ(dude.GetAnimControl(), anim);
    dude.Move(kFrame);
    dude.SetAnimStep(k.first);
    // Runs until the figure's clock starts its track again.
    auto trackEnd = [&] {
      for (int f = 0; f < 600; f++) {
        const float before = anim->GetTime();
        dude.Move(kFrame);
        if (anim->GetTime() < before) return;
      }
      ADD_FAILURE() << "no track end";
    };
    trackEnd();  // the idle step ends; the requested one begins
    EXPECT_EQ(dude.GetAnimStep(), k.first);
    for (int n = 0; n < 6; n++) {
      trackEnd();
      EXPECT_EQ(dude.GetAnimStep(), k.seq[n]) << "after track " << n;
    }
  }
  // Without an animation controller the figure still stands and reports done.
  CL_RESULTSDUDE still;
  still.Init(0, new JUX::OBJECT);
  EXPECT_EQ(still.GetAnimControl(), nullptr);
  still.Move(kFrame);
  EXPECT_EQ(still.IsDone(), 1);
  CL_GameInfo = saved;
}

// ---- The screen, over the test disc

class ResultsScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::BootEngineOnTestDisc();
    CL_GameInfo = new CL_GAMEINFO;
    for (int s = 0; s <= 6; s++) CL_GameInfo->LoadStuff(s);
    if (!CL_HudManager) CL_HudManager = new CL_HUDMANAGER;
    // The favour models come with a board game.
    CL_AssetManager->InitComMipAssets();
  }

  void SetUp() override {
    ASSERT_NE(CL_ResultsManager, nullptr);
    ASSERT_NE(CL_HighScoreManager, nullptr);
    gi = CL_GameInfo;
    rm = CL_ResultsManager;
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(SdkPadScriptFrame(), p, testsupport::PadState(0));
    gi->SetPlayState(PLAYSTATE_BOARDGAME);
    gi->SetIsPractice(0);
    gi->SetCurMinigame(MINIGAME01);
    gi->SetCurTrinketID(-1);
    gi->SetCurTrinketColor(0);
    for (int p = 0; p < 6; p++) gi->DudeInventory[p]->Reset();
    for (int p = 0; p < 4; p++) {
      gi->SetCharIx(p, static_cast<CHARIX>(p));
      gi->SetPointsToStartWith(p, 0);
      for (int r = 0; r < 4; r++) gi->iPlayerRankTally[p][r] = 0;
      SetHuman(p, 0);
    }
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; mg++) CL_HighScoreManager->CL_HighScores[mg].Init(mg);
  }
  void TearDown() override {
    if (rm->GetResultsMode() != RESULTSMODE_NULL) rm->Stop();
    CL_HighScoreManager->Stop();
  }

  static void SetHuman(int p, int human) { CL_ControllerManager->Controller[p]->SetIsHuman(human); }
  static void Scores(int a, int b, int c, int d) {
    const int s[4] = {a, b, c, d};
    CL_HudManager->SetScores(s);
  }
  // One video field: the pads are read, then every slot moves.
  void Frame() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(kFrame);
  }
  void Press(int pad, u16 button) {
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, testsupport::PadState(button));
    Frame();
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, testsupport::PadState(0));
    Frame();
  }
  // Frames until the prizes are handed out (or at most the given seconds).
  int RunToPrizes(float seconds = 20.0f) {
    int f = 0;
    while (rm->GetSubMode() != RES_SUBMODE_DOPRIZES && f < seconds * 60) {
      Frame();
      f++;
    }
    return f;
  }
  // Frames until the screen waits for the players (the delay after the prizes).
  void RunToWaiting() {
    RunToPrizes();
    while (rm->DelayTimer < 1000.0f) Frame();
  }
  int Credits(int p) { return gi->DudeInventoryGetNumCredits(p); }

  CL_GAMEINFO* gi = nullptr;
  CL_RESULTSMANAGER* rm = nullptr;
};

TEST_F(ResultsScreen, ABoardGamePaysByPlaceAndTheWinnerWinsTheFavourAtStake) {
  Scores(30, 20, 20, 5);
  gi->SetCurTrinketID(7);
  gi->SetCurTrinketColor(1);
  for (int p = 0; p < 4; p++) gi->DudeInventorySetNumCredits(p, 100);
  rm->Start(RESULTSMODE_MINIGAME);
  EXPECT_EQ(rm->GetRankResults(), RANKRESULTS_0113);
  EXPECT_EQ(rm->GetSubMode(), RES_SUBMODE_BEFOREPOINTS);
  while (rm->GetSubMode() == RES_SUBMODE_BEFOREPOINTS) Frame();
  // The figures: the winner cheers, the middle places hold, the last sulks.
  const int steps[4] = {1, 7, 7, 4};
  for (int p = 0; p < 4; p++) EXPECT_EQ(rm->GetDude(p)->iAnimNew, steps[p]) << p;
  RunToPrizes();
  ASSERT_EQ(rm->GetSubMode(), RES_SUBMODE_DOPRIZES);
  EXPECT_EQ(Credits(0), 100);
  EXPECT_EQ(Credits(1), 200);
  EXPECT_EQ(Credits(2), 200);
  EXPECT_EQ(Credits(3), 100);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 7), 1);
  char expect[64];
  std::snprintf(expect, sizeof expect, "%s wins it!", gi->GetCharacterName(0));
  EXPECT_NE(std::string(rm->GetPrizeText()).find(expect), std::string::npos) << rm->GetPrizeText();
  for (int p = 0; p < 4; p++) EXPECT_EQ(gi->GetPlayerRankTally(p, rm->GetPlayerRank(p)), 1);
  // The figures are the archive's animated models.
  for (int p = 0; p < 4; p++) {
    ASSERT_NE(rm->GetDude(p), nullptr);
    EXPECT_NE(rm->GetDude(p)->GetAnimControl(), nullptr) << p;
  }
}

TEST_F(ResultsScreen, BoughtPointsCountOnlyFromTheSecondGrowth) {
  Scores(10, 8, -4, 0);
  gi->SetPointsToStartWith(1, 5);
  gi->SetPointsToStartWith(2, 3);
  rm->Start(RESULTSMODE_MINIGAME);
  EXPECT_EQ(rm->GetPlayerRank(0), 0);
  EXPECT_EQ(rm->GetPlayerRank(2), 2) << "a negative score counts as 0 first";
  while (rm->GetSubMode() == RES_SUBMODE_BEFOREPOINTS) Frame();
  EXPECT_EQ(rm->GetPlayerRank(1), 0);  // 8 + 5
  EXPECT_EQ(rm->GetPlayerRank(0), 1);
  EXPECT_EQ(rm->GetPlayerRank(2), 2);  // 0 + 3
  EXPECT_EQ(rm->GetPlayerRank(3), 3);
  EXPECT_NEAR(rm->GetColumnPercent(0), 1.25f, 0.2f) << "still growing from the first heights";
  RunToPrizes();
  EXPECT_FLOAT_EQ(rm->GetColumnPercent(1), 1.25f);
  EXPECT_FLOAT_EQ(rm->GetColumnPercent(3), 0.5f);
}

TEST_F(ResultsScreen, ATieInABoardGameIsReplayedAndPaysNothing) {
  Scores(10, 10, 3, 1);
  SetHuman(0, 1);
  gi->SetCurTrinketID(2);
  for (int p = 0; p < 4; p++) gi->DudeInventorySetNumCredits(p, 100);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  EXPECT_EQ(rm->GetMustPlayAgain(), 1);
  EXPECT_EQ(std::string(rm->GetPrizeText()), "\x0c<F3>Tied! Play again!");
  for (int p = 0; p < 4; p++) EXPECT_EQ(Credits(p), 100);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 2), -1);
  EXPECT_EQ(rm->GetPrizeMode(), PRIZEMODE_DONE);
  // A human ends it; the shell sees a replay.
  for (int f = 0; f < 60; f++) Frame();
  EXPECT_EQ(rm->GetIsDone(), 0) << "waits for the human";
  Press(0, PAD_BUTTON_A);
  EXPECT_EQ(rm->GetIsDone(), 1);
  EXPECT_EQ(rm->GetIsPlayAgain(), 1);
}

TEST_F(ResultsScreen, MinigamesOnlyPlayNeitherReplaysNorPays) {
  gi->SetPlayState(PLAYSTATE_MINIGAMES);
  Scores(10, 10, 3, 1);
  gi->SetCurTrinketID(2);
  for (int p = 0; p < 4; p++) gi->DudeInventorySetNumCredits(p, 100);
  rm->Start(RESULTSMODE_MINIGAME);
  const int f = RunToPrizes();
  EXPECT_EQ(rm->GetMustPlayAgain(), 0);
  EXPECT_EQ(rm->GetIsATie(), 1);
  for (int p = 0; p < 4; p++) EXPECT_EQ(Credits(p), 100);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 2), -1);
  for (int p = 0; p < 4; p++) EXPECT_EQ(gi->GetPlayerRankTally(p, 0), 0) << "no statistics outside a board game";
  // Nobody human: done on the first frame of waiting.
  Frame();
  EXPECT_EQ(rm->GetIsDone(), 1);
  EXPECT_EQ(rm->GetIsPlayAgain(), 0);
  EXPECT_GT(f, 0);
}

TEST_F(ResultsScreen, MinigamesOnlyBackOrPlayAgain) {
  gi->SetPlayState(PLAYSTATE_MINIGAMES);
  Scores(10, 5, 3, 1);
  SetHuman(2, 1);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  char expect[64];
  std::snprintf(expect, sizeof expect, "\x0c<F3>%s wins it!", gi->GetCharacterName(0));
  EXPECT_EQ(std::string(rm->GetPrizeText()), expect);
  Press(2, PAD_BUTTON_B);
  EXPECT_EQ(rm->GetIsDone(), 1);
  EXPECT_EQ(rm->GetIsPlayAgain(), 0);
  rm->Stop();

  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  Press(1, PAD_BUTTON_A);  // a computer's pad does nothing
  EXPECT_EQ(rm->GetIsDone(), 0);
  Press(2, PAD_BUTTON_A);
  EXPECT_EQ(rm->GetIsDone(), 1);
  EXPECT_EQ(rm->GetIsPlayAgain(), 1);
}

TEST_F(ResultsScreen, ATeamGameTwoAgainstTwoPaysBothWinnersWithoutReplay) {
  int team = -1;
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF && team < 0; mg++)
    if (Data_GetMinigameIsTeam(mg)) team = mg;
  ASSERT_GE(team, 0);
  gi->SetCurMinigame(static_cast<MINIGAMEINDEX>(team));
  Scores(40, 12, 40, 12);
  for (int p = 0; p < 4; p++) gi->DudeInventorySetNumCredits(p, 100);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToPrizes();
  EXPECT_EQ(rm->GetRankResults(), RANKRESULTS_0022);
  EXPECT_EQ(rm->GetMustPlayAgain(), 0);
  EXPECT_EQ(Credits(0), 300);
  EXPECT_EQ(Credits(2), 300);
  EXPECT_EQ(Credits(1), 100);
  EXPECT_EQ(Credits(3), 100);
}

TEST_F(ResultsScreen, CreditsStopAt9999) {
  Scores(10, 5, 3, 1);
  gi->DudeInventorySetNumCredits(1, 9950);
  gi->DudeInventorySetNumCredits(2, 9999);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToPrizes();
  EXPECT_EQ(Credits(1), 9999);
  EXPECT_EQ(Credits(2), 9999);
}

TEST_F(ResultsScreen, TheWinnerTakesTheFavourFromItsHolder) {
  Scores(50, 20, 10, 0);
  gi->SetCurTrinketID(4);
  gi->SetCurTrinketColor(2);
  gi->DudeInventoryAddTrinket(2, 4, 2);
  rm->Start(RESULTSMODE_MINIGAME);
  while (rm->GetSubMode() == RES_SUBMODE_BEFOREPOINTS) Frame();
  EXPECT_EQ(rm->GetDude(0)->iAnimNew, 4) << "a winner who must take the favour from its holder";
  RunToPrizes();
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(2, 4), -1) << "the holder loses that slot";
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 4), 2);
  char expect[96];
  std::snprintf(expect, sizeof expect, "\x0c<F3>%s takes it from %s!\n", gi->GetCharacterName(0), gi->GetCharacterName(2));
  EXPECT_EQ(std::string(rm->GetPrizeText()), expect);
}

TEST_F(ResultsScreen, AFavourTakenNeverOverwritesOneTheWinnerHolds) {
  Scores(50, 20, 10, 0);
  gi->SetCurTrinketID(4);
  gi->SetCurTrinketColor(2);
  gi->DudeInventoryAddTrinket(1, 4, 2);  // the holder
  for (int s = 0; s < 4; s++) gi->DudeInventoryAddTrinket(0, s, 0);  // the winner's own, slot 4 free
  rm->Start(RESULTSMODE_MINIGAME);
  RunToPrizes();
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 4), 2);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(1, 4), -1);
  rm->Stop();

  gi->DudeInventory[0]->Reset();
  gi->DudeInventory[1]->Reset();
  gi->DudeInventoryAddTrinket(0, 4, 1);  // the winner's own favour in that slot...
  gi->DudeInventoryAddTrinket(1, 4, 2);  // ...and the one at stake with player 1
  Scores(20, 50, 10, 0);                 // player 1 wins: he keeps it
  rm->Start(RESULTSMODE_MINIGAME);
  RunToPrizes();
  char expect[64];
  std::snprintf(expect, sizeof expect, "\x0c<F3>%s takes it from %s!\n", gi->GetCharacterName(1), gi->GetCharacterName(0));
  // The holder is looked up from player 0, who has a favour in that slot: the
  // winner takes it into a free slot and his own favour in slot 4 stays.
  EXPECT_EQ(std::string(rm->GetPrizeText()), expect);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(1, 4), 2);
  EXPECT_EQ(gi->DudeInventory[1]->GetNumTrinkets(1), 1);
  EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 4), -1);
}

TEST_F(ResultsScreen, FourComputersEndTheBoardGameScreenTenSecondsAfterThePrizes) {
  Scores(9, 7, 5, 3);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToPrizes();
  int f = 0;
  while (!rm->GetIsDone() && f < 20 * 60) {
    Frame();
    f++;
  }
  EXPECT_NEAR(f / 60.0f, 10.0f, 0.1f);
  // The prizes went to their rings: the favour to the winner, coins to the rest.
  for (int p = 0; p < 3; p++) EXPECT_EQ(rm->GetPrizeRing(p)->GetNumPrizes(), 1) << p;
  EXPECT_EQ(rm->GetPrizeRing(3)->GetNumPrizes(), 0) << "the last place gets no prize";
}

TEST_F(ResultsScreen, AHumanHighScoreAsksForExactlyOneSave) {
  SetHuman(1, 1);
  std::snprintf(gi->PlayerNames[1], GAMEINFO_NAMELENGTH, "ZED");
  Scores(300, 700, 20, 10);
  const int before = rm->iSaveRequests;
  rm->Start(RESULTSMODE_MINIGAME);
  EXPECT_EQ(CL_HighScoreManager->GetHighScores(MINIGAME01)->CL_HighScore[0].Score, 700);
  EXPECT_EQ(CL_HighScoreManager->GetHighScores(MINIGAME01)->CL_HighScore[1].Score, 500);
  RunToWaiting();
  for (int f = 0; f < 120; f++) Frame();
  EXPECT_EQ(rm->iSaveRequests - before, 1);

  // The same scores by computers leave the table alone and ask for no save.
  rm->Stop();
  SetHuman(1, 0);
  CL_HighScoreManager->CL_HighScores[MINIGAME01].Init(MINIGAME01);
  const int again = rm->iSaveRequests;
  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  EXPECT_EQ(rm->iSaveRequests - again, 0);
  EXPECT_EQ(CL_HighScoreManager->GetHighScores(MINIGAME01)->CL_HighScore[0].Score, 500);
}

TEST_F(ResultsScreen, TheHighScoreScreenOpensFromTheResultsAndReturns) {
  SetHuman(3, 1);
  std::snprintf(gi->PlayerNames[3], GAMEINFO_NAMELENGTH, "KIM");
  Scores(10, 20, 30, 520);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  Press(3, PAD_BUTTON_X);
  EXPECT_EQ(rm->GetResultsMode(), RESULTSMODE_HIGHSCORES);
  EXPECT_FALSE(rm->GetRender());
  EXPECT_TRUE(CL_HighScoreManager->GetRender());
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_HIGHSCORE));
  EXPECT_EQ(std::string(CL_HighScoreManager->fsLeft[0]->GetText()),
            std::string("1: KIM as ") + gi->GetCharacterName(3));
  EXPECT_EQ(std::string(CL_HighScoreManager->fsRight[0]->GetText()), "520");
  // A press during the screen's first two seconds does nothing.
  Press(3, PAD_BUTTON_A);
  EXPECT_EQ(CL_HighScoreManager->GetIsDone(), 0);
  for (int f = 0; f < 130; f++) Frame();
  Press(3, PAD_BUTTON_A);
  Frame();
  EXPECT_EQ(rm->GetResultsMode(), RESULTSMODE_MINIGAME);
  EXPECT_TRUE(rm->GetRender());
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_HIGHSCORE));
  EXPECT_EQ(rm->GetIsDone(), 0);
  Press(3, PAD_BUTTON_A);
  EXPECT_EQ(rm->GetIsDone(), 1);
}

TEST_F(ResultsScreen, HighScoresTakeTheHudScoreAloneAndShowNamesOrCharacters) {
  CL_HIGHSCOREMANAGER* hs = CL_HighScoreManager;
  SetHuman(0, 1);
  SetHuman(2, 1);
  std::snprintf(gi->PlayerNames[0], GAMEINFO_NAMELENGTH, " ");
  std::snprintf(gi->PlayerNames[2], GAMEINFO_NAMELENGTH, "ANNA");
  Scores(450, 900, 450, 10);
  gi->SetPointsToStartWith(0, 100);  // bought points never enter a table
  EXPECT_EQ(hs->AddHighScores(), 1);
  const CL_HIGHSCOREMG* t = hs->GetHighScores(MINIGAME01);
  EXPECT_EQ(t->CL_HighScore[0].Score, 500);
  EXPECT_EQ(t->CL_HighScore[1].Score, 450);
  EXPECT_EQ(t->CL_HighScore[1].CharIx, 0) << "the lower player first";
  EXPECT_EQ(t->CL_HighScore[2].Score, 450);
  EXPECT_EQ(t->CL_HighScore[2].CharIx, 2);
  for (const CL_HIGHSCORE& e : t->CL_HighScore) EXPECT_NE(e.Score, 900) << "the computer's score stays out";

  hs->Start(0);
  EXPECT_EQ(std::string(hs->fsLeft[1]->GetText()), std::string("2: ") + gi->GetCharacterName(0));
  EXPECT_EQ(std::string(hs->fsLeft[2]->GetText()), std::string("3: ANNA as ") + gi->GetCharacterName(2));
  EXPECT_EQ(std::string(hs->fsRight[2]->GetText()), "450");
  EXPECT_EQ(std::string(hs->fsTitle[1]->GetText()), Data_GetMinigameDisplayName(MINIGAME01));
  // A line whose score is below 1 keeps what it showed.
  hs->CL_HighScores[MINIGAME01].CL_HighScore[7].Score = 0;
  hs->UpdateDisplay();
  EXPECT_EQ(std::string(hs->fsRight[7]->GetText()), "150");
  // Leaving the game from the pause menu closes it.
  gi->SetQuitFromPause(1);
  Frame();
  EXPECT_EQ(hs->GetIsDone(), 1);
  gi->SetQuitFromPause(0);
  hs->Stop();
}

TEST_F(ResultsScreen, PictureOfTheScreenWithThePrizeCarousel) {
  testsupport::DrawWithGL();
  Scores(60, 40, 25, 10);
  gi->SetCurTrinketID(3);
  gi->SetCurTrinketColor(0);
  SetHuman(0, 1);
  rm->Start(RESULTSMODE_MINIGAME);
  RunToWaiting();
  for (int f = 0; f < 90; f++) Frame();
  EXPECT_EQ(rm->GetPrizeMode(), PRIZEMODE_DONE);
  EXPECT_EQ(rm->GetPrizeRing(0)->GetNumPrizes(), 1);
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_MENUS3D));
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_RESULTS));

  JUX::gDISPLAY.Render();
  JUX::gDISPLAY.Render();
  ASSERT_NO_FATAL_FAILURE(testsupport::WriteScreenshot("results_screen.png"));

  // The stage is drawn in its slot: something other than the clear colour.
  const char* renderer = GXDebugRendererName();
  if (renderer && std::string(renderer) == "gl") {
    int differing = 0;
    u8 first[4] = {};
    GXDebugReadPixel(2, 2, first);
    for (int y = 40; y < 440; y += 20)
      for (int x = 40; x < 600; x += 20) {
        u8 p[4] = {};
        if (GXDebugReadPixel(x, y, p) && (p[0] != first[0] || p[1] != first[1] || p[2] != first[2])) differing++;
      }
    EXPECT_GT(differing, 20);
  }
}

// The screen as a player meets it after minigame 7 in both kinds of
// play: the title, the prize line, the scores and the hints each stand on
// their own (the hints' captions clear of the next hint's button), no text
// over the screen's flat widgets, and no placeholder art anywhere; the
// minigames-only screen is left as a picture (results_mg07.png).
TEST_F(ResultsScreen, ItsTextsStandApartAndNoPlaceholderShows) {
  const char* renderer = GXDebugRendererName();
  if (!renderer || std::string(renderer) != "gl") GTEST_SKIP() << "no OpenGL renderer";
  for (PLAYSTATE play : {PLAYSTATE_MINIGAMES, PLAYSTATE_BOARDGAME}) {
    SCOPED_TRACE(play == PLAYSTATE_MINIGAMES ? "minigames only" : "board game");
    gi->SetPlayState(play);
    gi->SetCurMinigame(MINIGAME07);
    Scores(60, 40, 25, 10);
    SetHuman(0, 1);
    rm->Start(RESULTSMODE_MINIGAME);
    RunToWaiting();
    for (int f = 0; f < 90; f++) Frame();
    // The stage and what stands on it, and the plaques the scores are written
    // on, are the ground the texts are read on.
    const JUX::VIEWPORT* stage = JUX::gDisplay->Viewport[VIEWPORTSLOT_MENUS3D];
    ASSERT_NE(stage, nullptr);
    std::vector<JUX::NODE*> ground = {stage->Root};
    for (JUX::OBJECT* plaque : rm->pPlaque) ground.push_back(plaque);
    const testsupport::ScreenLayout layout = testsupport::ReadScreenLayout(ground);
    EXPECT_GE(layout.texts.size(), 8u) << "the title, the prize, the scores and the hints";
    for (const std::string& f : layout.faults) ADD_FAILURE() << f;
    for (const std::string& p : testsupport::PlaceholdersDrawn()) ADD_FAILURE() << "placeholder: " << p;
    if (play == PLAYSTATE_MINIGAMES) testsupport::DrawCheckAndShoot("results_mg07.png", [] {});
    rm->Stop();
  }
}

}  // namespace
