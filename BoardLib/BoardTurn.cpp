// The turn machine: one piece at a time rolls, steers the cursor square by
// square (a person with the pad, the computer along its searched path), waits
// for its piece to walk the trail, lets the square it stopped on act, and
// ends the turn with the snapshot and the winner check. Everything runs from
// the board's Move, so while the board is hidden the turn waits where it is.
#include <cmath>
#include <cstdlib>

#include "BoardLib/BoardManager.h"
#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataNPC.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_SimpleAnim.h"
#include "CommonLib/CL_TextureAnim.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

const char* Text(int id) { return Data_GetDataTextString(id); }

const char* CharName(int slot) {
  return CL_GameInfo ? CL_GameInfo->GetCharacterName(Board_SlotCharacter(slot)) : "";
}

CL_HUDCARDQUAD* CardQuad() { return CL_HudManager ? CL_HudManager->HUDCardQuad : nullptr; }

// Returns 0 for anything but one of the four directions; HumanDirection takes that 0 to mean there
// is no way back.
int Opposite(int dir) {
  switch (dir) {
    case BOARDDIR_NORTH: return BOARDDIR_SOUTH;
    case BOARDDIR_SOUTH: return BOARDDIR_NORTH;
    case BOARDDIR_EAST: return BOARDDIR_WEST;
    case BOARDDIR_WEST: return BOARDDIR_EAST;
    default: return 0;
  }
}

}  // namespace

// One frame of the board. The turn machine runs before ProcessCharState, so a step taken now has
// already set the piece moving when the piece's own work is done.
void BOARDMANAGER::Move(float dt) {
  UpdatePrompt(dt);
  if (CardQuad())
    for (int i = 0; i < 4; ++i)
      if (CardQuad()->HUDCard[i]) CardQuad()->HUDCard[i]->IsActive = i == CurDudeNum ? 1 : 0;
  // Night vision shows every danger square with the nasty ring.
  CL_GAMEINFO* gi = CL_GameInfo;
  // One player with night vision is enough: the rings then show for everyone at the board.
  int vision = 0;
  for (int p = 0; p < 4 && gi; ++p) vision |= gi->DudeNVision[p] > 0;
  // The danger slots name the squares: each square once, whichever slots name it.
  for (int i = 0; i < BOARD_NUMDANGERSLOTS; ++i) {
    if (DangerType[i] == DANGERTYPE_NULL) continue;
    const BOARDCOORDS at = DangerCoords[i][0];
    if (!Board_IsOnBoard(at.Row, at.Col)) continue;
    bool named = false;
    // Slots of null type do not count as an earlier name, since the outer loop skipped them and
    // the square would be left without its update.
    for (int j = 0; j < i && !named; ++j) named = DangerType[j] != DANGERTYPE_NULL && Board_SameSquare(DangerCoords[j][0], at);
    if (named) continue;
    BOARDSQUARE* sq = BoardSquare[at.Row][at.Col];
    if (!sq || !sq->BoardCursor) continue;
    if (vision)
      sq->SetCursorType(BOARDCURSORTYPE_NASTY, CursorModels[1]);
    else if (sq->GetCursorType() != BOARDCURSORTYPE_NULL)
      sq->SetCursorType(BOARDCURSORTYPE_NULL, nullptr);
  }
  ProcessCursorState(dt);
  ProcessCharState(dt);
  UpdateHUD();
  if (OceanParent) {
    OceanTime += 0.35f * dt;
    while (OceanTime >= 1.0f) OceanTime -= 1.0f;
    // The waves roll towards the stern as the ship sails on.
    OceanParent->SetTextureMatrixYOffset(-OceanTime);
  }
  for (int i = 0; i < NumTilesWithAVI; ++i) TextureAnims[i].Move(dt * TextureAnimSpeed);
  for (int i = 0; i < NumTilesWithAnims; ++i) SimpleAnims[i].Move(dt * SimpleAnimSpeed);
  JUX::OBJECT::Move(dt);
}

// Setting the current state again does nothing, not even its entry. The new state is stored before
// the entry runs, so an entry may itself switch to another state. Entries may set CursorStateTime,
// so a caller wanting its own time writes it after this call.
void BOARDMANAGER::SetCursorState(CURSORSTATE state) {
  if (state == CursorState) return;
  PrevCursorState = CursorState;
  CursorState = state;
  EnterStateActions(state);
}

int BOARDMANAGER::SlotIsComputer(int slot) const {
  if (slot > 3 || slot < 0) return 1;
  return !(CL_ControllerManager && CL_ControllerManager->GetIsHuman(slot));
}

// A hypnotised player's piece is steered from the hypnotiser's slot. A person hypnotised by slot 4
// therefore gets a computer turn, as IsComputerTurn asks about this slot and not the piece's own.
int BOARDMANAGER::GetControllingPad() const {
  const CL_GAMEINFO* gi = CL_GameInfo;
  if (CurDudeNum >= 0 && CurDudeNum <= 3 && gi && gi->DudeHypnotizer[CurDudeNum] >= 0 &&
      gi->DudeHypnotizer[CurDudeNum] < BOARD_NUMSLOTS)
    return gi->DudeHypnotizer[CurDudeNum];
  return CurDudeNum;
}

int BOARDMANAGER::IsComputerTurn() const { return SlotIsComputer(GetControllingPad()); }

// Rows grow to the south and columns to the east. The longer distance decides: (5, 5) to (3, 6) is
// -2 rows and 1 column, so north. A tie goes to the column axis, and equal squares give east.
int BOARDMANAGER::MainAxisDirection(BOARDCOORDS from, BOARDCOORDS to) {
  const int dr = to.Row - from.Row, dc = to.Col - from.Col;
  if (std::abs(dr) > std::abs(dc)) return to.Row >= from.Row ? BOARDDIR_SOUTH : BOARDDIR_NORTH;
  return to.Col >= from.Col ? BOARDDIR_EAST : BOARDDIR_WEST;
}

