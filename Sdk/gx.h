// The graphics library: vertex formats and arrays, display lists and immediate
// drawing, transforms, lighting, texture-coordinate generation, the texture
// environment, alpha test, blending, fog, and the copy of the embedded frame
// buffer into the external (YUV 4:2:2) frame buffer.
//
// Meshes: register each mesh's display list once after loading it
// (GXRegisterDisplayList) and unregister it before freeing the bytes; set the
// vertex descriptor, formats and arrays (with GXSetArrayCount, so that bad
// indices cannot read past an array) and call GXCallDisplayList as usual.
// Textures: GXInitTexObj / GXInitTexObjCI (+ GXInitTexObjDataSize with the
// image's byte count) and GXLoadTexObj; the image is decoded when a draw first
// uses the map and again whenever its bytes change, so memory reused for
// another image is never drawn stale.
//
// Everything is called on the main thread. Drawing goes to an OpenGL 3.3 core
// context (desktop: the window's; headless: an offscreen one through EGL) or,
// when no context can be had, to a recording backend that keeps the state and
// the draws for tests.
#pragma once
#include "Sdk/gx_enum.h"
#include "Sdk/gx_rendermode.h"
#include "Sdk/mtx.h"

struct GXColor {
  u8 r, g, b, a;
};
struct GXColorS10 {
  s16 r, g, b, a;
};

struct GXFifoObj {
  void* base;
  u32 size;
};

// Texture object: the image's address, layout and sampling. GXLoadTexObj takes
// a copy of it, as the hardware does with its registers.
struct GXTexObj {
  const void* data;
  u16 width, height;
  u8 format;  // GXTexFmt or GXCITexFmt
  u8 wrapS, wrapT;
  u8 mipmap;
  u8 minFilter, magFilter;
  u8 biasClamp, edgeLod, aniso;
  u8 isCI;
  u32 tlut;  // palette slot of a colour-indexed texture
  f32 minLod, maxLod, lodBias;
  u32 dataBytes;  // 0: not known; else mipmap levels beyond it are not read
  void* userData;
};

struct GXTlutObj {
  const void* data;
  u8 format;  // GXTlutFmt
  u16 entries;
};

struct GXLightObj {
  f32 pos[3];
  f32 dir[3];
  GXColor color;
  f32 a[3];  // angle attenuation
  f32 k[3];  // distance attenuation
};

// Set-up, FIFO and synchronisation.
GXFifoObj* GXInit(void* base, u32 size);
void GXInitFifoBase(GXFifoObj* fifo, void* base, u32 size);
void GXSetCPUFifo(GXFifoObj* fifo);
void GXSetGPFifo(GXFifoObj* fifo);
GXFifoObj* GXGetCPUFifo();
void* GXGetFifoBase(const GXFifoObj* fifo);
u32 GXGetFifoSize(const GXFifoObj* fifo);
void GXAbortFrame();
void GXFlush();
void GXDrawDone();
void GXSetDrawSync(u16 token);
u16 GXReadDrawSync();
void __GXSetIndirectMask(u32 mask);
void GXSetNumIndStages(u8 n);
void GXSetTevDirect(GXTevStageID stage);

// Vertex formats and arrays.
void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attr, GXAttrType type);
GXAttrType GXGetVtxDesc(GXAttr attr);
void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt cnt, GXCompType type, u8 frac);
void GXSetArray(GXAttr attr, const void* base, u8 stride);
// Host extension: the array's element count, so that an index beyond it (bad
// data) reads zeros instead of memory past the array. Reset by GXSetArray.
void GXSetArrayCount(GXAttr attr, u32 count);
// Host extension: a number that moves whenever the vertex set-up (descriptor,
// formats, arrays, counts) changes, and only then. A caller that set up the
// vertices and finds the number as it left it may draw again without setting
// them up again.
u32 GXGetVtxSetupSerial();
// Host extension: a vertex set-up kept by the caller that made it, to be made
// again in one call. It holds the descriptor, the formats in one vertex
// format of the attributes the descriptor names (at most four, none of the
// array-only attributes nor NBT), the arrays and counts of the indexed ones
// and the vertex state's hash. It stands for a set-up that clears the
// descriptor and sets each attribute it names, its format in that vertex
// format and, indexed, its array and count: restoring it leaves the state
// those calls would, as long as no vertex format other than its own changed
// since it was kept (GXRestoreVtxSetup finds that out and does nothing).
struct GXVtxSetupMemo {
  u64 hash;
  struct Attr {
    const void* base;  // indexed: its array
    u32 count;
    u8 attr, cnt, type, frac;  // its format in vtxFmt
    u8 stride, indexed, pad[2];
  } attrs[4];
  u8 desc[32];  // GX_VA_MAX_ATTR bytes, the rest zero
  u32 othersSerial;  // the formats outside vtxFmt as they stood
  u8 numAttrs, vtxFmt, valid, pad;
};
// Keeps the vertex set-up as it stands now, for vertex format fmt; the memo
// is left invalid when the set-up names more than it can hold.
void GXSaveVtxSetup(GXVtxFmt fmt, GXVtxSetupMemo* memo);
// Makes the kept set-up again; false (nothing done) when the memo is invalid
// or a vertex format other than its own changed since it was kept.
bool GXRestoreVtxSetup(const GXVtxSetupMemo& memo);
// Host extension: a number that moves whenever the colour channels' controls,
// the lights, the texture coordinates' generation, the texture environment
// or the pixel operations (alpha test, blending, depth, fog) change, and only
// then; the channels' colours, the matrices, the viewport, the culling, the
// vertices and the texture maps do not move it. A caller that set that state
// and finds the number as it left it knows the state is still what it set.
// Read inline: every mesh's material set-up reads both numbers twice.
namespace gxi {
extern const u32* const kDrawStateSerial;
extern const u32* const kChanColorSerial;
}  // namespace gxi
inline u32 GXGetDrawStateSerial() { return *gxi::kDrawStateSerial; }
// Host extension: the same for the channels' material and ambient colours.
inline u32 GXGetChanColorSerial() { return *gxi::kChanColorSerial; }
// Host extension: a number that moves whenever a texture matrix (or a
// texture coordinate's generation) changes.
u32 GXGetTexMtxSerial();
void GXInvalidateVtxCache();

