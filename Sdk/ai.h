// The audio interface: the DMA that plays the DSP's output at 32 kHz, one 5 ms
// buffer at a time, and the disc's own audio stream volumes. Headless, the DMA
// runs on the virtual clock (interleaved in time order with the retrace) and
// every sample it plays is captured; on the desktop the host's audio device pulls
// the samples and its thread is interrupt level.
#pragma once
#include <cstdint>

#include "Sdk/types.h"

#define AI_SAMPLERATE_32KHZ 0
#define AI_SAMPLERATE_48KHZ 1
// One DMA buffer: 160 stereo frames of 16-bit samples, 5 ms at 32 kHz.
#define AI_FRAME_SAMPLES 160
#define AI_FRAME_BYTES (AI_FRAME_SAMPLES * 4)

using AIDCallback = void (*)();

void AIInit(u8* stack);
BOOL AICheckInit();
void AIReset();
// Called at interrupt level at the start of each buffer period; it hands the next
// buffer over with AIInitDMA.
AIDCallback AIRegisterDMACallback(AIDCallback callback);
void AIInitDMA(uintptr_t start_addr, u32 length);
void AIStartDMA();
void AIStopDMA();
u32 AIGetDMABytesLeft();
void AISetDSPSampleRate(u32 rate);
u32 AIGetDSPSampleRate();
void AISetStreamVolLeft(u8 volume);
void AISetStreamVolRight(u8 volume);
u8 AIGetStreamVolLeft();
u8 AIGetStreamVolRight();

// The console's sound setting (kept by the OS in the console's settings).
#define OS_SOUND_MODE_MONO 0u
#define OS_SOUND_MODE_STEREO 1u
u32 OSGetSoundMode();
void OSSetSoundMode(u32 mode);

// Host side: the capture of everything the DMA played (interleaved left, right).
// Headless runs capture unless told not to; the desktop captures only when a
// file is set.
void SdkAudioSetCaptureEnabled(bool enabled);
// Whether the buffers the audio frames make are played or kept (a host device,
// or a capture); when not, the mixer only moves its voices on.
bool SdkAudioHeard();
u64 SdkAudioCaptureFrames();
const s16* SdkAudioCaptureData();
void SdkAudioCaptureClear();
// The capture as a 16-bit WAV at 32 kHz, stereo or mono as the sound mode says.
bool SdkAudioWriteWav(const char* path);
// The file that SdkAudioFinish writes; null for none.
void SdkAudioSetCaptureFile(const char* path);
bool SdkAudioHasCaptureFile();
// Writes the capture file when one was set. Returns false when writing failed.
bool SdkAudioFinish();
// Buffers played so far.
u64 SdkAudioFrameCount();
