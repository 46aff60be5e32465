// The game-state side of the board snapshot: what a save and a restore carry
// of the effects, statistics, portholes, inventories and the line-up.
#include <gtest/gtest.h>

#include <cstring>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Copies game state into a BOARDMEM record, changes or clears the live state, restores it, and
// checks what came back. Some values are meant to differ after the trip, so the tests look at the
// record as well as at the live objects. BOARDMEM works on the global CL_GameInfo and
// CL_ControllerManager, which the fixture points at its own objects for the length of each test.
class BoardMemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EnsureHeadlessEngine();
    CL_GameInfo = &gi;
    CL_ControllerManager = pads = new CL_CONTROLLERMANAGER();
    for (int i = 0; i < GAMEINFO_NUMINVENTORIES; ++i) {
      inv[i].Reset();
      gi.DudeInventory[i] = &inv[i];
    }
  }
  // The globals and the inventory pointers refer to objects that end with this test, so they are
  // cleared here and nothing later can follow them.
  void TearDown() override {
    for (auto& p : gi.DudeInventory) p = nullptr;
    delete pads;
    CL_ControllerManager = nullptr;
    CL_GameInfo = nullptr;
  }
  CL_GAMEINFO gi{kGameInfoDefaultsOnly};
  CL_CONTROLLERMANAGER* pads = nullptr;
  CL_DUDEINVENTORY inv[GAMEINFO_NUMINVENTORIES];
  BOARDMEM mem;
};

TEST_F(BoardMemTest, EffectsComeBackAsTheRecordKeepsThem) {
  gi.AddDudeNVision(1, 2);
  gi.SetDudeHalfMove(2, 1);
  gi.DudeHalfMove[5] = 1;  // not carried for the board's own slots
  gi.SetDudeLoseTurnIced(3);
  gi.SetDudeRollAgain(4, 1);
  gi.SetLongestMove(0, 9);
  gi.SetDudeEffect(2, DUDEEFFECT_WHIRLPOOL);
  inv[3].SetNumCredits(777);
  inv[3].AddTrinket(5, 2);
  mem.SaveGameState();
  EXPECT_EQ(mem.DudeNVision[1], 1) << "a flag, not the turns";
  EXPECT_EQ(mem.DudeHalfMove[5], 0);
  EXPECT_EQ(mem.DudeInventory[3].NumCredits, 777);

  gi.SetDefaults();
  inv[3].Reset();
  // The record holds 9 and the live value is now 12; the restore keeps the larger of the two.
  gi.SetLongestMove(0, 12);  // a longer move since the save
  mem.RestoreGameState();
  EXPECT_EQ(gi.DudeNVision[1], 1) << "two turns of night vision come back as one";
  EXPECT_EQ(gi.DudeNVision[0], 0);
  EXPECT_EQ(gi.GetDudeHalfMove(2), 1);
  EXPECT_TRUE(gi.GetDudeLoseTurnIced(3));
  EXPECT_EQ(gi.DudeRollAgain[4], 1);
  EXPECT_EQ(gi.GetLongestMove(0), 12) << "never lowered";
  EXPECT_EQ(gi.GetDudeEffect(2), DUDEEFFECT_WHIRLPOOL);
  EXPECT_EQ(inv[3].GetNumCredits(), 777);
  EXPECT_EQ(inv[3].GetTrinketColor(5), 2);
}

TEST_F(BoardMemTest, PortholesPastTheCountAreNeitherWrittenNorRead) {
  // The 99 here and the -5 below are markers: with two portholes owned, entries 0 and 1 are
  // copied, and entry 2 keeps its marker in each direction.
  for (int& p : mem.NPCPortholesOwned) p = 99;
  gi.AddPortholeToNPC(4);
  gi.AddPortholeToNPC(8);
  mem.SaveGameState();
  EXPECT_EQ(mem.NPCNumPortholes, 2);
  EXPECT_EQ(mem.NPCPortholesOwned[1], 8);
  EXPECT_EQ(mem.NPCPortholesOwned[2], 99);
  for (int& p : gi.NPCPortholesOwned) p = -5;
  mem.RestoreGameState();
  EXPECT_EQ(gi.NPCPortholesOwned[0], 4);
  EXPECT_EQ(gi.NPCPortholesOwned[2], -5);
}

TEST_F(BoardMemTest, PlayersRoundTripAndNamesStayWithinEightCharacters) {
  const CHARIX line[6] = {CHARIX_ZIKO, CHARIX_TOBRIK, CHARIX_DRAVO, CHARIX_LUSSA, CHARIX(7), CHARIX(12)};
  for (int s = 0; s < 6; ++s) gi.CharIx[s] = line[s];
  for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, p % 2);
  // Eight letters fill the name completely, with the terminator as the ninth byte.
  std::strcpy(gi.PlayerNames[0], "ABCDEFGH");
  std::strcpy(gi.PlayerNames[3], "Q");
  mem.SavePlayers();
  for (int s = 0; s < 6; ++s) gi.CharIx[s] = CHARIX_NONE;
  for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, 0);
  std::memset(gi.PlayerNames, 0, sizeof gi.PlayerNames);
  mem.RestorePlayers();
  for (int s = 0; s < 6; ++s) EXPECT_EQ(gi.CharIx[s], line[s]);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(pads->GetIsHuman(p), p % 2);
  EXPECT_STREQ(gi.PlayerNames[0], "ABCDEFGH");
  EXPECT_STREQ(gi.PlayerNames[3], "Q");

  // A record's name without its terminator gives at most eight characters,
  // and the game's own terminator stays.
  std::memset(mem.PlayerNames[1], 'W', 9);
  mem.RestorePlayers();
  EXPECT_STREQ(gi.PlayerNames[1], "WWWWWWWW");
}

TEST_F(BoardMemTest, WithoutABoardManagerSaveAndRestoreDoNothing) {
  gi.SetDudeRollAgain(0, 1);
  mem.SaveBoard();
  EXPECT_EQ(mem.DudeRollAgain[0], 0);
  EXPECT_EQ(mem.GetIsReadyToRestore(), 0);
  // The record and the live state are made to differ in both directions, so a copy either way
  // would show.
  mem.DudeRollAgain[1] = 1;
  mem.RestoreBoard();
  EXPECT_EQ(gi.DudeRollAgain[1], 0);
}

}  // namespace
