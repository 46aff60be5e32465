// The current piece walking after the cursor along its trail, what it picks
// up on the way, the danger squares that stop it and the two turn states
// that play them, and the tele-porthole that sends it to a door.
#include <cmath>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;

const char* Text(int id) { return Data_GetDataTextString(id); }

// Without game info this is an empty string rather than null, so the prompt formats that take a
// name still get a valid argument.
const char* CharName(int slot) {
  return CL_GameInfo ? CL_GameInfo->GetCharacterName(Board_SlotCharacter(slot)) : "";
}

// Only the four player slots have an inventory. Visitors in higher slots get null, so every use
// has to test the result; their pickups still play the sound and prompt but credit nobody.
CL_DUDEINVENTORY* Inventory(int slot) {
  return CL_GameInfo && slot >= 0 && slot < 4 ? CL_GameInfo->DudeInventory[slot] : nullptr;
}

BOARDCOORDS Moved(BOARDCOORDS s, int dir, int n) {
  for (int i = 0; i < n; ++i) s = BOARDMANAGER::GetDestinationFromDirection(s, dir);
  return s;
}

}  // namespace

// ---- The walk

void BOARDMANAGER::SetCharState(CHARSTATE state) {
  // Works on the piece whose turn it is. CHARSTATE_NULL puts it at rest, and a character from 10
  // to 12 gets its nasty cursor back. Any other state hands the piece the trail squares it has not
  // had yet. If there are none, the call falls through to CHARSTATE_NULL itself, so asking for
  // CHARSTATE_MOVING again after each leg is how a walk both continues and ends.
  const int slot = CurDudeNum;
  if (slot < 0 || slot >= BOARD_NUMSLOTS) return;
  CharState[slot] = state;
  const int ch = Board_SlotCharacter(slot);
  const bool heckler = ch >= 10 && ch <= 12;
  if (state == CHARSTATE_NULL) {
    if (heckler && DudeManager) DudeManager->SetBoardCursorType(slot, BOARDCURSORTYPE_NASTY, CursorModels[1]);
    return;
  }
  if (heckler && DudeManager) DudeManager->SetBoardCursorType(slot, BOARDCURSORTYPE_NULL, nullptr);
  // The old destination becomes the piece's place here, before CurDudeDest is overwritten with the
  // end of the new stretch below. Swapping the two would report the piece on a square it has not
  // walked to yet.
  if (!(DudeManager && DudeManager->GetIsDudeDancing(slot))) CurDudeCoords[slot] = CurDudeDest;
  if (CharMoveNum < NumPreviousCursors) {
    // CharMoveNum counts the trail squares already handed over. With CharMoveNum 2 and
    // NumPreviousCursors 5, entries 2, 3 and 4 are added, CharMoveNum becomes 5 and entry 4 is the
    // new destination.
    for (int i = CharMoveNum; i < NumPreviousCursors && i < BOARD_MAXCURSORHISTORY; ++i)
      if (DudeManager) DudeManager->AddToPath(slot, PrevCursorCoords[i]);
    // A piece still walking is not restarted; only one that has finished needs its path set going.
    if (DudeManager && DudeManager->GetIsDudeDone(slot)) DudeManager->RunPath(slot);
    CharMoveNum = NumPreviousCursors;
    CurDudeDest = PrevCursorCoords[NumPreviousCursors - 1];
    return;
  }
  // The nested call returns from its early branch, so this goes one level deep. The path is closed
  // only when no moves remain, because otherwise the cursor can still lengthen the trail.
  SetCharState(CHARSTATE_NULL);
  if (NumMovesRemaining == 0 && DudeManager) DudeManager->ClosePath(slot);
}

