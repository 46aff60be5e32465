// The settings screen booted from the test disc and driven by scripted pads:
// its pieces, the volume, rumble, speed and auto-save rows, confirming and
// cancelling, the card save it asks for and the auto-save warning.
#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_SettingsManager.h"
#include "CommonLib/CL_Video.h"
#include "SettingsFixture.h"
#include "Sdk/card.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

using namespace settingstest;

namespace {

bool Hidden(const JUX::NODE* n) { return n->GetNodeFlags() & JUX::NODEFLAG_HIDDEN; }

std::vector<bool>* gHintsSeenDuringSave = nullptr;
void RecordHints(const char*, int) {
  if (!gHintsSeenDuringSave) return;
  for (int i = 0; i < 3; ++i) gHintsSeenDuringSave->push_back(!Hidden(CL_SettingsManager->CL_ButtonHelp[i]));
}

class SettingsScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootOnce(); }

  void SetUp() override {
    sm = CL_SettingsManager;
    ASSERT_NE(sm, nullptr);
    RestAllPads();
    Frame();
    a = CL_AudioManager;
    cm = CL_ControllerManager;
    a->SetGlobalResidentVolume(1.0f);
    a->SetGlobalMusicVolume(1.0f);
    a->GlobalVoiceVolume = 1.0f;
    cm->bVibration = 1;
    CL_GameInfo->AISpeed = 1.0f;
    CL_GameInfo->CurAISpeed = 3.0f;
    gbHaveValidMemoryCard = 1;
    didSave = -1;
  }
  void TearDown() override {
    SdkCardSetFault(SDK_CARD_OK);
    gMemcardScreenHook = nullptr;
    gHintsSeenDuringSave = nullptr;
    sm->Show(0, 0);
    RestAllPads();
    Frame();
    JUX::KillAllAudio();
    cm->ResetAll();
  }

  void Open() {
    sm->Show(1, 0);
    Frame();
  }
  // Moves the selection from row 0 to the row.
  void GoToRow(int row) {
    for (int r = 0; r < row; ++r) Down();
    ASSERT_EQ(sm->CurChoice, row);
  }
  std::string Text(int row) const { return sm->fsAudio[row]->GetText(); }
  int Mode(int bulb) const { return sm->pLights[bulb]->iMode; }

  CL_SETTINGSMANAGER* sm = nullptr;
  CL_AUDIOMANAGER* a = nullptr;
  CL_CONTROLLERMANAGER* cm = nullptr;
};

TEST_F(SettingsScreen, IsBuiltFromTheDiscInSlot22HiddenUntilShown) {
  // The last loading step makes it, once.
  EXPECT_FALSE(SettingsMadeBeforeStep6());
  CL_GameInfo->LoadStuff(6);
  EXPECT_EQ(CL_SettingsManager, sm);
  EXPECT_EQ(sm->VoiceKey, -1);
  // Every model of the screen came from the common archive.
  for (JUX::OBJECT* o : {sm->ptrBackground, sm->pBigFish, sm->pSmallFish, sm->pSFX, sm->pMusic, sm->pVoice,
                         sm->pVibration, sm->pSpeed, sm->pMemcard})
    EXPECT_NE(o, nullptr);
  for (CL_SMLIGHT* l : sm->pLights) {
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l->pChild, nullptr);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(sm->CL_ButtonHelp[i], nullptr);
  EXPECT_EQ(sm->CL_ButtonHelp[3], nullptr);
  EXPECT_STREQ(sm->fsTitle->GetText(), "\f<F3>Adjust Settings");

  // Bulbs: eight a volume row, 24 apart, then one per switch row.
  struct {
    int bulb;
    float x, y;
  } const bulbs[] = {{0, 88, 119}, {7, 256, 119}, {8, 88, 69}, {23, 256, 19}, {24, 88, -31}, {25, 88, -81}, {26, 88, -131}};
  for (auto& b : bulbs) {
    JUX::VECTOR3 t = sm->pLights[b.bulb]->Transform.GetTranslation();
    EXPECT_FLOAT_EQ(t.x, b.x) << b.bulb;
    EXPECT_FLOAT_EQ(t.y, b.y) << b.bulb;
  }
  EXPECT_FLOAT_EQ(sm->pMemcard->Transform.GetTranslation().x, -240.0f);
  EXPECT_FLOAT_EQ(sm->pMemcard->Transform.GetTranslation().y, -131.0f);
  EXPECT_FLOAT_EQ(sm->fsAudio[4]->Transform.GetTranslation().y, -86.0f);

  EXPECT_TRUE(Hidden(sm));
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_SETTINGS));
  Open();
  EXPECT_FALSE(Hidden(sm));
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_SETTINGS));
  sm->Show(0, 0);
  EXPECT_TRUE(Hidden(sm));
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_SETTINGS));
}

