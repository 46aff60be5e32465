// Stream slots, the choice of the next disc read, the read and copy completions,
// and the voices on the ARAM rings. Everything here runs with interrupts
// disabled: at interrupt level, or on the main thread inside the play and stop
// operations.
//
// Ring layout: a mono stream plays both 32 KB ARAM buffers of its slot as one
// 64 KB ring; a stereo stream gives each channel a 32 KB ring of two 16 KB halves,
// so that one 32 KB read (interleaved blocks) fills one half of each ring. A
// half is refilled only once the voice has left it. When a looping stream's data
// ends, the voice's end is set at the data's end and its loop address at the
// start of the other half, where the re-read beginning goes (the loop seam); once
// the voice has jumped the seam the ring's own loop is restored.
#include "Vorl3d/GCNVorl3D/VORLStream.h"

#include <cstring>

#include "Sdk/mix.h"
#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Tunables.h"

namespace JUX {

// The slots are small state machines driven by their Flags. ChooseRead picks one slot and
// IssueRead starts its disc read; stream_read_done queues the copy to ARAM and moves the file
// position on; ServiceSlot starts the voice, then places the end or loop seam. ServiceStreams runs
// these steps and is called again after each completed read, which keeps the chain going.
STREAMINFO StreamInfo[kMaxStreamSlots];
// The slot whose disc read is in flight, or null. It limits the streams to one read at a time, and
// its slot is not freed until the read reports back.
STREAMINFO* CurStreamInfo = nullptr;
// Non-zero while ServiceStreams is running, so that a nested call returns at once.
int semaphore = 0;
void* StreamSystemBufferAddr = nullptr;
u8* StreamSRAMBufferBase = nullptr;
u32 StreamARAMBufferBase = 0;

namespace {
// Put together byte by byte, so the header needs no particular alignment.
u32 Be32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }
s16 Be16(const u8* p) { return static_cast<s16>((p[0] << 8) | p[1]); }

bool Stereo(const STREAMINFO* s) { return (s->Flags & STREAM_STEREO) != 0; }
// Bytes of one channel's ring and of one half of it.
u32 ChanRing(const STREAMINFO* s) { return Stereo(s) ? 0x8000u : 0x10000u; }
u32 ChanHalf(const STREAMINFO* s) { return ChanRing(s) / 2; }
// ADPCM voice addresses count nibbles, hence the byte address times two. A mono stream has one
// ring, so its channel number is ignored.
u32 RingStartNib(const STREAMINFO* s, int ch) { return (Stereo(s) ? s->ARAMBuffer[ch] : s->ARAMBuffer[0]) * 2; }
// A mono ring of 0x10000 bytes is 0x20000 nibbles, a stereo channel's ring 0x10000.
u32 RingNib(const STREAMINFO* s) { return ChanRing(s) * 2; }
u32 HalfNib(const STREAMINFO* s) { return ChanHalf(s) * 2; }

// A stereo stream heard through one channel plays its left ring on both voices.
bool MonoLeft() { return SndMixCtrl->LeftChannelMono && !SndMixCtrl->OSStereoFlag; }
u32 RightRingStart(const STREAMINFO* s) { return RingStartNib(s, Stereo(s) && !MonoLeft() ? 1 : 0); }

// The link is checked from both ends: the voice may since have been given to another sound, and
// then the index kept in the slot is stale and the result is null.
SNDMIXVOICE* VoiceOf(STREAMINFO* s) {
  if (s->VoiceNdx < 0 || s->VoiceNdx >= kSndMixVoices) return nullptr;
  SNDMIXVOICE* v = &SndMixVoice[s->VoiceNdx];
  return v->Stream == s ? v : nullptr;
}

// The voice's position relative to its ring start (channel 0), in nibbles.
u32 VoiceRel(STREAMINFO* s, SNDMIXVOICE* v) {
  // Before the start the answer is 2, the position SetupVoiceAddrs gives the voice: just past the
  // two header nibbles of the first ADPCM frame.
  if (!v || !v->ax_voice || !(s->Flags & STREAM_STARTED)) return 2;
  u32 pos = AXGetVoiceCurrentAddr(v->ax_voice);
  u32 start = RingStartNib(s, 0);
  // Positions outside the ring are clamped to its first or last nibble, so dividing the result by
  // HalfNib gives 0 or 1.
  u32 rel = pos >= start ? pos - start : 0;
  return rel >= RingNib(s) ? RingNib(s) - 1 : rel;
}

void CopyToAram(STREAMINFO* s, const u8* src, u32 dst, u32 len) {
  if (!len) return;
  // Needs interrupts disabled, as SndMixTakeDMARequest does.
  ARQRequest* r = SndMixTakeDMARequest(static_cast<u32>(s->MyNdx), nullptr);
  // Raised before the request is posted, so that a completion cannot come ahead of the count.
  // While it is not zero, ChooseRead starts no read for the slot and ServiceStreams does not free
  // it when finished.
  s->PendingDMA = s->PendingDMA + 1;
  ++s->NumDMAs;
  ARQPostRequest(r, 1, ARQ_TYPE_MRAM_TO_ARAM, ARQ_PRIORITY_HIGH, reinterpret_cast<uintptr_t>(src), dst, len,
                 SndMixARQCallback);
}

// Copies the per-channel bytes [a, b) of the just-read buffer into the half of
// the ring that CurBuffer selects.
void CopyRange(STREAMINFO* s, u32 a, u32 b) {
  int buf = s->CurBuffer;
  const u8* data = s->DataBuffer[buf];
  u32 len = static_cast<u32>(s->BufferSize[buf]);
  // Buffer 0 goes to the first half of the ring and buffer 1 to the second.
  u32 halfOff = static_cast<u32>(buf) * ChanHalf(s);
  if (!Stereo(s)) {
    if (b > len) b = len;
    if (a < b) CopyToAram(s, data + a, s->ARAMBuffer[0] + halfOff + a, b - a);
    return;
  }
  u32 il = static_cast<u32>(s->Sample ? s->Sample->Interleave : 4096);
  // Stereo data is a run of left and right blocks of il bytes, and the last pair may be shorter.
  // With il 4096 and len 10000, the second pair starts at 8192 with 1808 bytes left, so its blocks
  // are 904 bytes and the right one starts at 9096. On each ring that pair lands at offset 4096,
  // which makes 5000 bytes a channel.
  for (u32 k = 0;; ++k) {
    u32 pairStart = k * 2 * il;
    if (pairStart >= len) break;
    u32 rem = len - pairStart;
    u32 bs = rem >= 2 * il ? il : rem / 2;
    u32 per0 = k * il;
    // The wanted range is cut down to this pair's block; a pair outside the range is passed over.
    u32 lo = a > per0 ? a : per0;
    u32 hi = b < per0 + bs ? b : per0 + bs;
    if (lo >= hi) continue;
    for (int ch = 0; ch < 2; ++ch) {
      const u8* from = data + pairStart + static_cast<u32>(ch) * bs + (lo - per0);
      CopyToAram(s, from, s->ARAMBuffer[ch] + halfOff + lo, hi - lo);
    }
  }
}

u32 PerChannelBytes(const STREAMINFO* s, int buf) {
  u32 len = static_cast<u32>(s->BufferSize[buf]);
  return Stereo(s) ? len / 2 : len;
}

// The voice cannot go on: it is stopped and the slot finished.
void StreamFail(STREAMINFO* s) {
  if (SNDMIXVOICE* v = VoiceOf(s)) {
    int handle = v->UserHandle;
    // Unlinked before the stop, so from here on VoiceOf finds no voice for this slot, even if
    // stopping leads back into the stream code.
    v->Stream = nullptr;
    if (v->State != SNDVOICE_FREE) {
      // A refused header keeps its pending flag beside the bad one, so plays that were waiting for
      // that header come this way.
      if (v->Sample && (v->Sample->Flags & AUDIOSAMPLE_HEADER_PENDING)) {
        // Voices that never started are let go at once.
        if (v->ax_voice) {
          MIXReleaseChannel(v->ax_voice);
          AXFreeVoice(v->ax_voice);
        }
        if (v->ax_voice2) {
          MIXReleaseChannel(v->ax_voice2);
          AXFreeVoice(v->ax_voice2);
        }
        v->ax_voice = v->ax_voice2 = nullptr;
        // Bit 31 marks the handle dead while its serial is kept.
        v->UserHandle = handle | static_cast<int>(0x80000000u);
        v->State = SNDVOICE_FREE;
      } else {
        StopSample(handle);
      }
    }
  }
  // The slot is not freed here: ServiceStreams does that once no copy or disc read is using its
  // buffers.
  s->Flags = s->Flags | STREAM_FINISHED;
  s->VoiceNdx = -1;
}

void SetupVoiceAddrs(STREAMINFO* s, SNDMIXVOICE* v) {
  AUDIOSAMPLE* smp = s->Sample;
  // Read again from the record, because StreamPrepareForPlay may have copied the provisional sizes
  // before the header had arrived.
  s->PlaySize = static_cast<int>(smp->Size);
  s->ADPCMSize = smp->StreamADPCMSize;
  s->EndAddr = static_cast<int>(smp->SPData.endAddr);
  // The whole channel fits its ring, so it needs no refilling. A mono stream of 40000 bytes fits
  // in 65536; a stereo channel of 40000 does not fit in 32768.
  if (static_cast<u32>(s->ADPCMSize) <= ChanRing(s)) s->Flags = s->Flags | STREAM_FITS;
  bool loop = (s->Flags & STREAM_LOOP) != 0;
  bool fits = (s->Flags & STREAM_FITS) != 0;
  bool monoLeft = MonoLeft();
  for (int ch = 0; ch < (v->ax_voice2 ? 2 : 1); ++ch) {
    SPSoundEntry e = (ch == 1 && !monoLeft) ? smp->SPDataR : smp->SPData;
    int ring = (ch == 1 && !monoLeft) ? 1 : 0;
    u32 start = RingStartNib(s, ring);
    // Skips the two header nibbles of the first frame.
    e.currentAddr = start + 2;
    // With all the data in the ring the true end is known now. EndAddr counts from the start of
    // the data, so adding the ring start gives the ARAM address.
    if (fits && !loop) {
      e.type = SP_TYPE_ADPCM_ONESHOT;
      e.endAddr = start + static_cast<u32>(s->EndAddr);
      e.loopAddr = aramZeroBaseADPCM + 2;
      e.loopEndAddr = 0;
    } else if (fits) {
      // A short loop repeats inside ARAM and is never read from the disc again.
      e.type = SP_TYPE_ADPCM_LOOPED;
      e.loopAddr = start + 2;
      e.endAddr = start + static_cast<u32>(s->EndAddr);
      e.loopEndAddr = e.endAddr;
    } else {
      // A long stream first loops round its whole ring, whether or not the sound loops; ApplyEnd
      // puts in the real end once the last data has been read.
      e.type = SP_TYPE_ADPCM_LOOPED;
      e.loopAddr = start;
      e.endAddr = start + RingNib(s) - 1;
      e.loopEndAddr = e.endAddr;
    }
    if (ch == 0) {
      v->sp_entry = e;
    } else {
      v->sp_entry2 = e;
    }
  }
  if (loop) v->Flags |= 0x04;
  // A voice paused before its start keeps that state.
  if (v->State != SNDVOICE_PAUSED_UNSTARTED) v->State = SNDVOICE_PLAYING;
  // ChooseRead passes the slot over until this flag is gone, so the first data read waits for the
  // addresses.
  s->Flags = s->Flags & ~STREAM_ADDR_PENDING;
}

// The first address goes to the left voice, the second to the right; a missing hardware voice is
// skipped.
void ForChannels(SNDMIXVOICE* v, void (*fn)(AXVPB*, u32), u32 a0, u32 a1) {
  if (v->ax_voice) fn(v->ax_voice, a0);
  if (v->ax_voice2) fn(v->ax_voice2, a1);
}

// Places the end of the data at EndPos: a one-shot stream stops there; a looping
// one jumps to the start of the other half.
void ApplyEnd(STREAMINFO* s, SNDMIXVOICE* v, u32 vrel) {
  u32 endPos = s->EndPos;
  // The half that holds the end. In a mono ring with halves of 0x10000 nibbles, an end at 0x12340
  // lies in half 1 and the loop goes to 0; an end at 0x4320 lies in half 0 and the loop goes to
  // 0x10000.
  u32 h = endPos / HalfNib(s);
  u32 r0 = RingStartNib(s, 0);
  u32 r1 = RightRingStart(s);
  s->EndPending = 0;
  if (!(s->Flags & STREAM_LOOP)) {
    // Clearing bit 0 turns the looped ADPCM type into the one-shot type, so the voice stops at the
    // end address instead of going round the ring.
    v->sp_entry.type &= ~1u;
    v->sp_entry.endAddr = r0 + endPos;
    v->sp_entry.loopAddr = aramZeroBaseADPCM + 2;
    v->sp_entry2.type &= ~1u;
    v->sp_entry2.endAddr = r1 + endPos;
    v->sp_entry2.loopAddr = aramZeroBaseADPCM + 2;
    if (v->ax_voice) SPPrepareEnd(&v->sp_entry, v->ax_voice);
    if (v->ax_voice2) SPPrepareEnd(&v->sp_entry2, v->ax_voice2);
    return;
  }
  u32 other = 1 - h;
  ForChannels(v, AXSetVoiceEndAddr, r0 + endPos, r1 + endPos);
  ForChannels(v, AXSetVoiceLoopAddr, r0 + other * HalfNib(s), r1 + other * HalfNib(s));
  // The next pass begins in this half, and ServiceSlot counts from it when it works out where that
  // pass ends.
  s->StartBufferNdx = static_cast<s8>(other);
  s->WatchAddr = other * HalfNib(s);
  s->SeamFromHalf = static_cast<s8>(h);
  // If the voice is not yet in the half with the end, ServiceSlot must first see it arrive there;
  // otherwise its being in the other half would be taken for the jump.
  s->SeamSeenTail = vrel / HalfNib(s) == h ? 1 : 0;
  s->Flags = (s->Flags | STREAM_SEAM_WATCH) & ~STREAM_SEAM_PLACING;
}

// Takes one playing slot as far as it can go now: waiting copy, header, voice start, end
// placement, seam. The order matters, since the later steps need addresses that are set and a
// voice that has started.
void ServiceSlot(STREAMINFO* s) {
  SNDMIXVOICE* v = VoiceOf(s);
  if (!v) {
    s->Flags = s->Flags | STREAM_FINISHED;
    s->VoiceNdx = -1;
    return;
  }
  if (!v->ax_voice) {
    s->VoiceNdx = -1;
    s->Flags = s->Flags | STREAM_FINISHED;
    return;
  }
  // Takes up a copy that stream_read_done left waiting. The buffer is switched here because that
  // function leaves the switch out while the wait flag is set.
  if (s->Flags & STREAM_DMA_WAIT) {
    DMAStreamData(s, 1);
    if (!(s->Flags & STREAM_DMA_WAIT)) s->CurBuffer = static_cast<s8>(s->CurBuffer ^ 1);
  }
  if (s->Flags & STREAM_ADDR_PENDING) {
    AUDIOSAMPLE* smp = s->Sample;
    // Tested before the pending flag, which a refused header also keeps; the other way round, the
    // slot would wait forever.
    if (smp->Flags & AUDIOSAMPLE_BAD_HEADER) {
      StreamFail(s);
      return;
    }
    if (smp->Flags & AUDIOSAMPLE_HEADER_PENDING) return;
    // Rings and voices were laid out for the channel count assumed at play time, so a header that
    // says otherwise ends the stream.
    if (((smp->Flags & AUDIOSAMPLE_STEREO) != 0) != Stereo(s)) {
      StreamFail(s);
      return;
    }
    // A paused slot keeps its address-pending flag and gets its addresses at the first service
    // after the pause.
    if (s->Flags & STREAM_PAUSED) return;
    SetupVoiceAddrs(s, v);
  }
  if ((s->Flags & STREAM_DATA_READY) && !(s->Flags & STREAM_PAUSED)) {
    s->Flags = s->Flags & ~STREAM_DATA_READY;
    // The hardware voices are started at the first ready buffer, not at the play call, so they do
    // not run over a ring that is still empty. Later buffers just clear the ready flag.
    if (!(s->Flags & STREAM_STARTED)) {
      ++s->NumStarts;
      SndMixStartChannels(v, s->Ldb, s->Rdb);
      s->Flags = s->Flags | STREAM_STARTED;
      v->State = SNDVOICE_PLAYING;
    }
  }
  if (!(s->Flags & STREAM_STARTED)) return;
  u32 vrel = VoiceRel(s, v);
  // The handled flag makes this run once a pass; stream_read_done clears it when the re-read
  // beginning of a loop arrives.
  if ((s->Flags & STREAM_ALL_READ) && !(s->Flags & STREAM_END_HANDLED)) {
    s->Flags = s->Flags | STREAM_END_HANDLED;
    if (!(s->Flags & STREAM_FITS)) {
      // Where the data ends after going round the ring. For a mono ring of 0x20000 nibbles, a pass
      // that began in half 1 and an EndAddr of 0x51236, the sum is 0x61236 and EndPos is 0x1236.
      s->EndPos = (static_cast<u32>(s->StartBufferNdx) * HalfNib(s) + static_cast<u32>(s->EndAddr)) % RingNib(s);
      s->EndPending = 1;
      // The end can be placed now only if the voice reaches it without first
      // wrapping round the ring (which the ring's own loop does).
      s->SeamSeenTail = vrel > s->EndPos ? 2 : 0;
      if (s->Flags & STREAM_LOOP) s->Flags = s->Flags | STREAM_SEAM_PLACING;
    }
  }
  if (s->EndPending) {
    u32 vh = vrel / HalfNib(s);
    u32 h = s->EndPos / HalfNib(s);
    // The value 2 means the voice has still to wrap. With the end at 0x4000 and the voice at
    // 0x18000, an end placed now would already lie behind it, so the placing waits until the voice
    // is back in half 0.
    if (s->SeamSeenTail == 2) {
      if (vh == h && vrel < HalfNib(s) * (h + 1) && vrel <= s->EndPos) {
        s->SeamSeenTail = 0;
        ApplyEnd(s, v, vrel);
      } else if (vh == h && vrel > s->EndPos && h == 0) {
        // Wrapped and already past the end within one frame: end at once.
        s->SeamSeenTail = 0;
        if (!(s->Flags & STREAM_LOOP)) {
          ForChannels(v, [](AXVPB* p, u32) { AXSetVoiceState(p, AX_PB_STATE_STOP); }, 0, 0);
          s->EndPending = 0;
        } else {
          // ApplyEnd sets WatchAddr to the start of the other half; the voice is then moved there
          // by hand, since it has already run past the point where it would have jumped.
          ApplyEnd(s, v, vrel);
          u32 r0 = RingStartNib(s, 0);
          u32 r1 = RightRingStart(s);
          ForChannels(v, AXSetVoiceCurrentAddr, r0 + s->WatchAddr, r1 + s->WatchAddr);
          // The jump has just been made, so the tail counts as seen and the next service can
          // restore the ring's loop.
          s->SeamSeenTail = 1;
        }
      }
    } else {
      ApplyEnd(s, v, vrel);
    }
  } else if (s->Flags & STREAM_SEAM_WATCH) {
    u32 vh = vrel / HalfNib(s);
    // Two steps are needed: the voice is first seen in the half with the end, then outside it. The
    // second step proves the jump.
    if (!s->SeamSeenTail && vh == static_cast<u32>(s->SeamFromHalf)) s->SeamSeenTail = 1;
    if (s->SeamSeenTail == 1 && vh != static_cast<u32>(s->SeamFromHalf)) {
      u32 r0 = RingStartNib(s, 0);
      u32 r1 = RightRingStart(s);
      // Without this the voice would jump again at the old end on its next lap and cut into the
      // new pass.
      ForChannels(v, AXSetVoiceLoopAddr, r0, r1);
      ForChannels(v, AXSetVoiceEndAddr, r0 + RingNib(s) - 1, r1 + RingNib(s) - 1);
      s->Flags = s->Flags & ~(STREAM_SEAM_WATCH | STREAM_SEAM_PLACING);
      s->SeamFromHalf = -1;
      s->SeamSeenTail = 0;
    }
  }
  s->CurAddr = vrel;
}

// Declared early because IssueRead hands it to the source, while its own body leads back to
// IssueRead through ServiceStreams.
void stream_read_done(long result, STREAMSOURCE* src);

// Reads what is left of the data, at most one 32 KB buffer: with PlaySize 70000 the lengths are
// 32768, 32768 and 4464.
void IssueRead(STREAMINFO* s) {
  int len = s->PlaySize - s->BytesRead;
  if (len > s->BufferHalfSize) len = s->BufferHalfSize;
  if (len <= 0 || !s->StreamFile || !s->StreamFile->ReadAsync) {
    StreamFail(s);
    return;
  }
  int buf = s->CurBuffer;
  s->BufferSize[buf] = len;
  // Slot and source are marked before the call, because the completion may run before ReadAsync
  // returns.
  CurStreamInfo = s;
  ++s->NumReads;
  s->StreamFile->Busy = 1;
  // No completion follows a refused read, so the marks are taken back here.
  if (!s->StreamFile->ReadAsync(s->StreamFile, s->DataBuffer[buf], len, s->CurPos, stream_read_done)) {
    s->StreamFile->Busy = 0;
    if (CurStreamInfo == s) CurStreamInfo = nullptr;
    // A header read has no voice to stop. Marking the record bad makes ServiceSlot end the plays
    // that are waiting for it.
    if (s->Flags & STREAM_HEADER_READ) {
      if (s->Sample) s->Sample->Flags |= AUDIOSAMPLE_BAD_HEADER;
      s->Flags = s->Flags | STREAM_FINISHED;
    } else {
      StreamFail(s);
    }
  }
}

// Picks the slot whose voice will soonest need data; distances are in bytes of one channel. Called
// with no read in flight.
void ChooseRead() {
  STREAMINFO* best = nullptr;
  u32 bestDist = 0xFFFFFFFFu;
  for (int i = 0; i < VORLMaxStreams; ++i) {
    STREAMINFO* s = &StreamInfo[i];
    u32 f = s->Flags;
    if ((f & (STREAM_IN_USE | STREAM_ACTIVE)) != (STREAM_IN_USE | STREAM_ACTIVE)) continue;
    if (f & (STREAM_FINISHED | STREAM_ADDR_PENDING | STREAM_DMA_WAIT | STREAM_DATA_READY | STREAM_PAUSED)) continue;
    // The buffers are still being copied to ARAM, and a new read could overwrite them.
    if (s->PendingDMA) continue;
    // All data is in, so nothing is left to read unless a loop has asked for its beginning again.
    if ((f & STREAM_ALL_READ) && !(f & STREAM_URGENT)) continue;
    // The beginning of a loop must be in place before the voice reaches the seam, so it goes ahead
    // of everything; among several, the lowest slot wins.
    if (f & STREAM_URGENT) {
      best = s;
      break;
    }
    u32 dist;
    if (f & STREAM_HEADER_READ) {
      // One more than the largest distance a playing stream can have (0x8000), so header reads
      // come last.
      dist = static_cast<u32>(s->BufferHalfSize) + 1;
    } else if (!(f & STREAM_STARTED)) {
      // Before the start one buffer is read; the next read waits until the voice is running.
      if (s->NumReads != 0) continue;
      dist = static_cast<u32>(s->BufferHalfSize);
    } else {
      SNDMIXVOICE* v = VoiceOf(s);
      if (!v || !v->ax_voice) continue;
      if (f & STREAM_FITS) {
        dist = 0;
      } else {
        u32 vrel = VoiceRel(s, v);
        u32 vh = vrel / HalfNib(s);
        // The half to be filled is the one being played, so it must wait.
        if (vh == static_cast<u32>(s->CurBuffer)) continue;
        // Bytes until the voice leaves its half. In a mono ring a voice at 0xC000 gives (0x10000 -
        // 0xC000) / 2 = 0x2000.
        dist = (HalfNib(s) * (vh + 1) - vrel) / 2;
      }
    }
    if (dist < bestDist) {
      bestDist = dist;
      best = s;
    }
  }
  if (best) IssueRead(best);
}

void stream_read_done(long result, STREAMSOURCE* src) {
  BOOL level = OSDisableInterrupts();
  STREAMINFO* s = CurStreamInfo;
  if (result <= 0) {
    // A failed read ends its stream (a header read leaves its record unplayable)
    // and frees the slot, so that the other streams and later ones go on.
    if (src) src->Busy = 0;
    // Cleared before the service call below, which neither frees the current slot nor chooses a
    // new read while one is set.
    CurStreamInfo = nullptr;
    if (s && (s->Flags & STREAM_IN_USE)) {
      if (s->Flags & STREAM_HEADER_READ) {
        if (s->Sample) s->Sample->Flags |= AUDIOSAMPLE_BAD_HEADER;
        s->Flags = s->Flags | STREAM_FINISHED;
      } else if (!(s->Flags & STREAM_FINISHED)) {
        StreamFail(s);
      }
    }
    ServiceStreams();
    OSRestoreInterrupts(level);
    return;
  }
  if (src) src->Busy = 2;
  // A slot finished during its read has its data dropped; the service call below can then free it.
  if (s && (s->Flags & STREAM_IN_USE) && !(s->Flags & STREAM_FINISHED)) {
    if (s->Flags & STREAM_HEADER_READ) {
      // The callback clears the slot's flags itself, which frees it.
      if (s->Callback) s->Callback(s);
    } else {
      int buf = s->CurBuffer;
      // If everything had already been read, this buffer is the beginning of the next pass, so the
      // end must be worked out afresh.
      if (s->Flags & STREAM_ALL_READ) {
        s->Flags = s->Flags & ~(STREAM_ALL_READ | STREAM_END_HANDLED);
      }
      // The beginning of a loop may be meant for a half that is still playing, so its copy is left
      // to ServiceSlot; an ordinary refill is copied in one go.
      if (s->Flags & STREAM_URGENT) {
        s->Flags = (s->Flags | STREAM_DMA_WAIT) & ~STREAM_URGENT;
        s->CopiedBytes = 0;
      } else {
        DMAStreamData(s, 0);
      }
      if (s->Flags & STREAM_ACTIVE) {
        s->BytesRead += s->BufferSize[buf];
        s->CurPos += s->BufferSize[buf];
        int perChannel = Stereo(s) ? s->BytesRead / 2 : s->BytesRead;
        // The data can end before the member does. With ADPCMSize 70000 and PlaySize 102400 in
        // mono, three reads give 98304 bytes, and the last 4096 are not read.
        if (perChannel >= s->ADPCMSize || s->BytesRead >= s->PlaySize) s->Flags = s->Flags | STREAM_ALL_READ;
        if (s->Flags & STREAM_ALL_READ) {
          s->BytesRead = 0;
          // A loop that fits repeats inside ARAM, so only a longer one goes back to the start of
          // its data.
          if ((s->Flags & STREAM_LOOP) && !(s->Flags & STREAM_FITS)) {
            s->CurPos = s->StartOffset;
            s->Flags = s->Flags | STREAM_URGENT;
          }
        }
        // Left to ServiceSlot when the copy is waiting, since that copy still needs CurBuffer.
        if (!(s->Flags & STREAM_DMA_WAIT)) s->CurBuffer = static_cast<s8>(s->CurBuffer ^ 1);
      }
    }
  }
  CurStreamInfo = nullptr;
  ServiceStreams();
  OSRestoreInterrupts(level);
}
}  // namespace

