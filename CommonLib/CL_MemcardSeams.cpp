// SEAM: stands in for the board manager until the board lands.
#include "CommonLib/CL_MemcardSeams.h"

bool MemcardSeam_HaveBoardManager() { return false; }  // SEAM

void MemcardSeam_SaveBoardManager(BOARDMEM&) {}  // SEAM

void MemcardSeam_RestoreBoardManager(const BOARDMEM&) {}  // SEAM

#include "CommonLib/CL_HighScoreTables.h"

CL_HIGHSCOREMG* MemcardSeam_HighScoreTables()
{
    // SEAM: the high-score manager's tables once it lands.
    static CL_HIGHSCOREMG tables[MINIGAMEINDEX_NUMBEROF];
    static bool made = false;
    if (!made)
    {
        for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
            tables[mg].Init(mg);
        made = true;
    }
    return tables;
}
