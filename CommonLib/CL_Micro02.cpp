/*
 * Runs a pair-matching game on twenty face-down squares, from building the scene to the closing
 * pause. Start deals the faces; Move then steps Mode: MoveRunning takes the pad's or the
 * computer's choice, TurnSquare books any match at once, and MoveFlipping plays the turn and
 * decides what follows. GoOnOrEnd either hands control back to MODE_RUNNING or closes through
 * EndGame, while the octopus goes through MODE_SHIPWRECK to the same end pause. The modes share
 * Time as their clock, so a mode that waits on it depends on the step before having zeroed it.
 */
#include "CommonLib/CL_Micro02.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_MicroArchives.h"
#include "CommonLib/CL_PromptManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_02* CL_Micro_02 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;
// Face n (1..15) is loaded from this archive member (enum value + 1).
const int kBFaces[15] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 12};
// The list has no DummyR06, so the last index, 13, is DummyR07. MoveDecor picks with Random(14),
// which must match the length here.
const char* const kSparkleDummies[14] = {"DummyL01", "DummyL02", "DummyL03", "DummyL04", "DummyL05",
                                         "DummyL06", "DummyL07", "DummyL08", "DummyR01", "DummyR02",
                                         "DummyR03", "DummyR04", "DummyR05", "DummyR07"};
// The faces that may form pairs: 1 to 14 without 10, the octopus. The bonus, 15, is left out too,
// so neither special face can be dealt as a pair.
const int kFacePool[13] = {14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};

// Gives null for a null root, so the lookups can run without a scene; code that uses a result
// tests it first.
JUX::OBJECT* Find(JUX::NODE* root, const char* name) {
  return root ? JUX::DynamicCast<JUX::OBJECT>(root->FindName(name)) : nullptr;
}

// Cycles a face part's texture by 4 per second.
void Cycle(JUX::OBJECT* part, float* offset, float dt) {
  *offset += 4.0f * dt;
  *offset -= std::floor(*offset);
  // The offset is wrapped to stay below 1 by now: at 0.9, a step of 0.1 s gives 1.3, which is kept
  // as 0.3.
  if (part) part->SetTextureMatrixZOffset(*offset);
}
}  // namespace

CL_MICRO_02::CL_MICRO_02() : CL_MICROFRAME("BUG02", &BUG02_Ptr, BUG02_Procs) {}

CL_MICRO_02::~CL_MICRO_02() { Stop(); }

