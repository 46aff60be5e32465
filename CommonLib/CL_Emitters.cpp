/*
 * Fills a table of particle types and hands out emitters and bursts that draw on one shared pool.
 * LoadEmitters has to run first: it creates the pool and a holder object, hangs the sprites under
 * the holder and writes each entry of EParTypes. GetEmitter then joins a type with its offset and
 * delay, while SpawnCollectionEffect rewrites three entries in place before spawning from them. A
 * type may name one of the callbacks at the end, which move the particle themselves and read their
 * settings from the type's fFlags.
 */
#include "CommonLib/CL_Emitters.h"

#include <initializer_list>
#include <new>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Random.h"

using JUX::OBJECT;
using JUX::VECTOR3;

// Indexed by EMITTER_TYPE, as are the two tables that follow. Entries are working data, not
// constants: SpawnCollectionEffect changes three of them on each call.
CLP_TYPE EParTypes[NUM_EMITTER_TYPES];
// Purely positional, so a new type needs an entry here and in fEmitDelays at the same index. The
// one offset that is set is entry 24, counting from 0, which is the place of TIKIEMBERS in the
// delay table.
VECTOR3 vOffsets[NUM_EMITTER_TYPES] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, VECTOR3(0.0f, 0.0f, 3.0f), {}, {}, {}, {}, {},
};
float fEmitDelays[NUM_EMITTER_TYPES] = {
    0.15f,                       // STEAM
    0.09f, 0.09f, 0.09f, 0.5f,   // MM_CONFETTI .. MM_CONFETTILIGHT
    1.0f,                        // MM_STREAMER
    0.09f, 0.09f, 0.09f, 0.5f,   // DS_
    0.09f, 0.09f, 0.09f, 0.3f,   // RS_
    0.03f,                       // EGRS_CONFETTI
    0.03f,                       // TYPHOON
    0.15f, 0.15f,                // POSTWHIRLDROPS, POSTWHIRLDROPRINGS
    1.0f,                        // FISHTAIL_SPLASH
    0.15f, 0.15f,                // WATERSPOUT_MIST, WHIRLPOOL_MIST
    0.15f,                       // SMOKESTACK
    0.15f,                       // PINEAPPLEBUBBLES
    0.03f, 0.2f, 0.3f,           // TIKIFIRE, TIKIEMBERS, TIKICORE
    0.5f,                        // RS_BALLOONS
    0.0f, 0.0f, 0.0f,            // the bursts are never emitters
};
CLP_POOL* pEmitterPool = nullptr;
// Holder for the loaded sprites; deleting it is how UnloadEmitters lets go of them.
OBJECT* pDummy = nullptr;

