/*
 * Runs a ring of sixteen lights, each a lit and an unlit model in the same place that are
 * cross-faded by alpha. Move eases every light's current glow towards its target, writes the
 * alphas, and calls Step when the pattern timer runs out. Step mostly sets only targets, so the
 * fade speeds shape how a pattern looks; the broken flicker also writes current glow directly,
 * here and in the slave pillars. The owner picks the pattern through eMode, and iModeData carries
 * over from one mode to the next with a different meaning in each.
 */
#include "CommonLib/CL_NeonPillar.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {
constexpr float kDegrees = 0.017453292f;
constexpr float kLightStep = 22.5f * kDegrees;  // sixteen lights round the pillar
constexpr float kDark = 0.001f;
constexpr float kLit = 1.0f;

// Gives null without an asset manager, so a light may be missing and its users check for that.
JUX::OBJECT* CloneAsset(BCOMMON id) { return CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(id) : nullptr; }

// Places light i of a pillar at its angle, the model grown by scale.
void PlaceLight(JUX::OBJECT* light, int i, int bulbs, float scale) {
  if (!light) return;
  // Rebuilt from identity on each call, so repeated calls do not add up. The turn comes after the
  // move outwards, which swings the light round the pillar instead of spinning it on the spot.
  light->Transform.SetIdentity();
  light->Transform.Scale(scale);
  if (bulbs)
    light->Transform.SetTranslation(0.0f, 15.0f, 2.75f);
  else
    light->Transform.SetTranslation(0.0f, 14.0f, 0.0f);
  light->Transform.RotateZ(static_cast<float>(i) * kLightStep);
}

void SetAlpha(JUX::OBJECT* obj, float a) {
  if (obj) SetObjectAlpha(obj, a);
}
}  // namespace

CL_NEONPILLAR::CL_NEONPILLAR(int bulbs, JUX::OBJECT* parent)
    : fOnSpeed(20.0f),
      fOffSpeed(bulbs ? 5.0f : 3.0f),
      fUpdateSpeed(0.0f),
      pParent(parent),
      iBulb(-1),
      pSlave{nullptr, nullptr},
      bPlayedSparkSound(0),
      bLightBulbs(bulbs),
      fModeUpdateSpeed(0.05f),
      iModeData(0),
      eMode(NEON_MODE_NONE) {
  // Sparks of a breaking tube; the owner spawns them where it wants them.
  SparkPar.pModel = CL_AssetManager ? CL_AssetManager->GetAssetObjectDirect(BPART_PARTICLES_STARBURST1) : nullptr;
  SparkPar.vColors[0] = JUX::VECTOR3(1.0f, 1.0f, 1.0f);
  SparkPar.vStartBaseVel = JUX::VECTOR3(0.0f, 1.0f, 100.0f);
  SparkPar.InitVelDistribution = CLP_BOX;
  SparkPar.vInitVelRandomLimit = JUX::VECTOR3(10.0f, 10.0f, 20.0f);
  SparkPar.vStartBaseAccel = JUX::VECTOR3(0.0f, 0.0f, -300.0f);
  SparkPar.AlphaBehaviour = CLP_DOWN;
  SparkPar.fAlphaSpeed = 1.0f;
  SparkPar.vInitSpinRandomLimit = JUX::VECTOR3(0.0f, 9.42478f, 0.0f);

  for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
    pOnSub[i] = pOffSub[i] = nullptr;
    // A bulb sits inside a holder because PlaceLight resets the transform of what it places; the
    // lean is kept on the inner model, where that reset cannot reach it. Light 4, at 90 degrees,
    // leans 45 degrees and light 12 leans -45.
    if (bulbs) {
      pOn[i] = new JUX::OBJECT;
      pOff[i] = new JUX::OBJECT;
      pOnSub[i] = CloneAsset(BCOMMON_COMMON_BULBON);
      pOffSub[i] = CloneAsset(BCOMMON_COMMON_BULBOFF);
      // Each bulb leans with its place round the pillar.
      const float lean = sinf(static_cast<float>(i) * kLightStep) * 45.0f * kDegrees;
      for (JUX::OBJECT* sub : {pOnSub[i], pOffSub[i]}) {
        if (!sub) continue;
        sub->Transform.RotateY(lean);
      }
      if (pOnSub[i]) *pOn[i] += pOnSub[i];
      if (pOffSub[i]) *pOff[i] += pOffSub[i];
    } else {
      pOn[i] = CloneAsset(BCOMMON_COMMON_NEONON);
      pOff[i] = CloneAsset(BCOMMON_COMMON_NEONOFF);
    }
    for (JUX::OBJECT* light : {pOn[i], pOff[i]}) {
      if (!light) continue;
      *this += light;
      PlaceLight(light, i, bulbs, 1.0f);
    }
    SetAlpha(pOn[i], kDark);
    fGlowTarget[i] = fGlowCurrent[i] = kDark;
  }
}

CL_NEONPILLAR::~CL_NEONPILLAR() = default;

// Alphas are not written here but by the next Move. The mode and its timer run on, so a running
// pattern sets new targets at its next step.
void CL_NEONPILLAR::Reset() {
  for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
    fGlowTarget[i] = fGlowCurrent[i] = 0.0f;
    PlaceLight(pOn[i], i, bLightBulbs, 1.0f);
    PlaceLight(pOff[i], i, bLightBulbs, 1.0f);
  }
}

