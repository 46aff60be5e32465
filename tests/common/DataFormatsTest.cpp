#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_DataSysStrings.h"

#include <gtest/gtest.h>
#include <set>
#include <string.h>
#include <string>

// The screens pass the compiled-in texts to printf-style formatters with a
// fixed list of arguments. A conversion the caller does not supply makes the
// formatter read past its arguments, so each format text must ask for exactly
// what its callers pass, and every other text must ask for nothing.

namespace {

// The conversions of a printf format, in order, one token each: the length
// modifier (if any) then the conversion letter; a '*' width or precision adds
// a "*" token because it reads an int too. "%%" reads nothing. Returns false
// on a conversion the formatter would not understand (a lone '%' at the end,
// an unknown letter), which is as bad as a wrong one.
bool PrintfSignature(const char* text, std::string* sig)
{
    sig->clear();
    for (const char* p = text; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && strchr("-+ #0'", *p))
            ++p;
        if (*p == '*')
        {
            *sig += '*';
            ++p;
        }
        else
        {
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == '.')
        {
            ++p;
            if (*p == '*')
            {
                *sig += '*';
                ++p;
            }
            else
            {
                while (*p >= '0' && *p <= '9')
                    ++p;
            }
        }
        std::string length;
        if ((p[0] == 'h' && p[1] == 'h') || (p[0] == 'l' && p[1] == 'l'))
        {
            length.assign(p, 2);
            p += 2;
        }
        else if (*p && strchr("hlLjzt", *p))
        {
            length.assign(p, 1);
            ++p;
        }
        if (*p == '\0' || !strchr("diouxXeEfFgGaAcspn", *p))
            return false;
        *sig += length;
        *sig += *p;
    }
    return true;
}

std::string SignatureOf(const char* text)
{
    std::string sig;
    if (!PrintfSignature(text, &sig))
        return "<malformed>";
    return sig;
}

