#pragma once
#include "CommonLib/CL_MicroFrame.h"
class CL_MICRO_04 : public CL_MICROFRAME {
 public:
  CL_MICRO_04() : CL_MICROFRAME("BUG04", nullptr, nullptr) {}
  void Start(int player) { started = 1; IsDone = 1; }
};
extern CL_MICRO_04* CL_Micro_04;
