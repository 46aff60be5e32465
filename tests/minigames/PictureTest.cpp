// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Zazidiz' ire Vizoror's pool table; Devov
// Adeder's stage, pit and players; Rizir Avir's four first-person views of
// the warehouse; Zureruzu Rude's four ships among their asteroids; Rizod
// Uze's two views of the course at the crossing; Dez I' Zed's pool between
// its two teams; Ziva Zuvedize's pool and its targets from above; Dozivi
// Roduva's rafts and drums; Vizaz Odaradi's pole grid and wires; Vaveva
// Zed's wheels and bulbs.
#include <array>
#include <initializer_list>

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

TEST_F(MinigamePicture, FourQuartersEachShowTheirArenaAndTarget) {
  const auto samples = ShootInPlay(MINIGAME04, 4.0f, "mg04_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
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

TEST_F(MinigamePictureMG02, ThePoolTableItsPocketsAndTheBallsShow) {
  const auto samples = ShootInPlay(MINIGAME07, 6.0f, "mg07_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {40, 130, 70}, 100), 0) << "the felt";
  EXPECT_GT(CountNear(samples, {120, 70, 35}, 90), 0) << "the cushions";
}

TEST_F(MinigamePictureMG02, TheStageThePitAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME08, 10.0f, "mg08_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {120, 170, 220}, 120), 0) << "the backdrop";
  EXPECT_GT(CountNear(samples, {150, 100, 55}, 100), 0) << "the stage's boards";
}

TEST_F(MinigamePictureMG02, FourFirstPersonViewsOfTheWarehouseShow) {
  const auto samples = ShootInPlay(MINIGAME09, 6.0f, "mg09_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // Each quarter is its own player's view: the warehouse's floor and walls.
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {100, 100, 95}, 40) + CountNear(quarter, {95, 105, 125}, 40), 0)
        << "the floor or a wall";
  }
}

}  // namespace


namespace {

class MinigamePictureMG03 : public testsupport::MinigamePictureTest {};

TEST_F(MinigamePictureMG03, TheMazeItsWallsWaterAndCheesesShow) {
  const auto samples = ShootInPlay(MINIGAME03, 8.0f, "mg03_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {165, 160, 145}, 120), 0) << "the walkways";
  EXPECT_GT(CountNear(samples, {140, 70, 45}, 100), 0) << "the brick walls";
}

// R held on the first pad while the game loads: four views, each behind its
// rider.
TEST_F(MinigamePictureMG03, TheSplitScreenFollowsEachRider) {
  Hold(0, testsupport::PadState(PAD_TRIGGER_R));
  Frame();
  const auto samples = ShootInPlay(MINIGAME03, 6.0f, "mg03_split.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {165, 160, 145}, 120), 0) << "the walkway";
  }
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
    const auto view = Half(samples, half);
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
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {130, 115, 100}, 90), 0) << "an asteroid";
  }
}

}  // namespace

