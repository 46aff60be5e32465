// The mixer voices on the platform's audio DSP. Main-thread operations touch the
// voices only with interrupts disabled; the audio frame, the ARAM-copy
// completion and the voice-drop callback run at interrupt level.
#include "Vorl3d/GCNVorl3D/VORLSound.h"

#include <cstring>

#include "Sdk/ai.h"
#include "Sdk/am.h"
#include "Sdk/ar.h"
#include "Sdk/mix.h"
#include "Sdk/os.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLStream.h"
#include "Vorl3d/Vorl3d/Tunables.h"

namespace JUX {

SNDMIXVOICE SndMixVoice[kSndMixVoices];
SndMix_Control DefaultSndMixCtrl = {0, 1.0f, 0, 0.0f, 0.0f, 0, 0, 1, 0};
SndMix_Control* SndMixCtrl = &DefaultSndMixCtrl;
// Entry i is the level of i/31 in tenths of a decibel, cut toward zero: entry 16 is 20 *
// log10(16/31) = -5.7 dB, stored as -57. Entry 0 stands for silence.
const int DbConvTable[32] = {-960, -298, -238, -202, -177, -158, -142, -129, -117, -107, -98,
                             -90,  -82,  -75,  -69,  -63,  -57,  -52,  -47,  -42,  -38,  -33,
                             -29,  -25,  -22,  -18,  -15,  -12,  -8,   -5,   -2,   0};
u32 VORLARAMAudioSize = 0x800000;
u32 aramMemArray[8];
u32 aramUserBase = 0;
// The next unused ARAM byte for resident samples. Loading moves it up, and unloading moves it back
// just for the sample that ends here.
u32 aramCurOffset = 0;
u32 aramEndOffset = 0;
u32 aramZeroBase = 0;
u32 aramZeroBaseADPCM = 0;
u32 aramZeroBase8Bit = 0;
u32 aramZeroBase16Bit = 0;
// Request blocks used in rotation. A nonzero owner means the copy is still running and the block
// must not be reused; DMATags holds the matching tag at the same index.
ARQRequest SndMixDMAQueue[kSndMixDMAQueue];
u32 DMATags[kSndMixDMAQueue];
u32 SndMixDMATagID = 0;
SYSTEMSOUND SystemSoundTable[kSndMixVoices];
// Set to 1 before a single-voice call to suppress its mixer update. The paths that skip the update
// clear it as well, so it cannot leak into a later call.
int NoStopSampleMixUpdate = 0;
void (*SndMixAXUserCallback)() = nullptr;
AUDIOSAMPLE* FirstSample = nullptr;
AUDIOSAMPLE* LastSample = nullptr;
int XPrintsOn = 1;
const char MIN_GCS_VERSION[] = "0.99";
int SndMixLastVoiceAcquired = -1;

namespace {
bool gSndReady = false;

u32 Be32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }
s16 Be16(const u8* p) { return static_cast<s16>((p[0] << 8) | p[1]); }
u32 RoundUp32(u32 v) { return (v + 31u) & ~31u; }

// The top bit makes a handle stale at once, even while the voice still holds hardware.
// SndMixVoiceOfHandle cannot match a voice that has it set.
void MarkDead(SNDMIXVOICE* v) { v->UserHandle |= static_cast<int>(0x80000000u); }

bool HasHw(const SNDMIXVOICE* v) { return v->ax_voice || v->ax_voice2; }

// The mixer update of a single operation, skipped once when a bulk operation
// asked for it (it updates once at the end).
void UpdateMix() {
  if (NoStopSampleMixUpdate) {
    NoStopSampleMixUpdate = 0;
    return;
  }
  MIXUpdateSettings();
}

void ReleaseChannel(AXVPB** p) {
  if (*p) {
    MIXReleaseChannel(*p);
    AXFreeVoice(*p);
    *p = nullptr;
  }
}

// 0 is full left, 127 full right and 64 the centre. Equal volumes return 64 directly, since the
// formula would give 63. With l = 0.25 and r = 0.75 the result is 0.75 * 127 = 95.
int MonoPan(float l, float r) {
  if (!SndMixCtrl->OSStereoFlag || l == r || (l == 0.0f && r == 0.0f)) return 64;
  if (r == 0.0f) return 0;
  if (l == 0.0f) return 127;
  return static_cast<int>(r / (l + r) * 127.0f);
}

// Sets the channels' input levels from the voice's volumes (and, for a mono
// sound, its pan).
void ApplyVolumes(SNDMIXVOICE* v, bool pan) {
  // A stereo sound has one hardware voice per side, so each side takes its own level. A mono sound
  // has a single voice, which takes the average, and the balance survives just in the pan. The
  // stream keeps its own copy of the levels.
  if (v->Flags & 0x01) {
    if (v->ax_voice) MIXSetInput(v->ax_voice, VORLVolumeToDb(v->VolumeL));
    if (v->ax_voice2) MIXSetInput(v->ax_voice2, VORLVolumeToDb(v->VolumeR));
  } else if (v->ax_voice) {
    MIXSetInput(v->ax_voice, VORLVolumeToDb((v->VolumeL + v->VolumeR) * 0.5f));
    if (pan) MIXSetPan(v->ax_voice, MonoPan(v->VolumeL, v->VolumeR));
  }
  if (v->Stream) {
    v->Stream->LVol = v->VolumeL;
    v->Stream->RVol = v->VolumeR;
    v->Stream->Ldb = VORLVolumeToDb(v->VolumeL);
    v->Stream->Rdb = VORLVolumeToDb(v->VolumeR);
  }
}

// True when a stereo sample goes to mono output and the left side alone is wanted; the callers
// then feed the left data to both hardware voices.
bool MonoLeft(const AUDIOSAMPLE* s) {
  return SndMixCtrl->LeftChannelMono && (s->Flags & AUDIOSAMPLE_STEREO) && !SndMixCtrl->OSStereoFlag;
}

// The working entry of a resident sample: looped over the whole sample, or one-shot.
SPSoundEntry WorkingEntry(const SPSoundEntry& src, bool loop) {
  // Works on a copy, so the sample's own entry stays intact for other voices playing it. The loop
  // points stored in the file are replaced: a looped voice repeats from the first address to the
  // last.
  SPSoundEntry e = src;
  e.loopAddr = src.currentAddr;
  e.loopEndAddr = src.endAddr;
  if (loop) {
    e.type |= 1;
  } else {
    e.type &= ~1u;
    // A one-shot has its loop address moved into the zero buffer, so what follows its end is
    // silence and not the next sample in ARAM. The addresses differ per format because ADPCM
    // counts nibbles, 16-bit PCM words and 8-bit PCM bytes. The + 2 steps over the two header
    // nibbles of an ADPCM frame.
    e.loopEndAddr = 0;
    switch (src.type >> 1) {
      case 0: e.loopAddr = aramZeroBaseADPCM + 2; break;
      case 1: e.loopAddr = aramZeroBase16Bit; break;
      default: e.loopAddr = aramZeroBase8Bit; break;
    }
  }
  return e;
}

void PrepareChannel(AXVPB* p, SPSoundEntry* e, u32 rate, bool loopFromStart) {
  SPPrepareSound(e, p, rate);
  AXSetVoiceType(p, AX_PB_TYPE_NORMAL);
  // An ADPCM decoder needs the predictor and the two previous samples that belong to the address
  // it jumps to. As the loop goes back to the start, the start values are used in place of the
  // file's loop values.
  if (loopFromStart && (e->type >> 1) == 0 && e->adpcm) {
    AXPBADPCMLOOP l{e->adpcm->pred_scale, e->adpcm->yn1, e->adpcm->yn2};
    AXSetVoiceAdpcmLoop(p, &l);
  }
}

// Remaining play time of a one-shot resident voice, in seconds.
double RemainingSeconds(const SNDMIXVOICE* v) {
  // An ADPCM frame has 16 nibbles but 14 samples, hence the scaling: 16000 nibbles left are 14000
  // samples, or 0.5 s at 28000 Hz. A rate set by SetSampleRate takes precedence over the sample's
  // own.
  u32 cur = AXGetVoiceCurrentAddr(v->ax_voice);
  u32 end = v->sp_entry.endAddr;
  double units = cur > end ? 0.0 : static_cast<double>(end - cur + 1);
  if ((v->sp_entry.type >> 1) == 0) units = units * 14.0 / 16.0;
  double rate = v->PlaybackRate ? v->PlaybackRate : v->sp_entry.sampleRate;
  if (rate <= 0) rate = 32000;
  return units / rate;
}

// Moves a finished voice on to its chained sample, reusing the hardware voices and the handle. It
// runs from the audio frame, so it cannot wait for data: a stream or a sample without a usable
// header ends the voice instead. The chained sample is looped, whatever its own loop flag says.
void StartChain(SNDMIXVOICE* v) {
  AUDIOSAMPLE* c = v->ChainTo;
  v->ChainTo = nullptr;
  if ((c->Flags & (AUDIOSAMPLE_STREAM | AUDIOSAMPLE_HEADER_PENDING | AUDIOSAMPLE_BAD_HEADER)) || !v->ax_voice) {
    ReleaseChannel(&v->ax_voice);
    ReleaseChannel(&v->ax_voice2);
    return;
  }
  bool monoLeft = MonoLeft(c);
  v->Sample = c;
  v->Flags = (c->Flags & 0x03) | 0x04;
  v->Jiffies = 0;
  v->sp_entry = WorkingEntry(c->SPData, true);
  // A mono sample needs one hardware voice, so the second goes back. A voice that started as mono
  // gains no second one here, and a stereo sample then plays its left side.
  if (v->ax_voice2 && !(c->Flags & AUDIOSAMPLE_STEREO)) ReleaseChannel(&v->ax_voice2);
  if (v->ax_voice2) v->sp_entry2 = WorkingEntry(monoLeft ? c->SPData : c->SPDataR, true);
  SndMixStartChannels(v, VORLVolumeToDb(v->VolumeL), VORLVolumeToDb(v->VolumeR));
}
}  // namespace