// StartTurn needs the old facing, so it comes before the overwrite. The cursor's direction follows
// too, so the next choice begins from where the piece looks.
void BOARDMANAGER::TurnCharTowardCoords(int slot, BOARDCOORDS to) {
  if (slot < 0 || slot >= BOARD_NUMSLOTS) return;
  const int dir = MainAxisDirection(CurDudeCoords[slot], to);
  if (DudeManager) DudeManager->StartTurn(slot, CurDudeDirection[slot], dir);
  PrevDudeDirection[slot] = CurDudeDirection[slot] = CurCursorDirection[slot] = dir;
}

void BOARDMANAGER::TurnCharTowardChar(int a, int b) {
  if (b >= 0 && b < BOARD_NUMSLOTS) TurnCharTowardCoords(a, CurDudeCoords[b]);
}

void BOARDMANAGER::MoveDudeToCoords(int slot, BOARDCOORDS to) {
  if (to.Row < 0 || slot < 0 || slot >= BOARD_NUMSLOTS) return;
  CurDudeCoords[slot] = to;
  if (DudeManager) DudeManager->TeleportDude(slot, Board_SquarePosition(to));
}

int BOARDMANAGER::GetNextMinigameToPlay() {
  // The list is filled for the whole game; it wraps rather than run off it.
  if (MinigamesToPlayIndex < 0 || MinigamesToPlayIndex >= 64) MinigamesToPlayIndex = 0;
  return MinigamesToPlay[MinigamesToPlayIndex++];
}

void BOARDMANAGER::EnterStateActions(CURSORSTATE state) {
  switch (state) {
    case CURSORSTATE_TUTORIAL: SetTutorialCursorState(); break;
    case CURSORSTATE_STARTNEWPLAYER: StartNewPlayer(); break;
    case CURSORSTATE_PREROLLINGNUMBER: CursorStateTime = 1.0f; break;
    case CURSORSTATE_ROLLINGNUMBER:
      if (CardQuad()) CardQuad()->StartCardSlide(-1);
      if (CL_Pachinko) CL_Pachinko->Start(CurDudeNum);
      break;
    case CURSORSTATE_SELECTINGDIRECTION: EnterSelectingDirection(); break;
    case CURSORSTATE_SELECTINGDIRECTIONDONE: CursorStateTime = CurDudeNum > 3 ? 0.25f : 0.0f; break;
    case CURSORSTATE_WAITINGFORCHAR:
    case CURSORSTATE_WAITINGFORCHARWITHDELAY: EnterWaitingForChar(); break;
    case CURSORSTATE_WAITINGFORDOORENTRY: EnterWaitingForDoorEntry(); break;
    case CURSORSTATE_SPAWNING: EnterSpawning(); break;
    case CURSORSTATE_UNSPAWNING: EnterUnspawning(); break;
    case CURSORSTATE_DOINGTAGEFFECT_CHECK: EnterDoingTagEffectCheck(); break;
    case CURSORSTATE_WAITINGFORTAGTURN: EnterWaitingForTagTurn(); break;
    case CURSORSTATE_DOINGTAGEFFECT_START: EnterDoingTagEffectStart(); break;
    case CURSORSTATE_WAITINGFORPORTHOLEEFFECT: EnterWaitingForPortholeEffect(); break;
    case CURSORSTATE_ROCKPAPERSCISSORS: EnterRockPaperScissors(); break;
    case CURSORSTATE_DOINGMICROGAME: EnterDoingMicrogame(); break;
    case CURSORSTATE_SQACT_DOINGATM: EnterDoingATM(); break;
    case CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS: EnterDoingAuctionInstructions(); break;
    case CURSORSTATE_SQACT_DOINGAUCTION: EnterDoingAuction(); break;
    case CURSORSTATE_SQACT_CHOOSEHYPNO: EnterChooseHypno(); break;
    case CURSORSTATE_SQACT_ENTRANCEFEE: EnterEntranceFee(); break;
    case CURSORSTATE_DODANGEREFFECT: EnterDangerEffect(); break;
    case CURSORSTATE_TRADINGPOST: EnterTradingPost(); break;
    case CURSORSTATE_KUVO_SHOOTING: EnterKuvoShooting(); break;
    case CURSORSTATE_KUVO_STUFFFALLS: EnterKuvoStuffFalls(); break;
    case CURSORSTATE_MOVINGOUTOFDOOR: EnterMovingOutOfDoor(); break;
    case CURSORSTATE_SQUAREACTIVITYDONE: EnterSquareActivityDone(); break;
    case CURSORSTATE_ENDINGTURN: EnterEndingTurn(); break;
    default: break;  // the porthole effect, the reaction and the landing start elsewhere
  }
}

void BOARDMANAGER::ProcessCursorState(float dt) {
  CursorStateTime -= dt;
  CONTROLLERBUTTON pressed = CONTROLLERBUTTON_NULL;
  // Buttons are read for slots 0 to 3 alone, and from the controlling slot, so a hypnotised
  // player's own presses are not looked at here.
  if (CurDudeNum >= 0 && CurDudeNum <= 3 && CL_ControllerManager)
    pressed = CL_ControllerManager->GetAllButtonsPressed(GetControllingPad(), 0);
  if (CursorState != CURSORSTATE_ENDINGTURN) CameraStep(dt);
  ProcessStateWork(dt, pressed);
}

