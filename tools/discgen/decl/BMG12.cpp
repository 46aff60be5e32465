// Daridu Zirer ("BMG12"), seen from the front: a log cabin's party room on a
// plank floor, its side walls at x = +-71 with a doorway in each (y 22 to
// 56, the pigs' way out and in) and the yard of dark earth beyond; at the
// back a raised stage (top at z 14) where the four players stand, the
// cabin's back wall behind them and a disco ball over the room that swings
// (the scene's one track). The hidden "collision" holds the walls beside the
// doorways, the stage's front and a rail along the front edge, where the
// pigs are stopped. The couch is teal, the dressers dark walnut, each with
// its hidden collision box and a wobble track; the balloons lime and plum on
// strings at the nine "DummyBalloonNN". The pigs: the tan one shakes orange
// maracas, the brown one blows a silver horn ("horn_dummy" at its mouth),
// the charcoal one twirls a blue and white rattle; each has an idle and a
// walk track. The counter's digits are white glyphs on a dark plate, for the
// game to tint. The figures C0 to C5 (idle, pull and think tracks) carry the
// "center" where the counter hangs above the head, turned to face the camera
// with them, and Grunda's and Ziko's hair.
#include <array>
#include <string>
#include <vector>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;
using mdl::Box;
using mdl::Mesh;

constexpr float kWallIn = 71.0f;   // the walls' inner face
constexpr float kWallOut = 79.0f;
constexpr float kDoorLow = 22.0f;  // the doorway, wide enough for a pig to pass
constexpr float kDoorHigh = 56.0f;
constexpr float kFront = -100.0f;
constexpr float kStage = 84.0f;    // the stage's front
constexpr float kBack = 112.0f;
constexpr float kWallHeight = 46.0f;

// Boxes of one colour as one mesh: one draw for all of them.
mdl::MeshDef Boxes(const std::vector<std::array<V3, 2>>& boxes, uint16_t material) {
  mdl::MeshDef all;
  for (const auto& b : boxes) {
    const mdl::MeshDef one = Box(b[0], b[1], material);
    const uint16_t base = static_cast<uint16_t>(all.positions.size());
    all.material = one.material;
    all.flags = one.flags;
    all.positions.insert(all.positions.end(), one.positions.begin(), one.positions.end());
    all.normals.insert(all.normals.end(), one.normals.begin(), one.normals.end());
    all.uvs.insert(all.uvs.end(), one.uvs.begin(), one.uvs.end());
    for (uint16_t t : one.triangles) all.triangles.push_back(static_cast<uint16_t>(base + t));
  }
  return all;
}

Palette Colours() {
  Palette p("BMG12");
  p.Add("Floor", {205, 165, 115, 255});
  p.Add("Plank", {175, 135, 90, 255});
  p.Add("Log", {120, 72, 38, 255});
  p.Add("Stage", {150, 100, 60, 255});
  p.Add("Yard", {105, 88, 70, 255});
  p.Add("Couch", {30, 105, 115, 255});
  p.Add("Cushion", {50, 140, 150, 255});
  p.Add("Walnut", {92, 58, 34, 255});
  p.Add("Brass", {215, 175, 80, 255});
  p.Add("Pig1", {232, 188, 145, 255});
  p.Add("Pig2", {150, 95, 55, 255});
  p.Add("Pig3", {92, 88, 95, 255});
  p.Add("Snout", {200, 120, 110, 255});
  p.Add("Maraca", {225, 95, 30, 255});
  p.Add("Horn", {205, 205, 215, 255});
  p.Add("Rattle", {50, 80, 200, 255});
  p.Add("Lime", {175, 215, 35, 255});
  p.Add("Plum", {125, 30, 110, 255});
  p.Add("String", {230, 230, 230, 255});
  p.Add("Plate", {35, 35, 45, 255});
  p.Add("Disco", {210, 215, 230, 255});
  p.Add("Mirror", {120, 160, 230, 255});
  p.Add("Hair", {250, 245, 200, 255});
  return p;
}

