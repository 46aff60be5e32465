// SEAM: the square activities, the visiting characters, the tags and the
// rock-paper-scissors duel are not built yet. Each of their turn states has
// its own entry and per-frame function here; until they are built each state
// leaves at once to the state its activity ends in, so that a turn always
// comes round to its end. StartSquareActivity decides what the square under
// the piece starts; the parts it starts that are built (the dangers, the
// tele-porthole, the minigame door) are started for real.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_GameInfo.h"

// What the square under the stopped piece starts.
void BOARDMANAGER::StartSquareActivity() {
  SetRegularPrompt(" ");
  iAIChooseHypno = -1;
  fAIDelay = 2.5f;
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const BOARDCOORDS at = CurDudeCoords[slot];
  BOARDSQUARE* sq = Square(at);
  if (slot > 3 || !sq || !gi) {
    CursorStateTime = 0;
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  switch (sq->GetType()) {
    case BOARDSQUARETYPE_PORTHOLE:
      StartPortholeEffect(sq);
      ProcessCharState(1.0f / 60.0f);
      return;
    case BOARDSQUARETYPE_CREDIT:
    case BOARDSQUARETYPE_NVISION:
    case BOARDSQUARETYPE_KUVO_LETTUCE:
    case BOARDSQUARETYPE_KUVO_DRUMSTICK:
      if (CursorState == CURSORSTATE_WAITINGFORCHAR || CursorState == CURSORSTATE_WAITINGFORCHARWITHDELAY)
        SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      return;
    case BOARDSQUARETYPE_LOSTANDFOUND: return;
    case BOARDSQUARETYPE_DANGER_FISHTAIL:
    case BOARDSQUARETYPE_DANGER_WHIRLPOOL:
    case BOARDSQUARETYPE_DANGER_WATERSPOUT:
    case BOARDSQUARETYPE_DANGER_SLIPPERY:
    case BOARDSQUARETYPE_DANGER_TYPHOON:
    case BOARDSQUARETYPE_DANGER_ANY:
      if (ImmunityWasUsedThisTurn && Board_SameSquare(CurCursorCoords, ImmunityBoardCoords)) {
        CursorStateTime = 0;
        SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      } else {
        SetCursorState(CURSORSTATE_DODANGEREFFECT);
      }
      return;
    case BOARDSQUARETYPE_DOOR: break;
    default:
      // SEAM: the hypno disc's victim choice and the rest end the activity.
      CursorStateTime = 0;
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      return;
  }
  if (sq->GetDoorLastOpener() == slot) {
    CursorStateTime = 2.0f;
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  // SEAM: the ATM, auction, mystery and pay-to-play doors end the activity;
  // a minigame door opens at once and the board leaves through it.
  if (sq->GetDoorIsATM() || sq->GetDoorIsAuction() || sq->GetDoorIsMystery() || sq->GetDoorIsPayToPlay() ||
      sq->GetDoorMinigameIndex() < 0) {
    CursorStateTime = 0;
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  DoorPushIn = DoorIsOpening = 0;
  gi->iNumDoorsOpened[slot] += 1;
  SetDoorOwnerCoords = at;
  SetDoorOwner = slot;
  NumMovesRemaining = 0;
  gi->PauseNotAllowed = 1;
  PlayBoardSound(11);
  gi->NextGameState = GAMESTATE_BOARD;
  gi->GameState = GAMESTATE_MINIGAME;
  gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(sq->GetDoorMinigameIndex());
  gi->CurTrinketColor = sq->GetDoorColor();
  gi->CurTrinketID = sq->GetDoorTrinketID();
  SetCursorState(CURSORSTATE_MOVINGOUTOFDOOR);
}

// SEAM: no visiting character comes on board; its turn is passed.
void BOARDMANAGER::SpawnNPC(int) {}

void BOARDMANAGER::EnterWaitingForDoorEntry() {}
void BOARDMANAGER::ProcessWaitingForDoorEntry(float) { StartSquareActivity(); }

void BOARDMANAGER::EnterSpawning() {}
void BOARDMANAGER::ProcessSpawning(float) { StartNPCMove(); }

void BOARDMANAGER::EnterUnspawning() {}
void BOARDMANAGER::ProcessUnspawning(float) { SetCursorState(CURSORSTATE_ENDINGTURN); }

void BOARDMANAGER::EnterDoingTagEffectCheck() {
  NumMovesRemaining = 0;
  CursorStateTime = 0;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterWaitingForTagTurn() {}
void BOARDMANAGER::ProcessWaitingForTagTurn(float) { SetCursorState(CURSORSTATE_DOINGTAGEFFECT_START); }

void BOARDMANAGER::EnterDoingTagEffectStart() {
  CursorStateTime = 0;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterWaitingForPortholeEffect() {}
void BOARDMANAGER::ProcessWaitingForPortholeEffect(float) {
  CursorStateTime = 0;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterRockPaperScissors() {}
void BOARDMANAGER::ProcessRockPaperScissors(float) {
  CursorStateTime = 0;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterDoingMicrogame() {}
void BOARDMANAGER::ProcessDoingMicrogame(float) { SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE); }

void BOARDMANAGER::EnterDoingATM() { NumMovesRemaining = 0; }
void BOARDMANAGER::ProcessDoingATM(float) { SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE); }

void BOARDMANAGER::EnterDoingAuctionInstructions() {}
void BOARDMANAGER::ProcessDoingAuctionInstructions(float) { SetCursorState(CURSORSTATE_SQACT_DOINGAUCTION); }

void BOARDMANAGER::EnterDoingAuction() {}
void BOARDMANAGER::ProcessDoingAuction(float) {
  CursorStateTime = 1.5f;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterChooseHypno() {}
void BOARDMANAGER::ProcessChooseHypno(float) {
  CursorStateTime = 2.0f;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterEntranceFee() {}
void BOARDMANAGER::ProcessEntranceFee(float) {
  CursorStateTime = 1.0f;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterTradingPost() {}
void BOARDMANAGER::ProcessTradingPost(float) {
  CursorStateTime = 0.2f;
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
}

void BOARDMANAGER::EnterKuvoShooting() {}
void BOARDMANAGER::ProcessKuvoShooting(float) { SetCursorState(CURSORSTATE_KUVO_STUFFFALLS); }

void BOARDMANAGER::EnterKuvoStuffFalls() { CursorStateTime = 0; }
void BOARDMANAGER::ProcessKuvoStuffFalls(float) {
  if (CursorStateTime <= 0.0f) SetCursorState(CURSORSTATE_ENDINGTURN);
}
