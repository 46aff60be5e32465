// The HUD and the player cards over the generated test disc: the tree the HUD
// builds, the clock dial and its warnings, the scores, what Show puts up for
// each game state, the demo-mode quit, the countdown, the card slides, the
// hypnodisc choice, the cards' bulbs, credits, favour counts and effect texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_MGBaseHud.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/ai.h"
#include "Sdk/dvd.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/hud/HudFixture.h"

namespace {

using hudtest::HudTest;
using hudtest::Text;

// Drives one HUD from outside and reads the answers off its nodes: render flags, matrices, texts
// and a few plain members. The hud_ and gi_ used throughout come from the fixture. What Show goes
// by, such as the game state, the current minigame and the practice flag, is set on gi_ before
// Show is called. The clock gets its time through SetTime, while Move takes a step in seconds and
// runs the pulse, the dial's animation, the demo timer and the countdown.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

// ---- The tree ----

TEST_F(HudTest, TheTreeHangsInTheHudSlotInItsDrawingOrder) {
  EXPECT_EQ(hud_->ViewportPtr, CL_ViewportManager->ViewportArray[VIEWPORTSLOT_HUD]);
  ASSERT_NE(hud_->ViewportPtr, nullptr);
  EXPECT_TRUE(hud_->ViewportPtr->Flags & JUX::VIEWPORT_ORTHO);
  // Building the HUD leaves its viewport disabled; Show(1) sets this flag and Show(0) clears it
  // again.
  EXPECT_FALSE(hud_->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED);

  // The whole sibling chain is compared in order, so a node that is added, lost or moved in the
  // tree has to be entered here at the same place.
  std::vector<JUX::NODE*> want = {hud_->ObjectsBehindScores, hud_->objPlayersHolder};
  for (auto* s : hud_->fsUserString) want.push_back(s);
  for (auto* s : hud_->fsScoreString) want.push_back(s);
  want.push_back(hud_->fsTime);
  want.push_back(hud_->CL_ButtonHelpPractice);
  want.push_back(hud_->CL_ButtonHelpAttract);
  want.push_back(hud_->fsCountdown);
  for (auto* h : hud_->CL_ButtonHelp) want.push_back(h);
  want.push_back(hud_->pTimerHolder);
  std::vector<JUX::NODE*> got;
  for (JUX::NODE* c = hud_->Child(); c; c = c->Sibling()) got.push_back(c);
  EXPECT_EQ(got, want);
  // The walk above stops at the first null, so this check tells a member that was never built from
  // one that hangs in the wrong place.
  for (JUX::NODE* n : want) EXPECT_NE(n, nullptr);
  EXPECT_EQ(hud_->HUDCardQuad, hud_->objPlayersHolder->Child());
  // The dial hangs in the holder (through an instance wrapper when it is a model root).
  JUX::NODE* dial = hud_->pTimerHolder->Child();
  ASSERT_NE(dial, nullptr);
  if (dial != hud_->pTimer) { EXPECT_EQ(dial->Child(), hud_->pTimer); }
  for (auto* s : hud_->fsUserString) EXPECT_FALSE(s->GetRender());
  EXPECT_NEAR(hud_->pTimerHolder->Transform(0, 0), 0.66f, 1e-6f);

  // The dial's eight digits are found and hidden.
  for (JUX::OBJECT* d : hud_->pTimerDigit) {
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->GetRender());
  }
  EXPECT_EQ(hud_->pTimerAnim, hud_->pTimer);

  // Loading again builds nothing more.
  const int children = hud_->GetNumChildren();
  hud_->Load();
  EXPECT_EQ(hud_->GetNumChildren(), children);
}

// The statement runs in a child process, so the cleared controller and the freed viewport do not
// reach this one. The child must die with the given text on stderr; a crash for another reason
// does not pass.
TEST_F(HudTest, ADialThatIsNotAnimatedStopsTheProgram) {
  // The renderer runs threads of its own: the child starts afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The asset manager has no animation controller for a still model.
  EXPECT_DEATH(
      {
        CL_AssetManager->CommonAssetArray[BCOMMON_COMMON_HUDTIMER].AnimCtrlPtr = nullptr;
        CL_ViewportManager->FreeViewport(VIEWPORTSLOT_HUD);
        new CL_HUDMANAGER;
      },
      "checked cast to ANIMCONTROL");
}

