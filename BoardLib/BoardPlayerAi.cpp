// The computer's path search: depth first over every path that does not
// visit a square twice, north before east before south before west, each
// path scored by what its squares give. Results are recorded after their own
// continuations, and the first of equal scores wins, so the order above is
// part of what the computer does.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_DataNPC.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {
// The bits of a direction mask, in the order the search tries them; changing the order changes
// which of two equal paths is recorded first and so wins.
constexpr int kDirs[4] = {1, 2, 4, 8};

int Trunc(float f) { return static_cast<int>(f); }
}  // namespace

// Entry intStack is the square being searched from, so it is included in the comparison. Returns 1
// when no entry up to there is s.
int BOARDMANAGER::IsNotAlreadyInStack(BOARDCOORDS s) const {
  for (int i = 0; i <= intStack && i < BOARD_AISTACKSIZE; ++i)
    if (Board_SameSquare(bssiStack[i].bcSquare, s)) return 0;
  return 1;
}

// Draws from slots 0 to 3 until the result is not the slot on turn. With a visitor on turn (slot 4
// or 5) the first draw stands.
int BOARDMANAGER::ChooseOtherPlayer() const {
  int p = JUX::Random(4);
  while (p == CurDudeNum) p = JUX::Random(4);
  return p;
}

// Runs the search from the cursor and leaves the chosen path in BoardPlayerAiResult. A player
// whose DudeHypnotizer entry is not -1 gets the lowest score instead of the highest. The strict
// comparisons keep the earlier of two equal results.
void BOARDMANAGER::GetBoardPlayerAiResult(int slot, int moves) {
  GetAllPossiblePaths(slot, moves);
  const CL_GAMEINFO* gi = CL_GameInfo;
  const bool worst = slot >= 0 && slot < 4 && gi && gi->DudeHypnotizer[slot] != -1;
  int best = -1;
  int bestValue = worst ? 99999999 : -100000000;
  for (int i = 0; i < intAiResults; ++i) {
    const int v = BoardPlayerAiResults[i].Value;
    if (worst ? v < bestValue : v > bestValue) bestValue = v, best = i;
  }
  if (best >= 0) {
    BoardPlayerAiResult = BoardPlayerAiResults[best];
  } else {
    // With no path recorded, the result is the cursor's own square as both start and destination,
    // so the piece stays put.
    BoardPlayerAiResult = {};
    BoardPlayerAiResult.bcDest = CurCursorCoords;
    BoardPlayerAiResult.bcSquares[0] = CurCursorCoords;
  }
  BoardPlayerAiResult.CurSqCount = 0;
}

bool BOARDMANAGER::OnSearchPath(BOARDCOORDS s) const {
  // Squares off the board are not marked: the stack itself is asked.
  return Board_IsOnBoard(s.Row, s.Col) ? AiMemo.OnPath[s.Row][s.Col] : !IsNotAlreadyInStack(s);
}

// Callers pair on and off around each recursion, so a square is free again for the next branch.
// Squares off the board are skipped here because the array has no cell for them.
void BOARDMANAGER::MarkOnPath(BOARDCOORDS s, bool on) {
  if (Board_IsOnBoard(s.Row, s.Col)) AiMemo.OnPath[s.Row][s.Col] = on;
}

// Asks the board once per square and search. The memo is keyed by square alone, which holds only
// because one search serves one slot and GetAllPossiblePaths clears it first.
int BOARDMANAGER::SearchDirections(int slot, BOARDCOORDS s) {
  if (!Board_IsOnBoard(s.Row, s.Col)) return GetPossibleDirections(slot, s.Row, s.Col);
  signed char& d = AiMemo.Dirs[s.Row][s.Col];
  if (d == BOARDAIMEMO::kUnknown) d = static_cast<signed char>(GetPossibleDirections(slot, s.Row, s.Col));
  return d;
}

