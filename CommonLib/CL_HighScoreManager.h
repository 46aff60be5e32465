// The thirty minigames' high-score tables and the screen (viewport slot 18)
// that shows one of them. The tables start from the compiled-in defaults and
// travel in the memory-card save.
#pragma once
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_HighScoreTables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

class CL_HIGHSCOREMANAGER : public JUX::OBJECT {
 public:
  CL_HIGHSCOREMANAGER();
  ~CL_HIGHSCOREMANAGER() override;
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  // Builds the screen once; later calls do nothing.
  void Load();
  // Enters the current minigame's human scores; 1 when any entered.
  int AddHighScores();
  void Start(int pad);
  int GetIsDone() const { return IsDone; }
  void Stop();
  void UpdateDisplay();
  // The table of that minigame; null for an unknown one.
  CL_HIGHSCOREMG* GetHighScores(MINIGAMEINDEX mg);

  JUX::OBJECT* ptrBackground;
  CL_SHADOWFONTSTRING* fsLeft[HIGHSCORE_NUMENTRIES];
  CL_SHADOWFONTSTRING* fsRight[HIGHSCORE_NUMENTRIES];
  CL_SHADOWFONTSTRING* fsTitle[2];
  CL_BUTTONHELP* CL_ButtonHelp[3];
  int IsDone;
  int CurPlayer;
  float DoneTimer;
  float DelayTimer;
  CL_HIGHSCOREMG CL_HighScores[MINIGAMEINDEX_NUMBEROF];
};

// Made by the game state's constructor; never freed.
extern CL_HIGHSCOREMANAGER* CL_HighScoreManager;
