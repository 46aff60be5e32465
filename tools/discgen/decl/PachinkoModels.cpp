#include "tools/discgen/decl/PachinkoModels.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/decl/Characters.h"
#include "tools/discgen/decl/Lettering.h"

namespace pachinkomodels {

using namespace mdl;

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint16_t kMatDigitStrip = 3;  // the HUD's strip of the ten digits (SharedModels.cpp)

// The playfield, in board units: walls from x -168 to 135, the holes' floor
// at the bottom, the launch chute top right. The ball has radius 12.5.
constexpr float kLeft = -168.0f, kRight = 135.0f;
constexpr float kTop = 200.0f, kFloor = -200.0f;
constexpr int kHoles = 6;
constexpr float kHoleWidth = (kRight - kLeft) / kHoles;
constexpr float kDividerTop = -178.0f;
constexpr float kHoleDip = 6.0f;  // the floor of a hole slopes down to its middle
constexpr float kBallRest = kFloor - kHoleDip + 13.5f;
const V3 kLaunchPoint = {153.0f, 0.0f, 110.0f};
// Walls and pegs reach from just behind the ball's plane to the glass.
constexpr float kBack = 3.0f, kFront = -22.0f;

const Rgba kWall = {120, 70, 40, 255};
const Rgba kFrame = {200, 160, 60, 255};
const Rgba kBacking = {255, 255, 255, 255};  // the game tints it by deck
const Rgba kPeg = {255, 255, 255, 255};      // the game colours the pegs


// A wall from (x0, z0) to (x1, z1) in the xz plane, 2 x half thick, from y0 to y1.
void AddSlab(MeshDef& m, float x0, float z0, float x1, float z1, float half, float y0, float y1) {
  float nx = -(z1 - z0), nz = x1 - x0;
  const float len = std::sqrt(nx * nx + nz * nz);
  nx *= half / len;
  nz *= half / len;
  const V3 p[4] = {{x0 + nx, 0, z0 + nz}, {x1 + nx, 0, z1 + nz}, {x1 - nx, 0, z1 - nz}, {x0 - nx, 0, z0 - nz}};
  auto at = [&](int k, float y) { return V3{p[k][0], y, p[k][2]}; };
  for (int k = 0; k < 4; ++k) AddQuad(m, at(k, y0), at((k + 1) % 4, y0), at((k + 1) % 4, y1), at(k, y1));
  AddQuad(m, at(0, y0), at(1, y0), at(2, y0), at(3, y0));
  AddQuad(m, at(0, y1), at(1, y1), at(2, y1), at(3, y1));
}

// An upright polygon prism along y (a peg standing out of the board).
void AddPrism(MeshDef& m, float cx, float cz, float r, int sides, float y0, float y1) {
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * kPi * k / sides, a1 = 2 * kPi * (k + 1) / sides;
    const V3 p0 = {cx + r * std::cos(a0), 0, cz + r * std::sin(a0)};
    const V3 p1 = {cx + r * std::cos(a1), 0, cz + r * std::sin(a1)};
    AddQuad(m, {p0[0], y0, p0[2]}, {p1[0], y0, p1[2]}, {p1[0], y1, p1[2]}, {p0[0], y1, p0[2]});
    AddQuad(m, {cx, y0, cz}, {p0[0], y0, p0[2]}, {p1[0], y0, p1[2]}, {cx, y0, cz});
  }
}

