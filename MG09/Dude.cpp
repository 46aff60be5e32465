/*
 * Runs one player through each frame: Move fills the same stick and button fields from a person's
 * pad or the computer's choice, then turns, walks, collides, fires and sets the camera from them.
 * The wanted place builds up in vNewPos while the collision steps correct it, and becomes
 * vPosition after the last of them. World positions are read from posed matrices, so a reading
 * needs a pose made before it. A shot spans many frames: Fire starts the slingshot clips, Release
 * spawns the ball part way through, and MoveSlingShots rearms when the clip wraps.
 */
#include "MG09/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG09/MiniMain.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace MINIGAME_MG09 {

namespace {
// Where a player starts when the warehouse lacks its start dummy: a corner
// of the floor, facing in along its start heading.
const JUX::VECTOR3 kFallbackStart[4] = {JUX::VECTOR3(-150, 150, 0), JUX::VECTOR3(-150, -150, 0),
                                        JUX::VECTOR3(150, -150, 0), JUX::VECTOR3(150, 150, 0)};
constexpr float kProbeRadius = 16.0f;
// Contact is tested below 28, but the pair is set 28.28 apart, so rounding does not leave two
// players in contact after they were parted.
constexpr float kPlayerGap = 14.0f * 1.01f;  // half the distance two players' probes are kept apart

// A missing clip or track counts as length 0, so callers can compare times without checks of their
// own.
float End(const CLANIM* a, int track) {
  return a && a->fEndTimes && track >= 0 && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}

int Track(const CLANIM* a) { return a ? a->iCurTrack : -1; }

// v turned by the angle in the sense of the headings (from +y towards +x).
JUX::VECTOR3 TurnByHeading(JUX::VECTOR3 v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return JUX::VECTOR3(v.x * c + v.y * s, -v.x * s + v.y * c, v.z);
}

JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o) o->AddWorldTransform();
  return o;
}

// The animation clock of a model, however deep its copy wraps it.
JUX::NODE* FindClock(JUX::NODE* n) {
  // Depth first through n, its children and its later siblings; a null start gives null.
  for (; n; n = n->Sibling()) {
    if (n->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI)) return n;
    if (JUX::NODE* c = FindClock(n->Child())) return c;
  }
  return nullptr;
}

void Show(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}
}  // namespace

void PoseAlone(JUX::OBJECT* obj) {
  // The identity keeps whatever already lies on the stack out of the result; without a stack
  // nothing is posed and the old matrices stay.
  if (!obj || !JUX::gTransformStack) return;
  JUX::gTransformStack->Push(JUX::MATRIX::Identity());
  obj->Pose();
  JUX::gTransformStack->Pop();
}

