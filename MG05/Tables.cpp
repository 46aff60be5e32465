/*
 * Holds this minigame's shared start values and three helpers that read the bowl's slope under a
 * point, tilt a velocity to it and find the floor by a ray.
 */
#include "MG05/Tables.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace MINIGAME_MG05 {

namespace {
}

const float fStartAngle[4] = {MGB_PI / 4, 3 * MGB_PI / 4, 5 * MGB_PI / 4, 7 * MGB_PI / 4};
const float fAnimSpeeds[2] = {1.5f, -7.0f};
const JUX::VECTOR3 gDudeStartPos[4] = {{-150, 100, 0}, {150, 100, 0}, {-150, -100, 0}, {150, -100, 0}};
CLP_TYPE ParTypes[4];

// A point 100 out from the centre and 100 below it gives 3 pi / 4 - pi = -pi / 4; one straight
// below gives 0.
float SlopeAngle(JUX::VECTOR3 p) {
  const JUX::VECTOR3 d = p - BOWL_CENTER;
  return GetZAngle(std::sqrt(d.x * d.x + d.y * d.y), d.z) - MGB_PI;
}

JUX::VECTOR3 PitchAlongSlope(JUX::VECTOR3 v, float t) {
  const float speed = v.Length();
  const float h = GetZAngle(v.x, v.y);
  // Pitched first, while the vector still lies along y and square to the x axis.
  JUX::VECTOR3 out(0, speed, 0);
  out.RotateX(t);
  out.RotateZ(h);
  return out;
}

int FloorUnder(JUX::NODE* collision, JUX::VECTOR3 p, float below, float* height) {
  if (!collision) return 0;
  JUX::VECTOR3 a(p.x, p.y, p.z + 100.0f), b(p.x, p.y, p.z - below);
  JUX::COLLIDE hit;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  if (!JUX::Collide_RayModel(&a, &b, collision, &hit)) return 0;
  if (height) *height = hit.Point.z;
  return 1;
}

}  // namespace MINIGAME_MG05
