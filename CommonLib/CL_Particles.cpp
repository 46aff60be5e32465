#include "CommonLib/CL_Particles.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Viewport.h"

using JUX::MATRIX;
using JUX::VECTOR3;
using JUX::VECTOR4;

namespace {

bool HasNegative(const VECTOR3& c) { return c.x < 0.0f || c.y < 0.0f || c.z < 0.0f; }

// An index names a usable colour only inside the list and before its end mark.
bool ValidColor(const CLP_TYPE_MINI& t, int i) {
  return i >= 0 && i < CLP_NUMCOLORS && !HasNegative(t.vColors[i]);
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

VECTOR3 RandomBox(const VECTOR3& limit) {
  float x = JUX::LooksRandomFS(limit.x);
  float y = JUX::LooksRandomFS(limit.y);
  float z = JUX::LooksRandomFS(limit.z);
  return VECTOR3(x, y, z);
}

VECTOR3 RandomDirection() {
  float x = JUX::LooksRandomFS(1.0f);
  float y = JUX::LooksRandomFS(1.0f);
  float z = JUX::LooksRandomFS(1.0f);
  return VECTOR3(x, y, z);
}

// The random part of a start position or velocity; the radial kinds give none
// here (they depend on the position and are built by the caller).
VECTOR3 Distribute(CLPB_3DDISTRIBUTION kind, const VECTOR3& limit, float rmin, float rmax) {
  switch (kind) {
    case CLP_BOX:
      return RandomBox(limit);
    case CLP_SPHERE: {
      VECTOR3 d = RandomDirection();
      d.Normalize();
      return d * (rmin + JUX::LooksRandomF(rmax - rmin));
    }
    case CLP_RING: {
      VECTOR3 d = RandomDirection();
      if (limit.x != 0.0f)
        d.x = 0.0f;
      else if (limit.y != 0.0f)
        d.y = 0.0f;
      else if (limit.z != 0.0f)
        d.z = 0.0f;
      d.Normalize();
      return d * (rmin + JUX::LooksRandomF(rmax - rmin));
    }
    case CLP_HEMISPHERE: {
      VECTOR3 d = RandomDirection();
      d.Normalize();
      float r = rmin + JUX::LooksRandomF(rmax - rmin);
      if (JUX::LooksRandom(2) != 0) r = -r;
      VECTOR3 v = d * r;
      for (int i = 0; i < 3; ++i) {
        if (limit[i] != 0.0f) {
          float a = fabsf(v[i]);
          float& c = i == 0 ? v.x : (i == 1 ? v.y : v.z);
          c = limit[i] < 0.0f ? -a : a;
        }
      }
      return v;
    }
    default:
      return VECTOR3();
  }
}

// The factor of a multiplicative speed over dt seconds counted in whole units:
// one multiplication always, more for every further whole unit, and a linear
// part for the rest.
float StepFactor(float speed, float units) {
  float f = speed;
  float k = units - 1.0f;
  while (k >= 1.0f) {
    k -= 1.0f;
    f *= speed;
  }
  if (k > 0.0f) f *= speed < 1.0f ? 1.0f - fabsf(1.0f - speed) * k : 1.0f + fabsf(speed - 1.0f) * k;
  return f;
}

// One of the scale and alpha shapes on a value. The scale only grows or
// shrinks toward a limit it has not reached (gated); alpha always moves. At
// the turns of the pulsing shapes alpha is also set to the limit it crossed.
// Returns 0 when the value's limit kills the particle.
struct SHAPE {
  CLPB_SCALEALPHA* behaviour;
  CLP_SCALEALPHA addOrMult;
  float* speed;
  float lo, hi;
  int kill;
  bool gated;  // scale: test before moving; alpha: snap at turns
};

template <class Apply>
int StepShape(SHAPE s, float test, float dt, Apply apply, float* snapTarget) {
  const float step = fabsf(*s.speed) * dt;
  switch (*s.behaviour) {
    case CLP_UP:
      if (s.gated && !(test < s.hi)) break;
      test = apply(step, 0);
      if (test > s.hi) {
        if (s.kill) return 0;
        apply(s.hi, 2);
        *s.behaviour = CLP_SPEEDONLY;
        *s.speed = 0.0f;
      }
      break;
    case CLP_DOWN:
      if (s.gated && !(test > s.lo)) break;
      test = apply(-step, 0);
      if (test < s.lo) {
        if (s.kill) return 0;
        apply(s.lo, 2);
        *s.behaviour = CLP_SPEEDONLY;
        *s.speed = 0.0f;
      }
      break;
    case CLP_UPDOWN:
    case CLP_UPDOWNR:
      test = apply(step, 0);
      if (test > s.hi) {
        *s.behaviour = *s.behaviour == CLP_UPDOWN ? CLP_DOWN : CLP_DOWNUPR;
        if (snapTarget) apply(s.hi, 2);
      }
      break;
    case CLP_DOWNUP:
    case CLP_DOWNUPR:
      test = apply(-step, 0);
      if (test < s.lo) {
        *s.behaviour = *s.behaviour == CLP_DOWNUP ? CLP_UP : CLP_UPDOWNR;
        if (snapTarget) apply(s.lo, 2);
      }
      break;
    default:
      if (s.addOrMult == CLP_MULTIPLICATIVE)
        apply(StepFactor(*s.speed, dt), 1);
      else
        apply(*s.speed * dt, 0);
      break;
  }
  return 1;
}

// A particle's angle's cosine and sine, kept from the last frame while the
// angle stays (most particles do not spin).
const CLP_TURN& TurnFor(CLP_TURN& t, float a) {
  if (a != t.fAngle) {
    t.fAngle = a;
    sincosf(a, &t.fSin, &t.fCos);
  }
  return t;
}

// A particle's matrices are built in registers, a column of four rows at a
// time, and stored a whole row at once: the products that read them load
// whole rows, and a row written a float at a time would make each such load
// wait for its four stores to land (some third of the particles' drawing).
#if defined(__SSE__)
#define CLP_ROWS_IN_REGISTERS 1
typedef float FLOAT4 __attribute__((vector_size(16)));

FLOAT4 Splat(float v) { return FLOAT4{v, v, v, v}; }

// The columns x, y, z of the four rows (w is never turned).
struct COLUMNS {
  FLOAT4 x, y, z;
};

// The turns of MATRIX::RotateX, RotateY and RotateZ: the same products and
// sums on each row, so the same bits, four rows at once. No turn for an
// angle of zero, as there.
void TurnX(COLUMNS& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const FLOAT4 c = Splat(t.fCos), s = Splat(t.fSin);
  const FLOAT4 y = m.y, z = m.z;
  m.y = y * c - z * s;
  m.z = y * s + z * c;
}

void TurnY(COLUMNS& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const FLOAT4 c = Splat(t.fCos), s = Splat(t.fSin);
  const FLOAT4 x = m.x, z = m.z;
  m.x = x * c + z * s;
  m.z = -x * s + z * c;
}

void TurnZ(COLUMNS& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const FLOAT4 c = Splat(t.fCos), s = Splat(t.fSin);
  const FLOAT4 x = m.x, y = m.y;
  m.x = x * c + y * s;
  m.y = -x * s + y * c;
}

void StoreRow(VECTOR4& row, FLOAT4 v) { _mm_storeu_ps(&row.x, (__m128)v); }

// The diagonal (sx, sy, sz, 1) as columns: the identity scaled, each zero
// staying a positive zero for the positive scales drawn.
COLUMNS Diagonal(float sx, float sy, float sz) {
  return COLUMNS{FLOAT4{sx, 0.0f, 0.0f, 0.0f}, FLOAT4{0.0f, sy, 0.0f, 0.0f}, FLOAT4{0.0f, 0.0f, sz, 0.0f}};
}

// The columns written out as rows (w: 0, 0, 0, 1), with t, when given, added
// to the last row as MATRIX::Translate adds it (its w gains a zero and stays
// 1). Without t nothing is added: a turned zero may be a negative one.
void StoreRows(MATRIX& out, const COLUMNS& c, const VECTOR3* t) {
  __m128 x = (__m128)c.x, y = (__m128)c.y, z = (__m128)c.z, w = _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
  _MM_TRANSPOSE4_PS(x, y, z, w);
  StoreRow(out.m[0], (FLOAT4)x);
  StoreRow(out.m[1], (FLOAT4)y);
  StoreRow(out.m[2], (FLOAT4)z);
  StoreRow(out.m[3], t ? (FLOAT4)w + FLOAT4{t->x, t->y, t->z, 0.0f} : (FLOAT4)w);
}
#else
#define CLP_ROWS_IN_REGISTERS 0
void TurnX(MATRIX& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const float c = t.fCos, s = t.fSin;
  for (int r = 0; r < 4; ++r) {
    float y = m.m[r].y, z = m.m[r].z;
    m.m[r].y = y * c - z * s;
    m.m[r].z = y * s + z * c;
  }
}

void TurnY(MATRIX& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const float c = t.fCos, s = t.fSin;
  for (int r = 0; r < 4; ++r) {
    float x = m.m[r].x, z = m.m[r].z;
    m.m[r].x = x * c + z * s;
    m.m[r].z = -x * s + z * c;
  }
}

void TurnZ(MATRIX& m, CLP_TURN& turn, float a) {
  if (a == 0.0f) return;
  const CLP_TURN& t = TurnFor(turn, a);
  const float c = t.fCos, s = t.fSin;
  for (int r = 0; r < 4; ++r) {
    float x = m.m[r].x, y = m.m[r].y;
    m.m[r].x = x * c + y * s;
    m.m[r].y = -x * s + y * c;
  }
}
#endif

// A particle's own matrix (its scale, its turns unless the billboard turns
// apart, its place) and, for a cheap billboard, its turns apart in R.
void BuildParticleMatrices(CLP_PARTICLE& p, bool cheap, MATRIX& M, MATRIX& R) {
  // A negative scale would mirror the sprite and flip its winding: it is
  // drawn at the smallest scale, as a near-zero one is.
  const VECTOR3& sc = p.vScale;
  const bool drawnScale = sc.x > 0.005f && sc.y > 0.005f && sc.z > 0.005f;
  const float sx = drawnScale ? sc.x : 0.005f, sy = drawnScale ? sc.y : 0.005f, sz = drawnScale ? sc.z : 0.005f;
#if CLP_ROWS_IN_REGISTERS
  COLUMNS m = Diagonal(sx, sy, sz);
  COLUMNS r = Diagonal(1.0f, 1.0f, 1.0f);
  COLUMNS& rot = cheap ? r : m;
  TurnX(rot, p.Turn[0], p.vRotation.x);
  TurnY(rot, p.Turn[1], p.vRotation.y);
  TurnZ(rot, p.Turn[2], p.vRotation.z);
  StoreRows(M, m, &p.vPosition);
  if (cheap) StoreRows(R, r, nullptr);
#else
  M = MATRIX::Identity();
  M.Scale(sx, sy, sz);
  R = MATRIX::Identity();
  MATRIX& rot = cheap ? R : M;
  TurnX(rot, p.Turn[0], p.vRotation.x);
  TurnY(rot, p.Turn[1], p.vRotation.y);
  TurnZ(rot, p.Turn[2], p.vRotation.z);
  M.Translate(p.vPosition);
#endif
}

// The model's texture matrix: the identity slid by the particle's running
// timers, written a row at a time.
void SetParticleTexture(JUX::OBJECT* model, const CLP_PARTICLE& p) {
  const CLP_TYPE_MINI& t = p.Type;
  const float tx = t.fTextureSlideSpeedX != 0.0f ? p.fTextureTimeX : 0.0f;
  const float ty = t.fTextureSlideSpeedY != 0.0f ? p.fTextureTimeY : 0.0f;
  const float tz = t.fAVISpeed != 0.0f ? p.fAVITime : 0.0f;
#if CLP_ROWS_IN_REGISTERS
  MATRIX tex;
  StoreRow(tex.m[0], FLOAT4{1.0f, 0.0f, 0.0f, 0.0f});
  StoreRow(tex.m[1], FLOAT4{0.0f, 1.0f, 0.0f, 0.0f});
  StoreRow(tex.m[2], FLOAT4{0.0f, 0.0f, 1.0f, 0.0f});
  StoreRow(tex.m[3], FLOAT4{tx, ty, tz, 1.0f});
#else
  MATRIX tex = MATRIX::Identity();
  tex.SetTranslation(tx, ty, tz);
#endif
  model->SetTextureMatrix(tex);
}

// The drawing walks a pool of large records (some 540 bytes) in the order
// they were born, not the order they lie in: the lines of the next one that
// the drawing reads (its links and state, then its kind up to the colour
// list) are asked for while this one is drawn.
void PrefetchForDrawing(const CLP_PARTICLE* p) {
#if defined(__GNUC__)
  const char* from = reinterpret_cast<const char*>(p);
  // A byte every 64 touches every line between. The span is the same for
  // every particle: the loop is laid out as its prefetches alone.
  static_assert(std::is_standard_layout_v<CLP_PARTICLE> && std::is_standard_layout_v<CLP_TYPE_MINI>);
  constexpr long kSpan = static_cast<long>(offsetof(CLP_PARTICLE, Type) + offsetof(CLP_TYPE_MINI, vBaseSplineDir));
  const char* to = from + kSpan;
#pragma GCC unroll 16
  for (long at = 0; at < kSpan; at += 64) __builtin_prefetch(from + at);
  __builtin_prefetch(to - 1);
#else
  (void)p;
#endif
}

}  // namespace

// ---- spline ----

VECTOR3 CalculateCSPosParticle(float t, float tension, VECTOR3* p) {
  // The basis depends only on the tension; most kinds share the default, so
  // it is rebuilt only when a different tension comes.
  static float basis[4][4];
  static float builtFor = 9999.0f;
  if (tension != builtFor) {
    const float s = (1.0f - tension) * 0.5f;
    const float rows[4][4] = {{-s, 2.0f - s, s - 2.0f, s},
                              {2.0f * s, s - 3.0f, 3.0f - 2.0f * s, -s},
                              {-s, 0.0f, s, 0.0f},
                              {0.0f, 1.0f, 0.0f, 0.0f}};
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) basis[r][k] = rows[r][k];
    builtFor = tension;
  }
  VECTOR3 c[4];
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) c[r] += p[k] * basis[r][k];
  return c[0] * (t * t * t) + c[1] * (t * t) + c[2] * t + c[3];
}

