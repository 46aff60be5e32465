// The minigame framework over the generated test disc: a whole game of the
// test minigame through its states with the clock on the HUD, the layouts and
// their release, the clock's rules (five-minute mode, practice, a clock of 0,
// the seasick cure, the voice reactions), sounds, sticks, buttons, places,
// lights, failing archives and the game state's life cycle.
#include <cmath>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "CommonLib/CL_Helpers.h"
#include "Sdk/dvd.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/minigame/MinigameFixture.h"

namespace {

using mgtest::kFrame;
using mgtest::MinigameTest;
using mgtest::TESTMINIGAME;

// ---- A whole game ----

TEST_F(MinigameTest, FourComputerPlayersPlayAWholeGameThroughEveryState) {
  TESTMINIGAME* mg = MakeLive();
  EXPECT_EQ(mg->scene, nullptr);  // the scene comes with Init
  gi_->InitMinigame(MINIGAME00);  // the live minigame is kept: Init, then the HUD
  ASSERT_NE(mg->scene, nullptr);
  EXPECT_NE(mg->markers[3], nullptr);
  gi_->PauseNotAllowed = 1;
  gi_->StartMinigame(MINIGAME00);
  EXPECT_EQ(gi_->PauseNotAllowed, 0);
  EXPECT_EQ(mg->eState, MGB_STATE_PLAYING);
  EXPECT_EQ(mg->iNextReaction, 1);
  EXPECT_GE(mg->fReactionTimer, 13.0f);
  EXPECT_LE(mg->fReactionTimer, 17.0f);

  // The viewport walk reaches the minigame's Move through slot 0.
  int frames = 0, waitFrame = -1, doneFrame = -1;
  bool warned5 = false;
  // The clock takes 3600 frames and the wait after it 120, so the limit of 4200 leaves room and
  // still ends the loop if the game hangs.
  while (!gi_->IsMinigameDone() && frames < 60 * 70) {
    CL_ViewportManager->Move(kFrame);
    ++frames;
    // Only the first frame seen in the waiting state is kept, so that the length of the wait can
    // be measured from it.
    if (mg->eState == MGB_STATE_WAITDONE && waitFrame < 0) {
      waitFrame = frames;
      EXPECT_LE(mg->fGameTimer, 0.0f);
    }
    // The flag is sampled while the clock reads between 4 and 5, which shows the warning came
    // during play and not in some catch-up at the end.
    if (mg->fGameTimer < 5.0f && mg->fGameTimer > 4.0f) warned5 = warned5 || hud_->WarningsDone[5];
  }
  doneFrame = frames;
  std::vector<MGB_STATE> want = {MGB_STATE_LOADED, MGB_STATE_PRESTART, MGB_STATE_PLAYING, MGB_STATE_WAITDONE,
                                 MGB_STATE_DONE};
  EXPECT_EQ(mg->states, want);
  EXPECT_NEAR(waitFrame, 3600, 2);
  EXPECT_NEAR(doneFrame - waitFrame, 120, 2);  // two seconds after the clock ran out
  // The clock went to the HUD with its warnings; past zero the HUD got -1.
  EXPECT_TRUE(warned5);
  EXPECT_TRUE(hud_->WarningsDone[0]);
  EXPECT_TRUE(hud_->bTimeExpired);
  // Each computer player scored its seat plus one every second.
  for (int p = 0; p < 4; ++p) EXPECT_NEAR(mg->GetScore(p), 60 * (p + 1), p + 1) << p;
  // The two calls run in opposite directions: the first takes a place and gives the player, the
  // second takes a player and gives the place. Seat 3 scores most and comes first, seat 0 comes
  // last.
  EXPECT_EQ(mg->GetWhosInPlace(0), 3);
  EXPECT_EQ(mg->GetPlace(0), 3);

  gi_->ShutdownMinigame();
  EXPECT_EQ(pMinigame, nullptr);
  // The scores stay in the HUD for the results.
  EXPECT_NEAR(hud_->GetScore(3), 240, 4);
  EXPECT_EQ(JUX::NODECount, nodesBefore_);
}

TEST_F(MinigameTest, BeforeStartTheClockStandsButTheHudIsToldAndPracticeApplies) {
  TESTMINIGAME* mg = MakeLive(MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, 30);
  // Two seconds of updates without Start must change neither the state nor the 30 seconds on the
  // clock.
  for (int i = 0; i < 120; ++i) mg->UpdateGameState(kFrame);
  EXPECT_EQ(mg->eState, MGB_STATE_LOADED);
  EXPECT_FLOAT_EQ(mg->fGameTimer, 30.0f);
  // The HUD is first set to 99. The update after it must raise neither the expiry nor the
  // five-second warning, because the standing clock still has 30 seconds.
  hud_->SetTime(99.0f);
  mg->UpdateGameState(kFrame);
  EXPECT_FALSE(hud_->bTimeExpired);
  EXPECT_EQ(hud_->WarningsDone[5], 0);
}

// A clock that starts at nothing still ends the game, two seconds on.
TEST_F(MinigameTest, AClockOfZeroSecondsStillEnds) {
  for (int seconds : {0, -5}) {
    SCOPED_TRACE(seconds);
    TESTMINIGAME* mg = MakeLive(MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, seconds);
    mg->Start();
    mg->UpdateGameState(kFrame);
    // From 0 one frame takes the clock just below zero, so the two-second wait begins. From -5
    // that wait is already over, and the same update goes right through to done.
    EXPECT_EQ(mg->eState, seconds < -2 ? MGB_STATE_DONE : MGB_STATE_WAITDONE);
    int frames = 1;
    while (!mg->IsDone() && frames < 600) mg->UpdateGameState(kFrame), ++frames;
    EXPECT_TRUE(mg->IsDone());
    // Two seconds are 120 frames. The count starts at 1 for the update above, which leaves one
    // frame for rounding.
    EXPECT_LE(frames, 122);
    gi_->ShutdownMinigame();
  }
}

TEST_F(MinigameTest, FiveMinuteModeOnlyInMinigamesOnlyPlay) {
  struct Case {
    PLAYSTATE play;
    int flag;
    float want;
  } cases[] = {{PLAYSTATE_MINIGAMES, 1, 300}, {PLAYSTATE_MINIGAMES, 0, 45}, {PLAYSTATE_BOARDGAME, 1, 45},
               {PLAYSTATE_ATTRACT, 1, 45}};
  for (const Case& c : cases) {
    gi_->PlayState = c.play;
    // Both settings go in before MakeLive, because the clock is expected to be chosen by the time
    // it returns. Only minigames-only play with the flag set gives 300 seconds; each other row
    // fails one of the two conditions and keeps its 45.
    gi_->PlayFiveMinutesMode[MINIGAME00] = c.flag;
    TESTMINIGAME* mg = MakeLive(MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, 45);
    EXPECT_FLOAT_EQ(mg->fGameTimer, c.want) << c.play << " " << c.flag;
    EXPECT_EQ(mg->iSecondsLong, static_cast<int>(c.want));
    gi_->ShutdownMinigame();
  }
}

TEST_F(MinigameTest, ThePracticeButtonEndsPracticeUnlessTheClockIsNearlyOut) {
  gi_->IsPractice = 1;
  CL_ControllerManager->SetIsHuman(1, 1);
  const unsigned pr = CL_ControllerManager->ConvertToU32Buttons(CONTROLLERBUTTON_PR);
  // A mask of 0 would mean no button at all, and the presses below would then test nothing.
  ASSERT_NE(pr, 0u);
  TESTMINIGAME* mg = MakeLive();
  mg->Start();
  struct Case {
    float left;
    int human;
    float after;
  } cases[] = {{10.0f, 1, 0.01f}, {0.05f, 1, 0.05f}, {10.0f, 0, 10.0f}};
  // A person's press cuts 10 seconds to 0.01. With 0.05 left the press changes nothing, and a
  // press on seat 2, a computer's, is ignored.
  for (const Case& c : cases) {
    mg->eState = MGB_STATE_PLAYING;
    mg->fGameTimer = c.left;
    CL_ControllerManager->Controller[c.human ? 1 : 2]->ControllerData.ButtonP = pr;
    // With a time step of 0 the clock does not run, so any change in it comes from the button.
    mg->UpdateGameState(0.0f);
    // The presses were written straight into the controller data, so they are cleared by hand, or
    // they would carry over into the next case.
    CL_ControllerManager->Controller[1]->ControllerData.ButtonP = 0;
    CL_ControllerManager->Controller[2]->ControllerData.ButtonP = 0;
    EXPECT_FLOAT_EQ(mg->fGameTimer, c.after) << c.left << " human " << c.human;
  }
  mg->eState = MGB_STATE_PLAYING;
  mg->fGameTimer = 10.0f;
  CL_ControllerManager->Controller[1]->ControllerData.ButtonP = pr;
  mg->UpdateGameState(kFrame);
  CL_ControllerManager->Controller[1]->ControllerData.ButtonP = 0;
  // The press leaves at most 0.01 seconds and a frame is about 0.0167, so this second update, with
  // the button let go, is sure to run the clock out.
  mg->UpdateGameState(kFrame);
  EXPECT_EQ(mg->eState, MGB_STATE_WAITDONE);
}

TEST_F(MinigameTest, ComputerPlayersAreCuredOfSeasicknessAtHalfTime) {
  CL_ControllerManager->SetIsHuman(0, 1);
  for (int p = 0; p < 4; ++p) gi_->DudeSeasick[p] = 1;
  TESTMINIGAME* mg = MakeLive(MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, 60);
  mg->Start();
  // Half of 60 seconds is 30. One frame takes 30.5 to about 30.48, still in the first half, while
  // 29.9 below is already in the second.
  mg->fGameTimer = 30.5f;
  mg->UpdateGameState(kFrame);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(gi_->DudeSeasick[p], 1);
  mg->fGameTimer = 29.9f;
  mg->UpdateGameState(kFrame);
  EXPECT_EQ(gi_->DudeSeasick[0], 1);  // the person stays seasick
  for (int p = 1; p < 4; ++p) EXPECT_EQ(gi_->DudeSeasick[p], 0);
}

TEST_F(MinigameTest, VoiceReactionsAlternateAndKeepQuietNearTheEnd) {
  TESTMINIGAME* mg = MakeLive();
  mg->Start();
  struct Case {
    float clock, reactions;
    bool fires;
  } cases[] = {{20.0f, 1.0f, true}, {4.9f, 1.0f, false}, {0.01f, 1.0f, false}, {20.0f, 0.0f, false}};
  for (const Case& c : cases) {
    mg->eState = MGB_STATE_PLAYING;
    mg->bPlayReactions = c.reactions;
    // The frame added here is taken off again by the update, so the clock stands at the case's
    // value when the reaction is decided. The reaction timer of 0.001 runs out within that same
    // frame.
    mg->fGameTimer = c.clock + kFrame;
    mg->fReactionTimer = 0.001f;
    const int before = mg->iNextReaction;
    mg->UpdateGameState(kFrame);
    // A changed iNextReaction is the sign that a voice was played. Of the four rows only the first
    // fires: two have less than five seconds left and one has reactions switched off.
    EXPECT_EQ(mg->iNextReaction != before, c.fires) << c.clock << " " << c.reactions;
    if (c.fires) {
      // The lower bound gives way by one frame, so the new wait may already have had this update's
      // step taken off.
      EXPECT_GE(mg->fReactionTimer, 13.0f - kFrame);
      EXPECT_LE(mg->fReactionTimer, 17.0f);
    } else {
      // While reactions are held back their timer stands still, so it does not run on below zero.
      EXPECT_FLOAT_EQ(mg->fReactionTimer, 0.001f);
    }
  }
}

// ---- Layouts ----

struct LayoutCase {
  MGB_VIEWPORTSTYLE style;
  // Views fill the viewport slots from 0 upwards; the slots after them must stay empty.
  int views;
  int worldRoots;   // distinct pRoots
  int managers;     // particle managers (as many pop-up managers)
  BCOMMON divider;  // BCOMMON_NULL for none
  // Set where pCorners keeps pointers to the four divider pieces. Otherwise the pieces are still
  // in the divider, but pCorners stays null.
  int keepsCorners;
};

// In each row the number of managers is the smaller of views and roots: four roots seen through
// one full-screen view share one manager, while four split views with four roots have one each.
const LayoutCase kLayouts[] = {
    {MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, 1, 1, 1, BCOMMON_NULL, 0},
    {MGB_VIEWPORTSTYLE_FULLSCREEN_FOUR_ROOTS, 1, 4, 1, BCOMMON_NULL, 0},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT, 4, 1, 1, BCOMMON_COMMON_MGDIVIDER, 0},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS, 4, 4, 4, BCOMMON_COMMON_MGDIVIDER, 1},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_HORIZONTAL, 2, 1, 1, BCOMMON_NULL, 0},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT_VERTICAL, 2, 1, 1, BCOMMON_COMMON_MGDIVIDERHALF, 0},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_HORIZONTAL, 2, 2, 2, BCOMMON_NULL, 0},
    {MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL, 2, 2, 2, BCOMMON_COMMON_MGDIVIDERHALF, 0},
};