DUDE::DUDE(int player, JUX::OBJECT* body, JUX::OBJECT* shooter, JUX::OBJECT* slingLong, JUX::OBJECT* slingShort,
           JUX::OBJECT* ring)
    : Index(player & 3), pModel(body), pModelShooter(shooter), pRingHit(ring) {
  MINIGAME* mg = MINIGAME::Live();
  // Anything but a playable character falls back to 0, so the colour calls below get a usable
  // index.
  const int ch = mg && MGB_IsPlayable(mg->iCharacter[Index]) ? mg->iCharacter[Index] : 0;
  // 1, 2.
  if (pModel) {
    *this += pModel;
    pModel->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  }
  if (pModelShooter) *this += pModelShooter;
  // An empty node 6 ahead of the player's origin, since heading 0 faces +y. It is the probe point
  // for collisions with players and props.
  pHand = new JUX::OBJECT;
  pHand->Transform.SetTranslation(0, 6, 0);
  *this += pHand;
  pHand->AddWorldTransform();
  pSlingShot[0] = slingLong;
  pSlingShot[1] = slingShort;
  if (slingShort) slingShort->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  if (pRingHit) {
    *this += pRingHit;
    pRingHit->SetRender(0);
  }
  pCamera = Kept(MGB_FindObject(pModelShooter, "camera"));
  pSlingDummy[0] = Kept(MGB_FindObject(pModelShooter, "sling_dummy"));
  pSlingDummy[1] = Kept(MGB_FindObject(pModel, "sling_dummy"));
  // 3.
  pAnim = MGB_NewModelAnim(pModel, 3);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, 1.0f);
  pAnimShooter = MGB_NewModelAnim(pModelShooter, 3);
  *this += pAnimShooter;
  pAnimShooter->SwitchToTrack(ANIM_SHOOT_DUDE_IDLE, 1.0f);
  // Starts the arms at a random point of the idle clip, so that the players do not move in step.
  pAnimShooter->fTime = JUX::RandomF(End(pAnimShooter, 0));
  // 4.
  for (int k = 0; k < 2; ++k) {
    JUX::OBJECT* s = pSlingShot[k];
    if (!s) continue;
    *this += s;
    s->SetRender(0);
    pAnimSlingShot[k] = new CLANIM(FindClock(s->Child()), 1);
    *this += pAnimSlingShot[k];
    // Speed 0 holds the clip at its start until Fire switches it to speed 3.
    pAnimSlingShot[k]->SwitchToTrack(0, 0.0f);
    pPaintBallDummy[k] = Kept(MGB_FindObject(s, "ammo_dummy"));
    pPaintBall[k] = MGB_CloneInHolder(mg ? mg->pPaintBallModel : nullptr);
    *(pPaintBallDummy[k] ? static_cast<JUX::NODE*>(pPaintBallDummy[k]) : s) += pPaintBall[k];
    SetObjectToCharacterColor(pPaintBall[k], ch);
  }
  pCrossFireDummy = MGB_FindObject(pSlingShot[0], "target_dummy");
  if (pCrossFireDummy) {
    pTarget = MGB_CloneInHolder(mg ? mg->pTargetModel : nullptr);
    *pCrossFireDummy += pTarget;
    SetObjectToCharacterColor(pTarget, ch);
  }
  // 5.
  fAITimer = JUX::RandomF(20.0f) / 100.0f;
  vRotation = JUX::VECTOR3(0, 0, fStartRots[Index]);
  // 6.
  JUX::OBJECT* start = mg ? MGB_FindObject(mg->pScene, "dude_start0%d", Index + 1) : nullptr;
  vPosition = start ? start->Transform.GetTranslation() : kFallbackStart[Index];
  vPosition.z = 0.0f;
  vNewPos = vPosition;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // 7.
  fRingHitPulse = MGB_PI / 2.0f;
  fRingHitScale = 0.2f;
  fRingHitAlpha = 1.1f;
  // 8.
  PoseAll();
  // The camera and hand places can be read only now, after the pose has filled their world
  // matrices.
  vCameraPos = MGB_WorldPosition(pCamera);
  vCurrBeadPos = vNextBeadPos = HandWorld();
  // 9, 10.
  HoldSlingShots();
  PositionCamera(0.0f);
  // Both figures stay hidden until Render picks one for the view being drawn.
  Show(pModel, 0);
  Show(pModelShooter, 0);
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::Forward() const { return JUX::VECTOR3(std::sin(vRotation.z), std::cos(vRotation.z), 0); }

JUX::VECTOR3 DUDE::HandWorld() const { return MGB_WorldPosition(pHand); }

JUX::VECTOR3 DUDE::PosedHandWorld() {
  // The short way multiplies just the player's and the hand's transforms, so it is right only
  // while the hand is a direct child.
  bool child = false;
  for (JUX::NODE* c = Child(); c && !child; c = c->Sibling()) child = c == pHand;
  // Only where the pose would reach the hand by that path; else the pose.
  if (!JUX::gTransformStack || !child || !pHand->WorldTransform || (pHand->NodeFlags & JUX::NODEFLAG_HIDDEN)) {
    PoseAll();
    return HandWorld();
  }
  JUX::gTransformStack->Push(JUX::MATRIX::Identity());
  JUX::gTransformStack->PushMultiply(Transform);
  JUX::gTransformStack->PushMultiply(pHand->Transform);
  *pHand->WorldTransform = *JUX::gTransformStack->Top();
  JUX::gTransformStack->Pop();
  JUX::gTransformStack->Pop();
  JUX::gTransformStack->Pop();
  return HandWorld();
}

// Which models show is a matter of the view being drawn; every pose of the
// player places all of them.
void DUDE::PoseAll() {
  JUX::NODE* models[4] = {pModel, pModelShooter, pSlingShot[0], pSlingShot[1]};
  u32 flags[4] = {};
  for (int k = 0; k < 4; ++k)
    if (models[k]) {
      // Only the hidden bit is saved. A model that was visible saves 0, which sets nothing when it
      // is put back.
      flags[k] = models[k]->NodeFlags & JUX::NODEFLAG_HIDDEN;
      models[k]->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    }
  PoseAlone(this);
  for (int k = 0; k < 4; ++k)
    if (models[k]) models[k]->SetNodeFlags(flags[k]);
}

