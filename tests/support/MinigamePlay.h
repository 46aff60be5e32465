// Playing one minigame headless as the shell plays it in minigames-only play,
// for the tests of every minigame: the game booted from the test disc (the
// frame and the pad script of tests/prompts/PromptsFixture.h), the minigame
// created, loaded and initialised behind its instruction pages (which leave by
// themselves after their wait when every seat is a computer's), play started,
// and frames run until it is done, with the scores and the play states it
// went through.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "tests/prompts/PromptsFixture.h"

namespace testsupport {

struct MinigameOutcome {
  std::array<int, 4> scores{};
  std::vector<MGB_STATE> states;  // each state once, in the order they came
  int playFrames = 0;             // frames from the start of play to done
  bool done = false;
};

class MinigamePlayTest : public ptest::GameFixture {
 protected:
  void TearDown() override { gi->ShutdownMinigame(); }

  // Seats: bit p of `humans` makes pad p a person's (the rest are computers).
  // The random generator starts from `seed`, so a run is replayed exactly.
  // Returns the live minigame once its pages have left; play has not begun.
  MINIGAME_BASE* Begin(MINIGAMEINDEX mg, unsigned humans = 0, unsigned seed = 7) {
    gi->ShutdownMinigame();
    for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, (humans >> p) & 1);
    gi->PlayState = PLAYSTATE_MINIGAMES;
    gi->mgiCurMinigame = mg;
    JUX::RandomInit(seed);
    states_.clear();
    CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(mg));
    Note();
    // People leave the pages with A; computers after the pages' wait.
    for (int f = 0; f < 600 && !CL_InstructionsManager->GetIsDone(); ++f) {
      if (humans && f % 30 == 0) Press(0, PAD_BUTTON_A);
      Frame();
      Note();
    }
    EXPECT_TRUE(CL_InstructionsManager->GetIsDone());
    return pMinigame;
  }
  // Starts play and runs frames until the minigame is done or the seconds
  // have passed; calls each(frame) before every frame (the pads' script, a
  // check) when given.
  template <class F>
  MinigameOutcome PlayToDone(float maxSeconds, F each) {
    MinigameOutcome out;
    // As the shell enters play: the pages go, the HUD shows, play starts.
    CL_InstructionsManager->ShowInstructions(INSTRUCTIONS_NULL);
    if (CL_HudManager) CL_HudManager->Show(1);
    gi->StartMinigame(gi->mgiCurMinigame);
    Note();
    const int limit = static_cast<int>(maxSeconds * 60.0f);
    while (pMinigame && !gi->IsMinigameDone() && out.playFrames < limit) {
      each(out.playFrames);
      Frame();
      ++out.playFrames;
      Note();
    }
    out.done = gi->IsMinigameDone() != 0;
    for (int p = 0; p < 4; ++p) out.scores[p] = CL_HudManager ? CL_HudManager->GetScore(p) : 0;
    out.states = states_;
    return out;
  }
  MinigameOutcome PlayToDone(float maxSeconds) {
    return PlayToDone(maxSeconds, [](int) {});
  }
  // A whole game of four computers, from the pages to done, then shut down.
  MinigameOutcome RunWithComputers(MINIGAMEINDEX mg, float maxSeconds, unsigned seed = 7) {
    Begin(mg, 0, seed);
    MinigameOutcome out = PlayToDone(maxSeconds);
    gi->ShutdownMinigame();
    return out;
  }

 private:
  void Note() {
    if (pMinigame && (states_.empty() || states_.back() != pMinigame->eState)) states_.push_back(pMinigame->eState);
  }
  std::vector<MGB_STATE> states_;
};

}  // namespace testsupport
