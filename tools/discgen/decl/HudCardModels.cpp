#include "tools/discgen/decl/HudCardModels.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/decl/Characters.h"
#include "tools/discgen/decl/Lettering.h"
#include "tools/discgen/decl/PachinkoModels.h"
#include "tools/discgen/decl/WidgetModels.h"

namespace hudcardmodels {
namespace {

using namespace mdl;
using pachinkomodels::AddQuad;
using pachinkomodels::Coloured;

constexpr float kPi = 3.14159265f;

// The card's parts in its own units (the game draws the card at four fifths
// and the texts where it places them): the card's disc and the effects band
// across its lower half, wide enough for the longest effect; the favour
// counts' discs on the counts' places; the portrait above the band; the ring
// of bulbs; the credit card, about the origin the game gives its frame, below
// the band.
constexpr float kCardRadius = 52;
constexpr float kBandHalfX = 86, kBandTop = -8, kBandBottom = -45;
const float kFavorAt[3][2] = {{-30.072f, 10.5f}, {0.084f, 35.8f}, {30.635f, 12.2f}};  // red, green, blue
constexpr float kFavorRadius = 12.5f;
constexpr float kFaceY = 6, kFaceRadius = 14.5f;
constexpr float kRingRadius = 53;
constexpr float kCreditTop = 2, kCreditBottom = -13, kCreditHalfX = 18.5f;

const Rgba kInk{25, 25, 35, 255};

void AddDisc(MeshDef& m, float cx, float cy, float r, int n = 24) {
  for (int k = 0; k < n; ++k) {
    const float a0 = 2 * kPi * k / n, a1 = 2 * kPi * (k + 1) / n;
    AddQuad(m, {cx, cy, 0}, {cx + r * std::cos(a0), cy + r * std::sin(a0), 0},
            {cx + r * std::cos(a1), cy + r * std::sin(a1), 0}, {cx, cy, 0});
  }
}

void AddRect(MeshDef& m, float x0, float y0, float x1, float y1) {
  AddQuad(m, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0});
}

const Rgba kWhite{255, 255, 255, 255};

MeshDef Disc(float cx, float cy, float r, Rgba c, uint16_t material = pachinkomodels::kMatWhite) {
  MeshDef m;
  AddDisc(m, cx, cy, r);
  return Coloured(m, c, material);
}

MeshDef RectOf(float x0, float y0, float x1, float y1, Rgba c, uint16_t material = pachinkomodels::kMatWhite) {
  MeshDef m;
  AddRect(m, x0, y0, x1, y1);
  return Coloured(m, c, material);
}

NodeDef Root(const std::string& name, const std::vector<MeshDef>& parts) {
  NodeDef root = Object(name);
  for (const MeshDef& m : parts) root.children.push_back(Mesh(m));
  return root;
}

// In shades the game's tint colours: a rim in the player's colour, a darker
// face, the band framed in the colour and dark inside.
NodeDef Card(const std::string& name) {
  return Root(name, {Disc(0, 0, kCardRadius, kWhite), Disc(0, 0, kCardRadius - 3, kWhite, kMatShade),
                     RectOf(-kBandHalfX, kBandBottom, kBandHalfX, kBandTop, kWhite),
                     RectOf(-kBandHalfX + 2, kBandBottom + 2, kBandHalfX - 2, kBandTop - 2, kWhite, widgetmodels::kMatDim)});
}

NodeDef FavorColours(const std::string& name) {
  const Rgba colour[3] = {{225, 40, 40, 255}, {40, 185, 60, 255}, {50, 90, 235, 255}};
  std::vector<MeshDef> parts;
  for (int c = 0; c < 3; ++c) {
    parts.push_back(Disc(kFavorAt[c][0], kFavorAt[c][1], kFavorRadius + 1.5f, kInk));
    parts.push_back(Disc(kFavorAt[c][0], kFavorAt[c][1], kFavorRadius, colour[c]));
  }
  return Root(name, parts);
}

// A thin dark ring round the card, broken where the band crosses it, and the
// bulbs' places (LBulb01 to LBulb15) evenly along its upper arc, from the
// band's top on the left clockwise to the band's top on the right.
NodeDef BulbRing(const std::string& name) {
  MeshDef ring;
  const int n = 60;
  for (int k = 0; k < n; ++k) {
    const float a0 = 2 * kPi * k / n, a1 = 2 * kPi * (k + 1) / n;
    const float midY = kRingRadius * std::sin(0.5f * (a0 + a1));
    if (midY > kBandBottom && midY < kBandTop) continue;
    const float r0 = kRingRadius - 1.2f, r1 = kRingRadius + 1.2f;
    AddQuad(ring, {r0 * std::cos(a0), r0 * std::sin(a0), 0}, {r1 * std::cos(a0), r1 * std::sin(a0), 0},
            {r1 * std::cos(a1), r1 * std::sin(a1), 0}, {r0 * std::cos(a1), r0 * std::sin(a1), 0});
  }
  NodeDef root = Root(name, {Coloured(ring, kInk)});
  // The angle from straight up at which the ring meets the band's top.
  const float reach = std::acos(kBandTop / kRingRadius) - 0.12f;
  for (int b = 0; b < 15; ++b) {
    char place[16];
    std::snprintf(place, sizeof place, "LBulb%02d", b + 1);
    const float a = -reach + 2 * reach * b / 14;
    NodeDef bulb = Object(place);
    bulb.Translate(kRingRadius * std::sin(a), kRingRadius * std::cos(a), 0);
    root.children.push_back(bulb);
  }
  return root;
}

Builder Bulb(bool lit) {
  return [lit](const std::string& name) {
    // Tinted: a dark bulb, or a bright one, larger.
    if (!lit) return Root(name, {Disc(0, 0, 3.2f, kWhite, widgetmodels::kMatDim)});
    return Root(name, {Disc(0, 0, 4.5f, kWhite)});
  };
}

// The credit card: a pale card with the four wheels in a row (ones on the
// right), each showing one digit of the strip.
NodeDef CreditCard(const std::string& name) {
  NodeDef root = Object(name);
  NodeDef card = Object(name + "Quad");
  card.children = {Mesh(RectOf(-kCreditHalfX, kCreditBottom, kCreditHalfX, kCreditTop, kInk)),
                   Mesh(RectOf(-kCreditHalfX + 1, kCreditBottom + 1, kCreditHalfX - 1, kCreditTop - 1,
                               {235, 220, 170, 255}))};
  root.children = {card};
  const char* const wheels[4] = {"CCNum04", "CCNum03", "CCNum02", "CCNum1"};
  const float y = 0.5f * (kCreditTop + kCreditBottom);
  for (int i = 0; i < 4; ++i) {
    NodeDef wheel = Object(wheels[i]);
    wheel.Translate(12.0f - 8.0f * i, y, 0);
    MeshDef digit = Quad(0, 0, 0, 1, kMatHudDigits);
    digit.positions = {{-3.5f, -5.5f, 0}, {3.5f, -5.5f, 0}, {3.5f, 5.5f, 0}, {-3.5f, 5.5f, 0}};
    digit.uvs = {{0, 0.1f}, {1, 0.1f}, {1, 0}, {0, 0}};
    wheel.children = {Mesh(digit)};
    root.children.push_back(wheel);
  }
  return root;
}

// Character c's portrait: a disc in its colour, ringed dark, with its initial.
NodeDef Portrait(int c, const std::string& name) {
  MeshDef initial;
  lettering::AddWord(initial, characters::Name(c).substr(0, 1), 0, kFaceY, 13.0f);
  return Root(name, {Disc(0, kFaceY, kFaceRadius + 1.8f, kInk), Disc(0, kFaceY, kFaceRadius, characters::Colour(c)),
                     Coloured(initial, kInk)});
}

}  // namespace

void AddMaterials(MaterialListDef& list) {
  list.materials.resize(kMatShade);
  LayerDef shade;
  shade.diffuse[0] = shade.diffuse[1] = shade.diffuse[2] = 0.6f;
  list.materials.push_back({list.name + "Shade", {shade}});
}

std::vector<std::pair<int, Builder>> CommonModels() {
  std::vector<std::pair<int, Builder>> out = {
      {BCOMMON_COMMON_HUDCARDBG, Card},
      {BCOMMON_COMMON_HUDCARDTRICOLORS, FavorColours},
      {BCOMMON_COMMON_HUDCARDFRAMECIRCLE, BulbRing},
      {BCOMMON_COMMON_HUDCARDBULB0, Bulb(false)},
      {BCOMMON_COMMON_HUDCARDBULB1, Bulb(true)},
      {BCOMMON_COMMON_HUDCARDCCFRAME, CreditCard},
  };
  for (int c = 0; c < 6; ++c)
    out.push_back({BCOMMON_COMMON_HUDCARDCH00 + c, [c](const std::string& n) { return Portrait(c, n); }});
  return out;
}

}  // namespace hudcardmodels