TEST(DataFormats, SignatureParser)
{
    struct Case
    {
        const char* text;
        const char* sig; // null: malformed
    };
    const Case cases[] = {
        {"", ""},
        {"no conversions at all", ""},
        {"100%% sure", ""},
        {"%%d is not a conversion", ""},
        {"%s", "s"},
        {"%d: %s as %s", "dss"},
        {"%s: %d; %s: %d", "sdsd"},
        {"\f<F7>%d", "d"},
        {"%-08.3ld|%5s", "lds"},
        {"%hhx%llu%zu", "hhxlluzu"},
        {"% +#x", "x"},
        {"%*d", "*d"},
        {"%.*s", "*s"},
        {"%c%n", "cn"},
        {"%", nullptr},
        {"trailing %", nullptr},
        {"%y", nullptr},
        {"%5", nullptr},
        {"%l", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string sig;
        bool ok = PrintfSignature(c.text, &sig);
        if (c.sig)
        {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(sig, c.sig) << c.text;
        }
        else
        {
            EXPECT_FALSE(ok) << c.text;
        }
    }
}

struct FormatRow
{
    DATASTRING id;
    const char* sig;
};

// Every UI text that a screen formats with arguments, and the arguments in the
// order the screen passes them (s: a text such as a character or colour name,
// d: an int). The "" rows are printed as formats with nothing after them next
// to siblings that do take arguments.
const FormatRow kFormatRows[] = {
    // Cash machine: names, colour and favour names, credits.
    {DATASTRING_ATM_ITEM0_RESULT, "ss"},
    {DATASTRING_ATM_ITEM1, "ss"},
    {DATASTRING_ATM_ITEM1_CHOOSE, "ss"},
    {DATASTRING_ATM_ITEM1_RESULT, "ssss"},
    {DATASTRING_ATM_ITEM2_RESULT, "ss"},
    {DATASTRING_ATM_ITEM3_RESULT, "sds"},
    {DATASTRING_ATM_ITEM4, "s"},
    {DATASTRING_ATM_ITEM4_RESULTQ, "ss"},
    {DATASTRING_ATM_ITEM4_RESULTS, "ss"},
    {DATASTRING_ATM_ITEM5_RESULT, "s"},
    {DATASTRING_ATM_WELCOME, "sd"},
    // Auction and the buying of points and mini-games.
    {DATASTRING_AUCTION_BID, "sd"},
    {DATASTRING_AUCTION_BIDITEM, "ss"},
    {DATASTRING_BUYMG_BOUGHT, "s"},
    {DATASTRING_BUYMG_COST, "d"},
    {DATASTRING_BUYMG_FAVORS, "sd"},
    {DATASTRING_BUYMG_SPEND, "d"},
    {DATASTRING_BUYMG_TURN, "s"},
    {DATASTRING_BUYPOINTS_PURCHASED, "sd"},
    // Settings rows: "On" or "Off".
    {DATASTRING_AUDIOMENU_ITEM0, ""},
    {DATASTRING_AUDIOMENU_ITEM1, ""},
    {DATASTRING_AUDIOMENU_ITEM2, ""},
    {DATASTRING_AUDIOMENU_ITEM3, "s"},
    {DATASTRING_AUDIOMENU_ITEM4, "s"},
    {DATASTRING_AUDIOMENU_ITEM5, "s"},
    // Board prompts.
    {DATASTRING_BOARD_AUCTIONNONE, ""},
    {DATASTRING_BOARD_AUCTIONWON, "sss"},
    {DATASTRING_BOARD_DANGER0, "s"},
    {DATASTRING_BOARD_DEADEND, "s"},
    {DATASTRING_BOARD_FISHTAIL_ACTION, "s"},
    {DATASTRING_BOARD_FISHTAIL_LANDED, "s"},
    {DATASTRING_BOARD_FREEFAVOR, "ss"},
    {DATASTRING_BOARD_HYPNOCHOOSE, ""},
    {DATASTRING_BOARD_HYPNODISC, "s"},
    {DATASTRING_BOARD_HYPNOMOVE, "ss"},
    {DATASTRING_BOARD_HYPNOPACHINKO, "ss"},
    {DATASTRING_BOARD_IMMUNE, "s"},
    {DATASTRING_BOARD_ISIMMUNE, ""},
    {DATASTRING_BOARD_LOSESTHISTURN, "s"},
    {DATASTRING_BOARD_LOSTANDFOUND, "s"},
    {DATASTRING_BOARD_MOVE_X, "d"},
    {DATASTRING_BOARD_MOVE_X0, "d"},
    {DATASTRING_BOARD_NPCENTERS, "s"},
    {DATASTRING_BOARD_NPCGETSPORTHOLE, "s"},
    {DATASTRING_BOARD_NPCGIVESCREDITS, "ssd"},
    {DATASTRING_BOARD_NPCGIVESCURSE, "ss"},
    {DATASTRING_BOARD_NPCGIVESFORMULA, "ss"},
    {DATASTRING_BOARD_NPCGIVESLECTURE, "ss"},
    {DATASTRING_BOARD_NPCGIVESPORTHOLE, "ss"},
    {DATASTRING_BOARD_NPCHASNOCURSE, "s"},
    {DATASTRING_BOARD_NPCHASNOFORMULA, "s"},
    {DATASTRING_BOARD_NPCLEAVES, "s"},
    {DATASTRING_BOARD_NPCNOCREDITS, ""},
    {DATASTRING_BOARD_NPCNOPORTHOLES, "s"},
    {DATASTRING_BOARD_NPCSHOOTS, "s"},
    {DATASTRING_BOARD_NPCTAGKUVO, ""},
    {DATASTRING_BOARD_NPCTURN, "s"},
    {DATASTRING_BOARD_PENGUINICE, "s"},
    {DATASTRING_BOARD_PICKEDUPCREDITS, "ds"},
    {DATASTRING_BOARD_PICKEDUPCREDITSDOOR, "ds"},
    {DATASTRING_BOARD_PICKEDUPDRUMSTICK, "s"},
    {DATASTRING_BOARD_PICKEDUPLETTUCE, "s"},
    {DATASTRING_BOARD_PORTHOLE, "ss"},
    {DATASTRING_BOARD_QUICKSAND, "s"},
    {DATASTRING_BOARD_ROLLAGAIN, "s"},
    {DATASTRING_BOARD_SEASICK, "s"},
    {DATASTRING_BOARD_SLIPPERY_ACTION, "s"},
    {DATASTRING_BOARD_SLIPPERY_LANDED, "s"},
    {DATASTRING_BOARD_TYPHOON_ACTION, "s"},
    {DATASTRING_BOARD_TYPHOON_LANDED, "s"},
    {DATASTRING_BOARD_WATERSPOUT_ACTION, "s"},
    {DATASTRING_BOARD_WATERSPOUT_LANDED, "s"},
    {DATASTRING_BOARD_WHIRLPOOL_ACTION, "s"},
    {DATASTRING_BOARD_WHIRLPOOL_LANDED, "s"},
    {DATASTRING_BOARD_YOUOPENEDLAST, "s"},
    {DATASTRING_BOARD_YOURTURN, "s"},
    {DATASTRING_HYPNO_RESULT, "ss"},
    {DATASTRING_HUD_MOVEDD, "d"},
    {DATASTRING_PAUSEHELP_INSTRUCTIONS, "d"},
    // Trading game: the trader's or the partner's name.
    {DATASTRING_BOARD_TRADEACCEPTED, ""},
    {DATASTRING_BOARD_TRADEANSWER, "s"},
    {DATASTRING_BOARD_TRADEENTER, "s"},
    {DATASTRING_BOARD_TRADEREJECTED, ""},
    {DATASTRING_BOARD_TRADEWHO, "s"},
    // Rock, paper, scissors.
    {DATASTRING_RPS_OUTCOME, "sdsd"},
    {DATASTRING_RPS_RESULT, "ssd"},
    {DATASTRING_RPS_START, "ss"},
    // Instructions, results, high scores, end of game, micro games.
    {DATASTRING_INSTRUCTIONS_FAVOROWNER, "s"},
    {DATASTRING_RESULTS_CREDITS, "d"},
    {DATASTRING_RESULTS_PLAYEDFOR0, "s"},
    {DATASTRING_RESULTS_PLAYEDFOR1, "ss"},
    {DATASTRING_RESULTS_PLAYEDFOR2, "s"},
    {DATASTRING_RESULTS_SCORE, "d"},
    {DATASTRING_RESULTS_TIED, ""},
    {DATASTRING_HIGHSCORE_TITLE1, "s"},
    {DATASTRING_HIGHSCORES_ENTRY, "dss"},
    {DATASTRING_ENDGAME_BONUSTIE, "ss"},
    {DATASTRING_ENDGAME_BONUSWIN, "s"},
    {DATASTRING_ENDGAME_WINNER, "s"},
    {DATASTRING_MICROGAME_CREDITSWON, "d"},
    {DATASTRING_WILDCARDMENU_ITEM0, "d"},
    {DATASTRING_WILDCARDMENU_ITEM1, "d"},
};

TEST(DataFormats, FormatTextsTakeExactlyTheirCallersArguments)
{
    std::set<int> seen;
    for (const FormatRow& row : kFormatRows)
    {
        ASSERT_GE(row.id, 0);
        ASSERT_LT(row.id, DATASTRING_NUMBEROF);
        EXPECT_TRUE(seen.insert(row.id).second) << "listed twice: " << row.id;
        const char* text = Data_GetDataTextString(row.id);
        EXPECT_STRNE(text, "ERROR") << row.id;
        EXPECT_EQ(SignatureOf(text), row.sig) << "text " << row.id << ": " << text;
    }
}

TEST(DataFormats, EveryOtherTextAsksForNothing)
{
    std::set<int> formats;
    for (const FormatRow& row : kFormatRows)
        formats.insert(row.id);
    for (int id = 0; id < DATASTRING_NUMBEROF; ++id)
    {
        if (formats.count(id))
            continue;
        const char* text = Data_GetDataTextString(id);
        EXPECT_EQ(SignatureOf(text), "") << "text " << id << ": " << text;
    }
}

// The card dialogs and the settings screen print system messages through the
// prompt's formatter with no arguments; the legal notice likewise.
TEST(DataFormats, SystemMessagesAskForNothing)
{
    for (int id = 0; id < DATASTRINGSYS_NUMBEROF; ++id)
    {
        const char* text = Data_GetDataTextSysString(id);
        EXPECT_STRNE(text, "ERROR") << id;
        EXPECT_EQ(SignatureOf(text), "") << "system message " << id << ": " << text;
    }
}

// Instruction pages are printed as formats: board page 0 with the number of
// favours needed to win, every other page with nothing. A mini-game's page 0
// is also the pause help's format, given that same number; a page that asked
// for it would break on the instruction screen, which passes nothing, so none
// may. Tour pages and mini-game names are printed as formats with nothing.
TEST(DataFormats, PagesAndNamesAskOnlyForWhatTheirScreensPass)
{
    for (const INSTRUCTIONSSTRUCT& row : DataInstructionsTable)
    {
        const char* expected = (row.Define == INSTRUCTIONS_ZBOARDGAME && row.Page == 0) ? "d" : "";
        EXPECT_EQ(SignatureOf(row.String[0]), expected)
            << "instructions " << row.Define << "/" << row.Page << ": " << row.String[0];
    }
    EXPECT_EQ(SignatureOf(Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, 0)), "d");

    for (int i = 0; i < DATATUTORIAL_NUMROWS; ++i)
    {
        const TUTORIALINFO* page = Data_GetTutorialInfo(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(SignatureOf(page->String[0]), "") << "tour page " << i << ": " << page->String[0];
    }

    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
        EXPECT_EQ(SignatureOf(Data_GetMinigameDisplayName(mg)), "") << "mini-game " << mg;
}

} // namespace
