// Texture objects, palettes, and the decoders of the tiled texture formats.
#include <cmath>

#include "Sdk/gx_internal.h"
#include "Sdk/gx_texdecode.h"
#include "Sdk/platform.h"

// Turns tiled, big-endian texture data into row-major pixels and keeps the objects that describe
// it. The init functions fill an object of the caller's; GXLoadTexObj and GXLoadTlut copy it into
// the shared state, so a later change needs another load. DecodeTexMap walks an object's mip
// levels, handing each to GXDecodeTexLevel or, for one-byte intensity, to DecodeIntensity.
// TexMapContentHash covers the same levels, because both take their extent from ImageBytes. Pixel
// data stays in the caller's memory throughout, as the objects hold only its address.
void GXDecodeRGB5A3(u16 v, u8 out[4]) {
  if (v & 0x8000) {
    u32 r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    // The top bits are repeated in the low ones so that the full range is reached: 31 gives 248 +
    // 7 = 255, and 16 gives 128 + 4 = 132.
    out[0] = static_cast<u8>(r << 3 | r >> 2);
    out[1] = static_cast<u8>(g << 3 | g >> 2);
    out[2] = static_cast<u8>(b << 3 | b >> 2);
    out[3] = 255;
  } else {
    // With the top bit clear, three bits hold alpha and four each colour. Times 17 repeats a
    // nibble, and alpha 5 widens to 160 + 20 + 2 = 182.
    u32 a = (v >> 12) & 7, r = (v >> 8) & 15, g = (v >> 4) & 15, b = v & 15;
    out[0] = static_cast<u8>(r * 17);
    out[1] = static_cast<u8>(g * 17);
    out[2] = static_cast<u8>(b * 17);
    out[3] = static_cast<u8>(a << 5 | a << 2 | a >> 1);
  }
}

void GXDecodeRGB565(u16 v, u8 out[4]) {
  u32 r = v >> 11, g = (v >> 5) & 63, b = v & 31;
  out[0] = static_cast<u8>(r << 3 | r >> 2);
  // Green has six bits, so only its top two are repeated: 63 gives 252 + 3 = 255.
  out[1] = static_cast<u8>(g << 2 | g >> 4);
  out[2] = static_cast<u8>(b << 3 | b >> 2);
  out[3] = 255;
}

void GXTexTileSize(u32 format, u32* tw, u32* th) {
  switch (format) {
    case GX_TF_I4:
    case GX_TF_C4:
    case GX_TF_CMPR:
      *tw = 8, *th = 8;
      break;
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_C8:
      *tw = 8, *th = 4;
      break;
    // Unknown formats land here too, so a result of 4 by 4 doesn't prove a format valid;
    // GXTexLevelBytes asks KnownFormat first.
    default:
      *tw = 4, *th = 4;
      break;
  }
}

static bool KnownFormat(u32 f) {
  switch (f) {
    case GX_TF_I4: case GX_TF_I8: case GX_TF_IA4: case GX_TF_IA8: case GX_TF_RGB565: case GX_TF_RGB5A3:
    case GX_TF_RGBA8: case GX_TF_C4: case GX_TF_C8: case GX_TF_C14X2: case GX_TF_CMPR:
      return true;
    default:
      return false;
  }
}

u32 GXTexLevelBytes(u32 width, u32 height, u32 format) {
  if (!KnownFormat(format)) return 0;
  u32 tw, th;
  GXTexTileSize(format, &tw, &th);
  // Partial tiles count as whole ones: a 10 by 10 CMPR level takes 2 * 2 tiles, or 128 bytes. A
  // zero width or height gives no tiles and thus 0 bytes.
  u32 tiles = ((width + tw - 1) / tw) * ((height + th - 1) / th);
  return tiles * (format == GX_TF_RGBA8 ? 64 : 32);
}

static inline u16 BE16(const u8* p) { return static_cast<u16>(p[0] << 8 | p[1]); }

