// Decoders of the graphics processor's tiled texture formats into plain RGBA8
// (row-major, the top row first, 4 bytes a texel).
#pragma once
#include <cstddef>

#include "Sdk/types.h"

// Tile size of a format (texels).
void GXTexTileSize(u32 format, u32* tileW, u32* tileH);
// Bytes of one level of that size (padded to whole tiles); 0 for an unknown format.
u32 GXTexLevelBytes(u32 width, u32 height, u32 format);
// Decodes one level. For C4, C8 and C14X2 the palette (big-endian 16-bit
// entries of tlutFormat, GXTlutFmt) is needed; an index beyond it reads
// transparent black. Returns false for an unknown format, a missing palette or
// a source shorter than the level.
bool GXDecodeTexLevel(const u8* src, size_t srcBytes, u32 width, u32 height, u32 format, const u8* tlut,
                      u32 tlutEntries, u32 tlutFormat, u8* rgba);
// One palette or texel value of a 16-bit colour format, as RGBA8.
void GXDecodeRGB5A3(u16 v, u8 out[4]);
void GXDecodeRGB565(u16 v, u8 out[4]);
