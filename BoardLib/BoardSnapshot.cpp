// The board manager's side of the snapshot: its per-slot values, the penguin
// and danger squares and every square into the record, and back. The record
// may come from a memory card, so nothing of it is used before it has been
// checked against the deck it names.
#include "BoardLib/BoardLayouts.h"
#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardMem.h"

// The record has no field for the favour icons the board still puts back
// when one is picked up, and a resumed game that started from the deck's full
// supply would hand out more free favours than the game that was saved. The
// counts ride in the record's spare word, which nothing else gives a meaning,
// as 1 + c0 + 8 c1 + 64 c2 (each count below 8); 0 is an older record, which
// keeps the full supply as before.
float BoardMem_PackFavorIcons(const int n[3]) {
  for (int c = 0; c < 3; ++c)
    if (n[c] < 0 || n[c] > 7) return 0.0f;
  return static_cast<float>(1 + n[0] + 8 * n[1] + 64 * n[2]);
}

// Never more than the deck deals (most); a word that does not fit is not used.
bool BoardMem_UnpackFavorIcons(float v, int most, int n[3]) {
  if (!(v >= 1.0f && v < 513.0f) || v != static_cast<float>(static_cast<int>(v))) return false;
  const int k = static_cast<int>(v) - 1;
  const int got[3] = {k % 8, k / 8 % 8, k / 64};
  for (int c = 0; c < 3; ++c)
    if (got[c] > most) return false;
  for (int c = 0; c < 3; ++c) n[c] = got[c];
  return true;
}

void BoardMem_SaveManager(BOARDMEM& m, const BOARDMANAGER& b) {
  m.CurDudeNum = b.CurDudeNum;
  m.GameTimer = BoardMem_PackFavorIcons(b.BoardLayoutInfo.NumFavorIcons);
  m.CurDeck = b.CurDeck;
  m.NumBoardRows = g_NumBoardRows;
  m.NumBoardCols = g_NumBoardCols;
  for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s) {
    m.CurDudeCoords[s] = b.CurDudeCoords[s];
    m.CurDudeDirection[s] = b.CurDudeDirection[s];
    m.PrevDudeDirection[s] = b.PrevDudeDirection[s];
    m.CurCursorDirection[s] = b.CurCursorDirection[s];
    m.CurCameraQuadrant[s] = b.CurCameraQuadrant[s];
    m.NextCameraQuadrant[s] = b.NextCameraQuadrant[s];
    m.LastDudeWhoTaggedMe[s] = b.LastDudeWhoTaggedMe[s];
    m.DudeUnspawnTurnsLeft[s] = b.DudeUnspawnTurnsLeft[s];
  }
  for (int i = 0; i < BOARDMEM_NUMPENGUIN; ++i) m.bcPenguin[i] = b.bcPenguin[i];
  for (int i = 0; i < BOARDMEM_NUMDANGERS; ++i) {
    m.DangerCoords[i][0] = b.DangerCoords[i][0];
    m.DangerCoords[i][1] = b.DangerCoords[i][1];
  }
  for (int r = 0; r < BOARDMEM_MAXROWS; ++r)
    for (int c = 0; c < BOARDMEM_MAXCOLS; ++c) {
      BOARDSQUAREDATA& q = m.BoardSquareData[r][c];
      const BOARDSQUARE* sq = b.BoardSquare[r][c];
      if (!sq) {
        q = {};
        q.Type = BOARDSQUARETYPE_NULL;
        continue;
      }
      q.Type = sq->GetType();
      q.DoorInfo = sq->GetDoorInfo();
      q.Value = sq->GetValue();
      q.BoardTileModelIndex = sq->GetBoardTileModelIndex();
      q.BoardTileModelRotation = sq->GetBoardTileModelRotation();
      q.BoardTileIndex = sq->GetBoardTileIndex();
      q.IconColor = sq->GetIconColor();
    }
}

bool BoardMem_FitsItsDeck(const BOARDMEM& m, const char** why) {
  if (!BoardMem_Validate(m, why)) return false;
  // Only the five decks can be laid out, and a recorded board has its deck's
  // own size: the squares are restored by the record's rows and columns.
  const char* bad = nullptr;
  if (m.CurDeck < 0 || m.CurDeck >= BOARD_NUMDECKS)
    bad = "CurDeck";
  else if (m.NumBoardRows != BoardLayout_Rows(m.CurDeck) || m.NumBoardCols != BoardLayout_Cols(m.CurDeck))
    bad = "board size";
  if (why && bad) *why = bad;
  return bad == nullptr;
}

void BoardMem_RestoreManager(const BOARDMEM& m, BOARDMANAGER& b) {
  b.CurDudeNum = m.CurDudeNum;
  b.CurDeck = m.CurDeck;
  for (int s = 0; s < BOARDMEM_NUMSLOTS; ++s) {
    b.CurDudeCoords[s] = m.CurDudeCoords[s];
    b.CurDudeDirection[s] = m.CurDudeDirection[s];
    b.PrevDudeDirection[s] = m.PrevDudeDirection[s];
    b.CurCursorDirection[s] = m.CurCursorDirection[s];
    b.CurCameraQuadrant[s] = m.CurCameraQuadrant[s];
    b.NextCameraQuadrant[s] = m.NextCameraQuadrant[s];
    b.LastDudeWhoTaggedMe[s] = m.LastDudeWhoTaggedMe[s];
    b.DudeUnspawnTurnsLeft[s] = m.DudeUnspawnTurnsLeft[s];
  }
  for (int i = 0; i < BOARDMEM_NUMPENGUIN; ++i) b.bcPenguin[i] = m.bcPenguin[i];
  for (int i = 0; i < BOARDMEM_NUMDANGERS; ++i) {
    b.DangerCoords[i][0] = m.DangerCoords[i][0];
    b.DangerCoords[i][1] = m.DangerCoords[i][1];
  }
  // The two border rows are the deck set-up's.
  for (int r = 1; r < m.NumBoardRows - 1; ++r)
    for (int c = 0; c < m.NumBoardCols; ++c) {
      const BOARDSQUAREDATA& q = m.BoardSquareData[r][c];
      BOARDSQUARE* sq = b.BoardSquare[r][c];
      if (!sq) continue;
      sq->SetType(static_cast<BOARDSQUARETYPE>(q.Type), q.IconColor);
      // After SetType, so that the recorded door wins over a fresh one.
      sq->SetDoorInfo(q.DoorInfo);
      sq->SetValue(q.Value);
      sq->SetBoardTileModelIndex(static_cast<BOARDTILEMODEL>(q.BoardTileModelIndex));
      sq->SetBoardTileModelRotation(q.BoardTileModelRotation);
      sq->SetBoardTileIndex(static_cast<BOARDTILE>(q.BoardTileIndex));
      sq->SetIconColor(q.IconColor);
    }
  // The record keeps each danger's squares but not its slot's type: a slot
  // with a centre on the board is in use, so its moving square is still
  // found as a danger (the type is dealt afresh on landing in any case).
  for (int i = 0; i < BOARDMEM_NUMDANGERS; ++i) {
    const BOARDCOORDS centre = m.DangerCoords[i][1];
    const bool used = centre.Row >= 0 && centre.Row < m.NumBoardRows && centre.Col >= 0 && centre.Col < m.NumBoardCols;
    b.DangerType[i] = used ? DANGERTYPE_ANY : DANGERTYPE_NULL;
  }
}
