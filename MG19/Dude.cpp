/*
 * Moves one ball through a frame: its ring, its start, its input, then either the draw of the hot
 * spot holding it or free rolling. Free rolling builds a wished-for place p from the velocity,
 * lets the obstacles in turn correct p and the velocity, and only then stores p in vPosition.
 * Touches of spinners, hot spots and gates run in between and change the table's shared state or
 * catch the ball. iCaughtBy here and iActive in the hot spot describe the same catch and must
 * change together.
 */
#include "MG19/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG19/Bumper.h"
#include "MG19/Flipper.h"
#include "MG19/HotSpot.h"
#include "MG19/MiniMain.h"
#include "MG19/Spinner.h"
#include "MG19/Target.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG19 {

namespace {
constexpr float kPull = 430.0f;       // toward -y, units per second squared
constexpr float kSteerX = 430.0f, kSteerY = 230.0f;
constexpr float kWallBounce = 0.45f;
constexpr float kOffWall = 1.1f;      // a ball is put this far off what it hit
constexpr float kTouch = 30.0f;       // two balls touch nearer than this
constexpr float kSpinnerReach = 23.0f;
constexpr float kGateReach = 20.0f;
constexpr float kBladeReach = 23.0f;
constexpr float kRingHeight = 10.0f;

// Both ends are excluded and the angle doesn't wrap, so an arc must not cross zero.
int InArc(float h, float lo, float hi) { return h > lo && h < hi; }
}  // namespace

DUDE::DUDE(JUX::OBJECT* model, int index, JUX::VECTOR3 start) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* root = mg->pRoots[0];
  const int c = MGB_IsPlayable(mg->iCharacter[Index]) ? mg->iCharacter[Index] : 0;
  // 1.
  vPosition = start;
  vPosition.z = 0.0f;
  vVelocity = JUX::VECTOR3(0, 0, 0);
  vCursorOffset = JUX::VECTOR3(0, 0, kRingHeight);
  // 2.
  pCursor = new JUX::OBJECT;
  if (mg->pPlayerRingModel[Index]) *pCursor += mg->pPlayerRingModel[Index];
  pCursor->ZSortBias = -1000.0f;
  pCursor->Transform.SetTranslation(vPosition + vCursorOffset);
  *root += pCursor;
  for (int k = 1; k <= 3; ++k) {
    pCursorRingGlow[k - 1] = MGB_FindObject(mg->pPlayerRingModel[Index], "ring_b%d", k);
    if (pCursorRingGlow[k - 1]) pCursorRingGlow[k - 1]->SetRender(0);
  }
  iCursorIndex = 0;
  if (pCursorRingGlow[0]) pCursorRingGlow[0]->SetRender(1);
  fCursorTimer = 0.1f;
  // 3.
  pShadow = MGB_CloneInHolder(mg->pShadowModel, 17.0f);
  SetObjectColorFromRGBA(pShadow, 0.1f, 0.1f, 0.1f, 0.8f);
  *root += pShadow;
  pModelHolder = new JUX::OBJECT;
  // HOTSPOT::LaunchDude restores this same 1.5 after a siren hold shrinks the holder to 1.1, and
  // the lift below uses it too, so the three must agree.
  pModelHolder->Transform.SetScale(1.5f);
  pModelHolder->Transform.SetTranslation(0, 0, 1.5f * fDudeHeights[c]);
  *this += pModelHolder;
  if (pModel) {
    pModel->Transform.SetRotation(0, 0, MGB_PI);
    *pModelHolder += pModel;
    MGB_SortHairInFront(pModel, c);
  }
  // 4.
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_IDLE, fAnimSpeeds[ANIM_IDLE]);
  if (pAnim->bWrap) pAnim->bWrap[ANIM_IDLE] = 0;
  pAnim->Update(0.0f);
  // 5.
  vTargetPos = JUX::VECTOR3(0, 0, 0);
  iCaughtBy = -1;
  bAction1 = bTrigger[0] = bTrigger[1] = 0;
  fAIRelease = fAIFlick = 0.0f;
  Transform.SetTranslation(vPosition);
  PlaceShadow();
}

