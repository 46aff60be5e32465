#include "tools/discgen/decl/HudArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/discgen/DigitStrip.h"
#include "tools/discgen/decl/PachinkoModels.h"

namespace hudart {

using namespace mdl;
using pachinkomodels::AddQuad;
using pachinkomodels::Coloured;
using pachinkomodels::Disc;
using pachinkomodels::Rect;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 0.1f;  // how much nearer each piece lies than the one below it

// The six characters' colours, as the HUD tints them.
const Rgba kCharacter[6] = {{10, 191, 69, 255},  {250, 161, 191, 255}, {240, 194, 69, 255},
                            {89, 194, 240, 255}, {240, 51, 89, 255},   {140, 99, 224, 255}};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kInk = {30, 25, 40, 255};
const Rgba kGold = {215, 170, 55, 255};

Rgba Shade(Rgba c, float f) {
  auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

// A colour of its own for each of n things, round the colour wheel.
Rgba Hue(int i, int n) {
  const float h = 6.0f * static_cast<float>(i % n) / n, x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  if (h < 1) r = 1, g = x;
  else if (h < 2) r = x, g = 1;
  else if (h < 3) g = 1, b = x;
  else if (h < 4) g = x, b = 1;
  else if (h < 5) r = x, b = 1;
  else r = 1, b = x;
  auto v = [](float c) { return static_cast<uint8_t>(60 + 180 * c); };
  return {v(r), v(g), v(b), 255};
}

// A ring, or the part of it from angle `from` over `span` (radians,
// anticlockwise from +x).
MeshDef Ring(float cx, float cy, float r0, float r1, float z, Rgba c, int sides = 32, float from = 0,
             float span = 2 * kPi) {
  MeshDef m;
  for (int k = 0; k < sides; ++k) {
    const float a0 = from + span * k / sides, a1 = from + span * (k + 1) / sides;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    AddQuad(m, {cx + r0 * c0, cy + r0 * s0, z}, {cx + r1 * c0, cy + r1 * s0, z}, {cx + r1 * c1, cy + r1 * s1, z},
            {cx + r0 * c1, cy + r0 * s1, z});
  }
  return Coloured(m, c);
}

MeshDef Triangle(float ax, float ay, float bx, float by, float cx, float cy, float z, Rgba c) {
  MeshDef m;
  AddQuad(m, {ax, ay, z}, {bx, by, z}, {cx, cy, z}, {ax, ay, z});
  return Coloured(m, c);
}

// A rectangle with its corners rounded by r.
Meshes RoundRect(float x0, float y0, float x1, float y1, float r, float z, Rgba c) {
  Meshes out = {Rect(x0 + r, y0, x1 - r, y1, z, c), Rect(x0, y0 + r, x1, y1 - r, z, c)};
  for (float x : {x0 + r, x1 - r})
    for (float y : {y0 + r, y1 - r}) out.push_back(Disc(x, y, r, z, c, 12));
  return out;
}

// A number in the 3 x 5 block digits, centred on (cx, cy), each block b
// square; flat in xy, or (upright) in xz facing -y, mirrored for the +y side.
MeshDef Number(const std::string& digits, float cx, float cy, float b, float z, Rgba c) {
  MeshDef m;
  const float w = (4.0f * digits.size() - 1.0f) * b, h = 5.0f * b;
  for (size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[i] - '0';
    if (d < 0 || d > 9) continue;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        if (discgen::kDigitGlyphs[d][row][col] != '#') continue;
        const float x0 = cx - w / 2 + (4.0f * i + col) * b, y1 = cy + h / 2 - row * b;
        AddQuad(m, {x0, y1 - b, z}, {x0 + b, y1 - b, z}, {x0 + b, y1, z}, {x0, y1, z});
      }
  }
  return Coloured(m, c);
}

// The flat pieces of a mesh in xy turned upright into xz at depth y, facing
// -y (or +y, written right to left so that it reads from that side).
MeshDef Upright(MeshDef m, float y, bool back = false) {
  for (V3& p : m.positions) p = {back ? -p[0] : p[0], y, p[1]};
  return m;
}

NodeDef Flat(const std::string& name, const Meshes& meshes) {
  NodeDef root = Object(name);
  for (const MeshDef& m : meshes) root.children.push_back(Mesh(m));
  return root;
}

}  // namespace

// ---- The clock

