// SEAM: the bounding-box and level-of-detail nodes of model files. Their
// classes come with the small scene nodes, which do not exist yet; until they
// do, a model's BBOX record becomes a plain group node (its fields read and
// dropped) and a LOD record a plain group that shows all its children. Delete
// this file and build JUX::BBOX / JUX::LOD in Model.cpp when they land.
#pragma once
#include "Vorl3d/Vorl3d/Node.h"

namespace JUX {
inline NODE* SeamMakeBBox(const float (&)[3], const float (&)[3], const float (&)[3], float, bool flat) {
  NODE* n = new NODE;
  if (flat) n->NodeFlags |= NODEFLAG_LIGHT1;  // the flat-box bit the real node carries
  return n;
}
inline NODE* SeamMakeLod() { return new NODE; }
}  // namespace JUX
