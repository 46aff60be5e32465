/*
 * Holds the stereo and particle tables the game shares and turns chemicals into colours,
 * LightColor building on PureColor.
 */
#include "MG17/Tables.h"

namespace MINIGAME_MG17 {

const float fDudeVolumes[4][2] = {{1.0f, 0.15f}, {1.0f, 0.4f}, {0.4f, 1.0f}, {0.15f, 1.0f}};

JUX::VECTOR4 PureColor(int c) {
  switch (c) {
    case RED: return JUX::VECTOR4(1, 0, 0, 1);
    case GREEN: return JUX::VECTOR4(0, 1, 0, 1);
    case BLUE: return JUX::VECTOR4(0, 0, 1, 1);
    case YELLOW: return JUX::VECTOR4(1, 1, 0, 1);
    default: return JUX::VECTOR4(1, 1, 1, 1);
  }
}

JUX::VECTOR4 LightColor(int c) {
  JUX::VECTOR4 v = PureColor(c);
  // Alpha is left out; red becomes (1, 0.25, 0.25, 1).
  for (int i = 0; i < 3; ++i)
    if (v.v[i] == 0.0f) v.v[i] = 0.25f;
  return v;
}

// Yellow gives (1, 1, 0.23).
JUX::VECTOR3 BubbleColor(const JUX::VECTOR4& c) {
  return JUX::VECTOR3(c.r < 1.0f ? 0.23f : 1.0f, c.g < 1.0f ? 0.23f : 1.0f, c.b < 1.0f ? 0.23f : 1.0f);
}

// InitParticles fills it.
CLP_TYPE ParTypes[NUMPARTYPES];

}  // namespace MINIGAME_MG17
