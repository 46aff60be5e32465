/*
 * Holds the riders' start nodes and headings and the writable particle kinds.
 */
#include "MG03/Tables.h"

#include <cmath>

namespace MINIGAME_MG03 {

const int iStartNode[4] = {10, 16, 53, 60};
const float fStartHeading[4] = {3 * MGB_PI / 4, 5 * MGB_PI / 4, MGB_PI / 4, 7 * MGB_PI / 4};
CLP_TYPE ParTypes[7];

}  // namespace MINIGAME_MG03