// One state works per frame: the switch reads CursorState once, so a state entered from here gets
// its first work on the next frame.
void BOARDMANAGER::ProcessStateWork(float dt, CONTROLLERBUTTON pressed) {
  CL_GAMEINFO* gi = CL_GameInfo;
  switch (CursorState) {
    case CURSORSTATE_TUTORIAL: ProcessTutorialCursorState(dt); break;
    case CURSORSTATE_STARTNEWPLAYER: ProcessStartNewPlayer(); break;
    case CURSORSTATE_PREROLLINGNUMBER:
      if (CursorStateTime >= 0.0f) break;
      // The lost turn is used up here. The 1.5 seconds can be set before the switch because the
      // entry of the done state does not set the timer itself; ProcessSquareActivityDone waits
      // them out.
      if (CurDudeNum <= 3 && gi && gi->DudeLoseTurn[CurDudeNum] != 0) {
        gi->DudeLoseTurn[CurDudeNum] = 0;
        SetRegularPrompt(Text(DATASTRING_BOARD_LOSESTHISTURN), CharName(CurDudeNum));
        CursorStateTime = 1.5f;
        SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      } else {
        SetCursorState(CURSORSTATE_ROLLINGNUMBER);
      }
      break;
    case CURSORSTATE_ROLLINGNUMBER: ProcessRollingNumber(); break;
    case CURSORSTATE_SELECTINGDIRECTION: ProcessSelectingDirection(dt, pressed); break;
    case CURSORSTATE_SELECTINGDIRECTIONDONE:
      // This in-between state lets EnterSelectingDirection run again for the next step; setting
      // the selecting state while still in it would be ignored.
      if (CursorStateTime <= 0.0f) SetCursorState(CURSORSTATE_SELECTINGDIRECTION);
      break;
    case CURSORSTATE_WAITINGFORCHARWITHDELAY:
      if (CursorStateTime > 0.0f) break;
      ProcessWaitingForChar();
      break;
    case CURSORSTATE_WAITINGFORCHAR: ProcessWaitingForChar(); break;
    case CURSORSTATE_DOINGPORTHOLEEFFECT:
      // Both the square's flight and the piece's shrinking must be over. Without a square there is
      // nothing to wait for, and the branch below ends the effect so the turn can go on.
      if (PortholeBoardSquare && PortholeBoardSquare->GetIsDoneFlyingUp() && DudeManager &&
          !DudeManager->IsShrinking(PortholeSlot()))
        EndPortholeEffect();
      else if (!PortholeBoardSquare)
        EndPortholeEffect();
      break;
    case CURSORSTATE_WAITINGFORDOORENTRY: ProcessWaitingForDoorEntry(dt); break;
    case CURSORSTATE_WAITINGFORREACTION:
      if (!DudeManager || DudeManager->GetIsDudeDone(CurDudeNum))
        SetCursorState(static_cast<CURSORSTATE>(NextCursorState));
      break;
    case CURSORSTATE_SPAWNING: ProcessSpawning(dt); break;
    case CURSORSTATE_UNSPAWNING: ProcessUnspawning(dt); break;
    case CURSORSTATE_WAITINGFORTAGTURN: ProcessWaitingForTagTurn(dt); break;
    case CURSORSTATE_WAITINGFORPORTHOLEEFFECT: ProcessWaitingForPortholeEffect(dt); break;
    case CURSORSTATE_ROCKPAPERSCISSORS: ProcessRockPaperScissors(dt); break;
    case CURSORSTATE_DOINGMICROGAME: ProcessDoingMicrogame(dt); break;
    case CURSORSTATE_SQACT_DOINGATM: ProcessDoingATM(dt); break;
    case CURSORSTATE_SQACT_DOINGAUCTIONINSTRUCTIONS: ProcessDoingAuctionInstructions(dt); break;
    case CURSORSTATE_SQACT_DOINGAUCTION: ProcessDoingAuction(dt); break;
    case CURSORSTATE_SQACT_CHOOSEHYPNO: ProcessChooseHypno(dt); break;
    case CURSORSTATE_SQACT_ENTRANCEFEE: ProcessEntranceFee(dt); break;
    case CURSORSTATE_DODANGEREFFECT: ProcessDangerEffect(dt); break;
    case CURSORSTATE_DODANGEREFFECTLANDING: ProcessDangerEffectLanding(dt); break;
    case CURSORSTATE_TRADINGPOST: ProcessTradingPost(dt); break;
    case CURSORSTATE_KUVO_SHOOTING: ProcessKuvoShooting(dt); break;
    case CURSORSTATE_KUVO_STUFFFALLS: ProcessKuvoStuffFalls(dt); break;
    case CURSORSTATE_MOVINGOUTOFDOOR: ProcessMovingOutOfDoor(dt); break;
    case CURSORSTATE_SQUAREACTIVITYDONE: ProcessSquareActivityDone(); break;
    case CURSORSTATE_ENDINGTURN: ProcessEndingTurn(); break;
    default: break;
  }
}

// ---- The start of a turn

