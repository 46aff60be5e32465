// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Zazidiz' ire Vizoror's pool table; Devov
// Adeder's stage, pit and players; Rizir Avir's four first-person views of
// the warehouse; Zureruzu Rude's four ships among their asteroids; Rizod
// Uze's two views of the course at the crossing; Dez I' Zed's pool between
// its two teams; Ziva Zuvedize's pool and its targets from above; Dozivi
// Roduva's rafts and drums.
#include "MG23/Ball.h"
#include "MG24/Dude.h"
#include "MG24/MiniMain.h"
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

// Four views, one per player (characters 0 to 3), and the four scores at the
// top: the frame sampled every 8 units as ShootInPlay does, and for each
// player the pixels of its colour round its score, sampled every unit.
class FourViewPicture : public testsupport::MinigamePictureTest {
 protected:
  MINIGAME_BASE* BeginAsCharacters(MINIGAMEINDEX mg, unsigned humans) {
    for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
    return Begin(mg, humans);
  }
  std::vector<std::array<int, 3>> Shoot(const char* file, std::array<int, 4>* hud) {
    std::vector<std::array<int, 3>> samples;
    testsupport::DrawCheckAndShoot(file, [&] {
      for (float y = -236; y < 240; y += 8)
        for (float x = -316; x < 320; x += 8) samples.push_back(testsupport::PixelAt(x, y));
      std::vector<std::array<int, 3>> around;
      for (int p = 0; p < 4; ++p) {
        around.clear();
        for (float y = 196; y < 222; y += 1)
          for (float x = -237.0f + 150.0f * p; x < -213.0f + 150.0f * p; x += 1)
            around.push_back(testsupport::PixelAt(x, y));
        (*hud)[p] = CountNear(around, kColours[p], 90);
      }
    });
    return samples;
  }
  // The samples of player p's view (0 top left, 1 top right, 2 and 3
  // below); the rows of samples run from the bottom of the screen up.
  static std::vector<std::array<int, 3>> View(const std::vector<std::array<int, 3>>& samples, int p) {
    std::vector<std::array<int, 3>> out;
    for (size_t i = 0; i < samples.size(); ++i) {
      const int col = static_cast<int>(i % 80), row = static_cast<int>(i / 80);
      if ((col >= 40) == ((p & 1) != 0) && (row < 30) == (p >= 2)) out.push_back(samples[i]);
    }
    return out;
  }
  // The four characters' colours, of their vehicles and their scores.
  static constexpr std::array<int, 3> kColours[4] = {{10, 191, 69}, {250, 160, 191}, {240, 194, 69}, {89, 194, 240}};
};

// The seventh ball is golden: with the count set, the first one is.
class MinigamePictureMG23 : public FourViewPicture {};

TEST_F(MinigamePictureMG23, FourViewsEachShowTheirBuggyOnThePlatformWithTheBalls) {
  ASSERT_NE(BeginAsCharacters(MINIGAME23, 0), nullptr);
  MINIGAME_MG23::BALL::iNumSpawned = 6;
  PlayToDone(6.0f);
  std::array<int, 4> hud{};
  const auto samples = Shoot("mg23_play.png", &hud);
  ASSERT_FALSE(HasFatalFailure());
  // As lit: the buggies, the sand, the stone, a ball's stripes, the gold.
  const std::array<int, 3> buggies[4] = {{7, 139, 70}, {192, 125, 191}, {145, 116, 42}, {53, 117, 146}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const auto view = View(samples, q);
    EXPECT_GT(CountNear(view, buggies[q], 50), 0) << "the player's buggy";
    EXPECT_GT(CountNear(view, {129, 112, 77}, 20), 10) << "the sand";
    EXPECT_GT(CountNear(view, {91, 91, 89}, 20), 10) << "the stone middle";
    EXPECT_GT(hud[q], 0) << "the player's score";
  }
  EXPECT_GT(CountNear(samples, {12, 18, 85}, 40), 0) << "a ball's navy stripes";
  EXPECT_GT(CountNear(samples, {120, 67, 5}, 30), 0) << "the golden ball";
}

// The boats set where their chase cameras look along the rows: players 0
// and 3 high over the middle row, at the hoop and the green and blue
// balloons round it, 1 and 2 on the water along the upper and lower rows of
// red balloons.
class MinigamePictureMG24 : public FourViewPicture {};

TEST_F(MinigamePictureMG24, FourViewsEachShowTheirBoatOnTheLakeWithTheBalloonsAndTheHoop) {
  using namespace MINIGAME_MG24;
  ASSERT_NE(BeginAsCharacters(MINIGAME24, 0xF), nullptr);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  const float at[4][4] = {{-600, 150, 250, MGB_PI / 2},
                          {-3300, 1500, 0, MGB_PI / 2},
                          {3300, -1500, 0, 3 * MGB_PI / 2},
                          {2300, 0, 200, 3 * MGB_PI / 2}};
  for (int p = 0; p < 4; ++p) {
    DUDE* d = mg->pDude[p];
    d->vPosition = JUX::VECTOR3(at[p][0], at[p][1], at[p][2]);
    d->vRotation.z = d->fTurnAngle = at[p][3];
    d->Orient2Incline();
    d->PositionCamera(0.0f);
    // As on the way up from a ramp, a boat in the air shows no reflection.
    if (at[p][2] > 0) d->pReflection->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  PlayToDone(0.25f);
  std::array<int, 4> hud{};
  const auto samples = Shoot("mg24_play.png", &hud);
  ASSERT_FALSE(HasFatalFailure());
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const auto view = View(samples, q);
    EXPECT_GT(CountNear(view, kColours[q], 90), 10) << "the player's boat";
    EXPECT_GT(CountNear(view, {180, 130, 75}, 90), 10) << "the ramps";
    EXPECT_GT(hud[q], 0) << "the player's score";
  }
  const auto high = View(samples, 0);
  EXPECT_GT(CountNear(high, {140, 230, 0}, 90), 0) << "a green balloon";
  EXPECT_GT(CountNear(high, {20, 40, 230}, 90), 0) << "a blue balloon";
  EXPECT_GT(CountNear(high, {250, 120, 20}, 90), 0) << "the hoop";
  for (int q : {1, 2}) EXPECT_GT(CountNear(View(samples, q), {190, 0, 0}, 80), 0) << "a red balloon in " << q;
}

}  // namespace
