// Divuri Zodida played headless: four computers to the end of the clock with
// the same scores twice, in the turning full-screen view and in the split
// screen chosen by R on the first pad while the game loads; a person's rider
// steered by the pad script onto cheeses; the maze's hop labels, the cheese
// values and the magnet, the manholes and the twist that frees a rider, the
// walls, and the bounded search for a free node.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG03/Cheese.h"
#include "MG03/Dude.h"
#include "MG03/Hole.h"
#include "MG03/MazeNode.h"
#include "MG03/MiniMain.h"
#include "Sdk/pad.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG03;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

JUX::VECTOR3 NodeAt(int n) { return JUX::VECTOR3(fNodePositions[n][0], fNodePositions[n][1], fNodePositions[n][2]); }

// How far a point lies outside the walkway of the test disc's maze (its
// corridors 14 wide either side of each link, its junctions of 17): 0 on it.
float OffWalkway(JUX::VECTOR3 p) {
  float best = 1e9f;
  for (int a = 1; a < kNumMazeNodes; ++a) {
    const JUX::VECTOR3 A = NodeAt(a);
    const float dj = std::hypot(p.x - A.x, p.y - A.y) - 17.0f;
    best = std::fmin(best, dj);
    for (int k = 1; k <= kNumLinks; ++k) {
      const int b = iNodeLinks[a][k];
      if (b <= a) continue;
      const JUX::VECTOR3 B = NodeAt(b);
      const float ex = B.x - A.x, ey = B.y - A.y, l2 = ex * ex + ey * ey;
      float t = ((p.x - A.x) * ex + (p.y - A.y) * ey) / l2;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      best = std::fmin(best, std::hypot(p.x - A.x - t * ex, p.y - A.y - t * ey) - 14.0f);
    }
  }
  return best < 0 ? 0 : best;
}

class MG03Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // No cheese of its own accord: every slot waits for long.
  void HoldCheesesBack() {
    for (CHEESE* c : Game()->pCheese) c->fSpawnDelay = 1000.0f;
  }
  // Cheese slot s lies grown in on node n with the points given.
  CHEESE* Lay(int s, int n, float points, int magnet = 0) {
    MINIGAME* mg = Game();
    CHEESE* c = mg->pCheese[s];
    c->iState = CHEESE_ONBOARD;
    c->iSlot = n;
    c->vecPos = NodeAt(n);
    c->fPoints = points;
    c->fScale = magnet ? 1.25f : 0.5f;
    c->bIAmThePowerUp = magnet;
    c->iStickToPlayer = -1;
    c->SetRender(1);
    mg->bCheesePosUsed[n] = 1;
    (magnet ? mg->iNumMagnetsActive : mg->iNumCheesesActive) += 1;
    mg->pMazeNodes[n]->Traverse(n, 0, s, 1);
    return c;
  }
  // Rider p alone on the floor at the place given, at rest; the others far
  // off in a corner of the water.
  DUDE* Alone(int p, JUX::VECTOR3 at, float heading = 0.0f) {
    MINIGAME* mg = Game();
    for (int q = 0; q < 4; ++q) {
      mg->pDude[q]->vecPos = JUX::VECTOR3(400.0f + 40 * q, 400, 0);
      mg->pDude[q]->vecVelocity = JUX::VECTOR3(0, 0, 0);
    }
    DUDE* d = mg->pDude[p];
    d->vecPos = at;
    d->vecRot = JUX::VECTOR3(0, 0, heading);
    return d;
  }
  // Four computers from the pages to done; R held on pad 0 while it loads
  // gives the split screen.
  testsupport::MinigameOutcome Computers(int split, GAMEMODE* mode = nullptr) {
    Hold(0, PadState(split ? PAD_TRIGGER_R : 0));
    Frame();
    Begin(MINIGAME03, 0);
    Hold(0, PadState(0));
    if (mode && Game()) *mode = Game()->eGameMode;
    testsupport::MinigameOutcome o = PlayToDone(100);
    gi->ShutdownMinigame();
    return o;
  }
};

TEST_F(MG03Test, FourComputersRollTheClockOutWithTheSameScoresTwiceInBothViews) {
  for (int split = 0; split < 2; ++split) {
    SCOPED_TRACE(split ? "split screen" : "full screen");
    GAMEMODE mode = GAME_MODE_3RDPERSON_SINGLEPLAYER;
    const testsupport::MinigameOutcome a = Computers(split, &mode);
    EXPECT_EQ(mode, split ? GAME_MODE_3RDPERSON_SPLITSCREEN : GAME_MODE_TOPDOWN);
    ASSERT_TRUE(a.done);
    EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
    EXPECT_NEAR(a.playFrames, 92 * 60, 3);
    std::printf("mg03 %s: scores %d %d %d %d\n", split ? "split" : "full", a.scores[0], a.scores[1], a.scores[2],
                a.scores[3]);
    for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
    const testsupport::MinigameOutcome b = Computers(split);
    EXPECT_EQ(a.scores, b.scores);
  }
}

