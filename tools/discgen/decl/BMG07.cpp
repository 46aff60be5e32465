// Zazidiz' ire Vizoror ("BMG07"): a pool table shaped as a cross along the
// diagonals (each arm 34 wide, reaching 53 from the centre), green felt in
// brown cushions, the hidden cushion mesh "wall_col" and the pocket-mouth
// boxes "pocket_col" at the eight outer corners, the turning bar "deflector"
// in the middle, the hole and pocket dummies ("hole_01" .. "hole_08",
// "d_pocket1" .. "d_pocket8", clockwise from the upper left of the screen),
// the ball start spots "ball_start00" .. "03" near each player's arm end, the
// piano player's seat "pelko_dummy", four centre lights a side
// ("d_clight_Nl", "d_clight_Nr") and a strip of eleven side lights along each
// player's arm ("d_slight_P_J"). The figures hold a cue out to the ball;
// their idle, shot and turning tracks are 1.2, 0.8 and 0.6 s.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kHalfWidth = 17.0f;   // of an arm
constexpr float kReach = 53.0f;       // of an arm from the centre
constexpr float kStart = 40.0f;       // the ball start spot from the centre
constexpr float kPocketInset = 2.5f;  // the pocket centre inside its corner
constexpr float kCos45 = 0.70710678f;

Palette Colours() {
  Palette p("BMG07");
  p.Add("Felt", {40, 130, 70, 255});
  p.Add("Cushion", {120, 70, 35, 255});
  p.Add("Floor", {70, 45, 35, 255});
  p.Add("Hole", {15, 15, 15, 255});
  p.Add("Brass", {210, 170, 60, 255});
  p.Add("Shadow", {0, 0, 0, 140});
  p.Add("Fire", {250, 140, 30, 220});
  p.Add("Scorch", {20, 15, 10, 200});
  p.Add("Flash", {255, 255, 230, 200});
  p.Add("Piano", {25, 20, 30, 255});
  p.Add("Pelko", {160, 90, 200, 255});
  p.Add("Lamp", {90, 90, 90, 255});
  p.Add("Lit", {255, 250, 200, 255});
  return p;
}

// The table's own frame (x along the north-east arm) to the scene's.
V3 World(float x, float y, float z = 0) { return {(x - y) * kCos45, (x + y) * kCos45, z}; }

// The eight pocket corners in the table's frame, in the order of the pockets.
const float kCorners[8][2] = {{kHalfWidth, kReach},   {kReach, kHalfWidth},   {kReach, -kHalfWidth},
                              {kHalfWidth, -kReach},  {-kHalfWidth, -kReach}, {-kReach, -kHalfWidth},
                              {-kReach, kHalfWidth},  {-kHalfWidth, kReach}};
