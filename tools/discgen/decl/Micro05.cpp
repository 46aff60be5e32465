// The archive "BUG05" of micro game 5, the rolling cannonball: the two rods'
// hinges (SD02, SD01) where the rods meet 25 units behind the ball's rest at
// x = -80, rising 13 units over 240 towards the bell (Dum_Bell, past x =
// 106); eight cannon places below them (Dummy_Base1 to Dummy_Base8, from the
// hinge end to the bell end, so a ball that rolls further lands in a better
// cannon); the two displays and their rings at the hinge end, facing along
// the rods; and a hidden "Collision" block. The bell swings on a one-second
// track.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

constexpr float kSlope = 13.0f / 240.0f;

NodeDef Scene() {
  NodeDef root = Object("Rods");
  root.children.push_back(Block("Ground", {20, 0, -16}, {180, 120, 2}, kDark));
  const float hingeZ = 35.0f - 25.0f * kSlope - 6.0f;
  root.children.push_back(Place("SD02", {-105, 0, hingeZ}));
  root.children.push_back(Place("SD01", {-105, 0, hingeZ}));
  root.children.push_back(Place("Dum_Bell", {122, 0, 58}));
  for (int k = 0; k < 8; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Dummy_Base%1d", k + 1);
    // Alternate sides of the rods, each towards the side it slides out to.
    root.children.push_back(Place(name, {-62.0f + 26.0f * k, k % 2 ? -22.0f : 22.0f, -10}));
  }
  root.children.push_back(DigitWheelX("Sub_left", {-140, -136, 70}, 15, 21));
  root.children.push_back(DigitWheelX("Sub_right", {-140, -104, 70}, 15, 21));
  root.children.push_back(DigitWheelX("Total_left", {-140, 88, 70}, 15, 21));
  root.children.push_back(DigitWheelX("Total_middle", {-140, 120, 70}, 15, 21));
  root.children.push_back(DigitWheelX("Total_right", {-140, 152, 70}, 15, 21));
  root.children.push_back(Place("BlueRing", {-142, -120, 70}));
  root.children.push_back(Place("RedRing", {-142, 120, 70}));
  root.children.push_back(Block("Collision", {20, 0, -20}, {180, 120, 2}, kRed));
  return root;
}

NodeDef Stick() {
  NodeDef slope = Object("Slope");
  const float b = std::atan(kSlope), c = std::cos(b), s = std::sin(b);
  const float m[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) slope.transform[i] = m[i];
  slope.children = {Mesh(Box({135, 0, 0}, {135, 1.5f, 1.5f}, kBrown))};
  NodeDef root = Object("Stick");
  root.children = {slope};
  return root;
}

NodeDef Bell() {
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "BellSwing";
  anim.trackKind = 0;
  std::vector<PQKey> keys;
  for (int k = 0; k <= 4; ++k) {
    const float a = (k % 2 ? 0.4f : 0.0f) * (k == 1 ? 1.0f : -1.0f);
    keys.push_back({0.25f * k, {0, 0, 0}, {std::sin(a / 2), 0, 0, std::cos(a / 2)}});
  }
  anim.pqTracks = {keys};
  anim.children = {Block("Cup", {0, 0, -8}, {10, 10, 9}, kYellow), Block("Clapper", {0, 0, -19}, {3, 3, 3}, kOrange)};
  NodeDef root = Object("Bell");
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {anim};
  return root;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG05_NUMBEROF);
  m[BUG05_DATA_SCENE] = Scene();
  NodeDef ball = Object("Ball");
  ball.children = {Mesh(Box({0, 0, 0}, {7, 7, 7}, kBlack)), Mesh(Box({0, 0, 0}, {7.5f, 2, 2}, kGrey))};
  m[BUG05_DATA_BALL] = ball;
  m[BUG05_DATA_STICK] = Stick();
  m[BUG05_DATA_CANON_BASE] = Block("CanonBase", {0, 0, 3}, {10, 10, 5}, kGrey);
  NodeDef barrel = Object("CanonTurret");
  barrel.children = {Mesh(Box({0, 0, 8}, {6, 6, 10}, kBlue)), Mesh(Box({0, 0, 19}, {7, 7, 2}, kYellow))};
  m[BUG05_DATA_CANON_TURRET] = barrel;
  m[BUG05_DATA_RING] = RingFrame("Ring", 75, kYellow);
  m[BUG05_DATA_BELL] = Bell();
  return Archive("BUG05", m);
}

}  // namespace

DISC_FILE("BUG05.vrq", Build);
