// Rodir Udurod' ("BMG24"): a walled lake 8400 by 5400 (x within 4200, y
// within 2700) with its surface at z 0, under a sky dome, with grass beyond
// the walls. Along each wall a brown mud bank rises out of the water; three
// rows of wooden jump ramps cross the lake along x: the middle row (y 0)
// ramps 1 to 6, whose middle pair (x -700 and 700) is taller and flanks the
// hoop, the upper row (y 1500) ramps 7 to 10 and the lower row (y -1500)
// ramps 11 to 14, and a low mud island lies in the middle under the hoop.
// Each ramp is a hump rising along x from both sides to a ridge, with two
// grey bulbs on its ridge ends and a glow over each ("Ramp%dBulb%02d",
// "Ramp%dGlow%02d"). The hidden collision meshes are the ground
// "CT_Main_Dummy" (the banks and the island), the walls "CW_Main_Dummy" and the
// ramps "CR_Main_Dummy"; the visible ramps and banks stand a little above
// them, where a boat's 35 radius sphere carries its hull. The water is three
// sheets ("BottomWater" deep blue, "MiddleWater" and "TopWater"
// translucent), with lily pads ("Lillies") near the corners; the start
// markers "D_PlayerStart1" to "D_PlayerStart4" (players 1 and 2 at the west
// end facing east, 3 and 4 at the east end facing west) run along the upper
// and lower rows.
//
// The balloon places "D_Collect_01" to "D_Collect_50" and the hoop's place
// "D_Collect_Hoop" (COLLECT) lie on the boats' flights: the first thirteen
// over the ramps of the wake points "D_RampWake01" to "D_RampWake13" (RAMP:
// the outer foot of ramps 1 to 13), the rest along the rows, higher where it
// takes a faster jump or two. The boats B0 to B5 are their characters'
// colours with a white bow, a dark windscreen and the nodes "ch_dummy" (the
// seat), "D_Front_L", "D_Middle_R", "D_Middle_L" and "D_Back"; the drivers
// C0 to C5 have six tracks and a "propeller_dummy" behind them. The hoop is
// an orange and white ring facing y with eleven glows "Glow01" to "Glow11"
// round it and a flag on one side; the balloons are dark red, lime and
// blue, each with a knot and a string; then the light (a yellow lamp that
// spins on its one track), the blast ring (facing y, as the hoop), the
// propeller (one white blade tip; it hangs under the driver, drawn larger), and small spray, wake, mud and balloon
// shreds, white where the game tints them.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kLakeX = 4200.0f, kLakeY = 2700.0f;
constexpr float kBank = 400.0f;                     // the banks' width
constexpr float kBankLow = -60.0f, kBankHigh = 20.0f;  // the banks' collision heights
constexpr float kLift = 28.0f;                      // visible ramps and banks over their collision
constexpr float kRampFoot = -40.0f;

struct RAMPDEF {
  float x, y;
  float top;    // the ridge's height (collision)
  float run;    // from a foot to the ridge along x
  float half;   // half width along y
  float end;    // the ends' run along y
};

// Ramps 1 to 14 in order.
const RAMPDEF kRamps[14] = {
    {-2700, 0, 70, 260, 220, 80},   {-1700, 0, 70, 260, 220, 80},   {-700, 0, 130, 400, 240, 90},
    {700, 0, 130, 400, 240, 90},    {1700, 0, 70, 260, 220, 80},    {2700, 0, 70, 260, 220, 80},
    {-2400, 1500, 70, 260, 220, 80}, {-800, 1500, 70, 260, 220, 80}, {800, 1500, 70, 260, 220, 80},
    {2400, 1500, 70, 260, 220, 80}, {-2400, -1500, 70, 260, 220, 80}, {-800, -1500, 70, 260, 220, 80},
    {800, -1500, 70, 260, 220, 80}, {2400, -1500, 70, 260, 220, 80},
};

