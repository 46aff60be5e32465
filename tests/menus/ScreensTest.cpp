// The menu host, the shared menu models, the figures and the credits, and the
// screenshots a person looks at.
#include <cmath>

#include "CommonLib/CL_FontManager.h"
#include "MenuLib/MenuCredits.h"
#include "MenuLib/MenuDude.h"
#include "MenuLib/MenuHelpers.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "tests/menus/MenuWorld.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace menutest {
namespace {

using MM = MENUMAIN;

// These cases test the menus at two levels. Some build a figure or the credits alone and step its
// Move by hand, while others walk the shell to a real screen and inspect or draw it. Stand-alone
// objects get their input through Hold and then Pads: Hold schedules a state for the next field,
// and Pads waits for that field before reading the controllers. A held state lasts until the next
// Hold, so one Hold can serve a whole loop of moves.
class Screens : public MenuWorld {
 protected:
  // The pads' state into the controller manager without a shell frame.
  void Pads(float dt) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ControllerManager->UpdateControllers(dt);
  }
  void Hold(int pad, u16 buttons, int y = 0) {
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, testsupport::PadState(buttons, 0, y));
  }
};

TEST_F(Screens, TheMenuModelsLoadOnceAndTheLastEntryStaysEmpty) {
  LoadMenuObjects();
  ASSERT_TRUE(MenuObjectsLoaded());
  // A snapshot of the pointers: a second load that built the models again would put different
  // addresses in the table.
  JUX::OBJECT* first[BSHELL_NUMBEROF];
  for (int i = 0; i < BSHELL_NUMBEROF; ++i) first[i] = MenuObjects[i];
  for (int i = 0; i < BSHELL_GIFTDOOR_GIFTDOOR; ++i) EXPECT_NE(MenuObjects[i], nullptr) << "entry " << i;
  EXPECT_EQ(MenuObjects[BSHELL_GIFTDOOR_GIFTDOOR], nullptr);
  LoadMenuObjects();
  for (int i = 0; i < BSHELL_NUMBEROF; ++i) EXPECT_EQ(MenuObjects[i], first[i]);
  // Every figure is animated; a clone is the caller's own.
  for (int c = 0; c < 6; ++c) {
    // The cast relies on the six figures standing consecutively in the enum, starting at
    // BSHELL_COMMON_C0.
    JUX::ANIMCONTROL* a = GetMenuObjectAnim(static_cast<BSHELL>(BSHELL_COMMON_C0 + c));
    ASSERT_NE(a, nullptr);
    a->Delete();
  }
  EXPECT_EQ(GetMenuObjectAnim(BSHELL_COMMON_SIGNUPPASSPORT), nullptr) << "not animated";
  FreeMenuObjects();
  EXPECT_FALSE(MenuObjectsLoaded());
  for (JUX::OBJECT* o : MenuObjects) EXPECT_EQ(o, nullptr);
  // A lookup after the free must give null, not a clone of a model that has gone.
  EXPECT_EQ(GetMenuObjectAnim(BSHELL_COMMON_C0), nullptr);
}

