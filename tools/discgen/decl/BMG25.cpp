// Vadod Ovorevi ("BMG25"): an underwater arena seen by four divers. The scene
// (drawn at 1.5 times its size by the game) is a round sand floor inside a
// striped rock wall under a bright opening in the surface ("t_hole"), a rock
// pillar in the middle for the octopus, the sixteen spots the tentacles rise
// from ("Dummy01" to "Dummy16", on two rings), the divers' starts ("start01"
// to "start04") and twelve arrow markers round the wall ("marker01" to
// "marker12"); "collision" is the floor, the wall and the pillar as
// collidable meshes, which the game hides. A tentacle is a coral stem with a
// cream hoop in the plane of its stem, its middle "center" and its stem's
// "arm", rising out of the floor (track 0) and swaying (track 1). Divers lie
// along +y with a dark mask at the front and a grey tank on the back, in the
// character's colour; the plain ones are a body and a head only. The octopus
// turns with its two eyes on one side; the junk is a can, a boot, a bottle and
// a plank.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
// The scene's own units: the game draws it 1.5 times larger.
constexpr float kWallRadius = 300.0f;
constexpr float kPillarRadius = 40.0f;
constexpr float kPillarTop = 130.0f;
constexpr float kSurface = 280.0f;
// Tentacle spots, in world units, and the hoop in the tentacle's own.
constexpr float kInnerRing = 170.0f, kOuterRing = 330.0f;
constexpr float kHoopCentre = 100.0f, kHoopRadius = 35.0f;

Palette Colours() {
  Palette p("BMG25");
  p.Add("Sand", {196, 180, 130, 255});
  p.Add("SandDark", {170, 150, 105, 255});
  p.Add("Rock", {55, 75, 105, 255});
  p.Add("RockDark", {40, 55, 80, 255});
  p.Add("Surface", {170, 230, 240, 110});
  p.Add("Coral", {235, 120, 55, 255});
  p.Add("Hoop", {250, 240, 205, 255});
  p.Add("HoopBand", {200, 90, 40, 255});
  p.Add("Octopus", {160, 62, 38, 255});
  p.Add("Eye", {250, 250, 240, 255});
  p.Add("Pupil", {10, 10, 10, 255});
  p.Add("Arrow", {255, 255, 255, 255});
  p.Add("ArrowTip", {255, 150, 20, 255});
  p.Add("Mask", {20, 25, 35, 255});
  p.Add("Tank", {150, 155, 160, 255});
  p.Add("Silt", {210, 195, 150, 200});
  p.Add("Bubble", {220, 245, 255, 150});
  p.Add("Can", {175, 175, 185, 255});
  p.Add("Boot", {95, 60, 35, 255});
  p.Add("Bottle", {125, 140, 115, 255});
  p.Add("Plank", {120, 85, 50, 255});
  p.Add("Fish", {255, 140, 0, 255});
  return p;
}

V3 Polar(float radius, float degrees, float z) {
  const float a = degrees * kPi / 180.0f;
  return {radius * std::sin(a), radius * std::cos(a), z};
}

