/*
 * Turns a rectangle measured from the screen centre, with a projection, camera and fog, into GX
 * state, and draws a node tree through it. Bounds, aspect and target size feed SetMatrices, whose
 * results Render loads before it walks Root. Render also leaves gViewMtx, gClipMatrix and the view
 * sides in globals for that walk. LoadGPTransforms joins gViewMtx with gWorldTransform for the
 * mesh at hand, so both must be set before it is called.
 */
#include "Vorl3d/Vorl3d/Viewport.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/gx.h"
#include "Sdk/mtx.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Texture.h"

namespace JUX {

TEXTURE gBackBuffer;
TEXTURE gDepthBuffer;
float gViewMtx[3][4];
float s_modelView[3][4];

namespace {
// -1 is neither of the values this code passes, so the next SetZCompareLoc is sure to reach the
// hardware.
int sZCompareLoc = -1;

u8 ColorByte(float v) {
  // Truncated, as the colour registers take it; kept inside the byte.
  const float s = v * 255.0f;
  // Written as a negated test so that NaN also gives 0; converting NaN or a negative float to u8
  // is undefined. For example 0.5 becomes 127.5 and then 127.
  if (!(s > 0.0f)) return 0;
  if (s >= 255.0f) return 255;
  return static_cast<u8>(s);
}

void FbSize(float* w, float* efbH, float* xfbH) {
  const GXRenderModeObj* m = rmode;
  *w = m ? m->fbWidth : 640.0f;
  *efbH = m ? m->efbHeight : 480.0f;
  *xfbH = m ? m->xfbHeight : 480.0f;
}

// The four sides of what the hardware shows of a perspective viewport of
// w x h units, in world space, from the view and projection matrices just
// loaded: a point is drawn when |x| <= w and |y| <= w in clip space, with the
// clip w the view-space depth. Each side is moved out by four pixels, so that
// nothing a rounding could bring into the picture counts as outside.
bool SetViewSides(float w, float h) {
  if (!(w > 1.0f) || !(h > 1.0f)) return false;
  VECTOR4 v[3];
  for (int r = 0; r < 3; ++r) v[r] = VECTOR4(gViewMtx[r][0], gViewMtx[r][1], gViewMtx[r][2], gViewMtx[r][3]);
  const float(*p)[4] = gCurrentRenderingViewport->GpProjMtx;
  // Row i of projection times view: the four factors that give a world point's clip x or y.
  // p[i][3] goes into the last factor alone, because the view's unwritten bottom row is 0, 0, 0,
  // 1.
  auto clipRow = [&](int i) {
    return VECTOR4(p[i][0] * v[0].x + p[i][1] * v[1].x + p[i][2] * v[2].x,
                   p[i][0] * v[0].y + p[i][1] * v[1].y + p[i][2] * v[2].y,
                   p[i][0] * v[0].z + p[i][1] * v[1].z + p[i][2] * v[2].z,
                   p[i][0] * v[0].w + p[i][1] * v[1].w + p[i][2] * v[2].w + p[i][3]);
  };
  const VECTOR4 x = clipRow(0), y = clipRow(1);
  // Render negates the third view row for GX, so points in front have negative view z; negating it
  // again gives a positive depth.
  const VECTOR4 depth(-v[2].x, -v[2].y, -v[2].z, -v[2].w);
  // Clip -1 to 1 covers the w pixels, so one pixel is 2 / w and four are 8 / w: at w = 640 the
  // factor is 1.0125.
  const float gx = 1.0f + 8.0f / w, gy = 1.0f + 8.0f / h;
  // A point is inside a side when its product with it is zero or more: x >= -depth * gx here, x <=
  // depth * gx in the next.
  gViewSides[0] = depth * gx + x;
  gViewSides[1] = depth * gx - x;
  gViewSides[2] = depth * gy + y;
  gViewSides[3] = depth * gy - y;
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) gViewSideRows[c][i] = gViewSides[i][c];
  }
  return true;
}

