#include <gtest/gtest.h>

#include "Vorl3d/Vorl3d/Emitter.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

using JUX::EMITTER;
using JUX::NODE;

namespace {
class CountingModel : public NODE {
 public:
  void Render(unsigned int) override {
    ++renders;
    lastAlpha = JUX::gColorStack->Top()->a;
    lastPos = JUX::gWorldTransform.GetTranslation();
  }
  int renders = 0;
  float lastAlpha = 0;
  JUX::VECTOR3 lastPos;
};

// Counts from the records themselves, so a test can hold the result against the emitter's own
// Count.
int Alive(const EMITTER& e) {
  int n = 0;
  for (int i = 0; i < e.Max; ++i) n += e.Particle[i].Flags != 0;
  return n;
}
}  // namespace

TEST(Emitter, EmitsAtTheRateMovesAndDies) {
  JUX::InitRenderStacks();
  JUX::RandomInit(0xDEADBEEF);
  CountingModel model;
  EMITTER e(8, &model);
  EXPECT_TRUE(e._IsA(&EMITTER::m_RTTI));
  e.Flags = JUX::EMITTERFLAG_EMITTING;
  e.Rate = 0.1f;
  e.Life = 1.0f;
  e.FadeTime = 0.5f;
  e.dPosition = JUX::VECTOR3(0, 0, 2);
  e.Transform.SetTranslation(5, 0, 0);
  e.Move(0.25f);  // two particles due
  EXPECT_EQ(Alive(e), 2);
  EXPECT_EQ(e.Count, 2);
  // Stops new emission only; the two live particles go on moving and ageing.
  e.Flags = 0;
  e.Move(0.5f);  // now 0.25 s of life left: fading
  EXPECT_EQ(Alive(e), 2);
  e.Render(0);
  EXPECT_EQ(model.renders, 2);
  // 0.25 s left over a FadeTime of 0.5 s gives alpha 0.5.
  EXPECT_NEAR(model.lastAlpha, 0.5f, 1e-4f);
  EXPECT_NEAR(model.lastPos.x, 5.0f, 1e-5f);
  EXPECT_GT(model.lastPos.z, 1.0f);
  e.Move(1.0f);
  EXPECT_EQ(Alive(e), 0);
  EXPECT_EQ(e.Count, 0);
}

TEST(Emitter, ZeroRateAndLongFramesAreBounded) {
  EMITTER e(4, nullptr);
  e.Flags = JUX::EMITTERFLAG_EMITTING;
  e.Life = 100.0f;
  e.Rate = 0.0f;
  e.Move(1.0f);  // must return: nothing is emitted without a rate
  EXPECT_EQ(Alive(e), 0);
  e.Rate = -1.0f;
  e.Move(1.0f);
  EXPECT_EQ(Alive(e), 0);
  e.Rate = 1e-9f;
  // Life must outlast the 1000 s step, or the particles could expire within it.
  e.Life = 1e9f;
  e.Move(1e3f);  // a huge backlog fills the records and is dropped
  EXPECT_EQ(Alive(e), 4);
  EXPECT_LE(e.RateTimer, e.Rate);
  EXPECT_EQ(e.Emit(), 0);  // every record alive
  e.Render(0);             // no model: nothing to draw

  EMITTER fill(3, nullptr);
  fill.Flags = JUX::EMITTERFLAG_EMITTING | JUX::EMITTERFLAG_FILL;
  fill.Move(0.01f);
  EXPECT_EQ(Alive(fill), 3);

  EMITTER none(0, nullptr);
  none.Flags = JUX::EMITTERFLAG_EMITTING;
  none.Move(1.0f);
  EXPECT_EQ(none.Emit(), 0);
}

TEST(Emitter, StartShapesStayInTheirVolumes) {
  JUX::RandomInit(1);
  EMITTER e(64, nullptr);
  e.Life = 10;
  e.XSize = 2;
  e.ZSize = 3;
  e.Flags = JUX::EMITTERFLAG_SPHERE;
  // No Move runs between emissions, so particles keep their start positions and fill the records
  // in order, 0 to 19 here.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(e.Emit(), 1);
  for (int i = 0; i < 20; ++i) EXPECT_LE(e.Particle[i].Position.Length(), 2.0f + 1e-5f);
  e.Flags = JUX::EMITTERFLAG_CYLINDER | JUX::EMITTERFLAG_RANDOMDIR;
  e.Speed = 4;
  for (int i = 20; i < 40; ++i) ASSERT_EQ(e.Emit(), 1);
  for (int i = 20; i < 40; ++i) {
    const JUX::PARTICLE& p = e.Particle[i];
    // Squared radius: XSize 2 gives 4.
    EXPECT_LE(p.Position.x * p.Position.x + p.Position.y * p.Position.y, 4.0f + 1e-4f);
    EXPECT_GE(p.Position.z, 0.0f);
    EXPECT_LE(p.Position.z, 3.0f);
    EXPECT_NEAR(p.dPosition.Length(), 4.0f, 1e-4f);
  }
  e.Flags = JUX::EMITTERFLAG_CONE;
  e.OffAxis = 1.5707964f;  // straight out along +X
  ASSERT_EQ(e.Emit(), 1);
  // Speed is still 4 from the cylinder case, so all of it lies along X.
  EXPECT_NEAR(e.Particle[40].dPosition.x, 4.0f, 1e-4f);
  EXPECT_NEAR(e.Particle[40].dPosition.z, 0.0f, 1e-4f);
}
