// A missile of Zureruzu Rude's shared pool of thirty. It shows up as a
// power-up floating at a player's ship, swings onto the ship's mount when the
// ship flies through it, and on launch lifts off, ignites and flies out of its
// player's quarter. 2,200 ahead it moves into the scene of whoever leads at
// that moment, 2,200 ahead of that ship, and comes at it, homing while the
// ship is still ahead; it explodes on the ship or on an asteroid in its way,
// and dodges asteroids on the way out and in.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG10 {

enum MISSILE_STATE {
  MS_NULL = 0,
  MS_POWERUP = 1,
  MS_MOUNTSETUP = 2,
  MS_MOUNTING = 3,
  MS_MOUNTED = 4,
  MS_TAKEOFF = 5,
  MS_OUT = 6,
  MS_IN = 7,
};

class MISSILE : public JUX::OBJECT {
 public:
  MISSILE(int player, JUX::OBJECT* model, int index);
  ~MISSILE() override;
  void Move(float dt) override;

  // Handed to a player as a power-up at the position.
  void Spawn(JUX::VECTOR3 pos, int player);
  // Launched from the ship's mount.
  void Fire(JUX::VECTOR3 pos);
  void BlowUp();
  // Into the scene of another player: off one scene root, onto the other.
  void MoveToScene(int player);
  // The player with the highest score, the lowest number on a tie.
  static int Leader();

  int Index = 0;
  int iViewport = 0;
  JUX::OBJECT* pModel = nullptr;
  MISSILE_STATE eState = MS_NULL;
  float fTimer = 0.0f;
  JUX::VECTOR3 vStartPos, vPosition, vRotation, vRotTarget, vVelocity, vRotVel;
  JUX::OBJECT* pExhaust = nullptr;
  JUX::OBJECT* pBack = nullptr;
  JUX::OBJECT* pFront = nullptr;
  float fTrailTimer = 0.0f;
  float fFXTimer = 0.0f;
  int bPlayedFly = 0;

 private:
  void StepPowerup(float dt);
  void StepMountSetup(float dt);
  void StepMounting(float dt);
  void StepMounted(float dt);
  void StepTakeoff(float dt);
  void StepOut(float dt);
  void StepIn(float dt);
  // Every asteroid touching the missile explodes it; those in the way ahead
  // (dir the sign of y ahead) push it aside with pushNear to pushEdge.
  void Asteroids(float dir, float pushNear, float pushEdge, float dt);
  void Smoke(float speed, float dt);
  void Orient(JUX::VECTOR3 m, float dt, int incoming);
  void PoseModel();
};

}  // namespace MINIGAME_MG10
