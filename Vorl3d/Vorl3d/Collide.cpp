/*
 * Finds the earliest hit of a moving point or sphere on a scene's triangles. RunQuery resets the
 * result, fills gCollideLocal, chooses the triangle test and starts the walk with scene->Collide.
 * Triangles then arrive through Collide_DisplayList or Collide_TestTriangle, which point gpVert0
 * to gpVert2 at the corners and run the test; RecordHit stores a hit that is earlier than the one
 * held. This state is global, so one query must finish before another starts.
 */
#include "Vorl3d/Vorl3d/Collide.h"

#include <cmath>

#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

COLLIDELOCAL gCollideLocal = {};

namespace {

// The corners of the triangle under test: pointers into the walk's ring of
// three slots, so that each strip vertex is read and transformed once.
VECTOR3* gpVert0 = nullptr;
VECTOR3* gpVert1 = nullptr;
VECTOR3* gpVert2 = nullptr;

using TRIANGLETEST = void (*)();
TRIANGLETEST gTriangleTest = nullptr;

// Callers have already checked that t is earlier than the stored time, so the single fields end up
// describing the earliest hit. Faces are added, not replaced, until the array is full, and are
// copied because the corner slots get reused.
void RecordHit(float t, const VECTOR3& contact, const VECTOR3& n) {
  COLLIDELOCAL& q = gCollideLocal;
  COLLIDE* r = q.CollideData;
  q.CollideFlag = 1;
  r->Time = t;
  r->HitEdge = 0;
  r->Normal = n;
  r->ContactPoint = contact;
  r->Node = q.CollideNode;
  r->User = q.CollideUser;
  if (r->NumFaces < kCollideMaxFaces) {
    r->Face[r->NumFaces][0] = *gpVert0;
    r->Face[r->NumFaces][1] = *gpVert1;
    r->Face[r->NumFaces][2] = *gpVert2;
    ++r->NumFaces;
  }
}

void RayTriangle() {
  const COLLIDELOCAL& q = gCollideLocal;
  VECTOR3& a = *gpVert0;
  VECTOR3& b = *gpVert1;
  VECTOR3& c = *gpVert2;
  VECTOR3 n = (b - a) ^ (c - b);
  // A triangle with almost no area has no usable normal, so it is dropped before Normalize.
  if (fabsf(n.x) < 1e-6f && fabsf(n.y) < 1e-6f && fabsf(n.z) < 1e-6f) return;
  n.Normalize();
  const float d = -(a * n);
  const float s0 = q.RayPos0 * n + d;
  const float s1 = q.RayPos1 * n + d;
  if (s0 * s1 > 0.0f) return;
  // The signed distances give the crossing as a fraction of the segment: s0 = 3 and s1 = -1 give t
  // = 0.75.
  const float t = s0 / (s0 - s1);
  // Written so that a segment lying in the plane (0 / 0) is skipped too.
  if (!(t >= 0.0f && t < q.CollideData->Time)) return;
  VECTOR3 p = q.RayPos0 + q.RayDir * t;
  if (!Collide_PointInTriangle(&p, &a, &b, &c, Collide_GetMajorAxis(&n))) return;
  RecordHit(t, p, n);
}

void SphereTriangle() {
  COLLIDELOCAL& q = gCollideLocal;
  VECTOR3& a = *gpVert0;
  VECTOR3& b = *gpVert1;
  VECTOR3& c = *gpVert2;
  const float radius = q.Radius;
  VECTOR3 n = (b - a) ^ (c - b);
  n.Normalize();
  float d = -(a * n);
  // Face the plane towards the start.
  if (q.RayPos0 * n + d < 0.0f) {
    n = -n;
    d = -d;
  }
  const float s0 = q.RayPos0 * n + d;
  const float s1 = q.RayPos1 * n + d;
  if (s1 > s0) return;                     // moving away
  if (s0 > radius && s1 > radius) return;  // never within reach of the plane
  float t;
  VECTOR3 k;
  if (s0 <= radius) {
    t = 0.0f;
    // The sphere already reaches the plane at the start, so the contact candidate is the start
    // projected onto the plane.
    k = q.RayPos0 - n * s0;
  } else {
    const VECTOR3 k0 = q.RayPos0 - n * radius;  // the sphere's point nearest the plane
    // Here s0 > radius >= s1, so the divisor is negative, not zero. With s0 = 5, s1 = -3 and
    // radius 1, t is -4 / -8 = 0.5.
    t = (a * n - k0 * n) / (q.RayDir * n);
    if (t < 0.0f) return;
    k = k0 + q.RayDir * t;
  }
  if (!Collide_PointInTriangle(&k, &a, &b, &c, Collide_GetMajorAxis(&n))) {
    // The plane is met outside the triangle: the sphere may still catch an
    // edge; find when it reaches the edge point nearest its start.
    Collide_ClosestPointOnTriangle(&k, &q.RayPos0, &a, &b, &c);
    // Instead of moving the sphere to k, k is moved backwards to the sphere at its start; both
    // take the same time. For radius 1, a move of 10 along x and k at x = 6, the entry is at x =
    // 1, so t = 0.5.
    VECTOR3 back = k - q.RayDir;
    if (!Collide_RaySphere(&k, &back, &q.RayPos0, radius, &t)) return;
  }
  if (!(t >= 0.0f && t < q.CollideData->Time)) return;
  RecordHit(t, k, n);
}

int RunQuery(COLLIDEMESHFUNC func, TRIANGLETEST test, VECTOR3* pos0, VECTOR3* pos1, float radius, NODE* scene,
             COLLIDE* data) {
  COLLIDELOCAL& q = gCollideLocal;
  q.Func = func;
  q.CollideData = data;
  q.CollideNode = nullptr;
  q.CollideUser = 0;
  // Time begins at the segment's end and the tests accept only smaller values, so it doubles as
  // the nearest hit so far; contact exactly at the end does not count.
  data->Time = 1.0f;
  data->NumFaces = 0;
  data->Node = nullptr;
  data->User = 0;
  q.CollideFlag = 0;
  // The result is reset before this check, so a missing argument reads as a miss.
  if (!scene || !pos0 || !pos1) return 0;
  gTriangleTest = test;
  q.Radius = radius;
  q.RayPos0 = *pos0;
  q.RayPos1 = *pos1;
  q.RayDir = q.RayPos1 - q.RayPos0;
  q.RayDirUnit = q.RayDir;
  q.RayDirUnit.Normalize();
  gWorldTransform = gTransformStack ? *gTransformStack->Top() : MATRIX::Identity();
  scene->Collide();
  // Point lies on the path of the moving centre; for a sphere it differs from ContactPoint, which
  // lies on the triangle.
  if (q.CollideFlag) data->Point = q.RayPos0 + (q.RayPos1 - q.RayPos0) * data->Time;
  return q.CollideFlag;
}

}  // namespace

