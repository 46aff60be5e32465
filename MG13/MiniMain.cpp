/*
 * Builds the pool with its rings, targets, fish, players, shark and pump, then moves them while
 * the game is in play. Init works in a fixed order, because later steps look up dummies in models
 * loaded earlier or take objects made earlier. Move first lets UpdateGameState settle the game's
 * state, then steps one group after another. The shark hangs on two shared values, its timer and
 * its target position: RaiseShark and SinkShark set them, and MoveShark follows them. The looks of
 * the particles sit in the global ParTypes, which InitParticles fills.
 */
#include "MG13/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG13/Bowl.h"
#include "MG13/Dude.h"
#include "MG13/Fish.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG13 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 13, BMG13_Ptr, BMG13_Procs, BMG13A_Ptr, BMG13A_Procs);
  iSecondsLong = 60;
}

// The search claims nothing: a fish stays on offer until its eState leaves FS_NONE.
FISH* MINIGAME::FreeFish() const {
  return MGB_FirstInactive(pFishes, [](const FISH* f) { return f->eState != FS_NONE; });
}

void MINIGAME::PoseRings() {
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  for (JUX::OBJECT* r : pRings)
    if (r) r->Pose();
}

void MINIGAME::RaiseShark() {
  // Zero stops the countdown, which MoveShark runs only above zero; SinkShark starts it again.
  fSharkTimer = 0.0f;
  // SharkIsUp reads this target and not vSharkPos, so the shark counts as up from this moment,
  // although its body is still climbing.
  vSharkTargetPos = JUX::VECTOR3(0, 0, 0);
  if (pSharkAnim) pSharkAnim->BlendToTrack(1, 1.0f, 0.6f);
}

void MINIGAME::SinkShark() {
  vSharkTargetPos = JUX::VECTOR3(0, 0, kSharkDown);
  fSharkTimer = GetParam(PARAM_SHARKDELAY);
  if (pSharkAnim) pSharkAnim->BlendToTrack(0, 1.0f, 0.6f);
}

void MINIGAME::SetupBowls() {
  iMaxBowls = 0;
  for (int r = 0; r < kRings; ++r) {
    // The row's count is outside input of a kind: never more than the table holds.
    int n = static_cast<int>(GetParam(PARAM_RINGCOUNT + r));
    if (n < 0) n = 0;
    const float radius = GetParam(PARAM_RINGRADIUS + r);
    // kMaxBowls limits the three rings together, filled in order from ring 0, so the last ring
    // goes short first: with 20 targets asked for on each, ring 2 gets 10. The angle still divides
    // by n, which leaves those 10 on half the circle. A count of zero skips the loop and with it
    // the division.
    for (int i = 0; i < n && iMaxBowls < kMaxBowls; ++i) {
      // The angle starts at the y axis: four targets at radius 50 stand at (0, 50), (50, 0), (0,
      // -50) and (-50, 0).
      const float a = static_cast<float>(i) * MGB_TWOPI / static_cast<float>(n);
      BOWL* b = new BOWL(JUX::VECTOR3(std::sin(a) * radius, std::cos(a) * radius, 0), JUX::VECTOR3(0, 0, a), r);
      pBowls[iMaxBowls++] = b;
      if (pRings[r]) *pRings[r] += b;
    }
  }
}

