// The menus' shared models in "BShell" group 0: member 0 is the material list,
// member i + 1 the model of menu object i (MenuLib/MenuObjects.h). The ship
// scene is sized for the main menu's fixed viewpoints: the six figures stand
// in a row on deck where the character-selection camera sees them above their
// cursors. The flat pieces (cards, frames, doors, cursors) are in screen
// units. Every figure, seat and deck has a colour and shape of its own.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MenuLib/MenuObjects.h"
#include "tools/discgen/Disc.h"
#include "tools/discgen/MinigameKit.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

constexpr float kPi = 3.14159265f;
// The deck is at the height the main menu casts its figures' shadows on.
constexpr float kDeckZ = 312.0f;
constexpr float kFig = 0.27f;  // the figures' size: a dozen units tall

// ---- Materials: a few textures, then plain colours.
enum : uint16_t {
  kWater = 0, kSkyTex, kPlanks, kPaper, kRing, kSeat0,  // kSeat0..kSeat0+3: the seat digits
  kHull = kSeat0 + 4, kCabin, kFunnel, kWhite, kDark, kStampRed, kArrowGreen, kFrameGold, kFrameInside,
  kTorch, kFlame, kCover, kFigure0,              // six figure colours
  kDoor0 = kFigure0 + 6,                         // five deck doors
  kCard0 = kDoor0 + 5,                           // thirty postcards
  kLockGrey = kCard0 + 30, kNeonPink, kBulb, kWall, kFloor, kRackWood, kGold, kSea, kSun,
  kNumMaterials,
};

// The characters' own colours (the game's tuning table), so that a confirmed
// cursor takes the colour of the figure under it.
const Rgba kFigureColours[6] = {{10, 191, 69, 255},  {250, 161, 191, 255}, {240, 194, 69, 255},
                                {89, 194, 240, 255}, {240, 51, 89, 255},   {140, 99, 224, 255}};
const Rgba kSeatColours[4] = {{235, 70, 60, 255}, {70, 120, 235, 255}, {240, 210, 60, 255}, {70, 200, 90, 255}};
const Rgba kDoorColours[5] = {{150, 90, 40, 255}, {60, 120, 170, 255}, {170, 60, 90, 255}, {90, 150, 60, 255}, {200, 170, 60, 255}};

// 3 by 5 digits for the seat markers.
const char* const kDigits[4][5] = {{".#.", "##.", ".#.", ".#.", "###"},
                                   {"###", "..#", "###", "#..", "###"},
                                   {"###", "..#", "###", "..#", "###"},
                                   {"#.#", "#.#", "###", "..#", "..#"}};

LayerDef Plain(Rgba c) {
  LayerDef l;
  l.diffuse[0] = c.r / 255.0f;
  l.diffuse[1] = c.g / 255.0f;
  l.diffuse[2] = c.b / 255.0f;
  return l;
}

LayerDef Textured(uint16_t t) {
  LayerDef l;
  l.textures = {t};
  return l;
}