namespace {

constexpr float kPi = 3.14159f;

// The common particle sprites come from the asset manager; without one (or
// when a sprite failed to load) an empty object stands in, so nothing draws.
OBJECT* AssetSprite(BPART b) {
  OBJECT* o = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(b) : nullptr;
  return o ? o : new (std::nothrow) OBJECT;
}
CL_PARTICLEMODELSOURCE gModelSource = AssetSprite;

// A clone of one sprite, hung under the holder that owns it.
OBJECT* Sprite(BPART b) {
  OBJECT* o = gModelSource(b);
  if (o && pDummy) *pDummy += o;
  return o;
}

VECTOR3 C255(float r, float g, float b) { return VECTOR3(r / 255.0f, g / 255.0f, b / 255.0f); }

// Entries beyond the list are overwritten with -1, so no earlier or default colour is left behind
// it: STEAM passes one colour, and entries 1 onwards become -1. The list must fit in
// CLP_NUMCOLORS.
void SetColors(CLP_TYPE& t, std::initializer_list<VECTOR3> colors) {
  int i = 0;
  for (const VECTOR3& c : colors) t.vColors[i++] = c;
  for (; i < CLP_NUMCOLORS; ++i) t.vColors[i] = VECTOR3(-1.0f, -1.0f, -1.0f);
}

void ConfettiColors(CLP_TYPE& t) {
  SetColors(t, {C255(174, 33, 227), C255(17, 181, 2), C255(255, 98, 0), C255(252, 1, 1), C255(233, 244, 46),
                C255(100, 97, 255)});
  t.bColorShift = 1;
  t.bStartOnRandomColor = 1;
}

// Takes the distribution and limit by reference so that the same helper serves a type's start
// position and its start velocity.
void Box(CLPB_3DDISTRIBUTION& dist, VECTOR3& limit, float x, float y, float z) {
  dist = CLP_BOX;
  limit = VECTOR3(x, y, z);
}

void PosRing(CLP_TYPE& t, float lo, float hi) {
  t.InitPosDistribution = CLP_RING;
  t.vInitPosRandomLimit = VECTOR3(0.0f, 0.0f, 1.0f);
  t.fMinPosRandom = lo;
  t.fMaxPosRandom = hi;
}

void PosSphere(CLP_TYPE& t, float lo, float hi) {
  t.InitPosDistribution = CLP_SPHERE;
  t.fMinPosRandom = lo;
  t.fMaxPosRandom = hi;
}

void Splines(CLP_TYPE& t, VECTOR3 random, float every) {
  t.bUseSplines = 1;
  t.vSplineRandomLimit = random;
  t.fTimeBetweenSplinePoints = every;
}

void BornEvenly(CLP_TYPE& t, float over) {
  t.SpawnBehaviour = CLP_EVENSPREAD;
  t.fSpawnDelayMin = 0.0f;
  t.fSpawnDelayMax = over;
}

// Builds the fourteen confetti and streamer types from one shared base plus a table row each. The
// base is copied afresh for every row, so the exceptions made for one type never reach the next.
void FillConfetti(OBJECT* triangle, OBJECT* moon, OBJECT* diamond, OBJECT* light, OBJECT* streamer) {
  CLP_TYPE base;
  base.fDragMultiplier = 0.99f;
  ConfettiColors(base);
  Splines(base, VECTOR3(20.0f, 20.0f, 30.0f), 0.8f);
  base.Callback = Callback_KillAtHeight;
  base.vInitRotRandomLimit = VECTOR3(0.0f, kPi, 0.0f);
  // Angles are in radians: 8.72665 is 500 degrees and 3.49066 is 200.
  base.vStartBaseSpin = VECTOR3(8.72665f, 0.0f, 8.72665f);
  base.vInitSpinRandomLimit = VECTOR3(3.49066f, 0.0f, 3.49066f);

  struct ROW {
    EMITTER_TYPE type;
    OBJECT* model;
    int family;  // 0 MM ring, 1 DS box, 2 RS box, 3 EGRS box
    float accelZ, scale, scaleRandom, killHeight;
  };
  const ROW rows[] = {
      {MM_CONFETTI, triangle, 0, -40, 0.12f, 0.04f, 270},     {MM_CONFETTI2, moon, 0, -40, 0.12f, 0.04f, 270},
      {MM_CONFETTI3, diamond, 0, -40, 0.12f, 0.04f, 270},     {MM_CONFETTILIGHT, light, 0, -40, 0.12f, 0.04f, 270},
      {MM_STREAMER, streamer, 0, -30, 0.35f, 0.1f, 270},      {DS_CONFETTI, triangle, 1, -40, 0.16f, 0.06f, 0},
      {DS_CONFETTI2, moon, 1, -40, 0.16f, 0.06f, 0},          {DS_CONFETTI3, diamond, 1, -40, 0.16f, 0.06f, 0},
      {DS_CONFETTILIGHT, light, 1, -40, 0.16f, 0.06f, 0},     {RS_CONFETTI, triangle, 2, -25, 0.12f, 0.04f, 0},
      {RS_CONFETTI2, moon, 2, -25, 0.12f, 0.04f, 0},          {RS_CONFETTI3, diamond, 2, -25, 0.12f, 0.04f, 0},
      {RS_CONFETTILIGHT, light, 2, -25, 0.12f, 0.04f, 0},     {EGRS_CONFETTI, light, 3, -40, 0.1f, 0.04f, -100},
  };
  for (const ROW& r : rows) {
    CLP_TYPE t = base;
    t.pModel = r.model;
    // Families 2 and 3 share the last branch, whose limit spreads births along x only.
    if (r.family == 0)
      PosRing(t, 0.0f, 60.0f);
    else if (r.family == 1)
      Box(t.InitPosDistribution, t.vInitPosRandomLimit, 300, 100, 0);
    else
      Box(t.InitPosDistribution, t.vInitPosRandomLimit, 100, 0, 0);
    t.vStartBaseAccel = VECTOR3(0.0f, 0.0f, r.accelZ);
    t.fScaleStart = r.scale;
    t.fInitScaleRandomLimit = r.scaleRandom;
    // Callback_KillAtHeight reads this as the height below which the particle dies.
    t.fFlags[0] = r.killHeight;
    if (r.family == 0 && r.type != MM_STREAMER) {
      // The main menu's confetti fades in rather than popping up.
      t.fAlphaStart = 0.01f;
      t.AlphaBehaviour = CLP_UP;
      t.fAlphaSpeed = 1.0f;
      t.fAlphaMax = 1.0f;
      // Alpha climbs from 0.01 to 1 in about a second; with this flag off, arriving at the top
      // does not end the particle.
      t.bKillOnBadAlpha = 0;
    }
    // These lines must follow the copy of the base, since they replace its tumbling. The streamer
    // starts a quarter turn about x (1.5708), varies by up to 35 degrees about y (0.610865) and
    // spins about z alone.
    if (r.type == MM_STREAMER) {
      t.vSplineRandomLimit = VECTOR3(10.0f, 10.0f, 20.0f);
      t.vStartBaseRot = VECTOR3(1.5708f, 0.0f, 0.0f);
      t.vInitRotRandomLimit = VECTOR3(0.0f, 0.610865f, 0.0f);
      t.vStartBaseSpin = VECTOR3(0.0f, 0.0f, 8.72665f);
      t.vInitSpinRandomLimit = VECTOR3(0.0f, 0.0f, 3.49066f);
    }
    EParTypes[r.type] = t;
  }
}

}  // namespace

