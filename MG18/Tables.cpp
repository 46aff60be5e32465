/*
 * Defines the places, measures and points the game's objects share, and turns a tuning number into
 * a usable molecule count.
 */
#include "MG18/Tables.h"

namespace MINIGAME_MG18 {

const JUX::VECTOR3 vEmitterStartPos[kNumEmitters] = {{-200, 0, 120}, {200, 0, 120}, {-200, 0, 165},
                                                     {200, 0, 165},  {-200, 0, 210}, {200, 0, 210}};
const float fScaleStart[kRows] = {1.2f, 1.5f, 1.5f};
const JUX::VECTOR3 gDudeStartPos[4] = {{-125, 0, 0}, {-50, 0, 0}, {50, 0, 0}, {125, 0, 0}};
const int iAtomPoints[kRows] = {5, 10, 25};
const float fAtomRadius[kRows] = {6.5f, 15.0f, 11.25f};

CLP_TYPE ParTypes[NUMPARTYPES];

int RowCount(float parameter) {
  // Written as a negated test so that NaN, like zero and negatives, gives 0; 7.9 gives 7.
  if (!(parameter > 0.0f)) return 0;
  if (parameter >= static_cast<float>(kMaxAtoms)) return kMaxAtoms;
  return static_cast<int>(parameter);
}

}  // namespace MINIGAME_MG18