MaterialListDef Materials() {
  MaterialListDef d;
  d.name = "BShell";
  auto texture = [&](const char* name, int w, int h, auto pixel, uint8_t flags = 0) {
    std::vector<Rgba> px(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * w + x] = pixel(x, y);
    d.textures.push_back(MakeTexture(name, TEX_RGBA8, px, w, h, flags));
    return static_cast<uint16_t>(d.textures.size() - 1);
  };
  texture("ShellWater", 16, 16, [](int x, int y) {
    return ((x + 2 * y) % 8 < 2) ? Rgba{120, 180, 230, 255} : Rgba{30, 90, 160, 255};
  });
  texture("ShellSky", 8, 32, [](int, int y) {
    const int t = y * 255 / 31;
    return Rgba{static_cast<uint8_t>(60 + t / 3), static_cast<uint8_t>(110 + t / 3), 230, 255};
  });
  texture("ShellPlanks", 16, 16, [](int x, int y) {
    return (y % 4 == 0 || (x + 4 * (y / 4)) % 16 == 0) ? Rgba{110, 70, 40, 255} : Rgba{190, 140, 90, 255};
  });
  // The passport's page: cream with a blue band at the top and a photo box.
  texture("ShellPaper", 32, 16, [](int x, int y) {
    if (y < 3) return Rgba{40, 60, 130, 255};
    if (x >= 2 && x < 9 && y >= 5 && y < 13) return Rgba{200, 190, 170, 255};
    return Rgba{245, 235, 205, 255};
  });
  // A ring, cut out: the character cursor.
  texture("ShellRing", 32, 32, [](int x, int y) {
    const float dx = x - 15.5f, dy = y - 15.5f, r = std::sqrt(dx * dx + dy * dy);
    return (r > 11.0f && r < 15.5f) ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
  }, 0x02);
  for (int s = 0; s < 4; ++s) {
    char name[24];
    std::snprintf(name, sizeof name, "ShellSeat%d", s);
    const Rgba c = kSeatColours[s];
    texture(name, 16, 16, [&](int x, int y) {
      const int gx = (x - 3) / 3, gy = (y - 1) / 3;  // the digit, three pixels a cell
      if (x >= 3 && gx < 3 && y >= 1 && gy < 5 && kDigits[s][gy][gx] == '#') return Rgba{255, 255, 255, 255};
      return c;
    });
  }
  // The rack's bulbs: two frames, lit and dark, which the texture offset
  // picks (0 the first, 0.9 the second).
  const uint16_t bulbLit = texture("ShellBulbLit", 4, 4, [](int, int) { return Rgba{255, 240, 130, 255}; });
  texture("ShellBulbDark", 4, 4, [](int, int) { return Rgba{90, 60, 30, 255}; });
  std::vector<MaterialDef> m(kNumMaterials);
  m[kWater] = {"ShellWater", {Textured(0)}};
  m[kSkyTex] = {"ShellSky", {Textured(1)}};
  m[kPlanks] = {"ShellPlanks", {Textured(2)}};
  m[kPaper] = {"ShellPaper", {Textured(3)}};
  m[kRing] = {"ShellRing", {Textured(4)}};
  for (int s = 0; s < 4; ++s) m[kSeat0 + s] = {"ShellSeatMat" + std::to_string(s), {Textured(static_cast<uint16_t>(5 + s))}};
  m[kHull] = {"ShellHull", {Plain({150, 40, 40, 255})}};
  m[kCabin] = {"ShellCabin", {Plain({235, 235, 225, 255})}};
  m[kFunnel] = {"ShellFunnel", {Plain({200, 60, 40, 255})}};
  m[kWhite] = {"ShellWhite", {Plain({255, 255, 255, 255})}};
  m[kDark] = {"ShellDark", {Plain({20, 20, 30, 255})}};
  m[kStampRed] = {"ShellStamp", {Plain({210, 40, 40, 255})}};
  m[kArrowGreen] = {"ShellArrow", {Plain({255, 255, 255, 255})}};
  m[kFrameGold] = {"ShellFrame", {Plain({210, 170, 70, 255})}};
  m[kFrameInside] = {"ShellFrameInside", {Plain({30, 40, 90, 255})}};
  m[kTorch] = {"ShellTorch", {Plain({120, 80, 40, 255})}};
  m[kFlame] = {"ShellFlame", {Plain({255, 150, 30, 255})}};
  m[kCover] = {"ShellCover", {Plain({40, 60, 130, 255})}};
  for (int c = 0; c < 6; ++c) m[kFigure0 + c] = {"ShellFigure" + std::to_string(c), {Plain(kFigureColours[c])}};
  for (int i = 0; i < 5; ++i) m[kDoor0 + i] = {"ShellDoor" + std::to_string(i), {Plain(kDoorColours[i])}};
  for (int i = 0; i < 30; ++i) {
    // Thirty hues round the colour wheel.
    const float h = i / 30.0f * 6.0f;
    const float f = h - std::floor(h);
    const uint8_t up = static_cast<uint8_t>(80 + 175 * f), down = static_cast<uint8_t>(255 - 175 * f);
    const Rgba hues[6] = {{255, up, 80, 255}, {down, 255, 80, 255}, {80, 255, up, 255},
                          {80, down, 255, 255}, {up, 80, 255, 255}, {255, 80, down, 255}};
    m[kCard0 + i] = {"ShellCard" + std::to_string(i), {Plain(hues[static_cast<int>(h) % 6])}};
  }
  m[kLockGrey] = {"ShellLock", {Plain({120, 120, 130, 255})}};
  m[kNeonPink] = {"ShellNeon", {Plain({255, 90, 200, 255})}};
  LayerDef bulb;
  bulb.textures = {bulbLit, static_cast<uint16_t>(bulbLit + 1)};
  m[kBulb] = {"ShellBulb", {bulb}};
  m[kWall] = {"ShellWall", {Plain({50, 30, 80, 255})}};
  m[kFloor] = {"ShellFloor", {Plain({90, 60, 50, 255})}};
  m[kRackWood] = {"ShellRackWood", {Plain({150, 95, 55, 255})}};
  m[kGold] = {"ShellGold", {Plain({250, 200, 60, 255})}};
  m[kSea] = {"ShellSea", {Plain({30, 80, 170, 255})}};
  m[kSun] = {"ShellSun", {Plain({255, 170, 40, 255})}};
  d.materials = m;
  return d;
}

