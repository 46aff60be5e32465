// The archive of the program's stand-in scene, shown until the game's screens
// exist: a material list with a texture of each kind, and one model of a
// vertex-coloured floor, a lit textured box, flat textured tiles and a
// see-through pane.
#include "tools/discgen/Disc.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

std::vector<Rgba> Checker(int w, int h, Rgba a, Rgba b, int cell) {
  std::vector<Rgba> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * w + x] = ((x / cell + y / cell) % 2) ? a : b;
  return px;
}

MaterialListDef List() {
  MaterialListDef d;
  d.name = "TestScene";
  d.textures.push_back(MakeTexture("checker", TEX_RGBA8, Checker(32, 32, {230, 60, 40, 255}, {250, 230, 200, 255}, 8), 32, 32));
  d.textures.push_back(MakeTexture("stripes", TEX_CI8, Checker(32, 32, {40, 120, 220, 255}, {250, 250, 250, 255}, 4), 32, 32));
  d.textures.push_back(MakeTexture("packed", TEX_CMPR, Checker(32, 32, {60, 200, 80, 255}, {20, 60, 20, 255}, 16), 32, 32));
  d.textures.push_back(MakeTexture("dots", TEX_CI4, Checker(32, 32, {250, 200, 40, 255}, {120, 60, 10, 255}, 2), 32, 32));
  auto textured = [](uint16_t t) {
    LayerDef l;
    l.textures = {t};
    return l;
  };
  LayerDef white;
  LayerDef glass;
  glass.diffuse[0] = 0.5f;
  glass.diffuse[1] = 0.8f;
  glass.diffuse[2] = 1.0f;
  glass.diffuse[3] = 0.45f;
  d.materials = {{"Checker", {textured(0)}}, {"Stripes", {textured(1)}}, {"Packed", {textured(2)}},
                 {"Dots", {textured(3)}},    {"Floor", {white}},       {"Glass", {glass}}};
  return d;
}

NodeDef Scene() {
  MeshDef floor = Quad(0, 0, 0, 6, 4);
  floor.uvs.clear();
  floor.colors = {{40, 40, 90, 255}, {40, 90, 40, 255}, {90, 40, 40, 255}, {90, 90, 40, 255}};
  NodeDef box = Object("Spinner");
  box.Translate(0, 0, 1.5f);
  box.children = {Mesh(Box({0, 0, 0}, {1, 1, 1}, 0))};
  auto tile = [](float x, uint16_t m) {
    NodeDef t = Object("Tile");
    t.Translate(x, 3, 1.2f);
    // Stand the tile up: its plane becomes xz, facing -y (towards the camera).
    float r[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, x, 3, 1.2f, 1};
    std::copy(r, r + 16, t.transform);
    t.children = {Mesh(Quad(0, 0, 0, 0.9f, m))};
    return t;
  };
  NodeDef pane = Object("Pane");
  float r[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 1.2f, -2.5f, 1.2f, 1};
  std::copy(r, r + 16, pane.transform);
  pane.children = {Mesh(Quad(0, 0, 0, 1.1f, 5))};
  NodeDef root = Object("TestScene");
  root.children = {Mesh(floor), box, tile(-3, 1), tile(0, 2), tile(3, 3), pane};
  return root;
}

discgen::Bytes Archive() {
  vrq::Group g;
  for (const auto& bytes : {WriteMaterialList(List()), WriteModel("TestScene", Scene())}) {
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

DISC_FILE("TestScene.vrq", [] { return Archive(); });