NodeDef Room(const Palette& p) {
  NodeDef room = Object("Room");
  const float depth = kBack - kFront;
  room.children = {
      Block("Yard", {0, 0, -1.5f}, {260, 200, 1}, p["Yard"]),
      Block("Floor", {0, (kFront + kBack) / 2, -0.4f}, {kWallIn, depth / 2, 0.4f}, p["Floor"]),
      Block("StageTop", {0, (kStage + kBack) / 2, 7}, {kWallIn, (kBack - kStage) / 2, 7}, p["Stage"]),
      Block("BackWall", {0, kBack + 4, kWallHeight / 2}, {kWallOut, 4, kWallHeight / 2}, p["Log"]),
  };
  // Planks across the floor, so a person sees its depth.
  for (int i = 0; i < 9; ++i)
    room.children.push_back(Block("Plank" + std::to_string(i), {0, kFront + 10 + 20.0f * static_cast<float>(i), 0.05f},
                                  {kWallIn, 0.8f, 0.05f}, p["Plank"]));
  // Each side wall in two pieces either side of its doorway, and a lintel.
  for (int s = -1; s <= 1; s += 2) {
    const float x = s * (kWallIn + kWallOut) / 2, hx = (kWallOut - kWallIn) / 2;
    const std::string side = s < 0 ? "L" : "R";
    room.children.push_back(Block("Wall" + side + "0", {x, (kFront + kDoorLow) / 2, kWallHeight / 2},
                                  {hx, (kDoorLow - kFront) / 2, kWallHeight / 2}, p["Log"]));
    room.children.push_back(Block("Wall" + side + "1", {x, (kDoorHigh + kBack + 8) / 2, kWallHeight / 2},
                                  {hx, (kBack + 8 - kDoorHigh) / 2, kWallHeight / 2}, p["Log"]));
    room.children.push_back(Block("Lintel" + side, {x, (kDoorLow + kDoorHigh) / 2, kWallHeight - 6},
                                  {hx, (kDoorHigh - kDoorLow) / 2, 6}, p["Log"]));
  }
  return room;
}

// The walls beside the doorways, the stage's front and a front rail: what
// the pigs bump into and what their line of sight must clear.
NodeDef Collision(const Palette& p) {
  NodeDef c = Object("collision");
  const float hx = (kWallOut - kWallIn) / 2;
  for (int s = -1; s <= 1; s += 2) {
    const float x = s * (kWallIn + kWallOut) / 2;
    const std::string side = s < 0 ? "L" : "R";
    c.children.push_back(CollisionBox("Col" + side + "0", {x, (kFront - 8 + kDoorLow) / 2, 20},
                                      {hx, (kDoorLow - kFront + 8) / 2, 20}, p["Log"]));
    c.children.push_back(CollisionBox("Col" + side + "1", {x, (kDoorHigh + kBack) / 2, 20},
                                      {hx, (kBack - kDoorHigh) / 2, 20}, p["Log"]));
  }
  c.children.push_back(CollisionBox("ColStage", {0, (kStage + kBack) / 2, 10}, {kWallIn, (kBack - kStage) / 2, 10},
                                    p["Stage"]));
  c.children.push_back(CollisionBox("ColFront", {0, kFront - 4, 10}, {kWallIn, 4, 10}, p["Log"]));
  return c;
}

// A mirror ball on a cord, swinging and turning over the room: patches of
// blue on one side only, so its turn shows.
NodeDef Disco(const Palette& p) {
  NodeDef ball = Ball("DiscoBall", {0, 0, 0}, 5, p["Disco"]);
  ball.children.push_back(Block("Patch0", {0, -4.6f, 1}, {2, 0.6f, 2}, p["Mirror"]));
  ball.children.push_back(Block("Patch1", {4.6f, 0, -1}, {0.6f, 2, 2}, p["Mirror"]));
  ball.children.push_back(Block("Cord", {0, 0, 12}, {0.3f, 0.3f, 8}, p["String"]));
  ball.Translate(0, 20, kWallHeight + 8);
  return ball;
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Animated("Scene",
                           {Track(4.0f, {{-6, 0, 0}, {0, 0, 1}, {6, 0, 0}, {0, 0, 1}, {-6, 0, 0}},
                                  {0.0f, 1.57f, 3.14f, 4.71f, 6.28f})},
                           {Disco(p)});
  // The room stands outside the animated part: only the ball swings.
  scene.children.push_back(Room(p));
  scene.children.push_back(Collision(p));
  // Along the side walls and high in the back corners, clear of the
  // counters and of the room's floor as the camera sees them.
  const float balloons[13][3] = {{-63, 64, 42}, {-63, 84, 56}, {63, 84, 54}, {63, 62, 44}, {-63, -48, 46},
                                 {63, -50, 48}, {-63, 6, 56}, {}, {}, {}, {}, {-38, 92, 74}, {38, 92, 72}};
  for (int i = 0; i < 13; ++i) {
    if (i >= 7 && i <= 10) continue;
    const std::string n = (i < 10 ? "DummyBalloon0" : "DummyBalloon") + std::to_string(i);
    scene.children.push_back(Marker(n, {balloons[i][0], balloons[i][1], balloons[i][2]}));
  }
  return scene;
}

