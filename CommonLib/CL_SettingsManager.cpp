/*
 * Runs the settings screen: three volume rows, then switches for vibration, AI speed and
 * auto-save. The constructor builds it hidden; Show loads working values and Prev copies, and Move
 * draws the working values and turns pad input into ChangeValue, MoveChoice, Confirm or Cancel.
 * Volumes reach the audio manager at once so that they can be heard, and Cancel puts them back.
 * Vibration and speed stay working copies until Confirm. Auto-save works through the globals
 * bAutoSaveStatus and gbHaveValidMemoryCard. IsDone and IsAborted carry the result.
 */
#include "CommonLib/CL_SettingsManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_SETTINGSMANAGER* CL_SettingsManager = nullptr;
// The auto-save switch as the screen shows it: Show loads it from gbHaveValidMemoryCard and
// Confirm writes it back.
int bAutoSaveStatus = 0;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kIconSmall = 0.66f;
constexpr float kIconBig = 1.0f;
// Turns a whole volume value into the audio manager's scale: 6 becomes 0.75 and 8 becomes 1.
constexpr float kVolumeStep = 0.125f;  // one of the eight steps

// Marquee anchors, row texts and icons, by row (flat screen units, y up).
const float MenuTripleXY[SETTINGS_NUMROWS][2] = {{-72, 119}, {-72, 69}, {-72, 19}, {-69, -31}, {-69, -81}, {-69, -131}};
// Each text sits 5 units below its row's anchor. To move a row, change this table, MenuTripleXY,
// fIconPos and rowY in LightPos together.
const float MenuTripleXYText[SETTINGS_NUMROWS][2] = {{-72, 114}, {-72, 64}, {-72, 14}, {-69, -36}, {-69, -86}, {-69, -136}};
const float fIconPos[SETTINGS_NUMROWS][2] = {{-240, 119}, {-240, 69}, {-240, 19}, {-240, -31}, {-240, -81}, {-240, -131}};

// Bulb i: eight per volume row at x 88 to 256 (24 apart), then one for each
// switch row.
void LightPos(int i, float* x, float* y) {
  static const float rowY[SETTINGS_NUMROWS] = {119, 69, 19, -31, -81, -131};
  // Bulb 10 is the third of row 1, at (136, 69); bulb 25 belongs to switch row 4, at (88, -81).
  // The highest valid index is 26.
  if (i < 24) {
    *x = 88.0f + 24.0f * static_cast<float>(i % 8);
    *y = rowY[i / 8];
  } else {
    *x = 88.0f;
    *y = rowY[3 + (i - 24)];
  }
}

// The row order here must match RowIcon, the position tables and the cases in ChangeValue; rows 0
// to 2 also index AudioValues.
const int RowText[SETTINGS_NUMROWS] = {DATASTRING_AUDIOMENU_ITEM0, DATASTRING_AUDIOMENU_ITEM1, DATASTRING_AUDIOMENU_ITEM2,
                                       DATASTRING_AUDIOMENU_ITEM3, DATASTRING_AUDIOMENU_ITEM4, DATASTRING_AUDIOMENU_ITEM5};

void Place(JUX::OBJECT* o, float x, float y, float z) {
  if (o) o->Transform.SetTranslation(x, y, z);
}

