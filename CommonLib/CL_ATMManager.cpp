/*
 * Runs the cash machine screen, on which one player picks an option, then for all but the last
 * option a victim, and the outcome is written to the inventories and the board. Show must open
 * each visit: it snapshots what everyone owns, works out which options can be had and settles the
 * computer's choice in advance. Move then steps eATMMode from choosing an option to choosing a
 * victim to the end, where a short wait raises IsDone. Choices and rows use the snapshot, while
 * CarryOut works on the live inventories. The ATM_ functions hold the rules and keep no screen
 * state, so they depend only on their arguments and the random draws.
 */
#include "CommonLib/CL_ATMManager.h"

#include <cstdio>
#include <initializer_list>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ATMArrow.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Random.h"

CL_ATMMANAGER* CL_ATMManager = nullptr;

// Indexed by option. Show compares each price with the customer's credits, so 300 credits open
// options 2, 3, 4 and 5. The 1 for option 3 is only an entry threshold, because CarryOut settles
// that trade without subtracting a price. The 0 for option 5 keeps one choice open to a player
// with no credits.
const int iOptionPrices[ATM_NUMOPTIONS] = {1000, 500, 250, 1, 100, 0};

namespace {

// The waits are counted down by the dt passed to Move. The first three pace a computer player;
// kEndWait holds the result on screen for everyone.
constexpr float kStepWait = 0.75f;
constexpr float kOpenWait = 2.5f;
constexpr float kVictimWait = 2.0f;
constexpr float kEndWait = 2.0f;
// The option texts' three lines fit their boxes, 70 units apart. (A tighter
// step draws this engine's lines over each other.)
constexpr float kLineStep = -0.5f;

// Layout in the 640 by 480 screen centred on the origin.
const float kArrowX[2] = {-246.0f, 246.0f};
const float kArrowY[3] = {47.0f, -23.0f, -90.0f};
const float kItemX[2] = {-105.0f, 105.0f};
const float kItemTextX[2] = {-200.0f, 200.0f};
const float kItemY[3] = {44.0f, -25.0f, -95.0f};
// The victim screen has four rows, one for each slot, where the option screen has three. Row 0 is
// shown but cannot be picked.
const float kRowY[4] = {118.0f, 46.0f, -26.0f, -97.0f};
const float kRowBoxY[4] = {118.0f, 45.0f, -26.0f, -97.0f};
const ECON_ROWLAYOUT kRow = {-173.0f, {-100.0f, -31.0f, 40.0f, 175.0f}, {-127.0f, -59.0f, 10.0f, 120.0f}};
const float kHeadIconPos[3] = {-174.0f, 116.0f, -0.01f};
const float kWelcomePos[3] = {0.0f, 116.0f, -0.01f};

// Text colours in 0..1.
const float kNormal[3] = {160 / 255.0f, 200 / 255.0f, 165 / 255.0f};
const float kUnavailable[3] = {45 / 255.0f, 60 / 255.0f, 50 / 255.0f};
const float kGreen[3] = {83 / 255.0f, 181 / 255.0f, 92 / 255.0f};

// Read for options 0, 2 and 3 only. ChooseOption words 1, 4 and 5 itself, since those need names
// filled in or depend on the kind of square drawn.
const int kChoosePrompt[ATM_NUMOPTIONS] = {DATASTRING_ATM_ITEM0_CHOOSE, DATASTRING_ATM_ITEM1_CHOOSE,
                                           DATASTRING_ATM_ITEM2_CHOOSE, DATASTRING_ATM_ITEM3_CHOOSE,
                                           DATASTRING_ATM_ITEM4_CHOOSEQ, DATASTRING_ATM_ITEM5_RESULT};

const int kItemText[ATM_NUMOPTIONS] = {DATASTRING_ATM_ITEM0, DATASTRING_ATM_ITEM1, DATASTRING_ATM_ITEM2,
                                       DATASTRING_ATM_ITEM3, DATASTRING_ATM_ITEM4, DATASTRING_ATM_ITEM5};

const char* Text(int id) { return Data_GetDataTextString(id); }

// The shadow is set in both cases because the same string changes between looks; skipping the zero
// case would leave an old shadow on a greyed text.
void Colour(CL_SHADOWFONTSTRING* s, const float c[3], int shadow) {
  if (!s) return;
  s->SetColorScale(c[0], c[1], c[2], 1.0f);
  if (shadow)
    s->SetShadow(2.0f, -2.0f, 0.0f, 0.0f, 0.0f);
  else
    s->SetShadow(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

// The table's texts with their own conversions: two names, a colour and a
// favour name, or a name and a number, filled in order.
void Say(CL_SHADOWFONTSTRING* s, int id, const char* a = "", const char* b = "", const char* c = "",
         const char* d = "") {
  // The looked-up text is the format, and each value passed is a string. A text may use fewer than
  // four, the rest being ignored, but one with a number conversion must be printed directly, as
  // CarryOut does for the credit trade.
  if (s) s->Printf(Text(id), a, b, c, d);
}

// Gives the player with the highest value above zero, leaving out skip, or -1 when nobody else has
// anything. The strict comparison gives a tie to the lower index: {500, 300, 300, 0} with skip 0
// yields 1.
int Largest(const int v[ECON_NUMPLAYERS], int skip) {
  int best = -1;
  for (int p = 0; p < ECON_NUMPLAYERS; ++p)
    if (p != skip && v[p] > 0 && (best < 0 || v[p] > v[best])) best = p;
  return best;
}

}  // namespace

// ---- The rules

int ATM_FindBestTrinketColor(int customer, const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS]) {
  // Adds up each colour over everyone but the customer. Starting from 0 with a strict comparison
  // means no favours at all gives -1 and a tie goes to the lower colour: totals of 2, 3 and 3
  // yield colour 1.
  int best = -1, bestTotal = 0;
  for (int c = 0; c < ECON_NUMCOLORS; ++c) {
    int total = 0;
    for (int p = 0; p < ECON_NUMPLAYERS; ++p)
      if (p != customer) total += favors[p][c];
    if (total > bestTotal) {
      best = c;
      bestTotal = total;
    }
  }
  return best;
}

// Tries the options in a fixed order of preference and returns the first that fits. Victim is a
// player index, not a row, so Show converts it with GetSlot; -1 goes with keeping the money.
ATM_CHOICE ATM_ChooseForComputer(int customer, const int available[ATM_NUMOPTIONS], int bestColor,
                                 const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS],
                                 const int credits[ECON_NUMPLAYERS]) {
  int total[ECON_NUMPLAYERS];
  // The three colours are written out here, unlike the loops elsewhere that run to ECON_NUMCOLORS,
  // so this sum must grow with that constant.
  for (int p = 0; p < ECON_NUMPLAYERS; ++p) total[p] = favors[p][0] + favors[p][1] + favors[p][2];
  const int richC = Largest(credits, customer), richF = Largest(total, customer);
  const int maxC = richC >= 0 ? credits[richC] : 0, maxF = richF >= 0 ? total[richF] : 0;
  const int myF = total[customer], myC = credits[customer];
  // Swapping all favours pays only when someone holds strictly more, so an equal count falls
  // through to the next option.
  if (available[0] && richF >= 0 && maxF > myF) return {0, richF};
  // Once a favour can be bought this branch always returns, so the options below are reached only
  // with too few credits for it or with no favours among the others. Of those holding the wanted
  // colour, the one with most favours in total is picked: holders with totals 2 and 5 give the
  // second.
  if (available[1] && richF >= 0 && bestColor >= 0) {
    int victim = -1;
    for (int p = 0; p < ECON_NUMPLAYERS; ++p)
      if (p != customer && favors[p][bestColor] > 0 && (victim < 0 || total[p] > total[victim])) victim = p;
    return victim >= 0 ? ATM_CHOICE{1, victim} : ATM_CHOICE{5, -1};
  }
  // The draw stands last in the condition, so a random number is used up only when the option is
  // really open.
  if (available[2] && richF >= 0 && JUX::Random(100) < 50) return {2, richF};
  if (available[4] && (richC >= 0 || richF >= 0) && JUX::Random(100) < 50) return {4, richC >= 0 ? richC : richF};
  // From here on only the credit trade is left, and it needs a victim with credits.
  if (!available[3] || richC < 0) return {5, -1};
  // A customer richer than everyone else may keep the money instead, decided by a draw; otherwise
  // the trade goes ahead.
  if (maxC < myC && JUX::Random(100) > 49) return {5, -1};
  return {3, richC};
}