// Runs each frame of a walk and looks at the square the piece is heading for, which can lie well
// behind the cursor. Danger comes first, since it can end the walk; then camera, ice and pickups
// for that square; and last, once the piece is idle, the request for more trail.
void BOARDMANAGER::ProcessCharState(float) {
  const int slot = CurDudeNum;
  if (slot < 0 || slot >= BOARD_NUMSLOTS || CharState[slot] != CHARSTATE_MOVING) return;
  CL_GAMEINFO* gi = CL_GameInfo;
  BOARDCOORDS dest = DudeManager ? DudeManager->GetCurrentDestination(slot) : CurDudeDest;
  const bool idle = !DudeManager || DudeManager->GetIsDudeDone(slot);
  // A spent immunity goes on covering its square for the rest of the turn. The piece heads for the
  // same square for many frames, and without the remembered coordinates the second frame would
  // find DudeImmune already 0 and stop it.
  if (IsSquareDangerType(dest) && !(ImmunityWasUsedThisTurn && Board_SameSquare(dest, ImmunityBoardCoords))) {
    if (gi && slot <= 3 && gi->DudeImmune[slot]) {
      ImmunityWasUsedThisTurn = 1;
      ImmunityBoardCoords = dest;
      gi->DudeImmune[slot] = 0;
      SetTimedPrompt("%s", Text(DATASTRING_BOARD_ISIMMUNE));
    } else if (!DudeIsStopping) {
      // The flag makes this block run once per stop. Cursor, destination and recorded place are
      // all pulled back to the danger square, and the remaining moves are dropped, so the trail
      // beyond it no longer counts.
      DudeIsStopping = 1;
      CurCursorCoords = CurDudeDest = CurDudeCoords[slot] = dest;
      SetCursorState(CURSORSTATE_WAITINGFORCHAR);
      NumMovesRemaining = 0;
    }
  }
  // The piece first finishes the clips it has queued, which may carry it past the danger square.
  // The teleport then puts it on CurDudeDest, wherever its path ended.
  if (DudeIsStopping) {
    if (!idle) return;
    if (DudeManager) {
      DudeManager->ClosePath(slot);
      DudeManager->TeleportDude(slot, Board_SquarePosition(CurDudeDest));
    }
    CurDudeCoords[slot] = CurCursorCoords = CurDudeDest;
    if (BOARDSQUARE* sq = Square(CurDudeDest)) sq->ShowIcon(1);
    SetCharState(CHARSTATE_NULL);
    SetCursorState(CURSORSTATE_WAITINGFORCHARWITHDELAY);
    CursorStateTime = 0;
    return;
  }
  // {0, 0} is the answer of a path whose index has run past its last square, as it does during the
  // closing step. The end of the trail stands in for it, so the code below always has a real
  // square to work on.
  if (Board_SameSquare(dest, {0, 0})) dest = CurDudeDest;
  if (SlotIsComputer(slot) && !Board_SameSquare(dest, PrevCameraSquareCoords)) FollowCameraToSquare(dest);
  ClearDangerSquaresActive();
  SetDangerSquareActive(dest, 1);
  for (const BOARDCOORDS& ice : bcPenguin)
    if (Board_SameSquare(ice, dest) && gi) {
      PlayBoardSound(27);
      // The value 2 differs from the 1 that quicksand sets: DUDE::Move tints a piece with 2 blue
      // and holds its idle animation still.
      gi->DudeLoseTurn[slot] = 2;
      SetRegularPrompt(Text(DATASTRING_BOARD_PENGUINICE), CharName(slot));
      CursorStateTime = 1.5f;
      PlayBoardSound(1);
      break;
    }
  BOARDSQUARE* sq = Square(dest);
  // The pickup happens while the piece is still heading for the square, not on arrival.
  // StartIconFlying decides whether there is anything to take.
  if (sq && sq->StartIconFlying()) PickUp(sq, dest);
  // The leg is over. Asking for CHARSTATE_MOVING again either fetches squares the cursor has added
  // meanwhile or lets SetCharState bring the piece to rest.
  if (DudeManager ? DudeManager->GetIsDudeDone(slot) : true) {
    MoveDudeToCoords(slot, CurDudeDest);
    SetCharState(CHARSTATE_MOVING);
  }
}

