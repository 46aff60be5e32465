/*
 * Builds model trees, materials and textures in code and packs them into a graphics archive. The
 * shape functions return nodes holding meshes, which callers nest, animate, mark as collidable or
 * unlit, or flatten with Merged and Joined. Meshes name their material by an index handed out by a
 * Palette, so they belong with the palette they were built from; GraphicsArchive writes that
 * palette's list first and the models after it. Shapes treat z as up, and a heading of 0 faces +y.
 */
#include "tools/discgen/MinigameKit.h"

#include <cmath>
#include <cstring>
#include <cstdio>

#include "CommonLib/CL_DataParms.h"
#include "tools/vrq/VrqWriter.h"

namespace mgkit {

using namespace mdl;

namespace {
// Rounds to the nearest step and clamps outside 0 to 1: 0.5 gives 127.5 + 0.5, so 128.
uint8_t Byte(float f) { return static_cast<uint8_t>(f <= 0 ? 0 : (f >= 1 ? 255 : f * 255.0f + 0.5f)); }

// A zero vector comes back unchanged instead of being divided by its length.
V3 Unit(V3 v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return l > 0 ? V3{v[0] / l, v[1] / l, v[2] / l} : v;
}
}  // namespace

// Numbers outside 0 to 5 give character 0's colour. The table is read as three consecutive floats
// for each character, so character 2 starts six floats after the first red value.
Rgba CharacterColour(int character) {
  const int c = character < 0 || character > 5 ? 0 : character;
  const float* rgb = &DataParms[DATAPARMS_CHAR00_COLOR_R + 3 * c];
  return {Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2]), 255};
}

// The order fixes the indices: the characters take 0 to 5, then White, Dark and Grey 6 to 8. Index
// 0, the fallback for an unknown name, is therefore character 0's colour.
Palette::Palette(const std::string& archive) {
  list_.name = archive;
  for (int c = 0; c < 6; ++c) Add("Char" + std::to_string(c), CharacterColour(c));
  Add("White", {240, 240, 240, 255});
  Add("Dark", {30, 30, 40, 255});
  Add("Grey", {120, 120, 130, 255});
}

// The first definition wins: a name already present returns its old index and the new colour is
// ignored. Lookups use the bare name, while the stored material name has the archive's name in
// front.
uint16_t Palette::Add(const std::string& name, Rgba colour) {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  LayerDef l;
  l.diffuse[0] = colour.r / 255.0f;
  l.diffuse[1] = colour.g / 255.0f;
  l.diffuse[2] = colour.b / 255.0f;
  l.diffuse[3] = colour.a / 255.0f;
  const uint16_t i = static_cast<uint16_t>(list_.materials.size());
  list_.materials.push_back({list_.name + name, {l}});
  index_[name] = i;
  return i;
}

// Makes one material whose single layer lists a texture for each frame. The textures show stripes
// four texels wide, moved one texel per frame: colour a covers x 0 to 3 in frame 0, and x 0 to 2
// plus 7 in frame 1. The pattern repeats after eight frames, so a multiple of eight loops without
// a jump. As in Add, a known name returns the existing material.
uint16_t Palette::AddScrolling(const std::string& name, Rgba a, Rgba b, int frames) {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  if (frames < 1) frames = 1;
  const bool blend = a.a < 255 || b.a < 255;
  LayerDef l;
  for (int f = 0; f < frames; ++f) {
    std::vector<Rgba> px(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) px[y * 8 + x] = ((x + f) % 8) < 4 ? a : b;
    // The index is taken before the push, so it is that of the texture added on the next line.
    l.textures.push_back(static_cast<uint16_t>(list_.textures.size()));
    list_.textures.push_back(MakeTexture(list_.name + name + std::to_string(f), TEX_RGBA8, px, 8, 8, blend ? 0x01 : 0));
  }
  const uint16_t i = static_cast<uint16_t>(list_.materials.size());
  list_.materials.push_back({list_.name + name, {l}});
  index_[name] = i;
  return i;
}

// An unknown name prints a message and yields material 0, so the build carries on with a visible
// substitute. Unlike Add, a lookup does not create anything.
uint16_t Palette::operator[](const std::string& name) const {
  auto it = index_.find(name);
  if (it == index_.end()) {
    std::fprintf(stderr, "discgen: %s has no colour %s\n", list_.name.c_str(), name.c_str());
    return 0;
  }
  return it->second;
}

// Uses the same fallback as CharacterColour, so both agree on numbers outside 0 to 5.
uint16_t Palette::Character(int character) const {
  return (*this)["Char" + std::to_string(character < 0 || character > 5 ? 0 : character)];
}

// ---------------------------------------------------------------- shapes