Meshes ClockDial() {
  Meshes out = {Disc(0, 0, 48, 0, kWhite, 40), Disc(0, 0, 44, kStep, {30, 40, 95, 255}, 40)};
  MeshDef marks;
  for (int h = 0; h < 12; ++h) {
    const float a = 2 * kPi * h / 12, half = h % 3 ? 0.9f : 1.8f, r0 = h % 3 ? 37.0f : 33.0f, r1 = 42.0f;
    const float c = std::cos(a), s = std::sin(a);
    // A mark from r0 to r1 along the direction a, 2 x half wide.
    AddQuad(marks, {r0 * s - half * c, r0 * c + half * s, 2 * kStep}, {r0 * s + half * c, r0 * c - half * s, 2 * kStep},
            {r1 * s + half * c, r1 * c - half * s, 2 * kStep}, {r1 * s - half * c, r1 * c + half * s, 2 * kStep});
  }
  out.push_back(Coloured(marks, kWhite));
  out.push_back(Disc(0, 0, 3, 6 * kStep, kWhite, 12));
  return out;
}

NodeDef BigHand(const std::string& name) {
  NodeDef root = Object(name);
  root.children = {Mesh(Rect(-1.5f, -4, 1.5f, 40, 4 * kStep, {255, 240, 150, 255}))};
  return root;
}

NodeDef SmallHand(const std::string& name) {
  NodeDef root = Object(name);
  root.children = {Mesh(Rect(-2.5f, -4, 2.5f, 26, 5 * kStep, {235, 70, 50, 255}))};
  return root;
}

Meshes ClockLabel(const std::string& label) {
  // The warning digits fill the dial's middle; the round lengths are small.
  if (label.size() == 1) return {Number(label, 0, 0, 5.0f, 3 * kStep, {255, 215, 60, 255})};
  return {Number(label, 0, 0, 1.5f, 3 * kStep, kWhite)};
}

// ---- The player card

// Wider than high: the longest effects text ("moved 10!") fits across it.
Meshes CardBackground() {
  Meshes out = RoundRect(-66, -58, 66, 58, 10, 0, kWhite);
  for (MeshDef& m : RoundRect(-61, -53, 61, 53, 7, kStep, {225, 225, 225, 255})) out.push_back(m);
  return out;
}

// A disc of each favour's colour under its count, so that a count says whose
// colour it counts: red on the left, green on top and blue on the right, where
// the card prints the counts of favour colours 0, 1 and 2.
Meshes TriColours() {
  const Rgba colours[3] = {{220, 50, 50, 255}, {60, 180, 70, 255}, {60, 100, 220, 255}};
  const float at[3][2] = {{-30.1f, 10.5f}, {0.1f, 35.8f}, {30.6f, 12.2f}};
  Meshes out;
  for (int i = 0; i < 3; ++i) {
    out.push_back(Disc(at[i][0], at[i][1], 12, 0, kInk, 24));
    out.push_back(Disc(at[i][0], at[i][1], 10.5f, kStep, colours[i], 24));
  }
  return out;
}

Meshes FrameRing() { return {Ring(0, 0, kFrameRadius - 3, kFrameRadius + 3, 0, kGold, 24, kPi, kPi)}; }

Meshes BulbPlace() { return {Disc(0, 0, 1, kStep, kGold, 8)}; }

Meshes Bulb(bool lit) {
  if (!lit) return {Disc(0, 0, 3.2f, 2 * kStep, {150, 150, 150, 255}, 12)};
  return {Disc(0, 0, 4, 2 * kStep, kWhite, 12), Disc(-1.2f, 1.2f, 1.2f, 3 * kStep, {255, 255, 220, 255}, 8)};
}

Meshes Face(int character) {
  const int c = std::clamp(character, 0, 5);
  const Rgba skin = kCharacter[c], dark = Shade(skin, 0.35f);
  Meshes out;
  float z = 0;
  auto add = [&](MeshDef m) { out.push_back(std::move(m)); };
  // What stands behind the head.
  if (c == 0)
    for (float x : {-11.0f, 11.0f}) add(Disc(x, 11, 5, z, Shade(skin, 0.8f), 16));  // ears
  z += kStep;
  add(Disc(0, -1, 16.5f, z, dark, 32));
  z += kStep;
  add(Disc(0, -1, 15, z, skin, 32));
  z += kStep;
  for (float x : {-5.5f, 5.5f}) {
    add(Disc(x, 2, 3, z, kWhite, 12));
    add(Disc(x, 1.6f, 1.4f, z + kStep, kInk, 8));
  }
  z += 2 * kStep;
  add(Rect(-5, -9, 5, -7.5f, z, kInk));  // the mouth
  switch (c) {
    case 1:  // a bow
      add(Triangle(0, 15, -9, 20, -9, 10, z, {220, 40, 140, 255}));
      add(Triangle(0, 15, 9, 10, 9, 20, z, {220, 40, 140, 255}));
      add(Disc(0, 15, 2.2f, z + kStep, {250, 90, 180, 255}, 10));
      break;
    case 2:  // a moustache
      add(RoundRect(-8, -6, 8, -3, 1.5f, z, {100, 55, 20, 255})[0]);
      break;
    case 3:  // glasses
      for (float x : {-5.5f, 5.5f}) add(Ring(x, 2, 3.6f, 4.8f, z, kInk, 20));
      add(Rect(-1.5f, 1.6f, 1.5f, 2.6f, z, kInk));
      break;
    case 4:  // a crown
      add(Rect(-9, 11, 9, 14, z, {250, 210, 40, 255}));
      for (float x : {-9.0f, -3.0f, 3.0f})
        add(Triangle(x, 14, x + 6, 14, x + 3, 20, z, {250, 210, 40, 255}));
      break;
    case 5:  // an antenna
      add(Rect(-0.7f, 13, 0.7f, 18, z, kInk));
      add(Disc(0, 19, 2.2f, z + kStep, {255, 230, 60, 255}, 10));
      break;
    default:
      break;
  }
  return out;
}

