#include "CommonLib/CL_Micro01.h"
CL_MICRO_01* CL_Micro_01 = nullptr;
