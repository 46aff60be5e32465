// Every written minigame as the attract mode plays it: the title's cast of
// four computers (characters 0, 2, 3 and 4), from the start of play to its
// end, with points for everyone, freeing every node it made (attract mode
// plays them for hours). Add each minigame to kWritten.
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/support/MinigamePlay.h"

namespace {

constexpr MINIGAMEINDEX kWritten[] = {MINIGAME00, MINIGAME01, MINIGAME02, MINIGAME03, MINIGAME04, MINIGAME05,
                                      MINIGAME06, MINIGAME07, MINIGAME08, MINIGAME09, MINIGAME10, MINIGAME11,
                                      MINIGAME12, MINIGAME13, MINIGAME14, MINIGAME15, MINIGAME16, MINIGAME17,
                                      MINIGAME18, MINIGAME19, MINIGAME20, MINIGAME21, MINIGAME22, MINIGAME23,
                                      MINIGAME24, MINIGAME25, MINIGAME26, MINIGAME27, MINIGAME28, MINIGAME29};

// One test per minigame, so that each runs (and is timed) on its own.
class AttractTest : public testsupport::MinigamePlayTest, public testing::WithParamInterface<MINIGAMEINDEX> {};

TEST_P(AttractTest, TheTitlesCastPlaysTheMinigameToItsEnd) {
  const MINIGAMEINDEX mg = GetParam();
  const int cast[4] = {0, 2, 3, 4};
  for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(cast[p]);
  // Played for a moment and let go once first: what the pages, the HUD and
  // the shell keep from a first visit stays, and only the game's own nodes
  // are counted.
  ASSERT_NE(Begin(mg), nullptr);
  PlayToDone(0.5f);
  gi->ShutdownMinigame();
  const int nodes = JUX::NODECount;
  ASSERT_NE(Begin(mg), nullptr);
  gi->PlayState = PLAYSTATE_ATTRACT;
  for (int p = 0; p < 4; ++p) EXPECT_EQ(pMinigame->iCharacter[p], cast[p]);
  const testsupport::MinigameOutcome o = PlayToDone(510);
  EXPECT_TRUE(o.done);
  for (int p = 0; p < 4; ++p) EXPECT_GT(o.scores[p], 0) << p;
  gi->ShutdownMinigame();
  EXPECT_EQ(JUX::NODECount, nodes) << "nodes left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenMinigame, AttractTest, testing::ValuesIn(kWritten));

}  // namespace
