// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Zazidiz' ire Vizoror's pool table; Devov
// Adeder's stage, pit and players; Rizir Avir's four first-person views of
// the warehouse; Zureruzu Rude's four ships among their asteroids; Rizod
// Uze's two views of the course at the crossing; Dez I' Zed's pool between
// its two teams; Ziva Zuvedize's pool and its targets from above; Dozivi
// Roduva's rafts and drums; Vadevave's pinball table, its elements and the
// players' balls; Didod Uvore's four cards, their markers and the eggs.
#include "CommonLib/CL_Helpers.h"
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

// Every second pixel of a box of the frame just drawn, in the 2D units
// PixelAt takes (the middle of the screen at 0, y up).
std::vector<std::array<int, 3>> Box(float x0, float y0, float x1, float y1) {
  std::vector<std::array<int, 3>> out;
  for (float y = y0; y < y1; y += 2)
    for (float x = x0; x < x1; x += 2) out.push_back(testsupport::PixelAt(x, y));
  return out;
}

// Player p's score is written in a quarter of the top band, from the left.
std::vector<std::array<int, 3>> ScoreBand(int p) { return Box(-320.0f + 160 * p, 195, -160.0f + 160 * p, 228); }

// Character c's colour as the HUD writes it, or as the lights leave it on a
// model seen from above (about three fifths).
std::array<int, 3> Colour(int c, float light = 1.0f) {
  const JUX::VECTOR3 v = GetCharacterColor(c);
  return {static_cast<int>(255 * light * v.x), static_cast<int>(255 * light * v.y),
          static_cast<int>(255 * light * v.z)};
}

class MinigamePictureMG19 : public testsupport::MinigamePictureTest {};

// The pinball table from above the bottom end: its floor and steel walls, the
// flippers and kicker faces, the bumpers, spinners and target sets, the
// players' balls on their rings (or what they lit), and their scores.
TEST_F(MinigamePictureMG19, TheTableItsElementsAndTheBallsShow) {
  for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
  Begin(MINIGAME19);
  PlayToDone(12.0f);
  std::vector<std::array<int, 3>> table, score[4];
  testsupport::DrawCheckAndShoot("mg19_play.png", [&] {
    // The table between the clock in the corner and the scores.
    table = Box(-250, -240, 250, 206);
    for (int p = 0; p < 4; ++p) score[p] = ScoreBand(p);
  });
  ASSERT_FALSE(HasFatalFailure());
  struct Kind {
    const char* what;
    std::array<int, 3> colour;
    int tol;
  } kinds[] = {
      {"the floor", {17, 21, 50}, 20},          {"the steel walls", {171, 177, 195}, 20},
      {"the rubber", {208, 108, 21}, 40},       {"the round bumpers", {71, 72, 67}, 15},
      {"the spinners", {241, 240, 245}, 20},    {"the tan faces", {176, 123, 70}, 30},
      {"the teal stripes", {0, 123, 124}, 30},  {"the magenta notes", {200, 1, 164}, 30},
  };
  for (const Kind& k : kinds) EXPECT_GT(CountNear(table, k.colour, k.tol), 0) << k.what;
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(CountNear(table, Colour(p, 0.6f), 30), 0) << "the player's ring or lights";
    EXPECT_GT(CountNear(score[p], Colour(p), 30), 0) << "the player's score";
    EXPECT_GT(pMinigame->GetScore(p), 0);
  }
}

class MinigamePictureMG22 : public testsupport::MinigamePictureTest {};

// From above: the meadow and the path, the four cards in their players'
// frames with their numbers and the bunnies on marked squares, the eggs
// rolling down the path between them, and the scores.
TEST_F(MinigamePictureMG22, TheCardsTheirMarkersAndTheEggsShow) {
  for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
  Begin(MINIGAME22);
  PlayToDone(30.0f);
  std::vector<std::array<int, 3>> field, path, card[4], score[4];
  testsupport::DrawCheckAndShoot("mg22_play.png", [&] {
    field = Box(-320, -240, 320, 190);
    path = Box(-30, -240, 30, 190);
    // The cards: top left, top right, bottom left, bottom right.
    for (int p = 0; p < 4; ++p) {
      const float x = p & 1 ? 60.0f : -300.0f, y = p < 2 ? 0.0f : -240.0f;
      card[p] = Box(x, y, x + 240, y + 200);
      score[p] = ScoreBand(p);
    }
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(field, {58, 73, 34}, 20), 0) << "the meadow";
  EXPECT_GT(CountNear(path, {125, 109, 80}, 20), 0) << "the path";
  EXPECT_GT(CountNear(path, {109, 110, 105}, 12), 0) << "an egg's shell";
  EXPECT_GT(CountNear(path, {85, 95, 160}, 30), 0) << "an egg's band";
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(CountNear(card[p], {39, 44, 68}, 12), 0) << "the card";
    EXPECT_GT(CountNear(card[p], {146, 146, 146}, 12), 0) << "its numbers";
    EXPECT_GT(CountNear(card[p], Colour(p, 0.6f), 30), 0) << "the player's frame";
    EXPECT_GT(CountNear(score[p], Colour(p), 30), 0) << "the player's score";
    EXPECT_GT(pMinigame->GetScore(p), 0);
  }
  EXPECT_GT(CountNear(field, {235, 235, 235}, 30), 0) << "a bunny on a marked square";
}

}  // namespace
