/*
 * Runs a trade of favours and credits between two players in four steps: pick a partner, build the
 * offer, wait for the answer, show the result. Show snapshots the holdings and plans a computer
 * trader's offer, then Move runs the current step each frame. Building the offer only shifts
 * amounts between kept and moved counts of that snapshot; the real inventories change in Accept
 * alone. A counter-offer swaps the two sides and returns to the offer step, at most once per
 * visit.
 */
#include "CommonLib/CL_TradeManager.h"

#include <initializer_list>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Random.h"

CL_TRADEMANAGER* CL_TradeManager = nullptr;

// Credits a favour is worth, indexed by how many of its colour are already held: 250 for the
// first, 350 with two in hand, 600 with seven or more.
const int iTrinketValues[TRADE_NUMFAVORVALUES] = {250, 300, 350, 400, 450, 500, 550, 600};

namespace {

// Seconds the result message stays up before IsDone is set.
constexpr float kEndPause = 2.0f;
// Resting colour of the numbers and frames; LayOutOffer paints the selected number red instead.
const float kNumber[3] = {0.8f, 0.8f, 1.0f};

// The partner list.
const float kRowY[4] = {108.0f, 29.0f, -50.0f, -129.0f};
constexpr float kFaceX = -193.0f;
const ECON_ROWLAYOUT kRow = {kFaceX, {-93.0f, -17.0f, 59.0f, 175.0f}, {-124.0f, -51.0f, 28.0f, 147.0f}};
// The offer: blocks 0 (the trader keeps) and 1 (offers) on the upper half,
// 2 (the partner keeps) and 3 (asked for) on the lower; the credits under
// each block's third favour.
const float kBlockY[4] = {95.0f, 95.0f, -41.0f, -41.0f};
// The credits sit 54 below the favours of their block.
const float kBlockCreditsY[4] = {41.0f, 41.0f, -95.0f, -95.0f};
const float kBlockIconX[3] = {-193.0f, -120.0f, -43.0f};
const float kBlockNumberX[3] = {-223.0f, -150.0f, -73.0f};
// Blocks 1 and 3, the amounts on the table, use the same columns moved right by this much: the
// first icon goes from -193 to 65.
constexpr float kBlockShift = 258.0f;

const char* Text(int id) { return Data_GetDataTextString(id); }

int Clamp(int held) { return held < 0 ? 0 : held >= TRADE_NUMFAVORVALUES ? TRADE_NUMFAVORVALUES - 1 : held; }

}  // namespace

// Counts beyond the table are worth its last entry.
int Trade_FavorValue(int held) { return iTrinketValues[Clamp(held)]; }

// ---- The rules

TRADE_PLAN Trade_PlanForComputer(int trader, const int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS],
                                 const int credits[ECON_NUMPLAYERS], int numToWin) {
  // Picks a random other player who holds a favour, and a random colour of theirs. With no favour
  // to be had, it plans a credits deal with the richest player. Otherwise it pays the table price,
  // or, if short of that, gives a favour of another colour, or failing that all its credits. The
  // -1 entries mean no player or no colour.
  TRADE_PLAN plan{-1, -1, 0, 0, -1};
  int holders[ECON_NUMPLAYERS], n = 0;
  for (int p = 0; p < ECON_NUMPLAYERS; ++p)
    if (p != trader && favors[p][0] + favors[p][1] + favors[p][2] > 0) holders[n++] = p;
  if (n > 0) {
    plan.TargetPlayer = holders[JUX::Random(n)];
    int colors[ECON_NUMCOLORS], k = 0;
    for (int c = 0; c < ECON_NUMCOLORS; ++c)
      if (favors[plan.TargetPlayer][c] > 0) colors[k++] = c;
    // A holder's total is above zero, so at least one colour was collected and k is 1 or more
    // here.
    plan.TargetColor = colors[JUX::Random(k)];
  }
  const int mine = credits[trader];
  if (plan.TargetColor < 0) {
    // The richest other player; on a tie the lowest player number stays. If nobody else has
    // credits it stays -1, and MoveSelectTradee picks a partner at random.
    int rich = -1;
    for (int p = 0; p < ECON_NUMPLAYERS; ++p)
      if (p != trader && credits[p] > 0 && (rich < 0 || credits[p] > credits[rich])) rich = p;
    plan.TargetPlayer = rich;
    if (rich >= 0) {
      plan.CashWanted = credits[rich];
      // Offers half of what it asks for, or all it has if that is less: against 700 credits, a
      // trader with 500 offers 350 and one with 200 offers 200.
      plan.CashOffered = mine < credits[rich] / 2 ? mine : credits[rich] / 2;
    }
    return plan;
  }
  // The price follows the trader's own count of the colour: holding two, it pays 350.
  // Trade_PartnerAccepts prices the request from the same count, so a full-price offer just meets
  // it.
  const int price = Trade_FavorValue(favors[trader][plan.TargetColor]);
  if (mine >= price) {
    plan.CashOffered = price;
    return plan;
  }
  // Leaves out colours where one more favour would complete the partner's set: with 3 to win, a
  // partner who already holds 2 is not given a third.
  int colors[ECON_NUMCOLORS], k = 0;
  for (int c = 0; c < ECON_NUMCOLORS; ++c)
    if (c != plan.TargetColor && favors[trader][c] > 0 && favors[plan.TargetPlayer][c] < numToWin - 1) colors[k++] = c;
  if (k > 0)
    plan.ColorOffered = colors[JUX::Random(k)];
  else
    plan.CashOffered = mine;
  return plan;
}

