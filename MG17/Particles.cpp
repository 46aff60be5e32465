// The sixteen particle kinds of Zadezozo Zedezavur and the steps of those
// that do more than fly: drops that vanish into the fluid, bubbles that
// bounce between the glass walls, explosion clouds that spread above the
// rim, and the fireworks, sparks and rings of a won round. Particles of a
// beaker's own manager are in the beaker's units (floor 0.5, rim 13.5, the
// axis at x = y = 0); the explosion clouds are in the world's.
#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Particles.h"
#include "MG17/Dispenser.h"
#include "MG17/Dude.h"
#include "MG17/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG17 {

namespace {

// May be null, so the helpers and callbacks below test it before use.
MINIGAME* Game() { return MINIGAME::Live(); }

// The beaker a particle belongs to, by its flags.
DUDE* BeakerOf(const CLP_PARTICLE* p) {
  // The flags index pDude[4][2], so a player outside 0 to 3 or a set outside 0 to 1 gives null
  // instead of reading past the array.
  MINIGAME* mg = Game();
  if (!mg || p->iFlags[0] < 0 || p->iFlags[0] > 3 || p->iFlags[1] < 0 || p->iFlags[1] > 1) return nullptr;
  return mg->pDude[p->iFlags[0]][p->iFlags[1]];
}

// Where the particles a callback makes go: the beaker's manager, or the
// particle's own when the beaker is unknown.
CLP_MANAGER* ManagerOf(const CLP_PARTICLE* p) {
  DUDE* d = BeakerOf(p);
  return d && d->pYourParticles ? d->pYourParticles : p->pMyManager;
}

// No range test is needed here: BeadPosition answers the origin for a player outside 0 to 3.
JUX::VECTOR3 BeadOf(const CLP_PARTICLE* p) {
  MINIGAME* mg = Game();
  return mg ? mg->BeadPosition(p->iFlags[0]) : JUX::VECTOR3(0, 0, 0);
}

// A fading copy left behind a moving star.
void Trail(CLP_MANAGER* to, JUX::VECTOR3 at, JUX::VECTOR3 color, float alpha) {
  if (!to) return;
  // The kind is one shared table entry. Colour and alpha must be written before the Spawn, or the
  // copy would start with those of the previous trail.
  CLP_TYPE& blur = ParTypes[FIRE_WORKS_BLUR];
  blur.vColors[0] = color;
  blur.fAlphaStart = alpha;
  to->Spawn(blur, at, 1);
}

}  // namespace

void CallBack_Drip(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // The move itself may have ended the drop; nothing more is done with it then.
  if (p->bKilled) return;
  DUDE* d = BeakerOf(p);
  // Below the surface the drop is only made invisible; it falls on unseen until z passes 0 and it
  // is killed. With no beaker known it stays visible all the way down.
  if (d && p->vPosition.z < d->Height()) p->fAlpha = 0.0f;
  MINIGAME* mg = Game();
  // The mask keeps the index within the four dispensers whatever the flag holds; players 0 to 3
  // pass unchanged.
  const DISPENSER* disp = mg ? mg->pDispensers[p->iFlags[0] & 3] : nullptr;
  // A new pour clears the drops of the last.
  const int pushed = disp && (std::fabs(disp->vJoy.x) > 0.1f || std::fabs(disp->vJoy.y) > 0.1f);
  if (p->vPosition.z < 0.0f || pushed) p->Kill();
}

// Bubbles end 0.4 above the surface, so they break through it before they vanish. The wall test
// turns x only when the bubble is outside and still moving outward; without the velocity test, one
// that is slightly past 4.25 would flip on successive frames and stick to the glass.
void CallBack_Bubble(CLP_PARTICLE* p, float dt) {
  DUDE* d = BeakerOf(p);
  if (d && p->vPosition.z > d->Height() + 0.4f) {
    p->Kill();
    return;
  }
  // Between the glass walls.
  if ((p->vPosition.x > 4.25f && p->vVelocity.x > 0.0f) || (p->vPosition.x < -4.25f && p->vVelocity.x < 0.0f))
    p->vVelocity.x = -p->vVelocity.x;
  // Moved last, so a velocity just turned already counts in this step.
  p->MoveBasedOnType(dt);
}