void CL_MICRO_02::Load() {
  OpenScene(JUX::VECTOR3(-12.72f, -56.93f, 19.16f), JUX::VECTOR3(6.71f, 35.54f, -13.56f), 33, 0.068f, 3.2f);
  pScene = LoadObjectMember(BUG02_DATA_SCENE);
  if (pScene) *pSceneHolder += pScene;
  pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(pScene);
  JUX::OBJECT* templates = TemplateHolder();
  for (int n = 0; n < 15; n++) {
    pFaceModels[n] = LoadMember(kBFaces[n] - 1);
    if (pFaceModels[n]) *templates += pFaceModels[n];
  }
  // Cups 0 to 10 are SuctionL01 to SuctionL11, cups 11 to 21 SuctionR01 to SuctionR11. The rest
  // pose is saved because MoveDecor rebuilds the cup from it every frame.
  for (int c = 0; c < 22; c++) {
    char name[16];
    std::snprintf(name, sizeof name, "Suction%c%02d", c < 11 ? 'L' : 'R', c % 11 + 1);
    pCups[c] = Find(pScene, name);
    if (pCups[c]) matSuckers[c] = pCups[c]->Transform;
  }
  for (int k = 0; k < 20; k++) {
    char name[16];
    std::snprintf(name, sizeof name, "dumsq%d", k + 1);
    vecSquarePositions[k] = Micro_NodePos(pScene, name);
    FACESQUARE& s = FaceSquares[k];
    s.pDummy = new JUX::OBJECT;
    s.pDummy->Transform.SetTranslation(vecSquarePositions[k]);
    s.pHolder = new JUX::OBJECT;
    // Each square carries all fifteen faces, hidden, and Start switches one on, so dealing needs
    // no new models. The half turn given to a face here and the half turn of an opened holder add
    // up to a full one.
    for (int n = 0; n < 15; n++) {
      s.pFace[n] = new JUX::OBJECT;
      if (pFaceModels[n]) *s.pFace[n] += pFaceModels[n]->Clone(0);
      s.pFace[n]->Transform.SetScale(1.25f);
      s.pFace[n]->Transform.RotateZ(kPi);
      s.pFace[n]->SetRender(0);
      *s.pHolder += s.pFace[n];
    }
    *s.pDummy += s.pHolder;
    *pSceneHolder += s.pDummy;
  }
  pHighLight = LoadObjectMember(BUG02_DATA_CURSOR);
  // An empty object takes the place of a missing cursor, because later code poses pHighLight
  // without a null test. The sparkle is handled the same way.
  if (!pHighLight) pHighLight = new JUX::OBJECT;
  pHighLight->Transform.SetScale(1.25f);
  *pSceneHolder += pHighLight;
  pSparkle = LoadObjectMember(BUG02_DATA_SPARKLE);
  if (!pSparkle) pSparkle = new JUX::OBJECT;
  *pSceneHolder += pSparkle;
  for (int i = 0; i < 14; i++) pSparkleDummy[i] = Find(pScene, kSparkleDummies[i]);
  pMouthAnim = Find(pScene, "mouth");
  pEyeAnim = Find(pScene, "eyes");
  pBrowAnim = Find(pScene, "eyebrows");
  CloseArchive();
  BuildDisplays(pScene);
  pParticles = new CLP_MANAGER(1500);
  *pSceneHolder += pParticles;

  pInvisible = TemplateHolder();
  JUX::OBJECT* ink = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BPART_PARTICLES_SMOKESOFT) : nullptr;
  if (ink) *pInvisible += ink;
  // The ink is only described here; MoveFlipping releases it when the octopus is turned up.
  InkPar = CLP_TYPE();
  InkPar.pModel = ink;
  InkPar.fDragMultiplier = 0.989f;
  InkPar.fScaleStart = 1.5f;
  InkPar.fScaleSpeed = 5.0f;
  InkPar.fScaleMax = 30.0f;
  InkPar.fAlphaStart = 0.9f;
  InkPar.fAlphaSpeed = -0.19f;
  InkPar.vColors[0] = JUX::VECTOR3(0.2f, 0.0f, 0.2f);
  InkPar.bColorShift = 1;
  InkPar.bKillOnBadAlpha = 1;
  InkPar.vStartBaseVel = JUX::VECTOR3(163, 0, 23);
  InkPar.InitVelDistribution = CLP_SPHERE;
  InkPar.fMinVelRandom = 0.0f;
  InkPar.fMaxVelRandom = 30.0f;
  InkPar.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  InkPar.vInitSpinRandomLimit = JUX::VECTOR3(0, 1.7453f, 0);
  InkPar.SpawnBehaviour = CLP_EVENSPREAD;
  InkPar.fSpawnDelayMin = 0.0f;
  InkPar.fSpawnDelayMax = 1.2f;
}

