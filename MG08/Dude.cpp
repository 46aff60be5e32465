/*
 * Runs one player as a state machine with two sets of states, chosen by bOnStage. Each frame Move
 * fills the controls, advances the pit or stage states, eases the heading, then writes the
 * transform and updates the animation. In a swap, thrower and victim both go from DUDE_HIT through
 * DUDE_SWAPPING, and each flips his own bOnStage on arrival. Other players, stars and tomatoes are
 * reached through MINIGAME::Live(). Velocities are per 1/60 second, hence the factor 60 * dt on
 * each step of position.
 */
#include "MG08/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG08/Cursor.h"
#include "MG08/MiniMain.h"
#include "MG08/Projectile.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG08 {

namespace {
// Indexed by DUDE_ANIM, so the order of the speeds has to follow that enum.
const float fAnimSpeeds[ANIM_NUMBER] = {1.4f, 1.3f, 1.0f, 1.4f, 1.0f, 1.0f};
const JUX::VECTOR3 STAGE_ENTRANCE_RIGHT(80, 9.5f, kStageZ);
const JUX::VECTOR3 STAGE_ENTRANCE_LEFT(-80, 9.5f, kStageZ);
}  // namespace

DUDE::DUDE(int player, JUX::OBJECT* figure, int onStage, JUX::VECTOR3 start)
    : Index(player), pModel(figure), bOnStage(onStage) {
  if (pModel) *this += pModel;
  JUX::NODE* anim = pModel ? pModel->Child() : nullptr;
  // The animation is bound to the figure's child when that is an ANIMCONTROL, else to the figure
  // itself.
  pAnim = new CLANIM(anim && anim->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI) ? anim : pModel, ANIM_NUMBER);
  *this += pAnim;
  vPosition = start;
  if (bOnStage) {
    pAnim->SwitchToTrack(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE]);
    vRotation.z = MGB_PI;
  } else {
    pAnim->SwitchToTrack(ANIM_DUDE_TOSS_IDLE, fAnimSpeeds[ANIM_DUDE_TOSS_IDLE]);
    // A random start time within the track keeps the throwers from idling in step.
    if (pAnim->fEndTimes) pAnim->fTime = pAnim->fEndTimes[0] * JUX::RandomF(1.0f);
    v3PitPosition = start;
  }
  pAnim->Update(0.0f);
  v3TargetRotation = vRotation;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // Every figure should have a hand; one without holds its tomato at its own
  // node (the tomato checks).
  pHandDummy = MGB_FindObject(pModel, "hand_dummy");
  if (pHandDummy) pHandDummy->AddWorldTransform();
}

DUDE::~DUDE() {}

int DUDE::Blending() const { return pAnim && pAnim->bBlending; }
int DUDE::OnTrack(int track) const { return pAnim && pAnim->iCurTrack == track; }

int DUDE::GetPoints() {
  // iDodges stays within 1 to 16. MoveInPit zeroes it when a thrower is swapped out, so each new
  // stay on the stage starts at 10 points again.
  if (++iDodges > 16) iDodges = 1;
  return iDodges + 9;
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  // In any other state, and in the pit, the stick reads as zero, so a player who is hit or
  // swapping cannot steer.
  const int steer = bOnStage && (iState == DUDE_IDLE || iState == DUDE_RUNNING);
  vJoy = steer ? mg->GetJoystick(Index) : JUX::VECTOR3(0, 0, 0);
  vJoy.z = 0.0f;
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_PRESSED);
}

int DUDE::ChooseTarget() const {
  MINIGAME* mg = MINIGAME::Live();
  int best = -1, bestScore = 0, last = -1;
  for (int j = 0; j < 4; ++j) {
    DUDE* d = mg->pDude[j];
    if (j == Index || !d || !d->bOnStage) continue;
    last = j;
    const int s = mg->GetScore(j);
    // The strict comparison gives a tie to the lower index: players 1 and 3 with 30 points each
    // yield 1, but with 0 each neither counts as best and the last one, 3, is taken.
    if (s > bestScore) best = j, bestScore = s;
  }
  return best >= 0 ? best : last;
}

