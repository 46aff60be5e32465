// The movie player core. The disc completion (__THPSimpleDVDCallback) and the
// audio DMA callback (THPAudioMixCallback) run at interrupt level; the main
// thread masks interrupts where it shares the read ring, the audio ring and the
// volume with them.
#include "Vorl3d/GCNVorl3D/THPSimple.h"

#include <cstring>

#include "Sdk/ai.h"
#include "Sdk/os.h"
#include "Sdk/thp.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/Vorl3d/Tunables.h"

// The one player's whole state, so a single movie can be open at a time. THPSimpleInit zeroes it.
THPSimple SimpleControl;

namespace {

// VolumeTable[i] = floor(32768 i^2 / 127^2).
constexpr u16 VolumeEntry(int i) { return static_cast<u16>((32768LL * i * i) / (127 * 127)); }
}  // namespace

// These macros spell out consecutive indices so that the whole table is built at compile time;
// VT16(112) ends at entry 127. Entry 127 is 32768, which fits u16 but not s16.
#define VT4(i) VolumeEntry(i), VolumeEntry(i + 1), VolumeEntry(i + 2), VolumeEntry(i + 3)
#define VT16(i) VT4(i), VT4(i + 4), VT4(i + 8), VT4(i + 12)
const u16 VolumeTable[128] = {VT16(0), VT16(16), VT16(32), VT16(48), VT16(64), VT16(80), VT16(96), VT16(112)};
#undef VT16
#undef VT4

namespace {

// Limits on what a file may ask for: a picture no larger than 1024 x 1024, a
// frame of at most 4 MB, at most a second of audio at 48 kHz in one frame.
constexpr u32 kMaxPictureSide = 1024;
constexpr u32 kMaxFrameBytes = 4u << 20;
constexpr u32 kMaxAudioSamples = 48000;
constexpr u32 kMaxTracks = 8;

int Initialized = 0;
s32 AudioSystem = THP_MODE_ALONE;
AIDCallback OldAIDCallback = nullptr;
// Disc reads want a 32-byte aligned address and length. The 64 bytes hold the largest read made
// here, the file header in THPSimpleOpen.
alignas(32) u8 WorkBuffer[64];
// Two blocks of interleaved left and right samples, used in turn by the audio DMA.
alignas(32) s16 SoundBuffer[2][AI_FRAME_SAMPLES * 2];
s32 SoundBufferIndex = 0;
s16* LastAudioBuffer = nullptr;
s16* CurAudioBuffer = nullptr;

// The file stores big-endian words; assembling them by bytes works on any host byte order and
// needs no alignment.
u32 Be32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }
// Adds in 64 bits so that the rounding itself cannot wrap: 33 becomes 64, and 32 stays 32.
u32 RoundUp32(u64 v) { return static_cast<u32>((v + 31) & ~u64(31)); }
void CallResetHook() {
  if (_ResetCheckFunction) _ResetCheckFunction();
}

// The smallest frame: next and previous sizes and one size per component.
u32 FrameHeaderBytes() { return 8 + 4 * SimpleControl.compInfo.numComponents; }

// Whether a frame of size bytes can be read at offset: it fits a read buffer and
// the file.
bool FrameFits(s64 offset, s64 size) {
  const THPSimple& c = SimpleControl;
  // The 64-bit signed sum cannot overflow. A size word of 0x80000000 or more arrives here negative
  // and fails the first test.
  return size >= FrameHeaderBytes() && size <= c.header.bufSize && offset >= 0 &&
         offset + size <= static_cast<s64>(c.fileInfo.length);
}

void __THPSimpleDVDCallback(s32 result, DVDFileInfo* fileInfo);

// Drive states that hold up reading. THPSimpleDecode does not count the time spent in them against
// its wait limit.
bool DriveHasProblem(s32 state) {
  switch (state) {
    case DVD_STATE_FATAL_ERROR:
    case DVD_STATE_NO_DISK:
    case DVD_STATE_COVER_OPEN:
    case DVD_STATE_WRONG_DISK:
    case DVD_STATE_MOTOR_STOPPED:
    case DVD_STATE_RETRY:
      return true;
    default:
      return false;
  }
}

