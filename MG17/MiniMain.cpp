#include "MG17/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG17/Dispenser.h"
#include "MG17/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG17 {

namespace {
constexpr float kCelebration = 1.1f;
// The recipe's layers: 3.25 thick at the start of play, thinning by 1.58
// and growing up to 1.17 more uneven over the minute.
constexpr float kStartLayer = 3.25f;
constexpr float kThinning = 1.58f;
constexpr float kUnevenness = 1.17f;

float TrackEnd(const CLANIM* a) { return a && a->fEndTimes && a->iNumTracks > 0 ? a->fEndTimes[0] : 0.0f; }
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 17, BMG17_Ptr, BMG17_Procs, BMG17A_Ptr, BMG17A_Procs);
  iSecondsLong = 60;
  iNumOmniLights = 1;
}

DUDE* MINIGAME::Current(int player) const {
  return player >= 0 && player < 4 ? pDude[player][iBeakerSet & 1] : nullptr;
}

JUX::VECTOR3 MINIGAME::BeadPosition(int player) const {
  return player >= 0 && player < 4 ? MGB_WorldPosition(pConveyors[player]) : JUX::VECTOR3(0, 0, 0);
}

JUX::VECTOR3 MINIGAME::ScenePoint(const JUX::OBJECT* node) const {
  JUX::MATRIX m;
  if (node && MGB_TransformOf(pScene, node, JUX::MATRIX::Identity(), &m)) return m.GetTranslation();
  return JUX::VECTOR3(0, 0, 0);
}

void MINIGAME::Permute() {
  int taken[kLayers] = {};
  for (int k = 0; k < kLayers; ++k) {
    int c = JUX::Random(4);
    if (c < 0 || c > 3) c = 0;
    // A colour drawn again gives way to the lowest one still free.
    if (taken[c])
      for (c = 0; c < kLayers && taken[c]; ++c) {
      }
    taken[c] = 1;
    xlSlurpee[k].color = static_cast<COLOR>(c);
  }
}

void MINIGAME::ImbalanceChems() {
  // The share of the first minute played; past 1 in the five-minute mode.
  const float e = (60.0f - fMyGameTimer) / 60.0f;
  const float base = kStartLayer - kThinning * e;
  float top = kFloor;
  for (int k = 0; k < kLayers; ++k) {
    float thickness = base + JUX::RandomF(kUnevenness * e);
    // Late in a long game the draw can come out thin, nothing or less: no
    // pour could match such a layer, so it is kept as thick as the
    // minute's last recipes.
    if (!(thickness >= kThinnestLayer)) thickness = kThinnestLayer;
    top += thickness;
    xlSlurpee[k].fZPos = top;
  }
}

void MINIGAME::InitScene() {
  JUX::NODE* root = pRoots[0];
  pScene = LoadObject(BMG17_DATA_SCENE + 1, 0);
  MGB_Attach(root, pScene);
  for (const char* tubes : {"TestTubes1", "TestTubes2"})
    if (JUX::OBJECT* t = MGB_FindObject(pScene, "%s", tubes)) t->ZSortBias = 11000.0f;
  pGlowBox = MGB_FindObject(pScene, "GlowBox");
  v3GlowBoxColor = JUX::VECTOR3(1, 1, 0);
  if (pGlowBox) pGlowBox->SetColorScale(1, 1, 0, 1);
  pBeakerModel = MGB_LoadPrototype(this, BMG17_DATA_BEAKER);
  pFluidModel = MGB_LoadPrototype(this, BMG17_DATA_FLUID);
  pPourModel = MGB_LoadPrototype(this, BMG17_DATA_FLUIDPOUR);
  const int lines[4] = {BMG17_DATA_LINED, BMG17_DATA_LINEU, BMG17_DATA_LINER, BMG17_DATA_LINEL};
  for (int c = 0; c < 4; ++c) pLineModel[c] = MGB_LoadPrototype(this, lines[c]);
  pRingModel = MGB_LoadPrototype(this, BMG17_DATA_FLUIDRING);
  const int nozzles[3] = {BMG17_DATA_NOZZLE3, BMG17_DATA_NOZZLE, BMG17_DATA_NOZZLE2};
  pNozzleModel = MGB_LoadPrototype(this, nozzles[JUX::LooksRandom(3)]);
  for (int i = 0; i < 4; ++i) {
    pNozzleBeads[i] = MGB_FindObject(pScene, "D_Dummy%02d", i + 1);
    const int c = iCharacter[i];
    JUX::OBJECT* face = LoadObject((MGB_IsPlayable(c) ? BMG17_DATA_TOBRIK + c : BMG17_DATA_ZIKO) + 1, 0);
    pDispensers[i] = new DISPENSER(i, MGB_CloneObject(pNozzleModel), face, MGB_CloneObject(pPourModel));
    // A missing nozzle place leaves the dispenser at the world's origin.
    if (!MGB_Attach(pNozzleBeads[i], pDispensers[i])) *root += pDispensers[i];
  }
}

