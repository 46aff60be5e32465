// A mesh's collision triangles kept in world space between queries. Most of
// what the minigames query (a bowl, walls, a track) stands still, and walking
// its display list again for every ray (reading each position, carrying it
// through the world transform) was most of their frame. Once a mesh is met
// twice under the same world transform, its strips are carried through that
// transform once and kept with a box per triangle and, for a large mesh, a
// grid over its box; a query then tests only the triangles whose boxes its
// segment (widened by the sphere's radius) can reach, in the walk's own
// order, so it finds exactly what the walk finds. One mesh is often queried
// under several placements in turn (a set of targets sharing one model, each
// placed by its own matrix), so a few placements are kept side by side, the
// one met longest ago making way for a new one. A mesh met under a transform
// it was not met under just before is walked as before.
#pragma once
#include <memory>
#include <vector>

#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class MESH;

class COLLIDECACHE {
 public:
  COLLIDECACHE();
  ~COLLIDECACHE();
  COLLIDECACHE(const COLLIDECACHE&) = delete;
  COLLIDECACHE& operator=(const COLLIDECACHE&) = delete;

  // The per-mesh test of the running query (ray or sphere).
  static void Test(MESH* mesh);

  // For tests and measurements: the placements kept, whether any has its
  // triangles built, and the triangles and grid of the one met last.
  u32 NumPlacements() const { return static_cast<u32>(Placements.size()); }
  bool IsBuilt() const;
  u32 NumTriangles() const;
  bool HasGrid() const;

  static constexpr u32 kMaxPlacements = 8;

 private:
  struct PLACEMENT;
  // The placement under gWorldTransform, made (met false) when there is none.
  PLACEMENT& Find(bool* met);

  std::vector<std::unique_ptr<PLACEMENT>> Placements;
  PLACEMENT* Last = nullptr;
  u32 Clock = 0;  // counts the queries, to find the placement met longest ago
};

}  // namespace JUX
