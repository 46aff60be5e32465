// The pond's two timed hazards, run before the boats move: the faucet, which
// swings while off, then pours for four seconds, pushing boats away and
// sending wave fronts at them; and the whirlpool, which forms, pulls boats in
// and sinks those near its middle, then dies away.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Chop.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG28 {

namespace {

void PoseInWorld(JUX::NODE* n) {
  if (!n) return;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  n->Pose();
}

}  // namespace

void MINIGAME::MoveFaucet(float dt) {
  // 1.
  fFaucetTimer += dt;
  if (fFaucetTimer >= fFaucetTimeMax) {
    if (bFaucetOn) {
      fFaucetTimer = 0.0f;
      bFaucetOn = 0;
      fFaucetTimeMax = 3.0f + JUX::RandomF(9.0f);
      fFaucetPower = 0.0f;
      if (pFaucetWater) SetObjectAlpha(pFaucetWater, 0.0f);
    } else {
      PlaySound(BMG28A_AUDIO_FAUCET, 1.0f, 1.0f);
      bFaucetOn = 1;
      fFaucetTimer = 0.0f;
      fFaucetTimeMax = 4.0f + JUX::RandomF(0.0f);
      if (pFaucetWater) SetObjectAlpha(pFaucetWater, 0.5f);
    }
  }
  const float t = fFaucetTimer, T = fFaucetTimeMax;
  if (!bFaucetOn) {
    // 3. The spout swings between 45 degrees either side, slowing to rest in
    // the last second before it pours.
    const float k = T - t < 1.0f ? 1.0f - (t - (T - 1.0f)) : 1.0f;
    fFaucetSin += k * MGB_HALFPI * dt;
    if (pFaucet) {
      pFaucet->Transform.SetRotation(0, 0, 0.785398f - 1.5708f * (std::sin(fFaucetSin) + 1.0f) / 2.0f);
      PoseInWorld(pScene);
    }
    return;
  }
  // 2.1.
  if (pFaucetWater) pFaucetWater->SetTextureMatrixYOffset(ScrollWrap(pFaucetWater->GetTextureMatrixYOffset(), dt));
  // 2.2. The pour swells over its first half second and shrinks over its last.
  if (t <= 0.5f) {
    if (pFaucetWater) pFaucetWater->Transform.SetScale(t / 0.5f, t / 0.5f, 1.0f);
    fFaucetPower = MGB_Clamp(0.25f + 0.75f * t / 0.5f, 0.25f, 1.0f);
  } else if (T - t <= 0.5f) {
    const float r = MGB_Clamp((T - t) / 0.5f, 0.0f, 1.0f);
    if (pFaucetWater) pFaucetWater->Transform.SetScale(r, r, 1.0f);
    fFaucetPower = MGB_Clamp(1.0f - 0.75f * (0.5f - (T - t)) / 0.5f, 0.25f, 1.0f);
  }
  // 2.3. Boats near the water are pushed away from it.
  JUX::VECTOR3 F = MGB_WorldPosition(pFaucetWater, MGB_WorldPosition(pFaucetDummy));
  F.z = 0.0f;
  for (DUDE* d : pDude) {
    if (!d) continue;
    const JUX::VECTOR3 off = d->CentrePosition() - F;
    const float len = off.Length();
    // A boat right on the spot has no way to be pushed.
    if (len <= 0.0f) continue;
    d->vVelocity += off * (FaucetPush(len) * fFaucetPower * dt / len);
  }
  // 2.4. Mist, more of it at full power.
  fFaucetFXTimer -= dt;
  while (fFaucetFXTimer < 0.0f) {
    const JUX::VECTOR3 at(F.x, F.y, -5.0f);
    if (pParticles[0]) pParticles[0]->Spawn(ParTypes[FAUCET_MIST], at, 1);
    if (JUX::Random(100) <= 29 && pParticles[0]) pParticles[0]->Spawn(ParTypes[FAUCET_RING], at, 1);
    fFaucetFXTimer += MGB_Clamp(0.05f - 0.04f * (fFaucetPower - 0.25f) / 0.75f, 0.01f, 0.05f);
    if (std::fabs(fFaucetPower - 1.0f) < 0.05f && JUX::Random(4) == 0 && pParticles[0])
      pParticles[0]->Spawn(ParTypes[FAUCET_WATER], MGB_WorldPosition(pFaucetDummy), 1);
  }
  // 2.5. A wave front about once a second, when one is idle.
  fChopSpawnDelay -= dt;
  if (fChopSpawnDelay < 0.0f) {
    for (CHOP* c : pChops)
      if (c && !c->bOn) {
        c->Spawn(F);
        break;
      }
    fChopSpawnDelay += 1.0f + JUX::RandomF(0.1f);
  }
}

