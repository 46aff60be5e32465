#include "CommonLib/CL_ATMArrow.h"

#include "CommonLib/CL_EconomyScreen.h"

CL_ATMArrow::CL_ATMArrow(int left) : bLeft(left ? 1 : 0), iHighlight(0), pArr{} {
  for (int k = 0; k < ATMARROW_NUMLOOKS; ++k)
    pArr[k] = Econ_Model(this, static_cast<BCOMMON>(BCOMMON_COMMON_ATMARROW00 + k));
}

CL_ATMArrow::~CL_ATMArrow() {}

int CL_ATMArrow::GetShownLook() const {
  if (iHighlight < 1 || iHighlight > 3) return -1;
  return 2 * (iHighlight - 1) + (bLeft ? 0 : 1);
}

// The arrow only picks its look; its models have nothing of their own to move.
void CL_ATMArrow::Move(float) {
  const int shown = GetShownLook();
  for (int k = 0; k < ATMARROW_NUMLOOKS; ++k) Econ_Show(pArr[k], k == shown);
}
