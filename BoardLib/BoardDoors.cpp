// A piece at a door: the last opener is turned away, a door whose favour was
// sold asks its entrance fee, a cash-machine or mystery door opens at once,
// and the others are entered through the camera's push-in; then the door
// leads to the cash machine, the micro games, the auction, or, through the
// shell, a minigame.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioEnums.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_PopQueryManager.h"
#include "CommonLib/CL_ViewportManager.h"

namespace {

constexpr float kDoorFlightSeconds = 1.0f;
constexpr float kDoorPushSeconds = 1.0f;
constexpr float kDoorPushSpeed = 72.0f;

JUX::VECTOR3 Towards(const JUX::VECTOR3& from, const JUX::VECTOR3& to, float step) {
  const JUX::VECTOR3 d = to - from;
  const float len = d.Length();
  return len > 0.0f ? from + d * (step / len) : from;
}

}  // namespace

void BOARDMANAGER::StartDoorActivity(BOARDSQUARE* door) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  if (door->GetDoorLastOpener() == slot) {
    SetRegularPrompt(Data_GetDataTextString(DATASTRING_BOARD_YOUOPENEDLAST), gi ? gi->GetCharacterName(Board_SlotCharacter(slot)) : "");
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    CursorStateTime = 2.0f;
    return;
  }
  const int entering = CursorState == CURSORSTATE_WAITINGFORDOORENTRY;
  if (!entering && CursorState != CURSORSTATE_SQACT_ENTRANCEFEE && door->GetDoorIsPayToPlay()) {
    if (gi) {
      gi->CurTrinketColor = door->GetDoorColor();
      gi->CurTrinketID = door->GetDoorTrinketID();
      gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(door->GetDoorMinigameIndex());
    }
    SetCursorState(CURSORSTATE_SQACT_ENTRANCEFEE);
    return;
  }
  if (door->GetDoorIsATM() || door->GetDoorIsMystery() || entering) {
    OpenDoor(door);
    return;
  }
  CurDudeDirection[slot] = DudeManager ? DudeManager->GetDudeDirection(slot) : CurDudeDirection[slot];
  FixDudeOnDoorSquare(slot, 0, 0);
  DoorIsOpening = 1;
  DoorPushIn = 0;
  DoorCameraTime = 0.0f;
  SetUpDoorEntryCamera();
  SetCursorState(CURSORSTATE_WAITINGFORDOORENTRY);
}

void BOARDMANAGER::OpenDoor(BOARDSQUARE* door) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  DoorPushIn = 0;
  DoorIsOpening = 0;
  if (gi) gi->IncNumDoorsOpened(slot);
  SetDoorOwnerCoords = {door->Row, door->Col};
  SetDoorOwner = slot;
  NumMovesRemaining = 0;
  auto atStake = [gi, door] {
    if (!gi) return;
    gi->CurTrinketColor = door->GetDoorColor();
    gi->CurTrinketID = door->GetDoorTrinketID();
    gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(door->GetDoorMinigameIndex());
  };
  if (door->GetDoorIsATM()) {
    SetCursorState(CURSORSTATE_SQACT_DOINGATM);
  } else if (door->GetDoorIsAuction()) {
    PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_MINIGAMEDOOR);
    atStake();
    SetCursorState(CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS);
  } else if (door->GetDoorIsMystery()) {
    PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_MICRODOOR);
    SetCursorState(CURSORSTATE_DOINGMICROGAME);
  } else {
    const int mg = door->GetDoorMinigameIndex();
    if (!gi || mg < 0 || mg >= MINIGAMEINDEX_NUMBEROF) {
      // A door without a minigame behind it (none was open to deal): the
      // screen comes back up and the turn goes on.
      if (CL_ViewportManager) CL_ViewportManager->StartDim(VIEWPORTSLOT_MASTERDIMMER, 0, 0.5f, 1.0f);
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      return;
    }
    gi->PauseNotAllowed = 1;
    PlayBoardSound(AUDIOENUM_BBOARDA_COMMON_MINIGAMEDOOR);
    gi->NextGameState = GAMESTATE_BOARD;
    gi->GameState = GAMESTATE_MINIGAME;
    atStake();
    SetCursorState(CURSORSTATE_MOVINGOUTOFDOOR);
  }
}

void BOARDMANAGER::EnterWaitingForDoorEntry() {}

void BOARDMANAGER::ProcessWaitingForDoorEntry(float dt) {
  if (DoorPushIn) {
    DoorCameraTime += dt;
    if (DoorCameraTime <= kDoorPushSeconds)
      DoorCameraPositionCur = Towards(DoorCameraPositionCur, DoorCameraLookAtCur, kDoorPushSpeed * dt);
    else
      DoorPushIn = 0;
  } else if (DoorIsOpening && DoorCameraTime <= kDoorFlightSeconds) {
    // The flight to the door; at its end the push-in and the fade to black.
    DoorCameraTime += dt;
    if (DoorCameraTime < kDoorFlightSeconds) {
      DoorCameraLookAtCur = DoorCameraLookAtCur - DoorCameraLookAtVel * dt;
      DoorCameraPositionCur = DoorCameraPositionCur - DoorCameraPositionVel * dt;
    } else {
      DoorCameraLookAtCur = DoorCameraLookAtDes;
      DoorCameraPositionCur = DoorCameraPositionDes;
      DoorCameraTime = 0.0f;
      DoorPushIn = 1;
      if (CL_ViewportManager) CL_ViewportManager->StartDim(VIEWPORTSLOT_MASTERDIMMER, 1, 0.75f, 1.0f);
    }
  }
  FixDudeCamera();
  if (DoorPushIn || DoorCameraTime <= kDoorFlightSeconds) return;
  if (DudeManager && !DudeManager->GetIsDudeDone(CurDudeNum)) return;
  StartSquareActivity();
}

// ---- The entrance fee of a door whose favour was sold

void BOARDMANAGER::EnterEntranceFee() {
  SetRegularPrompt(" ");
  if (CL_PopQueryManager)
    CL_PopQueryManager->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, CurDudeNum);
  else
    ProcessEntranceFee(0.0f);
}

void BOARDMANAGER::ProcessEntranceFee(float) {
  if (CL_PopQueryManager && !CL_PopQueryManager->GetIsDone()) return;
  // Without the question nobody pays and nobody enters.
  const int yes = CL_PopQueryManager && CL_PopQueryManager->GetSelection() == 1;
  if (CL_PopQueryManager) CL_PopQueryManager->Stop();
  if (yes) {
    StartSquareActivity();
    return;
  }
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = 1.0f;
}
