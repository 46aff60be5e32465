// A mesh's collision triangles kept in world space between queries. Most of
// what the minigames query (a bowl, walls, a track) stands still, and walking
// its display list again for every ray (reading each position, carrying it
// through the world transform) was most of their frame. Once a mesh is met
// twice under the same world transform, its strips are carried through that
// transform once and kept with a box per triangle and, for a large mesh, a
// grid over its box; a query then tests only the triangles whose boxes its
// segment (widened by the sphere's radius) can reach, in the walk's own
// order, so it finds exactly what the walk finds. A mesh met under another
// transform is walked as before until it stays put again.
#pragma once
#include <vector>

#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class MESH;

class COLLIDECACHE {
 public:
  // The per-mesh test of the running query (ray or sphere).
  static void Test(MESH* mesh);

  // Triangles kept (0 until built); for tests and measurements.
  u32 NumTriangles() const { return static_cast<u32>(Corners.size() / 3); }
  bool IsBuilt() const { return Built; }
  bool HasGrid() const { return !CellStart.empty(); }

 private:
  void Build(MESH* mesh);
  void MakeGrid();
  void Query();
  void TestTriangle(u32 t);
  bool BoxMeetsQuery(const float* box) const;

  MATRIX World;  // the world transform the mesh was last met under
  bool Seen = false;
  bool Built = false;
  std::vector<VECTOR3> Vertices;  // world space, as the walk carries them
  std::vector<u32> Corners;       // three vertices a triangle, in the walk's corner order
  std::vector<float> Boxes;       // six a triangle: low x, y, z, high x, y, z
  float Low[3] = {}, High[3] = {};
  // The grid (large meshes only): cells of Size over [Low, High], each
  // listing the triangles whose boxes reach into it.
  int Dim[3] = {};
  float Size[3] = {};
  std::vector<u32> CellStart, CellTriangles;
  std::vector<u64> Marks;  // the query's triangles, one bit each
  // The query's box.
  float QLow[3] = {}, QHigh[3] = {};
};

}  // namespace JUX