// Starts reading the next frame into the slot at readIndex. The caller makes sure that the slot is
// free and no read is running, and calls from the completion callback or with interrupts masked.
void ReadFrameAsync() {
  THPSimple& c = SimpleControl;
  if (c.dvdError || !c.preFetchState) return;
  if (static_cast<u32>(c.totalReadFrame) >= c.header.numFrames) {
    // The end of a one-shot movie is no error: reading just stops, and THPSimpleDecode finds no
    // further valid slot.
    if (c.loop != THP_PLAY_LOOP) return;
    c.totalReadFrame = 0;
    c.curOffset = static_cast<s32>(c.header.movieDataOffsets);
    c.readSize = static_cast<s32>(c.header.firstFrameSize);
  }
  // A size that does not fit is the end of what can be played.
  if (!FrameFits(c.curOffset, c.readSize)) {
    c.dvdError = 1;
    return;
  }
  // Set before the request, because the completion may arrive before the call returns and must be
  // the one to clear it last.
  c.readProgress = 1;
  THPReadBuffer& b = c.readBuffer[c.readIndex];
  b.size = static_cast<u32>(c.readSize);
  if (!DVDReadAsyncPrio(&c.fileInfo, b.ptr, c.readSize, c.curOffset, __THPSimpleDVDCallback, 2)) {
    c.dvdError = 1;
    c.readProgress = 0;
  }
}

// Completes one frame and starts the next, so reading runs by itself until the ring is full.
// THPSimpleDecode starts it again once it has freed a slot.
void __THPSimpleDVDCallback(s32 result, DVDFileInfo*) {
  THPSimple& c = SimpleControl;
  if (result == DVD_RESULT_FATAL_ERROR) {
    c.dvdError = 1;
    return;
  }
  // A cancelled read fills no slot; THPSimpleLoadStop clears readProgress and the positions
  // itself.
  if (result == DVD_RESULT_CANCELED) return;
  c.readProgress = 0;
  THPReadBuffer& b = c.readBuffer[c.readIndex];
  b.frameNumber = c.totalReadFrame;
  b.isValid = 1;
  ++c.totalReadFrame;
  // Advance by the size just read before readSize is replaced. The first word of a frame is the
  // size of the one after it, so a frame can be located only once its predecessor is in memory.
  c.curOffset += c.readSize;
  c.readSize = static_cast<s32>(Be32(b.ptr));
  c.readIndex = (c.readIndex + 1) % THP_READ_BUFFERS;
  if (!c.readBuffer[c.readIndex].isValid) ReadFrameAsync();
}

// Decodes into the three texture planes. frameNumber changes on success alone, so it names the
// last picture decoded in full.
bool VideoDecode(THPReadBuffer& rb, const u8* data, u32 size) {
  THPSimple& c = SimpleControl;
  JUX::NGCCheckDiscStatus();
  s32 r = THPVideoDecode(data, size, c.videoInfo.xSize, c.videoInfo.ySize, c.textureSet.ytexture,
                         c.textureSet.utexture, c.textureSet.vtexture, c.thpWork);
  if (r != 0) return false;
  c.textureSet.frameNumber = rb.frameNumber;
  return true;
}

// The picture of the next frame read, decoded ahead while this one is shown;
// a frame whose components do not lie inside it is left to its own decode.
void DecodeNextAhead() {
  const THPSimple& c = SimpleControl;
  const THPReadBuffer& rb = c.readBuffer[c.nextDecodeIndex];
  // Runs after nextDecodeIndex has moved on, so this slot is the frame the next THPSimpleDecode
  // will take. If it has not been read yet, nothing is decoded ahead.
  if (!rb.isValid || rb.size < FrameHeaderBytes()) return;
  u64 at = FrameHeaderBytes();
  for (u32 i = 0; i < c.compInfo.numComponents; ++i) {
    const u32 compSize = Be32(rb.ptr + 8 + 4 * i);
    if (at + compSize > rb.size) return;
    if (c.compInfo.frameComp[i] == THP_VIDEO_COMP) {
      THPVideoDecodeAhead(rb.ptr + at, compSize, c.videoInfo.xSize, c.videoInfo.ySize);
      return;
    }
    at += compSize;
  }
}

