/*
 * Serialises textures, material lists and node trees into byte vectors. MakeTexture picks an
 * encoder by type, and the encoders cut the pixels into the graphics processor's tiles;
 * WriteMaterialList then lays names, textures and materials out in sequence. WriteModel puts a
 * short header before WriteNode, which walks the tree depth first and hands mesh nodes to
 * WriteMesh, where a display list of indices follows the vertex arrays. Counts go ahead of the
 * data they cover, so the order of the writes matters throughout.
 */
#include "tools/model/ModelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mdl {

void Bytes::F32(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  U32(u);
}

void Bytes::Raw(const void* p, size_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(p);
  b.insert(b.end(), s, s + n);
}

// ---- Textures ----

std::vector<uint8_t> TileRGBA8(const std::vector<Rgba>& px, int w, int h) {
  // A tile is 4 by 4 pixels in 64 bytes, 32 of alpha and red, then 32 of green and blue. Whole
  // tiles are read from px, so w and h must be multiples of 4. In an image 8 wide, pixel (5, 2) is
  // in tile 1 with i 18: alpha lands at byte 82, green at 114.
  std::vector<uint8_t> out;
  for (int ty = 0; ty < h; ty += 4)
    for (int tx = 0; tx < w; tx += 4) {
      uint8_t ar[32], gb[32];
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          const Rgba& c = px[(ty + y) * w + tx + x];
          const int i = (y * 4 + x) * 2;
          ar[i] = c.a;
          ar[i + 1] = c.r;
          gb[i] = c.g;
          gb[i + 1] = c.b;
        }
      out.insert(out.end(), ar, ar + 32);
      out.insert(out.end(), gb, gb + 32);
    }
  return out;
}

// Alpha from 0xE0 up counts as opaque and sets the top bit, leaving 5 bits a colour; below that,
// alpha keeps 3 bits and each colour 4, and the top bit stays clear because alpha >> 5 is at most
// 6. {255, 128, 0} gives 0xFE00 at alpha 255 and 0x4F80 at alpha 128.
uint16_t ToRGB5A3(Rgba c) {
  if (c.a >= 0xE0) return static_cast<uint16_t>(0x8000 | (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
  return static_cast<uint16_t>((c.a >> 5) << 12 | (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
}

std::vector<uint8_t> TileRGB5A3(const std::vector<Rgba>& px, int w, int h) {
  std::vector<uint8_t> out;
  for (int ty = 0; ty < h; ty += 4)
    for (int tx = 0; tx < w; tx += 4)
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          const uint16_t v = ToRGB5A3(px[(ty + y) * w + tx + x]);
          out.push_back(static_cast<uint8_t>(v >> 8));
          out.push_back(static_cast<uint8_t>(v));
        }
  return out;
}

std::vector<uint8_t> TileCI8(const std::vector<uint8_t>& idx, int w, int h) {
  // Tiles are 8 wide and 4 high, one byte a pixel, so w must be a multiple of 8 and h of 4.
  std::vector<uint8_t> out;
  for (int ty = 0; ty < h; ty += 4)
    for (int tx = 0; tx < w; tx += 8)
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) out.push_back(idx[(ty + y) * w + tx + x]);
  return out;
}

std::vector<uint8_t> TileCI4(const std::vector<uint8_t>& idx, int w, int h) {
  std::vector<uint8_t> out;
  for (int ty = 0; ty < h; ty += 8)
    for (int tx = 0; tx < w; tx += 8)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 2) {
          const uint8_t a = idx[(ty + y) * w + tx + x] & 15, b = idx[(ty + y) * w + tx + x + 1] & 15;
          out.push_back(static_cast<uint8_t>(a << 4 | b));
        }
  return out;
}

namespace {
uint16_t To565(Rgba c) { return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)); }

