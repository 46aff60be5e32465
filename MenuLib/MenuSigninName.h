// Name entry: four passport cards slide in, one per pad. A player joins with
// A, types a name of up to eight characters on a letter wheel (up and down
// turn it, right moves on, left goes back) and confirms with A. Once somebody
// has confirmed and nobody is still typing, the cards slide away, the names go
// into the game state and the confirmed pads become the human players.
#pragma once

#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

#define SIGNIN_NAMECHARS 8

// One card's letter wheel: the current letter between two blinking arrows.
class LETTERSELECTOR : public JUX::OBJECT {
 public:
  LETTERSELECTOR();
  ~LETTERSELECTOR() override;
  void Move(float dt) override;

  // Letters outside the alphabet leave the wheel as it is.
  void SetCurLetter(char c);
  // Up (above 0) steps back through the alphabet, down (below 0) forward,
  // both wrapping; 1 when the letter changed.
  int IncrementLetterIndex(float direction);
  // The pad's up and down, with the controller manager's repeat; 1 on a change.
  int ProcessController(int pad);
  char GetCurLetter() const { return CurLetter; }

  JUX::OBJECT* objArrows[2] = {};  // up, down
  float ArrowFlashTime = 0.0f;
  float ArrowActionTime = 0.0f;
  int ArrowActionDir = 0;  // +1 up, -1 down, 0 none
  CL_SHADOWFONTSTRING* fsLetterSelector = nullptr;
  char CurLetter = ' ';
  int CurLetterIndex = 0;
  int NumLetters = 0;
  char TheLetters[128] = {};
};

class MENUSIGNINNAME : public JUX::OBJECT {
 public:
  enum SIGNINMODE { SIGNINMODE_NONE = 0, SIGNINMODE_LETTERS = 1, SIGNINMODE_ISDONE = 2 };
  enum CARDSLIDEMODE { CARDSLIDEMODE_NULL = 0, CARDSLIDEMODE_IN = 1, CARDSLIDEMODE_OUT = 2, CARDSLIDEMODE_STAYOUT = 3 };

  MENUSIGNINNAME();
  ~MENUSIGNINNAME() override;
  void Move(float dt) override;

  // keepHumans: coming back from character selection, the human pads type
  // again; otherwise only the pad whoSelected joins.
  void StartSignin(int keepHumans, int whoSelected);
  void UpdateDisplay();
  int CheckForAllNone();
  int CheckForIsAllDone();
  int GetIsDone() const { return IsDone; }
  int GetIsAborted() const { return IsAborted; }

  JUX::OBJECT* objPlayer[4] = {};
  JUX::OBJECT* objPassport[4] = {};
  JUX::OBJECT* objStamp[4] = {};
  LETTERSELECTOR* LetterSelector[4] = {};
  CL_SHADOWFONTSTRING* fsNameUnderline[4][SIGNIN_NAMECHARS] = {};
  CL_SHADOWFONTSTRING* fsName[4][SIGNIN_NAMECHARS] = {};
  SIGNINMODE SigninMode[4] = {};
  char DisplayNames[4][GAMEINFO_NAMELENGTH] = {};
  int CurCursorPosition[4] = {};
  int IsDone = 0;
  int IsAborted = 0;
  float StartingTime = 0.0f;
  float AllDoneTime = 0.0f;
  CARDSLIDEMODE CardSlideMode = CARDSLIDEMODE_NULL;
  JUX::OBJECT* CharCursors[4] = {};
  float CharCursorsAviTime = 0.0f;
  JUX::OBJECT* CharCursorsRotate[4] = {};

 private:
  void SlideCards(float dt);
  void PlaceCards(const float (*xy)[2]);
  int ProcessPad(int p);
  void Finish();
};
