// The archive "BUG02" of micro game 2, the octopus's face squares: the
// octopus's head behind a 5 by 4 grid of square places (dumsq1 to dumsq20,
// row by row from the top left), its eyes, brows and mouth above and below,
// eleven suction cups down each side (SuctionL01.., SuctionR01..), the
// sparkle places on the cups, and the two displays under the grid. Every face
// shows the same grey back until it is turned; each character face has its
// own colour and mark, the octopus is purple with legs and the bonus face is
// gold with a cross.
#include <cstdio>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

const char* const kSparkles[14] = {"DummyL01", "DummyL02", "DummyL03", "DummyL04", "DummyL05", "DummyL06", "DummyL07",
                                   "DummyL08", "DummyR01", "DummyR02", "DummyR03", "DummyR04", "DummyR05", "DummyR07"};

NodeDef Scene() {
  std::vector<NodeDef> parts;
  parts.push_back(Block("Head", {0, 80, 0}, {520, 10, 520}, kPurple));
  for (int k = 0; k < 20; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dumsq%d", k + 1);
    parts.push_back(Place(name, {-280.0f + 140.0f * (k % 5), 0, 210.0f - 140.0f * (k / 5)}));
  }
  for (int c = 0; c < 22; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "Suction%c%02d", c < 11 ? 'L' : 'R', c % 11 + 1);
    NodeDef cup = Place(name, {c < 11 ? -470.0f : 470.0f, 0, 400.0f - 80.0f * (c % 11)});
    cup.children = {Mesh(Box({0, 0, 0}, {26, 10, 26}, kPink))};
    parts.push_back(cup);
  }
  for (int i = 0; i < 14; ++i) parts.push_back(Place(kSparkles[i], {i < 8 ? -470.0f : 470.0f, -20, 400.0f - 110.0f * (i % 8)}));
  NodeDef eyes = Block("eyes", {0, 0, 0}, {200, 6, 30}, kWhite);
  eyes.Translate(0, 40, 380);
  NodeDef brows = Block("eyebrows", {0, 0, 0}, {220, 6, 10}, kBlack);
  brows.Translate(0, 30, 440);
  NodeDef mouth = Block("mouth", {0, 0, 0}, {120, 6, 20}, kRed);
  mouth.Translate(0, 40, -400);
  parts.push_back(eyes);
  parts.push_back(brows);
  parts.push_back(mouth);
  parts.push_back(DigitWheel("Sub_left", {-330, -20, -400}, 32, 45));
  parts.push_back(DigitWheel("Sub_right", {-262, -20, -400}, 32, 45));
  parts.push_back(DigitWheel("Total_left", {200, -20, -400}, 32, 45));
  parts.push_back(DigitWheel("Total_middle", {268, -20, -400}, 32, 45));
  parts.push_back(DigitWheel("Total_right", {336, -20, -400}, 32, 45));
  return Animated("Scene", {1.0f / 3.0f}, parts);
}

// A face seen from -y: its picture in front, a grey back behind (the game
// turns each copy half a turn so that the back shows until the square turns).
NodeDef Face(int n) {
  NodeDef f = Object("Face" + std::to_string(n));
  f.children = {Mesh(Box({0, 4, 0}, {48, 3, 48}, kGrey))};
  if (n == 10) {
    f.children.push_back(Mesh(Box({0, -2, 10}, {40, 3, 30}, kPurple)));
    for (int l = 0; l < 4; ++l) f.children.push_back(Mesh(Box({-30.0f + 20.0f * l, -2, -32}, {5, 3, 14}, kPurple)));
    return f;
  }
  if (n == 15) {
    f.children.push_back(Mesh(Box({0, -2, 0}, {46, 3, 46}, kYellow)));
    f.children.push_back(Mesh(Box({0, -6, 0}, {34, 2, 8}, kOrange)));
    f.children.push_back(Mesh(Box({0, -6, 0}, {8, 2, 34}, kOrange)));
    return f;
  }
  const uint16_t colours[14] = {kRed, kBlue, kGreen, kOrange, kCyan, kPink, kBrown, kWhite, kSand, 0, kRed, kBlue, kGreen, kOrange};
  f.children.push_back(Mesh(Box({0, -2, 0}, {46, 3, 46}, colours[n - 1])));
  f.children.push_back(Mesh(Box({-16, -6, 14}, {7, 2, 7}, kBlack)));
  f.children.push_back(Mesh(Box({16, -6, 14}, {7, 2, 7}, kBlack)));
  // The mark tells the faces of one colour apart: a wide mouth, a tall one or a hat.
  if (n <= 9)
    f.children.push_back(Mesh(Box({0, -6, -20}, {24, 2, 5}, kBlack)));
  else
    f.children.push_back(Mesh(Box({0, -6, 38}, {30, 2, 6}, kBlack)));
  if (n % 3 == 0) f.children.push_back(Mesh(Box({0, -6, -6}, {4, 2, 10}, kYellow)));
  return f;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG02_NUMBEROF);
  m[BUG02_DATA_SCENE] = Scene();
  const int members[15] = {BUG02_DATA_FACE1,  BUG02_DATA_FACE2,  BUG02_DATA_FACE3,  BUG02_DATA_FACE4,  BUG02_DATA_FACE5,
                           BUG02_DATA_FACE6,  BUG02_DATA_FACE7,  BUG02_DATA_FACE8,  BUG02_DATA_FACE9,  BUG02_DATA_FACE10,
                           BUG02_DATA_FACE11, BUG02_DATA_FACE12, BUG02_DATA_FACE13, BUG02_DATA_FACE14, BUG02_DATA_FACE15};
  for (int n = 0; n < 15; ++n) m[members[n]] = Face(n + 1);
  m[BUG02_DATA_SPARKLE] = Block("Sparkle", {0, 0, 0}, {14, 2, 14}, kYellow);
  m[BUG02_DATA_CURSOR] = RingFrame("Cursor", 52, kWhite);
  return Archive("BUG02", m);
}

}  // namespace

DISC_FILE("BUG02.vrq", Build);
