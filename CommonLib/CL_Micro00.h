// Micro game 0, the diver's flip squares: twelve covered squares of two
// colours on a 4 by 3 grid; each flip pays 10 times the length of the current
// run of one colour (120 to 420 in all).
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"

namespace JUX {
class ANIMCONTROL;
}

class CL_MICRO_00 : public CL_MICROFRAME {
 public:
  // MODE_NULL stands both before Start and after Finish. MODE_RUNNING and MODE_FLIPPING alternate
  // once per square.
  enum MODE { MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_RUNNING, MODE_FLIPPING, MODE_ENDPAUSE };

  struct RBSQUARE {
    JUX::OBJECT* pRedSquares[2];   // [0] face, [1] cover
    JUX::OBJECT* pBlueSquares[2];
    // Null when the scene has no such node; the cursor then keeps its last position.
    JUX::OBJECT* pDummy;
    int iWhichColor;  // 0 red, 1 blue
    int bFlipped;
    JUX::OBJECT* pHolder;
    // Alpha of the face, from 0.01 when covered to 1 when open.
    float fExposed;
  };

  CL_MICRO_00();
  ~CL_MICRO_00() override;
  void Start(int player);
  void Move(float dt) override;

  MODE Mode = MODE_NULL;
  JUX::OBJECT* pPoles = nullptr;
  JUX::NODE* pRedSquares[2] = {};
  JUX::NODE* pBlueSquares[2] = {};
  RBSQUARE RBSquares[12] = {};
  JUX::OBJECT* pHighLight = nullptr;
  int iHighLightIndex = 0;
  int iNumFlipped = 0;
  int iCurrentScore = 0;
  // Pay of the latest flip: a multiple of 10, from 10 up to 60 for a run of six.
  int iBonusScore = 10;
  // Index of the last opened square, or -1 before the first flip.
  int iLastFlipped = -1;
  float fFlipRot = 0.0f;
  // Square the computer is heading for, or -1 when it has to choose one.
  int iAITargetIndex = -1;
  JUX::OBJECT* pDiverDummy = nullptr;
  JUX::OBJECT* pDiver = nullptr;
  JUX::OBJECT* pDiverHolder = nullptr;
  JUX::OBJECT* pFlash = nullptr;
  JUX::OBJECT* pFlashHolder = nullptr;
  JUX::VECTOR3 vecFlashOffset;
  JUX::ANIMCONTROL* pAnim = nullptr;
  float fAnimStart = 0.0f, fAnimEnd = 0.0f;
  float fDiverScale = 0.6f;
  float fFlashScale = 0.01f;
  // 2 while the flash grows, 1 while it shrinks, 0 at rest.
  int iFlashMode = 0;
  float fDiverRot = 0.0f, fDiverUD = 0.0f, fDiverLR = 0.0f;
  float fDiverAlpha = 0.01f, fDiverAccel = 0.0f;
  JUX::NODE* pBubbleModel = nullptr;
  float fNextBubble = 0.0f;
  int bSpawnBubble = 0;
  CLP_TYPE BubblePar;
  JUX::NODE* pSMSharkModel = nullptr;
  JUX::NODE* pSMSquidModel = nullptr;
  // 0 to 5 are the row; 6 and 7 are used until the first flip.
  JUX::VECTOR3 vecTDummies[8];
  JUX::OBJECT* pTally[12] = {};
  float fTallyA[12] = {};
  float fTallyPulse = 0.0f;
  int bDoneScore = 0;

 private:
  void Load();
  void MoveRunning(float dt);
  void MoveFlipping(float dt);
  void StartFlip();
  void UpdateTally(float dt);
  void UpdateDiver();
};

extern CL_MICRO_00* CL_Micro_00;
