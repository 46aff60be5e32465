// Divuri Zodida played headless: four computers to the end of the clock with
// the same scores twice, in the turning full-screen view and in the split
// screen chosen by R on the first pad while the game loads; a person's rider
// steered by the pad script onto cheeses; the maze's hop labels, the cheese
// values and the magnet, the manholes and the twist that frees a rider, the
// walls, and the bounded search for a free node.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG03/Cheese.h"
#include "MG03/Dude.h"
#include "MG03/Hole.h"
#include "MG03/MazeNode.h"
#include "MG03/MiniMain.h"
#include "Sdk/pad.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Collide.h"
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
  testsupport::MinigameOutcome Computers(int split, GAMEMODE* mode = nullptr, float* worstOff = nullptr) {
    Hold(0, PadState(split ? PAD_TRIGGER_R : 0));
    Frame();
    Begin(MINIGAME03, 0);
    Hold(0, PadState(0));
    if (mode && Game()) *mode = Game()->eGameMode;
    float worst = 0.0f;
    testsupport::MinigameOutcome o = PlayToDone(100, [&](int) {
      if (!worstOff || !Game()) return;
      for (const DUDE* d : Game()->pDude) worst = std::fmax(worst, OffWalkway(d->vecPos));
    });
    if (worstOff) *worstOff = worst;
    gi->ShutdownMinigame();
    return o;
  }
};

