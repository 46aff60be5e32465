// The pachinko machine on the test disc's machine: computer and human rolls
// from the spin-in to the result, where a hundred seeded balls land, nudges
// and the TILT, the hypnotiser's pad and coins, half moves, super moves, the
// sub-steps of a long frame, and balls that come to rest outside every hole.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_PachinkoTables.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNoHole = -1;

// The engine on the test disc with the managers the machine stands on, and
// the machine itself, made once for the program.
CL_PACHINKO* Machine() {
  static CL_PACHINKO* machine = [] {
    testsupport::BootEngineOnTestDisc();
    testing::internal::CaptureStderr();
    CL_GameInfo = new CL_GAMEINFO;
    CL_AssetManager = new CL_ASSETMANAGER;
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_PromptManager = new CL_PROMPTMANAGER(VIEWPORTSLOT_PROMPTS);
    CL_Pachinko = new CL_PACHINKO;
    CL_Pachinko->SetRender(0);
    testing::internal::GetCapturedStderr();
    return CL_Pachinko;
  }();
  return machine;
}

class Pachinko : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = Machine();
    gi_ = CL_GameInfo;
    SdkPadScriptClear();
    for (int pad = 0; pad < 4; ++pad) {
      SdkPadScriptSetPad(0, pad, testsupport::PadState(0));
      CL_ControllerManager->SetIsHuman(pad, 0);
      gi_->SetDudeHypnotizer(pad, -1);
      gi_->SetDudeHalfMove(pad, 0);
      gi_->SetCharIx(pad, static_cast<CHARIX>(pad));
      gi_->GetDudeInventory(pad)->SetNumCredits(100);
    }
    gi_->SetSuperMoveMode(0);
    gi_->SetCurrentDeck(0);
    JUX::RandomInit(1234);
    Frame();
  }
  void TearDown() override {
    p_->Stop();
    p_->vecCollideOffset = JUX::VECTOR3(0, 0, 0);
  }

  // One frame as the loop runs it: the next field, the pads, every slot.
  void Frame(float dt = kFrame) {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Pad holds buttons from the next field for n fields, then lets go.
  void Hold(int pad, u16 buttons, int n) {
    const u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(buttons));
    SdkPadScriptSetPad(now + 1 + n, pad, testsupport::PadState(0));
  }
  // Frames until the machine is in the mode (at most seconds); true when it is.
  bool RunUntil(CL_PACHINKO::MODE mode, float seconds = 30.0f) {
    for (float t = 0; t < seconds && p_->Mode != mode; t += kFrame) Frame();
    return p_->Mode == mode;
  }

  // Runs the roll to its end; the hole the ball settled in by falling into
  // it (the ball within a radius of the hole's middle), or kNoHole.
  int RollToTheEnd(float seconds = 60.0f) {
    int settledIn = kNoHole;
    for (float t = 0; t < seconds && p_->GetResult() < 0; t += kFrame) {
      const bool running = p_->Mode == CL_PACHINKO::MODE_RUNNING;
      Frame();
      if (running && p_->Mode == CL_PACHINKO::MODE_SETTLED) {
        const JUX::VECTOR3 hole = p_->vecScorePos[p_->iHoleSettled];
        if (std::fabs(hole.x - p_->vecBallPos.x) < p_->fBallRadius && std::fabs(hole.z - p_->vecBallPos.z) < p_->fBallRadius)
          settledIn = p_->iHoleSettled;
      }
    }
    return settledIn;
  }

  // A human's launch once the machine has spun in: A held for n fields.
  void Launch(int pad, int n) {
    ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_WAITINGTOBEGIN));
    Frames(40);
    ASSERT_FLOAT_EQ(p_->fMainScale, 1.0f);
    Hold(pad, PAD_BUTTON_A, n);
  }

  static int Shown(JUX::NODE* n) { return n && n->GetRender(); }
  // The holder hangs that shared model (directly or through an instance).
  static bool Holds(JUX::NODE* holder, BCOMMON id) {
    JUX::NODE* model = CL_AssetManager->GetAssetObjectDirect(id);
    JUX::NODE* c = holder ? holder->Child() : nullptr;
    return model && c && (c == model || c->Child() == model);
  }

  CL_PACHINKO* p_ = nullptr;
  CL_GAMEINFO* gi_ = nullptr;
};