TEST_F(SettingsScreen, ShowReadsTheSettingsAndTheRowsTellThem) {
  a->SetGlobalResidentVolume(0.5f);
  a->SetGlobalMusicVolume(0.3f);  // 2.4 steps: truncated to 2
  a->GlobalVoiceVolume = 1.0f;
  cm->bVibration = 0;
  CL_GameInfo->AISpeed = 2.0f;
  gbHaveValidMemoryCard = 0;
  Open();
  EXPECT_EQ(sm->AudioValues[0], 4);
  EXPECT_EQ(sm->AudioValues[1], 2);
  EXPECT_EQ(sm->AudioValues[2], 8);
  EXPECT_EQ(sm->CurChoice, 0);
  EXPECT_EQ(sm->AudioMenuMode, AUDIOMENUMODE_CHOOSE);
  EXPECT_EQ(Text(0), "SFX Volume");
  EXPECT_EQ(Text(2), "Voice Volume");
  EXPECT_EQ(Text(3), "Rumble Off");
  EXPECT_EQ(Text(4), "Maniac Mode On");
  EXPECT_EQ(Text(5), "Auto Save Off");
  // Selected volume row: the last lit bulb pulses; other rows are plainly lit.
  EXPECT_EQ(Mode(2), CL_SMLIGHT::MODE_LIT);
  EXPECT_EQ(Mode(3), CL_SMLIGHT::MODE_PULSE);
  EXPECT_EQ(Mode(4), CL_SMLIGHT::MODE_OFF);
  EXPECT_EQ(Mode(8 + 1), CL_SMLIGHT::MODE_LIT);
  EXPECT_EQ(Mode(8 + 2), CL_SMLIGHT::MODE_OFF);
  EXPECT_EQ(Mode(16 + 7), CL_SMLIGHT::MODE_LIT);
  EXPECT_EQ(Mode(24), CL_SMLIGHT::MODE_OFF);
  EXPECT_EQ(Mode(25), CL_SMLIGHT::MODE_LIT);
  EXPECT_EQ(Mode(26), CL_SMLIGHT::MODE_OFF);
  // Only the big frame marks a volume row.
  EXPECT_FALSE(Hidden(sm->pBigFish));
  EXPECT_TRUE(Hidden(sm->pSmallFish));
  EXPECT_FLOAT_EQ(sm->pBigFish->Transform.GetTranslation().y, 119.0f);
  // The selected row takes the highlight colour, the others are white.
  EXPECT_FLOAT_EQ(sm->fsAudio[0]->GetColorScale().r, CL_GameInfo->GetMenuHighlightColor(0));
  EXPECT_FLOAT_EQ(sm->fsAudio[1]->GetColorScale().r, 1.0f);
  EXPECT_EQ(sm->fsAudio[0]->boolStretchPulse, 1);
  EXPECT_EQ(sm->fsAudio[1]->boolStretchPulse, 0);
}

