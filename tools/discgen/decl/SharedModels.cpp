// The shared model archives the asset manager keeps resident: "BCommon" (the
// common models of every screen), "BComMip" (the board models) and "BPart"
// (the particle pictures). Member 0 of each is its material list; member v + 1
// is the model of asset v. Every model is a tiny textured quad under an object
// named after its asset; the ones the game animates are animation controllers
// with a two-second track, and the ones the game searches carry the named
// nodes it looks for.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetEnums.h"
#include "tools/discgen/Disc.h"
#include "tools/discgen/DigitStrip.h"
#include "tools/discgen/decl/BoardModels.h"
#include "tools/discgen/decl/EconomyModels.h"
#include "tools/discgen/decl/HudArt.h"
#include "tools/discgen/decl/PachinkoModels.h"
#include "tools/discgen/decl/ResultsModels.h"
#include "tools/discgen/decl/WidgetModels.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

struct Special {
  bool animated = false;
  std::vector<std::string> nodes;  // named objects under the root
  float size = 0.5f;               // half size of the model's quad
  float nodeSize = 0.1f;           // half size of the quad under each named node
  std::vector<std::array<float, 2>> at;  // where the named nodes stand (default: a row along x)
  std::function<NodeDef(const std::string&)> build;  // a model of its own shape
  std::vector<MeshDef> meshes;  // the model's own art in place of the placeholder quad
  // Each named node's own art (by the node's name) in place of its placeholder.
  std::function<std::vector<MeshDef>(const std::string&)> nodeArt;
};

std::vector<std::string> Numbered(const char* format, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, format, i);
    out.push_back(name);
  }
  return out;
}

// ---- The HUD's own material: the strip of the ten digits the credit wheels
// slide through, 0 at the top, each digit a tenth of the height.
constexpr uint16_t kMatHudDigits = 3;  // after the checker and the two plain ones

void AddHudMaterials(MaterialListDef& list) {
  const int w = 16, h = 128;
  const std::vector<Rgba> px = discgen::DigitStrip(w, h, 1, Rgba{20, 20, 40, 255}, Rgba{255, 255, 255, 255});
  const uint16_t texture = static_cast<uint16_t>(list.textures.size());
  list.textures.push_back(MakeTexture(list.name + "Digits", TEX_RGBA8, px, w, h));
  LayerDef l;
  l.textures = {texture};
  list.materials.resize(kMatHudDigits);
  list.materials.push_back({list.name + "Digits", {l}});
}

// A rectangle facing +z with its own texture rows v0 (top) to v1 (bottom).
MeshDef Rect(float x0, float y0, float x1, float y1, float v0, float v1, uint16_t material) {
  MeshDef m = Quad(0, 0, 0, 1, material);
  m.positions = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  m.uvs = {{0, v1}, {1, v1}, {1, v0}, {0, v0}};
  return m;
}

MaterialListDef List(const std::string& name, Rgba a, Rgba b) {
  MaterialListDef d;
  d.name = name;
  std::vector<Rgba> px(64);
  for (int i = 0; i < 64; ++i) px[i] = ((i % 8) / 4 + (i / 32)) % 2 ? a : b;
  d.textures.push_back(MakeTexture(name + "Tex", TEX_RGBA8, px, 8, 8));
  LayerDef l;
  l.textures = {0};
  // The checker is the placeholder of the members no one has drawn yet.
  d.materials = {{name + "Placeholder", {l}}};
  widgetmodels::AddPlainMaterials(d);
  AddHudMaterials(d);
  pachinkomodels::AddMaterials(d);
  economymodels::AddMaterials(d);
  return d;
}

// A still object with a quad, or an animation controller whose animated node
// swings the quad along x over two seconds (thirty frames a second).
NodeDef Model(const std::string& name, const Special& s) {
  if (s.build) return s.build(name);
  NodeDef quad = Object(name + "Quad");
  if (s.meshes.empty()) quad.children = {Mesh(Quad(0, 0, 0, s.size, 0))};
  for (const MeshDef& m : s.meshes) quad.children.push_back(Mesh(m));
  NodeDef root = Object(name);
  if (s.animated) {
    root.type = NODE_ANIMCONTROL;
    root.rate = 30;
    NodeDef anim;
    anim.type = NODE_ANIM;
    anim.name = name + "Anim";
    anim.trackKind = 0;
    const std::vector<PQKey> keys = {{0, {0, 0, 0}, {0, 0, 0, 1}}, {1, {0.5f, 0, 0}, {0, 0, 0, 1}}, {2, {0, 0, 0}, {0, 0, 0, 1}}};
    anim.pqTracks = {keys, keys};
    anim.children = {quad};
    root.children = {anim};
  } else {
    root.children = {quad};
  }
  float x = 0.5f;
  for (size_t i = 0; i < s.nodes.size(); ++i) {
    NodeDef named = Object(s.nodes[i]);
    if (i < s.at.size())
      named.Translate(s.at[i][0], s.at[i][1], 0);
    else
      named.Translate(x, 0, 0);
    x += 0.25f;
    // Named nodes hold a small child, as the game hides or reads through some of them.
    if (s.nodeArt)
      for (const MeshDef& m : s.nodeArt(s.nodes[i])) named.children.push_back(Mesh(m));
    else
      named.children = {Mesh(Quad(0, 0, 0, s.nodeSize, 0))};
    root.children.push_back(named);
  }
  return root;
}

