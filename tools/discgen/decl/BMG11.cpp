// Rizod Uze ("BMG11"): a desert course of five legs between red curbs, from
// the start at (1329, 654) south, west, north round a chicane, west over the
// railway and south to the gas station. The hidden collision meshes are the
// ground "C_Road" and the walls "C_Wall" along the curbs; the rails "C_Bump"
// cross the road at both crossings. The triggers, in the order a car meets
// them: "Gate2Close" before the first corner (beside it the old road south
// is closed by the half-lowered arms of crossing 0 and the solid wall
// "Gate2Stop"; both lie 60 and 120 further down the road in the data, where
// the game moves them from), "Gate3Start" and "Gate3Stop" before crossing 1,
// where the tumbleweeds start at "Weed_Start03" south of the road, then the
// finish line "EndWall" and the end of the course "EndWall01" at the
// station. Yellow arrow signs at three corners light up in chases. The
// figures C0 to C5 carry six tracks (the walks round the car 1.2 s), the
// cars CAR0 to CAR5 their four tires and the two figures' places, the arms
// one track that lowers them in its first half and raises them in its
// second; the prompts A (a big green square) and B (a smaller red one), the
// skull with its pump, the drink, the tumbleweed and the shadows.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kHalfRoad = 160.0f;

Palette Colours() {
  Palette p("BMG11");
  p.Add("Sand", {215, 185, 125, 255});
  p.Add("Asphalt", {75, 75, 82, 255});
  p.Add("Curb", {200, 40, 40, 255});
  p.Add("Arrow", {250, 200, 30, 255});
  p.Add("Lamp", {255, 50, 30, 255});
  p.Add("Rail", {110, 85, 60, 255});
  p.Add("Cup", {40, 180, 220, 255});
  p.Add("Weed", {150, 110, 50, 255});
  p.Add("Shadow", {20, 20, 20, 110});
  p.Add("Pump", {200, 30, 30, 255});
  p.Add("Glow", {255, 230, 120, 150});
  p.Add("Mountain", {150, 110, 130, 255});
  p.Add("ButtonA", {40, 190, 80, 255});
  p.Add("ButtonB", {210, 40, 40, 255});
  return p;
}

// A wall box along the line from a to b on the ground (x or y the same).
NodeDef WallAlong(const std::string& name, float ax, float ay, float bx, float by, float halfThick, float z,
                  float halfZ, uint16_t mat, bool solid) {
  const float cx = (ax + bx) / 2, cy = (ay + by) / 2;
  const float hx = (ax == bx ? halfThick : (bx > ax ? bx - ax : ax - bx) / 2 + halfThick);
  const float hy = (ay == by ? halfThick : (by > ay ? by - ay : ay - by) / 2 + halfThick);
  return solid ? CollisionBox(name, {cx, cy, z}, {hx, hy, halfZ}, mat) : Block(name, {cx, cy, z}, {hx, hy, halfZ}, mat);
}

// The road's outline (the union of the five legs) and the old road south
// beyond the first corner, as wall lines.
struct Line {
  float ax, ay, bx, by;
};
const Line kWalls[] = {
    {1169, 800, 1489, 800},    {1489, 800, 1489, -900},  {1169, -623, 425, -623},  {425, -623, 425, -95},
    {425, -95, -890, -95},     {-890, -95, -890, -1200}, {-890, -1200, -1210, -1200}, {-1210, -1200, -1210, 225},
    {-1210, 225, 745, 225},    {745, 225, 745, -303},    {745, -303, 1169, -303},  {1169, -303, 1169, 800},
    {1169, -623, 1169, -900},  {1169, -900, 1489, -900},
};

// The road's legs as rectangles: x0, y0, x1, y1.
const float kLegs[][4] = {{1169, -900, 1489, 800},
                          {425, -623, 1489, -303},
                          {425, -623, 745, 225},
                          {-1210, -95, 745, 225},
                          {-1210, -1200, -890, 225}};

NodeDef Rect(const std::string& name, const float* r, float z, uint16_t mat) {
  return Block(name, {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2, z}, {(r[2] - r[0]) / 2, (r[3] - r[1]) / 2, 0.5f}, mat);
}

// A sign standing upright; along x faces the y axis, else it faces the x axis.
NodeDef Upright(const std::string& name, V3 c, float half, float halfZ, bool alongX, uint16_t mat) {
  return alongX ? Block(name, c, {half, 1, halfZ}, mat) : Block(name, c, {1, half, halfZ}, mat);
}

NodeDef Arrows(const Palette& p) {
  NodeDef root = Object("Arrows");
  // The first chase on the outer wall of the first corner, for a car coming south.
  for (int k = 0; k < 7; ++k)
    root.children.push_back(Upright("Arrow2B" + std::to_string(k + 1), {1460.0f - 40 * k, -610, 30}, 14, 14, true,
                                    p["Arrow"]));
  // The second: the chicane's exit (a car coming north) and the last corner
  // (a car coming west).
  for (int k = 0; k < 12; ++k)
    root.children.push_back(Upright("ArrowGB" + std::to_string(k + 1), {720.0f - 25 * k, 212, 30}, 10, 14, true,
                                    p["Arrow"]));
  for (int k = 0; k < 12; ++k)
    root.children.push_back(Upright("ArrowGB" + std::to_string(k + 13), {-1198, 200.0f - 25 * k, 30}, 10, 14, false,
                                    p["Arrow"]));
  return root;
}

