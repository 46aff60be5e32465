// What the display draws: every node of every enabled viewport's scene tree
// that is not hidden (a hidden node hides its whole subtree), in the order the
// display draws them, and a probe that looks at it on every frame drawn.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Vorl3d/Vorl3d/Node.h"

namespace testsupport {

struct DrawnNode {
  int slot;
  JUX::NODE* node;
};

std::vector<DrawnNode> DrawList();

// A node and the ones below it, hidden or not.
std::vector<JUX::NODE*> Subtree(JUX::NODE* root);

// "slot 12: CL_SHADOWFONTSTRING", for messages.
std::string Describe(const DrawnNode& d);

// Runs onFrame each time the display draws a frame, after every other slot:
// it sits alone in the topmost slot, which draws nothing of its own. Frames
// drawn by loops of their own (card dialogs, movies) count too.
class FrameProbe {
 public:
  explicit FrameProbe(std::function<void()> onFrame);
  ~FrameProbe();
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;

 private:
  JUX::NODE* node_;
};

}  // namespace testsupport