TEST_F(Pachinko, AComputerRollRunsFromTheSpinInToItsResult) {
  p_->Start(1);
  EXPECT_TRUE(p_->GetRender());
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PACHINKO));
  EXPECT_EQ(p_->ControllerIx, 1);
  EXPECT_EQ(p_->CharIx, 1);
  for (int c = 0; c < PACHINKO_NUMCHARS; ++c) EXPECT_EQ(Shown(p_->objBoardChar[c]), c == 1) << c;
  EXPECT_EQ(p_->GetResult(), -1);
  std::multiset<int> dealt(p_->iScores, p_->iScores + PACHINKO_NUMHOLES);
  EXPECT_EQ(dealt, std::multiset<int>({2, 3, 4, 5, 6, 9}));

  Frames(15);
  EXPECT_LT(p_->fMainScale, 1.0f) << "still spinning in";
  EXPECT_FALSE(p_->bAIIsPulling);
  ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
  EXPECT_GE(p_->fPower, 0.4f);
  EXPECT_LE(p_->fPower, 1.0f);
  EXPECT_EQ(p_->GetResult(), -1);
  const int hole = RollToTheEnd();
  ASSERT_NE(hole, kNoHole);
  EXPECT_EQ(p_->Mode, CL_PACHINKO::MODE_NULL);
  EXPECT_EQ(p_->GetResult(), p_->bTilted ? 1 : p_->iScores[hole]);
  EXPECT_EQ(p_->vecBallPos, p_->vecScorePos[hole]) << "the ball rolled to the hole's middle";

  p_->Stop();
  EXPECT_FALSE(p_->GetRender());
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PACHINKO));
}

TEST_F(Pachinko, AHundredSeededRollsFallIntoEverySixHolesAndOnlyThere) {
  std::set<int> holes;
  for (int roll = 0; roll < 100; ++roll) {
    p_->Start(roll % 4);
    const int hole = RollToTheEnd();
    ASSERT_NE(hole, kNoHole) << "roll " << roll << " did not fall into a hole";
    holes.insert(hole);
    const int expected = p_->bTilted ? 1 : p_->iScores[hole];
    ASSERT_EQ(p_->GetResult(), expected) << "roll " << roll;
    p_->Stop();
  }
  EXPECT_EQ(holes.size(), 6u);
}

TEST_F(Pachinko, AHumansTapLaunchesAtTheLeastPowerAndAHoldLetsGoAtFull) {
  struct Case {
    int fields;
    float power;
  } cases[] = {{1, 0.4f}, {120, 1.0f}};
  for (const Case& c : cases) {
    CL_ControllerManager->SetIsHuman(0, 1);
    p_->Start(0);
    EXPECT_TRUE(Shown(CL_PromptManager->CL_ButtonHelp[0])) << "a human is shown the button";
    Launch(0, c.fields);
    ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
    EXPECT_FLOAT_EQ(p_->fPower, c.power) << c.fields;
    EXPECT_FLOAT_EQ(p_->vecBallVel.z, 1.25f + 5.0f * c.power) << c.fields;
    EXPECT_EQ(p_->iPullBackKey, 0) << "the pull-back sound stopped";
    EXPECT_FALSE(Shown(CL_PromptManager->CL_ButtonHelp[0]));
    Frames(130);
    p_->Stop();
  }
  // The board may stop a roll while the launcher is drawn back: its looping
  // sound stops with it.
  p_->Start(0);
  Launch(0, 600);
  Frames(10);
  EXPECT_NE(p_->iPullBackKey, 0);
  p_->Stop();
  EXPECT_EQ(p_->iPullBackKey, 0);
}

