// Rizir Avir ("BMG09"): a warehouse floor 480 units square inside four walls,
// with the conveyor belt across its middle (y -10 to 10, on the side the
// belt carries), a ring of 35 way points of radius 160 about the centre, the
// four start places in the corners facing in, six bucket places on the ring,
// and the props: eight stacks of crates inside the ring and seven outside
// (each with its "collision" block; set 8 a low pallet whose paint block is
// as low as it looks, set 12 with its own paint block), three more stacks in
// the corners with none, the car and a blanketed crate, the forklift with
// Vug on its forks, lamps and sirens. The figures C0 to C5 (idle, run and
// hit tracks, a "sling_dummy") and their first-person arms C0S to C5S
// (idle, load and empty tracks, "camera" and "sling_dummy"), both
// slingshots with their pouch ("ammo_dummy") and the long one's aiming mark
// ("target_dummy"), the ball, splats, HUD icon and hit frame, the bucket and
// its balls.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kHalf = 250.0f;  // the walls' inner faces at 240
constexpr float kRing = 160.0f;

Palette Colours() {
  Palette p("BMG09");
  p.Add("Concrete", {150, 150, 140, 255});
  p.Add("Wall", {95, 105, 125, 255});
  p.Add("Belt", {40, 40, 45, 255});
  p.Add("Roller", {190, 190, 60, 255});
  p.Add("Crate", {165, 115, 60, 255});
  p.Add("CrateEdge", {110, 70, 35, 255});
  p.Add("Pallet", {200, 170, 110, 255});
  p.Add("Car", {190, 30, 40, 255});
  p.Add("Glass", {120, 180, 220, 255});
  p.Add("Blanket", {70, 120, 90, 255});
  p.Add("Forklift", {235, 150, 20, 255});
  p.Add("Siren", {240, 40, 30, 255});
  p.Add("Lamp", {250, 245, 200, 255});
  p.Add("Vug", {230, 230, 235, 255});
  p.Add("Beak", {240, 190, 30, 255});
  p.Add("Wood", {120, 80, 40, 255});
  p.Add("Band", {60, 60, 60, 255});
  p.Add("BucketPaint", {250, 230, 30, 255});
  p.Add("Shadow", {10, 10, 20, 110});
  p.Add("Collide", {255, 0, 255, 255});
  return p;
}

NodeDef Named(const std::string& name, std::vector<NodeDef> children) {
  NodeDef n = Object(name);
  n.children = std::move(children);
  return n;
}

// Where each numbered box-set dummy stands, and its size (half x, half y,
// height), in the order of the sets' dummy numbers. Every gap between two
// props, or a prop and a wall, is at least 36 wide, more than a player (his
// probe is 32 across), or none: the props outside the ring stand against the
// walls. A player pressed into a gap narrower than himself meets both sides
// at once and cannot get out again.
struct Stack {
  int dummy;
  float x, y;
  V3 size;
};
const Stack kStacks[18] = {
    {2, 90, 33, {12, 12, 30}},    {3, 33, 90, {12, 12, 24}},    {5, -33, 90, {12, 12, 30}},
    {9, -90, 33, {12, 12, 24}},   {10, -90, -33, {12, 12, 30}}, {11, -33, -90, {12, 12, 24}},
    {12, 33, -90, {12, 12, 30}},  {13, 90, -33, {14, 14, 8}},   {14, 228, 0, {12, 12, 30}},
    {15, 0, 228, {12, 12, 24}},   {16, -228, 0, {12, 12, 30}},  {18, 0, -228, {12, 12, 24}},
    {22, 228, 75, {12, 12, 30}},  {23, -228, -75, {12, 12, 24}}, {24, 75, -228, {12, 12, 30}},
    {19, 230, 230, {10, 10, 20}}, {20, -230, 230, {10, 10, 28}}, {21, 230, -230, {10, 10, 20}}};

