/*
 * Runs one player's figure, steered by a person or by the computer. Move fills the stick, copies
 * it to the velocity, parts players who touch, walks, updates the rings and then runs the step of
 * the current state. Walking happens in the idle and seek states alone. The figure and its crab
 * watch each other: iCrab marks the hands as full, while the crab reads the figure's state and
 * toss animation to know when to leave. fSearchTime paces the computer player, which picks a new
 * goal once it is negative.
 */
#include "MG06/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG06/Crab.h"
#include "MG06/Grouper.h"
#include "MG06/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG06 {

namespace {
const float fAnimSpeeds[ANIM_NUMBER] = {0.75f, 1.3f, 1.17f, 1.6f, 1.0f, 1.1f};
const JUX::VECTOR3 gDudeStartPos[4] = {{-108, 37, 0}, {37, 108, 0}, {-37, -108, 0}, {108, -37, 0}};
// Turns the players inward: pi / 2 points along +x, for the one who starts at x = -108.
const float kStartHeading[4] = {MGB_PI / 2, MGB_PI, 0.0f, 3 * MGB_PI / 2};
// The squares of 40, 75 and 24, for comparison with Length2.
constexpr float kSlapReach2 = 1600.0f;
constexpr float kThrowReach2 = 5625.0f;
constexpr float kPushReach2 = 576.0f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
int Moving(const JUX::VECTOR3& v) {
  return std::fabs(v.x) > 1e-6f || std::fabs(v.y) > 1e-6f || std::fabs(v.z) > 1e-6f;
}
}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* ring, JUX::OBJECT* ringSmall, JUX::OBJECT* ringHit)
    : Index(index & 3), pModel(model), pRing(ring), pRingSmall(ringSmall), pRingHit(ringHit) {
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE]);
  for (JUX::OBJECT* o : {pModel, pRing, pRingSmall, pRingHit})
    if (o) *this += o;
  vRotation = JUX::VECTOR3(0, 0, kStartHeading[Index]);
  v3TargetRotation = vRotation;
  vPosition = gDudeStartPos[Index];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  for (JUX::OBJECT* r : {pRing, pRingSmall}) {
    if (!r) continue;
    r->Transform.SetTranslation(0, 0, 0.35f);
    r->SetRender(0);
  }
  if (pRingHit) {
    pRingHit->Transform.SetTranslation(0, 0, 25);
    pRingHit->SetRender(0);
  }
  pHandDummy = MGB_FindObject(pModel, "CrabDummy");
  // CRAB::Place copies this node's world transform to a carried crab, and lets the crab ride above
  // the head when there is none.
  if (pHandDummy) pHandDummy->AddWorldTransform();
}

DUDE::~DUDE() {}

int DUDE::Blending() const { return pAnim->bBlending; }

void DUDE::BlendTo(int track, float seconds) { pAnim->BlendToTrack(track, fAnimSpeeds[track], seconds); }

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
}

