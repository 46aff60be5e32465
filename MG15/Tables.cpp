/*
 * Holds the constant numbers that the lagoon game and its props index by player, drum, grade or
 * shark, beside one writable table of particle kinds.
 */
#include "MG15/Tables.h"

namespace MINIGAME_MG15 {

CLP_TYPE ParTypes[NUMPARTYPES];
const int rafts[4] = {17, 18, 19, 20};
const int rafts_alp[4] = {21, 22, 23, 24};
// Players 0 and 2 sound on the left, 1 and 3 on the right.
const float fDudeVolumes[4][2] = {{1, 0.25f}, {0.25f, 1}, {1, 0.25f}, {0.25f, 1}};
// Indexed by grade, so 0 pays 12 and 10 pays 2. Grade 11 lies one past the end and must be caught
// before the lookup.
const int SCORE_ARRAY[kGrades] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
const float ROT_ARRAY[4] = {MGB_PI / 40, MGB_PI / 40, -MGB_PI / 40, -MGB_PI / 40};
const int DRUM_SOUNDS[kDrums] = {BMG15A_AUDIO_HIT0, BMG15A_AUDIO_HIT1, BMG15A_AUDIO_HIT2, BMG15A_AUDIO_HIT3};
const JUX::VECTOR3 gDudeStartPos[4] = {JUX::VECTOR3(-50, 20, 10), JUX::VECTOR3(50, 20, 10),
                                       JUX::VECTOR3(-50, -40, 10), JUX::VECTOR3(50, -40, 10)};
const JUX::VECTOR3 vStartPositions[5] = {JUX::VECTOR3(150, -150, -90), JUX::VECTOR3(-150, -150, -70),
                                         JUX::VECTOR3(-150, 150, -110), JUX::VECTOR3(150, 150, -80),
                                         JUX::VECTOR3(0, 0, -100)};

}  // namespace MINIGAME_MG15
