// One screen for two moments of a board game, all four players at once under
// a shared countdown dial, over the instruction backdrop:
// - before a board minigame the players turn credits into starting points
//   (5 credits a point, 2 points for the holder of the formula, at most 200,
//   10 seconds); the points go to CL_GAMEINFO::PointsToStartWith;
// - at an auction door they bid credits for the favour at stake (one credit a
//   step, taken at once, 30 seconds); the board then asks who won.
// Computer players decide their goal when the screen opens and feed the same
// steps a pad would. One instance, CL_BuyPointsManager, made by the staged
// loading and kept for the run; shown in viewport slot 15.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class ANIMCONTROL;
}
class CL_BUTTONHELP;
class CL_SHADOWFONTSTRING;

#define MAXNUM_BP_BUTTONHELPS 3
#define BP_NUMPLAYERS 4
#define BP_NUMTIMERDIGITS 8
#define BP_MAXPOINTS 200

class CL_BUYPOINTSMANAGER : public JUX::OBJECT {
 public:
  CL_BUYPOINTSMANAGER();
  ~CL_BUYPOINTSMANAGER() override;
  void Move(float dt) override;

  // show 1 opens the screen for buying points (isAuction 0) or an auction
  // (isAuction 1); show 0 closes it.
  void Show(int show, int isAuction);
  int GetIsDone() const { return IsReallyDone; }
  // In an auction the largest bid (0 when nobody bid); 0 otherwise.
  int GetHighBid() const;
  // In an auction the one player with the largest bid, or -1 when it is
  // shared or nobody bid. The first call of an auction also gives every bid
  // back; later calls only answer. Outside an auction -1.
  int GetHighBidder();
  int AllHumansAreDone() const;
  void UpdateTimer();

  CL_SHADOWFONTSTRING* fsPlayersBuyWord[BP_NUMPLAYERS];
  CL_SHADOWFONTSTRING* fsPlayersBuyNum[BP_NUMPLAYERS];
  int IsReallyDone;   // the backdrop's door has opened
  int DoorIsOpening;  // the closing door has been started
  int IsDone[BP_NUMPLAYERS];
  int PointsPurchased[BP_NUMPLAYERS];   // points bought, or credits bid
  int PointsToPurchase[BP_NUMPLAYERS];  // a computer player's goal
  float fBidDesire[BP_NUMPLAYERS];
  int bOutBid[BP_NUMPLAYERS][BP_NUMPLAYERS];  // [target][bidder]: the bidder must outbid the target
  CL_BUTTONHELP* CL_ButtonHelp[MAXNUM_BP_BUTTONHELPS];
  int WarningsDone[6];
  JUX::OBJECT* pTimer;
  JUX::OBJECT* pTimerHolder;
  JUX::OBJECT* pHandBig;
  JUX::OBJECT* pHandSmall;
  JUX::ANIMCONTROL* pTimerAnim;
  int bTimeExpired;
  float fTimerWave;
  float fTimeLeft;
  JUX::OBJECT* pTimerDigit[BP_NUMTIMERDIGITS];  // "1".."5", "60", "90", "120"
  float fBidDone[BP_NUMPLAYERS];
  float fAINextDecision[BP_NUMPLAYERS];
  int iAITarget[BP_NUMPLAYERS];
  int bIsAuction;
  float fJoyDefDelay, fJoyFastDelay;
  int bBidsReturned;  // this auction's bids have been given back

 private:
  void SetUpPlayer(int i);
  void MovePlayer(int i, float dt);
  void Decide(int i);
  void Buy(int i, int up);
  void Bid(int i);
  void ShowPlayerTexts(int i);
  void ShowDial(int show);
  int EveryoneDone() const;
  int IsCursed(int i) const;
  int Credits(int i) const;
};

extern CL_BUYPOINTSMANAGER* CL_BuyPointsManager;
