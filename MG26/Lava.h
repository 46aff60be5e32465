// A volcano: it smokes every 0.2 s, and erupts every 9 s (the odd ones first
// at 4.5 s, the even ones at 9 s), throwing up flares and embers; from 0.55 s
// into an eruption to its end (2.75 s) its plume, below height 1000, knocks
// a plane out of the race for a while.
#pragma once
#include "MG26/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG26 {

class LAVA : public JUX::OBJECT {
 public:
  LAVA(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~LAVA() override;
  void Move(float dt) override;
  // 1 when the position is inside the plume while it is dangerous.
  int HitLava(JUX::VECTOR3 position) const;

  static constexpr float ERUPTION = 2.75f;
  static constexpr float PERIOD = 9.0f;

  int iIndex;
  JUX::VECTOR3 vPosition;
  float fSpawnSmoke = 0.0f;
  float fToEruptTimer = 0.0f;
  float fEruptingTimer = 0.0f;
  JUX::OBJECT* pLavaSlide = nullptr;

 private:
  void Erupt();
  float fSlideScroll = 0.0f;
};

// The flare's step: stretched by its speed, then the standard one; gone
// once it falls below the sea.
void Callback_LAVAFLARE(CLP_PARTICLE* p, float dt);
// The flare's stretch at a vertical speed: 8 rising at 800, 5 at rest, 10
// falling at 800.
float FlareStretch(float vz);

}  // namespace MINIGAME_MG26
