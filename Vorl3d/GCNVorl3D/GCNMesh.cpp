// The mesh's half that programs the graphics library: vertex description,
// culling, transforms and the display list.
#include "Sdk/gx.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

void MESH::SetVertexDesc() {
  GXClearVtxDesc();
  const bool skinned = IsSkinned();
  const GXAttrType posIdx = NumPositions < 256 ? GX_INDEX8 : GX_INDEX16;
  GXSetVtxDesc(GX_VA_POS, posIdx);
  if (skinned || (VertexType & VTX_POS_FLOAT)) {
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, skinned ? static_cast<const void*>(SkinnedPosition[Which]) : Position, 12);
  } else {
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_S16, PosFrac);
    GXSetArray(GX_VA_POS, Position, 6);
  }
  GXSetArrayCount(GX_VA_POS, NumPositions);
  if (HasNormals()) {
    GXSetVtxDesc(GX_VA_NRM, NumNormals < 256 ? GX_INDEX8 : GX_INDEX16);
    if (skinned) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
      GXSetArray(GX_VA_NRM, SkinnedNormal[Which], 12);
    } else if (VertexType & VTX_NRM_S8) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S8, NormFrac);
      GXSetArray(GX_VA_NRM, Normal, 3);
    } else if (VertexType & VTX_NRM_S16) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S16, NormFrac);
      GXSetArray(GX_VA_NRM, Normal, 6);
    } else {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
      GXSetArray(GX_VA_NRM, Normal, 12);
    }
    GXSetArrayCount(GX_VA_NRM, NumNormals);
  }
  switch (VertexType & VTX_COLOR_MASK) {
    case 0: break;
    case VTX_COLOR_RGB565:
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGB, GX_RGB565, 0);
      break;
    case VTX_COLOR_RGBA8:
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
      break;
    default:
      // Two-byte colours keep whatever colour format was set before.
      GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
      break;
  }
  if (HasTexCoords()) {
    GXSetVtxDesc(GX_VA_TEX0, NumTexture0 < 256 ? GX_INDEX8 : GX_INDEX16);
    if (VertexType & VTX_TEX_S16) {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S16, Tex0Frac);
      GXSetArray(GX_VA_TEX0, Texture0, 4);
    } else {
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S8, Tex0Frac);
      GXSetArray(GX_VA_TEX0, Texture0, 2);
    }
    GXSetArrayCount(GX_VA_TEX0, NumTexture0);
  }
}

void MESH::SetCullMode() {
  if (gRenderFlags.Ortho || (Flags & MESHFLAG_NOCULL)) {
    GXSetCullMode(GX_CULL_NONE);
  } else if ((NodeFlags & NODEFLAG_CLOCKWISE) || gRenderFlags.Clockwise) {
    GXSetCullMode(GX_CULL_BACK);
  } else {
    GXSetCullMode(GX_CULL_FRONT);
  }
}

// The normal matrix only serves lighting, which the shaders turn on for a
// mesh with normals in a perspective viewport.
void MESH::LoadTransforms() { VIEWPORT::LoadGPTransforms(HasNormals() && !gRenderFlags.Ortho); }

void MESH::Draw(unsigned int) {
  if (DisplayList && DisplayListBytes) GXCallDisplayList(DisplayList, DisplayListBytes);
}

}  // namespace JUX
