// Micro game 2, the octopus's face squares: twenty face-down squares hold
// nine pairs of faces, the octopus and the bonus face. A square whose twin is
// already face up scores a match worth 5 more than the one before; the bonus
// doubles the total and every later match; the octopus takes everything.
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Matrix.h"

namespace JUX {
class ANIMCONTROL;
}

class CL_MICRO_02 : public CL_MICROFRAME {
 public:
  enum MODE {
    MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_RUNNING, MODE_FLIPPING, MODE_BONUS, MODE_SHIPWRECK,
    MODE_ENDPAUSE
  };
  enum { FACE_OCTOPUS = 10, FACE_BONUS = 15 };

  struct FACESQUARE {
    JUX::OBJECT* pFace[15];
    JUX::OBJECT* pDummy;
    int iWhichFace;  // 1..15
    int bFlipped;
    JUX::OBJECT* pHolder;
    float fTurn;  // how far the holder is turned face up (0..pi)
  };

  CL_MICRO_02();
  ~CL_MICRO_02() override;
  void Start(int player);
  void Move(float dt) override;

  MODE Mode = MODE_NULL;
  JUX::OBJECT* pScene = nullptr;
  JUX::ANIMCONTROL* pAnim = nullptr;
  JUX::VECTOR3 vecSquarePositions[20];
  JUX::NODE* pFaceModels[15] = {};
  JUX::OBJECT* pCups[22] = {};
  float fSuckerScale[22] = {};
  float fSuckerSin[22] = {};
  JUX::MATRIX matSuckers[22];
  FACESQUARE FaceSquares[20] = {};
  JUX::OBJECT* pHighLight = nullptr;
  int iHighLightIndex = 0, iNumFlipped = 0, iCurrentScore = 0;
  int iBonusScore = 5;
  int iLastFlipped = -1;
  float fFlipRot = 0.0f;
  int iAITargetIndex = -1;
  int iAITargetScore = 0;
  JUX::OBJECT* pSparkle = nullptr;
  JUX::OBJECT* pSparkleDummy[14] = {};
  int iActiveSparkle = -1;
  float fNextSparkle = 2.0f;
  float fSparkleAnimTime = 0.0f;
  float fSparkleTurn = 0.0f;
  JUX::OBJECT* pMouthAnim = nullptr;
  JUX::OBJECT* pEyeAnim = nullptr;
  JUX::OBJECT* pBrowAnim = nullptr;
  float fMouth = 0.0f, fEyes = 0.0f, fBrows = 1.0f;
  int bAngry = 0, bMatching = 0;
  int bGot2x = 0, bBonusPulsing = 0, iBonusSquare = -1;
  float fBonusPulse = 0.0f;
  JUX::OBJECT* pInvisible = nullptr;
  CLP_TYPE InkPar;

 private:
  void Load();
  void MoveRunning(float dt);
  void MoveFlipping(float dt);
  void TurnSquare();
  void GoOnOrEnd();
  void EndGame();
  void MoveDecor(float dt);
};

extern CL_MICRO_02* CL_Micro_02;