// Call this before LoadEmitters, which fetches the sprites through the source set here; a later
// change does not touch models already stored in the types. Null restores the asset manager
// source.
void SetParticleModelSource(CL_PARTICLEMODELSOURCE source) { gModelSource = source ? source : AssetSprite; }

// The pool and holder are kept if they already exist, but the sprites are fetched again on each
// call, so pair every load with an UnloadEmitters.
void LoadEmitters() {
  if (!pEmitterPool) pEmitterPool = new (std::nothrow) CLP_POOL(1000);
  if (!pDummy) pDummy = new (std::nothrow) OBJECT;

  OBJECT* smoke1 = Sprite(BPART_PARTICLES_SMOKEHARD);
  OBJECT* triangle = Sprite(BPART_PARTICLES_TRIANGLE);
  OBJECT* moon = Sprite(BPART_PARTICLES_MOON);
  OBJECT* diamond = Sprite(BPART_PARTICLES_DIAMOND);
  OBJECT* lightball = Sprite(BPART_PARTICLES_LIGHTBALL);
  OBJECT* streamer = Sprite(BPART_PARTICLES_STREAMER);
  OBJECT* confetti = Sprite(BPART_PARTICLES_CONFETTI);
  OBJECT* waterdrop = Sprite(BPART_PARTICLES_WATERDROP);
  OBJECT* ring = Sprite(BPART_PARTICLES_RING);
  OBJECT* waterdropmult = Sprite(BPART_PARTICLES_WATERDROPMULT);
  OBJECT* smoke2 = Sprite(BPART_PARTICLES_SMOKEHARD);
  OBJECT* smoke3 = Sprite(BPART_PARTICLES_SMOKEHARD);
  OBJECT* bubble = Sprite(BPART_PARTICLES_BUBBLE);
  OBJECT* fire = Sprite(BPART_PARTICLES_FIRE);
  OBJECT* spark = Sprite(BPART_PARTICLES_SPARK);
  OBJECT* coll1 = Sprite(BPART_PARTICLES_COLLECTION1);
  OBJECT* coll2 = Sprite(BPART_PARTICLES_COLLECTION2);
  OBJECT* coll1b = Sprite(BPART_PARTICLES_COLLECTION1);

  // The light confetti: a diamond with a half-size light ball inside it.
  OBJECT* light = new (std::nothrow) OBJECT;
  if (light) {
    if (pDummy) *pDummy += light;
    // Fetched straight from the source instead of through Sprite, because this diamond belongs
    // under the combined object and not directly under the holder.
    if (OBJECT* d = gModelSource(BPART_PARTICLES_DIAMOND)) *light += d;
    if (OBJECT* half = new (std::nothrow) OBJECT) {
      half->Transform.SetScale(0.5f);
      // The same light ball object is also the model of TIKICORE, so altering it affects both.
      if (lightball) *half += lightball;
      *light += half;
    }
  }

  // The types store the model pointers they are given, so the combined light object has to be
  // complete by now.
  FillConfetti(triangle, moon, diamond, light, streamer);

  // One variable is reused for all the types below. It is reset before each block so that settings
  // do not leak; WHIRLPOOL_MIST and COLL_1 skip the reset on purpose to inherit from the type
  // before them.
  CLP_TYPE t;

  // STEAM
  t = CLP_TYPE();
  t.pModel = smoke1;
  t.fDragMultiplier = 0.975f;
  Box(t.InitPosDistribution, t.vInitPosRandomLimit, 3, 3, 3);
  t.vStartBaseVel = VECTOR3(0, 30, -20);
  Box(t.InitVelDistribution, t.vInitVelRandomLimit, 20, 20, 10);
  // The steam starts out sinking at 20 and is pushed up at 28, so, drag and randomness aside, it
  // turns upwards after about 0.7 seconds.
  t.vStartBaseAccel = VECTOR3(0, 0, 28);
  t.vInitRotRandomLimit = VECTOR3(0, kPi, 0);
  t.vInitSpinRandomLimit = VECTOR3(0, 0.785398f, 0);
  t.fScaleStart = 0.8f;
  t.fInitScaleRandomLimit = 0.3f;
  t.ScaleBehaviour = CLP_UP;
  t.fScaleSpeed = 0.7f;
  t.bKillOnBadScale = 0;
  t.fAlphaStart = 0.0f;
  t.AlphaBehaviour = CLP_UPDOWN;
  // Rising from 0 to 0.35 at this speed takes about 0.66 seconds, and fading out again as long.
  t.fAlphaSpeed = 0.53f;
  t.fAlphaMax = 0.35f;
  SetColors(t, {VECTOR3(0.9f, 0.9f, 0.9f)});
  t.bColorShift = 1;
  t.fInitColorRandomLimit = 0.1f;
  t.ColorRandomBehaviour = CLP_BRIGHTNESS;
  EParTypes[STEAM] = t;

  // TYPHOON
  t = CLP_TYPE();
  t.pModel = confetti;
  t.fDragMultiplier = 0.97f;
  PosSphere(t, 0, 50);
  ConfettiColors(t);
  Splines(t, VECTOR3(15, 15, 15), 0.5f);
  t.Callback = Callback_StayAboveGround;
  // The floor that Callback_StayAboveGround holds z to.
  t.fFlags[0] = 1.0f;
  t.vInitRotRandomLimit = VECTOR3(0, kPi, 0);
  t.vInitSpinRandomLimit = VECTOR3(10.472f, 0, 10.472f);
  t.fScaleStart = 2.0f;
  t.fInitScaleRandomLimit = 1.0f;
  t.fAlphaSpeed = -0.5f;
  BornEvenly(t, 3.0f);
  EParTypes[TYPHOON] = t;

  // POSTWHIRLDROPS
  t = CLP_TYPE();
  t.pModel = waterdrop;
  t.Callback = Callback_WATERBIT;
  Box(t.InitPosDistribution, t.vInitPosRandomLimit, 10, 10, 15);
  t.vStartBaseVel = VECTOR3(0, 0, -20);
  t.vStartBaseAccel = VECTOR3(0, 0, -50);
  t.fScaleStart = 0.2f;
  t.fInitScaleRandomLimit = 0.1f;
  t.fAlphaStart = 0.75f;
  BornEvenly(t, 2.0f);
  EParTypes[POSTWHIRLDROPS] = t;

  // POSTWHIRLDROPRINGS
  t = CLP_TYPE();
  t.pModel = ring;
  t.fScaleStart = 0.5f;
  t.fInitScaleRandomLimit = 0.25f;
  t.fScaleSpeed = 1.0f;
  t.fAlphaStart = 0.15f;
  t.fAlphaSpeed = -0.15f;
  // Callback_WATERBIT spawns from this entry by index, so it must be filled whenever a type using
  // that callback is active. A ring lasts about a second: alpha 0.15 falling by 0.15 per second,
  // while its scale grows by 1.
  EParTypes[POSTWHIRLDROPRINGS] = t;

  // FISHTAIL_SPLASH
  t = CLP_TYPE();
  t.pModel = waterdropmult;
  t.fDragMultiplier = 0.99f;
  t.Callback = Callback_WATERBIT;
  PosSphere(t, 5, 7);
  t.vStartBaseVel = VECTOR3(0, 0, 75);
  Box(t.InitVelDistribution, t.vInitVelRandomLimit, 20, 20, 75);
  // With the base speed of 75 upwards, a drop peaks after roughly 0.375 seconds and then falls
  // back to the water, where the callback ends it.
  t.vStartBaseAccel = VECTOR3(0, 0, -200);
  t.vStartBaseRot = VECTOR3(0, 3.49066f, 0);
  t.vInitRotRandomLimit = VECTOR3(0, 1.74533f, 0);
  t.fScaleStart = 0.75f;
  t.fInitScaleRandomLimit = 0.05f;
  t.fAlphaStart = 0.8f;
  SetColors(t, {VECTOR3(1, 1, 1)});
  t.bColorShift = 1;
  t.fInitColorRandomLimit = 0.5f;
  t.ColorRandomBehaviour = CLP_BRIGHTNESS;
  BornEvenly(t, 0.4f);
  EParTypes[FISHTAIL_SPLASH] = t;

  // WATERSPOUT_MIST and WHIRLPOOL_MIST
  t = CLP_TYPE();
  t.pModel = smoke2;
  t.fDragMultiplier = 0.98f;
  PosRing(t, 60, 80);
  t.InitVelDistribution = CLP_SPHERECONVERGE;
  t.fMinVelRandom = 70.0f;
  t.fMaxVelRandom = 100.0f;
  t.vStartBaseAccel = VECTOR3(0, 0, 100);
  t.vInitRotRandomLimit = VECTOR3(0, kPi, 0);
  t.vInitSpinRandomLimit = VECTOR3(0, kPi, 0);
  t.fScaleStart = 3.0f;
  t.fInitScaleRandomLimit = 0.5f;
  t.fAlphaStart = 0.01f;
  t.AlphaBehaviour = CLP_UPDOWN;
  t.fAlphaSpeed = 1.0f;
  t.fAlphaMax = 0.5f;
  SetColors(t, {VECTOR3(0.5f, 0.5f, 0.6f)});
  t.bColorShift = 1;  // the tint only shows with the colour on
  t.fInitColorRandomLimit = 0.2f;
  t.ColorRandomBehaviour = CLP_BRIGHTNESS;
  t.fZSortBias = 1000.0f;
  BornEvenly(t, 2.8f);
  EParTypes[WATERSPOUT_MIST] = t;
  // The whirlpool's mist is the waterspout's with the vertical pull reversed, so it is drawn down
  // instead of up. Any change to the settings above affects both.
  t.vStartBaseAccel = VECTOR3(0, 0, -100);
  EParTypes[WHIRLPOOL_MIST] = t;

  // SMOKESTACK
  t = CLP_TYPE();
  t.pModel = smoke3;
  t.fDragMultiplier = 0.99f;
  // Both radii are 0, so the ring shrinks to a point and all the smoke starts at the emitter.
  PosRing(t, 0, 0);
  t.vStartBaseVel = VECTOR3(0, 0, 100);
  Box(t.InitVelDistribution, t.vInitVelRandomLimit, 10, 10, 10);
  t.vStartBaseAccel = VECTOR3(-40, 0, 0);
  t.vInitRotRandomLimit = VECTOR3(0, kPi, 0);
  t.vInitSpinRandomLimit = VECTOR3(0, 0.392699f, 0);
  t.fScaleStart = 6.0f;
  t.fInitScaleRandomLimit = 2.0f;
  t.fScaleSpeed = 1.0f;
  t.fAlphaStart = 0.15f;
  t.fInitAlphaRandomLimit = 0.03f;
  // Starting near 0.15, the smoke fades out after about 6.25 seconds; the sideways acceleration
  // bends the column towards negative x over that time.
  t.fAlphaSpeed = -0.024f;
  SetColors(t, {VECTOR3(0.5f, 0.5f, 0.5f), VECTOR3(1, 1, 1)});
  t.bColorShift = 1;
  t.fTimeBetweenColors = 2.5f;
  t.fInitColorRandomLimit = 0.1f;
  t.ColorRandomBehaviour = CLP_BRIGHTNESS;
  EParTypes[SMOKESTACK] = t;

  // PINEAPPLEBUBBLES
  t = CLP_TYPE();
  t.pModel = bubble;
  t.fTimeToLive = 3.0f;
  Splines(t, VECTOR3(6, 6, 2), 0.5f);
  // The callback keeps the bubble's base scale in fFlags[0], which is why no value is set for it
  // here.
  t.Callback = Callback_PINEAPPLEBUBBLES;
  t.vStartBaseAccel = VECTOR3(0, 10, 30);
  t.fScaleStart = 0.25f;
  t.fInitScaleRandomLimit = 0.05f;
  EParTypes[PINEAPPLEBUBBLES] = t;

  // TIKIFIRE
  t = CLP_TYPE();
  t.pModel = fire;
  t.vStartBaseVel = VECTOR3(-6, -6, 20);
  Box(t.InitVelDistribution, t.vInitVelRandomLimit, 3, 1, 5);
  t.vStartBaseRot = VECTOR3(0.174533f, 0.349066f, 0);
  t.vStartBaseSpin = VECTOR3(1, 1, 1);
  t.vInitSpinRandomLimit = VECTOR3(2, 0, 4);
  t.fScaleStart = 3.0f;
  t.fInitScaleRandomLimit = 1.0f;
  t.fScaleSpeed = -0.5f;
  t.fAlphaStart = 0.25f;
  t.AlphaBehaviour = CLP_UPDOWN;
  // Alpha climbs from 0.25 to 0.7 in 0.3 seconds and needs about 0.47 more to fall to 0. That
  // total of 0.77 nearly matches the four colours at 0.2 seconds each, so retime them together.
  t.fAlphaSpeed = 1.5f;
  t.fAlphaMax = 0.7f;
  SetColors(t, {VECTOR3(1, 1, 1), VECTOR3(0.8f, 0.5f, 0), C255(242, 129, 202), C255(165, 251, 113)});
  t.bColorShift = 1;
  t.fTimeBetweenColors = 0.2f;
  t.fZSortBias = -6000.0f;
  EParTypes[TIKIFIRE] = t;

  // TIKIEMBERS
  t = CLP_TYPE();
  t.pModel = spark;
  PosSphere(t, 4, 4);
  t.InitVelDistribution = CLP_SPHERERADIAL;
  t.fMinVelRandom = 7.0f;
  t.fMaxVelRandom = 12.0f;
  Splines(t, VECTOR3(3, 4, 7), 0.8f);
  t.vBaseSplineDir = VECTOR3(-5, -5, 5);
  t.fScaleStart = 0.2f;
  t.fInitScaleRandomLimit = 0.05f;
  // Size runs out before the fade does: 0.2 at 0.15 per second lasts about 1.3 seconds, whereas
  // alpha 0.8 at 0.25 would last 3.2.
  t.fScaleSpeed = -0.15f;
  t.fAlphaStart = 0.8f;
  t.fInitAlphaRandomLimit = 0.2f;
  t.fAlphaSpeed = -0.25f;
  SetColors(t, {VECTOR3(0.8f, 0.5f, 0), VECTOR3(0.75f, 0.45f, 0), VECTOR3(0.1f, 0.1f, 0.1f)});
  t.bColorShift = 1;
  t.fTimeBetweenColors = 0.5f;
  t.fZSortBias = -7000.0f;
  EParTypes[TIKIEMBERS] = t;

  // TIKICORE
  t = CLP_TYPE();
  t.pModel = lightball;
  Box(t.InitVelDistribution, t.vInitVelRandomLimit, 2, 2, 0);
  t.fScaleStart = 0.15f;
  t.fAlphaStart = 0.5f;
  t.fAlphaSpeed = -0.25f;
  EParTypes[TIKICORE] = t;

  // RS_BALLOONS: each user brings its own balloon model.
  t = CLP_TYPE();
  t.fDragMultiplier = 0.99f;
  Box(t.InitPosDistribution, t.vInitPosRandomLimit, 100, 0, 0);
  t.vStartBaseAccel = VECTOR3(0, 0, -15);
  Splines(t, VECTOR3(10, 10, 10), 0.8f);
  t.Callback = Callback_Balloons;
  // Balloons start out sinking; at this height Callback_Balloons stops them and sends them
  // upwards.
  t.fFlags[0] = -150.0f;
  t.vInitRotRandomLimit = VECTOR3(0, 0, kPi);
  t.vStartBaseSpin = VECTOR3(0, 0, -1.74533f);
  t.vInitSpinRandomLimit = VECTOR3(0, 0, 1.74533f);
  t.fScaleStart = 0.4f;
  t.fInitScaleRandomLimit = 0.1f;
  EParTypes[RS_BALLOONS] = t;

  // COLL_0 and COLL_1: the expanding rings of the pick-up burst.
  t = CLP_TYPE();
  t.pModel = coll1;
  t.fScaleStart = 0.01f;
  t.ScaleBehaviour = CLP_UPDOWN;
  // Scale reaches 2 in about half a second, and alpha, at 0.8 per second up to 0.4, peaks at
  // nearly the same moment.
  t.fScaleSpeed = 4.0f;
  t.fScaleMax = 2.0f;
  t.fAlphaStart = 0.01f;
  t.AlphaBehaviour = CLP_UPDOWN;
  t.fAlphaSpeed = 0.8f;
  t.fAlphaMax = 0.4f;
  // No colour is given here because SpawnCollectionEffect writes entry 0 of all three burst types
  // before each spawn.
  t.bColorShift = 1;
  EParTypes[COLL_0] = t;
  t.pModel = coll2;
  t.SpawnBehaviour = CLP_DELAYED;
  t.fSpawnDelayMin = 0.25f;
  EParTypes[COLL_1] = t;

  // COLL_2: the sparks flying to the centre.
  t = CLP_TYPE();
  t.pModel = coll1b;
  t.fTimeToLive = 1.0f;
  PosSphere(t, 22, 22);
  t.InitVelDistribution = CLP_SPHERECONVERGE;
  // The sparks start 22 from the centre and fly inwards at 22 for one second, so they arrive just
  // as their time ends. Radius, speed and lifetime must change together.
  t.fMinVelRandom = t.fMaxVelRandom = 22.0f;
  t.fScaleStart = 0.6f;
  t.fInitScaleRandomLimit = 0.2f;
  t.fAlphaStart = 0.01f;
  t.AlphaBehaviour = CLP_UP;
  t.fAlphaSpeed = 0.4f;
  t.fAlphaMax = 0.4f;
  t.bKillOnBadAlpha = 0;
  t.bColorShift = 1;
  BornEvenly(t, 0.7f);
  EParTypes[COLL_2] = t;
}

