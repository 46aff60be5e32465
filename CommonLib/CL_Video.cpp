#include "CommonLib/CL_Video.h"

#include <cstdio>
#include <cstring>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameData.h"
#include "Sdk/pad.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"

void (*gPlayAVideoHook)(int index) = nullptr;

namespace {

int boolHumansOnly = 0;    // only the pads of people may stop the movie
int boolVideoAborted = 0;  // a button stopped the movie
int boolVideoFF = 0;       // the stop asked for the next clip (Z)
int boolVideoRew = 0;      // the stop asked for the previous clip (A)
int framesShown = 0;       // frames of the last movie that reached the screen

}  // namespace

int PlayAVideo(int index, int humansOnly) {
  boolHumansOnly = humansOnly;
  boolVideoFF = boolVideoAborted = boolVideoRew = 0;
  framesShown = 0;
  if (gPlayAVideoHook) gPlayAVideoHook(index);
  const char* name = Data_GetVideoFileName(index);
  if (!name) {
    std::fprintf(stderr, "PlayAVideo: no movie %d\n", index);
    return 0;
  }
  // The player takes a writable name.
  char file[64];
  std::snprintf(file, sizeof file, "%s", name);
  JUX::PlayVideo(file, VideoCheckForButton);
  return boolVideoAborted;
}

int VideoCheckForButton(int /*frame*/) {
  ++framesShown;
  CL_CONTROLLERMANAGER* cm = CL_ControllerManager;
  // With no person at the pads at all, every pad counts.
  const bool anyHuman = cm && cm->GetNumHumans() != 0;
  for (int pad = 0; pad < 4; ++pad) {
    if (boolHumansOnly && cm && !cm->GetIsHuman(pad) && anyHuman) continue;
    const u32 pressed = JUX::gController[pad].ButtonP;
    if (!pressed) continue;
    boolVideoAborted = 1;
    if (pressed & PAD_TRIGGER_Z)
      boolVideoFF = 1;
    else if (pressed & PAD_BUTTON_A)
      boolVideoRew = 1;
    return 1;
  }
  return 0;
}

int PlayCheatVideos() {
  int clip = 0;
  // Clips that showed nothing in a row (missing or bad files): once a whole
  // round of them has failed there is nothing to watch, and the loop is left
  // rather than spun for ever without a frame or a chance to press a button.
  int unplayable = 0;
  for (;;) {
    PlayAVideo(VIDEO_FIRSTBONUSCLIP + clip, 0);
    unplayable = framesShown ? 0 : unplayable + 1;
    if (unplayable >= VIDEO_NUMBONUSCLIPS) return 1;
    if (boolVideoAborted && !boolVideoFF) {
      if (!boolVideoRew) return 1;
      clip = clip == 0 ? VIDEO_NUMBONUSCLIPS - 1 : clip - 1;
      continue;
    }
    clip = clip == VIDEO_NUMBONUSCLIPS - 1 ? 0 : clip + 1;
  }
}

int Video_GetAborted() { return boolVideoAborted; }
int Video_GetFastForward() { return boolVideoFF; }
int Video_GetRewind() { return boolVideoRew; }
int Video_GetFramesShown() { return framesShown; }
