// Movies by index from the test disc: every movie the game names is there,
// they play to their end, a newly pressed button stops them (only a person's,
// when asked), and the bonus clips loop with Z ahead, A back and any other
// button out.
#include <string>
#include <vector>

#include "CommonLib/CL_GameData.h"
#include "CommonLib/CL_Video.h"
#include "Sdk/dvd.h"
#include "SettingsFixture.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"

using namespace settingstest;

namespace {

std::vector<int>* gStarted = nullptr;
void RecordStart(int index) {
  if (gStarted) gStarted->push_back(index);
}

class Movies : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootOnce(); }
  void SetUp() override {
    RestAllPads();
    for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 1);
    started.clear();
    started.reserve(64);
    gStarted = &started;
    gPlayAVideoHook = RecordStart;
    heap = JUX::GetMemUsed();
  }
  void TearDown() override {
    gPlayAVideoHook = nullptr;
    gStarted = nullptr;
    EXPECT_EQ(JUX::GetMemUsed(), heap);  // the player gave its buffer back
    EXPECT_EQ(JUX::CheckVideoMode(), 0);
    for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 1);
  }
  // The pad presses buttons for two fields, `after` fields from now.
  static void PressAt(u32 after, int pad, u16 buttons) {
    const u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + after, pad, Pad(buttons));
    SdkPadScriptSetPad(now + after + 2, pad, Pad(0));
  }

  std::vector<int> started;
  int heap = 0;
};

TEST_F(Movies, EveryMovieTheGameNamesIsOnTheDisc) {
  for (int i = 0; i < VIDEO_NUMBEROF; ++i) {
    DVDFileInfo f;
    ASSERT_TRUE(DVDOpen(Data_GetVideoFileName(i), &f)) << Data_GetVideoFileName(i);
    DVDClose(&f);
  }
}

TEST_F(Movies, TheStartUpMoviesAndEachWinnersMoviePlayToTheirEndWithoutAPress) {
  struct {
    int index, frames;
  } const movies[] = {{0, 40}, {1, 40}, {2, 40}, {3, 60}, {25, 30}, {27, 32}, {30, 35}};
  for (auto& m : movies) {
    const u32 start = SdkPadScriptFrame();
    EXPECT_EQ(PlayAVideo(m.index, m.index >= VIDEO_FIRSTWINNER), 0) << m.index;
    EXPECT_EQ(Video_GetFramesShown(), m.frames) << m.index;
    EXPECT_GE(SdkPadScriptFrame() - start, static_cast<u32>(m.frames)) << m.index;  // one frame a field at most
  }
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 25, 27, 30}));
}

TEST_F(Movies, ANewPressOnAnyPadStopsTheMovieAndTellsWhichButton) {
  struct {
    int pad;
    u16 buttons;
    int ff, rew;
  } const presses[] = {
      {2, PAD_BUTTON_A, 0, 1}, {0, PAD_TRIGGER_Z, 1, 0}, {3, PAD_BUTTON_B, 0, 0}, {1, PAD_TRIGGER_Z | PAD_BUTTON_A, 1, 0}};
  for (auto& p : presses) {
    PressAt(10, p.pad, p.buttons);
    EXPECT_EQ(PlayAVideo(3, 0), 1) << p.pad;
    EXPECT_EQ(Video_GetAborted(), 1);
    EXPECT_EQ(Video_GetFastForward(), p.ff) << p.pad;
    EXPECT_EQ(Video_GetRewind(), p.rew) << p.pad;
    EXPECT_GE(Video_GetFramesShown(), 8);
    EXPECT_LE(Video_GetFramesShown(), 12);
    Frames(4);  // the release passes
  }
}

TEST_F(Movies, ForPeopleOnlyAComputerSeatCannotSkipWhileSomeonePlays) {
  CL_ControllerManager->SetIsHuman(0, 1);
  CL_ControllerManager->SetIsHuman(1, 1);
  CL_ControllerManager->SetIsHuman(2, 0);
  CL_ControllerManager->SetIsHuman(3, 0);
  PressAt(5, 3, PAD_BUTTON_A);
  EXPECT_EQ(PlayAVideo(26, 1), 0);  // the computer's press went unheard
  EXPECT_EQ(Video_GetFramesShown(), 31);
  PressAt(5, 1, PAD_BUTTON_A);
  EXPECT_EQ(PlayAVideo(26, 1), 1);
  // Without the flag every pad counts.
  PressAt(5, 3, PAD_BUTTON_A);
  EXPECT_EQ(PlayAVideo(26, 0), 1);
  // With no person at all, any pad can skip.
  for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 0);
  PressAt(5, 2, PAD_BUTTON_B);
  EXPECT_EQ(PlayAVideo(26, 1), 1);
}

TEST_F(Movies, AButtonHeldFromBeforeTheMovieDoesNotSkipIt) {
  Hold(0, Pad(PAD_BUTTON_A));
  Frames(3);
  EXPECT_EQ(PlayAVideo(0, 0), 0);
  EXPECT_EQ(Video_GetFramesShown(), 40);
}

TEST_F(Movies, AnIndexOutsideTheTableOrAMissingFilePlaysNothing) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayAVideo(-1, 0), 0);
  EXPECT_EQ(PlayAVideo(VIDEO_NUMBEROF, 0), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no movie"), std::string::npos);
  EXPECT_EQ(Video_GetFramesShown(), 0);
}

TEST_F(Movies, TheBonusClipsLoopZAheadAndAcrossTheEndABackAndAcrossTheStartBOut) {
  // Clip n lasts 20 + n frames; the presses fall inside the clips they aim at.
  PressAt(5, 0, PAD_BUTTON_A);    // clip 0 -> back to clip 19
  PressAt(30, 0, PAD_TRIGGER_Z);  // clip 19 -> on to clip 0
  PressAt(55, 1, PAD_TRIGGER_Z);  // clip 0 -> clip 1
  PressAt(80, 2, PAD_BUTTON_B);   // leaves
  EXPECT_EQ(PlayCheatVideos(), 1);
  EXPECT_EQ(started, (std::vector<int>{5, 24, 5, 6}));
}

TEST_F(Movies, TheBonusClipsRunOnOneAfterAnotherWhenNobodyPresses) {
  // Each clip takes its frames, the player's wait for a frame that never
  // comes (six fields) and a field or two to open: the press falls in clip 3.
  PressAt(20 + 21 + 22 + 3 * 8 + 10, 0, PAD_BUTTON_X);
  EXPECT_EQ(PlayCheatVideos(), 1);
  EXPECT_EQ(started, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(Movies, TheBonusClipLoopEndsWhenNoClipCanBePlayed) {
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/no-such-disc");
  EXPECT_EQ(PlayCheatVideos(), 1);
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/disc");
  EXPECT_EQ(started.size(), static_cast<size_t>(VIDEO_NUMBONUSCLIPS));
}

}  // namespace