DUDE::~DUDE() {}

// The idle track doubles as the start state: switching a ball back to it later would stop its
// input and movement until the track ends.
int DUDE::RollingIn() const { return pAnim && pAnim->iCurTrack == ANIM_IDLE; }

void DUDE::PlaceShadow() {
  if (pShadow) pShadow->Transform.SetTranslation(vPosition + JUX::VECTOR3(0, 0, 2));
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
  bTrigger[0] = mg->GetButtonState(Index, CONTROLLERBUTTON_T1, MGB_BS_PRESSED) != 0;
  bTrigger[1] = mg->GetButtonState(Index, CONTROLLERBUTTON_T2, MGB_BS_PRESSED) != 0;
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  vJoy = JUX::VECTOR3(0, 0, 0);
  // Requests last a single frame; a timer below sets one again when it runs out.
  bAction1 = bTrigger[0] = bTrigger[1] = 0;
  // 2.
  if (fAIFlick > 0.0f) {
    fAIFlick -= dt;
    if (fAIFlick < 0.0f) {
      fAIFlick = 0.0f;
      if (JUX::Random(100) <= 49)
        bTrigger[1] = 1;
      else
        bTrigger[0] = 1;
    }
  }
  // 3.
  if (fAIRelease > 0.0f) {
    fAIRelease -= dt;
    if (fAIRelease < 0.0f) {
      fAIRelease = 0.0f;
      bAction1 = 1;
    }
  }
  // 4.
  HOTSPOT* held = iCaughtBy >= 0 && iCaughtBy < kHotSpots ? mg->pHotSpot[iCaughtBy] : nullptr;
  if (held && held->eType == HS_CATCHMOVEANDSHOOT && fAIRelease <= 0.0f) fAIRelease = 0.5f + JUX::RandomF(0.5f);
  // 5.
  if (mg->iFlipperPerson == Index && fAIFlick <= 0.0f) fAIFlick = 0.5f + JUX::RandomF(0.5f);
}

// The spot must exist and be free, which both callers check first. The velocity is left as it is,
// since MoveHeld ignores it and LaunchDude sets a new one.
void DUDE::CatchIn(int spot) {
  MINIGAME* mg = MINIGAME::Live();
  HOTSPOT* h = mg->pHotSpot[spot];
  h->CaughtDude(Index);
  iCaughtBy = spot;
  if (pAnim) pAnim->BlendToTrack(ANIM_LOOK, fAnimSpeeds[ANIM_LOOK], 0.2f);
  vTargetPos = h->vPosition;
}

void DUDE::MoveRing(float dt) {
  fCursorTimer -= dt;
  if (fCursorTimer >= 0.0f) return;
  fCursorTimer = 0.1f;
  if (pCursorRingGlow[iCursorIndex]) pCursorRingGlow[iCursorIndex]->SetRender(0);
  iCursorIndex = (iCursorIndex + 1) % 3;
  if (pCursorRingGlow[iCursorIndex]) pCursorRingGlow[iCursorIndex]->SetRender(1);
}

void DUDE::MoveHeld(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  HOTSPOT* h = mg->pHotSpot[iCaughtBy];
  // 1.
  vPosition.x += (vTargetPos.x - vPosition.x) * 0.2f * 60.0f * dt;
  vPosition.y += (vTargetPos.y - vPosition.y) * 0.2f * 60.0f * dt;
  Transform.SetTranslation(vPosition);
  // 2, 3.
  if (bAction1 && h && h->eType == HS_CATCHMOVEANDSHOOT) h->LaunchDude();
  if (iCaughtBy >= 0 && h && h->eType == HS_VORTEX && pModel) pModel->Transform.RotateZ(12.0f * dt);
  // 4.
  if (pAnim) pAnim->Update(dt);
  PlaceShadow();
}

