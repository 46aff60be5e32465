// Vaveva Zed played headless: four computers to the clock with the same
// scores twice; the tuning from the game's row; and, with lights set by hand
// on the wheels, the lights' order and the wildcard draw, the set-ups, the
// completion score, the light cycle's pace, locking and its sounds, spinning,
// the bomb, the blast and the swap, the choice of the best opponent, the
// computer player's odds, choices and pauses, the stick and the pad, the
// prestart frames, the fog, and the scene's nodes (and an archive without
// them).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Particles.h"
#include "MG29/Dude.h"
#include "MG29/MiniMain.h"
#include "MG29/wheel.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG29;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

MINIGAMEDATA& Row() {
  for (MINIGAMEDATA& r : MinigameDataTable)
    if (r.MinigameIndex == MINIGAME29) return r;
  return MinigameDataTable[0];
}

class MG29Test : public testsupport::MinigamePlayTest {
 protected:
  // Every seat a person's with an idle pad: only what a test does moves.
  // The wheels are made and lit with set-up 0, and rest as after their first
  // frames of play.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME29, 0xF);
    MINIGAME* mg = MINIGAME::Live();
    if (!mg) return nullptr;
    for (CWheel* w : mg->mpWheel) Rest(w);
    return mg;
  }
  static void Rest(CWheel* w) {
    w->SetNewState(WS_INACTIVE, 0);
    w->DoWheelState(0, 0, 0.0f);  // to WS_STATIONARY
    w->DoWheelState(0, 0, 0.0f);  // in play
  }
  // Sockets 0 to 4 show the lights and lock as they would.
  static void Lights(CWheel* w, const std::vector<int>& lights) {
    int k = 0;
    for (int l : lights) {
      w->mpSocket[k]->SetLight(static_cast<eLIGHT>(l));
      w->mpSocket[k]->CheckForLocked(false);
      ++k;
    }
  }
  static std::vector<int> LightsOf(const CWheel* w) {
    std::vector<int> out;
    for (const CSocket* s : w->mpSocket) out.push_back(s->mLight);
    return out;
  }
  // The player starts the current socket's cycle and stops it on the light.
  static void StopOn(CWheel* w, eLIGHT light) {
    w->DoWheelState(1, 0, kDt);
    ASSERT_EQ(w->mState, WS_LIGHT_ACTIVE);
    w->CurrentSocket()->SetLight(light);
    w->DoWheelState(1, 0, kDt);
  }
  // Frames of the wheels (their players idle) until none is in a state of
  // the list, at most `limit`; returns the frames run.
  static int RunWhile(std::initializer_list<CWheel*> wheels, std::initializer_list<eWHEEL_STATE> busy,
                      int limit = 600) {
    auto any = [&] {
      for (CWheel* w : wheels)
        for (eWHEEL_STATE s : busy)
          if (w->mState == s) return true;
      return false;
    };
    int f = 0;
    while (any() && f < limit) {
      for (CWheel* w : wheels) {
        w->DoWheelState(0, 0, kDt);
        w->Move(0, 0, kDt);
      }
      ++f;
    }
    return f;
  }
  // A wildcard draw on the socket that lands on value v of the draw.
  static eLIGHT Draw(CSocket* s, int v) {
    JUX::RandomInit(99);
    const int r = JUX::Random(gWildCardProbabilityCount);
    JUX::RandomInit(99);
    gPrevWCRandom = ((v - r) % gWildCardProbabilityCount + gWildCardProbabilityCount) % gWildCardProbabilityCount;
    s->SetLight(LIGHT4);
    s->IncLight(LIGHT_ANY);
    EXPECT_EQ(gPrevWCRandom, v) << "the draw is kept as the next offset";
    return s->mLight;
  }
  static std::string Text(const CL_SHADOWFONTSTRING* s) { return s && s->GetText() ? s->GetText() : "<none>"; }
};

// Whole games: every player scores, the clock runs its 90 seconds (and the
// two prestart frames), and a replay gives the same scores. The wildcard
// draw's offset goes on from one play into the next.
TEST_F(MG29Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int completions = 0;
  for (int r = 0; r < 2; ++r) {
    gPrevWCRandom = 13;
    Begin(MINIGAME29);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    runs[r] = PlayToDone(100);
    for (CWheel* w : mg->mpWheel) completions += w->mNumCompleteCircuits;
    if (r == 1) break;
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  std::printf("mg29: scores %d %d %d %d in %d frames\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3],
              a.playFrames);
  EXPECT_GE(a.playFrames, 90 * 60 + 2) << "it ends by its clock, which waits two frames";
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_EQ(a.scores, runs[1].scores);
  EXPECT_GT(completions, 8);

  const int carried = gPrevWCRandom;
  gi->ShutdownMinigame();
  Begin(MINIGAME29);
  EXPECT_EQ(gPrevWCRandom, carried);
}

// The row's Parms replace the compiled tuning; seven weights of nothing make
// a draw from a count of one, which is always ANY.
TEST_F(MG29Test, TheRowTunesTheGameAndWeightsOfNothingDrawFromACountOfOne) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  const int weights[kWildCards] = {45, 20, 10, 5, 5, 5, 10};
  for (int i = 0; i < kWildCards; ++i) EXPECT_EQ(gWildCardProbabilityTable[i], weights[i]) << i;
  EXPECT_EQ(gWildCardProbabilityCount, 100);
  EXPECT_FLOAT_EQ(gSTART_LIGHT_CYCLE_RATE, 0.03f);
  EXPECT_FLOAT_EQ(gEND_LIGHT_CYCLE_RATE, 0.33f);
  EXPECT_FLOAT_EQ(gLIGHT_CYCLE_TIME_RANGE, 2.5f);
  EXPECT_FLOAT_EQ(gWHEEL_REVOLUTION_TIME, 1.0f);
  EXPECT_EQ(gMaxTimingScore, 100);
  EXPECT_EQ(gMinTimingScore, 25);
  EXPECT_FLOAT_EQ(gTimingLength, 10.0f);
  EXPECT_EQ(mg->iSecondsLong, 90);

  MINIGAMEDATA& row = Row();
  float kept[kWildCards];
  std::memcpy(kept, row.Parms, sizeof kept);
  for (int i = 0; i < kWildCards; ++i) row.Parms[i] = 0;
  mg->ReadTuning();
  std::memcpy(row.Parms, kept, sizeof kept);
  EXPECT_EQ(gWildCardProbabilityCount, 1);
  EXPECT_EQ(Draw(mg->mpWheel[0]->mpSocket[0], 0), LIGHT_ANY);
  mg->ReadTuning();
  EXPECT_EQ(gWildCardProbabilityCount, 100);

  // A wheel made with a revolution time of nothing turns at the compiled
  // second's pace rather than at no finite speed.
  gWHEEL_REVOLUTION_TIME = 0.0f;
  auto* w = new CWheel(0, new JUX::OBJECT, 0.0f);
  *mg->pRoots[0] += w;
  mg->ReadTuning();
  EXPECT_FLOAT_EQ(w->mBaseRotateSpeed, MGB_TWOPI);
}