// Applies what the square holds to the current piece and notes the square for a later refill. The
// note is written into the next free entry at once but counted only at the end, so a case that
// clears putBack leaves an entry the next pickup overwrites. When the list is full, entry is null
// and the pickup still works, just without a refill.
void BOARDMANAGER::PickUp(BOARDSQUARE* sq, BOARDCOORDS at) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const bool player = slot <= 3;
  CL_DUDEINVENTORY* inv = Inventory(slot);
  const BOARDSQUARETYPE type = sq->GetType();
  BOARDSQUAREREASSIGN* entry = NumSquaresToReAssign < BOARD_MAXREASSIGN ? &SquaresToReAssign[NumSquaresToReAssign] : nullptr;
  if (entry) *entry = {type, at, -1};
  bool putBack = true;
  switch (type) {
    case BOARDSQUARETYPE_CREDIT: {
      // With DoubleCredits set, a square worth 5 pays 10. The prompt shows the doubled figure as
      // well.
      const int n = sq->GetValue() * (DoubleCredits ? 2 : 1);
      if (inv) inv->AddNumCredits(n);
      SetTimedPrompt(Text(DATASTRING_BOARD_PICKEDUPCREDITS), n, CharName(slot));
      PlayBoardSound(16);
      if (player) PlayBoardVoiceEvent(BOARDVOICEEVENT_E01, slot);
      break;
    }
    case BOARDSQUARETYPE_DOOR: {
      const int n = sq->GetDoorNumCredits() * (DoubleCredits ? 2 : 1);
      if (inv) inv->AddNumCredits(n);
      if (n > 0) SetTimedPrompt(Text(DATASTRING_BOARD_PICKEDUPCREDITSDOOR), n, CharName(slot));
      // The door itself stays on the board and only its credits are emptied, so there is nothing
      // to put back.
      sq->SetDoorNumCredits(0);
      putBack = false;
      break;
    }
    case BOARDSQUARETYPE_ROLLAGAIN:
      SetTimedPrompt(Text(DATASTRING_BOARD_ROLLAGAIN), CharName(slot));
      CursorStateTime = 1.5f;
      PlayBoardSound(18);
      PlayBoardVoiceEvent(BOARDVOICEEVENT_E04, slot);
      if (gi) gi->DudeRollAgain[slot] = 1;
      break;
    case BOARDSQUARETYPE_NVISION:
      // A count rather than a flag: two of these squares leave the piece with two, whereas picking
      // up immunity twice still leaves 1.
      if (gi) gi->DudeNVision[slot] += 1;
      PlayBoardSound(12);
      PlayBoardVoiceEvent(BOARDVOICEEVENT_E07, slot);
      break;
    case BOARDSQUARETYPE_QUICKSAND:
    case BOARDSQUARETYPE_SEASICK: {
      const bool sand = type == BOARDSQUARETYPE_QUICKSAND;
      PlayBoardSound(sand ? 17 : 19);
      if (gi) (sand ? gi->DudeLoseTurn : gi->DudeSeasick)[slot] = 1;
      SetRegularPrompt(Text(sand ? DATASTRING_BOARD_QUICKSAND : DATASTRING_BOARD_SEASICK), CharName(slot));
      PlayBoardVoiceEvent(sand ? BOARDVOICEEVENT_E03 : BOARDVOICEEVENT_E10, slot);
      CursorStateTime = 1.5f;
      sq->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
      break;
    }
    case BOARDSQUARETYPE_IMMUNE:
      if (gi) gi->DudeImmune[slot] = 1;
      SetTimedPrompt(Text(DATASTRING_BOARD_IMMUNE), CharName(slot));
      CursorStateTime = 1.5f;
      PlayBoardSound(8);
      PlayBoardVoiceEvent(BOARDVOICEEVENT_E06, slot);
      break;
    case BOARDSQUARETYPE_PORTHOLE:
      PlayBoardSound(20);
      // Has to come before the visitor's branch, which stores PortholeEffectColor. The setter
      // replaces a colour outside 0 to 2 with a random one, so what gets stored is a usable
      // colour.
      SetPortholeEffectColor(sq->GetIconColor());
      if (player) {
        if (DudeManager) DudeManager->ClosePath(slot);
        PlayBoardVoiceEvent(BOARDVOICEEVENT_E05, slot);
      } else {
        // A visitor keeps the porthole instead of using it: its colour joins NPCPortholesOwned
        // while there is room, and the square is emptied for good. A player's path is closed here
        // and the square left as it is; EndPortholeEffect empties it later.
        if (gi && gi->NPCNumPortholes >= 0 && gi->NPCNumPortholes < GAMEINFO_NUMPORTHOLES)
          gi->NPCPortholesOwned[gi->NPCNumPortholes++] = PortholeEffectColor;
        sq->SetType(BOARDSQUARETYPE_EMPTY, -1);
        SetRegularPrompt(Text(DATASTRING_BOARD_NPCGETSPORTHOLE), CharName(slot));
        putBack = false;
      }
      break;
    case BOARDSQUARETYPE_HYPNO:
      SetRegularPrompt(Text(DATASTRING_BOARD_HYPNODISC), CharName(slot));
      CursorStateTime = 1.5f;
      PlayBoardSound(6);
      PlayBoardVoiceEvent(BOARDVOICEEVENT_E02, slot);
      break;
    case BOARDSQUARETYPE_FAVOR0:
    case BOARDSQUARETYPE_FAVOR1:
    case BOARDSQUARETYPE_FAVOR2: {
      // Relies on the three favour types having consecutive values in colour order. The third
      // gives c = 2 and plays sound 15.
      const int c = type - BOARDSQUARETYPE_FAVOR0;
      PlayBoardSound(13 + c);
      if (player) GiveFreeFavor(slot, c);
      if (gi) SetRegularPrompt(Text(DATASTRING_BOARD_FREEFAVOR), gi->GetColorName(c), gi->GetTrinketName(c));
      CursorStateTime = 1.5f;
      // NumFavorIcons is the stock of favour squares still to be laid out in this colour. Each
      // refill uses one up and passes the colour on in the entry; at 0 the square does not come
      // back.
      if (BoardLayoutInfo.NumFavorIcons[c] >= 1) {
        BoardLayoutInfo.NumFavorIcons[c] -= 1;
        if (entry) entry->Color = c;
      } else {
        putBack = false;
      }
      break;
    }
    case BOARDSQUARETYPE_KUVO_LETTUCE:
      PlayBoardSound(7);
      SetTimedPrompt(Text(DATASTRING_BOARD_PICKEDUPLETTUCE), CharName(slot));
      DoubleCredits = 1;
      putBack = false;
      break;
    case BOARDSQUARETYPE_KUVO_DRUMSTICK:
      PlayBoardSound(5);
      SetTimedPrompt(Text(DATASTRING_BOARD_PICKEDUPDRUMSTICK), CharName(slot));
      // Doubles what the cursor has left at this moment: 3 moves become 6, while a piece picking
      // this up with 0 left gains nothing.
      NumMovesRemaining *= 2;
      putBack = false;
      break;
    default: break;
  }
  if (putBack && entry) ++NumSquaresToReAssign;
}