// The times cross two warnings, the expiry and the way back to 30, and neither SetTime nor Move
// may follow a null digit on the way.
TEST_F(HudTest, ADialWithoutItsDigitNodesRunsWithoutThem) {
  for (JUX::OBJECT*& d : hud_->pTimerDigit) d = nullptr;
  for (float t : {5.05f, 3.05f, 0.05f, -1.0f, 30.0f}) {
    hud_->SetTime(t);
    hud_->Move(kFrame);
  }
  // The expiry set at 0.05 is taken back by the last time, 30.
  EXPECT_FALSE(hud_->bTimeExpired);
}

TEST_F(HudTest, ObjectsBehindScoresComeAndGoAndNullIsIgnored) {
  auto* o = new JUX::OBJECT;
  hud_->AddObjectBehindScores(o);
  hud_->AddObjectBehindScores(nullptr);
  EXPECT_EQ(hud_->ObjectsBehindScores->Child(), o);
  EXPECT_EQ(hud_->ObjectsBehindScores->GetNumChildren(), 1);
  hud_->RemoveObjectBehindScores(o);
  hud_->RemoveObjectBehindScores(nullptr);
  EXPECT_EQ(hud_->ObjectsBehindScores->Child(), nullptr);
  // Removing only unhooks the object from the tree, so the test that made it still has to delete
  // it.
  o->Delete();
}

// ---- The clock ----

int ShownDigit(CL_HUDMANAGER* hud) {
  // Gives the index of the one digit that shows, -1 for none and -2 for several, so two digits on
  // top of each other fail a test that expects one or none. The index is one below the digit's
  // face: 4 means "5".
  int shown = -1, count = 0;
  for (int d = 0; d < HUD_NUMTIMERDIGITS; ++d)
    if (hud->pTimerDigit[d]->GetRender()) shown = d, ++count;
  return count > 1 ? -2 : shown;
}

TEST_F(HudTest, EachOfTheLastFiveSecondsWarnsOnceWithItsDigit) {
  hud_->SetTime(20.0f);
  EXPECT_EQ(ShownDigit(hud_), -1);
  EXPECT_TRUE(hud_->pHandBig->GetRender());

  hud_->SetTime(5.05f);
  EXPECT_EQ(ShownDigit(hud_), 4);  // "5"
  EXPECT_TRUE(hud_->WarningsDone[5]);
  // A warning sets the wave to a full 2 pi and Move lets it fall, so finding 2 pi again after a
  // Move proves that a new warning was given.
  EXPECT_FLOAT_EQ(hud_->fTimerWave, 2 * kPi);
  EXPECT_FALSE(hud_->pHandBig->GetRender());
  EXPECT_FALSE(hud_->pHandSmall->GetRender());

  // The pulse runs down; the later calls within the same second give no new
  // warning, so it is not restarted.
  hud_->Move(0.1f);
  const float wave = hud_->fTimerWave;
  EXPECT_LT(wave, 2 * kPi);
  // 4.11 still belongs to the warning given at 5.05, while 4.05 below brings the next one: the
  // change lies a little above the whole second, not on it.
  for (float t : {4.95f, 4.5f, 4.11f}) hud_->SetTime(t);
  EXPECT_FLOAT_EQ(hud_->fTimerWave, wave);
  EXPECT_EQ(ShownDigit(hud_), 4);

  hud_->SetTime(4.05f);
  EXPECT_EQ(ShownDigit(hud_), 3);  // "4"
  EXPECT_FLOAT_EQ(hud_->fTimerWave, 2 * kPi);
  EXPECT_FALSE(hud_->bTimeExpired);

  // Back above five seconds every warning is forgotten: a restarted clock warns again.
  hud_->SetTime(30.0f);
  for (int w : hud_->WarningsDone) EXPECT_EQ(w, 0);
  EXPECT_EQ(ShownDigit(hud_), -1);
  hud_->SetTime(5.05f);
  EXPECT_EQ(ShownDigit(hud_), 4);
}

