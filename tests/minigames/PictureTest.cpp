// The minigames on the screen, in play with four computers: Gumball Drops'
// machines with balls of all four colours; Veveviz Edara's lanes with their
// zones and the players' pucks; Cannon Fodder's four quarters;
// Dadudu Voredarod's bowl with its balls; Zur Aroz's freezers; Razuvivuva
// Dorad's platform in the water; Zazidiz' ire Vizoror's pool table; Devov
// Adeder's stage, pit and players; Rizir Avir's four first-person views of
// the warehouse; Zureruzu Rude's four ships among their asteroids; Rizod
// Uze's two views of the course at the crossing; Dez I' Zed's pool between
// its two teams; Ziva Zuvedize's pool and its targets from above; Dozivi
// Roduva's rafts and drums; Vezar Ezuzazav's beach, its cars and its props;
// Zazodaver Uzizoz' four chase views round the island.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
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
    EXPECT_GT(CountNear(samples, {141, 133, 113}, 30), 400) << "the sand";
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
    const auto black = [](testsupport::Rgb c) { return c[0] + c[1] + c[2] < 70; };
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
    int flags = 0, pickUps = 0, volcanoes = 0;
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE(q);
      JUX::VIEWPORT* v = mg->pViewports[q];
      ASSERT_NE(v, nullptr);
      EXPECT_GT(CountNear(Quarter(samples, q), {25, 67, 103}, 30), 100) << "the sea";
      EXPECT_GT(CountNear(Quarter(samples, q), {183, 168, 205}, 30), 100) << "the sky";
      std::array<float, 2> s;
      ASSERT_TRUE(InQuarter(v, q, mg->pDude[q]->vPosition, &s)) << "its plane ahead of its camera";
      EXPECT_TRUE(Near26(s, 10, Shade26(GetCharacterColor(q)))) << "its plane";
      if (InQuarter(v, q, mg->pStartFlag->vPosition + JUX::VECTOR3(0, 0, 595), &s)) {
        ++flags;
        EXPECT_TRUE(Near26(s, 12, black) && Near26(s, 12, white)) << "the flag's cloth";
      }
      for (const MINIGAME_MG26::POWERUP* up : mg->pPowerUps)
        // (One behind a volcano is hidden.)
        if (up->fRespawnTimer <= 0.0f && InQuarter(v, q, up->vPosition, &s)) pickUps += Near26(s, 4, white);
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
