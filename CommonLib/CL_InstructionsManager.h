// The instruction pages of a minigame, of the auction or of the board game,
// shown in front of the common backdrop, with "play", "back", "practice" and
// "more". While a minigame's pages show, that minigame is created, loaded and
// initialised behind them; the board game's pages load the board. The shell
// polls the three outcomes.
#pragma once
#include "CommonLib/CL_DataMinigames.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class VIEWPORT;
}
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

// The hints of the instruction screen, by index into CL_ButtonHelp.
enum INSTRUCTIONSHINT {
  INSTRUCTIONSHINT_PLAY = 0,
  INSTRUCTIONSHINT_BACK = 1,
  INSTRUCTIONSHINT_PRACTICE = 2,
  INSTRUCTIONSHINT_MORE = 3,
};

class CL_INSTRUCTIONSMANAGER : public JUX::OBJECT {
 public:
  // Built hidden in viewport slot 15; the slot's flat viewport starts disabled.
  CL_INSTRUCTIONSMANAGER();
  ~CL_INSTRUCTIONSMANAGER() override;
  void Move(float UpdateDelta) override;

  // Shows a set (0 to 29 a minigame, INSTRUCTIONS_ZAUCTION,
  // INSTRUCTIONS_ZBOARDGAME) from its first page, or closes the screen
  // with INSTRUCTIONS_NULL. Other values close it too.
  void ShowInstructions(INSTRUCTIONS which);
  void PrintCurrentPage();
  int GetIsDone() const { return IsDone; }
  int GetIsCancel() const { return IsCancel; }
  int GetIsPractice() const { return IsPractice; }

  CL_SHADOWFONTSTRING* fsPrize;
  CL_SHADOWFONTSTRING* fsLoading;
  JUX::VIEWPORT* ViewportPtr;
  int IsDone;
  int IsCancel;
  int IsPractice;
  int WasPractice;       // IsPractice of the previous showing
  float DoneTimer;       // seconds left before a screen without humans finishes by itself
  float DelayTimer;      // the opening delay; 9999 once the pages are usable
  int CheckMasterDim;    // finish when the master fade-out ends
  int VoiceKey;          // the announcer voice playing, -1 none
  INSTRUCTIONS Which;
  CL_BUTTONHELP* CL_ButtonHelp[4];
  int PageNum;

  static constexpr float kPagesUsable = 9999.0f;

 private:
  void StopVoice();
  int HintShown(int hint) const;
  void ShowHint(int hint, int on);
};

extern CL_INSTRUCTIONSMANAGER* CL_InstructionsManager;

// A page that carries a number (the board game's first page: the favours to
// win) into out (size bytes, cut to fit): only its first "%d" is filled in,
// every other "%" stays as it stands.
void Instructions_FormatNumberedPage(char* out, int size, const char* text, int number);
