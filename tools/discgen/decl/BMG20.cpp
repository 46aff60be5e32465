// Doze Rodov ("BMG20"), seen from the front and above: a sandy market square
// crossed by the grey paved streets the rickshaws ride (five along y at x =
// -180, -90, 0, 90 and 180, four along x at y = -226.5, -75.5, 75.5 and
// 226.5), a market stall in each of the twelve blocks between them (a wooden
// counter under a striped awning, cream or brown) and a low wall round the
// square. The hidden "collision" node holds one box per stall, its top at
// the awning, where a fruit comes down if it falls on a stall (and where a
// flying fruit's shadow lies). The rickshaws start at "player01" (going
// down the street at x = -90) and "player00" (up the street at x = 90).
//
// A rickshaw (30 wide, 50 long) faces +y: a dark wooden frame with a navy back seat, two rear
// wheels and a canopy ("roof") that the game colours in the thrower's colour;
// its front wheel and handlebar ("handles", the driver's colour) steer on
// the rickshaw's three tracks (straight, left, right), "Dummy_Driver" on the
// bike seat and "Dummy_Thrower" on the back seat 22 behind. The figures C0
// to C5 have seven tracks (seated, throw 0.8 s, pedal and pedal into a left
// or a right turn 1 s each, and the two one-second climbs from one seat to
// the other) and a hand ("Dummy_Fruit"). The fruit, the cursor (a ring with a
// notch, so its turn shows) and the splat are white for the game to tint.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kVert[5] = {-180, -90, 0, 90, 180};
constexpr float kHoriz[4] = {-226.5f, -75.5f, 75.5f, 226.5f};
constexpr float kStreetHalf = 12.0f;
constexpr float kStallTop = 18.0f;
constexpr float kSeatGap = 22.0f;  // from the bike seat back to the back seat

Palette Colours() {
  Palette p("BMG20");
  p.Add("Sand", {205, 180, 125, 255});
  p.Add("Street", {125, 118, 110, 255});
  p.Add("Counter", {150, 110, 65, 255});
  p.Add("Cream", {238, 228, 200, 255});
  p.Add("Brown", {140, 80, 40, 255});
  p.Add("Wall", {175, 150, 115, 255});
  p.Add("Frame", {85, 52, 28, 255});
  p.Add("Seat", {45, 55, 100, 255});
  p.Add("Wheel", {25, 25, 25, 255});
  p.Add("Stem", {90, 60, 30, 255});
  p.Add("CursorShadow", {20, 20, 20, 255});
  return p;
}

// The twelve stalls, each a wooden counter under a striped awning (cream
// with brown stripes or brown with cream ones, turn about), as three meshes:
// the counters, everything cream and everything brown.
std::vector<NodeDef> Stalls(const Palette& p) {
  std::vector<std::array<V3, 2>> counters, cream, brown;
  const float hx = 45.0f - kStreetHalf - 9.0f, hy = 75.5f - kStreetHalf - 11.0f;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 3; ++row) {
      const float x = (kVert[column] + kVert[column + 1]) / 2;
      const float y = (kHoriz[row] + kHoriz[row + 1]) / 2;
      const bool brownAwning = (column + row) % 2 != 0;
      counters.push_back({V3{x, y, 5}, V3{hx - 3, hy - 3, 5}});
      (brownAwning ? brown : cream).push_back({V3{x, y, kStallTop - 1}, V3{hx, hy, 1}});
      for (int k = -2; k <= 2; ++k)
        (brownAwning ? cream : brown)
            .push_back({V3{x, y + static_cast<float>(k) * hy * 0.4f, kStallTop}, V3{hx, hy * 0.08f, 0.2f}});
    }
  return {Blocks("Counters", counters, p["Counter"]), Blocks("CreamCloth", cream, p["Cream"]),
          Blocks("BrownCloth", brown, p["Brown"])};
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Object("Market");
  scene.children = {Block("Ground", {0, 0, -1}, {340, 320, 1}, p["Sand"])};
  std::vector<std::array<V3, 2>> streets;
  for (float x : kVert) streets.push_back({V3{x, 0, 0.1f}, V3{kStreetHalf, 226.5f + kStreetHalf, 0.1f}});
  for (float y : kHoriz) streets.push_back({V3{0, y, 0.15f}, V3{180 + kStreetHalf, kStreetHalf, 0.1f}});
  scene.children.push_back(Blocks("Streets", streets, p["Street"]));
  for (NodeDef& s : Stalls(p)) scene.children.push_back(s);
  NodeDef collision = Object("collision");
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) {
      const float x = (kVert[c] + kVert[c + 1]) / 2, y = (kHoriz[r] + kHoriz[r + 1]) / 2;
      collision.children.push_back(CollisionBox("StallBox" + std::to_string(c) + std::to_string(r), {x, y, kStallTop / 2},
                                                {45.0f - kStreetHalf - 9.0f, 75.5f - kStreetHalf - 11.0f, kStallTop / 2},
                                                p["Counter"]));
    }
  scene.children.push_back(collision);
  // A low wall round the square, beyond the cursor's reach.
  scene.children.push_back(Blocks("Wall",
                                  {{V3{0, 262, 6}, V3{230, 4, 6}},
                                   {V3{0, -262, 6}, V3{230, 4, 6}},
                                   {V3{-228, 0, 6}, V3{4, 262, 6}},
                                   {V3{228, 0, 6}, V3{4, 262, 6}}},
                                  p["Wall"]));
  scene.children.push_back(Marker("player00", {90, -150, 0}));
  scene.children.push_back(Marker("player01", {-90, 150, 0}));
  return scene;
}

