// What a stopped piece's square does on deck 0, and every kind of door with
// the screens behind it: the cash machine, a mystery door's micro games in
// turn, the auction, a minigame door that hands the game to the shell, the
// last opener, the entrance fee, the hypno disc's victim and the trading post.
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_PopQueryManager.h"
#include "tests/boardplay/BoardPlayFixture.h"

namespace {

using namespace boardplay;

// Row 7, column 10. Most tests that need a plain square use this one and give it its type
// themselves, since SetUp has cleared the board's icons.
constexpr BOARDCOORDS kHall = {7, 10};

// A test puts player 0 on a prepared square with the machine in WAITINGFORCHAR, calls
// StartSquareActivity itself and then runs frames until the state it started is left. What is
// checked afterwards is the state that follows and what changed in the game info, which outlives
// the board.
class Activities : public BoardPlay {
 protected:
  // The order matters: the base class sets gi, MakeBoard needs gi and sets b, and ClearIcons walks
  // the squares of b. The 100 credits are the sum the auction test takes its bids from.
  void SetUp() override {
    BoardPlay::SetUp();
    MakeBoard(0);
    ClearIcons();
    b->CurDudeNum = 0;
    for (int p = 0; p < 4; ++p) gi->DudeInventorySetNumCredits(p, 100);
  }
  // The screens and micro games are loaded once per program, so one left running by an assertion
  // that ended the test early would reach the next test. They are put away while the board still
  // exists; the base class deletes it last.
  void TearDown() override {
    gi->ShutdownMicrogames();
    if (CL_BuyPointsManager) CL_BuyPointsManager->Show(0, 0);
    BoardPlay::TearDown();
  }
  // Player 0 has stopped on the square.
  void StopOn(BOARDCOORDS at) {
    // Piece and cursor have to agree on the square. The state is assigned directly, not through
    // SetCursorState, so that no entry work of a state runs before the test starts the activity.
    Place(0, at);
    b->CurCursorCoords = at;
    b->CursorState = STATE::CURSORSTATE_WAITINGFORCHAR;
  }
  // A door of deck 0 made into the kind asked for, with player 0 on it.
  BOARDSQUARE* StopOnDoor(int flags, int minigame = 0) {
    // The search goes row by row and leaves out the top and bottom rows. It takes the first match,
    // so repeated calls in one test come back to the same door, and whatever an earlier visit
    // changed on it has to be set again below.
    BOARDSQUARE* d = FindDoor([](BOARDSQUARE* s) { return s->Row > 0 && s->Row < g_NumBoardRows - 1; });
    EXPECT_NE(d, nullptr);
    // The kinds are separate flags that add up, so the old ones go first. A sold auction door, for
    // instance, has become a pay-to-play door by the next call. With flags 0 the door stays a
    // plain minigame door.
    d->ClearDoorFlags();
    if (flags & DOORFLAG_MYSTERY) d->SetDoorIsMystery(1);
    if (flags & DOORFLAG_ATM) d->SetDoorIsATM(1);
    if (flags & DOORFLAG_AUCTION) d->SetDoorIsAuction(1);
    if (flags & DOORFLAG_PAYTOPLAY) d->SetDoorIsPayToPlay(1);
    d->SetDoorMinigameIndex(minigame);
    // Trinket 7 in colour 1 is what the tests later look for in CurTrinketID, CurTrinketColor and
    // the winner's inventory.
    d->SetDoorTrinketID(7);
    d->SetDoorColor(1);
    // The info is edited in a local copy and takes effect with SetDoorInfo. LastOpener -1 means
    // nobody; were it still 0 from an earlier visit, player 0 would be turned away and no activity
    // would start.
    DOORINFO info = d->GetDoorInfo();
    info.LastOpener = -1;
    d->SetDoorInfo(info);
    StopOn({d->Row, d->Col});
    return d;
  }
};

TEST_F(Activities, WhatEachSquareStarts) {
  const struct {
    BOARDSQUARETYPE type;
    STATE state;
  } cases[] = {
      {BOARDSQUARETYPE_EMPTY, STATE::CURSORSTATE_SQUAREACTIVITYDONE},
      {BOARDSQUARETYPE_CREDIT, STATE::CURSORSTATE_SQUAREACTIVITYDONE},
      {BOARDSQUARETYPE_KUVO_DRUMSTICK, STATE::CURSORSTATE_SQUAREACTIVITYDONE},
      {BOARDSQUARETYPE_ROLLAGAIN, STATE::CURSORSTATE_SQUAREACTIVITYDONE},
      {BOARDSQUARETYPE_KUVO_PENGUIN, STATE::CURSORSTATE_SQUAREACTIVITYDONE},
      {BOARDSQUARETYPE_DANGER_WHIRLPOOL, STATE::CURSORSTATE_DODANGEREFFECT},
      {BOARDSQUARETYPE_PORTHOLE, STATE::CURSORSTATE_DOINGPORTHOLEEFFECT},
      {BOARDSQUARETYPE_HYPNO, STATE::CURSORSTATE_SQACT_CHOOSEHYPNO},
  };
  // Every row reuses the same square, and StopOn brings the machine back to WAITINGFORCHAR from
  // whatever state the row before ended in.
  for (const auto& k : cases) {
    b->Square(kHall)->SetType(k.type, 0);
    StopOn(kHall);
    b->StartSquareActivity();
    EXPECT_EQ(b->CursorState, k.state) << k.type;
    if (k.type == BOARDSQUARETYPE_HYPNO) {
      EXPECT_EQ(b->Square(kHall)->GetType(), BOARDSQUARETYPE_EMPTY) << "the disc is used up";
      CL_HudManager->StopHypno();
    }
  }
  // A life preserver used on this very square keeps the danger away.
  b->Square(kHall)->SetType(BOARDSQUARETYPE_DANGER_TYPHOON, -1);
  StopOn(kHall);
  // Both values are needed: that a preserver was used this turn, and where. They match the square
  // here, so the typhoon ends as done and not in DODANGEREFFECT as the whirlpool row does.
  b->ImmunityWasUsedThisTurn = 1;
  b->ImmunityBoardCoords = kHall;
  b->StartSquareActivity();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  // A visitor starts nothing, wherever it stops.
  b->CurDudeNum = 4;
  // Slots 0 to 3 are the players, so slot 4 is a visitor's. StopOn always moves player 0, hence
  // the piece and the state are set by hand.
  Place(4, kHall);
  b->CursorState = STATE::CURSORSTATE_WAITINGFORCHAR;
  b->StartSquareActivity();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
}

TEST_F(Activities, TheCashMachineDoorOpensAtOnceAndEndsWithItsScreen) {
  StopOnDoor(DOORFLAG_ATM);
  // The count lives in the game info and may carry doors from earlier tests, so only the
  // difference is checked.
  const int opened = gi->iNumDoorsOpened[0];
  b->StartSquareActivity();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_DOINGATM);
  EXPECT_EQ(gi->iNumDoorsOpened[0], opened + 1);
  EXPECT_EQ(b->SetDoorOwner, 0);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SQACT_DOINGATM, 60));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
}

