/*
 * Defines the shared tables: scene node names, screen places, volumes and tints. They are constant
 * except the last two arrays, which stay writable at run time.
 */
#include "MG02/Tables.h"

namespace MINIGAME_MG02 {

const char* const DoorDummyNames[4] = {"DoorDummy01", "DoorDummy02", "DoorDummy03", "DoorDummy04"};
const char* const FridgeDummyNames[4] = {"FridgeDummy01", "FridgeDummy02", "FridgeDummy03", "FridgeDummy04"};
const char* const FaceDummyNames[4] = {"FaceDummy01", "FaceDummy02", "FaceDummy03", "FaceDummy04"};
const char* const HandleDummyNames[4] = {"LockDummy01", "LockDummy02", "LockDummy03", "LockDummy04"};
// The first index is the freezer, the second the tray in colour order, so [2][1] is GreenTray02;
// reordering a row would part a tray from its colour number.
const char* const TrayNames[4][4] = {{"RedTray", "GreenTray", "BlueTray", "ClearTray"},
                                     {"RedTray01", "GreenTray01", "BlueTray01", "ClearTray01"},
                                     {"RedTray02", "GreenTray02", "BlueTray02", "ClearTray02"},
                                     {"RedTray03", "GreenTray03", "BlueTray03", "ClearTray03"}};
const JUX::VECTOR3 gScreenCoords[4] = {{-270, 180, 0}, {270, 180, 0}, {-280, -180, 0}, {270, -180, 0}};
// Freezers on the left of the screen sound from the left.
const float fDudeVolumes[4][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
// Indexed by MG02_COLOR, so the rows must keep its order.
const JUX::VECTOR4 Colors[MG02_COLOR_NUMBEROF] = {
    {1.0f, 0.5f, 0.5f, 0.6f}, {0.6f, 1.0f, 0.6f, 0.6f}, {0.6f, 0.6f, 1.0f, 0.6f}, {0.98f, 0.98f, 1.0f, 0.6f}};
JUX::VECTOR3 vFridgeCenter[4];
CLP_TYPE ParTypes[1];

}  // namespace MINIGAME_MG02
