// Button hints, score rings and neon pillars.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_NeonPillar.h"
#include "CommonLib/CL_ScoreRing.h"
#include "tests/widgets/WidgetWorld.h"

namespace {

using widgettest::kFrame;

// Checks hints, rings and pillars by building each as a local object, stepping it by hand with
// Move and reading its public fields and transforms; nothing is drawn. The fixture boots the
// shared engine and asset world before a test body runs, and that world outlives every test, while
// the widgets die with theirs. Time passes only through the dt given to Move, so the expected
// values follow from step counts. The pillar tests read patterns through Lit, which looks at glow
// targets rather than at the brightness reached so far.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override { widgettest::Boot(); }
};

// ---- button hints

TEST_F(Widgets, ButtonHintShowsGlyphAndCaptionAtItsPlace) {
  CL_BUTTONHELP h(CONTROLLERBUTTON_A1, "select", BUTTONHELP_POS_RIGHT, 20.0f);
  ASSERT_NE(h.fsButton, nullptr);
  ASSERT_NE(h.GetCaptionPtr(), nullptr);
  // The hex escape stops at '<', which is no hex digit, so the literal holds one control byte and
  // then plain text.
  EXPECT_EQ(std::string(h.fsButton->GetText()), "\x0C<F1>A");
  EXPECT_EQ(std::string(h.fsCaption->GetText()), "\x0C<F0>select");
  EXPECT_EQ(h.fsButton->HorizontalJustify, JUX::JUSTIFY_CENTER);
  EXPECT_EQ(h.fsButton->VerticalJustify, JUX::JUSTIFY_CENTER);
  EXPECT_EQ(h.fsCaption->HorizontalJustify, JUX::JUSTIFY_LEFT);
  EXPECT_EQ(h.fsCaption->VerticalJustify, JUX::JUSTIFY_CENTER);
  const JUX::VECTOR4 want = GetButtonHelpTextColor();
  const JUX::VECTOR4 got = h.fsCaption->GetColorScale();
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.z, want.z);
  EXPECT_FLOAT_EQ(h.fsCaption->Transform.GetTranslation().x, 20.0f);
  EXPECT_FLOAT_EQ(h.Transform.GetTranslation().x, 87.0f);
  EXPECT_FLOAT_EQ(h.Transform.GetTranslation().y, -193.0f);

  // Indexed by the enumerator's value, so the order must match the enum. A position added to the
  // enum without an x here would be expected at 0.
  const float places[BUTTONHELP_POS_NUMBEROF] = {-165, -39, 87, -276, 208};
  for (int p = 0; p < BUTTONHELP_POS_NUMBEROF; ++p) {
    h.SetPosFromEnum(static_cast<BUTTONHELP_POS>(p));
    EXPECT_FLOAT_EQ(h.Transform.GetTranslation().x, places[p]) << p;
    EXPECT_FLOAT_EQ(h.Transform.GetTranslation().z, 0.0f);
  }
}

// Each SetButtonHelp adds its offset to where the caption already stands: two calls of 10 leave it
// 20 beyond a freshly built hint. Subtracting the fresh hint's x cancels the shift made by the
// constructor.
TEST_F(Widgets, RetargetedHintShiftsItsCaptionOnceMore) {
  CL_BUTTONHELP fresh(CONTROLLERBUTTON_CA, "back", BUTTONHELP_POS_LEFT, 10.0f);
  CL_BUTTONHELP h(CONTROLLERBUTTON_CA, "back", BUTTONHELP_POS_LEFT, 10.0f);
  h.SetButtonHelp(CONTROLLERBUTTON_DP, "move", BUTTONHELP_POS_CENTER, 10.0f);
  h.SetButtonHelp(CONTROLLERBUTTON_A1, "done", BUTTONHELP_POS_FARRIGHT, 10.0f);
  EXPECT_FLOAT_EQ(h.fsCaption->Transform.GetTranslation().x - fresh.fsCaption->Transform.GetTranslation().x, 20.0f);
  EXPECT_EQ(std::string(h.fsCaption->GetText()), "\x0C<F0>done");
  EXPECT_EQ(std::string(h.fsButton->GetText()), "\x0C<F1>A");
  EXPECT_FLOAT_EQ(h.Transform.GetTranslation().x, 208.0f);
  // A caption that is a format in itself is shown as it stands.
  h.SetButtonHelp(CONTROLLERBUTTON_A1, "100%s", BUTTONHELP_POS_LEFT, 0.0f);
  EXPECT_EQ(std::string(h.fsCaption->GetText()), "\x0C<F0>100%s");
}

// ---- score ring