// Writes sample left and right pairs, 4 bytes each, drawing on as many decoded buffers as that
// takes. What cannot be supplied becomes silence. The caller masks interrupts.
void MixAudio(s16* destination, u32 sample) {
  THPSimple& c = SimpleControl;
  if (!c.open || c.audioState != 1 || !c.audioExist) {
    std::memset(destination, 0, sample * 4);
    return;
  }
  while (sample) {
    THPAudioBuffer& a = c.audioBuffer[c.audioOutputIndex];
    // An empty slot means the decoder is behind. audioOutputIndex stays here, so sound resumes
    // with the next buffer decoded and none is skipped.
    if (!a.validSample) {
      std::memset(destination, 0, sample * 4);
      return;
    }
    u32 n = sample < a.validSample ? sample : a.validSample;
    const s16* src = a.curPtr;
    for (u32 i = 0; i < n; ++i) {
      // The ramp moves once per pair, keeping both channels at one volume. When the count runs out
      // the exact target is taken, which removes the rounding error gathered by the steps.
      if (c.rampCount) {
        --c.rampCount;
        c.curVolume += c.deltaVolume;
      } else {
        c.curVolume = c.targetVolume;
      }
      int vi = static_cast<int>(c.curVolume);
      if (vi < 0) vi = 0;
      if (vi > 127) vi = 127;
      s32 factor = VolumeTable[vi];
      for (int ch = 0; ch < 2; ++ch) {
        // The table is in units of 1/32768, so volume 127 leaves a sample unchanged. At volume 64
        // the factor is 8321, and a sample of 10000 becomes 2539.
        s32 v = (factor * src[ch]) >> 15;
        if (v < -32768) v = -32768;
        if (v > 32767) v = 32767;
        destination[ch] = static_cast<s16>(v);
      }
      src += 2;
      destination += 2;
    }
    sample -= n;
    a.validSample -= n;
    a.curPtr += n * 2;
    // A count of zero also tells THPSimpleDecode that the slot may be filled again.
    if (!a.validSample) c.audioOutputIndex = (c.audioOutputIndex + 1) % THP_AUDIO_BUFFERS;
  }
}

// Puts the read position and all ring indices back to the first frame together; moving one alone
// would pair slots with the wrong frames. The slots' own flags are left to THPSimpleSetBuffer and
// THPSimpleLoadStop.
void ResetReadState() {
  THPSimple& c = SimpleControl;
  c.curOffset = static_cast<s32>(c.header.movieDataOffsets);
  c.readSize = static_cast<s32>(c.header.firstFrameSize);
  c.readIndex = 0;
  c.totalReadFrame = 0;
  c.dvdError = 0;
  c.nextDecodeIndex = 0;
  c.audioDecodeIndex = 0;
  c.audioOutputIndex = 0;
}

// Checks the header and component records against the file and each other.
bool HeaderIsSound() {
  const THPSimple& c = SimpleControl;
  const THPHeader& h = c.header;
  u64 length = c.fileInfo.length;
  // Comparing four bytes includes the zero after the letters.
  if (std::memcmp(h.magic, "THP", 4) != 0 || h.version != 0x00011000) return false;
  if (h.numFrames == 0 || h.bufSize == 0 || h.bufSize > kMaxFrameBytes || h.bufSize > length) return false;
  // The minimum depends on numComponents, so the component list must have been read before this
  // check.
  if (h.firstFrameSize > h.bufSize || h.firstFrameSize < FrameHeaderBytes()) return false;
  if (u64(h.movieDataOffsets) + h.firstFrameSize > length) return false;
  const THPVideoInfo& v = c.videoInfo;
  // The chroma planes have half the width and height. A 16 x 8 picture gives 8 x 4 chroma, exactly
  // one tile of an 8-bit texture, so these multiples keep all three planes in whole tiles.
  if (v.xSize == 0 || v.ySize == 0 || v.xSize % 16 || v.ySize % 8 || v.xSize > kMaxPictureSide ||
      v.ySize > kMaxPictureSide) {
    return false;
  }
  if (c.audioExist) {
    const THPAudioInfo& a = c.audioInfo;
    if (a.sndChannels < 1 || a.sndChannels > 2 || a.sndNumTracks < 1 || a.sndNumTracks > kMaxTracks) return false;
    if (h.audioMaxSamples == 0 || h.audioMaxSamples > kMaxAudioSamples) return false;
  }
  return true;
}