MeshDef BallMesh(V3 c, float radius, uint16_t material) {
  // An octahedron with each face split in four, pushed out onto the ball.
  MeshDef m;
  m.material = material;
  // Adds a new point on every call, even for a corner used before. The mesh ends up with 8 faces x
  // 4 triangles x 3 corners = 96 points, and StripedBall can take triangles out without untangling
  // shared points.
  auto vertex = [&](V3 dir) {
    const V3 n = Unit(dir);
    m.positions.push_back({c[0] + radius * n[0], c[1] + radius * n[1], c[2] + radius * n[2]});
    m.normals.push_back(n);
    return static_cast<uint16_t>(m.positions.size() - 1);
  };
  auto mid = [](V3 a, V3 b) { return V3{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}; };
  for (int s = 0; s < 8; ++s) {
    // The three low bits of s choose the octant: s = 1 is (-1, 1, 1). An odd number of negative
    // signs mirrors the face and reverses its winding, which the swap below undoes.
    const float sx = s & 1 ? -1.0f : 1.0f, sy = s & 2 ? -1.0f : 1.0f, sz = s & 4 ? -1.0f : 1.0f;
    V3 a = {sx, 0, 0}, b = {0, sy, 0}, d = {0, 0, sz};
    if (sx * sy * sz < 0) std::swap(b, d);  // anticlockwise seen from outside
    const V3 ab = mid(a, b), bd = mid(b, d), da = mid(d, a);
    // Three corner triangles and the middle one. The midpoints still lie on the flat face here;
    // vertex() moves them out to the radius.
    const V3 tris[4][3] = {{a, ab, da}, {ab, b, bd}, {da, bd, d}, {ab, bd, da}};
    for (const auto& t : tris)
      for (const V3& p : t) m.triangles.push_back(vertex(p));
  }
  return m;
}

NodeDef Ball(const std::string& name, V3 c, float radius, uint16_t material) {
  NodeDef n = Object(name);
  n.children = {Mesh(BallMesh(c, radius, material))};
  return n;
}

NodeDef StripedBall(const std::string& name, float radius, uint16_t material, uint16_t stripeMaterial) {
  // The ball's eight octants, split by the signs of x and y: octants whose
  // x and y agree take the first colour.
  const MeshDef whole = BallMesh({0, 0, 0}, radius, material);
  MeshDef parts[2];
  parts[0].material = material;
  parts[1].material = stripeMaterial;
  // Corners are summed, not averaged, because only the sign of x times y matters. No triangle of
  // the ball crosses an axis plane, so the sum falls clearly in one octant: one with x and y both
  // negative has a positive product and takes the first colour.
  for (size_t t = 0; t + 2 < whole.triangles.size(); t += 3) {
    V3 mid = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) mid[a] += whole.positions[whole.triangles[t + k]][a];
    MeshDef& m = parts[mid[0] * mid[1] >= 0 ? 0 : 1];
    for (int k = 0; k < 3; ++k) {
      // Each part needs its own points, since indices count within one mesh. With four octants of
      // twelve points, both parts get 48.
      m.positions.push_back(whole.positions[whole.triangles[t + k]]);
      m.normals.push_back(whole.normals[whole.triangles[t + k]]);
      m.triangles.push_back(static_cast<uint16_t>(m.positions.size() - 1));
    }
  }
  NodeDef n = Object(name);
  n.children = {Mesh(parts[0]), Mesh(parts[1])};
  return n;
}

NodeDef Block(const std::string& name, V3 c, V3 half, uint16_t material) {
  NodeDef n = Object(name);
  n.children = {Mesh(Box(c, half, material))};
  return n;
}

// Material, flags and collidable come from the first part alone, so the parts should agree on
// them. An empty list gives an empty mesh.
MeshDef MergeMeshes(const std::vector<MeshDef>& parts) {
  MeshDef m;
  if (parts.empty()) return m;
  m.material = parts[0].material;
  m.flags = parts[0].flags;
  m.collidable = parts[0].collidable;
  // Normals and uvs only when every part has them for every point.
  bool normals = true, uvs = true;
  for (const MeshDef& p : parts) {
    // One part without normals drops them from the whole result, and likewise for uvs. The arrays
    // are then either empty or exactly as long as the positions.
    normals = normals && p.normals.size() == p.positions.size();
    uvs = uvs && p.uvs.size() == p.positions.size();
  }
  for (const MeshDef& p : parts) {
    // Indices of later parts shift by the points already present: after a part of 96 points, index
    // 5 becomes 101. Indices are 16 bits wide, so a merged mesh has to stay within 65536 points.
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    m.positions.insert(m.positions.end(), p.positions.begin(), p.positions.end());
    if (normals) m.normals.insert(m.normals.end(), p.normals.begin(), p.normals.end());
    if (uvs) m.uvs.insert(m.uvs.end(), p.uvs.begin(), p.uvs.end());
    for (uint16_t i : p.triangles) m.triangles.push_back(static_cast<uint16_t>(base + i));
  }
  return m;
}