// ---- Danger squares

void BOARDMANAGER::TakePercentOfCredits(int slot, int percent) {
  CL_DUDEINVENTORY* inv = Inventory(slot);
  if (!inv || !CL_GameInfo) return;
  // Whole-number division rounds in the player's favour: 50 percent of 7 credits takes 3. What is
  // taken goes to the lost-and-found pot, and slots without an inventory lose nothing.
  const int n = inv->GetNumCredits() * percent / 100;
  inv->SubtractNumCredits(n);
  CL_GameInfo->LostAndFoundCredits += n;
}

// Picks the danger, shows it on the square and applies its first losses, then sets up the camera
// for ProcessDangerEffect, which plays the rest. The type has to be final before
// SetSquareToDangerType, as the square's look and the switch below must agree.
void BOARDMANAGER::EnterDangerEffect() {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const BOARDCOORDS at = CurCursorCoords;
  BOARDSQUARE* sq = Square(at);
  CurDangerType = ChooseDangerType(at);
  const BOARDCOORDS straight = FindBCLongestStraight(at);
  // A typhoon needs a straight run to blow the piece along. When the longest one is the square
  // itself, the type is drawn once more, and that second draw stands.
  if (CurDangerType == DANGERTYPE_TYPHOON && Board_SameSquare(straight, at)) CurDangerType = ChooseDangerType(at);
  SetSquareToDangerType(at, CurDangerType);
  CL_DUDEINVENTORY* inv = Inventory(slot);
  auto dropFavor = [&](int chance) {
    // The comparison includes the limit, so with draws from 0 to 99 a chance of 74 succeeds on 75
    // values and 49 on 50. The inventory test comes first and spares visitors the roll.
    if (inv && JUX::Random(100) <= chance) ReturnTrinketFromPlayerToBoard(slot, inv->FindTrinketToTake(-1));
  };
  switch (CurDangerType) {
    case DANGERTYPE_FISHTAIL:
      NextCameraZoom[slot] = 2;
      SetRegularPrompt(Text(DATASTRING_BOARD_FISHTAIL_LANDED), CharName(slot));
      PlayBoardSound(26);
      if (DudeManager) DudeManager->StartFlail(slot);
      break;
    case DANGERTYPE_WHIRLPOOL:
      NextCameraZoom[slot] = 2;
      SetRegularPrompt(Text(DATASTRING_BOARD_WHIRLPOOL_LANDED), CharName(slot));
      PlayBoardSound(23);
      TakePercentOfCredits(slot, 25 + JUX::Random(50));
      dropFavor(74);
      break;
    case DANGERTYPE_WATERSPOUT:
      NextCameraZoom[slot] = 2;
      SetRegularPrompt(Text(DATASTRING_BOARD_WATERSPOUT_LANDED), CharName(slot));
      PlayBoardSound(24);
      if (DudeManager) DudeManager->StartFlail(slot);
      // The landing square is chosen now but used only when the spout has finished. A row below 0
      // is caught at that point.
      CurDudePreviousSquare = FindEmptySquareWithinRing(at, 5.9f, 14.1f);
      TakePercentOfCredits(slot, 50 + JUX::Random(50));
      dropFavor(49);
      break;
    case DANGERTYPE_TYPHOON: {
      NextCameraZoom[slot] = 3;
      SetRegularPrompt(Text(DATASTRING_BOARD_TYPHOON_LANDED), CharName(slot));
      PlayBoardSound(25);
      const int dir = MainAxisDirection(at, straight);
      int dist = static_cast<int>(Distance(at, straight));
      if (dist > 3) dist = 3;
      if (DudeManager) DudeManager->StartSlide(slot, dir, dist);
      PlayBoardSound(22);
      CurDudeDest = Moved(at, dir, dist);
      TakePercentOfCredits(slot, 25 + JUX::Random(50));
      for (int k = 0; k < 4; ++k) {
        if (k == slot) continue;
        // Row -1 marks a player who is not blown away. It is set before the distance test so that
        // a destination from an earlier typhoon cannot be picked up by ProcessDangerEffect.
        DudeDestCoords[k] = {-1, -1};
        if (Distance(CurDudeCoords[k], at) > 3.5f) continue;
        int n = GetNumSqsUntilStop(CurDudeCoords[k], dir);
        // Others go no further than the current piece and stop earlier if their way is shorter:
        // with dist 3 and one clear square, n is 1. A player in range who cannot move at all still
        // loses credits below.
        if (n > dist) n = dist;
        if (n > 0) {
          if (DudeManager) DudeManager->StartSlide(k, dir, n);
          DudeDestCoords[k] = Moved(CurDudeCoords[k], dir, n);
        }
        TakePercentOfCredits(k, 25 + JUX::Random(50));
      }
      const float angle = (dir == BOARDDIR_EAST ? kHalfPi : dir == BOARDDIR_SOUTH ? 2 * kHalfPi : dir == BOARDDIR_WEST ? -kHalfPi : 0) +
                          2 * kHalfPi;
      if (sq && sq->BoardIcon) sq->BoardIcon->Transform.RotateZ(angle);
      if (pBoardParticles) {
        CLP_TYPE& typhoon = EParTypes[TYPHOON];
        // The particle type is a shared table entry, so the direction is written into it before
        // Spawn. It uses the icon's angle: north gives a half turn, s = 0 and c = -1, hence an
        // acceleration of (0, -300, -20).
        typhoon.vStartBaseVel = JUX::VECTOR3(0, 0, 0);
        const float c = std::cos(angle), s = std::sin(angle);
        typhoon.vStartBaseAccel = JUX::VECTOR3(300.0f * s, 300.0f * c, -20.0f);
        pBoardParticles->Spawn(typhoon, Board_SquarePosition(at), 100);
      }
      break;
    }
    default: break;
  }
  (void)gi;
  if (sq) sq->ShowIcon(1);
  CursorStateTime = 2.0f;
  if (DudeManager) DudeManager->SetDudeCameraLookAtExt(slot, DudeManager->GetDudeCameraLookAt(slot));
  CamZoomPercent = 0;
  CamZoomSpeed = 8.0f;
  DangerCameraZoomRestore = CurCameraZoom[slot];
}