void CL_MICRO_02::Start(int player) {
  started = 1;
  // Load has to come first: it makes the holders, faces and cursor that the rest of Start resets.
  Load();
  if (pParticles) pParticles->KillAll();
  BeginPlay(player);
  Mode = MODE_INSTRUCTIONS;
  iBonusScore = 5;
  iCurrentScore = 0;
  iActiveSparkle = -1;
  fNextSparkle = 2.0f;
  iAITargetIndex = -1;
  iHighLightIndex = 0;
  iNumFlipped = 0;
  fFlipRot = 0.0f;
  iLastFlipped = -1;
  bGot2x = bBonusPulsing = bAngry = bMatching = 0;
  iBonusSquare = -1;
  fBonusPulse = 0.0f;

  int faces[9];
  int taken[16] = {};
  for (int k = 0; k < 9; k++) {
    // Draws again until the face is new. Only nine of thirteen are needed, so a free one is left
    // each time; taken has 16 slots so that a face number can index it directly.
    int f;
    do f = kFacePool[JUX::Random(13)];
    while (taken[f]);
    taken[f] = 1;
    faces[k] = f;
  }
  // Squares 0 and 1 get faces[0], squares 16 and 17 get faces[8]; the shuffle then scatters the
  // pairs along with the octopus and the bonus.
  for (int k = 0; k < 18; k++) FaceSquares[k].iWhichFace = faces[k / 2];
  FaceSquares[18].iWhichFace = FACE_OCTOPUS;
  FaceSquares[19].iWhichFace = FACE_BONUS;
  auto swap = [this](int a, int b) {
    const int t = FaceSquares[a].iWhichFace;
    FaceSquares[a].iWhichFace = FaceSquares[b].iWhichFace;
    FaceSquares[b].iWhichFace = t;
  };
  Micro_Shuffle(20, 5432, swap);
  // The first square under the cursor is never a trap or the bonus.
  while (FaceSquares[0].iWhichFace == FACE_OCTOPUS || FaceSquares[0].iWhichFace == FACE_BONUS) swap(0, JUX::Random(20));
  // Must follow the last swap, which moves only the face numbers: this loop makes the visible
  // model agree with them. Face numbers start at 1, hence n + 1.
  for (FACESQUARE& s : FaceSquares) {
    s.pHolder->Transform.SetIdentity();
    s.fTurn = 0.0f;
    s.bFlipped = 0;
    for (int n = 0; n < 15; n++) s.pFace[n]->SetRender(n + 1 == s.iWhichFace);
  }
  const int r = JUX::Random(100);
  // One time in ten the computer aims for 300 to 449, seven in ten for 10 to 199, two in ten for
  // 10 to 69.
  iAITargetScore = r < 10 ? 300 + JUX::Random(150) : r < 80 ? 10 + JUX::Random(190) : 10 + JUX::Random(60);
  for (int c = 0; c < 22; c++) {
    fSuckerScale[c] = 1.0f;
    // Random phases keep the suckers from swelling in step.
    fSuckerSin[c] = JUX::RandomF(2.0f * kPi);
  }
  fMouth = fEyes = fBrows = 0.0f;
  for (JUX::OBJECT* part : {pMouthAnim, pEyeAnim, pBrowAnim})
    if (part) part->SetTextureMatrixZOffset(0.0f);
  pHighLight->SetRender(1);
}

void CL_MICRO_02::MoveDecor(float dt) {
  // Both the wait and a running sparkle stand still outside MODE_RUNNING and carry on from there
  // afterwards.
  if (Mode == MODE_RUNNING) {
    if (iActiveSparkle < 0) {
      fNextSparkle -= dt;
      if (fNextSparkle <= 0.0f) {
        iActiveSparkle = JUX::Random(14);
        fSparkleAnimTime = 0.0f;
      }
    } else {
      JUX::OBJECT* d = pSparkleDummy[iActiveSparkle];
      pSparkle->Transform.SetIdentity();
      pSparkle->Transform.RotateY(fSparkleTurn);
      if (d) pSparkle->Transform.SetTranslation(d->Transform(3, 0), d->Transform(3, 1), d->Transform(3, 2));
      pSparkle->SetRender(1);
      fSparkleTurn += kPi * dt;
      // Time runs at half speed up to one third, so a sparkle lasts about 0.67 s. The scene's
      // animation then goes back to 0 and the next wait is 1 to 2 s.
      fSparkleAnimTime += 0.5f * dt;
      if (pAnim) pAnim->Time = fSparkleAnimTime;
      if (fSparkleAnimTime > 1.0f / 3.0f) {
        fSparkleAnimTime = 0.0f;
        if (pAnim) pAnim->Time = 0.0f;
        iActiveSparkle = -1;
        fNextSparkle = 1.0f + JUX::RandomF(1.0f);
      }
    }
  }
  if (Mode != MODE_RUNNING || iActiveSparkle < 0) pSparkle->SetRender(0);
  for (int c = 0; c < 22; c++) {
    // The sine plus 1 spans 0 to 2, so the scale moves between 0.75 and 1.25, once every 2 s.
    fSuckerScale[c] = 0.75f + 0.25f * (std::sin(fSuckerSin[c]) + 1.0f);
    fSuckerSin[c] += kPi * dt;
    if (!pCups[c]) continue;
    JUX::MATRIX s;
    s.SetIdentity();
    s.SetScale(fSuckerScale[c]);
    // Scaling the saved pose, not the current one, keeps the factor from building up frame after
    // frame.
    pCups[c]->Transform = s * matSuckers[c];
  }
  if (Mode == MODE_SHIPWRECK) {
    Cycle(pMouthAnim, &fMouth, dt);
    Cycle(pEyeAnim, &fEyes, dt);
    Cycle(pBrowAnim, &fBrows, dt);
  } else {
    if (bMatching && Mode != MODE_ENDPAUSE) Cycle(pMouthAnim, &fMouth, dt);
    // The brows slide to 0 while a square turns and to 1 otherwise, taking a quarter of a second
    // end to end; the clamp holds them there.
    fBrows += (bAngry ? -4.0f : 4.0f) * dt;
    fBrows = fBrows < 0.0f ? 0.0f : fBrows > 1.0f ? 1.0f : fBrows;
    if (pBrowAnim) pBrowAnim->SetTextureMatrixZOffset(fBrows);
  }
}

