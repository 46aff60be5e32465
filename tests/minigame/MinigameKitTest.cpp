// The kit every minigame builds on: characters and angles, world positions,
// copies of prototypes, easing, the seasick rules, the figure loader, the
// pools of props, the race's end rule, and sweeps, bounces and drop shadows
// against collision meshes.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/MatrixStack.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/minigame/MinigameFixture.h"

namespace {

using mgtest::MinigameTest;
using mgtest::TESTMINIGAME;

constexpr float kPi = 3.14159265358979f;

TEST(MinigameKit, PlayableCharactersAreTheSixOfTheTable) {
  for (int c : {0, 1, 2, 3, 4, 5}) EXPECT_TRUE(MGB_IsPlayable(c)) << c;
  for (int c : {-1, 6, 13, 1000}) EXPECT_FALSE(MGB_IsPlayable(c)) << c;
}

TEST(MinigameKit, AnglesWrapIntoTheirTurn) {
  struct Case {
    float in, twoPi, pi;
  } cases[] = {
      {0.0f, 0.0f, 0.0f},
      {-0.5f, 2 * kPi - 0.5f, -0.5f},
      {7.0f, 7.0f - 2 * kPi, 7.0f - 2 * kPi},
      {1.5f * kPi, 1.5f * kPi, -0.5f * kPi},
      {-1.5f * kPi, 0.5f * kPi, 0.5f * kPi},
      {3 * kPi, kPi, kPi},
      {-kPi, kPi, kPi},  // -pi belongs to +pi
      {-20.0f, -20.0f + 8 * kPi, -20.0f + 6 * kPi},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MGB_WrapTwoPi(c.in), c.twoPi, 2e-5f) << c.in;
    EXPECT_NEAR(MGB_WrapPi(c.in), c.pi, 2e-5f) << c.in;
  }
  // Ends that rounding could reach, and values that are not numbers.
  for (float a : {-1e-9f, 2 * kPi, -2 * kPi, 1e9f, -1e9f, NAN, INFINITY}) {
    const float w = MGB_WrapTwoPi(a), p = MGB_WrapPi(a);
    EXPECT_TRUE(w >= 0.0f && w < MGB_TWOPI) << a << " gave " << w;
    EXPECT_TRUE(p > -MGB_PI && p <= MGB_PI) << a << " gave " << p;
  }
  EXPECT_FLOAT_EQ(MGB_TWOPI, 2 * MGB_PI);
  EXPECT_FLOAT_EQ(MGB_HALFPI, MGB_PI / 2);
  EXPECT_EQ(MGB_Clamp(-3, -2, 2), -2);
  EXPECT_EQ(MGB_Clamp(3, -2, 2), 2);
  EXPECT_EQ(MGB_Clamp(1.5f, -2, 2), 1.5f);
}

TEST(MinigameKit, EasingMovesAShareOfTheWayPerFrame) {
  JUX::VECTOR3 v(0, 10, 100);
  MGB_Approach(&v, JUX::VECTOR3(100, 10, 0), JUX::VECTOR3(0.3f, 0.3f, 0.01f), 1.0f / 60);
  EXPECT_NEAR(v.x, 30.0f, 1e-4f);
  EXPECT_NEAR(v.y, 10.0f, 1e-4f);
  EXPECT_NEAR(v.z, 99.0f, 1e-4f);
  MGB_Approach(&v, JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(1, 1, 1), 0.0f);  // no time, no move
  EXPECT_NEAR(v.x, 30.0f, 1e-4f);
  // Half a frame goes half as far.
  EXPECT_NEAR(MGB_ApproachValue(0, 100, 0.2f, 1.0f / 120), 10.0f, 1e-4f);
}

TEST_F(MinigameTest, AWorldPositionIsTheOriginWithoutAWorldMatrix) {
  JUX::OBJECT kept, plain;
  kept.AddWorldTransform()->SetTranslation(4, 5, 6);
  const JUX::VECTOR3 p = MGB_WorldPosition(&kept);
  EXPECT_EQ(p.x, 4.0f);
  EXPECT_EQ(p.z, 6.0f);
  EXPECT_EQ(MGB_WorldPosition(nullptr).x, 0.0f);
  EXPECT_EQ(MGB_WorldPosition(&plain, JUX::VECTOR3(0, 1, 0)).y, 1.0f);
}