// Decides a computer partner's answer: 1 accepts, 0 refuses. The kept counts in the offer are what
// each side has left once the moved amounts are taken out, so the favourite is the colour the
// partner would still hold most of; a tie goes to the first colour.
int Trade_PartnerAccepts(const TRADE_OFFER& o, int numToWin) {
  int favourite = -1;
  for (int c = 0; c < ECON_NUMCOLORS; ++c)
    if (o.PartnerKeeps[c] > 0 && (favourite < 0 || o.PartnerKeeps[c] > o.PartnerKeeps[favourite])) favourite = c;
  // Credits asked for are judged on their own below.
  int request = 0;
  for (int c = 0; c < ECON_NUMCOLORS; ++c) {
    const int wanted = o.Wanted[c] > 0;
    // Giving up the favourite, or facing a trader left with one short of a winning set or more,
    // passes only when the draw is 5 or less, about 6 times in 100. Each such colour draws again,
    // and one that passes adds nothing to the request.
    if ((wanted && c == favourite) || o.TraderKeeps[c] >= numToWin - 1) {
      if (JUX::Random(100) > 5) return 0;
    } else if (wanted) {
      request += Trade_FavorValue(o.TraderKeeps[c]);
    }
  }
  int favorPart = 0;
  for (int c = 0; c < ECON_NUMCOLORS; ++c)
    if (o.Offered[c] > 0) favorPart += Trade_FavorValue(o.PartnerKeeps[c]);
  // Offered favours are priced by what the partner keeps, requested ones by what the trader keeps.
  // For one favour of a colour the trader has none of, the request is 250: 250 credits meet it,
  // while 200 pass only on the lucky draw.
  const int offer = o.CreditsOffered + favorPart;
  if (offer < request && JUX::Random(100) > 5) return 0;
  if (o.CreditsWanted > 0) {
    const int favorsOffered = o.Offered[0] + o.Offered[1] + o.Offered[2] > 0;
    if (favorsOffered && favorPart < o.CreditsWanted) return 0;
    if (o.CreditsOffered < o.CreditsWanted) return 0;
  }
  return 1;
}

// ---- The screen

