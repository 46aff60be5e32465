/*
 * Lays all the credit rows out once as a tall column under one parent node, then scrolls by moving
 * only that parent. Each frame turns pad input or the automatic speed into a scroll position,
 * fades the rows by their distance from a band on the screen, and then places the parent. The done
 * flag is raised by A or by scrolling past the end, and the owner has to poll it.
 */
#include "MenuLib/MenuCredits.h"

#include <cmath>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"

namespace {

constexpr float kStartY = 188.0f;
constexpr float kHold = 2.0f;
// Pads add up: two pushed the same way scroll at 480.
constexpr float kManualSpeed = 240.0f;  // units per second per pad
constexpr float kAutoSpeed = 45.0f;
constexpr float kEndPast = 240.0f;   // the last line this far past the top ends the credits
constexpr float kStickPush = 0.3f;
constexpr float kBandFull = 114.0f;  // lines within this of the centre show fully
constexpr float kBandEdge = 144.0f;  // and fade out over the 30 units beyond
constexpr float kBandCentre = 24.0f;

}  // namespace

MENUCREDITS::MENUCREDITS() {
  Parent = new JUX::OBJECT;
  *this += Parent;
  float y = 0.0f;
  for (int i = 0; i < CREDITS_NUMROWS; ++i) {
    const CREDITSTRUCT& row = CreditArray[i];
    float visibleY;
    JUX::VECTOR4 colour(0.9f, 0.9f, 0.9f, 1.0f);
    if (row.Type == CREDITTYPE_HEADING1) {
      y += 60.0f;
      LineY[i] = -y;
      // This height only decides whether the row is drawn at first; FadeLines takes over from the
      // first Move.
      visibleY = y + 10.0f;
      y += 10.0f;
      colour = JUX::VECTOR4(0.8f, 1.0f, 0.8f, 1.0f);
    } else if (row.Type == CREDITTYPE_HEADING2) {
      y += 40.0f;
      LineY[i] = -y;
      visibleY = y;
      colour = JUX::VECTOR4(0.8f, 1.0f, 0.8f, 1.0f);
    } else {
      y += 28.0f;
      LineY[i] = -y;
      visibleY = y;
    }
    CL_SHADOWFONTSTRING* fs = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(128, nullptr) : nullptr;
    fsText[i] = fs;
    // The row's position is already stored and counted, so a missing text leaves a gap and doesn't
    // shift the rows after it.
    if (!fs) continue;
    // The rows are text, never a format.
    fs->Printf("%s", row.Text ? row.Text : "");
    fs->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    fs->SetColorScale(colour.r, colour.g, colour.b, 0.0f);
    fs->Transform.SetTranslation(0.0f, LineY[i], 0.0f);
    if (visibleY > kBandEdge) fs->SetRender(0);
    *Parent += fs;
  }
  LastY = y;
  CurrentY = kStartY;
  Parent->Transform.SetTranslation(0.0f, CurrentY, 0.0f);
  HoldTime = kHold;
  CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, "\f<F2>done", BUTTONHELP_POS_CENTER, 20.0f);
  CL_ButtonHelp[1] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_LEFT, 20.0f);
  for (CL_BUTTONHELP* h : CL_ButtonHelp) *this += h;
}

MENUCREDITS::~MENUCREDITS() = default;

void MENUCREDITS::Move(float dt) {
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  if (pads && pads->GetButtonPressed(CONTROLLERBUTTON_A1, -1, 0)) BoolIsDone = 1;
  int manual = 0;
  for (int p = 0; pads && p < 4; ++p) {
    // The d-pad answers people only; the stick answers every pad.
    const float dpad = pads->GetDPadUD(p, 1);
    const float stick = pads->GetJoystickUD(p, 0);
    if (dpad > 0.0f || stick > kStickPush) {
      CurrentY += kManualSpeed * dt;
      manual = 1;
    } else if (dpad < 0.0f || stick < -kStickPush) {
      CurrentY -= kManualSpeed * dt;
      manual = 1;
    }
  }
  // Clamped after all the pads have been added, so scrolling back stops at the opening position.
  if (CurrentY < kStartY) CurrentY = kStartY;
  // The hold runs down even while a pad is scrolling. Afterwards the automatic scroll rests in
  // frames where a pad steers, so the two speeds don't mix.
  if (HoldTime > 0.0f)
    HoldTime -= dt;
  else if (!manual)
    CurrentY += kAutoSpeed * dt;
  if (CurrentY > LastY + kEndPast) BoolIsDone = 1;
  // Uses the same CurrentY that the parent gets next, so fading and position agree within the
  // frame.
  FadeLines();
  Parent->Transform.SetTranslation(0.0f, CurrentY, 0.0f);
  JUX::NODE::Move(dt);
}

void MENUCREDITS::FadeLines() {
  for (int i = 0; i < CREDITS_NUMROWS; ++i) {
    CL_SHADOWFONTSTRING* fs = fsText[i];
    if (!fs) continue;
    // A row's height on screen is its own y plus the parent's. With LineY -60 and CurrentY 188 it
    // stands at 128, 104 from the band's centre, and shows fully.
    const float off = std::fabs(LineY[i] + CurrentY - kBandCentre);
    if (off > kBandEdge) {
      fs->SetColorScaleAlpha(0.0f);
      fs->SetRender(0);
    } else {
      fs->SetRender(1);
      // At a distance of 129 the row is halfway through the 30-unit edge, so its alpha is 0.5.
      fs->SetColorScaleAlpha(off > kBandFull ? 1.0f - (off - kBandFull) / (kBandEdge - kBandFull) : 1.0f);
    }
  }
}