// Each pair is a centre and its half extents. All boxes go into one mesh instead of one mesh each,
// and collidable is left unset; Collidable can set it on the result.
NodeDef Blocks(const std::string& name, const std::vector<std::array<V3, 2>>& boxes, uint16_t material) {
  MeshDef all;
  all.material = material;
  for (const auto& b : boxes) {
    const MeshDef one = Box(b[0], b[1], material);
    const uint16_t base = static_cast<uint16_t>(all.positions.size());
    all.positions.insert(all.positions.end(), one.positions.begin(), one.positions.end());
    all.normals.insert(all.normals.end(), one.normals.begin(), one.normals.end());
    all.uvs.insert(all.uvs.end(), one.uvs.begin(), one.uvs.end());
    for (uint16_t t : one.triangles) all.triangles.push_back(static_cast<uint16_t>(base + t));
    all.flags = one.flags;
  }
  NodeDef n = Object(name);
  n.children = {Mesh(all)};
  return n;
}

// Holds no mesh: the node only gives a name to a position.
NodeDef Marker(const std::string& name, V3 at) {
  NodeDef n = Object(name);
  n.Translate(at[0], at[1], at[2]);
  return n;
}

// An upright rectangle in the plane y = c[1], facing -y. The uvs put v = 0 on the upper edge, so a
// picture's first row is at the top.
NodeDef Sign(const std::string& name, V3 c, float halfX, float halfZ, uint16_t material) {
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.positions = {{c[0] - halfX, c[1], c[2] - halfZ}, {c[0] + halfX, c[1], c[2] - halfZ},
                 {c[0] + halfX, c[1], c[2] + halfZ}, {c[0] - halfX, c[1], c[2] + halfZ}};
  m.normals = {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}};
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  NodeDef n = Object(name);
  n.children = {Mesh(m)};
  return n;
}

NodeDef Pad(const std::string& name, V3 c, float half, uint16_t material) {
  NodeDef n = Object(name);
  MeshDef m = Quad(c[0], c[1], c[2], half, material);
  m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  n.children = {Mesh(m)};
  return n;
}

NodeDef Annulus(const std::string& name, V3 c, float inner, float outer, uint16_t material, int segments,
                int stripeMaterial) {
  // Two segments or fewer could not enclose an area. With a stripe material the even segments go
  // into one mesh and the odd ones into another, since a mesh has a single material. An odd count
  // puts two segments of the first colour side by side: with 5, segments 4 and 0 touch.
  if (segments < 3) segments = 3;
  const int kinds = stripeMaterial >= 0 ? 2 : 1;
  NodeDef n = Object(name);
  for (int k = 0; k < kinds; ++k) {
    MeshDef m;
    m.material = k == 0 ? material : static_cast<uint16_t>(stripeMaterial);
    m.flags = 0x01;
    for (int j = k; j < segments; j += kinds) {
      // Angles start at +y and grow towards +x, clockwise seen from above, matching the direction
      // of headings.
      const float a0 = 6.2831853f * static_cast<float>(j) / static_cast<float>(segments);
      const float a1 = 6.2831853f * static_cast<float>(j + 1) / static_cast<float>(segments);
      const uint16_t base = static_cast<uint16_t>(m.positions.size());
      for (const float a : {a0, a1})
        for (const float r : {inner, outer}) {
          // An inner radius of 0 makes both inner points coincide; one triangle of the segment
          // collapses and the other is a slice of a full disc.
          m.positions.push_back({c[0] + r * std::sin(a), c[1] + r * std::cos(a), c[2]});
          m.normals.push_back({0, 0, 1});
          m.uvs.push_back({r / (outer > 0 ? outer : 1.0f), a / 6.2831853f});
        }
      // Points: inner a0, outer a0, inner a1, outer a1; anticlockwise seen from +z.
      m.triangles.insert(m.triangles.end(), {static_cast<uint16_t>(base + 1), base, static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 3)});
    }
    n.children.push_back(Mesh(m));
  }
  return n;
}

// ---------------------------------------------------------------- animation

NodeDef Animated(const std::string& name, std::vector<std::vector<PQKey>> tracks, std::vector<NodeDef> body) {
  // The control node holds one animation node, which owns the tracks and has the body beneath it,
  // so the body moves with the keys.
  NodeDef root = Object(name);
  root.type = NODE_ANIMCONTROL;
  root.rate = 30;
  NodeDef anim;
  anim.type = NODE_ANIM;
  // Cutting the name to twelve characters keeps the result within sixteen: "PlayerFigureC3"
  // becomes "PlayerFigureAnim".
  anim.name = name.substr(0, 12) + "Anim";
  anim.trackKind = 0;
  anim.pqTracks = std::move(tracks);
  anim.children = std::move(body);
  root.children = {anim};
  return root;
}

