/*
 * Builds the HUD's texts, hints, cards and dial once, then changes what is seen mostly by
 * switching render flags on those nodes. Show picks the set that suits the board, a minigame,
 * practice or the demo. SetTime turns seconds into hand angles, warning digits and sounds, while
 * Move runs what depends on frame time: the pulses, the expired dial's track, the 3-2-1 countdown
 * and the demo timeout. The two share bTimeExpired and fTimerWave, so the dial needs both to be
 * called. Card calls pass straight to HUDCardQuad, and EndMinigame hides the shared nodes again
 * for the next user.
 */
#include "CommonLib/CL_HudManager.h"

#include <cmath>
#include <cstring>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Viewport.h"

CL_HUDMANAGER* CL_HudManager = nullptr;

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kDegree = 0.0174532925f;
constexpr float kTimerScale = 0.66f;
constexpr float kAttractSeconds = 30.0f;
constexpr float kTimeY = -176.0f;

// The dial's warning digits, then its three round-number marks.
const char* const kTimerDigitNames[HUD_NUMTIMERDIGITS] = {"1", "2", "3", "4", "5", "60", "90", "120"};

// Gives null when there is no font manager, so text pointers in this class may be null and are
// used through SetShown, Attach and PlaceText or after a check.
CL_SHADOWFONTSTRING* NewText(int size) {
  return CL_FontManager ? CL_FontManager->CreateShadowFontString(size, 0) : nullptr;
}

void SetShown(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}

void Attach(JUX::NODE* parent, JUX::NODE* child) {
  if (child) *parent += child;
}

void PlaceText(CL_SHADOWFONTSTRING* s, float x, float y) {
  if (s) s->Transform.SetTranslation(x, y, 0);
}

void PlaySound(BCOMMONA member) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(member, 0, 1.0f, 1.0f);
}

// A HUD hint: hidden until asked for, its caption 20 units right of the glyph.
CL_BUTTONHELP* NewHint(CONTROLLERBUTTON button, int textId, BUTTONHELP_POS place) {
  auto* h = new CL_BUTTONHELP(button, Data_GetDataTextString(textId), place, 20.0f);
  h->SetRender(0);
  return h;
}

// Minigames that show their clock as a text of their own, and those that show none.
bool ClockAsTextOnly(int mg) { return mg == 21 || mg == 26; }
// Show tests this before ClockAsTextOnly; for these minigames both the time text and the dial's
// holder are switched off.
bool NoClock(int mg) { return mg == 1 || mg == 11 || mg == 22; }

}  // namespace

CL_HUDMANAGER::CL_HUDMANAGER()
    : ViewportPtr(nullptr), fsTime(nullptr), iScores{}, IsHighScore{}, ScoreEffectTime(0), fltAttractPulseTime(0),
      CL_ButtonHelp{}, CL_ButtonHelpPractice(nullptr), CL_ButtonHelpAttract(nullptr), HUDCardQuad(nullptr),
      ObjectsBehindScores(nullptr), objPlayersHolder(nullptr), CountdownIsDone(0), CountdownIsActive(0),
      fsCountdown(nullptr), CountdownTimer(0), WarningsDone{}, pTimer(nullptr), pTimerHolder(nullptr),
      pHandBig(nullptr), pHandSmall(nullptr), pTimerAnim(nullptr), bTimeExpired(0), fTimerWave(0), pTimerDigit{},
      fAttractModeTimer(0), fsUserString{}, fsScoreString{} {
  Load();
}

// The global is cleared only when it points at this HUD, so destroying a second instance leaves
// the registered one reachable. The constructor does not set the global; whoever makes the HUD
// does.
CL_HUDMANAGER::~CL_HUDMANAGER() {
  if (CL_HudManager == this) CL_HudManager = nullptr;
}