void MINIGAME::InitScene() {
  JUX::NODE* root = pRoots[0];
  // 1.
  pScene = LoadObject(BMG13_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  pAnim = MGB_NewModelAnim(pScene, 1);
  *root += pAnim;
  pAnim->SwitchToTrack(0, 0.6f);
  pAnim->Update(0.0f);
  if (pScene) {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    pScene->Pose();
  }
  // 2.
  for (int i = 0; i < 3; ++i) {
    pWaterRing[i] = MGB_FindObject(pScene, "Ring0%d", i + 1);
    if (pWaterRing[i]) SetObjectAlpha(pWaterRing[i], 0.6f);
  }
  for (int i = 0; i < 4; ++i) pWater[i] = MGB_FindObject(pScene, "Water0%d", i + 1);
}

void MINIGAME::InitShark() {
  pSharkModel = LoadModel(BMG13_DATA_SHARK + 1, 0);
  pShark = new JUX::OBJECT;
  *pRoots[0] += pShark;
  if (pSharkModel) *pShark += pSharkModel;
  pSharkAnim = MGB_NewModelAnim(pSharkModel, 2);
  *pRoots[0] += pSharkAnim;
  pSharkAnim->SwitchToTrack(0, 1.0f);
  pSharkAnim->Update(0.0f);
  // Position and target start equal, so the shark rests below until RaiseShark moves the target.
  vSharkTargetPos = vSharkPos = JUX::VECTOR3(0, 0, kSharkDown);
  pShark->Transform.SetTranslation(vSharkPos);
  fSharkTimer = GetParam(PARAM_SHARKDELAY);
}

void MINIGAME::InitPump() {
  JUX::OBJECT* at = MGB_FindObject(pScene, "Dummy_Pump");
  pPump = new JUX::OBJECT;
  *pRoots[0] += pPump;
  if (JUX::NODE* model = LoadModel(BMG13_DATA_PUMP + 1, 0)) *pPump += model;
  // The place comes from a dummy in the scene, so InitScene has to run before InitPump.
  if (at) pPump->Transform.SetTranslation(at->Transform.GetTranslation());
  fPumpZScale = 1.0f;
  fPumpTargetScale = 0.75f + JUX::LooksRandomF(0.25f);
  pPump->Transform.SetScale(1.0f, 1.0f, fPumpZScale);
  for (int i = 0; i < 2; ++i) {
    pSmokePos[i] = MGB_FindObject(pPump, "Dummy_Smoke0%d", i + 1);
    // Move places the smoke by these world transforms and skips a dummy that has none.
    if (pSmokePos[i]) pSmokePos[i]->AddWorldTransform();
  }
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  InitScene();
  // 3, 4, 5.
  for (int r = 0; r < kRings; ++r) {
    // Pail, toilet and tire are consecutive members, so adding r picks the ring's model: ring 1
    // asks for 7 + 1 + 1 = 9, the toilet's 8 plus the loader's 1.
    pBowlModel[r] = LoadModel(BMG13_DATA_BOWL + r + 1, 0);
    MGB_Park(this, pBowlModel[r]);
  }
  for (int r = 0; r < kRings; ++r) {
    pRings[r] = new JUX::OBJECT;
    *root += pRings[r];
    fRingRots[r] = 0.0f;
  }
  // SetupBowls hangs the targets on pRings, so the rings must exist by now; a target without its
  // ring would not be carried round.
  SetupBowls();
  // 6.
  pCursorModel = LoadModel(BMG13_DATA_CURSOR + 1, 0);
  pLadderModel = LoadModel(BMG13_DATA_LADDER + 1, 0);
  pBoomFishModel = LoadModel(BMG13_DATA_BOOMFISH + 1, 0);
  pSwimFishModel = LoadModel(BMG13_DATA_SWIMFISH + 1, 0);
  for (JUX::NODE* m : {pCursorModel, pLadderModel, pBoomFishModel, pSwimFishModel})
    MGB_Park(this, m);
  // 7.
  for (FISH*& f : pFishes) {
    f = new FISH;
    *root += f;
  }
  // 8.
  for (int i = 0; i < 4; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG13_DATA_C0, MGB_FIGURE_PLAIN));
    *root += pDude[i];
    // The pool is filled before this loop because FreeFish searches it. With no fish free, the
    // player is set up without one.
    if (FISH* f = FreeFish()) f->SetupFish(i);
  }
  // 9, 10, 11.
  InitShark();
  if (pPopUpScoreManager[0]) pPopUpScoreManager[0]->fMasterScale = 0.5f;
  InitPump();
  // 12.
  for (int i = 0; i < 4; ++i) pLights[i] = MGB_FindObject(pScene, "MG13_Lights0%d", i + 1);
  // These lights are part of the shark's model, which InitShark has loaded above.
  for (int i = 0; i < 2; ++i) pSharkLights[i] = MGB_FindObject(pSharkModel, "Light0%d", i + 1);
  fSmokeTimer = 0.0f;
  for (float& s : fLightScroll) s = 0.0f;
  for (float& s : fSharkLightScroll) s = 0.0f;
  // 13.
  InitParticles();
  for (int i = 0; i < kRings; ++i) fRingSpeeds[i] = GetParam(PARAM_RINGSPEED + i);
}