// Called each frame until the square reports its effect finished. A missing square counts as
// finished, so the turn cannot hang on it.
void BOARDMANAGER::ProcessDangerEffect(float) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const BOARDCOORDS at = CurCursorCoords;
  BOARDSQUARE* sq = Square(at);
  const bool done = !sq || sq->DangerEffectDone();
  switch (CurDangerType) {
    case DANGERTYPE_WHIRLPOOL:
      if (!done) {
        if (DudeManager && sq) DudeManager->TeleportDude(slot, sq->GetIconBeadPosition());
        return;
      }
      ResetDangerSquare(at);
      if (sq) sq->RemoveOverlayTile();
      SetRegularPrompt(Text(DATASTRING_BOARD_WHIRLPOOL_ACTION), CharName(slot));
      if (gi) gi->DudeEffect[slot] = DUDEEFFECT_WHIRLPOOL;
      // Comes on top of the percentage taken in EnterDangerEffect and does not go to the
      // lost-and-found pot. A player left with 5 credits loses 2 and keeps 3.
      if (CL_DUDEINVENTORY* inv = Inventory(slot)) inv->SubtractNumCredits(inv->GetNumCredits() / 2);
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      // Written after the state change, so this wait holds whatever entering the state does to the
      // timer.
      CursorStateTime = 3.0f;
      // Out of play until its next turn, which puts it back far from here.
      CurDudePreviousSquare = at;
      if (slot >= 0 && slot < 6) SwallowedAt[slot] = at;
      CurCursorCoords = CurDudeCoords[slot] = {0, 0};
      return;
    case DANGERTYPE_FISHTAIL:
    case DANGERTYPE_WATERSPOUT: {
      if (DudeManager && sq) DudeManager->TeleportDude(slot, sq->GetIconBeadPosition());
      FixDudeCamera();
      if (!done) return;
      if (CurDangerType == DANGERTYPE_WATERSPOUT)
        SetRegularPrompt(Text(DATASTRING_BOARD_WATERSPOUT_ACTION), CharName(slot));
      else
        CurDudePreviousSquare = PrevCursorCoords[0];
      // No free square in the ring leaves a negative row; the piece then goes back to the first
      // square of its trail, as a fishtail victim does.
      if (CurDudePreviousSquare.Row < 0) CurDudePreviousSquare = PrevCursorCoords[0];
      JUX::VECTOR3 land = Board_SquarePosition(CurDudePreviousSquare);
      CamLookAtSrc = BoardCamera ? BoardCamera->LookVector : land;
      CamLookAtDest = land + JUX::VECTOR3(0, 0, 25);
      // The whole camera move is stored as one velocity because CamLookAtPercent grows by dt,
      // reaching 1 after one second. The piece starts 120 above the ground and falls 120 per
      // second, so both arrive together.
      CameraVelocity = CamLookAtDest - CamLookAtSrc;
      CamLookAtPercent = 0;
      CameraLookAtToEye = BoardCamera ? BoardCamera->Position - BoardCamera->LookVector : JUX::VECTOR3(0, 0, 0);
      if (DudeManager) {
        DudeManager->SetDudeCameraLookAtExt(slot, land);
        DudeManager->TeleportDude(slot, land + JUX::VECTOR3(0, 0, 120));
      }
      PlayBoardSound(0);
      SetCursorState(CURSORSTATE_DODANGEREFFECTLANDING);
      return;
    }
    case DANGERTYPE_TYPHOON:
      if (!done) return;
      ResetDangerSquare(at);
      if (sq) sq->RemoveOverlayTile();
      SetRegularPrompt(Text(DATASTRING_BOARD_TYPHOON_ACTION), CharName(slot));
      SetCursorState(CURSORSTATE_DODANGEREFFECTLANDING);
      MoveDudeToCoords(slot, CurDudeDest);
      CurCursorCoords = CurDudeDest;
      // Moves the players who were blown along to the squares worked out when the storm began,
      // skipping those marked with row -1.
      for (int k = 0; k < 4; ++k)
        if (k != slot && DudeDestCoords[k].Row != -1) MoveDudeToCoords(k, DudeDestCoords[k]);
      return;
    default:
      CursorStateTime = 0;
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      return;
  }
}