// The numbered lights come in order, then one wildcard draw, then light 0
// again. A draw takes the first weight whose running sum reaches the value,
// the value being the random number plus the last draw; x2 and x3 show as
// DEAD on a wheel that already has a multiplier.
TEST_F(MG29Test, TheLightsRunInOrderThenDrawAWildcardByWeight) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[0];
  Lights(w, {0, 1, 2, 3, 4});
  CSocket* s = w->mpSocket[0];
  for (int l = LIGHT0; l < LIGHT4; ++l) {
    s->SetLight(static_cast<eLIGHT>(l));
    s->IncLight(LIGHT_ANY);
    EXPECT_EQ(s->mLight, l + 1);
  }
  for (eLIGHT wild : {LIGHT_ANY, LIGHT_DEAD, LIGHT_SWAP}) {
    s->SetLight(wild);
    s->IncLight(LIGHT_ANY);
    EXPECT_EQ(s->mLight, LIGHT0) << wild;
  }

  const struct {
    int v;
    eLIGHT light;
  } cases[] = {{0, LIGHT_ANY},      {45, LIGHT_ANY},     {46, LIGHT_DEAD},    {65, LIGHT_DEAD},  {66, LIGHT_TIMES_2},
               {75, LIGHT_TIMES_2}, {76, LIGHT_TIMES_3}, {80, LIGHT_TIMES_3}, {81, LIGHT_BOMB},  {85, LIGHT_BOMB},
               {86, LIGHT_BLAST},   {90, LIGHT_BLAST},   {91, LIGHT_SWAP},    {99, LIGHT_SWAP}};
  for (const auto& c : cases) EXPECT_EQ(Draw(s, c.v), c.light) << "v " << c.v;

  w->mpSocket[3]->SetLight(LIGHT_TIMES_3);
  EXPECT_EQ(Draw(s, 66), LIGHT_DEAD);
  EXPECT_EQ(Draw(s, 80), LIGHT_DEAD);
  EXPECT_EQ(Draw(s, 90), LIGHT_BLAST);

  // Bad values of a light show light 0.
  for (int bad : {-1, 12, 15}) {
    s->SetLight(static_cast<eLIGHT>(bad));
    EXPECT_EQ(s->mLight, LIGHT0) << bad;
  }
}

// A set-up is too good when its five lights are alike; a random one never is.
// Every wheel starts on set-up 0, takes the next with each completion, and
// after twelve takes the first again with every colour moved on by one.
TEST_F(MG29Test, SetupsNeverStartCompleteAndEveryWheelTakesThemInTurn) {
  sWheelSetup same = {{LIGHT2, LIGHT2, LIGHT2, LIGHT2, LIGHT2}};
  sWheelSetup mixed = {{LIGHT2, LIGHT2, LIGHT2, LIGHT2, LIGHT0}};
  EXPECT_TRUE(WheelSetupTooGood(&same));
  EXPECT_FALSE(WheelSetupTooGood(&mixed));
  for (int i = 0; i < 3000; ++i) {
    sWheelSetup s;
    RandomizeWheelSetup(&s);
    ASSERT_FALSE(WheelSetupTooGood(&s)) << i;
    for (eLIGHT l : s.InitSockets) ASSERT_TRUE(l >= LIGHT0 && l <= LIGHT4);
  }

  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  auto setup = [&](int n, int shift) {
    std::vector<int> out;
    for (eLIGHT l : mg->mWheelSetups[n].InitSockets) out.push_back((l + shift) % kColours);
    return out;
  };
  for (CWheel* w : mg->mpWheel) EXPECT_EQ(LightsOf(w), setup(0, 0)) << w->mIndex;
  CWheel* w = mg->mpWheel[2];
  Lights(w, {LIGHT_ANY, LIGHT_DEAD, 0, 0, 0});
  w->mCircuitTime = 7.0f;
  w->GetNewWheelSetup(1);
  EXPECT_EQ(LightsOf(w), setup(1, 0));
  EXPECT_FLOAT_EQ(w->mCircuitTime, 0.0f);
  for (const CSocket* s : w->mpSocket) EXPECT_FALSE(s->mLocked);
  w->mNumCompleteCircuits = 11;
  w->GetNewWheelSetup(1);
  EXPECT_EQ(LightsOf(w), setup(0, 1));
  w->GetNewWheelSetup(13);
  EXPECT_EQ(LightsOf(w), setup(1, 2));
}

// Complete: all numbered lights alike, ANY, DEAD, x2 and x3 fitting anything.
// The score is the lights' values times the first multiplier, plus a timing
// score that falls from 100 to 25 over ten seconds.
TEST_F(MG29Test, ACompleteWheelScoresItsLightsTimesTheFirstMultiplierPlusItsTiming) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[1];
  enum { A = LIGHT_ANY, D = LIGHT_DEAD, X2 = LIGHT_TIMES_2, X3 = LIGHT_TIMES_3, B = LIGHT_BOMB, S = LIGHT_SWAP };
  const struct {
    std::vector<int> lights;
    bool complete;
    float seconds;
    int circuit, timing;
  } cases[] = {
      {{3, 3, 3, A, X2}, true, 0.0f, 44, 100},  {{A, A, A, A, A}, true, 5.0f, 50, 63},
      {{X3, X2, A, A, 0}, true, 9.99f, 63, 26}, {{X2, X3, 4, 4, 4}, true, 10.0f, 30, 25},
      {{D, D, D, D, D}, true, 30.0f, 0, 25},    {{0, 0, 0, 0, 0}, true, 2.0f, 5, 85},
      {{1, 1, 1, 1, 2}, false, 0, 0, 0},        {{B, 0, 0, 0, 0}, false, 0, 0, 0},
      {{S, A, A, A, A}, false, 0, 0, 0},        {{2, A, D, X2, 3}, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Lights(w, c.lights);
    SCOPED_TRACE(::testing::PrintToString(LightsOf(w)));
    EXPECT_EQ(w->CheckForWheelComplete(), c.complete);
    if (!c.complete) continue;
    w->mCircuitTime = c.seconds;
    EXPECT_EQ(w->GetWheelCompleteScore(), c.circuit + c.timing);
    EXPECT_EQ(w->mCircuitScore, c.circuit);
    EXPECT_EQ(w->mTimingScore, c.timing);
  }
}

