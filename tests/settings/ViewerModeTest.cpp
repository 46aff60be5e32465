// The debug viewer: its per-slot state from the viewport manager, and the
// free camera steered by a scripted pad.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_ViewerMode.h"
#include "SettingsFixture.h"

using namespace settingstest;

namespace {

constexpr VIEWPORTSLOT kSlot = static_cast<VIEWPORTSLOT>(1);  // a split-screen slot nobody uses here

class Viewer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootOnce(); }
  void SetUp() override {
    RestAllPads();
    CL_ViewportManager->GetNewViewport(kSlot, 0);  // camera at (0, 100, 0) looking at the origin
    cam = CL_ViewportManager->GetViewportCamera(kSlot);
    ASSERT_NE(cam, nullptr);
    ViewerMode_Reset(kSlot);
    Frame();
  }
  void TearDown() override {
    CL_ViewportManager->FreeViewport(kSlot);
    ViewerMode_Reset(kSlot);
    RestAllPads();
    Frame();
  }
  // The pad holds the state for a frame; then the viewer moves by dt.
  void Steer(const PADStatus& s, float dt) {
    Hold(0, s);
    Frame();
    ViewerMode_MoveCamera(kSlot, dt, 0);
  }
  JUX::VECTOR3 View() const { return cam->LookVector - cam->Position; }

  JUX::CAMERA* cam = nullptr;
};

TEST_F(Viewer, EverySlotStartsAtTheNormalSpeedAndModeAndSlotsWithoutACameraAreLeftAlone) {
  for (int s = 0; s < kNumViewportSlots; ++s) {
    EXPECT_FLOAT_EQ(ViewerMode_GetSpeed(static_cast<VIEWPORTSLOT>(s)), 120.0f) << s;
    EXPECT_FLOAT_EQ(ViewerMode_GetCurrentSpeed(static_cast<VIEWPORTSLOT>(s)), 1.0f) << s;
    EXPECT_EQ(ViewerMode_GetMode(static_cast<VIEWPORTSLOT>(s)), VIEWERMODE_NORMAL) << s;
  }
  ViewerMode_SetMode(kSlot, VIEWERMODE_FLIGHT);
  EXPECT_EQ(ViewerMode_GetMode(kSlot), VIEWERMODE_FLIGHT);
  ViewerMode_Reset(kSlot);
  EXPECT_EQ(ViewerMode_GetMode(kSlot), VIEWERMODE_NORMAL);
  // A slot without a camera (a flat one, or none at all) is left alone, as is
  // a pad that does not exist.
  ViewerMode_MoveCamera(VIEWPORTSLOT_SETTINGS, 1.0f, 0);
  ViewerMode_MoveCamera(static_cast<VIEWPORTSLOT>(29), 1.0f, 0);
  ViewerMode_MoveCamera(kSlot, 1.0f, 4);
  EXPECT_FLOAT_EQ(cam->Position.y, 100.0f);
}

TEST_F(Viewer, TheMainStickWalksAndStepsOnTheGroundCarryingTheLookPoint) {
  Steer(Pad(0, 0, 87), 0.5f);  // full forward for half a second
  EXPECT_NEAR(cam->Position.y, 100.0f - 60.0f, 1e-3f);
  EXPECT_NEAR(cam->Position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(View().Length(), 100.0f, 1e-3f);
  EXPECT_NEAR(cam->LookVector.y, 40.0f - 100.0f, 1e-3f);
  // Facing -Y, a step right goes towards -X.
  Steer(Pad(0, 87, 0), 0.25f);
  EXPECT_NEAR(cam->Position.x, -30.0f, 1e-3f);
  EXPECT_NEAR(cam->Position.z, 0.0f, 1e-3f);
  // Inside the dead zone nothing moves.
  const JUX::VECTOR3 before = cam->Position;
  Steer(Pad(0, 30, -30), 1.0f);
  EXPECT_NEAR((cam->Position - before).Length(), 0.0f, 1e-4f);
}

TEST_F(Viewer, TheCStickTurnsRightAndTiltsButNeverPastStraightDown) {
  Steer(Pad(0, 0, 0, 87, 0), 1.0f);  // right: 1.2 rad clockwise seen from above
  const JUX::VECTOR3 v = View();
  EXPECT_NEAR(GetZAngle(v.x, v.y), std::fmod(3.14159265f + 1.2f, 6.2831853f), 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);

  // Stick up tilts the view down, in steps, until it would reach the vertical.
  float lastZ = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Steer(Pad(0, 0, 0, 0, 87), 0.1f);
    const JUX::VECTOR3 w = View();
    EXPECT_LE(w.z, lastZ + 1e-4f);
    const float horizontal = std::sqrt(w.x * w.x + w.y * w.y);
    EXPECT_GT(horizontal, 1e-3f) << i;  // never straight down
    lastZ = w.z;
  }
  EXPECT_LT(lastZ, -90.0f);
}

TEST_F(Viewer, TriggersSetTheSpeedTheDPadLiftsAndWidens) {
  Steer(Pad(PAD_TRIGGER_R), 0.0f);
  EXPECT_FLOAT_EQ(ViewerMode_GetSpeed(kSlot), 240.0f);
  EXPECT_FLOAT_EQ(ViewerMode_GetCurrentSpeed(kSlot), 2.0f);
  Steer(Pad(0), 0.0f);
  Steer(Pad(PAD_TRIGGER_L), 0.0f);
  Steer(Pad(0), 0.0f);
  Steer(Pad(PAD_TRIGGER_L), 0.0f);
  EXPECT_FLOAT_EQ(ViewerMode_GetSpeed(kSlot), 60.0f);

  Steer(Pad(PAD_BUTTON_UP), 2.0f);  // held: up by dt x 0.25 x s
  EXPECT_NEAR(cam->Position.z, 30.0f, 1e-3f);
  EXPECT_NEAR(cam->LookVector.z, 30.0f, 1e-3f);
  Steer(Pad(PAD_BUTTON_UP | PAD_BUTTON_DOWN), 2.0f);  // both: down wins
  EXPECT_NEAR(cam->Position.z, 0.0f, 1e-3f);

  JUX::VIEWPORT* vp = CL_ViewportManager->ViewportArray[kSlot];
  const float fov = vp->FOV;
  Steer(Pad(0), 0.0f);
  Steer(Pad(PAD_BUTTON_RIGHT), 0.0f);  // pressed: wider by s x 0.1 / 120
  EXPECT_NEAR(vp->FOV, fov + 0.05f, 1e-5f);
  Steer(Pad(PAD_BUTTON_RIGHT), 0.0f);  // held, not pressed again
  EXPECT_NEAR(vp->FOV, fov + 0.05f, 1e-5f);
}

TEST_F(Viewer, InFlightTheCameraDriftsAlongTheViewAndTheStickSteersTheLookPoint) {
  ViewerMode_SetMode(kSlot, VIEWERMODE_FLIGHT);
  Steer(Pad(0), 1.0f);  // at rest: 0.3 x s units a second forward
  EXPECT_NEAR(cam->Position.y, 100.0f - 36.0f, 1e-3f);
  EXPECT_NEAR(cam->LookVector.y, -36.0f, 1e-3f);
  Steer(Pad(0, 87, 0), 0.5f);  // the look point moves right (towards -X) only
  EXPECT_NEAR(cam->LookVector.x, -90.0f, 1e-2f);
  EXPECT_NEAR(cam->Position.x, 0.0f, 1e-2f);
  Steer(Pad(0, 0, 87), 0.25f);  // main stick up lowers the look point
  EXPECT_LT(cam->LookVector.z, -29.0f);
}

}  // namespace
