// The per-mesh tests: the mesh's triangles through COLLIDECACHE, which walks
// the display list or tests the triangles it keeps.
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/CollideCache.h"

namespace JUX {
void Collide_RayModelMesh(MESH* mesh) { COLLIDECACHE::Test(mesh); }
void Collide_SphereModelMesh(MESH* mesh) { COLLIDECACHE::Test(mesh); }
}  // namespace JUX
