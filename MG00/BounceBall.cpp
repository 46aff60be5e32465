/*
 * A reusable ball waits hidden until Spawn places it, then Move drives it through two stages: a
 * straight fall inside the machine, and a flight towards the camera that bounces on the floor at z
 * 0. When its time runs out Hide clears bActive, and Move does nothing until the next Spawn.
 */
#include "MG00/BounceBall.h"

#include "MG00/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG00 {

BOUNCEBALL::BOUNCEBALL() {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < 4; ++k) {
    JUX::NODE* proto = mg ? mg->pBounceBallModel[k] : nullptr;
    pModel[k] = proto ? proto->Clone(0) : nullptr;
    if (!pModel[k]) continue;
    *this += pModel[k];
    pModel[k]->SetRender(0);
  }
  pShadow = MGB_CloneInHolder(mg ? mg->pBounceBallShadowModel : nullptr);
  pShadow->SetColorScaleAlpha(0.7f);
  if (mg && mg->pRoots[0]) *mg->pRoots[0] += pShadow;
  Hide();
}

BOUNCEBALL::~BOUNCEBALL() {}

// Spawn shows one colour's model without hiding the others, so all four must go dark here or a
// reused ball could show two.
void BOUNCEBALL::Hide() {
  bActive = 0;
  SetRender(0);
  if (pShadow) pShadow->SetRender(0);
  for (JUX::NODE* m : pModel)
    if (m) m->SetRender(0);
}

void BOUNCEBALL::Spawn(JUX::VECTOR3 position, JUX::VECTOR3 velocity, int colour, int player) {
  bFalling = 1;
  if (pModel[colour & 3]) pModel[colour & 3]->SetRender(1);
  vPosition = position;
  // A drop passes its falling speed upwards: the ball keeps falling at it.
  vVelocity = -velocity;
  vRotation = JUX::VECTOR3(0, 0, 0);
  fAccel = 0.0f;
  fTimeToDie = 4.5f;
  bActive = 1;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  if (pShadow) pShadow->SetRender(1);
  SetRender(1);
}

void BOUNCEBALL::Move(float dt) {
  if (!bActive) return;
  if (bFalling) {
    vVelocity.z -= 70.0f * dt;
    vPosition += vVelocity * dt;
    if (vPosition.z < 2.2f) {
      // Out of the machine, towards the camera.
      vVelocity = JUX::VECTOR3(JUX::RandomFS(5.0f), -20.0f, 10.0f);
      bFalling = 0;
      fAccel = -70.0f;
    }
  } else if (fTimeToDie > 0.0f) {
    fTimeToDie -= dt;
    vVelocity.z += fAccel * dt;
    vPosition += vVelocity * dt;
    if (vPosition.z < 0.0f) {
      vPosition.z = 0.0f;
      vVelocity.z = -0.9f * vVelocity.z;
    }
  } else {
    Hide();
    return;
  }
  if (!bFalling && pShadow) {
    // The shadow hangs under the root, not the ball, so it is placed by hand: scale 0.8 with the
    // ball 3.5 high, 1.6 with it on the floor.
    pShadow->Transform.SetScale(0.8f + 0.8f * (3.5f - vPosition.z) / 3.5f);
    pShadow->Transform.SetTranslation(vPosition.x, vPosition.y, 0.0f);
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG00
