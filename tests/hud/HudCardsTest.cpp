// The player cards: their parts from the test disc, the owner's face and
// colours, the chasing bulbs, credits and favour counts, the effect texts
// cycling from the game state, the slides and the hypnodisc victim choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_Helpers.h"
#include "tests/hud/HudFixture.h"

namespace {

using hudtest::HudTest;
using hudtest::Text;

// Drives the cards with chosen time steps and compares what they then show or where they stand
// with values worked out by hand. The game state in gi_ is the input: a test sets characters,
// credits or effects there, and SetOwner, Move or the HUD's own calls carry them to the cards.
// Time passes only through Move, so a test decides exactly how far a text cycle, a wheel or a
// slide has come. Single cards are moved for their own contents, the quad for slides.
constexpr float kFrame = 1.0f / 60.0f;

class HudCardTest : public HudTest {
 protected:
  // The base set-up has to run first, because Quad() reaches the cards through hud_.
  void SetUp() override {
    HudTest::SetUp();
    Quad()->Init();
  }
  CL_HUDCARDQUAD* Quad() { return hud_->HUDCardQuad; }
  CL_HUDCARD* Card(int i) { return Quad()->HUDCard[i]; }
  // Runs a card frame by frame until its effects text changes; the seconds it took.
  float UntilNextEffect(CL_HUDCARD* c, std::string* text, float limit = 10.0f) {
    // A copy, since the card's text changes during the loop. Only a different text ends the wait:
    // if nothing changes, the old text comes back with a time of about the limit, which the timed
    // checks then reject.
    const std::string before = Text(c->fsEffects);
    float t = 0;
    while (t < limit) {
      c->Move(kFrame);
      t += kFrame;
      if (Text(c->fsEffects) != before) break;
    }
    *text = Text(c->fsEffects);
    return t;
  }
};

TEST_F(HudCardTest, EveryCardFindsItsBulbPlacesAndCreditWheels) {
  for (int i = 0; i < 4; ++i) {
    CL_HUDCARD* c = Card(i);
    EXPECT_NEAR(c->Transform(0, 0), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(c->GetX(), CardPositionTable[i][0]);
    EXPECT_FLOAT_EQ(c->GetY(), CardPositionTable[i][1]);
    ASSERT_NE(c->objCardBG, nullptr);
    ASSERT_NE(c->objCardFrameCircle, nullptr);
    ASSERT_NE(c->objCardCCFrame, nullptr);
    EXPECT_EQ(c->NumberGroup.iNumNumbers, 4);
    for (int d = 0; d < 4; ++d) ASSERT_NE(c->pNumber[d], nullptr);
    EXPECT_EQ(c->pNumber[0]->eDirection, DIRECTION_SHORTEST);
    EXPECT_EQ(c->pNumber[0]->bUseSounds, 0);
    for (auto& bulb : c->objCardLightBulbs) {
      ASSERT_NE(bulb[0], nullptr);
      ASSERT_NE(bulb[1], nullptr);
    }
  }
  // Each bulb stands on its place of the frame, and no two on the same one.
  JUX::NODE* place = Card(0)->objCardFrameCircle->FindName("LBulb07");
  ASSERT_NE(place, nullptr);
  const JUX::VECTOR3 p = static_cast<JUX::OBJECT*>(place)->Transform.GetTranslation();
  // The places are named from 1 and the bulbs indexed from 0, so LBulb07 belongs to index 6. The
  // second index picks the unlit (0) or lit (1) version of a bulb.
  const JUX::VECTOR3 b = Card(0)->objCardLightBulbs[6][1]->Transform.GetTranslation();
  EXPECT_FLOAT_EQ(b.x, p.x);
  EXPECT_FLOAT_EQ(b.y, p.y);
  const JUX::VECTOR3 b0 = Card(0)->objCardLightBulbs[0][0]->Transform.GetTranslation();
  EXPECT_FALSE(b0.x == b.x && b0.y == b.y);
  // The credit card is each card's own copy, so its wheels are too.
  EXPECT_NE(Card(0)->pNumber[0]->pWheel, Card(1)->pNumber[0]->pWheel);
}

TEST_F(HudCardTest, TheOwnerShowsHisFaceInHisColours) {
  // The character is set before SetOwner, which takes face and colours from it. Player 2 gets
  // character 4, so a card that used the player's number for the face would fail.
  gi_->SetCharIx(2, static_cast<CHARIX>(4));
  Card(2)->SetOwner(2, 0);
  for (int c = 0; c < HUDCARD_NUMFACES; ++c) EXPECT_EQ(Card(2)->objCardCH[c]->GetRender() != 0, c == 4) << c;
  const JUX::VECTOR4 want = GetCharacterHudColorC(4);
  const JUX::VECTOR4 bg = Card(2)->objCardBG->GetColorScale();
  EXPECT_FLOAT_EQ(bg.x, want.x);
  EXPECT_FLOAT_EQ(bg.y, want.y);
  EXPECT_FLOAT_EQ(bg.z, want.z);
  const JUX::VECTOR4 bulb = Card(2)->objCardLightBulbs[14][1]->GetColorScale();
  EXPECT_FLOAT_EQ(bulb.x, want.x);
  EXPECT_FLOAT_EQ(Card(2)->FaceScaleSpeed, 2 * 3.14159265f + 0.3f);

  // On the board the card shows everything at face scale 1.
  EXPECT_FLOAT_EQ(Card(2)->DefaultFaceScale, 1.0f);
  EXPECT_TRUE(Card(2)->objCardCCFrame->GetRender());
  EXPECT_TRUE(Card(2)->fsFavorDigit[1]->GetRender());
  // Compact: the face alone, larger.
  Card(2)->SetOwner(2, 1);
  EXPECT_FLOAT_EQ(Card(2)->DefaultFaceScale, 1.5f);
  EXPECT_FALSE(Card(2)->objCardBG->GetRender());
  EXPECT_FALSE(Card(2)->objCardTriColor->GetRender());
  EXPECT_FALSE(Card(2)->objCardCCFrame->GetRender());
  EXPECT_FALSE(Card(2)->fsFavorDigit[0]->GetRender());
  EXPECT_NEAR(Card(2)->objCardCH[4]->Transform(0, 0), 1.5f, 1e-6f);
}

TEST_F(HudCardTest, InMinigamesOnlyPlayTheCardNamesTheCharacterInsteadOfEffects) {
  // The play state has to be in place before SetOwner, which lays the card out by it. The
  // seasickness set below would show as an effect text on the board, so its absence here means
  // something.
  gi_->SetPlayState(PLAYSTATE_MINIGAMES);
  gi_->SetCharIx(1, static_cast<CHARIX>(3));
  gi_->SetDudeSeasick(1, 1);
  Card(1)->SetOwner(1, 0);
  const std::string name = std::string("\x0c<F2>") + gi_->GetCharacterName(3);
  EXPECT_EQ(Text(Card(1)->fsEffects), name);
  EXPECT_TRUE(Card(1)->fsEffects->GetRender());
  EXPECT_FLOAT_EQ(Card(1)->fsEffects->Transform(3, 1), -58.0f);
  EXPECT_FALSE(Card(1)->objCardBG->GetRender());
  // 300 frames are 5 seconds, several times the 1.5 seconds an effect text stays on the board.
  for (int f = 0; f < 300; ++f) Card(1)->Move(kFrame);
  EXPECT_EQ(Text(Card(1)->fsEffects), name);  // no effects cycle without a board
}

TEST_F(HudCardTest, AnActiveCardChasesEveryThirdBulbSixStepsASecond) {
  CL_HUDCARD* c = Card(0);
  auto lit = [&] {
    std::vector<int> on;
    for (int b = 0; b < HUDCARD_NUMBULBS; ++b) {
      // Exactly one version of each bulb may be drawn, never both and never neither.
      EXPECT_NE(c->objCardLightBulbs[b][0]->GetRender(), c->objCardLightBulbs[b][1]->GetRender()) << b;
      if (c->objCardLightBulbs[b][1]->GetRender()) on.push_back(b);
    }
    return on;
  };
  // The small first step keeps the later ones clear of the phase borders: 0.01 s times 6 is 0.06,
  // phase 0, and a sixth of a second more gives 1.06, phase 1. Bulb b is lit when (b + phase) % 3
  // is 2, so the light runs towards lower indices.
  c->Move(0.01f);
  EXPECT_EQ(lit(), (std::vector<int>{2, 5, 8, 11, 14}));
  c->Move(1.0f / 6);  // phase 1
  EXPECT_EQ(lit(), (std::vector<int>{1, 4, 7, 10, 13}));
  c->Move(1.0f / 6);
  EXPECT_EQ(lit(), (std::vector<int>{0, 3, 6, 9, 12}));
  c->Move(1.0f / 6);  // round again
  EXPECT_EQ(lit(), (std::vector<int>{2, 5, 8, 11, 14}));
  EXPECT_GT(c->objCardCH[0]->Transform(0, 0), 1.0f);  // the face pulses

  hud_->SetActiveCard(1);
  EXPECT_FALSE(c->IsActive);
  EXPECT_TRUE(Card(1)->IsActive);
  c->Move(kFrame);
  // lit() also checks that the unlit version of each bulb is drawn, so the inactive card still
  // shows its bulbs, just dark.
  EXPECT_TRUE(lit().empty());
  EXPECT_FLOAT_EQ(c->FaceScaleTime, 0.0f);
  EXPECT_NEAR(c->objCardCH[0]->Transform(0, 0), 1.0f, 1e-6f);
}

TEST_F(HudCardTest, CreditsRollOnTheWheelsAndFavoursCountPerColour) {
  CL_HUDCARD* c = Card(3);
  gi_->DudeInventorySetNumCredits(3, 472);
  // The last argument is the favour colour, and the digits stand in reverse order: colour 0 is
  // counted in fsFavorDigit[2], colour 2 in fsFavorDigit[0]. One trinket of colour 0 and two of
  // colour 2 therefore give 2, 0, 1.
  gi_->DudeInventoryAddTrinket(3, 5, 0);
  gi_->DudeInventoryAddTrinket(3, 6, 2);
  gi_->DudeInventoryAddTrinket(3, 7, 2);
  // The wheels roll towards their digits, so they get 10 seconds to settle. Wheel 0 holds the ones
  // and each digit is a tenth: 472 ends at 0.2, 0.7, 0.4 and 0.
  for (int f = 0; f < 600; ++f) c->Move(kFrame);
  EXPECT_NEAR(c->pNumber[0]->fAngle, 0.2f, 1e-4f);
  EXPECT_NEAR(c->pNumber[1]->fAngle, 0.7f, 1e-4f);
  EXPECT_NEAR(c->pNumber[2]->fAngle, 0.4f, 1e-4f);
  EXPECT_NEAR(c->pNumber[3]->fAngle, 0.0f, 1e-4f);
  EXPECT_EQ(Text(c->fsFavorDigit[0]), "\x0c<F7>2");  // blue
  EXPECT_EQ(Text(c->fsFavorDigit[1]), "\x0c<F7>0");  // green
  EXPECT_EQ(Text(c->fsFavorDigit[2]), "\x0c<F7>1");  // red

  // The quad sets all four wheels at once.
  Quad()->SetCardCreditsNow(100);
  // No Move comes in between: the angles must be right straight after the call. In 100 only the
  // hundreds wheel, index 2, is off zero.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Card(i)->pNumber[2]->fAngle, 0.1f, 1e-6f);
    EXPECT_NEAR(Card(i)->pNumber[0]->fAngle, 0.0f, 1e-6f);
  }
}

TEST_F(HudCardTest, TheEffectsTextCyclesThroughTheOwnersBoardEffects) {
  CL_HUDCARD* c = Card(1);
  c->SetOwner(1, 0);
  gi_->SetDudeSeasick(1, 1);
  gi_->SetCurCurseOwner(1);
  // Player 1 holds the longest move because 5 beats player 2's 3. The text shows one less than the
  // stored number, hence "moved 4!".
  gi_->SetLongestMove(1, 5);
  gi_->SetLongestMove(2, 3);
  std::string text;
  // The first frame cycles at once.
  c->Move(kFrame);
  EXPECT_EQ(Text(c->fsEffects), "\x0c<F2>seasick");
  EXPECT_TRUE(c->fsEffects->GetRender());
  EXPECT_NEAR(c->fsEffects->Transform(0, 0), 1.25f, 1e-6f);
  // Despite its name this is a divisor that shortens the wait: 1.5 / 1.02 is about 1.47 s for card
  // 1. The tolerance of two frames allows for UntilNextEffect counting whole frames.
  const float slower = 1.0f + 0.02f * 1;
  EXPECT_NEAR(UntilNextEffect(c, &text), 1.5f / slower, 2 * kFrame);
  EXPECT_EQ(text, "\x0c<F2>cursed");
  UntilNextEffect(c, &text);
  EXPECT_EQ(text, "\x0c<F2>moved 4!");
  // The blank between two rounds shows for half the time.
  UntilNextEffect(c, &text);
  EXPECT_EQ(text, " ");
  EXPECT_FALSE(c->fsEffects->GetRender()) << "a blank is not drawn";
  EXPECT_NEAR(UntilNextEffect(c, &text), 0.75f / slower, 2 * kFrame);
  EXPECT_EQ(text, "\x0c<F2>seasick");
  EXPECT_TRUE(c->fsEffects->GetRender());

  // Someone else moving further takes the longest move away.
  gi_->SetLongestMove(0, 9);
  // Without the longest move a round has three changes: from seasick to cursed, to the blank and
  // back to seasick.
  for (int i = 0; i < 3; ++i) {
    UntilNextEffect(c, &text);
    EXPECT_NE(text, "\x0c<F2>moved 4!");
  }
  // Switched off, the text stays as it is.
  Quad()->ShowEffectsText(0);
  const std::string held = Text(c->fsEffects);
  for (int f = 0; f < 300; ++f) c->Move(kFrame);
  EXPECT_EQ(Text(c->fsEffects), held);
}

TEST_F(HudCardTest, EachBoardEffectHasItsText) {
  struct Case {
    void (*set)(CL_GAMEINFO*);
    const char* text;
  } cases[] = {
      {[](CL_GAMEINFO* g) { g->SetDudeImmune(0, 1); }, "immune"},
      {[](CL_GAMEINFO* g) { g->SetDudeHypnotizer(0, 2); }, "hypnotized"},
      {[](CL_GAMEINFO* g) { g->SetDudeLoseTurnIced(0); }, "lose turn"},
      {[](CL_GAMEINFO* g) { g->SetDudeSeasick(0, 1); }, "seasick"},
      {[](CL_GAMEINFO* g) { g->AddDudeNVision(0, 2); }, "night vision"},
      {[](CL_GAMEINFO* g) { g->SetCurFormulaOwner(0); }, "formula"},
      {[](CL_GAMEINFO* g) { g->SetCurCurseOwner(0); }, "cursed"},
      {[](CL_GAMEINFO* g) { g->SetDudeHalfMove(0, 1); }, "chopped"},
      {[](CL_GAMEINFO* g) { g->SetDudeRollAgain(0, 1); }, "go again"},
      {[](CL_GAMEINFO* g) { g->SetLongestMove(0, 2); }, "moved 1!"},
  };
  // What the previous case left is cleared first, the curse, the formula and the longest move
  // separately, since an effect still set could be shown ahead of the one under test.
  for (const Case& k : cases) {
    gi_->ResetDudeEffects();
    gi_->SetCurCurseOwner(-1);
    gi_->SetCurFormulaOwner(-1);
    gi_->iLongestMove[0] = 0;
    k.set(gi_);
    Card(0)->CurEffect = 0;
    // EffectsTime counts up, so 999 is far beyond any waiting time and the next Move picks an
    // effect at once, beginning with CurEffect 0.
    Card(0)->EffectsTime = 999;
    Card(0)->Move(kFrame);
    EXPECT_EQ(Text(Card(0)->fsEffects), std::string("\x0c<F2>") + k.text);
  }
}

TEST_F(HudCardTest, ACardWithoutEffectsShowsTheBlankAndTriesAgain) {
  gi_->SetCurCurseOwner(-1);
  gi_->SetCurFormulaOwner(-1);
  CL_HUDCARD* c = Card(2);
  c->Move(kFrame);
  EXPECT_EQ(Text(c->fsEffects), " ");
  EXPECT_EQ(c->CurEffect, 0);
  // The blank starts with 0.75 already on the clock, which leaves half of the usual 1.5 seconds.
  // For card 2 the rest takes 0.75 / 1.04, about 0.72 s.
  EXPECT_NEAR(c->EffectsTime, 0.75f, 1e-6f);
  gi_->SetDudeRollAgain(2, 1);
  std::string text;
  EXPECT_NEAR(UntilNextEffect(c, &text), 0.75f / 1.04f, 2 * kFrame);
  EXPECT_EQ(text, "\x0c<F2>go again");
}

TEST_F(HudCardTest, HiddenCardsDoNotMove) {
  CL_HUDCARD* c = Card(0);
  c->SetRender(0);
  c->Move(kFrame);
  // 999 is the value the card starts with; a visible card would have cycled on this first Move and
  // set it back.
  EXPECT_FLOAT_EQ(c->EffectsTime, 999.0f);
}

// ---- The set of four ----

TEST_F(HudCardTest, CardsSlideOutAtSixHundredUnitsASecondAndBackIn) {
  Quad()->StartCardSlide(-1);
  EXPECT_TRUE(Quad()->Sliding());
  Quad()->Move(0.1f);
  // 0.1 s at 600 units a second is 60 units, from the corner at -248 to -308.
  EXPECT_FLOAT_EQ(Card(0)->GetX(), -308.0f);
  EXPECT_FLOAT_EQ(Card(1)->GetX(), 308.0f);
  EXPECT_FLOAT_EQ(Card(3)->GetX(), 308.0f);
  EXPECT_FLOAT_EQ(Card(2)->GetY(), -150.0f);
  int frames = 1;
  while (Quad()->Sliding() && frames < 100) Quad()->Move(0.1f), ++frames;
  // The count includes the Move above. After three steps card 0 is at -248 - 180 = -428, still
  // short of -440; the fourth takes it to -488 and ends the slide.
  EXPECT_EQ(frames, 4);  // past -440 after 0.4 s
  EXPECT_EQ(Quad()->PrevSlideMode, SLIDEMODE_OUT);

  // Already out: a second slide out does not bring them back to the corners first.
  const float out = Card(0)->GetX();
  Quad()->StartCardSlide(-1);
  EXPECT_FLOAT_EQ(Card(0)->GetX(), out);
  // 0 puts the cards back in their corners at once, without any Move.
  Quad()->StartCardSlide(0);
  EXPECT_FLOAT_EQ(Card(0)->GetX(), -248.0f);
  Quad()->StartCardSlide(-99);
  Quad()->Move(0.5f);
  Quad()->StartCardSlide(1);
  while (Quad()->Sliding()) Quad()->Move(0.07f);
  EXPECT_EQ(Quad()->PrevSlideMode, SLIDEMODE_IN);
  // Steps of 0.07 s are 42 units each, yet the cards must end exactly on the table's positions, so
  // no overshoot may remain.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Card(i)->GetX(), CardPositionTable[i][0]);
    EXPECT_FLOAT_EQ(Card(i)->GetY(), CardPositionTable[i][1]);
  }
  Quad()->SetCardsForInstructions();
  EXPECT_FLOAT_EQ(Card(1)->GetX(), -73.0f);
  EXPECT_FLOAT_EQ(Card(3)->GetY(), -122.0f);
  Quad()->SetCardsForBuyPoints();
  EXPECT_FLOAT_EQ(Card(0)->GetX(), -220.0f);
}