TEST_F(MG03Test, FourComputersRollTheClockOutWithTheSameScoresTwiceInBothViews) {
  for (int split = 0; split < 2; ++split) {
    SCOPED_TRACE(split ? "split screen" : "full screen");
    GAMEMODE mode = GAME_MODE_3RDPERSON_SINGLEPLAYER;
    float off = -1.0f;
    const testsupport::MinigameOutcome a = Computers(split, &mode, &off);
    EXPECT_EQ(off, 0.0f) << "the walls keep every rider on the walkway";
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
    if (mg->pHoles[i]) { EXPECT_NE(mg->pHoles[i]->pManhole, nullptr) << i; }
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
      if (o != c) { EXPECT_EQ(nodes[5]->iCheeseHops[o], -1) << "other slots untouched"; }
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
          if (q->iState == CHEESE_GROWING || q->iState == CHEESE_ONBOARD) { EXPECT_NE(q->iSlot, c->iSlot); }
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

// The ball under the stick, walls out of the way: coasting, the pushes and
// the speeds they settle at, the dead zone, and the push along the heading
// the rider had.
TEST_F(MG03Test, TheBallCoastsAndSettlesAtThePushOverTheFriction) {
  struct Case {
    const char* name;
    int split;
    int stickX, stickY;
    float heading;
    JUX::VECTOR3 startVelocity;
    int frames;
    float speed;         // how fast it moved on the last frame
    float headingAfter;  // -1: not checked
  } cases[] = {
      {"coasting", 0, 0, 0, 0.0f, {100, 0, 0}, 1, 100.0f, 0.0f},
      {"loses 4.5% a frame", 0, 0, 0, 0.0f, {100, 0, 0}, 2, 95.5f, 0.0f},
      {"a full push settles at 4 / 0.045", 0, 0, 127, 0.0f, {0, 0, 0}, 400, 88.9f, 0.0f},
      {"a push within the dead zone is none", 0, 12, 12, 1.0f, {0, 0, 0}, 30, 0.0f, 1.0f},
      {"split screen, a person full forward settles at 12 / 0.045", 1, 0, 127, 0.0f, {0, 0, 0}, 400, 266.7f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(MINIGAME03, 1);
    MINIGAME* mg = Game();
    mg->pCollision = nullptr;
    mg->eGameMode = c.split ? GAME_MODE_3RDPERSON_SPLITSCREEN : GAME_MODE_TOPDOWN;
    DUDE* d = Alone(0, JUX::VECTOR3(0, 0, 0), c.heading);
    d->vecVelocity = c.startVelocity;
    Hold(0, PadState(0, c.stickX, c.stickY));
    Frame();
    JUX::VECTOR3 last = d->vecPos;
    for (int f = 0; f < c.frames; ++f) {
      last = d->vecPos;
      d->Move(kDt);
    }
    EXPECT_NEAR((d->vecPos - last).Length() / kDt, c.speed, c.speed * 0.005f + 0.01f);
    if (c.headingAfter >= 0) { EXPECT_NEAR(d->vecRot.z, c.headingAfter, 1e-4f); }
    Hold(0, PadState(0));
    gi->ShutdownMinigame();
  }
  // Top-down, the stick pulled back while facing up: the first push still
  // goes up, along the rider's heading, while it turns round.
  Begin(MINIGAME03, 1);
  Game()->pCollision = nullptr;
  DUDE* d = Alone(0, JUX::VECTOR3(0, 0, 0), 0.0f);
  Hold(0, PadState(0, 0, -127));
  Frame();
  d->Move(kDt);
  EXPECT_GT(d->vecVelocity.y, 3.0f);
  EXPECT_NEAR(d->vecVelocity.x, 0.0f, 1e-3f);
  EXPECT_GT(AngleDiff(d->vecRot.z, 0.0f), 0.1f) << "turning towards the stick";
  // Split screen, a person pulling back rolls backwards and the rolling
  // track runs the other way.
  gi->ShutdownMinigame();
  Begin(MINIGAME03, 1);
  Game()->pCollision = nullptr;
  Game()->eGameMode = GAME_MODE_3RDPERSON_SPLITSCREEN;
  d = Alone(0, JUX::VECTOR3(0, 0, 0), 0.0f);
  float forwardSpeed = 0;
  for (int dir : {127, -127}) {
    Hold(0, PadState(0, 0, dir));
    Frame();
    for (int f = 0; f < 90; ++f) d->Move(kDt);
    EXPECT_EQ(d->pAnim->iCurTrack, 1);
    if (dir > 0) forwardSpeed = d->pAnim->fSpeed;
  }
  EXPECT_LT(d->vecVelocity.y, -100.0f);
  EXPECT_LT(forwardSpeed * d->pAnim->fSpeed, 0.0f) << forwardSpeed << " " << d->pAnim->fSpeed;
  Hold(0, PadState(0));
}

// In the turning view a person's stick up moves the rider up the screen,
// whatever the camera's turn.
TEST_F(MG03Test, StickUpGoesUpTheScreenAsTheViewTurns) {
  for (float turn : {0.0f, 1.0f, 3.5f}) {
    SCOPED_TRACE(turn);
    Begin(MINIGAME03, 1);
    MINIGAME* mg = Game();
    mg->pCollision = nullptr;
    mg->fCameraRotation = turn;
    DUDE* d = Alone(0, JUX::VECTOR3(0, 0, 0), turn);
    Hold(0, PadState(0, 0, 127));
    Frame();
    for (int f = 0; f < 60; ++f) d->Move(kDt);
    // The camera looks along heading `turn`: up the screen is that way.
    EXPECT_NEAR(GetZAngle(d->vecPos.x, d->vecPos.y), turn, 0.02f);
    Hold(0, PadState(0));
    gi->ShutdownMinigame();
  }
  // The view circles the maze once in 64 s.
  Begin(MINIGAME03, 0);
  const JUX::VECTOR3 eye = Game()->pCameras[0]->Position;
  PlayToDone(16.0f, [&](int f) {
    if (f == 16 * 60) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_NEAR(Game()->fCameraRotation, 3.14159265f / 2, 0.01f);
  const JUX::VECTOR3 now = Game()->pCameras[0]->Position;
  EXPECT_NEAR(now.Length(), eye.Length(), 0.5f);
  EXPECT_NEAR(AngleDiff(GetZAngle(now.x, now.y), GetZAngle(eye.x, eye.y)), 3.14159265f / 2, 0.01f);
}

// Riders closer than 12 are put 12 apart; each gains three quarters of the
// other's speed: the resting one starts moving, the fast one is not slowed.
TEST_F(MG03Test, ABumpAddsThreeQuartersOfTheOthersSpeed) {
  Begin(MINIGAME03, 3);
  MINIGAME* mg = Game();
  mg->pCollision = nullptr;
  DUDE* fast = Alone(0, JUX::VECTOR3(0, 0, 0));
  DUDE* rest = mg->pDude[1];
  rest->vecPos = JUX::VECTOR3(10, 0, 0);
  fast->vecVelocity = JUX::VECTOR3(100, 0, 0);
  fast->Move(kDt);
  EXPECT_NEAR(fast->vecPos.x, -2.0f, 1e-3f);
  EXPECT_NEAR(fast->vecVelocity.x, 95.5f, 1e-3f);
  EXPECT_NEAR(rest->vecVelocity.x, 75.0f, 1e-3f);
  EXPECT_NEAR(rest->vecVelocity.y, 0.0f, 1e-3f);
}

// The walls of the test disc's maze: driven straight into the north wall of
// the corridor from node 1 to node 2 the rider stops dead; at an angle it
// slides along it, keeping the part of its speed along the wall.
TEST_F(MG03Test, AWallStopsARiderHeadOnAndLetsItSlideAtAnAngle) {
  const JUX::VECTOR3 a = NodeAt(1), b = NodeAt(2);
  JUX::VECTOR3 along = b - a;
  along.Normalize();
  const JUX::VECTOR3 n(-along.y, along.x, 0);  // towards the wall, 14 from the link
  const JUX::VECTOR3 mid = (a + b) * 0.5f;
  for (float off : {0.0f, 0.7f}) {
    SCOPED_TRACE(off);
    Begin(MINIGAME03, 1);
    ASSERT_NE(Game()->pCollision, nullptr);
    DUDE* d = Alone(0, mid);
    d->vecVelocity = (n * std::cos(off) + along * std::sin(off)) * 150.0f;
    int hit = -1;
    float alongBefore = 0.0f;
    for (int f = 0; f < 30 && hit < 0; ++f) {
      const float before = d->vecVelocity * n;
      alongBefore = d->vecVelocity * along;
      d->Move(kDt);
      if (d->vecVelocity * n < before * 0.5f) hit = f;
    }
    ASSERT_GE(hit, 0) << "the wall was met";
    EXPECT_NEAR(d->vecVelocity * n, 0.0f, 0.5f) << "nothing of the speed goes into the wall";
    EXPECT_NEAR(d->vecVelocity.Length(), alongBefore * 0.955f, 0.5f) << "the speed along it is kept";
    if (off > 0) { EXPECT_GT(alongBefore, 50.0f); }
    EXPECT_NEAR((d->vecPos - mid) * n, 14.0f - 6.0f, 0.2f) << "at the wall";
    gi->ShutdownMinigame();
  }
}

// A manhole bends a rider's course towards its centre and weakens 0.45 a
// second to 0.1, the cover turning red, yellow, green; it is full again the
// moment it is empty. The colours of a strength, and the twist that frees a
// caught rider at once.
TEST_F(MG03Test, AManholeHoldsARiderUntilItWeakensOrTheRiderTwistsFree) {
  struct Colour {
    float s, r, g;
  } colours[] = {{1.0f, 1.0f, 0.2f}, {0.5f, 1.0f, 1.0f}, {0.1f, 0.4f, 1.0f}, {0.75f, 1.0f, 0.7f}};
  Begin(MINIGAME03, 1);
  MINIGAME* mg = Game();
  HOLE* h = nullptr;
  for (HOLE* o : mg->pHoles)
    if (o && !h) h = o;
  ASSERT_NE(h, nullptr);
  for (const Colour& c : colours) {
    h->SetHoleStrength(c.s);
    const JUX::VECTOR4 k = h->pManhole->GetColorScale();
    EXPECT_NEAR(k.r, c.r, 1e-4f) << c.s;
    EXPECT_NEAR(k.g, c.g, 1e-4f) << c.s;
    EXPECT_NEAR(k.b, 0.2f, 1e-4f) << c.s;
  }
  h->SetHoleStrength(1.0f);
  mg->pCollision = nullptr;
  DUDE* d = Alone(0, h->vecPos + JUX::VECTOR3(4, 0, 0), 0.0f);
  d->vecVelocity = JUX::VECTOR3(40, 0, 0);
  auto frame = [&] {
    d->Move(kDt);
    for (HOLE* o : mg->pHoles)
      if (o) o->Move(kDt);
  };
  frame();
  EXPECT_EQ(d->pInHole, h);
  EXPECT_LT(d->vecVelocity.x, 40.0f * 0.955f) << "bent towards the centre";
  for (int f = 1; f < 60; ++f) frame();
  EXPECT_EQ(d->pInHole, h) << "still held after a second";
  EXPECT_NEAR(h->fStrength, 1.0f - 0.45f * 59 / 60, 0.02f);
  for (int f = 0; f < 70; ++f) frame();
  EXPECT_FLOAT_EQ(h->fStrength, 0.1f);
  // Out of the hole: free, and the hole is full again at once.
  d->vecPos = h->vecPos + JUX::VECTOR3(30, 0, 0);
  frame();
  frame();
  EXPECT_EQ(d->pInHole, nullptr);
  EXPECT_FLOAT_EQ(h->fStrength, 1.0f);
  // Caught again, facing just left of north, the stick just right of it:
  // the heading crosses north in one frame and the rider twists free.
  d->vecPos = h->vecPos + JUX::VECTOR3(1, 0, 0);
  d->vecVelocity = JUX::VECTOR3(0, 0, 0);
  frame();
  ASSERT_EQ(d->pInHole, h);
  d->vecRot.z = 6.27f;
  Hold(0, PadState(0, static_cast<int>(127 * std::sin(0.2f)), static_cast<int>(127 * std::cos(0.2f))));
  Frame();
  frame();
  EXPECT_LT(d->vecRot.z, 0.1f);
  EXPECT_EQ(d->iCompass[0], 1);
  EXPECT_EQ(d->iCompass[3], 4);
  EXPECT_FLOAT_EQ(h->fStrength, 0.1f) << "twisted free at once";
  Hold(0, PadState(0));
}

// The twist markers of one frame's turn and the histories that free a rider.
TEST_F(MG03Test, TheTwistMarkersAndTheTurnsThatCount) {
  struct Case {
    float h0, h1;
    std::vector<int> markers;
  } cases[] = {
      {6.27f, 0.02f, {1, 2, 3, 4}},  // across north, clockwise
      {0.02f, 6.27f, {1, 2, 3, 4}},  // and back
      {1.5f, 1.7f, {2}},             // past a quarter
      {3.0f, 3.2f, {3}},             // past a half
      {4.6f, 4.8f, {1, 4}},          // past three quarters: the first test holds too
      {5.0f, 5.1f, {1}},             // ending past three quarters is enough for it
      {2.0f, 2.2f, {}},
  };
  for (const Case& c : cases) {
    int out[4];
    const int n = TwistMarkers(c.h0, c.h1, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.markers) << c.h0 << " to " << c.h1;
  }
  struct History {
    int h[4];
    int twist;
  } histories[] = {{{1, 2, 3, 4}, 1}, {{4, 1, 2, 3}, 1}, {{2, 3, 4, 1}, 1}, {{4, 3, 2, 1}, 1}, {{1, 4, 3, 2}, 1},
                   {{2, 1, 4, 3}, 1}, {{1, 2, 1, 2}, 0}, {{0, 0, 0, 0}, 0}, {{1, 3, 2, 4}, 0}};
  for (const History& h : histories) EXPECT_EQ(IsTwist(h.h), h.twist) << h.h[0] << h.h[1] << h.h[2] << h.h[3];
}

// A person steers with the stick, read in the turning view's frame, down the
// corridor from the start node to a cheese and on round the bend to the next.
TEST_F(MG03Test, APersonRollsOntoTwoCheesesOneAfterTheOther) {
  Begin(MINIGAME03, 1);
  MINIGAME* mg = Game();
  HoldCheesesBack();
  CHEESE* first = Lay(0, 17, 10.0f);
  CHEESE* second = Lay(1, 35, 10.0f);
  DUDE* d = mg->pDude[0];
  int got[2] = {-1, -1};
  int points[2] = {};
  PlayToDone(20.0f, [&](int f) {
    CHEESE* next = got[0] < 0 ? first : second;
    // The stick points at the next cheese as the screen shows it.
    const float a = GetZAngle(next->vecPos.x - d->vecPos.x, next->vecPos.y - d->vecPos.y) - mg->fCameraRotation;
    Hold(0, PadState(0, static_cast<int>(120 * std::sin(a)), static_cast<int>(120 * std::cos(a))));
    for (int k = 0; k < 2; ++k)
      if (got[k] < 0 && (k == 0 ? first : second)->iState != CHEESE_ONBOARD) {
        got[k] = f;
        points[k] = static_cast<int>((k == 0 ? first : second)->fPoints);
      }
    if (got[1] >= 0) pMinigame->eState = MGB_STATE_DONE;
  });
  Hold(0, PadState(0));
  ASSERT_GE(got[0], 0);
  ASSERT_GT(got[1], got[0]);
  EXPECT_LT(got[0], 3 * 60) << "36 units down a straight corridor";
  EXPECT_EQ(mg->GetScore(0), points[0] + points[1]);
  EXPECT_GT(points[1], 10) << "it ripened while the rider rolled";
}

// The computer: with no cheese it comes to rest on a node; a target behind
// a wall is dropped within 1.5 s for the nearest node it can see.
TEST_F(MG03Test, TheComputerRestsWithoutCheeseAndDropsATargetBehindAWall) {
  Begin(MINIGAME03, 0);
  MINIGAME* mg = Game();
  HoldCheesesBack();
  PlayToDone(8.0f, [&](int f) {
    if (f == 8 * 60 - 1) pMinigame->eState = MGB_STATE_DONE;
  });
  for (const DUDE* d : mg->pDude) {
    ASSERT_GT(d->iAITargetNode, 0) << d->Index;
    EXPECT_LT((d->vecPos - NodeAt(d->iAITargetNode)).Length(), 8.0f) << d->Index;
    EXPECT_LT(d->vecVelocity.Length(), 5.0f) << d->Index;
  }
  gi->ShutdownMinigame();
  // A node near another that a straight line cannot reach.
  Begin(MINIGAME03, 0);
  mg = Game();
  HoldCheesesBack();
  auto clear = [&](JUX::VECTOR3 from, JUX::VECTOR3 to) {
    JUX::VECTOR3 a(from.x, from.y, 0), b(to.x, to.y, 0);
    JUX::COLLIDE hit;
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    return !JUX::Collide_RayModel(&a, &b, mg->pCollision, &hit);
  };
  int at = -1, hidden = -1;
  for (int a = 1; a < kNumMazeNodes && hidden < 0; ++a)
    for (int m = 1; m < kNumMazeNodes && hidden < 0; ++m)
      if (m != a && std::fabs(NodeAt(a).x - NodeAt(m).x) < 40 && std::fabs(NodeAt(a).y - NodeAt(m).y) < 40 &&
          !clear(NodeAt(a), NodeAt(m))) {
        at = a;
        hidden = m;
      }
  ASSERT_GE(hidden, 0) << "the maze has walls between near nodes";
  DUDE* d = Alone(0, NodeAt(at));
  d->iAITargetNode = hidden;
  d->fAICheckForWalls = 0.0f;
  int dropped = -1;
  for (int f = 0; f < 120 && dropped < 0; ++f) {
    d->Move(kDt);
    if (d->iAITargetNode != hidden) dropped = f;
  }
  ASSERT_GE(dropped, 0);
  EXPECT_NEAR(dropped, 90, 2) << "at the first wall check, 1.5 s on";
  d->Move(kDt);
  ASSERT_GT(d->iAITargetNode, 0);
  EXPECT_TRUE(clear(d->vecPos, NodeAt(d->iAITargetNode)));
}

// In the split screen the manholes catch nobody, and each view follows its
// rider from 82 behind and 28 above the point 35 over it.
TEST_F(MG03Test, InTheSplitScreenManholesAreHarmlessAndEachViewFollowsItsRider) {
  Hold(0, PadState(PAD_TRIGGER_R));
  Frame();
  Begin(MINIGAME03, 0);
  Hold(0, PadState(0));
  MINIGAME* mg = Game();
  ASSERT_EQ(mg->eGameMode, GAME_MODE_3RDPERSON_SPLITSCREEN);
  HOLE* h = nullptr;
  for (HOLE* o : mg->pHoles)
    if (o && !h) h = o;
  ASSERT_NE(h, nullptr);
  int caught = 0;
  PlayToDone(4.0f, [&](int f) {
    // Rider 3 is held over the manhole.
    mg->pDude[3]->vecPos = h->vecPos;
    caught += mg->pDude[3]->pInHole != nullptr;
    if (f == 4 * 60 - 1) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_EQ(caught, 0);
  EXPECT_FLOAT_EQ(h->fStrength, 1.0f);
  for (int p = 0; p < 3; ++p) {
    const DUDE* d = mg->pDude[p];
    const JUX::VECTOR3 target = d->vecPos + JUX::VECTOR3(0, 0, 35);
    JUX::VECTOR3 eye = d->vecEyeOffset;
    eye.RotateZ(d->vecRot.z);
    EXPECT_LT((mg->pCameras[p]->LookVector - target).Length(), 20.0f) << p;
    EXPECT_LT((mg->pCameras[p]->Position - (target + eye)).Length(), 30.0f) << p;
  }
}

// A scene without its walls, vents, wakes, waterfalls, water and some
// manholes: the game plays on without them, the computers seeing every node.
TEST_F(MG03Test, AGameMissingPartsOfItsScenePlaysOn) {
  Begin(MINIGAME03, 0);
  MINIGAME* mg = Game();
  mg->pCollision = nullptr;
  for (JUX::OBJECT*& g : mg->pGrills) g = nullptr;
  for (JUX::OBJECT*& w : mg->pWakes) w = nullptr;
  for (JUX::OBJECT*& w : mg->pWaterfall) w = nullptr;
  mg->pWaterTop = mg->pWaterBottom = nullptr;
  for (int i = 0; i < kNumHoles; i += 2)
    if (mg->pHoles[i]) mg->pHoles[i]->pManhole = nullptr;
  const testsupport::MinigameOutcome o = PlayToDone(100);
  EXPECT_TRUE(o.done);
  EXPECT_GT(o.scores[0] + o.scores[1] + o.scores[2] + o.scores[3], 0);
}

}  // namespace
