/*
 * Runs the game's beat and its scenery. Init loads the models, builds the four players, the
 * sharks, the leaves and the particle kinds, and Move then runs each frame: fire, players, beat,
 * rims, sharks, water. beatCounter counts down to Beat, which lets the cap of the last drum fall
 * (beatFollow), picks and raises the next (beatSetter) and moves the rafts one rocking stage on.
 * The players read those two numbers to decide what scores, and the points stored by rafts and
 * drums tell the particles where to appear.
 */
#include "MG15/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG15/Drum.h"
#include "MG15/DrumCap.h"
#include "MG15/Dude.h"
#include "MG15/Shark.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG15 {

namespace {

// The turn of each drum's wave ring, so that it faces out of the raft.
const float kWaveTurn[kDrums] = {3.0f * MGB_PI / 2.0f, MGB_PI, MGB_PI, MGB_PI / 2.0f};
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 15, BMG15_Ptr, BMG15_Procs, BMG15A_Ptr, BMG15A_Procs);
  iSecondsLong = 60;
  fFarClips[0] = 5000.0f;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1.
  pScene = LoadObject(BMG15_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  // These four must be loaded before the players are built: each DRUMCAP constructor clones its
  // icon from them through MINIGAME::Live().
  pLPadModel = MGB_LoadPrototypeObject(this, BMG15_DATA_LF_ARROW);
  pDPadModel = MGB_LoadPrototypeObject(this, BMG15_DATA_DN_ARROW);
  pXButModel = MGB_LoadPrototypeObject(this, BMG15_DATA_X);
  pOButModel = MGB_LoadPrototypeObject(this, BMG15_DATA_O);
  JUX::OBJECT* drum = MGB_LoadPrototypeObject(this, BMG15_DATA_DRUM);
  JUX::OBJECT* gold = MGB_LoadPrototypeObject(this, BMG15_DATA_GOLDBALL);
  // 2.
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* raft = MGB_Park(this, LoadObject(rafts[i], 0));
    const int c = iCharacter[i];
    JUX::OBJECT* figure = MGB_LoadFigure(this, i, BMG15_DATA_C0, MGB_FIGURE_SORTHAIR);
    JUX::OBJECT* balls[8];
    for (JUX::OBJECT*& b : balls) b = MGB_CloneObject(gold);
    pDude[i] = new DUDE(i, c, figure, MGB_CloneObject(raft), LoadObject(rafts_alp[i], 0), drum, balls);
    *root += pDude[i];
    // Beat flips this before testing it, so a drum's wake appears on every second beat, starting
    // with the second.
    bRising[i] = 1;
  }
  // 3.
  for (int i = 0; i < 5; ++i) {
    pShark[i] = new SHARK(i, LoadObject(BMG15_DATA_SHARK + 1, 0));
    *root += pShark[i];
  }
  // 4.
  pLeaves = LoadObject(BMG15_DATA_LEAVES + 1, 0);
  if (pLeaves) {
    pLeaves->ZSortBias = -4000.0f;
    *root += pLeaves;
    // The leaves hang on the root, not on the raft, so they are set to the point the player's
    // constructor worked out and must follow it in Move.
    pLeaves->Transform.SetTranslation(pDude[0]->vRaftThing[0]);
  }
  pRope = MGB_FindObject(pDude[2]->pRaft, "Cylinder01");
  pBeachBall = MGB_FindObject(pDude[1]->pRaft, "BigBall");
  pPreserver = MGB_FindObject(pDude[2]->pRaft, "FloatieThingy");
  vBeachBall = vPreserver = JUX::VECTOR3(0, 0, 0);
  if (pBeachBall) pBeachBall->Transform.SetRotation(vBeachBall);
  if (pPreserver) pPreserver->Transform.SetRotation(vPreserver);
  // 5.
  NumOfBeats = 0;
  beatCounter = kFirstBeat;
  beatSetter = beatFollow = 0;
  bFlash = 0;
  fFlashTimer = 0.05f;
  // 6, 7.
  InitParticles();
  InitWater();
}

