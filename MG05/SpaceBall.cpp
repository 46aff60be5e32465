/*
 * Takes each ball through a cycle of states: hidden and hovering, seeking the bowl, falling,
 * rolling, taking off and back to hovering. Release starts the cycle with StartSeek, and KillBall
 * ends it, either on arrival home or when a rider collects the ball. In each frame the state's
 * function sets the velocity, and Tail then applies it and brings animations and shadow into line.
 * The red model's animation is the master clock that the green model and the shadow copy.
 */
#include "MG05/SpaceBall.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG05/MiniMain.h"
#include "MG05/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG05 {

namespace {
// Hover places are drawn until one keeps clear of the cluster's other balls;
// after this many draws the last one is taken, so a crowded cluster cannot
// hold the game for ever.
constexpr int kMaxPlaceDraws = 32;

CLANIM* TwoTracks(JUX::OBJECT* model) {
  CLANIM* a = new CLANIM(model, 2);
  // The landing track plays once; the hover track loops.
  if (a->bWrap && a->iNumTracks > 1) a->bWrap[1] = 0;
  a->SwitchToTrack(0, fAnimSpeeds[0]);
  return a;
}
}  // namespace

// Four consecutive indices form a cluster, so ball 6 belongs to cluster 1.
SPACEBALL::SPACEBALL(int index) : iIndex(index), iGroup(index / 4) {
  MINIGAME* mg = MINIGAME::Live();
  ZSortBias = -1000.0f;
  pModel = MGB_CloneObject(mg ? mg->pSpaceBallModel : nullptr, 1);
  pModel->Transform.SetScale(2.0f);
  *this += pModel;
  pGreenModel = MGB_CloneObject(mg ? mg->pGreenSpaceBallModel : nullptr, 1);
  pGreenModel->Transform.SetScale(2.0f);
  pGreenModel->SetRender(0);
  *this += pGreenModel;
  pShadow = MGB_CloneObject(mg ? mg->pSpaceBallModel : nullptr, 1);
  // The shadow is a copy of the ball squashed flat and tinted black. It hangs under the root, not
  // the ball, so the ball's rolling doesn't tip it over; Tail has to place it.
  pShadow->Transform.SetScale(1.5f, 1.5f, 0.001f);
  pShadow->SetColorScale(0, 0, 0, 0.35f);
  pShadow->ZSortBias = -900.0f;
  pShadow->SetRender(0);
  JUX::NODE* root = mg ? mg->pRoots[0] : nullptr;
  if (root) *root += pShadow;
  pAnim = TwoTracks(pModel);
  *this += pAnim;
  pShadowAnim = TwoTracks(pShadow);
  if (root) *root += pShadowAnim;
  pGreenAnim = TwoTracks(pGreenModel);
  *this += pGreenAnim;
}

SPACEBALL::~SPACEBALL() {}

void SPACEBALL::AllTracks(int track, float speed) {
  for (CLANIM* a : {pAnim, pShadowAnim, pGreenAnim}) a->SwitchToTrack(track, speed);
}

void SPACEBALL::SetStartPosition() {
  MINIGAME* mg = MINIGAME::Live();
  JUX::VECTOR3 p;
  for (int draw = 0; draw < kMaxPlaceDraws; ++draw) {
    // A place lies about 300 from the axis at the cluster's angle, up to 25 off in x and y, and at
    // height 200.
    p = JUX::VECTOR3(300.0f * std::sin(fStartAngle[iGroup]) + JUX::RandomFS(25.0f),
                     300.0f * std::cos(fStartAngle[iGroup]) + JUX::RandomFS(25.0f), 200.0f);
    // Keeps 20 units between the balls of a cluster. The ball itself is skipped, or its old place
    // would block nearby draws.
    int clear = 1;
    for (int k = iGroup * 4; k < iGroup * 4 + 4 && mg; ++k) {
      const SPACEBALL* o = mg->pSpaceBalls[k];
      if (o && o != this && (o->vPosition - p).Length() < 20.0f) clear = 0;
    }
    if (clear) break;
  }
  vStartPos = vPosition = p;
  Transform.SetTranslation(p);
}

void SPACEBALL::StartSeek() {
  SetRender(1);
  JUX::VECTOR3 dir = vStartPos;
  vTargetPos = dir.Normalize() * kRimRadius;
  // Turned 22.5 degrees to either side at even odds, so balls of one cluster don't all come in on
  // the same line.
  vTargetPos.RotateZ(JUX::Random(100) <= 49 ? MGB_PI / 8 : -MGB_PI / 8);
  // About 102 units, the distance flown in 0.41 s at Seek's 250 units/s. That is also the time a
  // drop of 50 units takes at Fall's 600 units/s².
  fFallDist = 250.0f * std::sqrt(1.0f / 6.0f);
  eState = SB_SEEKING;
}