TEST_F(MinigameTest, CopiesOfPrototypesComeInHoldersOrAsObjects) {
  auto* proto = new JUX::OBJECT;
  proto->Transform.SetTranslation(1, 2, 3);
  JUX::OBJECT* holder = MGB_CloneInHolder(proto, 2.0f);
  ASSERT_NE(holder->Child(), nullptr);
  EXPECT_NE(holder->Child(), proto);  // a copy, not the prototype itself
  EXPECT_TRUE(holder->Child()->GetNodeFlags() & JUX::NODEFLAG_CLONE);
  EXPECT_EQ(holder->Transform(0, 0), 2.0f);
  EXPECT_EQ(holder->Transform(2, 2), 2.0f);
  JUX::OBJECT* empty = MGB_CloneInHolder(nullptr);
  EXPECT_EQ(empty->Child(), nullptr);
  EXPECT_EQ(empty->Transform(1, 1), 1.0f);

  // The copy itself, with the prototype's placement.
  JUX::OBJECT* copy = MGB_CloneObject(proto);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, proto);
  EXPECT_EQ(copy->Transform.GetTranslation().y, 2.0f);
  // A prototype that is not an object gives no object, or an empty one.
  auto* node = new JUX::NODE;
  EXPECT_EQ(MGB_CloneObject(node), nullptr);
  JUX::OBJECT* stand = MGB_CloneObject(node, 1);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->Child(), nullptr);
  EXPECT_EQ(MGB_CloneObject(nullptr), nullptr);

  // Attaching only what exists.
  EXPECT_EQ(MGB_Attach(holder, copy), 1);
  EXPECT_EQ(copy->GetRefCount(), 1);
  EXPECT_EQ(MGB_Attach(holder, nullptr), 0);
  EXPECT_EQ(MGB_Attach(nullptr, stand), 0);
  EXPECT_EQ(stand->GetRefCount(), 0);
  for (JUX::NODE* n : {static_cast<JUX::NODE*>(holder), static_cast<JUX::NODE*>(empty),
                       static_cast<JUX::NODE*>(stand), static_cast<JUX::NODE*>(proto), node})
    n->Delete();
}

// ---- The seasick rules: each frame's decision against the number the
// generator gives on that frame, with the thresholds the rules name.
class SeasickTest : public MinigameTest {
 protected:
  // The next numbers the generator will give, without moving it.
  std::vector<int> NextNumbers(unsigned seed, int n) {
    JUX::RandomInit(seed);
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(JUX::Random(100));
    JUX::RandomInit(seed);
    return r;
  }
  static constexpr int kFrames = 400;  // enough for each threshold and its neighbour to come up
};

