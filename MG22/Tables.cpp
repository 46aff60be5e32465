/*
 * Defines the bingo game's fixed numbers and places, with two small helpers that find a number's
 * column and limit a value.
 */
#include "MG22/Tables.h"

namespace MINIGAME_MG22 {

// The ranges meet without overlapping, so a number belongs to one column. LetterOf repeats the
// upper ends and must change with them.
const int BINGO_MIN[kSide] = {1, 16, 31, 46, 61};
const int BINGO_MAX[kSide] = {15, 30, 45, 60, 75};
const int MARKER_SCORE[kPlayers] = {25, 20, 15, 10};
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
const JUX::VECTOR3 SCALE_START(0.01f, 0.01f, 1.0f);
const JUX::VECTOR3 SCALE_MIN(1.0f, 1.0f, 1.0f);
const JUX::VECTOR3 SCALE_FINISH(5.0f, 5.0f, 1.0f);

namespace {
const float kColumnX[kSide] = {-5.52f, -2.77f, -0.02f, 2.73f, 5.48f};
// Rows lie 1.8 apart with y falling, so row 0 is the top one.
const float kRowY[kSide] = {2.8f, 0.99999994f, -0.8f, -2.6f, -4.4f};
}  // namespace

// Entry 7 is row 1, column 2: x -0.02, y just under 1, z 0.2.
const JUX::VECTOR3 gSquareStartPos[kSide * kSide] = {
#define MG22_ROW(r)                                                                                        \
  JUX::VECTOR3(kColumnX[0], kRowY[r], 0.2f), JUX::VECTOR3(kColumnX[1], kRowY[r], 0.2f),                    \
      JUX::VECTOR3(kColumnX[2], kRowY[r], 0.2f), JUX::VECTOR3(kColumnX[3], kRowY[r], 0.2f),                \
      JUX::VECTOR3(kColumnX[4], kRowY[r], 0.2f)
    MG22_ROW(0), MG22_ROW(1), MG22_ROW(2), MG22_ROW(3), MG22_ROW(4)
#undef MG22_ROW
};

const JUX::VECTOR3 gCursorStartPos[kPlayers] = {
    JUX::VECTOR3(-0.02f, -0.8f, 0.01f), JUX::VECTOR3(-0.02f, -0.8f, 0.01f), JUX::VECTOR3(-0.02f, -0.8f, 0.01f),
    JUX::VECTOR3(-0.02f, -0.8f, 0.01f)};

// Quarter turns; the first and last letters are a whole turn apart and so in step.
const float SIN_ARRAY[kSide] = {0.0f, MGB_PI / 2.0f, MGB_PI, 3.0f * MGB_PI / 2.0f, MGB_TWOPI};

const JUX::VECTOR3 vStartPos(0.0f, 17.0f, 1.0f);
const JUX::VECTOR3 vStartPositions[5] = {JUX::VECTOR3(0, 0, 15), JUX::VECTOR3(50, 0, 15), JUX::VECTOR3(-50, 0, 15),
                                         JUX::VECTOR3(0, -30, 15), JUX::VECTOR3(0, 30, 15)};

CLP_TYPE ParTypes[NUMPARTYPES];

// 15 gives 0 and 16 gives 1; above 75 the answer stays 4.
int LetterOf(int number) {
  if (number <= 15) return 0;
  if (number <= 30) return 1;
  if (number <= 45) return 2;
  if (number <= 60) return 3;
  return 4;
}

// Between(12, 10, 0) swaps the limits and gives 10.
float Between(float v, float a, float b) { return a < b ? MGB_Clamp(v, a, b) : MGB_Clamp(v, b, a); }

}  // namespace MINIGAME_MG22
