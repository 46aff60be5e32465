// A splat of fruit on the ground in the thrower's colour: it spreads to five
// times its size in a quarter second and fades over seven and a half; a
// rickshaw driving over it is slowed, more the nearer its centre and the
// fresher the splat.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG20 {

class SPLAT : public JUX::OBJECT {
 public:
  static constexpr float kLife = 7.5f;

  SPLAT(int index, JUX::OBJECT* model);
  ~SPLAT() override;
  void Move(float dt) override;
  void StartSplat(JUX::VECTOR3 position, int player);
  // The goo a rickshaw at horizontal distance d from the centre collects
  // each second from a fresh splat.
  static float GooAt(float d);

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  int bActive = 0;
  float fTimer = 0.0f;
  float fAlpha = 0.0f;
  float fScale = 1.0f;
  float fZRot = 0.0f;
};

}  // namespace MINIGAME_MG20