void MINIGAME::InitParticles() {
  // The table is global and outlasts the game object, so its kinds go back to their defaults
  // first; a field not set below keeps its default.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& s = ParTypes[SPLASH];
  s.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WATERDROP));
  s.InitPosDistribution = CLP_RING;
  s.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  s.fMinPosRandom = 1.3f;
  s.fMaxPosRandom = 1.5f;
  s.vStartBaseVel = JUX::VECTOR3(0, 0, 24);
  s.InitVelDistribution = CLP_RADIAL;
  s.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 6);
  s.fMinVelRandom = 3.0f;
  s.fMaxVelRandom = 18.0f;
  // Against a rise of 24 this pull brings a drop back to its starting height after 2 x 24 / 54,
  // about 0.9 seconds, leaving drag and the random speed aside.
  s.vStartBaseAccel = JUX::VECTOR3(0, 0, -54);
  s.fDragMultiplier = 0.99f;
  s.fScaleStart = 1.2f;
  s.fInitScaleRandomLimit = 0.3f;
  s.fScaleSpeed = -0.42f;
  s.fAlphaStart = 0.6f;
  s.fInitAlphaRandomLimit = 0.05f;
  s.fAlphaSpeed = -0.15f;
  s.bColorShift = 1;
  s.vColors[0] = JUX::VECTOR3(0.44f, 0.605f, 0.605f);

  CLP_TYPE& r = ParTypes[RIPPLE];
  r.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_RING));
  r.fScaleStart = 0.1f;
  r.fScaleSpeed = 0.8f;
  r.fAlphaStart = 0.9f;
  r.fAlphaSpeed = -0.7f;
  r.bColorShift = 1;
  r.vColors[0] = JUX::VECTOR3(1, 1, 1);

  CLP_TYPE& sc = ParTypes[SCORE];
  sc.fAlphaSpeed = -0.6f;
  sc.vStartBaseVel = JUX::VECTOR3(0, 0, 30);

  // Filled as the others but never spawned; its model is the one the two
  // target wakes clone.
  JUX::OBJECT* wake = LoadObject(BMG13_DATA_WAKE + 1, 0);
  MGB_Park(this, wake);
  CLP_TYPE& w = ParTypes[WAKE];
  w.pModel = wake;
  w.fDragMultiplier = 0.99f;
  w.fScaleStart = 18.0f;
  w.fInitScaleRandomLimit = 2.0f;
  w.fScaleSpeed = 25.0f;
  w.fAlphaStart = 0.5f;
  w.fAlphaSpeed = -0.4f;
  w.fZSortBias = -50.0f;

  CLP_TYPE& sm = ParTypes[SMOKE];
  sm.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  sm.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
  sm.InitVelDistribution = CLP_BOX;
  sm.vInitVelRandomLimit = JUX::VECTOR3(5, 0, 5);
  sm.fScaleStart = 1.0f;
  sm.fInitScaleRandomLimit = 0.5f;
  sm.fScaleSpeed = 0.3f;
  sm.fAlphaSpeed = -0.05f;
  sm.bColorShift = 1;
  sm.vColors[0] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);

  JUX::OBJECT* wakeCopy = MGB_CloneObject(wake);
  MGB_Attach(pDummy, wakeCopy);
  CLP_TYPE& rw = ParTypes[REVERSEWAKE];
  rw.pModel = wakeCopy;
  rw.fDragMultiplier = 0.99f;
  rw.fScaleStart = 18.0f;
  rw.fInitScaleRandomLimit = 2.0f;
  // The alpha of 0.3 is used up after 0.3 / 0.2 = 1.5 seconds, when the scale is still 18 - 15 =
  // 3, so the wake fades out before it can shrink to nothing.
  rw.fScaleSpeed = -10.0f;
  rw.fAlphaStart = 0.3f;
  rw.fAlphaSpeed = -0.2f;
  rw.fZSortBias = -50.0f;

  CLP_TYPE& tw = ParTypes[TOILETWAKE];
  // The copy has to come before the two changes, or it would overwrite them. Both kinds share the
  // model wakeCopy; this one grows where the other shrinks.
  tw = rw;
  tw.fScaleSpeed = 10.0f;
  tw.vInitRotRandomLimit = JUX::VECTOR3(0, 0, 0.174533f);
}

