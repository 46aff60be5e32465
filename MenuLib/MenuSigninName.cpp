/*
 * Lets up to four people enter a name, each on a card with a letter wheel. StartSignin has to run
 * first: it fills the names and sets each card's mode. From then on Move drives everything: the
 * cards slide in, ProcessPad edits DisplayNames and the modes, and UpdateDisplay redraws after a
 * change. When no card is being edited and one is confirmed, CheckForIsAllDone starts the slide
 * out, after which Finish writes names and human flags to the game. Backing out with no card in
 * use ends the screen without Finish.
 */
#include "MenuLib/MenuSigninName.h"

#include <cstdio>
#include <cstring>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"
#include "MenuLib/MenuHelpers.h"

namespace {

// Cards 0 and 2 wait off to the left, 1 and 3 to the right. Start and end heights agree, so
// SlideCards only has to change x.
const float MenuQuadXYStart[4][2] = {{-540, 80}, {540, 80}, {-540, -83}, {540, -83}};
const float MenuQuadXYEnd[4][2] = {{-157, 80}, {164, 80}, {-157, -83}, {164, -83}};
// Serves the letters, their underlines and the wheel alike, which is why the wheel lands exactly
// on the slot being edited.
const float LetterPosX[SIGNIN_NAMECHARS] = {-84, -60, -36, -12, 12, 36, 60, 84};

constexpr float kSlotY = 24.0f;
constexpr float kSlideIn = 600.0f;
constexpr float kSlideOut = 1200.0f;
constexpr float kArrowBlink = 0.2f;
constexpr float kArrowHold = 0.25f;
const JUX::VECTOR4 kChoosing(0.7843f, 0.7608f, 0.3608f, 1.0f);

// Without a controller manager the stick reads as centred, so no input happens.
float PadUD(int pad) { return CL_ControllerManager ? CL_ControllerManager->GetDirectionUD(pad, 1) : 0.0f; }
float PadLR(int pad) { return CL_ControllerManager ? CL_ControllerManager->GetDirectionLR(pad, 1) : 0.0f; }
int Pressed(CONTROLLERBUTTON b, int pad) {
  return CL_ControllerManager && CL_ControllerManager->GetButtonPressed(b, pad, 0);
}
void SetHuman(int pad, int human) {
  if (CL_ControllerManager) CL_ControllerManager->SetIsHuman(pad, human);
}

}  // namespace

// ---------------------------------------------------------------- the wheel

LETTERSELECTOR::LETTERSELECTOR() {
  fsLetterSelector = MenuText(this, 16, 0.0f, 0.0f);
  if (fsLetterSelector) fsLetterSelector->SetColorScale(0.6f, 1.0f, 0.6f, 1.0f);
  objArrows[0] = MenuModel(this, BSHELL_COMMON_SIGNUPARROW, 1.0f, 26.0f);
  objArrows[1] = MenuModel(this, BSHELL_COMMON_SIGNUPARROW, 0.0f, 0.0f);
  // The second arrow is the same model given half a turn.
  objArrows[1]->Transform.RotateZ(3.14159265f);
  objArrows[1]->Transform.SetTranslation(1.0f, -9.0f, 0.0f);
  for (JUX::OBJECT* a : objArrows) a->SetColorScale(0.6f, 1.0f, 0.6f, 1.0f);
  // The alphabet is table text: copied bounded, never used as a format.
  std::snprintf(TheLetters, sizeof TheLetters, "%s", Data_GetDataTextString(DATASTRING_SIGNINMENU_LETTERS));
  NumLetters = static_cast<int>(std::strlen(TheLetters));
  // Comes after the alphabet is copied, because SetCurLetter searches TheLetters.
  SetCurLetter(' ');
}

LETTERSELECTOR::~LETTERSELECTOR() = default;