// Between goals vJoy is left alone here, so the figure walks on in a straight line until
// fSearchTime, run down by StepSeek, falls below zero.
void DUDE::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  bAction1 = 0;
  if (iCrab > -1) {
    if (bWaiting4Grouper) {
      const float r1 = JUX::RandomF(8.0f), r2 = JUX::RandomF(8.0f);
      // StepSeek found the fish not ready, so the player heads for a random spot within 4 of the
      // centre on each axis for 1 to 1.2 seconds, then tries the mouth again.
      vJoy = JUX::VECTOR3(r1 - 4.0f, r2 - 4.0f, 0) - vPosition;
      bWaiting4Grouper = 0;
      fSearchTime = 1.0f + JUX::RandomF(0.2f);
    } else if (fSearchTime < 0.0f) {
      vJoy = mg->pGrouper[Index]->v3MouthLoc - vPosition;
      vJoy.z = 0;
      fSearchTime = 3.5f + JUX::RandomF(0.5f);
    }
    return;
  }
  if (fSearchTime < 0.0f) {
    // About half of the choices go for the nearest crab, starting the comparison at 224, the
    // others for the farthest, starting at 0. About a third also count crabs that a player is
    // holding.
    const int nearest = JUX::Random(100) <= 49;
    const int takeHeld = JUX::Random(100) <= 32;
    float best = nearest ? 224.0f : 0.0f;
    int crab = -1;
    for (int c = 0; c < kCrabs; ++c) {
      const CRAB* k = mg->pCrabs[c];
      const int free = k->iState == CRAB_IDLE || k->iState == CRAB_FLEE;
      if (!free && !(takeHeld && k->iState == CRAB_CAUGHT)) continue;
      const JUX::VECTOR3 d = k->vPosition - vPosition;
      const float dist = std::sqrt(d.x * d.x + d.y * d.y);
      if (nearest ? dist < best : dist > best) best = dist, crab = c;
    }
    float bestPlayer = 224.0f;
    int player = -1;
    for (int i = 0; i < 4; ++i) {
      const DUDE* o = mg->pDude[i];
      if (i == Index || o->iDudeState == DUDE_DAZE) continue;
      const JUX::VECTOR3 d = o->vPosition - vPosition;
      const float dist = std::sqrt(d.x * d.x + d.y * d.y);
      if (dist < bestPlayer) bestPlayer = dist, player = i;
    }
    if (crab >= 0) {
      vJoy = mg->pCrabs[crab]->vPosition - vPosition;
      vJoy.z = 0;
      fSearchTime = 1.25f + JUX::RandomF(0.5f);
    } else if (player >= 0) {
      vJoy = mg->pDude[player]->vPosition - vPosition;
      fSearchTime = 0.75f;
    }
    return;
  }
  int inPlay = 0;
  // Relies on the order of CRAB_STATE: idle, flee, caught and release count as in play, while
  // thrown, limbo and spitted do not.
  for (const CRAB* k : mg->pCrabs) inPlay |= k->iState <= CRAB_RELEASE;
  for (int i = 0; i < 4; ++i) {
    const DUDE* o = mg->pDude[i];
    if (i == Index || o->iDudeState == DUDE_DAZE) continue;
    if ((o->vPosition - vPosition).Length2() >= kSlapReach2) continue;
    // A player in reach is slapped if he carries a crab, or in any case when no crab is in play.
    if (!inPlay || o->iCrab > -1) bAction1 = 1;
  }
}

// Refuses a heading rather than a place: beyond an edge the stick may still point inward, so a
// player who is outside can walk back.
int DUDE::CheckBoundaryCollisions(JUX::VECTOR3 p) {
  const float f = GetZAngle(vJoy.x, vJoy.y);
  int region = NO_BOUNDARY;
  for (int c = 0; c < 4 && region == NO_BOUNDARY; ++c)
    if ((p - gCornerCentres[c]).Length2() < kCornerRadius2) region = c;
  if (region == NO_BOUNDARY) {
    if (p.y > kHalfSide) region = NORTH_SIDE;
    else if (p.y < -kHalfSide) region = SOUTH_SIDE;
    else if (p.x < -kHalfSide) region = WEST_SIDE;
    else if (p.x > kHalfSide) region = EAST_SIDE;
  }
  int refused = 0;
  switch (region) {
    case NW_CORNER: case NE_CORNER: case SE_CORNER: case SW_CORNER: {
      const int upper = region == NW_CORNER || region == NE_CORNER;
      // A coordinate beyond the side is pulled back before the tangents are taken.
      if (upper ? p.y > kHalfSide : p.y < -kHalfSide) p.y = upper ? 111.0f : -111.0f;
      else if (region == NW_CORNER || region == SW_CORNER ? p.x < -kHalfSide : p.x > kHalfSide)
        p.x = region == NW_CORNER || region == SW_CORNER ? -111.0f : 111.0f;
      const JUX::VECTOR3 r = p - gCornerCentres[region];
      // The two headings square to the line from the corner's centre. At the north-east, r = (-10,
      // -10) gives 7 pi / 4 and 3 pi / 4, and headings between them, such as 5 pi / 4 to the
      // south-west, pass. The lower corners test the refused half instead, because their allowed
      // half runs through 0.
      const float t1 = GetZAngle(r.y, -r.x), t2 = GetZAngle(-r.y, r.x);
      refused = upper ? !(t2 < f && f < t1) : (t1 < f && f < t2);
      break;
    }
    // Heading 0 is +y and pi / 2 is +x, so the north side lets pi / 2 to 3 pi / 2 through. Walking
    // exactly along an edge passes on all four sides.
    case NORTH_SIDE: refused = !(f >= MGB_PI / 2 && f <= 3 * MGB_PI / 2); break;
    case SOUTH_SIDE: refused = f > MGB_PI / 2 && f < 3 * MGB_PI / 2; break;
    case WEST_SIDE: refused = f > MGB_PI && f < MGB_TWOPI; break;
    case EAST_SIDE: refused = f > 0.0f && f < MGB_PI; break;
    default: break;
  }
  // The next countdown in StepSeek takes this below zero, so a computer player picks a new goal
  // instead of pushing against the edge.
  if (refused) fSearchTime = 0.0f;
  return refused;
}

