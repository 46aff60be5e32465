// The props of Vaveva Zed, all about one player's wheel of five light
// sockets. CWheel holds the player's game: the socket turned to the pointer,
// resting, spinning by one socket, a light cycling, and what follows a stop
// (completion and its score, the bomb, the blast of the best opponent, the
// swap with it). CSocket shows one bulb, cycles its light like a wheel of
// fortune and locks on a wildcard that fits everything. CButton is the lamp
// that shows a locked socket, CTarget the two markers round the active
// socket, CLightCone the beam in its light's colour, CCycle the triangle wave
// that breathes them.
#pragma once
#include "MG29/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CL_SHADOWFONTSTRING;

namespace MINIGAME_MG29 {

class CButton;
class CSocket;
class CTarget;

// ---- A value running from mMin to mMax and back, mCyclePeriod seconds each way.
class CCycle {
 public:
  CCycle(float min = 0.0f, float max = 1.0f, float period = 1.0f, float start = 0.0f, float dir = 1.0f);
  // A start below min starts at a random place of the range.
  void Init(float min, float max, float period, float start, float dir);
  float Update(float dt);

  float mMin = 0.0f, mMax = 1.0f, mCur = 0.0f, mDir = 1.0f, mCycleTime = 0.0f, mCyclePeriod = 1.0f;
};

class CWheel : public JUX::OBJECT {
 public:
  CWheel(int index, JUX::OBJECT* model, float baseAngle);
  ~CWheel() override;

  // The player's frame: the wheel's state machine with the button pressed
  // this frame and the lever (1 forward, -1 back, 0 none); the animation the
  // player is to play.
  eANIM DoWheelState(int button, int lever, float dt);
  // The display's frame (the two ints are not used).
  void Move(int, int, float dt);

  // Spinning by one socket.
  void InitSpin(float dir);
  int SpinWheel(float dt);
  void AbortSpin();
  void LockRotateAngle(int socket);
  float LockAngle(int socket) const;
  static int GetNextSocket(int step, int socket);

  // Lights.
  void GetNewWheelSetup(int advance);
  void SetupSockets(const sWheelSetup* setup, int shift);
  void RandomizeWheelAfterBlast();
  void StopLightCycle(int forced);
  void SwapLights(CWheel* partner);
  const JUX::VECTOR3& GetCurrentLightRGB() const;
  CSocket* CurrentSocket() const { return mpSocket[mCurSocket]; }
  eLIGHT LightAt(int socket) const;

  // Evaluation and score.
  int CheckForWheelComplete() const;
  int GetWheelMultiplier() const;
  int GetWheelCompleteScore();
  int GetTimingScore() const;
  int EvaluateForBestScore(int withTime);
  int DoWheelComplete();
  // The computer player's test: 0 to stay on the socket, else the step (+1
  // or -1) to the socket it should spin to.
  int AISpinDecision();

  // Animations; each returns 1 when finished.
  int WheelCompleteAnim(float dt);
  int WheelBlasting(float dt);
  int WheelMasterBlasting(float dt);
  int MoveSwapWheel(float dt);

  // Places and display.
  void GetSocketPos(int socket, JUX::VECTOR3& out) const;
  void MoveAllSockets(float dt);
  void RaiseAllSocketPositions(float amount);
  void ResetAllSocketPositions();
  void SetScorePosition(int which);
  void InitFlashMode(int mode);
  void SetNewState(eWHEEL_STATE state, int subState);
  int TargetsShouldBeOn() const;
  void OmniLightOn();
  void OmniLightOff();

