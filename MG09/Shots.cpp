// The paint balls of Rizir Avir are particles: a ball's flight, its splat on
// the floor, a prop or a wall, and its hit on a player with the score for it
// live in the particles' callbacks, with the splats' chunks and the drips of
// the buckets.
#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG09/Dude.h"
#include "MG09/MiniMain.h"
#include "MG09/PowerUp.h"
#include "MG09/Shots.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG09 {

namespace {
constexpr float kBallFloor = 1.0f;
constexpr float kDripFloor = 2.0f;

int Shooter(const CLP_PARTICLE* p) { return p->iFlags[0] & 3; }

int CharacterOf(const MINIGAME* mg, int player) {
  const int c = mg->iCharacter[player & 3];
  return MGB_IsPlayable(c) ? c : 0;
}

void ShooterSound(MINIGAME* mg, int id, int shooter) {
  mg->PlaySound(id, fDudeVolumes[shooter][0], fDudeVolumes[shooter][1]);
}

void StopBall(CLP_PARTICLE* p) {
  p->vVelocity = p->vAccel = p->vSpin = JUX::VECTOR3(0, 0, 0);
}

// A splat where the ball stopped: on the floor (kind 2, no normal) or on a
// prop or wall (kind 0) facing along the normal.
void Splat(MINIGAME* mg, CLP_PARTICLE* ball, int kind, float nx, float ny) {
  const int shooter = Shooter(ball);
  ShooterSound(mg, BMG09A_AUDIO_PAINTBALLWALL, shooter);
  CLP_TYPE& s = ParTypes[SPLAT];
  s.vColors[0] = GetCharacterColor(CharacterOf(mg, shooter));
  s.iFlags[0] = shooter;
  s.iFlags[1] = kind;
  s.fFlags[0] = nx;
  s.fFlags[1] = ny;
  if (mg->pParticles[0]) mg->pParticles[0]->Spawn(s, ball->vPosition, 1);
  ball->Kill();
}

void Trail(MINIGAME* mg, CLP_PARTICLE* ball, float dt) {
  // The trail's timer rides in the ball's copy of its kind's last colour,
  // which no colour list reaches; it starts at -1.
  float& timer = ball->Type.vColors[CLP_NUMCOLORS - 1].z;
  timer -= dt;
  if (timer >= 0.0f) return;
  CLP_TYPE& blur = ParTypes[BALL_BLUR];
  blur.vColors[0] = vPlayerColors[CharacterOf(mg, Shooter(ball))];
  if (CLP_MANAGER* parts = mg->pParticles[0]) {
    blur.vStartBaseVel = ball->vVelocity * 0.5f;
    parts->Spawn(blur, ball->vPosition, 1);
    blur.vStartBaseVel = ball->vVelocity * 0.3f;
    parts->Spawn(blur, ball->vPosition, 1);
  }
  timer += 0.1f;
}
}  // namespace

// Player `victim` hit by `ball`: the shooter scores by the length of the
// shot, the victim flinches (once per hit animation), both pads rumble.
void HitPlayer(MINIGAME* mg, CLP_PARTICLE* ball, int victim) {
  const int shooter = Shooter(ball);
  DUDE* v = mg->pDude[victim];
  const JUX::VECTOR3 launch(ball->fFlags[0], ball->fFlags[1], 0);
  const int points = PaintHitScore((ball->vPosition - launch).Length());
  if (v->pAnim && v->pAnim->iCurTrack != ANIM_DUDE_HIT) {
    v->pAnim->SwitchToTrack(ANIM_DUDE_HIT, 1.5f);
    v->bSpark = 1;
    if (v->pRingHit) v->pRingHit->Transform.SetTranslation(0, 0, ball->vPosition.z);
  }
  ShooterSound(mg, BMG09A_AUDIO_PAINTBALLDUDE, shooter);
  MGB_AddScoreWithPopUp(mg, shooter, points, JUX::VECTOR3(v->vPosition.x, v->vPosition.y, 0), ParTypes[SCORE]);
  mg->ShowHit(victim, shooter);
  mg->SetVibration(victim, 0, 0.0f, 115, 0.2f);
  mg->SetVibration(shooter, 0, 0.0f, 115, 0.2f);
  ball->Kill();
}