void BOARDMANAGER::StartNewPlayer() {
  // Settles first whether the slot has a turn at all, then clears what the last turn left behind,
  // and last aims the camera. An empty visitor slot or a departing visitor returns early, before
  // the trail and the camera are touched.
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  if (!gi || slot < 0 || slot >= BOARD_NUMSLOTS) return;
  ImmunityWasUsedThisTurn = 0;
  gi->PauseNotAllowed = 0;
  BoardSquareTypeAfterWaitingForChar = -1;
  ThisCharacterUnspawned = 0;
  bool spawned = false;
  if (slot <= 3) {
    SetRegularPromptImmediate(Text(DATASTRING_BOARD_YOURTURN), CharName(slot));
  } else if (Board_SlotCharacter(slot) < 0) {
    SpawnNPC(slot);
    if (Board_SlotCharacter(slot) < 0) {
      // Nobody visits this slot: its turn passes at once.
      CursorStateTime = 0;
      SetCursorState(CURSORSTATE_ENDINGTURN);
      // Entering the ending state set one second; zero makes the empty slot pass on the next
      // frame. ProcessEndingTurn still runs, as it moves CurDudeNum on.
      CursorStateTime = 0;
      return;
    }
    DudeUnspawnTurnsLeft[slot] = -1;
    spawned = true;
  } else {
    // The countdown is in the visitor's own turns: 2 becomes 1, then 0, and at the third turn
    // start -1, when it leaves. A value of -1 from the start means no departure is planned.
    if (DudeUnspawnTurnsLeft[slot] >= 0 && --DudeUnspawnTurnsLeft[slot] < 0) {
      DudeUnspawnTurnsLeft[slot] = -1;
      CurCursorCoords = CurDudeCoords[slot];
      SetCursorState(CURSORSTATE_UNSPAWNING);
      return;
    }
    SetRegularPromptImmediate(Text(DATASTRING_BOARD_NPCTURN), CharName(slot));
  }
  gi->CurAISpeed = IsComputerTurn() ? gi->AISpeed : 1.0f;
  gi->DudeSeasick[slot] = 0;
  if (gi->DudeEffect[slot] == DUDEEFFECT_WHIRLPOOL) {
    // The whirlpool put the piece out of play at (0, 0); it comes back far
    // from the square it was swallowed on.
    gi->DudeEffect[slot] = DUDEEFFECT_NONE;
    // A resumed game does not know it: then anywhere far from the centre.
    BOARDCOORDS from = slot >= 0 && slot < 6 ? SwallowedAt[slot] : BOARDCOORDS{-1, -1};
    if (!Board_IsOnBoard(from.Row, from.Col)) from = {g_NumBoardRows / 2, g_NumBoardCols / 2};
    if (slot >= 0 && slot < 6) SwallowedAt[slot] = {-1, -1};
    const BOARDCOORDS to = FindEmptySquareFartherThan(from, 4.0f);
    if (to.Row >= 0) MoveDudeToCoords(slot, to);
    FixDudeOnDoorSquare(slot, 1, 1);
    if (pBoardParticles) {
      JUX::VECTOR3 at = Board_SquarePosition(CurDudeCoords[slot]);
      at.z += 20.0f;
      pBoardParticles->Spawn(EParTypes[POSTWHIRLDROPS], at, 40);
    }
  }
  NumSquaresToReAssign = 0;
  PortholeEffectColor = -1;
  DoubleCredits = 0;
  CurDudeTagged = -1;
  CurDudeDest = CurCursorCoords = CurDudePreviousSquare = CurDudeCoords[slot];
  for (BOARDCOORDS& c : PrevCursorCoords) c = {-1, -1};
  // The trail's first entry is the start square, so iLongestMove counts it as well: three steps
  // make 4.
  PrevCursorCoords[0] = CurDudeCoords[slot];
  NumPreviousCursors = 1;
  if (slot <= 3 && gi->iLongestMove[slot] < NumPreviousCursors) gi->iLongestMove[slot] = NumPreviousCursors;
  CharMoveNum = 0;
  // The camera flies from where it looks to the new piece, turning and
  // zooming from the last turn's view to this slot's.
  CameraSource = BoardCamera ? BoardCamera->LookVector : JUX::VECTOR3(0, 0, 0);
  if (DudeManager) DudeManager->ClearDudeCameraLookAtExt(slot);
  CameraDestination = DudeManager ? DudeManager->GetDudeCameraLookAt(slot) : CameraSource;
  CameraVelocity = CameraDestination - CameraSource;
  // 480 units a second plus a quarter second: 960 units take 2.25 seconds. The quarter also keeps
  // the division below from dividing by zero when the camera is already there.
  CursorStateTime = CameraVelocity.Length() / 480.0f + 0.25f;
  if (SlotIsComputer(slot)) CurCameraQuadrant[slot] = GetCameraQuadrant(slot);
  // The slot's own view must be copied to Next before Cur is overwritten with the last turn's; the
  // turn and zoom then finish together with the timer.
  NextCameraQuadrant[slot] = CurCameraQuadrant[slot];
  CurCameraQuadrant[slot] = PrevCamQuadrant;
  CamQuadPercent = 0;
  NextCameraZoom[slot] = CurCameraZoom[slot];
  CurCameraZoom[slot] = PrevCamZoom;
  CamZoomPercent = 0;
  RubberBandReturn = 0;
  RubberBand[0] = RubberBand[1] = 0;
  CamQuadSpeed = CamZoomSpeed = 1.0f / CursorStateTime;
  if (BoardPath) {
    BoardPath->Reset();
    BoardPath->SetColor(GetCharacterColor(Board_SlotCharacter(slot)));
  }
  if (DudeManager) DudeManager->InitPath(slot, CurCursorDirection[slot]);
  DudeIsStopping = 0;
  // -1 tells EnterSelectingDirection to search a new path before the first computer step.
  BoardPlayerAiResult.CurSqCount = -1;
  if (spawned) SetCursorState(CURSORSTATE_SPAWNING);
}

void BOARDMANAGER::ProcessStartNewPlayer() {
  if (DudeManager && !DudeManager->GetIsDudeDone(CurDudeNum)) return;
  if (CursorStateTime >= 0.0f) return;
  if (CurDudeNum <= 3)
    SetCursorState(CURSORSTATE_PREROLLINGNUMBER);
  else
    StartNPCMove();
}

