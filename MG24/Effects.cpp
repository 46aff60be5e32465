// The particle kinds of the whole minigame and their own steps: the hoop's
// blast ring and its trail, the ramps' wakes, drips, splashes and their
// rings, mud and dirt, the engine's spray, balloon pieces, the turning
// wakes and the pop-up numbers' carrier.
#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG24/MiniMain.h"

namespace MINIGAME_MG24 {

namespace {

// Gives the particle callbacks a way to spawn, since they receive only the particle and the step.
// The live game is looked up on each call, and without one, or without its first particle manager,
// nothing is spawned.
void Spawn(PARTICLETYPE kind, JUX::VECTOR3 at) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[kind], at, 1);
}

// Sets all four start position fields together, so a kind that calls this needs no other
// placement. The limit is fixed at (0, 0, 1); drip and dirt set the same fields by hand, and dirt
// with a different limit.
void Ring(CLP_TYPE& t, float lo, float hi) {
  t.InitPosDistribution = CLP_RING;
  t.fMinPosRandom = lo;
  t.fMaxPosRandom = hi;
  t.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
}

void Radial(CLP_TYPE& t, float lo, float hi, JUX::VECTOR3 limit) {
  t.InitVelDistribution = CLP_RADIAL;
  t.fMinVelRandom = lo;
  t.fMaxVelRandom = hi;
  t.vInitVelRandomLimit = limit;
}

// Overwrites the kind's sort bias as well as its colour, so a bias of its own would have to be set
// after this call.
void Water(CLP_TYPE& t, JUX::VECTOR3 colour) {
  t.vColors[0] = colour;
  t.bColorShift = 1;
  t.fZSortBias = -20000.0f;
}

}  // namespace

