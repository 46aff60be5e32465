#include "MG01/Tables.h"

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG01 {

const float gLaneLeft[4] = {64.1f, 5.0f, -58.0f, -118.8f};
const JUX::VECTOR3 gArrowStartPos[4] = {
    {71, 187.5f, -2}, {7, 187.5f, -2}, {-56.5f, 187.5f, -2}, {-113.5f, 187.5f, -2}};
const JUX::VECTOR3 gDudeStartPos[4] = {{85, -65, 0.3f}, {25, -65, 0.3f}, {-35, -65, 0.3f}, {-95, -65, 0.3f}};

CLP_TYPE ParTypes[6];

// The camera looks at the board from beyond its far end, so +x is on the
// left of the screen.
void PanByBoardX(float x, float* left, float* right) { MGB_PanByX(-x, 120.0f, left, right); }

}  // namespace MINIGAME_MG01
