/*
 * Runs one floating target as a two-state machine. Idle, Move rocks it and lays its wake; once
 * SetupFishInBowl is called, Move spins the caught fish, waits, fades it and returns to idle.
 * Those steps only set vTargetPos, and the easing at the end of Move does the actual sinking and
 * rising. vPosition is the place on the unturned ring, so distances to other things need
 * WorldPosition.
 */
#include "MG13/Bowl.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG13/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG13 {

namespace {
constexpr float kToiletTurn = 1.2217305f;  // 70 degrees
constexpr float kRockSpeed = 1.7453293f;   // 100 degrees per second, plus up to 70
constexpr float kRockSpread = 1.2217305f;
float NextWake() { return 0.4f + JUX::LooksRandomFS(0.1f); }
}  // namespace

// The ring is clamped to 0..2 because it indexes the models, the ring turns and the per-ring
// parameters.
BOWL::BOWL(JUX::VECTOR3 position, JUX::VECTOR3 rotation, int ring) : iRing(ring < 0 ? 0 : (ring > 2 ? 2 : ring)) {
  MINIGAME* mg = MINIGAME::Live();
  // 1. The model's copy hangs under a holder of its own, so that its world
  // place is kept whatever kind of node the copy is.
  pBowl = new JUX::OBJECT;
  *this += pBowl;
  JUX::NODE* proto = mg ? mg->pBowlModel[iRing] : nullptr;
  JUX::NODE* model = proto ? proto->Clone(0) : nullptr;
  if (model) *pBowl += model;
  pBowl->AddWorldTransform();
  AddWorldTransform();
  // 2.
  vPosition = vTargetPos = vLastPos = position;
  vRotation = rotation;
  if (iRing == 1) vRotation.z += kToiletTurn;
  // 3.
  pFishRotObject = MGB_FindObject(model, "FishRot");
  pFishInBowl = MGB_FindObject(pFishRotObject, "FishHead");
  if (pFishInBowl) pFishInBowl->SetRender(0);
  // 4.
  pAnim = MGB_NewModelAnim(model, 1);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  // 5.
  eState = BS_IDLE;
  fAlpha = 1.0f;
  fTimeUntilEmptyFish = 0.0f;
  // Each axis gets its own random speed, so targets do not rock in step.
  vRotSpeeds = JUX::VECTOR3(kRockSpeed + JUX::LooksRandomF(kRockSpread), kRockSpeed + JUX::LooksRandomF(kRockSpread), 0);
  fWakeTimer = NextWake();
  // 6.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

BOWL::~BOWL() {}

JUX::VECTOR3 BOWL::WorldPosition() const {
  // Without a world matrix to be had: the place on the turning ring.
  MINIGAME* mg = MINIGAME::Live();
  JUX::VECTOR3 p = vPosition;
  // Adds the ring's present turn by hand, for use when the node has no matrix yet.
  if (mg) p.RotateZ(mg->fRingRots[iRing]);
  return MGB_WorldPosition(pBowl, p);
}

void BOWL::SetupFishInBowl() {
  MINIGAME* mg = MINIGAME::Live();
  if (pFishInBowl) pFishInBowl->SetRender(1);
  fFishRot = JUX::LooksRandomFS(5.0f);
  // The fish times are read as consecutive parameters, one for each ring.
  fTimeUntilEmptyFish = mg->GetParam(PARAM_FISHTIME + iRing);
  eState = BS_HASFISH;
  // The negative target height makes IsAfloat false at once, before the target has visibly sunk,
  // so a second fish cannot score in it.
  vTargetPos = JUX::VECTOR3(vPosition.x, vPosition.y, kSunkZ);
}

void BOWL::MoveWithFish(float dt) {
  fTimeUntilEmptyFish -= dt;
  if (pFishRotObject) pFishRotObject->Transform.RotateZ(fFishRot * dt);
  if (fTimeUntilEmptyFish >= 0.0f) return;
  // Once the time is up, alpha falls by 1 a second, so the fade takes about one second.
  fAlpha -= dt;
  if (fAlpha < 0.01f) {
    if (pFishInBowl) pFishInBowl->SetRender(0);
    // Back to opaque before SetObjectAlpha below runs, so the hidden fish is ready to show at the
    // next catch.
    fAlpha = 1.0f;
    // A target height of 0 makes it hittable again while it is still on its way up from -30.
    vTargetPos = JUX::VECTOR3(vPosition.x, vPosition.y, 0);
    eState = BS_IDLE;
  }
  if (pFishInBowl) SetObjectAlpha(pFishInBowl, fAlpha);
}

void BOWL::Rock(float dt) {
  vRotTimers.x += vRotSpeeds.x * dt;
  // The tilt stays within 0.1 radians, about 6 degrees, either way.
  vRotation.x = 0.1f * std::sin(vRotTimers.x);
  vRotTimers.y += vRotSpeeds.y * dt;
  vRotation.y = 0.1f * std::sin(vRotTimers.y);
}

// Puffs on the water behind the moving target (and, now and then, ahead of
// it), turned along its way.
void BOWL::Wake(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 p = WorldPosition();
  fWakeTimer -= dt;
  if (fWakeTimer < 0.0f) {
    // Added, not assigned, so the overshoot of a long frame is carried over and the average rate
    // holds.
    fWakeTimer += NextWake();
    const float dx = p.x - vLastPos.x, dy = p.y - vLastPos.y;
    CLP_MANAGER* particles = mg->pParticles[0];
    const JUX::VECTOR3 at(p.x, p.y, 0);
    if (iRing != 0) {
      // The particle kind is shared by the targets, so its turn is set again right before each
      // spawn.
      ParTypes[TOILETWAKE].vStartBaseRot = JUX::VECTOR3(0, 0, GetZAngle(dx, dy));
      if (particles) particles->Spawn(ParTypes[TOILETWAKE], at, 1);
    }
    if (JUX::LooksRandom(100) > 60) {
      CLP_TYPE& kind = ParTypes[iRing == 0 ? TOILETWAKE : REVERSEWAKE];
      kind.vStartBaseRot = JUX::VECTOR3(0, 0, GetZAngle(-dx, -dy));
      if (particles) particles->Spawn(kind, at, 1);
    }
  }
  // Stored every frame, not just when a puff is made, so the wake follows the latest motion and
  // not a chord across the ring.
  vLastPos = p;
}

void BOWL::Move(float dt) {
  if (eState == BS_HASFISH) {
    MoveWithFish(dt);
  } else {
    Rock(dt);
    Wake(dt);
  }
  // Closes 5 percent of the gap per sixtieth of a second: sinking from 0 to -30, the first such
  // frame moves it 1.5 down.
  vPosition += (vTargetPos - vPosition) * (0.05f * dt * 60.0f);
  if (pAnim && pFishInBowl && pFishInBowl->GetRender()) pAnim->Update(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG13