// The customer pays one credit for every two taken. With c = 3 and v = 10 the money runs out
// first: 3 credits buy 6, leaving the customer 6 and the victim 4.
ATM_TWOFORONE ATM_TwoForOne(int c, int v) {
  // Integer division rounds the cost down: a victim with 7 credits is bought out for 3, so a
  // customer with 10 ends with 10 - 3 + 7 = 14 if the limit allows.
  const int half = v / 2;
  ATM_TWOFORONE r;
  if (half < c) {
    // What the customer's balance cannot hold stays with the victim.
    const int room = DUDEINVENTORY_MAXCREDITS - (c - half);
    const int bought = v < room ? v : room;
    r = {c - half + bought, v - bought, bought};
  } else {
    // Here c is at most half of v, so 2 * c cannot exceed v and the victim's balance cannot go
    // below zero.
    r = {2 * c, v - 2 * c, 2 * c};
  }
  return r;
}

// Options 0 to 2 form the left column and 3 to 5 the right; dir is 0 up, 1 down, 2 right, 3 left.
// The result is the first available target, so moving right from 0 with 3 closed and 4 open lands
// on 4. With no target, or with bad arguments, sel comes back unchanged, which callers read as no
// move.
int ATM_Navigate(int sel, int dir, const int available[ATM_NUMOPTIONS]) {
  // The targets of each move in the order they are tried; -1 ends a list.
  static const int kTargets[4][ATM_NUMOPTIONS][3] = {
      {{-1}, {0, -1}, {1, 0, -1}, {-1}, {3, -1}, {4, 3, -1}},                          // up
      {{1, 2, -1}, {2, -1}, {3, 4, -1}, {4, 5, -1}, {5, -1}, {-1}},                    // down
      {{3, 4, 5}, {4, 3, -1}, {5, 4, 3}, {-1}, {-1}, {-1}},                            // right
      {{-1}, {-1}, {-1}, {0, 1, 2}, {1, 0, -1}, {2, 1, 0}},                            // left
  };
  if (sel < 0 || sel >= ATM_NUMOPTIONS || dir < 0 || dir > 3) return sel;
  // The break at -1 is essential: short lists are filled up with zeros, which would otherwise read
  // as option 0. Lists of three targets have no end mark and stop with the array.
  for (int t : kTargets[dir][sel]) {
    if (t < 0) break;
    if (available[t]) return t;
  }
  return sel;
}

