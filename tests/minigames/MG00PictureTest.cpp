// Gumball Drops on the screen: the four machines with balls of all four
// colours, the players' neon signs and the HUD's scores.
#include "tests/support/MinigamePicture.h"

namespace {

class MG00Picture : public testsupport::MinigamePictureTest {};

TEST_F(MG00Picture, TheMachinesTheirBallsAndTheScoresShow) {
  const auto samples = ShootInPlay(MINIGAME00, 20.0f, "mg00_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // Lit from the front, each colour of ball shows somewhere.
  EXPECT_GT(CountNear(samples, {200, 40, 40}, 120), 0) << "red";
  EXPECT_GT(CountNear(samples, {40, 180, 60}, 120), 0) << "green";
  EXPECT_GT(CountNear(samples, {40, 70, 210}, 120), 0) << "blue";
  EXPECT_GT(CountNear(samples, {220, 200, 40}, 120), 0) << "yellow";
  for (int p = 0; p < 4; ++p) EXPECT_GT(pMinigame->GetScore(p), 0) << p;
}

}  // namespace