void CL_MICRO_02::Move(float dt) {
  if (!GetRender()) return;
  Time += dt;
  if (Mode == MODE_NULL) return;
  MoveDecor(dt);
  MoveDisplays(dt, 0);
  PoseSceneHolder();
  if (bBonusPulsing && iBonusSquare >= 0) {
    // One pulse is a full sine in a third of a second: up to 1.25, down to 0.75, back to 1. The
    // half turn is put back each frame because SetIdentity wipes the open pose.
    fBonusPulse += 6.0f * kPi * dt;
    if (fBonusPulse > 2.0f * kPi) fBonusPulse = 0.0f, bBonusPulsing = 0;
    JUX::MATRIX& m = FaceSquares[iBonusSquare].pHolder->Transform;
    m.SetIdentity();
    m.SetScale(1.0f + 0.25f * std::sin(fBonusPulse));
    m.RotateZ(kPi);
  }
  GlowCursor(pHighLight, dt);
  ReadPad(1);
  const JUX::VECTOR3& at = vecSquarePositions[iHighLightIndex];
  pHighLight->Transform.SetTranslation(at.x, at.y - 2.0f, at.z);

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      pHighLight->SetRender(0);
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      if (RunOpening(dt, DATASTRING_MICROGAME_MICROGAME02, 1, 0)) {
        pHighLight->SetRender(1);
        Mode = MODE_RUNNING;
      }
      break;
    case MODE_RUNNING:
      MoveRunning(dt);
      break;
    case MODE_FLIPPING:
      MoveFlipping(dt);
      break;
    case MODE_BONUS:
      // This case runs every frame, so bGot2x lets the doubling happen once: 30 becomes 60 and
      // stays there.
      if (!bGot2x) {
        iCurrentScore *= 2;
        SetTotalScore(iCurrentScore);
        bGot2x = 1;
      }
      bBonusPulsing = 1;
      iBonusSquare = iHighLightIndex;
      if (!DisplaysTurning() && Time >= 1.25f) GoOnOrEnd();
      break;
    case MODE_SHIPWRECK: {
      pHighLight->SetRender(0);
      int turning = 0;
      // Face-down squares have fTurn 0 and are passed over. The open ones turn back from pi in
      // half a second, and the end pause waits for them and for the displays.
      for (FACESQUARE& s : FaceSquares) {
        if (s.fTurn <= 0.0f) continue;
        s.fTurn -= 2.0f * kPi * dt;
        if (s.fTurn <= 0.0f) s.fTurn = 0.0f, s.bFlipped = 0;
        turning |= s.fTurn > 0.0f;
        s.pHolder->Transform.SetIdentity();
        s.pHolder->Transform.RotateZ(s.fTurn);
      }
      if (!turning && !DisplaysTurning()) {
        Time = 0.0f;
        Mode = MODE_ENDPAUSE;
      }
      break;
    }
    case MODE_ENDPAUSE:
      // This game's close waits 2 s whatever its displays do.
      pHighLight->SetRender(0);
      HideHints();
      if (Time > 2.0f) {
        Finish();
        Mode = MODE_NULL;
      }
      break;
    default:
      break;
  }
  JUX::NODE::Move(dt);
}

void CL_MICRO_02::EndGame() {
  // Result is fixed before the pause. The octopus path does not come through here and sets its own
  // Result in MoveFlipping.
  Result = iCurrentScore;
  PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
  Time = 0.0f;
  bBonusPulsing = 0;
  Mode = MODE_ENDPAUSE;
}

void CL_MICRO_02::GoOnOrEnd() {
  // A person plays until all nineteen squares other than the octopus are open. The computer stops
  // at its target; if it never gets there, its picks run down to the octopus, which ends the game.
  const int goOn = IsPerson() ? iNumFlipped <= 18 : iCurrentScore < iAITargetScore;
  if (!goOn) {
    EndGame();
    return;
  }
  Time = 0.0f;
  pHighLight->SetRender(1);
  Mode = MODE_RUNNING;
}

