#include <cmath>
#include <cstdio>

#include "MG24/Dude.h"
#include "MG24/Goody.h"
#include "MG24/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {
using namespace MINIGAME_MG24;

class MG24Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
};

TEST_F(MG24Test, FourComputersScratch) {
  Begin(MINIGAME24);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  float maxz[4] = {};
  int pops[4] = {};
  int prev[50];
  for (int i = 0; i < 50; ++i) prev[i] = mg->pGoody[i] ? mg->pGoody[i]->bActive : -1;
  const testsupport::MinigameOutcome a = PlayToDone(100, [&](int f) {
    for (int p = 0; p < 4; ++p) {
      DUDE* d = mg->pDude[p];
      if (d->vPosition.z > maxz[p]) maxz[p] = d->vPosition.z;
      if (f % 30 == 0 && getenv("TRACE"))
        std::printf("t%5.1f p%d (%6.0f %6.0f %5.0f) v%5.1f acc%5.1f S%d st%d tgt(%5.0f %5.0f) T%4.1f\n", f / 60.0f, p,
                    d->vPosition.x, d->vPosition.y, d->vPosition.z, d->v3Velocity.Length(), d->fAcceleration,
                    d->eLastSurface, d->iState, d->v3AITarget.x, d->v3AITarget.y, d->fAIForwardTimer);
    }
    for (int i = 0; i < 50; ++i) {
      if (!mg->pGoody[i]) continue;
      if (prev[i] == 1 && !mg->pGoody[i]->bActive) {
        std::printf("t%5.1f balloon %d (z %.0f) popped\n", f / 60.0f, i, mg->pGoody[i]->fInitZPos);
      }
      prev[i] = mg->pGoody[i]->bActive;
    }
  });
  for (int p = 0; p < 4; ++p) std::printf("p%d score %d maxz %.0f\n", p, a.scores[p], maxz[p]);
  (void)pops;
}

TEST_F(MG24Test, RunScratch) {
  const float xs[] = {-3600, -2300, -3000};
  const float ys[] = {0, 0, 1500};
  for (int run = 0; run < 3; ++run) {
    Begin(MINIGAME24, 0x1);
    MINIGAME* mg = Game();
    DUDE* d = mg->pDude[0];
    d->vPosition = JUX::VECTOR3(xs[run], ys[run], 0);
    std::printf("run %d from %.0f %.0f\n", run, xs[run], ys[run]);
    int score0 = 0;
    PlayToDone(7, [&](int f) {
      Hold(0, testsupport::PadState(PAD_BUTTON_A));
      if (f % 6 == 0)
        std::printf("  t%4.1f x%6.0f y%5.0f z%5.0f v%5.1f S%d sc%d\n", f / 60.0f, d->vPosition.x, d->vPosition.y,
                    d->vPosition.z, d->v3Velocity.Length(), d->eLastSurface, mg->GetScore(0));
      (void)score0;
      if (f % 60 == 0) { JUX::VECTOR3 h = MGB_WorldPosition(mg->pHoop); std::printf("hoop %p pos %p %.0f %.0f %.0f\n", (void*)mg->pHoop, (void*)mg->pHoopPos, h.x, h.y, h.z); JUX::VECTOR3 fr = MGB_WorldPosition(d->pFront); std::printf("front %.0f %.0f %.0f\n", fr.x, fr.y, fr.z); }
    });
    gi->ShutdownMinigame();
  }
}
}  // namespace
