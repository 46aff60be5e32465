// A battery on the track: it appears every seven seconds at the next of its
// own four spots, grows in, spins, and shrinks away after 4.7 s; the first
// car (by index) that drives over it takes its boost.
#pragma once
#include "MG21/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG21 {

class BATTERY : public JUX::OBJECT {
 public:
  BATTERY(int index, JUX::OBJECT* model, JUX::OBJECT* shadowModel);
  ~BATTERY() override;
  void Move(float dt) override;

  static constexpr float TIME_ACTIVE = 4.7f;
  static constexpr float TIME_DELAY = 7.0f;
  static constexpr float POWER = 8.0f;  // boost seconds per battery

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  float fTimeDelay = TIME_DELAY;
  float fTimeActive = -1.0f;
  int iLastPos = 0;
  float fRandRotSpeed = 0.0f;

 private:
  void Appear();
  void Taken();
  void SetScale(float s);
};

}  // namespace MINIGAME_MG21
