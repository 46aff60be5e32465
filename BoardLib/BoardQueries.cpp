// Questions about the board: free squares, who stands where, where a piece
// may step, the nearest square of a kind, who has won.
#include <cmath>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_DataNPC.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

// Every random search gives up after this many draws; a board on which no
// square qualifies then gets the "none" answer instead of a hang.
constexpr int kMaxDraws = 100000;

// One bit per direction, so a value can be tested against a mask of open sides. The order also
// settles ties: FindBCLongestStraight keeps the first of two equal runs.
constexpr int kDirs[4] = {BOARDDIR_NORTH, BOARDDIR_EAST, BOARDDIR_SOUTH, BOARDDIR_WEST};

// Draws over the whole board of the current deck, border squares included, so a caller has to test
// what it gets.
BOARDCOORDS RandomSquare() { return {JUX::Random(g_NumBoardRows), JUX::Random(g_NumBoardCols)}; }

// The "no square" answer. Callers test Row < 0, which no square on the board can have.
constexpr BOARDCOORDS kNone = {-1, -1};

}  // namespace

// Straight-line distance in squares, not steps walked: from {1, 1} to {4, 5} is 5, the root of 9 +
// 16.
float BOARDMANAGER::Distance(BOARDCOORDS a, BOARDCOORDS b) {
  const float dr = static_cast<float>(a.Row - b.Row), dc = static_cast<float>(a.Col - b.Col);
  return std::sqrt(dr * dr + dc * dc);
}

// Free means inside the border, of the empty kind, not a penguin square and with no piece on it.
// With strict set, a square touching a danger is refused as well.
int BOARDMANAGER::IsEmptySquare(BOARDCOORDS s, int strict) const {
  // The outermost ring never counts as free. On a board of 20 rows, rows 1 to 18 can pass, so the
  // eight neighbours of a free square are still on the board.
  if (s.Row < 1 || s.Col < 1 || s.Row > g_NumBoardRows - 2 || s.Col > g_NumBoardCols - 2) return 0;
  const BOARDSQUARE* sq = Square(s);
  if (!sq || sq->GetType() != BOARDSQUARETYPE_EMPTY) return 0;
  // The penguin squares are listed apart from the square kinds, so the test for the empty kind
  // above does not rule them out.
  for (const BOARDCOORDS& p : bcPenguin)
    if (Board_SameSquare(p, s)) return 0;
  if (strict && SquareIsCaution(s)) return 0;
  return SquareOccupiedBy(s) == -1;
}

// The square and its eight neighbours must all be free. Since border squares fail, the centre has
// to lie at least two squares in from the edge.
int BOARDMANAGER::IsEmptySquareArea(BOARDCOORDS s, int strict) const {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (!IsEmptySquare({s.Row + dr, s.Col + dc}, strict)) return 0;
  return 1;
}

// Tests the eight neighbours and leaves out the square itself, so it can be asked of a square that
// holds an icon. It refuses more than walls: a neighbour with an icon, a piece or a danger beside
// it fails too.
int BOARDMANAGER::IsNoWallNearby(BOARDCOORDS s) const {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if ((dr || dc) && !IsEmptySquare({s.Row + dr, s.Col + dc}, 1)) return 0;
  return 1;
}

// Looks for the centre square of a danger among the eight neighbours. The DANGER_ANY square and
// the sprung kinds are different types and do not count, nor does the square itself.
int BOARDMANAGER::SquareIsCaution(BOARDCOORDS s) const {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (!dr && !dc) continue;
      const BOARDSQUARE* sq = Square(s.Row + dr, s.Col + dc);
      if (sq && sq->GetType() == BOARDSQUARETYPE_DANGER) return 1;
    }
  return 0;
}

// Returns the lowest slot standing here, or -1. Slots without a character and pieces caught in a
// whirlpool are passed over, since their coordinates do not mean they stand on the board; without
// game info every slot's coordinates count.
int BOARDMANAGER::SquareOccupiedBy(BOARDCOORDS s) const {
  const CL_GAMEINFO* gi = CL_GameInfo;
  for (int slot = 0; slot < BOARD_NUMSLOTS; ++slot) {
    if (gi && (Board_SlotCharacter(slot) == CHARIX_NONE || gi->DudeEffect[slot] == DUDEEFFECT_WHIRLPOOL)) continue;
    if (Board_SameSquare(CurDudeCoords[slot], s)) return slot;
  }
  return -1;
}

