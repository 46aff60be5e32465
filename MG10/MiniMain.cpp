/*
 * Builds the four quarters of the game and runs them frame by frame. Init loads the prototypes
 * first, because the ships, asteroids, shots, power-ups and particle types made after them are
 * clones or users of those models. Play then draws on fixed pools: a laser or missile is free when
 * its state says so, a power-up when it lies far enough behind the ship. Move steps each player's
 * scene in turn and the missiles last, since they are shared and can pass from one scene to
 * another.
 */
#include "MG10/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG10/Asteroid.h"
#include "MG10/Dude.h"
#include "MG10/Laser.h"
#include "MG10/Missile.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG10 {

namespace {

// Well below the -100 that PowerupIdle tests, so a power-up put here counts as free.
const JUX::VECTOR3 kParked(0, -500, 0);

}  // namespace

void Callback_MISSILE(CLP_PARTICLE* p, float dt) {
  // The scale speed loses 8 per second: a ring growing at 4 per second stops after half a second
  // and shrinks from then on.
  p->Type.fScaleSpeed -= 8.0f * dt;
  p->vSpin.y += 12.566371f * dt;
  p->MoveBasedOnType(dt);
}

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS;
  MGB_UseArchives(this, 10, BMG10_Ptr, BMG10_Procs, BMG10A_Ptr, BMG10A_Procs);
  for (float& f : fFarClips) f = 4000.0f;
  iSecondsLong = 60;
}

void MINIGAME::Init() {
  // 1. Each player's backdrop.
  for (int i = 0; i < kPlayers; ++i) {
    pScene[i] = LoadObject(BMG10_DATA_SCENE + 1, 0);
    if (!pScene[i]) continue;
    pScene[i]->Transform.SetScale(3.0f);
    if (pRoots[i]) *pRoots[i] += pScene[i];
    for (const char* n : {"StarField", "StarField01"})
      if (JUX::OBJECT* o = MGB_FindObject(pScene[i], "%s", n)) o->ZSortBias = 10000.0f;
    if (JUX::OBJECT* o = MGB_FindObject(pScene[i], "Planet")) o->ZSortBias = 5000.0f;
  }
  // 2. Shared prototypes, kept undrawn.
  pRocketExhaust = MGB_LoadPrototypeObject(this, BMG10_DATA_ROCKETEXHAUST);
  pMissileExhaust = MGB_LoadPrototypeObject(this, BMG10_DATA_BOMBEXHAUST);
  pRetAim = MGB_LoadPrototypeObject(this, BMG10_DATA_RETAIM);
  pRetTarget = MGB_LoadPrototypeObject(this, BMG10_DATA_RETTARGET);
  pDLAnim = MGB_LoadPrototype(this, BMG10_DATA_DOUBLELASERANIM);
  pDLBit = MGB_LoadPrototypeObject(this, BMG10_DATA_DOUBLELASERBIT);
  // The same model as pDLBit, loaded a second time: this one is cloned onto the power-ups, while
  // pDLBit serves the trail particles.
  pDLBitCollect = MGB_LoadPrototypeObject(this, BMG10_DATA_DOUBLELASERBIT);
  JUX::NODE* missile = MGB_LoadPrototype(this, BMG10_DATA_MISSILE);
  JUX::NODE* laser = MGB_LoadPrototype(this, BMG10_DATA_LASER);
  JUX::NODE* dlFire = MGB_LoadPrototype(this, BMG10_DATA_DOUBLELASERFIRE);
  JUX::OBJECT* chunk = MGB_LoadPrototypeObject(this, BMG10_DATA_ASTEROIDCHUNK);
  JUX::OBJECT* ring = MGB_LoadPrototypeObject(this, BMG10_DATA_BLASTRING);
  JUX::OBJECT* ring3 = MGB_LoadPrototypeObject(this, BMG10_DATA_BLASTRING3);
  JUX::OBJECT* flash = MGB_LoadPrototypeObject(this, BMG10_DATA_LASERFLASH);
  JUX::OBJECT* dlFlash = MGB_LoadPrototypeObject(this, BMG10_DATA_DOUBLELASERFLASH);
  JUX::OBJECT* asteroid = MGB_LoadPrototypeObject(this, BMG10_DATA_ASTEROID);
  JUX::OBJECT* collect = MGB_LoadPrototypeObject(this, BMG10_DATA_DOUBLELASERCOLLECT);
  // 3. Each player's ship, asteroids, lasers and power-ups.
  for (int i = 0; i < kPlayers; ++i) {
    JUX::NODE* root = pRoots[i];
    if (!root) continue;
    // The ship comes before the asteroids, whose Spawn below is given its position.
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG10_DATA_C0, MGB_FIGURE_PLAIN));
    *root += pDude[i];
    for (int j = 0; j < kAsteroids; ++j) {
      JUX::OBJECT* rock = MGB_CloneObject(asteroid);
      pAsteroid[i][j] = new ASTEROID(i, j, rock);
      *root += pAsteroid[i][j];
      // The second argument differs for each rock: j = 0 gives -0.5 and j = 10 gives -0.25. The
      // division must stay in floating point, or nearly all would get the same value.
      pAsteroid[i][j]->Spawn(pDude[i]->vPosition, j / 40.0f - 0.5f);
    }
    for (int j = 0; j < kLasers; ++j) {
      pLaser[i][j] = new LASER(i, MGB_CloneInHolder(laser, 1.0f), MGB_CloneInHolder(dlFire, 1.0f));
      *root += pLaser[i][j];
    }
    InitPowerups(i, collect, dlFire);
    // Slot 0 times the double laser and slot 1 the missile; SpawnPowerups counts both down and
    // reloads them.
    fPowerupTimers[i][0] = 15.0f + JUX::RandomFS(2.0f);
    fPowerupTimers[i][1] = 7.0f + JUX::RandomFS(2.0f);
  }
  // 4. The shared pool of missiles, waiting in player 0's scene.
  for (int k = 0; k < kMissiles; ++k) pMissile[k] = new MISSILE(0, MGB_CloneInHolder(missile, 1.0f), k);
  // 5, 6.
  InitParticles(chunk, ring, ring3, flash, dlFlash);
  for (POPUPSCOREMANAGER* m : pPopUpScoreManager)
    if (m) m->SetMasterScale(1.5f);
}

