/*
 * Defines the places, colours and timings of the four machines, and the one colour sequence that
 * is filled in at run time. The tables of four are indexed by machine, column or colour, so their
 * order has to match the enumerations and loops that read them.
 */
#include "MG00/Tables.h"

namespace MINIGAME_MG00 {

const JUX::VECTOR3 gBrickTowerPosition[4] = {
    {-41.09f, -1.24f, 12.09f}, {-18.4f, -1.24f, 12.09f}, {4.9f, -1.24f, 12.09f}, {27.58f, -1.24f, 12.09f}};
const JUX::VECTOR3 gPreviewTowerPosition[4] = {
    {-34.35f, -3.24f, 53.63f}, {-11.64f, -3.24f, 53.63f}, {11.15f, -3.24f, 53.63f}, {34.35f, -3.24f, 53.63f}};
const JUX::VECTOR3 gGateStartPos[4] = {
    {-42.79f, -1.14f, 11.72f}, {-20.11f, -1.14f, 11.72f}, {3.16f, -1.14f, 11.72f}, {25.08f, -1.14f, 11.72f}};
const JUX::VECTOR3 gMachineStartPos[4] = {{-34.35f, 0, 0}, {-11.64f, 0, 0}, {11.64f, 0, 0}, {34.35f, 0, 0}};
// Column k takes colour k. The computer player depends on this, as it stores the colour it picks
// as a column number.
const BRICKTYPES eBrickExits[kNumCols] = {BT_RED, BT_GREEN, BT_BLUE, BT_YELLOW};
// Each machine's sounds come from its side of the screen.
const float fDudeVolumes[4][2] = {{1.0f, 0.15f}, {1.0f, 0.4f}, {0.4f, 1.0f}, {0.15f, 1.0f}};
const char* const pTokenNames[4] = {"token_a", "token_b", "token_c", "token_d"};
const JUX::VECTOR3 gDimLightColors[4] = {{0.4f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.4f}, {0.4f, 0.4f, 0}};
const JUX::VECTOR3 gBrightLightColors[4] = {{0.8f, 0, 0}, {0, 0.8f, 0}, {0, 0, 0.8f}, {0.8f, 0.8f, 0}};
const JUX::VECTOR3 gGateColors[4] = {{0.7f, 0, 0}, {0, 0.7f, 0}, {0, 0, 0.7f}, {0.7f, 0.7f, 0}};
// The chute's animation time at which a ride to each column ends (chute 0
// reaches column 0 first).
const float fColTimes[kNumCols] = {1.02f, 1.38f, 1.64f, 2.0f};
const float fColScoreZ[kNumCols] = {4.5f, 8.5f, 4.5f, 8.5f};

BRICKTYPES eBrickOrder[kBrickOrderLength];

BRICKTYPES BrickOrderAt(int index) {
  // A negative index reads entry 0; index 500 wraps to entry 0 and 503 to entry 3.
  if (index < 0) index = 0;
  return eBrickOrder[index % kBrickOrderLength];
}

CLP_TYPE ParTypes[1];

}  // namespace MINIGAME_MG00