void ShowNode(JUX::NODE* n, int show) {
  if (!n) return;
  if (show)
    n->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  else
    n->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

// Looks only at the node's own flag, not at its parents; a null node counts as hidden.
int IsShown(const JUX::NODE* n) { return n && !(n->GetNodeFlags() & JUX::NODEFLAG_HIDDEN); }

void PlayCommon(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

// The row's text with its "%s" replaced by the word; the table's text is
// never used as a format of its own.
void FillSwitchText(char* out, size_t size, const char* text, const char* word) {
  const char* at = std::strstr(text, "%s");
  if (!at) {
    std::snprintf(out, size, "%s", text);
    return;
  }
  // With the text "Test: %s." and the word "On", the precision is 6, so "Test: " is copied, then
  // "On", then the "." found two characters past the match. A result longer than the buffer is cut
  // and still terminated.
  std::snprintf(out, size, "%.*s%s%s", static_cast<int>(at - text), text, word, at + 2);
}

}  // namespace

// ---------------------------------------------------------------- bulbs

CL_SMLIGHT::CL_SMLIGHT(JUX::OBJECT* model) : iMode(MODE_OFF), fPulse(0.0f), pChild(model) {
  if (model) *this += model;
}

CL_SMLIGHT::~CL_SMLIGHT() = default;

void CL_SMLIGHT::Move(float dt) {
  if (pChild) {
    // The texture matrix picks the bulb's picture: off, lit or half lit.
    JUX::MATRIX m = pChild->GetTextureMatrix();
    // Each bulb needs a model of its own, because the picture is chosen by writing this offset
    // into the model's texture matrix.
    m.m[3].z = iMode == MODE_OFF ? 0.0f : iMode == MODE_LIT ? 0.67f : 0.34f;
    pChild->SetTextureMatrix(m);
  }
  // fPulse falls from 1 to 0 in a third of a second while the sine takes the scale from 1 to 1.5
  // and back. In pulse mode 1 is added to the remainder, so -0.02 becomes 0.98 and the beat keeps
  // its rate. In the other modes a running swell finishes before the bulb rests.
  if (fPulse > 0.0f)
    fPulse -= 3.0f * dt;
  else
    fPulse = iMode == MODE_PULSE ? fPulse + 1.0f : 0.0f;
  Transform.SetScale(1.0f + 0.5f * std::sin(kPi * fPulse));
  JUX::NODE::Move(dt);
}

// ---------------------------------------------------------------- the screen

CL_SETTINGSMANAGER::CL_SETTINGSMANAGER()
    : ptrBackground(nullptr),
      fsTitle(nullptr),
      CL_ButtonHelp{},
      iPlayerIndex(0),
      fEndPause(0.0f),
      fsAudio{},
      AudioValues{},
      AudioValuesPrev{},
      VoiceKey(-1),
      bVibration(0),
      bVibrationPrev(0),
      fAISpeed(1.0f),
      fAISpeedPrev(1.0f),
      fVibrateTimer(-1.0f),
      iMusicKey(-1),
      AudioMenuMode(AUDIOMENUMODE_NONE),
      CurChoice(0),
      IsDone(0),
      IsAborted(0),
      pLights{},
      pBigFish(nullptr),
      pSmallFish(nullptr),
      pSFX(nullptr),
      pMusic(nullptr),
      pSpeed(nullptr),
      pVibration(nullptr),
      pVoice(nullptr),
      pMemcard(nullptr),
      fIconScale{},
      bShowAutoSaveWarning(0) {
  CL_ASSETMANAGER* assets = CL_AssetManager;
  // Fetches a model and attaches it under the screen. A missing one gives null, which Place and
  // ShowNode accept, so the screen still runs without it.
  auto model = [&](BCOMMON id) -> JUX::OBJECT* {
    JUX::OBJECT* o = assets ? assets->GetAssetObject(id) : nullptr;
    if (o) *this += o;
    return o;
  };

  // 1. Backdrop and the two marquee frames.
  IsDone = 0;
  ptrBackground = model(BCOMMON_COMMON_SHELLBG);
  pBigFish = model(BCOMMON_COMMON_SETTINGSMARQUEEBIG);
  pSmallFish = model(BCOMMON_COMMON_SETTINGSMARQUEESMALL);

  // 2. The row icons.
  pSFX = model(BCOMMON_COMMON_SETTINGSSFX);
  pMusic = model(BCOMMON_COMMON_SETTINGSMUSIC);
  pVoice = model(BCOMMON_COMMON_SETTINGSVOICE);
  pVibration = model(BCOMMON_COMMON_SETTINGSVIBRATION);
  pSpeed = model(BCOMMON_COMMON_SETTINGSSPEED);
  pMemcard = model(BCOMMON_COMMON_SETTINGSMEMCARD);
  // Has to follow the icon loads above, since RowIcon reads those pointers.
  for (int row = 0; row < SETTINGS_NUMROWS; ++row) Place(RowIcon(row), fIconPos[row][0], fIconPos[row][1], 0.0f);

  // 3. The title.
  fsTitle = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(128, nullptr) : nullptr;
  if (fsTitle) {
    *this += fsTitle;
    fsTitle->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    fsTitle->Transform.SetTranslation(0.0f, 197.0f, 0.0f);
    fsTitle->SetTitleCycle(1);
    fsTitle->Printf("%s", Data_GetDataTextString(DATASTRING_AUDIOMENU_TITLE));
  }

  // 4. The hints: cancel, change, done.
  CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_CA, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_CANCEL),
                                       BUTTONHELP_POS_LEFT, 20.0f);
  CL_ButtonHelp[1] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_CHANGE),
                                       BUTTONHELP_POS_CENTER, 20.0f);
  CL_ButtonHelp[2] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_DONE),
                                       BUTTONHELP_POS_RIGHT, 20.0f);
  for (int i = 0; i < 3; ++i) *this += CL_ButtonHelp[i];

  // 5. Slot 22, off until the screen is shown.
  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_SETTINGS, 1);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_SETTINGS, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_SETTINGS, 0);
  }
  // Move returns early on this flag, so no input is taken before Show.
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);

  // 6. The bulbs, each around its own copy of the bulb model.
  for (int i = 0; i < SETTINGS_NUMLIGHTS; ++i) {
    // A shared model would show the same picture on every bulb, because CL_SMLIGHT::Move writes
    // the texture matrix into it.
    pLights[i] = new CL_SMLIGHT(assets ? assets->GetAssetObjectClone(BCOMMON_COMMON_SETTINGSLIGHTS) : nullptr);
    float x, y;
    LightPos(i, &x, &y);
    pLights[i]->Transform.SetTranslation(x, y, 0.0f);
    *this += pLights[i];
  }

  // 7. The row texts.
  for (int row = 0; row < SETTINGS_NUMROWS; ++row) {
    // The 80 characters match the line buffer in PrintRow. A row without a string is skipped there
    // and in Move.
    fsAudio[row] = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(80, nullptr) : nullptr;
    if (!fsAudio[row]) continue;
    fsAudio[row]->Transform.SetTranslation(MenuTripleXYText[row][0], MenuTripleXYText[row][1], 0.0f);
    *this += fsAudio[row];
  }
}

