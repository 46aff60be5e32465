/*
 * Checks the compiled-in data tables and their accessors against literal expected values: texts,
 * mini-game rows, instruction and tour pages, parameters, audio assets, unlockables, dates and
 * archive names. Most tests take one of two approaches: spot checks pin known rows and enum
 * values, while loops over whole tables check that rows sit at their own index and that strings
 * are terminated. Out-of-range ids are passed on purpose, because the fallback results are part of
 * what callers get. CheckMarkup is the shared text check used by the string, instruction and tour
 * tests. Two tests change state that outlives a call, the mini-game prices and the archive path
 * prefix, and both put it back before they end.
 */
#include "CommonLib/CL_AssetEnums.h"
#include "CommonLib/CL_AudioData.h"
#include "CommonLib/CL_DataDate.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_GameData.h"

#include <gtest/gtest.h>
#include <set>
#include <string.h>
#include <string>

namespace {

// A font tag must follow the switch byte, or the tag prints as text; and only
// the placeholders the callers pass may appear.
void CheckMarkup(const char* text, const std::string& where)
{
    for (const char* p = text; *p; ++p)
    {
        // The && chain stops at the first mismatch, so a '<' near the end of the text never causes
        // a read past the terminator. One digit is matched, so "<F12>" would not count as a tag
        // here.
        if (p[0] == '<' && p[1] == 'F' && p[2] >= '0' && p[2] <= '9' && p[3] == '>')
        {
            // The p > text test comes first because a tag at the very start has no preceding byte
            // to read.
            EXPECT_TRUE(p > text && p[-1] == '\f') << where << ": " << text;
        }
        if (p[0] == '%')
        {
            // Stricter than printf: "%%", "%5d" and "%c" all fail, since the character right after
            // the '%' must be 's' or 'd'.
            EXPECT_TRUE(p[1] == 's' || p[1] == 'd') << where << ": " << text;
            ++p;
        }
    }
}

TEST(DataStrings, KnownRowsAndTheirPlacement)
{
    EXPECT_STREQ(Data_GetDataTextString(DATASTRING_CHARACTERS_CH00), "Tobrik");
    EXPECT_STREQ(Data_GetDataTextString(DATASTRING_START_LOADING), "\f<F2>Loading");
    EXPECT_STREQ(Data_GetDataTextString(DATASTRING_WILDCARDMENU_ITEM1), "PARTY SURPRISE!\nLose %d Travex Credits!");
    EXPECT_STREQ(Data_GetDataTextString(DATASTRING_ATM_ITEM0), "\f<F8>Swap your\nparty favors!\n1000 credits");
    EXPECT_EQ(Data_GetDataTextStringCoordX(DATASTRING_ATM_ITEM0), -124.0f);
    EXPECT_EQ(Data_GetDataTextStringCoordY(DATASTRING_ATM_ITEM0), 240.0f);
    // Vertical justification varies by row, 0 here and 1 for the character select title, whereas
    // the loop test below requires horizontal justification to be 1 in every row.
    EXPECT_EQ(Data_GetDataTextStringJustifyV(DATASTRING_PAUSE_MAINTEXT), 0);
    EXPECT_EQ(Data_GetDataTextStringCoordX(DATASTRING_PAUSE_QUITMENU1), -50.0f);
    EXPECT_EQ(Data_GetDataTextStringJustifyV(DATASTRING_CHARSELECT_TITLE), 1);
    EXPECT_EQ(Data_GetDataTextStringCoordX(DATASTRING_CHARSELECT_TITLE), -320.0f);
    // Boundary rows that callers reach by enum arithmetic.
    EXPECT_EQ(DATASTRING_ATM_ITEM0, 0);
    // These literals fail when a text is inserted or removed ahead of them, which is the warning
    // that code adding offsets to an id now lands on another row.
    EXPECT_EQ(DATASTRING_BUYMG_TURN, 157);
    EXPECT_EQ(DATASTRING_CHARACTERS_CH00, 161);
    // The digits in the name are not an offset from CH00: 161 + 13 is 174, but this row is 175, so
    // another row lies in between.
    EXPECT_EQ(DATASTRING_CHARACTERS_CH13, 175);
    EXPECT_EQ(DATASTRING_CHARACTERS_CH33, 198);
    EXPECT_EQ(DATASTRING_WILDCARDMENU_ITEM6, 346);
    EXPECT_EQ(DATASTRING_NUMBEROF, 347);
}

TEST(DataStrings, UnknownIdsGiveTheFallbacks)
{
    // 347 is the first id past the end, equal to DATASTRING_NUMBEROF. It is a literal, so adding a
    // text makes it a valid id and this list has to change too.
    for (int id : {-1, 347, 100000, -100000})
    {
        // Unknown ids yield a printable text rather than null, so a caller that prints the result
        // without checking shows "ERROR".
        EXPECT_STREQ(Data_GetDataTextString(id), "ERROR") << id;
        EXPECT_EQ(Data_GetDataTextStringJustifyH(id), 1);
        EXPECT_EQ(Data_GetDataTextStringJustifyV(id), 1);
        EXPECT_EQ(Data_GetDataTextStringCoordX(id), 0.0f);
        EXPECT_EQ(Data_GetDataTextStringCoordY(id), 0.0f);
    }
}

TEST(DataStrings, EveryRowIsInPlaceTerminatedAndWellFormed)
{
    for (int i = 0; i < DATASTRING_NUMBEROF; ++i)
    {
        const DATASTRINGSTRUCT& row = DataStringsTable[i];
        // An assert, because one misplaced row shifts those after it, and stopping at the first
        // points to the cause instead of reporting hundreds of failures.
        ASSERT_EQ(row.Define, i);
        EXPECT_EQ(row.JustifyH, 1);
        // The bounded length keeps an unterminated row from running into the next one: strnlen
        // then returns DATASTRING_MAXLEN and the check below fails.
        size_t len = strnlen(row.String[0], DATASTRING_MAXLEN);
        EXPECT_LT(len, static_cast<size_t>(DATASTRING_MAXLEN));
        EXPECT_GT(len, 0u) << i;
        CheckMarkup(row.String[0], "text " + std::to_string(i));
    }
}

TEST(DataStrings, NameEntrySecretsFitTheNameField)
{
    // Hidden modes compare at most eight characters of a typed name.
    for (int id : {DATASTRING_SIGNINMENU_CHEAT2, DATASTRING_SIGNINMENU_CHEAT4A, DATASTRING_SIGNINMENU_CHEAT5A,
                   DATASTRING_SIGNINMENU_CHEAT6, DATASTRING_SIGNINMENU_CHEAT7, DATASTRING_SIGNINMENU_CHEAT9A})
    {
        const char* s = Data_GetDataTextString(id);
        EXPECT_LE(strlen(s), 8u);
        // A secret with a character missing from the letters row could not be entered with those
        // letters, so each one is looked up there.
        for (const char* p = s; *p; ++p)
            EXPECT_NE(strchr(Data_GetDataTextString(DATASTRING_SIGNINMENU_LETTERS), *p), nullptr) << s;
    }
    EXPECT_EQ(strlen(Data_GetDataTextString(DATASTRING_SIGNINMENU_LETTERS)), 37u);
}

TEST(DataSysStrings, AccessorsAndFallbacks)
{
    EXPECT_STREQ(Data_GetDataTextSysString(DATASTRINGSYS_NULL), "ERROR");
    // The count itself is the first invalid id, which catches a range check written with <=
    // instead of <.
    EXPECT_STREQ(Data_GetDataTextSysString(DATASTRINGSYS_NUMBEROF), "ERROR");
    EXPECT_EQ(Data_GetDataTextSysStringJustifyH(999), 1);
    EXPECT_EQ(Data_GetDataTextSysStringJustifyV(-7), 1);
    EXPECT_EQ(Data_GetDataTextSysStringCoordX(-1), 0.0f);
    EXPECT_EQ(Data_GetDataTextSysStringCoordY(-1), 0.0f);
    EXPECT_STREQ(Data_GetDataTextSysString(DATASTRINGSYS_MEMCARD_WARNINGPS2_NOAUTOSAVE),
                 "Autosaving has been disabled.");
    EXPECT_STREQ(Data_GetDataTextSysString(DATASTRINGSYS_MEMCARD_WARNINGPS2_CONTINUE), "\f<F2>continue\n");
    EXPECT_EQ(DATASTRINGSYS_MEMCARD_WARNINGGCN_AUTOSAVE, 4);
    EXPECT_EQ(DATASTRINGSYS_MEMCARD_WARNINGGCN_WRONGDEVICE, 28);
    EXPECT_EQ(DATASTRINGSYS_NUMBEROF, 66);
    for (int i = 0; i < DATASTRINGSYS_NUMBEROF; ++i)
    {
        ASSERT_EQ(DataSysStringsTable[i].Define, i);
        EXPECT_EQ(Data_GetDataTextSysStringCoordY(i), 240.0f);
        EXPECT_EQ(Data_GetDataTextSysStringCoordX(i), -320.0f);
        EXPECT_GT(strlen(Data_GetDataTextSysString(i)), 0u);
        CheckMarkup(Data_GetDataTextSysString(i), "sys " + std::to_string(i));
        // CheckMarkup accepts %s and %d, so this extra check is needed to rule out placeholders
        // altogether.
        EXPECT_EQ(strchr(Data_GetDataTextSysString(i), '%'), nullptr); // shown as they are
    }
}

TEST(DataMinigames, RowsAndFallbacks)
{
    EXPECT_STREQ(Data_GetMinigameDisplayName(MINIGAME00), "Gumball Drops");
    EXPECT_STREQ(Data_GetMinigameDisplayName(MINIGAME29), "Vaveva Zed");
    EXPECT_EQ(Data_GetMinigameIsTeam(MINIGAME13), 1);
    EXPECT_EQ(Data_GetMinigameIsTeam(MINIGAME14), 0);
    EXPECT_EQ(Data_GetMinigameSponsor(MINIGAME10), DATASTRING_CHARACTERS_CH1920);
    // The sponsor above is a pair row, so the second coin slot is filled as well; slots are
    // counted from 0.
    EXPECT_EQ(Data_GetMinigameCoin(MINIGAME10, 1), 20);
    EXPECT_EQ(Data_GetMinigameCamCoords(MINIGAME05)[6], 1.9f);
    EXPECT_EQ(Data_GetMinigameParms(MINIGAME13)[20], 13.0f);
    EXPECT_EQ(Data_GetMinigameHUDCoords(MINIGAME27)[1], 160.0f);
    EXPECT_EQ(Data_GetMinigameLights(MINIGAME19)[14], 1.25f);
    // 30 is the first index past the last mini-game, and -1 tests the lower bound.
    for (int mg : {-1, 30, 5000})
    {
        EXPECT_STREQ(Data_GetMinigameDisplayName(mg), "ERROR");
        // The coordinate, light and parameter accessors return null for a bad index, so callers
        // must check before indexing, unlike with the display name.
        EXPECT_EQ(Data_GetMinigameHUDCoords(mg), nullptr);
        EXPECT_EQ(Data_GetMinigameCamCoords(mg), nullptr);
        EXPECT_EQ(Data_GetMinigameLights(mg), nullptr);
        EXPECT_EQ(Data_GetMinigameParms(mg), nullptr);
        EXPECT_EQ(Data_GetMinigamePlayable(mg), 0);
        EXPECT_EQ(Data_GetMinigameInBG(mg), 0);
        // 0 is also a real position in the order, so a caller cannot tell this fallback from a
        // valid answer and must check the index itself.
        EXPECT_EQ(Data_GetMinigameOrder(mg), 0);
        EXPECT_EQ(Data_GetMinigamePrice(mg), 0);
        EXPECT_EQ(Data_GetMinigameSponsor(mg), 0);
        EXPECT_EQ(Data_GetMinigameCoin(mg, 0), 0);
        Data_SetMinigamePrice(mg, 7); // nothing to write
    }
    EXPECT_EQ(Data_GetMinigameCoin(MINIGAME00, 2), 0);
    EXPECT_EQ(Data_GetMinigameCoin(MINIGAME00, -1), 0);
}

TEST(DataMinigames, EveryRowIsConsistent)
{
    std::set<int> orders;
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
    {
        const MINIGAMEDATA& row = MinigameDataTable[mg];
        ASSERT_EQ(row.MinigameIndex, mg);
        // Duplicates collapse in the set. Its size of 30, lowest value 0 and highest value 29,
        // checked after the loop, together prove that the orders are a permutation of 0 to 29.
        orders.insert(row.Order);
        EXPECT_EQ(Data_GetMinigamePlayable(mg), 1);
        EXPECT_EQ(Data_GetMinigameInBG(mg), 1);
        EXPECT_GT(row.CamCoords[6], 0.0f) << mg; // a field of view
        EXPECT_EQ(row.Lights[15], 0.0f) << mg;
        // The sponsor is a character row and its first coin is that character
        // (a pair row shows both of its characters).
        EXPECT_GE(row.Sponsor, DATASTRING_CHARACTERS_CH00);
        EXPECT_LE(row.Sponsor, DATASTRING_CHARACTERS_CH33);
        EXPECT_GE(row.Coins[0], 0);
        EXPECT_LE(row.Coins[0], 33);
        // The reverse lookup must return to the same row, which works only while no two rows share
        // an order.
        EXPECT_EQ(Data_GetMinigameFromOrder(row.Order), mg);
    }
    EXPECT_EQ(orders.size(), 30u);
    EXPECT_EQ(*orders.begin(), 0);
    EXPECT_EQ(*orders.rbegin(), 29);
    EXPECT_EQ(Data_GetMinigameFromOrder(0), MINIGAME26);
    // An order that is not found gives 0, which is also a valid mini-game index, so the order has
    // to be in range before the result means anything.
    EXPECT_EQ(Data_GetMinigameFromOrder(30), 0);
    EXPECT_EQ(Data_GetMinigameFromOrder(-1), 0);
}

TEST(DataMinigames, PricedGamesAreExactlyTheUnlockables)
{
    int priced = 0;
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
    {
        bool hasPrice = MinigamePowerOnPrices[mg] != 0;
        priced += hasPrice;
        // Comparing the two conditions catches both mistakes: a price on a game that cannot be
        // unlocked, and an unlockable game without a price.
        EXPECT_EQ(hasPrice, Data_ConvertMGToZorvelism(mg) >= 0) << mg;
    }
    // With the five decks of the round-trip test below, this makes 20, in line with 20 being
    // rejected there as an unlockable id.
    EXPECT_EQ(priced, 15);
}

// Prices are shared by the whole process. The checks are EXPECTs, so a failure still reaches the
// reset and later tests see the starting prices.
TEST(DataMinigames, PriceChangesUntilReset)
{
    EXPECT_EQ(Data_GetMinigamePrice(MINIGAME02), 30);
    // Zero has to be stored as a real price, not taken to mean that no price was set.
    Data_SetMinigamePrice(MINIGAME02, 0);
    EXPECT_EQ(Data_GetMinigamePrice(MINIGAME02), 0);
    Data_SetMinigamePrice(MINIGAME02, 12);
    EXPECT_EQ(Data_GetMinigamePrice(MINIGAME02), 12);
    Data_ResetMinigamePrices();
    EXPECT_EQ(Data_GetMinigamePrice(MINIGAME02), 30);
}

TEST(DataInstructions, PagesOfEverySet)
{
    for (int mg = 0; mg < 30; ++mg)
    {
        const char* heads[4] = {"", "CONTROLS:", "SCORING:", "HINTS:"};
        for (int page = 0; page < 4; ++page)
        {
            const char* t = Data_GetDataMinigameInstructions(mg, page);
            // An assert because the next line reads from t + 5, which is inside the text only once
            // the five-byte prefix (the switch byte and the four characters of the tag) is known
            // to be there.
            ASSERT_EQ(strncmp(t, "\f<F0>", 5), 0) << mg << "/" << page;
            EXPECT_EQ(strncmp(t + 5, heads[page], strlen(heads[page])), 0) << mg << "/" << page << ": " << t;
            CheckMarkup(t, "instructions " + std::to_string(mg));
            // Page 0 is also used as a format by the pause help.
            EXPECT_EQ(strchr(t, '%'), nullptr) << mg << "/" << page;
        }
        // Each mini-game has pages 0 to 3, so 4 is the first page that is not found; the result is
        // an empty text, not null.
        EXPECT_STREQ(Data_GetDataMinigameInstructions(mg, 4), "");
    }
    // The board pages are stored out of order; every one is found.
    for (int page = 0; page < 15; ++page)
        EXPECT_GT(strlen(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, page)), 5u) << page;
    // The board's first page is the exception to the rule above that mini-game pages hold no '%'.
    EXPECT_NE(strstr(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, 0), "%d"), nullptr);
    EXPECT_STREQ(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, 15), "");
    // More than five characters means there is text beyond a leading font tag.
    EXPECT_GT(strlen(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZAUCTION, 0)), 5u);
    EXPECT_STREQ(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZAUCTION, 1), "");
    // A set need not start at page 0: this one has a page 4 but no page 0, so finding no first
    // page does not mean the set is absent.
    EXPECT_GT(strlen(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBUYPOINTS, 4)), 5u);
    EXPECT_STREQ(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBUYPOINTS, 0), "");
    EXPECT_STREQ(Data_GetDataMinigameInstructions(INSTRUCTIONS_NULL, 0), "");
    EXPECT_STREQ(Data_GetDataMinigameInstructions(33, 0), "");
    for (const INSTRUCTIONSSTRUCT& row : DataInstructionsTable)
        EXPECT_LT(strnlen(row.String[0], DATAINSTRUCTIONS_MAXLEN), static_cast<size_t>(DATAINSTRUCTIONS_MAXLEN));
}

