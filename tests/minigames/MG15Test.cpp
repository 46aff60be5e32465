// Dozivi Roduva played headless: four computers to the clock with the same
// scores twice, the beat clock (its first beat, its half-second steps, no
// drum twice running, the one-frame rim flash, nothing moving after the
// clock), a person drumming on the beat by the pad script, the grading of a
// strike, the caps' rise and fall, the drum choice when caps are still up,
// the sharks' turns and edge, and a player whose figure and raft lack their
// nodes.
#include <cmath>
#include <cstdio>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Particles.h"
#include "MG15/Drum.h"
#include "MG15/DrumCap.h"
#include "MG15/Dude.h"
#include "MG15/MiniMain.h"
#include "MG15/Shark.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG15;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

int LiveParticles(const CLP_MANAGER* m) {
  int n = 0;
  for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle) ++n;
  return n;
}

class MG15Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* BeginGame(unsigned humans = 0, unsigned seed = 7) {
    Begin(MINIGAME15, humans, seed);
    MINIGAME* mg = MINIGAME::Live();
    EXPECT_NE(mg, nullptr);
    return mg;
  }
  static float RimRed(MINIGAME* mg, int raft, int drum) {
    return mg->pDude[raft]->pDrums[drum]->pRim->GetColorScale().r;
  }
};

TEST_F(MG15Test, FourComputersDrumToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  for (auto& r : runs) r = RunWithComputers(MINIGAME15, 70);
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.front(), MGB_STATE_LOADED);
  EXPECT_EQ(a.states[1], MGB_STATE_PLAYING);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg15: scores %d %d %d %d\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_EQ(a.scores, runs[1].scores);
}

// The first beat 2 s into play, then one every 0.5 s (a frame more when the
// frames overshoot); never the same drum twice running; no rim flash after
// the first beat, and from the second on the topping-out drum's rim is white
// for exactly one frame per beat on every raft. Once the clock has run out,
// nothing moves.
TEST_F(MG15Test, TheBeatClockItsDrumsAndItsRimFlash) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  std::vector<int> beatFrames, drums;
  std::vector<int> whiteFrames;  // per beat, the frames a rim showed white
  int seen = 0, waitFrames = 0;
  float beatAtWait = 0, sharkX = 0, raftZ = 0;
  int beatsAtWait = 0;
  PlayToDone(70, [&](int f) {
    if (mg->eState == MGB_STATE_WAITDONE) {
      if (waitFrames++ == 0) {
        beatAtWait = mg->beatCounter, beatsAtWait = mg->NumOfBeats;
        sharkX = mg->pShark[0]->vPosition.x, raftZ = mg->pDude[2]->vPosition.z;
      }
      EXPECT_EQ(mg->beatCounter, beatAtWait);
      EXPECT_EQ(mg->NumOfBeats, beatsAtWait);
      EXPECT_EQ(mg->pShark[0]->vPosition.x, sharkX);
      EXPECT_EQ(mg->pDude[2]->vPosition.z, raftZ);
      return;
    }
    if (mg->NumOfBeats != seen) {
      seen = mg->NumOfBeats;
      beatFrames.push_back(f);
      drums.push_back(mg->beatSetter);
      whiteFrames.push_back(0);
    }
    if (!whiteFrames.empty()) {
      int white = 0;
      for (int raft = 0; raft < 4; ++raft) white += RimRed(mg, raft, mg->beatFollow) > 0.99f;
      EXPECT_TRUE(white == 0 || white == 4) << "all rafts flash together";
      whiteFrames.back() += white == 4;
    }
  });
  EXPECT_GT(waitFrames, 100) << "two seconds of waiting were watched";
  ASSERT_GT(beatFrames.size(), 100u);
  // Frame f's hook sees the state after f frames of play.
  EXPECT_GE(beatFrames[0], 120);
  EXPECT_LE(beatFrames[0], 122);
  for (size_t i = 1; i < beatFrames.size(); ++i) {
    const int step = beatFrames[i] - beatFrames[i - 1];
    EXPECT_TRUE(step == 30 || step == 31) << "beat " << i << " after " << step;
    EXPECT_NE(drums[i], drums[i - 1]) << "beat " << i;
  }
  EXPECT_EQ(whiteFrames[0], 0) << "no flash after the first beat";
  for (size_t i = 1; i + 1 < whiteFrames.size(); ++i) EXPECT_EQ(whiteFrames[i], 1) << "beat " << i + 1;
}