NodeDef Station(const Palette& p) {
  NodeDef root = Object("Station");
  root.children.push_back(Block("Pole", {-980, -1150, 40}, {3, 3, 40}, p["Grey"]));
  NodeDef sign = Object("GasSign");
  sign.Translate(-980, -1150, 95);
  sign.children = {Block("SignBoard", {0, 0, 0}, {30, 3, 15}, p["Arrow"]),
                   Block("SignBand", {0, 0, 0}, {31, 3.5f, 4}, p["Pump"])};
  root.children.push_back(sign);
  NodeDef pump = Object("Cylinder01");
  pump.Translate(-1130, -1110, 0);
  pump.children = {Block("PumpBody", {0, 0, 18}, {8, 6, 18}, p["Pump"]), Block("PumpFace", {0, 6.5f, 24}, {5, 0.5f, 5},
                                                                              p["White"])};
  root.children.push_back(pump);
  root.children.push_back(Ball("PumpGlow", {-1130, -1110, 20}, 26, p["Glow"]));
  root.children.push_back(Ball("PumpGlowBig", {-1130, -1110, 20}, 44, p["Glow"]));
  root.children.push_back(Block("Roof", {-1060, -1130, 70}, {110, 50, 3}, p["White"]));
  return root;
}

NodeDef Triggers(const Palette& p) {
  NodeDef root = Object("Triggers");
  const uint16_t m = p["Grey"];
  // Crossing 0's trigger and stop wall, 60 and 120 short of their places.
  root.children.push_back(CollisionBox("Gate2Close", {1329, -260, 30}, {kHalfRoad, 2, 50}, m));
  // The stop wall's face lies flush with the curb of the road west, so that a
  // car sliding along it comes out onto that road instead of catching on the
  // curb's end.
  root.children.push_back(CollisionBox("Gate2Stop", {1329, -738, 30}, {kHalfRoad, 5, 50}, m));
  root.children.push_back(CollisionBox("Gate3Start", {200, 65, 30}, {2, kHalfRoad, 50}, m));
  root.children.push_back(CollisionBox("Gate3Stop", {20, 65, 30}, {2, kHalfRoad, 50}, m));
  root.children.push_back(CollisionBox("EndWall", {-1050, -850, 30}, {kHalfRoad, 2, 50}, m));
  root.children.push_back(CollisionBox("EndWall01", {-1050, -1000, 30}, {kHalfRoad, 2, 50}, m));
  return root;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  NodeDef sand = Pad("Desert", {150, -200, -1}, 1700, p["Sand"]);
  root.children.push_back(sand);
  NodeDef road = Object("Road");
  for (int i = 0; i < 5; ++i) road.children.push_back(Rect("Leg" + std::to_string(i), kLegs[i], -0.5f, p["Asphalt"]));
  // The legs one mesh, the curbs another.
  root.children.push_back(Joined(road));
  NodeDef curbs = Object("Curbs");
  NodeDef walls = Object("C_Wall");
  int k = 0;
  for (const Line& l : kWalls) {
    curbs.children.push_back(WallAlong("Curb" + std::to_string(k), l.ax, l.ay, l.bx, l.by, 8, 4, 4, p["Curb"], false));
    walls.children.push_back(
        WallAlong("Wall" + std::to_string(k), l.ax, l.ay, l.bx, l.by, 10, 20, 40, p["Grey"], true));
    ++k;
  }
  root.children.push_back(Joined(curbs));
  root.children.push_back(walls);
  NodeDef ground = Pad("C_Road", {150, -200, 0}, 1700, p["Sand"]);
  ground.children[0].mesh.collidable = true;
  root.children.push_back(ground);
  // The rails of both crossings, which the weeds bounce on.
  NodeDef rails = Object("C_Bump");
  for (float x : {-70.0f, -50.0f}) rails.children.push_back(CollisionBox("Rail", {x, 65, 2}, {2, 420, 2}, p["Rail"]));
  for (float y : {-735.0f, -715.0f})
    rails.children.push_back(CollisionBox("Rail", {1329, y, 2}, {260, 2, 2}, p["Rail"]));
  root.children.push_back(rails);
  root.children.push_back(Marker("Dummy_Gate01", {1440, -705, 0}));
  root.children.push_back(Marker("Dummy_Gate02", {1200, -745, 0}));
  root.children.push_back(Marker("Dummy_Gate05", {-20, -110, 0}));
  root.children.push_back(Marker("Dummy_Gate06", {-100, 240, 0}));
  root.children.push_back(Marker("Weed_Start03", {-110, -260, 0}));
  root.children.push_back(Triggers(p));
  root.children.push_back(Arrows(p));
  root.children.push_back(Station(p));
  return root;
}

