/*
 * Runs a movie as one loop on the calling thread: each pass decodes, draws, waits for a retrace,
 * flips and polls input. Around the loop, AudioInit puts a callback that queues silence on the
 * audio DMA before the player is set up, and AudioQuit puts the saved callback back after the
 * player has quit. Teardown runs in the reverse order of set-up on every way out.
 */
#include "Vorl3d/GCNVorl3D/VORLVideo.h"

#include <cstdio>
#include <cstring>

#include "Sdk/ai.h"
#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/THPSimple.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

namespace JUX {

namespace {
// Audio DMA works in 32-byte blocks, so the length must stay a multiple of 32 (960 = 30 * 32) and
// the buffers aligned to match.
constexpr u32 kSilenceBytes = 960;
alignas(32) u8 SoundBuffer[2][kSilenceBytes];
int SoundBufferNumber = 0;
AIDCallback OldDMACallBack = nullptr;
int s_audioTrack = 0;
int VideoMode = 0;
}  // namespace

// PlayVideo reads the track anew on each pass, so a change made from frameCallback applies from
// the next decoded frame.
void VIDEO_SetAudioTrackToPlay(int track) { s_audioTrack = track; }

void InitVideoMode() { VideoMode = 1; }
void TermVideoMode() { VideoMode = 0; }
int CheckVideoMode() { return VideoMode; }

// Interrupts stay off so that AudioCallback cannot flip SoundBufferNumber between its registration
// and the queuing of the first buffer.
void AudioInit() {
  BOOL level = OSDisableInterrupts();
  OldDMACallBack = AIRegisterDMACallback(AudioCallback);
  std::memset(SoundBuffer[SoundBufferNumber], 0, kSilenceBytes);
  AIInitDMA(reinterpret_cast<uintptr_t>(SoundBuffer[SoundBufferNumber]), kSilenceBytes);
  AIStartDMA();
  OSRestoreInterrupts(level);
}

void AudioCallback() {
  BOOL level = OSDisableInterrupts();
  SoundBufferNumber ^= 1;
  std::memset(SoundBuffer[SoundBufferNumber], 0, kSilenceBytes);
  AIInitDMA(reinterpret_cast<uintptr_t>(SoundBuffer[SoundBufferNumber]), kSilenceBytes);
  OSRestoreInterrupts(level);
}

void AudioQuit() {
  BOOL level = OSDisableInterrupts();
  AIRegisterDMACallback(OldDMACallBack);
  OSRestoreInterrupts(level);
}

int PlayVideo(char* file, int (*frameCallback)(int)) {
  // Remembers whether this call switched the mode on; a caller that had already done so keeps it
  // afterwards.
  bool setMode = false;
  if (!VideoMode) {
    InitVideoMode();
    setMode = true;
  }
  AudioInit();
  THPSimpleInit(THP_MODE_ALONE);
  auto undo = [setMode]() {
    THPSimpleQuit();
    AudioQuit();
    if (setMode) TermVideoMode();
  };
  if (!THPSimpleOpen(file)) {
    // A movie is never needed to go on: one that is missing or cannot be read
    // is named and skipped.
    if (file && DVDConvertPathToEntrynum(file) >= 0)
      std::fprintf(stderr, "zorvel: movie %s is damaged: its header is not a movie's; it is skipped\n", file);
    else if (file)
      std::fprintf(stderr, "zorvel: movie %s is missing from the disc; it is skipped\n", file);
    undo();
    return 0;
  }
  THPVideoInfo video;
  THPAudioInfo audio;
  THPSimpleGetVideoInfo(&video);
  THPSimpleGetAudioInfo(&audio);
  // Centres the picture: a width of 640 and a movie of 512 give x = 64. The casts keep the
  // subtraction signed.
  int x = (static_cast<int>(rmode->fbWidth) - static_cast<int>(video.xSize)) / 2;
  int y = (static_cast<int>(rmode->efbHeight) - static_cast<int>(video.ySize)) / 2;

  // A buffer that cannot be had or a first read that fails ends the movie
  // before it starts, as a missing file does.
  u8* buffer = static_cast<u8*>(VORLMalloc(THPSimpleCalcNeedMemory()));
  if (!buffer) {
    THPSimpleClose();
    undo();
    return 0;
  }
  THPSimpleSetBuffer(buffer);
  // A failed preload skips the loop but shares the full teardown below, because the file is open
  // and the buffer is held by now.
  if (THPSimplePreLoad(THP_PLAY_ONESHOT)) {
    // The loop waits until the counter passes this value, so at most one frame is shown per
    // retrace. It is taken again after each flip, so a slow pass is not made up for by faster
    // ones.
    u32 count = VIGetRetraceCount();
    bool first = true;
    for (;;) {
      VORLBeforeRender();
      s32 r = THPSimpleDecode(s_audioTrack);
      // A frame that cannot be decoded ends the movie; so does having no picture
      // to show (a movie whose first frame never decoded).
      if (r == THP_VIDEO_DECODE_FAIL) {
        std::fprintf(stderr, "zorvel: movie %s is damaged: a frame cannot be decoded; the movie ends there\n", file);
        break;
      }
      s32 f = THPSimpleDrawCurrentFrame(rmode, static_cast<u32>(x), static_cast<u32>(y), video.xSize, video.ySize);
      if (f < 0) break;
      while (VIGetRetraceCount() < count + 1) VIWaitForRetrace();
      VORLDoneRender();
      WaitFlip();
      NGCCheckDiscStatus();
      count = VIGetRetraceCount();
      // Sound starts only once the first picture has been flipped, so it cannot run ahead of the
      // image.
      if (first) {
        THPSimpleAudioStart();
        first = false;
      }
      if (r == THP_NO_READ_BUFFER) break;
      InputUpdate();
      if (frameCallback && frameCallback(f) == 1) break;
    }
  }
  // Playback and loading must stop before the buffer they work in is freed.
  THPSimpleAudioStop();
  THPSimpleLoadStop();
  THPSimpleClose();
  VORLFree(buffer);
  THPSimpleQuit();
  AudioQuit();
  VIWaitForRetrace();
  if (setMode) TermVideoMode();
  InputUpdate();
  return 0;
}

}  // namespace JUX
