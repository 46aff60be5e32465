// The award ceremony that closes a won board game: the four players stand on
// columns over the water stage; bonus favours are handed out category by
// category (finishing first, most minigames won, most credits, most lost,
// most doors opened, fewest favours, longest move), credits are cashed in at
// 500 a favour, and the final count names the winner or a tie. Any person's
// A skips ahead; the last A ends it. One instance, CL_EndgameManager, made by
// the staged loading and kept for the run; its texts and cards are drawn in
// viewport slot 13, its stage in slot 10 while it runs.
#pragma once
#include "CommonLib/CL_ResultsManager.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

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
class MATERIALLIST;
}  // namespace JUX

enum EG_PRIZEMODE {
  EG_PRIZEMODE_INTRO = 0,
  EG_PRIZEMODE_FINISHED_FIRST = 1,
  EG_PRIZEMODE_MOST_GAMES_WON = 2,
  EG_PRIZEMODE_MOST_TRAVEX_CREDITS = 3,
  EG_PRIZEMODE_MOST_GAMES_LOST = 4,
  EG_PRIZEMODE_MOST_DOORS_OPENED = 5,
  EG_PRIZEMODE_FEWEST_TRINKETS_WON = 6,
  EG_PRIZEMODE_LONGEST_MOVE = 7,
  EG_PRIZEMODE_CASH_IN_CREDITS = 8,
  EG_PRIZEMODE_DONE = 9,
  EG_PRIZEMODE_ENDPAUSE = 10,
};

#define EG_NUMPLAYERS 4
#define EG_CREDITSPERFAVOR 500

// ---- The rules, apart from the stage.
// What the ceremony judges: the board game's statistics and the players'
// favours and credits.
struct EG_STATS {
  int Credits[EG_NUMPLAYERS];
  int Doors[EG_NUMPLAYERS];
  int LongestMove[EG_NUMPLAYERS];
  int RankTally[EG_NUMPLAYERS][4];  // how often each player finished at each place
  int Favors[EG_NUMPLAYERS][3];     // by colour
  int NumToWin;
};
// Per category, how many of the other players are strictly better.
struct EG_RANKS {
  int Games[EG_NUMPLAYERS][4];
  int Credits[EG_NUMPLAYERS];
  int Doors[EG_NUMPLAYERS];
  int LongestMove[EG_NUMPLAYERS];
  int Trinkets[EG_NUMPLAYERS];
};
EG_STATS EG_StatsFromGame();
EG_RANKS EG_Rank(const EG_STATS& s);
// The winners of an award (FINISHED_FIRST to CASH_IN_CREDITS) in the order
// of the list (served from its end) and the favours each gets; their number.
int EG_AwardWinners(EG_PRIZEMODE award, const EG_STATS& s, const EG_RANKS& r, int winners[EG_NUMPLAYERS],
                    int prizes[EG_NUMPLAYERS]);
// The category's line of the award text.
const char* EG_AwardText(EG_PRIZEMODE award);

class CL_ENDGAMEMANAGER : public JUX::OBJECT {
 public:
  CL_ENDGAMEMANAGER();
  ~CL_ENDGAMEMANAGER() override;
  void Move(float dt) override;

  void Start();
  int GetIsDone() const { return IsDone; }
  // Tears the ceremony down; harmless when it is not running.
  void Stop();
  void CalculateResults();
  void UpdateColumns(float dt);
  void HandlePrizes(float dt);

  EG_PRIZEMODE GetPrizeMode() const { return ePrizeMode; }
  int GetNumTrinkets(int p) const { return p >= 0 && p < EG_NUMPLAYERS ? iCurrentNumTrinkets[p] : 0; }
  const char* GetTitleText() const;
  const char* GetPrizeText() const;

  CL_PRIZERING* pPrizeRings[EG_NUMPLAYERS];
  JUX::OBJECT* Scene;
  JUX::OBJECT* ColumnBottoms[EG_NUMPLAYERS];
  JUX::OBJECT* ColumnTops[EG_NUMPLAYERS];
  CL_NEONPILLAR* pNeonPillar[EG_NUMPLAYERS];
  CL_NEONPILLAR* pNeonPillarUW[EG_NUMPLAYERS];
  CL_NEONPILLAR* pLightBulbs[EG_NUMPLAYERS];
  CLP_EMITTER* pConfetti;
  CLP_EMITTER* pBalloons;
  COLUMNMODE ColumnMode;
  float ColumnModeTimer;
  float CurColumnPercent[EG_NUMPLAYERS];
  float DesColumnPercent[EG_NUMPLAYERS];
  float ColumnPercentSpeed[EG_NUMPLAYERS];
  CL_RESULTSDUDE* Dudes[EG_NUMPLAYERS];
  CL_SHADOWFONTSTRING* fsTitle;
  CL_SHADOWFONTSTRING* fsPrize;
  CL_SHADOWFONTSTRING* fsNames[EG_NUMPLAYERS];
  CL_BUTTONHELP* CL_ButtonHelp[1];
  int IsDone;
  int PlayerRanks[EG_NUMPLAYERS];
  float fDelayTimer;
  int bAllColumnsDone;
  int bFastForward;
  float fMusicDelay;
  int bPlayedFinalMusic;
  int MusicStreamIndex;
  CL_HUDCARDQUAD* pHudCardQuad;
  EG_PRIZEMODE ePrizeMode;
  float fPrizeScale;
  JUX::OBJECT* pPrize;
  float fRot0;
  JUX::VECTOR3 vPrizePos;
  JUX::VECTOR3 vPrizeLand;
  JUX::VECTOR3 vPrizeVel;
  int bFlyingPrize;
  CL_SHADOWFONTSTRING* fsTotal[EG_NUMPLAYERS];
  int ColumnRank[EG_NUMPLAYERS];
  int iCurrentNumTrinkets[EG_NUMPLAYERS];
  int iNumPrizeWinners;
  int iPrizeWinners[EG_NUMPLAYERS];
  int iPrizeWinnersNumPrizes[EG_NUMPLAYERS];
  int iGamesRank[EG_NUMPLAYERS][4];
  int iCreditsRank[EG_NUMPLAYERS];
  int iDoorsRank[EG_NUMPLAYERS];
  int iLongestMoveRank[EG_NUMPLAYERS];
  int iTrinketsRank[EG_NUMPLAYERS];
  int iWhichColor;
  float fColorTimer;
  int bInATie;
  float fScoreColors[EG_NUMPLAYERS][3][3];
  float ColumnsXYZ[EG_NUMPLAYERS][3];

  // Beyond the figures above: what the stage needs to run.
  JUX::OBJECT* pWater[3];
  CLP_MANAGER* pParticles;
  CLP_TYPE* WakePar;
  float fWakeSpawnTimer[EG_NUMPLAYERS];
  float fFlight;  // seconds the favour has flown
  JUX::LIGHTNODE* pLights[2];
  JUX::MATERIALLIST* Material;
  JUX::OBJECT* pBalloonModel;
  EG_STATS Stats;
  int bRunning;

 private:
  void NextAward();
  void FinalResult();
  void EndPause(float dt);
  void Highlight(int player);
  void MakeFigures();
  void LandPrize(int winner);
};

extern CL_ENDGAMEMANAGER* CL_EndgameManager;
