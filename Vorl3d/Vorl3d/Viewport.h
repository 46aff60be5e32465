// A viewport: a screen rectangle with a projection, a camera, a scene root, a
// background colour, clear flags and fog.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class NODE;
class TEXTURE;

enum : int {
  VIEWPORT_ENABLED = 0x01,
  VIEWPORT_CLEARCOLOR = 0x02,
  VIEWPORT_CLEARDEPTH = 0x04,
  VIEWPORT_ORTHO = 0x08,
  VIEWPORT_FOG = 0x10,
};

struct RENDERTARGET {
  float LogicalToPhysicalXScaleF = 1.0f;
  float LogicalToPhysicalYScaleF = 1.0f;
  int LogicalToPhysicalXScaleI = 1;
  int LogicalToPhysicalYScaleI = 1;
  TEXTURE* ColorBuffer = nullptr;
  TEXTURE* DepthBuffer = nullptr;
};

class VIEWPORT {
 public:
  VIEWPORT(float left, float right, float top, float bottom, float znear, float zfar, float fov, int flags,
           float aspectratio, TEXTURE* colorbuffer = nullptr, TEXTURE* depthbuffer = nullptr, float xscale = 1.0f,
           float yscale = 1.0f);
  ~VIEWPORT();

  void Set(float left, float right, float top, float bottom, float znear, float zfar, float fov, int flags,
           float aspectratio);
  void SetAspectRatio(float a);
  void SetRenderTarget(TEXTURE* color, TEXTURE* depth, float xscale, float yscale);
  void SetMatrices();
  void SetFogLinear(const VECTOR4& color, float start, float end);
  void SetFogExp(const VECTOR4& color, float density);
  void SetFogExp2(const VECTOR4& color, float density);
  void Clear(int flags, VECTOR4 color);
  void Render();
  void World2Screen(float* x, float* y, const VECTOR3& v);
  MATRIX Screen2World(float x, float y, float dist) const;
  static void TransposeToGpMtx(const MATRIX& m, float (*gp)[4]);
  static void LoadGPTransforms();
  // As LoadGPTransforms; without normals the normal matrix is neither worked
  // out nor loaded (a mesh drawn without lighting never reads it).
  static void LoadGPTransforms(bool normals);

  MATRIX DIProj, DIProjI, VSMatrix, VCMatrix;
  float GpProjMtx[4][4];
  float GpOrthoMtx[4][4];
  int Flags = 0;
  float FOV = 0, Aspect = 0.75f, UserAspect = 1.0f, ZNear = 1, ZFar = 1000;
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
  float FadeValue = 1.0f, FadeSpeed = 0.0f;
  CAMERA* Camera = nullptr;
  NODE* Root = nullptr;
  VECTOR4 FogColor{1.0f, 1.0f, 1.0f, 1.0f};
  float FogDensity = 0.0f;
  float FogStart = 0.5f;
  float FogEnd = 1.0f;
  u8 FogMode = 0;
  VECTOR4 BGColor;
  RENDERTARGET RenderTarget;
  float ShadowZHeight = 0.0f;
  float ShadowAlphaLevel = 0.75f;
};

extern TEXTURE gBackBuffer;
extern TEXTURE gDepthBuffer;
extern float gViewMtx[3][4];
extern float s_modelView[3][4];

// 1 = depth compare before texturing; the hardware call is skipped when unchanged.
void SetZCompareLoc(int loc);
// Forgets the remembered compare location (after the graphics library starts afresh).
void ResetZCompareLoc();
// Where the camera of the viewport being drawn stands (the origin when none).
VECTOR3 RenderingCameraPosition();

}  // namespace JUX
