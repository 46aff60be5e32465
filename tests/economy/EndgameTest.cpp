// The award ceremony from tables of end-of-game statistics: who gets each
// award and each tie, the cash-in, the final counts, the winner or a tie;
// fast-forward with A; and Stop at any point giving back all it took.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_EndgameManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_PrizeRing.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

using economytest::kFrame;

struct Statistics {
  int credits[4];
  int favors[4][3];
  int doors[4];
  int longest[4];
  int tally[4][4];
};

TEST(EndgameRules, EachAwardsWinnersFromTheStatistics) {
  EG_STATS s{};
  s.NumToWin = 5;
  const int credits[4] = {1499, 1999, 0, 100}, doors[4] = {0, 3, 0, 0}, longest[4] = {1, 1, 9, 1};
  const int favors[4][3] = {{5, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  const int tally[4][4] = {{1, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}, {2, 0, 0, 1}};
  for (int p = 0; p < 4; ++p) {
    s.Credits[p] = credits[p];
    s.Doors[p] = doors[p];
    s.LongestMove[p] = longest[p];
    for (int c = 0; c < 3; ++c) s.Favors[p][c] = favors[p][c];
    for (int r = 0; r < 4; ++r) s.RankTally[p][r] = tally[p][r];
  }
  const EG_RANKS r = EG_Rank(s);
  struct Case {
    EG_PRIZEMODE award;
    std::vector<int> winners, prizes;
  } cases[] = {
      {EG_PRIZEMODE_FINISHED_FIRST, {0}, {1}},
      {EG_PRIZEMODE_MOST_GAMES_WON, {3}, {1}},
      {EG_PRIZEMODE_MOST_TRAVEX_CREDITS, {1}, {1}},
      {EG_PRIZEMODE_MOST_GAMES_LOST, {1}, {1}},
      {EG_PRIZEMODE_MOST_DOORS_OPENED, {1}, {1}},
      {EG_PRIZEMODE_FEWEST_TRINKETS_WON, {1, 3}, {1, 1}},
      {EG_PRIZEMODE_LONGEST_MOVE, {2}, {1}},
      // Fewest credits first: the richest is served first from the end.
      {EG_PRIZEMODE_CASH_IN_CREDITS, {0, 1}, {2, 3}},
  };
  for (const Case& k : cases) {
    int w[4], n[4];
    const int count = EG_AwardWinners(k.award, s, r, w, n);
    ASSERT_EQ(count, static_cast<int>(k.winners.size())) << k.award;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(w[i], k.winners[i]) << k.award;
      EXPECT_EQ(n[i], k.prizes[i]) << k.award;
    }
  }
  // Nobody with exactly the winning count: no finisher.
  s.Favors[0][0] = 6;
  int w[4], n[4];
  EXPECT_EQ(EG_AwardWinners(EG_PRIZEMODE_FINISHED_FIRST, s, EG_Rank(s), w, n), 0);
}

class Ceremony : public economytest::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    eg = CL_EndgameManager;
    ASSERT_NE(eg, nullptr);
  }
  void TearDown() override {
    eg->Stop();
    EconomyWorld::TearDown();
  }
  void Load(const Statistics& s) {
    for (int p = 0; p < 4; ++p) {
      Give(p, s.credits[p], s.favors[p][0], s.favors[p][1], s.favors[p][2]);
      gi->iNumDoorsOpened[p] = s.doors[p];
      gi->iLongestMove[p] = s.longest[p];
      for (int r = 0; r < 4; ++r) gi->iPlayerRankTally[p][r] = s.tally[p][r];
    }
  }
  // Frames until the ceremony is done (at most seconds), noting each award
  // line as it appears.
  float Run(float seconds, std::set<std::string>* lines = nullptr) {
    float t = 0;
    for (; t < seconds && !eg->GetIsDone(); t += kFrame) {
      Frame();
      if (lines) lines->insert(eg->GetPrizeText());
    }
    return t;
  }
  // Frames until the ceremony waits for its last A (at most seconds).
  void RunToEndPause(float seconds = 5.0f) {
    for (float t = 0; t < seconds && eg->GetPrizeMode() != EG_PRIZEMODE_ENDPAUSE; t += kFrame) Frame();
  }
  CL_ENDGAMEMANAGER* eg = nullptr;
};

