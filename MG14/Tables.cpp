/*
 * Holds the shared tables and turns an answer's work and the clock into whole points, dropping the
 * fraction: work 18.42 at clock 30 gives 10 * 2 = 20.
 */
#include "MG14/Tables.h"

#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG14 {

CLP_TYPE ParTypes[NUMPARTYPES];
const float fDudeVolumes[4][2] = {{1.0f, 0.15f}, {0.4f, 1.0f}, {1.0f, 0.4f}, {0.15f, 1.0f}};
const JUX::VECTOR3 gDudeStartPos[4] = {{-95, 8.5f, 1}, {69, -8.5f, 1}, {-69, 8.5f, 1}, {95, -8.5f, 1}};

int PointsFor(float work, float gameClock) {
  const float base = 1.0f + 9.0f * (work - kMinWork) / (kMaxWork - kMinWork);
  const float time = 1.0f + 2.0f * (60.0f - gameClock) / 60.0f;
  return static_cast<int>(base * time);
}

}  // namespace MINIGAME_MG14
