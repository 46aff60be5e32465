// A one-line message bar at the bottom of the screen. A text stays until it is
// replaced, or it can be given a time-out after which a queued text follows
// (or the bar goes away) or the text it replaced comes back. The game has two:
// one for the board and the economy screens and one, drawn above nearly
// everything, for system messages (memory card, controllers). The owner of the
// bar may also show its backdrop quad, its three button hints and the yes/no
// captions.
#pragma once
#include <cstdarg>

#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class VIEWPORT;
}
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

#define PROMPT_MAXLEN 512  // characters a prompt keeps; longer texts are cut

// Bits of CL_PROMPTMANAGER::PromptFlags.
enum : int {
  PROMPTFLAG_NEXT = 0x01,     // at the time-out show NextPrompt (or hide the bar when it is empty)
  PROMPTFLAG_RESTORE = 0x02,  // at the time-out bring PrevPrompt back
};

class CL_PROMPTMANAGER : public JUX::OBJECT {
 public:
  // Builds the bar, hidden, in the viewport slot's scene tree; the slot's
  // flat viewport starts disabled.
  explicit CL_PROMPTMANAGER(int slot);
  ~CL_PROMPTMANAGER() override;
  void Move(float UpdateDelta) override;

  // Replaces the text (the old one becomes PrevPrompt) and shows the bar;
  // flags and timers stay.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A text with a time-out and PROMPTFLAG bits. A text that is itself waiting
  // to restore the one before it is not kept as the one to return to.
  void SetPrompt(float timeout, int flags, const char* format, ...) __attribute__((format(printf, 4, 5)));
  // Queues a text for the time-out of a PROMPTFLAG_NEXT text; shown at once
  // when none is pending.
  void SetNextPrompt(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetFlags(int flags, float timeout);
  // Shows PrevPrompt again; the text it replaces becomes PrevPrompt.
  void RestorePrevPrompt();

  const char* GetText() const { return CurPrompt; }
  JUX::VECTOR3 GetPos() const;
  void SetPos(float x, float y, float z);
  void SetPos(JUX::VECTOR3& pos) { SetPos(pos.x, pos.y, pos.z); }
  void RestoreBoardPos() { SetPos(0.0f, -150.0f, 0.0f); }
  void SetPromptScale(float scale);

  void SetBackgroundRender(int on);
  int GetBackgroundRender() const;
  // Stops drawing the bar's viewport; the texts stay.
  void Hide();

  JUX::OBJECT* ptrBackground;  // the game state's shared backdrop quad (may be null)
  char CurPrompt[PROMPT_MAXLEN + 1];
  char PrevPrompt[PROMPT_MAXLEN + 1];
  char NextPrompt[PROMPT_MAXLEN + 1];
  float PromptTime;     // seconds since the text was set
  float PromptEndTime;  // the time-out
  CL_SHADOWFONTSTRING* fsPrompt;
  int PromptFlags;
  JUX::VIEWPORT* ViewportPtr;
  CL_BUTTONHELP* CL_ButtonHelp[3];
  CL_SHADOWFONTSTRING* fsYesText;
  CL_SHADOWFONTSTRING* fsNoText;

 private:
  void Show(const char* text);
  void ShowBar();
};

// The game's bar (viewport slot 19), made by the staged loading.
extern CL_PROMPTMANAGER* CL_PromptManager;
// The system messages' bar (viewport slot 23), made at start-up.
extern CL_PROMPTMANAGER* CL_SysPromptManager;

// Formats into a buffer of size bytes (size >= 1) without running past it; a
// null format leaves the empty text. Used wherever a prompt text is built.
void PromptFormat(char* buffer, int size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
