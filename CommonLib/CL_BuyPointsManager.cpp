/*
 * Runs the countdown screen on which four players turn credits into starting points or bid them in
 * an auction. Show resets the round and sets up each player; Move then runs the clock, ends the
 * round at expiry and gives each player a turn through MovePlayer. Pad input and computer
 * decisions both become up or down steps for Buy or Bid, which change the credits in CL_GameInfo
 * at once. When all are done and the clock has passed -1.5 seconds, Move starts the backdrop's
 * door, and once that has finished it sets IsReallyDone for the caller to poll.
 */
#include "CommonLib/CL_BuyPointsManager.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"

CL_BUYPOINTSMANAGER* CL_BuyPointsManager = nullptr;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBuyTime = 10.0f;
constexpr float kAuctionTime = 30.0f;
constexpr float kDoorDelay = 1.5f;  // after the countdown ends
// Used for buying only; an auction step costs a single credit.
constexpr int kCreditsPerPoint = 5;
const float kDialPos[2] = {0.0f, 15.0f};
// Node names below the dial. The order of the first five matters, because UpdateTimer shows entry
// s - 1 for second s.
const char* const kTimerDigitNames[BP_NUMTIMERDIGITS] = {"1", "2", "3", "4", "5", "60", "90", "120"};

void ShowNode(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}

void Play(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

// The text starts hidden and ShowPlayerTexts turns it on while the clock is above zero. The result
// is null without CL_GameInfo, so users of the pointer check it.
CL_SHADOWFONTSTRING* NewText(JUX::NODE* parent, float x, float y, float scale) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(32, nullptr) : nullptr;
  if (!s) return nullptr;
  s->SetJustifyCenter();
  s->Transform.SetIdentity();
  s->Transform.Scale(scale);
  s->Transform.SetTranslation(x, y, 0.0f);
  s->SetRender(0);
  *parent += s;
  return s;
}

// The angle is absolute: the transform is rebuilt from identity, so turning a hand twice in one
// frame does not add up.
void Turn(JUX::OBJECT* hand, float angle) {
  if (!hand) return;
  hand->Transform.SetIdentity();
  hand->Transform.RotateZ(angle);
}

}  // namespace

// Builds the texts, hints and dial once and leaves the screen hidden with its viewport off. Values
// that belong to one round are set again by Show.
CL_BUYPOINTSMANAGER::CL_BUYPOINTSMANAGER()
    : fsPlayersBuyWord{}, fsPlayersBuyNum{}, IsReallyDone(0), DoorIsOpening(0), IsDone{}, PointsPurchased{},
      PointsToPurchase{}, fBidDesire{}, bOutBid{}, CL_ButtonHelp{}, WarningsDone{}, pTimer(nullptr),
      pTimerHolder(nullptr), pHandBig(nullptr), pHandSmall(nullptr), pTimerAnim(nullptr), bTimeExpired(0),
      fTimerWave(0.0f), fTimeLeft(0.0f), pTimerDigit{}, fBidDone{}, fAINextDecision{}, iAITarget{}, bIsAuction(0),
      fJoyDefDelay(0.0f), fJoyFastDelay(0.0f), bBidsReturned(0) {
  for (int i = 0; i < BP_NUMPLAYERS; ++i) {
    const float x = GetShellScreenCardCoords(i, 0), y = GetShellScreenCardCoords(i, 1);
    fsPlayersBuyWord[i] = NewText(this, x, y + 72.0f, 1.0f);
    fsPlayersBuyNum[i] = NewText(this, x, y + 33.0f, 2.0f);
  }
  // "done" stands at the far right: the long hint of the pad's two ways,
  // which starts at the left, reaches past the middle.
  CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_DONE),
                                       BUTTONHELP_POS_FARRIGHT, 20.0f);
  CL_ButtonHelp[1] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, "\f<F2>add (up), subtract (down)", BUTTONHELP_POS_LEFT, 20.0f);
  // Only two of the three hint slots are filled; the last stays null, hence the check.
  for (CL_BUTTONHELP* bh : CL_ButtonHelp)
    if (bh) *this += bh;

  // The dial and both hands hang on one holder, so Move pulses them with a single scale and
  // ShowDial switches a single node.
  pTimerHolder = new JUX::OBJECT;
  pTimerHolder->Transform.SetScale(0.66f);
  pTimerHolder->Transform.SetTranslation(kDialPos[0], kDialPos[1], 0.0f);
  *this += pTimerHolder;
  if (CL_AssetManager) {
    pTimerAnim = CL_AssetManager->GetAssetAnimCtrl(BCOMMON_COMMON_HUDTIMER);
    // Both pointers name the same object: pTimerAnim drives its animation time, pTimer is the root
    // searched for the digits.
    pTimer = pTimerAnim;
    pHandBig = CL_AssetManager->GetAssetObject(BCOMMON_COMMON_HUDBIGHAND);
    pHandSmall = CL_AssetManager->GetAssetObject(BCOMMON_COMMON_HUDSMALLHAND);
  }
  for (JUX::OBJECT* o : {pTimer, pHandBig, pHandSmall})
    if (o) *pTimerHolder += o;
  for (int d = 0; d < BP_NUMTIMERDIGITS; ++d) {
    pTimerDigit[d] = pTimer && pTimer->Child() ? MGB_FindObject(pTimer->Child(), "%s", kTimerDigitNames[d]) : nullptr;
    ShowNode(pTimerDigit[d], 0);
  }
  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_INSTRUCTIONS, 1);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
  }
  SetRender(0);
  for (int i = 0; i < BP_NUMPLAYERS; ++i) {
    IsDone[i] = 0;
    if (CL_GameInfo) CL_GameInfo->SetPointsToStartWith(i, 0);
  }
}

