/*
 * Carries a puck from charging through sliding to a stop on the board or a fall off its back edge.
 * fPowerUp has two roles: before the launch it is the charge, built up by the human or computer
 * controller, and afterwards it is the speed, which Move wears down and copies into the length of
 * v3Velocity. Power 0 therefore means at rest, and that is what the game waits for.
 */
#include "MG01/Puck.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG01/Arrow.h"
#include "MG01/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG01 {

namespace {
constexpr float kMinHumanPower = 1.363f;
constexpr float kSinkDepth = -40.0f;
}  // namespace

PUCK::PUCK(int shot, int player, JUX::OBJECT* model) : Index(player), pModel(model), iRoundIndex(shot) {
  if (pModel) *this += pModel;
  pShadow = MGB_FindObject(pModel, "Shadow");
  fBlurCounter = 0.0f;
  // Comes last because Reset shows the shadow found above.
  Reset();
}

PUCK::~PUCK() {}

void PUCK::Reset() {
  v3Velocity = JUX::VECTOR3(0, 0, 0);
  fPowerUp = fDistanceFactor = 0.0f;
  iPoints = 0;
  vRotation = JUX::VECTOR3(0, 0, 0);
  bLaunched = bAIReadyToLaunch = bWentOverBoard = 0;
  Transform.SetRotation(vRotation);
  SetPosition(JUX::VECTOR3(0, -220, 0));
  if (pShadow) pShadow->SetRender(1);
}

void PUCK::IncrementPower(float dt) {
  if (bLaunched) return;
  // The last step can overshoot kFullCharge by up to 3 * dt. A person's charge is cut back on the
  // next frame.
  if (fPowerUp < kFullCharge) fPowerUp += 3.0f * dt;
}

void PUCK::SetLaunch() {
  bLaunched = 1;
  fDistanceFactor = fPowerUp / kFullCharge;
}

void PUCK::FillHumanController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  vJoy = mg->GetJoystick(Index);
  ARROW* arrow = mg->pLaneArrows[Index];
  const int released = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_RELEASED);
  if (fPowerUp >= kFullCharge && !bLaunched) {
    fPowerUp = kFullCharge;
    fDistanceFactor = 1.0f;
  } else if (arrow && arrow->bButtonPressed) {
    IncrementPower(dt);
  } else if (((released && fPowerUp > 0.0f) || fPowerUp >= kFullCharge) && !bLaunched) {
    // A short tap is raised to the minimum: letting go at 1.0 gives 1.363.
    fPowerUp = fPowerUp < kMinHumanPower ? kMinHumanPower : (fPowerUp > kFullCharge ? kFullCharge : fPowerUp);
    fDistanceFactor = fPowerUp / kFullCharge;
  }
}

void PUCK::FillAIController(float dt, int mode) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  // Mode 1 charges, mode 2 reports ready, and other modes leave the puck alone.
  if (mode == 1) IncrementPower(dt);
  if (mode == 2) {
    if (!bLaunched) fDistanceFactor = fPowerUp / kFullCharge;
    bAIReadyToLaunch = 1;
  }
}

void PUCK::Sink(JUX::VECTOR3 p) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[0], p, 15 + JUX::Random(5));
  if (mg) {
    // Maps speed 0.2 to 2.0 onto 90 to 150, so 1.1 gives 120.
    float s = 90.0f + 60.0f * (v3Velocity.Length() - 0.2f) / 1.8f;
    s = s < 90.0f ? 90.0f : (s > 150.0f ? 150.0f : s);
    mg->SetVibration(Index, 0, 0.0f, static_cast<int>(s), 0.3f);
    float l, r;
    PanByBoardX(p.x, &l, &r);
    mg->PlaySound(BMG01A_AUDIO_PUCKOVERBOARD, l, r);
  }
  SetRender(0);
  bWentOverBoard = 1;
  fPowerUp = 0.0f;
}

void PUCK::Move(float dt, int mode) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (mg && mg->bPlayerIsHuman[Index])
    FillHumanController(dt);
  else
    FillAIController(dt, mode);
  // 2.
  if (fPowerUp == 0.0f || bWentOverBoard || v3Velocity == JUX::VECTOR3(0, 0, 0)) return;
  // 3.
  const float step = 60.0f * dt;
  JUX::VECTOR3 p = Position() + v3Velocity * step;
  // 4. Past the back edge it tips over and sinks, still travelling.
  if (p.y >= kBackEdge) {
    if (pShadow) pShadow->SetRender(0);
    vRotation.x += -9.0f * dt;
    p.z -= fGravity * dt;
    Transform.SetRotation(vRotation);
    SetPosition(p);
    if (p.z < kSinkDepth) Sink(p);
    return;
  }
  // 5. On the board: a person's stick steers, the speed falls linearly.
  if (vJoy.x > 0.0f) p.x -= fWiggle * step;
  if (vJoy.x < 0.0f) p.x += fWiggle * step;
  SetPosition(p);
  if (mg && mg->pParticles[0]) {
    const JUX::VECTOR3 own = GetCharacterColor(mg->iCharacter[Index]);
    if (fPowerUp > 0.58f) {
      ParTypes[1].vColors[0] = own;
      mg->pParticles[0]->Spawn(ParTypes[1], p + JUX::VECTOR3(0, 0, 3), 1);
    }
    fBlurCounter += dt;
    // A long frame catches up: starting from 0, a dt of 0.2 leaves two images and carries 0.06
    // over.
    while (fBlurCounter > 0.07f) {
      fBlurCounter -= 0.07f;
      ParTypes[5].vColors[0] = own;
      mg->pParticles[0]->Spawn(ParTypes[5], p, 1);
    }
  }
  // The loss grows with the launch power, so an undisturbed puck stops after about kFullCharge /
  // fFriction seconds however hard it was shoved, and half the power slides half as far.
  fPowerUp -= fFriction * fDistanceFactor * dt;
  if (fPowerUp < 0.0f) fPowerUp = 0.0f;
  v3Velocity.Normalize();
  v3Velocity = v3Velocity * fPowerUp;
}

}  // namespace MINIGAME_MG01