void DUDE::Forces(float dt, JUX::VECTOR3* p) {
  // 6.
  vVelocity.x += vJoy.x * kSteerX * dt;
  // The pull outweighs the stick: with vJoy.y at 1 the sum is 230 - 430 = -200, so steering slows
  // the fall but can't cancel it.
  vVelocity.y += vJoy.y * kSteerY * dt - kPull * dt;
  const float speed = vVelocity.Length();
  // Scales both parts alike, so the heading survives the limit; a launch shot passes through here
  // as well.
  if (speed > kMaxSpeed) vVelocity *= kMaxSpeed / speed;
  // 7.
  *p = vPosition + vVelocity * dt;
}

void DUDE::HitTable(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  // Sweeps the whole step from vPosition, so that a fast ball meets a thin wall it would otherwise
  // step over; on a hit p and the velocity come back changed.
  if (MGB_SweepAndBounce(mg->pSceneCollision, vPosition, p, &vVelocity, kBallRadius, kOffWall, kWallBounce))
    p->z = 0.0f;
}

void DUDE::HitBalls(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  for (DUDE* o : mg->pDude) {
    if (!o || o == this) continue;
    JUX::VECTOR3 d = o->vPosition - vPosition;
    d.z = 0.0f;
    if (!(d.Length() < kTouch)) continue;
    const JUX::VECTOR3 u = Unit(d);
    if (o->iCaughtBy >= 0) {
      // A held ball is a post: this one rebounds off it.
      *p = o->vPosition - u * (kTouch + 0.1f);
      p->z = 0.0f;
      // The whole velocity turns back, not just the part toward the post: (100, -200) becomes
      // (-30, 60).
      vVelocity *= -0.3f;
      continue;
    }
    const JUX::VECTOR3 m = (vPosition + o->vPosition) * 0.5f;
    vPosition = m - u * kBallRadius;
    o->vPosition = m + u * kBallRadius;
    // The parts of the two velocities along the line of centres are
    // exchanged, each only while it carries its ball toward the other.
    const float mine = vVelocity.x * u.x + vVelocity.y * u.y;
    if (mine >= 0.0f) {
      o->vVelocity += u * mine;
      vVelocity -= u * mine;
    }
    // Read after the first transfer, so it includes speed just handed over. If this ball rests and
    // the other comes at -80, this one takes the -80 and the other stops.
    const float theirs = o->vVelocity.x * u.x + o->vVelocity.y * u.y;
    if (theirs <= 0.0f) {
      vVelocity += u * theirs;
      o->vVelocity -= u * theirs;
    }
  }
}

void DUDE::HitBumpers(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < kBumpers; ++i) {
    BUMPER* b = mg->pBumper[i];
    if (!b || !b->pBumperCollision) continue;
    MGB_CONTACT hit;
    if (!MGB_SweepSphere(b->pBumperCollision, vPosition, *p, kBallRadius, &hit, &b->Transform)) continue;
    // 1.
    *p = hit.vPoint + hit.vNormal * kOffWall;
    p->z = 0.0f;
    // h is the direction of the surface normal. Turning the velocity by -h lays that normal along
    // +y, so v.y is the speed off the surface and v.x the slide along it, which no branch below
    // touches.
    const float h = GetZAngle(hit.vNormal.x, hit.vNormal.y);
    JUX::VECTOR3 v = Turn(vVelocity, -h);
    // 2.
    mg->SetVibration(Index, 0, 0.0f, 125, 0.2f);
    if (b->eType == BT_TRIANGLE) {
      // 3. Only the face toward the middle kicks.
      const int inArc = b->bLeftOrRight ? InArc(h, 4.27606f, 5.93412f) : InArc(h, 0.349066f, 2.00713f);
      if (inArc) {
        v.y = b->fBouncyness;
        mg->Score(Index, 1, vPosition + JUX::VECTOR3(0, 0, 10));
        mg->PlayAt(BMG19A_AUDIO_HITBOTTOMBUMPER, vPosition.x);
        b->Kick();
        const int side = b->bLeftOrRight ? 1 : 0;
        mg->fSpeakerLightTimer[side] = 0.2f;
        if (mg->pSpeakerLight[side]) SetObjectColorFromRGBA(mg->pSpeakerLight[side], 1.0f, 1.0f, 1.0f, 1.0f);
      } else {
        // A plain wall rebound: in at -200, out at 90.
        v.y = -kWallBounce * v.y;
      }
    } else {
      // 4.
      v.y = b->fBouncyness;
      mg->Score(Index, 4, vPosition + JUX::VECTOR3(0, 0, 10));
      b->Light();
      mg->PlayAt(BMG19A_AUDIO_HITROUNDBUMPER, vPosition.x);
    }
    // 5.
    vVelocity = Turn(v, h);
    // One bumper a frame: p now lies at this contact and the later bumpers aren't swept.
    return;
  }
}