void BOARDMANAGER::StartNPCMove() {
  const int ch = Board_SlotCharacter(CurDudeNum);
  const int lo = Data_GetNPC_MinMove(ch), hi = Data_GetNPC_MaxMove(ch);
  // Visitors draw their length instead of rolling. The + 1 makes hi itself possible: limits of 3
  // and 6 leave four values, 3 to 6.
  NumMovesRolled = NumMovesRemaining = lo + JUX::Random(hi - lo + 1);
  SetCursorState(CURSORSTATE_SELECTINGDIRECTION);
  PlayBoardVoiceReaction(BOARDVOICEREACTION_SEQUITER, CurDudeNum);
}

void BOARDMANAGER::ProcessRollingNumber() {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int r = CL_Pachinko ? CL_Pachinko->GetResult() : 1 + JUX::Random(9);
  if (r < 0) return;
  const int slot = CurDudeNum;
  if (gi && slot <= 3) gi->DudeHalfMove[slot] = 0;
  NumMovesRolled = NumMovesRemaining = r;
  // 6 and above pleases the piece, 0 to 2 saddens it, and 3 to 5 passes without a reaction.
  if (r >= 6) {
    if (DudeManager) DudeManager->SetDudeHappy(slot);
    PlayBoardVoiceReaction(BOARDVOICEREACTION_POSITIVE, slot);
  } else if (r < 3) {
    if (DudeManager) DudeManager->SetDudeSad(slot);
    PlayBoardVoiceReaction(BOARDVOICEREACTION_NEGATIVE, slot);
  }
  // The roll's prompt goes before the next state is entered: that entry may
  // show its own (a dead end at once, a hypnotiser's move), which must stay.
  SetRegularPrompt(" ");
  // A computer player waits for the piece to finish reacting; a person may steer at once, with the
  // idle clock started anew.
  if (SlotIsComputer(slot)) {
    NextCursorState = CURSORSTATE_SELECTINGDIRECTION;
    SetCursorState(CURSORSTATE_WAITINGFORREACTION);
  } else {
    SetCursorState(CURSORSTATE_SELECTINGDIRECTION);
    ResetPlayerNonMoveTime();
  }
  if (CL_Pachinko) CL_Pachinko->Stop();
  if (BoardPath) BoardPath->AddSquareToPath(CurDudeCoords[slot], Board_SquarePosition(CurDudeCoords[slot]));
  if (CardQuad()) CardQuad()->StartCardSlide(1);
}

// ---- Choosing a direction and stepping the cursor

void BOARDMANAGER::ShowDirectionArrows() {
  // Row k belongs to direction bit 1 << k, here and in DirectionCursors, so the orders must stay
  // the same.
  static const float kOffset[4][2] = {{0, 12}, {12, 0}, {0, -12}, {-12, 0}};
  const JUX::VECTOR3 at = Board_SquarePosition(CurCursorCoords);
  for (int k = 0; k < 4; ++k) {
    BOARDDIRARROW* a = DirectionCursors[k];
    if (!a) continue;
    a->Transform.SetTranslation(at.x + kOffset[k][0], at.y + kOffset[k][1], at.z + 1.0f);
    a->SetState(PossibleDirections & (1 << k) ? BOARDDIRARROW::DIRARROWSTATE_VISIBLE : BOARDDIRARROW::DIRARROWSTATE_NULL);
  }
}

void BOARDMANAGER::EnterSelectingDirection() {
  const int slot = CurDudeNum;
  PossibleDirections = GetPossibleDirections(slot, CurCursorCoords.Row, CurCursorCoords.Col);
  if (slot <= 3) ShowDirectionArrows();
  if (IsComputerTurn()) {
    if (BoardPlayerAiResult.CurSqCount == -1) {
      GetBoardPlayerAiResult(slot, NumMovesRolled);
      NumMovesRemaining = NumMovesRolled;
    }
    // ix is the square to step to and ix - 1 the one left, so the first step needs CurSqCount at 0
    // after the search.
    const int ix = ++BoardPlayerAiResult.CurSqCount;
    // The path holds NumMoves steps after its start square, never more than
    // its fixed array.
    if (ix < 1 || ix > BoardPlayerAiResult.NumMoves || ix >= BOARD_AIPATHSQUARES) {
      NumMovesRemaining = 0;
      SetCursorState(CURSORSTATE_WAITINGFORCHAR);
      return;
    }
    const int dir = MainAxisDirection(BoardPlayerAiResult.bcSquares[ix - 1], BoardPlayerAiResult.bcSquares[ix]);
    CurCursorDirection[slot] = dir;
    // A planned step that is not open from the cursor's square ends the move here instead of being
    // forced.
    if (!(PossibleDirections & dir)) {
      NumMovesRemaining = 0;
      SetCursorState(CURSORSTATE_WAITINGFORCHAR);
      return;
    }
  }
  const BOARDSQUARE* under = Square(CurDudeCoords[slot]);
  const int t = under ? under->GetType() : BOARDSQUARETYPE_NULL;
  // This wait is how long a computer holds back before it confirms; it depends on the square under
  // the piece, not under the cursor. A person's choice does not look at it.
  CursorStateTime =
      t == BOARDSQUARETYPE_CREDIT || t == BOARDSQUARETYPE_TRADE || t == BOARDSQUARETYPE_NVISION ? 1.0f : 0.1f;
  CheckShowMovePrompt();
  if (NumMovesRemaining >= 1 && PossibleDirections == 0) {
    SetCursorState(CURSORSTATE_WAITINGFORCHAR);
    // The entry of the waiting state may show a prompt of its own, so the dead-end text is set
    // after the switch.
    if (slot <= 3) SetRegularPrompt(Text(DATASTRING_BOARD_DEADEND), CharName(slot));
    NumMovesRemaining = 0;
    CursorStateTime = 1.0f;
  }
}

