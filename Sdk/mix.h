// The mixer: per-voice input level, fader and pan in the console's units. Levels
// are tenths of a decibel (0 = unity, -960 = silence); pans run 0 (left) to 127
// (right) with 64 the centre, at equal power. Changes reach the voices at
// MIXUpdateSettings, which the audio frame calls; MIXInitChannel applies at once.
#pragma once
#include "Sdk/ax.h"
#include "Sdk/types.h"

#define MIX_SOUND_MODE_MONO 0
#define MIX_SOUND_MODE_STEREO 1
#define MIX_MODE_AUXA_PREFADER 0x1
#define MIX_MODE_AUXB_PREFADER 0x2

void MIXInit();
void MIXQuit();
void MIXSetSoundMode(u32 mode);
u32 MIXGetSoundMode();
void MIXInitChannel(AXVPB* p, u32 mode, int input, int auxA, int auxB, int pan, int span, int fader);
void MIXReleaseChannel(AXVPB* p);
void MIXResetControls(AXVPB* p);
void MIXSetInput(AXVPB* p, int dB);
void MIXAdjustInput(AXVPB* p, int dB);
int MIXGetInput(AXVPB* p);
void MIXSetAuxA(AXVPB* p, int dB);
void MIXSetAuxB(AXVPB* p, int dB);
void MIXSetPan(AXVPB* p, int pan);
int MIXGetPan(AXVPB* p);
void MIXSetSPan(AXVPB* p, int span);
void MIXSetFader(AXVPB* p, int dB);
int MIXGetFader(AXVPB* p);
void MIXMute(AXVPB* p);
void MIXUnMute(AXVPB* p);
BOOL MIXIsMute(AXVPB* p);
void MIXUpdateSettings();
// The linear gain of a level in tenths of a decibel, and the two sides' gains of a
// pan (the mixer's own laws, for callers that need to know what a setting gives).
float MIXDbToGain(int dB);
void MIXPanGains(int pan, float* left, float* right);