TEST_F(MinigameTest, EachLayoutBuildsItsViewsRootsManagersAndDividerAndUnloadFreesThem) {
  const float* cam = gi_->GetMinigameCamCoords(MINIGAME00);
  ASSERT_NE(cam, nullptr);
  // The characters are dealt in reverse, so a divider coloured by seat number instead of by the
  // seat's character would fail the colour check.
  for (int p = 0; p < 4; ++p) gi_->CharIx[p] = static_cast<CHARIX>(3 - p);
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.style);
    TESTMINIGAME* mg = MakeLive(c.style);
    for (int slot = 0; slot < 4; ++slot) {
      JUX::VIEWPORT* vp = CL_ViewportManager->ViewportArray[slot];
      if (slot >= c.views) {
        EXPECT_EQ(vp, nullptr) << slot;
        EXPECT_EQ(mg->pCameras[slot], nullptr);
        continue;
      }
      ASSERT_NE(vp, nullptr) << slot;
      EXPECT_EQ(mg->pViewports[slot], vp);
      EXPECT_FLOAT_EQ(vp->ShadowAlphaLevel, 0.75f);
      EXPECT_FLOAT_EQ(vp->FOV, cam[6]);
      EXPECT_EQ(vp->Flags & JUX::VIEWPORT_FOG, 0u);
      ASSERT_NE(mg->pCameras[slot], nullptr);
      EXPECT_EQ(mg->pCameras[slot]->Type, 1u);
      EXPECT_FLOAT_EQ(mg->pCameras[slot]->Position.x, cam[0]);
      EXPECT_FLOAT_EQ(mg->pCameras[slot]->LookVector.z, cam[5]);
      // The viewport walk reaches the minigame's Move through slot 0, so the other views are
      // marked not to move; otherwise a split screen could step the game more than once a frame.
      EXPECT_EQ((CL_ViewportManager->ViewportFlagsArray[slot] & VIEWPORTSLOTFLAG_NOMOVE) != 0, slot > 0);
    }
    int roots = 0, managers = 0;
    for (int i = 0; i < 4; ++i) {
      roots += mg->pRoots[i] != nullptr;
      managers += mg->pParticles[i] != nullptr;
      EXPECT_EQ(mg->pParticles[i] != nullptr, mg->pPopUpScoreManager[i] != nullptr);
    }
    EXPECT_EQ(roots, c.worldRoots);
    EXPECT_EQ(managers, c.managers);
    EXPECT_NE(mg->pPool, nullptr);
    EXPECT_TRUE(mg->pDummy->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
    if (c.divider == BCOMMON_NULL) {
      EXPECT_EQ(mg->pDivider, nullptr);
      EXPECT_EQ(hud_->ObjectsBehindScores->Child(), nullptr);
    } else {
      ASSERT_NE(mg->pDivider, nullptr);
      EXPECT_EQ(hud_->ObjectsBehindScores->GetNumChildren(), 1);
      // The two divider models name their pieces differently: p1 to p4 in the full one, Player1 to
      // Player4 in the half one.
      const char* format = c.divider == BCOMMON_COMMON_MGDIVIDER ? "p%d" : "Player%d";
      for (int n = 1; n <= 4; ++n) {
        JUX::OBJECT* piece = MGB_FindObject(mg->pDivider, format, n);
        ASSERT_NE(piece, nullptr) << n;
        // Piece n belongs to seat n - 1, whose character was set to 3 minus the seat, so piece 1
        // wears the colour of character 3.
        JUX::VECTOR4 want = GetCharacterColorC(3 - (n - 1));
        EXPECT_FLOAT_EQ(piece->GetColorScale().x, want.x) << n;
        EXPECT_EQ(mg->pCorners[n - 1], c.keepsCorners ? piece : nullptr);
      }
    }
    gi_->ShutdownMinigame();
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(CL_ViewportManager->ViewportArray[slot], nullptr) << slot;
      // A flag left behind would keep the next layout's view in that slot from moving.
      EXPECT_EQ(CL_ViewportManager->ViewportFlagsArray[slot] & VIEWPORTSLOTFLAG_NOMOVE, 0) << slot;
    }
    EXPECT_EQ(hud_->ObjectsBehindScores->Child(), nullptr);
    EXPECT_EQ(JUX::NODECount, nodesBefore_);
  }
}

