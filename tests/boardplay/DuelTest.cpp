// Rock, paper, scissors between two players on deck 0: who beats whom, a
// tied round played again, two computers to the end with the loser's half
// credit, the game speed, the camera beside the pair, and no duel with a
// visitor.
#include "tests/boardplay/BoardPlayFixture.h"

namespace {

using namespace boardplay;
using R = BOARDMANAGER::RPSRESULTS;

constexpr BOARDCOORDS kA = {7, 10}, kB = {7, 11};

class Duel : public BoardPlay {
 protected:
  void SetUp() override {
    BoardPlay::SetUp();
    MakeBoard(0);
    ClearIcons();
    Place(0, kA);
    Place(1, kB);
    b->CurDudeNum = 0;
    b->CurDudeTagged = 1;
    b->CurCursorCoords = kA;
  }
  // Frames until the round is chosen (the pieces are ready).
  void RunToChoosing() {
    ASSERT_TRUE(RunUntil([&] { return b->RPSState == BOARDMANAGER::RPSSTATE_CHOOSING; }, 10));
  }
};

TEST_F(Duel, RockBeatsScissorsBeatsPaperBeatsRock) {
  const struct {
    int a, b, beats;
  } cases[] = {{R::RPSRESULTS_ROCK, R::RPSRESULTS_SCISSORS, 1}, {R::RPSRESULTS_SCISSORS, R::RPSRESULTS_PAPER, 1},
               {R::RPSRESULTS_PAPER, R::RPSRESULTS_ROCK, 1},    {R::RPSRESULTS_SCISSORS, R::RPSRESULTS_ROCK, 0},
               {R::RPSRESULTS_ROCK, R::RPSRESULTS_ROCK, 0},     {R::RPSRESULTS_PAPER, R::RPSRESULTS_SCISSORS, 0}};
  for (const auto& k : cases) EXPECT_EQ(BOARDMANAGER::RPSBeats(k.a, k.b), k.beats) << k.a << " v " << k.b;
}

TEST_F(Duel, TwoComputersPlayToTwoWinsAtTheComputerSpeedAndTheWinnerTakesHalf) {
  gi->DudeInventorySetNumCredits(0, 101);
  gi->DudeInventorySetNumCredits(1, 101);
  b->SetCursorState(STATE::CURSORSTATE_ROCKPAPERSCISSORS);
  EXPECT_EQ(b->NumMovesRemaining, 0);
  EXPECT_STREQ(b->strRegularPrompt, "Tobrik and Miss Lussa play\nRock, Paper, Scissors!");
  RunToChoosing();
  EXPECT_FLOAT_EQ(gi->CurAISpeed, gi->AISpeed);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_ROCKPAPERSCISSORS, 120));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  EXPECT_FLOAT_EQ(b->CursorStateTime, 3.0f);
  const int won = b->RPSScores[0] == 2 ? 0 : 1;
  EXPECT_EQ(b->RPSScores[won], 2);
  EXPECT_LT(b->RPSScores[1 - won], 2);
  EXPECT_EQ(Credits(b->RPSDudes[won]), 101 + 50);
  EXPECT_EQ(Credits(b->RPSDudes[1 - won]), 51) << "the odd credit stays with the loser";
  EXPECT_FLOAT_EQ(gi->CurAISpeed, 1.0f);
}

TEST_F(Duel, ATiedRoundIsPlayedAgainAndAPersonsChoiceCounts) {
  CL_ControllerManager->SetIsHuman(0, 1);
  b->SetCursorState(STATE::CURSORSTATE_ROCKPAPERSCISSORS);
  RunToChoosing();
  EXPECT_FLOAT_EQ(gi->CurAISpeed, 1.0f) << "a person's duel runs at normal speed";
  const int human = b->RPSDudes[0] == 0 ? 0 : 1;
  // Both rock: a tie, nobody scores, and the next round is chosen.
  Press(PAD_BUTTON_Y);
  b->RPSChoices[1 - human] = R::RPSRESULTS_ROCK;
  ASSERT_TRUE(RunUntil([&] { return b->RPSState == BOARDMANAGER::RPSSTATE_DOINGCHOICE; }, 10));
  EXPECT_EQ(b->RPSChoices[human], R::RPSRESULTS_ROCK);
  EXPECT_EQ(b->RPSScores[0] + b->RPSScores[1], 0);
  EXPECT_NE(std::string(b->strRegularPrompt).find("ties with"), std::string::npos) << b->strRegularPrompt;
  RunToChoosing();
  // B is scissors, against paper.
  Press(PAD_BUTTON_B);
  b->RPSChoices[1 - human] = R::RPSRESULTS_PAPER;
  ASSERT_TRUE(RunUntil([&] { return b->RPSState == BOARDMANAGER::RPSSTATE_DOINGCHOICE; }, 10));
  EXPECT_EQ(b->RPSScores[human], 1);
  EXPECT_EQ(b->RPSScores[1 - human], 0);
}

TEST_F(Duel, TheCameraStandsBesideThePairOnAnOpenSide) {
  b->SetCursorState(STATE::CURSORSTATE_ROCKPAPERSCISSORS);
  const JUX::VECTOR3 mid = (b->DudeManager->GetDudePosition(0) + b->DudeManager->GetDudePosition(1)) * 0.5f;
  EXPECT_FLOAT_EQ(b->RPSCameraLookAtDes.x, mid.x);
  EXPECT_FLOAT_EQ(b->RPSCameraLookAtDes.y, mid.y);
  // The pair stands east-west in the open hall: the camera is north of it.
  EXPECT_FLOAT_EQ(b->RPSCameraPositionDes.y - b->RPSCameraLookAtDes.y, 90.0f);
  EXPECT_FLOAT_EQ(b->RPSCameraPositionDes.z - b->RPSCameraLookAtDes.z, 112.5f);
  // Seen from the north, the eastern piece stands on the left.
  EXPECT_EQ(b->RPSDudes[0], 1);
  EXPECT_EQ(b->RPSDudes[1], 0);
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_FLOAT_EQ(b->RPSCameraPositionCur.y, b->RPSCameraPositionDes.y) << "there after a second";
}

TEST_F(Duel, NoDuelWithAVisitor) {
  b->CurDudeTagged = 4;
  b->SetCursorState(STATE::CURSORSTATE_ROCKPAPERSCISSORS);
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
}

}  // namespace
