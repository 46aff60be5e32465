/*
 * Drives one player's broom figure through a shot as a state machine: pull back, swing, follow
 * through, turn, walk, arrive. DUDE::Move runs the step of the current state, which sets the
 * walking direction, the remaining turn and the animation track, and a shared tail then applies
 * them. Game and figure meet in two places: bForwardMotionDone, raised here when the broom hits
 * and cleared by MINIGAME::Move as it launches the puck, and SetDudeState, with which the game
 * starts the walk and later readies the figure.
 */
#include "MG01/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "MG01/Arrow.h"
#include "MG01/MiniMain.h"
#include "MG01/Puck.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG01 {

namespace {
constexpr float kSwingHit = 0.48f;  // the swing's time at which the broom meets the puck
constexpr float kLaneStep = 60.0f;  // between the standing points of neighbouring lanes
}  // namespace

// Interpolates in the last row whose from is not above t, so the table must stay sorted. For t =
// 0.4 that is the first row: 1.392 + 0.24 / 0.49 * 0.203, about 1.49.
float PullBackPower(float t) {
  struct Segment {
    float from, t0, span, p0, p1;
  };
  static const Segment kTable[] = {{0.15f, 0.16f, 0.49f, 1.392f, 1.595f}, {0.65f, 0.66f, 0.24f, 1.624f, 1.827f},
                                   {0.9f, 0.91f, 0.29f, 1.856f, 2.001f},  {1.2f, 1.21f, 0.29f, 2.03f, 2.146f},
                                   {1.5f, 1.51f, 0.14f, 2.175f, 2.32f},   {1.65f, 1.66f, 0.14f, 2.349f, 2.9f}};
  if (t < 0.15f) return 1.363f;
  const Segment* s = &kTable[0];
  for (const Segment& k : kTable)
    if (t >= k.from) s = &k;
  return s->p0 + (t - s->t0) / s->span * (s->p1 - s->p0);
}