TEST_F(HudCardTest, AHypnotiserChoosesAmongTheOtherThree) {
  // Characters are one higher than their players, so that a mix-up of the two numbers shows: the
  // third name belongs to player 3 and must be that of character 4.
  for (int p = 0; p < 4; ++p) gi_->SetCharIx(p, static_cast<CHARIX>(p + 1));
  hud_->StartHypno(2);
  EXPECT_EQ(Quad()->SlideMode, SLIDEMODE_HYPNO);
  // The choice moves over places in this list, not over player numbers. The hypnotiser, 2, is left
  // out, so the third place means player 3.
  EXPECT_EQ(std::vector<int>(Quad()->iPlayerIDs, Quad()->iPlayerIDs + 3), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(hud_->GetChosenHypnoPlayer(), 0);
  EXPECT_EQ(Text(Quad()->fsNames[2]), gi_->GetCharacterName(4));
  // The choice stops at both ends instead of wrapping round; here at the first place, below at the
  // last.
  hud_->MoveHypnoSelected(-1);
  EXPECT_EQ(hud_->GetChosenHypnoPlayer(), 0);
  hud_->MoveHypnoSelected(1);
  hud_->MoveHypnoSelected(1);
  EXPECT_EQ(hud_->GetChosenHypnoPlayer(), 3);
  hud_->MoveHypnoSelected(1);
  EXPECT_EQ(hud_->GetChosenHypnoPlayer(), 3);
  EXPECT_TRUE(Quad()->fsNames[2]->boolStretchPulse);
  EXPECT_FALSE(Quad()->fsNames[0]->boolStretchPulse);
  EXPECT_FLOAT_EQ(Quad()->fsNames[2]->GetColorScale().x, gi_->GetMenuHighlightColor(0));
  EXPECT_FLOAT_EQ(Quad()->fsNames[0]->GetColorScale().x, 1.0f);

  // The cards line up; the names and the question show once they are there.
  EXPECT_FALSE(Quad()->fsNames[0]->GetRender());
  // The limit of 600 frames turns a slide that never ends into a failed check instead of an
  // endless loop.
  int frames = 0;
  while (Quad()->Sliding() && frames < 600) Quad()->Move(kFrame), ++frames;
  EXPECT_EQ(Quad()->PrevSlideMode, SLIDEMODE_HYPNO);
  EXPECT_FLOAT_EQ(Card(0)->GetX(), -140.0f);
  EXPECT_FLOAT_EQ(Card(0)->GetY(), -82.0f);
  EXPECT_FLOAT_EQ(Card(3)->GetX(), 140.0f);
  EXPECT_FLOAT_EQ(Card(2)->GetX(), CardPositionTable[2][0]);  // the hypnotiser stays home
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Quad()->fsNames[k]->GetRender());
  EXPECT_TRUE(Quad()->fsMessage->GetRender());
  EXPECT_EQ(Text(Quad()->fsMessage), "Choose a Hypnodisc Victim!");
  for (auto* h : Quad()->pButtonHelp) EXPECT_TRUE(h->GetRender());

  // The names, the question and the button help vanish at once, while the cards still have their
  // way home to go.
  hud_->StopHypno();
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Quad()->fsNames[k]->GetRender());
  EXPECT_FALSE(Quad()->fsMessage->GetRender());
  for (auto* h : Quad()->pButtonHelp) EXPECT_FALSE(h->GetRender());
  while (Quad()->Sliding()) Quad()->Move(kFrame);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Card(i)->GetX(), CardPositionTable[i][0]);
  EXPECT_FALSE(Quad()->fsMessage->GetRender());  // no names after the way home
}

TEST_F(HudCardTest, OnlyAPlayerCanHypnotise) {
  // -1 and 4 lie just outside the players 0 to 3. A refused call starts no slide and leaves no
  // chosen player.
  for (int h : {-1, 4, 99}) {
    hud_->StartHypno(h);
    EXPECT_EQ(Quad()->SlideMode, SLIDEMODE_NULL) << h;
    EXPECT_EQ(hud_->GetChosenHypnoPlayer(), -1) << h;
  }
}

}  // namespace