TEST_F(Activities, MysteryDoorsPlayTheMicroGamesInTurnAndPayTheirCredits) {
  // Which game comes first is not known, so the first visit only records it. Seven visits over six
  // games make the index wrap once: after 5 comes (5 + 1) % 6 = 0.
  int last = -1;
  for (int visit = 0; visit < 7; ++visit) {
    StopOnDoor(DOORFLAG_MYSTERY);
    b->StartSquareActivity();
    ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_DOINGMICROGAME);
    if (last >= 0) {
      EXPECT_EQ(b->MicroGameIx, (last + 1) % 6) << "visit " << visit;
    }
    last = b->MicroGameIx;
    // Visits 0 and 1 run to the game's own end, where the pay is not known beforehand and must
    // only not be negative. From visit 2 on the result is fixed at 25, so the exact sum can be
    // checked.
    if (visit > 1) {
      // The rest are cut short: the game ends with a result as its own end would.
      CL_MICROFRAME* games[] = {CL_Micro_00, CL_Micro_01, CL_Micro_02, CL_Micro_03, CL_Micro_04, CL_Micro_05};
      games[last]->IsDone = 1;
      games[last]->Result = 25;
    }
    const int before = Credits(0);
    ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_DOINGMICROGAME, 240)) << "micro game " << last;
    EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
    if (visit > 1) {
      EXPECT_EQ(Credits(0), before + 25);
    }
    EXPECT_GE(Credits(0), before);
  }
}

