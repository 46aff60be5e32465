// The favour token: its favour model, the owner's key ring and the motion.
#include <gtest/gtest.h>

#include <cmath>

#include "CommonLib/CL_Trinket.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/widgets/WidgetWorld.h"

namespace {

using widgettest::kFrame;

constexpr float kPi = 3.14159265f;

class Trinket : public ::testing::Test {
 protected:
  void SetUp() override { widgettest::Boot(); }
  // The resident model a holder shows (through its instance wrapper).
  static JUX::NODE* Shown(JUX::OBJECT* holder) {
    if (!holder || !holder->Child()) return nullptr;
    JUX::NODE* c = holder->Child();
    return (c->GetNodeFlags() & JUX::NODEFLAG_INSTANCE) ? c->Child() : c;
  }
  static JUX::NODE* Resident(BCOMMIP id) { return CL_AssetManager->GetAssetObjectDirect(id); }
};

TEST_F(Trinket, ConstructionDrawsSpinHoverAndRateInThatOrder) {
  JUX::RandomInit(1234);
  const float spin = JUX::RandomFS(2 * kPi);
  const float hover = JUX::RandomF(5.969026f);
  const float rate = 2.0f + JUX::RandomFS(0.7f);
  JUX::RandomInit(1234);
  TRINKET t;
  EXPECT_FLOAT_EQ(t.CurRotationZ, spin);
  EXPECT_FLOAT_EQ(t.CurPositionZ, hover);
  EXPECT_FLOAT_EQ(t.CurVelocityZ, rate);
  EXPECT_EQ(t.Mode, TRINKETMODE_NULL);
  EXPECT_EQ(t.GetTrinketID(), -1);
  EXPECT_EQ(t.TrinketColor, -1);
  EXPECT_EQ(t.BCommonKeyRingAsset, BCOMMIP_NULL);
  EXPECT_EQ(t.acTrinket, nullptr);
  ASSERT_NE(t.objParent, nullptr);
  EXPECT_EQ(t.Child(), t.objParent);

  t.Init(7);
  EXPECT_EQ(t.GetTrinketID(), 7);
  EXPECT_EQ(t.Mode, TRINKETMODE_NORMAL);
  EXPECT_FLOAT_EQ(t.ScalePulseSpeed, 2.17f);
  const float q = t.ScalePulseTime * 4;
  EXPECT_FLOAT_EQ(q, std::round(q));
  EXPECT_LE(q, 3.0f);
}

TEST_F(Trinket, ColourHangsTheFavourModelAndOwnerSwapsInTheKeyRing) {
  TRINKET t;
  t.Init(3);
  for (int c = 0; c <= 3; ++c) {
    t.SetTrinketColor(c);
    ASSERT_NE(t.objTrinket, nullptr) << c;
    EXPECT_EQ(Shown(t.objTrinket), Resident(static_cast<BCOMMIP>(BCOMMIP_COMMON_TRINKET00 + c)));
  }
  t.SetTrinketColor(4);  // no such favour: no model
  EXPECT_EQ(t.objTrinket, nullptr);
  EXPECT_EQ(t.TrinketColor, 4);
  t.SetTrinketColor(1);

  t.SetTrinketOwner(CHARIX_DRAVO);
  ASSERT_NE(t.objKeyRing, nullptr);
  EXPECT_EQ(t.BCommonKeyRingAsset, BCOMMIP_COMMON_KEYRING3);
  EXPECT_EQ(Shown(t.objKeyRing), Resident(BCOMMIP_COMMON_KEYRING3));
  EXPECT_FLOAT_EQ(t.objKeyRing->Transform.GetTranslation().z, -108.0f);
  EXPECT_FALSE(t.objTrinket->GetRender());

  // The ring rises 30 a second to -40 and stays; the same owner again leaves it where it is.
  widgettest::Run(&t, 1.0f);
  EXPECT_NEAR(t.fltKeyRingTime, -78.0f, 0.05f);
  t.SetTrinketOwner(CHARIX_DRAVO);
  EXPECT_NEAR(t.objKeyRing->Transform.GetTranslation().z, -78.0f, 0.05f);
  widgettest::Run(&t, 2.0f);
  EXPECT_FLOAT_EQ(t.objKeyRing->Transform.GetTranslation().z, -40.0f);

  // Another owner: a new ring from the bottom.
  t.SetTrinketOwner(CHARIX_TOBRIK);
  EXPECT_EQ(Shown(t.objKeyRing), Resident(BCOMMIP_COMMON_KEYRING0));
  EXPECT_FLOAT_EQ(t.fltKeyRingTime, -108.0f);

  // The favour back on the board: the plain favour again, no ring.
  t.SetTrinketOwner(CHARIX_NONE);
  EXPECT_EQ(t.objKeyRing, nullptr);
  EXPECT_EQ(t.BCommonKeyRingAsset, BCOMMIP_NULL);
  EXPECT_TRUE(t.objTrinket->GetRender());
  // Won again by the same player: that ring again, the favour hidden.
  t.SetTrinketOwner(CHARIX_DRAVO);
  EXPECT_EQ(Shown(t.objKeyRing), Resident(BCOMMIP_COMMON_KEYRING3));
  EXPECT_FALSE(t.objTrinket->GetRender());

  // A new colour removes the ring and shows the favour until an owner is set.
  t.SetTrinketColor(2);
  EXPECT_EQ(t.objKeyRing, nullptr);
  ASSERT_NE(t.objTrinket, nullptr);
  EXPECT_TRUE(t.objTrinket->GetRender());
  EXPECT_EQ(t.objParent->GetNumChildren(), 1);
}

TEST_F(Trinket, SpinsHoversAndPulsesInNormalMode) {
  TRINKET t;
  t.Init(0);
  t.SetTrinketColor(0);
  t.SetTrinketOwner(CHARIX_LUSSA);
  t.ScalePulseTime = 0.0f;
  const float spin0 = t.CurRotationZ;
  float lo = 10, hi = 0;
  for (int f = 0; f < 120; ++f) {
    t.Move(kFrame);
    const float s = t.objParent->Transform.m[0].x;
    lo = std::fmin(lo, s);
    hi = std::fmax(hi, s);
    EXPECT_LT(t.CurPositionZ, 2 * kPi);
    EXPECT_NEAR(t.objTrinket->Transform.GetTranslation().z, 3.0f * std::sin(t.CurPositionZ), 1e-4f);
  }
  EXPECT_NEAR(lo, 0.66f, 1e-3f);
  EXPECT_NEAR(hi, 0.99f, 1e-3f);
  EXPECT_NEAR(t.CurRotationZ - spin0, 2.0f * 0.7853982f, 1e-3f);  // an eighth of a turn a second
  // The ring turns against the favour; its height stays its own.
  const JUX::MATRIX& fav = t.objTrinket->Transform;
  const JUX::MATRIX& ring = t.objKeyRing->Transform;
  EXPECT_NEAR(ring.m[0].x, fav.m[0].x, 1e-4f);
  EXPECT_NEAR(ring.m[0].y, -fav.m[0].y, 1e-4f);
  EXPECT_FLOAT_EQ(ring.GetTranslation().z, -48.0f);
}

TEST_F(Trinket, NullModePulsesAndRaisesTheRingButNeverSpins) {
  TRINKET t;
  t.ScalePulseSpeed = 2.17f;
  t.SetTrinketColor(1);
  t.SetTrinketOwner(CHARIX_ZIKO);
  const float spin = t.CurRotationZ, hover = t.CurPositionZ;
  widgettest::Run(&t, 0.5f);
  EXPECT_EQ(t.CurRotationZ, spin);
  EXPECT_EQ(t.CurPositionZ, hover);
  EXPECT_GT(t.objParent->Transform.m[0].x, 0.66f);
  EXPECT_NEAR(t.fltKeyRingTime, -93.0f, 0.05f);
}

TEST_F(Trinket, DestroyingATokenReleasesItsModels) {
  JUX::NODE* favour = Resident(BCOMMIP_COMMON_TRINKET02);
  JUX::NODE* ring = Resident(BCOMMIP_COMMON_KEYRING5);
  const int favourRefs = favour->GetRefCount(), ringRefs = ring->GetRefCount();
  const int nodes = JUX::NODECount;
  {
    auto* board = new JUX::OBJECT;
    auto* t = new TRINKET;
    *board += t;
    t->Init(5);
    t->SetTrinketColor(2);
    t->SetTrinketOwner(CHARIX_ZIKO);
    EXPECT_EQ(favour->GetRefCount(), favourRefs + 1);
    EXPECT_EQ(ring->GetRefCount(), ringRefs + 1);
    delete board;  // the board's tree goes, the tokens with it
  }
  EXPECT_EQ(favour->GetRefCount(), favourRefs);
  EXPECT_EQ(ring->GetRefCount(), ringRefs);
  EXPECT_EQ(JUX::NODECount, nodes);
}

}  // namespace
