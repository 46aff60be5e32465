#pragma once
#include "CommonLib/CL_MicroFrame.h"
class CL_MICRO_02 : public CL_MICROFRAME {
 public:
  CL_MICRO_02() : CL_MICROFRAME("BUG02", nullptr, nullptr) {}
  void Start(int player) { started = 1; IsDone = 1; }
};
extern CL_MICRO_02* CL_Micro_02;
