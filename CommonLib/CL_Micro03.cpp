#include "CommonLib/CL_Micro03.h"
CL_MICRO_03* CL_Micro_03 = nullptr;
