// Dez I' Zed played headless: four computers answer their arrows for the
// whole minute, the same twice; a person's team answers every arrow at once
// by the pad script and pulls the computers into the pool before the clock;
// and, on pullers and a rope laid out by hand, the points of an answer, the
// judging of answers, the arrows' timing, the pulls, the end of the tug and
// the rope's shown pieces and wave.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "MG14/Dude.h"
#include "MG14/Icon.h"
#include "MG14/MiniMain.h"
#include "MG14/RopeEnd.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG14;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG14Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle: only what a test lays out moves.
  // Null when the minigame did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME14, 0xF);
    MINIGAME* mg = Game();
    for (int p = 0; p < 4; ++p)
      if (!mg || !mg->pDude[p] || !mg->pIcons[p]) return nullptr;
    return mg;
  }
};

TEST_F(MG14Test, FourComputersAnswerTheirArrowsForTheMinuteTheSameTwice) {
  Begin(MINIGAME14);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  float leftmost = 0, rightmost = 0, fastest = 9;
  int pulls = 0, answers = 0, right = 0;
  float lastT[4] = {-1, -1, -1, -1};
  const testsupport::MinigameOutcome a = PlayToDone(70, [&](int) {
    leftmost = std::fmin(leftmost, mg->v3RopePos.x);
    rightmost = std::fmax(rightmost, mg->v3RopePos.x);
    pulls += mg->pDude[0]->iState == DUDE_WIN || mg->pDude[0]->iState == DUDE_LOSE;
    // An answer ends the arrow at once: its time left drops to 0 exactly.
    for (int p = 0; p < 4; ++p) {
      const ICON* icon = mg->pIcons[p];
      if (lastT[p] > 0 && icon->fTimeActive == 0.0f) {
        ++answers;
        right += !icon->bDudeMissed;
        fastest = std::fmin(fastest, kArrowLife - lastT[p]);
      }
      lastT[p] = icon->fTimeActive;
    }
  });
  ASSERT_TRUE(a.done);
  std::printf("mg14: %d frames, scores %d %d %d %d, rope %.1f..%.1f\n", a.playFrames, a.scores[0], a.scores[1],
              a.scores[2], a.scores[3], leftmost, rightmost);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GT(pulls, 0) << "the rope was pulled";
  EXPECT_LT(leftmost, rightmost) << "the rope moved";
  ASSERT_GT(answers, 100);
  EXPECT_GE(fastest, AI_REFLEX_FLOOR - kDt) << "never faster than the reflex floor";
  EXPECT_NEAR(static_cast<float>(right) / answers, 0.81f, 0.07f) << "80 to 85 % right";
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME14, 70);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// The points of an answer: up to 10 for one at once and 1 for one at the
// last moment, times 1 at the start rising to 3 at the end of the minute and
// on past it in a longer game.
TEST_F(MG14Test, AnAnswersPointsFallWithTheArrowAndGrowWithTheClock) {
  struct Case {
    float left;   // of the arrow's 1.01 s
    float clock;  // the game's own clock
    int points;
  } cases[] = {{1.01f, 60, 10}, {1.01f, 0.001f, 29}, {1.01f, 0, 30}, {0.001f, 60, 1},
               {0.001f, 0, 3},  {0.505f, 60, 5},     {1.01f, -60, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " s left at " << c.clock);
    EXPECT_EQ(PointsFor(WorkFor(c.left), c.clock), c.points);
  }
  EXPECT_FLOAT_EQ(WorkFor(kArrowLife), 18.42f);
  EXPECT_NEAR(WorkFor(0), 1.535f, 1e-5f);
}