TEST_F(Pachinko, TheThirdNudgeTiltsTheRollToOneOrNineInSuperMoveMode) {
  for (int super : {0, 1}) {
    gi_->SetSuperMoveMode(super);
    CL_ControllerManager->SetIsHuman(0, 1);
    p_->Start(0);
    Launch(0, 1);
    ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
    const u16 nudges[3] = {PAD_TRIGGER_L, PAD_TRIGGER_R, PAD_TRIGGER_L};
    for (int n = 0; n < 3; ++n) {
      Hold(0, nudges[n], 2);
      Frames(3);
      EXPECT_EQ(p_->iNumTilts, n + 1);
      EXPECT_EQ(p_->eTiltDirection, nudges[n] == PAD_TRIGGER_L ? CL_PACHINKO::PACHINKO_TILT_RIGHT : CL_PACHINKO::PACHINKO_TILT_LEFT);
      EXPECT_NE(p_->fBoardOffset, 0.0f) << "the walls move";
      EXPECT_EQ(p_->objCollide->Transform.GetTranslation().x, p_->fBoardOffset);
      Frames(25);  // the nudge is over
      EXPECT_EQ(p_->eTiltDirection, CL_PACHINKO::PACHINKO_TILT_NONE);
    }
    EXPECT_TRUE(p_->bTilted);
    for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
      EXPECT_TRUE(Shown(p_->pDigitTN[j])) << j;
      EXPECT_FALSE(Shown(p_->pDigitRN[j])) << j;
    }
    // A fourth press nudges no more.
    Hold(0, PAD_TRIGGER_R, 2);
    Frames(3);
    EXPECT_EQ(p_->iNumTilts, 3);
    ASSERT_NE(RollToTheEnd(), kNoHole);
    EXPECT_EQ(p_->GetResult(), super ? 9 : 1);
    p_->Stop();
  }
}

TEST_F(Pachinko, TheHypnotisersComputerPadPlaysTheRollAndTakesTheCoins) {
  CL_ControllerManager->SetIsHuman(0, 1);  // the roller is a person, the hypnotiser is not
  gi_->SetDudeHypnotizer(0, 2);
  p_->Start(0);
  EXPECT_EQ(p_->ControllerIx, 2);
  EXPECT_EQ(p_->iOriginalController, 0);
  EXPECT_EQ(std::string(CL_PromptManager->GetText()),
            std::string(gi_->GetCharacterName(0)) + " Hypnotized,\n" + gi_->GetCharacterName(2) + " in control!");
  EXPECT_FALSE(Shown(CL_PromptManager->CL_ButtonHelp[0]));
  Frames(2);
  EXPECT_TRUE(Shown(p_->pLeftEye[0]) && Shown(p_->pRightEye[0])) << "the roller's eyes spin";
  // Pad 0 pulling changes nothing: the computer's pull launches the ball.
  Hold(0, PAD_BUTTON_A, 600);
  ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
  EXPECT_TRUE(p_->bAIIsPulling);

  // A coin hung where the ball is pays the hypnotiser.
  const int value = p_->iCCVal[0];
  p_->objCCHolder[0]->Transform.SetTranslation(p_->vecBallPos + p_->vecBallVel);
  Frame();
  EXPECT_EQ(p_->iCCVal[0], 0);
  EXPECT_EQ(gi_->DudeInventoryGetNumCredits(2), 100 + value);
  EXPECT_EQ(gi_->DudeInventoryGetNumCredits(0), 100);
  Frames(200);
  EXPECT_FALSE(Shown(p_->objCCHolder[0])) << "the collected coin flew off";
  EXPECT_TRUE(Shown(p_->objCCHolder[1]));
}