// The limits sit a tenth off the round numbers: 0.15 still runs and 0.05 has expired, -1.85 shows
// and -1.95 does not. NaN has to land on the expired side although it compares false with
// everything, and 1e30 either way is far outside an int, where a plain cast would be undefined.
TEST_F(HudTest, TheClockExpiresAtZeroAndHidesBelowMinusOnePointNine) {
  struct Case {
    float t;
    bool shown, expired;
  } cases[] = {{0.15f, true, false}, {0.05f, true, true}, {-1.0f, true, true}, {-1.85f, true, true},
               {-1.95f, false, true}, {-2.0f, false, true}, {NAN, false, true}, {-1e30f, false, true},
               {1e30f, true, false}};
  // One HUD takes the times in this order, so the last row also checks that the dial, the text and
  // the expiry come back from the hidden state.
  for (const Case& c : cases) {
    hud_->SetTime(c.t);
    EXPECT_EQ(hud_->pTimer->GetRender() != 0, c.shown) << c.t;
    EXPECT_EQ(hud_->fsTime->GetRender() != 0, c.shown) << c.t;
    EXPECT_EQ(hud_->bTimeExpired != 0, c.expired) << c.t;
  }
}

TEST_F(HudTest, TheHandsShowTheSecondsAndTheExpiredDialRunsItsAnimation) {
  // 29.95 reads 30: the small hand stands at 30 x 3 - 90 = 0 degrees and the
  // big hand 0.05 of a turn back.
  hud_->SetTime(29.95f);
  EXPECT_NEAR(hud_->pHandSmall->Transform(0, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(hud_->pHandSmall->Transform(0, 1), 0.0f, 1e-5f);
  // The big hand's turn is the distance up to the next whole second: 30 - 29.95 = 0.05 of a turn,
  // or 18 degrees, with a cosine of about 0.951.
  const float big = -0.05f * 2 * kPi;
  EXPECT_NEAR(hud_->pHandBig->Transform(0, 0), std::cos(big), 1e-4f);
  // 40.25 reads 41: 33 degrees, and a positive turn about Z takes +Y towards +X.
  hud_->SetTime(40.25f);
  const float small41 = (41 * 3 - 90) * kPi / 180;
  EXPECT_NEAR(hud_->pHandSmall->Transform(1, 0), std::sin(small41), 1e-5f);
  // Here the distance is 41 - 40.25 = 0.75 of a turn, 270 degrees back, so the cosine is 0.
  EXPECT_NEAR(hud_->pHandBig->Transform(0, 0), std::cos(-0.75f * 2 * kPi), 1e-4f);

  // While time is left, Move holds the dial's animation at 0 however long the step. After the
  // expiry the steps add up, 0.5 + 0.25 = 0.75, and a new time above zero rewinds it at the next
  // Move.
  hud_->Move(0.5f);
  EXPECT_FLOAT_EQ(hud_->pTimerAnim->GetTime(), 0.0f);
  hud_->SetTime(0.05f);
  hud_->Move(0.5f);
  hud_->Move(0.25f);
  EXPECT_FLOAT_EQ(hud_->pTimerAnim->GetTime(), 0.75f);
  EXPECT_FALSE(hud_->pTimerDigit[0]->GetRender());
  // The small hand rests at -90 degrees, the big one at its start.
  EXPECT_NEAR(hud_->pHandSmall->Transform(0, 0), 0.0f, 1e-5f);
  EXPECT_NEAR(hud_->pHandBig->Transform(0, 0), 1.0f, 1e-5f);
  hud_->SetTime(10.0f);
  hud_->Move(kFrame);
  EXPECT_FLOAT_EQ(hud_->pTimerAnim->GetTime(), 0.0f);
}

TEST_F(HudTest, TheDialPulsesForAboutEightTenthsOfASecondAtAWarning) {
  hud_->SetTime(3.05f);
  float biggest = 1.0f;
  int frames = 0;
  // The limit of 600 frames makes a wave that never runs out fail the count below instead of
  // hanging the test.
  while (hud_->fTimerWave > 0.0f && frames < 600) {
    hud_->Move(kFrame);
    biggest = std::max(biggest, hud_->pTimer->Transform(0, 0));
    ++frames;
  }
  // The wave falls by 8 a second: 6.283 / 8 is 0.785 seconds or 47.1 frames, so the 48th frame
  // ends it.
  EXPECT_NEAR(frames, 48, 2);  // 2 pi / 8 seconds
  EXPECT_NEAR(biggest, 1.25f, 0.01f);
  hud_->Move(kFrame);
  EXPECT_FLOAT_EQ(hud_->pTimer->Transform(0, 0), 1.0f);
}

TEST_F(HudTest, WarningsAndTheExpiryAreHeard) {
  if (!hudtest::AudioAvailable()) GTEST_SKIP() << "no common sounds";
  // Eight seconds is above the warning range, so no warning counts as given when 5.05 arrives.
  hud_->SetTime(8.0f);
  EXPECT_GT(hudtest::LoudnessAfter([&] { hud_->SetTime(5.05f); }), 0.0);
  CL_AudioManager->StopAllSounds();
  // A measurement with nothing done takes up what is left of the first warning, so the silence
  // checked next belongs to the quiet calls alone.
  hudtest::LoudnessAfter([] {});
  EXPECT_EQ(hudtest::LoudnessAfter([&] {
              for (float t : {4.95f, 4.5f, 4.11f}) hud_->SetTime(t);
            }),
            0.0);
  EXPECT_GT(hudtest::LoudnessAfter([&] { hud_->SetTime(0.05f); }), 0.0);
}

// ---- Scores ----

TEST_F(HudTest, TheHighScoreMarksGoToEveryoneWithTheBestScoreOfAtLeastOne) {
  // The rows cover a best score of 0, a tie for first place, the lowest score that earns a mark, a
  // best of 0 among negative scores, and a tie of all four.
  struct Case {
    std::vector<int> scores, marks;
  } cases[] = {{{0, 0, 0, 0}, {0, 0, 0, 0}},  {{3, 7, 7, 1}, {0, 1, 1, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}},
               {{-4, -2, 0, -1}, {0, 0, 0, 0}}, {{5, 5, 5, 5}, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    hud_->SetScores(c.scores.data());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(hud_->GetScore(i), c.scores[i]);
      EXPECT_EQ(hud_->IsHighScore[i], c.marks[i]) << "player " << i;
    }
  }
  hud_->ResetScores();
  hud_->SetScore(2, 9);
  EXPECT_EQ(hud_->IsHighScore[2], 1);
  // A single SetScore works out the marks of the others too: 10 for player 0 takes the mark from
  // player 2, who has 9.
  hud_->SetScore(0, 10);
  EXPECT_EQ(hud_->IsHighScore[2], 0);
  EXPECT_EQ(hud_->IsHighScore[0], 1);
  // Players out of range change nothing and read 0.
  hud_->SetScore(4, 99);
  hud_->SetScore(-1, 99);
  EXPECT_EQ(hud_->GetScore(4), 0);
  EXPECT_EQ(hud_->GetScore(-1), 0);
  EXPECT_EQ(hud_->IsHighScore[0], 1);
  // A null array is ignored, so player 0 keeps the 10 set above.
  hud_->SetScores(nullptr);
  EXPECT_EQ(hud_->GetScore(0), 10);
  hud_->ResetScores();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hud_->GetScore(i), 0);
}

// ---- Button hints ----

TEST_F(HudTest, ButtonHintsShowWithTheirButtonAndTextAndHide) {
  for (auto* h : hud_->CL_ButtonHelp) EXPECT_FALSE(h->GetRender());
  // Row 3 of a node's matrix holds its place: (3, 0) is x and (3, 1) is y.
  EXPECT_FLOAT_EQ(hud_->CL_ButtonHelp[0]->Transform(3, 0), ButtonHelpCoords[BUTTONHELP_POS_LEFT][0]);
  EXPECT_FLOAT_EQ(hud_->CL_ButtonHelp[2]->Transform(3, 0), ButtonHelpCoords[BUTTONHELP_POS_RIGHT][0]);
  EXPECT_FLOAT_EQ(hud_->CL_ButtonHelpPractice->Transform(3, 1), 180.0f);
  EXPECT_NE(Text(hud_->CL_ButtonHelpPractice->GetCaptionPtr()).find("end practice"), std::string::npos);
  EXPECT_NE(Text(hud_->CL_ButtonHelpAttract->GetCaptionPtr()).find("End Demo Mode"), std::string::npos);

  // The hex escape ends at the '<'. A digit or a letter from a to f straight after \x0c would be
  // read as part of the escape.
  hud_->SetButtonHelp(1, CONTROLLERBUTTON_CA, "\x0c<F2>cancel");
  EXPECT_TRUE(hud_->CL_ButtonHelp[1]->GetRender());
  EXPECT_EQ(Text(hud_->CL_ButtonHelp[1]->GetCaptionPtr()), "\x0c<F2>cancel");
  const std::string glyph = Text(hud_->CL_ButtonHelp[1]->GetButtonPtr());
  hud_->SetButtonHelp(0, CONTROLLERBUTTON_A1, nullptr);
  EXPECT_TRUE(hud_->CL_ButtonHelp[0]->GetRender());
  EXPECT_NE(Text(hud_->CL_ButtonHelp[0]->GetButtonPtr()), glyph);
  // Without a text the caption stays.
  EXPECT_NE(Text(hud_->CL_ButtonHelp[0]->GetCaptionPtr()).find("play"), std::string::npos);

  // The null button hides the hint of the given index and leaves its neighbours alone: hint 1
  // stays up.
  hud_->SetButtonHelp(0, CONTROLLERBUTTON_NULL, nullptr);
  EXPECT_FALSE(hud_->CL_ButtonHelp[0]->GetRender());
  EXPECT_TRUE(hud_->CL_ButtonHelp[1]->GetRender());
  // With this call hints 1 and 2 are both up, so the call with -1 has something to hide.
  hud_->SetButtonHelp(2, CONTROLLERBUTTON_A1, nullptr);
  // Index -1 hides all three, whatever else is asked; indexes past the three do nothing.
  hud_->SetButtonHelp(-1, CONTROLLERBUTTON_A1, "\x0c<F2>play");
  for (auto* h : hud_->CL_ButtonHelp) EXPECT_FALSE(h->GetRender());
  hud_->SetButtonHelp(3, CONTROLLERBUTTON_A1, "x");
  for (auto* h : hud_->CL_ButtonHelp) EXPECT_FALSE(h->GetRender());
}

// ---- Show ----

TEST_F(HudTest, OnTheBoardTheCardsShowAndTheClockDoesNot) {
  gi_->SetGameState(GAMESTATE_BOARD);
  hud_->Show(1);
  EXPECT_TRUE(hud_->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED);
  EXPECT_TRUE(hud_->HUDCardQuad->GetRender());
  EXPECT_TRUE(hud_->objPlayersHolder->GetRender());
  EXPECT_FALSE(hud_->pTimerHolder->GetRender());
  EXPECT_FALSE(hud_->fsTime->GetRender());
  EXPECT_FALSE(hud_->CL_ButtonHelpPractice->GetRender());
  EXPECT_FALSE(hud_->CL_ButtonHelpAttract->GetRender());
  EXPECT_FLOAT_EQ(hud_->fsTime->Transform(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(hud_->fsTime->Transform(3, 1), -176.0f);
  hud_->Show(0);
  EXPECT_FALSE(hud_->ViewportPtr->Flags & JUX::VIEWPORT_ENABLED);
  EXPECT_FALSE(hud_->HUDCardQuad->GetRender());
}

TEST_F(HudTest, InAMinigameTheClockShowsAsTheMinigameWantsIt) {
  gi_->SetGameState(GAMESTATE_MINIGAME);
  gi_->SetPlayState(PLAYSTATE_MINIGAMES);
  struct Case {
    int mg;
    bool text, dial;
  } cases[] = {{0, true, true}, {1, false, false}, {11, false, false}, {21, true, false},
               {22, false, false}, {26, true, false}, {29, true, true}};
  // The same HUD goes through all the rows, so Show must set both flags afresh: minigame 1 hides
  // what 0 showed, and 29 brings back the dial that 26 left hidden.
  for (const Case& c : cases) {
    gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(c.mg));
    hud_->Show(1);
    EXPECT_EQ(hud_->fsTime->GetRender() != 0, c.text) << c.mg;
    EXPECT_EQ(hud_->pTimerHolder->GetRender() != 0, c.dial) << c.mg;
    EXPECT_FALSE(hud_->HUDCardQuad->GetRender());
    // Entries 0 and 1 of the minigame's coordinates place the dial's holder and entry 16 gives the
    // x of the time text, whose y stays at -176.
    const float* coords = gi_->GetMinigameHUDCoords(static_cast<MINIGAMEINDEX>(c.mg));
    ASSERT_NE(coords, nullptr);
    EXPECT_FLOAT_EQ(hud_->pTimerHolder->Transform(3, 0), coords[0]) << c.mg;
    EXPECT_FLOAT_EQ(hud_->pTimerHolder->Transform(3, 1), coords[1]) << c.mg;
    EXPECT_FLOAT_EQ(hud_->fsTime->Transform(3, 0), coords[16]) << c.mg;
    EXPECT_FLOAT_EQ(hud_->fsTime->Transform(3, 1), -176.0f);
  }
}

TEST_F(HudTest, APracticeGameLeavesTheClockWhereItWas) {
  gi_->SetGameState(GAMESTATE_MINIGAME);
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(3));
  hud_->Show(1);
  // The normal game 3 has placed the clock. The practice Show for game 7 must not write a new
  // place, so the coordinates are compared exactly.
  const JUX::VECTOR3 before = hud_->pTimerHolder->Transform.GetTranslation();
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(7));
  gi_->SetIsPractice(1);
  hud_->Show(1);
  const JUX::VECTOR3 after = hud_->pTimerHolder->Transform.GetTranslation();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_FALSE(hud_->HUDCardQuad->GetRender());
  EXPECT_TRUE(hud_->CL_ButtonHelpPractice->GetRender());
  EXPECT_FALSE(hud_->CL_ButtonHelpAttract->GetRender());
  gi_->SetIsPractice(0);
  hud_->Show(1);
  EXPECT_FALSE(hud_->CL_ButtonHelpPractice->GetRender());
}

