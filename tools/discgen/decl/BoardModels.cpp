/*
 * Builds the board's plain block models as node trees: boxes are wrapped in named nodes, grouped,
 * and either left still or hung under a bobbing animation node. IconModel picks the shape for one
 * asset number and hands back the finished tree. Box colours are material indices, so
 * AddIconColours must run on the target list before IconModel: it records where the icon colours
 * begin, and C adds that start to a colour's number.
 */
#include "tools/discgen/decl/BoardModels.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/decl/WidgetModels.h"

namespace boardmodels {

using namespace mdl;

namespace {

// The icons' colours, after the shared list's own materials.
enum IconColour : int { kGold, kRed, kBlack, kYellow, kBrown, kPurple, kWhite, kGreen, kBlue, kOrange, kDarkGreen,
                        kTan, kSilver, kLime, kCyan, kGrey, kSea, kNumIconColours };
// The rows stand in the order of IconColour, because an enum value is the row's offset: kBlack is
// 2 and Black the third row. A new colour needs its enum name and its row at the same place.
const std::vector<Colour> kIconColours = {
    {"Gold", 1.0f, 0.8f, 0.1f},   {"Red", 0.9f, 0.1f, 0.1f},    {"Black", 0.08f, 0.08f, 0.08f},
    {"Yellow", 1.0f, 0.95f, 0.2f}, {"Brown", 0.5f, 0.3f, 0.1f},  {"Purple", 0.6f, 0.2f, 0.8f},
    {"White", 0.95f, 0.95f, 0.95f}, {"Green", 0.1f, 0.8f, 0.2f}, {"Blue", 0.15f, 0.3f, 0.95f},
    {"Orange", 1.0f, 0.5f, 0.05f}, {"DarkGreen", 0.05f, 0.35f, 0.1f}, {"Tan", 0.8f, 0.7f, 0.45f},
    {"Silver", 0.75f, 0.75f, 0.8f}, {"Lime", 0.6f, 1.0f, 0.2f},  {"Cyan", 0.5f, 0.95f, 1.0f},
    {"Grey", 0.45f, 0.45f, 0.5f},  {"Sea", 0.1f, 0.5f, 0.7f},
};
// Index of Gold in the list last given to AddIconColours, 0 until then. With 40 materials already
// in that list, C(kBrown) is 40 + 4 = 44.
uint16_t gIconBase = 0;
uint16_t C(IconColour c) { return static_cast<uint16_t>(gIconBase + c); }

// The credit wheels' digit strip material of the shared list.
constexpr uint16_t kMatDigits = 3;

// A digit standing in the xz plane, read from -y; a back face is read from +y,
// where -x is on the viewer's right, so its strip runs the other way across.
MeshDef DigitFace(float x, float y, float z, bool back) {
  MeshDef m = Quad(0, 0, 0, 1, kMatDigits);
  m.positions = {{x - 2.0f, y, z - 3.0f}, {x + 2.0f, y, z - 3.0f}, {x + 2.0f, y, z + 3.0f}, {x - 2.0f, y, z + 3.0f}};
  // On a front face u grows with x, on a back face it falls. Both show the first tenth of the
  // strip, with v 0.1 at the foot and 0 at the top.
  const float left = back ? 1.0f : 0.0f, right = 1.0f - left;
  m.uvs = {{left, 0.1f}, {right, 0.1f}, {right, 0}, {left, 0}};
  return m;
}

NodeDef Named(const std::string& name, float x, float y, float z, std::vector<NodeDef> children = {}) {
  NodeDef n = Object(name);
  n.Translate(x, y, z);
  n.children = std::move(children);
  return n;
}

// The coin is 4 thick and 18 high, so its middle is at z = 9, where the frame sits. The digits
// hang at y = -2.2 and 2.2, just clear of the coin's faces, so that the gold does not hide them.
NodeDef Credits(const std::string& n) {
  NodeDef root = Object(n);
  root.children = {Block(n + "Coin", 0, 0, 9, 2, 9, C(kGold))};
  NodeDef frame = Named("CreditFrame", 0, 0, 9);
  const char* front[3] = {"Total_right*", "Total_middle*", "Total_left*"};
  const char* back[3] = {"Total_right*01", "Total_middle*01", "Total_left*01"};
  for (int i = 0; i < 3; ++i) {
    // The places mirror between the faces: the right digit is at x = 4.5 in front and at -4.5
    // behind, so from either side it is on the viewer's right.
    NodeDef f = Named(front[i], 4.5f - 4.5f * i, -2.2f, 0);
    f.children = {Mesh(DigitFace(0, 0, 0, false))};
    NodeDef b = Named(back[i], -4.5f + 4.5f * i, 2.2f, 0);
    b.children = {Mesh(DigitFace(0, 0, 0, true))};
    frame.children.push_back(f);
    frame.children.push_back(b);
  }
  root.children.push_back(frame);
  return root;
}

// Yellow hazard stripes along the four edges of one square.
NodeDef CautionMarker(const std::string& n) {
  // Each bar is centred on its own node, 16 out from the middle, and reaches from 14.5 to 17.5,
  // just inside the square's edge at 18.
  NodeDef root = Object(n);
  root.children = {Named("hazard01", 0, 16, 0, {Block("h1", 0, 0, 17, 1.5f, 0.5f, C(kYellow))}),
                   Named("hazard02", 16, 0, 0, {Block("h2", 0, 0, 1.5f, 17, 0.5f, C(kYellow))}),
                   Named("hazard03", 0, -16, 0, {Block("h3", 0, 0, 17, 1.5f, 0.5f, C(kYellow))}),
                   Named("hazard04", -16, 0, 0, {Block("h4", 0, 0, 1.5f, 17, 0.5f, C(kYellow))})};
  return root;
}

NodeDef LostAndFound(const std::string& n) {
  NodeDef chest = Block(n + "Chest", 0, 0, 10, 7, 7, C(kBrown));
  // The lid is a child of the chest and moves with it. It spans z 14 to 16 and is half a unit
  // larger all round, so it shows as a band.
  chest.children.push_back(Block(n + "Lid", 0, 0, 10.5f, 7.5f, 1, C(kGold)));
  chest.children.back().Translate(0, 0, 14);
  std::vector<NodeDef> parts = {chest};
  const float at[4][2] = {{-6, 0}, {0, 0}, {6, 0}, {0, -9}};
  // Empty places favor01bead to favor04bead: three in a row across the chest, the fourth in front
  // of it at y = -9.
  for (int i = 0; i < 4; ++i) {
    char bead[16];
    std::snprintf(bead, sizeof bead, "favor0%dbead", i + 1);
    parts.push_back(Named(bead, at[i][0], at[i][1], 18));
  }
  return Animated(n, parts);
}

// half is the outer half size: with half 9 and bar 2.5, a bar is centred at 6.5 and covers 4 to 9.
// The bars overlap at the corners.
NodeDef Ring(const std::string& n, float half, float bar, float h, uint16_t m) {
  NodeDef root = Object(n);
  root.children = {Block(n + "N", 0, half - bar, half, bar, h, m), Block(n + "S", 0, -half + bar, half, bar, h, m),
                   Block(n + "E", half - bar, 0, bar, half, h, m), Block(n + "W", -half + bar, 0, bar, half, h, m)};
  return root;
}

}  // namespace

void AddColours(MaterialListDef& list, const std::vector<Colour>& colours) {
  for (const Colour& c : colours) {
    LayerDef l;
    l.diffuse[0] = c.r;
    l.diffuse[1] = c.g;
    l.diffuse[2] = c.b;
    list.materials.push_back({list.name + c.name, {l}});
  }
}

NodeDef Block(const std::string& name, float x, float y, float hx, float hy, float hz, uint16_t material) {
  NodeDef n = Object(name);
  // The centre is raised by hz, so a box of hz 9 fills z 0 to 18. The position goes into the mesh,
  // which leaves the node's own translation free for stacking blocks.
  n.children = {Mesh(Box({x, y, hz}, {hx, hy, hz}, material))};
  return n;
}

NodeDef TrailMarker(const std::string& name) {
  NodeDef root = Object(name);
  // On the plank's top (1 above the square), a margin left round it so that
  // the grid between the squares still shows.
  NodeDef plate = Block(name + "Plate", 0, 0, 13, 13, 0.4f, widgetmodels::kMatLit);
  plate.Translate(0, 0, 1.0f);
  root.children = {plate};
  return root;
}

// The controller holds a single animated node with the given children below it, so child i is at
// children[0].children[i] of the result. IconModel relies on this depth.
NodeDef Animated(const std::string& name, std::vector<NodeDef> children) {
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = name + "Anim";
  anim.trackKind = 0;
  // Up 2 units at time 1 and back at time 2, without turning. The first and last poses are equal,
  // so a repeat joins without a jump.
  const std::vector<PQKey> keys = {{0, {0, 0, 0}, {0, 0, 0, 1}}, {1, {0, 0, 2}, {0, 0, 0, 1}}, {2, {0, 0, 0}, {0, 0, 0, 1}}};
  anim.pqTracks = {keys};
  anim.children = std::move(children);
  root.children = {anim};
  return root;
}

void AddIconColours(MaterialListDef& list) {
  // Read before the colours are appended, as this is the index the first of them will get.
  gIconBase = static_cast<uint16_t>(list.materials.size());
  AddColours(list, kIconColours);
}

// out must point to a node. It is overwritten when the asset is a known icon and left alone when
// the result is false.
bool IconModel(int a, const std::string& n, NodeDef* out) {
  auto still = [&](std::vector<NodeDef> parts) {
    NodeDef root = Object(n);
    root.children = std::move(parts);
    return root;
  };
  switch (a) {
    case BCOMMIP_COMMON_TRINKET00: *out = widgetmodels::Favor(n, C(kRed)); return true;
    case BCOMMIP_COMMON_TRINKET01: *out = widgetmodels::Favor(n, C(kGreen)); return true;
    case BCOMMIP_COMMON_TRINKET02: *out = widgetmodels::Favor(n, C(kBlue)); return true;
    case BCOMMIP_COMMON_BICCREDITS: *out = Credits(n); return true;
    case BCOMMIP_COMMON_BICDANGER:
      *out = Animated(n, {Block(n + "Base", 0, 0, 14, 14, 1, C(kBlack)), Block(n + "Mark", 0, 0, 5, 5, 10, C(kRed))});
      return true;
    case BCOMMIP_COMMON_BICCAUTIONMARKER: *out = CautionMarker(n); return true;
    case BCOMMIP_COMMON_BICTRADEPOST:
      *out = Animated(n, {Block(n + "Hut", 0, 0, 10, 10, 9, C(kBrown)), Block(n + "Roof", 0, 0, 12, 12, 2, C(kOrange))});
      // children[0] is the node that Animated adds, children[1] the roof. The hut is 18 high, so
      // the roof is lifted onto its top.
      out->children[0].children[1].Translate(0, 0, 18);
      return true;
    case BCOMMIP_COMMON_BICHYPNODISC:
      *out = Animated(n, {Block(n + "Disc", 0, 0, 11, 11, 1, C(kPurple)), Block(n + "Eye", 0, 0, 4, 4, 1.5f, C(kWhite))});
      return true;
    case BCOMMIP_COMMON_BICLANDF: *out = LostAndFound(n); return true;
    case BCOMMIP_COMMON_BICLANDF0: *out = still({Block(n + "Gem", 0, 0, 2.5f, 2.5f, 2.5f, C(kRed))}); return true;
    case BCOMMIP_COMMON_BICLANDF1: *out = still({Block(n + "Gem", 0, 0, 2.5f, 2.5f, 2.5f, C(kGreen))}); return true;
    case BCOMMIP_COMMON_BICLANDF2: *out = still({Block(n + "Gem", 0, 0, 2.5f, 2.5f, 2.5f, C(kBlue))}); return true;
    case BCOMMIP_COMMON_BICLANDFCC: *out = still({Block(n + "Coin", 0, 0, 3, 1, 3, C(kGold))}); return true;
    case BCOMMIP_COMMON_BICLPRESERVER: *out = Ring(n, 9, 2.5f, 2.5f, C(kOrange)); return true;
    case BCOMMIP_COMMON_BICNVISION:
      *out = still({Block(n + "L", -4, 0, 3.5f, 2, 3.5f, C(kDarkGreen)), Block(n + "R", 4, 0, 3.5f, 2, 3.5f, C(kDarkGreen))});
      return true;
    case BCOMMIP_COMMON_BICPORTHOLE: {
      NodeDef shift = Named("colorshift", 0, 0, 0, {Ring("PortRing", 10, 3, 3, C(kWhite))});
      *out = Animated(n, {Block(n + "Glass", 0, 0, 7, 7, 1, C(kCyan)), shift});
      return true;
    }
    case BCOMMIP_COMMON_BICQUICKSAND:
      *out = Animated(n, {Block(n + "Sand", 0, 0, 15, 15, 1, C(kTan)), Block(n + "Pit", 0, 0, 6, 6, 1.5f, C(kBrown))});
      return true;
    case BCOMMIP_COMMON_BICPACHBALL: *out = Animated(n, {Block(n + "Ball", 0, 0, 5, 5, 5, C(kSilver))}); return true;
    case BCOMMIP_COMMON_BICSEASICK:
      *out = Animated(n, {Block(n + "A", -4, 0, 3, 8, 3, C(kLime)), Block(n + "B", 4, 0, 3, 8, 5, C(kLime))});
      return true;
    case BCOMMIP_COMMON_SLIPPERY: *out = still({Block(n + "Ice", 0, 0, 16, 16, 0.3f, C(kCyan))}); return true;
    case BCOMMIP_COMMON_TYPHOON: *out = Animated(n, {Block(n + "Funnel", 0, 0, 8, 8, 30, C(kGrey))}); return true;
    // The empty place goes through Animated together with the spout, so it bobs along with it.
    case BCOMMIP_COMMON_WATERSPOUT:
      *out = Animated(n, {Block(n + "Spout", 0, 0, 6, 6, 1, C(kSea)), Named("characterbind", 0, 0, 4)});
      return true;
    case BCOMMIP_COMMON_FISHTAIL:
      *out = Animated(n, {Block(n + "Tail", 0, 0, 3, 10, 12, C(kSea)), Named("Leappoint", 0, 0, 20)});
      return true;
    case BCOMMIP_COMMON_FISHTAIL2: *out = Ring(n, 14, 2, 0.3f, C(kWhite)); return true;
    case BCOMMIP_COMMON_BICKUVO0: {
      NodeDef light = Named("LettuceLight", 0, 0, 0, {Block("Leaf", 0, 0, 6, 6, 4, C(kGreen))});
      *out = still({light});
      return true;
    }
    case BCOMMIP_COMMON_BICKUVO1: *out = still({Block(n + "Stick", 0, 0, 2, 8, 2, C(kBrown))}); return true;
    case BCOMMIP_COMMON_BICKUVO2:
      *out = still({Block(n + "Body", 0, 0, 5, 4, 8, C(kBlack)), Block(n + "Belly", 0, -3, 3, 1.5f, 6, C(kWhite))});
      return true;
    case BCOMMIP_COMMON_BICKUVO3: *out = still({Block(n + "Blade", 0, 0, 6, 1, 4, C(kGrey))}); return true;
    default: return false;
  }
}

}  // namespace boardmodels
