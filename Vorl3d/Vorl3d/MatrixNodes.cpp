/*
 * Both nodes push a combined value on a global stack, render their subtree through NODE::Render
 * and pop again, so siblings see the old value.
 */
#include "Vorl3d/Vorl3d/MatrixNodes.h"

#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

const RTTI TEXTUREMATRIX::m_RTTI = {"TEXTUREMATRIX", &NODE::m_RTTI};
const RTTI COLORMATRIX::m_RTTI = {"COLORMATRIX", &NODE::m_RTTI};

TEXTUREMATRIX::TEXTUREMATRIX() : Matrix(MATRIX::Identity()) {}
TEXTUREMATRIX::~TEXTUREMATRIX() = default;
const RTTI* TEXTUREMATRIX::GetRTTI() const { return &m_RTTI; }

void TEXTUREMATRIX::Render(unsigned int rflags) {
  // The node's matrix applies before whatever the stack holds already.
  gTextureStack->Push(*gTextureStack->Top() * Matrix);
  NODE::Render(rflags);
  gTextureStack->Pop();
}

COLORMATRIX::COLORMATRIX() : Matrix(MATRIX::Identity()) {}
COLORMATRIX::~COLORMATRIX() = default;
const RTTI* COLORMATRIX::GetRTTI() const { return &m_RTTI; }

void COLORMATRIX::Render(unsigned int rflags) {
  // Off-diagonal elements have no effect. The identity gives four ones and leaves the colour as it
  // was; 0.5 at (3, 3) halves the alpha below.
  gColorStack->PushMultiply(VECTOR4(Matrix(0, 0), Matrix(1, 1), Matrix(2, 2), Matrix(3, 3)));
  NODE::Render(rflags);
  gColorStack->Pop();
}

}  // namespace JUX