// Finishes a danger in one of two ways: after a typhoon it only waits for the pieces' slide to be
// over, otherwise it lowers the piece frame by frame until it touches the ground and then tidies
// up the danger square.
void BOARDMANAGER::ProcessDangerEffectLanding(float dt) {
  const int slot = CurDudeNum;
  if (CurDangerType == DANGERTYPE_TYPHOON) {
    if (DudeManager && !DudeManager->GetIsDudeDone(slot)) return;
    SetRegularPrompt(Text(DATASTRING_BOARD_TYPHOON_ACTION), CharName(slot));
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    CursorStateTime = 2.0f;
    return;
  }
  JUX::VECTOR3 pos = DudeManager ? DudeManager->GetDudePosition(slot) : JUX::VECTOR3(0, 0, 0);
  pos.z -= 120.0f * dt;
  if (DudeManager) DudeManager->TeleportDude(slot, pos);
  CamLookAtPercent += dt;
  if (BoardCamera) {
    BoardCamera->LookVector = CamLookAtPercent < 1.0f ? CamLookAtSrc + CameraVelocity * CamLookAtPercent
                                                      : (DudeManager ? DudeManager->GetDudeCameraLookAt(slot) : CamLookAtDest);
  }
  FixDudeCamera();
  if (pos.z > 0.0f) return;
  if (DudeManager) DudeManager->SetDudeModeNormal(slot);
  CurDudeDest = CurDudePreviousSquare;
  SetRegularPrompt(Text(CurDangerType == DANGERTYPE_FISHTAIL ? DATASTRING_BOARD_FISHTAIL_ACTION : DATASTRING_BOARD_WATERSPOUT_ACTION),
                   CharName(slot));
  // Kept because the cursor is moved to the landing square two lines on, while the square to reset
  // is the one the piece was thrown from.
  const BOARDCOORDS danger = CurCursorCoords;
  MoveDudeToCoords(slot, CurDudeDest);
  CurDudeCoords[slot] = CurCursorCoords = CurDudeDest;
  ResetDangerSquare(danger);
  if (BOARDSQUARE* sq = Square(danger)) sq->RemoveOverlayTile();
  SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
  CursorStateTime = 2.0f;
}