void VORLARInit() {
  static bool done = false;
  if (done) return;
  done = true;
  ARInit(aramMemArray, 8);
}

void VORLARQInit() {
  static bool done = false;
  if (done) return;
  done = true;
  ARQInit();
}

// Brings up the audio libraries, divides the ARAM block and hooks the audio frame. Returns 1 on
// success and 0 on failure, but also 0 when called again. The block is laid out as the zero
// buffer, then 0x10000 bytes per stream, then resident samples up to aramEndOffset.
int InitSndMix() {
  static bool done = false;
  if (done) return 0;
  done = true;
  for (int i = 0; i < kSndMixVoices; ++i) {
    std::memset(&SndMixVoice[i], 0, sizeof SndMixVoice[i]);
    SndMixVoice[i].UserHandle = static_cast<int>(0x80000000u | static_cast<u32>(i));
  }
  VORLARInit();
  ARQInit();
  AIInit(nullptr);
  AXInit();
  MIXInit();
  if (VORLMaxStreams > kMaxStreamSlots) VORLMaxStreams = kMaxStreamSlots;
  if (VORLMaxStreams < 0) VORLMaxStreams = 0;
  aramUserBase = ARAlloc(VORLARAMAudioSize);
  if (!aramUserBase) {
    OSReport("sound: no room in ARAM for %u bytes\n", VORLARAMAudioSize);
    return 0;
  }
  AMInit(aramUserBase, VORLARAMAudioSize);
  aramZeroBase = AMGetZeroBuffer();
  // The same zero buffer in the three address units of the DSP: nibbles at twice the byte address,
  // bytes, and 16-bit words at half of it.
  aramZeroBaseADPCM = aramZeroBase * 2;
  aramZeroBase8Bit = aramZeroBase;
  aramZeroBase16Bit = aramZeroBase / 2;
  // Has to be computed before aramUserBase moves past the zero buffer, or the end would lie beyond
  // the allocation.
  aramEndOffset = aramUserBase + VORLARAMAudioSize;
  aramUserBase += AM_ZERO_BUFFER_BYTES;
  u32 streamBytes = static_cast<u32>(VORLMaxStreams) * 0x10000u;
  // The 32 spare bytes leave room to round the base up to a 32-byte boundary for DMA. If the
  // memory is not there, streaming is turned off and resident samples can use its ARAM share.
  StreamSystemBufferAddr = VORLMalloc(streamBytes + 32);
  if (!StreamSystemBufferAddr && streamBytes) {
    VORLMaxStreams = 0;
    streamBytes = 0;
  }
  StreamSRAMBufferBase = reinterpret_cast<u8*>((reinterpret_cast<uintptr_t>(StreamSystemBufferAddr) + 31) & ~uintptr_t(31));
  StreamARAMBufferBase = aramUserBase;
  aramCurOffset = aramUserBase + streamBytes;
  AXRegisterCallback(SndMixAXCallback);
  AISetStreamVolLeft(0);
  AISetStreamVolRight(0);
  SndMixCtrl->OSStereoFlag = OSGetSoundMode();
  MIXSetSoundMode(SndMixCtrl->OSStereoFlag ? MIX_SOUND_MODE_STEREO : MIX_SOUND_MODE_MONO);
  // Set last: until then samples are neither loaded nor played, so a failed start leaves the calls
  // below returning errors instead of touching the hardware.
  gSndReady = true;
  return 1;
}