TEST_F(Widgets, ScoreRingPulsesOnceForAQuarterSecond) {
  CL_SCORERING ring;
  ring.Pulse();
  // Fifteen steps of 1/120 make 0.125 s, when the scale is back at 1 but the pulse still counts as
  // running.
  const float dt = 1.0f / 120;
  float peak = 0;
  for (int i = 0; i < 15; ++i) {
    ring.Move(dt);
    peak = std::fmax(peak, ring.fScale);
    EXPECT_FLOAT_EQ(ring.Transform.m[0].x, ring.fScale);
  }
  EXPECT_NEAR(peak, 1.05f, 1e-3f);
  EXPECT_NEAR(ring.fScale, 1.0f, 1e-4f);  // risen and fallen back by an eighth of a second
  EXPECT_TRUE(ring.bPulsing);
  ring.Pulse();  // during a pulse: the running one finishes on time
  // 15 + 16 steps come to about 0.258 s, just past the quarter second. Had the second Pulse
  // restarted the clock, only 0.133 s would have gone by and bPulsing would still be set.
  for (int i = 0; i < 16; ++i) ring.Move(dt);
  EXPECT_FALSE(ring.bPulsing);
  EXPECT_FLOAT_EQ(ring.fScale, 1.0f);
  EXPECT_FLOAT_EQ(ring.fPulse, 0.0f);
  ring.Move(dt);
  EXPECT_FLOAT_EQ(ring.Transform.m[0].x, 1.0f);
}

// ---- neon pillars

std::set<int> Lit(const CL_NEONPILLAR& p) {
  std::set<int> lit;
  for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i)
    if (p.fGlowTarget[i] > 0.5f) lit.insert(i);
  return lit;
}

TEST_F(Widgets, PillarLightsStandRoundThePillar) {
  for (int bulbs : {0, 1}) {
    CL_NEONPILLAR p(bulbs, nullptr);
    EXPECT_FLOAT_EQ(p.fOffSpeed, bulbs ? 5.0f : 3.0f);
    EXPECT_EQ(p.iBulb, -1);
    for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
      ASSERT_NE(p.pOn[i], nullptr);
      ASSERT_NE(p.pOff[i], nullptr);
      EXPECT_EQ(p.pOnSub[i] != nullptr, bulbs == 1);
      EXPECT_NEAR(p.pOn[i]->GetColorScaleAlpha(), 0.001f, 1e-6f);
    }
    // Sixteen lights stand 22.5 degrees apart, so light 4 is at 90 degrees and light 8 at 180.
    // Bulbs stand one unit further out than tubes.
    const float r = bulbs ? 15.0f : 14.0f;
    // A quarter of the way round (light 4) stands on +x; light 8 on -y.
    const JUX::VECTOR3 q = p.pOn[4]->Transform.GetTranslation();
    EXPECT_NEAR(q.x, r, 1e-4f);
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    EXPECT_NEAR(q.z, bulbs ? 2.75f : 0.0f, 1e-4f);
    EXPECT_NEAR(p.pOff[8]->Transform.GetTranslation().y, -r, 1e-4f);
  }
}

TEST_F(Widgets, TrailModesStepTheLitGroupEveryStepTime) {
  for (NEON_MODE mode : {NEON_MODE_TRAIL_CW, NEON_MODE_TRAIL_CCW}) {
    CL_NEONPILLAR p(0, nullptr);
    p.eMode = mode;
    for (int k = 1; k <= 20; ++k) {
      p.Move(0.05f);
      // Step 1 lights 1, 5, 9, 13 clockwise and 15, 3, 7, 11 the other way. The outer % 16 turns
      // 16 into 0 when k is 16.
      const int first = mode == NEON_MODE_TRAIL_CW ? k % 16 : (16 - k % 16) % 16;
      EXPECT_EQ(Lit(p), (std::set<int>{first, (first + 4) % 16, (first + 8) % 16, (first + 12) % 16})) << k;
    }
    // Lit tubes came up at once (20 per second) and show through their alpha.
    p.Move(0.05f);
    int bright = 0;
    for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
      EXPECT_FLOAT_EQ(p.pOn[i]->GetColorScaleAlpha(), p.fGlowCurrent[i]);
      EXPECT_NEAR(p.pOff[i]->GetColorScaleAlpha(), 1.0f - p.fGlowCurrent[i], 1e-6f);
      // Just the current group may count as bright, so the group lit one step earlier must already
      // have faded below 0.99.
      bright += p.fGlowCurrent[i] > 0.99f;
    }
    EXPECT_EQ(bright, 4);
  }
}

