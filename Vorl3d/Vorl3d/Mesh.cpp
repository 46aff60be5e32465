#include "Vorl3d/Vorl3d/Mesh.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx.h"
#include "Vorl3d/Vorl3d/BEReader.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/CollideCache.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

const RTTI MESH::m_RTTI = {"MESH", &NODE::m_RTTI};
const RTTI SKIN::m_RTTI = {"SKIN", &NODE::m_RTTI};

u8 gBlendMatrixDownloaded = 0;
u8 gDrawingSkinnedMeshes = 0;
float gNoBlendWeights[1] = {0.0f};

namespace {

// Vertex arrays stay in the GPU's byte order (big-endian); the CPU side reads
// and writes them through these.
float GetBEFloat(const void* p) {
  const u8* b = static_cast<const u8*>(p);
  u32 u = static_cast<u32>(b[0]) << 24 | static_cast<u32>(b[1]) << 16 | static_cast<u32>(b[2]) << 8 | b[3];
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
void PutBEFloat(void* p, float f) {
  u32 u;
  std::memcpy(&u, &f, 4);
  u8* b = static_cast<u8*>(p);
  b[0] = static_cast<u8>(u >> 24);
  b[1] = static_cast<u8>(u >> 16);
  b[2] = static_cast<u8>(u >> 8);
  b[3] = static_cast<u8>(u);
}
s16 GetBES16(const void* p) {
  const u8* b = static_cast<const u8*>(p);
  return static_cast<s16>(b[0] << 8 | b[1]);
}

u8* ReadArray(BEREADER& r, u32 bytes) {
  if (bytes == 0 || !r.Ok()) return nullptr;
  if (bytes > r.Remaining()) {
    r.Fail();
    return nullptr;
  }
  u8* a = new u8[bytes];
  r.Bytes(a, bytes);
  return a;
}

u32 PositionStride(u16 vtype) { return (vtype & VTX_POS_FLOAT) ? 12 : 6; }
u32 NormalStride(u16 vtype) { return (vtype & VTX_NRM_S8) ? 3 : (vtype & VTX_NRM_S16) ? 6 : 12; }
u32 TexStride(u16 vtype) { return (vtype & VTX_TEX_S16) ? 4 : 2; }
// 0 for a colour format without a defined element size.
u32 ColorStride(u16 vtype) {
  switch (vtype & VTX_COLOR_MASK) {
    case VTX_COLOR_RGB565:
    case VTX_COLOR_16: return 2;
    case VTX_COLOR_RGBA8: return 4;
    default: return 0;
  }
}

// Drawn for meshes whose material is missing.
MATERIAL* FallbackMaterial() {
  static MATERIAL* m = nullptr;
  if (!m) m = new MATERIAL;
  if (!m->Shader) m->Shader = gDefaultShader;
  return m;
}

MATERIAL* DrawMaterial(MATERIAL* m) { return m ? m : FallbackMaterial(); }
SHADER* ShaderOf(MATERIAL* m) {
  SHADER* s = DrawMaterial(m)->Shader;
  return s ? s : gDefaultShader;
}

[[gnu::always_inline]] inline void FillEntry(COLLECTMESH* e, MESH* mesh, u32 f) {
  e->Mesh = mesh;
  e->RFlags = f;
  e->Next = nullptr;
  if (gColorStack && gColorStack->GetCount() > 1) {
    e->RFlags |= RFLAG_COLOR;
    e->ColorMatrixP = *gColorStack->Top();
  }
  if (gTextureStack && gTextureStack->GetCount() > 1) {
    e->RFlags |= RFLAG_TEXMTX;
    e->TextureMatrixP = *gTextureStack->Top();
  }
  e->Matrix = gWorldTransform;
  if (gRenderFlags.Clockwise) e->RFlags |= RFLAG_CLOCKWISE;
}

}  // namespace

MESH::MESH() {}

const RTTI* MESH::GetRTTI() const { return &m_RTTI; }

void MESH::FreeSkinnedBuffers() {
  for (int i = 0; i < 2; ++i) {
    delete[] SkinnedPosition[i];
    delete[] SkinnedNormal[i];
    SkinnedPosition[i] = SkinnedNormal[i] = nullptr;
  }
}

void MESH::FreeArrays() {
  delete CollideCache;
  CollideCache = nullptr;
  if (DisplayList) GXUnregisterDisplayList(DisplayList);
  delete[] static_cast<u8*>(Position);
  delete[] static_cast<u8*>(Normal);
  delete[] static_cast<u8*>(Texture0);
  delete[] static_cast<u8*>(Diffuse);
  delete[] DisplayList;
  if (BlendWeight != gNoBlendWeights) delete[] BlendWeight;
  delete[] BlendIndex;
  Position = Normal = Texture0 = Diffuse = nullptr;
  DisplayList = nullptr;
  BlendWeight = nullptr;
  BlendIndex = nullptr;
  FreeSkinnedBuffers();
}

MESH::~MESH() {
  const bool owns = !(NodeFlags & NODEFLAG_CLONE);
  if (owns && Material) Material->RemoveReference();
  if (owns || IsSkinned()) {
    if (gDisplay) gDisplay->WaitRender();
  }
  if (owns) {
    FreeArrays();
  } else {
    FreeSkinnedBuffers();
  }
  delete CollideCache;
  CollideCache = nullptr;
}

int MESH::MakeSkinnedBuffers() {
  for (int i = 0; i < 2; ++i) {
    SkinnedPosition[i] = new float[static_cast<size_t>(NumPositions) * 3 + 1]();
    if (NumNormals) SkinnedNormal[i] = new float[static_cast<size_t>(NumNormals) * 3 + 1]();
  }
  return 1;
}

int MESH::Load(JUXFILE* file, MATERIALLIST* list) {
  BEREADER r(file);
  NumFaces = r.U16();
  const u16 matIndex = r.U16();
  const u16 nameLen = r.U16();
  if (nameLen > 255) r.Fail();
  r.Bytes(nullptr, r.Ok() ? nameLen : 0);
  Flags = r.U16();
  VertexType = r.U16();
  VertexSize = r.U8();
  PosFrac = r.U8();
  NormFrac = r.U8();
  Tex0Frac = r.U8();
  if (!r.Ok()) return 0;
  if (matIndex != 0xFFFF) {
    const u32 i = matIndex & 0x0FFF;
    if (!list || i >= list->NumMaterials) return 0;
  }
  bool ok = true;
  NumPositions = r.U16();
  Position = ReadArray(r, NumPositions * PositionStride(VertexType));
  NumNormals = r.U16();
  Normal = ReadArray(r, NumNormals * NormalStride(VertexType));
  NumDiffuse = r.U16();
  if (NumDiffuse && !ColorStride(VertexType)) ok = false;  // no element size to read them by
  if (ok) Diffuse = ReadArray(r, NumDiffuse * ColorStride(VertexType));
  NumTexture0 = r.U16();
  if (ok) Texture0 = ReadArray(r, NumTexture0 * TexStride(VertexType));
  DisplayListBytes = r.U32();
  if (ok && r.Ok() && DisplayListBytes > r.Remaining()) ok = false;
  if (ok) DisplayList = ReadArray(r, DisplayListBytes);
  const u8 skinByte = ok ? r.U8() : 0;
  if (ok && r.Ok() && skinByte == 1) {
    // Rest positions and normals, floats, in place of the arrays above.
    delete[] static_cast<u8*>(Position);
    delete[] static_cast<u8*>(Normal);
    Position = Normal = nullptr;
    NumPositions = r.U16();
    Position = ReadArray(r, NumPositions * 12u);
    NumNormals = r.U16();
    Normal = ReadArray(r, NumNormals * 12u);
    NumBlendWeights = r.U8();
    VertexType = static_cast<u16>((VertexType & ~(VTX_NRM_S8 | VTX_NRM_S16)) | VTX_POS_FLOAT);
    if (!r.Ok() || NumPositions == 0 || (NumNormals != 0 && NumNormals != NumPositions) || NumBlendWeights > 3) {
      ok = false;
    } else {
      const u32 nw = static_cast<u32>(NumPositions) * NumBlendWeights;
      if (nw * 4 > r.Remaining()) {
        ok = false;
      } else if (nw) {
        BlendWeight = new float[nw];
        for (u32 i = 0; i < nw; ++i) BlendWeight[i] = r.F32();
      } else {
        BlendWeight = gNoBlendWeights;
      }
      const u32 ni = static_cast<u32>(NumPositions) * (NumBlendWeights + 1u);
      if (ok) BlendIndex = ReadArray(r, ni);
      if (ok && r.Ok()) {
        for (u32 i = 0; i < ni; ++i) {
          if (BlendIndex[i] >= kMaxBones) ok = false;
        }
      }
      if (ok && r.Ok()) MakeSkinnedBuffers();
    }
  }
  if (!ok || !r.Ok()) {
    FreeArrays();
    return 0;
  }
  if (matIndex != 0xFFFF) {
    Material = list->GetMaterial(matIndex & 0x0FFF);
    Material->AddReference();
  }
  // Unskinned lists and arrays never change: let the graphics library keep
  // them in its own buffers.
  if (DisplayList && !IsSkinned()) GXRegisterDisplayList(DisplayList, DisplayListBytes);
  SetBound();
  return 1;
}

namespace {

// fminf and fmaxf without the library call: a NaN gives way to the other
// value, as there.
inline float Lower(float a, float b) { return b < a || a != a ? b : a; }
inline float Upper(float a, float b) { return b > a || a != a ? b : a; }

}  // namespace

namespace {
// A mesh's box and sphere over its positions, in one format or the other:
// the format chosen once for the whole array, not for each vertex (the
// bound of each mesh loaded is worked out as a minigame starts).
template <bool Floats>
bool BoundOf(const u8* base, u32 count, float scale, VECTOR3& centre, float& radius) {
  auto at = [&](u32 i) {
    const u8* v = base + i * (Floats ? 12u : 6u);
    if constexpr (Floats) return VECTOR3(GetBEFloat(v), GetBEFloat(v + 4), GetBEFloat(v + 8));
    else return VECTOR3(GetBES16(v) * scale, GetBES16(v + 2) * scale, GetBES16(v + 4) * scale);
  };
  VECTOR3 lo = at(0), hi = lo;
  for (u32 i = 1; i < count; ++i) {
    const VECTOR3 p = at(i);
    lo = VECTOR3(Lower(lo.x, p.x), Lower(lo.y, p.y), Lower(lo.z, p.z));
    hi = VECTOR3(Upper(hi.x, p.x), Upper(hi.y, p.y), Upper(hi.z, p.z));
  }
  const VECTOR3 c((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
  float r2 = 0.0f;
  for (u32 i = 0; i < count; ++i) {
    const VECTOR3 d = at(i) - c;
    r2 = Upper(r2, d.x * d.x + d.y * d.y + d.z * d.z);
  }
  // A hair more than the farthest vertex, for the rounding of the tests.
  const float r = sqrtf(r2) * 1.001f + 1e-4f;
  if (!std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return false;
  centre = c;
  radius = r;
  return true;
}
}  // namespace

void MESH::SetBound() {
  BoundRadius = -1.0f;
  if (IsSkinned() || !Position || NumPositions == 0) return;
  const u8* base = static_cast<const u8*>(Position);
  if (VertexType & VTX_POS_FLOAT)
    BoundOf<true>(base, NumPositions, 1.0f, BoundCenter, BoundRadius);
  else
    BoundOf<false>(base, NumPositions, ldexpf(1.0f, -static_cast<int>(PosFrac)), BoundCenter, BoundRadius);
}

namespace {
// Four floats in one vector register: the four sides of the view side by side.
typedef float SIDES4 __attribute__((vector_size(16)));
typedef int MASK4 __attribute__((vector_size(16)));
inline SIDES4 Splat(float v) { return SIDES4{v, v, v, v}; }
// Lane L of a row read whole, spread over four lanes by one shuffle.
template <int L>
inline SIDES4 Lane(const VECTOR4& row) {
#if defined(__SSE2__)
  const __m128i v = _mm_castps_si128(_mm_loadu_ps(&row.x));
  return (SIDES4)_mm_castsi128_ps(_mm_shuffle_epi32(v, L * 0x55));
#else
  return Splat(row.v[L]);
#endif
}

// The view test (MESH::OutsideView), inline for the collect pass's own calls.
[[gnu::always_inline]] inline bool OutsideViewOf(const MESH& mesh, const MATRIX& world) {
  const float BoundRadius = mesh.BoundRadius;
  if (!gViewSidesOn || BoundRadius < 0.0f || mesh.IsSkinned()) return false;
  const VECTOR3& c = mesh.BoundCenter;
  SIDES4 sx, sy, sz, sw;
  std::memcpy(&sx, gViewSideRows[0], sizeof sx);
  std::memcpy(&sy, gViewSideRows[1], sizeof sy);
  std::memcpy(&sz, gViewSideRows[2], sizeof sz);
  std::memcpy(&sw, gViewSideRows[3], sizeof sw);
  const VECTOR4* w = world.m;
  // Each side in the mesh's own frame: its distance from the sphere's centre,
  // against the radius stretched as the transform stretches it across that
  // side. Squares spare the root; a NaN anywhere is not out. The four sides
  // are worked out side by side, each sum in the order written.
  const SIDES4 k0 = sx * Lane<0>(w[0]) + sy * Lane<1>(w[0]) + sz * Lane<2>(w[0]);
  const SIDES4 k1 = sx * Lane<0>(w[1]) + sy * Lane<1>(w[1]) + sz * Lane<2>(w[1]);
  const SIDES4 k2 = sx * Lane<0>(w[2]) + sy * Lane<1>(w[2]) + sz * Lane<2>(w[2]);
  const SIDES4 d = Splat(c.x) * k0 + Splat(c.y) * k1 + Splat(c.z) * k2 + sx * Lane<0>(w[3]) + sy * Lane<1>(w[3]) +
                   sz * Lane<2>(w[3]) + sw;
  const SIDES4 r2 = Splat(BoundRadius * BoundRadius);
  const MASK4 out = (d < Splat(0.0f)) & (d * d > r2 * (k0 * k0 + k1 * k1 + k2 * k2));
#if defined(__SSE2__)
  return _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(out))) != 0;
#else
  return (out[0] | out[1] | out[2] | out[3]) != 0;
#endif
}
}  // namespace

bool MESH::OutsideView(const MATRIX& world) const { return OutsideViewOf(*this, world); }

unsigned int MESH::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  const u16 counts[] = {NumFaces, Flags, VertexType, NumPositions, NumNormals, NumTexture0, NumDiffuse};
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(counts), sizeof counts);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&DisplayListBytes), sizeof DisplayListBytes);
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(&Material), sizeof Material);
}

