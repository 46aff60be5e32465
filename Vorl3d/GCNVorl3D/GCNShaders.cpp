// The drawing routines of the shaders: colour channel, texture environment,
// alpha test and blending for one mesh, then its display list.
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx.h"
#include "Sdk/mtx.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

bool gSkipRepeatedSetUp = true;
u32 gRepeatedSetUps = 0;

namespace {

Mtx s_SphereMap;

// The stages whose order may not be null: a stage is put back to null only
// when something set it since, rather than all eight for every mesh drawn.
// All eight at first, whatever the graphics library was left holding.
u8 sOrderedStages = 0xFF;

__attribute__((noinline)) void ResetTevStagesNow(u8 mask) {
  for (u32 m = mask; m; m &= m - 1) {
    GXSetTevOrder(static_cast<GXTevStageID>(__builtin_ctz(m)), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
  }
  sOrderedStages = static_cast<u8>(sOrderedStages & ~mask);
}
inline void ResetTevStagesFrom(int first) {
  const u8 mask = static_cast<u8>(sOrderedStages & (0xFF << first));
  if (mask) ResetTevStagesNow(mask);
}

// A mesh whose material is missing draws white and untextured rather than not
// at all or through a null pointer.
LAYER& DefaultLayer() {
  static LAYER layer;
  return layer;
}

LAYER& LayerOf(MESH* mesh, int n) {
  MATERIAL* m = mesh->Material;
  if (!m || !m->Layer || n >= m->NumLayers) return n == 0 || !m || !m->Layer ? DefaultLayer() : m->Layer[0];
  return m->Layer[n];
}

u8 ToByte(float v) {
  float s = v * 255.0f;
  if (!(s > 0.0f)) return 0;
  if (s >= 255.0f) return 255;
  return static_cast<u8>(s);
}

// ToByte of the four components at once: the same products, the same
// clamping (a NaN gives 0, as max takes its second operand then) and the
// same truncation.
GXColor ToBytes(const VECTOR4& c) {
#if defined(__SSE2__)
  __m128 s = _mm_mul_ps(_mm_loadu_ps(c.v), _mm_set1_ps(255.0f));
  s = _mm_min_ps(_mm_max_ps(s, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  __m128i i = _mm_cvttps_epi32(s);
  i = _mm_packs_epi32(i, i);
  i = _mm_packus_epi16(i, i);
  const u32 w = static_cast<u32>(_mm_cvtsi128_si32(i));
  GXColor out;
  std::memcpy(&out, &w, 4);
  return out;
#else
  return GXColor{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
#endif
}

enum SetupKind { SETUP_PLAIN, SETUP_SHADOW, SETUP_ALPHAENV, SETUP_ENV };

// What a channel set-up writes: its two colours, and the rest (lighting,
// the colour's source, the alpha test), which a run of meshes of one
// material coloured one by one shares.
enum AlphaTest : u8 { ALPHATEST_KEEP, ALPHATEST_PASS_OR, ALPHATEST_CUTOUT, ALPHATEST_PASS_AND };
struct ChannelSetUp {
  GXColor mat, amb;
  u32 mask;
  s32 result;
  u8 lighting, useVertex, alphaTest, envColour;  // envColour: the material colour goes to TEV register 0 too
};
static_assert(sizeof(ChannelSetUp) == 20, "no padding: compared as words");

ChannelSetUp WorkOutChannel(LAYER& l, int lit, int vertexColours, SetupKind kind) {
  ChannelSetUp out{};
  VECTOR4 c = gColorStack ? *gColorStack->Top() : VECTOR4(1, 1, 1, 1);
  TEXTURE* tex = l.CurrentTexture();
  if (!tex) {
    c.r *= l.DiffuseColor.r;
    c.g *= l.DiffuseColor.g;
    c.b *= l.DiffuseColor.b;
    c.a *= l.DiffuseColor.a;
  }
  GXColor mat = ToBytes(c);
  int translucent = c.a < 1.0f || (tex && (tex->Flags & (TEXFLAG_BLEND | TEXFLAG_CUTOUT)));
  const int useVertex = vertexColours && c.r + c.g + c.b >= 3.0f;
  VECTOR4 sumC = c;
  if (useVertex) sumC = kind == SETUP_ALPHAENV ? VECTOR4(0, 0, 0, 1) : VECTOR4(0, 0, 0, 0);

  GXBool lighting = GX_FALSE;
  u32 mask = 0;
  GXColor amb = {0, 0, 0, 255};
  if (gRenderFlags.Ortho) {
    amb = GXColor{0, 0, 0, 0};
  } else if (lit) {
    lighting = GX_TRUE;
    mask = gLight.LightMask;
    VECTOR4 a = gLight.Ambient;
    if (vertexColours || kind == SETUP_ALPHAENV) {
      a.r += sumC.r;
      a.g += sumC.g;
      a.b += sumC.b;
      if (kind == SETUP_ALPHAENV) a.a += sumC.a;
    }
    amb = ToBytes(a);
    if (kind != SETUP_ALPHAENV) amb.a = 255;
  } else if (vertexColours) {
    amb = GXColor{mat.r, mat.g, mat.b, 255};
  }

  out.alphaTest = ALPHATEST_KEEP;
  if (tex) {
    if ((tex->Flags & (TEXFLAG_BLEND | TEXFLAG_CUTOUT)) && tex->ConstantAlpha) {
      mat.a = static_cast<u8>(mat.a * tex->ConstantAlpha / 256);
    }
    if (kind == SETUP_ENV) {
      out.alphaTest = ALPHATEST_PASS_OR;
    } else if (tex->Flags & TEXFLAG_CUTOUT) {
      out.alphaTest = ALPHATEST_CUTOUT;
    } else {
      out.alphaTest = ALPHATEST_PASS_AND;
    }
  } else if (kind == SETUP_ENV) {
    out.alphaTest = ALPHATEST_PASS_OR;
  }

  int result = translucent;
  switch (kind) {
    case SETUP_SHADOW: mat.a = ToByte(l.ShaderValue); break;
    case SETUP_ALPHAENV:
      if (l.ShaderValue < 1.0f) {
        result = 1;
        const float v = l.ShaderValue * 127.0f;
        const u8 b = v > 0.0f ? static_cast<u8>(v) : 0;
        mat.a = b;
        amb.a = b;
      }
      break;
    case SETUP_ENV: {
      const float v = c.a * 64.0f;
      mat.a = v > 0.0f ? (v >= 255.0f ? 255 : static_cast<u8>(v)) : 0;
      out.envColour = 1;
      result = mat.a;
      break;
    }
    default: break;
  }
  out.mat = mat;
  out.amb = amb;
  out.mask = mask;
  out.result = result;
  out.lighting = lighting;
  out.useVertex = static_cast<u8>(useVertex);
  return out;
}

void SetChannelColours(const ChannelSetUp& c) {
  GXSetChanMatColor(GX_COLOR0A0, c.mat);
  GXSetChanAmbColor(GX_COLOR0A0, c.amb);
}

void ApplyChannel(const ChannelSetUp& c) {
  switch (c.alphaTest) {
    case ALPHATEST_PASS_OR:
      GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_OR, GX_ALWAYS, 0);
      SetZCompareLoc(1);
      break;
    case ALPHATEST_CUTOUT:
      GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_OR, GX_GREATER, 0);
      SetZCompareLoc(0);
      break;
    case ALPHATEST_PASS_AND:
      GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
      SetZCompareLoc(1);
      break;
    default: break;
  }
  if (c.envColour) GXSetTevColor(GX_TEVREG0, c.mat);
  GXSetNumChans(1);
  SetChannelColours(c);
  GXSetChanCtrl(GX_COLOR0, c.lighting, GX_SRC_REG, c.useVertex ? GX_SRC_VTX : GX_SRC_REG, c.mask, GX_DF_CLAMP,
                GX_AF_NONE);
  GXSetChanCtrl(GX_ALPHA0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
}

int SetupChannel(LAYER& l, int lit, int vertexColours, SetupKind kind) {
  const ChannelSetUp c = WorkOutChannel(l, lit, vertexColours, kind);
  ApplyChannel(c);
  return c.result;
}

// Bit for bit, sixteen bytes at a time (a call to memcmp costs more than the
// compare).
template <class T>
inline bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % 8 == 0, "compared eight bytes at a time at least");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(&b);
  size_t i = 0;
#if defined(__SSE2__)
  __m128i same = _mm_set1_epi8(-1);
  for (; i + 16 <= sizeof a; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(x, y));
  }
  if (_mm_movemask_epi8(same) != 0xFFFF) return false;
#endif
  u64 diff = 0;
  for (; i < sizeof a; i += 8) {
    u64 x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    diff |= x ^ y;
  }
  return diff == 0;
}

// The texture matrix is loaded for every textured mesh; one that did not
// change since it was last loaded (and nothing else loaded one) is left
// (with the repeated set-ups, see below).
struct LastTextureMatrix {
  MATRIX source;
  u32 serial;
  u32 id;
  bool valid;
};
LastTextureMatrix sLastTexMtx;

void LoadTextureMatrix(u32 id) {
  // The texture matrix is kept for row vectors; the hardware wants it for
  // column vectors, two rows of it.
  const MATRIX& t = gTextureStack ? *gTextureStack->Top() : MATRIX::Identity();
  if (gSkipRepeatedSetUp && sLastTexMtx.valid && sLastTexMtx.id == id && GXGetTexMtxSerial() == sLastTexMtx.serial &&
      SameBits(t, sLastTexMtx.source)) {
    return;
  }
  Mtx m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = t(c, r);
  GXLoadTexMtxImm(m, id, GX_MTX2x4);
  sLastTexMtx.source = t;
  sLastTexMtx.id = id;
  sLastTexMtx.serial = GXGetTexMtxSerial();
  sLastTexMtx.valid = true;
}

enum BlendKind { BLEND_AUTO, BLEND_NONE, BLEND_ADDITIVE, BLEND_REFRACT, BLEND_SHADOW };

void SetBlend(BlendKind blend, int translucent) {
  switch (blend) {
    case BLEND_AUTO:
      if (translucent)
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
      else
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
      break;
    case BLEND_NONE: GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR); break;
    case BLEND_ADDITIVE:
      GXSetBlendMode(translucent ? GX_BM_BLEND : GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR);
      break;
    case BLEND_REFRACT: GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR); break;
    case BLEND_SHADOW:
      GXSetBlendMode(GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVDSTALPHA, GX_LO_CLEAR);
      GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_OR, GX_ALWAYS, 0);
      SetZCompareLoc(1);
      break;
  }
}

