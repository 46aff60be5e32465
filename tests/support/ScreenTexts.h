// What the player reads on a flat screen, found in the picture the OpenGL
// renderer draws: every text shown in an enabled flat viewport, the pixels
// each one puts on the screen (the picture with it against the picture
// without it), and the boxes of its lines; and the same for a piece of art.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Node.h"

namespace testsupport {

// A box of screen pixels, x right and y down from the top left, both ends in.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
  bool Overlaps(const PixelBox& o) const {
    return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  void Add(int x, int y);
  void Add(const PixelBox& o);
};
std::ostream& operator<<(std::ostream& out, const PixelBox& b);

// What a string prints, its font and colour codes left out, line ends as
// spaces, its outer blanks trimmed; empty when it prints only blanks.
std::string PrintedText(const char* text);

// A text as the player sees it: a string, or a button hint (its glyph and its
// caption together), with what it says for messages.
struct ShownText {
  JUX::NODE* node;
  std::string says;
};

// The texts shown now, in the order the viewports draw them: strings that
// print something, each under an enabled flat viewport with no hidden node
// above it; a hint's glyph and caption count as one.
std::vector<ShownText> ShownTexts();

// The pixels that node puts on the screen: the flat viewports' picture (the 3D
// scenes below left out) drawn with it, and drawn again with it hidden, differ
// there. Its ink as a whole box, as one
// box per band of rows with ink (a text's lines), and pixel by pixel.
struct Ink {
  PixelBox box;
  std::vector<PixelBox> lines;
  int width = 0, height = 0;
  std::vector<u8> mask;  // 1 where the node draws, row by row from the top
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && mask[static_cast<size_t>(y) * width + x];
  }
  // Whether a pixel of this ink lies within reach pixels of one of other's.
  bool Touches(const Ink& other, int reach) const;
};
Ink InkOf(JUX::NODE* node);
// The ink of several nodes together (hidden together).
Ink InkOf(const std::vector<JUX::NODE*>& nodes);
// The inks of each group of nodes, against one picture drawn with them all.
std::vector<Ink> InksOf(const std::vector<std::vector<JUX::NODE*>>& groups);

// Every pair of shown texts whose lines overlap, and every shown text that
// draws within two pixels of a piece of art's own pixels (a text the art holds
// is a part of it), as readable lines; empty when none does.
// (The picture is drawn again for each text and piece of art.)
std::vector<std::string> TextCollisions(const std::vector<std::pair<std::string, JUX::NODE*>>& art = {});

}  // namespace testsupport
