#include "MG01/Tables.h"

namespace MINIGAME_MG01 {

const float gLaneLeft[4] = {64.1f, 5.0f, -58.0f, -118.8f};
const JUX::VECTOR3 gArrowStartPos[4] = {
    {71, 187.5f, -2}, {7, 187.5f, -2}, {-56.5f, 187.5f, -2}, {-113.5f, 187.5f, -2}};
const JUX::VECTOR3 gDudeStartPos[4] = {{85, -65, 0.3f}, {25, -65, 0.3f}, {-35, -65, 0.3f}, {-95, -65, 0.3f}};

CLP_TYPE ParTypes[6];

void PanByBoardX(float x, float* left, float* right) {
  float l = (x + 120.0f) / 240.0f;
  l = l < 0.0f ? 0.0f : (l > 1.0f ? 1.0f : l);
  *left = l;
  *right = 1.0f - l;
}

}  // namespace MINIGAME_MG01