int BOARDMANAGER::HumanDirection(float dt, CONTROLLERBUTTON pressed, int* confirmed) {
  const int slot = CurDudeNum;
  const int pad = GetControllingPad();
  CheckPlayerNonMoveTime(dt);
  HumanCameraControls(pressed);
  const float lr = CL_ControllerManager ? CL_ControllerManager->GetDirectionLR(pad, 0) : 0.0f;
  const float ud = CL_ControllerManager ? CL_ControllerManager->GetDirectionUD(pad, 0) : 0.0f;
  float h = lr, v = ud;
  // Turns the pad's axes into the board's for the current view. In quadrant 4, seen from the
  // opposite side, a push right gives h = -1 in place of 1.
  switch (CurCameraQuadrant[slot]) {
    case 2: h = ud, v = -lr; break;
    case 4: h = -lr, v = -ud; break;
    case 8: h = -ud, v = lr; break;
    default: break;
  }
  const int cur = CurCursorDirection[slot];
  int cand = cur;
  if (h != 0.0f || v != 0.0f) {
    // The board lies diagonally to the pad: right means east or south, up means north or east. A
    // push turns the current direction within that pair: facing north, right gives east; right and
    // down together give east, then south.
    if (h > 0) cand = cand == BOARDDIR_NORTH ? BOARDDIR_EAST : cand == BOARDDIR_WEST ? BOARDDIR_SOUTH : cand;
    if (h < 0) cand = cand == BOARDDIR_EAST ? BOARDDIR_NORTH : cand == BOARDDIR_SOUTH ? BOARDDIR_WEST : cand;
    if (v > 0) cand = cand == BOARDDIR_WEST ? BOARDDIR_NORTH : cand == BOARDDIR_SOUTH ? BOARDDIR_EAST : cand;
    if (v < 0) cand = cand == BOARDDIR_NORTH ? BOARDDIR_WEST : cand == BOARDDIR_EAST ? BOARDDIR_SOUTH : cand;
    // A closed direction is replaced by the opposite of the current one if that is open: facing
    // north in a north-south corridor, a push right finds east closed and gives south. Failing
    // that, the current direction stays.
    if (!cand || (cand & PossibleDirections) != cand)
      cand = Opposite(cur) && (Opposite(cur) & PossibleDirections) ? Opposite(cur) : cur;
  }
  *confirmed = (pressed & CONTROLLERBUTTON_A1) != 0;
  return cand;
}

void BOARDMANAGER::ProcessSelectingDirection(float dt, CONTROLLERBUTTON pressed) {
  const int slot = CurDudeNum;
  const BOARDSQUARE* cursor = Square(CurCursorCoords);
  if (cursor && cursor->GetType() == BOARDSQUARETYPE_KUVO_DRUMSTICK) return;
  int dir = CurCursorDirection[slot];
  int confirmed = 0;
  if (IsComputerTurn())
    confirmed = CursorStateTime <= 0.0f;
  else
    dir = HumanDirection(dt, pressed, &confirmed);
  // The test for 0 is needed because 0 & PossibleDirections equals 0 and would pass as open.
  const int allowed = dir != 0 && (dir & PossibleDirections) == dir;
  if (allowed) CurCursorDirection[slot] = dir;
  if (confirmed && allowed) {
    TakeStep(dir);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    BOARDDIRARROW* a = DirectionCursors[k];
    if (!a || a->GetState() == BOARDDIRARROW::DIRARROWSTATE_NULL) continue;
    a->SetCharacterFromController(GetControllingPad());
    if ((1 << k) == CurCursorDirection[slot]) {
      a->SetState(BOARDDIRARROW::DIRARROWSTATE_ANIMATED);
      a->SetNumber(NumMovesRemaining);
    } else {
      a->SetState(BOARDDIRARROW::DIRARROWSTATE_VISIBLE);
    }
  }
}

