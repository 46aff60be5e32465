// Zadezozo Zedezavur ("BMG17"), seen from the front at the height of the
// beakers' rims: a laboratory with a grey tiled floor and a pale blue back
// wall, a glowing panel on it ("GlowBox", white for the game to tint) and two
// racks of test tubes ("TestTubes1", "TestTubes2"). A dark counter carries
// four belts ("Belt01" to "Belt04", dark with steel cleats) running
// towards the camera; the steel beads "Anim_Bead0" to "Anim_Bead3" (the
// scene's one track, 1.6 s) bring the beakers from the back to the front of
// the belts, bead 3 on the left. Over each belt's front hangs a nozzle's
// place ("D_Dummy01" to "D_Dummy04", player 0 on the left), and behind the
// belts runs the host's walkway with "D_DudeStart", "D_DudeMiddle" and
// "D_DudeEnd". The beaker is pale glass; the fluid ("Fluid_Inner",
// "Fluid_Outer"), the stream ("Pour01", "Pour02") and the fluid ring are
// white for the game to tint. The target lines carry an arrow of the stick
// direction that pours their colour (blue down, red up, green right, yellow
// left). The three nozzles differ in shape, each with the player's face place
// and the stream's ("D_PlayerFace01", "D_Drip01") and an idle and a pour
// track; the faces are the characters' heads under a cap in their colour;
// the host (character 9) is a figure in a white coat with goggles (idle,
// walk and reaction tracks). The success models are bursts over the rim in
// the four colours, more rays for a better grade; the particles' sprites are
// small white shapes for the game to tint.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;
using mdl::Box;
using mdl::Mesh;

constexpr float kPi = 3.14159265f;
constexpr float kBeltTop = 26.0f;  // the beakers' base
constexpr float kBeadFrom = 100.0f, kBeadTo = 32.0f;
constexpr float kBeltSeconds = 1.6f;
const float kLaneX[4] = {-22.5f, -7.5f, 7.5f, 22.5f};  // players 0 to 3, left to right

Palette Colours() {
  Palette p("BMG17");
  p.Add("Tile", {150, 155, 160, 255});
  p.Add("Wall", {175, 200, 215, 255});
  p.Add("Counter", {55, 58, 66, 255});
  p.Add("Belt", {40, 40, 44, 255});
  p.Add("Steel", {185, 190, 200, 255});
  p.Add("Glass", {215, 240, 250, 255});
  p.Add("Blue", {40, 90, 255, 255});
  p.Add("Red", {235, 40, 40, 255});
  p.Add("Green", {50, 215, 70, 255});
  p.Add("Yellow", {245, 225, 30, 255});
  p.Add("Metal", {140, 145, 155, 255});
  p.Add("MetalDark", {85, 88, 96, 255});
  p.Add("Skin", {235, 195, 160, 255});
  p.Add("Eye", {25, 25, 30, 255});
  p.Add("Coat", {245, 245, 240, 255});
  p.Add("Goggles", {60, 170, 190, 255});
  p.Add("Rack", {130, 90, 55, 255});
  p.Add("Tube", {200, 240, 210, 150});
  p.Add("TubeFill", {230, 110, 200, 200});
  p.Add("Sprite", {255, 255, 255, 210});
  p.Add("Walkway", {95, 100, 110, 255});
  return p;
}

// A node turned about y (in the x-z plane that faces the camera).
NodeDef TurnedY(NodeDef n, float a) {
  const float c = std::cos(a), s = std::sin(a);
  n.transform[0] = c;
  n.transform[2] = -s;
  n.transform[8] = s;
  n.transform[10] = c;
  return n;
}

NodeDef TestTubes(const std::string& name, float x) {
  const Palette p = Colours();
  NodeDef r = Block(name, {x, 138, 44}, {16, 4, 1}, p["Rack"]);
  // The rack's five tubes one mesh, their fills another.
  std::vector<std::array<V3, 2>> tubes, fills;
  for (int i = 0; i < 5; ++i) {
    const float tx = x - 12.0f + 6.0f * static_cast<float>(i);
    tubes.push_back({V3{tx, 138, 50}, V3{1.4f, 1.4f, 7}});
    fills.push_back({V3{tx, 138, 46.0f + static_cast<float>(i)}, V3{1.1f, 1.1f, 2.5f}});
  }
  r.children.push_back(Blocks(name + "Tubes", tubes, p["Tube"]));
  r.children.push_back(Blocks(name + "Fills", fills, p["TubeFill"]));
  return r;
}

