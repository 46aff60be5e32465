// The audio DSP's voices: 96 hardware-style voices that read DSP ADPCM, PCM8 or
// PCM16 from ARAM with loop and end addresses, resample against 32 kHz and mix
// into the audio interface's buffer every 5 ms. A voice is acquired with a
// priority; when none is free, the lowest-priority voice below the request is
// taken away (its drop callback runs first).
#pragma once
#include "Sdk/types.h"

#define AX_MAX_VOICES 96
#define AX_PRIORITY_STACKS 32
#define AX_PRIORITY_LOWEST 1
#define AX_PRIORITY_NODROP 31
#define AX_DSP_RATE 32000

#define AX_PB_STATE_STOP 0
#define AX_PB_STATE_RUN 1
// A normal voice reloads its ADPCM history from the loop context when it loops;
// a streaming voice keeps decoding through the loop as if the data were one piece.
#define AX_PB_TYPE_NORMAL 0
#define AX_PB_TYPE_STREAM 1
#define AX_PB_FORMAT_ADPCM 0x00
#define AX_PB_FORMAT_PCM16 0x0A
#define AX_PB_FORMAT_PCM8 0x19
#define AXPBADDR_LOOP_OFF 0
#define AXPBADDR_LOOP_ON 1

// Addresses count nibbles for ADPCM and samples for PCM; the end is the last
// sample played (inclusive).
struct AXPBADDR {
  u16 loopFlag;
  u16 format;
  u32 loopAddress;
  u32 endAddress;
  u32 currentAddress;
};

struct AXPBADPCM {
  s16 a[8][2];
  u16 gain;
  u16 pred_scale;
  s16 yn1;
  s16 yn2;
};

struct AXPBADPCMLOOP {
  u16 loop_pred_scale;
  s16 loop_yn1;
  s16 loop_yn2;
};

// Linear gains of the two output channels (1.0 = unity).
struct AXPBMIX {
  float vL;
  float vR;
};

struct AXPBVE {
  float currentVolume;
};

struct AXPB {
  u16 state;
  u16 type;
  AXPBADDR addr;
  AXPBADPCM adpcm;
  AXPBADPCMLOOP adpcmLoop;
  u32 srcRatio;  // 16.16 fixed point: input samples per output sample
  AXPBMIX mix;
  AXPBVE ve;
};

using AXVoiceCallback = void (*)(void* vpb);
using AXUserCallback = void (*)();

struct AXVPB {
  AXPB pb;
  u32 index;
  u32 priority;  // 0 = free
  AXVoiceCallback callback;
  u32 userContext;
  // The DSP's working state.
  u64 acquired;  // acquisition order, for choosing among equal priorities
  u32 frac;
  s16 s0;
  s16 s1;
  u8 primed;
  u8 ended;
  u8 fresh;
  float curL;
  float curR;
  // An ADPCM voice nobody hears moves its address on without decoding: its
  // decoder state (pb.adpcm's scale and history, s0, s1) stands as it was at
  // lazyAddr, lazyCount fetches behind. SdkAXVoiceState works it out.
  u8 lazy;
  u8 loopSeen;     // a loop back among the fetches behind
  u32 lazyAddr;
  u32 lazyCount;
  u32 sinceLoop;   // fetches since the last loop back
};

void AXInit();
void AXQuit();
BOOL AXIsInit();
u32 AXGetMaxVoices();
// Null when every voice is in use at this priority or above.
AXVPB* AXAcquireVoice(u32 priority, AXVoiceCallback callback, u32 userContext);
void AXFreeVoice(AXVPB* p);
void AXSetVoicePriority(AXVPB* p, u32 priority);
void AXSetVoiceState(AXVPB* p, u16 state);
void AXSetVoiceType(AXVPB* p, u16 type);
// Sets the addresses and format; decoding restarts at the current address.
void AXSetVoiceAddr(AXVPB* p, const AXPBADDR* addr);
void AXSetVoiceAdpcm(AXVPB* p, const AXPBADPCM* adpcm);
void AXSetVoiceAdpcmLoop(AXVPB* p, const AXPBADPCMLOOP* loop);
void AXSetVoiceSrcRatio(AXVPB* p, float ratio);
void AXSetVoiceMix(AXVPB* p, const AXPBMIX* mix);
void AXSetVoiceVe(AXVPB* p, const AXPBVE* ve);
void AXSetVoiceLoop(AXVPB* p, u16 loop);
void AXSetVoiceLoopAddr(AXVPB* p, u32 addr);
void AXSetVoiceEndAddr(AXVPB* p, u32 addr);
void AXSetVoiceCurrentAddr(AXVPB* p, u32 addr);
// The address of the next sample the voice reads.
u32 AXGetVoiceCurrentAddr(const AXVPB* p);
// Called at interrupt level once per 5 ms audio frame, after the frame is mixed.
AXUserCallback AXRegisterCallback(AXUserCallback callback);

// Platform-internal: mixes one frame (160 stereo samples) of the running voices;
// the audio frame uses it, and the mixing benchmark times it.
void SdkAXMixFrame(s16* out);
// The voice as a frame-by-frame decode leaves it: its decoder state worked
// out, the voice itself left as it is.
AXVPB SdkAXVoiceState(const AXVPB* p);
// Platform-internal: ARAM's bytes [aram_addr, aram_addr + length) are about to
// be written; a voice whose decoding is put off over them decodes first.
void SdkAXAramWriting(u32 aram_addr, u32 length);
