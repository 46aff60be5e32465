// A tail of the rope in Dez I' Zed, behind a back player (0 on the left, 3 on
// the right): nine pieces lying on the ground and eighteen drooping up to
// his hands. It follows its player while he tugs or gives, its texture runs
// with the rope, its drooping part sways with his breathing, and it bursts
// into confetti when the tug is lost.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG14 {

constexpr int kTailPieces = 26;

class ROPEEND : public JUX::OBJECT {
 public:
  explicit ROPEEND(int player);
  ~ROPEEND() override;
  // The rope moved: t is the frame time, negative when it moved right.
  void Move(float t) override;
  void Sway(float dt);
  void DoFx();

  int Index = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::OBJECT* pSegments[kTailPieces] = {};
  JUX::VECTOR3 v3SegPos[kTailPieces];
  float fTexture = 0.0f;  // the pieces' texture offset
  float fSway = 0.0f;     // the sway gathered so far, kept within its swing

 private:
  int Left() const { return Index == 0; }
};

}  // namespace MINIGAME_MG14