// Compares raw coordinates, so unlike SquareOccupiedBy it also reports a piece in a whirlpool or a
// slot without a character.
int BOARDMANAGER::WhoIsOnSquare(int row, int col) const {
  if (!Board_IsOnBoard(row, col)) return -1;
  for (int slot = 0; slot < BOARD_NUMSLOTS; ++slot)
    if (Board_SameSquare(CurDudeCoords[slot], {row, col})) return slot;
  return -1;
}

// Starts at slot 4, past the four players, so a player on the same square does not hide the NPC.
int BOARDMANAGER::NPCIsOnSquare(int row, int col) const {
  if (!Board_IsOnBoard(row, col)) return -1;
  for (int slot = 4; slot < BOARD_NUMSLOTS; ++slot)
    if (Board_SameSquare(CurDudeCoords[slot], {row, col})) return slot;
  return -1;
}

int BOARDMANAGER::GetBoardSquareType(int row, int col) const {
  const BOARDSQUARE* sq = Square(row, col);
  return sq ? sq->GetType() : -1;
}

// The answer depends on whose turn it is, because doors and sprung dangers are judged for
// CurDudeNum.
int BOARDMANAGER::SquareIsCursorStopper(BOARDCOORDS s) const {
  const BOARDSQUARE* sq = Square(s);
  if (!sq) return 0;
  switch (sq->GetType()) {
    case BOARDSQUARETYPE_TRADE:
    case BOARDSQUARETYPE_LOSTANDFOUND:
    case BOARDSQUARETYPE_QUICKSAND:
    case BOARDSQUARETYPE_SEASICK:
    case BOARDSQUARETYPE_PORTHOLE:
    case BOARDSQUARETYPE_HYPNO:
    case BOARDSQUARETYPE_FAVOR0:
    case BOARDSQUARETYPE_FAVOR1:
    case BOARDSQUARETYPE_FAVOR2:
    case BOARDSQUARETYPE_DANGER:
    case BOARDSQUARETYPE_KUVO_PENGUIN:
      return 1;
    case BOARDSQUARETYPE_DOOR:
      // A door stops the cursor unless the current piece was the last to open it.
      return sq->GetDoorLastOpener() != CurDudeNum;
    case BOARDSQUARETYPE_DANGER_FISHTAIL:
    case BOARDSQUARETYPE_DANGER_WHIRLPOOL:
    case BOARDSQUARETYPE_DANGER_WATERSPOUT:
    case BOARDSQUARETYPE_DANGER_SLIPPERY:
    case BOARDSQUARETYPE_DANGER_TYPHOON:
    case BOARDSQUARETYPE_DANGER_ANY:
      // Sprung dangers stop the four players unless they are immune. NPC slots pass over them, and
      // without game info a player counts as not immune.
      return CurDudeNum >= 0 && CurDudeNum < 4 && !(CL_GameInfo && CL_GameInfo->DudeImmune[CurDudeNum]);
    default:
      return 0;
  }
}

// Off the board no side is open, so a walk cannot leave it from there.
int BOARDMANAGER::GetNonWallDirections(int row, int col) const {
  return Board_IsOnBoard(row, col) ? BoardTile_OpenSides(BoardTileTable[row][col]) : 0;
}

// The result is not checked against the board and may lie off it. An unknown direction gives the
// same square back.
BOARDCOORDS BOARDMANAGER::GetDestinationFromDirection(BOARDCOORDS s, int dir) {
  switch (dir) {
    case BOARDDIR_NORTH: return {s.Row - 1, s.Col};
    case BOARDDIR_EAST: return {s.Row, s.Col + 1};
    case BOARDDIR_SOUTH: return {s.Row + 1, s.Col};
    case BOARDDIR_WEST: return {s.Row, s.Col - 1};
    default: return s;
  }
}

