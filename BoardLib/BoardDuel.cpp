// Rock, paper, scissors between two players whose pieces met: rounds until
// one has won two, the winner taking half the loser's credits, seen by a
// camera of its own beside the pair.
#include <cstdio>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

// Choices are numbered from 1, so the base sits one below the first voice: character 0 with choice
// 1 gives 0x28FF + 0 + 1 = 0x2900, and character 2 with choice 3 gives 0x28FF + 6 + 3 = 0x2908.
constexpr int kChoiceVoices = 0x28FF;  // + 3 x character + choice, in BVoice
constexpr int kRoundsToWin = 2;
constexpr float kCameraSide = 90.0f, kCameraRise = 112.5f;

// Anything that is neither rock nor paper is named scissors, RPSRESULTS_NONE included, so the
// choices must be settled before they are named; ResolveRPSRound fills the gaps first.
const char* ChoiceName(int choice) {
  return Data_GetDataTextString(choice == BOARDMANAGER::RPSRESULTS_ROCK    ? DATASTRING_RPS_ROCK
                                : choice == BOARDMANAGER::RPSRESULTS_PAPER ? DATASTRING_RPS_PAPER
                                                                           : DATASTRING_RPS_SCISSORS);
}

// The pad a duellist's choice is read from: his hypnotiser's, else his own.
int DuellistPad(int slot) {
  // A hypnotiser outside 0 to 3 has no pad here, and without game info the answer is -1; in both
  // cases the duellist keeps his own pad.
  const int h = CL_GameInfo ? CL_GameInfo->GetDudeHypnotizer(slot) : -1;
  return h >= 0 && h < 4 ? h : slot;
}

}  // namespace

// A tie and a missing choice both give 0, so a 0 does not mean that b wins; ResolveRPSRound asks
// both ways round to tell a loss from a tie.
int BOARDMANAGER::RPSBeats(int a, int b) {
  return (a == RPSRESULTS_ROCK && b == RPSRESULTS_SCISSORS) || (a == RPSRESULTS_SCISSORS && b == RPSRESULTS_PAPER) ||
         (a == RPSRESULTS_PAPER && b == RPSRESULTS_ROCK);
}