TEST_F(MinigameTest, FogAndShadowSettingsReachEveryView) {
  struct FOGMG : TESTMINIGAME {
    void GetMinigameSpecificInfo() override {
      // The base version runs first, so that its values cannot overwrite the ones set after it.
      TESTMINIGAME::GetMinigameSpecificInfo();
      fFogNear = 0.4f;
      fFogFar = 1.0f;
      FogColor = JUX::VECTOR4(0.6f, 0.6f, 0.8f, 1.0f);
      fFarClips[1] = 4000.0f;
      fShadowZHeight = 2.0f;
      fShadowAlpha = 0.5f;
    }
  };
  auto* mg = new FOGMG;
  // Load builds the views, so the layout has to be chosen before it is called.
  mg->style = MGB_VIEWPORTSTYLE_SPLITSCREEN_TWO_ROOTS_VERTICAL;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  for (int slot = 0; slot < 2; ++slot) {
    JUX::VIEWPORT* vp = mg->pViewports[slot];
    ASSERT_NE(vp, nullptr);
    EXPECT_TRUE(vp->Flags & JUX::VIEWPORT_FOG);
    EXPECT_FLOAT_EQ(vp->BGColor.z, 0.8f);
    EXPECT_FLOAT_EQ(vp->ShadowZHeight, 2.0f);
    EXPECT_FLOAT_EQ(vp->ShadowAlphaLevel, 0.5f);
    // Only the second view was given its own far clip; the first keeps 1000, which shows that the
    // distances are set view by view.
    EXPECT_FLOAT_EQ(vp->ZFar, slot ? 4000.0f : 1000.0f);
  }
}

