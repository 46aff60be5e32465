// Before the first turn of a new game the camera flies over the board and
// stops at one square of each kind with a page about it; any player may skip
// it. During play the pieces speak: reactions to a roll, lines for board
// events, and idle chatter while a person takes long to choose a direction.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

// Pages 0 to 13 take their square from TourSquares; page 14 stops at a player instead, which is
// why that table has one entry fewer.
constexpr int kTourPages = 15;
// Line counts by character c from 0 to 5: negative lines are in voice group 3c, positive in 3c +
// 1, sequiter in 3c + 2. DrawVoice picks from 0 to count - 1, so a count must not exceed what its
// group holds.
const int intNumPositiveMainBGVoice[6] = {17, 15, 15, 14, 17, 15};
const int intNumNegativeMainBGVoice[6] = {20, 15, 16, 16, 15, 15};
const int intNumSequiterMainBGVoice[6] = {12, 15, 15, 16, 14, 13};
const int intNumNPCMainBGVoice[8] = {38, 30, 30, 20, 32, 30, 30, 10};

// For one event, where each character's run of lines starts inside group 26 + c and how long it
// is. The starts are running sums of the lengths: character 0 has 6 lines for event 0 and 9 for
// event 1, so event 2 starts at 15. Changing a length means moving that character's later starts.
struct VOICEINFOCHARS {
  unsigned short GroupMemNums[6];
  unsigned short NumMembers[6];
};
const VOICEINFOCHARS BoardCharVoiceInfos[10] = {
    {{0, 0, 0, 0, 0, 0}, {6, 5, 5, 5, 8, 5}},        {{6, 5, 5, 5, 8, 5}, {9, 5, 5, 5, 6, 5}},
    {{15, 10, 10, 10, 14, 10}, {6, 5, 5, 5, 5, 5}},  {{21, 15, 15, 15, 19, 15}, {9, 5, 5, 5, 6, 5}},
    {{30, 20, 20, 20, 25, 20}, {4, 5, 5, 4, 7, 5}},  {{34, 25, 25, 24, 32, 25}, {6, 5, 5, 5, 6, 5}},
    {{40, 30, 30, 29, 38, 30}, {6, 5, 5, 5, 5, 5}},  {{46, 35, 35, 34, 43, 35}, {7, 5, 5, 5, 6, 5}},
    {{53, 40, 40, 39, 49, 40}, {6, 5, 5, 5, 5, 5}},  {{59, 45, 45, 44, 54, 45}, {6, 5, 5, 5, 5, 5}},
};

// Draws group * 256 + Random(count) again while it equals the last one. With
// one member only the same line can come; it is then played anyway.
unsigned short DrawVoice(int group, int first, int count, unsigned short last) {
  if (count < 1) return 0xFFFF;
  unsigned short id;
  int tries = 0;
  // The group goes in the high byte and the line in the low one: group 26, first 15 and a draw of
  // 2 give 26 * 256 + 17 = 6673.
  do id = static_cast<unsigned short>(group * 256 + first + JUX::LooksRandom(count));
  while (id == last && count > 1 && ++tries < 64);
  return id;
}

void PlayVoiceId(unsigned short id) {
  if (id != 0xFFFF && CL_AudioManager && BVoice_Ptr) CL_AudioManager->PlayVoice(BVoice_Ptr, id);
}

// The page's kind of square: the search selector and the square type.
struct TOURSQUARE {
  int Selector;
  BOARDSQUARETYPE Type;
};
// In page order. TutorialNumber indexes this table and the page data alike, so moving an entry
// here without its page would put the text beside the wrong kind of square.
const TOURSQUARE TourSquares[kTourPages - 1] = {
    {-4, BOARDSQUARETYPE_TRADE},     {-4, BOARDSQUARETYPE_NVISION},  {-4, BOARDSQUARETYPE_LOSTANDFOUND},
    {-4, BOARDSQUARETYPE_IMMUNE},    {-3, BOARDSQUARETYPE_DOOR},     {-4, BOARDSQUARETYPE_SEASICK},
    {-4, BOARDSQUARETYPE_HYPNO},     {-4, BOARDSQUARETYPE_QUICKSAND}, {-4, BOARDSQUARETYPE_CREDIT},
    {-4, BOARDSQUARETYPE_DOOR},      {-2, BOARDSQUARETYPE_DOOR},     {-4, BOARDSQUARETYPE_ROLLAGAIN},
    {-4, BOARDSQUARETYPE_DANGER},    {-4, BOARDSQUARETYPE_PORTHOLE},
};

