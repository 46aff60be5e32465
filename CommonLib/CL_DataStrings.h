#pragma once

#include "CommonLib/CL_DataStringIds.h"

// The UI text table and its accessors. One language column in this build.

#define DATASTRING_NUMLANGUAGES 1
#define DATASTRING_MAXLEN 294

struct DATASTRINGSTRUCT
{
    DATASTRING Define;
    int JustifyH; // 1 centred
    int JustifyV; // 1 centred, 0 top
    float X;      // screen pixels from the left
    float Y;      // screen pixels from the top
    char String[DATASTRING_NUMLANGUAGES][DATASTRING_MAXLEN];
};

extern const DATASTRINGSTRUCT DataStringsTable[DATASTRING_NUMBEROF];

// The text of the current language; "ERROR" when no row has the id.
const char* Data_GetDataTextString(int id);
// The row's justification; 1 when not found.
int Data_GetDataTextStringJustifyH(int id);
int Data_GetDataTextStringJustifyV(int id);
// The row's position in the viewports' centred units (y up); 0 when not found.
float Data_GetDataTextStringCoordX(int id);
float Data_GetDataTextStringCoordY(int id);

// The language column the accessors read (always 0 in this build).
void Data_SetLanguageIndex(int index);
int Data_GetLanguageIndex();

// The tables are compiled in; kept for the callers that load them.
void Data_LoadBin_Text();
