// The program shows its stand-in scene and writes the screenshot asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the built program through the shell for ten frames, then reads the first 24 bytes of the
// image it wrote to check the PNG letters and the picture size.
TEST(Program, HeadlessScreenshotIsA640By480Png) {
  const std::string shot = std::string(ZORVEL_BINARY_DIR) + "/render_program_shot.png";
  // A picture left by an earlier run would otherwise satisfy the checks below.
  std::remove(shot.c_str());
  const std::string cmd = std::string("cd ") + ZORVEL_BINARY_DIR + " && ./zorvel --headless --screenshot " + shot +
                          " --frames 10 > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> head(24);
  ASSERT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
  std::fclose(f);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // PNG stores width and height big-endian at offsets 16 and 20: bytes 0, 0, 2, 128 give 2 * 256 +
  // 128 = 640.
  const unsigned w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
  const unsigned h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 480u);
}

}  // namespace
