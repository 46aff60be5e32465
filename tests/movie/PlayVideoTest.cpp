// Playing whole movies through the engine, headless: pacing, the end, stopping
// on request, placement and colour of the picture, the audio hand-over, and
// movies with bad data, which must end as if finished.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MovieFixture.h"
#include "Sdk/gx.h"
#include "Sdk/thp.h"
#include "Vorl3d/GCNVorl3D/THPSimple.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"
#include "tests/support/Renderer.h"
#include "tests/support/AudioCapture.h"

using namespace movietest;

namespace {

struct Shown {
  int frame;
  u32 retrace;
};
std::vector<Shown>* gShown = nullptr;
int gStopAt = -1;

int RecordFrame(int frame) {
  gShown->push_back({frame, VIGetRetraceCount()});
  return frame == gStopAt ? 1 : 0;
}

class PlayVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEngineOnce();
    gShown = &shown_;
    gStopAt = -1;
    JUX::VIDEO_SetAudioTrackToPlay(0);
    mixer_ = CurrentDmaCallback();
    shown_.reserve(64);  // the callback must not allocate while the heap is watched
  }
  void TearDown() override {
    // Whatever the movie did, the mixer has the audio back.
    EXPECT_EQ(CurrentDmaCallback(), mixer_);
    EXPECT_EQ(JUX::CheckVideoMode(), 0);
    gShown = nullptr;
  }
  int Play(const std::string& path) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    int heap = JUX::GetMemUsed();
    int r = JUX::PlayVideo(name.data(), RecordFrame);
    EXPECT_EQ(JUX::GetMemUsed(), heap) << path;  // the player's buffer went back
    return r;
  }
  bool HasGL() const { return GXDebugRendererName() && std::strcmp(GXDebugRendererName(), "gl") == 0; }

  std::vector<Shown> shown_;
  AIDCallback mixer_ = nullptr;
};

TEST_F(PlayVideo, OneFramePerFieldThenTheLastStaysForTheFinalWait) {
  auto path = PutOnDisc("twelve.thp", thptool::WriteThp(MakeMovie(12)));
  u32 start = VIGetRetraceCount();
  EXPECT_EQ(Play(path), 0);
  u32 end = VIGetRetraceCount();
  ASSERT_EQ(shown_.size(), 12u);  // the pass that ends the movie calls nobody
  for (size_t i = 0; i < shown_.size(); ++i) {
    EXPECT_EQ(shown_[i].frame, static_cast<int>(i));
    if (i) {
      EXPECT_EQ(shown_[i].retrace, shown_[i - 1].retrace + 1) << i;
    }
  }
  // After frame 11 the decoder waits its 100 ms (six fields) for a frame that
  // never comes, then the last picture is shown once more.
  EXPECT_GE(end - shown_.back().retrace, 6u);
  EXPECT_LE(end - start, 12u + 6u + 12u);
}

TEST_F(PlayVideo, CallbackEndsTheMovieAfterThatFrameAndTheScreenIsBlanked) {
  auto path = PutOnDisc("stop.thp", thptool::WriteThp(MakeMovie(12)));
  gStopAt = 4;
  Play(path);
  ASSERT_EQ(shown_.size(), 5u);
  EXPECT_EQ(shown_.back().frame, 4);
  const u8* shownXfb = static_cast<const u8*>(VIGetCurrentFrameBuffer());
  ASSERT_NE(shownXfb, nullptr);
  // Black in YUV 4:2:2: Y, Cb, Y, Cr.
  const u8* pair = shownXfb + (240 * 640 + 320) * 2;
  EXPECT_EQ(pair[0], 16);
  EXPECT_EQ(pair[1], 128);
  EXPECT_EQ(pair[2], 16);
  EXPECT_EQ(pair[3], 128);
  EXPECT_FALSE(VIGetBlack());
}

TEST_F(PlayVideo, PictureIsCentredAndItsColoursSurviveTheCombiner) {
  testsupport::DrawWithGL();
  // 512 x 64 on the 640 x 480 buffer: x 64, y 208.
  thptool::Movie m;
  m.width = 512;
  m.height = 64;
  auto rgb = SolidRgb(512, 64, 200, 100, 50);
  m.videoFrames.push_back(thptool::EncodeJpeg420(rgb.data(), 512, 64, 95));
  m.videoFrames.push_back(m.videoFrames[0]);
  auto path = PutOnDisc("wide.thp", thptool::WriteThp(m));
  Play(path);
  ASSERT_EQ(shown_.size(), 2u);
  if (!HasGL()) GTEST_SKIP() << "no OpenGL renderer to read pixels from";
  u8 px[4];
  struct Probe {
    int x, y;
    bool inside;
  } probes[] = {{64, 240, true}, {575, 240, true}, {300, 208, true}, {300, 271, true},
                {63, 240, false}, {576, 240, false}, {300, 207, false}, {300, 272, false}};
  for (const Probe& p : probes) {
    ASSERT_TRUE(GXDebugReadPixel(p.x, p.y, px));
    bool movie = std::abs(px[0] - 200) <= 6 && std::abs(px[1] - 100) <= 6 && std::abs(px[2] - 50) <= 6;
    EXPECT_EQ(movie, p.inside) << p.x << "," << p.y << " = " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
  }
}