// ---- The screen

CL_ATMMANAGER::CL_ATMMANAGER()
    : ptrBackground(nullptr), fsTitle(nullptr), IsDone(0), CL_ButtonHelp{}, eATMMode(ATMMODE_CHOOSE_OPTION),
      iPlayerIndex(0), iVictimSlotIndex(1), iCurrentSelection(5), pFaces{}, pTrinketModels{}, pArrowModels{},
      pTrinkets{}, pBoxModels{}, pArrows{}, pBoxUnselectedMain{}, pBoxSelectedMain(nullptr), pOptionBoxes{},
      fsTrinkets{}, iSlotPlayers{0, 1, 2, 3}, bSlotPlayersSelectable{}, iInvTrinketsOwned{}, iInvCreditsOwned{},
      fsItems{}, fsWelcome(nullptr), fsAction(nullptr), bOptionAvailable{}, iBestTrinketColor(-1), iQuickSand(0),
      fEndWait(0.0f), iAIOption(5), iAIChooseSlot(1), fAIWait(0.0f) {
  ptrBackground = Econ_Model(this, BCOMMON_COMMON_ATMBG);
  Econ_Show(ptrBackground, 1);
  Econ_Place(ptrBackground, 0.0f, 0.0f, -0.5f);
  for (int c = 0; c < 6; ++c) pFaces[c] = Econ_Model(this, static_cast<BCOMMON>(BCOMMON_COMMON_ATMC0 + c));
  const BCOMMON icons[4] = {BCOMMON_COMMON_ATMTRINKET0, BCOMMON_COMMON_ATMTRINKET1, BCOMMON_COMMON_ATMTRINKET2,
                            BCOMMON_COMMON_ATMTRINKETCC};
  // Each player has an own set of icons because all four rows are on show together.
  for (int k = 0; k < 4; ++k) {
    pTrinketModels[k] = Econ_Model(this, icons[k]);
    for (int p = 0; p < ECON_NUMPLAYERS; ++p) pTrinkets[p][k] = Econ_Model(this, icons[k]);
  }
  for (int k = 0; k < 6; ++k) pArrowModels[k] = Econ_Model(this, static_cast<BCOMMON>(BCOMMON_COMMON_ATMARROW00 + k));
  const BCOMMON boxes[4] = {BCOMMON_COMMON_ATMBOX00, BCOMMON_COMMON_ATMBOX01, BCOMMON_COMMON_ATMBOX02,
                            BCOMMON_COMMON_ATMBOX03};
  // Every box starts in the same green; StyleOption later recolours the outlines around the
  // options.
  auto box = [&](int kind) {
    JUX::OBJECT* o = Econ_Model(this, boxes[kind]);
    SetObjectColorFromRGBA255(o, 83, 181, 92, 255);
    return o;
  };
  for (int k = 0; k < 4; ++k) pBoxModels[k] = box(k);
  // There are three outlines but only one filled box, since just one row is selected at a time.
  for (JUX::OBJECT*& b : pBoxUnselectedMain) b = box(BOX_LINE_LARGE);
  pBoxSelectedMain = box(BOX_FILL_LARGE);
  for (int i = 0; i < ATM_NUMOPTIONS; ++i) {
    // The same column and row scheme as in ATM_Navigate: option 4 gives column 1, row 1, the
    // middle of the right side. Changing one means changing the other.
    const int col = i / 3, row = i % 3;
    pArrows[i] = new CL_ATMArrow(col == 0);
    pArrows[i]->Transform.SetTranslation(kArrowX[col], kArrowY[row], -0.1f);
    *this += pArrows[i];
    // The outline lies slightly in front of the fill, at -0.1 against -0.15, so it remains visible
    // when the option is selected.
    for (int k = 0; k < 2; ++k) {
      pOptionBoxes[i][k] = box(k == 0 ? BOX_LINE_SMALL : BOX_FILL_SMALL);
      Econ_Place(pOptionBoxes[i][k], kItemX[col], kItemY[row], k == 0 ? -0.1f : -0.15f);
    }
    fsItems[i] = Econ_Text(this, 128, col == 0 ? JUX::JUSTIFY_LEFT : JUX::JUSTIFY_RIGHT, 1.4f);
    Econ_Place(fsItems[i], kItemTextX[col], kItemY[row], -0.1f);
    if (fsItems[i]) fsItems[i]->LineAdvanceDir = kLineStep;
  }
  for (int p = 0; p < ECON_NUMPLAYERS; ++p)
    for (int k = 0; k < 4; ++k) {
      fsTrinkets[p][k] = Econ_Text(this, 16, JUX::JUSTIFY_LEFT, 0.8f);
      Colour(fsTrinkets[p][k], kGreen, 0);
    }
  fsTitle = Econ_Text(this, 64, JUX::JUSTIFY_CENTER, 1.0f);
  Econ_Place(fsTitle, 0.0f, 198.0f, 0.0f);
  if (fsTitle) fsTitle->SetTitleCycle(1);
  fsAction = Econ_Text(this, 160, JUX::JUSTIFY_CENTER, 1.5f);
  Econ_Place(fsAction, 0.0f, 93.0f, 0.0f);
  fsWelcome = Econ_Text(this, 128, JUX::JUSTIFY_CENTER, 1.5f);
  if (fsWelcome) fsWelcome->LineAdvanceDir = kLineStep;
  Econ_MakeButtonHelps(this, CL_ButtonHelp);
  Econ_AttachToSlot(this);
}

