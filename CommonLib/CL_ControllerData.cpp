/*
 * Maps the game's logical buttons to pad bits and font letters through one constant table, which
 * both lookups scan from the top without changing anything.
 */
#include "CommonLib/CL_ControllerData.h"

// Rows may share a pad bit: A1, MG1 and D4 all give 0x100. Test for -1 before using a pad value,
// since as a mask it has every bit set.
const CL_CONTROLLERINFO ControllerInfoTable[CONTROLLERBUTTON_NUMBEROF] = {
    {CONTROLLERBUTTON_A1, 0x100, 'A'},
    {CONTROLLERBUTTON_D3, 0x200, 'B'},
    {CONTROLLERBUTTON_MG1, 0x100, 'A'},
    {CONTROLLERBUTTON_FF, 0x800, 'C'},
    {CONTROLLERBUTTON_MG3, 0x400, 'D'},
    {CONTROLLERBUTTON_CA, 0x200, 'B'},
    {CONTROLLERBUTTON_ZI, 0x800, 'C'},
    {CONTROLLERBUTTON_MG4, 0x800, 'C'},
    {CONTROLLERBUTTON_PR, 0x10, 'H'},
    {CONTROLLERBUTTON_A2, 0x200, 'B'},
    {CONTROLLERBUTTON_HS, 0x400, 'D'},
    {CONTROLLERBUTTON_ZO, 0x400, 'D'},
    {CONTROLLERBUTTON_D4, 0x100, 'A'},
    {CONTROLLERBUTTON_CR, 0x400, 'D'},
    {CONTROLLERBUTTON_SG, 0x400, 'D'},
    {CONTROLLERBUTTON_MG2, 0x200, 'B'},
    {CONTROLLERBUTTON_T1, 0x40, 'E'},
    {CONTROLLERBUTTON_SV, -1, 'F'},
    {CONTROLLERBUTTON_T2, 0x20, 'G'},
    {CONTROLLERBUTTON_C1, 0x10, 'H'},
    {CONTROLLERBUTTON_DP, -1, 'I'},
    {CONTROLLERBUTTON_RA, -1, 'K'},
    {CONTROLLERBUTTON_LR, -1, 'L'},
    {CONTROLLERBUTTON_UD, -1, 'M'},
    {CONTROLLERBUTTON_SE, 0x1000, 'N'},
    {CONTROLLERBUTTON_ST, 0x1000, 'O'},
    {CONTROLLERBUTTON_UP, 0x8, 'Z'},
    {CONTROLLERBUTTON_DN, 0x4, 'Z'},
    {CONTROLLERBUTTON_LT, 0x1, 'Z'},
    {CONTROLLERBUTTON_RT, 0x2, 'Z'},
};

int Controller_GetPadBits(int buttons)
{
    int bits = 0;
    // Bits without a row add nothing; A1 | D3 gives 0x100 | 0x200 = 0x300.
    for (const CL_CONTROLLERINFO& row : ControllerInfoTable)
        if ((buttons & row.ControllerButton) && row.JUXController != -1)
            bits |= row.JUXController;
    return bits;
}

char Controller_GetFontChar(int button)
{
    // The match is exact, so a combination such as A1 | D3 finds no row and yields 0.
    for (const CL_CONTROLLERINFO& row : ControllerInfoTable)
        if (row.ControllerButton == button)
            return row.FontChar;
    return 0;
}