int Collide_RayModel(VECTOR3* RayPos0, VECTOR3* RayPos1, NODE* Scene, COLLIDE* CollideData) {
  if (!CollideData) return 0;
  return RunQuery(Collide_RayModelMesh, RayTriangle, RayPos0, RayPos1, 0.0f, Scene, CollideData);
}

int Collide_SphereModel(VECTOR3* RayPos0, VECTOR3* RayPos1, float Radius, NODE* Scene, COLLIDE* CollideData) {
  if (!CollideData) return 0;
  return RunQuery(Collide_SphereModelMesh, SphereTriangle, RayPos0, RayPos1, Radius, Scene, CollideData);
}

void Collide_DisplayList(unsigned char* list, u32 bytes, u32 vertexSize, COLLIDEPOSFUNC position, void* context) {
  if (!position || !gTriangleTest || !gCollideLocal.CollideData) return;
  VECTOR3 ring[3];
  Collide_ForEachStrip(list, bytes, vertexSize, [&](unsigned char* p, u32 count) {
    if (count < 3) return;
    VECTOR3 v;
    position(context, p, &v);
    ring[0] = gWorldTransform * v;
    position(context, p + vertexSize, &v);
    ring[1] = gWorldTransform * v;
    gpVert0 = &ring[0];
    gpVert1 = &ring[1];
    gpVert2 = &ring[2];
    int i = 2;
    for (u32 k = 2; k < count; ++k) {
      position(context, p + k * vertexSize, &v);
      ring[i] = gWorldTransform * v;
      gTriangleTest();
      // The swap keeps the winding consistent along the strip. The triangles come out as v0 v1 v2,
      // then v2 v1 v3, then v3 v4 v2.
      VECTOR3* swap = gpVert0;
      gpVert0 = gpVert2;
      gpVert2 = swap;
      // The next slot holds the oldest vertex, which the coming triangle no longer needs.
      i = (i + 1) % 3;
    }
  });
}

// The corners are used untransformed, so they must be in the same space as the query's segment.
void Collide_TestTriangle(VECTOR3* a, VECTOR3* b, VECTOR3* c) {
  if (!gTriangleTest || !gCollideLocal.CollideData) return;
  gpVert0 = a;
  gpVert1 = b;
  gpVert2 = c;
  gTriangleTest();
}

