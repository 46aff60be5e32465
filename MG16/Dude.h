// One player's slider: it travels along the slide's centre line by a path
// time, and its only freedom is the bank angle, how far up the chute's curved
// wall it rides. Speed comes from a constant push, the drops, the stick and
// riding each bend at its ideal bank. It shows its own window of sections
// (one behind to three ahead), places three gems or sticks of dynamite on
// each section that comes into view, and keeps its quarter's chase camera
// and the water's effects.
#pragma once
#include "MG16/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG16 {

class COLL;

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int Index, JUX::OBJECT* pModel);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void FillSection(int iSection);
  void HandleCollectables(float dt);
  void PositionCamera(float dt);
  // The last section a slider reaches: the window ahead of it must stay on
  // the slide.
  static constexpr int kLastSection = kSections - 1 - kAhead;

  int Index;
  JUX::OBJECT* pLowZRot = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pRotX = nullptr;
  JUX::OBJECT* pRotY = nullptr;
  JUX::OBJECT* pRotZ = nullptr;
  JUX::OBJECT* pFeet = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vTargetRot;
  JUX::VECTOR3 vJoy;
  int iCurSection = 0;
  float fCurTime = 0.0f;
  float fOldTime = 0.0f;
  float fSpeed = 0.0f;
  float fRotate = 0.0f;
  float fRotateSpeed = 0.0f;
  JUX::VECTOR3 vOldPos;
  COLL* pColls[kColls] = {};
  float fCollectableRot = 0.0f;
  int iCurPoints = 1;
  CLANIM* pAnim = nullptr;
  float fAIThinkTimer = 0.0f;
  COLL_TYPE eGenType = DYNAMITE;
  float fZRot = 0.0f;
  float fZRotVel = 0.0f;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT, vForward;
  float fMistTimer = 0.0f;
  float fSplashTimer = 0.0f;
  float fStarTimer = 0.0f;
  // This frame's path displacement (the spray carries it).
  JUX::VECTOR3 vPathDelta;

 private:
  void Think();
  void SetSpeed(float dt);
  void AdvanceSections();
  void Bank(float dt);
  void Head(float dt);
  void Place();
  void Spin(float dt);
  // Effects that change nothing of the outcome.
  void GateStars(float dt);
  void GateEffect();
  void SplashSound(float oldRotate);
  void Spray(float dt);
  void ChuteSplashes(float dt);
  // The path point of the slider's own place, 40 above the centre line.
  JUX::VECTOR3 Axis(int s, float t) const;
  // Poses the slider's chain as it stands, for the feet and the camera.
  void PoseChain();
};

}  // namespace MINIGAME_MG16