void DUDE::Render(unsigned int rflags) {
  MINIGAME* mg = MINIGAME::Live();
  // With no current viewport this is 0 and the player is drawn as others see it. The flags set
  // below outlast the call, so PoseAll has to lift them.
  const int own = mg && JUX::gCurrentRenderingViewport && JUX::gCurrentRenderingViewport == mg->pViewports[Index];
  Show(pModelShooter, own);
  Show(pSlingShot[0], own);
  Show(pModel, !own);
  Show(pSlingShot[1], !own);
  JUX::OBJECT::Render(rflags);
}

void DUDE::MoveRing(float dt) {
  if (!pRingHit) return;
  if (bSpark) {
    fRingHitPulse = MGB_PI / 2.0f;
    fRingHitScale = 0.2f;
    fRingHitAlpha = 1.1f;
    pRingHit->SetRender(1);
    bSpark = 0;
  }
  // 1.1 marks a freshly started ring. The sine then falls from its peak at 12 radians a second, so
  // alpha drops from 1 to 0.1 in about 0.21 seconds while the scale grows from 0.2 to about 2.5.
  // After that the ring is hidden and alpha stays low until the next spark.
  if (fRingHitAlpha == 1.1f) fRingHitAlpha = 1.0f;
  if (fRingHitAlpha > 1.0f) return;
  fRingHitPulse += 12.0f * dt;
  fRingHitScale += 11.0f * dt;
  pRingHit->Transform.SetScale(fRingHitScale);
  if (fRingHitAlpha > 0.1f) {
    fRingHitAlpha = (std::sin(fRingHitPulse) + 1.0f) / 2.0f;
    SetObjectAlpha(pRingHit, fRingHitAlpha);
  } else {
    pRingHit->SetRender(0);
  }
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoyStick[0] = mg->GetJoystick(Index);
  vJoyStick[1] = mg->GetJoystick2(Index);
  // Move has already cleared bAction1, so during a shot the button reads as not pressed and a new
  // press is ignored until the load clip ends.
  if (!bShooting) bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_T2, MGB_BS_PRESSED);
}

void DUDE::MoveBodyAnims(float dt) {
  // This is the squared length, so 0.01 means a stick pushed a tenth of the way. The switches test
  // for idle or run, so a hit clip is not cut short by walking.
  const float run = vJoyStick[0].x * vJoyStick[0].x + vJoyStick[0].y * vJoyStick[0].y;
  if (run > 0.01f && Track(pAnim) == ANIM_DUDE_IDLE) pAnim->SwitchToTrack(ANIM_DUDE_RUN, 1.5f);
  else if (run <= 0.01f && Track(pAnim) == ANIM_DUDE_RUN) pAnim->SwitchToTrack(ANIM_DUDE_IDLE, 1.0f);
  if (Track(pAnim) == ANIM_DUDE_HIT && pAnim->bWrapped && !pAnim->bBlending) {
    pAnim->SwitchToTrack(ANIM_DUDE_IDLE, 1.0f);
    fAvoidTimer = 0.5f;
  }
  pAnim->Update(dt);
  // The arms: the load ends the shot; out of balls early in the load, the
  // empty pose holds until a refill.
  CLANIM* s = pAnimShooter;
  // Looks one update ahead, so the clip is changed before it can wrap and start again.
  const float next = s->fTime + s->fSpeed * dt;
  const int track = Track(s);
  // Clearing bShooting here is what lets a person fire again. After the last ball the load clip
  // gives way to the empty one during its first half, so bShooting stays set until iAmmo rises
  // above 0 and the empty clip reaches its end.
  if ((track == ANIM_SHOOT_DUDE_LOAD && next > End(s, ANIM_SHOOT_DUDE_LOAD)) ||
      (track == ANIM_SHOOT_DUDE_EMPTY && next > End(s, ANIM_SHOOT_DUDE_EMPTY) && iAmmo > 0)) {
    bShooting = 0;
    s->SwitchToTrack(ANIM_SHOOT_DUDE_IDLE, 1.0f);
  } else if (track == ANIM_SHOOT_DUDE_LOAD && iAmmo == 0 && next < End(s, ANIM_SHOOT_DUDE_LOAD) * 0.5f) {
    s->SwitchToTrack(ANIM_SHOOT_DUDE_EMPTY, 1.0f);
  }
  s->Update(dt);
}