TEST_F(MinigameTest, AnUnknownLayoutBuildsNothingAndUnloadsCleanly) {
  TESTMINIGAME* mg = MakeLive(static_cast<MGB_VIEWPORTSTYLE>(9));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mg->pRoots[i], nullptr);
    EXPECT_EQ(CL_ViewportManager->ViewportArray[i], nullptr);
  }
  EXPECT_EQ(mg->GetRefCount(), 0);  // not attached anywhere
  gi_->ShutdownMinigame();
  EXPECT_EQ(JUX::NODECount, nodesBefore_);
}

// ---- Archives ----

TEST_F(MinigameTest, AMissingArchiveIsReportedAndTheMinigameStandsDone) {
  struct Case {
    const char* graphics;
    const char* sound;
    int want;
  } cases[] = {{"BMGNONE", "BMG29A", MGB_LOAD_NOGRAPHICS}, {"BMGTEST", "BMGNONEA", MGB_LOAD_NOSOUND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphics);
    struct MISSINGMG : TESTMINIGAME {
      const char* sound = nullptr;
      void GetMinigameSpecificInfo() override {
        TESTMINIGAME::GetMinigameSpecificInfo();
        // The name is replaced after the base version has filled it in, so the second case can
        // pair an archive that opens with a sound archive that does not.
        std::snprintf(sVorlSndFilename, sizeof sVorlSndFilename, "%s", sound);
      }
    };
    auto* mg = new MISSINGMG;
    mg->graphics = c.graphics;
    mg->sound = c.sound;
    pMinigame = mg;
    EXPECT_EQ(mg->Load(), c.want);
    // A failed load counts as done, so a caller waiting for the game's end is not left waiting.
    EXPECT_TRUE(mg->IsDone());
    // Its calls are harmless: nothing to load or play from a closed archive.
    if (c.want == MGB_LOAD_NOGRAPHICS) {
      EXPECT_EQ(mg->LoadModel(1, 0), nullptr);
    }
    mg->Init();
    mg->Move(kFrame);
    gi_->ShutdownMinigame();
    EXPECT_EQ(JUX::NODECount, nodesBefore_);
  }
}