// ---- particle ----

CLP_PARTICLE::CLP_PARTICLE() : bActive(0), bKilled(1) {}

void CLP_PARTICLE::Setup(VECTOR3& pos, CLP_TYPE& kind, float fraction) {
  // 1. Position.
  vPosition = pos + Distribute(kind.InitPosDistribution, kind.vInitPosRandomLimit, kind.fMinPosRandom,
                               kind.fMaxPosRandom);

  // 2. Velocity.
  vVelocity = kind.vStartBaseVel;
  switch (kind.InitVelDistribution) {
    case CLP_RADIAL:
    case CLP_SPHERERADIAL:
    case CLP_SPHERECONVERGE: {
      VECTOR3 d = kind.InitVelDistribution == CLP_SPHERECONVERGE ? pos - vPosition : vPosition - pos;
      if (kind.InitVelDistribution == CLP_RADIAL) d.z = 0.0f;
      // A particle born on the spawn point has no direction to fly along;
      // Normalize leaves the zero vector, so it gets only the jitter.
      d.Normalize();
      d *= kind.fMinVelRandom + JUX::LooksRandomF(kind.fMaxVelRandom - kind.fMinVelRandom);
      d += RandomBox(kind.vInitVelRandomLimit);
      vVelocity += d;
      break;
    }
    default:
      vVelocity += Distribute(kind.InitVelDistribution, kind.vInitVelRandomLimit, kind.fMinVelRandom,
                              kind.fMaxVelRandom);
      break;
  }

  // 3, 4. Acceleration and the spline's control points.
  vAccel = kind.vStartBaseAccel;
  if (Type.bUseSplines) {
    vPoints[0] = vPoints[1] = VECTOR3();
    vPoints[2] = vPoints[1] + Type.vBaseSplineDir + RandomBox(Type.vSplineRandomLimit);
    vPoints[3] = vPoints[2] + Type.vBaseSplineDir + RandomBox(Type.vSplineRandomLimit);
    vLastSplinePos = vPoints[1];
    fSplineTime = 0.0f;
    iCurPoint = 1;
  } else {
    vLastSplinePos = VECTOR3();
  }

  // 5. Rotation and spin.
  vRotation = kind.vStartBaseRot + RandomBox(kind.vInitRotRandomLimit);
  vSpin = kind.vStartBaseSpin + RandomBox(kind.vInitSpinRandomLimit);

  // 6, 7. Alpha and scale.
  fAlpha = kind.fAlphaStart;
  if (kind.fInitAlphaRandomLimit > 0.0f) fAlpha = Clamp01(fAlpha + JUX::LooksRandomFS(kind.fInitAlphaRandomLimit));
  float s = kind.fScaleStart;
  if (kind.fInitScaleRandomLimit > 0.0f) s += JUX::LooksRandomFS(kind.fInitScaleRandomLimit);
  vScale = VECTOR3(s, s, s);

  // 8. Texture timers.
  fAVITime = fTextureTimeX = fTextureTimeY = 0.0f;

  // 9. Colours: each particle's own list gets its spawn randomness.
  if (Type.bColorShift) {
    int n = 0;
    for (int i = 0; i < CLP_NUMCOLORS; ++i) {
      VECTOR3& c = Type.vColors[i];
      if (kind.fInitColorRandomLimit > 0.0f) {
        if (kind.ColorRandomBehaviour == CLP_BRIGHTNESS) {
          float b = JUX::LooksRandomFS(kind.fInitColorRandomLimit);
          c += VECTOR3(b, b, b);
        } else {
          c += RandomBox(VECTOR3(kind.fInitColorRandomLimit, kind.fInitColorRandomLimit, kind.fInitColorRandomLimit));
        }
      }
      c = VECTOR3(Clamp01(c.x), Clamp01(c.y), Clamp01(c.z));
      ++n;
      if (i + 1 >= CLP_NUMCOLORS || HasNegative(Type.vColors[i + 1])) break;
    }
    if (kind.bStartOnRandomColor) {
      iCurColor = JUX::LooksRandom(n);
      iNextColor = (iCurColor + 1) % n;
    } else {
      iCurColor = 0;
      iNextColor = 1;
    }
    vColor = Type.vColors[iCurColor];
    fColorTime = Type.fTimeBetweenColors;
    if (HasNegative(Type.vColors[1]) || fColorTime < 0.0f) iNextColor = -1;
  } else {
    vColor = VECTOR3(1.0f, 1.0f, 1.0f);
    iCurColor = 0;
    iNextColor = -1;
  }

  // 10. Birth time.
  switch (kind.SpawnBehaviour) {
    case CLP_DELAYED:
      fMyTime = -kind.fSpawnDelayMin;
      break;
    case CLP_EVENSPREAD:
      fMyTime = -(kind.fSpawnDelayMin + fraction * (kind.fSpawnDelayMax - kind.fSpawnDelayMin));
      break;
    case CLP_RANDOMTIME:
      fMyTime = -(kind.fSpawnDelayMin + JUX::LooksRandomF(kind.fSpawnDelayMax - kind.fSpawnDelayMin));
      break;
    default:
      fMyTime = 0.0f;
      break;
  }

  // 11 - 13.
  iFlags[0] = kind.iFlags[0];
  iFlags[1] = kind.iFlags[1];
  fFlags[0] = kind.fFlags[0];
  fFlags[1] = kind.fFlags[1];
  if (kind.pModel) kind.pModel->Transform.SetIdentity();
  bKilled = 0;
  bActive = 1;
}

