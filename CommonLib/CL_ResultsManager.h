// The results screen after every minigame: four columns grow on a small stage
// to each player's score, first the minigame score alone, then with the points
// bought before the game; the players are placed, paid and, in a board game,
// the favour at stake goes to the winner, or a tie sends them back to play
// again. It also opens the high-score screen and saves when a human's score
// entered a table. Lives in viewport slots 8 (flat texts), 10 (the stage) and
// 13 (the screen itself).
#pragma once
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class MATERIALLIST;
class VIEWPORT;
}  // namespace JUX
class CL_PRIZERING;
class CL_RESULTSDUDE;
class CL_NEONPILLAR;
class CL_HUDCARDQUAD;
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;
class CLP_EMITTER;
class CLP_MANAGER;
struct CLP_TYPE;
namespace JUX {
class LIGHTNODE;
}

enum RESULTSMODE { RESULTSMODE_NULL = 0, RESULTSMODE_MINIGAME = 1, RESULTSMODE_HIGHSCORES = 2 };
enum RES_SUBMODE { RES_SUBMODE_BEFOREPOINTS = 0, RES_SUBMODE_FINALPOINTS = 1, RES_SUBMODE_DOPRIZES = 2 };
enum PRIZEMODE { PRIZEMODE_INITIAL = 0, PRIZEMODE_FINAL = 1, PRIZEMODE_DISTRIBUTE = 2, PRIZEMODE_DONE = 3 };
enum COLUMNMODE { COLUMNMODE_NULL = 0, COLUMNMODE_PREGROW = 1, COLUMNMODE_GROWING = 2 };
// The pattern of places: the digits are the places of the four players in
// rank order.
enum RANKRESULTS {
  RANKRESULTS_0123 = 0,
  RANKRESULTS_0023 = 1,
  RANKRESULTS_0022 = 2,
  RANKRESULTS_0003 = 3,
  RANKRESULTS_0000 = 4,
  RANKRESULTS_0113 = 5,
  RANKRESULTS_0111 = 6,
  RANKRESULTS_0122 = 7,
};

#define RESULTS_NUMPLAYERS 4
// The payout that stands for the favour at stake.
#define RESULTS_PAYOUT_FAVOR 9999

// ---- The rules, apart from the screen.
struct RESULTS_OUTCOME {
  int PlayerRanks[RESULTS_NUMPLAYERS];  // place 0 to 3 of each player
  int WinOrder[RESULTS_NUMPLAYERS];     // players by place, equal places in player order
  int Payouts[RESULTS_NUMPLAYERS];      // credits, or RESULTS_PAYOUT_FAVOR
  RANKRESULTS RankResults;
  int MustPlayAgain;
  int IsATie;
};
// Places the four scores (a negative score counts as 0) and decides the pay.
// isTeam: a team minigame, where two against two is no tie; playState decides
// whether a tie is replayed (never in minigames-only play).
RESULTS_OUTCOME Results_Decide(const int score[RESULTS_NUMPLAYERS], int isTeam, int playState);
// The credit value of the prize shown for each place (RESULTS_PAYOUT_FAVOR:
// the favour; 0: no prize).
void Results_PrizeValues(RANKRESULTS rr, int out[RESULTS_NUMPLAYERS]);

extern const float ContScaleTable[4];
extern const float ColumnsXYZ[4][3];
extern const float OrthoScorePosXMG[4];
extern const float OrthoScoreRanksY[4];

class CL_RESULTSMANAGER : public JUX::OBJECT {
 public:
  CL_RESULTSMANAGER();
  ~CL_RESULTSMANAGER() override;
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  void Start(RESULTSMODE mode);
  int GetIsDone() const { return IsDone; }
  int GetIsPlayAgain() const { return IsPlayAgain; }
  void Stop();
  void SetResultsMode(RESULTSMODE mode);
  void CalculateResults();
  void SetPrizesFromResults();
  void DoPrizes();
  void UpdateColumns(float dt);
  void HandlePrizes(float dt);
  void InitBoat();
  void RockBoat(float dt);

  // For the screen's callers and tests.
  RESULTSMODE GetResultsMode() const { return ResultsMode; }
  RES_SUBMODE GetSubMode() const { return eSubMode; }
  PRIZEMODE GetPrizeMode() const { return ePrizeMode; }
  RANKRESULTS GetRankResults() const { return RankResults; }
  int GetPlayerRank(int p) const { return p >= 0 && p < 4 ? PlayerRanks[p] : -1; }
  int GetPayout(int p) const { return p >= 0 && p < 4 ? Payouts[p] : 0; }
  int GetMustPlayAgain() const { return MustPlayAgain; }
  int GetIsATie() const { return IsATie; }
  const char* GetPrizeText() const;
  CL_PRIZERING* GetPrizeRing(int p) const { return p >= 0 && p < 4 ? pPrizeRings[p] : nullptr; }
  CL_RESULTSDUDE* GetDude(int p) const { return p >= 0 && p < 4 ? Dudes[p] : nullptr; }
  float GetColumnPercent(int p) const { return p >= 0 && p < 4 ? CurColumnPercent[p] : 0.0f; }