void DUDE::TouchSpinners(const JUX::VECTOR3& p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fSpinnerCheck -= dt;
  if (fSpinnerCheck > 0.0f) return;
  fSpinnerCheck = 0.0f;
  for (SPINNER* s : mg->pSpinner) {
    if (!s) continue;
    const JUX::VECTOR3 w = s->Centre();
    if (std::hypot(w.x - p.x, w.y - p.y) < kSpinnerReach) {
      s->Spin(Index, vVelocity);
      fSpinnerCheck = 0.3f;
    }
  }
}

void DUDE::TouchHotSpots(const JUX::VECTOR3& p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 12.
  fHotSpotCheck -= dt;
  // LaunchDude sets this pause to 0.4 seconds, giving a released ball time to leave the spot that
  // would otherwise catch it again.
  if (fHotSpotCheck <= 0.0f) {
    fHotSpotCheck = 0.0f;
    for (int i = 0; i < kHotSpots; ++i) {
      HOTSPOT* h = mg->pHotSpot[i];
      if (!h || h->iActive != -1) continue;
      if ((p - h->vPosition).Length() < h->fRadius + kBallRadius) {
        CatchIn(i);
        break;
      }
    }
  }
  // 13. A drained ball drops into the launcher as soon as it is free.
  HOTSPOT* launcher = mg->pHotSpot[kLauncher];
  // Not subject to the pause above. Testing iCaughtBy keeps a ball caught a moment ago from taking
  // a second spot; with the launcher occupied, the ball rolls on and is tested again next frame.
  if (iCaughtBy < 0 && vPosition.y < kDrainY && launcher && launcher->iActive == -1) CatchIn(kLauncher);
}

void DUDE::TouchGates(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fGateCheck -= dt;
  if (fGateCheck < 0.0f) fGateCheck = 0.0f;
  // The lights are coloured before the pause is tested, so they follow owners changed by other
  // balls or by FLIPPER::Flick.
  for (int g = 0; g < kGates; ++g) {
    JUX::OBJECT* l = mg->pGateLight[g];
    if (!l) continue;
    const int who = mg->iGateActive[g];
    if (who >= 0)
      SetObjectToCharacterColor(l, mg->iCharacter[who]);
    else
      ClearObjectColor(l);
  }
  if (fGateCheck > 0.0f) return;
  for (int g = 0; g < kGates; ++g) {
    JUX::OBJECT* l = mg->pGateLight[g];
    if (!l) continue;
    JUX::VECTOR3 d = vPosition - l->Transform.GetTranslation();
    d.z = 0.0f;
    if (!(d.Length() < kGateReach)) continue;
    // Any ball puts out a lit gate, its owner's or not, and without points.
    if (mg->iGateActive[g] >= 0) {
      mg->iGateActive[g] = -1;
    } else {
      mg->iGateActive[g] = Index;
      mg->Score(Index, 5, vPosition + JUX::VECTOR3(0, 0, 5));
      mg->PlayAt(BMG19A_AUDIO_GATELIGHT, vPosition.x);
    }
    // Only being lit counts, not by whom: the ball lighting the third gate gets 50 on top of its
    // 5.
    if (mg->iGateActive[0] >= 0 && mg->iGateActive[1] >= 0 && mg->iGateActive[2] >= 0) {
      for (int& a : mg->iGateActive) a = -1;
      mg->Score(Index, 50, vPosition + JUX::VECTOR3(0, 0, 5));
      mg->PlaySound(BMG19A_AUDIO_GATEBONUS, 1.0f, 1.0f);
      return;
    }
    fGateCheck = 1.0f;
  }
}

