/*
 * Loads the game's fonts from one archive and builds the text nodes that draw with them. The
 * manager fills its font list when it is constructed and closes the archive once the fonts are
 * made. The text nodes share those font descriptions by pointer, so the manager has to outlive
 * them. A node's Move animates its width and colour, and Render then draws it once, or twice when
 * a shadow offset is set.
 */
#include "CommonLib/CL_FontManager.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_FileLoader.h"
#include "CommonLib/CL_GameData.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_FONTMANAGER* CL_FontManager = nullptr;

const JUX::VECTOR4 CL_SHADOWFONTSTRING::TitleCycleFrom(100 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f);
const JUX::VECTOR4 CL_SHADOWFONTSTRING::TitleCycleTo(245 / 255.0f, 245 / 255.0f, 10 / 255.0f, 1.0f);

CL_SHADOWFONTSTRING::CL_SHADOWFONTSTRING(JUX::FONTDESC* font, char* buffer, int size, int flags,
                                         float charAdvance, float lineAdvance, float offsetX, float offsetY)
    : FONTSTRING(font, buffer, size, flags, charAdvance, lineAdvance),
      OffsetX(offsetX),
      OffsetY(offsetY),
      ShadowRGB{0, 0, 0},
      boolStretchPulse(0),
      fltStretchPulseTime(0),
      boolTitleCycle(0),
      fltTitleCycleTime(0),
      fltTitleCycleSpeed(1) {}

CL_SHADOWFONTSTRING::~CL_SHADOWFONTSTRING() = default;

void CL_SHADOWFONTSTRING::SetShadow(float offsetX, float offsetY, float r, float g, float b) {
  OffsetX = offsetX;
  OffsetY = offsetY;
  SetShadowColor(r / 255.0f, g / 255.0f, b / 255.0f);
}

void CL_SHADOWFONTSTRING::SetShadowColor(float r, float g, float b) {
  ShadowRGB[0] = r;
  ShadowRGB[1] = g;
  ShadowRGB[2] = b;
}

// Asking for the state already set changes nothing, so a repeated call does not restart the pulse.
// Switching off restores the scale, since Move no longer touches it and the text would stay at its
// last width.
void CL_SHADOWFONTSTRING::SetStretchPulse(int on) {
  if (on == boolStretchPulse) return;
  boolStretchPulse = on;
  fltStretchPulseTime = 0;
  if (!on) Transform.SetScale(1, 1, 1);
}

// Unlike the pulse, switching off leaves the text in the last colour the cycle gave it.
void CL_SHADOWFONTSTRING::SetTitleCycle(int on) {
  if (on == boolTitleCycle) return;
  boolTitleCycle = on;
  fltTitleCycleTime = 0;
  fltTitleCycleSpeed = 1;
}

void CL_SHADOWFONTSTRING::Move(float UpdateDelta) {
  FONTSTRING::Move(UpdateDelta);
  if (boolStretchPulse) {
    constexpr float kTwoPi = 6.2831855f;
    fltStretchPulseTime += 6.0f * UpdateDelta;
    // A long frame must not leave the phase growing without bound.
    if (fltStretchPulseTime > kTwoPi) fltStretchPulseTime = std::fmod(fltStretchPulseTime, kTwoPi);
    // The width swings between 1.0 and 1.3, so the text never gets narrower than normal. At 6
    // radians a second one breath takes about 1.05 seconds.
    Transform.SetScale(1.15f + 0.15f * std::sin(fltStretchPulseTime), 1.0f, 1.0f);
  }
  if (boolTitleCycle) {
    // One way takes two thirds of a second. The position is clamped at each end before it turns,
    // so a long frame cannot overshoot the two colours.
    fltTitleCycleTime += 1.5f * UpdateDelta * fltTitleCycleSpeed;
    if (fltTitleCycleTime >= 1.0f) {
      fltTitleCycleTime = 1.0f;
      fltTitleCycleSpeed = -1.0f;
    } else if (fltTitleCycleTime <= 0.0f || !(fltTitleCycleTime == fltTitleCycleTime)) {
      // (a position that is not a number restarts the cycle rather than colour the text with it)
      fltTitleCycleTime = 0.0f;
      fltTitleCycleSpeed = 1.0f;
    }
    const float t = fltTitleCycleTime;
    // Alpha is written as 1 on every Move, which overrides a fade set from outside while the cycle
    // runs.
    SetColorScale(TitleCycleFrom.x + (TitleCycleTo.x - TitleCycleFrom.x) * t,
                  TitleCycleFrom.y + (TitleCycleTo.y - TitleCycleFrom.y) * t,
                  TitleCycleFrom.z + (TitleCycleTo.z - TitleCycleFrom.z) * t, 1.0f);
  }
}