const V3 kCar = {-75, 229, 0};
const V3 kBlanket = {-160, 175, 0};
const V3 kForklift = {165, 220, 0};  // the forklift stands 10 short of it in y

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  std::vector<NodeDef>& c = root.children;
  c.push_back(Block("Floor", {0, 0, -1}, {kHalf, kHalf, 1}, p["Concrete"]));
  const V3 walls[4][2] = {{{0, kHalf, 40}, {kHalf, 10, 40}}, {{0, -kHalf, 40}, {kHalf, 10, 40}},
                          {{kHalf, 0, 40}, {10, kHalf, 40}}, {{-kHalf, 0, 40}, {10, kHalf, 40}}};
  NodeDef wall = Object("collision_wall");
  for (int w = 0; w < 4; ++w) {
    c.push_back(Block("Wall" + std::to_string(w), walls[w][0], walls[w][1], p["Wall"]));
    V3 at = walls[w][0], half = walls[w][1];
    at[2] = 35, half[2] = 40;  // from below the floor, so a ray along it meets the sides
    wall.children.push_back(CollisionBox("WallCol" + std::to_string(w), at, half, p["Collide"]));
  }
  c.push_back(wall);
  NodeDef belt = Block("conveyor_belt", {0, 0, 0.2f}, {180, 10, 0.2f}, p["Belt"]);
  for (int r = -4; r <= 4; ++r)
    belt.children.push_back(Block("Roller" + std::to_string(r + 4), {40.0f * r, 0, 0.45f}, {1.5f, 10, 0.1f},
                                  p["Roller"]));
  c.push_back(belt);
  c.push_back(CollisionBox("conveyor_col", {0, 0, 0.5f}, {180, 10, 0.5f}, p["Collide"]));
  char name[32];
  for (int n = 1; n <= 35; ++n) {
    const float a = 6.2831853f * static_cast<float>(n - 1) / 35.0f;
    std::snprintf(name, sizeof name, "Dummy_AI_%02d", n);
    c.push_back(Marker(name, {kRing * std::cos(a), kRing * std::sin(a), 0}));
  }
  const V3 starts[4] = {{-130, 130, 0}, {-130, -130, 0}, {130, -130, 0}, {130, 130, 0}};
  for (int s = 0; s < 4; ++s) c.push_back(Marker("dude_start0" + std::to_string(s + 1), starts[s]));
  for (int b = 0; b < 6; ++b) {
    const float a = 6.2831853f * (b + 0.5f) / 6.0f;
    c.push_back(Marker("amo0" + std::to_string(b + 1), {kRing * std::cos(a), kRing * std::sin(a), 0}));
  }
  for (const Stack& s : kStacks) {
    std::snprintf(name, sizeof name, "BoxSet%02d_dummy", s.dummy);
    c.push_back(Marker(name, {s.x, s.y, 0}));
  }
  c.push_back(Marker("car_dummy", kCar));
  c.push_back(Marker("blanket_dummy", kBlanket));
  c.push_back(Marker("Forklift", kForklift));
  c.push_back(Marker("Siren_Left", {-238, 100, 55}));
  c.push_back(Marker("Siren_Right", {238, -100, 55}));
  c.push_back(Marker("Dummy_Lamp01", {-110, 0, 95}));
  c.push_back(Marker("Dummy_Lamp02", {0, 0, 95}));
  c.push_back(Marker("Dummy_Lamp03", {110, 0, 95}));
  return root;
}

// A stack of crates on its own origin, swaying slowly, with the block the
// players meet (and for sets 8 and 12 the block the balls meet).
NodeDef BoxSet(int set, const Palette& p) {
  const Stack& s = kStacks[set - 1];
  const float hx = s.size[0], hy = s.size[1], h = s.size[2];
  const std::string name = "BoxSet" + std::to_string(set);
  std::vector<NodeDef> body;
  if (set == 8) {
    body.push_back(Block("Pallet", {0, 0, h / 2}, {hx, hy, h / 2}, p["Pallet"]));
  } else {
    const int layers = h > 25 ? 3 : 2;
    const float lh = h / layers;
    for (int l = 0; l < layers; ++l) {
      const float shrink = 1.0f - 0.12f * l;
      body.push_back(Block("Crate" + std::to_string(l), {0, 0, lh * (l + 0.5f)},
                           {hx * shrink, hy * shrink, lh / 2 - 0.3f}, p[l % 2 ? "CrateEdge" : "Crate"]));
    }
  }
  // The layers one mesh a colour.
  body = {Joined(Named("Crates", body))};
  if (set > 15) return Named(name, body);
  NodeDef root = Animated(name, {Track(4.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0.02f, -0.02f})}, body);
  root.children.push_back(CollisionBox("collision", {0, 0, 17.5f}, {hx, hy, 22.5f}, p["Collide"]));
  if (set == 8) root.children.push_back(CollisionBox("collision_pb", {0, 0, (h - 5) / 2}, {hx, hy, (h + 5) / 2}, p["Collide"]));
  if (set == 12) root.children.push_back(CollisionBox("pcollision", {0, 0, (h - 5) / 2}, {hx, hy, (h + 5) / 2}, p["Collide"]));
  return root;
}

