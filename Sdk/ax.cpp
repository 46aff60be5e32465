// The DSP's voices and the 5 ms audio frame: each frame mixes every running voice
// into the buffer that the audio interface plays next, then runs the user
// callback at interrupt level.
#include "Sdk/ax.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sdk/ai.h"
#include "Sdk/ar.h"
#include "Sdk/os.h"

namespace {
bool gInit = false;
AXVPB gVoices[AX_MAX_VOICES];
// Bit i of word i / 64: voice i is acquired (its priority is not zero). A
// frame looks only at those, in the order of their numbers.
u64 gAcquired[(AX_MAX_VOICES + 63) / 64];
inline void MarkAcquired(u32 index, bool on) {
  const u64 bit = u64(1) << (index & 63);
  if (on)
    gAcquired[index >> 6] |= bit;
  else
    gAcquired[index >> 6] &= ~bit;
}
AXUserCallback gUserCallback = nullptr;
u64 gAcquireSerial = 0;
s16 gBuffers[2][AI_FRAME_SAMPLES * 2];
int gBufferNdx = 0;

void ResetVoice(AXVPB* p, u32 index) {
  if (index < AX_MAX_VOICES && p == &gVoices[index]) MarkAcquired(index, false);
  std::memset(p, 0, sizeof *p);
  p->index = index;
  p->pb.srcRatio = 0x10000;
  p->pb.ve.currentVolume = 1.0f;
  p->fresh = 1;
}

inline s16 Clamp16(int v) { return static_cast<s16>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// ARAM is one array of a fixed size for the whole run: its bytes are read
// through the base pointer, with SdkARAMBytes' own bounds test.
const u8* AramBase() {
  static const u8* const base = SdkARAMBytes(0, AR_TOTAL_SIZE);
  return base;
}
inline const u8* AramAt(const u8* base, u32 addr, u32 length) {
  return addr > AR_TOTAL_SIZE || length > AR_TOTAL_SIZE - addr ? nullptr : base + addr;
}

// Reads the next input sample of the voice and moves on; false once the voice has
// played its end without a loop (it is stopped then).
inline bool Fetch(AXVPB* p, const u8* aram, s16* out) {
  AXPBADDR& a = p->pb.addr;
  if (p->ended) {
    // The silence after the end lets the last sample itself be played out.
    if (p->ended == 1) {
      p->ended = 2;
      *out = 0;
      return true;
    }
    p->pb.state = AX_PB_STATE_STOP;
    return false;
  }
  u32 addr = a.currentAddress;
  int value = 0;
  if (a.format == AX_PB_FORMAT_ADPCM) {
    if ((addr & 15) < 2) {
      u32 frame = addr & ~15u;
      const u8* h = AramAt(aram, frame >> 1, 1);
      if (!h) {
        p->pb.state = AX_PB_STATE_STOP;
        return false;
      }
      p->pb.adpcm.pred_scale = *h;
      addr = frame + 2;
    }
    const u8* b = AramAt(aram, addr >> 1, 1);
    if (!b) {
      p->pb.state = AX_PB_STATE_STOP;
      return false;
    }
    int n = (addr & 1) ? (*b & 15) : (*b >> 4);
    if (n >= 8) n -= 16;
    AXPBADPCM& d = p->pb.adpcm;
    int ps = d.pred_scale;
    int c1 = d.a[(ps >> 4) & 7][0];
    int c2 = d.a[(ps >> 4) & 7][1];
    s64 s = static_cast<s64>(n) * (s64(1) << ((ps & 15) + 11)) + s64(c1) * d.yn1 + s64(c2) * d.yn2;
    s = (s + 1024) >> 11;
    value = static_cast<int>(s < -32768 ? -32768 : s > 32767 ? 32767 : s);
    d.yn2 = d.yn1;
    d.yn1 = static_cast<s16>(value);
  } else if (a.format == AX_PB_FORMAT_PCM16) {
    const u8* b = addr > 0x7FFFFFFFu ? nullptr : AramAt(aram, addr * 2, 2);
    if (!b) {
      p->pb.state = AX_PB_STATE_STOP;
      return false;
    }
    value = static_cast<s16>((b[0] << 8) | b[1]);
  } else {
    const u8* b = AramAt(aram, addr, 1);
    if (!b) {
      p->pb.state = AX_PB_STATE_STOP;
      return false;
    }
    value = static_cast<s8>(*b) * 256;
  }
  *out = static_cast<s16>(value);
  if (addr == a.endAddress) {
    if (a.loopFlag) {
      a.currentAddress = a.loopAddress;
      if (a.format == AX_PB_FORMAT_ADPCM && p->pb.type == AX_PB_TYPE_NORMAL) {
        p->pb.adpcm.pred_scale = p->pb.adpcmLoop.loop_pred_scale;
        p->pb.adpcm.yn1 = p->pb.adpcmLoop.loop_yn1;
        p->pb.adpcm.yn2 = p->pb.adpcmLoop.loop_yn2;
      }
    } else {
      a.currentAddress = addr + 1;
      p->ended = 1;
    }
  } else {
    a.currentAddress = addr + 1;
  }
  return true;
}

// The nibbles of an ADPCM voice that need no end test, decoded as Fetch
// decodes them: from the current address on, frame after frame (each frame's
// header read as Fetch reads it), up to the end address, at most `most` of
// them. Returns how many it read; it stops before anything Fetch must do
// itself (the end address, a header outside ARAM), having done nothing a
// fetch would not.
inline u32 AdpcmRun(AXVPB* p, const u8* aram, u32 most, int& s0, int& s1) {
  AXPBADDR& a = p->pb.addr;
  AXPBADPCM& d = p->pb.adpcm;
  u32 addr = a.currentAddress;
  s64 yn1 = d.yn1, yn2 = d.yn2;
  u32 done = 0;
  while (done < most) {
    if ((addr & 15) < 2) {
      // The header the next fetch reads: its scale from here on, its
      // first nibble two places in.
      const u32 frame = addr & ~15u;
      // A fetch that fails leaves the address where it was: Fetch's own.
      if (((frame + 2) >> 1) >= AR_TOTAL_SIZE) break;
      d.pred_scale = aram[frame >> 1];
      addr = frame + 2;
      // The fetch that reads there is Fetch's own when it is the end: the
      // header it would read again is the one just read.
      if (addr == a.endAddress) break;
    }
    if (addr == a.endAddress || (addr >> 1) >= AR_TOTAL_SIZE) break;
    u32 stop = (addr | 15u) + 1;
    if (a.endAddress > addr && a.endAddress < stop) stop = a.endAddress;
    // The frame's bytes lie inside ARAM up to the last one's: a frame never crosses its end.
    if (((stop - 1) >> 1) >= AR_TOTAL_SIZE) break;
    const u32 n = stop - addr < most - done ? stop - addr : most - done;
    const int ps = d.pred_scale;
    const s64 c1 = d.a[(ps >> 4) & 7][0];
    const s64 c2 = d.a[(ps >> 4) & 7][1];
    const s64 unit = s64(1) << ((ps & 15) + 11);
    // Each nibble sign-extended from its byte: the high one by an arithmetic
    // shift, the low one moved up first. A sum outside 16 bits is rare: it
    // is clamped off the decoder's usual path.
    auto decode = [&](int nib) {
      s64 s = (nib * unit + c2 * yn2 + 1024 + c1 * yn1) >> 11;
      if (static_cast<u64>(s + 32768) > 65535u) s = s < 0 ? -32768 : 32767;
      yn2 = yn1;
      yn1 = s;
    };
    const u8* b = aram + (addr >> 1);
    u32 left = n;
    if (addr & 1) {
      decode(static_cast<s8>(static_cast<u8>(*b++ << 4)) >> 4);
      --left;
    }
    for (; left >= 2; left -= 2, ++b) {
      decode(static_cast<s8>(*b) >> 4);
      decode(static_cast<s8>(static_cast<u8>(*b << 4)) >> 4);
    }
    if (left) decode(static_cast<s8>(*b) >> 4);
    addr += n;
    done += n;
  }
  a.currentAddress = addr;
  d.yn1 = static_cast<s16>(yn1);
  d.yn2 = static_cast<s16>(yn2);
  // The last two values read are the decoder's history (one of them the
  // voice's s1 when only one was read).
  if (done) {
    s0 = done >= 2 ? static_cast<int>(yn2) : s1;
    s1 = static_cast<int>(yn1);
  }
  return done;
}

// k fetches in a row, in the order and with the effects of k calls of Fetch,
// each one moving s1 into s0 before it reads the next into s1. Returns the
// number made before one failed (the voice is stopped then): k when none did.
inline u32 FetchRun(AXVPB* p, const u8* aram, u32 k, int& s0, int& s1) {
  u32 done = 0;
  while (done < k) {
    if (p->pb.addr.format == AX_PB_FORMAT_ADPCM && !p->ended) {
      done += AdpcmRun(p, aram, k - done, s0, s1);
      if (done == k) break;
    }
    s0 = s1;
    s16 next;
    if (!Fetch(p, aram, &next)) return done;
    s1 = next;
    ++done;
  }
  return done;
}

// Moves a voice on over one frame without mixing it. The per-sample loop of
// RunVoice fetches once for every whole unit its phase passes: over the frame
// that is (frac + frame * ratio) / 0x10000 fetches, made here at once and in
// the same order. When one fails the loop stops in the output sample that
// asked for it, with the units that sample had not yet used left in frac.
void SkipVoice(AXVPB* p, const u8* aram, u32 ratio, u32& frac, int& s0, int& s1) {
  const u64 total = u64(frac) + u64(ratio) * AI_FRAME_SAMPLES;
  const u64 wanted = total >> 16;
  const u32 done = FetchRun(p, aram, static_cast<u32>(wanted), s0, s1);
  if (done == wanted) {
    frac = static_cast<u32>(total & 0xFFFF);
    return;
  }
  // The failed fetch is the (done + 1)-th: asked for by the first output
  // sample i whose phase frac + (i + 1) * ratio reaches (done + 1) units.
  const u64 need = (u64(done) + 1) << 16;
  const u64 i = need > frac ? (need - frac + ratio - 1) / ratio - 1 : 0;
  frac = static_cast<u32>(u64(frac) + (i + 1) * ratio - need);
}

// An unheard normal ADPCM voice puts its decoding off: each frame moves its
// address on as its fetches would (frame by frame of 16 nibbles, not nibble
// by nibble) and counts them; the decode is made only when something needs
// the decoder's state (a heard frame, a change to the voice's addresses or
// coefficients, ARAM written under it, a test). Each loop back starts the
// decoder afresh from the loop context, so a looping voice's fetches from
// before its last loop never need decoding at all.
constexpr u32 kLazyMost = 1u << 18;  // fetches put off at most: some 8 s, decoded in about 2 ms

// Where k fetches take a normal ADPCM voice's address, as Fetch moves it;
// sinceLoop counts the fetches after the last loop back, looped says there
// was one. False when a fetch would end the voice or read outside ARAM: the
// exact path makes those.
bool StepAdpcm(const AXPBADDR& a, u32& addr, u32 k, u32& sinceLoop, bool& looped) {
  while (k) {
    if ((addr & 15) < 2) {
      const u32 frame = addr & ~15u;
      if ((frame >> 1) >= AR_TOTAL_SIZE) return false;
      addr = frame + 2;
    }
    if ((addr >> 1) >= AR_TOTAL_SIZE) return false;
    if (addr == a.endAddress) {
      if (!a.loopFlag) return false;
      addr = a.loopAddress;
      looped = true;
      sinceLoop = 0;
      --k;
      continue;
    }
    // The nibbles up to the frame's end or the end address.
    u32 stop = (addr | 15u) + 1;
    if (a.endAddress > addr && a.endAddress < stop) stop = a.endAddress;
    const u32 n = stop - addr < k ? stop - addr : k;
    if (((addr + n - 1) >> 1) >= AR_TOTAL_SIZE) return false;
    addr += n;
    k -= n;
    sinceLoop += n;
  }
  return true;
}

// Decodes the fetches put off, from the state kept at their start: the
// fetches Fetch would have made frame by frame, in one run.
void Settle(AXVPB* p) {
  if (!p->lazy) return;
  p->lazy = 0;
  p->pb.addr.currentAddress = p->lazyAddr;
  int s0 = p->s0, s1 = p->s1;
  FetchRun(p, AramBase(), p->lazyCount, s0, s1);
  p->s0 = static_cast<s16>(s0);
  p->s1 = static_cast<s16>(s1);
}

// Moves an unheard voice on over one frame with its decoding put off; false
// when this frame must be run as it stands (it was settled first).
bool SkipLazily(AXVPB* p, u32 ratio, u32& frac) {
  if (p->pb.addr.format != AX_PB_FORMAT_ADPCM || p->pb.type != AX_PB_TYPE_NORMAL || p->ended) return false;
  const u64 total = u64(frac) + u64(ratio) * AI_FRAME_SAMPLES;
  const u32 wanted = static_cast<u32>(total >> 16);
  u32 addr = p->pb.addr.currentAddress;
  u32 since = p->lazy ? p->sinceLoop : 0;
  bool looped = false;
  if (!StepAdpcm(p->pb.addr, addr, wanted, since, looped)) {
    Settle(p);
    return false;
  }
  if (!p->lazy) {
    p->lazy = 1;
    p->loopSeen = 0;
    p->lazyAddr = p->pb.addr.currentAddress;
    p->lazyCount = 0;
  }
  p->pb.addr.currentAddress = addr;
  p->lazyCount += wanted;
  p->sinceLoop = since;
  if (looped) p->loopSeen = 1;
  frac = static_cast<u32>(total & 0xFFFF);
  // After a loop back the decoder starts from the loop context; two fetches
  // past it, s0 and s1 are both its own.
  if (p->loopSeen && since >= 2 && since < p->lazyCount) {
    p->lazyAddr = p->pb.addr.loopAddress;
    p->lazyCount = since;
    p->loopSeen = 0;
    AXPBADPCM& d = p->pb.adpcm;
    d.pred_scale = p->pb.adpcmLoop.loop_pred_scale;
    d.yn1 = p->pb.adpcmLoop.loop_yn1;
    d.yn2 = p->pb.adpcmLoop.loop_yn2;
  }
  if (p->lazyCount >= kLazyMost) Settle(p);
  return true;
}

// Reads the voice's input for one frame, and with kMix adds it into acc. A voice
// whose gain is zero all through the frame adds nothing (each product is a
// zero and the sums hold no negative zero), so its input is only read: the
// voice moves on exactly as it does when mixed.
template <bool kMix>
void RunVoice(AXVPB* p, const u8* aram, float* acc) {
  // A heard frame mixes what the voice decodes: its decoder's state first.
  if (kMix || !p->primed) Settle(p);
  if (!p->primed) {
    p->s0 = 0;
    if (!Fetch(p, aram, &p->s1)) return;
    p->primed = 1;
    p->frac = 0;
  }
  float tL = p->pb.mix.vL * p->pb.ve.currentVolume;
  float tR = p->pb.mix.vR * p->pb.ve.currentVolume;
  if (p->fresh) {
    p->curL = tL;
    p->curR = tR;
    p->fresh = 0;
  }
  // Gain changes ramp over the frame so that they do not click.
  float dL = (tL - p->curL) / AI_FRAME_SAMPLES;
  float dR = (tR - p->curR) / AI_FRAME_SAMPLES;
  float gL = p->curL;
  float gR = p->curR;
  const bool mix = kMix && !(tL == 0.0f && tR == 0.0f && gL == 0.0f && gR == 0.0f);
  u32 ratio = p->pb.srcRatio;
  u32 frac = p->frac;
  int s0 = p->s0;
  int s1 = p->s1;
  // The phase of the per-sample loop stays far inside 32 bits for any ratio
  // the voice can be given; only a larger one takes that loop unmixed.
  if (!mix && ratio <= 0x1000000u && frac <= 0x1000000u) {
    if (kMix || !SkipLazily(p, ratio, frac)) {
      s0 = p->s0;
      s1 = p->s1;
      SkipVoice(p, aram, ratio, frac, s0, s1);
    } else {
      s0 = p->s0;  // the state the decoding put off left
      s1 = p->s1;
    }
  } else {
    for (int i = 0; i < AI_FRAME_SAMPLES; ++i) {
      if (mix) {
        gL += dL;
        gR += dR;
        float v = static_cast<float>(s0) + static_cast<float>(s1 - s0) * (static_cast<float>(frac) * (1.0f / 65536.0f));
        acc[2 * i] += v * gL;
        acc[2 * i + 1] += v * gR;
      }
      frac += ratio;
      bool stop = false;
      while (frac >= 0x10000) {
        frac -= 0x10000;
        s0 = s1;
        s16 next;
        if (!Fetch(p, aram, &next)) {
          stop = true;
          break;
        }
        s1 = next;
      }
      if (stop) break;
    }
  }
  p->frac = frac;
  p->s0 = static_cast<s16>(s0);
  p->s1 = static_cast<s16>(s1);
  p->curL = tL;
  p->curR = tR;
}

template <bool kMix>
void RunVoices(float* acc) {
  const u8* aram = AramBase();
  for (u32 w = 0; w < (AX_MAX_VOICES + 63) / 64; ++w) {
    for (u64 bits = gAcquired[w]; bits; bits &= bits - 1) {
      AXVPB& v = gVoices[w * 64 + static_cast<u32>(__builtin_ctzll(bits))];
      if (v.priority && v.pb.state == AX_PB_STATE_RUN) RunVoice<kMix>(&v, aram, acc);
    }
  }
}

// The sums rounded to the nearest (ties to even, as lrintf in the default
// mode) and kept inside 16 bits; four at a time where SSE2 is there, for any
// sum the 32-bit conversion holds (the others take the scalar way, as lrintf
// and the narrowing to int treat them).
void ToSamples(const float* acc, s16* out) {
  int i = 0;
#if defined(__SSE2__)
  const __m128 limit = _mm_set1_ps(2147483520.0f);  // the largest float below 2^31
  const __m128 sign = _mm_set1_ps(-0.0f);
  for (; i + 8 <= AI_FRAME_SAMPLES * 2; i += 8) {
    const __m128 a = _mm_loadu_ps(acc + i), b = _mm_loadu_ps(acc + i + 4);
    const __m128 ok = _mm_and_ps(_mm_cmple_ps(_mm_andnot_ps(sign, a), limit), _mm_cmple_ps(_mm_andnot_ps(sign, b), limit));
    if (_mm_movemask_ps(ok) != 0xF) break;
    const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
#endif
  for (; i < AI_FRAME_SAMPLES * 2; ++i) out[i] = Clamp16(static_cast<int>(std::lrintf(acc[i])));
}

// The frame is mixed before the callback runs, so that a voice muted by the game
// ramps down in this frame before the callback lets it go.
void Frame() {
  s16* out = gBuffers[gBufferNdx];
  gBufferNdx ^= 1;
  if (SdkAudioHeard()) {
    SdkAXMixFrame(out);
  } else {
    // Nothing plays or keeps this buffer: the voices only move on.
    RunVoices<false>(nullptr);
    std::memset(out, 0, AI_FRAME_BYTES);
  }
  if (gUserCallback) gUserCallback();
  AIInitDMA(reinterpret_cast<uintptr_t>(out), AI_FRAME_BYTES);
}
}  // namespace

void SdkAXMixFrame(s16* out) {
  float acc[AI_FRAME_SAMPLES * 2] = {};
  RunVoices<true>(acc);
  ToSamples(acc, out);
}

AXVPB SdkAXVoiceState(const AXVPB* p) {
  AXVPB v = *p;
  Settle(&v);
  return v;
}

void SdkAXAramWriting(u32 aram_addr, u32 length) {
  if (!length) return;
  // The audio frame may run on the host's audio thread.
  BOOL level = OSDisableInterrupts();
  for (AXVPB& v : gVoices) {
    if (!v.lazy) continue;
    // The bytes the put-off fetches read lie between the first of the
    // frame they start in (or the loop's) and the furthest of the current
    // and the end address.
    const AXPBADDR& a = v.pb.addr;
    const u32 lo = (v.lazyAddr < a.loopAddress ? v.lazyAddr : a.loopAddress) & ~15u;
    u32 hi = a.endAddress;
    if (a.currentAddress > hi) hi = a.currentAddress;
    if (v.lazyAddr > hi) hi = v.lazyAddr;
    if (u64(aram_addr) + length > (lo >> 1) && aram_addr <= (hi >> 1)) Settle(&v);
  }
  OSRestoreInterrupts(level);
}

void AXInit() {
  if (gInit) return;
  gInit = true;
  for (u32 i = 0; i < AX_MAX_VOICES; ++i) ResetVoice(&gVoices[i], i);
  AIRegisterDMACallback(Frame);
  AIStartDMA();
}

void AXQuit() {
  AIStopDMA();
  AIRegisterDMACallback(nullptr);
  gInit = false;
}

BOOL AXIsInit() { return gInit; }
u32 AXGetMaxVoices() { return AX_MAX_VOICES; }

AXVPB* AXAcquireVoice(u32 priority, AXVoiceCallback callback, u32 userContext) {
  if (priority < AX_PRIORITY_LOWEST) priority = AX_PRIORITY_LOWEST;
  if (priority >= AX_PRIORITY_STACKS) priority = AX_PRIORITY_STACKS - 1;
  BOOL level = OSDisableInterrupts();
  AXVPB* got = nullptr;
  for (AXVPB& v : gVoices) {
    if (!v.priority) {
      got = &v;
      break;
    }
  }
  if (!got) {
    // Take the lowest priority below the request; among equals the oldest.
    AXVPB* victim = nullptr;
    for (AXVPB& v : gVoices) {
      if (v.priority >= priority || v.priority == AX_PRIORITY_NODROP) continue;
      if (!victim || v.priority < victim->priority ||
          (v.priority == victim->priority && v.acquired < victim->acquired)) {
        victim = &v;
      }
    }
    if (victim) {
      AXVoiceCallback drop = victim->callback;
      if (drop) drop(victim);
      got = victim;
    }
  }
  if (got) {
    ResetVoice(got, got->index);
    got->priority = priority;
    got->callback = callback;
    got->userContext = userContext;
    got->acquired = ++gAcquireSerial;
    MarkAcquired(got->index, true);
  }
  OSRestoreInterrupts(level);
  return got;
}

void AXFreeVoice(AXVPB* p) {
  if (!p) return;
  BOOL level = OSDisableInterrupts();
  ResetVoice(p, p->index);
  OSRestoreInterrupts(level);
}

void AXSetVoicePriority(AXVPB* p, u32 priority) {
  if (priority < AX_PRIORITY_LOWEST) priority = AX_PRIORITY_LOWEST;
  if (priority >= AX_PRIORITY_STACKS) priority = AX_PRIORITY_STACKS - 1;
  if (p->priority) p->priority = priority;
}

void AXSetVoiceState(AXVPB* p, u16 state) {
  p->pb.state = state;
  if (state == AX_PB_STATE_RUN && p->ended) {
    // A voice that played its end has nothing left until it is given new addresses.
    p->pb.state = AX_PB_STATE_STOP;
  }
}

// What the voice's fetches read (its addresses, type, coefficients and
// loop context) changes only after what was put off is decoded.
void AXSetVoiceType(AXVPB* p, u16 type) {
  Settle(p);
  p->pb.type = type;
}

void AXSetVoiceAddr(AXVPB* p, const AXPBADDR* addr) {
  Settle(p);
  p->pb.addr = *addr;
  p->primed = 0;
  p->ended = 0;
  p->frac = 0;
}

void AXSetVoiceAdpcm(AXVPB* p, const AXPBADPCM* adpcm) {
  Settle(p);
  p->pb.adpcm = *adpcm;
}
void AXSetVoiceAdpcmLoop(AXVPB* p, const AXPBADPCMLOOP* loop) {
  Settle(p);
  p->pb.adpcmLoop = *loop;
}

void AXSetVoiceSrcRatio(AXVPB* p, float ratio) {
  if (!(ratio > 0.0f)) ratio = 0.0f;
  if (ratio > 8.0f) ratio = 8.0f;
  p->pb.srcRatio = static_cast<u32>(ratio * 65536.0f + 0.5f);
}

void AXSetVoiceMix(AXVPB* p, const AXPBMIX* mix) { p->pb.mix = *mix; }
void AXSetVoiceVe(AXVPB* p, const AXPBVE* ve) { p->pb.ve = *ve; }
void AXSetVoiceLoop(AXVPB* p, u16 loop) {
  Settle(p);
  p->pb.addr.loopFlag = loop;
}
void AXSetVoiceLoopAddr(AXVPB* p, u32 addr) {
  Settle(p);
  p->pb.addr.loopAddress = addr;
}
void AXSetVoiceEndAddr(AXVPB* p, u32 addr) {
  Settle(p);
  p->pb.addr.endAddress = addr;
}
void AXSetVoiceCurrentAddr(AXVPB* p, u32 addr) {
  Settle(p);
  p->pb.addr.currentAddress = addr;
  p->ended = 0;
}
u32 AXGetVoiceCurrentAddr(const AXVPB* p) { return p->pb.addr.currentAddress; }

AXUserCallback AXRegisterCallback(AXUserCallback callback) {
  BOOL level = OSDisableInterrupts();
  AXUserCallback old = gUserCallback;
  gUserCallback = callback;
  OSRestoreInterrupts(level);
  return old;
}