// Builds a player's pool of double-laser power-ups. The holder p is what moves, scales and fades;
// the model, its glowing centre and the orbiting bits hang below it. The animation is attached to
// the root beside it and is stepped by MovePowerups. The caller must have checked that pRoots[i]
// exists.
void MINIGAME::InitPowerups(int i, JUX::NODE* collect, JUX::NODE* dlFire) {
  for (int k = 0; k < kPowerups; ++k) {
    JUX::NODE* clone = collect ? collect->Clone(0) : nullptr;
    // The cast gives null when the clone is no OBJECT, and the power-up then goes without that
    // model.
    JUX::OBJECT* model = clone ? static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(clone, &JUX::OBJECT::m_RTTI)) : nullptr;
    pPowerupAnim[i][k] = MGB_NewModelAnim(model, 1);
    JUX::OBJECT* p = new JUX::OBJECT;
    if (model) *p += model;
    pPowerup[i][k] = p;
    pPowerupCenter[i][k] = MGB_CloneInHolder(dlFire, 100.0f);
    *p += pPowerupCenter[i][k];
    bPowerupCollected[i][k] = 0;
    // A model without an orbit node simply goes without its bit.
    for (const char* name : PowerupNames)
      if (JUX::OBJECT* orbit = MGB_FindObject(model, "%s", name)) *orbit += MGB_CloneInHolder(pDLBitCollect, 22.0f);
    // 0.35 is the resting scale, which MovePowerups restores after a collected power-up has shrunk
    // away.
    fPowerupScales[i][k] = 0.35f;
    p->Transform.SetScale(0.35f);
    p->Transform.SetTranslation(kParked);
    pPowerupAnim[i][k]->SwitchToTrack(0, 1.0f);
    *pRoots[i] += p;
    *pRoots[i] += pPowerupAnim[i][k];
  }
}