std::vector<PQKey> Track(float seconds, const std::vector<V3>& points, const std::vector<float>& headings) {
  std::vector<PQKey> keys;
  const size_t n = points.size();
  for (size_t k = 0; k < n; ++k) {
    // Keys are spread evenly from 0 to seconds: three points over 2 seconds fall at 0, 1 and 2. A
    // single point is placed at the end, avoiding a division by zero.
    const float t = n > 1 ? seconds * static_cast<float>(k) / static_cast<float>(n - 1) : seconds;
    // A heading turns +y towards +x: a turn of -h about z.
    const float h = k < headings.size() ? headings[k] : 0.0f;
    // The quaternion takes half the angle, in x, y, z, w order. A heading of a quarter turn gives
    // about (0, 0, -0.707, 0.707). Points beyond the end of headings get heading 0.
    keys.push_back({t, points[k], {0, 0, std::sin(-h / 2), std::cos(-h / 2)}});
  }
  // A lone point also needs a key at time 0, so that the track covers its whole length. No points
  // at all give an empty track.
  if (n == 1) keys.insert(keys.begin(), PQKey{0, points[0], keys[0].quat});
  return keys;
}

// Two equal keys hold the node in place while still giving the track its duration.
std::vector<PQKey> Still(float seconds) { return Track(seconds, {{0, 0, 0}, {0, 0, 0}}); }

// ---------------------------------------------------------------- figures

NodeDef Figure(const std::string& name, int character, const Palette& palette, const std::vector<float>& trackSeconds,
               const std::vector<NodeDef>& extras) {
  const uint16_t own = palette.Character(character);
  // The body and the head in one mesh: a figure is in every view of most
  // minigames.
  NodeDef body = Object("Body");
  // The box reaches from z 0 to 12 and the ball from 11.5 to 18.5, so they overlap by half a unit
  // and show no gap at the neck.
  body.children = {Mesh(MergeMeshes({Box({0, 0, 6}, {3.5f, 2.5f, 6}, own), BallMesh({0, 0, 15}, 3.5f, own)}))};
  // The nose sticks out on the +y side, from y 2.3 to 4.7, so the figure's heading can be seen.
  body.children.push_back(Block("Nose", {0, 3.5f, 15}, {1, 1.2f, 1}, palette["Dark"]));
  body.children.insert(body.children.end(), extras.begin(), extras.end());
  std::vector<std::vector<PQKey>> tracks;
  for (size_t t = 0; t < trackSeconds.size(); ++t) {
    // A bob, with a lean that differs from track to track.
    const float lean = 0.15f * static_cast<float>(t % 3);
    // First and last keys are equal, so a looping track has no jump. The lean at the halfway key
    // is 0, 0.15 or 0.3 radians, and repeats every three tracks.
    tracks.push_back(Track(trackSeconds[t], {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}}, {0, lean, 0}));
  }
  return Animated(name, tracks, {body});
}

std::vector<NodeDef> Figures(const std::string& prefix, const Palette& palette, const std::vector<float>& trackSeconds,
                             const std::vector<NodeDef>& extras) {
  std::vector<NodeDef> out;
  // Always makes all six, named by prefix and number; the prefix "Run" gives RunC0 to RunC5.
  for (int c = 0; c < 6; ++c) out.push_back(Figure(prefix + "C" + std::to_string(c), c, palette, trackSeconds, extras));
  return out;
}

// ---------------------------------------------------------------- collision

NodeDef CollisionBox(const std::string& name, V3 c, V3 half, uint16_t material) {
  NodeDef n = Block(name, c, half, material);
  // Block puts its mesh in as the only child, so index 0 is the box itself.
  n.children[0].mesh.collidable = true;
  return n;
}

// A sloping rectangle that rises from low at the -y edge to high at the +y edge, both relative to
// c. It is a single surface with no sides or underside.
NodeDef Ramp(const std::string& name, V3 c, float halfX, float halfY, float low, float high, uint16_t material) {
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.positions = {{c[0] - halfX, c[1] - halfY, c[2] + low}, {c[0] + halfX, c[1] - halfY, c[2] + low},
                 {c[0] + halfX, c[1] + halfY, c[2] + high}, {c[0] - halfX, c[1] + halfY, c[2] + high}};
  // Perpendicular to the slope's direction (0, 2 * halfY, high - low). With halfY 5, low 0 and
  // high 10 it is (0, -10, 10), about (0, -0.71, 0.71) once scaled: up and back towards the low
  // edge.
  const V3 n = Unit({0, -(high - low), 2 * halfY});
  m.normals = {n, n, n, n};
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.collidable = true;
  NodeDef r = Object(name);
  r.children = {Mesh(m)};
  return r;
}

