/*
 * Runs a fixed pool of particles, allocated once by the constructor and reused as they die. Move
 * emits into dead records first, then advances every live one, so a newborn is moved by the full
 * dt in that same call. Render draws the model once per live record. Emit and Move keep Count in
 * step with the records' Flags.
 */
#include "Vorl3d/Vorl3d/Emitter.h"

#include <cmath>
#include <new>

#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

const RTTI EMITTER::m_RTTI = {"EMITTER", &NODE::m_RTTI};

namespace {
constexpr float kTwoPi = 6.2831853f;

// A height z and an angle round the axis make a unit vector: z = 0.6 leaves a radius of 0.8. The
// clamp keeps rounding from handing sqrtf a negative.
VECTOR3 RandomDirection() {
  float z = RandomFS(1.0f);
  float a = RandomF(kTwoPi);
  float r = sqrtf(fmaxf(0.0f, 1.0f - z * z));
  return VECTOR3(r * cosf(a), r * sinf(a), z);
}
}  // namespace

EMITTER::EMITTER(int max, NODE* model)
    : Particle(nullptr), RateTimer(0), Max(max > 0 ? max : 0), Flags(0), Count(0), Transform(MATRIX::Identity()),
      Model(model) {
  if (Max > 0) {
    Particle = new (std::nothrow) PARTICLE[Max];
    // With Max at zero, the loops over the records never touch the null array.
    if (!Particle) Max = 0;
    for (int i = 0; i < Max; ++i) Particle[i] = PARTICLE{};
  }
}

const RTTI* EMITTER::GetRTTI() const { return &m_RTTI; }

EMITTER::~EMITTER() { delete[] Particle; }

unsigned int EMITTER::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&Max), sizeof Max);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&Flags), sizeof Flags);
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(&Transform), sizeof Transform);
}

int EMITTER::Emit() {
  PARTICLE* p = nullptr;
  for (int i = 0; i < Max; ++i) {
    if (!Particle[i].Flags) {
      p = &Particle[i];
      break;
    }
  }
  if (!p) return 0;

  p->Life = Life + RandomF(LifeVar);
  p->Size = Size + RandomF(SizeVar);
  p->ddPosition = ddPosition;
  p->FadeTime = FadeTime;
  p->StartAlpha = Alpha;
  p->Alpha = Alpha;

  const VECTOR3 origin = Transform.GetTranslation();
  // Cone wins over sphere, and sphere over cylinder, when several bits are set.
  if (Flags & EMITTERFLAG_CONE) {
    VECTOR3 v(0, 0, Speed + RandomF(SpeedVar));
    v.RotateY(OffAxis + RandomFS(OffAxisVar));
    v.RotateZ(OffPlane + RandomFS(OffPlaneVar));
    p->Position = origin;
    p->dPosition = v;
  } else {
    VECTOR3 start;
    if (Flags & EMITTERFLAG_SPHERE) {
      start = RandomDirection() * RandomF(XSize);
    } else if (Flags & EMITTERFLAG_CYLINDER) {
      float a = RandomF(kTwoPi);
      float r = RandomF(XSize);
      start = VECTOR3(r * cosf(a), r * sinf(a), RandomF(ZSize));
    } else {
      start = VECTOR3(RandomF(XSize), RandomF(YSize), RandomF(ZSize));
    }
    p->Position = start + origin;
    p->dPosition = (Flags & EMITTERFLAG_RANDOMDIR) ? RandomDirection() * (Speed + RandomF(SpeedVar)) : dPosition;
  }
  p->Flags = 1;
  ++Count;
  return 1;
}

void EMITTER::Move(float dt) {
  if (Flags & EMITTERFLAG_EMITTING) {
    if (Flags & EMITTERFLAG_FILL) {
      while (Count < Max && Emit()) {
      }
    } else if (Rate > 0.0f) {
      // A rate of zero or below emits nothing rather than loop for ever; a long
      // frame emits at most one particle a record.
      RateTimer += dt;
      int emitted = 0;
      while (RateTimer > Rate && emitted <= Max) {
        Emit();
        RateTimer -= Rate;
        ++emitted;
      }
      // Drops the whole intervals left over but keeps the fraction: 0.37 at a Rate of 0.1 leaves
      // about 0.07.
      if (RateTimer > Rate) RateTimer = fmodf(RateTimer, Rate);
    }
  }

  for (int i = 0; i < Max; ++i) {
    PARTICLE& p = Particle[i];
    if (!p.Flags) continue;
    // Uses the velocity from before this step, so it must come ahead of the velocity update.
    p.Position += p.dPosition * dt + p.ddPosition * (dt * dt * 0.5f);
    p.dPosition += p.ddPosition * dt;
    p.Life -= dt;
    if (p.Life <= 0.0f) {
      p.Flags = 0;
      --Count;
      continue;
    }
    // Linear fade: with StartAlpha 0.8 and FadeTime 2, a Life of 0.5 gives 0.2.
    if (p.FadeTime > 0.0f && p.Life < p.FadeTime) p.Alpha = p.StartAlpha * p.Life / p.FadeTime;
  }
}

void EMITTER::Render(unsigned int rflags) {
  if (!Model) return;
  for (int i = 0; i < Max; ++i) {
    const PARTICLE& p = Particle[i];
    if (!p.Flags) continue;
    MATRIX local = Transform;
    local.Scale(p.Size);
    // Replaces the emitter's translation, which Emit already added to Position; adding it again
    // would count it twice.
    local.SetTranslation(p.Position);
    gTransformStack->PushMultiply(local);
    gWorldTransform = *gTransformStack->Top();
    const bool faded = p.Alpha < 1.0f;
    if (faded) gColorStack->PushMultiply(VECTOR4(1.0f, 1.0f, 1.0f, p.Alpha));
    Model->Render(rflags);
    if (faded) gColorStack->Pop();
    gTransformStack->Pop();
  }
}

}  // namespace JUX