TEST_F(Screens, AFigurePlaysARequestedAnimationWhenItsLoopEnds) {
  LoadMenuObjects();
  MENUDUDE dude;
  dude.Init(CHARIX_DRAVO, 0);
  ASSERT_NE(dude.acDude, nullptr);
  EXPECT_NE(dude.acDude->FindName("Cube")->GetNodeFlags() & JUX::NODEFLAG_HIDDEN, 0u) << "the helper box is hidden";
  dude.StartDudeAnim(MENUDUDE::DUDEANIM_PICKME);
  dude.SetNextDudeAnim(MENUDUDE::DUDEANIM_PICKME);
  // The speed may lie 15 percent either side of 0.5 (0.5 * 0.85 = 0.425, 0.5 * 1.15 = 0.575), so
  // the timing below divides by the figure's own speed.
  EXPECT_GE(dude.acSpeed, 0.425f);
  EXPECT_LE(dude.acSpeed, 0.575f);
  const float pickMe = dude.AnimEndTime;
  EXPECT_GT(pickMe, 0.5f) << "the tracks have real lengths";
  // Asking for the loop that plays changes nothing: it loops on.
  for (int i = 0; i < 200; ++i) dude.Move(kFrame);
  EXPECT_EQ(dude.CurDudeAnim, MENUDUDE::DUDEANIM_PICKME);
  // Cheering asked for: it waits for the end of the current loop.
  dude.SetNextDudeAnim(MENUDUDE::DUDEANIM_EXCITE);
  // Track time left, turned into real seconds: 1.0 left on the track at speed 0.5 takes 2 seconds,
  // or 120 frames.
  const float left = (pickMe - dude.acDude->GetTime()) / dude.acSpeed;
  int frames = 0;
  while (dude.CurDudeAnim == MENUDUDE::DUDEANIM_PICKME && frames < 600) {
    dude.Move(kFrame);
    ++frames;
  }
  // The switch can happen only on a whole Move, hence the slack of two frames.
  EXPECT_NEAR(frames * kFrame, left, 2 * kFrame);
  EXPECT_EQ(dude.CurDudeAnim, MENUDUDE::DUDEANIM_EXCITE);
  EXPECT_EQ(dude.NextDudeAnim, MENUDUDE::DUDEANIM_IDLE) << "cheering plays once";
  EXPECT_EQ(dude.acDude->Track, MENUDUDE::DUDEANIMTRACK_EXCITE);
  EXPECT_NE(dude.AnimEndTime, pickMe);
  // The frame count runs on from the first loop, so 1200 caps both waits together.
  while (dude.CurDudeAnim == MENUDUDE::DUDEANIM_EXCITE && frames < 1200) {
    dude.Move(kFrame);
    ++frames;
  }
  EXPECT_EQ(dude.CurDudeAnim, MENUDUDE::DUDEANIM_IDLE);
  EXPECT_EQ(dude.IsDone(), 1);
  // A hidden figure stands still.
  dude.SetRender(0);
  const float t = dude.acDude->GetTime();
  dude.Move(kFrame);
  EXPECT_EQ(dude.acDude->GetTime(), t);
}

TEST_F(Screens, TheCreditsWaitScrollAndEndByThemselves) {
  MENUCREDITS credits;
  EXPECT_FLOAT_EQ(credits.CurrentY, 188.0f);
  // 195 rows: headings of two sizes and lines, 28 to 70 units apart.
  EXPECT_GT(credits.LastY, 195 * 28.0f);
  int frames = 0;
  // The cap of 400 seconds ends the loop if the credits never finish. Even 195 rows at 70 units
  // need about 307 seconds, so a proper run fits.
  while (!credits.IsDone() && frames < 60 * 400) {
    Pads(kFrame);
    credits.Move(kFrame);
    ++frames;
    // 110 frames are 1.83 seconds, just inside the hold.
    if (frames == 110) { EXPECT_FLOAT_EQ(credits.CurrentY, 188.0f) << "held for two seconds"; }
  }
  ASSERT_TRUE(credits.IsDone());
  // Two seconds of hold, then the way from 188 to 240 past the last line at 45 units a second. A
  // LastY of 5460 would give 2 + 5512 / 45, about 124.5 seconds.
  const float expected = 2.0f + (credits.LastY + 240.0f - 188.0f) / 45.0f;
  EXPECT_NEAR(frames * kFrame, expected, 0.1f);
}