// Quadrants are the single bits 1, 2, 4 and 8. This steps 1, 2, 4, 8 and back to 1, and turns an
// unknown value into 1; PrevQuadrant goes round the other way.
int NextQuadrant(int q) { return q == 8 ? 1 : q == 1 ? 2 : q == 2 ? 4 : q == 4 ? 8 : 1; }
int PrevQuadrant(int q) { return q == 2 ? 1 : q == 1 ? 8 : q == 4 ? 2 : q == 8 ? 4 : 1; }

}  // namespace

// The last id for each reaction kind, shared by all speakers. The id includes the group, so
// another character's line does not count as a repeat.
unsigned short lastGrpMemNum[3] = {0xFFFF, 0xFFFF, 0xFFFF};
unsigned short PrevGroupMemNum = 0xFFFF;

// Entry of the tour state, run once per page. It advances TutorialNumber until a page has both
// data and a square on this board, then sets up the text and the flight; when the pages run out it
// hands over to the first turn.
void BOARDMANAGER::SetTutorialCursorState() {
  if (CL_HudManager && CL_HudManager->HUDCardQuad) CL_HudManager->HUDCardQuad->StartCardSlide(-99);
  BOARDCOORDS square = {-1, -1};
  const TUTORIALINFO* page = nullptr;
  while (square.Row < 0) {
    if (TutorialNumber > kTourPages - 1) break;
    page = Data_GetTutorialInfo(TutorialNumber);
    TutorialTime = page ? page->Time : 0.0f;
    BOARDCOORDS from = CurCursorCoords;
    from.Row = -1;
    if (TutorialNumber < kTourPages - 1) {
      const TOURSQUARE& t = TourSquares[TutorialNumber];
      square = FindTutorialSquareType(t.Selector, from, t.Type);
    } else {
      square = FindClosestPlayer(0, {10, 10}, -1);
    }
    if (!page) square = {-1, -1};
    if (square.Row < 0) TutorialNumber += 1;
  }
  CL_SHADOWFONTSTRING* head = CL_HudManager ? CL_HudManager->GetUserString(0) : nullptr;
  CL_SHADOWFONTSTRING* body = CL_HudManager ? CL_HudManager->GetUserString(1) : nullptr;
  if (square.Row < 0) {
    // The end of the tour: the first turn, player 0 on its start square.
    if (head) head->SetRender(0);
    if (body) body->SetRender(0);
    if (CL_HudManager) CL_HudManager->SetButtonHelp(-1, CONTROLLERBUTTON_NULL, nullptr);
    // While touring, slot 0's coordinates held the square on show, so they must go back to the
    // start square before the turn reads them.
    CurDudeCoords[0] = StartDudeCoords[0];
    MoveDudeToCoords(0, StartDudeCoords[0]);
    CurCursorCoords = StartDudeCoords[0];
    CurCameraQuadrant[CurDudeNum] = NextCameraQuadrant[CurDudeNum] = GetStartingCamQuad(CurDudeNum);
    CurCameraZoom[CurDudeNum] = NextCameraZoom[CurDudeNum] = 1;
    SetCursorState(CURSORSTATE_STARTNEWPLAYER);
    return;
  }
  CurCursorCoords = square;
  if (head) {
    head->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
    head->Transform.SetIdentity();
    head->Transform.SetTranslation(0, 166, 0);
    head->Printf("%s", Data_GetDataTextString(DATASTRING_BOARD_TUTSUBHEAD));
    head->SetRender(1);
  }
  if (body) {
    body->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    body->Transform.SetIdentity();
    body->Transform.SetTranslation(0, -16, 0);
    body->Printf("%s", page->String[0]);
    body->SetRender(0);
  }
  if (CL_HudManager)
    CL_HudManager->SetButtonHelp(1, CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_CANCEL));
  SetRegularPrompt(" ");
  RubberBand[0] = RubberBand[1] = 0;
  CurDudeNum = 0;
  PrevCamQuadrant = CurCameraQuadrant[0];
  CurDudeCoords[0] = square;
  NextCameraQuadrant[0] = GetCameraQuadrantForTutorial(square);
  CamQuadPercent = CamZoomPercent = 0;
  CamZoomSpeed = CamQuadSpeed = 1.0f;
  boolCamTutorialSlowMove = 0;
  CameraSource = BoardCamera ? BoardCamera->LookVector : JUX::VECTOR3(0, 0, 0);
  CameraDestination = Board_SquarePosition(square);
  CameraVelocity = CameraDestination - CameraSource;
  if (CameraVelocity.Length() > 360.0f) CamQuadSpeed *= 0.6f;
  // The first page has no flight: the camera is put on the square and the fraction at 1, so
  // DoTutorialCamera takes its arrival branch on its next call.
  if (TutorialFirstTime) {
    CameraSource = CameraDestination;
    if (BoardCamera) BoardCamera->LookVector = CameraDestination;
    CameraVelocity = JUX::VECTOR3(0, 0, 0);
    CamQuadPercent = CamZoomPercent = 1.0f;
    TutorialFirstTime = 0;
  }
}

