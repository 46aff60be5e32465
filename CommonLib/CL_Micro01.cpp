/*
 * Plays a guessing game on nine doors in a 3 by 3 grid, each with a hidden side and a value.
 * Turning a door the way that differs from its iWhichOrientation wins twice the value; the other
 * way loses the value once. Start deals sides and values, and Move then runs the Mode steps each
 * frame: MoveRunning picks a door and calls StartFlip, and MoveFlipping turns it and has Outcome
 * play the win or the loss. Play ends when all nine are open, when a person presses the FF button,
 * or when the computer has at least 100.
 */
#include "CommonLib/CL_Micro01.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_MicroArchives.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_01* CL_Micro_01 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;
// The door clip holds both turns: to the left, then to the right.
constexpr float kTurnStart[2] = {0.0f, 1.33f};
// Times within the clip. MoveFlipping advances at twice normal speed, so either turn takes about
// two thirds of a second.
constexpr float kTurnEnd[2] = {1.3f, 2.6633334f};
const JUX::VECTOR3 kSparkDirs[4] = {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}};

// Reads the translation row of the transform. A null object counts as the origin, so a node absent
// from the scene needs no special case.
JUX::VECTOR3 Pos(const JUX::OBJECT* o) {
  return o ? JUX::VECTOR3(o->Transform(3, 0), o->Transform(3, 1), o->Transform(3, 2)) : JUX::VECTOR3(0, 0, 0);
}
}  // namespace

CL_MICRO_01::CL_MICRO_01() : CL_MICROFRAME("BUG01", &BUG01_Ptr, BUG01_Procs) {}

CL_MICRO_01::~CL_MICRO_01() { Stop(); }