// The first-person arms: two forearms reaching forward below the eye, with
// the eye's height ("camera") and the hands' grip ("sling_dummy"); idle,
// load (the pull back) and empty tracks.
NodeDef Shooter(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  std::vector<NodeDef> body = {Block("ArmL", {-3, 10, 6.5f}, {1.2f, 4, 1.2f}, own),
                               Block("ArmR", {3, 10, 6.5f}, {1.2f, 4, 1.2f}, own),
                               Marker("camera", {0, 0, 15}), Marker("sling_dummy", {0, 14, 7})};
  return Animated("DudeC" + std::to_string(c) + "S",
                  {Track(2.0f, {{0, 0, 0}, {0, 0, 0.3f}, {0, 0, 0}}), Track(0.5f, {{0, 0, 0}, {0, -2, 0}, {0, 0, 0}}),
                   Track(1.0f, {{0, 0, -1}, {0, 0, -1.5f}, {0, 0, -1}})},
                  body);
}

// A slingshot: handle, fork, pouch; the fire track pulls the pouch back and
// lets it go at its middle.
NodeDef Slingshot(const std::string& name, float s, int withTarget, const Palette& p) {
  std::vector<NodeDef> body = {Block("Handle", {0, 0, -3 * s}, {0.5f * s, 0.5f * s, 3 * s}, p["Wood"]),
                               Block("ProngL", {-1.5f * s, 0, 1.5f * s}, {0.4f * s, 0.4f * s, 1.5f * s}, p["Wood"]),
                               Block("ProngR", {1.5f * s, 0, 1.5f * s}, {0.4f * s, 0.4f * s, 1.5f * s}, p["Wood"]),
                               Block("Band", {0, 0, 2.6f * s}, {1.5f * s, 0.15f, 0.15f}, p["Band"]),
                               Marker("ammo_dummy", {0, -0.5f, 2.6f * s})};
  NodeDef root = Animated(name, {Track(1.0f, {{0, 0, 0}, {0, -2.5f * s, 0}, {0, 0, 0}})}, body);
  if (withTarget) root.children.push_back(Marker("target_dummy", {0, 70, 2}));
  return root;
}

NodeDef Cross(const std::string& name, float half, float width, uint16_t m) {
  return Joined(Named(name, {Sign("Bar1", {0, 0, 0}, half, width, m), Sign("Bar2", {0, 0, 0}, width, half, m)}));
}

// A frame round a quarter of the screen, in screen units.
NodeDef HitFrame(const Palette& p) {
  const float w = 8, hx = 160, hy = 120;
  return Joined(Named("HitScreen", {Block("Top", {0, hy - w, 0}, {hx, w, 0.5f}, p["White"]),
                                    Block("Bottom", {0, -hy + w, 0}, {hx, w, 0.5f}, p["White"]),
                                    Block("Left", {-hx + w, 0, 0}, {w, hy, 0.5f}, p["White"]),
                                    Block("Right", {hx - w, 0, 0}, {w, hy, 0.5f}, p["White"])}));
}

NodeDef Car(const Palette& p) {
  return Named("Car", {Block("CarBody", {0, 0, 6}, {20, 10, 4}, p["Car"]),
                       Block("Cabin", {-2, 0, 13}, {10, 8, 3}, p["Glass"]),
                       Block("Wheels", {0, 0, 2}, {16, 11, 2}, p["Dark"]),
                       CollisionBox("collision", {0, 0, 12.5f}, {21, 11, 17.5f}, p["Collide"]),
                       CollisionBox("pcollision", {0, 0, 7}, {20, 10, 12}, p["Collide"])});
}

NodeDef Blanket(const Palette& p) {
  return Named("CarBlanket", {Joined(Named("Cloth", {Block("Drape", {0, 0, 8}, {18, 12, 8}, p["Blanket"]),
                                                     Block("Fold", {0, 0, 16.5f}, {14, 9, 0.8f}, p["Blanket"])})),
                              CollisionBox("collision", {0, 0, 12.5f}, {18, 12, 17.5f}, p["Collide"]),
                              CollisionBox("pcollision", {0, 0, 6}, {18, 12, 11}, p["Collide"])});
}

NodeDef Forklift(const Palette& p) {
  return Named("Forklift", {Block("Chassis", {0, -6, 7}, {12, 14, 6}, p["Forklift"]),
                            Block("Mast", {0, 9, 25}, {10, 1.5f, 25}, p["Grey"]),
                            Block("Forks", {0, 15, 19}, {8, 5, 0.8f}, p["Grey"]),
                            Block("Roof", {0, -8, 30}, {12, 10, 0.8f}, p["Forklift"]),
                            Marker("Lift_Siren", {0, -8, 32}), Marker("vug_dummy", {0, 15, 20}),
                            CollisionBox("collision", {0, 0, 22.5f}, {15, 20, 27.5f}, p["Collide"])});
}

