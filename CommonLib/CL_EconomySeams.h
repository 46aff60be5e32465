// SEAM: stand-ins for the cash machine, the trading post and the end-of-game
// ceremony, with the interfaces the shell, the game state's staged loading and
// the board call, until those screens land and replace this file. Each
// stand-in finishes at once: the ceremony is done as soon as it starts.
#pragma once

#include "CommonLib/CL_ATMManager.h"  // the real screens, for the includers of this file
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_TradeManager.h"
#include "Vorl3d/Vorl3d/Object.h"


class CL_ENDGAMEMANAGER {
 public:
  void Start() { IsDone = 1; }
  void Stop() {}
  int IsDone = 0;
};

extern CL_ENDGAMEMANAGER* CL_EndgameManager;