CL_TRADEMANAGER::CL_TRADEMANAGER()
    : ptrBackground(nullptr), fsTitle(nullptr), fsMessage(nullptr), IsDone(0), CL_ButtonHelp{},
      eTradeMode(TRADEMODE_SELECT_TRADEE), iTraderIndex(0), iTradeeSlotIndex(-1), pFaces{}, pTrinketModels{},
      pTrinkets{}, pBoxModels{}, pBoxUnselectedMain{}, pBoxSelectedMain(nullptr), fsTrinkets{},
      iSlotPlayers{0, 1, 2, 3}, iInvTrinketsOwned{}, iInvCreditsOwned{}, iInvTrinketsOffered{}, iInvCreditsOffered(0),
      iInvTrinketsWanted{}, iInvCreditsWanted(0), eSelection(SELECTED_MY_RED_TRINKET), bCounterOffer(0),
      fEndPause(kEndPause), pTradeBox(nullptr), pTraderBox{}, iAIChooseSlot(1), fAIWait(0.0f), iAITargetPlayer(-1),
      iAITargetTrinketColor(-1), iAICashOffered(0), iAICashWanted(0), iAITrinketColorOffered(-1) {
  // The models and texts are made once here; the steps afterwards only show, hide, move, tint and
  // print them. Several uses below check for null, so a part that could not be made is skipped.
  ptrBackground = Econ_Model(this, BCOMMON_COMMON_TRADINGBG);
  Econ_Show(ptrBackground, 1);
  Econ_Place(ptrBackground, 0.0f, 0.0f, -0.5f);
  // Faces are indexed by character, not by player; LayOutOffer looks the character up through the
  // game info.
  for (int c = 0; c < 6; ++c) pFaces[c] = Econ_Model(this, static_cast<BCOMMON>(BCOMMON_COMMON_TRADINGC0 + c));
  const BCOMMON icons[4] = {BCOMMON_COMMON_TRADINGTRINKET0, BCOMMON_COMMON_TRADINGTRINKET1,
                            BCOMMON_COMMON_TRADINGTRINKET2, BCOMMON_COMMON_TRADINGTRINKETCC};
  for (int k = 0; k < 4; ++k) {
    // The icons and numbers serve both layouts: in the partner list the first index is the row, in
    // the offer it is the block.
    pTrinketModels[k] = Econ_Model(this, icons[k]);
    for (int p = 0; p < ECON_NUMPLAYERS; ++p) pTrinkets[p][k] = Econ_Model(this, icons[k]);
  }
  for (int k = 0; k < 6; ++k) pBoxModels[k] = Econ_Model(this, static_cast<BCOMMON>(BCOMMON_COMMON_TRADINGBOX0 + k));
  // Two are enough: of the three partner rows, one always has the selected frame.
  for (JUX::OBJECT*& b : pBoxUnselectedMain) b = Econ_Model(this, BCOMMON_COMMON_TRADINGBOX2);
  pBoxSelectedMain = Econ_Model(this, BCOMMON_COMMON_TRADINGBOX1);
  // A plain parent object carries the frame model, which is shown once here; the steps then place,
  // show and tint the parent.
  pTradeBox = new JUX::OBJECT;
  if (JUX::OBJECT* b = Econ_Model(pTradeBox, BCOMMON_COMMON_TRADINGBOX5)) Econ_Show(b, 1);
  Econ_Place(pTradeBox, 123.0f, 0.0f, 0.0f);
  *this += pTradeBox;
  // Box 0 marks the half of the offer being edited and box 1 the other half; LayOutOffer swaps
  // their places.
  for (int k = 0; k < 2; ++k) {
    pTraderBox[k] = new JUX::OBJECT;
    if (JUX::OBJECT* b = Econ_Model(pTraderBox[k], k == 0 ? BCOMMON_COMMON_TRADINGBOX3 : BCOMMON_COMMON_TRADINGBOX4))
      Econ_Show(b, 1);
    *this += pTraderBox[k];
  }
  for (int p = 0; p < ECON_NUMPLAYERS; ++p)
    for (int k = 0; k < 4; ++k) fsTrinkets[p][k] = Econ_Text(this, 16, JUX::JUSTIFY_RIGHT, 1.5f);
  fsTitle = Econ_Text(this, 64, JUX::JUSTIFY_CENTER, 1.0f);
  Econ_Place(fsTitle, 0.0f, 198.0f, 0.0f);
  if (fsTitle) fsTitle->SetTitleCycle(1);
  fsMessage = Econ_Text(this, 128, JUX::JUSTIFY_CENTER, 1.0f);
  Econ_Place(fsMessage, 0.0f, 168.0f, 0.0f);
  Econ_MakeButtonHelps(this, CL_ButtonHelp);
  // Has to follow the creation of the frames and numbers, since it colours them.
  ResetColors();
  Econ_AttachToSlot(this);
}

CL_TRADEMANAGER::~CL_TRADEMANAGER() {}

// Takes a fresh copy of the holdings and clears the table. From here on the owned arrays mean what
// each player keeps. A counter-offer does not come through here, so the amounts already on the
// table survive it.
void CL_TRADEMANAGER::SetUpPlayerInv() {
  Econ_Snapshot(iInvTrinketsOwned, iInvCreditsOwned);
  for (int c = 0; c < ECON_NUMCOLORS; ++c) iInvTrinketsOffered[c] = iInvTrinketsWanted[c] = 0;
  iInvCreditsOffered = iInvCreditsWanted = 0;
}

// Removes the controller tint from the frames and the red from the selected number.
void CL_TRADEMANAGER::ResetColors() {
  for (JUX::OBJECT* b : {pTradeBox, pTraderBox[0], pTraderBox[1]})
    SetObjectColorFromRGBA(b, kNumber[0], kNumber[1], kNumber[2], 1.0f);
  for (auto& row : fsTrinkets)
    for (CL_SHADOWFONTSTRING* s : row)
      if (s) s->SetColorScale(kNumber[0], kNumber[1], kNumber[2], 1.0f);
}

// Gives an empty string rather than null when there is no message.
const char* CL_TRADEMANAGER::GetMessageText() const {
  return fsMessage && fsMessage->GetText() ? fsMessage->GetText() : "";
}

// Slot 0 belongs to the trader, so only slots 1 to 3 name a partner. Returns -1 before the first
// frame of the partner list has picked a slot.
int CL_TRADEMANAGER::GetPartner() const {
  return iTradeeSlotIndex >= 1 && iTradeeSlotIndex < ECON_NUMPLAYERS ? iSlotPlayers[iTradeeSlotIndex] : -1;
}