NODE* MESH::Clone(int cflags) const {
  MESH* m = new MESH;
  m->NodeFlags = NodeFlags;
  m->NumFaces = NumFaces;
  m->Flags = Flags;
  m->VertexType = VertexType;
  m->VertexSize = VertexSize;
  m->PosFrac = PosFrac;
  m->NormFrac = NormFrac;
  m->Tex0Frac = Tex0Frac;
  m->NumPositions = NumPositions;
  m->NumNormals = NumNormals;
  m->NumTexture0 = NumTexture0;
  m->NumDiffuse = NumDiffuse;
  m->NumBlendWeights = NumBlendWeights;
  m->DisplayListBytes = DisplayListBytes;
  m->Position = Position;
  m->Normal = Normal;
  m->Texture0 = Texture0;
  m->Diffuse = Diffuse;
  m->DisplayList = DisplayList;
  m->BlendWeight = BlendWeight;
  m->BlendIndex = BlendIndex;
  m->Material = Material;
  m->Which = Which;
  m->BoundCenter = BoundCenter;
  m->BoundRadius = BoundRadius;
  m->SetClone();
  if (IsSkinned()) m->MakeSkinnedBuffers();
  CloneChildrenInto(m, cflags);
  return m;
}

namespace {
// MESH::IsTranslucent, inline for the collect pass.
[[gnu::always_inline]] inline int TranslucentOf(const MESH& mesh) {
  MATERIAL* m = DrawMaterial(mesh.Material);
  SHADER* s = m->Shader;
  if (s && s->CollectType == JUXCOLLECT_OPAQUE) return 0;
  if (s && s->CollectType == JUXCOLLECT_TRANS) return 1;
  if (m->IsTranslucentByLayer()) return 1;
  return gColorStack && gColorStack->Top()->a < 0.999999f;
}
}  // namespace

