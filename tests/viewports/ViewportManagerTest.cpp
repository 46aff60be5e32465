// The viewport manager over the headless engine: what each slot's viewport
// clears and how it projects, the per-frame walk in slot order with the slot
// flags and the pause, the fader's timing, and the darkening it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "tests/render/RenderFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A node that notes each Move it gets.
class RECORDER : public JUX::NODE {
 public:
  RECORDER(std::vector<int>* log, int tag) : Log(log), Tag(tag) {}
  ~RECORDER() override {
    if (Alive) *Alive = false;
  }
  void Move(float) override { Log->push_back(Tag); }
  std::vector<int>* Log;
  int Tag;
  bool* Alive = nullptr;
};

PADStatus Pad(u16 buttons) {
  PADStatus s{};
  s.button = buttons;
  s.err = PAD_ERR_NONE;
  return s;
}

class ViewportManagerTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, Pad(0));
    JUX::ClearControllers();
    CL_GameInfo = &game_;
    controllers_ = new CL_CONTROLLERMANAGER();
    controllers_->ResetAll();
    CL_ControllerManager = controllers_;
    NextField();
    vm_ = new CL_VIEWPORTMANAGER();
  }
  void TearDown() override {
    for (int s = 0; s < kNumViewportSlots; ++s) vm_->FreeViewport(s);
    delete vm_;
    CL_ControllerManager = nullptr;
    delete controllers_;
    CL_GameInfo = nullptr;
    RenderTest::TearDown();
  }
  // The engine reads the pads once a video field, at the end of a frame.
  static void NextField() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
  }
  void Frame(float dt = kFrame) {
    NextField();
    vm_->Move(dt);
  }
  RECORDER* Record(int slot) {
    auto* r = new RECORDER(&log_, slot);
    vm_->AddToViewportScenegraph(slot, r);
    return r;
  }

  CL_GAMEINFO game_{kGameInfoDefaultsOnly};
  CL_CONTROLLERMANAGER* controllers_ = nullptr;
  CL_VIEWPORTMANAGER* vm_ = nullptr;
  std::vector<int> log_;
};

TEST_F(ViewportManagerTest, EachSlotClearsAndProjectsAsItsRoleNeeds) {
  // Slots that draw over the picture below keep its colour.
  const std::set<int> overlay = {7, 11, 12, 13, 14, 15, 18, 19, 20, 30, 31};
  for (int flat = 0; flat <= 1; ++flat) {
    for (int s = 0; s < kNumViewportSlots; ++s) {
      SCOPED_TRACE(testing::Message() << "slot " << s << (flat ? " flat" : " 3D"));
      JUX::VIEWPORT* v = vm_->GetNewViewport(s, flat);
      ASSERT_NE(v, nullptr);
      const bool clearsColour = !overlay.count(s);
      EXPECT_TRUE(v->Flags & JUX::VIEWPORT_ENABLED);
      EXPECT_EQ(bool(v->Flags & JUX::VIEWPORT_CLEARCOLOR), clearsColour);
      EXPECT_EQ(bool(v->Flags & JUX::VIEWPORT_CLEARDEPTH), s == 0 || flat);
      EXPECT_EQ(bool(v->Flags & JUX::VIEWPORT_ORTHO), bool(flat));
      EXPECT_FALSE(v->Flags & JUX::VIEWPORT_FOG);
      if (clearsColour) {
        EXPECT_EQ(v->BGColor, JUX::VECTOR4(0, 0, 0, 1));
      }
      EXPECT_FLOAT_EQ(v->ZNear, s == VIEWPORTSLOT_BOARD ? 4.0f : 2.0f);
      EXPECT_FLOAT_EQ(v->ZFar, 2000.0f);
      EXPECT_FLOAT_EQ(v->Left, -320.0f);
      EXPECT_FLOAT_EQ(v->Bottom, 240.0f);
      EXPECT_FLOAT_EQ(v->ShadowZHeight, 0.2f);
      EXPECT_EQ(JUX::gDISPLAY.Viewport[s], v);
      ASSERT_NE(vm_->ViewportRootArray[s], nullptr);
      EXPECT_EQ(v->Root->Child(), vm_->ViewportRootArray[s]);
      EXPECT_EQ(vm_->DimmerArray[s] != nullptr, bool(flat));
      EXPECT_EQ(vm_->CameraArray[s] != nullptr, !flat);
      if (!flat) {
        EXPECT_EQ(v->Camera, vm_->CameraArray[s]);
        EXPECT_EQ(v->Camera->Type, JUX::CAMERA_LOOKAT);
        EXPECT_EQ(v->Camera->Position, JUX::VECTOR3(0, 100, 0));
      }
    }
  }
  vm_->FreeViewport(5);
  EXPECT_EQ(vm_->ViewportArray[5], nullptr);
  EXPECT_EQ(vm_->ViewportRootArray[5], nullptr);
  EXPECT_EQ(JUX::gDISPLAY.Viewport[5], nullptr);
  EXPECT_EQ(vm_->GetViewportCamera(5), nullptr);
  EXPECT_EQ(vm_->GetViewportEnabled(5), 0);
  // Asking for a slot that has one gives that one back; outside slots get none.
  JUX::VIEWPORT* v6 = vm_->GetViewport(6, 1);
  EXPECT_EQ(vm_->GetViewport(6, 0), v6);
  EXPECT_EQ(vm_->GetNewViewport(32, 0), nullptr);
  EXPECT_EQ(vm_->GetViewport(-1, 1), nullptr);
}

