// The archive "BUG03" of micro game 3, pearls for the mermaids: a tray of
// nine cups (CUP1, CUP02 to CUP09, three rows of three 48 units apart) with
// low ridges between them, four waves round the rim, the two displays and
// their rings ("BlueRing", "RedRing") behind the tray. The hidden "Collision"
// node is the floor the pearl bounces on (its top at z 0, so a resting pearl
// of radius 10 lies below z 15) and the ridges that keep it in a cup.
#include <cstdio>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

constexpr float kCup = 48.0f;

std::vector<NodeDef> Floor(const std::string& prefix, uint16_t floor, uint16_t ridge) {
  std::vector<NodeDef> parts;
  parts.push_back(Block(prefix + "Floor", {0, 0, -4}, {80, 80, 4}, floor));
  for (int k = -1; k <= 1; k += 2) {
    parts.push_back(Block(prefix + "RidgeX" + std::to_string(k), {k * kCup / 2, 0, 3}, {1.5f, 78, 3}, ridge));
    parts.push_back(Block(prefix + "RidgeY" + std::to_string(k), {0, k * kCup / 2, 3}, {78, 1.5f, 3}, ridge));
  }
  return parts;
}

NodeDef Scene() {
  NodeDef root = Object("Tray");
  root.children = Floor("Tray", kBlue, kBrown);
  root.children.push_back(Block("Under", {0, 0, -60}, {200, 200, 2}, kDark));
  for (int i = 0; i < 9; ++i) {
    char name[8];
    if (i == 0)
      std::snprintf(name, sizeof name, "CUP1");
    else
      std::snprintf(name, sizeof name, "CUP0%d", i + 1);
    NodeDef cup = Place(name, {kCup * (i % 3 - 1), kCup * (1 - i / 3), 0});
    cup.children = {Mesh(Box({0, 0, 0.5f}, {16, 16, 0.5f}, kSand))};
    root.children.push_back(cup);
  }
  const float waves[4][3] = {{0, -86, 2}, {86, 0, 2}, {0, 86, 2}, {-86, 0, 2}};
  for (int k = 0; k < 4; ++k) {
    NodeDef w = Place("Wave_" + std::to_string(k + 1), {waves[k][0], waves[k][1], waves[k][2]});
    w.children = {Mesh(Box({0, 0, 0}, {k % 2 ? 4.0f : 84.0f, k % 2 ? 84.0f : 4.0f, 3}, kCyan))};
    root.children.push_back(w);
  }
  NodeDef collision = Object("Collision");
  collision.children = {};
  for (NodeDef& part : Floor("Coll", kRed, kRed)) collision.children.push_back(part);
  root.children.push_back(collision);
  root.children.push_back(DigitWheel("Sub_left", {-72, 100, 40}, 9, 13));
  root.children.push_back(DigitWheel("Sub_right", {-52, 100, 40}, 9, 13));
  root.children.push_back(DigitWheel("Total_left", {42, 100, 40}, 9, 13));
  root.children.push_back(DigitWheel("Total_middle", {62, 100, 40}, 9, 13));
  root.children.push_back(DigitWheel("Total_right", {82, 100, 40}, 9, 13));
  root.children.push_back(Place("BlueRing", {-62, 101, 40}));
  root.children.push_back(Place("RedRing", {62, 101, 40}));
  return root;
}

NodeDef Creature(const std::string& name, const std::string& dummy, uint16_t body, uint16_t head) {
  NodeDef n = Object(name + "Body");
  n.children = {Mesh(Box({0, 0, 12}, {8, 6, 12}, body)), Mesh(Box({0, 0, 28}, {6, 6, 5}, head))};
  n.children.push_back(Place(dummy, {0, -8, 30}));
  return n;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG03_NUMBEROF);
  m[BUG03_DATA_SCENE] = Scene();
  NodeDef ball = Object("Ball");
  ball.children = {Block("Pearl", {0, 0, 0}, {8, 8, 8}, kWhite)};
  m[BUG03_DATA_NEWBALL] = ball;
  m[BUG03_DATA_NEWSHADOW] = Block("Shadow", {0, 0, 0}, {30, 30, 0.5f}, kBlack);
  m[BUG03_DATA_FIN] = Block("Fin", {0, 0, 6}, {6, 1.5f, 6}, kGrey);
  m[BUG03_DATA_HEART] = Block("Heart", {0, 0, 0}, {3, 3, 3}, kPink);
  m[BUG03_DATA_MERMAID] = Creature("Mermaid", "Dum_Pearl", kGreen, kPink);
  NodeDef shark = Creature("Shark", "Dummy_Mouth", kGrey, kBlue);
  m[BUG03_DATA_SHARK] = Animated("Shark", {0.5f}, {shark});
  m[BUG03_DATA_STAR] = Block("Star", {0, 0, 0}, {3, 3, 3}, kYellow);
  m[BUG03_DATA_RING] = RingFrame("Ring", 24, kYellow);
  return Archive("BUG03", m);
}

}  // namespace

DISC_FILE("BUG03.vrq", Build);
