/*
 * Sets up the game and runs its rounds. Move paces the icons' entry, starts the reveal of the
 * numbers, lets Call send eggs while no bingo or clearing is on, and ends a round when a player
 * has a bingo or all four cards are blocked. Both endings go through ClearingStep, which empties
 * the cards square by square, and ClearDeal, which deals again. The flags bResetFinished, bWipe,
 * bDone, bVisible and bDudeReset carry the state between these steps, so the order in which Move
 * tests them matters.
 */
#include "MG22/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "MG22/Butterfly.h"
#include "MG22/Cursor.h"
#include "MG22/Dude.h"
#include "MG22/Egg.h"
#include "MG22/EggVal.h"
#include "MG22/Marker.h"
#include "MG22/Square.h"
#include "Sdk/types.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG22 {

namespace {

// A loaded prototype kept under the hidden template node.
JUX::NODE* Keep(MINIGAME* mg, JUX::NODE* n) {
  // A model that failed to load passes through as null, and its users test for that.
  if (n && mg->pDummy) *mg->pDummy += n;
  return n;
}
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 22, BMG22_Ptr, BMG22_Procs, BMG22A_Ptr, BMG22A_Procs);
  // The streamed voices are group 1 of the sound archive.
  pVorlStream = 256;
  iSecondsLong = 500;
  bPlayReactions = 0.0f;
}

// ---------------------------------------------------------------- set-up