CL_BUYPOINTSMANAGER::~CL_BUYPOINTSMANAGER() {}

// A cursed player sits the round out: SetUpPlayer marks him done with a goal of 0, and the places
// that reopen a finished player test this first.
int CL_BUYPOINTSMANAGER::IsCursed(int i) const { return CL_GameInfo && CL_GameInfo->GetCurCurseOwner() == i; }

int CL_BUYPOINTSMANAGER::Credits(int i) const { return CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumCredits(i) : 0; }

static int IsHuman(int i) { return CL_ControllerManager ? CL_ControllerManager->GetIsHuman(i) : 0; }

void CL_BUYPOINTSMANAGER::Show(int show, int isAuction) {
  CL_GAMEINFO* gi = CL_GameInfo;
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  if (!show) {
    // The shell closes the screen on every start of play, open or not: only
    // an open screen has delays of its own to put back and a backdrop to stop.
    if (!GetRender()) return;
    if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
    if (pads) {
      pads->SetDefaultDirectionDelayTime(fJoyDefDelay);
      pads->SetFastestDirectionDelayTime(fJoyFastDelay);
    }
    SetRender(0);
    if (CL_CommonBG) CL_CommonBG->Stop();
    return;
  }
  if (pads) {
    // A second opening keeps the delays saved by the first.
    if (!GetRender()) {
      // Without the check, a second opening would save the 0.25 and 0.1 set below and closing
      // would restore those instead of the pads' own delays.
      fJoyDefDelay = pads->GetDefaultDirectionDelayTime();
      fJoyFastDelay = pads->GetFastestDirectionDelayTime();
    }
    pads->SetDefaultDirectionDelayTime(0.25f);
    pads->SetFastestDirectionDelayTime(0.1f);
  }
  // Must be set before SetUpPlayer and the clock below, since both choose their rules by it.
  bIsAuction = isAuction ? 1 : 0;
  // Lets GetHighBidder give this auction's bids back once.
  bBidsReturned = 0;
  // The shift is 0 because the constructor has already moved this caption by 20 and shifts add up.
  if (CL_ButtonHelp[1])
    CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_DP,
                                    bIsAuction ? "\f<F2>add (up)" : "\f<F2>add (up), subtract (down)",
                                    BUTTONHELP_POS_LEFT, 0.0f);
  for (int i = 0; i < BP_NUMPLAYERS; ++i) {
    const JUX::VECTOR3 c = GetControllerColor(i);
    if (fsPlayersBuyNum[i]) fsPlayersBuyNum[i]->SetColorScale(c.x, c.y, c.z, 1.0f);
  }
  DoorIsOpening = IsReallyDone = 0;

  const int color = gi ? gi->GetCurTrinketColor() : 0;
  if (CL_CommonBG) {
    // Init comes first because it hides the bid boxes and the page text; SetBuyPoints and FixText
    // then bring them back.
    CL_CommonBG->Init(gi ? gi->GetCurMinigame() : MINIGAMEINDEX_NULL, color, gi ? gi->GetCurrentDeck() : 0);
    CL_CommonBG->SetBuyPoints();
    CL_SHADOWFONTSTRING* title = CL_CommonBG->GetTitle();
    CL_SHADOWFONTSTRING* text = CL_CommonBG->GetText();
    if (bIsAuction) {
      if (title) title->Printf("\f<F3>an Auction!");
      if (text && gi) text->Printf("Bid on the %s %s!", gi->GetColorName(color), gi->GetTrinketName(gi->GetCurTrinketID()));
    } else {
      if (title) title->Printf("\f<F3>%s", Data_GetMinigameDisplayName(gi ? gi->GetCurMinigame() : MINIGAMEINDEX_NULL));
      if (text) text->Printf("%s", Data_GetDataTextString(DATASTRING_BUYPOINTS_TITLE2));
    }
    CL_CommonBG->FixText();
  }
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 1);
  SetRender(1);

  for (int i = 0; i < BP_NUMPLAYERS; ++i) SetUpPlayer(i);
  // Cleared before UpdateTimer, which returns early while the flag is set and so would never clear
  // it by itself.
  bTimeExpired = 0;
  fTimeLeft = bIsAuction ? kAuctionTime : kBuyTime;
  fTimerWave = 0.0f;
  for (int& w : WarningsDone) w = 0;
  UpdateTimer();
  for (int i = 0; i < BP_NUMPLAYERS; ++i) {
    // A random first delay spreads the computers' opening decisions instead of having them all
    // fall in one frame.
    fAINextDecision[i] = JUX::RandomF(0.8f);
    iAITarget[i] = 0;
    fBidDone[i] = 1.0f;
  }
  for (int k = 0; k < 2; ++k) ShowNode(CL_ButtonHelp[k], 1);
}

