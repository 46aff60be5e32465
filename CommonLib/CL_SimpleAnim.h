// Loops the track of an animated model forwards or backwards at a speed; the
// board keeps a handful of them for its animated props.
#pragma once
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

enum SIMPLEANIMMODE {
  SIMPLEANIMMODE_OFF = 0,
  SIMPLEANIMMODE_FORWARD = 1,
  SIMPLEANIMMODE_REVERSE = 2,
};

class CL_SIMPLEANIM : public JUX::OBJECT {
 public:
  CL_SIMPLEANIM();
  ~CL_SIMPLEANIM() override;
  // Moves the running time and writes it into the model; children do not move.
  void Move(float dt) override;

  // Keeps the model (not owned). With a model, reads track 0's range and starts
  // at time 0; a null model is only stored.
  void Init(JUX::ANIMCONTROL* anim, SIMPLEANIMMODE mode, float speed);
  void Init(JUX::ANIMCONTROL* anim, float speed) { Init(anim, SIMPLEANIMMODE_FORWARD, speed); }
  void SetMode(SIMPLEANIMMODE mode) { Mode = mode; }
  JUX::ANIMCONTROL* GetAnimControlPtr() const { return AnimControlPtr; }

  SIMPLEANIMMODE Mode;
  float Speed;     // animation seconds per second
  float CurValue;  // running time, 0 up to EndTime
  float StartTime;
  float EndTime;
  JUX::ANIMCONTROL* AnimControlPtr;
};
