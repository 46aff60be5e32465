/*
 * Builds the minigame once and then steps it frame by frame. Init hangs the scene, players,
 * prompts and rope under the first root, in an order that matters because later objects read
 * earlier ones. Move runs only while the game is being played: effects first, then the check for a
 * lost tug, the prompts and players, the pull of the period, and last the rope's wave and slide.
 * The rope's position along x links these steps, since the pull sets its target, the slide changes
 * it and the tug check reads it.
 */
#include "MG14/MiniMain.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG14/Dude.h"
#include "MG14/Icon.h"
#include "MG14/RopeEnd.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG14 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 14, BMG14_Ptr, BMG14_Procs, BMG14A_Ptr, BMG14A_Procs);
  iSecondsLong = 60;
  fShadowZHeight = 0.1f;
}

// The name goes in as an argument of "%s", so a percent sign in it is not read as a format.
JUX::OBJECT* MINIGAME::SceneObject(const char* name) const { return MGB_FindObject(pScene, "%s", name); }

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1.
  pScene = LoadObject(BMG14_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  pAnimScene = MGB_NewModelAnim(pScene, 1);
  *root += pAnimScene;
  pAnimScene->SwitchToTrack(0, 1.0f);
  pAnimScene->Update(0.0f);
  // 2.
  InitScenery();
  // 3.
  InitStars();
  // 4.
  JUX::NODE* arrow = MGB_LoadPrototype(this, BMG14_DATA_X_ICON);
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* figure = MGB_LoadFigure(this, i, BMG14_DATA_C0, MGB_FIGURE_PLAIN);
    // The player must exist before his icon, whose constructor takes its place from pDude.
    pDude[i] = new DUDE(i, figure);
    *root += pDude[i];
    pDude[i]->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
    pIcons[i] = new ICON(i, MGB_CloneInHolder(arrow));
    *root += pIcons[i];
  }
  // 5.
  for (int& m : iIconQueue) m = JUX::Random(4);
  // 6.
  for (int k = 0; k < 2; ++k) pTikiTorch[k] = MGB_FindObject(pScene, "tiki_flame%02d", k + 1);
  // 7.
  pRopePieceSmall = MGB_LoadPrototype(this, BMG14_DATA_ROPESEGMENTSMALL);
  // Needs pRopePieceSmall, which LoadRope and the two tails clone. The tails also read the
  // players' positions, and step 8 needs the pieces made here; it leaves 19 to 81 drawn.
  LoadRope();
  pRopeEnd[0] = new ROPEEND(0);
  pRopeEnd[1] = new ROPEEND(3);
  for (ROPEEND* e : pRopeEnd) *root += e;
  // 8. Only the rope between the back players shows.
  for (int i = 0; i < kRopePieces; ++i)
    if (i <= 18 || i >= 82) pRopeSegments[i]->SetRender(0);
  // 9.
  pRopeShadow = LoadObject(BMG14_DATA_ROPESHADOW + 1, 0);
  if (pRopeShadow) {
    *root += pRopeShadow;
    SetObjectAlpha(pRopeShadow, 0.35f);
    // A z scale of 0 flattens the shadow model into a sheet, laid just above the ground at 0.2.
    pRopeShadow->Transform.SetScale(1.0f, 1.3f, 0.0f);
    pRopeShadow->Transform.SetTranslation(0, 0, 0.2f);
  }
  // 10.
  bGameOver = 0;
  iSegmentsToJiggle = 0;
  fRopePullDelay = kPullPeriod;
  fWorkOfTeam1 = fWorkOfTeam2 = 0.0f;
  bTurnDone = 1;
  fMyGameTimer = 60.0f;
  iMiddleJiggler = 50;
  // Below 0 the effect timers and the wave fire on the first frame, and fDelayGameOver lets the
  // wave run, as MoveJiggle holds it while that delay is 0 or more.
  fSpawnEmber = fJiggleTimer = fInitJiggleTime = fDelayGameOver = fSmokeTimer = fSteamTimer = fSpawnFire = -1.0f;
  // 11.
  InitParticles();
}

void MINIGAME::InitScenery() {
  pTopWater = SceneObject("water_top");
  pBottomWater = SceneObject("water_bottom");
  pLightsRight = SceneObject("G14_LIghtsRight");
  pLightsLeft = SceneObject("MG14_LIghtsLeft");
  pLightStack = SceneObject("MG14_LightStack");
  pLightStack01 = SceneObject("14_LightStack01");
  pLightStack02 = SceneObject("14_LightStack02");
  pLightsLeftFront = SceneObject("LightsLeftFront");
  pLightsRightFront = SceneObject("ightsRightFront");
  pMoreLights1 = SceneObject("MG14_Lights15");
  pMoreLights2 = SceneObject("MG14_Lights16");
  pMoreLights3 = SceneObject("MG14_Lights17");
}

void MINIGAME::InitStars() {
  JUX::NODE* star = LoadModel(BMG14_DATA_STAR + 1, 0);
  MGB_Park(this, star);
  for (int k = 0; k < kStars; ++k) {
    pStarBeads[k] = MGB_FindObject(pScene, "Dummy_Star%02d", k);
    // A star only where its bead is: a copy hung nowhere would never be freed.
    if (!pStarBeads[k]) continue;
    pStar[k] = MGB_CloneInHolder(star);
    *pStarBeads[k] += pStar[k];
    // Bigger stars are brighter.
    const float r = JUX::RandomF(0.5f);
    // An r of 0.25 gives a size factor of 1.25 and an alpha of 0.45.
    pStar[k]->Transform.Scale(1.0f + r);
    SetObjectAlpha(pStar[k], 0.3f + 0.6f * r);
  }
}