Palette Colours() {
  Palette p("BMG24");
  p.Add("Deep", {20, 55, 110, 255});
  p.Add("MidWater", {40, 110, 170, 150});
  p.Add("TopWater", {110, 185, 225, 90});
  p.Add("Mud", {105, 75, 45, 255});
  p.Add("Stone", {150, 140, 125, 255});
  p.Add("Grass", {95, 140, 60, 255});
  p.Add("Sky", {130, 170, 230, 255});
  p.Add("Plank", {180, 130, 75, 255});
  p.Add("Lily", {50, 120, 45, 255});
  p.Add("Flower", {245, 170, 210, 255});
  p.Add("Bulb", {90, 90, 95, 255});
  p.Add("Hoop", {250, 120, 20, 255});
  p.Add("Red", {190, 0, 0, 255});
  p.Add("Lime", {140, 230, 0, 255});
  p.Add("Blue", {20, 40, 230, 255});
  p.Add("Lamp", {255, 230, 60, 255});
  p.Add("Spray", {215, 235, 255, 255});
  p.Add("Shadow", {15, 30, 60, 255});
  return p;
}

V3 Sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
V3 Unit(V3 v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return l > 0 ? V3{v[0] / l, v[1] / l, v[2] / l} : V3{0, 0, 1};
}

// Flat-shaded faces (each a triangle or a quad of points in order) as one
// mesh; every face's normal is taken to point up or, for a wall, inwards as
// given by its winding.
mdl::MeshDef Faces(const std::vector<std::vector<V3>>& faces, uint16_t material, bool collidable) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = collidable;
  for (const auto& f : faces) {
    const V3 n = Unit(Cross(Sub(f[1], f[0]), Sub(f[2], f[1])));
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    for (const V3& v : f) {
      m.positions.push_back(v);
      m.normals.push_back(n);
    }
    m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
    if (f.size() == 4) m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 2), uint16_t(base + 3)});
  }
  return m;
}

NodeDef FacesNode(const std::string& name, const std::vector<std::vector<V3>>& faces, uint16_t material,
                  bool collidable = false) {
  NodeDef n = Object(name);
  n.children = {mdl::Mesh(Faces(faces, material, collidable))};
  return n;
}