void CL_HUDMANAGER::Load() {
  // Built once; a HUD made before the viewports exist still builds its tree.
  if (ViewportPtr || ObjectsBehindScores) return;
  if (CL_ViewportManager) {
    ViewportPtr = CL_ViewportManager->GetViewport(VIEWPORTSLOT_HUD, 1);
    // The viewport stays disabled until Show(1), so the tree can be built with nodes whose render
    // flags are already on.
    if (ViewportPtr) ViewportPtr->Flags &= ~JUX::VIEWPORT_ENABLED;
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_HUD, this);
  }

  ObjectsBehindScores = new JUX::OBJECT;
  objPlayersHolder = new JUX::OBJECT;
  *this += ObjectsBehindScores;
  *this += objPlayersHolder;
  HUDCardQuad = new CL_HUDCARDQUAD;
  *objPlayersHolder += HUDCardQuad;

  for (CL_SHADOWFONTSTRING*& s : fsUserString) {
    s = NewText(HUD_USERSTRINGSIZE);
    SetShown(s, 0);
    Attach(this, s);
  }
  for (CL_SHADOWFONTSTRING*& s : fsScoreString) {
    s = NewText(32);
    SetShown(s, 0);
    Attach(this, s);
  }
  fsTime = NewText(64);
  Attach(this, fsTime);

  CL_ButtonHelpPractice = NewHint(CONTROLLERBUTTON_PR, DATASTRING_BUTTONHELP_BH_ENDPRACTICE, BUTTONHELP_POS_CENTER);
  CL_ButtonHelpPractice->Transform.SetTranslation(0, 180, 0);
  CL_ButtonHelpAttract = NewHint(CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_ENDATTRACT, BUTTONHELP_POS_RIGHT);
  *this += CL_ButtonHelpPractice;
  *this += CL_ButtonHelpAttract;

  fsCountdown = NewText(64);
  CountdownTimer = 0;
  CountdownIsActive = 0;
  SetShown(fsCountdown, 0);
  Attach(this, fsCountdown);

  static const BUTTONHELP_POS kHintPlaces[HUD_NUMBUTTONHELPS] = {BUTTONHELP_POS_LEFT, BUTTONHELP_POS_CENTER,
                                                                  BUTTONHELP_POS_RIGHT};
  for (int i = 0; i < HUD_NUMBUTTONHELPS; ++i) {
    CL_ButtonHelp[i] = NewHint(CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_PLAY, kHintPlaces[i]);
    *this += CL_ButtonHelp[i];
  }

  // The dial must be animated: its expiry plays on its track.
  pTimerAnim = JUX::CheckedCast<JUX::ANIMCONTROL>(
      CL_AssetManager ? CL_AssetManager->GetAssetAnimCtrl(BCOMMON_COMMON_HUDTIMER) : nullptr);
  // Both pointers name the same node: pTimer serves for tree, scale and visibility, pTimerAnim for
  // the animation time.
  pTimer = pTimerAnim;
  pHandBig = CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_HUDBIGHAND) : nullptr;
  pHandSmall = CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_HUDSMALLHAND) : nullptr;
  pTimerHolder = new JUX::OBJECT;
  *pTimerHolder += pTimer;
  *this += pTimerHolder;
  Attach(pTimer, pHandBig);
  Attach(pTimer, pHandSmall);
  // The resting size sits on the holder because Move rewrites the scale of pTimer every frame for
  // the warning pulse; a size set on pTimer would be lost.
  pTimerHolder->Transform.SetScale(kTimerScale);

  // Runs before the digits are looked up, which works because pTimerDigit still holds nulls and
  // SetShown skips them. A value above 5 also clears WarningsDone and plays no sound.
  SetTime(60.0f);
  fTimerWave = 0;
  for (int d = 0; d < HUD_NUMTIMERDIGITS; ++d) {
    pTimerDigit[d] = JUX::DynamicCast<JUX::OBJECT>(pTimer->FindName(kTimerDigitNames[d]));
    SetShown(pTimerDigit[d], 0);
  }
}

