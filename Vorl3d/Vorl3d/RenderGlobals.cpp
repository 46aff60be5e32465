/*
 * Defines the state shared by the tree walks and the calls that ready it. The stacks stay null
 * until InitRenderStacks makes them; PreAllocatePools fills the pools separately and reads its set
 * counts when called, so the tunables must be set before it.
 */
#include "Vorl3d/Vorl3d/RenderGlobals.h"

#include "Vorl3d/Vorl3d/Tunables.h"

namespace JUX {

MATRIXSTACK* gTransformStack = nullptr;
MATRIXSTACK* gTextureStack = nullptr;
MATRIXSTACK* gBlendStack1 = nullptr;
MATRIXSTACK* gBlendStack2 = nullptr;
VECTORSTACK* gColorStack = nullptr;
MATRIX gWorldTransform;
MATRIX gBlendMatrix[kMaxBlendMatrices];
int gBlendMatrixIdx = -1;
float gZSortBias = 0.0f;
RENDERFLAGS gRenderFlags = {};
VIEWPORT* gCurrentRenderingViewport = nullptr;
MATRIX gClipMatrix;
VECTOR4 gViewSides[4];
float gViewSideRows[4][4];
bool gViewSidesOn = false;
MATRIX ScrMat1;
MATRIX ScrMat2;

// Constant-initialised, so they are empty before any static constructor runs.
MANAGEDTYPE<MATRIX> gMatrixMgr;
MANAGEDTYPE<VECTOR4> gVector4Mgr;

void InitRenderStacks() {
  gBlendMatrixIdx = -1;
  if (!gTransformStack) gTransformStack = new MATRIXSTACK(kStackDepth);
  if (!gColorStack) gColorStack = new VECTORSTACK(kStackDepth);
  if (!gTextureStack) gTextureStack = new MATRIXSTACK(kStackDepth);
  if (!gBlendStack1) gBlendStack1 = new MATRIXSTACK(kStackDepth);
  if (!gBlendStack2) gBlendStack2 = new MATRIXSTACK(kStackDepth);
}

void PreAllocatePools() {
  gMatrixMgr.PreAllocate(gMatrixMgr_InitialSets);
  gVector4Mgr.PreAllocate(gVector4Mgr_InitialSets);
}

// The index must be 0 or more before a skin's matrices are stored. From 0, 64 calls fill entries 0
// to 63 and leave it at 64, so a 65th is dropped.
void StoreBlendMatrix(const MATRIX& m) {
  if (gBlendMatrixIdx < 0 || gBlendMatrixIdx >= kMaxBlendMatrices) return;
  gBlendMatrix[gBlendMatrixIdx++] = m;
}

}  // namespace JUX