// The cycle steps every 0.03 s at first, its wait growing to 0.33 s over 2.5
// s, one step a frame at most; a stop before the first step keeps the light.
TEST_F(MG29Test, ALightCycleSlowsDownAndAnEarlyStopKeepsTheLight) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CSocket* s = mg->mpWheel[0]->mpSocket[0];
  const struct {
    float at, wait;
  } waits[] = {{0.0f, 0.03f}, {1.0f, 0.15f}, {2.0f, 0.27f}, {2.5f, 0.33f}, {6.0f, 0.33f}};
  for (const auto& c : waits) {
    s->mTotalCycleTime = c.at;
    s->SetNextChangeTime();
    EXPECT_NEAR(s->mNextChangeTime - c.at, c.wait, 1e-5f) << c.at;
  }

  CWheel* w = mg->mpWheel[0];
  for (int idle = 1; idle <= 2; ++idle) {
    Lights(w, {2, 0, 0, 0, 0});
    w->DoWheelState(1, 0, kDt);
    for (int f = 0; f < idle; ++f) w->DoWheelState(0, 0, kDt);
    w->DoWheelState(1, 0, kDt);
    EXPECT_EQ(w->mState, WS_STATIONARY);
    EXPECT_EQ(w->CurrentSocket()->mLight, idle == 1 ? LIGHT2 : LIGHT3) << idle << " idle frames";
  }
  Lights(w, {0, 1, 1, 1, 1});
  w->DoWheelState(1, 0, kDt);
  w->DoWheelState(0, 0, 1.0f);
  EXPECT_EQ(w->CurrentSocket()->mLight, LIGHT1) << "a long frame steps once";
}

// A stop on ANY, x2 or x3 locks the socket silently, on DEAD with the wrong
// sound; the button on a locked socket sounds the dead bulb and shows the red
// lamp, and nothing cycles.
TEST_F(MG29Test, AStopOnAWildcardLocksTheSocketAndOnlyDeadSounds) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[0];
  const struct {
    eLIGHT light;
    bool locked, wrong;
  } cases[] = {{LIGHT_ANY, true, false},
               {LIGHT_DEAD, true, true},
               {LIGHT_TIMES_2, true, false},
               {LIGHT_TIMES_3, true, false},
               {LIGHT1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.light);
    Lights(w, {0, 1, 2, 3, 4});
    mg->iSoundTimers[BMG29A_AUDIO_WRONG] = 0;
    StopOn(w, c.light);
    EXPECT_EQ(w->mState, WS_STATIONARY);
    EXPECT_EQ(w->CurrentSocket()->mLocked != 0, c.locked);
    EXPECT_EQ(mg->iSoundTimers[BMG29A_AUDIO_WRONG] != 0, c.wrong);
    if (!c.locked) continue;
    mg->iSoundTimers[BMG29A_AUDIO_DEADBULB] = 0;
    EXPECT_EQ(w->DoWheelState(1, 0, kDt), ANIM_PRESS_BUTTON);
    EXPECT_EQ(w->mState, WS_STATIONARY);
    EXPECT_NE(mg->iSoundTimers[BMG29A_AUDIO_DEADBULB], 0u);
    EXPECT_EQ(w->mpButton->mState, BS_LOCKED);
    EXPECT_TRUE(w->mpButton->GetRender());
  }
  w->DoWheelState(0, 0, kDt);
  EXPECT_EQ(w->mpButton->mState, BS_OFF) << "an unlocked socket's lamp is off";
}

// The stop that completes the wheel fixes its score into the HUD; the score
// shows in two parts, then as a total; the bulbs fly out and back with the
// next set-up, and the timing starts again.
TEST_F(MG29Test, TheStopThatCompletesAWheelScoresItThenTheNextLightsComeIn) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[3];
  Lights(w, {0, 3, LIGHT_ANY, 3, LIGHT_TIMES_2});
  w->mCircuitTime = 5.0f - kDt;
  const int before = mg->GetScore(3);
  StopOn(w, LIGHT3);
  EXPECT_EQ(w->mState, WS_WHEEL_COMPLETE);
  EXPECT_EQ(mg->GetScore(3), before + 44 + 63);
  EXPECT_EQ(w->mTotalScore, 107);
  w->Move(0, 0, kDt);
  EXPECT_EQ(Text(w->fsScoreText[1]), "\f<F6>63+44");
  EXPECT_TRUE(w->fsScoreText[1]->GetRender());
  EXPECT_FALSE(w->fsScoreText[0]->GetRender()) << "the running timing score hides";

  bool flew = false;
  int frames = 0;
  while (w->mState == WS_WHEEL_COMPLETE && frames < 300) {
    w->DoWheelState(0, 0, kDt);
    w->Move(0, 0, kDt);
    flew = flew || w->mpSocket[0]->mvPosition.Length() > gSocketRadius * 0.9f;
    ++frames;
  }
  EXPECT_TRUE(flew);
  EXPECT_NEAR(frames * kDt, 1.0f, 0.1f);
  EXPECT_EQ(w->mState, WS_STATIONARY);
  EXPECT_EQ(w->mNumCompleteCircuits, 1);
  std::vector<int> next;
  for (eLIGHT l : mg->mWheelSetups[1].InitSockets) next.push_back(l);
  EXPECT_EQ(LightsOf(w), next);
  for (const CSocket* s : w->mpSocket) EXPECT_FLOAT_EQ(s->mvPosition.Length(), 0.0f);
  EXPECT_LT(w->mCircuitTime, 2 * kDt);
  EXPECT_EQ(mg->GetScore(3), before + 107) << "scored once";

  // The total follows the two parts after two seconds, and goes two later.
  for (int f = 0; f < 200 && w->mScoreState == 1; ++f) w->Move(0, 0, kDt);
  w->Move(0, 0, kDt);
  EXPECT_EQ(Text(w->fsScoreText[1]), "\f<F6>107");
  int shown = 1;
  for (; shown < 200 && w->mScoreState == 2; ++shown) w->Move(0, 0, kDt);
  EXPECT_NEAR(shown * kDt, 2.0f, 0.05f);
  w->Move(0, 0, kDt);
  EXPECT_FALSE(w->fsScoreText[1]->GetRender());
  EXPECT_TRUE(w->fsScoreText[0]->GetRender());
}

