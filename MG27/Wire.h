// A wire of the Vizaz Odaradi grid, laid in its owner's colour from the pole a
// hop started at (its anchor) to the pole it reached. All the players share
// one pool of 150; a free wire has no owner. Laid, it grows to full length in
// about a tenth of a second; told to sizzle (a closed circuit or a broken
// trail), it waits with the owner's pad rumbling, shrinks away and is free
// again.
#pragma once
#include "MG27/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG27 {

class WIRE : public JUX::OBJECT {
 public:
  // The heading of a wire laid in each direction, about the vertical axis.
  static const float fRotByDir[DIR_NUMBEROF];
  static constexpr float kMinScale = 0.01f;
  static constexpr float kFullScale = 0.9f;

  WIRE();
  ~WIRE() override;
  void Move(float dt) override;
  void Setup(int player, int row, int col, DIR dir);
  void Sizzle(float seconds);
  void Destroy();
  int IsFree() const { return iPlayer < 0; }
  // The pole at the wire's other end.
  void FarEnd(int* row, int* col) const;

  JUX::OBJECT* pScaleObj = nullptr;
  JUX::OBJECT* pGlow = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int iPlayer = -1;
  int iRow = -1;
  int iCol = -1;
  int iSFXKey = 0;
  DIR eDir = UP;
  float fScaleSpeed = 0.0f;
  float fSizzleTimer = 0.0f;
  float fScale = kMinScale;
  int bLastWire = 0;

 private:
  void Place();
  int AnchorStaysMarked() const;
};

}  // namespace MINIGAME_MG27