NodeDef Bowl(const std::string& name, V3 c, float radius, float maxAngle, uint16_t material) {
  // The grid covers the inside of a sphere around c, starting at its lowest point, c[2] - radius.
  // It has 17 x 33 = 561 points: the last column repeats the first in position so that u can run
  // to 1 instead of jumping back to 0.
  constexpr int kRings = 16, kSegments = 32;
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.collidable = true;
  for (int i = 0; i <= kRings; ++i)
    for (int j = 0; j <= kSegments; ++j) {
      // phi is the angle up from straight down, so a maxAngle of half pi gives a half sphere with
      // its rim level with c.
      const float phi = maxAngle * static_cast<float>(i) / kRings;
      const float theta = 6.2831853f * static_cast<float>(j) / kSegments;
      const V3 d = {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), -std::cos(phi)};
      m.positions.push_back({c[0] + radius * d[0], c[1] + radius * d[1], c[2] + radius * d[2]});
      // Normals point back to the centre, because the bowl is used from the inside.
      m.normals.push_back({-d[0], -d[1], -d[2]});
      m.uvs.push_back({static_cast<float>(j) / kSegments, static_cast<float>(i) / kRings});
    }
  auto at = [](int i, int j) { return static_cast<uint16_t>(i * (kSegments + 1) + j); };
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      // Anticlockwise seen from the centre.
      const uint16_t a = at(i, j), b = at(i + 1, j), d = at(i + 1, j + 1), e = at(i, j + 1);
      // On ring 0 all points coincide at the bottom, so a and e are the same place there and the
      // second triangle has no area; the first one fills the gap.
      m.triangles.insert(m.triangles.end(), {a, d, b, a, e, d});
    }
  NodeDef n = Object(name);
  n.children = {Mesh(m)};
  return n;
}

// ---------------------------------------------------------------- prisms

