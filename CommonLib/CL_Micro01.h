// Micro game 1, the eel's flip triangles: nine doors on a 3 by 3 grid each
// hide a value and a lean; flipped against its lean a door pays twice its
// value, with its lean it costs the value and the eel shocks the player. Y
// stops with the total, which may be negative.
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Matrix.h"

namespace JUX {
class ANIMCONTROL;
}

class CL_MICRO_01 : public CL_MICROFRAME {
 public:
  enum MODE { MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_RUNNING, MODE_FLIPPING, MODE_ENDPAUSE };

  struct PMTRI {
    JUX::OBJECT* pDummy;
    JUX::OBJECT* pDoor;
    JUX::OBJECT* pJewel[2];
    JUX::ANIMCONTROL* pAnim;
    int iWhichOrientation;  // the lean: 0 or 1
    int bFlipped;
    JUX::OBJECT* pHolder;
    int iScore;
    float fWobble;
    int bWobble;
  };

  CL_MICRO_01();
  ~CL_MICRO_01() override;
  void Start(int player);
  void Move(float dt) override;

  MODE Mode = MODE_NULL;
  JUX::OBJECT* pPoles = nullptr;
  JUX::NODE* pDoorModel = nullptr;
  PMTRI PMTris[9] = {};
  JUX::OBJECT* pHighLightModel = nullptr;
  JUX::OBJECT* pHighLight = nullptr;
  int iHighLightIndex = 0;
  int iNumFlipped = 0;
  int iCurrentScore = 0;
  int iLastFlipped = -1;
  float fFlipRot = 0.0f;
  int iAITargetIndex = -1;
  int iPlayerFlipDirection = 0;
  JUX::ANIMCONTROL* pAnim = nullptr;
  JUX::OBJECT* pEel = nullptr;
  JUX::NODE* pDabloonModel = nullptr;
  float fEelScale = 0.01f, fEelAlpha = 0.01f;
  JUX::VECTOR3 vecDabloon;
  int bWinLoseDone = 0;
  JUX::MATRIX matCursor;
  JUX::VECTOR3 vecEelPos;
  float fEelSpeed = 100.0f;
  JUX::OBJECT* pSceneEel = nullptr;
  float fEelShakeTimer = 0.0f;
  JUX::VECTOR3 vecEelNorm, vecEelShake;
  JUX::OBJECT* pLeccy[4] = {};
  float fLeccyFlash[4] = {};
  float fLeccyRadius = 400.0f;
  JUX::NODE* pEelElectricModel = nullptr;
  JUX::OBJECT* pButLeft = nullptr;
  JUX::OBJECT* pButRight = nullptr;
  float fJewelGlow = 1.0f;
  CLP_TYPE CoinPar;
  float fTextureSlide = 0.0f;
  int bLossStarted = 0;  // the loss's sparks and rumble have started

 private:
  void Load();
  void MoveRunning(float dt);
  void MoveFlipping(float dt);
  void StartFlip(int direction);
  int Outcome(float dt);  // 1 once the outcome has played
  void TakeScore();
};

extern CL_MICRO_01* CL_Micro_01;
