// The card-picture archive of the test disc ("MemCard.vrq"), also built by the
// tests: group 0 holds the save file's banner (96 x 32) and its palette, two
// icon frames (32 x 32), two spare frames the game loads with the group and
// does not use, and the icons' palette. Pictures are 8-bit palette indices
// behind a 16-byte header (width, height, bits a texel; the word at byte 12
// is where the pixels start once loaded); palettes are 256 RGB5A3 entries
// behind an 8-byte header.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/vrq/VrqWriter.h"

namespace memcarddisc {

constexpr uint8_t kTypePicture = 19;
constexpr uint8_t kTypeColorMap = 15;

inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  v[at] = static_cast<uint8_t>(x >> 8);
  v[at + 1] = static_cast<uint8_t>(x);
}

// A picture member of w x h indices made by pixel(x, y).
template <typename F>
std::vector<uint8_t> Picture(int w, int h, F pixel) {
  std::vector<uint8_t> v(16 + static_cast<size_t>(w) * h, 0);
  Put16(v, 0, static_cast<uint16_t>(w));
  Put16(v, 2, static_cast<uint16_t>(h));
  v[4] = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[16 + static_cast<size_t>(y) * w + x] = pixel(x, y);
  return v;
}

// An opaque RGB5A3 entry from 8-bit red, green and blue.
inline uint16_t Rgb(int r, int g, int b) {
  return static_cast<uint16_t>(0x8000 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

template <typename F>
std::vector<uint8_t> Palette(F entry) {
  std::vector<uint8_t> v(8 + 512, 0);
  Put16(v, 0, 256);
  for (int i = 0; i < 256; ++i) Put16(v, 8 + 2 * i, entry(i));
  return v;
}

// Banner: a dusk gradient with a band of party-favour dots in the three colours.
inline uint8_t BannerPixel(int x, int y) {
  int dx = (x % 16) - 8, dy = y - 16;
  if (dx * dx + dy * dy < 20) return static_cast<uint8_t>(200 + (x / 16) % 3);
  return static_cast<uint8_t>(y * 4 + x / 24);
}

inline uint16_t BannerColor(int i) {
  if (i == 200) return Rgb(230, 50, 50);
  if (i == 201) return Rgb(60, 200, 80);
  if (i == 202) return Rgb(60, 100, 240);
  return Rgb(40 + i / 2, 20 + i / 4, 120 - i / 4);
}

// Icon frames: a favour token, turned a quarter further in each frame.
inline uint8_t IconPixel(int frame, int x, int y) {
  int dx = x - 16, dy = y - 16;
  int d2 = dx * dx + dy * dy;
  if (d2 > 196) return 0;  // background
  bool stripe = ((frame & 1) ? dx : dy) > -3 && ((frame & 1) ? dx : dy) < 3;
  return static_cast<uint8_t>(stripe ? 2 : 1 + (d2 > 144 ? 2 : 0));
}

inline uint16_t IconColor(int i) {
  switch (i) {
    case 0: return Rgb(20, 20, 40);
    case 1: return Rgb(250, 200, 40);
    case 2: return Rgb(230, 60, 40);
    case 3: return Rgb(160, 110, 20);
    default: return Rgb(0, 0, 0);
  }
}

inline vrq::Member Stored(uint8_t type, std::vector<uint8_t> data) {
  vrq::Member m;
  m.type = type;
  m.packing = vrq::Packing::Compressed;
  m.data = std::move(data);
  return m;
}

inline std::vector<vrq::Group> Groups() {
  vrq::Group g;
  g.members.push_back(Stored(kTypePicture, Picture(96, 32, BannerPixel)));
  g.members.push_back(Stored(kTypeColorMap, Palette(BannerColor)));
  for (int frame = 0; frame < 4; ++frame)
    g.members.push_back(Stored(kTypePicture, Picture(32, 32, [frame](int x, int y) { return IconPixel(frame, x, y); })));
  g.members.push_back(Stored(kTypeColorMap, Palette(IconColor)));
  return {g};
}

inline std::vector<uint8_t> Archive() {
  std::vector<uint8_t> out;
  vrq::WriteArchive(Groups(), vrq::Layout{}, &out);
  return out;
}

}  // namespace memcarddisc