void DUDE::CheckDudeCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < 4; ++i) {
    DUDE* o = mg->pDude[i];
    if (i == Index) continue;
    JUX::VECTOR3 d = o->vPosition - vPosition;
    if (d.Length2() >= kPushReach2) continue;
    // Both are placed 12.12 from the midpoint, 24.24 apart. A standing player is not moved, so
    // from 20 apart the gap first grows to 10 + 12.12 = 22.12.
    const JUX::VECTOR3 m = (o->vPosition + vPosition) * 0.5f;
    d.Normalize();
    if (o->v3Velocity.Length2() > 0.0f) {
      const JUX::VECTOR3 to = m + d * (12.0f * 1.01f);
      if (!CheckBoundaryCollisions(to)) {
        o->vPosition = to;
        o->Transform.SetTranslation(to);
      }
    }
    const JUX::VECTOR3 back = m - d * (12.0f * 1.01f);
    if (!CheckBoundaryCollisions(back)) {
      vPosition = back;
      Transform.SetTranslation(back);
    }
  }
}

// Decides for people: the fish must be waiting, its mouth within 75 and less than a quarter turn
// off the heading. For a computer player StepSeek tests the fish and the distance but not the
// facing.
int DUDE::Throw() {
  MINIGAME* mg = MINIGAME::Live();
  if (iCrab < 0) return 0;
  const GROUPER* g = mg->pGrouper[Index];
  if (g->iState != G_WAIT_TO_EAT) return 0;
  const JUX::VECTOR3 d = g->v3MouthLoc - vPosition;
  if (d.Length2() >= kThrowReach2) return 0;
  return AngleDiff(vRotation.z, GetZAngle(d.x, d.y)) < MGB_PI / 2;
}