void CL_NEONPILLAR::SetColor(int player) {
  for (JUX::OBJECT* light : pOn) SetObjectToControllerColor(light, player);
}

// The pointer is only borrowed: clear the slot with null before the slave is destroyed. Other
// slots are ignored.
void CL_NEONPILLAR::SetSlave(CL_NEONPILLAR* pillar, int slot) {
  if (slot >= 0 && slot < 2) pSlave[slot] = pillar;
}

void CL_NEONPILLAR::Step() {
  switch (eMode) {
    case NEON_MODE_TRAIL_CW:
    case NEON_MODE_TRAIL_CCW:
      iModeData += eMode == NEON_MODE_TRAIL_CW ? 1 : -1;
      // The remainder of a negative number is negative in C++, so 16 is added and the remainder
      // taken again: -1 becomes 15.
      iModeData = ((iModeData % NEONPILLAR_NUMLIGHTS) + NEONPILLAR_NUMLIGHTS) % NEONPILLAR_NUMLIGHTS;
      for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) fGlowTarget[i] = kDark;
      // Lights every fourth lamp: position 3 gives 3, 7, 11 and 15.
      for (int k = 0; k < NEONPILLAR_NUMLIGHTS; k += 4) fGlowTarget[(iModeData + k) % NEONPILLAR_NUMLIGHTS] = kLit;
      break;
    case NEON_MODE_FLASH: {
      const float target = iModeData == 0 ? kDark : kLit;
      iModeData = iModeData == 0 ? 1 : 0;
      for (float& t : fGlowTarget) t = target;
      break;
    }
    case NEON_MODE_SLOW_GLOW:
      // Light 0 decides the direction for the whole ring. From 0.001 the targets climb by 0.05 a
      // step to about 0.751, then fall again; between the bounds the direction is kept.
      if (fGlowTarget[0] <= 0.02f)
        iModeData = 1;
      else if (fGlowTarget[0] >= 0.75f)
        iModeData = -1;
      for (float& t : fGlowTarget) t += 0.05f * static_cast<float>(iModeData);
      break;
    case NEON_MODE_BROKEN:
      // iModeData counts the flickers left in the burst. The long wait set here runs before the
      // first of them.
      if (iModeData < 1) {
        // A quiet spell, then a burst of flickers on one light.
        fModeUpdateSpeed = 1.0f + JUX::LooksRandomF(3.0f);
        iBulb = -1;
        bPlayedSparkSound = 0;
        iModeData = 2 + JUX::LooksRandom(3);
      } else {
        bPlayedSparkSound = 1;
        iModeData -= 1;
        // Flickers come 0.01 seconds apart. iBulb is -1 only after a quiet spell, so the draw
        // below picks one light from 5 to 11 and the whole burst stays on it.
        fModeUpdateSpeed = 0.01f;
        while (iBulb < 5 || iBulb > 11) iBulb = JUX::LooksRandom(16);
        for (float& t : fGlowTarget) t = kDark;
        fOffSpeed = 1.0f;
        // Jumps straight to full while the target is dark, so Move fades it out at the slow
        // fOffSpeed set above. A slave fades by its own speed and target.
        fGlowCurrent[iBulb] = 1.0f;
        for (CL_NEONPILLAR* slave : pSlave)
          if (slave) slave->fGlowCurrent[iBulb] = 1.0f;
      }
      break;
    default:
      break;
  }
}

void CL_NEONPILLAR::Move(float dt) {
  const bool trail = eMode == NEON_MODE_TRAIL_CW || eMode == NEON_MODE_TRAIL_CCW;
  for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
    float& cur = fGlowCurrent[i];
    float& target = fGlowTarget[i];
    // Stops at the target instead of overshooting, which would make the light jitter. At 20 per
    // second it lights in 0.05 seconds, while a tube at 3 takes a third of a second to go out and
    // so leaves a tail behind a trail.
    if (cur < target) {
      cur += fOnSpeed * dt;
      if (cur > target) cur = target;
    } else if (cur > target) {
      cur -= fOffSpeed * dt;
      if (cur < target) cur = target;
    }
    cur = cur < 0.0f ? 0.0f : (cur > 1.0f ? 1.0f : cur);
    target = target < 0.0f ? 0.0f : (target > 1.0f ? 1.0f : target);
    SetAlpha(pOn[i], cur);
    SetAlpha(pOff[i], 1.0f - cur);
    // In a trail, bulbs swell with their glow, up to a quarter larger. Other modes leave the size
    // alone, so Reset is what restores it.
    if (bLightBulbs && trail) {
      PlaceLight(pOn[i], i, 1, 1.0f + 0.25f * cur);
      PlaceLight(pOff[i], i, 1, 1.0f + 0.25f * cur);
    }
  }
  fUpdateSpeed -= dt;
  // At most one step per call. Adding the interval keeps the leftover time, so the pattern holds
  // its average pace at uneven frame rates.
  if (fUpdateSpeed <= 0.0f) {
    Step();
    fUpdateSpeed += fModeUpdateSpeed;
  }
  JUX::OBJECT::Move(dt);
}
