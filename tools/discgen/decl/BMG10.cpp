// Zureruzu Rude ("BMG10"): a backdrop of a dark star wall ("StarField"),
// scattered stars ("StarField01") and an orange planet ("Planet"); the six
// ships C0 to C5, each a hull in its character's colour with a cockpit, its
// nodes "ZRot", "XRot" and "YRot" for yaw, pitch and roll, the aiming axis
// "CannonBack00"/"CannonFront00", two cannons, the hit point "Center", the
// missile mount "Bomb", four spark points and its jets, and a one-second bob;
// the jet and missile flames, the aim cursor and the green target reticle;
// the double-laser halo and power-up with their twelve orbiting bits on a
// turning track; the red missile with its flame and exhaust points; the
// yellow laser shot with its two glares and the cyan double-power torpedo;
// the grey asteroid (radius 36), its chunks, the blast rings and the muzzle
// flashes.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

const char* const kOrbits[12] = {"oup01_OrbitX_01", "oup01_OrbitX_02", "oup01_OrbitY_01", "oup01_OrbitY_02",
                                 "oup02_OrbitY_01", "oup02_OrbitY_02", "oup02_OrbitZ_01", "oup02_OrbitZ_02",
                                 "oup03_OrbitX_01", "oup03_OrbitX_02", "oup03_OrbitZ_01", "oup03_OrbitZ_02"};

Palette Colours() {
  Palette p("BMG10");
  p.Add("Space", {10, 12, 40, 255});
  p.Add("Star", {250, 250, 220, 255});
  p.Add("Planet", {220, 120, 50, 255});
  p.Add("Cockpit", {150, 220, 250, 255});
  p.Add("Flame", {255, 150, 40, 200});
  p.Add("Reticle", {60, 240, 80, 255});
  p.Add("Bit", {80, 240, 250, 255});
  p.Add("Missile", {220, 30, 30, 255});
  p.Add("Laser", {255, 230, 60, 255});
  p.Add("Torpedo", {120, 250, 255, 230});
  p.Add("Rock", {130, 115, 100, 255});
  p.Add("Chunk", {100, 85, 70, 255});
  p.Add("Blast", {255, 180, 80, 160});
  p.Add("Blast3", {200, 220, 255, 160});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children.push_back(Block("StarField", {0, 1300, 0}, {1100, 5, 800}, p["Space"]));
  // The scattered stars are one mesh: the game only ever finds the field.
  std::vector<std::array<V3, 2>> stars;
  for (int k = 0; k < 40; ++k) {
    const float x = std::fmod(k * 263.0f, 1800.0f) - 900.0f, z = std::fmod(k * 157.0f, 1200.0f) - 600.0f;
    stars.push_back({V3{x, 1250, z}, V3{3, 1, 3}});
  }
  root.children.push_back(Blocks("StarField01", stars, p["Star"]));
  root.children.push_back(Ball("Planet", {350, 1150, 180}, 130, p["Planet"]));
  return root;
}

NodeDef Ship(int c, const Palette& p) {
  NodeDef hull = Block("Hull", {0, 0, 0}, {6, 11, 3}, p.Character(c));
  NodeDef roll = Object("YRot");
  roll.children = {hull,
                   Block("WingL", {-11, -2, 0}, {6, 4, 1}, p.Character(c)),
                   Block("WingR", {11, -2, 0}, {6, 4, 1}, p.Character(c)),
                   Ball("Cockpit", {0, 1, 4}, 3.5f, p["Cockpit"]),
                   Block("Nose", {0, 12, 0}, {2, 2, 1.5f}, p["Dark"]),
                   Marker("CannonBack00", {0, -10, 0}),
                   Marker("CannonFront00", {0, 10, 0}),
                   Marker("CannonBack01", {-12, -4, 0}),
                   Marker("CannonFront01", {-12, 10, 0}),
                   Marker("CannonBack02", {12, -4, 0}),
                   Marker("CannonFront02", {12, 10, 0}),
                   Marker("Center", {0, 0, 0}),
                   Marker("Bomb", {0, 0, -5}),
                   Marker("Damage01", {-16, -2, 0}),
                   Marker("Damage03", {-8, -8, 0}),
                   Marker("Damage02", {16, -2, 0}),
                   Marker("Damage04", {8, -8, 0}),
                   Marker("JetBlast_0", {-4, -12, 0}),
                   Marker("JetBlast_1", {4, -12, 0})};
  NodeDef pitch = Object("XRot");
  pitch.children = {roll};
  // The craft rides above its place, where the chase camera looks.
  NodeDef yaw = Object("ZRot");
  yaw.Translate(0, 0, 30);
  yaw.children = {pitch};
  return Animated("Ship" + std::to_string(c), {Track(1.0f, {{0, 0, -1.5f}, {0, 0, 1.5f}})}, {yaw});
}

