#pragma once

#include "CommonLib/CL_DataSysStringIds.h"

// System messages: the memory-card dialogs, two settings-screen texts and the
// legal notice. A table apart from the UI texts.

#define DATASTRINGSYS_MAXLEN 342

struct DATASTRINGSYSSTRUCT
{
    DATASTRINGSYS Define;
    int JustifyH;
    int JustifyV;
    float X;
    float Y;
    char String[1][DATASTRINGSYS_MAXLEN];
};

extern const DATASTRINGSYSSTRUCT DataSysStringsTable[DATASTRINGSYS_NUMBEROF];

// "ERROR" when no row has the id.
const char* Data_GetDataTextSysString(int id);
// 1 when not found.
int Data_GetDataTextSysStringJustifyH(int id);
int Data_GetDataTextSysStringJustifyV(int id);
// X - 320 and 240 - Y; 0 when not found.
float Data_GetDataTextSysStringCoordX(int id);
float Data_GetDataTextSysStringCoordY(int id);