// A flat rectangle at height z facing up.
std::vector<V3> Rect(float x0, float y0, float x1, float y1, float z) {
  return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// A ramp's faces: the two long faces rising along x to the ridge, and the
// two ends rising along y, raised by `lift`.
std::vector<std::vector<V3>> RampFaces(const RAMPDEF& r, float lift) {
  const float z0 = kRampFoot + lift, z1 = r.top + lift;
  const float x0 = r.x - r.run, x1 = r.x + r.run, y0 = r.y - r.half, y1 = r.y + r.half;
  const float ry0 = y0 + r.end, ry1 = y1 - r.end;
  const V3 a = {x0, y0, z0}, b = {x1, y0, z0}, c = {x1, y1, z0}, d = {x0, y1, z0};
  const V3 p = {r.x, ry0, z1}, q = {r.x, ry1, z1};
  return {{a, p, q, d}, {b, c, q, p}, {a, b, p}, {c, d, q}};
}

// The banks along the four walls, from kBankLow at the water's side up to
// kBankHigh at the wall.
std::vector<std::vector<V3>> BankFaces(float lift) {
  const float lo = kBankLow + lift, hi = kBankHigh + lift;
  const float ix = kLakeX - kBank, iy = kLakeY - kBank;
  return {
      {{-kLakeX, kLakeY, hi}, {-kLakeX, iy, lo}, {kLakeX, iy, lo}, {kLakeX, kLakeY, hi}},
      {{-kLakeX, -iy, lo}, {-kLakeX, -kLakeY, hi}, {kLakeX, -kLakeY, hi}, {kLakeX, -iy, lo}},
      {{ix, -kLakeY, lo}, {kLakeX, -kLakeY, hi}, {kLakeX, kLakeY, hi}, {ix, kLakeY, lo}},
      {{-kLakeX, -kLakeY, hi}, {-ix, -kLakeY, lo}, {-ix, kLakeY, lo}, {-kLakeX, kLakeY, hi}},
  };
}

// A low mud island under the hoop, inside the middle square where a boat on
// land may still reverse: a cone of twelve faces.
std::vector<std::vector<V3>> IslandFaces(float lift) {
  std::vector<std::vector<V3>> faces;
  const float r = 220, lo = -60 + lift, hi = 5 + lift;
  for (int k = 0; k < 12; ++k) {
    const float a0 = 2 * kPi * static_cast<float>(k) / 12, a1 = 2 * kPi * static_cast<float>(k + 1) / 12;
    faces.push_back({{r * std::sin(a0), r * std::cos(a0), lo}, {r * std::sin(a1), r * std::cos(a1), lo}, {0, 0, hi}});
  }
  return faces;
}

// The walls, standing from under the water to well over any flight.
std::vector<std::vector<V3>> WallFaces() {
  const float lo = -100, hi = 900;
  return {
      {{-kLakeX, kLakeY, lo}, {kLakeX, kLakeY, lo}, {kLakeX, kLakeY, hi}, {-kLakeX, kLakeY, hi}},
      {{-kLakeX, -kLakeY, lo}, {kLakeX, -kLakeY, lo}, {kLakeX, -kLakeY, hi}, {-kLakeX, -kLakeY, hi}},
      {{kLakeX, -kLakeY, lo}, {kLakeX, kLakeY, lo}, {kLakeX, kLakeY, hi}, {kLakeX, -kLakeY, hi}},
      {{-kLakeX, -kLakeY, lo}, {-kLakeX, kLakeY, lo}, {-kLakeX, kLakeY, hi}, {-kLakeX, -kLakeY, hi}},
  };
}

// The lily pads near the corners, all the pads one mesh and all the flowers
// another.
NodeDef Lillies(const Palette& p) {
  const float pads[][3] = {{-3300, 2000, 60}, {-3150, 2150, 40}, {3300, -2050, 55}, {3450, -1900, 35},
                           {-3350, -2050, 50}, {3250, 2050, 45},  {0, 2100, 50},     {150, -2150, 40}};
  std::vector<mdl::MeshDef> leaves, flowers;
  for (const auto& pad : pads) {
    leaves.push_back(Annulus("Pad", {pad[0], pad[1], 0.5f}, 0, pad[2], p["Lily"], 10).children[0].mesh);
    flowers.push_back(BallMesh({pad[0] + pad[2] * 0.3f, pad[1], 4.5f}, pad[2] * 0.25f, p["Flower"]));
  }
  NodeDef n = Object("Lillies");
  n.children = {mdl::Mesh(MergeMeshes(leaves)), mdl::Mesh(MergeMeshes(flowers))};
  return n;
}

NodeDef Start(int i, V3 at) {
  NodeDef m = Marker("D_PlayerStart" + std::to_string(i), at);
  return m;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Lake");
  // The water.
  root.children.push_back(FacesNode("BottomWater", {Rect(-kLakeX, -kLakeY, kLakeX, kLakeY, -8)}, p["Deep"]));
  root.children.push_back(FacesNode("MiddleWater", {Rect(-kLakeX, -kLakeY, kLakeX, kLakeY, -3)}, p["MidWater"]));
  root.children.push_back(FacesNode("TopWater", {Rect(-kLakeX, -kLakeY, kLakeX, kLakeY, -0.5f)}, p["TopWater"]));
  root.children.push_back(Lillies(p));
  // The banks, walls and grass beyond.
  root.children.push_back(FacesNode("Banks", BankFaces(kLift), p["Mud"]));
  root.children.push_back(FacesNode("Island", IslandFaces(kLift), p["Mud"]));
  const float t = 60, h = 90;
  root.children.push_back(Blocks("Walls",
                                 {{{{0, kLakeY + t, h / 2}, {kLakeX + 2 * t, t, h / 2 + 10}}},
                                  {{{0, -kLakeY - t, h / 2}, {kLakeX + 2 * t, t, h / 2 + 10}}},
                                  {{{kLakeX + t, 0, h / 2}, {t, kLakeY, h / 2 + 10}}},
                                  {{{-kLakeX - t, 0, h / 2}, {t, kLakeY, h / 2 + 10}}}},
                                 p["Stone"]));
  const float g = 5600;
  root.children.push_back(FacesNode("Grass", {Rect(-g, kLakeY, g, g, 40), Rect(-g, -g, g, -kLakeY, 40),
                                              Rect(kLakeX, -kLakeY, g, kLakeY, 40), Rect(-g, -kLakeY, -kLakeX, kLakeY, 40)},
                                    p["Grass"]));
  // The ramps with their lights.
  for (int r = 0; r < 14; ++r) {
    const RAMPDEF& d = kRamps[r];
    const std::string name = "Ramp" + std::to_string(r + 1);
    NodeDef ramp = FacesNode(name, RampFaces(d, kLift), p["Plank"]);
    for (int b = 0; b < 2; ++b) {
      const float y = b == 0 ? d.y - (d.half - d.end) : d.y + (d.half - d.end);
      char bulb[20], glow[20];
      std::snprintf(bulb, sizeof bulb, "Ramp%dBulb%02d", r + 1, b + 1);
      std::snprintf(glow, sizeof glow, "Ramp%dGlow%02d", r + 1, b + 1);
      ramp.children.push_back(Ball(bulb, {d.x, y, d.top + kLift + 8}, 7, p["Bulb"]));
      ramp.children.push_back(Ball(glow, {d.x, y, d.top + kLift + 8}, 11, p["White"]));
    }
    root.children.push_back(ramp);
  }
  // The collision meshes.
  std::vector<std::vector<V3>> ground = BankFaces(0);
  for (const auto& f : IslandFaces(0)) ground.push_back(f);
  root.children.push_back(FacesNode("CT_Main_Dummy", ground, p["Mud"], true));
  root.children.push_back(FacesNode("CW_Main_Dummy", WallFaces(), p["Stone"], true));
  std::vector<std::vector<V3>> ramps;
  for (const RAMPDEF& d : kRamps)
    for (const auto& f : RampFaces(d, 0)) ramps.push_back(f);
  root.children.push_back(FacesNode("CR_Main_Dummy", ramps, p["Plank"], true));
  // The starts.
  const V3 starts[4] = {{-3600, 1600, 0}, {-3600, -1400, 0}, {3600, -1600, 0}, {3600, 1400, 0}};
  for (int i = 0; i < 4; ++i) root.children.push_back(Start(i + 1, starts[i]));
  return root;
}

// The wake points: the outer foot of ramps 1 to 13.
V3 WakePoint(int i) {
  const RAMPDEF& d = kRamps[i];
  const float out = d.x < 0 ? -1.0f : 1.0f;
  return {d.x + out * (d.run + 40), d.y, 0};
}

struct PLACE {
  float x, y, z;
};

// The balloons: the first thirteen over ramps 1 to 13, the rest on the
// flights along the rows.
const PLACE kBalloons[50] = {
    // Over ramps 1 to 13, just past each ridge.
    {-2700, 0, 150}, {-1700, 0, 150}, {-700, 0, 205}, {700, 0, 205}, {1700, 0, 150}, {2700, 0, 150},
    {-2400, 1500, 150}, {-800, 1500, 150}, {800, 1500, 150}, {2400, 1500, 150},
    {-2400, -1500, 150}, {-800, -1500, 150}, {800, -1500, 150},
    // Along the upper row.
    {-1950, 1540, 160}, {-1600, 1460, 120}, {-350, 1540, 160}, {0, 1460, 120}, {350, 1540, 160},
    {1600, 1460, 120}, {1950, 1540, 160}, {3000, 1500, 100}, {-3000, 1500, 100},
    // Along the lower row.
    {-1950, -1540, 160}, {-1600, -1460, 120}, {-350, -1540, 160}, {0, -1460, 120}, {350, -1540, 160},
    {1600, -1460, 120}, {1950, -1540, 160}, {3000, -1500, 100}, {-3000, -1500, 100}, {2400, -1500, 150},
    // Along the middle row: green on the tall ramps' flights, blue higher.
    {-2200, 0, 190}, {2200, 0, 190}, {-1200, 40, 190}, {1200, -40, 190}, {-350, 60, 215}, {350, -60, 215},
    {-1200, -40, 240}, {1200, 40, 240}, {-450, -60, 250}, {450, 60, 250}, {-2200, 60, 235}, {2200, -60, 235},
    // Off the rows, for the wanderers.
    {-3000, 750, 40}, {3000, -750, 40}, {0, 750, 40}, {0, -750, 40}, {-1500, -750, 40}, {1500, 750, 40},
};

NodeDef Collect() {
  NodeDef root = Object("Collect");
  for (int i = 0; i < 50; ++i) {
    char name[20];
    std::snprintf(name, sizeof name, "D_Collect_%02d", i + 1);
    root.children.push_back(Marker(name, {kBalloons[i].x, kBalloons[i].y, kBalloons[i].z}));
  }
  root.children.push_back(Marker("D_Collect_Hoop", {0, 0, 250}));
  return root;
}

NodeDef RampWakes() {
  NodeDef root = Object("RampWakes");
  for (int i = 0; i < 13; ++i) {
    char name[20];
    std::snprintf(name, sizeof name, "D_RampWake%02d", i + 1);
    root.children.push_back(Marker(name, WakePoint(i)));
  }
  return root;
}

// Turns a flat node (facing z) to face y: its y becomes z.
NodeDef FacingY(NodeDef n) {
  const float t[12] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0};
  for (int k = 0; k < 12; ++k) n.transform[k] = t[k];
  return n;
}