TEST(DataInstructions, TourPages)
{
    for (int i = 0; i < DATATUTORIAL_NUMROWS; ++i)
    {
        const TUTORIALINFO* t = Data_GetTutorialInfo(i);
        ASSERT_NE(t, nullptr);
        // The row index doubles as the square type, so tour rows cannot be reordered freely.
        EXPECT_EQ(t->SquareType, i);
        EXPECT_EQ(t->Time, (i == 1 || i == 3) ? 7.0f : 9.0f);
        EXPECT_LT(strnlen(t->String[0], DATATUTORIAL_MAXLEN), static_cast<size_t>(DATATUTORIAL_MAXLEN));
        CheckMarkup(t->String[0], "tour " + std::to_string(i));
        EXPECT_EQ(strchr(t->String[0], '%'), nullptr);
    }
    EXPECT_EQ(Data_GetTutorialInfo(-1), nullptr);
    // A literal, so it must be raised if the tour table grows past 15 rows.
    EXPECT_EQ(Data_GetTutorialInfo(15), nullptr);
}

TEST(DataParms, ColoursAndStartSquares)
{
    // Exact float comparison works because the accessor is expected to return the stored constant
    // without arithmetic on it.
    EXPECT_EQ(GetDataParms(DATAPARMS_CHAR00_COLOR_R), 0.04f);
    EXPECT_EQ(GetDataParms(DATAPARMS_CHAR05_HUDCOLOR_B), 0.88f);
    EXPECT_EQ(GetDataParms(DATAPARMS_MENU_HIGHLIGHT_G), 0.75f);
    EXPECT_EQ(GetDataParms(DATAPARMS_BUTTONHELP_B), 0.63f);
    EXPECT_EQ(GetDataParmsInt(DATAPARMS_DECK0_PSTART0_X), 5);
    EXPECT_EQ(GetDataParmsInt(DATAPARMS_DECK3_PSTART1_X), 24);
    EXPECT_EQ(GetDataParmsInt(DATAPARMS_DECK5_PSTART3_Y), 5);
    EXPECT_EQ(GetDataParmsInt(DATAPARMS_CHAR01_COLOR_R), 0); // 0.98 truncates
    // Unknown parameters read as 0, which looks like a legitimate value, so a wrong id goes
    // unnoticed by the caller.
    EXPECT_EQ(GetDataParms(-1), 0.0f);
    EXPECT_EQ(GetDataParms(DATAPARMS_NUMBEROF), 0.0f);
}

