// The rack's frame: the neon, browsing the sides and rows, the raised card,
// and in buy mode the choice of the spender, the spending and the save.
#include <algorithm>
#include <cmath>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_Video.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/MenuHelpers.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Camera.h"

namespace {

// Angles on the rack are in radians.
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kRackTurnRate = 4.08407f;  // a side in about 0.77 s
constexpr float kPushed = 0.5f;
constexpr float kStopped = 0.001f;
constexpr int kMostAtOnce = 5;

// fmod keeps the sign of its first argument, so a negative angle needs one more full turn to land
// between 0 and 2 pi. For example -1.0 becomes about 5.28.
float WrapTwoPi(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0f ? a + kTwoPi : a;
}

// The signed difference from a to b, the short way round.
float AngleTo(float a, float b) {
  // The remainder lies strictly between -2 pi and 2 pi, so one correction is enough to bring it
  // within half a turn. From 6.0 to 0.5 the raw difference is -5.5, which becomes about +0.78:
  // forward through zero, not back round the whole rack.
  float d = std::fmod(b - a, kTwoPi);
  if (d > kPi) d -= kTwoPi;
  if (d < -kPi) d += kTwoPi;
  return d;
}

CL_CONTROLLERMANAGER* Pads() { return CL_ControllerManager; }

// A price of 0 is what counts as open here; partial payments lower the same price, so a half-paid
// minigame still makes this return 0.
int AllOpen() {
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg)
    if (Data_GetMinigamePrice(mg) != 0) return 0;
  return 1;
}

}  // namespace

void MENUCHOOSEMG::DoNeon(float dt) {
  for (int i = 0; i < MENUCHOOSEMG_NUMSIDES; ++i) {
    NeonMarquisTime[i] = WrapTwoPi(NeonMarquisTime[i] - kTwoPi * dt);
    const float b = 0.75f + 0.25f * std::sin(NeonMarquisTime[i]);
    if (NeonMarquis[i]) NeonMarquis[i]->SetColorScale(b, b, b, 1.0f);
  }
  // Every third bulb lit, chasing at three bulbs a second, the other way on
  // every second line.
  NeonLinesTime = std::fmod(NeonLinesTime - 3.0f * dt, 3.0f);
  if (NeonLinesTime < 0.0f) NeonLinesTime += 3.0f;
  const int phase = static_cast<int>(NeonLinesTime);
  for (int line = 0; line < MENUCHOOSEMG_NUMSIDES; ++line)
    for (int j = 0; j < MENUCHOOSEMG_NUMBULBS; ++j) {
      JUX::OBJECT* bulb = NeonLines[line][j];
      if (!bulb) continue;
      // The phase steps 2, 1, 0, so on even lines the lit bulb moves to lower j. Counting from the
      // other end turns this round: on an odd line phase 2 lights bulb 2, phase 1 bulb 3 and phase
      // 0 bulb 4.
      const int k = line % 2 == 0 ? j % 3 : (MENUCHOOSEMG_NUMBULBS - j) % 3;
      bulb->SetTextureMatrixZOffset(k == phase ? 0.0f : 0.9f);
    }
}

// The rack counts as still below a small speed, while the camera needs an exact zero, which
// MoveCamera assigns on arrival.
int MENUCHOOSEMG::RackTurning() const { return std::fabs(CurRackSpeed) >= kStopped; }
int MENUCHOOSEMG::CameraMoving() const { return CameraZSpeed != 0.0f; }