CL_SETTINGSMANAGER::~CL_SETTINGSMANAGER() = default;

// Maps a row, in the order of CurChoice, to its icon; any other number gives null.
JUX::OBJECT* CL_SETTINGSMANAGER::RowIcon(int row) const {
  switch (row) {
    case 0: return pSFX;
    case 1: return pMusic;
    case 2: return pVoice;
    case 3: return pVibration;
    case 4: return pSpeed;
    case 5: return pMemcard;
    default: return nullptr;
  }
}

// The switch rows put the on or off word into their text; the volume rows ignore the second
// argument, as their bulbs show the value.
void CL_SETTINGSMANAGER::PrintRow(int row, int on) {
  CL_SHADOWFONTSTRING* s = fsAudio[row];
  if (!s) return;
  const char* text = Data_GetDataTextString(RowText[row]);
  if (row < SETTINGS_NUMVOLUMES) {
    s->Printf("%s", text);
    return;
  }
  char line[80];
  FillSwitchText(line, sizeof line, text, Data_GetDataTextString(on ? DATASTRING_AUDIOMENU_ON : DATASTRING_AUDIOMENU_OFF));
  s->Printf("%s", line);
}

void CL_SETTINGSMANAGER::StopAllRumble() {
  if (!CL_ControllerManager) return;
  for (int p = 0; p < 4; ++p) CL_ControllerManager->StopVibration(p, 1);
}