void Scissor(float x, float y, float w, float h) {
  auto u = [](float v) { return v > 0.0f ? static_cast<u32>(v) : 0u; };
  GXSetScissor(u(x), u(y), u(w), u(h));
}
}  // namespace

void SetZCompareLoc(int loc) {
  if (loc == sZCompareLoc) return;
  sZCompareLoc = loc;
  GXSetZCompLoc(loc ? GX_TRUE : GX_FALSE);
}

void ResetZCompareLoc() { sZCompareLoc = -1; }

VECTOR3 RenderingCameraPosition() {
  const VIEWPORT* v = gCurrentRenderingViewport;
  if (!v || !v->Camera) return VECTOR3(0, 0, 0);
  return v->Camera->Position;
}

VIEWPORT::VIEWPORT(float left, float right, float top, float bottom, float znear, float zfar, float fov, int flags,
                   float aspectratio, TEXTURE* colorbuffer, TEXTURE* depthbuffer, float xscale, float yscale) {
  // Comes first, because Set multiplies the bounds by the target's scales and takes Aspect from
  // its colour buffer.
  SetRenderTarget(colorbuffer, depthbuffer, xscale, yscale);
  Set(left, right, top, bottom, znear, zfar, fov, flags | VIEWPORT_ENABLED, aspectratio);
  gCurrentRenderingViewport = this;
}

VIEWPORT::~VIEWPORT() {
  if (gCurrentRenderingViewport == this) gCurrentRenderingViewport = nullptr;
}

void VIEWPORT::Set(float left, float right, float top, float bottom, float znear, float zfar, float fov, int flags,
                   float aspectratio) {
  // Replaces the whole set, so the fog bit that the SetFog methods add is lost unless flags
  // carries it.
  Flags = flags;
  FOV = fov;
  ZNear = znear;
  ZFar = zfar;
  Left = left * RenderTarget.LogicalToPhysicalXScaleF;
  Right = right * RenderTarget.LogicalToPhysicalXScaleF;
  Top = top * RenderTarget.LogicalToPhysicalYScaleF;
  Bottom = bottom * RenderTarget.LogicalToPhysicalYScaleF;
  SetAspectRatio(aspectratio);
  SetMatrices();
}

void VIEWPORT::SetAspectRatio(float a) {
  UserAspect = a;
  const TEXTURE* c = RenderTarget.ColorBuffer;
  // Height over width: 480 / 640 gives 0.75, which is also the value without a buffer or with a
  // width of 0. The argument itself goes only into UserAspect, which shapes VCMatrix.
  Aspect = c && c->Width ? static_cast<float>(c->Height) / static_cast<float>(c->Width) : 0.75f;
  SetMatrices();
}

void VIEWPORT::SetRenderTarget(TEXTURE* color, TEXTURE* depth, float, float) {
  if (!color) {
    color = &gBackBuffer;
    color->Width = 640;
    color->Height = 480;
  }
  if (!depth) {
    depth = &gDepthBuffer;
    depth->Width = 640;
    depth->Height = 480;
  }
  RenderTarget.ColorBuffer = color;
  RenderTarget.DepthBuffer = depth;
  RenderTarget.LogicalToPhysicalXScaleF = 1.0f;
  RenderTarget.LogicalToPhysicalYScaleF = 1.0f;
  RenderTarget.LogicalToPhysicalXScaleI = 1;
  RenderTarget.LogicalToPhysicalYScaleI = 1;
}

void VIEWPORT::SetMatrices() {
  // Built for both kinds of viewport, ahead of the orthographic return, because World2Screen and
  // Screen2World use DIProj and its inverse without looking at the flag.
  DIProj.SetPerspectiveDI(Left, Right, Top, Bottom, ZNear, ZFar, FOV, 0.75f);
  DIProjI = DIProj;
  DIProjI.FullInvert();
  if (Flags & VIEWPORT_ORTHO) {
    VSMatrix.SetOrtho(Left, Right, Top, Bottom, -1.0f, 1.0f);
    return;
  }
  VSMatrix.SetPerspective(Left, Right, Top, Bottom, ZNear, ZFar, FOV, Aspect);
  const float ua = UserAspect != 0.0f ? UserAspect : 1.0f;
  VCMatrix.SetClip(Right - Left, Bottom - Top, ZNear, ZFar, FOV, 1.0f / ua);
}