// How much player i wants the favour at stake, whom the computer must outbid,
// and its goal.
void CL_BUYPOINTSMANAGER::SetUpPlayer(int i) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int color = gi ? gi->GetCurTrinketColor() : 0;
  const int held = gi ? gi->DudeInventoryGetNumTrinkets(i, color) : 0;
  const int needed = gi && gi->GetNumTrinketsToWin() > 0 ? gi->GetNumTrinketsToWin() : 1;
  const int credits = Credits(i);
  for (int j = 0; j < BP_NUMPLAYERS; ++j) bOutBid[i][j] = 0;
  // The share of the goal reached if this favour were won: with 5 needed and 3 held, (3 + 1) / 5 =
  // 0.8.
  fBidDesire[i] = static_cast<float>(held + 1) / needed;
  for (int j = 0; j < BP_NUMPLAYERS; ++j)
    if (j != i && held == needed - 1) bOutBid[i][j] = JUX::Random(100) <= 96;
  if (fBidDesire[i] > 0.9f && JUX::Random(100) <= 96)
    for (int k = 0; k < BP_NUMPLAYERS; ++k) bOutBid[k][i] = 1;
  PointsPurchased[i] = 0;
  // Points bought before an earlier minigame are spent: a player who buys
  // nothing this time starts from 0, not from the last purchase.
  if (!bIsAuction && gi) gi->SetPointsToStartWith(i, 0);
  const float desire = fBidDesire[i];
  float goal;
  // Above 0.4 the goal follows desire: 40 credits at 0.8 give a bid of 32, or (40 / 5) * 0.8 = 6.4
  // points when buying, which the cast below cuts to 6.
  if (desire > 0.4f) {
    goal = bIsAuction ? credits * desire : (credits / kCreditsPerPoint) * desire;
  } else if (!bIsAuction) {
    // Little desire still buys something, from 20 up to 40 percent of the points the credits can
    // pay for.
    goal = (credits / kCreditsPerPoint) * (0.2f + JUX::RandomF(0.2f));
  } else if (JUX::Random(100) <= 94) {
    // Little desire in an auction usually means 20 to 40 percent of the credits. When this roll
    // fails, a second one chooses between staking everything and staking 60 to 90 percent.
    goal = credits * (0.2f + JUX::RandomF(0.2f));
  } else if (JUX::Random(100) > 49) {
    goal = static_cast<float>(credits);
  } else {
    goal = credits * (0.6f + JUX::RandomF(0.3f));
  }
  PointsToPurchase[i] = static_cast<int>(goal);
  IsDone[i] = 0;
  if (IsCursed(i)) {
    IsDone[i] = 1;
    PointsToPurchase[i] = 0;
  }
}