NodeDef Hoop(const Palette& p) {
  NodeDef root = Object("Hoop");
  // The ring: sixteen blocks round the opening, each along the ring's
  // tangent in the x-z plane, orange and white by turns (one mesh each).
  std::vector<mdl::MeshDef> ring[2];
  for (int k = 0; k < 16; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / 16.0f;
    const float c = std::cos(a), s = std::sin(a);
    mdl::MeshDef b = mdl::Box({0, 0, 0}, {10, 6, 5}, k % 2 ? p["White"] : p["Hoop"]);
    for (size_t i = 0; i < b.positions.size(); ++i) {
      const V3 v = b.positions[i], n = b.normals[i];
      b.positions[i] = {v[0] * c + v[2] * s + 49 * s, v[1], -v[0] * s + v[2] * c + 49 * c};
      b.normals[i] = {n[0] * c + n[2] * s, n[1], -n[0] * s + n[2] * c};
    }
    ring[k % 2].push_back(b);
  }
  root.children.push_back(mdl::Mesh(MergeMeshes(ring[0])));
  root.children.push_back(mdl::Mesh(MergeMeshes(ring[1])));
  // Eleven glows round the ring, none at the bottom; a flag on its left.
  for (int i = 0; i < 11; ++i) {
    const float a = kPi * (-0.8f + 1.6f * static_cast<float>(i) / 10.0f);
    char name[12];
    std::snprintf(name, sizeof name, "Glow%02d", i + 1);
    root.children.push_back(Ball(name, {66 * std::sin(a), 0, 66 * std::cos(a)}, 6, p["White"]));
  }
  root.children.push_back(Block("Pole", {-70, 0, 20}, {2, 2, 40}, p["Dark"]));
  root.children.push_back(Block("Flag", {-82, 0, 52}, {12, 1, 8}, p["Red"]));
  return root;
}