void DUDE::HitTargets(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 up(0, 0, kBallRadius);
  for (TARGET* t : mg->pTarget) {
    if (!t || t->bHit || !t->pTargetCollision) continue;
    JUX::VECTOR3 to = *p + up;
    if (!MGB_SweepAndBounce(t->pTargetCollision, vPosition + up, &to, &vVelocity, kBallRadius, kOffWall, kWallBounce,
                            nullptr, &t->Transform))
      continue;
    *p = to;
    p->z = 0.0f;
    vVelocity.z = 0.0f;
    t->TargetHit(Index);
  }
}

void DUDE::HitFlippers(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  for (FLIPPER* f : mg->pFlipper) {
    if (!f) continue;
    JUX::VECTOR3 c = NearestOnSegment(*p, f->vPosition, f->Tip(), nullptr);
    c.z = 0.0f;
    JUX::VECTOR3 d = *p - c;
    d.z = 0.0f;
    if (!(d.Length() < kBladeReach)) continue;
    const JUX::VECTOR3 n = Unit(d);
    *p = c + n * (kBladeReach + 1.0f);
    // Taking off 1.5 times the part along n turns an approach of 100 into 50 away. The kick of a
    // moving blade comes separately, from FLIPPER::Push.
    vVelocity -= n * (1.5f * (vVelocity.x * n.x + vVelocity.y * n.y));
  }
}

void DUDE::Look(float dt) {
  if (pModel) {
    // Turns by distance over 35: 350 units a second gives 10 radians a second. The turn is for
    // show; the collision steps don't read it.
    pModel->Transform.RotateY(vVelocity.x * dt / 35.0f);
    pModel->Transform.RotateX(-vVelocity.y * dt / 35.0f);
  }
  PlaceShadow();
  const JUX::VECTOR3 lean(20.0f * vJoy.x, 20.0f * vJoy.y, kRingHeight);
  vCursorOffset += (lean - vCursorOffset) * (0.2f * 60.0f * dt);
  if (pCursor) pCursor->Transform.SetTranslation(vPosition + vCursorOffset);
  if (pAnim) pAnim->Update(dt);
  Transform.SetTranslation(vPosition);
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  MoveRing(dt);
  // 2. The ball waits until its start is over; a figure without the track
  // has none to wait for.
  if (RollingIn()) {
    const float end = pAnim->fEndTimes ? pAnim->fEndTimes[ANIM_IDLE] : 0.0f;
    const float start = pAnim->fStartTimes ? pAnim->fStartTimes[ANIM_IDLE] : 0.0f;
    // Only the track changes here; the function still returns, so input and movement begin with
    // the next frame.
    if (pAnim->bWrapped || !pAnim->pTheAnim || end <= start) pAnim->SwitchToTrack(ANIM_ROLL, fAnimSpeeds[ANIM_ROLL]);
    pAnim->Update(dt);
    PlaceShadow();
    vCursorOffset = JUX::VECTOR3(0, 0, kRingHeight);
    if (pCursor) pCursor->Transform.SetTranslation(vPosition + vCursorOffset);
    return;
  }
  // 3.
  if (mg->bPlayerIsHuman[Index]) {
    FillHumanController();
  } else {
    FillAIController(dt);
    vJoy = MGB_SeasickAIJoystick(Index, vJoy);
  }
  // 4.
  if (iCaughtBy >= 0 && iCaughtBy < kHotSpots) {
    MoveHeld(dt);
    return;
  }
  // 5 - 17.
  JUX::VECTOR3 p;
  // Forces must come first, as it makes p; each obstacle then works on the p left by the one
  // before. A ball caught on the way still finishes this frame and is drawn in from the next.
  Forces(dt, &p);
  HitTable(&p);
  HitBalls(&p);
  HitBumpers(&p);
  TouchSpinners(p, dt);
  TouchHotSpots(p, dt);
  TouchGates(dt);
  HitTargets(&p);
  HitFlippers(&p);
  vPosition = p;
  vPosition.z = 0.0f;
  vVelocity.z = 0.0f;
  // 18.
  Look(dt);
}

}  // namespace MINIGAME_MG19