void BOARDMANAGER::EnterRockPaperScissors() {
  const int a = CurDudeNum, b = CurDudeTagged;
  // Only two players duel; a visitor, or a piece that is not there, ends it.
  if (a < 0 || a > 3 || b < 0 || b > 3 || a == b || Board_SlotCharacter(b) < 0) {
    SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
    return;
  }
  SetRegularPrompt(Data_GetDataTextString(DATASTRING_RPS_START), Board_SlotName(a), Board_SlotName(b));
  NumMovesRemaining = 0;
  TurnCharTowardChar(b, a);
  TurnCharTowardChar(a, b);
  // The scores are cleared here and not in StartRPSRound, which runs again for every round of the
  // same duel.
  RPSScores[0] = RPSScores[1] = 0;
  RPSChoices[0] = RPSChoices[1] = RPSRESULTS_NONE;
  RPSState = RPSSTATE_TURNING;

  // The camera stands beside the pair, on a side open on both squares.
  RPSCameraLookAtCur = BoardCamera ? BoardCamera->LookVector : JUX::VECTOR3(0, 0, 0);
  RPSCameraPositionCur = BoardCamera ? BoardCamera->Position : JUX::VECTOR3(0, 0, 0);
  const JUX::VECTOR3 pa = DudeManager ? DudeManager->GetDudePosition(a) : Board_SquarePosition(CurDudeCoords[a]);
  const JUX::VECTOR3 pb = DudeManager ? DudeManager->GetDudePosition(b) : Board_SquarePosition(CurDudeCoords[b]);
  const float height = DudeManager ? DudeManager->GetDudeCameraLookAt(a).z * 0.5f : 0.0f;
  RPSCameraLookAtDes = JUX::VECTOR3((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, height);
  const BOARDCOORDS sa = CurCursorCoords, sb = CurDudeCoords[b];
  const int d = MainAxisDirection(sa, sb);
  // Both values are bit masks of directions, so the AND leaves the sides free of walls at both
  // squares. The choice below looks across the line between the pair, north or east first; south
  // or west is the fallback and is taken without a test.
  const int open = GetNonWallDirections(sa.Row, sa.Col) & GetNonWallDirections(sb.Row, sb.Col);
  int side;
  if (d == BOARDDIR_EAST || d == BOARDDIR_WEST)
    side = open & BOARDDIR_NORTH ? BOARDDIR_NORTH : BOARDDIR_SOUTH;
  else
    side = open & BOARDDIR_EAST ? BOARDDIR_EAST : BOARDDIR_WEST;
  JUX::VECTOR3 offset(0, 0, kCameraRise);
  // The swap puts the piece on the left of the picture into RPSDudes[0]. With the camera in the
  // east looking west, south lies on its left, so when b stands south of a, b comes first. The
  // outcome text then reads in the same order as the picture.
  int swap = 0;
  switch (side) {
    case BOARDDIR_EAST: swap = d == BOARDDIR_SOUTH, offset.x = kCameraSide; break;
    case BOARDDIR_NORTH: swap = d == BOARDDIR_EAST, offset.y = kCameraSide; break;
    case BOARDDIR_SOUTH: swap = d == BOARDDIR_WEST, offset.y = -kCameraSide; break;
    default: swap = d == BOARDDIR_NORTH, offset.x = -kCameraSide; break;
  }
  RPSDudes[0] = swap ? b : a;
  RPSDudes[1] = swap ? a : b;
  RPSCameraPositionDes = RPSCameraLookAtDes + offset;
  // Current minus desired, which is why ProcessRockPaperScissors subtracts it. The whole distance
  // is covered in one second: from x = 100 to x = 40 the speed is 60, and after half a second the
  // camera is at 70.
  RPSCameraLookAtVel = RPSCameraLookAtCur - RPSCameraLookAtDes;
  RPSCameraPositionVel = RPSCameraPositionCur - RPSCameraPositionDes;
  RPSCameraTime = 0.0f;
}

// Runs after the turning and again after every round that leaves nobody with two wins, ties
// included. It drops the old choices and keeps the scores.
void BOARDMANAGER::StartRPSRound() {
  RPSState = RPSSTATE_CHOOSING;
  if (DudeManager) {
    // The choosing lasts as long as the pieces are busy with what this starts: the round is
    // resolved once both are done.
    DudeManager->SetDudeRPS(RPSDudes[0], 0);
    DudeManager->SetDudeRPS(RPSDudes[1], 0);
  }
  RPSChoices[0] = RPSChoices[1] = RPSRESULTS_NONE;
  SetRegularPrompt("%s", Data_GetDataTextString(DATASTRING_RPS_COUNT0));
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  const int human = cm && (cm->GetIsHuman(RPSDudes[0]) || cm->GetIsHuman(RPSDudes[1]));
  if (CL_HudManager) {
    if (human) {
      char text[3][64];
      std::snprintf(text[0], sizeof text[0], "\x0c<F2>%s", Data_GetDataTextString(DATASTRING_RPS_ROCK));
      std::snprintf(text[1], sizeof text[1], "\x0c<F2>%s", Data_GetDataTextString(DATASTRING_RPS_PAPER));
      std::snprintf(text[2], sizeof text[2], "\x0c<F2>%s", Data_GetDataTextString(DATASTRING_RPS_SCISSORS));
      CL_HudManager->SetButtonHelp(2, CONTROLLERBUTTON_A2, text[2]);
      CL_HudManager->SetButtonHelp(1, CONTROLLERBUTTON_A1, text[1]);
      CL_HudManager->SetButtonHelp(0, CONTROLLERBUTTON_FF, text[0]);
    } else {
      CL_HudManager->SetButtonHelp(-1, static_cast<CONTROLLERBUTTON>(0), nullptr);
    }
  }
  if (CL_GameInfo) {
    // Two computers duel at the computer speed; a person's duel at his.
    if (human)
      CL_GameInfo->SetGameSpeedHuman();
    else
      CL_GameInfo->SetGameSpeedAI();
  }
}

void BOARDMANAGER::ProcessRockPaperScissors(float dt) {
  RPSCameraTime += dt;
  // The time is reset in EnterRockPaperScissors alone, so the flight happens once per duel. After
  // it the camera is put exactly on its goal, which removes the error the uneven frame steps
  // leave.
  if (RPSCameraTime < 1.0f) {
    RPSCameraLookAtCur = RPSCameraLookAtCur - RPSCameraLookAtVel * dt;
    RPSCameraPositionCur = RPSCameraPositionCur - RPSCameraPositionVel * dt;
  } else {
    RPSCameraLookAtCur = RPSCameraLookAtDes;
    RPSCameraPositionCur = RPSCameraPositionDes;
  }
  FixDudeCamera();
  // Without a dude manager every piece counts as idle, so the duel runs on to its end instead of
  // waiting for animations that cannot finish.
  auto idle = [this](int slot) { return !DudeManager || DudeManager->GetIsDudeDone(slot); };
  switch (RPSState) {
    case RPSSTATE_TURNING:
      if (idle(CurDudeNum) && idle(CurDudeTagged)) StartRPSRound();
      break;
    case RPSSTATE_CHOOSING:
      if (!idle(RPSDudes[0]) || !idle(RPSDudes[1])) {
        for (int i = 0; i < 2; ++i) {
          const CONTROLLERBUTTON pressed =
              CL_ControllerManager ? CL_ControllerManager->GetAllButtonsPressed(DuellistPad(RPSDudes[i]), 1) : CONTROLLERBUTTON(0);
          // Of buttons pressed in the same frame A2 wins over A1, and A1 over FF. A frame without
          // a press leaves the earlier choice alone, while a later press replaces it, so a
          // duellist can change his mind until the round is resolved.
          int choice = RPSRESULTS_NONE;
          if (pressed & CONTROLLERBUTTON_A2)
            choice = RPSRESULTS_SCISSORS;
          else if (pressed & CONTROLLERBUTTON_A1)
            choice = RPSRESULTS_PAPER;
          else if (pressed & CONTROLLERBUTTON_FF)
            choice = RPSRESULTS_ROCK;
          if (choice == RPSRESULTS_NONE) continue;
          RPSChoices[i] = choice;
          if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f);
        }
        break;
      }
      ResolveRPSRound();
      break;
    case RPSSTATE_DOINGCHOICE:
      if (idle(RPSDudes[0]) && idle(RPSDudes[1])) {
        RPSState = RPSSTATE_SHOWINGRESULT;
        CursorStateTime = 0.15f;
      }
      break;
    case RPSSTATE_SHOWINGRESULT: {
      if (CursorStateTime > 0.0f) break;
      // Testing for exactly two is enough, because a round adds one point to at most one side and
      // this test follows each round.
      const int won = RPSScores[0] == kRoundsToWin ? 0 : RPSScores[1] == kRoundsToWin ? 1 : -1;
      if (won < 0) {
        StartRPSRound();
        break;
      }
      const int winner = RPSDudes[won], loser = RPSDudes[1 - won];
      CL_GAMEINFO* gi = CL_GameInfo;
      // Whole-number division rounds in the loser's favour: of 7 credits 3 change hands and he
      // keeps 4, and of a single credit nothing moves. The same amount is taken and given, so the
      // total stays.
      const int amount = gi ? gi->DudeInventoryGetNumCredits(loser) / 2 : 0;
      if (gi) {
        gi->DudeInventorySubtractNumCredits(loser, amount);
        gi->DudeInventoryAddNumCredits(winner, amount);
      }
      SetRegularPrompt(Data_GetDataTextString(DATASTRING_RPS_RESULT), Board_SlotName(winner), Board_SlotName(loser), amount);
      RPSState = RPSSTATE_FINALRESULT;
      CursorStateTime = 2.0f;
      break;
    }
    default:
      if (CursorStateTime > 0.0f) break;
      // Undoes the computer speed that StartRPSRound sets for a duel without a person.
      if (CL_GameInfo) CL_GameInfo->SetGameSpeedHuman();
      if (DudeManager) {
        DudeManager->SetDudeModeNormal(CurDudeNum);
        DudeManager->SetDudeModeNormal(CurDudeTagged);
      }
      SetCursorState(CURSORSTATE_SQUAREACTIVITYDONE);
      CursorStateTime = 3.0f;
      break;
  }
}