// A balloon with its knot and string, one mesh in its colour.
NodeDef Balloon(const std::string& name, uint16_t colour) {
  NodeDef b = Object(name);
  b.children = {mdl::Mesh(MergeMeshes({BallMesh({0, 0, 0}, 22, colour), mdl::Box({0, 0, -23}, {3, 3, 3}, colour),
                                       mdl::Box({0, 0, -40}, {0.8f, 0.8f, 15}, colour)}))};
  return b;
}

NodeDef Boat(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  NodeDef root = Object("BoatC" + std::to_string(c));
  root.children = {Block("Hull", {0, -4, 8}, {21, 38, 11}, own),
                   Blocks("Bow", {{{{0, 40, 6}, {15, 6, 9}}}, {{{0, 49, 5}, {7, 4, 7}}}}, p["White"]),
                   Block("Screen", {0, 16, 24}, {17, 2, 5}, p["Dark"]), Block("Motor", {0, -42, 16}, {8, 5, 8}, p["Grey"])};
  NodeDef seat = Marker("ch_dummy", {0, -8, 19});
  for (int k : {0, 5, 10}) seat.transform[k] = 1.8f;
  root.children.push_back(seat);
  root.children.push_back(Marker("D_Front_L", {-12, 48, 6}));
  root.children.push_back(Marker("D_Middle_R", {22, 0, 0}));
  root.children.push_back(Marker("D_Middle_L", {-22, 0, 0}));
  root.children.push_back(Marker("D_Back", {0, -44, 0}));
  return root;
}

