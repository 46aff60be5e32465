// The OpenGL 3.3 core renderer: the embedded frame buffer is a framebuffer
// object; each draw binds the program generated for the pipeline state (cached
// by the state's hash), uploads the uniforms that changed and draws the batch.
// Here: setting up, the draws, the vertex buffers and the fixed pipeline state.
#include <cstdio>
#include <cstring>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

GLRenderer* gGL = nullptr;

namespace {

// A list's vertices with each distinct vertex once (a list of triangles
// names each corner anew), so that the host shades each once.
u32 Deduplicate(const Batch& b, std::vector<u8>& vertices, std::vector<u32>& indices) {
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

GLenum GLCompare(u8 c) {
  static const GLenum t[8] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return t[c & 7];
}

GLenum GLFactor(u8 f, bool src, bool dstAlpha) {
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

GLenum GLLogic(u8 op) {
  static const GLenum t[16] = {GL_CLEAR, GL_AND, GL_AND_REVERSE, GL_COPY, GL_AND_INVERTED, GL_NOOP, GL_XOR, GL_OR,
                               GL_NOR, GL_EQUIV, GL_INVERT, GL_OR_REVERSE, GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
  return t[op & 15];
}

}  // namespace

bool GLRenderer::Init(const GLContextOps& ops) {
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
  // A slot's six rows in each of the two arrays, beside the program's other
  // uniforms (some 100 vectors); Mesa's software driver holds thousands.
  GLint vectors = 0;
  gl_.GetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
  const GLint room = (vectors - 256) / 6;
  slots_ = room < 1 ? 1u : room > static_cast<GLint>(kMaxMatrixSlots) ? kMaxMatrixSlots : static_cast<u32>(room);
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

GLRenderer::~GLRenderer() {
  SdkHostScope host;
  if (gGL == this) gGL = nullptr;
  for (auto& [h, p] : programs_) gl_.DeleteProgram(p.id);
  for (auto& [k, t] : textures_) {
    gl_.DeleteTextures(1, &t.tex);
    if (t.spare) gl_.DeleteTextures(1, &t.spare);
  }
  gl_.DeleteTextures(1, &white_);
  if (handOver_) gl_.DeleteBuffers(1, &handOver_);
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

void GLRenderer::DrawBatch(const Batch& b) {
  if (!b.vertexCount) return;
  Program* p = Prepare(b.layout.mask);
  CountDraw(b, lastHash_, false);
  if (!p) return;
  if (Mergeable(b.layout.mask, b.vertexCount, b.lineIndices.size() + b.pointIndices.size())) {
    Append(p, b.layout, b.vertices.data(), false, b.vertexCount, b.triIndices.data(), b.triIndices.size());
    return;
  }
  FlushPending();
  DirectMatrices(*p, b.layout.mask);
  gl_.BindVertexArray(streamVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  Stream(GL_ARRAY_BUFFER, streamVboSize_, b.vertices.data(), b.vertices.size());
  SetAttribs(b.layout, streamMask_ != b.layout.mask);
  streamMask_ = b.layout.mask;
  indices_.clear();
  indices_.insert(indices_.end(), b.triIndices.begin(), b.triIndices.end());
  indices_.insert(indices_.end(), b.lineIndices.begin(), b.lineIndices.end());
  indices_.insert(indices_.end(), b.pointIndices.begin(), b.pointIndices.end());
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  Stream(GL_ELEMENT_ARRAY_BUFFER, streamIboSize_, indices_.data(), indices_.size() * 4);
  Issue(static_cast<u32>(b.triIndices.size()), static_cast<u32>(b.lineIndices.size()),
        static_cast<u32>(b.pointIndices.size()), true);
}

void GLRenderer::DrawCached(const Batch& b, void** handle) {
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
    Append(p, m->layout, m->vertices.data(), true, m->unique, m->indices.data(), m->indices.size());
    return;
  }
  FlushPending();
  DirectMatrices(*p, m->mask);
  gl_.BindVertexArray(m->vao);
  streamMask_ = ~0u;
  Issue(m->tri, m->line, m->point, m->wide);
}

void GLRenderer::ReleaseCached(void* handle) {
  auto* m = static_cast<CachedMesh*>(handle);
  if (!m) return;
  SdkHostScope host;
  if (m->vao) gl_.DeleteVertexArrays(1, &m->vao);
  if (m->vbo) gl_.DeleteBuffers(1, &m->vbo);
  if (m->ibo) gl_.DeleteBuffers(1, &m->ibo);
  delete m;
}

// Nothing reads the host's results but through GL calls that wait for them
// (a copy taken, a read of the frame buffer): the frame is only handed to
// the rasteriser, which draws it while the program goes on.
void GLRenderer::Finish() {
  SdkHostScope host;
  FlushPending();
  gl_.Flush();
}

CachedMesh* GLRenderer::Upload(const Batch& b) {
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
    std::vector<u8> unique;
    m->unique = Deduplicate(b, unique, m->indices);
    // Kept in the merged form, so that each draw copies them at once.
    const size_t stride = b.layout.stride, out = MergedStride(b.layout);
    m->vertices.assign(m->unique * out, 0);
    for (u32 i = 0; i < m->unique; ++i) std::memcpy(m->vertices.data() + i * out, unique.data() + i * stride, stride);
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

// A draw's vertices or indices into the bound stream buffer. On a driver
// thread the bytes go in pieces that each fit in one of its commands (a call
// that does not fit waits until that thread has done everything before it,
// the draw in hand included), into a buffer that only grows; otherwise the
// buffer is given new storage at each call, so that no draw still reading it
// is waited for.
void GLRenderer::Stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (!ops_.threaded) {
    gl_.BufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    return;
  }
  constexpr size_t kPiece = 8000;  // with the command's own header, within Mesa's 8 KB
  if (capacity < bytes) {
    capacity = bytes + bytes / 2;
    gl_.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  const u8* p = static_cast<const u8*>(data);
  for (size_t at = 0; at < bytes; at += kPiece) {
    const size_t n = bytes - at < kPiece ? bytes - at : kPiece;
    gl_.BufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), p + at);
  }
}

// Mesa's thread takes the calls in batches of 8 KB and starts on a batch
// only once it is full (a flush hands it over too, but on the software
// rasteriser it also hands the scene to the rasteriser, which then draws the
// frame in pieces). Two writes of 4 KB into a scratch buffer close the batch
// that holds the draw just made, so that Mesa's thread draws it while the
// next draws are gathered.
void GLRenderer::HandOver() {
  if (!ops_.threaded) return;
  constexpr size_t kHalfBatch = 4100;
  static const u8 zeros[kHalfBatch] = {};
  if (!handOver_) {
    gl_.GenBuffers(1, &handOver_);
    gl_.BindBuffer(GL_COPY_WRITE_BUFFER, handOver_);
    gl_.BufferData(GL_COPY_WRITE_BUFFER, kHalfBatch, nullptr, GL_STREAM_DRAW);
  }
  gl_.BindBuffer(GL_COPY_WRITE_BUFFER, handOver_);
  gl_.BufferSubData(GL_COPY_WRITE_BUFFER, 0, kHalfBatch, zeros);
  gl_.BufferSubData(GL_COPY_WRITE_BUFFER, 0, kHalfBatch, zeros);
}

void GLRenderer::SetAttribs(const Layout& l, bool respecify) {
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

void GLRenderer::glDisableAttrib(GLuint loc) {
  // Core profile: a disabled array reads the current constant value.
  static PFNGLDISABLEVERTEXATTRIBARRAYPROC disable = nullptr;
  if (!disable) disable = reinterpret_cast<PFNGLDISABLEVERTEXATTRIBARRAYPROC>(ops_.getProc("glDisableVertexAttribArray"));
  if (disable) disable(loc);
}

void GLRenderer::Issue(u32 tri, u32 line, u32 point, bool wide) {
  TakeCopy();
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
  HandOver();
}

void GLRenderer::ApplyFixedState() {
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

}  // namespace gxi::gl

gxi::Renderer* gxi::CreateGLRenderer() {
  SdkHostScope host;
  GLContextOps ops;
  bool ok = false;
  if (!SdkIsHeadless()) ok = CreateSdlContext(&ops);
  if (!ok) ok = CreateEglContext(&ops);
  if (!ok) return nullptr;
  auto* r = new gl::GLRenderer();
  if (!r->Init(ops)) {
    delete r;
    return nullptr;
  }
  gl::gGL = r;
  return r;
}