// Reads size bytes at offset into WorkBuffer; false when they are not all in the
// file (the blocking read would otherwise wait for ever on a refused read).
bool ReadWork(u32 offset, u32 size) {
  THPSimple& c = SimpleControl;
  if (u64(offset) + size > c.fileInfo.length) return false;
  // The length is rounded up to 32 bytes, so a request for 20 reads 32. The size must not exceed
  // the 64 bytes of WorkBuffer.
  JUX::NGCDiscRead(&c.fileInfo, WorkBuffer, 32 * ((size + 31) / 32), static_cast<int>(offset));
  return true;
}

}  // namespace

// Must succeed before THPSimpleOpen. If the decoder cannot start, it returns before touching the
// audio callback, and Initialized stays as it was.
BOOL THPSimpleInit(s32 audioSystem) {
  std::memset(&SimpleControl, 0, sizeof SimpleControl);
  LCEnable();
  if (!THPInit()) return FALSE;
  BOOL level = OSDisableInterrupts();
  AudioSystem = audioSystem;
  SoundBufferIndex = 0;
  LastAudioBuffer = nullptr;
  CurAudioBuffer = nullptr;
  OldAIDCallback = AIRegisterDMACallback(THPAudioMixCallback);
  // Starting the DMA on a silent block sets the callback going; from then on THPAudioMixCallback
  // supplies the blocks, silent ones too while no movie plays.
  if (AudioSystem == THP_MODE_ALONE) {
    std::memset(SoundBuffer, 0, sizeof SoundBuffer);
    AIInitDMA(reinterpret_cast<uintptr_t>(SoundBuffer[SoundBufferIndex]), AI_FRAME_BYTES);
    AIStartDMA();
  }
  OSRestoreInterrupts(level);
  Initialized = 1;
  return TRUE;
}

void THPSimpleQuit() {
  LCDisable();
  BOOL level = OSDisableInterrupts();
  // A callback was saved only if initialisation got that far, so there is something to put back
  // only then.
  if (Initialized) AIRegisterDMACallback(OldAIDCallback);
  OSRestoreInterrupts(level);
  Initialized = 0;
}

// Reads and checks the header, the component list and the component records. Success leaves the
// movie open but idle: THPSimpleSetBuffer and then THPSimplePreLoad must follow before a frame can
// be decoded.
BOOL THPSimpleOpen(const char* fileName) {
  THPSimple& c = SimpleControl;
  if (!Initialized || c.open || !fileName) return FALSE;
  std::memset(&c.videoInfo, 0, sizeof c.videoInfo);
  std::memset(&c.audioInfo, 0, sizeof c.audioInfo);
  CallResetHook();
  if (!DVDOpen(fileName, &c.fileInfo)) return FALSE;
  CallResetHook();
  // Used by the failures after DVDOpen, so that a rejected file is closed again.
  auto fail = []() {
    DVDClose(&SimpleControl.fileInfo);
    return FALSE;
  };
  // The header is 48 bytes: four of magic and eleven 4-byte words. The read below rounds that up
  // to 64.
  if (c.fileInfo.length < 48) return fail();
  JUX::NGCDiscRead(&c.fileInfo, WorkBuffer, 64, 0);
  const u8* w = WorkBuffer;
  std::memcpy(c.header.magic, w, 4);
  // The words are stored through a pointer to version, so the header's fields must stay adjacent
  // and in file order. Word 3 is a float, and its bits are copied, not converted from an integer.
  u32* fields = &c.header.version;
  for (int i = 0; i < 11; ++i) {
    u32 v = Be32(w + 4 + 4 * i);
    if (i == 3) {
      std::memcpy(&c.header.frameRate, &v, 4);
    } else {
      std::memcpy(reinterpret_cast<u8*>(fields) + 4 * i, &v, 4);
    }
  }
  CallResetHook();
  if (std::memcmp(c.header.magic, "THP", 4) != 0 || c.header.version != 0x00011000) return fail();

  u32 offset = c.header.compInfoDataOffsets;
  // Four bytes of component count and sixteen type bytes, one for each possible component.
  if (!ReadWork(offset, 20)) return fail();
  c.compInfo.numComponents = Be32(WorkBuffer);
  std::memcpy(c.compInfo.frameComp, WorkBuffer + 4, 16);
  CallResetHook();
  if (c.compInfo.numComponents < 1 || c.compInfo.numComponents > 16) return fail();
  c.audioExist = 0;
  bool haveVideo = false;
  offset += 20;
  for (u32 i = 0; i < c.compInfo.numComponents; ++i) {
    // The records follow the list in the same order, 12 bytes for video and 16 for audio. With
    // video first they lie 20 and 32 bytes past the list's start. An unknown type ends the open,
    // since the length of its record is not known.
    switch (c.compInfo.frameComp[i]) {
      case THP_VIDEO_COMP:
        if (haveVideo || !ReadWork(offset, 12)) return fail();
        c.videoInfo.xSize = Be32(WorkBuffer);
        c.videoInfo.ySize = Be32(WorkBuffer + 4);
        c.videoInfo.videoType = Be32(WorkBuffer + 8);
        haveVideo = true;
        offset += 12;
        break;
      case THP_AUDIO_COMP:
        if (c.audioExist || !ReadWork(offset, 16)) return fail();
        c.audioInfo.sndChannels = Be32(WorkBuffer);
        c.audioInfo.sndFrequency = Be32(WorkBuffer + 4);
        c.audioInfo.sndNumSamples = Be32(WorkBuffer + 8);
        c.audioInfo.sndNumTracks = Be32(WorkBuffer + 12);
        c.audioExist = 1;
        offset += 16;
        break;
      default:
        return fail();
    }
  }
  if (!haveVideo || !HeaderIsSound()) return fail();

  ResetReadState();
  // Minus one means no picture yet, and THPSimpleDrawCurrentFrame draws nothing.
  c.textureSet.frameNumber = -1;
  c.open = 1;
  c.curVolume = c.targetVolume = 127.0f;
  c.rampCount = 0;
  c.preFetchState = 0;
  c.audioState = 0;
  c.loop = THP_PLAY_ONESHOT;
  return TRUE;
}

