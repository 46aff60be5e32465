// What floats on a square: credits with rolling digits, a pick-up, a favour, a
// door's minigame emblem or one of the one-shot danger effects; and the
// lost-and-found icon's display of what the pot holds.
#pragma once

#include "BoardLib/BoardEnums.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

struct NUMBERGROUP;

class BILANDFINFO {
 public:
  BILANDFINFO() = default;
  ~BILANDFINFO();
  void Init(JUX::OBJECT* model);
  // Follows the shared pot: the coin while it holds credits, one favour per
  // colour it holds.
  void Update();
  void Move(float) {}

  JUX::OBJECT* objObject[4] = {};  // 0-2 favours of colour 0-2, 3 the credits
  JUX::OBJECT* objBeads[4] = {};
};

class BOARDSQUARE;

class BOARDICON : public JUX::OBJECT {
 public:
  BOARDICON();
  ~BOARDICON() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  void Init(BOARDICONTYPE type, int color);
  void Free();
  void ReRoll();
  void SetCreditValue(int n) { iCreditValue = n; }
  void SetIconActive(int a);
  JUX::OBJECT* GetBeadPointer() const { return objBead; }
  JUX::VECTOR3 GetBeadPosition() const;
  int IconIsFalling() const { return CurRiseAmount > HalfRiseAmount; }
  void SetIconFlyingUp() { Mode = BOARDICONMODE_FLYINGUP; }
  void SetIconNormal() {
    Mode = BOARDICONMODE_NORMAL;
    CurAltitude = 0.0f;
  }
  void AddAltitude(float amount, float max) {
    MaxAltitude = max;
    CurAltitude += amount;
  }
  float GetAltitude() const { return CurAltitude; }
  int DangerEffectDone() const { return boolDangerEffectDone; }
  BOARDICONTYPE GetType() const { return Type; }
  int GetColor() const { return Color; }
  void SetColor(int c) { Color = c; }

  BOARDICONMODE Mode;
  BOARDICONTYPE Type;
  int Color;
  int intWhich;
  JUX::OBJECT* objIconParent;
  JUX::OBJECT* objIcon;
  JUX::ANIMCONTROL* acIcon;
  float acIconEndTime;
  float acSpeed;
  int boolDangerEffectDone;
  float TextureAnimTime, TextureAnimSpeed;
  float AlphaTime, AlphaSpeed;
  float CurRiseAmount, HalfRiseAmount, RiseSpeed;
  JUX::OBJECT* objCautionSquares[8];
  float fltAlpha[8];
  JUX::OBJECT* objIconExtra;
  JUX::OBJECT* objBead;
  JUX::OBJECT* pSquareLoc;
  float CurRotationZ, CurPositionZ, CurVelocityZ;
  float CurAltitude, MaxAltitude;
  int FloatsAndBobs, CycleColors, HasScalePulse, HasAlphaPulse, HasTextureAnim, HasLoopingAnim, HasDelayedAnim;
  float ColorCycleTime;
  int ColorCycleColor;
  JUX::VECTOR4 ColorCycleSrcColor, ColorCycleDesColor;
  float ScalePulseTime, ScalePulseSpeed;
  float AlphaPulseTime, AlphaPulseSpeed;
  JUX::OBJECT* objAlphaPulse;
  float DelayedAnimTime, DelayedAnimDuration;
  int IsActive;
  NUMBERGROUP* pCreditNumbersFront;
  NUMBERGROUP* pCreditNumbersBack;
  int iCreditValue;
  float fResetCreditTimer;
  JUX::OBJECT* pDigitHolder;
  float fCreditRot, fCreditIntensity, fCreditRot2, fCRSpeed;
  BILANDFINFO* LostAndFoundInfo;
  // The square that holds the icon (none for an icon of its own): told when
  // the icon takes a type, so that a square passed by as inert walks again.
  BOARDSQUARE* Square = nullptr;

 private:
  void MoveOnlyWithType();
  void BuildModel(float& z, bool& shadow);
  void MakeCautionMarkers();
  void MakeCreditWheels();
  void MoveDanger(float dt);
  void SpawnAtSquare(int kind, int count, const float* height);  // kind: an EMITTER_TYPE
  void MoveCredit(float dt);
  // Whether the walk would draw nothing of the icon nor of its shadow, and
  // leave nothing behind that anyone reads (BoardIconSight.cpp).
  bool OutOfSight(unsigned int rflags) const;
  // The reach of the model's copy, kept for the copy and its pieces it was
  // worked out for.
  mutable const JUX::OBJECT* SightOf = nullptr;
  mutable const JUX::NODE* SightFirst = nullptr;
  mutable float SightFar = 0.0f;
  mutable bool SightCasts = false;
  mutable bool SightBounded = false;
};
