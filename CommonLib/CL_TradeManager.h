// The trading post: the trader picks one of the other three players as a
// partner, puts together an offer (own favours by colour and own credits)
// and a request (the partner's), and the partner accepts, refuses or, once a
// visit, makes a counter-offer. An accepted trade moves the favours and
// credits between the two inventories. A computer trader plans its trade
// when the screen opens and steps the same entries a pad would; a computer
// partner weighs an offer by what the favours are worth to each side. One
// instance, CL_TradeManager, made by the staged loading and kept for the run;
// shown in viewport slot 15.
#pragma once
#include "CommonLib/CL_EconomyScreen.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_BUTTONHELP;
class CL_SHADOWFONTSTRING;

enum TRADEMODE { TRADEMODE_SELECT_TRADEE = 0, TRADEMODE_OFFER = 1, TRADEMODE_ACCEPT = 2, TRADEMODE_END = 3 };
// The eight entries of an offer in cycling order: the trader's ("my") and
// the partner's ("your") favours by colour, then credits.
enum SELECTED {
  SELECTED_MY_RED_TRINKET = 0,
  SELECTED_MY_GREEN_TRINKET = 1,
  SELECTED_MY_BLUE_TRINKET = 2,
  SELECTED_MY_CREDITS = 3,
  SELECTED_YOUR_RED_TRINKET = 4,
  SELECTED_YOUR_GREEN_TRINKET = 5,
  SELECTED_YOUR_BLUE_TRINKET = 6,
  SELECTED_YOUR_CREDITS = 7,
};
enum {
  BOX_COUNTER = 0,
  BOX_SELECTED_MAIN = 1,
  BOX_UNSELECTED_MAIN = 2,
  BOX_SELECTED_SUB = 3,
  BOX_UNSELECTED_SUB = 4,
  BOX_TRADING = 5,
};

#define TRADE_NUMFAVORVALUES 8
// What a favour is worth to a player who holds n of its colour already.
extern const int iTrinketValues[TRADE_NUMFAVORVALUES];
int Trade_FavorValue(int held);

// ---- The rules, apart from the screen.
struct TRADE_PLAN {
  int TargetPlayer;       // -1: nobody holds anything worth asking for
  int TargetColor;        // -1: a credits plan
  int CashOffered;
  int CashWanted;
  int ColorOffered;       // -1: no favour offered
};
// A computer trader's plan; draws from JUX::Random.
TRADE_PLAN Trade_PlanForComputer(int trader, const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS],
                                 const int credits[ECON_NUMPLAYERS], int numToWin);
// One side of a proposed trade, as the computer partner sees it: what the
// trader and the partner keep after it, and what moves.
struct TRADE_OFFER {
  int TraderKeeps[ECON_NUMCOLORS];
  int PartnerKeeps[ECON_NUMCOLORS];
  int Offered[ECON_NUMCOLORS];
  int Wanted[ECON_NUMCOLORS];
  int CreditsOffered;
  int CreditsWanted;
};
// 1 when a computer partner accepts; draws from JUX::Random for its chances.
int Trade_PartnerAccepts(const TRADE_OFFER& offer, int numToWin);

class CL_TRADEMANAGER : public JUX::OBJECT {
 public:
  CL_TRADEMANAGER();
  ~CL_TRADEMANAGER() override;
  void Move(float dt) override;

  // show 1 opens a visit with the player as the trader; show 0 closes it.
  void Show(int show, int player);
  int GetIsDone() const { return IsDone; }
  void SetUpPlayerInv();
  void ResetColors();
  const char* GetMessageText() const;
  int GetPartner() const;

  JUX::OBJECT* ptrBackground;
  CL_SHADOWFONTSTRING* fsTitle;
  CL_SHADOWFONTSTRING* fsMessage;
  int IsDone;
  CL_BUTTONHELP* CL_ButtonHelp[3];
  TRADEMODE eTradeMode;
  int iTraderIndex;
  int iTradeeSlotIndex;
  JUX::OBJECT* pFaces[6];
  JUX::OBJECT* pTrinketModels[4];
  JUX::OBJECT* pTrinkets[ECON_NUMPLAYERS][4];
  JUX::OBJECT* pBoxModels[6];
  JUX::OBJECT* pBoxUnselectedMain[2];
  JUX::OBJECT* pBoxSelectedMain;
  CL_SHADOWFONTSTRING* fsTrinkets[ECON_NUMPLAYERS][5];
  int iSlotPlayers[ECON_NUMPLAYERS];
  int iInvTrinketsOwned[ECON_NUMPLAYERS][ECON_NUMCOLORS];
  int iInvCreditsOwned[ECON_NUMPLAYERS];
  int iInvTrinketsOffered[ECON_NUMCOLORS];
  int iInvCreditsOffered;
  int iInvTrinketsWanted[ECON_NUMCOLORS];
  int iInvCreditsWanted;
  SELECTED eSelection;
  int bCounterOffer;
  float fEndPause;
  JUX::OBJECT* pTradeBox;
  JUX::OBJECT* pTraderBox[2];
  int iAIChooseSlot;
  float fAIWait;
  int iAITargetPlayer;
  int iAITargetTrinketColor;
  int iAICashOffered;
  int iAICashWanted;
  int iAITrinketColorOffered;

 private:
  void MoveSelectTradee();
  void MoveOffer();
  void MoveAccept();
  void LayOutRows();
  void LayOutOffer();
  void ComputerOfferStep(int* dir, int* next, int* confirm);
  // One unit (or ten) of the selected entry between kept and offered: up
  // moves it into the offer, down back. 0 when it cannot move.
  int Change(int up, int step);
  void ConfirmOffer();
  void CounterOffer();
  void Accept();
  void End(int message);
  void SetOfferHelps();
  int& Kept(int entry);
  int& Moved(int entry);
};

extern CL_TRADEMANAGER* CL_TradeManager;