void MINIGAME::InitWater() {
  pTopWater = MGB_FindObject(pScene, "TopWater");
  pMiddleWater = MGB_FindObject(pScene, "MiddleWater");
  pRipple = MGB_FindObject(pScene, "Ripple");
  if (pTopWater) SetObjectAlpha(pTopWater, 0.6f);
  if (pMiddleWater) SetObjectAlpha(pMiddleWater, 0.75f);
  if (pRipple) SetObjectAlpha(pRipple, 0.5f);
  fSpawnFire = 0.0f;
  bScaleUp = 1;
  fFireTimer = 0.0f;
  fFireScaleTimer = 0.0f;
  // Both nodes need a world transform before the scene is posed, as their starting rotations are
  // read from it below.
  if (pTopWater) pTopWater->AddWorldTransform();
  if (pRipple) pRipple->AddWorldTransform();
  if (pScene) {
    MGB_TRANSFORMSCOPE world(JUX::MATRIX::Identity());
    pScene->Pose();
  }
  if (pTopWater && pTopWater->GetWorldTransform()) vRotT = pTopWater->GetWorldTransform()->GetRotation();
  if (pRipple && pRipple->GetWorldTransform()) vRotR = pRipple->GetWorldTransform()->GetRotation();
  fullSineCounter = 0.0f;
  // The two fades start half a turn apart: the top water at its faintest, 0.5, and the ripple at
  // its strongest, 1.
  fTopWaterAlpha = 3.0f * MGB_PI / 2.0f;
  fRippleAlpha = MGB_PI / 2.0f;
  if (pTopWater) pTopWater->ZSortBias = -3000.0f;
}

void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& s = ParTypes[SCORE];
  s.fDragMultiplier = 0.98f;
  s.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
  s.ScaleBehaviour = CLP_UPDOWNR;
  s.fScaleSpeed = 2.0f;
  s.fScaleMin = 0.4f;
  s.fScaleMax = 0.7f;
  s.fScaleStart = 0.3f;
  s.AlphaBehaviour = CLP_UPDOWN;
  s.fAlphaSpeed = 0.8f;
  s.fAlphaStart = 0.8f;

  CLP_TYPE& dw = ParTypes[DRUM_WAVE];
  dw.pModel = MGB_LoadPrototypeObject(this, BMG15_DATA_DRUMWAVE);
  dw.fAlphaSpeed = -1.2f;
  dw.fAlphaStart = 0.9f;
  dw.fZSortBias = -10000.0f;

  JUX::OBJECT* wakeModel = MGB_LoadPrototypeObject(this, BMG15_DATA_WAKE);
  CLP_TYPE& w = ParTypes[WAKE];
  w.pModel = wakeModel;
  w.ScaleBehaviour = CLP_UP;
  w.fScaleSpeed = 1.0f;
  w.fScaleMax = 5.5f;
  w.fScaleStart = 1.0f;
  w.AlphaBehaviour = CLP_DOWN;
  w.fAlphaSpeed = 0.3f;
  w.fAlphaMin = 0.0f;
  w.fAlphaStart = 1.0f;
  w.bColorShift = 1;
  w.fTimeBetweenColors = 0.5f;
  w.vColors[0] = JUX::VECTOR3(200.0f / 255.0f, 1.0f, 50.0f / 255.0f);
  w.vColors[1] = JUX::VECTOR3(0, 0, 0);
  w.vColors[2] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);

  CLP_TYPE& wr = ParTypes[WAKE_RAFT];
  wr.pModel = wakeModel;
  wr.ScaleBehaviour = CLP_UP;
  wr.fScaleSpeed = 1.0f;
  wr.fScaleMax = 3.5f;
  wr.fScaleStart = 0.8f;
  wr.fInitScaleRandomLimit = 0.2f;
  wr.AlphaBehaviour = CLP_DOWN;
  wr.fAlphaSpeed = 0.4f;
  wr.fAlphaMin = 0.0f;
  wr.fAlphaStart = 0.8f;
  wr.vStartBaseRot = JUX::VECTOR3(0, 0, 3.0f * MGB_PI / 4.0f);

  CLP_TYPE& f = ParTypes[FIRE];
  f.pModel = MGB_LoadPrototypeObject(this, BMG15_DATA_FIRE);
  f.vStartBaseVel = JUX::VECTOR3(-8, 10, 30);
  f.InitVelDistribution = CLP_BOX;
  f.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 5);
  f.vStartBaseSpin = JUX::VECTOR3(1, 1, 1);
  f.vInitSpinRandomLimit = JUX::VECTOR3(2, 3, 4);
  f.fScaleSpeed = -0.5f;
  f.fScaleStart = 2.0f;
  f.fInitScaleRandomLimit = 0.6f;
  f.fAlphaSpeed = -1.5f;
  f.fAlphaStart = 1.0f;
  f.fInitAlphaRandomLimit = 0.2f;
  f.bColorShift = 1;
  f.fTimeBetweenColors = 0.2f;
  f.vColors[0] = JUX::VECTOR3(1, 1, 1);
  f.vColors[1] = JUX::VECTOR3(0.8f, 0.5f, 0);
  f.vColors[2] = JUX::VECTOR3(0.1f, 0.1f, 0.1f);
  f.vColors[3] = JUX::VECTOR3(0.25f, 0.25f, 0.25f);
  f.fZSortBias = -6000.0f;

  CLP_TYPE& e = ParTypes[EMBERS];
  e.pModel = MGB_LoadPrototypeObject(this, BMG15_DATA_SPARK);
  e.fScaleSpeed = -0.25f;
  e.fScaleStart = 0.35f;
  e.fInitScaleRandomLimit = 0.05f;
  e.fAlphaSpeed = -0.25f;
  e.fAlphaStart = 0.8f;
  e.fInitAlphaRandomLimit = 0.2f;
  e.bColorShift = 1;
  e.fTimeBetweenColors = 0.5f;
  e.vColors[0] = JUX::VECTOR3(0.8f, 0.5f, 0);
  e.vColors[1] = JUX::VECTOR3(0.75f, 0.45f, 0);
  e.vColors[2] = JUX::VECTOR3(0.1f, 0.1f, 0.1f);
  e.bUseSplines = 1;
  e.vBaseSplineDir = JUX::VECTOR3(-4, 5, 5);
  e.vSplineRandomLimit = JUX::VECTOR3(3, 4, 7);
  e.fTimeBetweenSplinePoints = 0.8f;
  e.fSplineTension = -0.5f;
  e.fZSortBias = -7000.0f;
}