void CallBack_CloudDark(CLP_PARTICLE* p, float dt) {
  // The cloud is in world units, so heights and sideways distances are measured from the player's
  // bead.
  const JUX::VECTOR3 c = BeadOf(p);
  // Past the rim the cloud spreads out sideways.
  if (p->vPosition.z > c.z + 12.5f) {
    // The offset from the axis is mixed with the present climb and scaled to a speed of 4.5. A
    // cloud 3 out and climbing at 4 gets about 2.7 outward and 3.6 up; as the offset grows over
    // the frames, the path bends flatter.
    JUX::VECTOR3 v(1.003f * (p->vPosition.x - c.x), 1.003f * (p->vPosition.y - c.y), p->vVelocity.z);
    v.Normalize();
    p->vVelocity = v * 4.5f;
    // Comes on top of the fading that the kind has by itself, so clouds past the rim go sooner.
    p->fAlpha -= 0.55f * dt;
  }
  // One chance in a hundred per call, so the number of flashes depends on the frame rate. Faint
  // clouds make none. The flash goes to the game's own manager because the position is in world
  // units.
  if (p->vPosition.z > c.z + 8.1f && p->fAlpha > 0.2f && JUX::LooksRandom(100) == 23)
    if (MINIGAME* mg = Game())
      if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[EXPLODE_BRIGHT], p->vPosition, 1);
  p->MoveBasedOnType(dt);
}

void CallBack_Puff(CLP_PARTICLE* p, float dt) {
  const JUX::VECTOR3 c = BeadOf(p);
  if (p->vPosition.z > c.z + 11.5f) {
    // Sideways speed follows the distance from the axis: 2 out gives about 2 a second, 4 out about
    // 4, so the puff spreads faster the wider it is. The climb is left alone, unlike the dark
    // cloud's.
    p->vVelocity.x = 1.002f * (p->vPosition.x - c.x);
    p->vVelocity.y = 1.002f * (p->vPosition.y - c.y);
  }
  p->MoveBasedOnType(dt);
}

