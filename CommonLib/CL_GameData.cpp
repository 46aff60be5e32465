/*
 * Holds constant tables and the bounds-checked lookups into them. Position carries the meaning in
 * each table, so inserting or reordering rows changes what an index refers to. A bad index gives
 * null or -1, which callers have to check for.
 */
#include "CommonLib/CL_GameData.h"

// One row per deck: ambient colour, then direction and colour of two lights. Decks 2 and 4 have
// the same values.
const BOARDLIGHTSET BoardLights[BOARD_NUMDECKS] = {
    {{0.25f, 0.30f, 0.40f}, {0.67f, -0.60f, 0.85f}, {0.65f, 0.55f, 0.70f}, {-0.55f, 0.58f, -0.04f}, {0.55f, 0.40f, 0.10f}},
    {{0.30f, 0.35f, 0.35f}, {0.67f, -0.60f, 0.85f}, {0.70f, 0.60f, 0.75f}, {-0.55f, 0.58f, -0.04f}, {0.65f, 0.45f, 0.50f}},
    {{0.30f, 0.35f, 0.45f}, {0.42f, 0.06f, 0.91f}, {0.85f, 0.70f, 0.65f}, {-0.83f, 0.06f, -0.17f}, {0.65f, 0.40f, 0.20f}},
    {{0.30f, 0.35f, 0.35f}, {0.57f, 0.06f, 0.80f}, {0.75f, 0.65f, 0.70f}, {-0.58f, -0.24f, -0.42f}, {0.55f, 0.65f, 0.65f}},
    {{0.30f, 0.35f, 0.45f}, {0.42f, 0.06f, 0.91f}, {0.85f, 0.70f, 0.65f}, {-0.83f, 0.06f, -0.17f}, {0.65f, 0.40f, 0.20f}},
};

const BOARDLIGHTSET* Data_GetBoardLights(int deck)
{
    if (deck < 0 || deck >= BOARD_NUMDECKS)
        return nullptr;
    return &BoardLights[deck];
}

// Exactly one field in each row is -1, and the lookups below rely on that to tell minigames from
// decks.
const ZORVELISMINFO ZorvelismTable[ZORVELISM_NUMBEROF] = {
    {-1, 3},          // 0
    {-1, 2},          // 1
    {MINIGAME07, -1}, // 2
    {MINIGAME19, -1}, // 3
    {-1, 0},          // 4
    {MINIGAME29, -1}, // 5
    {MINIGAME13, -1}, // 6
    {MINIGAME27, -1}, // 7
    {MINIGAME09, -1}, // 8
    {MINIGAME20, -1}, // 9
    {-1, 1},          // 10
    {MINIGAME25, -1}, // 11
    {MINIGAME24, -1}, // 12
    {MINIGAME02, -1}, // 13
    {MINIGAME28, -1}, // 14
    {MINIGAME26, -1}, // 15
    {MINIGAME17, -1}, // 16
    {MINIGAME10, -1}, // 17
    {MINIGAME00, -1}, // 18
    {-1, 4},          // 19
};

int Data_ConvertMGToZorvelism(int mg)
{
    // A deck row stores -1 as its minigame, so without this test -1 would match row 0.
    if (mg < 0)
        return -1;
    for (int z = 0; z < ZORVELISM_NUMBEROF; ++z)
        if (ZorvelismTable[z].Minigame == mg)
            return z;
    return -1;
}

int Data_ConvertZorvelismToMG(int zorvelism)
{
    if (zorvelism < 0 || zorvelism >= ZORVELISM_NUMBEROF)
        return -1;
    return ZorvelismTable[zorvelism].Minigame;
}

int Data_ConvertDeckToZorvelism(int deck)
{
    // The same trap as for minigames: -1 would match row 2, which opens no deck.
    if (deck < 0)
        return -1;
    for (int z = 0; z < ZORVELISM_NUMBEROF; ++z)
        if (ZorvelismTable[z].Deck == deck)
            return z;
    return -1;
}

int Data_ConvertZorvelismToDeck(int zorvelism)
{
    if (zorvelism < 0 || zorvelism >= ZORVELISM_NUMBEROF || ZorvelismTable[zorvelism].Deck < 0)
        return -1;
    // The result counts from 1 while Data_ConvertDeckToZorvelism takes a deck from 0, so the two
    // are not direct inverses. Index 10 holds deck 1 and gives 2.
    return ZorvelismTable[zorvelism].Deck + 1;
}

// The group starts in the header must match this order: character 2's winner movie is 25 + 2 = 27,
// "C02_WIN.thp". A name too few would compile and leave a null at the end.
const char* const strVideoFileNames[VIDEO_NUMBEROF] = {
    "QEV.thp", "QDLOGO.thp", "TARBEK.thp",
    "INTRO.thp",
    "TRAILER.thp",
    "00_VIDEO.thp", "01_VIDEO.thp", "02_VIDEO.thp", "03_VIDEO.thp", "04_VIDEO.thp",
    "05_VIDEO.thp", "06_VIDEO.thp", "07_VIDEO.thp", "08_VIDEO.thp", "09_VIDEO.thp",
    "10_VIDEO.thp", "11_VIDEO.thp", "12_VIDEO.thp", "13_VIDEO.thp", "14_VIDEO.thp",
    "15_VIDEO.thp", "16_VIDEO.thp", "17_VIDEO.thp", "18_VIDEO.thp", "19_VIDEO.thp",
    "C00_WIN.thp", "C01_WIN.thp", "C02_WIN.thp", "C03_WIN.thp", "C04_WIN.thp", "C05_WIN.thp",
};

const char* Data_GetVideoFileName(int index)
{
    if (index < 0 || index >= VIDEO_NUMBEROF)
        return nullptr;
    return strVideoFileNames[index];
}

// Loading stops at 0xFFFF, so it must stay last.
const unsigned short FontsTable[FONTS_NUMBEROF + 1] = {
    0x000, 0x100, 0x200, 0x300, 0x400, 0x500, 0x600, 0x700, 0x800, 0xFFFF,
};