// Everything a single-layer set-up reads: the colour channel, the alpha test,
// the blending and the texture environment it writes follow from these alone.
// Meshes of one material drawn one after another (the pieces of a prop, the
// glyphs of a text, a field of rocks) read the same.
struct SetUpInputs {
  // Plain floats: a set-up's inputs are written whole and compared as bytes,
  // never constructed.
  float colour[4];   // the colour stack's top
  float diffuse[4];  // the layer's
  float ambient[4];  // the light's
  const TEXTURE* tex;
  float shaderValue;
  u32 lightMask;
  u8 texFlags, texConstantAlpha, lit, vertexColours, setup, blend, ortho, texCoords;
};
static_assert(sizeof(SetUpInputs) == 3 * sizeof(VECTOR4) + sizeof(void*) + 16, "no padding: compared as bytes");
static_assert(sizeof(VECTOR4) == 4 * sizeof(float), "a vector's floats copied as bytes");

struct LastSetUp {
  SetUpInputs in;
  ChannelSetUp channel;
  u32 serial, colourSerial;
  bool valid;
};
LastSetUp sLastSetUp;

// Whether two channel set-ups write the same but for their colours.
inline bool SameButColours(const ChannelSetUp& a, const ChannelSetUp& b) {
  return a.mask == b.mask && a.result == b.result && a.lighting == b.lighting && a.useVertex == b.useVertex &&
         a.alphaTest == b.alphaTest && a.envColour == b.envColour;
}