// The judging of one frame's answers against the arrow, laid out by hand.
TEST_F(MG14Test, OneAnswerAnArrowARightOneScoresAndWorksForItsSide) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  struct Case {
    const char* name;
    int player, prompt;
    int down, right, left, up;
    float t;
    int attempt;
    int points;     // at 60 s on the clock
    int ends;       // the arrow ends (its time left set to 0)
    int missed;     // ... as a wrong answer
  } cases[] = {
      {"down on down, at once", 0, PROMPT_DOWN, 1, 0, 0, 0, 1.01f, 1, 10, 1, 0},
      {"up on up, late", 1, PROMPT_UP, 0, 0, 0, 1, 0.2f, 1, 2, 1, 0},
      {"a diagonal, one of them right", 2, PROMPT_RIGHT, 1, 1, 0, 0, 1.01f, 1, 10, 1, 0},
      {"a diagonal, neither right", 3, PROMPT_LEFT, 0, 1, 0, 1, 1.01f, 1, 0, 1, 1},
      {"left on right", 0, PROMPT_RIGHT, 0, 0, 1, 0, 1.01f, 1, 0, 1, 1},
      {"no answer", 1, PROMPT_DOWN, 0, 0, 0, 0, 1.01f, 1, 0, 0, 0},
      {"already answered", 2, PROMPT_DOWN, 1, 0, 0, 0, 1.01f, 0, 0, 0, 0},
      {"no arrow up", 3, PROMPT_DOWN, 1, 0, 0, 0, 0.0f, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DUDE* d = mg->pDude[c.player];
    ICON* icon = mg->pIcons[c.player];
    mg->fMyGameTimer = 60;
    mg->fWorkOfTeam1 = mg->fWorkOfTeam2 = 0;
    d->Reset();
    d->bNewAttempt = c.attempt;
    d->bAction1 = c.down, d->bAction2 = c.right, d->bAction3 = c.left, d->bAction4 = c.up;
    icon->iModelToFadeIn = c.prompt;
    icon->fTimeActive = c.t;
    icon->bDudeMissed = 0;
    const int before = mg->GetScore(c.player);
    d->Answer();
    EXPECT_EQ(mg->GetScore(c.player) - before, c.points);
    const float work = c.points ? WorkFor(c.t) : 0.0f;
    EXPECT_FLOAT_EQ(OnLeftTeam(c.player) ? mg->fWorkOfTeam1 : mg->fWorkOfTeam2, work);
    EXPECT_FLOAT_EQ(OnLeftTeam(c.player) ? mg->fWorkOfTeam2 : mg->fWorkOfTeam1, 0.0f) << "the other side";
    EXPECT_EQ(icon->fTimeActive == 0.0f && c.t > 0, c.ends != 0);
    EXPECT_EQ(icon->bDudeMissed, c.missed);
    if (c.ends) {
      EXPECT_EQ(d->bNewAttempt, 0) << "one answer an arrow";
    }
  }
}

int LiveParticles(const CLP_MANAGER* m) {
  int n = 0;
  for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle) ++n;
  return n;
}

// The arrows' timing, by an idle pad: the first 1.3 s into play, one that
// runs out unanswered after 1.01 s, the next 0.3 s after it; after a wrong
// answer the next comes 0.8 s later, after the miss's burst sized by the
// arrow's scale of the frame before; the hundred prompts repeat.
TEST_F(MG14Test, ArrowsComeOnTimeAndTheSequenceRepeatsAfterAHundred) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ICON* icon = mg->pIcons[0];
  std::vector<int> shown;
  float last = -1, scaleBefore = 0, chunkScale = -1;
  int missAt = -1, burst = 0;
  PlayToDone(8.0f, [&](int f) {
    if (icon->fTimeActive > 0.98f && last <= 0) shown.push_back(f);
    if (shown.size() == 3 && missAt < 0 && icon->fTimeActive > 0.5f && icon->fTimeActive < 0.9f) {
      // A wrong answer, as the player sets it.
      icon->fTimeActive = 0;
      icon->bDudeMissed = 1;
      mg->pDude[0]->bNewAttempt = 0;
      missAt = f;
      scaleBefore = icon->fLastScale;
      burst = LiveParticles(mg->pParticles[0]);
    }
    if (missAt >= 0 && f == missAt + 1) {
      chunkScale = ParTypes[CHUNK_HEAD].fScaleStart;
      burst = LiveParticles(mg->pParticles[0]) - burst;
    }
    last = icon->fTimeActive;
  });
  ASSERT_GE(shown.size(), 4u);
  EXPECT_NEAR(shown[0], 1.3f * 60, 1) << "the first arrow";
  EXPECT_NEAR(shown[1] - shown[0], (1.01f + 0.3f) * 60, 1.5f) << "after one unanswered";
  EXPECT_NEAR(shown[3] - missAt, 0.8f * 60, 2.5f) << "after a wrong answer";
  EXPECT_NEAR(chunkScale, 0.6f * scaleBefore, 1e-5f) << "the burst is sized by the frame before";
  EXPECT_NEAR(ParTypes[CHUNK_TAIL].fScaleStart, 0.62f * scaleBefore, 1e-5f);
  EXPECT_GE(burst, 10) << "chunks, tails and the smack (less the scenery's that ran out)";
  EXPECT_EQ(icon->iIconQueueCnt, static_cast<int>(shown.size()));
  // The hundredth prompt is followed by the first.
  icon->iIconQueueCnt = kQueue - 1;
  icon->fTimeActive = -1;
  icon->fTimeDelay = 0.001f;
  icon->Move(kDt);
  EXPECT_EQ(icon->iModelToFadeIn, mg->iIconQueue[kQueue - 1]);
  EXPECT_EQ(icon->iIconQueueCnt, 0);
  for (int m : mg->iIconQueue) EXPECT_TRUE(m >= 0 && m <= 3);
  // The one arrow model, pointing down, is turned to point the prompt's way
  // on the screen (x right, z up).
  const JUX::VECTOR3 ways[4] = {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int m = 0; m < 4; ++m) {
    mg->iIconQueue[0] = m;
    icon->iIconQueueCnt = 0;
    icon->fTimeActive = -1;
    icon->fTimeDelay = 0.001f;
    icon->Move(kDt);
    const JUX::VECTOR3 points = icon->Transform.MulNoTrans(JUX::VECTOR3(0, 0, -1));
    EXPECT_GT(points.x * ways[m].x + points.y * ways[m].y + points.z * ways[m].z, 0.99f) << m;
  }
}

