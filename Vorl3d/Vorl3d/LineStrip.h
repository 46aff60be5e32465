// A coloured line strip sent straight to the graphics processor (debug frames,
// the television-safe frame), not through the mesh queues.
#pragma once
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class MATERIAL;

class LINESTRIP : public NODE {
 public:
  static const RTTI m_RTTI;

  explicit LINESTRIP(int n);  // n points and colours, filled by the caller
  LINESTRIP(VECTOR3 a, VECTOR3 b, VECTOR4& color);
  const RTTI* GetRTTI() const override;
  ~LINESTRIP() override;
  unsigned int Checksum(unsigned int Sum) const override;
  void Render(unsigned int rflags) override;

  VECTOR4* Point;  // w is not drawn
  VECTOR4* Color;  // RGBA 0..1 per point
  MATERIAL* Material;
  int NumPoints;
};

}  // namespace JUX