TEST_F(Activities, AMinigameDoorIsEnteredThroughTheCameraAndHandsTheGameToTheShell) {
  BOARDSQUARE* d = StopOnDoor(0, 4);
  b->StartSquareActivity();
  ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_WAITINGFORDOORENTRY);
  EXPECT_EQ(b->DoorIsOpening, 1);
  // Thirty frames are half a second, which is too short for the camera move; the game must still
  // belong to the board.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(gi->GameState, GAMESTATE_BOARD) << "not before the camera is in";
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_WAITINGFORDOORENTRY, 10));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_MOVINGOUTOFDOOR);
  EXPECT_EQ(gi->GameState, GAMESTATE_MINIGAME);
  EXPECT_EQ(gi->NextGameState, GAMESTATE_BOARD);
  EXPECT_EQ(gi->mgiCurMinigame, 4);
  EXPECT_EQ(gi->CurTrinketID, 7);
  EXPECT_EQ(gi->CurTrinketColor, 1);
  EXPECT_EQ(gi->PauseNotAllowed, 1);
  EXPECT_EQ(b->SetDoorOwnerCoords.Row, d->Row);
  EXPECT_EQ(b->NumMovesRemaining, 0);
  // The camera came in front of the door and pushed toward it.
  const JUX::VECTOR3 door = Board_SquarePosition({d->Row, d->Col});
  EXPECT_FLOAT_EQ(b->DoorCameraLookAtCur.x, door.x);
  // Distances are compared instead of coordinates, so the check holds whichever way the door
  // faces.
  EXPECT_LT((b->DoorCameraPositionCur - b->DoorCameraLookAtCur).Length(), (b->DoorCameraPositionDes - b->DoorCameraLookAtDes).Length());
}

TEST_F(Activities, ADoorWithoutAMinigameBehindItLetsTheTurnGoOn) {
  StopOnDoor(0, -1);
  b->StartSquareActivity();
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_WAITINGFORDOORENTRY, 10));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  EXPECT_EQ(gi->GameState, GAMESTATE_BOARD);
}

TEST_F(Activities, TheLastOpenerIsTurnedAway) {
  BOARDSQUARE* d = StopOnDoor(DOORFLAG_ATM);
  // StopOnDoor has just set LastOpener to -1, so it is overwritten afterwards. Without this the
  // door would go to DOINGATM.
  DOORINFO info = d->GetDoorInfo();
  info.LastOpener = 0;
  d->SetDoorInfo(info);
  b->StartSquareActivity();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  EXPECT_FLOAT_EQ(b->CursorStateTime, 2.0f);
  EXPECT_STREQ(b->strRegularPrompt, "Tobrik, you opened\nthis door last!");
}

// The fee is 500: 600 credits leave 100, and 499 is the highest sum that still falls short. That
// case also passes through the ENTRANCEFEE state before the turn goes on.
TEST_F(Activities, TheEntranceFeeAnsweredYesNoAndWithoutTheCredits) {
  const struct {
    const char* what;
    int credits;
    int human;  // a person answers no
    STATE then;
    int paid;
  } cases[] = {
      {"yes", 600, 0, STATE::CURSORSTATE_WAITINGFORDOORENTRY, 500},
      {"no", 600, 1, STATE::CURSORSTATE_SQUAREACTIVITYDONE, 0},
      {"without the credits", 499, 0, STATE::CURSORSTATE_SQUAREACTIVITYDONE, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    StopOnDoor(DOORFLAG_PAYTOPLAY, 3);
    gi->DudeInventorySetNumCredits(0, k.credits);
    CL_ControllerManager->SetIsHuman(0, k.human);
    b->StartSquareActivity();
    ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_ENTRANCEFEE);
    EXPECT_EQ(gi->mgiCurMinigame, 3);
    if (k.human) {
      // Selection 0 is the answer no. Setting IsDone closes the question without the pad, and the
      // board reads both in the frames that follow.
      CL_PopQueryManager->SetSelection(0);
      CL_PopQueryManager->IsDone = 1;
    }
    ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SQACT_ENTRANCEFEE, 20));
    EXPECT_EQ(b->CursorState, k.then);
    EXPECT_EQ(Credits(0), k.credits - k.paid);
    EXPECT_FALSE(CL_PopQueryManager->GetRender()) << "the question is put away";
  }
}

