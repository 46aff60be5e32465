// The OpenGL renderer's texture cache: each texture map's image decoded into a
// texture once, kept while drawn, and its sampling parameters.
#include <cstring>
#include <utility>

#include "Sdk/gx_gl_internal.h"

namespace gxi::gl {

namespace {

GLint Wrap(u8 w) { return w == GX_CLAMP ? GL_CLAMP_TO_EDGE : w == GX_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT; }

GLint MinFilter(u8 f, bool mips) {
  if (!mips) return (f == GX_NEAR || f == GX_NEAR_MIP_NEAR || f == GX_NEAR_MIP_LIN) ? GL_NEAREST : GL_LINEAR;
  switch (f) {
    case GX_NEAR: return GL_NEAREST;
    case GX_LINEAR: return GL_LINEAR;
    case GX_NEAR_MIP_NEAR: return GL_NEAREST_MIPMAP_NEAREST;
    case GX_LIN_MIP_NEAR: return GL_LINEAR_MIPMAP_NEAREST;
    case GX_NEAR_MIP_LIN: return GL_NEAREST_MIPMAP_LINEAR;
    default: return GL_LINEAR_MIPMAP_LINEAR;
  }
}

}  // namespace

void GLRenderer::BindTextures(const ProgramKey& key) {
  const State& s = S();
  for (int i = 0; i < key.numTevStages; ++i) {
    u8 map = key.stage[i].map;
    if (map >= 8 || !mapDirty_[map]) continue;
    mapDirty_[map] = false;
    GLuint tex = white_;
    if (s.texMapLoaded[map]) {
      const GXTexObj& o = s.texMap[map];
      const GXTlutObj* tl = o.isCI && o.tlut < 20 ? &s.tlut[o.tlut] : nullptr;
      TexEntry* e = Resolve(o, tl);
      if (e) tex = e->tex;
    }
    if (boundTex_[map] == tex) continue;
    FlushPending();
    gl_.ActiveTexture(GL_TEXTURE0 + map);
    gl_.BindTexture(GL_TEXTURE_2D, tex);
    boundTex_[map] = tex;
  }
}

TexEntry* GLRenderer::Resolve(const GXTexObj& o, const GXTlutObj* tl) {
  if (!o.data || !o.width || !o.height) return nullptr;
  struct {
    const void* data;
    const void* lut;
    u32 w, h, fmt, mip, lutFmt, lutN;
    f32 maxLod;
  } id = {o.data, tl ? tl->data : nullptr, o.width, o.height, o.format, o.mipmap, tl ? tl->format : 0u,
          tl ? tl->entries : 0u, o.mipmap ? o.maxLod : 0.0f};
  u64 key = HashBytes(&id, sizeof id);
  u64 content = TexMapContentHash(o, tl);
  TexEntry& e = textures_[key];
  e.lastUsed = frame_;
  if (!e.tex || e.content != content) {
    DecodedTexture& img = decoded_;
    if (!DecodeTexMap(o, tl, img, true)) {
      if (!e.tex) {
        textures_.erase(key);
        return nullptr;
      }
      return &e;
    }
    FlushPending();
    // An image rewritten in place (a movie's frames) keeps its textures'
    // storage: only the texels are replaced. It takes turns between two
    // textures, for the rasteriser may still be reading the one the frame
    // before drew with, and the host would wait for it to write that one.
    bool refill = e.tex && e.levels == img.levels.size();
    if (refill) {
      std::swap(e.tex, e.spare);
      std::swap(e.params, e.spareParams);
      refill = e.tex != 0;
    } else if (e.spare) {
      gl_.DeleteTextures(1, &e.spare);
      e.spare = 0;
    }
    if (!e.tex) gl_.GenTextures(1, &e.tex);
    gl_.ActiveTexture(GL_TEXTURE7);
    gl_.BindTexture(GL_TEXTURE_2D, e.tex);
    boundTex_[7] = ~0u;
    mapDirty_[7] = true;
    // An intensity image (its four channels one byte) is kept as that byte,
    // read into all four: a quarter of the texels to decode, upload and sample.
    const bool grey = img.texelBytes == 1;
    const GLenum internal = grey ? GL_R8 : GL_RGBA8, layout = grey ? GL_RED : GL_RGBA;
    u32 w = img.width, h = img.height;
    for (size_t i = 0; i < img.levels.size(); ++i) {
      const u8* texels = img.levels[i].data();
      if (refill) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                          layout, GL_UNSIGNED_BYTE, texels);
      } else {
        gl_.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(internal), static_cast<GLsizei>(w),
                       static_cast<GLsizei>(h), 0, layout, GL_UNSIGNED_BYTE, texels);
      }
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
    e.content = content;
    if (!refill) {
      e.levels = static_cast<u32>(img.levels.size());
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
      gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(e.levels - 1));
      if (grey) {
        for (GLenum c : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
          gl_.TexParameteri(GL_TEXTURE_2D, c, GL_RED);
      }
      for (u32& x : e.params) x = ~0u;
    }
    ++MutableStats().textureUploads;
  }
  bool mips = o.mipmap && e.levels > 1;
  u32 want[6] = {o.wrapS, o.wrapT, static_cast<u32>(MinFilter(o.minFilter, mips)), o.magFilter == GX_NEAR ? 0u : 1u,
                 static_cast<u32>(o.minLod * 16), static_cast<u32>(o.lodBias * 16 + 4096)};
  if (std::memcmp(want, e.params.data(), sizeof want)) {
    FlushPending();
    gl_.ActiveTexture(GL_TEXTURE7);
    gl_.BindTexture(GL_TEXTURE_2D, e.tex);
    boundTex_[7] = ~0u;
    mapDirty_[7] = true;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(o.wrapS));
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(o.wrapT));
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(want[2]));
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, want[3] ? GL_LINEAR : GL_NEAREST);
    gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, o.minLod);
    gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, mips ? o.maxLod : 0.0f);
    gl_.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, o.lodBias);
    std::memcpy(e.params.data(), want, sizeof want);
  }
  return &e;
}

void GLRenderer::EvictTextures() {
  // Images not drawn for ten seconds go; they come back from memory if drawn again.
  if (frame_ % 64) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      for (GLuint& b : boundTex_) {
        if (b == it->second.tex || b == it->second.spare) b = ~0u;
      }
      gl_.DeleteTextures(1, &it->second.tex);
      if (it->second.spare) gl_.DeleteTextures(1, &it->second.spare);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (bool& d : mapDirty_) d = true;
}

}  // namespace gxi::gl
