/*
 * Builds a movie file in memory from JPEG pictures and optional ADPCM sound. Pictures come from
 * EncodeJpeg420; AddAudio then cuts the sound into one block per picture, passing a single decoder
 * history from one EncodeAudioBlock call to the next so that the blocks join up. WriteThp lays out
 * the header, component table and frames, and goes back to fill in sizes and offsets once they are
 * known. Numbers are stored big-endian.
 */
#include "tools/thp/ThpWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "tools/sound/SoundTool.h"

namespace thptool {

namespace {

void Put32(Bytes& b, size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}

void Append32(Bytes& b, std::uint32_t v) {
  b.resize(b.size() + 4);
  Put32(b, b.size() - 4, v);
}

void PadTo32(Bytes& b) {
  while (b.size() % 32) b.push_back(0);
}

}  // namespace

Bytes EncodeJpeg420(const std::uint8_t* rgb, int width, int height, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // libjpeg allocates the output buffer itself and settles out and outSize in
  // jpeg_finish_compress, so the bytes are copied after that call and this function has to release
  // the buffer with free.
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);  // YCbCr with 2x2 luma sampling: 4:2:0
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows are packed without padding: in a picture 640 wide, row 2 starts at byte 2 * 640 * 3 =
    // 3840. The library moves next_scanline on as rows are written.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo.next_scanline) * width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes result(out, out + outSize);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return result;
}

Bytes EncodeAudioBlock(const std::int16_t* left, const std::int16_t* right, std::size_t n, std::int16_t history[4]) {
  const std::int16_t* channels[2] = {left, right};
  const int count = right ? 2 : 1;
  soundtool::AdpcmData data[2];
  // The header needs the history this block starts from, and the loop below overwrites history
  // with the one it ends on.
  std::int16_t start[4] = {history[0], history[1], history[2], history[3]};
  for (int c = 0; c < count; ++c) {
    soundtool::AdpcmCoefs coefs = soundtool::FitCoefs(channels[c], n);
    data[c] = soundtool::EncodeAdpcm(channels[c], n, coefs, 0, history[2 * c], history[2 * c + 1]);
    // The next block starts from what a decoder of this one ends with.
    std::vector<std::int16_t> decoded = soundtool::DecodeAdpcm(data[c].bytes.data(), data[c].bytes.size(), n,
                                                               data[c].coefs, history[2 * c], history[2 * c + 1]);
    if (n >= 1) history[2 * c] = decoded[n - 1];
    if (n >= 2) history[2 * c + 1] = decoded[n - 2];
  }
  // Rounded up to whole 32-byte units, so 40 bytes of ADPCM take 64. Both channels get this size,
  // which puts the right channel at 80 + channelSize.
  const std::uint32_t channelSize = static_cast<std::uint32_t>((soundtool::AdpcmBytes(n) + 31) / 32 * 32);
  Bytes block(80, 0);
  Put32(block, 0, channelSize);
  Put32(block, 4, static_cast<std::uint32_t>(n));
  for (int c = 0; c < 2; ++c) {
    // In a mono block the right channel's coefficient slot repeats the left one's.
    const soundtool::AdpcmCoefs& k = data[c < count ? c : 0].coefs;
    for (int i = 0; i < 16; ++i) {
      std::uint16_t v = static_cast<std::uint16_t>(k.a[i / 2][i % 2]);
      block[8 + c * 32 + i * 2] = static_cast<std::uint8_t>(v >> 8);
      block[8 + c * 32 + i * 2 + 1] = static_cast<std::uint8_t>(v);
    }
  }
  for (int i = 0; i < 4; ++i) {
    std::uint16_t v = static_cast<std::uint16_t>(start[i]);
    block[72 + i * 2] = static_cast<std::uint8_t>(v >> 8);
    block[72 + i * 2 + 1] = static_cast<std::uint8_t>(v);
  }
  for (int c = 0; c < count; ++c) {
    Bytes chan = data[c].bytes;
    chan.resize(channelSize, 0);
    block.insert(block.end(), chan.begin(), chan.end());
  }
  return block;
}