// Opening resets the whole visit. The snapshot has to be taken before the plan, which reads it.
// The slot index of -1 tells MoveSelectTradee to choose a starting row. A player number outside 0
// to 3 opens the screen for player 0.
void CL_TRADEMANAGER::Show(int show, int player) {
  if (!show) {
    if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
    SetRender(0);
    return;
  }
  iTraderIndex = player >= 0 && player < ECON_NUMPLAYERS ? player : 0;
  iTradeeSlotIndex = -1;
  eTradeMode = TRADEMODE_SELECT_TRADEE;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 1);
  SetRender(1);
  IsDone = 0;
  if (BoardManager) BoardManager->SetRegularPromptImmediate(" ");
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PROMPTS, 0);

  ResetColors();
  SetUpPlayerInv();
  // The rest of the code relies on the trader being in slot 0 and the possible partners in slots 1
  // to 3.
  Econ_SlotPlayers(iTraderIndex, iSlotPlayers);
  bCounterOffer = 0;
  fEndPause = kEndPause;
  // The first steps of a computer trader wait for nothing left from the last visit.
  fAIWait = 0.0f;
  if (fsTitle) fsTitle->Printf("%s", Text(DATASTRING_BOARD_TRADEPOST));
  Econ_Show(fsTitle, 1);
  Econ_Show(fsMessage, 1);
  if (CL_ButtonHelp[0])
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, Text(DATASTRING_BUTTONHELP_BH_SELECT), BUTTONHELP_POS_RIGHT, 0);
  if (CL_ButtonHelp[1])
    CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_DP, Text(DATASTRING_BUTTONHELP_BH_MOVE), BUTTONHELP_POS_LEFT, 0);
  Econ_Show(CL_ButtonHelp[0], 1);
  Econ_Show(CL_ButtonHelp[1], 1);
  Econ_Show(CL_ButtonHelp[2], 0);

  // Made for a human trader too, though only the computer's steps act on it. A counter-offer can
  // come only from a human partner, who then becomes the trader, so the plan is never followed by
  // a player it was not made for.
  const TRADE_PLAN plan = Trade_PlanForComputer(iTraderIndex, iInvTrinketsOwned, iInvCreditsOwned,
                                                CL_GameInfo ? CL_GameInfo->GetNumTrinketsToWin() : 0);
  iAITargetPlayer = plan.TargetPlayer;
  iAITargetTrinketColor = plan.TargetColor;
  iAICashOffered = plan.CashOffered;
  iAICashWanted = plan.CashWanted;
  iAITrinketColorOffered = plan.ColorOffered;
}

// The kept count behind a selection entry: 0 to 3 are the trader's three colours and credits, 4 to
// 7 the same for the partner. Entry 6 is the partner's third colour. Entries from 4 up need a
// chosen partner, or the index would be -1. The reference lets Change write to the count.
int& CL_TRADEMANAGER::Kept(int entry) {
  const int player = entry < 4 ? iTraderIndex : GetPartner();
  const int k = entry % 4;
  return k < 3 ? iInvTrinketsOwned[player][k] : iInvCreditsOwned[player];
}

// The count on the table that pairs with Kept for the same entry: 0 to 3 are offered, 4 to 7 asked
// for. Entry 7 is the credits asked for.
int& CL_TRADEMANAGER::Moved(int entry) {
  const int k = entry % 4;
  if (entry < 4) return k < 3 ? iInvTrinketsOffered[k] : iInvCreditsOffered;
  return k < 3 ? iInvTrinketsWanted[k] : iInvCreditsWanted;
}

// Shifts step units of the selected entry from kept to the table, or back when up is 0, so their
// sum stays the same and neither goes below zero. A step larger than the source is refused whole:
// with 5 credits kept, a step of 10 moves nothing and returns 0.
int CL_TRADEMANAGER::Change(int up, int step) {
  if (GetPartner() < 0) return 0;
  int& kept = Kept(eSelection);
  int& moved = Moved(eSelection);
  int& from = up ? kept : moved;
  if (from < step) {
    Econ_Play(BCOMMONA_COMMON_WRONG);
    return 0;
  }
  from -= step;
  (up ? moved : kept) += step;
  return 1;
}

void CL_TRADEMANAGER::LayOutRows() {
  // The rows bring back the faces they need; hiding all first clears those of characters not in
  // play.
  for (JUX::OBJECT* f : pFaces) Econ_Show(f, 0);
  for (int s = 0; s < ECON_NUMPLAYERS; ++s) {
    const int p = iSlotPlayers[s];
    Econ_ShowRow(kRow, kRowY[s], p, pFaces, pTrinkets[s], fsTrinkets[s], iInvTrinketsOwned[p], iInvCreditsOwned[p]);
  }
}

