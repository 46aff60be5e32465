// Internal to the graphics library: the pipeline state the GX calls set, the
// translated vertex batches, and the two renderers (OpenGL and recording).
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "Sdk/gx.h"

namespace gxi {

constexpr int kEfbWidth = 640;
constexpr int kEfbHeight = 528;
constexpr int kMaxTevStages = 16;

struct AttrFmt {
  u8 cnt, type, frac;
};

struct ChanCtrl {
  u8 enable, ambSrc, matSrc, diffFn, attnFn, lightMask;
};

struct TexGen {
  u8 type, src, normalize;
  u32 mtx, postMtx;
};

struct TevStage {
  u8 coord, map, chan;
  u8 ca, cb, cc, cd, cop, cbias, cscale, cclamp, cout;
  u8 aa, ab, ac, ad, aop, abias, ascale, aclamp, aout;
  u8 kcsel, kasel, rasSwap, texSwap;
};

// State groups, each with a serial that moves on every change, so that a
// renderer uploads only what changed since it last looked.
enum Group { kGProj, kGPosMtx, kGTexMtx, kGViewport, kGChanColor, kGLights, kGTevColor, kGFog, kGAlpha, kGNum };

struct State {
  // Vertices.
  u8 desc[GX_VA_MAX_ATTR];
  // Formats by attribute, then vertex format: one attribute's eight formats
  // lie together, so that the vertex state is hashed a word at a time.
  AttrFmt fmt[GX_VA_MAX_ATTR][8];
  const u8* arrayBase[GX_VA_MAX_ATTR];
  u8 arrayStride[GX_VA_MAX_ATTR];
  u32 arrayCount[GX_VA_MAX_ATTR];  // 0: not known
  u32 vtxSerial;
  // Calls that set the vertex state as it already is do not move vtxSerial,
  // so that a draw with the set-up of the draw before finds its hash and its
  // translation at once. Two changes wait for a draw to look: the attributes
  // GXClearVtxDesc cleared and no GXSetVtxDesc set since (their desc bytes
  // still hold the old types), and the counts of arrays GXSetArray set again
  // unchanged that no GXSetArrayCount gave since. Settled (in gx.cpp)
  // before the descriptor or a count is read.
  u32 descClearPending;
  u32 countResetPending;
  // Bit a: the formats of attribute a changed since fmtHash[a] was worked
  // out. Formats change seldom, the arrays with every mesh: the hash keeps
  // each attribute's eight formats mixed in one word.
  u32 fmtDirty;
  u64 fmtHash[GX_VA_MAX_ATTR];
  // Moves on every change of a format in vertex format f, and the sum of
  // all eight: a kept set-up knows that no other vertex format changed.
  u32 fmtSerial[8];
  u32 fmtSerialAll;
  // Transforms.
  f32 proj[4][4];
  u8 projType;
  f32 posMtx[10][3][4];
  f32 nrmMtx[10][3][4];
  f32 texMtx[10][3][4];
  f32 postMtx[20][3][4];
  u32 currentMtx;
  f32 viewport[6];
  u32 scissor[4];
  u8 cullMode;
  // Colour channels and lights.
  u8 numChans;
  ChanCtrl chan[4];  // COLOR0, COLOR1, ALPHA0, ALPHA1
  GXColor amb[2], mat[2];
  GXLightObj light[8];
  // Texture coordinates.
  u8 numTexGens;
  TexGen texGen[8];
  // Texture environment.
  u8 numTevStages;
  TevStage tev[kMaxTevStages];
  f32 tevReg[4][4];
  GXColor konst[4];
  u8 swapTable[4][4];
  // Pixel operations.
  u8 alphaComp0, alphaRef0, alphaOp, alphaComp1, alphaRef1;
  u8 blendType, blendSrc, blendDst, logicOp;
  u8 zCompare, zFunc, zUpdate, zCompLoc;
  u8 colorUpdate, alphaUpdate, dstAlphaEnable, dstAlpha, dither;
  u8 fogType;
  f32 fogStart, fogEnd, fogNear, fogFar;
  GXColor fogColor;
  u8 pixFmt, zFmt;
  // Copies.
  u16 copySrc[4];
  u16 copyDst[2];
  f32 copyYScale;
  GXColor copyClearColor;
  u32 copyClearZ;
  u8 copyGamma;
  // Textures.
  GXTexObj texMap[8];
  u8 texMapLoaded[8];
  GXTlutObj tlut[20];
  u32 texGeneration;

