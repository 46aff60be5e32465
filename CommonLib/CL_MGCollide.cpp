/*
 * Runs sphere and ray queries against a mesh and turns their contacts into bounced velocities,
 * surface frames and drop shadows. Sweeps and casts both go through Query, which sets the
 * placement, picks the engine test and copies the result out only on a hit. MGB_SweepAndBounce and
 * the shadow's Cast build on those two calls, so they share the same miss and null-mesh behaviour.
 */
#include "CommonLib/CL_MGCollide.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace {

int Query(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, MGB_CONTACT* hit,
          const JUX::MATRIX* placement) {
  if (!mesh) return 0;
  JUX::COLLIDE result;
  // The scope object must stay alive across the engine call below, which reads the transform
  // stack; it ends when Query returns.
  MGB_TRANSFORMSCOPE scope(placement ? *placement : JUX::MATRIX::Identity());
  const int found = radius > 0.0f ? JUX::Collide_SphereModel(&from, &to, radius, mesh, &result)
                                  : JUX::Collide_RayModel(&from, &to, mesh, &result);
  if (found && hit) {
    hit->vPoint = result.Point;
    hit->vNormal = result.Normal;
    hit->fTime = result.Time;
    hit->pNode = result.Node;
  }
  return found != 0;
}

}  // namespace

int MGB_SweepSphere(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, MGB_CONTACT* hit,
                    const JUX::MATRIX* placement) {
  // A sphere of no size is a ray; the engine's sphere test wants a radius.
  return Query(mesh, from, to, radius, hit, placement);
}

int MGB_CastRay(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, MGB_CONTACT* hit, const JUX::MATRIX* placement) {
  return Query(mesh, from, to, 0.0f, hit, placement);
}

// With normal (1, 0, 0), v (-10, 3, 0) and e 0.45, the -10 into the wall becomes 4.5 and the 3
// along it stays: (4.5, 3, 0).
JUX::VECTOR3 MGB_BounceAboutZ(JUX::VECTOR3 v, JUX::VECTOR3 normal, float e) {
  const float h = GetZAngle(normal.x, normal.y);
  v.RotateZ(-h);
  v.y = -e * v.y;
  v.RotateZ(h);
  return v;
}

// The normal must be unit, since its length enters twice, in the dot product and in the scaling.
// Falling at (2, 0, -10) onto (0, 0, 1) with e 0.5 gives (2, 0, 5).
JUX::VECTOR3 MGB_ReflectOff(JUX::VECTOR3 v, JUX::VECTOR3 normal, float e) {
  const JUX::VECTOR3 along = normal * (v * normal);
  return v - along - along * e;
}

int MGB_SweepAndBounce(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3* to, JUX::VECTOR3* velocity, float radius,
                       float standOff, float e, MGB_CONTACT* hit, const JUX::MATRIX* placement) {
  if (!to) return 0;
  // A local contact, because the steps below need it even when the caller passes no hit.
  MGB_CONTACT c;
  if (!MGB_SweepSphere(mesh, from, *to, radius, &c, placement)) return 0;
  *to = c.vPoint + c.vNormal * standOff;
  if (velocity) *velocity = MGB_BounceAboutZ(*velocity, c.vNormal, e);
  if (hit) *hit = c;
  return 1;
}

JUX::MATRIX MGB_FrameOnSurface(JUX::VECTOR3 normal, float yaw, JUX::VECTOR3 at) {
  JUX::VECTOR3 up = normal;
  if (up.Length2() == 0.0f) up = JUX::VECTOR3(0, 0, 1);
  up.Normalize();
  JUX::VECTOR3 ahead(0, 1, 0);
  ahead.RotateZ(yaw);
  // On a slope ahead is not square to up, so this product is shorter than 1 and is made unit
  // below. Front is then ahead with its part along up removed. The normal must not be parallel to
  // ahead, which would leave right zero.
  JUX::VECTOR3 right = ahead ^ up;
  JUX::VECTOR3 front = up ^ right;
  right.Normalize();
  front.Normalize();
  JUX::MATRIX m = JUX::MATRIX::Identity();
  m.m[0] = JUX::VECTOR4(right.x, right.y, right.z, 0);
  m.m[1] = JUX::VECTOR4(front.x, front.y, front.z, 0);
  m.m[2] = JUX::VECTOR4(up.x, up.y, up.z, 0);
  m.SetTranslation(at);
  return m;
}

int MGB_DROPSHADOW::Cast(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::OBJECT* shadow, const JUX::MATRIX* placement) {
  MGB_CONTACT c;
  bOnSurface = MGB_CastRay(mesh, from, from - JUX::VECTOR3(0, 0, fDepth), &c, placement);
  if (!bOnSurface) {
    if (shadow) shadow->SetRender(0);
    return 0;
  }
  JUX::VECTOR3 n = c.vNormal;
  if (n.z < 0.0f) n = -n;
  // With smoothing 3, an old normal (0, 0, 1) and a new (0.6, 0, 0.8) give (0.15, 0, 0.95). A miss
  // leaves vNormal alone, so the next hit eases on from the last surface met.
  vNormal = fSmoothing > 0.0f ? (vNormal * fSmoothing + n) / (fSmoothing + 1.0f) : n;
  vPosition = c.vPoint + vNormal * fLift;
  if (shadow) {
    shadow->Transform.SetTranslation(vPosition);
    shadow->SetRender(1);
  }
  return 1;
}