// Every wall of the playfield, drawn and collided alike.
MeshDef Walls(float y0, float y1) {
  MeshDef m;
  AddSlab(m, kLeft - 6, kFloor - 10, kLeft - 6, kTop + 6, 6, y0, y1);          // left
  AddSlab(m, kLeft - 12, kTop + 6, 95, kTop + 6, 6, y0, y1);                    // top
  AddSlab(m, 95, kTop + 6, 187, 126, 6, y0, y1);                                // the chute's roof
  AddSlab(m, 184, 130, 184, 64, 6, y0, y1);                                     // the chute's back
  AddSlab(m, 184, 66, 120, 38, 5, y0, y1);                                      // the ramp into play
  AddSlab(m, kRight + 6, 36, kRight + 6, kFloor - 10, 6, y0, y1);               // right
  // The holes: a dipped floor each and pointed dividers between them.
  for (int h = 0; h < kHoles; ++h) {
    const float x0 = kLeft + kHoleWidth * h, mid = x0 + kHoleWidth / 2, x1 = x0 + kHoleWidth;
    AddSlab(m, x0, kFloor - 5, mid, kFloor - 5 - kHoleDip, 5, y0, y1);
    AddSlab(m, mid, kFloor - 5 - kHoleDip, x1, kFloor - 5, 5, y0, y1);
    if (h == 0) continue;
    const uint16_t i = static_cast<uint16_t>(m.positions.size());
    for (float y : {y0, y1}) {
      m.positions.push_back({x0 - 4, y, kFloor - 4});
      m.positions.push_back({x0 + 4, y, kFloor - 4});
      m.positions.push_back({x0, y, kDividerTop});
    }
    const uint16_t t[] = {0, 1, 2, 3, 4, 5, 0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 2, 0, 3, 2, 3, 5};
    for (uint16_t k : t) m.triangles.push_back(static_cast<uint16_t>(i + k));
  }
  return m;
}

// The launcher: a plunger under the launch point; its track pulls it down
// (0 to 0.3 s), strikes up past the gate (0.565 s) and settles (0.962 s).
NodeDef Launcher() {
  NodeDef plunger = Object("Plunger");
  MeshDef rod;
  AddSlab(rod, kLaunchPoint[0], 40, kLaunchPoint[0], kLaunchPoint[2] - 14, 4, -20, 0);
  AddSlab(rod, kLaunchPoint[0] - 10, kLaunchPoint[2] - 16, kLaunchPoint[0] + 10, kLaunchPoint[2] - 16, 3, -20, 0);
  plunger.children = {Mesh(Coloured(rod, {220, 220, 230, 255}))};
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "LauncherAnim";
  anim.trackKind = 0;
  const std::array<float, 4> q = {0, 0, 0, 1};
  anim.pqTracks = {{{0, {0, 0, 0}, q}, {0.3f, {0, 0, -22}, q}, {0.565f, {0, 0, 4}, q}, {0.962f, {0, 0, 0}, q},
                    {1.0f, {0, 0, 0}, q}}};
  anim.children = {plunger};
  return anim;
}

NodeDef Named(const std::string& name, float x, float y, float z) {
  NodeDef n = Object(name);
  n.Translate(x, y, z);
  return n;
}

float HoleMid(int h) { return kLeft + kHoleWidth * (h + 0.5f); }

