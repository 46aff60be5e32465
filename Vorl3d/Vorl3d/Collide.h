// Collision queries against a scene tree: where a moving point (a segment) or a
// moving sphere first meets a mesh triangle. A query walks the tree's Collide
// operation; transform nodes keep gWorldTransform current and record themselves
// in gCollideLocal, and every mesh reached runs the query's per-mesh test, which
// reads the triangle strips out of the mesh's display list (or, for a mesh
// that stays where it is, the triangles COLLIDECACHE keeps). Everything is in
// world space.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class NODE;
class MESH;

constexpr int kCollideMaxFaces = 8;

// The result of a query.
struct COLLIDE {
  int NumFaces;              // triangles recorded in Face (0 to 8)
  NODE* Node;                // transform node above the mesh of the nearest hit; null for none
  unsigned int User;         // the query's CollideUser at the nearest hit
  VECTOR3 Face[kCollideMaxFaces][3];  // successive nearer hits, in the order found
  VECTOR3 Point;             // the point (or sphere centre) on the segment at the nearest hit
  VECTOR3 ContactPoint;      // where the triangle was touched
  VECTOR3 Normal;            // unit normal of the hit triangle
  float Time;                // fraction of the segment at the nearest hit; 1.0 for none
  int HitEdge;
};

using COLLIDEMESHFUNC = void (*)(MESH* mesh);

// The query in progress (one global instance).
struct COLLIDELOCAL {
  COLLIDEMESHFUNC Func;      // per-mesh test of the running query
  COLLIDE* CollideData;      // the result being filled
  NODE* CollideNode;         // set by the transform nodes of the walk to themselves
  unsigned int CollideUser;
  int CollideFlag;           // 1 once any triangle was hit
  VECTOR3 RayPos0, RayPos1;  // the segment, world space
  VECTOR3 RayDir;            // RayPos1 - RayPos0; fractions of it are the times
  VECTOR3 RayDirUnit;
  float Radius;              // 0 for the ray query
};

extern COLLIDELOCAL gCollideLocal;

// The queries over scene and everything below it; 1 when a triangle was hit.
int Collide_RayModel(VECTOR3* RayPos0, VECTOR3* RayPos1, NODE* Scene, COLLIDE* CollideData);
int Collide_SphereModel(VECTOR3* RayPos0, VECTOR3* RayPos1, float Radius, NODE* Scene, COLLIDE* CollideData);

// The per-mesh tests (reached through gCollideLocal.Func).
void Collide_RayModelMesh(MESH* mesh);
void Collide_SphereModelMesh(MESH* mesh);

// The leading triangle strips of raw display-list bytes, in order: each(first
// vertex, vertex count) for every one. The walk ends at the first other
// primitive, at a zero byte, and at a strip that claims more vertices than the
// list holds (a malformed list is never read past its end).
template <class F>
void Collide_ForEachStrip(unsigned char* list, u32 bytes, u32 vertexSize, F each) {
  constexpr u8 kPrimTriangleStrip = 0x98;
  if (!list || vertexSize == 0) return;
  unsigned char* p = list;
  unsigned char* const end = list + bytes;
  for (;;) {
    if (p >= end || *p == 0 || (*p & ~7) != kPrimTriangleStrip) return;
    ++p;
    if (end - p < 2) return;
    const u32 count = static_cast<u32>(p[0] << 8 | p[1]);
    p += 2;
    if (static_cast<u64>(count) * vertexSize > static_cast<u64>(end - p)) return;
    each(p, count);
    p += count * vertexSize;
  }
}

// Reads a vertex's position; vertex points at the vertex inside the list.
using COLLIDEPOSFUNC = void (*)(void* context, unsigned char* vertex, VECTOR3* out);
// The strip walk of the per-mesh tests over raw display-list bytes: the
// triangles of every leading triangle strip, carried through gWorldTransform
// and tested with the running query. The walk ends at the first other
// primitive, at a zero byte, and at anything that would run past the end of the
// list.
void Collide_DisplayList(unsigned char* list, u32 bytes, u32 vertexSize, COLLIDEPOSFUNC position, void* context);
// Tests one triangle (corners in the order of the walk) with the running
// query; nothing when no query runs. The kept triangles of COLLIDECACHE come
// through here.
void Collide_TestTriangle(VECTOR3* a, VECTOR3* b, VECTOR3* c);

// Primitives.
int Collide_GetMajorAxis(VECTOR3* n);
int Collide_PointInTriangle(VECTOR3* p, VECTOR3* a, VECTOR3* b, VECTOR3* c, int axis);
int Collide_RaySphere(VECTOR3* ray0, VECTOR3* ray1, VECTOR3* center, float radius);
int Collide_RaySphere(VECTOR3* ray0, VECTOR3* ray1, VECTOR3* center, float radius, float* t);
void Collide_ClosestPointOnTriangle(VECTOR3* result, VECTOR3* p, VECTOR3* a, VECTOR3* b, VECTOR3* c);

}  // namespace JUX