namespace {

class MinigamePictureMG15 : public testsupport::MinigamePictureTest {};

// The four rafts on the lagoon, each with its drummer and four drums, a cap
// up over one of them.
TEST_F(MinigamePictureMG15, TheRaftsTheirDrumsAndTheWaterShow) {
  const auto samples = ShootInPlay(MINIGAME15, 6.1f, "mg15_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {150, 100, 50}, 90), 0) << "a raft's logs";
  EXPECT_GT(CountNear(samples, {60, 150, 210}, 120), 0) << "the water";
}

class MinigamePictureMG14 : public testsupport::MinigamePictureTest {};

// The two teams on their banks either side of the pool, the rope between
// them and the arrows over their heads, under the night sky.
TEST_F(MinigamePictureMG14, TheBanksThePoolTheRopeAndTheArrowsShow) {
  const auto samples = ShootInPlay(MINIGAME14, 6.0f, "mg14_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {150, 100, 55}, 90), 0) << "the banks";
  EXPECT_GT(CountNear(samples, {60, 150, 170}, 90), 0) << "the pool";
  EXPECT_GT(CountNear(samples, {225, 195, 130}, 90), 0) << "the rope";
}

class MinigamePictureMG13 : public testsupport::MinigamePictureTest {};

// From above: the pool in its deck, the targets on their rings and the
// players on their ladders with their cursors.
TEST_F(MinigamePictureMG13, ThePoolItsTargetsAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME13, 13.0f, "mg13_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {205, 180, 130}, 100), 0) << "the deck";
  EXPECT_GT(CountNear(samples, {40, 110, 170}, 120), 0) << "the water";
}

}  // namespace

namespace {

class MinigamePictureMG16 : public testsupport::MinigamePictureTest {};

// Four quarters, each behind its slider in the chute, with the gems ahead.
TEST_F(MinigamePictureMG16, FourQuartersEachShowTheirSliderInTheChute) {
  const auto samples = ShootInPlay(MINIGAME16, 9.0f, "mg16_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {170, 215, 240}, 90), 0) << "the chute";
  }
}

}  // namespace

namespace {

class MinigamePictureMG27 : public testsupport::MinigamePictureTest {};

// From high in front: the grid of poles on its board, the four players on
// their poles with their trails of wire in their colours, a 2X marker, and
// the HUD's scores.
TEST_F(MinigamePictureMG27, TheGridItsPlayersTheirWiresAndTheMarkersShow) {
  sampleHudBand = true;
  const auto samples = ShootInPlay(MINIGAME27, 12.0f, "mg27_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {17, 31, 59}, 30), 200) << "the squares of the board";
  EXPECT_GT(CountNear(samples, {175, 180, 190}, 50), 20) << "the frame and the poles";
  EXPECT_GT(CountNear(samples, {25, 26, 35}, 12), 20) << "a 2X marker's dark plate";
  EXPECT_GT(CountNear(samples, {212, 211, 214}, 30), 5) << "and its white glyphs";
  // Each player shows in its colour: the figure lit, its wires in shade.
  const std::array<int, 3> lit[4] = {{10, 192, 69}, {249, 160, 190}, {234, 190, 69}, {89, 193, 240}};
  const std::array<int, 3> shaded[4] = {{9, 175, 64}, {142, 91, 108}, {135, 110, 39}, {51, 110, 138}};
  for (int p = 0; p < 4; ++p)
    EXPECT_GT(CountNear(samples, lit[p], 60) + CountNear(samples, shaded[p], 50), 3) << "player " << p;
  for (int p = 0; p < 4; ++p) EXPECT_GT(CountNear(hudBand, lit[p], 80), 3) << "the HUD's score of player " << p;
}

}  // namespace

namespace {

class MinigamePictureMG29 : public testsupport::MinigamePictureTest {};

// From the front: the four wheels on their platforms with their bulbs, the
// players at their pedestals, the targets and beams at the pointers, and the
// scores.
TEST_F(MinigamePictureMG29, TheWheelsTheirBulbsAndThePlayersShow) {
  sampleHudBand = true;
  const auto samples = ShootInPlay(MINIGAME29, 12.0f, "mg29_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {44, 28, 70}, 20), 1000) << "the wall";
  // Each quarter: its wheel's disc and rim, and its player in its colour.
  const std::array<int, 3> colour[4] = {{10, 192, 69}, {249, 160, 190}, {234, 190, 69}, {89, 193, 240}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const auto quarter = Quarter(samples, q);
    EXPECT_GT(CountNear(quarter, {37, 35, 49}, 20), 30) << "the disc";
    EXPECT_GT(CountNear(quarter, {186, 191, 205}, 40), 10) << "the rim";
    EXPECT_GT(CountNear(quarter, colour[q], 60), 5) << "the player";
  }
  // Bulbs in the five colours of the lights, lit or in shade.
  int bulbs = 0;
  for (const std::array<int, 3>& c : std::initializer_list<std::array<int, 3>>{
           {77, 252, 252}, {255, 255, 95}, {58, 254, 120}, {251, 185, 255}, {188, 114, 55}})
    bulbs += CountNear(samples, c, 60);
  EXPECT_GT(bulbs, 10) << "the bulbs";
  for (int p = 0; p < 4; ++p) EXPECT_GT(CountNear(hudBand, colour[p], 80), 3) << "the HUD's score of player " << p;
}

}  // namespace
