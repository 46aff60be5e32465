// Built without SDL2: there is no desktop backend, so the program runs headless.
#include "Sdk/backend.h"

SdkBackend* SdkCreateDesktopBackend() { return nullptr; }

#include "Sdk/gx_internal.h"
bool gxi::CreateSdlContext(GLContextOps*) { return false; }