// ---- Shapes

// A rectangle facing +z (the flat screens' viewer).
MeshDef Rect(float x0, float y0, float x1, float y1, uint16_t material, float z = 0.0f, float uvScale = 1.0f) {
  MeshDef m = Quad(0, 0, 0, 1, material);
  m.positions = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  m.uvs = {{0, uvScale}, {uvScale, uvScale}, {uvScale, 0}, {0, 0}};
  return m;
}

NodeDef Shape(const std::string& name, std::vector<MeshDef> meshes) {
  NodeDef root = Object(name);
  for (MeshDef& m : meshes) root.children.push_back(Mesh(m));
  return root;
}

NodeDef Place(const std::string& name, float x, float y, float z) {
  NodeDef n = Object(name);
  n.Translate(x, y, z);
  return n;
}

std::array<float, 4> QuatZ(float a) { return {0, 0, std::sin(a / 2), std::cos(a / 2)}; }
std::array<float, 4> QuatX(float a) { return {std::sin(a / 2), 0, 0, std::cos(a / 2)}; }

// ---- The figures: an animation controller with four tracks (idle, sulk,
// cheer, beg) of their own lengths over a body with a head whose shape tells
// the six apart, plus the modelling helper "Cube" the menu hides.
std::vector<PQKey> FigureTrack(int track, int c) {
  const float lengths[4] = {2.0f, 1.6f, 1.2f, 0.8f};
  const float length = lengths[track] * (1.0f + 0.05f * c);
  std::vector<PQKey> keys;
  const int steps = 8;
  for (int k = 0; k <= steps; ++k) {
    const float t = length * k / steps, phase = 2.0f * kPi * k / steps;
    V3 pos = {0, 0, 0};
    std::array<float, 4> q = {0, 0, 0, 1};
    switch (track) {
      case 0: q = QuatZ(0.12f * std::sin(phase)); break;  // sway
      case 1: pos[2] = -3.0f * kFig * std::sin(phase / 2); q = QuatX(0.35f * std::sin(phase / 2)); break;  // droop
      case 2: pos[2] = 10.0f * kFig * std::fabs(std::sin(phase)); break;  // two jumps
      default: pos[0] = 4.0f * kFig * std::sin(phase); pos[2] = 2.0f * kFig * std::fabs(std::sin(phase)); break;  // hop
    }
    keys.push_back({t, pos, q});
  }
  return keys;
}

NodeDef Figure(const std::string& name, int c) {
  const uint16_t mat = static_cast<uint16_t>(kFigure0 + c);
  auto box = [](V3 at, V3 half, uint16_t m) {
    return Box({at[0] * kFig, at[1] * kFig, at[2] * kFig}, {half[0] * kFig, half[1] * kFig, half[2] * kFig}, m);
  };
  NodeDef body = Object("Body");
  body.children = {Mesh(box({0, 0, 14}, {9, 6, 14}, mat))};
  NodeDef head = Object("Head");
  head.Translate(0, 0, 36 * kFig);
  const float headSize[6][3] = {{7, 7, 7}, {9, 6, 6}, {8, 8, 9}, {6, 6, 8}, {5, 5, 10}, {8, 7, 6}};
  const float* hs = headSize[c];
  head.children = {Mesh(box({0, 0, 0}, {hs[0], hs[1], hs[2]}, mat)),
                   // The eyes look along +y, towards the deck's rail once turned.
                   Mesh(box({-3, hs[1], 2}, {1.5f, 0.6f, 1.5f}, kWhite)),
                   Mesh(box({3, hs[1], 2}, {1.5f, 0.6f, 1.5f}, kWhite))};
  // A hat or ears of each character's own.
  switch (c) {
    case 0: head.children.push_back(Mesh(box({0, 0, hs[2] + 5}, {4, 4, 5}, kDark))); break;
    case 1: head.children.push_back(Mesh(box({0, 0, hs[2] + 1}, {12, 9, 1}, kDark))); break;
    case 3: head.children.push_back(Mesh(box({0, 0, hs[2] + 6}, {0.8f, 0.8f, 6}, kWhite))); break;
    case 5:
      head.children.push_back(Mesh(box({-6, 0, hs[2] + 3}, {2, 2, 3}, mat)));
      head.children.push_back(Mesh(box({6, 0, hs[2] + 3}, {2, 2, 3}, mat)));
      break;
    default: break;
  }
  body.children.push_back(head);
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "FigureAnim";
  anim.trackKind = 0;
  for (int t = 0; t < 4; ++t) anim.pqTracks.push_back(FigureTrack(t, c));
  anim.children = {body};
  NodeDef cube = Object("Cube");
  cube.children = {Mesh(box({0, 0, 22}, {14, 14, 22}, kWhite))};
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {anim, cube};
  return root;
}