NodeDef Prism(const std::string& name, const Footprint& outline, float low, float high, uint16_t material,
              bool collidable) {
  NodeDef n = Object(name);
  const size_t k = outline.size();
  // Fewer than three corners enclose nothing; the caller still gets a named node, without meshes.
  if (k < 3) return n;
  MeshDef sides;
  sides.material = material;
  sides.flags = 0x01;
  sides.collidable = collidable;
  for (size_t i = 0; i < k; ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % k];
    // Anticlockwise seen from above, the outward normal of edge a-b is its
    // direction turned a quarter clockwise.
    const V3 out = Unit({b[1] - a[1], a[0] - b[0], 0});
    // Each wall has four points of its own, although neighbours meet at the same corners: sharing
    // them would allow just one normal per corner and round off the edge.
    const uint16_t base = static_cast<uint16_t>(sides.positions.size());
    for (const V3& p : {V3{a[0], a[1], low}, V3{b[0], b[1], low}, V3{b[0], b[1], high}, V3{a[0], a[1], high}}) {
      sides.positions.push_back(p);
      sides.normals.push_back(out);
    }
    sides.triangles.insert(sides.triangles.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                                   base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
  }
  n.children.push_back(Mesh(sides));
  // A collidable prism consists of its walls alone, so nothing can rest on its top. Callers who
  // need that must add a collidable surface.
  if (collidable) return n;
  MeshDef lid;
  lid.material = material;
  lid.flags = 0x01;
  for (const auto& p : outline) {
    lid.positions.push_back({p[0], p[1], high});
    lid.normals.push_back({0, 0, 1});
  }
  // A fan from corner 0: four corners give 0, 1, 2 and 0, 2, 3. It is sure to match the outline
  // when that is convex; an inward corner can make triangles spill outside it.
  for (size_t i = 1; i + 1 < k; ++i)
    lid.triangles.insert(lid.triangles.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
  n.children.push_back(Mesh(lid));
  return n;
}

// Gives the anticlockwise order Prism needs for outward normals. The first corner lies on +x,
// whereas Annulus and Tube start at +y.
Footprint CircleFootprint(float cx, float cy, float radius, int segments) {
  if (segments < 3) segments = 3;
  Footprint o;
  for (int i = 0; i < segments; ++i) {
    // Anticlockwise seen from above: x = cos, y = sin.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return o;
}

Footprint WallFootprint(std::array<float, 2> a, std::array<float, 2> b, float thickness) {
  const V3 d = Unit({b[0] - a[0], b[1] - a[1], 0});
  const float h = thickness / 2, nx = d[1] * h, ny = -d[0] * h;  // a quarter clockwise: the right side
  // Right of a, right of b, left of b, left of a: anticlockwise, as Prism expects. A wall from (0,
  // 0) to (0, 10) with thickness 2 gives (1, 0), (1, 10), (-1, 10), (-1, 0). If a equals b, all
  // four corners coincide.
  return {{a[0] + nx, a[1] + ny}, {b[0] + nx, b[1] + ny}, {b[0] - nx, b[1] - ny}, {a[0] - nx, a[1] - ny}};
}

// Overwrites the x and y part of the matrix, so an earlier turn or scale there is lost, while the
// translation stays. A quarter turn makes row 1 (1, 0), which sends +y to +x. The node is changed
// in place and returned for chaining.
NodeDef& TurnTo(NodeDef& node, float heading) {
  // Row-vector matrices: row 0 is where +x goes, row 1 where +y goes.
  const float c = std::cos(heading), s = std::sin(heading);
  node.transform[0] = c;
  node.transform[1] = -s;
  node.transform[4] = s;
  node.transform[5] = c;
  return node;
}

// ---------------------------------------------------------------- glyphs

namespace {
// Rows top to bottom, '#' a lit cell.
const char* GlyphRows(char ch) {
  // Each string is seven rows of five cells, read by Glyph as row * 5 + column; a new entry must
  // have exactly 35 characters.
  switch (ch) {
    case '0': return ".###.#...##..###.#.###..##...#.###.";
    case '1': return "..#...##....#....#....#....#...###.";
    case '2': return ".###.#...#....#...#...#...#...#####";
    case '3': return "#####...#...#.....#.....##...#.###.";
    case '4': return "...#...##..#.#.#..#.#####...#....#.";
    case '5': return "######....####.....#....##...#.###.";
    case '6': return "..##..#...#....####.#...##...#.###.";
    case '7': return "#####....#...#...#...#....#....#...";
    case '8': return ".###.#...##...#.###.#...##...#.###.";
    case '9': return ".###.#...##...#.####....#...#..##..";
    case 'B': return "####.#...##...#####.#...##...#####.";
    case 'G': return ".###.#...##....#.####...##...#.####";
    case 'I': return ".###...#....#....#....#....#...###.";
    case 'N': return "#...###..##.#.##..###...##...##...#";
    case 'O': return ".###.#...##...##...##...##...#.###.";
    case 'X': return "#...##...#.#.#...#...#.#.#...##...#";
    // A character without an entry shows as a solid block, so a missing glyph is noticed on
    // screen.
    default: return "###################################";
  }
}
}  // namespace

NodeDef Glyph(const std::string& name, char ch, float height, float z, uint16_t material) {
  const char* rows = GlyphRows(ch);
  const float cell = height / 7.0f;
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  for (int r = 0; r < 7; ++r)
    for (int col = 0; col < 5; ++col) {
      if (rows[r * 5 + col] != '#') continue;
      // Centres the glyph on the origin. With height 7 a cell is 1 wide, and the top left cell
      // covers x -2.5 to -1.5 and y 2.5 to 3.5. Rows count downwards while y grows upwards, hence
      // the subtraction.
      const float x0 = (static_cast<float>(col) - 2.5f) * cell, y0 = (3.5f - static_cast<float>(r + 1)) * cell;
      const uint16_t b = static_cast<uint16_t>(m.positions.size());
      for (const V3& p : {V3{x0, y0, z}, V3{x0 + cell, y0, z}, V3{x0 + cell, y0 + cell, z}, V3{x0, y0 + cell, z}}) {
        m.positions.push_back(p);
        m.normals.push_back({0, 0, 1});
      }
      m.triangles.insert(m.triangles.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                             static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
    }
  NodeDef n = Object(name);
  n.children = {Mesh(m)};
  return n;
}

NodeDef Tube(const std::string& name, V3 c, float rx, float ry, float zLow, float zHigh, uint16_t material,
             int segments, int stripeMaterial, int cap, int outward) {
  // Stripes are divided between two meshes as in Annulus, and a negative stripeMaterial gives one
  // colour.
  if (segments < 3) segments = 3;
  const int kinds = stripeMaterial >= 0 ? 2 : 1;
  auto at = [&](int j) {
    const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(segments);
    return std::array<float, 2>{std::sin(a), std::cos(a)};
  };
  NodeDef n = Object(name);
  for (int k = 0; k < kinds; ++k) {
    MeshDef m;
    m.material = k == 0 ? material : static_cast<uint16_t>(stripeMaterial);
    m.flags = 0x01;
    for (int j = k; j < segments; j += kinds) {
      const uint16_t base = static_cast<uint16_t>(m.positions.size());
      // The end of the last segment is computed as j + 1 = segments instead of wrapping to 0, so
      // its u is 1 and the texture does not run backwards across the seam.
      for (const int e : {j, j + 1}) {
        const auto d = at(e);
        // The inward normal of the ellipse at this point.
        const float sign = outward ? 1.0f : -1.0f;
        // Dividing by each radius makes this perpendicular to an ellipse as well as a circle. With
        // rx 20, ry 10 and 45 degrees, (0.035, 0.071) scales to about (0.45, 0.89), leaning
        // towards the short axis. The outward argument turns only this normal; the triangle order
        // is the same either way.
        const V3 in = Unit({sign * d[0] / (rx > 0 ? rx : 1.0f), sign * d[1] / (ry > 0 ? ry : 1.0f), 0});
        for (const float z : {zLow, zHigh}) {
          m.positions.push_back({c[0] + rx * d[0], c[1] + ry * d[1], c[2] + z});
          m.normals.push_back(in);
          m.uvs.push_back({static_cast<float>(e) / static_cast<float>(segments), z == zLow ? 1.0f : 0.0f});
        }
      }
      // Points: j low, j high, j+1 low, j+1 high; anticlockwise seen from inside.
      m.triangles.insert(m.triangles.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                             static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                                             static_cast<uint16_t>(base + 2)});
    }
    n.children.push_back(Mesh(m));
  }
  // The cap closes the top only, in the first material, and has its own points because its normals
  // face up.
  if (cap) {
    MeshDef m;
    m.material = material;
    m.flags = 0x01;
    m.positions.push_back({c[0], c[1], c[2] + zHigh});
    m.normals.push_back({0, 0, 1});
    m.uvs.push_back({0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      const auto d = at(j);
      m.positions.push_back({c[0] + rx * d[0], c[1] + ry * d[1], c[2] + zHigh});
      m.normals.push_back({0, 0, 1});
      m.uvs.push_back({0.5f + 0.5f * d[0], 0.5f + 0.5f * d[1]});
    }
    // The rim runs clockwise seen from above, so the later point comes first to make the triangles
    // anticlockwise. Point 0 is the centre, which is why rim indices start at 1.
    for (int j = 0; j < segments; ++j)
      m.triangles.insert(m.triangles.end(), {0, static_cast<uint16_t>(j + 2), static_cast<uint16_t>(j + 1)});
    n.children.push_back(Mesh(m));
  }
  return n;
}

// Works on a copy, so the caller's node is unchanged and the result must be used. Meshes at any
// depth below are marked too.
NodeDef Collidable(NodeDef node) {
  if (node.type == NODE_MESH) node.mesh.collidable = true;
  for (NodeDef& c : node.children) c = Collidable(c);
  return node;
}

// Removes the normals from each mesh in a copy of the tree. Apply it after Merged or Joined, since
// Gather fills in normals for meshes that have none.
NodeDef Unlit(NodeDef node) {
  if (node.type == NODE_MESH) node.mesh.normals.clear();
  for (NodeDef& c : node.children) c = Unlit(c);
  return node;
}

namespace {

// m's column-major 4x4 applied to a point (w 1) or a direction (w 0).
V3 Apply(const std::array<float, 16>& m, V3 v, float w) {
  return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12] * w, m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13] * w,
          m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14] * w};
}