// Call with interrupts disabled. The slot comes back marked in use but not active, so
// ServiceStreams leaves it alone until the caller has filled it in. Null means no slot is free.
STREAMINFO* AllocAudioStream() {
  for (int i = 0; i < VORLMaxStreams; ++i) {
    STREAMINFO* s = &StreamInfo[i];
    if (s->Flags & (STREAM_IN_USE | STREAM_ACTIVE)) continue;
    std::memset(s, 0, sizeof *s);
    s->Flags = STREAM_IN_USE;
    s->MyNdx = static_cast<s8>(i);
    // Voice 0 is a real voice, so the cleared value would not do for none.
    s->VoiceNdx = -1;
    s->SeamFromHalf = -1;
    // Slot i owns 64 KB in main memory and 64 KB in ARAM, each split into two 32 KB buffers. Slot
    // 2 starts at base + 0x20000, its second buffer at base + 0x28000.
    s->DataBuffer[0] = StreamSRAMBufferBase + static_cast<u32>(i) * 0x10000u;
    s->DataBuffer[1] = s->DataBuffer[0] + 0x8000;
    s->ARAMBuffer[0] = StreamARAMBufferBase + static_cast<u32>(i) * 0x10000u;
    s->ARAMBuffer[1] = s->ARAMBuffer[0] + 0x8000;
    s->BufferHalfSize = 0x8000;
    return s;
  }
  return nullptr;
}

