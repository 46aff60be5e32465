// The players' cards: one card per player (face, chasing bulbs round the
// frame, credits on rolling digit wheels, favour counts per colour and a
// cycling text of the player's board effects) and the set of four that slides
// the cards off and on the screen and lines them up for the hypnodisc victim
// choice. The HUD owns the board's set; other screens make sets of their own.
#pragma once

#include "CommonLib/CL_NumberWheels.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

#define HUDCARD_NUMBULBS 15
#define HUDCARD_NUMFACES 6
#define HUDCARD_NUMDIGITS 4
#define HUDCARD_NUMEFFECTS 11

class CL_HUDCARD : public JUX::OBJECT {
 public:
  CL_HUDCARD();
  ~CL_HUDCARD() override;
  void Move(float dt) override;

  // player 0 to 3; compact: the face alone, without the credit card, the
  // favour counts and the effects text.
  void SetOwner(int player, int compact);
  void SetIsActive(int active) { IsActive = active; }
  int GetIsActive() const { return IsActive; }
  // The credit wheels jump straight to value.
  void SetDigitsNow(int value);
  void ShowEffectsText(int on) { EffectsTextActive = on; }

  // Where the card stands in its parent (the translation row of Transform).
  void SetPosition(float x, float y);
  float GetX() const { return Transform.m[3].x; }
  float GetY() const { return Transform.m[3].y; }

  JUX::OBJECT* objCardBG;
  JUX::OBJECT* objCardTriColor;
  JUX::OBJECT* objCardFrameCircle;
  JUX::OBJECT* objCardLightBulbs[HUDCARD_NUMBULBS][2];  // [b][0] unlit, [b][1] lit
  JUX::OBJECT* objCardCCFrame;
  JUX::OBJECT* objCardCH[HUDCARD_NUMFACES];
  float DefaultFaceScale;
  float FaceScaleTime;
  float FaceScaleSpeed;
  NUMBER* pNumber[HUDCARD_NUMDIGITS];  // owned by NumberGroup once added
  NUMBERGROUP NumberGroup;
  int PlayerIx;
  CL_SHADOWFONTSTRING* fsFavorDigit[3];
  int FavorShown[3];  // the count each favour digit's text holds (kNoCount: none yet)
  CL_SHADOWFONTSTRING* fsEffects;
  float EffectsTime;
  float BulbChaseTime;
  int CurEffect;
  float AVITime;
  int IsActive;
  int EffectsTextActive;

 private:
  // Whether effect e applies to the owner; its text into buf when it does.
  int EffectText(int e, char* buf, int size);
  void CycleEffects(float dt);
  void ShowBlankEffect();
  void SetFaceScale(float s);
};

enum SLIDEMODE {
  SLIDEMODE_NULL = 0,
  SLIDEMODE_OUT = 1,
  SLIDEMODE_IN = 2,
  SLIDEMODE_HYPNO = 3,
};

// The four corners, the victim row and the name row of the hypnodisc choice.
extern const float CardPositionTable[10][2];
extern const float CardPositionInstructionsTable[4][2];
extern const float CardPositionBuyPointsTable[4][2];

class CL_HUDCARDQUAD : public JUX::OBJECT {
 public:
  CL_HUDCARDQUAD();
  ~CL_HUDCARDQUAD() override;
  void Move(float dt) override;

  void Init();
  // -99: slide out from where the cards are; below 0: slide out (from the
  // corners unless they already slid out); above 0: slide in; 0: stop, on
  // the corners.
  void StartCardSlide(int dir);
  void SetCardsForInstructions();
  void SetCardsForBuyPoints();
  // The hypnotiser (player 0 to 3) picks one of the other three.
  void SetHypno(int hypnotizer);
  void MoveHypnoSelected(int step);
  // The chosen player, -1 before a choice.
  int GetChosenHypnoPlayer();
  void EndHypno();
  void SetActiveCard(int n);
  void ShowEffectsText(int on);
  void SetCardCreditsNow(int value);
  int Sliding() const { return SlideMode != SLIDEMODE_NULL; }

  SLIDEMODE SlideMode;
  SLIDEMODE PrevSlideMode;
  CL_HUDCARD* HUDCard[4];
  int bRenderNamesWhenDone;
  int iChosenPlayer;
  int iCurrentPlayer;
  int iPlayerIDs[3];
  CL_SHADOWFONTSTRING* fsNames[4];
  CL_SHADOWFONTSTRING* fsMessage;
  CL_BUTTONHELP* pButtonHelp[2];
  float HypnoCardPositionTable[4][2];

 private:
  void PutCardsOnCorners();
  void PlaceCards(const float (*table)[2]);
  // Moves the cards toward their hypno targets; 1 when any had to move.
  int MoveHypno(float step);
};
