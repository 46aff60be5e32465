#include "CommonLib/CL_Micro02.h"
CL_MICRO_02* CL_Micro_02 = nullptr;
