// What a person sees of a screen's layout, read off the OpenGL renderer: each
// text drawn alone gives the box of its ink, every widget drawn together (all
// that is drawn but the texts and the screen's backdrop) gives the widgets'
// ink, and the faults are the texts whose boxes overlap and the texts with a
// widget under them. Also the sweep for placeholder art: the meshes drawn in
// a material the test disc names as a placeholder. It reads the whole screen,
// 3D scenes included, against a backdrop; ScreenTexts.h reads the flat
// viewports' texts against named pieces of art, with the same boxes and
// printed texts.
#pragma once
#include <string>
#include <vector>

#include "Vorl3d/Vorl3d/Node.h"
#include "tests/support/ScreenTexts.h"

namespace testsupport {

struct DrawnText {
  std::string text;  // as printed (PrintedText)
  PixelBox box;
};

struct ScreenLayout {
  std::vector<DrawnText> texts;  // the drawn texts with ink of their own
  std::vector<std::string> faults;  // one line for each overlap found
};

// Reads the layout of what the enabled viewports draw now. The backdrop's
// subtrees (a wall, a door, a stage) are neither texts nor widgets: texts may
// lie over them, and they stay drawn, so that what they hide stays hidden.
// Needs the OpenGL renderer; the nodes' flags are as before when it returns.
ScreenLayout ReadScreenLayout(const std::vector<JUX::NODE*>& backdrop);

// "BCommon0 in BCommonPlaceholder" for every drawn mesh whose material is a
// placeholder.
std::vector<std::string> PlaceholdersDrawn();

}  // namespace testsupport
