/*
 * Plays a matching game on twelve covered squares, six of each colour. Start builds the scene and
 * deals the colours, then Move drives play from Mode: the opening, picking and flipping by turns
 * until all twelve are open, a pause and Finish. iHighLightIndex is both the cursor and the square
 * being flipped, so it has to stay put while MoveFlipping runs. Time is one timer shared by the
 * computer's steps, the scoring delay and the closing pause, so it is cleared before each of these
 * waits begins.
 */
#include "CommonLib/CL_Micro00.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_MicroArchives.h"
#include "CommonLib/CL_NumberWheels.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_ScoreRing.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_00* CL_Micro_00 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;

// Wraps a clone of the model in a new object that carries the scale. A null model gives an empty
// object, so callers can pose the result without a check.
JUX::OBJECT* Copy(JUX::NODE* model, float scale) {
  auto* o = new JUX::OBJECT;
  if (model) *o += model->Clone(0);
  o->Transform.SetScale(scale);
  return o;
}

void SetShown(JUX::OBJECT* o, int on) {
  if (o) o->SetRender(on);
}
}  // namespace

CL_MICRO_00::CL_MICRO_00() : CL_MICROFRAME("BUG00", &BUG00_Ptr, BUG00_Procs) {
  // The first game also makes slot 7 clear its depth and starts it off.
  if (CL_ViewportManager) {
    if (JUX::VIEWPORT* v = CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0)) v->Flags |= JUX::VIEWPORT_CLEARDEPTH;
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PACHINKO, 0);
  }
}

CL_MICRO_00::~CL_MICRO_00() { Stop(); }