TEST_F(Ceremony, AwardsCashInAndTheWinnerFromATableOfStatistics) {
  struct Case {
    const char* what;
    Statistics s;
    int finalFavors[4];
    int creditsAfter[4];
    int winner;
  } cases[] = {
      {"a finisher, a rich runner-up, ties for the fewest",
       {{1499, 1999, 0, 100}, {{5, 0, 0}, {}, {0, 1, 0}, {}}, {0, 3, 0, 0}, {1, 1, 9, 1},
        {{1, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}, {2, 0, 0, 1}}},
       {8, 7, 2, 2}, {499, 499, 0, 100}, 0},
      {"two equal at the top end in a tie",
       {{0, 0, 0, 0}, {{3, 0, 0}, {0, 3, 0}, {}, {}}, {}, {}, {}},
       {8, 8, 6, 6}, {0, 0, 0, 0}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    Load(k.s);
    pads->SetIsHuman(0, 1);
    eg->Start();
    EXPECT_STREQ(eg->GetTitleText(), "\f<F3>Bonus Party Favor Awards!");
    Frame();
    A(0);  // skip ahead
    RunToEndPause();
    ASSERT_EQ(eg->GetPrizeMode(), EG_PRIZEMODE_ENDPAUSE);
    EXPECT_FALSE(eg->GetIsDone()) << "a person ends it";
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(eg->GetNumTrinkets(p), k.finalFavors[p]) << p;
      EXPECT_EQ(gi->iNumTrinketsToSpend[p], k.finalFavors[p]) << p;
      EXPECT_EQ(Credits(p), k.creditsAfter[p]) << p;
      const int bonus = k.finalFavors[p] - (k.s.favors[p][0] + k.s.favors[p][1] + k.s.favors[p][2]);
      EXPECT_EQ(eg->pPrizeRings[p]->GetNumPrizes(), bonus) << "each bonus favour on the ring, player " << p;
    }
    EXPECT_EQ(gi->GetWinnerIx(), k.winner);
    EXPECT_STREQ(eg->GetTitleText(), "\f<F3>The Zorvanta");
    if (k.winner >= 0) {
      EXPECT_NE(std::strstr(eg->GetPrizeText(), "Winner is:"), nullptr) << eg->GetPrizeText();
    } else {
      EXPECT_STREQ(eg->GetPrizeText(), "\f<F3>The Game Ends in a Tie!");
    }
    A(0);
    EXPECT_TRUE(eg->GetIsDone());
    eg->Stop();
    TearDown();
  }
}

// Two players cash in: the columns hold until both have their favours.
TEST_F(Ceremony, ACashInForSeveralHoldsTheColumnsLikeATie) {
  Load({{1499, 1999, 0, 100}, {{5, 0, 0}, {}, {0, 1, 0}, {}}, {0, 3, 0, 0}, {1, 1, 9, 1}, {}});
  eg->Start();
  for (float t = 0; t < 120 && eg->GetPrizeMode() != EG_PRIZEMODE_CASH_IN_CREDITS; t += kFrame) Frame();
  ASSERT_EQ(eg->GetPrizeMode(), EG_PRIZEMODE_CASH_IN_CREDITS);
  EXPECT_EQ(eg->iNumPrizeWinners, 2);
  EXPECT_EQ(eg->bInATie, 1);
}

// Nobody won anything: every award but the finisher's goes to all four, each
// announced as a tie of four; with no person at the table the ceremony ends
// by itself, and ends in a tie.
TEST_F(Ceremony, WithoutPeopleItRunsToItsEndByItself) {
  std::set<std::string> lines;
  eg->Start();
  const float took = Run(300.0f, &lines);
  ASSERT_TRUE(eg->GetIsDone());
  EXPECT_GT(took, 30.0f) << "every award waits its turn";
  for (int p = 0; p < 4; ++p) EXPECT_EQ(eg->GetNumTrinkets(p), 6) << p;
  EXPECT_EQ(lines.count("\f<F3>4 players tied for\nthe Most Games Won . . ."), 1u);
  EXPECT_EQ(lines.count("\f<F3>4 players tied for\nthe Longest Move . . ."), 1u);
  EXPECT_EQ(gi->GetWinnerIx(), -1);
}

