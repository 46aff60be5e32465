// The results archive "BResults": member 0 is its material list, members 1 to
// 6 the figures of the six playable characters that stand on the results
// stage. Each figure is an animation controller with seven tracks (idle,
// cheers, sulks and the poses between, 1.5 to 3 seconds each at thirty frames a
// second) over a body and a head, and carries the modelling helper "Cube" the
// screen hides.
#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/Disc.h"
#include "tools/discgen/decl/Characters.h"
#include "tools/discgen/decl/HudArt.h"
#include "tools/discgen/decl/PachinkoModels.h"
#include "tools/discgen/decl/ResultsModels.h"
#include "tools/discgen/decl/WidgetModels.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

constexpr int kFigures = 6;
constexpr int kTracks = 7;

// After the six characters' own colours: the few colours of their faces.
enum FaceMaterial : uint16_t { kWhite = kFigures, kInk, kGold, kPink, kBrown, kShade0 };

MaterialListDef Materials() {
  MaterialListDef d;
  d.name = "BResults";
  auto add = [&](const std::string& name, Rgba colour) {
    const std::vector<Rgba> px(16, colour);
    const uint16_t texture = static_cast<uint16_t>(d.textures.size());
    d.textures.push_back(MakeTexture(name + "Tex", TEX_RGBA8, px, 4, 4));
    LayerDef l;
    l.textures = {texture};
    d.materials.push_back({name + "Mat", {l}});
  };
  for (int i = 0; i < kFigures; ++i) add("Fig" + std::to_string(i), characters::Colour(i));
  add("FigWhite", {245, 245, 245, 255});
  add("FigInk", {30, 30, 40, 255});
  add("FigGold", {250, 210, 40, 255});
  add("FigPink", {220, 40, 140, 255});
  add("FigBrown", {100, 55, 20, 255});
  const Rgba c0 = characters::Colour(0);
  add("FigShade0", {static_cast<uint8_t>(c0.r * 4 / 5), static_cast<uint8_t>(c0.g * 4 / 5), static_cast<uint8_t>(c0.b * 4 / 5), 255});
  return d;
}

// Track t: a bounce (or a sway for the even tracks) of its own length.
std::vector<PQKey> Track(int t) {
  const float length = 1.5f + 0.25f * t;  // 1.5 to 3 seconds
  std::vector<PQKey> keys;
  const int steps = 6;
  for (int k = 0; k <= steps; ++k) {
    const float time = length * k / steps;
    const float phase = 6.2831853f * k / steps;
    const float lift = t % 2 ? 3.0f * std::fabs(std::sin(phase)) : 0.0f;
    const float sway = t % 2 ? 0.0f : 0.15f * std::sin(phase);
    keys.push_back({time, {0, 0, lift}, {0, 0, std::sin(sway * 0.5f), std::cos(sway * 0.5f)}});
  }
  return keys;
}

// The head's face on its front (-y, towards the stage's camera): eyes, a
// mouth and what tells the character apart, as the menus' portraits draw it.
void AddFace(int c, NodeDef* head) {
  auto add = [&](V3 at, V3 half, uint16_t material) { head->children.push_back(Mesh(Box(at, half, material))); };
  const float front = -3.0f;
  if (c == 3)  // glasses: dark rims round the eyes and a bridge between
    for (float x : {-1.3f, 1.3f}) add({x, front - 0.05f, 0.6f}, {1.15f, 0.05f, 1.15f}, kInk);
  for (float x : {-1.3f, 1.3f}) {
    add({x, front - 0.12f, 0.6f}, {0.8f, 0.06f, 0.8f}, kWhite);
    add({x, front - 0.2f, 0.5f}, {0.38f, 0.05f, 0.38f}, kInk);
  }
  add({0, front - 0.1f, -1.5f}, {1.2f, 0.06f, 0.25f}, kInk);  // the mouth
  switch (c) {
    case 0:  // ears
      for (float x : {-3.7f, 3.7f}) add({x, 0, 2.0f}, {0.8f, 0.8f, 1.1f}, kShade0);
      break;
    case 1:  // a bow on top
      for (float x : {-1.4f, 1.4f}) add({x, 0, 3.6f}, {1.2f, 0.5f, 0.7f}, kPink);
      add({0, 0, 3.6f}, {0.45f, 0.6f, 0.45f}, kWhite);
      break;
    case 2:  // a moustache
      add({0, front - 0.12f, -0.8f}, {1.7f, 0.06f, 0.35f}, kBrown);
      break;
    case 3:
      add({0, front - 0.1f, 0.7f}, {0.45f, 0.05f, 0.15f}, kInk);
      break;
    case 4:  // a crown
      add({0, 0, 3.5f}, {2.6f, 2.6f, 0.5f}, kGold);
      for (float x : {-2.0f, 0.0f, 2.0f}) add({x, front + 0.5f, 4.5f}, {0.45f, 0.45f, 0.6f}, kGold);
      break;
    case 5:  // an antenna with its bulb
      add({0, 0, 4.2f}, {0.2f, 0.2f, 1.2f}, kInk);
      add({0, 0, 5.8f}, {0.6f, 0.6f, 0.6f}, kGold);
      break;
    default:
      break;
  }
}

