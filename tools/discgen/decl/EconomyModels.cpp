/*
 * Supplies the flat models of the cash machine and trading screens as pairs of an asset number and
 * a builder. A builder takes a name and makes a fresh node tree, so no model is made until a
 * caller runs it. Inside, quads are gathered into one mesh per colour and hung below a root node.
 * The filled boxes index the glass material, which AddMaterials has to put in the list they are
 * drawn with.
 */
#include "tools/discgen/decl/EconomyModels.h"

#include <cmath>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/decl/PachinkoModels.h"

namespace economymodels {
namespace {

using namespace mdl;

constexpr float kPi = 3.14159265f;

using pachinkomodels::AddQuad;
using pachinkomodels::Coloured;

void AddRect(MeshDef& m, float x0, float y0, float x1, float y1, float z = 0) {
  AddQuad(m, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z});
}

// A filled disc of n segments, or a polygon (a diamond for n = 4).
void AddDisc(MeshDef& m, float cx, float cy, float rx, float ry, int n, float turn = 0, float z = 0) {
  for (int k = 0; k < n; ++k) {
    const float a0 = turn + 2 * kPi * k / n, a1 = turn + 2 * kPi * (k + 1) / n;
    // Giving the centre twice folds the quad into a triangle. With n = 4 and no turn the rim
    // points lie at 0, 90, 180 and 270 degrees, which makes the diamond.
    AddQuad(m, {cx, cy, z}, {cx + rx * std::cos(a0), cy + ry * std::sin(a0), z},
            {cx + rx * std::cos(a1), cy + ry * std::sin(a1), z}, {cx, cy, z});
  }
}

NodeDef Root(const std::string& name, std::vector<MeshDef> parts) {
  NodeDef root = Object(name);
  for (MeshDef& m : parts) root.children.push_back(Mesh(m));
  return root;
}

// A box's outline, 3 units thick, or the box filled.
Builder Box(float hx, float hy, bool fill, Rgba c) {
  // Captures by value, because the builder runs after Box has returned and its arguments are gone.
  // The other builders do the same.
  return [=](const std::string& name) {
    MeshDef m;
    if (fill) {
      AddRect(m, -hx, -hy, hx, hy);
    } else {
      // The strips lie inside the half sizes, so an outline and a filled box of one size cover the
      // same area.
      const float t = 3;
      AddRect(m, -hx, hy - t, hx, hy);
      AddRect(m, -hx, -hy, hx, -hy + t);
      AddRect(m, -hx, -hy, -hx + t, hy);
      AddRect(m, hx - t, -hy, hx, hy);
    }
    return Root(name, {Coloured(m, c, fill ? kMatGlass : pachinkomodels::kMatWhite)});
  };
}

// A screen-filling backdrop with a bright frame.
Builder Backdrop(Rgba panel, Rgba frame) {
  return [=](const std::string& name) {
    MeshDef p, f;
    // The panel spans 640 by 480 about the middle and lies at z = -1, behind the frame at 0.
    AddRect(p, -320, -240, 320, 240, -1);
    AddRect(f, -310, 224, 310, 230);
    AddRect(f, -310, -230, 310, -224);
    AddRect(f, -310, -230, -304, 230);
    AddRect(f, 304, -230, 310, 230);
    return Root(name, {Coloured(p, panel), Coloured(f, frame)});
  };
}

const Rgba kCharacter[6] = {{230, 90, 60, 255},  {120, 200, 90, 255}, {90, 120, 240, 255},
                            {240, 200, 40, 255}, {190, 90, 220, 255}, {40, 210, 210, 255}};

// Character c's face: a disc in its colour with c + 1 spikes on top and two eyes.
Builder Face(int c, float r) {
  // c also indexes kCharacter, so it must be 0 to 5.
  return [=](const std::string& name) {
    MeshDef head, eyes;
    AddDisc(head, 0, 0, r, r, 16);
    const int spikes = c + 1;
    for (int k = 0; k < spikes; ++k) {
      // A lone spike stands in the middle, which also avoids dividing by zero. With r = 24, three
      // spikes stand at -14.4, 0 and 14.4.
      const float x = spikes == 1 ? 0 : -0.6f * r + 1.2f * r * k / (spikes - 1);
      AddQuad(head, {x - 3, r * 0.7f, 0}, {x + 3, r * 0.7f, 0}, {x, r * 1.35f, 0}, {x, r * 1.35f, 0});
    }
    // The 0.01 lifts the features off the head, so that the two do not compete for the same depth.
    AddDisc(eyes, -0.35f * r, 0.15f * r, 0.16f * r, 0.16f * r, 8, 0, 0.01f);
    AddDisc(eyes, 0.35f * r, 0.15f * r, 0.16f * r, 0.16f * r, 8, 0, 0.01f);
    AddRect(eyes, -0.3f * r, -0.45f * r, 0.3f * r, -0.35f * r, 0.01f);
    return Root(name, {Coloured(head, kCharacter[c]), Coloured(eyes, {20, 20, 30, 255})});
  };
}

const Rgba kFavor[3] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {50, 90, 240, 255}};