// A turning beacon: a ball with a bar, so the turn shows.
NodeDef Beacon(const std::string& name, float r, uint16_t m, const Palette& p) {
  return Animated(name, {Track(1.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1.5708f, 3.1416f, 4.7124f, 6.2832f})},
                  {Ball(name + "Ball", {0, 0, 0}, r, m), Block(name + "Bar", {0, r, 0}, {r * 0.3f, r, r * 0.3f}, p["Dark"])});
}

NodeDef Shadow(const std::string& name, V3 at, float half, const Palette& p) {
  return Animated(name, {Track(2.0f, {{0, 0, 0}, {0, 0, 0}})}, {Pad(name + "Pad", {at[0], at[1], 0.3f}, half, p["Shadow"])});
}

NodeDef Vug(const Palette& p) {
  NodeDef body = Block("VugBody", {0, 0, 6}, {4, 3, 6}, p["Vug"]);
  body.children = {body.children[0], Ball("VugHead", {0, 0, 15}, 4, p["Vug"]),
                   Block("VugBeak", {0, 4.5f, 14}, {1.2f, 2, 1}, p["Beak"])};
  return Animated("Vug", {Track(3.0f, {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}}, {0, 0.1f, 0})}, {body});
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // Idle, run, hit (0.6 s, 0.4 s at the speed it plays).
  for (NodeDef& f : Figures("Dude", p, {2.0f, 0.8f, 0.6f}, {Marker("sling_dummy", {3, 3, 9})})) m.push_back(f);
  for (int c = 0; c < 6; ++c) m.push_back(Shooter(c, p));
  m.push_back(Ball("PaintBall", {0, 0, 0}, 0.8f, p["White"]));
  m.push_back(Sign("Splat", {0, -0.3f, 0}, 4, 4, p["White"]));
  m.push_back(Animated("Lamp", {Track(3.0f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0.1f, -0.1f})},
                       {Block("Shade", {0, 0, 0}, {3, 3, 2}, p["Grey"]), Ball("Bulb", {0, 0, -2.5f}, 2, p["Lamp"])}));
  m.push_back(Slingshot("SlingShot", 1.0f, 1, p));
  m.push_back(Slingshot("SlingShort", 0.7f, 0, p));
  m.push_back(Cross("Target", 2.5f, 0.4f, p["White"]));
  m.push_back(HitFrame(p));
  m.push_back(Ball("PaintBallIcon", {0, 0, 0}, 4, p["White"]));
  m.push_back(Named("Bucket", {Block("Pail", {0, 0, 4}, {5, 5, 4}, p["White"]),
                               Block("Paint", {0, 0, 8.1f}, {4.5f, 4.5f, 0.2f}, p["BucketPaint"])}));
  m.push_back(Ball("BucketBall", {0, 0, 0}, 1.8f, p["BucketPaint"]));
  m.push_back(Ball("Drip", {0, 0, 0}, 0.6f, p["BucketPaint"]));  // not loaded
  m.push_back(Sign("Spat", {0, -0.2f, 0}, 1.2f, 1.2f, p["BucketPaint"]));
  for (int s = 1; s <= 18; ++s) m.push_back(BoxSet(s, p));
  m.push_back(Car(p));
  m.push_back(Shadow("CarShadow", {0, 0, 0}, 22, p));
  m.push_back(Blanket(p));
  m.push_back(Forklift(p));
  m.push_back(Shadow("ForkShadow", {kForklift[0], kForklift[1] - 16, 0}, 15, p));
  m.push_back(Shadow("CrateShadow", {kForklift[0], kForklift[1] + 5, 0}, 9, p));
  m.push_back(Beacon("WallSiren", 3, p["Siren"], p));
  m.push_back(Beacon("LiftSiren", 1.5f, p["Forklift"], p));
  m.push_back(Joined(Named("HitSpark", {Block("N", {0, 8, 0}, {8, 0.6f, 0.6f}, p["White"]),
                                        Block("S", {0, -8, 0}, {8, 0.6f, 0.6f}, p["White"]),
                                        Block("E", {8, 0, 0}, {0.6f, 8, 0.6f}, p["White"]),
                                        Block("W", {-8, 0, 0}, {0.6f, 8, 0.6f}, p["White"])})));
  m.push_back(Vug(p));
  return m;
}

}  // namespace

DISC_FILE("BMG09.vrq", [] { return GraphicsArchive(Colours(), Members()); });
