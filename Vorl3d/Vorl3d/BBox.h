// A bounding box over a subtree: drawing skips the subtree when the box lies
// wholly outside the view, and tells the nodes below which clip planes it
// crosses; a collision query skips it when the segment misses its sphere.
#pragma once
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

// Node flag of a box whose frustum test is off.
constexpr u32 BBOXFLAG_NOCULL = 0x00020000;

class BBOX : public NODE {
 public:
  static const RTTI m_RTTI;

  BBOX();
  const RTTI* GetRTTI() const override;
  ~BBOX() override;
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  void Render(unsigned int rflags) override;
  void Collide() override;
  NODE* GetBoundingBox() override;

  // Grows the box to hold p.
  void AddPoint(const VECTOR3& p);
  // The outcode bits of the box's corners against the clip volume through m
  // (the box's frame to clip space): the AND and the OR of the eight.
  void ClipCodes(const MATRIX& m, unsigned int* andCode, unsigned int* orCode) const;

  VECTOR3 Min, Max, Center;  // local frame
  float Radius;              // bounding sphere about Center
};

}  // namespace JUX
