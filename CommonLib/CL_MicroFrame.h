// What the six micro games behind the board's mystery doors share: a
// singleton in viewport slot 7 (which it shares with the pachinko machine)
// played by one pad, whose scene is built from its own archive at every Start
// and freed at every Stop; the opening spin with the instruction prompt, the
// two number-wheel displays framed by score rings, the close, and the board's
// side of it (Start, GetIsDone, GetResult, Stop). Each game keeps its own
// state machine and calls the pieces below from its Move.
#pragma once
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class MATERIALLIST;
}
struct NUMBERGROUP;
class CL_SCORERING;
class CLP_MANAGER;

class CL_MICROFRAME : public JUX::OBJECT {
 public:
  ~CL_MICROFRAME() override;

  int GetIsDone() const { return IsDone; }
  int GetResult() const { return Result; }
  // Ends the game and frees its scene; nothing unless it was started, so it
  // is safe at any time and more than once.
  void Stop();

  // A person's menu directions move a cursor on a grid (index = row x
  // columns + column), staying on it; 1 when it moved (the caller plays the
  // highlight sound).
  int MoveGridCursor(int* cursor, int columns, int rows) const;

  void SetInterimScore(int value);
  void SetTotalScore(int value);

  int IsDone = 0;
  int ControllerIx = 0;
  float Time = 0.0f;
  int Result = 0;
  JUX::MATERIALLIST* pMList = nullptr;
  int started = 0;
  JUX::OBJECT* pSceneHolder = nullptr;
  JUX::VECTOR3 vecPrompt;
  float fMainRot = 0.0f;
  float fMainScale = 0.0f;
  float fCursorGlow = 0.0f;
  JUX::OBJECT* pNumbers[5] = {};  // Sub_left, Sub_right, Total_left, Total_middle, Total_right
  NUMBERGROUP* pNumberGroup[2] = {};  // [0] the interim value, [1] the total
  JUX::NODE* pRingModel = nullptr;
  CL_SCORERING* pRing[2] = {};
  CLP_MANAGER* pParticles = nullptr;

 protected:
  // Hidden, idle, in slot 7; nothing is loaded until Start.
  CL_MICROFRAME(const char* archive, JUX::VORLLib** slot, JUX::VORLProc** procs);

  // Load: the slot's camera, the archive (group 0 with the given fetch mode)
  // and its materials, the game object's scale, and an empty scene holder with
  // the scene's lights. 0 when the archive does not open (the holder is still
  // made, so the game runs on an empty scene rather than failing the board).
  // back moves the camera along its line of sight (1: at camera), to frame
  // the scene at the size it is modelled.
  int OpenScene(JUX::VECTOR3 camera, JUX::VECTOR3 look, int fetchMode, float scale, float back = 1.0f);
  void CloseArchive();
  JUX::NODE* LoadMember(int member);      // private copy of member (enum value + 1); null when missing
  JUX::OBJECT* LoadObjectMember(int member);
  // A hidden holder under the scene for templates the game only clones.
  JUX::OBJECT* TemplateHolder();
  // The five digit wheels named in the scene (Sub_left, Sub_right, Total_left,
  // Total_middle, Total_right with an optional suffix) and the two displays
  // made of them, lowest digit first.
  void BuildDisplays(JUX::NODE* scene, const char* suffix = "");
  // Score ring i: a clone of pRingModel in a new ring, placed at the scene
  // node's position under the holder (optionally turned about z).
  void BuildRing(int i, JUX::NODE* scene, const char* dummy, float scale = 1.0f, float turnZ = 0.0f);

  // Start: the frame's shared steps (the caller has loaded).
  void BeginPlay(int player);
  // Move: the scene holder's transform from fMainScale and fMainRot.
  void PoseSceneHolder();
  // Moves both displays (interim first and then, when sequential, the total
  // only while the interim rests); a turning display pulses its ring.
  void MoveDisplays(float dt, int sequential);
  int DisplaysTurning() const;
  // The pad of the frame: buttons newly pressed and menu directions.
  void ReadPad(int humansOnlyButtons);
  int IsPerson() const;
  // The cursor's breathing glow in the player's colour.
  void GlowCursor(JUX::OBJECT* cursor, float dt);

  // The opening of games 0 to 2 (and, with fullTurnForComputer 0, of the
  // others): grows the scene, spins it, shows the instructions to a person and
  // waits for A. 1 on the frame play begins (prompt emptied, hints hidden).
  int RunOpening(float dt, int instructionText, int fullTurnForComputer, int waitForRelease);
  // Steps fMainRot up to target at rate; 1 once there.
  int TurnTo(float target, float rate, float dt);
  // The close: puts the prompt back and reports done.
  void Finish();
  void HideHints();
  void SetHint(int i, CONTROLLERBUTTON button, int text, int pos);
  void ShowPromptText(int text);
  void PlayCommon(BCOMMONA sound);
  void Rumble(float seconds);

  // The game's own scene pieces that hang outside pSceneHolder; freed first.
  virtual void UnLoadOwn() {}

  CONTROLLERBUTTON Pressed = CONTROLLERBUTTON_NULL;
  int DirLR = 0;
  int DirUD = 0;
  int OpeningTurnDone = 0;

 private:
  void UnLoad();
  const char* ArchiveName;
  int FetchMode = 0;
  JUX::VORLLib** ArchiveSlot;
  JUX::VORLProc** ArchiveProcs;
};

// The computer's cursor step towards its target on a grid: a row up while
// the target lies more than a row before it; left while it lies before in
// the row (a row up from the first column); right while after in the row and
// not in the last column; a row down otherwise.
int Micro_StepToward(int cursor, int target, int columns);

// A deal: swap(a, b) for two indices below n drawn with JUX::Random, times times.
template <class F>
void Micro_Shuffle(int n, int times, F swap);
// A uniformly drawn index below n for which open(i) holds; -1 when none does.
template <class F>
int Micro_PickOpen(int n, F open);

// The prompt text, its hints and the player's pad: small ways to the shared
// managers, each safe while a manager is missing (as in the tests).
JUX::VECTOR3 Micro_PromptPos();
void Micro_SetPromptPos(JUX::VECTOR3 pos);
// The node's translation, (0, 0, 0) for a missing node or one that is not an object.
JUX::VECTOR3 Micro_NodePos(JUX::NODE* root, const char* name);

#include "Vorl3d/Vorl3d/Random.h"

template <class F>
void Micro_Shuffle(int n, int times, F swap) {
  for (int k = 0; k < times; k++) {
    const int a = JUX::Random(n), b = JUX::Random(n);
    swap(a, b);
  }
}

template <class F>
int Micro_PickOpen(int n, F open) {
  int list[32], count = 0;
  for (int i = 0; i < n && count < 32; i++)
    if (open(i)) list[count++] = i;
  return count ? list[JUX::Random(count)] : -1;
}