// ---- The split screen

Meshes DividerHub() { return {Disc(0, 0, 4, 0, {60, 60, 70, 255}, 16)}; }

Meshes CornerPiece() { return RoundRect(-22, -22, 22, 22, 8, 0, kWhite); }

// ---- The instruction backdrop

NodeDef Lamps(const std::string& name) {
  Meshes out;
  for (float x : {-64.0f, 64.0f}) {
    out.push_back(Disc(x, 0, 5, 0, kGold, 16));
    out.push_back(Disc(x, 0, 3.2f, kStep, {255, 250, 190, 255}, 16));
  }
  return Flat(name, out);
}

NodeDef Neon(const std::string& name) {
  // Upright: a thin tube above the sponsor's name once turned onto the screen.
  NodeDef root = Object(name);
  root.children = {Mesh(Upright(Rect(-36, 10, 36, 11.6f, 0, {120, 240, 255, 255}), 0))};
  return root;
}

NodeDef CoinBacking(const std::string& name) {
  return Flat(name, {Disc(0, 0, 30, 0, {120, 85, 30, 255}, 32), Ring(0, 0, 26, 30, kStep, kGold, 32)});
}

NodeDef Coin(const std::string& name, int index) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", index);
  return Flat(name, {Disc(0, 0, 22, 2 * kStep, Hue(index, 34), 32), Number(digits, 0, 0, 2.6f, 3 * kStep, kInk)});
}

NodeDef PrizeCoin(const std::string& name, float r) {
  const MeshDef body = Disc(0, 0, r, 0, {205, 150, 30, 255}, 24);
  const MeshDef rim = Ring(0, 0, r * 0.7f, r * 0.82f, 0, {255, 228, 100, 255}, 24);
  const MeshDef face = Disc(0, 0, r * 0.4f, 0, {240, 195, 60, 255}, 16);
  NodeDef root = Object(name);
  for (const float side : {-1.0f, 1.0f}) {
    const bool back = side > 0;
    root.children.push_back(Mesh(Upright(body, side * 0.5f, back)));
    root.children.push_back(Mesh(Upright(rim, side * 0.6f, back)));
    root.children.push_back(Mesh(Upright(face, side * 0.6f, back)));
  }
  return root;
}

// Pieces of one colour each as one mesh, each piece keeping its colours: a
// prize drawn whole is one draw.
MeshDef Joined(const Meshes& parts) {
  MeshDef m = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) {
    const MeshDef& p = parts[i];
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    m.positions.insert(m.positions.end(), p.positions.begin(), p.positions.end());
    m.normals.insert(m.normals.end(), p.normals.begin(), p.normals.end());
    m.colors.insert(m.colors.end(), p.colors.begin(), p.colors.end());
    for (uint16_t t : p.triangles) m.triangles.push_back(static_cast<uint16_t>(base + t));
  }
  return m;
}

