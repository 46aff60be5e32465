// Character selection's edge cases as a table: each row signs in the given
// pads for the short games, plays its pad steps in character selection and
// checks where every seat stands and what it is doing.
#include <vector>

#include "CommonLib/CL_Video.h"
#include "tests/menus/MenuWorld.h"

namespace menutest {
namespace {

using MM = MENUMAIN;
constexpr CHARSELECTMODE N = CHARSELECTMODE_NONE, C = CHARSELECTMODE_CHARS, D = CHARSELECTMODE_ISDONE;
constexpr u16 kA = PAD_BUTTON_A, kB = PAD_BUTTON_B, kL = PAD_BUTTON_LEFT, kR = PAD_BUTTON_RIGHT;

struct Step {
  int pad;
  u16 button;
};

// One row of the table. A position is an index into PositionToChar, not a character number, and
// the entries of pos for seats in mode N are fillers that nothing compares.
struct SelectCase {
  const char* what;
  std::vector<int> humans;
  std::vector<Step> steps;
  int pos[4];
  CHARSELECTMODE modes[4];
  MM::MAINMODE mode;
  int aiSeat;  // the computer seat being chosen, -1 none
};

class CharSelect : public MenuWorld {
 protected:
  // The short games' sign-in with these pads, into character selection.
  void EnterWith(const std::vector<int>& humans) {
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    ChooseEntry(1);
    ASSERT_TRUE(RunUntil([&] { return CardsTakeInput(); }));
    // Pads other than 0 press A twice and pad 0 once, with the first presses all ahead of the
    // second round: {0, 2} gives pad 2, pad 0, pad 2.
    for (int p : humans)
      if (p != 0) Tap(p, kA);
    for (int p : humans) Tap(p, kA);
    ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_CHARSELECT_HUMAN); }));
  }
  // Looks up PositionToChar in reverse, -1 if none of the six positions holds the character. Seat
  // 0 starts on position 0, so for a lone player the result is also the number of presses to the
  // right that reaches the character.
  int PositionOf(int character) const {
    for (int i = 0; i < 6; ++i)
      if (MM::PositionToChar[i] == character) return i;
    return -1;
  }
};

TEST_F(CharSelect, EdgeCases) {
  // Free positions decide where a seat lands. In the second row seat 0 steps right from 0 over the
  // taken 1 to 2, after which seat 1 can step left onto 0. In the third, seats 1 and 2 hold 1 and
  // 2, so seat 0 goes 3, 4, 5 and back to 0. In the last, computer seat 2 starts on 2, right of
  // seat 1 that confirmed last, and the two presses take it to 3 and 4.
  const std::vector<SelectCase> cases = {
      {"people start on the positions of their seat numbers", {0, 2}, {}, {0, 1, 2, 3}, {C, N, C, N},
       MM::MAINMODE_CHARSELECT_HUMAN, -1},
      {"a moving seat skips the positions others stand on", {0, 1}, {{0, kR}, {1, kL}}, {2, 0, 2, 3}, {C, C, N, N},
       MM::MAINMODE_CHARSELECT_HUMAN, -1},
      {"with three taking part a seat cycles over the three free positions", {0, 1, 2}, {{0, kR}, {0, kR}, {0, kR}, {0, kR}},
       {0, 1, 2, 3}, {C, C, C, N}, MM::MAINMODE_CHARSELECT_HUMAN, -1},
      {"the first computer seat starts one free position right of the last confirmed", {0},
       {{0, kR}, {0, kR}, {0, kR}, {0, kA}}, {3, 4, 2, 3}, {D, C, N, N}, MM::MAINMODE_CHARSELECT_AI, 1},
      {"the computer seats follow one another round the row", {0},
       {{0, kR}, {0, kR}, {0, kR}, {0, kA}, {0, kA}, {0, kA}, {0, kA}}, {3, 4, 5, 0}, {D, D, D, D},
       MM::MAINMODE_CHARSELECTWAIT, -1},
      {"the seat confirmed last places the first computer seat", {0, 1}, {{1, kR}, {1, kA}, {0, kA}}, {0, 2, 1, 3},
       {D, D, C, N}, MM::MAINMODE_CHARSELECT_AI, 2},
      {"four people: no computer phase", {0, 1, 2, 3}, {{0, kA}, {1, kA}, {2, kA}, {3, kA}}, {0, 1, 2, 3}, {D, D, D, D},
       MM::MAINMODE_CHARSELECTWAIT, -1},
      {"B on a choosing seat does nothing while another has confirmed", {0, 1}, {{1, kA}, {0, kB}}, {0, 1, 2, 3},
       {C, D, N, N}, MM::MAINMODE_CHARSELECT_HUMAN, -1},
      {"B on a confirmed seat chooses again", {0, 1}, {{0, kA}, {0, kB}}, {0, 1, 2, 3}, {C, C, N, N},
       MM::MAINMODE_CHARSELECT_HUMAN, -1},
      {"B in the computer phase goes back to the earlier computer seat", {0}, {{0, kA}, {0, kA}, {0, kB}}, {0, 1, 2, 3},
       {D, C, N, N}, MM::MAINMODE_CHARSELECT_AI, 1},
      {"any person moves the computer seat", {0, 1}, {{0, kA}, {1, kA}, {1, kR}, {0, kR}}, {0, 1, 4, 3}, {D, D, C, N},
       MM::MAINMODE_CHARSELECT_AI, 2},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts over, because the one before it ended inside character selection or past it.
    Again();
    ASSERT_NO_FATAL_FAILURE(EnterWith(c.humans));
    for (const Step& s : c.steps) Tap(s.pad, s.button);
    MENUMAIN* m = Main();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Mode, c.mode);
    if (c.aiSeat >= 0) { EXPECT_EQ(m->CharSelectCurAIPlayer, c.aiSeat); }
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(m->CharSelectMode[p], c.modes[p]) << "seat " << p;
      if (c.modes[p] != N) { EXPECT_EQ(m->CurCharPosition[p], c.pos[p]) << "seat " << p; }
      // The character is compared only for a confirmed seat; one still choosing is held to its
      // position alone.
      if (c.modes[p] == D) { EXPECT_EQ(gi->CharIx[p], MM::PositionToChar[c.pos[p]]) << "seat " << p; }
    }
  }
}

