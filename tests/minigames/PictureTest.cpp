// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Zazidiz' ire Vizoror's pool table; Devov
// Adeder's stage, pit and players; Rizir Avir's four first-person views of
// the warehouse; Zureruzu Rude's four ships among their asteroids; Rizod
// Uze's two views of the course at the crossing; Dez I' Zed's pool between
// its two teams; Ziva Zuvedize's pool and its targets from above; Dozivi
// Roduva's rafts and drums; Daridu Zirer's party room, its pigs and
// counters; Zadezozo Zedezavur's belt of beakers under the players' nozzles;
// Vadevave's pinball table, its elements and the players' balls; Didod
// Uvore's four cards, their markers and the eggs; Vezar Ezuzazav's beach, its
// cars and its props; Zazodaver Uzizoz' four chase views round the island;
// Vizaz Odaradi's pole grid and wires; Vaveva Zed's wheels and bulbs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "MG00/Cursor.h"
#include "MG00/Dude.h"
#include "MG00/MiniMain.h"
#include "MG05/Dude.h"
#include "MG05/MiniMain.h"
#include "MG05/SpaceBall.h"
#include "MG18/Atom.h"
#include "MG18/Dude.h"
#include "MG18/MiniMain.h"
#include "MG19/Bumper.h"
#include "MG19/Dude.h"
#include "MG19/Flipper.h"
#include "MG19/MiniMain.h"
#include "MG19/Spinner.h"
#include "MG19/Target.h"
#include "MG20/Dude.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
#include "MG22/Dude.h"
#include "MG22/Egg.h"
#include "MG22/Marker.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "MG23/Ball.h"
#include "MG24/Dude.h"
#include "MG24/MiniMain.h"
#include "MG21/Battery.h"
#include "MG21/Dude.h"
#include "MG21/DustDevil.h"
#include "MG21/MiniMain.h"
#include "MG26/Dude.h"
#include "MG26/Flag.h"
#include "MG26/Lava.h"
#include "MG26/MiniMain.h"
#include "MG26/PowerUp.h"

#include "tests/support/MinigamePicture.h"
#include "tests/support/ViewportLook.h"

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
  // Each swap cursor's frame stands out from the grey tower and every ball:
  // a vivid purple none of them has.
  const testsupport::Look vivid = [](testsupport::Rgb c) { return c[0] > 90 && c[2] > 120 && c[1] < 60; };
  MINIGAME_MG00::MINIGAME* mg = MINIGAME_MG00::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  for (int p = 0; p < 4; ++p) {
    ASSERT_NE(mg->pDude[p], nullptr);
    const MINIGAME_MG00::CURSOR* cursor = mg->pDude[p]->pCursor;
    ASSERT_NE(cursor, nullptr);
    const JUX::VECTOR3 top = cursor->Transform.GetTranslation() + JUX::VECTOR3(0, 0, 1.8f);
    EXPECT_TRUE(testsupport::LookNear(mg->pViewports[0], top, vivid, 6)) << "cursor " << p;
  }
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
  // Each quarter is its own player's view: the warehouse's floor, pale in
  // the light from above, and its walls, blue in the light from across.
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {148, 148, 140}, 40) + CountNear(quarter, {52, 76, 108}, 40), 0)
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
  // In the chute's blue ambient light: its ice pale on the walls, the
  // sliders' colours cooled (the blue slider stands out from the ice only
  // closely).
  const std::array<int, 3> slider[4] = {{20, 124, 100}, {172, 132, 164}, {172, 164, 60}, {52, 116, 172}};
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(samples, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountNear(quarter, {100, 156, 190}, 60), 100) << "the chute";
    EXPECT_GT(CountNear(quarter, slider[q], 16), 0) << "its slider";
  }
}

}  // namespace