void MINIGAME::InitModels() {
  JUX::NODE* root = pRoots[0];
  // 1.
  pScene = LoadObject(BMG22_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  pSelectionModel = Keep(this, LoadModel(BMG22_DATA_SELECTION + 1, 0));
  pFluzzMarkerModel = Keep(this, LoadModel(BMG22_DATA_BUNNYMARKER + 1, 0));
  pXMarkerModel = Keep(this, LoadModel(BMG22_DATA_XMARKER + 1, 0));
  for (int i = 0; i < kPlayers; ++i) {
    // Each player gets his own copy, since colouring one shared model would recolour the X of the
    // others.
    pXMarkerModels[i] = MGB_CloneObject(pXMarkerModel);
    if (pXMarkerModels[i]) {
      Keep(this, pXMarkerModels[i]);
      SetObjectToCharacterColor(pXMarkerModels[i], iCharacter[i]);
    }
  }
  // 2.
  pButterfly = new BUTTERFLY(0, LoadObject(BMG22_DATA_BUTTERFLY + 1, 0));
  *root += pButterfly;
  // Loaded a second time so that the black tint does not reach the butterfly itself.
  pButterflyShadow = new BUTTERFLY(1, LoadObject(BMG22_DATA_BUTTERFLY + 1, 0));
  *root += pButterflyShadow;
  if (pButterflyShadow->pModel) SetObjectColorFromRGBA(pButterflyShadow->pModel, 0.0f, 0.0f, 0.0f, 0.3f);
  // 3.
  for (int d = 0; d < 10; ++d) {
    // Adding d relies on the ten digits following each other in the archive's numbering, as k does
    // for the five letters below.
    pDigitModel[d] = Keep(this, LoadModel(BMG22_DATA_NUMBER0 + d + 1, 0));
    pEggDigitModel[d] = Keep(this, LoadModel(BMG22_DATA_EGGNUMBER0 + d + 1, 0));
  }
  for (int k = 0; k < kSide; ++k) {
    pEggModel[k] = Keep(this, LoadModel(BMG22_DATA_EGG_B + k + 1, 0));
    pLetterModel[k] = Keep(this, LoadModel(BMG22_DATA_LETTERB + k + 1, 0));
  }
  pEggShadowModel = Keep(this, LoadModel(BMG22_DATA_EGGSHADOW + 1, 0));
}

void MINIGAME::InitDigitPool() {
  // 4.
  for (int d = 0; d < 10; ++d)
    for (int k = 0; k < kDigitSlots; ++k) {
      // The slots of a digit share its model, while each holder has its own transform and can be
      // shown by itself.
      JUX::OBJECT* o = new JUX::OBJECT;
      if (pDigitModel[d]) *o += pDigitModel[d];
      *pRoots[0] += o;
      o->SetRender(0);
      pDigitPool[d][k] = o;
      bDigitSet[d][k] = 0;
    }
}

void MINIGAME::ShuffleClearing(int player) {
  iNowWiping[player] = 0;
  for (int k = 0; k < kSide * kSide; ++k) {
    // Square 7 becomes row 1, column 2.
    iResetSequenceRow[player][k] = k / kSide;
    iResetSequenceCol[player][k] = k % kSide;
  }
  for (int k = 0; k < kSide * kSide; ++k) {
    // Row and column are swapped with the same partner, so each pair still names one square and
    // all 25 appear exactly once.
    const int j = JUX::Random(kSide * kSide);
    int t = iResetSequenceRow[player][k];
    iResetSequenceRow[player][k] = iResetSequenceRow[player][j];
    iResetSequenceRow[player][j] = t;
    t = iResetSequenceCol[player][k];
    iResetSequenceCol[player][k] = iResetSequenceCol[player][j];
    iResetSequenceCol[player][j] = t;
  }
  bDone[player] = 0;
  // Below 0 from the start, so the first square goes in the first clearing step without a wait.
  fWipeTimer[player] = -0.1f;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  InitModels();
  InitDigitPool();
  // 5.
  for (int i = 0; i < kPlayers; ++i) {
    // Must come before the DUDE below, whose constructor clones this model.
    pBCardModel[i] = Keep(this, LoadModel(BMG22_DATA_BCARD_P1 + i + 1, 0));
    // A character that is not playable falls back to 0, which keeps the model numbers built from c
    // in range.
    const int c = MGB_IsPlayable(iCharacter[i]) ? iCharacter[i] : 0;
    pDude[i] = new DUDE(i, c, LoadObject(BMG22_DATA_FLOWER0 + c + 1, 0), LoadObject(BMG22_DATA_PLAYERICON0 + c + 1, 0),
                        LoadObject(BMG22_DATA_BCARD0 + c + 1, 0));
    *root += pDude[i];
    fDudeScaleTimer[i] = 0.3f;
  }
  // 6.
  for (int v = 0; v < kNumbers; ++v) iBingoPlaces[v] = bBingoNums[v] = 0;
  for (int& v : iValid) v = -1;
  for (int& v : iInValid) v = -1;
  // 7.
  for (int i = 0; i < kPlayers; ++i) ShuffleClearing(i);
  // 8.
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    root->Pose();
  }
  // 9.
  bLettersTranslated = 0;
  bDudeReset = 0;
  // No egg is the newest yet; EGG::Move checks the range before it uses this index.
  iLastEggIndex = -1;
  // With bWipe set ClearingStep does nothing; a bingo or a blocked deal sets it to 0.
  bWipe = 1;
  iBingoSfx = -1;
  bResetFinished = 1;
  SetNumbers();
  bVisible = 0;
  // The call order must exist before the eggs are made, because each EGG constructor takes a
  // number from it.
  SetEggNums();
  // 10.
  for (int i = 0; i < kEggs; ++i) {
    EGG* e = new EGG(i);
    // Stored before its displays are made: they look the egg up in pEgg for their position.
    pEgg[i] = e;
    *root += e;
    pEggLetter[i] = new EGGVAL(i, e->eggLetter, SE_LT, 0, e->doubleDigit);
    pEggDigitL[i] = new EGGVAL(i, e->eggDigitL, SE_ME, 0, e->doubleDigit);
    pEggDigitR[i] = new EGGVAL(i, e->eggDigitR, SE_RT, 0, e->doubleDigit);
    pEggShadow[i] = new EGGVAL(i, e->eggLetter, SE_LT, 1, e->doubleDigit);
    for (EGGVAL* v : {pEggLetter[i], pEggDigitL[i], pEggDigitR[i], pEggShadow[i]}) *root += v;
  }
  // 11.
  iBingoed = -1;
  iBingoCounter = 0;
  fScaleTimer = 0.5f;
  iCurScale = 0;
  bAllScaled = 0;
  fCheezyTimer = 0.1f;
  bCheckStream = 0;
  // 12, 13.
  InitParticles();
  fEggSpawnTimer = fSpawnTimer = fValidTimer = 0.0f;
  iLeafSerial = 0;
}