TEST(FileLoader, ArchiveNamesShareOneBuffer)
{
    // The prefix persists between calls, so it is set before the first name is built.
    SetFullPathForVorlFiles("");
    char* first = GetFullPathForVorlFiles("BStart");
    EXPECT_STREQ(first, "BStart.vrq");
    char* second = GetFullPathForVorlFiles("BFonts");
    // Both calls return the same address, so the first pointer now reads "BFonts.vrq". A caller
    // that needs a name after the next call has to copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "BFonts.vrq");
    std::string longName(300, 'x');
    // Long names are cut to 127 characters, which with the terminator makes 128 bytes; 300
    // characters of name leave no room for the extension.
    EXPECT_EQ(strlen(GetFullPathForVorlFiles(longName.c_str())), 127u);
    SetFullPathForVorlFiles(std::string(200, 'p').c_str());
    EXPECT_EQ(strlen(GetFullPathForVorlFiles("BShell")), 127u);
    // A null prefix is accepted and means no prefix, which also removes the long one set above.
    SetFullPathForVorlFiles(nullptr);
    EXPECT_STREQ(GetFullPathForVorlFiles("BShell"), "BShell.vrq");
}

TEST(DataDate, MonthsAndComparison)
{
    EXPECT_EQ(Data_ConvertMonthToNumber("Jan 5 2020"), 1);
    EXPECT_EQ(Data_ConvertMonthToNumber("dec"), 12);
    // Full names and any letter case are accepted, but two letters are too few, and whatever is
    // not recognised gives 0.
    EXPECT_EQ(Data_ConvertMonthToNumber("SEPTEMBER"), 9);
    EXPECT_EQ(Data_ConvertMonthToNumber("Ja"), 0);
    EXPECT_EQ(Data_ConvertMonthToNumber("Foo"), 0);
    EXPECT_EQ(Data_ConvertMonthToNumber(nullptr), 0);
    EXPECT_EQ(Data_CompareDateTimeStrings("Mar  4 2021", "10:00:00", "Mar  4 2021", "10:00:00"), 0);
    EXPECT_EQ(Data_CompareDateTimeStrings("Mar  4 2021", "10:00:01", "Mar  4 2021", "10:00:00"), 1);
    // The year outweighs the month: December against January would give 1 if months were compared
    // first.
    EXPECT_EQ(Data_CompareDateTimeStrings("Dec 31 2020", "23:59:59", "Jan  1 2021", "00:00:00"), -1);
    // Months have to be compared as numbers. As text "Feb" sorts before "Jan", and by day 1 comes
    // before 31, and both would give the wrong sign.
    EXPECT_EQ(Data_CompareDateTimeStrings("Feb  1 2021", "00:00:00", "Jan 31 2021", "23:00:00"), 1);
    // The second operand is not passed in, so the years lie far to either side and the results do
    // not depend on its exact value.
    EXPECT_EQ(Data_CompareDateTimeStringToCompiler("Jan  1 1990", "00:00:00"), -1);
    EXPECT_EQ(Data_CompareDateTimeStringToCompiler("Jan  1 3000", "00:00:00"), 1);
}