  eWHEEL_STATE mState = WS_INACTIVE;
  int mSubState = 0;
  int mValid = 0;
  int mIndex = 0;
  JUX::OBJECT* mpModel = nullptr;
  JUX::VECTOR3 mvPosition;
  JUX::VECTOR3 mvRotation;
  JUX::VECTOR3 mvOriginalPosition;
  float mBaseAngle = 0.0f;
  CButton* mpButton = nullptr;
  JUX::OBJECT* mpFxFlash = nullptr;
  float mFxFlashScale = 0.0f;
  int mFxFlashMode = 0;
  CSocket* mpSocket[kSockets] = {};
  int mCurSocket = 0;
  int mGotoSocket = -1;
  CTarget* mpTarget[2] = {};
  float mRotateAngle = 0.0f;
  float mBaseRotateSpeed = 0.0f;
  float mCurRotateSpeed = 0.0f;
  float mTravelAngle = 0.0f;
  float mSpinDir = 1.0f;
  int mLightCycleDir = 1;
  int mCircuitScore = 0;
  int mTimingScore = 0;
  int mTotalScore = 0;
  int mNumCompleteCircuits = 0;
  eLIGHT mMostLights = LIGHT0;
  float mCircuitTime = 0.0f;
  float mWorkCounter = 0.0f;
  CWheel* mpSwapWheel = nullptr;
  float mSwapSpeed = 0.0f;
  JUX::VECTOR3 mvScorePosition;
  CL_SHADOWFONTSTRING* fsScoreText[2] = {};
  float mScoreTimer = 0.0f;
  int mScoreState = 0;

 private:
  void Apply();
  void StopOnLight();
  void EndSwapOrBlast();
  void MoveScoreTexts(float dt);
  void MoveFlash(float dt);
  void PlayForPlayer(int sound) const;
};

class CSocket : public JUX::OBJECT {
 public:
  CSocket(int index, CWheel* wheel);
  ~CSocket() override;
  void SetLight(eLIGHT light);
  void ErrorCheckLight(int);
  static int IsLockable(eLIGHT light);
  int CheckForLocked(bool sound);
  void StartLightCycle();
  void DoLightCycle(float dt);
  int StopLightCycle(int forced);
  void IncLight(eLIGHT last);
  void SetNextChangeTime();
  void Raise(float amount);
  void MoveSocket(float dt);
  // The computer player's test: the light should be cycled again to fit the
  // wheel's majority colour.
  int AIShouldCycleSocket(eLIGHT majority) const;

  eLIGHT mLight = LIGHT0;
  JUX::OBJECT* pLights[MAX_MG29LIGHTS] = {};
  int mIndex = 0;
  JUX::VECTOR3 mvPosition;
  JUX::VECTOR3 mvRotation;
  JUX::VECTOR3 mvVelocity;
  CWheel* mpWheel = nullptr;
  float mTotalCycleTime = 0.0f;
  float mNextChangeTime = 0.0f;
  int mLocked = 0;

 private:
  void Apply();
};

class CButton : public JUX::OBJECT {
 public:
  CButton(int index, CWheel* wheel);
  ~CButton() override;
  void Move1(float);
  void TurnOn();
  void TurnOff();
  void SocketLocked();

  int mIndex = 0;
  JUX::OBJECT* mpModel = nullptr;
  JUX::VECTOR3 mvPosition;
  JUX::VECTOR3 mvRotation;
  eButtonState mState = BS_OFF;
  CWheel* mpWheel = nullptr;
};

class CTarget : public JUX::OBJECT {
 public:
  CTarget(int index, CWheel* wheel);
  ~CTarget() override;
  void SetPosition();
  void Move(float dt, int setPosition);

  int mIndex = 0;
  CWheel* mpWheel = nullptr;
  JUX::OBJECT* mpModel = nullptr;
  JUX::VECTOR3 mvPosition;
  JUX::VECTOR3 mvRotation;
  CCycle ScaleCycle;
};

class CLightCone : public JUX::OBJECT {
 public:
  CLightCone(int index, CWheel* wheel);
  ~CLightCone() override;
  void Move(float dt) override;

  int mIndex = 0;
  CWheel* mpWheel = nullptr;
  JUX::OBJECT* mpModel = nullptr;
  JUX::VECTOR3 mvPosition;
  JUX::VECTOR3 mvRotation;
  CCycle ScaleCycle;
};

// The colour of a light value (black for one outside the table).
const JUX::VECTOR3* pGetLightRGB(int light);

}  // namespace MINIGAME_MG29