int VORLVolumeToDb(float v) {
  // Written as a negated test so that a NaN also becomes 0.
  if (!(v > 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  // A volume of 0.5 at full master volume gives index 16 and -57. A volume of 1.0 gives 32, which
  // is held at 31, the entry for 0 dB.
  int index = static_cast<int>(v * SndMixCtrl->MasterVolume * 32.0f);
  if (index > 31) index = 31;
  if (index < 0) index = 0;
  return DbConvTable[index];
}

// Call with interrupts disabled, because the counter and the block's owner change together. The
// top byte of the tag names the requester, a stream slot or 0xFF for a sample load, and the low 24
// bits hold the running number. A block that is still busy stops the program, as reusing it would
// corrupt a copy in progress.
ARQRequest* SndMixTakeDMARequest(u32 requester, u32* tagOut) {
  u32 id = SndMixDMATagID++;
  u32 slot = id % kSndMixDMAQueue;
  ARQRequest* r = &SndMixDMAQueue[slot];
  if (r->owner) OSPanic(__FILE__, __LINE__, "sound: ARAM request block %u still busy\n", slot);
  r->owner = 1;
  DMATags[slot] = (requester << 24) | (id & 0xFFFFFFu);
  if (tagOut) *tagOut = DMATags[slot];
  return r;
}

// Finds the request block by its address, then uses its tag to credit the right stream. A stream
// becomes ready when its last outstanding copy is done and STREAM_DMA_WAIT is not set.
void SndMixARQCallback(unsigned long request) {
  BOOL level = OSDisableInterrupts();
  int slot = -1;
  for (int i = 0; i < kSndMixDMAQueue; ++i) {
    if (reinterpret_cast<unsigned long>(&SndMixDMAQueue[i]) == request) slot = i;
  }
  if (slot < 0) OSPanic(__FILE__, __LINE__, "sound: completion of an unknown ARAM request\n");
  u32 requester = DMATags[slot] >> 24;
  if (requester < static_cast<u32>(VORLMaxStreams)) {
    STREAMINFO* s = &StreamInfo[requester];
    if (s->PendingDMA > 0) s->PendingDMA = s->PendingDMA - 1;
    if (s->PendingDMA == 0 && !(s->Flags & STREAM_DMA_WAIT)) s->Flags = s->Flags | STREAM_DATA_READY;
  }
  // Releases the block. A sample load waits on this field, so it is cleared after the bookkeeping.
  SndMixDMAQueue[slot].owner = 0;
  OSRestoreInterrupts(level);
}

AUDIOSAMPLE* MallocAudioSample(int flags) {
  auto* s = static_cast<AUDIOSAMPLE*>(VORLMalloc(sizeof(AUDIOSAMPLE)));
  if (!s) return nullptr;
  std::memset(s, 0, sizeof *s);
  s->Flags = static_cast<u8>(flags);
  return s;
}

// Reads the big-endian sound table at the start of a member into native entries.
// Returns the header length, or 0 when the table is malformed.
static u32 ReadSoundTable(const u8* b, u32 size, u32* count, SPSoundEntry* e, SPAdpcmEntry* a, bool* extended) {
  // The layout is a 4-byte count, 28 bytes per entry, and for ADPCM 46 bytes of decoder data per
  // entry, rounded up to 32. Two ADPCM entries take 4 + 56 + 92 = 152 bytes, so the audio data
  // starts at 160. Size is checked before each part is read.
  if (size < 4) return 0;
  u32 n = Be32(b);
  *extended = (n & 0x80000000u) != 0;
  n &= 0x7FFFFFFFu;
  if (n < 1 || n > 2) return 0;
  if (size < 4 + 28 * n) return 0;
  for (u32 i = 0; i < n; ++i) {
    const u8* p = b + 4 + 28 * i;
    e[i].type = Be32(p);
    e[i].sampleRate = Be32(p + 4);
    e[i].loopAddr = Be32(p + 8);
    e[i].loopEndAddr = Be32(p + 12);
    e[i].endAddr = Be32(p + 16);
    e[i].currentAddr = Be32(p + 20);
    e[i].adpcm = nullptr;
    if (e[i].type > SP_TYPE_PCM8_LOOPED) return 0;
  }
  bool adpcm = (e[0].type >> 1) == 0;
  // Both sides of a stereo sound must share one format, since the rest of the code takes the
  // format from the first entry.
  if (n == 2 && (e[1].type >> 1) != (e[0].type >> 1)) return 0;
  u32 adpcmCount = adpcm ? n : 0;
  u32 raw = 4 + 28 * n + 46 * adpcmCount;
  if (size < raw) return 0;
  for (u32 i = 0; i < adpcmCount; ++i) {
    const u8* p = b + 4 + 28 * n + 46 * i;
    for (int k = 0; k < 8; ++k) {
      a[i].a[k][0] = Be16(p + 4 * k);
      a[i].a[k][1] = Be16(p + 4 * k + 2);
    }
    a[i].gain = static_cast<u16>(Be16(p + 32));
    a[i].pred_scale = static_cast<u16>(Be16(p + 34));
    a[i].yn1 = Be16(p + 36);
    a[i].yn2 = Be16(p + 38);
    a[i].loop_pred_scale = static_cast<u16>(Be16(p + 40));
    a[i].loop_yn1 = Be16(p + 42);
    a[i].loop_yn2 = Be16(p + 44);
  }
  *count = n;
  return RoundUp32(raw);
}

// Whether an entry's addresses (relative to the data) stay inside dataBytes.
static bool EntryFits(const SPSoundEntry& e, u32 dataBytes) {
  // Addresses are compared in the format's own unit: 64 bytes of data hold 128 nibbles, 32 words
  // or 64 bytes, so the highest valid ADPCM end address is 127. The 64-bit type keeps the doubling
  // from overflowing.
  u64 units;
  switch (e.type >> 1) {
    case 0: units = u64(dataBytes) * 2; break;
    case 1: units = dataBytes / 2; break;
    default: units = dataBytes; break;
  }
  if (e.sampleRate < 1 || e.sampleRate > 0xFFFF) return false;
  if (e.endAddr >= units || e.currentAddr > e.endAddr) return false;
  // The first two nibbles of a 16-nibble ADPCM frame are its header, so a sound cannot end on
  // them.
  if ((e.type >> 1) == 0 && (e.endAddr & 15) < 2) return false;
  if ((e.type & 1) && e.loopAddr > e.endAddr) return false;
  return true;
}

// Builds a sample record from a file in memory. For a stream it parses the header and notes where
// the data begins in the file; for a resident sample it also copies the data to ARAM and waits for
// the copy. The result is not yet in the sample list. Returns null on malformed input or when
// memory runs out.
AUDIOSAMPLE* ParseAudioHeaderBytes(const u8* bytes, u32 size, int stream, u32 fileOffset, u32 gmnum, VORLLib* lib) {
  if (!bytes) return nullptr;
  AUDIOSAMPLE local;
  std::memset(&local, 0, sizeof local);
  if (stream) {
    if (size < static_cast<u32>(kStreamHeaderBytes)) return nullptr;
    local.Flags = AUDIOSAMPLE_STREAM | AUDIOSAMPLE_ADPCM;
    local.Data = fileOffset + kStreamHeaderBytes;
    if (!StreamParseHeader(&local, bytes, static_cast<int>(size))) return nullptr;
  } else {
    u32 count = 0;
    SPSoundEntry e[2];
    SPAdpcmEntry a[2];
    bool extended = false;
    u32 headerLen = ReadSoundTable(bytes, size, &count, e, a, &extended);
    if (!headerLen || headerLen >= size) return nullptr;
    u32 dataBytes = size - headerLen;
    for (u32 i = 0; i < count; ++i) {
      if (!EntryFits(e[i], dataBytes)) return nullptr;
    }
    u32 rounded = RoundUp32(dataBytes);
    // The offset is compared with the end first, because the subtraction is unsigned and would
    // wrap to a huge free size.
    if (!gSndReady || aramCurOffset > aramEndOffset || rounded > aramEndOffset - aramCurOffset) {
      OSReport("sound: ARAM full, member %04x not loaded\n", gmnum);
      return nullptr;
    }
    // The copy moves whole 32-byte blocks: the tail is padded with silence.
    u8* buf = static_cast<u8*>(VORLMalloc(rounded + 32));
    if (!buf) return nullptr;
    u8* work = reinterpret_cast<u8*>((reinterpret_cast<uintptr_t>(buf) + 31) & ~uintptr_t(31));
    std::memcpy(work, bytes + headerLen, dataBytes);
    std::memset(work + dataBytes, 0, rounded - dataBytes);
    SPSoundTable table{count, e};
    // Turns the addresses, so far relative to the data, into ARAM addresses. The entries are
    // copied into the record after this, so the voices can use them directly.
    SPInitSoundTable(&table, aramCurOffset, aramZeroBase);
    BOOL level = OSDisableInterrupts();
    ARQRequest* r = SndMixTakeDMARequest(0xFF, nullptr);
    OSRestoreInterrupts(level);
    ARQPostRequest(r, 1, ARQ_TYPE_MRAM_TO_ARAM, ARQ_PRIORITY_HIGH, reinterpret_cast<uintptr_t>(work), aramCurOffset,
                   rounded, SndMixARQCallback);
    while (r->owner) Vorl3DIdle();
    // The copy reads from this buffer, so it is freed after the wait for the request block has
    // ended.
    VORLFree(buf);
    local.SPData = e[0];
    local.AdpcmL = a[0];
    if (count == 2) {
      local.SPDataR = e[1];
      local.AdpcmR = a[1];
      local.Flags |= AUDIOSAMPLE_STEREO;
    }
    if (e[0].type & 1) local.Flags |= AUDIOSAMPLE_LOOPED;
    switch (e[0].type >> 1) {
      case 0: local.Bits = 4; local.Flags |= AUDIOSAMPLE_ADPCM; break;
      case 1: local.Bits = 16; break;
      default: local.Bits = 8; break;
    }
    local.Data = aramCurOffset;
    local.Size = rounded;
    local.Rate = static_cast<u16>(e[0].sampleRate);
    aramCurOffset += rounded;
  }
  local.GMNum = gmnum;
  local.Lib = lib;
  AUDIOSAMPLE* rec = MallocAudioSample(0);
  if (!rec) {
    // Gives the ARAM back; the sample just loaded is the last one there, so moving the offset is
    // enough.
    if (!stream) aramCurOffset -= local.Size;
    return nullptr;
  }
  *rec = local;
  // The decoder pointers are set after the copy so that they refer to the record's own data and
  // not to the local variables, which are about to disappear.
  bool adpcm = (rec->SPData.type >> 1) == 0;
  rec->SPData.adpcm = adpcm ? &rec->AdpcmL : nullptr;
  rec->SPDataR.adpcm = adpcm && (rec->Flags & AUDIOSAMPLE_STEREO) ? &rec->AdpcmR : nullptr;
  return rec;
}

AUDIOSAMPLE* LoadAudioSampleBytes(const u8* bytes, u32 size, u32 gmnum, VORLLib* lib) {
  AUDIOSAMPLE* s = ParseAudioHeaderBytes(bytes, size, 0, 0, gmnum, lib);
  if (!s) return nullptr;
  s->Next = nullptr;
  if (LastSample) {
    LastSample->Next = s;
  } else {
    FirstSample = s;
  }
  LastSample = s;
  return s;
}

// Unlinks the sample, stops the voices that play it or have it chained, and frees the record. A
// voice playing something else is stopped too if this sample was due next.
void UnloadAudioSample(AUDIOSAMPLE* sample) {
  if (!sample) return;
  AUDIOSAMPLE* prev = nullptr;
  for (AUDIOSAMPLE* s = FirstSample; s; prev = s, s = s->Next) {
    if (s != sample) continue;
    if (prev) {
      prev->Next = s->Next;
    } else {
      FirstSample = s->Next;
    }
    if (LastSample == s) LastSample = prev;
    break;
  }
  // A voice still playing it is stopped first: its data is about to go.
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State != SNDVOICE_FREE && (v.Sample == sample || v.ChainTo == sample)) StopSample(v.UserHandle);
  }
  OSRestoreInterrupts(level);
  // ARAM is handed back in reverse order of loading. If A is loaded before B and unloaded first,
  // its bytes stay taken, and unloading B later moves the offset back to the start of B, not of A.
  if (!(sample->Flags & AUDIOSAMPLE_STREAM) && sample->Data + sample->Size == aramCurOffset) aramCurOffset = sample->Data;
  VORLFree(sample);
}