int CL_BUYPOINTSMANAGER::GetHighBid() const {
  if (!bIsAuction) return 0;
  int high = 0;
  for (int p : PointsPurchased) high = p > high ? p : high;
  return high;
}

// Answers who won and, the first time, settles the bids, so it belongs after bidding has ended.
int CL_BUYPOINTSMANAGER::GetHighBidder() {
  if (!bIsAuction) return -1;
  const int high = GetHighBid();
  int winner = -1, count = 0;
  // The count exposes ties: bids of 7, 5, 3, 0 give player 0, while 7, 7, 3, 0 give a count of 2
  // and therefore -1. With no bids at all the high bid is 0 and the result is -1 too.
  for (int i = 0; i < BP_NUMPLAYERS; ++i)
    if (PointsPurchased[i] == high) {
      winner = i;
      ++count;
    }
  // Every bid goes back once; the board then charges the winner the high bid.
  if (!bBidsReturned && CL_GameInfo)
    for (int i = 0; i < BP_NUMPLAYERS; ++i) CL_GameInfo->DudeInventoryAddNumCredits(i, PointsPurchased[i]);
  // PointsPurchased keeps the bids after the refund, so GetHighBid still reports the winning
  // amount.
  bBidsReturned = 1;
  return high > 0 && count == 1 ? winner : -1;
}

// Also true when no human plays, so computer players that wait for this are not held up.
int CL_BUYPOINTSMANAGER::AllHumansAreDone() const {
  for (int i = 0; i < BP_NUMPLAYERS; ++i)
    if (IsHuman(i) && !IsDone[i]) return 0;
  return 1;
}

int CL_BUYPOINTSMANAGER::EveryoneDone() const {
  for (int d : IsDone)
    if (!d) return 0;
  return 1;
}

void CL_BUYPOINTSMANAGER::ShowDial(int show) {
  ShowNode(pTimerHolder, show);
}

void CL_BUYPOINTSMANAGER::UpdateTimer() {
  // Rounds up from a tenth of a second: 4.2 seconds left count as 5 and 4.05 as 4. Time therefore
  // expires just below 0.1 seconds, not at zero.
  const int s = static_cast<int>(fTimeLeft + 0.9f);
  // After expiry Move parks the hands and hides the digits itself.
  if (bTimeExpired) return;
  // The small hand moves 3 degrees a second and rests at -90: 30 seconds left put it at 0 degrees,
  // 10 seconds at -60. The big hand makes one turn a second.
  Turn(pHandSmall, -kPi / 2 + s * kPi / 60.0f);
  Turn(pHandBig, (fTimeLeft - s) * 2.0f * kPi);
  // One flag for each second from 5 to 0 makes its sound play once, however many frames that
  // second lasts. From 5 to 1 the digit replaces the hands.
  if (s <= 5 && s >= 0 && !WarningsDone[s]) {
    if (s >= 1) {
      Play(BCOMMONA_COMMON_TIMEWARNING);
      fTimerWave = 2.0f * kPi;
      for (int d = 0; d < BP_NUMTIMERDIGITS; ++d) ShowNode(pTimerDigit[d], d == s - 1);
      ShowNode(pHandBig, 0);
      ShowNode(pHandSmall, 0);
    } else {
      Play(BCOMMONA_COMMON_TIMEEXPIRES);
    }
    WarningsDone[s] = 1;
  }
  // Above five seconds the warnings are armed again and the hands return, which matters on
  // reopening because the last round left them hidden.
  if (s > 5) {
    for (int& w : WarningsDone) w = 0;
    ShowNode(pHandBig, 1);
    ShowNode(pHandSmall, 1);
    for (JUX::OBJECT* d : pTimerDigit) ShowNode(d, 0);
  }
  bTimeExpired = s < 1;
}

