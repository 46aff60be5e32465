/*
 * Swings a ball over nine cups, lets the player drop it, and pays the value of the cup that takes
 * it. A drop passes through MoveRunning, MoveFalling, TakeBall, MoveReelIn and MoveScoring, which
 * returns to MODE_RUNNING, ends the game when no paying cup is left, or goes to MODE_SHIPWRECK. A
 * cup that has paid is marked -1 in iCupScores and holds a shark from then on, so each drop is
 * riskier than the last. The mode methods mostly steer vecBallVel, and MoveBall, called last in
 * Move, turns it into movement.
 */
#include "CommonLib/CL_Micro03.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_MicroArchives.h"
#include "CommonLib/CL_MicroBentoScore.h"
#include "CommonLib/CL_PromptManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_03* CL_Micro_03 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;
// The height the ball swings at: it starts here, and MoveScoring puts it back here after a paying
// drop.
constexpr float kBallZ = 47.0f;
constexpr float kWall = 72.0f;

// Gives null for a null root; the cup, wave and collision pointers are therefore tested before
// use.
JUX::OBJECT* Find(JUX::NODE* root, const char* name) {
  return root ? JUX::DynamicCast<JUX::OBJECT>(root->FindName(name)) : nullptr;
}
// Returns a new object even without a model, so callers can pose it with no null test. The clone
// hangs below it, which is why the shark's animation is looked up through Child().
JUX::OBJECT* Holder(JUX::NODE* model) {
  auto* o = new JUX::OBJECT;
  if (model) *o += model->Clone(0);
  return o;
}
// Keeps one coordinate inside the walls, bouncing off them at 0.7.
void Wall(float* p, float* v) {
  // Taking the absolute value first sends the ball inward whichever way it was moving: x = 75 with
  // speed 100 becomes x = 72 with speed -70.
  if (*p < -kWall) *p = -kWall, *v = 0.7f * std::fabs(*v);
  if (*p > kWall) *p = kWall, *v = -0.7f * std::fabs(*v);
}
}  // namespace

CL_MICRO_03::CL_MICRO_03() : CL_MICROFRAME("BUG03", &BUG03_Ptr, BUG03_Procs) {}

CL_MICRO_03::~CL_MICRO_03() { Stop(); }

