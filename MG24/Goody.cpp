/*
 * Runs each balloon as a two-state machine switched by bActive. While active, Move bobs it and
 * tests it against the boats, and a hit goes to Pop, which awards the points, spawns the pieces
 * and loads two timers. While inactive, Return runs those timers one after the other and then
 * makes it active again. All motion is done on vPosition, which Move copies into the transform at
 * the end. Pop also writes the velocity and colour of the hit into the shared ParTypes table
 * before using it.
 */
#include "MG24/Goody.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG24/Dude.h"
#include "MG24/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG24 {

namespace {
// Shared by all balloons and refreshed by every constructor.
MINIGAME* pMG = nullptr;
}  // namespace

const float GOODY::TIME_TO_RESPAWN = 8.5f;
// The two times run in sequence: 8.5 s of waiting, then 4.5 s of sinking, 13 s in all.
const float GOODY::TIME_TO_LOWER = 4.5f;
const float GOODY::Z_RESPAWN_OFFSET = 500.0f;

GOODY::GOODY(int index, JUX::OBJECT* model, JUX::VECTOR3 color) : Index(index) {
  // 1.
  pMG = MINIGAME::Live();
  pModel = model;
  MGB_Attach(this, pModel);
  // 2.
  bActive = 1;
  bGone4Ever = 0;
  fLowerTimer = -1.0f;
  fBobTimer = 3.0f * kPi / 2.0f;
  // The random part of the speeds lets balloons drift out of step, although all start in the same
  // direction.
  fZSpeed = 12.5f + JUX::RandomF(2.5f);
  fYSpeed = 5.0f + JUX::RandomF(1.0f);
  bMovingDown = 1;
  bMovingLeft = 1;
  vRotation = JUX::VECTOR3(0, 0, kPi / 2);
  v3Color = color;
  // 3. High balloons bob further down than up.
  const JUX::OBJECT* place = pMG && index >= 0 && index < kGoodies ? pMG->pGoodyPos[index] : nullptr;
  vPosition = place ? place->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  fInitZPos = vPosition.z;
  // A place at 240 bobs between 219.5 and 247.5, one at 100 between 89.5 and 110.5.
  if (vPosition.z > 225.0f) {
    fMinZPos = vPosition.z - 20.5f;
    fMaxZPos = vPosition.z + 7.5f;
  } else {
    fMinZPos = vPosition.z - 10.5f;
    fMaxZPos = vPosition.z + 10.5f;
  }
  fInitYPos = vPosition.y;
  const float r = JUX::RandomF(4.0f);
  fMinYPos = vPosition.y - r;
  fMaxYPos = vPosition.y + r;
  // 4.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

GOODY::~GOODY() {}

int GOODY::CheckDudeCollide() {
  if (!pMG) return -1;
  for (int i = 0; i < kPlayers; ++i) {
    const DUDE* d = pMG->pDude[i];
    if (!d) continue;
    const JUX::VECTOR3& p = d->vPosition;
    // The height band of 35 either way cuts the sphere of radius 125 (15625 squared) to a flat
    // disc: a boat 40 below the balloon misses even when directly under it.
    if (p.z < vPosition.z - 35.0f || p.z > vPosition.z + 35.0f) continue;
    if ((p - vPosition).Length2() < 15625.0f) return i;
  }
  return -1;
}

void GOODY::Move(float dt) {
  if (bGone4Ever) return;
  if (bActive) {
    Bob(dt);
    const int i = CheckDudeCollide();
    if (i >= 0) Pop(i);
  } else {
    Return(dt);
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

namespace {
// One axis of the bob: along it at speed, turning back at either limit.
void Sway(float* v, int* back, float speed, float lo, float hi, float dt) {
  if (*back) {
    *v -= speed * dt;
    // Stopping at the limit keeps a long step from leaving the range; the surplus travel is
    // dropped.
    if (*v < lo) {
      *v = lo;
      *back = 0;
    }
  } else {
    *v += speed * dt;
    if (*v > hi) {
      *v = hi;
      *back = 1;
    }
  }
}
}  // namespace

void GOODY::Bob(float dt) {
  Sway(&vPosition.z, &bMovingDown, fZSpeed, fMinZPos, fMaxZPos, dt);
  Sway(&vPosition.y, &bMovingLeft, fYSpeed, fMinYPos, fMaxYPos, dt);
}

// The caller must pass a player whose boat exists, as CheckDudeCollide ensures.
void GOODY::Pop(int player) {
  // 1, 2. The points follow the balloon's height now.
  const int points = BalloonPoints(vPosition.z);
  const DUDE* d = pMG->pDude[player];
  ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(d->v3Velocity.x, d->v3Velocity.y, 0);
  MGB_AddScoreWithPopUp(pMG, player, points, vPosition, ParTypes[SCORE]);
  // 3. Pieces of its colour.
  ParTypes[BALLOON_POP].vColors[0] = v3Color;
  const int pieces = 15 + JUX::Random(5);
  if (pMG->pParticles[0]) pMG->pParticles[0]->Spawn(ParTypes[BALLOON_POP], vPosition, pieces);
  // 4, 5.
  pMG->SetVibration(player, 0, 0.0f, BalloonRumble(points), 0.3f);
  pMG->PlaySound(BMG24A_AUDIO_SCORE, fDudeVolumes[player][0], fDudeVolumes[player][1]);
  // 6. Out of sight high above its place; y is left where it was.
  if (pModel) SetObjectAlpha(pModel, 0.0f);
  // Must follow the scoring and the burst, which still need the height of the hit.
  vPosition.z = fInitZPos + Z_RESPAWN_OFFSET;
  bActive = 0;
  fLowerTimer = TIME_TO_LOWER;
  fDelayTimer = TIME_TO_RESPAWN;
}

void GOODY::Return(float dt) {
  fDelayTimer -= dt;
  if (fDelayTimer >= 0.0f) return;
  fLowerTimer -= dt;
  if (fLowerTimer >= 0.0f) {
    // Sinking back into place and fading in.
    vPosition.z = fInitZPos + Z_RESPAWN_OFFSET * fLowerTimer / TIME_TO_LOWER;
    if (pModel) SetObjectAlpha(pModel, 1.0f - fLowerTimer / TIME_TO_LOWER);
    return;
  }
  vPosition.z = fInitZPos;
  fBobTimer = 3.0f * kPi / 2.0f;
  bActive = 1;
  bMovingDown = 1;
  if (pModel) SetObjectAlpha(pModel, 1.0f);
}

}  // namespace MINIGAME_MG24