void CL_BUYPOINTSMANAGER::Move(float dt) {
  if (!GetRender()) return;
  // DoorIsOpening ties the finished door to an opening that this screen started.
  if (CL_CommonBG && CL_CommonBG->IsDoorDone() && DoorIsOpening) {
    IsReallyDone = 1;
    if (!bIsAuction && CL_AudioManager) CL_AudioManager->StopAllSounds();
    return;
  }
  const float before = fTimeLeft;
  fTimeLeft -= dt;
  UpdateTimer();
  // The countdown of the wave usually ends a little below zero; resetting it here lets the dial
  // rest at its plain scale.
  if (fTimerWave < 0.0f || fTimerWave > 2.0f * kPi) fTimerWave = 0.0f;
  if (pTimerHolder) {
    // The absolute sine over a full wave gives two swells per warning, each peaking at 0.66 * 1.25
    // = 0.825. At 8 units a second the wave lasts about 0.79 seconds.
    const float scale = 0.66f * (fTimerWave > 0.0f ? 1.0f + 0.25f * std::fabs(std::sin(fTimerWave)) : 1.0f);
    pTimerHolder->Transform.SetScale(scale);
    pTimerHolder->Transform.SetTranslation(kDialPos[0], kDialPos[1], 0.0f);
  }
  if (fTimerWave > 0.0f) fTimerWave -= 8.0f * dt;

  if (!bTimeExpired) {
    if (pTimerAnim) pTimerAnim->Time = 0.0f;
  } else {
    // The dial's own animation is held at time 0 until expiry and runs from then on.
    if (pTimerAnim) pTimerAnim->Time += dt;
    Turn(pHandSmall, -kPi / 2);
    Turn(pHandBig, 0.0f);
    ShowNode(pTimerDigit[0], 0);
    // Ends the round even for players still choosing, and fulfils the EveryoneDone condition of
    // the door step below.
    for (int& d : IsDone) d = 1;
  }
  // When all finish early the rest of the countdown is skipped: the next frame expires, and the
  // door follows 1.5 seconds later. With 7 seconds left that saves the 7 seconds.
  if (EveryoneDone() && fTimeLeft > 0.001f) fTimeLeft = 0.001f;

  if (fTimeLeft >= 0.0f) {
    ShowDial(1);
  } else {
    for (JUX::OBJECT* d : pTimerDigit) ShowNode(d, 0);
  }
  // Comparing the clock before and after this frame makes this run only in the frame that crosses
  // -1.5.
  if (before >= -kDoorDelay && fTimeLeft < -kDoorDelay) {
    ShowDial(0);
    for (int i = 0; i < BP_NUMPLAYERS; ++i) {
      ShowNode(fsPlayersBuyWord[i], 0);
      ShowNode(fsPlayersBuyNum[i], 0);
    }
  }
  // DoorIsOpening keeps this from running twice; after it Move only waits for the door.
  if (EveryoneDone() && fTimeLeft < -kDoorDelay && !DoorIsOpening) {
    DoorIsOpening = 1;
    for (int k = 0; k < 2; ++k) ShowNode(CL_ButtonHelp[k], 0);
    if (CL_CommonBG) {
      CL_CommonBG->ShowHudCardQuad(0);
      CL_CommonBG->StartDoorOpen();
    }
    ShowDial(0);
    // Opening the backdrop replaced the scene lights, so those for what follows are set here: the
    // board after an auction, the minigame after buying.
    if (CL_GameInfo) {
      if (bIsAuction)
        CL_GameInfo->SetBoardLights(CL_GameInfo->GetCurrentDeck());
      else
        CL_GameInfo->SetMinigameLights();
    }
    return;
  }
  for (int i = 0; i < BP_NUMPLAYERS; ++i) MovePlayer(i, dt);
  JUX::OBJECT::Move(dt);
}

