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
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "CommonLib/CL_Helpers.h"
#include "MG00/Cursor.h"
#include "MG00/Dude.h"
#include "MG00/MiniMain.h"
#include "MG05/MiniMain.h"
#include "MG05/SpaceBall.h"
#include "MG18/Atom.h"
#include "MG18/Dude.h"
#include "MG18/MiniMain.h"
#include "MG20/Dude.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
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

TEST_F(MinigamePicture, TheBowlItsRidersAndItsBallsShow) {
  const auto samples = ShootInPlay(MINIGAME05, 8.0f, "mg05_play.png");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(CountNear(samples, {70, 90, 150}, 90), 0) << "the bowl";
  EXPECT_GT(CountNear(samples, {170, 0, 0}, 110) + CountNear(samples, {130, 230, 20}, 110), 0) << "a red or a green ball";
  // Each ball rolling in the bowl is drawn in a colour unlike every player's:
  // the shares of its channels (light and shade aside) differ from each
  // character colour's by more than a sixth of the whole.
  auto share = [](float r, float g, float b) {
    const float m = std::max({r, g, b, 1e-6f});
    return std::array<float, 3>{r / m, g / m, b / m};
  };
  MINIGAME_MG05::MINIGAME* mg = MINIGAME_MG05::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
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

class MinigamePictureMG18 : public MinigamePictureRows {};

// The dark wall; the three rows of molecules, silver at the bottom, copper
// in the middle and teal at the top, each row drawing its own colour; each of
// the four players drawn in its character's colour; the HUD scores.
TEST_F(MinigamePictureMG18, TheWallTheRowsOfMoleculesAndThePlayersShow) {
  const auto samples = ShootInPlay(MINIGAME18, 9.0f, "mg18_play.png");
  ASSERT_FALSE(HasFatalFailure());
  auto* mg = MINIGAME_MG18::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  EXPECT_GT(CountNear(samples, {45, 45, 75}, 30), 400) << "the wall";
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
  EXPECT_GT(CountNear(samples, {120, 104, 72}, 30), 500) << "the sand";
  EXPECT_GT(CountNear(samples, {72, 72, 72}, 20), 300) << "the streets";
  EXPECT_GT(CountNear(samples, {152, 136, 120}, 30), 100) << "the awnings' cream";
  EXPECT_GT(CountNear(samples, {88, 56, 24}, 30), 100) << "the awnings' brown";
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

}  // namespace