void DUDE::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  bAction1 = 0;
  // A decision holds until the timer runs below zero. bAction1 is cleared before this test, so a
  // computer's throw is pressed for a single frame.
  if (fAITimer >= 0.0f) return;
  if (bOnStage) {
    if (iState > DUDE_RUNNING) {
      vJoy = JUX::VECTOR3(0, 0, 0);
      return;
    }
    float nearest = 1000.0f;
    CURSOR* star = nullptr;
    for (int j = 0; j < 4; ++j) {
      DUDE* d = mg->pDude[j];
      CURSOR* c = mg->pCursors[j];
      if (j == Index || !d || d->bOnStage || !c) continue;
      const float dx = c->vPosition.x - vPosition.x, dy = c->vPosition.y - vPosition.y;
      const float dist = std::sqrt(dx * dx + dy * dy);
      if (dist < nearest) nearest = dist, star = c;
    }
    if (!star || nearest >= 30.0f) {
      // The velocity is zeroed along with the stick because MoveOnStage does not read vJoy for a
      // computer player who is already running.
      vJoy = v3Velocity = JUX::VECTOR3(0, 0, 0);
      fAITimer = 0.3f + JUX::RandomF(0.2f);
      return;
    }
    // Under a star coming this way, run through; from one going away, step back.
    const int coming = star->vPosition.x > vPosition.x ? !star->bDir : star->bDir;
    vJoy = coming ? star->vPosition - vPosition : vPosition - star->vPosition;
    vJoy.z = 0.0f;
    if (vJoy.Length() > 0.0f) vJoy.Normalize();
    // The closer the star, the sooner he decides again: at distance 20 after 1.6 to 1.8 seconds,
    // at 5 after 0.4 to 0.6.
    fAITimer = 0.08f * nearest + JUX::RandomF(0.2f);
    return;
  }
  const int t = ChooseTarget();
  CURSOR* star = mg->pCursors[Index];
  if (t < 0 || !star) return;
  DUDE* target = mg->pDude[t];
  const float sx = target->vPosition.x - star->vPosition.x, sy = target->vPosition.y - star->vPosition.y;
  const float s2 = sx * sx + sy * sy;
  const JUX::VECTOR3& v = target->v3Velocity;
  const int moving = std::fabs(v.x) > 1e-6f || std::fabs(v.y) > 1e-6f || std::fabs(v.z) > 1e-6f;
  const int still = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
  // The limits are squares, 31.5 and 22.5 units, which spares the root. A running target is thus
  // fired at from farther away than one standing still: at distance 25 only a moving one draws a
  // throw.
  if ((s2 < 992.25f && moving) || (s2 < 506.25f && still)) {
    vJoy = JUX::VECTOR3(0, 0, 0);
    fAITimer = 0.77f + JUX::RandomF(0.33f);
    bAction1 = 1;
  }
}

void DUDE::MoveInPit(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CURSOR* star = mg->pCursors[Index];
  PROJECTILE* tomato = mg->pProjectiles[Index];
  switch (iState) {
    case DUDE_IDLE:
      if (star) vRotation.z = GetZAngle(star->vPosition.x - vPosition.x, star->vPosition.y - vPosition.y);
      if (!Blending() && !OnTrack(ANIM_DUDE_TOSS_IDLE)) pAnim->BlendToTrack(ANIM_DUDE_TOSS_IDLE, 1.4f, 0.231f);
      // The throw starts only once the idle track has settled and the tomato is ready again, so
      // holding or repeating the button cannot cut into a throw.
      if (!Blending() && OnTrack(ANIM_DUDE_TOSS_IDLE) && bAction1 && tomato && tomato->iState == P_READY)
        iState = DUDE_THROWING;
      break;
    case DUDE_THROWING:
      if (!Blending() && !OnTrack(ANIM_DUDE_TOSS)) pAnim->BlendToTrack(ANIM_DUDE_TOSS, 1.4f, 0.2f);
      if (!Blending() && OnTrack(ANIM_DUDE_TOSS) && pAnim->fTime > 0.56f) iState = DUDE_IDLE;
      break;
    case DUDE_HIT:
      // Done once, on the first frame of the hit. The pit position has to be saved before the
      // sinking below changes vPosition, since the victim takes it over as his own place.
      if (!bSwapping) {
        v3Velocity = JUX::VECTOR3(0, 0, -1);
        iDodges = 0;
        v3PitPosition = vPosition;
        bSwapping = 1;
      }
      vPosition += v3Velocity * (60.0f * dt);
      // At 60 units a second, a thrower starting from z 0 needs one second to sink this far. Only
      // then, out of the pit, is he moved to the entrance on his own side.
      if (vPosition.z < -60.0f) {
        pAnim->SwitchToTrack(ANIM_DUDE_RUN, 1.3f);
        vPosition = vPosition.x > 0.0f ? STAGE_ENTRANCE_RIGHT : STAGE_ENTRANCE_LEFT;
        JUX::VECTOR3 in = JUX::VECTOR3(0, 9.5f, kStageZ) - vPosition;
        in.Normalize();
        v3Velocity = in * (0.95f + JUX::RandomF(0.25f));
        vRotation = JUX::VECTOR3(0, 0, GetZAngle(v3Velocity.x, v3Velocity.y));
        if (star) star->Reset(1, 1);
        iState = DUDE_SWAPPING;
      }
      break;
    case DUDE_SWAPPING:
      vPosition += v3Velocity * (60.0f * dt);
      CheckDudeCollisions();
      if (vPosition.x > 0.0f && vPosition.x < 59.0f) mg->StartProp(CURTAIN_RIGHT, 0.37f + JUX::RandomF(0.15f));
      // The limit lies just outside the 40 to which CheckBoundaryCollisions holds stage players,
      // so he is not jerked inward on taking up the new role. Until bOnStage is set here, Move
      // keeps sending him through MoveInPit.
      if (std::fabs(vPosition.x) < 41.0f) {
        bSwapping = 0;
        iState = DUDE_RUNNING;
        bOnStage = 1;
      }
      break;
    default:
      break;
  }
  fAITimer -= dt;
}