// The SetFog methods only store values. The perspective path of Render loads them, with FogMode
// choosing the curve; the orthographic path switches fog off whatever the flag says.
void VIEWPORT::SetFogLinear(const VECTOR4& color, float start, float end) {
  Flags |= VIEWPORT_FOG;
  FogMode = 0;
  FogColor = color;
  FogStart = start;
  FogEnd = end;
}

void VIEWPORT::SetFogExp(const VECTOR4& color, float density) {
  Flags |= VIEWPORT_FOG;
  FogMode = 1;
  FogColor = color;
  FogDensity = density;
}

void VIEWPORT::SetFogExp2(const VECTOR4& color, float density) {
  Flags |= VIEWPORT_FOG;
  FogMode = 2;
  FogColor = color;
  FogDensity = density;
}

void VIEWPORT::Clear(int flags, VECTOR4 color) {
  if (!(flags & (VIEWPORT_CLEARCOLOR | VIEWPORT_CLEARDEPTH))) return;
  const GXColor c = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
  float fbW, efbH, xfbH;
  FbSize(&fbW, &efbH, &xfbH);
  // The bounds count from the screen centre while GX counts from the top left: Left = -320 with a
  // 640 wide buffer gives x = 0, and Right = 320 gives w = 640.
  const float x = Left + fbW / 2, y = Top + efbH / 2, w = Right - Left, h = Bottom - Top;
  GXSetViewport(x, y, w, h, 1.0f, 16777215.0f);
  Scissor(x, y, w, h);
  C_MTXOrtho(GpOrthoMtx, Bottom, Top, Right, Left, 1.0f, 16777215.0f);
  GXSetProjection(GpOrthoMtx, GX_ORTHOGRAPHIC);
  Mtx id;
  PSMTXIdentity(id);
  GXLoadPosMtxImm(id, GX_PNMTX0);
  GXSetCurrentMtx(GX_PNMTX0);
  SetZCompareLoc(1);
  const GXBool depth = (flags & VIEWPORT_CLEARDEPTH) ? GX_TRUE : GX_FALSE;
  GXSetZMode(depth, GX_ALWAYS, depth);
  const GXBool colour = (flags & VIEWPORT_CLEARCOLOR) ? GX_TRUE : GX_FALSE;
  GXSetColorUpdate(colour);
  GXSetAlphaUpdate(colour);
  GXSetFog(GX_FOG_NONE, 0.0f, 1.0f, 0.9f, 1.0f, c);
  GXSetChanMatColor(GX_COLOR0A0, c);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_SET);
  GXSetCullMode(GX_CULL_NONE);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetNumChans(1);
  GXSetNumTevStages(1);
  GXSetNumTexGens(0);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
  GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
  GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
  // Just nearer than the far plane at -16777215, so that the quad is not clipped away. Floats of
  // this size are one apart, so the half rounds to give -16777214.
  const float z = -16777215.0f + 0.5f;
  GXBegin(GX_QUADS, GX_VTXFMT0, 4);
  GXPosition3f32(Left, Top, z);
  GXPosition3f32(Left, Bottom, z);
  GXPosition3f32(Right, Bottom, z);
  GXPosition3f32(Right, Top, z);
  GXEnd();
  // Render does not set these masks itself, so a depth-only clear has to put them back or later
  // drawing would leave no colour.
  GXSetColorUpdate(GX_TRUE);
  GXSetAlphaUpdate(GX_TRUE);
}