// Fills the shared table of particle types from the loaded models. Other code changes some entries
// just before spawning, such as the base velocity of the laser flashes, so the values here are
// starting points and not constants.
void MINIGAME::InitParticles(JUX::OBJECT* chunk, JUX::OBJECT* ring, JUX::OBJECT* ring3, JUX::OBJECT* flash,
                             JUX::OBJECT* dlFlash) {
  // The table is global; resetting it lets the blocks below set just the fields that differ from
  // the defaults.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& boom = ParTypes[AST_BOOM];
  boom.pModel = chunk;
  boom.fDragMultiplier = 0.99f;
  boom.fScaleStart = 0.33f;
  boom.fInitScaleRandomLimit = 0.2f;
  // Without its random part, a chunk of scale 0.33 shrinks to nothing in 0.33 / 0.22 = 1.5
  // seconds.
  boom.fScaleSpeed = -0.22f;
  boom.InitPosDistribution = CLP_SPHERE;
  boom.fMinPosRandom = 10.0f;
  boom.fMaxPosRandom = 36.0f;
  boom.vStartBaseVel = JUX::VECTOR3(0, 0, 100);
  boom.InitVelDistribution = CLP_SPHERERADIAL;
  boom.fMinVelRandom = 80.0f;
  boom.fMaxVelRandom = 120.0f;
  boom.vInitRotRandomLimit = JUX::VECTOR3(MGB_PI, MGB_PI, MGB_PI);
  boom.vInitSpinRandomLimit = JUX::VECTOR3(MGB_PI, 0, MGB_PI);
  // Copied once the asteroid burst is complete, so a change made above reaches both; only the
  // speeds are then halved.
  ParTypes[AST_HITSHIP] = boom;
  ParTypes[AST_HITSHIP].fMinVelRandom = 40.0f;
  ParTypes[AST_HITSHIP].fMaxVelRandom = 60.0f;

  CLP_TYPE& score = ParTypes[SCORE];
  score.fAlphaStart = 0.4f;
  score.fAlphaSpeed = 1.0f;
  score.AlphaBehaviour = CLP_UPDOWN;

  CLP_TYPE& trail = ParTypes[DLPOWERUPTRAIL];
  trail.pModel = pDLBit;
  // Scale and alpha run out together: 6 / 48 and 0.3 / 2.4 are both 0.125 seconds.
  trail.fScaleStart = 6.0f;
  trail.fScaleSpeed = -48.0f;
  trail.fAlphaStart = 0.3f;
  trail.fAlphaSpeed = -2.4f;

  CLP_TYPE& blast = ParTypes[BLASTRING];
  blast.pModel = ring;
  blast.fScaleStart = 4.0f;
  blast.fScaleSpeed = 25.0f;
  blast.fAlphaSpeed = -0.8f;
  blast.vStartBaseRot = JUX::VECTOR3(MGB_PI / 4, 0, 0);
  blast.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);

  CLP_TYPE& mblast = ParTypes[MISSILEBLASTRING];
  mblast.pModel = ring3;
  mblast.fScaleStart = 2.0f;
  mblast.fScaleSpeed = 60.0f;
  mblast.fAlphaSpeed = -0.5f;

  CLP_TYPE& core = ParTypes[MISSILECORERING];
  core.pModel = ring;
  core.fScaleStart = 10.0f;
  core.fAlphaStart = 0.25f;
  core.fAlphaSpeed = 0.95f;
  core.fAlphaMax = 0.6f;
  core.AlphaBehaviour = CLP_UPDOWN;
  core.vStartBaseRot = JUX::VECTOR3(MGB_PI / 2, 0, 0);
  core.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  // MISSILE::BlowUp sets the delay and the starting scale of each of its rings before spawning it.
  core.SpawnBehaviour = CLP_DELAYED;
  core.Callback = Callback_MISSILE;

  for (int k : {LASERFLASH, DOUBLELASERFLASH}) {
    CLP_TYPE& f = ParTypes[k];
    f.pModel = k == LASERFLASH ? flash : dlFlash;
    f.fScaleStart = 10.0f;
    f.fScaleSpeed = 400.0f;
    // From 10 to 30 at 400 per second takes 0.05 seconds, after which the flash shrinks again.
    f.fScaleMax = 30.0f;
    f.ScaleBehaviour = CLP_UPDOWN;
  }

  // Common setup of the two spark types; pos and vel are the upper limits of the random start
  // offset and speed.
  auto spark = [&](CLP_TYPE& t, float scale, JUX::VECTOR3 colour, float pos, float vel) {
    t.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WIZSTAR));
    t.fDragMultiplier = 0.97f;
    t.fScaleStart = scale;
    t.fScaleSpeed = -0.5f;
    t.fAlphaSpeed = -0.25f;
    t.vColors[0] = colour;
    t.bColorShift = 1;
    t.fInitColorRandomLimit = 0.2f;
    t.ColorRandomBehaviour = CLP_BRIGHTNESS;
    t.InitPosDistribution = CLP_SPHERE;
    t.fMaxPosRandom = pos;
    t.InitVelDistribution = CLP_SPHERE;
    t.fMaxVelRandom = vel;
    t.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  };
  spark(ParTypes[MISSILEIGNITE], 0.8f, JUX::VECTOR3(0.99f, 0.95f, 0.41f), 10.0f, 40.0f);
  spark(ParTypes[DUDE_DAMAGE_SPARK], 0.9f, JUX::VECTOR3(0.99f, 0.8f, 0.38f), 2.0f, 80.0f);

  CLP_TYPE& smoke = ParTypes[MISSILETRAIL];
  smoke.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  smoke.fDragMultiplier = 0.94f;
  smoke.fScaleStart = 1.8f;
  smoke.fInitScaleRandomLimit = 0.2f;
  smoke.fScaleSpeed = 4.0f;
  smoke.fAlphaStart = 0.7f;
  smoke.fAlphaSpeed = -0.3f;
  const JUX::VECTOR3 fire(0.93f, 0.48f, 0.33f);
  const float shades[5] = {1.0f, 0.9f, 0.75f, 0.4f, 0.2f};
  for (int k = 0; k < 5; ++k) smoke.vColors[k] = fire * shades[k];
  // Five shades 0.3 seconds apart reach the darkest after 1.2 seconds, while the alpha lasts 0.7 /
  // 0.3, about 2.3 seconds.
  smoke.fTimeBetweenColors = 0.3f;
  smoke.bColorShift = 1;
  smoke.fInitColorRandomLimit = 0.05f;
  smoke.ColorRandomBehaviour = CLP_BRIGHTNESS;
  smoke.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  smoke.vStartBaseSpin = JUX::VECTOR3(0, MGB_PI / 3, 0);
  smoke.vInitSpinRandomLimit = JUX::VECTOR3(0, 0.349066f, 0);

  CLP_TYPE& pring = ParTypes[MISSILE_POWERUPRING];
  pring.pModel = ring3;
  pring.fScaleSpeed = 16.0f;
  pring.fAlphaSpeed = -2.0f;
  pring.vStartBaseRot = JUX::VECTOR3(MGB_PI / 2, 0, 0);

  CLP_TYPE& tunnel = ParTypes[TUNNEL];
  tunnel.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WIZSTAR));
  tunnel.fTimeToLive = 2.0f;
  tunnel.fScaleStart = 0.5f;
  tunnel.fAlphaStart = 0.0f;
  tunnel.fAlphaSpeed = 0.5f;
  tunnel.fAlphaMax = 0.5f;
  // These particles start at alpha 0, which must not count as faded out; fTimeToLive ends them
  // instead.
  tunnel.bKillOnBadAlpha = 0;
  tunnel.InitPosDistribution = CLP_RING;
  tunnel.vInitPosRandomLimit = JUX::VECTOR3(0, -1, 0);
  tunnel.fMinPosRandom = 75.0f;
  tunnel.fMaxPosRandom = 200.0f;

  CLP_TYPE& engine = ParTypes[DUDE_ENGINE];
  engine.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_LIGHTBALL));
  engine.fScaleStart = 0.2f;
  engine.fScaleSpeed = -0.25f;
  // Alpha is gone after 0.5 seconds, before the scale would reach zero at 0.8.
  engine.fAlphaStart = 0.5f;
  engine.fAlphaSpeed = -1.0f;
  engine.bColorShift = 1;
}

