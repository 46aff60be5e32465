// The button icon of a drum (left arrow, down arrow, "X", "O"): set at a
// beat it grows from a quarter size in the player's colour to 1.25 in white
// over half a second, holds, and shrinks back once the game lets it fall;
// back down, it tells its player the drum may be credited again.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG15 {

class DRUM;

class DRUMCAP : public JUX::OBJECT {
 public:
  static constexpr float kTravel = 0.5f;  // seconds from down to the top

  DRUMCAP(int Index, int drumNum, JUX::OBJECT* pDrum, DRUM* owner);
  ~DRUMCAP() override;
  void Move(float dt) override;
  void SetBeat();

  int Index = 0;
  int drumNum = 0;
  int bMotion = 0;
  int bRising = 0;
  float fBeatTime = 0.0f;
  JUX::OBJECT* pDrum = nullptr;
  JUX::NODE* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vScaleStart = JUX::VECTOR3(0.25f, 0.25f, 1);
  JUX::VECTOR3 vScaleTarget = JUX::VECTOR3(1.25f, 1.25f, 1);
  JUX::VECTOR3 vScale = JUX::VECTOR3(0.25f, 0.25f, 1);
  JUX::VECTOR3 vColorStart, vColorTarget = JUX::VECTOR3(1, 1, 1), vColor;

 private:
  DRUM* pOwner = nullptr;  // the drum whose lid and rim swell with the cap
  void Place();
};

}  // namespace MINIGAME_MG15
