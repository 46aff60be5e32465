/*
 * Owns one position and one colour per point and draws them at once with a graphics state of its
 * own. The caller fills both arrays between construction and Render, which sets up the whole
 * vertex format and a single colour-only stage before it sends the points.
 */
#include "Vorl3d/Vorl3d/LineStrip.h"

#include "Sdk/gx.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

const RTTI LINESTRIP::m_RTTI = {"LINESTRIP", &NODE::m_RTTI};

// A count of zero or less is stored as 0 and leaves both arrays null, which Render and Checksum
// allow for.
LINESTRIP::LINESTRIP(int n) : Point(nullptr), Color(nullptr), Material(nullptr), NumPoints(n > 0 ? n : 0) {
  if (NumPoints) {
    Point = new VECTOR4[NumPoints];
    Color = new VECTOR4[NumPoints];
  }
}

LINESTRIP::LINESTRIP(VECTOR3 a, VECTOR3 b, VECTOR4& color) : LINESTRIP(2) {
  Point[0] = VECTOR4(a, 1.0f);
  Point[1] = VECTOR4(b, 1.0f);
  Color[0] = color;
  Color[1] = color;
}

const RTTI* LINESTRIP::GetRTTI() const { return &m_RTTI; }

LINESTRIP::~LINESTRIP() {
  delete[] Point;
  delete[] Color;
  Point = Color = nullptr;
  // This lowers the material's count and does not delete it.
  if (Material) Material->RemoveReference();
  Material = nullptr;
}

// The sum runs over the raw float bytes, so values that compare equal, such as 0.0 and -0.0, still
// give different sums.
unsigned int LINESTRIP::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&NumPoints), sizeof NumPoints);
  if (NumPoints > 0) {
    Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(Point), static_cast<int>(sizeof(VECTOR4)) * NumPoints);
    Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(Color), static_cast<int>(sizeof(VECTOR4)) * NumPoints);
  }
  return Sum;
}

namespace {
// Fractions are cut, so 0.5 gives 127. A value above 1 wraps instead of saturating: 2.0 gives 510,
// whose low byte is 254.
u8 ColorByte(float v) { return static_cast<u8>(static_cast<int>(v * 255.0f) & 0xFF); }
}  // namespace

void LINESTRIP::Render(unsigned int) {
  if (NumPoints <= 0 || !Point || !Color) return;
  VIEWPORT::LoadGPTransforms();

  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
  GXSetNumChans(1);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
  GXSetNumTexGens(0);
  GXSetNumTevStages(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
  GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);

  // A strip longer than one draw command can count is cut at its limit.
  const int n = NumPoints > 0xFFFF ? 0xFFFF : NumPoints;
  // The processor expects exactly n vertices, each a position followed by a colour as described
  // above. Without the limit, 70000 points would be announced as 4464 by the cast.
  GXBegin(GX_LINESTRIP, GX_VTXFMT2, static_cast<u16>(n));
  for (int i = 0; i < n; ++i) {
    GXPosition3f32(Point[i].x, Point[i].y, Point[i].z);
    GXColor4u8(ColorByte(Color[i].r), ColorByte(Color[i].g), ColorByte(Color[i].b), ColorByte(Color[i].a));
  }
  GXEnd();
}

}  // namespace JUX
