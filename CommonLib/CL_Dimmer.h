// A viewport slot's fader: a full-screen black quad whose alpha runs from clear
// to black or back over a number of seconds. It is attached under the slot's
// scene root only while a fade runs or holds, so the slot walk moves it and
// the display draws it over everything else in that slot. Callers poll IsDone.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

enum DIMMODE {
  DIMMODE_NULL = 0,        // idle, detached
  DIMMODE_FADEDOWN = 1,    // towards black
  DIMMODE_FADEUP = 2,      // towards clear
  DIMMODE_DONE_DELAY = 3,  // finished, holding a moment before it says so
  DIMMODE_DONE = 4,        // finished
};

class CL_DIMMER : public JUX::OBJECT {
 public:
  CL_DIMMER();
  ~CL_DIMMER() override;
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  // Builds the fade quad around the shared white quad (may be null: the fade
  // then runs its course without drawing anything).
  void Init(JUX::OBJECT* quad);
  // toBlack 1 fades to black, 0 fades to clear. Below a millisecond the quad
  // jumps at once to target (to black) or 1 - target (to clear).
  void StartDim(int toBlack, float seconds, JUX::NODE* parent, float target);
  void StopDim();
  int IsDone() const { return DimMode == DIMMODE_DONE; }
  // The quad's current alpha, 0 clear to 1 black.
  float GetAlpha() const;

  DIMMODE DimMode;
  float DimModeDelayTime;
  float Length;
  float Speed;
  float TargetPercent;
  JUX::OBJECT* QuadObjectPtr;
  JUX::NODE* ParentPtr;
  JUX::OBJECT* QuadDecalPtr;

 private:
  void SetAlpha(float a);
  void ShowDecal(int show);
};