// Refuses while frames are being loaded, a read is running or a movie with sound has its audio on:
// call THPSimpleAudioStop and THPSimpleLoadStop first. The screen is blanked even when the close
// is then refused.
BOOL THPSimpleClose() {
  THPSimple& c = SimpleControl;
  if (!c.open) return FALSE;
  JUX::BlankScreen();
  if (c.preFetchState) return FALSE;
  if (c.audioState) {
    if (c.audioExist) return FALSE;
    c.audioState = 0;
  }
  if (c.readProgress) return FALSE;
  c.open = 0;
  DVDClose(&c.fileInfo);
  return TRUE;
}

// Must add up the same pieces that THPSimpleSetBuffer hands out. For 640 x 480 the planes take
// 307200 + 76800 + 76800 bytes, before the read ring, the audio ring and 4096 bytes of decoder
// work space.
u32 THPSimpleCalcNeedMemory() {
  const THPSimple& c = SimpleControl;
  if (!c.open) return 0;
  u64 plane = u64(c.videoInfo.xSize) * c.videoInfo.ySize;
  u64 size = u64(THP_READ_BUFFERS) * RoundUp32(c.header.bufSize) + RoundUp32(plane) + 2ull * RoundUp32(plane / 4);
  // Decoded audio takes 4 bytes per sample, as the mixer reads a left and a right value for each.
  if (c.audioExist) size += u64(THP_AUDIO_BUFFERS) * RoundUp32(u64(c.header.audioMaxSamples) * 4);
  size += 4096;
  return static_cast<u32>(size);
}

// Divides the caller's block into planes, read slots, audio slots and work space. The block must
// have the size from THPSimpleCalcNeedMemory and outlive playback; the player never frees it. TRUE
// is also returned when there is nothing to do, such as with no open movie.
BOOL THPSimpleSetBuffer(u8* buffer) {
  THPSimple& c = SimpleControl;
  if (!c.open || c.preFetchState || !buffer) return TRUE;
  if (c.audioState) return FALSE;
  u32 plane = c.videoInfo.xSize * c.videoInfo.ySize;
  u8* p = buffer;
  c.textureSet.ytexture = p;
  // Each piece is rounded to 32 bytes, so all of them are aligned if the block is.
  p += RoundUp32(plane);
  c.textureSet.utexture = p;
  p += RoundUp32(plane / 4);
  c.textureSet.vtexture = p;
  p += RoundUp32(plane / 4);
  for (THPReadBuffer& b : c.readBuffer) {
    b.ptr = p;
    b.isValid = 0;
    b.size = 0;
    p += RoundUp32(c.header.bufSize);
  }
  if (c.audioExist) {
    for (THPAudioBuffer& a : c.audioBuffer) {
      a.buffer = reinterpret_cast<s16*>(p);
      a.curPtr = a.buffer;
      a.validSample = 0;
      p += RoundUp32(u64(c.header.audioMaxSamples) * 4);
    }
  }
  c.thpWork = p;
  return TRUE;
}

