// Micro game 4, the two spinners: a lever spins the left wheel (values 25 to
// 99); the player takes that value or spins the right wheel, whose multiplier
// (0 to 5) gives the total (0 to 495). A pointer rides the wheels' pegs, a
// gauge needle follows the running value, and a total above 350 fills the
// gauge with a burst of steam.
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"

namespace JUX {
class ANIMCONTROL;
}

class CL_MICRO_04 : public CL_MICROFRAME {
 public:
  enum MODE {
    MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_CHARGING1, MODE_SPINNING1, MODE_CHARGING2,
    MODE_SPINNING2, MODE_SHIPWRECK, MODE_ENDPAUSE
  };

  CL_MICRO_04();
  ~CL_MICRO_04() override;
  void Start(int player);
  void Move(float dt) override;
  float GetSegmentValue(int wheel) const { return fWheelScores[wheel][iCurrentSegment]; }
  float GetClickerDeflection(int wheel);
  void HandleGaugeNeedle(float dt);
  // The computer's chance to take the first value, by that value: stops
  // when JUX::Random(100) is at most the limit (-1: never).
  static int QuitLimit(int interim);

  MODE Mode = MODE_NULL;
  JUX::OBJECT* pScene = nullptr;
  JUX::OBJECT* pWheelDummy[2] = {};
  JUX::OBJECT* pWheel[2] = {};
  JUX::OBJECT* pClicker[2] = {};
  float fLeverPosition = 0.0f;
  float fSpinPower = 0.0f;
  float fAIPressFor = 0.0f;
  float fWheel1Rot = 0.0f, fWheel2Rot = 0.0f;
  float fWheelScores[2][16] = {};
  int iLastVal1 = 0;
  float fLastVal = 0.0f;
  int iCurrentScore = 0;
  float fLogical = 0.0f;
  JUX::OBJECT* pText[2][16] = {};
  JUX::OBJECT* pTextHolder[2][16] = {};
  int bAIIsHolding = 0, bAIWillQuit = 0;
  float fClickerDeflection = 0.0f, fLastDeflection = 0.0f;
  float fPrevKick = 0.0f;  // the last kick returned, kept across both wheels
  int iCurrentWheel = 2, iCurrentSegment = 0;
  JUX::VECTOR3 vecWheel1Pos, vecWheel2Pos;
  JUX::NODE* pNumberModel = nullptr;
  float fMainNeedleAngle = 0.0f;
  float fWheelDepth = 50.0f;
  float fGNAngle = 0.0f, fGNTarget = 0.0f;
  // Reset with the rest at every start; the steam and the needle's wobble
  // have their own places here.
  float fSecret = 0.0f;
  float fNeedleWave = 0.0f;
  JUX::ANIMCONTROL* pAnim = nullptr;
  JUX::OBJECT* pMainNeedle = nullptr;
  JUX::OBJECT* pGaugeNeedle = nullptr;
  CLP_TYPE SteamPar;
  JUX::OBJECT* pGauge = nullptr;
  CLP_TYPE Steam2Par;
  int bBigWin = 0;

 private:
  void Load();
  void ShowLabels();
  void MoveCharging(float dt, int second);
  void MoveSpinning(float dt, int second);
  void SetLever(int second);
};

extern CL_MICRO_04* CL_Micro_04;
