// The central game state: its staged loading, the pause bits and the pause
// menu, names, unlockables, lights and the new-board reset.
#include <gtest/gtest.h>

#include <cstring>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_GameInfo.h"
#include "PauseLib/PauseManager.h"
#include "Sdk/dvd.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Gives each test a booted engine and a newly constructed game state. SetUp boots first, then
// points both the global CL_GameInfo and gi at the same object, so engine code that goes through
// the global sees what the test changes through gi. The constructor leaves the later managers
// unmade; tests that need them call LoadStuff or Init themselves.
class GameInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::BootEngineOnTestDisc();
    gi = CL_GameInfo = new CL_GAMEINFO;
  }
  CL_GAMEINFO* gi = nullptr;
};

TEST_F(GameInfo, TheConstructorMakesTheFirstManagersAndTheDefaults) {
  EXPECT_NE(CL_ControllerManager, nullptr);
  EXPECT_EQ(CL_AssetManager, nullptr) << "made by the staged loading";
  // Here -1 stands for nobody, since 0 is a valid player or slot; the same holds for the
  // hypnotizer and curse owner below.
  EXPECT_EQ(gi->WinnerIx, -1);
  EXPECT_EQ(gi->mgiCurMinigame, MINIGAMEINDEX_NULL);
  EXPECT_FLOAT_EQ(gi->AISpeed, 1.0f);
  EXPECT_FLOAT_EQ(gi->CurAISpeed, 1.0f);
  EXPECT_FLOAT_EQ(gi->prevDeadZone, 0.5f);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(gi->CharIx[p], 0);
    EXPECT_EQ(gi->PlayerNames[p][0], 0);
    EXPECT_NE(gi->DudeInventory[p], nullptr);
  }
  EXPECT_EQ(gi->DudeHypnotizer[5], -1);
  EXPECT_EQ(gi->CurCurseOwner, -1);
}

TEST_F(GameInfo, EachLoadingStepMakesItsManagersOnce) {
  // Step numbers run one ahead of the micro names: step 3 makes CL_Micro_02, while CL_Micro_01
  // belongs to step 2 and stays null here.
  gi->LoadStuff(3);
  CL_MICRO_02* micro = CL_Micro_02;
  ASSERT_NE(micro, nullptr);
  gi->LoadStuff(3);
  EXPECT_EQ(CL_Micro_02, micro);
  EXPECT_EQ(CL_Micro_01, nullptr);
  // Steps outside 0 to 6 do nothing.
  gi->LoadStuff(7);
  // -2 is ignored, but -1 is not just another number out of range: further down it runs the steps
  // again.
  gi->LoadStuff(-2);
  EXPECT_EQ(CL_Pachinko, nullptr);
  EXPECT_EQ(gi->PauseManager, nullptr);
  for (int s = 0; s <= 6; ++s) gi->LoadStuff(s);
  CL_PACHINKO* pachinko = CL_Pachinko;
  JUX::OBJECT* pause = gi->PauseManager;
  ASSERT_NE(pachinko, nullptr);
  ASSERT_NE(pause, nullptr);
  // The flag is cleared by hand so that finding it set after LoadStuff(-1) proves step 1 ran
  // again, although the pointers show that nothing was made anew.
  pachinko->ClearNodeFlags(0x2);
  gi->LoadStuff(-1);
  EXPECT_EQ(CL_Pachinko, pachinko);
  EXPECT_EQ(gi->PauseManager, pause);
  EXPECT_EQ(CL_Micro_02, micro);
  EXPECT_TRUE(pachinko->GetNodeFlags() & 0x2) << "step 1 hides the pachinko even when it exists";
}