// Every slot with a root moves once a frame in slot order, whatever order the
// slots were made in: enabled ones, and disabled ones forced by flag 2, never
// those suppressed by flag 1.
TEST_F(ViewportManagerTest, RootsMoveInSlotOrderUnderTheSlotFlags) {
  struct Case {
    int slot, enabled, flags;
    bool moves;
  };
  const Case cases[] = {
      {31, 1, 0, true}, {22, 0, 0, false}, {21, 1, 0, true}, {12, 1, 3, false}, {9, 1, 1, false},
      {5, 0, 2, true},  {3, 0, 0, false},  {0, 1, 0, true},  {17, 1, 2, true},
  };
  std::vector<int> expected;
  for (const Case& c : cases) {
    vm_->GetNewViewport(c.slot, c.slot % 2);
    vm_->SetViewportEnabled(c.slot, c.enabled);
    vm_->SetFlags(c.slot, c.flags);
    Record(c.slot);
    if (c.moves) expected.push_back(c.slot);
  }
  std::sort(expected.begin(), expected.end());
  vm_->SetFlags(25, 2);  // forced, but without a viewport there is no root
  Frame();
  EXPECT_EQ(log_, expected);

  // Flags come and go without touching the viewport.
  log_.clear();
  vm_->ClearFlags(9, 1);
  vm_->SetViewportEnabled(5, 1);
  vm_->ClearFlags(5, 2);
  vm_->SetViewportEnabled(0, 0);
  Frame();
  EXPECT_EQ(log_, (std::vector<int>{5, 9, 17, 21, 31}));
  EXPECT_EQ(vm_->GetFlags(9), 0);
  EXPECT_EQ(vm_->GetViewportEnabled(0), 0);
}

TEST_F(ViewportManagerTest, WhilePausedOnlyThePauseSlotMovesButThePadsAreStillRead) {
  for (int s : {0, 20, 21, 22}) {
    vm_->GetNewViewport(s, s != 0);
    Record(s);
  }
  struct Case {
    int pauseFlags;
    std::vector<int> moved;
  };
  const std::vector<int> all = {0, 20, 21, 22};
  const Case cases[] = {
      {PAUSEMODE_NONE, all},
      {PAUSEMODE_PAUSED, {21}},
      {PAUSEMODE_MEMCARD, all},
      {PAUSEMODE_CONTROLLER, all},
      {PAUSEMODE_FREEZE, all},
      {PAUSEMODE_PAUSED | PAUSEMODE_MEMCARD, all},
      {PAUSEMODE_PAUSED | PAUSEMODE_FREEZE, all},
  };
  game_.PauseNotAllowed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pause flags " << c.pauseFlags);
    game_.PauseFlags = c.pauseFlags;
    log_.clear();
    Frame();
    EXPECT_EQ(log_, c.moved);
  }

  // Paused, a press still reaches the controller manager (the pause menu reads it).
  game_.PauseFlags = PAUSEMODE_PAUSED;
  SdkPadScriptSetPad(SdkPadScriptFrame() + 1, 0, Pad(PAD_BUTTON_A));
  Frame();
  EXPECT_TRUE(controllers_->GetButtonPressed(CONTROLLERBUTTON_A1, 0, 0));

  // START raises the pause in the controller update, so that very frame only
  // the pause slot moves.
  game_.PauseFlags = PAUSEMODE_NONE;
  game_.PauseNotAllowed = 0;
  SdkPadScriptSetPad(SdkPadScriptFrame() + 1, 2, Pad(PAD_BUTTON_START));
  log_.clear();
  Frame();
  EXPECT_EQ(game_.PauseFlags, PAUSEMODE_PAUSED);
  EXPECT_EQ(game_.PausePlayerIx, 2);
  EXPECT_EQ(log_, (std::vector<int>{21}));
}