void CL_MICRO_03::Load() {
  OpenScene(JUX::VECTOR3(0.0f, -87.79f, 0.0f), JUX::VECTOR3(0.0f, 12.61f, 0.0f), 33, 0.187f);
  Transform.RotateX(0.47123894f);
  Transform.SetTranslation(0.0f, 0.0f, -5.0f);
  pBento = LoadObjectMember(BUG03_DATA_SCENE);
  if (!pBento) pBento = new JUX::OBJECT;
  *pSceneHolder += pBento;
  // The mesh is hidden because it serves only the collision tests in MoveFalling and MoveBall;
  // both skip the test if it is missing.
  pCollision = Find(pBento, "Collision");
  if (pCollision) {
    pCollision->SetRender(0);
    pCollision->SetColorScale(1.0f, 0.2f, 0.2f, 1.0f);
  }
  JUX::OBJECT* templates = TemplateHolder();
  pMermaidModel = LoadMember(BUG03_DATA_MERMAID);
  pSharkModel = LoadMember(BUG03_DATA_SHARK);
  pHeartModel = LoadMember(BUG03_DATA_HEART);
  pStarModel = LoadMember(BUG03_DATA_STAR);
  pFinModel = LoadMember(BUG03_DATA_FIN);
  for (JUX::NODE* n : {pMermaidModel, pSharkModel, pHeartModel, pStarModel, pFinModel})
    if (n) *templates += n;
  // Where the pearl and the mouth sit inside their models. TakeBall adds one of them to the cup's
  // position to find where the ball must end up.
  vecPearlOff = Micro_NodePos(pMermaidModel, "Dum_Pearl");
  vecMouthOff = Micro_NodePos(pSharkModel, "Dummy_Mouth");

  pBall = LoadObjectMember(BUG03_DATA_NEWBALL);
  if (!pBall) pBall = new JUX::OBJECT;
  *pBento += pBall;
  // Three nested objects keep place, Y tilt and X tilt apart, so MoveBall can set each afresh. The
  // colour and the scale go on the innermost.
  pBallShadow = new JUX::OBJECT;
  pBallShadowY = new JUX::OBJECT;
  pBallShadowX = new JUX::OBJECT;
  if (JUX::NODE* shadow = LoadMember(BUG03_DATA_NEWSHADOW)) *pBallShadowX += shadow;
  pBallShadowX->SetColorScale(0.1f, 0.1f, 0.1f, 0.6f);
  *pBallShadowY += pBallShadowX;
  *pBallShadow += pBallShadowY;
  *pBento += pBallShadow;

  // The names run CUP1, then CUP02 to CUP09, so the first needs its own case.
  for (int i = 0; i < 9; i++) {
    char name[8];
    if (i == 0)
      std::snprintf(name, sizeof name, "CUP1");
    else
      std::snprintf(name, sizeof name, "CUP0%d", i + 1);
    pCupPointers[i] = Find(pBento, name);
    vecCupPositions[i] = Micro_NodePos(pBento, name);
    pCupScores[i] = new BENTO_SCORE;
    *pBento += pCupScores[i];
    pMermaids[i] = Holder(pMermaidModel);
    pSharks[i] = Holder(pSharkModel);
    pSharkAnim[i] = JUX::DynamicCast<JUX::ANIMCONTROL>(pSharks[i]->Child());
    *pBento += pMermaids[i];
    *pBento += pSharks[i];
    // The holder sits on the cup with a random turn, which puts the fin 25 units from the centre
    // in a different direction for each cup.
    auto* finHolder = new JUX::OBJECT;
    finHolder->Transform.RotateZ(JUX::RandomF(2.0f * kPi));
    finHolder->Transform.SetTranslation(vecCupPositions[i]);
    pFins[i] = Holder(pFinModel);
    pFins[i]->Transform.SetTranslation(25.0f, 0.0f, 0.0f);
    *finHolder += pFins[i];
    *pBento += finHolder;
  }
  for (int k = 0; k < 4; k++) {
    char name[8];
    std::snprintf(name, sizeof name, "Wave_%d", k + 1);
    pWave[k] = Find(pBento, name);
    vecWavePos[k] = Micro_NodePos(pBento, name);
  }
  pRingModel = LoadMember(BUG03_DATA_RING);
  BuildRing(0, pBento, "BlueRing");
  BuildRing(1, pBento, "RedRing");
  CloseArchive();
  BuildDisplays(pBento);
  pParticles = new CLP_MANAGER(150);
  *pBento += pParticles;
  // The hearts are only described here; MoveReelIn spawns them when a mermaid takes the ball. The
  // model in the template holder is hidden.
  HeartPar = CLP_TYPE();
  JUX::OBJECT* heart = Holder(pHeartModel);
  heart->SetRender(0);
  *templates += heart;
  HeartPar.pModel = heart;
  HeartPar.bUseSplines = 1;
  HeartPar.vSplineRandomLimit = JUX::VECTOR3(10, 5, 5);
  HeartPar.fSplineTension = 0.5f;
  HeartPar.fTimeBetweenSplinePoints = 1.0f;
  HeartPar.vStartBaseVel = JUX::VECTOR3(0, 0, 40);
  HeartPar.fAlphaSpeed = -0.25f;
  HeartPar.bKillOnBadAlpha = 1;
  HeartPar.SpawnBehaviour = CLP_EVENSPREAD;
  HeartPar.fSpawnDelayMin = 0.0f;
  HeartPar.fSpawnDelayMax = 1.2f;
}

