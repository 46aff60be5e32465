/*
 * Looks up minigame records, instruction pages and tour pages in their tables. The minigame
 * getters share one search by MinigameIndex and fall back to a neutral value when it finds no row.
 * Price is the one field changed here, so a value set at run time is what later price queries
 * return.
 */
#include "CommonLib/CL_DataMinigames.h"

namespace {

// Matches the stored index, not the array position, and returns a pointer into the live table,
// through which the price setter writes.
MINIGAMEDATA* FindRow(int mg)
{
    for (MINIGAMEDATA& row : MinigameDataTable)
        if (row.MinigameIndex == mg)
            return &row;
    return nullptr;
}

} // namespace

const char* Data_GetMinigameDisplayName(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->DisplayName : "ERROR";
}

// The result points into the row itself, so the caller frees nothing; its length is
// MINIGAMEDATA_NUMHUDCOORDS.
const float* Data_GetMinigameHUDCoords(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->HUDCoords : nullptr;
}

const float* Data_GetMinigameCamCoords(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->CamCoords : nullptr;
}

const float* Data_GetMinigameLights(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Lights : nullptr;
}

const float* Data_GetMinigameParms(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Parms : nullptr;
}

int Data_GetMinigamePlayable(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Playable : 0;
}

int Data_GetMinigameInBG(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->InBG : 0;
}

int Data_GetMinigameIsTeam(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Team : 0;
}

int Data_GetMinigameOrder(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Order : 0;
}

int Data_GetMinigamePrice(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? row->Price : 0;
}

int Data_GetMinigameSponsor(int mg)
{
    const MINIGAMEDATA* row = FindRow(mg);
    return row ? static_cast<int>(row->Sponsor) : 0;
}

void Data_SetMinigamePrice(int mg, int price)
{
    if (MINIGAMEDATA* row = FindRow(mg))
        row->Price = price;
}

int Data_GetMinigameCoin(int mg, int which)
{
    const MINIGAMEDATA* row = FindRow(mg);
    if (!row || which < 0 || which > 1)
        return 0;
    return row->Coins[which];
}

int Data_GetMinigameFromOrder(int order)
{
    // The reverse lookup: searches by rack place, and the first row with that Order wins.
    for (const MINIGAMEDATA& row : MinigameDataTable)
        if (row.Order == order)
            return row.MinigameIndex;
    return 0;
}

void Data_ResetMinigamePrices()
{
    // Pairs the two tables by position, not by MinigameIndex, so both must list the minigames in
    // the same order.
    for (int i = 0; i < MINIGAMEINDEX_NUMBEROF; ++i)
        MinigameDataTable[i].Price = MinigamePowerOnPrices[i];
}

void Data_LoadBin_Minigames()
{
}

const char* Data_GetDataMinigameInstructions(int set, int page)
{
    // Set and page must both match; an unknown pair ends in the empty string, never null.
    for (const INSTRUCTIONSSTRUCT& row : DataInstructionsTable)
        if (row.Define == set && row.Page == page)
            return row.String[0];
    return "";
}

const TUTORIALINFO* Data_GetTutorialInfo(int i)
{
    if (i < 0 || i >= DATATUTORIAL_NUMROWS)
        return nullptr;
    return &DataTutorialTable[i];
}
