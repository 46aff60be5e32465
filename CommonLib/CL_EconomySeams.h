// SEAM: stand-ins for the board economy, the micro games, the pachinko and the
// end-of-game ceremony, with the interfaces the shell, the game state's staged
// loading and the instruction screen call, until that subsystem lands and
// replaces this file. Each stand-in finishes at once: the buying of points and
// the ceremony are done as soon as they start, the micro games win nothing.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_PACHINKO : public JUX::OBJECT {
 public:
  CL_PACHINKO() {}
  void Start(int player) { Result = 1; }
  int GetResult() { return Result; }
  void Stop() {
    Result = -1;
    SetNodeFlags(0x2);
  }

 private:
  int Result = -1;
};

class CL_BUYPOINTSMANAGER : public JUX::OBJECT {
 public:
  CL_BUYPOINTSMANAGER() { SetNodeFlags(0x2); }
  void Show(int show, int auction) {
    if (show)
      ClearNodeFlags(0x2);
    else
      SetNodeFlags(0x2);
    IsDone = show;
  }
  int GetIsDone() { return IsDone; }
  int GetHighBidder() { return -1; }
  int GetHighBid() { return 0; }

 private:
  int IsDone = 0;
};

class CL_ENDGAMEMANAGER {
 public:
  void Start() { IsDone = 1; }
  void Stop() {}
  int IsDone = 0;
};

class CL_TRADEMANAGER {
 public:
  void Show(int show, int player) {}
  int GetIsDone() { return 1; }
};

class CL_ATMMANAGER {
 public:
  void Show(int show, int player) {}
  int GetIsDone() { return 1; }
};

extern CL_PACHINKO* CL_Pachinko;
extern CL_BUYPOINTSMANAGER* CL_BuyPointsManager;
extern CL_ENDGAMEMANAGER* CL_EndgameManager;
extern CL_TRADEMANAGER* CL_TradeManager;
extern CL_ATMMANAGER* CL_ATMManager;