void CallBack_FireWorks(CLP_PARTICLE* p, float dt) {
  // The style is chosen by ranges, not exact values: above 3 bursts, above 2 swirls, above 1
  // streaks. At 1 or less the star only flies.
  const float m = p->fFlags[1];
  // A reference: writing x.x below moves the particle itself.
  JUX::VECTOR3& x = p->vPosition;
  if (m > 3.0f) {
    // Bursts: out from the beaker's axis, then into stars.
    if (x.z > 12.42f) {
      p->fAlpha -= 1.15f * dt;
      p->vScale.x += 1.51f * dt;
      p->vScale.z += 1.51f * dt;
      // Replaces the launch speed with one that grows with the distance: 2 from the axis gives 23
      // outward, so the star soon reaches the 11.25 limit.
      p->vVelocity = JUX::VECTOR3(11.51f * x.x, 11.51f * x.y, 1.91f * x.z);
      // Manager, place and alpha are taken before the Kill below, so the stars and the trail do
      // not depend on a dead particle.
      CLP_MANAGER* to = ManagerOf(p);
      const JUX::VECTOR3 at = x;
      const float alpha = p->fAlpha;
      float timer = p->fFlags[0] + dt;
      // One draw decides both the burst and its colour. Draws 0 to 6 burst at once; a star past
      // 11.25 bursts with whatever was drawn.
      const int r = JUX::LooksRandom(100);
      const int burst = r <= 6 || std::fabs(x.x) > 11.25f || std::fabs(x.y) > 11.25f;
      if (burst) {
        p->Kill();
        CLP_TYPE& star = ParTypes[STAR_POP];
        // 6 and above is yellowish, 4 and 5 reddish, 2 and 3 greenish, 0 and 1 bluish. Bursts
        // forced by the distance are therefore mostly yellow.
        if (r >= 6)
          star.vColors[0] = JUX::VECTOR3(0.9f, 0.9f, JUX::LooksRandomF(0.8f));
        else if (r >= 4)
          star.vColors[0] = JUX::VECTOR3(0.9f, JUX::LooksRandomF(0.8f), JUX::LooksRandomF(0.8f));
        else if (r >= 2)
          star.vColors[0] = JUX::VECTOR3(JUX::LooksRandomF(0.8f), 0.9f, JUX::LooksRandomF(0.8f));
        else
          star.vColors[0] = JUX::VECTOR3(JUX::LooksRandomF(0.8f), JUX::LooksRandomF(0.5f), 0.9f);
        // Six to nine stars.
        if (to) to->Spawn(star, at, 6 + JUX::LooksRandom(4));
      }
      // Trails are spaced by time: at 60 frames a second the timer passes 0.02 on each second
      // frame, at 30 on each one.
      if (timer > 0.02f) {
        timer = 0.0f;
        Trail(to, at, JUX::VECTOR3(1, 1, 1), alpha);
      }
      // The particle is dead: neither its timer is stored nor is it moved.
      if (burst) return;
      p->fFlags[0] = timer;
    }
  } else if (m > 2.0f) {
    // Swirls: flung sparks on the way up, then side to side as it fades.
    if (x.z > 16.2f) {
      p->fAlpha -= 0.65f * dt;
      p->vScale.x += 1.51f * dt;
      p->vScale.z += 1.51f * dt;
      // The same field is the fling countdown lower down. Up here it gains 15 a second and loses 1
      // below, so from 0 or more it only rises: it serves as the phase, and no more sparks are
      // flung.
      p->fFlags[0] += 15.0f * dt;
      x.x = 7.75f * std::sin(p->fFlags[0]);
      // The cosine shifted by a quarter turn equals minus the sine, so y is always -x: the star
      // swings along a diagonal, not round a circle. At a phase of MGB_PI / 2 it stands at (7.75,
      // -7.75).
      x.y = 7.75f * std::cos(p->fFlags[0] + MGB_PI / 2.0f);
      // Only upward, or the move at the end would shift the place just set by the phase.
      p->vVelocity = JUX::VECTOR3(0, 0, 5);
    }
    if (x.z > 13.5f) {
      p->fFlags[0] -= dt;
      if (p->fFlags[0] < 0.0f) {
        // The next spark follows after 0.1 to 0.15 seconds.
        p->fFlags[0] = 0.1f + JUX::LooksRandomF(0.05f);
        CLP_TYPE& fling = ParTypes[SPARK_FLING];
        // The place doubles as the direction away from the axis: 2 out gives a base speed of 80.
        fling.vStartBaseVel = JUX::VECTOR3(40.0f * x.x, 40.0f * x.y, 0);
        fling.fAlphaStart = p->fAlpha;
        // The spark inherits the beaker's flags, by which its own callback finds the manager for
        // its trail.
        fling.iFlags[0] = p->iFlags[0];
        fling.iFlags[1] = p->iFlags[1];
        if (CLP_MANAGER* to = ManagerOf(p)) to->Spawn(fling, x, 1);
      }
    }
  } else if (m > 1.0f) {
    // Streaks out and up, with a trail.
    if (x.z > 10.8f) {
      p->fAlpha -= 1.15f * dt;
      p->vScale.x += 1.51f * dt;
      p->vScale.z += 1.51f * dt;
      p->vVelocity = JUX::VECTOR3(7.51f * x.x, 7.51f * x.y, 1.51f * x.z);
      // At four times real speed one step of more than 0.005 seconds passes the limit, so at usual
      // frame rates a copy is left each frame.
      p->fFlags[0] += 4.0f * dt;
      if (p->fFlags[0] > 0.02f) {
        p->fFlags[0] = 0.0f;
        Trail(ManagerOf(p), x, p->vColor, p->fAlpha);
      }
    }
  }
  // Shared by the styles, and the whole step for a star still below its style's height.
  p->MoveBasedOnType(dt);
}