void CLP_PARTICLE::Move(float dt) {
  fMyTime += dt;
  if (fMyTime < 0.0f) return;
  if (Type.Callback)
    Type.Callback(this, dt);
  else
    MoveBasedOnType(dt);
}

void CLP_PARTICLE::MoveBasedOnType(float dt) {
  CLP_TYPE_MINI& t = Type;

  // 1. Life.
  if (t.fTimeToLive > 0.0f && fMyTime > t.fTimeToLive) bActive = 0;

  // 2, 3. Scale; the limits are tested on x.
  {
    SHAPE s{&t.ScaleBehaviour, t.ScaleAddOrMult, &t.fScaleSpeed, t.fScaleMin, t.fScaleMax, t.bKillOnBadScale, true};
    auto apply = [this](float v, int mode) {
      if (mode == 0)
        vScale += VECTOR3(v, v, v);
      else if (mode == 1)
        vScale *= v;
      else
        vScale = VECTOR3(v, v, v);
      return vScale.x;
    };
    if (!StepShape(s, vScale.x, dt, apply, nullptr)) bActive = 0;
    if (t.bKillOnBadScale && (vScale.x < 0.001f || vScale.y < 0.001f || vScale.z < 0.001f)) bActive = 0;
  }

  // 4, 5. Alpha.
  {
    SHAPE s{&t.AlphaBehaviour, t.AlphaAddOrMult, &t.fAlphaSpeed, t.fAlphaMin, t.fAlphaMax, t.bKillOnBadAlpha, false};
    auto apply = [this](float v, int mode) {
      if (mode == 0)
        fAlpha += v;
      else if (mode == 1)
        fAlpha *= v;
      else
        fAlpha = v;
      return fAlpha;
    };
    if (!StepShape(s, fAlpha, dt, apply, &fAlpha)) bActive = 0;
    if (t.bKillOnBadAlpha && (fAlpha < 0.001f || fAlpha > 1.0f)) bActive = 0;
  }

  // 6. Texture timers, kept in [0, 1].
  auto wrap = [dt](float& timer, float speed) {
    if (speed == 0.0f) return;
    timer += speed * dt;
    timer -= floorf(timer);  // the same as subtracting or adding 1 until inside, in one step
  };
  wrap(fAVITime, t.fAVISpeed);
  wrap(fTextureTimeX, t.fTextureSlideSpeedX);
  wrap(fTextureTimeY, t.fTextureSlideSpeedY);

  // 7. Colour list. Every index is checked against the list's end mark and its
  // ten entries, so a full list of ten never reads past the last one.
  if (t.bColorShift && iNextColor >= 0) {
    const float T = t.fTimeBetweenColors;
    fColorTime -= dt;
    if (fColorTime <= 0.0f) {
      ++iNextColor;
      ++iCurColor;
      fColorTime += T;
      if (!ValidColor(t, iNextColor)) iNextColor = t.bColorCircle ? 0 : -1;
      if (!ValidColor(t, iCurColor)) iCurColor = 0;
    }
    if (iNextColor >= 0) {
      const VECTOR3& c = t.vColors[iCurColor];
      if (fabsf(T) < 1e-6f) {
        vColor = c;
      } else {
        const VECTOR3& n = t.vColors[iNextColor];
        // A frame longer than the interval leaves the time below 0; the fade
        // stops at the next colour instead of overshooting it.
        float f = Clamp01((fColorTime - T) / (0.0f - T));
        vColor = c + (n - c) * f;
      }
    }
  }

  // 8. Spline offset on top of the ballistic motion.
  if (t.bUseSplines && t.fTimeBetweenSplinePoints > 0.0f) {
    vPosition -= vLastSplinePos;
    fSplineTime += dt / t.fTimeBetweenSplinePoints;
    if (fSplineTime > 1.0f) {
      vPoints[0] = vPoints[1];
      vPoints[1] = vPoints[2];
      vPoints[2] = vPoints[3];
      vPoints[3] = vPoints[2] + t.vBaseSplineDir + RandomBox(t.vSplineRandomLimit);
      fSplineTime -= 1.0f;
      ++iCurPoint;
    }
    vLastSplinePos = CalculateCSPosParticle(fSplineTime, t.fSplineTension, vPoints);
    vPosition += vLastSplinePos;
  }

  // 9 - 11. Rotation, velocity with drag in ticks of 1/60 s, position.
  vRotation += vSpin * dt;
  vVelocity += vAccel * dt;
  vVelocity *= StepFactor(t.fDragMultiplier, dt * 60.0f);
  vPosition += vVelocity * dt;

  // 12.
  if (!bActive) Kill();
}

