// The game's particle kinds: the arrows' flash and their chunks and smack on
// a miss, the torches' fire and embers, the splash of a player falling in
// with its rings on the water, the rope's confetti, the steam off the pool,
// the smoke stack and the floating scores.
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG14/MiniMain.h"

namespace MINIGAME_MG14 {

namespace {
const JUX::VECTOR3 kWater(0.44f, 0.605f, 0.605f);

void Drop(CLP_PARTICLE* p, float dt) {
  if (p->vPosition.z < 1.0f) {
    p->Kill();
    if (CLP_MANAGER* m = p->pMyManager) {
      // The ring's size follows the drop's: a scale of 0.7 gives 0.4, and 1.4 or more gives the
      // upper limit of 0.8.
      float s = p->vScale.x / 1.4f * 0.8f;
      s = s < 0.0f ? 0.0f : (s > 0.8f ? 0.8f : s);
      // Written just before the spawn, since all drops share this one ring kind.
      ParTypes[WATER_RING].fScaleStart = s;
      m->Spawn(ParTypes[WATER_RING], JUX::VECTOR3(p->vPosition.x, p->vPosition.y, 1.0f), 1);
    }
    // A drop that has landed must not be moved any further.
    return;
  }
  p->MoveBasedOnType(dt);
}

// The drops thrown up when a player falls in; SPLASH's larger ones differ in
// speed, spread and size.
void Splash(CLP_TYPE& t, JUX::OBJECT* model, float up, float spread, float scale, float scaleRandom) {
  t.pModel = model;
  t.fDragMultiplier = 0.99f;
  t.fAlphaStart = 0.6f;
  t.fInitAlphaRandomLimit = 0.05f;
  t.fAlphaSpeed = -0.15f;
  t.vColors[0] = kWater;
  t.bColorShift = 1;
  t.InitPosDistribution = CLP_RING;
  t.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  t.fMinPosRandom = 9.0f;
  t.fMaxPosRandom = 14.0f;
  // With the pull of 125 downwards, a drop starting at 75 peaks after 0.6 s, about 22.5 up, and
  // one at 85 after 0.68 s, about 28.9 up, leaving drag and the random spread aside.
  t.vStartBaseVel = JUX::VECTOR3(0, 0, up);
  t.InitVelDistribution = CLP_RADIAL;
  t.vInitVelRandomLimit = JUX::VECTOR3(0, 0, spread);
  t.fMinVelRandom = 33.0f;
  t.fMaxVelRandom = 55.0f;
  t.vStartBaseAccel = JUX::VECTOR3(0, 0, -125);
  t.fScaleStart = scale;
  t.fInitScaleRandomLimit = scaleRandom;
}

// A chunk of a missed arrow, flung out in the view's plane.
void Chunk(CLP_TYPE& t, JUX::OBJECT* model, JUX::VECTOR3 tint, float colourTime, float ring, float speedMin,
           JUX::VECTOR3 spin, float scaleRandom, float alpha, float alphaRandom) {
  t.pModel = model;
  t.fAlphaStart = alpha;
  t.fInitAlphaRandomLimit = alphaRandom;
  t.AlphaBehaviour = CLP_DOWN;
  t.fAlphaSpeed = 1.0f;
  t.vColors[0] = JUX::VECTOR3(1, 1, 1);
  // The chunk starts white and shifts to its tint over colourTime.
  t.vColors[1] = tint;
  t.bColorShift = 1;
  t.fTimeBetweenColors = colourTime;
  t.InitPosDistribution = CLP_RING;
  t.vInitPosRandomLimit = JUX::VECTOR3(0, 1, 0);
  t.fMinPosRandom = 1.0f;
  t.fMaxPosRandom = ring;
  t.InitVelDistribution = CLP_RADIAL;
  t.vInitVelRandomLimit = JUX::VECTOR3(0, 1, 0);
  t.fMinVelRandom = speedMin;
  t.fMaxVelRandom = 15.0f;
  t.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  t.vInitSpinRandomLimit = spin;
  // Only a starting value: ICON::Miss replaces it with a share of the arrow's last scale before it
  // spawns chunks.
  t.fScaleStart = 1.6f;
  t.fInitScaleRandomLimit = scaleRandom;
}
}  // namespace

// The sum of the x and y speeds stands for the sideways speed, so a drop with 30 in x and -30 in y
// counts as going straight up or down. The lean is set before Drop, which moves the particle or
// ends it.
void Callback_SPLASH(CLP_PARTICLE* p, float dt) {
  // The drop leans along its path.
  p->vRotation.y = GetZAngle(p->vVelocity.x + p->vVelocity.y, p->vVelocity.z) - MGB_PI / 3;
  Drop(p, dt);
}

void Callback_SPLASH2(CLP_PARTICLE* p, float dt) { Drop(p, dt); }

void MINIGAME::InitParticles() {
  // The kinds are shared and also changed during play, by the misses, the landing drops and the
  // smoke stack. Resetting them all first keeps such values out of a new game, and lets each block
  // below set only what differs from the defaults.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& smack = ParTypes[SMACK];
  smack.pModel = MGB_LoadPrototypeObject(this, BMG14_DATA_SMACK);
  smack.fScaleSpeed = 5.5f;
  // At a fade of 5 a second the smack is gone after 0.14 s. ICON::Miss starts it at 0.5, so it
  // grows to about 1.27 by then.
  smack.fAlphaStart = 0.7f;
  smack.AlphaBehaviour = CLP_DOWN;
  smack.fAlphaSpeed = 5.0f;
  smack.bColorShift = 1;
  smack.vColors[0] = JUX::VECTOR3(1, 0, 0);
  smack.vStartBaseRot = JUX::VECTOR3(MGB_PI / 2, 0, 0);
  smack.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 4, 0);