TEST(AudioData, EnumValuesAndArchiveMembers)
{
    for (int i = 0; i < AUDIOENUM_NUMBEROF; ++i)
        ASSERT_EQ(AudioAssetArray[i].AudioEnum, i);
    EXPECT_EQ(AUDIOENUM_NUMBEROF, 353);
    EXPECT_EQ(AUDIOENUM_BCOMMONA_COMMON_SELECT, 28);
    EXPECT_EQ(AUDIOENUM_BMG00A_AUDIO_SWINGGATE, 49);
    EXPECT_EQ(AUDIOENUM_BMG22A_AUDIO_SCORE, 168);
    // Music follows its own order, with the track for game 13 ahead of the one for game 1, so a
    // track cannot be found by adding the game index to a base value.
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_MG13MUSIC, 313);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_MG01MUSIC, 315);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_LEVEL1MUSIC, 344);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_LEVEL5MUSIC, 348);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_MGINSTRUCTIONS, 349);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_MGRESULTS, 350);
    EXPECT_EQ(AUDIOENUM_BMUSIC_COMMON_CREDITS, 352);
    // Members count from 0 in each archive; the bingo calls sit in group 1.
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BBOARDA_COMMON_FISHTAILDOWN)->GroupMemberNum, 0x000);
    // The enum value is 28 but the member number is 0, because numbering restarts with each
    // archive.
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BCOMMONA_COMMON_SELECT)->GroupMemberNum, 0x000);
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BCOMMONA_COMMON_DOOROPEN)->GroupMemberNum, 20);
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BMG22A_AUDIO_WRONG)->GroupMemberNum, 0x002);
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BMG22A_STREAM_B01)->GroupMemberNum, 0x100);
    // The group sits above the low byte: 0x100 + 104 is group 1, member 104.
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BMG22A_STREAM_C5_BINGO5)->GroupMemberNum, 0x100 + 104);
    // Member 39 at enum value 352 puts the archive's first member at 352 - 39 = 313, which is the
    // value pinned above for the game 13 track.
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_BMUSIC_COMMON_CREDITS)->GroupMemberNum, 39);
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_NULL), nullptr);
    EXPECT_EQ(Audio_GetAssetRow(AUDIOENUM_NUMBEROF), nullptr);
    EXPECT_STREQ(Audio_GetArchiveName(AUDIOENUM_BBOARDA_COMMON_FREEZE), "BBoardA");
    EXPECT_STREQ(Audio_GetArchiveName(AUDIOENUM_BCOMMONA_COMMON_SELECT), "BCommonA");
    EXPECT_STREQ(Audio_GetArchiveName(AUDIOENUM_BMG22A_STREAM_O75), "BMG22A");
    EXPECT_STREQ(Audio_GetArchiveName(AUDIOENUM_BMG29A_AUDIO_DEADBULB), "BMG29A");
    EXPECT_STREQ(Audio_GetArchiveName(AUDIOENUM_BMUSIC_COMMON_MG13MUSIC), "BMusic");
    EXPECT_EQ(Audio_GetArchiveName(-1), nullptr);
    EXPECT_EQ(Audio_GetArchiveName(AUDIOENUM_NUMBEROF), nullptr);
}

