// Vaveva Zed ("BMG29"), seen from the front: a dark violet wall behind two
// steel platforms, one above the other, each carrying two players' places.
// Each place has its wheel ("wheel_00" to "wheel_03", top left, top right,
// bottom left, bottom right), the player ("character00" ..., standing on the
// inner side, facing the camera), a pedestal with the button's lamp place
// ("button00" ...) and a lever, and the score's place above the wheel
// ("score_00" ...). The wheel is a dark disc in a silver rim facing the
// camera with a white spoke towards socket 0 (so that a turn shows), its five
// socket places ("socket_00" to "socket_04", each turned half round about
// the wheel's axis) 12.8 from its middle. The twelve bulbs: the five
// numbered colours with one to five white pips, ANY with a white "!", DEAD a
// grey bulb with a black cross, x2 and x3 with two and three bars, BOMB a
// yellow bulb with a black band and fuse, BLAST red with four white spikes,
// SWAP red with two white arrows (each built half turned, so the socket's
// turn stands it upright). The lamp, the square target, the beam, the flash,
// and the figures C0 to C5 with ten tracks (idle, a second idle, the button
// press, the lever back and forward, then the same mirrored).
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kWheelX = 50.0f, kTopZ = 28.0f, kBottomZ = -36.0f;
constexpr float kPlatformDrop = 22.0f;  // the platform's top lies this far below its wheels
constexpr float kSocketRadius = 12.8f;

Palette Colours() {
  Palette p("BMG29");
  p.Add("Wall", {45, 28, 70, 255});
  p.Add("Platform", {95, 105, 125, 255});
  p.Add("PlatformEdge", {150, 160, 175, 255});
  p.Add("Pedestal", {70, 70, 82, 255});
  p.Add("Lever", {200, 60, 50, 255});
  p.Add("Disc", {38, 36, 50, 255});
  p.Add("Rim", {190, 195, 205, 255});
  p.Add("Light0", {77, 252, 252, 255});
  p.Add("Light1", {255, 255, 95, 255});
  p.Add("Light2", {58, 254, 120, 255});
  p.Add("Light3", {255, 187, 255, 255});
  p.Add("Light4", {255, 152, 63, 255});
  p.Add("Wild", {206, 255, 92, 255});
  p.Add("DeadBulb", {110, 110, 110, 255});
  p.Add("Black", {15, 15, 15, 255});
  p.Add("Bomb", {250, 215, 40, 255});
  p.Add("Bad", {248, 93, 82, 255});
  p.Add("Beam", {255, 255, 255, 110});
  p.Add("Flash", {255, 255, 255, 200});
  return p;
}

// A node turned so that its own xy plane (facing +z) faces the camera (-y),
// its y up.
NodeDef FacingCamera(NodeDef n) {
  const float m[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) n.transform[i] = m[i];
  return n;
}

// Half a turn about the vertical screen axis y.
NodeDef HalfTurned(NodeDef n) {
  n.transform[0] = -1;
  n.transform[10] = -1;
  return n;
}

NodeDef Place(const std::string& name, float x, float y, float z, bool faceCamera) {
  NodeDef m = Marker(name, {x, y, z});
  if (faceCamera) {
    // Half a turn about z: the figure's +y nose towards the camera.
    m.transform[0] = -1;
    m.transform[5] = -1;
  }
  return m;
}

