/*
 * Builds a hint from two shadow font strings, a glyph in font 1 and a caption in font 0, both
 * added below the hint so that one transform places them together. The constructor creates the
 * strings and then runs the setters that SetButtonHelp uses later to change an existing hint.
 * Without CL_GameInfo both strings are null, and each setter checks its own before printing.
 */
#include "CommonLib/CL_ButtonHelp.h"

#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"

const float ButtonHelpCoords[BUTTONHELP_POS_NUMBEROF][2] = {
    {-165.0f, -193.0f},  // left
    {-39.0f, -193.0f},   // centre
    {87.0f, -193.0f},    // right
    {-276.0f, -193.0f},  // far left
    {208.0f, -193.0f},   // far right
};

namespace {
constexpr int kButtonTextSize = 8;
constexpr int kCaptionTextSize = 128;

CL_SHADOWFONTSTRING* NewText(int size) {
  return CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
}
}  // namespace

CL_BUTTONHELP::CL_BUTTONHELP(CONTROLLERBUTTON button, const char* caption, BUTTONHELP_POS pos, float shift)
    : fsButton(NewText(kButtonTextSize)), fsCaption(NewText(kCaptionTextSize)) {
  if (fsButton) {
    fsButton->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER);
    *this += fsButton;
  }
  if (fsCaption) {
    fsCaption->SetJustify(JUX::JUSTIFY_LEFT, JUX::JUSTIFY_CENTER);
    fsCaption->SetColorScale(GetButtonHelpTextColor());
    *this += fsCaption;
  }
  SetButton(button);
  SetCaption(caption, shift);
  SetPosFromEnum(pos);
}

CL_BUTTONHELP::~CL_BUTTONHELP() = default;

void CL_BUTTONHELP::SetButton(CONTROLLERBUTTON button) {
  if (!fsButton) return;
  // Font 1 draws the controller buttons; the glyph is the button's letter.
  const char glyph = CL_ControllerManager ? CL_ControllerManager->GetButtonFontChar(button) : 0;
  fsButton->Printf("\x0C<F1>%c", glyph ? glyph : ' ');
}

void CL_BUTTONHELP::SetCaption(const char* caption, float shift) {
  if (!fsCaption) return;
  // Translate works on the transform as it stands: a caption built with shift 20 stays at 20 when
  // changed with 0, while passing 20 again would put it at 40.
  fsCaption->Transform.Translate(shift, 0.0f, 0.0f);
  fsCaption->Printf("\x0C<F0>%s", caption ? caption : "");
}

void CL_BUTTONHELP::SetPosFromEnum(BUTTONHELP_POS pos) {
  // The value indexes ButtonHelpCoords directly, so one outside the table leaves the hint where it
  // is.
  if (pos < 0 || pos >= BUTTONHELP_POS_NUMBEROF) return;
  Transform.SetTranslation(ButtonHelpCoords[pos][0], ButtonHelpCoords[pos][1], 0.0f);
}

void CL_BUTTONHELP::SetButtonHelp(CONTROLLERBUTTON button, const char* caption, BUTTONHELP_POS pos, float shift) {
  SetCaption(caption, shift);
  SetButton(button);
  SetPosFromEnum(pos);
}
