// Character selection in the main menu: each person picks a character for his
// own seat, then the people together pick for the computer seats; two seats
// never hold the same character. A confirmed name may switch on a hidden mode.
#include <strings.h>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_Video.h"
#include "MenuLib/MenuDude.h"
#include "MenuLib/MenuHelpers.h"
#include "MenuLib/MenuMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

// Read left to right along the row of figures: the index is a place on screen, the value the
// character standing there. Seats store places, so a seat at place 3 holds character 0, and a seat
// at place 0 holds character 3.
const int MENUMAIN::PositionToChar[6] = {3, 4, 1, 0, 2, 5};

namespace {

// Indexed by the same place number as PositionToChar; the two tables must keep the same order, or
// a cursor would stand under one figure while another is chosen.
const float fltCharPosX[6] = {-241, -144, -47, 49, 145, 241};
constexpr float kCursorY = -108.0f;
const JUX::VECTOR4 kChoosing(0.7843f, 0.7608f, 0.3608f, 1.0f);
constexpr unsigned short kSelectionVoices = 0x2600;  // five lines per character
constexpr int kNameChars = 8;

int IsHuman(int pad) { return CL_ControllerManager && CL_ControllerManager->GetIsHuman(pad); }

}  // namespace

int MENUMAIN::GetCharFromPlayer(int seat) const { return PositionToChar[CurCharPosition[seat]]; }

void MENUMAIN::PositionCharCursor(int seat) {
  MenuPlace(CharCursors[seat], fltCharPosX[CurCharPosition[seat]], kCursorY);
}

// Seat p starts at place p, so no two seats share a character at the start. A seat without a
// person gets mode NONE, which means "still to be filled" and leaves its place free to the others
// until SetNextCharSelectCurAIPlayer opens it.
void MENUMAIN::StartCharacterSelect() {
  if (fsTitle) fsTitle->Transform.SetTranslation(0.0f, 180.0f, 0.0f);
  SetTitle("\f<F3>Choose Your Zorvel!");
  CharSelectCurAIPlayer = -1;
  for (int p = 0; p < 4; ++p) {
    CurCharPosition[p] = p;
    if (IsHuman(p)) {
      CharSelectMode[p] = CHARSELECTMODE_CHARS;
      Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
    } else {
      CharSelectMode[p] = CHARSELECTMODE_NONE;
    }
  }
  UpdateCharSelectDisplay();
}

// Leaving for the sign-in screen is refused while another seat has confirmed, so one person can't
// throw away a choice somebody else has made.
int MENUMAIN::CheckForOkToAbort(int seat) const {
  for (int p = 0; p < 4; ++p)
    if (p != seat && CharSelectMode[p] == CHARSELECTMODE_ISDONE) return 0;
  return 1;
}

// Seats in mode NONE don't hold this up, but at least one seat must be confirmed: DONE, NONE,
// DONE, NONE gives 1, while four times NONE gives 0.
int MENUMAIN::CheckForCharSelectAllDone() const {
  int confirmed = 0;
  for (CHARSELECTMODE m : CharSelectMode) {
    if (m == CHARSELECTMODE_CHARS) return 0;
    confirmed |= m == CHARSELECTMODE_ISDONE;
  }
  return confirmed;
}

// Returns the seat holding the place, or -1. Seats in mode NONE are passed over because their
// stored place is only a leftover, not a claim.
int MENUMAIN::WhoElseIsCharPosition(int seat, int position) const {
  for (int p = 0; p < 4; ++p)
    if (p != seat && CharSelectMode[p] != CHARSELECTMODE_NONE && CurCharPosition[p] == position) return p;
  return -1;
}

// Steps before it tests, so the seat leaves its present place even if that one is free. The new
// place is written straight into CurCharPosition; the result is always -1 and tells the caller
// nothing.
int MENUMAIN::SetNextChar(int seat, int step, int) {
  int& pos = CurCharPosition[seat];
  // Six tries at most: four seats always leave two places free.
  for (int tries = 0; tries < 6; ++tries) {
    // Adding 6 keeps the remainder from going negative: from place 0 with step -1 this gives 5,
    // and from place 5 with step +1 it gives 0.
    pos = (pos + step + 6) % 6;
    if (WhoElseIsCharPosition(seat, pos) == -1) break;
  }
  return -1;
}

// Opens the lowest seat still in mode NONE and makes it the current computer seat. The search
// starts at the place just confirmed and moves right, so the new cursor appears on the next free
// figure. Returns 0 once no seat is left to fill.
int MENUMAIN::SetNextCharSelectCurAIPlayer(int position) {
  for (int p = 0; p < 4; ++p) {
    if (CharSelectMode[p] != CHARSELECTMODE_NONE) continue;
    CurCharPosition[p] = position;
    SetNextChar(p, +1);
    CharSelectMode[p] = CHARSELECTMODE_CHARS;
    CharSelectCurAIPlayer = p;
    Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
    return 1;
  }
  return 0;
}