void VIEWPORT::Render() {
  if (!Root) return;
  if (gShadowMaterial && gShadowMaterial->Layer) gShadowMaterial->Layer[0].ShaderValue = ShadowAlphaLevel;
  float fbW, efbH, xfbH;
  FbSize(&fbW, &efbH, &xfbH);
  if (Flags & VIEWPORT_ORTHO) {
    GXSetFog(GX_FOG_NONE, 0.0f, 1.0f, 0.9f, 1.0f, GXColor{0, 0, 0, 0});
    gCurrentRenderingViewport = this;
    const float x = Left + fbW / 2, y = Top + efbH / 2, w = Right - Left, h = Bottom - Top;
    GXSetViewport(x, y, w, h, ZNear, ZFar);
    Scissor(x, y, w, h);
    gRenderFlags.Ortho = 1;
    const Point3d eye = {0.0f, 0.0f, -500.0f};
    const Vec up = {0.0f, 1.0f, 0.0f};
    const Point3d target = {0.0f, 0.0f, 0.0f};
    C_MTXLookAt(gViewMtx, &eye, &up, &target);
    // The eye at z = -500 sees x mirrored, and passing Right as the left edge mirrors it back.
    // With sides -320 and 320, x = -320 becomes 320 in view space and lands on the left edge.
    C_MTXOrtho(GpOrthoMtx, Bottom, Top, Right, Left, ZNear, ZFar);
    GXSetProjection(GpOrthoMtx, GX_ORTHOGRAPHIC);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_OR, GX_ALWAYS, 0);
    SetZCompareLoc(0);
    gRenderPass = 2;
    ResetDrawQueues();
    Root->Render(0);
    return;
  }

  gCurrentRenderingViewport = this;
  if (Flags & VIEWPORT_FOG) {
    const GXColor fc = {ColorByte(FogColor.r), ColorByte(FogColor.g), ColorByte(FogColor.b), ColorByte(FogColor.a)};
    const float range = ZFar - ZNear;
    const float nearz = range != 0.0f ? ZNear / range : 0.0f;
    const float farz = range != 0.0f ? ZNear * ZFar / range : 1.0f;
    GXFogType type = GX_FOG_NONE;
    bool known = true;
    switch (FogMode) {
      case 0: type = GX_FOG_PERSP_LIN; break;
      case 1: type = GX_FOG_PERSP_EXP; break;
      case 2: type = GX_FOG_PERSP_EXP2; break;
      default: known = false; break;
    }
    if (known) GXSetFog(type, FogStart, FogEnd, nearz, farz, fc);
  } else {
    GXSetFog(GX_FOG_NONE, 0.0f, 1.0f, 0.0f, 1.0f, GXColor{0, 0, 0, 0});
  }

  if (Camera) Camera->MakeViewMatrix();
  const MATRIX& view = Camera ? Camera->ViewMatrix : MATRIX::Identity();
  view.TransposeToGpMat(gViewMtx);
  // GX looks down negative z while this view has depth growing forwards, so the third row changes
  // sign: a point 10 units ahead gets z = -10. gClipMatrix is made from view itself and keeps the
  // positive sign.
  for (int c = 0; c < 4; ++c) gViewMtx[2][c] = -gViewMtx[2][c];
  gClipMatrix = VCMatrix * view;
  TransposeToGpMtx(VSMatrix, GpProjMtx);
  GXSetProjection(GpProjMtx, GX_PERSPECTIVE);
  const float x = Left + fbW * 0.5f, y = Top + xfbH * 0.5f, w = Right - Left, h = Bottom - Top;
  GXSetViewport(x, y, w, h, 0.0f, 1.0f);
  Scissor(x, y, w, h);
  GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
  SetZCompareLoc(1);
  gLight.SetState();
  gRenderPass = 0;
  gRenderFlags.Ortho = 0;
  ResetDrawQueues();
  // Needs gCurrentRenderingViewport, gViewMtx and GpProjMtx as set above. The sides are switched
  // on for the tree walk only and off again before the queued meshes are drawn.
  gViewSidesOn = SetViewSides(w, h);
  Root->Render(0x3f);
  gViewSidesOn = false;
  gRenderPass = 1;
  // Opaque meshes come first so that the translucent ones blend over a finished picture and are
  // tested against its depth.
  PurgeOpaqueMeshes();
  gRenderPass = 2;
  PurgeTranslucentMeshes(Camera);
}

