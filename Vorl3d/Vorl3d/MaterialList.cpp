/*
 * Reads a material list from an archive member or a file and keeps it in a global registry where
 * it can be found by name. A constructor first claims a slot, then LoadMaterials reads the names,
 * textures, materials and layers in file order, checking sizes before it allocates. The loaded
 * parts point into each other's arrays and into the name buffer, so they are freed together.
 */
#include "Vorl3d/Vorl3d/MaterialList.h"

#include <cstring>

#include "Sdk/gx.h"
#include "Vorl3d/Vorl3d/BEReader.h"
#include "Vorl3d/Vorl3d/JUXFile.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

MATERIALLIST** gMaterialList = nullptr;

namespace {
constexpr int kReadBuffer = 32768;
constexpr u16 kMaxTextureSide = 1024;

// The next NUL-terminated name of the buffer, or null when it has run out.
const char* NextName(char*& p, char* end) {
  if (p >= end) return nullptr;
  const char* name = p;
  p += std::strlen(p) + 1;
  return name;
}
}  // namespace

void InitMaterialLists() {
  if (gMaterialList) return;
  gMaterialList = new MATERIALLIST*[gMaxMaterialLists];
  // A null entry means a free slot to Register and is passed over by FindMaterialList, so the new
  // array has to be cleared.
  for (int i = 0; i < gMaxMaterialLists; ++i) gMaterialList[i] = nullptr;
}

MATERIALLIST* FindMaterialList(const char* name) {
  if (!gMaterialList || !name) return nullptr;
  for (int i = 0; i < gMaxMaterialLists; ++i) {
    MATERIALLIST* l = gMaterialList[i];
    if (l && l->Name && std::strcmp(l->Name, name) == 0) return l;
  }
  return nullptr;
}

void MATERIALLIST::Register() {
  InitMaterialLists();
  for (int i = 0; i < gMaxMaterialLists; ++i) {
    if (!gMaterialList[i]) {
      gMaterialList[i] = this;
      Slot = i;
      return;
    }
  }
}

MATERIALLIST::MATERIALLIST(VORLLib* lib, int id) {
  Register();
  if (Slot < 0 || !lib) return;
  const u16 gm = static_cast<u16>(id);
  if (GetVORLMember(lib, gm) != VORL_STREAM_ADDRESS) return;
  JUXFILE f(kReadBuffer);
  if (f.Open(lib, id, nullptr, kReadBuffer)) LoadMaterials(&f);
  // The member is released whether or not the file opened, to balance GetVORLMember, and after
  // LoadMaterials has finished reading.
  FreeVORLMember(lib, gm);
}

MATERIALLIST::MATERIALLIST(char* path) {
  Register();
  if (Slot < 0 || !path) return;
  JUXFILE f(kReadBuffer);
  if (f.Open(path, const_cast<char*>("r"))) LoadMaterials(&f);
}

MATERIALLIST::~MATERIALLIST() {
  FreeContents();
  // A list that found no free slot still has Slot at -1 and must not touch the registry.
  if (Slot >= 0 && gMaterialList && gMaterialList[Slot] == this) gMaterialList[Slot] = nullptr;
}

void MATERIALLIST::FreeContents() {
  delete[] Material;
  delete[] Layer;
  delete[] Texture;
  delete[] NameBuffer;
  delete[] IndexBuffer;
  Material = nullptr;
  Layer = nullptr;
  Texture = nullptr;
  NameBuffer = nullptr;
  IndexBuffer = nullptr;
  Name = nullptr;
  NumMaterials = NumLayers = NumTextures = 0;
}