// A pig facing +y, its feet at z 0, about 20 long; its party toy rides on
// the body.
NodeDef Pig(const std::string& name, const std::string& colour, const std::vector<NodeDef>& toy, const Palette& p) {
  NodeDef body = Object(name + "Body");
  // The body, ears and legs in one mesh, the snout and tail in another.
  body.children = {Mesh(Boxes({{V3{0, 0, 8}, V3{5, 9, 4.5f}},
                               {V3{-2.5f, 9, 14.5f}, V3{1, 0.5f, 1.5f}},
                               {V3{2.5f, 9, 14.5f}, V3{1, 0.5f, 1.5f}},
                               {V3{-3, 6, 2}, V3{1.2f, 1.2f, 2}},
                               {V3{3, 6, 2}, V3{1.2f, 1.2f, 2}},
                               {V3{-3, -6, 2}, V3{1.2f, 1.2f, 2}},
                               {V3{3, -6, 2}, V3{1.2f, 1.2f, 2}}},
                              p[colour])),
                   Ball(name + "Head", {0, 10, 10}, 4.5f, p[colour]),
                   Mesh(Boxes({{V3{0, 14.5f, 9}, V3{2, 1, 1.5f}}, {V3{0, -9.8f, 10}, V3{0.6f, 0.8f, 0.6f}}}, p["Snout"]))};
  body.children.insert(body.children.end(), toy.begin(), toy.end());
  // Idle: the head nods and the body sways; walk: a quick trot.
  return Animated(name,
                  {Track(1.5f, {{0, 0, 0}, {0, 0, 0.6f}, {0, 0, 0}}, {0.0f, 0.12f, 0.0f}),
                   Track(0.6f, {{0, 0, 0}, {0, 0, 1.4f}, {0, 0, 0}, {0, 0, 1.4f}, {0, 0, 0}})},
                  {body});
}

NodeDef Maracas(const Palette& p) {
  NodeDef m = Object("Maracas");
  m.children = {Ball("MaracaL", {-7, 12, 13}, 1.8f, p["Maraca"]), Ball("MaracaR", {7, 12, 13}, 1.8f, p["Maraca"]),
                Block("StickL", {-6, 10, 11}, {0.3f, 1.8f, 0.3f}, p["String"]),
                Block("StickR", {6, 10, 11}, {0.3f, 1.8f, 0.3f}, p["String"])};
  return m;
}

NodeDef HornToy(const Palette& p) {
  NodeDef h = Object("Horn");
  h.children = {Block("HornTube", {0, 17, 9.5f}, {0.6f, 2.5f, 0.6f}, p["Horn"]),
                Block("HornBell", {0, 20, 9.5f}, {1.8f, 0.6f, 1.8f}, p["Horn"]), Marker("horn_dummy", {0, 21, 9.5f})};
  return h;
}

NodeDef Rattle(const Palette& p) {
  NodeDef r = Object("Rattle");
  for (int i = 0; i < 4; ++i)
    r.children.push_back(Block("Rattle" + std::to_string(i), {-4.5f + 3.0f * static_cast<float>(i), 15, 12},
                               {1.5f, 0.5f, 0.8f}, p[i % 2 ? "String" : "Rattle"]));
  return r;
}