const VECTOR4 kWhite(1, 1, 1, 1);

void ReadSetUpInputs(SetUpInputs& in, const LAYER& l, MESH* mesh, SetupKind setup, BlendKind blend) {
  const TEXTURE* tex = l.CurrentTexture();
  // Copied as bytes, sixteen at a time (a vector's copy goes a float at a time).
  std::memcpy(in.colour, gColorStack ? gColorStack->Top() : &kWhite, sizeof in.colour);
  std::memcpy(in.diffuse, &l.DiffuseColor, sizeof in.diffuse);
  std::memcpy(in.ambient, &gLight.Ambient, sizeof in.ambient);
  in.tex = tex;
  in.shaderValue = l.ShaderValue;
  in.lightMask = gLight.LightMask;
  in.texFlags = tex ? tex->Flags : 0;
  in.texConstantAlpha = tex ? tex->ConstantAlpha : 0;
  in.lit = mesh->HasNormals() ? 1 : 0;
  in.vertexColours = mesh->HasColors() ? 1 : 0;
  in.setup = static_cast<u8>(setup);
  in.blend = static_cast<u8>(blend);
  in.ortho = gRenderFlags.Ortho ? 1 : 0;
  in.texCoords = mesh->HasTexCoords() && tex ? 1 : 0;
}