// A bead of the belt: a steel puck, carried from the belt's back to its front.
NodeDef Bead(int k) {
  const Palette p = Colours();
  const float x = kLaneX[3 - k];
  NodeDef bead = Object("Anim_Bead" + std::to_string(k));
  bead.type = mdl::NODE_ANIM;
  bead.trackKind = 0;
  bead.pqTracks = {Track(kBeltSeconds, {{x, kBeadFrom, kBeltTop}, {x, kBeadTo, kBeltTop}})};
  bead.children = {Block("Puck" + std::to_string(k), {0, 0, -0.25f}, {5, 5, 0.25f}, p["Steel"])};
  return bead;
}

NodeDef Scene(const Palette& p) {
  NodeDef room = Object("Lab");
  room.children = {Block("Floor", {0, 70, -0.5f}, {160, 150, 0.5f}, p["Tile"]),
                   Block("BackWall", {0, 150, 60}, {160, 2, 60}, p["Wall"]),
                   Block("GlowBox", {0, 147, 72}, {44, 1, 12}, p["White"]),
                   Block("Counter", {0, 45, 12.5f}, {36, 55, 12.5f}, p["Counter"]),
                   Block("Walkway", {0, 122, 11}, {70, 8, 11}, p["Walkway"]),
                   TestTubes("TestTubes1", -50), TestTubes("TestTubes2", 50)};
  for (int i = 0; i < 4; ++i) {
    const float x = kLaneX[i];
    NodeDef belt = Block("Belt0" + std::to_string(i + 1), {x, 45, kBeltTop - 0.5f}, {5.5f, 55, 0.5f}, p["Belt"]);
    // Cleats across the belt every 11 units, so it is seen to be a belt.
    std::vector<std::array<V3, 2>> cleats;
    for (int c = 0; c < 10; ++c)
      cleats.push_back({V3{x, -8.0f + 11.0f * static_cast<float>(c), kBeltTop - 0.05f}, V3{5.5f, 0.6f, 0.1f}});
    belt.children.push_back(Blocks("Cleats", cleats, p["MetalDark"]));
    room.children.push_back(belt);
    room.children.push_back(Block("RailL" + std::to_string(i), {x - 6.2f, 45, kBeltTop}, {0.6f, 55, 1}, p["Steel"]));
    room.children.push_back(Block("RailR" + std::to_string(i), {x + 6.2f, 45, kBeltTop}, {0.6f, 55, 1}, p["Steel"]));
    room.children.push_back(Marker("D_Dummy0" + std::to_string(i + 1), {x, kBeadTo, kBeltTop + 18.5f}));
    // The nozzle's arm from the back.
    room.children.push_back(Block("Arm" + std::to_string(i), {x, kBeadTo + 9, kBeltTop + 38.5f}, {1, 8, 1}, p["MetalDark"]));
  }
  room.children.push_back(Marker("D_DudeStart", {-50, 120, 22}));
  room.children.push_back(Marker("D_DudeMiddle", {0, 124, 22}));
  room.children.push_back(Marker("D_DudeEnd", {50, 120, 22}));
  NodeDef scene = Object("Scene");
  scene.type = mdl::NODE_ANIMCONTROL;
  scene.rate = 30;
  // The beads first: the belt's track range is the first animated node's.
  for (int k = 0; k < 4; ++k) scene.children.push_back(Bead(k));
  scene.children.push_back(room);
  return scene;
}

NodeDef Beaker(const Palette& p) {
  // One mesh: eight beakers stand on the belts.
  const float w = 4.75f, t = 0.12f, h = 7.0f;
  return Blocks("Beaker",
                {{V3{0, 0, 0.25f}, V3{w, w, 0.25f}}, {V3{0, -w, h}, V3{w, t, h}}, {V3{0, w, h}, V3{w, t, h}},
                 {V3{-w, 0, h}, V3{t, w, h}}, {V3{w, 0, h}, V3{t, w, h}}, {V3{0, -w - 0.4f, 13.7f}, V3{1.2f, 0.4f, 0.3f}}},
                p["Glass"]);
}

// The fluid rises from the beaker's floor; the game scales it by the fill and
// tints it. Unlit: the player reads its layers' colours against the target
// lines, and the lab's lights would darken them to a few shades of brown.
NodeDef Fluid(const Palette& p) {
  const float top = 13.0f / 1.1f;
  NodeDef f = Object("Fluid");
  f.children = {Block("Fluid_Outer", {0, 0, top / 2}, {4.4f, 4.4f, top / 2}, p["White"]),
                Block("Fluid_Inner", {0, 0, top / 2}, {3.6f, 3.6f, top / 2 + 0.05f}, p["White"])};
  return Unlit(f);
}