// A digit as a 3 by 5 glyph of white cells on a dark plate, facing -y.
NodeDef Digit(int d, const Palette& p) {
  static const char* const kGlyphs[10][5] = {
      {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
      {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
      {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
      {"###", "#.#", "###", "..#", "###"}};
  NodeDef n = Block("Digit" + std::to_string(d), {0, 0.6f, 0}, {3.6f, 0.4f, 5.6f}, p["Plate"]);
  std::vector<std::array<V3, 2>> cells;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      if (kGlyphs[d][r][c] == '#')
        cells.push_back({V3{-2.0f + 2.0f * static_cast<float>(c), -0.1f, 4.0f - 2.0f * static_cast<float>(r)},
                         V3{1.0f, 0.3f, 1.0f}});
  n.children.push_back(Mesh(Boxes(cells, p["White"])));
  return n;
}

// A piece of furniture: its body wobbles on the one track; the collision box
// stands beside the animated part, so it stays where the piece stands.
NodeDef Furniture(const std::string& name, const std::string& collision, std::vector<NodeDef> body, V3 c, V3 half,
                  const Palette& p) {
  NodeDef f = Animated(name,
                       {Track(3.0f, {{0, 0, 0}, {0, 0, 1.2f}, {0, 0, 0}, {0, 0, 1.2f}, {0, 0, 0}},
                              {0.0f, 0.06f, 0.0f, -0.06f, 0.0f})},
                       std::move(body));
  f.children.push_back(CollisionBox(collision, c, half, p["Walnut"]));
  return f;
}

NodeDef Couch(const Palette& p) {
  return Furniture("Couch", "couch_collision",
                   {Block("Seat", {0, 0, 4}, {30, 8, 4}, p["Couch"]), Block("Back", {0, 6, 11}, {30, 2, 7}, p["Couch"]),
                    Block("ArmL", {-28, 0, 8}, {2, 8, 4}, p["Couch"]), Block("ArmR", {28, 0, 8}, {2, 8, 4}, p["Couch"]),
                    Block("CushionL", {-13, -1, 8.6f}, {12, 6, 0.8f}, p["Cushion"]),
                    Block("CushionR", {13, -1, 8.6f}, {12, 6, 0.8f}, p["Cushion"])},
                   {0, 0, 8}, {30, 8, 8}, p);
}

NodeDef Dresser(const std::string& name, const std::string& collision, float knobSide, const Palette& p) {
  std::vector<NodeDef> body = {Block(name + "Body", {0, 0, 10}, {6, 9, 10}, p["Walnut"])};
  for (int i = 0; i < 3; ++i)
    body.push_back(Block(name + "Knob" + std::to_string(i), {knobSide * 6.3f, 0, 4.0f + 6.0f * static_cast<float>(i)},
                         {0.5f, 1.2f, 0.8f}, p["Brass"]));
  return Furniture(name, collision, body, {0, 0, 10}, {6, 9, 10}, p);
}

NodeDef Balloon(const std::string& name, const std::string& colour, const Palette& p) {
  NodeDef b = Ball(name, {0, 0, 0}, 5, p[colour]);
  b.children.push_back(Block(name + "Knot", {0, 0, -5.3f}, {0.8f, 0.8f, 0.6f}, p[colour]));
  b.children.push_back(Block(name + "String", {0, 0, -11}, {0.15f, 0.15f, 5.5f}, p["String"]));
  return b;
}

// The figures with the counter's hanger turned with them to face the camera
// (the players stand turned half round), scaled up to be seen from the front.
std::vector<NodeDef> Players(const Palette& p) {
  std::vector<NodeDef> out;
  for (int c = 0; c < 6; ++c) {
    NodeDef center = Marker("center", {0, 0, 25});
    center.transform[0] = -1;
    center.transform[5] = -1;
    std::vector<NodeDef> extras = {center};
    if (c == 4)
      extras.insert(extras.end(), {Block("beard", {0, 3.2f, 11.5f}, {2.5f, 0.6f, 2}, p["Hair"]),
                                   Block("eyebro", {0, 3.3f, 17}, {2.5f, 0.4f, 0.4f}, p["Hair"]),
                                   Block("hair", {0, 0, 19}, {3, 3, 0.8f}, p["Hair"])});
    if (c == 5)
      extras.insert(extras.end(), {Block("Hair_Rear", {0, -3.3f, 16}, {3, 0.6f, 2.5f}, p["Hair"]),
                                   Block("Hair_R", {3.2f, 0, 17}, {0.6f, 2.5f, 2}, p["Hair"])});
    NodeDef f = Figure("DudeC" + std::to_string(c), c, p, {2.0f, 0.5f, 1.5f}, extras);
    for (int k = 0; k < 3; ++k) f.transform[k * 5] = 1.4f;
    out.push_back(f);
  }
  return out;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (NodeDef& f : Players(p)) m.push_back(f);
  m.push_back(Pig("Pig0", "Pig1", {Maracas(p)}, p));
  m.push_back(Pig("Pig1", "Pig2", {HornToy(p)}, p));
  m.push_back(Pig("Pig2", "Pig3", {Rattle(p)}, p));
  for (int d = 0; d < 10; ++d) m.push_back(Digit(d, p));
  m.push_back(Couch(p));
  m.push_back(Dresser("DresserL", "collision_Left", 1.0f, p));
  m.push_back(Dresser("DresserR", "col_right", -1.0f, p));
  m.push_back(Balloon("BalloonGreen", "Lime", p));
  m.push_back(Balloon("BalloonPurple", "Plum", p));
  return m;
}

}  // namespace

DISC_FILE("BMG12.vrq", [] { return GraphicsArchive(Colours(), Members()); });
