#include "MG25/Ring.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG25/Dude.h"
#include "MG25/MiniMain.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG25 {

RING::RING(int index, JUX::OBJECT* model, JUX::OBJECT* dummy) : Index(index), pModel(model), pStartDummy(dummy) {
  pBox = new JUX::BBOX;
  pBox->Min = JUX::VECTOR3(-50, -50, -150);
  pBox->Max = JUX::VECTOR3(50, 50, 150);
  pBox->Radius = 100.0f;
  MGB_Attach(pBox, pModel);
  *this += pBox;
  pAnim = MGB_NewModelAnim(pModel, 2);
  *this += pAnim;
  // The rise plays once and stops at its end (or, backwards, at its start).
  if (pAnim->bWrap && pAnim->iNumTracks > 0) pAnim->bWrap[0] = 0;
  pAnim->bWrapWhileBlending = 0;
  pCenterDummy = MGB_FindObject(pModel, "center");
  pArmDummy = MGB_FindObject(pModel, "arm");
  for (JUX::OBJECT* o : {pCenterDummy, pArmDummy})
    if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  eState = RS_NULL;
  // The spot, raised by up to 100 once for the whole game.
  vPosition = MGB_WorldPosition(pStartDummy);
  vPosition.z += 100.0f - JUX::RandomF(100.0f);
  vRotation = JUX::VECTOR3(0, 0, GetZAngle(vPosition.x, vPosition.y) - MGB_PI / 2);
  Place();
  SetRender(0);
}

RING::~RING() {}

void RING::Place() {
  Transform.SetIdentity();
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // The hoop tests read the nodes' world places: keep them current.
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

HOOP RING::Hoop() const { return HOOP{MGB_WorldPosition(pCenterDummy, vPosition), vRotation.z}; }

int RING::TouchDiver(DUDE* d) {
  const JUX::VECTOR3 a = MGB_WorldPosition(pArmDummy, vPosition);
  const HOOP hoop = Hoop();
  const JUX::VECTOR3 c = hoop.vCentre;
  // a. The stem: a column of reach 22, 70 above and below the arm.
  const JUX::VECTOR3 flat(d->vPosition.x - a.x, d->vPosition.y - a.y, 0);
  if (pArmDummy && flat.Length() < kStemReach && std::fabs(d->vPosition.z - a.z) < kStemHeight)
    PushOff(JUX::VECTOR3(a.x, a.y, d->vPosition.z), kStemReach, &d->vPosition, &d->vVelocity);
  // b. The hoop: eight points of its rim. A model without its hoop has
  // nothing to swim through.
  int passed = 0;
  if (!pCenterDummy) return 0;
  for (int k = 0; k < 8; ++k) {
    const JUX::VECTOR3 p = RimPoint(hoop, k);
    if ((d->vPosition - c).Length() < kHoopRadius && CrossesHoop(hoop, p, d->vPosition, d->vOldPos)) passed = 1;
    if ((d->vPosition - p).Length() < kRimReach) {
      PushOff(p, kRimReach, &d->vPosition, &d->vVelocity);
      JUX::VECTOR3 in = c - d->vPosition;
      in.Normalize();
      d->vVelocity += in * 10.0f;
    }
    if ((d->vPosition - c).Length() < kHoopRadius && CrossesHoop(hoop, p, d->vPosition, d->HeadPosition())) passed = 1;
  }
  return passed;
}

void RING::Score(int player, DUDE* d) {
  MINIGAME* mg = MINIGAME::Live();
  eState = RS_FALLING;
  if (pAnim) {
    // The rise, played backwards from just before its end.
    pAnim->BlendToTrack(0, -1.0f, 0.1f);
    if (pAnim->fEndTimes && pAnim->iNumTracks > 0) pAnim->fNextTime = pAnim->fEndTimes[0] - 0.01f;
  }
  if (!mg) return;
  const int points = static_cast<int>(d->fCurPoints);
  mg->AddScore(player, points);
  ParTypes[SCORE].vStartBaseVel.x = 2.0f * d->vVelocity.x;
  ParTypes[SCORE].vStartBaseVel.y = 2.0f * d->vVelocity.y;
  if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[0])
    pop->Spawn(ParTypes[SCORE], d->vPosition, points, static_cast<CHARIX>(mg->iCharacter[player]));
  d->fPointsDelay = 1.0f;
  d->fCurPoints = kFullPoints;
  mg->SetVibration(player, 0, 0.0f, 105, 0.2f);
  mg->PlaySound(BMG25A_AUDIO_SCORE, fDudeVolumes[player][0], fDudeVolumes[player][1]);
}

void RING::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (eState == RS_NULL) {
    SetRender(0);
    return;
  }
  SetRender(1);
  const int ended = pAnim && pAnim->bWrapped;
  // 2.
  if (eState == RS_RISING && ended) {
    eState = RS_UP;
    pAnim->BlendToTrack(1, 0.25f + JUX::RandomF(0.1f), 1.0f);
  } else if (eState == RS_FALLING && ended) {
    // 3.
    eState = RS_NULL;
    if (mg) --mg->iNumActiveRings;
  }
  // 4.
  if (eState == RS_UP && mg)
    for (int i = 0; i < kPlayers; ++i) {
      DUDE* d = mg->pDude[i];
      if (!d) continue;
      // The remaining divers of the frame are still pushed, but this
      // tentacle is no longer theirs to score.
      if (TouchDiver(d) && eState == RS_UP) Score(i, d);
    }
  // 5.
  if (eState != RS_NULL) {
    if (pAnim) pAnim->Update(dt);
    Place();
  }
}

}  // namespace MINIGAME_MG25