TEST(AudioData, MinigameMusicAndReactions)
{
    EXPECT_EQ(MinigameMusicTable[0], AUDIOENUM_BMUSIC_COMMON_MG00MUSIC);
    EXPECT_EQ(MinigameMusicTable[13], AUDIOENUM_BMUSIC_COMMON_MG13MUSIC);
    EXPECT_EQ(MinigameMusicTable[29], AUDIOENUM_BMUSIC_COMMON_MG29MUSIC);
    // A set of 30 distinct values shows that no two mini-games share a track.
    std::set<int> tracks(MinigameMusicTable, MinigameMusicTable + 30);
    EXPECT_EQ(tracks.size(), 30u);
    for (int c = 0; c < CHARIX_NUMBEROF; ++c)
        EXPECT_EQ(NumMGVoicReacs[c][1], c);
    EXPECT_EQ(NumMGVoicReacs[4][2], 40);
    EXPECT_EQ(NumMGVoicReacs[4][3], 50);
}


TEST(GameData, UnlockablesRoundTrip)
{
    for (int d = 0; d < 5; ++d)
    {
        int z = Data_ConvertDeckToZorvelism(d);
        ASSERT_GE(z, 0);
        // Decks go in counted from 0 and come back counted from 1, so deck 0 returns as 1 and
        // callers have to subtract one.
        EXPECT_EQ(Data_ConvertZorvelismToDeck(z), d + 1);
        // A deck's id must not also convert to a mini-game, so -1 tells the two kinds of
        // unlockable apart.
        EXPECT_EQ(Data_ConvertZorvelismToMG(z), -1);
    }
    EXPECT_EQ(Data_ConvertZorvelismToDeck(4), 1);
    EXPECT_EQ(Data_ConvertZorvelismToDeck(19), 5);
    EXPECT_EQ(Data_ConvertZorvelismToDeck(2), -1);
    EXPECT_EQ(Data_ConvertMGToZorvelism(MINIGAME00), 18);
    EXPECT_EQ(Data_ConvertZorvelismToMG(18), MINIGAME00);
    // Games that are not unlockable give -1, the same result as an invalid index.
    EXPECT_EQ(Data_ConvertMGToZorvelism(MINIGAME01), -1);
    for (int bad : {-1, 20})
    {
        EXPECT_EQ(Data_ConvertZorvelismToMG(bad), -1);
        EXPECT_EQ(Data_ConvertZorvelismToDeck(bad), -1);
    }
    EXPECT_EQ(Data_ConvertDeckToZorvelism(5), -1);
    EXPECT_EQ(Data_ConvertMGToZorvelism(-1), -1);
}

