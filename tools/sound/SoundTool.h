// DSP ADPCM encoding and the engine's sound formats, for tests and test data.
//
// A sound-sample member: a big-endian sound table (u32 entry count with bit 31
// set, one entry of seven u32 per channel: type, rate, loop address, loop end
// address, end address, current address, 0; then one 46-byte ADPCM entry per
// ADPCM channel), padded to 32 bytes, then the sample data. Addresses count from
// the start of the data (nibbles for ADPCM, samples for PCM).
//
// A stream member: a 2048-byte header block (the same table, and at bytes 2036,
// 2040 and 2044 the interleave block size, the version "0.99" and the data bytes
// per channel), then the ADPCM data: mono as one run, stereo interleaved in
// blocks (left block, right block, ...).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundtool {

struct AdpcmCoefs {
  int16_t a[8][2];
};

struct AdpcmData {
  AdpcmCoefs coefs;
  std::vector<uint8_t> bytes;  // 8-byte frames of 14 samples
  uint16_t predScale = 0;      // the first frame's header byte
  int16_t yn1 = 0;             // the history the decoding starts from
  int16_t yn2 = 0;
  size_t samples = 0;
  // The decoder's context at loopStart (when one was asked for).
  uint16_t loopPredScale = 0;
  int16_t loopYn1 = 0;
  int16_t loopYn2 = 0;
};

// Coefficients fitted to the signal (a set of second-order predictors around the
// signal's own best one; pair 0 is (0, 0)).
AdpcmCoefs FitCoefs(const int16_t* pcm, size_t n);
// Encodes n samples starting from the history (yn1, yn2). loopStart (a sample
// index) records the loop context there.
AdpcmData EncodeAdpcm(const int16_t* pcm, size_t n, size_t loopStart = 0);
AdpcmData EncodeAdpcm(const int16_t* pcm, size_t n, const AdpcmCoefs& coefs, size_t loopStart = 0, int16_t yn1 = 0,
                      int16_t yn2 = 0);
// Encodes a sound that loops back to its start: the decoding starts from the
// history its own end leaves, so every pass, the first included, decodes alike
// and the loop joins without a break.
AdpcmData EncodeLoopingAdpcm(const int16_t* pcm, size_t n);
// Decodes n samples of frames from the start, with the history starting at yn1, yn2.
std::vector<int16_t> DecodeAdpcm(const uint8_t* frames, size_t nbytes, size_t n, const AdpcmCoefs& coefs,
                                 int16_t yn1 = 0, int16_t yn2 = 0);

// Nibble address of sample k of ADPCM data, and the data bytes that n samples need.
inline uint32_t AdpcmSampleAddr(size_t k) { return static_cast<uint32_t>(2 + (k / 14) * 16 + k % 14); }
inline size_t AdpcmBytes(size_t n) { return (n + 13) / 14 * 8; }

enum class Format { Adpcm, Pcm16, Pcm8 };

struct SampleOptions {
  Format format = Format::Adpcm;
  int rate = 32000;
  bool loop = false;
  size_t loopStart = 0;  // sample index
};

// A sound-sample member of one (mono) or two (stereo) channels of equal length.
std::vector<uint8_t> WriteSoundSample(const std::vector<std::vector<int16_t>>& channels, const SampleOptions& o);

struct StreamOptions {
  int rate = 32000;
  bool loop = false;
  uint32_t interleave = 4096;  // stereo block size in bytes
};

struct StreamMember {
  std::vector<uint8_t> bytes;  // header block then data
  std::vector<AdpcmData> channels;
};
// A stream member of one or two channels of equal length.
StreamMember WriteStream(const std::vector<std::vector<int16_t>>& channels, const StreamOptions& o);

// Signals.
std::vector<int16_t> Tone(double hz, double seconds, int rate, double amplitude);
// Silence with a short full-scale click every period seconds.
std::vector<int16_t> Clicks(double period, double seconds, int rate, double amplitude);
// A few notes with soft attacks and releases (a short tune).
std::vector<int16_t> Music(double seconds, int rate, double amplitude, int seed = 1);
// Two tones that never line up with the ring sizes: stale data shows against it.
std::vector<int16_t> Chord(double hz1, double hz2, double seconds, int rate, double amplitude);

}  // namespace soundtool
