// What a board game leaves on the memory card, with the program itself run
// from pad scripts as a person plays it: a board game left from the pause menu
// after a turn has ended is on the card and "Resume Travex" brings it back at
// the turn that comes next, with its pieces, credits and favours; a
// run stopped by --frames keeps nothing of the game in progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

// The board game the card in folder dir holds; empty when the card holds no
// save at all.
std::unique_ptr<BOARDMEM> SavedBoard(const std::string& dir) {
  std::ifstream in(dir + "/" MEMCARD_FILENAME ".dat", std::ios::binary);
  const std::vector<unsigned char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.size() < MEMCARD_OFS_SAVEGAME + SAVEGAME_FILESIZE) return nullptr;
  auto save = std::make_unique<ZORVEL_SAVEGAME>();
  if (!SaveGame_Read(image.data() + MEMCARD_OFS_SAVEGAME, save.get()) || !SaveGame_Validate(*save)) return nullptr;
  return std::make_unique<BOARDMEM>(save->theGame.BoardMem);
}

// Where the board stood when a run ended, from its last lines: whose turn it
// was and each player's square, credits and favours.
struct BoardReport {
  bool found = false;
  int slot = -1;
  int row[4] = {}, col[4] = {}, credits[4] = {}, favours[4][3] = {};
};
BoardReport ReportOf(const std::string& output) {
  BoardReport r;
  const size_t at = output.find("zorvel: the board: ");
  if (at == std::string::npos) return r;
  const char* p = output.c_str() + at;
  if (std::sscanf(p, "zorvel: the board: slot %d's turn", &r.slot) != 1) return r;
  for (int k = 0; k < 4; ++k) {
    p = std::strstr(p, "; player ");
    int who = -1;
    if (!p || std::sscanf(p, "; player %d at %d,%d, %d credits, favours %d %d %d", &who, &r.row[k], &r.col[k], &r.credits[k],
                          &r.favours[k][0], &r.favours[k][1], &r.favours[k][2]) != 7 || who != k)
      return r;
    ++p;
  }
  r.found = true;
  return r;
}
std::string Where(const std::string& output) {
  const size_t at = output.find("zorvel: the run ends in ");
  if (at == std::string::npos) return "";
  const size_t from = at + std::strlen("zorvel: the run ends in ");
  return output.substr(from, output.find('\n', from) - from);
}

// Power-on into a board game (the README's script), then A every 40 fields.
std::string IntoABoardGame(int lastA) {
  std::string s =
      "30 0 A\n+4 0 -\n60 0 A\n+4 0 -\n480 0 A\n+4 0 -\n560 0 A\n+4 0 -\n700 0 A\n+4 0 -\n800 0 A\n+4 0 -\n"
      "880 0 A\n+4 0 -\n920 0 A\n+4 0 -\n960 0 A\n+4 0 -\n1000 0 A\n+4 0 -\n1040 0 A\n+4 0 -\n1080 0 A\n+4 0 -\n"
      "1240 0 A\n+4 0 -\n1620 0 A\n+4 0 -\n1900 0 A\n+4 0 -\n2100 0 A\n+4 0 -\n";
  for (int f = 2200; f <= lastA; f += 40) s += std::to_string(f) + " 0 A\n+4 0 -\n";
  return s;
}

std::string Write(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "/" + name;
  FILE* f = std::fopen(path.c_str(), "w");
  if (f) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  return path;
}

std::string QuitFromThePauseMenu(int field) {
  auto at = [](int f, const char* button) { return std::to_string(f) + " 0 " + button + "\n+4 0 -\n"; };
  return at(field, "START") + at(field + 100, "B") + at(field + 140, "DOWN") + at(field + 180, "A");
}

// Power-on with a saved game on the card (the boot's card screens, the title
// and the main menu taken by A), "Long Travex", "Resume Travex", then A every
// 40 fields.
std::string ResumeTheGame(int lastA) {
  std::string s;
  for (int f = 30; f <= 560; f += 40) s += std::to_string(f) + " 0 A\n+4 0 -\n";
  s += "620 0 DOWN\n+4 0 -\n680 0 A\n+4 0 -\n";
  for (int f = 760; f <= lastA; f += 40) s += std::to_string(f) + " 0 A\n+4 0 -\n";
  return s;
}

// --frames counts the frame loop's frames, which start at field 414 (the
// README's planning of a script).
std::string FramesToField(int field) { return std::to_string(field - 414); }

