// The start screen: the legal notice and a growing line of loading dots on
// black, shown while the game state's seven loading steps make the remaining
// managers, one step a frame, so that the picture keeps moving during the
// loading. It runs before the viewport manager's slots are in use and so
// draws through a viewport of its own, registered with the display at 16.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class VIEWPORT;
}
class CL_SHADOWFONTSTRING;

class STARTMANAGER : public JUX::OBJECT {
 public:
  enum MODE { MODE_NONE = 0, MODE_LEGAL = 1 };

  static constexpr int kDisplaySlot = 16;
  static constexpr int kNumLoadSteps = 7;
  static constexpr float kFirstStepDelay = 0.1f;

  STARTMANAGER();
  ~STARTMANAGER() override;
  void Load();
  // Blocks, rendering its own frames, until every loading step has run.
  void DoStart();
  void UpdateDisplay();
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  MODE Mode = MODE_NONE;
  int LoadCounter = 0;  // the next loading step
  JUX::VIEWPORT* ViewportPtr = nullptr;
  CL_SHADOWFONTSTRING* fsCenterText = nullptr;
  CL_SHADOWFONTSTRING* fsLoadingText = nullptr;
  float DelayTime = 0.0f;
  int IsDone = 0;

 private:
  void FreeViewport();
};
