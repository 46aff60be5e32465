// An offscreen OpenGL 3.3 core context without a display: EGL on Mesa's
// surfaceless platform (llvmpipe), for headless runs and pixel tests.
#include <cstring>
#include <thread>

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

bool Surfaceless() {
  const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  return ext && std::strstr(ext, "EGL_MESA_platform_surfaceless");
}

// The display and the context, made once; current on no thread yet.
bool MakeContext() {
  if (gDisplay == EGL_NO_DISPLAY) {
    if (!Surfaceless()) return false;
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
  return true;
}

bool MakeCurrent(gxi::GLContextOps* ops) {
  if (!eglBindAPI(EGL_OPENGL_API)) return false;
  if (!eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, gContext)) return false;
  ops->getProc = GetProc;
  ops->destroy = Destroy;
  return true;
}

// The context being made on a thread of its own (loading the driver is most
// of the time it takes), and whether it was.
std::thread* gMaking = nullptr;
bool gMade = false;
}  // namespace

bool gxi::CreateEglContext(GLContextOps* ops) {
  SdkHostScope host;
  return MakeContext() && MakeCurrent(ops);
}

bool gxi::StartEglContext() {
  SdkHostScope host;
  if (gMaking) return true;
  if (gDisplay == EGL_NO_DISPLAY && !Surfaceless()) return false;
  gMade = false;
  gMaking = new std::thread([] { gMade = MakeContext(); });
  return true;
}

bool gxi::FinishEglContext(GLContextOps* ops) {
  SdkHostScope host;
  if (gMaking) {
    gMaking->join();
    delete gMaking;
    gMaking = nullptr;
  } else {
    gMade = MakeContext();
  }
  return gMade && MakeCurrent(ops);
}
#else
bool gxi::CreateEglContext(GLContextOps*) { return false; }
bool gxi::StartEglContext() { return false; }
bool gxi::FinishEglContext(GLContextOps*) { return false; }
#endif
