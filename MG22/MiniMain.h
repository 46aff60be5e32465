// Minigame MG22, "Didod Uvore": speed bingo for four on one screen. Every
// player has a card of 5 by 5 squares (the same numbers on all four, the
// centre free); eggs roll down the middle one every 1.75 s, each calling a
// number. The first to mark a called number scores 25, then 20, 15 and 10;
// marking skips the earlier calls not yet marked (they get an X), and a
// number marked before its call gets an X too. A row, column or diagonal
// calls BINGO (100), the letters fly onto the line, the cards are cleared and
// dealt again; so are cards that are all blocked by X's. The game ends after
// the second bingo's shout, or on its 500 s clock.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG22/Tables.h"

class CLP_PARTICLE;

namespace MINIGAME_MG22 {

class BUTTERFLY;
class DUDE;
class EGG;
class EGGVAL;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // Hides the four cursors.
  void PauseAll();
  // Clears the deal: eggs, digits, marks, clearing orders and cards.
  void ResetAll();
  // The numbers of the cards and the calls.
  void SetNumbers();
  void CheckNums(int row, int column);
  void SetEggNums();
  void SetVisible();
  int SetPlace(int number);
  // Puts iMainBingoVals onto the four cards with their digit objects.
  void DealCards();
  // The next number of the call order (the eggs draw through it).
  int NextCall();
  // The digit object of pool row `digit`, slot `slot`; null for none.
  JUX::OBJECT* DigitObject(int digit, int slot) const;
  // The bingo shout is still sounding.
  int ShoutSounding() const;

  int iBingoCounter = 0;
  int iBingoPlaces[kNumbers] = {};
  int iMainBingoVals[kSide][kSide] = {};
  int iCurScale = 0;
  int iRandomEggVals[kNumbers] = {};
  int iInValid[50] = {};
  int iValid[25] = {};
  int iCurValidCnt = 0;
  int iCurInValidCnt = 0;
  int iCurEggIndex = 1;
  int iResetSequenceRow[kPlayers][kSide * kSide] = {};
  int iResetSequenceCol[kPlayers][kSide * kSide] = {};
  int iLastEggIndex = -1;
  int iBingoSfx = -1;
  float fCheezyTimer = 0.0f;
  float fSpawnTimer = 0.0f;
  float fScaleTimer = 0.0f;
  float fDudeScaleTimer[kPlayers] = {};
  float fWipeTimer[kPlayers] = {};
  int iNowWiping[kPlayers] = {};
  int bCheckStream = 0;
  int bLettersTranslated = 0;
  int bWipe = 1;
  int bVisible = 0;
  int bResetFinished = 1;
  int bAllScaled = 0;
  int bDigitSet[10][kDigitSlots] = {};
  int bBingoNums[kNumbers] = {};
  int bDone[kPlayers] = {};
  int bDudeReset = 0;
  JUX::OBJECT* pScene = nullptr;
  JUX::OBJECT* pDigitPool[10][kDigitSlots] = {};
  JUX::NODE* pBCardModel[kPlayers] = {};
  JUX::NODE* pEggModel[kSide] = {};
  JUX::NODE* pEggShadowModel = nullptr;
  JUX::NODE* pSelectionModel = nullptr;
  JUX::NODE* pFluzzMarkerModel = nullptr;
  JUX::NODE* pXMarkerModel = nullptr;
  JUX::OBJECT* pXMarkerModels[kPlayers] = {};
  JUX::NODE* pDigitModel[10] = {};
  JUX::NODE* pEggDigitModel[10] = {};
  JUX::NODE* pLetterModel[kSide] = {};
  EGGVAL* pEggLetter[kEggs] = {};
  EGGVAL* pEggDigitL[kEggs] = {};
  EGGVAL* pEggDigitR[kEggs] = {};
  EGGVAL* pEggShadow[kEggs] = {};
  BUTTERFLY* pButterfly = nullptr;
  BUTTERFLY* pButterflyShadow = nullptr;
  EGG* pEgg[kEggs] = {};
  DUDE* pDude[kPlayers] = {};
  int iBingoed = -1;
  float fEggSpawnTimer = 0.0f;
  float fValidTimer = 0.0f;
  // A serial number shared by a leaf and its shadow, so that a leaf only
  // ever takes its own shadow with it.
  int iLeafSerial = 0;

 private:
  void InitModels();
  void InitDigitPool();
  void InitParticles();
  void ShuffleClearing(int player);
  JUX::OBJECT* TakeDigit(int digit, int* slot);
  void SpawnLeaf(float dt);
  void PaceIntroduction(float dt);
  void EndReveal(float dt);
  void StartReveal();
  void ClearDeal();
  void ClearingStep(float dt);
  void Call(float dt);
  void MoveEggs(float dt);
  void MoveBingo(float dt);
  void PlaceLetters(DUDE* d);
};

// The falling leaves' step: the standard step, their shadows on the ground,
// colour once they come low, none in the middle of the picture, and a fade
// once they lie.
void Callback_LEAF_CONTROL(CLP_PARTICLE* particle, float dt);

}  // namespace MINIGAME_MG22