void CL_SHADOWFONTSTRING::Render(unsigned int rflags) {
  if (OffsetX == 0.0f && OffsetY == 0.0f) {
    FONTSTRING::Render(rflags);
    return;
  }
  // The shadow pass borrows the node's own transform, flags and colour, so each must be put back
  // before the text itself is drawn.
  const JUX::VECTOR4 colour = GetColorScale();
  Transform.Translate(OffsetX, OffsetY, -0.2f);
  // Without this flag, colour codes inside the text would tint parts of the shadow.
  Flags |= JUX::FONTSTRINGFLAG_NOCOLORCODES;
  // The shadow takes the text's alpha, so both fade together.
  SetColorScale(ShadowRGB[0], ShadowRGB[1], ShadowRGB[2], colour.w);
  FONTSTRING::Render(rflags);
  Transform.Translate(-OffsetX, -OffsetY, 0.2f);
  Flags &= ~JUX::FONTSTRINGFLAG_NOCOLORCODES;
  SetColorScale(colour);
  FONTSTRING::Render(rflags);
}

CL_FONTMANAGER::CL_FONTMANAGER() : fontDescs{}, numFontsBeingManaged(0) { InitFontList(); }

CL_FONTMANAGER::~CL_FONTMANAGER() {
  for (JUX::FONTDESC*& f : fontDescs) {
    delete f;
    f = nullptr;
  }
}

void CL_FONTMANAGER::InitFontList() {
  // Without the fonts no text draws: a damaged font archive stops the game.
  if (!OpenNeededVorlLib(&BFonts_Ptr, BFonts_Procs, "BFonts", "fonts (the game's texts draw nothing)")) return;
  for (int i = 0; FontsTable[i] != 0xFFFF && numFontsBeingManaged < MAX_FONTS_TO_MANAGE; ++i) {
    const int id = FontsTable[i];
    // A font is three consecutive members: id 0x200 takes 0x200 to 0x202. An unusable font still
    // fills its slot, so the later fonts keep their numbers.
    auto* f = new JUX::FONTDESC(BFonts_Ptr, id, id + 1, id + 2);
    if (!f->IsUsable())
      std::fprintf(stderr, "fonts: BFonts font %d (members 0x%03x to 0x%03x) is missing\n", i, id, id + 2);
    fontDescs[numFontsBeingManaged++] = f;
  }
  JUX::CloseVORLLib(&BFonts_Ptr);
}

CL_SHADOWFONTSTRING* CL_FONTMANAGER::CreateShadowFontString(int size, int flags) {
  // The constructor's font is slot 0, so the loop starts at 1. The shadow offset passed here is
  // replaced by SetShadow below.
  auto* s = new CL_SHADOWFONTSTRING(fontDescs[0], nullptr, size, flags, 1.0f, -1.0f, -2.0f, -2.0f);
  for (int slot = 1; slot < 9; ++slot) {
    s->SetFont(slot, fontDescs[slot]);
    s->Offset[slot] = JUX::VECTOR2(0, 0);
    s->Scale[slot] = JUX::VECTOR2(1, 1);
  }
  s->SetShadow(2, -2, 0, 0, 0);
  s->SetRender(1);
  s->SetJustifyCenter();
  s->LineAdvanceDir = -0.8f;
  return s;
}
