// Name entry on the passport cards, driven by scripted pads.
#include <cstring>

#include "tests/menus/MenuWorld.h"

namespace menutest {
namespace {

using SM = MENUSIGNINNAME;
constexpr u16 kA = PAD_BUTTON_A, kB = PAD_BUTTON_B;

class NameEntry : public MenuWorld {
 protected:
  void Open() {
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    ChooseEntry(1);
    ASSERT_TRUE(RunUntil([&] { return CardsTakeInput(); }));
  }
  // Runs on until the cards have gone and the names are stored.
  void Finish() {
    ASSERT_TRUE(RunUntil([&] { return !Signin(); }, 400));
  }
};

TEST(LetterWheel, TurnsThroughTheAlphabetAndWraps) {
  testsupport::EnsureHeadlessEngine();
  LETTERSELECTOR wheel;
  EXPECT_EQ(wheel.NumLetters, 37);
  EXPECT_EQ(wheel.GetCurLetter(), ' ');
  EXPECT_EQ(wheel.IncrementLetterIndex(-1.0f), 1);  // down from the space
  EXPECT_EQ(wheel.GetCurLetter(), 'A');
  EXPECT_EQ(wheel.IncrementLetterIndex(1.0f), 1);  // up from A
  EXPECT_EQ(wheel.GetCurLetter(), ' ');
  EXPECT_EQ(wheel.IncrementLetterIndex(1.0f), 1);
  EXPECT_EQ(wheel.GetCurLetter(), '9');
  EXPECT_EQ(wheel.IncrementLetterIndex(0.0f), 0);
  wheel.SetCurLetter('?');  // not a letter of the wheel: nothing changes
  EXPECT_EQ(wheel.GetCurLetter(), '?');
  EXPECT_EQ(wheel.CurLetterIndex, 35);
}

TEST_F(NameEntry, TypesANameWithTheWheelAndEditsItBack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SM* s = Signin();
  EXPECT_EQ(s->SigninMode[0], SM::SIGNINMODE_LETTERS);
  EXPECT_EQ(s->CurCursorPosition[0], 0);
  // "AC": A, next slot, down three letters to C; then back and forward again.
  Tap(0, PAD_BUTTON_DOWN);
  Tap(0, PAD_BUTTON_RIGHT);
  TapN(0, PAD_BUTTON_DOWN, 3);
  EXPECT_EQ(s->LetterSelector[0]->GetCurLetter(), 'C');
  Tap(0, PAD_BUTTON_LEFT);
  EXPECT_EQ(s->CurCursorPosition[0], 0);
  EXPECT_EQ(s->LetterSelector[0]->GetCurLetter(), 'A') << "the letter under the cursor can be edited again";
  Tap(0, PAD_BUTTON_RIGHT);
  TapN(0, PAD_BUTTON_DOWN, 3);
  Tap(0, kA);
  EXPECT_EQ(s->SigninMode[0], SM::SIGNINMODE_ISDONE);
  ASSERT_NO_FATAL_FAILURE(Finish());
  EXPECT_STREQ(gi->PlayerNames[0], "AC");
  EXPECT_EQ(CL_ControllerManager->GetIsHuman(0), 1);
}

TEST_F(NameEntry, AStoredNameComesBackWithTheCursorOnItsLastCharacter) {
  std::snprintf(gi->PlayerNames[0], GAMEINFO_NAMELENGTH, "%s", "BO");
  ASSERT_NO_FATAL_FAILURE(Open());
  SM* s = Signin();
  EXPECT_STREQ(s->DisplayNames[0], "BO");
  EXPECT_EQ(s->CurCursorPosition[0], 1);
  EXPECT_EQ(s->LetterSelector[0]->GetCurLetter(), 'O');
}

TEST_F(NameEntry, NamesStayWithinEightCharactersAndAreAlwaysTerminated) {
  // A stored name that fills its field without a terminator (a card written
  // elsewhere): eight characters are taken and the stored copy ends properly.
  std::memset(gi->PlayerNames[0], 'X', GAMEINFO_NAMELENGTH);
  ASSERT_NO_FATAL_FAILURE(Open());
  SM* s = Signin();
  EXPECT_EQ(s->CurCursorPosition[0], 7);
  TapN(0, PAD_BUTTON_RIGHT, 3);
  EXPECT_EQ(s->CurCursorPosition[0], 7) << "the cursor never passes slot 7";
  Tap(0, kA);
  ASSERT_NO_FATAL_FAILURE(Finish());
  EXPECT_EQ(std::memcmp(gi->PlayerNames[0], "XXXXXXXX", 9), 0);
}

TEST_F(NameEntry, AAtOnceOnAnEmptyNameStoresOneSpace) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tap(0, kA);
  ASSERT_NO_FATAL_FAILURE(Finish());
  EXPECT_STREQ(gi->PlayerNames[0], " ");
}

TEST_F(NameEntry, CardsJoinLeaveAndComeBack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SM* s = Signin();
  // A pad that has not joined: B does nothing while pad 0 types.
  Tap(2, kB);
  EXPECT_EQ(s->SigninMode[2], SM::SIGNINMODE_NONE);
  EXPECT_EQ(s->IsDone, 0);
  // Pad 1 joins (a person now) and leaves again; pad 3 joins and confirms.
  Tap(1, kA);
  EXPECT_EQ(s->SigninMode[1], SM::SIGNINMODE_LETTERS);
  EXPECT_EQ(CL_ControllerManager->GetIsHuman(1), 1);
  Tap(1, kB);
  EXPECT_EQ(s->SigninMode[1], SM::SIGNINMODE_NONE);
  EXPECT_EQ(CL_ControllerManager->GetIsHuman(1), 1) << "kept until the screen ends";
  Tap(3, kA);
  Tap(3, kA);
  // A confirmed card goes back to typing with B, and is confirmed again.
  Tap(3, kB);
  EXPECT_EQ(s->SigninMode[3], SM::SIGNINMODE_LETTERS);
  Tap(3, kA);
  EXPECT_EQ(s->CardSlideMode, SM::CARDSLIDEMODE_NULL) << "pad 0 still types";
  Tap(0, kA);
  EXPECT_EQ(s->CardSlideMode, SM::CARDSLIDEMODE_OUT);
  ASSERT_NO_FATAL_FAILURE(Finish());
  const int human[4] = {1, 0, 0, 1};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(CL_ControllerManager->GetIsHuman(p), human[p]) << "pad " << p;
  EXPECT_EQ(Main()->Mode, MENUMAIN::MAINMODE_CHARSELECT_HUMAN);
}

TEST_F(NameEntry, BWithNoCardJoinedGoesBackToTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tap(0, kB);  // pad 0's card leaves
  ASSERT_NE(Signin(), nullptr);
  Tap(0, kB);
  EXPECT_EQ(Signin(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return AtMainMenu(); }, 5));
}

}  // namespace
}  // namespace menutest