discgen::Bytes Archive(const std::string& name, int count, const std::map<int, Special>& specials, Rgba a, Rgba b,
                       void (*moreMaterials)(MaterialListDef&) = nullptr) {
  vrq::Group g;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  MaterialListDef list = List(name, a, b);
  if (moreMaterials) moreMaterials(list);
  add(WriteMaterialList(list));
  for (int i = 0; i < count; ++i) {
    auto it = specials.find(i);
    add(WriteModel(name, Model(name + std::to_string(i), it == specials.end() ? Special{} : it->second)));
  }
  std::vector<uint8_t> out;
  vrq::WriteArchive({g}, vrq::Layout{}, &out);
  return out;
}

// ---- The HUD's models, drawn in the flat 640 by 480 HUD space, so sized in
// screen units: the clock dial (animated: it plays its expiry) with its hands
// and the warning digits round its face, and the parts of a player card with
// the fifteen bulbs round the frame and the four credit wheels on the card.
void AddHudModels(std::map<int, Special>& s) {
  auto ring = [](int n, float radius, float fromDeg, float spanDeg) {
    std::vector<std::array<float, 2>> at;
    for (int i = 0; i < n; ++i) {
      const float a = (fromDeg + spanDeg * i / n) * 3.14159265f / 180.0f;
      at.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
    return at;
  };
  Special timer{true, {"1", "2", "3", "4", "5", "60", "90", "120"}, 48.0f, 8.0f};
  timer.at = ring(5, 0, 0, 0);  // the warning digits stand on the dial's centre
  for (auto p : ring(3, 38.0f, 0.0f, 270.0f)) timer.at.push_back(p);
  timer.meshes = hudart::ClockDial();
  timer.nodeArt = hudart::ClockLabel;
  s[BCOMMON_COMMON_HUDTIMER] = timer;
  // The hands point up from the dial's centre.
  s[BCOMMON_COMMON_HUDBIGHAND].build = hudart::BigHand;
  s[BCOMMON_COMMON_HUDSMALLHAND].build = hudart::SmallHand;
  s[BCOMMON_COMMON_HUDCARDBG].meshes = hudart::CardBackground();
  s[BCOMMON_COMMON_HUDCARDTRICOLORS].meshes = hudart::TriColours();
  Special frame{false, Numbered("LBulb%02d", 1, 15)};
  // The bulbs along the frame's lower half, clear of the favour counts above.
  frame.at = ring(15, hudart::kFrameRadius, 96.0f, 180.0f);
  frame.meshes = hudart::FrameRing();
  frame.nodeArt = [](const std::string&) { return hudart::BulbPlace(); };
  s[BCOMMON_COMMON_HUDCARDFRAMECIRCLE] = frame;
  s[BCOMMON_COMMON_HUDCARDBULB0].meshes = hudart::Bulb(false);
  s[BCOMMON_COMMON_HUDCARDBULB1].meshes = hudart::Bulb(true);
  // The credit card: its four wheels show one digit each of the strip.
  s[BCOMMON_COMMON_HUDCARDCCFRAME].build = [](const std::string& n) {
    NodeDef root = Object(n);
    NodeDef card = Object(n + "Quad");
    card.children = {Mesh(Rect(-17, -7, 17, 7, 0, 1, widgetmodels::kMatDim))};
    root.children = {card};
    const char* const wheels[4] = {"CCNum04", "CCNum03", "CCNum02", "CCNum1"};
    for (int i = 0; i < 4; ++i) {
      NodeDef wheel = Object(wheels[i]);
      wheel.Translate(12.0f - 8.0f * i, 0, 0);
      wheel.children = {Mesh(Rect(-3.5f, -5.5f, 3.5f, 5.5f, 0, 0.1f, kMatHudDigits))};
      root.children.push_back(wheel);
    }
    return root;
  };
  // Each character's own face.
  for (int c = BCOMMON_COMMON_HUDCARDCH00; c <= BCOMMON_COMMON_HUDCARDCH05; ++c)
    s[c].meshes = hudart::Face(c - BCOMMON_COMMON_HUDCARDCH00);
}

// The instruction backdrop's signs, coins and boxes, the neon pillars' lights
// and the minigame icons, at about the size they are drawn.
void AddWidgetModels(std::map<int, Special>& s) {
  namespace wm = widgetmodels;
  auto build = [&](int id, std::function<NodeDef(const std::string&)> f) { s[id].build = std::move(f); };
  build(BCOMMON_COMMON_MARQUIS, wm::Marquee);
  build(BCOMMON_COMMON_MARQUISBULB, [](const std::string& n) { return wm::UprightSign(n, 3, 3, wm::kMatLit); });
  build(BCOMMON_COMMON_MARQUISNEON, hudart::Neon);
  build(BCOMMON_COMMON_MARQUISCIRCLE, hudart::Lamps);
  build(BCOMMON_COMMON_COINBG, hudart::CoinBacking);
  for (int c = BCOMMON_COMMON_COIN00; c <= BCOMMON_COMMON_COIN33; ++c)
    build(c, [c](const std::string& n) { return hudart::Coin(n, c - BCOMMON_COMMON_COIN00); });
  build(BCOMMON_COMMON_AUCTIONBOX, [](const std::string& n) { return wm::ScreenSign(n, 40, 25, wm::kMatDim); });
  build(BCOMMON_COMMON_NEONON, [](const std::string& n) { return wm::Solid(n, 1, 1, 6, wm::kMatLit); });
  build(BCOMMON_COMMON_NEONOFF, [](const std::string& n) { return wm::Solid(n, 1, 1, 6, wm::kMatDim); });
  build(BCOMMON_COMMON_BULBON, [](const std::string& n) { return wm::Solid(n, 1.5f, 1.5f, 1.5f, wm::kMatLit); });
  build(BCOMMON_COMMON_BULBOFF, [](const std::string& n) { return wm::Solid(n, 1.5f, 1.5f, 1.5f, wm::kMatDim); });
  for (int i = BCOMMON_COMMON_BICMG00; i < BCOMMON_COMMON_BICMG30; ++i)
    build(i, [i](const std::string& n) { return hudart::MinigameIcon(n, i - BCOMMON_COMMON_BICMG00); });
  // The one after the minigames' icons is the favour prize.
  build(BCOMMON_COMMON_BICMG30, [](const std::string& n) { return hudart::FavourPrize(n); });
}

// The favours are animated (the backdrop plays them); the key rings hang in their place.
void AddFavorModels(std::map<int, Special>& s) {
  namespace wm = widgetmodels;
  for (int i = BCOMMIP_COMMON_TRINKET00; i <= BCOMMIP_COMMON_TRINKET03; ++i) s[i].build = [](const std::string& n) { return wm::Favor(n); };
  for (int i = BCOMMIP_COMMON_KEYRING0; i <= BCOMMIP_COMMON_KEYRING5; ++i)
    s[i].build = [](const std::string& n) { return wm::KeyRing(n, wm::kMatLit); };
}

// The settings screen's pieces in flat screen units: the bulbs, the row icons
// and the two selection bands that lie behind the selected row's text.
void AddSettingsModels(std::map<int, Special>& s) {
  namespace wm = widgetmodels;
  auto build = [&](int id, std::function<NodeDef(const std::string&)> f) { s[id].build = std::move(f); };
  build(BCOMMON_COMMON_SETTINGSLIGHTS, [](const std::string& n) { return wm::ScreenSign(n, 8, 8, wm::kMatLit); });
  build(BCOMMON_COMMON_SETTINGSMARQUEEBIG, [](const std::string& n) { return wm::ScreenSign(n, 290, 20, wm::kMatDim); });
  build(BCOMMON_COMMON_SETTINGSMARQUEESMALL, [](const std::string& n) { return wm::ScreenSign(n, 130, 20, wm::kMatDim); });
  using hudart::SettingsPicture;
  const std::pair<int, SettingsPicture> icons[] = {
      {BCOMMON_COMMON_SETTINGSSFX, SettingsPicture::kSounds},
      {BCOMMON_COMMON_SETTINGSMUSIC, SettingsPicture::kMusic},
      {BCOMMON_COMMON_SETTINGSVOICE, SettingsPicture::kVoice},
      {BCOMMON_COMMON_SETTINGSVIBRATION, SettingsPicture::kRumble},
      {BCOMMON_COMMON_SETTINGSSPEED, SettingsPicture::kSpeed},
      {BCOMMON_COMMON_SETTINGSMEMCARD, SettingsPicture::kMemoryCard}};
  for (const auto& [id, picture] : icons)
    build(id, [picture = picture](const std::string& n) { return hudart::SettingsIcon(n, picture); });
}

discgen::Bytes Common() {
  std::map<int, Special> s;
  AddHudModels(s);
  // The split-screen dividers, drawn behind the HUD's scores: corner pieces
  // "p1".."p4" and the halves' player pieces "Player1".."Player4" take the
  // players' colours.
  Special quad{false, Numbered("p%d", 1, 4), 4.0f, 24.0f};
  quad.at = {{-296, 216}, {296, 216}, {-296, -216}, {296, -216}};
  quad.meshes = hudart::DividerHub();
  quad.nodeArt = [](const std::string&) { return hudart::CornerPiece(); };
  s[BCOMMON_COMMON_MGDIVIDER] = quad;
  Special half{false, Numbered("Player%d", 1, 4), 4.0f, 24.0f};
  half.at = {{-296, 216}, {296, 216}, {-296, -216}, {296, -216}};
  half.meshes = hudart::DividerHub();
  half.nodeArt = [](const std::string&) { return hudart::CornerPiece(); };
  s[BCOMMON_COMMON_MGDIVIDERHALF] = half;
  AddWidgetModels(s);
  s[BCOMMON_COMMON_TILECURSOR].build = boardmodels::TrailMarker;
  for (auto& [id, build] : resultsmodels::CommonModels()) s[id].build = build;
  for (auto& [id, build] : pachinkomodels::CommonModels()) s[id].build = build;
  for (auto& [id, build] : economymodels::CommonModels()) s[id].build = build;
  AddSettingsModels(s);
  // The shell screens' backdrop (settings, pause, high scores) is the cleared
  // black of the screen: their panels and texts are their own models, and a
  // placeholder quad here would show as a speck at the screen's centre.
  s[BCOMMON_COMMON_SHELLBG].build = [](const std::string& n) { return Object(n); };
  return Archive("BCommon", BCOMMON_NUMBEROF, s, {240, 200, 40, 255}, {60, 40, 160, 255});
}

discgen::Bytes ComMip() {
  std::map<int, Special> s;
  AddFavorModels(s);
  // The board icons and the favours of the three colours, each of its own
  // shape and colour (BoardModels.cpp).
  for (int a = 0; a < BCOMMIP_NUMBEROF; ++a) {
    NodeDef probe;
    if (boardmodels::IconModel(a, "probe", &probe))
      s[a].build = [a](const std::string& n) {
        NodeDef model;
        boardmodels::IconModel(a, n, &model);
        return model;
      };
  }
  return Archive("BComMip", BCOMMIP_NUMBEROF, s, {40, 200, 220, 255}, {20, 80, 40, 255}, boardmodels::AddIconColours);
}

// The particles' one picture: a soft white disc, blended, that the emitters
// tint and scale; after the materials every shared list carries.
constexpr uint16_t kMatSpark = 6;

void AddSpark(MaterialListDef& list) {
  const int n = 16;
  std::vector<Rgba> px(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
      px[static_cast<size_t>(y) * n + x] = {255, 255, 255, static_cast<uint8_t>(255 * std::min(1.0f, 1.6f * a))};
    }
  const uint16_t texture = static_cast<uint16_t>(list.textures.size());
  list.textures.push_back(MakeTexture(list.name + "Spark", TEX_RGBA8, px, n, n, 0x01));
  LayerDef l;
  l.textures = {texture};
  list.materials.resize(kMatSpark);
  list.materials.push_back({list.name + "Spark", {l}});
}

discgen::Bytes Particles() {
  std::map<int, Special> s;
  for (int a = 0; a < BPART_NUMBEROF; ++a) s[a].meshes = {Quad(0, 0, 0, 0.5f, kMatSpark)};
  return Archive("BPart", BPART_NUMBEROF, s, {255, 255, 255, 255}, {200, 200, 200, 128}, AddSpark);
}

}  // namespace

DISC_FILE("BCommon.vrq", Common);
DISC_FILE("BComMip.vrq", ComMip);
DISC_FILE("BPart.vrq", Particles);
