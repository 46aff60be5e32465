// The window's OpenGL 3.3 core context (the window was made with
// SDL_WINDOW_OPENGL), on the main thread.
#include <SDL.h>

#include "Sdk/desktop/DesktopWindow.h"
#include "Sdk/gx_internal.h"
#include "Sdk/platform.h"

namespace {
SDL_GLContext gContext = nullptr;

void* GetProc(const char* name) {
  SdkHostScope host;
  return SDL_GL_GetProcAddress(name);
}
void Swap() {
  SdkHostScope host;
  if (SDL_Window* w = SdkDesktopWindow()) SDL_GL_SwapWindow(w);
}
void DrawableSize(int* w, int* h) {
  SdkHostScope host;
  *w = 640;
  *h = 480;
  if (SDL_Window* win = SdkDesktopWindow()) SDL_GL_GetDrawableSize(win, w, h);
}
void Destroy() {
  SdkHostScope host;
  if (gContext) SDL_GL_DeleteContext(gContext);
  gContext = nullptr;
}
}  // namespace

bool gxi::CreateSdlContext(GLContextOps* ops) {
  SdkHostScope host;
  SDL_Window* w = SdkDesktopWindow();
  if (!w) return false;
  if (!gContext) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gContext = SDL_GL_CreateContext(w);
    if (!gContext) return false;
  }
  if (SDL_GL_MakeCurrent(w, gContext) != 0) return false;
  // The swap waits for the display's vertical blank, so that pictures never
  // tear and a display slower than the television sets the pace; the video
  // interface's retrace still comes at the television's rate, so a faster
  // display never makes the game run faster. A swap is queued right after each
  // retrace, once a field, so on a display at least as fast it returns without
  // waiting. Without vertical-blank swaps the retrace alone paces.
  if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  ops->getProc = GetProc;
  ops->swap = Swap;
  ops->drawableSize = DrawableSize;
  ops->destroy = Destroy;
  return true;
}