TEST_F(GameInfo, PauseBitsOpenTheMenuOnlyForAPlainPauseAndRestoreTheDeadZone) {
  // PauseManager is still null after the constructor, so Init has to run before the cast below
  // gives a usable menu.
  gi->Init();
  auto* pause = static_cast<PAUSEMANAGER*>(gi->PauseManager);
  // 0.3 differs from the 0.5 that the constructor leaves in prevDeadZone, so the checks can tell a
  // kept zone from a restored one.
  CL_ControllerManager->SetJoystickDeadZonesUD(0.3f);
  gi->SetPauseMode(PAUSEMODE_MEMCARD, 1);
  EXPECT_EQ(gi->PauseFlags, PAUSEMODE_MEMCARD);
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_FLOAT_EQ(CL_ControllerManager->GetJoystickDeadZoneUD(0), 0.3f);
  // The memory card bit saved no zone, so prevDeadZone still holds 0.5 from the constructor, and
  // the clear moves the pads from 0.3 to 0.5.
  gi->ClearPauseMode(PAUSEMODE_MEMCARD);
  EXPECT_FLOAT_EQ(CL_ControllerManager->GetJoystickDeadZoneUD(0), 0.5f) << "any clear restores the saved zone";

  CL_ControllerManager->SetJoystickDeadZonesUD(0.3f);
  // A plain pause saves the current 0.3 in prevDeadZone and puts the four pads at 0.5 while the
  // menu is open.
  gi->SetPauseMode(PAUSEMODE_PAUSED, 2);
  EXPECT_TRUE(pause->IsOpen());
  EXPECT_EQ(gi->PausePlayerIx, 2);
  EXPECT_FLOAT_EQ(gi->prevDeadZone, 0.3f);
  for (int p = 0; p < 4; ++p) EXPECT_FLOAT_EQ(CL_ControllerManager->GetJoystickDeadZoneUD(p), 0.5f);
  // Already paused: nothing changes, not even the pad that paused.
  gi->SetPauseMode(PAUSEMODE_PAUSED, 3);
  EXPECT_EQ(gi->PausePlayerIx, 2);
  // Clearing a bit that is not set still restores the dead zone.
  CL_ControllerManager->SetJoystickDeadZonesUD(0.9f);
  // The 0.9 set during the pause is lost: the clear writes back the saved 0.3. PAUSEMODE_PAUSED
  // itself is still set, so the menu stays open.
  gi->ClearPauseMode(PAUSEMODE_FREEZE);
  EXPECT_FLOAT_EQ(CL_ControllerManager->GetJoystickDeadZoneUD(1), 0.3f);
  EXPECT_TRUE(pause->IsOpen());
  gi->ClearPauseMode(PAUSEMODE_PAUSED);
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_EQ(gi->PauseFlags, 0);
}

TEST_F(GameInfo, NamesColoursAndUnlockables) {
  // Data string names can mislead: character 11 takes CH11, not CH1011. Indexes without a name,
  // such as 14 and -1, give the placeholder "CharName" instead of reading past a table.
  EXPECT_STREQ(gi->GetCharacterName(11), Data_GetDataTextString(DATASTRING_CHARACTERS_CH11));
  EXPECT_STRNE(gi->GetCharacterName(11), Data_GetDataTextString(DATASTRING_CHARACTERS_CH1011));
  EXPECT_STREQ(gi->GetCharacterName(3), Data_GetDataTextString(DATASTRING_CHARACTERS_CH03));
  EXPECT_STREQ(gi->GetCharacterName(14), "CharName");
  EXPECT_STREQ(gi->GetCharacterName(-1), "CharName");
  EXPECT_STREQ(gi->GetColorName(7), Data_GetDataTextString(DATASTRING_COMMON_BLUE));
  EXPECT_FLOAT_EQ(gi->GetMenuHighlightColor(3), 0.0f);
  // The two conversions are not exact inverses: the way back counts from one, so decks 0 to 4
  // return as 1 to 5.
  for (int deck = 0; deck < 5; ++deck) EXPECT_EQ(gi->ConvertZorvelismToDeck(gi->ConvertDeckToZorvelism(deck)), deck + 1);
  EXPECT_EQ(gi->ConvertMGToZorvelism(MINIGAME07), 2);
  EXPECT_EQ(gi->ConvertZorvelismToMG(4), -1) << "a deck";
  // 20 and -1 lie outside the table: the setter drops them and the getter answers 0.
  gi->SetZorvelism(20, 1);
  gi->SetZorvelism(-1, 1);
  EXPECT_EQ(gi->GetZorvelism(20), 0);
  // Two entries are switched on but the count is 1: entry 2 belongs to a minigame, as MINIGAME07
  // shows above, and entry 0 is not counted as one.
  gi->SetZorvelism(2, 1);
  gi->SetZorvelism(0, 1);
  EXPECT_EQ(gi->GetHowManyMinigamesUnlocked(), 1);
}

