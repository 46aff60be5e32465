// The minigame rack: the thirty minigames as postcards on a six-sided
// rotating rack under a neon sign. In free play the players browse it and pick
// an opened minigame to play on its own; in buy mode (after a board game) the
// players who won favours spend them, one at a time, fewest favours first, to
// open locked minigames (each opened one also unlocks its bonus video), and
// the game is saved when everything is spent or opened. The menu switcher
// makes it for either purpose and deletes it when it changes screen. The 3D
// rack is in slot 10, its texts and hints in the overlay slot 11.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class ANIMCONTROL;
class CAMERA;
}  // namespace JUX
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;
class CL_HUDCARDQUAD;

#define MENUCHOOSEMG_NUMCARDS 30
#define MENUCHOOSEMG_NUMSIDES 6
#define MENUCHOOSEMG_NUMROWS 5
#define MENUCHOOSEMG_NUMBULBS 58

class MENUCHOOSEMG : public JUX::OBJECT {
 public:
  enum BUYMODE_STATE { BS_CHOOSING = 0, BS_SPENDING = 1, BS_BOUGHT = 2, BS_DONE = 3 };

  MENUCHOOSEMG();
  ~MENUCHOOSEMG() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // The first argument is not used; buyMode: open minigames with favours.
  void Start(int unused, int buyMode);
  void UpdateDisplay();
  void DoNeon(float dt);
  int GetIsDone() const { return IsDone; }
  int GetIsAborted() const { return IsAborted; }
  int GetCurMG() const { return CurRealMG; }

  // Where the rack reopens: on the card played last (side 4, row 0 at power-on).
  static int intPreviousCol;
  static int intPreviousRow;
  static float fltPreviousRackAngle;

  JUX::OBJECT* Scene = nullptr;
  JUX::ANIMCONTROL* acScene = nullptr;
  JUX::OBJECT* Rack = nullptr;
  float CurRackAngle = 0.0f;
  float DesRackAngle = 0.0f;
  float CurRackSpeed = 0.0f;
  int CurCol = 0;
  int CurRow = 0;
  float CameraRowZs[MENUCHOOSEMG_NUMROWS] = {};
  float CameraZSpeed = 0.0f;
  JUX::CAMERA* CamPtr = nullptr;
  BUYMODE_STATE eState = BS_CHOOSING;
  int ixController = -1;  // the pad allowed to act; -1: any person's
  JUX::OBJECT* PostcardBeads[MENUCHOOSEMG_NUMCARDS] = {};
  // Per place: 0 locked face, 1 open face, 2 and 3 the same at half light behind.
  JUX::OBJECT* Postcards[MENUCHOOSEMG_NUMCARDS][4] = {};
  float PostcardZ = 0.0f;
  JUX::OBJECT* NeonMarquis[MENUCHOOSEMG_NUMSIDES] = {};
  float NeonMarquisTime[MENUCHOOSEMG_NUMSIDES] = {};
  JUX::OBJECT* NeonLines[MENUCHOOSEMG_NUMSIDES][MENUCHOOSEMG_NUMBULBS] = {};
  float NeonLinesTime = 0.0f;
  int CurPostcard = 0;
  CL_BUTTONHELP* CL_ButtonHelp[4] = {};
  CL_SHADOWFONTSTRING* fsTitle = nullptr;
  CL_SHADOWFONTSTRING* fsPostcardName = nullptr;
  int CurMGIx = 0;
  int CurRealMG = 0;
  int IsDone = 0;
  int IsAborted = 0;
  int bBuyMode = 0;
  CL_SHADOWFONTSTRING* fsGameCost = nullptr;
  CL_HUDCARDQUAD* HudcardQuad = nullptr;
  CL_SHADOWFONTSTRING* fsPoints[4] = {};
  CL_SHADOWFONTSTRING* fsMessage = nullptr;
  int iNumFavorsSpentOnThisMG = 0;
  CL_SHADOWFONTSTRING* fsSpendFavors = nullptr;
  JUX::OBJECT* objAVI = nullptr;
  float fltAVITime = 0.0f;
  int ButtonHelp3Blink = 0;
  int ButtonHelp3Render = 0;
  float ButtonHelp3Time = 0.0f;
  // The save after the buying has been tried (it runs once); 1 when it failed
  // or was refused and the players have been told.
  int bSaveTried = 0;
  int bSaveFailed = 0;

 private:
  // MenuChooseMG.cpp: building and the display.
  void BuildScene();
  void BuildOverlay();
  void BuildPostcards();
  void AddToOverlay(JUX::NODE* node);
  void SetHelp(int i, int button, const char* caption, int pos, int show);
  void ShowCardFaces();
  int IsOpen(int mg) const;
  // MenuChooseMGMove.cpp: the frame.
  void ChooseSpender();
  void ShowFavours();
  int RackTurning() const;
  int CameraMoving() const;
  int Browse(int pad);
  void MoveCamera(float dt);
  void TurnRack(float dt);
  void RaiseCard(float dt);
  void Spend(int pad);
  void PressButtons(int pad);
  void PressBuyA();
  void Remember();
  void SaveAndLeave();
  void SetMessage(const char* format, const char* name);
};
