// Matrix and vector helpers of the graphics library. Matrices are 3 x 4 row-major
// (rotation in the left 3 x 3, translation in the last column) and multiply
// column vectors; projections are 4 x 4 and map the view volume to clip z from
// -w (near) to 0 (far). The camera looks down its negative z axis.
#pragma once
#include "Sdk/types.h"

using Mtx = f32[3][4];
using Mtx44 = f32[4][4];
using Mtx23 = f32[2][4];
using MtxPtr = f32 (*)[4];

struct Vec {
  f32 x, y, z;
};
using VecPtr = Vec*;
using Point3d = Vec;
struct Quaternion {
  f32 x, y, z, w;
};

void PSMTXIdentity(Mtx m);
void PSMTXCopy(const Mtx src, Mtx dst);
// ab = a * b (b is applied first); ab may be a or b.
void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab);
// Returns 0 (and leaves inv alone) when the matrix cannot be inverted.
u32 PSMTXInverse(const Mtx src, Mtx inv);
// Inverse transpose (for normals); 0 when singular.
u32 PSMTXInvXpose(const Mtx src, Mtx invX);
// The transpose of the 3 x 3 part; the translation becomes 0.
void PSMTXTranspose(const Mtx src, Mtx xPose);
void PSMTXMultVec(const Mtx m, const Vec* src, Vec* dst);
// Rotation and scale only (no translation).
void PSMTXMultVecSR(const Mtx m, const Vec* src, Vec* dst);
void PSMTXScale(Mtx m, f32 x, f32 y, f32 z);
void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z);
// axis 'x', 'y' or 'z' (either case); angle in radians.
void PSMTXRotRad(Mtx m, char axis, f32 rad);
void PSMTXRotAxisRad(Mtx m, const Vec* axis, f32 rad);
void PSMTXQuat(Mtx m, const Quaternion* q);

void C_MTXLookAt(Mtx m, const Point3d* camPos, const Vec* camUp, const Point3d* target);
void C_MTXOrtho(Mtx44 m, f32 t, f32 b, f32 l, f32 r, f32 n, f32 f);
void C_MTXFrustum(Mtx44 m, f32 t, f32 b, f32 l, f32 r, f32 n, f32 f);
// fovY in degrees.
void C_MTXPerspective(Mtx44 m, f32 fovY, f32 aspect, f32 n, f32 f);
// Texture projections: map to (0..1) with the given scale and translation.
void C_MTXLightOrtho(Mtx m, f32 t, f32 b, f32 l, f32 r, f32 scaleS, f32 scaleT, f32 transS, f32 transT);
void C_MTXLightPerspective(Mtx m, f32 fovY, f32 aspect, f32 scaleS, f32 scaleT, f32 transS, f32 transT);

void PSVECAdd(const Vec* a, const Vec* b, Vec* ab);
void PSVECSubtract(const Vec* a, const Vec* b, Vec* a_b);
void PSVECScale(const Vec* src, Vec* dst, f32 scale);
void PSVECNormalize(const Vec* src, Vec* unit);
f32 PSVECMag(const Vec* v);
f32 PSVECDotProduct(const Vec* a, const Vec* b);
void PSVECCrossProduct(const Vec* a, const Vec* b, Vec* axb);

// The short names the engine uses.
#define MTXIdentity PSMTXIdentity
#define MTXCopy PSMTXCopy
#define MTXConcat PSMTXConcat
#define MTXInverse PSMTXInverse
#define MTXInvXpose PSMTXInvXpose
#define MTXTranspose PSMTXTranspose
#define MTXMultVec PSMTXMultVec
#define MTXMultVecSR PSMTXMultVecSR
#define MTXScale PSMTXScale
#define MTXTrans PSMTXTrans
#define MTXRotRad PSMTXRotRad
#define MTXRotAxisRad PSMTXRotAxisRad
#define MTXQuat PSMTXQuat
#define MTXLookAt C_MTXLookAt
#define MTXOrtho C_MTXOrtho
#define MTXFrustum C_MTXFrustum
#define MTXPerspective C_MTXPerspective
#define MTXLightOrtho C_MTXLightOrtho
#define MTXLightPerspective C_MTXLightPerspective
#define VECAdd PSVECAdd
#define VECSubtract PSVECSubtract
#define VECScale PSVECScale
#define VECNormalize PSVECNormalize
#define VECMag PSVECMag
#define VECDotProduct PSVECDotProduct
#define VECCrossProduct PSVECCrossProduct
