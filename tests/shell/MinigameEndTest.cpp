// Whatever a minigame put on the screen (its views, the clock, the HUD's texts
// and hints, what it hung behind the scores) is gone from the next screen,
// however the minigame ended. The shell runs as the frame loop runs it and
// every frame drawn after the end is looked at, the card dialogs' own included.
#include <set>
#include <string>
#include <vector>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_MGBaseHud.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/card.h"
#include "Sdk/restart.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/memcard/CardFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/DrawList.h"

namespace {

using testsupport::DrawnNode;

int gDialogScreens = 0;
void CountDialogScreen(const char*, int) { ++gDialogScreens; }

class MinigameEnd : public shelltest::Shell {
 public:
  void TearDown() override {
    gMemcardScreenHook = nullptr;
    SdkCardSetFault(SDK_CARD_OK);
  }

  // One frame as the loop runs it: the shell's frame, then the display's
  // (which waits for the field and reads the pads).
  void DrawnFrame() {
    shell->MoveAll(shelltest::kFrame);
    JUX::gDisplay->Render();
  }
  void DrawnFrames(int n) {
    for (int i = 0; i < n; ++i) DrawnFrame();
  }
  // Pad 0 holds a button for two fields.
  void Tap(u16 button) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(button));
    SdkPadScriptSetPad(now + 3, 0, testsupport::PadState(0));
    DrawnFrames(4);
  }
  // The ways a minigame ends.
  void ItsEnd() { EndMinigameEarly(); }
  // START pauses; B asks whether to quit, down and A say yes.
  void PauseAndQuit() {
    Tap(PAD_BUTTON_START);
    Tap(PAD_BUTTON_B);
    Tap(PAD_BUTTON_DOWN);
    Tap(PAD_BUTTON_A);
  }
  void Back() { Tap(PAD_BUTTON_B); }
  void GiveUpWithTheCardGone() {
    // A turn has ended, so the quit saves; the card is gone, so the save
    // shows its dialogs, which draw frames of their own.
    gi->PausePleaseSave = 1;
    gbHaveValidMemoryCard = 1;
    SdkCardSetFault(SDK_CARD_NO_CARD);
    gDialogScreens = 0;
    gMemcardScreenHook = CountDialogScreen;
    PauseAndQuit();
    EXPECT_GT(gDialogScreens, 0) << "the dialog showed";
  }

 protected:

  // Minigame 4 (split screen: four views and the divider behind the scores,
  // and the clock) for pad 0's player, up to its instruction pages or into play.
  void Enter(PLAYSTATE play, bool toPlay) {
    DrawnFrame();
    CL_ControllerManager->SetIsHuman(0, 1);
    gi->PlayState = play;
    gi->mgiCurMinigame = MINIGAME04;
    if (play == PLAYSTATE_BOARDGAME) gi->NextGameState = GAMESTATE_BOARD;
    gi->GameState = GAMESTATE_MINIGAME;
    for (int i = 0; i < 60; ++i) DrawnFrame();
    ASSERT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_INSTRUCTIONS);
    ASSERT_NE(pMinigame, nullptr);
    for (int i = 0; toPlay && i < 400 && shell->prevMainMode != MAINMODE_MINIGAME_PLAYING; ++i) Tap(PAD_BUTTON_A);
    if (toPlay) {
      ASSERT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_PLAYING);
    }
    DrawnFrames(30);
  }

  // What a minigame shows through the HUD beyond the clock: a text, a button
  // hint, the countdown and an object behind the scores.
  static void DecorateTheHud() {
    CL_HUDMANAGER* hud = CL_HudManager;
    hud->GetUserString(0)->Printf("round 2");
    hud->GetUserString(0)->SetRender(1);
    hud->SetButtonHelp(0, CONTROLLERBUTTON_A1, "jump");
    hud->StartCountdown();
    MGHud_AddObjectBehindScores(new JUX::OBJECT);
  }

  // What the display draws of a minigame: anything in its views (slots 0 to
  // 3) and anything of the HUD but its layers and the board's player cards.
  static std::vector<std::string> MinigameOnScreen() {
    CL_HUDMANAGER* hud = CL_HudManager;
    std::vector<JUX::NODE*> all = testsupport::Subtree(hud);
    std::set<JUX::NODE*> hudNodes(all.begin(), all.end());
    std::vector<JUX::NODE*> cards = testsupport::Subtree(hud->objPlayersHolder);
    std::set<JUX::NODE*> allowed(cards.begin(), cards.end());
    allowed.insert({hud, hud->ObjectsBehindScores});
    std::vector<std::string> found;
    for (const DrawnNode& d : testsupport::DrawList()) {
      if (d.slot < 4 || (hudNodes.count(d.node) && !allowed.count(d.node))) found.push_back(testsupport::Describe(d));
    }
    return found;
  }
};

