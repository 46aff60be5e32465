// The board's visitors on deck 0: who may come beside whom, a spawn's square
// and cursor, what every kind of tag hands over, the cook's shot with the
// penguin's ice, and arriving and leaving through their turn states.
#include <set>

#include "CommonLib/CL_DataNPC.h"
#include "tests/boardplay/BoardPlayFixture.h"

namespace {

using namespace boardplay;

constexpr BOARDCOORDS kHall = {7, 10};  // open floor in the middle of deck 0

// Visitors live in slots 4 and 5, after the four players, and are characters 6 to 13. Tests either
// place a chosen one with Visit or let SpawnNPC pick, then call the tag and spawn methods directly
// or enter a turn state and run frames. The owners of curse and formula, the portholes and the
// leaving counters are shared between these methods and decide much of what they do.
class Npc : public BoardPlay {
 protected:
  void SetUp() override {
    BoardPlay::SetUp();
    MakeBoard(0);
    ClearIcons();
    // These values are kept in the game info and survive the board, so an earlier test's owner
    // would change who may come and what a tag hands over. An owner of -1 means nobody.
    gi->CurCurseOwner = gi->CurFormulaOwner = -1;
    gi->NPCNumPortholes = 0;
  }
  // A visitor of the character in the slot, standing on the square.
  void Visit(int slot, int ch, BOARDCOORDS at) {
    // Goes round the random pick of SpawnNPC. The character is recorded twice, in the dude manager
    // and in the board's slot, and both must agree. A leaving counter of -1 means no departure is
    // due; a tag sets it to 0 when the visitor is to go at his next turn.
    b->DudeManager->InitDude(slot, ch, -1);
    Board_SetSlotCharacter(slot, ch);
    Place(slot, at);
    b->DudeUnspawnTurnsLeft[slot] = -1;
  }
};

// In each row c is the one who would come and p the one in the other slot, -1 for nobody. The
// relation is not symmetric: 8 is accepted beside 9, but 9 not beside 8. Owners matter only in
// some rows: 8 beside 9 is refused once player 0 has the formula, while 8 alone is accepted
// although player 2 has both.
TEST_F(Npc, WhoMayComeBesideWhom) {
  const struct {
    int c, p, formula, curse;
    int ok;
  } cases[] = {
      {8, -1, 2, 2, 1},  {6, 6, -1, -1, 0}, {6, 7, -1, -1, 1},  {7, 13, -1, -1, 1}, {6, 8, -1, -1, 0},  {12, 6, -1, -1, 1},
      {13, 10, -1, -1, 0}, {8, 9, -1, -1, 1}, {8, 9, 0, -1, 0},  {9, 8, -1, -1, 0},  {9, 6, -1, -1, 0},  {10, 11, -1, -1, 1},
      {10, 11, -1, 3, 0}, {11, 10, -1, -1, 0}, {10, 12, -1, -1, 0},
  };
  for (const auto& k : cases) {
    gi->CurFormulaOwner = k.formula;
    gi->CurCurseOwner = k.curse;
    EXPECT_EQ(IsAcceptableMate(k.c, k.p), k.ok) << k.c << " beside " << k.p;
  }
}

TEST_F(Npc, ThePairsAlwaysComeTogetherAndTheOthersOnlyBesideTheirOwnKind) {
  // The first of each pair is already there and the second must come. All four directions hold
  // here, even 9 beside 8, which IsAcceptableMate refuses, so SpawnNPC does not go by that answer
  // alone.
  for (auto [partner, comes] : {std::pair{9, 8}, {8, 9}, {10, 11}, {11, 10}}) {
    Visit(4, partner, {3, 3});
    b->RemoveNPC(5);
    b->SpawnNPC(5);
    EXPECT_EQ(Board_SlotCharacter(5), comes) << "beside " << partner;
    b->RemoveNPC(4);
  }
  std::set<int> seen;
  // The pick is random, so it is repeated and collected in a set. The 40 draws have to show all
  // three possible companions of character 6 and nobody else.
  for (int i = 0; i < 40; ++i) {
    Visit(4, 6, {3, 3});
    b->RemoveNPC(5);
    b->SpawnNPC(5);
    seen.insert(Board_SlotCharacter(5));
  }
  EXPECT_EQ(seen, (std::set<int>{7, 12, 13}));
  b->RemoveNPC(4);
  b->RemoveNPC(5);
  seen.clear();
  // Both slots are empty here, so no companion limits the choice. More draws are needed than
  // above, as all of the eight have to turn up at least once.
  for (int i = 0; i < 200; ++i) {
    b->RemoveNPC(4);
    b->SpawnNPC(4);
    seen.insert(Board_SlotCharacter(4));
  }
  EXPECT_EQ(seen.size(), 8u) << "alone, any of the eight";
}

TEST_F(Npc, ASpawnedVisitorStandsOnAnEmptyFloorSquareFacingNorthWithItsCursor) {
  for (int ch : {10, 6}) {
    b->RemoveNPC(4);
    // Beside 11 the visitor is bound to be 10, which gives one case with the nasty cursor. Beside
    // 7 it is left to the draw, so the expected cursor is worked out below from the character read
    // back.
    Visit(5, ch == 10 ? 11 : 7, {3, 3});
    b->RemoveNPC(4);
    b->SpawnNPC(4);
    const BOARDCOORDS at = b->CurDudeCoords[4];
    ASSERT_GE(at.Row, 0);
    EXPECT_EQ(b->Square(at)->GetType(), BOARDSQUARETYPE_EMPTY);
    EXPECT_EQ(b->CurDudeDirection[4], BOARDDIR_NORTH);
    EXPECT_EQ(b->DudeManager->GetDudeCharIx(4), Board_SlotCharacter(4));
    const BOARDCURSORTYPE cursor = b->DudeManager->GetDude(4)->BoardCursor->GetType();
    const int ch4 = Board_SlotCharacter(4);
    EXPECT_EQ(cursor, ch4 >= 10 && ch4 <= 12 ? BOARDCURSORTYPE_NASTY : BOARDCURSORTYPE_NULL) << ch4;
    b->RemoveNPC(5);
  }
  b->RemoveNPC(4);
  EXPECT_EQ(Board_SlotCharacter(4), -1);
  EXPECT_EQ(b->DudeManager->GetDudeCharIx(4), -1);
  // Removal puts the row at 0, not -1, so the coordinates do not tell that a slot is empty; the
  // character of -1 does.
  EXPECT_EQ(b->CurDudeCoords[4].Row, 0);
}

// The wanted values are effect, not-available flag, giver and receiver. The giver is whoever has
// the thing, not who tagged: with the curse on player 1, a tag by player 0 gives {3, 0, 1, 0}. The
// counters show who leaves afterwards: the holders of formula and curse set both slots to 0, so a
// pair goes together. Teldor goes even with nothing to give, while Mobry and Pelko stay if they
// have nothing.
TEST_F(Npc, WhatEachTagHandsOver) {
  const struct {
    const char* what;
    int visitor;  // in slot 4, or -1 for a tag between players 0 and 1
    int a, b;     // tagger, tagged
    int credits, portholes, formula, curse;
    TAGEFFECTINFO want;
    int found;
    int counter4, counter5;
  } cases[] = {
      {"the curse holder tags", -1, 0, 1, 0, 0, -1, 0, {3, 0, 0, 1}, 1, -1, -1},
      {"the curse holder is tagged", -1, 0, 1, 0, 0, -1, 1, {3, 0, 1, 0}, 1, -1, -1},
      {"the formula holder is tagged", -1, 1, 0, 0, 0, 0, -1, {2, 0, 0, 1}, 1, -1, -1},
      {"two players without either duel", -1, 0, 1, 0, 0, -1, -1, {0, 1, -1, -1}, 0, -1, -1},
      {"Mobry with a porthole", 6, 0, 4, 0, 1, -1, -1, {0, 0, 4, 0}, 1, 0, -1},
      {"Mobry without", 6, 0, 4, 0, 0, -1, -1, {0, 1, 4, 0}, 1, -1, -1},
      {"Pelko with credits", 7, 0, 4, 50, 0, -1, -1, {1, 0, 4, 0}, 1, 0, -1},
      {"Pelko tags, without credits", 7, 4, 2, 0, 0, -1, -1, {1, 1, 4, 2}, 1, -1, -1},
      {"Tozzle with the formula", 9, 0, 4, 0, 0, -1, -1, {2, 0, 4, 0}, 1, 0, 0},
      {"Teldor when a player has it", 8, 0, 4, 0, 0, 2, -1, {2, 1, 4, 0}, 1, 0, 0},
      {"Kestram with the curse", 10, 3, 4, 0, 0, -1, -1, {3, 0, 4, 3}, 1, 0, 0},
      {"the eagle's lecture", 12, 4, 1, 0, 0, -1, -1, {4, 0, 4, 1}, 1, 0, -1},
      {"the cook has nothing", 13, 0, 4, 0, 0, -1, -1, {5, 1, 4, 0}, 1, -1, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    b->RemoveNPC(4);
    if (k.visitor >= 0) Visit(4, k.visitor, {9, 9});
    b->DudeUnspawnTurnsLeft[4] = b->DudeUnspawnTurnsLeft[5] = -1;
    gi->DudeInventorySetNumCredits(4, k.credits);
    gi->NPCNumPortholes = 0;
    for (int i = 0; i < k.portholes; ++i) gi->AddPortholeToNPC(2);
    gi->CurFormulaOwner = k.formula;
    gi->CurCurseOwner = k.curse;
    // A known start value, because a tag that finds nothing leaves the info alone. The row with
    // two plain players expects just these four numbers back.
    b->TagEffectInfo = {0, 1, -1, -1};
    EXPECT_EQ(b->CheckForTagEffect(k.a, k.b), k.found);
    const TAGEFFECTINFO t = b->TagEffectInfo;
    EXPECT_EQ(t.Effect, k.want.Effect);
    EXPECT_EQ(t.EffectNotAvailable, k.want.EffectNotAvailable);
    EXPECT_EQ(t.WhoHas, k.want.WhoHas);
    EXPECT_EQ(t.WhoGets, k.want.WhoGets);
    EXPECT_EQ(b->DudeUnspawnTurnsLeft[4], k.counter4);
    EXPECT_EQ(b->DudeUnspawnTurnsLeft[5], k.counter5);
  }
}

// StartTagEffect acts on TagEffectInfo alone as far as giver and receiver go, so each case fills
// it by hand and skips CheckForTagEffect.
TEST_F(Npc, TheGiftsGoToTheReceiverAndEveryTagButThePortholeEndsTheActivity) {
  Visit(4, 7, {9, 9});
  b->CurDudeNum = 0;
  gi->DudeInventorySetNumCredits(0, 100);
  gi->DudeInventorySetNumCredits(4, 75);
  // Effect 1, available, from slot 4 to player 0. The visitor's whole purse moves: 100 + 75 = 175,
  // and slot 4 is left with 0.
  b->TagEffectInfo = {1, 0, 4, 0};
  b->StartTagEffect();
  EXPECT_EQ(Credits(0), 175);
  EXPECT_EQ(Credits(4), 0);
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  EXPECT_FLOAT_EQ(b->CursorStateTime, 3.0f);
  EXPECT_NE(std::string(b->strRegularPrompt).find("75 credits"), std::string::npos) << b->strRegularPrompt;

  // The effect before has moved the machine to SQUAREACTIVITYDONE, so each further case starts
  // again from a neutral state.
  b->CursorState = STATE::CURSORSTATE_NULL;
  b->TagEffectInfo = {1, 1, 4, 0};
  b->StartTagEffect();
  EXPECT_STREQ(b->strRegularPrompt, "Pelko has no credits\nto give to you!");

  b->CursorState = STATE::CURSORSTATE_NULL;
  b->TagEffectInfo = {4, 0, 4, 2};
  b->StartTagEffect();
  EXPECT_EQ(gi->DudeLoseTurn[2], 1) << "a lecture costs the next turn";

  b->CursorState = STATE::CURSORSTATE_NULL;
  b->TagEffectInfo = {2, 0, 4, 3};
  b->StartTagEffect();
  EXPECT_EQ(gi->CurFormulaOwner, 3);
  b->CursorState = STATE::CURSORSTATE_NULL;
  b->TagEffectInfo = {3, 0, 1, 0};
  b->StartTagEffect();
  EXPECT_EQ(gi->CurCurseOwner, 0) << "a player passes the curse on";

  // Mobry's porthole: the last one he collected, laid under the player.
  b->CursorState = STATE::CURSORSTATE_NULL;
  b->CurDudeTagged = 4;
  gi->NPCNumPortholes = 0;
  gi->AddPortholeToNPC(0);
  // The portholes are taken from the end: after colours 0 and 2 have been added, 2 is laid and one
  // porthole, the 0, remains.
  gi->AddPortholeToNPC(2);
  b->TagEffectInfo = {0, 0, 4, 0};
  b->StartTagEffect();
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_WAITINGFORPORTHOLEEFFECT);
  EXPECT_EQ(b->PortholeEffectColor, 2);
  EXPECT_EQ(gi->NPCNumPortholes, 1);
}

TEST_F(Npc, ATagOfAPlayerIsPlayedOutOnceBothPiecesFaceEachOther) {
  // The visitor stands one column to the east, which is why the player has to turn east and the
  // visitor west.
  Visit(4, 7, {kHall.Row, kHall.Col + 1});
  Place(0, kHall);
  b->CurDudeNum = 0;
  b->CurCursorCoords = kHall;
  b->CurDudeTagged = 4;
  gi->DudeInventorySetNumCredits(4, 30);
  const int before = Credits(0);
  // Within this one call the check finds the effect, starts both turns and moves on to
  // WAITINGFORTAGTURN. The credits are handed over only once that state ends.
  b->SetCursorState(STATE::CURSORSTATE_DOINGTAGEFFECT_CHECK);
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_WAITINGFORTAGTURN);
  EXPECT_EQ(b->CurDudeDirection[0], BOARDDIR_EAST);
  EXPECT_EQ(b->CurDudeDirection[4], BOARDDIR_WEST);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_WAITINGFORTAGTURN, 10));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
  EXPECT_EQ(Credits(0), before + 30);
  EXPECT_EQ(b->DudeUnspawnTurnsLeft[4], 0) << "Pelko leaves at his next turn";

  // A piece that is no longer there has nothing to hand over, and a curse
  // a visitor was given leaves with him.
  b->CursorState = STATE::CURSORSTATE_NULL;
  gi->CurCurseOwner = 4;
  b->RemoveNPC(4);
  EXPECT_EQ(gi->CurCurseOwner, -1);
  // CurDudeTagged still names slot 4, which is empty now. The check has to end the activity at
  // once instead of waiting for a piece that cannot turn.
  b->SetCursorState(STATE::CURSORSTATE_DOINGTAGEFFECT_CHECK);
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_SQUAREACTIVITYDONE);
}

