// A pit player's aiming star: it sweeps along x high above the stage by
// itself, spinning, turns back at either end and fades out while the
// player's tomato is in the air. Hidden while its player is on the stage.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG08 {

enum CURSOR_STATE { C_PAUSE = 0, C_GO = 1 };

class CURSOR : public JUX::OBJECT {
 public:
  static constexpr float MIN_ROT_SPEED = 3.0f;
  static constexpr float MAX_ROT_SPEED = 7.5f;
  static constexpr float kSweepEnd = 50.0f;

  // pitSlot: 0 or 1 for the pit's first and second thrower, -1 on the stage.
  CURSOR(int player, JUX::OBJECT* model, int pitSlot);
  ~CURSOR() override;
  void Move(float dt) override;
  // onStage: only hide it. Otherwise restart the sweep from +50 moving to -x
  // (fromRight) or from -50 moving to +x.
  void Reset(int onStage, int fromRight);

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int bDir = 1;
  int iState = C_PAUSE;
  float fColorScaleAlpha = 1.0f;
  float fRotSpeed = 0.0f;

 private:
  void Write();
};

}  // namespace MINIGAME_MG08