// The camera mode is read from the first pad's R at load time only.
TEST_F(MG03Test, OnlyRHeldOnTheFirstPadWhileItLoadsSplitsTheScreen) {
  struct Case {
    const char* name;
    int pad;
    u16 buttons;
    GAMEMODE mode;
  } cases[] = {
      {"nothing held", 0, 0, GAME_MODE_TOPDOWN},
      {"R on the first pad", 0, PAD_TRIGGER_R, GAME_MODE_3RDPERSON_SPLITSCREEN},
      {"R on the second pad", 1, PAD_TRIGGER_R, GAME_MODE_TOPDOWN},
      {"L on the first pad", 0, PAD_TRIGGER_L, GAME_MODE_TOPDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.pad, PadState(c.buttons));
    Frame();
    Begin(MINIGAME03, 0);
    Hold(c.pad, PadState(0));
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->eGameMode, c.mode);
    EXPECT_EQ(Game()->eViewportStyle, c.mode == GAME_MODE_TOPDOWN ? MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT
                                                                  : MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT);
    EXPECT_EQ(Game()->iSecondsLong, 90);
    // Pressing R later changes nothing.
    Hold(0, PadState(c.mode == GAME_MODE_TOPDOWN ? PAD_TRIGGER_R : 0));
    PlayToDone(0.5f);
    Hold(0, PadState(0));
    EXPECT_EQ(Game()->eGameMode, c.mode);
    gi->ShutdownMinigame();
  }
}

// The test disc's scene has every named part the game looks for.
TEST_F(MG03Test, TheSceneHasItsWallsTwentyFourManholesVentsAndWakes) {
  Begin(MINIGAME03, 0);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  EXPECT_NE(mg->pCollision, nullptr);
  EXPECT_FALSE(mg->pCollision->GetRender()) << "the walls' collision copy is not drawn";
  int holes = 0;
  for (int i = 0; i < kNumHoles; ++i) {
    holes += mg->pHoles[i] != nullptr;
    if (mg->pHoles[i]) EXPECT_NE(mg->pHoles[i]->pManhole, nullptr) << i;
  }
  EXPECT_EQ(holes, 24);
  EXPECT_EQ(mg->pHoles[kNoHole], nullptr);
  for (JUX::OBJECT* g : mg->pGrills) EXPECT_NE(g, nullptr);
  for (JUX::OBJECT* w : mg->pWakes) EXPECT_NE(w, nullptr);
  for (JUX::OBJECT* w : mg->pWaterfall) EXPECT_NE(w, nullptr);
  EXPECT_NE(mg->pWaterTop, nullptr);
  EXPECT_NE(mg->pJunkAnim, nullptr);
  for (int p = 0; p < 4; ++p) EXPECT_NEAR((mg->pDude[p]->vecPos - NodeAt(iStartNode[p])).Length(), 0.0f, 1e-4f);
}