// Fills the shared ParTypes table; Init calls it before the first frame of play. Some fields are
// completed only just before a spawn, by whoever spawns: the rotation of the blast ring and ramp
// wake, the start scale of the blur and splash rings, the colour of the balloon pieces and the
// velocity of the score. Because the table is shared, such a value stays until the next writer
// changes it.
void MINIGAME::InitParticles() {
  // Every kind goes back to its defaults first, so values written into the table during play don't
  // carry over into a new setup.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& blast = ParTypes[BLAST_RING];
  blast.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_BLASTRING);
  blast.fScaleStart = 30.0f;
  blast.ScaleBehaviour = CLP_UP;
  blast.fScaleSpeed = 750.0f;
  blast.fAlphaStart = 1.0f;
  blast.AlphaBehaviour = CLP_DOWN;
  blast.fAlphaSpeed = 2.0f;
  // This callback replaces the plain step, so it has to call MoveBasedOnType itself or the ring
  // would neither grow nor fade.
  blast.Callback = CallBack_BlastRing;

  CLP_TYPE& blur = ParTypes[BLAST_RING_BLUR];
  // Shares the blast ring's model, so the blast entry must be filled first. Start scale and alpha
  // are missing here because CallBack_BlastRing copies them from the live ring. With no callback
  // of its own, a blur ring leaves no further trail.
  blur.pModel = blast.pModel;
  blur.vStartBaseRot = JUX::VECTOR3(kPi / 2, 0, 0);
  blur.ScaleBehaviour = CLP_UP;
  blur.fScaleSpeed = 350.0f;
  blur.AlphaBehaviour = CLP_DOWN;
  blur.fAlphaSpeed = 1.5f;

  CLP_TYPE& wake = ParTypes[RAMP_WAKE];
  wake.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_WAKERAMP);
  wake.fZSortBias = -18000.0f;
  wake.fScaleStart = 1.0f;
  wake.fInitScaleRandomLimit = 0.2f;
  wake.ScaleBehaviour = CLP_UP;
  wake.fScaleSpeed = 0.4f;
  wake.fAlphaStart = 0.0f;
  wake.fInitAlphaRandomLimit = 0.15f;
  wake.AlphaBehaviour = CLP_UPDOWN;
  wake.fAlphaSpeed = 0.35f;
  wake.fAlphaMin = 0.0f;
  wake.fAlphaMax = 0.4f;

  const JUX::VECTOR3 sea(0.44f, 0.605f, 0.605f);
  // One parked drop model serves both DRIP and SPLASH_IMPACT; a change to it shows in both.
  JUX::OBJECT* drop = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WATERDROP));
  CLP_TYPE& drip = ParTypes[DRIP];
  drip.pModel = drop;
  drip.InitPosDistribution = CLP_RING;
  drip.fMinPosRandom = 3.0f;
  drip.fMaxPosRandom = 10.0f;
  drip.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  drip.vStartBaseAccel = JUX::VECTOR3(0, 0, -205);
  drip.fScaleSpeed = 4.0f;
  drip.fAlphaStart = 0.25f;
  drip.fInitAlphaRandomLimit = 0.15f;
  drip.AlphaBehaviour = CLP_DOWN;
  drip.fAlphaSpeed = 0.39f;
  Water(drip, sea);

  CLP_TYPE& ring = ParTypes[SPLASH_RING];
  ring.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_RING));
  // The start scale is left to the spawner: CallBack_Splash derives it from the drop, and FlyLight
  // sets it to 1.
  ring.ScaleBehaviour = CLP_UP;
  ring.fScaleSpeed = 4.0f;
  ring.fAlphaStart = 0.6f;
  ring.fInitAlphaRandomLimit = 0.05f;
  ring.AlphaBehaviour = CLP_DOWN;
  ring.fAlphaSpeed = 0.79f;
  Water(ring, sea);

  CLP_TYPE& group = ParTypes[SPLASH_IMPACT_GROUP];
  group.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_BOATBUBBLE);
  Ring(group, 10.0f, 52.5f);
  Radial(group, 13.0f, 45.0f, JUX::VECTOR3(10, 10, 35));
  group.vStartBaseAccel = JUX::VECTOR3(0, 0, -205);
  group.vInitRotRandomLimit = JUX::VECTOR3(0, kPi / 2, 0);
  group.fScaleStart = 1.9f;
  group.fInitScaleRandomLimit = 0.27f;
  group.fAlphaStart = 0.15f;
  group.fInitAlphaRandomLimit = 0.05f;
  group.AlphaBehaviour = CLP_UPDOWN;
  group.fAlphaSpeed = 0.15f;
  group.fAlphaMin = 0.0f;
  group.fAlphaMax = 0.3f;
  group.fZSortBias = -20000.0f;
  // These bubbles just vanish at the water, while those of SPLASH_IMPACT_GROUP2 leave a ring
  // there.
  group.Callback = CallBack_Splash2;

  CLP_TYPE& group2 = ParTypes[SPLASH_IMPACT_GROUP2];
  // Copies the whole entry, model and callback included, so it must stay below the last line that
  // sets up the first group. Only the tint and the callback are then replaced; a later change to
  // the first group's motion or fade reaches this one too.
  group2 = group;
  Water(group2, JUX::VECTOR3(0.278431f, 0.643137f, 1.0f));
  group2.Callback = CallBack_Splash;

  CLP_TYPE& impact = ParTypes[SPLASH_IMPACT];
  impact.pModel = drop;
  Ring(impact, 25.0f, 70.0f);
  Radial(impact, 31.0f, 50.0f, JUX::VECTOR3(0, 0, 30));
  impact.vStartBaseAccel = JUX::VECTOR3(0, 0, -205);
  impact.fScaleStart = 2.2f;
  impact.fInitScaleRandomLimit = 1.0f;
  impact.ScaleBehaviour = CLP_DOWN;
  impact.fScaleSpeed = 0.42f;
  impact.fAlphaStart = 0.75f;
  impact.fInitAlphaRandomLimit = 0.05f;
  impact.fAlphaSpeed = -0.35f;
  Water(impact, JUX::VECTOR3(0.686275f, 0.882353f, 1.0f));
  impact.Callback = CallBack_Splash;

  CLP_TYPE& mud = ParTypes[MUD_TRACK_LONG];
  mud.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_MUDTRACK);
  mud.vColors[0] = JUX::VECTOR3(0.356863f, 0.180392f, 0.0f);
  mud.bColorShift = 1;
  mud.fAlphaStart = 0.59f;
  mud.AlphaBehaviour = CLP_DOWN;
  mud.fAlphaSpeed = 0.55f;
  mud.fScaleStart = 2.0f;
  mud.ScaleBehaviour = CLP_UP;
  mud.fScaleSpeed = 0.75f;

  CLP_TYPE& dirt = ParTypes[DIRT];
  dirt.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_DIRT);
  // Dirt is the one kind here given a time to live. Neither its scale nor its alpha gets a
  // behaviour in this setup.
  dirt.fTimeToLive = 0.75f;
  dirt.InitPosDistribution = CLP_RING;
  dirt.fMinPosRandom = 0.0f;
  dirt.fMaxPosRandom = 3.0f;
  dirt.vInitPosRandomLimit = JUX::VECTOR3(0, 1, 0);
  dirt.vStartBaseVel = JUX::VECTOR3(0, 0, 20);
  Radial(dirt, 0.0f, 15.0f, JUX::VECTOR3(7, 7, 10));
  dirt.vStartBaseAccel = JUX::VECTOR3(0, 0, -250);
  dirt.fDragMultiplier = 0.99f;
  dirt.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  dirt.fScaleStart = 0.55f;
  dirt.fInitScaleRandomLimit = 0.25f;
  dirt.fAlphaStart = 0.8f;
  dirt.vColors[0] = JUX::VECTOR3(0.733333f, 0.466667f, 0.466667f);
  dirt.fInitColorRandomLimit = 0.1f;
  dirt.bColorShift = 1;

  CLP_TYPE& engine = ParTypes[ENGINE_SPLASH];
  engine.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_BOATENGINESPLASH);
  Ring(engine, 2.0f, 9.0f);
  engine.SpawnBehaviour = CLP_EVENSPREAD;
  engine.fSpawnDelayMin = 0.01f;
  engine.fSpawnDelayMax = 0.2f;
  engine.fScaleStart = 3.2f;
  engine.fInitScaleRandomLimit = 0.13f;
  engine.ScaleBehaviour = CLP_UPDOWNR;
  engine.fScaleSpeed = 10.0f;
  engine.fScaleMin = 2.0f;
  engine.fScaleMax = 4.0f;
  engine.fAlphaStart = 0.31f;
  engine.fInitAlphaRandomLimit = 0.08f;
  engine.AlphaBehaviour = CLP_DOWN;
  engine.fAlphaSpeed = 1.15f;
  engine.fZSortBias = -20000.0f;

  CLP_TYPE& pop = ParTypes[BALLOON_POP];
  pop.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_BALLOONPART);
  pop.InitPosDistribution = CLP_SPHERE;
  pop.fMinPosRandom = 10.0f;
  pop.fMaxPosRandom = 20.0f;
  pop.vStartBaseVel = JUX::VECTOR3(10, 7, 25);
  pop.InitVelDistribution = CLP_SPHERERADIAL;
  pop.fMinVelRandom = 50.0f;
  pop.fMaxVelRandom = 140.0f;
  pop.vInitRotRandomLimit = JUX::VECTOR3(4, 10, 0);
  pop.vStartBaseAccel = JUX::VECTOR3(0, 0, -10);
  pop.fDragMultiplier = 0.95f;
  pop.fZSortBias = -19000.0f;
  pop.fAlphaStart = 1.0f;
  pop.fScaleStart = 0.3f;
  pop.fInitScaleRandomLimit = 0.2f;
  pop.ScaleBehaviour = CLP_DOWN;
  pop.fScaleSpeed = 0.6f;
  // The tint is switched on without a colour, because GOODY::Pop writes the balloon's own colour
  // before each burst.
  pop.bColorShift = 1;

  CLP_TYPE& turn = ParTypes[WAKE_TURN];
  turn.pModel = MGB_LoadPrototypeObject(this, BMG24_DATA_BOATWAKESIDE);
  Ring(turn, 1.0f, 3.0f);
  turn.fScaleStart = 5.0f;
  turn.ScaleBehaviour = CLP_UP;
  turn.fScaleSpeed = 4.57f;
  turn.fAlphaStart = 0.02f;
  turn.fInitAlphaRandomLimit = 0.02f;
  turn.AlphaBehaviour = CLP_UPDOWN;
  turn.fAlphaSpeed = 0.09f;
  turn.fAlphaMin = 0.0f;
  turn.fAlphaMax = 0.14f;
  turn.fZSortBias = -20000.0f;
  turn.Callback = CallBack_WakeTurn;

  // No model is set: this entry is handed to MGB_AddScoreWithPopUp instead of being spawned
  // directly. Its start velocity comes from the scoring boat, for balloons and hoop alike.
  CLP_TYPE& score = ParTypes[SCORE];
  score.vStartBaseAccel = JUX::VECTOR3(0, 0, -35);
  score.fZSortBias = -21000.0f;
  score.fScaleStart = 1.5f;
  score.ScaleBehaviour = CLP_UPDOWNR;
  score.fScaleSpeed = 5.0f;
  score.fScaleMin = 1.0f;
  score.fScaleMax = 2.0f;
  score.fAlphaStart = 0.5f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaSpeed = 0.75f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.SpawnBehaviour = CLP_DELAYED;
  score.fSpawnDelayMin = 0.2f;
}

