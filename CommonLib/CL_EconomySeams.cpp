// SEAM: see CL_EconomySeams.h.
#include "CommonLib/CL_EconomySeams.h"

CL_MICRO_00* CL_Micro_00 = nullptr;
CL_MICRO_01* CL_Micro_01 = nullptr;
CL_MICRO_02* CL_Micro_02 = nullptr;
CL_MICRO_03* CL_Micro_03 = nullptr;
CL_MICRO_04* CL_Micro_04 = nullptr;
CL_MICRO_05* CL_Micro_05 = nullptr;
CL_ENDGAMEMANAGER* CL_EndgameManager = nullptr;
CL_TRADEMANAGER* CL_TradeManager = nullptr;
CL_ATMMANAGER* CL_ATMManager = nullptr;