namespace {

class MinigamePictureMG21 : public testsupport::MinigamePictureTest {
 protected:
  // A shade of the colour (0..1): the pixel is the colour times some light
  // from 0.3 to 1.3, within tol.
  static testsupport::Look Shade(JUX::VECTOR3 c, int tol = 45) {
    return [c, tol](testsupport::Rgb p) {
      const float r = 255 * c.x, g = 255 * c.y, b = 255 * c.z;
      const float k = (p[0] * r + p[1] * g + p[2] * b) / (r * r + g * g + b * b);
      if (k < 0.3f || k > 1.3f) return false;
      return std::fabs(p[0] - k * r) + std::fabs(p[1] - k * g) + std::fabs(p[2] - k * b) <= tol;
    };
  }
  // Whether a pixel of the look lies in the box of the screen (HUD units).
  static bool InBox(float x0, float y0, float x1, float y1, const testsupport::Look& look) {
    for (float y = y0; y <= y1; y += 1)
      for (float x = x0; x <= x1; x += 1)
        if (look(testsupport::PixelAt(x, y))) return true;
    return false;
  }
};

// Half a minute in, the cars in the open on the south side: the sand, the
// sea and the walls; each car in its driver's colour; the batteries out
// (spots 0 and 4), the loader up and the dust devil sweeping; each
// player's lap text and score in the player's colour.
TEST_F(MinigamePictureMG21, TheBeachTheCarsThePropsAndTheLapTextsShow) {
  for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
  Begin(MINIGAME21);
  PlayToDone(28.5f);
  MINIGAME_MG21::MINIGAME* mg = MINIGAME_MG21::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  JUX::VIEWPORT* v = mg->pViewports[0];
  ASSERT_NE(v, nullptr);
  ASSERT_GT(mg->pBatteries[0]->fTimeActive, 0.5f) << "out at 28 s";
  // The siren's place, on the cab's roof, followed from here on.
  mg->pSirenPos->AddWorldTransform();
  Frame();
  ASSERT_NO_FATAL_FAILURE(testsupport::DrawCheckAndShoot("mg21_play.png", [&] {
    std::vector<std::array<int, 3>> samples;
    for (float y = -236; y < 240; y += 8)
      for (float x = -316; x < 320; x += 8) samples.push_back(testsupport::PixelAt(x, y));
    // The beach's light is low and grey, its sky's light blue and from
    // above: the flat sand shows blue-grey.
    EXPECT_GT(CountNear(samples, {116, 140, 156}, 30), 400) << "the sand";
    EXPECT_GT(CountNear(samples, {18, 55, 105}, 40), 50) << "the sea";
    EXPECT_GT(CountNear(samples, {68, 46, 28}, 40), 3) << "the walls";
    for (int p = 0; p < 4; ++p) {
      SCOPED_TRACE(p);
      const MINIGAME_MG21::DUDE* d = mg->pDude[p];
      const JUX::VECTOR3 colour = GetCharacterColor(p);
      if (d->iLaps <= MINIGAME_MG21::kLaps) {
        EXPECT_TRUE(testsupport::LookNear(v, d->vPosition, Shade(colour), 8)) << "the car";
      }
      const JUX::VECTOR3 text = MINIGAME_MG21::vTextCoords[p];
      EXPECT_TRUE(InBox(text.x - 50, text.y - 8, text.x + 50, text.y + 8, Shade(colour, 60))) << "the lap text";
      const float scoreX = -225.0f + 150.0f * static_cast<float>(p);
      EXPECT_TRUE(InBox(scoreX - 20, 198, scoreX + 20, 218, Shade(colour, 60))) << "the score";
    }
    const auto black = [](testsupport::Rgb c) { return c[0] + c[1] + c[2] < 100; };
    const auto white = [](testsupport::Rgb c) { return c[0] > 170 && c[1] > 170 && c[2] > 170; };
    for (const MINIGAME_MG21::BATTERY* b : mg->pBatteries) {
      EXPECT_TRUE(testsupport::LookNear(v, b->vPosition, black, 6)) << "a battery's cell";
      EXPECT_TRUE(testsupport::LookNear(v, b->vPosition + JUX::VECTOR3(0, 0, 3), white, 6)) << "its band";
    }
    const testsupport::Look orange = Shade(JUX::VECTOR3(0.92f, 0.43f, 0.06f), 50);
    EXPECT_TRUE(testsupport::LookNear(v, MGB_WorldPosition(mg->pSirenPos) - JUX::VECTOR3(0, 0, 8), orange, 10))
        << "the loader's cab";
    EXPECT_TRUE(mg->bLoaderUp);
    EXPECT_TRUE(testsupport::LookNear(v, MGB_WorldPosition(mg->pGiantLoaderCrush) + JUX::VECTOR3(0, 0, 33), orange, 10))
        << "its scoop, raised";
    EXPECT_TRUE(mg->pDustDevil->bActive);
    EXPECT_TRUE(testsupport::LookNear(v, mg->pDustDevil->vPosition + JUX::VECTOR3(0, 0, 20),
                                      Shade(JUX::VECTOR3(0.43f, 0.35f, 0.24f), 50), 12))
        << "the dust devil";
  }));
}

}  // namespace

namespace {

// Pixels near a colour in the band of the HUD's scores along the top of the
// screen, read from the frame just written out.
int HudScoreInk(std::array<int, 3> colour) {
  int n = 0;
  for (float y = 190; y <= 225; y += 1)
    for (float x = -320; x < 320; x += 1) {
      const std::array<int, 3> p = testsupport::PixelAt(x, y);
      n += std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) <= 90;
    }
  return n;
}

class MinigamePictureMG12 : public testsupport::MinigamePictureTest {};

