#include "tools/discgen/decl/WidgetModels.h"

#include <cmath>
#include <cstdio>

#include "tools/discgen/decl/PachinkoModels.h"

namespace widgetmodels {

using namespace mdl;

constexpr uint16_t kMatWhiteOfPachinko = pachinkomodels::kMatWhite;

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

namespace {
// The sign's two panels in its own plane (x along the screen, z up it, about
// the place the backdrop hangs it): the upper one holds the sponsor's name
// and "presents", the wider lower one the title.
struct Panel {
  float x0, z0, x1, z1;
};
constexpr Panel kUpperPanel{-154, -16, 46, 58}, kLowerPanel{-182, -60, 138, -16};

void AddRectXZ(MeshDef& m, const Panel& p, float grow, float y = 0) {
  const uint16_t base = static_cast<uint16_t>(m.positions.size());
  m.positions.push_back({p.x0 - grow, y, p.z0 - grow});
  m.positions.push_back({p.x1 + grow, y, p.z0 - grow});
  m.positions.push_back({p.x1 + grow, y, p.z1 + grow});
  m.positions.push_back({p.x0 - grow, y, p.z1 + grow});
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(static_cast<uint16_t>(base + i));
}

MeshDef Plain(MeshDef m, mdl::Rgba c) {
  m.material = kMatWhiteOfPachinko;
  m.flags = 0x01;
  m.colors.assign(m.positions.size(), c);
  return m;
}
}  // namespace

NodeDef Marquee(const std::string& name) {
  NodeDef root = Object(name);
  NodeDef board = Object(name + "Board");
  // A gold rim round both panels, then their dark faces over it.
  MeshDef rim, face;
  AddRectXZ(rim, kUpperPanel, 3);
  AddRectXZ(rim, kLowerPanel, 3);
  AddRectXZ(face, kUpperPanel, 0, -0.1f);
  AddRectXZ(face, kLowerPanel, 0, -0.1f);
  board.children = {Mesh(Plain(rim, {235, 190, 60, 255})), Mesh(Plain(face, {28, 30, 80, 255}))};
  root.children = {board};
  // 62 bulb places evenly round the outline of the two panels, clockwise from
  // the upper panel's top left.
  const float outline[][2] = {{kUpperPanel.x0, kUpperPanel.z1}, {kUpperPanel.x1, kUpperPanel.z1},
                              {kUpperPanel.x1, kUpperPanel.z0}, {kLowerPanel.x1, kLowerPanel.z1},
                              {kLowerPanel.x1, kLowerPanel.z0}, {kLowerPanel.x0, kLowerPanel.z0},
                              {kLowerPanel.x0, kLowerPanel.z1}, {kUpperPanel.x0, kUpperPanel.z0}};
  const int corners = static_cast<int>(sizeof outline / sizeof outline[0]);
  float perimeter = 0;
  for (int k = 0; k < corners; ++k) {
    const float* a = outline[k];
    const float* b = outline[(k + 1) % corners];
    perimeter += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  const int count = 62;
  int side = 0;
  float sideStart = 0;
  for (int i = 0; i < count; ++i) {
    const float d = perimeter * static_cast<float>(i) / count;
    for (;;) {
      const float* a = outline[side];
      const float* b = outline[(side + 1) % corners];
      const float len = std::hypot(b[0] - a[0], b[1] - a[1]);
      if (d <= sideStart + len || side == corners - 1) break;
      sideStart += len;
      ++side;
    }
    const float* a = outline[side];
    const float* b = outline[(side + 1) % corners];
    const float len = std::hypot(b[0] - a[0], b[1] - a[1]);
    const float t = len > 0 ? (d - sideStart) / len : 0;
    char bulb[16];
    std::snprintf(bulb, sizeof bulb, "Dummy%02d", 34 + i);
    NodeDef place = Object(bulb);
    // Just in front of the board, towards the viewer once turned onto the screen.
    place.Translate(a[0] + t * (b[0] - a[0]), -0.5f, a[1] + t * (b[1] - a[1]));
    root.children.push_back(place);
  }
  return root;
}

NodeDef NeonPlate(const std::string& name) {
  // Behind the sponsor's name, which stands right of the plate's place: a
  // dark plate with a pink rim, upright like the sign.
  const Panel plate{-69, -13, 110, 13};
  MeshDef rim, face;
  AddRectXZ(rim, plate, 2.5f);
  AddRectXZ(face, plate, 0, -0.1f);
  NodeDef root = Object(name);
  root.children = {Mesh(Plain(rim, {250, 110, 200, 255})), Mesh(Plain(face, {18, 16, 30, 255}))};
  return root;
}

NodeDef PresentsPlate(const std::string& name) {
  // An oval behind "presents", flat on the screen, a little right of its place.
  MeshDef rim, face;
  const int n = 24;
  for (int pass = 0; pass < 2; ++pass) {
    MeshDef& m = pass ? face : rim;
    const float rx = pass ? 54 : 56.5f, ry = pass ? 16 : 18.5f, z = pass ? 0.1f : 0;
    for (int k = 0; k < n; ++k) {
      const float a0 = 6.2831853f * k / n, a1 = 6.2831853f * (k + 1) / n;
      const uint16_t base = static_cast<uint16_t>(m.positions.size());
      m.positions.push_back({3, -3, z});
      m.positions.push_back({3 + rx * std::cos(a0), -3 + ry * std::sin(a0), z});
      m.positions.push_back({3 + rx * std::cos(a1), -3 + ry * std::sin(a1), z});
      for (uint16_t i : {0, 1, 2}) m.triangles.push_back(static_cast<uint16_t>(base + i));
    }
  }
  NodeDef root = Object(name);
  root.children = {Mesh(Plain(rim, {235, 190, 60, 255})), Mesh(Plain(face, {90, 22, 40, 255}))};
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
