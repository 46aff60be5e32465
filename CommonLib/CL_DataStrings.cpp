/*
 * Serves UI texts with their justification and position, found by id. The language index is shared
 * state: it picks the text column, while justification and coordinates are the same for each
 * language.
 */
#include "CommonLib/CL_DataStrings.h"

namespace {

int sLanguageIndex = 0;

const DATASTRINGSTRUCT* FindRow(int id)
{
    // Linear scan, first match wins: the table is small and read rarely.
    for (const DATASTRINGSTRUCT& row : DataStringsTable)
        if (row.Define == id)
            return &row;
    return nullptr;
}

} // namespace

void Data_SetLanguageIndex(int index)
{
    // An index outside the columns becomes 0, so the text getter can use it unchecked.
    sLanguageIndex = (index >= 0 && index < DATASTRING_NUMLANGUAGES) ? index : 0;
}

int Data_GetLanguageIndex()
{
    return sLanguageIndex;
}

const char* Data_GetDataTextString(int id)
{
    const DATASTRINGSTRUCT* row = FindRow(id);
    return row ? row->String[sLanguageIndex] : "ERROR";
}

int Data_GetDataTextStringJustifyH(int id)
{
    const DATASTRINGSTRUCT* row = FindRow(id);
    return row ? row->JustifyH : 1;
}

int Data_GetDataTextStringJustifyV(int id)
{
    const DATASTRINGSTRUCT* row = FindRow(id);
    return row ? row->JustifyV : 1;
}

float Data_GetDataTextStringCoordX(int id)
{
    const DATASTRINGSTRUCT* row = FindRow(id);
    // Moves the origin from the left edge to the centre of a 640-wide screen: X = 100 gives -220.
    return row ? row->X - 320.0f : 0.0f;
}

float Data_GetDataTextStringCoordY(int id)
{
    const DATASTRINGSTRUCT* row = FindRow(id);
    // Also flips the axis: Y = 100 from the top gives 140 above the centre.
    return row ? 240.0f - row->Y : 0.0f;
}

void Data_LoadBin_Text()
{
}
