// An offscreen OpenGL 3.3 core context without a display: EGL on Mesa's
// surfaceless platform (llvmpipe), for headless runs and pixel tests.
#include <cstdlib>
#include <cstring>

#include "Sdk/gx_internal.h"
#include "Sdk/platform.h"

#if defined(ZORVEL_HAVE_EGL)
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {
EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLContext gContext = EGL_NO_CONTEXT;

void* GetProc(const char* name) {
  SdkHostScope host;
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}
void Destroy() {
  SdkHostScope host;
  if (gDisplay == EGL_NO_DISPLAY) return;
  eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (gContext != EGL_NO_CONTEXT) eglDestroyContext(gDisplay, gContext);
  gContext = EGL_NO_CONTEXT;
}
}  // namespace

bool gxi::CreateEglContext(GLContextOps* ops) {
  SdkHostScope host;
  if (gDisplay == EGL_NO_DISPLAY) {
    // Mesa's own thread takes the GL calls and does the vertex and triangle
    // work beside the game's thread (its options are read as the display is
    // set up). A value already in the environment is left as it is.
    setenv("mesa_glthread", "true", 0);
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless")) return false;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) return false;
    gDisplay = d;
  }
  if (gContext == EGL_NO_CONTEXT) {
    if (!eglBindAPI(EGL_OPENGL_API)) return false;
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    gContext = eglCreateContext(gDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (gContext == EGL_NO_CONTEXT) return false;
  }
  if (!eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, gContext)) return false;
  ops->getProc = GetProc;
  ops->destroy = Destroy;
  const char* threaded = std::getenv("mesa_glthread");
  ops->threaded = threaded && std::strcmp(threaded, "true") == 0;
  return true;
}
#else
bool gxi::CreateEglContext(GLContextOps*) { return false; }
#endif