TEST_F(SettingsScreen, VolumesMoveOneStepAndAreHeardAtOnceButNotPastTheirEnds) {
  struct Case {
    int row;
    float start;  // volume when opened
    int right;
    int expected;  // step afterwards
    BCOMMONA sound;  // what the change plays, BCOMMONA_NULL: nothing
  } const cases[] = {
      {0, 0.5f, 1, 5, BCOMMONA_COMMON_HIGHLIGHT}, {0, 0.5f, 0, 3, BCOMMONA_COMMON_HIGHLIGHT},
      {0, 1.0f, 1, 8, BCOMMONA_NULL},             {0, 0.0f, 0, 0, BCOMMONA_NULL},
      {2, 0.25f, 1, 3, BCOMMONA_COMMON_VOICESET}, {2, 0.0f, 0, 0, BCOMMONA_NULL},
      {1, 0.5f, 0, 3, BCOMMONA_NULL},  // the music test is the sound of this row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " start " << c.start << " right " << c.right);
    a->SetGlobalResidentVolume(c.row == 0 ? c.start : 1.0f);
    a->SetGlobalMusicVolume(c.row == 1 ? c.start : 1.0f);
    a->GlobalVoiceVolume = c.row == 2 ? c.start : 1.0f;
    Open();
    GoToRow(c.row);
    JUX::KillAllAudio();
    if (c.row == 1) {  // the music test keeps playing; it was stopped above only to count
      Up();
      Down();
    }
    const int highlightsBefore = Playing(BCOMMONA_COMMON_HIGHLIGHT);
    c.right ? Right() : Left();
    EXPECT_EQ(sm->AudioValues[c.row], c.expected);
    // A change applies the new step; at an end the volume stays as it was.
    const float expectedVolume = c.expected == static_cast<int>(c.start * 8) ? c.start : c.expected * 0.125f;
    const float volume =
        c.row == 0 ? a->GetGlobalResidentVolume() : c.row == 1 ? a->GlobalMusicVolume : a->GlobalVoiceVolume;
    EXPECT_FLOAT_EQ(volume, expectedVolume);
    if (c.sound == BCOMMONA_NULL) {
      EXPECT_EQ(Playing(BCOMMONA_COMMON_HIGHLIGHT), highlightsBefore);
      EXPECT_EQ(Playing(BCOMMONA_COMMON_VOICESET), 0);
    } else {
      EXPECT_EQ(Playing(c.sound), 1);
    }
    sm->Show(0, 0);
    Frame();
    JUX::KillAllAudio();
  }
}

TEST_F(SettingsScreen, TheMusicTestLoopsOnItsRowAtTheMusicStepAndStopsOffIt) {
  a->SetGlobalMusicVolume(0.5f);
  Open();
  EXPECT_EQ(sm->iMusicKey, -1);
  Down();
  ASSERT_NE(sm->iMusicKey, -1);
  EXPECT_TRUE(JUX::CheckSample(sm->iMusicKey));
  JUX::SNDMIXVOICE* v = JUX::SndMixVoiceOfHandle(sm->iMusicKey);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->VolumeL, 0.5f);
  EXPECT_TRUE(v->Flags & 0x04);  // looping
  Left();  // the test follows the new music step
  EXPECT_FLOAT_EQ(v->VolumeL, 0.375f);
  EXPECT_FLOAT_EQ(a->GlobalMusicVolume, 0.375f);

  const int key = sm->iMusicKey;
  Down();  // off the row
  EXPECT_EQ(sm->iMusicKey, -1);
  EXPECT_FALSE(JUX::CheckSample(key));

  Up();
  ASSERT_NE(sm->iMusicKey, -1);
  const int again = sm->iMusicKey;
  sm->Show(0, 0);  // hiding stops it too
  EXPECT_EQ(sm->iMusicKey, -1);
  EXPECT_FALSE(JUX::CheckSample(again));
}