// Returns the ball to its red, hidden, hovering form at a newly drawn place. The velocity is left
// as it is, because Seek sets it before the ball next moves.
void SPACEBALL::KillBall() {
  MINIGAME* mg = MINIGAME::Live();
  pModel->SetRender(1);
  pGreenModel->SetRender(0);
  vRotation = JUX::VECTOR3(0, 0, 0);
  bCollectable = 0;
  pAnim->SwitchToTrack(0, fAnimSpeeds[0]);
  SetRender(0);
  pShadow->SetRender(0);
  eState = SB_HOVERING;
  SetStartPosition();
  // The ball is home again, so Release may pick it; the guard keeps the count from going below
  // zero.
  if (mg && mg->iNumActiveBalls > 0) mg->iNumActiveBalls -= 1;
  Transform.SetRotation(vRotation);
}

void SPACEBALL::Seek() {
  MINIGAME* mg = MINIGAME::Live();
  FloorUnder(mg->pCollision, vPosition, 500.0f, &fFloor);
  pShadow->SetRender(1);
  const JUX::VECTOR3 d = vTargetPos - vPosition;
  if (d.Length() < fFallDist) {
    if (pAnim->iCurTrack != 1) {
      AllTracks(1, fAnimSpeeds[1]);
      // The track is entered at its end, and TakeOff later looks for it at its start. Setting the
      // master animation's time suffices, since Tail copies it to the others.
      pAnim->fTime = pAnim->fEndTimes ? pAnim->fEndTimes[1] : 0.0f;
    }
    // The ball keeps flying toward its target until the landing track has run out, and only then
    // begins to fall.
    if (pAnim->bWrapped) eState = SB_FALLING;
  }
  JUX::VECTOR3 u = d;
  vVelocity = u.Normalize() * 250.0f;
}

void SPACEBALL::Fall(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vVelocity.z -= 600.0f * dt;
  FloorUnder(mg->pCollision, vPosition, 500.0f, &fFloor);
  // Looks one step ahead, so the ball changes to rolling before it is seen to sink; from the next
  // frame Roll sets its height from the floor.
  if (vPosition.z + vVelocity.z * dt - kBallLift < fFloor) {
    eState = SB_ROLLING;
    fRollingTimer = 2.0f + JUX::RandomF(3.0f);
    // The first fifth of the rolling time is red: of 3 s, 0.6 s red and 2.4 s green.
    fCollectTimer = 0.2f * fRollingTimer;
  }
}

// Other rolling balls closer than a contact part; while both still roll
// they trade an impulse and make sparks.
void SPACEBALL::Contacts(float) {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < kNumBalls; ++k) {
    SPACEBALL* o = mg->pSpaceBalls[k];
    if (!o || o == this || o->eState != SB_ROLLING) continue;
    JUX::VECTOR3 n;
    if ((o->vPosition - vPosition).Length() >= kContact) continue;
    // Overlapping balls are parted even when one has stopped rolling; the impulse and sparks below
    // need both timers still running, so a ball spinning down isn't set moving again.
    MGB_PushApart(&vPosition, &o->vPosition, kContact, kParted, 1, &n);
    if (!(fRollingTimer > 0.0f && o->fRollingTimer > 0.0f)) continue;
    const JUX::VECTOR3 mid = (vPosition + o->vPosition) * 0.5f;
    ParTypes[2].vStartBaseVel = JUX::VECTOR3(0, 0, 10);
    if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[2], mid, 10);
    const float q = AngleDiff(GetZAngle(n.x, n.y), GetZAngle(vVelocity.x, vVelocity.y));
    const JUX::VECTOR3 J = n * (2.0f * q / MGB_PI * vVelocity.Length());
    o->vVelocity += J;
    vVelocity -= J;
  }
}