void DUDE::MaintainAura(float dt) {
  if (!pRing || !pRingSmall) return;
  if (iCrab > -1) {
    if (!pRing->GetRender()) {
      // The sine is -1 here, so the big ring starts at its dimmest and the small one at its
      // smallest.
      fRingPulse = fRingSmallPulse = 3 * MGB_PI / 2;
      fRingAlpha = 0.0f;
      pRing->SetRender(1);
      pRingSmall->SetRender(1);
      SetObjectAlpha(pRingSmall, 1.0f);
      fRingSmallAlpha = 1.1f;
      return;
    }
    fRingPulse += 12.0f * dt;
    fRingSmallPulse += 3.0f * dt;
    fRingAlpha = Clamp01(0.5f + 0.5f * (std::sin(fRingPulse) + 1.0f) / 2.0f);
    SetObjectAlpha(pRing, fRingAlpha);
    fLastRingAlpha = fRingAlpha;
    const float s = 0.1f + 0.9f * (std::sin(fRingSmallPulse) + 1.0f) / 2.0f;
    pRingSmall->Transform.SetScale(s);
    pRingSmall->Transform.SetTranslation(0, 0, 0.35f);
    // Starting over near full size makes the small ring grow again and again rather than shrink
    // back.
    if (s > 0.9f) fRingSmallPulse = 3 * MGB_PI / 2;
    return;
  }
  if (fRingAlpha > 0.1f) {
    fRingPulse += 10.0f * dt;
    fRingAlpha = Clamp01((std::sin(fRingPulse) + 1.0f) / 2.0f * fLastRingAlpha);
    SetObjectAlpha(pRing, fRingAlpha);
  }
  // The 1.1 set at pick-up marks a fade that has not begun. It starts at the sine's peak, and at 8
  // radians a second the alpha falls to 0.1 after about 2.5 / 8 = 0.31 seconds.
  if (fRingSmallAlpha > 1.0f) {
    fRingSmallAlpha = 1.0f;
    fRingSmallPulse = MGB_PI / 2;
  }
  if (fRingSmallAlpha > 0.1f) {
    fRingSmallPulse += 8.0f * dt;
    fRingSmallAlpha = Clamp01((std::sin(fRingSmallPulse) + 1.0f) / 2.0f);
    SetObjectAlpha(pRingSmall, fRingSmallAlpha);
  }
  if (fRingAlpha <= 0.1f) pRing->SetRender(0);
  if (fRingSmallAlpha <= 0.1f) pRingSmall->SetRender(0);
}

void DUDE::StartSlap() {
  // SlapHits aims by this saved heading, and Turn leaves the figure alone during the slap.
  vRotationB4Slap = vRotation;
  iDudeState = DUDE_SLAP;
}

void DUDE::Walk(float dt) {
  if (iDudeState != DUDE_IDLE && iDudeState != DUDE_SEEK) {
    // The zero also tells CheckDudeCollisions that this player is standing and must not be pushed
    // aside.
    v3Velocity = JUX::VECTOR3();
    return;
  }
  const JUX::VECTOR3 old = vPosition;
  // Normalising makes the pace the same however far the stick is tilted; a carried crab takes off
  // a tenth below.
  v3Velocity.Normalize();
  v3Velocity *= SPEED;
  vPosition += v3Velocity * (iCrab > -1 ? 0.9f * dt : dt);
  if (CheckBoundaryCollisions(vPosition)) vPosition = old;
}

void DUDE::StepIdle() {
  if (!Blending() && pAnim->iCurTrack != ANIM_DUDE_IDLE) {
    if (pAnim->iCurTrack == ANIM_DUDE_TOSS)
      pAnim->SwitchToTrack(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE]);
    else if (Speed2() <= 1e-4f)
      BlendTo(ANIM_DUDE_IDLE, 0.18f);
  }
  // A computer player does not rest here: it goes straight on to seek, and StepSeek sends it back
  // when its velocity is zero.
  if (!MINIGAME::Live()->bPlayerIsHuman[Index]) {
    iDudeState = DUDE_SEEK;
    return;
  }
  if (bAction1) {
    StartSlap();
  } else if (Throw()) {
    iDudeState = DUDE_THROW;
  } else if (Speed2() > 1e-4f && !Blending() && pAnim->iCurTrack != ANIM_DUDE_WALK) {
    if (iCrab > -1)
      BlendTo(ANIM_DUDE_CARRY, 0.2f);
    else
      BlendTo(ANIM_DUDE_WALK, 0.13f);
    iDudeState = DUDE_SEEK;
  }
}

