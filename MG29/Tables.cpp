/*
 * Gives the shared tables and tuning numbers their values. ReadTuning replaces the wildcard
 * weights, cycle rates and timing numbers when a play starts. The const tables stay fixed and are
 * indexed by light, wheel or track, so their order must follow the enums.
 */
#include "MG29/Tables.h"

namespace MINIGAME_MG29 {

namespace {
JUX::VECTOR3 Rgb(int r, int g, int b) {
  return JUX::VECTOR3(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f);
}
}  // namespace

// The weights add up to the 100 below, so ANY comes up 35 times in 100.
int gWildCardProbabilityTable[kWildCards] = {35, 25, 5, 3, 15, 10, 7};
int gWildCardProbabilityCount = 100;
float gSTART_LIGHT_CYCLE_RATE = 0.1f;
float gEND_LIGHT_CYCLE_RATE = 0.25f;
float gLIGHT_CYCLE_TIME_RANGE = 3.0f;
float gWHEEL_REVOLUTION_TIME = 1.0f;
int gMaxTimingScore = 125;
int gMinTimingScore = 125;
float gTimingLength = 20.0f;
int gPrevWCRandom = 13;

const int gameTime = 90;
// One socket step of 72 degrees, negative for even wheels and positive for odd ones.
const float gBaseAngles[kWheels] = {-1.25664f, 1.25664f, -1.25664f, 1.25664f};
const float fDudeVolumes[kWheels][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
const float gPLATFORM_EDGE = 96.0f;
const JUX::VECTOR3 gFOG_EMITTER_OFFSET(25.0f, 18.0f, -22.0f);
const int gLightScoreTable[MAX_MG29LIGHTS] = {1, 2, 3, 4, 5, 10, 0, 0, 0, 0, 0, 0};
const float gSocketRadius = 12.8f;
const float gAngleTweak = 0.314159f;
const float gScoreYTweak = 3.0f;
const float gScoreZTweak = -2.3f;
const float gSOCKET_MAGIC_ANGLE = 0.0f;
const float gty = -3.0f;
const float gLC_ALPHA = 0.15f;

const JUX::VECTOR3 gLightConeValues[MAX_MG29LIGHTS] = {
    Rgb(77, 252, 252),  Rgb(255, 255, 95), Rgb(58, 254, 120), Rgb(255, 187, 255), Rgb(255, 152, 63),
    Rgb(206, 255, 92),  // ANY
    Rgb(255, 255, 255), // DEAD
    Rgb(206, 255, 92),  Rgb(206, 255, 92),  // x2, x3
    Rgb(248, 93, 82),   Rgb(248, 93, 82),  Rgb(248, 93, 82),  // BOMB, BLAST, SWAP
};

// A pair must not exceed 100 in sum: the last row's 60 + 30 leaves 10 for a miss.
const sAIProbability AIProb[6] = {{{16, 16}}, {{30, 16}}, {{45, 20}}, {{55, 25}}, {{55, 30}}, {{60, 30}}};

// The second five repeat the first, because Animate looks speeds up by the mirrored track.
const float fAnimSpeeds[NUM_ANIMS] = {1, 1, 1, 6, 6, 1, 1, 1, 6, 6};

CLP_TYPE ParTypes[NUM_PAR_TYPES];

}  // namespace MINIGAME_MG29