TEST_F(SeasickTest, EachRuleStrikesOnTheFramesItsNumberNames) {
  struct Rule {
    const char* name;
    MGB_SEASICKRULE rule;
    int atMost;  // -1: never
  } rules[] = {{"zero", MGB_SEASICK_ZERO, 49}, {"negate", MGB_SEASICK_NEGATE, 19}, {"none", MGB_SEASICK_NONE, -1}};
  gi_->DudeSeasick[2] = 1;
  for (const Rule& r : rules) {
    const std::vector<int> numbers = NextNumbers(1234u, kFrames);
    int sawEdge = 0, sawPast = 0;
    for (int f = 0; f < kFrames; ++f) {
      const JUX::VECTOR3 before(0.5f, -0.25f, 0), before2(-1, 1, 0);
      JUX::VECTOR3 stick = before, stick2 = before2;
      const int struck = MGB_ApplySeasickRule(r.rule, 2, &stick, &stick2);
      const int n = r.atMost < 0 ? 100 : numbers[f];
      const int expected = n <= r.atMost;
      sawEdge += n == r.atMost;
      sawPast += n == r.atMost + 1;
      ASSERT_EQ(struck, expected) << r.name << " frame " << f << " number " << n;
      JUX::VECTOR3 want = before, want2 = before2;
      if (expected && r.rule == MGB_SEASICK_ZERO) want = want2 = JUX::VECTOR3(0, 0, 0);
      if (expected && r.rule == MGB_SEASICK_NEGATE) {
        want = JUX::VECTOR3(-before.x, -before.y, 0);
        want2 = JUX::VECTOR3(-before2.x, -before2.y, 0);
      }
      EXPECT_EQ(stick.x, want.x) << r.name;
      EXPECT_EQ(stick.y, want.y) << r.name;
      EXPECT_EQ(stick2.x, want2.x) << r.name;  // one number for both sticks
      EXPECT_EQ(stick2.y, want2.y) << r.name;
      if (r.rule == MGB_SEASICK_NONE) break;
    }
    if (r.atMost >= 0) {
      EXPECT_TRUE(sawEdge && sawPast) << r.name << ": the sequence never tested the threshold";
    }
  }
  // The rules by their own helpers agree with the rule by name.
  std::vector<int> numbers = NextNumbers(99u, kFrames);
  for (int f = 0; f < kFrames; ++f) {
    const JUX::VECTOR3 v = MGB_SeasickAIJoystick(2, JUX::VECTOR3(1, 1, 0));
    EXPECT_EQ(v.x == 0.0f, numbers[f] <= 49) << f;
  }
  numbers = NextNumbers(7u, kFrames);
  for (int f = 0; f < kFrames; ++f) {
    JUX::VECTOR3 v(1, 0.5f, 0);
    EXPECT_EQ(MGB_SeasickNegateSticks(2, &v), numbers[f] <= 19) << f;
    EXPECT_EQ(v.x, numbers[f] <= 19 ? -1.0f : 1.0f) << f;
  }
}

TEST_F(SeasickTest, AWellPlayerDrawsNoNumberAndKeepsItsStick) {
  const unsigned seed = JUX::RandomGetSeed();
  for (MGB_SEASICKRULE rule : {MGB_SEASICK_ZERO, MGB_SEASICK_NEGATE, MGB_SEASICK_NONE})
    for (int f = 0; f < 20; ++f) {
      JUX::VECTOR3 v(0.5f, 0.5f, 0);
      EXPECT_EQ(MGB_ApplySeasickRule(rule, 1, &v), 0);
      EXPECT_EQ(v.x, 0.5f);
    }
  EXPECT_EQ(MGB_SeasickAIJoystick(1, JUX::VECTOR3(0.5f, 0, 0)).x, 0.5f);
  EXPECT_EQ(JUX::RandomGetSeed(), seed);
  // A seasick player with no stick given still uses up its frame's number.
  gi_->DudeSeasick[1] = 1;
  EXPECT_EQ(MGB_SeasickStrikes(1, 99), 1);
  EXPECT_EQ(MGB_SeasickStrikes(1, -1), 0);
}

// ---- The virtual controller: a person's pad or the computer's decision
// with the seasick rule after it.
struct TIMEDACTOR {
  int Index = 0;
  JUX::VECTOR3 vJoy;
  int iHuman = 0, iComputer = 0;
  float fLastDt = -1;
  void FillHumanController() {
    ++iHuman;
    vJoy = JUX::VECTOR3(0.3f, 0, 0);
  }
  void FillAIController(float dt) {
    ++iComputer;
    fLastDt = dt;
    vJoy = JUX::VECTOR3(0.6f, 0, 0);
  }
};
struct PLAINACTOR {
  int Index = 0;
  JUX::VECTOR3 vJoy;
  int iComputer = 0;
  void FillHumanController() {}
  void FillAIController() {
    ++iComputer;
    vJoy = JUX::VECTOR3(0.6f, 0, 0);
  }
};