// A drum counts as idle when its cap is fully down for each player. The exact compare holds
// because DRUMCAP::Move sets the timer to 0.0f at the end of a fall.
int MINIGAME::DrumIdle(int d) const {
  for (DUDE* dude : pDude) {
    const DRUMCAP* cap = dude && dude->pDrums[d] ? dude->pDrums[d]->pDrumCap : nullptr;
    if (cap && cap->fBeatTime != 0.0f) return 0;
  }
  return 1;
}

// At most once round: should every drum's cap still be up somewhere (a frame
// long enough to span two beats), the last one tried is taken rather than
// searching for ever.
int MINIGAME::ChooseDrum(int first) const {
  // From the given start the search steps upwards and wraps: starting at 2 with 2 and 3 still up,
  // it gives 0 if that is idle.
  int d = first & 3;
  for (int tries = 1; tries < kDrums && !DrumIdle(d); ++tries) d = (d + 1) % kDrums;
  return d;
}

void MINIGAME::SetRims(int d, float r, float g, float b) {
  for (DUDE* dude : pDude)
    if (dude && dude->pDrums[d & 3]) SetObjectColorFromRGBA(dude->pDrums[d & 3]->pRim, r, g, b, 1.0f);
}

void MINIGAME::Puff(JUX::VECTOR3 at) {
  if (pParticles[0]) pParticles[0]->Spawn(ParTypes[WAKE_RAFT], at, 1);
}

