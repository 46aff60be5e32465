/*
 * Keeps the arena's shared data in two groups: constant tables of names, colours and gains, and
 * the cannon places, headings and smoke points that ComputeArena works out. Code that reads the
 * second group must run after ComputeArena.
 */
#include "MG04/Tables.h"

#include "CommonLib/CL_Helpers.h"

namespace MINIGAME_MG04 {

JUX::VECTOR3 vCannonPosition[4];
float fCannonZRot[4];
JUX::VECTOR3 vCanPos[4][2];

const JUX::VECTOR4 vLightColors[4] = {
    {1.5f * 113 / 255, 1.5f * 137 / 255, 1.5f * 115 / 255, 1.0f},
    {1.5f * 137 / 255, 1.5f * 113 / 255, 1.5f * 113 / 255, 1.0f},
    {1.5f * 149 / 255, 1.5f * 150 / 255, 1.5f * 77 / 255, 1.0f},
    {1.5f * 113 / 255, 1.5f * 124 / 255, 1.5f * 137 / 255, 1.0f},
};
const char* const BeamNames[4] = {"g_beam", "r_beam", "y_beam", "b_beam"};
const char* const SpotNames[4] = {"g_spot", "r_spot", "y_spot", "b_spot"};
const char* const ShadowNames[4] = {"g_shadow", "r_shadow", "y_shadow", "b_shadow"};
const char* const CanNames[8] = {"trashcan00", "trashcan01", "trashcan02", "trashcan03",
                                 "trashcan04", "trashcan05", "trashcan06", "trashcan07"};
// Shadow numbers run two behind the can numbers and wrap within eight, so trashcan00 pairs with
// tcan_shadow06 and trashcan02 with tcan_shadow00. CanShadowNames keeps the same order with 8
// added.
const char* const CanBaseShadowNames[8] = {"tcan_shadow06", "tcan_shadow07", "tcan_shadow00", "tcan_shadow01",
                                           "tcan_shadow02", "tcan_shadow03", "tcan_shadow04", "tcan_shadow05"};
const char* const CanShadowNames[8] = {"tcan_shadow14", "tcan_shadow15", "tcan_shadow08", "tcan_shadow09",
                                       "tcan_shadow10", "tcan_shadow11", "tcan_shadow12", "tcan_shadow13"};
const float fDudeVolumes[4][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};

CLP_TYPE ParTypes[11];

void ComputeArena() {
  for (int k = 0; k < 4; ++k) {
    JUX::VECTOR3 p(0, 250, 0);
    p.RotateZ(k * MGB_HALFPI);
    p.z = kSunkZ;
    vCannonPosition[k] = p;
  }
  // A second loop, because each heading needs the next cannon's place already set; the modulo
  // makes cannon 3 aim at cannon 0.
  for (int k = 0; k < 4; ++k) {
    const JUX::VECTOR3 d = vCannonPosition[(k + 1) % 4] - vCannonPosition[k];
    fCannonZRot[k] = GetZAngle(d.x, d.y);
    // Either side of the mouth, across the flight.
    JUX::VECTOR3 side(12, 0, 0);
    side.RotateZ(fCannonZRot[k]);
    // The smoke rises from the raised cannon, not the sunk one: 21 + 30 puts it at z = 51.
    const JUX::VECTOR3 mouth(vCannonPosition[k].x, vCannonPosition[k].y, kRisenZ + 30.0f);
    vCanPos[k][0] = mouth + side;
    vCanPos[k][1] = mouth - side;
  }
}

}  // namespace MINIGAME_MG04