int AudioStreamsInUse() {
  int n = 0;
  for (int i = 0; i < VORLMaxStreams; ++i) {
    u32 f = StreamInfo[i].Flags;
    // Header reads play nothing and are left out of the count.
    if ((f & STREAM_ACTIVE) && !(f & STREAM_HEADER_READ)) ++n;
  }
  return n;
}

// Checks and converts the big-endian header in local copies. The record is written after the last
// check, so a refused header leaves it as it was.
bool StreamParseHeader(AUDIOSAMPLE* smp, const u8* h, int memberSize) {
  if (memberSize <= kStreamHeaderBytes) return false;
  u32 n = Be32(h);
  bool extended = (n & 0x80000000u) != 0;
  n &= 0x7FFFFFFFu;
  if (n < 1 || n > 2) return false;
  SPSoundEntry e[2];
  SPAdpcmEntry a[2];
  std::memset(e, 0, sizeof e);
  std::memset(a, 0, sizeof a);
  for (u32 i = 0; i < n; ++i) {
    // The 28-byte sound entries come first, then the 46-byte ADPCM entries. With two channels the
    // latter start at offsets 60 and 106.
    const u8* p = h + 4 + 28 * i;
    e[i].type = Be32(p);
    e[i].sampleRate = Be32(p + 4);
    e[i].loopAddr = Be32(p + 8);
    e[i].loopEndAddr = Be32(p + 12);
    e[i].endAddr = Be32(p + 16);
    e[i].currentAddr = Be32(p + 20);
    if ((e[i].type >> 1) != 0 || e[i].type > 1) return false;  // streams are ADPCM
    const u8* q = h + 4 + 28 * n + 46 * i;
    for (int k = 0; k < 8; ++k) {
      a[i].a[k][0] = Be16(q + 4 * k);
      a[i].a[k][1] = Be16(q + 4 * k + 2);
    }
    a[i].gain = static_cast<u16>(Be16(q + 32));
    a[i].pred_scale = static_cast<u16>(Be16(q + 34));
    a[i].yn1 = Be16(q + 36);
    a[i].yn2 = Be16(q + 38);
    a[i].loop_pred_scale = static_cast<u16>(Be16(q + 40));
    a[i].loop_yn1 = Be16(q + 42);
    a[i].loop_yn2 = Be16(q + 44);
  }
  int interleave = static_cast<int>(Be32(h + 2036));
  if (!extended || std::memcmp(h + 2040, MIN_GCS_VERSION, 4) != 0) {
    if (interleave == 0) interleave = 4096;
  }
  int adpcmSize = static_cast<int>(Be32(h + 2044));
  u32 dataBytes = static_cast<u32>(memberSize - kStreamHeaderBytes);
  // A header that lies about its data is refused rather than read past.
  if (adpcmSize <= 0 || static_cast<u64>(adpcmSize) * n > dataBytes) return false;
  // Blocks must hold whole 8-byte ADPCM frames and divide 16 KB evenly, so that a full 32 KB read
  // ends on a complete pair: 4096 gives four pairs.
  if (n == 2 && (interleave <= 0 || interleave % 8 || 0x4000 % interleave)) return false;
  for (u32 i = 0; i < n; ++i) {
    if (e[i].sampleRate < 1 || e[i].sampleRate > 0xFFFF) return false;
    // The end must lie inside the data, at two nibbles a byte, and not on nibble 0 or 1 of a
    // 16-nibble frame, which are the frame's header. For 8 bytes of data the valid ends are 2 to
    // 15.
    if (e[i].endAddr >= static_cast<u32>(adpcmSize) * 2 || (e[i].endAddr & 15) < 2) return false;
    if (e[i].currentAddr > e[i].endAddr) return false;
  }
  // A slot keeps one EndAddr for both channels.
  if (n == 2 && e[1].endAddr != e[0].endAddr) return false;
  SPSoundTable table{n, e};
  // With a base of 0 the addresses stay relative to the start of the data; SetupVoiceAddrs adds
  // the ring's address for each play.
  SPInitSoundTable(&table, 0, aramZeroBase);
  smp->Rate = static_cast<u16>(e[0].sampleRate);
  smp->Interleave = interleave;
  smp->StreamADPCMSize = adpcmSize;
  smp->Size = dataBytes;
  smp->SPData = e[0];
  smp->AdpcmL = a[0];
  // The entry must point at the record's own coefficients, because the parsed ones are locals.
  smp->SPData.adpcm = &smp->AdpcmL;
  if (n == 2) {
    smp->SPDataR = e[1];
    smp->AdpcmR = a[1];
    smp->SPDataR.adpcm = &smp->AdpcmR;
    smp->Flags |= AUDIOSAMPLE_STEREO;
  } else {
    smp->Flags &= static_cast<u8>(~AUDIOSAMPLE_STEREO);
  }
  return true;
}