// ---- The ship: a hull with its deck, a cabin and two funnels that bob on a
// four-second track, and the places the menu hangs its figures, gulls and
// torches on, which stay still. Place d_char_k is position k - 1 of the row
// the character cursors run along.
NodeDef MainShip(const std::string& name) {
  NodeDef hull = Object("Hull");
  // A white topside over a dark red bottom.
  hull.children = {Mesh(Box({-100, 0, (kDeckZ + 220) / 2}, {600, 160, (kDeckZ - 220) / 2}, kCabin)),
                   Mesh(Box({-100, 0, 165}, {598, 158, 55}, kHull)),
                   Mesh(Rect(-700, -160, 500, 160, kPlanks, kDeckZ + 0.2f, 20)),
                   Mesh(Box({-150, 0, kDeckZ + 45}, {150, 100, 45}, kCabin)),
                   Mesh(Box({33, 0, (kDeckZ + 540) / 2}, {18, 18, (540 - kDeckZ) / 2}, kFunnel)),
                   Mesh(Box({-100, 0, (kDeckZ + 540) / 2}, {18, 18, (540 - kDeckZ) / 2}, kFunnel))};
  NodeDef bob;
  bob.type = NODE_ANIM;
  bob.name = "ShipBob";
  bob.trackKind = 0;
  std::vector<PQKey> keys;
  for (int k = 0; k <= 8; ++k) {
    const float phase = 2.0f * kPi * k / 8;
    keys.push_back({0.5f * k, {0, 0, 1.5f * std::sin(phase)}, QuatX(0.004f * std::sin(phase))});
  }
  bob.pqTracks = {keys};
  bob.children = {hull};
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {bob};
  // Where the character-selection camera sees the row of six (see the header).
  const float row[6][2] = {{272.1f, -134.6f}, {281.2f, -121.4f}, {290.3f, -108.3f},
                           {299.4f, -95.3f},  {308.5f, -82.3f},  {317.5f, -69.2f}};
  for (int k = 0; k < 6; ++k) root.children.push_back(Place("d_char_" + std::to_string(k + 1), row[k][0], row[k][1], kDeckZ));
  const float gulls[3][3] = {{100, -50, 480}, {-250, 60, 520}, {250, 90, 440}};
  for (int i = 0; i < 3; ++i) root.children.push_back(Place("Seagull" + std::to_string(i + 1), gulls[i][0], gulls[i][1], gulls[i][2]));
  const float torches[3][2] = {{440, -140}, {440, 140}, {-650, 0}};
  for (int i = 0; i < 3; ++i) {
    NodeDef t = Place("Torch" + std::to_string(i + 1), torches[i][0], torches[i][1], kDeckZ + 14);
    t.children = {Mesh(Box({0, 0, -7}, {0.8f, 0.8f, 7}, kTorch)), Mesh(Box({0, 0, 1.5f}, {1.5f, 1.5f, 1.5f}, kFlame))};
    root.children.push_back(t);
  }
  return root;
}

