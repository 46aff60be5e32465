// Shared bits of the particle tests: the engine started headless, a model that
// records what reaches it when drawn, and list helpers.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/render/RenderFixture.h"

namespace ptest {

// Records the transform and colour it is drawn with.
class ProbeModel : public JUX::OBJECT {
 public:
  void Render(unsigned int) override {
    draws.push_back({*JUX::gTransformStack->Top(), *JUX::gColorStack->Top(), NodeFlags, GetTextureMatrix()});
  }
  struct DRAW {
    JUX::MATRIX m;
    JUX::VECTOR4 colour;
    u32 flags;
    JUX::MATRIX texture;
  };
  std::vector<DRAW> draws;
};

inline std::vector<CLP_PARTICLE*> Active(const CLP_MANAGER& m) {
  std::vector<CLP_PARTICLE*> v;
  for (CLP_PARTICLE* p = m.pHeadActive; p; p = p->pNextParticle) v.push_back(p);
  return v;
}

inline int FreeCount(const CLP_POOL& pool) {
  int n = 0;
  for (CLP_PARTICLE* p = pool.pHeadInactive; p; p = p->pNextParticle) ++n;
  return n;
}

inline bool Finite(const JUX::VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtest::StartPlatform();
    JUX::RandomInit(1234);
    JUX::gCurrentRenderingViewport = nullptr;
  }
};

}  // namespace ptest