NodeDef Machine(const std::string& name) {
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children.push_back(Launcher());

  NodeDef walls = Object("Walls");
  walls.children = {Mesh(Coloured(Walls(kFront, kBack), kWall))};
  root.children.push_back(walls);
  // The hidden copy the ball collides with, reaching well past both faces.
  NodeDef collision = Object("collision");
  MeshDef solid = Walls(-60, 60);
  solid.collidable = true;
  collision.children = {Mesh(Coloured(solid, kWall))};
  root.children.push_back(collision);

  NodeDef backing = Object("Backing");
  MeshDef board;
  AddQuad(board, {-200, 8, -240}, {200, 8, -240}, {200, 8, 270}, {-200, 8, 270});
  backing.children = {Mesh(Coloured(board, {40, 30, 60, 255}))};
  root.children.push_back(backing);
  NodeDef backdrop = Object("chinko backdrop");
  MeshDef field;
  AddQuad(field, {kLeft, kBack + 1, kFloor - 10}, {kRight + 50, kBack + 1, kFloor - 10},
          {kRight + 50, kBack + 1, kTop + 6}, {kLeft, kBack + 1, kTop + 6});
  backdrop.children = {Mesh(Coloured(field, kBacking))};
  root.children.push_back(backdrop);
  // The border lights: a ring of bulbs round the frame, coloured by the roller.
  NodeDef border = Object("Border");
  MeshDef bulbs;
  for (int k = 0; k < 24; ++k) {
    const float t = k / 24.0f;
    const float x = t < 0.5f ? -190 + 760 * t : 190 - 760 * (t - 0.5f);
    const float z = t < 0.5f ? 255.0f : -230.0f;
    AddPrism(bulbs, x, z, 6, 6, -6, 6);
  }
  MeshDef frame;
  AddSlab(frame, -196, -236, -196, 264, 4, -6, 7);
  AddSlab(frame, 196, -236, 196, 264, 4, -6, 7);
  border.children = {Mesh(Coloured(bulbs, {255, 255, 255, 255})), Mesh(Coloured(frame, kFrame))};
  root.children.push_back(border);

  const char* fish[5] = {"MermaidDummy", "SharkDummy", "JellyFishDummy", "SquidDummy", "AnglerDummy"};
  const float fishAt[5][2] = {{-120, 160}, {40, 170}, {-60, -40}, {100, -20}, {-150, -120}};
  for (int i = 0; i < 5; ++i) root.children.push_back(Named(fish[i], fishAt[i][0], kBack + 0.5f, fishAt[i][1]));
  root.children.push_back(Named("CHplaceholder", -14, -4, 232));
  NodeDef sphere = Named("Sphere01", kLaunchPoint[0], kLaunchPoint[1], kLaunchPoint[2]);
  sphere.children = {Mesh(Coloured(Rect(-8, -8, 8, 8, 0, {255, 0, 255, 255}), {255, 0, 255, 255}))};
  root.children.push_back(sphere);
  for (int h = 0; h < kHoles; ++h) {
    char dummy[16];
    std::snprintf(dummy, sizeof dummy, "Dummy%02d", 12 + h);
    root.children.push_back(Named(dummy, HoleMid(h), 0, kBallRest));
  }
  const float spongeAt[6][2] = {{-150, 60}, {-40, 110}, {110, 90}, {-130, -60}, {0, -130}, {115, -140}};
  for (int i = 0; i < 6; ++i) {
    char dummy[16];
    std::snprintf(dummy, sizeof dummy, "SpongeDum%02d", i + 1);
    root.children.push_back(Named(dummy, spongeAt[i][0], kBack + 0.5f, spongeAt[i][1]));
  }
  return root;
}

// A peg: an eight-sided pin standing out of the board at its origin.
NodeDef Peg(const std::string& name) {
  NodeDef root = Object(name);
  MeshDef m;
  AddPrism(m, 0, 0, 7, 8, kFront, kBack);
  m.collidable = true;
  root.children = {Mesh(Coloured(m, kPeg))};
  return root;
}

// The spinner: a pin with a paddle across it, turned about y by the game.
NodeDef Spinner(const std::string& name) {
  NodeDef root = Object(name);
  MeshDef m;
  AddPrism(m, 0, 0, 6, 8, kFront, kBack);
  AddSlab(m, -22, 0, 22, 0, 3.5f, kFront + 4, kBack);
  m.collidable = true;
  root.children = {Mesh(Coloured(m, {255, 255, 255, 255}))};
  return root;
}

// A ball of radius 25 / 3 (the game draws it at scale 1.5).
NodeDef Ball(const std::string& name) {
  constexpr float r = 12.5f / 1.5f;
  constexpr int rings = 6, sides = 10;
  MeshDef m;
  for (int j = 0; j < rings; ++j) {
    const float b0 = kPi * j / rings - kPi / 2, b1 = kPi * (j + 1) / rings - kPi / 2;
    for (int k = 0; k < sides; ++k) {
      const float a0 = 2 * kPi * k / sides, a1 = 2 * kPi * (k + 1) / sides;
      auto p = [&](float a, float b) { return V3{r * std::cos(b) * std::cos(a), r * std::cos(b) * std::sin(a), r * std::sin(b)}; };
      AddQuad(m, p(a0, b0), p(a1, b0), p(a1, b1), p(a0, b1));
    }
  }
  MeshDef c = Coloured(m, {230, 230, 240, 255});
  // A dark band shows the ball rolling.
  for (size_t i = 0; i < c.positions.size(); ++i)
    if (std::fabs(c.positions[i][1]) < 2.5f) c.colors[i] = {60, 60, 80, 255};
  NodeDef root = Object(name);
  root.children = {Mesh(c)};
  return root;
}

NodeDef Shadow(const std::string& name) {
  NodeDef root = Object(name);
  MeshDef m = Disc(0, 0, 9, 0, {10, 10, 20, 160}, 12);
  for (V3& p : m.positions) p = {p[0], 0, p[1]};  // lies on the board, facing the viewer
  root.children = {Mesh(m)};
  return root;
}