void MINIGAME::FireLaser(int iPlayer, JUX::VECTOR3 vStartPos, JUX::VECTOR3 vLaunchDir, JUX::VECTOR3 vRotation) {
  // LASER::Fire reads the ship's velocity without testing the pointer, so a missing ship has to be
  // turned away here.
  if (iPlayer < 0 || iPlayer >= kPlayers || !pDude[iPlayer]) return;
  for (LASER* l : pLaser[iPlayer]) {
    if (!l || l->eState != LA_NULL) continue;
    // The power is read at the moment of firing, so a shot in flight keeps its strength when the
    // power-up ends.
    l->Fire(vStartPos, vLaunchDir, vRotation, pDude[iPlayer]->ePowerup == DP_DOUBLELASER);
    PlaySound(BMG10A_AUDIO_LASERFIRE, 1.0f, 1.0f);
    return;
  }
}

int MINIGAME::PowerupSpawnPoint(int player, JUX::VECTOR3* out) {
  const JUX::VECTOR3 ship = pDude[player]->vPosition;
  for (int draw = 0; draw < MINIGAME::kSpawnDraws; ++draw) {
    const float x = JUX::RandomFS(250.0f), z = JUX::RandomFS(150.0f);
    const JUX::VECTOR3 p = ship + JUX::VECTOR3(x, 1000, z);
    // Distances are squared. Any start value above 900, which is 30 squared, would do: with no
    // asteroid near, m stays at 2000 and the first draw is taken.
    float m = 2000.0f;
    for (const ASTEROID* a : pAsteroid[player])
      if (a) {
        const float d = (p - a->vPosition).Length2();
        if (d < m) m = d;
      }
    if (m >= 900.0f) {
      *out = p;
      return 1;
    }
  }
  // out is left unwritten here, so callers must test the result before using the point.
  return 0;
}

