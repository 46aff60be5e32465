// Each deck as it reaches the screen, seen from high above the stern: the
// floor tiles, the ship's railing, the ocean, a door in its colour with its
// favour token and the pieces on their starts show in their own colours. The
// frames are left in the build folder (board_deck0.png to board_deck4.png)
// for a person to look at.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CommonLib/CL_NumberWheels.h"
#include "CommonLib/CL_Trinket.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ViewportLook.h"

namespace {

using testsupport::Look;
using testsupport::Rgb;

bool Red(Rgb c) { return c[0] > 80 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; }
bool Green(Rgb c) { return c[1] > 80 && c[1] > 1.4 * c[0] && c[1] > 1.4 * c[2]; }
bool Blue(Rgb c) { return c[2] > 80 && c[2] > 1.4 * c[0] && c[2] > 1.1 * c[1]; }
bool Yellow(Rgb c) { return c[0] > 100 && c[1] > 90 && c[2] < 0.6 * c[1]; }
bool White(Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; }
bool Sea(Rgb c) { return c[2] > c[0] + 40 && c[2] > c[1]; }
const Look kDoorColour[3] = {Red, Green, Blue};
// The pieces of characters 0 to 3, as the test disc paints them.
const Look kPieceColour[4] = {Red, Blue, Green, Yellow};

class BoardPictureTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
  }
  // The board shown and moved a few frames, the camera high above the stern.
  void ShowDeck(int deck) {
    MakeBoard(deck);
    board_->Start();
    board_->Show(1);
    JUX::VIEWPORT* v = board_->ViewportPtr;
    ASSERT_NE(v, nullptr);
    // Far enough to take in the widest deck with its ship.
    v->Set(v->Left, v->Right, v->Top, v->Bottom, v->ZNear, 5000.0f, v->FOV, v->Flags, v->Aspect);
    for (int f = 0; f < 10; ++f) CL_ViewportManager->Move(1.0f / 60);
    // Placed after the frames: the tour's camera flies while they run.
    JUX::CAMERA* cam = board_->BoardCamera;
    cam->Type = JUX::CAMERA_LOOKAT;
    cam->Position = JUX::VECTOR3(0, -700, 2300);
    cam->LookVector = JUX::VECTOR3(0, 10, 0);
  }
  std::array<float, 2> OnScreen(const JUX::VECTOR3& at) { return testsupport::OnScreen(board_->ViewportPtr, at); }
  bool Near(const JUX::VECTOR3& at, const Look& look, int reach = 3) {
    return testsupport::LookNear(board_->ViewportPtr, at, look, reach);
  }
  // The first coloured door in a north wall, in row order.
  BOARDSQUARE* NorthDoor() {
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* s = board_->BoardSquare[r][c];
        if (s->GetBoardTileIndex() == BOARDTILE_D1 && s->GetDoorColor() >= 0) return s;
      }
    return nullptr;
  }
  // An open floor square with nothing on it.
  BOARDCOORDS PlainFloor() {
    for (int r = 2; r < g_NumBoardRows - 2; ++r)
      for (int c = 2; c < g_NumBoardCols - 2; ++c)
        if (board_->IsEmptySquare({r, c}, 1) && board_->BoardSquare[r][c]->GetBoardTileModelIndex() == BOARDTILEMODEL_FLOOR0 &&
            board_->BoardSquare[r][c]->GetCursorType() == BOARDCURSORTYPE_NULL)
          return {r, c};
    return {-1, -1};
  }
};

TEST_F(BoardPictureTest, EachDeckShowsItsBoard) {
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    ShowDeck(deck);
    BOARDSQUARE* door = NorthDoor();
    ASSERT_NE(door, nullptr);
    const BOARDCOORDS floor = PlainFloor();
    ASSERT_GE(floor.Row, 0);
    const std::string file = "board_deck" + std::to_string(deck) + ".png";
    testsupport::DrawCheckAndShoot(file.c_str(), [&] {
      EXPECT_TRUE(Near(JUX::VECTOR3(0, 18.0f * g_NumBoardRows + 200, -5), Sea)) << "the ocean beyond the bow rail";
      EXPECT_TRUE(Near(JUX::VECTOR3(0, -18.0f * g_NumBoardRows - 200, -5), Sea)) << "the ocean beyond the stern rail";
      // The railing of the first row: white and red in turn.
      const JUX::VECTOR3 rail0 = Board_SquarePosition(0, 4), rail1 = Board_SquarePosition(0, 5);
      EXPECT_TRUE(Near(JUX::VECTOR3(rail0.x, rail0.y + 14, 18), White)) << "white railing";
      EXPECT_TRUE(Near(JUX::VECTOR3(rail1.x, rail1.y + 14, 18), Red)) << "red railing";
      const JUX::VECTOR3 f = Board_SquarePosition(floor);
      const Rgb plank = testsupport::PixelAt(OnScreen(JUX::VECTOR3(f.x, f.y, 1))[0], OnScreen(JUX::VECTOR3(f.x, f.y, 1))[1]);
      EXPECT_TRUE(plank[0] > 120 && plank[1] > 120 && !Sea(plank)) << "a floor plank at " << floor.Row << "," << floor.Col;
      // The door's leaf in its colour, and its favour token above the room behind it.
      const int k = door->GetDoorColor();
      const JUX::VECTOR3 d = Board_SquarePosition(door->Row, door->Col);
      EXPECT_TRUE(Near(JUX::VECTOR3(d.x, d.y + 16, 30), kDoorColour[k])) << "door of colour " << k;
      EXPECT_TRUE(Near(JUX::VECTOR3(d.x, d.y + 36, 72.0f + (deck == 4 ? 13 : 0)), kDoorColour[k], 5)) << "favour " << k;
      for (int p = 0; p < 4; ++p) {
        // The tour borrows slot 0's square while it shows a page; the pieces stand on their starts.
        const JUX::VECTOR3 at = Board_SquarePosition(board_->StartDudeCoords[p]);
        EXPECT_TRUE(Near(JUX::VECTOR3(at.x, at.y, 18), kPieceColour[p])) << "piece " << p;
      }
    });
  }
}