void DUDE::MoveOnStage(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int human = mg->bPlayerIsHuman[Index];
  switch (iState) {
    case DUDE_IDLE:
      // Speed builds up from rest: a steady stick of length 1 passes the 0.1 threshold after about
      // 0.1 seconds.
      v3Velocity += vJoy * dt;
      if (v3Velocity.Length() > 0.1f && !Blending() && !OnTrack(ANIM_DUDE_RUN)) {
        pAnim->BlendToTrack(ANIM_DUDE_RUN, 1.3f, 0.2f);
        iState = DUDE_RUNNING;
      }
      break;
    case DUDE_RUNNING:
      if (human) {
        v3Velocity = vJoy * (SPEED * 60.0f * dt);
      } else if (v3Velocity.Length() > 0.0f) {
        // A computer player keeps his heading and only has the length reset to SPEED, so pushes at
        // the stage edge change his direction but not his pace.
        v3Velocity.Normalize();
        v3Velocity = v3Velocity * SPEED;
      }
      if (v3Velocity.Length() <= 0.1f && !Blending() && !OnTrack(ANIM_DUDE_IDLE)) {
        pAnim->BlendToTrack(ANIM_DUDE_IDLE, 1.0f, 0.2f);
        iState = DUDE_IDLE;
      }
      break;
    case DUDE_HIT: {
      if (!Blending() && !OnTrack(ANIM_DUDE_HIT) && !OnTrack(ANIM_DUDE_HIT2))
        pAnim->SwitchToTrack(vRotation.z >= 5.497787f || vRotation.z <= 0.7853982f ? ANIM_DUDE_HIT : ANIM_DUDE_HIT2,
                             1.0f);
      bSwapping = 1;
      vRotation.x -= 2.5f * dt;
      DUDE* thrower = iDudeThatHitMe >= 0 ? mg->pDude[iDudeThatHitMe] : nullptr;
      // The exchange needs iDudeThatHitMe to be set, as the new place comes from that player's
      // v3PitPosition.
      if (!Blending() && (OnTrack(ANIM_DUDE_HIT) || OnTrack(ANIM_DUDE_HIT2)) && pAnim->fTime > 0.8f && thrower) {
        pAnim->SwitchToTrack(ANIM_DUDE_TOSS_IDLE, 1.4f);
        vPosition = thrower->v3PitPosition;
        vPosition.z = -20.0f;
        // The star will restart at the end across from him, so he is turned toward that point,
        // with 6 as its height. Replacing the whole rotation also takes out the backward lean
        // built up while he fell.
        const float farX = vPosition.x >= 0.0f ? -50.0f : 50.0f;
        vRotation = JUX::VECTOR3(0, 0, GetZAngle(farX - vPosition.x, 6.0f - vPosition.y));
        vJoy = JUX::VECTOR3(0, 0, 0);
        v3Velocity = JUX::VECTOR3(0, 0, 2);
        iState = DUDE_SWAPPING;
      }
      break;
    }
    case DUDE_SWAPPING:
      vPosition += v3Velocity * (60.0f * dt);
      if (vPosition.z > 0.0f) {
        iDudeThatHitMe = -1;
        // From the next frame on Move sends him through MoveInPit. He rises at 120 units a second,
        // so the 20 units take about a sixth of a second.
        bOnStage = 0;
        vPosition.z = 0.0f;
        bSwapping = 0;
        v3Velocity = JUX::VECTOR3(0, 0, 0);
        if (CURSOR* star = mg->pCursors[Index]) star->Reset(0, vPosition.x < 0.0f);
        iState = DUDE_IDLE;
      }
      break;
    default:
      break;
  }
  // Tested again after the switch because the states may just have changed: a victim who has this
  // moment arrived in the pit is DUDE_IDLE too, and without bOnStage here he would be clamped back
  // onto the stage.
  if (bOnStage && (iState == DUDE_IDLE || iState == DUDE_RUNNING)) {
    vPosition += v3Velocity * (60.0f * dt);
    if (std::fabs(v3Velocity.x) > 1e-6f || std::fabs(v3Velocity.y) > 1e-6f || std::fabs(v3Velocity.z) > 1e-6f)
      CheckDudeCollisions();
    CheckBoundaryCollisions(human);
    fAITimer -= dt;
  }
  // The rabbit: player 3, left of centre, in the last ten seconds.
  if (Index == 3 && mg->fGameTimer < 10.0f && vPosition.x < 0.0f && mg->iFluzzState == -1 && bAction2)
    mg->iFluzzState = 1;
}