// The lever turns the wheel by one socket in a fifth of a second: forward to
// the socket before, back to the one after.
TEST_F(MG29Test, TheLeverTurnsTheWheelOneSocketInAFifthOfASecond) {
  const int next[][3] = {{-1, 0, 4}, {1, 4, 0}, {2, 4, 1}, {-2, 1, 4}, {1, 2, 3}};
  for (const auto& c : next) EXPECT_EQ(CWheel::GetNextSocket(c[0], c[1]), c[2]);
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[0];
  EXPECT_NEAR(w->LockAngle(0), MGB_TWOPI - 1.25664f, 1e-4f);
  EXPECT_NEAR(w->LockAngle(1), MGB_TWOPI - 2.51327f, 1e-4f);
  const struct {
    int lever;
    eANIM anim;
    int socket;
  } spins[] = {{1, ANIM_LEVER_FORWARD, 4}, {1, ANIM_LEVER_FORWARD, 3}, {-1, ANIM_LEVER_BACK, 4}, {-1, ANIM_LEVER_BACK, 0}};
  for (const auto& c : spins) {
    EXPECT_EQ(w->DoWheelState(0, c.lever, kDt), c.anim);
    EXPECT_EQ(w->mState, WS_SPINNING);
    const int frames = RunWhile({w}, {WS_SPINNING});
    EXPECT_NEAR(frames, 12, 1);
    EXPECT_EQ(w->mCurSocket, c.socket);
    EXPECT_NEAR(w->mRotateAngle, w->LockAngle(c.socket), 1e-5f);
  }
  EXPECT_EQ(w->DoWheelState(1, 1, kDt), ANIM_PRESS_BUTTON) << "the button wins over the lever";
  EXPECT_EQ(w->mState, WS_LIGHT_ACTIVE);
  EXPECT_EQ(w->DoWheelState(0, 1, kDt), ANIM_NONE) << "no turn while a light cycles";
  EXPECT_EQ(w->mState, WS_LIGHT_ACTIVE);
}

// A bomb blows up the player's own wheel for half a second, its bulbs flying
// off with trails; new random lights follow, and the timing goes on.
TEST_F(MG29Test, ABombResetsTheOwnWheelAndItsTimeGoesOn) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[1];
  Lights(w, {0, 1, 2, 3, 4});
  w->mCircuitTime = 3.0f;
  mg->iSoundTimers[BMG29A_AUDIO_EXPLODE] = 0;
  StopOn(w, LIGHT_BOMB);
  EXPECT_EQ(w->mState, WS_BLAST);
  EXPECT_FALSE(w->mValid);
  const int ghosts = mg->pGhostParticles->pMyPool->iNumActive;
  const int frames = RunWhile({w}, {WS_BLAST});
  EXPECT_NEAR(frames * kDt, 0.5f, 0.05f);
  EXPECT_NE(mg->iSoundTimers[BMG29A_AUDIO_EXPLODE], 0u);
  EXPECT_GE(mg->pGhostParticles->pMyPool->iNumActive - ghosts, 5 * (frames - 3)) << "a trail behind every bulb";
  EXPECT_EQ(w->mState, WS_STATIONARY);
  EXPECT_FALSE(w->CheckForWheelComplete());
  for (const CSocket* s : w->mpSocket) EXPECT_TRUE(s->mLight >= LIGHT0 && s->mLight <= LIGHT4);
  EXPECT_NEAR(w->mCircuitTime, 3.0f + kDt, 1e-4f) << "kept through the blast";
  EXPECT_EQ(w->mNumCompleteCircuits, 0);
  EXPECT_EQ(w->mvPosition.x, w->mvOriginalPosition.x);
  w->DoWheelState(0, 0, kDt);
  EXPECT_NEAR(w->mCircuitTime, 3.0f + 2 * kDt, 1e-4f);
}

// The best opponent picks: the valid wheel, not the excluded one, with the
// most fitting lights (a tie to the higher colour, then its value), one of
// the best at random; none when no other wheel is in play.
TEST_F(MG29Test, TheBestOpponentIsTheValidWheelWithTheMostFittingLights) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel** w = mg->mpWheel;
  const struct {
    std::vector<int> lights;
    int value;
    eLIGHT most;
  } values[] = {{{2, 2, 0, 1, LIGHT_ANY}, 303, LIGHT2},
                {{0, 0, 1, 1, 4}, 202, LIGHT1},
                {{LIGHT_DEAD, LIGHT_TIMES_2, LIGHT_BOMB, 3, 3}, 404, LIGHT3},
                {{LIGHT_SWAP, LIGHT_BLAST, LIGHT_BOMB, LIGHT_SWAP, LIGHT_BOMB}, 5, LIGHT4}};
  for (const auto& c : values) {
    Lights(w[0], c.lights);
    w[0]->mCircuitTime = 0.0f;
    EXPECT_EQ(w[0]->EvaluateForBestScore(0), c.value);
    EXPECT_EQ(w[0]->mMostLights, c.most);
  }
  w[0]->mCircuitTime = 2.0f;
  EXPECT_EQ(w[0]->EvaluateForBestScore(1), 5 + 90);
  w[0]->mCircuitTime = 10.0f;
  EXPECT_EQ(w[0]->EvaluateForBestScore(1), 5);

  Lights(w[0], {4, 4, 4, 4, 0});
  Lights(w[1], {3, 3, 3, 3, 0});
  Lights(w[2], {0, 1, 2, 3, 4});
  Lights(w[3], {3, 3, 3, 3, 1});
  EXPECT_EQ(mg->EvaluateAllWheelsForBestScore(2, 0), w[0]);
  bool picked[4] = {};
  for (int i = 0; i < 40; ++i) picked[mg->EvaluateAllWheelsForBestScore(0, 0)->mIndex] = true;
  EXPECT_TRUE(picked[1] && picked[3] && !picked[2]) << "either of the tied best";
  w[1]->mValid = 0;
  EXPECT_EQ(mg->EvaluateAllWheelsForBestScore(0, 0), w[3]);
  w[3]->mValid = 0;
  EXPECT_EQ(mg->EvaluateAllWheelsForBestScore(0, 0), w[2]);
  w[2]->mValid = 0;
  EXPECT_EQ(mg->EvaluateAllWheelsForBestScore(0, 0), nullptr);
}

