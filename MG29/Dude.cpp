/*
 * Runs one player a frame as a chain: stick and button are filled, the wheel's DoWheelState takes
 * them and answers with a track to play, and Animate turns that answer into a blend or a switch.
 * The computer's side is a state machine that reads the wheel and writes the same two inputs a
 * person's pad does. From frame to frame it carries its state, a timer, a miss count and the
 * result it is after. Tracks are asked for by their unmirrored number and mirrored on the way to
 * the animation.
 */
#include "MG29/Dude.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG29/MiniMain.h"
#include "MG29/wheel.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG29 {

namespace {
constexpr float kLeverPush = 0.8f;
constexpr float kBlend = 0.2f;
constexpr float kBackToIdle = 0.15f;
constexpr int kMaxMisses = 5;
constexpr int kMissDraws = 30;
}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model, int) : Index(index & 3), pModel(model) {
  MGB_Attach(this, pModel);
  pAnim = MGB_NewModelAnim(pModel, NUM_ANIMS);
  *this += pAnim;
  const eANIM idle = GetTrueAnim(ANIM_IDLE);
  pAnim->SwitchToTrack(idle, fAnimSpeeds[idle]);
  pAnim->Update(0.0f);
  // The players idle out of step.
  if (pAnim->fEndTimes) pAnim->fTime = JUX::LooksRandomF(pAnim->fEndTimes[idle]);
  Place();
  mAIMode = 1;
  mAIState = AI_INIT;
}

DUDE::~DUDE() {}

void DUDE::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

// Slots 1 and 3 get the track five further on, so ANIM_LEVER_BACK (3) becomes 8. ANIM_NONE and
// tracks already mirrored pass unchanged, so a second call does no harm.
eANIM DUDE::GetTrueAnim(eANIM anim) const {
  if ((Index & 1) && anim >= ANIM_IDLE && anim < ANIM_MIRROR_FIRST) return static_cast<eANIM>(anim + ANIM_MIRROR_FIRST);
  return anim;
}

eANIM DUDE::GetBaseAnim(eANIM track) {
  return track >= ANIM_MIRROR_FIRST ? static_cast<eANIM>(track - ANIM_MIRROR_FIRST) : track;
}

// Forward wins in the mixed corners: down-left and up-right both give 1, because down and right
// are tested before up and left.
int DUDE::DetermineLeverDir() const {
  if (vJoy.y < -kLeverPush) return 1;
  if (vJoy.x > kLeverPush) return 1;
  if (vJoy.y > kLeverPush || vJoy.x < -kLeverPush) return -1;
  return 0;
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
}

// One draw of 0 to 99 falls into stacked bands: with no misses the odds are 16 and 16, so 0 to 15
// is a hit, 16 to 31 a wildcard and 32 upward a miss. The evaluation comes first because
// mMostLights is read right after it; its return value is not needed.
void DUDE::SetAIDesiredResult() {
  mpWheel->EvaluateForBestScore(0);
  const eLIGHT most = mpWheel->mMostLights;
  const sAIProbability& odds = AIProb[mAINumMisses < kMaxMisses ? mAINumMisses : kMaxMisses];
  const int r = JUX::Random(100);
  if (r < odds.prob[0]) {
    mAIDesiredResult = RESULT_HIT;
    mAIDesiredLight = most;
  } else if (r < odds.prob[0] + odds.prob[1]) {
    mAIDesiredResult = RESULT_WILDCARD;
    mAIDesiredLight = LIGHT_ANY;
  } else {
    mAIDesiredResult = RESULT_MISS;
    int n = 0;
    do mAIDesiredLight = static_cast<eLIGHT>(JUX::Random(kColours));
    while (mAIDesiredLight != most && ++n < kMissDraws);
    if (mAIDesiredLight != most) mAIDesiredLight = static_cast<eLIGHT>((most + 1) % kColours);
  }
}

// For a miss, mAIDesiredLight is the light to avoid: another numbered light stops the cycle, while
// wildcards and an inactive socket are let pass.
int DUDE::StopsHere(eLIGHT light) const {
  switch (mAIDesiredResult) {
    case RESULT_HIT:
      return light == mAIDesiredLight;
    case RESULT_WILDCARD:
      return light > LIGHT4;
    default:
      return light >= LIGHT0 && light <= LIGHT4 && light != mAIDesiredLight;
  }
}

