/*
 * Steps the game by one frame and supplies the callbacks of three particle kinds. Move lets
 * UpdateGameState go first and then returns unless the game is being played. The buoys are moved
 * and posed ahead of the boats and waves, which read where they stand. Spawns go to pParticles[0]
 * with settings from the shared ParTypes, and the callbacks, being free functions, reach the game
 * through MINIGAME::Live().
 */
#include "MG28/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Chop.h"
#include "MG28/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG28 {

int MINIGAME::PlayPanned(int id, float x) { return MGB_PlaySoundAtX(this, id, x, kStageHalfWidth); }

// Without a shore mesh this returns 0 and leaves hit untouched, so read hit only after a nonzero
// result.
int MINIGAME::SweepShore(JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, MGB_CONTACT* hit) {
  if (!pCollision) return 0;
  return MGB_SweepSphere(pCollision, from, to, radius, hit, &mCollisionPlace);
}

// With owner 2 only player 2's lights show. Owner -1 matches no player, so the coloured lights go
// off and the dark one shows. MoveBuoys calls this while the game plays, so changing
// iGateBelongsTo is enough to move a light.
void MINIGAME::ShowBuoyLights(int i) {
  if (i < 0 || i >= kBuoys) return;
  const int owner = iGateBelongsTo[i];
  if (pDeadSirens[i]) pDeadSirens[i]->SetRender(owner < 0);
  for (int j = 0; j < kPlayers; ++j)
    for (JUX::OBJECT* light : pBuoySirens[i][j])
      if (light) light->SetRender(j == owner);
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2-6.
  MoveRipples(dt);
  MoveBuoys(dt);
  MoveWhitewater(dt);
  MoveWaters(dt);
  // 7.
  MoveFaucet(dt);
  MoveWhirlpool(dt);
  // 8.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  for (CHOP* c : pChops)
    if (c) c->Move(dt);
}

void MINIGAME::MoveRipples(float dt) {
  fRippleSin += dt;
  if (!pRipples) return;
  SetObjectAlpha(pRipples, 0.05f + 0.15f * (std::sin(fRippleSin) + 1.0f) / 2.0f);
  pRipples->SetTextureMatrixYOffset(ScrollWrapBoth(pRipples->GetTextureMatrixYOffset(), -dt));
}

void MINIGAME::MoveBuoys(float dt) {
  for (int i = 0; i < kBuoys; ++i) {
    // 3. The lights turn whether they show or not.
    for (auto& player : pBuoySirenAnims[i])
      for (CLANIM* a : player)
        if (a) a->Update(dt);
    ShowBuoyLights(i);
    // 4.
    JUX::OBJECT* b = pBuoys[i];
    if (!b) continue;
    JUX::VECTOR3& rot = vBuoyRots[i];
    JUX::VECTOR3& vel = vBuoyRotVels[i];
    // 4.1. A tilt springs back, harder the further it leans.
    const float a = 0.349066f * (1.0f + 9.0f * std::fabs(rot.x) / 1.0472f);
    // The pull grows from about 0.35 when upright to about 3.5 at a lean of 60 degrees, and acts
    // against the tilt's sign.
    vel.x += rot.x > 0.0f ? -a * dt : a * dt;
    // 4.2. The damping reads the signed tilt: leaning the negative way gets
    // the least.
    const float d = MGB_Clamp(0.0008f + 0.0042f * rot.x / 1.5708f, 0.0008f, 0.005f);
    vel -= vel * (d * 60.0f * dt);
    // The heading has no spring, so this extra loss, 5 percent per step at 60 frames a second, is
    // what soon stops a spin.
    vel.z -= vel.z * 0.05f * 60.0f * dt;
    // 4.3.
    rot += vel * dt;
    // 4.4. Bobbing; a ring each time it passes its lowest.
    const float old = fBuoySins[i];
    fBuoySins[i] += 6.0f * dt;
    const JUX::VECTOR3 at = b->Transform.GetTranslation();
    const float height = BUOY_HEIGHT + 1.2f * std::sin(fBuoySins[i]);
    // The sine is lowest at 4.71239, and a drop in the remainder marks a crossing. A phase going
    // from 10.95 to 11.05 takes it from 6.24 to 0.05, so a ring spawns.
    if (std::fmod(fBuoySins[i] - 4.71239f, 6.28319f) < std::fmod(old - 4.71239f, 6.28319f) && pParticles[0])
      pParticles[0]->Spawn(ParTypes[BUOY_RING], JUX::VECTOR3(at.x, at.y, 0.1f), 1);
    // 4.5.
    b->Transform.SetIdentity();
    b->Transform.RotateX(rot.x);
    b->Transform.RotateZ(rot.z);
    b->Transform.SetTranslation(JUX::VECTOR3(at.x, at.y, height));
    if (pBuoyBots[i]) {
      pBuoyBots[i]->Transform.SetIdentity();
      // The reflection is a child of the buoy and inherits its tilt, so twice the tilt is taken
      // off. At 0.2 the sum is pi - 0.2, the mirrored lean.
      pBuoyBots[i]->Transform.RotateX(MGB_PI - 2.0f * rot.x);
    }
    {
      // The boats and waves read where the buoy stands this frame.
      MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
      b->Pose();
    }
    // 4.6.
    if (pBuoyParticles[i]) pBuoyParticles[i]->Move(dt);
  }
}

