// One step of a person's turn onto a chosen square, played through the turn
// machine with the pad: the pick-ups the piece takes there and the dangers
// that stop it, each to the end of the turn.
#include "tests/board/BoardPlay.h"

namespace boardtest {
namespace {

class LandingTest : public BoardPlayTest {
 protected:
  void SetUp() override {
    BoardPlayTest::SetUp();
    CL_ControllerManager->SetIsHuman(0, 1);
    StartGame(0);
    board_->TutorialNumber = 99;  // no tour
    board_->TutorialTime = -1;
    Frame();
    gi_->DudeInventory[0]->SetNumCredits(1000);
  }
  // A square next to `to` from which player 0 may step onto it; the step's
  // direction into *dir.
  BOARDCOORDS NextTo(BOARDCOORDS to, int* dir) {
    for (int d : {1, 2, 4, 8}) {
      const int back = d == 1 ? 4 : d == 4 ? 1 : d == 2 ? 8 : 2;
      const BOARDCOORDS from = BOARDMANAGER::GetDestinationFromDirection(to, back);
      if (!board_->IsEmptySquare(from, 0) || board_->IsSquareDangerType(from)) continue;
      if (!(board_->GetPossibleDirections(0, from.Row, from.Col) & d)) continue;
      *dir = d;
      return from;
    }
    return {-1, -1};
  }
  // Player 0's turn from `from`, one step in `dir` with `moves` to go, the
  // step confirmed with A; frames until the turn has ended and the next
  // slot's has begun.
  void StepOnto(BOARDCOORDS from, int dir, int moves, void (*before)(BOARDMANAGER*) = nullptr) {
    board_->CursorState = BOARDMANAGER::CURSORSTATE_NULL;
    board_->CurDudeNum = 0;
    board_->MoveDudeToCoords(0, from);
    board_->SetCursorState(BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER);
    // The camera's flight, and the piece done turning, before the roll.
    for (int f = 0; f < 600 && board_->CursorState == BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER; ++f) Frame();
    if (before) before(board_);
    board_->NumMovesRolled = board_->NumMovesRemaining = moves;
    board_->CurCursorDirection[0] = dir;
    board_->SetCursorState(BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION);
    for (int f = 0; f < 6; ++f) Frame();  // the last presses let go
    Press(0, PAD_BUTTON_A);
    // Once the piece has reached the square, any moves it still has are
    // walked on with A, in the first direction open.
    bool ended = false, walked = false;
    arrived_ = -1;
    for (int f = 0; f < 60 * 60 && !ended; ++f) {
      const int state = board_->CursorState;
      Frame();
      walked |= board_->CharState[0] == BOARDMANAGER::CHARSTATE_MOVING;
      if (arrived_ < 0 && walked && board_->CharState[0] == BOARDMANAGER::CHARSTATE_NULL) arrived_ = Credits();
      if (arrived_ >= 0 && f % 30 == 29 && board_->CurDudeNum == 0 && board_->CursorState == BOARDMANAGER::CURSORSTATE_SELECTINGDIRECTION) {
        const int open = board_->PossibleDirections;
        board_->CurCursorDirection[0] = open & 1 ? 1 : open & 2 ? 2 : open & 4 ? 4 : 8;
        Press(0, PAD_BUTTON_A);
      }
      ended = state == BOARDMANAGER::CURSORSTATE_ENDINGTURN && board_->CursorState != state;
    }
    ASSERT_TRUE(ended) << "the turn ended";
  }
  BOARDCOORDS FirstDanger() const {
    for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i)
      if (board_->DangerType[i] != DANGERTYPE_NULL && board_->DangerCoords[i][0].Row >= 0) return board_->DangerCoords[i][0];
    return {-1, -1};
  }
  int Count(BOARDSQUARETYPE type) const {
    int n = 0;
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) n += board_->BoardSquare[r][c]->GetType() == type;
    return n;
  }
  int Credits() const { return gi_->DudeInventory[0]->GetNumCredits(); }
  int arrived_ = -1;  // the credits once the piece stood on the square
};

