// What a person sees of a duel and of a visitor: the two duellists with their
// hands out, from the duel's camera beside them, and Pelko on the board
// beside a player. The frames are left in the build folder (board_duel.png,
// board_visitor.png) for a person to look at.
#include <string>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "tests/boardplay/BoardPlayFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ViewportLook.h"

namespace {

using namespace boardplay;
using testsupport::Look;
using testsupport::Rgb;

bool Red(Rgb c) { return c[0] > 80 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; }
bool Blue(Rgb c) { return c[2] > 80 && c[2] > 1.4 * c[0] && c[2] > 1.1 * c[1]; }
bool Cyan(Rgb c) { return c[1] > 120 && c[2] > 120 && c[0] < 0.6 * c[1]; }

constexpr BOARDCOORDS kA = {7, 10}, kB = {7, 11};

class Picture : public BoardPlay {
 protected:
  void SetUp() override {
    BoardPlay::SetUp();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
    MakeBoard(0);
    ClearIcons();
  }
  bool Near(const JUX::VECTOR3& at, const Look& look) { return testsupport::LookNear(b->ViewportPtr, at, look, 12); }
  JUX::VECTOR3 Body(int slot) {
    JUX::VECTOR3 at = b->DudeManager->GetDudePosition(slot);
    at.z += 12;
    return at;
  }
};

TEST_F(Picture, ADuelSeenFromBesideThePair) {
  Place(0, kA);
  Place(1, kB);
  b->CurDudeNum = 0;
  b->CurDudeTagged = 1;
  b->CurCursorCoords = kA;
  b->SetCursorState(STATE::CURSORSTATE_ROCKPAPERSCISSORS);
  ASSERT_TRUE(RunUntil([&] { return b->RPSState == BOARDMANAGER::RPSSTATE_DOINGCHOICE && b->RPSCameraTime > 1.0f; }, 20));
  testsupport::DrawCheckAndShoot("board_duel.png", [&] {
    EXPECT_TRUE(Near(Body(0), Red)) << "Tobrik";
    EXPECT_TRUE(Near(Body(1), Blue)) << "Lussa";
  });
}

TEST_F(Picture, AVisitorOnTheBoard) {
  b->DudeManager->InitDude(4, 7, -1);
  Board_SetSlotCharacter(4, 7);
  b->DudeManager->LoadModels();
  Place(4, kB);
  Place(0, kA);
  b->CurDudeNum = 4;
  b->SetCursorState(STATE::CURSORSTATE_SPAWNING);
  ASSERT_TRUE(RunWhile(STATE::CURSORSTATE_SPAWNING, 10));
  b->CursorState = STATE::CURSORSTATE_NULL;
  JUX::CAMERA* cam = b->BoardCamera;
  const JUX::VECTOR3 at = Board_SquarePosition(kB);
  cam->LookVector = at;
  cam->Position = at + JUX::VECTOR3(-120, -200, 180);
  Frame();
  testsupport::DrawCheckAndShoot("board_visitor.png", [&] { EXPECT_TRUE(Near(Body(4), Cyan)) << "Pelko"; });
}

}  // namespace
