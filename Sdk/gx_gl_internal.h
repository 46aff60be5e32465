// Internal to the OpenGL renderer: the GL entry points it loads, what it keeps
// on the GPU, and the renderer itself, whose parts live in gx_gl*.cpp by topic.
#pragma once
#include <GL/glcorearb.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "Sdk/gx_debug.h"
#include "Sdk/gx_internal.h"
#include "Sdk/platform.h"

namespace gxi {
GXDebugStats& MutableStats();
}

namespace gxi::gl {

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
  X(PFNGLFLUSHPROC, Flush)                                                    \
  X(PFNGLGETERRORPROC, GetError)                                              \
  X(PFNGLGETSTRINGPROC, GetString)                                            \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                        \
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
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                    \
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
  GLint uReg, uKonst, uAlphaRef, uFog, uFogColor, uSlotPos, uSlotNrm;
  u32 seen[kGNum];
  u32 seenTexPos;   // the position matrices' serial the texture matrices were built under
  u32 seenPosMode;  // 1: one matrix in slot 0; 2: all ten
  u32 seenPos, seenCurrent;
  std::vector<f32> last[kGNum];  // the values each group last uploaded
  f32 slot0[24];                 // the rows slot 0 holds, when slot0Valid
  bool slot0Valid = false;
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
  std::vector<u8> vertices;  // merged: in the merged form (MergedStride), slots left 0
  std::vector<u32> indices;
};

// Draws of one program and one pipeline state that differ only in their
// matrices, gathered into one draw: each draw's vertices are copied into one
// stream, each vertex with its draw's matrix slot, and the slots' rows go to
// the program's uniforms. Primitives keep their order within a draw, so the
// pixels are those of the separate draws.
constexpr u32 kMergeMaxVertices = 2048;     // larger draws are drawn on their own
constexpr u32 kMergeBatchVertices = 1u << 16;  // so that 16-bit indices reach them all
constexpr u32 kMaxMatrixSlots = 128;  // a slot's six rows, 6 KB an array: one command for Mesa's thread
// A merged vertex: the draw's vertex and its matrix slot.
inline u32 MergedStride(const Layout& l) { return l.stride + 4; }

struct PendingDraws {
  Program* prog = nullptr;
  u32 mask = 0;
  Layout layout;
  u32 draws = 0, vertexCount = 0;
  size_t bytes = 0, indexCount = 0;  // in use of the two stores, which only grow
  std::vector<u8> vertices;
  std::vector<u16> indices;
  f32 posRows[kMaxMatrixSlots * 12], nrmRows[kMaxMatrixSlots * 12];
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
  GLuint spare = 0;  // an image rewritten in place: the texture of its last contents
  u64 content = 0;
  u32 levels = 0;
  std::array<u32, 6> params = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  std::array<u32, 6> spareParams = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  u32 lastUsed = 0;
};

class GLRenderer;
extern GLRenderer* gGL;  // the renderer made, for the debug reads

class GLRenderer final : public Renderer {
 public:
  bool Init(const GLContextOps& ops);
  ~GLRenderer() override;
  const char* Name() const override { return "gl"; }
  void DrawBatch(const Batch& b) override;
  void DrawCached(const Batch& b, void** handle) override;
  void ReleaseCached(void* handle) override;
  void TextureMapChanged(int map) override {
    mapDirty_[map] = true;
    ++MutableStats().textureLoads;
  }
  void InvalidateTextures() override {
    for (bool& d : mapDirty_) d = true;
  }
  void Finish() override;
  void CopyDisp(void* dest, bool clear) override;
  void ClearEfb() override;
  void ResolveXfb(const void* begin, size_t bytes) override;
  void DiscardXfb(const void* begin, size_t bytes) override;
  void Present(const void* xfb, u32 width, u32 height, bool black) override;
  void ClearRect(u32 left, u32 top, u32 w, u32 h);
  bool ReadPixel(int x, int y, u8 rgba[4]);
  bool ReadFrame(u8* rgba);
  bool ReadDepth(int x, int y, float* d);

