// Start-up memory, render modes and frame pacing, headless.
#include <gtest/gtest.h>

#include <string>

#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"

namespace {

// Built from default options, so nothing an earlier test set carries over. SdkConfigure has to
// come before __main, which starts the engine with the TV format and the 16 MiB arena (16 shifted
// left by 20 bits) given here.
void StartHeadless(u32 tvFormat = VI_NTSC) {
  SdkOptions o;
  o.headless = true;
  o.tvFormat = tvFormat;
  o.arenaBytes = 16u << 20;
  SdkConfigure(o);
  __main();
}

TEST(Startup, HeapServesNewAndCountsUse) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "the sanitizer build routes the game heap to the system allocator";
#endif
  StartHeadless();
  ASSERT_TRUE(VORL_HeapInitialized);
  int before = JUX::GetMemUsed();
  int serial = _alloc_serial;
  char* p = new char[1000];
  EXPECT_TRUE(OSIsHeapPointer(VORL_Heap, p));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
  EXPECT_GE(JUX::GetMemUsed(), before + 1000);
  delete[] p;
  EXPECT_EQ(JUX::GetMemUsed(), before);
  EXPECT_EQ(VORLMalloc(0), nullptr);  // no serial for a zero-size request
  VORLFree(nullptr);
  // Only the new[] of 1000 bytes took a serial; the zero-size request and the null free left the
  // counter alone.
  EXPECT_EQ(_alloc_serial, serial + 1);
}

// Backing pages ahead of the heap's highest block stops at the heap's end
// (the arena's last byte) and leaves the heap sound: here the stretch holds
// the top free cell's header and closing size.
TEST(Startup, FramesBackTheHeapAheadAndLeaveItsBytes) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "the sanitizer build routes the game heap to the system allocator";
#endif
  StartHeadless();
  const long free0 = OSCheckHeap(VORL_Heap);
  // OSCheckHeap returns the free bytes, or -1 for a damaged heap, so a broken heap stops the test
  // here too. Above 2 MiB the block taken next is larger than 1 MiB: with 10 MiB free it takes 9
  // and leaves about 1.
  ASSERT_GT(free0, 2L << 20);
  void* big = VORLMalloc(static_cast<size_t>(free0 - (1L << 20)));
  ASSERT_NE(big, nullptr);
  const long freeBefore = OSCheckHeap(VORL_Heap);
  const int used = JUX::GetMemUsed();
  for (int i = 0; i < 1000; ++i) JUX::VORLKeepHeapBacked();
  EXPECT_EQ(OSCheckHeap(VORL_Heap), freeBefore);
  EXPECT_EQ(JUX::GetMemUsed(), used);
  VORLFree(big);
  EXPECT_EQ(OSCheckHeap(VORL_Heap), free0);
}

TEST(Startup, FrameBuffersPrecedeTheHeap) {
  StartHeadless(VI_PAL);
  // PAL has the tallest frame of the formats tested: 640 x 528 pixels at 2 bytes each make 675840
  // bytes, a multiple of 32, so the second buffer can follow the first without padding.
  EXPECT_EQ(JUX::VORLFrameBufferSize(), 640u * 528u * 2u);
  auto fb1 = reinterpret_cast<uintptr_t>(VORLFrameBuffer1);
  auto fb2 = reinterpret_cast<uintptr_t>(VORLFrameBuffer2);
  EXPECT_EQ(fb1 % 32, 0u);
  EXPECT_EQ(fb2 % 32, 0u);
  EXPECT_GE(fb2, fb1 + 640u * 528u * 2u);
  EXPECT_EQ(VORLCurrentBuffer, VORLFrameBuffer2);
  void* p = OSAllocFromHeap(VORL_Heap, 64);
  EXPECT_GT(reinterpret_cast<uintptr_t>(p), fb2);
  OSFreeToHeap(VORL_Heap, p);
}

struct ModeCase {
  u32 format;
  u16 viWidth, viXOrigin, viYOrigin, xfbHeight, efbHeight;
  u32 tvMode;
};

class RenderMode : public ::testing::TestWithParam<ModeCase> {};

std::string ModeName(const ::testing::TestParamInfo<ModeCase>& info) {
  static const char* const kNames[] = {"NTSC", "PAL", "MPAL"};
  // Indexed by the format's value, so VI_NTSC, VI_PAL and VI_MPAL have to be 0, 1 and 2; a case
  // for a further format needs a name here as well.
  return kNames[info.param.format];
}