int MESH::IsTranslucent() const { return TranslucentOf(*this); }

namespace {
// MESH::CollectOpaque and MESH::CollectTranslucent, inline for the collect
// pass's own calls.
[[gnu::always_inline]] inline void QueueOpaque(MESH& mesh, unsigned int f) {
  if (f & kRenderFlagShadowCaster) {
    mesh.CollectTranslucent((f & ~kRenderFlagShadowCaster) | RFLAG_SHADOWCOPY);
    f &= ~kRenderFlagShadowCaster;
  }
  COLLECTMESH* e = TakeOpaqueEntry();
  if (!e) {
    // A full queue: draw now rather than lose the mesh.
    SHADER* s = ShaderOf(mesh.Material);
    if (s) s->Render(&mesh, f & RFLAG_LOW);
    return;
  }
  FillEntry(e, &mesh, f);
  MATERIAL* m = DrawMaterial(mesh.Material);
  SHADER* s = ShaderOf(mesh.Material);
  s->Collect();
  if (!m->FirstMesh) {
    m->NextMaterial = s->FirstMaterial;
    s->FirstMaterial = m;
  }
  e->Next = m->FirstMesh;
  m->FirstMesh = e;
}

[[gnu::always_inline]] inline void QueueTranslucent(MESH& mesh, unsigned int f) {
  if (f & kRenderFlagShadowCaster) {
    mesh.CollectTranslucent((f & ~kRenderFlagShadowCaster) | RFLAG_SHADOWCOPY);
    f &= ~kRenderFlagShadowCaster;
  }
  COLLECTMESH* e = TakeTranslucentEntry();
  if (!e) {
    // A full queue: a shadow copy is dropped, a mesh drawn now, out of order.
    if (!(f & RFLAG_SHADOWCOPY)) {
      SHADER* s = ShaderOf(mesh.Material);
      if (s) s->Render(&mesh, f & RFLAG_LOW);
    }
    return;
  }
  FillEntry(e, &mesh, f);
  e->Z = gZSortBias;
}
}  // namespace