// Twelve orbiting points on three turning rings, a full turn a second.
NodeDef Orbits(const std::string& name, float radius) {
  std::vector<NodeDef> bits;
  for (int k = 0; k < 12; ++k) {
    const float a = 6.2831853f * k / 12.0f;
    bits.push_back(Marker(kOrbits[k], {radius * std::cos(a), radius * std::sin(a) * 0.4f, radius * std::sin(a)}));
  }
  return Animated(name, {Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 3.1415926f, 6.2831853f})}, bits);
}

NodeDef Reticle(const Palette& p) {
  NodeDef root = Object("RetTarget");
  root.children = {Block("Top", {0, 0, 8}, {8, 0.5f, 1}, p["Reticle"]), Block("Bottom", {0, 0, -8}, {8, 0.5f, 1}, p["Reticle"]),
                   Block("Left", {-8, 0, 0}, {1, 0.5f, 8}, p["Reticle"]), Block("Right", {8, 0, 0}, {1, 0.5f, 8}, p["Reticle"])};
  return root;
}

NodeDef Missile(const Palette& p) {
  NodeDef root = Object("Missile");
  root.children = {Block("Body", {0, 0, 0}, {2, 8, 2}, p["Missile"]), Block("Fins", {0, -6, 0}, {4, 1, 4}, p["Dark"]),
                   Marker("JetBlast", {0, -8, 0}), Marker("Exhaust01", {0, -6, 0}), Marker("Exhaust02", {0, -9, 0})};
  return root;
}

NodeDef Laser(const Palette& p) {
  NodeDef root = Object("Laser");
  NodeDef g1 = Object("Glare01");
  g1.children = {Block("Glare01Face", {0, 0, 0}, {3, 0.2f, 1}, p["Laser"])};
  NodeDef g2 = Object("Glare02");
  g2.children = {Block("Glare02Face", {0, 0, 0}, {1, 0.2f, 3}, p["Laser"])};
  root.children = {Block("Beam", {0, 0, 0}, {1, 7, 1}, p["Laser"]), g1, g2};
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (int c = 0; c < 6; ++c) m.push_back(Ship(c, p));
  m.push_back(Block("RocketExhaust", {0, -10, 0}, {4, 10, 4}, p["Flame"]));
  m.push_back(Block("BombExhaust", {0, -5, 0}, {2, 5, 2}, p["Flame"]));
  m.push_back(Block("RetAim", {0, 0, 0}, {2, 0.5f, 2}, p["White"]));
  m.push_back(Reticle(p));
  m.push_back(Orbits("DLAnim", 18));
  m.push_back(Ball("DLBit", {0, 0, 0}, 0.5f, p["Bit"]));
  m.push_back(Missile(p));
  m.push_back(Laser(p));
  m.push_back(Ball("DLFire", {0, 0, 0}, 0.12f, p["Torpedo"]));
  m.push_back(Block("AsteroidChunk", {0, 0, 0}, {6, 5, 4}, p["Chunk"]));
  m.push_back(Pad("BlastRing", {0, 0, 0}, 1.5f, p["Blast"]));
  m.push_back(Pad("BlastRing3", {0, 0, 0}, 1.5f, p["Blast3"]));
  m.push_back(Ball("LaserFlash", {0, 0, 0}, 0.5f, p["Laser"]));
  m.push_back(Ball("DLFlash", {0, 0, 0}, 0.5f, p["Torpedo"]));
  m.push_back(Ball("Asteroid", {0, 0, 0}, 36, p["Rock"]));
  m.push_back(Orbits("DLCollect", 40));
  return m;
}

}  // namespace

DISC_FILE("BMG10.vrq", [] { return GraphicsArchive(Colours(), Members()); });