void SPACEBALL::Roll(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1 to 3.
  fRollingTimer -= dt;
  fCollectTimer -= dt;
  const float t = SlopeAngle(vPosition);
  vVelocity = PitchAlongSlope(vVelocity, t);
  // 4. The rim mirrors the ball about the direction to the axis.
  if (vPosition.Length() > kRimRadius) {
    vPosition = vPosition * (kRimRadius / vPosition.Length());
    // Both angles are of reversed vectors: c points to the axis, r back along the course. Turning
    // the inward vector by c - r mirrors the course: with c = 180 and r = 150 degrees the ball
    // leaves at 210.
    const float c = GetZAngle(-vPosition.x, -vPosition.y);
    const float r = GetZAngle(-vVelocity.x, -vVelocity.y);
    JUX::VECTOR3 v(-vPosition.x, -vPosition.y, 0);
    v.RotateZ(c - r);
    vVelocity = v;
  }
  // 5 to 8.
  Contacts(t);
  if (FloorUnder(mg->pCollision, vPosition, 100.0f, &fFloor)) vPosition.z = fFloor + kBallLift;
  JUX::VECTOR3 in(-vPosition.x, -vPosition.y, 0);
  vVelocity += in.Normalize() * (dt * kSlopePull * std::sin(-t));
  // Drag weakens with height: 0.4 percent per sixtieth of a second at z = 0, but 0.05 percent at z
  // = 300.
  const float k = 0.004f - 0.0035f * vPosition.z / 300.0f;
  vVelocity -= vVelocity * (k * dt * 60.0f);
  // 9.
  if (fCollectTimer < 0.0f && !bCollectable) {
    fCollectTimer = 0.0f;
    bCollectable = 1;
    pModel->SetRender(0);
    pGreenModel->SetRender(1);
  }
  // 10, 11.
  if (fRollingTimer >= 0.0f) {
    // Distance over a radius of 12 gives the rolling angle: 2 units along x turn the ball by about
    // 0.17 radian about y.
    Transform.RotateX(-vVelocity.y * dt / 12.0f);
    Transform.RotateY(vVelocity.x * dt / 12.0f);
    return;
  }
  // Time is up: the velocity gained above is dropped, and the ball stays in this branch on later
  // frames. Its state is still SB_ROLLING, so a rider can still collect it.
  vVelocity = JUX::VECTOR3(0, 0, 0);
  fRollingTimer = 0.0f;
  // The tilt shrinks by 2 percent per frame, whatever dt is; from a length of 3.0 it takes 114
  // frames to reach 0.3, where the ball is set upright.
  JUX::VECTOR3 angles = Transform.GetRotation() * 0.98f;
  if (angles.Length() >= 0.3f) {
    Transform.SetRotation(angles);
    return;
  }
  Transform.SetRotation(0, 0, 0);
  TakeOff();
}

// Called on each frame once the ball is upright. First it finds the landing track resting at its
// start and replays it forward; when that run has finished, the ball turns red and rises. The
// positive speed tells the forward run from the landing. The exact comparison relies on the
// finished track lying precisely on its start time.
void SPACEBALL::TakeOff() {
  const float start = pAnim->fStartTimes ? pAnim->fStartTimes[1] : 0.0f;
  if (pAnim->iCurTrack == 1 && pAnim->fTime == start && fAnimSpeeds[1] == pAnim->fSpeed) AllTracks(1, 1.0f);
  if (pAnim->iCurTrack == 1 && pAnim->fSpeed > 0.0f && pAnim->bWrapped) {
    AllTracks(0, fAnimSpeeds[0]);
    pModel->SetRender(1);
    pGreenModel->SetRender(0);
    vVelocity = JUX::VECTOR3(0, 0, 160);
    bCollectable = 0;
    eState = SB_TAKEOFF;
  }
}

void SPACEBALL::Tail(float dt) {
  vPosition += vVelocity * dt;
  pAnim->Update(dt);
  if (pGreenModel->GetRender()) {
    pGreenAnim->fTime = pAnim->fTime;
    pGreenAnim->Update(dt);
  }
  if (pShadow->GetRender()) {
    const float h = vPosition.z - fFloor;
    // The shadow shrinks as the ball climbs: scale 1.5 at 5 units above the floor, 0.8 at 150.
    const float s = 0.8f + 0.7f * (150.0f - h) / 145.0f;
    pShadow->Transform.SetScale(s, s, 0.001f);
    pShadow->Transform.SetTranslation(vPosition.x, vPosition.y, fFloor + 6.0f);
    pShadowAnim->fTime = pAnim->fTime;
    pShadowAnim->Update(dt);
  }
  Transform.SetTranslation(vPosition);
}

void SPACEBALL::Move(float dt) {
  // A hovering ball is hidden and does no work; StartSeek shows it again.
  if (!GetRender()) return;
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  switch (eState) {
    case SB_HOVERING:
      SetRender(0);
      break;
    case SB_SEEKING:
      Seek();
      break;
    case SB_FALLING:
      Fall(dt);
      break;
    case SB_ROLLING:
      Roll(dt);
      break;
    case SB_TAKEOFF:
      FloorUnder(mg->pCollision, vPosition, 500.0f, &fFloor);
      // The ball climbs straight up until it is 90 above the floor, and then heads for its start
      // place at the same speed.
      if (vPosition.z - fFloor > 90.0f) {
        JUX::VECTOR3 home = vStartPos - vPosition;
        vVelocity = home.Normalize() * 160.0f;
      }
      // At 60 frames a second a step is about 2.7 units, so the ball can't jump across the
      // 6-unit-wide arrival zone.
      if ((vPosition - vStartPos).Length() < 3.0f) KillBall();
      break;
    default:
      break;
  }
  // Skipped for a ball that has just gone home, whose leftover velocity would otherwise move it
  // off its new start place.
  if (eState != SB_HOVERING || GetRender()) Tail(dt);
}

}  // namespace MINIGAME_MG05
