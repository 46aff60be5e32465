// Whole runs through the menus with scripted pads, each checked by what it
// reaches: the game and play states, the characters, names and human flags it
// writes, and the screen the shell ends on.
#include <set>

#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_SettingsManager.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/MenuCredits.h"
#include "tests/menus/MenuWorld.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace menutest {
namespace {

using MM = MENUMAIN;

class MenuFlow : public MenuWorld {
 protected:
  // Sign-in with the given pads: the others join, then everybody confirms
  // the name the card shows.
  void SignIn(std::initializer_list<int> pads) {
    ASSERT_TRUE(RunUntil([&] { return CardsTakeInput(); }));
    for (int p : pads)
      if (p != 0) Tap(p, PAD_BUTTON_A);
    for (int p : pads) Tap(p, PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_CHARSELECT_HUMAN); }));
  }
};

TEST_F(MenuFlow, OneHumanAndThreeComputersStartABoardGameOnEachDeck) {
  // Every minigame open: all five decks are open.
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) Data_SetMinigamePrice(mg, 0);
  std::snprintf(gi->PlayerNames[0], GAMEINFO_NAMELENGTH, "%s", "SAILOR");
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }));
    ChooseEntry(0);
    ASSERT_NO_FATAL_FAILURE(SignIn({0}));
    // Pad 0 picks the character at position deck, then the computer seats.
    TapN(0, PAD_BUTTON_RIGHT, deck);
    Tap(0, PAD_BUTTON_A);
    EXPECT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECT_AI);
    TapN(0, PAD_BUTTON_A, 3);
    EXPECT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECTWAIT);
    ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_DECKSELECT); }));
    EXPECT_EQ(Main()->NumDecksOpened, 5);
    Tap(2, PAD_BUTTON_UP);
    EXPECT_EQ(Main()->CurDeckSelection, 0) << "a computer's pad does not choose the deck";
    TapN(0, PAD_BUTTON_UP, deck);
    EXPECT_EQ(Main()->CurDeckSelection, deck);
    Tap(0, PAD_BUTTON_A);
    EXPECT_EQ(Main()->Mode, MM::MAINMODE_BYEBYE);
    ASSERT_TRUE(RunUntil([&] { return gi->GameState == GAMESTATE_BOARD; }));
    EXPECT_EQ(gi->PlayState, PLAYSTATE_BOARDGAME);
    EXPECT_EQ(gi->CurrentDeck, deck);
    EXPECT_EQ(gi->CharIx[0], MM::PositionToChar[deck]);
    std::set<int> cast(gi->CharIx, gi->CharIx + 4);
    EXPECT_EQ(cast.size(), 4u) << "two seats never share a character";
    EXPECT_STREQ(gi->PlayerNames[0], "SAILOR");
    EXPECT_EQ(CL_ControllerManager->GetIsHuman(0), 1);
    for (int p = 1; p < 4; ++p) EXPECT_EQ(CL_ControllerManager->GetIsHuman(p), 0);
    Frame();
    EXPECT_EQ(shell->MainMode, MAINMODE_BOARDINSTRUCTIONS);
    EXPECT_FALSE(MenuObjectsLoaded()) << "a board game lets the menu models go";
    // Quit the board game from the pause menu: back to the main menu.
    gi->QuitFromPause = 1;
    Frame();
    EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  }
}

TEST_F(MenuFlow, TwoHumansChooseShortGamesAndTheRackStartsAMinigame) {
  // Where the rack opens after power-on (an earlier test may have played a card).
  MENUCHOOSEMG::intPreviousCol = 4;
  MENUCHOOSEMG::intPreviousRow = 0;
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  ChooseEntry(1);
  ASSERT_NO_FATAL_FAILURE(SignIn({0, 1}));
  Tap(0, PAD_BUTTON_A);
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECT_HUMAN) << "seat 1 still chooses";
  Tap(1, PAD_BUTTON_A);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECT_AI);
  TapN(1, PAD_BUTTON_A, 2);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECTWAIT);
  MENUBASE* base = shell->MenuManager->MenuBase;
  ASSERT_TRUE(RunUntil([&] { return base->MenuChooseMG != nullptr; }, 400));
  EXPECT_EQ(base->MenuMode, MENUMODE_CHOOSEMG);
  EXPECT_EQ(CL_ControllerManager->GetNumHumans(), 2);
  // The rack opens on side 4, row 0 after power-on: "Veveviz Edara", open.
  EXPECT_EQ(base->MenuChooseMG->GetCurMG(), MINIGAME01);
  Frames(60);
  Tap(0, PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return gi->GameState == GAMESTATE_MINIGAME; }, 60));
  EXPECT_EQ(gi->PlayState, PLAYSTATE_MINIGAMES);
  EXPECT_EQ(gi->mgiCurMinigame, MINIGAME01);
  Frame();
  EXPECT_EQ(shell->MainMode, MAINMODE_MINIGAME_INSTRUCTIONS);
  EXPECT_TRUE(MenuObjectsLoaded()) << "a minigame from the menus keeps the menu models";
}