TEST_F(HudTest, DemoPlayQuitsThirtySecondsAfterTheHudWasShown) {
  gi_->SetGameState(GAMESTATE_MINIGAME);
  gi_->SetPlayState(PLAYSTATE_ATTRACT);
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(4));
  hud_->Show(1);
  EXPECT_FLOAT_EQ(hud_->fAttractModeTimer, 30.0f);
  EXPECT_TRUE(hud_->CL_ButtonHelpAttract->GetRender());
  // The hint breathes between half and full strength about once a second.
  float low = 1, high = 0;
  for (int f = 0; f < 60; ++f) {
    hud_->Move(kFrame);
    const float a = hud_->CL_ButtonHelpAttract->GetColorScaleAlpha();
    low = std::min(low, a), high = std::max(high, a);
  }
  EXPECT_NEAR(low, 0.5f, 0.01f);
  EXPECT_NEAR(high, 1.0f, 0.01f);
  // With the 60 frames above this makes 1740 frames, or 29 seconds, which is still short of the
  // 30.
  for (int f = 0; f < 28 * 60; ++f) hud_->Move(kFrame);
  EXPECT_EQ(gi_->GetQuitFromPause(), 0);
  // One frame more than the missing second, because sixtieths added up in floats may fall just
  // short of 30.
  for (int f = 0; f < 61; ++f) hud_->Move(kFrame);
  EXPECT_EQ(gi_->GetQuitFromPause(), 1);
  // After the quit the timer stands far ahead, so the next Moves do not ask for it again.
  EXPECT_FLOAT_EQ(hud_->fAttractModeTimer, 9999.0f);
}

