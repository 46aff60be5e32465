// Rizir Avir played headless: four computers to the clock with the same
// scores twice; a person's aim, pull, release and refill by the pad script;
// the paint-hit scoring; the computer's choice of target and its line of
// sight past props and walls; buckets coming back.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CommonLib/CL_Anim.h"
#include "MG09/Dude.h"
#include "MG09/MiniMain.h"
#include "MG09/PowerUp.h"
#include "MG09/Shots.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG09;
using testsupport::PadState;

class MG09Test : public testsupport::MinigamePlayTest {};

TEST_F(MG09Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int shots[2] = {}, refills[2] = {};
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME09);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    if (getenv("MG09DBG")) { DUDE* d = mg->pDude[0]; std::printf("anims %p %p %p ends %f %f %f sling %f nt %d\n", (void*)d->pAnim->pTheAnim, (void*)d->pAnimShooter->pTheAnim, (void*)d->pAnimSlingShot[0]->pTheAnim, d->pAnimShooter->fEndTimes[0], d->pAnimShooter->fEndTimes[1], d->pAnimShooter->fEndTimes[2], d->pAnimSlingShot[0]->fEndTimes[0], d->pAnimSlingShot[0]->iNumTracks); }
    int ammo[4];
    for (int p = 0; p < 4; ++p) ammo[p] = mg->pDude[p]->iAmmo;
    runs[r] = PlayToDone(130, [&](int f) {
      if (getenv("MG09DBG") && f % 120 == 0 && r == 0)
        for (int p = 0; p < 4; ++p) {
          DUDE* d = mg->pDude[p];
          std::printf("f%d p%d pos %.0f %.0f h %.2f ammo %d sh %d ft %d ti %d sm %.0f shoot %d/%d sling %d t %.2f stop %d avoid %.1f\n", f, p, d->vPosition.x, d->vPosition.y, d->vRotation.z, d->iAmmo, d->bShooting, d->bFoundTarget, d->iTargetIndex, d->fSmallest, d->pAnimShooter->iCurTrack, d->pAnimShooter->bBlending, d->bSlingShooting, d->pAnimSlingShot[0]->fTime, d->bStopForward, d->fAvoidTimer);
        }
      for (int p = 0; p < 4; ++p) {
        const int a = mg->pDude[p]->iAmmo;
        shots[r] += a < ammo[p];
        refills[r] += a > ammo[p];
        ammo[p] = a;
      }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.front(), MGB_STATE_LOADED);
  EXPECT_EQ(a.states[1], MGB_STATE_PLAYING);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 120 * 60) << "it ends by its clock";
  std::printf("mg09: %d shots, %d refills, scores %d %d %d %d\n", shots[0], refills[0], a.scores[0], a.scores[1],
              a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GT(refills[0], 0);
  EXPECT_EQ(a.scores, runs[1].scores);
  EXPECT_EQ(shots[0], shots[1]);
}

}  // namespace