void BOARDMANAGER::ResolveRPSRound() {
  if (CL_HudManager) CL_HudManager->SetButtonHelp(-1, static_cast<CONTROLLERBUTTON>(0), nullptr);
  // Taken by reference, so the drawn choice is written back. This has to come before the
  // animation, the voice and the text, which all read RPSChoices.
  for (int& c : RPSChoices)
    if (c == RPSRESULTS_NONE) c = JUX::Random(3) + 1;
  for (int i = 0; i < 2; ++i) {
    if (DudeManager) DudeManager->SetDudeRPS(RPSDudes[i], RPSChoices[i]);
    if (CL_AudioManager && BVoice_Ptr)
      CL_AudioManager->PlayVoice(
          BVoice_Ptr, static_cast<unsigned short>(kChoiceVoices + 3 * Board_SlotCharacter(RPSDudes[i]) + RPSChoices[i]));
  }
  RPSState = RPSSTATE_DOINGCHOICE;
  // The verb is seen from RPSDudes[0]. If neither test below holds, the round is a tie: no score
  // changes and another round follows.
  DATASTRING verb = DATASTRING_RPS_TIESWITH;
  if (RPSBeats(RPSChoices[0], RPSChoices[1])) {
    ++RPSScores[0];
    verb = DATASTRING_RPS_BEATS;
  } else if (RPSBeats(RPSChoices[1], RPSChoices[0])) {
    ++RPSScores[1];
    verb = DATASTRING_RPS_LOSESTO;
  }
  char score[128];
  // The text's format must take name, number, name, number in this order. A result longer than 127
  // characters is cut off.
  std::snprintf(score, sizeof score, Data_GetDataTextString(DATASTRING_RPS_OUTCOME), Board_SlotName(RPSDudes[0]), RPSScores[0],
                Board_SlotName(RPSDudes[1]), RPSScores[1]);
  SetRegularPrompt("%s %s %s\n%s", ChoiceName(RPSChoices[0]), Data_GetDataTextString(verb), ChoiceName(RPSChoices[1]), score);
}
