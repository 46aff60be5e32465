#pragma once
#include "CommonLib/CL_MicroFrame.h"
class CL_MICRO_03 : public CL_MICROFRAME {
 public:
  CL_MICRO_03() : CL_MICROFRAME("BUG03", nullptr, nullptr) {}
  void Start(int player) { started = 1; IsDone = 1; }
};
extern CL_MICRO_03* CL_Micro_03;