Builder Favor(int color, float r) {
  return [=](const std::string& name) {
    MeshDef m, shine;
    // At r = 14 the diamond's points are 11.2 to the sides and 14 up and down.
    AddDisc(m, 0, 0, r * 0.8f, r, 4, kPi / 2);
    AddDisc(shine, -0.2f * r, 0.25f * r, 0.15f * r, 0.15f * r, 6, 0, 0.01f);
    return Root(name, {Coloured(m, kFavor[color]), Coloured(shine, {255, 255, 255, 255})});
  };
}

Builder Coin(float r) {
  return [=](const std::string& name) {
    MeshDef rim, face;
    AddDisc(rim, 0, 0, r, r, 16);
    AddDisc(face, 0, 0, r * 0.65f, r * 0.65f, 16, 0, 0.01f);
    return Root(name, {Coloured(rim, {250, 200, 40, 255}), Coloured(face, {200, 140, 20, 255})});
  };
}

// The cash machine's arrows: look 1 a small grey, look 2 a green, look 3 a
// large yellow one; pointing right for the first column, left for the second.
Builder Arrow(int look, bool right) {
  static const Rgba kLook[3] = {{90, 100, 95, 255}, {90, 200, 100, 255}, {255, 230, 60, 255}};
  const float s = look == 3 ? 1.4f : 1.0f;
  return [=](const std::string& name) {
    // Negating x turns the arrow round: the tip at 14 goes to -14, or for look 3 from 19.6 to
    // -19.6.
    const float d = right ? 1.0f : -1.0f;
    MeshDef m;
    AddQuad(m, {-12 * s * d, -5 * s, 0}, {2 * s * d, -5 * s, 0}, {2 * s * d, 5 * s, 0}, {-12 * s * d, 5 * s, 0});
    AddQuad(m, {2 * s * d, -11 * s, 0}, {14 * s * d, 0, 0}, {14 * s * d, 0, 0}, {2 * s * d, 11 * s, 0});
    return Root(name, {Coloured(m, kLook[look - 1])});
  };
}

}  // namespace

void AddMaterials(MaterialListDef& list) {
  // Pads or cuts the list so that the glass pushed next gets exactly index kMatGlass. Materials
  // already at or beyond that index are dropped.
  list.materials.resize(kMatGlass);
  LayerDef glass;
  glass.diffuse[3] = 0.5f;
  list.materials.push_back({list.name + "Glass", {glass}});
}

std::vector<std::pair<int, Builder>> CommonModels() {
  const Rgba white{255, 255, 255, 255}, grey{140, 140, 140, 255};
  std::vector<std::pair<int, Builder>> out = {
      {BCOMMON_COMMON_ATMBG, Backdrop({20, 45, 35, 255}, {83, 181, 92, 255})},
      {BCOMMON_COMMON_TRADINGBG, Backdrop({35, 25, 60, 255}, {200, 160, 250, 255})},
      {BCOMMON_COMMON_ATMTRINKETCC, Coin(13)},
      {BCOMMON_COMMON_TRADINGTRINKETCC, Coin(15)},
      {BCOMMON_COMMON_TRADINGARROW, Arrow(2, true)},
      // The option boxes hold a three-line text; the victim rows span the screen.
      {BCOMMON_COMMON_ATMBOX00, Box(105, 31, false, white)},
      {BCOMMON_COMMON_ATMBOX01, Box(235, 33, false, white)},
      {BCOMMON_COMMON_ATMBOX02, Box(105, 31, true, grey)},
      {BCOMMON_COMMON_ATMBOX03, Box(235, 33, true, grey)},
      {BCOMMON_COMMON_TRADINGBOX0, Box(40, 20, false, white)},
      {BCOMMON_COMMON_TRADINGBOX1, Box(250, 37, true, grey)},
      {BCOMMON_COMMON_TRADINGBOX2, Box(250, 37, false, white)},
      {BCOMMON_COMMON_TRADINGBOX3, Box(108, 60, false, white)},
      {BCOMMON_COMMON_TRADINGBOX4, Box(108, 60, false, grey)},
      {BCOMMON_COMMON_TRADINGBOX5, Box(115, 128, false, white)},
  };
  // Counts on the six characters' asset numbers following one another from each C0 value.
  for (int c = 0; c < 6; ++c) {
    out.push_back({BCOMMON_COMMON_ATMC0 + c, Face(c, 24)});
    out.push_back({BCOMMON_COMMON_TRADINGC0 + c, Face(c, 26)});
  }
  for (int k = 0; k < 3; ++k) {
    out.push_back({BCOMMON_COMMON_ATMTRINKET0 + k, Favor(k, 14)});
    out.push_back({BCOMMON_COMMON_TRADINGTRINKET0 + k, Favor(k, 15)});
  }
  // The numbers go by look, then side: look 3 pointing left is 2 * 2 + 1 = 5 past the first arrow.
  for (int look = 1; look <= 3; ++look)
    for (int side = 0; side < 2; ++side)
      out.push_back({BCOMMON_COMMON_ATMARROW00 + 2 * (look - 1) + side, Arrow(look, side == 0)});
  return out;
}

}  // namespace economymodels