static void PaletteEntry(const u8* tlut, u32 entries, u32 fmt, u32 idx, u8* out) {
  // The index is tested before the palette is read, since texel data can name entries the palette
  // doesn't have.
  if (idx >= entries) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  u16 v = BE16(tlut + 2 * idx);
  if (fmt == GX_TL_RGB565) GXDecodeRGB565(v, out);
  else if (fmt == GX_TL_IA8) {
    // Alpha is the high byte and intensity the low one, which is spread over all three colours.
    out[0] = out[1] = out[2] = static_cast<u8>(v & 0xFF);
    out[3] = static_cast<u8>(v >> 8);
  } else {
    // Any other palette format is read as RGB5A3.
    GXDecodeRGB5A3(v, out);
  }
}

static void DecodeCmprBlock(const u8* b, u8* rgba, u32 width, u32 height, u32 x0, u32 y0) {
  u16 c0 = BE16(b), c1 = BE16(b + 2);
  u8 pal[4][4];
  GXDecodeRGB565(c0, pal[0]);
  GXDecodeRGB565(c1, pal[1]);
  for (int i = 0; i < 3; ++i) {
    // The order of the two raw 16-bit colours picks the block's mode. If the first is greater, two
    // blends at thirds follow (255 and 0 give 170 and 85); otherwise there is one midpoint (127),
    // and the last entry is transparent black.
    if (c0 > c1) {
      pal[2][i] = static_cast<u8>((2 * pal[0][i] + pal[1][i]) / 3);
      pal[3][i] = static_cast<u8>((pal[0][i] + 2 * pal[1][i]) / 3);
    } else {
      pal[2][i] = static_cast<u8>((pal[0][i] + pal[1][i]) / 2);
      pal[3][i] = 0;
    }
  }
  pal[2][3] = 255;
  pal[3][3] = c0 > c1 ? 255 : 0;
  for (u32 row = 0; row < 4; ++row) {
    u8 bits = b[4 + row];
    for (u32 col = 0; col < 4; ++col) {
      u32 x = x0 + col, y = y0 + row;
      // The leftmost texel sits in the top two bits: a row byte of 0x1B selects entries 0, 1, 2,
      // 3.
      u32 idx = (bits >> (6 - 2 * col)) & 3;
      // Blocks at the right and bottom edges may reach past the image; without this test their
      // padding would land in the next row or beyond the buffer.
      if (x < width && y < height) std::memcpy(rgba + (static_cast<size_t>(y) * width + x) * 4, pal[idx], 4);
    }
  }
}

// The tiles of a 32-byte-tile format, row by row: row(tile, r, y, x0, cols)
// for each of a tile's rows that lie inside the image.
template <typename Row>
static void ForEachTileRow(const u8* src, u32 width, u32 height, u32 tw, u32 th, Row row) {
  const u32 tilesX = (width + tw - 1) / tw, tilesY = (height + th - 1) / th;
  const u8* p = src;
  for (u32 ty = 0; ty < tilesY; ++ty) {
    // The last tiles are clipped to what remains: at width 10 with 8-texel tiles, the second tile
    // has x0 = 8 and cols = 2. The source still moves on by a full 32 bytes, as padding is stored.
    const u32 y0 = ty * th, rows = height - y0 < th ? height - y0 : th;
    for (u32 tx = 0; tx < tilesX; ++tx, p += 32) {
      const u32 x0 = tx * tw, cols = width - x0 < tw ? width - x0 : tw;
      for (u32 r = 0; r < rows; ++r) row(p, r, y0 + r, x0, cols);
    }
  }
}

// The same, texel by texel: each texel decoded by texel(tile, index, out).
template <typename Texel>
static void ForEachTexel(const u8* src, u32 width, u32 height, u32 tw, u32 th, u8* rgba, Texel texel) {
  ForEachTileRow(src, width, height, tw, th, [&](const u8* p, u32 r, u32 y, u32 x0, u32 cols) {
    u8* o = rgba + (static_cast<size_t>(y) * width + x0) * 4;
    // The index is built from the full tile width, not from cols, so a clipped row skips its
    // padding and the next one starts at the right texel.
    for (u32 c = 0; c < cols; ++c, o += 4) texel(p, r * tw + c, o);
  });
}

static inline void Put(u8* o, u8 r, u8 g, u8 b, u8 a) {
  o[0] = r;
  o[1] = g;
  o[2] = b;
  o[3] = a;
}