// The colour conversion's program holds its constants; it must give the very
// pixels of the program that reads them at each draw, for every Y, U and V.
// Each draw's 512 x 256 picture holds half of the 65,536 U, V pairs, each
// with four Y values, the Y values shifted from draw to draw.
TEST_F(PlayVideo, ConversionWithItsConstantsBuiltInGivesThePixelsOfTheOneThatReadsThem) {
  testsupport::DrawWithGL();
  if (!HasGL()) GTEST_SKIP() << "no OpenGL renderer to read pixels from";
  constexpr u32 kW = 512, kH = 256;
  std::vector<u8> y(kW * kH), u(kW * kH / 4), v(kW * kH / 4);
  // An I8 texture's texel (x, y) in its 8 x 4 tiles.
  auto put = [](std::vector<u8>& plane, u32 width, u32 x, u32 yy, u8 value) {
    plane[((yy / 4) * (width / 8) + x / 8) * 32 + (yy % 4) * 8 + x % 8] = value;
  };
  std::vector<u8> generic(640 * 480 * 4), folded(640 * 480 * 4);
  for (u32 draw = 0; draw < 8; ++draw) {
    for (u32 cy = 0; cy < kH / 2; ++cy) {
      for (u32 cx = 0; cx < kW / 2; ++cx) {
        const u32 pair = (draw & 1) * 32768 + cy * (kW / 2) + cx;
        put(u, kW / 2, cx, cy, static_cast<u8>(pair >> 8));
        put(v, kW / 2, cx, cy, static_cast<u8>(pair));
        for (u32 k = 0; k < 4; ++k) {
          put(y, kW, 2 * cx + (k & 1), 2 * cy + (k >> 1), static_cast<u8>(pair * 4 + k * 67 + draw * 29));
        }
      }
    }
    for (int fixed = 0; fixed < 2; ++fixed) {
      THPGXYuv2RgbSetup(rmode);
      if (!fixed) GXSetTevConstantsFixed(GX_FALSE);
      THPGXYuv2RgbDraw(y.data(), u.data(), v.data(), 64, 112, kW, kH, kW, kH);
      THPGXRestore();
      ASSERT_TRUE(GXDebugReadFrame(fixed ? folded.data() : generic.data()));
    }
    ASSERT_TRUE(generic == folded) << "draw " << draw;
    // The picture is there: its middle is not the border's colour.
    const u8* mid = &folded[(240 * 640 + 320) * 4];
    const u8* edge = &folded[(10 * 640 + 10) * 4];
    EXPECT_NE(std::memcmp(mid, edge, 3), 0) << "draw " << draw;
  }
}

TEST_F(PlayVideo, SoundtrackIsPlayedSampleExactThenTheMixerGetsTheAudioBack) {
  // 534 samples a frame at 32 kHz: a little more than a field's worth, so the
  // audio ring fills and paces the picture.
  constexpr size_t kPerFrame = 534;
  thptool::Movie m = MakeMovie(20);
  auto left = soundtool::Tone(1000, 20 * kPerFrame / 32000.0 + 0.01, 32000, 12000);
  auto right = soundtool::Tone(1500, 20 * kPerFrame / 32000.0 + 0.01, 32000, 6000);
  // Start off zero so that the start is easy to find in the capture.
  for (size_t i = 0; i < left.size(); ++i) {
    left[i] = static_cast<int16_t>(left[i] / 2 + 3000);
    right[i] = static_cast<int16_t>(right[i] / 2 - 2000);
  }
  thptool::AddAudio(m, left, right, kPerFrame);
  auto path = PutOnDisc("sound.thp", thptool::WriteThp(m));

  // What the blocks decode to.
  std::vector<s16> expected;
  for (const auto& block : m.audioFrames) {
    std::vector<s16> pairs(kPerFrame * 2);
    ASSERT_EQ(THPAudioDecode(pairs.data(), block.data(), static_cast<u32>(block.size()), kPerFrame, 0), kPerFrame);
    expected.insert(expected.end(), pairs.begin(), pairs.end());
  }
  testsupport::AudioCapture capture;
  Play(path);
  EXPECT_EQ(shown_.size(), 20u);
  const s16* cap = SdkAudioCaptureData();
  u64 n = SdkAudioCaptureFrames();
  u64 first = 0;
  while (first < n && cap[2 * first] == 0 && cap[2 * first + 1] == 0) ++first;
  ASSERT_LT(first + expected.size() / 2, n);
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(cap[2 * first + i], expected[i]) << "sample pair " << i / 2;
  }
  // Then silence until the hand-back.
  EXPECT_EQ(cap[2 * first + expected.size()], 0);
}