// The propeller turns about its y axis; it hangs under the driver's seat,
// which is drawn 1.8 times larger.
NodeDef Propeller(const Palette& p) {
  NodeDef root = Object("Propeller");
  root.children = {Blocks("Blades", {{{{0, 0, 0}, {5, 0.6f, 0.9f}}}, {{{0, 0, 0}, {0.9f, 0.6f, 5}}}}, p["Dark"]),
                   Block("TipA", {4.5f, 0, 0}, {1.2f, 0.7f, 1.1f}, p["White"])};
  return root;
}

NodeDef Light(const Palette& p) {
  NodeDef lamp = Ball("Lamp", {0, 0, 0}, 10, p["Lamp"]);
  lamp.children.insert(lamp.children.end(), {Block("Handle", {0, 0, 12}, {2, 2, 5}, p["Dark"]), Block("Fin", {9, 0, 0}, {4, 1, 3}, p["Dark"])});
  return Animated("Light", {Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, kPi, 2 * kPi})}, {lamp});
}

NodeDef Sky(const Palette& p) { return Bowl("Sky", {0, 0, -1500}, 6500, kPi, p["Sky"]); }

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (int c = 0; c < 6; ++c) m.push_back(Boat(c, p));
  for (NodeDef& f : Figures("Driver", p, {1.0f, 1.0f, 1.0f, 1.0f, 1.2f, 0.8f}, {Marker("propeller_dummy", {0, -15, -5})}))
    m.push_back(f);
  m.push_back(Sky(p));
  m.push_back(Collect());
  m.push_back(Light(p));
  m.push_back(FacingY(Annulus("BlastRing", {0, 0, 0}, 1.6f, 2.0f, p["White"], 24)));
  m.push_back(Hoop(p));
  m.push_back(Balloon("RedBalloon", p["Red"]));
  m.push_back(Balloon("LimeBalloon", p["Lime"]));
  m.push_back(Balloon("BlueBalloon", p["Blue"]));
  m.push_back(Propeller(p));
  m.push_back(Ball("Bubble", {0, 0, 0}, 3, p["Spray"]));
  m.push_back(Ball("Bubble1", {0, 0, 0}, 3, p["Spray"]));
  m.push_back(FacesNode("WakeSide", {Rect(-10, -3, 10, 3, 0.5f)}, p["White"]));
  m.push_back(Ball("EngineSplash", {0, 0, 0}, 3, p["Spray"]));
  m.push_back(FacesNode("WakeRamp", {Rect(-30, -8, 30, 8, 0.5f)}, p["White"]));
  m.push_back(Block("Dirt", {0, 0, 0}, {2.5f, 2.5f, 2}, p["White"]));
  m.push_back(RampWakes());
  m.push_back(FacesNode("MudTrack", {Rect(-6, -4, 6, 4, 0.3f)}, p["White"]));
  m.push_back(Block("Shred", {0, 0, 0}, {4, 3, 0.5f}, p["White"]));
  m.push_back(FacesNode("Reflection", {Rect(-22, -44, 22, 44, 0.3f)}, p["Shadow"]));
  return m;
}

}  // namespace

DISC_FILE("BMG24.vrq", [] { return GraphicsArchive(Colours(), Members()); });