// Every format but RGBA8 and CMPR. A palette is decoded once into a table.
static void DecodeTiled(const u8* src, u32 width, u32 height, u32 format, const u8* tlut, u32 tlutEntries,
                        u32 tlutFormat, u8* rgba) {
  u32 tw, th;
  GXTexTileSize(format, &tw, &th);
  u8 pal[256][4];
  if (format == GX_TF_C4 || format == GX_TF_C8) {
    const u32 n = format == GX_TF_C4 ? 16 : 256;
    // All 16 or 256 entries are filled even if the palette is shorter, so every index a texel can
    // hold finds a defined colour. C14X2 has too many for the table and is looked up texel by
    // texel.
    for (u32 i = 0; i < n; ++i) PaletteEntry(tlut, tlutEntries, tlutFormat, i, pal[i]);
  }
  switch (format) {
    case GX_TF_I4:
      ForEachTexel(src, width, height, tw, th, rgba, [](const u8* p, u32 i, u8* o) {
        u8 v = p[i / 2];
        // Even texels are the high nibble: byte 0x3C yields 51, then 204. Intensity also serves as
        // alpha.
        u8 n = static_cast<u8>(((i & 1) ? (v & 15) : (v >> 4)) * 17);
        Put(o, n, n, n, n);
      });
      break;
    case GX_TF_C4:
      ForEachTexel(src, width, height, tw, th, rgba, [&pal](const u8* p, u32 i, u8* o) {
        u8 v = p[i / 2];
        std::memcpy(o, pal[(i & 1) ? (v & 15) : (v >> 4)], 4);
      });
      break;
    case GX_TF_I8:
      ForEachTexel(src, width, height, tw, th, rgba, [](const u8* p, u32 i, u8* o) { Put(o, p[i], p[i], p[i], p[i]); });
      break;
    case GX_TF_C8:
      ForEachTexel(src, width, height, tw, th, rgba, [&pal](const u8* p, u32 i, u8* o) { std::memcpy(o, pal[p[i]], 4); });
      break;
    case GX_TF_IA4:
      ForEachTexel(src, width, height, tw, th, rgba, [](const u8* p, u32 i, u8* o) {
        u8 l = static_cast<u8>((p[i] & 15) * 17);
        // Alpha is the high nibble, intensity the low one.
        Put(o, l, l, l, static_cast<u8>((p[i] >> 4) * 17));
      });
      break;
    case GX_TF_IA8:
      // Each texel is two bytes, alpha first and then intensity.
      ForEachTexel(src, width, height, tw, th, rgba,
                   [](const u8* p, u32 i, u8* o) { Put(o, p[2 * i + 1], p[2 * i + 1], p[2 * i + 1], p[2 * i]); });
      break;
    case GX_TF_RGB565:
      ForEachTexel(src, width, height, tw, th, rgba, [](const u8* p, u32 i, u8* o) { GXDecodeRGB565(BE16(p + 2 * i), o); });
      break;
    case GX_TF_RGB5A3:
      ForEachTexel(src, width, height, tw, th, rgba, [](const u8* p, u32 i, u8* o) { GXDecodeRGB5A3(BE16(p + 2 * i), o); });
      break;
    default:  // C14X2
      ForEachTexel(src, width, height, tw, th, rgba, [&](const u8* p, u32 i, u8* o) {
        // Only the low 14 bits form the index; the top two are dropped.
        PaletteEntry(tlut, tlutEntries, tlutFormat, BE16(p + 2 * i) & 0x3FFF, o);
      });
      break;
  }
}

// An intensity level (I4, I8) at one byte a texel: an I8 tile's rows are
// copied as they stand, an I4 texel is its nibble times 17.
static void DecodeIntensity(const u8* src, u32 width, u32 height, u32 format, u8* out) {
  u32 tw, th;
  GXTexTileSize(format, &tw, &th);
  ForEachTileRow(src, width, height, tw, th, [&](const u8* p, u32 r, u32 y, u32 x0, u32 cols) {
    // One byte a texel here, so the offset isn't multiplied by 4 as it is in ForEachTexel.
    u8* o = out + static_cast<size_t>(y) * width + x0;
    if (format == GX_TF_I8) {
      std::memcpy(o, p + r * tw, cols);
      return;
    }
    for (u32 c = 0; c < cols; ++c) {
      const u32 i = r * tw + c;
      const u8 v = p[i / 2];
      o[c] = static_cast<u8>(((i & 1) ? (v & 15) : (v >> 4)) * 17);
    }
  });
}