CL_ATMMANAGER::~CL_ATMMANAGER() {}

// Called once from Show. The options, the computer's choice and the rows then rest on the same
// figures for the whole visit.
void CL_ATMMANAGER::SetUpPlayerInv() { Econ_Snapshot(iInvTrinketsOwned, iInvCreditsOwned); }

int CL_ATMMANAGER::FindBestTrinketColor(int player) { return ATM_FindBestTrinketColor(player, iInvTrinketsOwned); }

// The reverse of iSlotPlayers: from a player index to the row showing that player, or -1 if there
// is none.
int CL_ATMMANAGER::GetSlot(int player) const {
  for (int s = 0; s < ECON_NUMPLAYERS; ++s)
    if (iSlotPlayers[s] == player) return s;
  return -1;
}

// Goes by option number, not price: with 150 credits option 3 is found before option 4.
int CL_ATMMANAGER::GetFirstAvailableSelection() const {
  for (int i = 0; i < ATM_NUMOPTIONS; ++i)
    if (bOptionAvailable[i]) return i;
  return -1;
}

const char* CL_ATMMANAGER::GetActionText() const { return fsAction && fsAction->GetText() ? fsAction->GetText() : ""; }

void CL_ATMMANAGER::Show(int show, int player) {
  // Hiding keeps the state, including IsDone, and Move stops because it tests the render flag.
  if (!show) {
    if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
    SetRender(0);
    return;
  }
  CL_GAMEINFO* gi = CL_GameInfo;
  // An index outside the player range falls back to player 0, since it is used to index the arrays
  // from here on.
  iPlayerIndex = player >= 0 && player < ECON_NUMPLAYERS ? player : 0;
  eATMMode = ATMMODE_CHOOSE_OPTION;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 1);
  SetRender(1);
  IsDone = 0;

  const int credits = Econ_Credits(iPlayerIndex);
  if (fsWelcome) fsWelcome->Printf(Text(DATASTRING_ATM_WELCOME), Econ_Name(iPlayerIndex), credits);
  Colour(fsWelcome, kNormal, 1);
  // A single blank clears the message left over from the previous visit.
  if (fsAction) fsAction->Printf(" ");
  Colour(fsAction, kNormal, 1);
  SetUpPlayerInv();
  if (fsTitle) fsTitle->Printf("%s", Text(DATASTRING_ATM_TITLE));
  Econ_Show(fsTitle, 1);
  Econ_Show(fsAction, 1);
  Econ_Show(CL_ButtonHelp[0], 1);
  Econ_Show(CL_ButtonHelp[1], 1);
  Econ_Show(CL_ButtonHelp[2], 0);

  for (int k = 0; k < ATM_NUMOPTIONS; ++k) bOptionAvailable[k] = credits >= iOptionPrices[k];
  iBestTrinketColor = FindBestTrinketColor(iPlayerIndex);
  for (int k : {0, 2, 3, 5}) Say(fsItems[k], kItemText[k]);
  // Must follow the price loop, which would otherwise open option 1 again. With no favour to buy,
  // the option stays closed however much the customer has.
  if (iBestTrinketColor < 0) {
    Say(fsItems[1], DATASTRING_ATM_ITEM1NA);
    bOptionAvailable[1] = 0;
  } else {
    Say(fsItems[1], DATASTRING_ATM_ITEM1, gi ? gi->GetColorName(iBestTrinketColor) : "",
        gi ? gi->GetTrinketName(0) : "");
  }
  // Drawn once for each visit and kept, so that the option's text, the prompt, the result and the
  // square used all agree.
  iQuickSand = JUX::Random(2);
  char place[64];
  std::snprintf(place, sizeof place, "%s", Text(iQuickSand ? DATASTRING_ATM_QUICKSAND : DATASTRING_ATM_SEASICK));
  // The square's name carries its own font switch; the option's line has one already.
  const char* name = place[0] == '\f' ? place + 5 : place;
  Say(fsItems[4], DATASTRING_ATM_ITEM4, name);

  // The slots must be filled before GetSlot is used below to turn the computer's victim into a
  // row.
  Econ_SlotPlayers(iPlayerIndex, iSlotPlayers);
  // Has to wait until option 1 has been settled above, or the selection could start on a closed
  // option.
  iCurrentSelection = GetFirstAvailableSelection();

  // Worked out for a human customer too; the result is then simply not read.
  const ATM_CHOICE ai = ATM_ChooseForComputer(iPlayerIndex, bOptionAvailable, iBestTrinketColor, iInvTrinketsOwned,
                                              iInvCreditsOwned);
  iAIOption = ai.Option;
  // Without a victim the row defaults to 1, which keeps the index within the selectable rows 1 to
  // 3.
  iAIChooseSlot = ai.Victim >= 0 ? GetSlot(ai.Victim) : 1;

  HideRows();
  fAIWait = kOpenWait;
  fEndWait = kEndWait;
  iVictimSlotIndex = 1;
}

