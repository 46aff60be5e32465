// Where a world point lands on the screen of a perspective viewport, and
// whether a colour of some look was drawn near it: for the tests that check a
// picture of the 3D scene.
#pragma once
#include <array>
#include <functional>

#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/support/Screenshot.h"

namespace testsupport {

using Rgb = std::array<int, 3>;
using Look = std::function<bool(Rgb)>;

// The point in view space, then through the viewport's projection, in the
// screen units of PixelAt.
inline std::array<float, 2> OnScreen(JUX::VIEWPORT* v, const JUX::VECTOR3& at) {
  v->Camera->MakeViewMatrix();
  const JUX::VECTOR3 q = v->Camera->ViewMatrix * at;
  const float depth = q.z != 0.0f ? q.z : 1.0f;
  return {320.0f * v->VSMatrix.m[0].x * q.x / depth, 240.0f * v->VSMatrix.m[1].y * q.y / depth};
}

// Whether a pixel of that look lies within reach pixels of the point.
inline bool LookNear(JUX::VIEWPORT* v, const JUX::VECTOR3& at, const Look& look, int reach) {
  const auto s = OnScreen(v, at);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float x = s[0] + dx, y = s[1] + dy;
      if (x < -319 || x > 319 || y < -239 || y > 239) continue;
      if (look(PixelAt(x, y))) return true;
    }
  return false;
}

}  // namespace testsupport
