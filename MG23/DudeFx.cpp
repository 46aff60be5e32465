// What the buggy shows and sounds without changing the game: the wheels
// rolling and steering, the suspension's bounce, the engine's revs, the dirt
// and dust behind it and the driver's animation.
#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG23/Dude.h"
#include "MG23/MiniMain.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"

namespace MINIGAME_MG23 {

namespace {

// Dirt and dust fly only off the sand: not from the stone middle, not from
// the rim.
constexpr float kInner2 = 640000.0f;
// 2825 squared, as the inner limit is 800 squared; ThrowDirt compares squared distances from the
// origin.
constexpr float kOuter2 = 7980625.0f;

}  // namespace

void DUDE::TurnTyres(float dt) {
  // Full stick turns the front wheels by 45 degrees, approached by 4% of the difference per
  // sixtieth of a second.
  const float target = vJoy.x * 0.785398f;
  fTireRot += SignedAngleDiff(fTireRot, target) * 0.04f * dt * 60.0f;
  // Distance over a radius of 20 gives radians: 600 units a second at 60 frames is 10 units, or
  // half a radian.
  const float roll = (vVelocity * vForward) * dt / 20.0f;
  for (int k = 0; k < 4; ++k) {
    vTireRots[k].x -= roll;
    if (k < 2) vTireRots[k].z = fTireRot;
    if (pTires[k]) pTires[k]->Transform.SetRotation(vTireRots[k]);
  }
}

void DUDE::Bounce(float dt) {
  const float change = fHitGround - fOldHitGround;
  // Small changes are ignored and leave fOldHitGround alone, so they can add up to a jolt. With
  // both values at zero, a first touch gives a third and adds 0.67 to the bounce; losing contact
  // takes bounce away.
  if (std::fabs(change) > 0.3f) {
    fBouncePower += 2.0f * change;
    fOldHitGround = (4.0f * fHitGround + fOldHitGround) / 5.0f;
  }
  fBouncePower = MGB_Clamp(fBouncePower - 0.5f * dt, 0.0f, 1.0f);
  // A full bounce swings at 12 radians a second and quickens to 20 as it fades, which takes two
  // seconds.
  fBounceSin += (20.0f - 8.0f * fBouncePower) * dt;
  if (!pAnim || pAnim->iNumTracks < 1 || !pAnim->fEndTimes) return;
  const float end = pAnim->fEndTimes[0];
  // Maps the swing onto the track: at rest the pose is its midpoint, and a full bounce reaches
  // both ends.
  pAnim->fTime = MGB_Clamp((std::sin(fBounceSin) * fBouncePower + 1.0f) / 2.0f * end, 0.0f, end);
  pAnim->Update(0.0f);
}

void DUDE::EngineNoise() {
  if (iEngineSample < 0) return;
  float volume, rate;
  const float global = CL_AudioManager ? CL_AudioManager->GetGlobalResidentVolume() : 1.0f;
  // Called after Drive but before GroundContact, so it hears this frame's speed and last frame's
  // contact.
  EngineSound(bAction1, fSpeed, vVelocity.z, fHitGround, global, &volume, &rate);
  if (CL_AudioManager) CL_AudioManager->SetSampleVolume(iEngineSample, volume * 0.5f);
  JUX::SetSampleRate(iEngineSample, static_cast<int>(rate));
}

void DUDE::ThrowDirt(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fDirtTimer -= dt;
  fDustTimer -= dt;
  CLP_MANAGER* particles = mg ? mg->pParticles[0] : nullptr;
  if (!(fHitGround > 0.25f && fSpeed > 80.0f) || !particles) return;
  const float pace = fSpeed + (bAction1 || bAction2 ? 200.0f : 0.0f);
  const JUX::VECTOR3 back(-vForward.x, -vForward.y, 0.0f);
  // Flooring it throws the dirt back; otherwise it falls ahead.
  const JUX::VECTOR3 fling = back * (bAction1 ? 225.0f : -225.0f);
  auto spray = [&](CLP_TYPE& kind, float up) {
    for (int k = 2; k < 4; ++k) {
      const JUX::VECTOR3 q = WorldPos(pTireDummies[k]);
      // The particle type is shared by all buggies, so the velocity is written right before each
      // spawn.
      kind.vStartBaseVel = vVelocity * 0.8f + JUX::VECTOR3(0, 0, up) + fling;
      const float r2 = q.Length2();
      if (r2 > kInner2 && r2 < kOuter2) particles->Spawn(kind, q, 1);
    }
  };
  if (fDirtTimer < 0.0f) {
    spray(ParTypes[DIRT], 200.0f);
    fDirtTimer += DirtDelay(pace);
  }
  if (fDustTimer < 0.0f) {
    // Dust grows at 0.5 at a speed of 80, 1.25 at 440 and 2 from 800 up.
    ParTypes[DUST].fScaleSpeed = MGB_Clamp(0.5f + 1.5f * (fSpeed - 80.0f) / 720.0f, 0.5f, 2.0f);
    spray(ParTypes[DUST], 50.0f);
    fDustTimer += DustDelay(pace);
  }
}

void DUDE::AnimateDriver(float height, float dt) {
  if (!pDudeAnim) return;
  if (height > 100.0f) {
    // Waiting for a running blend to end keeps it from being restarted each frame.
    if (!pDudeAnim->bBlending && pDudeAnim->iCurTrack == 0) pDudeAnim->BlendToTrack(1, 1.0f, 0.25f);
  } else {
    if (!pDudeAnim->bBlending && pDudeAnim->iCurTrack == 1) pDudeAnim->BlendToTrack(0, 1.0f, 0.25f);
    // The small base keeps the driver moving slightly even when the buggy stands.
    pDudeAnim->fSpeed = 0.01f + 0.99f * fSpeed / kTopSpeed;
  }
  pDudeAnim->Update(dt);
}

}  // namespace MINIGAME_MG23
