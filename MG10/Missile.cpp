/*
 * Runs a pooled missile through its states: it drifts in as a power-up, is drawn onto the ship
 * that touches it, rides there until Fire, drops away, flies out and comes back at the leader.
 * iViewport names both the scene it hangs in and the ship it deals with, so it means the collector
 * until the hand-over in StepOut and the target afterwards. An explosion, a miss or a power-up
 * left behind returns it to MS_NULL, where MINIGAME::SpawnPowerups can take it again. The steps
 * change vPosition, and Move writes it to the transform at the end.
 */
#include "MG10/Missile.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG10/Asteroid.h"
#include "MG10/Dude.h"
#include "MG10/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG10 {

namespace {
// The y at which a missile changes scenes. Move has faded it to nothing by then, so the jump is
// not seen.
constexpr float kHandOver = 2200.0f;
constexpr float kMaxSpeed = 700.0f;
constexpr float kTouch2 = 784.0f;  // 28 units

// Gives null for a player out of range, an empty slot or no running game.
DUDE* ShipOf(int player) {
  MINIGAME* mg = MINIGAME::Live();
  return mg && player >= 0 && player < kPlayers ? mg->pDude[player] : nullptr;
}
}  // namespace

MISSILE::MISSILE(int player, JUX::OBJECT* model, int index) : Index(index), iViewport(player & 3) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->pRoots[iViewport]) *mg->pRoots[iViewport] += this;
  pModel = new JUX::OBJECT;
  if (model) *pModel += model;
  *this += pModel;
  pExhaust = MGB_CloneInHolder(mg ? mg->pMissileExhaust : nullptr, 1.0f);
  if (JUX::OBJECT* jet = MGB_FindObject(pModel, "JetBlast"))
    *jet += pExhaust;
  else
    *pModel += pExhaust;
  pExhaust->SetRender(0);
  pFront = MGB_FindObject(pModel, "Exhaust01");
  pBack = MGB_FindObject(pModel, "Exhaust02");
  // The ignition sparks and the smoke need the world positions of these two nodes.
  for (JUX::OBJECT* o : {pFront, pBack})
    if (o) o->AddWorldTransform();
  SetRender(0);
}

MISSILE::~MISSILE() {}

// A tie goes to the lowest index: scores of 30, 50, 50 and 10 give player 1. The launcher is not
// excluded, so the missile can come back at its own ship.
int MISSILE::Leader() {
  MINIGAME* mg = MINIGAME::Live();
  int best = 0;
  for (int p = 1; p < kPlayers; ++p)
    if (mg->GetScore(p) > mg->GetScore(best)) best = p;
  return best;
}

void MISSILE::MoveToScene(int player) {
  MINIGAME* mg = MINIGAME::Live();
  if (player == iViewport) return;
  // A detach followed by an attach: the missile lives on in between.
  if (mg->pRoots[iViewport]) *mg->pRoots[iViewport] -= this;
  iViewport = player & 3;
  if (mg->pRoots[iViewport]) *mg->pRoots[iViewport] += this;
}

void MISSILE::Spawn(JUX::VECTOR3 pos, int player) {
  MoveToScene(player);
  vPosition = vStartPos = pos;
  vVelocity = JUX::VECTOR3(0, -150, 0);
  vRotVel = JUX::VECTOR3(0, 0, 3.0f + JUX::RandomF(2.0f));
  SetRender(1);
  pExhaust->SetRender(0);
  // Lets the flying sound play once in the coming flight.
  bPlayedFly = 0;
  eState = MS_POWERUP;
}

// Starts the launch with one second of unpowered drift, carrying the ship's own velocity along.
// StepOut later steers back towards the x and z kept in vStartPos.
void MISSILE::Fire(JUX::VECTOR3 pos) {
  DUDE* ship = ShipOf(iViewport);
  vPosition = vStartPos = pos;
  fTimer = 1.0f;
  vVelocity = JUX::VECTOR3(0, 0, 60) + (ship ? ship->vVelocity : JUX::VECTOR3());
  eState = MS_TAKEOFF;
}