TEST_F(Pachinko, AHalfMoveShowsAndGivesTheValueHalvedTheSameWay) {
  gi_->SetDudeHalfMove(3, 1);
  p_->Start(3);
  for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
    EXPECT_TRUE(Shown(p_->pDigitHF[j])) << j;
    EXPECT_FALSE(Shown(p_->pDigitRN[j])) << j;
    // The digit shown is the move the player gets.
    const int halved = pachinko::iScoreVals[j] / 2;
    EXPECT_TRUE(Holds(p_->pDigitHF[j], static_cast<BCOMMON>(BCOMMON_COMMON_POPUPDIGIT0 + halved)))
        << pachinko::iScoreVals[j];
  }
  const int hole = RollToTheEnd();
  ASSERT_NE(hole, kNoHole);
  EXPECT_EQ(p_->GetResult(), (p_->bTilted ? 1 : p_->iScores[hole]) / 2);

  struct Case {
    int value, tilted, super, half, roll;
  } cases[] = {{2, 0, 0, 1, 1}, {3, 0, 0, 1, 1}, {9, 0, 0, 1, 4}, {6, 0, 0, 0, 6},
               {5, 1, 0, 0, 1}, {5, 1, 1, 0, 9}, {4, 0, 1, 1, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(Pachinko_RollValue(c.value, c.tilted, c.super, c.half), c.roll)
        << c.value << " " << c.tilted << " " << c.super << " " << c.half;
}

TEST_F(Pachinko, ALongFrameRunsAsStepsOfASixtiethAndReadsThePadOnce) {
  p_->Start(0);
  ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
  // The ball in free flight: each step moves it by its whole velocity.
  p_->vecBallPos = JUX::VECTOR3(-60, 0, 160);
  p_->vecBallVel = JUX::VECTOR3(0, 0, 0);
  const float time = p_->fBallTimer;
  p_->Move(2.5f * kFrame);
  // Steps of 1/60, 1/60 and 1/120: the velocity falls by 10 dt each time.
  const float v1 = -10.0f * kFrame, v2 = 2 * v1, v3 = v2 + v1 / 2;
  EXPECT_NEAR(p_->vecBallVel.z, v3, 1e-4f);
  EXPECT_NEAR(p_->vecBallPos.z, 160 + v1 + v2 + v3, 1e-3f);
  EXPECT_NEAR(p_->fBallTimer - time, 2.5f * kFrame, 1e-5f);
}

// A ball at rest under the holes' row but in no hole ends the roll in the
// hole nearest to it; one at rest above the row is kicked. The fixture lifts
// the machine's walls and pegs, so that the ball rests on a raised floor.
TEST_F(Pachinko, ABallAtRestOutsideEveryHoleIsKickedOrTakesTheNearestHole) {
  struct Case {
    float lift;
    bool settles;
  } cases[] = {{80, true}, {150, false}};
  for (const Case& c : cases) {
    p_->Start(0);
    ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
    p_->vecCollideOffset = JUX::VECTOR3(0, 0, c.lift);
    const JUX::VECTOR3 hole = p_->vecScorePos[2];
    p_->vecBallPos = JUX::VECTOR3(hole.x + 7, 0, hole.z + c.lift + 5);
    p_->vecBallVel = JUX::VECTOR3(0, 0, 0);
    p_->fAITiltTime[0] = p_->fAITiltTime[1] = p_->fAITiltTime[2] = 9999.9f;
    Frames(60);
    ASSERT_EQ(p_->Mode, CL_PACHINKO::MODE_RUNNING) << c.lift << ": not yet";
    EXPECT_LT(p_->vecBallVel.Length(), 3.0f);
    if (c.settles) {
      EXPECT_LT(p_->vecBallPos.z, pachinko::kHoleRowZ);
      Frames(75);
      ASSERT_EQ(p_->Mode, CL_PACHINKO::MODE_SETTLED);
      EXPECT_EQ(p_->iHoleSettled, 2);
      RollToTheEnd();
      EXPECT_EQ(p_->GetResult(), p_->iScores[2]);
    } else {
      EXPECT_GT(p_->vecBallPos.z, pachinko::kHoleRowZ);
      bool kicked = false;
      for (int f = 0; f < 75 && !kicked; ++f) {
        Frame();
        kicked = std::fabs(std::fabs(p_->vecBallVel.x) - 3.5f) < 0.2f && p_->vecBallVel.z > 3.0f;
      }
      EXPECT_TRUE(kicked);
    }
    p_->vecCollideOffset = JUX::VECTOR3(0, 0, 0);
    p_->Stop();
  }
}

TEST_F(Pachinko, PictureOfTheMachineDuringARoll) {
  testsupport::DrawWithGL();
  gi_->SetDudeHypnotizer(2, 1);
  p_->Start(2);
  ASSERT_TRUE(RunUntil(CL_PACHINKO::MODE_RUNNING, 5.0f));
  Frames(70);
  ASSERT_EQ(p_->Mode, CL_PACHINKO::MODE_RUNNING);
  testsupport::DrawCheckAndShoot("pachinko_roll.png", [] {
    // The machine stands in the middle of the picture, over whatever is below.
    EXPECT_TRUE(testsupport::InkAt(0, 0));
  });
}

}  // namespace
