// The error screens paint text into both frame buffers; these tests read the
// text back from the pixels with the same font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Sdk/card.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Tunables.h"

#include "tests/support/HeadlessEngine.h"

namespace {

void EnsureEngine() {
  testsupport::EnsureHeadlessEngine();
}

constexpr u16 kInk = 0xB080;
constexpr u16 kPaper = 0x1880;

u32 Stride() { return (static_cast<u32>(rmode->fbWidth) + 15) & ~15u; }

// A word of the frame buffer: its bytes are Y then Cb or Cr, the console's order.
u16 Pixel(void* fb, u32 x, u32 y) {
  const u8* p = static_cast<const u8*>(fb) + (static_cast<size_t>(y) * Stride() + x) * 2;
  return static_cast<u16>(p[0] << 8 | p[1]);
}

// Two words of the frame buffer (one YUV pair), read in the console's order.
u32 Pair(void* fb, size_t index) {
  const u8* p = static_cast<const u8*>(fb) + index * 4;
  return static_cast<u32>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The character painted in one 16 x 24 cell, '?' when the cell holds no glyph
// of the font drawn the way the screens draw it.
char ReadCell(void* fb, int row, int column) {
  u8 rows[8];
  for (int gy = 0; gy < 8; ++gy) {
    rows[gy] = 0;
    for (int gx = 0; gx < 8; ++gx) {
      u32 x = static_cast<u32>(column * 16 + gx * 2);
      u32 y = static_cast<u32>(row * 24 + gy * 3);
      u16 p = Pixel(fb, x, y);
      for (int d = 0; d < 6; ++d) {
        if (Pixel(fb, x + (d & 1), y + d / 2) != p) return '?';
      }
      if (p == kInk) rows[gy] |= static_cast<u8>(0x80 >> gx);
      else if (p != kPaper) return '?';
    }
  }
  for (int c = 32; c < 128; ++c) {
    if (!std::memcmp(&JUX::font8x8[(c - 32) * 8], rows, 8)) return static_cast<char>(c);
  }
  return '?';
}

std::string ReadRow(void* fb, int row) {
  std::string s;
  for (int c = 0; c < 40; ++c) s += ReadCell(fb, row, c);
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

int FirstColumn(void* fb, int row) {
  for (int c = 0; c < 40; ++c) {
    if (ReadCell(fb, row, c) != ' ') return c;
  }
  return -1;
}

class ErrorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEngine();
    SdkPadScriptClear();
    JUX::ClearControllers();
    VORLActiveControllers = 0;
    _ResetCheckFunction = nullptr;
    JUX::DISC_ERROR_SetGameTitle("Zorvanta");
  }
  static void GoTo(u32 f) {
    while (SdkPadScriptFrame() < f) VIWaitForRetrace();
  }
};

TEST_F(ErrorScreenTest, DiscMessagesArePaintedIntoBothBuffers) {
  struct Case {
    int state;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {5, 7, "The Disc Cover is open."},
      {5, 11, "please close the Disc Cover."},
      {-1, 10, "the Nintendo GameCube^"},
      {6, 7, "Zorvanta"},
      {6, 11, "Zorvanta"},
      {6, 10, "Please insert the"},
      {11, 9, "Please read the Nintendo GameCube^"},
      {4, 9, "Zorvanta"},
      {4, 11, "Game Disc."},
      {2, 9, "An unexpected error has occured!"},
      {99, 9, "An unexpected error has occured!"},
  };
  for (const Case& c : cases) {
    JUX::DefMessage(c.state);
    for (void* fb : {VORLFrameBuffer1, VORLFrameBuffer2}) {
      EXPECT_EQ(ReadRow(fb, c.row), c.text) << "state " << c.state << " row " << c.row;
      EXPECT_EQ(ReadRow(fb, 1), "") << "state " << c.state;
    }
  }
  EXPECT_FALSE(VIGetBlack());
}

TEST_F(ErrorScreenTest, PixelsAreGreyYuvWordsAndLinesAreCentred) {
  JUX::DefMessage(5);
  EXPECT_EQ(Pair(VORLFrameBuffer1, 0), 0x18801880u) << "dark grey background";
  EXPECT_EQ(Pair(VORLFrameBuffer2, Stride() / 2 * 479 + 319), 0x18801880u);
  // "The Disc Cover is open." has 23 characters: it starts in column 8, and the
  // top bar of its T is light grey two pixels wide per font pixel.
  EXPECT_EQ(FirstColumn(VORLFrameBuffer1, 7), 8);
  u32 y = 7 * 24;
  EXPECT_EQ(Pixel(VORLFrameBuffer1, 128, y), kPaper);
  EXPECT_EQ(Pixel(VORLFrameBuffer1, 130, y), kInk);
  EXPECT_EQ(Pixel(VORLFrameBuffer1, 131, y + 2), kInk);
  EXPECT_EQ(Pair(VORLFrameBuffer1, (y * Stride() + 130) / 2), 0xB080B080u);
}

TEST_F(ErrorScreenTest, LongLinesContinueOnTheNextRow) {
  JUX::DefMessage(0);  // clear the screen
  std::string exact(38, 'a');
  std::string text = "\x03" + exact + "\n\x05" + "abcdefghijklmnopqrstuvwxyz0123456789ABC";
  JUX::DrawErrorString(text.c_str());
  EXPECT_EQ(ReadRow(VORLFrameBuffer1, 3), exact);
  EXPECT_EQ(FirstColumn(VORLFrameBuffer1, 3), 1);
  // 39 characters: the 37th and 38th make way for the break, the 39th goes on.
  EXPECT_EQ(ReadRow(VORLFrameBuffer1, 5), "abcdefghijklmnopqrstuvwxyz0123456789");
  EXPECT_EQ(ReadRow(VORLFrameBuffer1, 6), "C");
  EXPECT_EQ(FirstColumn(VORLFrameBuffer1, 6), 19);
}

TEST_F(ErrorScreenTest, RowBytesOutOfRangeCountAsOneAndOnlyTitlesAreFormatted) {
  JUX::DefMessage(0);
  JUX::DrawErrorMsg("\x30" "100% %d %s");
  EXPECT_EQ(ReadRow(VORLFrameBuffer2, 1), "100% %d Zorvanta");
  std::string title(200, 'T');
  JUX::DISC_ERROR_SetGameTitle(title.c_str());
  EXPECT_EQ(std::strlen(GameTitle), sizeof GameTitle - 1);
}

TEST_F(ErrorScreenTest, ErrorMsgWaitsForANewPressOfAOnControllerOne) {
  // A is held as the screen appears, B on pad 2 and A on pad 1 do not count.
  char error[128];
  ASSERT_TRUE(SdkPadScriptLoadText("0 0 A\n"
                                   "3 0 -\n"
                                   "5 1 A\n"
                                   "8 0 A\n"
                                   "20 0 -\n",
                                   error, sizeof error))
      << error;
  JUX::_ReadControllers();
  static int hookCalls;
  hookCalls = 0;
  _ResetCheckFunction = [] { ++hookCalls; };
  JUX::ErrorMsg("\x09" "MALLOC FAILED!! 64 bytes");
  EXPECT_EQ(SdkPadScriptFrame(), 8u);
  EXPECT_GT(hookCalls, 5) << "the reset hook runs while the screen waits";
  EXPECT_EQ(ReadRow(VORLFrameBuffer1, 9), "MALLOC FAILED!! 64 bytes");
  EXPECT_EQ(ReadRow(VORLFrameBuffer2, 9), "MALLOC FAILED!! 64 bytes");
}

TEST_F(ErrorScreenTest, ErrorMsgGoesOnWhenNoInputCanCome) {
  SdkPadScriptSetPad(4, 2, PADStatus{PAD_BUTTON_A, 0, 0, 0, 0, 0, 0, 0, 0, PAD_ERR_NONE});
  JUX::ErrorMsg("\x05" "nobody is there");
  EXPECT_EQ(SdkPadScriptFrame(), 4u) << "waited for the script to run out";
  // A card event nobody takes during the wait does not hold it up.
  ASSERT_TRUE(SdkPadScriptLoadText("3 card nocard\n", nullptr, 0));
  JUX::ErrorMsg("\x05" "still nobody");
  EXPECT_EQ(SdkPadScriptFrame(), 3u);
  SdkCardSetFault(SDK_CARD_OK);
  SdkPadScriptClear();
  u32 before = VIGetRetraceCount();
  JUX::ErrorColor(0x4080);
  EXPECT_EQ(VIGetRetraceCount(), before) << "no script: no wait at all";
  EXPECT_EQ(Pair(VORLFrameBuffer2, 100), 0x40804080u);
}

TEST_F(ErrorScreenTest, BlankScreenIsBlackAndDiscErrorsDefaultToTheMessages) {
  JUX::BlankScreen();
  EXPECT_EQ(Pair(VORLFrameBuffer1, 0), 0x10801080u);
  EXPECT_EQ(Pair(VORLFrameBuffer2, JUX::VORLFrameBufferSize() / 4 - 1), 0x10801080u);
  EXPECT_EQ(DiscErrorCallback, &JUX::DefMessage);
  DiscErrorCallback(5);
  EXPECT_EQ(ReadRow(VORLFrameBuffer1, 7), "The Disc Cover is open.");
}

}  // namespace