NodeDef Seagull(const std::string& name) {
  NodeDef gull;
  gull.type = NODE_ANIM;
  gull.name = "GullFlap";
  gull.trackKind = 0;
  std::vector<PQKey> keys;
  for (int k = 0; k <= 4; ++k) {
    const float phase = 2.0f * kPi * k / 4;
    keys.push_back({0.25f * k, {0, 0, 3.0f * std::sin(phase)}, QuatX(0.3f * std::sin(phase))});
  }
  gull.pqTracks = {keys};
  gull.children = {Shape("GullBody", {Box({0, 0, 0}, {3, 8, 3}, kWhite), Box({0, 0, 1}, {16, 3, 0.6f}, kWhite),
                                      Box({0, 8, 1}, {1, 2, 1}, kFlame)})};
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {gull};
  return root;
}

// The sea under everything, its scrolling part named as the menu looks it up.
NodeDef MainScene(const std::string& name) {
  NodeDef ocean = Shape("Ocean_Good", {Rect(-10000, -10000, 10000, 10000, kWater, 120, 400)});
  NodeDef root = Object(name);
  root.children = {ocean};
  return root;
}

// Clouds high over the sea round the ship (the viewport's own colour is the
// sky): cheap to draw, and seen from every viewpoint the menu flies to.
NodeDef MainSky(const std::string& name) {
  std::vector<MeshDef> clouds;
  for (int i = 0; i < 10; ++i) {
    const float a = 2.0f * kPi * i / 10.0f, r = 3000.0f + 400.0f * (i % 3);
    clouds.push_back(Box({r * std::cos(a), r * std::sin(a), 900.0f + 150.0f * (i % 4)}, {260, 160, 40}, kWhite));
  }
  return Shape(name, clouds);
}

// ---- Flat pieces, in screen units.
NodeDef Passport(const std::string& name) {
  return Shape(name, {Rect(-150, -75, 150, 75, kPaper), Rect(-150, -79, 150, -75, kCover, -0.1f)});
}

NodeDef Stamp(const std::string& name) {
  // A red square stamp over the photo corner, slightly turned.
  MeshDef s = Rect(-26, -18, 26, 18, kStampRed, 0.5f);
  for (V3& p : s.positions) {
    const float x = p[0], y = p[1], a = 0.2f;
    p[0] = -88 + x * std::cos(a) - y * std::sin(a);
    p[1] = 12 + x * std::sin(a) + y * std::cos(a);
  }
  return Shape(name, {s});
}

NodeDef Arrow(const std::string& name) {
  MeshDef m = Quad(0, 0, 0, 1, kArrowGreen);
  m.positions = {{-7, -4, 0}, {7, -4, 0}, {0, 6, 0}};
  m.uvs = {{0, 1}, {1, 1}, {0.5f, 0}};
  m.triangles = {0, 1, 2};
  return Shape(name, {m});
}

NodeDef Frame(const std::string& name) {
  return Shape(name, {Rect(-115, -22, 115, 22, kFrameGold), Rect(-110, -18, 110, 18, kFrameInside, 0.1f)});
}

NodeDef Door(const std::string& name, int deck) {
  const uint16_t mat = static_cast<uint16_t>(kDoor0 + deck);
  return Shape(name, {Rect(-18, -24, 18, 24, kFrameGold), Rect(-15, -21, 15, 21, mat, 0.1f), Rect(7, -3, 11, 1, kFrameGold, 0.2f)});
}

// A rectangle seen from both sides (the rack's cards may be turned either way).
MeshDef TwoSided(float x0, float y0, float x1, float y1, uint16_t material, float z) {
  MeshDef m = Rect(x0, y0, x1, y1, material, z);
  m.flags |= 0x01;  // not culled
  return m;
}

// A postcard of the rack, 32 by 22, the same seen from either side and either
// way up: an open card is its minigame's colour in a white border; a locked
// one is grey with the colour dimmed behind a dark band and a gold keyhole.
NodeDef Card(const std::string& name, int mg, bool locked) {
  const uint16_t hue = static_cast<uint16_t>(kCard0 + mg);
  std::vector<MeshDef> meshes;
  auto add = [&](float x0, float y0, float x1, float y1, uint16_t m, float z) {
    meshes.push_back(TwoSided(x0, y0, x1, y1, m, z));
  };
  if (locked) {
    add(-16, -11, 16, 11, kLockGrey, 0.0f);
    add(-12, -7, 12, 7, hue, 0.1f);
    add(-16, -3, 16, 3, kDark, 0.2f);
    add(-2, -2, 2, 2, kGold, 0.3f);
  } else {
    add(-16, -11, 16, 11, kWhite, 0.0f);
    add(-14, -9, 14, 9, hue, 0.1f);
  }
  return Shape(name, meshes);
}