TEST_F(Screens, TheCreditsScrollByHandBackToTheFirstLineAndFadeAtTheEdges) {
  MENUCREDITS credits;
  // Pad 2 is the computer's: its stick scrolls, its d-pad does not.
  CL_ControllerManager->SetIsHuman(2, 0);
  Hold(2, 0, 100);
  for (int i = 0; i < 60; ++i) {
    Pads(kFrame);
    credits.Move(kFrame);
  }
  EXPECT_NEAR(credits.CurrentY, 188.0f + 240.0f, 6.0f) << "a second of stick up";
  Hold(2, PAD_BUTTON_UP);
  // Ends the opening hold at once, so the automatic scroll runs during the next 30 frames. It
  // alone gives 22.5 units; a d-pad that counted would show up as a larger move.
  credits.HoldTime = 0.0f;
  const float before = credits.CurrentY;
  for (int i = 0; i < 30; ++i) {
    Pads(kFrame);
    credits.Move(kFrame);
  }
  EXPECT_NEAR(credits.CurrentY, before + 45.0f * 0.5f, 1.0f) << "only the automatic scroll";
  Hold(2, 0, -100);
  // The text is about 262 units past its start here. Four seconds bring it back and keep the stick
  // pushing against the limit.
  for (int i = 0; i < 240; ++i) {
    Pads(kFrame);
    credits.Move(kFrame);
  }
  EXPECT_FLOAT_EQ(credits.CurrentY, 188.0f) << "never before the first line";
  EXPECT_FALSE(credits.IsDone());
  // The band: a line 129 units from the middle is half faded, beyond 144 hidden.
  Hold(2, 0);
  Pads(kFrame);
  // A running hold stops the automatic scroll, and Move(0) then recomputes the fade at exactly the
  // position set here.
  credits.HoldTime = 1.0f;
  // A line's distance from the middle is CurrentY + LineY - 24; solved for CurrentY, this puts the
  // first line at 129.
  credits.CurrentY = 129.0f - credits.LineY[0] + 24.0f;
  credits.Move(0.0f);
  EXPECT_NEAR(credits.fsText[0]->GetColorScaleAlpha(), 0.5f, 0.01f);
  credits.CurrentY = 150.0f - credits.LineY[0] + 24.0f;
  credits.Move(0.0f);
  EXPECT_FALSE(credits.fsText[0]->GetRender());
  // Distance 0: the line hidden by the step before must be switched on again, at full strength.
  credits.CurrentY = 24.0f - credits.LineY[0];
  credits.Move(0.0f);
  EXPECT_TRUE(credits.fsText[0]->GetRender());
  EXPECT_FLOAT_EQ(credits.fsText[0]->GetColorScaleAlpha(), 1.0f);
  // A from any pad leaves.
  Hold(3, PAD_BUTTON_A);
  Pads(kFrame);
  credits.Move(kFrame);
  EXPECT_TRUE(credits.IsDone());
}

TEST_F(Screens, TheSwitcherIsNotDrawnWhilePausedAndResultsZeroAndThreeBothStartTheBoard) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  MENUBASE* base = shell->MenuManager->MenuBase;
  // A child that counts its draws.
  struct Counter : JUX::OBJECT {
    int draws = 0;
    void Render(unsigned int) override { ++draws; }
  };
  auto* counter = new Counter;
  *base += counter;
  gi->PauseFlags = PAUSEMODE_PAUSED;
  base->Render(0);
  EXPECT_EQ(counter->draws, 0);
  gi->PauseFlags = PAUSEMODE_PAUSED | PAUSEMODE_MEMCARD;
  base->Render(0);
  EXPECT_EQ(counter->draws, 1);
  // The shell frames at the end of this case need the pause lifted.
  gi->PauseFlags = 0;
  *base -= counter;
  // Taken off the base first, so that the base keeps no pointer to a deleted child.
  counter->Delete();
  for (int result : {0, 3}) {
    SCOPED_TRACE(result);
    base->MenuMain->IsDone = 1;
    base->MenuMain->Result = result;
    // Clears the dimming begun by the previous result, so each pass has to start its own. The last
    // one is left to run through to the board.
    base->DimMode = MENUBASE::DIMMODE_NONE;
    base->Move(kFrame);
    EXPECT_EQ(base->DimMode, MENUBASE::DIMMODE_DOWN);
    EXPECT_EQ(base->DimTo, MENUBASE::DIMTO_BOARD);
  }
  ASSERT_TRUE(RunUntil([&] { return gi->GameState == GAMESTATE_BOARD; }, 60));
  EXPECT_EQ(gi->PlayState, PLAYSTATE_BOARDGAME);
}

TEST_F(Screens, TheSkyTurnsAnEighthOfATurnAndStops) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  JUX::OBJECT* sky = Main()->Sky;
  ASSERT_NE(sky, nullptr);
  // Reads the turn back from the first row of the rotation matrix; with this sign the sky's turn
  // comes out negative.
  auto angle = [&] { return -std::atan2(sky->Transform.m[0].y, sky->Transform.m[0].x); };
  Frames(60);
  EXPECT_LT(angle(), 0.0f);
  EXPECT_GT(angle(), -0.02f) << "a radian in 150 seconds";
  // 160 seconds in coarse steps. An eighth of a turn at 1/150 radian a second takes about 118, so
  // the remaining time shows that the sky stops.
  for (int i = 0; i < 2400; ++i) Frame(1.0f / 15.0f);
  EXPECT_NEAR(angle(), -3.14159265f / 4.0f, 0.01f);
}

