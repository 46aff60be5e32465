#pragma once

#include "CommonLib/CL_GameEnums.h"

// The eight best scores of each minigame, best first. CL_HIGHSCORE is also
// the form stored in the memory-card save.

#define HIGHSCORE_NUMENTRIES 8
#define HIGHSCORE_NAMELEN 9 // eight characters and the terminator

struct CL_HIGHSCORE
{
    int Score;
    CHARIX CharIx;
    char PlayerName[HIGHSCORE_NAMELEN];
};

struct CL_HIGHSCOREMG
{
    CL_HIGHSCORE CL_HighScore[HIGHSCORE_NUMENTRIES];

    // Copies the compiled-in defaults of that minigame (an unknown minigame
    // gets an empty table).
    void Init(int minigame);
    // First place whose score is lower than the given one; -1 when none is.
    // A score equal to an entry ranks below it.
    int TestScore(int score) const;
    // Inserts at TestScore's place, pushing the rest down one (the last entry
    // drops out). Returns the place, or -1 when the score does not enter.
    int AddScore(int score, int character, const char* name);
};

extern const CL_HIGHSCORE MGDefHighScoresTable[MINIGAMEINDEX_NUMBEROF][HIGHSCORE_NUMENTRIES];

// Enters the human players' scores of one minigame, players 0 to 3 in order,
// so that of two equal new scores the lower-numbered player ranks higher.
// Computer players never enter. Returns 1 when any score entered, else 0.
int HighScores_AddPlayers(CL_HIGHSCOREMG& table, const int score[4], const int isHuman[4],
                          const int character[4], const char* const name[4]);