// A blast resets the best opponent's wheel and leaves ANY, locked, in the
// blaster's socket; when that completes the blaster's wheel, it scores.
TEST_F(MG29Test, ABlastResetsTheBestOpponentAndLeavesAnAnyBehind) {
  for (int completes = 0; completes < 2; ++completes) {
    SCOPED_TRACE(completes);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    CWheel** w = mg->mpWheel;
    if (completes)
      Lights(w[0], {0, 3, 3, 3, 3});
    else
      Lights(w[0], {0, 1, 2, 3, 4});
    Lights(w[1], {0, 1, 2, 3, 4});
    Lights(w[2], {4, 4, 4, 4, 0});
    Lights(w[3], {1, 2, 1, 2, 0});
    w[2]->DoWheelState(1, 0, kDt);  // cycling its light
    const int before = mg->GetScore(0);
    StopOn(w[0], LIGHT_BLAST);
    EXPECT_EQ(w[0]->mState, WS_MASTER_BLAST);
    EXPECT_EQ(w[2]->mState, WS_BLAST);
    EXPECT_FALSE(w[0]->mValid || w[2]->mValid);
    EXPECT_EQ(w[1]->mState, WS_STATIONARY);
    RunWhile({w[0], w[2]}, {WS_MASTER_BLAST, WS_BLAST});
    EXPECT_FALSE(w[2]->CheckForWheelComplete());
    EXPECT_NE(LightsOf(w[2]), (std::vector<int>{4, 4, 4, 4, 0}));
    EXPECT_EQ(w[0]->mpSocket[0]->mLight, LIGHT_ANY);
    EXPECT_TRUE(w[0]->mpSocket[0]->mLocked);
    if (completes) {
      EXPECT_EQ(w[0]->mState, WS_WHEEL_COMPLETE);
      EXPECT_EQ(mg->GetScore(0) - before, 10 + 16 + w[0]->mTimingScore);
    } else {
      EXPECT_EQ(w[0]->mState, WS_STATIONARY);
      EXPECT_EQ(mg->GetScore(0), before);
    }
    gi->ShutdownMinigame();
  }
}

// A swap trades all five lights with the best opponent, the mirrored wheels
// lined up, every BOMB, BLAST and SWAP turning DEAD; an opponent caught in a
// spin first ends it on the nearer socket. The two wheels trade places for a
// second and come back.
TEST_F(MG29Test, ASwapTradesTheLightsWithTheBestOpponentCaughtMidSpin) {
  const int D = LIGHT_DEAD;
  const struct {
    float spun;  // seconds of the opponent's spin from socket 0 to 4; 0 at rest
    int socket;
    std::vector<int> mine, theirs;
  } cases[] = {{0.0f, 0, {4, D, D, 4, 4}, {2, 3, 4, D, 1}},
               {0.08f, 0, {4, D, D, 4, 4}, {2, 3, 4, D, 1}},
               {0.11f, 4, {4, 4, D, D, 4}, {3, 4, D, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spun);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    CWheel** w = mg->mpWheel;
    Lights(w[0], {0, 1, 2, 3, 4});
    Lights(w[1], {LIGHT_BOMB, 4, 4, 4, LIGHT_BLAST});
    Lights(w[2], {0, 1, 2, 3, 4});
    Lights(w[3], {0, 1, 2, 3, 4});
    if (c.spun > 0.0f) {
      w[1]->DoWheelState(0, 1, 0.0f);
      w[1]->DoWheelState(0, 0, c.spun);
      ASSERT_EQ(w[1]->mState, WS_SPINNING);
    }
    mg->iSoundTimers[BMG29A_AUDIO_SWAP] = 0;
    StopOn(w[0], LIGHT_SWAP);
    EXPECT_EQ(w[0]->mState, WS_SWAPPING_MASTER);
    EXPECT_EQ(w[1]->mState, WS_SWAPPING_SLAVE);
    EXPECT_NE(mg->iSoundTimers[BMG29A_AUDIO_SWAP], 0u);
    EXPECT_EQ(w[1]->mCurSocket, c.socket);
    EXPECT_EQ(w[1]->CurrentSocket()->mLight, LIGHT_DEAD) << "the opponent's bad light goes dead at once";
    EXPECT_TRUE(w[1]->CurrentSocket()->mLocked);
    const JUX::VECTOR3 home0 = w[0]->mvOriginalPosition, home1 = w[1]->mvOriginalPosition;
    JUX::VECTOR3 half;
    int frames = 0;
    while ((w[0]->mState == WS_SWAPPING_MASTER || w[1]->mState == WS_SWAPPING_SLAVE) && frames < 300) {
      w[0]->DoWheelState(0, 0, kDt);
      w[1]->DoWheelState(0, 0, kDt);
      if (++frames == 30) half = w[0]->mvPosition;
    }
    EXPECT_NEAR(frames * kDt, 1.0f, 0.05f);
    EXPECT_NEAR((half - (home0 + home1) * 0.5f).Length(), 0.0f, 1.0f) << "half way at half a second";
    EXPECT_EQ(LightsOf(w[0]), c.mine);
    EXPECT_EQ(LightsOf(w[1]), c.theirs);
    EXPECT_EQ(w[0]->mState, WS_WHEEL_COMPLETE) << "its new lights fit";
    EXPECT_EQ(w[1]->mState, WS_STATIONARY);
    EXPECT_FLOAT_EQ((w[0]->mvPosition - home0).Length(), 0.0f);
    EXPECT_FLOAT_EQ((w[1]->mvPosition - home1).Length(), 0.0f);
    EXPECT_EQ(w[0]->mpSwapWheel, nullptr);
    EXPECT_EQ(w[1]->mpSwapWheel, nullptr);
    gi->ShutdownMinigame();
  }
}

// With no other wheel in play a BLAST or a SWAP does nothing: the light
// stays, unlocked, and can be cycled again.
TEST_F(MG29Test, BlastAndSwapWithoutATargetLeaveTheLightToCycleAgain) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel** w = mg->mpWheel;
  for (int o = 1; o < 4; ++o) w[o]->mValid = 0;
  for (eLIGHT light : {LIGHT_BLAST, LIGHT_SWAP}) {
    SCOPED_TRACE(light);
    Lights(w[0], {0, 1, 2, 3, 4});
    StopOn(w[0], light);
    EXPECT_EQ(w[0]->mState, WS_STATIONARY);
    EXPECT_TRUE(w[0]->mValid);
    EXPECT_EQ(w[0]->CurrentSocket()->mLight, light);
    EXPECT_FALSE(w[0]->CurrentSocket()->mLocked);
    w[0]->DoWheelState(1, 0, kDt);
    EXPECT_EQ(w[0]->mState, WS_LIGHT_ACTIVE);
    w[0]->DoWheelState(1, 0, kDt);
    for (int o = 1; o < 4; ++o) EXPECT_EQ(w[o]->mState, WS_STATIONARY);
  }
}

