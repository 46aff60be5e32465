#pragma once

#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameEnums.h"

// Compiled-in minigame records, instruction pages and the board tour pages.

#define MINIGAMEDATA_NUMHUDCOORDS 18
#define MINIGAMEDATA_NUMCAMCOORDS 7
#define MINIGAMEDATA_NUMLIGHTS 16
#define MINIGAMEDATA_NUMPARMS 32
#define MINIGAMEDATA_NAMELEN 64

struct MINIGAMEDATA
{
    MINIGAMEINDEX MinigameIndex;
    int Order;    // place of the postcard in the menus' rack, 0..29
    int Playable;
    int InBG;     // may be dealt to a board door
    int Price;    // favours to open it in the rack; 0 = open
    int Team;
    float HUDCoords[MINIGAMEDATA_NUMHUDCOORDS];
    float CamCoords[MINIGAMEDATA_NUMCAMCOORDS]; // eye xyz, target xyz, field of view
    float Lights[MINIGAMEDATA_NUMLIGHTS];       // ambient rgb, then two (direction, colour) pairs
    float Parms[MINIGAMEDATA_NUMPARMS];
    char DisplayName[MINIGAMEDATA_NAMELEN];
    DATASTRING Sponsor;
    int Coins[2]; // character numbers shown on the door's sponsor coins
};

// Not const: the prices change at run time and are saved with the game.
extern MINIGAMEDATA MinigameDataTable[MINIGAMEINDEX_NUMBEROF];
// The prices as the table starts; the fifteen non-zero ones are the unlockables.
extern const int MinigamePowerOnPrices[MINIGAMEINDEX_NUMBEROF];

const char* Data_GetMinigameDisplayName(int mg);  // "ERROR" when not found
const float* Data_GetMinigameHUDCoords(int mg);   // null when not found
const float* Data_GetMinigameCamCoords(int mg);
const float* Data_GetMinigameLights(int mg);
const float* Data_GetMinigameParms(int mg);
int Data_GetMinigamePlayable(int mg);             // 0 when not found
int Data_GetMinigameInBG(int mg);
int Data_GetMinigameIsTeam(int mg);
int Data_GetMinigameOrder(int mg);
int Data_GetMinigamePrice(int mg);
int Data_GetMinigameSponsor(int mg);
void Data_SetMinigamePrice(int mg, int price);
// Entry which (0 or 1) of the row's coins; 0 when not found or out of range.
int Data_GetMinigameCoin(int mg, int which);
// The minigame whose postcard has that place; 0 when none.
int Data_GetMinigameFromOrder(int order);
// Restores every price to its power-on value (a fresh game state).
void Data_ResetMinigamePrices();
void Data_LoadBin_Minigames();

enum INSTRUCTIONS
{
    INSTRUCTIONS_NULL = -1,
    INSTRUCTIONS_MINIGAME00 = 0, INSTRUCTIONS_MINIGAME01, INSTRUCTIONS_MINIGAME02,
    INSTRUCTIONS_MINIGAME03, INSTRUCTIONS_MINIGAME04, INSTRUCTIONS_MINIGAME05,
    INSTRUCTIONS_MINIGAME06, INSTRUCTIONS_MINIGAME07, INSTRUCTIONS_MINIGAME08,
    INSTRUCTIONS_MINIGAME09, INSTRUCTIONS_MINIGAME10, INSTRUCTIONS_MINIGAME11,
    INSTRUCTIONS_MINIGAME12, INSTRUCTIONS_MINIGAME13, INSTRUCTIONS_MINIGAME14,
    INSTRUCTIONS_MINIGAME15, INSTRUCTIONS_MINIGAME16, INSTRUCTIONS_MINIGAME17,
    INSTRUCTIONS_MINIGAME18, INSTRUCTIONS_MINIGAME19, INSTRUCTIONS_MINIGAME20,
    INSTRUCTIONS_MINIGAME21, INSTRUCTIONS_MINIGAME22, INSTRUCTIONS_MINIGAME23,
    INSTRUCTIONS_MINIGAME24, INSTRUCTIONS_MINIGAME25, INSTRUCTIONS_MINIGAME26,
    INSTRUCTIONS_MINIGAME27, INSTRUCTIONS_MINIGAME28, INSTRUCTIONS_MINIGAME29,
    INSTRUCTIONS_ZAUCTION,
    INSTRUCTIONS_ZBOARDGAME,
    INSTRUCTIONS_ZBUYPOINTS,
    INSTRUCTIONS_NUMBEROF
};

#define DATAINSTRUCTIONS_NUMROWS 137
#define DATAINSTRUCTIONS_MAXLEN 249

struct INSTRUCTIONSSTRUCT
{
    INSTRUCTIONS Define;
    int Page;
    char String[1][DATAINSTRUCTIONS_MAXLEN];
};

extern const INSTRUCTIONSSTRUCT DataInstructionsTable[DATAINSTRUCTIONS_NUMROWS];

// The page's text; the empty string when the set has no such page.
const char* Data_GetDataMinigameInstructions(int set, int page);

#define DATATUTORIAL_NUMROWS 15
#define DATATUTORIAL_MAXLEN 189

struct TUTORIALINFO
{
    int SquareType;
    float Time; // seconds the page stays
    char String[1][DATATUTORIAL_MAXLEN];
};

extern const TUTORIALINFO DataTutorialTable[DATATUTORIAL_NUMROWS];

// Row i of the tour pages; null outside 0..14.
const TUTORIALINFO* Data_GetTutorialInfo(int i);