// Packs 4 by 4 pixels into 8 bytes: two 565 colours and a 2-bit entry per pixel. The smallest and
// largest opaque values become the two colours, and an opaque pixel that is not c0 gets entry 1,
// so blocks of up to two opaque colours come out exact to 565.
void CmprBlock(const std::vector<Rgba>& px, int w, int x0, int y0, std::vector<uint8_t>& out) {
  uint16_t lo = 0xFFFF, hi = 0;
  bool transparent = false;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgba& c = px[(y0 + y) * w + x0 + x];
      if (c.a < 128) {
        transparent = true;
        continue;
      }
      const uint16_t v = To565(c);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // True when no pixel was opaque: lo and hi still have their starting values.
  if (lo > hi) lo = hi = 0;
  // Four-colour mode needs c0 > c1; three-colour mode (c0 <= c1) has the
  // transparent entry 3.
  uint16_t c0, c1;
  // With 0xF800 and 0x001F, an opaque block stores c0 = 0xF800 and c1 = 0x001F; a transparent
  // pixel in the block swaps the two, which makes entry 3 transparent.
  if (transparent) {
    c0 = lo;
    c1 = hi;
  } else if (hi == lo) {
    c0 = hi;
    c1 = lo;  // equal: three-colour mode, entry 0 exact
  } else {
    c0 = hi;
    c1 = lo;
  }
  out.push_back(static_cast<uint8_t>(c0 >> 8));
  out.push_back(static_cast<uint8_t>(c0));
  out.push_back(static_cast<uint8_t>(c1 >> 8));
  out.push_back(static_cast<uint8_t>(c1));
  for (int y = 0; y < 4; ++y) {
    uint8_t row = 0;
    for (int x = 0; x < 4; ++x) {
      const Rgba& c = px[(y0 + y) * w + x0 + x];
      int i;
      if (c.a < 128) i = 3;
      else i = To565(c) == c0 ? 0 : 1;
      // The leftmost pixel has the top two bits: entries 0, 1, 1, 3 make 0x17.
      row = static_cast<uint8_t>(row | i << (6 - 2 * x));
    }
    out.push_back(row);
  }
}
}  // namespace

std::vector<uint8_t> EncodeCMPR(const std::vector<Rgba>& px, int w, int h) {
  // Four blocks make an 8 by 8 tile, in the order top left, top right, bottom left, bottom right;
  // w and h must be multiples of 8.
  std::vector<uint8_t> out;
  for (int ty = 0; ty < h; ty += 8)
    for (int tx = 0; tx < w; tx += 8)
      for (int s = 0; s < 4; ++s) CmprBlock(px, w, tx + (s & 1) * 4, ty + (s >> 1) * 4, out);
  return out;
}

std::vector<uint8_t> Palette(const std::vector<Rgba>& colours, int entries) {
  std::vector<uint8_t> out(static_cast<size_t>(entries) * 2, 0);
  for (size_t i = 0; i < colours.size() && i < static_cast<size_t>(entries); ++i) {
    const uint16_t v = ToRGB5A3(colours[i]);
    out[i * 2] = static_cast<uint8_t>(v >> 8);
    out[i * 2 + 1] = static_cast<uint8_t>(v);
  }
  return out;
}

TextureDef MakeTexture(const std::string& name, uint8_t type, const std::vector<Rgba>& px, int w, int h,
                       uint8_t flags) {
  TextureDef t;
  t.name = name;
  t.width = static_cast<uint16_t>(w);
  t.height = static_cast<uint16_t>(h);
  t.type = type;
  t.flags = flags;
  switch (type) {
    case TEX_RGBA8: t.data = TileRGBA8(px, w, h); break;
    case TEX_RGB5A3: t.data = TileRGB5A3(px, w, h); break;
    case TEX_CMPR: t.data = EncodeCMPR(px, w, h); break;
    case TEX_CI8:
    case TEX_CI4: {
      std::vector<Rgba> pal;
      std::vector<uint8_t> idx;
      // Numbers the colours in order of first appearance: red, blue, red gives 0, 1, 0. The image
      // must keep to 256 colours for CI8 and 16 for CI4, because an index is stored in one byte
      // and TileCI4 keeps its low four bits.
      for (const Rgba& c : px) {
        size_t i = 0;
        while (i < pal.size() && std::memcmp(&pal[i], &c, sizeof c) != 0) ++i;
        if (i == pal.size()) pal.push_back(c);
        idx.push_back(static_cast<uint8_t>(i));
      }
      const int entries = type == TEX_CI8 ? 256 : 16;
      t.palette = Palette(pal, entries);
      t.data = type == TEX_CI8 ? TileCI8(idx, w, h) : TileCI4(idx, w, h);
      break;
    }
    default: break;
  }
  return t;
}

// ---- Material lists ----

