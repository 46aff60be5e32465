// The board's seasick effect in each written minigame: the rule each one
// applies to a seasick computer player's stick (most zero it on about half
// of the frames; the paint slingshots turn both sticks round, and the team
// car its steering, on one frame in five; the shuffleboard and the drums
// leave it alone), and how the slide keeps a zeroed stick until its next
// decision.
#include "MG00/Tables.h"
#include "MG01/Tables.h"
#include "MG02/Tables.h"
#include "MG03/Tables.h"
#include "MG04/Tables.h"
#include "MG05/Tables.h"
#include "MG06/Tables.h"
#include "MG07/Tables.h"
#include "MG08/Tables.h"
#include "MG09/Tables.h"
#include "MG10/Tables.h"
#include "MG11/Tables.h"
#include "MG12/Tables.h"
#include "MG13/Tables.h"
#include "MG14/Tables.h"
#include "MG15/Tables.h"
#include "MG16/Dude.h"
#include "MG16/MiniMain.h"
#include "MG16/Tables.h"
#include "MG17/Tables.h"
#include "MG21/Tables.h"
#include "MG26/Tables.h"
#include "MG23/Tables.h"
#include "MG24/Tables.h"
#include "MG27/Tables.h"
#include "MG29/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

TEST(SeasickRules, EachWrittenMinigameAppliesItsOwnRule) {
  struct Case {
    const char* name;
    MGB_SEASICKRULE rule, expected;
  } cases[] = {
      {"MG00 gumball drops", MINIGAME_MG00::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG01 shuffleboard", MINIGAME_MG01::kSeasickRule, MGB_SEASICK_NONE},
      {"MG02 colour sorting", MINIGAME_MG02::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG03 sewer maze", MINIGAME_MG03::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG04 cannonballs", MINIGAME_MG04::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG05 unicycles", MINIGAME_MG05::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG06 crabs", MINIGAME_MG06::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG07 pockets", MINIGAME_MG07::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG08 tomatoes", MINIGAME_MG08::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG09 paint slingshots", MINIGAME_MG09::kSeasickRule, MGB_SEASICK_NEGATE},
      {"MG10 space shooter", MINIGAME_MG10::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG11 team car", MINIGAME_MG11::kSeasickRule, MGB_SEASICK_NEGATE},
      {"MG12 pig counting", MINIGAME_MG12::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG13 fish flinging", MINIGAME_MG13::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG14 tug of war", MINIGAME_MG14::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG15 drums", MINIGAME_MG15::kSeasickRule, MGB_SEASICK_NONE},
      {"MG16 water slide", MINIGAME_MG16::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG17 chemical mixing", MINIGAME_MG17::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG21 beach speeders", MINIGAME_MG21::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG26 planes", MINIGAME_MG26::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG23 buggies", MINIGAME_MG23::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG24 power boats", MINIGAME_MG24::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG27 pole grid", MINIGAME_MG27::kSeasickRule, MGB_SEASICK_ZERO},
      {"MG29 light wheels", MINIGAME_MG29::kSeasickRule, MGB_SEASICK_ZERO},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule, c.expected) << c.name;
}

class SeasickSlideTest : public testsupport::MinigamePlayTest {};

// Between its decisions the slide's computer keeps the stick it has, so a
// frame that zeroes it leaves it zero until the next decision.
TEST_F(SeasickSlideTest, AZeroedStickStaysZeroUntilTheNextDecision) {
  Begin(MINIGAME16);
  MINIGAME_MG16::MINIGAME* mg = MINIGAME_MG16::MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  MINIGAME_MG16::DUDE* d = mg->pDude[1];
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(mg->bPlayerIsHuman[1]);
  gi->DudeSeasick[1] = 1;
  d->fAIThinkTimer = 100.0f;  // no decision during the test
  d->vJoy = JUX::VECTOR3(0.7f, 0, 0);
  // The frames' numbers, drawn ahead from the same start.
  JUX::RandomInit(21);
  int firstStrike = -1;
  for (int f = 0; f < 50 && firstStrike < 0; ++f)
    if (JUX::Random(100) <= 49) firstStrike = f;
  ASSERT_GE(firstStrike, 0);
  JUX::RandomInit(21);
  for (int f = 0; f < 50; ++f) {
    d->FillAIController(1.0f / 60);
    EXPECT_EQ(d->vJoy.x, f < firstStrike ? 0.7f : 0.0f) << "frame " << f;
  }
}

}  // namespace