TEST_F(MinigameTest, TheControllerIsAPersonsPadOrTheComputersDecisionThenTheSeasickRule) {
  TESTMINIGAME* mg = MakeLive();
  mg->bPlayerIsHuman[0] = 1;
  mg->bPlayerIsHuman[1] = 0;
  TIMEDACTOR person, computer;
  computer.Index = 1;
  gi_->DudeSeasick[0] = gi_->DudeSeasick[1] = 1;
  // A person is never disturbed here: the rule draws nothing for the pad.
  const unsigned seed = JUX::RandomGetSeed();
  MGB_FillController(mg, &person, MGB_SEASICK_ZERO, 0.5f);
  EXPECT_EQ(person.iHuman, 1);
  EXPECT_EQ(person.vJoy.x, 0.3f);
  EXPECT_EQ(JUX::RandomGetSeed(), seed);
  // The computer decides with the frame's time, then its rule strikes on
  // the frames whose number is 49 or less.
  JUX::RandomInit(5);
  const int n = JUX::Random(100);
  JUX::RandomInit(5);
  MGB_FillController(mg, &computer, MGB_SEASICK_ZERO, 0.5f);
  EXPECT_EQ(computer.iComputer, 1);
  EXPECT_EQ(computer.fLastDt, 0.5f);
  EXPECT_EQ(computer.vJoy.x, n <= 49 ? 0.0f : 0.6f);
  // A decision that takes no time, and no rule.
  PLAINACTOR plain;
  plain.Index = 1;
  MGB_FillController(mg, &plain, MGB_SEASICK_NONE, 0.5f);
  EXPECT_EQ(plain.iComputer, 1);
  EXPECT_EQ(plain.vJoy.x, 0.6f);
  // No such player: nothing is filled.
  plain.Index = 4;
  MGB_FillController(mg, &plain, MGB_SEASICK_NONE, 0.5f);
  EXPECT_EQ(plain.iComputer, 1);
}

// ---- Figures, from a written minigame's archive (its figures are members
// 2 to 7: enum values 1 to 6, one per character).
class FigureMinigame : public TESTMINIGAME {
 public:
  void GetMinigameSpecificInfo() override {
    TESTMINIGAME::GetMinigameSpecificInfo();
    MGB_UseArchives(this, 13, BMG13_Ptr, BMG13_Procs, BMG13A_Ptr, BMG13A_Procs);
  }
};
constexpr int kFirstFigure = 1;

TEST_F(MinigameTest, TheFigureLoaderLoadsEachPlayersCharacter) {
  auto* mg = new FigureMinigame;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  mg->iCharacter[0] = CHARIX_GRUNDA;
  mg->iCharacter[1] = CHARIX_ZIKO;
  mg->iCharacter[2] = CHARIX_NONE;
  mg->iCharacter[3] = 7;  // a non-player character has no figure here
  JUX::OBJECT* grunda = MGB_LoadFigure(mg, 0, kFirstFigure);
  ASSERT_NE(grunda, nullptr);
  EXPECT_TRUE(grunda->GetNodeFlags() & 0x800000);
  JUX::OBJECT* ziko = MGB_LoadFigure(mg, 1, kFirstFigure, MGB_FIGURE_PLAIN);
  ASSERT_NE(ziko, nullptr);
  EXPECT_FALSE(ziko->GetNodeFlags() & 0x800000);
  EXPECT_NE(grunda, ziko);
  EXPECT_EQ(MGB_LoadFigure(mg, 2, kFirstFigure), nullptr);
  EXPECT_EQ(MGB_LoadFigure(mg, 3, kFirstFigure), nullptr);
  EXPECT_EQ(MGB_LoadFigure(mg, 4, kFirstFigure), nullptr);  // no such player
  EXPECT_EQ(MGB_LoadFigure(nullptr, 0, kFirstFigure), nullptr);
  grunda->Delete();
  ziko->Delete();
}

// ---- Pools whose props know whether they are in play.
struct PROP {
  int bActive = 0;
  int bThrown = 0;
};