// ---- The hidden modes: a signed-in name confirmed with its character.
struct HiddenCase {
  const char* name;
  int character;
  // openAll and videos are compared as yes or no, superMove by its exact value.
  int openAll, superMove, videos;
  // Minigame indexes in rising order, since the test collects the set flags by counting upwards.
  std::vector<int> fiveMinutes;
};

int sVideosPlayed = 0;
// Each clip of the bonus loop is left with B at once.
void LeaveClip(int) {
  ++sVideosPlayed;
  // The press is scripted one frame ahead and released two frames later, leaving pad 0 up again
  // for the next clip.
  u32 now = SdkPadScriptFrame();
  SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(PAD_BUTTON_B));
  SdkPadScriptSetPad(now + 3, 0, testsupport::PadState(0));
}

TEST_F(CharSelect, HiddenModeNamesIgnoreCaseAndNeedTheirCharacter) {
  const std::vector<HiddenCase> cases = {
      {"OPENWIDE", 0, 1, 0, 0, {}},      {"openWide", 0, 1, 0, 0, {}},  {"ZoomZoom", 3, 0, 1, 0, {}},
      {"ticktock", 2, 0, 0, 0, {7, 23}}, {"SLOWBOAT", 5, 0, 0, 0, {24, 25}}, {"LongHaul", 4, 0, 0, 0, {2, 9}},
      {"popcorn", 1, 0, 0, 1, {}},
      // The wrong character, a name that only starts the same, and the rows never compared.
      {"ZOOMZOOM", 0, 0, 0, 0, {}},      {"OPENWIDE", 5, 0, 0, 0, {}},  {"POPCORNS", 1, 0, 0, 0, {}},
      {"--------", 0, 0, 0, 0, {}},
  };
  gPlayAVideoHook = LeaveClip;
  for (const HiddenCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with character " + std::to_string(c.character));
    Again();
    // These are cleared by hand so that a mode switched on by one row cannot count for the next.
    gi->SuperMoveMode = 0;
    for (int& f : gi->PlayFiveMinutesMode) f = 0;
    sVideosPlayed = 0;
    // The name is written before EnterWith so that it is already there when pad 0 signs in.
    std::snprintf(gi->PlayerNames[0], GAMEINFO_NAMELENGTH, "%s", c.name);
    ASSERT_NO_FATAL_FAILURE(EnterWith({0}));
    TapN(0, kR, PositionOf(c.character));
    ASSERT_EQ(Main()->GetCharFromPlayer(0), c.character);
    Tap(0, kA);
    EXPECT_EQ(gi->CharIx[0], c.character);
    int open = 0;
    // Counts the minigames priced at zero. A row without openAll needs just one that still costs
    // something.
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) open += Data_GetMinigamePrice(mg) == 0;
    EXPECT_EQ(open == MINIGAMEINDEX_NUMBEROF, c.openAll != 0);
    EXPECT_EQ(gi->SuperMoveMode, c.superMove);
    EXPECT_EQ(sVideosPlayed > 0, c.videos != 0);
    std::vector<int> five;
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
      if (gi->PlayFiveMinutesMode[mg]) five.push_back(mg);
    EXPECT_EQ(five, c.fiveMinutes);
  }
  gPlayAVideoHook = nullptr;
}

}  // namespace
}  // namespace menutest
