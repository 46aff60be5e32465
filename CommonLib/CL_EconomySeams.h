// SEAM: stand-ins for the board economy, the micro games and the end-of-game
// ceremony, with the interfaces the shell, the game state's staged loading and
// the instruction screen call, until that subsystem lands and replaces this
// file. Each stand-in finishes at once: the ceremony is done as soon as it
// starts, the micro games win nothing.
#pragma once

#include "CommonLib/CL_BuyPointsManager.h"  // the real screens, for the includers of this file
#include "CommonLib/CL_Pachinko.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_MICROSEAM {
 public:
  void Start(int pad) { Running = 1; }
  int GetIsDone() { return 1; }
  int GetResult() { return 0; }
  void Stop() { Running = 0; }

 private:
  int Running = 0;
};
class CL_MICRO_00 : public CL_MICROSEAM {};
class CL_MICRO_01 : public CL_MICROSEAM {};
class CL_MICRO_02 : public CL_MICROSEAM {};
class CL_MICRO_03 : public CL_MICROSEAM {};
class CL_MICRO_04 : public CL_MICROSEAM {};
class CL_MICRO_05 : public CL_MICROSEAM {};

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

extern CL_MICRO_00* CL_Micro_00;
extern CL_MICRO_01* CL_Micro_01;
extern CL_MICRO_02* CL_Micro_02;
extern CL_MICRO_03* CL_Micro_03;
extern CL_MICRO_04* CL_Micro_04;
extern CL_MICRO_05* CL_Micro_05;
extern CL_ENDGAMEMANAGER* CL_EndgameManager;
extern CL_TRADEMANAGER* CL_TradeManager;
extern CL_ATMMANAGER* CL_ATMManager;