// A character overlay: the face over the playfield in the character's
// colour with its name and the two hypnosis eyes, each a spiral the game
// spins.
NodeDef Overlay(int c, const std::string& name) {
  NodeDef root = Object(name);
  MeshDef face;
  for (int k = 0; k < 16; ++k) {
    const float a0 = 2 * kPi * k / 16, a1 = 2 * kPi * (k + 1) / 16;
    AddQuad(face, {0, 0, 0}, {34 * std::cos(a0), 0, 24 * std::sin(a0)}, {34 * std::cos(a1), 0, 24 * std::sin(a1)},
            {0, 0, 0});
  }
  // Whose roll it is: the character's name across the face below the eyes,
  // dark on its colour.
  MeshDef word;
  lettering::AddWord(word, characters::Name(c), 0, -11, 6.5f);
  for (V3& p : word.positions) p = {p[0], -0.3f, p[1]};
  root.children = {Mesh(Coloured(face, characters::Colour(c))), Mesh(Coloured(word, {25, 25, 35, 255}))};
  const char* side[2] = {"Left", "Right"};
  for (int e = 0; e < 2; ++e) {
    char eye[16];
    std::snprintf(eye, sizeof eye, "Hypno0%d%s", c, side[e]);
    NodeDef n = Named(eye, e ? 13.0f : -13.0f, -1, 4);
    // A white disc with a dark bar across: its turning shows.
    n.children = {Mesh(Disc(0, 0, 4.5f, 0, {255, 255, 255, 255}, 10)), Mesh(Rect(-4.5f, -1, 4.5f, 1, 0.1f, {20, 20, 20, 255}))};
    root.children.push_back(n);
  }
  return root;
}

// The credit coin: a gold disc with its value on both faces, three digits of
// the digit strip each (a digit d shifts its node's texture by d / 10).
NodeDef Coin(const std::string& name) {
  NodeDef root = Object(name);
  root.children = {Mesh(Disc(0, 0, 12, 0, {250, 200, 40, 255}, 16))};
  const char* const front[3] = {"Total_right*", "Total_middle*", "Total_left*"};
  const char* const back[3] = {"Total_left*01", "Total_middle*01", "Total_right*01"};  // mirrored behind
  for (int side = 0; side < 2; ++side)
    for (int d = 0; d < 3; ++d) {
      NodeDef n = Named(side ? back[d] : front[d], (side ? -1.0f : 1.0f) * (6.0f - 6.0f * d), 0, side ? -0.2f : 0.2f);
      MeshDef digit = Quad(0, 0, 0, 1, kMatDigitStrip);
      digit.positions = {{-2.8f, -4.5f, 0}, {2.8f, -4.5f, 0}, {2.8f, 4.5f, 0}, {-2.8f, 4.5f, 0}};
      digit.uvs = {{0, 0.1f}, {1, 0.1f}, {1, 0}, {0, 0}};
      n.children = {Mesh(digit)};
      if (side) n.transform[0] = -1;  // the back face reads the right way round from behind
      root.children.push_back(n);
    }
  return root;
}

// A digit of seven segments, 80 high and 28 wide: the hole values (drawn at
// 0.35) and the pop-up scores (drawn at 0.3, their places 38 1/3 apart, so
// that a gap stands between two digits of a number).
NodeDef Digit(int d, const std::string& name) {
  static const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  const float w = 14, h = 40, t = 6;
  MeshDef m;
  auto bar = [&](float x0, float y0, float x1, float y1) { AddQuad(m, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}); };
  for (const char* s = kSegments[d]; *s; ++s) switch (*s) {
      case 'a': bar(-w, h - t, w, h); break;
      case 'b': bar(w - t, 0, w, h); break;
      case 'c': bar(w - t, -h, w, 0); break;
      case 'd': bar(-w, -h, w, -h + t); break;
      case 'e': bar(-w, -h, -w + t, 0); break;
      case 'f': bar(-w, 0, -w + t, h); break;
      case 'g': bar(-w, -t / 2, w, t / 2); break;
    }
  for (V3& p : m.positions) p = {p[0], 0, p[1]};  // upright, facing the viewer
  NodeDef root = Object(name);
  root.children = {Mesh(Coloured(m, {255, 255, 255, 255}))};
  return root;
}