TEST(GameData, LightsMoviesFonts)
{
    // Boards 2 and 4 are expected to have identical lights, so a change to one set has to be made
    // in the other.
    EXPECT_EQ(memcmp(Data_GetBoardLights(2), Data_GetBoardLights(4), sizeof(BOARDLIGHTSET)), 0);
    EXPECT_EQ(Data_GetBoardLights(3)->Direction2[1], -0.24f);
    EXPECT_EQ(Data_GetBoardLights(5), nullptr);
    EXPECT_STREQ(Data_GetVideoFileName(4), "TRAILER.thp");
    // The offset from the first clip appears as two digits in the file name: 19 gives
    // "19_VIDEO.thp", and winner 5 below gives "C05_WIN.thp".
    EXPECT_STREQ(Data_GetVideoFileName(VIDEO_FIRSTBONUSCLIP + 19), "19_VIDEO.thp");
    EXPECT_STREQ(Data_GetVideoFileName(VIDEO_FIRSTWINNER + 5), "C05_WIN.thp");
    EXPECT_EQ(Data_GetVideoFileName(31), nullptr);
    EXPECT_EQ(FontsTable[8], 0x800);
    // The table has one entry beyond FONTS_NUMBEROF, an end marker of 0xFFFF, so this index is
    // within bounds.
    EXPECT_EQ(FontsTable[FONTS_NUMBEROF], 0xFFFF);
}