// Moves the cursor, not the piece, by one square. For a player, another piece, a trading post or
// the lost and found ends the move before CurCursorCoords advances; on ordinary squares the cursor
// and trail advance and the piece is set moving.
void BOARDMANAGER::TakeStep(int dir) {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const bool player = slot <= 3;
  ResetPlayerNonMoveTime();
  for (BOARDDIRARROW* a : DirectionCursors)
    if (a) a->SetState(BOARDDIRARROW::DIRARROWSTATE_NULL);
  if (CL_HudManager) CL_HudManager->SetButtonHelp(-1, CONTROLLERBUTTON_NULL, nullptr);
  RubberBandReturn = 1;
  RubberBandRatio = 2.0f;
  RubberBandOriginal[0] = RubberBand[0], RubberBandOriginal[1] = RubberBand[1];
  const BOARDCOORDS next = GetDestinationFromDirection(CurCursorCoords, dir);
  auto addToPath = [&] {
    if (!player || !BoardPath) return;
    BoardPath->StartPathFade();
    BoardPath->AddSquareToPath(next, Board_SquarePosition(next));
  };
  CurDudeTagged = WhoIsOnSquare(next.Row, next.Col);
  // A piece cannot tag back the one that tagged it last: after slot 2 has tagged slot 0, slot 0
  // steps onto slot 2's square as if nobody stood there.
  if (CurDudeTagged >= 0 && CurDudeTagged == LastDudeWhoTaggedMe[slot]) CurDudeTagged = -1;
  if (CurDudeTagged >= 0 && CurDudeTagged < BOARD_NUMSLOTS) {
    LastDudeWhoTaggedMe[CurDudeTagged] = slot;
    NumMovesRemaining = 0;
    addToPath();
    SetCursorState(CURSORSTATE_WAITINGFORCHAR);
    return;
  }
  const BOARDSQUARE* sq = Square(next);
  const int type = sq ? sq->GetType() : BOARDSQUARETYPE_NULL;
  if (player && type == BOARDSQUARETYPE_TRADE) {
    PlayBoardSound(21);
    PlayBoardVoiceEvent(BOARDVOICEEVENT_E09, slot);
    NumMovesRemaining = 0;
    addToPath();
    // ProcessWaitingForChar reads this to open the trading post instead of the usual square
    // activity.
    BoardSquareTypeAfterWaitingForChar = BOARDSQUARETYPE_TRADE;
    SetCursorState(CURSORSTATE_WAITINGFORCHARWITHDELAY);
    CursorStateTime = 2.0f;
    return;
  }
  if (player && type == BOARDSQUARETYPE_LOSTANDFOUND && gi) {
    PlayBoardSound(9);
    NumMovesRemaining = 0;
    addToPath();
    SetCursorState(CURSORSTATE_WAITINGFORCHARWITHDELAY);
    CursorStateTime = 2.0f;
    SetRegularPromptImmediate(Text(DATASTRING_BOARD_LOSTANDFOUND), CharName(slot));
    // The finder takes the pot, which starts again from the layout's seed; favours 0 to 2 are
    // handed over, and the places are then set to -1, empty.
    if (CL_DUDEINVENTORY* inv = gi->DudeInventory[slot]) inv->AddNumCredits(gi->LostAndFoundCredits);
    gi->LostAndFoundCredits = BoardLayoutInfo.LostAndFoundSeed;
    for (int& f : gi->LostAndFoundFavors) {
      if (f >= 0 && f <= 2) GiveFreeFavor(slot, f);
      f = -1;
    }
    PlayBoardSound(1);
    PlayBoardVoiceEvent(BOARDVOICEEVENT_E08, slot);
    return;
  }
  // With the step's own cost taken below, a credit square gains one move: 3 left becomes 5, then
  // 4.
  if (player && type == BOARDSQUARETYPE_CREDIT) NumMovesRemaining += 2;
  addToPath();
  CurCursorCoords = next;
  // The trail is a fixed array; a move that would outgrow it ends there.
  if (NumPreviousCursors < BOARD_MAXCURSORHISTORY) PrevCursorCoords[NumPreviousCursors++] = next;
  else NumMovesRemaining = 1;
  if (player && gi && gi->iLongestMove[slot] < NumPreviousCursors) gi->iLongestMove[slot] = NumPreviousCursors;
  NumMovesRemaining -= 1;
  // Landing on one of these squares uses up whatever moves are left.
  for (const BOARDCOORDS& ice : bcPenguin)
    if (Board_SameSquare(ice, next)) NumMovesRemaining = 0;
  if (SquareIsCursorStopper(next) || NumMovesRemaining < 1) {
    NumMovesRemaining = 0;
    SetCursorState(CURSORSTATE_WAITINGFORCHAR);
  } else {
    SetCursorState(CURSORSTATE_SELECTINGDIRECTIONDONE);
  }
  // Marks the piece as moving; ProcessWaitingForChar waits for this state to clear before the
  // square acts.
  SetCharState(CHARSTATE_MOVING);
}

// ---- Waiting for the piece, the activity, the end of the turn

void BOARDMANAGER::EnterWaitingForChar() {
  // Hypnosis ends with the move: from here GetControllingPad gives the player's own slot, so later
  // button reads in this turn use that slot.
  if (CurDudeNum <= 3 && CL_GameInfo) CL_GameInfo->DudeHypnotizer[CurDudeNum] = -1;
  CheckShowMovePrompt();
}

void BOARDMANAGER::ProcessWaitingForChar() {
  if (CharState[CurDudeNum] != CHARSTATE_NULL) return;
  // A tag outranks the square: it is checked first, then the trading post, and what remains is the
  // ordinary activity.
  if (CurDudeTagged >= 0)
    SetCursorState(CURSORSTATE_DOINGTAGEFFECT_CHECK);
  else if (BoardSquareTypeAfterWaitingForChar == BOARDSQUARETYPE_TRADE)
    SetCursorState(CURSORSTATE_TRADINGPOST);
  else
    StartSquareActivity();
}

void BOARDMANAGER::EnterSquareActivityDone() {
  CheckAllDoorTrinketsForOwner();
  const int slot = CurDudeNum;
  // A visitor with effect 5 shoots before its turn ends if a player is within 5.0. The nested
  // switch replaces the done state, so ProcessSquareActivityDone does not run yet.
  if (slot > 3 && Data_GetNPC_Effect(Board_SlotCharacter(slot)) == 5 &&
      GetNumPlayersWithinRange(CurDudeCoords[slot], 5.0f) > 0) {
    SetRegularPrompt(Text(DATASTRING_BOARD_NPCSHOOTS), CharName(slot));
    SetCursorState(CURSORSTATE_KUVO_SHOOTING);
  }
}

// Returns 1 when the game is won. The state is then left as it is, and the callers stop while
// WinnerIx is 0 or more, so no further turn starts; the board snapshot is cleared.
int BOARDMANAGER::CheckForWinnerAndEndTurn() {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (CheckForGameWinner() >= 0) {
    BoardMem.Clear();
    if (gi) {
      gi->PauseNotAllowed = 1;
      gi->WinnerIx = WinnerIx;
    }
    SetRegularPrompt(" ");
    return 1;
  }
  SetCursorState(CURSORSTATE_ENDINGTURN);
  CursorStateTime = 0;
  return 0;
}

