// The credits: rows of headings and lines that scroll up over the main menu
// while the camera flies slowly along the ship. After a short hold they scroll
// by themselves and end after the last line; any pad can scroll them up or
// back (never before the first line) and A leaves.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

enum CREDITTYPE {
  CREDITTYPE_NULL = -1,
  CREDITTYPE_HEADING1 = 0,
  CREDITTYPE_HEADING2 = 1,
  CREDITTYPE_NORMAL = 2,
  CREDITTYPE_NUMBEROF = 3,
};

struct CREDITSTRUCT {
  const char* Text;
  CREDITTYPE Type;
};

#define CREDITS_NUMROWS 195
extern const CREDITSTRUCT CreditArray[CREDITS_NUMROWS];

class MENUCREDITS : public JUX::OBJECT {
 public:
  MENUCREDITS();
  ~MENUCREDITS() override;
  void Move(float dt) override;
  int IsDone() const { return BoolIsDone; }

  CL_SHADOWFONTSTRING* fsText[CREDITS_NUMROWS] = {};
  float LineY[CREDITS_NUMROWS] = {};  // each line's own y under Parent
  JUX::OBJECT* Parent = nullptr;
  int BoolIsDone = 0;
  float CurrentY = 0.0f;  // the scroll position: Parent's y
  float LastY = 0.0f;     // the height of all the text
  float HoldTime = 0.0f;  // seconds before the scroll starts by itself
  CL_BUTTONHELP* CL_ButtonHelp[2] = {};

 private:
  void FadeLines();
};
