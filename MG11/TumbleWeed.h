// One weed of a team's tumbleweed train, which rolls across the railway of
// the second crossing while the team's car waits there. Weed 0 is thrown off
// first and times the wait; each weed sets the next one going once it is 40
// along, so they follow one another, bouncing along the road with their
// shadows beneath them. A weed that drops below the road is hidden.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG11 {

class TUMBLEWEED : public JUX::OBJECT {
 public:
  TUMBLEWEED(int team, int index, JUX::NODE* model, JUX::NODE* shadow);
  ~TUMBLEWEED() override;
  void Move(float dt) override;

  int Index = 0;
  int ViewPort = 0;
  float fScaleSize = 1.0f;
  int bMoving = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vOldPos;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vNormal;
  JUX::VECTOR3 vOrigPos;

 private:
  // The ground under the weed this frame; the point for its shadow.
  JUX::VECTOR3 Bounce();
  void PlaceShadow(JUX::VECTOR3 at);
};

}  // namespace MINIGAME_MG11
