/*
 * Exercises a high score table of eight entries, kept from highest to lowest and filled with
 * defaults by Init. TestScore tells where a score would land, and AddScore puts it there, moving
 * lower entries down and dropping the last. HighScores_AddPlayers feeds the results of four
 * players through the same table, leaving out computer players. A place of -1 means the score did
 * not get in.
 */
#include "CommonLib/CL_HighScoreTables.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

CL_HIGHSCOREMG Fresh(int mg = MINIGAME00)
{
    CL_HIGHSCOREMG t;
    t.Init(mg);
    return t;
}

TEST(HighScoreTables, DefaultsHoldTheFixedLadder)
{
    const int ladder[8] = {500, 400, 300, 250, 200, 150, 100, 50};
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
    {
        CL_HIGHSCOREMG t = Fresh(mg);
        for (int k = 0; k < 8; ++k)
        {
            const CL_HIGHSCORE& e = t.CL_HighScore[k];
            EXPECT_EQ(e.Score, ladder[k]);
            EXPECT_GE(e.CharIx, 0);
            EXPECT_LT(e.CharIx, CHARIX_NUMBEROF);
            // The length search is bounded by the array, so a name without a terminator fails the
            // check below instead of being read past its end.
            size_t len = strnlen(e.PlayerName, sizeof(e.PlayerName));
            ASSERT_GT(len, 0u);
            ASSERT_LE(len, 8u);
            for (size_t i = 0; i < len; ++i)
                EXPECT_TRUE(e.PlayerName[i] >= 'A' && e.PlayerName[i] <= 'Z') << e.PlayerName;
        }
    }
}

TEST(HighScoreTables, InsertionPlaces)
{
    struct Case { int score, place; };
    // Equal scores rank below the held entry; 50 ties the last and stays out.
    const Case cases[] = {{501, 0}, {500, 1}, {401, 1}, {51, 7}, {50, -1}, {0, -1}, {-5, -1}};
    for (const Case& c : cases)
    {
        // A new table is built for each case, since a successful AddScore would shift the places
        // the next one expects.
        CL_HIGHSCOREMG t = Fresh();
        EXPECT_EQ(t.TestScore(c.score), c.place) << c.score;
        EXPECT_EQ(t.AddScore(c.score, CHARIX_ZIKO, "NEW"), c.place) << c.score;
    }
}

TEST(HighScoreTables, InsertPushesDownAndDropsTheLast)
{
    CL_HIGHSCOREMG t = Fresh();
    // This copy keeps the old order, so after the insert entry k can be compared with old entry k
    // - 1.
    CL_HIGHSCOREMG before = t;
    ASSERT_EQ(t.AddScore(350, CHARIX_DRAVO, "ABCDEFGH"), 2);
    EXPECT_EQ(t.CL_HighScore[2].Score, 350);
    EXPECT_EQ(t.CL_HighScore[2].CharIx, CHARIX_DRAVO);
    EXPECT_STREQ(t.CL_HighScore[2].PlayerName, "ABCDEFGH");
    for (int k = 3; k < 8; ++k)
    {
        EXPECT_EQ(t.CL_HighScore[k].Score, before.CL_HighScore[k - 1].Score);
        EXPECT_STREQ(t.CL_HighScore[k].PlayerName, before.CL_HighScore[k - 1].PlayerName);
    }
    // The 100 slid to the bottom: 100 stays out, 101 replaces it.
    EXPECT_EQ(t.AddScore(100, CHARIX_TOBRIK, "X"), -1);
    // After 350 went in, the table ends with 200, 150, 100, so 101 beats only the last entry.
    EXPECT_EQ(t.AddScore(101, CHARIX_TOBRIK, "X"), 7);
    EXPECT_EQ(t.CL_HighScore[7].Score, 101);
}

TEST(HighScoreTables, OverlongNameIsCutToEight)
{
    CL_HIGHSCOREMG t = Fresh();
    t.AddScore(9999, CHARIX_LUSSA, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(t.CL_HighScore[0].PlayerName, "ABCDEFGH");
    // A null name is stored as an empty one. The score equals the 9999 already held, so it lands
    // at place 1.
    t.AddScore(9999, CHARIX_LUSSA, nullptr);
    EXPECT_STREQ(t.CL_HighScore[0].PlayerName, "ABCDEFGH"); // the new one ranks below
    EXPECT_STREQ(t.CL_HighScore[1].PlayerName, "");
}

TEST(HighScoreTables, HumansOnlyAndTiesKeepPlayerOrder)
{
    CL_HIGHSCOREMG t = Fresh();
    const int score[4] = {600, 600, 700, 10};
    const int human[4] = {1, 1, 0, 1};
    const int chars[4] = {0, 1, 2, 3};
    const char* const names[4] = {"FIRST", "SECOND", "ROBOT", "LOW"};
    // Two scores got in but the result is 1, so it is a yes or no and not a count. The 700 would
    // have led the table but belongs to a computer player, and 10 is too low.
    EXPECT_EQ(HighScores_AddPlayers(t, score, human, chars, names), 1);
    EXPECT_STREQ(t.CL_HighScore[0].PlayerName, "FIRST");
    EXPECT_STREQ(t.CL_HighScore[1].PlayerName, "SECOND");
    // Both 600s were placed above it, moving the old leader from place 0 to 2.
    EXPECT_EQ(t.CL_HighScore[2].Score, 500);
    for (const CL_HIGHSCORE& e : t.CL_HighScore)
        EXPECT_STRNE(e.PlayerName, "ROBOT");
}

TEST(HighScoreTables, AllComputerPlayersLeaveTheTable)
{
    CL_HIGHSCOREMG t = Fresh(MINIGAME29);
    CL_HIGHSCOREMG before = t;
    const int score[4] = {9000, 9000, 9000, 9000};
    const int human[4] = {0, 0, 0, 0};
    const int chars[4] = {0, 1, 2, 3};
    const char* const names[4] = {"A", "B", "C", "D"};
    EXPECT_EQ(HighScores_AddPlayers(t, score, human, chars, names), 0);
    // Comparing raw bytes covers names and characters as well as scores.
    EXPECT_EQ(memcmp(&t, &before, sizeof(t)), 0);
    const int low[4] = {50, 1, 0, -3};
    const int humans[4] = {1, 1, 1, 1};
    // These players are human, but their best score, 50, only ties the last entry, so the answer
    // is again 0.
    EXPECT_EQ(HighScores_AddPlayers(t, low, humans, chars, names), 0);
}

TEST(HighScoreTables, UnknownMinigameGivesAnEmptyTable)
{
    CL_HIGHSCOREMG t = Fresh(30);
    for (const CL_HIGHSCORE& e : t.CL_HighScore)
        EXPECT_EQ(e.Score, 0);
    // With zeros throughout, even a score of 1 takes the top place.
    EXPECT_EQ(t.AddScore(1, CHARIX_TOBRIK, "ONE"), 0);
}

} // namespace
