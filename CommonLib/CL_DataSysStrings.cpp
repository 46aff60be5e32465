/*
 * Serves the system messages by id in the same way as the UI texts, but from their own table and
 * without regard to the language index.
 */
#include "CommonLib/CL_DataSysStrings.h"

namespace {

const DATASTRINGSYSSTRUCT* FindRow(int id)
{
    // The first row with the id wins; null makes each getter use its fallback.
    for (const DATASTRINGSYSSTRUCT& row : DataSysStringsTable)
        if (row.Define == id)
            return &row;
    return nullptr;
}

} // namespace

const char* Data_GetDataTextSysString(int id)
{
    const DATASTRINGSYSSTRUCT* row = FindRow(id);
    // One language column: any other index would read past the row.
    return row ? row->String[0] : "ERROR";
}

int Data_GetDataTextSysStringJustifyH(int id)
{
    const DATASTRINGSYSSTRUCT* row = FindRow(id);
    return row ? row->JustifyH : 1;
}

int Data_GetDataTextSysStringJustifyV(int id)
{
    const DATASTRINGSYSSTRUCT* row = FindRow(id);
    return row ? row->JustifyV : 1;
}

float Data_GetDataTextSysStringCoordX(int id)
{
    const DATASTRINGSYSSTRUCT* row = FindRow(id);
    // Pixels from the left become units from the centre: 320 gives 0, 0 gives -320.
    return row ? row->X - 320.0f : 0.0f;
}

float Data_GetDataTextSysStringCoordY(int id)
{
    const DATASTRINGSYSSTRUCT* row = FindRow(id);
    return row ? 240.0f - row->Y : 0.0f;
}