// The pull of a period, by the two sides' work: the rope's target moves up
// to 18.42 towards the side that did more, in proportion to its share of the
// difference; the winners tug and step back (and rumble), the losers give.
TEST_F(MG14Test, APullMovesTheTargetByTheShareOfTheDifference) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  struct Case {
    float w1, w2, x;
    float target;
    int leftWon;  // 1 left, -1 right, 0 nobody
  } cases[] = {{10, 0, 0, -18.42f, 1}, {30, 10, 5, 5 - 9.21f, 1}, {10, 30, 5, 5 + 9.21f, -1},
               {0, 7, -60, -41.58f, -1}, {12, 12, 3, 3, 0}, {0, 0, 3, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w1 << " : " << c.w2);
    for (DUDE* d : mg->pDude) d->iState = DUDE_IDLE, d->bGainGround = 0;
    mg->v3RopePos.x = c.x;
    mg->fTargetRopePos = 99;
    mg->fWorkOfTeam1 = c.w1;
    mg->fWorkOfTeam2 = c.w2;
    mg->bTurnDone = 0;
    mg->Pull();
    EXPECT_NEAR(mg->fTargetRopePos, c.target, 1e-4f);
    EXPECT_EQ(mg->bTurnDone, 1);
    for (int p = 0; p < 4; ++p) {
      const int won = c.leftWon != 0 && (OnLeftTeam(p) == (c.leftWon > 0));
      EXPECT_EQ(mg->pDude[p]->iState, c.leftWon == 0 ? DUDE_IDLE : (won ? DUDE_WIN : DUDE_LOSE)) << p;
      EXPECT_EQ(mg->pDude[p]->bGainGround, won) << p;
    }
  }
  // In play: the pull comes when the period runs out, and both works start over.
  mg->fWorkOfTeam1 = 20;
  mg->fWorkOfTeam2 = 0;
  mg->v3RopePos.x = 0;
  mg->fRopePullDelay = 0.5f * kDt;
  PlayToDone(2 * kDt);
  EXPECT_NEAR(mg->fTargetRopePos, -18.42f, 1e-4f);
  EXPECT_EQ(mg->fWorkOfTeam1, 0.0f);
  EXPECT_NEAR(mg->fRopePullDelay, kPullPeriod - kDt, 1e-4f);
}

