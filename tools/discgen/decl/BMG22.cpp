// Didod Uvore ("BMG22"): a meadow seen from above with a sandy path down the
// middle, where the eggs roll, and four card places "d_card0" to "d_card3"
// either side of it. Each seat's card is a dusky board with a pale grid of
// 5 by 5 squares, the letters "b" "i" "n" "g" "o" above its columns (white,
// for the game tints them), 41 flower places round its border and the
// player's icon place at its top left corner; each character's decoration
// is a frame in its colour, its flower five petals in its colour, and its
// icon a badge in its colour. The eggs are white with a band in their
// letter's colour, so that their roll shows; the
// digits on the cards are white, the eggs' letters and digits dark. The
// marker of a good mark is a white bunny, of a bad one a white X (tinted
// for its player); the cursor a white frame round one square.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/discgen/MinigameKit.h"

namespace {

using namespace mgkit;

constexpr float kColumnX[5] = {-5.52f, -2.77f, -0.02f, 2.73f, 5.48f};
constexpr float kRowY[5] = {2.8f, 1.0f, -0.8f, -2.6f, -4.4f};
constexpr float kLetterY = 4.6f;
// The card's board and where its flowers stand, round it.
constexpr float kBoardX = 6.9f, kBoardLow = -5.6f, kBoardHigh = 5.8f;

Palette Colours() {
  Palette p("BMG22");
  p.Add("Meadow", {95, 120, 55, 255});
  p.Add("Path", {205, 180, 130, 255});
  p.Add("Board", {65, 75, 110, 255});
  p.Add("Grid", {150, 160, 190, 255});
  p.Add("Cell", {85, 95, 135, 255});
  p.Add("Shell", {245, 245, 235, 255});
  p.Add("BandB", {140, 85, 40, 255});
  p.Add("BandI", {0, 120, 120, 255});
  p.Add("BandN", {90, 100, 160, 255});
  p.Add("BandG", {120, 130, 20, 255});
  p.Add("BandO", {190, 120, 90, 255});
  p.Add("Ink", {25, 25, 35, 255});
  p.Add("Shadow", {20, 25, 10, 110});
  p.Add("Wing", {250, 250, 250, 255});
  p.Add("Ear", {200, 200, 200, 255});
  return p;
}

NodeDef Scene(const Palette& p) {
  NodeDef scene = Object("Meadow");
  scene.children.push_back(Block("ground", {0, 0, -0.6f}, {40, 30, 0.5f}, p["Meadow"]));
  scene.children.push_back(Block("path", {0, 0, -0.05f}, {2.6f, 30, 0.05f}, p["Path"]));
  const float places[4][2] = {{-12, 7.5f}, {12, 7.5f}, {-12, -8.5f}, {12, -8.5f}};
  for (int i = 0; i < 4; ++i)
    scene.children.push_back(Marker("d_card" + std::to_string(i), {places[i][0], places[i][1], 0}));
  return scene;
}

// The 41 flower places, evenly round the board just outside its edge.
std::vector<V3> FlowerPlaces() {
  const float x = kBoardX + 0.5f, lo = kBoardLow - 0.5f, hi = kBoardHigh + 0.5f;
  const float w = 2 * x, h = hi - lo, around = 2 * (w + h);
  std::vector<V3> out;
  for (int k = 0; k < 41; ++k) {
    float d = around * static_cast<float>(k) / 41.0f;
    V3 q;
    if (d < w) q = {-x + d, hi, 0.1f};
    else if ((d -= w) < h) q = {x, hi - d, 0.1f};
    else if ((d -= h) < w) q = {x - d, lo, 0.1f};
    else q = {-x, lo + (d - w), 0.1f};
    out.push_back(q);
  }
  return out;
}

// A seat's card; its corner marks (one to four) tell the seats apart.
NodeDef Card(int seat, const Palette& p) {
  NodeDef root = Object("Card" + std::to_string(seat + 1));
  root.children.push_back(Block("board", {0, (kBoardLow + kBoardHigh) / 2, 0.05f},
                                {kBoardX, (kBoardHigh - kBoardLow) / 2, 0.05f}, p["Board"]));
  std::vector<std::array<V3, 2>> cells;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (r != 2 || c != 2) cells.push_back({V3{kColumnX[c], kRowY[r], 0.12f}, V3{1.2f, 0.78f, 0.02f}});
  root.children.push_back(Blocks("cells", cells, p["Cell"]));
  root.children.push_back(Block("free", {kColumnX[2], kRowY[2], 0.12f}, {1.2f, 0.78f, 0.02f}, p["Grid"]));
  const char* letters = "bingo";
  const char glyphs[] = "BINGO";
  for (int k = 0; k < 5; ++k) {
    NodeDef l = Glyph(std::string(1, letters[k]), glyphs[k], 1.3f, 0, p["White"]);
    l.Translate(kColumnX[k], kLetterY, 0.3f);
    root.children.push_back(l);
  }
  const std::vector<V3> flowers = FlowerPlaces();
  for (size_t k = 0; k < flowers.size(); ++k) {
    char n[16];
    std::snprintf(n, sizeof n, "d_flower%02d", static_cast<int>(k));
    root.children.push_back(Marker(n, flowers[k]));
  }
  root.children.push_back(Marker("d_playericon", {-kBoardX + 0.4f, kBoardHigh - 0.4f, 0.3f}));
  std::vector<std::array<V3, 2>> marks;
  for (int m = 0; m <= seat; ++m) marks.push_back({V3{kBoardX - 0.5f - 0.6f * m, kBoardLow + 0.4f, 0.12f}, V3{0.2f, 0.2f, 0.02f}});
  root.children.push_back(Blocks("seat", marks, p["Grid"]));
  return root;
}

// A character's frame round the card.
NodeDef Decoration(int c, const Palette& p) {
  const uint16_t own = p.Character(c);
  const float x = kBoardX, lo = kBoardLow, hi = kBoardHigh, t = 0.25f;
  NodeDef root = Object("Frame" + std::to_string(c));
  root.children = {Blocks("frame",
                          {{V3{0, hi, 0.12f}, V3{x + t, t, 0.04f}},
                           {V3{0, lo, 0.12f}, V3{x + t, t, 0.04f}},
                           {V3{-x, (lo + hi) / 2, 0.12f}, V3{t, (hi - lo) / 2, 0.04f}},
                           {V3{x, (lo + hi) / 2, 0.12f}, V3{t, (hi - lo) / 2, 0.04f}}},
                          own)};
  return root;
}

NodeDef Flower(int c, const Palette& p) {
  NodeDef root = Object("Flower" + std::to_string(c));
  root.children.push_back(Annulus("f_shadow", {0.12f, -0.12f, 0.01f}, 0, 0.55f, p["Shadow"], 12));
  std::vector<NodeDef> petals;
  for (int k = 0; k < 5; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 5;
    petals.push_back(Annulus("petal", {0.3f * std::sin(a), 0.3f * std::cos(a), 0.2f}, 0, 0.24f, p.Character(c), 8));
  }
  // One draw for each of the 164 flowers round the cards.
  root.children.push_back(Merged("petals", petals));
  return root;
}

NodeDef Icon(int c, const Palette& p) {
  NodeDef root = Object("Icon" + std::to_string(c));
  root.children = {Annulus("badge", {0, 0, 0}, 0, 0.6f, p.Character(c), 16),
                   Annulus("rim", {0, 0, 0.01f}, 0.6f, 0.75f, p["White"], 16)};
  return root;
}

// An egg, wider along x (its rolling axis), with a band in its letter's
// colour round one side.
NodeDef Egg(int k, const Palette& p) {
  static const char* const kBands[5] = {"BandB", "BandI", "BandN", "BandG", "BandO"};
  NodeDef shell = Ball("shell", {0, 0, 0}, 1.0f, p["Shell"]);
  shell.transform[0] = 1.45f;
  NodeDef root = Object(std::string("Egg") + "BINGO"[k]);
  root.children.push_back(shell);
  root.children.push_back(Block("band", {0, 0, 0.75f}, {1.1f, 0.55f, 0.28f}, p[kBands[k]]));
  return root;
}

NodeDef Butterfly(const Palette& p) {
  NodeDef root = Object("Butterfly");
  root.children = {Blocks("wings", {{V3{-0.6f, 0.15f, 0}, V3{0.5f, 0.45f, 0.02f}}, {V3{0.6f, 0.15f, 0}, V3{0.5f, 0.45f, 0.02f}}},
                          p["Wing"]),
                   Blocks("body",
                          {{V3{0, 0, 0}, V3{0.12f, 0.6f, 0.1f}},
                           {V3{-0.85f, 0.45f, 0.03f}, V3{0.2f, 0.15f, 0.02f}},
                           {V3{0.85f, 0.45f, 0.03f}, V3{0.2f, 0.15f, 0.02f}}},
                          p["Ink"])};
  return root;
}

NodeDef Frame(const std::string& name, float hx, float hy, float t, uint16_t m) {
  NodeDef root = Object(name);
  root.children = {Blocks("frame",
                          {{V3{0, hy, 0.3f}, V3{hx + t, t, 0.03f}},
                           {V3{0, -hy, 0.3f}, V3{hx + t, t, 0.03f}},
                           {V3{-hx, 0, 0.3f}, V3{t, hy, 0.03f}},
                           {V3{hx, 0, 0.3f}, V3{t, hy, 0.03f}}},
                          m)};
  return root;
}

NodeDef Bunny(const Palette& p) {
  NodeDef root = Object("Bunny");
  root.children = {Ball("head", {0, -0.1f, 0.5f}, 0.55f, p["White"]), Blocks("ears", {{V3{-0.25f, 0.6f, 0.6f}, V3{0.12f, 0.4f, 0.08f}}, {V3{0.25f, 0.6f, 0.6f}, V3{0.12f, 0.4f, 0.08f}}},
                          p["Ear"]),
                   Block("nose", {0, -0.55f, 0.7f}, {0.08f, 0.05f, 0.05f}, p["Ink"])};
  return root;
}

NodeDef Leaf(const Palette& p) {
  NodeDef root = Object("Leaf");
  root.children = {Prism("leaf", {{0, -0.6f}, {0.3f, -0.1f}, {0.25f, 0.3f}, {0, 0.6f}, {-0.25f, 0.3f}, {-0.3f, -0.1f}}, 0, 0.02f,
                         p["White"])};
  return root;
}

std::vector<NodeDef> Members() {
  const Palette p = Colours();
  std::vector<NodeDef> m = {Scene(p)};
  for (int s = 0; s < 4; ++s) m.push_back(Card(s, p));
  m.push_back(Butterfly(p));
  for (int c = 0; c < 6; ++c) m.push_back(Flower(c, p));
  for (int k = 0; k < 5; ++k) m.push_back(Egg(k, p));
  m.push_back(Leaf(p));
  m.push_back(Frame("Selection", 1.15f, 0.75f, 0.12f, p["White"]));
  m.push_back(Bunny(p));
  NodeDef x = Glyph("XMarker", 'X', 1.5f, 0.3f, p["White"]);
  m.push_back(x);
  for (int d = 0; d < 10; ++d) m.push_back(Glyph("Number" + std::to_string(d), static_cast<char>('0' + d), 1.3f, 0, p["White"]));
  for (int d = 0; d < 10; ++d)
    m.push_back(Glyph("EggNumber" + std::to_string(d), static_cast<char>('0' + d), 0.75f, 0, p["Ink"]));
  m.push_back(Annulus("EggShadow", {0, 0, 0}, 0, 1.2f, p["Shadow"], 16));
  for (int k = 0; k < 5; ++k) m.push_back(Glyph(std::string("Letter") + "BINGO"[k], "BINGO"[k], 0.75f, 0, p["Ink"]));
  for (int c = 0; c < 6; ++c) m.push_back(Icon(c, p));
  for (int c = 0; c < 6; ++c) m.push_back(Decoration(c, p));
  return m;
}

}  // namespace

DISC_FILE("BMG22.vrq", [] { return GraphicsArchive(Colours(), Members()); });