  // Stage
  CL_PRIZERING* pPrizeRings[4];
  JUX::OBJECT* Scene;
  JUX::OBJECT* ColumnBottoms[4];
  JUX::OBJECT* ColumnBottomsUW[4];
  JUX::OBJECT* ColumnTops[4];
  JUX::OBJECT* ColumnCoins[4];
  JUX::OBJECT* ColumnBottomsColor[4];
  JUX::OBJECT* ColumnTopsColor[4];
  CL_NEONPILLAR* pNeonPillar[4];
  CL_NEONPILLAR* pNeonPillarUW[4];
  CL_NEONPILLAR* pLightBulbs[4];
  JUX::MATERIALLIST* Material;
  JUX::OBJECT* objDudes[6];
  CLP_EMITTER* pConfetti[4];
  CLP_EMITTER* pBalloons;
  // Columns
  COLUMNMODE ColumnMode;
  float ColumnModeTimer;
  float CurColumnPercent[4];
  float DesColumnPercent[4];
  float ColumnPercentSpeed[4];
  CL_RESULTSDUDE* Dudes[4];
  JUX::OBJECT* pPlaque[4];
  JUX::VIEWPORT* ViewportPtr;
  CL_HUDCARDQUAD* HUDCardQuad;
  CL_SHADOWFONTSTRING* fsTitle;
  CL_SHADOWFONTSTRING* fsPrize;
  CL_BUTTONHELP* CL_ButtonHelp[4];
  // Outcome
  RESULTSMODE ResultsMode;
  int IsDone;
  float DoneTimer;
  float DelayTimer;
  int IsPlayAgain;
  int VoiceKey;
  int HighScorePlayerIx;
  // Ranking
  int WinOrder[4];
  int PlayerRanks[4];
  int Payouts[4];
  int IsPreBonusCalculation;
  float fResultsTimer;
  int bAllColumnsDone;
  RES_SUBMODE eSubMode;
  RANKRESULTS RankResults;
  int MustPlayAgain;
  int IsATie;
  int PleaseSaveGame;
  int MusicStreamIndex;
  // Prizes
  PRIZEMODE ePrizeMode;
  float fPrizeScale[4];
  int iPrizeColumn[4];
  JUX::OBJECT *pCC25, *pCC25_2, *pCC25_3, *pCC75, *pCC100, *pCC100_2, *pCC100_3, *pCC150, *pCC200, *pCC200_1,
      *pCC200_2, *pCC200_3;
  JUX::OBJECT* pTrinket;
  JUX::OBJECT* pPrizes[4];
  int bFinalPrizes;
  float fRot0, fRot1, fRot2, fRot3;
  // Texts and motion
  CL_SHADOWFONTSTRING* fsTotal[4];
  CL_SHADOWFONTSTRING* fsBought[4];
  CL_SHADOWFONTSTRING* fsScored[4];
  JUX::VECTOR3 vPrizePos[4];
  JUX::VECTOR3 vPrizeLand[4];
  JUX::VECTOR3 vPrizeVel[4];
  int ColumnRank[4];
  int iWhichColor;
  float fColorTimer;
  float fWakeSpawnTimer[4][3];
  CLP_TYPE* WakePar;
  JUX::OBJECT* pTopWater;
  JUX::OBJECT* pMiddleWater;
  JUX::OBJECT* pRipple;
  float fTopWaterAlpha;
  float fRippleAlpha;
  float fullSineCounter;
  JUX::VECTOR3 vRotT;
  JUX::VECTOR3 vRotR;
  JUX::OBJECT* pBoat;

  float fScoreColors[4][9];

  // Beyond the figures above: what the stage needs to run.
  JUX::VECTOR3 vColumnPos[4];     // the columns' feet, from the stage's dummies
  int iTotals[4];                 // the totals the columns stand for
  CLP_MANAGER* pParticles;        // wakes and prize bursts
  int bOwnsStage;
  int iHandedOut;                 // bit k: prize k has reached its ring
  float fPrizeFlight[4];          // seconds each prize has flown
  JUX::LIGHTNODE* pLights[2] = {nullptr, nullptr};
  JUX::OBJECT* pBalloonModel = nullptr;
  JUX::VECTOR3 vBoatHome;
  int iSaveRequests = 0;          // saves this screen has asked for since it was made

 private:
  void MakePrizeModels();
  void FreePrizeModels();
};

// Made once by the staged loading; never freed.
extern CL_RESULTSMANAGER* CL_ResultsManager;
