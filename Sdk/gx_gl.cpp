// The OpenGL 3.3 core renderer: the embedded frame buffer is a framebuffer
// object; each draw binds the program generated for the pipeline state (cached
// by the state's hash), uploads the uniforms that changed and draws the batch.
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Sdk/gx_debug.h"
#include "Sdk/gx_internal.h"
#include "Sdk/platform.h"

namespace gxi {
GXDebugStats& MutableStats();
}

namespace {
using namespace gxi;

#define ZV_GL_FUNCS(X)                                                        \
  X(PFNGLVIEWPORTPROC, Viewport)                                              \
  X(PFNGLSCISSORPROC, Scissor)                                                \
  X(PFNGLENABLEPROC, Enable)                                                  \
  X(PFNGLDISABLEPROC, Disable)                                                \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                            \
  X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                    \
  X(PFNGLLOGICOPPROC, LogicOp)                                                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                            \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                            \
  X(PFNGLCOLORMASKPROC, ColorMask)                                            \
  X(PFNGLCULLFACEPROC, CullFace)                                              \
  X(PFNGLFRONTFACEPROC, FrontFace)                                            \
  X(PFNGLCLEARPROC, Clear)                                                    \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                          \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                                          \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                          \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                        \
  X(PFNGLFINISHPROC, Finish)                                                  \
  X(PFNGLGETERRORPROC, GetError)                                              \
  X(PFNGLGETSTRINGPROC, GetString)                                            \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                        \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                  \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                        \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                          \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                    \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                    \
  X(PFNGLTEXPARAMETERFPROC, TexParameterf)                                    \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                    \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                          \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                    \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                          \
  X(PFNGLBUFFERDATAPROC, BufferData)                                          \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                          \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                        \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                  \
  X(PFNGLVERTEXATTRIB4FVPROC, VertexAttrib4fv)                                \
  X(PFNGLCREATESHADERPROC, CreateShader)                                      \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                      \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                    \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                        \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                              \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                    \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                      \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                        \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                      \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                            \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                      \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                    \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                          \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                          \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                            \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                            \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                          \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                              \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                          \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                      \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                  \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                              \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                        \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                              \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                        \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                      \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)

struct GLFuncs {
#define ZV_DECL(type, name) type name = nullptr;
  ZV_GL_FUNCS(ZV_DECL)
#undef ZV_DECL
};

struct Program {
  GLuint id = 0;
  bool ok = false;
  GLint uProj, uPos, uNrm, uTexM, uPostM, uVp, uAmb, uMat, uLPos, uLDir, uLCol, uLA, uLK;
  GLint uReg, uKonst, uAlphaRef, uFog, uFogColor;
  u32 seen[kGNum];
  u32 seenTexPos;   // the position matrices' serial the texture matrices were built under
  u32 seenPosMode;  // 1: one matrix in slot 0; 2: all ten
  u32 seenPos, seenCurrent;
  std::vector<f32> last[kGNum];  // the values each group last uploaded
};

// A display list's vertices: a small one stays in memory, copied into each
// frame's merged draws; a large one gets buffers of its own.
struct CachedMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  u32 tri = 0, line = 0, point = 0;
  bool wide = false;
  u32 mask = 0;
  u32 vertexCount = 0;
  bool merged = false;
  u32 unique = 0;  // vertices kept: a vertex that recurs is drawn again by its index
  Layout layout;
  std::vector<u8> vertices;
  std::vector<u32> indices;
};

// Draws of one program and one pipeline state that differ only in their
// matrices, gathered into one draw: each draw's vertices are copied into one
// stream, each vertex with the rows of its draw's matrices. Primitives keep
// their order within a draw, so the pixels are those of the separate draws.
constexpr u32 kMergeMaxVertices = 2048;     // larger draws are drawn on their own
constexpr u32 kMergeBatchVertices = 1u << 18;
struct PendingDraws {
  Program* prog = nullptr;
  u32 mask = 0;
  Layout layout;
  u32 draws = 0, vertexCount = 0;
  size_t bytes = 0, indexCount = 0;  // in use of the two stores, which only grow
  std::vector<u8> vertices;
  std::vector<u32> indices;
};

// A display copy kept on the GPU until its destination's memory is read.
struct XfbCopy {
  GLuint tex = 0, fbo = 0;
  u32 w = 0, h = 0;  // the copied rectangle of the embedded frame buffer
  u32 dstW = 0, lines = 0;
  f32 yScale = 1.0f;
  bool pending = false;  // the destination's memory does not hold the copy yet
};

struct TexEntry {
  GLuint tex = 0;
  u64 content = 0;
  u32 levels = 0;
  u32 params[6] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  u32 lastUsed = 0;
};

class GLRenderer;
GLRenderer* gGL = nullptr;