// The computer's odds of aiming for the majority colour rise with its misses
// in a row, from 16 to 60 per cent; a wildcard's from 16 to 30.
TEST_F(MG29Test, TheComputerAimsBetterAfterEveryMiss) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Lights(d->mpWheel, {2, 2, 0, 1, LIGHT_ANY});
  const struct {
    int misses;
    float hit, wild;
  } cases[] = {{0, 0.16f, 0.16f}, {1, 0.30f, 0.16f}, {3, 0.55f, 0.25f}, {5, 0.60f, 0.30f}, {9, 0.60f, 0.30f}};
  for (const auto& c : cases) {
    int n[MAX_RESULTS] = {}, missAt2 = 0;
    const int draws = 4000;
    d->mAINumMisses = c.misses;
    for (int i = 0; i < draws; ++i) {
      d->SetAIDesiredResult();
      ++n[d->mAIDesiredResult];
      if (d->mAIDesiredResult == RESULT_HIT) {
        EXPECT_EQ(d->mAIDesiredLight, LIGHT2);
      } else if (d->mAIDesiredResult == RESULT_WILDCARD) {
        EXPECT_EQ(d->mAIDesiredLight, LIGHT_ANY);
      } else {
        EXPECT_TRUE(d->mAIDesiredLight == LIGHT2 || d->mAIDesiredLight == LIGHT3);
        missAt2 += d->mAIDesiredLight == LIGHT2;
      }
    }
    SCOPED_TRACE(c.misses);
    EXPECT_NEAR(n[RESULT_HIT] / static_cast<float>(draws), c.hit, 0.03f);
    EXPECT_NEAR(n[RESULT_WILDCARD] / static_cast<float>(draws), c.wild, 0.03f);
    EXPECT_GT(missAt2, n[RESULT_MISS] * 9 / 10) << "a miss names the majority colour it then avoids";
  }
}

// Which sockets want another cycle (an unfit colour or a bad light), and
// where the computer turns: nowhere while its socket wants cycling or all
// five fit, else to the nearer socket that wants it.
TEST_F(MG29Test, TheComputerTurnsToTheNearestSocketThatWantsCycling) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CWheel* w = mg->mpWheel[0];
  const struct {
    eLIGHT light;
    int cycle;
  } fits[] = {{LIGHT2, 0},        {LIGHT0, 1},     {LIGHT4, 1},     {LIGHT_ANY, 0},   {LIGHT_DEAD, 0},
              {LIGHT_TIMES_2, 0}, {LIGHT_TIMES_3, 0}, {LIGHT_BOMB, 1}, {LIGHT_BLAST, 1}, {LIGHT_SWAP, 1}};
  for (const auto& c : fits) {
    w->mpSocket[0]->SetLight(c.light);
    EXPECT_EQ(w->mpSocket[0]->AIShouldCycleSocket(LIGHT2), c.cycle) << c.light;
  }
  const struct {
    std::vector<int> lights;
    int step;
  } turns[] = {{{0, 2, 2, 2, 2}, 0},         {{2, 2, 2, 2, LIGHT_ANY}, 0}, {{2, 0, 2, 2, 2}, 1},
               {{2, 2, 2, 2, 0}, -1},        {{2, 2, 0, 2, 2}, 1},         {{2, 2, 2, 0, 2}, -1},
               {{2, 2, 2, 2, LIGHT_SWAP}, -1}, {{LIGHT_BOMB, 2, 2, 2, 2}, 0}};
  for (const auto& c : turns) {
    Lights(w, c.lights);
    for (int seed = 1; seed <= 8; ++seed) {
      JUX::RandomInit(seed);
      EXPECT_EQ(w->AISpinDecision(), c.step) << ::testing::PrintToString(LightsOf(w)) << " seed " << seed;
    }
  }
}

// Over a game the computer waits 0.3 to 0.7 s before a cycle, lets the
// lights run at least 0.4 s, and waits 0.5 to 1 s after a stop; its misses
// in a row count up and start again from nothing.
TEST_F(MG29Test, TheComputerPausesBeforeDuringAndAfterACycle) {
  Begin(MINIGAME29);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  eAI_STATE was[4] = {AI_INIT, AI_INIT, AI_INIT, AI_INIT}, from[4] = {};
  int since[4] = {}, mostMisses = 0, resets = 0, lastMisses[4] = {};
  std::vector<float> before, during, after;
  PlayToDone(40, [&](int) {
    for (int p = 0; p < 4; ++p) {
      const DUDE* d = mg->pDude[p];
      const eAI_STATE now = d->mAIState;
      ++since[p];
      if (now != was[p]) {
        const float t = since[p] * kDt;
        if (was[p] == AI_WAITING_TO_START_CYCLE && from[p] == AI_INIT && now == AI_LIGHT_CYCLING) before.push_back(t);
        if (was[p] == AI_LIGHT_CYCLING && now == AI_WAITING_AFTER_CYCLE) during.push_back(t);
        if (was[p] == AI_WAITING_AFTER_CYCLE && now == AI_WAITING_TO_START_CYCLE) after.push_back(t);
        from[p] = was[p];
        was[p] = now;
        since[p] = 0;
      }
      if (d->mAINumMisses > mostMisses) mostMisses = d->mAINumMisses;
      if (lastMisses[p] > 0 && d->mAINumMisses == 0) ++resets;
      lastMisses[p] = d->mAINumMisses;
    }
  });
  ASSERT_GT(before.size(), 10u);
  ASSERT_GT(during.size(), 10u);
  ASSERT_GT(after.size(), 5u);
  float lo = 9, hi = 0;
  for (float t : before) lo = std::fmin(lo, t), hi = std::fmax(hi, t);
  EXPECT_GE(lo, 0.3f - kDt);
  EXPECT_LE(hi, 0.7f + kDt);
  lo = 9;
  for (float t : during) lo = std::fmin(lo, t);
  EXPECT_GE(lo, 0.4f - kDt);
  lo = 9, hi = 0;
  for (float t : after) lo = std::fmin(lo, t), hi = std::fmax(hi, t);
  EXPECT_GE(lo, 0.5f - kDt);
  EXPECT_LE(hi, 1.0f + kDt);
  EXPECT_GE(mostMisses, 2);
  EXPECT_GT(resets, 3);
}

