// Minigame MG09, "Rizir Avir": four players with paint-ball slingshots on the
// floor of a warehouse, each seen through its own first-person camera in its
// quarter of the screen. A hit scores the shooter 25 to 50, more for a longer
// shot; ten balls each, refilled at six paint buckets. 120 seconds on the
// clock. Around them stacks of boxes sway, a forklift carries Vug, who turns
// to look about, sirens and lamps turn and a conveyor belt carries whoever
// steps on it.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG09/Tables.h"
#include "Vorl3d/Vorl3d/Collide.h"

class CLANIM;

namespace MINIGAME_MG09 {

class DUDE;
class POWERUP;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Unload() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The prop that stands where collision model i lies (box sets 1 to 15, the
  // car, the blanket, the forklift); null for the walls (18), which lie in the
  // warehouse's own frame.
  JUX::OBJECT* PropOf(int i) const;
  // Collision model i as players meet it, or as paint balls do (box sets 8
  // and 12 have separate paint models).
  JUX::NODE* PropModel(int i, int paint) const;
  // Runs test(i, model) over the collision models in order, each with its
  // prop's transform on the engine's stack, skipping props farther than the
  // cull distance from `near` and models missing from the archive; stops at
  // the first test that returns non-zero and returns its i, else -1.
  template <class TEST>
  int ForEachProp(const JUX::VECTOR3& near, int paint, TEST test) const;
  // The first collision model in order that the segment from-to meets (its
  // hit in *hit), -1 when none.
  int RayProps(JUX::VECTOR3 from, JUX::VECTOR3 to, int paint, JUX::COLLIDE* hit) const;
  // Nothing stands between the two points (props near `from` only).
  int InLineOfSight(JUX::VECTOR3 from, JUX::VECTOR3 to) const;
  // A hit on player p: its overlay in the shooter's colour, full, fading.
  void ShowHit(int p, int shooter);
  // Player p's ammunition icons: those below `count` shown, the rest hidden.
  void ShowAmmo(int p, int count);

  JUX::OBJECT* pVug = nullptr;
  JUX::OBJECT* pScene = nullptr;
  JUX::OBJECT* pPaintBallScreen[4][kMaxAmmo] = {};
  JUX::OBJECT* pHitScreen[4] = {};
  float fHitScreenTimer[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  JUX::NODE* pSpecialBoxCollision = nullptr;
  JUX::NODE* pSpecialBoxCollision2 = nullptr;
  JUX::OBJECT* pLamp[3] = {};
  JUX::OBJECT* pWallSiren[2] = {};
  JUX::OBJECT* pForkSiren = nullptr;
  JUX::OBJECT* pForkLift = nullptr;
  JUX::OBJECT* pForkLiftShadow = nullptr;
  JUX::OBJECT* pForkCrateShadow = nullptr;
  JUX::OBJECT* pCar = nullptr;
  JUX::OBJECT* pCarShadow = nullptr;
  JUX::OBJECT* pCarBlanket = nullptr;
  JUX::NODE* pCarPaintBall = nullptr;
  JUX::NODE* pCarBlanketPaintBall = nullptr;
  JUX::OBJECT* pBox[kBoxSets] = {};
  JUX::OBJECT* pConveyor = nullptr;
  JUX::NODE* pSceneCollision[kProps] = {};
  JUX::NODE* pConveyorCollision = nullptr;
  POWERUP* pPowerUp[kBuckets] = {};
  float fVugRotateTimer = 0.0f;
  float fVugTargetRotate = 0.0f;
  JUX::VECTOR3 vVugRot;
  JUX::VECTOR3 vAIPos[kWayPoints];
  CLANIM* pAnimVug = nullptr;
  CLANIM* pAnim[3] = {};
  CLANIM* pAnimBoxes[kAnimatedBoxSets] = {};
  CLANIM* pAnimCar = nullptr;
  CLANIM* pAnimSiren[2] = {};
  CLANIM* pAnimForkSiren = nullptr;
  CLANIM* pAnimForkShadow = nullptr;
  CLANIM* pAnimCrateShadow = nullptr;
  DUDE* pDude[4] = {};
  JUX::NODE* pPaintBallModel = nullptr;
  JUX::NODE* pTargetModel = nullptr;

 private:
  void FreeOverlays();
  JUX::OBJECT* LoadIntoScene(int member, int shared);
  CLANIM* Animate(JUX::OBJECT* obj, float speed, int randomStart);
  void PlaceProps();
  void BuildPlayer(int i, JUX::NODE* slingLong, JUX::NODE* slingShort, JUX::NODE* icon, JUX::NODE* overlay);
  void InitParticles();
  void TurnVug(float dt);
  void ScrollConveyor(float dt);
};

template <class TEST>
int MINIGAME::ForEachProp(const JUX::VECTOR3& near, int paint, TEST test) const {
  for (int i = 0; i < kProps; ++i) {
    JUX::NODE* model = PropModel(i, paint);
    if (!model) continue;
    JUX::OBJECT* prop = PropOf(i);
    if (i == kWallProp) {
      if (test(i, model)) return i;
      continue;
    }
    if (!prop || (prop->Transform.GetTranslation() - near).Length() > kPropCull) continue;
    MGB_TRANSFORMSCOPE scope(prop);
    if (test(i, model)) return i;
  }
  return -1;
}

}  // namespace MINIGAME_MG09