bool GXDecodeTexLevel(const u8* src, size_t srcBytes, u32 width, u32 height, u32 format, const u8* tlut,
                      u32 tlutEntries, u32 tlutFormat, u8* rgba) {
  u32 need = GXTexLevelBytes(width, height, format);
  // A need of 0 covers unknown formats and empty sizes. The source must hold whole padded tiles,
  // since the loops below read by tile without further length checks.
  if (!need || !src || srcBytes < need || !width || !height) return false;
  bool ci = format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2;
  if (ci && !tlut) return false;
  u32 tw, th;
  GXTexTileSize(format, &tw, &th);
  u32 tilesX = (width + tw - 1) / tw, tilesY = (height + th - 1) / th;
  if (format != GX_TF_CMPR && format != GX_TF_RGBA8) {
    DecodeTiled(src, width, height, format, tlut, tlutEntries, tlutFormat, rgba);
    return true;
  }
  const u8* p = src;
  for (u32 ty = 0; ty < tilesY; ++ty) {
    for (u32 tx = 0; tx < tilesX; ++tx) {
      u32 x0 = tx * tw, y0 = ty * th;
      if (format == GX_TF_CMPR) {
        // An 8 by 8 tile holds four 4 by 4 blocks of 8 bytes, in the order top left, top right,
        // bottom left, bottom right; block 2 starts at x0, y0 + 4.
        for (u32 blk = 0; blk < 4; ++blk) DecodeCmprBlock(p + 8 * blk, rgba, width, height, x0 + (blk & 1) * 4, y0 + (blk >> 1) * 4);
        p += 32;
        continue;
      }
      for (u32 i = 0; i < 16; ++i) {
        u32 x = x0 + (i & 3), y = y0 + (i >> 2);
        if (x >= width || y >= height) continue;
        u8* o = rgba + (static_cast<size_t>(y) * width + x) * 4;
        // The tile's first 32 bytes are alpha-red pairs and the next 32 green-blue pairs: texel 5
        // takes bytes 10 and 11, then 42 and 43.
        o[3] = p[2 * i];
        o[0] = p[2 * i + 1];
        o[1] = p[32 + 2 * i];
        o[2] = p[32 + 2 * i + 1];
      }
      p += 64;
    }
  }
  return true;
}