// The favour at stake, as a prize: a gold rosette with a scalloped red edge
// and two ribbon tails, the same from both sides, some 20 units tall like a
// minigame's icon. Each side is one mesh, its pieces a little apart in depth.
NodeDef FavourPrize(const std::string& name) {
  const Rgba red = {200, 40, 55, 255};
  auto side = [&red](float y, bool mirrored) {
    Meshes parts = {Triangle(-1.0f, -2.0f, -6.5f, -13.0f, -1.5f, -11.0f, 0, red),
                    Triangle(1.0f, -2.0f, 1.5f, -11.0f, 6.5f, -13.0f, 0, red)};
    for (int k = 0; k < 12; ++k) {
      const float a = 2 * kPi * k / 12;
      parts.push_back(Disc(6.5f * std::cos(a), 6.5f * std::sin(a), 2.2f, 0, red, 10));
    }
    for (MeshDef& m : parts) m = Upright(m, y * 0.4f, mirrored);
    parts.push_back(Upright(Disc(0, 0, 6.8f, 0, kGold, 24), y * 0.5f, mirrored));
    parts.push_back(Upright(Disc(0, 0, 4.0f, 0, {250, 215, 90, 255}, 20), y * 0.6f, mirrored));
    return Joined(parts);
  };
  NodeDef root = Object(name);
  root.children = {Mesh(side(-1.0f, false)), Mesh(side(1.0f, true))};
  return root;
}

NodeDef MinigameIcon(const std::string& name, int index) {
  NodeDef root = Object(name);
  root.children = {Mesh(Coloured(Box({0, 0, 0}, {20, 1, 20}, 0), Hue(index, 31)))};
  const MeshDef number = Number(std::to_string(index), 0, 0, 4.0f, 0, kInk);
  for (bool back : {false, true}) root.children.push_back(Mesh(Upright(number, back ? 1.8f : -1.8f, back)));
  return root;
}

// ---- The settings screen's row icons: a plate of the row's own colour, about
// 40 units across, and a white picture of what the row sets.

NodeDef SettingsIcon(const std::string& name, SettingsPicture picture) {
  const Rgba plates[6] = {{225, 120, 40, 255}, {150, 70, 200, 255}, {40, 150, 110, 255},
                          {200, 60, 70, 255},  {230, 185, 30, 255}, {50, 110, 210, 255}};
  Meshes out = RoundRect(-19, -19, 19, 19, 6, 0, plates[static_cast<int>(picture) % 6]);
  const float z = kStep, z2 = 2 * kStep;
  switch (picture) {
    case SettingsPicture::kSounds:  // a loudspeaker and two waves
      out.push_back(Rect(-13, -5, -7, 5, z, kWhite));
      out.push_back(Triangle(-7, 5, -1, 12, -1, -12, z, kWhite));
      out.push_back(Triangle(-7, 5, -1, -12, -7, -5, z, kWhite));
      out.push_back(Ring(0, 0, 5, 7.5f, z, kWhite, 10, -0.9f, 1.8f));
      out.push_back(Ring(0, 0, 10, 12.5f, z, kWhite, 12, -0.9f, 1.8f));
      break;
    case SettingsPicture::kMusic:  // a quaver
      out.push_back(Disc(-4, -9, 5.5f, z, kWhite, 16));
      out.push_back(Rect(0, -9, 3, 13, z, kWhite));
      out.push_back(Triangle(3, 13, 11, 6, 3, 7, z, kWhite));
      break;
    case SettingsPicture::kVoice:  // a speech bubble with three dots
      out.push_back(Disc(0, 3, 13, z, kWhite, 24));
      out.push_back(Triangle(-9, -4, -2, -8, -12, -15, z, kWhite));
      for (float x : {-6.0f, 0.0f, 6.0f}) out.push_back(Disc(x, 3, 2, z2, kInk, 10));
      break;
    case SettingsPicture::kRumble:  // a pad shaking
      for (const MeshDef& m : RoundRect(-9, -6, 9, 6, 4, z, kWhite)) out.push_back(m);
      out.push_back(Disc(-4, 0, 2, z2, kInk, 10));
      out.push_back(Disc(4, 0, 2, z2, kInk, 10));
      for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 2; ++k) {
          const float x = side * (12.5f + 3.0f * k);
          out.push_back(Rect(x - 0.8f, -5 + 2.0f * k, x + 0.8f, 5 - 2.0f * k, z, kWhite));
        }
      break;
    case SettingsPicture::kSpeed:  // a lightning bolt
      out.push_back(Triangle(3, 15, -9, -1, 1, -1, z, kWhite));
      out.push_back(Triangle(-1, 1, 9, 1, -3, -15, z, kWhite));
      break;
    case SettingsPicture::kMemoryCard:  // a card with its contacts
      out.push_back(Rect(-10, -14, 10, 10, z, kWhite));
      out.push_back(Triangle(-10, 10, 4, 10, -4, 15, z, kWhite));
      out.push_back(Rect(-4, 10, 10, 15, z, kWhite));
      for (int k = 0; k < 4; ++k) {
        const float x = -7 + 4.2f * k;
        out.push_back(Rect(x, -11, x + 2.4f, -5, z2, kGold));
      }
      break;
  }
  return Flat(name, out);
}

}  // namespace hudart