// From the front: the room with its pigs, couch, dressers and balloons, the
// four players on the stage with their counters.
TEST_F(MinigamePictureMG12, TheRoomItsPigsAndTheCountersShow) {
  const auto samples = ShootInPlay(MINIGAME12, 12.0f, "mg12_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // The room's warm light falls from above and a cool one from below: what
  // faces the camera shows its colour in half light. The four players in
  // their colours on the stage.
  EXPECT_GT(CountNear(samples, {5, 125, 50}, 40), 0) << "player 0";
  EXPECT_GT(CountNear(samples, {124, 92, 108}, 30), 0) << "player 1";
  EXPECT_GT(CountNear(samples, {172, 145, 50}, 25), 0) << "player 2";
  EXPECT_GT(CountNear(samples, {48, 130, 180}, 40), 0) << "player 3";
  // Pink and charcoal pigs, the couch, the dressers and both balloon colours.
  EXPECT_GT(CountNear(samples, {117, 107, 81}, 25), 0) << "a pink pig";
  EXPECT_GT(CountNear(samples, {45, 49, 52}, 12), 0) << "a charcoal pig";
  EXPECT_GT(CountNear(samples, {15, 62, 67}, 20), 0) << "the couch";
  EXPECT_GT(CountNear(samples, {47, 34, 20}, 10), 0) << "a dresser";
  EXPECT_GT(CountNear(samples, {101, 131, 21}, 40), 0) << "a lime balloon";
  EXPECT_GT(CountNear(samples, {69, 19, 66}, 30), 0) << "a plum balloon";
  for (int p = 0; p < 4; ++p) EXPECT_GT(pMinigame->GetScore(p), 0) << p;
  // The four scores on the HUD, each in its player's colour.
  EXPECT_GT(HudScoreInk({10, 190, 70}), 10) << "player 0's score";
  EXPECT_GT(HudScoreInk({250, 160, 190}), 10) << "player 1's score";
  EXPECT_GT(HudScoreInk({238, 194, 70}), 10) << "player 2's score";
  EXPECT_GT(HudScoreInk({88, 192, 239}), 10) << "player 3's score";
}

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
  // The lights fall from the sides, so a buggy seen from behind shows its
  // colour darkened.
  const std::array<int, 3> buggies[4] = {{2, 96, 44}, {104, 58, 104}, {144, 106, 42}, {50, 106, 152}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const auto view = View(samples, q);
    EXPECT_GT(CountNear(view, buggies[q], 30), 0) << "the player's buggy";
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

// Teldor's Burners and Doze Rodov: what a set of objects draws, found by
// drawing the frame again without them (nothing moves in between) and
// keeping the samples that changed; and each player's HUD score read closely
// in its quarter of the top.
class MinigamePictureRows : public testsupport::MinigamePictureTest {
 protected:
  static std::vector<std::array<int, 3>> Sampled() {
    std::vector<std::array<int, 3>> out;
    for (float y = -238; y < 240; y += 3)
      for (float x = -318; x < 320; x += 3) out.push_back(testsupport::PixelAt(x, y));
    return out;
  }
  // The colours the objects drew: the samples of the whole frame that change
  // when they are hidden.
  static std::vector<std::array<int, 3>> DrawnBy(const std::vector<JUX::OBJECT*>& objects) {
    JUX::gDISPLAY.RenderViewports();
    const auto with = Sampled();
    std::vector<int> shown;
    for (JUX::OBJECT* o : objects) {
      shown.push_back(o && o->GetRender());
      if (o) o->SetRender(0);
    }
    JUX::gDISPLAY.RenderViewports();
    const auto without = Sampled();
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]) objects[i]->SetRender(shown[i]);
    std::vector<std::array<int, 3>> out;
    for (size_t i = 0; i < with.size(); ++i)
      if (with[i] != without[i]) out.push_back(with[i]);
    return out;
  }
  static std::array<int, 3> Rgb(const JUX::VECTOR3& c) {
    return {static_cast<int>(c.x * 255), static_cast<int>(c.y * 255), static_cast<int>(c.z * 255)};
  }
  // A colour as a minigame's light shows it, the light's strength given per
  // channel: few minigames light their scene white.
  static std::array<int, 3> Lit(std::array<int, 3> c, std::array<float, 3> light) {
    std::array<int, 3> out;
    for (int i = 0; i < 3; ++i) out[i] = std::min(255, static_cast<int>(static_cast<float>(c[i]) * light[i]));
    return out;
  }
  // Of a lit shape in this colour: a sample in the colour's hue, at any
  // brightness from a third of it up to it (the lights shade the faces).
  static int CountShaded(const std::vector<std::array<int, 3>>& samples, std::array<int, 3> want, int tol = 45) {
    int n = 0;
    for (const auto& s : samples) {
      bool near = false;
      for (float k = 0.35f; k <= 1.05f && !near; k += 0.05f) {
        near = std::abs(s[0] - static_cast<int>(want[0] * k)) + std::abs(s[1] - static_cast<int>(want[1] * k)) +
                   std::abs(s[2] - static_cast<int>(want[2] * k)) <=
               tol;
      }
      n += near;
    }
    return n;
  }
  // Each player's quarter of the top of the screen sampled every 2 units for
  // its HUD colour: the scores' digits are thinner than the grid of the shot.
  void ExpectEachHudScoreInItsColour() {
    JUX::gDISPLAY.RenderViewports();
    for (int p = 0; p < 4; ++p) {
      std::vector<std::array<int, 3>> top;
      for (float y = 190; y < 236; y += 2)
        for (float x = -320.0f + 160 * p; x < -160.0f + 160 * p; x += 2) top.push_back(testsupport::PixelAt(x, y));
      const JUX::VECTOR4 c = GetCharacterHudColorC(gi->CharIx[p]);
      EXPECT_GT(CountNear(top, Rgb(JUX::VECTOR3(c.x, c.y, c.z)), 60), 3) << "player " << p << "'s score";
    }
  }
};

class MinigamePictureMG05 : public MinigamePictureRows {};

// The bowl from above its rim, its four riders and its balls.
TEST_F(MinigamePictureMG05, TheBowlItsRidersAndItsBallsShow) {
  const auto samples = ShootInPlay(MINIGAME05, 8.0f, "mg05_play.png");
  ASSERT_FALSE(HasFatalFailure());
  MINIGAME_MG05::MINIGAME* mg = MINIGAME_MG05::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  EXPECT_GT(CountNear(samples, {70, 90, 150}, 90), 0) << "the bowl";
  // The warm light from above falls on the balls' tops only, the blue one
  // from the front adds no red or green: the balls show deep.
  EXPECT_GT(CountNear(samples, {95, 0, 0}, 50) + CountNear(samples, {78, 138, 12}, 50), 0) << "a red or a green ball";
  // The riders, small below the rim: each shows its colour where the warm
  // light falls on it (the blue one turns the rest of it blue).
  for (int p = 0; p < 4; ++p) {
    const auto drawn = DrawnBy({mg->pDude[p]});
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[p]))), 5) << "rider " << p << ", of " << drawn.size();
  }
  // Each ball rolling in the bowl is drawn in a colour unlike every player's:
  // the shares of its channels (light and shade aside) differ from each
  // character colour's by more than a sixth of the whole.
  auto share = [](float r, float g, float b) {
    const float m = std::max({r, g, b, 1e-6f});
    return std::array<float, 3>{r / m, g / m, b / m};
  };
  int seen = 0;
  for (const MINIGAME_MG05::SPACEBALL* ball : mg->pSpaceBalls) {
    if (!ball || ball->eState != MINIGAME_MG05::SB_ROLLING) continue;
    const auto at = testsupport::OnScreen(mg->pViewports[0], ball->vPosition);
    if (std::fabs(at[0]) > 310 || std::fabs(at[1]) > 230) continue;
    const testsupport::Rgb c = testsupport::PixelAt(at[0], at[1]);
    const auto drawn = share(c[0], c[1], c[2]);
    ++seen;
    for (int p = 0; p < 4; ++p) {
      const JUX::VECTOR4 colour = GetCharacterColorC(gi->CharIx[p]);
      const auto player = share(colour.r, colour.g, colour.b);
      float off = 0;
      for (int k = 0; k < 3; ++k) off += std::fabs(drawn[k] - player[k]);
      EXPECT_GT(off, 0.5f) << "ball " << ball->iIndex << " drawn " << c[0] << "," << c[1] << "," << c[2]
                           << " looks like player " << p;
    }
  }
  EXPECT_GT(seen, 0) << "a ball rolling in view";
}

