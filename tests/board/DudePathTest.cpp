// A piece's walk as a list of animations: turns in place before the first
// step, a start, one action per inner square by the turn it takes, an end;
// and the walk extended while it plays.
#include <gtest/gtest.h>

#include <vector>

#include "BoardLib/Dude.h"

namespace {

using A = DUDEPATHACTION;

DUDEPATH Path(int facing, const std::vector<BOARDCOORDS>& squares) {
  DUDEPATH p{};
  p.Init(facing);
  for (BOARDCOORDS s : squares) p.AddSquare(s);
  p.ComputeActions();
  return p;
}

std::vector<A> Actions(const DUDEPATH& p) { return {p.Actions, p.Actions + p.NumActions}; }

TEST(DudePath, ActionsForATableOfPaths) {
  const struct {
    const char* what;
    int facing;
    std::vector<BOARDCOORDS> squares;
    std::vector<A> actions;
  } cases[] = {
      {"one step ahead", 1, {{5, 5}, {4, 5}}, {DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKEND}},
      {"straight on", 2, {{5, 5}, {5, 6}, {5, 7}, {5, 8}},
       {DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKFORWARD, DUDEPATHACTION_WALKFORWARD, DUDEPATHACTION_WALKEND}},
      {"first step behind: two left quarters", 1, {{5, 5}, {6, 5}},
       {DUDEPATHACTION_TURNINPLACE_TWICE, DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKEND}},
      {"first step to the right", 1, {{5, 5}, {5, 6}},
       {DUDEPATHACTION_TURNINPLACE_RIGHT, DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKEND}},
      {"first step to the left", 1, {{5, 5}, {5, 4}},
       {DUDEPATHACTION_TURNINPLACE_LEFT, DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKEND}},
      {"a right then a left bend", 1, {{5, 5}, {4, 5}, {4, 6}, {3, 6}},
       {DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKTORIGHT, DUDEPATHACTION_WALKTOLEFT, DUDEPATHACTION_WALKEND}},
      {"west facing, bend south", 8, {{5, 5}, {5, 4}, {6, 4}},
       {DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKTOLEFT, DUDEPATHACTION_WALKEND}},
      {"a single square: nothing to play", 1, {{5, 5}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Actions(Path(c.facing, c.squares)), c.actions) << c.what;
}

TEST(DudePath, StepDirectionsAndFacings) {
  const DUDEPATH p = Path(4, {{5, 5}, {5, 6}, {4, 6}});
  EXPECT_EQ(p.DestDirs[0], 2);
  EXPECT_EQ(p.DestDirs[1], 1);
  EXPECT_EQ(p.CurDirs[0], 4);
  EXPECT_EQ(p.CurDirs[1], 2);
  EXPECT_EQ(p.CurDirs[2], 1);
  // Equal row and column steps count as east or west.
  EXPECT_EQ(DUDEPATH::StepDirection({5, 5}, {6, 6}), 2);
  EXPECT_EQ(DUDEPATH::StepDirection({5, 5}, {4, 4}), 8);
}

TEST(DudePath, ExtendingAWalkNotYetAtItsEnd) {
  DUDEPATH p = Path(1, {{5, 5}, {4, 5}});
  p.CurActionIx = 0;  // playing the start
  ASSERT_TRUE(p.AppendSquare({4, 6}));
  EXPECT_EQ(Actions(p), (std::vector<A>{DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKTORIGHT, DUDEPATHACTION_WALKEND}));
  // Once the end plays, the walk starts again from where it stands.
  p.CurActionIx = p.NumActions - 1;
  ASSERT_TRUE(p.AppendSquare({5, 6}));
  EXPECT_EQ(Actions(p), (std::vector<A>{DUDEPATHACTION_WALKSTART, DUDEPATHACTION_WALKTORIGHT, DUDEPATHACTION_WALKEND,
                                        DUDEPATHACTION_TURNINPLACE_RIGHT, DUDEPATHACTION_WALKSTART,
                                        DUDEPATHACTION_WALKEND}));
}

TEST(DudePath, AFullPathRefusesMoreSquares) {
  DUDEPATH p{};
  p.Init(1);
  for (int i = 0; i < DUDEPATH_MAXSQUARES; ++i) ASSERT_TRUE(p.AddSquare({i / 30, i % 30}));
  EXPECT_FALSE(p.AddSquare({17, 39}));
  p.ComputeActions();
  EXPECT_LE(p.NumActions, DUDEPATH_MAXACTIONS);
  EXPECT_FALSE(p.AppendSquare({17, 38}));
}

}  // namespace