// The hop labels of a cheese on node n, against a breadth-first count over
// the table: its node has 0 and names itself, every other node names a
// neighbour one hop nearer, and collecting it clears every label.
TEST_F(MG03Test, TheHopLabelsCountTheLinksToEachCheeseAndClearWhenItGoes) {
  MAZENODE* nodes[kNumMazeNodes];
  for (int n = 0; n < kNumMazeNodes; ++n) nodes[n] = new MAZENODE(n, nodes);
  // Node 13 has links in slots 0, 2 and 4 only.
  EXPECT_EQ(nodes[13]->iLinks[0], 7);
  EXPECT_EQ(nodes[13]->iLinks[1], 0);
  EXPECT_EQ(nodes[13]->iLinks[4], 12);
  EXPECT_FLOAT_EQ(nodes[61]->vecPos.z, 0.0f);
  EXPECT_FLOAT_EQ(nodes[60]->vecPos.z, 0.01f);
  for (int at : {1, 13, 29, 61}) {
    SCOPED_TRACE(at);
    const int c = at % kNumCheeses;
    nodes[at]->Traverse(at, 0, c, 1);
    int want[kNumMazeNodes];
    for (int& w : want) w = -1;
    int queue[kNumMazeNodes], head = 0, tail = 0;
    want[at] = 0;
    queue[tail++] = at;
    while (head < tail) {
      const int n = queue[head++];
      for (int k = 1; k <= kNumLinks; ++k) {
        const int m = iNodeLinks[n][k];
        if (m && want[m] < 0) {
          want[m] = want[n] + 1;
          queue[tail++] = m;
        }
      }
    }
    EXPECT_EQ(nodes[at]->iCheeseNode[c], at);
    EXPECT_EQ(nodes[0]->iCheeseHops[c], -1) << "node 0 is no place in the maze";
    for (int n = 1; n < kNumMazeNodes; ++n) {
      EXPECT_EQ(nodes[n]->iCheeseHops[c], want[n]) << n;
      if (n == at) continue;
      const int next = nodes[n]->iCheeseNode[c];
      ASSERT_GT(next, 0) << n;
      EXPECT_EQ(nodes[next]->iCheeseHops[c], want[n] - 1) << n << " names " << next;
    }
    for (int o = 0; o < kNumCheeses; ++o)
      if (o != c) EXPECT_EQ(nodes[5]->iCheeseHops[o], -1) << "other slots untouched";
    nodes[at]->Traverse(at, 0, c, 0);
    for (int n = 0; n < kNumMazeNodes; ++n) {
      EXPECT_EQ(nodes[n]->iCheeseHops[c], -1);
      EXPECT_EQ(nodes[n]->iCheeseNode[c], -1);
    }
  }
  for (MAZENODE* n : nodes) delete n;
}

// A cheese gains value only once grown in: 2 a second from 10 up to 50; the
// rider over it scores its value rounded down.
TEST_F(MG03Test, ACheeseScoresItsValueRoundedDownAfterGrowingIn) {
  struct Case {
    float secondsOnBoard;
    int points;
  } cases[] = {{0.0f, 10}, {7.3f, 24}, {15.05f, 40}, {20.1f, 50}, {30.0f, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsOnBoard);
    Begin(MINIGAME03, 1);
    MINIGAME* mg = Game();
    HoldCheesesBack();
    CHEESE* ch = mg->pCheese[2];
    // Grows in on node 30 from a speck: no value is gained meanwhile.
    Lay(2, 30, 10.0f);
    ch->iState = CHEESE_GROWING;
    ch->fScale = 0.01f;
    int grown = 0;
    while (ch->iState == CHEESE_GROWING && grown < 100) {
      ch->Move(kDt);
      ++grown;
    }
    EXPECT_NEAR(grown, 15, 1) << "0.49 at 1.98 a second";
    EXPECT_FLOAT_EQ(ch->fPoints, 10.0f);
    const int frames = static_cast<int>(std::lround(c.secondsOnBoard * 60));
    for (int f = 0; f < frames; ++f) ch->Move(kDt);
    EXPECT_LE(ch->fPoints, 50.0f);
    DUDE* d = Alone(0, NodeAt(30) + JUX::VECTOR3(10, -10, 0));
    d->Move(kDt);
    EXPECT_EQ(mg->GetScore(0), c.points);
    EXPECT_EQ(ch->iState, CHEESE_COLLECTED);
    EXPECT_EQ(mg->pMazeNodes[29]->iCheeseHops[2], -1) << "its labels went with it";
    ch->Move(kDt);
    EXPECT_EQ(ch->iState, CHEESE_WAITING);
    EXPECT_EQ(mg->bCheesePosUsed[30], 0);
    EXPECT_EQ(mg->iNumCheesesActive, 0);
    gi->ShutdownMinigame();
  }
}