 private:
  struct GLStateCache {
    bool valid = false;
    u8 zCompare, zFunc, zUpdate, cull, blendType, blendSrc, blendDst, logicOp, colorMask, alphaMask, pixFmt;
    u32 scissor[4];
  };

  // The vertices and the fixed pipeline state (gx_gl.cpp).
  CachedMesh* Upload(const Batch& b);
  void SetAttribs(const Layout& l, bool respecify);
  void glDisableAttrib(GLuint loc);
  void Issue(u32 tri, u32 line, u32 point, bool wide);
  void Stream(GLenum target, size_t& capacity, const void* data, size_t bytes);
  void HandOver();
  void ApplyFixedState();

  // Programs and their uniforms (gx_gl_program.cpp).
  Program* Prepare(u32 mask);
  GLuint Compile(GLenum type, const std::string& src);
  void Build(const ProgramKey& key, Program& p);
  const f32 (*TexMatrix(u32 id))[4];
  const f32 (*PostMatrix(u32 id))[4];
  bool Differs(Program& p, Group g, const f32* v, size_t n);
  void Upload(Program& p, u32 mask);
  void DirectMatrices(Program& p, u32 mask);

  // Merged draws (gx_gl_merge.cpp).
  static bool Mergeable(u32 mask, u32 vertexCount, size_t lineAndPointIndices) {
    return MatrixRowsInVertices(mask) && vertexCount <= kMergeMaxVertices && !lineAndPointIndices;
  }
  // widened: the vertices are in the merged form already, their slots to be
  // filled in.
  void Append(Program* p, const Layout& l, const u8* vertices, bool widened, u32 n, const u32* indices, size_t ni);
  void FlushPending();

  // Textures (gx_gl_texture.cpp).
  void BindTextures(const ProgramKey& key);
  TexEntry* Resolve(const GXTexObj& o, const GXTlutObj* tl);
  void EvictTextures();

  // Display copies (gx_gl_xfb.cpp).
  void Blit(XfbCopy& c, u32 left, u32 top);
  void TakeCopy() {
    if (deferred_) TakeDeferredCopy();
  }
  void TakeDeferredCopy();
  bool Overlaps(const void* dest, const XfbCopy& c, const void* begin, size_t bytes) const;
  void MakeCopyTarget(XfbCopy& c, u32 w, u32 h);
  void ReadBack(void* dest, XfbCopy& c);
  bool MakePresentProgram();

  GLContextOps ops_;
  GLFuncs gl_;
  GLuint fbo_ = 0, rb_[2] = {};
  GLuint streamVbo_ = 0, streamIbo_ = 0, streamVao_ = 0;
  GLuint handOver_ = 0;  // a scratch buffer (HandOver)
  size_t streamVboSize_ = 0, streamIboSize_ = 0, mergeVboSize_ = 0, mergeIboSize_ = 0;
  u32 streamMask_ = ~0u;
  GLuint mergeVbo_ = 0, mergeIbo_ = 0, mergeVao_ = 0;
  u32 mergeMask_ = ~0u;
  PendingDraws pending_;
  u32 slots_ = 1;  // matrix slots a program holds
  GLuint white_ = 0;
  GLuint presentProg_ = 0, presentVao_ = 0, presentTex_ = 0;
  GLint presentFlip_ = -1;
  std::unordered_map<u64, Program> programs_;
  std::unordered_map<u64, TexEntry> textures_;
  std::unordered_map<void*, XfbCopy> copies_;
  // A copy not yet taken from the embedded frame buffer: taken before
  // anything draws into that buffer or reads the copy, so that the
  // rasteriser finishes the frame while the next one is prepared.
  XfbCopy* deferred_ = nullptr;
  void* deferredDest_ = nullptr;
  u32 deferredLeft_ = 0, deferredTop_ = 0;
  Program* currentProgram_ = nullptr;
  u64 currentHash_ = 0;
  u64 lastHash_ = 0;
  bool mapDirty_[8];
  GLuint boundTex_[8] = {};
  u32 frame_ = 0;
  GLStateCache glState_;
  std::vector<u32> indices_;
  DecodedTexture decoded_;  // the last image decoded, its storage kept for the next
  std::vector<u8> pixels_, row_, present_;
};

}  // namespace gxi::gl
