// Nodes that change one value for their subtree: a texture matrix, or a colour
// scale taken from a matrix's diagonal.
#pragma once
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"

namespace JUX {

class TEXTUREMATRIX : public NODE {
 public:
  static const RTTI m_RTTI;

  TEXTUREMATRIX();
  const RTTI* GetRTTI() const override;
  ~TEXTUREMATRIX() override;
  void Render(unsigned int rflags) override;

  MATRIX Matrix;
};

class COLORMATRIX : public NODE {
 public:
  static const RTTI m_RTTI;

  COLORMATRIX();
  const RTTI* GetRTTI() const override;
  ~COLORMATRIX() override;
  void Render(unsigned int rflags) override;

  MATRIX Matrix;  // only the diagonal is used: red, green, blue, alpha
};

}  // namespace JUX
