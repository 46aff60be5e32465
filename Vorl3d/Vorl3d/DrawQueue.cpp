#include "Vorl3d/Vorl3d/DrawQueue.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

COLLECTMESH* gOpaqueMesh = nullptr;
COLLECTMESH* gTranslucentMesh = nullptr;
u16 gNumOpaqueMeshes = 0;
u16 gNumTranslucentMeshes = 0;
TRANSLUCENTZ* gTranslucentZ = nullptr;
u8 gRenderPass = 2;
u32 gDroppedMeshes = 0;
u32 gFrameCount = 0;

u16 gOpaqueCapacity = 0;
u16 gTranslucentCapacity = 0;

void InitDrawQueues() {
  if (!gOpaqueMesh) {
    gOpaqueCapacity = gMaxOpaqueMeshes;
    gOpaqueMesh = new COLLECTMESH[gOpaqueCapacity ? gOpaqueCapacity : 1];
  }
  if (!gTranslucentMesh) {
    // The sort list has a node per entry: never more entries than nodes.
    gTranslucentCapacity = gMaxTranslucentMeshes > kTranslucentZNodes ? kTranslucentZNodes : gMaxTranslucentMeshes;
    gTranslucentMesh = new COLLECTMESH[gTranslucentCapacity ? gTranslucentCapacity : 1];
  }
  if (!gTranslucentZ) gTranslucentZ = new TRANSLUCENTZ[kTranslucentZNodes];
  ResetDrawQueues();
}

void ResetDrawQueues() {
  gNumOpaqueMeshes = 0;
  gNumTranslucentMeshes = 0;
  gZSortBias = 0.0f;
  gFirstShader = nullptr;
}

void PurgeOpaqueMeshes() {
  while (gFirstShader) {
    SHADER* s = gFirstShader;
    s->Purge();
    gFirstShader = s->NextShader;
    s->NextShader = nullptr;
  }
}

namespace {
// The sort keys: a key that orders as the entry is drawn (far first, then the
// order collected) in one integer each: the depth's bits, made to order as
// unsigned integers do and turned round, above the entry's number.
u64 sKeys[kTranslucentZNodes];

u64 FarFirstKey(float z, int index) {
  if (z == 0.0f) z = 0.0f;  // a negative zero ties with zero
  u32 bits;
  std::memcpy(&bits, &z, sizeof bits);
  const u32 ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return static_cast<u64>(~ascending) << 32 | static_cast<u32>(index);
}

// Below this many entries a comparison sort is the cheaper.
constexpr int kRadixSortFrom = 96;
u64 sSpareKeys[kTranslucentZNodes];

// The keys in order, for a long list: sorted by the depth (the keys' upper
// half) a byte at a time from the lowest, each pass keeping the order of the
// pass before among equal bytes. The keys come in the order collected (their
// lower half rising), so equal depths keep that order, and the result is the
// order of the whole keys. No comparison to guess wrong: a long list's sort
// cost its time in mispredicted branches. A byte every depth shares is passed
// over (the sign and the exponent's top bits mostly are).
void RadixSortKeys(int m) {
  // Each byte value's four counts (one a byte of the depth) side by side, so
  // that the runs' starts of all four are summed in one vector step a value:
  // a list of a few hundred entries spent half its sort on that walk.
  alignas(16) u32 count[256][4];
  std::memset(count, 0, sizeof count);
  for (int i = 0; i < m; ++i) {
    const u32 d = static_cast<u32>(sKeys[i] >> 32);
    ++count[d & 0xFF][0];
    ++count[(d >> 8) & 0xFF][1];
    ++count[(d >> 16) & 0xFF][2];
    ++count[d >> 24][3];
  }
  const u32 first = static_cast<u32>(sKeys[0] >> 32);
  bool pass[4];
  for (int b = 0; b < 4; ++b) pass[b] = count[(first >> (8 * b)) & 0xFF][b] != static_cast<u32>(m);
  // Where each byte value's run starts, for the four bytes in one walk.
#if defined(__SSE2__)
  __m128i sum = _mm_setzero_si128();
  for (int v = 0; v < 256; ++v) {
    __m128i* at = reinterpret_cast<__m128i*>(count[v]);
    const __m128i k = _mm_load_si128(at);
    _mm_store_si128(at, sum);
    sum = _mm_add_epi32(sum, k);
  }
#else
  u32 sum[4] = {0, 0, 0, 0};
  for (int v = 0; v < 256; ++v) {
    for (int b = 0; b < 4; ++b) {
      const u32 k = count[v][b];
      count[v][b] = sum[b];
      sum[b] += k;
    }
  }
#endif
  u64* from = sKeys;
  u64* to = sSpareKeys;
  for (int b = 0; b < 4; ++b) {
    if (!pass[b]) continue;
    const int shift = 32 + 8 * b;
    u32* c = &count[0][b];
    for (int i = 0; i < m; ++i) {
      const u64 k = from[i];
      to[c[4 * ((k >> shift) & 0xFF)]++] = k;
    }
    u64* t = from;
    from = to;
    to = t;
  }
  if (from != sKeys) std::memcpy(sKeys, from, static_cast<size_t>(m) * sizeof *sKeys);
}
}  // namespace

