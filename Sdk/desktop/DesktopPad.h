// The desktop side of the pads: SDL2 game controllers and the keyboard.
// Internal to Sdk/.
#pragma once
#include "Sdk/pad.h"

bool SdkDesktopPadInit();
// Fills status[0..3]; returns the ports with a rumble motor (bit 31 - n).
u32 SdkDesktopPadRead(PADStatus* status);
void SdkDesktopPadMotors(const u32* commands);
void SdkDesktopPadReset(u32 mask);
bool SdkDesktopResetButton();