// Runs on each frame spent in BS_CHOOSING. Spending only lowers the count of the player who
// already has the fewest, so the turn stays with that player until nothing is left.
void MENUCHOOSEMG::ChooseSpender() {
  CL_GAMEINFO* gi = CL_GameInfo;
  int best = -1;
  for (int pad = 0; pad < 4 && gi; ++pad) {
    if (!Pads() || !Pads()->GetIsHuman(pad) || gi->iNumTrinketsToSpend[pad] <= 0) continue;
    // The strict comparison gives a tie to the lower pad: with 3, 0, 2 and 2 favours among four
    // people, pad 2 goes first.
    if (best < 0 || gi->iNumTrinketsToSpend[pad] < gi->iNumTrinketsToSpend[best]) best = pad;
  }
  if (best < 0) {
    // With no spender left, -1 lets the closing A come from more than one particular pad.
    ixController = -1;
    eState = BS_DONE;
    SetMessage("All Favors have been spent!", nullptr);
    UpdateDisplay();
    return;
  }
  ixController = best;
  for (int i = 0; i < 4 && HudcardQuad; ++i) HudcardQuad->HUDCard[i]->SetIsActive(i == best);
  SetMessage("%s's turn to choose", gi->GetCharacterName(gi->CharIx[best]));
}

void MENUCHOOSEMG::ShowFavours() {
  CL_GAMEINFO* gi = CL_GameInfo;
  for (int i = 0; i < 4 && gi && HudcardQuad; ++i) {
    CL_SHADOWFONTSTRING* p = fsPoints[i];
    if (!p) continue;
    CL_HUDCARD* card = HudcardQuad->HUDCard[i];
    // The label is placed from the card's current position on each call, so it follows a card that
    // moves.
    p->Transform.SetTranslation(card->GetX(), card->GetY() - 50.0f, 0.0f);
    const int left = gi->iNumTrinketsToSpend[i];
    if (Pads() && Pads()->GetIsHuman(i) && left > 0)
      p->Printf("\f<F2>%d FAVORS", left);
    else
      p->Printf("\f<F2>%s", gi->GetCharacterName(gi->CharIx[i]));
    if (i == ixController)
      p->SetColorScale(gi->GetMenuHighlightColor(0), gi->GetMenuHighlightColor(1), gi->GetMenuHighlightColor(2), 1.0f);
    else
      p->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    MenuShow(p, 1);
  }
}

// Up and down change the row, left and right the side; 1 when the frame ends
// (the bonus video played).
int MENUCHOOSEMG::Browse(int pad) {
  // Rows stop at both ends while sides wrap round. Each axis takes a new step only when its own
  // movement has finished, so the row can change while the rack still turns, and the other way
  // about.
  const float lr = Pads() ? Pads()->GetDirectionLR(pad, 1) : 0.0f;
  const float ud = Pads() ? Pads()->GetDirectionUD(pad, 1) : 0.0f;
  int changed = 0;
  if (!CameraMoving()) {
    if (ud > kPushed && CurRow > 0) {
      --CurRow;
      changed = 1;
    } else if (ud < -kPushed && CurRow < MENUCHOOSEMG_NUMROWS - 1) {
      ++CurRow;
      changed = 1;
    }
  }
  if (!RackTurning()) {
    if (ButtonHelp3Render && Pads() && Pads()->GetButtonPressed(CONTROLLERBUTTON_FF, pad, 1)) {
      CL_GAMEINFO* gi = CL_GameInfo;
      const int z = gi->ConvertMGToZorvelism(static_cast<MINIGAMEINDEX>(CurRealMG));
      MenuSound(BCOMMONA_COMMON_SELECT);
      // The menu music is stopped before the video and started again after it. The video is then
      // marked as viewed before UpdateDisplay, so the display is refreshed with the new state.
      if (CL_AudioManager) CL_AudioManager->StopMusicStream();
      PlayAVideo(z + 5, 1);
      if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
      gi->SetZorvelismViewed(z, 1);
      UpdateDisplay();
      return 1;
    }
    if (lr > kPushed) {
      CurCol = (CurCol + 1) % MENUCHOOSEMG_NUMSIDES;
      changed = 1;
    } else if (lr < -kPushed) {
      // Adding the number of sides first keeps the remainder from going negative: side 0 steps
      // left to side 5.
      CurCol = (CurCol + MENUCHOOSEMG_NUMSIDES - 1) % MENUCHOOSEMG_NUMSIDES;
      changed = 1;
    }
  }
  if (changed) MenuSound(BCOMMONA_COMMON_HIGHLIGHT);
  // 2 tells Move to refresh the display and carry on with the frame, unlike 1, which makes it
  // return at once.
  return changed ? 2 : 0;
}