TRANSLUCENTZ* SortTranslucentMeshes(const CAMERA* camera) {
  const int n = gNumTranslucentMeshes;
  if (n == 0 || !gTranslucentZ) return nullptr;
  const MATRIX view = camera ? camera->ViewMatrix : MATRIX::Identity();
  for (int i = 0; i < n; ++i) {
    // Element (3, 2) of view x the entry's matrix, and only that, summed in
    // the product's own order.
    const VECTOR4& t = gTranslucentMesh[i].Matrix.m[3];
    const float z = t.x * view.m[0].z + t.y * view.m[1].z + t.z * view.m[2].z + t.w * view.m[3].z;
    gTranslucentZ[i].Z = gTranslucentMesh[i].Z + z;
    gTranslucentZ[i].T = &gTranslucentMesh[i];
    gTranslucentZ[i].Next = gTranslucentZ[i].Prev = nullptr;
  }
  // The list is built as the first entry's key compares: a key that is not a
  // number stays out, and when the first is such a key it is the whole list.
  if (gTranslucentZ[0].Z != gTranslucentZ[0].Z) return &gTranslucentZ[0];
  int m = 0;
  bool sorted = true;
  for (int i = 0; i < n; ++i) {
    const float z = gTranslucentZ[i].Z;
    if (z != z) continue;
    sKeys[m] = FarFirstKey(z, i);
    if (m > 0 && sKeys[m] < sKeys[m - 1]) sorted = false;
    ++m;
  }
  // A scene that did not change comes in order: nothing to sort.
  if (!sorted) {
    if (m >= kRadixSortFrom)
      RadixSortKeys(m);
    else
      std::sort(sKeys, sKeys + m);
  }
  TRANSLUCENTZ* prev = nullptr;
  for (int i = 0; i < m; ++i) {
    TRANSLUCENTZ* node = &gTranslucentZ[static_cast<u32>(sKeys[i])];
    node->Prev = prev;
    if (prev) prev->Next = node;
    prev = node;
  }
  return &gTranslucentZ[static_cast<u32>(sKeys[0])];
}

void PurgeTranslucentMeshes(const CAMERA* camera) {
  if (gNumTranslucentMeshes == 0) return;
  TRANSLUCENTZ* head = SortTranslucentMeshes(camera);
  GXSetZMode(GX_TRUE, GX_LEQUAL, GX_FALSE);
  GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
  SetZCompareLoc(1);
  const u32 clockwise = gRenderFlags.Clockwise;
  for (TRANSLUCENTZ* z = head; z; z = z->Next) {
    COLLECTMESH* t = z->T;
    MESH* m = t->Mesh;
    if (!m) continue;
    gRenderFlags.Clockwise = (t->RFlags & RFLAG_CLOCKWISE) ? 1 : 0;
    if (t->RFlags & RFLAG_SHADOWCOPY) {
      if (!gShadowMaterial || !gShadowMaterial->Shader) continue;
      MATRIX world = t->Matrix;
      world.Scale(1.0f, 1.0f, 0.0f);
      world(3, 2) = gCurrentRenderingViewport ? gCurrentRenderingViewport->ShadowZHeight : 0.0f;
      gWorldTransform = world;
      gColorStack->Push(VECTOR4(0, 0, 0, 0.5f));
      MATERIAL* own = m->Material;
      m->Material = gShadowMaterial;
      gShadowMaterial->Shader->Render(m, t->RFlags & RFLAG_LOW);
      m->Material = own;
      gColorStack->Pop();
    } else {
      gWorldTransform = t->Matrix;
      if (t->RFlags & RFLAG_COLOR) gColorStack->Push(t->ColorMatrixP);
      if (t->RFlags & RFLAG_TEXMTX) gTextureStack->Push(t->TextureMatrixP);
      MATERIAL* mat = m->Material;
      SHADER* s = mat && mat->Shader ? mat->Shader : gDefaultShader;
      if (s) s->Render(m, t->RFlags & RFLAG_LOW);
      if (t->RFlags & RFLAG_TEXMTX) gTextureStack->Pop();
      if (t->RFlags & RFLAG_COLOR) gColorStack->Pop();
    }
  }
  gRenderFlags.Clockwise = clockwise;
}

}  // namespace JUX
