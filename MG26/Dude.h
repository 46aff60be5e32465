// One player's plane: a person's stick or the computer's path banks and
// pitches it, the bank turns it, and its speed follows from its height, bank,
// dive and boost. It flies clockwise round the island through the three
// quarter gates to the lap line; flying into the island or an erupting plume
// sends it back to a respawn point, a glancing touch deflects it, and it
// knocks the planes it meets. Pick-ups fill its four boost slots, fired with
// the turbo button. A chase camera follows it in its quarter of the screen.
#pragma once
#include "MG26/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG26 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, JUX::OBJECT* model, JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~DUDE() override;
  void Move(float dt) override;

  void PositionCamera(float dt);
  void FillHumanController();
  void FillAIController(float dt);
  void KeepScore(float dt, JUX::VECTOR3 next);

  static constexpr float RADIUS = 20.0f;
  static constexpr float BOOST = 450.0f;

  int Index;
  int iLap = 1;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vRotVel;
  float fAccel = 0.0f;
  int iNumBoosts = -1;
  int iActiveBoost = -1;
  JUX::OBJECT* pBoost[kBoostSlots] = {};
  JUX::OBJECT* pBoostLight[kBoostSlots] = {};
  JUX::OBJECT* pBoostRing[kBoostSlots] = {};
  JUX::OBJECT* pBoostFlame[kBoostSlots] = {};
  JUX::OBJECT* pBlade = nullptr;
  float fBoostScale = 0.0f, fBoostRot = 0.0f;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  float fRespawnCounter = 0.0f;
  float fSpawnSmoke = 0.0f;
  float fSpeedKick = 0.0f;
  float fSFXTimer = 0.0f;
  int iBoostKey = 0;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  int iGate = 0;
  float fTimeCounter = 0.0f;
  float fAITurbo = 0.0f;
  int iChosenPath = 0;
  int iEngineSample = -1;

  // The velocity of the last frame's flight (0 while respawning).
  JUX::VECTOR3 vVelocity;

 private:
  int Human() const;
  void Build();
  void TurnBlade(float dt);
  void Engine(float s);
  // Down at n (on the island, or in a plume): off to a respawn point.
  void Respawn(JUX::VECTOR3* n, int lapRule);
  void Island(JUX::VECTOR3* n, JUX::VECTOR3 velocity, float dt);
  void PushOthers(JUX::VECTOR3 velocity);
  void PickUps();
  void BoostLooks(float dt);
  // The first boost slot whose node is shown (shown = 1) or hidden (0).
  int Slot(int shown) const;
  float fLightScroll[kBoostSlots] = {};
  float fRingScroll = 0.0f, fFlameScroll = 0.0f;
  float fBladeTurn = 0.0f;
};

}  // namespace MINIGAME_MG26
