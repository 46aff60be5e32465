#include "MG17/Dispenser.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG17/Dude.h"
#include "MG17/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG17 {

namespace {
constexpr float kFaceScale = 2.55f;
constexpr float kDeadZone = 0.25f;
constexpr float kStreamRise = 2.0f;  // strength per second while pouring
constexpr float kStreamFall = 2.4f;  // ... and after
constexpr float kStreamDrop = 150.0f;
// How long the computer holds the stick for each unit of a layer's thickness.
constexpr float kAIHoldPerUnit = 2.9f / 13.0f;

float EndOf(const CLANIM* a, int track) {
  return a && a->fEndTimes && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}
}  // namespace

DISPENSER::DISPENSER(int index, JUX::OBJECT* model, JUX::OBJECT* dudeFace, JUX::OBJECT* dripee)
    : Index(index & 3), pModel(model), pDudeFace(dudeFace), pDripee(dripee) {
  pDripeeInner = MGB_FindObject(pDripee, "Pour02");
  pDripeeOuter = MGB_FindObject(pDripee, "Pour01");
  MGB_Attach(this, pModel);
  pFaceBead = MGB_FindObject(pModel, "D_PlayerFace01");
  if (pDudeFace) {
    pDudeFace->Transform.Scale(kFaceScale);
    // A nozzle without the face's place carries it on its body.
    if (!MGB_Attach(pFaceBead, pDudeFace)) *this += pDudeFace;
  }
  pDripeePos = MGB_FindObject(pModel, "D_Drip01");
  if (pDripee && !MGB_Attach(pDripeePos, pDripee)) *this += pDripee;
  // The stream starts with no strength: invisible.
  v3DripPos = JUX::VECTOR3(0, 0, 0);
  v3DripScale = JUX::VECTOR3(0, 1, 1);
  if (pDripee) pDripee->ZSortBias = -13000.0f;
  ApplyStream();
  // The four nozzles idle out of step.
  pAnim = MGB_NewModelAnim(pModel, DISP_NUM);
  *this += pAnim;
  pAnim->SwitchToTrack(DISP_IDLE, 0.7f);
  pAnim->fTime = JUX::LooksRandomF(1.0f) * EndOf(pAnim, DISP_IDLE);
  pAnim->Update(0.0f);
  bActive = 1;
  fAIDelayTime = fAIActionTime = -1.0f;
}

DISPENSER::~DISPENSER() {}

void DISPENSER::ApplyStream() {
  if (!pDripee) return;
  pDripee->Transform.SetScale(v3DripScale);
  pDripee->Transform.SetTranslation(v3DripPos);
}

COLOR DISPENSER::GetColor() const {
  if (vJoy.y > 0.0f) return RED;
  if (vJoy.y < 0.0f) return BLUE;
  if (vJoy.x > 0.0f) return GREEN;
  if (vJoy.x < 0.0f) return YELLOW;
  return RED;
}

void DISPENSER::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  if (!mg->bAnimDone) return;
  // Seasick, the stick comes inverted: red and blue, green and yellow swap.
  vJoy = mg->GetJoystick(Index);
  if (std::fabs(vJoy.x) < kDeadZone && std::fabs(vJoy.y) < kDeadZone) vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
}

void DISPENSER::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* beaker = mg->Current(Index);
  bAction1 = 0;
  // The next layer: the colours begun so far.
  if (fAIActionTime < 0.0f && fAIDelayTime < 0.0f && mg->bAnimDone && beaker) {
    int line = 0;
    for (const CHEMICAL& c : beaker->xlShake) line += c.fAmount > 0.0f;
    if (line <= 3) {
      fAIActionTime = beaker->fExpectedHts[line] * kAIHoldPerUnit + JUX::RandomF(0.1f) - 0.05f;
      fAIDelayTime = 0.5f + JUX::RandomF(0.2f);
      vJoy = JUX::VECTOR3(0, 0, 0);
      switch (beaker->xlShake[line].color) {
        case RED: vJoy.y = 1.0f; break;
        case GREEN: vJoy.x = 1.0f; break;
        case BLUE: vJoy.y = -1.0f; break;
        case YELLOW: vJoy.x = -1.0f; break;
        default: break;
      }
    }
  }
  // Between pours the stick rests; after the fourth, once its stream
  // has run dry, it tests.
  if (fAIActionTime < 0.0f) {
    vJoy = JUX::VECTOR3(0, 0, 0);
    if (fAIDelayTime > 0.0f && beaker && beaker->iChemicalsPoured == 3 && !(Strength() > 0.0f)) bAction1 = 1;
  }
  if (!mg->bAnimDone) vJoy = JUX::VECTOR3(0, 0, 0);
}

void DISPENSER::Pour(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // The spout sounds as the stream starts from nothing.
  if (!(v3DripScale.x > 0.0f)) mg->PlaySound(BMG17A_AUDIO_SPOUT, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  // Full strength after half a second.
  v3DripScale.x = MGB_Clamp(v3DripScale.x + kStreamRise * dt, 0.0f, 1.0f);
  // The stream's front comes down to the fluid in the beaker.
  DUDE* beaker = mg->Current(Index);
  const float s = beaker ? beaker->v3SlurpScale.z : 0.0f;
  const float surface = -15.5f + 10.5f * s / kFull;
  v3DripPos.z -= kStreamDrop * dt;
  if (v3DripPos.z < surface) v3DripPos.z = surface;
  ApplyStream();
}

void DISPENSER::Animate(float dt) {
  if (v3DripScale.x > 0.0f) {
    if (!pAnim->bBlending && pAnim->iCurTrack != DISP_POUR) pAnim->BlendToTrack(DISP_POUR, 1.0f, 0.2f);
    // Pressed down, the nozzle holds still while it pours.
    if (pAnim->iCurTrack == DISP_POUR && !pAnim->bBlending && pAnim->fTime >= 0.35f) return;
    pAnim->Update(dt);
    return;
  }
  if (!pAnim->bBlending && pAnim->iCurTrack != DISP_IDLE) pAnim->BlendToTrack(DISP_IDLE, 1.0f, 0.2f);
  pAnim->Update(dt);
}

void DISPENSER::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // The computer sets its stick only as a pour starts: once zeroed it
  // stays centred until the next.
  MGB_FillController(mg, this, kSeasickRule, dt);
  const int pushed = vJoy.x != 0.0f || vJoy.y != 0.0f;
  if (bActive && pushed) {
    const COLOR c = GetColor();
    if (pDripeeOuter) pDripeeOuter->SetColorScale(PureColor(c));
    if (pDripeeInner) pDripeeInner->SetColorScale(LightColor(c));
    Pour(dt);
  } else {
    v3DripScale.x = bActive ? v3DripScale.x - kStreamFall * dt : 0.0f;
    if (!(v3DripScale.x > 0.0f)) {
      v3DripScale.x = 0.0f;
      v3DripPos = JUX::VECTOR3(0, 0, 0);
    }
    ApplyStream();
  }
  if (fAIActionTime > 0.0f)
    fAIActionTime -= dt;
  else if (fAIActionTime < 0.0f)
    fAIDelayTime -= dt;
  Animate(dt);
}

}  // namespace MINIGAME_MG17