struct Way {
  const char* name;
  PLAYSTATE play;
  bool fromPlay;  // else from its instruction pages
  void (MinigameEnd::*end)();
  MAINMODE next;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class MinigameEndsBy : public MinigameEnd, public ::testing::WithParamInterface<Way> {};

TEST_P(MinigameEndsBy, AndNothingOfItStaysOnTheNextScreen) {
  const Way& way = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(way.play, way.fromPlay));
  DecorateTheHud();
  DrawnFrame();
  ASSERT_FALSE(MinigameOnScreen().empty()) << "the check sees the minigame while it runs";

  bool ended = false;
  int framesLooked = 0;
  std::set<std::string> left;
  testsupport::FrameProbe probe([&] {
    if (!ended && pMinigame) return;
    ended = true;
    ++framesLooked;
    for (const std::string& s : MinigameOnScreen()) left.insert(s);
  });
  (this->*way.end)();
  DrawnFrames(30);
  EXPECT_EQ(shell->MainMode, way.next);
  EXPECT_EQ(pMinigame, nullptr);
  EXPECT_GT(framesLooked, 20);
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MinigameEndsBy,
    ::testing::Values(
        Way{"ItsEnd", PLAYSTATE_MINIGAMES, true, &MinigameEnd::ItsEnd, MAINMODE_MINIGAME_RESULTS},
        Way{"ThePauseMenusQuit", PLAYSTATE_MINIGAMES, true, &MinigameEnd::PauseAndQuit, MAINMODE_MENUS},
        Way{"ThePauseMenusQuitInABoardGame", PLAYSTATE_BOARDGAME, true, &MinigameEnd::PauseAndQuit, MAINMODE_MENUS},
        Way{"BackFromTheInstructionPages", PLAYSTATE_MINIGAMES, false, &MinigameEnd::Back, MAINMODE_MENUS},
        Way{"ThePauseMenusQuitOnTheInstructionPages", PLAYSTATE_MINIGAMES, false, &MinigameEnd::PauseAndQuit,
            MAINMODE_MENUS},
        Way{"ACardDialogAsABoardGameIsGivenUpOnThePages", PLAYSTATE_BOARDGAME, false,
            &MinigameEnd::GiveUpWithTheCardGone, MAINMODE_MENUS}),
    [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

TEST_F(MinigameEnd, AConsoleResetBlacksThePictureAndEndsTheFrameLoop) {
  // The program's image is then started again: nothing of this one is drawn.
  ASSERT_NO_FATAL_FAILURE(Enter(PLAYSTATE_MINIGAMES, true));
  _ResetCheckFunction = AppReset_Restart;
  u32 now = SdkPadScriptFrame();
  SdkPadScriptSetReset(now + 1, true);
  SdkPadScriptSetReset(now + 3, false);
  int frames = 0;
  while (!AppReset_RestartRequested() && frames < 30) DrawnFrame(), ++frames;
  EXPECT_TRUE(AppReset_RestartRequested());
  EXPECT_LT(frames, 10);
  EXPECT_EQ(shell->Run(100), 0) << "the loop draws no further frame";
  VIWaitForRetrace();
  EXPECT_TRUE(VIGetBlack());

  cardtest::PowerOn();  // for the tests after this one
}

}  // namespace