class GLRenderer final : public Renderer {
 public:
  bool Init(const GLContextOps& ops) {
    ops_ = ops;
#define ZV_LOAD(type, name)                                                       \
  gl_.name = reinterpret_cast<type>(ops.getProc("gl" #name));                     \
  if (!gl_.name) {                                                                \
    std::fprintf(stderr, "gx: the GL context lacks gl%s\n", #name);               \
    return false;                                                                 \
  }
    ZV_GL_FUNCS(ZV_LOAD)
#undef ZV_LOAD
    gl_.GenFramebuffers(1, &fbo_);
    gl_.GenRenderbuffers(2, rb_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kEfbWidth, kEfbHeight);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kEfbWidth, kEfbHeight);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::fprintf(stderr, "gx: the embedded frame buffer cannot be made\n");
      return false;
    }
    gl_.Viewport(0, 0, kEfbWidth, kEfbHeight);
    gl_.Enable(GL_DEPTH_CLAMP);
    gl_.Enable(GL_CLIP_DISTANCE0);
    gl_.Enable(GL_SCISSOR_TEST);
    // Front faces are clockwise on the screen; the picture keeps its
    // orientation in GL's window space (only the row order is flipped).
    gl_.FrontFace(GL_CW);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.ClearDepth(1.0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.GenBuffers(1, &streamVbo_);
    gl_.GenBuffers(1, &streamIbo_);
    gl_.GenVertexArrays(1, &streamVao_);
    gl_.GenBuffers(1, &mergeVbo_);
    gl_.GenBuffers(1, &mergeIbo_);
    gl_.GenVertexArrays(1, &mergeVao_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A white texture for maps that are used before anything is loaded.
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    const u8 px[4] = {255, 255, 255, 255};
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (int i = 0; i < 8; ++i) mapDirty_[i] = true;
    return true;
  }

  ~GLRenderer() override {
    SdkHostScope host;
    if (gGL == this) gGL = nullptr;
    for (auto& [h, p] : programs_) gl_.DeleteProgram(p.id);
    for (auto& [k, t] : textures_) gl_.DeleteTextures(1, &t.tex);
    gl_.DeleteTextures(1, &white_);
    gl_.DeleteBuffers(1, &streamVbo_);
    gl_.DeleteBuffers(1, &streamIbo_);
    gl_.DeleteVertexArrays(1, &streamVao_);
    gl_.DeleteBuffers(1, &mergeVbo_);
    gl_.DeleteBuffers(1, &mergeIbo_);
    gl_.DeleteVertexArrays(1, &mergeVao_);
    if (presentTex_) gl_.DeleteTextures(1, &presentTex_);
    for (auto& [dest, c] : copies_) {
      gl_.DeleteTextures(1, &c.tex);
      gl_.DeleteFramebuffers(1, &c.fbo);
    }
    if (presentProg_) gl_.DeleteProgram(presentProg_);
    if (presentVao_) gl_.DeleteVertexArrays(1, &presentVao_);
    gl_.DeleteRenderbuffers(2, rb_);
    gl_.DeleteFramebuffers(1, &fbo_);
    if (ops_.destroy) ops_.destroy();
  }

  const char* Name() const override { return "gl"; }

  void DrawBatch(const Batch& b) override {
    if (!b.vertexCount) return;
    Program* p = Prepare(b.layout.mask);
    CountDraw(b, lastHash_, false);
    if (!p) return;
    if (Mergeable(b.layout.mask, b.vertexCount, b.lineIndices.size() + b.pointIndices.size())) {
      Append(p, b.layout, b.vertices.data(), b.vertexCount, b.triIndices.data(), b.triIndices.size());
      return;
    }
    FlushPending();
    DirectMatrices(*p, b.layout.mask);
    gl_.BindVertexArray(streamVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size()), b.vertices.data(), GL_STREAM_DRAW);
    SetAttribs(b.layout, streamMask_ != b.layout.mask);
    streamMask_ = b.layout.mask;
    indices_.clear();
    indices_.insert(indices_.end(), b.triIndices.begin(), b.triIndices.end());
    indices_.insert(indices_.end(), b.lineIndices.begin(), b.lineIndices.end());
    indices_.insert(indices_.end(), b.pointIndices.begin(), b.pointIndices.end());
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * 4), indices_.data(), GL_STREAM_DRAW);
    Issue(static_cast<u32>(b.triIndices.size()), static_cast<u32>(b.lineIndices.size()),
          static_cast<u32>(b.pointIndices.size()), true);
  }

  void DrawCached(const Batch& b, void** handle) override {
    if (!*handle) *handle = Upload(b);
    CachedMesh* m = static_cast<CachedMesh*>(*handle);
    if (!m->vertexCount) return;
    Program* p = Prepare(m->mask);
    Batch stub;
    stub.vertexCount = m->vertexCount;
    stub.layout.mask = m->mask;
    stub.triangles = m->tri / 3;
    stub.lines = m->line / 2;
    stub.points = m->point;
    CountDraw(stub, lastHash_, true);
    if (!p) return;
    if (m->merged) {
      Append(p, m->layout, m->vertices.data(), m->unique, m->indices.data(), m->indices.size());
      return;
    }
    FlushPending();
    DirectMatrices(*p, m->mask);
    gl_.BindVertexArray(m->vao);
    streamMask_ = ~0u;
    Issue(m->tri, m->line, m->point, m->wide);
  }

  void ReleaseCached(void* handle) override {
    auto* m = static_cast<CachedMesh*>(handle);
    if (!m) return;
    SdkHostScope host;
    if (m->vao) gl_.DeleteVertexArrays(1, &m->vao);
    if (m->vbo) gl_.DeleteBuffers(1, &m->vbo);
    if (m->ibo) gl_.DeleteBuffers(1, &m->ibo);
    delete m;
  }

  void TextureMapChanged(int map) override {
    mapDirty_[map] = true;
    ++MutableStats().textureLoads;
  }
  void InvalidateTextures() override {
    for (bool& d : mapDirty_) d = true;
  }

  void Finish() override {
    SdkHostScope host;
    FlushPending();
    gl_.Finish();
  }

  // The copy stays on the GPU: the embedded frame buffer's rectangle goes into
  // a texture kept for the destination, and only a reader of the destination's
  // memory (a screenshot, a test) has it read back and turned into YUV. Reading
  // back every field would stall the rasteriser's threads for a picture that
  // headless nobody looks at and that the window shows straight from the GPU.
  void CopyDisp(void* dest, bool clear) override {
    SdkHostScope host;
    const State& s = S();
    ++MutableStats().copies;
    ++frame_;
    FlushPending();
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
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, c.fbo);
    gl_.Disable(GL_SCISSOR_TEST);
    GLint y0 = static_cast<GLint>(kEfbHeight - top - h);
    gl_.BlitFramebuffer(static_cast<GLint>(left), y0, static_cast<GLint>(left + w), y0 + static_cast<GLint>(h), 0, 0,
                        static_cast<GLint>(w), static_cast<GLint>(h), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.Enable(GL_SCISSOR_TEST);
    if (clear) ClearRect(left, top, w, h);
    glState_.valid = false;
    EvictTextures();
  }
  void ClearEfb() override {
    SdkHostScope host;
    FlushPending();
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.Enable(GL_SCISSOR_TEST);
    ClearRect(0, 0, kEfbWidth, kEfbHeight);
    glState_.valid = false;
  }