void DUDE::Turn(float dt) {
  // With no movement in the plane the target is the present angle, which leaves the heading that
  // MoveInPit set toward the star untouched.
  if (v3Velocity.x == 0.0f && v3Velocity.y == 0.0f)
    v3TargetRotation = vRotation;
  else
    v3TargetRotation.z = GetZAngle(v3Velocity.x, v3Velocity.y);
  // A tenth of the remaining angle is turned per 1/60 second: from 0 toward 1 radian the first
  // steps reach 0.1, then 0.19.
  float z = vRotation.z + SignedAngleDiff(vRotation.z, v3TargetRotation.z) * 0.1f * dt * 60.0f;
  z = std::fmod(z, MGB_TWOPI);
  if (z < 0.0f) z += MGB_TWOPI;
  vRotation.z = z;
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || !pAnim) return;
  MGB_FillController(mg, this, kSeasickRule, dt);
  if (!bOnStage)
    MoveInPit(dt);
  else
    MoveOnStage(dt);
  Turn(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  pAnim->Update(dt);
}

void DUDE::CheckBoundaryCollisions(int human) {
  MINIGAME* mg = MINIGAME::Live();
  // The props are tested before the position is clamped; after it y could no longer be below -3
  // and nothing would wobble.
  if (vPosition.y < -3.0f) {
    const int prop = vPosition.x > 5.0f ? FENCE_RIGHT : (vPosition.x < -5.0f ? FENCE_LEFT : GATE);
    if (!mg->bPropFlags[prop]) {
      if (prop == FENCE_RIGHT) {
        mg->StartProp(FLOWERS_RIGHT, 0.75f);
        mg->StartProp(GATE, 0.55f);
      } else if (prop == FENCE_LEFT) {
        mg->StartProp(FLOWERS_LEFT, 0.75f);
      }
      mg->StartProp(prop, 1.0f);
    }
  }
  if (human) {
    vPosition.x = vPosition.x < -40.0f ? -40.0f : (vPosition.x > 40.0f ? 40.0f : vPosition.x);
    vPosition.y = vPosition.y < -3.0f ? -3.0f : (vPosition.y > 22.0f ? 22.0f : vPosition.y);
    return;
  }
  if (vPosition.x < -40.0f) {
    vPosition.x = -40.0f;
    // Besides being set back, a computer player is nudged inward with a random sideways part, so
    // that he curves away from the edge instead of running against it.
    v3Velocity += JUX::VECTOR3(0.1f, JUX::RandomF(0.2f) - 0.1f, 0);
  } else if (vPosition.x > 40.0f) {
    vPosition.x = 40.0f;
    v3Velocity += JUX::VECTOR3(-0.1f, JUX::RandomF(0.2f) - 0.1f, 0);
  }
  if (vPosition.y < -3.0f) {
    vPosition.y = -3.0f;
    v3Velocity += JUX::VECTOR3(JUX::RandomF(0.2f) - 0.1f, 0.1f, 0);
  } else if (vPosition.y > 22.0f) {
    vPosition.y = 22.0f;
    v3Velocity += JUX::VECTOR3(JUX::RandomF(0.2f) - 0.1f, -0.1f, 0);
  }
}

void DUDE::CheckDudeCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  for (int j = 0; j < 4; ++j) {
    DUDE* o = mg->pDude[j];
    // A player running in from an entrance counts as well, although his bOnStage is still 0.
    if (j == Index || !o || !(o->bOnStage || o->iState == DUDE_SWAPPING)) continue;
    if (MGB_PushApart(&vPosition, &o->vPosition, 18.0f, 18.0f * 1.01f, 1)) {
      vPosition.z = o->vPosition.z = kStageZ;
      // The push may move the other player too, and his own Move may already have run this frame,
      // so his transform is written here.
      o->Transform.SetTranslation(o->vPosition);
    }
  }
}

}  // namespace MINIGAME_MG08