TEST_F(MinigameTest, TheGameStateDropsAMinigameWhoseArchivesAreMissing) {
  const std::string root = SdkDvdGetRoot();
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/no-such-disc");
  gi_->InitMinigame(MINIGAME05);
  EXPECT_EQ(pMinigame, nullptr);
  // With nothing live the game state answers done, so whoever waits for the minigame can go on.
  EXPECT_EQ(gi_->IsMinigameDone(), 1);
  gi_->StartMinigame(MINIGAME05);
  EXPECT_EQ(pMinigame, nullptr);
  // The checks above are all EXPECTs, which do not leave the test, so the real disc root is put
  // back for the tests that follow even when one fails.
  SdkDvdSetRoot(root.c_str());
  EXPECT_EQ(JUX::NODECount, nodesBefore_);
}

// ---- The factory ----

TEST_F(MinigameTest, TheFactoryMakesThirtyDifferentMinigamesAndNothingOutsideThem) {
  EXPECT_EQ(CreateMinigame(-1), nullptr);
  EXPECT_EQ(CreateMinigame(30), nullptr);
  EXPECT_EQ(gi_->IsMinigameDone(), 1);  // none loaded
  std::set<std::type_index> kinds;
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    MINIGAME_BASE* made = CreateMinigame(i);
    ASSERT_NE(made, nullptr);
    // typeid of the object gives its actual class, not the base. Two indices making the same class
    // would add only one entry and leave the set below 30.
    kinds.insert(std::type_index(typeid(*made)));
    delete made;
  }
  EXPECT_EQ(kinds.size(), 30u) << "each index its own minigame";
  gi_->ForceMinigameDone();  // nothing live: nothing happens
  EXPECT_EQ(pMinigame, nullptr);
}

TEST_F(MinigameTest, ForceMinigameDoneShutsTheLiveOneDown) {
  gi_->StartMinigame(MINIGAME04);
  ASSERT_NE(pMinigame, nullptr);
  EXPECT_EQ(pMinigame->eViewportStyle, MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS);
  gi_->ForceMinigameDone();
  EXPECT_EQ(pMinigame, nullptr);
  // Slot 3 is used only by layouts with four views, so it shows that the split screen was taken
  // down.
  EXPECT_EQ(CL_ViewportManager->ViewportArray[3], nullptr);
  EXPECT_EQ(hud_->ObjectsBehindScores->Child(), nullptr);
}

// ---- Sound ----

