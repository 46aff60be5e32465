#include "Main/FrameLoop.h"

#include "Main/ShellSeam.h"
#include "Sdk/platform.h"
#include "Vorl3d/Vorl3d/Timer.h"

long RunFrameLoop(long maxFrames) {
  unsigned long long last = 0;
  long frames = 0;
  while (maxFrames < 0 || frames < maxFrames) {
    if (!SdkPumpEvents()) break;
    float dt = JUX::TimerToSeconds(JUX::TimerGetElapsed(last, 1));
    // Long stalls (loading, a disc error) must not make the game leap ahead.
    if (dt > 1.0f / 15.0f) dt = 1.0f / 15.0f;
    dt *= ShellSeamAISpeed();
    ShellSeamMoveAll(dt);
    ShellSeamRender();
    ++frames;
  }
  return frames;
}
