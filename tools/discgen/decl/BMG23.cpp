// Duru Zaruvod ("BMG23"): a round sand platform of radius 3150 at z 0,
// high over a desert with three pyramids under a blue sky. The platform's
// middle (within 800) is grey stone and its outer band (from 2825) red
// sandstone, so the dirt the buggies throw (only between the two) is seen
// to come from the sand; its side drops 150. The hidden collision model
// "master_d" is the platform's top as a fan of triangles; the start markers
// "d_start0" to "d_start3" stand at 1300 from the middle on the four
// compass points, each facing the middle. Each buggy C0 to C5 is its
// character's colour with a white front bumper and a dark roll bar; its one
// track (a second) bobs the body 4 down and up about its rest pose at the
// middle, which carries the driver's seat "CH_Dummy"; its four wheels
// "tire0" to "tire3" (0 and 1 in front) each have a white spoke, so that
// they are seen to roll and steer, over the contact points "tire_dummy0" to
// "tire_dummy3". The ball is a white and navy beach ball, the golden ball
// orange with bronze segments, unlike any buggy (both 17 across, drawn at
// three times that); a brown clod, a tan dust puff, a pale shadow disc the
// game darkens, and the six drivers CHAR0 to CHAR5 (two tracks: driving and
// airborne).
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kPi = 3.14159265f;
constexpr float kPlatform = 3150.0f;
constexpr int kSegments = 64;

Palette Colours() {
  Palette p("BMG23");
  p.Add("Sand", {215, 185, 125, 255});
  p.Add("Stone", {150, 150, 145, 255});
  p.Add("Sandstone", {175, 95, 60, 255});
  p.Add("Cliff", {130, 100, 70, 255});
  p.Add("Desert", {225, 200, 140, 255});
  p.Add("Pyramid", {200, 170, 110, 255});
  p.Add("Sky", {110, 160, 230, 255});
  p.Add("BallNavy", {20, 30, 110, 255});
  p.Add("Gold", {255, 140, 10, 255});
  p.Add("GoldBand", {150, 85, 0, 255});
  p.Add("Tyre", {25, 25, 25, 255});
  p.Add("Clod", {120, 80, 40, 255});
  p.Add("Dust", {210, 190, 150, 110});
  p.Add("Shadow", {255, 255, 255, 150});
  return p;
}

// A flat polygon of radius r at height z facing up, as a fan of triangles
// about the centre (no sliver triangles, which the collision queries must
// never see).
mdl::MeshDef Fan(float r, float z, uint16_t material, bool collidable) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = collidable;
  m.positions.push_back({0, 0, z});
  m.normals.push_back({0, 0, 1});
  for (int k = 0; k < kSegments; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / kSegments;
    m.positions.push_back({r * std::sin(a), r * std::cos(a), z});
    m.normals.push_back({0, 0, 1});
  }
  for (int k = 0; k < kSegments; ++k) {
    const uint16_t a = static_cast<uint16_t>(1 + k), b = static_cast<uint16_t>(1 + (k + 1) % kSegments);
    // Anticlockwise seen from above.
    m.triangles.insert(m.triangles.end(), {0, b, a});
  }
  return m;
}

// The platform's side, from z 0 down to -depth.
NodeDef Skirt(float r, float depth, uint16_t material) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  for (int k = 0; k <= kSegments; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / kSegments;
    for (float z : {0.0f, -depth}) {
      m.positions.push_back({r * std::sin(a), r * std::cos(a), z});
      m.normals.push_back({std::sin(a), std::cos(a), 0});
    }
  }
  for (int k = 0; k < kSegments; ++k) {
    const uint16_t a = static_cast<uint16_t>(2 * k);
    m.triangles.insert(m.triangles.end(), {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 1), uint16_t(a + 3),
                                           uint16_t(a + 2)});
  }
  NodeDef n = Object("Skirt");
  n.children = {mdl::Mesh(m)};
  return n;
}

NodeDef Pyramid(const std::string& name, V3 c, float half, float height, uint16_t material) {
  mdl::MeshDef m;
  m.material = material;
  m.flags = 0x01;
  const V3 top = {c[0], c[1], c[2] + height};
  const float cs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int k = 0; k < 4; ++k) {
    const float* a = cs[k];
    const float* b = cs[(k + 1) % 4];
    const V3 pa = {c[0] + a[0] * half, c[1] + a[1] * half, c[2]};
    const V3 pb = {c[0] + b[0] * half, c[1] + b[1] * half, c[2]};
    const float nx = (a[0] + b[0]) * 0.5f, ny = (a[1] + b[1]) * 0.5f;
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    for (const V3& v : {pa, pb, top}) {
      m.positions.push_back(v);
      m.normals.push_back({nx * 0.8f, ny * 0.8f, 0.6f});
    }
    m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
  }
  NodeDef n = Object(name);
  n.children = {mdl::Mesh(m)};
  return n;
}