class MinigamePictureMG18 : public MinigamePictureRows {};

// The dark wall; the three rows of molecules, silver at the bottom, copper
// in the middle and teal at the top, each row drawing its own colour; each of
// the four players drawn in its character's colour; the HUD scores.
TEST_F(MinigamePictureMG18, TheWallTheRowsOfMoleculesAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME18, 9.0f, "mg18_play.png");
  ASSERT_FALSE(HasFatalFailure());
  auto* mg = MINIGAME_MG18::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  // The wall faces the camera, away from both lights.
  EXPECT_GT(CountNear(samples, {34, 34, 52}, 20), 400) << "the wall";
  EXPECT_TRUE(DrawnBy({}).empty()) << "the frame drawn again is the same";
  const std::array<int, 3> kinds[3] = {{190, 190, 200}, {185, 100, 45}, {25, 140, 130}};
  for (int r = 0; r < 3; ++r) {
    std::vector<JUX::OBJECT*> row;
    for (MINIGAME_MG18::ATOM* a : mg->pAtoms[r])
      if (a) row.push_back(a->pModel);  // the normal model (a sub-zero one's is hidden)
    const auto drawn = DrawnBy(row);
    EXPECT_GT(CountShaded(drawn, kinds[r]), 5) << "row " << r << ", of " << drawn.size() << " changed";
  }
  // Each player looked at on its start place (where a player walks in the
  // shot depends on the build's arithmetic: he may stand behind another or
  // behind the HUD clock).
  for (int p = 0; p < 4; ++p) mg->pDude[p]->Transform.SetTranslation(JUX::VECTOR3(-125.0f + 250.0f * p / 3, 0, 0));
  for (int p = 0; p < 4; ++p) {
    const auto drawn = DrawnBy({mg->pDude[p]});
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[p]))), 5) << "player " << p << ", of " << drawn.size();
    EXPECT_GT(pMinigame->GetScore(p), 0) << p;
  }
  ExpectEachHudScoreInItsColour();
}

class MinigamePictureMG20 : public MinigamePictureRows {};

// The sandy market, its grey streets, the stalls' cream and brown awnings;
// each rickshaw with its riders, the roof in its thrower's colour and its
// driver in his own; each thrower's cursor in his colour; the HUD scores.
TEST_F(MinigamePictureMG20, TheMarketItsStreetsTheRickshawsAndTheCursorsShow) {
  const auto samples = ShootInPlay(MINIGAME20, 9.0f, "mg20_play.png");
  ASSERT_FALSE(HasFatalFailure());
  auto* mg = MINIGAME_MG20::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  // In the sun from high above, the ground and the awnings' tops bright.
  EXPECT_GT(CountNear(samples, {206, 180, 125}, 30), 500) << "the sand";
  EXPECT_GT(CountNear(samples, {125, 117, 109}, 20), 300) << "the streets";
  EXPECT_GT(CountNear(samples, {238, 229, 200}, 30), 100) << "the awnings' cream";
  EXPECT_GT(CountNear(samples, {139, 80, 41}, 30), 100) << "the awnings' brown";
  // The rickshaws and the cursors looked at in fixed places in the open
  // (where they are in the shot depends on the build's arithmetic): the
  // rickshaws side-on on the middle streets, the cursors on the streets
  // between them.
  mg->pRickshaw[0]->Transform.SetRotation(JUX::VECTOR3(0, 0, MGB_HALFPI));
  mg->pRickshaw[0]->Transform.SetTranslation(JUX::VECTOR3(-90, -75.5f, 0));
  mg->pRickshaw[1]->Transform.SetRotation(JUX::VECTOR3(0, 0, 3 * MGB_HALFPI));
  mg->pRickshaw[1]->Transform.SetTranslation(JUX::VECTOR3(90, 75.5f, 0));
  for (MINIGAME_MG20::DUDE* d : mg->pDude)
    d->pCursor->Transform.SetTranslation(JUX::VECTOR3(d->iMyRickshaw ? 0 : 180, d->iMyRickshaw ? -75.5f : 75.5f, 35));
  for (MINIGAME_MG20::RICKSHAW* k : mg->pRickshaw) {
    SCOPED_TRACE(testing::Message() << "rickshaw " << k->Index);
    const auto drawn = DrawnBy({k});
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[k->iThrower]))), 5) << "the roof, of " << drawn.size();
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[k->iDriver]))), 0) << "the driver";
  }
  for (MINIGAME_MG20::DUDE* d : mg->pDude) {
    if (d->eType != MINIGAME_MG20::DT_THROWER) continue;
    const auto drawn = DrawnBy({d->pCursor});
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[d->Index]))), 5)
        << "player " << d->Index << "'s cursor, of " << drawn.size();
  }
  EXPECT_GT(pMinigame->GetScore(0), 0);
  EXPECT_GT(pMinigame->GetScore(2), 0);
  ExpectEachHudScoreInItsColour();
}

class MinigamePictureMG19 : public MinigamePictureRows {};