// Immediate drawing: GXBegin, then every attribute of every vertex in the fixed
// order of the descriptor, then GXEnd.
void GXBegin(GXPrimitive prim, GXVtxFmt fmt, u16 nverts);
void GXEnd();
void GXPosition3f32(f32 x, f32 y, f32 z);
void GXPosition2f32(f32 x, f32 y);
void GXPosition3s16(s16 x, s16 y, s16 z);
void GXPosition3u16(u16 x, u16 y, u16 z);
void GXPosition2s16(s16 x, s16 y);
void GXPosition3s8(s8 x, s8 y, s8 z);
void GXPosition1x8(u8 index);
void GXPosition1x16(u16 index);
void GXMatrixIndex1x8(u8 index);
void GXNormal3f32(f32 x, f32 y, f32 z);
void GXNormal3s16(s16 x, s16 y, s16 z);
void GXNormal3s8(s8 x, s8 y, s8 z);
void GXNormal1x8(u8 index);
void GXNormal1x16(u16 index);
void GXColor4u8(u8 r, u8 g, u8 b, u8 a);
void GXColor3u8(u8 r, u8 g, u8 b);
void GXColor1u32(u32 rgba);
void GXColor1u16(u16 c);
void GXColor1x8(u8 index);
void GXColor1x16(u16 index);
void GXTexCoord2f32(f32 s, f32 t);
void GXTexCoord2s16(s16 s, s16 t);
void GXTexCoord2u16(u16 s, u16 t);
void GXTexCoord2s8(s8 s, s8 t);
void GXTexCoord2u8(u8 s, u8 t);
void GXTexCoord1x8(u8 index);
void GXTexCoord1x16(u16 index);

// Display lists. GXCallDisplayList draws a list of draw commands (see
// GXRegisterDisplayList for lists that are drawn again and again).
void GXCallDisplayList(const void* list, u32 nbytes);
// Tells the library that the list's bytes and the arrays it indexes stay as
// they are until GXUnregisterDisplayList: at its first call under a vertex
// set-up (descriptor, formats, arrays) it is translated once into buffers of the
// host's GPU, and later calls with that set-up draw those buffers. The caller
// keeps the bytes (collision reads them). A malformed list (a command running
// past the end, an unknown command) draws the commands before the fault only.
// Returns false for a null or empty list.
bool GXRegisterDisplayList(const void* list, u32 nbytes);
void GXUnregisterDisplayList(const void* list);

// Transforms.
void GXSetProjection(const Mtx44 m, GXProjectionType type);
void GXLoadPosMtxImm(const Mtx m, u32 id);
void GXLoadNrmMtxImm(const Mtx m, u32 id);
void GXLoadTexMtxImm(const Mtx m, u32 id, GXTexMtxType type);
void GXSetCurrentMtx(u32 id);
void GXSetViewport(f32 left, f32 top, f32 wd, f32 ht, f32 nearz, f32 farz);
void GXSetViewportJitter(f32 left, f32 top, f32 wd, f32 ht, f32 nearz, f32 farz, u32 field);
void GXSetScissor(u32 left, u32 top, u32 wd, u32 ht);
void GXSetCullMode(GXCullMode mode);
void GXSetCoPlanar(GXBool enable);