TEST_F(Ceremony, AnAInTheIntroReachesTheEndWithinAFewFrames) {
  Statistics s{{3000, 20, 700, 0}, {{2, 1, 0}, {0, 0, 4}, {}, {1, 0, 0}}, {1, 2, 3, 4}, {5, 2, 2, 7}, {}};
  Load(s);
  pads->SetIsHuman(2, 1);
  eg->Start();
  Frame();
  Tap(2, PAD_BUTTON_A);
  int frames = 3;
  for (; frames < 60 && eg->GetPrizeMode() != EG_PRIZEMODE_ENDPAUSE; ++frames) Frame();
  EXPECT_LT(frames, 30);
  Frames(30);
  EXPECT_FALSE(eg->GetIsDone());
  Tap(2, PAD_BUTTON_A);
  EXPECT_TRUE(eg->GetIsDone());
  EXPECT_EQ(Credits(0), 0) << "3000 credits bought six favours";
  EXPECT_EQ(Credits(2), 200);
}

// The winner is named and the ceremony waits six seconds before it shows
// "done": an A in that wait is the skip its hint names and ends it at once,
// never a press lost while the screen asks for one.
TEST_F(Ceremony, AnADuringTheWinnersPauseIsTakenAtOnce) {
  Statistics s{{900, 100, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {}, {}}, {1, 0, 0, 0}, {4, 2, 1, 1}, {}};
  Load(s);
  pads->SetIsHuman(1, 1);
  eg->Start();
  RunToEndPause(200.0f);
  ASSERT_EQ(eg->GetPrizeMode(), EG_PRIZEMODE_ENDPAUSE);
  Frames(60);
  ASSERT_FALSE(eg->GetIsDone());
  EXPECT_STREQ(eg->CL_ButtonHelp[0]->GetCaptionPtr()->GetText(), "\f<F0>\f<F2>skip") << "the wait still says skip";
  Tap(1, PAD_BUTTON_A);
  EXPECT_TRUE(eg->GetIsDone());
}

// Whenever it is stopped, the ceremony gives back every byte it took when
// it started. A first round at every stopping point lets the engine's pools
// (draw lists, particles, the flat slot made on the first start) reach the
// size they keep for the run.
TEST_F(Ceremony, StopAtAnyPointLeavesTheHeapAtItsLevel) {
  Statistics s{{1200, 600, 0, 0}, {{1, 0, 0}, {}, {0, 2, 0}, {}}, {}, {}, {}};
  Load(s);
  pads->SetIsHuman(0, 1);
  auto cycle = [&](int stopAfter) {
    for (int p = 0; p < 4; ++p) gi->GetDudeInventory(p)->SetNumCredits(s.credits[p]);
    eg->Start();
    if (stopAfter < 0) {
      Frame();
      A(0);
      RunToEndPause();
      A(0);
      EXPECT_TRUE(eg->GetIsDone());
    } else {
      Frames(stopAfter);
    }
    eg->Stop();
    eg->Stop();  // twice is harmless
    Frame();
  };
  const int stops[] = {0, 1, 30, 200, 600, -1};
  for (int stopAfter : stops) cycle(stopAfter);
  const int level = JUX::GetMemUsed();
  for (int stopAfter : stops) {
    cycle(stopAfter);
    EXPECT_EQ(JUX::GetMemUsed(), level) << "stopped after " << stopAfter << " frames";
  }
}

TEST_F(Ceremony, PictureOfTheWinner) {
  testsupport::DrawWithGL();
  Statistics s{{1000, 300, 0, 0}, {{4, 1, 0}, {2, 0, 0}, {0, 0, 1}, {}}, {2, 1, 0, 0}, {3, 8, 2, 1}, {}};
  Load(s);
  pads->SetIsHuman(0, 1);
  eg->Start();
  Frame();
  A(0);
  RunToEndPause();
  Frames(90);
  testsupport::DrawCheckAndShoot("ceremony_winner.png", [] {});
  EXPECT_EQ(gi->GetWinnerIx(), 0);
}

}  // namespace
