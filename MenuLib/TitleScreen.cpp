/*
 * Runs a title picture with a prompt and music, then fades out and leaves the outcome in two
 * places: IsDone says the screen has finished, and the game state's PlayState says where to go
 * next. Load builds the picture, text and viewport but leaves the viewport off; Show turns it on,
 * picks the waiting time and starts the fade in. From then on Move drives everything through
 * DimMode.
 */
#include "MenuLib/TitleScreen.h"

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "MenuLib/MenuHelpers.h"

int TITLESCREEN::AttractSecondTime = 0;

namespace {
constexpr float kFadeSeconds = 0.25f;
constexpr int kAttractTextSize = 256;
}  // namespace

TITLESCREEN::TITLESCREEN() = default;

TITLESCREEN::~TITLESCREEN() { Free(); }

void TITLESCREEN::Load() {
  if (TitleBackground) return;
  TitleBackground = MenuModel(this, BSHELL_COMMON_TITLEBG, 0.0f, 0.0f);
  fsAttract = MenuText(this, kAttractTextSize, 0.0f, -180.0f);
  if (fsAttract) {
    fsAttract->SetJustifyCenter();
    fsAttract->Printf("%s", Data_GetDataTextString(DATASTRING_ATTRACT_ENDATTRACT));
  }
  if (CL_VIEWPORTMANAGER* vm = CL_ViewportManager) {
    vm->GetNewViewport(VIEWPORTSLOT_TITLESCREEN, -320.0f, 320.0f, -240.0f, 240.0f, 1.0f, 1000.0f, 1.0f, 1);
    vm->AddToViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
    vm->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
  }
}

void TITLESCREEN::Show() {
  // A negative index means no stream is held, so another Show does not restart music that is still
  // playing.
  if (MusicStreamIndex < 0 && CL_AudioManager)
    MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 1);
  IsDone = 0;
  // Read before the next line sets it; the other way round even the first visit would wait only
  // five seconds.
  AttractTimeTarget = AttractSecondTime ? kLaterAttractWait : kFirstAttractWait;
  AttractSecondTime = 1;
  DimMode = DIMMODE_UP;
  AttractTime = 0.0f;
  if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(0, kFadeSeconds, 1.0f);
  // The next main menu opens with its long camera flight.
  if (CL_GameInfo) CL_GameInfo->SkipTheLongWaitToMain = 0;
}

void TITLESCREEN::Free() {
  if (!TitleBackground) return;
  if (CL_VIEWPORTMANAGER* vm = CL_ViewportManager) {
    vm->RemoveFromViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
    vm->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
    vm->FreeViewport(VIEWPORTSLOT_TITLESCREEN);
  }
  // Children are unlinked before they are deleted. TitleBackground ends up null, which makes a
  // later Free, such as the destructor's, return at once.
  if (fsAttract) {
    *this -= fsAttract;
    fsAttract->Delete();
    fsAttract = nullptr;
  }
  *this -= TitleBackground;
  TitleBackground->Delete();
  TitleBackground = nullptr;
}

void TITLESCREEN::FadeOut() {
  DimMode = DIMMODE_DOWN;
  if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(1, kFadeSeconds, 1.0f);
}

void TITLESCREEN::Move(float dt) {
  JUX::OBJECT::Move(dt);
  // The time-out keeps counting while the picture fades: the later of A and
  // the time-out decides where the title leads.
  AttractTime += dt;
  if (AttractTime >= AttractTimeTarget) {
    FadeOut();
    if (CL_AudioManager) CL_AudioManager->StopMusicStream();
    MusicStreamIndex = -1;
    if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_ATTRACT;
    // Without this the time-out would fire again on the next frame and keep restarting the fade.
    AttractTime = 0.0f;
  }
  if (DimMode == DIMMODE_UP) {
    // There is no return here, so A already works during the fade in.
    if (!CL_ViewportManager || CL_ViewportManager->MasterDimDone()) DimMode = DIMMODE_NONE;
  } else if (DimMode == DIMMODE_DOWN) {
    // A is not read while the picture fades out.
    if (CL_ViewportManager && !CL_ViewportManager->MasterDimDone()) return;
    IsDone = 1;
    DimMode = DIMMODE_NONE;
    return;
  }
  if (CL_ControllerManager && CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_A1, -1, 0)) {
    MenuSound(BCOMMONA_COMMON_SELECT);
    FadeOut();
    // Unlike the time-out, this way out leaves the music playing.
    if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_NULL;
  }
}

void TITLESCREEN::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