void CLP_PARTICLE::Kill() {
  if (bKilled) return;
  CLP_MANAGER* m = pMyManager;
  if (m) {
    if (pPrevParticle)
      pPrevParticle->pNextParticle = pNextParticle;
    else if (m->pHeadActive == this)
      m->pHeadActive = pNextParticle;
    if (pNextParticle) pNextParticle->pPrevParticle = pPrevParticle;
    pPrevParticle = pNextParticle = nullptr;
    if (m->pMyPool) {
      --m->pMyPool->iNumActive;
      m->pMyPool->Give(this);
    }
  }
  bKilled = 1;
  bActive = 0;
}

// ---- pool ----

CLP_POOL::CLP_POOL(int n) : pParticles(nullptr), iTotalNumParticles(0), pHeadInactive(nullptr), iNumActive(0), iMaxNumActive(0) {
  if (n < 1) n = 1;
  // A pool is made as a minigame starts (1,500 particles, some 0.7 MB): each
  // is a copy of one made once, which the compiler writes in wide stores,
  // where the constructor's member by member was a tenth of the start. The
  // block is the one `new CLP_PARTICLE[n]` would take (no count before it,
  // for nothing needs destroying).
  static_assert(std::is_trivially_copyable_v<CLP_PARTICLE> && std::is_trivially_destructible_v<CLP_PARTICLE>);
  void* block = ::operator new[](sizeof(CLP_PARTICLE) * static_cast<size_t>(n), std::nothrow);
  if (!block) return;  // an empty pool refuses every spawn
  pParticles = static_cast<CLP_PARTICLE*>(block);
  iTotalNumParticles = n;
  const CLP_PARTICLE fresh;
  for (int i = 0; i < n; ++i) {
    CLP_PARTICLE* p = new (&pParticles[i]) CLP_PARTICLE(fresh);
    p->pPrevParticle = i > 0 ? &pParticles[i - 1] : nullptr;
    p->pNextParticle = i + 1 < n ? &pParticles[i + 1] : nullptr;
  }
  pHeadInactive = &pParticles[0];
}

