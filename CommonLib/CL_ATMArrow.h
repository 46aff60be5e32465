// One arrow marker of the cash machine: six looks (hidden, unavailable,
// available, selected, each drawn for the left or the right column), of
// which it shows the one its highlight and side call for.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

#define ATMARROW_NUMLOOKS 6

class CL_ATMArrow : public JUX::OBJECT {
 public:
  // left: an arrow of the first column. The looks are copies of the six
  // arrow models, attached under the arrow.
  explicit CL_ATMArrow(int left);
  ~CL_ATMArrow() override;
  void Move(float dt) override;

  // 0 hidden, 1 unavailable, 2 available, 3 selected.
  void SetHighlight(int highlight) { iHighlight = highlight; }
  int GetHighlight() const { return iHighlight; }
  // The look on show, -1 none.
  int GetShownLook() const;

  int bLeft;
  int iHighlight;
  JUX::OBJECT* pArr[ATMARROW_NUMLOOKS];
};