namespace {
// A mesh out of sight whose shadow on the floor may still be in it: the
// shadow's copy is queued when it is. Apart from the common walk, which then
// keeps a small frame of its own.
[[gnu::noinline]] void CollectShadowOutOfView(MESH* mesh, unsigned int rflags) {
  MATRIX flat = gWorldTransform;
  flat.Scale(1.0f, 1.0f, 0.0f);
  flat(3, 2) = gCurrentRenderingViewport ? gCurrentRenderingViewport->ShadowZHeight : 0.0f;
  if (!mesh->OutsideView(flat)) mesh->CollectTranslucent((rflags & ~kRenderFlagShadowCaster) | RFLAG_SHADOWCOPY);
}
}  // namespace

void MESH::Render(unsigned int rflags) {
  if (gRenderPass == 0 && !IsSkinned()) {
    if (OutsideViewOf(*this, gWorldTransform)) {
      if (rflags & kRenderFlagShadowCaster) CollectShadowOutOfView(this, rflags);
      // Nearly every mesh is a leaf: no walk to call.
      if (ChildNode) RenderChildren(rflags);
      return;
    }
    if (TranslucentOf(*this))
      QueueTranslucent(*this, rflags);
    else
      QueueOpaque(*this, rflags);
    if (ChildNode) RenderChildren(rflags);
    return;
  }
  DrawFromWalk(rflags);
}