void CL_MICRO_03::Start(int player) {
  started = 1;
  Load();
  if (pParticles) pParticles->KillAll();
  BeginPlay(player);
  Mode = MODE_INSTRUCTIONS;
  int values[9] = {10, 15, 20, 25, 30, 35, 40, 45, 50};
  // Deals 10 to 50 in steps of 5, one value to a cup.
  Micro_Shuffle(9, 3242, [&values](int a, int b) {
    const int t = values[a];
    values[a] = values[b];
    values[b] = t;
  });
  for (int i = 0; i < 9; i++) {
    SetCupScore(i, values[i]);
    pCupScores[i]->Reset();
    pCupScores[i]->SetPosition(vecCupPositions[i] + JUX::VECTOR3(0, 0, 8));
    pCupScores[i]->SetScore(values[i], 1);
    pCupScores[i]->SetAlpha(1.0f);
  }
  iNumSameCupHits = 0;
  iLastCupHit = -1;
  // MoveScoring lowers this after each paying drop and MoveRunning stops below 0, so 0 to 3 means
  // at most one to four drops. In one game of twenty 4 is added, for five to eight.
  iAINumAttempts = JUX::Random(4);
  if (JUX::Random(100) < 5) iAINumAttempts += 4;
  fAIWaitToDropSecs = JUX::RandomF(3.0f);
  for (int k = 0; k < 4; k++) {
    fWaveLR[k] = JUX::RandomF(2.0f * kPi);
    fWaveUD[k] = JUX::RandomF(2.0f * kPi);
  }
  for (int i = 0; i < 9; i++) {
    // At -45 a creature is fully down; MoveReelIn raises it to 0 and lowers it again.
    fMermaidZ[i] = fSharkZ[i] = -45.0f;
    fSharkAnimTime[i] = 0.0f;
    if (pSharkAnim[i]) pSharkAnim[i]->Time = 0.0f;
    fFinAlpha[i] = 0.0001f;
    if (pCupPointers[i]) pCupPointers[i]->SetColorScale(1, 1, 1, 1);
  }
  vecBallPos = JUX::VECTOR3(0, 0, kBallZ);
  vecBallVel = JUX::VECTOR3(0, 0, 0);
  // These two phases start the swing through its middle, so the path stays centred on the tray.
  // They belong with the ball's place at the centre, and MoveScoring resets them together.
  fBallDeflectionAngle = 1.5f * kPi;
  fBallDeflectionAngle2 = 2.0f * kPi;
  fBallAlpha = 0.01f;
  iCurrentScore = 0;
  bGotBall = bHasSpawned = 0;
  fFallTime = 0.0f;
}

void CL_MICRO_03::HandleWaves(float dt) {
  for (int k = 0; k < 4; k++) {
    // Even waves sway along x and odd ones along y, 2.5 units each way in 2 s, with a 0.5 unit bob
    // over 4 s. Offsets are added to the saved positions, so nothing drifts.
    const float s = 2.5f * std::sin(fWaveLR[k]);
    JUX::VECTOR3 off = k % 2 == 0 ? JUX::VECTOR3(s, 0, 0) : JUX::VECTOR3(0, s, 0);
    off.z = 0.5f * std::sin(fWaveUD[k]);
    if (pWave[k]) pWave[k]->Transform.SetTranslation(vecWavePos[k] + off);
    fWaveLR[k] += kPi * dt;
    fWaveUD[k] += 0.5f * kPi * dt;
  }
}

void CL_MICRO_03::HandleCups(float dt) {
  // Rolls through a quarter of the texture range and starts over. Shark cups use the quarter from
  // 0.25, the others the one from 0.75.
  fMyQ += 0.15f * dt;
  if (fMyQ > 0.25f) fMyQ -= 0.25f;
  for (int i = 0; i < 9; i++) {
    pFins[i]->Transform.RotateZ(-kPi * dt);
    const int shark = iCupScores[i] == -1;
    // A fin fades in over half a second once its cup has turned into a shark cup.
    if (shark && fFinAlpha[i] < 1.0f) fFinAlpha[i] = std::fmin(1.0f, fFinAlpha[i] + 2.0f * dt);
    pFins[i]->SetColorScaleAlpha(fFinAlpha[i]);
    pFins[i]->SetRender(fFinAlpha[i] > 0.02f);
    if (pCupPointers[i]) pCupPointers[i]->SetTextureMatrixZOffset(fMyQ + (shark ? 0.25f : 0.75f));
  }
}