TEST_F(Activities, AnAuctionSellsTheDoorsFavourOrOnATieSellsNothing) {
  for (int tie : {0, 1}) {
    SCOPED_TRACE(tie ? "a tie" : "one high bidder");
    BOARDSQUARE* d = StopOnDoor(DOORFLAG_AUCTION, 2);
    b->StartSquareActivity();
    ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_WAITINGFORDOORENTRY, 10));
    ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS);
    EXPECT_EQ(gi->CurTrinketID, 7);
    ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS, 60));
    ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_DOINGAUCTION);
    // The bidding is the screen's own; here the bids are put down as they close.
    CL_BUYPOINTSMANAGER* bp = CL_BuyPointsManager;
    // RunUntil stops as soon as the screen reports done, and the bids are written before the next
    // Frame lets the board read them. They replace whatever the computers bid.
    ASSERT_TRUE(RunUntil([&] { return bp->GetIsDone() != 0; }, 60));
    const int bids[4] = {40, tie ? 40 : 10, 0, 0};
    for (int p = 0; p < 4; ++p) {
      bp->PointsPurchased[p] = bids[p];
      // The bids are already taken from the credits at this point. Player 0 is left with 100 - 40
      // = 60; a tie gives the 40 back, and an outbid player 1 goes from 90 to 100 again.
      gi->DudeInventorySetNumCredits(p, 100 - bids[p]);
    }
    Frame();
    EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
    EXPECT_FLOAT_EQ(b->CursorStateTime, 1.5f);
    if (tie) {
      EXPECT_EQ(b->ChosenPlayer, -1);
      EXPECT_EQ(Credits(0), 100);
      EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 7), -1);
      EXPECT_TRUE(d->GetDoorIsAuction()) << "the door stays an auction";
    } else {
      EXPECT_EQ(b->ChosenPlayer, 0);
      EXPECT_EQ(Credits(0), 60);
      EXPECT_EQ(Credits(1), 100);
      EXPECT_EQ(gi->DudeInventoryGetTrinketColor(0, 7), 1);
      EXPECT_FALSE(d->GetDoorIsAuction());
      EXPECT_TRUE(d->GetDoorIsPayToPlay());
      // The winning case runs first and the inventory outlives the board, so the trinket has to go
      // before the tie expects to find none.
      gi->DudeInventoryRemoveTrinket(0, 7);
    }
  }
}

TEST_F(Activities, AComputerOnAHypnoDiscPicksAnotherPlayerStepByStep) {
  b->Square(kHall)->SetType(BOARDSQUARETYPE_HYPNO, -1);
  StopOn(kHall);
  b->CurDudeNum = 2;
  Place(2, kHall);
  b->StartSquareActivity();
  ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_CHOOSEHYPNO);
  // 2.4 * 60 gives 144 frames, just short of the 2.5 seconds before the first step of the choice.
  for (int i = 0; i < 2.4 * 60; ++i) Frame();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQACT_CHOOSEHYPNO) << "nothing before 2.5 s";
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SQACT_CHOOSEHYPNO, 6));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  // This has to end the test on -1, because ChosenPlayer is used as an array index below.
  ASSERT_GE(b->ChosenPlayer, 0);
  EXPECT_NE(b->ChosenPlayer, 2);
  EXPECT_EQ(gi->DudeHypnotizer[b->ChosenPlayer], 2);
}

TEST_F(Activities, TheTradingPostEndsWithItsScreen) {
  StopOn(kHall);
  // No square type leads here in these tests, so the state is entered through SetCursorState,
  // which also does its entry work.
  b->SetCursorState(STATE::CURSORSTATE_TRADINGPOST);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_TRADINGPOST, 120));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
}

}  // namespace