// Takes the first voice that is free and holds no hardware, clearing everything but the handle's
// use count. Nothing here marks the voice as taken, so the caller keeps interrupts disabled until
// it has set the state. Returns null when there is none.
SNDMIXVOICE* GetSndMixVoice() {
  for (int i = 0; i < kSndMixVoices; ++i) {
    SNDMIXVOICE* v = &SndMixVoice[i];
    if (v->State != SNDVOICE_FREE || HasHw(v)) continue;
    int handle = v->UserHandle;
    std::memset(v, 0, sizeof *v);
    v->UserHandle = static_cast<int>((static_cast<u32>(handle) & ~0xFFu) | static_cast<u32>(i));
    v->StartTick = VORLVBlankCount;
    SndMixLastVoiceAcquired = i;
    return v;
  }
  return nullptr;
}

// The low byte picks the voice and the full number must match, so a handle from an earlier use of
// the same voice gives null. So does one whose voice has been marked dead, because that bit is
// masked from the argument but not from the voice. Call with interrupts disabled so that the
// answer stays true.
SNDMIXVOICE* SndMixVoiceOfHandle(int handle) {
  u32 idx = static_cast<u32>(handle) & 0xFFu;
  if (idx >= static_cast<u32>(kSndMixVoices)) return nullptr;
  SNDMIXVOICE* v = &SndMixVoice[idx];
  if ((static_cast<u32>(handle) & 0x7FFFFFFFu) != static_cast<u32>(v->UserHandle)) return nullptr;
  return v;
}

