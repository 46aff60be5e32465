#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Sdk/gx_debug.h"
#include "Sdk/gx_present.h"

namespace testsupport {

namespace {
// A picture needs the OpenGL renderer, which a fixture that looks at pixels
// asks for (tests/support/Renderer.h).
void ExpectPictures() {
  const char* name = GXDebugRendererName();
  EXPECT_TRUE(name && std::strcmp(name, "recording"))
      << "this test draws on the recording renderer: its fixture asks for GL with testsupport::DrawWithGL()";
}
}  // namespace

void WriteScreenshot(const char* file) {
  ExpectPictures();
  const std::string path = std::string(ZORVEL_BINARY_DIR) + "/" + file;
  // An old picture must not pass for the new one.
  std::remove(path.c_str());
  SdkSetScreenshotPath(path.c_str());
  EXPECT_TRUE(SdkWriteScreenshot());
  SdkSetScreenshotPath(nullptr);
  FILE* png = std::fopen(path.c_str(), "rb");
  ASSERT_NE(png, nullptr) << path;
  // The signature, then the header chunk with the width and height.
  unsigned char head[24] = {};
  EXPECT_EQ(std::fread(head, 1, sizeof head, png), sizeof head);
  std::fclose(png);
  EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19], 640);
  EXPECT_EQ(head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23], 480);
}

std::array<int, 3> PixelAt(float x, float y) {
  ExpectPictures();
  u8 p[4] = {0, 0, 0, 0};
  EXPECT_TRUE(GXDebugReadPixel(static_cast<int>(320 + x), static_cast<int>(240 - y), p));
  return {p[0], p[1], p[2]};
}

bool InkAt(float x, float y) {
  const std::array<int, 3> p = PixelAt(x, y);
  return p[0] + p[1] + p[2] > 30;
}

}  // namespace testsupport
