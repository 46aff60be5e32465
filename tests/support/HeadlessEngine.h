// Shared test set-up: the engine's heap and controllers, headless, made once per
// test program.
#pragma once
#include "Sdk/pad.h"

namespace testsupport {

void EnsureHeadlessEngine();

// The engine started headless the way main starts it, on the build's test
// disc: options, the static-constructor pass and Vorl3DInit.
void BootEngineOnTestDisc();

// Once per test program: the engine on the test disc and the game state with
// its seven staged loading steps done, so every manager the board and its
// screens call exists (HUD, prompts, instruction pages, the micro games, the
// economy screens).
void BootGameWithAllManagersOnce();

// One pad's state as the pad script would report it.
PADStatus PadState(u16 buttons, int x = 0, int y = 0, int cx = 0, int cy = 0);

}  // namespace testsupport
