/*
 * Carries one pooled wave from launch to fade, keeping its true state in vPosition, vRotation and
 * vVelocity and rebuilding the transform from them. Spawn aims it and starts the clock; each frame
 * Move ages it, Push acts on boats and buoys, Spray throws particles, Crash advances it and tests
 * the shore, and Place writes the result. Crash hands over to Fade, which clears bOn and so
 * returns the wave to the pool. fPower scales both the push and the drawn size.
 */
#include "MG28/Chop.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG28 {

namespace {
constexpr float kGrowTime = 0.8f;
// Fade multiplies the time left by 7, and 7 * 0.1 is the 0.7 opacity of a grown wave: change one
// alone and the brightness jumps as the fade starts.
constexpr float kFadeTime = 0.1f;
constexpr float kCrashRadius = 15.0f;
}  // namespace

CHOP::CHOP(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  MGB_Attach(this, pModel);
  for (int k = 0; k < 3; ++k) {
    pDummies[k] = MGB_FindObject(pModel, "%s", Dummies[k]);
    if (pDummies[k] && !pDummies[k]->GetWorldTransform()) pDummies[k]->AddWorldTransform();
  }
  vVelocity = JUX::VECTOR3(0, 0, 0);
  SetObjectAlpha(this, 0.0f);
  bFadeOut = 0;
  fFXTimer = 0.0f;
  bOn = 0;
  fPower = 0.0f;
  SetRender(0);
  ZSortBias = -1000.0f;
  vRotation = Transform.GetRotation();
  vPosition = Transform.GetTranslation();
  Transform.SetTranslation(vPosition);
}

CHOP::~CHOP() {}

// Heading 0 faces +y, so the unturned front lies along x: f = 0 gives -20, 0.5 the middle and 1
// gives +20. The caller adds vPosition.
JUX::VECTOR3 CHOP::GetPointOnChop(float f) const {
  JUX::VECTOR3 o(-20.0f + 40.0f * f, 0, 0);
  o.RotateZ(vRotation.z);
  return o;
}

void CHOP::Spawn(JUX::VECTOR3 position) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2.
  vPosition = JUX::VECTOR3(position.x, position.y, 0);
  // Built along +y, the zero heading, then turned towards the boat; with no boat it simply runs
  // along +y.
  vVelocity = JUX::VECTOR3(0, 50.0f + JUX::RandomF(10.0f), 0);
  // Push divides by this to get a unit direction; the velocity's length stays fixed after launch.
  fSpeed = vVelocity.Length();
  // 3. Towards where a boat drawn at random is now.
  const DUDE* boat = mg ? mg->pDude[JUX::Random(kPlayers)] : nullptr;
  if (boat) vVelocity.RotateZ(GetZAngle(boat->vPosition.x - vPosition.x, boat->vPosition.y - vPosition.y));
  vRotation = JUX::VECTOR3(0, 0, GetZAngle(vVelocity.x, vVelocity.y));
  // 4.
  fTimer = 0.0f;
  fFXTimer = 0.25f;
  bOn = 1;
  bFadeOut = 0;
  SetRender(1);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void CHOP::Move(float dt) {
  // 1.
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  if (!bOn) return;
  if (bFadeOut) {
    // 2. Still moving, but it pushes, sprays and breaks no more.
    Fade(dt);
    if (!bOn) return;
  } else {
    // 3.
    fTimer += dt;
    SetTextureMatrixYOffset(ScrollWrap(GetTextureMatrixYOffset(), -2.0f * fPower * dt));
    // At 0.4 s alpha is 0.35 and power 0.625. Past 0.8 s both keep what the last growing frame
    // gave.
    if (fTimer <= kGrowTime) {
      SetObjectAlpha(this, MGB_Clamp(0.7f * fTimer / kGrowTime, 0.0f, 0.7f));
      fPower = MGB_Clamp(0.25f + 0.75f * fTimer / kGrowTime, 0.25f, 1.0f);
    }
    // 4-7.
    Push(dt);
    Spray(dt);
    Crash(dt);
  }
  // 8.
  Place();
}

// Here fTimer counts down from kFadeTime. Power holds until the end, so the wave keeps its size
// while it thins out.
void CHOP::Fade(float dt) {
  fTimer -= dt;
  if (fTimer <= 0.0f) {
    bFadeOut = 0;
    fPower = 0.0f;
    SetRender(0);
    bOn = 0;
    return;
  }
  SetObjectAlpha(this, MGB_Clamp(7.0f * fTimer, 0.0f, 0.7f));
  vPosition += vVelocity * dt;
}