void CL_MICRO_02::TurnSquare() {
  pHighLight->SetRender(0);
  Mode = MODE_FLIPPING;
  fFlipRot = 0.0f;
  PlayCommon(BCOMMONA_COMMON_SELECT);
  FACESQUARE& s = FaceSquares[iHighLightIndex];
  // Leaves before iNumFlipped is raised, so that count excludes the octopus. The displays drop to
  // 0 now, iCurrentScore when the turn is done.
  if (s.iWhichFace == FACE_OCTOPUS) {
    SetInterimScore(0);
    SetTotalScore(0);
    return;
  }
  int worth = 0;
  // A face lies on two squares at most, so the first open twin settles it. The third match pays
  // 15, or 30 once the bonus is open; the step of 5 itself is not doubled. The bonus has no twin
  // and scores 0 here.
  for (int k = 0; k < 20; k++)
    if (k != iHighLightIndex && FaceSquares[k].bFlipped && FaceSquares[k].iWhichFace == s.iWhichFace) {
      bMatching = 1;
      worth = bGot2x ? 2 * iBonusScore : iBonusScore;
      iCurrentScore += worth;
      SetTotalScore(iCurrentScore);
      iBonusScore += 5;
      break;
    }
  SetInterimScore(worth);
  iNumFlipped++;
  iLastFlipped = iHighLightIndex;
}

void CL_MICRO_02::MoveRunning(float dt) {
  bAngry = bMatching = 0;
  if (!TurnTo(2.0f * kPi, 2.0f * kPi, dt)) return;
  if (IsPerson()) {
    if (Pressed & CONTROLLERBUTTON_FF) {
      EndGame();
      return;
    }
    if (MoveGridCursor(&iHighLightIndex, 5, 4)) PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
    if ((Pressed & CONTROLLERBUTTON_A1) && !FaceSquares[iHighLightIndex].bFlipped) TurnSquare();
    return;
  }
  if (iAITargetIndex < 0) {
    // The computer picks a closed square, then moves one step each 0.3 s and turns the square 0.3
    // s after arriving.
    iAITargetIndex = Micro_PickOpen(20, [this](int k) { return !FaceSquares[k].bFlipped; });
    Time = 0.0f;
    return;
  }
  if (Time <= 0.3f) return;
  Time = 0.0f;
  if (iHighLightIndex == iAITargetIndex) {
    iAITargetIndex = -1;
    TurnSquare();
    return;
  }
  iHighLightIndex = Micro_StepToward(iHighLightIndex, iAITargetIndex, 5);
  PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
}

void CL_MICRO_02::MoveFlipping(float dt) {
  bAngry = 1;
  FACESQUARE& s = FaceSquares[iHighLightIndex];
  if (fFlipRot < kPi) {
    fFlipRot += 2.0f * kPi * dt;
    s.fTurn = fFlipRot < kPi ? fFlipRot : kPi;
    s.pHolder->Transform.SetIdentity();
    s.pHolder->Transform.RotateZ(s.fTurn);
    return;
  }
  // The square has finished its half-second turn, but the outcome waits until the score displays
  // have stopped as well.
  if (DisplaysTurning()) return;
  s.fTurn = kPi;
  s.pHolder->Transform.SetIdentity();
  s.pHolder->Transform.RotateZ(kPi);
  s.bFlipped = 1;
  if (s.iWhichFace == FACE_OCTOPUS) {
    if (CL_PromptManager) CL_PromptManager->SetPrompt(0.0f, 0, "%s", Data_GetDataTextString(DATASTRING_MICROGAME_LOSE));
    iCurrentScore = 0;
    Result = 0;
    PlayCommon(BCOMMONA_COMMON_SHIPWRECK);
    Rumble(1.5f);
    Time = 0.0f;
    SetInterimScore(0);
    SetTotalScore(0);
    if (pParticles) pParticles->Spawn(InkPar, JUX::VECTOR3(35, -1, 145), 40);
    Mode = MODE_SHIPWRECK;
    return;
  }
  if (s.iWhichFace == FACE_BONUS) {
    Time = 0.0f;
    Mode = MODE_BONUS;
    return;
  }
  GoOnOrEnd();
}