void MENUCHOOSEMG::MoveCamera(float dt) {
  if (!CamPtr || CameraZSpeed == 0.0f) return;
  const float target = CameraRowZs[CurRow];
  float z = CamPtr->Position.z + CameraZSpeed * dt;
  // The test depends on the direction of travel, so a long frame can't carry the camera past its
  // row. At speed 20 with a 0.1 s frame, going from 10 to a target of 11 gives 12, which is pulled
  // back to 11.
  if ((CameraZSpeed > 0.0f && z >= target) || (CameraZSpeed < 0.0f && z <= target)) {
    z = target;
    CameraZSpeed = 0.0f;
  }
  CamPtr->Position.z = z;
  CamPtr->LookVector.z = z;
}

void MENUCHOOSEMG::TurnRack(float dt) {
  if (!RackTurning()) {
    CurRackSpeed = 0.0f;
  } else {
    CurRackAngle = WrapTwoPi(CurRackAngle + CurRackSpeed * kRackTurnRate * dt);
    // What is left is measured after the step. If its sign differs from the speed's, the rack has
    // passed its goal: aiming at 1.0 and reaching 1.05 leaves -0.05, so it snaps to 1.0. This
    // holds only while one step is shorter than half a turn.
    const float left = AngleTo(CurRackAngle, DesRackAngle);
    if (left == 0.0f || (left > 0.0f) != (CurRackSpeed > 0.0f)) {
      CurRackAngle = DesRackAngle;
      CurRackSpeed = 0.0f;
    }
  }
  // The transform is rebuilt from the angle on each frame, so rounding errors don't pile up in the
  // matrix.
  Rack->Transform.SetIdentity();
  Rack->Transform.RotateZ(CurRackAngle);
}

void MENUCHOOSEMG::RaiseCard(float dt) {
  const int settled = !RackTurning() && !CameraMoving();
  // CurPostcard is the card raised last and CurMGIx the one now selected; they differ until the
  // rack and camera settle.
  JUX::OBJECT* const* faces = Postcards[CurPostcard];
  if (!settled) {
    MenuShow(fsPostcardName, 0);
    MenuShow(fsGameCost, 0);
    for (int f = 0; f < 2; ++f) {
      if (!faces[f]) continue;
      JUX::VECTOR3 at = faces[f]->Transform.GetTranslation();
      // The card sinks by a share of its height that depends on the frame time: a quarter per
      // frame at 60 frames a second, so a height of 4 becomes 3.
      at.y -= at.y * 0.25f * 60.0f * dt;
      faces[f]->Transform.SetTranslation(at.x, at.y, at.z);
    }
    return;
  }
  if (CurMGIx != CurPostcard) {
    // The old card goes back into its holder as the new one rises.
    for (int f = 0; f < 2; ++f)
      if (Postcards[CurPostcard][f]) Postcards[CurPostcard][f]->Transform.SetTranslation(0.0f, 0.0f, 0.0f);
    // The sine is -1 at this angle, which makes the height 0, so the new card starts from its
    // holder and doesn't jump.
    PostcardZ = 3.0f * kPi / 2.0f;
  }
  CurPostcard = CurMGIx;
  PostcardZ += kTwoPi * dt;
  const int open = IsOpen(CurRealMG);
  // The card that bobs is the one A can act on: a locked one in buy mode, an opened one in free
  // play. It swings between 0 and 5 once a second.
  const int raised = bBuyMode ? !open : open;
  const float y = raised ? 2.5f + 2.5f * std::sin(PostcardZ) : 0.0f;
  for (int f = 0; f < 2; ++f)
    if (Postcards[CurPostcard][f]) Postcards[CurPostcard][f]->Transform.SetTranslation(0.0f, y, 0.0f);
  CL_GAMEINFO* gi = CL_GameInfo;
  if (fsPostcardName) {
    fsPostcardName->Printf("\f<F2>%s", Data_GetMinigameDisplayName(CurRealMG));
    MenuShow(fsPostcardName, 1);
    if (raised && gi) {
      fsPostcardName->SetStretchPulse(1);
      fsPostcardName->SetColorScale(gi->GetMenuHighlightColor(0), gi->GetMenuHighlightColor(1),
                                    gi->GetMenuHighlightColor(2), 1.0f);
    } else {
      fsPostcardName->SetStretchPulse(0);
      fsPostcardName->Transform.SetScale(1.0f);
      fsPostcardName->Transform.SetTranslation(0.0f, -76.0f, 0.0f);
      fsPostcardName->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    }
  }
  if (fsGameCost) {
    if (!open)
      fsGameCost->Printf("\f<F2>COST TO OPEN: %d", Data_GetMinigamePrice(CurRealMG));
    else
      fsGameCost->Printf("%s", bBuyMode ? "\f<F2>OPEN!" : "");
    MenuShow(fsGameCost, 1);
  }
}