void MINIGAME::DoFx(float dt) {
  CLP_MANAGER* fx = pParticles[0];
  if (!fx) return;
  // The smoke stack puffs a short column now and then.
  fSmokeTimer -= dt;
  if (fSmokeTimer < 0.0f) {
    CLP_TYPE& smoke = ParTypes[STACK_SMOKE];
    const JUX::VECTOR3 stack(0, 190, 150);
    // InitParticles leaves the speed and growth of this kind unset. They are written before each
    // spawn, as the loop below overwrites them.
    smoke.vStartBaseVel = JUX::VECTOR3(0, 57, 75);
    smoke.fScaleSpeed = 2.5f;
    fx->Spawn(smoke, stack, 1);
    const int n = JUX::Random(4);
    for (int k = 1; k <= n; ++k) {
      // Each further puff is slower and grows less, which draws the column out: k = 1 rises at 50,
      // k = 3 at 0. A larger k would start downwards.
      smoke.vStartBaseVel = JUX::VECTOR3(0, 57.0f - 10.0f * k, 75.0f - 25.0f * k);
      smoke.fScaleSpeed = 2.5f - 0.5f * k;
      fx->Spawn(smoke, stack, 1);
    }
    fSmokeTimer = 0.2f + JUX::RandomF(0.5f);
  }
  // The torches burn and spark.
  fSpawnFire -= dt;
  if (fSpawnFire < 0.0f) {
    for (JUX::OBJECT* t : pTikiTorch)
      if (t) fx->Spawn(ParTypes[FIRE], t->Transform.GetTranslation(), 1);
    // The timer is set afresh, not added to, so a frame longer than 0.01 s still gives one flame
    // per torch.
    fSpawnFire = 0.01f;
  }
  fSpawnEmber -= dt;
  if (fSpawnEmber < 0.0f) {
    for (JUX::OBJECT* t : pTikiTorch)
      if (t) fx->Spawn(ParTypes[EMBERS], t->Transform.GetTranslation(), 4);
    fSpawnEmber = 0.25f;
  }
  // Steam rises off the pool.
  fSteamTimer -= dt;
  if (fSteamTimer < 0.0f) {
    fx->Spawn(ParTypes[STEAM], JUX::VECTOR3(-5, 0, 0), 3 + JUX::Random(3));
    fSteamTimer = 0.65f + JUX::RandomF(0.2f);
  }
}

void MINIGAME::ScrollTextures(float dt) {
  MGB_ScrollTextureOffset(pTopWater, MGB_TEXTURE_X, 0.15f * dt);
  MGB_ScrollTextureOffset(pBottomWater, MGB_TEXTURE_X, -0.075f * dt);
  for (JUX::OBJECT* l : {pLightsLeft, pLightsRight, pLightStack, pLightStack01, pLightStack02, pLightsLeftFront,
                         pLightsRightFront, pMoreLights1, pMoreLights2, pMoreLights3})
    MGB_ScrollTextureOffset(l, MGB_TEXTURE_Z, 1.5f * dt);
}

// Idle until the rope passes a lose line. MoveRope stops once bGameOver is set, so x stays past
// the line and the countdown goes on. The delay is reduced before EndTug sets it, so the 2.5 s
// start whole.
void MINIGAME::MoveTug(float dt) {
  if (std::fabs(v3RopePos.x) <= kLoseLine) return;
  fDelayGameOver -= dt;
  if (!bGameOver) EndTug();
  // Done before the clock, once player 0 has finished his closing act.
  if (pDude[0] && pDude[0]->iState == DUDE_GAME_OVER && fDelayGameOver < 0.0f) eState = MGB_STATE_DONE;
}

void MINIGAME::MoveJiggle(float dt) {
  fJiggleTimer -= 1.2f * dt;
  if (fJiggleTimer < 0.0f) {
    // Both times start equal because JiggleRope takes the wave's phase from their difference: with
    // 0.3 at the start and 0.15 left, the wave is half way through its turn.
    fInitJiggleTime = fJiggleTimer = 0.2f + JUX::RandomF(0.2499999851f);
    InitJiggle();
  }
  if (fJiggleTimer > 0.0f && fDelayGameOver < 0.0f) JiggleRope();
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2, 3, 4.
  DoFx(dt);
  ScrollTextures(dt);
  fMyGameTimer -= dt;
  // 5.
  MoveTug(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 6.
  for (int i = 0; i < 4; ++i) {
    if (pIcons[i]) pIcons[i]->Move(dt);
    if (pDude[i]) pDude[i]->Move(dt);
  }
  // 7. The pull, every three seconds.
  fRopePullDelay -= dt;
  if (fRopePullDelay < 0.0f) bTurnDone = 0;
  if (fRopePullDelay < 0.0f && !bTurnDone && !bGameOver) Pull();
  // Runs even when the game is over and the pull was skipped, so the works never carry over into
  // another period.
  if (fRopePullDelay < 0.0f) {
    fWorkOfTeam1 = fWorkOfTeam2 = 0.0f;
    fRopePullDelay = kPullPeriod;
  }
  // 8.
  MoveJiggle(dt);
  // 9. The rope moves only in step with player 0's tug or give.
  const CLANIM* lead = pDude[0] ? pDude[0]->pAnim : nullptr;
  if (lead && lead->iCurTrack > 0 && lead->fTime > 0.5f) {
    MoveRope(dt);
    // After MoveRope, because the pieces to draw are chosen from the rope's new position.
    RenderRope();
  } else {
    for (ROPEEND* e : pRopeEnd)
      if (e) e->Sway(dt);
  }
  // 10.
  if (pAnimScene) pAnimScene->Update(dt);
}

}  // namespace MINIGAME_MG14
