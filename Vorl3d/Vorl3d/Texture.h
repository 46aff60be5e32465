// A texture of a material list: the image (already in the GPU's tiled layout),
// its palette for the colour-indexed types, and the GPU objects over them.
#pragma once
#include "Sdk/gx.h"
#include "Sdk/types.h"

namespace JUX {

enum : u8 {
  TEXTYPE_RGBA8 = 0,
  TEXTYPE_RGB5A3 = 2,
  TEXTYPE_CI8 = 3,
  TEXTYPE_CI4 = 4,
  TEXTYPE_CMPR = 5,
};
enum : u8 {
  TEXFLAG_BLEND = 0x01,  // alpha-blended: its meshes are translucent
  TEXFLAG_CUTOUT = 0x02, // alpha-tested
};

class TEXTURE {
 public:
  TEXTURE();
  ~TEXTURE();  // waits for the frame in flight, frees image and palette
  TEXTURE(const TEXTURE&) = delete;
  TEXTURE& operator=(const TEXTURE&) = delete;

  int CreateBuffer();
  void ReInitCI();
  void Load(unsigned short map);
  void DeleteBuffer();
  int IsColorIndexed() const { return Type == TEXTYPE_CI8 || Type == TEXTYPE_CI4; }

  // Whether a type is one a material list may hold, and the GPU format of one.
  static int IsKnownType(u8 type);
  static u32 GpuFormat(u8 type);

  u8 Flags = 0;
  u16 Width = 0;
  u16 Height = 0;
  u8 Type = 255;
  u8 ConstantAlpha = 255;
  u8 NumMipMaps = 0;
  GXTexObj TexObj{};
  int TLUT_Name = -1;
  GXTlutObj* TLUT = nullptr;
  void* TextureData = nullptr;
  void* PaletteData = nullptr;
  void* TextureBuffer = nullptr;
  void* PaletteBuffer = nullptr;
  const char* Name = nullptr;
  u32 DataBytes = 0;  // bytes of the image, so that the GPU reads no further
};

// The texture last loaded into each of the eight texture maps.
extern TEXTURE* lastLoaded[8];
// Forgets what the maps hold (after the graphics library starts afresh).
void ForgetLoadedTextures();

}  // namespace JUX