void LETTERSELECTOR::SetCurLetter(char c) {
  CurLetter = c;
  // Zero is kept out of the search: strchr would find the terminator and set the index one past
  // the last letter. A character that isn't in the alphabet becomes the current letter, but index
  // and picture stay as they were.
  const char* at = c ? std::strchr(TheLetters, c) : nullptr;
  if (!at) return;
  CurLetterIndex = static_cast<int>(at - TheLetters);
  if (fsLetterSelector) fsLetterSelector->Printf("\f<F6>%c", c);
}

// Pushing up goes back through the alphabet and wraps at its start: with 5 letters, up from index
// 0 gives 4, and down from 4 gives 0. Returns 1 when the wheel turned, so the caller can play the
// sound and redraw.
int LETTERSELECTOR::IncrementLetterIndex(float direction) {
  if (direction == 0.0f || NumLetters <= 0) return 0;
  if (direction > 0.0f) {
    ArrowActionDir = 1;
    CurLetterIndex = CurLetterIndex > 0 ? CurLetterIndex - 1 : NumLetters - 1;
  } else {
    ArrowActionDir = -1;
    CurLetterIndex = CurLetterIndex + 1 < NumLetters ? CurLetterIndex + 1 : 0;
  }
  // SetCurLetter finds the index again from the front, so the letters must be distinct; a repeated
  // one would throw the wheel back to its first copy.
  SetCurLetter(TheLetters[CurLetterIndex]);
  ArrowActionTime = kArrowHold;
  return 1;
}

int LETTERSELECTOR::ProcessController(int pad) { return IncrementLetterIndex(PadUD(pad)); }

void LETTERSELECTOR::Move(float dt) {
  ArrowFlashTime += dt;
  if (ArrowFlashTime >= kArrowBlink) {
    ArrowFlashTime = 0.0f;
    // Each arrow is flipped from its own state, so they blink together only as long as both start
    // out alike.
    for (JUX::OBJECT* a : objArrows) MenuShow(a, !MenuIsShown(a));
  }
  if (ArrowActionDir != 0) {
    ArrowActionTime -= dt;
    // For a quarter of a second after a turn this overrides the blinking and shows just the arrow
    // of that direction. Then both are shown and the blink time restarts, which brings them back
    // in step.
    if (ArrowActionTime > 0.0f) {
      MenuShow(objArrows[0], ArrowActionDir > 0);
      MenuShow(objArrows[1], ArrowActionDir < 0);
    } else {
      MenuShow(objArrows[0], 1);
      MenuShow(objArrows[1], 1);
      ArrowActionDir = 0;
      ArrowFlashTime = 0.0f;
    }
  }
  JUX::NODE::Move(dt);
}

// ---------------------------------------------------------------- the cards

MENUSIGNINNAME::MENUSIGNINNAME() {
  for (int p = 0; p < 4; ++p) {
    // Everything on a card hangs below this group, so sliding or dimming the group takes passport,
    // letters, stamp and cursor along.
    objPlayer[p] = MenuGroup(this, MenuQuadXYStart[p][0], MenuQuadXYStart[p][1]);
    objPassport[p] = MenuModel(objPlayer[p], BSHELL_COMMON_SIGNUPPASSPORT, 0.0f, 0.0f);
    JUX::OBJECT* letters = MenuGroup(objPlayer[p], 1.0f, -68.0f);
    LetterSelector[p] = new LETTERSELECTOR;
    *letters += LetterSelector[p];
    MenuShow(LetterSelector[p], 0);
    for (int j = 0; j < SIGNIN_NAMECHARS; ++j) {
      fsName[p][j] = MenuText(letters, 16, LetterPosX[j], kSlotY);
      fsNameUnderline[p][j] = MenuText(letters, 16, LetterPosX[j], kSlotY);
      if (fsNameUnderline[p][j]) fsNameUnderline[p][j]->Printf("%s", "\f<F6>_");
    }
    objStamp[p] = MenuModel(objPlayer[p], BSHELL_COMMON_SIGNUPSTAMP, 0.0f, 0.0f);
    MenuShow(objStamp[p], 0);
    CharCursors[p] = MenuGroup(objPlayer[p], 90.0f, 30.0f);
    CharCursorsRotate[p] = MenuGroup(CharCursors[p], 0.0f, 0.0f);
    MenuModel(CharCursorsRotate[p], BSHELL_COMMON_CHARSELECTCURSOR, 0.0f, 0.0f);
    MenuModel(CharCursors[p], static_cast<BSHELL>(BSHELL_COMMON_CHARSELECTCURSOR0 + p), 0.0f, 0.0f);
    CharCursorsRotate[p]->SetColorScale(kChoosing);
  }
}