// Walks down from the current seat to the nearest confirmed computer seat and reopens it at the
// place it had. People's seats are skipped, since they are confirmed too during this phase.
int MENUMAIN::SetPrevCharSelectCurAIPlayer() {
  for (int p = CharSelectCurAIPlayer - 1; p >= 0; --p) {
    if (CharSelectMode[p] != CHARSELECTMODE_ISDONE || IsHuman(p)) continue;
    CharSelectCurAIPlayer = p;
    CharSelectMode[p] = CHARSELECTMODE_CHARS;
    CharCursorsRotate[p]->SetColorScale(kChoosing);
    return 1;
  }
  return 0;
}

// Confirmed seats are left alone here: ConfirmChar has already placed and coloured their cursor,
// and their voice line may still be playing.
void MENUMAIN::UpdateCharSelectDisplay() {
  for (int p = 0; p < 4; ++p) {
    if (CharSelectMode[p] == CHARSELECTMODE_CHARS) {
      MenuShow(CharCursors[p], 1);
      PositionCharCursor(p);
      CharCursorsRotate[p]->SetColorScale(kChoosing);
      // Taking back a choice cuts off the line it started. The key is then cleared, so the voice
      // isn't stopped again on each later frame.
      if (VoiceKeys[p] && CL_AudioManager) CL_AudioManager->StopVoice(VoiceKeys[p]);
      VoiceKeys[p] = 0;
    } else if (CharSelectMode[p] == CHARSELECTMODE_NONE) {
      MenuShow(CharCursors[p], 0);
    }
  }
}

void MENUMAIN::ConfirmChar(int seat, int humanPhase) {
  const int c = GetCharFromPlayer(seat);
  CharSelectMode[seat] = CHARSELECTMODE_ISDONE;
  MenuShow(CharCursors[seat], 1);
  PositionCharCursor(seat);
  SetObjectToCharacterColor(CharCursorsRotate[seat], c);
  Dudes[c]->SetNextDudeAnim(MENUDUDE::DUDEANIM_EXCITE);
  if (CL_GameInfo) CL_GameInfo->CharIx[seat] = static_cast<CHARIX>(c);
  if (humanPhase && !IsHuman(seat)) return;
  CL_AUDIOMANAGER* audio = CL_AudioManager;
  // While this seat's earlier line is still resident, no second one is started over it.
  if (!audio || (VoiceKeys[seat] && audio->CheckResidentSound(VoiceKeys[seat]))) return;
  const int line = JUX::LooksRandom(5);
  const int key = audio->PlayVoice(BVoice_Ptr, static_cast<unsigned short>(kSelectionVoices + 5 * c + line));
  // Zero means "no voice", so a line that failed to start is not stopped later.
  VoiceKeys[seat] = key > 0 ? key : 0;
}

void MENUMAIN::CheckHiddenModes(int seat, int character) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return;
  const char* name = gi->PlayerNames[seat];
  // Both the character and the name must match. Case is ignored and at most eight characters are
  // compared, the length the sign-in screen allows.
  auto is = [&](int row, int who) {
    return character == who && strncasecmp(name, Data_GetDataTextString(row), kNameChars) == 0;
  };
  if (is(DATASTRING_SIGNINMENU_CHEAT6, 0)) {
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) {
      Data_SetMinigamePrice(mg, 0);
      gi->SetZorvelism(gi->ConvertMGToZorvelism(static_cast<MINIGAMEINDEX>(mg)), 1);
    }
    // The button hints are hidden while the save runs. Their earlier state is kept, so a hint that
    // was hidden before doesn't appear afterwards.
    int shown[3];
    for (int i = 0; i < 3; ++i) {
      shown[i] = MenuIsShown(CL_ButtonHelp[i]);
      MenuShow(CL_ButtonHelp[i], 0);
    }
    GameSave();
    for (int i = 0; i < 3; ++i) MenuShow(CL_ButtonHelp[i], shown[i]);
  } else if (is(DATASTRING_SIGNINMENU_CHEAT2, 3)) {
    gi->SuperMoveMode = 1;
  } else if (is(DATASTRING_SIGNINMENU_CHEAT7, 1)) {
    PlayCheatVideos();
    if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
  } else if (is(DATASTRING_SIGNINMENU_CHEAT4A, 2)) {
    gi->PlayFiveMinutesMode[7] = gi->PlayFiveMinutesMode[23] = 1;
  } else if (is(DATASTRING_SIGNINMENU_CHEAT5A, 5)) {
    gi->PlayFiveMinutesMode[24] = gi->PlayFiveMinutesMode[25] = 1;
  } else if (is(DATASTRING_SIGNINMENU_CHEAT9A, 4)) {
    gi->PlayFiveMinutesMode[2] = gi->PlayFiveMinutesMode[9] = 1;
  }
}

