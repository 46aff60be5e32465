/*
 * Holds a score table for each minigame and shows the current minigame's table as a screen. The
 * constructor fills the tables with their defaults, Load builds the texts and leaves the screen
 * hidden, and AddHighScores enters the players' results. Start then shows the screen and copies
 * the table into the texts, so new scores must be entered before it. Move counts down a delay,
 * then waits for the button and raises IsDone; the caller reads that flag and calls Stop. Other
 * managers are reached through globals that are tested for null before use.
 */
#include "CommonLib/CL_HighScoreManager.h"

#include <cstdio>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HighScoreWidgets.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_ViewportManager.h"

CL_HIGHSCOREMANAGER* CL_HighScoreManager = nullptr;

namespace {

// Parked in DelayTimer once the delay has run out. It must stay at or above the 1000 that Move
// tests for, or the countdown would begin again.
constexpr float kIdle = 9999.0f;

// Gives null when there is no game state, which is why the texts are tested before each use.
CL_SHADOWFONTSTRING* NewText(int size) {
  return CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
}

void Place(CL_SHADOWFONTSTRING* s, float x, float y) {
  if (s) s->Transform.SetTranslation(x, y, 0.0f);
}

// A name that is empty or one blank stands for "no name given".
bool HasName(const char* name) { return name[0] != 0 && !(name[0] == ' ' && name[1] == 0); }

}  // namespace

CL_HIGHSCOREMANAGER::CL_HIGHSCOREMANAGER()
    : ptrBackground(nullptr), fsLeft(), fsRight(), fsTitle(), CL_ButtonHelp(), IsDone(0), CurPlayer(0), DoneTimer(0),
      DelayTimer(0) {
  // The global holds the screen: a slot's tree that is freed must not take it along.
  IncRefCount();
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; mg++) CL_HighScores[mg].Init(mg);
}

// Lives for the whole run; its texts are children and go with it.
CL_HIGHSCOREMANAGER::~CL_HIGHSCOREMANAGER() {}

// The pointer leads into this object, so changes made through it alter the stored table itself.
CL_HIGHSCOREMG* CL_HIGHSCOREMANAGER::GetHighScores(MINIGAMEINDEX mg) {
  return mg >= 0 && mg < MINIGAMEINDEX_NUMBEROF ? &CL_HighScores[mg] : nullptr;
}

int CL_HIGHSCOREMANAGER::AddHighScores() {
  if (!CL_GameInfo) return 0;
  CL_HIGHSCOREMG* table = GetHighScores(CL_GameInfo->GetCurMinigame());
  if (!table) return 0;
  int score[4], human[4], character[4];
  const char* name[4];
  for (int p = 0; p < 4; p++) {
    // Without a HUD the score counts as 0, which cannot displace an empty row because a row must
    // be strictly lower to give way.
    score[p] = CL_HudManager ? CL_HudManager->GetScore(p) : 0;
    // A player without a controller counts as not human and is left out of the table.
    human[p] = CL_ControllerManager && CL_ControllerManager->Controller[p] &&
               CL_ControllerManager->Controller[p]->GetIsHuman();
    character[p] = CL_GameInfo->GetCharIx(p);
    name[p] = CL_GameInfo->GetPlayerName(p);
  }
  return HighScores_AddPlayers(*table, score, human, character, name);
}

void CL_HIGHSCOREMANAGER::Load() {
  // The backdrop pointer doubles as the mark that the screen is built, so a second call cannot add
  // the children twice.
  if (ptrBackground) return;
  ptrBackground = CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_SHELLBG) : nullptr;
  // Without the backdrop model the screen still needs its "built" mark.
  if (!ptrBackground) ptrBackground = new JUX::OBJECT;
  *this += ptrBackground;

  fsTitle[0] = NewText(128);
  fsTitle[1] = NewText(128);
  if (fsTitle[0]) {
    fsTitle[0]->Printf("%s", Data_GetDataTextString(DATASTRING_HIGHSCORE_TITLE0));
    fsTitle[0]->SetJustifyCenter();
    fsTitle[0]->SetStretchPulse(1);
  }
  if (fsTitle[1]) fsTitle[1]->SetJustifyCenter();
  Place(fsTitle[0], 0.0f, 182.0f);
  Place(fsTitle[1], 0.0f, 152.0f);
  for (CL_SHADOWFONTSTRING* t : fsTitle)
    if (t) *this += t;

  for (int k = 0; k < HIGHSCORE_NUMENTRIES; k++) {
    // Rows run downwards in steps of 32: row 0 stands at 105 and row 7 at 105 - 224 = -119.
    const float y = 105.0f - 32.0f * k;
    fsLeft[k] = NewText(128);
    fsRight[k] = NewText(32);
    if (fsLeft[k]) {
      fsLeft[k]->SetJustify(JUX::JUSTIFY_LEFT, JUX::JUSTIFY_CENTER);
      Place(fsLeft[k], -248.0f, y);
      *this += fsLeft[k];
    }
    if (fsRight[k]) {
      fsRight[k]->SetJustify(JUX::JUSTIFY_RIGHT, JUX::JUSTIFY_CENTER);
      Place(fsRight[k], 246.0f, y);
      *this += fsRight[k];
    }
  }
  HighScoreWidgets_MakeHint(this);

  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_HIGHSCORE, 1);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_HIGHSCORE, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_HIGHSCORE, 0);
  }
  // Hidden until Start; Move also returns at once while the render flag is off.
  SetRender(0);
}