TEST_F(MinigameTest, ASoundIsThrottledPerIdAndOverrideRestartsTheWindow) {
  TESTMINIGAME* mg = MakeLive();
  // Time passes by whole video fields, sixty a second: 6 are 0.1 seconds, and the 7 that follow
  // bring the total to about 0.22. The window of one id therefore ends somewhere between the two.
  auto wait = [](int fields) {
    for (int i = 0; i < fields; ++i) VIWaitForRetrace();
  };
  EXPECT_NE(mg->PlaySound(0, 1, 1), -1);
  wait(6);  // 0.1 s
  EXPECT_EQ(mg->PlaySound(0, 1, 1), -1);
  EXPECT_NE(mg->PlaySound(1, 1, 1), -1);  // another id has its own window
  wait(7);
  EXPECT_NE(mg->PlaySound(0, 1, 1), -1);  // 0.22 s after the first play
  wait(12);
  EXPECT_NE(mg->PlaySoundOverride(0, 1, 1), -1);
  EXPECT_NE(mg->PlaySoundOverride(0, 1, 1), -1);
  EXPECT_EQ(mg->PlaySound(0, 1, 1), -1);  // the override restarted the window
}

TEST_F(MinigameTest, SoundIdsOutsideTheThrottleTableWriteNothingPastIt) {
  TESTMINIGAME* mg = MakeLive();
  // A recognisable value in the neighbouring field: a write past the end of the table would change
  // it.
  mg->iNumOmniLights = 12345;  // the field after the table
  for (int id : {100, 150, 255}) {
    EXPECT_NE(mg->PlaySound(id, 1, 1), -1) << id;
    EXPECT_NE(mg->PlaySound(id, 1, 1), -1) << id;  // not throttled
  }
  EXPECT_EQ(mg->iNumOmniLights, 12345);
  // Negative ids are refused by both calls, whereas ids above the table still play and merely go
  // unthrottled.
  EXPECT_EQ(mg->PlaySound(-1, 1, 1), -1);
  EXPECT_EQ(mg->PlaySoundOverride(-3, 1, 1), -1);
}

// ---- Pads ----

TEST_F(MinigameTest, TheMainStickHasItsDeadZoneDPadNormalisingAndSeasickInversion) {
  TESTMINIGAME* mg = MakeLive();
  EXPECT_FLOAT_EQ(CL_ControllerManager->Controller[2]->DeadZone[0], 0.2f);
  EXPECT_FLOAT_EQ(CL_ControllerManager->Controller[2]->DeadZone[1], 0.2f);
  CL_ControllerManager->SetIsHuman(0, 1);
  CL_CONTROLLER* pad = CL_ControllerManager->Controller[0];
  // Each row gives the stick, the D-pad, seasickness and the expected result. The range beyond the
  // dead zone is stretched to a full 1, so 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A D-pad direction
  // replaces the stick, a length above 1 is brought back to 1, so (1, 1) gives about 0.707 on each
  // axis, and seasickness flips the sign.
  struct Case {
    float x, y, dx, dy;
    int seasick;
    float wx, wy;
  } cases[] = {
      {0.19f, -0.19f, 0, 0, 0, 0, 0},         {0.6f, -0.6f, 0, 0, 0, 0.5f, -0.5f},
      {-1.0f, 0, 0, 0, 0, -1.0f, 0},          {0.3f, 0.1f, 1, 0, 0, 1.0f, 0},
      {0, 0, -1, 1, 0, -0.70710677f, 0.70710677f}, {1, 1, 0, 0, 0, 0.70710677f, 0.70710677f},
      {0.6f, 0, 0, 0, 1, -0.5f, 0},
  };
  for (const Case& c : cases) {
    pad->Joystick[0] = c.x;
    pad->Joystick[1] = c.y;
    pad->DPad[0] = c.dx;
    pad->DPad[1] = c.dy;
    gi_->DudeSeasick[0] = c.seasick;
    JUX::VECTOR3 v = mg->GetJoystick(0);
    EXPECT_NEAR(v.x, c.wx, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.wy, 1e-5f) << c.x << "," << c.y;
    EXPECT_EQ(v.z, 0.0f);
  }
  // The second stick: no d-pad, no seasickness.
  pad->Joystick2[0] = 0.6f;
  pad->DPad[0] = 1;
  gi_->DudeSeasick[0] = 1;
  EXPECT_NEAR(mg->GetJoystick2(0).x, 0.5f, 1e-5f);
  // A computer player reads nothing, even from a held pad.
  CL_ControllerManager->Controller[1]->Joystick[0] = 1.0f;
  EXPECT_EQ(mg->GetJoystick(1).x, 0.0f);
  // A seat number outside the four players also reads as a centred stick.
  EXPECT_EQ(mg->GetJoystick(7).x, 0.0f);
}