// Down or right pulls the lever forward, up or left pushes it back; down
// wins over left, right over up. A person's stick turns the wheel, A starts
// the lights and stops them; a seasick person's stick comes the other way.
TEST_F(MG29Test, ThePersonsStickPullsTheLeverAndAStartsAndStopsTheLights) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const struct {
    float x, y;
    int dir;
  } sticks[] = {{0, -0.9f, 1},    {0.9f, 0, 1},     {0, 0.9f, -1},   {-0.9f, 0, -1},  {-0.9f, -0.9f, 1},
                {0.9f, 0.9f, 1},  {-0.9f, 0.9f, -1}, {0.5f, -0.5f, 0}, {0, -0.8f, 0},  {0, 0, 0}};
  for (const auto& c : sticks) {
    d->vJoy = JUX::VECTOR3(c.x, c.y, 0);
    EXPECT_EQ(d->DetermineLeverDir(), c.dir) << c.x << ", " << c.y;
  }
  gi->ShutdownMinigame();

  for (int sick = 0; sick < 2; ++sick) {
    SCOPED_TRACE(sick);
    Begin(MINIGAME29, 0x1);
    mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    gi->DudeSeasick[0] = sick;
    CWheel* w = mg->pDude[0]->mpWheel;
    int lit = 0, changes = 0, leverTrack = 0, stopped = 0;
    eLIGHT last = LIGHT_INACTIVE;
    PlayToDone(2.0f, [&](int f) {
      if (f == 10) Hold(0, PadState(0, 0, sick ? 120 : -120));
      if (f == 13) Hold(0, PadState(0));
      if (f == 14 && mg->pDude[0]->pAnim->iCurTrack == ANIM_LEVER_FORWARD) leverTrack = 1;
      if (f == 40 || f == 100) Hold(0, PadState(PAD_BUTTON_A));
      if (f == 42 || f == 102) Hold(0, PadState(0));
      if (f == 106) stopped = w->mState != WS_LIGHT_ACTIVE;
      if (w->mState == WS_LIGHT_ACTIVE) {
        ++lit;
        if (w->CurrentSocket()->mLight != last) ++changes;
      }
      last = w->CurrentSocket()->mLight;
    });
    EXPECT_EQ(w->mCurSocket, 4) << "turned forward, to the socket before";
    EXPECT_TRUE(leverTrack);
    EXPECT_NEAR(lit, 60, 8);
    EXPECT_GT(changes, 5);
    EXPECT_TRUE(stopped);
    gi->DudeSeasick[0] = 0;
  }
}

// A person who turns to each unfit socket, lets its lights run until they
// slow and stops them on the wheel's majority colour or a wildcard completes
// wheels; an idle pad never scores.
TEST_F(MG29Test, APersonWhoStopsOnTheMajorityColourScoresWhereAnIdlePadDoesNot) {
  int scores[2] = {};
  for (int idle = 0; idle < 2; ++idle) {
    Begin(MINIGAME29, 0x1);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    CWheel* w = mg->pDude[0]->mpWheel;
    int cycling = 0, wait = 0;
    PlayToDone(40, [&](int) {
      if (idle) return;
      Hold(0, PadState(0));
      if (wait > 0) {
        --wait;
        return;
      }
      if (w->mState == WS_LIGHT_ACTIVE) {
        const eLIGHT l = w->CurrentSocket()->mLight;
        if (++cycling > 90 && (l == w->mMostLights || (l >= LIGHT_ANY && l <= LIGHT_TIMES_3))) {
          Hold(0, PadState(PAD_BUTTON_A));
          wait = 4;
        }
        return;
      }
      if (w->mState != WS_STATIONARY) return;
      w->EvaluateForBestScore(0);
      cycling = 0;
      if (w->CurrentSocket()->AIShouldCycleSocket(w->mMostLights)) {
        Hold(0, PadState(PAD_BUTTON_A));
      } else {
        Hold(0, PadState(0, 120, 0));  // right: on to the socket before
      }
      wait = 4;
    });
    scores[idle] = mg->GetScore(0);
    if (!idle) { EXPECT_GE(w->mNumCompleteCircuits, 2); }
    gi->ShutdownMinigame();
  }
  EXPECT_GT(scores[0], 0);
  EXPECT_EQ(scores[1], 0);
}

// A seasick computer's stick is zeroed on about half of the frames: about
// half of its sideways pushes turn the wheel, where every one does when well.
TEST_F(MG29Test, SeasicknessDropsAboutHalfOfAComputersPushes) {
  float share[2] = {};
  for (int sick = 0; sick < 2; ++sick) {
    Begin(MINIGAME29, 0x0);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    for (int p = 0; p < 4; ++p) gi->DudeSeasick[p] = sick;
    int pushes = 0, spins = 0;
    eAI_STATE was[4];
    eWHEEL_STATE wheelWas[4];
    for (int p = 0; p < 4; ++p) was[p] = mg->pDude[p]->mAIState, wheelWas[p] = mg->pDude[p]->mpWheel->mState;
    PlayToDone(90, [&](int) {
      for (int p = 0; p < 4; ++p) {
        const DUDE* d = mg->pDude[p];
        if (was[p] == AI_WAITING_TO_START_SPIN && d->mAIState == AI_INIT) ++pushes;
        if (wheelWas[p] != WS_SPINNING && d->mpWheel->mState == WS_SPINNING) ++spins;
        was[p] = d->mAIState;
        wheelWas[p] = d->mpWheel->mState;
      }
    });
    for (int p = 0; p < 4; ++p) gi->DudeSeasick[p] = 0;
    EXPECT_GT(pushes, 40);
    share[sick] = spins / static_cast<float>(pushes > 0 ? pushes : 1);
    gi->ShutdownMinigame();
  }
  EXPECT_NEAR(share[0], 1.0f, 0.03f);
  EXPECT_NEAR(share[1], 0.5f, 0.12f);
}

