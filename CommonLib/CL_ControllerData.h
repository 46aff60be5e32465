#pragma once

// The game's logical buttons (one bit each) and the pad buttons and glyph
// letters behind them.

enum CONTROLLERBUTTON
{
    CONTROLLERBUTTON_NULL = 0,
    CONTROLLERBUTTON_A1 = 0x1,
    CONTROLLERBUTTON_D3 = 0x2,
    CONTROLLERBUTTON_MG1 = 0x4,
    CONTROLLERBUTTON_FF = 0x8,
    CONTROLLERBUTTON_MG3 = 0x10,
    CONTROLLERBUTTON_CA = 0x20,
    CONTROLLERBUTTON_ZI = 0x40,
    CONTROLLERBUTTON_MG4 = 0x80,
    CONTROLLERBUTTON_PR = 0x100,
    CONTROLLERBUTTON_A2 = 0x200,
    CONTROLLERBUTTON_HS = 0x400,
    CONTROLLERBUTTON_ZO = 0x800,
    CONTROLLERBUTTON_D4 = 0x1000,
    CONTROLLERBUTTON_CR = 0x2000,
    CONTROLLERBUTTON_SG = 0x4000,
    CONTROLLERBUTTON_MG2 = 0x8000,
    CONTROLLERBUTTON_T1 = 0x10000,
    CONTROLLERBUTTON_SV = 0x20000,
    CONTROLLERBUTTON_T2 = 0x40000,
    CONTROLLERBUTTON_C1 = 0x80000,
    CONTROLLERBUTTON_DP = 0x100000,
    CONTROLLERBUTTON_RA = 0x200000,
    CONTROLLERBUTTON_LR = 0x400000,
    CONTROLLERBUTTON_UD = 0x800000,
    CONTROLLERBUTTON_SE = 0x1000000,
    CONTROLLERBUTTON_ST = 0x2000000,
    CONTROLLERBUTTON_UP = 0x4000000,
    CONTROLLERBUTTON_DN = 0x8000000,
    CONTROLLERBUTTON_LT = 0x10000000,
    CONTROLLERBUTTON_RT = 0x20000000,
};

#define CONTROLLERBUTTON_NUMBEROF 30

struct CL_CONTROLLERINFO
{
    CONTROLLERBUTTON ControllerButton;
    int JUXController; // pad button bits; -1 for a glyph-only row
    char FontChar;     // the letter that draws the glyph in a button font
};

extern const CL_CONTROLLERINFO ControllerInfoTable[CONTROLLERBUTTON_NUMBEROF];

// The pad bits behind a set of logical buttons (rows without a pad button add
// nothing).
int Controller_GetPadBits(int buttons);
// The glyph letter of one logical button; 0 when it is none of the rows.
char Controller_GetFontChar(int button);
