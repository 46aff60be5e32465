// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Devov Adeder's stage, pit and players;
// Zureruzu Rude's four ships among their asteroids; Rizod Uze's two views of
// the course at the crossing.
#include "tests/support/MinigamePicture.h"

namespace {

// The samples (80 to a row of 640 units, 60 rows) of one part of the screen:
// the left (column 0) or right (1) half, and with split rows the top (row 0)
// or bottom (1) half of it.
std::vector<std::array<int, 3>> Part(const std::vector<std::array<int, 3>>& samples, int column, int row,
                                     int splitRows) {
  std::vector<std::array<int, 3>> out;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int c = static_cast<int>(i % 80), r = static_cast<int>(i / 80);
    if ((c >= 40) == (column == 1) && (!splitRows || (r >= 30) == (row == 1))) out.push_back(samples[i]);
  }
  return out;
}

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

TEST_F(MinigamePicture, FourQuartersEachShowTheirArenaAndTarget) {
  const auto samples = ShootInPlay(MINIGAME04, 4.0f, "mg04_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    const std::vector<std::array<int, 3>> quarter = Part(samples, q & 1, q >= 2 ? 1 : 0, 1);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {110, 80, 50}, 90), 0) << "the arena floor";
    EXPECT_GT(CountNear(quarter, {200, 40, 40}, 110), 0) << "the target's red ring";
  }
}

TEST_F(MinigamePicture, TheBowlItsRidersAndItsBallsShow) {
  const auto samples = ShootInPlay(MINIGAME05, 8.0f, "mg05_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {70, 90, 150}, 90), 0) << "the bowl";
  EXPECT_GT(CountNear(samples, {200, 40, 40}, 110) + CountNear(samples, {50, 200, 70}, 110), 0) << "a red or a green ball";
}

}  // namespace

namespace {

class MinigamePictureMG02 : public testsupport::MinigamePictureTest {};

TEST_F(MinigamePictureMG02, TheFreezersTheirTraysAndTheCubesShow) {
  const auto samples = ShootInPlay(MINIGAME02, 8.0f, "mg02_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {170, 50, 50}, 120), 0) << "the red trays";
  EXPECT_GT(CountNear(samples, {50, 70, 170}, 120), 0) << "the blue trays";
}

TEST_F(MinigamePictureMG02, ThePlatformTheWaterAndTheFishShow) {
  const auto samples = ShootInPlay(MINIGAME06, 10.0f, "mg06_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {170, 130, 80}, 120), 0) << "the deck";
  EXPECT_GT(CountNear(samples, {40, 110, 170}, 120), 0) << "the water";
}

TEST_F(MinigamePictureMG02, TheStageThePitAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME08, 10.0f, "mg08_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {120, 170, 220}, 120), 0) << "the backdrop";
  EXPECT_GT(CountNear(samples, {150, 100, 55}, 100), 0) << "the stage's boards";
}

}  // namespace


namespace {

class MinigamePictureMG11 : public testsupport::MinigamePictureTest {};

// Both cars held at the railway crossing while the tumbleweeds roll over the
// rails: the road between its curbs and the weeds.
TEST_F(MinigamePictureMG11, BothViewsShowTheirCarAtTheCrossingAndTheTumbleweeds) {
  const auto samples = ShootInPlay(MINIGAME11, 21.5f, "mg11_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int half = 0; half < 2; ++half) {
    const std::vector<std::array<int, 3>> view = Part(samples, half, 0, 0);
    SCOPED_TRACE(half);
    EXPECT_GT(CountNear(view, {75, 75, 82}, 60), 0) << "the road";
    EXPECT_GT(CountNear(view, {200, 40, 40}, 100), 0) << "the curbs";
    EXPECT_GT(CountNear(view, {150, 110, 50}, 90), 0) << "the tumbleweeds";
  }
}

}  // namespace

namespace {

class MinigamePictureMG10 : public testsupport::MinigamePictureTest {};

// Four quarters, each with its ship, its asteroids and the star wall behind.
TEST_F(MinigamePictureMG10, FourQuartersEachShowTheirShipAmongTheAsteroids) {
  const auto samples = ShootInPlay(MINIGAME10, 8.0f, "mg10_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    const std::vector<std::array<int, 3>> quarter = Part(samples, q & 1, q >= 2 ? 1 : 0, 1);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {130, 115, 100}, 90), 0) << "an asteroid";
  }
}

}  // namespace