// ---- The tele-porthole

void BOARDMANAGER::SetPortholeEffectColor(int c) { PortholeEffectColor = c >= 0 && c <= 2 ? c : JUX::Random(3); }

// The porthole acts on the receiving piece while a tag effect of kind 0 names a valid slot,
// otherwise on the piece whose turn it is. Start and end both ask, so TagEffectInfo and
// CurDudeTagged must not change while the effect runs.
int BOARDMANAGER::PortholeSlot() const {
  const int r = TagEffectInfo.WhoGets;
  return CurDudeTagged >= 0 && TagEffectInfo.Effect == 0 && r >= 0 && r < BOARD_NUMSLOTS ? r : CurDudeNum;
}

void BOARDMANAGER::StartPortholeEffect(BOARDSQUARE* square) {
  const int slot = PortholeSlot();
  PortholeBoardSquare = square;
  SetCursorState(CURSORSTATE_DOINGPORTHOLEEFFECT);
  if (DudeManager) DudeManager->StartFlail(slot);
  if (BoardCamera) {
    DoorCameraLookAtCur = BoardCamera->LookVector;
    DoorCameraPositionCur = BoardCamera->Position;
  }
  if (DUDE* d = DudeManager ? DudeManager->GetDude(slot) : nullptr) {
    // Full size to nothing at 0.5 per second takes the two seconds in ShrinkTimer. DUDE::Move
    // stops at 0 and clears ShrinkDir, leaving the piece invisible until growBack.
    d->ShrinkDir = -1.0f;
    d->ShrinkTimer = 2.0f;
    d->ShrinkSpeed = -0.5f;
  }
  if (PortholeEffectColor < 0) SetPortholeEffectColor(-1);
  SetRegularPromptImmediate(Text(DATASTRING_BOARD_PORTHOLE), CharName(slot),
                            CL_GameInfo ? CL_GameInfo->GetColorName(PortholeEffectColor) : "");
}

