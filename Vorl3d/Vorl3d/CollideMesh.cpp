// The per-mesh tests: the strip walk over a mesh's own display list.
#include "Vorl3d/Vorl3d/Collide.h"

#include "Vorl3d/Vorl3d/Mesh.h"

namespace JUX {
namespace {
void MeshPosition(void* context, unsigned char* vertex, VECTOR3* out) {
  static_cast<MESH*>(context)->ExtractPosition(vertex, out);
}
void WalkMesh(MESH* mesh) {
  if (!mesh) return;
  Collide_DisplayList(mesh->DisplayList, mesh->DisplayListBytes, mesh->VertexSize, MeshPosition, mesh);
}
}  // namespace
void Collide_RayModelMesh(MESH* mesh) { WalkMesh(mesh); }
void Collide_SphereModelMesh(MESH* mesh) { WalkMesh(mesh); }
}  // namespace JUX

