// Built without SDL2: there is no desktop backend, so the program runs headless.
#include "Sdk/backend.h"

SdkBackend* SdkCreateDesktopBackend() { return nullptr; }