TEST(MinigameKit, APropPoolTakesTheFirstPropOutOfPlay) {
  PROP props[4];
  MGB_PROPPOOL<PROP, 5> pool;  // the last slot left empty
  for (int i = 0; i < 4; ++i) pool.Items[i] = &props[i];
  EXPECT_EQ(pool.Take(), &props[0]);
  EXPECT_EQ(pool.Take(), &props[0]);  // taking does not set it going
  props[0].bActive = props[2].bActive = 1;
  EXPECT_EQ(pool.Take(), &props[1]);
  EXPECT_EQ(pool.FirstInactive(), 1);
  EXPECT_EQ(pool.CountActive(), 2);
  props[1].bActive = props[3].bActive = 1;
  EXPECT_EQ(pool.Take(), nullptr);  // the empty slot is never given
  EXPECT_EQ(pool.FirstInactive(), -1);
  props[2].bActive = 0;
  EXPECT_EQ(pool.Take(), &props[2]);
  EXPECT_EQ(pool.Get(5), nullptr);
  // A prop with a flag of another name.
  MGB_PROPPOOL<PROP, 4, decltype([](const PROP* p) { return p->bThrown; })> thrown;
  for (int i = 0; i < 4; ++i) thrown.Items[i] = &props[i];
  props[0].bThrown = 1;
  EXPECT_EQ(thrown.Take(), &props[1]);
  // The same over a plain array of props.
  PROP* array[3] = {nullptr, &props[0], &props[1]};
  EXPECT_EQ(MGB_FirstInactive(array), nullptr);  // both in play, the empty slot skipped
  props[1].bActive = 0;
  EXPECT_EQ(MGB_FirstInactive(array), &props[1]);
  EXPECT_EQ(MGB_FirstInactive(array, [](const PROP* p) { return p->bThrown; }), &props[1]);
}

// ---- The race's end rule.
TEST(MinigameKit, TheLastRacersEstimateFollowsItsLapsAndGatesLeft) {
  struct Case {
    const char* name;
    int score, lap, gate;
    float y;
    int lowest;
    float perGate;
    int expected;
  } cases[] = {
      // The plane: 300 points over two laps, two gates ahead: average 150,
      // penalty 3 + 6 = 9, gains 141; at or past the lowest finisher, 9 below it.
      {"plane gains", 300, 3, 2, 50, 2000, 3.0f, 441},
      {"plane held below", 300, 3, 2, 50, 400, 3.0f, 391},
      // The car: 2.5 a gate; three gates left is 15 below, two is 7 below.
      {"car, three gates left", 300, 3, 1, 50, 200, 2.5f, 185},
      {"car, two gates left", 300, 3, 2, 50, 200, 2.5f, 193},
      // No lap completed counts as one: the whole score is the average.
      {"first lap", 100, 1, 3, 50, 2000, 2.5f, 197},
      // At gate 0 just before the line only the line is left; past it, all four.
      {"before the line", 100, 2, 0, -10, 2000, 2.5f, 197},
      {"past the line", 100, 2, 0, 10, 2000, 2.5f, 175},
      // An average not above the penalty earns nothing.
      {"nothing earned", 20, 3, 0, 10, 2000, 2.5f, 20},
      {"even", 50, 3, 0, 10, 2000, 2.5f, 50},
      // Held below a low finisher, never below zero.
      {"no negative", 100, 2, 1, 10, 5, 2.5f, 0},
      // A last racer already ahead of a finisher is put below it too.
      {"ahead already", 500, 8, 0, 10, 100, 3.0f, 70},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MGB_LastRacerScore(c.score, c.lap, c.gate, c.y, c.lowest, c.perGate), c.expected) << c.name;
}

