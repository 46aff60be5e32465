// Divuri Zodida's particle kinds and their steps: the cheeses' smell, the
// vents' steam, the chunks of an eaten cheese, the rings over an occupied
// manhole, the wakes' ripples, the magnet rings and the floating scores.
#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Particles.h"
#include "MG03/Dude.h"
#include "MG03/MiniMain.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kCapHeight = 60.0f;  // a magnet ring rises this far and goes
}

void CheeseChunkCallback(CLP_PARTICLE* p, float dt) {
  // A chunk that reaches its floor lies there and fades.
  if (p->vPosition.z < p->fFlags[0]) {
    p->vPosition.z = p->fFlags[0];
    p->vVelocity = JUX::VECTOR3(0, 0, 0);
    p->vAccel = JUX::VECTOR3(0, 0, 0);
    p->vSpin = JUX::VECTOR3(0, 0, 0);
    if (p->fAlpha > 0.05f) {
      p->fAlpha -= 0.035f;
    } else {
      p->Kill();
      return;
    }
  }
  p->MoveBasedOnType(dt);
}

void HoleCallback(CLP_PARTICLE* p, float dt) { p->MoveBasedOnType(dt); }

void CapCallback(CLP_PARTICLE* p, float dt) {
  // The ring stays over its rider, swelling and shrinking as it rises.
  MINIGAME* mg = MINIGAME::Live();
  const int who = p->iFlags[0];
  if (mg && who >= 0 && who < 4 && mg->pDude[who]) {
    p->vPosition.x = mg->pDude[who]->vecPos.x;
    p->vPosition.y = mg->pDude[who]->vecPos.y;
  }
  float a = p->vPosition.z / kCapHeight * MGB_PI;
  a = a < 0.0f ? 0.0f : (a > MGB_PI ? MGB_PI : a);
  const float s = 1.0f + 4.0f * std::sin(a);
  p->vScale = JUX::VECTOR3(s, s, s);
  if (p->vPosition.z >= kCapHeight) {
    p->Kill();
    return;
  }
  p->MoveBasedOnType(dt);
}

void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  ScoreParType = CLP_TYPE();
  JUX::OBJECT* smoke = GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT);
  MGB_Park(this, smoke);
  auto asObject = [](JUX::NODE* n) { return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI)); };
  // 0. The smell of a cheese, its red set per puff.
  CLP_TYPE& smell = ParTypes[0];
  smell.pModel = smoke;
  smell.fScaleStart = 1.5f;
  smell.fScaleSpeed = 1.0f;
  smell.fAlphaStart = 0.5f;
  smell.fAlphaSpeed = -0.25f;
  smell.vColors[0] = JUX::VECTOR3(1, 1, 0);
  smell.bColorShift = 1;
  smell.vStartBaseVel = JUX::VECTOR3(0, 0, 40);
  smell.bUseSplines = 1;
  smell.vSplineRandomLimit = JUX::VECTOR3(10, 5, 5);
  smell.fTimeBetweenSplinePoints = 1.0f;
  smell.fSplineTension = 0.5f;
  // 1. The vents' steam, spread over a delay window set per burst.
  CLP_TYPE& steam = ParTypes[1];
  steam.pModel = smoke;
  steam.fScaleStart = 1.5f;
  steam.fScaleSpeed = 1.0f;
  steam.fAlphaStart = 0.3f;
  steam.fAlphaSpeed = -0.38f;
  steam.vColors[0] = JUX::VECTOR3(0.7f, 0.7f, 1.0f);
  steam.bColorShift = 1;
  steam.vStartBaseVel = JUX::VECTOR3(0, 0, 23);
  steam.bUseSplines = 1;
  steam.vSplineRandomLimit = JUX::VECTOR3(5, 5, 5);
  steam.fTimeBetweenSplinePoints = 0.5f;
  steam.fSplineTension = 0.8f;
  steam.SpawnBehaviour = CLP_EVENSPREAD;
  // 2. Chunks of an eaten cheese: they fly up, fall to the floor and fade.
  CLP_TYPE& chunk = ParTypes[2];
  chunk.pModel = asObject(pCheeseModel);
  chunk.fAlphaMin = 0.1f;
  chunk.InitPosDistribution = CLP_BOX;
  chunk.vInitPosRandomLimit = JUX::VECTOR3(5, 5, 5);
  chunk.vStartBaseVel = JUX::VECTOR3(0, 0, 140);
  chunk.InitVelDistribution = CLP_BOX;
  chunk.vInitVelRandomLimit = JUX::VECTOR3(30, 30, 20);
  chunk.vStartBaseAccel = JUX::VECTOR3(0, 0, -280);
  chunk.vInitRotRandomLimit = JUX::VECTOR3(MGB_PI, MGB_PI, MGB_PI);
  chunk.vInitSpinRandomLimit = JUX::VECTOR3(8.726646f, 8.726646f, 8.726646f);
  chunk.Callback = CheeseChunkCallback;
  // 4. Rings over an occupied manhole, in its cover's colour.
  CLP_TYPE& ring = ParTypes[4];
  ring.pModel = asObject(pRingModel);
  ring.fScaleStart = 0.5f;
  ring.fAlphaSpeed = -3.0f;
  ring.vColors[0] = JUX::VECTOR3(0.1f, 1, 1);
  ring.bColorShift = 1;
  ring.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  ring.Callback = HoleCallback;
  // 5. A wake's ripple.
  CLP_TYPE& ripple = ParTypes[5];
  ripple.pModel = asObject(pWakeModel);
  ripple.fScaleSpeed = 2.0f;
  ripple.ScaleBehaviour = CLP_UP;
  ripple.fAlphaStart = 0.5f;
  ripple.fAlphaSpeed = -0.15f;
  // 6. The magnet rings, coloured per ring by their rider.
  CLP_TYPE& cap = ParTypes[6];
  cap.pModel = asObject(pCapModel);
  cap.vColors[0] = JUX::VECTOR3(0.1f, 1, 1);
  cap.bColorShift = 1;
  cap.fAlphaStart = 0.15f;
  cap.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  cap.vInitSpinRandomLimit = JUX::VECTOR3(0, 0, 4 * MGB_PI);
  cap.Callback = CapCallback;
  // The floating scores, tinted by the pop-up manager.
  ScoreParType.fDragMultiplier = 0.98f;
  ScoreParType.fAlphaSpeed = -0.5f;
  ScoreParType.vStartBaseVel = JUX::VECTOR3(0, 0, 90);
  ScoreParType.vColors[0] = JUX::VECTOR3(1, 1, 1);
  ScoreParType.bColorShift = 1;
  ScoreParType.Callback = ParTypeCallback;
}

}  // namespace MINIGAME_MG03