void CL_ATMMANAGER::HideRows() {
  for (JUX::OBJECT* f : pFaces) Econ_Show(f, 0);
  for (int p = 0; p < ECON_NUMPLAYERS; ++p)
    for (int k = 0; k < 4; ++k) {
      Econ_Show(pTrinkets[p][k], 0);
      Econ_Show(fsTrinkets[p][k], 0);
    }
  for (JUX::OBJECT* b : pBoxUnselectedMain) Econ_Show(b, 0);
  Econ_Show(pBoxSelectedMain, 0);
}

// Returns the direction numbers ATM_Navigate expects, or -1 for none, and reports the button
// separately. The vertical axis is tested first, so a diagonal of 0.7 up and 0.9 right counts as
// up. Without a controller manager there is neither a move nor a press.
int CL_ATMMANAGER::HumanInput(int* pressed) const {
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  *pressed = pads ? pads->GetButtonPressed(CONTROLLERBUTTON_A1, iPlayerIndex, 1) : 0;
  if (!pads) return -1;
  const float ud = pads->GetDirectionUD(iPlayerIndex, 1), lr = pads->GetDirectionLR(iPlayerIndex, 1);
  if (ud > 0.5f) return 0;
  if (ud < -0.5f) return 1;
  if (lr > 0.5f) return 2;
  if (lr < -0.5f) return 3;
  return -1;
}

// look uses the arrow's numbers: 1 unavailable, 2 available, 3 selected. Text, arrow, outline and
// fill are all set on every call, so nothing of an earlier look remains.
void CL_ATMMANAGER::StyleOption(int i, int look) {
  CL_SHADOWFONTSTRING* s = fsItems[i];
  Econ_Show(s, 1);
  Econ_Show(pArrows[i], 1);
  pArrows[i]->SetHighlight(look);
  const int unavailable = look == 1;
  Colour(s, unavailable ? kUnavailable : kNormal, !unavailable);
  JUX::OBJECT* line = pOptionBoxes[i][0];
  Econ_Show(line, 1);
  if (unavailable)
    SetObjectColorFromRGBA(line, kUnavailable[0], kUnavailable[1], kUnavailable[2], 1.0f);
  else
    SetObjectColorFromRGBA(line, kNormal[0], kNormal[1], kNormal[2], 1.0f);
  Econ_Show(pOptionBoxes[i][1], look == 3);
}