void CL_MICRO_03::Move(float dt) {
  if (!GetRender()) return;
  Time += dt;
  PoseSceneHolder();
  if (Mode == MODE_NULL) return;
  ReadPad(0);
  // The range test relies on the order of the MODE values; a mode placed between these two would
  // move the cups as well.
  if (Mode >= MODE_RUNNING && Mode <= MODE_SCORING) HandleCups(dt);
  for (int i = 0; i < 9; i++) {
    pSharks[i]->Transform.SetTranslation(vecCupPositions[i] + JUX::VECTOR3(0, 0, fSharkZ[i]));
    pMermaids[i]->Transform.SetTranslation(vecCupPositions[i] + JUX::VECTOR3(0, 0, fMermaidZ[i]));
    // Fully down, the creatures are out of sight under the tray.
    pSharks[i]->SetRender(fSharkZ[i] > -44.9f);
    pMermaids[i]->SetRender(fMermaidZ[i] > -44.9f);
  }
  MoveDisplays(dt, 1);
  // Squared distance is enough to rank the cups, and on a tie the lower index stays. This runs
  // before the switch because MoveFalling uses the result in the same frame.
  float best = 1e30f;
  for (int i = 0; i < 9; i++) {
    const JUX::VECTOR3 d = vecBallPos + vecCupPositions[i] * -1.0f;
    const float d2 = d * d;
    if (d2 < best) best = d2, iNearestCupIndex = i;
  }

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      if (IsPerson()) {
        ShowPromptText(DATASTRING_MICROGAME_MICROGAME03);
        SetHint(0, CONTROLLERBUTTON_A1, DATASTRING_MICROGAME_BUTTONHELP_PLAY, BUTTONHELP_POS_CENTER);
      }
      Micro_SetPromptPos(JUX::VECTOR3(0, 0, 0));
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      fMainScale = std::fmin(1.0f, fMainScale + dt);
      if (fMainRot < 2.0f * kPi) {
        fMainRot += 2.0f * kPi * dt;
        // Past one full turn the angle jumps to two, which looks the same but satisfies the strict
        // test below.
        if (fMainRot >= 2.0f * kPi) fMainRot = 4.0f * kPi;
      }
      // A person must press A once the tray has settled; the computer starts straight away.
      if (fMainScale >= 1.0f && fMainRot > 2.0f * kPi && (!IsPerson() || (Pressed & CONTROLLERBUTTON_A1))) {
        if (CL_PromptManager) CL_PromptManager->SetPrompt(0.0f, 0, "%s", "");
        if (IsPerson()) {
          SetHint(0, CONTROLLERBUTTON_A1, DATASTRING_MICROGAME_BUTTONHELP_DROP, BUTTONHELP_POS_LEFT);
          SetHint(1, CONTROLLERBUTTON_FF, DATASTRING_MICROGAME_BUTTONHELP_DONE, BUTTONHELP_POS_RIGHT);
        }
        HideHints();
        Mode = MODE_RUNNING;
      }
      break;
    case MODE_RUNNING:
      MoveRunning(dt);
      break;
    case MODE_FALLING:
      MoveFalling(dt);
      break;
    case MODE_REEL_BALL_IN:
      MoveReelIn(dt);
      break;
    case MODE_SCORING:
      MoveScoring();
      break;
    case MODE_SHIPWRECK:
      vecBallVel = JUX::VECTOR3(0, 0, 0);
      for (BENTO_SCORE* s : pCupScores) s->SetScore(0, 0);
      Time = 0.0f;
      Mode = MODE_ENDPAUSE;
      break;
    case MODE_ENDPAUSE:
      HideHints();
      vecBallVel = JUX::VECTOR3(0, 0, 0);
      fBallAlpha = std::fmax(0.01f, fBallAlpha - dt);
      // Holding Time at 0 while the displays turn makes the 2 s count from the moment they stop.
      if (DisplaysTurning()) Time = 0.0f;
      if (Time > 2.0f) {
        Finish();
        Mode = MODE_NULL;
        Result = iCurrentScore;
      }
      break;
    default:
      break;
  }
  MoveBall(dt);
  JUX::NODE::Move(dt);
}