TEST_F(MinigameTest, TheRaceEndsWithThreeThroughAfterTheEstimateOrAtOnceWithFour) {
  TESTMINIGAME* mg = MakeLive();
  mg->Start();
  auto race = [&](std::initializer_list<int> finished) {
    MGB_RACER r[4];
    for (int i : finished) r[i].bFinished = 1;
    r[1].iLap = 3;
    r[1].iGate = 2;
    r[1].fY = 5;
    return std::vector<MGB_RACER>(r, r + 4);
  };
  const int scores[4] = {500, 300, 420, 2500};
  for (int p = 0; p < 4; ++p) mg->SetScore(p, scores[p]);

  std::vector<MGB_RACER> two = race({0, 2});
  EXPECT_EQ(MGB_RaceEndRule(mg, two.data(), 3.0f), 2);
  EXPECT_EQ(mg->eState, MGB_STATE_PLAYING);
  EXPECT_EQ(mg->GetScore(1), 300);

  // Player 1 is last: average 150 less 9 takes it to 441, past the lowest
  // finisher (420), so it ends 9 below that.
  std::vector<MGB_RACER> three = race({0, 2, 3});
  EXPECT_EQ(MGB_RaceEndRule(mg, three.data(), 3.0f), 3);
  EXPECT_EQ(mg->eState, MGB_STATE_DONE);
  EXPECT_EQ(mg->GetScore(1), 411);
  EXPECT_EQ(mg->GetScore(0), 500);

  // All four through in one frame: over, with no estimate.
  mg->eState = MGB_STATE_PLAYING;
  mg->SetScore(1, 300);
  std::vector<MGB_RACER> four = race({0, 1, 2, 3});
  EXPECT_EQ(MGB_RaceEndRule(mg, four.data(), 3.0f), 4);
  EXPECT_EQ(mg->eState, MGB_STATE_DONE);
  EXPECT_EQ(mg->GetScore(1), 300);
  EXPECT_EQ(MGB_RaceEndRule(nullptr, four.data(), 3.0f), 0);
}

// ---- Collision meshes built by hand: float positions, one strip each.
void PutBEFloat(std::vector<u8>& out, float f) {
  u32 v;
  std::memcpy(&v, &f, 4);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<u8>(v >> s));
}

JUX::OBJECT* StripMesh(const std::vector<JUX::VECTOR3>& positions) {
  auto* m = new JUX::MESH;
  std::vector<u8> pos;
  for (const JUX::VECTOR3& p : positions) {
    PutBEFloat(pos, p.x);
    PutBEFloat(pos, p.y);
    PutBEFloat(pos, p.z);
  }
  m->VertexType = JUX::VTX_POS_FLOAT;
  m->VertexSize = 1;
  m->NumPositions = static_cast<u16>(positions.size());
  u8* pa = new u8[pos.size()];
  std::memcpy(pa, pos.data(), pos.size());
  m->Position = pa;
  const u8 list[] = {0x98, 0, 4, 0, 1, 2, 3};
  m->DisplayList = new u8[sizeof list];
  std::memcpy(m->DisplayList, list, sizeof list);
  m->DisplayListBytes = sizeof list;
  auto* o = new JUX::OBJECT;
  *o += m;
  return o;
}

class CollideKitTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    depth_ = JUX::gTransformStack->GetCount();
    // A wall in the plane x = 0 reaching 100 each way, and a floor at z 0
    // whose triangles face down (a ray's normal then points away from it).
    wall_ = StripMesh({{0, -100, -100}, {0, 100, -100}, {0, -100, 100}, {0, 100, 100}});
    floor_ = StripMesh({{-100, -100, 0}, {-100, 100, 0}, {100, -100, 0}, {100, 100, 0}});
  }
  void TearDown() override {
    EXPECT_EQ(JUX::gTransformStack->GetCount(), depth_);  // every query popped its placement
    wall_->Delete();
    floor_->Delete();
    MinigameTest::TearDown();
  }
  int depth_ = 0;
  JUX::OBJECT* wall_ = nullptr;
  JUX::OBJECT* floor_ = nullptr;
};