void MINIGAME::InitHost() {
  JUX::NODE* root = pRoots[0];
  pZorvelDude = LoadObject(BMG17_DATA_C9 + 1, 0);
  if (!pZorvelDude) pZorvelDude = new JUX::OBJECT;
  *root += pZorvelDude;
  pZorvelStartPos = MGB_FindObject(pScene, "D_DudeStart");
  pZorvelMiddlePos = MGB_FindObject(pScene, "D_DudeMiddle");
  pZorvelEndPos = MGB_FindObject(pScene, "D_DudeEnd");
  v3ZorvelPos = ScenePoint(pZorvelStartPos);
  v3ZorvelVel = ScenePoint(pZorvelMiddlePos) - v3ZorvelPos;
  v3ZorvelVel.z = 0.0f;
  v3ZorvelVel.Normalize();
  v3ZorvelRot = JUX::VECTOR3(0, 0, GetZAngle(v3ZorvelVel.x, v3ZorvelVel.y));
  v3ZorvelTargetRot = v3ZorvelRot;
  pZorvelDude->Transform.SetRotation(v3ZorvelRot);
  pZorvelDude->Transform.SetTranslation(v3ZorvelPos);
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    pZorvelDude->Pose();
  }
  bExplosion = 0;
  bMoveToMiddle = 1;
  bMoveForward = 1;
  fZorvelIdleTimer = -1.0f;  // it walks at once
  pZorvelAnim = MGB_NewModelAnim(pZorvelDude, 3);
  // Its reaction is played whole: a wrap of the track it leaves does not count.
  pZorvelAnim->bWrapWhileBlending = 0;
  *root += pZorvelAnim;
  pZorvelAnim->SwitchToTrack(0, 1.0f);
  pZorvelAnim->Update(0.0f);
}

void MINIGAME::InitBeakers() {
  JUX::NODE* root = pRoots[0];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) {
      pDude[i][j] =
          new DUDE(i, j, MGB_CloneObject(pBeakerModel, 1), MGB_CloneObject(pFluidModel, 1),
                   MGB_CloneObject(pLineModel[0], 1), MGB_CloneObject(pLineModel[1], 1), MGB_CloneObject(pLineModel[2], 1),
                   MGB_CloneObject(pLineModel[3], 1), MGB_CloneObject(pSuccessPlain[0], 1),
                   MGB_CloneObject(pSuccessPlain[1], 1), MGB_CloneObject(pSuccessPlain[2], 1),
                   MGB_CloneObject(pSuccessPlain[3], 1), MGB_CloneObject(pRingModel, 1));
      *root += pDude[i][j];
    }
  // Player 0 rides on bead 3, player 3 on bead 0.
  for (int k = 0; k < 4; ++k) {
    pConveyors[k] = MGB_FindObject(pScene, "Anim_Bead%1d", 3 - k);
    if (pConveyors[k]) pConveyors[k]->AddWorldTransform();
  }
  // Set 1 waits off stage under the root.
  iBeakerSet = 0;
  for (int i = 0; i < 4; ++i) {
    DUDE* d = pDude[i][0];
    if (pConveyors[i]) {
      *root -= d;
      *pConveyors[i] += d;
    }
    d->ResetOther();
    d->Reset();
  }
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  InitScene();
  // The first recipe: tops at 3.25, 6.5, 9.75 and 13.
  Permute();
  for (int k = 0; k < kLayers; ++k) xlSlurpee[k].fZPos = 3.25f * static_cast<float>(k + 1);
  const int grade0[4] = {BMG17_DATA_BLUE, BMG17_DATA_RED, BMG17_DATA_GREEN, BMG17_DATA_YELLOW};
  for (int c = 0; c < 4; ++c) {
    pSuccessFx0[c] = MGB_LoadPrototype(this, grade0[c]);
    pSuccessFx1[c] = MGB_LoadPrototype(this, BMG17_DATA_BLUE1 + c);
    pSuccessFx2[c] = MGB_LoadPrototype(this, BMG17_DATA_BLUE2 + c);
    pSuccessPlain[c] = MGB_LoadPrototype(this, BMG17_DATA_BLUE3 + c);
  }
  for (int k = 0; k < 4; ++k) pBelts[k] = MGB_FindObject(pScene, "Belt%02d", k + 1);
  InitHost();
  InitBeakers();
  pAnim = MGB_NewModelAnim(pScene, 1);
  *root += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  pAnim->Update(0.0f);
  fMyGameTimer = 60.0f;
  bFirstTimeSound = 0;
  bAnimDone = 0;
  iWinCharacter = -1;
  bFirstTime = 1;
  fFxDelay = -1.0f;
  for (float& v : fBeltScroll) v = 0.0f;
  InitParticles();
  // The beads' world places are current from the start.
  PoseScene();
}

// The beads' world places follow the belt also where no frame is drawn.
void MINIGAME::PoseScene() {
  if (!pScene) return;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  pScene->Pose();
}

