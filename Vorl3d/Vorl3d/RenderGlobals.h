// The engine-wide state that the tree walks read and write: the matrix and
// colour stacks, the world transform of the geometry being drawn, the skinning
// matrices, the sort bias and the render flags.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/ManagedType.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"

namespace JUX {

class VIEWPORT;

// The render-flag word: Ortho is its most significant bit, then Clockwise,
// then NoUpdateMaterial (fields are laid out from the least significant bit).
struct RENDERFLAGS {
  u32 Unused : 29;
  u32 NoUpdateMaterial : 1;
  u32 Clockwise : 1;
  u32 Ortho : 1;
};

constexpr int kStackDepth = 32;
constexpr int kMaxBlendMatrices = 64;

extern MATRIXSTACK* gTransformStack;
extern MATRIXSTACK* gTextureStack;
extern MATRIXSTACK* gBlendStack1;
extern MATRIXSTACK* gBlendStack2;
extern VECTORSTACK* gColorStack;
extern MATRIX gWorldTransform;
extern MATRIX gBlendMatrix[kMaxBlendMatrices];
extern int gBlendMatrixIdx;  // next skinning matrix to fill; -1 outside a skin
extern float gZSortBias;
extern RENDERFLAGS gRenderFlags;
extern VIEWPORT* gCurrentRenderingViewport;
extern MATRIX gClipMatrix;
// The sides of the view of the perspective viewport whose tree is being
// walked, as world-space planes (a point p is inside a side when
// x p.x + y p.y + z p.z + w >= 0), widened by a few pixels; gViewSidesOn is
// set only during that walk, so that meshes out of sight are not collected.
extern VECTOR4 gViewSides[4];
// The same sides by component (every side's x, then y, z and w), as the view
// test reads them; set with gViewSides.
extern float gViewSideRows[4][4];
extern bool gViewSidesOn;
extern MATRIX ScrMat1;
extern MATRIX ScrMat2;

extern MANAGEDTYPE<MATRIX> gMatrixMgr;
extern MANAGEDTYPE<VECTOR4> gVector4Mgr;

// The start-up's stacks: gBlendMatrixIdx = -1 and the five 32-deep stacks (made
// once; a second call keeps them).
void InitRenderStacks();
// Fills the two pools to the start-up tunables' number of sets.
void PreAllocatePools();

// Stores a bone's skinning matrix at gBlendMatrixIdx and advances it; nothing
// outside a skin (negative index) or past the last entry.
void StoreBlendMatrix(const MATRIX& m);

}  // namespace JUX