void StreamStreamInfoCallback(STREAMINFO* stream) {
  AUDIOSAMPLE* smp = stream->Sample;
  if (smp) {
    // A play may already have laid out its rings from the provisional flag, so a header with
    // another channel count is refused.
    u8 wantStereo = smp->Flags & AUDIOSAMPLE_STEREO;
    // Size was stored without the header block, and the parser expects the whole member's size.
    if (StreamParseHeader(smp, stream->DataBuffer[0], static_cast<int>(smp->Size) + kStreamHeaderBytes) &&
        (smp->Flags & AUDIOSAMPLE_STEREO) == wantStereo) {
      smp->Flags &= static_cast<u8>(~AUDIOSAMPLE_HEADER_PENDING);
    } else {
      smp->Flags |= AUDIOSAMPLE_BAD_HEADER;
    }
  }
  // Frees the slot for either outcome; the result lives in the record's flags.
  stream->Flags = 0;
}

// Returns the record at once while its header is read in the background. It may be played
// meanwhile: the play then waits with its addresses pending. Rate and flags are the caller's guess
// until the header arrives.
AUDIOSAMPLE* CreateAudioStreamInfoForSource(STREAMSOURCE* source, int memberOffset, int memberSize,
                                            AUDIOSAMPLE* sample, int rate, int flags) {
  if (!source || memberSize <= kStreamHeaderBytes || memberOffset < 0) return nullptr;
  bool allocated = false;
  if (!sample) {
    sample = MallocAudioSample(0);
    if (!sample) return nullptr;
    allocated = true;
  }
  sample->Size = static_cast<u32>(memberSize - kStreamHeaderBytes);
  sample->Rate = static_cast<u16>(rate);
  sample->Interleave = 4096;
  sample->Data = static_cast<u32>(memberOffset + kStreamHeaderBytes);
  sample->Source = source;
  if (flags & 1) {
    sample->Flags = AUDIOSAMPLE_STREAM | AUDIOSAMPLE_ADPCM | AUDIOSAMPLE_STEREO;
    // Provisional: half of the data for each channel, until the header gives the true size.
    sample->StreamADPCMSize = (memberSize - kStreamHeaderBytes) / 2;
  } else {
    sample->Flags = AUDIOSAMPLE_STREAM | AUDIOSAMPLE_ADPCM;
    sample->StreamADPCMSize = memberSize - kStreamHeaderBytes;
  }
  BOOL level = OSDisableInterrupts();
  STREAMINFO* s = AllocAudioStream();
  if (!s) {
    OSRestoreInterrupts(level);
    // A record handed in by the caller stays the caller's; one made here is released.
    if (allocated) VORLFree(sample);
    return nullptr;
  }
  s->CurPos = memberOffset;
  s->PlaySize = s->BufferSize[0] = kStreamHeaderBytes;
  s->BufferSize[1] = 0;
  s->Callback = StreamStreamInfoCallback;
  s->Flags = s->Flags | STREAM_HEADER_READ | STREAM_ACTIVE;
  s->Sample = sample;
  s->StreamFile = source;
  // Set before the service call, which may start the read at once.
  sample->Flags |= AUDIOSAMPLE_HEADER_PENDING;
  ServiceStreams();
  OSRestoreInterrupts(level);
  return sample;
}