void CL_MICRO_00::Load() {
  OpenScene(JUX::VECTOR3(-15.95f, -70.86f, 19.99f), JUX::VECTOR3(3.51f, 23.56f, -6.56f), 2, 0.067f, 2.6f);
  pPoles = LoadObjectMember(BUG00_DATA_SCENE);
  if (pPoles) *pSceneHolder += pPoles;
  pAnim = JUX::DynamicCast<JUX::ANIMCONTROL>(pPoles);
  fAnimStart = fAnimEnd = 0.0f;
  if (pAnim) pAnim->GetAnimRangeTime(0, &fAnimStart, &fAnimEnd);

  JUX::OBJECT* templates = TemplateHolder();
  // The order matters: the first two go to the red pair and the last two to the blue pair, face
  // before cover in both.
  const int members[4] = {BUG00_DATA_RED1, BUG00_DATA_REDNEG, BUG00_DATA_BLUE1, BUG00_DATA_BLUENEG};
  JUX::NODE* models[4];
  for (int i = 0; i < 4; i++) {
    models[i] = LoadMember(members[i]);
    if (models[i]) *templates += models[i];
  }
  pRedSquares[0] = models[0];
  pRedSquares[1] = models[1];
  pBlueSquares[0] = models[2];
  pBlueSquares[1] = models[3];

  pHighLight = new JUX::OBJECT;
  if (JUX::NODE* cursor = LoadMember(BUG00_DATA_CURSOR)) *pHighLight += cursor;
  pHighLight->Transform.SetScale(14.0f);
  *pSceneHolder += pHighLight;

  for (int k = 0; k < 12; k++) {
    RBSQUARE& s = RBSquares[k];
    char name[16];
    std::snprintf(name, sizeof name, "dummy%02d", k);
    s.pDummy = pPoles ? JUX::DynamicCast<JUX::OBJECT>(pPoles->FindName(name)) : nullptr;
    s.pHolder = new JUX::OBJECT;
    // Every square gets both colours, hidden. Start can then deal a new colour by showing one
    // pair, with no need to clone again.
    for (int f = 0; f < 2; f++) {
      s.pRedSquares[f] = Copy(pRedSquares[f], 1.2f);
      s.pBlueSquares[f] = Copy(pBlueSquares[f], 1.2f);
      *s.pHolder += s.pRedSquares[f];
      *s.pHolder += s.pBlueSquares[f];
      SetShown(s.pRedSquares[f], 0);
      SetShown(s.pBlueSquares[f], 0);
    }
    // The outer object holds the square's position, which leaves pHolder's transform free for the
    // flip: it can be reset to identity without moving the square.
    auto* place = new JUX::OBJECT;
    place->Transform.SetTranslation(Micro_NodePos(pPoles, name));
    *place += s.pHolder;
    *pSceneHolder += place;
  }

  pDiverDummy = pPoles ? JUX::DynamicCast<JUX::OBJECT>(pPoles->FindName("DiverDummy")) : nullptr;
  pDiverHolder = new JUX::OBJECT;
  pDiver = LoadObjectMember(BUG00_DATA_DIVER);
  if (!pDiver) pDiver = new JUX::OBJECT;
  pDiver->AddWorldTransform();
  *pDiverHolder += pDiver;
  vecFlashOffset = Micro_NodePos(pDiver, "FlashDummy");
  pFlashHolder = new JUX::OBJECT;
  pFlash = LoadObjectMember(BUG00_DATA_FLASH);
  if (pFlash) *pFlashHolder += pFlash;
  *pDiver += pFlashHolder;
  if (pDiverDummy)
    *pDiverDummy += pDiverHolder;
  else
    *pSceneHolder += pDiverHolder;

  pRingModel = LoadMember(BUG00_DATA_RING);
  BuildRing(0, pPoles, "YellowDum_down");
  BuildRing(1, pPoles, "YellowDum_top");

  pSMSharkModel = LoadMember(BUG00_DATA_SMSHARK);
  pSMSquidModel = LoadMember(BUG00_DATA_SMSQUID);
  if (pSMSharkModel) *templates += pSMSharkModel;
  if (pSMSquidModel) *templates += pSMSquidModel;
  // These node names count from 01, unlike the squares' names, which count from 00.
  for (int k = 0; k < 6; k++) {
    char name[16];
    std::snprintf(name, sizeof name, "DUMsm%02d", k + 1);
    vecTDummies[k] = Micro_NodePos(pPoles, name);
  }
  vecTDummies[6] = Micro_NodePos(pPoles, "DUMsmSHARK");
  vecTDummies[7] = Micro_NodePos(pPoles, "DUMsmSQUID");
  // Entries 0 to 5 are sharks and 6 to 11 squids. Both sets share the same six places, so k = 7
  // lands on place 1, on top of shark 1.
  for (int k = 0; k < 12; k++) {
    pTally[k] = Copy(k < 6 ? pSMSharkModel : pSMSquidModel, 1.0f);
    pTally[k]->Transform.SetTranslation(vecTDummies[k % 6]);
    *pSceneHolder += pTally[k];
  }

  pBubbleModel = LoadMember(BUG00_DATA_BUBBLE);
  if (pBubbleModel) *templates += pBubbleModel;
  CloseArchive();

  BuildDisplays(pPoles);
  pParticles = new CLP_MANAGER(150);
  *pSceneHolder += pParticles;
  BubblePar = CLP_TYPE();
  BubblePar.fTimeToLive = 5.0f;
  BubblePar.vStartBaseVel = JUX::VECTOR3(0, 0, 40);
  BubblePar.bUseSplines = 1;
  BubblePar.vSplineRandomLimit = JUX::VECTOR3(10, 5, 5);
  BubblePar.fTimeBetweenSplinePoints = 1.0f;
  BubblePar.fSplineTension = 0.5f;
  BubblePar.pModel = JUX::DynamicCast<JUX::OBJECT>(pBubbleModel);
}