// Returns a times b, so b acts on a point first. Times(above, n.transform) therefore carries a
// point from the node's own space into that of the tree's root.
std::array<float, 16> Times(const std::array<float, 16>& a, const float* b) {
  std::array<float, 16> r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
  return r;
}

// Walks the tree depth first and appends each mesh, placed by all transforms above it, to the
// entry with the same material, flags and collidable. Other nodes contribute only their transform.
void Gather(const NodeDef& n, const std::array<float, 16>& above, std::vector<MeshDef>* out) {
  const std::array<float, 16> here = Times(above, n.transform);
  if (n.type == NODE_MESH) {
    const MeshDef& src = n.mesh;
    MeshDef* dst = nullptr;
    for (MeshDef& m : *out)
      if (m.material == src.material && m.flags == src.flags && m.collidable == src.collidable) dst = &m;
    if (!dst) {
      out->push_back(MeshDef());
      // The pointer is taken after the push and is finished with before the recursion below,
      // because growing the vector can move its elements.
      dst = &out->back();
      dst->material = src.material;
      dst->flags = src.flags;
      dst->collidable = src.collidable;
    }
    const size_t base = dst->positions.size();
    const bool normals = !src.normals.empty(), uvs = !src.uvs.empty();
    for (size_t i = 0; i < src.positions.size(); ++i) {
      dst->positions.push_back(Apply(here, src.positions[i], 1.0f));
      dst->normals.push_back(normals ? Unit(Apply(here, src.normals[i], 0.0f)) : V3{0, 0, 1});
      dst->uvs.push_back(uvs ? src.uvs[i] : std::array<float, 2>{0, 0});
    }
    for (uint16_t t : src.triangles) dst->triangles.push_back(static_cast<uint16_t>(base + t));
  }
  for (const NodeDef& c : n.children) Gather(c, here, out);
}

}  // namespace

