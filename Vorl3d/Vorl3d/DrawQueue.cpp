#include "Vorl3d/Vorl3d/DrawQueue.h"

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

namespace {
u16 sOpaqueCapacity = 0;
u16 sTranslucentCapacity = 0;
}  // namespace

void InitDrawQueues() {
  if (!gOpaqueMesh) {
    sOpaqueCapacity = gMaxOpaqueMeshes;
    gOpaqueMesh = new COLLECTMESH[sOpaqueCapacity ? sOpaqueCapacity : 1];
  }
  if (!gTranslucentMesh) {
    // The sort list has a node per entry: never more entries than nodes.
    sTranslucentCapacity = gMaxTranslucentMeshes > kTranslucentZNodes ? kTranslucentZNodes : gMaxTranslucentMeshes;
    gTranslucentMesh = new COLLECTMESH[sTranslucentCapacity ? sTranslucentCapacity : 1];
  }
  if (!gTranslucentZ) gTranslucentZ = new TRANSLUCENTZ[kTranslucentZNodes];
  ResetDrawQueues();
}

COLLECTMESH* TakeOpaqueEntry() {
  if (!gOpaqueMesh || gNumOpaqueMeshes >= sOpaqueCapacity) {
    ++gDroppedMeshes;
    return nullptr;
  }
  return &gOpaqueMesh[gNumOpaqueMeshes++];
}

COLLECTMESH* TakeTranslucentEntry() {
  if (!gTranslucentMesh || gNumTranslucentMeshes >= sTranslucentCapacity) {
    ++gDroppedMeshes;
    return nullptr;
  }
  return &gTranslucentMesh[gNumTranslucentMeshes++];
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
  TRANSLUCENTZ* head = &gTranslucentZ[0];
  TRANSLUCENTZ* finger = head;
  for (int i = 1; i < n; ++i) {
    TRANSLUCENTZ* node = &gTranslucentZ[i];
    const float key = node->Z;
    if (key > finger->Z) {
      // Towards the head while the key is greater.
      TRANSLUCENTZ* at = finger;
      while (at && key > at->Z) at = at->Prev;
      if (!at) {
        node->Next = head;
        head->Prev = node;
        head = node;
      } else {
        node->Prev = at;
        node->Next = at->Next;
        if (at->Next) at->Next->Prev = node;
        at->Next = node;
      }
    } else if (key <= finger->Z) {
      // Towards the tail while the key is not smaller.
      TRANSLUCENTZ* at = finger;
      TRANSLUCENTZ* last = finger;
      while (at && key <= at->Z) {
        last = at;
        at = at->Next;
      }
      if (!at) {
        last->Next = node;
        node->Prev = last;
      } else {
        node->Next = at;
        node->Prev = at->Prev;
        if (at->Prev) at->Prev->Next = node;
        else head = node;
        at->Prev = node;
      }
    } else {
      continue;  // a key that does not compare (not a number) stays out, and is no finger
    }
    finger = node;
  }
  return head;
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