TEST_F(Npc, MobryTaggingAPlayerSendsThePlayerThroughHisPortholeAndEndsHisTurn) {
  const BOARDCOORDS mobry = {kHall.Row, kHall.Col + 1};
  Visit(4, 6, mobry);
  Place(0, kHall);
  // This time the visitor is the one to move and the player is tagged, so the cursor belongs on
  // the visitor's square and the porthole on the player's.
  b->CurDudeNum = 4;
  b->CurCursorCoords = mobry;
  b->CurDudeTagged = 0;
  gi->AddPortholeToNPC(1);
  b->SetCursorState(STATE::CURSORSTATE_DOINGTAGEFFECT_CHECK);
  ASSERT_EQ(b->CursorState, STATE::CURSORSTATE_WAITINGFORTAGTURN);
  bool laid = false;
  std::string prompt;
  // The states in between pass during the run, so the condition also records what it sees before
  // each frame. The prompt is kept from the waiting state, and laid stays true once set, because
  // the square is empty again by the end.
  ASSERT_TRUE(RunUntil([&] {
    if (b->CursorState == STATE::CURSORSTATE_WAITINGFORPORTHOLEEFFECT) prompt = b->strRegularPrompt;
    if (b->CursorState == STATE::CURSORSTATE_DOINGPORTHOLEEFFECT)
      laid = laid || b->Square(kHall)->GetType() == BOARDSQUARETYPE_PORTHOLE;
    return b->CursorState == STATE::CURSORSTATE_SQUAREACTIVITYDONE;
  }, 20));
  EXPECT_NE(prompt.find("gives"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("porthole"), std::string::npos) << prompt;
  EXPECT_TRUE(laid) << "the porthole opens under the player";
  EXPECT_EQ(gi->NPCNumPortholes, 0);
  const BOARDCOORDS at = b->CurDudeCoords[0];
  ASSERT_GE(at.Row, 0);
  EXPECT_EQ(b->Square(at)->GetType(), BOARDSQUARETYPE_DOOR);
  // The player comes out at a door of the porthole's colour, the 1 that was added above.
  EXPECT_EQ(b->Square(at)->GetDoorColor(), 1);
  EXPECT_EQ(b->Square(kHall)->GetType(), BOARDSQUARETYPE_EMPTY);
  EXPECT_TRUE(Board_SameSquare(b->CurDudeCoords[4], mobry)) << "Mobry stays";
  EXPECT_EQ(b->CurDudeNum, 4);
  EXPECT_EQ(b->DudeUnspawnTurnsLeft[4], 0);
}

// Turn states wait until a piece reports done. Without a model no animation can finish, so each of
// these starts must leave the piece done at once, or the turn would never go on.
TEST_F(Npc, APieceWithoutItsModelIsNeverWaitedFor) {
  DUDE* piece = new DUDE;
  piece->Init(-1, -1);  // no model, as when it did not load
  piece->StartSCB();
  EXPECT_TRUE(piece->GetIsDone());
  piece->SetRPS(BOARDMANAGER::RPSRESULTS_ROCK);
  EXPECT_TRUE(piece->GetIsDone());
  piece->StartTurn(BOARDDIR_NORTH, BOARDDIR_SOUTH);
  EXPECT_TRUE(piece->GetIsDone());
  piece->Delete();
}

TEST_F(Npc, TheCooksShotDropsHisDishesNearbyAndIcesThePenguinsSquares) {
  Visit(5, 13, kHall);
  b->CurDudeNum = 5;
  b->CurCursorCoords = kHall;
  // Player 0 is two rows from the cook and player 1 is six rows and nine columns away. That makes
  // player 0 the closer of the two, and only he may get the half move.
  Place(0, {kHall.Row + 2, kHall.Col});
  Place(1, {1, 1});
  b->SetCursorState(STATE::CURSORSTATE_KUVO_SHOOTING);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_KUVO_SHOOTING, 10));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_KUVO_STUFFFALLS);
  int found[3] = {};
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const int t = b->BoardSquare[r][c]->GetType();
      // The cook's three things are neighbours in the enum, from lettuce to penguin, so the
      // difference to the first serves as index into found.
      if (t < BOARDSQUARETYPE_KUVO_LETTUCE || t > BOARDSQUARETYPE_KUVO_PENGUIN) continue;
      ++found[t - BOARDSQUARETYPE_KUVO_LETTUCE];
      EXPECT_LE(BOARDMANAGER::Distance({r, c}, kHall), 5.0f) << "at most the range away";
    }
  EXPECT_EQ(found[0], 1);
  EXPECT_EQ(found[1], 1);
  EXPECT_EQ(found[2], 1);
  const BOARDCOORDS penguin = b->bcPenguin[4];
  EXPECT_EQ(b->Square(penguin)->GetType(), BOARDSQUARETYPE_KUVO_PENGUIN);
  int iced = 0;
  // Entry 4 is the penguin's own square. Entries with row -1 carry no ice, as where a square
  // around it cannot take any; the count includes the penguin's square.
  for (const BOARDCOORDS& s : b->bcPenguin)
    if (s.Row >= 0) {
      ++iced;
      EXPECT_NE(b->Square(s)->OverlayTile, nullptr);
    }
  EXPECT_GE(iced, 4);
  EXPECT_EQ(gi->DudeHalfMove[0], 1) << "the closest player";
  EXPECT_EQ(gi->DudeHalfMove[1], 0);
  EXPECT_EQ(b->DudeUnspawnTurnsLeft[5], 0);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_KUVO_STUFFFALLS, 5));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_ENDINGTURN);

  // When he leaves, the penguin and its ice go with him.
  const BOARDCOORDS ice = b->bcPenguin[0].Row >= 0 ? b->bcPenguin[0] : b->bcPenguin[8];
  // The penguin and one iced square were copied beforehand, because this call already sets all of
  // bcPenguin to -1. The squares are checked before any frame runs.
  b->SetCursorState(STATE::CURSORSTATE_UNSPAWNING);
  EXPECT_EQ(b->Square(penguin)->GetType(), BOARDSQUARETYPE_EMPTY);
  // Neither of the two entries tried may have had ice; the row is then -1 and there is no square
  // to look at.
  if (ice.Row >= 0) {
    EXPECT_EQ(b->Square(ice)->OverlayTile, nullptr);
  }
  for (const BOARDCOORDS& s : b->bcPenguin) EXPECT_EQ(s.Row, -1);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_UNSPAWNING, 10));
  EXPECT_EQ(b->CursorState, STATE::CURSORSTATE_ENDINGTURN);
  EXPECT_EQ(b->ThisCharacterUnspawned, 1);
  EXPECT_EQ(Board_SlotCharacter(5), -1);
}

