/*
 * Defines the shared tables once: the six possible pairings of four players, two start places for
 * each area, and the writable particle kinds.
 */
#include "MG08/Tables.h"

namespace MINIGAME_MG08 {

const int bStartPossibility[6][4] = {{1, 0, 1, 0}, {1, 0, 0, 1}, {1, 1, 0, 0},
                                     {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}};
const JUX::VECTOR3 gStartStagePos[2] = {JUX::VECTOR3(-30, -3, kStageZ), JUX::VECTOR3(30, -3, kStageZ)};
const JUX::VECTOR3 gStartPitPos[2] = {JUX::VECTOR3(-30, -70, 0), JUX::VECTOR3(30, -70, 0)};
CLP_TYPE ParTypes[NUMPARTYPES];

}  // namespace MINIGAME_MG08
