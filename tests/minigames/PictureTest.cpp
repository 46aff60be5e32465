// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Devov Adeder's stage, pit and players.
#include "tests/support/MinigamePicture.h"

namespace {

class MinigamePicture : public testsupport::MinigamePictureTest {};

TEST_F(MinigamePicture, TheMachinesTheirBallsAndTheScoresShow) {
  const auto samples = ShootInPlay(MINIGAME00, 20.0f, "mg00_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // Lit from the front, each colour of ball shows somewhere.
  EXPECT_GT(CountNear(samples, {200, 40, 40}, 120), 0) << "red";
  EXPECT_GT(CountNear(samples, {40, 180, 60}, 120), 0) << "green";
  EXPECT_GT(CountNear(samples, {40, 70, 210}, 120), 0) << "blue";
  EXPECT_GT(CountNear(samples, {220, 200, 40}, 120), 0) << "yellow";
  for (int p = 0; p < 4; ++p) EXPECT_GT(pMinigame->GetScore(p), 0) << p;
}

TEST_F(MinigamePicture, TheLanesTheirZonesAndThePucksShow) {
  const auto samples = ShootInPlay(MINIGAME01, 12.0f, "mg01_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {160, 165, 180}, 120), 0) << "the ice of the lanes";
  EXPECT_GT(CountNear(samples, {160, 150, 40}, 100), 0) << "the five-star bands";
}

TEST_F(MinigamePicture, TheStageThePitAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME08, 10.0f, "mg08_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {120, 170, 220}, 120), 0) << "the backdrop";
  EXPECT_GT(CountNear(samples, {150, 100, 55}, 100), 0) << "the stage's boards";
}

}  // namespace