void MENUCHOOSEMG::Spend(int pad) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi || ixController < 0 || !Pads()) return;
  // Both amounts are worked on as copies and written back at the end. Right pays up to five
  // favours, up pays one and down takes one back, and no payment exceeds what the player has or
  // what is still owed. With 7 favours and a price of 3, right pays 3 and leaves 4.
  int have = gi->iNumTrinketsToSpend[ixController];
  int price = Data_GetMinigamePrice(CurRealMG);
  const float lr = Pads()->GetDirectionLR(pad, 1);
  const float ud = Pads()->GetDirectionUD(pad, 1);
  int n = 0;
  if (lr > kPushed) {
    n = std::min(kMostAtOnce, std::min(have, price));
  } else if (ud > kPushed) {
    n = std::min(1, std::min(have, price));
  } else if (ud < -kPushed && iNumFavorsSpentOnThisMG > 0) {
    n = -1;
  } else {
    return;
  }
  have -= n;
  price -= n;
  iNumFavorsSpentOnThisMG += n;
  // This is tested before the empty purse below, so a player whose last favour opens the minigame
  // still gets BS_BOUGHT and not BS_CHOOSING.
  if (price == 0) {
    eState = BS_BOUGHT;
    PostcardZ = 3.0f * kPi / 2.0f;
    gi->SetZorvelism(gi->ConvertMGToZorvelism(static_cast<MINIGAMEINDEX>(CurRealMG)), 1);
    UpdateDisplay();
  }
  // With 2 favours against a price of 6, the player runs out at a price of 4 and the choice passes
  // on; the next buyer of this minigame owes only 4.
  if (have == 0 && eState == BS_SPENDING) eState = BS_CHOOSING;
  // A partial payment lowers the price for good.
  Data_SetMinigamePrice(CurRealMG, price);
  gi->iNumTrinketsToSpend[ixController] = have;
  UpdateDisplay();
}

// The statics outlive the rack object, which is how a newly made rack can find this place.
void MENUCHOOSEMG::Remember() {
  intPreviousCol = CurCol;
  intPreviousRow = CurRow;
  fltPreviousRackAngle = CurRackAngle;
}

void MENUCHOOSEMG::SaveAndLeave() {
  // A second A after a failed save arrives here and leaves without trying again.
  if (bSaveTried) {
    // The players have read that the save did not happen.
    IsDone = 1;
    Remember();
    return;
  }
  bSaveTried = 1;
  // The card dialogs draw over the screen; the hints would stand in their way.
  int shown[4];
  for (int i = 0; i < 4; ++i) {
    // Some hints may already be hidden, so the state of each is kept and put back as it was.
    shown[i] = MenuIsShown(CL_ButtonHelp[i]);
    MenuShow(CL_ButtonHelp[i], 0);
  }
  const int saved = GameSave();
  for (int i = 0; i < 4; ++i) MenuShow(CL_ButtonHelp[i], shown[i]);
  if (!saved) {
    // The minigames opened stay open for this run; the players are told that
    // the card does not hold them, and leave with the next A.
    bSaveFailed = 1;
    SetMessage("The game was not saved!\nThe mini-games opened stay open\nuntil the game is switched off.", nullptr);
    return;
  }
  IsDone = 1;
  Remember();
}

