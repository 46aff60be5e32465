// SEAM: the collision query record. Collision queries do not exist yet; the
// transform nodes of a collision walk only record themselves in CollideNode, so
// this is the one field they need. Delete this file when the collision record
// lands and include that instead.
#pragma once

namespace JUX {
class NODE;
struct COLLIDELOCAL {
  NODE* CollideNode;
};
extern COLLIDELOCAL gCollideLocal;
}  // namespace JUX
