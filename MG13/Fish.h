// A fish of Ziva Zuvedize, from the game's pool of fifty: held in a
// player's hand, thrown on a curved path that swings half round the pool and
// ends at the player's cursor, and on landing resolved against the shark and
// the targets. It scores in a target or the shark, bounces off a target's
// rim or the shark's body, or falls into the water and swims off until it
// has faded. All of the game's scoring happens here.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG13 {

class BOWL;

enum FISHSTATE { FS_NONE = 0, FS_SWIMMING = 1, FS_FLYING = 2, FS_INHAND = 3, FS_BOUNCING = 4 };
enum FISH_ANIM { ANIM_SWIM = 0, ANIM_HELD = 1, FISH_ANIM_NUMBER = 2 };

class FISH : public JUX::OBJECT {
 public:
  static constexpr float kStartHeight = 40.0f;
  static constexpr float kLandHeight = 15.0f;
  static constexpr float kNearShark = 13.0f;  // nearer than this the shark decides
  static constexpr float kNearBowl = 12.0f;   // nearer than this a target decides
  static constexpr float kGravity = 1500.0f;
  static constexpr int kSharkPoints = 75;

  FISH();
  ~FISH() override;
  void Move(float dt) override;
  void SetupFish(int player);
  void ThrowFish(JUX::VECTOR3 cursor);
  void SwimFish();
  void KillFish();
  // The points a fish scores in a target of the ring, d from its centre.
  static int BowlPoints(int ring, float d);

  JUX::OBJECT* pBoomFish = nullptr;
  JUX::NODE* pSwimFish = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vTargetPos;
  JUX::VECTOR3 vVelocity;
  int eState = FS_NONE;
  int iIndex = -1;
  float fMaxHeight = kStartHeight;
  float fRotDir = 10.0f;
  JUX::VECTOR3 vRotting;
  JUX::VECTOR3 vStartPoint;
  float fTimeUntilTurn = 0.0f;
  float fRotateToPercent = 5.0f;
  float fTimer = 0.0f;
  float fThrowTime = 0.0f;
  float fInitialDist = 0.0f;
  float fLifeCounter = 0.0f;
  float fAlpha = 1.0f;
  CLANIM* pAnim = nullptr;

 private:
  void FollowHand();
  void Fly(float dt);
  void Land();
  void Bounce(float dt);
  void Swim(float dt);
  // The shark decides: 1 when it did (hit, bounce or a splash beside it).
  int MeetShark(float d, int landing);
  // The first afloat target within reach decides: 1 when one did.
  int MeetBowls(int landing);
  void HitShark();
  void ScoreInBowl(BOWL* bowl);
  void BounceOff(JUX::VECTOR3 from, float radius, int landing);
  void ShowSwimmer();
  void Pan(int sound);
};

}  // namespace MINIGAME_MG13
