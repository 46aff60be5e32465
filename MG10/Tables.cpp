/*
 * Defines the constant tables and the particle-type array that the game's ships and props share,
 * with two small helpers for texture scrolling and unit vectors.
 */
#include "MG10/Tables.h"

namespace MINIGAME_MG10 {

// Each sound comes from the side of the screen where its player's quarter is.
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
const char* const PowerupNames[kOrbitBits] = {"oup01_OrbitX_01", "oup01_OrbitX_02", "oup01_OrbitY_01",
                                              "oup01_OrbitY_02", "oup02_OrbitY_01", "oup02_OrbitY_02",
                                              "oup02_OrbitZ_01", "oup02_OrbitZ_02", "oup03_OrbitX_01",
                                              "oup03_OrbitX_02", "oup03_OrbitZ_01", "oup03_OrbitZ_02"};
const char* const JetBlastNames[2] = {"JetBlast_0", "JetBlast_1"};
CLP_TYPE ParTypes[NUMPARTYPES];

void ScrollTexture(JUX::OBJECT* obj, float amount) {
  if (!obj) return;
  // One correction suffices only while amount stays within -1 to 1: 0.9 + 0.3 gives 1.2 and wraps
  // to 0.2.
  float z = obj->GetTextureMatrixZOffset() + amount;
  if (z > 1.0f) z -= 1.0f;
  if (z < 0.0f) z += 1.0f;
  obj->SetTextureMatrixZOffset(z);
}

// Works on a copy, so the caller's vector keeps its length.
JUX::VECTOR3 Unit(JUX::VECTOR3 v) {
  v.Normalize();
  return v;
}

}  // namespace MINIGAME_MG10