// Afterwards the types still hold pointers to the deleted sprites, so LoadEmitters has to run
// again before any is used. Emitters and managers that were given the pool must be done with it
// before this call.
void UnloadEmitters() {
  if (pDummy) pDummy->Delete();
  pDummy = nullptr;
  delete pEmitterPool;
  pEmitterPool = nullptr;
}

// Returns a new, already active emitter that the caller must look after, or null for a type out of
// range or when memory runs out. Call it after LoadEmitters, or the emitter gets a null pool and
// an unfilled type.
CLP_EMITTER* GetEmitter(EMITTER_TYPE type) {
  if (type < 0 || type >= NUM_EMITTER_TYPES) return nullptr;
  CLP_EMITTER* e = new (std::nothrow) CLP_EMITTER;
  if (!e) return nullptr;
  e->UsePool(pEmitterPool);
  e->Setup(EParTypes[type], vOffsets[type], fEmitDelays[type]);
  e->fTimer = 0.0f;
  e->bActive = 1;
  return e;
}

void UseEmitterPool(CLP_MANAGER* manager) {
  if (manager) manager->SetPool(pEmitterPool, 0);
}

// Adjusts the three burst types to the given size, speed and colour, then spawns two rings of each
// ring type and fifteen sparks, returning the result of the spark spawn. Each value is computed
// from a constant rather than from the stored one, so repeated calls do not compound. Speed must
// not be 0, as the spark times are divided by it.
CLP_PARTICLE* SpawnCollectionEffect(CLP_MANAGER* manager, VECTOR3 pos, float size, int character, float zbias,
                                    float speed) {
  CLP_TYPE& c0 = EParTypes[COLL_0];
  c0.fAlphaSpeed = 0.8f * speed;
  c0.fScaleStart = 0.01f * size;
  c0.fScaleMax = 2.0f * size;
  c0.fScaleMin = 0.0f;
  c0.fScaleSpeed = 4.0f * size * speed;
  c0.fZSortBias = zbias;

  CLP_TYPE& c1 = EParTypes[COLL_1];
  c1.fScaleStart = 0.01f * size;
  c1.fScaleMax = 2.0f * size;
  c1.fScaleMin = 0.0f;
  c1.fScaleSpeed = 4.0f * size * speed;
  // Half the rate of the first ring type, so at speed 1 the second is still brightening while its
  // scale has already passed its peak.
  c1.fAlphaSpeed = 0.4f * speed;
  c1.fZSortBias = zbias;
  c1.vStartBaseRot = VECTOR3(0.0f, JUX::LooksRandomFS(3.1415927f), 0.0f);

  CLP_TYPE& c2 = EParTypes[COLL_2];
  c2.fZSortBias = zbias;
  c2.fTimeToLive = 0.5f / speed;
  c2.fSpawnDelayMax = 0.7f / speed;
  c2.fMinPosRandom = c2.fMaxPosRandom = 22.0f * size;
  // Speed times lifetime always equals the start radius: 44 * size * speed over 0.5 / speed
  // seconds is 22 * size. With size 2 and speed 2, sparks cover 44 units at 176 in 0.25 seconds.
  c2.fMinVelRandom = c2.fMaxVelRandom = 44.0f * size * speed;
  c2.fScaleStart = 0.6f * size;
  c2.fInitScaleRandomLimit = 0.2f * size;
  c2.fAlphaSpeed = 1.8f * speed;

  const VECTOR3 colour = character < 0 ? VECTOR3(1.0f, 1.0f, 1.0f) : MakeColorAdditive(GetCharacterColor(character), 0.2f);
  c0.vColors[0] = c1.vColors[0] = c2.vColors[0] = colour;

  // Tested only here, so the burst types are updated even when there is no manager to spawn from.
  if (!manager) return nullptr;
  manager->Spawn(c0, pos, 2);
  manager->Spawn(c1, pos, 2);
  return manager->Spawn(c2, pos, 15);
}

