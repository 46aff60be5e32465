// Minigame bodies against collision meshes: one swept sphere or ray in the
// mesh's own placement, the two ways the minigames bounce a velocity off the
// surface they met, a sweep that does both, a drop shadow placed where a ray
// straight down from a body meets a mesh, and the upright frame that sits a
// body or its shadow on a slope. Included by CL_MGHelpers.h.
#pragma once
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

// ---- What one query met first. The engine's own result keeps an earlier
// query's point and normal on a miss; this one is filled only on a hit.
struct MGB_CONTACT {
  JUX::VECTOR3 vPoint;   // the sphere's centre (a ray's point) at the first contact
  JUX::VECTOR3 vNormal;  // the surface normal there, as the mesh gives it
  float fTime = 1.0f;    // share of the way travelled before the contact
  JUX::NODE* pNode = nullptr;
};

// ---- One query: a sphere of the radius swept from `from` to `to`, or a
// ray, against the mesh's subtree. The queries read the engine's transform
// stack as the world transform of the tree they test, so each runs with
// `placement` on top: where the mesh's parent stands in the world (an
// element's own transform for a mesh under a placed element; the identity
// when null). 1 on a hit, with *hit filled; 0 for a miss or a null mesh.
int MGB_SweepSphere(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, MGB_CONTACT* hit,
                    const JUX::MATRIX* placement = nullptr);
int MGB_CastRay(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, MGB_CONTACT* hit,
                const JUX::MATRIX* placement = nullptr);

// ---- Bounces. `e` is the share of the speed into the surface that comes
// back out (0.45 a damped bounce; a negative share only slows the approach,
// -0.5 halving it).
// On a flat table or arena, about z: v is turned by minus the heading of the
// normal's horizontal part (GetZAngle, from +y towards +x), so that its y is
// the part along the normal; y becomes -e times itself and v is turned back.
// z is untouched. A vertical normal has heading 0: its y part is bounced.
JUX::VECTOR3 MGB_BounceAboutZ(JUX::VECTOR3 v, JUX::VECTOR3 normal, float e);
// In three dimensions off a unit normal: the part along it becomes -e times
// itself, the rest stays.
JUX::VECTOR3 MGB_ReflectOff(JUX::VECTOR3 v, JUX::VECTOR3 normal, float e);

// ---- Sweep and bounce, as the balls, boats and divers meet their walls: a
// sphere swept from `from` to *to against the mesh (as MGB_SweepSphere); on
// a hit *to becomes the contact point plus standOff times the normal (just
// clear of the surface) and *velocity is bounced about z with the share e.
// 1 on a hit (with *hit filled when given); on a miss nothing changes.
int MGB_SweepAndBounce(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::VECTOR3* to, JUX::VECTOR3* velocity, float radius,
                       float standOff, float e, MGB_CONTACT* hit = nullptr, const JUX::MATRIX* placement = nullptr);

// ---- An upright frame on a surface: up = the normal made unit (+z when it
// is zero), ahead = +y turned by the heading `yaw` (from +y towards +x),
// right = ahead x up, front = up x right, both unit; rows right, front, up,
// translation `at`.
JUX::MATRIX MGB_FrameOnSurface(JUX::VECTOR3 normal, float yaw, JUX::VECTOR3 at);

// ---- A drop shadow: a ray from a body straight down fDepth against a mesh.
// On a hit the normal is made to face up (negated when its z is below 0),
// eased into vNormal with the weight fSmoothing of the old one ((k old +
// new) / (k + 1); 0 takes each new normal as it is), and the shadow stands
// at the contact point plus fLift times vNormal: its object (when given) is
// moved there (translation only) and shown. On a miss the object is hidden
// and vPosition stays where it was last placed.
struct MGB_DROPSHADOW {
  float fDepth = 2000.0f;
  float fLift = 10.0f;
  float fSmoothing = 0.0f;
  JUX::VECTOR3 vNormal = JUX::VECTOR3(0, 0, 1);  // not made unit again: what the minigames smooth
  JUX::VECTOR3 vPosition;
  int bOnSurface = 0;  // the last ray met the mesh

  // 1 on a hit.
  int Cast(JUX::NODE* mesh, JUX::VECTOR3 from, JUX::OBJECT* shadow = nullptr, const JUX::MATRIX* placement = nullptr);
  // How far the body is above its shadow.
  float Height(JUX::VECTOR3 from) const { return from.z - vPosition.z; }
};
