// The entrance-fee question: a computer answers by itself after a moment, a
// human with the stick and A; "yes" costs 500 credits and cannot be chosen
// without them.
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_PopQueryManager.h"
#include "tests/prompts/PromptsFixture.h"

namespace {

// Each test gives a player credits, starts the question for that player, lets time or pads answer
// it, and then reads the selection (0 for no, 1 for yes), the done state and the credits left. The
// credits are set before Start, because the computer's choice and the dimming of "yes" are already
// settled there.
class PopQueryTest : public ptest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    query = CL_PopQueryManager;
    ASSERT_NE(query, nullptr);
  }
  CL_POPQUERYMANAGER* query = nullptr;
};

TEST_F(PopQueryTest, ItIsBuiltHiddenAndOnlyTheEntranceFeeAsksAnything) {
  EXPECT_FALSE(query->GetRender());
  ASSERT_NE(query->CL_ButtonHelp[0], nullptr);
  ASSERT_NE(query->CL_ButtonHelp[1], nullptr);
  EXPECT_EQ(query->CL_ButtonHelp[2], nullptr);
  // The null type still records the player but puts nothing on the screen.
  query->Start(CL_POPQUERYMANAGER::TYPE_NULL, 2);
  EXPECT_EQ(query->PlayerIx, 2);
  EXPECT_FALSE(query->GetRender());

  gi->DudeInventorySetNumCredits(2, 800);
  query->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, 2);
  EXPECT_TRUE(query->GetRender());
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_POPQUERY));
  EXPECT_EQ(Text(query->fsTitle), Data_GetDataTextString(DATASTRING_AUCTIONFEE_TITLE));
  EXPECT_EQ(Text(query->fsMenu[0]), "No, thank you.");
  EXPECT_EQ(Text(query->fsMenu[1]), "Yes, pay to play!");
  EXPECT_EQ(query->GetSelection(), 0) << "a human starts on \"no\"";
  EXPECT_FALSE(query->GetIsDone());
  query->Stop();
  EXPECT_FALSE(query->GetRender());
}

TEST_F(PopQueryTest, AComputerPaysWhenItCanAfterOneAndAHalfSeconds) {
  struct Case {
    int player, credits, selection, left;
  };
  // The first two cases sit on either side of the fee: 499 is not enough, and 500 is, leaving
  // nothing. Player 4 has no pad of its own yet answers like a computer.
  for (const Case c : {Case{1, 499, 0, 499}, Case{1, 500, 1, 0}, Case{3, 2000, 1, 1500}, Case{4, 700, 1, 200}}) {
    SCOPED_TRACE(testing::Message() << "player " << c.player << ", " << c.credits << " credits");
    // The pads are numbered 0 to 3, so player 4 is replaced by 0 here to keep the index in range.
    pads->SetIsHuman(c.player < 4 ? c.player : 0, 0);
    gi->DudeInventorySetNumCredits(c.player, c.credits);
    query->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, c.player);
    EXPECT_EQ(query->GetSelection(), c.selection);
    // The runs add up to 1.55 seconds, so the answer must fall between 1.45 and that. The choice
    // is visible from the start, but the fee is taken only with the answer.
    Run(1.45f);
    EXPECT_FALSE(query->GetIsDone());
    Run(0.1f);
    EXPECT_TRUE(query->GetIsDone());
    EXPECT_EQ(query->GetSelection(), c.selection);
    EXPECT_EQ(gi->DudeInventoryGetNumCredits(c.player), c.left);
    // Answered: nothing more happens.
    Run(2.0f);
    // A second look after two more seconds shows that the fee is taken once and not again while
    // the question stays up.
    EXPECT_EQ(gi->DudeInventoryGetNumCredits(c.player), c.left);
    query->Stop();
  }
}

TEST_F(PopQueryTest, AHumanMovesWithTheStickAndAnswersWithA) {
  gi->DudeInventorySetNumCredits(0, 600);
  query->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, 0);
  // This is twice the computer's waiting time, so an automatic answer would have come by now.
  Run(3.0f);
  EXPECT_FALSE(query->GetIsDone()) << "a human is never answered for";
  // Another player's pad does not answer.
  Hold(1, testsupport::PadState(0, 0, -100));
  Frames(3);
  Press(1, PAD_BUTTON_A);
  EXPECT_EQ(query->GetSelection(), 0);
  EXPECT_FALSE(query->GetIsDone());
  Hold(0, testsupport::PadState(0, 0, -100));  // stick down: the second item
  Frames(3);
  EXPECT_EQ(query->GetSelection(), 1);
  Hold(0, testsupport::PadState(0, 0, 100));
  Frames(3);
  EXPECT_EQ(query->GetSelection(), 0);
  Hold(0, testsupport::PadState(0, 0, -100));
  Frames(3);
  Hold(0, testsupport::PadState(0));
  Frames(2);
  // The chosen item carries the highlight colour.
  EXPECT_NEAR(query->fsMenu[1]->GetColorScale().x, gi->GetMenuHighlightColor(0), 1e-4f);
  EXPECT_EQ(query->fsMenu[0]->GetColorScale().x, 1.0f);
  Press(0, PAD_BUTTON_A);
  EXPECT_TRUE(query->GetIsDone());
  EXPECT_EQ(query->GetSelection(), 1);
  // The fee is taken when A is pressed: 600 less 500 leaves 100.
  EXPECT_EQ(gi->DudeInventoryGetNumCredits(0), 100);
}

TEST_F(PopQueryTest, AHumanWhoCannotPayStaysOnNo) {
  gi->DudeInventorySetNumCredits(0, 499);
  query->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, 0);
  // An alpha of 0.6 marks "yes" as out of reach at 499 credits, and pushing the stick towards it
  // must change neither that nor the selection.
  EXPECT_NEAR(query->fsMenu[1]->GetColorScaleAlpha(), 0.6f, 1e-4f);
  Hold(0, testsupport::PadState(0, 0, -100));
  Frames(5);
  EXPECT_EQ(query->GetSelection(), 0);
  EXPECT_NEAR(query->fsMenu[1]->GetColorScaleAlpha(), 0.6f, 1e-4f) << "the highlight keeps the dimming";
  // Even a "yes" put in from outside is answered "no" without the credits.
  query->SetSelection(1);
  Hold(0, testsupport::PadState(0));
  Frames(2);
  Press(0, PAD_BUTTON_A);
  EXPECT_TRUE(query->GetIsDone());
  EXPECT_EQ(query->GetSelection(), 0);
  EXPECT_EQ(gi->DudeInventoryGetNumCredits(0), 499);
}

}  // namespace