void MISSILE::BlowUp() {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* m = mg->pParticles[iViewport];
  const JUX::VECTOR3 rotations[5] = {{0, 0, 0}, {0, MGB_PI / 2, 0}, {MGB_PI / 2, 0, 0}, {0, MGB_PI / 4, 0}, {0, -MGB_PI / 4, 0}};
  CLP_TYPE& ring = ParTypes[MISSILEBLASTRING];
  for (const JUX::VECTOR3& r : rotations) {
    ring.vStartBaseRot = r;
    if (m) m->Spawn(ring, vPosition, 1);
  }
  CLP_TYPE& core = ParTypes[MISSILECORERING];
  // The rings borrow the shared type with delays of 0, 0.2, 0.4 and 0.6 seconds and scales of 10,
  // 9.5, 9 and 8.5. The saved scale must be put back, or each explosion would start smaller than
  // the last.
  const float scale = core.fScaleStart;
  for (int k = 0; k < 4; ++k) {
    core.fSpawnDelayMin = 0.2f * k;
    core.fScaleStart = scale * (1.0f - 0.05f * k);
    if (m) m->Spawn(core, vPosition, 1);
  }
  core.fScaleStart = scale;
  eState = MS_NULL;
  SetRender(0);
  // The flag belongs to the ship of the scene the missile is in now, which StepIn marks again
  // every frame.
  if (DUDE* ship = ShipOf(iViewport)) ship->bMissileHoming = 0;
}

void MISSILE::StepPowerup(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* ship = ShipOf(iViewport);
  vPosition += vVelocity * dt;
  vRotation += vRotVel * dt;
  if (ship && (MGB_WorldPosition(ship->pCenter) - vPosition).Length2() < kTouch2) eState = MS_MOUNTSETUP;
  // Tested after the touch, so a missile this far behind goes back to the pool whatever was
  // decided above.
  if (vPosition.y < -100.0f) {
    eState = MS_NULL;
    SetRender(0);
  }
  Transform.SetRotation(vRotation);
  fFXTimer -= dt;
  if (fFXTimer < 0.0f) {
    fFXTimer += 0.45f;
    // The ring gets the missile's velocity and so drifts along with it.
    ParTypes[MISSILE_POWERUPRING].vStartBaseVel = vVelocity;
    if (mg->pParticles[iViewport]) mg->pParticles[iViewport]->Spawn(ParTypes[MISSILE_POWERUPRING], vPosition, 1);
  }
}

// Eases the missile to a point beside the ship before it goes to the mount. At 60 frames per
// second 18 percent of the gap closes each frame, so 100 units become 82; within 8 units the next
// state takes over.
void MISSILE::StepMountSetup(float dt) {
  DUDE* ship = ShipOf(iViewport);
  const JUX::VECTOR3 t = MGB_WorldPosition(ship->pCenter) + JUX::VECTOR3(20, 7, 15);
  vPosition += (t - vPosition) * (0.18f * dt * 60.0f);
  if ((t - vPosition).Length2() < 64.0f) eState = MS_MOUNTING;
}

void MISSILE::StepMounting(float dt) {
  DUDE* ship = ShipOf(iViewport);
  const JUX::VECTOR3 t = MGB_WorldPosition(ship->pMissileDummy);
  vPosition += (t - vPosition) * (0.25f * dt * 60.0f);
  if ((t - vPosition).Length2() < 64.0f) {
    eState = MS_MOUNTED;
    // The ship learns of its missile only now that it has arrived; Index tells it which one of the
    // pool it holds.
    ship->bHasMissile = 1;
    ship->iWhichMissile = Index;
  }
}

// Position follows the mount at once, while the three axes ease towards it by a quarter per frame
// at 60 frames per second.
void MISSILE::StepMounted(float dt) {
  DUDE* ship = ShipOf(iViewport);
  const JUX::MATRIX* mount = ship->pMissileDummy ? ship->pMissileDummy->GetWorldTransform() : nullptr;
  if (mount) {
    const float k = 0.25f * dt * 60.0f;
    for (int r = 0; r < 3; ++r) {
      Transform.m[r].x += (mount->m[r].x - Transform.m[r].x) * k;
      Transform.m[r].y += (mount->m[r].y - Transform.m[r].y) * k;
      Transform.m[r].z += (mount->m[r].z - Transform.m[r].z) * k;
    }
  }
  vPosition = MGB_WorldPosition(ship->pMissileDummy);
  Transform.SetTranslation(vPosition);
  // Kept up to date so that Orient starts turning from the mounted attitude.
  vRotation = Transform.GetRotation();
}