MENUSIGNINNAME::~MENUSIGNINNAME() = default;

void MENUSIGNINNAME::PlaceCards(const float (*xy)[2]) {
  for (int p = 0; p < 4; ++p) MenuPlace(objPlayer[p], xy[p][0], xy[p][1]);
}

// With keepHumans the cards open for the pads already marked human; otherwise only the card of
// whoSelected opens, and others can join later.
void MENUSIGNINNAME::StartSignin(int keepHumans, int whoSelected) {
  IsDone = IsAborted = 0;
  PlaceCards(MenuQuadXYStart);
  for (int p = 0; p < 4; ++p) {
    if (keepHumans) {
      SigninMode[p] = CL_ControllerManager && CL_ControllerManager->GetIsHuman(p) ? SIGNINMODE_LETTERS : SIGNINMODE_NONE;
    } else if (p == whoSelected) {
      SetHuman(p, 1);
      SigninMode[p] = SIGNINMODE_LETTERS;
    } else {
      // The other pads keep their human flags until the screen ends.
      SigninMode[p] = SIGNINMODE_NONE;
    }
    // The stored name may fill its field: at most eight characters are taken.
    std::memset(DisplayNames[p], 0, sizeof DisplayNames[p]);
    const char* stored = CL_GameInfo ? CL_GameInfo->GetPlayerName(p) : "";
    const int len = static_cast<int>(strnlen(stored, SIGNIN_NAMECHARS));
    std::memcpy(DisplayNames[p], stored, len);
    // Editing resumes on the last letter: a stored "ABC" puts the cursor on slot 2 with the wheel
    // at C. An empty name starts on slot 0 with a blank wheel.
    CurCursorPosition[p] = len > 0 ? len - 1 : 0;
    LetterSelector[p]->SetCurLetter(len > 0 ? DisplayNames[p][len - 1] : ' ');
  }
  UpdateDisplay();
  CardSlideMode = CARDSLIDEMODE_IN;
  // Pads are ignored until this has run out.
  StartingTime = 0.3f;
  // Any value of zero or less means that no countdown is running.
  AllDoneTime = -1000.0f;
}

void MENUSIGNINNAME::UpdateDisplay() {
  for (int p = 0; p < 4; ++p) {
    const SIGNINMODE mode = SigninMode[p];
    for (int j = 0; j < SIGNIN_NAMECHARS; ++j) {
      CL_SHADOWFONTSTRING* name = fsName[p][j];
      CL_SHADOWFONTSTRING* line = fsNameUnderline[p][j];
      if (j == CurCursorPosition[p] && mode == SIGNINMODE_LETTERS) {
        // The wheel stands in this slot.
        MenuShow(line, 0);
        if (name) name->Printf("%s", " ");
        continue;
      }
      const char c = DisplayNames[p][j];
      if (name) name->Printf("\f<F6>%c", c ? c : ' ');
      const int joined = mode != SIGNINMODE_NONE;
      // An underline marks an empty slot on a card in use. While "ABC" is edited at slot 2, slots
      // 0 and 1 have none, slot 2 holds the wheel, and slots 3 to 7 are underlined. A card not in
      // use shows all its underlines; a confirmed one shows none.
      MenuShow(line, !(joined && (c != 0 || j == CurCursorPosition[p])));
      if (mode == SIGNINMODE_ISDONE) MenuShow(line, 0);
    }
    LETTERSELECTOR* wheel = LetterSelector[p];
    if (mode == SIGNINMODE_LETTERS) {
      MenuShow(objStamp[p], 0);
      objPlayer[p]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
      MenuShow(wheel, 1);
      MenuPlace(wheel, LetterPosX[CurCursorPosition[p]], kSlotY);
    } else if (mode == SIGNINMODE_NONE) {
      MenuShow(objStamp[p], 0);
      MenuShow(wheel, 0);
      // An unused card is dimmed to half but still shows its stored name.
      objPlayer[p]->SetColorScale(0.5f, 0.5f, 0.5f, 1.0f);
    } else {
      MenuShow(objStamp[p], 1);
      MenuShow(wheel, 0);
      objPlayer[p]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    }
  }
}