// ---- The countdown ----

TEST_F(HudTest, TheCountdownCountsThreeTwoOneAndIsDone) {
  hud_->StartCountdown();
  EXPECT_TRUE(hud_->fsCountdown->GetRender());
  EXPECT_EQ(Text(hud_->fsCountdown), "\x0c<F3>3");
  EXPECT_FALSE(hud_->GetCountdownIsDone());
  std::vector<std::string> seen;
  // At most 200 frames, about 3.3 seconds, so a countdown that never ends fails below instead of
  // hanging.
  for (int f = 0; f < 200 && !hud_->GetCountdownIsDone(); ++f) {
    hud_->Move(kFrame);
    // Only a change of text is stored, so a number counts once however many frames it stays. The
    // Move that ends the countdown hides the text but leaves "1" in it; a blank would appear as a
    // fourth entry.
    if (seen.empty() || seen.back() != Text(hud_->fsCountdown)) seen.push_back(Text(hud_->fsCountdown));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"\x0c<F3>3", "\x0c<F3>2", "\x0c<F3>1"}));
  EXPECT_TRUE(hud_->GetCountdownIsDone());
  EXPECT_FALSE(hud_->fsCountdown->GetRender());
}

TEST_F(HudTest, ClearingTheTimeTextBlanksAndHidesIt) {
  hud_->GetTimeFontString()->Printf("0:42");
  hud_->ClearTimeFontString();
  EXPECT_EQ(Text(hud_->fsTime), " ");
  EXPECT_FALSE(hud_->fsTime->GetRender());
  // The texts are shown first, because HideUserStrings would otherwise have nothing to prove.
  for (auto* s : hud_->fsUserString) s->SetRender(1);
  hud_->HideUserStrings();
  for (auto* s : hud_->fsUserString) EXPECT_FALSE(s->GetRender());
  EXPECT_EQ(hud_->GetUserString(8), nullptr);
  EXPECT_EQ(hud_->GetUserString(-1), nullptr);
  EXPECT_EQ(hud_->GetUserString(7), hud_->fsUserString[7]);
}

