// Sound tables: each entry describes one channel of a sound in ARAM (type, rate
// and addresses, plus the ADPCM coefficients and contexts), and prepares a voice
// to play it.
#pragma once
#include "Sdk/ax.h"
#include "Sdk/types.h"

#define SP_TYPE_ADPCM_ONESHOT 0
#define SP_TYPE_ADPCM_LOOPED 1
#define SP_TYPE_PCM16_ONESHOT 2
#define SP_TYPE_PCM16_LOOPED 3
#define SP_TYPE_PCM8_ONESHOT 4
#define SP_TYPE_PCM8_LOOPED 5

struct SPAdpcmEntry {
  s16 a[8][2];
  u16 gain;
  u16 pred_scale;
  s16 yn1;
  s16 yn2;
  u16 loop_pred_scale;
  s16 loop_yn1;
  s16 loop_yn2;
};

// Addresses in the voice's units: nibbles for ADPCM, samples for PCM. In a table
// as stored they count from the start of the sound's data.
struct SPSoundEntry {
  u32 type;
  u32 sampleRate;
  u32 loopAddr;
  u32 loopEndAddr;
  u32 endAddr;
  u32 currentAddr;
  SPAdpcmEntry* adpcm;
};

struct SPSoundTable {
  u32 entries;
  SPSoundEntry* sound;
};

// Makes the table's addresses absolute for data at ARAM byte address aramBase;
// one-shot sounds get their loop pointed at the silent buffer at zeroBase.
void SPInitSoundTable(SPSoundTable* table, u32 aramBase, u32 zeroBase);
SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, u32 index);
// Sets the voice up to play the entry at sampleRate (pitch sampleRate / 32 kHz).
void SPPrepareSound(SPSoundEntry* sound, AXVPB* axvpb, u32 sampleRate);
// Ends the loop of a playing voice: it plays on to the entry's end and stops.
void SPPrepareEnd(SPSoundEntry* sound, AXVPB* axvpb);