void BOARDMANAGER::EndPortholeEffect() {
  const int slot = PortholeSlot();
  if (PortholeBoardSquare) PortholeBoardSquare->SetType(BOARDSQUARETYPE_EMPTY, -1);
  PortholeBoardSquare = nullptr;
  // The colour is used before it is cleared. The -1 makes the next StartPortholeEffect draw a
  // random colour unless a pickup has set one by then.
  const BOARDCOORDS door = FindRandomUnoccupiedColorDoor(PortholeEffectColor);
  PortholeEffectColor = -1;
  auto growBack = [&] {
    if (DUDE* d = DudeManager ? DudeManager->GetDude(slot) : nullptr) {
      d->ShrinkDir = 1.0f;
      d->ShrinkTimer = 1.5f;
      d->ShrinkSpeed = 1.0f / 1.5f;
    }
  };
  if (slot != CurDudeNum) {
    // A piece sent away in another's turn lands on the door and waits there
    // for its own turn; the turn whose visitor gave the porthole ends while
    // it grows back.
    MoveDudeToCoords(slot, door);
    if (DudeManager) DudeManager->SetDudeModeNormal(slot);
    FixDudeOnDoorSquare(slot, 1, 0);
    growBack();
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    CursorStateTime = 1.5f;
    return;
  }
  CurDudeDest = door;
  // A negative row means no door of this colour is free; the piece then stays where it is and the
  // turn goes on from there.
  if (CurDudeDest.Row >= 0)
    MoveDudeToCoords(slot, CurDudeDest);
  else
    CurDudeDest = CurDudeCoords[slot];
  if (DudeManager) DudeManager->ClosePath(slot);
  CurCursorCoords = CurDudeDest;
  SetCursorState(CURSORSTATE_WAITINGFORCHAR);
  if (DudeManager) DudeManager->SetDudeModeNormal(slot);
  // With an empty trail and no moves left, the next ProcessCharState finds nothing to hand over
  // and ends the walk. CharState is set directly because going through SetCharState would bring
  // the piece to rest at once.
  NumPreviousCursors = 0;
  CharMoveNum = 0;
  CharState[slot] = CHARSTATE_MOVING;
  FixDudeOnDoorSquare(slot, 1, 0);
  growBack();
  NumMovesRemaining = 0;
  StartSquareActivity();
}
