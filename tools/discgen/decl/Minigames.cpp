// "BMGTEST", the framework's own test minigame archive, which no minigame
// uses: the framework opens it, makes group 0 resident and reads the material
// list at member 0; member 1 is a small scene: a floor with four start markers
// "Start1" to "Start4" and an animated prop "Spinner" (a two-second track), so
// the framework's tests have something to load, search and animate.
#include <cstdio>
#include <string>

#include "tools/discgen/Disc.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

MaterialListDef List(const std::string& name, int index) {
  MaterialListDef d;
  d.name = name;
  const Rgba a = {static_cast<uint8_t>(40 + 7 * index), 180, static_cast<uint8_t>(220 - 6 * index), 255};
  const Rgba b = {30, 30, 60, 255};
  std::vector<Rgba> px(64);
  for (int i = 0; i < 64; ++i) px[i] = ((i % 8) / 4 + (i / 32)) % 2 ? a : b;
  d.textures.push_back(MakeTexture(name + "Tex", TEX_RGBA8, px, 8, 8));
  LayerDef l;
  l.textures = {0};
  d.materials = {{name + "Mat", {l}}};
  return d;
}

NodeDef Scene(const std::string& name) {
  NodeDef root = Object(name + "Scene");
  root.children = {Mesh(Quad(0, 0, 0, 50.0f, 0))};
  const float at[4][2] = {{-30, 30}, {30, 30}, {-30, -30}, {30, -30}};
  for (int i = 0; i < 4; ++i) {
    char marker[16];
    std::snprintf(marker, sizeof marker, "Start%d", i + 1);
    NodeDef m = Object(marker);
    m.Translate(at[i][0], at[i][1], 0);
    m.children = {Mesh(Quad(0, 0, 0, 2.0f, 0))};
    root.children.push_back(m);
  }
  NodeDef spinner = Object("Spinner");
  spinner.type = NODE_ANIMCONTROL;
  spinner.rate = 30;
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "SpinnerAnim";
  anim.trackKind = 0;
  const std::vector<PQKey> keys = {{0, {0, 0, 0}, {0, 0, 0, 1}}, {1, {0, 0, 5}, {0, 0, 0, 1}}, {2, {0, 0, 0}, {0, 0, 0, 1}}};
  anim.pqTracks = {keys};
  NodeDef body = Object("SpinnerBody");
  body.children = {Mesh(Box({0, 0, 0}, {3, 3, 3}, 0))};
  anim.children = {body};
  spinner.children = {anim};
  root.children.push_back(spinner);
  return root;
}

discgen::Bytes Archive(const std::string& name, int index) {
  vrq::Group g;
  for (const auto& bytes : {WriteMaterialList(List(name, index)), WriteModel(name, Scene(name))}) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  }
  std::vector<uint8_t> out;
  vrq::WriteArchive({g}, vrq::Layout{}, &out);
  return out;
}

}  // namespace

DISC_FILE("BMGTEST.vrq", [] { return Archive("BMGTEST", 30); });