void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& s = ParTypes[SCORE];
  s.fDragMultiplier = 0.98f;
  // MARKER::SetMotion replaces x and y for each number it sends up; the 15 along z remains.
  s.vStartBaseVel = JUX::VECTOR3(0, 0, 15);
  s.fScaleSpeed = 0.2f;
  s.ScaleBehaviour = CLP_UPDOWNR;
  s.AlphaBehaviour = CLP_UPDOWN;
  s.fScaleStart = 0.1f;
  s.fScaleMin = 0.1f;
  s.fScaleMax = 0.15f;
  s.fAlphaStart = 0.4f;
  s.fAlphaSpeed = 1.0f;
  s.fAlphaMin = 0.0f;
  s.fAlphaMax = 1.0f;
  s.vStartBaseRot = JUX::VECTOR3(-MGB_PI / 2.0f, 0, 0);
  s.fZSortBias = -2000.0f;

  CLP_TYPE& l = ParTypes[LEAF];
  l.pModel = static_cast<JUX::OBJECT*>(Keep(this, LoadObject(BMG22_DATA_LEAF + 1, 0)));
  l.vColors[0] = JUX::VECTOR3(1, 1, 1);
  l.vColors[1] = JUX::VECTOR3(0.968f, 0.45f, 0.1f);
  l.fTimeBetweenColors = 0.15f;
  // Off for the high part of the fall; Callback_LEAF_CONTROL turns it on once a leaf is below z =
  // 10.
  l.bColorShift = 0;
  l.bUseSplines = 1;
  l.vBaseSplineDir = JUX::VECTOR3(0, -1, -3);
  l.vSplineRandomLimit = JUX::VECTOR3(3, 3, 5);
  l.fTimeBetweenSplinePoints = 0.8f;
  l.fSplineTension = -0.5f;
  l.InitPosDistribution = CLP_BOX;
  l.vInitPosRandomLimit = JUX::VECTOR3(20, 20, 20);
  l.vStartBaseSpin = JUX::VECTOR3(3, 0, 3);
  l.vInitSpinRandomLimit = JUX::VECTOR3(3, 0, 3);
  l.fScaleStart = 0.5f;
  l.fInitScaleRandomLimit = 0.25f;
  l.fAlphaStart = 1.0f;
  l.Callback = Callback_LEAF_CONTROL;

  CLP_TYPE& sh = ParTypes[LEAF_SHADOW];
  // Has its own model because it is black, and no speed or spline: the leaf's callback moves it.
  sh.pModel = static_cast<JUX::OBJECT*>(Keep(this, LoadObject(BMG22_DATA_LEAF + 1, 0)));
  sh.vColors[0] = JUX::VECTOR3(0, 0, 0);
  sh.bColorShift = 1;
  sh.fAlphaStart = 0.3f;
}

// ---------------------------------------------------------------- flow

void MINIGAME::PauseAll() {
  // Only hides the cursors; ResetAll shows them again with the next deal.
  for (DUDE* d : pDude)
    if (d && d->pCursor) d->pCursor->SetRender(0);
}

// iBingoSfx is -1 until the first shout, and that is never asked about.
int MINIGAME::ShoutSounding() const { return iBingoSfx > 0 && JUX::CheckSample(iBingoSfx); }

void MINIGAME::SpawnLeaf(float dt) {
  fSpawnTimer -= dt;
  if (fSpawnTimer > 0.0f) return;
  // A leaf comes every 0.1 to 0.2 s.
  fSpawnTimer = 0.1f + JUX::LooksRandomF(0.1f);
  CLP_MANAGER* m = pParticles[0];
  if (!m) return;
  const JUX::VECTOR3 at(0, 20, 50);
  CLP_PARTICLE* leaf = m->Spawn(ParTypes[LEAF], at, 1);
  if (!leaf) return;
  // The pair shares a serial: a shadow that could not be had leaves the leaf
  // without one, rather than paired with whatever is spawned next.
  leaf->iFlags[1] = 0;
  // Has to follow the leaf at once, because the callback looks for the shadow in the neighbouring
  // particle.
  CLP_PARTICLE* shadow = m->Spawn(ParTypes[LEAF_SHADOW], at, 1);
  if (!shadow) return;
  // Serial 0 stands for a leaf without a shadow, so the count never hands it out.
  if (++iLeafSerial <= 0) iLeafSerial = 1;
  leaf->iFlags[1] = shadow->iFlags[1] = iLeafSerial;
  // Same size as the leaf, but nearly flat.
  shadow->vScale = JUX::VECTOR3(leaf->vScale.x, leaf->vScale.y, 0.01f);
}

void MINIGAME::PaceIntroduction(float dt) {
  fScaleTimer -= dt;
  // Player i starts once iCurScale reaches i, so the icons set off 0.5 s apart and the last one
  // after 1.5 s.
  if (fScaleTimer < 0.0f && iCurScale < 4) {
    ++iCurScale;
    fScaleTimer = 0.5f;
  }
  DUDE* last = pDude[kPlayers - 1];
  // Each icon takes three phases of 0.3 s, so the last one lands about 2.4 s into the game. Its
  // timer is not refilled in phase 2, which is why it can be found below 0 here.
  if (iCurScale == 4 && last && last->iScaleUp == 2 && fDudeScaleTimer[kPlayers - 1] < 0.0f) bAllScaled = 1;
}