TEST_F(CollideKitTest, ASweepStopsClearOfTheWallAndBouncesTheNormalPart) {
  JUX::VECTOR3 to(5, 0, 0), v(600, 200, 7);
  MGB_CONTACT c;
  ASSERT_EQ(MGB_SweepAndBounce(wall_, JUX::VECTOR3(-20, 0, 0), &to, &v, 15.0f, 1.1f, 0.45f, &c), 1);
  EXPECT_NEAR(c.vPoint.x, -15.0f, 1e-3f);  // the centre one radius off the wall
  EXPECT_NEAR(std::fabs(c.vNormal.x), 1.0f, 1e-5f);
  EXPECT_NEAR(to.x, c.vPoint.x + 1.1f * c.vNormal.x, 1e-4f);
  EXPECT_NEAR(v.x, -270.0f, 1e-2f);  // 0.45 of the speed into the wall comes back
  EXPECT_NEAR(v.y, 200.0f, 1e-2f);   // sliding along it is kept
  EXPECT_EQ(v.z, 7.0f);
  // Moving along the wall meets nothing and changes nothing.
  JUX::VECTOR3 along(-20, 50, 0), still(0, 600, 0);
  EXPECT_EQ(MGB_SweepAndBounce(wall_, JUX::VECTOR3(-20, 0, 0), &along, &still, 15.0f, 1.1f, 0.45f), 0);
  EXPECT_EQ(along.y, 50.0f);
  EXPECT_EQ(still.y, 600.0f);
  EXPECT_EQ(MGB_SweepAndBounce(nullptr, JUX::VECTOR3(), &along, &still, 15.0f, 1.1f, 0.45f), 0);
}

TEST_F(CollideKitTest, AQueryStandsTheMeshWhereItsPlacementSays) {
  JUX::MATRIX moved = JUX::MATRIX::Identity();
  moved.SetTranslation(50, 0, 0);
  MGB_CONTACT c;
  // Where the wall stood there is nothing now; it is met 50 further on.
  EXPECT_EQ(MGB_CastRay(wall_, JUX::VECTOR3(-10, 0, 0), JUX::VECTOR3(10, 0, 0), &c, &moved), 0);
  ASSERT_EQ(MGB_CastRay(wall_, JUX::VECTOR3(-10, 0, 0), JUX::VECTOR3(90, 0, 0), &c, &moved), 1);
  EXPECT_NEAR(c.vPoint.x, 50.0f, 1e-3f);
  EXPECT_NEAR(c.fTime, 0.6f, 1e-4f);
  EXPECT_EQ(c.pNode, wall_);
  // Whatever the stack held before, an unplaced query stands the mesh at the origin.
  JUX::gTransformStack->Push(moved);
  EXPECT_EQ(MGB_SweepSphere(wall_, JUX::VECTOR3(-30, 0, 0), JUX::VECTOR3(-5, 0, 0), 10.0f, &c), 1);
  JUX::gTransformStack->Pop();
}

