/*
 * Turns the micro games' model lists into finished archives and supplies the blocks, digit faces,
 * ring frames and sways those models are built from. Meshes name their materials by index, so the
 * list built here has a fixed order: the plain colours, then the digit strip at kDigits, then the
 * optional frames material. The archive holds that list as its first member and the models after
 * it in the order given.
 */
#include "tools/discgen/decl/MicroModels.h"

#include <cmath>

#include "tools/discgen/DigitStrip.h"
#include "tools/vrq/VrqWriter.h"

namespace micromodels {

using namespace mdl;

namespace {

// The position in this table is the material index a mesh names, so reordering it recolours the
// models. Materials reads the red, green and blue but not the alpha.
const Rgba kColours[kDigits] = {{240, 240, 240, 255}, {140, 140, 150, 255}, {50, 55, 70, 255},   {220, 50, 45, 255},
                                {45, 90, 220, 255},   {50, 180, 70, 255},   {240, 210, 40, 255}, {240, 140, 30, 255},
                                {150, 60, 190, 255},  {40, 200, 210, 255},  {240, 130, 180, 255}, {130, 85, 40, 255},
                                {220, 200, 150, 255}, {15, 15, 20, 255}};

// Must run after the plain colours and before other textures are added: Face expects this material
// at index kDigits, and the layer names texture 0.
void AddDigitStrip(MaterialListDef& list) {
  const int w = 16, h = 160;
  const std::vector<Rgba> px = discgen::DigitStrip(w, h, 3, Rgba{250, 245, 225, 255}, Rgba{20, 20, 30, 255});
  list.textures.push_back(MakeTexture(list.name + "Digits", TEX_RGBA8, px, w, h));
  LayerDef l;
  l.textures = {0};
  list.materials.push_back({list.name + "Digits", {l}});
}

// A rectangle of texture rows v0 (top) to v1 (bottom), spanned by the corners
// a (bottom left), b (bottom right) and c (top right).
MeshDef Face(V3 a, V3 b, V3 c, float v0, float v1, V3 normal) {
  MeshDef m;
  m.material = kDigits;
  m.flags = 0x01;
  // The fourth corner completes the parallelogram as a + c - b: for a 34 by 48 wheel, (-34, 0,
  // -48) + (34, 0, 48) - (34, 0, -48) gives (-34, 0, 48).
  const V3 d = {a[0] + c[0] - b[0], a[1] + c[1] - b[1], a[2] + c[2] - b[2]};
  m.positions = {a, b, c, d};
  m.normals = {normal, normal, normal, normal};
  m.uvs = {{0, v1}, {1, v1}, {1, v0}, {0, v0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace

MaterialListDef Materials(const std::string& name) {
  MaterialListDef d;
  d.name = name;
  for (int i = 0; i < kDigits; ++i) {
    LayerDef l;
    l.diffuse[0] = kColours[i].r / 255.0f;
    l.diffuse[1] = kColours[i].g / 255.0f;
    l.diffuse[2] = kColours[i].b / 255.0f;
    d.materials.push_back({name + "C" + std::to_string(i), {l}});
  }
  AddDigitStrip(d);
  return d;
}

MeshDef BlockMesh(V3 c, V3 h, uint16_t material) { return Box(c, h, material); }

NodeDef DigitWheel(const std::string& name, V3 p, float hx, float hz) {
  NodeDef n = Place(name, p);
  // The face shows the top tenth of the strip, 16 of its 160 rows.
  n.children = {Mesh(Face({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, 0.0f, 0.1f, {0, -1, 0}))};
  return n;
}

NodeDef DigitWheelUp(const std::string& name, V3 p, float hx, float hy) {
  NodeDef n = Place(name, p);
  n.children = {Mesh(Face({-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, 0.0f, 0.1f, {0, 0, 1}))};
  return n;
}

NodeDef DigitWheelX(const std::string& name, V3 p, float hy, float hz) {
  NodeDef n = Place(name, p);
  n.children = {Mesh(Face({0, -hy, -hz}, {0, hy, -hz}, {0, hy, hz}, 0.0f, 0.1f, {1, 0, 0}))};
  return n;
}

NodeDef RingFrame(const std::string& name, float h, uint16_t material) {
  NodeDef n = Object(name);
  const float t = h * 0.12f;
  n.children = {Mesh(Box({0, 0, h}, {h, t, t}, material)), Mesh(Box({0, 0, -h}, {h, t, t}, material)),
                Mesh(Box({h, 0, 0}, {t, t, h}, material)), Mesh(Box({-h, 0, 0}, {t, t, h}, material))};
  return n;
}

NodeDef Animated(const std::string& name, const std::vector<float>& lengths, std::vector<NodeDef> children) {
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = name + "Anim";
  anim.trackKind = 0;
  for (float length : lengths) {
    std::vector<PQKey> keys;
    for (int k = 0; k <= 4; ++k) {
      // A quarter-turn of the sine per key gives angles 0, 0.08, 0, -0.08 and 0 radians about z,
      // so a clip ends in the pose it starts in. A length of 2 puts the keys at 0, 0.5, 1, 1.5 and
      // 2.
      const float a = 0.08f * std::sin(6.2831853f * k / 4.0f);
      keys.push_back({length * k / 4.0f, {0, 0, 0}, {0, 0, std::sin(a / 2), std::cos(a / 2)}});
    }
    anim.pqTracks.push_back(keys);
  }
  anim.children = std::move(children);
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  root.children = {anim};
  return root;
}

discgen::Bytes Archive(const std::string& name, const std::vector<NodeDef>& models) {
  return ArchiveWithFrames(name, models, {});
}

discgen::Bytes ArchiveWithFrames(const std::string& name, const std::vector<NodeDef>& models,
                                 const std::vector<TextureDef>& frames) {
  MaterialListDef list = Materials(name);
  if (!frames.empty()) {
    LayerDef l;
    for (const TextureDef& t : frames) {
      // The index is taken before the push. The digit strip holds texture 0, so eighteen frames
      // become 1 to 18, all in one layer.
      l.textures.push_back(static_cast<uint16_t>(list.textures.size()));
      list.textures.push_back(t);
    }
    list.materials.push_back({name + "Frames", {l}});
  }
  vrq::Group g;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  add(WriteMaterialList(list));
  // With the material list in front, models[i] becomes member i + 1.
  for (const NodeDef& n : models) add(WriteModel(name, n));
  std::vector<uint8_t> out;
  vrq::WriteArchive({g}, vrq::Layout{}, &out);
  return out;
}

}  // namespace micromodels