void CL_ATMMANAGER::MoveChooseOption(float dt) {
  // The character number picks the portrait; one outside 0 to 5 leaves face null.
  const int c = CL_GameInfo ? CL_GameInfo->GetCharIx(iPlayerIndex) : 0;
  JUX::OBJECT* face = c >= 0 && c < 6 ? pFaces[c] : nullptr;
  Econ_Place(face, kHeadIconPos[0], kHeadIconPos[1], kHeadIconPos[2]);
  Econ_Show(face, 1);
  Econ_Place(fsWelcome, kWelcomePos[0], kWelcomePos[1], kWelcomePos[2]);
  Econ_Show(fsWelcome, 1);
  for (JUX::OBJECT* b : pBoxUnselectedMain) Econ_Show(b, 0);
  Econ_Show(pBoxSelectedMain, 0);
  // Selected is tested before available, so the current option gets look 3 and not 2.
  for (int i = 0; i < ATM_NUMOPTIONS; ++i) StyleOption(i, i == iCurrentSelection ? 3 : bOptionAvailable[i] ? 2 : 1);

  int pressed = 0, dir = -1;
  if (Econ_IsHuman(iPlayerIndex)) {
    dir = HumanInput(&pressed);
  } else {
    // Returning here keeps the computer from moving or confirming until the pause has run out.
    if (fAIWait > 0.0f) {
      fAIWait -= dt;
      return;
    }
    // The computer moves the selection the way a player would, changing column first and then
    // going up or down. From 0 to option 4 with everything open it goes right to 3, down to 4, and
    // then presses.
    const int col = iCurrentSelection / 3, targetCol = iAIOption / 3;
    if (iCurrentSelection == iAIOption)
      pressed = 1;
    else if (targetCol != col)
      dir = col == 0 ? 2 : 3;
    else
      dir = iAIOption < iCurrentSelection ? 0 : 1;
    if (dir >= 0) fAIWait = kStepWait;
  }
  // A direction takes precedence over a press in the same frame. The sound plays only when the
  // selection really changes.
  if (dir >= 0) {
    const int to = ATM_Navigate(iCurrentSelection, dir, bOptionAvailable);
    if (to != iCurrentSelection) Econ_Play(BCOMMONA_COMMON_HIGHLIGHT);
    iCurrentSelection = to;
  } else if (pressed) {
    Econ_Play(BCOMMONA_COMMON_SELECT);
    ChooseOption();
  }
}

void CL_ATMMANAGER::ChooseOption() {
  CL_GAMEINFO* gi = CL_GameInfo;
  // Set as the usual next step; keeping the money overrides it below.
  eATMMode = ATMMODE_SELECT_VICTIM;
  fAIWait = kVictimWait;
  for (int i = 0; i < ATM_NUMOPTIONS; ++i) {
    Econ_Show(fsItems[i], 0);
    pArrows[i]->SetHighlight(0);
  }
  Econ_Show(fsWelcome, 0);
  const int opt = iCurrentSelection;
  // Keeping the money needs no victim and costs nothing, so it goes straight to the end without
  // CarryOut.
  if (opt == ATM_OPTION_KEEP) {
    Say(fsAction, DATASTRING_ATM_ITEM5_RESULT, Econ_Name(iPlayerIndex));
    eATMMode = ATMMODE_END;
    return;
  }
  if (opt == ATM_OPTION_BUYFAVOR) {
    Say(fsAction, DATASTRING_ATM_ITEM1_CHOOSE, gi ? gi->GetColorName(iBestTrinketColor) : "",
        gi ? gi->GetTrinketName(0) : "");
  } else if (opt == ATM_OPTION_SENDTOSQUARE) {
    Say(fsAction, iQuickSand ? DATASTRING_ATM_ITEM4_CHOOSEQ : DATASTRING_ATM_ITEM4_CHOOSES);
  } else {
    Say(fsAction, kChoosePrompt[opt]);
  }
}

void CL_ATMMANAGER::ShowRows() {
  // Portraits belong to characters, not rows, so all are hidden before each row shows the one it
  // needs.
  for (JUX::OBJECT* f : pFaces) Econ_Show(f, 0);
  for (int s = 0; s < ECON_NUMPLAYERS; ++s) {
    // The slot decides the height of the row, the player decides whose icons and numbers fill it.
    const int p = iSlotPlayers[s];
    Econ_ShowRow(kRow, kRowY[s], p, pFaces, pTrinkets[p], fsTrinkets[p], iInvTrinketsOwned[p], iInvCreditsOwned[p]);
  }
}

