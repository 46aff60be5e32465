// Micro game 3, pearls for the mermaids: a pearl wanders over a tray of nine
// cups; dropped, it bounces into one. A mermaid takes it and pays the cup's
// value, the cup turns into a shark cup and every other cup gains 5; a pearl
// in a shark cup loses everything. The player may stop after any drop.
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"

namespace JUX {
class ANIMCONTROL;
}
class BENTO_SCORE;

class CL_MICRO_03 : public CL_MICROFRAME {
 public:
  enum MODE {
    MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_RUNNING, MODE_FALLING, MODE_REEL_BALL_IN,
    MODE_SCORING, MODE_SHIPWRECK, MODE_ENDPAUSE
  };
  // A pearl that has not settled in a cup after this long in the air or
  // rolling is taken by the cup nearest to it, so that a tray the pearl can
  // rest on outside the cups never holds up the board.
  static constexpr float kMaxFallSeconds = 6.0f;

  CL_MICRO_03();
  ~CL_MICRO_03() override;
  void Start(int player);
  void Move(float dt) override;
  // The credits won once done, -1 until then.
  int GetResult() const { return IsDone ? Result : -1; }
  void SetCupScore(int cup, int value) { iCupScores[cup] = value; }

  MODE Mode = MODE_NULL;
  JUX::OBJECT* pBento = nullptr;
  JUX::OBJECT* pCollision = nullptr;
  JUX::OBJECT* pBall = nullptr;
  JUX::OBJECT* pBallShadow = nullptr;
  JUX::OBJECT* pBallShadowY = nullptr;
  JUX::OBJECT* pBallShadowX = nullptr;
  JUX::OBJECT* pCupPointers[9] = {};
  BENTO_SCORE* pCupScores[9] = {};
  JUX::VECTOR3 vecCupPositions[9];
  int iCupScores[9] = {};
  JUX::OBJECT* pMermaids[9] = {};
  JUX::OBJECT* pSharks[9] = {};
  float fMermaidZ[9] = {}, fSharkZ[9] = {};
  float fSharkAnimTime[9] = {};
  JUX::ANIMCONTROL* pSharkAnim[9] = {};
  JUX::OBJECT* pFins[9] = {};
  float fFinAlpha[9] = {};
  JUX::VECTOR3 vecBallPos, vecBallLastPos, vecBallVel;
  float fBallDeflectionAngle = 0.0f, fBallDeflectionAngle2 = 0.0f;
  float fBallAlpha = 0.01f;
  float fBallSpin = 0.0f;
  JUX::VECTOR3 vecBallPosTarget, vecBallPosSource;
  int iLastCupHit = -1, iNumSameCupHits = 0, iNearestCupIndex = 0;
  int iAINumAttempts = 0;
  float fAIWaitToDropSecs = 0.0f;
  int iCurrentScore = 0;
  JUX::OBJECT* pWave[4] = {};
  JUX::VECTOR3 vecWavePos[4];
  float fWaveLR[4] = {}, fWaveUD[4] = {};
  JUX::NODE* pMermaidModel = nullptr;
  JUX::NODE* pSharkModel = nullptr;
  JUX::NODE* pHeartModel = nullptr;
  JUX::NODE* pStarModel = nullptr;
  JUX::NODE* pFinModel = nullptr;
  JUX::VECTOR3 vecPearlOff, vecMouthOff;
  CLP_TYPE HeartPar;
  float fFallTime = 0.0f;  // seconds in MODE_FALLING
  int bGotBall = 0, bHasSpawned = 0;
  float fMyQ = 0.0f;

 private:
  void Load();
  void HandleWaves(float dt);
  void HandleCups(float dt);
  void MoveRunning(float dt);
  void MoveFalling(float dt);
  void TakeBall();
  void MoveReelIn(float dt);
  void MoveScoring();
  void MoveBall(float dt);
};

extern CL_MICRO_03* CL_Micro_03;