void MISSILE::StepTakeoff(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vPosition += vVelocity * dt;
  fTimer -= dt;
  if (fTimer >= 0.0f) return;
  // The nodes still stand where they were last posed, and the sparks need them at the new
  // position.
  PoseModel();
  const JUX::VECTOR3 back = MGB_WorldPosition(pBack);
  ParTypes[MISSILEIGNITE].vStartBaseVel = Unit(back - MGB_WorldPosition(pFront)) * 120.0f;
  if (mg->pParticles[iViewport]) mg->pParticles[iViewport]->Spawn(ParTypes[MISSILEIGNITE], back, 25);
  mg->PlaySound(BMG10A_AUDIO_MISSILELIGHT, fDudeVolumes[iViewport][0], fDudeVolumes[iViewport][1]);
  eState = MS_OUT;
}

// Blows up the missile on an asteroid it touches and pushes it sideways around those close ahead.
// dir is 1 going out and -1 coming in, so rocks already passed do not push.
void MISSILE::Asteroids(float dir, float pushNear, float pushEdge, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  for (ASTEROID* a : mg->pAsteroid[iViewport]) {
    if (!a) continue;
    const JUX::VECTOR3 s = a->vPosition - vPosition;
    const float c = a->fScale * kAsteroidRadius + 8.0f;
    if (s.Length2() < c * c) {
      BlowUp();
      a->Explode();
    }
    if (s.y * dir > 0.0f && std::fabs(s.y) < 150.0f && std::fabs(s.x) < 2 * c && std::fabs(s.z) < 2 * c) {
      const float h = std::sqrt(s.x * s.x + s.z * s.z);
      // The push fades from pushNear on the centre line to pushEdge at 2 * c: on the way out, a
      // rock c to the side gives 1000 - 0.5 * 750 = 625.
      const float p = std::fabs(2 * c) < 1e-6f ? pushNear : pushNear + (h / (2 * c)) * (pushEdge - pushNear);
      // A rock dead ahead offers no sideways direction, and dividing by zero is avoided.
      if (h > 0.0f) {
        vVelocity.x -= s.x / h * p * dt;
        vVelocity.z -= s.z / h * p * dt;
      }
    }
  }
}

void MISSILE::Smoke(float speed, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fTrailTimer += dt;
  // Dense near the launch, thinning out with the distance; never a zero step.
  const float step = 0.05f * MGB_Clamp(3.0f - 2.8f * (kHandOver - vPosition.y) / 2250.0f, 0.01f, 3.0f);
  while (fTrailTimer > 0.05f) {
    fTrailTimer -= step;
    PoseModel();
    const JUX::VECTOR3 back = MGB_WorldPosition(pBack);
    ParTypes[MISSILETRAIL].vStartBaseVel = Unit(back - MGB_WorldPosition(pFront)) * (speed * 0.5f);
    if (mg->pParticles[iViewport]) mg->pParticles[iViewport]->Spawn(ParTypes[MISSILETRAIL], back, 1);
  }
}

void MISSILE::Orient(JUX::VECTOR3 m, float dt, int incoming) {
  // With almost no movement along y the ratios would blow up, so the previous target angles stay
  // in force.
  if (std::fabs(m.y) > 1e-6f) {
    const float ax = std::atan(m.z / m.y), az = std::atan(m.x / m.y);
    // The arctangent cannot tell forward from backward, hence the half turn for an incoming
    // missile: straight down gives 0 + pi.
    vRotTarget = incoming ? JUX::VECTOR3(-ax, 0, az + MGB_PI) : JUX::VECTOR3(ax, 0, az);
  }
  vRotation += (vRotTarget - vRotation) * (0.1f * dt * 60.0f);
  Transform.SetIdentity();
  Transform.RotateX(vRotation.x);
  Transform.RotateZ(vRotation.z);
}

