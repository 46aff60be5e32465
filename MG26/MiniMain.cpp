/*
 * Sets up the race and drives it frame by frame. Init loads the scene first, then finds the places
 * of the planes, flag, pick-ups and volcanoes in it by node name and builds an object at each.
 * Move updates the game state and lap texts, and only while the state is playing moves the planes,
 * checks for the end and then moves the props. A plane's iLap ties these together: the texts show
 * it, Move hides the plane once it exceeds iNumLaps, and CheckForEnd hands it to the shared end
 * rule.
 */
#include "MG26/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Particles.h"
#include "MG26/Dude.h"
#include "MG26/Flag.h"
#include "MG26/Lava.h"
#include "MG26/PowerUp.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG26 {

namespace {

// A texture offset moved by d, kept within 0 to 1.
float Scrolled(float v, float d) {
  // One correction is enough only while d stays within one whole texture either way; 0.005 moved
  // by -0.01 becomes -0.005 and then 0.995.
  v += d;
  if (v > 1.0f) v -= 1.0f;
  if (v < 0.0f) v += 1.0f;
  return v;
}

// The place and turn of a scene node (the origin and no turn without one).
void PlaceOf(JUX::OBJECT* o, JUX::VECTOR3* position, JUX::VECTOR3* rotation) {
  *position = o ? o->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  *rotation = o ? o->Transform.GetRotation() : JUX::VECTOR3(0, 0, 0);
}

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 26, BMG26_Ptr, BMG26_Procs, BMG26A_Ptr, BMG26A_Procs);
  for (float& f : fFarClips) f = 4200.0f;
  iSecondsLong = 180;
  FogColor = JUX::VECTOR4(0.72f, 0.66f, 0.8f, 1.0f);
  fFogNear = 0.8f;
  fFogFar = 1.0f;
}

// Sets the path's clock to t, updates it by 0 s so that the model takes that pose without running
// on, and reads where the path node then stands. The animation stays at t afterwards, so callers
// share one clock per path and must pass their own time on each call. An unknown or unloaded path
// gives the origin.
JUX::VECTOR3 MINIGAME::PathPoint(int p, float t) {
  CLANIM* a = p >= 0 && p < kPaths ? pAIPaths[p] : nullptr;
  if (!a || a->iNumTracks < 1 || !pPath[p]) return JUX::VECTOR3(0, 0, 0);
  // The path is a closed loop: a time past its end comes round again.
  const float start = a->fStartTimes[0], end = a->fEndTimes[0];
  // One length is taken off, so t may lie at most one loop past the end: on a track from 0 to 10,
  // 12 reads as 2.
  if (end > start && t > end) t -= end - start;
  a->fTime = t;
  a->Update(0.0f);
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  pAIPathModels[p]->Pose();
  return MGB_WorldPosition(pPath[p]);
}