int BOARDMANAGER::SearchOccupant(BOARDCOORDS s) {
  if (!Board_IsOnBoard(s.Row, s.Col)) return SquareOccupiedBy(s);
  signed char& o = AiMemo.Occupant[s.Row][s.Col];
  if (o == BOARDAIMEMO::kUnknown) o = static_cast<signed char>(SquareOccupiedBy(s));
  return o;
}

int BOARDMANAGER::SearchCaution(BOARDCOORDS s) {
  if (!Board_IsOnBoard(s.Row, s.Col)) return SquareIsCaution(s);
  signed char& c = AiMemo.Caution[s.Row][s.Col];
  if (c == BOARDAIMEMO::kUnknown) c = static_cast<signed char>(SquareIsCaution(s));
  return c;
}

// Empties the memos, since pieces and squares may have changed since the last search, then puts
// the cursor's square in stack entry 0 and searches from it. The memset calls can fill with
// kUnknown because the cells are single bytes.
void BOARDMANAGER::GetAllPossiblePaths(int slot, int moves) {
  std::memset(AiMemo.Dirs, BOARDAIMEMO::kUnknown, sizeof AiMemo.Dirs);
  std::memset(AiMemo.Occupant, BOARDAIMEMO::kUnknown, sizeof AiMemo.Occupant);
  std::memset(AiMemo.Caution, BOARDAIMEMO::kUnknown, sizeof AiMemo.Caution);
  std::memset(AiMemo.OnPath, 0, sizeof AiMemo.OnPath);
  intStack = 0;
  intAiResults = 0;
  bssiStack[0] = {CurCursorCoords, moves, 0, 0};
  MarkOnPath(CurCursorCoords, true);
  GetSquareSuccessors(slot, CurCursorCoords, moves, 0);
  MarkOnPath(CurCursorCoords, false);
  if (NumAIResultsHW < intAiResults) NumAIResultsHW = intAiResults;
}

// The caller pushes s as entry intStack and this call pops it on the way out, so every way through
// must reach the final decrement. The root call therefore leaves intStack at -1.
void BOARDMANAGER::GetSquareSuccessors(int slot, BOARDCOORDS s, int movesLeft, int value) {
  // The stack and each recorded path are fixed arrays: a path that would not
  // fit either is not searched deeper, it still counts as a path up to here.
  const bool deeper = intStack + 1 < BOARD_AISTACKSIZE && intStack + 1 < BOARD_AIPATHSQUARES;
  if (intAiResults < BOARD_AIMAXRESULTS && movesLeft > 0 && deeper) {
    const int dirs = SearchDirections(slot, s);
    const int m = movesLeft - 1;
    for (int dir : kDirs) {
      if (!(dirs & dir)) continue;
      const BOARDCOORDS next = GetDestinationFromDirection(s, dir);
      if (OnSearchPath(next)) continue;
      ++intStack;
      BOARDSQUARESTACKITEM& item = bssiStack[intStack];
      // Each step costs one point here and another through the intStack term when the path is
      // recorded.
      item = {next, m, value - 1, 0};
      // Done before the scoring so that a score function can hand moves back, as ScoreNPCStep does
      // for the collector on a porthole.
      if (SquareIsCursorStopper(next)) item.intNumMovesLeft = 0;
      if (slot < 4)
        ScorePlayerStep(slot, item);
      else
        ScoreNPCStep(slot, item, m);
      MarkOnPath(next, true);
      GetSquareSuccessors(slot, next, item.intNumMovesLeft, item.CurValue);
      MarkOnPath(next, false);
      if (intAiResults >= BOARD_AIMAXRESULTS) break;
    }
  }
  // The starting square alone is no path, but each shorter stretch of a longer path is a result of
  // its own if there is room.
  if (intAiResults < BOARD_AIMAXRESULTS && intStack > 0) {
    BOARDPLAYERAIRESULT& r = BoardPlayerAiResults[intAiResults++];
    r.bcDest = s;
    // Favours ending far from the start. Three steps that score nothing bring value to -3; with a
    // Distance of 3.0 the result is -3 + 15 - 3 = 9.
    r.Value = value + Trunc(5.0f * Distance(bssiStack[0].bcSquare, s)) - intStack;
    r.NumMoves = intStack;
    r.CurSqCount = 0;
    for (int i = 0; i <= intStack; ++i) r.bcSquares[i] = bssiStack[i].bcSquare;
  }
  --intStack;
}