// A ring's angle is kept in fRingRots and set afresh, while the water is turned by a small step on
// top of its last rotation. Water ring i takes the speed of ring 2 - i, times 1.6.
void MINIGAME::MoveRings(float dt) {
  for (int i = 0; i < kRings; ++i) {
    fRingRots[i] = MGB_WrapTwoPi(fRingRots[i] + fRingSpeeds[i] * MGB_PI / 180.0f * dt);
    if (pRings[i]) pRings[i]->Transform.SetRotation(0, 0, fRingRots[i]);
  }
  // The water rings turn with the rings of targets, slower and outside in.
  for (int i = 0; i < 3; ++i)
    if (pWaterRing[i]) pWaterRing[i]->Transform.RotateZ(1.6f * dt * MGB_PI / 180.0f * fRingSpeeds[2 - i]);
  const float waterTurn[3] = {10.0f, -10.0f, 10.0f};
  for (int i = 0; i < 3; ++i)
    if (pWater[i]) pWater[i]->Transform.RotateZ(waterTurn[i] * MGB_PI / 180.0f * dt);
}

void MINIGAME::MoveShark(float dt) {
  if (fSharkTimer > 0.0f) {
    fSharkTimer -= dt;
    if (fSharkTimer < 0.0f) RaiseShark();
  }
  // Covers 2 % of the remaining way per sixtieth of a second, so the shark starts fast and slows
  // down: from -60 towards 0 the first such frame moves it 1.2, to -58.8.
  vSharkPos += (vSharkTargetPos - vSharkPos) * (0.02f * dt * 60.0f);
  if (pShark) pShark->Transform.SetTranslation(vSharkPos);
  if (pSharkAnim) pSharkAnim->Update(dt);
}

void MINIGAME::MovePump(float dt) {
  const float gap = fPumpTargetScale - fPumpZScale;
  fPumpZScale += gap * 0.25f * dt * 60.0f;
  // The scale closes a quarter of the gap per sixtieth of a second and so only creeps up on its
  // target; the tolerance of 0.02 is what lets a new one be drawn. From 1.0 towards 0.8 the first
  // step gives 0.95.
  if (std::fabs(gap) < 0.02f) fPumpTargetScale = 0.75f + JUX::LooksRandomF(0.25f);
  if (pPump) pPump->Transform.SetScale(1.0f, 1.0f, fPumpZScale);
}

void MINIGAME::MoveLights(float dt) {
  for (int i = 0; i < 4; ++i) MGB_ScrollTexture(pLights[i], &fLightScroll[i], 0.5f + 0.2f * static_cast<float>(i), dt);
  if (SharkIsUp())
    for (int i = 0; i < 2; ++i) MGB_ScrollTexture(pSharkLights[i], &fSharkLightScroll[i], 1.5f, dt);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  // Outside play the whole pool stands still, timers included.
  if (eState != MGB_STATE_PLAYING) return;
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // The rings turn before the targets and the fish move, so both work with this frame's angles.
  // The shark follows after the fish, which therefore meet it where the last frame left it.
  MoveRings(dt);
  for (int i = 0; i < iMaxBowls; ++i)
    if (pBowls[i]) pBowls[i]->Move(dt);
  for (FISH* f : pFishes)
    if (f) f->Move(dt);
  MoveShark(dt);
  MovePump(dt);
  MoveLights(dt);
  fSmokeTimer -= dt;
  // The timer starts at zero, so the first frame of play already smokes, and after that about once
  // a second.
  if (fSmokeTimer < 0.0f) {
    fSmokeTimer = 1.0f;
    if (pPump) {
      MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
      // The pump has just been rescaled by MovePump; posing it here brings the smoke dummies'
      // world transforms up to date before they are read.
      pPump->Pose();
    }
    for (JUX::OBJECT* s : pSmokePos)
      if (s && s->GetWorldTransform() && pParticles[0])
        pParticles[0]->Spawn(ParTypes[SMOKE], s->GetWorldTransform()->GetTranslation(), 1);
  }
  if (pAnim) pAnim->Update(dt);
}

}  // namespace MINIGAME_MG13