  u8 tevConstantsFixed;  // GXSetTevConstantsFixed

  u32 serial[kGNum];
  u32 pipelineSerial;  // anything that shapes the generated programs
  // Moves on every change of the colour channels' controls, the lights, the
  // texture coordinates' generation, the texture environment and the pixel
  // operations: all of the state but the channels' colours (serial
  // kGChanColor), the matrices, the projection, the viewport and scissor,
  // the culling, the vertex set-up and the texture maps (see
  // GXGetDrawStateSerial).
  u32 drawStateSerial;
};

State& S();
inline void Touch(Group g) {
  ++S().serial[g];
  if (g > kGChanColor) ++S().drawStateSerial;
}
inline void TouchPipeline() {
  ++S().pipelineSerial;
  ++S().drawStateSerial;
}

// Decoded vertices: a fixed float layout chosen by which attributes are present.
enum VtxBit : u32 {
  kVPos = 1, kVPnIdx = 2, kVNrm = 4, kVClr0 = 8, kVClr1 = 16,
  kVTex0 = 32,  // kVTex0 << n for coordinate n
};
struct Layout {
  u32 mask = 0;
  u32 stride = 0;  // bytes
  u32 offPos = 0, offPnIdx = 0, offNrm = 0, offClr0 = 0, offClr1 = 0, offTex[8] = {};
};
Layout MakeLayout(u32 mask);

// Vertices of one or more draw commands, already split into triangles, lines
// and points (quads, strips and fans become triangle lists, keeping GX winding).
// A renderer that draws nothing asks only for the counts: then no vertex is
// decoded and no index made (decode false).
struct Batch {
  Layout layout;
  std::vector<u8> vertices;
  std::vector<u32> triIndices, lineIndices, pointIndices;
  u32 vertexCount = 0;
  u32 primitiveCount = 0;  // draw commands
  u32 triangles = 0, lines = 0, points = 0;
  bool decode = true;
  bool ok = true;          // false: a command ran past the end or was unknown
  void Clear() {
    vertices.clear();
    triIndices.clear();
    lineIndices.clear();
    pointIndices.clear();
    vertexCount = primitiveCount = triangles = lines = points = 0;
    ok = true;
  }
};

// Mask of decoded attributes for vertex format fmt under the current descriptor.
u32 LayoutMaskFor(u32 fmt);
// Vertex bytes of one vertex in format fmt; 0 for an empty descriptor.
u32 VertexBytes(u32 fmt);
// Decodes n vertices of format fmt at src and appends them (and the
// primitive's indices) to batch.
void AppendPrimitive(Batch& batch, u8 prim, u32 fmt, const u8* src, u32 n);
// Parses a whole display list into batch; returns batch.ok.
bool TranslateDisplayList(Batch& batch, const u8* list, u32 nbytes);
// A hash of everything that decides how display-list bytes decode.
u64 VertexStateHash();

// The renderer the draws go to.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* Name() const = 0;
  // Whether draws need their vertices decoded (the recording renderer only
  // counts them).
  virtual bool NeedsVertices() const { return true; }
  // A batch that lives only for this draw.
  virtual void DrawBatch(const Batch& batch) = 0;
  // A registered display list's batch: handle is the renderer's (0 at first),
  // kept with the translation so that the next draw reuses its buffers. Once
  // the handle is set the batch passed is empty: the renderer draws what it
  // kept.
  virtual void DrawCached(const Batch& batch, void** handle) = 0;
  virtual void ReleaseCached(void* handle) = 0;
  virtual void CopyDisp(void* dest, bool clear) = 0;
  // The embedded frame buffer as a copy's clear leaves it (the copy's clear
  // colour and depth): for a renderer that takes over after the last copy.
  virtual void ClearEfb() {}
  // A display copy may stay with the renderer until its destination's memory
  // is read: ResolveXfb writes the copies that overlap [begin, begin + bytes)
  // into memory; DiscardXfb forgets them, the program having written that
  // memory itself.
  virtual void ResolveXfb(const void* begin, size_t bytes) {}
  virtual void DiscardXfb(const void* begin, size_t bytes) {}
  virtual void Finish() {}
  // The image of a texture map must be read again before the next draw.
  virtual void TextureMapChanged(int map) {}
  virtual void InvalidateTextures() {}
  // Shows an external frame buffer (YUV 4:2:2, width x height) in the window;
  // null or black shows black. Only the desktop renderer has a window.
  virtual void Present(const void* xfb, u32 width, u32 height, bool black) {}
};