std::vector<uint8_t> WriteMaterialList(const MaterialListDef& def) {
  Bytes o;
  o.U32(0);
  std::string names = def.name + '\0';
  for (const TextureDef& t : def.textures) names += t.name + '\0';
  for (const MaterialDef& m : def.materials) names += m.name + '\0';
  o.U32(static_cast<uint32_t>(names.size()));
  o.Raw(names.data(), names.size());
  uint32_t refs = 0, layers = 0;
  for (const MaterialDef& m : def.materials)
    for (const LayerDef& l : m.layers) {
      refs += static_cast<uint32_t>(l.textures.size());
      ++layers;
    }
  // Counts 4 bytes for each texture reference, though the references below go out through U16. A
  // value of 0 or more in the definition replaces the computed one.
  o.U32(def.indexBytes >= 0 ? static_cast<uint32_t>(def.indexBytes) : refs * 4);
  o.U16(static_cast<uint32_t>(def.materials.size()));
  o.U16(def.numLayers >= 0 ? static_cast<uint32_t>(def.numLayers) : layers);
  o.U16(def.numTextures >= 0 ? static_cast<uint32_t>(def.numTextures) : static_cast<uint32_t>(def.textures.size()));
  for (const TextureDef& t : def.textures) {
    o.U16(t.width);
    o.U16(t.height);
    o.U8(t.flags);
    o.U8(t.type);
    o.U8(t.mips);
    o.U32(static_cast<uint32_t>(t.data.size()));
    if (t.type == TEX_RGB5A3 || t.type == TEX_CI8 || t.type == TEX_CI4) o.U8(t.constantAlpha);
    o.Raw(t.data);
    if (t.type == TEX_CI8 || t.type == TEX_CI4) {
      o.U16(0);
      std::vector<uint8_t> p = t.palette;
      // No length goes with the palette, so it is cut or padded to the full 256 or 16 entries of
      // its type.
      p.resize(t.type == TEX_CI8 ? 512 : 32, 0);
      o.Raw(p);
    }
  }
  for (const MaterialDef& m : def.materials) {
    o.U8(0);
    o.U8(static_cast<uint32_t>(m.layers.size()));
    for (const LayerDef& l : m.layers) {
      o.U8(l.flags);
      for (float s : l.specular) o.F32(s);
      o.F32(l.shininess);
      o.F32(l.shinStr);
      o.U16(static_cast<uint32_t>(l.textures.size()));
      if (l.textures.empty()) {
        for (float d : l.diffuse) o.F32(d);
      } else {
        for (uint16_t i : l.textures) o.U16(i);
      }
    }
  }
  return o.b;
}

// ---- Models ----

