// The short game of three minigames (docs/pad-scripts/three-minigames.pad)
// played with the pictures on, as far as the rack it comes back to after its
// first minigame: one picture of every screen on the way, left in the build
// folder for a person to look at (three_minigames-N.png), each a real picture
// and each unlike the one before.
#include <gtest/gtest.h>
#include <png.h>

#include <set>
#include <string>
#include <vector>

#include "Main/Screenshots.h"
#include "tests/support/ProgramRun.h"

namespace {

struct Screen {
  long frame;
  const char* what;
};

// Frames of the loop (the script's fields less the 414 of the boot).
const Screen kScreens[] = {
    {50, "the title"},
    {230, "the main menu"},
    {450, "the passport cards"},
    {700, "the character selection"},
    {1120, "the rack, on its first card"},
    {1200, "the rack, turned one side on"},
    {1400, "the minigame's instructions"},
    {3000, "the minigame"},
    {5500, "its results"},
    {6100, "the rack again, on the card played"},
};

// The picture's pixels, RGB; empty when it cannot be read.
std::vector<png_byte> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (image.width != 640 || image.height != 480 || !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return {};
  return rgb;
}

TEST(ScreensOfAShortGame, EveryScreenOnTheWayLeavesAPictureOfItsOwn) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "6,000 frames drawn with GL outlast the program run's time limit under the sanitizers";
#endif
  const std::string shot = ZORVEL_BINARY_DIR "/three_minigames.png";
  std::string at;
  for (const Screen& s : kScreens) at += (at.empty() ? "" : ",") + std::to_string(s.frame);
  const long last = kScreens[sizeof kScreens / sizeof kScreens[0] - 1].frame;
  testsupport::ProgramRun run = testsupport::RunZorvel(
      {"--frames", std::to_string(last), "--pad-script", ZORVEL_SOURCE_DIR "/docs/pad-scripts/three-minigames.pad",
       "--screenshot", shot, "--screenshots-at", at});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("the run ends in the menus"), std::string::npos) << run.output;
  std::vector<png_byte> before;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.what);
    const std::vector<png_byte> rgb = ReadPng(Screenshots_PathFor(shot.c_str(), s.frame));
    ASSERT_FALSE(rgb.empty()) << "no picture at frame " << s.frame;
    std::set<unsigned> colours;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 97) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 8u) << "a picture, not a blank screen";
    EXPECT_NE(rgb, before) << "the same picture as the screen before";
    before = rgb;
  }
}

}  // namespace