// Counts down both timers of a player and brings in what is due. A timer is reloaded even when
// nothing could be spawned, so a failed search or a busy pool costs the player that turn and is
// not tried again next frame.
void MINIGAME::SpawnPowerups(int i, float dt) {
  for (int j = 0; j < 2; ++j) {
    fPowerupTimers[i][j] -= dt;
    if (fPowerupTimers[i][j] >= 0.0f) continue;
    JUX::VECTOR3 p;
    const int found = PowerupSpawnPoint(i, &p);
    if (j == 0) {
      for (int k = 0; found && k < kPowerups; ++k)
        if (PowerupIdle(pPowerup[i][k])) {
          pPowerup[i][k]->Transform.SetTranslation(p);
          break;
        }
      // Added to the timer rather than assigned, so the little it ran past zero is not lost.
      fPowerupTimers[i][j] += 15.0f + JUX::RandomF(2.0f);
    } else {
      // A missile is withheld from the player in first place and from a ship already carrying one.
      if (found && !pDude[i]->bHasMissile && GetPlace(i) != 0)
        for (MISSILE* m : pMissile)
          if (m && m->eState == MS_NULL) {
            m->Spawn(p, i);
            break;
          }
      fPowerupTimers[i][j] += 7.0f + JUX::RandomF(2.0f);
    }
  }
}

// Moving the node is enough to free it, since PowerupIdle looks at nothing but its y.
void MINIGAME::Park(int i, int k) { pPowerup[i][k]->Transform.SetTranslation(kParked); }

