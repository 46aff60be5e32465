/*
 * Asks a yes/no question on screen and takes the entrance fee when the answer is yes. Start fills
 * in the texts, resets the answer and records in the second item's opacity whether the player can
 * pay. Move then reads that opacity to decide whether the cursor may travel, collects a press from
 * the player's own pad or a simulated one for a computer player, and settles the answer once.
 * After that IsDone is set and CurSelection holds the result for the caller to read before it
 * calls Stop.
 */
#include "CommonLib/CL_PopQueryManager.h"

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"

CL_POPQUERYMANAGER* CL_PopQueryManager = nullptr;

namespace {

constexpr float kComputerThinkSeconds = 1.5f;
constexpr float kUnaffordableAlpha = 0.6f;
constexpr float kAffordableAlpha = 0.95f;  // an item at least this opaque can be chosen

CL_SHADOWFONTSTRING* MakeText(int size, float x, float y) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (s) {
    s->SetJustifyCenter();
    s->Transform.SetTranslation(x, y, 0.0f);
  }
  return s;
}

// Without a game state the player counts as having no credits, so the fee is never affordable.
int Credits(int player) { return CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumCredits(player) : 0; }

CL_BUTTONHELP* MakeButtonHelp(CONTROLLERBUTTON button, DATASTRING caption, BUTTONHELP_POS pos, float shift) {
  return new CL_BUTTONHELP(button, Data_GetDataTextString(caption), pos, shift);
}

}  // namespace

CL_POPQUERYMANAGER::CL_POPQUERYMANAGER()
    : fsTitle(nullptr), fsMenu{}, IsDone(0), CurSelection(0), PlayerIx(0), Time(0.0f), CL_ButtonHelp{} {
  fsTitle = MakeText(128, 0.0f, 90.0f);
  if (fsTitle) {
    fsTitle->SetStretchPulse(1);
    *this += fsTitle;
  }
  for (int i = 0; i < 2; ++i) {
    fsMenu[i] = MakeText(80, 0.0f, -40.0f * i);
    if (fsMenu[i]) *this += fsMenu[i];
  }
  CL_ButtonHelp[0] = MakeButtonHelp(CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_DONE, BUTTONHELP_POS_RIGHT, 20.0f);
  CL_ButtonHelp[1] = MakeButtonHelp(CONTROLLERBUTTON_DP, DATASTRING_BUTTONHELP_BH_MOVE, BUTTONHELP_POS_CENTER, 20.0f);
  // The array has three places but two are filled, so the null check skips the last one.
  for (CL_BUTTONHELP* hint : CL_ButtonHelp)
    if (hint) *this += hint;
  SetRender(0);
  if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_POPQUERY, this);
}

CL_POPQUERYMANAGER::~CL_POPQUERYMANAGER() = default;

void CL_POPQUERYMANAGER::Start(TYPE type, int player) {
  PlayerIx = player;
  // Leaves before the query is shown and before IsDone is reset, so the result of an earlier
  // question stays readable.
  if (type != TYPE_ENTRANCEFEE) return;
  if (fsTitle) fsTitle->Printf("%s", Data_GetDataTextString(DATASTRING_AUCTIONFEE_TITLE));
  if (fsMenu[0]) fsMenu[0]->Printf("%s", Data_GetDataTextString(DATASTRING_AUCTIONFEE_NO));
  if (fsMenu[1]) fsMenu[1]->Printf("%s", Data_GetDataTextString(DATASTRING_AUCTIONFEE_YES));
  SetRender(1);
  // The query shares the prompt bar's slot, whose viewport the bar may have
  // switched off; a question nobody can see cannot be answered.
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_POPQUERY, 1);
  IsDone = 0;
  const int canPay = Credits(player) >= POPQUERY_ENTRANCEFEE;
  // This opacity is more than a look: Move compares it with kAffordableAlpha, and 0.6 falls below
  // 0.95, which locks the cursor on "no".
  if (fsMenu[1]) fsMenu[1]->SetColorScale(1.0f, 1.0f, 1.0f, canPay ? 1.0f : kUnaffordableAlpha);
  if (fsMenu[0]) fsMenu[0]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
  // A computer player's answer is fixed here, "yes" whenever the fee can be paid; a human starts
  // on "no".
  CurSelection = IsComputer() && canPay ? 1 : 0;
  Time = 0.0f;
}

void CL_POPQUERYMANAGER::Stop() { SetRender(0); }

int CL_POPQUERYMANAGER::IsComputer() const {
  // The range check comes first because GetIsHuman is only asked about pads 0 to 3; a missing
  // controller manager also makes everyone a computer.
  return PlayerIx < 0 || PlayerIx > 3 || !CL_ControllerManager || !CL_ControllerManager->GetIsHuman(PlayerIx);
}

void CL_POPQUERYMANAGER::Move(float dt) {
  // Once answered, nothing below runs again, so the fee cannot be subtracted on a later frame.
  if (!GetRender() || IsDone) return;
  CONTROLLERBUTTON pressed = CONTROLLERBUTTON_NULL;
  // Only this player answers; a pad number outside 0 to 3 would mean "any pad".
  const bool ownPad = PlayerIx >= 0 && PlayerIx <= 3 && CL_ControllerManager;
  if (ownPad) pressed = CL_ControllerManager->GetAllButtonsPressed(PlayerIx, 1);
  const bool affordable = fsMenu[1] && fsMenu[1]->GetColorScaleAlpha() >= kAffordableAlpha;
  if (affordable && ownPad) {
    const float ud = CL_ControllerManager->GetDirectionUD(PlayerIx, 1);
    if (ud < -0.5f) CurSelection = 1;
    if (ud > 0.5f) CurSelection = 0;
  }
  if (IsComputer()) {
    Time += dt;
    // After 1.5 seconds the computer's press joins the same path as a human's, so both share the
    // credit check below.
    if (Time > kComputerThinkSeconds) pressed = pressed | CONTROLLERBUTTON_A1;
  }
  if (pressed & CONTROLLERBUTTON_A1) {
    // A "yes" set from outside for a player who cannot pay is answered "no":
    // the fee is never taken from credits that are not there.
    if (CurSelection == 1 && Credits(PlayerIx) < POPQUERY_ENTRANCEFEE) CurSelection = 0;
    IsDone = 1;
    if (CurSelection == 1 && CL_GameInfo) CL_GameInfo->DudeInventorySubtractNumCredits(PlayerIx, POPQUERY_ENTRANCEFEE);
  }
  for (int i = 0; i < 2; ++i) {
    CL_SHADOWFONTSTRING* item = fsMenu[i];
    if (!item) continue;
    // The highlight changes colour only and carries the opacity over, since that value still tells
    // whether the item is affordable.
    const float alpha = item->GetColorScaleAlpha();
    if (i == CurSelection) {
      const float r = CL_GameInfo ? CL_GameInfo->GetMenuHighlightColor(0) : 1.0f;
      const float g = CL_GameInfo ? CL_GameInfo->GetMenuHighlightColor(1) : 1.0f;
      const float b = CL_GameInfo ? CL_GameInfo->GetMenuHighlightColor(2) : 1.0f;
      item->SetColorScale(r, g, b, alpha);
      item->SetStretchPulse(1);
    } else {
      item->SetColorScale(1.0f, 1.0f, 1.0f, alpha);
      item->SetStretchPulse(0);
      item->Transform.SetScale(1.0f);
    }
  }
  JUX::NODE::Move(dt);
}
