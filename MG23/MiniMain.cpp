/*
 * Builds the game's world and steps it. Init hangs the scene, buggies and balls under one root and
 * fills the shared particle table, whose entries the buggies adjust before spawning. Setup
 * failures are recorded in bCannotPlay, which Move turns into an immediate end once play begins.
 * During play Move tops up the balls, then moves the buggies and the balls in that order.
 */
#include "MG23/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG23/Ball.h"
#include "MG23/Dude.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG23 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 23, BMG23_Ptr, BMG23_Procs, BMG23A_Ptr, BMG23A_Procs);
  for (float& f : fFarClips) f = 20000.0f;
  iSecondsLong = 120;
}

// Contact sweeps and shadow rays pass this along with pTheFloor to place the floor in the world.
JUX::MATRIX MINIGAME::FloorBase() const { return pScene ? pScene->Transform : JUX::MATRIX::Identity(); }

void MINIGAME::Init() {
  iNumActiveBalls = 0;
  // Returning here leaves the buggies and balls uncreated; Move ends the game before it would
  // reach them.
  bCannotPlay = !pRoots[0] || !pParticles[0] || !pPopUpScoreManager[0];
  if (bCannotPlay) return;
  // 1, 2.
  pScene = LoadObject(BMG23_DATA_SCENE + 1, 1);
  if (pScene) *pRoots[0] += pScene;
  pTheFloor = MGB_FindObject(pScene, "master_d");
  // Hidden from view only: the tyre sweeps and shadow rays still test against it.
  if (pTheFloor) pTheFloor->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  // 3, 4.
  for (int i = 0; i < kPlayers; ++i) {
    pStartDummies[i] = MGB_FindObject(pScene, "d_start%d", i);
    if (pStartDummies[i] && !pStartDummies[i]->GetWorldTransform()) pStartDummies[i]->AddWorldTransform();
  }
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    // Fills in the markers' world transforms. It has to come before the buggies are built, because
    // their constructor reads its start position from them.
    if (pScene) pScene->Pose();
  }
  // 5, 6.
  JUX::OBJECT* shadow = MGB_LoadPrototypeObject(this, BMG23_DATA_CARSHADOW);
  for (int i = 0; i < kPlayers; ++i) {
    // The constructor also casts a shadow ray, so pTheFloor must be found by now.
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG23_DATA_C0, MGB_FIGURE_PLAIN), MGB_CloneObject(shadow),
                        MGB_LoadFigure(this, i, BMG23_DATA_CHAR0, MGB_FIGURE_SORTHAIR));
    *pRoots[0] += pDude[i];
  }
  // 7, 8.
  JUX::OBJECT* ball = MGB_LoadPrototypeObject(this, BMG23_DATA_BALL);
  JUX::OBJECT* golden = MGB_LoadPrototypeObject(this, BMG23_DATA_GOLDBALL);
  JUX::OBJECT* sprite = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SHADOW));
  for (int i = 0; i < kBalls; ++i) {
    pBalls[i] = new BALL(i, MGB_CloneObject(ball), MGB_CloneObject(golden), MGB_CloneObject(sprite));
    *pRoots[0] += pBalls[i];
  }
  // 9.
  InitParticles();
  // A platform nobody can stand on is no game.
  if (!pTheFloor) bCannotPlay = 1;
}

