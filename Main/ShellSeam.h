// SEAM: stands in for the program shell (the game state's CurAISpeed, the shell's
// MoveAll and the display's Render) until they are built.
#pragma once

float ShellSeamAISpeed();
void ShellSeamMoveAll(float dt);
void ShellSeamRender();