void MINIGAME::PuffRaft(int i) {
  DUDE* d = pDude[i];
  if (!d) return;
  CLP_TYPE& wr = ParTypes[WAKE_RAFT];
  // Counts 1 to 4 here, and 4 falls to the default with no fixed puffs; the mask at the end brings
  // it back to 0 for Rock.
  const int state = ++d->iDrumState;
  auto at = [&](int k, float turn) {
    // The turn is written to the shared particle type, so it has to be set before each spawn and
    // stays for the puffs that follow.
    wr.vStartBaseRot = JUX::VECTOR3(0, 0, turn);
    Puff(d->vRaftWake[k]);
  };
  switch (state) {
    case 1:
      if (i == 1) {
        wr.fScaleStart = 0.3f;
        wr.vStartBaseRot = JUX::VECTOR3(0, 0, 3.0f * MGB_PI / 4.0f);
        Puff(d->vRaftThing[1] - JUX::VECTOR3(0, 0, 10));
        wr.fScaleStart = 0.8f;
      }
      at(0, 5.0f * MGB_PI / 4.0f);
      at(1, 7.0f * MGB_PI / 4.0f);
      break;
    case 2:
      at(2, 0.0f);
      break;
    case 3:
      at(3, MGB_PI / 4.0f);
      at(4, 3.0f * MGB_PI / 4.0f);
      if (i == 1 || i == 2) Puff(d->vRaftThing[0]);
      break;
    default:
      break;
  }
  // A few more at random, with the turn left from the last.
  const int r = JUX::Random(100) % 3, a = JUX::Random(100) % 5, b = JUX::Random(100) % 5;
  // Each extra puff needs one value of r out of three. For raft 1 r picks between the ball (0) and
  // a wake point (2); for raft 2 the values are 2 and 1.
  if (state != 2 && ((i == 2 && r == 2) || (i == 1 && r == 0))) Puff(d->vRaftThing[0]);
  if ((i == 0 || i == 2) && r == 1) Puff(d->vRaftWake[a]);
  if ((i == 1 || i == 3) && r == 2) Puff(d->vRaftWake[b]);
  d->iDrumState &= 3;
}

void MINIGAME::Beat() {
  // 1, 2.
  if (pParticles[0] && pDude[3]) pParticles[0]->Spawn(ParTypes[EMBERS], pDude[3]->vRaftThing[0], 12);
  // The drum that was rising becomes the one that falls, so this must come before the new draw.
  // With beatSetter 1 and a draw of 3, drum 1 falls while drum 3 rises.
  beatFollow = beatSetter;
  fFireScaleTimer = 0.1f;
  beatCounter = kBeat;
  bFlash = 1;
  // 3.
  beatSetter = ChooseDrum(JUX::Random(kDrums));
  NumOfBeats += 1;
  // 4.
  for (int i = 0; i < 4; ++i) {
    DUDE* d = pDude[i];
    if (!d) continue;
    DRUM* follow = d->pDrums[beatFollow];
    DRUM* set = d->pDrums[beatSetter];
    if (follow) SetObjectColorFromRGBA(follow->pRim, kRimGrey, kRimGrey, kRimGrey, 1.0f);
    // Fall first, then rise: should both be the same drum, SetBeat has the last word and the cap
    // goes up.
    if (follow && follow->pDrumCap) follow->pDrumCap->bRising = 0;
    if (set && set->pDrumCap) set->pDrumCap->SetBeat();
    bRising[i] = !bRising[i];
    if (bRising[i] && set && pParticles[0]) {
      ParTypes[WAKE].vStartBaseRot = JUX::VECTOR3(0, 0, kWaveTurn[beatSetter]);
      pParticles[0]->Spawn(ParTypes[WAKE], d->ToWorld(set->vDrumPosWorld) + JUX::VECTOR3(0, 0, 11), 1);
    }
  }
  // 5.
  for (int i = 0; i < 4; ++i) PuffRaft(i);
}

void MINIGAME::MoveFire(float dt) {
  CLP_TYPE& f = ParTypes[FIRE];
  fFireScaleTimer -= dt;
  // Holds for the flame spawned just below; the last line of this method then sets the usual size
  // again. So it has to come before the spawn.
  if (fFireScaleTimer > 0.0f) f.fScaleStart = 5.0f;
  fSpawnFire -= dt;
  if (fSpawnFire < 0.0f) {
    if (pParticles[0] && pDude[3]) pParticles[0]->Spawn(f, pDude[3]->vRaftThing[0], 1);
    fSpawnFire = 0.005f;
  }
  fFireTimer -= dt;
  if (fFireTimer < 0.0f) {
    bScaleUp = !bScaleUp;
    fFireTimer = 0.5f + JUX::RandomF(0.5f);
  }
  // The size runs from a to b as fFireTimer falls from 1 to 0. The timer starts between 0.5 and 1,
  // so a swing may begin part way: growing with 0.5 s left gives 1.75 + 0.5 * 0.75 = 2.125.
  const float a = bScaleUp ? 1.75f : 2.5f, b = bScaleUp ? 2.5f : 1.75f;
  f.fScaleStart = a + (1.0f - fFireTimer) * (b - a);
}