void CL_MICRO_01::Load() {
  started = 1;
  OpenScene(JUX::VECTOR3(-20.6f, -74.0f, 15.88f), JUX::VECTOR3(5.08f, 20.17f, -5.87f), 33, 0.0469625f, 2.4f);
  pPoles = LoadObjectMember(BUG01_DATA_SCENE);
  if (pPoles) *pSceneHolder += pPoles;
  pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(pPoles);
  JUX::OBJECT* templates = TemplateHolder();
  pDoorModel = LoadMember(BUG01_DATA_DOOR);
  pDabloonModel = LoadMember(BUG01_DATA_DABLOON);
  pEelElectricModel = LoadMember(BUG01_DATA_EEL_ELECTRIC);
  for (JUX::NODE* n : {pDoorModel, pDabloonModel, pEelElectricModel})
    if (n) *templates += n;

  pHighLight = new JUX::OBJECT;
  pHighLightModel = LoadObjectMember(BUG01_DATA_CURSOR);
  if (pHighLightModel) {
    pHighLightModel->Transform.SetScale(1.1f);
    *pHighLight += pHighLightModel;
  }
  // The two button pictures hang under the cursor and so follow it, yet they can be hidden on
  // their own when the door is already open.
  pButLeft = LoadObjectMember(BUG01_DATA_BUTLEFT);
  pButRight = LoadObjectMember(BUG01_DATA_BUTRIGHT);
  if (pButLeft) pButLeft->Transform.SetTranslation(-54, -2, 0), *pHighLight += pButLeft;
  if (pButRight) pButRight->Transform.SetTranslation(54, -2, 0), *pHighLight += pButRight;
  if (pPoles)
    *pPoles += pHighLight;
  else
    *pSceneHolder += pHighLight;

  for (int k = 0; k < 9; k++) {
    PMTRI& d = PMTris[k];
    char name[16];
    // The digit is the column and the letter the row: k = 0 gives Dummy01_a, k = 5 gives Dummy03_b
    // and k = 8 gives Dummy03_c.
    std::snprintf(name, sizeof name, "Dummy%02d_%c", k % 3 + 1, 'a' + k / 3);
    d.pDummy = pPoles ? JUX::DynamicCast<JUX::OBJECT>(pPoles->FindName(name)) : nullptr;
    d.pHolder = new JUX::OBJECT;
    d.pHolder->Transform.SetTranslation(Pos(d.pDummy));
    d.pDoor = pDoorModel ? JUX::DynamicCast<JUX::OBJECT>(pDoorModel->Clone(0)) : nullptr;
    if (!d.pDoor) d.pDoor = new JUX::OBJECT;
    d.pDoor->Transform.SetIdentity();
    d.pDoor->Transform.RotateX(-kPi / 2);
    d.pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(d.pDoor);
    d.pJewel[0] = JUX::DynamicCast<JUX::OBJECT>(d.pDoor->FindName("Jewel_Left"));
    d.pJewel[1] = JUX::DynamicCast<JUX::OBJECT>(d.pDoor->FindName("Jewel_Right"));
    *d.pHolder += d.pDoor;
    *pSceneHolder += d.pHolder;
  }
  pEel = LoadObjectMember(BUG01_DATA_EEL);
  if (!pEel) pEel = new JUX::OBJECT;
  *pSceneHolder += pEel;
  for (int i = 0; i < 4; i++) {
    pLeccy[i] = new JUX::OBJECT;
    if (pEelElectricModel) *pLeccy[i] += pEelElectricModel->Clone(0);
    *pSceneHolder += pLeccy[i];
  }
  // This eel is part of the scene and swims to and fro throughout; pEel is the one that comes out
  // of a losing door.
  pSceneEel = pPoles ? JUX::DynamicCast<JUX::OBJECT>(pPoles->FindName("eel")) : nullptr;

  pRingModel = LoadMember(BUG01_DATA_RING);
  BuildRing(0, pPoles, "YellowDum_top");
  BuildRing(1, pPoles, "YellowDum_down");
  CloseArchive();
  BuildDisplays(pPoles, "01");
  pParticles = new CLP_MANAGER(150);
  *pSceneHolder += pParticles;

  CoinPar = CLP_TYPE();
  CoinPar.pModel = pDabloonModel ? JUX::DynamicCast<JUX::OBJECT>(pDabloonModel) : nullptr;
  CoinPar.fTimeToLive = 4.0f;
  CoinPar.vStartBaseVel = JUX::VECTOR3(50, -50, 300);
  CoinPar.InitVelDistribution = CLP_BOX;
  CoinPar.vInitVelRandomLimit = JUX::VECTOR3(10, 10, 50);
  // Against a starting speed of about 300, this turns the coins back after roughly half a second.
  CoinPar.vStartBaseAccel = JUX::VECTOR3(0, 0, -600);
  CoinPar.vStartBaseSpin = JUX::VECTOR3(0, 0, 14.137167f);
  CoinPar.fScaleStart = 0.5f;
  CoinPar.SpawnBehaviour = CLP_EVENSPREAD;
  CoinPar.fSpawnDelayMin = 0.0f;
  CoinPar.fSpawnDelayMax = 0.5f;
}

void CL_MICRO_01::Start(int player) {
  Load();
  if (pParticles) pParticles->KillAll();
  BeginPlay(player);
  Mode = MODE_INSTRUCTIONS;
  iCurrentScore = 0;
  iLastFlipped = -1;
  iAITargetIndex = -1;
  iHighLightIndex = 0;
  iNumFlipped = 0;
  fFlipRot = 0.0f;
  // Four doors get 0 and five get 1. As the differing turn wins, four pay to the right and five to
  // the left.
  for (int k = 0; k < 9; k++) PMTris[k].iWhichOrientation = k < 4 ? 0 : 1;
  Micro_Shuffle(9, 5432, [this](int a, int b) {
    const int t = PMTris[a].iWhichOrientation;
    PMTris[a].iWhichOrientation = PMTris[b].iWhichOrientation;
    PMTris[b].iWhichOrientation = t;
  });
  // The values are 5, 5, 10, 10, 15, 15, 20, 20 and 25. They are shuffled apart from the sides, so
  // a door's value says nothing about its winning turn.
  for (int k = 0; k < 9; k++) PMTris[k].iScore = (k / 2) * 5 + 5;
  Micro_Shuffle(9, 5432, [this](int a, int b) {
    const int t = PMTris[a].iScore;
    PMTris[a].iScore = PMTris[b].iScore;
    PMTris[b].iScore = t;
  });
  for (PMTRI& d : PMTris) {
    d.bFlipped = 0;
    if (d.pAnim) d.pAnim->Time = 0.0f;
    for (JUX::OBJECT* j : d.pJewel)
      if (j) j->SetColorScale(1, 1, 1, 1);
    d.fWobble = 0.0f;
    d.bWobble = 0;
  }
  if (pHighLight) pHighLight->SetRender(1);
  if (pAnim) pAnim->Time = 0.0f;
  fEelScale = fEelAlpha = 0.01f;
  vecEelNorm = vecEelShake = JUX::VECTOR3(0, 0, 0);
  fEelShakeTimer = 0.0f;
  bWinLoseDone = 0;
  bLossStarted = 0;
  vecEelPos = pSceneEel ? Pos(pSceneEel) : JUX::VECTOR3(0, 0, 0);
  vecEelPos.x = 0.0f;
  fEelSpeed = 100.0f;
  for (float& f : fLeccyFlash) f = 0.0f;
  // 400 means no sparks: Move draws them only below that radius, and a loss starts them by setting
  // it to 0.
  fLeccyRadius = 400.0f;
}