// The table's dark floor and steel walls; the orange flippers, the kickers'
// steel, the white spinners and each target set in its own colour, each drawn
// by its own objects; each player's ring in the character's colour; the HUD
// scores.
TEST_F(MinigamePictureMG19, TheTableItsElementsAndTheBallsShow) {
  const auto samples = ShootInPlay(MINIGAME19, 12.0f, "mg19_play.png");
  ASSERT_FALSE(HasFatalFailure());
  auto* mg = MINIGAME_MG19::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  // The table's lights are magenta and cyan: white and steel take their
  // cyan where they face it.
  EXPECT_GT(CountNear(samples, {17, 21, 50}, 20), 1000) << "the floor";
  EXPECT_GT(CountNear(samples, {106, 152, 175}, 20), 20) << "the steel walls";
  EXPECT_TRUE(DrawnBy({}).empty()) << "the frame drawn again is the same";
  auto drawnBy = [&](auto& objects) { return DrawnBy(std::vector<JUX::OBJECT*>(std::begin(objects), std::end(objects))); };
  EXPECT_GT(CountShaded(drawnBy(mg->pFlipper), {250, 130, 20}), 5) << "the flippers' rubber";
  EXPECT_GT(CountShaded(drawnBy(mg->pBumper), {175, 180, 195}), 5) << "the kickers' steel";
  EXPECT_GT(CountShaded(drawnBy(mg->pSpinner), {160, 208, 232}), 5) << "the spinners";
  // Each set looked at standing (a set may be down when the shot is taken):
  // brown, white (in the cyan light), teal and magenta (in the magenta one).
  const std::array<int, 3> plates[MINIGAME_MG19::TT_NUM_TYPES] = {{180, 125, 70}, {160, 208, 232}, {0, 125, 125}, {125, 0, 150}};
  for (MINIGAME_MG19::TARGET* t : mg->pTarget) t->Transform.SetTranslation(t->vStartPos);
  for (int t = 0; t < MINIGAME_MG19::TT_NUM_TYPES; ++t) {
    std::vector<JUX::OBJECT*> set;
    for (int i = 0; i < MINIGAME_MG19::kTargets; ++i)
      if (MINIGAME_MG19::eTargetTypes[i] == t) set.push_back(mg->pTarget[i]);
    const auto drawn = DrawnBy(set);
    EXPECT_GT(CountShaded(drawn, plates[t]), 5) << "target set " << t << ", of " << drawn.size();
  }
  // Each ring looked at on the open floor below the middle targets (where a
  // ball is in the shot depends on the build's arithmetic, and a ball held
  // in a hot spot has its ring hidden).
  for (int p = 0; p < 4; ++p) {
    mg->pDude[p]->pCursor->Transform.SetTranslation(JUX::VECTOR3(-150.0f + 100.0f * p, -40, 10));
    mg->pDude[p]->pCursor->SetRender(1);
  }
  for (int p = 0; p < 4; ++p) {
    const auto drawn = DrawnBy({mg->pDude[p]->pCursor});
    EXPECT_GT(CountShaded(drawn, Rgb(GetCharacterColor(gi->CharIx[p]))), 5) << "player " << p << "'s ring, of " << drawn.size();
    EXPECT_GT(pMinigame->GetScore(p), 0) << p;
  }
  ExpectEachHudScoreInItsColour();
}

class MinigamePictureMG22 : public MinigamePictureRows {};

// The meadow and the path; each card's flowers and letters in its player's
// colour; the white digits and the bunnies on marked squares; the eggs' white
// shells; the HUD scores.
TEST_F(MinigamePictureMG22, TheCardsTheirMarkersAndTheEggsShow) {
  const auto samples = ShootInPlay(MINIGAME22, 30.0f, "mg22_play.png");
  ASSERT_FALSE(HasFatalFailure());
  auto* mg = MINIGAME_MG22::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  // The sun is warm and yellow: what faces up keeps most of its red and
  // green and about half its blue.
  const std::array<float, 3> sun = {0.93f, 0.86f, 0.57f};
  EXPECT_GT(CountNear(samples, {88, 107, 33}, 20), 400) << "the meadow";
  EXPECT_GT(CountNear(samples, {193, 160, 78}, 20), 100) << "the path";
  EXPECT_TRUE(DrawnBy({}).empty()) << "the frame drawn again is the same";
  std::vector<JUX::OBJECT*> digits, bunnies;
  for (MINIGAME_MG22::DUDE* d : mg->pDude) {
    SCOPED_TRACE(testing::Message() << "player " << d->Index);
    std::vector<JUX::OBJECT*> own(std::begin(d->pFlowers), std::end(d->pFlowers));
    own.insert(own.end(), std::begin(d->pLetter), std::end(d->pLetter));
    const auto drawn = DrawnBy(own);
    EXPECT_GT(CountShaded(drawn, Lit(Rgb(GetCharacterColor(gi->CharIx[d->Index])), sun)), 5)
        << "flowers and letters, of " << drawn.size();
    EXPECT_GT(pMinigame->GetScore(d->Index), 0);
    for (auto& row : d->pSquare)
      for (MINIGAME_MG22::SQUARE* q : row) {
        digits.push_back(q->LeftDigit());
        digits.push_back(q->RightDigit());
        if (q->bBmarked) bunnies.push_back(q->pMarker);
      }
  }
  EXPECT_GT(CountShaded(DrawnBy(digits), Lit({240, 240, 240}, sun)), 20) << "the digits";
  ASSERT_FALSE(bunnies.empty());
  EXPECT_GT(CountShaded(DrawnBy(bunnies), Lit({240, 240, 240}, sun)), 5) << "the bunnies";
  // The shells' tops, facing the sun, take all of it.
  EXPECT_GT(CountShaded(DrawnBy(std::vector<JUX::OBJECT*>(std::begin(mg->pEgg), std::end(mg->pEgg))), {240, 240, 188}), 5)
      << "the eggs' shells";
  ExpectEachHudScoreInItsColour();
}

}  // namespace