void CL_ATMMANAGER::MoveSelectVictim(float dt) {
  for (int i = 0; i < ATM_NUMOPTIONS; ++i)
    for (JUX::OBJECT* b : pOptionBoxes[i]) Econ_Show(b, 0);
  // Only buying a favour restricts the victims, to those holding the wanted colour; for other
  // options everyone qualifies.
  for (int s = 0; s < ECON_NUMPLAYERS; ++s)
    bSlotPlayersSelectable[s] = iCurrentSelection != ATM_OPTION_BUYFAVOR || iBestTrinketColor < 0 ||
                                iInvTrinketsOwned[iSlotPlayers[s]][iBestTrinketColor] > 0;
  ShowRows();
  // The row may be one that does not qualify, such as the initial 1. The search goes round rows 1
  // to 3: from 1 it tries 2, then 3, then 1 itself.
  if (!bSlotPlayersSelectable[iVictimSlotIndex])
    for (int k = 1; k <= 3; ++k) {
      const int s = (iVictimSlotIndex - 1 + k) % 3 + 1;
      if (bSlotPlayersSelectable[s]) {
        iVictimSlotIndex = s;
        break;
      }
    }
  // Counts the outlines used this frame. One of the three rows takes the filled box, so two
  // outlines are enough; a row that cannot be selected gets none.
  int unselected = 0;
  for (int s = 1; s < ECON_NUMPLAYERS; ++s) {
    JUX::OBJECT* b = nullptr;
    if (s == iVictimSlotIndex)
      b = pBoxSelectedMain;
    else if (bSlotPlayersSelectable[s] && unselected < 2)
      b = pBoxUnselectedMain[unselected++];
    Econ_Place(b, 0.0f, kRowBoxY[s], -0.05f);
    Econ_Show(b, 1);
    // The option arrows are reused as row markers: slot 1 takes pArrows[0], slot 3 takes
    // pArrows[2].
    CL_ATMArrow* arrow = pArrows[s - 1];
    Econ_Show(arrow, 1);
    arrow->Transform.SetTranslation(kArrowX[0], kRowY[s], -0.1f);
    arrow->SetHighlight(s == iVictimSlotIndex ? 3 : bSlotPlayersSelectable[s] ? 2 : 1);
  }
  // Outlines used in an earlier frame but not in this one must be hidden again.
  for (int k = unselected; k < 3; ++k) Econ_Show(pBoxUnselectedMain[k], 0);

  int pressed = 0, dir = -1;
  if (Econ_IsHuman(iPlayerIndex)) {
    dir = HumanInput(&pressed);
  } else if (iVictimSlotIndex != iAIChooseSlot) {
    dir = iAIChooseSlot < iVictimSlotIndex ? 0 : 1;
    fAIWait = kStepWait;
  } else {
    // On the right row the computer lets the pause run out before it confirms: 0.75 after a step,
    // or the 2.0 set by ChooseOption if it started there.
    fAIWait -= dt;
    pressed = fAIWait < 0.0f;
  }
  // Only up and down matter here; a sideways push is ignored and does not block a press.
  if (dir == 0 || dir == 1) {
    const int step = dir == 0 ? -1 : 1;
    // Passes over rows that do not qualify and stops at either end without wrapping: from row 1
    // with row 2 closed, down goes to row 3.
    for (int s = iVictimSlotIndex + step; s >= 1 && s <= 3; s += step)
      if (bSlotPlayersSelectable[s]) {
        iVictimSlotIndex = s;
        Econ_Play(BCOMMONA_COMMON_HIGHLIGHT);
        break;
      }
  } else if (pressed) {
    Econ_Play(BCOMMONA_COMMON_SELECT);
    // Leaving this mode along with the press ensures that the choice is carried out once only.
    eATMMode = ATMMODE_END;
    fAIWait = kVictimWait;
    // CarryOut takes a player index, so the row is translated first.
    CarryOut(iSlotPlayers[iVictimSlotIndex]);
  }
}