void CHOP::Push(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || fSpeed <= 0.0f) return;
  // 4. Boats within 25 ride along with the wave.
  for (DUDE* d : mg->pDude) {
    if (!d) continue;
    const float dist2 = (d->CentrePosition() - vPosition).Length2();
    if (dist2 >= 625.0f) continue;
    const float f = ChopPush(std::sqrt(dist2));
    d->vVelocity += vVelocity * (f * fPower * dt / fSpeed);
  }
  // 5. Buoys turn to face where the wave comes from, and tip.
  for (int i = 0; i < kBuoys; ++i) {
    if (!mg->pBuoys[i]) continue;
    const float dist2 = (MGB_WorldPosition(mg->pBuoys[i]) - vPosition).Length2();
    if (dist2 >= 625.0f) continue;
    const float a = MGB_WrapTwoPi(vRotation.z + MGB_PI);
    const float g = ChopPush(std::sqrt(dist2)) * fPower * 0.005f;
    JUX::VECTOR3& rot = mg->vBuoyRots[i];
    JUX::VECTOR3& vel = mg->vBuoyRotVels[i];
    vel.z += SignedAngleDiff(rot.z, a) * 3.0f * g;
    // A buoy already tipping at 45 degrees a second or leaning 40 gets no more; the test precedes
    // the add, so one step may pass the limit.
    if (std::fabs(vel.x) < 0.785398f && std::fabs(rot.x) < 0.698132f) vel.x += g;
  }
}

void CHOP::Spray(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* m = mg ? mg->pParticles[0] : nullptr;
  const float heading = vRotation.z;
  if (fTimer > kGrowTime) {
    // 6.1. Ripples thrown ahead.
    fFrontWakeTimer -= dt;
    // At most one ripple a frame, unlike the mist's loop below. Adding to the timer instead of
    // setting it keeps the overshoot, so the average rate holds.
    if (fFrontWakeTimer < 0.0f) {
      JUX::VECTOR3 o(0, 5.0f + JUX::RandomF(2.5f), 0);
      o.RotateZ(heading);
      JUX::VECTOR3 at = vPosition + o;
      at.z = 0.0f;
      ParTypes[WAVE_WAKE_FRONT].vStartBaseVel = vVelocity * (0.5f + JUX::RandomF(0.25f));
      ParTypes[WAVE_WAKE_FRONT].vStartBaseRot = JUX::VECTOR3(0, 0, heading);
      if (m) m->Spawn(ParTypes[WAVE_WAKE_FRONT], at, 1);
      fFrontWakeTimer += 0.1f + JUX::RandomF(0.05f);
    }
    // 6.2. And left behind.
    fBackWakeTimer -= dt;
    if (fBackWakeTimer < 0.0f) {
      const float b = heading + MGB_PI;
      JUX::VECTOR3 o(0, 1, 0);
      o.RotateZ(b);
      JUX::VECTOR3 at = vPosition + o;
      at.z = 0.0f;
      ParTypes[WAVE_WAKE_BACK].vStartBaseVel = vVelocity * (0.75f + JUX::RandomF(0.15f));
      ParTypes[WAVE_WAKE_BACK].vStartBaseRot = JUX::VECTOR3(0, 0, b);
      if (m) m->Spawn(ParTypes[WAVE_WAKE_BACK], at, 1);
      fBackWakeTimer += 0.05f + JUX::RandomF(0.05f);
    }
  }
  // Mist off the crest, whatever the age.
  fFXTimer -= dt;
  while (fFXTimer < 0.0f) {
    ParTypes[CHOP_MIST].vStartBaseVel = vVelocity * (1.0f + JUX::RandomF(0.1f));
    JUX::OBJECT* from = pDummies[JUX::Random(3)];
    if (m) m->Spawn(ParTypes[CHOP_MIST], MGB_WorldPosition(from, vPosition) - JUX::VECTOR3(0, 0, 3), 1);
    fFXTimer += 0.02f;
  }
}

void CHOP::Crash(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 7.
  const JUX::VECTOR3 old = vPosition;
  vPosition += vVelocity * dt;
  MGB_CONTACT hit;
  // The whole step is swept, so a long frame can't carry the wave across the shore line unnoticed.
  const int broke = mg && mg->SweepShore(old, vPosition, kCrashRadius, &hit);
  if (broke) {
    for (int n = 0; n < 8; ++n) {
      const JUX::VECTOR3 o = GetPointOnChop(n * 0.125f) + vVelocity * (dt * (1.0f + JUX::RandomF(2.0f)));
      ParTypes[CHOP_BOOM].vStartBaseVel = JUX::VECTOR3(0, 0, 60.0f + JUX::RandomF(60.0f)) - vVelocity * 0.2f;
      if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[CHOP_BOOM], vPosition + o, 10);
      // Asked at each point: the sound's minimum delay lets the first through.
      mg->PlayPanned(BMG28A_AUDIO_WAVECRASH, vPosition.x);
    }
  }
  if (broke || fTimer >= kMaxTravel) {
    bFadeOut = 1;
    // From here fTimer is no longer the wave's age but the time it has left.
    fTimer = kFadeTime;
  }
}

void CHOP::Place() {
  // Power 0.25 draws at 0.2 of full size, 0.625 at 0.6 and 1 at full size.
  const float scale = MGB_Clamp(0.2f + 0.8f * (fPower - 0.25f) / 0.75f, 0.2f, 1.0f);
  Transform.SetIdentity();
  Transform.SetRotation(vRotation);
  Transform.Scale(scale);
  Transform.SetTranslation(vPosition);
  // The mist rises from the crest's markers: keep them current.
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

}  // namespace MINIGAME_MG28