// ---- The minigame rack: a six-sided stand of five rows of cards turning
// about z, the card holders named for the rack's positions. Side c holds the
// positions 5c to 5c + 4 (row 0 at the top) and faces the viewer (at -y) when
// the rack is turned by c sixths of a turn: it stands at heading pi - c pi/3
// of the rack. A holder's +y points out of its side, so that the cards it
// holds rise towards the viewer along it.
constexpr float kRackApothem = 32.0f;
constexpr float kRackTop = 210.0f;
constexpr float kRackRowZ[5] = {190, 152, 114, 76, 38};

NodeDef MgRack(const std::string& name) {
  NodeDef root = Object(name);
  std::vector<MeshDef> body;
  // A core inside the six panels, and a gold cap.
  body.push_back(Box({0, 0, kRackTop / 2}, {kRackApothem * 0.6f, kRackApothem * 0.6f, kRackTop / 2}, kDark));
  body.push_back(Box({0, 0, kRackTop + 3}, {kRackApothem * 0.9f, kRackApothem * 0.9f, 3}, kGold));
  for (int c = 0; c < 6; ++c) {
    const float h = kPi - c * kPi / 3.0f;
    const V3 n = {std::sin(h), std::cos(h), 0.0f}, t = {-std::cos(h), std::sin(h), 0.0f};
    const float w = kRackApothem * std::tan(kPi / 6.0f);
    auto at = [&](float side, float z) {
      return V3{n[0] * kRackApothem + t[0] * side, n[1] * kRackApothem + t[1] * side, z};
    };
    MeshDef panel = Quad(0, 0, 0, 1, kRackWood);
    panel.positions = {at(-w, 0), at(w, 0), at(w, kRackTop), at(-w, kRackTop)};
    if (!panel.normals.empty()) panel.normals = {n, n, n, n};
    body.push_back(panel);
    for (int r = 0; r < 5; ++r) {
      char holder[16];
      std::snprintf(holder, sizeof holder, "d_postcard%02d", c * 5 + r + 1);
      NodeDef bead = Object(holder);
      const float m[16] = {std::cos(h), -std::sin(h), 0, 0, std::sin(h), std::cos(h), 0, 0, 0, 0, 1, 0,
                           n[0] * (kRackApothem + 1.0f), n[1] * (kRackApothem + 1.0f), kRackRowZ[r], 1};
      for (int i = 0; i < 16; ++i) bead.transform[i] = m[i];
      root.children.push_back(bead);
    }
  }
  NodeDef stand = Shape("RackBody", body);
  root.children.insert(root.children.begin(), stand);
  return root;
}

// The room behind the rack: a floor, a dark wall with the neon sign of six
// pink panels over the rack, a sun sign between them ("neonsun"), and six
// lines of 58 bulbs, three each side of the rack, named as the rack's neon
// looks them up.
NodeDef MgScene(const std::string& name) {
  NodeDef root = Object(name);
  root.children.push_back(Shape("RoomFloor", {Box({0, 100, -4}, {600, 500, 4}, kFloor)}));
  root.children.push_back(Shape("RoomWall", {Box({0, 145, 150}, {600, 5, 300}, kWall)}));
  for (int i = 0; i < 6; ++i) {
    char sign[20];
    std::snprintf(sign, sizeof sign, "neonmarquis%03d", i + 1);
    const float x = -112.5f + 45.0f * i;
    root.children.push_back(Shape(sign, {Box({x, 138, 232}, {18, 2, 7}, kNeonPink)}));
  }
  root.children.push_back(Shape("neonsun", {Box({0, 136, 250}, {10, 2, 10}, kSun)}));
  const float lineX[6] = {-70, 70, -85, 85, -100, 100};
  for (int l = 0; l < 6; ++l)
    for (int j = 0; j < 58; ++j) {
      char bulb[20];
      std::snprintf(bulb, sizeof bulb, "neonline%c%03d", 'A' + l, j + 1);
      root.children.push_back(Shape(bulb, {Box({lineX[l], 138, 6.0f + 3.8f * j}, {1.2f, 1.2f, 1.2f}, kBulb)}));
    }
  return root;
}

