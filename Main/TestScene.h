// STAND-IN: the scene the program shows until the game's screens exist. It is
// loaded from the test disc's TestScene.vrq and attached to viewport slot 0
// through the viewport manager, whose walk turns its box. Delete this file
// (and its call in ShellSeam.cpp) when the shell's mode machine shows real
// screens.
#pragma once

// Attaches the scene at the first call (nothing before the viewport manager
// exists); later calls do nothing.
void TestSceneStart();