// Both hardware voices are fully prepared before either is started, so the two sides begin
// together. A stereo pair is panned hard left and right, or to the centre on mono output.
void SndMixStartChannels(SNDMIXVOICE* v, int ldb, int rdb) {
  bool stereo = v->ax_voice2 != nullptr;
  bool loopFromStart = (v->Flags & 0x04) != 0;
  u32 rate = v->PlaybackRate ? v->PlaybackRate : v->sp_entry.sampleRate;
  // A stream that fits its buffer completely can play like a resident sample; otherwise the voice
  // has to be of the stream type.
  bool streaming = v->Stream && !(v->Stream->Flags & STREAM_FITS);
  if (v->ax_voice) {
    PrepareChannel(v->ax_voice, &v->sp_entry, rate, loopFromStart);
    if (streaming) AXSetVoiceType(v->ax_voice, AX_PB_TYPE_STREAM);
    int pan = stereo ? (SndMixCtrl->OSStereoFlag ? 0 : 64) : 64;
    MIXInitChannel(v->ax_voice, 0, ldb, -960, -960, pan, 127, 0);
  }
  if (v->ax_voice2) {
    PrepareChannel(v->ax_voice2, &v->sp_entry2, rate, loopFromStart);
    if (streaming) AXSetVoiceType(v->ax_voice2, AX_PB_TYPE_STREAM);
    MIXInitChannel(v->ax_voice2, 0, rdb, -960, -960, SndMixCtrl->OSStereoFlag ? 127 : 64, 127, 0);
  }
  if (v->ax_voice) AXSetVoiceState(v->ax_voice, AX_PB_STATE_RUN);
  if (v->ax_voice2) AXSetVoiceState(v->ax_voice2, AX_PB_STATE_RUN);
}

// Starts a sample and returns its handle, or -1 if it cannot play. Interrupts stay disabled
// throughout, so the audio frame does not see a half-built voice. Looping comes from bit 0x04 of
// flags, not from the sample. A stream may start while its header is still being read; a resident
// sample may not.
int PlaySampleWithFlagsVolumeRatePriChain(AUDIOSAMPLE* sample, int flags, float volL, float volR, int rate, int pri,
                                          AUDIOSAMPLE* chain) {
  (void)rate;
  if (!sample || !gSndReady) return -1;
  if (sample->Flags & AUDIOSAMPLE_BAD_HEADER) return -1;
  bool loop = (flags & 0x04) != 0;
  int ldb = VORLVolumeToDb(volL);
  int rdb = VORLVolumeToDb(volR);
  bool stereo = (sample->Flags & AUDIOSAMPLE_STEREO) != 0;
  bool isStream = (sample->Flags & AUDIOSAMPLE_STREAM) != 0;
  if (!isStream && (sample->Flags & AUDIOSAMPLE_HEADER_PENDING)) return -1;
  BOOL level = OSDisableInterrupts();
  STREAMINFO* stream = nullptr;
  if (isStream) {
    stream = StreamPrepareForPlay(sample, loop);
    if (!stream) {
      OSRestoreInterrupts(level);
      return -1;
    }
  }
  bool monoLeft = MonoLeft(sample);
  SNDMIXVOICE* v = GetSndMixVoice();
  if (!v) {
    if (stream) StreamRelease(stream);
    OSRestoreInterrupts(level);
    return -1;
  }
  int idx = static_cast<int>(v - SndMixVoice);
  v->Flags = (sample->Flags & 0x0B) | (loop ? 0x04u : 0u);
  v->Stream = stream;
  v->VolumeL = volL < 0 ? 0 : volL > 1 ? 1 : volL;
  v->VolumeR = volR < 0 ? 0 : volR > 1 ? 1 : volR;
  v->ChainTo = chain ? chain : sample->ChainTo;
  v->Sample = sample;
  // The hardware takes priorities from 1 to 31. The argument is an offset from 15, so 0 gives 15
  // and 20 is held at 31.
  u32 hwPri = static_cast<u32>(pri + 15 < 1 ? 1 : pri + 15 > 31 ? 31 : pri + 15);
  v->ax_voice = AXAcquireVoice(hwPri, ax_drop_voice_callback, static_cast<u32>(idx));
  if (v->ax_voice && stereo) v->ax_voice2 = AXAcquireVoice(hwPri, ax_drop_voice_callback, static_cast<u32>(idx));
  // A stereo sound needs both hardware voices. If one is missing, the other and the stream slot
  // are given back, so a failed start holds nothing.
  if (!v->ax_voice || (stereo && !v->ax_voice2)) {
    if (v->ax_voice) AXFreeVoice(v->ax_voice);
    if (v->ax_voice2) AXFreeVoice(v->ax_voice2);
    v->ax_voice = v->ax_voice2 = nullptr;
    v->Stream = nullptr;
    v->State = SNDVOICE_FREE;
    if (stream) StreamRelease(stream);
    OSRestoreInterrupts(level);
    return -1;
  }
  if (stream) {
    v->ChainTo = nullptr;
    v->State = SNDVOICE_PLAYING;
    StreamAttachVoice(stream, idx, v->VolumeL, v->VolumeR, ldb, rdb);
  } else {
    // A looped voice does not reach an end, so a chained sample would not get its turn; the chain
    // therefore wins over the loop.
    bool loops = loop && !v->ChainTo;
    v->sp_entry = WorkingEntry(sample->SPData, loops);
    if (stereo) v->sp_entry2 = WorkingEntry(monoLeft ? sample->SPData : sample->SPDataR, loops);
    if (!stereo) {
      if (v->ax_voice) {
        PrepareChannel(v->ax_voice, &v->sp_entry, v->sp_entry.sampleRate, loops);
        MIXInitChannel(v->ax_voice, 0, ldb, -960, -960, 64, 127, 0);
        AXSetVoiceState(v->ax_voice, AX_PB_STATE_RUN);
      }
    } else {
      SndMixStartChannels(v, ldb, monoLeft ? ldb : rdb);
    }
    v->State = SNDVOICE_PLAYING;
    if (!loop && !v->ChainTo && sample->Rate) {
      // Length in sixtieths of a second: 32000 bytes of 16-bit mono at 16000 Hz are 16000 samples,
      // or 60. It is at least 1, since PauseSample takes a nonzero value as the mark of a
      // one-shot.
      u32 samples = sample->Bits == 4 ? sample->Size * 2 : sample->Bits == 16 ? sample->Size / 2 : sample->Size;
      if (stereo) samples /= 2;
      v->Jiffies = static_cast<u32>(static_cast<u64>(samples) * 60 / sample->Rate);
      if (!v->Jiffies) v->Jiffies = 1;
    }
  }
  // The bits above the low byte count the uses of the voice, and the mask clears the dead mark.
  // Voice 5 returns 0x105 on its first play and 0x205 on the next, so an old handle no longer
  // matches.
  v->UserHandle = static_cast<int>((static_cast<u32>(v->UserHandle) + 256u) & 0x7FFFFFFFu);
  int handle = v->UserHandle;
  OSRestoreInterrupts(level);
  return handle;
}

int PlaySampleWithFlagsVolume(AUDIOSAMPLE* sample, int flags, float volL, float volR) {
  return PlaySampleWithFlagsVolumeRatePriChain(sample, flags, volL, volR, 0, 0, nullptr);
}

