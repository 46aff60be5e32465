/*
 * Defines the particle table that InitParticles resets and then fills.
 */
#include "MG13/Tables.h"

namespace MINIGAME_MG13 {

CLP_TYPE ParTypes[NUMPARTYPES];

}  // namespace MINIGAME_MG13