TEST_F(SettingsScreen, SwitchingRumbleOnShakesOnlyThePadsThatPushedForOneSecond) {
  cm->bVibration = 0;  // the saved setting is off: the screen's test works all the same
  Open();
  GoToRow(3);
  EXPECT_EQ(Text(3), "Rumble Off");
  Right(1);
  EXPECT_EQ(sm->bVibration, 1);
  EXPECT_EQ(cm->iLargeMotor[1], 255);
  EXPECT_EQ(cm->iSmallMotor[1], 1);
  EXPECT_EQ(SdkPadMotorCommand(1), static_cast<u32>(PAD_MOTOR_RUMBLE));
  for (int p : {0, 2, 3}) EXPECT_EQ(cm->iLargeMotor[p], 0) << p;
  EXPECT_EQ(Text(3), "Rumble On");
  EXPECT_EQ(Mode(24), CL_SMLIGHT::MODE_PULSE);

  Frames(45);  // about a second in all
  EXPECT_EQ(SdkPadMotorCommand(1), static_cast<u32>(PAD_MOTOR_RUMBLE));
  Frames(20);
  EXPECT_NE(SdkPadMotorCommand(1), static_cast<u32>(PAD_MOTOR_RUMBLE));

  // Off again, on again, then a move to another row stops it at once.
  Left();
  EXPECT_EQ(sm->bVibration, 0);
  Right(2);
  EXPECT_EQ(SdkPadMotorCommand(2), static_cast<u32>(PAD_MOTOR_RUMBLE));
  Up();
  EXPECT_NE(SdkPadMotorCommand(2), static_cast<u32>(PAD_MOTOR_RUMBLE));
  EXPECT_EQ(cm->iLargeMotor[2], 0);
  // The setting takes effect only on confirming.
  EXPECT_EQ(cm->bVibrationBackup, 0);
}

TEST_F(SettingsScreen, CancelPutsTheVolumesBackAndAppliesNothing) {
  a->SetGlobalResidentVolume(0.75f);
  a->SetGlobalMusicVolume(0.5f);
  a->GlobalVoiceVolume = 0.25f;
  Open();
  Left();
  Left();
  Down();
  Right();
  Down();
  Right();
  EXPECT_FLOAT_EQ(a->GetGlobalResidentVolume(), 0.5f);
  EXPECT_FLOAT_EQ(a->GlobalMusicVolume, 0.625f);
  EXPECT_FLOAT_EQ(a->GlobalVoiceVolume, 0.375f);
  Down();
  Left();  // rumble off
  Down();
  Right();  // double speed
  Press(PAD_BUTTON_B);
  EXPECT_EQ(sm->GetIsDone(), 1);
  EXPECT_EQ(sm->GetIsAborted(), 1);
  EXPECT_FLOAT_EQ(a->GetGlobalResidentVolume(), 0.75f);
  EXPECT_FLOAT_EQ(a->GlobalMusicVolume, 0.5f);
  EXPECT_FLOAT_EQ(a->GlobalVoiceVolume, 0.25f);
  EXPECT_EQ(cm->bVibration, 1);
  EXPECT_FLOAT_EQ(CL_GameInfo->AISpeed, 1.0f);
  EXPECT_EQ(didSave, -1);  // nothing was saved
}

TEST_F(SettingsScreen, ConfirmAppliesRumbleAndSpeedAndSavesWithTheHintsOutOfTheWay) {
  std::vector<bool> seen;
  gHintsSeenDuringSave = &seen;
  gMemcardScreenHook = RecordHints;
  Open();
  const bool hintsBefore[3] = {!Hidden(sm->CL_ButtonHelp[0]), !Hidden(sm->CL_ButtonHelp[1]), !Hidden(sm->CL_ButtonHelp[2])};
  GoToRow(3);
  Left();  // rumble off
  Down();
  Right();  // double speed
  EXPECT_EQ(Text(4), "Maniac Mode On");
  EXPECT_FLOAT_EQ(CL_GameInfo->AISpeed, 1.0f);  // not before confirming
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->GetIsDone(), 1);
  EXPECT_EQ(sm->GetIsAborted(), 0);
  EXPECT_EQ(cm->bVibration, 0);
  EXPECT_FLOAT_EQ(CL_GameInfo->AISpeed, 2.0f);
  EXPECT_FLOAT_EQ(CL_GameInfo->CurAISpeed, 1.0f);
  EXPECT_EQ(didSave, 1);
  EXPECT_EQ(gbHaveValidMemoryCard, 1);
  // The card dialogs drew with every hint hidden; afterwards they are back.
  ASSERT_FALSE(seen.empty());
  for (bool shown : seen) EXPECT_FALSE(shown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(!Hidden(sm->CL_ButtonHelp[i]), hintsBefore[i]) << i;
}