  void ResolveXfb(const void* begin, size_t bytes) override {
    for (auto& [dest, c] : copies_) {
      if (c.pending && Overlaps(dest, c, begin, bytes)) ReadBack(dest, c);
    }
  }
  void DiscardXfb(const void* begin, size_t bytes) override {
    for (auto& [dest, c] : copies_) {
      if (c.pending && Overlaps(dest, c, begin, bytes)) c.pending = false;
    }
  }

  void Present(const void* xfb, u32 width, u32 height, bool black) override {
    if (!ops_.swap) return;
    SdkHostScope host;
    FlushPending();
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
  void ClearRect(u32 left, u32 top, u32 w, u32 h) {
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
  bool ReadPixel(int x, int y, u8 rgba[4]) {
    SdkHostScope host;
    FlushPending();
    if (x < 0 || y < 0 || x >= kEfbWidth || y >= kEfbHeight) return false;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl_.ReadPixels(x, kEfbHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
  }
  bool ReadFrame(u8* rgba) {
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
  bool ReadDepth(int x, int y, float* d) {
    SdkHostScope host;
    FlushPending();
    if (x < 0 || y < 0 || x >= kEfbWidth || y >= kEfbHeight) return false;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl_.ReadPixels(x, kEfbHeight - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, d);
    return true;
  }

 private:
  struct GLStateCache {
    bool valid = false;
    u8 zCompare, zFunc, zUpdate, cull, blendType, blendSrc, blendDst, logicOp, colorMask, alphaMask, pixFmt;
    u32 scissor[4];
  };

  CachedMesh* Upload(const Batch& b) {
    auto* m = new CachedMesh();
    ++MutableStats().listTranslations;
    m->mask = b.layout.mask;
    m->vertexCount = b.vertexCount;
    if (!b.vertexCount) return m;
    SdkHostScope host;
    if (Mergeable(b.layout.mask, b.vertexCount, b.lineIndices.size() + b.pointIndices.size())) {
      m->merged = true;
      m->layout = b.layout;
      m->tri = static_cast<u32>(b.triIndices.size());
      m->unique = Deduplicate(b, m->vertices, m->indices);
      return m;
    }
    gl_.GenVertexArrays(1, &m->vao);
    gl_.GenBuffers(1, &m->vbo);
    gl_.GenBuffers(1, &m->ibo);
    gl_.BindVertexArray(m->vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m->vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size()), b.vertices.data(), GL_STATIC_DRAW);
    SetAttribs(b.layout, true);
    m->tri = static_cast<u32>(b.triIndices.size());
    m->line = static_cast<u32>(b.lineIndices.size());
    m->point = static_cast<u32>(b.pointIndices.size());
    m->wide = b.vertexCount > 65535;
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    size_t total = m->tri + m->line + m->point;
    if (m->wide) {
      indices_.clear();
      indices_.insert(indices_.end(), b.triIndices.begin(), b.triIndices.end());
      indices_.insert(indices_.end(), b.lineIndices.begin(), b.lineIndices.end());
      indices_.insert(indices_.end(), b.pointIndices.begin(), b.pointIndices.end());
      gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * 4), indices_.data(), GL_STATIC_DRAW);
    } else {
      std::vector<u16> idx;
      idx.reserve(total);
      for (u32 i : b.triIndices) idx.push_back(static_cast<u16>(i));
      for (u32 i : b.lineIndices) idx.push_back(static_cast<u16>(i));
      for (u32 i : b.pointIndices) idx.push_back(static_cast<u16>(i));
      gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * 2), idx.data(), GL_STATIC_DRAW);
    }
    streamMask_ = ~0u;
    return m;
  }

  // A list's vertices with each distinct vertex once (a list of triangles
  // names each corner anew), so that the host shades each once.
  static u32 Deduplicate(const Batch& b, std::vector<u8>& vertices, std::vector<u32>& indices) {
    const size_t stride = b.layout.stride;
    u32 size = 64;
    while (size < b.vertexCount * 2) size *= 2;
    std::vector<u32> slots(size, ~0u);
    std::vector<u32> remap(b.vertexCount);
    vertices.clear();
    vertices.reserve(b.vertices.size());
    u32 unique = 0;
    for (u32 i = 0; i < b.vertexCount; ++i) {
      const u8* v = b.vertices.data() + i * stride;
      u32 h = static_cast<u32>(HashBytes(v, stride)) & (size - 1);
      while (slots[h] != ~0u && std::memcmp(vertices.data() + slots[h] * stride, v, stride) != 0) h = (h + 1) & (size - 1);
      if (slots[h] == ~0u) {
        slots[h] = unique++;
        vertices.insert(vertices.end(), v, v + stride);
      }
      remap[i] = slots[h];
    }
    indices.resize(b.triIndices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = remap[b.triIndices[i]];
    return unique;
  }

  void SetAttribs(const Layout& l, bool respecify) {
    if (!respecify) return;
    // Absent attributes keep their constant values (0, 0, 0, 1), which the
    // generated programs never read.
    auto attr = [&](GLuint loc, u32 bit, GLint n, GLenum type, GLboolean norm, u32 off) {
      if (!(l.mask & bit)) {
        glDisableAttrib(loc);
        return;
      }
      gl_.EnableVertexAttribArray(loc);
      gl_.VertexAttribPointer(loc, n, type, norm, static_cast<GLsizei>(l.stride), reinterpret_cast<void*>(static_cast<uintptr_t>(off)));
    };
    attr(0, kVPos, 3, GL_FLOAT, GL_FALSE, l.offPos);
    attr(1, kVPnIdx, 1, GL_FLOAT, GL_FALSE, l.offPnIdx);
    attr(2, kVNrm, 3, GL_FLOAT, GL_FALSE, l.offNrm);
    attr(3, kVClr0, 4, GL_UNSIGNED_BYTE, GL_TRUE, l.offClr0);
    attr(4, kVClr1, 4, GL_UNSIGNED_BYTE, GL_TRUE, l.offClr1);
    for (int i = 0; i < 8; ++i) attr(5 + i, kVTex0 << i, 2, GL_FLOAT, GL_FALSE, l.offTex[i]);
  }
  void glDisableAttrib(GLuint loc) {
    // Core profile: a disabled array reads the current constant value.
    static PFNGLDISABLEVERTEXATTRIBARRAYPROC disable = nullptr;
    if (!disable) disable = reinterpret_cast<PFNGLDISABLEVERTEXATTRIBARRAYPROC>(ops_.getProc("glDisableVertexAttribArray"));
    if (disable) disable(loc);
  }

  void Issue(u32 tri, u32 line, u32 point, bool wide) {
    ++MutableStats().hostDraws;
    GLenum type = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    size_t isz = wide ? 4 : 2;
    if (tri) gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(tri), type, nullptr);
    if (line || point) {
      // Lines and points are never culled.
      gl_.Disable(GL_CULL_FACE);
      glState_.cull = 0xFF;
      if (line) gl_.DrawElements(GL_LINES, static_cast<GLsizei>(line), type, reinterpret_cast<void*>(tri * isz));
      if (point) gl_.DrawElements(GL_POINTS, static_cast<GLsizei>(point), type, reinterpret_cast<void*>((tri + line) * isz));
    }
  }

  static GLenum GLCompare(u8 c) {
    static const GLenum t[8] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return t[c & 7];
  }
  static GLenum GLFactor(u8 f, bool src, bool dstAlpha) {
    switch (f) {
      case GX_BL_ZERO: return GL_ZERO;
      case GX_BL_ONE: return GL_ONE;
      case GX_BL_SRCCLR: return src ? GL_DST_COLOR : GL_SRC_COLOR;
      case GX_BL_INVSRCCLR: return src ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
      case GX_BL_SRCALPHA: return GL_SRC_ALPHA;
      case GX_BL_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
      case GX_BL_DSTALPHA: return dstAlpha ? GL_DST_ALPHA : GL_ONE;
      default: return dstAlpha ? GL_ONE_MINUS_DST_ALPHA : GL_ZERO;
    }
  }
  static GLenum GLLogic(u8 op) {
    static const GLenum t[16] = {GL_CLEAR, GL_AND, GL_AND_REVERSE, GL_COPY, GL_AND_INVERTED, GL_NOOP, GL_XOR, GL_OR,
                                 GL_NOR, GL_EQUIV, GL_INVERT, GL_OR_REVERSE, GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
    return t[op & 15];
  }

  void ApplyFixedState() {
    const State& s = S();
    GLStateCache& c = glState_;
    bool all = !c.valid;
    if (all || c.zCompare != s.zCompare || c.zFunc != s.zFunc || c.zUpdate != s.zUpdate) {
      FlushPending();
      if (s.zCompare) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GLCompare(s.zFunc));
        gl_.DepthMask(s.zUpdate ? GL_TRUE : GL_FALSE);
      } else {
        gl_.Disable(GL_DEPTH_TEST);
      }
      c.zCompare = s.zCompare, c.zFunc = s.zFunc, c.zUpdate = s.zUpdate;
    }
    if (all || c.cull != s.cullMode) {
      FlushPending();
      if (s.cullMode == GX_CULL_NONE) gl_.Disable(GL_CULL_FACE);
      else {
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(s.cullMode == GX_CULL_FRONT ? GL_FRONT : s.cullMode == GX_CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK);
      }
      c.cull = s.cullMode;
    }
    if (all || c.blendType != s.blendType || c.blendSrc != s.blendSrc || c.blendDst != s.blendDst ||
        c.logicOp != s.logicOp || c.pixFmt != s.pixFmt) {
      FlushPending();
      bool dstAlpha = s.pixFmt == GX_PF_RGBA6_Z24;
      gl_.Disable(GL_COLOR_LOGIC_OP);
      if (s.blendType == GX_BM_BLEND) {
        gl_.Enable(GL_BLEND);
        gl_.BlendEquation(GL_FUNC_ADD);
        gl_.BlendFunc(GLFactor(s.blendSrc, true, dstAlpha), GLFactor(s.blendDst, false, dstAlpha));
      } else if (s.blendType == GX_BM_SUBTRACT) {
        gl_.Enable(GL_BLEND);
        gl_.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        gl_.BlendFunc(GL_ONE, GL_ONE);
      } else if (s.blendType == GX_BM_LOGIC) {
        gl_.Disable(GL_BLEND);
        gl_.Enable(GL_COLOR_LOGIC_OP);
        gl_.LogicOp(GLLogic(s.logicOp));
      } else {
        gl_.Disable(GL_BLEND);
      }
      c.blendType = s.blendType, c.blendSrc = s.blendSrc, c.blendDst = s.blendDst, c.logicOp = s.logicOp;
    }
    u8 alphaMask = s.alphaUpdate && s.pixFmt == GX_PF_RGBA6_Z24;
    if (all || c.colorMask != s.colorUpdate || c.alphaMask != alphaMask || c.pixFmt != s.pixFmt) {
      FlushPending();
      GLboolean cm = s.colorUpdate ? GL_TRUE : GL_FALSE;
      gl_.ColorMask(cm, cm, cm, alphaMask ? GL_TRUE : GL_FALSE);
      c.colorMask = s.colorUpdate, c.alphaMask = alphaMask;
    }
    c.pixFmt = s.pixFmt;
    if (all || std::memcmp(c.scissor, s.scissor, sizeof c.scissor)) {
      FlushPending();
      // Sizes that came from negative numbers (a rectangle given bottom-up)
      // are read as signed and the rectangle turned the right way round.
      s64 x = static_cast<s32>(s.scissor[0]), y = static_cast<s32>(s.scissor[1]);
      s64 w = static_cast<s32>(s.scissor[2]), h = static_cast<s32>(s.scissor[3]);
      if (w < 0) x += w, w = -w;
      if (h < 0) y += h, h = -h;
      auto clampTo = [](s64 v, s64 lo, s64 hi) { return v < lo ? lo : v > hi ? hi : v; };
      s64 x0 = clampTo(x, 0, kEfbWidth), x1 = clampTo(x + w, 0, kEfbWidth);
      s64 y0 = clampTo(y, 0, kEfbHeight), y1 = clampTo(y + h, 0, kEfbHeight);
      gl_.Scissor(static_cast<GLint>(x0), static_cast<GLint>(kEfbHeight - y1), static_cast<GLsizei>(x1 - x0),
                  static_cast<GLsizei>(y1 - y0));
      std::memcpy(c.scissor, s.scissor, sizeof c.scissor);
    }
    c.valid = true;
  }

  Program* Prepare(u32 mask) {
    SdkHostScope host;
    ApplyFixedState();
    const ProgramKey* key = nullptr;
    u64 h = CurrentProgramHash(mask, &key);
    lastHash_ = h;
    ++MutableStats().programLookups;
    Program* p;
    if (h == currentHash_ && currentProgram_) {
      p = currentProgram_;
    } else {
      auto it = programs_.find(h);
      if (it == programs_.end()) {
        FlushPending();
        it = programs_.emplace(h, Program()).first;
        Build(*key, it->second);
        ++MutableStats().programsMade;
      }
      p = &it->second;
      if (!p->ok) return nullptr;
      if (currentProgram_ != p) {
        FlushPending();
        gl_.UseProgram(p->id);
      }
      currentProgram_ = p;
      currentHash_ = h;
    }
    if (!p->ok) return nullptr;
    Upload(*p, mask);
    BindTextures(*key);
    return p;
  }

  GLuint Compile(GLenum type, const std::string& src) {
    GLuint sh = gl_.CreateShader(type);
    const char* t = src.c_str();
    gl_.ShaderSource(sh, 1, &t, nullptr);
    gl_.CompileShader(sh);
    GLint ok = 0;
    gl_.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048];
      gl_.GetShaderInfoLog(sh, sizeof log, nullptr, log);
      std::fprintf(stderr, "gx: generated shader does not compile:\n%s\n%s\n", log, src.c_str());
      gl_.DeleteShader(sh);
      return 0;
    }
    return sh;
  }

  void Build(const ProgramKey& key, Program& p) {
    std::string vs, fs;
    GenerateVertexShader(key, vs);
    GenerateFragmentShader(key, fs);
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return;
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, v);
    gl_.AttachShader(p.id, f);
    gl_.LinkProgram(p.id);
    gl_.DeleteShader(v);
    gl_.DeleteShader(f);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      gl_.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
      std::fprintf(stderr, "gx: generated program does not link: %s\n", log);
      return;
    }
    p.ok = true;
    auto loc = [&](const char* n) { return gl_.GetUniformLocation(p.id, n); };
    p.uProj = loc("uProj");
    p.uPos = loc("uPos");
    p.uNrm = loc("uNrm");
    p.uTexM = loc("uTexM");
    p.uPostM = loc("uPostM");
    p.uVp = loc("uVp");
    p.uAmb = loc("uAmb");
    p.uMat = loc("uMat");
    p.uLPos = loc("uLPos");
    p.uLDir = loc("uLDir");
    p.uLCol = loc("uLCol");
    p.uLA = loc("uLA");
    p.uLK = loc("uLK");
    p.uReg = loc("uReg");
    p.uKonst = loc("uKonst");
    p.uAlphaRef = loc("uAlphaRef");
    p.uFog = loc("uFog");
    p.uFogColor = loc("uFogColor");
    gl_.UseProgram(p.id);
    for (int i = 0; i < 8; ++i) {
      char n[8] = {'u', 'T', 'e', 'x', static_cast<char>('0' + i), 0};
      GLint l = loc(n);
      if (l >= 0) gl_.Uniform1i(l, i);
    }
    for (u32& x : p.seen) x = ~0u;
    p.seenTexPos = ~0u;
    p.seenPosMode = 0;
    currentProgram_ = nullptr;
  }

  static void Rows(f32* dst, const f32 m[3][4]) { std::memcpy(dst, m, sizeof(f32) * 12); }

  const f32 (*TexMatrix(u32 id))[4] {
    static const f32 ident[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const State& s = S();
    if (id < 30) return s.posMtx[id / 3];
    if (id >= GX_TEXMTX0 && id < GX_IDENTITY) return s.texMtx[(id - GX_TEXMTX0) / 3];
    return ident;
  }
  const f32 (*PostMatrix(u32 id))[4] {
    static const f32 ident[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const State& s = S();
    if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY) return s.postMtx[(id - GX_PTTEXMTX0) / 3];
    return ident;
  }

  static void Color4(f32* d, GXColor c) {
    d[0] = c.r / 255.0f;
    d[1] = c.g / 255.0f;
    d[2] = c.b / 255.0f;
    d[3] = c.a / 255.0f;
  }

  // Uploads a group's values when they differ from what the program holds
  // (a serial moves on every call, the values often stay the same); draws
  // gathered under the old values are drawn first.
  bool Differs(Program& p, Group g, const f32* v, size_t n) {
    std::vector<f32>& last = p.last[g];
    if (last.size() == n && std::memcmp(last.data(), v, n * sizeof(f32)) == 0) return false;
    FlushPending();
    last.assign(v, v + n);
    return true;
  }

  // Everything but the position and normal matrices, which each draw brings
  // (DirectMatrices, or the vertices of merged draws).
  void Upload(Program& p, u32 mask) {
    (void)mask;
    const State& s = S();
    auto changed = [&](Group g) {
      if (p.seen[g] == s.serial[g]) return false;
      p.seen[g] = s.serial[g];
      return true;
    };
    if (changed(kGProj) && Differs(p, kGProj, &s.proj[0][0], 16)) gl_.UniformMatrix4fv(p.uProj, 1, GL_TRUE, &s.proj[0][0]);
    // Texture generation may read position matrices.
    bool texPos = p.seenTexPos != s.serial[kGPosMtx];
    if ((changed(kGTexMtx) || texPos) && s.numTexGens) {
      p.seenTexPos = s.serial[kGPosMtx];
      const int n = s.numTexGens > 8 ? 8 : s.numTexGens;
      f32 t[2 * 8 * 12];  // the texture rows, then the post-transform rows
      f32* q = t + 12 * n;
      for (int i = 0; i < n; ++i) {
        Rows(t + 12 * i, TexMatrix(s.texGen[i].mtx));
        Rows(q + 12 * i, PostMatrix(s.texGen[i].postMtx));
      }
      if (Differs(p, kGTexMtx, t, static_cast<size_t>(24 * n))) {
        gl_.Uniform4fv(p.uTexM, 3 * n, t);
        gl_.Uniform4fv(p.uPostM, 3 * n, q);
      }
    }
    if (changed(kGViewport)) {
      f32 v[8] = {s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3], s.viewport[4], s.viewport[5],
                  static_cast<f32>(kEfbWidth), static_cast<f32>(kEfbHeight)};
      if (Differs(p, kGViewport, v, 8)) gl_.Uniform4fv(p.uVp, 2, v);
    }
    if (changed(kGChanColor)) {
      f32 a[16];
      f32* m = a + 8;
      Color4(a, s.amb[0]);
      Color4(a + 4, s.amb[1]);
      Color4(m, s.mat[0]);
      Color4(m + 4, s.mat[1]);
      if (Differs(p, kGChanColor, a, 16)) {
        gl_.Uniform4fv(p.uAmb, 2, a);
        gl_.Uniform4fv(p.uMat, 2, m);
      }
    }
    if (changed(kGLights)) {
      f32 all[5 * 32];
      f32 *pos = all, *dir = all + 32, *col = all + 64, *la = all + 96, *lk = all + 128;
      for (int i = 0; i < 8; ++i) {
        const GXLightObj& l = s.light[i];
        f32 v[4][4] = {{l.pos[0], l.pos[1], l.pos[2], 1}, {l.dir[0], l.dir[1], l.dir[2], 0}, {}, {}};
        std::memcpy(pos + 4 * i, v[0], 16);
        std::memcpy(dir + 4 * i, v[1], 16);
        Color4(col + 4 * i, l.color);
        f32 a[4] = {l.a[0], l.a[1], l.a[2], 0}, k[4] = {l.k[0], l.k[1], l.k[2], 0};
        std::memcpy(la + 4 * i, a, 16);
        std::memcpy(lk + 4 * i, k, 16);
      }
      if (Differs(p, kGLights, all, sizeof all / sizeof all[0])) {
        gl_.Uniform4fv(p.uLPos, 8, pos);
        gl_.Uniform4fv(p.uLDir, 8, dir);
        gl_.Uniform4fv(p.uLCol, 8, col);
        gl_.Uniform4fv(p.uLA, 8, la);
        gl_.Uniform4fv(p.uLK, 8, lk);
      }
    }
    if (changed(kGTevColor)) {
      f32 k[32];
      std::memcpy(k, &s.tevReg[0][0], sizeof(f32) * 16);
      for (int i = 0; i < 4; ++i) Color4(k + 16 + 4 * i, s.konst[i]);
      if (Differs(p, kGTevColor, k, 32)) {
        gl_.Uniform4fv(p.uReg, 4, k);
        gl_.Uniform4fv(p.uKonst, 4, k + 16);
      }
    }
    if (changed(kGAlpha)) {
      f32 a[4] = {static_cast<f32>(s.alphaRef0), static_cast<f32>(s.alphaRef1), s.dstAlpha / 255.0f, 0};
      if (Differs(p, kGAlpha, a, 4)) gl_.Uniform4fv(p.uAlphaRef, 1, a);
    }
    if (changed(kGFog)) {
      f32 f[8] = {0, 0, 0, 0};
      f32* c = f + 4;
      f32 range = s.fogEnd - s.fogStart;
      if (range == 0.0f) range = 1e-6f;
      if (s.fogType >= GX_FOG_ORTHO_LIN) {
        f[0] = (s.fogFar - s.fogNear) / range;
        f[2] = (s.fogStart - s.fogNear) / range;
      } else {
        f32 depth = s.fogFar - s.fogNear;
        if (depth == 0.0f) depth = 1e-6f;
        f[0] = s.fogFar * s.fogNear / (depth * range);
        f[1] = s.fogFar / depth;
        f[2] = s.fogStart / range;
      }
      Color4(c, s.fogColor);
      if (Differs(p, kGFog, f, 8)) {
        gl_.Uniform4fv(p.uFog, 1, f);
        gl_.Uniform4fv(p.uFogColor, 1, c);
      }
    }
  }

  // A draw of its own: its matrices as the constant values of the matrix
  // attributes, or in the uniforms.
  void DirectMatrices(Program& p, u32 mask) {
    const State& s = S();
    if (MatrixRowsInVertices(mask)) {
      f32 rows[24];
      std::memcpy(rows, &s.posMtx[s.currentMtx][0][0], 48);
      std::memcpy(rows + 12, &s.nrmMtx[s.currentMtx][0][0], 48);
      if (rowsSet_ && std::memcmp(rows, currentRows_, sizeof rows) == 0) return;
      for (u32 i = 0; i < 3; ++i) {
        gl_.VertexAttrib4fv(kPosRowAttrib + i, rows + 4 * i);
        gl_.VertexAttrib4fv(kNrmRowAttrib + i, rows + 12 + 4 * i);
      }
      std::memcpy(currentRows_, rows, sizeof rows);
      rowsSet_ = true;
      return;
    }
    u32 mode = (mask & kVPnIdx) ? 2 : 1;
    if (p.seenPosMode == mode && p.seenPos == s.serial[kGPosMtx] && (mode == 2 || p.seenCurrent == s.currentMtx)) return;
    p.seenPosMode = mode;
    p.seenPos = s.serial[kGPosMtx];
    p.seenCurrent = s.currentMtx;
    if (mode == 2) {
      gl_.Uniform4fv(p.uPos, 30, &s.posMtx[0][0][0]);
      gl_.Uniform4fv(p.uNrm, 30, &s.nrmMtx[0][0][0]);
    } else {
      gl_.Uniform4fv(p.uPos, 3, &s.posMtx[s.currentMtx][0][0]);
      gl_.Uniform4fv(p.uNrm, 3, &s.nrmMtx[s.currentMtx][0][0]);
    }
  }

  // ---- Merged draws ----

  static bool Mergeable(u32 mask, u32 vertexCount, size_t lineAndPointIndices) {
    return MatrixRowsInVertices(mask) && vertexCount <= kMergeMaxVertices && !lineAndPointIndices;
  }
  // A merged vertex: the draw's vertex, the rows of its position matrix, and
  // those of its normal matrix when it has normals.
  static u32 MergedStride(const Layout& l) { return l.stride + ((l.mask & kVNrm) ? 96 : 48); }

  void Append(Program* p, const Layout& l, const u8* vertices, u32 n, const u32* indices, size_t ni) {
    PendingDraws& q = pending_;
    if (q.draws && (q.prog != p || q.mask != l.mask || q.vertexCount + n > kMergeBatchVertices)) FlushPending();
    if (!q.draws) {
      q.prog = p;
      q.mask = l.mask;
      q.layout = l;
    }
    const State& s = S();
    u8 rows[96];
    std::memcpy(rows, &s.posMtx[s.currentMtx][0][0], 48);
    std::memcpy(rows + 48, &s.nrmMtx[s.currentMtx][0][0], 48);
    const size_t stride = l.stride, out = MergedStride(l), extra = out - stride;
    const size_t at = q.bytes;
    if (q.vertices.size() < at + n * out) q.vertices.resize((at + n * out) * 2);
    q.bytes += n * out;
    u8* o = q.vertices.data() + at;
    for (u32 i = 0; i < n; ++i, o += out) {
      std::memcpy(o, vertices + i * stride, stride);
      std::memcpy(o + stride, rows, extra);
    }
    const u32 base = q.vertexCount;
    const size_t ia = q.indexCount;
    if (q.indices.size() < ia + ni) q.indices.resize((ia + ni) * 2);
    q.indexCount += ni;
    u32* io = q.indices.data() + ia;
    for (size_t i = 0; i < ni; ++i) io[i] = indices[i] + base;
    q.vertexCount += n;
    ++q.draws;
  }

  void FlushPending() {
    PendingDraws& q = pending_;
    if (!q.draws) return;
    gl_.BindVertexArray(mergeVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mergeVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.bytes), q.vertices.data(), GL_STREAM_DRAW);
    if (mergeMask_ != q.mask) {
      Layout l = q.layout;
      l.stride = MergedStride(q.layout);
      SetAttribs(l, true);
      auto row = [&](GLuint loc, size_t off) {
        gl_.EnableVertexAttribArray(loc);
        gl_.VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(l.stride),
                                reinterpret_cast<void*>(static_cast<uintptr_t>(off)));
      };
      for (u32 i = 0; i < 3; ++i) row(kPosRowAttrib + i, q.layout.stride + 16 * i);
      if (q.mask & kVNrm) {
        for (u32 i = 0; i < 3; ++i) row(kNrmRowAttrib + i, q.layout.stride + 48 + 16 * i);
      }
      mergeMask_ = q.mask;
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergeIbo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.indexCount * 4), q.indices.data(), GL_STREAM_DRAW);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(q.indexCount), GL_UNSIGNED_INT, nullptr);
    ++MutableStats().hostDraws;
    q.draws = q.vertexCount = 0;
    q.bytes = q.indexCount = 0;
  }

  // ---- Textures ----

  static GLint Wrap(u8 w) { return w == GX_CLAMP ? GL_CLAMP_TO_EDGE : w == GX_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT; }
  static GLint MinFilter(u8 f, bool mips) {
    if (!mips) return (f == GX_NEAR || f == GX_NEAR_MIP_NEAR || f == GX_NEAR_MIP_LIN) ? GL_NEAREST : GL_LINEAR;
    switch (f) {
      case GX_NEAR: return GL_NEAREST;
      case GX_LINEAR: return GL_LINEAR;
      case GX_NEAR_MIP_NEAR: return GL_NEAREST_MIPMAP_NEAREST;
      case GX_LIN_MIP_NEAR: return GL_LINEAR_MIPMAP_NEAREST;
      case GX_NEAR_MIP_LIN: return GL_NEAREST_MIPMAP_LINEAR;
      default: return GL_LINEAR_MIPMAP_LINEAR;
    }
  }

  void BindTextures(const ProgramKey& key) {
    const State& s = S();
    for (int i = 0; i < key.numTevStages; ++i) {
      u8 map = key.stage[i].map;
      if (map >= 8 || !mapDirty_[map]) continue;
      mapDirty_[map] = false;
      GLuint tex = white_;
      if (s.texMapLoaded[map]) {
        const GXTexObj& o = s.texMap[map];
        const GXTlutObj* tl = o.isCI && o.tlut < 20 ? &s.tlut[o.tlut] : nullptr;
        TexEntry* e = Resolve(o, tl);
        if (e) tex = e->tex;
      }
      if (boundTex_[map] == tex) continue;
      FlushPending();
      gl_.ActiveTexture(GL_TEXTURE0 + map);
      gl_.BindTexture(GL_TEXTURE_2D, tex);
      boundTex_[map] = tex;
    }
  }

  TexEntry* Resolve(const GXTexObj& o, const GXTlutObj* tl) {
    if (!o.data || !o.width || !o.height) return nullptr;
    struct {
      const void* data;
      const void* lut;
      u32 w, h, fmt, mip, lutFmt, lutN;
      f32 maxLod;
    } id = {o.data, tl ? tl->data : nullptr, o.width, o.height, o.format, o.mipmap, tl ? tl->format : 0u,
            tl ? tl->entries : 0u, o.mipmap ? o.maxLod : 0.0f};
    u64 key = HashBytes(&id, sizeof id);
    u64 content = TexMapContentHash(o, tl);
    TexEntry& e = textures_[key];
    e.lastUsed = frame_;
    if (!e.tex || e.content != content) {
      DecodedTexture img;
      if (!DecodeTexMap(o, tl, img)) {
        if (!e.tex) {
          textures_.erase(key);
          return nullptr;
        }
        return &e;
      }
      FlushPending();
      // An image rewritten in place (a movie's frames) keeps its texture's
      // storage: only the texels are replaced.
      const bool refill = e.tex && e.levels == img.levels.size();
      if (!e.tex) gl_.GenTextures(1, &e.tex);
      gl_.ActiveTexture(GL_TEXTURE7);
      gl_.BindTexture(GL_TEXTURE_2D, e.tex);
      boundTex_[7] = ~0u;
      mapDirty_[7] = true;
      u32 w = img.width, h = img.height;
      for (size_t i = 0; i < img.levels.size(); ++i) {
        if (refill) {
          gl_.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                            GL_RGBA, GL_UNSIGNED_BYTE, img.levels[i].data());
        } else {
          gl_.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, img.levels[i].data());
        }
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
      }
      e.content = content;
      if (!refill) {
        e.levels = static_cast<u32>(img.levels.size());
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(e.levels - 1));
        for (u32& x : e.params) x = ~0u;
      }
      ++MutableStats().textureUploads;
    }
    bool mips = o.mipmap && e.levels > 1;
    u32 want[6] = {o.wrapS, o.wrapT, static_cast<u32>(MinFilter(o.minFilter, mips)), o.magFilter == GX_NEAR ? 0u : 1u,
                   static_cast<u32>(o.minLod * 16), static_cast<u32>(o.lodBias * 16 + 4096)};
    if (std::memcmp(want, e.params, sizeof want)) {
      FlushPending();
      gl_.ActiveTexture(GL_TEXTURE7);
      gl_.BindTexture(GL_TEXTURE_2D, e.tex);
      boundTex_[7] = ~0u;
      mapDirty_[7] = true;
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(o.wrapS));
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(o.wrapT));
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(want[2]));
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, want[3] ? GL_LINEAR : GL_NEAREST);
      gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, o.minLod);
      gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, mips ? o.maxLod : 0.0f);
      gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, o.lodBias);
      std::memcpy(e.params, want, sizeof want);
    }
    return &e;
  }

  void EvictTextures() {
    // Images not drawn for ten seconds go; they come back from memory if drawn again.
    if (frame_ % 64) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > 600) {
        for (GLuint& b : boundTex_) {
          if (b == it->second.tex) b = ~0u;
        }
        gl_.DeleteTextures(1, &it->second.tex);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    for (bool& d : mapDirty_) d = true;
  }

  bool Overlaps(const void* dest, const XfbCopy& c, const void* begin, size_t bytes) const {
    auto d = reinterpret_cast<uintptr_t>(dest), b = reinterpret_cast<uintptr_t>(begin);
    return d < b + bytes && b < d + static_cast<size_t>(c.dstW) * c.lines * 2;
  }

  void MakeCopyTarget(XfbCopy& c, u32 w, u32 h) {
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
  void ReadBack(void* dest, XfbCopy& c) {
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

  bool MakePresentProgram() {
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

  GLContextOps ops_;
  GLFuncs gl_;
  GLuint fbo_ = 0, rb_[2] = {};
  GLuint streamVbo_ = 0, streamIbo_ = 0, streamVao_ = 0;
  u32 streamMask_ = ~0u;
  GLuint mergeVbo_ = 0, mergeIbo_ = 0, mergeVao_ = 0;
  u32 mergeMask_ = ~0u;
  PendingDraws pending_;
  f32 currentRows_[24] = {};
  bool rowsSet_ = false;
  GLuint white_ = 0;
  GLuint presentProg_ = 0, presentVao_ = 0, presentTex_ = 0;
  GLint presentFlip_ = -1;
  std::unordered_map<u64, Program> programs_;
  std::unordered_map<u64, TexEntry> textures_;
  std::unordered_map<void*, XfbCopy> copies_;
  Program* currentProgram_ = nullptr;
  u64 currentHash_ = 0;
  u64 lastHash_ = 0;
  bool mapDirty_[8];
  GLuint boundTex_[8] = {};
  u32 frame_ = 0;
  GLStateCache glState_;
  std::vector<u32> indices_;
  std::vector<u8> pixels_, row_, present_;
};

}  // namespace

Renderer* gxi::CreateGLRenderer() {
  SdkHostScope host;
  GLContextOps ops;
  bool ok = false;
  if (!SdkIsHeadless()) ok = CreateSdlContext(&ops);
  if (!ok) ok = CreateEglContext(&ops);
  if (!ok) return nullptr;
  auto* r = new GLRenderer();
  if (!r->Init(ops)) {
    delete r;
    return nullptr;
  }
  gGL = r;
  return r;
}

bool GXDebugReadPixel(int x, int y, u8 rgba[4]) {
  if (!gGL || CurrentRenderer() != gGL) return false;
  return gGL->ReadPixel(x, y, rgba);
}

bool GXDebugReadFrame(u8* rgba) {
  if (!gGL || CurrentRenderer() != gGL || !rgba) return false;
  return gGL->ReadFrame(rgba);
}

bool GXDebugReadDepth(int x, int y, float* depth) {
  if (!gGL || CurrentRenderer() != gGL) return false;
  return gGL->ReadDepth(x, y, depth);
}
