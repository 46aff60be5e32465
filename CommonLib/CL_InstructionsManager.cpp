/*
 * Shows rule pages before a minigame, the auction or the board game and turns pad presses into the
 * outcome flags IsDone, IsCancel and IsPractice. ShowInstructions prepares backdrop, music, title
 * and timers and prints page 0; from then on Move drives the screen once per frame. Move first
 * counts DelayTimer down, loading the board or starting the announcer on the way, and reads the
 * pads only after that delay has run out. PageNum and Which select the text that PrintCurrentPage
 * writes into CL_CommonBG, whose text, title and door are shared with other screens. Once a flag
 * is set it stays set until the next showing.
 */
#include "CommonLib/CL_InstructionsManager.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "BoardLib/BoardLayouts.h"
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/ZorvelsMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_INSTRUCTIONSMANAGER* CL_InstructionsManager = nullptr;

namespace {

constexpr int kTextSize = 128;
constexpr float kMasterFadeIn = 0.75f;
constexpr float kMasterFadeOut = 0.5f;
constexpr float kAutoFinishSeconds = 3.0f;
// The board's delay starts at 0.5 and loading begins once it falls below 0.1, so the loading text
// has been up for about 0.4 seconds when LoadTheBoardManager is called.
constexpr float kBoardLoadingDelay = 0.5f;
constexpr float kBoardLoadAt = 0.1f;
constexpr float kVoiceAt = 0.2f;
constexpr unsigned kAnnouncerGroup = 0x28;
constexpr int kAnnouncerLinesPerGame = 5;
// Pages run from 0 to this index inclusive; asking for one more wraps to page 0.
constexpr int kLastBoardPage = 14;
constexpr int kBuyPointsPage = 4;

// A plain range test, so the minigame enumerators must stay contiguous and in order.
bool IsMinigameSet(int which) { return which >= INSTRUCTIONS_MINIGAME00 && which <= INSTRUCTIONS_MINIGAME29; }

bool MinigamesOnly() { return CL_GameInfo && CL_GameInfo->PlayState == PLAYSTATE_MINIGAMES; }

// Returns null when there is no game info, so users of the two texts test them first.
CL_SHADOWFONTSTRING* MakeText(int size, float x, float y) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (s) {
    s->SetJustifyCenter();
    s->Transform.SetTranslation(x, y, 0.0f);
  }
  return s;
}

void PlaySound(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

CL_BUTTONHELP* MakeButtonHelp(CONTROLLERBUTTON button, DATASTRING caption, BUTTONHELP_POS pos, float shift) {
  return new CL_BUTTONHELP(button, Data_GetDataTextString(caption), pos, shift);
}

}  // namespace

// The board game's first page carries the number of favours to win. It is
// the one table text meant as a format, and only its one "%d" is filled in:
// any other "%" stays as it stands, so a changed table can never make the
// formatter read arguments nobody passed.
void Instructions_FormatNumberedPage(char* out, int size, const char* text, int number) {
  // With size below 1 there is not even room for the terminator, so out is left untouched.
  if (!out || size < 1) return;
  if (!text) text = "";
  int o = 0;
  bool filled = false;
  // Stopping at size - 1 keeps the last byte for the terminator, here and in the digit loop below,
  // so a long page or number is cut instead of overrunning.
  for (const char* p = text; *p && o < size - 1; ++p) {
    if (!filled && p[0] == '%' && p[1] == 'd') {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%d", number);
      for (const char* d = digits; *d && o < size - 1; ++d) out[o++] = *d;
      filled = true;
      // Steps over the 'd', while the loop's own increment steps over the '%'. With number 5, "Win
      // %d of %d" becomes "Win 5 of %d", because filled blocks the second replacement.
      ++p;
      continue;
    }
    out[o++] = *p;
  }
  out[o] = 0;
}