// The main menu's title stands 180 to the right of the centre: its ink where
// the menu puts it lies that far right of its ink when placed at the centre.
TEST_F(Screens, TheMainMenusTitleStandsOverTheMenuAtX180) {
  testsupport::DrawWithGL();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  Frames(30);
  CL_SHADOWFONTSTRING* title = Main()->fsTitle;
  ASSERT_NE(title, nullptr);
  // The leftmost column, in screen units, that the title changes.
  auto leftEdge = [&] {
    // Seven heights around the title's own y of 164.8, enough to meet its letters without reading
    // every row.
    constexpr int kRows[] = {150, 155, 160, 165, 170, 175, 180};
    std::array<int, 3> with[640][7];
    JUX::gDISPLAY.RenderViewports();
    for (int x = 0; x < 640; ++x)
      for (int r = 0; r < 7; ++r) with[x][r] = testsupport::PixelAt(x - 320.0f, kRows[r]);
    // Drawn with and then without the title, with no frame in between, so a pixel that differs
    // belongs to the title. It is shown again before the search, which may return early.
    MenuShow(title, 0);
    JUX::gDISPLAY.RenderViewports();
    MenuShow(title, 1);
    for (int x = 0; x < 640; ++x)
      for (int r = 0; r < 7; ++r)
        if (testsupport::PixelAt(x - 320.0f, kRows[r]) != with[x][r]) return x - 320.0f;
    // No pixel differed: a value far off the screen, which fails the check that the centred title
    // starts left of 0.
    return 1000.0f;
  };
  const JUX::VECTOR3 at = title->Transform.GetTranslation();
  const float there = leftEdge();
  // Only x changes, so the same rows cut through the same parts of the letters in both
  // measurements.
  title->Transform.SetTranslation(0.0f, at.y, at.z);
  Frame();
  const float centred = leftEdge();
  ASSERT_LT(centred, 0.0f) << "the title is drawn";
  EXPECT_NEAR(there - centred, 180.0f, 2.0f);
  EXPECT_NEAR(at.y, 164.8f, 0.01f);
}

// ---- Screenshots of the four screens, for a person to look at.
TEST_F(Screens, ScreenshotsOfTheMainMenuNameEntryCharacterSelectionAndCredits) {
  testsupport::DrawWithGL();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  Frames(30);
  testsupport::DrawCheckAndShoot("menus_main.png", [] {
    EXPECT_TRUE(testsupport::InkAt(179.0f, 122.0f)) << "the first entry's frame";
  });
  ChooseEntry(0);
  ASSERT_TRUE(RunUntil([&] { return CardsTakeInput(); }));
  Tap(1, PAD_BUTTON_A);  // a second player joins
  // Down from the blank turns the wheel to A, so pad 0's card shows a letter in the picture.
  Tap(0, PAD_BUTTON_DOWN);
  Frames(10);
  testsupport::DrawCheckAndShoot("menus_nameentry.png", [] {
    EXPECT_TRUE(testsupport::InkAt(-157.0f, 80.0f)) << "pad 0's passport";
  });
  Tap(0, PAD_BUTTON_A);
  Tap(1, PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return InMode(MM::MAINMODE_CHARSELECT_HUMAN); }));
  // Seat 0 has chosen and seat 1 is still moving, so the picture shows both states.
  Tap(0, PAD_BUTTON_A);
  Tap(1, PAD_BUTTON_RIGHT);
  Frames(30);
  testsupport::DrawCheckAndShoot("menus_charselect.png", [] {
    EXPECT_TRUE(testsupport::InkAt(-241.0f, -108.0f + 24.0f)) << "seat 0's cursor";
  });
  // ToMainMenu waits for the title, so the credits picture starts from a new shell.
  Fresh();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  Tap(0, PAD_BUTTON_X);
  ASSERT_EQ(Main()->Mode, MM::MAINMODE_CREDITS);
  // Five seconds cover the two of hold and about 135 units of scrolling, so the picture shows the
  // list under way.
  Frames(60 * 5);
  testsupport::DrawCheckAndShoot("menus_credits.png", [] {});
}

}  // namespace
}  // namespace menutest
