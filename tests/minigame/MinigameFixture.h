// Shared set-up of the minigame framework's tests: the world of
// tests/support/HudWorld.h (the engine on the test disc with its managers, a
// fresh game state and HUD for each test) with every seat a computer's; and a
// small minigame written against the framework: four seats, a clock, scores.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/support/HudWorld.h"

namespace mgtest {

constexpr float kFrame = 1.0f / 60.0f;

// Four seats; each computer player scores its seat number plus one every
// whole second of play, with a floating number over its start marker. Its
// own lead-in: PRESTART from Init until Start.
class TESTMINIGAME : public MINIGAME_BASE {
 public:
  MGB_VIEWPORTSTYLE style = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  int seconds = 60;
  const char* graphics = "BMGTEST";  // the framework's test archive: its scene has the markers
  JUX::NODE* scene = nullptr;
  JUX::OBJECT* markers[4] = {};
  float scoreTimer = 0;
  CLP_TYPE popupKind;
  std::vector<MGB_STATE> states;  // each new state as Move saw it

  void GetMinigameSpecificInfo() override {
    eViewportStyle = style;
    iSecondsLong = seconds;
    std::snprintf(sVorlFilename, sizeof sVorlFilename, "%s", graphics);
    std::snprintf(sVorlSndFilename, sizeof sVorlSndFilename, "BMG29A");
    pVorlLib = BMG29_Ptr;
    pVorlProcs = BMG29_Procs;
    pVorlSndLib = BMG29A_Ptr;
    pVorlSndProcs = BMG29A_Procs;
    pVorlData = pVorlTexture = pVorlAudio = 0;
  }
  void Init() override {
    scene = LoadModel(1, 0);
    if (scene && pRoots[0]) *pRoots[0] += scene;
    for (int i = 0; i < 4; ++i) markers[i] = MGB_FindObject(scene, "Start%d", i + 1);
    popupKind.fTimeToLive = 1.0f;
    eState = MGB_STATE_PRESTART;
    states.push_back(eState);
  }
  void Move(float dt) override {
    UpdateGameState(dt);
    if (states.empty() || states.back() != eState) states.push_back(eState);
    if (eState != MGB_STATE_PLAYING) return;
    scoreTimer += dt;
    if (scoreTimer < 1.0f) return;
    scoreTimer -= 1.0f;
    for (int p = 0; p < 4; ++p) {
      if (bPlayerIsHuman[p]) continue;
      JUX::VECTOR3 at = markers[p] ? JUX::VECTOR3(markers[p]->Transform(3, 0), markers[p]->Transform(3, 1), 0)
                                   : JUX::VECTOR3(0, 0, 0);
      MGB_AddScoreWithPopUp(this, p, p + 1, at, popupKind);
    }
  }
};

class MinigameTest : public testsupport::HudWorldTest {
 protected:
  void SetUp() override {
    HudWorldTest::SetUp();
    gi_->mgiCurMinigame = MINIGAME00;
    hud_->Load();
    for (int p = 0; p < 4; ++p) {
      CL_ControllerManager->SetIsHuman(p, 0);
      ClearPad(p);
    }
    nodesBefore_ = JUX::NODECount;
  }
  void TearDown() override {
    if (pMinigame) gi_->ShutdownMinigame();
    HudWorldTest::TearDown();
  }
  static void ClearPad(int p) {
    CL_CONTROLLER* c = CL_ControllerManager->Controller[p];
    c->Joystick[0] = c->Joystick[1] = 0;
    c->Joystick2[0] = c->Joystick2[1] = 0;
    c->DPad[0] = c->DPad[1] = 0;
    c->ControllerData.Button = c->ControllerData.ButtonP = c->ControllerData.ButtonR = 0;
  }
  // A test minigame made live, loaded and initialised as the game state does it.
  TESTMINIGAME* MakeLive(MGB_VIEWPORTSTYLE style = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT, int seconds = 60) {
    auto* mg = new TESTMINIGAME;
    mg->style = style;
    mg->seconds = seconds;
    pMinigame = mg;
    EXPECT_EQ(mg->Load(), MGB_LOAD_OK);
    mg->states.push_back(mg->eState);
    return mg;
  }
  // One frame of the slot walk, without the controllers' update (the tests
  // set the pads' state themselves).
  void Frame(float dt = kFrame) {
    for (int slot = 0; slot < kNumViewportSlots; ++slot)
      if (JUX::NODE* root = CL_ViewportManager->ViewportRootArray[slot])
        if (CL_ViewportManager->GetViewportEnabled(slot) && !(CL_ViewportManager->ViewportFlagsArray[slot] & 1))
          root->Move(dt);
  }

  int nodesBefore_ = 0;
};

}  // namespace mgtest