DUDE::DUDE(int player, JUX::OBJECT* model) : Index(player), pModel(model) {
  if (pModel) *this += pModel;
  // The model's animation clock is its root (or the first node below it).
  pAnim = MGB_NewModelAnim(pModel, DUDE_NUMTRACKS);
  *this += pAnim;
  pAnim->SwitchToTrack(TRACK_STAND, 1.0f);
  vPosition = gDudeStartPos[player & 3];
  iCurrentLane = player;
  iDudeState = DUDE_READY;
  fRotSpeed = 5.75f + JUX::RandomF(0.7f);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

void DUDE::SetDudeState(int state, int lane) {
  iDudeState = state;
  iCurrentLane = lane;
}

int DUDE::TrackIs(int track) const {
  return pAnim->bBlending ? pAnim->iNextTrack == track : pAnim->iCurTrack == track;
}

// Gives 0 for a missing track, which Swing takes as a swing that cannot reach the puck.
float DUDE::TrackEnd(int track) const {
  return pAnim->fEndTimes && track < pAnim->iNumTracks ? pAnim->fEndTimes[track] : 0.0f;
}

void DUDE::PullBack(float dt, float charge, int shot) {
  if (!pAnim->bBlending && pAnim->iCurTrack != TRACK_SWING) pAnim->BlendToTrack(TRACK_SWING, 0.0f, 0.25f);
  // The broom goes back as the charge rises.
  const float held = 0.5f * (1.0f - charge / kFullCharge);
  // The swing track is posed by the charge: 0 holds it at 0.5 s, close to the hit, and full charge
  // at 0. During a blend the time belongs to the incoming track, hence the two writes.
  if (pAnim->bBlending && pAnim->iNextTrack == TRACK_SWING) pAnim->fNextTime = held;
  if (!pAnim->bBlending && pAnim->iCurTrack == TRACK_SWING) pAnim->fTime = held;
  // Half a second of pulling gives 0.99, which PullBackPower turns into about 1.90.
  fAnimPullBackTime += 1.98f * dt;
  MINIGAME* mg = MINIGAME::Live();
  ARROW* arrow = mg ? mg->pLaneArrows[Index] : nullptr;
  const int released = arrow && (arrow->iHumanMode == 2 || arrow->iAIArrowMode == 2);
  // A full charge starts the swing even when nobody has let go.
  if (!released && charge < kFullCharge) return;
  const float speed = charge < 1.363f ? 1.128f : charge * 2.4f / kFullCharge;
  if (pAnim->bBlending)
    pAnim->fNextSpeed = speed;
  else
    pAnim->fSpeed = speed;
  fLaunchSpeed = charge < 1.363f ? 0.47f : charge / kFullCharge;
  if (mg && mg->pPucks[shot & 3][Index]) mg->pPucks[shot & 3][Index]->SetPower(PullBackPower(fAnimPullBackTime));
  bForwardMotionDone = 0;
  iDudeState = DUDE_SWING;
}

void DUDE::Swing() {
  // A figure whose swing track is too short to reach the puck (or missing)
  // would never shove: the shot would hang until the clock ran out. Such a
  // swing meets the puck at once.
  const int cannotReach = TrackEnd(TRACK_SWING) <= kSwingHit;
  if (cannotReach || (!pAnim->bBlending && pAnim->iCurTrack == TRACK_SWING && pAnim->fTime > kSwingHit)) {
    bForwardMotionDone = 1;
    iDudeState = DUDE_FOLLOWTHROUGH;
  }
}

void DUDE::FollowThrough(float dt) {
  const float end = TrackEnd(TRACK_SWING);
  // Looks one step ahead, so the end is caught before Update at the end of Move runs past it.
  if (!pAnim->bBlending && pAnim->iCurTrack == TRACK_SWING && pAnim->fSpeed > 0.0f &&
      pAnim->fTime + pAnim->fSpeed * dt >= end) {
    if (JUX::Random(100) <= 6) {
      if (CL_AudioManager) CL_AudioManager->PlayRandomMGVoiceReaction(Index, 1);
      pAnim->SwitchToTrack(TRACK_REACTION, 0.8f);
    } else {
      pAnim->fSpeed = -1.0f;  // the broom comes back
    }
  }
  // The negative speed tells the returning broom from the forward stroke, which passes the same
  // times.
  if (!pAnim->bBlending && pAnim->iCurTrack == TRACK_SWING && pAnim->fTime < 0.49f && pAnim->fSpeed < 0.0f)
    pAnim->BlendToTrack(TRACK_STAND, 1.0f, 0.2f);
  if (!pAnim->bBlending && pAnim->iCurTrack == TRACK_REACTION &&
      pAnim->fTime + pAnim->fSpeed * dt >= TrackEnd(TRACK_REACTION))
    pAnim->SwitchToTrack(TRACK_STAND, 1.0f);
  v3TargetRotation.z = (iCurrentLane == 1 || iCurrentLane == 3) ? MGB_PI / 2 : -MGB_PI / 2;
}

void DUDE::Turn() {
  if (!pAnim->bBlending && pAnim->iCurTrack != TRACK_WALK) pAnim->BlendToTrack(TRACK_WALK, 0.38f, 0.6f);
  // Move takes off a share of this remainder each frame, so the turn slows as it nears the target
  // and counts as done within 0.01 radians.
  fRotAngle = v3TargetRotation.z - vRotation.z;
  if (std::fabs(fRotAngle) > 0.01f) return;
  if (iCurrentLane == 0 || iCurrentLane == 2) {
    vJoy = JUX::VECTOR3(-1, 0, 0);
    fSwapDistance = kLaneStep;
  } else {
    // Two legs of (30, -20) and (30, 20) add up to the same 60 units along x that the partner
    // walks straight.
    v3Slope = JUX::VECTOR3(30, -20, 0);
    v3Slope.Normalize();
    vJoy = v3Slope;
    fSwapDistance = 2.0f * std::sqrt(30.0f * 30.0f + 20.0f * 20.0f);
  }
  if (!pAnim->bBlending && pAnim->iCurTrack == TRACK_WALK) {
    fAdditionalWalkSpeed = 0.76f * 1.3f + JUX::RandomF(0.2f);
    pAnim->fSpeed = fAdditionalWalkSpeed;
  }
  iDudeState = DUDE_WALKING;
}

void DUDE::Walk() {
  const JUX::VECTOR3& from = gDudeStartPos[iCurrentLane & 3];
  float walked;
  if (iCurrentLane == 1 || iCurrentLane == 3) {
    const float dx = vPosition.x - from.x, dy = vPosition.y - from.y;
    // This is the straight-line distance from the start, 36.1 at the corner. Flipping y makes vJoy
    // differ from v3Slope, so the turn back happens once.
    walked = std::sqrt(dx * dx + dy * dy);
    // Half way it turns back towards the line: it passes behind its partner.
    if (walked >= fSwapDistance / 2 && vJoy == v3Slope) vJoy.y = -vJoy.y;
  } else {
    walked = std::fabs(vPosition.x - from.x);
  }
  const int moving = !(vJoy == JUX::VECTOR3(0, 0, 0));
  if (moving) {
    v3TargetRotation.z = GetZAngle(vJoy.x, vJoy.y);
    fRotAngle = SignedAngleDiff(vRotation.z, v3TargetRotation.z);
  }
  // Back on its starting row the detouring figure is only 60 from the start, short of the 72.1 in
  // fSwapDistance, so there the y limit ends the walk.
  if (walked < fSwapDistance && vPosition.y <= -65.0f && moving) return;
  if (vPosition.y > -65.0f) vPosition.y = -65.0f;
  if (!pAnim->bBlending && pAnim->iCurTrack != TRACK_STAND)
    pAnim->BlendToTrack(TRACK_STAND, 1.0f, 0.4f + JUX::RandomF(0.04f) - 0.02f);
  // Makes moving false from the next frame on, so this closing part repeats until the figure faces
  // angle 0.
  vJoy = JUX::VECTOR3(0, 0, 0);
  v3TargetRotation.z = 0.0f;
  fRotAngle = -vRotation.z;
  if (std::fabs(fRotAngle) <= 0.01f) {
    fRotAngle = 0.0f;
    iDudeState = DUDE_ARRIVED;
  }
}

void DUDE::Move(float dt, float charge, int shot) {
  switch (iDudeState) {
    case DUDE_READY:
      v3TargetRotation.z = vRotation.z;
      vJoy = v3Slope = JUX::VECTOR3(0, 0, 0);
      fRotAngle = fSwapDistance = fAdditionalWalkSpeed = fAnimPullBackTime = 0.0f;
      break;
    case DUDE_PULLBACK:
      PullBack(dt, charge, shot);
      break;
    case DUDE_SWING:
      Swing();
      break;
    case DUDE_FOLLOWTHROUGH:
      FollowThrough(dt);
      break;
    case DUDE_TURNING:
      Turn();
      break;
    case DUDE_WALKING:
      Walk();
      break;
    default:
      break;
  }
  // States that neither turn nor walk rely on READY having zeroed fRotAngle and vJoy.
  vRotation.z += fRotAngle * fRotSpeed * dt;
  vPosition += vJoy * ((40.0f + fAdditionalWalkSpeed) * dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG01