namespace gxi {

namespace {
u32 LevelCount(const GXTexObj& o) {
  if (!o.mipmap) return 1;
  u32 full = 1;
  // Halving the longer side down to 1 gives the full chain: 64 by 16 has 7 levels.
  for (u32 m = o.width > o.height ? o.width : o.height; m > 1; m >>= 1) ++full;
  // A negative maxLod is raised to 0 before the conversion, which would be undefined for negative
  // values of -1 and below. The fraction is dropped, so 2.5 asks for levels 0 to 2.
  u32 want = static_cast<u32>(o.maxLod < 0 ? 0 : o.maxLod) + 1;
  return want < full ? want : full;
}
u32 ImageBytes(const GXTexObj& o, u32* levelsOut) {
  u32 levels = LevelCount(o), total = 0, w = o.width, h = o.height, n = 0;
  for (; n < levels; ++n) {
    u32 b = GXTexLevelBytes(w, h, o.format);
    // A dataBytes of 0 means no limit. Otherwise the chain ends before the first level that
    // wouldn't fit whole, and the count may come out as 0.
    if (o.dataBytes && total + b > o.dataBytes) break;
    total += b;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  if (levelsOut) *levelsOut = n;
  return total;
}

// The image's bytes are hashed for every draw after a load (memory may have
// been rewritten under the same address): four independent lanes, so the
// multiplies overlap.
u64 ImageHash(const void* data, size_t n) {
  const u8* p = static_cast<const u8*>(data);
  constexpr u64 kM1 = 0x87C37B91114253D5ull, kM2 = 0x4CF5AD432745937Full;
  u64 lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  const size_t blocks = n / 32;
  for (size_t i = 0; i < blocks; ++i, p += 32) {
    for (int k = 0; k < 4; ++k) {
      u64 w;
      // Copied rather than read through a cast pointer, since the image may not be aligned to 8
      // bytes.
      std::memcpy(&w, p + 8 * k, 8);
      u64 h = lane[k] ^ (w * kM1);
      lane[k] = (h << 31 | h >> 33) * kM2;
    }
  }
  // The lanes are folded together with the length, and that result carries into the tail of up to
  // 31 bytes: 70 bytes make two blocks and a tail of 6.
  return HashBytes(p, n - blocks * 32, HashBytes(lane, sizeof lane, n));
}
}  // namespace

u64 TexMapContentHash(const GXTexObj& o, const GXTlutObj* tlut) {
  if (!o.data) return 0;
  u64 h = ImageHash(o.data, ImageBytes(o, nullptr));
  // Palette entries are 2 bytes each. Mixing them in lets a changed palette alter the hash while
  // the indices stay the same.
  if (o.isCI && tlut && tlut->data) h = HashBytes(tlut->data, tlut->entries * 2u, h);
  return h;
}

bool DecodeTexMap(const GXTexObj& o, const GXTlutObj* tlut, DecodedTexture& out, bool intensityAsByte) {
  u32 levels = 0;
  ImageBytes(o, &levels);
  out.width = o.width;
  out.height = o.height;
  out.texelBytes = 4;
  if (!o.data || !levels) {
    out.levels.clear();
    return false;
  }
  // Resized, not cleared: each level keeps the storage it had, and a
  // texture decoded again (a movie's frame) touches no new memory.
  out.levels.resize(levels);
  // Callers must look at texelBytes, as the request is honoured only for I4 and I8; other formats
  // still come out at 4 bytes.
  if (intensityAsByte && (o.format == GX_TF_I4 || o.format == GX_TF_I8)) {
    out.texelBytes = 1;
    const u8* p = static_cast<const u8*>(o.data);
    u32 w = o.width, h = o.height;
    for (u32 i = 0; i < levels; ++i) {
      out.levels[i].resize(static_cast<size_t>(w) * h);
      DecodeIntensity(p, w, h, o.format, out.levels[i].data());
      // The source advances by the padded tile size, which can exceed w * h: a 4 by 2 I8 level
      // still occupies 32 bytes.
      p += GXTexLevelBytes(w, h, o.format);
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
    return true;
  }
  const u8* p = static_cast<const u8*>(o.data);
  const u8* lut = o.isCI && tlut ? static_cast<const u8*>(tlut->data) : nullptr;
  u32 entries = o.isCI && tlut ? tlut->entries : 0;
  u32 lutFmt = o.isCI && tlut ? tlut->format : 0;
  u32 w = o.width, h = o.height;
  for (u32 i = 0; i < levels; ++i) {
    u32 b = GXTexLevelBytes(w, h, o.format);
    out.levels[i].assign(static_cast<size_t>(w) * h * 4, 0);
    // The length passed is the level's own size, so failure here means an unknown format, an empty
    // size or a missing palette. Levels already decoded are kept, and one is enough for true.
    if (!GXDecodeTexLevel(p, b, w, h, o.format, lut, entries, lutFmt, out.levels[i].data())) {
      out.levels.resize(i);
      return i > 0;
    }
    p += b;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return true;
}

}  // namespace gxi

using namespace gxi;

void GXInitTexObj(GXTexObj* obj, const void* image, u16 width, u16 height, GXTexFmt format, GXTexWrapMode wrapS,
                  GXTexWrapMode wrapT, GXBool mipmap) {
  if (!obj) return;
  // Clears the data size, palette slot and user data as well, so the functions that set those must
  // be called after this one.
  std::memset(obj, 0, sizeof *obj);
  obj->data = image;
  obj->width = width;
  obj->height = height;
  obj->format = static_cast<u8>(format);
  obj->wrapS = static_cast<u8>(wrapS);
  obj->wrapT = static_cast<u8>(wrapT);
  obj->mipmap = mipmap ? 1 : 0;
  obj->minFilter = mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
  obj->magFilter = GX_LINEAR;
  obj->edgeLod = 0;
  obj->biasClamp = 0;
  u32 full = 0;
  for (u32 m = width > height ? width : height; m > 1; m >>= 1) ++full;
  // This is the index of the last level, not a count: 64 gives 6, and LevelCount adds one to reach
  // 7.
  obj->maxLod = mipmap ? static_cast<f32>(full) : 0.0f;
}

void GXInitTexObjCI(GXTexObj* obj, const void* image, u16 width, u16 height, GXCITexFmt format, GXTexWrapMode wrapS,
                    GXTexWrapMode wrapT, GXBool mipmap, u32 tlut) {
  if (!obj) return;
  u32 bytes = obj->dataBytes;  // kept across re-initialisation of the same image
  const void* old = obj->data;
  GXInitTexObj(obj, image, width, height, static_cast<GXTexFmt>(format), wrapS, wrapT, mipmap);
  // For a different image the limit stays at the 0 that GXInitTexObj wrote, which ImageBytes takes
  // as no limit.
  if (old == image) obj->dataBytes = bytes;
  obj->isCI = 1;
  obj->tlut = tlut;
}

void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod, f32 lodBias,
                     GXBool biasClamp, GXBool edgeLod, GXAnisotropy aniso) {
  if (!obj) return;
  obj->minFilter = static_cast<u8>(minFilter);
  obj->magFilter = static_cast<u8>(magFilter);
  obj->minLod = minLod;
  // LevelCount reads this for mipmapped objects, so it also decides how many levels are hashed and
  // decoded.
  obj->maxLod = maxLod;
  obj->lodBias = lodBias;
  obj->biasClamp = biasClamp ? 1 : 0;
  obj->edgeLod = edgeLod ? 1 : 0;
  obj->aniso = static_cast<u8>(aniso);
}

void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode s, GXTexWrapMode t) {
  if (!obj) return;
  obj->wrapS = static_cast<u8>(s);
  obj->wrapT = static_cast<u8>(t);
}

void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter) {
  if (!obj) return;
  obj->minFilter = static_cast<u8>(minFilter);
  obj->magFilter = static_cast<u8>(magFilter);
}