int MENUSIGNINNAME::CheckForAllNone() {
  for (SIGNINMODE m : SigninMode)
    if (m != SIGNINMODE_NONE) return 0;
  return 1;
}

// More than a test: when it succeeds it also starts the way out, with the stamped cards staying in
// place for 1.5 seconds before they slide.
int MENUSIGNINNAME::CheckForIsAllDone() {
  int confirmed = 0;
  for (SIGNINMODE m : SigninMode) {
    if (m == SIGNINMODE_LETTERS) return 0;
    confirmed |= m == SIGNINMODE_ISDONE;
  }
  if (!confirmed) return 0;
  UpdateDisplay();
  CardSlideMode = CARDSLIDEMODE_OUT;
  AllDoneTime = 1.5f;
  return 1;
}

void MENUSIGNINNAME::SlideCards(float dt) {
  switch (CardSlideMode) {
    case CARDSLIDEMODE_IN:
      for (int p = 0; p < 4; ++p) {
        JUX::VECTOR3 at = objPlayer[p]->Transform.GetTranslation();
        at.x += (p % 2 == 0 ? kSlideIn : -kSlideIn) * dt;
        objPlayer[p]->Transform.SetTranslation(at);
      }
      // Only card 0 is measured. Its way is 383 units, about 0.64 seconds at 600 per second,
      // against 376 for the right-hand cards, so all four are then set to their exact end places.
      if (objPlayer[0]->Transform.GetTranslation().x > MenuQuadXYEnd[0][0]) {
        PlaceCards(MenuQuadXYEnd);
        CardSlideMode = CARDSLIDEMODE_NULL;
      }
      break;
    case CARDSLIDEMODE_NULL:
      PlaceCards(MenuQuadXYEnd);
      break;
    case CARDSLIDEMODE_OUT:
      AllDoneTime -= dt;
      if (AllDoneTime > 0.0f) break;
      for (int p = 0; p < 4; ++p) {
        JUX::VECTOR3 at = objPlayer[p]->Transform.GetTranslation();
        at.x += (p % 2 == 0 ? -kSlideOut : kSlideOut) * dt;
        objPlayer[p]->Transform.SetTranslation(at);
      }
      if (objPlayer[0]->Transform.GetTranslation().x < MenuQuadXYStart[0][0]) {
        // Hands over to Move: the countdown is set to this frame's dt, Move subtracts the same dt
        // right afterwards, reaches zero and calls Finish in the same frame.
        AllDoneTime = dt;
        CardSlideMode = CARDSLIDEMODE_STAYOUT;
      }
      break;
    case CARDSLIDEMODE_STAYOUT:
      break;
  }
}

// Names are stored for all four seats, but only confirmed cards become human. This also settles
// the flags of pads that kept them from earlier or joined and then backed out.
void MENUSIGNINNAME::Finish() {
  IsDone = 1;
  for (int p = 0; p < 4; ++p) {
    MenuShow(LetterSelector[p], 0);
    if (CL_GameInfo) {
      // Eight characters and always a terminator in the nine-byte field.
      std::snprintf(CL_GameInfo->PlayerNames[p], GAMEINFO_NAMELENGTH, "%.*s", SIGNIN_NAMECHARS, DisplayNames[p]);
    }
    SetHuman(p, SigninMode[p] == SIGNINMODE_ISDONE);
  }
}