void AddAudio(Movie& movie, const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right,
              std::size_t samplesPerFrame, std::uint32_t frequency) {
  const bool stereo = !right.empty();
  std::int16_t history[4] = {0, 0, 0, 0};
  movie.audioFrames.clear();
  movie.audioChannels = stereo ? 2 : 1;
  movie.audioFrequency = frequency;
  movie.audioMaxSamples = static_cast<std::uint32_t>(samplesPerFrame);
  // Counts the silence added at the end as well: 30 frames of 1600 samples give 48000 whatever the
  // length of the signal.
  movie.audioTotalSamples = static_cast<std::uint32_t>(samplesPerFrame * movie.videoFrames.size());
  std::vector<std::int16_t> l(samplesPerFrame), r(samplesPerFrame);
  for (std::size_t f = 0; f < movie.videoFrames.size(); ++f) {
    for (std::size_t i = 0; i < samplesPerFrame; ++i) {
      std::size_t k = f * samplesPerFrame + i;
      // Samples past the end of a channel become silence; samples beyond the last video frame are
      // not used.
      l[i] = k < left.size() ? left[k] : 0;
      r[i] = stereo && k < right.size() ? right[k] : 0;
    }
    movie.audioFrames.push_back(EncodeAudioBlock(l.data(), stereo ? r.data() : nullptr, samplesPerFrame, history));
  }
}

Bytes WriteThp(const Movie& movie) {
  const bool hasAudio = !movie.audioFrames.empty();
  const std::uint32_t numComponents = hasAudio ? 2 : 1;
  Bytes file(48, 0);
  std::memcpy(file.data(), "THP", 4);
  Put32(file, 0x04, 0x00011000);

  // Component table and its records right after the header.
  const std::uint32_t compOffset = 48;
  Append32(file, numComponents);
  Bytes kinds(16, 0xFF);
  kinds[0] = 0;  // video
  if (hasAudio) kinds[1] = 1;
  file.insert(file.end(), kinds.begin(), kinds.end());
  Append32(file, movie.width);
  Append32(file, movie.height);
  Append32(file, 0);  // not interlaced
  if (hasAudio) {
    Append32(file, movie.audioChannels);
    Append32(file, movie.audioFrequency);
    Append32(file, movie.audioTotalSamples);
    Append32(file, movie.audioTracks);
  }
  // Frames start on a 32-byte boundary. Without sound the tables end at 80 and are padded to 96;
  // with sound they end at 96 exactly.
  PadTo32(file);
  const std::uint32_t movieOffset = static_cast<std::uint32_t>(file.size());

  // Frames: next frame's size, previous frame's size, one size per component, data.
  std::vector<Bytes> frames;
  for (size_t i = 0; i < movie.videoFrames.size(); ++i) {
    // The first two words wait for the padded sizes of the neighbouring frames, known only after
    // this loop.
    Bytes f(8, 0);
    Append32(f, static_cast<std::uint32_t>(movie.videoFrames[i].size()));
    // With sound there must be a block for every video frame, as both lists are read at i. The
    // sizes stored here leave out the padding.
    if (hasAudio) Append32(f, static_cast<std::uint32_t>(movie.audioFrames[i].size()));
    f.insert(f.end(), movie.videoFrames[i].begin(), movie.videoFrames[i].end());
    if (hasAudio) f.insert(f.end(), movie.audioFrames[i].begin(), movie.audioFrames[i].end());
    PadTo32(f);
    frames.push_back(std::move(f));
  }
  std::uint32_t bufSize = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    // The sizes form a ring: the last frame names the first as next, and the first names the last
    // as previous. Frames of 64, 96 and 128 bytes give frame 0 next 96 and previous 128.
    std::uint32_t next = i + 1 < frames.size() ? static_cast<std::uint32_t>(frames[i + 1].size())
                                               : static_cast<std::uint32_t>(frames[0].size());
    std::uint32_t prev = i > 0 ? static_cast<std::uint32_t>(frames[i - 1].size())
                               : static_cast<std::uint32_t>(frames.back().size());
    Put32(frames[i], 0, next);
    Put32(frames[i], 4, prev);
    if (frames[i].size() > bufSize) bufSize = static_cast<std::uint32_t>(frames[i].size());
  }
  std::uint32_t finalOffset = movieOffset;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (i + 1 == frames.size()) finalOffset = static_cast<std::uint32_t>(file.size());
    file.insert(file.end(), frames[i].begin(), frames[i].end());
  }

  float rate = movie.frameRate;
  std::uint32_t rateBits;
  // Stores the float's bit pattern, not a rounded number: 30.0 becomes 0x41F00000.
  std::memcpy(&rateBits, &rate, 4);
  Put32(file, 0x08, bufSize);
  Put32(file, 0x0C, movie.audioMaxSamples);
  Put32(file, 0x10, rateBits);
  Put32(file, 0x14, static_cast<std::uint32_t>(frames.size()));
  Put32(file, 0x18, frames.empty() ? 0 : static_cast<std::uint32_t>(frames[0].size()));
  Put32(file, 0x1C, static_cast<std::uint32_t>(file.size()) - movieOffset);
  Put32(file, 0x20, compOffset);
  Put32(file, 0x24, 0);
  Put32(file, 0x28, movieOffset);
  Put32(file, 0x2C, finalOffset);
  return file;
}

}  // namespace thptool