  JUX::OBJECT* arrow = MGB_LoadPrototypeObject(this, BMG14_DATA_X_ICON);
  CLP_TYPE& alpha = ParTypes[ARROW_ALPHA];
  alpha.pModel = arrow;
  // In this short life the flash grows by about 1.02, while the glow below grows by 0.16 in its
  // 0.08 s.
  alpha.fTimeToLive = 0.12f;
  alpha.ScaleBehaviour = CLP_UP;
  alpha.fScaleSpeed = 8.5f;
  alpha.fAlphaStart = 0.2f;

  CLP_TYPE& glow = ParTypes[ARROW_GLOW];
  glow.pModel = MGB_LoadPrototypeObject(this, BMG14_DATA_ARROWGLOW);
  glow.fTimeToLive = 0.08f;
  glow.ScaleBehaviour = CLP_UP;
  glow.fScaleSpeed = 2.0f;

  Chunk(ParTypes[CHUNK_TAIL], MGB_LoadPrototypeObject(this, BMG14_DATA_CHUNKTAIL), JUX::VECTOR3(1, 0.5f, 0.5f), 0.4f, 3.0f, 10.0f,
        JUX::VECTOR3(8, 12, 3), 0.3f, 0.75f, 0.25f);
  // Base alpha and random limit add up to 1 for heads and tails alike, 0.65 + 0.35 here and 0.75 +
  // 0.25 above, so no chunk starts above full opacity.
  Chunk(ParTypes[CHUNK_HEAD], MGB_LoadPrototypeObject(this, BMG14_DATA_CHUNKHEAD), JUX::VECTOR3(1, 0.33f, 0.33f), 0.45f, 4.0f, 7.0f,
        JUX::VECTOR3(8, 11, 6), 0.15f, 0.65f, 0.35f);