// Draws the four blocks from the current counts. It reuses the icons and numbers of the partner
// list, so every one is placed again on each call.
void CL_TRADEMANAGER::LayOutOffer() {
  const int partner = GetPartner();
  for (JUX::OBJECT* f : pFaces) Econ_Show(f, 0);
  auto face = [&](int player, float y) {
    // Without game info the player number stands in for the character; a character outside 0 to 5
    // simply gets no face.
    const int c = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : player;
    JUX::OBJECT* f = c >= 0 && c < 6 ? pFaces[c] : nullptr;
    Econ_Place(f, kFaceX, y, -0.1f);
    Econ_Show(f, 1);
  };
  face(iTraderIndex, 41.0f);
  face(partner, -95.0f);
  for (int b = 0; b < 4; ++b) {
    const float shift = b % 2 ? kBlockShift : 0.0f;
    for (int k = 0; k < 4; ++k) {
      // Credits, kind 3, share the column of the third favour and take their height from
      // kBlockCreditsY.
      const int kk = k < 3 ? k : 2;
      const float y = k < 3 ? kBlockY[b] : kBlockCreditsY[b];
      Econ_Place(pTrinkets[b][k], kBlockIconX[kk] + shift, y, -0.1f);
      Econ_Show(pTrinkets[b][k], 1);
      // Blocks 0 and 1 show entries 0 to 3, blocks 2 and 3 entries 4 to 7; odd blocks read the
      // table side. Block 3 with k = 1 is entry 5, the second colour asked for.
      const int entry = (b < 2 ? 0 : 4) + k;
      const int value = b % 2 ? Moved(entry) : Kept(entry);
      CL_SHADOWFONTSTRING* n = fsTrinkets[b][k];
      if (n) {
        n->Printf("\f<F7>%d", value);
        // An entry covers a kept and a moved number; only the kept one turns red.
        if (b % 2 == 0 && entry == eSelection)
          n->SetColorScale(1.0f, 0.0f, 0.0f, 1.0f);
        else
          n->SetColorScale(kNumber[0], kNumber[1], kNumber[2], 1.0f);
      }
      Econ_Place(n, kBlockNumberX[kk] + shift, y, -0.1f);
      Econ_Show(n, 1);
    }
  }
  const int lower = eSelection >= 4;
  Econ_Place(pTraderBox[0], -133.0f, lower ? -70.0f : 71.0f, 0.0f);
  Econ_Place(pTraderBox[1], -133.0f, lower ? 71.0f : -70.0f, 0.0f);
}

// Used on both ways into the offer step. ConfirmOffer relabels the same three helps and may hide
// the third, so all are set and shown again.
void CL_TRADEMANAGER::SetOfferHelps() {
  if (CL_ButtonHelp[0])
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_DP, Text(DATASTRING_BUTTONHELP_TRADESTUFF), BUTTONHELP_POS_LEFT, 0);
  if (CL_ButtonHelp[1])
    CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_A2, Text(DATASTRING_BUTTONHELP_TRADENEXT), BUTTONHELP_POS_CENTER, 0);
  if (CL_ButtonHelp[2])
    CL_ButtonHelp[2]->SetButtonHelp(CONTROLLERBUTTON_A1, Text(DATASTRING_BUTTONHELP_BH_DONE), BUTTONHELP_POS_RIGHT, 0);
  for (CL_BUTTONHELP* bh : CL_ButtonHelp) Econ_Show(bh, 1);
}