namespace {

// Pads with zeros to 16 bytes; a longer name is cut, and one of 16 or more characters has no
// terminator.
void Name16(Bytes& o, const std::string& s) {
  char buf[16] = {};
  std::memcpy(buf, s.data(), std::min<size_t>(s.size(), 16));
  o.Raw(buf, 16);
}

void Matrix(Bytes& o, const float (&m)[16]) {
  for (float f : m) o.F32(f);
}

void Vec(Bytes& o, const V3& v) {
  for (float f : v) o.F32(f);
}

// Bytes of one vertex in the display list.
uint8_t VertexBytes(const MeshDef& m) {
  // Has to agree with p16, n16 and t16 in DisplayList, or the stated vertex size would not match
  // the list. 300 positions, colours and 300 texture coordinates make 2 + 4 + 2 = 8.
  auto index = [](size_t count) { return count > 255 ? 2 : 1; };
  int n = index(m.positions.size());
  if (!m.normals.empty()) n += index(m.normals.size());
  if (!m.colors.empty()) n += 4;
  if (!m.uvs.empty()) n += index(m.uvs.size());
  return static_cast<uint8_t>(n);
}

// Writes the triangles as one draw, or as a strip per triangle when the mesh is collidable. One
// index serves position, normal and texture coordinate, so those arrays must run in parallel;
// colours are written in place. A quad with texture coordinates takes 3 + 6 * 2 = 15 bytes as one
// draw and 2 * 9 = 18 as strips, and both end up 32 bytes long.
std::vector<uint8_t> DisplayList(const MeshDef& m) {
  Bytes o;
  const size_t n = m.triangles.size();
  if (n) {
    const bool p16 = m.positions.size() > 255;
    const bool n16 = m.normals.size() > 255;
    const bool t16 = m.uvs.size() > 255;
    if (!m.collidable) {
      o.U8(0x90 | 2);  // triangles, vertex format 2
      o.U16(static_cast<uint32_t>(n));
    }
    for (size_t k = 0; k < n; ++k) {
      const uint16_t i = m.triangles[k];
      if (m.collidable && k % 3 == 0) {
        o.U8(0x98 | 2);  // a strip of one triangle
        o.U16(3);
      }
      if (p16) o.U16(i); else o.U8(i);
      if (!m.normals.empty()) {
        if (n16) o.U16(i); else o.U8(i);
      }
      if (!m.colors.empty()) {
        const Rgba& c = m.colors[i < m.colors.size() ? i : 0];
        o.U8(c.r);
        o.U8(c.g);
        o.U8(c.b);
        o.U8(c.a);
      }
      if (!m.uvs.empty()) {
        if (t16) o.U16(i); else o.U8(i);
      }
    }
  }
  // Zero is a no-op to the graphics processor, which takes display lists in multiples of 32 bytes.
  // A mesh without triangles still gets 32 zeros.
  o.U8(0);
  while (o.b.size() % 32) o.U8(0);
  return o.b;
}

void WriteMesh(Bytes& o, const MeshDef& m) {
  o.U16(static_cast<uint32_t>(m.triangles.size() / 3));
  o.U16(m.material);
  o.U16(static_cast<uint32_t>(m.name.size()));
  o.Raw(m.name.data(), m.name.size());
  o.U16(m.flags);
  uint16_t vt = 0;
  // Bit 0x01 means float positions; a skinned mesh has them whatever shortPositions says.
  if (!m.shortPositions || m.skinned) vt |= 0x01;
  if (!m.uvs.empty()) vt |= 0x08;  // s16 texture coordinates
  if (!m.colors.empty()) vt |= 0x60;
  o.U16(vt);
  o.U8(m.collidable ? VertexBytes(m) : 0);  // vertex size
  o.U8(m.posFrac);
  o.U8(0);
  o.U8(12);  // texture-coordinate fraction bits
  o.U16(static_cast<uint32_t>(m.positions.size()));
  for (const V3& p : m.positions) {
    if (vt & 0x01) {
      Vec(o, p);
    } else {
      // Fixed point: with posFrac 8, 1.5 becomes 384, and the result must fit 16 signed bits.
      for (float f : p) o.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::ldexp(f, m.posFrac)))));
    }
  }
  o.U16(static_cast<uint32_t>(m.normals.size()));
  for (const V3& n : m.normals) Vec(o, n);
  o.U16(static_cast<uint32_t>(m.colors.size()));
  for (const Rgba& c : m.colors) {
    o.U8(c.r);
    o.U8(c.g);
    o.U8(c.b);
    o.U8(c.a);
  }
  o.U16(static_cast<uint32_t>(m.uvs.size()));
  for (const auto& t : m.uvs)
    for (float f : t) o.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::ldexp(f, 12)))));
  const std::vector<uint8_t> dl = m.rawDisplayList.empty() ? DisplayList(m) : m.rawDisplayList;
  // displayListBytes changes the stated size alone; the list itself still goes out whole.
  o.U32(m.displayListBytes >= 0 ? static_cast<uint32_t>(m.displayListBytes) : static_cast<uint32_t>(dl.size()));
  o.Raw(dl);
  o.U8(m.skinned ? 1 : 0);
  if (!m.skinned) return;
  // The skin part repeats positions and normals as floats, then gives numWeights weights and
  // numWeights + 1 bones a vertex, with 0 where the lists are short. Two weights mean two floats
  // and three bone bytes.
  o.U16(static_cast<uint32_t>(m.positions.size()));
  for (const V3& p : m.positions) Vec(o, p);
  o.U16(static_cast<uint32_t>(m.normals.size()));
  for (const V3& n : m.normals) Vec(o, n);
  o.U8(static_cast<uint32_t>(m.numWeights));
  for (size_t v = 0; v < m.positions.size(); ++v)
    for (int k = 0; k < m.numWeights; ++k) o.F32(v < m.weights.size() && k < (int)m.weights[v].size() ? m.weights[v][k] : 0.0f);
  for (size_t v = 0; v < m.positions.size(); ++v)
    for (int k = 0; k <= m.numWeights; ++k) o.U8(v < m.bones.size() && k < (int)m.bones[v].size() ? m.bones[v][k] : 0);
}

}  // namespace

