// The six micro games behind the board's mystery doors, made once by the
// staged loading and played in turn by the board.
#pragma once
#include "CommonLib/CL_Micro00.h"
#include "CommonLib/CL_Micro01.h"
#include "CommonLib/CL_Micro02.h"
#include "CommonLib/CL_Micro03.h"
#include "CommonLib/CL_Micro04.h"
#include "CommonLib/CL_Micro05.h"