// Starts from the sides the tile leaves open and clears the bit of each neighbour the piece may
// not enter, so the result is a mask and 0 means it is shut in. A slot outside the range skips the
// rules for tags and NPCs.
int BOARDMANAGER::GetPossibleDirections(int slot, int row, int col) const {
  int dirs = GetNonWallDirections(row, col);
  for (int d : kDirs) {
    if (!(dirs & d)) continue;
    const BOARDCOORDS n = GetDestinationFromDirection({row, col}, d);
    const int type = GetBoardSquareType(n.Row, n.Col);
    const int who = WhoIsOnSquare(n.Row, n.Col);
    bool blocked = false;
    // A piece may not step onto the one that tagged it last.
    if (slot >= 0 && slot < BOARD_NUMSLOTS && LastDudeWhoTaggedMe[slot] >= 0 && who == LastDudeWhoTaggedMe[slot])
      blocked = true;
    if (slot > 3) {
      const int ch = Board_SlotCharacter(slot);
      const NPCBEHAVIOR b = Data_GetNPC_Behavior(ch);
      // NPCs keep off squares that hold something. The exceptions are the porthole and credit
      // behaviours, each for its own kind of square.
      bool off = type > 0;
      if (type == BOARDSQUARETYPE_PORTHOLE && b == NPCBEHAVIOR_PORTHOLES) off = false;
      if (type == BOARDSQUARETYPE_CREDIT && b == NPCBEHAVIOR_CREDITS) off = false;
      // While the current piece's unspawn count is below zero, NPCs that do not attack avoid
      // squares held by players too. Otherwise they avoid other NPCs alone, so a player's square
      // stays open to them.
      const bool unspawnWait = CurDudeNum >= 0 && CurDudeNum < BOARD_NUMSLOTS && DudeUnspawnTurnsLeft[CurDudeNum] < 0;
      if (b != NPCBEHAVIOR_ATTACK && unspawnWait) {
        if (who >= 0) off = true;
      } else if (who >= 4) {
        off = true;
      }
      blocked = blocked || off;
    }
    // Danger centres and the penguin's square are closed to players and NPCs alike.
    if (type == BOARDSQUARETYPE_DANGER || type == BOARDSQUARETYPE_KUVO_PENGUIN) blocked = true;
    // The trail of the cursor is closed, so a path cannot cross itself. The second bound keeps the
    // index inside the array should the count run past it.
    for (int i = 0; i < NumPreviousCursors && i < BOARD_MAXCURSORHISTORY; ++i)
      if (Board_SameSquare(PrevCursorCoords[i], n)) blocked = true;
    if (blocked) dirs &= ~d;
  }
  return dirs;
}

// Takes the square one step ahead of the current piece without asking whether that step is
// allowed.
void BOARDMANAGER::SetDudeDestination() {
  if (CurDudeNum < 0 || CurDudeNum >= BOARD_NUMSLOTS) return;
  CurDudeDest = GetDestinationFromDirection(CurDudeCoords[CurDudeNum], CurDudeDirection[CurDudeNum]);
}

// Turns the open sides of a square into a mask of fitting quadrants and keeps the piece's present
// quadrant if it is among them. The new choice is returned, not stored; the one value written is 1
// in place of an unset 0.
int BOARDMANAGER::GetCameraQuadrant(int row, int col) {
  const int slot = CurDudeNum >= 0 && CurDudeNum < BOARD_NUMSLOTS ? CurDudeNum : 0;
  if (CurCameraQuadrant[slot] == 0) CurCameraQuadrant[slot] = 1;
  const int c = CurCameraQuadrant[slot];
  int a;
  switch (GetNonWallDirections(row, col)) {
    case 3: a = 4; break;
    case 6: a = 8; break;
    case 7: a = 12; break;
    case 9: a = 2; break;
    case 11: a = 6; break;
    case 12: a = 1; break;
    case 13: a = 3; break;
    case 14: a = 9; break;
    case 15: a = 15; break;
    default: a = c; break;
  }
  // No change when the present quadrant fits, which keeps the camera from swinging without need.
  // With sides 14 the mask is 9: quadrant 8 stays, while quadrant 2 fails here and goes to 1
  // below.
  if ((a & c) == c) return c;
  switch (c) {
    case 1: return a & 2 ? 2 : a & 8 ? 8 : 4;
    case 2: return a & 1 ? 1 : a & 4 ? 4 : 8;
    case 4: return a & 2 ? 2 : a & 8 ? 8 : 1;
    case 8: return a & 1 ? 1 : !(a & 4) ? 2 : 4;
    default: return a;
  }
}