void VIEWPORT::World2Screen(float* x, float* y, const VECTOR3& v) {
  // Uses the view matrix as last made: unlike Screen2World, this does not call MakeViewMatrix, so
  // a camera moved since then may still give its old place.
  const MATRIX& view = Camera ? Camera->ViewMatrix : MATRIX::Identity();
  const MATRIX p = DIProj * view;
  VECTOR4 q = p * VECTOR4(v, 1.0f);
  if (q.w != 0.0f) {
    q.x /= q.w;
    q.y /= q.w;
  }
  if (x) *x = q.x;
  if (y) *y = q.y * 1.3333334f;
}

MATRIX VIEWPORT::Screen2World(float x, float y, float dist) const {
  MATRIX view = MATRIX::Identity();
  if (Camera) {
    Camera->MakeViewMatrix();
    view = Camera->ViewMatrix;
  }
  const float t = tanf(FOV / 2.0f);
  // The third component is the distance at which half the width fills half the FOV: 640 units at
  // 90 degrees give 320 / 1 = 320. A tangent of 0 falls back to 1.
  VECTOR3 d(x, y * -0.75f, t != 0.0f ? (Right - Left) / 2.0f / t : 1.0f);
  d = DIProjI.MulNoTrans(d);
  d.Normalize();
  d = d * dist;
  MATRIX inv = view;
  inv.FullInvert();
  // Worked out before SetTranslation, which replaces the camera position this product depends on.
  // The result keeps the camera's turn but stands at the point.
  const VECTOR3 p = inv * d;
  inv.SetTranslation(p);
  return inv;
}

void VIEWPORT::TransposeToGpMtx(const MATRIX& m, float (*gp)[4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) gp[i][j] = m(j, i);
}

void VIEWPORT::LoadGPTransforms() { LoadGPTransforms(true); }

namespace {
// The transform last worked out: the meshes of one node, and a node drawn
// again where it was, load it without the product and the inverse.
struct LOADEDTRANSFORM {
  bool valid = false, normalValid = false;
  MATRIX world;
  float view[3][4];
  float modelView[3][4];
  float normal[3][4];
} sLoaded;

// Whether the N bytes (a multiple of 16) at a and b are the same, sixteen at a time.
template <size_t N>
bool SameBytes(const void* a, const void* b) {
#if defined(__SSE2__)
  const char* p = static_cast<const char*>(a);
  const char* q = static_cast<const char*>(b);
  __m128i diff = _mm_setzero_si128();
#pragma GCC unroll 4
  for (size_t i = 0; i < N; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
    // Differing bits gather here and are judged once after the loop. Since bits are compared, 0.0
    // and -0.0 count as different, which costs only a fresh calculation.
    diff = _mm_or_si128(diff, _mm_xor_si128(x, y));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) == 0xFFFF;
#else
  return std::memcmp(a, b, N) == 0;
#endif
}

// The model-view matrix: the view (3x4) times the world matrix turned into
// the hardware's 3x4 (its columns as rows), each row summed in the order
// PSMTXConcat sums it, so that both give the same bits.
void ModelView(const float (*view)[4], const MATRIX& world, float (*mv)[4]) {
#if defined(__SSE2__)
  const __m128 r0 = _mm_loadu_ps(&world.m[0].x), r1 = _mm_loadu_ps(&world.m[1].x);
  const __m128 r2 = _mm_loadu_ps(&world.m[2].x), r3 = _mm_loadu_ps(&world.m[3].x);
  const __m128 t0 = _mm_unpacklo_ps(r0, r1), t1 = _mm_unpacklo_ps(r2, r3);
  const __m128 t2 = _mm_unpackhi_ps(r0, r1), t3 = _mm_unpackhi_ps(r2, r3);
  // b0 holds the x values of the four rows, b1 the y and b2 the z. The w column is taken to be 0,
  // 0, 0, 1, so the view's translation is simply added below.
  const __m128 b0 = _mm_movelh_ps(t0, t1), b1 = _mm_movehl_ps(t1, t0), b2 = _mm_movelh_ps(t2, t3);
  // Each view row read once; its values spread by one shuffle each, its
  // translation kept alone in the last lane (the others zero).
  const __m128 lastLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    const __m128 row = _mm_loadu_ps(view[i]);
    const __m128i r = _mm_castps_si128(row);
    const __m128 last = _mm_and_ps(row, lastLane);
    __m128 t = _mm_add_ps(_mm_mul_ps(_mm_castsi128_ps(_mm_shuffle_epi32(r, 0x00)), b0),
                          _mm_mul_ps(_mm_castsi128_ps(_mm_shuffle_epi32(r, 0x55)), b1));
    t = _mm_add_ps(t, _mm_mul_ps(_mm_castsi128_ps(_mm_shuffle_epi32(r, 0xAA)), b2));
    _mm_storeu_ps(mv[i], _mm_add_ps(t, last));
  }
#else
  Mtx w;
  world.TransposeToGpMat(w);
  PSMTXConcat(view, w, mv);
#endif
}

