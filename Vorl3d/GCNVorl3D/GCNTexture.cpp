// Texture objects and palettes on the graphics library.
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Texture.h"

namespace JUX {

// Texture each of the eight maps is known to hold. Null means unknown and makes the next Load send
// its texture.
TEXTURE* lastLoaded[8] = {};

void ForgetLoadedTextures() {
  for (TEXTURE*& t : lastLoaded) t = nullptr;
}

TEXTURE::TEXTURE() {}

TEXTURE::~TEXTURE() {
  // The GPU may still be reading these buffers, so rendering has to finish before they are freed.
  if (TextureBuffer || PaletteBuffer) {
    if (gDisplay) gDisplay->WaitRender();
  }
  // A texture made later at this address must not pass for this one in the
  // maps' memory of what they hold.
  for (TEXTURE*& t : lastLoaded) {
    if (t == this) t = nullptr;
  }
  delete[] static_cast<u8*>(TextureBuffer);
  delete[] static_cast<u8*>(PaletteBuffer);
  TextureBuffer = PaletteBuffer = TextureData = PaletteData = nullptr;
  DeleteBuffer();
}

int TEXTURE::IsKnownType(u8 type) {
  return type == TEXTYPE_RGBA8 || type == TEXTYPE_RGB5A3 || type == TEXTYPE_CI8 || type == TEXTYPE_CI4 ||
         type == TEXTYPE_CMPR;
}

u32 TEXTURE::GpuFormat(u8 type) {
  switch (type) {
    case TEXTYPE_RGBA8: return GX_TF_RGBA8;
    case TEXTYPE_CI8: return GX_TF_C8;
    case TEXTYPE_CI4: return GX_TF_C4;
    case TEXTYPE_CMPR: return GX_TF_CMPR;
    default: return GX_TF_RGB5A3;
  }
}

int TEXTURE::CreateBuffer() {
  const GXBool mip = NumMipMaps > 1 ? GX_TRUE : GX_FALSE;
  if (IsColorIndexed()) {
    // An indexed texture gets its palette object here but no texture object: that one must name a
    // palette slot, which is known once Load picks a map. Until then -1 stands for no slot.
    TLUT_Name = -1;
    if (!TLUT) TLUT = new GXTlutObj;
    GXInitTlutObj(TLUT, PaletteData, GX_TL_RGB5A3, Type == TEXTYPE_CI8 ? 256 : 16);
    return 1;
  }
  GXInitTexObj(&TexObj, TextureData, Width, Height, static_cast<GXTexFmt>(GpuFormat(Type)), GX_REPEAT, GX_REPEAT,
               mip);
  GXInitTexObjDataSize(&TexObj, DataBytes);
  if (mip) {
    // NumMipMaps includes the base level, so 5 levels give a highest LOD of 4.
    GXInitTexObjLOD(&TexObj, GX_LIN_MIP_LIN, GX_LINEAR, 0.0f, static_cast<f32>(NumMipMaps - 1), 0.0f, GX_TRUE,
                    GX_TRUE, GX_ANISO_1);
  }
  return 1;
}

void TEXTURE::ReInitCI() {
  const GXBool mip = NumMipMaps > 1 ? GX_TRUE : GX_FALSE;
  GXInitTexObjCI(&TexObj, TextureData, Width, Height, Type == TEXTYPE_CI8 ? GX_TF_C8 : GX_TF_C4, GX_REPEAT,
                 GX_REPEAT, mip, static_cast<u32>(TLUT_Name));
  GXInitTexObjDataSize(&TexObj, DataBytes);
  if (mip) {
    GXInitTexObjLOD(&TexObj, GX_LIN_MIP_NEAR, GX_LINEAR, 0.0f, static_cast<f32>(NumMipMaps - 1), 0.0f, GX_FALSE,
                    GX_FALSE, GX_ANISO_1);
  }
}

// Skips the work when the map already holds this texture. Code that loads a map by another route
// must call ForgetLoadedTextures, or a needed load is skipped here.
void TEXTURE::Load(unsigned short map) {
  if (map >= 8 || lastLoaded[map] == this) return;
  lastLoaded[map] = this;
  if (IsColorIndexed() && TLUT) {
    // The palette slot takes the map's number, so indexed textures on different maps keep separate
    // palettes. ReInitCI reads TLUT_Name and must run before the texture object is loaded.
    TLUT_Name = map;
    GXLoadTlut(TLUT, map);
    ReInitCI();
  }
  GXLoadTexObj(&TexObj, static_cast<GXTexMapID>(map));
}

void TEXTURE::DeleteBuffer() {
  delete TLUT;
  TLUT = nullptr;
  TexObj = GXTexObj{};
}

}  // namespace JUX
