/*
 * Converts grid rows and columns to world positions and steps from pole to pole. Rows count
 * downwards while y points up, so y falls as the row grows.
 */
#include "MG27/Tables.h"

namespace MINIGAME_MG27 {

const JUX::VECTOR3 TOPLEFT_CORNER(-240.0f, 170.0f, 0.0f);

CLP_TYPE ParTypes[NUMPARTYPES];

JUX::VECTOR3 PolePosition(int row, int col) {
  // Pole (7, 9), the far corner, comes out at x = -240 + 468 = 228 and y = 170 - 364 = -194.
  return JUX::VECTOR3(TOPLEFT_CORNER.x + kSpacing * static_cast<float>(col),
                      TOPLEFT_CORNER.y - kSpacing * static_cast<float>(row), TOPLEFT_CORNER.z);
}

JUX::VECTOR3 PoleTop(int row, int col) {
  JUX::VECTOR3 p = PolePosition(row, col);
  p.z = kGridHeight;
  return p;
}

JUX::VECTOR3 SquareCentre(int row, int col) {
  JUX::VECTOR3 p = PoleTop(row, col);
  p.x += kSpacing * 0.5f;
  p.y -= kSpacing * 0.5f;
  return p;
}

void StepPole(DIR dir, int* row, int* col) {
  switch (dir) {
    case UP:
      --*row;
      break;
    case DOWN:
      ++*row;
      break;
    case LEFT:
      --*col;
      break;
    // RIGHT lands here. Nothing is clamped.
    default:
      ++*col;
      break;
  }
}

int OnGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

void StereoAt(float x, float* left, float* right) { MGB_PanByX(x + 5.0f, 240.0f, left, right); }

}  // namespace MINIGAME_MG27