void DUDE::StepSeek(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int still = v3Velocity.x == 0.0f && v3Velocity.y == 0.0f && v3Velocity.z == 0.0f;
  if (mg->bPlayerIsHuman[Index]) {
    if (iCrab > -1 && !Blending() && pAnim->iCurTrack != ANIM_DUDE_CARRY) BlendTo(ANIM_DUDE_CARRY, 0.2f);
    if (bAction1)
      StartSlap();
    else if (Throw())
      iDudeState = DUDE_THROW;
    else if (still && !Blending())
      iDudeState = DUDE_IDLE;
    return;
  }
  fSearchTime -= dt;
  if (iCrab > -1 && pAnim->iCurTrack != ANIM_DUDE_CARRY) {
    // A crab has just come into its hands, so the old goal is dropped and the controller turns to
    // the fish on the next frame.
    fSearchTime = -1.0f;
    BlendTo(ANIM_DUDE_CARRY, 0.2f);
  }
  if (iCrab < 0 && !Blending() && pAnim->iCurTrack != ANIM_DUDE_WALK) BlendTo(ANIM_DUDE_WALK, 0.13f);
  if (bAction1) {
    StartSlap();
  } else if (still) {
    iDudeState = DUDE_IDLE;
    fSearchTime = -1.0f;
  } else if (iCrab > -1) {
    const GROUPER* g = mg->pGrouper[Index];
    const float d = (g->v3MouthLoc - vPosition).Length();
    if (g->iState != G_WAIT_TO_EAT) {
      if (d < 75.0f) bWaiting4Grouper = 1;
    } else if (d < 75.0f) {
      iDudeState = DUDE_THROW;
    }
  }
}

// StepSlap calls this on successive frames of the swing. Players already dazed are skipped, so one
// who was just hit is not struck again while the daze lasts.
void DUDE::SlapHits() {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < 4; ++i) {
    DUDE* o = mg->pDude[i];
    if (i == Index || o->iDudeState == DUDE_DAZE) continue;
    JUX::VECTOR3 d = o->vPosition - vPosition;
    if (d.Length2() >= kSlapReach2) continue;
    // The slap covers 45 degrees to either side of the saved heading.
    if (!(AngleDiff(GetZAngle(d.x, d.y), vRotationB4Slap.z) < MGB_PI / 4)) continue;
    o->SetState(DUDE_DAZE);
    // The points are for knocking a crab loose, and a victim already in the toss animation gives
    // none. The crab itself drops when CRAB::StepCaught sees its carrier dazed.
    if (o->iCrab > -1 && o->pAnim->iCurTrack != ANIM_DUDE_TOSS) {
      o->iCrab = -1;
      MGB_AddScoreWithPopUp(mg, Index, 10, vPosition, ParTypes[SCORE]);
    }
    const JUX::VECTOR3 m = (o->vPosition + vPosition) * 0.5f;
    d.Normalize();
    // The slapper is set back: from 30 apart he ends 15 + 20.4 = 35.4 from the other. Move writes
    // the new position to Transform at its end.
    vPosition = m - d * (20.0f * 1.02f);
    MGB_PlaySoundAtX(mg, BMG06A_AUDIO_SLAP, vPosition.x, kHalfSide);
    mg->SetVibration(i, 0, 0.0f, 175, 0.3f);
  }
}

void DUDE::StepSlap() {
  if (!Blending() && pAnim->iCurTrack != ANIM_DUDE_SLAP) BlendTo(ANIM_DUDE_SLAP, 0.2f);
  // Waits out the blend, so the times 0.4 and 0.8 below are read on the slap track itself.
  if (Blending() || pAnim->iCurTrack != ANIM_DUDE_SLAP) return;
  if (pAnim->fTime > 0.4f) SlapHits();
  if (pAnim->fTime > 0.8f) {
    iDudeState = DUDE_IDLE;
    fSearchTime = -1.0f;
  }
}