void Callback_SPLAT_CONTROL(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || p->bKilled) return;
  Trail(mg, p, dt);
  if (p->vPosition.z <= kBallFloor) {
    p->vPosition.z = kBallFloor;
    StopBall(p);
    Splat(mg, p, 2, 0.0f, 0.0f);
    return;
  }
  JUX::VECTOR3 end = p->vPosition + p->vVelocity * dt;
  JUX::COLLIDE hit;
  if (mg->RayProps(p->vPosition, end, 1, &hit) >= 0) {
    p->vPosition = hit.Point;
    StopBall(p);
    Splat(mg, p, 0, hit.Normal.x, hit.Normal.y);
    return;
  }
  // Heights do not count: a ball over a player's head hits him. Every player
  // in reach this frame is hit.
  for (int v = 0; v < 4; ++v) {
    const DUDE* d = mg->pDude[v];
    if (v == Shooter(p) || !d) continue;
    const float dx = p->vPosition.x - d->vPosition.x, dy = p->vPosition.y - d->vPosition.y;
    if (dx * dx + dy * dy < kHitRadius * kHitRadius) HitPlayer(mg, p, v);
  }
}

void Callback_SPLAT_DIRECTION(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  MINIGAME* mg = MINIGAME::Live();
  if (!mg || p->iFlags[1] == 1) return;
  if (p->iFlags[1] == 2) {
    p->vVelocity = JUX::VECTOR3(0, 0, 0);
    p->vRotation.x -= MGB_PI / 2.0f;
  }
  if (std::fabs(p->fFlags[1]) > 0.1f) p->vRotation.z += (p->fFlags[1] + 1.0f) / 2.0f * MGB_PI;
  else if (std::fabs(p->fFlags[0]) > 0.1f) p->vRotation.z += MGB_PI / 2.0f + (p->fFlags[0] + 1.0f) / 2.0f * MGB_PI;
  ParTypes[CHUNK].vColors[0] = GetCharacterColor(CharacterOf(mg, Shooter(p)));
  if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[CHUNK], p->vPosition, 12 + JUX::Random(5));
  p->iFlags[1] = 1;
}

void CallBack_FLOOR(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->vPosition.z < kBallFloor) p->Kill();
}

void Callback_BUCKET_POS(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  MINIGAME* mg = MINIGAME::Live();
  const int k = p->iFlags[0];
  const POWERUP* b = mg && k >= 0 && k < kBuckets ? mg->pPowerUp[k] : nullptr;
  if (!b || p->vPosition.z < b->vPosition.z) p->Kill();
}

// A drip reaching the floor leaves a small splat, which rides along with the
// belt on the conveyor side.
void Callback_BUCKET_FLOOR(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->vPosition.z >= kDripFloor) return;
  MINIGAME* mg = MINIGAME::Live();
  CLP_TYPE& s = ParTypes[SMALL_SPLAT];
  s.vStartBaseRot = JUX::VECTOR3(-MGB_PI / 2.0f, 0, 0);
  s.vStartBaseVel = p->vPosition.y > kConveyorSideY ? JUX::VECTOR3(kConveyorSpeed, 0, 0) : JUX::VECTOR3(0, 0, 0);
  if (mg && mg->pParticles[0]) mg->pParticles[0]->Spawn(s, p->vPosition, 1);
  p->Kill();
}