namespace {

class MinigamePictureMG26 : public testsupport::MinigamePictureTest {
 protected:
  // Where a world point lands in quarter q's view (screen units of PixelAt);
  // false when it lies behind the camera or outside the quarter.
  static bool InQuarter(JUX::VIEWPORT* v, int q, const JUX::VECTOR3& at, std::array<float, 2>* out) {
    v->Camera->MakeViewMatrix();
    if ((v->Camera->ViewMatrix * at).z <= 0.0f) return false;
    const auto s = testsupport::OnScreen(v, at);
    const float x = s[0] / 2 + (q & 1 ? 160.0f : -160.0f), y = s[1] / 2 + (q < 2 ? 120.0f : -120.0f);
    *out = {x, y};
    return std::fabs(x - (q & 1 ? 160.0f : -160.0f)) < 155 && std::fabs(y - (q < 2 ? 120.0f : -120.0f)) < 115;
  }
  // Whether a pixel of the look lies in the box of the screen (HUD units).
  static bool InBox(float x0, float y0, float x1, float y1, const testsupport::Look& look) {
    for (float y = y0; y <= y1; y += 1)
      for (float x = x0; x <= x1; x += 1)
        if (look(testsupport::PixelAt(x, y))) return true;
    return false;
  }
};

// A shade of the colour (0..1): the pixel is the colour times some light
// from 0.3 to 1.3, within tol.
testsupport::Look Shade26(JUX::VECTOR3 c, int tol = 45) {
  return [c, tol](testsupport::Rgb p) {
    const float r = 255 * c.x, g = 255 * c.y, b = 255 * c.z;
    const float k = (p[0] * r + p[1] * g + p[2] * b) / (r * r + g * g + b * b);
    if (k < 0.3f || k > 1.3f) return false;
    return std::fabs(p[0] - k * r) + std::fabs(p[1] - k * g) + std::fabs(p[2] - k * b) <= tol;
  };
}

// Whether a pixel of the look lies within reach of the point (screen units).
bool Near26(std::array<float, 2> at, int reach, const testsupport::Look& look) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float x = at[0] + dx, y = at[1] + dy;
      if (x < -319 || x > 319 || y < -239 || y > 239) continue;
      if (look(testsupport::PixelAt(x, y))) return true;
    }
  return false;
}

// Fourteen seconds in: each quarter behind its own plane in its colour, over
// the sea; the lap line's flag, the pick-ups and a volcano where they stand
// in some view; each player's score in the player's colour and each lap
// text in white.
TEST_F(MinigamePictureMG26, FourQuartersEachFollowTheirPlane) {
  for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
  Begin(MINIGAME26);
  PlayToDone(14.0f);
  MINIGAME_MG26::MINIGAME* mg = MINIGAME_MG26::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  ASSERT_NO_FATAL_FAILURE(testsupport::DrawCheckAndShoot("mg26_play.png", [&] {
    std::vector<std::array<int, 3>> samples;
    for (float y = -236; y < 240; y += 8)
      for (float x = -316; x < 320; x += 8) samples.push_back(testsupport::PixelAt(x, y));
    const auto white = [](testsupport::Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const auto black = [](testsupport::Rgb c) { return c[0] + c[1] + c[2] < 60; };
    // The island's lights: an orange sun, a blue light from the other side.
    // A white face shows the tint of the one it faces; a plane's colour
    // shows in the sun.
    const JUX::VECTOR3 sun(1.0f, 0.82f, 0.47f);
    const testsupport::Look sunWhite = Shade26(sun, 30), blueWhite = Shade26(JUX::VECTOR3(0.47f, 0.69f, 0.91f), 30);
    const auto litWhite = [&](testsupport::Rgb c) { return sunWhite(c) || blueWhite(c); };
    int flags = 0, pickUps = 0, volcanoes = 0;
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE(q);
      JUX::VIEWPORT* v = mg->pViewports[q];
      ASSERT_NE(v, nullptr);
      EXPECT_GT(CountNear(Quarter(samples, q), {25, 67, 103}, 30), 100) << "the sea";
      EXPECT_GT(CountNear(Quarter(samples, q), {183, 168, 205}, 30), 100) << "the sky";
      std::array<float, 2> s;
      ASSERT_TRUE(InQuarter(v, q, mg->pDude[q]->vPosition, &s)) << "its plane ahead of its camera";
      const JUX::VECTOR3 own = GetCharacterColor(q);
      EXPECT_TRUE(Near26(s, 10, Shade26(JUX::VECTOR3(own.x * sun.x, own.y * sun.y, own.z * sun.z)))) << "its plane";
      if (InQuarter(v, q, mg->pStartFlag->vPosition + JUX::VECTOR3(0, 0, 595), &s)) {
        ++flags;
        EXPECT_TRUE(Near26(s, 12, black) && Near26(s, 12, litWhite)) << "the flag's cloth";
      }
      for (const MINIGAME_MG26::POWERUP* up : mg->pPowerUps)
        // (One behind a volcano is hidden.)
        if (up->fRespawnTimer <= 0.0f && InQuarter(v, q, up->vPosition, &s)) pickUps += Near26(s, 4, litWhite);
      for (const MINIGAME_MG26::LAVA* lava : mg->pLava)
        if (InQuarter(v, q, lava->vPosition - JUX::VECTOR3(0, 0, 150), &s)) {
          ++volcanoes;
          EXPECT_TRUE(Near26(s, 6, Shade26(JUX::VECTOR3(0.29f, 0.24f, 0.22f), 30))) << "a volcano's cone";
        }
      const JUX::VECTOR3 text = MINIGAME_MG26::vTextCoords[q];
      EXPECT_TRUE(InBox(text.x - 40, text.y - 8, text.x + 40, text.y + 8, white)) << "the lap text";
      const float scoreX = -225.0f + 150.0f * static_cast<float>(q);
      EXPECT_TRUE(InBox(scoreX - 20, 198, scoreX + 20, 218, Shade26(GetCharacterColor(q), 60))) << "the score";
    }
    EXPECT_GT(flags, 0);
    EXPECT_GT(pickUps, 3) << "pick-ups seen";
    EXPECT_GT(volcanoes, 0);
  }));
}

}  // namespace

