// The OpenGL renderer's display copies (kept on the GPU until their memory is
// read), the picture shown in the window, and the debug reads of the embedded
// frame buffer.
#include <cstring>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

// The copy stays on the GPU: the embedded frame buffer's rectangle goes into
// a texture kept for the destination, and only a reader of the destination's
// memory (a screenshot, a test) has it read back and turned into YUV. Reading
// back every field would stall the rasteriser's threads for a picture that
// headless nobody looks at and that the window shows straight from the GPU.
void GLRenderer::CopyDisp(void* dest, bool clear) {
  SdkHostScope host;
  const State& s = S();
  ++MutableStats().copies;
  ++frame_;
  FlushPending();
  TakeCopy();
  u32 left = s.copySrc[0], top = s.copySrc[1], w = s.copySrc[2], h = s.copySrc[3];
  if (left >= kEfbWidth || top >= kEfbHeight) return;
  if (left + w > kEfbWidth) w = kEfbWidth - left;
  if (top + h > kEfbHeight) h = kEfbHeight - top;
  u32 lines = static_cast<u32>(h * s.copyYScale);
  if (lines > s.copyDst[1]) lines = s.copyDst[1];
  XfbCopy& c = copies_[dest];
  if (!c.fbo || c.w != w || c.h != h) MakeCopyTarget(c, w, h);
  c.dstW = s.copyDst[0];
  c.lines = lines;
  c.yScale = s.copyYScale;
  c.pending = true;
  // The host's copy waits for the rasteriser to finish the frame: a copy
  // that leaves the frame buffer as it is waits for the next draw into it.
  if (clear) {
    Blit(c, left, top);
    ClearRect(left, top, w, h);
  } else {
    deferred_ = &c;
    deferredDest_ = dest;
    deferredLeft_ = left;
    deferredTop_ = top;
  }
  glState_.valid = false;
  EvictTextures();
}

void GLRenderer::TakeDeferredCopy() {
  XfbCopy& c = *deferred_;
  deferred_ = nullptr;
  Blit(c, deferredLeft_, deferredTop_);
}

void GLRenderer::Blit(XfbCopy& c, u32 left, u32 top) {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, c.fbo);
  gl_.Disable(GL_SCISSOR_TEST);
  GLint y0 = static_cast<GLint>(kEfbHeight - top - c.h);
  gl_.BlitFramebuffer(static_cast<GLint>(left), y0, static_cast<GLint>(left + c.w), y0 + static_cast<GLint>(c.h), 0, 0,
                      static_cast<GLint>(c.w), static_cast<GLint>(c.h), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Enable(GL_SCISSOR_TEST);
}

void GLRenderer::ClearEfb() {
  SdkHostScope host;
  FlushPending();
  TakeCopy();
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Enable(GL_SCISSOR_TEST);
  ClearRect(0, 0, kEfbWidth, kEfbHeight);
  glState_.valid = false;
}

void GLRenderer::ResolveXfb(const void* begin, size_t bytes) {
  if (deferred_ && Overlaps(deferredDest_, *deferred_, begin, bytes)) {
    SdkHostScope host;
    TakeDeferredCopy();
  }
  for (auto& [dest, c] : copies_) {
    if (c.pending && Overlaps(dest, c, begin, bytes)) ReadBack(dest, c);
  }
}

void GLRenderer::DiscardXfb(const void* begin, size_t bytes) {
  if (deferred_ && Overlaps(deferredDest_, *deferred_, begin, bytes)) {
    SdkHostScope host;
    TakeDeferredCopy();
  }
  for (auto& [dest, c] : copies_) {
    if (c.pending && Overlaps(dest, c, begin, bytes)) c.pending = false;
  }
}

