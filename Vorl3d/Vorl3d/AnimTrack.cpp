/*
 * Turns the published clock into a node's local matrix. ConstructMatrix picks the two tracks the
 * clock names, PrepareClock wraps the times and decides from the blend weight which tracks count,
 * and Resolve evaluates those at their times. Spline tracks give Euler angles from cubic segments,
 * while position-and-quaternion tracks interpolate between neighbouring keys. Wrapped times are
 * written back to the globals, so nodes posed later in the same controller's scope start from
 * them.
 */
#include "Vorl3d/Vorl3d/AnimTrack.h"

#include <cmath>

namespace JUX {

float gAnimTime0 = 0.0f;
float gAnimTime1 = 0.0f;
int gAnimTrack0 = 0;
int gAnimTrack1 = 0;
float gAnimBlend = 0.0f;
unsigned int gAnimTimeFixed = 0;

const RTTI ANIMTRACKBASE::m_RTTI = {"ANIMTRACKBASE", nullptr};
const RTTI ANIMTRACKSPLINE::m_RTTI = {"ANIMTRACKSPLINE", &ANIMTRACKBASE::m_RTTI};
const RTTI ANIMTRACKPQ::m_RTTI = {"ANIMTRACKPQ", &ANIMTRACKBASE::m_RTTI};

namespace {
constexpr float kBlendLow = 1e-6f;
constexpr float kBlendHigh = 0.999999f;

// The largest i with Time[i] < t (strictly), 0 when there is none; the last
// key starts no segment, so it falls back to segment 0.
template <class KEY>
int FindSegment(const KEY* keys, int n, float t) {
  // With keys at 0, 1 and 2, t = 1 gives segment 0, t = 1.5 gives 1, and t = 2.5 finds the last
  // key and so gives 0.
  int lo = 0, hi = n - 1, found = 0;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (keys[mid].Time < t) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found == n - 1 ? 0 : found;
}

VECTOR3 Cubic(const ANIMKEYSPLINE& k, float t) {
  float d = t - k.Time;
  return k.Value + k.AFactor * d + k.BFactor * (d * d) + k.CFactor * (d * d * d);
}

void SplineMatrix(MATRIX& m, const VECTOR3& pos, const VECTOR3& rot) {
  // Rotations do not commute, so changing the order of these calls would change poses that turn
  // about more than one axis.
  m.SetIdentity();
  m.RotateX(rot.x);
  m.RotateY(rot.y);
  m.RotateZ(rot.z);
  m.SetTranslation(pos);
}

void PQMatrix(MATRIX& m, const VECTOR3& pos, const QUATERNION& q) {
  m.MakeFromQuaternion(q);
  m.SetTranslation(pos);
}

// Wraps the published times for the scope once; which tracks are read depends
// on the blend.
enum class Use { A, B, Both };
Use PrepareClock(ANIMTRACKBASE* a, ANIMTRACKBASE* b) {
  if (gAnimBlend < kBlendLow) {
    // The flag stays 0 when this track has no length, so the next node in the scope tries again
    // with its own track.
    if (!gAnimTimeFixed) gAnimTimeFixed = static_cast<unsigned int>(Anim_FixTime(a, gAnimTime0));
    return Use::A;
  }
  if (gAnimBlend > kBlendHigh) {
    if (!gAnimTimeFixed) gAnimTimeFixed = static_cast<unsigned int>(Anim_FixTime(b, gAnimTime1));
    return Use::B;
  }
  // When a has no length, && stops before b, the second time stays unwrapped and the flag stays 0.
  if (!gAnimTimeFixed) gAnimTimeFixed = Anim_FixTime(a, gAnimTime0) && Anim_FixTime(b, gAnimTime1) ? 1u : 0u;
  return Use::Both;
}
}  // namespace

// Base class.

const RTTI* ANIMTRACKBASE::GetRTTI() const { return &m_RTTI; }
ANIMTRACKBASE::~ANIMTRACKBASE() = default;
ANIMTRACKBASE* ANIMTRACKBASE::GetTrack(int) { return this; }
float ANIMTRACKBASE::GetEndTime(int n) { return GetTrack(n)->EndTime; }
void ANIMTRACKBASE::ConstructMatrix(MATRIX&, VECTOR3&) {}
void ANIMTRACKBASE::DeleteArray() { delete[] this; }

// Spline tracks.

const RTTI* ANIMTRACKSPLINE::GetRTTI() const { return &m_RTTI; }

ANIMTRACKSPLINE::~ANIMTRACKSPLINE() {
  delete[] PKey;
  delete[] RKey;
}

// Pointer arithmetic steps by the size of the static class, so each track class needs its own
// version. The index is not checked.
ANIMTRACKBASE* ANIMTRACKSPLINE::GetTrack(int n) { return this + n; }
float ANIMTRACKSPLINE::GetEndTime(int n) { return (this + n)->EndTime; }
// Overridden because delete[] through a base pointer to an array of a derived class is undefined;
// here the static type matches the allocation.
void ANIMTRACKSPLINE::DeleteArray() { delete[] this; }

void ANIMTRACKSPLINE::Resolve(VECTOR3& pos, VECTOR3& rot, float t) {
  // Rotation, starting from the segment used last.
  const int nr = NumRKeys;
  if (nr == 0) {
    rot = VECTOR3(0, 0, 0);
  } else if (nr == 1) {
    rot = RKey[0].Value;
  } else {
    int seg = -1;
    const int i = LastRIdx;
    if (i < nr) {
      // Playback mostly stays in the last segment or enters the next, so both are tried before a
      // search. A time equal to a key takes the segment starting there, whereas FindSegment takes
      // the one before: with keys at 0 to 5 and t = 1, a last index of 1 gives segment 1, but 3
      // gives 0.
      if (i + 1 < nr && t >= RKey[i].Time && t < RKey[i + 1].Time) {
        seg = i;
      } else if (i + 2 < nr && t >= RKey[i + 1].Time && t < RKey[i + 2].Time) {
        seg = i + 1;
      } else if (t < RKey[i].Time && t < RKey[1].Time) {
        seg = 0;
      }
    }
    if (seg < 0) seg = FindSegment(RKey, nr, t);
    LastRIdx = static_cast<u16>(seg);
    rot = Cubic(RKey[seg], t);
  }

  // Position.
  const int np = NumPKeys;
  if (np == 0) {
    pos = VECTOR3(0, 0, 0);
  } else if (np == 1) {
    pos = PKey[0].Value;
  } else {
    int seg = FindSegment(PKey, np, t);
    LastPIdx = static_cast<u16>(seg);
    pos = Cubic(PKey[seg], t);
  }
}

void ANIMTRACKSPLINE::ConstructMatrix(MATRIX& m, VECTOR3& rot) {
  // The casts hold because an array has tracks of one class. Track numbers are not checked here,
  // so the caller must rule out those the array lacks.
  ANIMTRACKSPLINE* a = static_cast<ANIMTRACKSPLINE*>(GetTrack(gAnimTrack0));
  ANIMTRACKSPLINE* b = static_cast<ANIMTRACKSPLINE*>(GetTrack(gAnimTrack1));
  VECTOR3 pos;
  switch (PrepareClock(a, b)) {
    case Use::A:
      a->Resolve(pos, rot, gAnimTime0);
      break;
    case Use::B:
      b->Resolve(pos, rot, gAnimTime1);
      break;
    case Use::Both: {
      VECTOR3 posA, rotA, posB, rotB;
      a->Resolve(posA, rotA, gAnimTime0);
      b->Resolve(posB, rotB, gAnimTime1);
      pos = posA + (posB - posA) * gAnimBlend;
      // Angles blend component by component, not by the shorter way round: 0.1 and 6.1 at weight
      // 0.5 give 3.1.
      rot = rotA + (rotB - rotA) * gAnimBlend;
      break;
    }
  }
  SplineMatrix(m, pos, rot);
}

// Position-and-quaternion tracks.

const RTTI* ANIMTRACKPQ::GetRTTI() const { return &m_RTTI; }
ANIMTRACKPQ::~ANIMTRACKPQ() { delete[] AnimKey; }
ANIMTRACKBASE* ANIMTRACKPQ::GetTrack(int n) { return this + n; }
float ANIMTRACKPQ::GetEndTime(int n) { return (this + n)->EndTime; }
void ANIMTRACKPQ::DeleteArray() { delete[] this; }

void ANIMTRACKPQ::Resolve(VECTOR3& pos, QUATERNION& q, float t) {
  const int n = NumAnimKeys;
  if (n == 0 || !AnimKey) {
    // An empty track (the loader can make one): the identity pose.
    pos = VECTOR3(0, 0, 0);
    q = QUATERNION(0, 0, 0, 1);
    return;
  }
  if (n == 1) {
    pos = AnimKey[0].Pos;
    q = AnimKey[0].Quat;
    return;
  }
  const float last = AnimKey[n - 1].Time;
  // The scope's time was wrapped to the length of one node's track, and this one may be shorter.
  // With a last key at 2, t = 5 becomes 1 and t = 2 becomes 0.
  if (t >= last && last > 0.0f) t = fmodf(t, last);
  // FindSegment does not return the last key when there are two or more, so i + 1 stays inside the
  // array.
  const int i = FindSegment(AnimKey, n, t);
  const ANIMKEYPQ& k0 = AnimKey[i];
  const ANIMKEYPQ& k1 = AnimKey[i + 1];
  const float span = k1.Time - k0.Time;
  // Keys at 1 and 3 with t = 1.5 give f = 0.25. Two keys at the same time would divide by zero, so
  // the first is used.
  const float f = span != 0.0f ? (t - k0.Time) / span : 0.0f;
  pos = k0.Pos + (k1.Pos - k0.Pos) * f;
  q = k0.Quat.Slerp(k1.Quat, f);
}

void ANIMTRACKPQ::ConstructMatrix(MATRIX& m, VECTOR3&) {
  ANIMTRACKPQ* a = static_cast<ANIMTRACKPQ*>(GetTrack(gAnimTrack0));
  ANIMTRACKPQ* b = static_cast<ANIMTRACKPQ*>(GetTrack(gAnimTrack1));
  VECTOR3 pos;
  QUATERNION q;
  switch (PrepareClock(a, b)) {
    case Use::A:
      a->Resolve(pos, q, gAnimTime0);
      break;
    case Use::B:
      b->Resolve(pos, q, gAnimTime1);
      break;
    case Use::Both: {
      VECTOR3 posA, posB;
      QUATERNION qA, qB;
      a->Resolve(posA, qA, gAnimTime0);
      b->Resolve(posB, qB, gAnimTime1);
      // q and -q are the same rotation; flipping one when the dot product is negative makes the
      // blend take the shorter arc.
      if (qA.Dot(qB) < 0.0f) qB = -qB;
      pos = posA + (posB - posA) * gAnimBlend;
      q = qA.Slerp(qB, gAnimBlend);
      break;
    }
  }
  PQMatrix(m, pos, q);
}

}  // namespace JUX

int Anim_FixTime(JUX::ANIMTRACKBASE* track, float& t) {
  const float end = track->EndTime;
  // Written as a negation so that a NaN length is refused as well.
  if (!(end > 0.0f)) return 0;
  if (t < end) return 1;
  // Whole turns dropped with truncf rather than an int cast, which would
  // overflow for very long times.
  const float turns = t / end;
  // With end = 2 and t = 5, turns is 2.5 and t becomes 1; t equal to end becomes 0.
  t = end * (turns - truncf(turns));
  return 1;
}