CL_INSTRUCTIONSMANAGER::CL_INSTRUCTIONSMANAGER()
    : fsPrize(nullptr), fsLoading(nullptr), ViewportPtr(nullptr), IsDone(0), IsCancel(0), IsPractice(0),
      WasPractice(0), DoneTimer(0.0f), DelayTimer(kPagesUsable), CheckMasterDim(0), VoiceKey(-1),
      Which(INSTRUCTIONS_NULL), CL_ButtonHelp{}, PageNum(0) {
  fsPrize = MakeText(kTextSize, 0.0f, 164.0f);
  // Below the player cards of the board game's page, which stand from -55 to
  // -170.
  fsLoading = MakeText(kTextSize, 0.0f, -196.0f);
  for (CL_SHADOWFONTSTRING* s : {fsPrize, fsLoading})
    if (s) *this += s;
  CL_ButtonHelp[INSTRUCTIONSHINT_PLAY] =
      MakeButtonHelp(CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_PLAY, BUTTONHELP_POS_CENTER, 20.0f);
  CL_ButtonHelp[INSTRUCTIONSHINT_BACK] =
      MakeButtonHelp(CONTROLLERBUTTON_CA, DATASTRING_BUTTONHELP_BH_BACK, BUTTONHELP_POS_LEFT, 20.0f);
  CL_ButtonHelp[INSTRUCTIONSHINT_PRACTICE] =
      MakeButtonHelp(CONTROLLERBUTTON_PR, DATASTRING_BUTTONHELP_BH_PRACTICE, BUTTONHELP_POS_LEFT, 20.0f);
  CL_ButtonHelp[INSTRUCTIONSHINT_MORE] =
      MakeButtonHelp(CONTROLLERBUTTON_ZO, DATASTRING_BUTTONHELP_BH_PAGE, BUTTONHELP_POS_RIGHT, 20.0f);
  for (CL_BUTTONHELP* hint : CL_ButtonHelp)
    if (hint) *this += hint;
  // ViewportPtr is kept so that ShowInstructions can switch the slot's enabled flag directly. The
  // viewport flag and this node's render flag are both off until a set is shown, and Move does
  // nothing while the render flag is off.
  if (CL_ViewportManager) {
    ViewportPtr = CL_ViewportManager->GetViewport(VIEWPORTSLOT_INSTRUCTIONS, 1);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS, this);
  }
  SetRender(0);
}

CL_INSTRUCTIONSMANAGER::~CL_INSTRUCTIONSMANAGER() = default;

// The key goes back to -1 even without an audio manager. This makes repeated calls harmless and
// lets the next showing start a new announcer line, since Move speaks only while the key is -1.
void CL_INSTRUCTIONSMANAGER::StopVoice() {
  if (VoiceKey != -1 && CL_AudioManager) CL_AudioManager->StopVoice(VoiceKey);
  VoiceKey = -1;
}

// Visibility doubles as permission: Move accepts Back and Practice only while their hints are
// drawn.
int CL_INSTRUCTIONSMANAGER::HintShown(int hint) const {
  return hint >= 0 && hint < 4 && CL_ButtonHelp[hint] && CL_ButtonHelp[hint]->GetRender();
}

void CL_INSTRUCTIONSMANAGER::ShowHint(int hint, int on) {
  if (hint >= 0 && hint < 4 && CL_ButtonHelp[hint]) CL_ButtonHelp[hint]->SetRender(on);
}

