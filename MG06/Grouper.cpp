/*
 * Runs one corner fish as a state machine driven by its owner's iCrab and position and by the
 * crab's own state. Move advances the ripples, lets the current state's step choose a track or the
 * next state, and updates the animation last, so a step judges a track's end before time moves on.
 * A carried crab leads from idle through the half and wide mouth to eating, a pause, the burp and
 * idle again; a crab lost on the way leads back through G_NO_EAT.
 */
#include "MG06/Grouper.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG06/Crab.h"
#include "MG06/Dude.h"
#include "MG06/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG06 {

namespace {
const float fAnimSpeeds[G_ANIM_NUMBER] = {0.75f, 1.5f, 1.0f, 0.6f, 0.6f};
// In player order: top left, top right, bottom left, bottom right. gCornerCentres has the last two
// the other way round, so one index cannot serve both tables.
const JUX::VECTOR3 gGrouperStartPos[4] = {
    {-109.5f, 109.5f, -24}, {109.5f, 109.5f, -24}, {-109.5f, -109.5f, -24}, {109.5f, -109.5f, -24}};
const float kHeading[4] = {7 * MGB_PI / 4, MGB_PI / 4, 5 * MGB_PI / 4, 3 * MGB_PI / 4};
// A squared distance, which spares the root: 85 units between mouth and player.
constexpr float kOpenWide2 = 7225.0f;

JUX::VECTOR3 DroolPoint(const JUX::OBJECT* o) {
  const JUX::MATRIX* w = o ? o->GetWorldTransform() : nullptr;
  JUX::VECTOR3 p = w ? w->GetTranslation() : JUX::VECTOR3();
  p.z += 1.5f;
  return p;
}
}  // namespace

