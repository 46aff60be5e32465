// One of the bouncy balls: dropped from high over the middle of the
// platform, it bounces, rolls and spins, knocks other balls about and is
// shoved by the buggies, which it never slows. All the scoring happens here:
// a buggy that hits it fast enough scores by the speed of the hit, and the
// buggy that touched it last scores when it goes over the edge; a golden
// ball doubles both. It places its own drop shadow and wobbles after a hit.
#pragma once
#include "MG23/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG23 {

class BALL : public JUX::OBJECT {
 public:
  BALL(int index, JUX::OBJECT* model, JUX::OBJECT* goldenModel, JUX::OBJECT* shadowSprite);
  ~BALL() override;
  void Move(float dt) override;
  void Spawn();

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pGoldenModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vRotVel;
  JUX::VECTOR3 vOldPos;
  int iLastDudeHit = 0;
  float fTimer = -1.0f;
  int bActive = 0;
  JUX::VECTOR3 vNormal = JUX::VECTOR3(0, 0, 1);
  float fBoingPower = 0.0f;
  float fBoingSin = 0.0f;
  int bIsGolden = 0;

  // Balls brought into play since the last golden one, shared by all balls.
  static int iNumSpawned;

 private:
  void ScoreEdge();
  void HitBalls();
  void HitBuggies();
  void ScoreHit(int player, float s);
  // The floor under the ball: sets the shadow point, returns whether the
  // ball touches the floor this frame.
  int Floor(JUX::VECTOR3* shadowPoint);
  void PlaceShadow(const JUX::VECTOR3& shadowPoint);
  void Spin(int onFloor, float dt);
  void Wobble(float dt);
};

}  // namespace MINIGAME_MG23
