// A button hint at the bottom of a flat screen: the controller button's glyph
// and a caption beside it, at one of five fixed places.
#pragma once
#include "CommonLib/CL_ControllerManager.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

enum BUTTONHELP_POS {
  BUTTONHELP_POS_LEFT = 0,
  BUTTONHELP_POS_CENTER = 1,
  BUTTONHELP_POS_RIGHT = 2,
  BUTTONHELP_POS_FARLEFT = 3,
  BUTTONHELP_POS_FARRIGHT = 4,
  BUTTONHELP_POS_NUMBEROF = 5,
};

// x and y of each place, in the 640 by 480 screen centred on 0.
extern const float ButtonHelpCoords[BUTTONHELP_POS_NUMBEROF][2];

class CL_BUTTONHELP : public JUX::OBJECT {
 public:
  // button, caption, place, caption shift to the right.
  CL_BUTTONHELP(CONTROLLERBUTTON button, const char* caption, BUTTONHELP_POS pos, float shift);
  ~CL_BUTTONHELP() override;

  void SetButton(CONTROLLERBUTTON button);
  void SetPosFromEnum(BUTTONHELP_POS pos);
  // Re-targets the hint; the shift adds to the caption's current offset.
  void SetButtonHelp(CONTROLLERBUTTON button, const char* caption, BUTTONHELP_POS pos, float shift);
  CL_SHADOWFONTSTRING* GetCaptionPtr() const { return fsCaption; }
  CL_SHADOWFONTSTRING* GetButtonPtr() const { return fsButton; }

  CL_SHADOWFONTSTRING* fsButton;   // 8 characters, centred both ways: the glyph
  CL_SHADOWFONTSTRING* fsCaption;  // 128 characters, left-justified, vertically centred

 private:
  void SetCaption(const char* caption, float shift);
};
