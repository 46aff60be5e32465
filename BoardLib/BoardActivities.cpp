// What the square under a piece that has stopped does: the hypno disc's
// victim choice, a danger, a tele-porthole, a door; and the screens the board
// hands the turn to while they run (the micro game of a mystery door, the cash
// machine, the auction, the trading post). The doors themselves, with their
// entry camera and the entrance fee, are in BoardDoors.cpp.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_ATMManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_TradeManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

CL_MICROFRAME* MicroGame(int ix) {
  switch (ix) {
    case 0: return CL_Micro_00;
    case 1: return CL_Micro_01;
    case 2: return CL_Micro_02;
    case 3: return CL_Micro_03;
    case 4: return CL_Micro_04;
    case 5: return CL_Micro_05;
    default: return nullptr;
  }
}

void StartMicroGame(int ix, int pad) {
  switch (ix) {
    case 0: CL_Micro_00->Start(pad); break;
    case 1: CL_Micro_01->Start(pad); break;
    case 2: CL_Micro_02->Start(pad); break;
    case 3: CL_Micro_03->Start(pad); break;
    case 4: CL_Micro_04->Start(pad); break;
    default: CL_Micro_05->Start(pad); break;
  }
}

void SlideCards(int dir) {
  if (CL_HudManager) CL_HudManager->StartCardSlide(dir);
}

}  // namespace

void BOARDMANAGER::StartSquareActivity() {
  SetRegularPrompt(" ");
  iAIChooseHypno = -1;
  fAIDelay = 2.5f;
  const int slot = CurDudeNum;
  BOARDSQUARE* sq = slot >= 0 && slot < BOARD_NUMSLOTS ? Square(CurDudeCoords[slot]) : nullptr;
  if (slot > 3 || !sq) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    CursorStateTime = 0.0f;
    return;
  }
  const int waiting = CursorState == CURSORSTATE_WAITINGFORCHAR || CursorState == CURSORSTATE_WAITINGFORCHARWITHDELAY;
  switch (sq->GetType()) {
    case BOARDSQUARETYPE_PORTHOLE:
      StartPortholeEffect(sq);
      ProcessCharState(1.0f / 60.0f);
      return;
    case BOARDSQUARETYPE_EMPTY:
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      CursorStateTime = 0.0f;
      return;
    case BOARDSQUARETYPE_CREDIT:
    case BOARDSQUARETYPE_NVISION:
    case BOARDSQUARETYPE_KUVO_LETTUCE:
    case BOARDSQUARETYPE_KUVO_DRUMSTICK:
    case BOARDSQUARETYPE_LOSTANDFOUND:
      // Taken while walking: nothing more to do here. Outside the waits for
      // the piece the caller's own state goes on; in them the turn would
      // otherwise wait for ever.
      if (waiting || CursorState == CURSORSTATE_DOINGPORTHOLEEFFECT) SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      return;
    case BOARDSQUARETYPE_HYPNO:
      sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
      SetCursorState(CURSORSTATE_SQACT_CHOOSEHYPNO);
      return;
    case BOARDSQUARETYPE_DANGER_FISHTAIL:
    case BOARDSQUARETYPE_DANGER_WHIRLPOOL:
    case BOARDSQUARETYPE_DANGER_WATERSPOUT:
    case BOARDSQUARETYPE_DANGER_SLIPPERY:
    case BOARDSQUARETYPE_DANGER_TYPHOON:
    case BOARDSQUARETYPE_DANGER_ANY:
      if (ImmunityWasUsedThisTurn && CurCursorCoords.Row == ImmunityBoardCoords.Row &&
          CurCursorCoords.Col == ImmunityBoardCoords.Col) {
        SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
        CursorStateTime = 0.0f;
      } else {
        SetCursorState(CURSORSTATE_DODANGEREFFECT);
      }
      return;
    case BOARDSQUARETYPE_DOOR: StartDoorActivity(sq); return;
    default:
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      CursorStateTime = 0.0f;
      return;
  }
}

// ---- The micro game behind a mystery door

// The micro games behind the mystery doors come in turn, 0 to 5, over the
// whole run of the program, across board games.
int BOARDMANAGER::intCurUG = 999;

void BOARDMANAGER::EnterDoingMicrogame() {
  if (++intCurUG > 5) intCurUG = 0;
  MicroGameIx = intCurUG;
  if (!MicroGame(MicroGameIx)) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  SlideCards(-1);
  StartMicroGame(MicroGameIx, CurDudeNum);
}

void BOARDMANAGER::ProcessDoingMicrogame(float) {
  CL_MICROFRAME* game = MicroGame(MicroGameIx);
  if (game && !game->GetIsDone()) return;
  const int won = game ? game->GetResult() : 0;
  if (won > 0 && CL_GameInfo) CL_GameInfo->DudeInventoryAddNumCredits(CurDudeNum, won);
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  if (game) game->Stop();
  SlideCards(1);
}

// ---- The cash machine

void BOARDMANAGER::EnterDoingATM() {
  PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_ATM);
  NumMovesRemaining = 0;
  SetRegularPrompt(" ");
  if (!CL_ATMManager) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  CL_ATMManager->Show(1, CurDudeNum);
}