// Fills the ring with blocking reads before playback. preFetchState is still 0 here, so no
// asynchronous read touches the ring meanwhile.
BOOL THPSimplePreLoad(s32 loop) {
  THPSimple& c = SimpleControl;
  if (!c.open || c.preFetchState || !c.readBuffer[0].ptr) return FALSE;
  u32 n = THP_READ_BUFFERS;
  // A short one-shot movie fills just as many slots as it has frames: 3 frames, 3 reads. The other
  // slots stay invalid.
  if (loop == THP_PLAY_ONESHOT && c.header.numFrames <= 9) n = c.header.numFrames;
  for (u32 i = 0; i < n; ++i) {
    // A looping movie shorter than the ring reads its start again, as the
    // asynchronous reader does.
    if (static_cast<u32>(c.totalReadFrame) >= c.header.numFrames) {
      c.totalReadFrame = 0;
      c.curOffset = static_cast<s32>(c.header.movieDataOffsets);
      c.readSize = static_cast<s32>(c.header.firstFrameSize);
    }
    // The first frame was checked at open; a later one that does not fit ends
    // the movie there.
    if (!FrameFits(c.curOffset, c.readSize)) {
      if (i == 0) return FALSE;
      c.dvdError = 1;
      break;
    }
    THPReadBuffer& b = c.readBuffer[c.readIndex];
    JUX::NGCDiscRead(&c.fileInfo, b.ptr, c.readSize, c.curOffset);
    b.size = static_cast<u32>(c.readSize);
    c.curOffset += c.readSize;
    // As in the completion callback, the next size comes from the frame just read, after the
    // offset has passed that frame.
    c.readSize = static_cast<s32>(Be32(b.ptr));
    b.isValid = 1;
    b.frameNumber = c.totalReadFrame;
    c.readIndex = (c.readIndex + 1) % THP_READ_BUFFERS;
    ++c.totalReadFrame;
  }
  // Set last: from here on THPSimpleDecode accepts calls and may start asynchronous reads.
  c.preFetchState = 1;
  c.loop = static_cast<u8>(loop);
  return TRUE;
}

void THPSimpleAudioStart() {
  BOOL level = OSDisableInterrupts();
  SimpleControl.audioState = 1;
  OSRestoreInterrupts(level);
}

void THPSimpleAudioStop() {
  BOOL level = OSDisableInterrupts();
  SimpleControl.audioState = 0;
  OSRestoreInterrupts(level);
}

// Stops reading and rewinds to the first frame, keeping the file open and the buffers assigned.
// Audio must be stopped first, because the audio ring is emptied here without masking the mixer.
BOOL THPSimpleLoadStop() {
  THPSimple& c = SimpleControl;
  if (!c.open || c.audioState) return FALSE;
  BOOL level = OSDisableInterrupts();
  // Cleared before the cancel, so that a read completing in between cannot start another one.
  c.preFetchState = 0;
  OSRestoreInterrupts(level);
  if (c.readProgress) {
    DVDCancel(&c.fileInfo.cb);
    c.readProgress = 0;
  }
  for (THPReadBuffer& b : c.readBuffer) b.isValid = 0;
  // A picture decoded ahead belongs to a frame that is now discarded.
  THPVideoDecodeAheadDrop();
  for (THPAudioBuffer& a : c.audioBuffer) {
    a.validSample = 0;
    a.curPtr = a.buffer;
  }
  c.rampCount = 0;
  c.curVolume = c.targetVolume;
  c.textureSet.frameNumber = -1;
  ResetReadState();
  return TRUE;
}

