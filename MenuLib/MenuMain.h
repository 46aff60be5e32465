// The main menu: a ship at sea with the six playable characters on deck, seen
// through a camera that flies between fixed viewpoints, with a flat menu on
// top. Every game starts here: a long game (a board game, new or resumed),
// short games, the settings, the credits and the trailer; the players sign in
// (MENUSIGNINNAME), choose their characters and the computer opponents'
// characters, and for a new board game the deck. When it is finished it sets
// IsDone and a Result for the menu switcher: 1 resume the saved board game,
// 2 short games, 3 a new board game on the chosen deck, 4 settings, 5 back to
// the title.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class ANIMCONTROL;
class CAMERA;
}  // namespace JUX
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;
class CLP_MANAGER;
class MENUSIGNINNAME;
class MENUCREDITS;
class MENUDUDE;

enum CHARSELECTMODE { CHARSELECTMODE_NONE = 0, CHARSELECTMODE_CHARS = 1, CHARSELECTMODE_ISDONE = 2 };

struct CAMERADATUM {
  JUX::VECTOR3 Position;
  JUX::VECTOR3 LookAt;
  float Time;  // seconds of the flight to this viewpoint
};

#define MENUMAIN_NUMCAMERAS 6
#define MENUMAIN_NUMDECKS 5
#define MENUMAIN_NUMHELPS 7

class MENUMAIN : public JUX::OBJECT {
 public:
  enum MAINMODE {
    MAINMODE_NONE = 0,
    MAINMODE_STARTTOMAIN = 1,
    MAINMODE_RETURNTOMAIN = 2,
    MAINMODE_MAIN = 3,
    MAINMODE_CREDITS = 4,
    MAINMODE_RESUME = 5,
    MAINMODE_SIGNIN = 6,
    MAINMODE_CHARSELECT_HUMAN = 7,
    MAINMODE_CHARSELECT_AI = 8,
    MAINMODE_CHARSELECTWAIT = 9,
    MAINMODE_DECKSELECT = 10,
    MAINMODE_BYEBYE = 11,
  };

  MENUMAIN();
  ~MENUMAIN() override;
  void Move(float dt) override;

  void Start(int goingBack);
  void GoToMode(MAINMODE mode);
  void ProcessMode(float dt);
  void StartSignIn(int keepHumans);
  void StartDeckSelect();
  void UpdateDeckSelectDisplay();
  int GetIsDone() const { return IsDone; }
  int GetResult() const { return Result; }

  // ---- Character selection (MenuMainCharSelect.cpp)
  int GetCharFromPlayer(int seat) const;
  void PositionCharCursor(int seat);
  void StartCharacterSelect();
  int CheckForOkToAbort(int seat) const;
  int CheckForCharSelectAllDone() const;
  int WhoElseIsCharPosition(int seat, int position) const;
  int SetNextChar(int seat, int step, int unused = 0);
  int SetNextCharSelectCurAIPlayer(int position);
  int SetPrevCharSelectCurAIPlayer();
  void UpdateCharSelectDisplay();
  void ProcessCharSelectModes(float dt);

  static const CAMERADATUM CameraData[MENUMAIN_NUMCAMERAS];
  static const int PositionToChar[6];
  static int intPrevMainMenuSelection;

  // Scene
  JUX::OBJECT* Sky = nullptr;
  JUX::OBJECT* Scene = nullptr;
  JUX::OBJECT* Ocean = nullptr;
  JUX::OBJECT* OceanSlide = nullptr;
  JUX::OBJECT* Ship = nullptr;
  JUX::ANIMCONTROL* acShip = nullptr;
  JUX::ANIMCONTROL* Birds[3] = {};
  JUX::OBJECT* BirdBeads[3] = {};
  JUX::OBJECT* TorchBeads[3] = {};
  JUX::OBJECT* pMMEmitterGroup = nullptr;
  JUX::OBJECT* pDSEmitterGroup = nullptr;
  CLP_MANAGER* pParticles = nullptr;
  // Sub-screens
  MENUSIGNINNAME* MenuSigninName = nullptr;
  MENUCREDITS* MenuCredits = nullptr;
  MENUDUDE* Dudes[6] = {};
  // Camera
  JUX::CAMERA* CameraPtr = nullptr;
  JUX::VECTOR3 vecCameraPosVel;
  JUX::VECTOR3 vecCameraLookVel;
  int NextCamDataIndex = 0;
  float CurCameraTime = 0.0f;
  float OceanTime = 0.0f;
  // Menu
  int CurMainSelection = 0;
  int CurResumeSelection = 0;
  CL_SHADOWFONTSTRING* fsTitle = nullptr;
  JUX::OBJECT* objMenuParent = nullptr;
  CL_SHADOWFONTSTRING* fsTextMenu[3] = {};
  JUX::OBJECT* TextMenuParents[3] = {};
  JUX::OBJECT* MenuFrames[3] = {};
  // Character selection
  CHARSELECTMODE CharSelectMode[4] = {};
  JUX::OBJECT* CharCursors[4] = {};
  JUX::OBJECT* CharCursorsRotate[4] = {};
  float CharCursorsAviTime = 0.0f;
  int VoiceKeys[4] = {};
  int CharSelectCurAIPlayer = -1;
  int CurCharPosition[4] = {};
  // Deck selection
  int CurDeckSelection = 0;
  int NumDecksOpened = 1;
  JUX::OBJECT* DeckStuffParent = nullptr;
  CL_SHADOWFONTSTRING* DeckNames[MENUMAIN_NUMDECKS] = {};
  JUX::OBJECT* DeckNameParents[MENUMAIN_NUMDECKS] = {};
  JUX::OBJECT* DeckFrames[MENUMAIN_NUMDECKS] = {};
  JUX::OBJECT* DeckDoors[MENUMAIN_NUMDECKS] = {};
  float DeckDoorTime = 0.0f;
  CL_SHADOWFONTSTRING* DeckPrompt = nullptr;
  int ButtonHelp6Render = 0;
  int ButtonHelp6Blink = 0;
  float ButtonHelp6Time = 0.0f;
  int PleaseUpdateDeckDisplay = 0;

  CL_BUTTONHELP* CL_ButtonHelp[MENUMAIN_NUMHELPS] = {};
  MAINMODE Mode = MAINMODE_NONE;
  int IsDone = 0;
  int Result = 0;
  float ResultsTime = 0.0f;
  int WhoSelected = 0;

 private:
  void BuildScene();
  void BuildOverlay();
  void SetCamera(const CAMERADATUM& d);
  void AimCamera(float seconds);
  void ShowConfetti(int mainMenu);
  void ArriveInMode();
  void PrintMainMenu();
  void PrintResumeMenu();
  void HighlightMenu(int entries, int selected);
  int ProcessMainInput();
  void ProcessDeckSelectInput();
  void ProcessCreditsInput();
  void ConfirmChar(int seat, int humanPhase);
  void CheckHiddenModes(int seat, int character);
  void ProcessCharSelectHuman();
  void ProcessCharSelectAI();
  void SetTitle(const char* text);
  void AddToOverlay(JUX::NODE* node);
};