// A drives the buying from state to state: it starts spending on a settled, locked and playable
// card, stops spending early, or acknowledges a purchase.
void MENUCHOOSEMG::PressBuyA() {
  switch (eState) {
    case BS_CHOOSING:
      if (Data_GetMinigamePlayable(CurRealMG) && !IsOpen(CurRealMG) && !RackTurning() && !CameraMoving()) {
        iNumFavorsSpentOnThisMG = 0;
        eState = BS_SPENDING;
        MenuSound(BCOMMONA_COMMON_SELECT);
      } else {
        MenuSound(BCOMMONA_COMMON_WRONG);
      }
      break;
    case BS_SPENDING:
      MenuSound(BCOMMONA_COMMON_SELECT);
      eState = BS_CHOOSING;
      break;
    case BS_BOUGHT:
      // Once nothing is locked the buying ends, even if players still hold favours.
      if (AllOpen()) {
        eState = BS_DONE;
        ixController = -1;
        SetMessage("Everything is finally opened!\nNow all items are on all decks!", nullptr);
      } else {
        MenuSound(BCOMMONA_COMMON_SELECT);
        eState = BS_CHOOSING;
      }
      break;
    case BS_DONE:
      SaveAndLeave();
      return;
  }
  UpdateDisplay();
}

void MENUCHOOSEMG::PressButtons(int pad) {
  if (!Pads()) return;
  if (!bBuyMode) {
    if (Pads()->GetButtonPressed(CONTROLLERBUTTON_CA, pad, 1)) {
      MenuSound(BCOMMONA_COMMON_BACK);
      // Leaving this way sets both flags and doesn't call Remember, so the remembered place stays
      // as it was.
      IsAborted = IsDone = 1;
    } else if (Pads()->GetButtonPressed(CONTROLLERBUTTON_A1, pad, 1)) {
      if (IsOpen(CurRealMG) && !RackTurning()) {
        MenuSound(BCOMMONA_COMMON_SELECT);
        IsDone = 1;
        Remember();
      } else {
        MenuSound(BCOMMONA_COMMON_WRONG);
      }
    }
    return;
  }
  if (Pads()->GetButtonPressed(CONTROLLERBUTTON_A1, pad, 1)) PressBuyA();
}

void MENUCHOOSEMG::Move(float dt) {
  if (acScene) acScene->AddTime(0.5f * dt);
  if (CL_BUTTONHELP* h = CL_ButtonHelp[3]) {
    if (!ButtonHelp3Render) {
      MenuShow(h, 0);
    } else if (!ButtonHelp3Blink) {
      h->SetColorScaleAlpha(1.0f);
    } else {
      ButtonHelp3Time = WrapTwoPi(ButtonHelp3Time + 8.0f * dt);
      h->SetColorScaleAlpha(0.75f + 0.25f * std::sin(ButtonHelp3Time));
    }
  }
  DoNeon(dt);
  fltAVITime += dt;
  fltAVITime -= std::floor(fltAVITime);
  if (objAVI) objAVI->SetTextureMatrixZOffset(fltAVITime);
  // The neon, the hint and the moving texture above keep running after the rack is done; input and
  // movement stop here.
  if (IsDone || IsAborted) return;

  // The spender is chosen before the pad is read, so this frame's input already belongs to the
  // right player. It may also switch to BS_DONE, which then skips the browsing.
  if (bBuyMode && eState == BS_CHOOSING) ChooseSpender();
  if (bBuyMode) ShowFavours();
  const int pad = ixController;
  if (!bBuyMode || eState == BS_CHOOSING) {
    const int browsed = Browse(pad);
    if (browsed == 1) return;
    if (browsed) UpdateDisplay();
  }
  MoveCamera(dt);
  TurnRack(dt);
  RaiseCard(dt);
  // Spending comes before the buttons, so the A that enters BS_SPENDING can't also pay in the same
  // frame.
  if (bBuyMode && eState == BS_SPENDING && !RackTurning() && !CameraMoving()) Spend(pad);
  PressButtons(pad);
  JUX::OBJECT::Move(dt);
}
