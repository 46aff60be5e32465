// The mesh's half that programs the graphics library: vertex description,
// culling, transforms and the display list.
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx.h"
#include "Sdk/mtx.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

namespace {

constexpr int kGlyphBatchMax = 10;  // the position matrices GX_PNMTX0 to GX_PNMTX9
constexpr int kGlyphMaxVerts = 32;

// What decoding a glyph mesh read of it besides the bytes its pointers name:
// a mesh whose fields all stand as they did keeps its decoded vertices (a
// font's glyph mesh is decoded once, not at every batch).
struct GLYPHSOURCE {
  const MESH* mesh = nullptr;  // null: nothing decoded
  const void* list = nullptr;
  const void* pos = nullptr;
  const void* nrm = nullptr;
  const void* tex = nullptr;
  const void* blend = nullptr;
  u32 listBytes = 0;
  u16 vertexType = 0, numPositions = 0, numNormals = 0, numTexture0 = 0;
  u8 posFrac = 0, tex0Frac = 0;

  static GLYPHSOURCE Of(const MESH* m) {
    GLYPHSOURCE k;
    k.mesh = m;
    k.list = m->DisplayList;
    k.pos = m->Position;
    k.nrm = m->Normal;
    k.tex = m->Texture0;
    k.blend = m->BlendWeight;
    k.listBytes = m->DisplayListBytes;
    k.vertexType = m->VertexType;
    k.numPositions = m->NumPositions;
    k.numNormals = m->NumNormals;
    k.numTexture0 = m->NumTexture0;
    k.posFrac = m->PosFrac;
    k.tex0Frac = m->Tex0Frac;
    return k;
  }
  bool operator==(const GLYPHSOURCE&) const = default;
  bool Holds(const MESH* m) const { return *this == Of(m); }
};

// A glyph mesh's vertices, decoded as the graphics library decodes them.
struct GLYPHSHAPE {
  GLYPHSOURCE decoded;  // whose vertices these are (mesh null: none)
  u8 prim = 0;
  int numVerts = 0;
  bool hasTex = false;
  u8 posBytes[kGlyphMaxVerts][12];  // the positions as the batch's list holds them, big-endian
  float uv[kGlyphMaxVerts][2];      // 0 or 1: what the texture window scales
};
// A screen's texts use a font or two, often in turn (a shadowed string and a
// line of another font): each keeps its decoded mesh.
constexpr int kGlyphShapes = 4;
GLYPHSHAPE sShapes[kGlyphShapes];
int sNextShape = 0;

struct GLYPHBATCH {
  bool on = false;
  const MESH* mesh = nullptr;
  const GLYPHSHAPE* shape = nullptr;  // mesh's vertices
  int count = 0;
  float modelView[kGlyphBatchMax][3][4];
  float texS[kGlyphBatchMax][2];  // scale and offset of s
  float texT[kGlyphBatchMax][2];  // of t
  u8 list[3 + kGlyphBatchMax * kGlyphMaxVerts * 21];
};
GLYPHBATCH sGlyphs;

float BEFloat(const u8* p) {
  const u32 v = static_cast<u32>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
s16 BES16(const u8* p) { return static_cast<s16>(p[0] << 8 | p[1]); }
inline void PutBEFloat(u8* q, float f) {
  u32 v;
  std::memcpy(&v, &f, 4);
  v = __builtin_bswap32(v);
  std::memcpy(q, &v, 4);
}
float FracScale(int frac) {
  float s = 1.0f;
  for (int i = 0; i < (frac & 31); ++i) s *= 0.5f;
  return s;
}

// Reads the mesh's list into b's vertices, decoded as the graphics
// library decodes them. Only lists of quads or of triangles (which join end to
// end), of positions and texture coordinates, the coordinates 0 or 1, qualify.
bool DecodeGlyphMesh(const MESH* m, GLYPHSHAPE& b) {
  if (m->HasNormals() || m->HasColors() || m->IsSkinned() || !m->Position) return false;
  const bool posFloat = (m->VertexType & VTX_POS_FLOAT) != 0;
  const u32 posIdx = m->NumPositions < 256 ? 1 : 2;
  const bool tex = m->HasTexCoords();
  const u32 texIdx = m->NumTexture0 < 256 ? 1 : 2;
  const bool tex16 = (m->VertexType & VTX_TEX_S16) != 0;
  const u32 vbytes = posIdx + (tex ? texIdx : 0);
  const float posScale = FracScale(m->PosFrac), texScale = FracScale(m->Tex0Frac);
  const u8* p = m->DisplayList;
  const u8* end = p + m->DisplayListBytes;
  u8 prim = 0;
  int n = 0;
  float pos[kGlyphMaxVerts][3];
  while (p < end && *p != 0) {
    const u8 op = *p;
    if ((op & 0xF8) != GX_QUADS && (op & 0xF8) != GX_TRIANGLES) return false;
    if ((op & 7) != GX_VTXFMT2 || (prim && (op & 0xF8) != prim) || end - p < 3) return false;
    prim = op & 0xF8;
    const u32 count = static_cast<u32>(p[1] << 8 | p[2]);
    p += 3;
    if (static_cast<size_t>(end - p) < static_cast<size_t>(count) * vbytes || n + static_cast<int>(count) > kGlyphMaxVerts) return false;
    for (u32 v = 0; v < count; ++v, ++n) {
      const u32 pi = posIdx == 1 ? p[0] : static_cast<u32>(p[0] << 8 | p[1]);
      p += posIdx;
      if (pi >= m->NumPositions) return false;
      const u8* q = static_cast<const u8*>(m->Position) + static_cast<size_t>(pi) * (posFloat ? 12 : 6);
      for (int c = 0; c < 3; ++c)
        pos[n][c] = posFloat ? BEFloat(q + 4 * c) : static_cast<float>(BES16(q + 2 * c)) * posScale;
      b.uv[n][0] = b.uv[n][1] = 0.0f;
      if (tex) {
        const u32 ti = texIdx == 1 ? p[0] : static_cast<u32>(p[0] << 8 | p[1]);
        p += texIdx;
        if (ti >= m->NumTexture0) return false;
        const u8* t = static_cast<const u8*>(m->Texture0) + static_cast<size_t>(ti) * (tex16 ? 4 : 2);
        for (int c = 0; c < 2; ++c) {
          const float f = tex16 ? static_cast<float>(BES16(t + 2 * c)) * texScale
                                : static_cast<float>(static_cast<s8>(t[c])) * texScale;
          // Only at 0 and 1 is the product with the window exact whatever
          // order the hardware sums it in.
          if (f != 0.0f && f != 1.0f) return false;
          b.uv[n][c] = f;
        }
      }
    }
  }
  if (!prim || n == 0) return false;
  for (int v = 0; v < n; ++v)
    for (int c = 0; c < 3; ++c) PutBEFloat(b.posBytes[v] + 4 * c, pos[v][c]);
  b.prim = prim;
  b.numVerts = n;
  b.hasTex = tex;
  return true;
}

// Adds a glyph drawn with the model view mv and the texture stack's top;
// false when its texture matrix is not a plain window.
// Adds a glyph drawn with the model view mv and the texture window
// s = sa u + sb, t = ta v + tb.
void AddGlyphInWindow(const float mv[3][4], float sa, float sb, float ta, float tb) {
  GLYPHBATCH& b = sGlyphs;
  std::memcpy(b.modelView[b.count], mv, sizeof b.modelView[0]);
  b.texS[b.count][0] = sa;
  b.texS[b.count][1] = sb;
  b.texT[b.count][0] = ta;
  b.texT[b.count][1] = tb;
  ++b.count;
  if (b.count == kGlyphBatchMax) FlushGlyphBatch();
}

bool AddGlyph(const float mv[3][4]) {
  const MATRIX& t = gTextureStack ? *gTextureStack->Top() : MATRIX::Identity();
  // A window, no rotation or shear: s = a u + b, t = c v + d.
  if (t(1, 0) != 0.0f || t(2, 0) != 0.0f || t(0, 1) != 0.0f || t(2, 1) != 0.0f) return false;
  AddGlyphInWindow(mv, t(0, 0), t(3, 0), t(1, 1), t(3, 1));
  return true;
}

// Gathers the mesh about to be drawn; false: draw it alone.
bool GatherGlyph(const MESH* m) {
  GLYPHBATCH& b = sGlyphs;
  if (b.count && b.mesh != m) return false;
  if (!b.count) {
    const GLYPHSHAPE* shape = nullptr;
    for (const GLYPHSHAPE& e : sShapes) {
      if (e.decoded.mesh == m && e.decoded.Holds(m)) {
        shape = &e;
        break;
      }
    }
    if (!shape) {
      GLYPHSHAPE& e = sShapes[sNextShape];
      sNextShape = (sNextShape + 1) % kGlyphShapes;
      // A decoding that fails leaves the vertices half written.
      e.decoded.mesh = nullptr;
      if (!DecodeGlyphMesh(m, e)) return false;
      e.decoded = GLYPHSOURCE::Of(m);
      shape = &e;
    }
    b.mesh = m;
    b.shape = shape;
  }
  return AddGlyph(s_modelView);
}

}  // namespace

void BeginGlyphBatch() {
  sGlyphs.on = true;
  sGlyphs.count = 0;
}

void EndGlyphBatch() {
  FlushGlyphBatch();
  sGlyphs.on = false;
  sGlyphs.mesh = nullptr;
}

bool GatherGlyphAt(const MESH* m, const MATRIX& world) {
  GLYPHBATCH& b = sGlyphs;
  if (!b.on || !b.count || b.mesh != m) return false;
  // The model view as the mesh's own set-up works it out.
  Mtx w, mv;
  world.TransposeToGpMat(w);
  PSMTXConcat(gViewMtx, w, mv);
  return AddGlyph(mv);
}

bool GatherGlyphWithModelView(const MESH* m, const float (*modelView)[4]) {
  GLYPHBATCH& b = sGlyphs;
  if (!b.on || !b.count || b.mesh != m) return false;
  return AddGlyph(modelView);
}

bool GatherGlyphInWindow(const MESH* m, const float (*modelView)[4], const float* window) {
  GLYPHBATCH& b = sGlyphs;
  if (!b.on || !b.count || b.mesh != m) return false;
  AddGlyphInWindow(modelView, window[0], window[1], window[2], window[3]);
  return true;
}

void FlushGlyphBatch() {
  GLYPHBATCH& b = sGlyphs;
  if (!b.count) return;
  const int n = b.count;
  const GLYPHSHAPE& sh = *b.shape;
  b.count = 0;
  for (int i = 0; i < n; ++i) GXLoadPosMtxImm(b.modelView[i], GX_PNMTX0 + 3 * static_cast<u32>(i));
  Mtx ident;
  PSMTXIdentity(ident);
  GXLoadTexMtxImm(ident, GX_TEXMTX0, GX_MTX2x4);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_PNMTXIDX, GX_DIRECT);
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  if (sh.hasTex) {
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
  }
  // A display list of its own, written at once: one draw command, each vertex
  // its matrix index, its position and its texture coordinate, big-endian.
  const u32 vertexBytes = 1 + 12 + (sh.hasTex ? 8 : 0);
  const u32 nv = static_cast<u32>(n * sh.numVerts);
  const u32 bytes = 3 + nv * vertexBytes;
  u8* q = b.list;
  *q++ = static_cast<u8>(sh.prim | GX_VTXFMT2);
  *q++ = static_cast<u8>(nv >> 8);
  *q++ = static_cast<u8>(nv);
  // The positions are the mesh's, the same for every glyph: only the matrix
  // index and the texture window's coordinates are the glyph's own.
  for (int i = 0; i < n; ++i) {
    const u8 matrix = static_cast<u8>(GX_PNMTX0 + 3 * i);
    const float sa = b.texS[i][0], sb = b.texS[i][1], ta = b.texT[i][0], tb = b.texT[i][1];
    for (int v = 0; v < sh.numVerts; ++v) {
      *q = matrix;
      std::memcpy(q + 1, sh.posBytes[v], 12);
      q += 13;
      if (sh.hasTex) {
        PutBEFloat(q, sa * sh.uv[v][0] + sb);
        PutBEFloat(q + 4, ta * sh.uv[v][1] + tb);
        q += 8;
      }
    }
  }
  GXCallDisplayList(b.list, bytes);
  GXSetVtxDesc(GX_VA_PNMTXIDX, GX_NONE);  // no other drawing names matrices
}

