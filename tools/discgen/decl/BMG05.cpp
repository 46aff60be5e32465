// Dadudu Voredarod ("BMG05"): the bowl (shallow, reaching past where the
// riders' rim of 210 meets it), which is also its floor
// "CollisionMain", with its water and its two scrolling lights; the riders
// C0 to C5 with their slow, riding and fast tracks; the red and the green
// ball, each an animation with a looping hover track and a landing track of
// 0.6 s that plays through backwards before a landing and forwards before a
// take-off; the dish with its lights and the ring.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

Palette Colours() {
  Palette p("BMG05");
  p.Add("Bowl", {70, 90, 150, 255});
  p.Add("Water", {40, 150, 200, 255});
  // The balls' red and green are deeper and yellower than any character's
  // colour, so that no rider looks like the balls it chases or flees.
  p.Add("Red", {190, 0, 0, 255});
  p.Add("Green", {150, 255, 20, 255});
  p.Add("Dish", {170, 170, 190, 255});
  p.Add("Light", {255, 240, 150, 255});
  p.Add("Glow", {255, 250, 200, 120});
  p.Add("Space", {15, 10, 40, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  // A shallow bowl, the sphere of 400 about (0, 0, 400), so that the riders'
  // start places (radius 180) lie 43 high, within the start's ray; up to
  // 0.7 rad (radius 258), past where the riders' and balls' sphere of 210
  // meets it, so every ray meets a floor.
  root.children.push_back(Bowl("CollisionMain", {0, 0, 400}, 400, 0.7f, p["Bowl"]));
  root.children.push_back(Pad("water_top", {0, 0, -40}, 600, p["Water"]));
  root.children.push_back(Pad("water_bottom", {0, 0, -60}, 800, p["Space"]));
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -260.0f : 260.0f;
    root.children.push_back(Block("spoke0" + std::to_string(i), {x, 260, 60}, {6, 6, 60}, p["Light"]));
    root.children.push_back(Block("Glow0" + std::to_string(i), {x, 260, 125}, {12, 12, 8}, p["Glow"]));
  }
  return root;
}

NodeDef SpaceBall(const std::string& name, uint16_t colour) {
  return Animated(name, {Track(1.0f, {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}}), Track(0.6f, {{0, 0, 0}, {0, 0, -1.5f}})},
                  {Ball("Body", {0, 0, 0}, 6, colour)});
}

NodeDef Dish(const Palette& p) {
  NodeDef body = Object("DishBody");
  // Beyond the far rim, out of the riders' way.
  body.children.push_back(Block("Plate", {0, 0, 0}, {40, 4, 40}, p["Dish"]));
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(9 + i);
    const std::string k = n.size() < 2 ? "0" + n : n;
    body.children.push_back(Block("spoke" + k, {-30.0f + 20 * i, -5, 30}, {3, 1, 3}, p["Light"]));
    body.children.push_back(Block("Glow" + k, {-30.0f + 20 * i, -6, 30}, {5, 1, 5}, p["Glow"]));
  }
  return Animated("RightDish", {Track(4.0f, {{-300, 330, 150}, {-300, 330, 160}, {-300, 330, 150}})}, {body});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // Slow, riding and fast.
  for (NodeDef& f : Figures("Rider", p, {1.2f, 0.8f, 0.5f})) m.push_back(f);
  m.push_back(SpaceBall("SpaceBall", p["Red"]));
  m.push_back(SpaceBall("GreenSpaceBall", p["Green"]));
  m.push_back(Dish(p));
  m.push_back(Ball("Ring", {0, 0, 0}, 8, p["Glow"]));
  return m;
}

}  // namespace

DISC_FILE("BMG05.vrq", [] { return GraphicsArchive(Colours(), Members()); });