// The rim of the drum topping out flashes white for one frame, 0.05 s after
// its beat (from the second beat on).
void MINIGAME::MoveRims(float dt) {
  if (fFlashTimer < 0.0f && bFlash && NumOfBeats > 1) {
    SetRims(beatFollow, 1, 1, 1);
    // With bFlash cleared the next frame takes the last branch, which makes the rim grey again.
    bFlash = 0;
    fFlashTimer = 0.05f;
  } else if (bFlash == 1) {
    fFlashTimer -= dt;
  } else {
    SetRims(beatFollow, kRimGrey, kRimGrey, kRimGrey);
  }
}

void MINIGAME::MoveWaterAndProps(float dt) {
  // k turns steps per frame at 60 frames a second into steps by time: a frame of 1/30 s counts
  // twice.
  const float s = std::sin(fullSineCounter), k = 60.0f * dt;
  MGB_ScrollTextureOffset(pTopWater, MGB_TEXTURE_X, -0.055f * dt);
  MGB_ScrollTextureOffset(pMiddleWater, MGB_TEXTURE_X, -0.04f * dt);
  MGB_ScrollTextureOffset(pRipple, MGB_TEXTURE_Y, 0.055f * dt);
  fTopWaterAlpha += dt;
  // The sine is mapped from -1..1 to 0.5..0.75: at 0 the alpha is 0.625.
  if (pTopWater) SetObjectAlpha(pTopWater, MGB_Clamp(0.5f + 0.25f * (std::sin(fTopWaterAlpha) + 1.0f) / 2.0f, 0.5f, 0.75f));
  fRippleAlpha += dt;
  if (pRipple) SetObjectAlpha(pRipple, MGB_Clamp(0.5f + 0.5f * (std::sin(fRippleAlpha) + 1.0f) / 2.0f, 0.5f, 1.0f));
  vRotT.z -= 0.0005f * s * k;
  vRotR.z -= 0.0005f * s * k;
  // Without the sign the ball rolls on one way about z, while its x turn below swings to and fro.
  vBeachBall.z -= 0.01f * std::fabs(s) * k;
  vBeachBall.x += 0.02f * s * k;
  vPreserver.z -= 0.0001f * s * k;
  vPreserver.y += 0.005f * s * k;
  for (float* a : {&vRotT.z, &vRotR.z, &vBeachBall.z, &vPreserver.z, &vBeachBall.x, &vPreserver.x}) *a = MGB_WrapTwoPi(*a);
  fullSineCounter += 0.375f * dt;
  if (pRope) {
    // Turned where it stands: the post keeps its place on the raft.
    const JUX::VECTOR3 at = pRope->Transform.GetTranslation();
    pRope->Transform.RotateZ(0.00025f * s * k);
    pRope->Transform.SetTranslation(at);
  }
  if (pBeachBall) pBeachBall->Transform.SetRotation(vBeachBall);
  if (pPreserver) pPreserver->Transform.SetRotation(vPreserver);
  if (pTopWater) pTopWater->Transform.SetRotation(vRotT);
  if (pRipple) pRipple->Transform.SetRotation(vRotR);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  MoveFire(dt);
  // Before the beat, so a strike in this frame is judged against the drums of the beat that is
  // ending.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  if (pLeaves && pDude[0]) {
    const JUX::VECTOR3& r = pDude[0]->vRotation;
    // With the extra half turn about z, the lean about y takes the opposite sign to tilt with the
    // raft.
    pLeaves->Transform.SetRotation(JUX::VECTOR3(r.x, -r.y, r.z + MGB_PI));
    pLeaves->Transform.SetTranslation(pDude[0]->vRaftThing[0]);
  }
  beatCounter -= dt;
  if (beatCounter < 0.0f) Beat();
  MoveRims(dt);
  for (SHARK* s : pShark)
    if (s) s->Move(dt);
  MoveWaterAndProps(dt);
}

}  // namespace MINIGAME_MG15
