/*
 * Defines the tables and the particle-type array that the game and its actors share, and turns the
 * length of a paint shot into points. The tables are constant; ParTypes is the one array here that
 * can be written at run time.
 */
#include "MG09/Tables.h"

namespace MINIGAME_MG09 {

// Archive members in the form the loaders take, value + 1: boxes[0] is BMG09_DATA_BOXSET1 (25) + 1
// = 26, and boxes[17] is 42 + 1 = 43.
const int boxes[kBoxSets] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};
const int boxesPos[kBoxSets] = {2, 3, 5, 9, 10, 11, 12, 13, 14, 15, 16, 18, 22, 23, 24, 19, 20, 21};

namespace {
// y grows by 15 per icon, so a column begun at 30 ends at 165 and one begun at -165 ends at -30.
JUX::VECTOR3 Icon(float x, float y0, int j) { return JUX::VECTOR3(x, y0 + 15.0f * j, 0); }
#define MG09_COLUMN(x, y0) \
  { Icon(x, y0, 0), Icon(x, y0, 1), Icon(x, y0, 2), Icon(x, y0, 3), Icon(x, y0, 4), \
    Icon(x, y0, 5), Icon(x, y0, 6), Icon(x, y0, 7), Icon(x, y0, 8), Icon(x, y0, 9) }
}  // namespace

// Each column at the inner edge of its player's quarter, icon 0 nearest the
// centre line.
const JUX::VECTOR3 SCREEN_PAINTBALL_POS[4][kMaxAmmo] = {MG09_COLUMN(-15, 30), MG09_COLUMN(15, 30),
                                                        MG09_COLUMN(-15, -165), MG09_COLUMN(15, -165)};
#undef MG09_COLUMN

const JUX::VECTOR3 HIT_SCREEN_OVERLAY_POS[4] = {JUX::VECTOR3(-160, 120, 0), JUX::VECTOR3(160, 120, 0),
                                                JUX::VECTOR3(-160, -120, 0), JUX::VECTOR3(160, -120, 0)};
const float fDudeVolumes[4][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
// In radians: 135, 45, 315 and 225 degrees.
const float fStartRots[4] = {2.35619f, 0.785398f, 5.49779f, 3.92699f};
const JUX::VECTOR3 gDudeCamOffsetPos[6] = {JUX::VECTOR3(5, -5, 0),       JUX::VECTOR3(2.5f, -2.5f, 0),
                                           JUX::VECTOR3(3.7f, -3.7f, 0), JUX::VECTOR3(6.96f, -6.96f, 0),
                                           JUX::VECTOR3(6.46f, -6.46f, 0), JUX::VECTOR3(4.68f, -4.68f, 0)};
// Darker than the characters' own colours, so a ball's trail reads against
// its splat.
const JUX::VECTOR3 vPlayerColors[6] = {
    JUX::VECTOR3(9 / 255.0f, 109 / 255.0f, 41 / 255.0f), JUX::VECTOR3(130 / 255.0f, 15 / 255.0f, 73 / 255.0f),
    JUX::VECTOR3(96 / 255.0f, 79 / 255.0f, 0.0f),        JUX::VECTOR3(0.0f, 76 / 255.0f, 123 / 255.0f),
    JUX::VECTOR3(109 / 255.0f, 9 / 255.0f, 9 / 255.0f),  JUX::VECTOR3(5 / 255.0f, 0.0f, 107 / 255.0f)};
CLP_TYPE ParTypes[NUMPARTYPES];

int PaintHitScore(float distance) {
  // A shot over 100 units gives 72 / 187 * 25 + 25 = 34.6, which the cast cuts to 34.
  float s = (distance - 28.0f) / 187.0f * 25.0f + 25.0f;
  s = s < 25.0f ? 25.0f : (s > 50.0f ? 50.0f : s);
  return static_cast<int>(s);
}

}  // namespace MINIGAME_MG09