// A hoop: a ring of the radius in the x-z plane about c, of tubes of
// `thick` half size, every other piece banded so that it reads as a ring.
NodeDef Hoop(const std::string& name, V3 c, float radius, float thick, uint16_t material, uint16_t band) {
  NodeDef n = Object(name);
  constexpr int kPieces = 16;
  for (int k = 0; k < kPieces; ++k) {
    const float a0 = 2 * kPi * k / kPieces, a1 = 2 * kPi * (k + 1) / kPieces;
    mdl::MeshDef m;
    m.material = k % 2 ? band : material;
    m.flags = 0x01;
    constexpr int kAround = 8;
    for (const float a : {a0, a1}) {
      const V3 centre = {c[0] + radius * std::sin(a), c[1], c[2] + radius * std::cos(a)};
      const V3 out = {std::sin(a), 0, std::cos(a)};
      for (int j = 0; j <= kAround; ++j) {
        const float b = 2 * kPi * j / kAround;
        const V3 d = {out[0] * std::cos(b), std::sin(b), out[2] * std::cos(b)};
        m.positions.push_back({centre[0] + thick * d[0], centre[1] + thick * d[1], centre[2] + thick * d[2]});
        m.normals.push_back(d);
      }
    }
    for (int j = 0; j < kAround; ++j) {
      const uint16_t a = static_cast<uint16_t>(j), b = static_cast<uint16_t>(j + 1),
                     d = static_cast<uint16_t>(j + kAround + 1), e = static_cast<uint16_t>(j + kAround + 2);
      m.triangles.insert(m.triangles.end(), {a, d, b, b, d, e});
    }
    n.children.push_back(mdl::Mesh(m));
  }
  return n;
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Object("Scene");
  // The sand lies a little under the collision floor.
  scene.children.push_back(Annulus("Floor", {0, 0, -4}, 0, kWallRadius, p["Sand"], 24, p["SandDark"]));
  scene.children.push_back(Tube("Wall", {0, 0, 0}, kWallRadius, kWallRadius, -4, kSurface, p["Rock"], 24, p["RockDark"]));
  scene.children.push_back(Tube("Pillar", {0, 0, 0}, kPillarRadius, kPillarRadius, -4, kPillarTop - 40, p["Rock"], 12,
                                p["RockDark"], 1, 1));
  scene.children.push_back(Annulus("t_hole", {0, 0, kSurface}, 0, kWallRadius, p["Surface"], 24));
  // A few stones along the wall, where nothing swims through them.
  std::vector<NodeDef> stones;
  for (int k = 0; k < 8; ++k) stones.push_back(Block("Stone", Polar(kWallRadius - 14, 22.5f + 45.0f * k, 4), {10, 10, 8}, p["RockDark"]));
  scene.children.push_back(Merged("Stones", stones));
  NodeDef collision = Object("collision");
  collision.children = {Collidable(Annulus("Ground", {0, 0, 0}, 0, kWallRadius, p["Sand"], 24)),
                        Collidable(Tube("Side", {0, 0, 0}, kWallRadius, kWallRadius, 0, 320, p["Rock"], 24)),
                        Collidable(Tube("Column", {0, 0, 0}, kPillarRadius, kPillarRadius, 0, kPillarTop, p["Rock"], 12,
                                        -1, 1))};
  scene.children.push_back(collision);
  // Inner spots at 0, 45 ... degrees, outer ones between them (world units
  // over the scene's scale).
  for (int k = 0; k < 16; ++k) {
    const bool inner = k < 8;
    const V3 at = Polar((inner ? kInnerRing : kOuterRing) / 1.5f, 45.0f * (k % 8) + (inner ? 0.0f : 22.5f), 0);
    char name[16];
    std::snprintf(name, sizeof name, "Dummy%02d", k + 1);
    scene.children.push_back(Marker(name, at));
  }
  for (int k = 0; k < 4; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "start%02d", k + 1);
    scene.children.push_back(Marker(name, Polar(170, 45.0f + 90.0f * k, 0)));
  }
  for (int k = 0; k < 12; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "marker%02d", k + 1);
    scene.children.push_back(Marker(name, Polar(kWallRadius - 12, 15.0f + 30.0f * k, 110)));
  }
  return scene;
}

NodeDef Tentacle(const Palette& p) {
  std::vector<NodeDef> parts = {Tube("Stem", {0, 0, 0}, 7, 7, -140, kHoopCentre - kHoopRadius, p["Coral"], 10, -1, 0, 1)};
  for (int k = 0; k < 5; ++k) parts.push_back(Ball("Sucker", {0, 6.5f, -20.0f + 16.0f * k}, 2.2f, p["Hoop"]));
  parts.push_back(Hoop("Loop", {0, 0, kHoopCentre}, kHoopRadius, 9, p["Hoop"], p["HoopBand"]));
  NodeDef body = Merged("TentacleBody", parts);
  body.children.push_back(Marker("center", {0, 0, kHoopCentre}));
  body.children.push_back(Marker("arm", {0, 0, -10}));
  // Track 0: up out of the floor; track 1: a slow sway.
  const std::vector<PQKey> rise = Track(1.5f, {{0, 0, -250}, {0, 0, -120}, {0, 0, 0}});
  const std::vector<PQKey> sway = Track(4.0f, {{0, 0, 0}, {6, 0, 0}, {0, 0, 0}, {-6, 0, 0}, {0, 0, 0}},
                                        {0, 0.05f, 0, -0.05f, 0});
  return Animated("Tentacle", {rise, sway}, {body});
}