void CallBack_BlastRing(CLP_PARTICLE* p, float dt) {
  // Moving first lets a blur ring take over the position, size and fade of this step, not of the
  // one before.
  p->MoveBasedOnType(dt);
  // A trail of fading rings every 0.2 s, the first at once.
  p->fFlags[0] -= dt;
  if (p->fFlags[0] >= 0.0f) return;
  // The countdown restarts at the full 0.2 s and drops any overshoot, so the gap is a whole number
  // of frames. With steps of 0.03 s the seventh brings it to -0.01, and the rings come 0.21 s
  // apart.
  p->fFlags[0] = 0.2f;
  ParTypes[BLAST_RING_BLUR].fScaleStart = p->vScale.x;
  ParTypes[BLAST_RING_BLUR].fAlphaStart = p->fAlpha;
  Spawn(BLAST_RING_BLUR, p->vPosition);
}

// A drop killed here is back in the pool (and may already carry the ring
// spawned next): it takes no further step.
void CallBack_Splash(CLP_PARTICLE* p, float dt) {
  // The height is tested before the move, so a drop that sinks below 1 in this step is removed in
  // the next one. A drop spawned below 1 dies on its first step.
  if (p->vPosition.z < 1.0f) {
    // A drop back on the water leaves a ring the size of the drop.
    const JUX::VECTOR3 at(p->vPosition.x, p->vPosition.y, 1.0f);
    // A drop of scale 3.2 gives the largest ring, 1.8, and bigger drops are capped there; a drop
    // of 2.2 gives 2.2 / 3.2 * 1.8, about 1.24. The scale is read before Kill, while the particle
    // still belongs to this drop.
    ParTypes[SPLASH_RING].fScaleStart = MGB_Clamp(p->vScale.x / 3.2f * 1.8f, 0.0f, 1.8f);
    p->Kill();
    Spawn(SPLASH_RING, at);
    return;
  }
  p->MoveBasedOnType(dt);
}

void CallBack_Splash2(CLP_PARTICLE* p, float dt) {
  if (p->vPosition.z < 1.0f) {
    // Returns straight after Kill for the same reason as CallBack_Splash: the slot may no longer
    // be this particle's.
    p->Kill();
    return;
  }
  p->MoveBasedOnType(dt);
}

void CallBack_WakeTurn(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // Turning wakes may lie only on the water, so one that ends its step above height 1 is removed.
  // Kill comes last, and nothing touches the particle after it.
  if (p->vPosition.z > 1.0f) p->Kill();
}

}  // namespace MINIGAME_MG24