// Drifts a player's power-ups towards the ship, hands out the double laser on touch and shrinks
// the collected ones away. The collected flag keeps one power-up from being granted again while it
// is still shrinking in reach of the ship.
void MINIGAME::MovePowerups(int i, float dt) {
  DUDE* ship = pDude[i];
  const JUX::VECTOR3 centre = MGB_WorldPosition(ship->pCenter);
  for (int k = 0; k < kPowerups; ++k) {
    JUX::OBJECT* p = pPowerup[i][k];
    JUX::VECTOR3 at = p->Transform.GetTranslation();
    if (at.y > -100.0f) {
      at.y -= 150.0f * dt;
      p->Transform.SetTranslation(at);
    }
    // Fades in over the first stretch: at 950 the alpha is 50 / 100 = 0.5, and from 900 down it is
    // full.
    SetObjectAlpha(p, at.y > 900.0f ? (1000.0f - at.y) / 100.0f : 1.0f);
    ScrollTexture(pPowerupCenter[i][k], 0.5f * dt);
    if (!bPowerupCollected[i][k]) {
      // 2025 is 45 squared.
      if ((centre - at).Length2() < 2025.0f) {
        ship->StartDoubleLaser();
        bPowerupCollected[i][k] = 1;
      }
      // PowerupIdle asks for less than -100, so one stopped at exactly -100 is freed by this move
      // to -500.
      if (at.y <= -100.0f) Park(i, k);
    } else if (at.y < 0.0f) {
      bPowerupCollected[i][k] = 0;
      Park(i, k);
    } else {
      // The step goes by frames, not by dt: 0.35 is used up in seven. Testing against 0.01 rather
      // than zero absorbs the rounding.
      fPowerupScales[i][k] -= 0.05f;
      if (fPowerupScales[i][k] < 0.01f) {
        fPowerupScales[i][k] = 0.35f;
        bPowerupCollected[i][k] = 0;
        Park(i, k);
      }
      // Read again because Park may just have moved the node; writing back the older position
      // would undo the parking.
      const JUX::VECTOR3 t = p->Transform.GetTranslation();
      p->Transform.SetScale(fPowerupScales[i][k]);
      p->Transform.SetTranslation(t);
    }
    if (pPowerupAnim[i][k]) pPowerupAnim[i][k]->Update(dt);
  }
}

// Keeps the backdrop centred on the ship, so it is never flown past, and tilts it slightly with
// the sideways and vertical speed. At a speed of 100 the turn is 0.01 radians per second, and it
// adds up from frame to frame.
void MINIGAME::MoveBackdrop(int i, float dt) {
  JUX::OBJECT* s = pScene[i];
  const DUDE* ship = pDude[i];
  if (!s) return;
  s->Transform.SetTranslation(ship->vPosition);
  // Turned about its own place, which the rotations must not carry away.
  s->Transform.RotateX(-0.0001f * ship->vVelocity.z * dt);
  s->Transform.RotateZ(-0.0001f * ship->vVelocity.x * dt);
  s->Transform.SetTranslation(ship->vPosition);
}

void MINIGAME::Move(float dt) {
  // Runs in every state, as it may change eState; the game objects move only during play.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  for (int i = 0; i < kPlayers; ++i) {
    if (!pDude[i]) continue;
    SpawnPowerups(i, dt);
    pDude[i]->Move(dt);
    // No null test is needed: Init fills the asteroid and laser slots of each player that has a
    // ship.
    for (ASTEROID* a : pAsteroid[i]) a->Move(dt);
    for (LASER* l : pLaser[i]) l->Move(dt);
    MovePowerups(i, dt);
    MoveBackdrop(i, dt);
  }
  // Outside the player loop, because the pool is shared: inside it, a missile would move once for
  // each player.
  for (MISSILE* m : pMissile)
    if (m) m->Move(dt);
}

}  // namespace MINIGAME_MG10
