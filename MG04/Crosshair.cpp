/*
 * Moves a player's cursor along its curve and turns its offset into the pitch and yaw of the
 * cannon that player sits in. In the two moving states Move advances t, recomputes vCursorPos and
 * passes the aim on. SwitchMode stops the cursor and hands the launch angle and the point under it
 * to the DUDE; Setup later places it for the next shot.
 */
#include "MG04/Crosshair.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG04/Cannon.h"
#include "MG04/Dude.h"
#include "MG04/MiniMain.h"

namespace MINIGAME_MG04 {

namespace {
constexpr float kPitchTop = -0.7853982f;     // 45 degrees, cursor at y = 75
constexpr float kPitchBottom = -0.9599311f;  // 55 degrees, cursor at y = -75
}  // namespace

JUX::VECTOR3 CalcEpicycloid(float t) {
  return JUX::VECTOR3(35.0f * std::cos(t) - 35.0f * std::cos(1.4f * t), 35.0f * std::sin(t) + 35.0f * std::sin(1.4f * t),
                      0.0f);
}

JUX::VECTOR3 GetCannonRotFromCursorPos(JUX::VECTOR3 c) {
  // The yaw range narrows as the cursor rises: m is 12 degrees at y = -75 and 7 at y = 75. A
  // cursor at x = 0 gives no yaw, one at x = 75 the full m.
  const float u = (75.0f - c.y) / 150.0f, w = (c.y + 75.0f) / 150.0f;
  const float m = 0.20943952f + w * (0.12217305f - 0.20943952f);
  return JUX::VECTOR3(kPitchTop + u * (kPitchBottom - kPitchTop), 0.0f, -m + (c.x + 75.0f) / 150.0f * 2.0f * m);
}

CROSSHAIR::CROSSHAIR(JUX::OBJECT* prototype, DUDE* owner) : pParentDude(owner) {
  pModel = MGB_CloneInHolder(prototype);
  pModel->AddWorldTransform();
  pModel->Transform.SetScale(0.8f);
  *this += pModel;
  SetRender(0);
  ZSortBias = -500.0f;
  SetColorScale(0, 1, 0, 1);
}

CROSSHAIR::~CROSSHAIR() {}

JUX::VECTOR3 CROSSHAIR::CursorWorld() const {
  JUX::VECTOR3 off = vCursorPos;
  off.RotateZ(vRotation.z);
  return vPosition + off;
}

void CROSSHAIR::AimOwnersCannon() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || !pParentDude) return;
  CANNON* c = mg->pCannon[pParentDude->Index][pParentDude->iCannon];
  if (!c) return;
  const JUX::VECTOR3 aim = GetCannonRotFromCursorPos(vCursorPos);
  // A cannon that is not up yet gets only a goal to blend to, so its barrel does not jump.
  if (c->eState == CS_RISINGUP || c->eState == CS_IDLE) {
    c->SetAim(aim.x, aim.z);
  } else {
    c->vRotation.x = aim.x;
    c->fCrosshairRot = aim.z;
  }
}

void CROSSHAIR::Setup(JUX::VECTOR3 position, JUX::VECTOR3 rotation) {
  vPosition = position;
  vRotation = rotation;
  fSpeed = 8.0f;
  // t is kept from the last shot, so the cursor resumes where it stopped.
  vCursorPos = CalcEpicycloid(t);
  eState = CH_IDLE;
  fAlpha = 1.0f;
  SetRender(0);
  AimOwnersCannon();
  Move(0.0f);
}

void CROSSHAIR::SwitchMode() {
  if (eState != CH_MOVING_UD || !pParentDude) return;
  eState = CH_FROZEN;
  // This gives 45 degrees of elevation at y = 75 and 35 at y = -75. PrepLaunch reads the angle, so
  // it is set first.
  pParentDude->fLaunchAngle = MGB_PI / 2 + kPitchTop + (75.0f - vCursorPos.y) / 150.0f * (kPitchBottom - kPitchTop);
  pParentDude->PrepLaunch(CursorWorld());
  pParentDude->FireCannon();
}

void CROSSHAIR::Fade() { eState = CH_FADING; }

void CROSSHAIR::Move(float dt) {
  if (eState == CH_IDLE) return;
  if (eState == CH_MOVING_UD || eState == CH_MOVING_LR) {
    // From 8 the speed takes 10 seconds to fall to its floor of 2.
    fSpeed -= 0.6f * dt;
    if (fSpeed < 2.0f) fSpeed = 2.0f;
    t += fSpeed * dt;
    vCursorPos = CalcEpicycloid(t);
    AimOwnersCannon();
    fZRotAmt += 4.0f * MGB_PI * dt;
  } else if (eState == CH_FROZEN) {
    fZRotAmt += 4.0f * MGB_PI * dt;
  } else if (eState == CH_FADING) {
    fAlpha -= dt;
    if (fAlpha < 0.0f) fAlpha = 0.0f;
  }
  float g = 1.0f - vCursorPos.Length2() / 450.0f;
  g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
  SetColorScale(0, g, 0, fAlpha);
  pModel->Transform.SetRotation(0, 0, fZRotAmt);
  pModel->Transform.Scale(0.8f);
  pModel->Transform.SetTranslation(vCursorPos);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG04