void DUDE::Walk(float dt) {
  const float x = vJoyStick[1].x;
  // The smallest push turns at just over 0.3 radians a second and a full one at 2.4, since (0.005
  // + 0.035) * 60 = 2.4.
  if (x > 0.0f) vRotation.z += (0.005f + 0.035f * x) * 60.0f * dt;
  else if (x < 0.0f) vRotation.z -= (0.005f + 0.035f * -x) * 60.0f * dt;
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  Transform.SetRotation(vRotation);
  const JUX::VECTOR3 f = Forward();
  // Right of the heading: facing (0, 1) gives (1, 0).
  const JUX::VECTOR3 r(f.y, -f.x, 0);
  vNewPos = vPosition;
  // Only the sign of the stick counts for walking, so a slight push moves as far as a full one.
  // The result goes to vNewPos alone, because the collision steps still need the old place.
  const float step = kWalkSpeed * dt;
  if (vJoyStick[0].y > 0.0f) vNewPos += f * step;
  else if (vJoyStick[0].y < 0.0f) vNewPos -= f * step;
  if (vJoyStick[0].x > 0.0f) vNewPos += r * step;
  else if (vJoyStick[0].x < 0.0f) vNewPos -= r * step;
}

void DUDE::Fire() {
  MINIGAME* mg = MINIGAME::Live();
  if (!bAction1 || iAmmo <= 0) return;
  for (CLANIM* a : pAnimSlingShot)
    if (a) a->SwitchToTrack(0, 3.0f);
  bSlingShooting = bShooting = 1;
  mg->PlaySound(BMG09A_AUDIO_PAINTBALLFIRE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  // The stock drops at the press, before the ball leaves. Icons go from the last one back: with
  // ten balls, the first shot hides icon 9.
  --iAmmo;
  if (JUX::OBJECT* icon = mg->pPaintBallScreen[Index][iAmmo]) icon->SetRender(0);
}

void DUDE::MoveSlingShots(float dt) {
  for (int k = 0; k < 2; ++k) {
    CLANIM* a = pAnimSlingShot[k];
    if (!a) continue;
    // A wrapped clip means the shot is over: the slingshot freezes at its start and its ball shows
    // again, which also arms Release for the next shot.
    if (a->bWrapped) {
      if (k == 0) bSlingShooting = 0;
      a->SwitchToTrack(0, 0.0f);
      // Needed here because the update below is skipped once bSlingShooting is cleared, and the
      // model would keep its last pose.
      a->Update(dt);
      Show(pPaintBall[k], 1);
    }
    if (bSlingShooting) a->Update(dt);
  }
}

// The ball leaves at the middle of the long slingshot's fire animation,
// horizontally along the heading from the pouch.
void DUDE::Release(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < 2; ++k) {
    CLANIM* a = pAnimSlingShot[k];
    JUX::OBJECT* ball = pPaintBall[k];
    // The ball's visibility doubles as the latch: hiding it at release stops a second spawn from
    // the same shot.
    if (!a || !ball || !ball->GetRender()) continue;
    // Looks three updates ahead of the half-way mark. At rest both the time and the speed are 0,
    // so the test fails and nothing is released.
    if (a->fTime + 3.0f * a->fSpeed * dt <= End(a, 0) * 0.5f) continue;
    ball->SetRender(0);
    // The short slingshot only loses its ball from view; the long one alone spawns the shot, so
    // each press gives one paint ball.
    if (k == 1) continue;
    pAnimShooter->BlendToTrack(ANIM_SHOOT_DUDE_LOAD, 1.5f, 0.25f);
    // A reference into a table used by all players, so the velocity, colour and owner must be
    // written anew before every spawn.
    CLP_TYPE& kind = ParTypes[PAINTBALL];
    kind.vStartBaseVel = Forward() * kShotSpeed;
    kind.vColors[0] = GetCharacterColor(mg->iCharacter[Index]);
    kind.iFlags[0] = Index;
    // The slingshot clip has moved on since the last pose, so the pouch must be posed again before
    // its place is read.
    PoseAll();
    const JUX::VECTOR3 from = pPaintBallDummy[0] ? MGB_WorldPosition(pPaintBallDummy[0]) : HandWorld();
    kind.fFlags[0] = from.x;
    kind.fFlags[1] = from.y;
    CLP_PARTICLE* p = mg->pParticles[0] ? mg->pParticles[0]->Spawn(kind, from, 1) : nullptr;
    if (!p) continue;
    p->iFlags[0] = Index;
    p->fFlags[0] = from.x;
    p->fFlags[1] = from.y;
  }
}