void DUDE::StepDaze(float dt) {
  // A spat crab that lands on a player sets the daze without touching iCrab, so the hands are
  // emptied here.
  iCrab = -1;
  if (!Blending() && pAnim->iCurTrack != ANIM_DUDE_DAZE) {
    fRingHitPulse = MGB_PI / 2;
    fRingHitScale = 0.2f;
    fRingHitAlpha = 1.1f;
    if (pRingHit) pRingHit->SetRender(1);
    BlendTo(ANIM_DUDE_DAZE, 0.18f);
  }
  // Starts the fade on the frame that set the 1.1. At 12 radians a second the alpha falls to 0.1
  // in about 0.21 seconds, while the scale grows from 0.2 to about 2.5.
  if (fRingHitAlpha == 1.1f) fRingHitAlpha = 1.0f;
  if (fRingHitAlpha <= 1.0f && pRingHit) {
    fRingHitPulse += 12.0f * dt;
    fRingHitScale += 11.0f * dt;
    pRingHit->Transform.SetScale(fRingHitScale);
    pRingHit->Transform.SetTranslation(0, 0, 25);
    if (fRingHitAlpha > 0.1f) {
      fRingHitAlpha = Clamp01((std::sin(fRingHitPulse) + 1.0f) / 2.0f);
      SetObjectAlpha(pRingHit, fRingHitAlpha);
    } else {
      pRingHit->SetRender(0);
    }
  }
  if (!Blending() && pAnim->fTime > 0.8f && pAnim->iCurTrack == ANIM_DUDE_DAZE) {
    if (pRingHit) pRingHit->SetRender(0);
    fSearchTime = -1.0f;
    iDudeState = DUDE_IDLE;
  }
}

// The crab leaves by itself once the toss has passed 0.5, but iCrab stays set to the end of the
// animation, so no second crab can be picked up meanwhile.
void DUDE::StepThrow(float dt) {
  if (!Blending() && pAnim->iCurTrack != ANIM_DUDE_TOSS) BlendTo(ANIM_DUDE_TOSS, 0.1f);
  if (Blending() || pAnim->iCurTrack != ANIM_DUDE_TOSS) return;
  const float end = pAnim->fEndTimes ? pAnim->fEndTimes[ANIM_DUDE_TOSS] : 0.0f;
  // Looks one step ahead, ending the state before the track would run past its end. Without end
  // times the limit is 0 and the throw ends as soon as the blend is over.
  if (pAnim->fTime + pAnim->fSpeed * dt > end) {
    iCrab = -1;
    fSearchTime = -1.0f;
    iDudeState = DUDE_IDLE;
  }
}

void DUDE::Turn(float dt) {
  if (iDudeState == DUDE_SLAP) return;
  if (vJoy.x != 0.0f || vJoy.y != 0.0f)
    v3TargetRotation.z = GetZAngle(vJoy.x, vJoy.y);
  else
    v3TargetRotation = vRotation;
  // Closes 6 * dt of the remaining angle, a tenth per frame at 60 frames a second, by the shorter
  // way round.
  vRotation.z = MGB_WrapTwoPi(vRotation.z + SignedAngleDiff(vRotation.z, v3TargetRotation.z) * 0.1f * dt * 60.0f);
  Transform.SetRotation(vRotation);
}

// Walk has to come before the state's step, since StepIdle and StepSeek tell standing from moving
// by the velocity it leaves.
void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2, 3.
  v3Velocity = vJoy;
  // A player at rest parts nobody; the one who walks into him does it.
  if (Moving(v3Velocity)) CheckDudeCollisions();
  Walk(dt);
  // 4, 5.
  MaintainAura(dt);
  switch (iDudeState) {
    case DUDE_IDLE: StepIdle(); break;
    case DUDE_SEEK: StepSeek(dt); break;
    case DUDE_SLAP: StepSlap(); break;
    case DUDE_DAZE: StepDaze(dt); break;
    case DUDE_THROW: StepThrow(dt); break;
    default: break;
  }
  // 6, 7. Rotation is set before the translation, which it would clear.
  Turn(dt);
  Transform.SetTranslation(vPosition);
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG06