TEST_F(LandingTest, EachDangerStopsThePieceAndTakesItsToll) {
  struct Case {
    DANGERTYPE type;
    int minLeft, maxLeft;  // credits left of 1000
  };
  // Fish: nothing taken. Whirlpool: 25 to 74 per cent, then half of what is
  // left. Waterspout: 50 to 99 per cent. Typhoon: 25 to 74 per cent.
  const Case cases[] = {{DANGERTYPE_FISHTAIL, 1000, 1000},
                        {DANGERTYPE_WHIRLPOOL, 130, 375},
                        {DANGERTYPE_WATERSPOUT, 10, 500},
                        {DANGERTYPE_TYPHOON, 260, 750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    gi_->DudeInventory[0]->SetNumCredits(1000);
    const int pot = gi_->LostAndFoundCredits;
    const BOARDCOORDS danger = FirstDanger();
    ASSERT_GE(danger.Row, 0);
    int dir = 0;
    const BOARDCOORDS from = NextTo(danger, &dir);
    ASSERT_GE(from.Row, 0);
    PrevDangerType = c.type - 1;
    // Nothing can slide from a square boxed in: the typhoon is then refused.
    if (c.type == DANGERTYPE_TYPHOON && Board_SameSquare(board_->FindBCLongestStraight(danger), danger)) continue;
    StepOnto(from, dir, 1);
    EXPECT_EQ(board_->CurDangerType, c.type);
    EXPECT_GE(Credits(), c.minLeft);
    EXPECT_LE(Credits(), c.maxLeft);
    // The toll goes to lost and found (a typhoon's, of every piece it slides).
    if (c.type == DANGERTYPE_TYPHOON) {
      EXPECT_GE(gi_->LostAndFoundCredits - pot, 1000 - Credits());
    } else if (c.type != DANGERTYPE_WHIRLPOOL) {
      EXPECT_EQ(gi_->LostAndFoundCredits - pot, 1000 - Credits());
    }
    const BOARDCOORDS at = board_->CurDudeCoords[0];
    switch (c.type) {
      case DANGERTYPE_FISHTAIL:
        EXPECT_TRUE(Board_SameSquare(at, from)) << "tossed back to where the turn began";
        break;
      case DANGERTYPE_WATERSPOUT: {
        const float d = BOARDMANAGER::Distance(at, danger);
        EXPECT_GE(d, 5.9f);
        EXPECT_LE(d, 14.1f);
        break;
      }
      case DANGERTYPE_TYPHOON:
        EXPECT_LE(BOARDMANAGER::Distance(at, danger), 3.0f);
        EXPECT_TRUE(at.Row == danger.Row || at.Col == danger.Col) << "slid in a straight line";
        break;
      case DANGERTYPE_WHIRLPOOL: {
        EXPECT_EQ(gi_->DudeEffect[0], DUDEEFFECT_WHIRLPOOL);
        EXPECT_TRUE(Board_SameSquare(at, {0, 0})) << "out of play";
        EXPECT_EQ(board_->SquareOccupiedBy({0, 0}), -1);
        // Its next turn brings it back, far from the square it left.
        board_->CursorState = BOARDMANAGER::CURSORSTATE_NULL;
        board_->CurDudeNum = 0;
        board_->SetCursorState(BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER);
        EXPECT_EQ(gi_->DudeEffect[0], DUDEEFFECT_NONE);
        EXPECT_GT(BOARDMANAGER::Distance(board_->CurDudeCoords[0], danger), 4.0f);
        break;
      }
      default: break;
    }
    EXPECT_FALSE(board_->IsSquareDangerType(danger)) << "the danger moved on";
  }
}

TEST_F(LandingTest, ALifePreserverIsUsedUpOnTheFirstDanger) {
  const BOARDCOORDS danger = FirstDanger();
  int dir = 0;
  const BOARDCOORDS from = NextTo(danger, &dir);
  ASSERT_GE(from.Row, 0);
  gi_->DudeImmune[0] = 1;
  StepOnto(from, dir, 1);
  EXPECT_TRUE(Board_SameSquare(board_->CurDudeCoords[0], danger)) << "it stays where it landed";
  EXPECT_EQ(Credits(), 1000);
  EXPECT_EQ(gi_->DudeImmune[0], 0);
  EXPECT_TRUE(board_->IsSquareDangerType(danger)) << "the danger was not set off";
}

TEST_F(LandingTest, PickUpsTakeEffectWhereThePieceStops) {
  struct Case {
    const char* what;
    BOARDSQUARETYPE type;
    int value;
    void (*before)(BOARDMANAGER*);
    int credits;  // gained
  };
  const Case cases[] = {
      {"credits", BOARDSQUARETYPE_CREDIT, 40, nullptr, 40},
      {"credits after the lettuce", BOARDSQUARETYPE_CREDIT, 40, [](BOARDMANAGER* b) { b->DoubleCredits = 1; }, 80},
      {"roll again", BOARDSQUARETYPE_ROLLAGAIN, 0, nullptr, 0},
      {"quicksand", BOARDSQUARETYPE_QUICKSAND, 0, nullptr, 0},
      {"a life preserver", BOARDSQUARETYPE_IMMUNE, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BOARDCOORDS at = board_->FindEmptySquareArea();
    BOARDSQUARE* sq = board_->Square(at);
    sq->SetType(c.type, -1);
    if (c.value) sq->SetValue(c.value);
    int dir = 0;
    const BOARDCOORDS from = NextTo(at, &dir);
    ASSERT_GE(from.Row, 0);
    const int before = Credits(), kinds = Count(c.type);
    gi_->DudeRollAgain[0] = gi_->DudeLoseTurn[0] = gi_->DudeImmune[0] = 0;
    StepOnto(from, dir, 1, c.before);
    EXPECT_EQ(board_->CurDudeNum, c.type == BOARDSQUARETYPE_ROLLAGAIN ? 0 : 1) << "roll again: the same player next";
    EXPECT_EQ(arrived_ - before, c.credits);
    EXPECT_EQ(gi_->DudeLoseTurn[0], c.type == BOARDSQUARETYPE_QUICKSAND ? 1 : 0);
    EXPECT_EQ(gi_->DudeImmune[0], c.type == BOARDSQUARETYPE_IMMUNE ? 1 : 0);
    EXPECT_EQ(Count(c.type), kinds) << "a new one is put elsewhere";
    EXPECT_NE(board_->Square(at)->GetType(), c.type) << "not where it was taken";
  }
}

TEST_F(LandingTest, AFavourIsPutBackOnlyWhileTheDeckHasSomeToGive) {
  for (int left : {1, 0}) {
    SCOPED_TRACE(left);
    const BOARDCOORDS at = board_->FindEmptySquareArea();
    board_->Square(at)->SetType(BOARDSQUARETYPE_FAVOR1, -1);
    board_->BoardLayoutInfo.NumFavorIcons[1] = left;
    int dir = 0;
    const BOARDCOORDS from = NextTo(at, &dir);
    ASSERT_GE(from.Row, 0);
    const int kinds = Count(BOARDSQUARETYPE_FAVOR1), held = gi_->DudeInventory[0]->GetNumTrinkets(1);
    StepOnto(from, dir, 1);
    EXPECT_EQ(gi_->DudeInventory[0]->GetNumTrinkets(1), held + 1) << at.Row << "," << at.Col << " from " << from.Row << "," << from.Col
                                                                  << " now " << board_->CurDudeCoords[0].Row << "," << board_->CurDudeCoords[0].Col;
    EXPECT_EQ(Count(BOARDSQUARETYPE_FAVOR1), kinds - 1 + left);
  }
}

}  // namespace
}  // namespace boardtest