// Leaves a copy of itself about every 0.02 seconds, in its own colour and present alpha.
void CallBack_SparkFling(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled) return;
  p->fFlags[0] += dt;
  if (p->fFlags[0] > 0.02f) {
    p->fFlags[0] = 0.0f;
    Trail(ManagerOf(p), p->vPosition, p->vColor, p->fAlpha);
  }
}

// Drops a copy of the ring every 0.1 seconds or so.
void CallBack_BlastRing(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled) return;
  p->fFlags[0] -= dt;
  if (p->fFlags[0] < 0.0f) {
    p->fFlags[0] = 0.1f;
    CLP_TYPE& copy = ParTypes[BLAST_RING_BLUR];
    // The copy starts at the ring's present size and alpha. It then grows at 50 against the ring's
    // 150, so it falls behind as an echo.
    copy.fScaleStart = p->vScale.x;
    copy.fAlphaStart = p->fAlpha;
    if (CLP_MANAGER* to = ManagerOf(p)) to->Spawn(copy, p->vPosition, 1);
  }
}

void MINIGAME::InitParticles() {
  // First of all, since callbacks and EndRound write into these shared entries; anything left from
  // an earlier game is cleared before the kinds are set.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  auto member = [this](int which) { return MGB_LoadPrototypeObject(this, which); };
  auto sprite = [this](BPARTMGS which) { return MGB_Park(this, GetParticleObject(which)); };
  JUX::OBJECT* cloud = member(BMG17_DATA_CLOUDBRIGHT);
  JUX::OBJECT* bubble = member(BMG17_DATA_BUBBLE);
  JUX::OBJECT* drop = member(BMG17_DATA_FLUIDDROP);
  JUX::OBJECT* shift = member(BMG17_DATA_CLOUDSHIFT);
  JUX::OBJECT* star = member(BMG17_DATA_STAR1);
  JUX::OBJECT* ring = member(BMG17_DATA_BLASTRING);
  JUX::OBJECT* burst = sprite(BPARTMGS_PARTICLES_STARBURST1);
  JUX::OBJECT* smoke = sprite(BPARTMGS_PARTICLES_SMOKESOFT);
  const JUX::VECTOR3 up(0, 0, 1);
  const JUX::VECTOR3 white(1, 1, 1), violet(0.25f, 0, 0.5f);
  // Start places on a ring about the axis, between the radii r1 and r2.
  auto ringAbout = [](CLP_TYPE& t, JUX::VECTOR3 axis, float r1, float r2) {
    t.InitPosDistribution = CLP_RING;
    t.vInitPosRandomLimit = axis;
    t.fMinPosRandom = r1;
    t.fMaxPosRandom = r2;
  };
  auto velocity = [](CLP_TYPE& t, JUX::VECTOR3 base, CLPB_3DDISTRIBUTION d, JUX::VECTOR3 limit, float v1, float v2) {
    t.vStartBaseVel = base;
    t.InitVelDistribution = d;
    t.vInitVelRandomLimit = limit;
    t.fMinVelRandom = v1;
    t.fMaxVelRandom = v2;
  };
  auto scale = [](CLP_TYPE& t, CLPB_SCALEALPHA b, float speed, float start, float random) {
    t.ScaleBehaviour = b;
    t.fScaleSpeed = speed;
    t.fScaleStart = start;
    t.fInitScaleRandomLimit = random;
  };
  auto alpha = [](CLP_TYPE& t, CLPB_SCALEALPHA b, float speed, float start, float random) {
    t.AlphaBehaviour = b;
    t.fAlphaSpeed = speed;
    t.fAlphaStart = start;
    t.fInitAlphaRandomLimit = random;
  };
  // Sets the first two colours only; a kind that needs a third writes it itself.
  auto colors = [](CLP_TYPE& t, JUX::VECTOR3 a, JUX::VECTOR3 b, float apart) {
    t.bColorShift = 1;
    t.vColors[0] = a;
    t.vColors[1] = b;
    t.fTimeBetweenColors = apart;
  };
  auto color = [](CLP_TYPE& t, JUX::VECTOR3 a) {
    t.bColorShift = 1;
    t.vColors[0] = a;
  };

  // No model is set here. EndRound writes the upward speed again before it spawns.
  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.96f;
  scale(score, CLP_UPDOWNR, 0.1f, 0.09f, 0.0f);
  score.fScaleMin = 0.07f;
  score.fScaleMax = 0.18f;
  alpha(score, CLP_UPDOWN, 0.85f, 1.0f, 0.0f);
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.fZSortBias = -20000.0f;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 10);

  // Shot up at 25; past the rim the callback cuts the speed to 4.5 and turns it outward.
  CLP_TYPE& dark = ParTypes[EXPLODE_DARK];
  dark.pModel = cloud;
  dark.fDragMultiplier = 0.98f;
  scale(dark, CLP_UP, 0.49f, 1.2f, 0.35f);
  alpha(dark, CLP_DOWN, 0.5f, 1.0f, 0.11f);
  colors(dark, violet, JUX::VECTOR3(0, 0, 0), 0.2f);
  ringAbout(dark, up, 1.25f, 3.5f);
  velocity(dark, JUX::VECTOR3(0, 0, 25), CLP_SPHERECONVERGE, JUX::VECTOR3(0, 0, 5), 1.0f, 3.5f);
  dark.fZSortBias = -14000.0f;
  dark.Callback = CallBack_CloudDark;

  CLP_TYPE& bub = ParTypes[BUBBLE];
  bub.pModel = bubble;
  scale(bub, CLP_SPEEDONLY, -0.3f, 0.7f, 0.12f);
  alpha(bub, CLP_SPEEDONLY, 0.0f, 0.45f, 0.0f);
  color(bub, white);
  ringAbout(bub, up, 1.0f, 3.5f);
  // Pushed down at 5 against an upward acceleration of 25: before the random part it sinks about
  // 0.5 in 0.2 seconds, then rises.
  velocity(bub, JUX::VECTOR3(0, 0, -5), CLP_POINT, JUX::VECTOR3(0, 0, 3), 1.5f, 3.0f);
  bub.vStartBaseAccel = JUX::VECTOR3(0, 0, 25);
  bub.Callback = CallBack_Bubble;

  CLP_TYPE& agitate = ParTypes[BUBBLE_AGITATE];
  agitate.pModel = bubble;
  scale(agitate, CLP_UP, 0.25f, 0.35f, 0.1f);
  alpha(agitate, CLP_SPEEDONLY, 0.0f, 0.45f, 0.0f);
  color(agitate, white);
  // The outer radius meets the 4.25 at which CallBack_Bubble turns bubbles back.
  ringAbout(agitate, up, 1.0f, 4.25f);
  velocity(agitate, JUX::VECTOR3(0, 0, 5), CLP_RING, up, 1.25f, 4.0f);
  agitate.vStartBaseAccel = JUX::VECTOR3(0, 0, 7);
  agitate.SpawnBehaviour = CLP_EVENSPREAD;
  agitate.fSpawnDelayMin = 0.1f;
  agitate.fSpawnDelayMax = 0.5f;
  agitate.Callback = CallBack_Bubble;

  CLP_TYPE& drip = ParTypes[DRIP];
  drip.pModel = drop;
  scale(drip, CLP_SPEEDONLY, 0.0f, 0.73f, 0.17f);
  alpha(drip, CLP_SPEEDONLY, 0.0f, 0.35f, 0.0f);
  color(drip, white);
  // From rest, the 13 units from rim to floor take about 0.63 seconds.
  drip.vStartBaseAccel = JUX::VECTOR3(0, 0, -65);
  drip.SpawnBehaviour = CLP_EVENSPREAD;
  drip.fSpawnDelayMin = 0.0f;
  drip.fSpawnDelayMax = 0.2f;
  drip.Callback = CallBack_Drip;

  CLP_TYPE& puff = ParTypes[EXPLODE_SHIFT];
  puff.pModel = shift;
  scale(puff, CLP_UP, 1.15f, 0.95f, 0.35f);
  alpha(puff, CLP_DOWN, 0.37f, 0.45f, 0.15f);
  color(puff, violet);
  ringAbout(puff, up, 1.0f, 2.7f);
  velocity(puff, JUX::VECTOR3(0, 0, 12.5f), CLP_SPHERECONVERGE, JUX::VECTOR3(0, 0, 3), 1.0f, 2.0f);
  puff.vStartBaseAccel = JUX::VECTOR3(0, 0, -3);
  puff.fZSortBias = -14000.0f;
  puff.Callback = CallBack_Puff;

  // Spawned by the dark clouds; it has no velocity of its own and swells where it appears.
  CLP_TYPE& bright = ParTypes[EXPLODE_BRIGHT];
  bright.pModel = cloud;
  scale(bright, CLP_UP, 6.49f, 2.0f, 0.15f);
  alpha(bright, CLP_DOWN, 2.0f, 0.39f, 0.11f);
  bright.fZSortBias = -14000.0f;

  CLP_TYPE& bright2 = ParTypes[EXPLODE_BRIGHT2];
  bright2.pModel = cloud;
  scale(bright2, CLP_UP, 6.49f, 2.0f, 0.15f);
  alpha(bright2, CLP_DOWN, 0.59f, 1.0f, 0.11f);
  colors(bright2, white, violet, 0.3f);
  ringAbout(bright2, up, 0.5f, 2.5f);
  bright2.vStartBaseVel = JUX::VECTOR3(0, 0, 3);
  bright2.fZSortBias = -14000.0f;

  // At 125 upward it covers the beaker's 13 units in about 0.1 seconds, after which the callback
  // takes over the speed. No style is set here, so the spawner has to supply fFlags[1].
  CLP_TYPE& fw = ParTypes[FIRE_WORKS];
  fw.pModel = star;
  fw.fScaleStart = 0.7f;
  fw.fAlphaStart = 0.5f;
  colors(fw, white, white, 0.65f);
  ringAbout(fw, up, 0.5f, 4.25f);
  velocity(fw, JUX::VECTOR3(0, 0, 125), CLP_SPHERECONVERGE, up, 1.5f, 3.5f);
  fw.vStartBaseAccel = JUX::VECTOR3(0, 0, -8);
  fw.vStartBaseRot = JUX::VECTOR3(0, MGB_PI / 2.0f, 0);
  fw.SpawnBehaviour = CLP_RANDOMTIME;
  fw.fSpawnDelayMin = 0.1f;
  fw.fSpawnDelayMax = 1.0f;
  fw.fZSortBias = 10000.0f;
  fw.Callback = CallBack_FireWorks;

  // Colour and starting alpha are only first values; Trail overwrites both.
  CLP_TYPE& blur = ParTypes[FIRE_WORKS_BLUR];
  blur.pModel = star;
  alpha(blur, CLP_DOWN, 2.9f, 1.0f, 0.0f);
  color(blur, white);
  blur.fScaleStart = 0.3f;
  blur.fZSortBias = 10000.0f;

  // The burst overwrites the white with its drawn colour.
  CLP_TYPE& pop = ParTypes[STAR_POP];
  pop.pModel = burst;
  alpha(pop, CLP_DOWN, 2.9f, 0.8f, 0.0f);
  color(pop, white);
  scale(pop, CLP_SPEEDONLY, 0.0f, 0.13f, 0.07f);
  ringAbout(pop, JUX::VECTOR3(0, -1, 0), 0.5f, 1.5f);
  velocity(pop, JUX::VECTOR3(0, 0, 0), CLP_RADIAL, JUX::VECTOR3(1, 0, 1), 2.0f, 3.0f);
  pop.vStartBaseAccel = JUX::VECTOR3(0, 0, -5);
  pop.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 2.0f, 0);
  pop.fZSortBias = 10000.0f;

  CLP_TYPE& blast = ParTypes[BLAST_RING];
  blast.pModel = ring;
  scale(blast, CLP_UP, 150.0f, 5.0f, 0.0f);
  alpha(blast, CLP_DOWN, 2.5f, 1.0f, 0.0f);
  blast.vStartBaseRot = JUX::VECTOR3(MGB_PI / 2.0f, 0, 0);
  blast.fZSortBias = 8000.0f;
  blast.Callback = CallBack_BlastRing;

  // Has no callback, so copies leave no copies. The starting size and alpha come from the ring
  // that drops it.
  CLP_TYPE& blastCopy = ParTypes[BLAST_RING_BLUR];
  blastCopy.pModel = ring;
  scale(blastCopy, CLP_UP, 50.0f, 5.0f, 0.0f);
  alpha(blastCopy, CLP_DOWN, 1.5f, 1.0f, 0.0f);
  blastCopy.vStartBaseRot = JUX::VECTOR3(MGB_PI / 2.0f, 0, 0);
  blastCopy.fZSortBias = 8000.0f;

  CLP_TYPE& spark = ParTypes[SPARK];
  spark.pModel = star;
  scale(spark, CLP_UP, 0.5f, 0.4f, 0.15f);
  alpha(spark, CLP_DOWN, 0.55f, 0.7f, 0.3f);
  colors(spark, white, white, 1.05f);
  ringAbout(spark, up, 0.0f, 0.5f);
  // A base speed of 17 against a pull of 30 carries a spark about 4.8 up before it falls.
  velocity(spark, JUX::VECTOR3(0, 0, 17), CLP_RADIAL, up, 5.0f, 8.0f);
  spark.vStartBaseAccel = JUX::VECTOR3(0, 0, -30);
  spark.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 4.0f, 0);
  spark.SpawnBehaviour = CLP_EVENSPREAD;
  spark.fSpawnDelayMin = 0.035f;
  spark.fSpawnDelayMax = 1.1f;
  spark.fZSortBias = 10000.0f;

  CLP_TYPE& fling = ParTypes[SPARK_FLING];
  fling.pModel = star;
  alpha(fling, CLP_DOWN, 0.55f, 0.7f, 0.3f);
  scale(fling, CLP_SPEEDONLY, 0.0f, 0.8f, 0.25f);
  // The zero base is replaced with the outward speed at each fling.
  velocity(fling, JUX::VECTOR3(0, 0, 0), CLP_RADIAL, up, 10.0f, 20.0f);
  fling.vStartBaseSpin = JUX::VECTOR3(13, 0, 0);
  fling.fZSortBias = 10000.0f;
  fling.Callback = CallBack_SparkFling;

  CLP_TYPE& vapor = ParTypes[VAPOR];
  vapor.pModel = smoke;
  vapor.fDragMultiplier = 0.99f;
  scale(vapor, CLP_SPEEDONLY, 0.5f, 0.95f, 0.06f);
  alpha(vapor, CLP_SPEEDONLY, -0.9f, 1.0f, 0.2f);
  vapor.bColorShift = 1;
  // Three colours for the cycle, all white until other ones are written.
  vapor.vColors[0] = vapor.vColors[1] = vapor.vColors[2] = white;
  vapor.fTimeBetweenColors = 0.4f;
  vapor.bColorCircle = 1;
  vapor.bStartOnRandomColor = 1;
  velocity(vapor, JUX::VECTOR3(0, 0, 5), CLP_BOX, JUX::VECTOR3(0, 0, 2), 0.0f, 0.0f);
}

}  // namespace MINIGAME_MG17