void CL_HUDMANAGER::Show(int on) {
  // Any slide is stopped and the cards are hidden on every call, even when showing; only the board
  // branch below turns them on again.
  HUDCardQuad->StartCardSlide(0);
  SetShown(HUDCardQuad, 0);
  if (!on) {
    if (ViewportPtr) ViewportPtr->Flags &= ~JUX::VIEWPORT_ENABLED;
    return;
  }
  // Owners are assigned before the viewport is enabled, so the cards never come up with those of
  // an earlier show.
  SetCurCharacters();
  if (ViewportPtr) ViewportPtr->Flags |= JUX::VIEWPORT_ENABLED;

  CL_GAMEINFO* gi = CL_GameInfo;
  if (gi && gi->GetGameState() == GAMESTATE_BOARD) {
    SetShown(HUDCardQuad, 1);
    SetShown(objPlayersHolder, 1);
    PlaceText(fsTime, 0, kTimeY);
    SetShown(fsTime, 0);
    SetShown(CL_ButtonHelpPractice, 0);
    SetShown(CL_ButtonHelpAttract, 0);
    SetShown(pTimerHolder, 0);
    return;
  }

  // Without game info the index is -1, which matches no special case, so both the text and the
  // dial are shown.
  const int mg = gi ? gi->GetCurMinigame() : -1;
  if (NoClock(mg)) {
    SetShown(fsTime, 0);
    SetShown(pTimerHolder, 0);
  } else if (ClockAsTextOnly(mg)) {
    SetShown(fsTime, 1);
    SetShown(pTimerHolder, 0);
  } else {
    SetShown(fsTime, 1);
    SetShown(pTimerHolder, 1);
  }

  if (gi && gi->GetIsPractice()) {
    SetShown(CL_ButtonHelpPractice, 1);
    SetShown(CL_ButtonHelpAttract, 0);
    SetShown(HUDCardQuad, 0);
    return;
  }
  if (gi && gi->GetPlayState() == PLAYSTATE_ATTRACT) {
    // Restarts the demo's time limit on each show. The timer is 0 after construction, so without
    // this Move would ask to quit on its first frame in the attract state.
    fAttractModeTimer = kAttractSeconds;
    SetShown(CL_ButtonHelpAttract, 1);
  } else {
    SetShown(CL_ButtonHelpAttract, 0);
  }
  SetShown(CL_ButtonHelpPractice, 0);
  const float* coords = gi ? gi->GetMinigameHUDCoords(static_cast<MINIGAMEINDEX>(mg)) : nullptr;
  // Elements 0 and 1 place the dial and element 16 is the x of the time text, so a table that is
  // not null must hold at least 17 floats. With no table the dial stays where it was and the text
  // goes to x 0.
  if (coords) pTimerHolder->Transform.SetTranslation(coords[0], coords[1], 0);
  SetShown(HUDCardQuad, 0);
  PlaceText(fsTime, coords ? coords[16] : 0.0f, kTimeY);
}

// Each hand is reset to identity before turning, so the angles are absolute and do not add up over
// calls. Angles are in radians.
void CL_HUDMANAGER::SetHandAngles(float smallAngle, float bigAngle) {
  if (pHandSmall) {
    pHandSmall->Transform.SetIdentity();
    pHandSmall->Transform.RotateZ(smallAngle);
  }
  if (pHandBig) {
    pHandBig->Transform.SetIdentity();
    pHandBig->Transform.RotateZ(bigAngle);
  }
}

void CL_HUDMANAGER::ShowDigit(int digit) {
  for (int d = 0; d < HUD_NUMTIMERDIGITS; ++d) SetShown(pTimerDigit[d], d == digit);
}

// Sets the dial and the visibility of fsTime but not its wording; the caller prints that through
// GetTimeFontString. Show controls pTimerHolder, this controls pTimer inside it, so the dial is
// seen only when both are on.
void CL_HUDMANAGER::SetTime(float t) {
  // Truncation toward zero: from -1.9 to 0.1 the clock reads 0.
  // A clock value far out of range (or not a number) must not overflow the
  // conversion: below zero it hides the clock, above it reads many seconds.
  if (!(t > -100.0f)) t = -100.0f;
  if (t > 1.0e6f) t = 1.0e6f;
  const int s = static_cast<int>(t + 0.9f);
  if (s < 0) {
    SetShown(pTimer, 0);
    SetShown(fsTime, 0);
    bTimeExpired = 1;
    return;
  }
  SetShown(fsTime, 1);
  SetShown(pTimer, 1);
  SetShown(pHandBig, s > 5);
  SetShown(pHandSmall, s > 5);
  // The small hand turns 3 degrees per whole second, a full circle in 120. The big hand turns once
  // a second from the fraction. At t = 59.5, s is 60: the small hand stands at 180 - 90 = 90
  // degrees and the big one at -0.5 turn, or -180.
  SetHandAngles(s * 3.0f * kDegree - 90.0f * kDegree, (t - s) * kTwoPi);

  if (s > 5) {
    // Going above 5 rearms the warnings, so a clock set back up will warn again. At t = 5.2, s is
    // 6 and this branch runs; at t = 5.0, s is 5 and the first warning sounds.
    for (int& w : WarningsDone) w = 0;
    // No index equals -1, so this hides every digit.
    ShowDigit(-1);
  } else if (s >= 0 && !WarningsDone[s]) {
    if (s > 0) {
      PlaySound(BCOMMONA_COMMON_TIMEWARNING);
      fTimerWave = kTwoPi;
      // Digit "1" is at index 0, so second 5 shows index 4.
      ShowDigit(s - 1);
    } else {
      // Must come before the expiry sound, which it would otherwise cut off.
      if (CL_AudioManager) CL_AudioManager->StopAllSounds();
      PlaySound(BCOMMONA_COMMON_TIMEEXPIRES);
    }
    // SetTime may be called many times within one second; the mark makes sound, pulse and digit
    // change happen once. The index is in range because s is 0 to 5 here.
    WarningsDone[s] = 1;
  }
  bTimeExpired = s <= 0;
}