// Restarts the screen from page 0 or closes it. For a minigame set the caller must already have
// set mgiCurMinigame to the same game: the backdrop, the title and InitMinigame use that index,
// while the page text and the announcer use which.
void CL_INSTRUCTIONSMANAGER::ShowInstructions(INSTRUCTIONS which) {
  PageNum = 0;
  const bool known = IsMinigameSet(which) || which == INSTRUCTIONS_ZAUCTION || which == INSTRUCTIONS_ZBOARDGAME;
  // This path returns before Which and the outcome flags are touched, so an outcome can still be
  // read after the screen is closed.
  if (!known || !CL_GameInfo) {
    // Closing; a set this screen does not show closes it as well.
    if (CL_CommonBG) CL_CommonBG->Stop();
    if (ViewportPtr) ViewportPtr->Flags &= ~JUX::VIEWPORT_ENABLED;
    SetRender(0);
    return;
  }
  CL_GAMEINFO* gi = CL_GameInfo;
  Which = which;
  if (CL_PromptManager) CL_PromptManager->SetRender(0);
  if (fsLoading) fsLoading->SetRender(0);
  // For the auction and the minigames the delay stays 0, so their pages become usable on the first
  // Move with a positive step. Only the board game raises it below.
  DelayTimer = 0.0f;
  // Must be taken before IsPractice is cleared further down. It keeps the announcer quiet when the
  // pages come back after a practice round.
  WasPractice = IsPractice;

  if (which == INSTRUCTIONS_ZAUCTION) {
    if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(0, kMasterFadeIn, 1.0f);
    if (CL_CommonBG) {
      CL_CommonBG->Init(gi->mgiCurMinigame, gi->CurTrinketColor, gi->CurrentDeck);
      CL_CommonBG->ShowHudCardQuad(1);
    }
  } else if (which == INSTRUCTIONS_ZBOARDGAME) {
    gi->CurTrinketID = -1;
    if (CL_CommonBG) CL_CommonBG->Init(MINIGAMEINDEX_NULL, 0, gi->CurrentDeck);
    StartBoardMusic();
    DelayTimer = kBoardLoadingDelay;
    if (fsLoading) {
      fsLoading->Printf("%s", Data_GetDataTextString(DATASTRING_INSTRUCTIONS_LOADING));
      fsLoading->SetRender(1);
    }
  } else {
    gi->InitMinigame(gi->mgiCurMinigame);
    if (!MinigamesOnly()) {
      if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(0, kMasterFadeIn, 1.0f);
      if (CL_CommonBG) {
        CL_CommonBG->Init(gi->mgiCurMinigame, gi->CurTrinketColor, gi->CurrentDeck);
        CL_CommonBG->ShowHudCardQuad(1);
      }
    } else if (CL_CommonBG) {
      CL_CommonBG->Init(gi->mgiCurMinigame, -1, -1);
    }
    if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MGINSTRUCTIONS, -1);
  }

  if (fsPrize) fsPrize->SetRender(0);
  IsDone = IsCancel = IsPractice = 0;
  if (CL_CommonBG && CL_CommonBG->fsText) {
    CL_CommonBG->fsText->SetJustify(JUX::JUSTIFY_LEFT, JUX::JUSTIFY_TOP);
    CL_CommonBG->fsText->SetColorScale(GetInstructionsTextColor());
  }
  // The board game's page names the favours its deck needs to win; a deck
  // outside the layouts keeps the game state's value.
  if (which == INSTRUCTIONS_ZBOARDGAME && gi->CurrentDeck >= 0 && gi->CurrentDeck < BOARD_NUMLAYOUTS)
    gi->NumTrinketsToWin = static_cast<int>(GetBoardLayoutParm(BOARDLAYOUTPARM_NUMTRINKETSTOWIN, gi->CurrentDeck));
  if (CL_CommonBG) {
    CL_CommonBG->FixText();
    if (CL_SHADOWFONTSTRING* title = CL_CommonBG->fsTitle) {
      if (IsMinigameSet(which))
        title->Printf("\f<F3>%s", Data_GetMinigameDisplayName(gi->mgiCurMinigame));
      else
        title->Printf("%s", Data_GetDataTextString(DATASTRING_INSTRUCTIONS_BGTITLE));
    }
  }
  if (ViewportPtr) ViewportPtr->Flags |= JUX::VIEWPORT_ENABLED;
  // Used by Move only when no human plays; it starts to run after the opening delay has ended.
  DoneTimer = kAutoFinishSeconds;
  SetRender(1);
  // The hints stay hidden until Move ends the opening delay, so no button is advertised before it
  // is read.
  for (int h = 0; h < 4; ++h) ShowHint(h, 0);
  CheckMasterDim = 0;
  // Comes after NumTrinketsToWin is set, because page 0 of the board game prints that number.
  PrintCurrentPage();
}

