#include "CommonLib/CL_MemcardBar.h"

// Until the system prompt bar is there the screens draw nothing of their own;
// the dialogs still run their frames and read the pads.
void MemcardBar_Show(const char*, int, float, float) {}
void MemcardBar_Move() {}
void MemcardBar_Restore() {}