namespace {
// What a mesh's vertex set-up is made of. Meshes drawn one after another
// often share their arrays (clones of one model): when the set-up is the one
// the last mesh left and nothing has changed it since, it stays.
struct VERTEXSETUP {
  const void* pos;
  const void* nrm;
  const void* tex;
  u16 vertexType, numPositions, numNormals, numTexture0;
  u8 posFrac, normFrac, tex0Frac, skinned, pad[4];
};
static_assert(sizeof(VERTEXSETUP) == 40, "no padding: set-ups are compared byte for byte");
VERTEXSETUP sLastSetup;

inline bool SameSetUp(const VERTEXSETUP& a, const VERTEXSETUP& b) {
#if defined(__SSE2__)
  // Sixteen bytes at a time, the last eight alone.
  const char* p = reinterpret_cast<const char*>(&a);
  const char* q = reinterpret_cast<const char*>(&b);
  const __m128i d0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
  const __m128i d1 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16)));
  const __m128i d2 = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 32)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 32)));
  const __m128i d = _mm_or_si128(_mm_or_si128(d0, d1), d2);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xFFFF;
#else
  u64 x[5], y[5];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
#endif
}
u32 sLastSetupSerial = ~0u;

void ApplyVertexSetUp(const MESH& m, bool skinned) {
  GXClearVtxDesc();
  const GXAttrType posIdx = m.NumPositions < 256 ? GX_INDEX8 : GX_INDEX16;
  GXSetVtxDesc(GX_VA_POS, posIdx);
  if (skinned || (m.VertexType & VTX_POS_FLOAT)) {
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, skinned ? static_cast<const void*>(m.SkinnedPosition[m.Which]) : m.Position, 12);
  } else {
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_S16, m.PosFrac);
    GXSetArray(GX_VA_POS, m.Position, 6);
  }
  GXSetArrayCount(GX_VA_POS, m.NumPositions);
  if (m.HasNormals()) {
    GXSetVtxDesc(GX_VA_NRM, m.NumNormals < 256 ? GX_INDEX8 : GX_INDEX16);
    if (skinned) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
      GXSetArray(GX_VA_NRM, m.SkinnedNormal[m.Which], 12);
    } else if (m.VertexType & VTX_NRM_S8) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S8, m.NormFrac);
      GXSetArray(GX_VA_NRM, m.Normal, 3);
    } else if (m.VertexType & VTX_NRM_S16) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S16, m.NormFrac);
      GXSetArray(GX_VA_NRM, m.Normal, 6);
    } else {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
      GXSetArray(GX_VA_NRM, m.Normal, 12);
    }
    GXSetArrayCount(GX_VA_NRM, m.NumNormals);
  }
  switch (m.VertexType & VTX_COLOR_MASK) {
    case 0: break;
    case VTX_COLOR_RGB565:
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGB, GX_RGB565, 0);
      break;
    case VTX_COLOR_RGBA8:
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
      break;
    default:
      // Two-byte colours keep whatever colour format was set before.
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      break;
  }
  if (m.HasTexCoords()) {
    GXSetVtxDesc(GX_VA_TEX0, m.NumTexture0 < 256 ? GX_INDEX8 : GX_INDEX16);
    if (m.VertexType & VTX_TEX_S16) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S16, m.Tex0Frac);
      GXSetArray(GX_VA_TEX0, m.Texture0, 4);
    } else {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S8, m.Tex0Frac);
      GXSetArray(GX_VA_TEX0, m.Texture0, 2);
    }
    GXSetArrayCount(GX_VA_TEX0, m.NumTexture0);
  }
}

