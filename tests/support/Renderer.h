// The renderer a test draws with. Every test program starts each suite on the
// recording renderer, which builds and checks every draw but rasterises
// nothing, so that a whole game costs only the game's own work; a fixture
// whose tests look at pixels asks for OpenGL in its SetUp, before the frames
// it reads are drawn (PixelAt and WriteScreenshot fail on the recording
// renderer, so a picture test that forgets cannot pass unseen).
#pragma once

namespace testsupport {

// From the next draw on; the engine and the game stay as they are, and their
// images are uploaded again as they are used. Without a GL context (no EGL
// on the machine) the recording renderer stays: see HaveGL.
void DrawWithGL();
void DrawWithRecording();

// Whether frames are drawn with OpenGL now.
bool HaveGL();

}  // namespace testsupport
