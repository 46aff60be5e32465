// What a beaker shows: its bubbles, drops and tremble, the explosion of a
// blow-up, the success model and fireworks of a won round, the draining of
// a losing beaker and the roll off the belt. Nothing here changes the
// outcome of play, so every random choice draws from the stream of what is
// only seen or heard.
#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG17/Dispenser.h"
#include "MG17/Dude.h"
#include "MG17/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG17 {

namespace {
constexpr float kSmallBlowUp = 0.12f;  // a fill at most this shows no explosion
constexpr float kTrembleAngle = MGB_PI / 46.0f;
constexpr float kHighStyle = 6.1f, kMediumStyle = 2.1f, kLowStyle = 1.1f;

float Wrap01(float v) {
  v -= std::floor(v);
  return v >= 0.0f && v < 1.0f ? v : 0.0f;
}

void ScrollU(JUX::OBJECT* o, float* position, float by) {
  *position = Wrap01(*position + by);
  if (o) o->SetTextureMatrixXOffset(*position);
}
}  // namespace

void DUDE::BlowUp() {
  MINIGAME* mg = MINIGAME::Live();
  // One explosion a tremble.
  if (fTrembleTimer >= 0.0f) return;
  fTrembleTimer = MGB_TWOPI;
  bRockLeft = JUX::LooksRandom(100) <= 49;
  // Little fluid makes no cloud, unless many such went by since the last.
  if (v3SlurpScale.z > kSmallBlowUp || iBlowUpCounter > MAX_BLOW_UP_COUNT) {
    const JUX::VECTOR3 bead = mg->BeadPosition(Index);
    if (CLP_MANAGER* world = mg->pParticles[0]) {
      ParTypes[EXPLODE_DARK].iFlags[0] = Index;
      world->Spawn(ParTypes[EXPLODE_DARK], bead, static_cast<int>(Height()) + JUX::LooksRandom(5));
      ParTypes[EXPLODE_SHIFT].iFlags[0] = Index;
      world->Spawn(ParTypes[EXPLODE_SHIFT], bead, 6 + JUX::LooksRandom(5));
    }
    if (pYourParticles) pYourParticles->Spawn(ParTypes[EXPLODE_BRIGHT2], JUX::VECTOR3(0, 0, 1), 5);
    iBlowUpCounter = 0;
    mg->bExplosion = 1;
  } else {
    ++iBlowUpCounter;
  }
  mg->SetVibration(Index, 0, 0.0f, 135, 0.2f);
  mg->PlaySound(BMG17A_AUDIO_EXPLODE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
}

void DUDE::DoAgitationFx(float dt) {
  const float u = Height() / kRim;
  ScrollU(pSlurpeeInner, &fInnerScroll, (MIN_INNER_SLURP_SPEED + (MAX_INNER_SLURP_SPEED - MIN_INNER_SLURP_SPEED) * u) * dt);
  ScrollU(pSlurpeeOuter, &fOuterScroll,
          -(MIN_OUTER_SLURP_SPEED + (MAX_OUTER_SLURP_SPEED - MIN_OUTER_SLURP_SPEED) * u) * dt);
  fAgitationDelay -= dt;
  if (v3SlurpScale.z > 0.05f && fAgitationDelay < 0.0f) {
    CLP_TYPE& b = ParTypes[BUBBLE_AGITATE];
    b.iFlags[0] = Index;
    b.iFlags[1] = iWhichOne;
    b.vColors[0] = BubbleColor(v4LastColorPoured);
    b.vStartBaseVel = JUX::VECTOR3(0, 0, 5.0f + 5.0f * u);
    if (pYourParticles)
      pYourParticles->Spawn(b, JUX::VECTOR3(0, 0, 0), static_cast<int>(2.0f + 8.0f * u) + JUX::LooksRandom(3));
    fAgitationDelay = AGITATION_DELAY;
  }
}

// Drops fall from the nozzle once the stick is let go after a pour.
void DUDE::Drops() {
  if (!(fDripAmt > 0.0f)) return;
  CLP_TYPE& d = ParTypes[DRIP];
  d.iFlags[0] = Index;
  d.iFlags[1] = iWhichOne;
  d.fScaleStart = 0.73f;
  d.vColors[0] = JUX::VECTOR3(v4LastColorPoured.r, v4LastColorPoured.g, v4LastColorPoured.b);
  if (pYourParticles) pYourParticles->Spawn(d, JUX::VECTOR3(0, 0, 18.5f), 1 + JUX::LooksRandom(4));
  fDripAmt = 0.0f;
}

// After a blow-up the glass rocks for about 0.2 s, faster at first.
void DUDE::Tremble(float dt) {
  if (fTrembleTimer > 0.0f) {
    vRotation.y = kTrembleAngle * std::sin(fTrembleTimer) * (bRockLeft ? -1.0f : 1.0f);
    fTrembleTimer -= (23.0f + 17.0f * fTrembleTimer / MGB_TWOPI) * dt;
  } else {
    vRotation.y = 0.0f;
    fTrembleTimer -= dt;
  }
}

JUX::OBJECT* DUDE::ShownSuccessModel() const {
  const int c = iSuccessModelToUse & 3;
  if (bSuccessHigh) return pSuccessFx0[c];
  if (bSuccessMedium) return pSuccessFx1[c];
  if (bSuccessLow) return pSuccessFx2[c];
  return pSuccessFx[c];
}

void DUDE::Reward() {
  if (pYourParticles) pYourParticles->KillAll();
  // The success model in the colour the mixture comes closest to.
  if (v4RGBMix.r > 0.75f && v4RGBMix.g > 0.75f)
    iSuccessModelToUse = 3;
  else if (v4RGBMix.r > 0.75f)
    iSuccessModelToUse = 1;
  else if (v4RGBMix.g > 0.75f)
    iSuccessModelToUse = 2;
  else
    iSuccessModelToUse = 0;
  fSuccessSpinSpeed = 0.2f + JUX::LooksRandomF(0.2f);
  if (JUX::LooksRandom(10) <= 4) fSuccessSpinSpeed = -fSuccessSpinSpeed;
  fSuccessAlpha = 1.5f * MGB_PI;
  fSuccessScroll = 0.0f;
  const float m = bSuccessHigh ? kHighStyle : bSuccessMedium ? kMediumStyle : bSuccessLow ? kLowStyle : 0.0f;
  if (JUX::OBJECT* model = ShownSuccessModel()) {
    model->SetRender(1);
    SetObjectAlpha(model, 0.0f);
  }
  // Fireworks for a graded success; sparks and a blast ring for the best.
  const JUX::VECTOR3 mix(v4RGBMix.r, v4RGBMix.g, v4RGBMix.b);
  if (m > 1.0f && pYourParticles) {
    CLP_TYPE& fw = ParTypes[FIRE_WORKS];
    fw.vColors[1] = mix;
    fw.fFlags[1] = m;
    fw.iFlags[0] = Index;
    fw.iFlags[1] = iWhichOne;
    const int n = static_cast<int>(3.0f * m);
    pYourParticles->Spawn(fw, JUX::VECTOR3(0, 0, 0), n + 20 + JUX::LooksRandom(n));
    if (bSuccessHigh) {
      CLP_TYPE& sp = ParTypes[SPARK];
      sp.vColors[1] = mix;
      sp.iFlags[0] = Index;
      sp.iFlags[1] = iWhichOne;
      pYourParticles->Spawn(sp, JUX::VECTOR3(0, 0, 14.5f), 40 + JUX::LooksRandom(5));
      CLP_TYPE& ring = ParTypes[BLAST_RING];
      ring.iFlags[0] = Index;
      ring.iFlags[1] = iWhichOne;
      pYourParticles->Spawn(ring, JUX::VECTOR3(0, 0, kRim), 1);
    }
  }
  // The beaker is emptied.
  v3SlurpScale.z = 0.0f;
  ApplyFluid();
  SetFluidColor(JUX::VECTOR4(0, 0, 0, 0));
  if (pFluidRing) pFluidRing->SetRender(0);
}

// The success model fades in over about 0.58 s and vanishes from half
// strength after about 0.87 s, its texture turning all the while.
void DUDE::MoveSuccessFx(float dt) {
  fSuccessAlpha += SUCCESS_ALPHA_SPEED * dt;
  JUX::OBJECT* model = ShownSuccessModel();
  if (!model) return;
  SetObjectAlpha(model, fSuccessAlpha < 3.0f * MGB_PI ? (std::sin(fSuccessAlpha) + 1.0f) / 2.0f : 0.0f);
  ScrollU(model, &fSuccessScroll, fSuccessSpinSpeed * dt);
}

void DUDE::DrainFluid(float dt) {
  if (v3SlurpScale.z > 0.0f) {
    v3SlurpScale.z -= 2.0f * dt;
    fVaporTimer -= dt;
    if (fVaporTimer < 0.0f) {
      CLP_TYPE& v = ParTypes[VAPOR];
      const JUX::VECTOR3 mix(v4RGBMix.r, v4RGBMix.g, v4RGBMix.b);
      v.vColors[0] = mix * 0.9f;
      v.vColors[1] = mix * 0.85f;
      v.vColors[2] = mix * 0.8f;
      if (pYourParticles) pYourParticles->Spawn(v, JUX::VECTOR3(0, -3, Height() + 3.0f), 3 + JUX::LooksRandom(2));
      fVaporTimer = 0.15f;
    }
  }
  if (!(v3SlurpScale.z > 0.0f)) {
    v3SlurpScale.z = 0.0f;
    SetFluidColor(JUX::VECTOR4(0, 0, 0, 0));
  }
  ApplyFluid();
}

// Off the bead, in world units: along the belt, then off its end, tumbling.
void DUDE::RollOff(float dt) {
  vPosition.y -= 150.0f * dt;
  if (vPosition.y < -10.0f) {
    vPosition.z -= 90.0f * dt;
    vRotation.x += 20.0f * dt;
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG17