void CL_MICRO_01::Move(float dt) {
  if (!GetRender()) return;
  Time += dt;
  // Start sets Mode after Load, so past this point the objects used below exist.
  if (Mode == MODE_NULL) return;
  if (pAnim) {
    float s = 0.0f, e = 0.0f;
    pAnim->Time += dt;
    if (pAnim->GetAnimRangeTime(0, &s, &e) && e > s && pAnim->Time > e) pAnim->Time = s;
  }
  pEel->Transform.SetIdentity();
  pEel->Transform.SetScale(fEelScale);
  pEel->Transform.SetTranslation(vecEelNorm + vecEelShake);
  pEel->SetColorScaleAlpha(fEelAlpha);
  pEel->SetRender(fEelAlpha > 0.02f);
  MoveDisplays(dt, 1);
  const float x = vecEelPos.x + fEelSpeed * dt;
  // A step that would leave the range is dropped and the speed reversed, which keeps x between -27
  // and 97. From 96.5 at speed 100, a step of 1/60 second would reach about 98.2, so the eel stays
  // and turns back.
  if (x < -27.0f || x > 97.0f)
    fEelSpeed = -fEelSpeed;
  else
    vecEelPos.x = x;
  if (pSceneEel) pSceneEel->Transform.SetTranslation(vecEelPos);
  GlowCursor(pHighLightModel, dt);
  for (int i = 0; i < 4; i++) {
    if (fLeccyRadius < 400.0f) {
      // The sparks flicker between half and full size six times a second while they fly outwards,
      // which lasts about 1.3 seconds.
      const float k = 0.75f + 0.25f * std::sin(fLeccyFlash[i]);
      pLeccy[i]->Transform.SetIdentity();
      pLeccy[i]->Transform.SetScale(k);
      pLeccy[i]->Transform.SetTranslation(vecEelNorm + kSparkDirs[i] * fLeccyRadius);
      pLeccy[i]->SetColorScale(k, k, k, k);
      pLeccy[i]->SetRender(1);
      fLeccyFlash[i] += 12.0f * kPi * dt;
    } else {
      pLeccy[i]->SetColorScaleAlpha(0.0001f);
      pLeccy[i]->SetRender(0);
    }
  }
  if (fLeccyRadius < 400.0f) fLeccyRadius += 300.0f * dt;
  PoseSceneHolder();
  ReadPad(1);
  const JUX::VECTOR3 at = Pos(PMTris[iHighLightIndex].pDummy);
  pHighLight->Transform.SetTranslation(at.x, at.y - 4.0f, at.z);
  fTextureSlide += dt;
  if (fTextureSlide >= 1.0f) fTextureSlide -= 1.0f;
  if (pPoles) pPoles->SetTextureMatrixYOffset(fTextureSlide);
  for (PMTRI& d : PMTris) {
    // One wobble is a single sine wave of half a second, swinging about 22 degrees each way. It
    // ends at phase 0, so the door stands straight again.
    if (d.bWobble) {
      d.fWobble += 4.0f * kPi * dt;
      if (d.fWobble > 2.0f * kPi) d.fWobble = 0.0f, d.bWobble = 0;
    }
    d.pHolder->Transform.SetIdentity();
    d.pHolder->Transform.RotateY(0.3927f * std::sin(d.fWobble));
    d.pHolder->Transform.SetTranslation(Pos(d.pDummy));
  }
  const int closed = !PMTris[iHighLightIndex].bFlipped;
  if (pButLeft) pButLeft->SetRender(closed);
  if (pButRight) pButRight->SetRender(closed);

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      pHighLight->SetRender(0);
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      if (RunOpening(dt, DATASTRING_MICROGAME_MICROGAME01, 1, 0)) {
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
    case MODE_ENDPAUSE:
      pHighLight->SetRender(0);
      HideHints();
      // The two seconds start once the displays have stopped turning.
      if (DisplaysTurning()) Time = 0.0f;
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

// direction is 0 for left and 1 for right, and indexes the clip tables. fFlipRot is a time in the
// clip here, not an angle. The door counts as opened later, in TakeScore.
void CL_MICRO_01::StartFlip(int direction) {
  iPlayerFlipDirection = direction;
  fJewelGlow = 1.0f;
  fFlipRot = kTurnStart[direction];
  bWinLoseDone = 0;
  bLossStarted = 0;
  PlayCommon(BCOMMONA_COMMON_SELECT);
  Mode = MODE_FLIPPING;
}

void CL_MICRO_01::MoveRunning(float dt) {
  if (!TurnTo(2.0f * kPi, 2.0f * kPi, dt)) return;
  if (IsPerson()) {
    // Stopping early keeps the score as it stands, even when it is negative.
    if (Pressed & CONTROLLERBUTTON_FF) {
      Result = iCurrentScore;
      Time = 0.0f;
      PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
      Mode = MODE_ENDPAUSE;
      return;
    }
    if (MoveGridCursor(&iHighLightIndex, 3, 3)) {
      PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
      // Only closed doors wobble when the cursor reaches them.
      if (!PMTris[iHighLightIndex].bFlipped) PMTris[iHighLightIndex].bWobble = 1;
    }
    if (PMTris[iHighLightIndex].bFlipped) return;
    if (Pressed & CONTROLLERBUTTON_A1)
      StartFlip(0);
    else if (Pressed & CONTROLLERBUTTON_CA)
      StartFlip(1);
    return;
  }
  if (iAITargetIndex < 0) {
    iAITargetIndex = Micro_PickOpen(9, [this](int k) { return !PMTris[k].bFlipped; });
    Time = 0.0f;
    return;
  }
  if (Time <= 0.3f) return;
  Time = 0.0f;
  if (iHighLightIndex == iAITargetIndex) {
    iAITargetIndex = -1;
    // The computer picks its side without looking at iWhichOrientation, so it guesses as a person
    // does.
    StartFlip(JUX::Random(2));
    return;
  }
  iHighLightIndex = Micro_StepToward(iHighLightIndex, iAITargetIndex, 3);
  PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
}

// Books the door once. Outcome calls this on every frame of a loss, and the bFlipped test makes
// the repeats harmless. A door worth 15 gives 30 or takes 15.
void CL_MICRO_01::TakeScore() {
  PMTRI& d = PMTris[iHighLightIndex];
  if (d.bFlipped) return;
  d.bFlipped = 1;
  const int win = d.iWhichOrientation != iPlayerFlipDirection;
  const int delta = win ? 2 * d.iScore : -d.iScore;
  iCurrentScore += delta;
  SetInterimScore(delta);
  SetTotalScore(iCurrentScore);
}

// Returns 1 when the win or loss has been played out and 0 to be called again next frame. A win
// finishes at once; a loss grows the eel for a quarter second and then shakes it for one second.
int CL_MICRO_01::Outcome(float dt) {
  PMTRI& d = PMTris[iHighLightIndex];
  if (d.iWhichOrientation != iPlayerFlipDirection) {
    if (!d.bFlipped) {
      TakeScore();
      // Throws the coins to one side or the other, depending on the turn.
      CoinPar.vStartBaseVel.x = iPlayerFlipDirection == 0 ? 50.0f : -50.0f;
      // The number of coins grows with the prize: a value of 5 gives 2 coins, a value of 25 gives
      // 6.
      if (pParticles) pParticles->Spawn(CoinPar, vecDabloon, (2 * d.iScore) / 10 + 1);
    }
    return 1;
  }
  if (fEelScale < 1.0f) {
    fEelScale += 4.0f * dt;
    fEelAlpha += 4.0f * dt;
    if (fEelScale > 1.0f) fEelScale = 1.0f;
    if (fEelAlpha > 1.0f) fEelAlpha = 1.0f;
    // Kept full while the eel grows, so the shaking lasts its whole second from full size.
    fEelShakeTimer = 1.0f;
    return 0;
  }
  // Sparks and rumble must start once, though this point is reached on each frame of the shaking.
  if (!bLossStarted) {
    bLossStarted = 1;
    fLeccyRadius = 0.0f;
    Rumble(1.0f);
  }
  TakeScore();
  if (fEelShakeTimer > 0.0f) {
    fEelShakeTimer -= dt;
    vecEelShake = JUX::VECTOR3(JUX::RandomFS(2.5f), 0.0f, JUX::RandomFS(2.5f));
    return 0;
  }
  vecEelShake = JUX::VECTOR3(0, 0, 0);
  return 1;
}

void CL_MICRO_01::MoveFlipping(float dt) {
  PMTRI& d = PMTris[iHighLightIndex];
  fJewelGlow -= dt;
  if (fJewelGlow < 0.5f) fJewelGlow = 0.5f;
  const int side = iPlayerFlipDirection;
  // As the glow falls from 1 to 0.5 the cosine runs through two full waves, so the chosen side's
  // jewel flashes twice and ends at full brightness while the other dims to half.
  const float pulse = 0.75f + 0.25f * std::cos(8.0f * kPi * fJewelGlow);
  if (d.pJewel[1 - side]) d.pJewel[1 - side]->SetColorScale(fJewelGlow, fJewelGlow, fJewelGlow, 1.0f);
  if (d.pJewel[side]) d.pJewel[side]->SetColorScale(pulse, pulse, pulse, 1.0f);
  pHighLight->SetRender(0);
  fFlipRot += 2.0f * dt;
  if (fFlipRot < kTurnEnd[side]) {
    if (d.pAnim) d.pAnim->Time = fFlipRot;
    const JUX::VECTOR3 at = Pos(d.pDummy);
    // Set while the door turns, so the eel and the coins have their place before Outcome uses it.
    vecEelNorm = vecDabloon = JUX::VECTOR3(at.x, at.y - 60.0f, at.z);
    return;
  }
  // Once the outcome is done it must not run again: the shrinking eel below would be under full
  // size, and a loss would make it grow back.
  if (!bWinLoseDone) {
    if (!Outcome(dt)) return;
    bWinLoseDone = 1;
  }
  fEelScale -= 4.0f * dt;
  fEelAlpha -= 4.0f * dt;
  if (fEelAlpha < 0.01f) fEelAlpha = 0.01f;
  // After a win the eel is still at its resting size, so this passes at once; after a loss the
  // shrinking takes about a quarter second.
  if (fEelScale > 0.01f) return;
  fEelScale = 0.01f;
  bWinLoseDone = 0;
  iNumFlipped++;
  iLastFlipped = iHighLightIndex;
  // A person may go on to the ninth door, but the computer stops as soon as it has 100 or more.
  if (iNumFlipped < 9 && (IsPerson() || iCurrentScore <= 99)) {
    pHighLight->SetRender(1);
    Mode = MODE_RUNNING;
    return;
  }
  Result = iCurrentScore;
  Time = 0.0f;
  PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
  Mode = MODE_ENDPAUSE;
}