void MENUMAIN::ProcessCharSelectHuman() {
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  // The mode is tested again for each pad: once a confirmation has moved the menu on, the
  // remaining pads must not act in this phase any more.
  for (int p = 0; pads && p < 4 && Mode == MAINMODE_CHARSELECT_HUMAN; ++p) {
    if (!pads->GetIsHuman(p)) continue;
    if (CharSelectMode[p] == CHARSELECTMODE_CHARS) {
      const float lr = pads->GetDirectionLR(p, 1);
      if (lr != 0.0f) {
        // The old figure has to be told before SetNextChar changes the place; after it, the same
        // expression names the new figure.
        Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_DISAPPOINTED);
        SetNextChar(p, lr < 0.0f ? -1 : +1);
        Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
      }
    }
    if (pads->GetButtonPressed(CONTROLLERBUTTON_A1, p, 1)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      if (CharSelectMode[p] != CHARSELECTMODE_CHARS) continue;
      CheckHiddenModes(p, GetCharFromPlayer(p));
      ConfirmChar(p, 1);
      if (!CheckForCharSelectAllDone()) continue;
      CharSelectCurAIPlayer = -1;
      // The last person to confirm decides where the first computer cursor begins. With four
      // people there is no seat to fill, and the three-second wait starts at once.
      if (SetNextCharSelectCurAIPlayer(CurCharPosition[p])) {
        Mode = MAINMODE_CHARSELECT_AI;
        // Three people leave 4 - 3 = 1 computer seat, hence the singular.
        SetTitle(pads->GetNumHumans() == 3 ? "\f<F3>Choose Your Opponent!" : "\f<F3>Choose Your Opponents!");
      } else {
        MenuShow(fsTitle, 0);
        Mode = MAINMODE_CHARSELECTWAIT;
        ResultsTime = 3.0f;
      }
    } else if (pads->GetButtonPressed(CONTROLLERBUTTON_CA, p, 1)) {
      MenuSound(BCOMMONA_COMMON_BACK);
      if (CharSelectMode[p] == CHARSELECTMODE_CHARS) {
        if (CheckForOkToAbort(p)) {
          GoToMode(MAINMODE_SIGNIN);
          // GoToMode has switched screens, so neither the other pads nor the cursor update below
          // may run.
          return;
        }
      } else if (CharSelectMode[p] == CHARSELECTMODE_ISDONE) {
        CharSelectMode[p] = CHARSELECTMODE_CHARS;
        Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
      }
    }
  }
  UpdateCharSelectDisplay();
}

void MENUMAIN::ProcessCharSelectAI() {
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  const int seat = CharSelectCurAIPlayer;
  if (!pads || seat < 0 || seat > 3) return;
  // Pad -1 stands for no particular pad, since the people choose together here.
  const float lr = pads->GetDirectionLR(-1, 1);
  if (lr != 0.0f) {
    Dudes[GetCharFromPlayer(seat)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_DISAPPOINTED);
    SetNextChar(seat, lr < 0.0f ? -1 : +1);
    Dudes[GetCharFromPlayer(seat)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
  }
  if (pads->GetButtonPressed(CONTROLLERBUTTON_A1, -1, 1)) {
    MenuSound(BCOMMONA_COMMON_SELECT);
    ConfirmChar(seat, 0);
    if (!SetNextCharSelectCurAIPlayer(CurCharPosition[seat])) {
      Mode = MAINMODE_CHARSELECTWAIT;
      ResultsTime = 3.0f;
      for (int i = 0; i < 3; ++i) MenuShow(CL_ButtonHelp[i], 0);
    }
  } else if (pads->GetButtonPressed(CONTROLLERBUTTON_CA, -1, 1)) {
    MenuSound(BCOMMONA_COMMON_BACK);
    // The seat must be back in NONE before the step back: that frees its character and lets
    // SetNextCharSelectCurAIPlayer find the seat again on the way forward.
    CharSelectMode[seat] = CHARSELECTMODE_NONE;
    Dudes[GetCharFromPlayer(seat)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_DISAPPOINTED);
    if (SetPrevCharSelectCurAIPlayer()) {
      Dudes[GetCharFromPlayer(CharSelectCurAIPlayer)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
    } else {
      // No earlier computer seat: the people choose again.
      Mode = MAINMODE_CHARSELECT_HUMAN;
      for (int p = 0; p < 4; ++p) {
        if (!IsHuman(p)) continue;
        CharSelectMode[p] = CHARSELECTMODE_CHARS;
        Dudes[GetCharFromPlayer(p)]->SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
      }
    }
  }
  UpdateCharSelectDisplay();
}

void MENUMAIN::ProcessCharSelectModes(float dt) {
  switch (Mode) {
    case MAINMODE_CHARSELECT_HUMAN:
      ProcessCharSelectHuman();
      break;
    case MAINMODE_CHARSELECT_AI:
      ProcessCharSelectAI();
      break;
    case MAINMODE_CHARSELECTWAIT:
      // Both phases set ResultsTime to 3 seconds, so the confirmed figures stay on view that long.
      // Then selection 0 goes on to the deck screen; another selection ends the main menu with
      // result 2, which MENUBASE::CheckMainMenu answers by opening the rack.
      ResultsTime -= dt;
      if (ResultsTime > 0.0f) break;
      if (CurMainSelection != 0) {
        Result = 2;
        IsDone = 1;
      } else {
        GoToMode(MAINMODE_DECKSELECT);
      }
      break;
    default:
      break;
  }
}
