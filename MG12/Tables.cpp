/*
 * Defines the constant places and model numbers the party room shares, plus ParTypes, the one
 * table here that is not const.
 */
#include "MG12/Tables.h"

namespace MINIGAME_MG12 {

// Digit 3 is member 14: SCORE0 is 10, plus 3, plus the loaders' 1.
const int digits[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const int pigs[NUM_PG_TYPES] = {8, 9, 10};
const int Balloons[NUM_BN_COLOR] = {24, 25};

const JUX::VECTOR3 L_DOOR_I(-45, 40, 0);
const JUX::VECTOR3 R_DOOR_I(45, 40, 0);
// The outer points lie 1 unit beyond X_POS_LEFT and X_POS_RIGHT (180 against 179).
const JUX::VECTOR3 L_DOOR_O(-180, 37, 0);
const JUX::VECTOR3 R_DOOR_O(180, 37, 0);

const JUX::VECTOR3 vStartPositions[5] = {{0, 0, 0}, {50, 0, 0}, {-50, 0, 0}, {0, -30, 0}, {0, 30, 0}};

const JUX::VECTOR3 gDudeStartPos[4] = {{-48, 98, 14}, {-16, 98, 14}, {16, 98, 14}, {48, 98, 14}};

// Couch, left dresser, right dresser; the fourth is never used.
const JUX::VECTOR3 gFurnitureStartPos[4] = {
    {-0.181f, 69.08f, 0}, {-68.105f, -14.277f, 0}, {64.826f, -14.277f, 0}, {-70.105f, -14.277f, 0}};

CLP_TYPE ParTypes[NUMPARTYPES];

}  // namespace MINIGAME_MG12
