// The audio interface: a 5 ms buffer clock. Headless it is a timed event on the
// virtual clock; on the desktop the host's audio thread runs it as it needs
// samples (or, without an audio device, a timed event on the real clock).
#include "Sdk/ai.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Sdk/backend.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/restart.h"

#if ZORVEL_HAVE_SDL2
// Sdk/desktop/DesktopAudio.cpp: opens the host device; pull runs buffers as needed.
bool SdkDesktopAudioOpen(int channels, void (*pull)(s16* out, int frames));
#endif

namespace {
bool gInit = false;
std::atomic<bool> gRunning{false};
bool gHostDevice = false;
AIDCallback gCallback = nullptr;
const s16* gDmaBuffer = nullptr;
u32 gDmaBytes = 0;
u32 gRate = AI_SAMPLERATE_32KHZ;
u8 gStreamVolL = 0;
u8 gStreamVolR = 0;
u32 gSoundMode = OS_SOUND_MODE_STEREO;
OSTime gNextTick = 0;
int gEvent = 0;
u64 gFrames = 0;

std::vector<s16>& Capture() {
  static std::vector<s16>* v = [] {
    SdkHostScope host;
    return new std::vector<s16>();
  }();
  return *v;
}
std::string* gCaptureFile = nullptr;
bool gCaptureEnabled = true;
bool CaptureOn() { return (SdkIsHeadless() && gCaptureEnabled) || gCaptureFile; }

// Buffers already produced but not yet taken by the host device.
s16 gPending[AI_FRAME_SAMPLES * 2];
#if ZORVEL_HAVE_SDL2
int gDeviceChannels = 2;
#endif
int gPendingFrames = 0;
int gPendingPos = 0;

OSTime PeriodTicks() { return static_cast<OSTime>(OS_TIMER_CLOCK) / 200; }

// One buffer period: the callback prepares the next buffer, which is played.
void RunBuffer() {
  BOOL level = OSDisableInterrupts();
  gDmaBuffer = nullptr;
  gDmaBytes = 0;
  if (gCallback) gCallback();
  int frames = static_cast<int>(gDmaBytes / 4);
  if (frames > AI_FRAME_SAMPLES) frames = AI_FRAME_SAMPLES;
  if (gDmaBuffer && frames > 0) {
    std::memcpy(gPending, gDmaBuffer, static_cast<size_t>(frames) * 4);
  } else {
    frames = AI_FRAME_SAMPLES;
    std::memset(gPending, 0, sizeof gPending);
  }
  gPendingFrames = frames;
  gPendingPos = 0;
  ++gFrames;
  if (CaptureOn()) {
    SdkHostScope host;
    Capture().insert(Capture().end(), gPending, gPending + frames * 2);
  }
  OSRestoreInterrupts(level);
}

void Tick(void*) {
  gEvent = 0;
  if (!gRunning) return;
  RunBuffer();
  gNextTick += PeriodTicks();
  gEvent = SdkScheduleEvent(gNextTick, Tick, nullptr);
}

#if ZORVEL_HAVE_SDL2
// The host audio thread: interrupt level while it runs buffers.
void Pull(s16* out, int frames) {
  // The device keeps the channels it was opened with; a later change of the
  // sound mode to mono is heard as the same mix on both sides.
  bool deviceMono = gDeviceChannels == 1;
  bool mono = gSoundMode == OS_SOUND_MODE_MONO;
  while (frames > 0) {
    if (gPendingPos >= gPendingFrames) {
      if (!gRunning) {
        std::memset(out, 0, static_cast<size_t>(frames) * (deviceMono ? 2 : 4));
        return;
      }
      RunBuffer();
    }
    int n = gPendingFrames - gPendingPos;
    if (n > frames) n = frames;
    const s16* src = gPending + gPendingPos * 2;
    for (int i = 0; i < n; ++i) {
      s16 l = src[2 * i], r = src[2 * i + 1];
      if (deviceMono) {
        *out++ = static_cast<s16>((l + r) / 2);
      } else if (mono) {
        *out++ = static_cast<s16>((l + r) / 2);
        *out++ = static_cast<s16>((l + r) / 2);
      } else {
        *out++ = l;
        *out++ = r;
      }
    }
    gPendingPos += n;
    frames -= n;
  }
}
#endif

void WriteLe(FILE* f, u32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}
}  // namespace

void AIInit(u8*) { gInit = true; }
BOOL AICheckInit() { return gInit; }
void AIReset() {
  AIStopDMA();
  gInit = false;
}

AIDCallback AIRegisterDMACallback(AIDCallback callback) {
  BOOL level = OSDisableInterrupts();
  AIDCallback old = gCallback;
  gCallback = callback;
  OSRestoreInterrupts(level);
  return old;
}

void AIInitDMA(uintptr_t start_addr, u32 length) {
  gDmaBuffer = reinterpret_cast<const s16*>(start_addr);
  gDmaBytes = length;
}

void AIStartDMA() {
  BOOL level = OSDisableInterrupts();
  if (!gRunning) {
    gRunning = true;
#if ZORVEL_HAVE_SDL2
    if (!SdkIsHeadless() && !gHostDevice) {
      gDeviceChannels = gSoundMode == OS_SOUND_MODE_MONO ? 1 : 2;
      gHostDevice = SdkDesktopAudioOpen(gDeviceChannels, Pull);
      // The device thread outlives main: from exit on it plays silence and no
      // longer runs the audio frames.
      if (gHostDevice) std::atexit([] { gRunning = false; });
    }
#endif
    if (!gHostDevice) {
      gNextTick = OSGetTime() + PeriodTicks();
      gEvent = SdkScheduleEvent(gNextTick, Tick, nullptr);
    }
  }
  OSRestoreInterrupts(level);
}