// Colour channels and lights.
void GXSetNumChans(u8 n);
void GXSetChanCtrl(GXChannelID chan, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn);
void GXSetChanAmbColor(GXChannelID chan, GXColor color);
void GXSetChanMatColor(GXChannelID chan, GXColor color);
void GXInitLightPos(GXLightObj* lt, f32 x, f32 y, f32 z);
void GXInitLightDir(GXLightObj* lt, f32 nx, f32 ny, f32 nz);
void GXInitLightColor(GXLightObj* lt, GXColor color);
void GXInitLightAttn(GXLightObj* lt, f32 a0, f32 a1, f32 a2, f32 k0, f32 k1, f32 k2);
void GXInitLightAttnA(GXLightObj* lt, f32 a0, f32 a1, f32 a2);
void GXInitLightAttnK(GXLightObj* lt, f32 k0, f32 k1, f32 k2);
void GXInitLightSpot(GXLightObj* lt, f32 cutoff, GXSpotFn fn);
void GXInitLightDistAttn(GXLightObj* lt, f32 refDistance, f32 refBrightness, GXDistAttnFn fn);
void GXLoadLightObjImm(const GXLightObj* lt, GXLightID light);

// Texture coordinates.
void GXSetNumTexGens(u8 n);
void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx, GXBool normalize, u32 postMtx);
inline void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx) {
  GXSetTexCoordGen2(dst, type, src, mtx, GX_FALSE, GX_PTIDENTITY);
}

// Texture environment.
void GXSetNumTevStages(u8 n);
void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID color);
void GXSetTevOp(GXTevStageID stage, GXTevMode mode);
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);
void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID out);
void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp, GXTevRegID out);
void GXSetTevColor(GXTevRegID reg, GXColor color);
void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color);
void GXSetTevKColor(GXTevKColorID id, GXColor color);
// Host extension: the texture environment's registers and constant colours
// stay as they are for the draws that follow (a movie's colour conversion,
// drawn again and again with the same values): the host may build them into
// its programs, which then run shorter, and takes any change of them as a
// change of program. GX_FALSE (as after GXInit) reads them afresh at each draw.
void GXSetTevConstantsFixed(GXBool fixed);
void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel);
void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel);
void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel);
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a);

// Pixel operations.
void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1);
void GXSetBlendMode(GXBlendMode type, GXBlendFactor src, GXBlendFactor dst, GXLogicOp op);
void GXSetZMode(GXBool compare, GXCompare func, GXBool update);
void GXSetZCompLoc(GXBool beforeTex);
void GXSetColorUpdate(GXBool update);
void GXSetAlphaUpdate(GXBool update);
void GXSetDstAlpha(GXBool enable, u8 alpha);
void GXSetDither(GXBool dither);
void GXSetFog(GXFogType type, f32 startz, f32 endz, f32 nearz, f32 farz, GXColor color);
void GXSetPixelFmt(GXPixelFmt pixFmt, GXZFmt16 zFmt);

// Copies.
void GXSetDispCopySrc(u16 left, u16 top, u16 wd, u16 ht);
void GXSetDispCopyDst(u16 wd, u16 ht);
// Returns the number of lines of the copy at that scale.
u32 GXSetDispCopyYScale(f32 yscale);
void GXSetCopyFilter(GXBool aa, const u8 samplePattern[12][2], GXBool vf, const u8 vfilter[7]);
void GXSetDispCopyGamma(GXGamma gamma);
void GXSetCopyClear(GXColor color, u32 z);
// Writes the source rectangle of the embedded frame buffer into dest as YUV 4:2:2
// (destination width x lines x 2 bytes), then clears it when asked.
void GXCopyDisp(void* dest, GXBool clear);

// Textures and palettes.
void GXInitTexObj(GXTexObj* obj, const void* image, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap);
void GXInitTexObjCI(GXTexObj* obj, const void* image, u16 width, u16 height, GXCITexFmt format, GXTexWrapMode wrapS,
                    GXTexWrapMode wrapT, GXBool mipmap, u32 tlut);
void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod, f32 lodBias,
                     GXBool biasClamp, GXBool edgeLod, GXAnisotropy aniso);
void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode s, GXTexWrapMode t);
void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter);
void GXInitTexObjUserData(GXTexObj* obj, void* userData);
// Host extension: the bytes the image buffer holds (bad data may claim more
// mipmap levels than it has; those are then not read).
void GXInitTexObjDataSize(GXTexObj* obj, u32 bytes);
void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, u16 entries);
void GXLoadTlut(const GXTlutObj* obj, u32 tlut);
void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map);
// Makes every texture load read its image again (after the CPU has rewritten it).
void GXInvalidateTexAll();
// Bytes of an image of that format and size, with that many mipmap levels (1 = base only).
u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, GXBool mipmap, u8 maxLod);