// Each part's own transform is baked into its points, and the new node adds none. Names, markers
// and animation tracks inside the parts do not survive, so nothing that has to be found or moved
// by itself belongs here.
NodeDef Merged(const std::string& name, const std::vector<NodeDef>& parts) {
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<MeshDef> meshes;
  for (const NodeDef& p : parts) Gather(p, identity, &meshes);
  NodeDef n = Object(name);
  for (const MeshDef& m : meshes) n.children.push_back(Mesh(m));
  return n;
}

NodeDef Joined(NodeDef node) {
  // Each mesh on its own first, placed, in the order of the walk.
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<MeshDef> each;
  // Starts at the children, so the node's own transform is not baked in; it stays on the node and
  // keeps applying. The node also keeps its name and type.
  for (const NodeDef& c : node.children) {
    std::vector<std::pair<const NodeDef*, std::array<float, 16>>> walk = {{&c, identity}};
    while (!walk.empty()) {
      // Copies the entry before it is popped. The stack takes children in reverse, so the first
      // child comes off first and the order matches a recursive walk.
      auto [n, above] = walk.back();
      walk.pop_back();
      const std::array<float, 16> here = Times(above, n->transform);
      if (n->type == NODE_MESH) {
        std::vector<MeshDef> one;
        NodeDef alone = *n;
        // here already includes this node's transform and Gather multiplies by it again, so the
        // copy's is reset to the identity.
        std::memcpy(alone.transform, identity.data(), sizeof alone.transform);
        Gather(alone, here, &one);
        each.insert(each.end(), one.begin(), one.end());
      }
      for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) walk.push_back({&*it, here});
    }
  }
  // Then joined by material, the last first: the engine draws the opaque
  // meshes of one material in the reverse of the order it meets them, so
  // faces that coincide come out as they did when each part was its own mesh.
  // The joined meshes keep the order in which their materials first come.
  auto same = [](const MeshDef& a, const MeshDef& b) {
    return a.material == b.material && a.flags == b.flags && a.collidable == b.collidable;
  };
  std::vector<MeshDef> joined;
  for (const MeshDef& m : each) {
    bool known = false;
    for (const MeshDef& j : joined) known = known || same(j, m);
    if (known) continue;
    joined.push_back(MeshDef());
    joined.back().material = m.material;
    joined.back().flags = m.flags;
    joined.back().collidable = m.collidable;
  }
  // With meshes A1, B1, A2, where A and B are materials, the result is A then B, and A holds the
  // triangles of A2 before those of A1.
  for (auto it = each.rbegin(); it != each.rend(); ++it) {
    MeshDef* dst = nullptr;
    for (MeshDef& m : joined)
      if (same(m, *it)) dst = &m;
    const uint16_t base = static_cast<uint16_t>(dst->positions.size());
    dst->positions.insert(dst->positions.end(), it->positions.begin(), it->positions.end());
    // Gather gave each mesh a normal and a uv for every point, so one base offset serves all three
    // arrays.
    dst->normals.insert(dst->normals.end(), it->normals.begin(), it->normals.end());
    dst->uvs.insert(dst->uvs.end(), it->uvs.begin(), it->uvs.end());
    for (uint16_t t : it->triangles) dst->triangles.push_back(static_cast<uint16_t>(base + t));
  }
  // The old children can go only now: the walk pointed into them, while the joined meshes hold
  // copies.
  node.children.clear();
  for (const MeshDef& m : joined) node.children.push_back(Mesh(m));
  return node;
}

// ---------------------------------------------------------------- archive

discgen::Bytes GraphicsArchive(const Palette& palette, const std::vector<NodeDef>& members) {
  // Everything goes into a single group, group 0 of the archive.
  vrq::Group g;
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;  // a stream member
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  add(WriteMaterialList(palette.List()));
  // Models keep the order of the argument behind the material list, so members[0] is member 1 of
  // the group. Each is written with the palette's name, the same one its materials' names start
  // with.
  for (const NodeDef& n : members) add(WriteModel(palette.Name(), n));
  std::vector<uint8_t> out;
  std::string error;
  if (!vrq::WriteArchive({g}, vrq::Layout{}, &out, &error))
    std::fprintf(stderr, "discgen: %s: %s\n", palette.Name().c_str(), error.c_str());
  return out;
}

}  // namespace mgkit