// The round is won: the others score what their mixture is worth now, and
// the belt will roll once the celebration is over.
void MINIGAME::EndRound() {
  for (DISPENSER* d : pDispensers)
    if (d) d->bActive = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == iWinCharacter) continue;
    DUDE* d = Current(i);
    const int points = d ? static_cast<int>(d->CheckCompound()) : 0;
    ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(0, 0, 10);
    AddScore(i, points);
    // Shown also when it is 0: the beaker was worth nothing yet.
    if (pPopUpScoreManager[0])
      pPopUpScoreManager[0]->Spawn(ParTypes[SCORE], BeadPosition(i) + JUX::VECTOR3(0, -4, 13.5f), points,
                                   static_cast<CHARIX>(iCharacter[i]));
  }
  if (pAnim) pAnim->SwitchToTrack(0, 1.0f);
  bAnimDone = 0;
  fFxDelay = kCelebration;
}

// The used beakers are left where they stand, to roll off; the other set
// comes onto the beads, empty, for a new recipe.
void MINIGAME::Changeover() {
  JUX::NODE* root = pRoots[0];
  for (int i = 0; i < 4; ++i) {
    DUDE* d = Current(i);
    if (!d) continue;
    d->bActive = 0;
    const JUX::VECTOR3 at = BeadPosition(i);
    if (pConveyors[i]) {
      *pConveyors[i] -= d;
      *root += d;
      d->vPosition = at;
    }
    d->Transform.SetTranslation(d->vPosition);
    if (d->pYourParticles) d->pYourParticles->KillAll();
  }
  iBeakerSet = (iBeakerSet + 1) % 2;
  Permute();
  ImbalanceChems();
  v3GlowBoxColor = JUX::VECTOR3(0.3f + JUX::LooksRandomF(0.7f), 0.3f + JUX::LooksRandomF(0.7f),
                                0.3f + JUX::LooksRandomF(0.7f));
  if (pAnim) {
    pAnim->SwitchToTrack(0, 1.0f);
    pAnim->Update(0.0f);
    PoseScene();
  }
  PlaySound(BMG17A_AUDIO_ROLLOUT, 0.5f, 0.5f);
  for (int i = 0; i < 4; ++i) {
    if (pDispensers[i]) pDispensers[i]->bActive = 1;
    DUDE* d = Current(i);
    if (!d) continue;
    if (pConveyors[i]) {
      *root -= d;
      *pConveyors[i] += d;
    }
    d->ResetOther();
    d->Reset();
  }
  iWinCharacter = -1;
}

void MINIGAME::MoveBelt(float dt) {
  const float end = TrackEnd(pAnim);
  if (!bAnimDone && pAnim && pAnim->fTime + pAnim->fSpeed * dt < end) {
    pAnim->Update(dt);
    PoseScene();
    for (int k = 0; k < 4; ++k) {
      float& v = fBeltScroll[k];
      v += 4.0f * dt;
      v -= std::floor(v);
      if (!(v >= 0.0f && v < 1.0f)) v = 0.0f;
      if (pBelts[k]) pBelts[k]->SetTextureMatrixYOffset(v);
    }
    if (!bFirstTime)
      for (int i = 0; i < 4; ++i)
        if (DUDE* other = pDude[i][(iBeakerSet + 1) % 2]) other->RollOff(dt);
    return;
  }
  // The belt stands: the beads are held at the track's end.
  bFirstTime = 0;
  if (pAnim) {
    pAnim->fTime = end - 0.001f;
    pAnim->Update(0.0f);
    if (!bAnimDone) PoseScene();
  }
  bAnimDone = 1;
}

// Full colour as a run starts, dimmed to 37 % as the belt arrives.
void MINIGAME::MoveGlowBox() {
  if (!pGlowBox) return;
  const float length = TrackEnd(pAnim);
  const float f = std::fabs(length) < 1e-6f || !pAnim ? 1.0f : 1.0f + (pAnim->fTime / length) * (0.37f - 1.0f);
  pGlowBox->SetColorScale(v3GlowBoxColor.x * f, v3GlowBoxColor.y * f, v3GlowBoxColor.z * f, 1.0f);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  if (!bFirstTimeSound) {
    bFirstTimeSound = 1;
    PlaySound(BMG17A_AUDIO_ROLLOUT, 0.5f, 0.5f);
  }
  fMyGameTimer -= dt;
  ManageZorvelDude(dt);
  // At most one round is won a frame; the lowest player wins a tie.
  int won = 0;
  for (int i = 0; i < 4 && !won; ++i) {
    if (pDispensers[i]) pDispensers[i]->Move(dt);
    DUDE* d = Current(i);
    if (!d) continue;
    d->Move(dt);
    if (d->bDone && iWinCharacter == -1) {
      d->Reward();
      iWinCharacter = i;
      won = 1;
    }
  }
  if (won) EndRound();
  if (fFxDelay > 0.0f && !bFirstTime) {
    for (int i = 0; i < 4; ++i)
      if (DUDE* d = Current(i)) {
        if (i == iWinCharacter)
          d->MoveSuccessFx(dt);
        else
          d->DrainFluid(dt);
      }
    fFxDelay -= dt;
    if (fFxDelay < 0.0f) Changeover();
    return;
  }
  MoveBelt(dt);
  MoveGlowBox();
}

}  // namespace MINIGAME_MG17