NodeDef Start(int i, float heading) {
  NodeDef m = Object("d_start" + std::to_string(i));
  const float s = std::sin(heading), c = std::cos(heading);
  // Rows: right, ahead (the heading from +y towards +x), up.
  const float t[16] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, -1300 * s, -1300 * c, 0, 1};
  for (int k = 0; k < 16; ++k) m.transform[k] = t[k];
  return m;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  NodeDef top = Object("Platform");
  top.children = {Annulus("Middle", {0, 0, 0.5f}, 0, 800, p["Stone"], kSegments),
                  Annulus("Sand", {0, 0, 0.5f}, 800, 2825, p["Sand"], kSegments),
                  Annulus("Rim", {0, 0, 0.5f}, 2825, kPlatform, p["Sandstone"], kSegments),
                  Skirt(kPlatform, 150, p["Cliff"])};
  root.children.push_back(top);
  NodeDef floor = Object("master_d");
  floor.children = {mdl::Mesh(Fan(kPlatform, 0, p["Stone"], true))};
  root.children.push_back(floor);
  // Each marker faces the middle.
  const float headings[4] = {0, kPi / 2, kPi, 3 * kPi / 2};
  for (int i = 0; i < 4; ++i) root.children.push_back(Start(i, headings[i]));
  NodeDef land = Object("Desert");
  land.children = {Annulus("Ground", {0, 0, -1800}, 0, 16000, p["Desert"], 48),
                   Pyramid("Pyramid0", {-7000, 6000, -1800}, 1800, 2200, p["Pyramid"]),
                   Pyramid("Pyramid1", {-2500, 8500, -1800}, 1200, 1500, p["Pyramid"]),
                   Pyramid("Pyramid2", {6500, -5000, -1800}, 1500, 1900, p["Pyramid"]),
                   Bowl("Sky", {0, 0, -1800}, 17000, kPi, p["Sky"])};
  root.children.push_back(land);
  return root;
}

// A wheel about the x axis with a white spoke across its face.
NodeDef Wheel(const std::string& name, V3 at, const Palette& p) {
  NodeDef w = Object(name);
  w.Translate(at[0], at[1], at[2]);
  mdl::MeshDef m;
  m.material = p["Tyre"];
  m.flags = 0x01;
  const int n = 12;
  const float r = 20, hw = 8;
  for (int k = 0; k <= n; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / n;
    for (float x : {-hw, hw}) {
      m.positions.push_back({x, r * std::sin(a), r * std::cos(a)});
      m.normals.push_back({0, std::sin(a), std::cos(a)});
    }
  }
  for (int k = 0; k < n; ++k) {
    const uint16_t a = static_cast<uint16_t>(2 * k);
    m.triangles.insert(m.triangles.end(), {a, uint16_t(a + 2), uint16_t(a + 1), uint16_t(a + 1), uint16_t(a + 2),
                                           uint16_t(a + 3)});
  }
  NodeDef tread = Object("Tread");
  tread.children = {mdl::Mesh(m)};
  w.children = {tread, Block("Spoke", {0, 0, 0}, {hw + 1, 3, r - 2}, p["White"])};
  return w;
}

NodeDef Buggy(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  NodeDef seat = Marker("CH_Dummy", {0, -8, 36});
  for (int k : {0, 5, 10}) seat.transform[k] = 2.5f;
  // One mesh per colour.
  NodeDef body = Blocks("Chassis", {{{{0, 0, 30}, {28, 46, 9}}}, {{{0, 28, 41}, {20, 14, 3}}}}, own);
  body.children.insert(body.children.end(),
                       {Block("Bumper", {0, 50, 28}, {30, 4, 6}, p["White"]),
                        Blocks("RollBar",
                               {{{{-20, -22, 58}, {2.5f, 2.5f, 20}}},
                                {{{20, -22, 58}, {2.5f, 2.5f, 20}}},
                                {{{0, -22, 78}, {22, 2.5f, 2.5f}}}},
                               p["Dark"]),
                        Block("Engine", {0, -44, 42}, {14, 8, 8}, p["Grey"]), seat});
  NodeDef root = Animated("BuggyC" + std::to_string(c), {Track(1.0f, {{0, 0, -4}, {0, 0, 4}})}, {body});
  const V3 tyres[4] = {{-38, 34, 20}, {38, 34, 20}, {-38, -34, 20}, {38, -34, 20}};
  for (int k = 0; k < 4; ++k) {
    root.children.push_back(Wheel("tire" + std::to_string(k), tyres[k], p));
    root.children.push_back(Marker("tire_dummy" + std::to_string(k), {tyres[k][0], tyres[k][1], 10}));
  }
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (int c = 0; c < 6; ++c) m.push_back(Buggy(c, p));
  m.push_back(StripedBall("Ball", 17, p["White"], p["BallNavy"]));
  m.push_back(StripedBall("GoldBall", 17, p["Gold"], p["GoldBand"]));
  m.push_back(Block("Dirt", {0, 0, 0}, {3, 3, 2.5f}, p["Clod"]));
  m.push_back(Ball("Dust", {0, 0, 0}, 9, p["Dust"]));
  m.push_back(Annulus("CarShadow", {0, 0, 0}, 0, 62, p["Shadow"], 16));
  for (NodeDef& f : Figures("Driver", p, {1.0f, 0.6f})) m.push_back(f);
  return m;
}

}  // namespace

DISC_FILE("BMG23.vrq", [] { return GraphicsArchive(Colours(), Members()); });
