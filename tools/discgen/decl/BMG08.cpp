// Devov Adeder ("BMG08"): a stage (its floor at 26.64, its front edge at
// y = -3) before a backdrop, the pit below it in front, the ten props where
// the tomato tests them (the house and right tree behind the right half, the
// two left trees, fences and gate along the front edge, the curtain on the
// right), each with a one-second wobble; two clouds drifting on long tracks;
// the figures C0 to C5 with their six tracks (toss 1 s, past the 0.56 s the
// throw waits on; hits 1.5 s, past 0.8 s) and a "hand_dummy" each; a star
// per character, the tomato in hand and in flight, and its splat, stem,
// chunk and blur; and the rabbit.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kStage = 26.64f;

Palette Colours() {
  Palette p("BMG08");
  p.Add("Boards", {150, 100, 55, 255});
  p.Add("Pit", {45, 35, 50, 255});
  p.Add("Backdrop", {120, 170, 220, 255});
  p.Add("Fence", {235, 225, 200, 255});
  p.Add("Flowers", {230, 90, 180, 255});
  p.Add("Leaves", {50, 140, 60, 255});
  p.Add("Trunk", {100, 65, 35, 255});
  p.Add("House", {210, 190, 120, 255});
  p.Add("Curtain", {150, 20, 40, 255});
  p.Add("Cloud", {245, 245, 250, 255});
  p.Add("Tomato", {225, 30, 20, 255});
  p.Add("Stem", {40, 160, 40, 255});
  p.Add("Blur", {225, 30, 20, 110});
  p.Add("Rabbit", {250, 250, 250, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children = {Block("StageFloor", {0, 19, kStage - 1}, {70, 22, 1}, p["Boards"]),
                   Block("StageFront", {0, -3, kStage / 2}, {70, 0.5f, kStage / 2}, p["Trunk"]),
                   Block("PitFloor", {0, -70, -1}, {70, 30, 1}, p["Pit"]),
                   Sign("Backdrop", {0, 41, 60}, 90, 40, p["Backdrop"])};
  return root;
}

// A prop standing at c with the given half size, wobbling for one second.
NodeDef Prop(const std::string& name, V3 c, V3 half, uint16_t mat) {
  return Animated(name, {Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0.12f, -0.12f})},
                  {Block(name + "Body", c, half, mat)});
}

NodeDef Tree(const std::string& name, float x, float y, const Palette& p) {
  NodeDef t = Prop(name, {x, y, kStage + 10}, {1.5f, 1.5f, 10}, p["Trunk"]);
  t.children[0].children.push_back(Ball(name + "Top", {x, y, kStage + 24}, 8, p["Leaves"]));
  return t;
}

NodeDef Cloud(const std::string& name, float x, const Palette& p) {
  return Animated(name, {Track(20.0f, {{0, 0, 0}, {30, 0, 0}, {0, 0, 0}})},
                  {Ball(name + "Puff", {x, 40, 92}, 7, p["Cloud"])});
}

NodeDef Star(int c, const Palette& p) {
  NodeDef root = Object("Star" + std::to_string(c));
  root.children = {Block("Bar1", {0, 0, 0}, {5, 0.5f, 1.2f}, p.Character(c)),
                   Block("Bar2", {0, 0, 0}, {1.2f, 0.5f, 5}, p.Character(c))};
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // Toss idle, run, hit, toss, idle, hit from behind.
  for (NodeDef& f : Figures("Dude", p, {2.0f, 1.0f, 1.5f, 1.0f, 2.0f, 1.5f}, {Marker("hand_dummy", {3, 2, 14})}))
    m.push_back(f);
  m.push_back(Star(0, p));  // the plain star, not loaded
  m.push_back(Ball("TomatoHand", {0, 0, 0}, 2.5f, p["Tomato"]));
  m.push_back(Ball("TomatoFlight", {0, 0, 0}, 2.5f, p["Tomato"]));
  m.push_back(Sign("TomatoSplat", {0, -0.5f, 0}, 4, 4, p["Tomato"]));
  m.push_back(Block("TomatoStem", {0, -0.6f, 0}, {0.4f, 0.2f, 1.2f}, p["Stem"]));
  m.push_back(Ball("TomatoChunk", {0, 0, 0}, 0.8f, p["Tomato"]));
  m.push_back(Cloud("CloudLeft", -60, p));
  m.push_back(Cloud("CloudRight", 40, p));
  m.push_back(Prop("FenceLeft", {-25, -4, kStage + 3}, {20, 0.5f, 3}, p["Fence"]));
  m.push_back(Prop("FenceRight", {25, -4, kStage + 3}, {20, 0.5f, 3}, p["Fence"]));
  m.push_back(Prop("FlowersLeft", {-50, -4, kStage + 2}, {5, 1.5f, 2}, p["Flowers"]));
  m.push_back(Prop("FlowersRight", {50, -4, kStage + 2}, {5, 1.5f, 2}, p["Flowers"]));
  m.push_back(Prop("Gate", {0, -4, kStage + 4}, {5, 0.5f, 4}, p["Fence"]));
  m.push_back(Prop("House", {55, 32, kStage + 14}, {12, 8, 14}, p["House"]));
  m.push_back(Tree("TreeLeft01", -58, 30, p));
  m.push_back(Tree("TreeLeft02", -34, 34, p));
  m.push_back(Tree("TreeRight", 31, 34, p));
  m.push_back(Ball("Fluzz", {0, 0, 3}, 3, p["Rabbit"]));
  m.push_back(Prop("RightCurtain", {66, 10, kStage + 25}, {4, 12, 25}, p["Curtain"]));
  for (int c = 0; c < 6; ++c) m.push_back(Star(c, p));
  m.push_back(Ball("FxHit", {0, 0, 0}, 1, p["Tomato"]));  // not loaded
  m.push_back(Ball("TomatoBlur", {0, 0, 0}, 2.5f, p["Blur"]));
  return m;
}

}  // namespace

DISC_FILE("BMG08.vrq", [] { return GraphicsArchive(Colours(), Members()); });