// The value -1 means that no test tune is playing. The key is cleared after the stop, so a
// repeated call cannot stop a sound that is not the test's.
void CL_SETTINGSMANAGER::StopMusicTest() {
  if (iMusicKey == -1) return;
  if (CL_AudioManager) CL_AudioManager->StopResidentSound(iMusicKey);
  iMusicKey = -1;
}

void CL_SETTINGSMANAGER::ApplyVolumes(int withMusicTest) {
  CL_AUDIOMANAGER* a = CL_AudioManager;
  if (!a) return;
  a->SetGlobalResidentVolume(static_cast<float>(AudioValues[0]) * kVolumeStep);
  a->SetGlobalMusicVolume(static_cast<float>(AudioValues[1]) * kVolumeStep);
  a->GlobalVoiceVolume = static_cast<float>(AudioValues[2]) * kVolumeStep;
  // The test tune is started as a resident sound, so its sample is given the music volume
  // directly. Cancel passes 0 and leaves the tune's sample alone.
  if (withMusicTest && iMusicKey != -1) JUX::SetSampleVolume(iMusicKey, static_cast<float>(AudioValues[1]) * kVolumeStep);
}

void CL_SETTINGSMANAGER::GuardedSave() {
  // The card dialogs draw over the screen; the hints would stand in their way.
  int shown[3];
  // The earlier state is remembered because a hint that was already hidden must stay hidden after
  // the save. The save's outcome is not returned; callers read gbHaveValidMemoryCard afterwards.
  for (int i = 0; i < 3; ++i) {
    shown[i] = IsShown(CL_ButtonHelp[i]);
    ShowNode(CL_ButtonHelp[i], 0);
  }
  GameSave();
  for (int i = 0; i < 3; ++i) ShowNode(CL_ButtonHelp[i], shown[i]);
}

void CL_SETTINGSMANAGER::Show(int show, int player) {
  fVibrateTimer = -1.0f;
  CL_VIEWPORTMANAGER* vm = CL_ViewportManager;
  if (!show) {
    if (vm) vm->SetViewportEnabled(VIEWPORTSLOT_SETTINGS, 0);
    SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    // Clears mode and swell so that no bulb carries a half-finished pulse into the next showing.
    for (CL_SMLIGHT* l : pLights) {
      l->iMode = CL_SMLIGHT::MODE_OFF;
      l->fPulse = 0.0f;
    }
    StopMusicTest();
    return;
  }

  iMusicKey = -1;
  iPlayerIndex = player;
  AudioMenuMode = AUDIOMENUMODE_CHOOSE;
  // No voice test plays yet: -1, the key nothing answers to (0 could be a
  // live sound's key, which the first change would stop).
  VoiceKey = -1;
  bShowAutoSaveWarning = IsAborted = IsDone = CurChoice = 0;
  for (float& s : fIconScale) s = kIconSmall;
  if (CL_AUDIOMANAGER* a = CL_AudioManager) {
    // The cast drops the fraction: a volume of 0.7 gives 5.6 and shows as 5 steps. Volumes set by
    // this screen are multiples of 0.125 and convert back exactly.
    AudioValues[0] = static_cast<int>(a->GetGlobalResidentVolume() * 8.0f);
    AudioValues[1] = static_cast<int>(a->GlobalMusicVolume * 8.0f);
    AudioValues[2] = static_cast<int>(a->GlobalVoiceVolume * 8.0f);
  }
  // The Prev copies serve twice: Cancel restores the volumes from them, and Confirm compares
  // against them to decide whether to save.
  for (int i = 0; i < SETTINGS_NUMVOLUMES; ++i) AudioValuesPrev[i] = AudioValues[i];
  // The matching PopVibration calls are in Confirm and Cancel, not in the hiding branch above, so
  // the screen should be left through one of those two.
  if (CL_CONTROLLERMANAGER* cm = CL_ControllerManager) {
    bVibration = bVibrationPrev = cm->bVibration;
    // Rumble works while the screen shows, whatever the setting.
    cm->OverrideVibration();
  }
  if (CL_GameInfo) fAISpeed = fAISpeedPrev = CL_GameInfo->AISpeed;
  bAutoSaveStatus = gbHaveValidMemoryCard;
  if (vm) vm->SetViewportEnabled(VIEWPORTSLOT_SETTINGS, 1);
  fEndPause = 2.0f;
  IsDone = 0;
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  ShowNode(CL_ButtonHelp[0], 1);
  ShowNode(CL_ButtonHelp[1], 1);
  // The on text matters for the vibration row: Move prints it only while that row is selected, so
  // a switch that is already on relies on this print. Move corrects switches that are off.
  for (int row = 0; row < SETTINGS_NUMROWS; ++row) PrintRow(row, 1);
}

