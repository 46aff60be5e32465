// The board's two-choice question: a title, two items and the button hints,
// answered by the player in question (a computer player answers by itself).
// Used for the entrance fee of an auction door.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

#define POPQUERY_ENTRANCEFEE 500  // credits the auction door asks

class CL_POPQUERYMANAGER : public JUX::OBJECT {
 public:
  enum TYPE {
    TYPE_NULL = 0,
    TYPE_ENTRANCEFEE = 1,
  };

  // Built hidden in the prompt slot's scene tree.
  CL_POPQUERYMANAGER();
  ~CL_POPQUERYMANAGER() override;
  void Move(float UpdateDelta) override;

  // Asks the player (turn slot) the question of the type; any other type than
  // the entrance fee only records the player.
  void Start(TYPE type, int player);
  void Stop();  // hides it
  int GetIsDone() const { return IsDone; }
  int GetSelection() const { return CurSelection; }
  void SetSelection(int s) { CurSelection = s; }

  CL_SHADOWFONTSTRING* fsTitle;
  CL_SHADOWFONTSTRING* fsMenu[2];
  int IsDone;
  int CurSelection;  // 0 the first item, 1 the second
  int PlayerIx;
  float Time;  // a computer player's thinking time
  CL_BUTTONHELP* CL_ButtonHelp[3];  // the third is not made

 private:
  // The player has no human pad (a board character or a computer seat).
  int IsComputer() const;
};

extern CL_POPQUERYMANAGER* CL_PopQueryManager;