// Fills a slot but does not make it active, so no read starts until StreamAttachVoice. The caller
// keeps interrupts disabled between the two. Null means the record has no source or no slot is
// free.
STREAMINFO* StreamPrepareForPlay(AUDIOSAMPLE* sample, int loop) {
  if (!sample->Source) return nullptr;
  STREAMINFO* s = AllocAudioStream();
  if (!s) return nullptr;
  s->Sample = sample;
  s->PlaySize = static_cast<int>(sample->Size);
  s->StreamFile = sample->Source;
  s->ADPCMSize = sample->StreamADPCMSize;
  s->EndAddr = static_cast<int>(sample->SPData.endAddr);
  s->StartOffset = s->CurPos = static_cast<int>(sample->Data);
  if (loop) s->Flags = s->Flags | STREAM_LOOP;
  if (sample->Flags & AUDIOSAMPLE_STEREO) s->Flags = s->Flags | STREAM_STEREO;
  if (sample->Flags & AUDIOSAMPLE_HEADER_PENDING) s->Flags = s->Flags | STREAM_ADDR_PENDING;
  return s;
}

// The voice must already point back at this slot and have its hardware voice, or ServiceSlot will
// finish the stream instead of playing it.
void StreamAttachVoice(STREAMINFO* s, int voiceNdx, float volL, float volR, int ldb, int rdb) {
  s->VoiceNdx = static_cast<s8>(voiceNdx);
  s->LVol = volL;
  s->RVol = volR;
  s->Ldb = ldb;
  s->Rdb = rdb;
  s->Flags = s->Flags | STREAM_ACTIVE;
  SNDMIXVOICE* v = &SndMixVoice[voiceNdx];
  if (!(s->Flags & STREAM_ADDR_PENDING)) SetupVoiceAddrs(s, v);
  ServiceStreams();
}