// The ocean's waves roll on: beyond the bow the sea, pictured a quarter of a
// second apart with the camera held still, shows its crests elsewhere.
TEST_F(BoardPictureTest, TheOceansWavesMoveBetweenTwoPictures) {
  ShowDeck(0);
  hud_->HideUserStrings();  // the tour's texts would lie over the sea
  const JUX::CAMERA held = *board_->BoardCamera;
  const float beyondBow = 18.0f * g_NumBoardRows + 60;
  auto picture = [&](const char* file) {
    std::vector<Rgb> sea;
    testsupport::DrawCheckAndShoot(file, [&] {
      for (float y = beyondBow; y < beyondBow + 300; y += 6)
        for (float x = -300; x <= 300; x += 6) {
          const auto at = OnScreen({x, y, -5});
          if (at[0] > -318 && at[0] < 318 && at[1] > -238 && at[1] < 238) sea.push_back(testsupport::PixelAt(at[0], at[1]));
        }
    });
    return sea;
  };
  const std::vector<Rgb> before = picture("board_ocean-0.png");
  for (int f = 0; f < 15; ++f) CL_ViewportManager->Move(1.0f / 60);
  *board_->BoardCamera = held;
  hud_->HideUserStrings();
  const std::vector<Rgb> after = picture("board_ocean-1.png");
  ASSERT_EQ(before.size(), after.size());
  int sea = 0, changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    sea += Sea(before[i]);
    changed += Sea(before[i]) && Sea(after[i]) && std::abs(before[i][1] - after[i][1]) > 40;
  }
  EXPECT_GT(sea, static_cast<int>(before.size()) * 9 / 10) << "the sea fills the view beyond the bow";
  EXPECT_GT(changed, sea / 6) << "crests where the deep water was, and the other way round";
}

// A credit coin turns as it floats: its wheels read the same from the back
// as from the front, not as a mirror picture.
TEST_F(BoardPictureTest, ACreditCoinReadsTheSameFromEitherSide) {
  ShowDeck(2);
  BOARDSQUARE* square = nullptr;
  for (int r = 0; r < g_NumBoardRows && !square; ++r)
    for (int c = 0; c < g_NumBoardCols && !square; ++c) {
      BOARDSQUARE* s = board_->BoardSquare[r][c];
      if (s->GetType() == BOARDSQUARETYPE_CREDIT && s->GetBoardIconPointer()) square = s;
    }
  ASSERT_NE(square, nullptr);
  BOARDICON* coin = square->GetBoardIconPointer();
  ASSERT_NE(coin->pCreditNumbersBack, nullptr);
  const JUX::VECTOR3 at = Board_SquarePosition(square->Row, square->Col);
  // The digit faces' middle: the coin floats 14 over the square, its frame 9
  // up the coin.
  const float faceZ = at.z + 23;
  hud_->HideUserStrings();  // the tour's texts would lie over the coin
  // The coin still, turned by turn, seen square on from the south: where
  // the three faces show glyph ink.
  auto look = [&](float turn, const char* file) {
    for (NUMBERGROUP* wheels : {coin->pCreditNumbersFront, coin->pCreditNumbersBack}) {
      // Each wheel on its digit at once (the group would turn them in turn).
      wheels->SetDigits(123, 1);
      for (int i = 0; i < wheels->iNumNumbers; ++i) wheels->pNumbers[i]->Move(0);
    }
    coin->objIconParent->Transform.SetIdentity();
    coin->objIcon->Transform.SetRotation(0, 0, turn);
    coin->objIcon->Transform.SetTranslation(0, 0, 14);
    coin->pDigitHolder->Transform.SetRotation(0, 0, 0);
    coin->pDigitHolder->Transform.SetTranslation(0, 0, 9);
    JUX::CAMERA* cam = board_->BoardCamera;
    cam->Position = JUX::VECTOR3(at.x, at.y - 60, faceZ + 2);
    cam->LookVector = JUX::VECTOR3(at.x, at.y, faceZ);
    std::vector<bool> ink;
    testsupport::DrawCheckAndShoot(file, [&] {
      for (float x = -6.5f; x <= 6.5f; x += 0.5f)
        for (float z = -2.5f; z <= 2.5f; z += 0.5f) ink.push_back(Near(JUX::VECTOR3(at.x + x, at.y - 2.5f, faceZ + z), White, 0));
    });
    return ink;
  };
  const std::vector<bool> front = look(0, "board_credit_front.png");
  const std::vector<bool> back = look(3.14159265f, "board_credit_back.png");
  const auto inked = std::count(front.begin(), front.end(), true);
  EXPECT_GT(inked, 20) << "the glyphs show";
  EXPECT_LT(inked, static_cast<long>(front.size()) - 20) << "between the glyphs' dark faces";
  EXPECT_EQ(front, back);
}

}  // namespace
