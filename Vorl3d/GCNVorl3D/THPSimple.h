// The movie player core: opens a THP movie, reads its frames ahead into a ring
// of ten buffers with asynchronous disc reads, decodes one frame at a time,
// queues the decoded audio in a ring of three buffers and mixes it straight into
// the audio interface's DMA blocks; and the drawing of the decoded Y, U and V
// planes through the texture combiner.
//
// Everything read from the file is checked before it is used: a movie whose
// header, component table or frame sizes do not fit the file or each other is
// refused at open, or ends (no further frames are read) at the first frame that
// does not fit.
#pragma once
#include "Sdk/dvd.h"
#include "Sdk/gx_rendermode.h"
#include "Sdk/types.h"

struct THPHeader {
  char magic[4];
  u32 version;
  u32 bufSize;
  u32 audioMaxSamples;
  f32 frameRate;
  u32 numFrames;
  u32 firstFrameSize;
  u32 movieDataSize;
  u32 compInfoDataOffsets;
  u32 offsetDataOffsets;
  u32 movieDataOffsets;
  u32 finalFrameDataOffsets;
};

enum { THP_VIDEO_COMP = 0, THP_AUDIO_COMP = 1 };

struct THPFrameCompInfo {
  u32 numComponents;
  u8 frameComp[16];
};

enum { THP_VIDEO_NON_INTERLACE = 0, THP_VIDEO_ODD_INTERLACE = 1, THP_VIDEO_EVEN_INTERLACE = 2 };

struct THPVideoInfo {
  u32 xSize;
  u32 ySize;
  u32 videoType;
};

struct THPAudioInfo {
  u32 sndChannels;
  u32 sndFrequency;
  u32 sndNumSamples;
  u32 sndNumTracks;
};

struct THPReadBuffer {
  u8* ptr;
  s32 frameNumber;
  volatile s32 isValid;
  u32 size;  // bytes of the frame the buffer holds
};

struct THPTextureSet {
  u8* ytexture;
  u8* utexture;
  u8* vtexture;
  s32 frameNumber;
};

struct THPAudioBuffer {
  s16* buffer;
  s16* curPtr;
  u32 validSample;
};

constexpr int THP_READ_BUFFERS = 10;
constexpr int THP_AUDIO_BUFFERS = 3;

struct THPSimple {
  DVDFileInfo fileInfo;
  THPHeader header;
  THPFrameCompInfo compInfo;
  THPVideoInfo videoInfo;
  THPAudioInfo audioInfo;
  void* thpWork;
  s32 open;
  u8 preFetchState;
  u8 audioState;
  u8 loop;
  u8 audioExist;
  s32 curOffset;
  s32 dvdError;
  volatile u32 readProgress;
  s32 nextDecodeIndex;
  s32 readIndex;
  s32 readSize;
  s32 totalReadFrame;
  f32 curVolume;
  f32 targetVolume;
  f32 deltaVolume;
  s32 rampCount;
  THPReadBuffer readBuffer[THP_READ_BUFFERS];
  THPTextureSet textureSet;
  THPAudioBuffer audioBuffer[THP_AUDIO_BUFFERS];
  s32 audioDecodeIndex;
  s32 audioOutputIndex;
};

enum THPPlayerMode { THP_MODE_ALONE = 0, THP_MODE_WITH_AX = 1, THP_MODE_WITH_MUSYX = 2 };
enum { THP_PLAY_ONESHOT = 0, THP_PLAY_LOOP = 1 };

enum THPDecodeError {
  THP_DECODE_OK = 0,
  THP_VIDEO_DECODE_FAIL = 1,  // also a frame whose sizes do not fit it
  THP_NO_READ_BUFFER = 2,
  THP_NO_AUDIO_BUFFER = 3,
  THP_INVALID_AUDIO_TRACK = 4,
};

extern THPSimple SimpleControl;
extern const u16 VolumeTable[128];

BOOL THPSimpleInit(s32 audioSystem);
void THPSimpleQuit();
BOOL THPSimpleOpen(const char* fileName);
BOOL THPSimpleClose();
u32 THPSimpleCalcNeedMemory();
BOOL THPSimpleSetBuffer(u8* buffer);
BOOL THPSimplePreLoad(s32 loop);
void THPSimpleAudioStart();
void THPSimpleAudioStop();
BOOL THPSimpleLoadStop();
s32 THPSimpleDecode(s32 audioTrack);
s32 THPSimpleDrawCurrentFrame(const GXRenderModeObj* rm, u32 x, u32 y, u32 polygonW, u32 polygonH);
BOOL THPSimpleGetVideoInfo(THPVideoInfo* videoInfo);
BOOL THPSimpleGetAudioInfo(THPAudioInfo* audioInfo);
f32 THPSimpleGetFrameRate();
u32 THPSimpleGetTotalFrame();
BOOL THPSimpleSetVolume(s32 vol, s32 time);
s32 THPSimpleGetVolume();

// The audio interface's DMA callback while the player owns it.
void THPAudioMixCallback();

void THPGXYuv2RgbSetup(const GXRenderModeObj* rm);
void THPGXYuv2RgbDraw(u8* yImage, u8* uImage, u8* vImage, s16 x, s16 y, s16 textureWidth, s16 textureHeight,
                      s16 polygonWidth, s16 polygonHeight);
void THPGXRestore();
