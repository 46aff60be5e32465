// The pachinko machine that gives every board turn its move count, shown in
// its own viewport slot over the board. The player pulls the launcher back
// with A and lets go; the ball shoots up, falls through eleven pegs (one a
// spinner) and settles in one of six holes worth 2, 3, 4, 5, 6 and 9 squares,
// dealt anew for every roll. Two credit coins pay the player when the ball
// touches them. L and R nudge the machine while the ball runs; the third
// nudge is a TILT and the roll is worth 1. A hypnotised player's roll is
// played with the hypnotiser's pad; a computer pad pulls and nudges by itself.
// The board calls Start, polls GetResult every frame and calls Stop.
// One instance, CL_Pachinko, made by the staged loading and kept for the run.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class ANIMCONTROL;
}

#define MAXNUM_PEGS 11
#define PACHINKO_NUMHOLES 6
#define PACHINKO_NUMCOINS 2
#define PACHINKO_NUMFISH 5
#define PACHINKO_NUMSPONGES 6
#define PACHINKO_NUMCHARS 6

// One peg: a plain peg and a spinner model, only one of them shown and
// collided with.
class PEG : public JUX::OBJECT {
 public:
  PEG();
  JUX::OBJECT* pPegHolder;
  JUX::OBJECT* pSpinnerHolder;
  int bSpinner;
  float fSpinnerSpeed;  // radians per second
  float fSpinnerRot;    // radians, 0 to 2 pi
};

class CL_PACHINKO : public JUX::OBJECT {
 public:
  enum MODE {
    MODE_NULL = 0,
    MODE_WAITINGTOBEGIN = 1,
    MODE_RUNNING = 2,
    MODE_SETTLED = 3,
    MODE_TILT = 4,  // declared; a TILT is kept in bTilted while the mode stays running
  };
  enum TD {
    PACHINKO_TILT_NONE = 0,
    PACHINKO_TILT_LEFT = 1,
    PACHINKO_TILT_RIGHT = 2,
  };

  CL_PACHINKO();
  ~CL_PACHINKO() override;
  void Move(float dt) override;

  void Load();
  // One roll for player slot 0 to 3 (a higher slot has no hypnotiser and no
  // half move).
  void Start(int slot);
  // The move count once the roll is over, else -1.
  int GetResult() const { return IsDone ? Result : -1; }
  void Stop();

  // One step of at most 1/60 s, and its parts.
  void RealMove(float dt);
  void HandlePegs(float dt);
  static int GetQuadrant(float angle);
  void HandleSponges(float dt);
  void HandleFish(float dt);
  void HandleNeon(float dt);

  JUX::OBJECT* objBoard;  // the machine model, an animation control
  JUX::OBJECT* objBoardChar[PACHINKO_NUMCHARS];
  JUX::OBJECT* pLeftEye[PACHINKO_NUMCHARS];
  JUX::OBJECT* pRightEye[PACHINKO_NUMCHARS];
  JUX::OBJECT* objCollide;
  JUX::OBJECT* objNewCollide;  // holder of the pegs
  JUX::OBJECT* objBall;
  JUX::OBJECT* objBallShadow;
  PEG* objPegs[MAXNUM_PEGS];
  int IsDone;
  int ControllerIx;  // the pad that plays the roll
  int CharIx;        // the roller's character
  float Time;        // mode timer, also the tilt flash's
  int iScores[PACHINKO_NUMHOLES];
  JUX::VECTOR3 vecScorePos[PACHINKO_NUMHOLES];
  JUX::OBJECT* pDigits[PACHINKO_NUMHOLES];  // holder j shows value j of iScoreVals
  JUX::OBJECT* pBallDummy;
  JUX::ANIMCONTROL* pAnim;  // its Time is the launcher's position
  float fPower;             // 0.4 to 1.0 once released, 0 before
  float fEyeRot[2];
  int iOriginalController;  // the slot the roll is for
  float fMainRot, fMainScale;
  MODE Mode;
  int Result;
  JUX::VECTOR3 vecBallPos;
  JUX::VECTOR3 vecBallVel;  // units per step
  JUX::OBJECT* pHolder;
  float fBallRadius;
  int iPullBackKey;
  float fSettledTime;  // the ball has been slow this long without settling
  JUX::VECTOR3 vecCollideOffset;
  int iHoleSettled;
  float fLastCollisionSound;
  int bPlayedGateHitSound;
  int iNumTilts;
  int bTiltFlash;
  JUX::OBJECT* pBacking;
  JUX::OBJECT* pBorderLights;
  JUX::OBJECT* pBackDrop;
  int bTilted;
  JUX::OBJECT* pDigitRN[PACHINKO_NUMHOLES];  // its value
  JUX::OBJECT* pDigitTN[PACHINKO_NUMHOLES];  // 1, after a tilt
  JUX::OBJECT* pDigitSN[PACHINKO_NUMHOLES];  // 9, super move
  JUX::OBJECT* pDigitHF[PACHINKO_NUMHOLES];  // its halved value
  float fAITiltTime[3];  // seconds after launch
  float fBallTimer;      // seconds since launch
  int bAITiltedRight, bAITiltedLeft;
  float fPegFlash[MAXNUM_PEGS];
  int bMovedOnce;  // 0 during the first sub-step of a frame
  JUX::OBJECT* objCCHolder[PACHINKO_NUMCOINS];
  JUX::OBJECT* objCC[PACHINKO_NUMCOINS];
  int iCCVal[PACHINKO_NUMCOINS];  // 0 once collected
  int iCCPosIndex[PACHINKO_NUMCOINS];
  float fCCA[PACHINKO_NUMCOINS], fCCB[PACHINKO_NUMCOINS], fCCC[PACHINKO_NUMCOINS];
  TD eTiltDirection;
  float fTiltPower;  // 0 to pi
  float fBoardOffset;
  JUX::VECTOR3 vecCharDummy;
  JUX::OBJECT* pFish[PACHINKO_NUMFISH];
  JUX::VECTOR3 vecFish[PACHINKO_NUMFISH];
  float fFishUD[PACHINKO_NUMFISH], fFishRot[PACHINKO_NUMFISH];
  float fFishUDSpeed[PACHINKO_NUMFISH], fFishRotSpeed[PACHINKO_NUMFISH];
  JUX::OBJECT* pSponge[PACHINKO_NUMSPONGES];
  float fSpongeWave[PACHINKO_NUMSPONGES], fSpongeWaveSpeed[PACHINKO_NUMSPONGES];
  JUX::VECTOR3 vecSpongePos[PACHINKO_NUMSPONGES];
  float fBorderTime;
  int bAIIsPulling;
  float fAIPullTo;

 private:
  void BuildDigits();
  void BuildCoins();
  void DealHoles(int halfMove);
  void StartCoins();
  void ShowDigitSet(int which);
  void PromptForRoll();
  void MoveCoins(float dt);
  void MoveEyes(float dt);
  void MoveNudge(float dt);
  void FlashTilt();
  void WaitToBegin(float dt, unsigned int pressed);
  void RunBall(float dt, unsigned int pressed);
  void BounceBall();
  void CollectCoins();
  void StartNudge(unsigned int pressed);
  void CheckSettle(float dt, float speed);
  void Settle(int hole);
  void RollToHole(float dt);
  int PadIsHuman() const;
};

// The roll's value as the player gets it: 9 in super-move mode, else 1 after
// a tilt, else the hole's value; halved (rounded down) for a half move.
int Pachinko_RollValue(int holeValue, int tilted, int superMove, int halfMove);

extern CL_PACHINKO* CL_Pachinko;
