// A beaker of Zadezozo Zedezavur: each player owns two, used in turn, one on
// the player's bead of the belt while the other is off stage. It holds the
// player's round: which layer of the recipe is being poured, how much of
// each colour went in, how high the fluid stands, and the checks that make a
// layer right or blow the beaker up. It reads the player's controller from
// the dispenser above it, scores a successful test, and shows the fluid, the
// target lines, bubbles, explosions and the success model (DudeFx.cpp).
#pragma once
#include "MG17/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLP_MANAGER;

namespace MINIGAME_MG17 {

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float BUBBLE_DELAY = 0.11f;
  static constexpr float AGITATION_DELAY = 0.45f;
  static constexpr float MIN_INNER_SLURP_SPEED = 0.19f;
  static constexpr float MAX_INNER_SLURP_SPEED = 0.28f;
  static constexpr float MIN_OUTER_SLURP_SPEED = 0.13f;
  static constexpr float MAX_OUTER_SLURP_SPEED = 0.23f;
  static constexpr int MAX_BLOW_UP_COUNT = 14;
  static constexpr float SUCCESS_ALPHA_SPEED = 5.4f;

  DUDE(int Index_, int iWhichOne_, JUX::OBJECT* pModel_, JUX::OBJECT* pSlurpee_, JUX::OBJECT* pBlueLine_,
       JUX::OBJECT* pRedLine_, JUX::OBJECT* pGreenLine_, JUX::OBJECT* pYellowLine_, JUX::OBJECT* pSuccessBlue_,
       JUX::OBJECT* pSuccessRed_, JUX::OBJECT* pSuccessGreen_, JUX::OBJECT* pSuccessPurple_,
       JUX::OBJECT* pFluidRing_);
  ~DUDE() override;
  void Move(float dt) override;

  void Reward();
  void MoveSuccessFx(float dt);
  void DrainFluid(float dt);
  void RollOff(float dt);
  void ResetOther();
  void Reset();
  // The value of the mixture, 0 to 100; also sums the layers' errors.
  float CheckCompound();
  void RaiseFluid(float dt);
  void Mix(JUX::VECTOR4 color);
  // Layer k against its line: with bCapOverflow_ not over 1.35 of it, else within 0.35.
  int CheckChemical(int iTheLine_, int bCapOverflow_);
  void BlowUp();
  void DoAgitationFx(float dt);

  // How far layer k is filled, 1 exactly to its line (its share of all that
  // was poured, times the fluid's height, over the layer's thickness).
  float Ratio(int k) const;
  float Height() const { return FluidHeight(v3SlurpScale.z); }

  int Index = 0;
  int iWhichOne = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pBlueLine = nullptr;
  JUX::OBJECT* pRedLine = nullptr;
  JUX::OBJECT* pGreenLine = nullptr;
  JUX::OBJECT* pYellowLine = nullptr;
  JUX::OBJECT* pFluidRing = nullptr;
  JUX::OBJECT* pFluidRingGlow = nullptr;
  JUX::OBJECT* pFluidRingPlain = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int bActive = 1;
  JUX::OBJECT* pSlurpee = nullptr;
  JUX::VECTOR3 v3SlurpPos = JUX::VECTOR3(0, 0, 0.8f);
  JUX::VECTOR3 v3SlurpScale = JUX::VECTOR3(0.95f, 0.95f, 0);
  JUX::OBJECT* pSlurpeeInner = nullptr;
  JUX::OBJECT* pSlurpeeOuter = nullptr;
  float fDripAmt = 0.0f;
  int bDone = 0;
  float fErrorAmount = 0.0f;
  int iChemicalsPoured = 0;
  COLOR LastColorPoured = CHEMICALS;
  CHEMICAL xlShake[kLayers];
  float fExpectedHts[kLayers] = {};
  CLP_MANAGER* pYourParticles = nullptr;
  JUX::VECTOR4 v4RGBMix;
  JUX::VECTOR4 v4LastRGBMix;
  JUX::OBJECT* pSuccessFx[4] = {};   // plain
  JUX::OBJECT* pSuccessFx2[4] = {};  // low
  JUX::OBJECT* pSuccessFx1[4] = {};  // medium
  JUX::OBJECT* pSuccessFx0[4] = {};  // high
  int bSuccessHigh = 0, bSuccessMedium = 0, bSuccessLow = 0;
  int iSuccessModelToUse = 0;
  float fSuccessAlpha = 0.0f;
  float fSuccessSpinSpeed = 0.0f;
  float fFluidRingTimer = 0.0f;
  JUX::VECTOR4 v4LastColorPoured;
  float fTrembleTimer = -1.0f;
  int bRockLeft = 0;
  int iBlowUpCounter = 0;
  float fBubbleTimerDelay = 0.0f, fAgitationDelay = 0.0f, fVaporTimer = 0.0f;
  float fInnerScroll = 0.0f, fOuterScroll = 0.0f, fSuccessScroll = 0.0f;

 private:
  void Test();
  void PourFrame(float dt);
  void Drops();
  void Tremble(float dt);
  void ApplyFluid();
  void SetFluidColor(const JUX::VECTOR4& c);
  JUX::OBJECT* LineOf(int color) const;
  JUX::OBJECT* ShownSuccessModel() const;
  // The points of a successful test, with the bonus, each rising over the bead.
  void ScoreTest(int points);
};

}  // namespace MINIGAME_MG17