TEST_F(SettingsScreen, ConfirmWithoutAChangeSavesNothing) {
  Open();
  Down();
  Down();
  Up();
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->GetIsDone(), 1);
  EXPECT_EQ(didSave, -1);
  EXPECT_EQ(gbHaveValidMemoryCard, 1);
}

TEST_F(SettingsScreen, SwitchingAutoSaveOnWithNoUsableCardLeavesItOff) {
  gbHaveValidMemoryCard = 0;
  Open();
  GoToRow(5);
  EXPECT_EQ(Text(5), "Auto Save Off");
  SdkCardSetFault(SDK_CARD_NO_CARD);
  Right();
  EXPECT_EQ(didSave, 0);  // the save was tried and failed
  EXPECT_EQ(bAutoSaveStatus, 0);
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
  Frame();
  EXPECT_EQ(Text(5), "Auto Save Off");
  EXPECT_EQ(Mode(26), CL_SMLIGHT::MODE_OFF);
  // On a healthy card the same switch saves at once and stays on.
  SdkCardSetFault(SDK_CARD_OK);
  Right();
  EXPECT_EQ(didSave, 1);
  EXPECT_EQ(bAutoSaveStatus, 1);
  EXPECT_EQ(Text(5), "Auto Save On");
}

TEST_F(SettingsScreen, AFailedSaveOnConfirmKeepsTheScreenOpenWithAutoSaveOff) {
  Open();
  Left();  // quieter effects: confirming saves
  SdkCardSetFault(SDK_CARD_NO_CARD);
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->GetIsDone(), 0);
  EXPECT_EQ(bAutoSaveStatus, 0);
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
  Frame();
  EXPECT_EQ(Text(5), "Auto Save Off");
  // Confirming again closes it; with saving off nothing is tried.
  didSave = -1;
  SdkCardSetFault(SDK_CARD_OK);
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->GetIsDone(), 1);
  EXPECT_EQ(didSave, -1);
  EXPECT_EQ(gbHaveValidMemoryCard, 0);
}

TEST_F(SettingsScreen, SwitchingAutoSaveOffWarnsOnTheSystemBarAndHoldsInputUntilA) {
  Open();
  GoToRow(5);
  Left();
  EXPECT_EQ(sm->bShowAutoSaveWarning, 1);
  EXPECT_EQ(bAutoSaveStatus, 0);
  Frame();
  CL_PROMPTMANAGER* bar = CL_SysPromptManager;
  EXPECT_STREQ(bar->GetText(), "Autosaving has been disabled.");
  EXPECT_TRUE(bar->GetBackgroundRender());
  EXPECT_TRUE(bar->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED);
  EXPECT_FALSE(Hidden(bar->CL_ButtonHelp[0]));
  EXPECT_TRUE(Hidden(bar->CL_ButtonHelp[1]));
  // The rows take no input meanwhile; B does not cancel.
  Up();
  Press(PAD_BUTTON_B);
  EXPECT_EQ(sm->CurChoice, 5);
  EXPECT_EQ(sm->GetIsDone(), 0);
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->bShowAutoSaveWarning, 0);
  EXPECT_EQ(sm->GetIsDone(), 0);  // the A closed only the warning
  EXPECT_STREQ(bar->GetText(), "");
  EXPECT_FALSE(bar->GetBackgroundRender());
  EXPECT_FALSE(bar->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED);
  Press(PAD_BUTTON_A);
  EXPECT_EQ(sm->GetIsDone(), 1);
  EXPECT_EQ(gbHaveValidMemoryCard, 0);  // saving is off from now on
}