// A skinned mesh in the collect pass, or any mesh drawn straight from the
// walk (an orthographic viewport, or a queue's own pass).
[[gnu::noinline]] void MESH::DrawFromWalk(unsigned int rflags) {
  if (gRenderPass == 0) {
    ReSkin();
    if (rflags & kRenderFlagShadowCaster) CollectTranslucent((rflags & RFLAG_LOW) | RFLAG_SHADOWCOPY);
  } else if (IsSkinned() && gDrawingSkinnedMeshes) {
    // Drawn straight from the walk (an orthographic viewport): its skin has
    // just filled the bone matrices, so skin now rather than draw buffers
    // that were never written.
    ReSkin();
  }
  SHADER* s = gOverrideShader ? gOverrideShader : ShaderOf(Material);
  if (s) s->Render(this, rflags);
}


void MESH::CollectOpaque(unsigned int f) { QueueOpaque(*this, f); }

void MESH::CollectTranslucent(unsigned int f) { QueueTranslucent(*this, f); }

void MESH::Collide() {
  if (gCollideLocal.Func) gCollideLocal.Func(this);
}

int MESH::GetNextPrimitive(unsigned char* p) {
  if (!DisplayList || !p || p < DisplayList || p >= DisplayList + DisplayListBytes || *p == 0) return 0;
  return *p & ~7;
}

void MESH::ExtractPosition(unsigned char* p, VECTOR3* out) {
  if (!out) return;
  *out = VECTOR3(0, 0, 0);
  if (!p || !DisplayList || !Position) return;
  const unsigned char* end = DisplayList + DisplayListBytes;
  u32 idx;
  if (NumPositions > 255) {
    if (p < DisplayList || p + 2 > end) return;
    idx = static_cast<u32>(p[0] << 8 | p[1]);
  } else {
    if (p < DisplayList || p + 1 > end) return;
    idx = p[0];
  }
  if (idx >= NumPositions) return;
  if (VertexType & VTX_POS_FLOAT) {
    const u8* v = static_cast<const u8*>(Position) + idx * 12;
    *out = VECTOR3(GetBEFloat(v), GetBEFloat(v + 4), GetBEFloat(v + 8));
  } else {
    const u8* v = static_cast<const u8*>(Position) + idx * 6;
    const float s = ldexpf(1.0f, -static_cast<int>(PosFrac));
    *out = VECTOR3(GetBES16(v) * s, GetBES16(v + 2) * s, GetBES16(v + 4) * s);
  }
}