TEST_F(ViewportManagerTest, ANewViewportReleasesWhatOnlyItsRootHeld) {
  bool ownedAlive = true, heldAlive = true;
  JUX::NODE orphan;
  vm_->AddToViewportScenegraph(4, &orphan);  // no viewport yet: nothing happens
  EXPECT_EQ(orphan.GetRefCount(), 0);

  vm_->GetNewViewport(4, 1);
  RECORDER* owned = Record(4);
  owned->Alive = &ownedAlive;
  RECORDER* held = Record(4);
  held->Alive = &heldAlive;
  held->IncRefCount();  // someone else keeps this one
  vm_->StartDim(4, 1, 1.0f, 1.0f);
  vm_->ShowTVSafe(4, 1);
  JUX::LINESTRIP* frame = vm_->LineTVSafe[4];
  ASSERT_NE(frame, nullptr);

  vm_->GetNewViewport(4, 1);
  EXPECT_FALSE(ownedAlive);
  EXPECT_TRUE(heldAlive);
  EXPECT_EQ(held->GetRefCount(), 1);
  // The TV-safe frame is kept for the next viewport and can be shown there.
  EXPECT_EQ(vm_->LineTVSafe[4], frame);
  vm_->ShowTVSafe(4, 1);
  EXPECT_EQ(vm_->ViewportRootArray[4]->Child(), frame);
  vm_->ShowTVSafe(4, 0);
  EXPECT_EQ(vm_->LineTVSafe[4], nullptr);
  EXPECT_EQ(vm_->ViewportRootArray[4]->Child(), nullptr);

  held->DecRefCount();
  delete held;
  EXPECT_FALSE(heldAlive);

  // Detaching through the manager hands the node back to its owner.
  RECORDER* again = Record(4);
  EXPECT_EQ(again->GetRefCount(), 1);
  vm_->RemoveFromViewportScenegraph(4, again);
  EXPECT_EQ(again->GetRefCount(), 0);
  delete again;
}

// ---- The fader ----

struct FadeCase {
  int toBlack;
  float seconds;
  float hold;  // after the fade, before IsDone
};

// Runs a dimmer by its Move until done; returns (frames until the fade reached
// its end, frames until done), and checks the alpha on the way.
std::array<int, 2> RunFade(CL_DIMMER& d, const FadeCase& c) {
  int fadeFrames = -1, frames = 0;
  float last = d.GetAlpha();
  while (!d.IsDone() && frames < 10000) {
    d.Move(kFrame);
    ++frames;
    const float a = d.GetAlpha();
    if (c.toBlack) {
      EXPECT_GE(a, last);
    } else {
      EXPECT_LE(a, last);
    }
    // Half way through, half way dark.
    if (frames == int(std::lround(c.seconds * 30.0f))) {
      EXPECT_NEAR(a, 0.5f, 0.05f);
    }
    if (fadeFrames < 0 && d.DimMode == DIMMODE_DONE_DELAY) fadeFrames = frames;
    last = a;
  }
  return {fadeFrames, frames};
}