void MINIGAME::Init() {
  iNumLaps = static_cast<int>(GetParam(3));
  // A parameter that truncates to less than 1, such as 0.9, falls back to four laps.
  if (iNumLaps < 1) iNumLaps = 4;
  JUX::NODE* root = pRoots[0];
  // 1. The island; its collision mesh only serves the queries.
  pScene = LoadObject(BMG26_DATA_SCENE + 1, 1);
  MGB_Attach(root, pScene);
  pCollision = MGB_FindObject(pScene, "collision");
  if (pCollision) pCollision->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  // 2.
  for (int i = 0; i < kSpawnPoints; ++i) PlaceOf(MGB_FindObject(pScene, "spawn%d", i), &vSpawnPoints[i], &vSpawnRotations[i]);
  // 3. The computer's paths, still until they are read.
  for (int i = 0; i < kPaths; ++i) {
    pAIPathModels[i] = LoadModel(BMG26_DATA_PATH0 + i + 1, 0);
    MGB_Attach(pDummy, pAIPathModels[i]);
    pAIPaths[i] = MGB_NewModelAnim(pAIPathModels[i], 1);
    MGB_Attach(pDummy, pAIPaths[i]);
    // Speed 0 keeps the track from running by itself; PathPoint sets the time instead.
    pAIPaths[i]->SwitchToTrack(0, 0.0f);
    pAIPaths[i]->Update(0.0f);
    pPath[i] = MGB_FindObject(pAIPathModels[i], "path%d", i);
    if (pPath[i] && !pPath[i]->GetWorldTransform()) pPath[i]->AddWorldTransform();
  }
  // 4. The planes on the grid.
  for (int p = 0; p < kPlayers; ++p) {
    JUX::VECTOR3 at, turn;
    PlaceOf(MGB_FindObject(pScene, "Start0%d", p), &at, &turn);
    pDude[p] = new DUDE(p, MGB_LoadFigure(this, p, BMG26_DATA_C0, MGB_FIGURE_PLAIN), at, turn);
    MGB_Attach(root, pDude[p]);
  }
  // 5.
  {
    JUX::VECTOR3 at, turn;
    PlaceOf(MGB_FindObject(pScene, "lap"), &at, &turn);
    pStartFlag = new FLAG(at, turn, LoadObject(BMG26_DATA_FLAG + 1, 0));
    MGB_Attach(root, pStartFlag);
  }
  // 6.
  pPowerUpModel = LoadModel(BMG26_DATA_POWERUP + 1, 0);
  // The model has to be in place before the loop below, because each POWERUP clones it from the
  // live game in its constructor.
  MGB_Attach(pDummy, pPowerUpModel);
  for (int i = 0; i < kPowerUps; ++i) {
    JUX::VECTOR3 at, turn;
    PlaceOf(MGB_FindObject(pScene, "power%d", i), &at, &turn);
    pPowerUps[i] = new POWERUP(at, turn);
    MGB_Attach(root, pPowerUps[i]);
  }
  // 7. The volcanoes at their craters.
  for (int i = 0; i < kVolcanoes; ++i) {
    // The craters are numbered from 1 and the volcanoes from 0, so volcano 0 stands at d_lava1.
    JUX::OBJECT* crater = MGB_FindObject(pScene, "d_lava%d", i + 1);
    if (crater && !crater->GetWorldTransform()) crater->AddWorldTransform();
    if (root) {
      // The crater may have gained its world transform only just now, so the tree is posed from
      // the identity before the world position is read.
      MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
      root->Pose();
    }
    pLava[i] = new LAVA(i, MGB_WorldPosition(crater), crater ? crater->Transform.GetRotation() : JUX::VECTOR3(0, 0, 0));
    MGB_Attach(root, pLava[i]);
  }
  // 8.
  pWater = MGB_FindObject(pScene, "d_water");
  pWaterFall = MGB_FindObject(pScene, "d_waterfall");
  fMistTimer = 0.0f;
  for (int i = 0; i < kMists; ++i) {
    JUX::OBJECT* m = MGB_FindObject(pScene, "d_mist%d", i);
    vWaterMistPos[i] = m ? m->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  }
  // 9. The lap texts, one in each quarter.
  for (int k = 0; k < kPlayers; ++k) {
    // -1 marks a text with nothing printed yet, so that PrintLapTexts writes the first lap count
    // it sees.
    iShownLap[k] = -1;
    CL_SHADOWFONTSTRING* s = CL_HudManager ? CL_HudManager->GetUserString(k) : nullptr;
    if (!s) continue;
    s->Transform.SetTranslation(vTextCoords[k]);
    s->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
    s->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // 10.
  InitParticles();
}

void MINIGAME::InitParticles() {
  auto park = [&](JUX::OBJECT* o) {
    MGB_Attach(pDummy, o);
    return o;
  };
  JUX::OBJECT* softSmoke = park(GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  JUX::OBJECT* hardSmoke = park(GetParticleObject(BPARTMGS_PARTICLES_SMOKEHARD));
  JUX::OBJECT* flare = park(LoadObject(BMG26_DATA_LAVAFLARE + 1, 0));
  JUX::OBJECT* ember = park(LoadObject(BMG26_DATA_LAVAFLARE_SMALL + 1, 0));
  // ParTypes outlives a single game, so each kind is put back to its defaults before the fields
  // below are filled in.
  for (CLP_TYPE& k : ParTypes) k = CLP_TYPE();

  CLP_TYPE& mist = ParTypes[MIST];
  mist.pModel = softSmoke;
  mist.fScaleSpeed = 18.0f;
  mist.fAlphaSpeed = -0.2f;
  mist.InitPosDistribution = CLP_BOX;
  mist.vInitPosRandomLimit = JUX::VECTOR3(50, 50, 10);
  mist.vStartBaseVel = JUX::VECTOR3(0, 0, -30);
  mist.fScaleStart = 20.0f;
  mist.fAlphaStart = 0.6f;
  mist.fInitAlphaRandomLimit = 0.4f;

  CLP_TYPE& score = ParTypes[SCORE];
  score.fScaleSpeed = -0.25f;
  score.fAlphaSpeed = -0.95f;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 25);
  score.InitVelDistribution = CLP_BOX;
  score.vInitVelRandomLimit = JUX::VECTOR3(10, 10, 0);

  CLP_TYPE& exhaust = ParTypes[EXHAUST];
  exhaust.pModel = softSmoke;
  exhaust.fScaleSpeed = 5.0f;
  exhaust.fAlphaSpeed = -0.3f;
  exhaust.vColors[0] = JUX::VECTOR3(1, 0.588235f, 0.223529f);
  exhaust.vColors[1] = JUX::VECTOR3(0, 0, 0);
  exhaust.vColors[2] = JUX::VECTOR3(1, 1, 1);
  exhaust.fTimeBetweenColors = 0.1f;
  exhaust.bColorShift = 1;
  exhaust.fScaleStart = 3.0f;
  exhaust.fInitScaleRandomLimit = 2.0f;
  exhaust.fAlphaStart = 0.6f;

  CLP_TYPE& smoke = ParTypes[LAVASMOKE];
  smoke.pModel = hardSmoke;
  smoke.InitPosDistribution = CLP_RING;
  smoke.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  // fMaxPosRandom stays unset here and for LAVAFLARE, since each volcano writes its own plume
  // radius there just before spawning.
  smoke.fMinPosRandom = 0.0f;
  smoke.vStartBaseVel = JUX::VECTOR3(0, 0, 25);
  smoke.InitVelDistribution = CLP_BOX;
  smoke.vInitVelRandomLimit = JUX::VECTOR3(10, 10, 10);
  smoke.vStartBaseAccel = JUX::VECTOR3(0, 0, -25);
  smoke.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  smoke.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi / 2, 0);
  smoke.fScaleStart = 20.0f;
  smoke.fInitScaleRandomLimit = 10.0f;
  smoke.fAlphaStart = 0.01f;
  smoke.fAlphaSpeed = 0.1f;
  smoke.AlphaBehaviour = CLP_UPDOWN;
  smoke.fAlphaMin = 0.0f;
  smoke.fAlphaMax = 0.3f;
  smoke.vColors[0] = JUX::VECTOR3(0.992157f, 0.4745098f, 0.16078432f);
  smoke.bColorShift = 1;

  CLP_TYPE& fire = ParTypes[FIRE];
  fire.pModel = flare;
  fire.fScaleSpeed = 3.6f;
  fire.fAlphaSpeed = -1.6f;
  fire.fScaleStart = 0.5f;
  fire.fInitScaleRandomLimit = 0.3f;
  fire.fAlphaStart = 1.0f;
  fire.fInitAlphaRandomLimit = -0.2f;

  CLP_TYPE& f = ParTypes[LAVAFLARE];
  f.pModel = flare;
  f.InitPosDistribution = CLP_RING;
  f.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  f.fMinPosRandom = 0.0f;
  // Erupt overwrites this speed before spawning flares, with 800 for the first burst and 500 for
  // the second.
  f.vStartBaseVel = JUX::VECTOR3(0, 0, 800);
  f.InitVelDistribution = CLP_BOX;
  f.vInitVelRandomLimit = JUX::VECTOR3(40, 40, 150);
  // By plain ballistics a flare thrown up at 800 against this pull tops out after 1 s, 800 x 800 /
  // (2 x 800) = 400 higher.
  f.vStartBaseAccel = JUX::VECTOR3(0, 0, -800);
  f.fScaleStart = 3.0f;
  f.fInitScaleRandomLimit = 2.0f;
  f.fAlphaStart = 1.0f;
  f.Callback = Callback_LAVAFLARE;
  f.SpawnBehaviour = CLP_EVENSPREAD;

  CLP_TYPE& e = ParTypes[LAVAEMBER];
  e.pModel = ember;
  e.fDragMultiplier = 0.96f;
  e.fAlphaSpeed = 0.5f;
  e.AlphaBehaviour = CLP_UPDOWN;
  e.fAlphaMin = 0.0f;
  e.fAlphaMax = 1.0f;
  e.InitPosDistribution = CLP_RING;
  e.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  e.fMinPosRandom = 0.0f;
  e.fMaxPosRandom = 25.0f;
  e.vStartBaseVel = JUX::VECTOR3(0, 0, 1300);
  e.InitVelDistribution = CLP_SPHERE;
  e.fMinVelRandom = 0.0f;
  e.fMaxVelRandom = 1200.0f;
  e.vStartBaseAccel = JUX::VECTOR3(0, 0, -500);
  e.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  e.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi, 0);
  e.fScaleStart = 0.2f;
  e.fInitScaleRandomLimit = 0.15f;
  e.fAlphaStart = 0.5f;
  e.SpawnBehaviour = CLP_EVENSPREAD;
  e.fSpawnDelayMax = 1.5f;
}

