// The engine's sound layer: sound samples loaded into ARAM, the 66 mixer voices
// that play them (one hardware voice a channel), the integer handles that name a
// playing sound, the mixer's global settings, pause and resume, chains, and the
// audio-frame callback in which ended voices are recycled and the streams are
// serviced (VORLStream.cpp).
//
// Handles: serial x 256 + voice index; bit 31 set marks a dead handle; the play
// operations return -1 when no voice is free. A handle kept after its sound ended
// never matches a later sound on the same voice, because every play moves the
// voice's serial on.
#pragma once
#include "Sdk/ax.h"
#include "Sdk/arq.h"
#include "Sdk/sp.h"
#include "Sdk/types.h"

namespace JUX {

struct VORLLib;
struct STREAMINFO;
struct STREAMSOURCE;

// AUDIOSAMPLE Flags.
enum : u8 {
  AUDIOSAMPLE_STEREO = 0x01,
  AUDIOSAMPLE_ADPCM = 0x02,
  AUDIOSAMPLE_LOOPED = 0x04,
  AUDIOSAMPLE_STREAM = 0x08,
  AUDIOSAMPLE_HEADER_PENDING = 0x10,
  // The stream's header arrived but describes data it does not have: never played.
  AUDIOSAMPLE_BAD_HEADER = 0x20,
};

struct AUDIOSAMPLE {
  u8 Flags;
  u8 Bits;
  u16 Rate;
  u32 Size;
  u32 Data;
  AUDIOSAMPLE* ChainTo;
  u32 GMNum;
  VORLLib* Lib;
  AUDIOSAMPLE* Next;
  int Interleave;
  int StreamADPCMSize;
  SPSoundEntry SPData;
  SPSoundEntry SPDataR;
  SPAdpcmEntry AdpcmL;
  SPAdpcmEntry AdpcmR;
  // Where a stream's bytes are read from (the archive's stream file).
  STREAMSOURCE* Source;
};

struct SNDMIXVOICE {
  AXVPB* ax_voice;
  AXVPB* ax_voice2;
  SPSoundEntry sp_entry;
  SPSoundEntry sp_entry2;
  u32 Flags;  // 0x01 stereo, 0x02 ADPCM, 0x04 looping play, 0x08 fed by a stream
  u32 State;  // 0 free, 1 playing, 2 pause asked, 3 paused, 5 stopping, 6 paused before its stream started
  AUDIOSAMPLE* Sample;
  float VolumeL;
  float VolumeR;
  STREAMINFO* Stream;
  u32 PlaybackRate;
  AUDIOSAMPLE* ChainTo;
  int UserHandle;
  u32 StartTick;
  u32 Jiffies;
  u32 User1;
};

enum : u32 {
  SNDVOICE_FREE = 0,
  SNDVOICE_PLAYING = 1,
  SNDVOICE_PAUSE_ASKED = 2,
  SNDVOICE_PAUSED = 3,
  SNDVOICE_STOPPING = 5,
  SNDVOICE_PAUSED_UNSTARTED = 6,
};

struct SndMix_Control {
  int Flags;
  float MasterVolume;
  int XOver;
  float LChanRVolume;
  float RChanLVolume;
  int SwapLR;
  int LeftChannelMono;
  u32 OSStereoFlag;
  int EarlyPauseTermination;
};

struct SYSTEMSOUND {
  int Key;
  int Skip;
};

constexpr int kSndMixVoices = 66;
constexpr int kSndMixDMAQueue = 64;

extern SNDMIXVOICE SndMixVoice[kSndMixVoices];
extern SndMix_Control DefaultSndMixCtrl;
extern SndMix_Control* SndMixCtrl;
extern const int DbConvTable[32];
extern u32 VORLARAMAudioSize;
extern u32 aramMemArray[8];
extern u32 aramUserBase;
extern u32 aramCurOffset;
extern u32 aramEndOffset;  // first byte past the sound region: samples never go beyond it
extern u32 aramZeroBase;
extern u32 aramZeroBaseADPCM;
extern u32 aramZeroBase8Bit;
extern u32 aramZeroBase16Bit;
extern ARQRequest SndMixDMAQueue[kSndMixDMAQueue];
extern u32 DMATags[kSndMixDMAQueue];
extern u32 SndMixDMATagID;
extern SYSTEMSOUND SystemSoundTable[kSndMixVoices];
extern int NoStopSampleMixUpdate;
extern void (*SndMixAXUserCallback)();
extern AUDIOSAMPLE* FirstSample;
extern AUDIOSAMPLE* LastSample;
extern int XPrintsOn;
extern const char MIN_GCS_VERSION[];
extern int SndMixLastVoiceAcquired;

// Start-up.
int InitSndMix();
void VORLARInit();
void VORLARQInit();

// Loading. The bytes are a sound member as stored (big-endian sound table, then
// data); a stream member is only its 2048-byte header block. Null when the member
// is malformed, its data does not fit the sound region of ARAM, or memory is
// short. fileOffset is where a stream member starts in its archive file.
AUDIOSAMPLE* ParseAudioHeaderBytes(const u8* bytes, u32 size, int stream, u32 fileOffset, u32 gmnum, VORLLib* lib);
// A resident sample loaded and appended to the resident list; the archive's
// AudioSample load comes here.
AUDIOSAMPLE* LoadAudioSampleBytes(const u8* bytes, u32 size, u32 gmnum, VORLLib* lib);
// Unlinks and frees a resident sample, reclaiming its ARAM when it is on top.
void UnloadAudioSample(AUDIOSAMPLE* sample);
int VORLVolumeToDb(float v);

// Playing.
int PlaySampleWithFlagsVolumeRatePriChain(AUDIOSAMPLE* sample, int flags, float volL, float volR, int rate, int pri,
                                          AUDIOSAMPLE* chain);
int PlaySampleWithFlagsVolume(AUDIOSAMPLE* sample, int flags, float volL, float volR);
int PlaySample(AUDIOSAMPLE* sample);
int ChainSample(int handle, AUDIOSAMPLE* sample);
int CheckSample(int handle);
int StopSample(int handle);
void StopAllSfx();
void StopAllSamples();
void _StopAudio(int streamsToo);
int PauseSample(int handle);
int ResumeSample(int handle);
void PauseAllSfx();
void PauseAllSamples();
void ResumeAllSfx();
void ResumeAllSamples();
void _PauseAudio(int streamsToo);
void _ResumeAudio(int streamsToo);
void _SystemPauseAllSfx();
void _SystemResumeAllSfx();
void KillAllAudio();
int SetSampleAtten(int handle, float volL, float volR);
int SetSampleVolume(int handle, float vol);
int SetSampleRate(int handle, int rate);
void SetMasterVolume(float vol);
void SndMixSetStandardStereo();
void SndMixSetStandardMono();
void SndMixResetStereoMixParm();
AUDIOSAMPLE* MallocAudioSample(int flags);
void FreeAudioSample(AUDIOSAMPLE* sample);
SNDMIXVOICE* GetSndMixVoice();
void CheckSoundTable();
void NGCCheckStreamStatus();

// Interrupt level.
void SndMixAXCallback();
void SndMixARQCallback(unsigned long request);
void ax_drop_voice_callback(void* vpb);

// Shared with the streams: the ARAM copy queue and the voice set-up.
// Takes the next request block (interrupts disabled); stops the program when
// the block is still busy.
ARQRequest* SndMixTakeDMARequest(u32 requester, u32* tagOut);
void SndMixStartChannels(SNDMIXVOICE* v, int ldb, int rdb);
SNDMIXVOICE* SndMixVoiceOfHandle(int handle);

}  // namespace JUX
