#pragma once

#include "CommonLib/CL_GameEnums.h"

// Small compiled-in tables of the game state and the shell: the board
// lights per deck, the unlockables, the movie files and the font ids.

struct BOARDLIGHTSET
{
    float Ambient[3];
    float Direction1[3];
    float Color1[3];
    float Direction2[3];
    float Color2[3];
};

#define BOARD_NUMDECKS 5

extern const BOARDLIGHTSET BoardLights[BOARD_NUMDECKS];
// The light set of a deck; null outside 0..4.
const BOARDLIGHTSET* Data_GetBoardLights(int deck);

// Twenty unlockables: fifteen open a minigame, five a board layout.
#define ZORVELISM_NUMBEROF 20

struct ZORVELISMINFO
{
    int Minigame; // MINIGAMEINDEX it opens, -1 for a deck
    int Deck;     // deck 0..4 it opens, -1 for a minigame
};

extern const ZORVELISMINFO ZorvelismTable[ZORVELISM_NUMBEROF];

int Data_ConvertMGToZorvelism(int mg);          // -1 when the minigame has none
int Data_ConvertZorvelismToMG(int zorvelism);   // -1 for a deck or a bad index
int Data_ConvertDeckToZorvelism(int deck);      // -1 outside 0..4
int Data_ConvertZorvelismToDeck(int zorvelism); // the deck counted from 1; -1 for a minigame or a bad index

// Movie files by index: 0..2 the logos, 3 the intro, 4 the trailer, 5..24 the
// bonus clips, 25..30 the winner movie of characters 0..5.
#define VIDEO_NUMBEROF 31
#define VIDEO_FIRSTBONUSCLIP 5
#define VIDEO_NUMBONUSCLIPS 20
#define VIDEO_FIRSTWINNER 25

extern const char* const strVideoFileNames[VIDEO_NUMBEROF];
// Null outside the table.
const char* Data_GetVideoFileName(int index);

// Archive ids of the nine fonts in "BFonts" (font n is group n), ended by
// 0xFFFF.
#define FONTS_NUMBEROF 9
extern const unsigned short FontsTable[FONTS_NUMBEROF + 1];