// One frame of the partner list: draws the rows and frames, then takes one move or a confirmation
// from the trader's pad or the computer.
void CL_TRADEMANAGER::MoveSelectTradee() {
  for (JUX::OBJECT* b : {pTradeBox, pTraderBox[0], pTraderBox[1]}) Econ_Show(b, 0);
  if (fsMessage) fsMessage->Printf(Text(DATASTRING_BOARD_TRADEWHO), Econ_Name(iTraderIndex));
  LayOutRows();
  // First frame after Show: starts on a random row from 1 to 3. A plan without a target takes that
  // row's player; otherwise iAIChooseSlot becomes the row the computer walks to.
  if (iTradeeSlotIndex < 1) {
    iTradeeSlotIndex = JUX::Random(3) + 1;
    if (iAITargetPlayer < 0) iAITargetPlayer = iSlotPlayers[iTradeeSlotIndex];
    for (int s = 1; s < ECON_NUMPLAYERS; ++s)
      if (iSlotPlayers[s] == iAITargetPlayer) iAIChooseSlot = s;
  }
  int unselected = 0;
  for (int s = 1; s < ECON_NUMPLAYERS; ++s) {
    // Hands the two plain frames to the remaining rows in turn: with row 2 selected, row 1 gets
    // frame 0 and row 3 frame 1.
    JUX::OBJECT* b = s == iTradeeSlotIndex ? pBoxSelectedMain : pBoxUnselectedMain[unselected++ % 2];
    Econ_Place(b, 0.0f, kRowY[s], -0.3f);
    Econ_Show(b, 1);
    SetObjectToControllerColor(b, iTraderIndex);
  }

  int dir = 0, confirm = 0;
  if (Econ_IsHuman(iTraderIndex)) {
    CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
    const float ud = pads ? pads->GetDirectionUD(iTraderIndex, 1) : 0.0f;
    // Row heights fall as the slot number rises, so pushing up lowers the slot.
    dir = ud > 0.5f ? -1 : ud < -0.5f ? 1 : 0;
    confirm = pads ? pads->GetButtonPressed(CONTROLLERBUTTON_A1, iTraderIndex, 1) : 0;
  } else if (iTradeeSlotIndex != iAIChooseSlot) {
    // The computer walks one row at a time, half a second apart, so the others can follow its
    // choice.
    dir = iAIChooseSlot > iTradeeSlotIndex ? 1 : -1;
    fAIWait = 0.5f;
  } else {
    confirm = 1;
  }
  if (dir) {
    const int to = iTradeeSlotIndex + dir;
    // The list does not wrap; a push past either end only plays the wrong sound.
    if (to < 1 || to > 3) {
      Econ_Play(BCOMMONA_COMMON_WRONG);
    } else {
      iTradeeSlotIndex = to;
      Econ_Play(BCOMMONA_COMMON_HIGHLIGHT);
    }
  } else if (confirm) {
    Econ_Play(BCOMMONA_COMMON_SELECT);
    eSelection = SELECTED_MY_RED_TRINKET;
    fAIWait = 1.5f;
    eTradeMode = TRADEMODE_OFFER;
    SetOfferHelps();
  }
}

// The computer trader's next step toward its plan: a direction (+1 up, 10
// right), moving to the next entry, or confirming; the wait it takes after.
void CL_TRADEMANAGER::ComputerOfferStep(int* dir, int* next, int* confirm) {
  // Brings a credits entry up to the planned amount, by tens and then by ones: 257 takes 25 steps
  // of ten and 7 of one. If the selection is elsewhere, it moves on one entry first.
  auto credits = [&](int entry, int have, int want) {
    if (eSelection != entry) {
      *next = 1;
      fAIWait = 0.35f;
    } else if (want - have >= 10) {
      *dir = 10;
      fAIWait = 0.2f;
    } else if (want > have) {
      *dir = 1;
      fAIWait = 0.2f;
    } else {
      *confirm = 1;
    }
  };
  // Works on the first goal not yet met, one step per call. The goals stand in the same order as
  // the entries, so moving on from entry 0 reaches each of them without going round. A favour
  // counts as done once one is on the table.
  const int give = iAITrinketColorOffered, take = iAITargetTrinketColor;
  if (give >= 0 && iInvTrinketsOffered[give] == 0) {
    if (eSelection == give) {
      *dir = 1;
      fAIWait = 0.2f;
    } else {
      *next = 1;
      fAIWait = 0.33f;
    }
  } else if (iInvCreditsOffered != iAICashOffered) {
    credits(SELECTED_MY_CREDITS, iInvCreditsOffered, iAICashOffered);
  } else if (take >= 0 && iInvTrinketsWanted[take] == 0) {
    if (eSelection == 4 + take) {
      *dir = 1;
      fAIWait = 0.2f;
    } else {
      *next = 1;
      fAIWait = 0.35f;
    }
  } else if (iInvCreditsWanted != iAICashWanted) {
    credits(SELECTED_YOUR_CREDITS, iInvCreditsWanted, iAICashWanted);
  } else {
    *confirm = 1;
  }
}

// One frame of building the offer. Input is applied before LayOutOffer, so the numbers drawn
// already include this frame's change.
void CL_TRADEMANAGER::MoveOffer() {
  for (JUX::OBJECT* b : pBoxUnselectedMain) Econ_Show(b, 0);
  Econ_Show(pBoxSelectedMain, 0);
  for (JUX::OBJECT* b : {pTradeBox, pTraderBox[0], pTraderBox[1]}) {
    Econ_Show(b, 1);
    SetObjectToControllerColor(b, iTraderIndex);
  }
  if (fsMessage) fsMessage->Printf(Text(DATASTRING_BOARD_TRADEENTER), Econ_Name(iTraderIndex));

  int dir = 0, next = 0, confirm = 0;
  const int human = Econ_IsHuman(iTraderIndex);
  if (human) {
    CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
    if (pads) {
      const float ud = pads->GetDirectionUD(iTraderIndex, 1), lr = pads->GetDirectionLR(iTraderIndex, 1);
      const int credits = eSelection % 4 == 3;
      // Up and down change the entry by one and win over left and right, which step by ten and
      // work only on the two credits entries, 3 and 7.
      dir = ud > 0.5f ? 1 : ud < -0.5f ? -1 : credits && lr > 0.5f ? 10 : credits && lr < -0.5f ? -10 : 0;
      next = pads->GetButtonPressed(CONTROLLERBUTTON_A2, iTraderIndex, 1);
      confirm = pads->GetButtonPressed(CONTROLLERBUTTON_A1, iTraderIndex, 1);
    }
  } else {
    ComputerOfferStep(&dir, &next, &confirm);
  }
  if (dir) {
    // A computer whose plan cannot be carried out any further offers what it has.
    if (!Change(dir > 0, dir > 0 ? dir : -dir) && !human) confirm = 1;
  } else if (next) {
    // After the partner's credits, entry 7, the selection returns to entry 0.
    eSelection = static_cast<SELECTED>((eSelection + 1) % 8);
    Econ_Play(BCOMMONA_COMMON_HIGHLIGHT);
  }
  if (confirm) ConfirmOffer();
  LayOutOffer();
}