void MISSILE::StepOut(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2. Forward, drawn back over its launch point.
  const JUX::VECTOR3 d = Unit(JUX::VECTOR3(vStartPos.x - vPosition.x, 100, vStartPos.z - vPosition.z));
  vVelocity += d * (300.0f * dt);
  const JUX::VECTOR3 old = vPosition;
  vPosition += vVelocity * dt;
  // 3, 4.
  Asteroids(1.0f, 1000.0f, 250.0f, dt);
  const float v = vVelocity.Length();
  if (v > kMaxSpeed) vVelocity = vVelocity * (kMaxSpeed / v);
  // 5.
  if (v > 105.00001f) {
    pExhaust->SetRender(1);
    if (!bPlayedFly) {
      bPlayedFly = 1;
      mg->PlaySound(BMG10A_AUDIO_MISSILEFLY, fDudeVolumes[iViewport][0], fDudeVolumes[iViewport][1]);
    }
    Smoke(v, dt);
  } else {
    pExhaust->SetRender(0);
  }
  // 6.
  Orient(vPosition - old, dt, 0);
  // 7. Into the leader's scene, coming at its ship.
  if (vPosition.y > kHandOver && eState == MS_OUT) {
    // Reached only while still MS_OUT: a missile that met an asteroid in this step is back in the
    // pool and must not be revived.
    const int leader = Leader();
    MoveToScene(leader);
    const DUDE* ship = ShipOf(leader);
    const JUX::VECTOR3 at = ship ? ship->vPosition : JUX::VECTOR3();
    const float x = JUX::RandomFS(50.0f), z = JUX::RandomFS(50.0f);
    vPosition = JUX::VECTOR3(at.x + x, kHandOver, at.z + z);
    vVelocity = JUX::VECTOR3(0, -560, 0);
    eState = MS_IN;
  }
  // 8.
  ScrollTexture(pExhaust, 4.0f * dt);
}

void MISSILE::StepIn(float dt) {
  DUDE* ship = ShipOf(iViewport);
  // 1, 2. Homing while the ship is still ahead.
  ship->bMissileHoming = 1;
  const JUX::VECTOR3 centre = MGB_WorldPosition(ship->pCenter);
  const JUX::VECTOR3 d = Unit(centre - vPosition);
  // Once the ship is no longer ahead the steering stops, and a missile that missed flies on until
  // it is dropped below -50.
  if (d.y < 0.0f) vVelocity += d * (2500.0f * dt);
  const JUX::VECTOR3 old = vPosition;
  // 4 to 6.
  Asteroids(-1.0f, 500.0f, 125.0f, dt);
  const float v = vVelocity.Length();
  if (v > kMaxSpeed) vVelocity = vVelocity * (kMaxSpeed / v);
  vPosition += vVelocity * dt;
  // 7. An explosion on an asteroid near the ship still hits the ship.
  if (ship->pCenter && (centre - vPosition).Length2() < kTouch2) {
    BlowUp();
    ship->MissileHit(vPosition);
  }
  // 8, 9.
  Orient(vPosition - old, dt, 1);
  if (vPosition.y < -50.0f) {
    eState = MS_NULL;
    SetRender(0);
    ship->bMissileHoming = 0;
  }
  // 10.
  Smoke(v, dt);
  ScrollTexture(pExhaust, 4.0f * dt);
}

// Poses the model at vPosition at once, without waiting for Move to write the transform, so that
// world positions read next belong to this frame.
void MISSILE::PoseModel() {
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Transform.SetTranslation(vPosition);
  Pose();
}

void MISSILE::Move(float dt) {
  if (eState == MS_NULL) return;
  // A missile whose ship is missing stays in the pool.
  if (!ShipOf(iViewport)) {
    eState = MS_NULL;
    SetRender(0);
    return;
  }
  // The tests are not chained by else: a state entered in one step already runs its own step in
  // the same frame.
  if (eState == MS_POWERUP) StepPowerup(dt);
  if (eState == MS_MOUNTSETUP) StepMountSetup(dt);
  if (eState == MS_MOUNTING) StepMounting(dt);
  if (eState == MS_MOUNTED) StepMounted(dt);
  if (eState == MS_TAKEOFF) StepTakeoff(dt);
  if (eState == MS_OUT) StepOut(dt);
  if (eState == MS_IN) StepIn(dt);
  // Full up to 2090, 0.5 at 2145 and nothing from 2200 on, which covers the change of scene in
  // both directions.
  SetObjectAlpha(static_cast<JUX::OBJECT*>(this), MGB_Clamp(1.0f - (vPosition.y - 2090.0f) / 110.0f, 0.0f, 1.0f));
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG10