CLP_POOL::~CLP_POOL() { ::operator delete[](pParticles); }

CLP_PARTICLE* CLP_POOL::Take() {
  CLP_PARTICLE* p = pHeadInactive;
  if (!p) return nullptr;
  pHeadInactive = p->pNextParticle;
  if (pHeadInactive) pHeadInactive->pPrevParticle = nullptr;
  p->pNextParticle = p->pPrevParticle = nullptr;
  return p;
}

void CLP_POOL::Give(CLP_PARTICLE* p) {
  p->pPrevParticle = nullptr;
  p->pNextParticle = pHeadInactive;
  if (pHeadInactive) pHeadInactive->pPrevParticle = p;
  pHeadInactive = p;
}

// ---- manager ----

CLP_MANAGER::CLP_MANAGER(int n) {
  Transform.SetIdentity();
  AddWorldTransform();
  if (n >= 1) {
    pMyPool = new (std::nothrow) CLP_POOL(n);
    bCreatedPool = pMyPool != nullptr;
  }
}

CLP_MANAGER::CLP_MANAGER(CLP_POOL* pool) {
  Transform.SetIdentity();
  AddWorldTransform();
  pMyPool = pool;
}

CLP_MANAGER::~CLP_MANAGER() {
  KillAll();
  if (bCreatedPool) delete pMyPool;
  pMyPool = nullptr;
}