// The front wheel and handlebar, steering on the rickshaw's tracks.
NodeDef Front(const Palette& p) {
  NodeDef fork = Object("Fork");
  fork.children = {Block("ForkBar", {0, 0, 11}, {1.4f, 1.4f, 8}, p["Frame"]), Block("FrontWheel", {0, 0, 7}, {2, 7, 7}, p["Wheel"]),
                   Block("handles", {0, -1.5f, 19}, {10, 1.5f, 1.5f}, p["White"])};
  const V3 at = {0, 24, 0};
  return Animated("Front", {Track(1.0f, {at, {0, 20, 0.6f}, at}), Track(1.0f, {at, at}, {-0.45f, -0.45f}),
                            Track(1.0f, {at, at}, {0.45f, 0.45f})},
                  {fork});
}

// The rickshaw, 30 wide and 50 long. The canopy stands just above the
// thrower's head and the bike seat well ahead of it, so that from the
// camera's height the driver still shows over the canopy when the rickshaw
// drives away from the camera.
NodeDef Rickshaw(const Palette& p) {
  const float front = 14;
  const float back = front - kSeatGap;
  NodeDef r = Object("Rickshaw");
  r.children = {Front(p),
                Block("Chassis", {0, 0, 7}, {11, 17, 2}, p["Frame"]),
                Block("BikeSeat", {0, front, 12}, {3.5f, 4, 1.5f}, p["Frame"]),
                Block("BackSeat", {0, back, 11}, {12, 7, 3}, p["Seat"]),
                Block("BackRest", {0, back - 7, 18}, {12, 1.5f, 7}, p["Seat"]),
                Block("WheelL", {-15, back, 8}, {2, 8, 8}, p["Wheel"]),
                Block("WheelR", {15, back, 8}, {2, 8, 8}, p["Wheel"]),
                Block("PostL", {-13, back - 7, 23.5f}, {1.2f, 1.2f, 9.5f}, p["Frame"]),
                Block("PostR", {13, back - 7, 23.5f}, {1.2f, 1.2f, 9.5f}, p["Frame"]),
                Block("roof", {0, back - 1, 34}, {15, 9, 1.5f}, p["White"]),
                Marker("Dummy_Driver", {0, front, 13}),
                Marker("Dummy_Thrower", {0, back, 13})};
  return r;
}

// The riders: seated, throwing, pedalling (straight, into a left or a right
// turn), and the two climbs from one seat to the other.
std::vector<NodeDef> Riders(const Palette& p) {
  std::vector<NodeDef> out = Figures("Rider", p, {2.0f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {Marker("Dummy_Fruit", {3, 3, 13})});
  for (NodeDef& f : out) {
    auto& tracks = f.children[0].pqTracks;
    tracks[1] = Track(0.8f, {{0, 0, 0}, {0, -2, 1}, {0, 2, 2}, {0, 0, 0}}, {0, 0, 0, 0});
    tracks[3] = Track(1.0f, {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}}, {-0.3f, -0.3f, -0.3f});
    tracks[4] = Track(1.0f, {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}}, {0.3f, 0.3f, 0.3f});
    tracks[5] = Track(1.0f, {{0, 0, 0}, {0, -kSeatGap / 2, 10}, {0, -kSeatGap, 0}});
    tracks[6] = Track(1.0f, {{0, 0, 0}, {0, kSeatGap / 2, 10}, {0, kSeatGap, 0}});
  }
  return out;
}

NodeDef Fruit(const Palette& p) {
  NodeDef f = Ball("Fruit", {0, 0, 0}, 3.5f, p["White"]);
  f.children.push_back(Block("FruitStem", {0, 0, 4}, {0.5f, 0.5f, 1.2f}, p["Stem"]));
  return f;
}

NodeDef Cursor(const Palette& p) {
  NodeDef c = Annulus("Cursor", {0, 0, 0}, 4.5f, 7.5f, p["White"], 24);
  c.children.push_back(Block("CursorNotch", {0, 9, 0}, {1.2f, 2, 0.3f}, p["White"]));
  c.children.push_back(Block("CursorDot", {0, 0, 0}, {0.8f, 0.8f, 0.3f}, p["White"]));
  return c;
}

NodeDef Splat(const Palette& p) {
  NodeDef s = Annulus("Splat", {0, 0, 0.6f}, 0, 5, p["White"], 16);
  const float blobs[5][3] = {{6, 1, 1.6f}, {-4, 5, 1.2f}, {-3, -6, 1.8f}, {2, 7, 1.0f}, {5, -4, 1.3f}};
  for (int k = 0; k < 5; ++k)
    s.children.push_back(Annulus("Blob" + std::to_string(k), {blobs[k][0], blobs[k][1], 0.6f}, 0, blobs[k][2], p["White"], 10));
  return s;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = Riders(p);
  m.push_back(Scene(p));
  m.push_back(Rickshaw(p));
  m.push_back(Fruit(p));
  m.push_back(Cursor(p));
  m.push_back(Splat(p));
  m.push_back(Annulus("CursorShadow", {0, 0, 0}, 0, 7.0f, p["CursorShadow"], 24));
  return m;
}

}  // namespace

DISC_FILE("BMG20.vrq", [] { return GraphicsArchive(Colours(), Members()); });