// A mesh's set-up as the graphics library kept it the last time the mesh
// made it, in a slot chosen by the mesh's address: a mesh drawn after others
// (nearly every mesh of a frame) makes its set-up again in one call, its
// vertex hash with it, rather than in a dozen calls and a hash.
struct KEPTSETUP {
  const MESH* mesh;
  VERTEXSETUP setup;
  GXVtxSetupMemo memo;
};
constexpr u32 kKeptSetUps = 4096;
KEPTSETUP sKept[kKeptSetUps];

KEPTSETUP& KeptSetUpOf(const MESH* m) {
  const auto v = reinterpret_cast<uintptr_t>(m);
  return sKept[(v >> 5 ^ v >> 15) & (kKeptSetUps - 1)];
}

// Two-byte colours keep the colour format set before: such a set-up is not
// the mesh's alone and is not kept.
inline bool KeepsItsFormats(const MESH& m) {
  const u32 c = m.VertexType & VTX_COLOR_MASK;
  return c == 0 || c == VTX_COLOR_RGB565 || c == VTX_COLOR_RGBA8;
}
}  // namespace

void MESH::SetVertexDesc() {
  const bool skinned = IsSkinned();
  const VERTEXSETUP setup = {skinned ? static_cast<const void*>(SkinnedPosition[Which]) : Position,
                             skinned ? static_cast<const void*>(SkinnedNormal[Which]) : Normal,
                             Texture0,
                             VertexType,
                             NumPositions,
                             NumNormals,
                             NumTexture0,
                             PosFrac,
                             NormFrac,
                             Tex0Frac,
                             static_cast<u8>(skinned),
                             {}};
  if (SameSetUp(setup, sLastSetup) && GXGetVtxSetupSerial() == sLastSetupSerial) return;
  KEPTSETUP& kept = KeptSetUpOf(this);
  const bool keep = gSkipRepeatedSetUp && KeepsItsFormats(*this);
  if (!keep || kept.mesh != this || !SameSetUp(setup, kept.setup) || !GXRestoreVtxSetup(kept.memo)) {
    ApplyVertexSetUp(*this, skinned);
    if (keep) {
      kept.mesh = this;
      kept.setup = setup;
      GXSaveVtxSetup(GX_VTXFMT2, &kept.memo);
    }
  }
  sLastSetup = setup;
  sLastSetupSerial = GXGetVtxSetupSerial();
}

