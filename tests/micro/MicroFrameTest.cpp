// What all six micro games share: Stop before, during and after a game frees
// everything the game built (the heap goes back to its level) and keeps the
// result; ShutdownMicrogames is safe at any time and leaves every game
// stopped, slot 7 off and the prompt at its board place; and a picture of
// each game in play for a person to look at.
#include <string>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/micro/MicroFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

using namespace microtest;

struct Game {
  const char* name;
  CL_MICROFRAME* (*get)();
  void (*start)(int player);
  float seconds;  // of the computer's longest game
};

const Game kGames[6] = {
    {"micro_00", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_00); }, [](int p) { CL_Micro_00->Start(p); }, 90},
    {"micro_01", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_01); }, [](int p) { CL_Micro_01->Start(p); }, 90},
    {"micro_02", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_02); }, [](int p) { CL_Micro_02->Start(p); }, 120},
    {"micro_03", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_03); }, [](int p) { CL_Micro_03->Start(p); }, 120},
    {"micro_04", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_04); }, [](int p) { CL_Micro_04->Start(p); }, 90},
    {"micro_05", [] { return static_cast<CL_MICROFRAME*>(CL_Micro_05); }, [](int p) { CL_Micro_05->Start(p); }, 90},
};

class MicroFrame : public MicroTest {};

// The sanitizer build hands the game heap to the system allocator, which
// counts nothing: the levels then all read 0 and only ASan checks the frees.
#ifdef ZORVEL_SYSTEM_HEAP
constexpr bool kHeapCounted = false;
#else
constexpr bool kHeapCounted = true;
#endif

TEST_F(MicroFrame, StopBeforeDuringAndAfterAGameFreesEverything) {
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.name);
    CL_MICROFRAME* g = game.get();
    ASSERT_NE(g, nullptr);
    // One whole game first, so that what the engine keeps once made (voices,
    // the slot's viewport, the prompt's texts) is there before the count.
    game.start(0);
    RunToDone(g, game.seconds);
    ASSERT_TRUE(g->GetIsDone());
    g->Stop();

    const int level = JUX::GetMemUsed();
    g->Stop();
    const int before = JUX::GetMemUsed();

    game.start(0);
    EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PACHINKO));
    EXPECT_TRUE(g->GetRender());
    if (kHeapCounted) {
      EXPECT_GT(JUX::GetMemUsed(), level);
    }
    RunFrames(150);
    g->Stop();
    const int during = JUX::GetMemUsed();
    EXPECT_EQ(before, level) << "stop before start";
    EXPECT_EQ(during, level) << "stop during play";
    EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PACHINKO));
    EXPECT_FALSE(g->GetRender());
    EXPECT_EQ(g->pSceneHolder, nullptr);

    game.start(0);
    RunToDone(g, game.seconds);
    ASSERT_TRUE(g->GetIsDone());
    const int result = g->GetResult();
    RunFrames(30);
    EXPECT_TRUE(g->GetIsDone()) << "the game stays idle until stopped";
    g->Stop();
    const int after = JUX::GetMemUsed();
    g->Stop();
    const int again = JUX::GetMemUsed();
    EXPECT_EQ(after, level) << "stop after the end";
    EXPECT_EQ(again, level) << "a second stop";
    EXPECT_EQ(g->GetIsDone(), 1) << "done and the result last until the next start";
    EXPECT_EQ(g->GetResult(), result);
  }
}

TEST_F(MicroFrame, ShutdownMicrogamesIsSafeAtAnyTime) {
  CL_GameInfo->ShutdownMicrogames();
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.name);
    SetHuman(1);
    game.start(0);
    RunFrames(70);  // a person's opening: the prompt stands in the middle
    EXPECT_FLOAT_EQ(CL_PromptManager->GetPos().y, 0.0f);
    CL_GameInfo->ShutdownMicrogames();
    EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PACHINKO));
    EXPECT_FLOAT_EQ(CL_PromptManager->GetPos().y, -150.0f);
    EXPECT_EQ(game.get()->pSceneHolder, nullptr);
    RunFrames(2);
    CL_GameInfo->ShutdownMicrogames();
  }
}

TEST_F(MicroFrame, PictureOfEachGameInPlay) {
  testsupport::DrawWithGL();
  // Frames into play at which each game shows its pieces at work.
  const int frames[6] = {420, 380, 520, 200, 330, 240};
  for (int i = 0; i < 6; i++) {
    const Game& game = kGames[i];
    SCOPED_TRACE(game.name);
    game.start(0);
    RunFrames(frames[i]);
    EXPECT_FALSE(game.get()->GetIsDone());
    // In a board game the board is drawn below slot 7; here the slot clears the picture.
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0)->Flags |= JUX::VIEWPORT_CLEARCOLOR;
    JUX::gDISPLAY.Render();
    JUX::gDISPLAY.Render();
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteScreenshot((std::string(game.name) + ".png").c_str()));
    const char* renderer = GXDebugRendererName();
    if (renderer && std::string(renderer) == "gl") {
      EXPECT_TRUE(testsupport::InkAt(0, 0)) << "the scene is drawn";
    }
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0)->Flags &= ~JUX::VIEWPORT_CLEARCOLOR;
    game.get()->Stop();
  }
}

}  // namespace