TEST_F(GameInfo, BoardLightsSetTheAmbientAndTwoDirectionalLights) {
  gi->SetBoardLights(2);
  ASSERT_EQ(gi->NumLights, 2);
  // The lights are copied by value, since the next SetBoardLights may refill the storage behind
  // the same pointers and the comparison would then test nothing.
  JUX::LIGHTDATA two[2] = {*gi->CurLightDataPtrs[0], *gi->CurLightDataPtrs[1]};
  JUX::VECTOR4 ambient2 = JUX::gLight.Ambient;
  gi->SetBoardLights(4);
  ASSERT_EQ(gi->NumLights, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(gi->CurLightDataPtrs[i]->Color.r, two[i].Color.r);
    EXPECT_FLOAT_EQ(gi->CurLightDataPtrs[i]->Direction.x, two[i].Direction.x);
  }
  EXPECT_FLOAT_EQ(JUX::gLight.Ambient.b, ambient2.b);
  EXPECT_FLOAT_EQ(JUX::gLight.Ambient.a, 1.0f);
  // A board number without lights empties the list rather than keeping the previous board's two.
  gi->SetBoardLights(9);
  EXPECT_EQ(gi->NumLights, 0);
}

TEST_F(GameInfo, ANewBoardGameResetsStatisticsInventoriesAndEffects) {
  // The values planted here differ from their reset values, so a field that the reset misses shows
  // up. Counters return to 0, while owners and favors return to -1, because 0 would name a real
  // one.
  gi->iLongestMove[2] = 7;
  gi->iPlayerRankTally[1][3] = 4;
  gi->LostAndFoundCredits = 30;
  gi->LostAndFoundFavors[5] = 1;
  gi->DudeSeasick[1] = 1;
  gi->DudeHypnotizer[0] = 2;
  gi->CurFormulaOwner = 3;
  gi->DudeEffect[0] = DUDEEFFECT_WHIRLPOOL;
  gi->NPCNumPortholes = 3;
  gi->GameTimer = 12.0f;
  gi->DudeInventory[4]->SetNumCredits(50);
  gi->DudeInventory[7]->SetNumCredits(50);
  gi->ResetForNewBoardgame();
  EXPECT_EQ(gi->iLongestMove[2], 0);
  EXPECT_EQ(gi->iPlayerRankTally[1][3], 0);
  EXPECT_EQ(gi->LostAndFoundCredits, 0);
  EXPECT_EQ(gi->LostAndFoundFavors[5], -1);
  EXPECT_EQ(gi->DudeSeasick[1], 0);
  EXPECT_EQ(gi->DudeHypnotizer[0], -1);
  EXPECT_EQ(gi->CurFormulaOwner, -1);
  EXPECT_EQ(gi->DudeEffect[0], DUDEEFFECT_WHIRLPOOL) << "the piece's effect is not a board effect";
  EXPECT_EQ(gi->NPCNumPortholes, 0);
  EXPECT_FLOAT_EQ(gi->GameTimer, 0.0f);
  EXPECT_EQ(gi->DudeInventory[4]->GetNumCredits(), 0);
  EXPECT_EQ(gi->DudeInventory[7]->GetNumCredits(), 50) << "only turn slots 0 to 5 are reset";
  // Per-player getters answer 0 above player 3.
  gi->SetDudeImmune(4, 1);
  // The setter stores into slot 4, but the getter refuses to report it, so the array and the
  // getter disagree on purpose above player 3.
  EXPECT_EQ(gi->DudeImmune[4], 1);
  EXPECT_EQ(gi->GetDudeImmune(4), 0);
  EXPECT_EQ(gi->IsMinigameDone(), 1) << "no minigame loaded";
}

TEST_F(GameInfo, ThePortholeListKeepsItsOrderAndItsBounds) {
  // Fourteen adds leave twelve entries: the list stops growing when full, and the oldest, 100,
  // stays at the front. Removal takes from the front, so 101 comes next.
  for (int i = 0; i < 14; ++i) gi->AddPortholeToNPC(100 + i);
  EXPECT_EQ(gi->GetNumPortholesNPC(), 12);
  EXPECT_EQ(gi->GetNextPortholeFromNPC(), 100);
  gi->RemoveNextPortholeFromNPC();
  EXPECT_EQ(gi->GetNextPortholeFromNPC(), 101);
  EXPECT_EQ(gi->GetNumPortholesNPC(), 11);
}

}  // namespace
