// Movies: generated frames, a moving bar over a colour ramp, so that a person can
// see them play and tests can tell the frames apart.
#include <vector>

#include "tools/discgen/Disc.h"
#include "tools/thp/ThpWriter.h"

namespace {

discgen::Bytes TestMovie(int frames, int width, int height, std::uint8_t tint) {
  thptool::Movie movie;
  movie.width = static_cast<std::uint32_t>(width);
  movie.height = static_cast<std::uint32_t>(height);
  movie.frameRate = 30.0f;
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int f = 0; f < frames; ++f) {
    int bar = (f * width) / frames;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        bool onBar = x >= bar && x < bar + width / 8;
        p[0] = onBar ? 255 : static_cast<std::uint8_t>(x * 255 / width);
        p[1] = onBar ? 255 : static_cast<std::uint8_t>(y * 255 / height);
        p[2] = onBar ? 255 : tint;
      }
    }
    movie.videoFrames.push_back(thptool::EncodeJpeg420(rgb.data(), width, height, 80));
  }
  return thptool::WriteThp(movie);
}

}  // namespace

// A short movie for the movie player's own checks.
DISC_FILE("movies/test12.thp", [] { return TestMovie(12, 320, 240, 96); });