void CL_HIGHSCOREMANAGER::Start(int pad) {
  IsDone = 0;
  // Only this controller's button can close the screen.
  CurPlayer = pad;
  const int mg = CL_GameInfo ? CL_GameInfo->GetCurMinigame() : MINIGAMEINDEX_NULL;
  // The table's texts are compiled in and take exactly the arguments given.
  if (fsTitle[1]) fsTitle[1]->Printf(Data_GetDataTextString(DATASTRING_HIGHSCORE_TITLE1), Data_GetMinigameDisplayName(mg));
  HighScoreWidgets_ShowHint(this, 0);
  SetRender(1);
  if (CL_ViewportManager) {
    // The slot may have been made anew since Load: sit in its tree again.
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_HIGHSCORE, 1);
    JUX::NODE* root = CL_ViewportManager->ViewportRootArray[VIEWPORTSLOT_HIGHSCORE];
    // Load normally attached the screen already, so it is added only when the walk over the root's
    // direct children does not find it.
    bool attached = false;
    for (JUX::NODE* c = root ? root->Child() : nullptr; c; c = c->Sibling()) attached |= c == this;
    if (!attached) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_HIGHSCORE, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_HIGHSCORE, 1);
  }
  DoneTimer = 3.0f;
  // For these two seconds the button is ignored, so a press left over from the game cannot close
  // the screen at once.
  DelayTimer = 2.0f;
  UpdateDisplay();
}

void CL_HIGHSCOREMANAGER::UpdateDisplay() {
  CL_HIGHSCOREMG* table = GetHighScores(CL_GameInfo ? CL_GameInfo->GetCurMinigame() : MINIGAMEINDEX_NULL);
  if (!table) return;
  for (int k = 0; k < HIGHSCORE_NUMENTRIES; k++) {
    const CL_HIGHSCORE& e = table->CL_HighScore[k];
    if (e.Score < 1) continue;
    // A name from the card is outside input: never read past its nine bytes.
    char name[HIGHSCORE_NAMELEN];
    std::snprintf(name, sizeof name, "%.*s", HIGHSCORE_NAMELEN - 1, e.PlayerName);
    const char* character = CL_GameInfo ? CL_GameInfo->GetCharacterName(e.CharIx) : "";
    if (fsLeft[k]) {
      if (!HasName(name)) {
        fsLeft[k]->Printf("%d: %s", k + 1, character);
      } else {
        fsLeft[k]->Printf(Data_GetDataTextString(DATASTRING_HIGHSCORES_ENTRY), k + 1, name, character);
      }
    }
    if (fsRight[k]) fsRight[k]->Printf("%d", e.Score);
    const JUX::VECTOR4 c = GetCharacterColorC(e.CharIx);
    if (fsLeft[k]) fsLeft[k]->SetColorScale(c);
    if (fsRight[k]) fsRight[k]->SetColorScale(c);
  }
}

void CL_HIGHSCOREMANAGER::Move(float dt) {
  if (!GetRender()) return;
  // Tested ahead of the delay, so quitting from the pause menu ends the screen even during the
  // first two seconds.
  if (CL_GameInfo && CL_GameInfo->GetQuitFromPause()) IsDone = 1;
  if (DelayTimer < 1000.0f) {
    DelayTimer -= dt;
    if (DelayTimer < 0.0f) {
      DelayTimer = kIdle;
      HighScoreWidgets_ShowHint(this, 1);
    }
    // The frame in which the delay expires also returns here, so the button counts from the next
    // frame on.
    return;
  }
  // Testing IsDone first keeps a further press from playing the sound again.
  if (!IsDone && CL_ControllerManager && CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_A1, CurPlayer, 1)) {
    IsDone = 1;
    if (CL_AudioManager) CL_AudioManager->PlaySoundByEnum(AUDIOENUM_BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f);
  }
  JUX::NODE::Move(dt);
}

void CL_HIGHSCOREMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }

// The screen stays attached to its slot and keeps its texts, so Start has only to show and refill
// it.
void CL_HIGHSCOREMANAGER::Stop() {
  SetRender(0);
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_HIGHSCORE, 0);
}
