// Vizaz Odaradi ("BMG27"), seen from high in front: a dark blue circuit board
// whose 63 squares between the poles alternate two blues, in a silver
// enclosure. The pole ("PoleGlow" a white shaft the game tints grey or in
// its player's colour, a dark cap at the height players stand, 33, a white
// jump ring "JumpGlow" over it and a broad white halo "ConnectGlow" at its
// foot); the wire, a white bar 57.8 long along +y (0.9 of it spans two poles)
// with a translucent "LightningGlow" sheath; the 2X marker, a white "2X"
// on a black plate that the game shows at 0.3 of its size, and a white
// "ShockWave" ring; the smoke puffs and the spark; the figures C0 to C5 with
// a two-second stand and a half-second hop.
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kTop = 170.0f, kLeft = -240.0f, kSpacing = 52.0f;
constexpr int kRows = 8, kCols = 10;

Palette Colours() {
  Palette p("BMG27");
  p.Add("Board", {18, 28, 62, 255});
  p.Add("SquareA", {30, 48, 100, 255});
  p.Add("SquareB", {24, 38, 82, 255});
  p.Add("Frame", {175, 180, 190, 255});
  p.Add("Cap", {55, 55, 65, 255});
  p.Add("Glow", {255, 255, 255, 150});
  p.Add("Halo", {255, 255, 255, 110});
  p.Add("Lightning", {255, 255, 215, 140});
  p.Add("Wave", {255, 255, 255, 120});
  p.Add("Smoke", {230, 230, 230, 170});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef s = Object("Scene");
  s.children.push_back(Pad("Board", {-6, -12, -1}, 380, p["Board"]));
  // The squares players enclose, two blues like a chequer: one mesh a blue.
  std::vector<NodeDef> squares;
  for (int r = 0; r < kRows - 1; ++r)
    for (int c = 0; c < kCols - 1; ++c) {
      const float x = kLeft + kSpacing * (static_cast<float>(c) + 0.5f);
      const float y = kTop - kSpacing * (static_cast<float>(r) + 0.5f);
      squares.push_back(Pad("Sq" + std::to_string(r * 10 + c), {x, y, 0}, kSpacing * 0.5f - 1.0f,
                            p[(r + c) % 2 ? "SquareB" : "SquareA"]));
    }
  NodeDef board = Object("Squares");
  board.children = squares;
  s.children.push_back(Joined(board));
  // The enclosure round the grid.
  const float x0 = kLeft - 30, x1 = kLeft + kSpacing * (kCols - 1) + 30;
  const float y0 = kTop - kSpacing * (kRows - 1) - 30, y1 = kTop + 30;
  const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  NodeDef frame = Object("Frame");
  frame.children = {Block("FrameN", {mx, y1, 8}, {hx + 6, 6, 8}, p["Frame"]), Block("FrameS", {mx, y0, 8}, {hx + 6, 6, 8}, p["Frame"]),
                    Block("FrameW", {x0, my, 8}, {6, hy, 8}, p["Frame"]), Block("FrameE", {x1, my, 8}, {6, hy, 8}, p["Frame"])};
  s.children.push_back(Joined(frame));
  return s;
}

NodeDef Pole(const Palette& p) {
  NodeDef pole = Object("Pole");
  pole.children = {Block("PoleGlow", {0, 0, 15}, {3.5f, 3.5f, 15}, p["White"]),
                   Block("PoleCap", {0, 0, 31.5f}, {6, 6, 1.5f}, p["Cap"]),
                   Annulus("JumpGlow", {0, 0, 33.6f}, 6.5f, 9.5f, p["Glow"], 20),
                   Annulus("ConnectGlow", {0, 0, 0.5f}, 5, 15, p["Halo"], 20)};
  return pole;
}

NodeDef Wire(const Palette& p) {
  constexpr float kHalf = 57.78f / 2;
  NodeDef wire = Object("Wire");
  wire.children = {Block("Core", {0, kHalf, 0}, {2.2f, kHalf, 1.2f}, p["White"]),
                   Block("LightningGlow", {0, kHalf, 0}, {4.5f, kHalf, 2.2f}, p["Lightning"])};
  return wire;
}

// "2X" in bars, lying flat facing up, 120 across (the game shows it at 0.3).
NodeDef TwoX(const Palette& p) {
  const uint16_t w = p["White"];
  // The 2: top, upper right, middle, lower left, bottom; one mesh with the X.
  NodeDef bars = Object("Bars");
  bars.children = {Block("TwoTop", {-28, 34, 0}, {22, 7, 1}, w), Block("TwoUR", {-13, 17, 0}, {7, 17, 1}, w),
                   Block("TwoMid", {-28, 0, 0}, {22, 7, 1}, w), Block("TwoLL", {-43, -17, 0}, {7, 17, 1}, w),
                   Block("TwoBot", {-28, -34, 0}, {22, 7, 1}, w)};
  // The X: two crossing bars of small blocks.
  for (int i = -4; i <= 4; ++i) {
    const float t = static_cast<float>(i) * 8.5f;
    bars.children.push_back(Block("XA" + std::to_string(i + 4), {30 + t, t, 0}, {6, 6, 1}, w));
    bars.children.push_back(Block("XB" + std::to_string(i + 4), {30 + t, -t, 0}, {6, 6, 1}, w));
  }
  NodeDef x = Object("2X");
  x.children = {Pad("Plate", {0, 0, -1}, 70, p["Dark"]), Joined(bars)};
  return x;
}

NodeDef Marker2X(const Palette& p) {
  NodeDef m = Object("Marker");
  m.children = {TwoX(p), Annulus("ShockWave", {0, 0, 1}, 13, 16, p["Wave"], 24)};
  return m;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (NodeDef& f : Figures("Dude", p, {2.0f, 0.5f})) {
    // Twice the kit's size, so a player reads against a square of the grid.
    NodeDef& body = f.children[0].children[0];
    body.transform[0] = body.transform[5] = body.transform[10] = 2.0f;
    m.push_back(f);
  }
  m.push_back(Pole(p));
  m.push_back(Wire(p));
  m.push_back(Marker2X(p));
  m.push_back(Ball("BrightSmoke", {0, 0, 0}, 1.0f, p["Smoke"]));
  m.push_back(Ball("DarkSmoke", {0, 0, 0}, 1.0f, p["Smoke"]));
  m.push_back(Ball("Spark", {0, 0, 0}, 0.6f, p["White"]));
  return m;
}

}  // namespace

DISC_FILE("BMG27.vrq", [] { return GraphicsArchive(Colours(), Members()); });
