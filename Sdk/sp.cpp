/*
 * Turns sound table entries into voice settings. SPInitSoundTable first rebases the stored
 * addresses to ARAM, in place, and SPPrepareSound then copies an entry's addresses, format, ADPCM
 * state and pitch into a voice. SPPrepareEnd later takes the loop off that voice using the same
 * entry. The low bit of an entry's type means looped and the bits above it choose the format.
 */
#include "Sdk/sp.h"

namespace {
u16 Format(u32 type) {
  switch (type >> 1) {
    case 0: return AX_PB_FORMAT_ADPCM;
    case 1: return AX_PB_FORMAT_PCM16;
    default: return AX_PB_FORMAT_PCM8;
  }
}
}  // namespace

void SPInitSoundTable(SPSoundTable* table, u32 aramBase, u32 zeroBase) {
  if (!table) return;
  for (u32 i = 0; i < table->entries; ++i) {
    SPSoundEntry& e = table->sound[i];
    u32 base, zero;
    switch (e.type >> 1) {
      // ADPCM counts nibbles, two to a byte, so base 0x1000 becomes 0x2000. The extra 2 steps over
      // the header byte that opens an ADPCM frame.
      case 0: base = aramBase * 2; zero = zeroBase * 2 + 2; break;
      case 1: base = aramBase / 2; zero = zeroBase / 2; break;
      default: base = aramBase; zero = zeroBase; break;
    }
    // The base is added to the stored value, so a second call on the same table would shift every
    // address again.
    e.currentAddr += base;
    e.endAddr += base;
    if (e.type & 1) {
      e.loopAddr += base;
      e.loopEndAddr += base;
    } else {
      e.loopAddr = zero;
      e.loopEndAddr = 0;
    }
  }
}

SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, u32 index) {
  return table && index < table->entries ? &table->sound[index] : nullptr;
}

void SPPrepareSound(SPSoundEntry* sound, AXVPB* axvpb, u32 sampleRate) {
  if (!sound || !axvpb) return;
  AXPBADDR addr{};
  addr.loopFlag = (sound->type & 1) ? AXPBADDR_LOOP_ON : AXPBADDR_LOOP_OFF;
  addr.format = Format(sound->type);
  addr.loopAddress = sound->loopAddr;
  addr.endAddress = sound->endAddr;
  addr.currentAddress = sound->currentAddr;
  AXSetVoiceAddr(axvpb, &addr);
  if (addr.format == AX_PB_FORMAT_ADPCM && sound->adpcm) {
    AXPBADPCM d{};
    for (int i = 0; i < 8; ++i) {
      d.a[i][0] = sound->adpcm->a[i][0];
      d.a[i][1] = sound->adpcm->a[i][1];
    }
    d.gain = sound->adpcm->gain;
    d.pred_scale = sound->adpcm->pred_scale;
    d.yn1 = sound->adpcm->yn1;
    d.yn2 = sound->adpcm->yn2;
    AXSetVoiceAdpcm(axvpb, &d);
    AXPBADPCMLOOP l{sound->adpcm->loop_pred_scale, sound->adpcm->loop_yn1, sound->adpcm->loop_yn2};
    AXSetVoiceAdpcmLoop(axvpb, &l);
  }
  // A sampleRate of 16000 gives a ratio of 0.5 at the 32 kHz output rate.
  AXSetVoiceSrcRatio(axvpb, static_cast<float>(sampleRate) / AX_DSP_RATE);
}

void SPPrepareEnd(SPSoundEntry* sound, AXVPB* axvpb) {
  if (!sound || !axvpb) return;
  AXSetVoiceEndAddr(axvpb, sound->endAddr);
  AXSetVoiceLoop(axvpb, AXPBADDR_LOOP_OFF);
}
