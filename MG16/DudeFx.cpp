// The slider's chase camera and the water's effects: nothing here changes
// the outcome of play, so every random choice draws from the stream of what
// is only seen or heard.
#include <cmath>

#include "CommonLib/CL_Particles.h"
#include "MG16/Dude.h"
#include "MG16/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG16 {

namespace {

constexpr float kNearIdeal = 0.349066f;  // 20 degrees
constexpr float kLookAhead = 2.5f;

JUX::VECTOR3 Row(const JUX::OBJECT* o, int r) {
  const JUX::MATRIX* m = o ? o->GetWorldTransform() : nullptr;
  if (!m) return JUX::VECTOR3(0, 1, 0);
  JUX::VECTOR3 v(m->m[r].x, m->m[r].y, m->m[r].z);
  if (v.Length2() > 1e-12f) v.Normalize();
  return v;
}

}  // namespace

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  vForward = Row(pModel, 1);
  vCamEyeT = vPosition - vForward * 60.0f + JUX::VECTOR3(0, 0, 45);
  // A frame of no time places the camera at once.
  if (dt > 0.0f)
    MGB_Approach(&vCamEye, vCamEyeT, CAMERA_EYE_CATCHUP_SPEED, dt);
  else
    vCamEye = vCamEyeT;
  // The point 2.5 path time ahead, carried into the sections that follow.
  int s = iCurSection;
  float t = fCurTime + kLookAhead;
  while (s < kSections - 1 && mg->SectionLength(s) > 0.0f && t > mg->SectionLength(s)) {
    t -= mg->SectionLength(s);
    ++s;
  }
  vCamLookT = mg->PathPoint(Index, s, t) + JUX::VECTOR3(0, 0, Index < 2 ? 33.5f : 26.5f);
  if (dt > 0.0f)
    MGB_Approach(&vCamLook, vCamLookT, CAMERA_TARGET_CATCHUP_SPEED, dt);
  else
    vCamLook = vCamLookT;
  if (JUX::CAMERA* cam = mg->pCameras[Index]) {
    cam->Position = vCamEye;
    cam->LookVector = vCamLook;
  }
}

void DUDE::GateStars(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  fStarTimer -= dt;
  while (fStarTimer < 0.0f) {
    fStarTimer += 0.065f;
    const int next = iCurSection + 1 < kSections ? iCurSection + 1 : iCurSection;
    if (Sections[iCurSection] != SHT && Sections[next] != SHT) continue;
    const int gate = Sections[next] == SHT ? next : iCurSection;
    CLP_MANAGER* parts = mg->pParticles[Index];
    if (!parts || !mg->pLightDummies[gate][0]) continue;
    // One pose of the gate for all its lights.
    mg->PieceNodePos(Index, gate, mg->pLightDummies[gate][0]);
    for (JUX::OBJECT* light : mg->pLightDummies[gate])
      if (light && light->GetWorldTransform())
        parts->Spawn(ParTypes[PT_GATESTAR], light->GetWorldTransform()->GetTranslation(), 1);
  }
}

void DUDE::GateEffect() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  const float* gains = fDudeVolumes[Index];
  if (eGenType == DYNAMITE) {
    // The sign breaks as the slider goes through it.
    const JUX::VECTOR3 at = mg->PathPoint(Index, iCurSection, fCurTime) + JUX::VECTOR3(0, 0, 15);
    ParTypes[PT_WOODBIT].vStartBaseVel = Row(pModel, 1) * 200.0f;
    if (CLP_MANAGER* parts = mg->pParticles[Index]) parts->Spawn(ParTypes[PT_WOODBIT], at, 20);
    mg->PlaySound(BMG16A_AUDIO_WOODSHATTER, gains[0], gains[1]);
  } else {
    mg->PlaySound(BMG16A_AUDIO_HARPTINKLE, gains[0], gains[1]);
  }
}

void DUDE::SplashSound(float oldRotate) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || mg->fSplashTimer <= 0.2f) return;
  // Coming back onto the ideal line from high on the wall.
  const float ideal = IdealLine(iCurSection, fCurTime / 10.0f);
  if (std::fabs(fRotate - ideal) < kNearIdeal && std::fabs(oldRotate - ideal) > kNearIdeal) {
    mg->PlaySound(BMG16A_AUDIO_SPLASH01 + JUX::LooksRandom(4), fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    mg->fSplashTimer -= 0.2f;
  }
}

void DUDE::Spray(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg ? mg->pParticles[Index] : nullptr;
  if (!parts) return;
  fMistTimer -= dt;
  while (fMistTimer < 0.0f) {
    const float ideal = IdealLine(iCurSection, fCurTime / 10.0f);
    for (int k = 0; k < 4; ++k) {
      const float a = fRotate + JUX::LooksRandomFS(kNearIdeal);
      if (std::fabs(a - ideal) >= kNearIdeal) continue;
      const JUX::VECTOR3 v = TurnYZ(JUX::VECTOR3(0, 0, -1), a, vRotation.z) * -1.0f;
      CLP_TYPE& spray = ParTypes[PT_SPRAY];
      spray.pModel = mg->pDrops[JUX::LooksRandom(3)];
      JUX::VECTOR3 vel = (v * fSpeed + vPathDelta) * 15.0f;
      vel.z *= 0.6f;
      spray.vStartBaseVel = vel;
      parts->Spawn(spray, MGB_WorldPosition(pFeet, vPosition), 1);
    }
    // The faster the slider, the denser the spray.
    const float f = 3.0f - 0.2f * fSpeed;
    fMistTimer += 0.03f * (f < 1.0f ? 1.0f : (f > 3.0f ? 3.0f : f));
  }
}

void DUDE::ChuteSplashes(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg ? mg->pParticles[Index] : nullptr;
  if (!parts) return;
  fSplashTimer -= dt;
  while (fSplashTimer < 0.0f) {
    fSplashTimer += 0.03f;
    const int s = iCurSection + JUX::LooksRandom(2);
    const float u = JUX::LooksRandomF(10.0f);
    const JUX::VECTOR3 p = mg->PathPoint(Index, s, u) + JUX::VECTOR3(0, 0, 40);
    const float a = IdealLine(s, u / 10.0f) + JUX::LooksRandomFS(kNearIdeal);
    parts->Spawn(ParTypes[PT_SPLASH], p + TurnYZ(JUX::VECTOR3(0, 0, -20), a, vRotation.z), 1);
  }
}

}  // namespace MINIGAME_MG16