void CL_BUYPOINTSMANAGER::MovePlayer(int i, float dt) {
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  float lr = pads ? pads->GetDirectionLR(i, 1) : 0.0f;
  float ud = pads ? pads->GetDirectionUD(i, 1) : 0.0f;
  int confirm = 0;
  if (!IsHuman(i)) {
    if (bTimeExpired || IsCursed(i)) IsDone[i] = 1;
    if (!IsDone[i]) {
      // The target is a signed count of presses still to make, used up one per frame: 3 means
      // three frames of up, -2 two frames of down.
      if (iAITarget[i] > 0) {
        ud = 1.0f;
        --iAITarget[i];
      } else if (iAITarget[i] < 0) {
        ud = -1.0f;
        ++iAITarget[i];
      }
    }
    // The timer also runs for a computer player who is done, because Decide may reopen him to
    // answer a rival.
    fAINextDecision[i] -= dt;
    if (fAINextDecision[i] <= 0.0f) {
      fAINextDecision[i] = 0.25f + JUX::RandomF(0.25f);
      Decide(i);
    }
  } else if (pads) {
    // A human can take back his "done" only while the time runs, he is not cursed and somebody is
    // still choosing.
    if (IsDone[i] && pads->GetButtonPressed(CONTROLLERBUTTON_A2, i, 1) && !bTimeExpired && !IsCursed(i) && !EveryoneDone())
      IsDone[i] = 0;
    confirm = pads->GetButtonPressed(CONTROLLERBUTTON_A1, i, 1);
  }
  if (confirm || bTimeExpired) IsDone[i] = 1;
  if (!IsDone[i]) {
    // Right counts as up and left as down. An auction ignores down, and when buying sees both at
    // once, up wins.
    const int up = ud > 0.5f || lr > 0.5f, down = ud < -0.5f || lr < -0.5f;
    if (bIsAuction) {
      if (up) Bid(i);
    } else if (up || down) {
      Buy(i, up);
    }
  }
  ShowPlayerTexts(i);
}

// One step of buying: +5 credits for a point (two for the formula's holder),
// or one point sold back for 5 credits.
void CL_BUYPOINTSMANAGER::Buy(int i, int up) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return;
  if (up) {
    if (Credits(i) < kCreditsPerPoint) return;
    int credits = kCreditsPerPoint;
    // At 200 points this makes credits 0, so points is 0 as well and the step ends below without a
    // charge.
    if (PointsPurchased[i] + 1 > BP_MAXPOINTS) credits = (BP_MAXPOINTS - PointsPurchased[i]) * kCreditsPerPoint;
    int points = credits / kCreditsPerPoint;
    // The formula doubles the points, not the price: 5 credits give 2 points. From 199 the cap
    // below leaves 1.
    if (gi->GetCurFormulaOwner() == i) points *= 2;
    // The doubled step stops at the cap too.
    if (PointsPurchased[i] + points > BP_MAXPOINTS) points = BP_MAXPOINTS - PointsPurchased[i];
    if (points <= 0) return;
    PointsPurchased[i] += points;
    gi->DudeInventorySubtractNumCredits(i, credits);
  } else {
    if (PointsPurchased[i] <= 0) return;
    --PointsPurchased[i];
    gi->DudeInventoryAddNumCredits(i, kCreditsPerPoint);
  }
  // Reached only when a step took place; the early returns above leave both the total and the
  // stored value as they were.
  gi->SetPointsToStartWith(i, PointsPurchased[i]);
}

// A bid step takes its credit at once; bids are never withdrawn.
void CL_BUYPOINTSMANAGER::Bid(int i) {
  // The credits leave the inventory here and are remembered only in PointsPurchased, from which
  // GetHighBidder refunds them.
  if (Credits(i) <= 0 || !CL_GameInfo) return;
  ++PointsPurchased[i];
  CL_GameInfo->DudeInventorySubtractNumCredits(i, 1);
}