void CL_HUDMANAGER::SetTimerScale(float s) {
  if (pTimer) pTimer->Transform.SetScale(s);
}

void CL_HUDMANAGER::Move(float dt) {
  if (CL_ButtonHelpAttract->GetRender()) {
    fltAttractPulseTime += kTwoPi * dt;
    while (fltAttractPulseTime >= kTwoPi) fltAttractPulseTime -= kTwoPi;
    // Alpha swings between 0.5 and 1.0 once a second.
    SetObjectAlpha(CL_ButtonHelpAttract, 0.75f + 0.25f * std::sin(fltAttractPulseTime));
  }

  // The last step usually takes the wave below zero; resetting it here ends the pulse.
  if (fTimerWave < 0.0f || fTimerWave > kTwoPi) fTimerWave = 0;
  if (fTimerWave > 0.0f) {
    // The absolute sine gives two swells, up to 1.25, as the wave runs from a full turn to 0. At 8
    // radians a second that lasts about 0.79 seconds.
    SetTimerScale(1.0f + 0.25f * std::fabs(std::sin(fTimerWave)));
    fTimerWave -= 8.0f * dt;
  } else {
    SetTimerScale(1.0f);
  }

  if (bTimeExpired) {
    if (pTimerAnim) pTimerAnim->AddTime(dt);
    SetHandAngles(-90.0f * kDegree, 0.0f);
    // SetTime does not change the digits at second 0, so the "1" from the last warning is taken
    // off here.
    SetShown(pTimerDigit[0], 0);
  } else if (pTimerAnim) {
    // Keeps the track at its start while time remains, so the expiry plays from the beginning.
    pTimerAnim->SetTime(0);
  }

  if (CountdownIsActive) {
    // Rounding up shows each number for its whole second: going from 2.01 to 1.99 changes 3 to 2,
    // which reprints the text and sounds once. A frame long enough to skip a number still sounds
    // only once.
    const int before = static_cast<int>(std::ceil(CountdownTimer));
    CountdownTimer -= dt;
    if (CountdownTimer <= 0.0f) {
      CountdownTimer = 0;
      CountdownIsActive = 0;
      CountdownIsDone = 1;
      SetShown(fsCountdown, 0);
    } else {
      const int now = static_cast<int>(std::ceil(CountdownTimer));
      if (now != before) {
        if (fsCountdown) fsCountdown->Printf("\x0c<F3>%d", now);
        PlaySound(BCOMMONA_COMMON_TIMEWARNING);
      }
    }
  }

  CL_GAMEINFO* gi = CL_GameInfo;
  if (gi && gi->GetPlayState() == PLAYSTATE_ATTRACT) {
    fAttractModeTimer -= dt;
    if (fAttractModeTimer < 0.0f) {
      gi->SetQuitFromPause(1);
      // Pushes the timer far away so that the quit is not requested again every frame.
      fAttractModeTimer = 9999.0f;
    }
  }

  JUX::NODE::Move(dt);
}

void CL_HUDMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }

// Ties all count as high. The threshold is at least 1, so with all scores at 0 nobody is marked;
// 5, 5, 2, 0 marks the first two. Every score setter ends here to keep IsHighScore in step.
void CL_HUDMANAGER::SelectHighScores() {
  int m = 0;
  for (int s : iScores)
    if (s > m) m = s;
  if (m == 0) m = 1;
  for (int i = 0; i < HUD_NUMPLAYERS; ++i) IsHighScore[i] = iScores[i] >= m;
}

void CL_HUDMANAGER::SetScore(int player, int score) {
  if (player >= 0 && player < HUD_NUMPLAYERS) iScores[player] = score;
  SelectHighScores();
}

void CL_HUDMANAGER::SetScores(const int* scores) {
  if (scores) std::memcpy(iScores, scores, sizeof iScores);
  SelectHighScores();
}

void CL_HUDMANAGER::ResetScores() {
  std::memset(iScores, 0, sizeof iScores);
  SelectHighScores();
}

// An out-of-range player gives 0, the same as a real score of 0.
int CL_HUDMANAGER::GetScore(int player) { return player >= 0 && player < HUD_NUMPLAYERS ? iScores[player] : 0; }

