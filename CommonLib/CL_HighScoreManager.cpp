#include "CommonLib/CL_HighScoreManager.h"

CL_HIGHSCOREMANAGER* CL_HighScoreManager = nullptr;

CL_HIGHSCOREMANAGER::CL_HIGHSCOREMANAGER()
    : ptrBackground(nullptr), fsLeft(), fsRight(), fsTitle(), CL_ButtonHelp(), IsDone(0), CurPlayer(0), DoneTimer(0),
      DelayTimer(0) {
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; mg++) CL_HighScores[mg].Init(mg);
}
CL_HIGHSCOREMANAGER::~CL_HIGHSCOREMANAGER() {}
void CL_HIGHSCOREMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_HIGHSCOREMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
void CL_HIGHSCOREMANAGER::Load() {}
int CL_HIGHSCOREMANAGER::AddHighScores() { return 0; }
void CL_HIGHSCOREMANAGER::Start(int pad) { CurPlayer = pad; IsDone = 0; }
void CL_HIGHSCOREMANAGER::Stop() {}
void CL_HIGHSCOREMANAGER::UpdateDisplay() {}
CL_HIGHSCOREMG* CL_HIGHSCOREMANAGER::GetHighScores(MINIGAMEINDEX mg) {
  return mg >= 0 && mg < MINIGAMEINDEX_NUMBEROF ? &CL_HighScores[mg] : nullptr;
}
