// STAND-IN: the scene the program shows until the game's screens exist. It is
// loaded from the test disc's TestScene.vrq into viewport slot 0, and its box
// turns. Delete this file (and its call in ShellSeam.cpp) when the shell's mode
// machine draws real screens.
#pragma once

// Loads the scene at the first call; then turns the box by dt seconds.
void TestSceneMove(float dt);