void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  // The kinds' models hang under the never-drawn holder, which frees them.
  CLP_TYPE& sc = ParTypes[SCORE];
  sc.fDragMultiplier = 0.98f;
  sc.vStartBaseVel = JUX::VECTOR3(0, 0, 150);
  sc.fScaleStart = 0.3f;
  sc.ScaleBehaviour = CLP_UP;
  sc.fScaleSpeed = 0.6f;
  sc.fScaleMin = 0.9f;
  sc.fScaleMax = 1.0f;
  sc.fAlphaStart = 0.8f;
  sc.AlphaBehaviour = CLP_UPDOWN;
  sc.fAlphaSpeed = 1.5f;
  sc.fAlphaMin = 0.1f;
  sc.fAlphaMax = 1.0f;

  CLP_TYPE& b = ParTypes[PAINTBALL];
  b.pModel = MGB_LoadPrototypeObject(this, BMG09_DATA_PAINTBALL);
  b.Callback = Callback_SPLAT_CONTROL;
  b.vStartBaseSpin = JUX::VECTOR3(5, 10, 10);
  b.vInitSpinRandomLimit = JUX::VECTOR3(2.5f, 5, 5);
  b.vStartBaseAccel = JUX::VECTOR3(0, 0, -50);
  b.bColorShift = 1;

  CLP_TYPE& s = ParTypes[SPLAT];
  s.pModel = MGB_LoadPrototypeObject(this, BMG09_DATA_SPLAT);
  s.Callback = Callback_SPLAT_DIRECTION;
  s.vStartBaseVel = JUX::VECTOR3(0, 0, -4.5f);
  s.fScaleStart = 1.0f;
  s.ScaleBehaviour = CLP_UP;
  s.fScaleSpeed = 1.0f;
  s.bKillOnBadScale = 0;
  s.fAlphaStart = 1.0f;
  s.fAlphaSpeed = -1.25f;
  s.bColorShift = 1;

  CLP_TYPE& c = ParTypes[CHUNK];
  c.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SPARK));
  c.Callback = CallBack_FLOOR;
  c.InitPosDistribution = CLP_SPHERE;
  c.fMinPosRandom = 0.3f;
  c.fMaxPosRandom = 5.0f;
  c.vStartBaseVel = JUX::VECTOR3(0, 0, 10);
  c.InitVelDistribution = CLP_SPHERERADIAL;
  c.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 5);
  c.fMinVelRandom = 5.0f;
  c.fMaxVelRandom = 10.0f;
  c.vStartBaseAccel = JUX::VECTOR3(0, 0, -65);
  c.fScaleStart = 0.25f;
  c.fInitScaleRandomLimit = 0.05f;
  c.ScaleBehaviour = CLP_DOWN;
  c.fScaleSpeed = 0.05f;
  c.fAlphaStart = 1.0f;
  c.AlphaBehaviour = CLP_DOWN;
  c.fAlphaSpeed = 2.0f;
  c.bColorShift = 1;

  CLP_TYPE& bl = ParTypes[BALL_BLUR];
  bl.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_LIGHTBALL));
  bl.fAlphaStart = 0.75f;
  bl.fAlphaSpeed = -3.5f;
  bl.fScaleStart = 0.05f;
  bl.bColorShift = 1;

  JUX::OBJECT* spat = MGB_LoadPrototypeObject(this, BMG09_DATA_SPAT);
  for (PARTICLETYPE k : {DRIP_BALL, DRIP_BUCKET}) {
    CLP_TYPE& d = ParTypes[k];
    d.pModel = spat;
    d.vStartBaseVel = JUX::VECTOR3(0, 0, -10);
    d.vStartBaseAccel = JUX::VECTOR3(0, 0, -100);
    d.fAlphaStart = 1.0f;
    d.fAlphaSpeed = -0.25f;
  }
  CLP_TYPE& db = ParTypes[DRIP_BALL];
  db.Callback = Callback_BUCKET_POS;
  db.InitPosDistribution = CLP_SPHERE;
  db.fMinPosRandom = 0.0f;
  db.fMaxPosRandom = 1.0f;
  CLP_TYPE& dk = ParTypes[DRIP_BUCKET];
  dk.Callback = Callback_BUCKET_FLOOR;
  dk.InitPosDistribution = CLP_RING;
  dk.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  dk.fMinPosRandom = 4.0f;
  dk.fMaxPosRandom = 5.0f;
  dk.SpawnBehaviour = CLP_EVENSPREAD;
  dk.fSpawnDelayMin = 0.1f;
  dk.fSpawnDelayMax = 0.5f;

  CLP_TYPE& ss = ParTypes[SMALL_SPLAT];
  ss.pModel = MGB_LoadPrototypeObject(this, BMG09_DATA_SPAT);
  ss.fAlphaStart = 1.0f;
  ss.fAlphaSpeed = -0.5f;
  ss.fScaleStart = 1.0f;
  ss.fScaleSpeed = 1.0f;
}

}  // namespace MINIGAME_MG09
