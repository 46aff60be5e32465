/*
 * Shows one reusable fruit splat and slows the rickshaws standing in it. StartSplat places,
 * colours and shows it with a full timer; Move then derives size, alpha and goo from that timer
 * alone. When the timer runs out Move hides the splat, and it stays idle until the next
 * StartSplat.
 */
#include "MG20/Splat.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG20 {

namespace {
MINIGAME* pMG = nullptr;
constexpr float kGooReach = 35.0f;
}  // namespace

SPLAT::SPLAT(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  pMG = MINIGAME::Live();
  // An empty object stands in for a missing model, so later calls through pModel need no null
  // test.
  if (!pModel) pModel = new JUX::OBJECT;
  *this += pModel;
  bActive = 0;
  fAlpha = fZRot = 0.0f;
  SetRender(0);
}

SPLAT::~SPLAT() {}

// Full goo up to 8 away, then falling evenly: at 21.5 it is 0.05 - 0.04 * 0.5 = 0.03.
float SPLAT::GooAt(float d) { return d < kGooReach ? MGB_Clamp(0.05f - 0.04f * (d - 8.0f) / 27.0f, 0.01f, 0.05f) : 0.0f; }

void SPLAT::StartSplat(JUX::VECTOR3 position, int player) {
  Transform.SetTranslation(position);
  fZRot = JUX::LooksRandomFS(MGB_PI);
  fTimer = kLife;
  fScale = 1.0f;
  bActive = 1;
  SetRender(1);
  if (pMG) SetObjectToCharacterColor(this, pMG->iCharacter[player & 3]);
  pModel->Transform.SetRotation(0, 0, fZRot);
  Transform.SetScale(1.0f);
}

void SPLAT::Move(float dt) {
  if (!bActive) return;
  // 1.
  fTimer -= dt;
  if (fTimer <= 0.0f) {
    fTimer = 0.0f;
    bActive = 0;
    SetRender(0);
    return;
  }
  // 2. It spreads at once, then fades.
  fScale = MGB_Clamp(1.0f + 4.0f * (kLife - fTimer) / 0.25f, 1.0f, 5.0f);
  fAlpha = fTimer / kLife;
  SetObjectAlpha(this, fAlpha);
  // 3. The goo of every splat a rickshaw stands in adds up.
  const JUX::VECTOR3 at = Transform.GetTranslation();
  if (pMG)
    for (RICKSHAW* r : pMG->pRickshaw) {
      if (!r) continue;
      const JUX::VECTOR3 p = r->Transform.GetTranslation();
      // Scaled by dt, so the sum does not depend on the frame rate.
      r->fGooeyFriction += fAlpha * GooAt(std::hypot(p.x - at.x, p.y - at.y)) * dt;
    }
  // 4.
  pModel->Transform.SetRotation(0, 0, fZRot);
  Transform.SetScale(fScale);
  SetRender(1);
}

}  // namespace MINIGAME_MG20