// A slot with a read in flight must stay taken, since the disc is still writing into its buffer;
// stream_read_done drops that data and the slot is freed afterwards.
void StreamRelease(STREAMINFO* s) {
  if (s && CurStreamInfo != s) {
    s->Flags = 0;
  } else if (s) {
    s->Flags = STREAM_IN_USE | STREAM_FINISHED;
  }
}

// Cuts the link from both sides and leaves the freeing to ServiceStreams, so copies and a read in
// flight can end first.
void StreamFinish(STREAMINFO* s) {
  if (!s) return;
  s->Flags = s->Flags | STREAM_FINISHED;
  if (s->VoiceNdx >= 0 && s->VoiceNdx < kSndMixVoices && SndMixVoice[s->VoiceNdx].Stream == s) {
    SndMixVoice[s->VoiceNdx].Stream = nullptr;
  }
  s->VoiceNdx = -1;
}

void DMAStreamData(STREAMINFO* s, int waitForVoice) {
  u32 per = PerChannelBytes(s, s->CurBuffer);
  if (!waitForVoice) {
    CopyRange(s, 0, per);
    return;
  }
  // The target half may still be under the voice: copy only what it has already
  // played, and the rest once it has moved on.
  u32 safe = per;
  SNDMIXVOICE* v = VoiceOf(s);
  // Before the voice has started, or when the whole sound fits the ring, there is nothing to wait
  // for and the full length may go.
  if (v && v->ax_voice && (s->Flags & STREAM_STARTED) && !(s->Flags & STREAM_FITS)) {
    u32 vrel = VoiceRel(s, v);
    u32 halfStart = static_cast<u32>(s->CurBuffer) * HalfNib(s);
    if (vrel >= halfStart && vrel < halfStart + HalfNib(s)) {
      // Whole frames already played, less one frame as a margin. A voice 0x1234 nibbles into the
      // half has played 2330 bytes, rounded down to 2328, so the copy may go up to 2320.
      u32 played = ((vrel - halfStart) / 2) & ~7u;
      safe = played < 8 ? 0 : played - 8;
      if (safe > per) safe = per;
    }
  }
  // CopiedBytes marks how far this half has been filled, so a later call goes on from there.
  if (safe > static_cast<u32>(s->CopiedBytes)) {
    CopyRange(s, static_cast<u32>(s->CopiedBytes), safe);
    s->CopiedBytes = static_cast<int>(safe);
    s->Flags = (s->Flags & ~STREAM_DMA_WAIT) | STREAM_DMA_WAIT1;
  }
  if (static_cast<u32>(s->CopiedBytes) >= per) s->Flags = s->Flags & ~STREAM_DMA_WAIT;
}