TEST_F(MenuFlow, TheFirstFlightTakesEightSecondsAndASkipsToItsLastPart) {
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }));
  Tap(0, PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return Main() != nullptr; }));
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_STARTTOMAIN);
  EXPECT_GT(Main()->CurCameraTime, 7.5f);
  Tap(3, PAD_BUTTON_A);  // any pad
  EXPECT_LE(Main()->CurCameraTime, 0.85f);
  EXPECT_GT(Main()->CurCameraTime, 0.7f);
  const float left = Main()->CurCameraTime;
  Tap(0, PAD_BUTTON_A);
  EXPECT_NEAR(Main()->CurCameraTime, left - 5 * kFrame, 0.001f) << "a second A changes nothing";
  ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }, 60));
  // Later visits start in place.
  gi->GameState = GAMESTATE_TITLE;
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }));
  EXPECT_EQ(gi->SkipTheLongWaitToMain, 0) << "the title clears it";
  Tap(0, PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return Main() != nullptr; }));
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_STARTTOMAIN);
  EXPECT_GT(Main()->CurCameraTime, 7.5f) << "the first main menu after the title flies again";
}

TEST_F(MenuFlow, EveryThreeMoreOpenMinigamesOpenADeck) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  const int table[][2] = {{15, 1}, {17, 1}, {18, 2}, {21, 3}, {26, 4}, {27, 5}, {30, 5}, {3, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) Data_SetMinigamePrice(mg, mg < row[0] ? 0 : 5);
    Main()->UpdateDeckSelectDisplay();
    EXPECT_EQ(Main()->NumDecksOpened, row[1]);
  }
}

// B on every screen goes back to the one before.
TEST_F(MenuFlow, BBacksOutOfEveryScreen) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  // Deck selection -> character selection -> name entry -> main menu.
  ChooseEntry(0);
  ASSERT_NO_FATAL_FAILURE(SignIn({0}));
  TapN(0, PAD_BUTTON_A, 4);
  ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_DECKSELECT); }));
  Tap(0, PAD_BUTTON_B);
  ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_CHARSELECT_HUMAN); }));
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Main()->CharSelectMode[p], CL_ControllerManager->GetIsHuman(p) ? 1 : 0);
  Tap(0, PAD_BUTTON_A);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECT_AI);
  Tap(0, PAD_BUTTON_B);
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_CHARSELECT_HUMAN) << "no earlier computer seat: the people choose again";
  EXPECT_EQ(Main()->CharSelectMode[0], CHARSELECTMODE_CHARS);
  Tap(0, PAD_BUTTON_B);
  ASSERT_TRUE(RunUntil([&] { return Signin() && CardsTakeInput(); }));
  EXPECT_EQ(Signin()->SigninMode[0], MENUSIGNINNAME::SIGNINMODE_LETTERS) << "the humans type again";
  Tap(0, PAD_BUTTON_B);
  EXPECT_EQ(Signin()->SigninMode[0], MENUSIGNINNAME::SIGNINMODE_NONE);
  Tap(0, PAD_BUTTON_B);
  ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }, 10)) << "the menu appears without a flight";

  // Credits (A leaves), settings (B cancels), the rack (B), then the title.
  Tap(1, PAD_BUTTON_X);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_CREDITS);
  ASSERT_NE(Main()->MenuCredits, nullptr);
  Tap(1, PAD_BUTTON_A);
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_MAIN);
  EXPECT_EQ(Main()->MenuCredits, nullptr);
  ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }));

  ChooseEntry(2);
  MENUBASE* base = shell->MenuManager->MenuBase;
  ASSERT_EQ(base->MenuMode, MENUMODE_SETTINGS);
  EXPECT_EQ(base->MenuMain, nullptr);
  Frames(30);
  Tap(0, PAD_BUTTON_B);
  ASSERT_TRUE(RunUntil([&] { return base->MenuMain != nullptr; }, 240));
  EXPECT_EQ(base->IsGoingBack, 1) << "coming back, not from the start";
  ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }));

  base->IsGoingBack = 0;
  base->SetMenuMode(MENUMODE_CHOOSEMG);
  Frames(2);
  Tap(0, PAD_BUTTON_B);
  ASSERT_NE(base->MenuMain, nullptr);
  EXPECT_EQ(base->IsGoingBack, 1);
  ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }));

  Tap(2, PAD_BUTTON_B);
  EXPECT_EQ(gi->GameState, GAMESTATE_TITLE);
  Frame();
  EXPECT_EQ(shell->MainMode, MAINMODE_TITLE);
}