TEST_F(Widgets, FlashAndGlowPatterns) {
  CL_NEONPILLAR flash(0, nullptr);
  flash.eMode = NEON_MODE_FLASH;
  for (int k = 0; k < 6; ++k) {
    flash.Move(0.05f);
    // The first step is a dark one; odd k lights all sixteen.
    EXPECT_EQ(Lit(flash).size(), k % 2 ? 16u : 0u) << k;
  }

  CL_NEONPILLAR glow(0, nullptr);
  glow.eMode = NEON_MODE_SLOW_GLOW;
  float lo = 1, hi = 0;
  int turns = 0;
  float last = glow.fGlowTarget[0];
  int dir = 0;
  for (int k = 0; k < 80; ++k) {
    glow.Move(0.05f);
    const float t = glow.fGlowTarget[0];
    EXPECT_FLOAT_EQ(glow.fGlowTarget[15], t);  // the whole pillar glows as one
    const int d = t > last ? 1 : -1;
    // dir is 0 until the first comparison is made, so the initial direction isn't counted as a
    // turn.
    if (dir && d != dir) ++turns;
    dir = d;
    last = t;
    lo = std::fmin(lo, t);
    hi = std::fmax(hi, t);
  }
  EXPECT_GE(turns, 2);
  EXPECT_GE(hi, 0.75f);
  EXPECT_LE(hi, 0.81f);
  EXPECT_LE(lo, 0.02f);
}

// A spark is written to fGlowCurrent and not to the target, which is why Lit stays empty while the
// sparking light is at full brightness.
TEST_F(Widgets, BrokenPillarSparksOneMiddleLightOnItsSlavesToo) {
  CL_NEONPILLAR p(0, nullptr), slave(0, nullptr);
  p.SetSlave(&slave, 0);
  p.SetSlave(&slave, 7);  // not a slave slot: ignored
  p.eMode = NEON_MODE_BROKEN;
  int flickers = 0, bursts = 0;
  int lastBulb = -1;
  // Twelve seconds of frames, long enough to expect at least two bursts.
  for (int f = 0; f < 60 * 12; ++f) {
    const int before = p.bPlayedSparkSound;
    p.Move(kFrame);
    if (!p.bPlayedSparkSound) continue;
    // A burst begins on the frame where the flag goes from clear to set.
    if (!before) ++bursts;
    // iBulb is -1 on a new pillar, so it serves as an index only after the flag and speed checks
    // have passed.
    if (p.fModeUpdateSpeed == 0.01f && p.fGlowCurrent[p.iBulb] == 1.0f) {
      ++flickers;
      ASSERT_GE(p.iBulb, 5);
      ASSERT_LE(p.iBulb, 11);
      EXPECT_EQ(Lit(p).size(), 0u);  // every other light is dead
      EXPECT_FLOAT_EQ(slave.fGlowCurrent[p.iBulb], 1.0f);
      EXPECT_FLOAT_EQ(p.fOffSpeed, 1.0f);
      if (before) {
        EXPECT_EQ(p.iBulb, lastBulb);  // one light per burst
      }
      lastBulb = p.iBulb;
    }
  }
  EXPECT_GE(bursts, 2);
  // Two flickers for each complete burst and one for the last: three bursts need at least 5.
  EXPECT_GE(flickers, 2 * (bursts - 1) + 1);  // the last burst may be cut short
}

TEST_F(Widgets, ResetDarkensAndColourFollowsThePlayer) {
  CL_NEONPILLAR p(1, nullptr);
  p.eMode = NEON_MODE_TRAIL_CW;
  for (int i = 0; i < 6; ++i) p.Move(0.05f);
  // The length of the matrix row gives the scale even if the light is turned about z, where m[0].x
  // alone would shrink with the turn.
  auto size = [](const JUX::OBJECT* o) { return std::hypot(o->Transform.m[0].x, o->Transform.m[0].y); };
  float grown = 0;
  // Takes the largest, since unlit bulbs aren't swollen.
  for (JUX::OBJECT* on : p.pOn) grown = std::fmax(grown, size(on));
  EXPECT_NEAR(grown, 1.25f, 1e-4f);  // bulbs swell with their light in the trails
  p.Reset();
  for (int i = 0; i < NEONPILLAR_NUMLIGHTS; ++i) {
    EXPECT_EQ(p.fGlowTarget[i], 0.0f);
    EXPECT_EQ(p.fGlowCurrent[i], 0.0f);
    EXPECT_NEAR(size(p.pOn[i]), 1.0f, 1e-4f);
    EXPECT_NEAR(size(p.pOff[i]), 1.0f, 1e-4f);
  }
  p.SetColor(2);
  const JUX::VECTOR3 want = GetControllerColor(2);
  const JUX::VECTOR4 got = p.pOn[3]->GetColorScale();
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

}  // namespace
