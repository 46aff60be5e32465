// The endless frame loop: time step, move, render.
#pragma once

// Runs frames until maxFrames have run (-1: for ever, or until the window is
// closed); returns the number of frames run.
long RunFrameLoop(long maxFrames);
