/*
 * Keeps a level, pan and mute for each voice slot and turns them into the left and right gains
 * handed to AXSetVoiceMix. The setters of these values only store them and mark the channel
 * through Touch; MIXUpdateSettings later applies the marked channels, so several changes between
 * two updates cost one Apply. MIXInitChannel applies at once instead. A null voice or an index out
 * of range has no channel, and calls with one change nothing.
 */
#include "Sdk/mix.h"

#include <cmath>

#include "Sdk/os.h"

namespace {
struct Channel {
  bool used;
  bool dirty;
  bool mute;
  int input;
  int auxA;
  int auxB;
  int pan;
  int span;
  int fader;
};
Channel gChannels[AX_MAX_VOICES];
// The voice last seen at each index, which MIXUpdateSettings passes to Apply; null once the
// channel is released.
AXVPB* gVoiceOf[AX_MAX_VOICES];
u32 gMode = MIX_SOUND_MODE_STEREO;

int ClampPan(int pan) { return pan < 0 ? 0 : pan > 127 ? 127 : pan; }

Channel* Of(AXVPB* p) { return p && p->index < AX_MAX_VOICES ? &gChannels[p->index] : nullptr; }

bool gAnyDirty = false;  // some channel is dirty

// The gains of the last level and pan set: a voice's level is set again
// every frame, mostly as it was, and the power and the turn are the costly
// part of the set-up.
struct GAINS {
  int dB = 0x7FFFFFFF;  // none yet
  // Channel pans are clamped to 0..127, so -1 matches none and the first unmuted Apply works out
  // both sides.
  int pan = -1;
  float gain = 0.0f, left = 0.0f, right = 0.0f;
};
GAINS gLastGains;

void Apply(AXVPB* p, const Channel& c) {
  AXPBMIX mix{0.0f, 0.0f};
  if (!c.mute) {
    GAINS& k = gLastGains;
    // Input and fader add up in tenths of a decibel: -60 and -140 give -200, a gain of 0.1.
    const int dB = c.input + c.fader;
    if (dB != k.dB) {
      k.gain = MIXDbToGain(dB);
      k.dB = dB;
    }
    if (c.pan != k.pan) {
      MIXPanGains(c.pan, &k.left, &k.right);
      k.pan = c.pan;
    }
    mix.vL = k.gain * k.left;
    mix.vR = k.gain * k.right;
  }
  AXSetVoiceMix(p, &mix);
}

void Touch(AXVPB* p) {
  if (Channel* c = Of(p)) {
    c->dirty = true;
    gVoiceOf[p->index] = p;
    gAnyDirty = true;
  }
}
}  // namespace

float MIXDbToGain(int dB) {
  if (dB <= -960) return 0.0f;
  if (dB > 60) dB = 60;
  return std::pow(10.0f, static_cast<float>(dB) / 200.0f);
}

// Left is the cosine and right the sine of an angle from 0 to a quarter turn, so their squares add
// up to 1: pan 64 gives about 0.7071 on both sides. At 127 the left is set to 0 outright, as the
// cosine of a rounded quarter turn is not exactly 0.
void MIXPanGains(int pan, float* left, float* right) {
  pan = ClampPan(pan);
  // Two straight pieces meeting exactly at 64, so that 0, 64 and 127 are exact.
  double angle = pan <= 64 ? pan / 64.0 * (M_PI / 4) : M_PI / 4 + (pan - 64) / 63.0 * (M_PI / 4);
  *left = pan == 127 ? 0.0f : static_cast<float>(std::cos(angle));
  *right = pan == 0 ? 0.0f : static_cast<float>(std::sin(angle));
}

void MIXInit() {
  for (auto& c : gChannels) c = Channel{};
  for (auto& v : gVoiceOf) v = nullptr;
  gAnyDirty = false;
}
void MIXQuit() {}
void MIXSetSoundMode(u32 mode) { gMode = mode; }
u32 MIXGetSoundMode() { return gMode; }

void MIXInitChannel(AXVPB* p, u32, int input, int auxA, int auxB, int pan, int span, int fader) {
  Channel* c = Of(p);
  if (!c) return;
  BOOL level = OSDisableInterrupts();
  *c = Channel{true, false, false, input, auxA, auxB, ClampPan(pan), span, fader};
  gVoiceOf[p->index] = p;
  Apply(p, *c);
  OSRestoreInterrupts(level);
}

void MIXReleaseChannel(AXVPB* p) {
  if (Channel* c = Of(p)) {
    *c = Channel{};
    gVoiceOf[p->index] = nullptr;
  }
}

void MIXResetControls(AXVPB* p) {
  if (Channel* c = Of(p)) {
    c->input = 0;
    c->fader = 0;
    c->pan = 64;
    c->mute = false;
    Touch(p);
  }
}

void MIXSetInput(AXVPB* p, int dB) {
  if (Channel* c = Of(p)) {
    c->input = dB;
    Touch(p);
  }
}
void MIXAdjustInput(AXVPB* p, int dB) {
  if (Channel* c = Of(p)) {
    // The sum is not clamped here; MIXDbToGain limits only the gain, so MIXGetInput returns the
    // full number.
    c->input += dB;
    Touch(p);
  }
}
int MIXGetInput(AXVPB* p) { return Of(p) ? Of(p)->input : -960; }
void MIXSetAuxA(AXVPB* p, int dB) {
  if (Channel* c = Of(p)) c->auxA = dB;
}
void MIXSetAuxB(AXVPB* p, int dB) {
  if (Channel* c = Of(p)) c->auxB = dB;
}
void MIXSetPan(AXVPB* p, int pan) {
  if (Channel* c = Of(p)) {
    c->pan = ClampPan(pan);
    Touch(p);
  }
}
int MIXGetPan(AXVPB* p) { return Of(p) ? Of(p)->pan : 64; }
void MIXSetSPan(AXVPB* p, int span) {
  if (Channel* c = Of(p)) c->span = span;
}
void MIXSetFader(AXVPB* p, int dB) {
  if (Channel* c = Of(p)) {
    c->fader = dB;
    Touch(p);
  }
}
int MIXGetFader(AXVPB* p) { return Of(p) ? Of(p)->fader : 0; }
void MIXMute(AXVPB* p) {
  if (Channel* c = Of(p)) {
    c->mute = true;
    Touch(p);
  }
}
void MIXUnMute(AXVPB* p) {
  if (Channel* c = Of(p)) {
    c->mute = false;
    Touch(p);
  }
}
BOOL MIXIsMute(AXVPB* p) { return Of(p) && Of(p)->mute; }

void MIXUpdateSettings() {
  BOOL level = OSDisableInterrupts();
  // A frame that changed no channel has none to look at.
  if (gAnyDirty) {
    for (u32 i = 0; i < AX_MAX_VOICES; ++i) {
      Channel& c = gChannels[i];
      if (c.dirty && gVoiceOf[i]) Apply(gVoiceOf[i], c);
      c.dirty = false;
    }
    // A release can leave this flag set with no channel dirty; the loop then finds nothing and the
    // flag is cleared here.
    gAnyDirty = false;
  }
  OSRestoreInterrupts(level);
}