int CL_HUDMANAGER::GetIsHighScore(int player) {
  return player >= 0 && player < HUD_NUMPLAYERS ? IsHighScore[player] : 0;
}

void CL_HUDMANAGER::SetButtonHelp(int index, CONTROLLERBUTTON button, const char* text) {
  if (index < 0) {
    for (CL_BUTTONHELP* h : CL_ButtonHelp) SetShown(h, 0);
    return;
  }
  if (index >= HUD_NUMBUTTONHELPS) return;
  CL_BUTTONHELP* h = CL_ButtonHelp[index];
  if (!h) return;
  if (button == CONTROLLERBUTTON_NULL) {
    SetShown(h, 0);
    return;
  }
  SetShown(h, 1);
  h->SetButton(button);
  // Printed through "%s" so a percent sign in the text is not read as a format. With null text the
  // hint keeps its earlier caption.
  if (text && h->GetCaptionPtr()) h->GetCaptionPtr()->Printf("%s", text);
}

void CL_HUDMANAGER::SetCurCharacters() {
  for (int i = 0; i < 4; ++i) HUDCardQuad->HUDCard[i]->SetOwner(i, 0);
}

// An object still attached when EndMinigame runs is normally deleted there, so a caller that wants
// to keep it must take it off first.
void CL_HUDMANAGER::AddObjectBehindScores(JUX::OBJECT* obj) {
  if (obj) *ObjectsBehindScores += obj;
}

void CL_HUDMANAGER::RemoveObjectBehindScores(JUX::OBJECT* obj) {
  if (obj) *ObjectsBehindScores -= obj;
}

void CL_HUDMANAGER::SetActiveCard(int n) { HUDCardQuad->SetActiveCard(n); }
void CL_HUDMANAGER::StartCardSlide(int dir) { HUDCardQuad->StartCardSlide(dir); }
void CL_HUDMANAGER::StartHypno(int hypnotizer) { HUDCardQuad->SetHypno(hypnotizer); }
void CL_HUDMANAGER::MoveHypnoSelected(int step) { HUDCardQuad->MoveHypnoSelected(step); }
int CL_HUDMANAGER::GetChosenHypnoPlayer() { return HUDCardQuad->GetChosenHypnoPlayer(); }
void CL_HUDMANAGER::StopHypno() { HUDCardQuad->EndHypno(); }

// The text is blanked as well as hidden, because Show(1) can turn it on before a new time is
// printed.
void CL_HUDMANAGER::ClearTimeFontString() {
  if (!fsTime) return;
  fsTime->Printf(" ");
  fsTime->SetRender(0);
}

void CL_HUDMANAGER::HideUserStrings() {
  for (CL_SHADOWFONTSTRING* s : fsUserString) SetShown(s, 0);
}

void CL_HUDMANAGER::HideScoreStrings() {
  for (CL_SHADOWFONTSTRING* s : fsScoreString) SetShown(s, 0);
}

// Scores are left alone; ResetScores clears them. A countdown cut short here does not set
// CountdownIsDone.
void CL_HUDMANAGER::EndMinigame() {
  // What a minigame left behind the scores goes with it: its models came from
  // the minigame's archives, which are closed by now.
  while (JUX::NODE* c = ObjectsBehindScores->Child()) {
    // When the first child is flagged as an instance and has a child, that inner node is the one
    // to remove and delete.
    JUX::NODE* n = (c->GetNodeFlags() & JUX::NODEFLAG_INSTANCE) && c->Child() ? c->Child() : c;
    *ObjectsBehindScores -= n;
    // If the removal did not change the first child, the loop would never end, so it stops without
    // deleting the node.
    if (ObjectsBehindScores->Child() == c) break;  // not ours to take off
    n->Delete();
  }
  HideUserStrings();
  HideScoreStrings();
  ClearTimeFontString();
  SetShown(pTimerHolder, 0);
  CountdownIsActive = 0;
  CountdownTimer = 0;
  SetShown(fsCountdown, 0);
  SetButtonHelp(-1, CONTROLLERBUTTON_NULL, nullptr);
  SetShown(CL_ButtonHelpPractice, 0);
  SetShown(CL_ButtonHelpAttract, 0);
  Show(0);
}

void CL_HUDMANAGER::StartCountdown() {
  CountdownTimer = 3.0f;
  CountdownIsActive = 1;
  CountdownIsDone = 0;
  if (fsCountdown) {
    // The 3 is printed here without a sound, since Move only prints and sounds on a change of
    // number.
    fsCountdown->Printf("\x0c<F3>%d", 3);
    fsCountdown->SetRender(1);
  }
}
