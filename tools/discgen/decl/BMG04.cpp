// Cannon Fodder ("BMG04"): the arena of four cannons on a circle of 250, each
// with its coloured beam, floor spot and shadow, trash cans with their
// shadows between them; the cannon with its barrel "cannon" and seat
// "ch_dummy" at the barrel's top; the target (its wobble track 0.5 s, past the
// 0.33 s the bounce reads), the crosshair, the blue glow and the rings; the
// figures C0 to C5 with their in-cannon, flight and tumble tracks.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

const char* const kBeam[4] = {"g", "r", "y", "b"};

Palette Colours() {
  Palette p("BMG04");
  p.Add("Floor", {110, 80, 50, 255});
  p.Add("Wall", {70, 40, 25, 255});
  p.Add("g", {90, 230, 110, 110});
  p.Add("r", {235, 90, 90, 110});
  p.Add("y", {235, 230, 70, 110});
  p.Add("b", {90, 140, 235, 110});
  p.Add("Spot", {255, 250, 200, 150});
  p.Add("Shadow", {0, 0, 0, 140});
  p.Add("Metal", {150, 155, 170, 255});
  p.Add("Can", {90, 110, 90, 255});
  p.Add("Ring", {220, 40, 40, 255});
  p.Add("Bull", {250, 220, 40, 255});
  p.Add("Cross", {60, 255, 60, 255});
  p.Add("Glow", {120, 170, 255, 160});
  return p;
}

V3 CannonAt(int k, float radius) {
  const float a = k * 1.5707963f;
  // (0, r) turned about z by k quarter turns.
  return {radius * std::sin(a), radius * std::cos(a), 0};
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children.push_back(Pad("Floor", {0, 0, 0}, 420, p["Floor"]));
  root.children.push_back(Block("WallN", {0, 430, 60}, {430, 10, 60}, p["Wall"]));
  root.children.push_back(Block("WallS", {0, -430, 60}, {430, 10, 60}, p["Wall"]));
  root.children.push_back(Block("WallE", {430, 0, 60}, {10, 430, 60}, p["Wall"]));
  root.children.push_back(Block("WallW", {-430, 0, 60}, {10, 430, 60}, p["Wall"]));
  for (int k = 0; k < 4; ++k) {
    const V3 c = CannonAt(k, 250);
    const std::string n = kBeam[k];
    root.children.push_back(Block(n + "_beam", {c[0], c[1], 120}, {10, 10, 120}, p[n]));
    root.children.push_back(Pad(n + "_spot", {c[0], c[1], 0.3f}, 30, p["Spot"]));
    root.children.push_back(Pad(n + "_shadow", {c[0] * 0.92f, c[1] * 0.92f, 0.2f}, 22, p["Shadow"]));
  }
  // Two trash cans between each pair of cannons, each with two shadows.
  for (int j = 0; j < 8; ++j) {
    const float a = (j + 0.5f) * 0.7853982f;
    const V3 at = {330 * std::sin(a), 330 * std::cos(a), 0};
    char name[32];
    std::snprintf(name, sizeof name, "trashcan%02d", j);
    root.children.push_back(Block(name, {at[0], at[1], 14}, {8, 8, 14}, p["Can"]));
    std::snprintf(name, sizeof name, "tcan_shadow%02d", j);
    root.children.push_back(Pad(name, {at[0] + 6, at[1] - 6, 0.2f}, 10, p["Shadow"]));
    std::snprintf(name, sizeof name, "tcan_shadow%02d", j + 8);
    root.children.push_back(Pad(name, {at[0] - 6, at[1] + 6, 0.25f}, 9, p["Shadow"]));
  }
  return root;
}

// The barrel points up +z at rest and tips forward (+y) as it pitches.
NodeDef Cannon(const Palette& p) {
  NodeDef root = Object("Cannon");
  root.children.push_back(Block("Base", {0, 0, -8}, {14, 14, 8}, p["Metal"]));
  NodeDef barrel = Object("cannon");
  barrel.children = {Block("Tube", {0, 0, 10}, {7, 7, 10}, p["Dark"]), Block("Band", {0, 0, 18}, {7.5f, 7.5f, 1.5f}, p["Metal"]),
                     Marker("ch_dummy", {0, 0, 16})};
  root.children.push_back(barrel);
  return root;
}

NodeDef Cursor(const Palette& p) {
  NodeDef root = Object("Cursor");
  root.children = {Block("N", {0, 9, 0}, {6, 1.2f, 0.5f}, p["White"]), Block("S", {0, -9, 0}, {6, 1.2f, 0.5f}, p["White"]),
                   Block("E", {9, 0, 0}, {1.2f, 6, 0.5f}, p["White"]), Block("W", {-9, 0, 0}, {1.2f, 6, 0.5f}, p["White"])};
  return root;
}

NodeDef Target(const Palette& p) {
  NodeDef body = Object("TargetBody");
  body.children = {Pad("Outer", {0, 0, 0}, 75, p["Ring"]), Pad("Middle", {0, 0, 0.2f}, 44, p["White"]),
                   Pad("Bullseye", {0, 0, 0.4f}, 14, p["Bull"])};
  return Animated("Target", {Track(0.5f, {{0, 0, 0}, {0, 0, -6}})}, {body});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  // In the cannon, flying, tumbling in.
  std::vector<NodeDef> m = Figures("Dude", p, {1.5f, 1.0f, 1.2f});
  m.push_back(Scene(p));
  m.push_back(Cannon(p));
  m.push_back(Cursor(p));
  m.push_back(Target(p));
  m.push_back(Pad("TargetShadow", {0, 0, 0.1f}, 70, p["Shadow"]));
  m.push_back(Animated("BlueFX", {Track(1.0f, {{0, 0, 0}, {0, 0, 2}})}, {Ball("Glow", {0, 0, 0}, 10, p["Glow"])}));
  m.push_back(Ball("Ring", {0, 0, 0}, 4, p["Glow"]));
  m.push_back(Ball("Ring2", {0, 0, 0}, 3, p["Bull"]));
  return m;
}

}  // namespace

DISC_FILE("BMG04.vrq", [] { return GraphicsArchive(Colours(), Members()); });