void BOARDMANAGER::ProcessTutorialCursorState(float dt) {
  if (boolCamTutorialSlowMove) {
    if (CL_HudManager)
      if (CL_SHADOWFONTSTRING* body = CL_HudManager->GetUserString(1)) body->SetRender(1);
    TutorialTime -= dt;
  }
  if (CL_ControllerManager) {
    int skip = CL_ControllerManager->GetAllButtonsPressed(-1, 1) & CONTROLLERBUTTON_A1;
    if (skip) {
      if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f);
    } else {
      bool anyHuman = false;
      for (int p = 0; p < 4; ++p) anyHuman |= CL_ControllerManager->GetIsHuman(p) != 0;
      if (!anyHuman) skip = CL_ControllerManager->GetAllButtonsPressed(0, 0) & CONTROLLERBUTTON_A1;
    }
    if (skip) {
      // 999 plus the 1 added below is past the last page, and the negative time makes that happen
      // in this same call.
      TutorialNumber = 999;
      TutorialTime = -99.9f;
    }
  }
  if (TutorialTime < 0.0f) {
    // Back to the tour state without its entry, so that setting it again
    // runs the next page (or the end) as a fresh entry.
    CursorState = CURSORSTATE_STARTNEWPLAYER;
    TutorialNumber += 1;
    SetCursorState(CURSORSTATE_TUTORIAL);
  }
}

// Two phases share CamQuadPercent. First it carries the look point from source to destination; on
// arrival it restarts at 0 and times a slow turn to a neighbouring quadrant while the page is
// read.
void BOARDMANAGER::DoTutorialCamera(float dt) {
  CamQuadPercent += dt * CamQuadSpeed;
  if (!BoardCamera) return;
  if (!boolCamTutorialSlowMove) {
    if (CamQuadPercent < 1.0f) {
      BoardCamera->LookVector = CameraSource + CameraVelocity * CamQuadPercent;
    } else {
      CurCameraQuadrant[CurDudeNum] = NextCameraQuadrant[CurDudeNum];
      boolCamTutorialSlowMove = 1;
      CamQuadPercent = 0;
      const TUTORIALINFO* page = Data_GetTutorialInfo(TutorialNumber);
      // The turn lasts as long as the page: 8 seconds give 0.125 per second. A page without time
      // uses 1 instead of dividing by zero.
      CamQuadSpeed = page && page->Time > 0 ? 1.0f / page->Time : 1.0f;
      const int q = CurCameraQuadrant[CurDudeNum];
      NextCameraQuadrant[CurDudeNum] = TutorialNumber % 2 == 0 ? NextQuadrant(q) : PrevQuadrant(q);
      BoardCamera->LookVector = CameraDestination;
    }
  } else {
    BoardCamera->LookVector = CameraDestination;
  }
  FixDudeCamera();
}

int BOARDMANAGER::GetCameraQuadrantForTutorial(BOARDCOORDS square) {
  if (CurCameraQuadrant[CurDudeNum] == 0) CurCameraQuadrant[CurDudeNum] = 1;
  // The result is read as a set of direction bits. Two neighbouring bits (9, 12, 6, 3) settle the
  // view; three bits choose between two views by the page's parity; other sets, such as 15, keep
  // the current quadrant.
  const int d = GetNonWallDirections(square.Row, square.Col);
  if (d == 9) return 2;
  const bool odd = TutorialNumber % 2 != 0;
  switch (d) {
    case 12: return 1;
    case 13: return odd ? 2 : 1;
    case 14: return odd ? 1 : 8;
    case 11: return odd ? 4 : 2;
    case 6: return 8;
    case 7: return odd ? 8 : 4;
    case 3: return 4;
    default: return CurCameraQuadrant[CurDudeNum];
  }
}

// ---- Voices

