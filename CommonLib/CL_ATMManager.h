// The cash machine behind an ATM door: the customer picks one of six paid
// options (swap favours, buy a favour, swap places, buy credits two for one,
// send someone to a quicksand or seasick square, keep the credits), then the
// player it is done to; the machine carries it out on the inventories or on
// the board through the board's own operations, shows one result line and
// reports done. A computer customer decides when the machine opens and then
// steps the same cursor a pad would. One instance, CL_ATMManager, made by the
// staged loading and kept for the run; shown in viewport slot 15.
#pragma once
#include "CommonLib/CL_EconomyScreen.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_ATMArrow;
class CL_BUTTONHELP;
class CL_SHADOWFONTSTRING;

enum ATMMODE { ATMMODE_CHOOSE_OPTION = 0, ATMMODE_SELECT_VICTIM = 1, ATMMODE_END = 2 };
enum { BOX_LINE_SMALL = 0, BOX_LINE_LARGE = 1, BOX_FILL_SMALL = 2, BOX_FILL_LARGE = 3 };

#define ATM_NUMOPTIONS 6
#define ATM_OPTION_SWAPFAVORS 0
#define ATM_OPTION_BUYFAVOR 1
#define ATM_OPTION_SWAPPLACES 2
#define ATM_OPTION_BUYCREDITS 3
#define ATM_OPTION_SENDTOSQUARE 4
#define ATM_OPTION_KEEP 5

extern const int iOptionPrices[ATM_NUMOPTIONS];

// ---- The rules, apart from the screen.
// The colour the customer may buy: the one the other players hold most of in
// all (the lowest on a tie), -1 when they hold none.
int ATM_FindBestTrinketColor(int customer, const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS]);
struct ATM_CHOICE {
  int Option;
  int Victim;  // -1 for keeping the credits
};
// A computer customer's choice; draws from JUX::Random only where a rule
// with a chance is reached.
ATM_CHOICE ATM_ChooseForComputer(int customer, const int available[ATM_NUMOPTIONS], int bestColor,
                                 const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS],
                                 const int credits[ECON_NUMPLAYERS]);
struct ATM_TWOFORONE {
  int Customer, Victim, Bought;
};
// Credits two for one: the customer pays half of the victim's credits for
// all of them, or, when that is more than it has, everything it has for
// twice as much. What the customer's balance cannot hold above 9999 stays
// with the victim.
ATM_TWOFORONE ATM_TwoForOne(int customer, int victim);
// dir: 0 up, 1 down, 2 right, 3 left. The option the cursor goes to (the
// same one when no listed target is available).
int ATM_Navigate(int selection, int dir, const int available[ATM_NUMOPTIONS]);

class CL_ATMMANAGER : public JUX::OBJECT {
 public:
  CL_ATMMANAGER();
  ~CL_ATMMANAGER() override;
  void Move(float dt) override;

  // show 1 opens a visit for the player; show 0 closes the machine.
  void Show(int show, int player);
  int GetIsDone() const { return IsDone; }
  void SetUpPlayerInv();
  int FindBestTrinketColor(int player);
  int GetSlot(int player) const;
  int GetFirstAvailableSelection() const;
  // What the action line says.
  const char* GetActionText() const;

  JUX::OBJECT* ptrBackground;
  CL_SHADOWFONTSTRING* fsTitle;
  int IsDone;
  CL_BUTTONHELP* CL_ButtonHelp[3];
  ATMMODE eATMMode;
  int iPlayerIndex;
  int iVictimSlotIndex;
  int iCurrentSelection;
  JUX::OBJECT* pFaces[6];
  JUX::OBJECT* pTrinketModels[4];
  JUX::OBJECT* pArrowModels[6];
  JUX::OBJECT* pTrinkets[ECON_NUMPLAYERS][4];
  JUX::OBJECT* pBoxModels[4];
  CL_ATMArrow* pArrows[ATM_NUMOPTIONS];
  JUX::OBJECT* pBoxUnselectedMain[3];
  JUX::OBJECT* pBoxSelectedMain;
  JUX::OBJECT* pOptionBoxes[ATM_NUMOPTIONS][2];
  CL_SHADOWFONTSTRING* fsTrinkets[ECON_NUMPLAYERS][5];
  int iSlotPlayers[ECON_NUMPLAYERS];
  int bSlotPlayersSelectable[ECON_NUMPLAYERS];
  int iInvTrinketsOwned[ECON_NUMPLAYERS][ECON_NUMCOLORS];
  int iInvCreditsOwned[ECON_NUMPLAYERS];
  CL_SHADOWFONTSTRING* fsItems[ATM_NUMOPTIONS];
  CL_SHADOWFONTSTRING* fsWelcome;
  CL_SHADOWFONTSTRING* fsAction;
  int bOptionAvailable[ATM_NUMOPTIONS];
  int iBestTrinketColor;
  int iQuickSand;
  float fEndWait;
  int iAIOption;
  int iAIChooseSlot;
  float fAIWait;

 private:
  void MoveChooseOption(float dt);
  void MoveSelectVictim(float dt);
  void ChooseOption();
  void CarryOut(int victim);
  void SendToSquare(int victim);
  void SwapPlaces(int victim);
  void ShowRows();
  void HideRows();
  void StyleOption(int i, int look);
  // This frame's navigation: 0 up, 1 down, 2 right, 3 left, -1 none; and
  // whether A was pressed.
  int HumanInput(int* pressed) const;
};

extern CL_ATMMANAGER* CL_ATMManager;