// Load has to come first, as the resets below pose the objects it creates.
void CL_MICRO_00::Start(int player) {
  started = 1;
  Load();
  if (pParticles) pParticles->KillAll();
  BeginPlay(player);
  Mode = MODE_INSTRUCTIONS;

  iCurrentScore = 0;
  iBonusScore = 10;
  iLastFlipped = -1;
  fFlipRot = 0.0f;
  iAITargetIndex = -1;
  iHighLightIndex = 0;
  iNumFlipped = 0;
  bDoneScore = 0;
  // Six of each colour are laid out in order and the shuffle then swaps colours between squares,
  // so the six to six split holds whatever the order.
  for (int k = 0; k < 12; k++) RBSquares[k].iWhichColor = k < 6 ? 0 : 1;
  Micro_Shuffle(12, 5432, [this](int a, int b) {
    const int t = RBSquares[a].iWhichColor;
    RBSquares[a].iWhichColor = RBSquares[b].iWhichColor;
    RBSquares[b].iWhichColor = t;
  });
  for (RBSQUARE& s : RBSquares) {
    s.bFlipped = 0;
    JUX::OBJECT* const* own = s.iWhichColor ? s.pBlueSquares : s.pRedSquares;
    JUX::OBJECT* const* other = s.iWhichColor ? s.pRedSquares : s.pBlueSquares;
    for (int f = 0; f < 2; f++) {
      SetShown(own[f], 1);
      SetShown(other[f], 0);
    }
    // The face starts almost transparent under an opaque cover. fExposed starts at the same 0.01
    // so that the fade in MoveFlipping carries on from here.
    own[0]->SetColorScaleAlpha(0.01f);
    own[1]->SetColorScaleAlpha(1.0f);
    s.fExposed = 0.01f;
    s.pHolder->Transform.SetIdentity();
  }
  SetShown(pHighLight, 1);
  if (pAnim) pAnim->Time = fAnimEnd - 0.001f;

  fDiverRot = fDiverUD = fDiverLR = 0.0f;
  iFlashMode = 0;
  fDiverScale = 0.6f;
  fDiverAlpha = 0.01f;
  fFlashScale = 0.01f;
  fDiverAccel = 0.0f;
  fNextBubble = JUX::RandomF(2.0f);
  bSpawnBubble = 0;
  for (int k = 0; k < 12; k++) fTallyA[k] = 0.0001f;
  fTallyPulse = 0.0f;
  // The interim display shows what the next flip can pay; the first one pays 10.
  SetInterimScore(10);
}

// Picks a target alpha for each of the twelve icons, then moves the current alphas towards the
// targets at 2 per second, so icons fade in and out over about half a second.
void CL_MICRO_00::UpdateTally(float dt) {
  float target[12];
  for (float& t : target) t = 0.0001f;
  const float pulse = 0.5f + 0.25f * std::sin(fTallyPulse);
  // Before the first flip there is no run to count, so one shark and one squid pulse at places of
  // their own. Later both move to the sixth place of the row.
  if (iLastFlipped < 0) {
    pTally[5]->Transform.SetTranslation(vecTDummies[6]);
    pTally[11]->Transform.SetTranslation(vecTDummies[7]);
    target[5] = target[11] = pulse;
  } else {
    pTally[5]->Transform.SetTranslation(vecTDummies[5]);
    pTally[11]->Transform.SetTranslation(vecTDummies[5]);
    const int n = iBonusScore / 10;
    // Red runs show squids (6..11), blue runs sharks (0..5).
    const int base = RBSquares[iLastFlipped].iWhichColor == 0 ? 6 : 0;
    // Lights the last n of five places for a run of n. A bonus of 30 gives n = 3 and lights k = 2,
    // 3 and 4; a run of six lights all five. The sixth place pulses as the icon for the next flip.
    for (int k = 0; k < 5; k++) target[base + k] = k >= 5 - n ? 1.0f : 0.0001f;
    target[base + 5] = pulse;
  }
  for (int k = 0; k < 12; k++) {
    const float step = 2.0f * dt;
    const float d = target[k] - fTallyA[k];
    // The last step lands exactly on the target, so an alpha cannot overshoot and swing around it.
    fTallyA[k] = std::fabs(d) <= step ? target[k] : fTallyA[k] + (d > 0 ? step : -step);
    pTally[k]->SetColorScaleAlpha(fTallyA[k]);
    pTally[k]->SetRender(fTallyA[k] > 0.01f);
  }
  fTallyPulse += 2.0f * kPi * dt;
}