TEST(AssetEnums, Boundaries)
{
    EXPECT_EQ(BCOMMON_COMMON_SHELLBG, 0);
    // The coin values must be contiguous for an index added to COIN00 to reach the right asset;
    // the BICMG block below follows the same rule.
    EXPECT_EQ(BCOMMON_COMMON_COIN00 + 33, BCOMMON_COMMON_COIN33);
    EXPECT_EQ(BCOMMON_COMMON_BICMG00 + 30, BCOMMON_COMMON_BICMG30);
    EXPECT_EQ(BCOMMON_COMMON_SETTINGSMEMCARD, 186);
    EXPECT_EQ(BCOMMON_NUMBEROF, 187);
    EXPECT_EQ(BCOMMIP_COMMON_KEYRING0, BCOMMIP_COMMON_TRINKET00 + 4);
    EXPECT_EQ(BCOMMIP_NUMBEROF, 35);
    EXPECT_EQ(BPART_PARTICLES_WATERDROPMULT, 24);
    EXPECT_EQ(BPART_NUMBEROF, 25);
    // The two enums are different types, so both sides are cast to int before being compared.
    EXPECT_EQ(static_cast<int>(BPARTMGS_PARTICLES_SPARK), static_cast<int>(BPART_PARTICLES_SPARK));
    EXPECT_EQ(BPARTMGS_NUMBEROF, 25);
}

} // namespace