// A nonzero argument raises the value or switches on, 0 lowers it or switches off. Pushing towards
// the state a row already has does nothing and makes no sound.
void CL_SETTINGSMANAGER::ChangeValue(int right) {
  CL_AUDIOMANAGER* a = CL_AudioManager;
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  if (CurChoice < SETTINGS_NUMVOLUMES) {
    int& v = AudioValues[CurChoice];
    if (right ? v > SETTINGS_VOLUMESTEPS - 1 : v <= 0) return;  // the end of the range: nothing, no sound
    v += right ? 1 : -1;
    // Applied before the test sound below, so the sound is heard at the new volume.
    ApplyVolumes(1);
    if (a) a->StopVoice(VoiceKey);
    // The voice row answers with a voice sample and the effects row with a click. The music row
    // adds nothing, since its tune is already playing.
    if (CurChoice == 2) {
      if (a) VoiceKey = a->PlayVoiceResidentSample(BCommonA_Ptr, BCOMMONA_COMMON_VOICESET);
    } else if (CurChoice == 0) {
      PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
    }
    return;
  }
  switch (CurChoice) {
    case 3:
      if (!right && bVibration) {
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
        bVibration = 0;
        StopAllRumble();
      } else if (right && !bVibration) {
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
        bVibration = 1;
        // Only the pads that pushed right feel the test.
        if (cm)
          for (int p = 0; p < 4; ++p)
            if (cm->GetDirectionLR(p, 0) > 0.5f) cm->SetVibration(p, 1, 1.0f, 255, 1.0f, 1);
        // Starts the one-second countdown that Move uses to end the rumble test.
        fVibrateTimer = 1.0f;
      }
      break;
    case 4:
      // The speed has just two settings here, 1 and 2, with no steps between them.
      if (!right && fAISpeed > 1.0f) {
        fAISpeed = 1.0f;
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
      } else if (right && fAISpeed < 2.0f) {
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
        fAISpeed = 2.0f;
      }
      break;
    case 5:
      if (!right && bAutoSaveStatus) {
        bAutoSaveStatus = 0;
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
        // From the next frame Move hands all input to RunAutoSaveWarning until the player
        // confirms. gbHaveValidMemoryCard keeps its value until Confirm.
        bShowAutoSaveWarning = 1;
      } else if (right && !bAutoSaveStatus) {
        bAutoSaveStatus = 1;
        PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
        // Raised before the save, so a 0 read after it comes from the save itself.
        gbHaveValidMemoryCard = 1;
        GuardedSave();
        // A failed save leaves auto-save off.
        bAutoSaveStatus = gbHaveValidMemoryCard;
      }
      break;
    default:
      break;
  }
}