void GLRenderer::Present(const void* xfb, u32 width, u32 height, bool black) {
  if (!ops_.swap) return;
  SdkHostScope host;
  FlushPending();
  TakeCopy();
  if (!presentProg_ && !MakePresentProgram()) return;
  int dw = 640, dh = 480;
  if (ops_.drawableSize) ops_.drawableSize(&dw, &dh);
  if (!width || !height) width = 640, height = 480;
  // A whole-frame copy still on the GPU is shown from its texture, with no
  // round trip through memory (which keeps it until something reads it).
  // Anything else (a part-frame copy, a buffer the program painted itself)
  // is shown from memory.
  auto copy = xfb && !black ? copies_.find(const_cast<void*>(xfb)) : copies_.end();
  const XfbCopy* direct = nullptr;
  if (copy != copies_.end() && copy->second.pending) {
    const XfbCopy& c = copy->second;
    if (c.w == width && c.dstW == width && c.lines == height) {
      direct = &c;
    } else {
      ReadBack(copy->first, copy->second);
    }
  }
  if (!direct) {
    present_.assign(static_cast<size_t>(width) * height * 3, 0);
    if (xfb && !black) Yuv422ToRgb(xfb, width, height, present_.data());
    gl_.BindTexture(GL_TEXTURE_2D, presentTex_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGB,
                   GL_UNSIGNED_BYTE, present_.data());
  }
  for (bool& d : mapDirty_) d = true;  // the picture took texture unit 0
  for (GLuint& b : boundTex_) b = ~0u;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_COLOR_LOGIC_OP);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.Viewport(0, 0, dw, dh);
  gl_.ClearColor(0, 0, 0, 1);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  // The 4:3 picture, as large as the window allows.
  int vw = dw, vh = dw * 3 / 4;
  if (vh > dh) vh = dh, vw = dh * 4 / 3;
  gl_.Viewport((dw - vw) / 2, (dh - vh) / 2, vw, vh);
  gl_.UseProgram(presentProg_);
  currentProgram_ = nullptr;
  // Memory's rows run top down, a copy texture's bottom up (GL's order).
  gl_.Uniform1f(presentFlip_, direct ? 1.0f : 0.0f);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, direct ? direct->tex : presentTex_);
  gl_.BindVertexArray(presentVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  ops_.swap();
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.Viewport(0, 0, kEfbWidth, kEfbHeight);
  gl_.Enable(GL_SCISSOR_TEST);
  glState_.valid = false;
}

