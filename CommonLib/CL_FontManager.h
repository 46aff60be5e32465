// The nine game fonts from "BFonts", loaded once, and the game's text node: a
// text that carries all nine fonts, draws a drop shadow and can breathe in
// width or cycle its colour.
#pragma once
#include "Vorl3d/Vorl3d/Font.h"

#define MAX_FONTS_TO_MANAGE 16

class CL_SHADOWFONTSTRING : public JUX::FONTSTRING {
 public:
  // font, buffer (null: the node allocates size bytes), size, flags, character
  // advance, line advance, shadow offset.
  CL_SHADOWFONTSTRING(JUX::FONTDESC* font, char* buffer, int size, int flags, float charAdvance,
                      float lineAdvance, float offsetX, float offsetY);
  ~CL_SHADOWFONTSTRING() override;
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  // The colour in 0 to 255.
  void SetShadow(float offsetX, float offsetY, float r, float g, float b);
  // The colour in 0 to 1.
  void SetShadowColor(float r, float g, float b);
  float GetOffsetX() const { return OffsetX; }
  float GetOffsetY() const { return OffsetY; }
  void SetJustifyCenter() { SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER); }
  void SetStretchPulse(int on);
  void SetTitleCycle(int on);

  // The two ends of the colour cycle.
  static const JUX::VECTOR4 TitleCycleFrom;
  static const JUX::VECTOR4 TitleCycleTo;

  float OffsetX, OffsetY;  // (0, 0): no shadow
  float ShadowRGB[3];
  int boolStretchPulse;
  float fltStretchPulseTime;  // radians
  int boolTitleCycle;
  float fltTitleCycleTime;   // 0 to 1
  float fltTitleCycleSpeed;  // +1 or -1
};

class CL_FONTMANAGER {
 public:
  CL_FONTMANAGER();
  ~CL_FONTMANAGER();
  CL_FONTMANAGER(const CL_FONTMANAGER&) = delete;
  CL_FONTMANAGER& operator=(const CL_FONTMANAGER&) = delete;

  void InitFontList();
  // A shown, centred shadowed text with all nine fonts in its slots 0 to 8.
  CL_SHADOWFONTSTRING* CreateShadowFontString(int size, int flags);

  JUX::FONTDESC* fontDescs[MAX_FONTS_TO_MANAGE];
  int numFontsBeingManaged;
};

// Made once at start-up and never freed.
extern CL_FONTMANAGER* CL_FontManager;
