// The archive "BUG00" of micro game 0, the diver's flip squares: an undersea
// wall with the 4 by 3 grid of square places (dummy00 to dummy11, row 0 on
// top), the two score displays on the right (the interim value below its ring
// "YellowDum_down", the total above in "YellowDum_top"), the tally column of
// six slots on the left with its two legend places, and the diver's place
// above the grid. Covered squares all look alike (grey with a dark mark); a
// red face carries a squid mark and a blue one a shark fin, so a person can
// tell a run at a glance.
#include <cstdio>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

NodeDef Scene() {
  std::vector<NodeDef> parts;
  parts.push_back(Block("Wall", {40, 70, 0}, {760, 10, 470}, kDark));
  parts.push_back(Block("Sand", {0, 20, -400}, {720, 60, 30}, kSand));
  for (int k = 0; k < 12; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dummy%02d", k);
    parts.push_back(Place(name, {-240.0f + 160.0f * (k % 4), 0, 150.0f - 150.0f * (k / 4)}));
  }
  parts.push_back(DigitWheel("Sub_left", {525, -20, -140}, 34, 48));
  parts.push_back(DigitWheel("Sub_right", {595, -20, -140}, 34, 48));
  parts.push_back(DigitWheel("Total_left", {490, -20, 140}, 34, 48));
  parts.push_back(DigitWheel("Total_middle", {560, -20, 140}, 34, 48));
  parts.push_back(DigitWheel("Total_right", {630, -20, 140}, 34, 48));
  parts.push_back(Place("YellowDum_down", {560, -10, -140}));
  parts.push_back(Place("YellowDum_top", {560, -10, 140}));
  for (int k = 0; k < 6; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "DUMsm%02d", k + 1);
    parts.push_back(Place(name, {-500, -10, -220.0f + 80.0f * k}));
  }
  parts.push_back(Place("DUMsmSHARK", {-560, -10, -330}));
  parts.push_back(Place("DUMsmSQUID", {-440, -10, -330}));
  parts.push_back(Place("DiverDummy", {150, -30, 330}));
  return Animated("Scene", {2.0f}, parts);
}

// A square's face or cover: the face stands behind the cover, so once the
// holder has turned half a turn the face is in front.
NodeDef Square(const std::string& name, uint16_t colour, int face, int shark) {
  NodeDef n = Object(name);
  const float y = face ? 6.0f : -6.0f;
  n.children = {Mesh(Box({0, y, 0}, {55, 4, 55}, colour))};
  if (!face) {
    n.children.push_back(Mesh(Box({0, y - 5, 0}, {12, 1, 24}, kDark)));
  } else if (shark) {
    n.children.push_back(Mesh(Box({0, y - 5, 8}, {30, 1, 10}, kWhite)));
    n.children.push_back(Mesh(Box({0, y - 5, 28}, {8, 1, 14}, kWhite)));
  } else {
    n.children.push_back(Mesh(Box({0, y - 5, 12}, {22, 1, 16}, kWhite)));
    for (int l = -1; l <= 1; ++l) n.children.push_back(Mesh(Box({15.0f * l, y - 5, -20}, {4, 1, 14}, kWhite)));
  }
  return n;
}

NodeDef Figure(const std::string& name, int shark) {
  NodeDef n = Object(name);
  n.children = {Mesh(Box({0, 0, 0}, {26, 4, 14}, shark ? kBlue : kRed))};
  n.children.push_back(shark ? Mesh(Box({0, 0, 20}, {6, 4, 10}, kBlue)) : Mesh(Box({0, 0, -20}, {18, 4, 8}, kRed)));
  return n;
}

NodeDef Diver() {
  NodeDef n = Object("Diver");
  n.children = {Mesh(Box({0, 0, 0}, {100, 36, 44}, kYellow)), Mesh(Box({110, 0, 16}, {32, 32, 32}, kOrange)),
                Mesh(Box({-124, 0, 0}, {28, 12, 52}, kBlack))};
  n.children.push_back(Place("FlashDummy", {150, -20, 40}));
  return n;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG00_NUMBEROF);
  m[BUG00_DATA_SCENE] = Scene();
  m[BUG00_DATA_RED1] = Square("Red1", kRed, 1, 0);
  m[BUG00_DATA_REDNEG] = Square("RedNeg", kGrey, 0, 0);
  m[BUG00_DATA_BLUE1] = Square("Blue1", kBlue, 1, 1);
  m[BUG00_DATA_BLUENEG] = Square("BlueNeg", kGrey, 0, 1);
  m[BUG00_DATA_CURSOR] = RingFrame("Cursor", 5.5f, kWhite);
  m[BUG00_DATA_DIVER] = Diver();
  m[BUG00_DATA_FLASH] = Block("Flash", {0, 0, 0}, {14, 14, 14}, kWhite);
  m[BUG00_DATA_BUBBLE] = Block("Bubble", {0, 0, 0}, {5, 5, 5}, kCyan);
  m[BUG00_DATA_SMSHARK] = Figure("SmShark", 1);
  m[BUG00_DATA_SMSQUID] = Figure("SmSquid", 0);
  m[BUG00_DATA_RING] = RingFrame("Ring", 120, kYellow);
  return Archive("BUG00", m);
}

}  // namespace

DISC_FILE("BUG00.vrq", Build);