  CLP_TYPE& embers = ParTypes[EMBERS];
  embers.pModel = MGB_LoadPrototypeObject(this, BMG14_DATA_SPARK);
  // Size runs out before alpha: 0.35 shrinks to nothing in about 1.4 s, while an alpha of 0.8
  // would last 3.2 s. The two colour steps of 0.5 s have reached dark grey by then.
  embers.fScaleSpeed = -0.25f;
  embers.fAlphaSpeed = -0.25f;
  embers.vColors[0] = JUX::VECTOR3(0.8f, 0.5f, 0);
  embers.vColors[1] = JUX::VECTOR3(0.75f, 0.45f, 0);
  embers.vColors[2] = JUX::VECTOR3(0.1f, 0.1f, 0.1f);
  embers.bColorShift = 1;
  embers.fTimeBetweenColors = 0.5f;
  embers.bUseSplines = 1;
  embers.vBaseSplineDir = JUX::VECTOR3(6, 5, 5);
  embers.vSplineRandomLimit = JUX::VECTOR3(3, 4, 7);
  embers.fTimeBetweenSplinePoints = 0.8f;
  embers.fSplineTension = -0.5f;
  // Differs from the fire's bias of -6000, which keeps a fixed order between sparks and flames
  // spawned at the same torch.
  embers.fZSortBias = -7000.0f;
  embers.fScaleStart = 0.35f;
  embers.fInitScaleRandomLimit = 0.05f;
  embers.fAlphaStart = 0.8f;
  embers.fInitAlphaRandomLimit = 0.2f;

  CLP_TYPE& fire = ParTypes[FIRE];
  fire.pModel = MGB_LoadPrototypeObject(this, BMG14_DATA_FIRE);
  fire.fScaleSpeed = -0.5f;
  fire.fAlphaSpeed = -1.5f;
  fire.vColors[0] = JUX::VECTOR3(1, 1, 1);
  fire.vColors[1] = JUX::VECTOR3(0.8f, 0.5f, 0);
  fire.vColors[2] = JUX::VECTOR3(0.1f, 0.1f, 0.1f);
  fire.vColors[3] = JUX::VECTOR3(0.25f, 0.25f, 0.25f);
  fire.bColorShift = 1;
  // Three steps of 0.2 s take a flame from white through orange and dark grey to a lighter grey in
  // 0.6 s.
  fire.fTimeBetweenColors = 0.2f;
  fire.fZSortBias = -6000.0f;
  fire.vStartBaseVel = JUX::VECTOR3(10, 10, 30);
  fire.vInitVelRandomLimit = JUX::VECTOR3(2, 0, 5);
  fire.vStartBaseRot = JUX::VECTOR3(MGB_PI / 4, 0, 0);
  fire.vStartBaseSpin = JUX::VECTOR3(1, 1, 1);
  fire.vInitSpinRandomLimit = JUX::VECTOR3(2, -3, 4);
  fire.fScaleStart = 2.0f;
  fire.fInitScaleRandomLimit = 0.6f;
  fire.fInitAlphaRandomLimit = 0.2f;