void CLP_MANAGER::SetPool(CLP_POOL* pool, int own) {
  if (pool != pMyPool) {
    KillAll();
    if (bCreatedPool) delete pMyPool;
  }
  pMyPool = pool;
  bCreatedPool = own && pool;
}

CLP_PARTICLE* CLP_MANAGER::Spawn(CLP_TYPE& kind, VECTOR3 pos, int count) {
  CLP_PARTICLE* last = nullptr;
  if (!pMyPool || count <= 0) return nullptr;
  for (int i = 0; i < count; ++i) {
    CLP_PARTICLE* p = pMyPool->Take();
    if (!p) continue;  // pool exhausted: this one is simply not spawned
    p->pNextParticle = pHeadActive;
    p->pPrevParticle = nullptr;
    if (pHeadActive) pHeadActive->pPrevParticle = p;
    pHeadActive = p;
    p->Type = static_cast<const CLP_TYPE_MINI&>(kind);
    p->pMyManager = this;
    p->Setup(pos, kind, static_cast<float>(i) / static_cast<float>(count));
    if (++pMyPool->iNumActive > pMyPool->iMaxNumActive) pMyPool->iMaxNumActive = pMyPool->iNumActive;
    last = p;
  }
  return last;
}

void CLP_MANAGER::KillAll() {
  while (pHeadActive) pHeadActive->Kill();
}