// Dropping the largest component of the normal leaves the projection with the most area. Ties go
// to x, then y.
int Collide_GetMajorAxis(VECTOR3* n) {
  const float x = fabsf(n->x), y = fabsf(n->y), z = fabsf(n->z);
  if (x >= y && x >= z) return 0;
  if (y >= z) return 1;
  return 2;
}

int Collide_PointInTriangle(VECTOR3* p, VECTOR3* a, VECTOR3* b, VECTOR3* c, int axis) {
  // Work in the plane of the two coordinates the axis leaves.
  int iu, iw;
  switch (axis) {
    case 0:
      iu = 1;
      iw = 2;
      break;
    case 1:
      iu = 2;
      iw = 0;
      break;
    default:
      iu = 0;
      iw = 1;
      break;
  }
  const float au = (*a)[iu], aw = (*a)[iw];
  const float bu = (*b)[iu] - au, bw = (*b)[iw] - aw;
  const float cu = (*c)[iu] - au, cw = (*c)[iw] - aw;
  const float pu = (*p)[iu] - au, pw = (*p)[iw] - aw;
  const float den = bu * cw - cu * bw;
  if (fabsf(den) < 1e-6f) return 0;
  // s and r are the weights of b and c. For a = (0,0), b = (4,0), c = (0,4) and p = (1,1), den is
  // 16 and both are 0.25, so p is inside; edges count as inside.
  const float s = (pu * cw - pw * cu) / den;
  if (s < 0.0f) return 0;
  const float r = (pw * bu - pu * bw) / den;
  if (!(r >= 0.0f)) return 0;
  return s + r <= 1.0f;
}

int Collide_RaySphere(VECTOR3* ray0, VECTOR3* ray1, VECTOR3* center, float radius) {
  const VECTOR3 d = *center - *ray0;
  const float d2 = d.Length2();
  const float r2 = radius * radius;
  if (d2 <= r2) return 1;  // starts inside
  const VECTOR3 v = *ray1 - *ray0;
  const float v2 = v.Length2();
  // A segment of no length that starts outside never reaches the sphere.
  if (v2 == 0.0f) return 0;
  const float p = d * v;
  if (p < 0.0f) return 0;
  // The squared distance from the centre to the line. v is not normalised, so p / v2 is the
  // fraction along the segment.
  const float q = d2 - p * p / v2;
  if (q > r2) return 0;
  if (p <= v2) return 1;  // the closest approach lies on the segment
  // The closest approach lies past the end, but the sphere may begin before it. From 0 to 4 with
  // centre 5 and radius 2, 20 - 8 = 12 is within 16: a hit.
  return p - sqrtf(v2 * (r2 - q)) <= v2;
}

// Unlike the overload without t, this does not test the far end: t may exceed 1 and the caller
// must compare it. A centre behind the start is a miss even when the start is inside.
int Collide_RaySphere(VECTOR3* ray0, VECTOR3* ray1, VECTOR3* center, float radius, float* t) {
  const VECTOR3 v = *ray1 - *ray0;
  const float len = v.Length();
  if (len == 0.0f) return 0;
  const VECTOR3 u = v / len;
  const VECTOR3 d = *center - *ray0;
  const float p = d * u;
  const float e = radius * radius - (d.Length2() - p * p);
  if (p < 0.0f || e < 0.0f) return 0;
  float entry = (p - sqrtf(e)) / len;
  if (entry < 0.0f) entry = 0.0f;  // starts inside
  if (t) *t = entry;
  return 1;
}

namespace {
float ClosestPointOnLine(VECTOR3* result, VECTOR3* p, VECTOR3* a, VECTOR3* b) {
  const VECTOR3 e = *b - *a;
  const float s = (*p - *a) * e;
  const float e2 = e.Length2();
  // When a and b coincide, s and e2 are both 0 and this branch avoids the division.
  if (s <= 0.0f) {
    *result = *a;
  } else if (s >= e2) {
    *result = *b;
  } else {
    *result = *a + e * (s / e2);
  }
  return (*p - *result).Length2();
}
}  // namespace

// Considers the edges alone, so a point over the face still gets an edge point. SphereTriangle
// calls it after the face test has failed.
void Collide_ClosestPointOnTriangle(VECTOR3* result, VECTOR3* p, VECTOR3* a, VECTOR3* b, VECTOR3* c) {
  VECTOR3 best;
  float bestD = ClosestPointOnLine(&best, p, a, b);
  VECTOR3 q;
  float dq = ClosestPointOnLine(&q, p, b, c);
  if (dq < bestD) {
    bestD = dq;
    best = q;
  }
  dq = ClosestPointOnLine(&q, p, c, a);
  if (dq < bestD) best = q;
  *result = best;
}

}  // namespace JUX
