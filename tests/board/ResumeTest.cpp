// A board game saved at the end of a turn and resumed into a new board
// manager through the save record and its card image, as the shell and the
// main menu do; and records that must not be resumed.
#include <algorithm>
#include <utility>
#include <vector>

#include "CommonLib/CL_Memcard_GCN.h"
#include "tests/board/BoardPlay.h"

namespace boardtest {
namespace {

// Turns each player plays before the save and after each resume; fewer
// under the sanitizers (the system heap), where a game is some ten times
// slower.
#ifdef ZORVEL_SYSTEM_HEAP
constexpr int kBefore = 1, kAfter = 2;
#else
constexpr int kBefore = 3, kAfter = 5;
#endif

class ResumeTest : public BoardPlayTest {
 protected:
  // The game so far into the card's record and its bytes.
  std::vector<uint8_t> SaveToCard() {
    GameToSave();
    std::vector<uint8_t> bytes(SAVEGAME_FILESIZE);
    SaveGame_Write(mySaveGame, bytes.data());
    return bytes;
  }
  // What the card load and the main menu's resume do with those bytes, then
  // a new board manager shown on the recorded deck.
  void ResumeFromCard(const std::vector<uint8_t>& bytes) {
    FreeBoard();
    BoardMem.Clear();
    ZORVEL_SAVEGAME record{};
    ASSERT_TRUE(SaveGame_Read(bytes.data(), &record));
    const char* why = nullptr;
    ASSERT_TRUE(SaveGame_Validate(record, &why)) << why;
    mySaveGame = record;
    SaveToGame();
    ASSERT_TRUE(BoardMem.GetIsReadyToRestore());
    BoardMem.RestorePlayers();
    gi_->CurrentDeck = BoardMem.GetCurDeck();
    gi_->CurAISpeed = 1.0f;
    JUX::RandomInit(kSeed + 1);
    board_ = new BOARDMANAGER;
    BoardManager = board_;
    board_->Load();
    board_->Start();
    board_->Show(1);
  }
  // A game on the deck without its tour, a few turns in, on past the empty
  // visitor slots to a player's turn just begun: where the shell saves.
  void PlayToAPlayersTurn(int deck) {
    StartGame(deck);
    board_->TutorialNumber = 99;  // no tour: straight to the first turn
    board_->TutorialTime = -1;
    PlayTurns(kBefore, [](const TurnRecord&) {});
    ASSERT_LT(gi_->WinnerIx, 0);
    for (int f = 0; f < 600 && !(board_->CursorState == BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER && board_->CurDudeNum < 4);
         ++f)
      Frame();
    ASSERT_EQ(board_->CursorState, BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER);
  }
  // Everything a turn depends on that the record carries, board side, and
  // what a player sees of it: the ice laid over squares, the rings of the
  // doors and the rings under the pieces.
  struct Board {
    std::vector<int> Squares;
    std::vector<std::pair<int, int>> Iced;  // row, column
    std::array<BOARDCOORDS, 6> Pieces;
    std::array<int, 6> PieceRings;
    int Next;
    bool operator==(const Board& o) const {
      if (Squares != o.Squares || Iced != o.Iced || PieceRings != o.PieceRings || Next != o.Next) return false;
      for (int s = 0; s < 6; ++s)
        if (!Board_SameSquare(Pieces[s], o.Pieces[s])) return false;
      return true;
    }
  };
  friend std::ostream& operator<<(std::ostream& os, const Board& b) {
    os << "next " << b.Next << ", rings under the pieces";
    for (int r : b.PieceRings) os << " " << r;
    os << ", ice on";
    for (const auto& [r, c] : b.Iced) os << " (" << r << "," << c << ")";
    return os;
  }
  Board Look() const {
    Board b{};
    for (int r = 1; r < g_NumBoardRows - 1; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        const BOARDSQUARE* sq = board_->BoardSquare[r][c];
        b.Squares.insert(b.Squares.end(), {sq->GetType(), sq->GetValue(), sq->GetDoorTrinketID(), sq->GetDoorLastOpener(),
                                           sq->GetDoorInfo().DoorFlags, sq->GetDoorMinigameIndex()});
        if (sq->GetType() == BOARDSQUARETYPE_DOOR) b.Squares.push_back(sq->GetCursorType());
        if (sq->OverlayTile) b.Iced.emplace_back(r, c);
      }
    for (int s = 0; s < 6; ++s) {
      b.Pieces[s] = board_->CurDudeCoords[s];
      const DUDE* d = board_->DudeManager->GetDude(s);
      b.PieceRings[s] = d && d->BoardCursor ? d->BoardCursor->GetType() : -99;
    }
    b.Next = board_->CurDudeNum;
    return b;
  }
};


// Saved at the end of a turn, a game comes back as it was: the squares, the
// pieces, the books and the slot to play; from there the resumed game plays
// on, the same way each time it is resumed from the same card.
TEST_F(ResumeTest, AGameSavedAtTheEndOfATurnResumesWhereItStoppedAndPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(PlayToAPlayersTurn(3));
  const Board before = Look();
  const TurnRecord books = Record(-1);
  gi_->DudeNVision[1] = 2;  // two turns of night vision come back as one
  BoardMem.SaveBoard();
  const std::vector<uint8_t> card = SaveToCard();

  std::vector<std::vector<TurnRecord>> runs;
  for (int resume = 0; resume < 2; ++resume) {
    SCOPED_TRACE(resume);
    ForgetTheRun();
    ResumeFromCard(card);
    EXPECT_EQ(board_->GetCurrentDeck(), 3);
    EXPECT_EQ(board_->CursorState, BOARDMANAGER::CURSORSTATE_STARTNEWPLAYER) << "no tour for a resumed game";
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(Record(-1), books);
    EXPECT_EQ(gi_->DudeNVision[1], 1);
    for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i) {
      const BOARDCOORDS at = board_->DangerCoords[i][0];
      if (at.Row >= 0) {
        EXPECT_TRUE(board_->IsSquareDangerType(at)) << "danger " << i << " is still a danger";
      }
    }
    runs.push_back(PlayTurns(kAfter, [](const TurnRecord&) {}));
    EXPECT_GE(runs.back().size(), gi_->WinnerIx < 0 ? 4u * kAfter : 1u);
    EXPECT_TRUE(BoardMem.GetIsReadyToRestore()) << "the record is never used up by a resume";
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The penguin's ice and the hecklers' nasty rings come back with the game:
// the ice still lies where it cost turns, over the same squares, and the two
// visitors stand with their rings before either has walked. A player who
// stood on the ice when it fell and has served the lost turn loses no second
// one to the resume.
TEST_F(ResumeTest, ThePenguinsIceAndTheVisitorsRingsComeBackWithTheGame) {
  ASSERT_NO_FATAL_FAILURE(PlayToAPlayersTurn(2));
  // Player 0 on an open square, the cook's dish dropped beside it, and the
  // two hecklers (Durmock, 11, brings Kestram, 10).
  constexpr int iced = 0;
  BOARDCOORDS stand = {-1, -1}, penguin = {-1, -1};
  for (int r = 2; r < g_NumBoardRows - 2 && penguin.Row < 0; ++r)
    for (int c = 2; c < g_NumBoardCols - 2 && penguin.Row < 0; ++c)
      if (board_->IsEmptySquare({r, c}, 1) && board_->IsEmptySquare({r, c + 1}, 1)) stand = {r, c}, penguin = {r, c + 1};
  ASSERT_GE(penguin.Row, 0);
  board_->MoveDudeToCoords(iced, stand);
  for (int s : {4, 5})
    if (Board_SlotCharacter(s) >= 0) board_->RemoveNPC(s);
  board_->DudeManager->InitDude(5, 11, -1);
  Board_SetSlotCharacter(5, 11);
  board_->SetCursorUnderNPC(5);
  board_->SpawnNPC(4);
  ASSERT_EQ(Board_SlotCharacter(4), 10);
  board_->Square(penguin)->SetType(BOARDSQUARETYPE_KUVO_PENGUIN, -1);
  board_->bcPenguin[4] = penguin;
  board_->FillPenguinAreaWithIce();
  ASSERT_EQ(gi_->DudeLoseTurn[iced], 2) << "the player stood on the ice as it fell";
  gi_->DudeLoseTurn[iced] = 0;  // and has served the turn since
  const Board before = Look();
  ASSERT_GE(before.Iced.size(), 4u);
  ASSERT_EQ(before.PieceRings[4], BOARDCURSORTYPE_NASTY);
  ASSERT_EQ(before.PieceRings[5], BOARDCURSORTYPE_NASTY);
  BoardMem.SaveBoard();
  ResumeFromCard(SaveToCard());
  const Board after = Look();
  EXPECT_EQ(after.Iced, before.Iced);
  EXPECT_EQ(after.PieceRings, before.PieceRings);
  EXPECT_EQ(after, before);
  EXPECT_EQ(gi_->DudeLoseTurn[iced], 0);
}

// The game that was saved plays on uninterrupted; the same game resumed from
// the card into a new board manager then plays the same turns, square for
// square, credit for credit and favour for favour. Both go on from the same
// point of the game's random sequence, and with what the program (not the
// game's record) keeps across board games as it was at the save: the last
// danger dealt and the micro games' turn.
TEST_F(ResumeTest, AResumedGamePlaysItsNextTurnsExactlyAsTheUninterruptedOne) {
#ifdef ZORVEL_SYSTEM_HEAP
  constexpr int kRounds = 1;  // four turns
#else
  constexpr int kRounds = 3;  // twelve turns
#endif
  ASSERT_NO_FATAL_FAILURE(PlayToAPlayersTurn(4));
  BoardMem.SaveBoard();
  const std::vector<uint8_t> card = SaveToCard();
  const int dangerDealt = PrevDangerType, microTurn = BOARDMANAGER::intCurUG;
  const std::vector<int> favourIcons(board_->BoardLayoutInfo.NumFavorIcons, board_->BoardLayoutInfo.NumFavorIcons + 3);
  constexpr unsigned kOnFrom = kSeed + 99;

  JUX::RandomInit(kOnFrom);
  const std::vector<TurnRecord> uninterrupted = PlayTurns(kRounds, [](const TurnRecord&) {});
  ASSERT_GE(uninterrupted.size(), gi_->WinnerIx < 0 ? 4u * kRounds : 1u);

  ResumeFromCard(card);
  EXPECT_EQ(std::vector<int>(board_->BoardLayoutInfo.NumFavorIcons, board_->BoardLayoutInfo.NumFavorIcons + 3), favourIcons)
      << "the favour icons still to be put back come back with the game";
  PrevDangerType = dangerDealt;
  BOARDMANAGER::intCurUG = microTurn;
  JUX::RandomInit(kOnFrom);
  const std::vector<TurnRecord> resumed = PlayTurns(kRounds, [](const TurnRecord&) {});
  EXPECT_EQ(resumed.size(), uninterrupted.size());
  for (size_t i = 0; i < std::min(resumed.size(), uninterrupted.size()); ++i) EXPECT_EQ(resumed[i], uninterrupted[i]) << "turn " << i;
}

// Records the card might hand over that do not hold together are no saved
// game: the board deals a fresh game on the chosen deck and the record
// offers no resume any more.
TEST_F(ResumeTest, ARecordThatDoesNotFitItsDeckIsNoSavedGame) {
  StartGame(1);
  board_->TutorialNumber = 99;
  board_->TutorialTime = -1;
  PlayTurns(1, [](const TurnRecord&) {});
  BoardMem.SaveBoard();
  const BOARDMEM good = BoardMem;
  struct Case {
    const char* what;
    void (*spoil)(BOARDMEM&);
  };
  const Case cases[] = {
      {"rows beyond the arrays", [](BOARDMEM& m) { m.NumBoardRows = 99; }},
      {"columns not the deck's", [](BOARDMEM& m) { m.NumBoardCols -= 1; }},
      {"the tutorial deck", [](BOARDMEM& m) { m.CurDeck = 5; }},
      {"a deck that does not exist", [](BOARDMEM& m) { m.CurDeck = 17; }},
      {"a slot beyond the six", [](BOARDMEM& m) { m.CurDudeNum = 6; }},
      {"a piece off the board", [](BOARDMEM& m) { m.CurDudeCoords[2] = {3, 77}; }},
      {"a camera quadrant", [](BOARDMEM& m) { m.CurCameraQuadrant[0] = 3; }},
      {"a porthole count", [](BOARDMEM& m) { m.NPCNumPortholes = 13; }},
      {"a square type", [](BOARDMEM& m) { m.BoardSquareData[4][4].Type = 40; }},
      {"a danger square", [](BOARDMEM& m) { m.DangerCoords[0][0] = {-7, 2}; }},
      {"a player with a visitor's character", [](BOARDMEM& m) { m.CharIndexes[1] = 9; }},
      {"a door a visitor opened", [](BOARDMEM& m) { m.BoardSquareData[3][3].DoorInfo.LastOpener = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardMem = good;
    c.spoil(BoardMem);
    BoardMem.IsReadyToRestore = 1;
    FreeBoard();
    gi_->CurrentDeck = 2;
    board_ = new BOARDMANAGER;
    BoardManager = board_;
    testing::internal::CaptureStderr();
    board_->Load();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(board_->GetCurrentDeck(), 2) << "a fresh game on the chosen deck";
    EXPECT_FALSE(BoardMem.GetIsReadyToRestore());
    board_->Start();
    EXPECT_EQ(board_->CursorState, BOARDMANAGER::CURSORSTATE_TUTORIAL);
  }
}

}  // namespace
}  // namespace boardtest