// Takes the next frame from the ring, decodes its picture and the chosen audio track, then frees
// the slot. The early returns leave the slot and nextDecodeIndex alone, so a later call meets the
// same frame again.
s32 THPSimpleDecode(s32 audioTrack) {
  THPSimple& c = SimpleControl;
  if (!c.open || !c.preFetchState) return THP_NO_READ_BUFFER;
  THPReadBuffer& rb = c.readBuffer[c.nextDecodeIndex];
  // After the last frame of a one-shot movie no read comes: this wait is also
  // how the end is found.
  // A drive problem that strikes meanwhile is shown and waited out first (the
  // frame is late, not missing), and the time limit starts again after it.
  OSTime start = OSGetTime();
  // Just under a tenth of a second, polled with sleeps of about one millisecond.
  const OSTime limit = OSMicrosecondsToTicks(99999);
  while (!rb.isValid) {
    if (DriveHasProblem(DVDGetDriveStatus())) {
      JUX::NGCCheckDiscStatus();
      start = OSGetTime();
      continue;
    }
    if (OSGetTime() - start > limit) break;
    OSSleepTicks(OSMicrosecondsToTicks(1000));
  }
  if (!rb.isValid) return THP_NO_READ_BUFFER;

  const u8* frame = rb.ptr;
  u32 size = rb.size;
  u32 n = c.compInfo.numComponents;
  if (size < FrameHeaderBytes()) return THP_VIDEO_DECODE_FAIL;
  if (c.audioExist) {
    if (audioTrack < 0 || audioTrack >= static_cast<s32>(c.audioInfo.sndNumTracks)) return THP_INVALID_AUDIO_TRACK;
    // The mixer has not used up this audio slot. Returning before any decoding keeps the frame
    // whole for a later call.
    if (c.audioBuffer[c.audioDecodeIndex].validSample) return THP_NO_AUDIO_BUFFER;
  }
  // Every component must lie inside the frame before any is decoded; the audio
  // of track t lies t component sizes further on.
  u64 at = FrameHeaderBytes();
  for (u32 i = 0; i < n; ++i) {
    u64 compSize = Be32(frame + 8 + 4 * i);
    u64 extent = compSize;
    // The stored size covers one track. With 1000 bytes a track, track 2 starts 2000 bytes in and
    // ends at 3000, all of which must lie in the frame.
    if (c.audioExist && c.compInfo.frameComp[i] == THP_AUDIO_COMP) extent = compSize * (u64(audioTrack) + 1);
    if (at + extent > size) return THP_VIDEO_DECODE_FAIL;
    at += compSize;
  }
  at = FrameHeaderBytes();
  for (u32 i = 0; i < n; ++i) {
    u32 compSize = Be32(frame + 8 + 4 * i);
    const u8* data = frame + at;
    switch (c.compInfo.frameComp[i]) {
      case THP_VIDEO_COMP:
        if (!VideoDecode(rb, data, compSize)) return THP_VIDEO_DECODE_FAIL;
        break;
      case THP_AUDIO_COMP: {
        THPAudioBuffer& a = c.audioBuffer[c.audioDecodeIndex];
        u32 got = THPAudioDecode(a.buffer, data + u64(compSize) * audioTrack, compSize, c.header.audioMaxSamples,
                                 c.audioInfo.sndChannels == 1 ? THP_AUDIO_MONO : 0);
        // A damaged audio block plays as silence; the picture goes on.
        if (got) {
          // The samples are already in place. Count and pointer are published as a pair, so the
          // mixer cannot see a new count with an old pointer. If nothing was decoded, the slot
          // stays empty and serves the next frame.
          BOOL level = OSDisableInterrupts();
          a.validSample = got;
          a.curPtr = a.buffer;
          OSRestoreInterrupts(level);
          c.audioDecodeIndex = (c.audioDecodeIndex + 1) % THP_AUDIO_BUFFERS;
        }
        break;
      }
      default:
        break;
    }
    at += compSize;
  }

  // Freed only now, since the component data was read straight from this slot.
  rb.isValid = 0;
  c.nextDecodeIndex = (c.nextDecodeIndex + 1) % THP_READ_BUFFERS;
  BOOL level = OSDisableInterrupts();
  // The reader stops when it meets a full ring, and freeing a slot is what lets it go on. Testing
  // readProgress with interrupts masked prevents a second read into a slot already being filled.
  if (!c.readBuffer[c.readIndex].isValid && !c.readProgress) ReadFrameAsync();
  DecodeNextAhead();
  OSRestoreInterrupts(level);
  return THP_DECODE_OK;
}