void CL_ATMMANAGER::CarryOut(int victim) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return;
  CL_DUDEINVENTORY* me = gi->GetDudeInventory(iPlayerIndex);
  CL_DUDEINVENTORY* them = gi->GetDudeInventory(victim);
  // Both inventories are checked before any change, so a missing one costs the customer nothing.
  if (!me || !them) return;
  const int opt = iCurrentSelection;
  const char* myName = Econ_Name(iPlayerIndex);
  const char* theirName = Econ_Name(victim);
  // ATM_TwoForOne has already taken the payment out of the customer's balance, so this branch
  // returns before the price is subtracted.
  if (opt == ATM_OPTION_BUYCREDITS) {
    const ATM_TWOFORONE r = ATM_TwoForOne(me->GetNumCredits(), them->GetNumCredits());
    me->SetNumCredits(r.Customer);
    them->SetNumCredits(r.Victim);
    if (fsAction) fsAction->Printf(Text(DATASTRING_ATM_ITEM3_RESULT), myName, r.Bought, theirName);
    return;
  }
  me->SubtractNumCredits(iOptionPrices[opt]);
  switch (opt) {
    case ATM_OPTION_SWAPFAVORS:
      // Favour numbers are unique to the game, so the two sets trade places
      // slot by slot with their numbers and colours kept.
      for (int n = 0; n < DUDEINVENTORY_NUMSLOTS; ++n) {
        const int mine = me->TrinketColor[n];
        me->TrinketColor[n] = them->TrinketColor[n];
        them->TrinketColor[n] = mine;
      }
      break;
    case ATM_OPTION_BUYFAVOR: {
      // The favour keeps its number; should the customer's slot of that
      // number be taken, it goes to a free one, and with none free it stays
      // where it was, so that no favour is ever lost.
      const int n = them->FindTrinketToTake(iBestTrinketColor);
      if (n >= 0) {
        // The removal comes first because it yields the colour and clears slot n, to which the
        // favour can return if the customer has no room.
        const int color = them->RemoveTrinket(n);
        if (me->AddTrinket(me->GetTrinketColor(n) < 0 ? n : -1, color) < 0) them->AddTrinket(n, color);
      }
      Say(fsAction, DATASTRING_ATM_ITEM1_RESULT, myName, gi->GetColorName(iBestTrinketColor), gi->GetTrinketName(0),
          theirName);
      break;
    }
    case ATM_OPTION_SWAPPLACES:
      SwapPlaces(victim);
      Say(fsAction, DATASTRING_ATM_ITEM2_RESULT, myName, theirName);
      break;
    case ATM_OPTION_SENDTOSQUARE:
      SendToSquare(victim);
      Say(fsAction, iQuickSand ? DATASTRING_ATM_ITEM4_RESULTQ : DATASTRING_ATM_ITEM4_RESULTS, myName, theirName);
      break;
    default:
      break;
  }
}

void CL_ATMMANAGER::SwapPlaces(int victim) {
  BOARDMANAGER* board = BoardManager;
  if (!board) return;
  // Both positions are copied before anyone moves; read after the first teleport, the second could
  // already be the changed one.
  const BOARDCOORDS mine = board->CurDudeCoords[iPlayerIndex], theirs = board->CurDudeCoords[victim];
  // A negative row is no place on the board, so it is not used as a destination; the other half of
  // the swap still goes ahead.
  if (mine.Row >= 0) board->TeleportDude(victim, mine);
  if (theirs.Row >= 0) board->TeleportDude(iPlayerIndex, theirs);
}

void CL_ATMMANAGER::SendToSquare(int victim) {
  CL_GAMEINFO* gi = CL_GameInfo;
  BOARDMANAGER* board = BoardManager;
  const BOARDSQUARETYPE type = iQuickSand ? BOARDSQUARETYPE_QUICKSAND : BOARDSQUARETYPE_SEASICK;
  // The penalty is given before the board is checked, so it applies even when there is no board to
  // move the victim on.
  if (gi) {
    if (iQuickSand)
      gi->SetDudeLoseTurnNormal(victim);
    else
      gi->SetDudeSeasick(victim, 1);
  }
  if (!board) return;
  const BOARDCOORDS to = board->FindSquareTypeForATM(type);
  if (board->CurDudeCoords[victim].Row >= 0) board->TeleportDude(victim, to);
  // The square is emptied after use. Its kind was kept in type, so it can still be passed on below
  // when the square no longer holds it.
  if (BOARDSQUARE* sq = board->Square(to)) sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
  board->SetNewBoardIconLocation(to, type, -1);
}

void CL_ATMMANAGER::Move(float dt) {
  // A hidden screen stands still completely: no input, no countdown and no movement of what is
  // attached to it.
  if (!GetRender()) return;
  switch (eATMMode) {
    case ATMMODE_CHOOSE_OPTION:
      MoveChooseOption(dt);
      break;
    case ATMMODE_SELECT_VICTIM:
      MoveSelectVictim(dt);
      break;
    case ATMMODE_END:
      // The test comes before the subtraction, so IsDone is raised one frame after the wait
      // reaches zero: at dt 0.5, four frames use up 2.0 and the fifth sets it. It stays set until
      // the next Show.
      if (fEndWait <= 0.0f)
        IsDone = 1;
      else
        fEndWait -= dt;
      break;
  }
  // Comes after the mode's own step, so the highlights set above are in place for arrows moved
  // through this call.
  JUX::NODE::Move(dt);
}
