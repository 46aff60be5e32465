/*
 * Keeps a table in falling score order: TestScore finds the place, AddScore inserts there, and
 * HighScores_AddPlayers feeds in the human players one by one.
 */
#include "CommonLib/CL_HighScoreTables.h"

#include <string.h>

void CL_HIGHSCOREMG::Init(int minigame)
{
    if (minigame < 0 || minigame >= MINIGAMEINDEX_NUMBEROF)
    {
        memset(CL_HighScore, 0, sizeof(CL_HighScore));
        for (CL_HIGHSCORE& e : CL_HighScore)
            e.CharIx = CHARIX_TOBRIK;
        return;
    }
    for (int k = 0; k < HIGHSCORE_NUMENTRIES; ++k)
        CL_HighScore[k] = MGDefHighScoresTable[minigame][k];
}

int CL_HIGHSCOREMG::TestScore(int score) const
{
    // Strictly lower is required: a new 40 against 50, 40, 30 takes place 2, behind the older 40.
    for (int k = 0; k < HIGHSCORE_NUMENTRIES; ++k)
        if (CL_HighScore[k].Score < score)
            return k;
    return -1;
}

int CL_HIGHSCOREMG::AddScore(int score, int character, const char* name)
{
    int k = TestScore(score);
    if (k < 0)
        return -1;
    // Runs from the bottom up; the other direction would copy row k over all the rows below it.
    for (int i = HIGHSCORE_NUMENTRIES - 1; i > k; --i)
        CL_HighScore[i] = CL_HighScore[i - 1];
    CL_HIGHSCORE& e = CL_HighScore[k];
    e.Score = score;
    e.CharIx = static_cast<CHARIX>(character);
    // Names come from name entry or a loaded save: never trust the length.
    memset(e.PlayerName, 0, sizeof(e.PlayerName));
    // strncpy adds no terminator to a name of eight or more characters; the cleared ninth byte
    // supplies it.
    if (name)
        strncpy(e.PlayerName, name, HIGHSCORE_NAMELEN - 1);
    return k;
}

int HighScores_AddPlayers(CL_HIGHSCOREMG& table, const int score[4], const int isHuman[4],
                          const int character[4], const char* const name[4])
{
    int entered = 0;
    for (int p = 0; p < 4; ++p)
    {
        if (!isHuman[p])
            continue;
        if (table.AddScore(score[p], character[p], name[p]) >= 0)
            entered = 1;
    }
    return entered;
}