// Writes the page PageNum points at and sets the caption of the "more" hint. PageNum may arrive
// one past the end: it is wrapped to 0 here, so callers simply increment it.
void CL_INSTRUCTIONSMANAGER::PrintCurrentPage() {
  char page[DATAINSTRUCTIONS_MAXLEN + 32];
  DATASTRING next = DATASTRING_BUTTONHELP_BH_PAGE;
  if (Which == INSTRUCTIONS_ZAUCTION) {
    PageNum = 0;
    // The table text is passed as an argument, not as the format, so a '%' in it is printed
    // literally.
    std::snprintf(page, sizeof page, "%s", Data_GetDataMinigameInstructions(INSTRUCTIONS_ZAUCTION, 0));
  } else if (Which == INSTRUCTIONS_ZBOARDGAME) {
    if (PageNum > kLastBoardPage || PageNum < 0) PageNum = 0;
    const char* text = Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBOARDGAME, PageNum);
    if (PageNum == 0)
      Instructions_FormatNumberedPage(page, sizeof page, text, CL_GameInfo ? CL_GameInfo->NumTrinketsToWin : 0);
    else
      std::snprintf(page, sizeof page, "%s", text);
  } else if (IsMinigameSet(Which)) {
    // In minigames-only play there are four pages, 0 to 3. Otherwise a fifth, page 4, is taken
    // from the buy-points set and not from the minigame's own text.
    const int last = MinigamesOnly() ? 3 : kBuyPointsPage;
    if (PageNum > last || PageNum < 0) PageNum = 0;
    const char* text = PageNum == kBuyPointsPage ? Data_GetDataMinigameInstructions(INSTRUCTIONS_ZBUYPOINTS, kBuyPointsPage)
                                                  : Data_GetDataMinigameInstructions(Which, PageNum);
    std::snprintf(page, sizeof page, "%s", text);
    // Indexed by the page now showing. Page 3 normally leads on to the buy-points page and uses
    // INSTMG4; in minigames-only play it is the last page, so it gets INSTMG3, the caption page 4
    // has otherwise.
    static const DATASTRING kNextHint[] = {DATASTRING_BUTTONHELP_INSTMG0, DATASTRING_BUTTONHELP_INSTMG1,
                                           DATASTRING_BUTTONHELP_INSTMG2, DATASTRING_BUTTONHELP_INSTMG4,
                                           DATASTRING_BUTTONHELP_INSTMG3};
    next = kNextHint[PageNum];
    if (PageNum == 3 && MinigamesOnly()) next = DATASTRING_BUTTONHELP_INSTMG3;
  } else {
    return;
  }
  if (CL_CommonBG && CL_CommonBG->fsText) CL_CommonBG->fsText->Printf("\f<F2>%s", page);
  // The hint keeps the caption shift it was made with: re-targeting it with a
  // shift again would move the caption further right on every page.
  if (CL_BUTTONHELP* more = CL_ButtonHelp[INSTRUCTIONSHINT_MORE])
    more->SetButtonHelp(CONTROLLERBUTTON_ZO, Data_GetDataTextString(next), BUTTONHELP_POS_RIGHT,
                        0.0f);
}