void GXInitTexObjUserData(GXTexObj* obj, void* userData) {
  if (obj) obj->userData = userData;
}

void GXInitTexObjDataSize(GXTexObj* obj, u32 bytes) {
  // ImageBytes uses this to cut the mip chain short, and the loaded copy sees it only after
  // another GXLoadTexObj.
  if (obj) obj->dataBytes = bytes;
}

void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, u16 entries) {
  if (!obj) return;
  obj->data = lut;
  obj->format = static_cast<u8>(format);
  obj->entries = entries;
}

void GXLoadTlut(const GXTlutObj* obj, u32 tlut) {
  // There are 20 palette slots; a load outside them is ignored.
  if (!obj || tlut >= 20) return;
  S().tlut[tlut] = *obj;
}

void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map) {
  if (!obj || map >= GX_MAX_TEXMAP) return;
  S().texMap[map] = *obj;
  S().texMapLoaded[map] = 1;
  // The renderer is told after the slot is updated, so it finds the new object there. Without a
  // current renderer the state is still kept.
  if (Renderer* r = CurrentRenderer()) r->TextureMapChanged(map);
}

void GXInvalidateTexAll() {
  ++S().texGeneration;
  if (Renderer* r = CurrentRenderer()) r->InvalidateTextures();
}

u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, GXBool mipmap, u8 maxLod) {
  u32 total = 0, w = width, h = height;
  // Here maxLod is a number of levels, whereas LevelCount treats it as the last index. An 8 by 8
  // I8 texture with maxLod 2 takes 64 + 32 = 96 bytes.
  u32 levels = mipmap ? maxLod : 1;
  if (levels < 1) levels = 1;
  for (u32 i = 0; i < levels; ++i) {
    total += GXTexLevelBytes(w, h, format);
    // Sizes stop halving at 1, so without this a large maxLod would count the 1 by 1 level again
    // and again.
    if (w == 1 && h == 1) break;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return total;
}
