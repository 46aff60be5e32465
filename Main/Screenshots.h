// Pictures during a run (--screenshots-at with --screenshot FILE): the frame
// shown at each listed frame of the loop is written as FILE-N.png, so that one
// scripted run leaves a picture of every screen it passes through.
#pragma once

#include <string>

// FILE-N.png for FILE (a ".png" at its end is kept at the end).
std::string Screenshots_PathFor(const char* file, long frame);
// Called after each frame of the loop.
void Screenshots_AtFrame();
