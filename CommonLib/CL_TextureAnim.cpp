/*
 * Turns elapsed time into a phase that wraps at 1 and writes it to an object's texture matrix;
 * until Init has given it an object, Move does nothing.
 */
#include "CommonLib/CL_TextureAnim.h"

#include <cmath>

CL_TEXTUREANIM::CL_TEXTUREANIM() : Mode(TEXTUREANIMMODE_OFF), Speed(0.0f), CurValue(0.0f), ObjectPtr(nullptr) {}

CL_TEXTUREANIM::~CL_TEXTUREANIM() = default;

void CL_TEXTUREANIM::Init(JUX::OBJECT* object, TEXTUREANIMMODE mode, float speed) {
  ObjectPtr = object;
  Mode = mode;
  Speed = speed;
  CurValue = 0.0f;
}

void CL_TEXTUREANIM::Move(float dt) {
  if (!ObjectPtr) return;
  CurValue += Speed * dt;
  if (CurValue >= 1.0f) {
    CurValue -= 1.0f;
    // A step of more than a whole cycle keeps only what is left of it.
    if (CurValue >= 1.0f) CurValue = std::fmod(CurValue, 1.0f);
  }
  // A phase of 0.25 writes 0.25 forwards and 0.75 in reverse. In OFF the phase runs on while the
  // texture keeps its last offset.
  switch (Mode) {
    case TEXTUREANIMMODE_FORWARD:
      ObjectPtr->SetTextureMatrixZOffset(CurValue);
      break;
    case TEXTUREANIMMODE_REVERSE:
      ObjectPtr->SetTextureMatrixZOffset(1.0f - CurValue);
      break;
    default:
      break;
  }
}