void MINIGAME::InitParticles() {
  // The table outlives a single game and Bump and ThrowDirt write to it, so every entry starts
  // again from the defaults.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.99f;
  score.fScaleSpeed = 1.0f;
  score.fAlphaSpeed = 0.5f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 50);
  score.vStartBaseAccel = JUX::VECTOR3(0, 0, -30);
  score.fScaleStart = 4.0f;
  score.fAlphaStart = 0.4f;

  // Rises at the same speed as SCORE but is pulled down harder: leaving drag aside, it peaks after
  // about 0.6 seconds instead of 1.7.
  CLP_TYPE& hit = ParTypes[SCORE2];
  hit.fDragMultiplier = 0.99f;
  hit.fScaleSpeed = 1.0f;
  hit.fAlphaSpeed = 0.8f;
  hit.fAlphaMin = 0.0f;
  hit.fAlphaMax = 1.0f;
  hit.AlphaBehaviour = CLP_UPDOWN;
  hit.vStartBaseVel = JUX::VECTOR3(0, 0, 50);
  hit.vStartBaseAccel = JUX::VECTOR3(0, 0, -80);
  hit.fScaleStart = 3.0f;
  hit.fAlphaStart = 0.4f;

  CLP_TYPE& dirt = ParTypes[DIRT];
  dirt.pModel = MGB_LoadPrototypeObject(this, BMG23_DATA_DIRT);
  dirt.fDragMultiplier = 0.99f;
  dirt.fTimeToLive = 0.75f;
  dirt.vColors[0] = JUX::VECTOR3(1, 1, 1);
  dirt.bColorShift = 1;
  dirt.fInitColorRandomLimit = 0.3f;
  dirt.ColorRandomBehaviour = CLP_BRIGHTNESS;
  dirt.Callback = Callback_DIRT;
  dirt.InitPosDistribution = CLP_SPHERE;
  dirt.fMaxPosRandom = 6.0f;
  dirt.InitVelDistribution = CLP_SPHERE;
  dirt.fMaxVelRandom = 20.0f;
  // Slightly more than the buggy's own fall of 700, so dirt drops back quickly.
  dirt.vStartBaseAccel = JUX::VECTOR3(0, 0, -800);
  dirt.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  dirt.fScaleStart = 0.75f;
  dirt.fInitScaleRandomLimit = 0.25f;
  dirt.fAlphaStart = 0.8f;

  CLP_TYPE& dust = ParTypes[DUST];
  dust.pModel = MGB_LoadPrototypeObject(this, BMG23_DATA_DUST);
  dust.fDragMultiplier = 0.97f;
  // ThrowDirt replaces this with a value from the buggy's speed before each puff.
  dust.fScaleSpeed = 2.0f;
  // From 0.4, dust takes 2.5 seconds to fade out.
  dust.fAlphaSpeed = -0.16f;
  dust.vColors[0] = JUX::VECTOR3(1, 1, 1);
  dust.bColorShift = 1;
  dust.fInitColorRandomLimit = 0.2f;
  dust.ColorRandomBehaviour = CLP_BRIGHTNESS;
  dust.vStartBaseAccel = JUX::VECTOR3(0, 0, -25);
  dust.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  dust.vInitSpinRandomLimit = JUX::VECTOR3(0, 0.349066f, 0);
  dust.fScaleStart = 1.0f;
  dust.fInitScaleRandomLimit = 0.7f;
  dust.fAlphaStart = 0.4f;

  CLP_TYPE& spark = ParTypes[COLLIDE_SPARK];
  spark.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WIZSTAR));
  spark.fDragMultiplier = 0.98f;
  // From a scale of 2, a spark shrinks to nothing in half a second.
  spark.fScaleSpeed = -4.0f;
  spark.fAlphaSpeed = -0.6f;
  spark.vColors[0] = JUX::VECTOR3(0.99f, 0.8f, 0.38f);
  spark.bColorShift = 1;
  spark.fInitColorRandomLimit = 0.2f;
  spark.ColorRandomBehaviour = CLP_BRIGHTNESS;
  spark.InitPosDistribution = CLP_SPHERE;
  spark.fMaxPosRandom = 10.0f;
  spark.InitVelDistribution = CLP_SPHERE;
  spark.fMaxVelRandom = 300.0f;
  // Bump overwrites this with the two buggies' summed velocity before spawning.
  spark.vStartBaseVel = JUX::VECTOR3(0, 0, 50);
  spark.vStartBaseAccel = JUX::VECTOR3(0, 0, -50);
  spark.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi, 0);
  spark.fScaleStart = 2.0f;
}

// Dirt stays at its starting alpha for a quarter of a second, then fades at 4 a second: 0.8 is
// gone in 0.2 seconds, well before the lifetime of 0.75 ends. The test on the fade speed lets the
// change happen only once.
void Callback_DIRT(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->fMyTime > 0.25f && std::fabs(p->Type.fAlphaSpeed) <= 0.01f) p->Type.fAlphaSpeed = -4.0f;
}

// Takes the first idle ball in index order. With none idle, the count stays as it is.
void MINIGAME::SpawnBall() {
  for (BALL* b : pBalls)
    if (b && !b->bActive) {
      b->Spawn();
      ++iNumActiveBalls;
      return;
    }
}

void MINIGAME::Move(float dt) {
  // 1, 2.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // Tested only once play has begun, so a failed setup still passes through the states before it.
  if (bCannotPlay) {
    eState = MGB_STATE_DONE;
    return;
  }
  // 3. At most one ball enters play a frame.
  if (iNumActiveBalls <= kBallsInPlay - 1) SpawnBall();
  // 4, 5.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // Balls go after the buggies, so their hit tests see where the buggies are this frame.
  for (BALL* b : pBalls)
    if (b) b->Move(dt);
}

}  // namespace MINIGAME_MG23