// Counters shared by both renderers (see gx_debug.h).
struct GXDebugStatsHolder;
void CountDraw(const Batch& batch, u64 programHash, bool cached);
u64 CurrentProgramHash(u32 layoutMask, const struct ProgramKey** key);

// A host GL context made current on the main thread.
struct GLContextOps {
  void* (*getProc)(const char* name) = nullptr;
  void (*swap)() = nullptr;                       // desktop: show the default framebuffer
  void (*drawableSize)(int* w, int* h) = nullptr;  // desktop: the window's size in pixels
  void (*destroy)() = nullptr;
  // The driver runs the GL calls on a thread of its own: a call that hands
  // it more bytes than fit in one of its commands waits for that thread.
  bool threaded = false;
};
bool CreateEglContext(GLContextOps* ops);  // headless: surfaceless Mesa
bool CreateSdlContext(GLContextOps* ops);  // desktop: the window's context

Renderer* CreateGLRenderer();  // null when no GL context can be made
Renderer* CreateRecordingRenderer();
Renderer* CurrentRenderer();

// The key of a generated program: all of the state that changes its code.
struct ProgramKey {
  u32 layoutMask;
  u8 numChans, numTexGens, numTevStages, projOrtho;
  ChanCtrl chan[4];
  u8 texGenType[8], texGenSrc[8], texGenNorm[8], pad0;
  struct Stage {
    u8 coord, map, chan, ca, cb, cc, cd, cop, cbias, cscale, cclamp, cout;
    u8 aa, ab, ac, ad, aop, abias, ascale, aclamp, aout, kcsel, kasel;
    u8 rasSwz, texSwz;  // 2 bits per component
    u8 pad;
  } stage[kMaxTevStages];
  u8 alphaComp0, alphaOp, alphaComp1, fogType, dstAlphaEnable, fixedConstants, pad1[2];
  // With fixedConstants, the registers' starting values and the constant
  // colours, built into the program (zero otherwise).
  f32 tevReg[4][4];
  GXColor konst[4];
};
void MakeProgramKey(ProgramKey& key, u32 layoutMask);
u64 HashBytes(const void* p, size_t n, u64 seed = 0x9E3779B97F4A7C15ull);
// Whether the draws of a layout name their position and normal matrices by a
// slot, a vertex attribute (at kMatrixSlotAttrib, in the place of texture
// coordinate 5, which such a layout lacks), the slots' rows being uniform
// arrays, rather than by the position matrix index: so consecutive draws that
// differ only in their matrices can be drawn together, each in a slot of its
// own. A draw of its own reads slot 0 (the attribute's constant value).
constexpr u32 kMatrixSlotAttrib = 10;
inline bool MatrixRowsInVertices(u32 mask) { return !(mask & kVPnIdx) && !(mask & (7u * (kVTex0 << 5))); }
// slots: the matrix slots of a layout whose draws name them (at least 1).
void GenerateVertexShader(const ProgramKey& key, u32 slots, std::string& out);
void GenerateFragmentShader(const ProgramKey& key, std::string& out);

// External frame buffer helpers (YUV 4:2:2, ITU-R BT.601 studio swing).
void RgbaToYuv422(const u8* rgba, u32 width, u8* yuvRow);  // one row; width even
void Yuv422ToRgb(const void* xfb, u32 width, u32 height, u8* rgb);  // rgb: width x height x 3

// Textures: decoded RGBA8 images (row-major, top row first) of each level.
struct DecodedTexture {
  u32 width = 0, height = 0;
  u32 texelBytes = 4;                   // 1: an intensity image's one byte a texel
  std::vector<std::vector<u8>> levels;  // level 0 first
};
// Decodes the image a loaded texture map refers to, with its palette. Returns
// false for an unknown format or a missing image. With intensityAsByte an
// intensity image (I4, I8) keeps one byte a texel, the value its four
// channels would each hold. The levels' storage is reused from what out held.
bool DecodeTexMap(const GXTexObj& obj, const GXTlutObj* tlut, DecodedTexture& out, bool intensityAsByte = false);
// A hash of the bytes a texture map reads (image and palette).
u64 TexMapContentHash(const GXTexObj& obj, const GXTlutObj* tlut);

}  // namespace gxi
