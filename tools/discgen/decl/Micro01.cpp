// The archive "BUG01" of micro game 1, the eel's flip triangles: a reef wall
// with the nine door places (Dummy01_a to Dummy03_c, row a on top), the
// interim display above its ring "YellowDum_top" and the total below in
// "YellowDum_down" on the right, and the background eel "eel" near the floor.
// A door is an animation controller whose one clip holds both turns: open to
// the left from 0 to 1.3 s and to the right from 1.33 to 2.66 s; its two
// jewels mark the sides.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

NodeDef Scene() {
  std::vector<NodeDef> parts;
  parts.push_back(Block("Reef", {0, 80, 0}, {1000, 10, 700}, kDark));
  for (int k = 0; k < 9; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Dummy%02d_%c", k % 3 + 1, 'a' + k / 3);
    parts.push_back(Place(name, {-260.0f + 260.0f * (k % 3), 0, 260.0f - 260.0f * (k / 3)}));
  }
  parts.push_back(DigitWheel("Sub_left01", {560, -20, 200}, 45, 64));
  parts.push_back(DigitWheel("Sub_right01", {655, -20, 200}, 45, 64));
  parts.push_back(DigitWheel("Total_left01", {515, -20, -160}, 45, 64));
  parts.push_back(DigitWheel("Total_middle01", {610, -20, -160}, 45, 64));
  parts.push_back(DigitWheel("Total_right01", {705, -20, -160}, 45, 64));
  parts.push_back(Place("YellowDum_top", {607, -10, 200}));
  parts.push_back(Place("YellowDum_down", {610, -10, -160}));
  NodeDef eel = Place("eel", {0, 40, -480});
  eel.children = {Mesh(Box({0, 0, 0}, {90, 12, 16}, kGreen)), Mesh(Box({95, 0, 6}, {18, 12, 18}, kGreen))};
  parts.push_back(eel);
  return Animated("Scene", {4.0f}, parts);
}

std::array<float, 4> TurnY(float a) { return {0, std::sin(a / 2), 0, std::cos(a / 2)}; }

// Authored in the xy plane, apex towards -y: the game turns it upright.
NodeDef Door() {
  NodeDef leaf = Object("Leaf");
  for (int r = 0; r < 5; ++r) {
    const float half = 20.0f + 20.0f * r;
    leaf.children.push_back(Mesh(Box({0, -80.0f + 40.0f * r, 0}, {half, 20, 6}, kPurple)));
  }
  NodeDef jl = Block("Jewel_Left", {-45, 70, -9}, {14, 14, 4}, kGreen);
  NodeDef jr = Block("Jewel_Right", {45, 70, -9}, {14, 14, 4}, kRed);
  leaf.children.push_back(jl);
  leaf.children.push_back(jr);
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "DoorAnim";
  anim.trackKind = 0;
  anim.pqTracks = {{{0.0f, {0, 0, 0}, TurnY(0)},
                    {1.3f, {0, 0, 0}, TurnY(1.45f)},
                    {1.33f, {0, 0, 0}, TurnY(0)},
                    {2.6633334f, {0, 0, 0}, TurnY(-1.45f)}}};
  anim.children = {leaf};
  NodeDef root = Object("Door");
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {anim};
  return root;
}

NodeDef Eel() {
  NodeDef n = Object("Eel");
  n.children = {Mesh(Box({0, 0, 0}, {120, 16, 22}, kGreen)), Mesh(Box({130, 0, 10}, {26, 18, 26}, kYellow))};
  return n;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG01_NUMBEROF);
  m[BUG01_DATA_SCENE] = Scene();
  m[BUG01_DATA_DOOR] = Door();
  m[BUG01_DATA_CURSOR] = RingFrame("Cursor", 112, kWhite);
  m[BUG01_DATA_EEL] = Eel();
  m[BUG01_DATA_DABLOON] = Block("Dabloon", {0, 0, 0}, {10, 3, 10}, kYellow);
  m[BUG01_DATA_EEL_ELECTRIC] = Block("Spark", {0, 0, 0}, {12, 12, 12}, kYellow);
  m[BUG01_DATA_BUTLEFT] = Block("ButLeft", {-90, 0, -90}, {16, 4, 16}, kGreen);
  m[BUG01_DATA_BUTRIGHT] = Block("ButRight", {90, 0, -90}, {16, 4, 16}, kRed);
  m[BUG01_DATA_RING] = RingFrame("Ring", 175, kYellow);
  return Archive("BUG01", m);
}

}  // namespace

DISC_FILE("BUG01.vrq", Build);
