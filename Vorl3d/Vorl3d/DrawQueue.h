// The two draw queues of a perspective viewport: opaque meshes chained per
// shader and material, and translucent meshes sorted back to front.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class MESH;
class CAMERA;

// What every entry's collect writes and its draw reads (the world matrix, the
// mesh, the chain, the flags, the sort bias) lies together at the front; the
// colour and the texture matrix, kept only when the flags say so, after it.
struct COLLECTMESH {
  MATRIX Matrix;
  MESH* Mesh;
  COLLECTMESH* Next;
  u32 RFlags;
  float Z;
  VECTOR4 ColorMatrixP;
  MATRIX TextureMatrixP;
};

struct TRANSLUCENTZ {
  float Z;
  TRANSLUCENTZ* Next;
  TRANSLUCENTZ* Prev;
  COLLECTMESH* T;
};

constexpr int kTranslucentZNodes = 4096;

extern COLLECTMESH* gOpaqueMesh;
extern COLLECTMESH* gTranslucentMesh;
extern u16 gNumOpaqueMeshes;
extern u16 gNumTranslucentMeshes;
extern TRANSLUCENTZ* gTranslucentZ;
extern u8 gRenderPass;      // 0 collect, 1 opaque queue, 2 translucent queue / orthographic
extern u32 gDroppedMeshes;  // entries refused by full queues since start-up
extern u32 gFrameCount;

// The start-up's queues, sized from the tunables (made once).
void InitDrawQueues();
// The entries each queue holds (0 until InitDrawQueues makes them).
extern u16 gOpaqueCapacity;
extern u16 gTranslucentCapacity;
// The next free entry of a queue, or null when it is full (inline: every
// mesh collected takes one).
inline COLLECTMESH* TakeOpaqueEntry() {
  if (gNumOpaqueMeshes < gOpaqueCapacity) return &gOpaqueMesh[gNumOpaqueMeshes++];
  ++gDroppedMeshes;
  return nullptr;
}
inline COLLECTMESH* TakeTranslucentEntry() {
  if (gNumTranslucentMeshes < gTranslucentCapacity) return &gTranslucentMesh[gNumTranslucentMeshes++];
  ++gDroppedMeshes;
  return nullptr;
}
void ResetDrawQueues();
void PurgeOpaqueMeshes();
void PurgeTranslucentMeshes(const CAMERA* camera);
// The sorted list's head for the entries collected (what PurgeTranslucentMeshes
// draws, in order); exposed so that the order can be checked.
TRANSLUCENTZ* SortTranslucentMeshes(const CAMERA* camera);

}  // namespace JUX