void DUDE::HoldSlingShots() {
  // The figures are posed without the player's own transform, so the dummies' matrices come out
  // relative to the player. That is what the slingshots need as children of the player; true world
  // matrices would apply the player's place and heading twice. Until the next PoseAll, matrices
  // inside the two figures are not world ones.
  PoseAlone(pModelShooter);
  PoseAlone(pModel);
  for (int k = 0; k < 2; ++k) {
    if (!pSlingShot[k] || !pSlingDummy[k]) continue;
    vSlingPos[k] = MGB_WorldPosition(pSlingDummy[k]);
    if (const JUX::MATRIX* m = pSlingDummy[k]->GetWorldTransform()) pSlingShot[k]->Transform = *m;
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || !pAnim || !pAnimShooter) return;
  // 1, 2.
  PoseAll();
  // The probe's place before the step; the prop sweeps start from here.
  vCurrBeadPos = vNextBeadPos = HandWorld();
  MoveRing(dt);
  // 3.
  vJoyStick[0] = vJoyStick[1] = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  bHuman = mg->bPlayerIsHuman[Index];
  if (bHuman) FillHumanController();
  else AIAround(dt);
  // 4 to 7.
  MoveBodyAnims(dt);
  Walk(dt);
  // 8, 9.
  Transform.SetTranslation(vNewPos);
  vNextBeadPos = PosedHandWorld();
  // Players come before props, so a step back from another player that would end in a wall is
  // still corrected by the wall.
  CheckDudeCollisions();
  CheckBoundaryCollisions();
  if (vPosition.y > kConveyorSideY) CheckConveyorCollisions(dt);
  // 10.
  vPosition = vNewPos;
  Transform.SetTranslation(vPosition);
  PoseAll();
  // The empty clip does not update the camera node's place, so the eye keeps its last height while
  // the arms play it.
  if (Track(pAnimShooter) != ANIM_SHOOT_DUDE_EMPTY && pCamera) vCameraPos = MGB_WorldPosition(pCamera);
  // 11 to 15.
  Fire();
  MoveSlingShots(dt);
  Release(dt);
  HoldSlingShots();
  PositionCamera(dt);
}

// Players are kept 28 apart at their probes: this one steps back half the
// overlap, the other is pushed the other half, but never into a prop.
void DUDE::CheckDudeCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 start = vNextBeadPos;
  for (int j = 0; j < 4; ++j) {
    DUDE* o = mg->pDude[j];
    if (j == Index || !o) continue;
    // The other player may have been pushed since its last pose, so its hand is placed again from
    // its current position.
    o->Transform.SetTranslation(o->vPosition);
    const JUX::VECTOR3 p = o->PosedHandWorld();
    JUX::VECTOR3 d = p - vNextBeadPos;
    const float len = d.Length();
    if (len >= 2.0f * 14.0f) continue;
    // Two probes at the same point have no direction between them, so they are parted along x.
    const JUX::VECTOR3 n = len > 1e-6f ? d / len : JUX::VECTOR3(1, 0, 0);
    const JUX::VECTOR3 mid = (p + vNextBeadPos) * 0.5f;
    // For probes 20 apart each ends 14.14 from the middle, so both move 4.14. The own probe is
    // changed at once, and the next player is tested against its new place.
    JUX::VECTOR3 c = mid + n * kPlayerGap;
    vNextBeadPos = mid - n * kPlayerGap;
    mg->SetVibration(j, 0, 0.0f, 125, 0.4f);
    mg->SetVibration(Index, 0, 0.0f, 125, 0.4f);
    JUX::VECTOR3 from = p;
    // Sweeps the other's probe along its push and cuts the push short at the prop it meets.
    mg->ForEachProp(c, 0, [&](int, JUX::NODE* model) {
      JUX::COLLIDE hit;
      JUX::VECTOR3 to = c;
      if (!JUX::Collide_SphereModel(&from, &to, kProbeRadius, model, &hit)) return 0;
      c = hit.Point;
      return 1;
    });
    // The hand keeps its offset while the heading is unchanged, so the probe's shift can be
    // applied to the body as it is.
    o->vPosition += c - p;
    o->vPosition.z = 0.0f;
    o->Transform.SetTranslation(o->vPosition);
  }
  // Once for all the players met, so that two at a time do not push twice.
  vNewPos += vNextBeadPos - start;
}