// Strikes graded by hand: the topping-out (falling) drum and the rising
// one score by the drum's scale; a wrong drum scores nothing and costs
// nothing; a drum scores once per cycle of its cap; only the best grade
// plays the drum's sound and its second wave.
TEST_F(MG15Test, AStrikeScoresByHowNearTheTopItCame) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    int drum;          // the drum struck
    int rising;        // the struck drum's cap
    float scale;       // the drum's scale at the strike
    int points;
  } cases[] = {
      {1, 0, 1.2f, 12},    {1, 0, 1.19f, 12}, {1, 0, 1.18f, 11}, {1, 0, 1.1f, 4}, {1, 0, 1.075f, 2},
      {1, 0, 1.05f, 0},    {2, 1, 1.2f, 12},  {2, 1, 1.15f, 8},  {2, 0, 1.2f, 0},  // the rising drum falling
      {3, 0, 1.2f, 0},  // neither drum
  };
  mg->beatFollow = 1;
  mg->beatSetter = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drum " << c.drum << " scale " << c.scale);
    Frames(10);  // play has not begun: time passes, past the repeat guard of a sound
    for (int k = 0; k < kDrums; ++k) {
      d->bButtonReset[k] = 1;
      d->bAction[k] = d->bHit[k] = 0;
      d->pDrums[k]->vScale = JUX::VECTOR3(1, 1, 1);
      d->pDrums[k]->pDrumCap->bRising = 0;
      d->pDrums[k]->pMyParticles->KillAll();
    }
    d->pDrums[c.drum]->vScale.x = c.scale;
    d->pDrums[c.drum]->pDrumCap->bRising = c.rising;
    d->bAction[c.drum] = 1;
    const int before = mg->GetScore(0);
    const u64 sound = mg->iSoundTimers[DRUM_SOUNDS[c.drum]];
    // The thresholds of this frame, then the strike and its crediting.
    for (int k = 0; k < kGrades; ++k) d->scaleScore[k] = 1.2f * (1.0f - 0.01f * (k + 1));
    d->Strike();
    EXPECT_EQ(mg->GetScore(0), before) << "credited only later";
    d->Credit(0.1f);
    EXPECT_EQ(mg->GetScore(0), before);
    d->Credit(0.06f);
    EXPECT_EQ(mg->GetScore(0) - before, c.points);
    const int graded = c.drum == 1 || (c.drum == 2 && c.rising);
    EXPECT_EQ(d->bButtonReset[c.drum], graded ? 0 : 1) << "a drum that is not due keeps its credit";
    EXPECT_EQ(d->bHit[c.drum], 0);
    EXPECT_EQ(d->iDrumHit, -1);
    EXPECT_EQ(LiveParticles(d->pDrums[c.drum]->pMyParticles), c.points == 12 ? 2 : (c.points ? 1 : 0));
    EXPECT_EQ(mg->iSoundTimers[DRUM_SOUNDS[c.drum]] != sound, c.points == 12) << "only the best grade sounds";
    // A second strike before the cap is back down is never credited.
    if (graded) {
      d->bAction[c.drum] = 1;
      d->Strike();
      d->Credit(0.2f);
      EXPECT_EQ(mg->GetScore(0) - before, c.points);
      d->ButtonReset(c.drum);
      EXPECT_EQ(d->bButtonReset[c.drum], 1);
    }
  }
}