TEST_F(MinigameTest, TheTwoSideButtonsAnswerForEachOtherForPeopleOnly) {
  TESTMINIGAME* mg = MakeLive();
  CL_ControllerManager->SetIsHuman(0, 1);
  JUX::CONTROLLERDATA& d0 = CL_ControllerManager->Controller[0]->ControllerData;
  d0.ButtonP = CL_ControllerManager->ConvertToU32Buttons(CONTROLLERBUTTON_MG2);
  d0.Button = d0.ButtonP;
  // Only MG2 is down, so this answer for MG3 comes through the pairing. The basic call below looks
  // at the asked button alone and says no.
  EXPECT_TRUE(mg->GetButtonState(0, CONTROLLERBUTTON_MG3, MGB_BS_PRESSED));
  EXPECT_TRUE(mg->GetButtonState(0, CONTROLLERBUTTON_MG2, MGB_BS_HELD));
  EXPECT_FALSE(mg->GetButtonStateBasic(0, CONTROLLERBUTTON_MG3, MGB_BS_PRESSED));
  EXPECT_FALSE(mg->GetButtonState(0, CONTROLLERBUTTON_MG2, MGB_BS_RELEASED));
  EXPECT_FALSE(mg->GetButtonState(0, CONTROLLERBUTTON_MG2, static_cast<MGBUTTONSTATE>(3)));
  JUX::CONTROLLERDATA& d1 = CL_ControllerManager->Controller[1]->ControllerData;
  // Seat 1 gets the very same pressed data, so being a computer's seat is the only reason left for
  // the answer to be no.
  d1 = d0;
  EXPECT_FALSE(mg->GetButtonState(1, CONTROLLERBUTTON_MG2, MGB_BS_PRESSED));  // a computer seat
}

// ---- Places ----

TEST_F(MinigameTest, PlacesFollowTheSwappingSelectionSort) {
  TESTMINIGAME* mg = MakeLive();
  // Players start in seat order and the best of the rest is swapped into each place, so ties can
  // leave seat order. With 5, 5, 7, 5 player 2 swaps with player 0, giving 2, 1, 0, 3: player 1
  // now stands ahead of player 0 on equal points.
  struct Case {
    int s[4];
    int who[4];
  } cases[] = {{{0, 0, 0, 0}, {0, 1, 2, 3}}, {{5, 5, 7, 5}, {2, 1, 0, 3}}, {{1, 2, 3, 4}, {3, 2, 1, 0}},
               {{9, -3, 9, 0}, {0, 2, 3, 1}}};
  for (const Case& c : cases) {
    for (int p = 0; p < 4; ++p) mg->SetScore(p, c.s[p]);
    for (int place = 0; place < 4; ++place) {
      EXPECT_EQ(mg->GetWhosInPlace(place), c.who[place]) << place;
      EXPECT_EQ(mg->GetPlace(c.who[place]), place);
    }
  }
  EXPECT_EQ(mg->GetPlace(4), -1);
  EXPECT_EQ(mg->GetWhosInPlace(-1), -1);
  mg->SetScore(1, 10);
  // 10 minus 15 gives -5: a score may fall below zero, and the HUD shows the same number.
  mg->AddScore(1, -15);
  EXPECT_EQ(mg->GetScore(1), -5);
  EXPECT_EQ(hud_->GetScore(1), -5);
  // A new load starts the scores from nothing.
  gi_->ShutdownMinigame();
  MakeLive();
  EXPECT_EQ(hud_->GetScore(1), 0);
}

// ---- Lights and the data row ----

// The instruction pages light themselves after the minigame has loaded: the
// slots its omni lights held are free or the pages' own lights then. The
// minigame writes through none of them, and starting play lights it again
// with live omni lights.
TEST_F(MinigameTest, AnOmniLightNeverWritesIntoTheLightsOfTheScreenBeforePlay) {
  struct OMNIMG : TESTMINIGAME {
    void GetMinigameSpecificInfo() override {
      TESTMINIGAME::GetMinigameSpecificInfo();
      iNumOmniLights = 2;
    }
  };
  auto* mg = new OMNIMG;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  gi_->InitMinigame(MINIGAME00);
  // These pointers are kept from before the reset, to watch the slots themselves. The row's two
  // lights come first and the omnis after them, so three new lights reach the first omni's slot
  // and leave the second free.
  JUX::LIGHTDATA* taken = mg->pOmniLights[0];
  JUX::LIGHTDATA* freed = mg->pOmniLights[1];
  // The pages' set: three directionals, the third where the first omni was.
  JUX::gLight.Reset();
  for (int k = 0; k < 3; ++k)
    JUX::gLight.AddDirectional(JUX::VECTOR4(0, -1, 0, 1), JUX::VECTOR4(0.5f, 0.5f, 0.5f, 1));
  ASSERT_EQ(taken->Type, JUX::LIGHT_DIRECTIONAL);
  ASSERT_EQ(freed->Type, JUX::LIGHT_NONE);
  EXPECT_FALSE(mg->LightsAreSet());
  for (int k = 0; k < 2; ++k)
    mg->ChangeOmni(k, JUX::VECTOR3(1, 2, 3), JUX::VECTOR3(1, 0, 0), 10, 1.0f, 50, 0.5f, 100, 0.1f);
  EXPECT_EQ(taken->Type, JUX::LIGHT_DIRECTIONAL) << "the pages' light stays theirs";
  EXPECT_FLOAT_EQ(taken->Color.g, 0.5f);
  EXPECT_EQ(freed->Type, JUX::LIGHT_NONE) << "a freed slot stays free";
  EXPECT_EQ(JUX::gLight.NumLights, 3u);

  gi_->StartMinigame(MINIGAME00);
  EXPECT_EQ(mg->eState, MGB_STATE_PLAYING);
  const float* L = gi_->GetMinigameLights(MINIGAME00);
  ASSERT_NE(L, nullptr);
  EXPECT_FLOAT_EQ(JUX::gLight.Ambient.y, L[1]);
  // Two lights from the data row and two omnis make four, so the pages' three were cleared away
  // and not added to.
  EXPECT_EQ(JUX::gLight.NumLights, 4u);
  for (int k = 0; k < 2; ++k) {
    ASSERT_NE(mg->pOmniLights[k], nullptr);
    EXPECT_EQ(mg->pOmniLights[k]->Type, JUX::LIGHT_OMNI) << k;
  }
  mg->ChangeOmni(1, JUX::VECTOR3(1, 2, 3), JUX::VECTOR3(1, 0, 0), 10, 1.0f, 50, 0.5f, 100, 0.1f);
  EXPECT_FLOAT_EQ(mg->pOmniLights[1]->Position.z, 3.0f);
}