void CL_TRADEMANAGER::ConfirmOffer() {
  eTradeMode = TRADEMODE_ACCEPT;
  // Move counts this down only under a computer trader; the offer then stands for 2.5 seconds
  // before any answer is read.
  fAIWait = 2.5f;
  if (fsMessage) fsMessage->Printf(Text(DATASTRING_BOARD_TRADEANSWER), Econ_Name(GetPartner()));
  ResetColors();
  Econ_Play(BCOMMONA_COMMON_HIGHLIGHT);
  if (CL_ButtonHelp[0])
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, Text(DATASTRING_BUTTONHELP_TRADEACCEPT), BUTTONHELP_POS_LEFT, 0);
  // Refuse takes the right-hand place when the counter-offer help is hidden.
  if (CL_ButtonHelp[1])
    CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_CA, Text(DATASTRING_BUTTONHELP_TRADEREFUSE),
                                    bCounterOffer ? BUTTONHELP_POS_RIGHT : BUTTONHELP_POS_CENTER, 0);
  if (CL_ButtonHelp[2])
    CL_ButtonHelp[2]->SetButtonHelp(CONTROLLERBUTTON_SG, Text(DATASTRING_BUTTONHELP_TRADECOUNTER),
                                    BUTTONHELP_POS_RIGHT, 0);
  Econ_Show(CL_ButtonHelp[2], !bCounterOffer);
}

// One frame of waiting for the answer. A human partner answers on their own pad and may take many
// frames; a computer partner decides in a single call, so its chances are drawn once per offer. If
// several buttons come together, accepting wins over refusing, and refusing over countering.
void CL_TRADEMANAGER::MoveAccept() {
  const int partner = GetPartner();
  if (fsMessage) fsMessage->Printf(Text(DATASTRING_BOARD_TRADEANSWER), Econ_Name(partner));
  ResetColors();
  LayOutOffer();
  int accept = 0, refuse = 0, counter = 0;
  if (Econ_IsHuman(partner)) {
    CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
    if (pads) {
      accept = pads->GetButtonPressed(CONTROLLERBUTTON_A1, partner, 1);
      refuse = pads->GetButtonPressed(CONTROLLERBUTTON_CA, partner, 1);
      counter = !bCounterOffer && pads->GetButtonPressed(CONTROLLERBUTTON_SG, partner, 1);
    }
  } else {
    TRADE_OFFER o;
    for (int c = 0; c < ECON_NUMCOLORS; ++c) {
      // The owned arrays already have the moved amounts taken out, which is what the kept fields
      // stand for.
      o.TraderKeeps[c] = iInvTrinketsOwned[iTraderIndex][c];
      o.PartnerKeeps[c] = iInvTrinketsOwned[partner][c];
      o.Offered[c] = iInvTrinketsOffered[c];
      o.Wanted[c] = iInvTrinketsWanted[c];
    }
    o.CreditsOffered = iInvCreditsOffered;
    o.CreditsWanted = iInvCreditsWanted;
    accept = Trade_PartnerAccepts(o, CL_GameInfo ? CL_GameInfo->GetNumTrinketsToWin() : 0);
    refuse = !accept;
  }
  if (accept)
    Accept();
  else if (refuse) {
    Econ_Play(BCOMMONA_COMMON_WRONG);
    End(DATASTRING_BOARD_TRADEREJECTED);
  } else if (counter) {
    CounterOffer();
  }
}