// ---- The title picture: sky over the sea, a ship on the horizon, and the
// game's name in gold block letters.
const char* const kLetters[8][7] = {
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."},  // V
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"},  // N
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
};

NodeDef TitlePicture(const std::string& name) {
  std::vector<MeshDef> m = {Rect(-320, -240, 320, 240, kSkyTex), Rect(-320, -240, 320, -60, kSea, 0.1f)};
  // The ship: hull, cabin and two funnels.
  m.push_back(Rect(150, -70, 260, -52, kHull, 0.2f));
  m.push_back(Rect(170, -52, 230, -38, kCabin, 0.2f));
  m.push_back(Rect(185, -38, 193, -20, kFunnel, 0.2f));
  m.push_back(Rect(205, -38, 213, -20, kFunnel, 0.2f));
  // The letters' blocks, and their shadows, each one mesh: a block apiece
  // would make the title a draw per block.
  std::vector<MeshDef> shadows, blocks;
  const float cell = 9.0f, left = -8 * 6 * cell / 2 + cell / 2, top = 150.0f;
  for (int l = 0; l < 8; ++l)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (kLetters[l][row][col] != '#') continue;
        const float x = left + (l * 6 + col) * cell, y = top - row * cell;
        shadows.push_back(Rect(x + 2, y - cell - 2, x + cell + 2, y - 2, kDark, 0.2f));
        blocks.push_back(Rect(x, y - cell, x + cell, y, kGold, 0.3f));
      }
  m.push_back(mgkit::MergeMeshes(shadows));
  m.push_back(mgkit::MergeMeshes(blocks));
  return Shape(name, m);
}

NodeDef Model(int id) {
  const std::string name = "Shell" + std::to_string(id);
  switch (id) {
    case BSHELL_COMMON_TITLEBG: return TitlePicture(name);
    case BSHELL_COMMON_CHARSELECTCURSOR: return Shape(name, {Rect(-28, -28, 28, 28, kRing)});
    case BSHELL_COMMON_SIGNUPARROW: return Arrow(name);
    case BSHELL_COMMON_MAINSCENE: return MainScene(name);
    case BSHELL_COMMON_MAINSHIP: return MainShip(name);
    case BSHELL_COMMON_MAINSKY: return MainSky(name);
    case BSHELL_COMMON_SEAGULL: return Seagull(name);
    case BSHELL_COMMON_SIGNUPPASSPORT: return Passport(name);
    case BSHELL_COMMON_SIGNUPSTAMP: return Stamp(name);
    case BSHELL_COMMON_DECKSELECTFRAME: return Frame(name);
    case BSHELL_COMMON_MGSCENE: return MgScene(name);
    case BSHELL_COMMON_MGRACK: return MgRack(name);
    default: break;
  }
  if (id >= BSHELL_COMMON_CHARSELECTCURSOR0 && id < BSHELL_COMMON_CHARSELECTCURSOR0 + 4) {
    // The seat's numbered badge on top of the ring.
    const uint16_t mat = static_cast<uint16_t>(kSeat0 + id - BSHELL_COMMON_CHARSELECTCURSOR0);
    return Shape(name, {Rect(-9, 27, 9, 45, mat, 0.2f)});
  }
  if (id >= BSHELL_COMMON_C0 && id < BSHELL_COMMON_C0 + 6) return Figure(name, id - BSHELL_COMMON_C0);
  if (id >= BSHELL_COMMON_DECKSELECTDOOR0 && id < BSHELL_COMMON_DECKSELECTDOOR0 + 5)
    return Door(name, id - BSHELL_COMMON_DECKSELECTDOOR0);
  // The A cards are the locked faces, the B cards the open ones.
  if (id >= BSHELL_COMMON_CARD00A && id < BSHELL_COMMON_CARD00B) return Card(name, id - BSHELL_COMMON_CARD00A, true);
  return Card(name, id - BSHELL_COMMON_CARD00B, false);
}

vrq::Group MenuModels() {
  vrq::Group g;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  add(WriteMaterialList(Materials()));
  for (int id = 0; id < BSHELL_GIFTDOOR_GIFTDOOR; ++id) add(WriteModel("BShell", Model(id)));
  return g;
}

}  // namespace

DISC_GROUP("BShell.vrq", 0, MenuModels);
