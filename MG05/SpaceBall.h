// A space ball: it hovers in its cluster outside the bowl until released,
// seeks a point on the bowl's sphere, falls in, rolls under the slope (red,
// then green and collectable), spins down, takes off and flies home.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG05 {

enum SBSTATE { SB_HOVERING = 0, SB_SEEKING = 1, SB_FALLING = 2, SB_ROLLING = 3, SB_TAKEOFF = 4, SB_NUM_STATES = 5 };

class SPACEBALL : public JUX::OBJECT {
 public:
  explicit SPACEBALL(int index);
  ~SPACEBALL() override;
  void Move(float dt) override;
  void SetStartPosition();
  void StartSeek();
  void KillBall();

  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pGreenModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  int iIndex = 0;
  int iGroup = 0;
  SBSTATE eState = SB_HOVERING;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vVelocity;
  CLANIM* pAnim = nullptr;
  CLANIM* pShadowAnim = nullptr;
  CLANIM* pGreenAnim = nullptr;
  float fRollingTimer = 0.0f;
  float fCollectTimer = 0.0f;
  int bCollectable = 0;
  JUX::VECTOR3 vStartPos;
  float fNewTargetTimer = 0.0f;
  float fFloor = 0.0f;
  JUX::VECTOR3 vTargetPos;
  float fFallDist = 0.0f;

 private:
  void Seek();
  void Fall(float dt);
  void Roll(float dt);
  void TakeOff();
  void Contacts(float t);
  void AllTracks(int track, float speed);
  void Tail(float dt);
};

}  // namespace MINIGAME_MG05
