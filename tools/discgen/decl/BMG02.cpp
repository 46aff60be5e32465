// Zur Aroz ("BMG02"): four open freezers in the quarters of the floor, each
// with its four trays (red, green, blue and clear floors, named as the game
// looks them up), the dummies of its face, body, door and lock, and twenty
// fog vents. The scene is animated: its intro track of 2 s plays once and
// the boards wait on its end. The cube, the cursor glow, the arrow parts, the
// sparkle and the fog sprite, then per character the face, door (with its
// "IceCoils"), freezer body, an animated lock and a HUD icon with "Frost".
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

// Freezer centres of players 0 to 3: upper left, upper right, lower left,
// lower right.
struct XY {
  float x, y;
};
const XY kFreezer[4] = {{-23, 23}, {23, 23}, {-23, -23}, {23, -23}};
const float kTrayOffset = 10.5f;

Palette Colours() {
  Palette p("BMG02");
  p.Add("RedFloor", {170, 50, 50, 255});
  p.Add("GreenFloor", {50, 150, 60, 255});
  p.Add("BlueFloor", {50, 70, 170, 255});
  p.Add("ClearFloor", {150, 155, 165, 255});
  p.Add("Room", {60, 70, 95, 255});
  p.Add("Steel", {185, 190, 200, 255});
  p.Add("Glow", {255, 230, 60, 255});
  p.Add("Arrow", {255, 140, 30, 255});
  p.Add("Gas", {235, 240, 255, 120});
  p.Add("Frost", {220, 240, 255, 160});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef body = Object("Room");
  body.children.push_back(Pad("Floor", {0, 0, -1.5f}, 120, p["Room"]));
  const char* const tray[4] = {"RedTray", "GreenTray", "BlueTray", "ClearTray"};
  const char* const floor[4] = {"RedFloor", "GreenFloor", "BlueFloor", "ClearFloor"};
  for (int i = 0; i < 4; ++i) {
    const XY c = kFreezer[i];
    const std::string suffix = i ? "0" + std::to_string(i) : "";
    for (int t = 0; t < 4; ++t) {
      const V3 at = {c.x + (t % 2 ? kTrayOffset : -kTrayOffset), c.y + (t < 2 ? kTrayOffset : -kTrayOffset), 0};
      NodeDef n = Marker(tray[t] + suffix, at);
      n.children.push_back(Pad("Bottom", {0, 0, -0.4f}, 10.2f, p[floor[t]]));
      body.children.push_back(n);
    }
    char name[24];
    std::snprintf(name, sizeof name, "%02d", i + 1);
    body.children.push_back(Marker(std::string("FaceDummy") + name, {c.x, c.y + 24, 2}));
    body.children.push_back(Marker(std::string("FridgeDummy") + name, {c.x, c.y, 0}));
    body.children.push_back(Marker(std::string("DoorDummy") + name, {c.x, c.y + 22.5f, 0}));
    body.children.push_back(Marker(std::string("LockDummy") + name, {c.x + (i % 2 ? -18 : 18), c.y + 22.5f, 0}));
    for (int k = 0; k < 20; ++k) {
      std::snprintf(name, sizeof name, "Emitter%02d", i * 20 + k + 1);
      const float s = -20.0f + 40.0f * (k % 5) / 4.0f;
      const V3 at = k < 5 ? V3{c.x + s, c.y + 21, 0} : k < 10 ? V3{c.x + s, c.y - 21, 0}
                  : k < 15 ? V3{c.x - 21, c.y + s, 0} : V3{c.x + 21, c.y + s, 0};
      body.children.push_back(Marker(name, at));
    }
  }
  return Animated("Scene", {Still(2.0f)}, {body});
}

// The freezer's rim around its trays, in the character's colour.
NodeDef Fridge(int c, const Palette& p) {
  NodeDef root = Object("Fridge" + std::to_string(c));
  const uint16_t m = p.Character(c);
  root.children = {Block("N", {0, 21.6f, 0.5f}, {22, 0.6f, 1.5f}, m), Block("S", {0, -21.6f, 0.5f}, {22, 0.6f, 1.5f}, m),
                   Block("W", {-21.6f, 0, 0.5f}, {0.6f, 22, 1.5f}, m), Block("E", {21.6f, 0, 0.5f}, {0.6f, 22, 1.5f}, m),
                   Block("Cross", {0, 0, -0.2f}, {22, 0.3f, 0.3f}, p["Steel"]),
                   Block("CrossV", {0, 0, -0.2f}, {0.3f, 22, 0.3f}, p["Steel"])};
  return Joined(root);
}

// The open door lies back behind the freezer, its frost on it.
NodeDef Door(int c, const Palette& p) {
  NodeDef root = Block("Door" + std::to_string(c), {0, 2, 0.3f}, {21, 1.5f, 0.3f}, p["Steel"]);
  NodeDef coils = Object("IceCoils");
  coils.children = {Block("Coil", {0, 2, 0.7f}, {18, 1, 0.1f}, p["Frost"])};
  root.children.push_back(coils);
  return root;
}

NodeDef Handle(int c, const Palette& p) {
  return Animated("Lock" + std::to_string(c), {Track(1.5f, {{0, 0, 3}, {0, 0, 0}})},
                  {Block("Bar", {0, 0, 0.8f}, {1.5f, 1, 0.8f}, p.Character(c))});
}

NodeDef Face(int c, const Palette& p) { return Sign("Face" + std::to_string(c), {0, 0, 4}, 5, 4, p.Character(c)); }

NodeDef Icon(int c, const Palette& p) {
  NodeDef root = Block("Icon" + std::to_string(c), {0, 0, 0}, {4, 4, 0.5f}, p.Character(c));
  NodeDef frost = Object("Frost");
  frost.children = {Block("Ice", {0, 0, 0.6f}, {3.5f, 3.5f, 0.1f}, p["Frost"])};
  root.children.push_back(frost);
  return root;
}

NodeDef Highlight(const Palette& p) {
  NodeDef root = Object("Highlight");
  const uint16_t m = p["Glow"];
  root.children = {Block("N", {0, 2.6f, 5}, {2.8f, 0.3f, 0.3f}, m), Block("S", {0, -2.6f, 5}, {2.8f, 0.3f, 0.3f}, m),
                   Block("W", {-2.6f, 0, 5}, {0.3f, 2.8f, 0.3f}, m), Block("E", {2.6f, 0, 5}, {0.3f, 2.8f, 0.3f}, m)};
  return Joined(root);
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p),
                            Block("IceCube", {0, 0, 2.3f}, {2.3f, 2.3f, 2.3f}, p["White"]),
                            Highlight(p),
                            Block("ArrowHead", {0, 0, 8}, {1.8f, 1.7f, 0.3f}, p["Arrow"]),
                            Block("ArrowBody", {0, 0, 8}, {0.6f, 2.5f, 0.3f}, p["Arrow"]),
                            Block("Sparkle", {0, 0, 0}, {0.8f, 0.8f, 0.8f}, p["Glow"]),
                            Pad("Gas", {0, 0, 0}, 3, p["Gas"]),
                            Pad("CursorGlow", {0, 0, 0}, 3, p["Glow"])};
  for (auto make : {Face, Door, Fridge, Handle, Icon})
    for (int c = 0; c < 6; ++c) m.push_back(make(c, p));
  return m;
}

}  // namespace

DISC_FILE("BMG02.vrq", [] { return GraphicsArchive(Colours(), Members()); });