// Each player's arm: its direction in the table's frame (0 south-west, 1
// south-east, 2 north-west, 3 north-east).
const float kArms[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

V3 Inset(int pocket) {
  const float x = kCorners[pocket][0], y = kCorners[pocket][1];
  const float sx = x > 0 ? 1.0f : -1.0f, sy = y > 0 ? 1.0f : -1.0f;
  return {x - sx * kPocketInset, y - sy * kPocketInset, 0};
}

// The cushions of the cross: each arm's end and its two sides.
std::vector<NodeDef> Cushions(const std::string& prefix, uint16_t material, bool collide) {
  std::vector<NodeDef> out;
  auto add = [&](V3 c, V3 half) {
    const std::string name = prefix + std::to_string(out.size());
    out.push_back(collide ? CollisionBox(name, c, half, material) : Block(name, c, half, material));
  };
  const float side = (kReach - kHalfWidth) / 2, mid = (kReach + kHalfWidth) / 2;
  for (float s : {-1.0f, 1.0f}) {
    add({s * (kReach + 1), 0, 2}, {1, kHalfWidth + 2, 2});
    add({0, s * (kReach + 1), 2}, {kHalfWidth + 2, 1, 2});
    for (float t : {-1.0f, 1.0f}) {
      add({s * mid, t * (kHalfWidth + 1), 2}, {side, 1, 2});
      add({t * (kHalfWidth + 1), s * mid, 2}, {1, side, 2});
    }
  }
  return out;
}

NodeDef Table(const Palette& p) {
  NodeDef t = Object("Table");
  // A quarter turn of 45 degrees: the table's x runs north-east.
  t.transform[0] = kCos45;
  t.transform[1] = kCos45;
  t.transform[4] = -kCos45;
  t.transform[5] = kCos45;
  // The felt, and the base with its pedestal and cushions: a mesh each.
  NodeDef top = Object("Top");
  top.children.push_back(Block("FeltA", {0, 0, -1}, {kReach, kHalfWidth, 1}, p["Felt"]));
  top.children.push_back(Block("FeltB", {0, 0, -1}, {kHalfWidth, kReach, 1}, p["Felt"]));
  top.children.push_back(Block("BaseA", {0, 0, -4}, {kReach + 2, kHalfWidth + 2, 2}, p["Cushion"]));
  top.children.push_back(Block("BaseB", {0, 0, -4}, {kHalfWidth + 2, kReach + 2, 2}, p["Cushion"]));
  top.children.push_back(Block("Pedestal", {0, 0, -14}, {10, 10, 9}, p["Cushion"]));
  for (NodeDef& c : Cushions("Cushion", p["Cushion"], false)) top.children.push_back(c);
  t.children.push_back(Joined(top));
  NodeDef walls = Object("wall_col");
  walls.children = Cushions("Wall", p["Cushion"], true);
  t.children.push_back(walls);
  NodeDef mouths = Object("pocket_col");
  for (int i = 0; i < 8; ++i) {
    const V3 c = Inset(i);
    mouths.children.push_back(CollisionBox("Mouth" + std::to_string(i), {c[0], c[1], 2}, {4, 4, 2}, p["Hole"]));
  }
  t.children.push_back(mouths);
  // Each player's strip of lights along the top of the left cushion of his arm.
  for (int pl = 0; pl < 4; ++pl) {
    const float ax = kArms[pl][0], ay = kArms[pl][1];
    for (int j = 0; j < 11; ++j) {
      const float s = kHalfWidth + 3 + j * 3.1f;
      char name[16];
      std::snprintf(name, sizeof name, "d_slight_%d_%d", pl, j);
      // Left of a player facing the centre from his arm's end.
      t.children.push_back(Marker(name, {ax * s + ay * (kHalfWidth + 1), ay * s - ax * (kHalfWidth + 1), 4.3f}));
    }
  }
  return t;
}

NodeDef Deflector(const Palette& p) {
  NodeDef d = Object("deflector");
  d.children = {Block("Bar", {0, 0, 2}, {2, 13, 2}, p["Brass"]), Ball("Hub", {0, 0, 4}, 2.5f, p["Dark"])};
  return d;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children.push_back(Pad("Floor", {0, 0, -23.1f}, 300, p["Floor"]));
  root.children.push_back(Table(p));
  root.children.push_back(Deflector(p));
  for (int i = 0; i < 8; ++i) {
    const V3 c = Inset(i);
    const V3 w = World(c[0], c[1], 0.1f);
    char name[16];
    std::snprintf(name, sizeof name, "hole_%02d", i + 1);
    root.children.push_back(Marker(name, w));
    std::snprintf(name, sizeof name, "d_pocket%d", i + 1);
    root.children.push_back(Marker(name, w));
  }
  for (int pl = 0; pl < 4; ++pl) {
    char name[16];
    std::snprintf(name, sizeof name, "ball_start%02d", pl);
    root.children.push_back(Marker(name, World(kArms[pl][0] * kStart, kArms[pl][1] * kStart, 1.9f)));
  }
  root.children.push_back(Marker("pelko_dummy", {0, 58, -23}));
  for (int i = 0; i < 4; ++i) {
    const float y = 36.0f - 24.0f * i;
    root.children.push_back(Marker("d_clight_" + std::to_string(i) + "l", {-72, y, -10}));
    root.children.push_back(Marker("d_clight_" + std::to_string(i) + "r", {72, y, -10}));
  }
  return root;
}

// The piano player at his piano, swaying on his one track.
NodeDef Pelko(const Palette& p) {
  NodeDef body = Block("PelkoBody", {0, 0, 10}, {5, 3.5f, 10}, p["Pelko"]);
  body.children.push_back(Ball("PelkoHead", {0, 0, 24}, 4.5f, p["Pelko"]));
  NodeDef swaying = Animated("Pelko", {Track(2.0f, {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}}, {-0.2f, 0.2f, -0.2f})}, {body});
  NodeDef root = Object("PelkoSeat");
  root.children = {swaying, Block("Piano", {0, 11, 8}, {16, 5, 8}, p["Piano"])};
  return root;
}

NodeDef Light(const std::string& name, const std::string& on, float size, const Palette& p) {
  NodeDef l = Ball(name, {0, 0, 0}, size, p["Lamp"]);
  l.children.push_back(Ball(on, {0, 0, 0}, size * 1.25f, p["Lit"]));
  return l;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // Idle, shot, turning. Each figure stands behind its ball with the cue out
  // to it.
  for (NodeDef& f : Figures("Dude", p, {1.2f, 0.8f, 0.6f}, {Block("Cue", {0.8f, 8.5f, 5}, {0.35f, 6.5f, 0.35f}, p["Brass"])})) {
    f.children[0].children[0].Translate(0, -15, -3);
    m.push_back(f);
  }
  m.push_back(Block("Cue", {0, 0, 0}, {0.35f, 6.5f, 0.35f}, p["Brass"]));
  m.push_back(Sign("BallShadow", {0, 0, 0}, 1.9f, 1.9f, p["Shadow"]));
  m.push_back(Ball("Explosion", {0, 0, 0}, 4, p["Fire"]));
  m.push_back(Pad("Crater", {0, 0, 0}, 3, p["Scorch"]));
  for (int c = 0; c < 6; ++c) {
    NodeDef ball = Ball("Ball" + std::to_string(c), {0, 0, 0}, 1.9f, p.Character(c));
    ball.children.push_back(Ball("Spot", {0, 0, 1.4f}, 0.7f, p["White"]));
    m.push_back(ball);
  }
  m.push_back(Pad("PocketNorm", {0, 0, 0}, 4.5f, p["Hole"]));
  m.push_back(Pad("PocketNotNorm", {0, 0, 0.05f}, 4.5f, p["White"]));
  m.push_back(Pelko(p));
  m.push_back(Light("CenterLight", "clight_on", 2.5f, p));
  m.push_back(Light("SideLight", "slight_on", 0.9f, p));
  m.push_back(Ball("Whack", {0, 0, 0}, 3, p["Flash"]));
  m.push_back(Pad("Ring", {0, 0, 0.5f}, 6, p["Flash"]));
  return m;
}

}  // namespace

DISC_FILE("BMG07.vrq", [] { return GraphicsArchive(Colours(), Members()); });