// Returns the number of the frame drawn, or -1 if there is none. The restore must follow the draw:
// it resets the combiner stages and voids the engine's record of the texture maps.
s32 THPSimpleDrawCurrentFrame(const GXRenderModeObj* rm, u32 x, u32 y, u32 polygonW, u32 polygonH) {
  const THPSimple& c = SimpleControl;
  if (!c.open || c.textureSet.frameNumber < 0 || !rm) return -1;
  THPGXYuv2RgbSetup(rm);
  THPGXYuv2RgbDraw(c.textureSet.ytexture, c.textureSet.utexture, c.textureSet.vtexture, static_cast<s16>(x),
                   static_cast<s16>(y), static_cast<s16>(c.videoInfo.xSize), static_cast<s16>(c.videoInfo.ySize),
                   static_cast<s16>(polygonW), static_cast<s16>(polygonH));
  THPGXRestore();
  return c.textureSet.frameNumber;
}

BOOL THPSimpleGetVideoInfo(THPVideoInfo* videoInfo) {
  if (!SimpleControl.open || !videoInfo) return FALSE;
  *videoInfo = SimpleControl.videoInfo;
  return TRUE;
}

BOOL THPSimpleGetAudioInfo(THPAudioInfo* audioInfo) {
  if (!SimpleControl.open || !audioInfo) return FALSE;
  *audioInfo = SimpleControl.audioInfo;
  return TRUE;
}

// Zero when no movie is open, so a caller dividing by it must check first.
f32 THPSimpleGetFrameRate() { return SimpleControl.open ? SimpleControl.header.frameRate : 0.0f; }

u32 THPSimpleGetTotalFrame() { return SimpleControl.open ? SimpleControl.header.numFrames : 0; }

// Glides to vol, clamped to 0 to 127, over time milliseconds, at most a minute. A new call in
// mid-ramp starts from the volume reached so far.
BOOL THPSimpleSetVolume(s32 vol, s32 time) {
  THPSimple& c = SimpleControl;
  if (!c.open || !c.audioExist) return FALSE;
  if (vol < 0) vol = 0;
  if (vol > 127) vol = 127;
  if (time < 0) time = 0;
  if (time > 60000) time = 60000;
  BOOL level = OSDisableInterrupts();
  c.targetVolume = static_cast<f32>(vol);
  if (time == 0) {
    c.curVolume = c.targetVolume;
    c.rampCount = 0;
  } else {
    // The ramp is counted in samples: 48 or 32 per millisecond. At 48 kHz, 500 ms is 24000 steps,
    // and going from 127 to 0 changes the volume by about -0.0053 a step. Interrupts are masked
    // because the mixer uses these fields together.
    c.rampCount = time * (AIGetDSPSampleRate() == AI_SAMPLERATE_48KHZ ? 48 : 32);
    c.deltaVolume = (c.targetVolume - c.curVolume) / static_cast<f32>(c.rampCount);
  }
  OSRestoreInterrupts(level);
  return TRUE;
}

s32 THPSimpleGetVolume() {
  if (!SimpleControl.open) return -1;
  // Gives the volume of the moment, not the target, and drops the fraction: 63.9 in mid-ramp reads
  // as 63.
  return static_cast<s32>(SimpleControl.curVolume);
}

void THPAudioMixCallback() {
  // Only the stand-alone mode is used: the player feeds the interface itself.
  // The mixing keeps interrupts masked: on this host the main thread really runs
  // alongside, and it must not publish an audio buffer halfway through the mix.
  BOOL level = OSDisableInterrupts();
  // Flips between 0 and 1, so the mix goes into the block that was not queued the time before.
  SoundBufferIndex ^= 1;
  AIInitDMA(reinterpret_cast<uintptr_t>(SoundBuffer[SoundBufferIndex]), AI_FRAME_BYTES);
  MixAudio(SoundBuffer[SoundBufferIndex], AI_FRAME_SAMPLES);
  OSRestoreInterrupts(level);
}