// The rope slides 30 a second to its target, only while player 0 is in his
// tug or give past half a second, never beyond the target; the tails' texture
// runs while it slides and stops when the target is reached.
TEST_F(MG14Test, TheRopeSlidesInStepWithPlayerZeroAndStopsAtItsTarget) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (float target : {-5.0f, 7.0f}) {
    SCOPED_TRACE(target);
    mg->v3RopePos.x = 0;
    mg->fTargetRopePos = target;
    ROPEEND* tail = mg->pRopeEnd[0];
    float texture = tail->fTexture;
    int frames = 0;
    while (mg->v3RopePos.x != target && frames < 100) {
      mg->MoveRope(kDt);
      ++frames;
      EXPECT_LE(std::fabs(mg->v3RopePos.x), std::fabs(target)) << "no overshoot";
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::fabs(target) / (30 * kDt))));
    EXPECT_NE(tail->fTexture, texture);
    texture = tail->fTexture;
    mg->MoveRope(kDt);
    EXPECT_EQ(tail->fTexture, texture) << "the target reached stops the texture";
    EXPECT_EQ(mg->pTheRope->Transform.GetTranslation().x, target);
  }
  // In play, the rope waits for player 0's pull.
  mg->v3RopePos.x = 0;
  mg->fTargetRopePos = -10;
  PlayToDone(0.5f);
  EXPECT_EQ(mg->v3RopePos.x, 0.0f) << "player 0 idles";
}

// Only the pieces between the back players show, wherever the rope node
// stands; the last piece never does; a rope far out of place shows nothing
// out of range.
TEST_F(MG14Test, TheRopeShowsFromBackPlayerToBackPlayer) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  struct Case {
    float x;
    int first, end;  // shown: first .. end - 1
  } cases[] = {{0, 18, 82}, {-9.21f, 21, 85}, {9.21f, 15, 79}, {200, 0, 18}, {-400, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    mg->v3RopePos.x = c.x;
    mg->RenderRope();
    for (int i = 0; i < kRopePieces; ++i)
      EXPECT_EQ(mg->pRopeSegments[i]->GetRender(), i >= c.first && i < c.end) << i;
  }
}

// The wave runs through the pieces between the front players (nine more on
// each side during a wave longer than 0.3 s), deepest in the middle and
// still seventeen pieces away, and never reaches past the rope's pieces or
// its last one.
TEST_F(MG14Test, TheWaveStaysBetweenTheFrontPlayersAndWithinTheRope) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  mg->v3RopePos.x = 0;
  mg->InitJiggle();
  EXPECT_EQ(mg->iMiddleJiggler, 50);
  EXPECT_EQ(mg->iSegmentsToJiggle, 45);
  auto z = [&](int i) { return mg->pRopeSegments[i]->Transform.GetTranslation().z; };
  for (float wave : {0.25f, 0.4f}) {
    SCOPED_TRACE(wave);
    for (int i = 0; i < kRopePieces; ++i) mg->pRopeSegments[i]->Transform.SetTranslation(PieceX(i), 0, 0);
    mg->fInitJiggleTime = wave;
    mg->fJiggleTimer = 0.75f * wave;  // a quarter of the way: the deepest
    mg->JiggleRope();
    EXPECT_NEAR(z(50), -0.5f, 1e-5f);
    EXPECT_NEAR(z(33), 0.0f, 1e-5f) << "still seventeen pieces away";
    EXPECT_GT(z(29), 0.0f) << "the motion flips beyond";
    EXPECT_GT(z(72), 0.0f);
    const float beyond = wave > 0.3f ? -0.13f : 0.0f;
    EXPECT_NEAR(z(20), beyond, 1e-5f);
    EXPECT_NEAR(z(81), beyond, 1e-5f);
    EXPECT_EQ(z(19), 0.0f);
    EXPECT_EQ(z(82), 0.0f);
  }
  // A wave centred near the end of the rope stops short of its last piece.
  for (int mid : {95, 3}) {
    mg->iMiddleJiggler = mid;
    mg->iSegmentsToJiggle = 45;
    mg->fInitJiggleTime = 0.4f;
    mg->fJiggleTimer = 0.3f;
    mg->JiggleRope();
    EXPECT_EQ(z(100), 0.0f) << mid;
  }
}

