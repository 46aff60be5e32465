/*
 * Defines the fixed tables, indexed by character or by team, and the particle types that
 * InitParticles fills in.
 */
#include "MG11/Tables.h"

#include <cmath>

namespace MINIGAME_MG11 {

const int players[6] = {4, 5, 6, 7, 8, 9};
const int cars[6] = {10, 11, 12, 13, 14, 15};
const float fDudeVolumes[kTeams][2] = {{1.0f, 0.5f}, {0.5f, 1.0f}};
const JUX::VECTOR3 BUTTON_SCREEN_OVERLAY_POS[kTeams] = {{-160, -120, 0}, {160, -120, 0}};
const JUX::VECTOR3 kCarStart(1329.05f, 654.04f, 57.4f);
const JUX::VECTOR3 kConfettiPoint(-1040, -1055, 130);

CLP_TYPE ParTypes[NUMPARTYPES];

// Works on its own copy, so the caller's vector is unchanged.
JUX::VECTOR3 Unit(JUX::VECTOR3 v) {
  v.Normalize();
  return v;
}

}  // namespace MINIGAME_MG11