void CL_MICRO_03::MoveRunning(float dt) {
  HandleWaves(dt);
  fBallSpin += kPi * dt;
  auto wrap = [](float a) { return a - 2.0f * kPi * std::floor(a / (2.0f * kPi)); };
  // The two rates differ, so x and y drift out of step and the path keeps changing. The swing
  // reaches about 195 / (1.65 pi) = 38 units in x and 46 in y, well within the walls at 72.
  fBallDeflectionAngle = wrap(fBallDeflectionAngle + 1.65f * kPi * dt);
  fBallDeflectionAngle2 = wrap(fBallDeflectionAngle2 + 1.35f * kPi * dt);
  vecBallVel = JUX::VECTOR3(195.0f * std::sin(fBallDeflectionAngle), 195.0f * std::cos(fBallDeflectionAngle2), 0.0f);
  // No drop or stop is accepted until the ball has faded in, which takes about a second.
  if (fBallAlpha < 1.0f) {
    fBallAlpha = std::fmin(1.0f, fBallAlpha + dt);
    return;
  }
  int drop = 0, stop = 0;
  if (IsPerson()) {
    drop = (Pressed & CONTROLLERBUTTON_A1) != 0;
    stop = (Pressed & CONTROLLERBUTTON_FF) != 0;
  } else if (iAINumAttempts < 0) {
    stop = 1;
  } else {
    fAIWaitToDropSecs -= dt;
    drop = fAIWaitToDropSecs <= 0.0f;
  }
  if (stop) {
    PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
    Time = 0.0f;
    Mode = MODE_ENDPAUSE;
    return;
  }
  if (!drop) return;
  const float len = std::sqrt(vecBallVel.x * vecBallVel.x + vecBallVel.y * vecBallVel.y);
  // Keeps the direction but sets the sideways speed to 270, so timing decides where the ball goes
  // and not how fast: (-195, 195) becomes about (-191, 191).
  if (len > 0.0f) vecBallVel = JUX::VECTOR3(vecBallVel.x * 270.0f / len, vecBallVel.y * 270.0f / len, 0.0f);
  fFallTime = 0.0f;
  Mode = MODE_FALLING;
}

void CL_MICRO_03::MoveFalling(float dt) {
  vecBallVel.z -= 10.5f;
  if (JUX::OBJECT* m = JUX::DynamicCast<JUX::OBJECT>(pBall->Child())) {
    m->Transform.RotateY(0.07f * vecBallVel.x * dt);
    m->Transform.RotateX(-0.07f * vecBallVel.y * dt);
  }
  if (pCollision) {
    // Sweeps a sphere of radius 10 along this frame's path, so a fast ball cannot skip through a
    // thin surface. Positions are relative to the tray, hence the identity transform.
    JUX::VECTOR3 from = vecBallPos, to = vecBallPos + vecBallVel * dt;
    JUX::COLLIDE hit = {};
    JUX::MATRIX identity;
    identity.SetIdentity();
    MGB_TRANSFORMSCOPE scope(identity);
    if (JUX::Collide_SphereModel(&from, &to, 10.0f, pCollision, &hit)) {
      const JUX::VECTOR3 n = hit.Normal;
      // Placed off the surface along the normal, so the next sweep does not start in contact. With
      // a normal straight up, a speed of -100 in z comes back as 70.
      vecBallPos = hit.Point + n;
      // The bounce: the part of the velocity into the surface turns back.
      vecBallVel = (vecBallVel + n * (-2.0f * (vecBallVel * n))) * 0.7f;
    }
  }
  fFallTime += dt;
  // Only frames with the ball below 15 count. The first one over a new cup restarts the count at
  // 0, and six more with the same cup nearest settle the ball there, so a ball still hopping
  // between cups is not taken.
  if (vecBallPos.z < 15.0f) {
    if (iNearestCupIndex == iLastCupHit) {
      if (++iNumSameCupHits >= 6) {
        TakeBall();
        return;
      }
    } else {
      iLastCupHit = iNearestCupIndex;
      iNumSameCupHits = 0;
    }
  }
  // Ends a drop that never settles by giving the ball to the nearest cup.
  if (fFallTime > kMaxFallSeconds) {
    iLastCupHit = iNearestCupIndex;
    TakeBall();
  }
}