int PlaySample(AUDIOSAMPLE* sample) {
  if (!sample) return -1;
  // Here the sample's own loop flag is turned into the play flag.
  return PlaySampleWithFlagsVolume(sample, (sample->Flags & AUDIOSAMPLE_LOOPED) ? 0x04 : 0, 1.0f, 1.0f);
}

// The next sample is taken up when the current one ends; null cancels it. It has no effect on a
// stream, which the audio frame does not chain.
int ChainSample(int handle, AUDIOSAMPLE* sample) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  if (v) v->ChainTo = sample;
  OSRestoreInterrupts(level);
  return v ? 1 : 0;
}

int CheckSample(int handle) {
  BOOL level = OSDisableInterrupts();
  int result = 0;
  if (SNDMIXVOICE* v = SndMixVoiceOfHandle(handle)) {
    // A paused sound still holds its hardware voice and so counts as playing.
    if (v->ax_voice) {
      result = 1;
    } else {
      MarkDead(v);
    }
  }
  OSRestoreInterrupts(level);
  return result;
}

// The handle goes stale at once, but the hardware voices are normally just muted here and released
// by the next audio frame, so the sound is not cut off at full level. Returns 1 in each case, even
// for an unknown handle.
int StopSample(int handle) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  if (!v || v->State == SNDVOICE_FREE) {
    if (NoStopSampleMixUpdate) NoStopSampleMixUpdate = 0;
    OSRestoreInterrupts(level);
    return 1;
  }
  v->ChainTo = nullptr;
  MarkDead(v);
  // With the header still unread nothing has been played yet, so the voices can be released
  // without the muted frame.
  if (v->Sample && (v->Sample->Flags & AUDIOSAMPLE_HEADER_PENDING)) {
    if (v->Stream) StreamFinish(v->Stream);
    ReleaseChannel(&v->ax_voice);
    ReleaseChannel(&v->ax_voice2);
    v->State = SNDVOICE_FREE;
    if (NoStopSampleMixUpdate) NoStopSampleMixUpdate = 0;
  } else {
    AXVPB* ch[2] = {v->ax_voice, v->ax_voice2};
    SPSoundEntry* e[2] = {&v->sp_entry, &v->sp_entry2};
    for (int i = 0; i < 2; ++i) {
      if (!ch[i]) continue;
      // A looped voice would run on for ever, so its loop is ended first.
      if (e[i]->type & 1) SPPrepareEnd(e[i], ch[i]);
      MIXMute(ch[i]);
    }
    v->State = SNDVOICE_STOPPING;
    UpdateMix();
    if (v->Stream) StreamFinish(v->Stream);
  }
  OSRestoreInterrupts(level);
  return 1;
}

void _StopAudio(int streamsToo) {
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE || v.State == SNDVOICE_STOPPING) continue;
    if ((v.Flags & 0x08) && !streamsToo) continue;
    // Set again for each voice, because the call clears it. The one mixer update after the loop
    // covers the whole group.
    NoStopSampleMixUpdate = 1;
    StopSample(v.UserHandle);
    NoStopSampleMixUpdate = 0;
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void StopAllSfx() { _StopAudio(0); }
void StopAllSamples() { _StopAudio(1); }

// Mutes the voice and asks for the pause; the next audio frame halts the hardware and moves the
// state to paused. Returns 0 just when there is no such sound, and 1 also when it was already
// paused or is stopped here.
int PauseSample(int handle) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  if (!v || !v->ax_voice) {
    NoStopSampleMixUpdate = 0;
    OSRestoreInterrupts(level);
    return 0;
  }
  u32 st = v->State;
  if (st == SNDVOICE_PAUSE_ASKED || st == SNDVOICE_PAUSED || st == SNDVOICE_STOPPING ||
      st == SNDVOICE_PAUSED_UNSTARTED || st == SNDVOICE_FREE) {
    NoStopSampleMixUpdate = 0;
    OSRestoreInterrupts(level);
    return 1;
  }
  STREAMINFO* s = v->Stream;
  // A sound that has not started has nothing to mute. It gets a separate state, so that resuming
  // does not restart hardware that was not halted.
  bool pending = (v->Sample && (v->Sample->Flags & AUDIOSAMPLE_HEADER_PENDING)) || (s && !(s->Flags & STREAM_STARTED));
  if (pending) {
    v->State = SNDVOICE_PAUSED_UNSTARTED;
    if (s) s->Flags = s->Flags | STREAM_PAUSED;
    NoStopSampleMixUpdate = 0;
    OSRestoreInterrupts(level);
    return 1;
  }
  if (v->Jiffies && !s) {
    u32 cur = AXGetVoiceCurrentAddr(v->ax_voice);
    // An address below the sound's start means it has ended and is in the zero buffer, which lies
    // below the samples in ARAM. Such a sound, or one with under an eighth of a second left, is
    // stopped instead of paused.
    bool before = cur < v->sp_entry.currentAddr;
    if (before || RemainingSeconds(v) < 0.125) {
      StopSample(handle);
      OSRestoreInterrupts(level);
      return 1;
    }
  }
  if (v->ax_voice) MIXMute(v->ax_voice);
  if (v->ax_voice2) MIXMute(v->ax_voice2);
  v->State = SNDVOICE_PAUSE_ASKED;
  if (s) s->Flags = s->Flags | STREAM_PAUSED;
  UpdateMix();
  OSRestoreInterrupts(level);
  return 1;
}

int ResumeSample(int handle) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  int result = 0;
  if (!v) {
    NoStopSampleMixUpdate = 0;
  } else if (v->State == SNDVOICE_PAUSED_UNSTARTED) {
    v->State = SNDVOICE_PLAYING;
    if (v->Stream) v->Stream->Flags = v->Stream->Flags & ~STREAM_PAUSED;
    NoStopSampleMixUpdate = 0;
    result = 1;
  } else if ((v->State == SNDVOICE_PAUSE_ASKED || v->State == SNDVOICE_PAUSED) && v->ax_voice) {
    u32 cur = AXGetVoiceCurrentAddr(v->ax_voice);
    // A sound whose voice ran out while paused (or lies outside its sound) is over.
    bool ended = v->ax_voice->ended != 0;
    if (!v->Stream && (cur < v->sp_entry.currentAddr || cur > v->sp_entry.endAddr)) ended = true;
    if (ended) {
      StopSample(handle);
    } else {
      if (v->ax_voice) MIXUnMute(v->ax_voice);
      if (v->ax_voice2) MIXUnMute(v->ax_voice2);
      // If the audio frame has not yet acted on the pause, the voices are still running and
      // unmuting them is enough.
      if (v->State == SNDVOICE_PAUSED) {
        if (v->ax_voice) AXSetVoiceState(v->ax_voice, AX_PB_STATE_RUN);
        if (v->ax_voice2) AXSetVoiceState(v->ax_voice2, AX_PB_STATE_RUN);
      }
      v->State = SNDVOICE_PLAYING;
      if (v->Stream) v->Stream->Flags = v->Stream->Flags & ~STREAM_PAUSED;
      UpdateMix();
      result = 1;
    }
  } else {
    NoStopSampleMixUpdate = 0;
  }
  OSRestoreInterrupts(level);
  return result;
}

