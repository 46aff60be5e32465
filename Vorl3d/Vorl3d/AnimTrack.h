// Keyed animation tracks. A node's tracks are one array of a single track class
// (all spline or all position-and-quaternion); track n is element n, reached
// through the virtual GetTrack so that the array can be used through a pointer
// to the base class. Tracks are not scene nodes.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Quaternion.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

// One cubic segment: from Time on, Value + A d + B d^2 + C d^3 with d = t - Time.
struct ANIMKEYSPLINE {
  float Time;
  VECTOR3 Value;
  VECTOR3 AFactor;
  VECTOR3 BFactor;
  VECTOR3 CFactor;
};

struct ANIMKEYPQ {
  float Time;
  VECTOR3 Pos;
  QUATERNION Quat;
};

// The clock a controller publishes to the animated nodes below it; saved and
// restored around each controller's subtree so that controllers nest.
extern float gAnimTime0;
extern float gAnimTime1;
extern int gAnimTrack0;
extern int gAnimTrack1;
extern float gAnimBlend;
extern unsigned int gAnimTimeFixed;  // 0 until the scope's times have been wrapped

enum : u8 { ANIMTRACKTYPE_PQ = 0, ANIMTRACKTYPE_SPLINE = 1 };

class ANIMTRACKBASE {
 public:
  static const RTTI m_RTTI;

  ANIMTRACKBASE() = default;
  virtual const RTTI* GetRTTI() const;
  virtual ~ANIMTRACKBASE();
  virtual ANIMTRACKBASE* GetTrack(int n);  // element n of the array
  virtual float GetEndTime(int n);         // EndTime of element n
  // m (and for spline tracks rot) become the pose at the published clock; the
  // base class has no tracks and leaves both as they are.
  virtual void ConstructMatrix(MATRIX& m, VECTOR3& rot);
  // Destroys the whole array this track heads (allocated with new[] of the
  // track's own class).
  virtual void DeleteArray();

  float EndTime = 0.0f;  // time of the last key; 0 for an empty track
  u8 Type = ANIMTRACKTYPE_PQ;
};

class ANIMTRACKSPLINE : public ANIMTRACKBASE {
 public:
  static const RTTI m_RTTI;

  ANIMTRACKSPLINE() { Type = ANIMTRACKTYPE_SPLINE; }
  const RTTI* GetRTTI() const override;
  ~ANIMTRACKSPLINE() override;  // frees the key arrays (allocated with new[])
  ANIMTRACKBASE* GetTrack(int n) override;
  float GetEndTime(int n) override;
  void ConstructMatrix(MATRIX& m, VECTOR3& rot) override;
  void DeleteArray() override;

  void Resolve(VECTOR3& pos, VECTOR3& rot, float t);

  ANIMKEYSPLINE* PKey = nullptr;
  ANIMKEYSPLINE* RKey = nullptr;
  u16 NumPKeys = 0;
  u16 NumRKeys = 0;
  u16 LastPIdx = 0;
  u16 LastRIdx = 0;  // rotation segment used last: where the next search starts
};

class ANIMTRACKPQ : public ANIMTRACKBASE {
 public:
  static const RTTI m_RTTI;

  ANIMTRACKPQ() { Type = ANIMTRACKTYPE_PQ; }
  const RTTI* GetRTTI() const override;
  ~ANIMTRACKPQ() override;  // frees the key array (allocated with new[])
  ANIMTRACKBASE* GetTrack(int n) override;
  float GetEndTime(int n) override;
  void ConstructMatrix(MATRIX& m, VECTOR3& rot) override;
  void DeleteArray() override;

  void Resolve(VECTOR3& pos, QUATERNION& q, float t);

  u16 NumAnimKeys = 0;
  ANIMKEYPQ* AnimKey = nullptr;
};

}  // namespace JUX

// Wraps t into the track's length once the track has one: 0 (t unchanged) when
// the track's EndTime is not above 0, else 1.
int Anim_FixTime(JUX::ANIMTRACKBASE* track, float& t);