// A cap set at a beat grows to 1.25 and white over half a second, swelling
// its drum to 1.2, holds at the top, falls once the game lets it, and back
// down frees its drum for crediting. A cap never set stays idle and leaves
// its drum at 1.
TEST_F(MG15Test, ACapRisesHoldsAndFallsWithItsDrum) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  DRUM* drum = mg->pDude[1]->pDrums[3];
  DRUM* idle = mg->pDude[1]->pDrums[0];
  DRUMCAP* cap = drum->pDrumCap;
  mg->pDude[1]->bButtonReset[3] = 0;
  cap->SetBeat();
  auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      drum->Move(kDt);
      idle->Move(kDt);
    }
  };
  run(15);
  EXPECT_NEAR(cap->fBeatTime, 0.25f, 1e-4f);
  EXPECT_NEAR(cap->vScale.x, 0.75f, 1e-3f);
  EXPECT_NEAR(drum->vScale.x, 1.1f, 1e-3f);
  EXPECT_NEAR(drum->pLid->Transform(0, 0), 1.1f, 1e-3f) << "the lid swells with it";
  run(40);
  EXPECT_LE(cap->fBeatTime, 0.5f + kDt + 1e-6f) << "held at the top";
  EXPECT_FLOAT_EQ(cap->vScale.x, 1.25f);
  EXPECT_FLOAT_EQ(cap->vColor.x, 1.0f);
  EXPECT_FLOAT_EQ(drum->vScale.x, 1.2f);
  cap->bRising = 0;
  int down = 0;
  while (cap->bMotion && down < 100) {
    EXPECT_EQ(mg->pDude[1]->bButtonReset[3], 0) << "not yet down";
    run(1);
    ++down;
  }
  EXPECT_GE(down, 31) << "half a second down";
  EXPECT_LE(down, 33);
  EXPECT_EQ(cap->fBeatTime, 0.0f);
  EXPECT_EQ(mg->pDude[1]->bButtonReset[3], 1) << "down: the drum may score again";
  EXPECT_FLOAT_EQ(drum->vScale.x, 1.0f);
  EXPECT_EQ(idle->pDrumCap->fBeatTime, 0.0f);
  EXPECT_EQ(idle->vScale.x, 1.0f);
  EXPECT_EQ(idle->pDrumCap->vScale.x, 0.25f);
}

// The next drum is the first guess or the next one round whose caps are
// down on every raft; should no drum be down (a frame spanning beats), the
// search ends after one round.
TEST_F(MG15Test, TheDrumOfABeatIsOneWhoseCapsAreDown) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  auto up = [&](int drum, int raft, float t) { mg->pDude[raft]->pDrums[drum]->pDrumCap->fBeatTime = t; };
  EXPECT_EQ(mg->ChooseDrum(2), 2);
  up(2, 3, 0.1f);  // one raft's cap is enough to pass a drum by
  EXPECT_EQ(mg->ChooseDrum(2), 3);
  up(3, 0, 0.5f);
  EXPECT_EQ(mg->ChooseDrum(2), 0);
  up(0, 1, -0.01f);  // just below the bottom, not yet idle
  EXPECT_EQ(mg->ChooseDrum(2), 1);
  up(1, 2, 0.3f);
  const int d = mg->ChooseDrum(2);
  EXPECT_TRUE(d >= 0 && d < 4);
}

// A computer strikes as soon as a cap, tried in drum order, passes the
// threshold drawn for the frame; with every cap down it asks for nothing.
TEST_F(MG15Test, AComputerStrikesOnlyWhenACapIsUp) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[2];
  for (int k = 0; k < kGrades; ++k) d->scaleButton[k] = k == 0 ? 1.188f : 1.2f * (1.0f - 0.04f * (k + 1));
  int asked = 0;
  for (int f = 0; f < 200; ++f) {
    for (int& a : d->bAction) a = 0;
    d->FillAIController();
    for (int a : d->bAction) asked += a;
  }
  EXPECT_EQ(asked, 0);
  d->pDrums[1]->pDrumCap->vScale.x = 1.25f;  // topping out: above every threshold
  int onIt = 0;
  for (int f = 0; f < 400; ++f) {
    for (int& a : d->bAction) a = 0;
    d->FillAIController();
    int n = 0;
    for (int a : d->bAction) n += a;
    EXPECT_EQ(n, 1);
    onIt += d->bAction[1];
  }
  // Half at the drum, a quarter of the rest at it by chance: about 62%.
  EXPECT_GT(onIt, 200);
  EXPECT_LT(onIt, 300);
}