// Stick and button are cleared on every call, so a push or a press lasts one frame. AISpinDecision
// gives the direction to turn, or 0 when the socket at the pointer is the one to cycle. A wheel
// state that does not fit leads to AI_ERROR, which the default case turns back into AI_INIT a
// frame later.
void DUDE::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  CWheel* w = mpWheel;
  if (!w) return;
  // 1. A busy wheel (completing, blasting, swapping, not yet started).
  if (!w->mValid) mAIState = AI_INIT;
  // 2.
  switch (mAIState) {
    case AI_INIT:
      if (w->mState == WS_STATIONARY) {
        // Retries on a socket re-enter at AI_WAITING_TO_START_CYCLE, past this reset, so their
        // miss count survives.
        mAINumMisses = 0;
        if (w->AISpinDecision()) {
          mAIState = AI_WAITING_TO_START_SPIN;
          mAITimer = 0.0f;
        } else {
          mAIState = AI_WAITING_TO_START_CYCLE;
          mAITimer = 0.3f + JUX::RandomF(0.4f);
        }
      } else if (w->mState == WS_LIGHT_ACTIVE) {
        // A cycle it did not start: stop it.
        bAction1 = 1;
        mAIState = AI_ERROR;
      }
      break;
    case AI_WAITING_TO_START_SPIN: {
      mAITimer -= dt;
      if (w->mState != WS_STATIONARY) {
        mAIState = AI_ERROR;
        break;
      }
      if (mAITimer > 0.0f) break;
      const int d = w->AISpinDecision();
      if (d) {
        // A push sideways for one frame: left pulls the lever back, which
        // turns the wheel to the socket at step +1.
        vJoy.x = static_cast<float>(-d);
        mAIState = AI_INIT;
      } else {
        mAIState = AI_ERROR;
      }
      break;
    }
    case AI_WAITING_TO_START_CYCLE:
      mAITimer -= dt;
      if (mAITimer > 0.0f) break;
      if (w->AISpinDecision()) {
        mAIState = AI_ERROR;
        break;
      }
      SetAIDesiredResult();
      bAction1 = 1;
      mAITimer = 0.4f + JUX::RandomF(0.5f);
      mAIState = AI_LIGHT_CYCLING;
      break;
    case AI_LIGHT_CYCLING:
      mAITimer -= dt;
      // Once it has run out the timer stays at or below 0, so the light is checked every frame
      // until one fits.
      if (mAITimer > 0.0f) break;
      if (w->mState != WS_LIGHT_ACTIVE) {
        mAIState = AI_ERROR;
        break;
      }
      if (StopsHere(w->CurrentSocket()->mLight)) {
        bAction1 = 1;
        mAITimer = 0.5f + JUX::RandomF(0.5f);
        mAIState = AI_WAITING_AFTER_CYCLE;
      }
      break;
    case AI_WAITING_AFTER_CYCLE:
      mAITimer -= dt;
      if (mAITimer > 0.0f) break;
      if (w->AISpinDecision()) {
        mAIState = AI_INIT;
      } else {
        // The socket still needs cycling: again, with better odds.
        ++mAINumMisses;
        mAITimer = 0.0f;
        mAIState = AI_WAITING_TO_START_CYCLE;
      }
      break;
    default:
      mAIState = AI_INIT;
      break;
  }
}

// A request that arrives during a blend is dropped, not queued. ANIM_IDLE counts as no request,
// since the return to rest is decided here.
void DUDE::Animate(eANIM anim, float dt) {
  if (!pAnim || pAnim->bBlending) return;
  const eANIM cur = static_cast<eANIM>(pAnim->iCurTrack);
  const eANIM base = GetBaseAnim(cur);
  const int lightActive = mpWheel && mpWheel->mState == WS_LIGHT_ACTIVE;
  const eANIM want = anim > ANIM_IDLE ? GetTrueAnim(anim) : ANIM_NONE;
  if (base >= ANIM_PRESS_BUTTON && base <= ANIM_LEVER_FORWARD) {
    if (want != ANIM_NONE) {
      pAnim->BlendToTrack(want, fAnimSpeeds[want], kBlend);
      return;
    }
    const float end = pAnim->fEndTimes && cur < pAnim->iNumTracks ? pAnim->fEndTimes[cur] : 0.0f;
    // Example: a lever track at speed 6 that ends at 3.0 and stands at 2.85 would reach 2.95 with
    // a dt of 1/60, past 2.9, so the blend takes 0.15 / 6 = 0.025 s. Without end times, end is 0
    // and the blend takes no time.
    if (pAnim->fTime + pAnim->fSpeed * dt > end - 0.1f) {
      // Back to rest over what is left of the track.
      const float left = pAnim->fSpeed > 0.0f ? (end - pAnim->fTime) / pAnim->fSpeed : 0.0f;
      const eANIM rest = GetTrueAnim(lightActive ? ANIM_IDLE2 : ANIM_IDLE);
      pAnim->BlendToTrack(rest, 1.0f, left > 0.0f ? left : 0.0f);
    }
    return;
  }
  if (want != ANIM_NONE) {
    if (base == ANIM_IDLE2)
      pAnim->BlendToTrack(want, fAnimSpeeds[want], kBlend);
    else
      pAnim->SwitchToTrack(want, fAnimSpeeds[want]);
  } else if (!lightActive && base == ANIM_IDLE2) {
    pAnim->BlendToTrack(GetTrueAnim(ANIM_IDLE), 1.0f, kBackToIdle);
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2.
  const eANIM anim = mpWheel ? mpWheel->DoWheelState(bAction1, DetermineLeverDir(), dt) : ANIM_NONE;
  // 3, 4.
  if (pAnim) pAnim->Update(dt);
  Animate(anim, dt);
  // 5.
  Place();
}

}  // namespace MINIGAME_MG29