// Needs iLastCupHit to be set. Throws the ball upward so that the creature has time to come up
// beneath it.
void CL_MICRO_03::TakeBall() {
  const int cup = iLastCupHit;
  Mode = MODE_REEL_BALL_IN;
  const int shark = iCupScores[cup] == -1;
  vecBallPosTarget = vecCupPositions[cup] + (shark ? vecMouthOff : vecPearlOff);
  vecBallVel = JUX::VECTOR3(0, 0, shark ? 180.0f : 160.0f);
  vecBallPosSource = vecBallPos;
}

void CL_MICRO_03::MoveReelIn(float dt) {
  const int cup = iLastCupHit;
  const int shark = iCupScores[cup] == -1;
  // Closes the gap at twice its size per second and snaps within 0.1, since the approach alone
  // would never quite arrive.
  auto approach = [dt](float* p, float t) {
    *p += 2.0f * (t - *p) * dt;
    if (std::fabs(t - *p) < 0.1f) *p = t;
  };
  approach(&vecBallPos.x, vecBallPosTarget.x);
  approach(&vecBallPos.y, vecBallPosTarget.y);
  vecBallVel.z -= 10.5f;
  float& creature = shark ? fSharkZ[cup] : fMermaidZ[cup];
  const int rising = vecBallVel.z > 0.0f || vecBallPos.z > vecBallPosTarget.z;
  // The mouth or pearl rises and sinks with its creature, so the lowest height allowed for the
  // ball moves along with it.
  const float floorZ = vecBallPosTarget.z + creature;
  if (!rising && vecBallPos.z < floorZ) vecBallPos.z = floorZ;
  pCupScores[cup]->SetAlpha(0.0001f);
  if (shark) fFinAlpha[cup] = 0.0001f;
  if (!bGotBall) {
    // From -45 to 0 at 90 per second takes half a second. Until then nothing below runs.
    creature += 90.0f * dt;
    if (creature >= 0.0f) creature = 0.0f, bGotBall = 1;
    return;
  }
  if (shark && pSharkAnim[cup]) {
    float s = 0.0f, e = 0.0f;
    pSharkAnim[cup]->GetAnimRangeTime(0, &s, &e);
    // Runs at four range lengths a second and stops just short of the end. The shark does not sink
    // before this is done.
    if (fSharkAnimTime[cup] < e - 0.0001f) {
      fSharkAnimTime[cup] = std::fmin(e - 0.0001f, fSharkAnimTime[cup] + 4.0f * (e - s) * dt);
      pSharkAnim[cup]->Time = fSharkAnimTime[cup];
      return;
    }
  }
  // Waits for the ball to come down to the mouth or pearl. After that the ball is lowered by hand,
  // in step with the creature, for about a second.
  if (rising) return;
  vecBallVel = JUX::VECTOR3(0, 0, 0);
  // This part runs every frame while the creature sinks; the flag keeps it to one burst of five
  // hearts.
  if (!shark && !bHasSpawned) {
    bHasSpawned = 1;
    if (pParticles) pParticles->Spawn(HeartPar, vecCupPositions[cup], 5);
  }
  creature -= 45.0f * dt;
  vecBallPos.z -= 45.0f * dt;
  if (creature < -45.0f) {
    creature = -45.0f;
    Mode = MODE_SCORING;
    bGotBall = bHasSpawned = 0;
  }
}

