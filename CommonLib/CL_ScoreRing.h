// A score ring that swells briefly when its score changes.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CL_SCORERING : public JUX::OBJECT {
 public:
  CL_SCORERING();
  ~CL_SCORERING() override;
  // A pulse asked for while one runs lets the running one finish.
  void Pulse() { bPulsing = 1; }
  void Move(float dt) override;

  float fScale;  // 1 at rest
  float fPulse;  // phase of the running pulse, radians
  int bPulsing;
};