TEST_F(MenuFlow, ResumeContinuesTheSavedBoardGameWithItsLineUp) {
  // A board game recorded at the end of a turn, on deck 3.
  BoardMem.CurDudeNum = 2;
  BoardMem.CurDeck = 3;
  BoardMem.NumBoardRows = 16;  // deck 3's size: a record of another size is no saved game
  BoardMem.NumBoardCols = 34;
  const int cast[4] = {5, 2, 0, 4};
  const char* names[4] = {"ANNA", "", "BO", ""};
  for (int p = 0; p < 4; ++p) {
    BoardMem.CharIndexes[p] = cast[p];
    BoardMem.IsHuman[p] = p % 2 == 0;
    std::snprintf(BoardMem.PlayerNames[p], BOARDMEM_NAMELENGTH, "%s", names[p]);
    BoardMem.DudeInventory[p] = *gi->DudeInventory[p];
    BoardMem.DudeInventory[p].SetNumCredits(100 + 10 * p);
  }
  BoardMem.SetIsReadyToRestore(1);
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  ChooseEntry(0);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_RESUME);
  // B goes back to the main menu; the long game again, then resume.
  Tap(0, PAD_BUTTON_B);
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_MAIN);
  Tap(0, PAD_BUTTON_A);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_RESUME);
  Tap(0, PAD_BUTTON_DOWN);
  Tap(0, PAD_BUTTON_A);
  EXPECT_EQ(Main()->Mode, MM::MAINMODE_BYEBYE);
  ASSERT_TRUE(RunUntil([&] { return gi->GameState == GAMESTATE_BOARD; }, 400));
  EXPECT_EQ(gi->PlayState, PLAYSTATE_BOARDGAME);
  EXPECT_TRUE(BoardMem.GetIsReadyToRestore()) << "the board's load restores from the record";
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(gi->CharIx[p], cast[p]);
    EXPECT_EQ(CL_ControllerManager->GetIsHuman(p), p % 2 == 0);
    EXPECT_STREQ(gi->PlayerNames[p], names[p]);
  }
  ASSERT_TRUE(RunUntil([&] { return BoardManager != nullptr; }, 600));
  EXPECT_EQ(gi->CurrentDeck, 3);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(gi->DudeInventoryGetNumCredits(p), 100 + 10 * p);
}

TEST_F(MenuFlow, ANewGameInPlaceOfTheSavedOneDropsTheRecord) {
  BoardMem.CurDudeNum = 0;
  BoardMem.SetIsReadyToRestore(1);
  gi->DudeInventorySetNumCredits(0, 999);
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  ChooseEntry(0);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_RESUME);
  Tap(0, PAD_BUTTON_A);  // "New Travex"
  ASSERT_NO_FATAL_FAILURE(SignIn({0}));
  TapN(0, PAD_BUTTON_A, 4);
  ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_DECKSELECT); }));
  EXPECT_EQ(Main()->NumDecksOpened, 1) << "fifteen open minigames open one deck";
  Tap(0, PAD_BUTTON_UP);
  EXPECT_EQ(Main()->CurDeckSelection, 0) << "a locked deck cannot be chosen";
  Tap(0, PAD_BUTTON_A);
  EXPECT_FALSE(BoardMem.GetIsReadyToRestore());
  EXPECT_EQ(gi->DudeInventoryGetNumCredits(0), gi->GetDudeInventory(1)->GetNumCredits()) << "inventories reset";
}

// The program itself, driven by a pad-script file: through the title, the
// main menu, name entry, character selection and deck selection into a board
// game, whose first door opens a minigame (the picture the run ends on).
TEST(MenuProgramRun, APadScriptPlaysFromTheTitleIntoABoardGame) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "2,500 frames drawn with GL outlast the program run's time limit under the sanitizers";
#endif
  const std::string dir = testsupport::MakeTempFolder("menurun");
  const std::string script = dir + "/board.pad";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // A every 40 fields: it skips the movies, leaves the title, skips the flight,
  // takes "Long Travex", the stored name, the character, three computer
  // opponents and the first deck, skips the leaving flight and starts the game.
  for (int frame = 300; frame <= 2400; frame += 40) std::fprintf(f, "%d 0 A\n+2 0 -\n", frame);
  std::fclose(f);
  const std::string shot = dir + "/board.png";
  testsupport::ProgramRun run =
      testsupport::RunZorvel({"--frames", "2500", "--pad-script", script, "--screenshot", shot});
  EXPECT_EQ(run.status, 0) << run.output;
  FILE* png = std::fopen(shot.c_str(), "rb");
  EXPECT_NE(png, nullptr);
  if (png) std::fclose(png);
  testsupport::RemoveTree(dir);
}

}  // namespace
}  // namespace menutest