// The end of the tug, decided by the rope's middle past 62 on either side:
// the winners cheer, the losers' front player runs into the pool and
// splashes once, the arrows and the rope go, no more pulls are made, and
// the game ends 2.5 s later once player 0 has finished his closing act.
TEST_F(MG14Test, TheRopePastSixtyTwoEndsTheGameWithTheLosersFrontPlayerInThePool) {
  struct Case {
    float x;
    int leftWins;
  } cases[] = {{-62.5f, 1}, {62.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    const int front = c.leftWins ? 1 : 2;
    int splashes = 0, splashAt = -1, overAt = -1;
    const testsupport::MinigameOutcome o = PlayToDone(10.0f, [&](int f) {
      if (f == 0) {
        mg->v3RopePos.x = mg->fTargetRopePos = c.x;
        return;
      }
      if (f == 1) {
        EXPECT_EQ(mg->bGameOver, 1);
        EXPECT_FLOAT_EQ(mg->fDelayGameOver, 2.5f);
        for (int p = 0; p < 4; ++p)
          EXPECT_EQ(mg->pDude[p]->iState, OnLeftTeam(p) == c.leftWins ? DUDE_END_WIN : DUDE_END_LOSE) << p;
        for (ICON* icon : mg->pIcons) EXPECT_FALSE(icon->GetRender());
        EXPECT_FALSE(mg->pTheRope->GetRender());
        EXPECT_FALSE(mg->pRopeEnd[0]->GetRender());
        // Work after the loss pulls nothing.
        mg->fWorkOfTeam1 = 50;
        mg->fRopePullDelay = 0.5f * kDt;
      }
      if (!splashes && mg->pDude[front]->bFellIn) splashAt = f;
      splashes = mg->pDude[front]->bFellIn;
      if (overAt < 0 && mg->pDude[0]->iState == DUDE_GAME_OVER) overAt = f;
    });
    ASSERT_TRUE(o.done);
    EXPECT_EQ(o.states.back(), MGB_STATE_DONE);
    EXPECT_EQ(std::count(o.states.begin(), o.states.end(), MGB_STATE_WAITDONE), 0) << "before the clock";
    EXPECT_NEAR(o.playFrames, 1 + 2.5f * 60, 2) << "2.5 s after the loss";
    ASSERT_GT(overAt, 0);
    EXPECT_LT(overAt, o.playFrames);
    EXPECT_GT(splashAt, 0) << "the front loser fell in";
    EXPECT_LT(mg->pDude[front]->vPosition.z, 0.0f) << "and sank";
    EXPECT_EQ(mg->v3RopePos.x, c.x) << "no pull after the loss";
    EXPECT_EQ(mg->fTargetRopePos, c.x);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(o.scores[p], 0) << "the pool scores nothing";
    gi->ShutdownMinigame();
  }
}

// Pulls lost again and again drag a side's pair forwards: the front player
// stops 42.5 from the middle, the back one closes to 24 behind him; the
// winners step back to their start places and no further.
TEST_F(MG14Test, LosersAreDraggedToThePoolsEdgeWinnersStepBackToTheirPlaces) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  mg->pDude[1]->vPosition.x = 60;
  mg->pDude[3]->vPosition.x = 90;
  PlayToDone(12.0f, [&](int) {
    for (int p = 0; p < 4; ++p) {
      mg->pDude[p]->iState = OnLeftTeam(p) ? DUDE_LOSE : DUDE_WIN;
      mg->pDude[p]->bGainGround = !OnLeftTeam(p);
    }
    EXPECT_GE(mg->pDude[2]->vPosition.x - mg->pDude[0]->vPosition.x, MIN_DIST_TEAM_MEMBERS - 1e-4f);
  });
  EXPECT_NEAR(mg->pDude[2]->vPosition.x, -kFrontStop, 1e-4f);
  EXPECT_NEAR(mg->pDude[0]->vPosition.x, -kFrontStop - MIN_DIST_TEAM_MEMBERS, 1e-4f);
  EXPECT_EQ(mg->pDude[1]->vPosition.x, 69.0f);
  EXPECT_EQ(mg->pDude[3]->vPosition.x, 95.0f);
}

// Each tail: nine pieces on the ground and eighteen drooping to the hands,
// twenty-six of them held for the texture, the sway and the burst. The sway
// follows the breathing of the idle track and stays within its swing even
// while its player holds another track.
TEST_F(MG14Test, EachTailHoldsItsPiecesAndItsSwayStaysWithinItsSwing) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (ROPEEND* tail : mg->pRopeEnd) {
    int pieces = 0;
    for (JUX::NODE* c = tail->Child(); c; c = c->Sibling()) ++pieces;
    EXPECT_EQ(pieces, 27);
    for (JUX::OBJECT* s : tail->pSegments) EXPECT_NE(s, nullptr);
  }
  EXPECT_NEAR(mg->pRopeEnd[0]->vPosition.x, -95 - 40.5f, 1e-4f);
  EXPECT_NEAR(mg->pRopeEnd[1]->vPosition.x, 95 + 40.5f, 1e-4f);
  ROPEEND* tail = mg->pRopeEnd[1];
  CLANIM* anim = mg->pDude[3]->pAnim;
  const float start = tail->v3SegPos[25].x;
  anim->fTime = 5 * anim->fEndTimes[0];  // another track's time, far past the idle one
  for (int k = 0; k < 5000; ++k) tail->Sway(kDt);
  EXPECT_LE(std::fabs(tail->v3SegPos[25].x - start), 1.0f * (0.07f * 25 + 1) + 1e-3f);
}