TEST_F(Npc, ThePenguinsIceCostsATurnToAPlayerStandingOnItAndSkipsDoors) {
  BOARDSQUARE* door = FindDoor([](BOARDSQUARE* d) { return d->Row > 1 && d->Col > 1; });
  ASSERT_NE(door, nullptr);
  // The penguin lands on the floor square beside the door.
  BOARDCOORDS beside = {-1, -1};
  // The four directions are single bits. A neighbour may lie off the board, where Square gives
  // null, so that is tested before its type; if several squares fit, the last one is used.
  for (int dir : {1, 2, 4, 8}) {
    const BOARDCOORDS s = BOARDMANAGER::GetDestinationFromDirection({door->Row, door->Col}, dir);
    if (b->Square(s) && b->Square(s)->GetType() == BOARDSQUARETYPE_EMPTY) beside = s;
  }
  ASSERT_GE(beside.Row, 0);
  Place(2, beside);
  // The penguin's square is the only entry set by hand; FillPenguinAreaWithIce works out the
  // others from it. The player has to stand there already, since the lost turns are given out
  // while the ice is laid.
  b->bcPenguin[4] = beside;
  b->FillPenguinAreaWithIce();
  EXPECT_EQ(gi->DudeLoseTurn[2], 2);
  for (const BOARDCOORDS& s : b->bcPenguin) EXPECT_FALSE(s.Row == door->Row && s.Col == door->Col);
}

TEST_F(Npc, AVisitorArrivesAndRollsFromItsRow) {
  Visit(4, 12, kHall);
  b->CurDudeNum = 4;
  b->SetCursorState(STATE::CURSORSTATE_SPAWNING);
  EXPECT_STREQ(b->strRegularPrompt, "Vug the Eagle is\njoining the game!");
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SPAWNING, 10));
  // The roll is random, so it is held against the smallest and largest move in the character's own
  // data row, both ends included.
  EXPECT_GE(b->NumMovesRolled, Data_GetNPC_MinMove(12));
  EXPECT_LE(b->NumMovesRolled, Data_GetNPC_MaxMove(12));
}

}  // namespace