// Rows count downwards, so down adds 1. There is no range check here: Move calls this only when
// the result stays within 0 to 5, as CurChoice indexes the row tables.
void CL_SETTINGSMANAGER::MoveChoice(int down) {
  CurChoice += down ? 1 : -1;
  PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
  if (CurChoice == 1) {
    if (CL_AUDIOMANAGER* a = CL_AudioManager) {
      // The tune runs only while the music row is selected, whether it is entered from above or
      // below. It starts at full volume and is set to the row's value straight away.
      iMusicKey = a->PlayCommonResidentSound(BCOMMONA_COMMON_SETTINGSMUSIC, -1, 1.0f, 1.0f);
      if (iMusicKey != -1) JUX::SetSampleVolume(iMusicKey, static_cast<float>(AudioValues[1]) * kVolumeStep);
    }
  } else {
    StopMusicTest();
  }
  // Leaving the vibration row cuts a running rumble test short.
  StopAllRumble();
}

void CL_SETTINGSMANAGER::Confirm(float dt) {
  CL_AUDIOMANAGER* a = CL_AudioManager;
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  if (a) a->StopVoice(VoiceKey);
  PlayCommon(BCOMMONA_COMMON_SELECT);
  IsDone = 1;
  if (cm) {
    // The pop comes before the assignment so that the player's choice is the last value written to
    // bVibration.
    cm->PopVibration();
    cm->bVibration = bVibration;  // the rumble setting takes effect
  }
  StopAllRumble();
  if (CL_GameInfo) {
    CL_GameInfo->AISpeed = fAISpeed;
    CL_GameInfo->CurAISpeed = 1.0f;
  }
  // Exact comparison works for the speed, which is either the untouched copy from Show or a plain
  // 1 or 2. The auto-save switch is not compared: turning it on has already saved in ChangeValue.
  bool changed = bVibration != bVibrationPrev || fAISpeed != fAISpeedPrev;
  for (int i = 0; i < SETTINGS_NUMVOLUMES; ++i) changed = changed || AudioValues[i] != AudioValuesPrev[i];
  if (changed) {
    GuardedSave();
    // The save failed with auto-save on: the screen stays open, auto-save off.
    if (!gbHaveValidMemoryCard && bAutoSaveStatus) {
      // The player can press done again. With auto-save now off this branch is not taken a second
      // time, so the next confirm closes the screen whether or not its save succeeds.
      IsDone = 0;
      bAutoSaveStatus = 0;
    }
  }
  // Must come after the test above, because it overwrites the save's result with the switch.
  gbHaveValidMemoryCard = bAutoSaveStatus;
  // Move returns right after Confirm, so the children get their update for this frame here.
  JUX::NODE::Move(dt);
}

void CL_SETTINGSMANAGER::Cancel() {
  CL_AUDIOMANAGER* a = CL_AudioManager;
  if (CL_ControllerManager) CL_ControllerManager->PopVibration();
  if (a) a->StopVoice(VoiceKey);
  PlayCommon(BCOMMONA_COMMON_BACK);
  // Only the volumes need restoring, as vibration and speed were changed in working copies alone.
  // A test tune still playing is stopped later by Show(0).
  for (int i = 0; i < SETTINGS_NUMVOLUMES; ++i) AudioValues[i] = AudioValuesPrev[i];
  ApplyVolumes(0);
  IsDone = IsAborted = 1;
  StopAllRumble();
}

