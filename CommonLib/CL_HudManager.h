// The HUD: the four players' minigame scores (the one place they live: the
// results screen and the high-score tables read them after the minigame is
// gone), the minigame clock as a dial with two hands and warning digits or as
// a text, the board's player cards, the practice and demo hints, three general
// button hints, a layer drawn behind everything else of the HUD, eight
// free texts for the minigames and four texts of the minigames' scores of
// their own, so that a minigame may use all eight free texts. One screen object in the HUD viewport slot,
// made once by the staged loading and kept for the whole run.
#pragma once

#include "CommonLib/CL_ControllerManager.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class ANIMCONTROL;
class VIEWPORT;
}  // namespace JUX

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;
class CL_HUDCARDQUAD;

#define HUD_NUMPLAYERS 4
#define HUD_NUMBUTTONHELPS 3
#define HUD_NUMUSERSTRINGS 8
#define HUD_USERSTRINGSIZE 512
#define HUD_NUMTIMERDIGITS 8
#define HUD_NUMWARNINGS 6

class CL_HUDMANAGER : public JUX::OBJECT {
 public:
  CL_HUDMANAGER();
  ~CL_HUDMANAGER() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // Builds the tree under the HUD slot; nothing once built.
  void Load();
  // 1: shown as the current game state wants it; 0: hidden.
  void Show(int on);
  // The clock in seconds; -1.9 or less hides it, up to 0.1 shows it expired.
  void SetTime(float t);

  void SetScore(int player, int score);
  void SetScores(const int* scores);  // four scores
  void ResetScores();
  int GetScore(int player);
  int GetIsHighScore(int player);

  // index below 0 hides all three hints; CONTROLLERBUTTON_NULL hides hint
  // index; otherwise the hint shows the button, and the text when one is given.
  void SetButtonHelp(int index, CONTROLLERBUTTON button, const char* text);
  void SetCurCharacters();
  void AddObjectBehindScores(JUX::OBJECT* obj);
  void RemoveObjectBehindScores(JUX::OBJECT* obj);
  void SetActiveCard(int n);
  void StartCardSlide(int dir);
  void StartHypno(int hypnotizer);
  void MoveHypnoSelected(int step);
  int GetChosenHypnoPlayer();
  void StopHypno();
  CL_SHADOWFONTSTRING* GetTimeFontString() { return fsTime; }
  void ClearTimeFontString();
  // One of the eight free texts (0 to 7) for the minigames; null out of range.
  CL_SHADOWFONTSTRING* GetUserString(int i) {
    return i >= 0 && i < HUD_NUMUSERSTRINGS ? fsUserString[i] : nullptr;
  }
  // Hides the eight free texts (a minigame's unloading).
  void HideUserStrings();
  // The text that shows player p's minigame score; null out of range.
  CL_SHADOWFONTSTRING* GetScoreString(int p) {
    return p >= 0 && p < HUD_NUMPLAYERS ? fsScoreString[p] : nullptr;
  }
  void HideScoreStrings();
  // The end of a minigame, however it ended: the HUD is hidden and nothing a
  // minigame put on it stays for the next time it shows.
  void EndMinigame();
  void StartCountdown();
  int GetCountdownIsDone() { return CountdownIsDone; }

  JUX::VIEWPORT* ViewportPtr;
  CL_SHADOWFONTSTRING* fsTime;
  int iScores[HUD_NUMPLAYERS];
  int IsHighScore[HUD_NUMPLAYERS];
  float ScoreEffectTime;
  float fltAttractPulseTime;
  CL_BUTTONHELP* CL_ButtonHelp[HUD_NUMBUTTONHELPS];
  CL_BUTTONHELP* CL_ButtonHelpPractice;
  CL_BUTTONHELP* CL_ButtonHelpAttract;
  CL_HUDCARDQUAD* HUDCardQuad;
  JUX::OBJECT* ObjectsBehindScores;
  JUX::OBJECT* objPlayersHolder;
  int CountdownIsDone;
  int CountdownIsActive;
  CL_SHADOWFONTSTRING* fsCountdown;
  float CountdownTimer;
  int WarningsDone[HUD_NUMWARNINGS];
  JUX::OBJECT* pTimer;
  JUX::OBJECT* pTimerHolder;
  JUX::OBJECT* pHandBig;
  JUX::OBJECT* pHandSmall;
  JUX::ANIMCONTROL* pTimerAnim;
  int bTimeExpired;
  float fTimerWave;
  JUX::OBJECT* pTimerDigit[HUD_NUMTIMERDIGITS];  // "1" to "5", "60", "90", "120"
  float fAttractModeTimer;
  CL_SHADOWFONTSTRING* fsUserString[HUD_NUMUSERSTRINGS];
  CL_SHADOWFONTSTRING* fsScoreString[HUD_NUMPLAYERS];

 private:
  void SelectHighScores();
  void ShowDigit(int digit);  // -1: none
  void SetHandAngles(float smallAngle, float bigAngle);
  void SetTimerScale(float s);
};

// Made by the staged loading; lives for the whole run.
extern CL_HUDMANAGER* CL_HudManager;
