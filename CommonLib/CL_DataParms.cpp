#include "CommonLib/CL_DataParms.h"

const float DataParms[DATAPARMS_NUMBEROF] = {
    // character colours (red, green, blue)
    0.04f, 0.75f, 0.27f,
    0.98f, 0.63f, 0.75f,
    0.94f, 0.76f, 0.27f,
    0.35f, 0.76f, 0.94f,
    0.94f, 0.20f, 0.35f,
    0.55f, 0.39f, 0.88f,
    // character HUD colours
    0.04f, 0.75f, 0.27f,
    0.98f, 0.63f, 0.75f,
    0.94f, 0.76f, 0.27f,
    0.35f, 0.76f, 0.94f,
    0.94f, 0.20f, 0.35f,
    0.55f, 0.39f, 0.88f,
    // menu highlight, instruction text, button help
    0.16f, 0.75f, 0.16f,
    0.71f, 0.90f, 0.90f,
    0.98f, 0.98f, 0.63f,
    // start squares (x, y) of players 0..3 on board layouts 0..5
    5.0f, 7.0f, 9.0f, 8.0f, 13.0f, 7.0f, 18.0f, 8.0f,
    12.0f, 6.0f, 15.0f, 6.0f, 11.0f, 10.0f, 14.0f, 10.0f,
    11.0f, 6.0f, 21.0f, 6.0f, 11.0f, 11.0f, 21.0f, 11.0f,
    9.0f, 3.0f, 24.0f, 3.0f, 9.0f, 12.0f, 24.0f, 12.0f,
    10.0f, 4.0f, 19.0f, 3.0f, 16.0f, 12.0f, 25.0f, 11.0f,
    8.0f, 4.0f, 9.0f, 4.0f, 9.0f, 5.0f, 8.0f, 5.0f,
};

float GetDataParms(int index)
{
    // Callers index by the enum; an index off the table reads 0 rather than
    // whatever lies beyond it.
    if (index < 0 || index >= DATAPARMS_NUMBEROF)
        return 0.0f;
    return DataParms[index];
}

int GetDataParmsInt(int index)
{
    return static_cast<int>(GetDataParms(index));
}
