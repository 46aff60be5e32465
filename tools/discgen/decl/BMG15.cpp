// Dozivi Roduva ("BMG15"): a lagoon of three translucent water layers
// ("TopWater", "MiddleWater", "Ripple") over a deep blue floor, far enough below for
// the sharks to swim under the rafts. Each raft (in its own space: the game
// turns it half round, so +x is the screen's left and +y faces the camera)
// is a deck of logs with the player's place "D_PlayerStart0N" at the back,
// the four drum places "dummy_d" (left) to "dummy_a" (right) along the
// front, five wake points round its edge and its own prop: the leaves'
// place on raft 1, the beach ball and a small ball on raft 2, the life
// preserver and the rope post on raft 3, the brazier on raft 4. A drum is
// its body "drum", its "lid" and "rim" and the cap's place "dummy_key"; the
// caps are a left arrow, a down arrow, an "X" and an "O", each with its
// "ArrowShadow". The figures C0 to C5 carry the idle track (1 s) and one
// strike track a drum (0.35 s, past the 0.15 s a strike waits to score),
// with four stick ends "Dummy_stick01" to "Dummy_stick04". Then the shark
// with its fin and one swimming track, the gold ball, the fire and the
// embers, the wake and the drum's wave.
#include <cmath>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

Palette Colours() {
  Palette p("BMG15");
  p.Add("Sand", {220, 200, 140, 255});
  p.Add("Deep", {20, 60, 110, 255});
  p.Add("TopWater", {60, 150, 210, 90});
  p.Add("MiddleWater", {30, 110, 180, 70});
  p.Add("Ripple", {170, 220, 240, 50});
  p.Add("Logs", {150, 100, 50, 255});
  p.Add("LogLine", {95, 60, 30, 255});
  p.Add("RaftShadow", {10, 30, 60, 110});
  p.Add("Skin", {240, 230, 215, 255});
  p.Add("Leaf", {60, 170, 70, 210});
  p.Add("Shark", {85, 95, 110, 255});
  p.Add("Gold", {240, 195, 40, 255});
  p.Add("Fire", {255, 150, 30, 255});
  p.Add("Spark", {255, 220, 80, 255});
  p.Add("Iron", {45, 40, 40, 255});
  p.Add("Preserver", {225, 40, 40, 255});
  p.Add("Wake", {235, 245, 255, 140});
  p.Add("Wave", {170, 255, 90, 150});
  p.Add("Shade", {20, 20, 30, 140});
  p.Add("Rope", {200, 180, 120, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children = {Pad("Floor", {0, 0, -150}, 700, p["Deep"]),
                   Block("BeachFar", {0, 330, -70}, {700, 80, 80}, p["Sand"]),
                   Pad("MiddleWater", {0, 0, 3}, 700, p["MiddleWater"]),
                   Pad("Ripple", {0, 0, 3.5f}, 700, p["Ripple"]), Pad("TopWater", {0, 0, 4}, 700, p["TopWater"])};
  return root;
}

// A raft in its own space: the deck's top at z 1, the player behind the
// drums; prop is the raft's own thing (by player).
NodeDef Raft(int n, const Palette& p) {
  NodeDef root = Object("Raft0" + std::to_string(n + 1));
  root.children.push_back(Block("Deck", {0, 0, -3}, {23, 16, 4}, p["Logs"]));
  std::vector<std::array<V3, 2>> lines;
  for (int k = 0; k < 4; ++k) lines.push_back({V3{0, -12.0f + 8 * k, 1.05f}, V3{23, 0.5f, 0.1f}});
  root.children.push_back(Blocks("LogLines", lines, p["LogLine"]));
  root.children.push_back(Marker("D_PlayerStart0" + std::to_string(n + 1), {0, -6, 1}));
  const char* drums[4] = {"dummy_d", "dummy_c", "dummy_b", "dummy_a"};
  for (int d = 0; d < 4; ++d) root.children.push_back(Marker(drums[d], {15.0f - 10.0f * d, 8, 1.25f}));
  const float wake[5][2] = {{22, 15}, {-22, 15}, {0, 17}, {-22, -15}, {22, -15}};
  for (int k = 0; k < 5; ++k)
    root.children.push_back(Marker("Dummy_Wake" + std::to_string(k + 1), {wake[k][0], wake[k][1], 1}));
  switch (n) {
    case 0:
      root.children.push_back(Marker("LeavesPOS", {19, -12, -6}));
      break;
    case 1: {
      NodeDef big = Object("BigBall");
      big.Translate(-17, -11, 5);
      big.children = {Ball("BallSkin", {0, 0, 0}, 4, p["White"]),
                      Block("Stripe1", {0, 0, 0}, {4.1f, 1, 1}, p["Preserver"]),
                      Block("Stripe2", {0, 0, 0}, {1, 4.1f, 1}, p["Char1"])};
      root.children.push_back(big);
      NodeDef little = Object("LittleBall");
      little.Translate(17, -12, 2.5f);
      little.children = {Ball("LittleSkin", {0, 0, 0}, 1.5f, p["Gold"])};
      root.children.push_back(little);
      break;
    }
    case 2: {
      // The preserver's red and white pieces, one mesh a colour.
      std::vector<NodeDef> pieces;
      for (int k = 0; k < 8; ++k) {
        const float a = 0.7853982f * k;
        pieces.push_back(Block("Ring" + std::to_string(k), {4 * std::sin(a), 4 * std::cos(a), 0},
                               {1.3f, 1.3f, 0.9f}, k % 2 ? p["White"] : p["Preserver"]));
      }
      NodeDef ring = Merged("FloatieThingy", pieces);
      ring.Translate(17, -11, 2);
      root.children.push_back(ring);
      NodeDef post = Object("Cylinder01");
      post.Translate(-18, -12, 1);
      post.children = {Block("Post", {0, 0, 6}, {1, 1, 6}, p["LogLine"]),
                       Block("RopeCoil", {2.5f, 0, 10}, {2.5f, 0.4f, 0.4f}, p["Rope"])};
      root.children.push_back(post);
      break;
    }
    default:
      root.children.push_back(Block("Brazier", {-18, -11, 3}, {3, 3, 2}, p["Iron"]));
      root.children.push_back(Block("BrazierLeg", {-18, -11, 1.5f}, {1, 1, 1.5f}, p["Iron"]));
      root.children.push_back(Marker("Fire", {-18, -11, 6}));
      break;
  }
  return root;
}

NodeDef Drum(const Palette& p) {
  NodeDef root = Object("Drum");
  root.children.push_back(Block("drum", {0, 0, 3}, {3.6f, 3.6f, 3}, p["White"]));
  NodeDef lid = Object("lid");
  lid.Translate(0, 0, 6.1f);
  lid.children = {Block("Skin", {0, 0, 0}, {3.5f, 3.5f, 0.15f}, p["Skin"])};
  root.children.push_back(lid);
  // The rim's four sides as one mesh: the game scales and colours the rim whole.
  NodeDef rim = Blocks("rim",
                       {{V3{0, 3.8f, 0}, V3{4.1f, 0.4f, 0.45f}}, {V3{0, -3.8f, 0}, V3{4.1f, 0.4f, 0.45f}},
                        {V3{3.8f, 0, 0}, V3{0.4f, 4.1f, 0.45f}}, {V3{-3.8f, 0, 0}, V3{0.4f, 4.1f, 0.45f}}},
                       p["White"]);
  rim.Translate(0, 0, 6.1f);
  root.children.push_back(rim);
  root.children.push_back(Marker("dummy_key", {0, 0, 13}));
  return root;
}

// A cap's icon: upright white pieces in the raft's x-z plane (tinted by the
// game), a dark copy a little behind and below as its shadow. The pieces are
// one mesh and the shadow's one more: sixteen caps of up to thirteen pieces
// stand on the rafts, and the game tints and scales each cap whole.
NodeDef Icon(const std::string& name, const std::vector<std::array<float, 4>>& pieces, const Palette& p) {
  std::vector<std::array<V3, 2>> parts, shades;
  for (const auto& q : pieces) {
    parts.push_back({V3{q[0], 0, q[1]}, V3{q[2], 0.35f, q[3]}});
    shades.push_back({V3{q[0], 0, q[1]}, V3{q[2], 0.1f, q[3]}});
  }
  NodeDef root = Blocks(name, parts, p["White"]);
  NodeDef shadow = Blocks("ArrowShadow", shades, p["Shade"]);
  shadow.Translate(0.4f, -0.8f, -0.5f);
  root.children.push_back(shadow);
  return root;
}

// Pieces: x, z, half x, half z. The left arrow points along +x: the
// screen's left once the raft is turned.
std::vector<std::array<float, 4>> LeftArrow() {
  return {{-1.2f, 0, 2.2f, 0.7f}, {1.3f, 0, 0.45f, 2.4f}, {2.2f, 0, 0.45f, 1.5f}, {3.1f, 0, 0.45f, 0.6f}};
}
std::vector<std::array<float, 4>> DownArrow() {
  return {{0, 1.2f, 0.7f, 2.2f}, {0, -1.3f, 2.4f, 0.45f}, {0, -2.2f, 1.5f, 0.45f}, {0, -3.1f, 0.6f, 0.45f}};
}
std::vector<std::array<float, 4>> Cross() {
  std::vector<std::array<float, 4>> v;
  for (int t = -3; t <= 3; ++t) {
    v.push_back({static_cast<float>(t), static_cast<float>(t), 0.65f, 0.65f});
    if (t) v.push_back({static_cast<float>(t), static_cast<float>(-t), 0.65f, 0.65f});
  }
  return v;
}
std::vector<std::array<float, 4>> Ring() {
  std::vector<std::array<float, 4>> v;
  for (int k = 0; k < 12; ++k) {
    const float a = 0.5235988f * k;
    v.push_back({3.0f * std::sin(a), 3.0f * std::cos(a), 0.75f, 0.75f});
  }
  return v;
}

NodeDef Shark(const Palette& p) {
  // A sway of the tail and the body; the shark's nose points along +y.
  return Animated("Shark", {Track(2.0f, {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}}, {0.12f, -0.12f, 0.12f})},
                  {Block("SharkBody", {0, 0, 0}, {5, 20, 4}, p["Shark"]),
                   Block("SharkFin", {0, -2, 8}, {0.8f, 5, 5}, p["Shark"]),
                   Block("SharkTail", {0, -23, 1}, {0.8f, 3, 6}, p["Shark"]),
                   Block("SharkNose", {0, 21, 0}, {3, 2, 2.5f}, p["White"])});
}

NodeDef Leaves(const Palette& p) {
  NodeDef root = Object("Leaves");
  const float at[5][3] = {{0, 0, 5}, {7, 3, 4}, {-6, 4, 3.5f}, {3, -7, 4.5f}, {-4, -5, 3}};
  for (int k = 0; k < 5; ++k) root.children.push_back(Pad("Leaf" + std::to_string(k), {at[k][0], at[k][1], 0}, at[k][2], p["Leaf"]));
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  // The stick ends in front of the hands; Ziko's figure uses all four.
  const std::vector<NodeDef> sticks = {
      Block("StickL", {3.5f, 4, 8}, {0.3f, 2.5f, 0.3f}, p["LogLine"]), Marker("Dummy_stick01", {3.5f, 6.5f, 8}),
      Block("StickR", {-3.5f, 4, 8}, {0.3f, 2.5f, 0.3f}, p["LogLine"]), Marker("Dummy_stick02", {-3.5f, 6.5f, 8}),
      Marker("Dummy_stick03", {5.5f, 4.5f, 11}), Marker("Dummy_stick04", {-5.5f, 4.5f, 11})};
  for (NodeDef& f : Figures("Drummer", p, {1.0f, 0.35f, 0.35f, 0.35f, 0.35f}, sticks)) m.push_back(f);
  m.push_back(Sign("DrumWave", {0, 0, 0}, 3, 3, p["Wave"]));
  m.push_back(Sign("Wake", {0, 0, 0}, 3, 3, p["Wake"]));
  m.push_back(Sign("WakeRing", {0, 0, 0}, 3, 3, p["Wake"]));  // not loaded
  m.push_back(Ball("Fire", {0, 0, 0}, 1.2f, p["Fire"]));
  m.push_back(Drum(p));
  m.push_back(Icon("LfArrow", LeftArrow(), p));
  m.push_back(Icon("DnArrow", DownArrow(), p));
  m.push_back(Icon("XButton", Cross(), p));
  m.push_back(Icon("OButton", Ring(), p));
  for (int n = 0; n < 4; ++n) m.push_back(Raft(n, p));
  for (int n = 0; n < 4; ++n) m.push_back(Pad("RaftAlp0" + std::to_string(n + 1), {0, 0, -6.5f}, 26, p["RaftShadow"]));
  m.push_back(Leaves(p));
  m.push_back(Shark(p));
  m.push_back(Ball("GoldBall", {0, 0, 0}, 10, p["Gold"]));
  m.push_back(Ball("Spark", {0, 0, 0}, 1, p["Spark"]));
  return m;
}

}  // namespace

DISC_FILE("BMG15.vrq", [] { return GraphicsArchive(Colours(), Members()); });