// The magnet scores nothing but gives 7.5 s of magnet (added to any left);
// a magnetic rider grabs a free cheese within 41.25 and only it can collect
// it, once it has spiralled in; another rider drives over it in vain.
TEST_F(MG03Test, TheMagnetAddsTimeAndAHeldCheeseIsOnlyItsHoldersToCollect) {
  for (float left : {0.0f, 3.0f}) {
    SCOPED_TRACE(left);
    Begin(MINIGAME03, 3);
    MINIGAME* mg = Game();
    HoldCheesesBack();
    Lay(6, 29, 0.0f, 1);
    DUDE* d = Alone(0, NodeAt(29));
    d->fMagnetic = left;
    d->Move(kDt);
    EXPECT_NEAR(d->fMagnetic, left > 0 ? left - kDt + 7.5f : 7.5f, 1e-4f);
    EXPECT_EQ(mg->GetScore(0), 0);
    EXPECT_FLOAT_EQ(mg->fPowerUpTimer, 1.0f);
    gi->ShutdownMinigame();
  }
  Begin(MINIGAME03, 3);
  MINIGAME* mg = Game();
  HoldCheesesBack();
  DUDE* d = Alone(0, NodeAt(37));
  d->fMagnetic = 7.5f;
  CHEESE* far = Lay(0, 33, 30.0f);   // 85 away
  CHEESE* near = Lay(1, 31, 30.0f);  // 31 away
  for (int f = 0; f < 12 && near->iStickToPlayer < 0; ++f) d->Move(kDt);
  EXPECT_EQ(near->iStickToPlayer, 0);
  EXPECT_EQ(far->iStickToPlayer, -1);
  // Rider 1 rolls over the held cheese: nothing.
  DUDE* other = mg->pDude[1];
  other->vecPos = near->vecPos + JUX::VECTOR3(0, 2, 0);
  other->Move(kDt);
  EXPECT_EQ(mg->GetScore(1), 0);
  EXPECT_EQ(near->iState, CHEESE_ONBOARD);
  other->vecPos = JUX::VECTOR3(400, 400, 0);
  // It spirals in to its rider, who collects it.
  int frames = 0;
  while (near->iState == CHEESE_ONBOARD && frames < 180) {
    near->Move(kDt);
    d->Move(kDt);
    ++frames;
  }
  EXPECT_LT(frames, 180);
  EXPECT_GE(mg->GetScore(0), 30);
  EXPECT_EQ(far->iState, CHEESE_ONBOARD);
}

// Placing: no cheese on node 0, none within 75 of a rider, none on a node
// already taken, six cheeses and one magnet at most, and no magnet in the
// first 5 s of the clock.
TEST_F(MG03Test, CheesesAppearOnFreeNodesAwayFromTheRidersSixAndAMagnetAtMost) {
  Begin(MINIGAME03, 0);
  MINIGAME* mg = Game();
  int firstMagnet = -1, placed = 0;
  int was[kNumCheeses] = {};
  PlayToDone(60.0f, [&](int f) {
    int cheeses = 0, magnets = 0;
    for (int s = 0; s < kNumCheeses; ++s) {
      const CHEESE* c = mg->pCheese[s];
      if (c->iState == CHEESE_GROWING || c->iState == CHEESE_ONBOARD) {
        (c->bIAmThePowerUp ? magnets : cheeses) += 1;
        if (c->bIAmThePowerUp && firstMagnet < 0) firstMagnet = f;
        EXPECT_GT(c->iSlot, 0);
        for (int o = 0; o < s; ++o) {
          const CHEESE* q = mg->pCheese[o];
          if (q->iState == CHEESE_GROWING || q->iState == CHEESE_ONBOARD) EXPECT_NE(q->iSlot, c->iSlot);
        }
        if (was[s] == CHEESE_WAITING) {
          ++placed;
          // Placed last frame, before the riders moved this frame.
          for (const DUDE* d : mg->pDude) EXPECT_GT((d->vecPos - c->vecPos).Length(), 70.0f);
        }
      }
      was[s] = c->iState;
    }
    EXPECT_LE(cheeses, 6);
    EXPECT_LE(magnets, 1);
    if (f == 60 * 60 - 1) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_GT(placed, 10);
  EXPECT_GE(firstMagnet, 5 * 60);
}

// The search for a free node ends: with every node near a rider it takes
// the free one farthest from them, and -1 with none free.
TEST_F(MG03Test, TheSearchForAFreeNodeEndsWhenNoneIsClearOfTheRiders) {
  Begin(MINIGAME03, 0);
  MINIGAME* mg = Game();
  for (int n = 1; n < kNumMazeNodes; ++n) mg->bCheesePosUsed[n] = 1;
  // Free: nodes 29, 30 and 31, all within 75 of riders standing on 29 and 31.
  for (int n : {29, 30, 31}) mg->bCheesePosUsed[n] = 0;
  Alone(0, NodeAt(29));
  mg->pDude[1]->vecPos = NodeAt(31);
  mg->pDude[2]->vecPos = NodeAt(31);
  mg->pDude[3]->vecPos = NodeAt(31);
  EXPECT_EQ(mg->GetEmptyCheeseSlot(), 30) << "the farthest from its nearest rider";
  EXPECT_EQ(mg->bCheesePosUsed[30], 1);
  mg->bCheesePosUsed[29] = mg->bCheesePosUsed[31] = 1;
  EXPECT_EQ(mg->GetEmptyCheeseSlot(), -1);
  // A slot that finds no node keeps waiting.
  CHEESE* c = mg->pCheese[0];
  c->fSpawnDelay = 0.0f;
  c->Move(kDt);
  EXPECT_EQ(c->iState, CHEESE_WAITING);
  EXPECT_EQ(mg->iNumCheesesActive, 0);
}

}  // namespace