// The stream reaches up from its front into the nozzle.
NodeDef Pour(const Palette& p) {
  NodeDef s = Object("FluidPour");
  s.children = {Block("Pour01", {0, 0, 8}, {0.9f, 0.9f, 8}, p["White"]), Block("Pour02", {0, 0, 8}, {0.5f, 0.5f, 8.05f}, p["White"])};
  return Unlit(s);  // the fluid's own stream
}

// A target line across the beaker's front, with the arrow of its stick
// direction beside the beaker (dx, dz: where the arrow points).
NodeDef Line(const std::string& name, const std::string& colour, float dx, float dz, const Palette& p) {
  // The line, the arrow's stem, then its head in three steps narrowing to
  // the tip: one mesh, for sixteen lines stand on the beakers.
  const float ax = 6.4f, ay = -5.0f;
  const float along = 1.1f;
  std::vector<std::array<V3, 2>> boxes = {
      {V3{0, -5.0f, 0}, V3{5.4f, 0.15f, 0.22f}},
      {V3{ax - dx * 0.5f, ay, -dz * 0.5f}, V3{dx != 0 ? along : 0.3f, 0.15f, dz != 0 ? along : 0.3f}}};
  const float widths[3] = {1.3f, 0.85f, 0.4f};
  for (int k = 0; k < 3; ++k) {
    const float at = 0.7f + 0.38f * static_cast<float>(k);
    boxes.push_back({V3{ax + dx * at, ay, dz * at}, V3{dx != 0 ? 0.2f : widths[k], 0.15f, dz != 0 ? 0.2f : widths[k]}});
  }
  // Unlit, as the fluid: the line is read against the fluid's colour.
  return Unlit(Blocks(name, boxes, p[colour]));
}

NodeDef Face(int character, const Palette& p) {
  NodeDef f = Ball("Face" + std::to_string(character), {0, 0, 0}, 1.0f, p["Skin"]);
  // The cap names its player: unlit, so that the lab's dim coloured lights
  // cannot turn one player's colour into another's.
  f.children.push_back(Unlit(Blocks(
      "Cap", {{V3{0, 0, 0.85f}, V3{1.05f, 1.05f, 0.35f}}, {V3{0, -1.0f, 0.6f}, V3{1.05f, 0.4f, 0.12f}}}, p.Character(character))));
  f.children.push_back(Blocks("Features",
                              {{V3{-0.38f, -0.92f, 0.15f}, V3{0.15f, 0.1f, 0.2f}},
                               {V3{0.38f, -0.92f, 0.15f}, V3{0.15f, 0.1f, 0.2f}},
                               {V3{0, -0.92f, -0.42f}, V3{0.38f, 0.1f, 0.1f}}},
                              p["Eye"]));
  return f;
}

// A nozzle over a beaker: its tip (the stream's place) at its origin, its
// body above, the face on its front. `style` 0 to 2 gives its shape.
NodeDef Nozzle(const std::string& name, int style, const Palette& p) {
  NodeDef body = Object(name + "Body");
  body.children = {Block("Tip", {0, 0, 1}, {1.1f, 1.1f, 1}, p["MetalDark"]), Marker("D_Drip01", {0, 0, 0}),
                   Marker("D_PlayerFace01", {0, -5.6f, 10})};
  if (style == 0) {
    body.children.push_back(Block("Tank", {0, 0, 11}, {3.2f, 3.2f, 9}, p["Metal"]));
  } else if (style == 1) {
    body.children.push_back(Ball("Tank", {0, 0, 9}, 4.2f, p["Metal"]));
    body.children.push_back(Block("Neck", {0, 0, 16}, {1.5f, 1.5f, 4}, p["Metal"]));
  } else {
    body.children.push_back(Block("Tank", {0, 0, 11}, {2.6f, 2.6f, 9}, p["Metal"]));
    body.children.push_back(Block("FinL", {-3.6f, 0, 8}, {1, 2, 5}, p["MetalDark"]));
    body.children.push_back(Block("FinR", {3.6f, 0, 8}, {1, 2, 5}, p["MetalDark"]));
  }
  // Idle: a slow sway; pour: it dips and stays down.
  return Animated(name,
                  {Track(2.0f, {{0, 0, 0}, {0, 0, 0.4f}, {0, 0, 0}}, {0.0f, 0.08f, 0.0f}),
                   Track(0.6f, {{0, 0, 0}, {0, 0, -1.6f}, {0, 0, -1.6f}})},
                  {body});
}