void MINIGAME::EndReveal(float dt) {
  // A bingo or a blocked deal clears the cards while the last reveal's flags
  // still stand; ending the reveal then would let cursors mark the emptied
  // squares before the new cards are dealt.
  if (iBingoed >= 0 || bDudeReset) return;
  for (DUDE* d : pDude)
    if (!d || !d->pCursor || !d->pCursor->bNumberSet) return;
  // Runs only while all four cursors report their numbers as set, leaving 0.1 s between the last
  // one and the start of play.
  fCheezyTimer -= dt;
  if (fCheezyTimer < 0.0f && !bResetFinished) {
    bResetFinished = 1;
    fCheezyTimer = 0.1f;
    // No null test is needed: the loop above has returned if a player or his cursor is absent.
    for (DUDE* d : pDude) d->pCursor->bNumberSet = 0;
  }
}

void MINIGAME::StartReveal() {
  // Player 0 starts at the first square, player 1 at the end of the first row, players 2 and 3 at
  // the two ends of the last row. One flag is enough, as the cursor carries the reveal on from
  // there.
  static const int corner[kPlayers][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
  for (int i = 0; i < kPlayers; ++i)
    if (pDude[i] && pDude[i]->pCursor) pDude[i]->pCursor->bStartScale[corner[i][0]][corner[i][1]] = 1;
  SetVisible();
  bVisible = 1;
}

void MINIGAME::ClearDeal() {
  // Comes first because it empties the digit pool and the number tables; after SetNumbers it would
  // wipe the new deal.
  ResetAll();
  SetNumbers();
  SetEggNums();
  bLettersTranslated = 0;
  // Makes Move start a new reveal, in the next frame, since that test comes before the clearing.
  bVisible = 0;
}

void MINIGAME::ClearingStep(float dt) {
  if (bWipe) return;
  // Each player loses one square per 0.05 s in his own shuffled order, so 25 squares take a little
  // over 1.2 s.
  for (int i = 0; i < kPlayers; ++i) {
    fWipeTimer[i] -= dt;
    if (!(fWipeTimer[i] < 0.0f) || bDone[i]) continue;
    // Set rather than added to, so a long frame still hides just one square.
    fWipeTimer[i] = 0.05f;
    const int k = iNowWiping[i];
    if (k >= 0 && k < kSide * kSide && pDude[i]) {
      SQUARE* s = pDude[i]->pSquare[iResetSequenceRow[i][k]][iResetSequenceCol[i][k]];
      if (s) {
        s->SetRender(0);
        if (s->pMarker) s->pMarker->SetRender(0);
      }
    }
    // Counted even when there is no card, or the wait for all four bDone flags would never end.
    if (++iNowWiping[i] > kSide * kSide - 1) bDone[i] = 1;
  }
}

void MINIGAME::Call(float dt) {
  fValidTimer += dt;
  fEggSpawnTimer -= dt;
  if (fEggSpawnTimer < 0.0f) {
    for (EGG* e : pEgg) {
      // The first egg out of play is used, one per interval. If all are in play, no number is
      // drawn and the interval simply passes.
      if (!e || e->IsValid()) continue;
      e->Spawn();
      const int n = e->ChangeValue();
      for (DUDE* d : pDude)
        if (d && n > 0 && n < kNumbers) {
          // Each player learns of the number at the same moment, stamped with the clock of this
          // deal.
          d->ValidValues[n] = 1;
          d->ValidTimeStamps[n] = fValidTimer;
        }
      break;
    }
    // Added rather than set, so the overshoot of a frame is taken off the next interval and the
    // pace holds.
    fEggSpawnTimer += 1.75f;
  }
  MoveEggs(dt);
}

void MINIGAME::MoveEggs(float dt) {
  for (int i = 0; i < kEggs; ++i) {
    if (pEgg[i]) pEgg[i]->Move(dt);
    // The displays move after their egg, since they copy its height.
    for (EGGVAL* v : {pEggLetter[i], pEggDigitL[i], pEggDigitR[i], pEggShadow[i]})
      if (v) v->Move(dt);
  }
}

void MINIGAME::PlaceLetters(DUDE* d) {
  const float t = d->fBingoTimer;
  for (int k = 0; k < kSide; ++k) {
    const JUX::VECTOR3 a = d->vBingoStartPos[k], b = d->vBingoTargetPos[k];
    JUX::VECTOR3& p = d->vBingoPos[k];
    // At t = 1 a letter is at its start, at t = 0 on its square; t = 0.25 puts it three quarters
    // of the way. The timer overshoots at both ends, and the bounds hold the letter there.
    for (int c = 0; c < 3; ++c) p[c] = Between(a[c] + (1.0f - t) * (b[c] - a[c]), a[c], b[c]);
    if (d->pLetter[k]) d->pLetter[k]->Transform.SetTranslation(p);
  }
}

void MINIGAME::MoveBingo(float dt) {
  DUDE* d = iBingoed < kPlayers ? pDude[iBingoed] : nullptr;
  if (!d) {
    iBingoed = -1;
    return;
  }
  if (d->fBingoTimer >= 0.0f && !bLettersTranslated) {
    // First stage: the letters fly for 1 s. bLettersTranslated then keeps this branch shut, also
    // while the timer rises again for the way back.
    d->fBingoTimer -= dt;
    PlaceLetters(d);
    if (d->fBingoTimer < 0.0f) {
      bLettersTranslated = 1;
      for (JUX::OBJECT* l : d->pLetter)
        if (l) l->Transform.SetScale(1.0f);
      PlaySound(BMG22A_AUDIO_BINGO, 1.0f, 1.0f);
      // Bingos of all players count together, and the second one ends the game.
      if (iBingoCounter == 2) bCheckStream = 1;
      for (int p = 0; p < kPlayers; ++p) SetVibration(p, 0, 0.0f, 110, 1.0f);
    }
    return;
  }
  // Second stage is the clearing below; it ends when the last card is empty, and the letters then
  // go home.
  if (bDone[0] && bDone[1] && bDone[2] && bDone[3]) bWipe = 1;
  if (bWipe) {
    if (d->fBingoTimer >= 1.0f) {
      ClearDeal();
      iBingoed = -1;
    } else {
      // Twice as fast as the way out, so the return takes about half a second. The new deal waits
      // for it.
      d->fBingoTimer += 2.0f * dt;
      PlaceLetters(d);
    }
    return;
  }
  // Reached only with the letters landed and bWipe still 0.
  ClearingStep(dt);
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2, 3.
  if (pButterfly) pButterfly->Move(dt);
  if (pButterflyShadow) pButterflyShadow->Move(dt);
  SpawnLeaf(dt);
  // 4.
  if (bCheckStream) {
    // Nothing below runs while the shout is heard, so the winning card stays as it is until the
    // game is done.
    if (ShoutSounding()) return;
    eState = MGB_STATE_DONE;
  }
  // 5, 6.
  PaceIntroduction(dt);
  EndReveal(dt);
  // 7.
  int stuck = 0;
  for (int i = 0; i < kPlayers; ++i) {
    DUDE* d = pDude[i];
    if (!d) continue;
    // Runs the phases of DUDE::MoveIntroduction. The timer is refilled after phases 0 and 1 but
    // not after phase 2, where PaceIntroduction waits for it to pass 0.
    if (!bAllScaled && i <= iCurScale) {
      fDudeScaleTimer[i] -= dt;
      if (fDudeScaleTimer[i] < 0.0f && d->iScaleUp < 2) {
        fDudeScaleTimer[i] = 0.3f;
        ++d->iScaleUp;
      }
    }
    d->Move(dt);
    // Asked after the move, so marks made in this frame count.
    stuck += d->CheckDudeStuck();
  }
  // 8.
  if (stuck == kPlayers && !bDudeReset) {
    // One blocked card is not enough: as long as one player can still complete a line, the round
    // goes on.
    bWipe = 0;
    bResetFinished = 0;
    PauseAll();
    bDudeReset = 1;
  }
  // 9.
  if (!bVisible && bAllScaled) StartReveal();
  // 10.
  if (bDudeReset) {
    // The flags were reset by ShuffleClearing, so they fill up only through this clearing.
    if (bDone[0] && bDone[1] && bDone[2] && bDone[3]) bWipe = 1;
    if (bWipe) {
      ClearDeal();
      bDudeReset = 0;
    } else {
      ClearingStep(dt);
    }
  }
  // 11, 12.
  if (iBingoed < 0) {
    // The eggs move inside Call, so they stand still during the reveal, a clearing and a bingo.
    if (bAllScaled && bResetFinished) Call(dt);
  } else {
    MoveBingo(dt);
  }
}

void MINIGAME::ResetAll() {
  // 1, 2.
  fValidTimer = 0.0f;
  // After a new deal the first egg comes 1.75 s into play; in the first round it comes at once.
  fEggSpawnTimer = 1.75f;
  for (int i = 0; i < kEggs; ++i) {
    for (JUX::OBJECT* o : {static_cast<JUX::OBJECT*>(pEgg[i]), static_cast<JUX::OBJECT*>(pEggLetter[i]),
                           static_cast<JUX::OBJECT*>(pEggDigitL[i]), static_cast<JUX::OBJECT*>(pEggDigitR[i]),
                           static_cast<JUX::OBJECT*>(pEggShadow[i])})
      if (o) o->SetRender(0);
  }
  // 3.
  for (int d = 0; d < 10; ++d)
    for (int k = 0; k < kDigitSlots; ++k) {
      if (pDigitPool[d][k]) pDigitPool[d][k]->SetRender(0);
      bDigitSet[d][k] = 0;
    }
  // 4.
  for (int v = 0; v < kNumbers; ++v) iBingoPlaces[v] = bBingoNums[v] = 0;
  for (int& v : iValid) v = -1;
  for (int& v : iInValid) v = -1;
  // 5.
  for (int i = 0; i < kPlayers; ++i) {
    // Gives a new order and clears bDone; with the old flags the next clearing would be over
    // before it began.
    ShuffleClearing(i);
    if (!pDude[i]) continue;
    pDude[i]->ResetDude();
    // Undoes PauseAll.
    if (pDude[i]->pCursor) pDude[i]->pCursor->SetRender(1);
  }
  // 6.
  if (CL_AudioManager) CL_AudioManager->PlayRandomMGVoiceReaction(GetWhosInPlace(3), -1);
}

// ---------------------------------------------------------------- leaves

void Callback_LEAF_CONTROL(CLP_PARTICLE* p, float dt) {
  if (!p) return;
  // The shadow is the particle spawned right after the leaf, when the two
  // carry the same serial (taken now: a leaf that dies leaves its list).
  CLP_PARTICLE* shadow = p->pPrevParticle;
  const int serial = p->iFlags[1];
  // The neighbour may be another leaf's particle or a dead one, so it counts as the shadow only if
  // it is alive and the serials match.
  if (!shadow || serial == 0 || shadow->bKilled || !shadow->bActive || shadow->iFlags[1] != serial) shadow = nullptr;
  // 1.
  p->MoveBasedOnType(dt);
  // 2.
  if (p->bKilled) {
    // The shadow is moved only from here, so it has to go together with its leaf.
    if (shadow) shadow->Kill();
    return;
  }
  if (p->fAlpha < 0.1f) {
    if (shadow) shadow->Kill();
    p->Kill();
    return;
  }
  // 3.
  if (shadow) {
    shadow->vRotation = p->vRotation;
    // Keeps the shadow flat at z = 0.25, straight below the leaf, which comes to rest at z = 1.
    shadow->vPosition = JUX::VECTOR3(p->vPosition.x, p->vPosition.y, 0.25f);
  }
  if (p->vPosition.z < 10.0f) ParTypes[LEAF].bColorShift = 1;
  const float r = std::sqrt(p->vPosition.x * p->vPosition.x + p->vPosition.y * p->vPosition.y);
  if (r < 18.0f) {
    // A leaf right on the axis goes out along +x.
    const float ux = r > 0.0f ? p->vPosition.x / r : 1.0f, uy = r > 0.0f ? p->vPosition.y / r : 0.0f;
    // Pushes the leaf out of a column of radius 18 around the middle: (9, 12) has r = 15 and goes
    // to about (10.81, 14.41). The extra 0.01 keeps rounding from leaving it inside.
    p->vPosition.x = ux * 18.01f;
    p->vPosition.y = uy * 18.01f;
  }
  if (p->vPosition.z <= 1.0f) {
    p->vPosition.z = 1.0f;
    p->vVelocity = p->vAccel = p->vSpin = JUX::VECTOR3(0, 0, 0);
    // A landed leaf starts to fade, and the alpha test above removes it and its shadow below 0.1.
    // The splines go off so that they no longer carry it.
    p->Type.fAlphaSpeed = -0.4f;
    p->Type.bUseSplines = 0;
  }
}

}  // namespace MINIGAME_MG22
