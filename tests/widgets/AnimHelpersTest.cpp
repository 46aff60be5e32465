// The looping helpers: a model's track and an object's animated texture.
#include <gtest/gtest.h>

#include "CommonLib/CL_SimpleAnim.h"
#include "CommonLib/CL_TextureAnim.h"

namespace {

// An animated model whose track 0 runs over a given range.
class RangedAnim : public JUX::ANIMCONTROL {
 public:
  RangedAnim(float s, float e, bool has = true) : ANIMCONTROL(30.0f), start(s), end(e), hasTrack(has) {}
  // Answers only for track 0 of a model that has one. Otherwise it returns 0 and leaves *s and *e
  // unwritten, so a caller has to test the result or preset both values.
  int GetAnimRangeTime(int track, float* s, float* e) override {
    if (track != 0 || !hasTrack) return 0;
    *s = start;
    *e = end;
    return 1;
  }
  float start, end;
  bool hasTrack;
};

TEST(SimpleAnim, LoopsTrackZeroForwardsOrBackwards) {
  struct CASE {
    SIMPLEANIMMODE mode;
    float shown;
  };
  // Ten moves of 0.25 s at speed 1 count 2.5 s. The loop is 2.0 long, so CurValue wraps once to
  // 0.5. Forwards the model shows that 0.5, in reverse it shows 2.0 - 0.5 = 1.5.
  for (CASE c : {CASE{SIMPLEANIMMODE_FORWARD, 0.5f}, CASE{SIMPLEANIMMODE_REVERSE, 1.5f}}) {
    RangedAnim model(0.25f, 2.0f);
    CL_SIMPLEANIM a;
    a.Init(&model, c.mode, 1.0f);
    EXPECT_FLOAT_EQ(a.StartTime, 0.25f);
    EXPECT_FLOAT_EQ(a.EndTime, 2.0f);
    for (int i = 0; i < 10; ++i) a.Move(0.25f);
    EXPECT_NEAR(model.Time, c.shown, 1e-5f) << c.mode;
    // The loop runs from 0, not from the track's start.
    EXPECT_NEAR(a.CurValue, 0.5f, 1e-5f);
  }
}

TEST(SimpleAnim, OffKeepsCountingAndWritesNothing) {
  RangedAnim model(0.0f, 2.0f);
  model.Time = 7.0f;
  CL_SIMPLEANIM a;
  a.Init(&model, SIMPLEANIMMODE_OFF, 2.0f);
  a.Move(0.5f);
  EXPECT_FLOAT_EQ(model.Time, 7.0f);
  EXPECT_FLOAT_EQ(a.CurValue, 1.0f);
  // Changing the mode keeps the count: 0.5 s at speed 2 gave 1.0 while off, and 0.25 s more adds
  // 0.5, so the model goes from its untouched 7.0 to 1.5.
  a.SetMode(SIMPLEANIMMODE_FORWARD);
  a.Move(0.25f);
  EXPECT_FLOAT_EQ(model.Time, 1.5f);
}

TEST(SimpleAnim, WithoutAModelOrTrackNothingBreaks) {
  CL_SIMPLEANIM none;
  EXPECT_EQ(none.Mode, SIMPLEANIMMODE_OFF);
  none.Init(nullptr, SIMPLEANIMMODE_FORWARD, 1.0f);
  EXPECT_EQ(none.GetAnimControlPtr(), nullptr);
  EXPECT_EQ(none.Mode, SIMPLEANIMMODE_OFF);  // a null model is only stored
  none.Move(1.0f);
  EXPECT_FLOAT_EQ(none.CurValue, 0.0f);

  // A model without a track 0 has an empty range: its time stays at 0.
  RangedAnim bare(0.0f, 0.0f, false);
  CL_SIMPLEANIM a;
  a.Init(&bare, 1.0f);
  for (int i = 0; i < 5; ++i) a.Move(0.3f);
  EXPECT_FLOAT_EQ(bare.Time, 0.0f);
}

TEST(TextureAnim, CyclesTheTextureOffsetOnceASecondPerSpeed) {
  struct CASE {
    TEXTUREANIMMODE mode;
    float speed, seconds, offset;
  };
  const CASE cases[] = {
      {TEXTUREANIMMODE_FORWARD, 2.57f, 0.1f, 0.257f},
      {TEXTUREANIMMODE_FORWARD, 1.0f, 1.25f, 0.25f},  // wrapped once
      {TEXTUREANIMMODE_REVERSE, 1.0f, 0.25f, 0.75f},
      {TEXTUREANIMMODE_OFF, 1.0f, 0.25f, 0.0f},
  };
  for (const CASE& c : cases) {
    JUX::OBJECT obj;
    CL_TEXTUREANIM a;
    a.Init(&obj, c.mode, c.speed);
    // Several moves make the offset build up and wrap between calls: 1.25 s goes 0.25, 0.5, 0.75,
    // then 1.0 back to 0, and ends at 0.25. In reverse, 0.25 s leaves 1 - 0.25 = 0.75.
    const int steps = 5;
    for (int i = 0; i < steps; ++i) a.Move(c.seconds / steps);
    EXPECT_NEAR(obj.GetTextureMatrixZOffset(), c.offset, 1e-4f) << c.mode << " " << c.seconds;
    EXPECT_GE(a.CurValue, 0.0f);
    EXPECT_LT(a.CurValue, 1.0f);
  }
  CL_TEXTUREANIM none;
  none.Init(nullptr, 1.0f);
  none.Move(0.5f);
  EXPECT_EQ(none.GetObjectPtr(), nullptr);
}

}  // namespace
