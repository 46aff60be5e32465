#include "MG18/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG18/Fireball.h"
#include "MG18/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG18 {

namespace {
MINIGAME* pMG = nullptr;

// The players' own table: the playback speed of each of the five tracks.
const float fAnimSpeeds[ANIM_NUMBEROF] = {1.0f, -1.0f, 1.3f, 1.0f, 1.0f};
constexpr float kPushApart = 19.0f;    // two players never stand closer
constexpr float kFrozenApart = 19.1f;  // to a frozen one, whom nobody moves
constexpr float kFlameRest = 0.6f;
constexpr float kFlameFlare = 1.8f;
constexpr float kBlend = 0.2f;
}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  pMG = MINIGAME::Live();
  MINIGAME* mg = pMG;
  // 1, 2.
  if (pModel) {
    pModel->Transform.Scale(1.375f);
    *this += pModel;
  }
  vRotation = JUX::VECTOR3(0, 0, MGB_PI);
  vPosition = gDudeStartPos[Index];
  // 3. The four idle out of step.
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBEROF);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_IDLE, fAnimSpeeds[ANIM_IDLE]);
  pAnim->Update(0.0f);
  const float idleEnd = pAnim->fEndTimes ? pAnim->fEndTimes[ANIM_IDLE] : 0.0f;
  if (idleEnd > 0.0f) pAnim->fTime = JUX::LooksRandomF(idleEnd * 0.999f);
  JUX::NODE* root = mg ? mg->pRoots[0] : nullptr;
  // 4. The burner stands beside the player.
  pBurner = MGB_CloneInHolder(mg ? mg->pBurnerModel : nullptr, 1.2f);
  pBurner->AddWorldTransform();
  pBurnerModel = JUX::DynamicCast<JUX::OBJECT>(pBurner->Child());
  MGB_Attach(root, pBurner);
  // 5. The flame in the player's colour, at rest.
  pFlame = MGB_CloneInHolder(mg ? mg->pFlameModel : nullptr);
  MGB_Attach(root, pFlame);
  if (mg) SetObjectToCharacterColor(pFlame, mg->iCharacter[Index]);
  fFlameTargetScale = fFlameScale = kFlameRest;
  pFlame->Transform.SetScale(1.0f, 1.0f, fFlameScale);
  fFlameScroll = JUX::LooksRandomF(0.999f);
  MGB_SetTexturePosition(pFlame, fFlameScroll);
  // 6.
  pBurner->Transform.SetTranslation(vPosition);
  pFlame->Transform.SetTranslation(vPosition + JUX::VECTOR3(0, 0, kFlameHeight));
  iActiveBullets = 0;
  fStunTimer = fAIMoveTimer = fAIShootTimer = 0.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

int DUDE::IsMoving() const { return std::fabs(vVelocity.x) + std::fabs(vVelocity.y) >= 0.0001f; }

void DUDE::FillHumanController() {
  vJoy = pMG->GetJoystick(Index);
  bAction1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
}

void DUDE::FillAIController(float dt) {
  // 1.
  fAIMoveTimer -= dt;
  fAIShootTimer -= dt;
  bAction1 = 0;
  // 2. Fire on a timer, wherever it stands.
  if (fAIShootTimer < 0.0f) {
    bAction1 = 1;
    fAIShootTimer = 0.4f + JUX::RandomF(0.3f);
  }
  // 3. A new diagonal every one to two seconds.
  if (fAIMoveTimer < 0.0f) {
    vJoy.x = JUX::Random(100) <= 49 ? -1.0f : 1.0f;
    vJoy.y = JUX::Random(100) <= 49 ? -1.0f : 1.0f;
    fAIMoveTimer = 1.0f + JUX::RandomF(1.0f);
  }
}