// The normal matrix of a model-view matrix: the transpose of its inverse's
// 3x3 part (the inverse's translation is never used), worked out with the
// inverse's own terms so that it has the same bits; identity for a singular one.
void NormalMatrix(const float (*mv)[4], float (*n)[4]) {
  const float a = mv[0][0], b = mv[0][1], c = mv[0][2];
  const float d = mv[1][0], e = mv[1][1], f = mv[1][2];
  const float g = mv[2][0], h = mv[2][1], i = mv[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (det == 0.0f) {
    PSMTXIdentity(n);
    return;
  }
  const float r = 1.0f / det;
  n[0][0] = (e * i - f * h) * r;
  n[1][0] = (c * h - b * i) * r;
  n[2][0] = (b * f - c * e) * r;
  n[0][1] = (f * g - d * i) * r;
  n[1][1] = (a * i - c * g) * r;
  n[2][1] = (c * d - a * f) * r;
  n[0][2] = (d * h - e * g) * r;
  n[1][2] = (b * g - a * h) * r;
  n[2][2] = (a * e - b * d) * r;
  n[0][3] = n[1][3] = n[2][3] = 0.0f;
}
}  // namespace

void VIEWPORT::LoadGPTransforms(bool normals) {
  LOADEDTRANSFORM& c = sLoaded;
  // The normal matrix reads only the model-view's 3x3, which the view and the
  // world's first three rows make: a mesh moved without turning, under the
  // same view, keeps the one worked out last.
  const bool sameTurn = c.valid && SameBytes<sizeof c.view>(c.view, gViewMtx) &&
                        SameBytes<3 * sizeof(VECTOR4)>(c.world.m, gWorldTransform.m);
  if (!sameTurn || !SameBytes<sizeof(VECTOR4)>(&c.world.m[3], &gWorldTransform.m[3])) {
    // A new turn or view spoils the normal matrix; a changed translation alone gets a new
    // model-view but keeps it.
    if (!sameTurn) c.normalValid = false;
    ModelView(gViewMtx, gWorldTransform, c.modelView);
    c.world = gWorldTransform;
    std::memcpy(c.view, gViewMtx, sizeof c.view);
    c.valid = true;
  }
  std::memcpy(s_modelView, c.modelView, sizeof s_modelView);
  GXLoadPosMtxImm(s_modelView, GX_PNMTX0);
  if (normals) {
    // Made on first request: after a call without normals, the next one with them at the same
    // place works it out then.
    if (!c.normalValid) {
      NormalMatrix(s_modelView, c.normal);
      c.normalValid = true;
    }
    GXLoadNrmMtxImm(c.normal, GX_PNMTX0);
  }
  GXSetCurrentMtx(GX_PNMTX0);
}

}  // namespace JUX