void _PauseAudio(int streamsToo) {
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE) continue;
    if ((v.Flags & 0x08) && !streamsToo) continue;
    // A voice that has lost its hardware cannot be paused; its handle is retired and the next
    // audio frame frees it.
    if (!HasHw(&v)) {
      MarkDead(&v);
      continue;
    }
    NoStopSampleMixUpdate = 1;
    PauseSample(v.UserHandle);
    NoStopSampleMixUpdate = 0;
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void _ResumeAudio(int streamsToo) {
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE) continue;
    if ((v.Flags & 0x08) && !streamsToo) continue;
    if (!HasHw(&v)) {
      MarkDead(&v);
      continue;
    }
    NoStopSampleMixUpdate = 1;
    ResumeSample(v.UserHandle);
    NoStopSampleMixUpdate = 0;
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void PauseAllSfx() { _PauseAudio(0); }
void PauseAllSamples() { _PauseAudio(1); }
void ResumeAllSfx() { _ResumeAudio(0); }
void ResumeAllSamples() { _ResumeAudio(1); }

// Notes in SystemSoundTable which voices it pauses itself, so the matching resume leaves alone
// those the game had paused. Calls do not nest: a second pause finds the voices paused, marks them
// as skipped, and the resume would then leave them so.
void _SystemPauseAllSfx() {
  BOOL level = OSDisableInterrupts();
  for (int i = 0; i < kSndMixVoices; ++i) {
    SNDMIXVOICE& v = SndMixVoice[i];
    SystemSoundTable[i] = {v.UserHandle, 1};
    bool live = v.State != SNDVOICE_FREE && v.State != SNDVOICE_STOPPING && !(v.UserHandle & 0x80000000);
    if (!live || v.State == SNDVOICE_PAUSE_ASKED || v.State == SNDVOICE_PAUSED || v.State == SNDVOICE_PAUSED_UNSTARTED)
      continue;
    SystemSoundTable[i].Skip = 0;
    NoStopSampleMixUpdate = 1;
    PauseSample(v.UserHandle);
    NoStopSampleMixUpdate = 0;
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void _SystemResumeAllSfx() {
  BOOL level = OSDisableInterrupts();
  for (SYSTEMSOUND& s : SystemSoundTable) {
    if (s.Skip) continue;
    // Marked before resuming, so a repeated call does nothing. The stored handle no longer matches
    // if the voice has been reused meanwhile.
    s.Skip = 1;
    NoStopSampleMixUpdate = 1;
    ResumeSample(s.Key);
    NoStopSampleMixUpdate = 0;
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

namespace {
void WaitVBlank() {
  // Either counter moving ends the wait.
  u32 c = VORLVBlankCount;
  u32 r = VIGetRetraceCount();
  while (VORLVBlankCount == c && VIGetRetraceCount() == r) VIWaitForRetrace();
}
}  // namespace

// Shuts down in stages: stop the voices, let header reads finish, mute what is left, then clear
// the stream slots. The waits between stages let the audio frame run and release the hardware
// before the data behind it goes. It blocks, so it must be called with interrupts enabled.
void KillAllAudio() {
  StopAllSamples();
  // Header reads still in flight must complete before their slots go; a read that
  // never completes is given up after ten seconds.
  for (int waited = 0;; ++waited) {
    bool busy = false;
    bool stopped = false;
    BOOL level = OSDisableInterrupts();
    for (int i = 0; i < VORLMaxStreams; ++i) {
      STREAMINFO* s = &StreamInfo[i];
      if ((s->Flags & (STREAM_IN_USE | STREAM_HEADER_READ)) != (STREAM_IN_USE | STREAM_HEADER_READ)) continue;
      if (s->Flags & STREAM_FINISHED) {
        if (CurStreamInfo == s && waited < 600) busy = true;
        continue;
      }
      // CurStreamInfo is the slot whose read is in flight, so it is waited for, up to 600 vertical
      // blanks; the other slots can be finished at once.
      if (CurStreamInfo == s && waited < 600) {
        busy = true;
        continue;
      }
      for (SNDMIXVOICE& v : SndMixVoice) {
        if (v.State != SNDVOICE_FREE && v.Sample == s->Sample) {
          v.State = SNDVOICE_STOPPING;
          MarkDead(&v);
        }
      }
      s->Flags = s->Flags | STREAM_FINISHED;
      if (CurStreamInfo == s) CurStreamInfo = nullptr;
      stopped = true;
    }
    OSRestoreInterrupts(level);
    if (!busy && !stopped) break;
    if (waited >= 600 && !stopped) break;
    WaitVBlank();
    Vorl3DIdle();
  }
  bool any = false;
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State != SNDVOICE_FREE) {
      v.State = SNDVOICE_STOPPING;
      MarkDead(&v);
      if (v.ax_voice) MIXMute(v.ax_voice);
      if (v.ax_voice2) MIXMute(v.ax_voice2);
      any = true;
    }
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
  if (any) WaitVBlank();
  level = OSDisableInterrupts();
  for (int i = 0; i < VORLMaxStreams; ++i) {
    STREAMINFO* s = &StreamInfo[i];
    if (!(s->Flags & STREAM_IN_USE)) continue;
    if (s->VoiceNdx >= 0 && s->VoiceNdx < kSndMixVoices) {
      SNDMIXVOICE& v = SndMixVoice[s->VoiceNdx];
      // The link is cut before the slot is cleared, so the audio frame does not finish a stream
      // that may by then belong to another sound.
      if (v.Stream == s) {
        v.Stream = nullptr;
        if (HasHw(&v)) v.State = SNDVOICE_STOPPING;
      }
    }
    // A slot whose read is still in flight is freed once the read has completed.
    s->Flags = CurStreamInfo == s ? (STREAM_IN_USE | STREAM_FINISHED) : 0u;
    s->VoiceNdx = -1;
  }
  OSRestoreInterrupts(level);
  WaitVBlank();
}

// The limits are applied to the stored volumes, so they stay between 0 and 1. The new levels take
// effect with the mixer update of the next audio frame. Returns 0 for a stale handle.
int SetSampleAtten(int handle, float volL, float volR) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  if (v) {
    v->VolumeL = volL < 0 ? 0 : volL > 1 ? 1 : volL;
    v->VolumeR = volR < 0 ? 0 : volR > 1 ? 1 : volR;
    if (v->State != SNDVOICE_PAUSE_ASKED && v->State != SNDVOICE_PAUSED && v->State != SNDVOICE_STOPPING) {
      ApplyVolumes(v, true);
    } else if (v->Stream) {
      ApplyVolumes(v, false);
    }
  }
  OSRestoreInterrupts(level);
  return v ? 1 : 0;
}

int SetSampleVolume(int handle, float vol) { return SetSampleAtten(handle, vol, vol); }

int SetSampleRate(int handle, int rate) {
  BOOL level = OSDisableInterrupts();
  SNDMIXVOICE* v = SndMixVoiceOfHandle(handle);
  if (v && rate > 0) {
    // Kept as well as applied, because the remaining time and a chained start are computed from
    // it.
    v->PlaybackRate = static_cast<u32>(rate);
    float ratio = static_cast<float>(rate) / AX_DSP_RATE;
    if (v->ax_voice) AXSetVoiceSrcRatio(v->ax_voice, ratio);
    if (v->ax_voice2) AXSetVoiceSrcRatio(v->ax_voice2, ratio);
  }
  OSRestoreInterrupts(level);
  return v && rate > 0 ? 1 : 0;
}

void SetMasterVolume(float vol) {
  // Rejects values outside 0 to 1, and NaN too, leaving the volume as it was.
  if (!(vol >= 0.0f && vol <= 1.0f)) return;
  BOOL level = OSDisableInterrupts();
  SndMixCtrl->MasterVolume = vol;
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE || !HasHw(&v)) continue;
    if (v.State == SNDVOICE_PAUSE_ASKED || v.State == SNDVOICE_PAUSED || v.State == SNDVOICE_STOPPING) continue;
    // The voices keep their own volumes and just the resulting levels are recomputed, so lowering
    // and raising the master volume loses nothing. The pan does not depend on it.
    ApplyVolumes(&v, false);
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void SndMixSetStandardStereo() {
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE) continue;
    if ((v.Flags & 0x01) && v.ax_voice2) {
      if (v.ax_voice) MIXSetPan(v.ax_voice, 0);
      MIXSetPan(v.ax_voice2, 127);
    } else if (v.ax_voice) {
      MIXSetPan(v.ax_voice, MonoPan(v.VolumeL, v.VolumeR));
    }
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

void SndMixSetStandardMono() {
  BOOL level = OSDisableInterrupts();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.State == SNDVOICE_FREE) continue;
    if (v.ax_voice) MIXSetPan(v.ax_voice, 64);
    if (v.ax_voice2) MIXSetPan(v.ax_voice2, 64);
  }
  MIXUpdateSettings();
  OSRestoreInterrupts(level);
}

