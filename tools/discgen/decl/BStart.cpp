// The start-up archive "BStart", opened by the game state before anything
// else: member 0 its material list, then the white quad of the faders, the
// same quad as the full-screen decal, and the generic backdrop. The quads are
// authored upright (in the xz plane) as the loader turns them onto the screen;
// the two quads are one unit across, as their users scale them to 640 by 480.
#include "tools/discgen/Disc.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

using namespace mdl;

MeshDef Upright(float hx, float hz, uint16_t material) {
  MeshDef m = Quad(0, 0, 0, 1, material);
  for (V3& p : m.positions) {
    p = {p[0] * hx, 0, p[1] * hz};
  }
  return m;
}

MaterialListDef List() {
  MaterialListDef d;
  d.name = "BStart";
  std::vector<Rgba> px(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const auto v = static_cast<uint8_t>(40 + y * 4);
      px[y * 32 + x] = {static_cast<uint8_t>(v / 3), static_cast<uint8_t>(v / 2), v, 255};
    }
  d.textures.push_back(MakeTexture("BStartBackdrop", TEX_RGBA8, px, 32, 32));
  LayerDef white;
  LayerDef backdrop;
  backdrop.textures = {0};
  d.materials = {{"BStartWhite", {white}}, {"BStartBackdrop", {backdrop}}};
  return d;
}

NodeDef Flat(const std::string& name, float hx, float hz, uint16_t material) {
  NodeDef root = Object(name);
  root.children = {Mesh(Upright(hx, hz, material))};
  return root;
}

discgen::Bytes Archive() {
  vrq::Group g;
  for (const auto& bytes : {WriteMaterialList(List()), WriteModel("BStart", Flat("WhiteQuad", 0.5f, 0.5f, 0)),
                            WriteModel("BStart", Flat("WhiteQuadDecal", 0.5f, 0.5f, 0)),
                            WriteModel("BStart", Flat("GenericBG", 320.0f, 240.0f, 1))}) {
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

DISC_FILE("BStart.vrq", Archive);