void CLP_MANAGER::KillAllOfType(int tag) {
  for (CLP_PARTICLE* p = pHeadActive; p;) {
    CLP_PARTICLE* next = p->pNextParticle;
    if (p->iFlags[0] == tag) p->Kill();
    p = next;
  }
}

void CLP_MANAGER::Move(float dt) {
  if (CL_GameInfo && CL_GameInfo->PauseFlags == PAUSEMODE_PAUSED) return;
  for (CLP_PARTICLE* p = pHeadActive; p;) {
    CLP_PARTICLE* next = p->pNextParticle;
    p->Move(dt);
    p = next;
  }
}

// One camera-facing matrix for the whole manager this frame.
const MATRIX& CLP_MANAGER::FacingTurn(const MATRIX& world) {
  VECTOR3 d(0.0f, 1.0f, 0.0f);
  if (JUX::gCurrentRenderingViewport && JUX::gCurrentRenderingViewport->Camera) {
    const JUX::CAMERA* cam = JUX::gCurrentRenderingViewport->Camera;
    d = cam->LookVector - cam->Position;
  }
  MATRIX turn = world;
  turn.SetTranslation(0.0f, 0.0f, 0.0f);
  // Compared bit for bit: the same inputs give the same turn.
  if (bFacingKept && std::memcmp(&d, &FacingDir, sizeof d) == 0 && std::memcmp(&turn, &FacingFrom, sizeof turn) == 0)
    return Facing;
  FacingDir = d;
  FacingFrom = turn;
  if (world(0, 0) != 1.0f || world(1, 1) != 1.0f || world(2, 2) != 1.0f) {
    turn.FullInvert();
    d = turn.MulNoTrans(d);
  }
  Facing = MATRIX::Identity();
  Facing.RotateX(atan2f(d.z, sqrtf(d.x * d.x + d.y * d.y)));
  Facing.RotateZ(atan2f(d.x, d.y));
  bFacingKept = true;
  return Facing;
}