void MINIGAME::PrintLapTexts() {
  if (!CL_HudManager) return;
  for (int k = 0; k < kPlayers; ++k) {
    CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(k);
    if (!s || !pDude[k] || iShownLap[k] == pDude[k]->iLap) continue;
    iShownLap[k] = pDude[k]->iLap;
    s->Printf("Lap %d", pDude[k]->iLap);
  }
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  PrintLapTexts();
  // 2.
  if (eState != MGB_STATE_PLAYING) return;
  // 3.
  for (int k = 0; k < kPlayers; ++k) {
    DUDE* d = pDude[k];
    if (!d) continue;
    // Read before the plane moves, so that the frame in which iLap goes from 4 to 5 in a four-lap
    // race can be told from later ones and the engine is muted once.
    const int wasFlying = d->iLap <= iNumLaps;
    d->Move(dt);
    if (d->iLap < iNumLaps + 1) continue;
    d->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    // This runs again on each playing frame after the finish, following d->Move. Only the
    // transform goes to the origin; vPosition is not touched here, and CheckForEnd still reads it.
    d->Transform.SetTranslation(0, 0, 0);
    if (CL_HudManager)
      if (CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(k)) s->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    // Through: its engine falls silent.
    if (wasFlying && d->iEngineSample >= 0 && CL_AudioManager) CL_AudioManager->SetSampleVolume(d->iEngineSample, 0.0f);
  }
  // 4.
  CheckForEnd();
  // 5.
  if (pStartFlag) pStartFlag->Move(dt);
  for (POWERUP* p : pPowerUps)
    if (p) p->Move(dt);
  for (LAVA* l : pLava)
    if (l) l->Move(dt);
  // 6. The sea runs, the waterfall falls.
  if (pWater) {
    fWaterScroll = Scrolled(fWaterScroll, -0.6f * dt);
    pWater->SetTextureMatrixXOffset(fWaterScroll);
  }
  MGB_ScrollTexture(pWaterFall, &fFallScroll, 1.0f, dt);
  // 7. Mist over the rapids.
  fMistTimer -= dt;
  if (fMistTimer < 0.0f) {
    // Set, not added to, so the overshoot is dropped and the next round of mist comes a full 0.2 s
    // later.
    fMistTimer = 0.2f;
    if (pParticles[0])
      for (const JUX::VECTOR3& at : vWaterMistPos) pParticles[0]->Spawn(ParTypes[MIST], at, 1);
  }
}

// Copies each plane's progress into a plain record for the shared end rule. Move calls it after
// all planes have moved, so two that finish in the same frame are both entered as through. A slot
// without a plane keeps the record's defaults.
void MINIGAME::CheckForEnd() {
  MGB_RACER racers[kPlayers];
  for (int k = 0; k < kPlayers; ++k) {
    const DUDE* d = pDude[k];
    if (!d) continue;
    racers[k].bFinished = d->iLap >= iNumLaps + 1;
    racers[k].iLap = d->iLap;
    racers[k].iGate = d->iGate;
    racers[k].fY = d->vPosition.y;
  }
  // The last plane is charged 3 a gate, counted up over the gates ahead.
  MGB_RaceEndRule(this, racers, kGatePenalty);
}

}  // namespace MINIGAME_MG26