void BOARDMANAGER::ProcessSquareActivityDone() {
  if (CursorStateTime > 0.0f || WinnerIx >= 0) return;
  // Moves left over after the activity let the turn go on: 3 becomes 2 and a direction is chosen
  // again. A move that ended with 0 falls to -1 and ends the turn.
  NumMovesRemaining -= 1;
  PossibleDirections = GetPossibleDirections(CurDudeNum, CurCursorCoords.Row, CurCursorCoords.Col);
  if (NumMovesRemaining > 0) {
    if (PossibleDirections) {
      SetCursorState(CURSORSTATE_SELECTINGDIRECTION);
      return;
    }
    // Here the ending state's one second is kept, so the dead-end text can be read.
    SetCursorState(CURSORSTATE_ENDINGTURN);
    SetRegularPrompt(Text(DATASTRING_BOARD_DEADEND), CharName(CurDudeNum));
    NumMovesRemaining = 0;
    return;
  }
  CheckForWinnerAndEndTurn();
}

void BOARDMANAGER::RecordPendingDoorOwner() {
  CheckAllDoorTrinketsForOwner();
  if (SetDoorOwner < 0 || SetDoorOwner > 3) return;
  if (BOARDSQUARE* door = Square(SetDoorOwnerCoords)) {
    const int ch = Board_SlotCharacter(SetDoorOwner);
    door->SetDoorLastOpener(SetDoorOwner, ch >= 0 && ch < 6 ? DoormatArray[ch] : nullptr);
    door->SetDoorMGIcon();
  }
  // Leaving a door and ending the turn both call this method; clearing the slot lets the second
  // call return early unless a new owner has been set in between.
  SetDoorOwner = -1;
}

void BOARDMANAGER::EnterEndingTurn() {
  RecordPendingDoorOwner();
  CursorStateTime = 1.0f;
}

void BOARDMANAGER::ProcessEndingTurn() {
  if (CursorStateTime > 0.0f) return;
  CL_GAMEINFO* gi = CL_GameInfo;
  const int slot = CurDudeNum;
  const bool player = slot <= 3;
  DudeIsStopping = 0;
  const int n = NumSquaresToReAssign < BOARD_MAXREASSIGN ? NumSquaresToReAssign : BOARD_MAXREASSIGN;
  for (int i = n - 1; i >= 0; --i)
    SetNewBoardIconLocation(SquaresToReAssign[i].Coords, SquaresToReAssign[i].Type, SquaresToReAssign[i].Color);
  NumSquaresToReAssign = 0;
  if (BoardPath) BoardPath->Reset();
  SetCharState(CHARSTATE_NULL);
  if (DudeManager && DudeManager->GetDude(slot)) CurDudeDirection[slot] = DudeManager->GetDudeDirection(slot);
  // A swallowed piece waits in row 0 and a departed visitor is out of play, so neither is moved
  // off a door.
  if (!ThisCharacterUnspawned && CurDudeCoords[slot].Row > 0) FixDudeOnDoorSquare(slot, 0, 1);
  CurCursorDirection[slot] = CurDudeDirection[slot];
  // Saved before the danger zoom is restored below, so the next turn's flight starts from the zoom
  // that is still on screen.
  PrevCamQuadrant = CurCameraQuadrant[slot];
  PrevCamZoom = CurCameraZoom[slot];
  if (gi && player && gi->iLongestMove[slot] < NumPreviousCursors) gi->iLongestMove[slot] = NumPreviousCursors;
  if (DangerCameraZoomRestore > 0) {
    CurCameraZoom[slot] = NextCameraZoom[slot] = DangerCameraZoomRestore;
    DangerCameraZoomRestore = 0;
  }
  if (gi && player) gi->DudeHalfMove[slot] = 0;
  if (gi && ImmunityWasUsedThisTurn) {
    gi->DudeImmune[slot] = 0;
    ImmunityWasUsedThisTurn = 0;
  }
  if (gi && player) {
    gi->DudeHypnotizer[slot] = -1;
    // Night vision is counted in its owner's turns: a value of 3 is gone after three of them.
    if (gi->DudeNVision[slot] > 0) gi->DudeNVision[slot] -= 1;
  }
  DoubleCredits = 0;
  // Roll again keeps the slot and uses up the flag; otherwise the turn passes on, from the last
  // slot back to 0.
  if (!gi || gi->DudeRollAgain[slot] == 0)
    CurDudeNum = (slot + 1) % BOARD_NUMSLOTS;
  else
    gi->DudeRollAgain[slot] = 0;
  // Saved after CurDudeNum and the counters have moved on, so the snapshot is taken at the start
  // of the next turn.
  BoardMem.SaveBoard();
  if (gi) gi->PausePleaseSave = 1;
  SetCursorState(CURSORSTATE_STARTNEWPLAYER);
}

void BOARDMANAGER::EnterMovingOutOfDoor() {
  SetUpDoorExitCamera();
  if (BoardPath) BoardPath->Reset();
  RecordPendingDoorOwner();
}

void BOARDMANAGER::ProcessMovingOutOfDoor(float dt) {
  CheckAllDoorTrinketsForOwner();
  if (WinnerIx >= 0) return;
  DoorCameraTime += dt;
  // For three seconds the camera draws back from its look-at point at 72 units a second, about 216
  // in all. Dividing by len makes the speed independent of the distance, and a zero length leaves
  // the camera still.
  if (DoorCameraTime <= 3.0f) {
    JUX::VECTOR3 away = DoorCameraPositionCur - DoorCameraLookAtCur;
    const float len = away.Length();
    if (len > 0.0f) DoorCameraPositionCur = DoorCameraPositionCur + away * (72.0f * dt / len);
    FixDudeCamera();
    return;
  }
  CheckForWinnerAndEndTurn();
}