TEST_P(RenderMode, RecordHasTheWidthsAndOrigins) {
  const ModeCase& c = GetParam();
  SdkOptions o = SdkGetOptions();
  o.tvFormat = c.format;
  SdkConfigure(o);
  JUX::VORLInitRenderMode();
  ASSERT_EQ(rmode, &rmodeobj);
  EXPECT_EQ(rmode->viWidth, c.viWidth);
  EXPECT_EQ(rmode->viXOrigin, c.viXOrigin);
  EXPECT_EQ(rmode->viYOrigin, c.viYOrigin);
  EXPECT_EQ(rmode->xfbHeight, c.xfbHeight);
  EXPECT_EQ(rmode->efbHeight, c.efbHeight);
  EXPECT_EQ(rmode->fbWidth, 640);
  EXPECT_EQ(rmode->viTVmode, c.tvMode);
  EXPECT_EQ(rmode->aa, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderMode,
                         ::testing::Values(ModeCase{VI_NTSC, 672, 24, 0, 480, 480, VI_TVMODE_NTSC_INT},
                                           ModeCase{VI_PAL, 684, 17, 23, 528, 528, VI_TVMODE_PAL_INT},
                                           // MPAL keeps the standard record unchanged.
                                           ModeCase{VI_MPAL, GXMpal480IntDf.viWidth, GXMpal480IntDf.viXOrigin,
                                                    GXMpal480IntDf.viYOrigin, 480, 480, VI_TVMODE_MPAL_INT}),
                         ModeName);

TEST(RenderModeDeath, InvalidFormatStops) {
  SdkOptions o;
  o.headless = true;
  o.tvFormat = 7;
  SdkConfigure(o);
  // The call runs in a child process, so its exit with 70 does not end the test program. The bad
  // format stays configured in the parent, so tests that run afterwards must set their own.
  EXPECT_EXIT(JUX::VORLInitRenderMode(), ::testing::ExitedWithCode(70), "VORLInitRenderMode: invalid TV format");
}

// The engine is started again for every test, because the tests count on fresh state: one expects
// VORLFirstFrame to be 1 even when another has already rendered.
class Pacing : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  }
};

TEST_F(Pacing, TwoRendersInOneFieldMakeOneCopyEach) {
  JUX::VORLDoneRender();
  unsigned int afterFirst = VORLVBlankCount;
  EXPECT_EQ(LastVBlankCount, afterFirst);
  EXPECT_EQ(FlipPending, 1);
  // Straight away again: the copy must wait for the next retrace.
  JUX::VORLDoneRender();
  // If the first copy fell in field 10, the second falls in field 11: exactly one retrace is
  // waited for.
  EXPECT_EQ(VORLVBlankCount, afterFirst + 1);
  EXPECT_EQ(LastVBlankCount, afterFirst + 1);
}

TEST_F(Pacing, FirstSwappedFrameTurnsThePictureOn) {
  EXPECT_EQ(VORLFirstFrame, 1u);
  EXPECT_TRUE(VIGetBlack());
  // Read before the render, because VORLDoneRender moves VORLCurrentBuffer on to the other buffer.
  void* copied = VORLCurrentBuffer;
  JUX::VORLDoneRender();
  EXPECT_EQ(VORLFirstFrame, 0u);
  EXPECT_NE(VORLCurrentBuffer, copied);  // the back buffer alternates
  VIWaitForRetrace();
  EXPECT_FALSE(VIGetBlack());
  EXPECT_EQ(VIGetCurrentFrameBuffer(), copied);
  EXPECT_EQ(FlipPending, 0);  // cleared by the vertical blank
}

TEST_F(Pacing, HeadlessFieldsAreOneSixtiethOfASecond) {
  OSTime t0 = OSGetTime();
  u32 r0 = VIGetRetraceCount();
  for (int i = 0; i < 60; ++i) VIWaitForRetrace();
  EXPECT_EQ(VIGetRetraceCount(), r0 + 60);
  // Sixty fields should take one second, OS_TIMER_CLOCK ticks, give or take one field. A rate of
  // 59.94 fields a second gives 1.001 seconds and passes too.
  EXPECT_NEAR(static_cast<double>(OSGetTime() - t0), static_cast<double>(OS_TIMER_CLOCK), OS_TIMER_CLOCK / 60.0);
}

}  // namespace