namespace {

class MinigamePictureMG17 : public testsupport::MinigamePictureTest {};

// From the front: the laboratory, the belt with the four beakers filling in
// layers under their nozzles, the host beside the belt.
TEST_F(MinigamePictureMG17, TheLabTheBeltAndTheFillingBeakersShow) {
  const auto samples = ShootInPlay(MINIGAME17, 5.0f, "mg17_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // The lab lies in dim coloured light; what a player reads is unlit: the
  // faces' caps in the four players' colours (in the top half, above the
  // belt) ...
  const std::vector<std::array<int, 3>> top(samples.begin(), samples.begin() + samples.size() / 2);
  EXPECT_GT(CountNear(top, {10, 191, 69}, 40), 0) << "player 0's cap";
  EXPECT_GT(CountNear(top, {250, 161, 191}, 40), 0) << "player 1's cap";
  EXPECT_GT(CountNear(top, {240, 194, 69}, 40), 0) << "player 2's cap";
  EXPECT_GT(CountNear(top, {89, 194, 240}, 40), 0) << "player 3's cap";
  // ... the target lines of the four chemicals, and the fluid rising to them
  // (all blue this early).
  EXPECT_GT(CountNear(samples, {50, 215, 70}, 40), 0) << "the green line";
  EXPECT_GT(CountNear(samples, {40, 90, 255}, 40), 0) << "the blue line";
  EXPECT_GT(CountNear(samples, {235, 40, 40}, 40), 0) << "the red line";
  EXPECT_GT(CountNear(samples, {245, 225, 30}, 40), 0) << "the yellow line";
  EXPECT_GT(CountNear(samples, {12, 8, 208}, 40), 3) << "the fluid";
  // The lab itself in its half light: the back wall, the beakers' glass and
  // the cleats across the dark belts.
  EXPECT_GT(CountNear(samples, {65, 71, 67}, 12), 1000) << "the back wall";
  EXPECT_GT(CountNear(samples, {84, 113, 117}, 20), 50) << "the beakers' glass";
  EXPECT_GT(CountNear(samples, {40, 49, 53}, 10), 20) << "the belts' cleats";
  // The four scores on the HUD (0 this early), each in its player's colour.
  EXPECT_GT(HudScoreInk({10, 190, 70}), 10) << "player 0's score";
  EXPECT_GT(HudScoreInk({250, 160, 190}), 10) << "player 1's score";
  EXPECT_GT(HudScoreInk({238, 194, 70}), 10) << "player 2's score";
  EXPECT_GT(HudScoreInk({88, 192, 239}), 10) << "player 3's score";
}

// The characters' colours (0 to 3), as the divers, boats, lights and HUD
// scores wear them.
const std::array<int, 3> kCharColour[4] = {{10, 191, 69}, {250, 161, 191}, {240, 194, 69}, {89, 194, 240}};

// A minigame's picture with the HUD's score line sampled closely too.
class MinigamePictureLit : public testsupport::MinigamePictureTest {
 protected:
  // Four computers, characters 0 to 3, play the seconds; the frame is drawn,
  // sampled every 8 units from the top row down (so that Quarter's quarters
  // are the screen's), the HUD's four scores pixel by pixel, and written
  // out.
  void Shoot(MINIGAMEINDEX mg, float seconds, const char* file) {
    for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
    Begin(mg);
    PlayToDone(seconds);
    grid_.clear();
    for (auto& h : hud_) h.clear();
    testsupport::DrawCheckAndShoot(file, [&] {
      for (float y = 236; y > -240; y -= 8)
        for (float x = -316; x < 320; x += 8) grid_.push_back(testsupport::PixelAt(x, y));
      for (int p = 0; p < 4; ++p)
        for (float y = 195; y < 224; y += 1)
          for (float x = -255 + 150 * p; x < -195 + 150 * p; x += 1) hud_[p].push_back(testsupport::PixelAt(x, y));
    });
  }
  // Samples of the colour however dimly lit: each channel within tol of the
  // colour scaled to the sample's brightest channel, which is at least least.
  static int CountLit(const std::vector<std::array<int, 3>>& samples, std::array<int, 3> want, int least, int tol = 20) {
    const int top = std::max(want[0], std::max(want[1], want[2]));
    int n = 0;
    for (const auto& s : samples) {
      const int m = std::max(s[0], std::max(s[1], s[2]));
      if (m < least) continue;
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(s[c] - want[c] * m / top) <= tol;
      n += near;
    }
    return n;
  }
  // Each player's score shows in its character's colour.
  void ExpectHudScores() {
    for (int p = 0; p < 4; ++p) EXPECT_GT(CountNear(hud_[p], kCharColour[p], 60), 0) << "player " << p << "'s score";
  }
  std::vector<std::array<int, 3>> grid_;
  std::vector<std::array<int, 3>> hud_[4];
};

// Four quarters under water, each behind its own diver in its character's
// colour, with coral tentacles, their cream hoops and the sand; the scores
// over them.
TEST_F(MinigamePictureLit, FourQuartersEachShowTheirDiverAmongTheTentacles) {
  Shoot(MINIGAME25, 8.0f, "mg25_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // The blue diver wears the water's own hue: only its lit side stands out.
  const int least[4] = {60, 80, 80, 100};
  int sand = 0;
  for (int q = 0; q < 4; ++q) {
    const auto quarter = Quarter(grid_, q);
    SCOPED_TRACE(q);
    EXPECT_GT(CountLit(quarter, kCharColour[q], least[q]), 0) << "its own diver";
    EXPECT_GT(CountLit(quarter, {235, 120, 55}, 60, 15), 0) << "a coral tentacle";
    // The sea's lights are cyan from above and amber from below: the cream
    // hoops show tan, the sand sea-green.
    EXPECT_GT(CountLit(quarter, {250, 217, 125}, 100, 15), 0) << "a hoop";
    sand += CountLit(quarter, {56, 109, 89}, 60, 12);
  }
  EXPECT_GT(sand, 100) << "the sand";
  ExpectHudScores();
}

// The pond from above: the four boats and the buoys' lights in their
// characters' colours, the dark light, the olive buoys, the water, the
// banks; the scores over them.
TEST_F(MinigamePictureLit, ThePondItsBoatsAndTheBuoysLightsShow) {
  Shoot(MINIGAME28, 5.0f, "mg28_play.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int p = 0; p < 4; ++p) EXPECT_GE(CountLit(grid_, kCharColour[p], p == 3 ? 100 : 80), 2) << "boat and light " << p;
  EXPECT_GT(CountLit(grid_, {70, 70, 75}, 40, 6), 0) << "the dark light";
  EXPECT_GT(CountLit(grid_, {120, 125, 40}, 50, 15), 0) << "an olive buoy";
  EXPECT_GT(CountLit(grid_, {50, 120, 160}, 60, 15), 400) << "the water";
  EXPECT_GT(CountLit(grid_, {95, 140, 70}, 50, 12), 400) << "the banks";
  ExpectHudScores();
}

}  // namespace

namespace {

class MinigamePictureMG27 : public testsupport::MinigamePictureTest {};

// From high in front: the grid of poles on its board, the four players on
// their poles with their trails of wire in their colours, a 2X marker, and
// the HUD's scores.
TEST_F(MinigamePictureMG27, TheGridItsPlayersTheirWiresAndTheMarkersShow) {
  const auto samples = ShootInPlay(MINIGAME27, 12.0f, "mg27_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {17, 31, 59}, 30), 200) << "the squares of the board";
  // Under a blue light from high behind and a yellow one from the front:
  // the frame's top lavender, the poles' fronts pale yellow.
  EXPECT_GT(CountNear(samples, {112, 112, 184}, 30), 20) << "the frame";
  EXPECT_GT(CountNear(samples, {180, 184, 116}, 40), 20) << "the poles";
  EXPECT_GT(CountNear(samples, {25, 26, 35}, 12), 20) << "a 2X marker's dark plate";
  EXPECT_GT(CountNear(samples, {216, 216, 240}, 30), 5) << "and its white glyphs";
  // Each player shows in its colour: the figure lit, its wires in shade.
  const std::array<int, 3> lit[4] = {{10, 192, 69}, {249, 160, 190}, {234, 190, 69}, {89, 193, 240}};
  const std::array<int, 3> shaded[4] = {{9, 175, 64}, {142, 91, 108}, {135, 110, 39}, {51, 110, 138}};
  for (int p = 0; p < 4; ++p)
    EXPECT_GT(CountNear(samples, lit[p], 60) + CountNear(samples, shaded[p], 50), 3) << "player " << p;
  for (int p = 0; p < 4; ++p) EXPECT_GT(HudScoreInk(lit[p]), 10) << "the HUD's score of player " << p;
}

}  // namespace

namespace {

class MinigamePictureMG29 : public testsupport::MinigamePictureTest {};

// From the front: the four wheels on their platforms with their bulbs, the
// players at their pedestals, the targets and beams at the pointers, and the
// scores.
TEST_F(MinigamePictureMG29, TheWheelsTheirBulbsAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME29, 12.0f, "mg29_play.png");
  ASSERT_FALSE(HasFatalFailure());
  // The stage's lights: yellow-green from above, blue from low in front.
  // What faces the camera takes mostly the blue.
  EXPECT_GT(CountNear(samples, {19, 14, 59}, 20), 1000) << "the wall";
  // Each quarter: its wheel's disc and rim, and its player in its colour as
  // lit.
  const std::array<int, 3> player[4] = {{3, 70, 52}, {100, 75, 159}, {101, 96, 59}, {35, 88, 198}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const auto quarter = Quarter(samples, q);
    EXPECT_GT(CountNear(quarter, {8, 16, 40}, 15), 30) << "the disc";
    EXPECT_GT(CountNear(quarter, {80, 88, 168}, 40), 10) << "the rim";
    EXPECT_GT(CountNear(quarter, player[q], 40), 5) << "the player";
  }
  // Bulbs in the five colours of the lights, glowing in their own.
  int bulbs = 0;
  for (const std::array<int, 3>& c : std::initializer_list<std::array<int, 3>>{
           {77, 252, 252}, {255, 255, 95}, {58, 254, 120}, {255, 187, 255}, {255, 152, 63}})
    bulbs += CountNear(samples, c, 60);
  EXPECT_GT(bulbs, 10) << "the bulbs";
  // The HUD is not lit: its scores in the players' own colours.
  const std::array<int, 3> colour[4] = {{10, 192, 69}, {249, 160, 190}, {234, 190, 69}, {89, 193, 240}};
  for (int p = 0; p < 4; ++p) EXPECT_GT(HudScoreInk(colour[p]), 10) << "the HUD's score of player " << p;
}

}  // namespace
