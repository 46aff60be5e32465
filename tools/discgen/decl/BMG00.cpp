// Gumball Drops ("BMG00"): four machines side by side. Each machine's body
// (one member for all four) carries per player the named lights (A_ to D_),
// the token, the neon sign's place and the arc; the chutes are animated for
// 2.5 s, past the longest ride of 2.0 s, so every refill arrives.
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

const float kMachineX[4] = {-34.35f, -11.64f, 11.64f, 34.35f};
const float kTowerX[4] = {-41.09f, -18.4f, 4.9f, 27.58f};
constexpr float kTowerZ = 12.09f;
const char* const kBallColours[4] = {"Red", "Green", "Blue", "Yellow"};

Palette Colours() {
  Palette p("BMG00");
  p.Add("Red", {220, 30, 30, 255});
  p.Add("Green", {40, 200, 60, 255});
  p.Add("Blue", {40, 80, 235, 255});
  p.Add("Yellow", {250, 220, 40, 255});
  p.Add("RedGlow", {255, 150, 150, 255});
  p.Add("GreenGlow", {170, 255, 170, 255});
  p.Add("BlueGlow", {160, 190, 255, 255});
  p.Add("YellowGlow", {255, 250, 170, 255});
  p.Add("Floor", {90, 70, 110, 255});
  p.Add("Wall", {40, 30, 70, 255});
  p.Add("Body", {150, 150, 175, 255});
  p.Add("Glass", {200, 230, 255, 90});
  p.Add("Gold", {230, 190, 60, 255});
  p.Add("Shadow", {0, 0, 0, 150});
  p.Add("Neon", {255, 80, 200, 255});
  // The swap cursor stands out from the grey towers and every ball colour.
  p.Add("Cursor", {255, 0, 230, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef root = Object("Scene");
  root.children = {Pad("Floor", {0, 20, 0}, 200, p["Floor"]), Sign("Wall", {0, 8, 60}, 200, 90, p["Wall"])};
  return root;
}

NodeDef Cursor(const Palette& p) {
  NodeDef root = Object("Cursor");
  // A bold frame round the two balls it swaps, its arrows at the sides.
  NodeDef bars = Object("Bars");
  bars.children = {Block("Top", {0, 0, 1.0f}, {2.7f, 0.15f, 0.28f}, p["Cursor"]),
                   Block("Bottom", {0, 0, -1.0f}, {2.7f, 0.15f, 0.28f}, p["Cursor"])};
  root.children = {Joined(bars),
                   Block("LeftArrow", {-2.75f, 0, 0}, {0.4f, 0.2f, 0.8f}, p["Cursor"]),
                   Block("RightArrow", {2.75f, 0, 0}, {0.4f, 0.2f, 0.8f}, p["Cursor"])};
  return root;
}

// A gumball: "solid", its plain look, and "avi", the glow of a ball sitting
// in its own colour's column (brighter, with a white band).
NodeDef Gumball(const Palette& p, int k) {
  const std::string c = kBallColours[k];
  NodeDef root = Object("Gumball" + c.substr(0, 1));
  NodeDef avi = Ball("avi", {0, 0, 1.35f}, 1.3f, p[c + "Glow"]);
  avi.children.push_back(Block("Band", {0, -0.2f, 1.35f}, {1.32f, 1.2f, 0.25f}, p["White"]));
  root.children = {Ball("solid", {0, 0, 1.35f}, 1.3f, p[c]), avi};
  return root;
}

NodeDef Lamp(const std::string& name, V3 at, float half, uint16_t material) {
  return Block(name, at, {half, 0.3f, half}, material);
}

// The lights, token, arc and neon place of player i's part of the body.
void AddPlayerParts(NodeDef& body, const Palette& p, int i) {
  const std::string pre(1, static_cast<char>('A' + i));
  const float tx = kTowerX[i], mx = kMachineX[i];
  auto name = [&](const char* base, int n, const char* suffix = "") {
    char s[32];
    std::snprintf(s, sizeof s, "%s_%s0%d%s", pre.c_str(), base, n, suffix);
    return std::string(s);
  };
  for (int c = 0; c < 4; ++c) {
    const float x = tx + 4.5f * c;
    body.children.push_back(Lamp(name("UpArrow", c + 1), {x, 1.0f, 41.5f}, 0.7f, p["White"]));
    body.children.push_back(Lamp(name("DownArrow", c + 1), {x, -1.5f, 9.0f}, 0.7f, p["White"]));
    body.children.push_back(Lamp(name("Round", c + 1, "_ON"), {x, -1.5f, 6.5f}, 0.9f, p[std::string(kBallColours[c]) + "Glow"]));
    body.children.push_back(Lamp(name("Round", c + 1, "_OFF"), {x, -1.4f, 6.5f}, 0.9f, p["Grey"]));
    body.children.push_back(Lamp(name("RoundGlow", c + 1), {x, -1.6f, 6.5f}, 1.3f, p["Glass"]));
    const float bx = mx - 6.0f + 4.0f * c;
    body.children.push_back(Lamp(name("Bulb", c + 1, "_ON"), {bx, 0.5f, 45.5f}, 0.8f, p["White"]));
    body.children.push_back(Lamp(name("Bulb", c + 1, "_OFF"), {bx, 0.6f, 45.5f}, 0.8f, p["White"]));
    body.children.push_back(Lamp(name("Glow", c + 1), {bx, 0.4f, 45.5f}, 1.3f, p["Glass"]));
  }
  for (int k = 0; k < 6; ++k) {
    const float x = k < 3 ? tx - 3.0f : tx + 16.5f;
    body.children.push_back(Lamp(name("Disklight", k + 1), {x, -0.5f, 16.0f + 6.0f * (k % 3)}, 0.9f, p["White"]));
  }
  const std::string n = std::to_string(i + 1);
  body.children.push_back(Block("p" + n + "_arc", {mx, 1.2f, 43.5f}, {9.5f, 0.4f, 0.8f}, p["White"]));
  body.children.push_back(Marker("d_neon_p" + n, {mx, -3.0f, 3.0f}));
  NodeDef token = Block(std::string("token_") + static_cast<char>('a' + i), {0, 0, 0}, {2.2f, 0.3f, 2.2f}, p["Gold"]);
  token.Translate(mx, -1.8f, 49.5f);
  body.children.push_back(token);
}

NodeDef MachineBottom(const Palette& p) {
  NodeDef body = Object("MachineBottom");
  body.children.push_back(Sign("neon", {0, 4, 78}, 46, 5, p["Neon"]));
  // The four players' panels and tubes: one mesh a colour.
  NodeDef panels = Object("Panels");
  for (int i = 0; i < 4; ++i) {
    const std::string pre(1, static_cast<char>('A' + i));
    panels.children.push_back(Block("Panel" + pre, {kTowerX[i] + 6.75f, 1.8f, 26}, {9.5f, 0.5f, 16}, p["Body"]));
    panels.children.push_back(Block("Tube" + pre, {kMachineX[i], -1.2f, 59}, {1.7f, 0.3f, 7.5f}, p["Glass"]));
  }
  body.children.push_back(Joined(panels));
  for (int i = 0; i < 4; ++i) AddPlayerParts(body, p, i);
  return body;
}

// The gate swings about its hinge at its origin; the flap spans the column.
NodeDef Gate(const Palette& p) {
  NodeDef root = Object("Gate");
  root.children = {Block("Flap", {1.7f, 0, -0.2f}, {1.7f, 0.8f, 0.2f}, p["White"])};
  return root;
}

// Chute k (0 towards column 0 first, 1 towards column 3 first): its dummy
// "Dummy01" / "Dummy02" rides from the preview stack's foot over the columns,
// passing above column c at the ride's end time of that column.
NodeDef BallPath(const Palette& p, int k) {
  const float side = k == 0 ? 1.0f : -1.0f;
  auto col = [&](int c) { return side * (-6.75f + 4.5f * c); };
  const std::vector<PQKey> keys = {
      {0.0f, {0, -3.24f, 53.63f}, {0, 0, 0, 1}},      {0.6f, {-9.5f * side, -2.2f, 47}, {0, 0, 0, 1}},
      {1.02f, {col(0), -1.24f, 43}, {0, 0, 0, 1}},    {1.38f, {col(1), -1.24f, 43}, {0, 0, 0, 1}},
      {1.64f, {col(2), -1.24f, 43}, {0, 0, 0, 1}},    {2.0f, {col(3), -1.24f, 43}, {0, 0, 0, 1}},
      {2.5f, {col(3) + 2.75f * side, -1.24f, 43}, {0, 0, 0, 1}}};
  const std::string dummy = k == 0 ? "Dummy01" : "Dummy02";
  NodeDef root = Animated(k == 0 ? "BallPath01" : "BallPath02", {keys}, {Marker(dummy, {0, 0, 0})});
  root.children.push_back(Block("Rail", {0, 0.2f, 43 - 1.6f}, {9.5f, 0.3f, 0.2f}, p["Glass"]));
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p), Cursor(p)};
  for (int k = 0; k < 4; ++k) m.push_back(Gumball(p, k));
  m.push_back(MachineBottom(p));
  m.push_back(Gate(p));
  m.push_back(BallPath(p, 0));
  m.push_back(BallPath(p, 1));
  for (int k = 0; k < 4; ++k) m.push_back(Ball(std::string("Bounce") + kBallColours[k], {0, 0, 1.1f}, 1.1f, p[kBallColours[k]]));
  m.push_back(Pad("BounceShadow", {0, 0, 0.05f}, 1.2f, p["Shadow"]));
  for (int c = 0; c < 6; ++c) m.push_back(Sign("Icon" + std::to_string(c), {0, -0.4f, 0}, 2.0f, 2.0f, p.Character(c)));
  for (int c = 0; c < 6; ++c) {
    NodeDef neon = Sign("Neon" + std::to_string(c), {0, 0, 0}, 7.0f, 2.2f, p.Character(c));
    neon.children.push_back(Sign("Frame", {0, 0.1f, 0}, 7.6f, 2.7f, p["White"]));
    m.push_back(neon);
  }
  return m;
}

}  // namespace

DISC_FILE("BMG00.vrq", [] { return GraphicsArchive(Colours(), Members()); });