void MESH::ReSkin() {
  if (!IsSkinned() || !Position || !BlendIndex) return;
  const int k = NumBlendWeights;
  if (k > 3) return;
  Which = 1 - Which;
  float* outP = SkinnedPosition[Which];
  float* outN = SkinnedNormal[Which];
  const u8* inP = static_cast<const u8*>(Position);
  const u8* inN = static_cast<const u8*>(Normal);
  const bool normals = outN && inN && NumNormals == NumPositions;
  const float* w = BlendWeight;
  const u8* ix = BlendIndex;
  for (u32 v = 0; v < NumPositions; ++v, ix += k + 1, w += k) {
    const VECTOR3 p(GetBEFloat(inP + v * 12), GetBEFloat(inP + v * 12 + 4), GetBEFloat(inP + v * 12 + 8));
    VECTOR3 n;
    if (normals) n = VECTOR3(GetBEFloat(inN + v * 12), GetBEFloat(inN + v * 12 + 4), GetBEFloat(inN + v * 12 + 8));
    VECTOR3 sp, sn;
    if (k == 0 || w[0] == 1.0f) {
      const MATRIX& m = gBlendMatrix[ix[0]];
      sp = m * p;
      if (normals) sn = m.MulNoTrans(n);
    } else {
      float rem = 1.0f - w[0];
      sp = (gBlendMatrix[ix[0]] * p) * w[0];
      if (normals) sn = gBlendMatrix[ix[0]].MulNoTrans(n) * w[0];
      bool stopped = false;
      for (int j = 1; j <= k - 1; ++j) {
        rem -= w[j];
        sp += (gBlendMatrix[ix[j]] * p) * w[j];
        if (normals) sn += gBlendMatrix[ix[j]].MulNoTrans(n) * w[j];
        if (!(rem > 0.0f)) {
          stopped = true;
          break;
        }
      }
      if (!stopped) {
        sp += (gBlendMatrix[ix[k]] * p) * rem;
        if (normals) sn += gBlendMatrix[ix[k]].MulNoTrans(n) * rem;
      }
      if (normals) {
        const float len = sn.Length();
        if (len > 0.0f) sn = sn * (1.0f / len);
      }
    }
    PutBEFloat(outP + v * 3, sp.x);
    PutBEFloat(outP + v * 3 + 1, sp.y);
    PutBEFloat(outP + v * 3 + 2, sp.z);
    if (normals) {
      PutBEFloat(outN + v * 3, sn.x);
      PutBEFloat(outN + v * 3 + 1, sn.y);
      PutBEFloat(outN + v * 3 + 2, sn.z);
    }
  }
}

// Skin.

SKIN::SKIN() {}
SKIN::~SKIN() {}
const RTTI* SKIN::GetRTTI() const { return &m_RTTI; }

unsigned int SKIN::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  return Adler32(Sum, &NumBlendWeights, 1);
}

NODE* SKIN::Clone(int cflags) const {
  SKIN* s = new SKIN;
  s->NodeFlags = NodeFlags;
  s->NumBlendWeights = NumBlendWeights;
  s->SetClone();
  CloneChildrenInto(s, cflags);
  return s;
}

void SKIN::Render(unsigned int rflags) {
  gBlendMatrixDownloaded = 0;
  gBlendMatrixIdx = 0;
  NODE* skeleton = ChildNode;
  if (!skeleton) {
    gBlendMatrixIdx = -1;
    return;
  }
  const MATRIX saved = gWorldTransform;
  if (!(skeleton->NodeFlags & NODEFLAG_HIDDEN)) skeleton->Render(rflags);
  gWorldTransform = saved;
  gDrawingSkinnedMeshes = 1;
  for (NODE* c = skeleton->SiblingNode; c;) {
    NODE* next = c->SiblingNode;
    if (!(c->NodeFlags & NODEFLAG_HIDDEN)) c->Render(rflags);
    c = next;
  }
  gDrawingSkinnedMeshes = 0;
  gBlendMatrixIdx = -1;
}

}  // namespace JUX