TEST_F(ViewportManagerTest, AFadeRunsItsSecondsThenHoldsBeforeItIsDone) {
  JUX::OBJECT decalSource;
  game_.ObjWhiteQuadDecal = &decalSource;
  JUX::NODE parent;
  CL_DIMMER d;
  d.Init(nullptr);
  ASSERT_NE(d.QuadDecalPtr, nullptr);
  EXPECT_FALSE(d.QuadDecalPtr->GetRender());
  const FadeCase cases[] = {{1, 0.25f, 0.25f}, {1, 1.0f, 0.25f}, {0, 0.5f, 0.1f}, {0, 2.0f, 0.1f}};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.toBlack ? "to black " : "to clear ") << c.seconds << " s");
    d.StartDim(c.toBlack, c.seconds, &parent, 1.0f);
    EXPECT_EQ(parent.Child(), &d);
    EXPECT_FALSE(d.IsDone());
    const auto [fade, done] = RunFade(d, c);
    EXPECT_NEAR(fade, c.seconds * 60.0f, 1.0f);
    EXPECT_NEAR(done, (c.seconds + c.hold) * 60.0f, 2.5f);  // float steps may add a frame to each part
    EXPECT_FLOAT_EQ(d.GetAlpha(), c.toBlack ? 1.0f : 0.0f);
    // The decal shows only while the slot is fully black.
    EXPECT_EQ(d.QuadDecalPtr->GetRender(), c.toBlack);
    // A finished fade to black stays black, and attached, until stopped.
    for (int i = 0; i < 30; ++i) d.Move(kFrame);
    EXPECT_TRUE(d.IsDone());
    EXPECT_EQ(parent.Child(), &d);
  }
  d.StopDim();
  EXPECT_EQ(d.DimMode, DIMMODE_NULL);
  EXPECT_EQ(parent.Child(), nullptr);
  EXPECT_EQ(d.GetRefCount(), 0);
  EXPECT_FALSE(d.QuadDecalPtr->GetRender());
  game_.ObjWhiteQuadDecal = nullptr;
}

TEST_F(ViewportManagerTest, AFadeShorterThanAMillisecondIsDoneAtOnceAtItsTarget) {
  struct Case {
    int toBlack;
    float seconds, target, alpha;
  };
  const Case cases[] = {{1, 0.0f, 0.4f, 0.4f}, {0, 0.0005f, 0.4f, 0.6f}, {1, 0.0f, 1.0f, 1.0f}, {0, 0.0f, 1.0f, 0.0f}};
  JUX::NODE parent;
  CL_DIMMER d;
  d.Init(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toBlack << " " << c.seconds << " " << c.target);
    d.StartDim(c.toBlack, c.seconds, &parent, c.target);
    EXPECT_TRUE(d.IsDone());
    EXPECT_FLOAT_EQ(d.GetAlpha(), c.alpha);
    d.Move(kFrame);
    EXPECT_FLOAT_EQ(d.GetAlpha(), c.alpha);
  }
}

TEST_F(ViewportManagerTest, StartDimFadesTheSlotsFaderThroughTheSlotWalk) {
  vm_->GetNewViewport(VIEWPORTSLOT_RESULTS, 1);
  vm_->GetNewViewport(VIEWPORTSLOT_BOARD, 0);
  Record(VIEWPORTSLOT_RESULTS);
  CL_DIMMER* d = vm_->DimmerArray[VIEWPORTSLOT_RESULTS];
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(vm_->DimIsDone(VIEWPORTSLOT_RESULTS));  // idle is not done

  vm_->StartDim(VIEWPORTSLOT_RESULTS, 1, 0.25f, 1.0f);
  // Attached last, so it is drawn over the slot's screens.
  JUX::NODE* root = vm_->ViewportRootArray[VIEWPORTSLOT_RESULTS];
  EXPECT_EQ(root->GetChild(1), d);
  int frames = 0;
  while (!vm_->DimIsDone(VIEWPORTSLOT_RESULTS) && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2);  // 0.25 s of fade and 0.25 s of hold
  vm_->StopDim(VIEWPORTSLOT_RESULTS);
  EXPECT_EQ(root->GetNumChildren(), 1);

  // A 3D slot has no fader: nothing to start and nothing to wait for.
  vm_->StartDim(VIEWPORTSLOT_BOARD, 1, 0.25f, 1.0f);
  EXPECT_EQ(vm_->ViewportRootArray[VIEWPORTSLOT_BOARD]->Child(), nullptr);
  EXPECT_TRUE(vm_->DimIsDone(VIEWPORTSLOT_BOARD));

  // The master dimmer is slot 20's.
  vm_->GetNewViewport(VIEWPORTSLOT_MASTERDIMMER, 1);
  vm_->StartMasterDim(0, 0.0f, 1.0f);
  EXPECT_TRUE(vm_->MasterDimDone());
  EXPECT_EQ(vm_->ViewportRootArray[VIEWPORTSLOT_MASTERDIMMER]->Child(), vm_->DimmerArray[VIEWPORTSLOT_MASTERDIMMER]);
  vm_->StopMasterDim();
  EXPECT_FALSE(vm_->MasterDimDone());
}