GROUPER::GROUPER(int index, JUX::OBJECT* model, JUX::OBJECT* ringScore)
    : Index(index & 3), pModel(model), pRingScore(ringScore) {
  if (pModel) {
    *this += pModel;
    pModel->Transform.SetScale(0.39f);
  }
  if (pRingScore) {
    *this += pRingScore;
    pRingScore->Transform.SetTranslation(0, -30, 20);
    pRingScore->SetRender(0);
  }
  pAnim = MGB_NewModelAnim(pModel, G_ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(G_ANIM_IDLE, fAnimSpeeds[G_ANIM_IDLE]);
  // Each fish idles at its own phase.
  pAnim->fTime = End(G_ANIM_IDLE) * JUX::RandomF(1.0f);
  pAnim->Update(0.0f);
  fWakeDelay = fSmallWakeDelay = End(G_ANIM_IDLE);
  // Both ripple counters start at the fish's random idle phase, so the corners do not ripple in
  // step.
  fWakeTimeCounter = fSmallWakeCounter = pAnim->fTime;
  vRotation = JUX::VECTOR3(-0.13962634f, 0, kHeading[Index]);
  vPosition = gGrouperStartPos[Index];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  iState = G_IDLE;
  const float sx = vPosition.x < 0 ? 8.0f : -8.0f, sy = vPosition.y < 0 ? 8.0f : -8.0f;
  // The mouth lies 8 units nearer the middle on both axes, at z 0: fish 0 at (-109.5, 109.5) gets
  // (-101.5, 101.5, 0).
  v3MouthLoc = JUX::VECTOR3(vPosition.x + sx, vPosition.y + sy, 0);
  pDribble1 = MGB_FindObject(pModel, "Dribble01");
  pDribble2 = MGB_FindObject(pModel, "Dribble02");
  pDribble3 = MGB_FindObject(pModel, "Dribble03");
  for (JUX::OBJECT* d : {pDribble1, pDribble2, pDribble3})
    if (d) d->AddWorldTransform();
}

GROUPER::~GROUPER() {}

float GROUPER::Start(int track) const {
  return pAnim->fStartTimes && track < pAnim->iNumTracks ? pAnim->fStartTimes[track] : 0.0f;
}
float GROUPER::End(int track) const {
  return pAnim->fEndTimes && track < pAnim->iNumTracks ? pAnim->fEndTimes[track] : 0.0f;
}

void GROUPER::BlendTo(int track, float speed, float seconds) { pAnim->BlendToTrack(track, speed, seconds); }

// Looks ahead by the step that Update is about to make, so a blend can start before the end is
// crossed.
int GROUPER::EndsThisFrame(int track, float dt) const { return pAnim->fTime + pAnim->fSpeed * dt > End(track); }

void GROUPER::Wakes(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg->pParticles[0];
  const float h = vRotation.z;
  fWakeTimeCounter += dt;
  if (fWakeTimeCounter > fWakeDelay) {
    // ParTypes is shared by the four fish, so the heading is written just before the spawn. Fish 3
    // gets its ripple turned over about y; fish 2 makes no large ripple, though its counter
    // restarts too.
    if (Index == 0 || Index == 1) ParTypes[WAKE].vStartBaseRot = JUX::VECTOR3(0, 0, h);
    if (Index == 3) ParTypes[WAKE].vStartBaseRot = JUX::VECTOR3(0, MGB_PI, h);
    if (Index != 2 && parts) parts->Spawn(ParTypes[WAKE], vPosition, 1);
    fWakeTimeCounter = 0.0f;
  }
  fSmallWakeCounter += dt;
  if (fSmallWakeCounter <= fSmallWakeDelay) return;
  // Restarted before the state test, so a fish that is eating or spitting does not save up a
  // ripple for later.
  fSmallWakeCounter = 0.0f;
  if (iState > G_WAIT_TO_EAT || !parts) return;
  CLP_TYPE& small = ParTypes[WAKE_SMALL];
  const int wide = iState == G_WAIT_TO_EAT;
  small.fScaleStart = wide ? 0.1f : 0.3f;
  small.vStartBaseRot = JUX::VECTOR3(0, 0, wide ? h - MGB_PI / 3 : h);
  static const float kOffset[4][2] = {{-40, 15}, {40, 15}, {25, -23}, {25, -23}};
  parts->Spawn(small, JUX::VECTOR3(vPosition.x + kOffset[Index][0], vPosition.y + kOffset[Index][1], 0), 1);
  if (Index == 0) {
    small.fScaleStart = 0.3f;
    small.vStartBaseRot = JUX::VECTOR3(0, 0, 5 * MGB_PI / 4);
    parts->Spawn(small, JUX::VECTOR3(vPosition.x - 25, vPosition.y - 10, 0), 1);
  }
}

void GROUPER::Drool(float dt) {
  // StepIdle is the one caller, so the time set after a burp runs down only while idle. Releases
  // come more than 0.2 s apart: a 1.0 s dribble allows four at most.
  fDribbleTime -= dt;
  fSubDribbleTime += dt;
  if (fDribbleTime <= 0.0f || fSubDribbleTime <= 0.2f) return;
  CLP_MANAGER* parts = MINIGAME::Live()->pParticles[0];
  const JUX::VECTOR3 d1 = DroolPoint(pDribble1), d2 = DroolPoint(pDribble2), d3 = DroolPoint(pDribble3);
  const float t1 = JUX::RandomF(1.0f), t2 = JUX::RandomF(1.0f);
  // p lies between dummies 1 and 2, and q between p and dummy 3, so both fall within the triangle
  // of the three.
  const JUX::VECTOR3 p = d2 + (d1 - d2) * t1;
  const JUX::VECTOR3 q = p + (d3 - p) * t2;
  const int n1 = JUX::Random(3);
  if (parts && n1) parts->Spawn(ParTypes[DRIBBLE], p, n1);
  const int n2 = JUX::Random(3);
  if (parts && n2) parts->Spawn(ParTypes[DRIBBLE], q, n2);
  fSubDribbleTime = 0.0f;
}

void GROUPER::StepIdle(float dt) {
  const DUDE* owner = MINIGAME::Live()->pDude[Index];
  Drool(dt);
  if (!pAnim->bBlending && pAnim->iCurTrack != G_ANIM_IDLE) BlendTo(G_ANIM_IDLE, fAnimSpeeds[G_ANIM_IDLE], 0.18f);
  if (!pAnim->bBlending && pAnim->iCurTrack == G_ANIM_IDLE && owner->iCrab > -1) {
    BlendTo(G_ANIM_EAT, 1.0f, 0.3f);
    iCrab = owner->iCrab;
    iState = G_WAIT_FOR_PROXIMITY;
  }
}

void GROUPER::StepWaitForProximity(float dt) {
  const DUDE* owner = MINIGAME::Live()->pDude[Index];
  // On top of the dt added in Wakes this makes ripples come 1.15 times as fast; the 1.15 in
  // StepWaitToEat makes it 2.15 times.
  fWakeTimeCounter += 0.15f * dt;
  fSmallWakeCounter += 0.15f * dt;
  if (pAnim->bBlending) return;
  // Holds on arrival from idle and also after the owner has walked away from a wide mouth, so both
  // paths settle on the half track first.
  if (pAnim->iCurTrack != G_ANIM_HALF) {
    BlendTo(G_ANIM_HALF, fAnimSpeeds[G_ANIM_HALF], 0.15f);
    return;
  }
  iCrab = owner->iCrab;
  if (iCrab > -1) {
    if ((owner->vPosition - v3MouthLoc).Length2() < kOpenWide2) {
      BlendTo(G_ANIM_FULL, fAnimSpeeds[G_ANIM_FULL], 0.12f);
      iState = G_WAIT_TO_EAT;
    }
  } else if (EndsThisFrame(G_ANIM_HALF, dt)) {
    // No crab any more: once the half track has run out, the mouth closes from partway through the
    // eat track.
    BlendTo(G_ANIM_EAT, 0.6f, 0.2f);
    pAnim->fNextTime = 0.69f;
    iState = G_NO_EAT;
  }
}

void GROUPER::StepWaitToEat(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const DUDE* owner = mg->pDude[Index];
  fWakeTimeCounter += 1.15f * dt;
  fSmallWakeCounter += 1.15f * dt;
  if (pAnim->bBlending || pAnim->iCurTrack != G_ANIM_FULL) return;
  // The last refresh before the swallow: StepEat works with this copy and does not ask the owner
  // again.
  iCrab = owner->iCrab;
  if (iCrab > -1) {
    if ((owner->vPosition - v3MouthLoc).Length2() > kOpenWide2)
      iState = G_WAIT_FOR_PROXIMITY;
    else if (mg->pCrabs[iCrab % kCrabs]->iState == CRAB_THROWN)
      iState = G_EAT;
  } else if (EndsThisFrame(G_ANIM_FULL, dt)) {
    BlendTo(G_ANIM_EAT, 0.75f, 0.2f);
    pAnim->fNextTime = 0.61f;
    iState = G_NO_EAT;
  }
}

void GROUPER::StepEat() {
  MINIGAME* mg = MINIGAME::Live();
  if (pAnim->bBlending) return;
  if (pAnim->iCurTrack == G_ANIM_FULL && iCrab > -1 && mg->pCrabs[iCrab % kCrabs]->vPosition.z <= 0.0f) {
    const float s = Start(G_ANIM_FULL), e = End(G_ANIM_FULL);
    // Maps progress through the full track onto times 0.42 to 0.57 of the eat track; halfway gives
    // 0.495. A track of no length takes 0.42, which avoids dividing by zero.
    const float f = std::fabs(e - s) < 1e-6f ? 0.42f : 0.42f + ((pAnim->fTime - s) / (e - s)) * (0.57f - 0.42f);
    BlendTo(G_ANIM_EAT, 1.5f, 0.15f);
    pAnim->fNextTime = f;
  } else if (pAnim->fTime > 0.8f && pAnim->iCurTrack == G_ANIM_EAT) {
    BlendTo(G_ANIM_IDLE, fAnimSpeeds[G_ANIM_IDLE], 0.12f);
    iState = G_LIMBO;
    fPauseB4Spit = 0.55f;
  }
}

void GROUPER::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  Wakes(dt);
  switch (iState) {
    case G_IDLE: StepIdle(dt); break;
    case G_WAIT_FOR_PROXIMITY: StepWaitForProximity(dt); break;
    case G_WAIT_TO_EAT: StepWaitToEat(dt); break;
    case G_NO_EAT:
      if (!pAnim->bBlending && pAnim->fTime > 0.8f && pAnim->iCurTrack == G_ANIM_EAT) {
        iState = G_IDLE;
        fWakeTimeCounter = 0.0f;
      }
      break;
    case G_EAT: StepEat(); break;
    case G_LIMBO:
      fPauseB4Spit -= dt;
      if (fPauseB4Spit < 0.0f) iState = G_SPIT;
      break;
    case G_SPIT:
      if (pAnim->iCurTrack != G_ANIM_SPIT) {
        // Done on entry, so the burp sounds once; later frames find the spit track current and
        // wait for time 0.8.
        pAnim->SwitchToTrack(G_ANIM_SPIT, 1.0f);
        MGB_PlaySoundAtX(mg, BMG06A_AUDIO_BURP, vPosition.x, kHalfSide);
      } else if (pAnim->fTime > 0.8f) {
        fWakeTimeCounter = 0.0f;
        fSubDribbleTime = 0.0f;
        fDribbleTime = 1.0f + JUX::RandomF(0.6f);
        iState = G_IDLE;
      }
      break;
    default: break;
  }
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG06