NodeDef Scene(const Palette& p) {
  NodeDef body = Object("Stage");
  body.children.push_back(Block("Wall", {0, 45, -5}, {160, 2, 120}, p["Wall"]));
  // The platforms, pedestals and levers: one mesh a colour.
  NodeDef props = Object("Props");
  const float rows[2] = {kTopZ, kBottomZ};
  for (int r = 0; r < 2; ++r) {
    const float top = rows[r] - kPlatformDrop;
    props.children.push_back(Block("Platform" + std::to_string(r), {0, 5, top - 3}, {96, 32, 3}, p["Platform"]));
    props.children.push_back(Block("Edge" + std::to_string(r), {0, -27.5f, top - 0.5f}, {96, 1, 0.8f}, p["PlatformEdge"]));
  }
  for (int i = 0; i < 4; ++i) {
    const float side = (i & 1) ? 1.0f : -1.0f;
    const float z = i < 2 ? kTopZ : kBottomZ;
    const float floor = z - kPlatformDrop;
    char name[16];
    std::snprintf(name, sizeof name, "wheel_%02d", i);
    body.children.push_back(Marker(name, {side * kWheelX, 0, z}));
    std::snprintf(name, sizeof name, "score_%02d", i);
    body.children.push_back(Marker(name, {side * kWheelX, -8, z + 25}));
    std::snprintf(name, sizeof name, "character%02d", i);
    body.children.push_back(Place(name, side * 22, -12, floor, true));
    // The pedestal stands before the player, its lamp on top.
    props.children.push_back(Block("Pedestal" + std::to_string(i), {side * 31, -18, floor + 4}, {2.5f, 2.5f, 4}, p["Pedestal"]));
    std::snprintf(name, sizeof name, "button%02d", i);
    body.children.push_back(Marker(name, {side * 31, -18, floor + 8.5f}));
    // The lever beside the player, on the inner side.
    props.children.push_back(Block("LeverPost" + std::to_string(i), {side * 12, -14, floor + 5}, {1, 1, 5}, p["Pedestal"]));
    props.children.push_back(Ball("LeverKnob" + std::to_string(i), {side * 12, -14, floor + 11}, 1.8f, p["Lever"]));
  }
  body.children.push_back(Joined(props));
  return Animated("Scene", {Still(8.0f)}, {body});
}

NodeDef Wheel(const Palette& p) {
  NodeDef face = Object("Face");
  face.children = {Annulus("Disc", {0, 0, 0}, 0, 17, p["Disc"], 30), Annulus("Rim", {0, 0, 0.2f}, 17, 19.5f, p["Rim"], 30),
                   // The spoke towards socket 0, at the top of the wheel's own plane.
                   Block("Spoke", {0, 5, 0.3f}, {1.2f, 5, 0.3f}, p["White"]),
                   Annulus("Hub", {0, 0, 0.4f}, 0, 2.5f, p["Rim"], 16)};
  NodeDef wheel = Object("Wheel");
  wheel.children.push_back(FacingCamera(Joined(face)));
  for (int k = 0; k < 5; ++k) {
    const float b = 1.5707963f - 1.2566371f * static_cast<float>(k);
    NodeDef s = HalfTurned(Object("socket_0" + std::to_string(k)));
    s.Translate(kSocketRadius * std::cos(b), -1.5f, kSocketRadius * std::sin(b));
    wheel.children.push_back(s);
  }
  return wheel;
}

// A bulb: a ball in its colour with marks on its front (-y), half turned.
// Unlit: a bulb glows in its own colour, which the player matches whatever
// light the stage throws on it.
NodeDef Bulb(const std::string& name, uint16_t colour, std::vector<NodeDef> marks) {
  NodeDef bulb = Ball(name, {0, 0, 0}, 3.3f, colour);
  for (NodeDef& m : marks) bulb.children.push_back(m);
  return HalfTurned(Unlit(Joined(bulb)));
}

NodeDef Mark(const std::string& name, float x, float z, float hx, float hz, uint16_t colour) {
  return Block(name, {x, -3.2f, z}, {hx, 0.3f, hz}, colour);
}

