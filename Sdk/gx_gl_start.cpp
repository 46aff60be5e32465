// The OpenGL renderer's start, headless: its context is made on a thread of
// its own (loading the driver and starting its threads is most of the time
// the boot spends before its first draw), while the program starts. Until
// the first call that needs the context, the frame buffer holds nothing but
// what the start left (black) and the clears of the copies: those copies are
// kept with the copy state they were made with and made in order once the
// context is there, so the pictures are those of a renderer made at once.
#include <cstdio>
#include <utility>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

void GLRenderer::FinishStart() {
  SdkHostScope host;
  starting_ = false;
  GLContextOps ops;
  if (!FinishEglContext(&ops) || !Init(ops)) {
    std::fprintf(stderr, "gx: no OpenGL 3.3 context could be made; drawing goes to the recording renderer only\n");
    fallback_ = CreateRecordingRenderer();
  }
  Renderer* r = fallback_ ? fallback_ : this;
  State& s = S();
  std::vector<EarlyCopy> early;
  early.swap(early_);
  for (const EarlyCopy& e : early) {
    EarlyCopy now{nullptr, false, {}, {}, s.copyYScale, s.copyClearColor, s.copyClearZ};
    std::copy(s.copySrc, s.copySrc + 4, now.src);
    std::copy(s.copyDst, s.copyDst + 2, now.dst);
    auto put = [&s](const EarlyCopy& c) {
      std::copy(c.src, c.src + 4, s.copySrc);
      std::copy(c.dst, c.dst + 2, s.copyDst);
      s.copyYScale = c.yScale;
      s.copyClearColor = c.clearColor;
      s.copyClearZ = c.clearZ;
    };
    put(e);
    replaying_ = true;
    if (e.dest) r->CopyDisp(e.dest, e.clear);
    else r->ClearEfb();
    replaying_ = false;
    put(now);
  }
}

void GLRenderer::KeepEarly(void* dest, bool clear) {
  SdkHostScope host;
  const State& s = S();
  EarlyCopy e{dest, clear, {}, {}, s.copyYScale, s.copyClearColor, s.copyClearZ};
  std::copy(s.copySrc, s.copySrc + 4, e.src);
  std::copy(s.copyDst, s.copyDst + 2, e.dst);
  early_.push_back(e);
  if (dest) ++MutableStats().copies;
}

bool GLRenderer::EarlyCopyOverlaps(const void* begin, size_t bytes) const {
  auto b = reinterpret_cast<uintptr_t>(begin);
  for (const EarlyCopy& e : early_) {
    if (!e.dest) continue;
    auto d = reinterpret_cast<uintptr_t>(e.dest);
    if (d < b + bytes && b < d + static_cast<size_t>(e.dst[0]) * e.dst[1] * 2) return true;
  }
  return false;
}

}  // namespace gxi::gl