void DUDE::PushOthers() {
  for (int j = 0; j < 4; ++j) {
    DUDE* other = pMG->pDude[j];
    if (!other || other == this) continue;
    const JUX::VECTOR3 d = other->vPosition - vPosition;
    if (d.Length() >= kPushApart) continue;
    if (other->fStunTimer > 0.0f) {
      // Nobody moves a frozen player: walk up to him and stop.
      JUX::VECTOR3 away(-d.x, -d.y, -d.z);
      away.Normalize();
      if (away.Length() == 0.0f) away = JUX::VECTOR3(1, 0, 0);
      vPosition = other->vPosition + away * kFrozenApart;
    } else {
      MGB_PushApart(&vPosition, &other->vPosition, kPushApart, kPushApart);
    }
  }
}

void DUDE::BlendTo(int track) {
  if (track < 0 || track >= ANIM_NUMBEROF) return;
  pAnim->BlendToTrack(track, fAnimSpeeds[track], kBlend);
}

void DUDE::Animate(float dt) {
  pAnim->Update(dt);
  if (!pAnim->bBlending) {
    const int moving = IsMoving();
    const int right = vVelocity.x > 0.0f || (vVelocity.x == 0.0f && vVelocity.y > 0.0f);
    const int walk = !moving ? ANIM_IDLE : (right ? ANIM_RIGHT : ANIM_LEFT);
    const int cur = pAnim->iCurTrack;
    int want = cur;
    if (cur == ANIM_RIGHT || cur == ANIM_LEFT || cur == ANIM_IDLE)
      want = walk;
    else if (pAnim->bWrapped)  // a firing track has played through
      want = walk;
    else if (cur == ANIM_FIRE && moving)  // a standing shot gives way to walking at once
      want = ANIM_IDLE;
    if (want != cur) BlendTo(want);
  }
  pAnim->Update(0.0f);
}

void DUDE::MoveFlame(float dt) {
  if (fFlameTargetScale > kFlameRest) {
    fFlameTargetScale -= 4.0f * dt;
    if (fFlameTargetScale < kFlameRest) fFlameTargetScale = kFlameRest;
  }
  fFlameScale += (fFlameTargetScale - fFlameScale) * 0.2f * 60.0f * dt;
  pFlame->Transform.SetScale(1.0f, 1.0f, fFlameScale);
  pFlame->Transform.SetTranslation(vPosition + JUX::VECTOR3(0, 0, kFlameHeight));
  MGB_ScrollTexture(pFlame, &fFlameScroll, 6.0f, dt);
}

void DUDE::Move(float dt) {
  // 1. Frozen: nothing at all happens until the second is up.
  if (fStunTimer != 0.0f) {
    fStunTimer -= dt;
    if (fStunTimer >= 0.0f) return;
    fStunTimer = 0.0f;
  }
  // 2.
  if (pMG->bPlayerIsHuman[Index]) {
    FillHumanController();
  } else {
    FillAIController(dt);
    vJoy = MGB_SeasickAIJoystick(Index, vJoy);
  }
  // 3, 4. Always full speed in the stick's direction, or standing.
  vVelocity = JUX::VECTOR3(vJoy.x, vJoy.y, 0);
  vVelocity.Normalize();
  vVelocity *= kSpeed;
  vPosition += vVelocity * dt;
  vPosition.x = MGB_Clamp(vPosition.x, -kMaxX, kMaxX);
  vPosition.y = MGB_Clamp(vPosition.y, -kMaxY, kMaxY);
  // 5, 6.
  PushOthers();
  if (bAction1 && iActiveBullets == 0) Shoot();
  // 7 to 10.
  Animate(dt);
  pBurner->Transform.SetTranslation(vPosition);
  MoveFlame(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void DUDE::Shoot() {
  FIREBALL* ball = pMG->pFireballs.Take();
  if (!ball) return;
  ball->Setup(Index);
  iActiveBullets += 1;
  pMG->PlayAt(BMG18A_AUDIO_FIRE, vPosition.x);
  BlendTo(IsMoving() ? ANIM_FIREMOVING : ANIM_FIRE);
  fFlameTargetScale = kFlameFlare;
}

}  // namespace MINIGAME_MG18