// Writes the type byte, the fields of that type, the child count, then the children in the same
// form. A leaf still writes its count of 0, which is what ends it.
void WriteNode(Bytes& o, const NodeDef& n) {
  o.U8(n.type);
  switch (n.type) {
    case NODE_ANIM: {
      Name16(o, n.name);
      Matrix(o, n.transform);
      Vec(o, n.objTrans);
      const size_t tracks = n.trackKind == 0 ? n.pqTracks.size() : n.trackKind == 1 ? n.splineTracks.size() : 0;
      // 0xFFFF means no override, so the count comes from the track list that trackKind selects;
      // kinds other than 0 and 1 count 0.
      o.U16(n.numTracksOverride != 0xFFFF ? n.numTracksOverride : static_cast<uint32_t>(tracks));
      o.U8(n.flagA);
      o.U8(n.flagB);
      o.U8(n.flagC);
      o.U8(n.trackKind);
      if (n.trackKind == 0) {
        for (const auto& t : n.pqTracks) {
          o.U16(static_cast<uint32_t>(t.size()));
          for (const PQKey& k : t) {
            o.F32(k.time);
            Vec(o, k.pos);
            for (float q : k.quat) o.F32(q);
          }
        }
      } else if (n.trackKind == 1) {
        auto keys = [&o](const std::vector<SplineKey>& ks) {
          o.U16(static_cast<uint32_t>(ks.size()));
          for (const SplineKey& k : ks) {
            o.F32(k.time);
            Vec(o, k.value);
            Vec(o, k.a);
            Vec(o, k.b);
            Vec(o, k.c);
          }
        };
        for (const SplineTrack& t : n.splineTracks) {
          keys(t.pos);
          keys(t.rot);
        }
      }
      break;
    }
    case NODE_ANIMCONTROL:
      o.U16(n.rate);
      Name16(o, n.name);
      break;
    case NODE_BBOX:
      Vec(o, n.bmin);
      Vec(o, n.bmax);
      Vec(o, n.center);
      o.F32(n.radius);
      break;
    case NODE_MESH: WriteMesh(o, n.mesh); break;
    case NODE_OBJECT:
      Name16(o, n.name);
      o.U8(n.flagD);
      o.U8(n.flagA);
      o.U8(n.flagB);
      o.U8(n.flagC);
      Matrix(o, n.transform);
      Vec(o, n.objTrans);
      break;
    case NODE_SKIN: o.U8(0); break;
    default: break;
  }
  o.U16(static_cast<uint32_t>(n.children.size()));
  for (const NodeDef& c : n.children) WriteNode(o, c);
}

// The name's length is a single byte and no terminator follows, so the name must stay within 255
// characters.
std::vector<uint8_t> WriteModel(const std::string& materialList, const NodeDef& root, uint32_t magic) {
  Bytes o;
  o.U32(magic);
  o.U8(static_cast<uint32_t>(materialList.size()));
  o.Raw(materialList.data(), materialList.size());
  WriteNode(o, root);
  return o.b;
}

NodeDef Group() { return NodeDef{}; }

NodeDef Object(const std::string& name) {
  NodeDef n;
  n.type = NODE_OBJECT;
  n.name = name;
  return n;
}

NodeDef Mesh(const MeshDef& m) {
  NodeDef n;
  n.type = NODE_MESH;
  n.mesh = m;
  return n;
}

// s is half the side. Seen from +z, the corners run counter-clockwise from the lower left, and v
// is 1 at the bottom, so the first texture row is at the top.
MeshDef Quad(float cx, float cy, float cz, float s, uint16_t material) {
  MeshDef m;
  m.material = material;
  m.flags = 0x01;
  m.positions = {{cx - s, cy - s, cz}, {cx + s, cy - s, cz}, {cx + s, cy + s, cz}, {cx - s, cy + s, cz}};
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

// s holds half extents. Faces share no vertices, which gives 24 of them and lets each face have
// its own normal and texture square.
MeshDef Box(V3 c, V3 s, uint16_t material) {
  MeshDef m;
  m.material = material;
  // Each face: its normal axis and sign, and two in-plane axes.
  const int axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
  for (int f = 0; f < 6; ++f) {
    const int n = axes[f][0], u = axes[f][1], v = axes[f][2];
    // Even rows face the positive side and odd rows the negative. Odd rows also swap the in-plane
    // axes, so u x v points outward on all six: for row 1, z x y is -x.
    const float sign = (f % 2 == 0) ? 1.0f : -1.0f;
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
      V3 p = c;
      p[n] += sign * s[n];
      p[u] += k[0] * s[u];
      p[v] += k[1] * s[v];
      m.positions.push_back(p);
      V3 nn = {0, 0, 0};
      nn[n] = sign;
      m.normals.push_back(nn);
      m.uvs.push_back({(k[0] + 1) * 0.5f, (1 - k[1]) * 0.5f});
    }
    // u x v points along +n for these axis orders when sign is +; flip otherwise.
    const bool flip = (f % 2 == 1) != ((u + 1) % 3 != v);
    if (!flip) {
      m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
    } else {
      m.triangles.insert(m.triangles.end(), {base, uint16_t(base + 2), uint16_t(base + 1), base, uint16_t(base + 3), uint16_t(base + 2)});
    }
  }
  m.flags = 0x01;
  return m;
}

}  // namespace mdl