void CLP_MANAGER::Render(unsigned int rflags) {
  JUX::gTransformStack->PushMultiply(Transform);
  const MATRIX world = *JUX::gTransformStack->Top();
  if (WorldTransform) *WorldTransform = world;
  if (!pHeadActive) {
    JUX::gTransformStack->Pop();
    return;
  }

  const MATRIX& B = FacingTurn(world);

  for (CLP_PARTICLE* p = pHeadActive; p; p = p->pNextParticle) {
    if (p->pNextParticle) PrefetchForDrawing(p->pNextParticle);
    if (p->fMyTime < 0.0f) continue;
    const CLP_TYPE_MINI& t = p->Type;
    JUX::OBJECT* model = t.pModel;
    if (!model) continue;

    const bool cheap = (model->NodeFlags & JUX::NODEFLAG_BILLBOARD) && t.bUseCheapBillboard;
    MATRIX M, R;
    BuildParticleMatrices(*p, cheap, M, R);
    SetParticleTexture(model, *p);

    // Pushed as it stands: a particle ignores fades applied above its manager.
    const VECTOR3 c = t.bColorShift ? p->vColor : VECTOR3(1.0f, 1.0f, 1.0f);
    JUX::gColorStack->Push(VECTOR4(c, p->fAlpha));
    if (t.fZSortBias != 0.0f) model->ZSortBias = t.fZSortBias;

    if (cheap) {
      model->ClearNodeFlags(JUX::NODEFLAG_BILLBOARD);
      JUX::gTransformStack->PushMultiply(M);
      JUX::gTransformStack->PushMultiply(B);
      JUX::gTransformStack->PushMultiply(R);
      model->Render(rflags);
      JUX::gTransformStack->Pop();
      JUX::gTransformStack->Pop();
      JUX::gTransformStack->Pop();
      model->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);
    } else {
      JUX::gTransformStack->PushMultiply(M);
      model->Render(rflags);
      JUX::gTransformStack->Pop();
    }
    JUX::gColorStack->Pop();
  }
  JUX::gTransformStack->Pop();
}

// ---- emitter ----

CLP_EMITTER::CLP_EMITTER() {
  Transform.SetIdentity();
  AddWorldTransform();
  pManager = new CLP_MANAGER(0);
  if (pManager) *this += pManager;
}

// The manager is a child and goes with the node's children.
CLP_EMITTER::~CLP_EMITTER() {}

void CLP_EMITTER::UsePool(CLP_POOL* pool) {
  if (pManager) pManager->SetPool(pool, 0);
}

void CLP_EMITTER::MakeNewPool(int n) {
  if (pManager) pManager->SetPool(new (std::nothrow) CLP_POOL(n), 1);
}

void CLP_EMITTER::Setup(CLP_TYPE kind, VECTOR3 offset, float delay) {
  Type = kind;
  vOffset = offset;
  fEmitDelay = delay;
}

void CLP_EMITTER::SetActive(int on) {
  if (!bActive) fTimer = fEmitDelayStart;
  bActive = on;
}

void CLP_EMITTER::Move(float dt) {
  if (!bActive) return;
  fTimer += dt;
  // A delay of 0 would never bring the timer down: such an emitter makes
  // nothing. An interval that the random change makes non-positive falls back
  // to the plain delay, so the loop always ends.
  if (fEmitDelay > 0.0f) {
    while (fTimer > fEmitDelay) {
      if (pManager) pManager->Spawn(Type, vOffset, 1);
      float step = fEmitDelay + JUX::LooksRandomFS(fEmitDelayRandom);
      if (!(step > 0.0f)) step = fEmitDelay;
      fTimer -= step;
    }
  } else {
    fTimer = 0.0f;
  }
  if (pManager) pManager->Move(dt);
}

void CLP_EMITTER::Render(unsigned int rflags) {
  JUX::gTransformStack->PushMultiply(Transform);
  if (WorldTransform) *WorldTransform = *JUX::gTransformStack->Top();
  if (bActive && pManager) pManager->Render(rflags);
  JUX::gTransformStack->Pop();
}
