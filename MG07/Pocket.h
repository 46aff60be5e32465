// A pocket of the pool table: a plain pocket, or while it is the target a
// yellow pocket that pulses. A score on the target shows the scorer's colour
// for a second; then this pocket hands the target on to the next pocket of the
// game's shuffled order, resets every value and rings the new target.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG07 {

class POCKET : public JUX::OBJECT {
 public:
  POCKET(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~POCKET() override;
  void Move(float dt) override;

  void SetActivePocket();
  void Scored(int player);
  void UnlockPocket();
  int InFlash() const { return fScoreColor > 0.0f; }

  JUX::OBJECT* pPocketModel[2] = {};  // plain, target
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int iIndex = 0;
  float fSinCounter = 0.0f;
  float fScale = 1.0f;
  float fScoreColor = 0.0f;
  JUX::VECTOR3 vColor;

 private:
  void HandOnTarget();
  void PlaceModel();
};

}  // namespace MINIGAME_MG07