// The probe slides along whatever prop or wall it runs into.
void DUDE::CheckBoundaryCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 start = vNextBeadPos;
  mg->ForEachProp(vCurrBeadPos, 0, [&](int, JUX::NODE* model) {
    JUX::COLLIDE hit;
    JUX::VECTOR3 to = vNextBeadPos;
    if (!JUX::Collide_SphereModel(&vCurrBeadPos, &to, kProbeRadius, model, &hit)) return 0;
    // Height is dropped from the normal so that sloped faces push along the floor. A face that
    // points straight up or down leaves no direction to slide in, and the probe stops at the hit.
    JUX::VECTOR3 n(hit.Normal.x, hit.Normal.y, 0);
    if (n.Length() < 1e-6f) {
      vNextBeadPos = hit.Point;
      return 0;
    }
    n.Normalize();
    const JUX::VECTOR3 v = vNextBeadPos - vCurrBeadPos;
    // Removes the part of the step that runs into the face and keeps the rest. A step of (3, 4)
    // against normal (-1, 0) leaves (0, 4), set 0.1 off the surface so that the next sweep does
    // not start in contact.
    vNextBeadPos = hit.Point + n * 0.1f + (v - n * (v * n));
    JUX::COLLIDE again;
    to = vNextBeadPos;
    // The slide itself can run into the same model, as in an inner corner; then the probe stops
    // there without sliding again.
    if (JUX::Collide_SphereModel(&vCurrBeadPos, &to, kProbeRadius, model, &again))
      vNextBeadPos = again.Point + again.Normal * 0.1f;
    return 0;
  });
  vNewPos += vNextBeadPos - start;
  // The hit points and the second normal may carry height, which must not lift the player off the
  // floor.
  vNewPos.z = 0.0f;
}

void DUDE::CheckConveyorCollisions(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg->pConveyorCollision) return;
  // A sphere dropped from 20 above to 20 below the player finds the belt underfoot, which then
  // carries the player towards +x even when standing still.
  JUX::VECTOR3 top = vPosition + JUX::VECTOR3(0, 0, 20), bottom = vPosition - JUX::VECTOR3(0, 0, 20);
  JUX::COLLIDE hit;
  if (JUX::Collide_SphereModel(&top, &bottom, 8.0f, mg->pConveyorCollision, &hit)) vNewPos.x += kConveyorSpeed * dt;
}

// The eye sits just behind a look point that keeps its start offset from the
// body relative to the heading, at the height of the arms' camera node.
void DUDE::PositionCamera(float) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  const int ch = MGB_IsPlayable(mg->iCharacter[Index]) ? mg->iCharacter[Index] : 0;
  JUX::VECTOR3 off = gDudeCamOffsetPos[ch];
  // The table's offsets fit the corner of player 0. Players 1 and 2 start on the opposite side in
  // y, and 2 and 3 in x, so those signs are mirrored.
  if (Index == 1 || Index == 2) off.y = -off.y;
  if (Index == 2 || Index == 3) off.x = -off.x;
  // Turned only by the change since the start heading, so a player who has not turned keeps the
  // offset as it is.
  off = TurnByHeading(off, vRotation.z - fStartRots[Index]);
  const JUX::VECTOR3 back = -Forward();
  JUX::VECTOR3 look = vPosition + off;
  JUX::VECTOR3 eye = look + back;
  // Eye and look point share one height, which keeps the view level.
  look.z = eye.z = vCameraPos.z + vPosition.z + off.z;
  vCamLookT = vCamLook = look;
  vCamEyeT = vCamEye = eye;
  if (JUX::CAMERA* cam = mg->pCameras[Index]) {
    cam->Position = eye;
    cam->LookVector = look;
    cam->Type = 1;
  }
}

}  // namespace MINIGAME_MG09