void CL_INSTRUCTIONSMANAGER::Move(float dt) {
  if (!GetRender()) return;
  if (CL_BuyPointsManager && CL_BuyPointsManager->GetRender()) {
    // The buy-points screen has taken over the backdrop it shares with us.
    SetRender(0);
    return;
  }
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi) return;
  const bool minigame = IsMinigameSet(Which);
  const bool minigamesOnly = MinigamesOnly();

  // kPagesUsable, 9999, marks the delay as over. A running delay is at most half a second, so the
  // threshold tells the two apart.
  if (DelayTimer < 1000.0f) {
    DelayTimer -= dt;
    if (Which == INSTRUCTIONS_ZBOARDGAME) {
      // The visible loading text also marks the load as pending: hiding it afterwards keeps the
      // board from being loaded again on the next frame.
      if (DelayTimer < kBoardLoadAt && fsLoading && fsLoading->GetRender()) {
        LoadTheBoardManager();
        fsLoading->SetRender(0);
        if (CL_CommonBG) CL_CommonBG->ShowHudCardQuad(1);
      }
    } else if (minigame && DelayTimer < kVoiceAt && VoiceKey == -1 && !WasPractice && CL_AudioManager) {
      const unsigned member = kAnnouncerLinesPerGame * Which + JUX::LooksRandom(kAnnouncerLinesPerGame);
      VoiceKey = CL_AudioManager->PlayVoice(BVoice_Ptr, static_cast<unsigned short>(kAnnouncerGroup << 8 | member));
    }
    if (DelayTimer < 0.0f) {
      DelayTimer = kPagesUsable;
      ShowHint(INSTRUCTIONSHINT_PLAY, 1);
      if (Which == INSTRUCTIONS_ZBOARDGAME) {
        ShowHint(INSTRUCTIONSHINT_BACK, 0);
        ShowHint(INSTRUCTIONSHINT_PRACTICE, 0);
        ShowHint(INSTRUCTIONSHINT_MORE, 1);
      } else if (minigame) {
        // Back is offered only in minigames-only play and Practice only outside it, so the two
        // never appear together.
        ShowHint(INSTRUCTIONSHINT_BACK, minigamesOnly);
        ShowHint(INSTRUCTIONSHINT_PRACTICE, !minigamesOnly);
        ShowHint(INSTRUCTIONSHINT_MORE, 1);
      }
    }
    // No pad is read during the opening delay, nor on the frame that ends it.
    return;
  }

  // Taken before this frame can change the flags, so the music test at the end sees the moment
  // when the first outcome appears.
  const bool hadOutcome = IsDone || IsCancel || IsPractice;
  DoneTimer -= dt;
  const int humans = CL_ControllerManager ? CL_ControllerManager->GetNumHumans() : 0;
  if (!humans && DoneTimer <= 0.0f && !IsDone) {
    StopVoice();
    IsDone = 1;
  }

  if (CL_CommonBG && CL_CommonBG->IsDoorDone()) {
    IsDone = 1;
  } else if (CheckMasterDim) {
    // Without a viewport manager there is no fade to wait for, so the screen finishes at once.
    if (!CL_ViewportManager || CL_ViewportManager->MasterDimDone()) IsDone = 1;
  } else if (CL_CommonBG && CL_CommonBG->IsDoorOpening()) {
    // The door is opening: wait for it.
  } else if (!hadOutcome && CL_ControllerManager) {
    // Once an outcome is given the screen takes no more answers, so a second
    // press can never add another one the shell would also have to follow.
    CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
    if (pads->GetButtonPressed(CONTROLLERBUTTON_A1, -1, 1)) {
      StopVoice();
      PlaySound(BCOMMONA_COMMON_SELECT);
      if (minigamesOnly && minigame) {
        if (CL_CommonBG) {
          if (CL_CommonBG->fsText) CL_CommonBG->fsText->SetRender(0);
          CL_CommonBG->ShowHudCardQuad(0);
        }
        for (int h = 0; h < 4; ++h) ShowHint(h, 0);
        // IsDone is not set here. The following frames wait while the door is opening, and the
        // IsDoorDone test above then finishes the screen.
        if (CL_CommonBG) CL_CommonBG->StartDoorOpen();
        gi->SetMinigameLights();
        if (!CL_CommonBG) IsDone = 1;  // no door to wait for
      } else if (Which == INSTRUCTIONS_ZBOARDGAME) {
        if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(1, kMasterFadeOut, 1.0f);
        CheckMasterDim = 1;
      } else {
        IsDone = 1;
      }
    } else if (pads->GetButtonPressed(CONTROLLERBUTTON_ZO, -1, 1)) {
      PageNum++;
      PrintCurrentPage();
    } else if (pads->GetButtonPressed(CONTROLLERBUTTON_CA, -1, 1) && HintShown(INSTRUCTIONSHINT_BACK)) {
      gi->PauseNotAllowed = 1;
      StopVoice();
      PlaySound(BCOMMONA_COMMON_BACK);
      IsCancel = 1;
    } else if (pads->GetButtonPressed(CONTROLLERBUTTON_PR, -1, 1) && HintShown(INSTRUCTIONSHINT_PRACTICE)) {
      gi->PauseNotAllowed = 1;
      StopVoice();
      PlaySound(BCOMMONA_COMMON_SELECT);
      IsPractice = 1;
    }
  }

  // Runs only on the frame where an outcome first appears. In minigames-only play a plain IsDone
  // leaves the stream running, while cancel or practice stops it.
  if (!hadOutcome && (IsDone || IsCancel || IsPractice) && (!minigamesOnly || IsCancel || IsPractice) &&
      CL_AudioManager)
    CL_AudioManager->StopMusicStream();
  JUX::NODE::Move(dt);
}