// Runs once per frame while the warning is up and sets up the shared prompt bar anew each time,
// until A1 is pressed.
void CL_SETTINGSMANAGER::RunAutoSaveWarning(float dt, unsigned int pressed) {
  CL_PROMPTMANAGER* bar = CL_SysPromptManager;
  if (!bar) {
    // No bar to show the warning on: nothing to wait for.
    bShowAutoSaveWarning = 0;
    return;
  }
  if (CL_BUTTONHELP* h = bar->CL_ButtonHelp[0]) {
    h->SetButtonHelp(CONTROLLERBUTTON_A1, Data_GetDataTextSysString(DATASTRINGSYS_MEMCARD_WARNINGPS2_CONTINUE),
                     BUTTONHELP_POS_CENTER, 0.0f);
    ShowNode(h, 1);
  }
  ShowNode(bar->CL_ButtonHelp[1], 0);
  bar->Printf("%s", Data_GetDataTextSysString(DATASTRINGSYS_MEMCARD_WARNINGPS2_NOAUTOSAVE));
  bar->SetPos(0.0f, 0.0f, 0.0f);
  // The bar is moved by hand here, with this screen's time step.
  bar->Move(dt);
  bar->SetBackgroundRender(1);
  if (pressed & CONTROLLERBUTTON_A1) {
    bShowAutoSaveWarning = 0;
    // Clears the background, the text and the viewport, so the shared bar does not stay on screen
    // after the warning.
    bar->SetBackgroundRender(0);
    bar->Printf("%s", "");
    if (bar->ViewportPtr) bar->ViewportPtr->Flags &= ~JUX::VIEWPORT_ENABLED;
  }
}

