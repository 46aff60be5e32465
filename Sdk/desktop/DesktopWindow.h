// The desktop backend's window, for the parts of the platform layer that draw
// into it or read its input. Null when running headless.
#pragma once

struct SDL_Window;
SDL_Window* SdkDesktopWindow();