  Splash(ParTypes[SPLASH_ROUND], MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WATERDROP)), 75.0f, 30.0f, 0.9f, 0.5f);
  ParTypes[SPLASH_ROUND].Callback = Callback_SPLASH2;
  Splash(ParTypes[SPLASH], MGB_LoadPrototypeObject(this, BMG14_DATA_SPLASH), 85.0f, 20.0f, 1.1f, 0.3f);
  ParTypes[SPLASH].Callback = Callback_SPLASH;

  CLP_TYPE& ring = ParTypes[WATER_RING];
  ring.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_RING));
  // Drop sets the start size, so none is given here. From 0.8 a ring widens to about 4.8 in the 2
  // s its alpha of 0.6 takes to fade.
  ring.fScaleSpeed = 2.0f;
  ring.fAlphaStart = 0.6f;
  ring.fAlphaSpeed = -0.3f;
  ring.vColors[0] = kWater;
  ring.bColorShift = 1;

  CLP_TYPE& confetti = ParTypes[ROPE_CONFETTI];
  confetti.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_CONFETTI));
  confetti.fDragMultiplier = 0.95f;
  confetti.fScaleStart = 1.5f;
  confetti.fInitScaleRandomLimit = 1.5f;
  confetti.fScaleSpeed = -0.5f;
  // Red stands twice, so with a random starting colour two pieces in five begin red.
  const JUX::VECTOR3 colours[5] = {{1, 0.1f, 0.1f}, {1, 0.1f, 0.1f}, {0.1f, 1, 0.1f}, {0.1f, 0.1f, 1}, {1, 0.44f, 0.96f}};
  for (int k = 0; k < 5; ++k) confetti.vColors[k] = colours[k];
  confetti.bColorShift = 1;
  confetti.bStartOnRandomColor = 1;
  confetti.bUseSplines = 1;
  confetti.vSplineRandomLimit = JUX::VECTOR3(24, 24, 8);
  confetti.fTimeBetweenSplinePoints = 0.5f;
  confetti.fSplineTension = -0.5f;
  confetti.InitPosDistribution = CLP_SPHERE;
  confetti.fMinPosRandom = 2.0f;
  confetti.fMaxPosRandom = 8.0f;
  confetti.vStartBaseVel = JUX::VECTOR3(0, 0, 25);
  confetti.InitVelDistribution = CLP_SPHERERADIAL;
  confetti.fMinVelRandom = 5.0f;
  confetti.fMaxVelRandom = 140.0f;
  confetti.vStartBaseAccel = JUX::VECTOR3(0, 0, -10);
  confetti.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  confetti.vInitSpinRandomLimit = JUX::VECTOR3(12 * MGB_PI, 0, 0);
  confetti.fAlphaStart = 1.0f;

  CLP_TYPE& steam = ParTypes[STEAM];
  steam.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  steam.fDragMultiplier = 0.9f;
  steam.fScaleStart = 1.7f;
  steam.fScaleSpeed = 1.87f;
  steam.fAlphaStart = 0.0f;
  steam.fInitAlphaRandomLimit = 0.05f;
  // The alpha climbs from about 0 to 0.35 in roughly 1.2 s and sinks again as fast, so the steam
  // neither pops in nor cuts off.
  steam.AlphaBehaviour = CLP_UPDOWN;
  steam.fAlphaMin = 0.0f;
  steam.fAlphaMax = 0.35f;
  steam.fAlphaSpeed = 0.3f;
  steam.InitPosDistribution = CLP_RING;
  steam.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  steam.fMinPosRandom = 5.0f;
  steam.fMaxPosRandom = 24.5f;
  steam.vStartBaseVel = JUX::VECTOR3(0, 0, 10);
  steam.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);

  CLP_TYPE& smoke = ParTypes[STACK_SMOKE];
  smoke.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SMOKEHARD));
  smoke.fScaleStart = 7.5f;
  smoke.fAlphaStart = 0.25f;
  smoke.fInitAlphaRandomLimit = 0.05f;
  smoke.AlphaBehaviour = CLP_UPDOWN;
  // Starting at 0.25, a puff thickens to 0.5 in about 0.6 s and then takes about 1.1 s to vanish.
  smoke.fAlphaMin = 0.0f;
  smoke.fAlphaMax = 0.5f;
  smoke.fAlphaSpeed = 0.45f;
  smoke.vColors[0] = JUX::VECTOR3(0.5f, 0, 1);
  smoke.bColorShift = 1;
  // The random part changes how bright the purple is, not its hue.
  smoke.ColorRandomBehaviour = CLP_BRIGHTNESS;
  smoke.fInitColorRandomLimit = -0.1f;
  smoke.InitPosDistribution = CLP_RING;
  smoke.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  smoke.vStartBaseAccel = JUX::VECTOR3(0, 0, -10);
  smoke.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  smoke.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 8, 0);

  // No model is set, as ICON::Miss hands this kind to the pop-up score manager and not to the
  // particle manager.
  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.98f;
  score.fScaleStart = 0.1f;
  score.ScaleBehaviour = CLP_UPDOWN;
  score.fScaleMin = 0.35f;
  score.fScaleMax = 0.5f;
  score.fScaleSpeed = 4.5f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.fAlphaSpeed = 0.85f;
  // The start size of 0.1 lies below fScaleMin, so a score must not be killed for its scale. It
  // grows to 0.5 within about 0.09 s.
  score.bKillOnBadScale = 0;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
}

}  // namespace MINIGAME_MG14