void MESH::SetCullMode() {
  if (gRenderFlags.Ortho || (Flags & MESHFLAG_NOCULL)) {
    GXSetCullMode(GX_CULL_NONE);
  } else if ((NodeFlags & NODEFLAG_CLOCKWISE) || gRenderFlags.Clockwise) {
    GXSetCullMode(GX_CULL_BACK);
  } else {
    GXSetCullMode(GX_CULL_FRONT);
  }
}

// The normal matrix only serves lighting, which the shaders turn on for a
// mesh with normals in a perspective viewport.
void MESH::LoadTransforms() { VIEWPORT::LoadGPTransforms(HasNormals() && !gRenderFlags.Ortho); }

namespace {
// Inside a text: false when the mesh was gathered into the glyphs' draw.
__attribute__((noinline)) bool DrawAloneInText(MESH* m) {
  if (GatherGlyph(m)) return false;
  if (sGlyphs.count) {
    // The glyphs before it first, then it alone, with its own set-up back.
    FlushGlyphBatch();
    GXLoadPosMtxImm(s_modelView, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    const MATRIX& t = gTextureStack ? *gTextureStack->Top() : MATRIX::Identity();
    Mtx tm;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) tm[r][c] = t(c, r);
    GXLoadTexMtxImm(tm, GX_TEXMTX0, GX_MTX2x4);
    m->SetVertexDesc();
  }
  return true;
}
}  // namespace

void MESH::Draw(unsigned int) {
  if (!DisplayList || !DisplayListBytes) return;
  if (sGlyphs.on && !DrawAloneInText(this)) return;
  GXCallDisplayList(DisplayList, DisplayListBytes);
}

}  // namespace JUX