void BOARDMANAGER::ProcessDoingATM(float) {
  if (CL_ATMManager && !CL_ATMManager->GetIsDone()) return;
  if (CL_ATMManager) CL_ATMManager->Show(0, CurDudeNum);
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

// ---- The auction of a door's favour

void BOARDMANAGER::EnterDoingAuctionInstructions() {
  if (CL_GameInfo) CL_GameInfo->SetGameSpeedHuman();
  SetRegularPrompt(" ");
  if (CL_ViewportManager) CL_ViewportManager->StartDim(VIEWPORTSLOT_MASTERDIMMER, 0, 0.5f, 1.0f);
  if (CL_InstructionsManager)
    CL_InstructionsManager->ShowInstructions(INSTRUCTIONS_ZAUCTION);
  else
    SetCursorState(CURSORSTATE_SQACT_DOINGAUCTION);
}

void BOARDMANAGER::ProcessDoingAuctionInstructions(float) {
  if (!CL_InstructionsManager || CL_InstructionsManager->GetIsDone()) SetCursorState(CURSORSTATE_SQACT_DOINGAUCTION);
}

void BOARDMANAGER::EnterDoingAuction() {
  SetRegularPrompt(" ");
  if (!CL_BuyPointsManager) {
    SetRegularPrompt("%s", Data_GetDataTextString(DATASTRING_BOARD_AUCTIONNONE));
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    CursorStateTime = 1.5f;
    return;
  }
  CL_BuyPointsManager->Show(1, 1);
}

void BOARDMANAGER::ProcessDoingAuction(float) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!CL_BuyPointsManager || !CL_BuyPointsManager->GetIsDone()) return;
  ChosenPlayer = CL_BuyPointsManager->GetHighBidder();
  if (ChosenPlayer < 0 || ChosenPlayer > 3 || !gi) {
    SetRegularPrompt("%s", Data_GetDataTextString(DATASTRING_BOARD_AUCTIONNONE));
  } else {
    GiveDoorFavor(ChosenPlayer, gi->CurTrinketID, gi->CurTrinketColor);
    gi->DudeInventorySubtractNumCredits(ChosenPlayer, CL_BuyPointsManager->GetHighBid());
    // The door that was opened for the sale now asks its entrance fee.
    if (BOARDSQUARE* door = Square(SetDoorOwnerCoords)) {
      door->SetDoorIsPayToPlay(1);
      door->SetDoorIsAuction(0);
    }
    SetRegularPrompt(Data_GetDataTextString(DATASTRING_BOARD_AUCTIONWON), Board_SlotName(ChosenPlayer), GetColorName(gi->CurTrinketColor),
                     gi->GetTrinketName(gi->CurTrinketID));
  }
  CL_BuyPointsManager->Show(0, 0);
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = 1.5f;
}

// ---- The hypno disc: the player picks whose next turn he steers

void BOARDMANAGER::EnterChooseHypno() {
  SetRegularPrompt(" ");
  if (!CL_HudManager) return;
  CL_HudManager->StartHypno(CurDudeNum);
  CL_HudManager->MoveHypnoSelected(0);
}

void BOARDMANAGER::ProcessChooseHypno(float dt) {
  int choose = 0;
  if (IsComputerTurn()) {
    if (iAIChooseHypno == -1) {
      iAIChooseHypno = JUX::Random(3);  // steps to the right
    } else {
      if (fAIDelay > 0.0f) fAIDelay -= dt;
      if (fAIDelay <= 0.0f) {
        fAIDelay = 1.5f;
        if (iAIChooseHypno == 0) {
          choose = 1;
        } else {
          if (CL_HudManager) CL_HudManager->MoveHypnoSelected(1);
          --iAIChooseHypno;
        }
      }
    }
  }
  const int pad = GetControllingPad();
  if (CL_ControllerManager) {
    const float lr = CL_ControllerManager->GetDirectionLR(pad, 1);
    if (CL_HudManager && lr < -0.5f) CL_HudManager->MoveHypnoSelected(-1);
    if (CL_HudManager && lr > 0.5f) CL_HudManager->MoveHypnoSelected(1);
    if (CL_ControllerManager->GetAllButtonsPressed(pad, 1) & CONTROLLERBUTTON_A1) choose = 1;
  }
  if (!choose && CL_HudManager) return;
  ChosenPlayer = CL_HudManager ? CL_HudManager->GetChosenHypnoPlayer() : -1;
  if (CL_HudManager) CL_HudManager->StopHypno();
  if (ChosenPlayer >= 0 && ChosenPlayer <= 3 && CL_GameInfo) CL_GameInfo->SetDudeHypnotizer(ChosenPlayer, CurDudeNum);
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = 2.0f;
}

// ---- The trading post

void BOARDMANAGER::EnterTradingPost() {
  if (CL_TradeManager)
    CL_TradeManager->Show(1, CurDudeNum);
  else
    ProcessTradingPost(0.0f);
}

void BOARDMANAGER::ProcessTradingPost(float) {
  if (CL_TradeManager && !CL_TradeManager->GetIsDone()) return;
  if (CL_TradeManager) CL_TradeManager->Show(0, CurDudeNum);
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = 0.2f;
}
