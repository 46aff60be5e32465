#include "CommonLib/CL_Micro05.h"
CL_MICRO_05* CL_Micro_05 = nullptr;