TEST_F(SettingsScreen, IconsGrowOnTheSelectedRowAndShrinkElsewhere) {
  Open();
  Frames(30);
  EXPECT_FLOAT_EQ(sm->fIconScale[0], 1.0f);
  EXPECT_FLOAT_EQ(sm->fIconScale[1], 0.66f);
  EXPECT_FLOAT_EQ(sm->pSFX->Transform.m[0].x, 1.0f);
  Down();
  Frames(3);
  EXPECT_LT(sm->fIconScale[0], 1.0f);
  EXPECT_GT(sm->fIconScale[1], 0.66f);
  EXPECT_FALSE(Hidden(sm->pBigFish));
  Up();
  GoToRow(4);
  EXPECT_FALSE(Hidden(sm->pSmallFish));
  EXPECT_TRUE(Hidden(sm->pBigFish));
  EXPECT_FLOAT_EQ(sm->pSmallFish->Transform.GetTranslation().x, -69.0f - 12.0f);
  EXPECT_FLOAT_EQ(sm->pSmallFish->Transform.GetTranslation().y, -81.0f);
}

// ---- One bulb.

TEST(SettingsBulb, TheModePicksThePictureAndAPulseSwellsTheBulbEveryThirdOfASecond) {
  BootOnce();
  CL_SMLIGHT* bulb = new CL_SMLIGHT(CL_AssetManager->GetAssetObjectClone(BCOMMON_COMMON_SETTINGSLIGHTS));
  ASSERT_NE(bulb->pChild, nullptr);
  struct {
    int mode;
    float picture;
  } const pictures[] = {{0, 0.0f}, {1, 0.67f}, {2, 0.34f}, {7, 0.34f}};
  for (auto& p : pictures) {
    bulb->SetMode(p.mode);
    bulb->Move(0.0f);
    EXPECT_FLOAT_EQ(bulb->pChild->GetTextureMatrix().m[3].z, p.picture) << p.mode;
  }

  bulb->SetMode(0);
  bulb->fPulse = 0.0f;
  bulb->Move(kFrame);
  EXPECT_FLOAT_EQ(bulb->fPulse, 0.0f);
  EXPECT_FLOAT_EQ(bulb->Transform.m[0].x, 1.0f);

  bulb->SetMode(2);
  bulb->Move(kFrame);  // a pulse starts
  EXPECT_FLOAT_EQ(bulb->fPulse, 1.0f);
  bulb->Move(1.0f / 6.0f);  // half way: the largest
  EXPECT_NEAR(bulb->fPulse, 0.5f, 1e-5f);
  EXPECT_NEAR(bulb->Transform.m[0].x, 1.5f, 1e-4f);
  // Changing the mode lets the running pulse finish.
  bulb->SetMode(1);
  EXPECT_NEAR(bulb->fPulse, 0.5f, 1e-5f);
  int frames = 0;
  while (bulb->fPulse > 0.0f && frames < 100) {
    bulb->Move(kFrame);
    ++frames;
  }
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
  bulb->Move(kFrame);
  EXPECT_FLOAT_EQ(bulb->fPulse, 0.0f);
  EXPECT_FLOAT_EQ(bulb->Transform.m[0].x, 1.0f);
  bulb->Delete();
}

}  // namespace

namespace {

// The screen drawn as the television shows it, for a person to look at
// (build/settings_shot.png); a movie plays first, as one does before the
// menus, and must leave the textures of what follows intact.
TEST_F(SettingsScreen, DrawsAndLeavesAScreenshot) {
  testsupport::DrawWithGL();
  PlayAVideo(0, 0);
  Open();
  Down();
  Frames(10);
  JUX::gDISPLAY.Render();
  VIWaitForRetrace();
  testsupport::WriteScreenshot("settings_shot.png");
}

}  // namespace
