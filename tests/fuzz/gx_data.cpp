// Display lists and texture images come from model and material files on the
// disc: whatever their bytes, translating and decoding them must stay inside
// the buffers. The first bytes choose a vertex set-up and a texture format.
#include <cstring>
#include <vector>

#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/gx_texdecode.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static bool init = [] {
    GXDebugSetBackend(GX_DEBUG_RECORDING);
    static std::vector<u8> fifo(4096);
    GXInit(fifo.data(), static_cast<u32>(fifo.size()));
    return true;
  }();
  (void)init;
  if (size < 8) return 0;
  // Vertex set-up: one byte per attribute (type in the low 2 bits, component
  // type above), arrays of a known size.
  static u8 arrays[4][256];
  std::memset(arrays, 0x3C, sizeof arrays);
  const GXAttr attrs[4] = {GX_VA_POS, GX_VA_NRM, GX_VA_CLR0, GX_VA_TEX0};
  const u8 strides[4] = {12, 12, 4, 8};
  GXClearVtxDesc();
  for (int i = 0; i < 4; ++i) {
    u8 b = data[i];
    GXAttrType t = static_cast<GXAttrType>(b & 3);
    if (i == 0 && t == GX_NONE) t = GX_DIRECT;
    GXSetVtxDesc(attrs[i], t);
    GXSetVtxAttrFmt(static_cast<GXVtxFmt>(b >> 5), attrs[i], static_cast<GXCompCnt>((b >> 2) & 1),
                    static_cast<GXCompType>((b >> 3) % 6), static_cast<u8>(b & 15));
    GXSetArray(attrs[i], arrays[i], strides[i]);
    GXSetArrayCount(attrs[i], 256 / strides[i]);
  }
  const u8* list = data + 8;
  size_t n = size - 8;
  std::vector<u8> copy(list, list + n);  // exactly sized, so reads past it are caught
  GXCallDisplayList(copy.data(), static_cast<u32>(copy.size()));
  GXRegisterDisplayList(copy.data(), static_cast<u32>(copy.size()));
  GXCallDisplayList(copy.data(), static_cast<u32>(copy.size()));
  GXUnregisterDisplayList(copy.data());
  GXDebugClearDraws();

  // Texture: format and size from the header, image from the rest.
  static const u32 formats[] = {GX_TF_I4, GX_TF_I8, GX_TF_IA4, GX_TF_IA8, GX_TF_RGB565, GX_TF_RGB5A3,
                                GX_TF_RGBA8, GX_TF_C4, GX_TF_C8, GX_TF_C14X2, GX_TF_CMPR};
  u32 fmt = formats[data[4] % 11];
  u32 w = 1 + data[5] % 64, h = 1 + data[6] % 64;
  u8 lut[64];
  std::memset(lut, 0x81, sizeof lut);
  std::vector<u8> rgba(static_cast<size_t>(w) * h * 4);
  GXDecodeTexLevel(copy.data(), copy.size(), w, h, fmt, lut, data[7] % 33, data[7] % 3, rgba.data());
  return 0;
}