void MINIGAME::MoveWhitewater(float dt) {
  fWhitewaterTimer -= dt;
  // A long frame catches up: from 0, a dt of 0.4 spawns three times and leaves 0.05. The timer is
  // refilled even without a particle manager, or the loop would not end.
  while (fWhitewaterTimer < 0.0f) {
    const JUX::VECTOR3 at(JUX::RandomFS(150.0f), JUX::RandomFS(120.0f), 0);
    JUX::VECTOR3 v(0, 5, 0);
    v.RotateZ(JUX::RandomF(MGB_TWOPI));
    ParTypes[WHITEWATER].vStartBaseVel = v;
    ParTypes[WHITEWATER].vStartBaseRot = JUX::VECTOR3(0, 0, GetZAngle(v.x, v.y));
    if (pParticles[0]) pParticles[0]->Spawn(ParTypes[WHITEWATER], at, 1);
    fWhitewaterTimer += 0.15f;
  }
}

void MINIGAME::MoveWaters(float dt) {
  fSlideTimer += dt;
  const float phase[3] = {0.0f, 1.03673f, 2.07345f};
  for (int n = 0; n < 3; ++n) {
    JUX::OBJECT* w = pWaters[n];
    if (!w) continue;
    const float step = 0.02f * dt * std::sin(fSlideTimer + phase[n]);
    w->SetTextureMatrixXOffset(ScrollWrapBoth(w->GetTextureMatrixXOffset(), step));
    w->SetTextureMatrixYOffset(ScrollWrapBoth(w->GetTextureMatrixYOffset(), step));
  }
}

void Callback_BOAT_ENGINE(CLP_PARTICLE* p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  p->MoveBasedOnType(dt);
  if (p->bKilled || p->vPosition.z >= 0.0f || p->vVelocity.z >= 0.0f) return;
  // A drop falling back into the water leaves a ring half of the time.
  if (JUX::Random(2) != 0 && mg && mg->pParticles[0])
    mg->pParticles[0]->Spawn(ParTypes[RING], JUX::VECTOR3(p->vPosition.x, p->vPosition.y, 0.25f), 1);
  p->Kill();
}

void Callback_CHOP_BOOM(CLP_PARTICLE* p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // Stretched upright by its speed: most while it falls fast.
  const float v = p->vVelocity.z;
  // The stretch uses the speed from before this step: 100 upward gives 0.5, standstill 3.5 and 100
  // downward 1.
  p->vScale.z = v > 0.0f ? MGB_Clamp(0.5f + 5.5f * (100.0f - v) / 200.0f, 0.5f, 6.0f)
                         : MGB_Clamp(6.0f - 5.0f * (100.0f - v) / 200.0f, 1.0f, 6.0f);
  p->MoveBasedOnType(dt);
  if (p->bKilled || p->vPosition.z >= 0.0f || p->vVelocity.z >= 0.0f) return;
  if (mg && mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[RING], p->vPosition, 1);
  p->Kill();
}

void Callback_BOAT_WAKE(CLP_PARTICLE* p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  p->MoveBasedOnType(dt);
  // The wake drifts with its boat: the stored base velocity and 0.8 of the
  // boat's.
  const int player = p->iFlags[0];
  const DUDE* d = mg && player >= 0 && player < kPlayers ? mg->pDude[player] : nullptr;
  // Set after the step, so it counts from the next one, and it replaces any drag applied to the
  // velocity. Without a boat only the base velocity remains.
  p->vVelocity = p->Type.vColors[0] + (d ? d->vVelocity * 0.8f : JUX::VECTOR3(0, 0, 0));
}

}  // namespace MINIGAME_MG28