TEST_F(MinigameTest, LightsComeFromTheRowAndAnOmniFallsOffThroughThreePoints) {
  struct OMNIMG : TESTMINIGAME {
    void GetMinigameSpecificInfo() override {
      TESTMINIGAME::GetMinigameSpecificInfo();
      iNumOmniLights = 6;  // more than fit: four are made
    }
  };
  auto* mg = new OMNIMG;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  const float* L = gi_->GetMinigameLights(MINIGAME00);
  ASSERT_NE(L, nullptr);
  EXPECT_FLOAT_EQ(JUX::gLight.Ambient.x, L[0]);
  EXPECT_EQ(gi_->NumLights, 2);
  for (int k = 0; k < 4; ++k) ASSERT_NE(mg->pOmniLights[k], nullptr) << k;
  EXPECT_FLOAT_EQ(mg->pOmniLights[0]->Color.x, 0.0f);
  mg->ChangeOmni(1, JUX::VECTOR3(1, 2, 3), JUX::VECTOR3(1, 0.5f, 0.25f), 10, 1.0f, 50, 0.5f, 100, 0.1f);
  const JUX::LIGHTDATA* l = mg->pOmniLights[1];
  // The light's strength at distance d is one over k0 + k1 d + k2 d squared. Three points fix the
  // three factors: here the sum must be 1 at 10, 2 at 50 and 10 at 100.
  for (auto [d, i] : {std::pair{10.0f, 1.0f}, {50.0f, 0.5f}, {100.0f, 0.1f}})
    EXPECT_NEAR(l->Attenuation[0] + l->Attenuation[1] * d + l->Attenuation[2] * d * d, 1.0f / i, 1e-3f) << d;
  EXPECT_FLOAT_EQ(l->Position.z, 3.0f);
  // Equal distances leave the light as it was; an unknown light is ignored.
  const float k0 = l->Attenuation[0];
  // Two points at the same distance give no single curve through all three, so the old factors
  // have to stay.
  mg->ChangeOmni(1, JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(1, 1, 1), 10, 1, 10, 1, 20, 2);
  mg->ChangeOmni(7, JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(1, 1, 1), 10, 1, 20, 1, 30, 2);
  EXPECT_FLOAT_EQ(l->Attenuation[0], k0);
  // Setting the lights again must replace the row's two, not add two more.
  gi_->SetMinigameLights();
  EXPECT_EQ(gi_->NumLights, 2);

  const float* P = gi_->GetMinigameParameters(MINIGAME00);
  EXPECT_FLOAT_EQ(mg->GetParam(3), P[3]);
  // An index outside a data row reads as 0: 32 is past the parameters, 7 past the camera values,
  // and -1 lies before the first light value.
  EXPECT_FLOAT_EQ(mg->GetParam(32), 0.0f);
  EXPECT_FLOAT_EQ(mg->GetCamCoord(7), 0.0f);
  EXPECT_FLOAT_EQ(mg->GetLightValue(-1), 0.0f);
  mg->SetFOV(0, 0.9f);
  EXPECT_FLOAT_EQ(CL_ViewportManager->ViewportArray[0]->FOV, 0.9f);
  mg->SetFOV(40, 0.9f);  // no such slot
  JUX::OBJECT* sprite = mg->GetParticleObject(BPARTMGS_PARTICLES_WATERDROP);
  EXPECT_NE(sprite, nullptr);
  // The sprite is handed to the caller, who has to delete it.
  if (sprite) sprite->Delete();
  // BPARTMGS_NUMBEROF is the count, one past the last particle, so it names no object.
  EXPECT_EQ(mg->GetParticleObject(BPARTMGS_NUMBEROF), nullptr);
}

}  // namespace