// The first matching test decides. For a trinket door, the first player found holding that trinket
// settles it: -250 if it is the searcher, 10 if it is someone else, and 100 if nobody has it.
int BOARDMANAGER::ScoreDoor(int slot, const BOARDSQUARE* sq) const {
  if (sq->GetDoorLastOpener() == slot) return -1;
  if (sq->GetDoorIsATM()) return 20;
  if (sq->GetDoorIsPayToPlay()) return -1;
  if (sq->GetDoorIsMystery()) return 5;
  const CL_GAMEINFO* gi = CL_GameInfo;
  const int id = sq->GetDoorTrinketID();
  for (int p = 0; p < 4 && gi; ++p) {
    const CL_DUDEINVENTORY* inv = gi->GetDudeInventory(p);
    if (inv && id >= 0 && inv->GetTrinketColor(id) >= 0) return p == slot ? -250 : 10;
  }
  return 100;
}

void BOARDMANAGER::ScorePlayerStep(int slot, BOARDSQUARESTACKITEM& item) {
  const CL_GAMEINFO* gi = CL_GameInfo;
  const BOARDCOORDS next = item.bcSquare;
  const int occ = SearchOccupant(next);
  if (occ >= 0) {
    item.intNumMovesLeft = 0;
    if (occ < 4) {
      // A richer player is worth a fifteenth of the difference, at most 90: 450 credits more gives
      // 30, 1350 or more gives 90. Any player with fewer credits is shunned.
      const int d = gi ? gi->DudeInventoryGetNumCredits(occ) - gi->DudeInventoryGetNumCredits(slot) : 0;
      item.CurValue += d < 0 ? -99000 : std::min(d / 15, 90);
    } else {
      // These numbers are the tag effects of BoardNpc.cpp: porthole 0, credits 1, formula 2, curse
      // 3, lecture 4, cook 5.
      const int effect = Data_GetNPC_Effect(Board_SlotCharacter(occ));
      if (effect == 0) item.CurValue += 25;
      else if (effect == 1 || effect == 2) item.CurValue += 15;
      else if (effect >= 3 && effect <= 5) item.CurValue -= 50000;
    }
  }
  // Entries without ice hold {-1, -1} and match no board square.
  for (const BOARDCOORDS& ice : bcPenguin)
    if (Board_SameSquare(ice, next)) {
      item.CurValue -= 100;
      item.intNumMovesLeft = 0;
      break;
    }
  // A tag passes the curse on, so its holder is pulled towards other players: at distance 2 a step
  // gains 90000 - 600 = 89400. It is added at each step, so closing in early pays more.
  if (gi && gi->CurCurseOwner == slot) {
    const BOARDCOORDS target = FindClosestPlayer(slot, next, LastDudeWhoTaggedMe[slot]);
    item.CurValue += 90000 - Trunc(300.0f * Distance(next, target));
  }
  const BOARDSQUARE* sq = Square(next);
  switch (sq ? sq->GetType() : BOARDSQUARETYPE_NULL) {
    case BOARDSQUARETYPE_QUICKSAND:
    // Large enough to outweigh the other square scores; where the lowest score wins, it attracts
    // instead.
    case BOARDSQUARETYPE_SEASICK: item.CurValue -= 999000; break;
    case BOARDSQUARETYPE_CREDIT: item.CurValue += 10, item.intNumMovesLeft += 2; break;
    case BOARDSQUARETYPE_TRADE: item.CurValue += 7; break;
    case BOARDSQUARETYPE_ROLLAGAIN: item.CurValue += 50; break;
    case BOARDSQUARETYPE_NVISION: item.CurValue += 1; break;
    case BOARDSQUARETYPE_LOSTANDFOUND: item.CurValue += 5; break;
    case BOARDSQUARETYPE_IMMUNE: item.CurValue += 10; break;
    case BOARDSQUARETYPE_PORTHOLE: item.CurValue += 110; break;
    case BOARDSQUARETYPE_HYPNO: item.CurValue += 5; break;
    case BOARDSQUARETYPE_FAVOR0:
    case BOARDSQUARETYPE_FAVOR1:
    case BOARDSQUARETYPE_FAVOR2: item.CurValue += 300; break;
    case BOARDSQUARETYPE_KUVO_LETTUCE: item.DoubleCredits = 1; break;
    case BOARDSQUARETYPE_KUVO_DRUMSTICK: item.intNumMovesLeft *= 2; break;
    case BOARDSQUARETYPE_DOOR:
      // An occupied door is scored by its occupant alone.
      if (occ == -1) item.CurValue += ScoreDoor(slot, sq);
      break;
    default: break;
  }
  if (SearchCaution(next) && gi && gi->DudeImmune[slot] == 0) item.CurValue -= 4;
}