void CL_SETTINGSMANAGER::Move(float dt) {
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;

  // 1. The rumble test runs out.
  if (fVibrateTimer - dt > 0.0f)
    fVibrateTimer -= dt;
  else if (fVibrateTimer > 0.0f)
    StopAllRumble();

  // 2. Nothing more while hidden.
  if (GetNodeFlags() & JUX::NODEFLAG_HIDDEN) return;

  // 3. The marquee frame of the selected row.
  if (CurChoice > 2) {
    ShowNode(pSmallFish, 1);
    ShowNode(pBigFish, 0);
    Place(pSmallFish, MenuTripleXY[CurChoice][0] - 12.0f, MenuTripleXY[CurChoice][1], 0.1f);
  } else {
    ShowNode(pBigFish, 1);
    ShowNode(pSmallFish, 0);
    Place(pBigFish, 4.0f, MenuTripleXY[CurChoice][1], 0.1f);
  }

  // 4. Icons: the selected one grows, the others shrink (seen next frame).
  for (int row = 0; row < SETTINGS_NUMROWS; ++row) {
    if (JUX::OBJECT* icon = RowIcon(row)) icon->Transform.SetScale(fIconScale[row]);
    if (row == CurChoice) {
      // At 2 per second an icon needs 0.17 seconds to go from 0.66 to 1. The clamps keep a long
      // frame from overshooting.
      fIconScale[row] += 2.0f * dt;
      if (fIconScale[row] > kIconBig) fIconScale[row] = kIconBig;
    } else {
      fIconScale[row] -= 2.0f * dt;
      if (fIconScale[row] < kIconSmall) fIconScale[row] = kIconSmall;
    }
  }

  // 5. Bulbs and switch texts.
  for (int row = 0; row < SETTINGS_NUMVOLUMES; ++row) {
    // With a value of 5, bulbs 0 to 3 are lit and bulb 4, the last one, pulses if the row is
    // selected. With 0 neither test below matches and the whole row stays off.
    const int v = AudioValues[row];
    for (int j = 0; j < 8; ++j) {
      int mode = CL_SMLIGHT::MODE_OFF;
      if (j < v - 1)
        mode = CL_SMLIGHT::MODE_LIT;
      else if (j == v - 1)
        mode = row == CurChoice ? CL_SMLIGHT::MODE_PULSE : CL_SMLIGHT::MODE_LIT;
      pLights[row * 8 + j]->SetMode(mode);
    }
  }
  if (bVibration) {
    if (CurChoice == 3) {
      PrintRow(3, 1);
      pLights[24]->SetMode(CL_SMLIGHT::MODE_PULSE);
    } else {
      pLights[24]->SetMode(CL_SMLIGHT::MODE_LIT);
    }
  } else {
    pLights[24]->SetMode(CL_SMLIGHT::MODE_OFF);
    PrintRow(3, 0);
  }
  if (fAISpeed > 1.0f) {
    PrintRow(4, 1);
    pLights[25]->SetMode(CurChoice == 4 ? CL_SMLIGHT::MODE_PULSE : CL_SMLIGHT::MODE_LIT);
  } else {
    pLights[25]->SetMode(CL_SMLIGHT::MODE_OFF);
    PrintRow(4, 0);
  }
  if (bAutoSaveStatus) {
    PrintRow(5, 1);
    pLights[26]->SetMode(CurChoice == 5 ? CL_SMLIGHT::MODE_PULSE : CL_SMLIGHT::MODE_LIT);
  } else {
    PrintRow(5, 0);
    pLights[26]->SetMode(CL_SMLIGHT::MODE_OFF);
  }

  // 6. Row text colours.
  for (int row = 0; row < SETTINGS_NUMROWS; ++row) {
    CL_SHADOWFONTSTRING* s = fsAudio[row];
    if (!s) continue;
    // The alpha is read back and passed on, so the highlight changes only red, green and blue.
    const float alpha = s->GetColorScaleAlpha();
    if (row == CurChoice && CL_GameInfo) {
      s->SetColorScale(CL_GameInfo->GetMenuHighlightColor(0), CL_GameInfo->GetMenuHighlightColor(1),
                       CL_GameInfo->GetMenuHighlightColor(2), alpha);
      s->SetStretchPulse(1);
    } else {
      s->SetColorScale(1.0f, 1.0f, 1.0f, alpha);
      s->SetStretchPulse(0);
    }
  }

  // 7. Every pad, people and computer seats alike.
  const float ud = cm ? cm->GetDirectionUD(-1, 0) : 0.0f;
  // Left and right are handled before up and down, so a diagonal push changes the current row's
  // value before the choice moves on.
  const float lr = cm ? cm->GetDirectionLR(-1, 0) : 0.0f;
  const unsigned int pressed = cm ? static_cast<unsigned int>(cm->GetAllButtonsPressed(-1, 0)) : 0u;

  // 8. The auto-save warning takes all input while it shows.
  if (bShowAutoSaveWarning) {
    // The return below keeps the A1 press that closes the warning from also confirming the whole
    // screen in the same frame.
    RunAutoSaveWarning(dt, pressed);
    JUX::NODE::Move(dt);
    return;
  }

  // 9. The adjusting mode only leaves itself.
  if (AudioMenuMode == AUDIOMENUMODE_ADJUST) {
    if (pressed & (CONTROLLERBUTTON_A1 | CONTROLLERBUTTON_CA)) {
      PlayCommon((pressed & CONTROLLERBUTTON_A1) ? BCOMMONA_COMMON_SELECT : BCOMMONA_COMMON_BACK);
      AudioMenuMode = AUDIOMENUMODE_CHOOSE;
      return;
    }
    JUX::NODE::Move(dt);
    return;
  }
  if (AudioMenuMode != AUDIOMENUMODE_CHOOSE) {
    JUX::NODE::Move(dt);
    return;
  }

  // 10. Left and right change the selected row's value.
  if (lr < -0.5f)
    ChangeValue(0);
  else if (lr > 0.5f)
    ChangeValue(1);

  // 11. Up and down choose the row.
  if (ud < -0.5f && CurChoice <= 4)
    MoveChoice(1);
  else if (ud > 0.5f && CurChoice > 0)
    MoveChoice(0);

  // 12. Done or back.
  if (pressed & CONTROLLERBUTTON_A1) {
    // Returns without the update at the end, as Confirm has already moved the children; a second
    // call would advance them twice.
    Confirm(dt);
    return;
  }
  if (pressed & CONTROLLERBUTTON_CA) {
    Cancel();
    return;
  }

  // 13. The children.
  JUX::NODE::Move(dt);
}