void CL_BUYPOINTSMANAGER::ShowPlayerTexts(int i) {
  const int shown = fTimeLeft > 0.0f;
  ShowNode(fsPlayersBuyWord[i], shown);
  ShowNode(fsPlayersBuyNum[i], shown);
  if (!shown) return;
  if (fsPlayersBuyNum[i]) fsPlayersBuyNum[i]->Printf("\f<F3>%d", PointsPurchased[i]);
  if (CL_SHADOWFONTSTRING* word = fsPlayersBuyWord[i]) {
    if (IsDone[i]) {
      word->Printf("Done");
      word->SetColorScale(1.0f, 0.2f, 0.2f, 1.0f);
    } else {
      word->Printf(bIsAuction ? "Bid" : "Buy");
      word->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    }
  }
}

// A computer's next presses, weighed against every other player in turn.
void CL_BUYPOINTSMANAGER::Decide(int i) {
  // Reopens a finished computer player so that he can react to rivals still moving; the branches
  // below close him again when nothing is left to do.
  if (IsDone[i] && !IsCursed(i) && !EveryoneDone()) IsDone[i] = 0;
  // Starts from the presses still pending. Each rival in the loop may overwrite the value, so a
  // later one takes precedence over an earlier one.
  int target = iAITarget[i];
  for (int j = 0; j < BP_NUMPLAYERS; ++j) {
    if (j == i) continue;
    if (bOutBid[j][i]) {
      const int d = PointsPurchased[j] - PointsPurchased[i];
      const int budget = bIsAuction ? Credits(i) : Credits(i) / kCreditsPerPoint;
      // Behind the rival: with 12 against 9, d is 3, and a budget above 3 gives 4 presses plus a
      // random extra. A smaller budget is spent whole, and an empty one ends the round for him.
      if (d > 0) {
        if (budget > d) {
          target = d + 1 + JUX::Random(10);
        } else if (budget == 0) {
          IsDone[i] = 1;
          target = 0;
        } else {
          target = budget;
        }
      } else if (d < 0 && !bIsAuction) {
        // When buying, a lead larger than one is sold back: 15 against 12 gives d = -3 and a
        // target of -2, ending at 13.
        target = d + 1;
      }
      // Sharing the top bid, the richest of those sharing it goes one more.
      int high = 0;
      for (int p : PointsPurchased) high = p > high ? p : high;
      int sharing = 0, richest = -1;
      for (int k = 0; k < BP_NUMPLAYERS; ++k)
        if (PointsPurchased[k] == high) {
          ++sharing;
          // The strict comparison keeps the lowest index among equally rich players, so only one
          // of those sharing the top raises.
          if (richest < 0 || Credits(k) > Credits(richest)) richest = k;
        }
      if (PointsPurchased[i] == high && sharing > 1 && richest == i) ++target;
      if (target == 0 && IsDone[j] && AllHumansAreDone()) IsDone[i] = 1;
    } else if (PointsPurchased[i] < PointsToPurchase[i]) {
      if (bIsAuction) {
        if (target <= 0) {
          // fBidDone is patience: 1.0 at the opening lasts four idle passes, the 0.25 set after a
          // raise lasts one. The pass is per rival, so one decision can use up several.
          fBidDone[i] -= 0.25f;
          if (fBidDone[i] <= 0.0f && AllHumansAreDone()) IsDone[i] = 1;
        }
        int top = 0;
        for (int k = 0; k < BP_NUMPLAYERS; ++k)
          if (k != i) {
            // A human counts with the bid he has made, a computer with the goal it is heading for.
            const int v = IsHuman(k) ? PointsPurchased[k] : PointsToPurchase[k];
            top = v > top ? v : top;
          }
        // With a goal of 20, an own bid of 5 and a top of 12, the target is 12 - 5 + 1 = 8, one
        // above the rival. Against a top of 25 it is 15, which stops at the goal.
        target = top < PointsToPurchase[i] ? top - PointsPurchased[i] + 1 : PointsToPurchase[i] - PointsPurchased[i];
        if (target > 0) fBidDone[i] = 0.25f;
      } else {
        target = PointsToPurchase[i] - PointsPurchased[i];
      }
    } else {
      // The goal is reached: he presses no more, but is done only once the humans are, since they
      // could still change the standing.
      if (AllHumansAreDone()) IsDone[i] = 1;
      target = 0;
    }
  }
  iAITarget[i] = target;
}