TEST(MinigameKit, BouncesTurnOnlyThePartAlongTheNormal) {
  struct Case {
    const char* name;
    JUX::VECTOR3 v, n;
    float e;
    JUX::VECTOR3 want;
  } cases[] = {
      {"damped off a wall facing -x", {10, 3, 1}, {-1, 0, 0}, 0.45f, {-4.5f, 3, 1}},
      {"halved into a wall facing +y", {2, -10, 0}, {0, 1, 0}, -0.5f, {2, -5, 0}},
      {"reversed and quartered", {-8, 2, 0}, {1, 0, 0}, 0.25f, {2, 2, 0}},
      {"slanted wall", {0, -10, 0}, {0.70710678f, 0.70710678f, 0}, 1.0f, {10, 0, 0}},
      {"leaving the wall is bounced back too", {5, 0, 0}, {1, 0, 0}, 0.5f, {-2.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    const JUX::VECTOR3 v = MGB_BounceAboutZ(c.v, c.n, c.e);
    EXPECT_NEAR(v.x, c.want.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.want.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.want.z, 1e-4f) << c.name;
  }
  // In three dimensions: half the speed into the floor comes back, the slide stays.
  const JUX::VECTOR3 r = MGB_ReflectOff(JUX::VECTOR3(3, 4, -10), JUX::VECTOR3(0, 0, 1), 0.5f);
  EXPECT_NEAR(r.x, 3.0f, 1e-5f);
  EXPECT_NEAR(r.y, 4.0f, 1e-5f);
  EXPECT_NEAR(r.z, 5.0f, 1e-5f);
  // A flipper's push: v -= 1.5 (v . n) n is a share of 0.5.
  const JUX::VECTOR3 f = MGB_ReflectOff(JUX::VECTOR3(0, -8, 0), JUX::VECTOR3(0, 1, 0), 0.5f);
  EXPECT_NEAR(f.y, 4.0f, 1e-5f);
}

TEST_F(CollideKitTest, ADropShadowLiesOnTheMeshUnderTheBodyOrHides) {
  JUX::OBJECT shadow;
  MGB_DROPSHADOW s;
  s.fLift = 10;
  s.fSmoothing = 9;
  ASSERT_EQ(s.Cast(floor_, JUX::VECTOR3(20, 30, 150), &shadow), 1);
  EXPECT_TRUE(s.bOnSurface);
  EXPECT_GT(s.vNormal.z, 0.0f);  // a face seen from below still gives an upward normal
  EXPECT_NEAR(s.vPosition.x, 20.0f, 1e-3f);
  EXPECT_NEAR(s.vPosition.z, 10.0f, 1e-3f);
  EXPECT_NEAR(shadow.Transform.GetTranslation().z, 10.0f, 1e-3f);
  EXPECT_TRUE(shadow.GetRender());
  EXPECT_NEAR(s.Height(JUX::VECTOR3(20, 30, 150)), 140.0f, 1e-3f);
  // Easing: a tilted normal moves the smoothed one a tenth of the way.
  s.vNormal = JUX::VECTOR3(1, 0, 0);
  s.Cast(floor_, JUX::VECTOR3(0, 0, 50), &shadow);
  EXPECT_NEAR(s.vNormal.x, 0.9f, 1e-5f);
  EXPECT_NEAR(s.vNormal.z, 0.1f, 1e-5f);
  EXPECT_NEAR(s.vPosition.x, 9.0f, 1e-4f);
  // Beyond the floor's edge, or too high for the ray, it hides where it was.
  const JUX::VECTOR3 last = s.vPosition;
  EXPECT_EQ(s.Cast(floor_, JUX::VECTOR3(500, 0, 50), &shadow), 0);
  EXPECT_FALSE(shadow.GetRender());
  EXPECT_EQ(s.vPosition.x, last.x);
  s.fDepth = 100;
  EXPECT_EQ(s.Cast(floor_, JUX::VECTOR3(0, 0, 150), &shadow), 0);
  EXPECT_EQ(s.Cast(nullptr, JUX::VECTOR3(0, 0, 50)), 0);
}

TEST(MinigameKit, AnUprightFrameFacesTheHeadingOnTheSurface) {
  // Level ground, heading a quarter turn (+x): front is +x, right is -y.
  JUX::MATRIX m = MGB_FrameOnSurface(JUX::VECTOR3(0, 0, 3), kPi / 2, JUX::VECTOR3(1, 2, 3));
  EXPECT_NEAR(m(1, 0), 1.0f, 1e-5f);
  EXPECT_NEAR(m(0, 1), -1.0f, 1e-5f);
  EXPECT_NEAR(m(2, 2), 1.0f, 1e-5f);
  EXPECT_EQ(m.GetTranslation().y, 2.0f);
  EXPECT_EQ(m(3, 3), 1.0f);
  // On a slope the rows stay unit and square to each other.
  m = MGB_FrameOnSurface(JUX::VECTOR3(0, -1, 1), 0.3f, JUX::VECTOR3());
  for (int a = 0; a < 3; ++a) {
    const JUX::VECTOR3 ra(m(a, 0), m(a, 1), m(a, 2));
    EXPECT_NEAR(ra.Length(), 1.0f, 1e-5f) << a;
    for (int b = a + 1; b < 3; ++b) EXPECT_NEAR(ra * JUX::VECTOR3(m(b, 0), m(b, 1), m(b, 2)), 0.0f, 1e-5f);
  }
  // No normal at all: level ground.
  EXPECT_NEAR(MGB_FrameOnSurface(JUX::VECTOR3(), 0, JUX::VECTOR3())(2, 2), 1.0f, 1e-6f);
}

}  // namespace