TEST_F(ViewportManagerTest, TheSmallSlotOperationsTouchOnlyThatSlot) {
  JUX::VIEWPORT* v = vm_->GetNewViewport(6, 0);
  vm_->SetViewportFog(6, 1);
  EXPECT_TRUE(v->Flags & JUX::VIEWPORT_FOG);
  vm_->SetViewportFog(6, 0);
  EXPECT_FALSE(v->Flags & JUX::VIEWPORT_FOG);
  vm_->SetCheapShadowZ(6, 1.5f);
  EXPECT_FLOAT_EQ(v->ShadowZHeight, 1.5f);
  vm_->ResetCheapShadowZ(6);
  EXPECT_FLOAT_EQ(v->ShadowZHeight, 0.2f);
  JUX::VIEWPORT* o = vm_->GetNewOrthoViewport(7);
  EXPECT_TRUE(o->Flags & JUX::VIEWPORT_ORTHO);
  // None of them reach past the slots.
  vm_->SetViewportFog(40, 1);
  vm_->SetFlags(-3, 1);
  vm_->StartDim(99, 1, 1.0f, 1.0f);
  vm_->ShowTVSafe(32, 1);
  EXPECT_EQ(vm_->GetFlags(-3), 0);
  EXPECT_TRUE(vm_->DimIsDone(99));
}

// ---- The darkening on screen ----

class DimPixelTest : public ViewportManagerTest {
 protected:
  void SetUp() override {
    ViewportManagerTest::SetUp();
    rtest::StartGraphics(GX_DEBUG_AUTO);
    if (!rtest::HaveGL()) GTEST_SKIP() << "no OpenGL context";
    mdl::MaterialListDef list;
    list.name = "Dim";
    list.materials = {{"White", {mdl::LayerDef{}}}};
    PutFile("dim.lst", mdl::WriteMaterialList(list));
    list_.reset(new JUX::MATERIALLIST(const_cast<char*>("dim.lst")));
    ASSERT_TRUE(list_->IsLoaded());
    // The shared white quad as the game state prepares it: a unit square.
    ASSERT_TRUE(OpenArchive({mdl::WriteModel("Dim", mdl::Mesh(mdl::Quad(0, 0, 0, 0.5f, 0)))}));
    JUX::NODE* quad = JUX::LoadObjectFromVorl(lib_, 0, 0);
    JUX::AlwaysCloseVORLLib(&lib_);
    quad_ = JUX::DynamicCast<JUX::OBJECT>(quad);
    ASSERT_NE(quad_, nullptr);
    quad_->IncRefCount();
    game_.ObjWhiteQuad = quad_;
  }
  void TearDown() override {
    for (int s = 0; s < kNumViewportSlots; ++s) vm_->FreeViewport(s);
    game_.ObjWhiteQuad = nullptr;
    if (quad_) {
      quad_->DecRefCount();
      quad_->Delete();
    }
    list_.reset();
    ViewportManagerTest::TearDown();
  }
  static std::array<int, 3> Centre() {
    u8 p[4] = {0, 0, 0, 0};
    EXPECT_TRUE(GXDebugReadPixel(320, 240, p));
    return {p[0], p[1], p[2]};
  }
  JUX::OBJECT* quad_ = nullptr;
  std::unique_ptr<JUX::MATERIALLIST> list_;
};

TEST_F(DimPixelTest, AFadingSlotDarkensThePictureBelowByItsAlpha) {
  JUX::VIEWPORT* below = vm_->GetNewViewport(VIEWPORTSLOT_MINIGAME, 0);
  below->BGColor = JUX::VECTOR4(0.8f, 0.6f, 0.4f, 1.0f);
  vm_->GetNewViewport(VIEWPORTSLOT_MENUS2D, 1);  // flat, keeps the colour below
  JUX::gDISPLAY.RenderViewports();
  const auto full = Centre();
  EXPECT_NEAR(full[0], 204, 3);

  vm_->StartDim(VIEWPORTSLOT_MENUS2D, 1, 1.0f, 1.0f);
  for (int i = 0; i < 30; ++i) Frame();
  const float a = vm_->DimmerArray[VIEWPORTSLOT_MENUS2D]->GetAlpha();
  EXPECT_NEAR(a, 0.51f, 0.02f);
  JUX::gDISPLAY.RenderViewports();
  const auto half = Centre();
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(half[c], full[c] * (1.0f - a), 4) << "channel " << c;

  for (int i = 0; i < 40; ++i) Frame();
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(Centre(), (std::array<int, 3>{0, 0, 0}));

  // Stopped, the slot shows the picture below untouched again.
  vm_->StopDim(VIEWPORTSLOT_MENUS2D);
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(Centre(), full);
}

}  // namespace