// Rebuilds the diver's pose from the running phases: a sway of about 3 degrees, a sideways drift
// between 50 and 150 and a bob of 2 units. The flash rests at scale 0.01, below the 0.02 at which
// it is drawn.
void CL_MICRO_00::UpdateDiver() {
  pDiverHolder->Transform.SetIdentity();
  pDiverHolder->Transform.RotateY(0.05236f * std::sin(fDiverRot));
  pDiverHolder->Transform.SetTranslation(100.0f + 50.0f * std::sin(fDiverLR), 0.0f, 2.0f * std::sin(fDiverUD));
  pDiver->SetColorScaleAlpha(fDiverAlpha);
  pDiver->Transform.SetScale(fDiverScale);
  pFlashHolder->Transform.SetIdentity();
  pFlashHolder->Transform.SetScale(fFlashScale);
  pFlashHolder->Transform.SetTranslation(vecFlashOffset);
  pFlashHolder->SetRender(fFlashScale > 0.02f);
}

void CL_MICRO_00::Move(float dt) {
  if (!GetRender()) return;
  Time += dt;
  PoseSceneHolder();
  MoveDisplays(dt, 0);
  GlowCursor(pHighLight, dt);
  ReadPad(1);
  // An idle game still poses its scene and displays but goes no further.
  if (Mode == MODE_NULL) return;

  UpdateTally(dt);
  if (pHighLight) {
    const JUX::OBJECT* d = RBSquares[iHighLightIndex].pDummy;
    if (d) pHighLight->Transform.SetTranslation(d->Transform(3, 0), d->Transform(3, 1) - 10.0f, d->Transform(3, 2));
  }
  // Runs before the bubble is spawned, because the spawn point is read from the pDiverHolder
  // transform set here.
  UpdateDiver();
  fDiverUD += 0.8f * kPi * dt;
  fDiverRot += 1.1f * dt;
  if (bSpawnBubble && pParticles) {
    // The particles live in the scene holder's space, as the diver's dummy does.
    const JUX::VECTOR3 dummy = pDiverDummy ? JUX::VECTOR3(pDiverDummy->Transform(3, 0), pDiverDummy->Transform(3, 1),
                                                          pDiverDummy->Transform(3, 2))
                                           : JUX::VECTOR3(0, 0, 0);
    const JUX::MATRIX& h = pDiverHolder->Transform;
    pParticles->Spawn(BubblePar, JUX::VECTOR3(dummy.x + h(3, 0) + 5.0f, dummy.y + h(3, 1), dummy.z + h(3, 2)), 1);
  }
  // MoveRunning raises this flag later in the frame, so a bubble appears on the following Move and
  // just once.
  bSpawnBubble = 0;

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      SetShown(pHighLight, 0);
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      if (RunOpening(dt, DATASTRING_MICROGAME_MICROGAME00, 1, 0)) {
        SetShown(pHighLight, 1);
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
      SetShown(pHighLight, 0);
      HideHints();
      // Holding the timer at zero while the displays turn makes the two seconds count from the
      // moment they come to rest.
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

// Sets up the flash, the turn and the timer for MoveFlipping. Clearing fDiverAccel makes the
// diver's drift ease in again after the flip.
void CL_MICRO_00::StartFlip() {
  SetShown(pHighLight, 0);
  fDiverAccel = 0.0f;
  fFlipRot = 0.0f;
  fFlashScale = 0.01f;
  iFlashMode = 2;
  Time = 0.0f;
  Mode = MODE_FLIPPING;
}

void CL_MICRO_00::MoveRunning(float dt) {
  if (!TurnTo(2.0f * kPi, 2.0f * kPi, dt)) return;
  // The diver fades in over about a second before the first pick. The alpha then stays at 1, so
  // later turns pass straight through.
  if (fDiverAlpha < 1.0f) {
    fDiverAlpha += dt;
    if (fDiverAlpha > 1.0f) fDiverAlpha = 1.0f;
    return;
  }
  fDiverAccel += dt;
  if (fDiverAccel > 1.0f) fDiverAccel = 1.0f;
  // The sideways phase advances only here, so the diver holds its place while a square is being
  // flipped.
  fDiverLR += 0.2f * kPi * dt * fDiverAccel;
  fNextBubble -= dt;
  if (fNextBubble < 0.0f) {
    bSpawnBubble = 1;
    fNextBubble = JUX::RandomF(2.0f);
  }

  if (IsPerson()) {
    if (MoveGridCursor(&iHighLightIndex, 4, 3)) PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
    if ((Pressed & CONTROLLERBUTTON_A1) && !RBSquares[iHighLightIndex].bFlipped) {
      StartFlip();
      PlayCommon(BCOMMONA_COMMON_CAMERA);
    }
    return;
  }
  if (iAITargetIndex < 0) {
    // An open square is certain to exist, since MODE_RUNNING is entered again only while fewer
    // than twelve are flipped.
    iAITargetIndex = Micro_PickOpen(12, [this](int k) { return !RBSquares[k].bFlipped; });
    Time = 0.0f;
    return;
  }
  // The computer acts at most once in 0.3 seconds, either stepping the cursor or flipping the
  // square it has reached.
  if (Time <= 0.3f) return;
  if (iHighLightIndex == iAITargetIndex) {
    iAITargetIndex = -1;
    StartFlip();
    return;
  }
  iHighLightIndex = Micro_StepToward(iHighLightIndex, iAITargetIndex, 4);
  PlayCommon(BCOMMONA_COMMON_HIGHLIGHT);
  Time = 0.0f;
}

// Runs the flip in stages, one per frame: the flash grows and shrinks in about a quarter second,
// the square turns for half a second, then the cover fades for another half.
void CL_MICRO_00::MoveFlipping(float dt) {
  RBSQUARE& s = RBSquares[iHighLightIndex];
  // The score falls due during the turn. It must be settled before iLastFlipped changes below, as
  // the comparison needs the previous square. Red, red, blue pays 10, 20, 10.
  if (Time > 0.5f && !bDoneScore) {
    bDoneScore = 1;
    if (iLastFlipped >= 0 && RBSquares[iLastFlipped].iWhichColor == s.iWhichColor)
      iBonusScore += 10;
    else
      iBonusScore = 10;
    iCurrentScore += iBonusScore;
    SetInterimScore(iBonusScore + 10);
    SetTotalScore(iCurrentScore);
  }
  if (iFlashMode == 2) {
    fFlashScale += 16.0f * dt;
    if (fFlashScale >= 2.0f) fFlashScale = 2.0f, iFlashMode = 1;
    return;
  }
  if (iFlashMode == 1) {
    fFlashScale -= 16.0f * dt;
    if (fFlashScale <= 0.01f) fFlashScale = 0.01f, iFlashMode = 0;
    return;
  }
  if (fFlipRot < kPi) {
    fFlipRot += 2.0f * kPi * dt;
    s.pHolder->Transform.RotateZ(2.0f * kPi * dt);
    return;
  }
  // Frame steps overshoot half a turn by a varying amount, so the angle is set again to exactly
  // pi.
  s.pHolder->Transform.SetIdentity();
  s.pHolder->Transform.RotateZ(kPi);
  JUX::OBJECT* const* own = s.iWhichColor ? s.pBlueSquares : s.pRedSquares;
  own[0]->SetColorScaleAlpha(s.fExposed);
  own[1]->SetColorScaleAlpha(1.0f - s.fExposed + 0.01f);
  s.fExposed += 2.0f * dt;
  if (s.fExposed < 1.0f) return;
  s.fExposed = 1.0f;
  own[1]->SetRender(0);  // the cover has faded out
  s.bFlipped = 1;
  iLastFlipped = iHighLightIndex;
  iNumFlipped++;
  // Lets the next flip score again. The timer cleared with it also serves the closing pause after
  // the last square.
  bDoneScore = 0;
  Time = 0.0f;
  if (iNumFlipped < 12) {
    SetShown(pHighLight, 1);
    Mode = MODE_RUNNING;
    return;
  }
  Result = iCurrentScore;
  PlayCommon(BCOMMONA_COMMON_TIMEEXPIRES);
  Mode = MODE_ENDPAUSE;
}