// A fish or a sponge: a flat body of its own colour and shape.
Builder Flat(float rx, float ry, Rgba c, bool tail) {
  return [=](const std::string& name) {
    NodeDef root = Object(name);
    MeshDef body;
    for (int k = 0; k < 12; ++k) {
      const float a0 = 2 * kPi * k / 12, a1 = 2 * kPi * (k + 1) / 12;
      AddQuad(body, {0, 0, 0}, {rx * std::cos(a0), ry * std::sin(a0), 0}, {rx * std::cos(a1), ry * std::sin(a1), 0}, {0, 0, 0});
    }
    if (tail) AddQuad(body, {-rx * 0.8f, 0, 0}, {-rx * 1.5f, ry, 0}, {-rx * 1.5f, -ry, 0}, {-rx * 0.8f, 0, 0});
    root.children = {Mesh(Coloured(body, c))};
    return root;
  };
}

}  // namespace

MeshDef Disc(float cx, float cy, float r, float z, Rgba c, int sides) {
  MeshDef m;
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * kPi * k / sides, a1 = 2 * kPi * (k + 1) / sides;
    AddQuad(m, {cx, cy, z}, {cx + r * std::cos(a0), cy + r * std::sin(a0), z},
            {cx + r * std::cos(a1), cy + r * std::sin(a1), z}, {cx, cy, z});
  }
  return Coloured(m, c);
}

MeshDef Rect(float x0, float y0, float x1, float y1, float z, Rgba c) {
  MeshDef m;
  AddQuad(m, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z});
  return Coloured(m, c);
}

MeshDef Coloured(MeshDef m, Rgba c, uint16_t material) {
  m.material = material;
  m.flags = 0x01;
  m.uvs.clear();
  m.normals.clear();
  m.colors.assign(m.positions.size(), c);
  return m;
}

void AddQuad(MeshDef& m, V3 a, V3 b, V3 c, V3 d) {
  const uint16_t i = static_cast<uint16_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.triangles.insert(m.triangles.end(), {i, uint16_t(i + 1), uint16_t(i + 2), i, uint16_t(i + 2), uint16_t(i + 3)});
}

void AddMaterials(MaterialListDef& list) {
  list.materials.resize(kMatWhite);
  LayerDef white;
  list.materials.push_back({list.name + "White", {white}});
}

std::vector<std::pair<int, Builder>> CommonModels() {
  std::vector<std::pair<int, Builder>> out = {
      {BCOMMON_COMMON_PACHBOARD, Machine},
      {BCOMMON_COMMON_PACHPEG, Peg},
      {BCOMMON_COMMON_PACHSPINNER, Spinner},
      {BCOMMON_COMMON_PACHBALL, Ball},
      {BCOMMON_COMMON_PACHBALLSHADOW, Shadow},
      {BCOMMON_COMMON_PACHCREDIT, Coin},
      {BCOMMON_COMMON_PACHMERMAID, Flat(16, 9, {250, 130, 170, 255}, true)},
      {BCOMMON_COMMON_PACHSHARK, Flat(22, 8, {130, 140, 160, 255}, true)},
      {BCOMMON_COMMON_PACHJELLYFISH, Flat(10, 12, {230, 150, 250, 255}, false)},
      {BCOMMON_COMMON_PACHSQUID, Flat(8, 16, {250, 120, 80, 255}, false)},
      {BCOMMON_COMMON_PACHANGLER, Flat(14, 11, {90, 80, 40, 255}, true)},
  };
  for (int c = 0; c < 6; ++c)
    out.push_back({BCOMMON_COMMON_PACHBOARD0 + c, [c](const std::string& n) { return Overlay(c, n); }});
  for (int i = 0; i < 6; ++i)
    out.push_back({BCOMMON_COMMON_PACHSPONGE01 + i, Flat(9.0f + i, 12.0f - i, Rgba{240, uint8_t(200 - 20 * i), uint8_t(60 + 25 * i), 255}, false)});
  for (int d = 0; d < 10; ++d)
    out.push_back({BCOMMON_COMMON_POPUPDIGIT0 + d, [d](const std::string& n) { return Digit(d, n); }});
  return out;
}

}  // namespace pachinkomodels