// A rectangle of the embedded frame buffer (from its top left) to the
// copy's clear colour and depth.
void GLRenderer::ClearRect(u32 left, u32 top, u32 w, u32 h) {
  const State& s = S();
  gl_.Scissor(static_cast<GLint>(left), static_cast<GLint>(kEfbHeight - top - h), static_cast<GLsizei>(w),
              static_cast<GLsizei>(h));
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.DepthMask(GL_TRUE);
  const GXColor& cc = s.copyClearColor;
  gl_.ClearColor(cc.r / 255.0f, cc.g / 255.0f, cc.b / 255.0f, cc.a / 255.0f);
  gl_.ClearDepth(s.copyClearZ / 16777215.0);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GLRenderer::ReadPixel(int x, int y, u8 rgba[4]) {
  SdkHostScope host;
  FlushPending();
  if (x < 0 || y < 0 || x >= kEfbWidth || y >= kEfbHeight) return false;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl_.ReadPixels(x, kEfbHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return true;
}

bool GLRenderer::ReadFrame(u8* rgba) {
  SdkHostScope host;
  FlushPending();
  std::vector<u8> rows(static_cast<size_t>(kEfbWidth) * kEfbHeight * 4);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl_.ReadPixels(0, 0, kEfbWidth, kEfbHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t line = static_cast<size_t>(kEfbWidth) * 4;
  for (int y = 0; y < 480; ++y)  // the picture's rows, from the top; GL rows run bottom up
    std::memcpy(rgba + y * line, rows.data() + (kEfbHeight - 1 - y) * line, line);
  return true;
}

bool GLRenderer::ReadDepth(int x, int y, float* d) {
  SdkHostScope host;
  FlushPending();
  if (x < 0 || y < 0 || x >= kEfbWidth || y >= kEfbHeight) return false;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl_.ReadPixels(x, kEfbHeight - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, d);
  return true;
}

bool GLRenderer::Overlaps(const void* dest, const XfbCopy& c, const void* begin, size_t bytes) const {
  auto d = reinterpret_cast<uintptr_t>(dest), b = reinterpret_cast<uintptr_t>(begin);
  return d < b + bytes && b < d + static_cast<size_t>(c.dstW) * c.lines * 2;
}

void GLRenderer::MakeCopyTarget(XfbCopy& c, u32 w, u32 h) {
  if (!c.tex) gl_.GenTextures(1, &c.tex);
  if (!c.fbo) gl_.GenFramebuffers(1, &c.fbo);
  gl_.BindTexture(GL_TEXTURE_2D, c.tex);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.tex, 0);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  for (bool& d : mapDirty_) d = true;  // the texture unit in use was taken
  for (GLuint& b : boundTex_) b = ~0u;
  c.w = w;
  c.h = h;
}

// The copy's pixels into the destination's memory, as YUV 4:2:2 lines of the
// copy's width, scaled to its line count.
void GLRenderer::ReadBack(void* dest, XfbCopy& c) {
  SdkHostScope host;
  c.pending = false;
  pixels_.resize(static_cast<size_t>(c.w) * c.h * 4);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, c.fbo);
  gl_.ReadPixels(0, 0, static_cast<GLsizei>(c.w), static_cast<GLsizei>(c.h), GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  row_.assign(static_cast<size_t>(c.dstW) * 4, 0);
  u8* out = static_cast<u8*>(dest);
  for (u32 y = 0; y < c.lines; ++y) {
    u32 srcY = c.lines == c.h ? y : static_cast<u32>(y / c.yScale);
    if (srcY >= c.h) srcY = c.h - 1;
    const u8* src = pixels_.data() + static_cast<size_t>(c.h - 1 - srcY) * c.w * 4;  // GL rows run bottom up
    u32 n = c.w < c.dstW ? c.w : c.dstW;
    std::memcpy(row_.data(), src, static_cast<size_t>(n) * 4);
    RgbaToYuv422(row_.data(), c.dstW & ~1u, out + static_cast<size_t>(y) * c.dstW * 2);
  }
}

bool GLRenderer::MakePresentProgram() {
  static const char* vs =
      "#version 330 core\nout vec2 uv;\nuniform float uFlip;\nvoid main() {\n"
      "  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);\n"
      "  uv = vec2((p.x + 1.0) * 0.5, mix(1.0 - (p.y + 1.0) * 0.5, (p.y + 1.0) * 0.5, uFlip));\n"
      "  gl_Position = vec4(p, 0.0, 1.0);\n}\n";
  static const char* fs =
      "#version 330 core\nin vec2 uv;\nuniform sampler2D uPic;\nout vec4 o;\n"
      "void main() { o = vec4(texture(uPic, uv).rgb, 1.0); }\n";
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return false;
  presentProg_ = gl_.CreateProgram();
  gl_.AttachShader(presentProg_, v);
  gl_.AttachShader(presentProg_, f);
  gl_.LinkProgram(presentProg_);
  gl_.DeleteShader(v);
  gl_.DeleteShader(f);
  gl_.UseProgram(presentProg_);
  gl_.Uniform1i(gl_.GetUniformLocation(presentProg_, "uPic"), 0);
  presentFlip_ = gl_.GetUniformLocation(presentProg_, "uFlip");
  currentProgram_ = nullptr;
  gl_.GenVertexArrays(1, &presentVao_);
  gl_.GenTextures(1, &presentTex_);
  gl_.BindTexture(GL_TEXTURE_2D, presentTex_);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

}  // namespace gxi::gl

using gxi::gl::gGL;

bool GXDebugReadPixel(int x, int y, u8 rgba[4]) {
  if (!gGL || gxi::CurrentRenderer() != gGL) return false;
  return gGL->ReadPixel(x, y, rgba);
}

bool GXDebugReadFrame(u8* rgba) {
  if (!gGL || gxi::CurrentRenderer() != gGL || !rgba) return false;
  return gGL->ReadFrame(rgba);
}

bool GXDebugReadDepth(int x, int y, float* depth) {
  if (!gGL || gxi::CurrentRenderer() != gGL) return false;
  return gGL->ReadDepth(x, y, depth);
}