NodeDef Horizon(const Palette& p) {
  NodeDef root = Object("Horizon");
  const uint16_t m = p["Mountain"];
  root.children = {Block("North", {0, 2600, 150}, {3000, 10, 250}, m), Block("South", {0, -2900, 150}, {3000, 10, 250}, m),
                   Block("East", {3000, -150, 150}, {10, 3000, 250}, m),
                   Block("West", {-2700, -150, 150}, {10, 3000, 250}, m)};
  return root;
}

NodeDef Drink(const Palette& p) {
  NodeDef root = Object("BigGulp");
  root.children = {Block("Cup", {0, 0, 0}, {7, 7, 11}, p["Cup"]), Block("Lid", {0, 0, 11.5f}, {7.5f, 7.5f, 1}, p["White"]),
                   Block("Straw", {2, 0, 17}, {1, 1, 6}, p["Curb"])};
  return root;
}

NodeDef Car(int c, const Palette& p) {
  NodeDef root = Object("Car" + std::to_string(c));
  root.children.push_back(Block("Body", {0, 0, 9}, {13, 22, 5}, p.Character(c)));
  root.children.push_back(Block("Hood", {0, 12, 14.5f}, {11, 8, 0.5f}, p["Dark"]));
  const float at[4][2] = {{-14, 14}, {14, 14}, {-14, -14}, {14, -14}};
  for (int k = 0; k < 4; ++k) {
    NodeDef tire = Object("tire" + std::to_string(k));
    tire.Translate(at[k][0], at[k][1], 5);
    tire.children = {Block("Tread", {0, 0, 0}, {2.5f, 5, 5}, p["Dark"]),
                     Block("Hub", {at[k][0] > 0 ? 2.6f : -2.6f, 0, 0}, {0.2f, 2, 2}, p["White"])};
    root.children.push_back(tire);
  }
  root.children.push_back(Marker("driver_dummy", {0, -3, 6}));
  root.children.push_back(Marker("pusher_dummy", {0, -32, 0}));
  return root;
}

// An arm of a crossing: a post with its two lamps, and a bar hinged at the
// post's top that lies across the road halfway through its track. The left
// arm's bar reaches along +x, the right arm's along -x.
NodeDef Arm(const std::string& name, int firstLamp, float side, const Palette& p) {
  const float up = 1.5707963f * side;
  auto key = [&](float t, float angle) { return PQKey{t, {0, 0, 25}, {0, std::sin(angle / 2), 0, std::cos(angle / 2)}}; };
  NodeDef bar = Block("Bar", {side * 75, 0, 0}, {75, 2, 2}, p["White"]);
  bar.children.push_back(Block("Stripe", {side * 75, 0, 0}, {6, 2.2f, 2.2f}, p["Curb"]));
  NodeDef root = Animated(name, {{key(0, -up), key(1.0f, 0), key(2.0f, -up)}}, {bar});
  root.children.push_back(Block("Post", {0, 0, 13}, {2, 2, 13}, p["Grey"]));
  root.children.push_back(Ball("Light0" + std::to_string(firstLamp), {0, -4, 20}, 3, p["Lamp"]));
  root.children.push_back(Ball("Light0" + std::to_string(firstLamp + 1), {0, 4, 20}, 3, p["Lamp"]));
  return root;
}

NodeDef Skull(const Palette& p) {
  NodeDef root = Object("Skull");
  root.children = {Ball("Head", {0, 170, 0}, 22, p["White"]), Ball("EyeL", {-8, 174, 15}, 5, p["Dark"]),
                   Ball("EyeR", {8, 174, 15}, 5, p["Dark"])};
  NodeDef pump = Object("Cylinder01");
  pump.Translate(0, 135, 0);
  pump.children = {Block("Icon", {0, 0, 0}, {6, 9, 2}, p["Pump"])};
  root.children.push_back(pump);
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p), Horizon(p), Drink(p)};
  // Drive, jolt, walk to the back, stand, push, walk to the seat.
  for (NodeDef& f : Figures("Dude", p, {1.0f, 1.0f, 1.2f, 1.0f, 0.6f, 1.2f})) m.push_back(f);
  for (int c = 0; c < 6; ++c) m.push_back(Car(c, p));
  m.push_back(Pad("CarShadow", {0, 0, 0.5f}, 14, p["Shadow"]));
  m.push_back(Block("ButtonX", {0, 0, 0}, {16, 16, 1}, p["ButtonA"]));
  m.push_back(Block("ButtonO", {0, 0, 0}, {11, 11, 1}, p["ButtonB"]));
  m.push_back(Arm("GateLongL", 1, 1.0f, p));
  m.push_back(Arm("GateLongR", 3, -1.0f, p));
  m.push_back(Skull(p));
  m.push_back(Ball("TumbleWeed", {0, 0, 0}, 16, p["Weed"]));
  m.push_back(Pad("WeedShadow", {0, 0, 0}, 7, p["Shadow"]));
  return m;
}

}  // namespace

DISC_FILE("BMG11.vrq", [] { return GraphicsArchive(Colours(), Members()); });