int MATERIALLIST::LoadMaterials(JUXFILE* file) {
  // Clearing first lets the same object be loaded again without leaking the previous arrays.
  FreeContents();
  BEREADER r(file);
  bool ok = true;

  // The first word is not used, but it has to be consumed to reach the name size.
  r.U32();
  const u32 nameBytes = r.U32();
  if (!r.Ok() || nameBytes == 0 || nameBytes > r.Remaining()) ok = false;
  if (ok) {
    NameBuffer = new char[nameBytes + 1];
    r.Bytes(NameBuffer, nameBytes);
    NameBuffer[nameBytes] = 0;  // a buffer without a final NUL still ends
  }
  char* names = NameBuffer;
  char* namesEnd = NameBuffer ? NameBuffer + nameBytes : nullptr;

  u32 indexSlots = 0;
  if (ok) {
    const u32 indexBytes = r.U32();
    // The file counts four bytes per slot. Only the number of slots is taken from it, so the array
    // is right for any pointer size: 40 bytes give 10 slots.
    indexSlots = indexBytes / 4;
    // Each texture reference takes two bytes of the file.
    if (indexSlots > r.Remaining() / 2 + 1) ok = false;
  }
  const u16 numMaterials = r.U16();
  const u16 numLayers = r.U16();
  const u16 numTextures = r.U16();
  if (!r.Ok()) ok = false;
  if (ok && indexSlots) {
    IndexBuffer = new TEXTURE*[indexSlots];
    for (u32 i = 0; i < indexSlots; ++i) IndexBuffer[i] = nullptr;
  }
  // Names are handed out in file order: first the list's own, then one per texture, then one per
  // material. Taking them in another order would mislabel everything after.
  if (ok) Name = NextName(names, namesEnd);

  // Textures.
  if (ok && numTextures) {
    Texture = new TEXTURE[numTextures];
    NumTextures = numTextures;
  }
  for (u32 i = 0; ok && i < numTextures; ++i) {
    TEXTURE& t = Texture[i];
    t.Name = NextName(names, namesEnd);
    t.Width = r.U16();
    t.Height = r.U16();
    t.Flags = r.U8();
    t.Type = r.U8();
    t.NumMipMaps = r.U8();
    const u32 dataBytes = r.U32();
    // The type is tested first, so GpuFormat is asked about known types alone. The data must cover
    // at least the base level, since the size is computed without mipmaps.
    if (!r.Ok() || !TEXTURE::IsKnownType(t.Type) || t.Width == 0 || t.Height == 0 || t.Width > kMaxTextureSide ||
        t.Height > kMaxTextureSide || dataBytes > r.Remaining() ||
        dataBytes < GXGetTexBufferSize(t.Width, t.Height, TEXTURE::GpuFormat(t.Type), GX_FALSE, 0)) {
      ok = false;
      break;
    }
    // This byte is in the file for these types alone; reading it for another type would shift
    // everything that follows.
    if (t.Type == TEXTYPE_RGB5A3 || t.IsColorIndexed()) t.ConstantAlpha = r.U8();
    u8* image = new u8[dataBytes];
    t.TextureBuffer = image;
    t.TextureData = image;
    t.DataBytes = dataBytes;
    r.Bytes(image, dataBytes);
    if (t.IsColorIndexed()) {
      // Palette entries are two bytes each: 256 of them for CI8, otherwise 16.
      const u32 paletteBytes = t.Type == TEXTYPE_CI8 ? 512 : 32;
      r.U16();
      u8* palette = new u8[paletteBytes];
      t.PaletteBuffer = palette;
      t.PaletteData = palette;
      r.Bytes(palette, paletteBytes);
    }
    if (!r.Ok()) {
      ok = false;
      break;
    }
    t.CreateBuffer();
  }

  // Layers and materials.
  if (ok && numLayers) {
    Layer = new LAYER[numLayers];
    NumLayers = numLayers;
  }
  if (ok && numMaterials) {
    Material = new MATERIAL[numMaterials];
    NumMaterials = numMaterials;
  }
  u32 nextLayer = 0;
  u32 nextSlot = 0;
  for (u32 i = 0; ok && i < numMaterials; ++i) {
    MATERIAL& m = Material[i];
    m.Name = NextName(names, namesEnd);
    r.U8();
    const u8 layers = r.U8();
    // nextLayer does not pass NumLayers, so the unsigned difference cannot wrap. With 5 layers and
    // 3 used, a material asking for 3 is refused because 2 remain.
    if (!r.Ok() || layers > NumLayers - nextLayer) {
      ok = false;
      break;
    }
    m.NumLayers = layers;
    m.Layer = layers ? &Layer[nextLayer] : nullptr;
    for (u32 k = 0; ok && k < layers; ++k) {
      LAYER& l = Layer[nextLayer++];
      // The file's bits are added to the 0x100 that a new layer starts with.
      l.Flags |= r.U8();
      l.SpecularColor.r = r.F32();
      l.SpecularColor.g = r.F32();
      l.SpecularColor.b = r.F32();
      l.SpecularColor.a = 1.0f;
      l.Shininess = r.F32();
      l.ShinStr = r.F32();
      const u16 count = r.U16();
      if (!r.Ok()) {
        ok = false;
        break;
      }
      // A layer without textures stores a diffuse colour in their place; a textured one keeps the
      // white it was constructed with.
      if (count == 0) {
        l.DiffuseColor.r = r.F32();
        l.DiffuseColor.g = r.F32();
        l.DiffuseColor.b = r.F32();
        l.DiffuseColor.a = r.F32();
        continue;
      }
      if (count > indexSlots - nextSlot) {
        ok = false;
        break;
      }
      // The layer's textures are a run of slots in the shared IndexBuffer, so several layers can
      // refer to one texture without owning it.
      l.Texture = &IndexBuffer[nextSlot];
      l.NumTextures = count;
      for (u32 j = 0; j < count; ++j) {
        const u16 index = r.U16();
        if (!r.Ok() || index >= NumTextures) {
          // This break leaves the innermost loop; the ok tests in the two outer loops end those.
          ok = false;
          break;
        }
        IndexBuffer[nextSlot++] = &Texture[index];
      }
    }
    // The directive is parsed after the layers are read, because its arguments are written into
    // them and checked against NumLayers.
    if (ok && r.Ok() && m.Name) m.ParseFunctionString(const_cast<char*>(m.Name));
  }
  // Catches a file that ended inside the last values read, such as the diffuse colour of the final
  // layer.
  if (!r.Ok()) ok = false;
  file->Close();
  if (!ok) {
    FreeContents();
    return 0;
  }
  return 1;
}

}  // namespace JUX