// ---- callbacks ----

void Callback_WATERBIT(CLP_PARTICLE* p, float dt) {
  // The move comes first and may itself kill the drop, hence the check on bKilled after it.
  // Requiring a downward velocity spares drops that start below the surface while still rising.
  p->MoveBasedOnType(dt);
  // A drop that reaches the water makes a ring on it.
  if (!p->bKilled && p->bActive && p->vPosition.z < 0.0f && p->vVelocity.z < 0.0f) {
    if (p->pMyManager)
      p->pMyManager->Spawn(EParTypes[POSTWHIRLDROPRINGS], VECTOR3(p->vPosition.x, p->vPosition.y, 1.0f), 1);
    p->Kill();
  }
}

// Snow that reaches z 0 is held there, not killed, so it lies on the ground until its type ends
// it.
void Callback_SNOWBIT(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->vPosition.z < 0.0f) p->vPosition.z = 0.0f;
}

void Callback_KillAtHeight(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled) return;
  // Kill heights are in world space while particle positions are relative to the manager, so the
  // manager's own z is added. With the manager at 100 and a limit of 270, a particle dies below a
  // local z of 170.
  const JUX::MATRIX* w = p->pMyManager ? p->pMyManager->GetWorldTransform() : nullptr;
  const float base = w ? (*w)(3, 2) : 0.0f;
  if (base + p->vPosition.z < p->fFlags[0]) p->Kill();
}

