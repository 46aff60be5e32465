// The archive "BUG04" of micro game 4, the two spinners: a brass panel with
// the two wheel places (DumLeftWheel, DumRightWheel) side by side, the
// pointer between them (DumMainArrow), the gauge "guage" with its needle's
// place above, the two displays below in their rings (YelDumBot the interim
// value, YelDumTop the total), and the lever, whose animation clip pulls it
// from 0 to 0.13 s for the first spin and from 0.17 to 0.27 s for the second.
// The wheel labels share one model whose texture holds the eighteen values.
#include <cmath>
#include <string>

#include "CommonLib/CL_MicroArchives.h"
#include "tools/discgen/decl/MicroModels.h"

namespace {

using namespace mdl;
using namespace micromodels;

// 3 by 5 glyphs of the digits and the point.
const char* const kGlyphs[11][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}, {"...", "...", "...", "...", ".#."}};

TextureDef Label(const std::string& text, int index) {
  const int w = 32, h = 16;
  std::vector<Rgba> px(w * h, Rgba{250, 240, 200, 255});
  int x0 = (w - 7 * static_cast<int>(text.size())) / 2;
  for (char ch : text) {
    const int g = ch == '.' ? 10 : ch - '0';
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (kGlyphs[g][r][c] == '#')
          for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) px[(3 + 2 * r + y) * w + x0 + 2 * c + x] = Rgba{120, 20, 20, 255};
    x0 += 7;
  }
  return MakeTexture("Label" + std::to_string(index), TEX_RGBA8, px, w, h);
}

std::array<float, 4> TurnX(float a) { return {std::sin(a / 2), 0, 0, std::cos(a / 2)}; }

NodeDef Scene() {
  NodeDef panel = Block("Panel", {0, 40, 0}, {420, 10, 300}, kBrown);
  NodeDef gauge = Place("guage", {0, -2, 200});
  gauge.children = {Mesh(Box({0, 0, 0}, {70, 4, 45}, kSand))};
  std::vector<NodeDef> parts = {panel, gauge};
  parts.push_back(Place("DumLeftWheel", {-150, 0, 20}));
  parts.push_back(Place("DumRightWheel", {150, 0, 20}));
  parts.push_back(Place("DumMainArrow", {-6, -25, 20}));
  parts.push_back(Place("DumGaugeArrow", {0, -10, 165}));
  parts.push_back(DigitWheel("Sub_left", {-185, -20, -215}, 20, 28));
  parts.push_back(DigitWheel("Sub_right", {-145, -20, -215}, 20, 28));
  parts.push_back(DigitWheel("Total_left", {125, -20, -215}, 20, 28));
  parts.push_back(DigitWheel("Total_middle", {165, -20, -215}, 20, 28));
  parts.push_back(DigitWheel("Total_right", {205, -20, -215}, 20, 28));
  parts.push_back(Place("YelDumBot", {-165, -15, -215}));
  parts.push_back(Place("YelDumTop", {165, -15, -215}));
  NodeDef lever;
  lever.type = NODE_ANIM;
  lever.name = "Lever";
  lever.trackKind = 0;
  lever.pqTracks = {{{0.0f, {330, -20, -150}, TurnX(0)},
                     {4.0f / 30, {330, -20, -150}, TurnX(-1.0f)},
                     {5.1f / 30, {330, -20, -150}, TurnX(0)},
                     {8.1f / 30, {330, -20, -150}, TurnX(-1.0f)}}};
  lever.children = {Block("Arm", {0, 0, 50}, {8, 8, 50}, kGrey), Block("Knob", {0, 0, 105}, {16, 16, 16}, kRed)};
  parts.push_back(lever);
  NodeDef root = Object("Spinners");
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = parts;
  return root;
}

NodeDef Wheel(const std::string& name, uint16_t colour) {
  NodeDef n = Object(name);
  n.children = {Mesh(Box({0, 0, 0}, {82, 4, 82}, colour))};
  for (int k = 0; k < 12; ++k) {
    const float a = k * 3.14159265f / 6;
    n.children.push_back(Mesh(Box({88 * std::sin(a), -2, 88 * std::cos(a)}, {4, 4, 4}, kYellow)));
  }
  return n;
}

discgen::Bytes Build() {
  std::vector<NodeDef> m(BUG04_NUMBEROF);
  m[BUG04_DATA_NEWSCENE] = Scene();
  m[BUG04_DATA_WHEELLEFT] = Wheel("WheelLeft", kBlue);
  m[BUG04_DATA_WHEELRIGHT] = Wheel("WheelRight", kGreen);
  NodeDef label = Object("Numbers");
  MeshDef quad = BlockMesh({0, -1, 0}, {12, 0.5f, 6}, kNumMaterials);  // the label material, after the plain ones
  label.children = {Mesh(quad)};
  m[BUG04_DATA_NUMBERS] = label;
  m[BUG04_DATA_GAUGE] = Block("Gauge", {0, 0, 0}, {70, 4, 45}, kSand);
  m[BUG04_DATA_NEEDLEGAUGE] = Block("NeedleGauge", {0, 0, 20}, {2, 2, 22}, kRed);
  NodeDef pointer = Object("NeedleMain");
  pointer.children = {Mesh(Box({-34, 0, 0}, {34, 3, 4}, kRed)), Mesh(Box({0, 0, 0}, {8, 4, 8}, kBlack))};
  m[BUG04_DATA_NEEDLEMAIN] = pointer;
  m[BUG04_DATA_RING] = RingFrame("Ring", 75, kYellow);
  // The labels' eighteen cells: the left wheel's values, then the multipliers.
  const char* cells[18] = {"25", "30", "35", "40", "45", "50", "55", "60", "65", "75", "85", "99",
                           "0",  "0.33", "0.66", "2", "3", "5"};
  std::vector<TextureDef> labels;
  for (int c = 0; c < 18; ++c) labels.push_back(Label(cells[c], c));
  return ArchiveWithFrames("BUG04", m, labels);
}

}  // namespace

DISC_FILE("BUG04.vrq", Build);