// ---- Searches

BOARDCOORDS BOARDMANAGER::FindEmptySquare() const {
  // Free is meant strictly here, so squares beside a danger are not given out.
  for (int i = 0; i < kMaxDraws; ++i) {
    const BOARDCOORDS s = RandomSquare();
    if (IsEmptySquare(s, 1)) return s;
  }
  // Nothing drawn qualified: the first free square in row order, else none.
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c)
      if (IsEmptySquare({r, c}, 1)) return {r, c};
  return kNone;
}

BOARDCOORDS BOARDMANAGER::FindEmptySquareArea() const {
  for (int i = 0; i < kMaxDraws; ++i) {
    const BOARDCOORDS s = RandomSquare();
    // The first 10001 draws insist on a clear block of three by three; after that a single free
    // square will do, so a crowded board still gets an answer.
    if (i < 10001 ? IsEmptySquareArea(s, 1) : IsEmptySquare(s, 1)) return s;
  }
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindEmptyTileSquareArea() const {
  for (int i = 0; i < kMaxDraws; ++i) {
    const BOARDCOORDS s = RandomSquare();
    // Reads the tile model chosen for the square, so the models must be set before this is called.
    // The last resort at the end takes a free square of another model too.
    const BOARDTILEMODEL m = BoardSquare[s.Row][s.Col]->GetBoardTileModelIndex();
    if (m != BOARDTILEMODEL_FLOOR0 && m != BOARDTILEMODEL_FLOORCORNER0) continue;
    if (i < 10001 ? IsEmptySquareArea(s, 1) : IsEmptySquare(s, 1)) return s;
  }
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindEmptyCautionSquare() const {
  for (int i = 0; i < 10001; ++i) {
    const BOARDCOORDS s = RandomSquare();
    // Being near a danger is the point here, so the strict form of IsEmptySquare, which refuses
    // such squares, cannot be used. The fallback below is strict and gives a square away from
    // dangers.
    if (SquareIsCaution(s) && GetBoardSquareType(s.Row, s.Col) == BOARDSQUARETYPE_EMPTY) return s;
  }
  // Past the draws the next square is taken as it comes, but never one that
  // holds something or a piece.
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindEmptySquareFartherThan(BOARDCOORDS from, float d) const {
  for (int i = 1; i <= kMaxDraws; ++i) {
    const BOARDCOORDS s = FindEmptySquare();
    // No free square exists at all, and further draws would not change that.
    if (s.Row < 0) return s;
    if (Distance(s, from) >= d) return s;
    // The demand drops by half a square every 102 draws. From 12 it is 11.5 after 102 misses and
    // reaches 0 after 2448, where every free square passes.
    if (i % 102 == 0) d -= 0.5f;
  }
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindEmptySquareCloserThan(BOARDCOORDS from, float d) const {
  for (int i = 1; i <= kMaxDraws; ++i) {
    const BOARDCOORDS s = FindEmptySquare();
    if (s.Row < 0) return s;
    if (Distance(s, from) <= d) return s;
    // The limit grows by half a square every 102 draws, so a distant free square is accepted in
    // the end.
    if (i % 102 == 0) d += 0.5f;
  }
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindEmptySquareWithinRing(BOARDCOORDS from, float inner, float outer) const {
  for (int i = 1; i <= kMaxDraws; ++i) {
    const BOARDCOORDS s = FindEmptySquare();
    if (s.Row < 0) return s;
    const float dist = Distance(s, from);
    // Both edges are excluded, and only the outer one gives way: a ring from 3 to 6 becomes 3 to 7
    // after 302 misses. If the draws run out, the square returned may lie outside the ring.
    if (dist > inner && dist < outer) return s;
    if (i % 302 == 0) outer += 1.0f;
  }
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindSquareTypeForATM(BOARDSQUARETYPE type) const {
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c)
      if (GetBoardSquareType(r, c) == type) return {r, c};
  return FindEmptySquare();
}

BOARDCOORDS BOARDMANAGER::FindSquareWithTrinket(int id) const {
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* sq = BoardSquare[r][c];
      if (sq->GetType() == BOARDSQUARETYPE_DOOR && sq->GetDoorTrinketID() == id) return {r, c};
    }
  // A miss gives the corner {0, 0}, not kNone, so a test for Row < 0 does not detect it.
  return {0, 0};
}

BOARDCOORDS BOARDMANAGER::FindRandomUnoccupiedColorDoor(int color) const {
  BOARDCOORDS found[BOARD_MAXCOLORDOORS];
  // Each pass asks for less, and the first one that finds a door decides. Pass 0 wants doors
  // nobody has opened, pass 1 doors the current piece was not the last to open, and the later
  // passes take any unoccupied door of the colour.
  for (int pass = 0; pass < 4; ++pass) {
    int n = 0;
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        const BOARDSQUARE* sq = BoardSquare[r][c];
        if (sq->GetType() != BOARDSQUARETYPE_DOOR || sq->GetDoorColor() != color) continue;
        if (SquareOccupiedBy({r, c}) != -1) continue;
        const int opener = sq->GetDoorLastOpener();
        if (pass == 0 && opener != -1) continue;
        if (pass == 1 && opener == CurDudeNum) continue;
        if (n < BOARD_MAXCOLORDOORS) found[n++] = {r, c};
      }
    if (n > 0) return found[JUX::Random(n)];
  }
  return kNone;
}

BOARDCOORDS BOARDMANAGER::FindRandomUnoccupiedMysteryDoor() const {
  BOARDCOORDS found[BOARD_MAXCOLORDOORS];
  int n = 0;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* sq = BoardSquare[r][c];
      if (sq->GetType() == BOARDSQUARETYPE_DOOR && sq->GetDoorIsMystery() && SquareOccupiedBy({r, c}) == -1 &&
          n < BOARD_MAXCOLORDOORS)
        found[n++] = {r, c};
    }
  return n > 0 ? found[JUX::Random(n)] : kNone;
}

// Squares in row order from a random start, again and again, at most 1000 of
// them; the first free one of the type (with no wall round it when asked).
BOARDCOORDS BOARDMANAGER::FindUnoccupiedSquareTypeFrom(BOARDSQUARETYPE type, int clearArea) const {
  const int total = g_NumBoardRows * g_NumBoardCols;
  if (total <= 0) return kNone;
  // The random part of the counter is spent skipping, which sets the start. If 45 is drawn, i is
  // 45 at the first test, and with 40 columns that is row 1, column 5. The modulo then wraps the
  // walk to the top of the board.
  for (int counter = 1000 + JUX::Random(512), i = 0; counter > 0; --counter, ++i) {
    if (counter >= 1001) continue;
    const int ix = i % total;
    const BOARDCOORDS s = {ix / g_NumBoardCols, ix % g_NumBoardCols};
    if (GetBoardSquareType(s.Row, s.Col) == type && SquareOccupiedBy(s) == -1 && (!clearArea || IsNoWallNearby(s)))
      return s;
  }
  return kNone;
}

// Random through its starting point, so a square that follows a long stretch without a match is
// likelier to be chosen than its neighbours in the order.
BOARDCOORDS BOARDMANAGER::FindRandomUnoccupiedSquareType(BOARDSQUARETYPE type) const {
  return FindUnoccupiedSquareTypeFrom(type, 0);
}

BOARDCOORDS BOARDMANAGER::FindRandomUnoccupiedSquareTypeClearArea(BOARDSQUARETYPE type) const {
  return FindUnoccupiedSquareTypeFrom(type, 1);
}

BOARDCOORDS BOARDMANAGER::FindClosestPlayer(int skip1, BOARDCOORDS from, int skip2) const {
  const int p = FindClosestPlayerIx(skip1, from, skip2, 0);
  return p < 0 ? kNone : CurDudeCoords[p];
}

// Up to two players can be left out, and -1 in either place leaves out nobody. At equal distance
// the later player wins: 3, 5, 3, 7 gives player 2.
int BOARDMANAGER::FindClosestPlayerIx(int skip1, BOARDCOORDS from, int skip2, int notImmune) const {
  float best = 999.9f;
  int who = -1;
  for (int p = 0; p < 4; ++p) {
    if (p == skip1 || p == skip2) continue;
    if (notImmune && CL_GameInfo && CL_GameInfo->DudeImmune[p]) continue;
    const float d = Distance(CurDudeCoords[p], from);
    if (d <= best) best = d, who = p;
  }
  return who;
}

BOARDCOORDS BOARDMANAGER::FindClosestSquareType(int player, BOARDCOORDS from, BOARDSQUARETYPE type) const {
  // Also the reach of the search: a square more than 32 away is not found.
  float best = 32.0f;
  BOARDCOORDS found = kNone;
  const CL_GAMEINFO* gi = CL_GameInfo;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* sq = BoardSquare[r][c];
      const BOARDCOORDS s = {r, c};
      if (sq->GetType() != type || Board_SameSquare(s, from) || SquareOccupiedBy(s) != -1) continue;
      bool passed = false;
      // A player from 0 up has the cursor's trail and the doors already used taken into account.
      // Negative values are filters for doors: -2 mystery, -3 cash, -4 coloured, and -1 takes any
      // door.
      if (player >= 0)
        for (int i = 0; i < NumPreviousCursors && i < BOARD_MAXCURSORHISTORY; ++i)
          passed = passed || Board_SameSquare(PrevCursorCoords[i], s);
      if (passed) continue;
      if (type == BOARDSQUARETYPE_DOOR) {
        if (player >= 0) {
          const CL_DUDEINVENTORY* inv = gi && player < 16 ? gi->DudeInventory[player] : nullptr;
          const int id = sq->GetDoorTrinketID();
          // Passes over a door whose token id already has a colour in this player's inventory; the
          // next test passes over one the player was last to open.
          if (inv && id >= 0 && inv->GetTrinketColor(id) >= 0) continue;
          if (sq->GetDoorLastOpener() == player) continue;
        } else if (player == -2 && !sq->GetDoorIsMystery()) {
          continue;
        } else if (player == -3 && !sq->GetDoorIsATM()) {
          continue;
        } else if (player == -4 && sq->GetDoorColor() < 0) {
          continue;
        }
      }
      const float d = Distance(s, from);
      if (d <= best) best = d, found = s;
    }
  return found;
}

BOARDCOORDS BOARDMANAGER::FindTutorialSquareType(int player, BOARDCOORDS from, BOARDSQUARETYPE type) const {
  if (type == BOARDSQUARETYPE_DOOR) return FindClosestSquareType(player, from, type);
  // Other kinds are first sought with clear squares all round, and the nearest is taken only if
  // there is none.
  const BOARDCOORDS s = FindRandomUnoccupiedSquareTypeClearArea(type);
  return s.Row >= 0 ? s : FindClosestSquareType(player, from, type);
}

// Counts the free squares in a straight line after the start, which is neither counted nor tested.
// The first square that is not free ends it, and 30 is the most it returns.
int BOARDMANAGER::GetNumSqsUntilStop(BOARDCOORDS from, int dir) const {
  int n = 0;
  BOARDCOORDS s = from;
  while (n < 30) {
    s = GetDestinationFromDirection(s, dir);
    if (!IsEmptySquare(s, 1)) break;
    ++n;
  }
  return n;
}

BOARDCOORDS BOARDMANAGER::FindBCLongestStraight(BOARDCOORDS from) const {
  int best = 0;
  BOARDCOORDS end = from;
  for (int d : kDirs) {
    const int n = GetNumSqsUntilStop(from, d);
    // Starting from 0, a direction without a free square never wins, so a start that is shut in
    // gives itself back.
    if (n <= best) continue;
    best = n;
    end = from;
    for (int i = 0; i < n; ++i) end = GetDestinationFromDirection(end, d);
  }
  return end;
}

int BOARDMANAGER::GetNumPlayersWithinRange(BOARDCOORDS at, float range) const {
  int n = 0;
  for (int p = 0; p < 4; ++p)
    if (Distance(CurDudeCoords[p], at) <= range) ++n;
  return n;
}

int BOARDMANAGER::SetDangerSquareActive(BOARDCOORDS at, int on) {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (!dr && !dc) continue;
      BOARDSQUARE* sq = Square(at.Row + dr, at.Col + dc);
      // Stops at the first danger in row order, so with two beside the square just one is
      // switched. The result tells whether there was one.
      if (sq && sq->GetType() == BOARDSQUARETYPE_DANGER) {
        sq->SetIconActive(on);
        return 1;
      }
    }
  return 0;
}

