// A player of Ziva Zuvedize: a figure on a ladder at the pool's edge with a
// fish in hand. Holding A sweeps the aiming cursor along the line from the
// player to the pool's centre and back; letting go throws the fish at it.
// The next fish comes into the hand when the thrown one lands. The computer
// picks a ring and lets go when the cursor passes one of its targets, and
// goes for the shark's mouth a moment after it rises.
#pragma once
#include "MG13/Tables.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG13 {

class FISH;

enum AIDECISION { AI_NONE = -1, AI_INNER = 0, AI_OUTTER = 1, AI_INSANE = 2 };
enum DUDE_ANIM { ANIM_IDLE = 0, ANIM_THROW = 1, ANIM_NUMBER = 2 };

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float kCursorSpeed = 150.0f;
  static constexpr float kCursorHeight = 16.0f;
  static constexpr float kReleaseTime = 0.3f;  // into the throw track, the fish leaves the hand

  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);
  void SetupCursor();
  // The fish in this player's hand, null when there is none.
  FISH* HeldFish() const;
  // The world transform of the hand that holds the fish (the player posed
  // first); a figure without a hand holds it above its own place.
  JUX::MATRIX HandWorld();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pCursor = nullptr;
  JUX::OBJECT* pLadder = nullptr;
  JUX::OBJECT* pHandDummy = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  JUX::VECTOR3 vCursorPos;
  int bAction1 = 0;
  int bReleased1 = 0;
  int bCursorActive = 0;
  int bHomingFish = 0;
  int bThrewFish = 0;
  float fCursorSpeed = 0.0f;
  float fCursorLength = kCursorReach;
  CLANIM* pAnim = nullptr;
  int iDecision = AI_INNER;
  float fSharkThrowTimer = 0.0f;
  // The compass direction from the centre to this player (sin a, cos a).
  float fAngle = 0.0f;

 private:
  void Aim(float dt);
  void Throw();
  void MoveThrowAnimation();
  void PlaceCursor();
};

}  // namespace MINIGAME_MG13