void MINIGAME::MoveWhirlpool(float dt) {
  // 1.
  fWhirlpoolTimer += dt;
  if (fWhirlpoolTimer >= fWhirlpoolTimeMax) {
    if (bWhirlpoolOn) {
      fWhirlpoolTimer = 0.0f;
      bWhirlpoolOn = 0;
      fWhirlpoolTimeMax = 3.0f + JUX::RandomF(9.0f);
      fWhirlpoolPower = 0.0f;
      if (pWhirlpoolTop) SetObjectAlpha(pWhirlpoolTop, 0.0f);
      if (pWhirlpoolBase) SetObjectAlpha(pWhirlpoolBase, 0.0f);
    } else {
      fWhirlpoolTimer = 0.0f;
      bWhirlpoolOn = 1;
      fWhirlpoolTimeMax = 8.0f + JUX::RandomF(2.0f);
    }
  }
  if (bWhirlpoolOn) {
    const float t = fWhirlpoolTimer, T = fWhirlpoolTimeMax;
    // 2.1.
    if (pWhirlpoolTop)
      pWhirlpoolTop->SetTextureMatrixZOffset(
          ScrollWrapBoth(pWhirlpoolTop->GetTextureMatrixZOffset(), 2.0f * fWhirlpoolPower * dt));
    if (pWhirlpoolBase)
      pWhirlpoolBase->SetTextureMatrixXOffset(ScrollWrap(pWhirlpoolBase->GetTextureMatrixXOffset(), fWhirlpoolPower * dt));
    JUX::VECTOR3 pos = WhirlpoolPos;
    JUX::VECTOR3 scale(1.25f, 1.25f, 1.25f);
    if (t <= 3.0f) {
      // 2.2. Forming: the base grows, the funnel fades in, the pull starts at 2.25 s.
      if (pWhirlpoolTop) SetObjectAlpha(pWhirlpoolTop, MGB_Clamp((t - 2.25f) / 0.75f, 0.0f, 1.0f));
      if (pWhirlpoolBase) SetObjectAlpha(pWhirlpoolBase, MGB_Clamp(0.75f * t / 1.2f, 0.0f, 0.75f));
      const float s = MGB_Clamp(1.25f * t / 2.55f, 0.0f, 1.25f);
      scale = JUX::VECTOR3(s, s, s);
      fWhirlpoolPower = MGB_Clamp((t - 2.25f) / 0.75f, 0.0f, 1.0f);
    } else if (T - t <= 2.5f) {
      // 2.3. Dying over the last 2.5 s.
      const float u = t - (T - 2.5f);
      if (pWhirlpoolTop) SetObjectAlpha(pWhirlpoolTop, MGB_Clamp(1.0f - (u - 0.625f) / 1.875f, 0.0f, 1.0f));
      if (pWhirlpoolBase) SetObjectAlpha(pWhirlpoolBase, MGB_Clamp(1.0f - (u - 1.25f) / 1.25f, 0.0f, 1.0f));
      scale.z = MGB_Clamp(1.25f - 0.5f * u, 0.0f, 1.25f);
      pos.z = WhirlpoolPos.z * (1.0f - u / 2.5f);
      fWhirlpoolPower = MGB_Clamp(1.0f - (u - 0.5f) / 2.0f, 0.0f, 1.0f);
      if (JUX::Random(100) <= 19 && pWhirlParticles)
        pWhirlParticles->Spawn(ParTypes[WHIRLPOOL_RING_DYING], JUX::VECTOR3(0, 0, 7), 1);
      if (16.0f * dt <= T - t && T - t <= 32.0f * dt && pParticles[0])
        pParticles[0]->Spawn(ParTypes[WHIRLPOOL_RING_DYING],
                             MGB_WorldPosition(pWhirlParticles, WhirlpoolPos) + JUX::VECTOR3(0, 0, 7), 1);
    }
    // 2.5. The pull towards the middle, and under near it.
    const JUX::VECTOR3 H = MGB_WorldPosition(pTopHook, WhirlpoolPos);
    for (DUDE* d : pDude) {
      if (!d || !d->bVulnerableToWhirlpool) continue;
      const JUX::VECTOR3 c = d->CentrePosition();
      const JUX::VECTOR3 in(H.x - c.x, H.y - c.y, 0);
      const float dist = in.Length();
      // A boat right over the middle has no way to be pulled, only under.
      if (dist > 0.0f) d->vVelocity += in * (WhirlpoolPull(dist) * fWhirlpoolPower * dt / dist);
      if (dist < kWhirlpoolSinkReach) d->vVelocity.z -= WhirlpoolSink(dist) * fWhirlpoolPower * dt;
    }
    // 2.6.
    fWhirlParticleTimer -= dt;
    while (fWhirlParticleTimer < 0.0f) {
      if (pWhirlParticles) {
        pWhirlParticles->Spawn(ParTypes[WHIRLPOOL_RING], JUX::VECTOR3(0, 0, 7), 1);
        pWhirlParticles->Spawn(ParTypes[WHIRLPOOL_MIST], JUX::VECTOR3(0, 0, 7), 2);
      }
      fWhirlParticleTimer += 0.05f;
    }
    // 2.7.
    fWhirlpoolRot += fWhirlpoolPower * MGB_PI * dt;
    if (pWhirlpoolBase) {
      pWhirlpoolBase->Transform.SetIdentity();
      pWhirlpoolBase->Transform.SetScale(scale);
      pWhirlpoolBase->Transform.RotateZ(fWhirlpoolRot);
      pWhirlpoolBase->Transform.SetTranslation(pos);
      PoseInWorld(pWhirlpoolBase);
    }
  }
  // 3. The funnel spins with the power and follows the base's middle.
  if (pWhirlpoolTop) {
    pWhirlpoolTop->Transform.SetTranslation(JUX::VECTOR3(0, 0, 0));
    pWhirlpoolTop->Transform.RotateZ(-4.71239f * fWhirlpoolPower * dt);
    pWhirlpoolTop->Transform.SetTranslation(MGB_WorldPosition(pTopHook, WhirlpoolPos));
    PoseInWorld(pWhirlpoolTop);
  }
  if (pWhirlParticles) pWhirlParticles->Move(dt);
}

}  // namespace MINIGAME_MG28
