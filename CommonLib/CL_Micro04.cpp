#include "CommonLib/CL_Micro04.h"
CL_MICRO_04* CL_Micro_04 = nullptr;