void AIStopDMA() {
  BOOL level = OSDisableInterrupts();
  gRunning = false;
  if (gEvent) SdkCancelEvent(gEvent);
  gEvent = 0;
  OSRestoreInterrupts(level);
}

u32 AIGetDMABytesLeft() { return gDmaBytes; }
void AISetDSPSampleRate(u32 rate) { gRate = rate; }
u32 AIGetDSPSampleRate() { return gRate; }
void AISetStreamVolLeft(u8 volume) { gStreamVolL = volume; }
void AISetStreamVolRight(u8 volume) { gStreamVolR = volume; }
u8 AIGetStreamVolLeft() { return gStreamVolL; }
u8 AIGetStreamVolRight() { return gStreamVolR; }

u32 OSGetSoundMode() { return gSoundMode; }
void OSSetSoundMode(u32 mode) { gSoundMode = mode ? OS_SOUND_MODE_STEREO : OS_SOUND_MODE_MONO; }

namespace {

u32 Le(const u8* p, int bytes) {
  u32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Reads back a file SdkAudioWriteWav wrote (16-bit PCM at 32 kHz, one or two
// channels, the data right after the format) as stereo pairs; anything else is
// left alone.
void ReadWavSamples(const char* path, std::vector<s16>* out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return;
  u8 h[44];
  bool ok = std::fread(h, 1, sizeof h, f) == sizeof h && !std::memcmp(h, "RIFF", 4) && !std::memcmp(h + 8, "WAVEfmt ", 8) &&
            Le(h + 16, 4) == 16 && Le(h + 20, 2) == 1 && Le(h + 24, 4) == 32000 && Le(h + 34, 2) == 16 &&
            !std::memcmp(h + 36, "data", 4);
  u32 channels = ok ? Le(h + 22, 2) : 0;
  if (channels == 1 || channels == 2) {
    long start = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    long end = std::ftell(f);
    std::fseek(f, start, SEEK_SET);
    size_t bytes = std::min<size_t>(Le(h + 40, 4), end > start ? static_cast<size_t>(end - start) : 0);
    std::vector<u8> data(bytes / (2 * channels) * (2 * channels));
    data.resize(std::fread(data.data(), 1, data.size(), f) / (2 * channels) * (2 * channels));
    for (size_t i = 0; i < data.size(); i += 2 * channels) {
      s16 left = static_cast<s16>(Le(&data[i], 2));
      s16 right = channels == 2 ? static_cast<s16>(Le(&data[i + 2], 2)) : left;
      out->push_back(left);
      out->push_back(right);
    }
  }
  std::fclose(f);
}

}  // namespace

void SdkAudioSetCaptureEnabled(bool enabled) { gCaptureEnabled = enabled; }
bool SdkAudioHeard() { return gHostDevice || CaptureOn(); }

u64 SdkAudioCaptureFrames() { return Capture().size() / 2; }
const s16* SdkAudioCaptureData() { return Capture().data(); }
void SdkAudioCaptureClear() {
  BOOL level = OSDisableInterrupts();
  SdkHostScope host;
  Capture().clear();
  OSRestoreInterrupts(level);
}
u64 SdkAudioFrameCount() { return gFrames; }

bool SdkAudioWriteWav(const char* path) {
  SdkHostScope host;
  BOOL level = OSDisableInterrupts();
  std::vector<s16> samples = Capture();
  OSRestoreInterrupts(level);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool mono = gSoundMode == OS_SOUND_MODE_MONO;
  u32 channels = mono ? 1 : 2;
  u32 frames = static_cast<u32>(samples.size() / 2);
  u32 dataBytes = frames * channels * 2;
  std::fwrite("RIFF", 1, 4, f);
  WriteLe(f, 36 + dataBytes, 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  WriteLe(f, 16, 4);
  WriteLe(f, 1, 2);  // PCM
  WriteLe(f, channels, 2);
  WriteLe(f, 32000, 4);
  WriteLe(f, 32000 * channels * 2, 4);
  WriteLe(f, channels * 2, 2);
  WriteLe(f, 16, 2);
  std::fwrite("data", 1, 4, f);
  WriteLe(f, dataBytes, 4);
  for (u32 i = 0; i < frames; ++i) {
    if (mono) {
      WriteLe(f, static_cast<u16>((samples[2 * i] + samples[2 * i + 1]) / 2), 2);
    } else {
      WriteLe(f, static_cast<u16>(samples[2 * i]), 2);
      WriteLe(f, static_cast<u16>(samples[2 * i + 1]), 2);
    }
  }
  bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

void SdkAudioSetCaptureFile(const char* path) {
  SdkHostScope host;
  delete gCaptureFile;
  gCaptureFile = path ? new std::string(path) : nullptr;
  // After a console reset the file holds what the last image played: the
  // capture goes on from there, so the run's file holds the whole run.
  if (gCaptureFile && SdkCarried().audioContinues) ReadWavSamples(path, &Capture());
}

bool SdkAudioHasCaptureFile() { return gCaptureFile != nullptr; }

bool SdkAudioFinish() {
  if (!gCaptureFile) return true;
  bool ok = SdkAudioWriteWav(gCaptureFile->c_str());
  if (!ok) OSReport("audio: cannot write %s\n", gCaptureFile->c_str());
  return ok;
}
