#include "MG17/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG17/Dispenser.h"
#include "MG17/MiniMain.h"

namespace MINIGAME_MG17 {

namespace {
constexpr float kPerfectError = 0.35f;   // a layer within this of its line is right
constexpr float kOverflow = 1.35f;       // a layer poured past this share of its line is spoilt
constexpr float kTestError = 1.4f;       // the largest total error a test passes with
constexpr float kFillPerFrame = 122.71847f;  // a full stream's fill per frame is 1 / this
constexpr int kBonus = 10;
const float kZSortSuccess = 9000.0f;
}  // namespace

DUDE::DUDE(int Index_, int iWhichOne_, JUX::OBJECT* pModel_, JUX::OBJECT* pSlurpee_, JUX::OBJECT* pBlueLine_,
           JUX::OBJECT* pRedLine_, JUX::OBJECT* pGreenLine_, JUX::OBJECT* pYellowLine_, JUX::OBJECT* pSuccessBlue_,
           JUX::OBJECT* pSuccessRed_, JUX::OBJECT* pSuccessGreen_, JUX::OBJECT* pSuccessPurple_,
           JUX::OBJECT* pFluidRing_)
    : Index(Index_ & 3),
      iWhichOne(iWhichOne_ & 1),
      pModel(pModel_),
      pBlueLine(pBlueLine_),
      pRedLine(pRedLine_),
      pGreenLine(pGreenLine_),
      pYellowLine(pYellowLine_),
      pFluidRing(pFluidRing_),
      pSlurpee(pSlurpee_) {
  MINIGAME* mg = MINIGAME::Live();
  pFluidRingGlow = MGB_FindObject(pFluidRing, "Fluid_Ring01");
  pFluidRingPlain = MGB_FindObject(pFluidRing, "Fluid_Ring");
  pSlurpeeInner = MGB_FindObject(pSlurpee, "Fluid_Inner");
  pSlurpeeOuter = MGB_FindObject(pSlurpee, "Fluid_Outer");
  JUX::OBJECT* plain[4] = {pSuccessBlue_, pSuccessRed_, pSuccessGreen_, pSuccessPurple_};
  for (int k = 0; k < 4; ++k) {
    pSuccessFx0[k] = MGB_CloneObject(mg->pSuccessFx0[k], 1);
    pSuccessFx1[k] = MGB_CloneObject(mg->pSuccessFx1[k], 1);
    pSuccessFx2[k] = MGB_CloneObject(mg->pSuccessFx2[k], 1);
    pSuccessFx[k] = plain[k];
  }
  for (JUX::OBJECT* o : {pModel, pSlurpee, pBlueLine, pRedLine, pGreenLine, pYellowLine, pFluidRing}) MGB_Attach(this, o);
  for (int k = 0; k < 4; ++k)
    for (JUX::OBJECT* o : {pSuccessFx0[k], pSuccessFx1[k], pSuccessFx2[k], pSuccessFx[k]}) MGB_Attach(this, o);
  pYourParticles = new CLP_MANAGER(mg->pPool);
  *this += pYourParticles;
  if (pModel) SetObjectAlpha(pModel, 0.4f);
  v3SlurpPos = JUX::VECTOR3(0, 0, 0.8f);
  v3SlurpScale = JUX::VECTOR3(0.95f, 0.95f, 0);
  ApplyFluid();
  for (JUX::OBJECT* o : {pFluidRingGlow, pFluidRingPlain})
    if (o) SetObjectAlpha(o, 0.65f);
  // Glass behind everything of the beaker, the fluid's layers and ring
  // before it, the lines before all.
  if (pModel) pModel->ZSortBias = 10000.0f;
  if (pSlurpeeInner) pSlurpeeInner->ZSortBias = -14250.0f;
  if (pSlurpeeOuter) pSlurpeeOuter->ZSortBias = -14000.0f;
  if (pFluidRing) pFluidRing->ZSortBias = -14500.0f;
  for (int k = 0; k < 4; ++k)
    for (JUX::OBJECT* o : {pSuccessFx0[k], pSuccessFx1[k], pSuccessFx2[k], pSuccessFx[k]})
      if (o) o->ZSortBias = kZSortSuccess;
  for (JUX::OBJECT* o : {pBlueLine, pRedLine, pGreenLine, pYellowLine})
    if (o) o->ZSortBias = -15000.0f;
  // The second beaker waits out of sight.
  vRotation = JUX::VECTOR3(0, 0, 0);
  vPosition = iWhichOne > 0 ? JUX::VECTOR3(0, 200, 0) : JUX::VECTOR3(0, 0, 0);
  Reset();
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

JUX::OBJECT* DUDE::LineOf(int color) const {
  switch (color) {
    case RED: return pRedLine;
    case GREEN: return pGreenLine;
    case BLUE: return pBlueLine;
    case YELLOW: return pYellowLine;
    default: return nullptr;
  }
}

void DUDE::ApplyFluid() {
  if (!pSlurpee) return;
  pSlurpee->Transform.SetScale(v3SlurpScale);
  pSlurpee->Transform.SetTranslation(v3SlurpPos);
}

void DUDE::SetFluidColor(const JUX::VECTOR4& c) {
  if (pSlurpee) pSlurpee->SetColorScale(c);
}

void DUDE::ResetOther() {
  fTrembleTimer = -1.0f;
  // The first blow-up on a fresh beaker always shows the big explosion.
  iBlowUpCounter = MAX_BLOW_UP_COUNT + 1;
  vRotation = vPosition = JUX::VECTOR3(0, 0, 0);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void DUDE::Reset() {
  MINIGAME* mg = MINIGAME::Live();
  bActive = 1;
  iChemicalsPoured = 0;
  bDone = 0;
  fErrorAmount = 0.0f;
  fBubbleTimerDelay = fAgitationDelay = fVaporTimer = 0.0f;
  LastColorPoured = CHEMICALS;
  float below = kFloor;
  for (int k = 0; k < kLayers; ++k) {
    const CHEMICAL& layer = mg->xlSlurpee[k];
    if (JUX::OBJECT* line = LineOf(layer.color)) line->Transform.SetTranslation(JUX::VECTOR3(0, 0, layer.fZPos));
    xlShake[k] = CHEMICAL();
    xlShake[k].color = layer.color;
    fExpectedHts[k] = layer.fZPos - below;
    below = layer.fZPos;
  }
  v3SlurpScale.z = 0.0f;
  ApplyFluid();
  v4RGBMix = v4LastRGBMix = JUX::VECTOR4(0, 0, 0, 0);
  SetFluidColor(v4RGBMix);
  fDripAmt = 0.0f;
  for (int k = 0; k < 4; ++k)
    for (JUX::OBJECT* o : {pSuccessFx0[k], pSuccessFx1[k], pSuccessFx2[k], pSuccessFx[k]})
      if (o) o->SetRender(0);
  bSuccessHigh = bSuccessMedium = bSuccessLow = 0;
  if (pFluidRing) {
    pFluidRing->Transform.SetTranslation(JUX::VECTOR3(0, 0, kFloor));
    pFluidRing->SetRender(1);
  }
  fFluidRingTimer = 1.5f * MGB_PI;
}

float DUDE::Ratio(int k) const {
  if (k < 0 || k >= kLayers || !(fExpectedHts[k] > 1e-6f)) return 0.0f;
  return xlShake[k].fPercentage * Height() / fExpectedHts[k];
}

int DUDE::CheckChemical(int iTheLine_, int bCapOverflow_) {
  if (iTheLine_ < 0 || iTheLine_ >= kLayers) return 0;
  const float r = Ratio(iTheLine_);
  xlShake[iTheLine_].fPercentage = r;
  if (bCapOverflow_) return r <= kOverflow;
  return std::fabs(1.0f - r) < kPerfectError;
}

float DUDE::CheckCompound() {
  fErrorAmount = 0.0f;
  float points = 0.0f;
  for (int k = 0; k < kLayers; ++k) {
    const float r = Ratio(k);
    xlShake[k].fPercentage = r;
    const float e = std::fabs(1.0f - r);
    fErrorAmount += e;
    // 25 for an exact layer, falling to 10 at the edge of right.
    if (e < kPerfectError) points += 25.0f - 15.0f * e / kPerfectError;
  }
  return points;
}

void DUDE::Mix(JUX::VECTOR4 color) {
  float sum = 0.0f;
  for (const CHEMICAL& c : xlShake) sum += c.fAmount;
  if (sum > 0.0f)
    for (CHEMICAL& c : xlShake) c.fPercentage = c.fAmount / sum;
  if (iChemicalsPoured == 0) {
    v4RGBMix = color;
  } else {
    // The fluid turns from its colour when the layer began to the new one
    // as the layer fills to its line.
    const float t = Ratio(iChemicalsPoured);
    if (t <= 1.0f)
      for (int i = 0; i < 4; ++i) v4RGBMix.v[i] = color.v[i] * t + v4LastRGBMix.v[i] * (1.0f - t);
  }
  for (int i = 0; i < 3; ++i)
    if (v4RGBMix.v[i] > 1.0f) v4RGBMix.v[i] = 1.0f;
  v4RGBMix.a = xlShake[0].fAmount > 0.0f ? 0.41f : 0.0f;
  SetFluidColor(v4RGBMix);
}

void DUDE::RaiseFluid(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DISPENSER* disp = mg->pDispensers[Index];
  if (pFluidRing) pFluidRing->Transform.SetTranslation(JUX::VECTOR3(0, 0, Height() + 0.27f));
  // Per frame: a full stream fills the beaker in 135 frames.
  v3SlurpScale.z += (disp ? disp->Strength() : 0.0f) / kFillPerFrame;
  const COLOR c = disp ? disp->GetColor() : CHEMICALS;
  for (CHEMICAL& layer : xlShake)
    if (layer.color == c) layer.fAmount += 2.0f * dt;
  ApplyFluid();
  fBubbleTimerDelay -= dt;
  if (v3SlurpScale.z > 0.05f && fBubbleTimerDelay < 0.0f) {
    CLP_TYPE& b = ParTypes[BUBBLE];
    b.iFlags[0] = Index;
    b.iFlags[1] = iWhichOne;
    b.vColors[0] = BubbleColor(v4LastColorPoured);
    if (pYourParticles) pYourParticles->Spawn(b, JUX::VECTOR3(0, 0, Height() - 1.0f), 2);
    fBubbleTimerDelay = BUBBLE_DELAY;
  }
}

void DUDE::ScoreTest(int points) {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 at = mg->BeadPosition(Index) + JUX::VECTOR3(0, -4, 13.5f);
  const CHARIX who = static_cast<CHARIX>(mg->iCharacter[Index]);
  POPUPSCOREMANAGER* popups = mg->pPopUpScoreManager[0];
  ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(0, 0, 10);
  mg->AddScore(Index, points);
  if (popups) popups->Spawn(ParTypes[SCORE], at, points, who);
  ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(0, -3, 0);
  mg->AddScore(Index, kBonus);
  if (popups) popups->Spawn(ParTypes[SCORE], at, kBonus, who);
}

// The test button: a full mixture near enough its lines wins; anything else
// in the beaker blows it up; an empty beaker ignores the button.
void DUDE::Test() {
  MINIGAME* mg = MINIGAME::Live();
  const int points = static_cast<int>(CheckCompound());
  if (fErrorAmount < kTestError && iChemicalsPoured == 3) {
    bDone = 1;
    int sound = BMG17A_AUDIO_SCORE0;
    if (points >= 90) {
      bSuccessHigh = 1;
      sound = BMG17A_AUDIO_SCORE3;
    } else if (points >= 80) {
      bSuccessMedium = 1;
      sound = BMG17A_AUDIO_SCORE2;
    } else if (points >= 70) {
      bSuccessLow = 1;
      sound = BMG17A_AUDIO_SCORE1;
    }
    mg->PlaySound(sound, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    ScoreTest(points);
    bActive = 0;
  } else if (v3SlurpScale.z > 0.0f) {
    BlowUp();
    Reset();
  }
}

void DUDE::PourFrame(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DISPENSER* disp = mg->pDispensers[Index];
  const COLOR c = disp->GetColor();
  fDripAmt += dt;
  if (c != LastColorPoured) {
    // A new pour: the next layer, in its colour, over a layer below that is right.
    fDripAmt = 0.0f;
    if (LastColorPoured != CHEMICALS) iChemicalsPoured += 1;
    const int n = iChemicalsPoured;
    if (n == 0) {
      LastColorPoured = c;
    } else if (n < kLayers && c == xlShake[n].color && CheckChemical(n - 1, 0)) {
      LastColorPoured = c;
      v4LastRGBMix = v4RGBMix;
      mg->PlaySound(BMG17A_AUDIO_BUBBLES, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    } else {
      // A wrong colour, a layer below off its line, or a fifth colour.
      BlowUp();
      Reset();
    }
  } else {
    // The pour goes on: not past its line, and the first layer in its colour.
    const int n = iChemicalsPoured;
    const int ok = n > 0 ? CheckChemical(n, 1) : c == xlShake[0].color;
    if (!ok) {
      BlowUp();
      Reset();
    }
  }
  if (v3SlurpScale.z > kFull) {
    BlowUp();
    Reset();
  }
  // Also on the frame of a blow-up: a reset beaker still under the stream fills again.
  v4LastColorPoured = PureColor(c);
  RaiseFluid(dt);
  Mix(PureColor(c));
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DISPENSER* disp = mg->pDispensers[Index];
  if (disp && disp->bActive && bActive) {
    DoAgitationFx(dt);
    fFluidRingTimer += 6.5f * dt;
    const float p = (std::sin(fFluidRingTimer) + 1.0f) / 2.0f;
    if (pFluidRingGlow) SetObjectAlpha(pFluidRingGlow, 0.65f + 0.3f * p);
    if (pFluidRingPlain) SetObjectAlpha(pFluidRingPlain, 0.65f * (1.0f - p));
    if (disp->bAction1)
      Test();
    else if (disp->vJoy.x != 0.0f || disp->vJoy.y != 0.0f)
      PourFrame(dt);
    else
      Drops();
    Tremble(dt);
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  if (pYourParticles) pYourParticles->Move(dt);
}

}  // namespace MINIGAME_MG17