// A burst over the rim in a colour: more rays for a better grade. One mesh.
NodeDef Burst(const std::string& name, const std::string& colour, int rays, float length, const Palette& p) {
  std::vector<NodeDef> parts = {Ball(name, {0, 0, 18}, 0.9f + 0.15f * static_cast<float>(rays), p[colour])};
  for (int r = 0; r < rays; ++r) {
    NodeDef ray = Block(name + "Ray" + std::to_string(r), {0, 0, 0}, {length, 0.2f, 0.35f}, p[colour]);
    ray = TurnedY(ray, kPi * static_cast<float>(r) / static_cast<float>(rays));
    ray.Translate(0, -0.3f, 18);
    parts.push_back(ray);
  }
  return Merged(name, parts);
}

NodeDef Host(const Palette& p) {
  NodeDef body = Object("Coat");
  body.children = {Mesh(Box({0, 0, 6}, {3.6f, 2.6f, 6}, p["Coat"])), Ball("Head", {0, 0, 15}, 3.5f, p["Skin"]),
                   Block("Goggles", {0, 3.1f, 16}, {2.6f, 0.6f, 0.9f}, p["Goggles"]),
                   Block("Hair", {0, -0.5f, 18.2f}, {3.2f, 3, 0.8f}, p["Grey"]),
                   Block("Tie", {0, 2.7f, 8}, {0.6f, 0.2f, 3}, p["Blue"])};
  NodeDef h = Animated("HostC9",
                       {Track(2.0f, {{0, 0, 0}, {0, 0, 0.8f}, {0, 0, 0}}),
                        Track(0.8f, {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}}, {-0.12f, 0.0f, 0.12f}),
                        Track(1.5f, {{0, 0, 0}, {0, -1.5f, 4}, {0, 0, 0}}, {0.0f, 0.3f, 0.0f})},
                       {body});
  for (int k = 0; k < 3; ++k) h.transform[k * 5] = 1.6f;
  return h;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p), Beaker(p), Fluid(p), Pour(p),
                            Line("LineL", "Yellow", -1, 0, p), Line("LineU", "Red", 0, 1, p),
                            Line("LineD", "Blue", 0, -1, p), Line("LineR", "Green", 1, 0, p)};
  for (int c = 0; c < 6; ++c) m.push_back(Face(c, p));
  m.push_back(Ball("CloudDark", {0, 0, 0}, 1.0f, p["Grey"]));  // not loaded
  m.push_back(Ball("CloudBright", {0, 0, 0}, 1.0f, p["Sprite"]));
  NodeDef ring = Object("FluidRing");
  ring.children = {Annulus("Fluid_Ring01", {0, 0, 0}, 3.3f, 4.4f, p["White"], 24),
                   Annulus("Fluid_Ring", {0, 0, 0.05f}, 3.6f, 4.1f, p["White"], 24)};
  m.push_back(Unlit(ring));  // the fluid's surface and drops, as the fluid
  m.push_back(Unlit(Ball("FluidDrop", {0, 0, 0}, 0.3f, p["White"])));
  m.push_back(Ball("Bubble", {0, 0, 0}, 0.35f, p["Sprite"]));
  for (int s = 0; s < 3; ++s) m.push_back(Nozzle("Nozzle" + std::to_string(s + 1), s, p));
  // The success models by grade, plain to high, each blue, red, green, yellow.
  const char* const colours[4] = {"Blue", "Red", "Green", "Yellow"};
  const int rays[4] = {0, 2, 3, 4};
  const float lengths[4] = {0, 3.5f, 4.5f, 6};
  const char* const suffix[4] = {"3", "2", "1", ""};
  for (int g = 0; g < 4; ++g)
    for (int c = 0; c < 4; ++c)
      m.push_back(Burst(std::string(colours[c]) + suffix[g], colours[c], rays[g], lengths[g], p));
  m.push_back(Ball("CloudShift", {0, 0, 0}, 1.0f, p["Sprite"]));
  m.push_back(Host(p));
  m.push_back(Blocks("Star1", {{V3{0, 0, 0}, V3{1.0f, 0.05f, 0.2f}}, {V3{0, 0, 0}, V3{0.2f, 0.05f, 1.0f}}}, p["White"]));
  m.push_back(Annulus("BlastRing", {0, 0, 0}, 0.8f, 1.0f, p["Sprite"], 24));
  return m;
}

}  // namespace

DISC_FILE("BMG17.vrq", [] { return GraphicsArchive(Colours(), Members()); });