void CL_MICRO_03::MoveScoring() {
  const int cup = iLastCupHit;
  if (iCupScores[cup] == -1) {
    if (CL_PromptManager) CL_PromptManager->SetPrompt(0.0f, 0, "%s", Data_GetDataTextString(DATASTRING_MICROGAME_LOSE));
    iCurrentScore = 0;
    SetInterimScore(0);
    SetTotalScore(0);
    PlayCommon(BCOMMONA_COMMON_SHIPWRECK);
    Rumble(1.5f);
    Mode = MODE_SHIPWRECK;
    return;
  }
  // The value is added before the cup is overwritten with -1 further down; swapping the two would
  // add -1 and lose the score.
  iCurrentScore += iCupScores[cup];
  SetInterimScore(iCupScores[cup]);
  SetTotalScore(iCurrentScore);
  pCupScores[cup]->SetAlpha(1.0f);
  pCupScores[cup]->SetVelocity(JUX::VECTOR3(0, 0, 160));
  pCupScores[cup]->Mode = BSMODE_FLOATING;
  vecBallPos = JUX::VECTOR3(0, 0, kBallZ);
  fBallAlpha = 0.01f;
  iCupScores[cup] = -1;
  // With no paying cup left another drop could only meet a shark, so the game ends here and the
  // total is kept.
  int left = 0;
  for (int v : iCupScores) left += v != -1;
  if (!left) {
    PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
    Time = 0.0f;
    Mode = MODE_ENDPAUSE;
    return;
  }
  fAIWaitToDropSecs = JUX::RandomF(3.0f);
  iAINumAttempts--;
  fBallDeflectionAngle = 1.5f * kPi;
  fBallDeflectionAngle2 = 2.0f * kPi;
  vecBallVel.z = 0.0f;
  // The cups still paying go up by 5, so one that began at 20 is worth 30 after two paying drops.
  // Shark cups stay at -1.
  for (int i = 0; i < 9; i++)
    if (iCupScores[i] > 0) {
      iCupScores[i] += 5;
      pCupScores[i]->SetScore(iCupScores[i], 0);
    }
  Mode = MODE_RUNNING;
}

void CL_MICRO_03::MoveBall(float dt) {
  pBall->SetColorScaleAlpha(fBallAlpha);
  pBall->SetRender(fBallAlpha > 0.02f);
  pBallShadowX->SetColorScale(0.1f, 0.1f, 0.1f, 0.6f * fBallAlpha);
  pBall->Transform.SetTranslation(vecBallPos);
  // While the ball swings, its pose is rebuilt from fBallSpin, which also drops the tumbling left
  // by the last fall.
  if (JUX::OBJECT* m = JUX::DynamicCast<JUX::OBJECT>(pBall->Child()); m && Mode == MODE_RUNNING) {
    m->Transform.SetIdentity();
    m->Transform.RotateZ(fBallSpin);
  }
  vecBallLastPos = vecBallPos;
  vecBallPos += vecBallVel * dt;
  Wall(&vecBallPos.x, &vecBallVel.x);
  Wall(&vecBallPos.y, &vecBallVel.y);
  JUX::COLLIDE hit = {};
  int found = 0;
  if (pCollision) {
    // Looks straight down from the ball for the surface that should carry the shadow.
    JUX::VECTOR3 from = vecBallPos, to(vecBallPos.x, vecBallPos.y, -10.0f);
    JUX::MATRIX identity;
    identity.SetIdentity();
    MGB_TRANSFORMSCOPE scope(identity);
    found = JUX::Collide_RayModel(&from, &to, pCollision, &hit);
  }
  pBallShadowX->Transform.SetIdentity();
  pBallShadowY->Transform.SetIdentity();
  // A nearly upright surface is refused because the tilts divide by Normal.z. When y and z of the
  // normal are equal, the X tilt is 45 degrees. The shadow is lifted by 1 to stay clear of the
  // surface.
  if (found && std::fabs(hit.Normal.z) > 1e-4f) {
    pBallShadow->Transform.SetTranslation(hit.ContactPoint + JUX::VECTOR3(0, 0, 1));
    pBallShadowX->Transform.RotateX(-std::atan(hit.Normal.y / hit.Normal.z));
    pBallShadowY->Transform.RotateY(std::atan(hit.Normal.x / hit.Normal.z));
  } else {
    pBallShadow->Transform.SetTranslation(0.0f, 0.0f, -20.0f);
  }
  // The shadow shrinks as the ball rises: 0.3 at height 0, and 0.05 from 4.5 upward, where the
  // limit keeps the scale from reaching zero or going negative.
  const float s = 0.3f - vecBallPos.z / 18.0f;
  pBallShadowX->Transform.Scale(s > 0.05f ? s : 0.05f);
}