// The diver lies along +y, its back up.
NodeDef Diver(const std::string& name, int character, const Palette& p, bool detailed) {
  const uint16_t own = p.Character(character);
  std::vector<NodeDef> parts = {Block("Torso", {0, -2, 0}, {5, 11, 3.5f}, own), Ball("Head", {0, 13, 0.5f}, 4.5f, own)};
  if (detailed) {
    parts.push_back(Block("Mask", {0, 16.5f, 1.5f}, {3.5f, 1.2f, 2}, p["Mask"]));
    parts.push_back(Block("Tank", {0, -2, 5}, {2.5f, 7, 2}, p["Tank"]));
    parts.push_back(Block("FinL", {-3, -17, 0}, {2.5f, 4, 0.8f}, p["Mask"]));
    parts.push_back(Block("FinR", {3, -17, 0}, {2.5f, 4, 0.8f}, p["Mask"]));
  } else {
    parts.push_back(Block("Legs", {0, -16, 0}, {4, 4, 1.5f}, own));
  }
  NodeDef body = Merged("Torso", parts);
  if (detailed) body.children.push_back(Marker("Bubble", {0, 17, 4}));
  // Track 0: hovering; track 1: the stroke, a quicker and deeper bob.
  const std::vector<PQKey> hover = Track(2.0f, {{0, 0, 0}, {0, 0, 1.2f}, {0, 0, 0}});
  const std::vector<PQKey> swim = Track(1.0f, {{0, 0, 0}, {0.8f, 0, 1.5f}, {0, 0, 0}, {-0.8f, 0, -1.5f}, {0, 0, 0}},
                                        {0, 0.08f, 0, -0.08f, 0});
  return Animated(name, {hover, swim}, {body});
}

NodeDef Octopus(const Palette& p) {
  std::vector<NodeDef> parts = {Ball("Mantle", {0, 0, 112}, 24, p["Octopus"])};
  // The eyes look along +y: the octopus is seen to turn.
  for (const float x : {-9.0f, 9.0f}) {
    parts.push_back(Ball("Eye", {x, 19, 110}, 6, p["Eye"]));
    parts.push_back(Ball("Pupil", {x, 24, 110}, 2.5f, p["Pupil"]));
  }
  for (int k = 0; k < 8; ++k) {
    parts.push_back(Block("Leg", Polar(24, 22.5f + 45.0f * k, 92), {5, 5, 12}, p["Octopus"]));
    parts.push_back(Ball("Tip", Polar(30, 22.5f + 45.0f * k, 80), 5, p["Octopus"]));
  }
  NodeDef body = Merged("OctopusBody", parts);
  return Animated("Octopus", {Track(4.0f, {{0, 0, 0}, {0, 0, 3}, {0, 0, 0}})}, {body});
}

NodeDef Arrow(const Palette& p) {
  NodeDef body = Merged("ArrowBody", {Block("Shaft", {0, -6, 0}, {2, 8, 1.5f}, p["Arrow"]),
                                       Block("BarbL", {-4, 4, 0}, {4.5f, 1.5f, 1.5f}, p["ArrowTip"]),
                                       Block("BarbR", {4, 4, 0}, {4.5f, 1.5f, 1.5f}, p["ArrowTip"]),
                                       Block("Point", {0, 7, 0}, {2, 2, 1.5f}, p["ArrowTip"])});
  return Animated("Arrow", {Track(10.0f, {{0, 0, 0}, {0, 6, 8}, {0, 0, 0}})}, {body});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p), Hoop("Ring", {0, 0, 0}, 20, 4, p["Hoop"], p["HoopBand"])};
  for (int c = 0; c < 6; ++c) m.push_back(Diver("DiverC" + std::to_string(c), c, p, true));
  m.push_back(Tentacle(p));
  m.push_back(Block("Fish", {0, 0, 0}, {2, 6, 3}, p["Fish"]));
  m.push_back(Ball("Silt", {0, 0, 0}, 3, p["Silt"]));
  m.push_back(Ball("Bubble", {0, 0, 0}, 3, p["Bubble"]));
  m.push_back(Octopus(p));
  m.push_back(Arrow(p));
  // The junk is drawn by the hundred: one mesh each.
  m.push_back(Merged("Can", {Tube("Can", {0, 0, -5}, 3.5f, 3.5f, 0, 10, p["Can"], 8, -1, 1, 1)}));
  m.push_back(Merged("Boot", {Block("Leg", {0, 0, 3}, {3, 3, 6}, p["Boot"]), Block("Foot", {0, 4, -2}, {3, 6, 2}, p["Boot"])}));
  m.push_back(Merged("Bottle", {Block("Belly", {0, 0, 0}, {3, 3, 6}, p["Bottle"]),
                                Block("Neck", {0, 0, 8}, {1.2f, 1.2f, 3}, p["Bottle"])}));
  m.push_back(Block("Plank", {0, 0, 0}, {2, 12, 1}, p["Plank"]));
  m.push_back(Pad("Refractor", {0, 0, 0}, 10, p["Surface"]));
  for (int c = 0; c < 6; ++c) m.push_back(Diver("DiverC" + std::to_string(c) + "_L", c, p, false));
  return m;
}

}  // namespace

DISC_FILE("BMG25.vrq", [] { return GraphicsArchive(Colours(), Members()); });
