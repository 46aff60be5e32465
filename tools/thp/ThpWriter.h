// Writes movies in the THP container: baseline JPEG frames (YCbCr 4:2:0) and,
// optionally, one block of audio per frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace thptool {

using Bytes = std::vector<std::uint8_t>;

// Encodes an RGB picture (3 bytes a pixel, rows top to bottom) as a 4:2:0 JPEG.
Bytes EncodeJpeg420(const std::uint8_t* rgb, int width, int height, int quality = 85);

struct Movie {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float frameRate = 30.0f;
  std::vector<Bytes> videoFrames;  // one JPEG per frame
  // Audio: empty, or one ready-made audio block per frame (see the audio writer).
  std::vector<Bytes> audioFrames;
  std::uint32_t audioChannels = 2;
  std::uint32_t audioFrequency = 32000;
  std::uint32_t audioMaxSamples = 0;
  std::uint32_t audioTotalSamples = 0;
  std::uint32_t audioTracks = 1;
};

// One frame's audio block: DSP ADPCM of n samples per channel (right empty for
// a mono movie), each channel with its own coefficients, starting from the
// history that the previous block left (kept in *history: left 1, left 2,
// right 1, right 2; zeros before the first block).
Bytes EncodeAudioBlock(const std::int16_t* left, const std::int16_t* right, std::size_t n, std::int16_t history[4]);
// Cuts the signal into one block of samplesPerFrame per video frame (padded
// with silence to cover every frame) and fills the movie's audio fields. Call
// after the video frames are in.
void AddAudio(Movie& movie, const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right,
              std::size_t samplesPerFrame, std::uint32_t frequency = 32000);

// The whole file. Frames are padded to 32 bytes, as disc reads want.
Bytes WriteThp(const Movie& movie);

}  // namespace thptool