std::vector<NodeDef> Bulbs(const Palette& p) {
  std::vector<NodeDef> out;
  const uint16_t w = p["White"], k = p["Black"];
  // One to five pips, laid as on a die.
  const float pips[5][5][2] = {{{0, 0}},
                               {{-1.3f, 1.3f}, {1.3f, -1.3f}},
                               {{-1.4f, 1.4f}, {0, 0}, {1.4f, -1.4f}},
                               {{-1.3f, 1.3f}, {1.3f, 1.3f}, {-1.3f, -1.3f}, {1.3f, -1.3f}},
                               {{-1.4f, 1.4f}, {1.4f, 1.4f}, {0, 0}, {-1.4f, -1.4f}, {1.4f, -1.4f}}};
  for (int n = 0; n < 5; ++n) {
    std::vector<NodeDef> marks;
    for (int i = 0; i <= n; ++i)
      marks.push_back(Mark("Pip" + std::to_string(i), pips[n][i][0], pips[n][i][1], 0.55f, 0.55f, w));
    out.push_back(Bulb("Light" + std::to_string(n), p["Light" + std::to_string(n)], marks));
  }
  out.push_back(Bulb("Any", p["Wild"], {Mark("Bar", 0, 0.8f, 0.5f, 1.4f, w), Mark("Dot", 0, -1.7f, 0.5f, 0.5f, w)}));
  out.push_back(Bulb("Dead", p["DeadBulb"], {Mark("CrossA", 0, 0, 2.2f, 0.45f, k), Mark("CrossB", 0, 0, 0.45f, 2.2f, k)}));
  out.push_back(Bulb("Times2", p["Wild"], {Mark("BarA", 0, 0.8f, 1.8f, 0.45f, w), Mark("BarB", 0, -0.8f, 1.8f, 0.45f, w)}));
  out.push_back(Bulb("Times3", p["Wild"],
                     {Mark("BarA", 0, 1.3f, 1.8f, 0.4f, w), Mark("BarB", 0, 0, 1.8f, 0.4f, w),
                      Mark("BarC", 0, -1.3f, 1.8f, 0.4f, w)}));
  out.push_back(Bulb("Bomb", p["Bomb"], {Mark("Band", 0, 0, 2.6f, 0.6f, k), Block("Fuse", {1.2f, 0, 3.6f}, {0.4f, 0.4f, 1.2f}, k)}));
  out.push_back(Bulb("Blast", p["Bad"],
                     {Block("SpikeN", {0, 0, 4}, {0.5f, 0.5f, 1.5f}, w), Block("SpikeS", {0, 0, -4}, {0.5f, 0.5f, 1.5f}, w),
                      Block("SpikeE", {4, 0, 0}, {1.5f, 0.5f, 0.5f}, w), Block("SpikeW", {-4, 0, 0}, {1.5f, 0.5f, 0.5f}, w)}));
  out.push_back(Bulb("Swap", p["Bad"],
                     {Mark("Upper", 0.3f, 0.9f, 1.6f, 0.35f, w), Mark("UpperTip", 1.7f, 0.9f, 0.45f, 0.8f, w),
                      Mark("Lower", -0.3f, -0.9f, 1.6f, 0.35f, w), Mark("LowerTip", -1.7f, -0.9f, 0.45f, 0.8f, w)}));
  return out;
}

// A square frame round the active socket, facing the camera; white, tinted by
// the game, and unlit (a marker, read in the tint's own colour).
NodeDef Target(const Palette& p) {
  const uint16_t w = p["White"];
  NodeDef t = Object("Target");
  t.children = {Block("Top", {0, 0, 5}, {5.6f, 0.3f, 0.6f}, w), Block("Bottom", {0, 0, -5}, {5.6f, 0.3f, 0.6f}, w),
                Block("Left", {-5, 0, 0}, {0.6f, 0.3f, 5.6f}, w), Block("Right", {5, 0, 0}, {0.6f, 0.3f, 5.6f}, w)};
  return Unlit(Joined(t));
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  const std::vector<float> tracks = {2.0f, 2.0f, 0.6f, 1.2f, 1.2f, 2.0f, 2.0f, 0.6f, 1.2f, 1.2f};
  for (NodeDef& f : Figures("Dude", p, tracks)) m.push_back(f);
  m.push_back(Wheel(p));
  // The lamps, the beam and the flash glow: unlit, as the bulbs.
  m.push_back(Unlit(Ball("Button", {0, 0, 0}, 2.2f, p["White"])));
  m.push_back(Target(p));
  // The beam: a translucent square bar from the socket towards the camera.
  m.push_back(Unlit(Block("Cone", {0, -2, 0}, {2.6f, 2, 2.6f}, p["Beam"])));
  for (NodeDef& b : Bulbs(p)) m.push_back(b);
  NodeDef flash = Annulus("FxHit", {0, 0, 0}, 0, 12, p["Flash"], 20);
  for (int i = 0; i < 6; ++i) {
    const float a = 1.0471976f * static_cast<float>(i);
    flash.children.push_back(Block("Ray" + std::to_string(i), {15 * std::sin(a), 15 * std::cos(a), 0.1f}, {1.5f, 1.5f, 0.1f}, p["Flash"]));
  }
  m.push_back(Unlit(Joined(flash)));
  return m;
}

}  // namespace

DISC_FILE("BMG29.vrq", [] { return GraphicsArchive(Colours(), Members()); });