TEST_F(PlayVideo, BadMoviesEndAsIfFinished) {
  auto good = thptool::WriteThp(MakeMovie(12));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    size_t framesShown;
  };
  std::vector<Case> cases;
  {
    auto b = good;
    b[1] = 'X';
    cases.push_back({"magic", b, 0});
  }
  {
    auto b = good;
    Put32(b, 0x04, 0x00010000);
    cases.push_back({"version", b, 0});
  }
  {
    auto b = good;
    Put32(b, 0x20, static_cast<u32>(b.size()) + 64);  // component table past the end
    cases.push_back({"component table", b, 0});
  }
  {
    auto b = good;
    b[0x30 + 4] = 7;  // unknown component kind
    cases.push_back({"component kind", b, 0});
  }
  {
    auto b = good;
    Put32(b, 0x30 + 20, 100000);  // a picture far too wide
    cases.push_back({"picture size", b, 0});
  }
  {
    auto b = good;
    Put32(b, 0x08, Be32(b, 0x18) - 32);  // read buffers smaller than the first frame
    cases.push_back({"buffer size", b, 0});
  }
  {
    auto b = good;
    b.resize(FrameOffset(b, 5) + 40);  // cut inside frame 5
    cases.push_back({"truncated", b, 5});
  }
  {
    auto b = good;
    size_t f7 = FrameOffset(b, 7);
    Put32(b, f7, 0x7FFFFFF0);  // frame 7 says frame 8 is huge
    cases.push_back({"frame size", b, 8});
  }
  {
    auto b = good;
    size_t f3 = FrameOffset(b, 3);
    for (size_t i = f3 + 12 + 200; i < f3 + 12 + 400; ++i) b[i] = 0xFF;  // broken JPEG data
    cases.push_back({"undecodable", b, 3});
  }
  {
    auto b = good;
    size_t f2 = FrameOffset(b, 2);
    Put32(b, f2 + 8, 0x01000000);  // video component larger than its frame
    cases.push_back({"component size", b, 2});
  }
  cases.push_back({"missing", {}, 0});
  for (const Case& c : cases) {
    shown_.clear();
    std::string path = "movies/missing.thp";
    if (!c.bytes.empty()) path = PutOnDisc(std::string("bad_") + c.name + ".thp", c.bytes);
    EXPECT_EQ(Play(path), 0) << c.name;
    EXPECT_EQ(shown_.size(), c.framesShown) << c.name;
    EXPECT_EQ(CurrentDmaCallback(), mixer_) << c.name;
  }
}

TEST_F(PlayVideo, DriveProblemsHoldTheMovieWhichThenGoesOn) {
  auto path = PutOnDisc("cover.thp", thptool::WriteThp(MakeMovie(20)));
  // Open reads three records and preloads ten frames; the third read ahead
  // meets an open cover, then a read error the drive retries.
  int first = SdkDvdReadCount();
  SdkDvdScriptFault(first + 3 + 10 + 2, SDK_DVD_FAULT_COVER_OPEN, 200);
  SdkDvdScriptFault(first + 3 + 10 + 5, SDK_DVD_FAULT_RETRY, 50);
  Play(path);
  ASSERT_EQ(shown_.size(), 20u);
  for (size_t i = 0; i < shown_.size(); ++i) EXPECT_EQ(shown_[i].frame, static_cast<int>(i));
}

TEST_F(PlayVideo, FailedReadAheadEndsTheMovieWithWhatWasRead) {
  auto path = PutOnDisc("readerror.thp", thptool::WriteThp(MakeMovie(20)));
  int first = SdkDvdReadCount();
  SdkDvdScriptFault(first + 3 + 10 + 2, SDK_DVD_FAULT_READ_ERROR, 0);
  Play(path);
  EXPECT_EQ(shown_.size(), 12u);  // ten preloaded and two read ahead
}

TEST_F(PlayVideo, MissingAudioTrackEndsTheMovie) {
  thptool::Movie m = MakeMovie(4);
  thptool::AddAudio(m, soundtool::Tone(440, 0.1, 32000, 8000), {}, 534);
  auto path = PutOnDisc("onetrack.thp", thptool::WriteThp(m));
  JUX::VIDEO_SetAudioTrackToPlay(1);
  EXPECT_EQ(Play(path), 0);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PlayVideo, VideoModeIsLeftAsTheCallerHadIt) {
  auto path = PutOnDisc("mode.thp", thptool::WriteThp(MakeMovie(2)));
  JUX::InitVideoMode();
  Play(path);
  EXPECT_EQ(JUX::CheckVideoMode(), 1);
  JUX::TermVideoMode();
}

}  // namespace