// The clock stands still until every wheel rests, two frames, and the
// score sound says play is on.
TEST_F(MG29Test, TheClockWaitsTwoFramesForTheWheelsToRest) {
  Begin(MINIGAME29, 0xF);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  EXPECT_TRUE(mg->bInPrestartAnimation);
  std::vector<float> clock;
  std::vector<int> prestart;
  PlayToDone(5 * kDt + 0.001f, [&](int) {
    clock.push_back(mg->fGameTimer);
    prestart.push_back(mg->bInPrestartAnimation);
    if (clock.size() == 1) mg->iSoundTimers[BMG29A_AUDIO_SCORE] = 0;
  });
  clock.push_back(mg->fGameTimer);
  ASSERT_EQ(clock.size(), 6u);
  EXPECT_FLOAT_EQ(clock[1], clock[0]);
  EXPECT_FLOAT_EQ(clock[2], clock[0]);
  EXPECT_NEAR(clock[3], clock[0] - kDt, 1e-4f);
  EXPECT_NEAR(clock[5], clock[0] - 3 * kDt, 1e-4f);
  EXPECT_EQ(prestart[1], 1);
  EXPECT_EQ(prestart[2], 0);
  EXPECT_NE(mg->iSoundTimers[BMG29A_AUDIO_SCORE], 0u);
  for (CWheel* w : mg->mpWheel) EXPECT_EQ(w->mState, WS_STATIONARY);
}

// Which quarter of the stage a particle is over; fog drifts outward from the
// middle, falls once past the platform's edge and is gone below -100.
TEST_F(MG29Test, FogDriftsOutwardFallsOffTheEdgeAndVanishes) {
  const struct {
    float x, z;
    int quarter;
  } quarters[] = {{5, 5, 1}, {-5, -5, 2}, {5, -5, 3}, {-5, 5, 0}, {0, 5, 0}, {5, 0, 0}};
  for (const auto& c : quarters) {
    CLP_PARTICLE p;
    p.vPosition = JUX::VECTOR3(c.x, 0, c.z);
    EXPECT_EQ(DetermineParticleIndex(&p), c.quarter) << c.x << ", " << c.z;
  }

  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CLP_TYPE fog = ParTypes[FOG];
  fog.vInitPosRandomLimit = fog.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 0);
  const struct {
    float x, z, vx;
  } drifts[] = {{20, 6, 3}, {-20, 6, -3}, {-20, -58, -3}, {20, -58, 3}};
  for (const auto& c : drifts) {
    CLP_PARTICLE* p = mg->pTempParticles->Spawn(fog, JUX::VECTOR3(c.x, 18, c.z), 1);
    ASSERT_NE(p, nullptr);
    FogCallback(p, kDt);
    EXPECT_FLOAT_EQ(p->vVelocity.x, c.vx) << c.x << ", " << c.z;
    p->Kill();
  }
  CLP_PARTICLE* p = mg->pTempParticles->Spawn(fog, JUX::VECTOR3(-90, 18, 6), 1);
  ASSERT_NE(p, nullptr);
  bool fell = false;
  float lowest = 100;
  for (int f = 0; f < 20 * 60 && !p->bKilled && p->bActive; ++f) {
    const float x = p->vPosition.x;
    FogCallback(p, kDt);
    if (p->bKilled || !p->bActive) break;
    if (x > -96 && p->vAccel.z != 0.0f) ADD_FAILURE() << "fell inside the edge";
    fell = fell || p->vAccel.z < 0.0f;
    lowest = std::fmin(lowest, p->vPosition.z);
  }
  EXPECT_TRUE(fell);
  EXPECT_LT(lowest, -90.0f);
  EXPECT_TRUE(p->bKilled || !p->bActive) << "gone below -100";
}

// The scene's nodes place the wheels, the score texts, the players and the
// buttons; the sockets sit under the wheel's socket nodes, the fog blowers
// under the wheels' places.
TEST_F(MG29Test, TheSceneNodesPlaceTheWheelsPlayersAndProps) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  auto near = [](const JUX::VECTOR3& a, float x, float y, float z) {
    return std::fabs(a.x - x) < 0.01f && std::fabs(a.y - y) < 0.01f && std::fabs(a.z - z) < 0.01f;
  };
  auto childOf = [](JUX::NODE* parent, JUX::NODE* child) {
    for (JUX::NODE* n = parent ? parent->Child() : nullptr; n; n = n->Sibling())
      if (n == child) return true;
    return false;
  };
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE(w);
    const float side = (w & 1) ? 1.0f : -1.0f, z = w < 2 ? 28.0f : -36.0f, floor = z - 22.0f;
    CWheel* wheel = mg->mpWheel[w];
    EXPECT_TRUE(near(wheel->mvOriginalPosition, side * 50, 0, z));
    EXPECT_TRUE(near(wheel->mvScorePosition, side * 50, -8, z + 25));
    EXPECT_TRUE(near(mg->pDude[w]->vPosition, side * 22, -12, floor));
    EXPECT_TRUE(near(mg->mpButton[w]->mvPosition, side * 31, -18, floor + 8.5f));
    for (int k = 0; k < kSockets; ++k)
      EXPECT_TRUE(childOf(MGB_FindObject(wheel->mpModel, "socket_%02d", k), wheel->mpSocket[k])) << k;
    EXPECT_TRUE(childOf(MGB_FindObject(mg->pScene, "wheel_%02d", w), mg->pFogBlower[w]));
    EXPECT_NE(mg->mpLightData[LIGHT_SWAP], nullptr);
  }
  EXPECT_NE(mg->mpFxFlash, nullptr);
  EXPECT_EQ(mg->pTempParticles->pMyPool->iNumActive, 31 * 4);
}

// On an archive that holds none of the game's members or nodes, the game
// still builds, plays its clock out with a person at the pad, and draws.
TEST_F(MG29Test, AnArchiveWithoutTheGamesNodesStillPlays) {
  struct BAREMG29 : MINIGAME {
    void GetMinigameSpecificInfo() override {
      MINIGAME::GetMinigameSpecificInfo();
      std::snprintf(sVorlFilename, sizeof sVorlFilename, "BMGTEST");
      iSecondsLong = 4;
    }
  };
  gi->ShutdownMinigame();
  for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, p == 0);
  auto* mg = new BAREMG29;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  mg->Init();
  EXPECT_EQ(mg->mpWheelData, nullptr);
  mg->Start();
  int lit = 0;
  for (int f = 0; f < 8 * 60 && !mg->IsDone(); ++f) {
    Hold(0, PadState(f % 40 < 3 ? PAD_BUTTON_A : 0, 0, f % 90 < 3 ? -120 : 0));
    Frame();
    lit += mg->mpWheel[0]->mState == WS_LIGHT_ACTIVE;
    if (f % 60 == 0) JUX::gDISPLAY.RenderViewports();
  }
  EXPECT_TRUE(mg->IsDone());
  EXPECT_GT(lit, 0) << "the person's lights ran";
}

}  // namespace