// movesAfter is the count before a cursor stopper cut it to 0. The scores add up along the path,
// so the whole route counts and not just its end.
void BOARDMANAGER::ScoreNPCStep(int slot, BOARDSQUARESTACKITEM& item, int movesAfter) {
  const CL_GAMEINFO* gi = CL_GameInfo;
  const BOARDCOORDS next = item.bcSquare;
  const int ch = Board_SlotCharacter(slot);
  const BOARDCOORDS target = FindClosestPlayer(slot, next, LastDudeWhoTaggedMe[slot]);
  const int type = GetBoardSquareType(next.Row, next.Col);
  auto towards = [&](BOARDSQUARETYPE kind) {
    const BOARDCOORDS to = FindClosestSquareType(slot, next, kind);
    // Loses 100 per whole unit of distance and reaches 0 at 50: a distance of 3.6 gives 4700.
    return std::max(0, 5000 - 100 * Trunc(Distance(next, to)));
  };
  switch (Data_GetNPC_Behavior(ch)) {
    case NPCBEHAVIOR_PORTHOLES:
      if (type == BOARDSQUARETYPE_PORTHOLE) {
        item.intNumMovesLeft = movesAfter;  // the collector walks on over it
        item.CurValue += 19001;
      } else {
        item.CurValue += towards(BOARDSQUARETYPE_PORTHOLE);
      }
      break;
    case NPCBEHAVIOR_CREDITS:
      item.CurValue += type == BOARDSQUARETYPE_CREDIT ? 19000 : towards(BOARDSQUARETYPE_CREDIT);
      break;
    case NPCBEHAVIOR_ATTACK: {
      const int occ = SearchOccupant(next);
      // Reaching a player is the goal, except for a curse giver while somebody already holds the
      // curse: he would have none to hand over, so the same figure turns him away.
      if (occ >= 0 && occ < 4)
        item.CurValue += gi && gi->CurCurseOwner != -1 && Data_GetNPC_Effect(ch) == 3 ? -19000 : 19000;
      else
        item.CurValue += std::max(0, 1000 - Trunc(100.0f * Distance(next, target)));
      break;
    }
    case NPCBEHAVIOR_AVOID: item.CurValue += Trunc(100.0f * Distance(next, target)); break;
    // A random loss of 0 to 4 per step makes the choice vary between otherwise similar paths.
    case NPCBEHAVIOR_WANDER: item.CurValue -= JUX::Random(5); break;
    default: break;
  }
}
