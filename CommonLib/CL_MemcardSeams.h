// SEAM: the board manager's side of the board snapshot, until the board
// lands. With no board manager the snapshot's SaveBoard and RestoreBoard do
// nothing.
#pragma once

struct BOARDMEM;

// SEAM: whether a board manager exists (always false until the board lands).
bool MemcardSeam_HaveBoardManager();
// SEAM: the manager's fields and squares into the record: CurDudeNum, CurDeck,
// the board size, the per-slot coordinates, directions, camera quadrants,
// taggers and unspawn counters, the penguin and danger squares, every square.
void MemcardSeam_SaveBoardManager(BOARDMEM& mem);
// SEAM: the same fields back into the manager and its squares.
void MemcardSeam_RestoreBoardManager(const BOARDMEM& mem);