// A minigame may fill all eight free texts: the scores have texts of their own.
TEST_F(HudTest, TheMinigameScoresLeaveAllEightFreeTextsToTheMinigame) {
  const int scores[4] = {5, 17, 0, 230};
  hud_->SetScores(scores);
  // The free texts are filled before the scores go up, so a score printed into one of them would
  // overwrite its "free" text and be caught below.
  for (int i = 0; i < HUD_NUMUSERSTRINGS; ++i) hud_->GetUserString(i)->Printf("free %d", i);
  const int characters[4] = {0, 1, 2, 3};
  MGHud_ShowScores(characters);
  for (int i = 0; i < HUD_NUMUSERSTRINGS; ++i) {
    EXPECT_FALSE(hud_->fsUserString[i]->GetRender()) << i;
    EXPECT_EQ(Text(hud_->fsUserString[i]), "free " + std::to_string(i));
  }
  for (int p = 0; p < 4; ++p) {
    ASSERT_NE(hud_->GetScoreString(p), nullptr);
    EXPECT_TRUE(hud_->GetScoreString(p)->GetRender()) << p;
    EXPECT_EQ(Text(hud_->GetScoreString(p)), "\x0c<F6>" + std::to_string(scores[p]));
  }
  EXPECT_EQ(hud_->GetScoreString(4), nullptr);
  // The score texts come down with this call as well.
  MGHud_HideUserTextsAndClock();
  for (auto* s : hud_->fsScoreString) EXPECT_FALSE(s->GetRender());
}

}  // namespace