void ServiceStreams() {
  BOOL level = OSDisableInterrupts();
  // StreamFail can stop voices and a source can complete a read from inside this function; without
  // the guard such a nested call would walk the slots in the middle of a change.
  if (semaphore) {
    OSRestoreInterrupts(level);
    return;
  }
  ++semaphore;
  for (int i = 0; i < VORLMaxStreams; ++i) {
    STREAMINFO* s = &StreamInfo[i];
    u32 f = s->Flags;
    if (!(f & STREAM_IN_USE)) continue;
    if (f & STREAM_FINISHED) {
      // The buffers are reusable only when no copy reads from them and the disc does not write to
      // them.
      if (s->PendingDMA == 0 && CurStreamInfo != s) s->Flags = 0;
      continue;
    }
    // Header reads have no voice to service; ChooseRead still sees them below.
    if (!(f & STREAM_ACTIVE) || (f & STREAM_HEADER_READ)) continue;
    ServiceSlot(s);
  }
  // Chosen after the slots have been serviced, since that moves the voices' state on and clears
  // flags that keep a slot from reading.
  if (!CurStreamInfo) ChooseRead();
  --semaphore;
  OSRestoreInterrupts(level);
}

void FreeAudioSample(AUDIOSAMPLE* sample) {
  if (!sample) return;
  BOOL level = OSDisableInterrupts();
  for (int i = 0; i < VORLMaxStreams; ++i) {
    STREAMINFO* s = &StreamInfo[i];
    if ((s->Flags & STREAM_IN_USE) && s->Sample == sample) {
      // A header slot has no voice. Once it is finished, stream_read_done no longer runs its
      // callback, which would write to the record.
      if (s->Flags & STREAM_HEADER_READ) {
        s->Flags = s->Flags | STREAM_FINISHED;
      } else {
        StreamFail(s);
      }
      // The slot can outlive the record while its read is in flight, and a failed header read
      // would otherwise set a flag in freed memory.
      s->Sample = nullptr;
    }
  }
  // Voices still on the record are stopped: it is about to go.
  for (SNDMIXVOICE& v : SndMixVoice) {
    // A voice that merely has this record as its chained follow-up is stopped as well, since it
    // would go on to it later.
    if (v.State != SNDVOICE_FREE && (v.Sample == sample || v.ChainTo == sample)) StopSample(v.UserHandle);
  }
  OSRestoreInterrupts(level);
  // Released after the slots and voices have let go of it.
  VORLFree(sample);
}

}  // namespace JUX