void BOARDMANAGER::PlayBoardVoiceReaction(BOARDVOICEREACTION kind, int slot) {
  if (kind < 0 || kind > 2) return;
  const int c = Board_SlotCharacter(slot);
  unsigned short id = 0xFFFF;
  // Visitor characters 6 to 13 use groups 18 to 25: character 8 draws from group 20, which has 30
  // lines. A visitor slot holding no such character leaves the id at 0xFFFF.
  if (slot >= 4 && slot <= 5) {
    if (c >= 6 && c <= 13) id = DrawVoice(18 + c - 6, 0, intNumNPCMainBGVoice[c - 6], lastGrpMemNum[kind]);
  } else if (c >= 0 && c <= 5) {
    const int* counts = kind == BOARDVOICEREACTION_POSITIVE   ? intNumPositiveMainBGVoice
                        : kind == BOARDVOICEREACTION_NEGATIVE ? intNumNegativeMainBGVoice
                                                              : intNumSequiterMainBGVoice;
    // Character 2 has groups 6, 7 and 8 for negative, positive and sequiter; character 5 ends at
    // 17, just below the visitors' groups.
    const int group = kind == BOARDVOICEREACTION_POSITIVE ? 3 * c + 1 : kind == BOARDVOICEREACTION_NEGATIVE ? 3 * c : 3 * c + 2;
    id = DrawVoice(group, 0, counts[c], lastGrpMemNum[kind]);
  }
  lastGrpMemNum[kind] = id;
  PlayVoiceId(id);
}

void BOARDMANAGER::PlayBoardVoiceEvent(BOARDVOICEEVENT event, int slot) {
  const int c = Board_SlotCharacter(slot);
  if (c < 0 || c > 5 || event < 0 || event >= BOARDVOICEEVENT_NUMBEROF) return;
  const VOICEINFOCHARS& v = BoardCharVoiceInfos[event];
  const unsigned short id = DrawVoice(26 + c, v.GroupMemNums[c], v.NumMembers[c], PrevGroupMemNum);
  PrevGroupMemNum = id;
  PlayVoiceId(id);
}

void BOARDMANAGER::ResetPlayerNonMoveTime() {
  PlayerNonMoveCount = 0;
  PlayerNonMoveTotalTime = 0;
  PlayerNonMovePrevVoice = -1;
  PlayerNonMoveDestTime = 13.0f - JUX::LooksRandomF(6.0f);
}

// Called after a remark. The count goes up first, so the first remark is followed by a base wait
// of 18 seconds, the second by 13, and the seventh and later ones by 63, less a random part. The
// wait is measured from the total time so far.
void BOARDMANAGER::SetPlayerNonMoveTimeNext() {
  static const float kBase[7] = {18, 13, 23, 33, 43, 53, 63};
  PlayerNonMoveCount += 1;
  const int i = PlayerNonMoveCount < 1 ? 0 : PlayerNonMoveCount > 7 ? 6 : PlayerNonMoveCount - 1;
  PlayerNonMoveDestTime = PlayerNonMoveTotalTime + kBase[i] - JUX::LooksRandomF(6.0f);
}

int BOARDMANAGER::CheckPlayerNonMoveTime(float dt) {
  PlayerNonMoveTotalTime += dt;
  if (PlayerNonMoveTotalTime < PlayerNonMoveDestTime) return 0;
  auto holds = [](int slot) { return Board_SlotCharacter(slot) >= 0; };
  if (PlayerNonMoveCount == 0) {
    PlayBoardVoiceReaction(BOARDVOICEREACTION_SEQUITER, CurDudeNum);
    PlayerNonMovePrevVoice = CurDudeNum;
  } else if (PlayerNonMoveCount == 1 && (holds(4) || holds(5))) {
    // PlayerNonMovePrevVoice is left alone, so the round that follows starts after the current
    // player, not after the visitor.
    PlayBoardVoiceReaction(BOARDVOICEREACTION_SEQUITER, holds(4) ? 4 : 5);
  } else {
    // The next speaker in slot order, skipping empty visitor slots and
    // wrapping within the six.
    int v = PlayerNonMovePrevVoice + 1;
    if (v > 3 && !holds(v)) ++v;
    if (v > 3 && (v > 5 || !holds(v))) v = 0;
    if (v < 0 || v > 5) v = 0;
    PlayerNonMovePrevVoice = v;
    PlayBoardVoiceReaction(BOARDVOICEREACTION_SEQUITER, v);
  }
  SetPlayerNonMoveTimeNext();
  return 1;
}
