// Micro game 2, the face squares: the deal, a person's best play (the bonus
// first, then every pair: 450), the octopus that takes everything, Y, and the
// computer's stopping totals.
#include <cstring>

#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_02;

class Micro02 : public MicroTest {
 protected:
  G* g = CL_Micro_02;
  // The test's own copy of the highlighted square. Only TurnAt moves it, so a D-pad tap sent
  // elsewhere would make later turns land on the wrong square.
  int cursor = 0;
  void WaitForRunning() {
    WaitFor([this] { return g->Mode == G::MODE_RUNNING || g->GetIsDone(); });
  }
  void OpenAsPerson() {
    MicroTest::OpenAsPerson([this] { g->Start(0); }, 40);
    cursor = 0;
  }
  // The grid is five wide: from square 0, square 13 takes three taps right and two down. The wait
  // also ends when the game is done, so callers check how the turn came out.
  void TurnAt(int k) {
    TapCursorTo(&cursor, k, 5, [](u16 b) { Tap(b); });
    Tap(PAD_BUTTON_A);
    WaitForRunning();
  }
  int SquareWith(int face, int skip = -1) {
    for (int k = 0; k < 20; k++)
      if (g->FaceSquares[k].iWhichFace == face && k != skip) return k;
    return -1;
  }
};

TEST_F(Micro02, TheDealHoldsNinePairsTheOctopusAndTheBonusNeverOnSquareZero) {
  for (int seed = 1; seed <= 20; seed++) {
    JUX::RandomInit(seed);
    g->Start(0);
    int count[16] = {};
    for (const auto& s : g->FaceSquares) count[s.iWhichFace]++;
    EXPECT_EQ(count[G::FACE_OCTOPUS], 1);
    EXPECT_EQ(count[G::FACE_BONUS], 1);
    int pairs = 0;
    // Only the octopus is skipped, so the bonus must be numbered outside 1 to 14, or its single
    // square would fail the 0-or-2 check.
    for (int f = 1; f <= 14; f++) {
      if (f == G::FACE_OCTOPUS) continue;
      EXPECT_TRUE(count[f] == 0 || count[f] == 2) << f;
      pairs += count[f] == 2;
    }
    EXPECT_EQ(pairs, 9);
    EXPECT_NE(g->FaceSquares[0].iWhichFace, G::FACE_OCTOPUS);
    EXPECT_NE(g->FaceSquares[0].iWhichFace, G::FACE_BONUS);
    g->Stop();
  }
}

TEST_F(Micro02, ThePersonsBestPlayDoublesEveryMatchAndEndsOnTheNineteenthSquare) {
  OpenAsPerson();
  TurnAt(SquareWith(G::FACE_BONUS));
  EXPECT_EQ(g->bGot2x, 1);
  // The nine matches are worth 5, 10 and so on to 45, which is 225, and the bonus doubles that to
  // 450.
  int expect = 0, worth = 5;
  int done[21] = {};
  for (int k = 0; k < 20; k++) {
    const int f = g->FaceSquares[k].iWhichFace;
    // A face already marked in done was matched through its partner, so the second square of a
    // pair is passed over.
    if (f == G::FACE_OCTOPUS || f == G::FACE_BONUS || done[f]) continue;
    done[f] = 1;
    TurnAt(k);
    EXPECT_EQ(g->iCurrentScore, expect) << "a first face scores nothing";
    TurnAt(SquareWith(f, k));
    expect += 2 * worth;
    worth += 5;
    EXPECT_EQ(g->iCurrentScore, expect);
  }
  EXPECT_EQ(g->iNumFlipped, 19);
  RunToDone(g, 10);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), 450);
}

TEST_F(Micro02, TheOctopusTakesEverythingAndYKeepsTheTotal) {
  OpenAsPerson();
  const int f = g->FaceSquares[0].iWhichFace;
  TurnAt(0);
  TurnAt(SquareWith(f, 0));
  EXPECT_EQ(g->iCurrentScore, 5);
  TurnAt(SquareWith(G::FACE_OCTOPUS));
  RunToDone(g, 10);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), 0);
  EXPECT_STREQ(CL_PromptManager->GetText(), "Easy Come, Easy Go!");
  g->Stop();

  OpenAsPerson();
  TurnAt(0);
  // The second game has its own deal, so the face on square 0 is read again.
  TurnAt(SquareWith(g->FaceSquares[0].iWhichFace, 0));
  Tap(PAD_BUTTON_Y);
  RunToDone(g, 5);
  EXPECT_EQ(g->GetResult(), 5);
}

TEST_F(Micro02, TheComputerStopsAtItsTotalOrLosesToTheOctopus) {
  for (int seed = 1; seed <= 30; seed++) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    g->Start(0);
    const int t = g->iAITargetScore;
    EXPECT_TRUE((t >= 300 && t <= 449) || (t >= 10 && t <= 199));
    // All thirty seeds check the drawn target, but only the first six are played out.
    if (seed <= 6) {
      RunToDone(g, 200);
      ASSERT_TRUE(g->GetIsDone());
      const int r = g->GetResult();
      // The computer may end with 0 from the octopus, with its target reached, or with all but one
      // square turned.
      EXPECT_TRUE(r == 0 || r >= t || g->iNumFlipped == 19) << r << " stopping at " << t;
    }
    g->Stop();
  }
}

}  // namespace