// The drawing routines set stage 0 themselves before the draw: putting it to
// null first would only change the program twice for every mesh.
//
// With the graphics library's draw state as the last set-up left it: a
// set-up that reads what the last one read writes nothing; one whose only
// change is its colours (the pieces of a prop coloured one by one) writes
// only its colours.
void SingleLayer(MESH* mesh, SetupKind setup, BlendKind blend) {
  ResetTevStagesFrom(1);
  MATERIAL* mat = mesh->Material;
  LAYER& l = mat && mat->Layer && mat->NumLayers > 0 ? mat->Layer[0] : DefaultLayer();
  l.Load(0);
  SetUpInputs in;
  ReadSetUpInputs(in, l, mesh, setup, blend);
  LastSetUp& last = sLastSetUp;
  const bool unmoved = gSkipRepeatedSetUp && last.valid && GXGetDrawStateSerial() == last.serial;
  bool full = false;
  if (unmoved && GXGetChanColorSerial() == last.colourSerial && SameBits(in, last.in)) {
    ++gRepeatedSetUps;
  } else {
    const ChannelSetUp channel = WorkOutChannel(l, in.lit, in.vertexColours, setup);
    if (unmoved && !channel.envColour && SameButColours(channel, last.channel) && in.setup == last.in.setup &&
        in.blend == last.in.blend && in.texCoords == last.in.texCoords) {
      ++gRepeatedSetUps;
      SetChannelColours(channel);
    } else {
      full = true;
      ApplyChannel(channel);
      SetBlend(blend, channel.result);
    }
    last.channel = channel;
  }
  mesh->LoadTransforms();
  mesh->SetCullMode();
  mesh->SetVertexDesc();
  if (full) {
    SHADER_Generic(mesh, GX_MODULATE);
  } else if (in.texCoords) {
    LoadTextureMatrix(GX_TEXMTX0);
  }
  last.in = in;
  last.valid = true;
  last.serial = GXGetDrawStateSerial();
  last.colourSerial = GXGetChanColorSerial();
  mesh->Draw(0);
}