// Moves the voices already playing to the pans that suit the current output mode; call it after
// OSStereoFlag changes. New voices read the flag when they start.
void SndMixResetStereoMixParm() {
  if (SndMixCtrl->OSStereoFlag) {
    SndMixSetStandardStereo();
  } else {
    SndMixSetStandardMono();
  }
}

void CheckSoundTable() {}
void NGCCheckStreamStatus() {}

// Called by the audio library when it takes a hardware voice for a more important sound. The voice
// it took is not freed here, but its stereo partner is, since half a sound is of no use. The state
// goes straight to free, as there is no hardware left to wind down.
void ax_drop_voice_callback(void* vpb) {
  auto* p = static_cast<AXVPB*>(vpb);
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (v.ax_voice != p && v.ax_voice2 != p) continue;
    AXVPB* other = v.ax_voice == p ? v.ax_voice2 : v.ax_voice;
    MIXReleaseChannel(p);
    if (other) {
      MIXReleaseChannel(other);
      AXFreeVoice(other);
    }
    v.ax_voice = v.ax_voice2 = nullptr;
    if (v.Stream) StreamFinish(v.Stream);
    v.Stream = nullptr;
    v.ChainTo = nullptr;
    MarkDead(&v);
    v.State = SNDVOICE_FREE;
    break;
  }
}

// Advances the state of the voices once per audio frame. This is where requests made on the main
// thread are carried out: a stop releases the hardware, a pause halts it, and a finished sound
// chains or is freed. Voices with no hardware left are freed first, and paused ones are passed
// over.
void SndMixAXCallback() {
  if (SndMixAXUserCallback) SndMixAXUserCallback();
  for (SNDMIXVOICE& v : SndMixVoice) {
    if (!HasHw(&v)) {
      if (v.State != SNDVOICE_FREE) {
        MarkDead(&v);
        v.State = SNDVOICE_FREE;
      }
      continue;
    }
    // Read before the stream is detached below, so the chain test further down still knows that
    // this was a stream.
    STREAMINFO* s = (v.Flags & 0x08) ? v.Stream : nullptr;
    if (s && !(s->Flags & STREAM_STARTED) && v.State != SNDVOICE_STOPPING) continue;
    if (v.State == SNDVOICE_PAUSED || v.State == SNDVOICE_PAUSED_UNSTARTED) continue;
    if (v.State == SNDVOICE_STOPPING) {
      ReleaseChannel(&v.ax_voice);
      ReleaseChannel(&v.ax_voice2);
      if (v.Stream) StreamFinish(v.Stream);
      v.Stream = nullptr;
      MarkDead(&v);
      v.State = SNDVOICE_FREE;
      continue;
    }
    bool end1 = v.ax_voice && v.ax_voice->pb.state == AX_PB_STATE_STOP;
    bool end2 = v.ax_voice2 && v.ax_voice2->pb.state == AX_PB_STATE_STOP;
    if (end1 || end2) {
      if (v.Stream) {
        StreamFinish(v.Stream);
        v.Stream = nullptr;
      }
      // The sound ended in the same frame as its pause was asked for. There is nothing left to
      // resume, so it is released at the bottom of this pass.
      if (v.State == SNDVOICE_PAUSE_ASKED) {
        v.State = SNDVOICE_STOPPING;
        v.ChainTo = nullptr;
      }
    }
    if (v.State == SNDVOICE_PLAYING && (end1 || end2)) {
      bool allEnded = (!v.ax_voice || end1) && (!v.ax_voice2 || end2);
      if (v.ChainTo && !s) {
        // A chain waits until both sides have ended, because it restarts them together. Without
        // one, each side is released as it ends and the voice is freed with the last.
        if (allEnded) StartChain(&v);
      } else {
        if (end1) ReleaseChannel(&v.ax_voice);
        if (end2) ReleaseChannel(&v.ax_voice2);
      }
      if (!HasHw(&v)) {
        MarkDead(&v);
        v.State = SNDVOICE_FREE;
      }
    } else if (v.State == SNDVOICE_PAUSE_ASKED) {
      if (v.ax_voice) AXSetVoiceState(v.ax_voice, AX_PB_STATE_STOP);
      if (v.ax_voice2) AXSetVoiceState(v.ax_voice2, AX_PB_STATE_STOP);
      v.State = SNDVOICE_PAUSED;
    } else if (v.State == SNDVOICE_STOPPING) {
      ReleaseChannel(&v.ax_voice);
      ReleaseChannel(&v.ax_voice2);
      MarkDead(&v);
      v.State = SNDVOICE_FREE;
    }
  }
  // Streams are served after the voices, so slots finished above are seen in the same frame. The
  // mixer update comes last to include the changes made in this pass.
  ServiceStreams();
  MIXUpdateSettings();
}

}  // namespace JUX