// A person drums by the pad script: on every beat the button of the drum
// topping out (left, down, B, A), pressed at once. Each strike scores; the
// stick held left strikes only once until it is let go.
TEST_F(MG15Test, APersonDrumsOnTheBeatAndAHeldStickStrikesOnce) {
  MINIGAME* mg = BeginGame(1);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const PADStatus press[4] = {PadState(0, -127, 0), PadState(0, 0, -127), PadState(PAD_BUTTON_B),
                              PadState(PAD_BUTTON_A)};
  int seen = 0, releaseAt = -1, strikes = 0, wasLocked = 0, hitDrums = 0, heldStrikes = 0;
  int points = 0;
  PlayToDone(30, [&](int f) {
    const int locked = d->bControllerData;
    if (locked && !wasLocked) {
      ++strikes;
      if (f >= 1500) ++heldStrikes;
    }
    wasLocked = locked;
    if (f >= 1500) {
      // The stick held left for five seconds.
      if (f == 1500) Hold(0, PadState(0, -127, 0));
      if (f == 1800) Hold(0, PadState(0));
      return;
    }
    if (f == releaseAt) Hold(0, PadState(0));
    if (mg->NumOfBeats != seen && mg->NumOfBeats > 1) {
      Hold(0, press[mg->beatFollow]);
      hitDrums |= 1 << mg->beatFollow;
      releaseAt = f + 3;
    }
    seen = mg->NumOfBeats;
    if (f == 1499) points = mg->GetScore(0);
  });
  const int beats = (1500 - 120) / 30 - 1;
  EXPECT_EQ(hitDrums, 15) << "every drum's control was used";
  EXPECT_GE(points, 10 * beats) << "nearly every beat scored high (" << points << " for " << beats << ")";
  EXPECT_LE(points, 12 * beats);
  EXPECT_EQ(heldStrikes, 1) << "a held stick strikes once";
}

TEST_F(MG15Test, ASharkTurnsAStepEachFrameAndTurnsBackAtTheEdge) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  SHARK* s = mg->pShark[4];
  for (float dt : {kDt, 2 * kDt}) {
    s->fRotAngle = 0.0f;
    s->fTargetAngle = 1.0f;
    s->directionTime = 10.0f;
    s->vPosition = JUX::VECTOR3(0, 0, -100);
    s->Move(dt);
    EXPECT_NEAR(s->fRotAngle, MGB_PI / 360.0f, 1e-6f) << "one step whatever the frame's length";
  }
  s->fRotAngle = MGB_TWOPI - 0.001f;  // a hair left of the target: the short way is up
  s->fTargetAngle = 0.5f;
  s->Move(kDt);
  EXPECT_NEAR(s->fRotAngle, MGB_PI / 360.0f - 0.001f, 1e-5f);
  // Heading straight for the edge (+x) from just inside it.
  s->fRotAngle = s->fTargetAngle = MGB_PI / 2.0f;
  s->vPosition = JUX::VECTOR3(449.5f, 0, -100);
  s->Transform.SetTranslation(s->vPosition);
  s->Move(kDt);
  EXPECT_NEAR(s->fRotAngle, 3.0f * MGB_PI / 2.0f, 1e-5f) << "turned straight back";
  EXPECT_LT(s->Transform.GetTranslation().x, 450.0f);
  for (int f = 0; f < 60; ++f) {
    s->Move(kDt);
    EXPECT_LT(std::fabs(s->Transform.GetTranslation().x), 450.0f);
  }
  EXPECT_LT(s->vPosition.x, 440.0f) << "swimming back in";
}

// A figure without stick ends and a raft without its places and props:
// the player still drums and the scenery still runs.
TEST_F(MG15Test, APlayerWithoutItsNodesStillPlays) {
  MINIGAME* mg = BeginGame();
  ASSERT_NE(mg, nullptr);
  JUX::OBJECT* balls[8] = {};
  DUDE* bare = new DUDE(3, 5, nullptr, nullptr, nullptr, nullptr, balls);
  *pMinigame->pRoots[0] += bare;
  mg->pDude[3] = bare;
  mg->pRope = mg->pBeachBall = mg->pPreserver = nullptr;
  const testsupport::MinigameOutcome o = PlayToDone(20);
  EXPECT_GT(o.playFrames, 20 * 60 - 2);
  EXPECT_GT(mg->NumOfBeats, 30);
  for (int p = 0; p < 3; ++p) EXPECT_GT(o.scores[p], 0) << p;
}

}  // namespace