// Handles one pad for one frame and returns 1 when the cards need redrawing. The slots after the
// cursor are always empty: moving left clears the slot it leaves, and moving right enters an empty
// one.
int MENUSIGNINNAME::ProcessPad(int p) {
  LETTERSELECTOR* wheel = LetterSelector[p];
  const char c = wheel->GetCurLetter();
  int changed = 0;
  if (SigninMode[p] == SIGNINMODE_LETTERS) {
    const float lr = PadLR(p);
    int& cursor = CurCursorPosition[p];
    if (lr > 0.0f && cursor < SIGNIN_NAMECHARS - 1) {
      MenuSound(BCOMMONA_COMMON_HIGHLIGHT);
      // The wheel's letter enters the name only when the cursor moves on or the name is confirmed.
      // Moving on with a blank wheel therefore stores a space, not an empty slot.
      DisplayNames[p][cursor] = c;
      ++cursor;
      wheel->SetCurLetter(' ');
      changed = 1;
    } else if (lr < 0.0f && cursor > 0) {
      MenuSound(BCOMMONA_COMMON_BACK);
      // From "ABC" with the cursor on slot 2, this clears the C, goes to slot 1 and puts the wheel
      // on B.
      DisplayNames[p][cursor] = 0;
      --cursor;
      wheel->SetCurLetter(DisplayNames[p][cursor]);
      changed = 1;
    }
    if (wheel->ProcessController(p)) {
      MenuSound(BCOMMONA_COMMON_HIGHLIGHT);
      changed = 1;
    }
  }
  if (Pressed(CONTROLLERBUTTON_A1, p)) {
    MenuSound(BCOMMONA_COMMON_SELECT);
    if (SigninMode[p] == SIGNINMODE_LETTERS) {
      DisplayNames[p][CurCursorPosition[p]] = c;
      SigninMode[p] = SIGNINMODE_ISDONE;
      CheckForIsAllDone();
      changed = 1;
    } else if (SigninMode[p] == SIGNINMODE_NONE) {
      SigninMode[p] = SIGNINMODE_LETTERS;
      SetHuman(p, 1);
      changed = 1;
    }
  } else if (Pressed(CONTROLLERBUTTON_CA, p)) {
    MenuSound(BCOMMONA_COMMON_BACK);
    if (SigninMode[p] == SIGNINMODE_LETTERS) {
      // Back goes one step at a time, from confirmed to editing to unused. The human flag isn't
      // touched here; Finish derives it from the mode.
      SigninMode[p] = SIGNINMODE_NONE;
    } else if (SigninMode[p] == SIGNINMODE_ISDONE) {
      SigninMode[p] = SIGNINMODE_LETTERS;
    } else if (CheckForAllNone()) {
      IsDone = IsAborted = 1;
    } else {
      // If the others have confirmed while this pad was still editing, its first press only takes
      // its card out; a second press gets here and lets the screen finish.
      CheckForIsAllDone();
    }
    changed = 1;
  }
  return changed;
}

void MENUSIGNINNAME::Move(float dt) {
  CharCursorsAviTime += dt;
  // Subtracting 1 rather than resetting keeps the remainder, so the texture runs on without a
  // jump.
  if (CharCursorsAviTime >= 1.0f) CharCursorsAviTime -= 1.0f;
  for (JUX::OBJECT* c : CharCursorsRotate) c->SetTextureMatrixZOffset(CharCursorsAviTime);
  SlideCards(dt);
  // Pads are shut out from the moment all are done until the cards have left, so no name can
  // change during the slide.
  if (CardSlideMode == CARDSLIDEMODE_OUT) return;
  if (StartingTime > 0.0f) {
    StartingTime -= dt;
  } else if (AllDoneTime > 0.0f) {
    AllDoneTime -= dt;
    if (AllDoneTime <= 0.0f) Finish();
  } else if (!IsDone) {
    int changed = 0;
    // The results are joined with |= so that each pad is handled; a short-circuiting test would
    // skip the pads after the first change.
    for (int p = 0; p < 4; ++p) changed |= ProcessPad(p);
    if (changed) UpdateDisplay();
  }
  JUX::NODE::Move(dt);
}