void Callback_StayAboveGround(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->vPosition.z < p->fFlags[0]) p->vPosition.z = p->fFlags[0];
}

void Callback_Balloons(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled) return;
  if (p->vPosition.z < p->fFlags[0]) {
    // Replaces the whole acceleration, so the type's downward pull of 15 is gone for good and the
    // balloon rises until it is killed above 100.
    p->vAccel = VECTOR3(0.0f, 0.0f, 30.0f);
    p->vPosition.z = p->fFlags[0];
  }
  if (p->vPosition.z > 100.0f) p->Kill();
}

void Callback_PINEAPPLEBUBBLES(CLP_PARTICLE* p, float dt) {
  // On the first call the flag is still near 0, so the starting scale is stored as the centre of
  // the wobble; later calls reuse it.
  if (p->fFlags[0] < 1e-6f) p->fFlags[0] = p->vScale.x;
  const float b = p->fFlags[0];
  // For a base of 0.25 the scale swings between 0.2 and 0.3 at 1.25 per second, so one full swing
  // takes 0.08 seconds.
  const float lo = 0.8f * b, hi = 1.2f * b, step = 5.0f * b * dt;
  // iFlags[0] holds the direction: 0 widens x while flattening z, 1 does the opposite. y is left
  // alone.
  if (p->iFlags[0] != 0) {
    p->vScale.x -= step;
    p->vScale.z += step;
    // At the end of a swing both axes are set to exact limits, so overshoot from a long frame does
    // not build up.
    if (p->vScale.z > hi) {
      p->vScale.z = hi;
      p->vScale.x = lo;
      p->iFlags[0] = 0;
    }
  } else {
    p->vScale.x += step;
    p->vScale.z -= step;
    if (p->vScale.x > hi) {
      p->vScale.x = hi;
      p->vScale.z = lo;
      p->iFlags[0] = 1;
    }
  }
  // The move comes last, so nothing here touches the particle after a move that may have killed
  // it.
  p->MoveBasedOnType(dt);
}
