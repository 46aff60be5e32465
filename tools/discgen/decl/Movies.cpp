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

// The game's movies, by the names its movie table gives them, at the disc's
// root. Lengths are short so that start-up and tests stay quick; the bonus
// clips and the winners' movies differ in length (a clip n has 20 + n frames,
// the winner's movie of character c 30 + c) so that tests can tell which one
// played.
DISC_FILE("QEV.thp", [] { return TestMovie(40, 320, 240, 30); });
DISC_FILE("QDLOGO.thp", [] { return TestMovie(40, 320, 240, 60); });
DISC_FILE("TARBEK.thp", [] { return TestMovie(40, 320, 240, 90); });
DISC_FILE("INTRO.thp", [] { return TestMovie(60, 320, 240, 120); });
DISC_FILE("TRAILER.thp", [] { return TestMovie(50, 320, 240, 150); });
#define BONUS_CLIP(n, file) DISC_FILE(file, [] { return TestMovie(20 + (n), 160, 120, static_cast<std::uint8_t>(10 * (n))); })
BONUS_CLIP(0, "00_VIDEO.thp");
BONUS_CLIP(1, "01_VIDEO.thp");
BONUS_CLIP(2, "02_VIDEO.thp");
BONUS_CLIP(3, "03_VIDEO.thp");
BONUS_CLIP(4, "04_VIDEO.thp");
BONUS_CLIP(5, "05_VIDEO.thp");
BONUS_CLIP(6, "06_VIDEO.thp");
BONUS_CLIP(7, "07_VIDEO.thp");
BONUS_CLIP(8, "08_VIDEO.thp");
BONUS_CLIP(9, "09_VIDEO.thp");
BONUS_CLIP(10, "10_VIDEO.thp");
BONUS_CLIP(11, "11_VIDEO.thp");
BONUS_CLIP(12, "12_VIDEO.thp");
BONUS_CLIP(13, "13_VIDEO.thp");
BONUS_CLIP(14, "14_VIDEO.thp");
BONUS_CLIP(15, "15_VIDEO.thp");
BONUS_CLIP(16, "16_VIDEO.thp");
BONUS_CLIP(17, "17_VIDEO.thp");
BONUS_CLIP(18, "18_VIDEO.thp");
BONUS_CLIP(19, "19_VIDEO.thp");
#define WINNER_MOVIE(c, file) DISC_FILE(file, [] { return TestMovie(30 + (c), 320, 240, static_cast<std::uint8_t>(200 + 10 * (c))); })
WINNER_MOVIE(0, "C00_WIN.thp");
WINNER_MOVIE(1, "C01_WIN.thp");
WINNER_MOVIE(2, "C02_WIN.thp");
WINNER_MOVIE(3, "C03_WIN.thp");
WINNER_MOVIE(4, "C04_WIN.thp");
WINNER_MOVIE(5, "C05_WIN.thp");
