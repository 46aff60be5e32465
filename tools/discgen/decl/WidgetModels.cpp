#include "tools/discgen/decl/WidgetModels.h"

#include <cmath>
#include <cstdio>

namespace widgetmodels {

using namespace mdl;

namespace {
// A quad in the xz plane facing -y, centre c, half sizes hx and hz.
MeshDef QuadXZ(V3 c, float hx, float hz, uint16_t material) {
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.positions = {{c[0] - hx, c[1], c[2] - hz}, {c[0] + hx, c[1], c[2] - hz}, {c[0] + hx, c[1], c[2] + hz}, {c[0] - hx, c[1], c[2] + hz}};
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshDef QuadXY(float hx, float hy, uint16_t material) {
  MeshDef m = Quad(0, 0, 0, 1, material);
  for (V3& p : m.positions) {
    p[0] *= hx;
    p[1] *= hy;
  }
  return m;
}
}  // namespace

void AddPlainMaterials(MaterialListDef& list) {
  LayerDef lit;
  lit.diffuse[0] = 1.0f;
  lit.diffuse[1] = 0.95f;
  lit.diffuse[2] = 0.6f;
  LayerDef dim;
  dim.diffuse[0] = dim.diffuse[1] = dim.diffuse[2] = 0.3f;
  list.materials.push_back({list.name + "Lit", {lit}});
  list.materials.push_back({list.name + "Dim", {dim}});
}

NodeDef Marquee(const std::string& name) {
  // A frame round the sponsor's name, "presents" and the minigame's title,
  // which stand inside it with room to spare for the longest title.
  constexpr float kHalfX = 172.0f, kHalfZ = 56.0f, kRim = 2.0f;
  NodeDef root = Object(name);
  NodeDef board = Object(name + "Board");
  board.children = {Mesh(QuadXZ({0, 0, kHalfZ}, kHalfX + kRim, kRim, kMatDim)),
                    Mesh(QuadXZ({0, 0, -kHalfZ}, kHalfX + kRim, kRim, kMatDim)),
                    Mesh(QuadXZ({-kHalfX, 0, 0}, kRim, kHalfZ, kMatDim)),
                    Mesh(QuadXZ({kHalfX, 0, 0}, kRim, kHalfZ, kMatDim))};
  root.children = {board};
  // 62 bulb places round the sign's edge, clockwise from the top left.
  const int count = 62;
  const float perimeter = 4.0f * (kHalfX + kHalfZ);
  for (int i = 0; i < count; ++i) {
    float d = perimeter * static_cast<float>(i) / count;
    float x, z;
    if (d < 2 * kHalfX) {
      x = -kHalfX + d, z = kHalfZ;
    } else if ((d -= 2 * kHalfX) < 2 * kHalfZ) {
      x = kHalfX, z = kHalfZ - d;
    } else if ((d -= 2 * kHalfZ) < 2 * kHalfX) {
      x = kHalfX - d, z = -kHalfZ;
    } else {
      d -= 2 * kHalfX;
      x = -kHalfX, z = -kHalfZ + d;
    }
    char bulb[16];
    std::snprintf(bulb, sizeof bulb, "Dummy%02d", 34 + i);
    NodeDef place = Object(bulb);
    // Just in front of the board, towards the viewer once turned onto the screen.
    place.Translate(x, 0, z);
    root.children.push_back(place);
  }
  return root;
}

NodeDef UprightSign(const std::string& name, float halfX, float halfZ, uint16_t material) {
  NodeDef root = Object(name);
  root.children = {Mesh(QuadXZ({0, 0, 0}, halfX, halfZ, material))};
  return root;
}

NodeDef ScreenSign(const std::string& name, float halfX, float halfY, uint16_t material) {
  NodeDef root = Object(name);
  root.children = {Mesh(QuadXY(halfX, halfY, material))};
  return root;
}

NodeDef Solid(const std::string& name, float hx, float hy, float hz, uint16_t material) {
  NodeDef root = Object(name);
  root.children = {Mesh(Box({0, 0, 0}, {hx, hy, hz}, material))};
  return root;
}

NodeDef KeyRing(const std::string& name, uint16_t material) {
  constexpr int kSides = 20;
  constexpr float kOuter = 10.0f, kInner = 6.5f, kDepth = 1.0f, kPi = 3.14159265f;
  MeshDef ring;
  ring.material = material;
  ring.flags = 0x01;
  auto at = [](float r, int k, float y) {
    const float a = 2 * kPi * k / kSides;
    return V3{r * std::cos(a), y, 4.0f + r * std::sin(a)};
  };
  // Its front and back faces, each a band of quads round the hole.
  for (const float side : {-1.0f, 1.0f})
    for (int k = 0; k < kSides; ++k) {
      const uint16_t b = static_cast<uint16_t>(ring.positions.size());
      for (V3 p : {at(kOuter, k, side * kDepth), at(kOuter, k + 1, side * kDepth), at(kInner, k + 1, side * kDepth),
                   at(kInner, k, side * kDepth)}) {
        ring.positions.push_back(p);
        ring.normals.push_back({0, side, 0});
        ring.uvs.push_back({0.5f, 0.5f});
      }
      ring.triangles.insert(ring.triangles.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
    }
  NodeDef root = Object(name);
  root.children = {Mesh(ring),
                   // The key: its bow in the ring's foot, its shaft and two teeth below.
                   Mesh(Box({0, 0, -6.5f}, {1.0f, 0.8f, 4.5f}, material)),
                   Mesh(Box({2.2f, 0, -9.0f}, {1.3f, 0.8f, 0.8f}, material)),
                   Mesh(Box({2.2f, 0, -6.2f}, {1.3f, 0.8f, 0.8f}, material))};
  return root;
}

NodeDef Favor(const std::string& name, uint16_t material) {
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = name + "Spin";
  anim.trackKind = 0;
  // One turn about z in two seconds, in quarter turns.
  std::vector<PQKey> keys;
  for (int k = 0; k <= 4; ++k) {
    const float a = 0.5f * 3.14159265f * k;
    keys.push_back({0.5f * k, {0, 0, 0}, {0, 0, std::sin(a / 2), std::cos(a / 2)}});
  }
  anim.pqTracks = {keys};
  NodeDef body = Object(name + "Body");
  body.children = {Mesh(Box({0, 0, 0}, {8, 3, 10}, material))};
  anim.children = {body};
  root.children = {anim};
  return root;
}

}  // namespace widgetmodels
