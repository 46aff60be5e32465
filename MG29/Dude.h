// A player of Vaveva Zed, standing at the lever and the button of its wheel.
// Each frame it fills its controller (a person's pad, or the computer's state
// machine), turns the stick into a lever pull (down or right forward, up or
// left back), runs its wheel with the button and the lever, and plays the
// lever and button animations the wheel asks for. The players on the right
// (slots 1 and 3) play the mirrored tracks.
#pragma once
#include "MG29/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG29 {

class CWheel;

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model, int character);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);
  void SetAIDesiredResult();
  // 1 forward, -1 back, 0 none.
  int DetermineLeverDir() const;
  eANIM GetTrueAnim(eANIM anim) const;
  static eANIM GetBaseAnim(eANIM track);
  void Place();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  CLANIM* pAnim = nullptr;
  CWheel* mpWheel = nullptr;
  eAI_STATE mAIState = AI_INIT;
  float mAITimer = 0.0f;
  int mAINumMisses = 0;
  eRESULT mAIDesiredResult = RESULT_HIT;
  eLIGHT mAIDesiredLight = LIGHT0;
  int mAIMode = 1;

 private:
  void Animate(eANIM anim, float dt);
  int StopsHere(eLIGHT light) const;
};

}  // namespace MINIGAME_MG29