NodeDef Figure(int i) {
  const uint16_t mat = static_cast<uint16_t>(i);
  NodeDef body = Object("Body");
  body.children = {Mesh(Box({0, 0, 6}, {4, 3, 6}, mat))};
  NodeDef head = Object("Head");
  head.Translate(0, 0, 15);
  head.children = {Mesh(Box({0, 0, 0}, {3, 3, 3}, mat))};
  AddFace(i, &head);
  body.children.push_back(head);

  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "FigAnim";
  anim.trackKind = 0;
  for (int t = 0; t < kTracks; ++t) anim.pqTracks.push_back(Track(t));
  anim.children = {body};

  NodeDef cube = Object("Cube");
  cube.children = {Mesh(Box({0, 0, 10}, {8, 8, 10}, mat))};

  NodeDef root = Object("Figure" + std::to_string(i));
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {anim, cube};
  return root;
}

discgen::Bytes Results() {
  vrq::Group g;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  add(WriteMaterialList(Materials()));
  for (int i = 0; i < kFigures; ++i) add(WriteModel("BResults", Figure(i)));
  std::vector<uint8_t> out;
  vrq::WriteArchive({g}, vrq::Layout{}, &out);
  return out;
}

NodeDef Boxed(const std::string& name, V3 c, V3 half, uint16_t material) {
  NodeDef root = Object(name);
  root.children = {Mesh(Box(c, half, material))};
  return root;
}

// The stage: a floor over the water, the four column feet, three water layers
// and a boat at the back.
NodeDef Stage(const std::string& name) {
  namespace wm = widgetmodels;
  NodeDef root = Object(name);
  root.children = {Mesh(Box({0, 40, -24}, {110, 40, 4}, wm::kMatDim))};
  const float feet[4][3] = {{-66.5f, 36.5f, -20}, {-28.4f, 36.5f, -20}, {28.4f, 36.5f, -20}, {66.5f, 36.5f, -20}};
  for (int i = 0; i < 4; ++i) {
    NodeDef d = Object("Dum_" + std::to_string(i + 1) + "A");
    d.Translate(feet[i][0], feet[i][1], feet[i][2]);
    root.children.push_back(d);
  }
  const char* water[3] = {"TopWater", "MiddleWater", "Ripple"};
  const Rgba blue[3] = {{60, 120, 200, 255}, {40, 90, 170, 255}, {25, 60, 130, 255}};
  for (int i = 0; i < 3; ++i) {
    NodeDef w = Object(water[i]);
    w.Translate(0, 60, -28.0f - 2.0f * i);
    w.children = {Mesh(pachinkomodels::Coloured(Quad(0, 0, 0, 160, 0), blue[i]))};
    root.children.push_back(w);
  }
  NodeDef boat = Object("Boat");
  boat.Translate(0, 140, -18);
  boat.children = {Mesh(Box({0, 0, 0}, {30, 10, 6}, wm::kMatLit))};
  root.children.push_back(boat);
  return root;
}

}  // namespace

namespace resultsmodels {

std::vector<std::pair<int, Builder>> CommonModels() {
  namespace wm = widgetmodels;
  auto coin = [](float r) { return [r](const std::string& n) { return hudart::PrizeCoin(n, r); }; };
  return {
      {BCOMMON_COMMON_RESULTSSCENE, Stage},
      // A column's foot is at its origin; its height is 40 at scale 1.
      // White, as the screen tints each column in its player's colour.
      {BCOMMON_COMMON_MGRESULTSBOT,
       [](const std::string& n) {
         NodeDef root = Object(n);
         root.children = {Mesh(pachinkomodels::Coloured(Box({0, 0, 20}, {9, 9, 20}, 0), {255, 255, 255, 255}))};
         return root;
       }},
      {BCOMMON_COMMON_MGRESULTSTOP, [](const std::string& n) { return Boxed(n, {0, 0, 1.5f}, {11, 11, 1.5f}, wm::kMatLit); }},
      {BCOMMON_COMMON_CC25, coin(4)},
      {BCOMMON_COMMON_CC75, coin(5)},
      {BCOMMON_COMMON_CC100, coin(6)},
      {BCOMMON_COMMON_CC150, coin(7)},
      {BCOMMON_COMMON_NUMBERPLAQUE, [](const std::string& n) { return wm::ScreenSign(n, 34, 14, wm::kMatDim); }},
      {BCOMMON_COMMON_RESULTSWAKE, [](const std::string& n) { return wm::ScreenSign(n, 6, 6, wm::kMatLit); }},
  };
}

}  // namespace resultsmodels

DISC_FILE("BResults.vrq", Results);
