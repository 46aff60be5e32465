// The settings screen: the volumes of sound effects, music and voices (nine
// steps each, shown as rows of eight bulbs), rumble, the computer players'
// double speed ("Maniac Mode") and auto-save. Volume changes are heard at
// once; rumble and speed take effect when the player confirms; switching
// auto-save on saves at once. Confirming saves when a volume, the rumble or
// the speed changed; cancelling puts the volumes back.
//
// One instance, CL_SettingsManager, made by the staged loading and drawn in
// viewport slot 22. The menus and the pause menu open it with Show(1, player),
// poll GetIsDone each frame and close it with Show(0, 0).
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

// One bulb: off, lit or pulsing. The bulb model's multi-texture material picks
// its picture (off, lit, half lit) through the texture matrix.
class CL_SMLIGHT : public JUX::OBJECT {
 public:
  enum : int { MODE_OFF = 0, MODE_LIT = 1, MODE_PULSE = 2 };

  // Takes the bulb model (may be null) and attaches it as the bulb's child.
  explicit CL_SMLIGHT(JUX::OBJECT* model);
  ~CL_SMLIGHT() override;
  void Move(float UpdateDelta) override;

  // Stores the mode only; a running pulse runs on.
  void SetMode(int mode) { iMode = mode; }

  int iMode;
  float fPulse;  // pulse phase: 1.0 at the start of a pulse, 0 at rest
  JUX::OBJECT* pChild;
};

enum AUDIOMENUMODE {
  AUDIOMENUMODE_NONE = 0,
  AUDIOMENUMODE_CHOOSE = 1,
  AUDIOMENUMODE_ADJUST = 2,
  AUDIOMENUMODE_ISDONE = 3,
};

#define SETTINGS_NUMROWS 6
#define SETTINGS_NUMLIGHTS 27
#define SETTINGS_NUMVOLUMES 3
#define SETTINGS_VOLUMESTEPS 8

class CL_SETTINGSMANAGER : public JUX::OBJECT {
 public:
  CL_SETTINGSMANAGER();
  ~CL_SETTINGSMANAGER() override;
  CL_SETTINGSMANAGER(const CL_SETTINGSMANAGER&) = delete;
  CL_SETTINGSMANAGER& operator=(const CL_SETTINGSMANAGER&) = delete;

  void Move(float UpdateDelta) override;

  // show non-zero: opens the screen for the player; 0: closes it.
  void Show(int show, int player);
  int GetIsDone() const { return IsDone; }
  int GetIsAborted() const { return IsAborted; }

  JUX::OBJECT* ptrBackground;
  CL_SHADOWFONTSTRING* fsTitle;
  CL_BUTTONHELP* CL_ButtonHelp[4];  // 0 cancel, 1 change, 2 done; 3 is never made
  int iPlayerIndex;
  float fEndPause;
  CL_SHADOWFONTSTRING* fsAudio[SETTINGS_NUMROWS];
  int AudioValues[SETTINGS_NUMVOLUMES];  // steps 0 to 8: effects, music, voices
  int AudioValuesPrev[SETTINGS_NUMVOLUMES];
  int VoiceKey;
  int bVibration, bVibrationPrev;
  float fAISpeed, fAISpeedPrev;  // 1.0 normal, 2.0 double speed
  float fVibrateTimer;           // seconds left of the rumble test
  int iMusicKey;                 // the looping music test, -1 none
  AUDIOMENUMODE AudioMenuMode;
  int CurChoice;  // the selected row, 0 to 5
  int IsDone, IsAborted;
  CL_SMLIGHT* pLights[SETTINGS_NUMLIGHTS];  // 8 per volume row, then one per switch row
  JUX::OBJECT* pBigFish;    // frame of a selected volume row
  JUX::OBJECT* pSmallFish;  // frame of a selected switch row
  JUX::OBJECT* pSFX;
  JUX::OBJECT* pMusic;
  JUX::OBJECT* pSpeed;
  JUX::OBJECT* pVibration;
  JUX::OBJECT* pVoice;
  JUX::OBJECT* pMemcard;
  float fIconScale[SETTINGS_NUMROWS];
  int bShowAutoSaveWarning;

 private:
  JUX::OBJECT* RowIcon(int row) const;
  void PrintRow(int row, int on);
  void ApplyVolumes(int withMusicTest);
  void StopAllRumble();
  void StopMusicTest();
  void GuardedSave();
  void ChangeValue(int right);
  void MoveChoice(int down);
  void Confirm(float dt);
  void Cancel();
  void RunAutoSaveWarning(float dt, unsigned int pressed);
};

// Made by the staged loading; lives to the end of the program.
extern CL_SETTINGSMANAGER* CL_SettingsManager;
// The auto-save switch while the screen works (copied from and back to the
// memory card's saving switch).
extern int bAutoSaveStatus;
