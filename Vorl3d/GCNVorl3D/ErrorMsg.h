// The error screens: text painted straight into both external frame buffers with
// a built-in 8 x 8 font, without the graphics pipeline, so that they work when
// nothing else does. The disc-error messages, the error-message screen that
// waits for A on controller 1, and the black screen after a movie.
#pragma once
#include "Sdk/types.h"

extern char GameTitle[128];
// The disc messages for the drive states -1 (fatal), 4 (no disc), 5 (cover
// open), 6 (wrong disc) and 11 (read error), and the one for any other state.
extern const char* const DiscErrorTable[5];
extern const char* const DiscErrorDefault;

namespace JUX {
// 96 glyphs for the characters 32 to 127, eight bytes each, a byte per row from
// the top, most significant bit leftmost; "^" is a small trademark sign.
extern const u8 font8x8[768];

void DISC_ERROR_SetGameTitle(const char* title);
// Paints the message for a drive state and returns at once.
void DefMessage(int driveState);
// Paints text and waits until A is newly pressed on controller 1. Headless, once
// no scripted input can come any more, it goes on as if A had been pressed.
void ErrorMsg(const char* text);
// Fills the screen with one pixel value and waits as ErrorMsg does.
void ErrorColor(unsigned short color);
void BlankScreen();
// Draws a message into both frame buffers; every "%s" becomes the game title.
void DrawErrorMsg(const char* text);
// The same without the title.
void DrawErrorString(const char* text);
}  // namespace JUX