void Environment(MESH* mesh, bool alpha) {
  ResetTevStagesFrom(1);
  LAYER& base = LayerOf(mesh, 0);
  LAYER& reflect = LayerOf(mesh, 1);
  base.Load(0);
  const int translucent = SetupChannel(base, mesh->HasNormals(), mesh->HasColors(), alpha ? SETUP_ALPHAENV : SETUP_ENV);
  (void)translucent;
  mesh->LoadTransforms();
  mesh->SetCullMode();
  mesh->SetVertexDesc();
  const bool coords = mesh->HasTexCoords() && base.CurrentTexture();
  if (coords) {
    LoadTextureMatrix(GX_TEXMTX0);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
  } else {
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
  }
  reflect.Load(1);
  Mtx inv;
  if (!PSMTXInvXpose(s_modelView, inv)) PSMTXIdentity(inv);
  GXLoadTexMtxImm(inv, GX_TEXMTX1, GX_MTX3x4);
  GXLoadTexMtxImm(s_SphereMap, GX_PTTEXMTX1, GX_MTX3x4);
  const GXTexCoordID coord1 = coords ? GX_TEXCOORD1 : GX_TEXCOORD0;
  GXSetTexCoordGen2(coord1, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX1, GX_TRUE, GX_PTTEXMTX1);
  GXSetTevOrder(GX_TEVSTAGE1, coord1, GX_TEXMAP1, GX_COLOR_NULL);
  sOrderedStages |= 0x02;
  if (alpha) {
    GXSetTevKColor(GX_KCOLOR1, GXColor{0, 0, 0, ToByte(reflect.ShaderValue)});
    GXSetTevKColorSel(GX_TEVSTAGE1, GX_TEV_KCSEL_K1_A);
    GXSetTevKAlphaSel(GX_TEVSTAGE1, GX_TEV_KASEL_K1_A);
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_KONST, GX_CC_TEXC, GX_CC_CPREV);
  } else {
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_APREV, GX_CC_TEXC, GX_CC_CPREV);
  }
  GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetNumTevStages(2);
  GXSetNumTexGens(coords ? 2 : 1);
  if (alpha)
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
  else
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
  mesh->Draw(0);
}

}  // namespace

u8 LAYER::Load(unsigned short map) {
  TEXTURE* t = CurrentTexture();
  if (!t) return 0;
  t->Load(map);
  return t->Flags;
}

int LAYER::SetupGX(int lit, int vc) { return SetupChannel(*this, lit, vc, SETUP_PLAIN); }
int LAYER::SetupGX_Shadow(int lit, int vc) { return SetupChannel(*this, lit, vc, SETUP_SHADOW); }
int LAYER::SetupGX_AlphaEnvironment(int lit, int vc) { return SetupChannel(*this, lit, vc, SETUP_ALPHAENV); }
int LAYER::SetupGX_Environment(int lit, int vc) { return SetupChannel(*this, lit, vc, SETUP_ENV); }

void LAYER::SetRenderBlendState(JUXSHADER how, float) {
  switch (how) {
    case JUXSHADER_BLEND: GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR); break;
    case JUXSHADER_DECAL: GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR); break;
    case JUXSHADER_BLENDDESTALPHA: GXSetBlendMode(GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR); break;
    case JUXSHADER_ADD:
    case JUXSHADER_ADDDESTALPHA: GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR); break;
    default: break;
  }
}

void SHADER_InitTEVStages() {
  sOrderedStages |= 0x01;  // stage 0 is set by every drawing routine
  ResetTevStagesFrom(0);
}

void SHADER_NoteTevStages(u8 stages) { sOrderedStages |= stages; }

void SHADER_Generic(MESH* mesh, GXTevMode mode) {
  // Texture coordinates without a texture to read would sample whatever map 0
  // last held; such a mesh draws its colour alone.
  if (mesh->HasTexCoords() && LayerOf(mesh, 0).CurrentTexture()) {
    LoadTextureMatrix(GX_TEXMTX0);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, mode);
    GXSetNumTevStages(1);
    GXSetNumTexGens(1);
  } else {
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumTevStages(1);
    GXSetNumTexGens(0);
  }
}

void SetupENVTransforms() {
  Mtx t, s;
  PSMTXTrans(t, 0.5f, 0.5f, 1.0f);
  PSMTXScale(s, 0.5f, -0.5f, 0.0f);
  PSMTXConcat(t, s, s_SphereMap);
}

void SHADER_Blend(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_PLAIN, BLEND_AUTO); }
void SHADER_Default(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_PLAIN, BLEND_AUTO); }
void SHADER_Decal(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_PLAIN, BLEND_NONE); }
void SHADER_Additive(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_PLAIN, BLEND_ADDITIVE); }
void SHADER_Refract(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_PLAIN, BLEND_REFRACT); }
void SHADER_Shadow(MESH* mesh, unsigned int) { SingleLayer(mesh, SETUP_SHADOW, BLEND_SHADOW); }
void SHADER_Environment(MESH* mesh, unsigned int) { Environment(mesh, false); }
void SHADER_AlphaEnvironment(MESH* mesh, unsigned int) { Environment(mesh, true); }

}  // namespace JUX