void BOARDMANAGER::ClearDangerSquaresActive() {
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) BoardSquare[r][c]->SetIconActive(0);
}

// On a door tile the piece faces the door, or away from it when leaving. Elsewhere it keeps its
// direction if that side is open and otherwise turns to one that is.
void BOARDMANAGER::FixDudeOnDoorSquare(int slot, int instant, int leaving) {
  if (slot < 0 || slot >= BOARD_NUMSLOTS) return;
  const BOARDCOORDS at = CurDudeCoords[slot];
  if (!Board_IsOnBoard(at.Row, at.Col)) return;
  int dir = CurDudeDirection[slot];
  switch (BoardTileTable[at.Row][at.Col]) {
    case BOARDTILE_D0: dir = leaving ? BOARDDIR_EAST : BOARDDIR_WEST; break;
    case BOARDTILE_D1: dir = leaving ? BOARDDIR_SOUTH : BOARDDIR_NORTH; break;
    case BOARDTILE_D2: dir = leaving ? BOARDDIR_WEST : BOARDDIR_EAST; break;
    case BOARDTILE_D3: dir = leaving ? BOARDDIR_NORTH : BOARDDIR_SOUTH; break;
    default: {
      const int open = GetNonWallDirections(at.Row, at.Col);
      // Anticlockwise: north, west, south, east.
      for (int i = 0; i < 4 && open && !(open & dir); ++i) dir = dir == BOARDDIR_NORTH ? BOARDDIR_WEST : dir >> 1;
      // A direction with no valid bit never matches by turning, so it ends up north.
      if (!(open & dir) && open) dir = BOARDDIR_NORTH;
      break;
    }
  }
  if (DudeManager) {
    if (instant)
      DudeManager->SetDudeDirection(slot, dir);
    else
      StartDudeTurn(CurDudeDirection[slot], dir);
  }
  // Written last, because the turn above starts from the old direction.
  CurDudeDirection[slot] = PrevDudeDirection[slot] = dir;
}

// Acts on the piece CurDudeNum names; without a manager or that piece nothing happens.
void BOARDMANAGER::StartDudeTurn(int from, int to) {
  if (DUDE* d = DudeManager ? DudeManager->GetDude(CurDudeNum) : nullptr) d->StartTurn(from, to);
}

// A player wins with enough trinkets of one of the three kinds; they are not added together.
// Should several qualify, the highest slot is the winner.
int BOARDMANAGER::CheckForGameWinner() {
  WinnerIx = -1;
  const CL_GAMEINFO* gi = CL_GameInfo;
  // A target of zero would be met by an empty inventory, so it means no winner.
  if (!gi || BoardLayoutInfo.NumTrinketsToWin <= 0) return WinnerIx;
  for (int p = 0; p < 4; ++p) {
    const CL_DUDEINVENTORY* inv = gi->DudeInventory[p];
    if (!inv) continue;
    for (int k = 0; k < 3; ++k)
      if (inv->GetNumTrinkets(k) >= BoardLayoutInfo.NumTrinketsToWin) WinnerIx = p;
  }
  return WinnerIx;
}