class SavingProgramRun : public testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempFolder("saving"); }
  void TearDown() override { testsupport::RemoveTree(dir_); }
  testsupport::ProgramRun Run(const std::string& script, int endField, const std::string& card) {
    const std::string pad = Write(dir_, "run.pad", script);
    return testsupport::RunZorvel({"--frames", FramesToField(endField), "--pad-script", pad, "--card", dir_ + "/" + card});
  }
  std::string Card(const std::string& card) const { return dir_ + "/" + card; }
  std::string dir_;
};

TEST_F(SavingProgramRun, AGameLeftFromThePauseMenuAfterATurnIsSavedAndResumesAtTheNextTurn) {
  // A --frames stop in the third turn, its player's roll taken and a step
  // walked: the card holds the save the boot made and nothing of the board
  // game.
  const testsupport::ProgramRun stopped = Run(IntoABoardGame(4760), 4800, "stopped");
  ASSERT_EQ(stopped.status, 0) << stopped.output;
  ASSERT_EQ(Where(stopped.output), "the board");
  const BoardReport atStop = ReportOf(stopped.output);
  ASSERT_TRUE(atStop.found) << stopped.output;
  ASSERT_EQ(atStop.slot, 2) << "two turns have ended";
  std::unique_ptr<BOARDMEM> onCard = SavedBoard(Card("stopped"));
  ASSERT_NE(onCard, nullptr) << "the boot's save";
  EXPECT_FALSE(onCard->GetIsReadyToRestore()) << "a --frames stop keeps nothing of the game";

  // Left from the pause menu before the first turn has ended: nothing to resume.
  const testsupport::ProgramRun early = Run(IntoABoardGame(2560), 2600, "early");
  ASSERT_TRUE(ReportOf(early.output).found && ReportOf(early.output).slot == 0) << early.output;
  const testsupport::ProgramRun earlyQuit = Run(IntoABoardGame(2560) + QuitFromThePauseMenu(2600), 3000, "earlyquit");
  EXPECT_EQ(Where(earlyQuit.output), "the menus");
  onCard = SavedBoard(Card("earlyquit"));
  ASSERT_NE(onCard, nullptr);
  EXPECT_FALSE(onCard->GetIsReadyToRestore()) << "no turn had ended";

  // Left from the pause menu at the same point: the card holds the game as
  // the second turn's end left it, the third player's turn to come, and
  // nothing of that turn.
  const testsupport::ProgramRun quit = Run(IntoABoardGame(4760) + QuitFromThePauseMenu(4800), 5200, "saved");
  EXPECT_EQ(Where(quit.output), "the menus") << quit.output;
  onCard = SavedBoard(Card("saved"));
  ASSERT_NE(onCard, nullptr);
  ASSERT_TRUE(onCard->GetIsReadyToRestore()) << "the game is on the card";
  EXPECT_EQ(onCard->CurDudeNum, atStop.slot);
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(testing::Message() << "player " << p << ", whose turn is over");
    EXPECT_EQ(onCard->CurDudeCoords[p].Row, atStop.row[p]);
    EXPECT_EQ(onCard->CurDudeCoords[p].Col, atStop.col[p]);
    EXPECT_EQ(onCard->DudeInventory[p].NumCredits, atStop.credits[p]);
  }
  const int mover = atStop.slot;
  EXPECT_NE(onCard->DudeInventory[mover].NumCredits, atStop.credits[mover]) << "the roll of the turn in progress";
  EXPECT_TRUE(onCard->CurDudeCoords[mover].Row != atStop.row[mover] || onCard->CurDudeCoords[mover].Col != atStop.col[mover])
      << "the steps of the turn in progress";

  // "Resume Travex": the board as the card holds it, at the start of the turn
  // that was in progress (the roll is taken again).
  ASSERT_EQ(std::system(("cp -r " + Card("saved") + " " + Card("resumed")).c_str()), 0);
  const testsupport::ProgramRun resumed = Run(ResumeTheGame(960), 1000, "resumed");
  ASSERT_EQ(Where(resumed.output), "the board") << resumed.output;
  const BoardReport back = ReportOf(resumed.output);
  ASSERT_TRUE(back.found) << resumed.output;
  EXPECT_EQ(back.slot, onCard->CurDudeNum);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(testing::Message() << "player " << p);
    EXPECT_EQ(back.row[p], onCard->CurDudeCoords[p].Row);
    EXPECT_EQ(back.col[p], onCard->CurDudeCoords[p].Col);
    EXPECT_EQ(back.credits[p], onCard->DudeInventory[p].NumCredits);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.favours[p][c], onCard->DudeInventory[p].GetNumTrinkets(c)) << "colour " << c;
  }
}

}  // namespace