// A person's team (players 0 and 2) answers each arrow as soon as it shows
// by the stick, and pulls the two computers into the pool before the clock.
TEST_F(MG14Test, APersonsTeamAnswersAtOnceAndPullsTheComputersIn) {
  Begin(MINIGAME14, 0x5);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const int stick[4][2] = {{0, -100}, {100, 0}, {-100, 0}, {0, 100}};  // down, right, left, up
  int diagonal = 0;
  const testsupport::MinigameOutcome o = PlayToDone(60.0f, [&](int) {
    for (int p : {0, 2}) {
      const ICON* icon = mg->pIcons[p];
      if (icon->fTimeActive > 0 && mg->pDude[p]->bNewAttempt) {
        const int m = icon->iModelToFadeIn;
        // Player 2 answers the left and right arrows with the stick pushed
        // up as well: a diagonal counts when one of its two is right.
        const int up = p == 2 && (m == PROMPT_LEFT || m == PROMPT_RIGHT) ? 100 : 0;
        diagonal += up != 0;
        Hold(p, PadState(0, stick[m][0], stick[m][1] + up));
      } else {
        Hold(p, PadState(0));
      }
    }
  });
  ASSERT_TRUE(o.done);
  std::printf("mg14 person: %d frames, scores %d %d %d %d\n", o.playFrames, o.scores[0], o.scores[1], o.scores[2],
              o.scores[3]);
  EXPECT_EQ(mg->bGameOver, 1);
  EXPECT_LT(mg->v3RopePos.x, -kLoseLine);
  EXPECT_EQ(std::count(o.states.begin(), o.states.end(), MGB_STATE_WAITDONE), 0) << "ended before the clock";
  EXPECT_EQ(mg->pDude[1]->bFellIn, 1);
  EXPECT_GT(diagonal, 0);
  for (int p : {0, 2})
    for (int q : {1, 3}) EXPECT_GT(o.scores[p], o.scores[q]) << p << " over " << q;
}

// Only the first push of an arrow counts and a wrong one merely delays the
// next, so a stick held down the whole minute answers every arrow at once and
// is right a quarter of the time: enough to outscore every computer.
TEST_F(MG14Test, AStickHeldDownAllMinuteOutscoresEveryComputer) {
  Begin(MINIGAME14, 0x1);
  ASSERT_NE(Game(), nullptr);
  const testsupport::MinigameOutcome o = PlayToDone(70.0f, [&](int) { Hold(0, PadState(0, 0, -100)); });
  ASSERT_TRUE(o.done);
  std::printf("mg14 held down: scores %d %d %d %d\n", o.scores[0], o.scores[1], o.scores[2], o.scores[3]);
  for (int q : {1, 2, 3}) EXPECT_GT(o.scores[0], o.scores[q]) << "over " << q;
}

// A scene short of the nodes the game looks for (no water, light strings,
// torches or rope shadow) still plays, to the end of the tug.
TEST_F(MG14Test, WithoutItsSceneryNodesTheGameStillPlaysToTheEnd) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (JUX::OBJECT** o : {&mg->pTopWater, &mg->pBottomWater, &mg->pLightsLeft, &mg->pLightsRight, &mg->pLightStack,
                          &mg->pLightStack01, &mg->pLightStack02, &mg->pLightsLeftFront, &mg->pLightsRightFront,
                          &mg->pMoreLights1, &mg->pMoreLights2, &mg->pMoreLights3, &mg->pTikiTorch[0],
                          &mg->pTikiTorch[1], &mg->pRopeShadow})
    *o = nullptr;
  const testsupport::MinigameOutcome o = PlayToDone(10.0f, [&](int f) {
    if (f == 60) mg->v3RopePos.x = mg->fTargetRopePos = 63;
  });
  EXPECT_TRUE(o.done);
  EXPECT_EQ(mg->bGameOver, 1);
}

}  // namespace