// Makes the partner the trader while the same amounts stay on the table, seen from the other side.
// The owned counts are stored by player and need no swap.
void CL_TRADEMANAGER::CounterOffer() {
  bCounterOffer = 1;
  const int partner = GetPartner();
  // iTradeeSlotIndex stays as it is, so GetPartner now returns the old trader. With slots 0, 1, 2,
  // 3 and a partner in slot 2, the slots become 2, 1, 0, 3. The partner has to be read before this
  // line.
  iSlotPlayers[iTradeeSlotIndex] = iTraderIndex;
  iSlotPlayers[0] = partner;
  iTraderIndex = partner;
  for (int c = 0; c < ECON_NUMCOLORS; ++c) {
    const int t = iInvTrinketsOffered[c];
    iInvTrinketsOffered[c] = iInvTrinketsWanted[c];
    iInvTrinketsWanted[c] = t;
  }
  const int t = iInvCreditsOffered;
  iInvCreditsOffered = iInvCreditsWanted;
  iInvCreditsWanted = t;
  eTradeMode = TRADEMODE_OFFER;
  eSelection = SELECTED_MY_RED_TRINKET;
  fAIWait = 1.5f;
  Econ_Play(BCOMMONA_COMMON_SELECT);
  SetOfferHelps();
}

// Carries the table over to the real inventories. It works on copies and writes both back at the
// end, so neither inventory is seen half changed.
void CL_TRADEMANAGER::Accept() {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int partner = GetPartner();
  CL_DUDEINVENTORY* traderInv = gi ? gi->GetDudeInventory(iTraderIndex) : nullptr;
  CL_DUDEINVENTORY* partnerInv = gi ? gi->GetDudeInventory(partner) : nullptr;
  if (traderInv && partnerInv) {
    CL_DUDEINVENTORY trader = *traderInv, other = *partnerInv;
    // A favour leaves its holder only once the receiver has stored it, so
    // none is ever made or lost.
    auto move = [](CL_DUDEINVENTORY& from, CL_DUDEINVENTORY& to, int color, int count) {
      for (int i = 0; i < count; ++i) {
        const int n = from.FindTrinketToTake(color);
        // Stops at the first favour the giver lacks or the receiver cannot store; those already
        // moved stay moved.
        if (n < 0 || to.AddTrinket(-1, color) < 0) return;
        from.RemoveTrinket(n);
      }
    };
    for (int c = 0; c < ECON_NUMCOLORS; ++c) {
      move(trader, other, c, iInvTrinketsOffered[c]);
      move(other, trader, c, iInvTrinketsWanted[c]);
    }
    // Change took both amounts out of the snapshot, so neither is more than its giver had when the
    // screen opened.
    trader.AddNumCredits(iInvCreditsWanted);
    other.SubtractNumCredits(iInvCreditsWanted);
    other.AddNumCredits(iInvCreditsOffered);
    trader.SubtractNumCredits(iInvCreditsOffered);
    *traderInv = trader;
    *partnerInv = other;
  }
  End(DATASTRING_BOARD_TRADEACCEPTED);
  Econ_Play(BCOMMONA_COMMON_TIMEEXPIRES);
}

// Sets the closing message and leaves the clearing of the screen and the pause to TRADEMODE_END in
// Move.
void CL_TRADEMANAGER::End(int message) {
  if (fsMessage) fsMessage->Printf("%s", Text(message));
  eTradeMode = TRADEMODE_END;
}

// Does nothing while hidden. While a computer trader is waiting, the current step is held back but
// the child objects keep moving; a human trader's steps run every frame.
void CL_TRADEMANAGER::Move(float dt) {
  if (!GetRender()) return;
  if (!Econ_IsHuman(iTraderIndex)) {
    fAIWait -= dt;
    if (fAIWait > 0.0f) {
      JUX::NODE::Move(dt);
      return;
    }
  }
  switch (eTradeMode) {
    case TRADEMODE_SELECT_TRADEE:
      MoveSelectTradee();
      break;
    case TRADEMODE_OFFER:
      MoveOffer();
      break;
    case TRADEMODE_ACCEPT:
      MoveAccept();
      break;
    case TRADEMODE_END:
      // Hides everything but the background, title and message, whichever step the trade ended
      // from.
      for (JUX::OBJECT* b : {pTradeBox, pTraderBox[0], pTraderBox[1], pBoxSelectedMain, pBoxUnselectedMain[0],
                             pBoxUnselectedMain[1]})
        Econ_Show(b, 0);
      for (JUX::OBJECT* f : pFaces) Econ_Show(f, 0);
      for (int s = 0; s < ECON_NUMPLAYERS; ++s)
        for (int k = 0; k < 4; ++k) {
          Econ_Show(pTrinkets[s][k], 0);
          Econ_Show(fsTrinkets[s][k], 0);
        }
      for (CL_BUTTONHELP* bh : CL_ButtonHelp) Econ_Show(bh, 0);
      // Show fills the pause and only this step uses it up. IsDone then stays 1 until the screen
      // is opened again.
      fEndPause -= dt;
      if (fEndPause < 0.0f) IsDone = 1;
      break;
  }
  JUX::NODE::Move(dt);
}
