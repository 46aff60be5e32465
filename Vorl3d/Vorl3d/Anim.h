// An animated part of a model: a transform node whose local matrix comes from
// keyed tracks at the clock of the nearest controller above it.
#pragma once
#include "Vorl3d/Vorl3d/AnimTrack.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {

class ANIM : public OBJECT {
 public:
  static const RTTI m_RTTI;

  ANIM();
  const RTTI* GetRTTI() const override;
  ~ANIM() override;  // destroys the track array unless this is a clone
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  void Pose() override;
  void Render(unsigned int rflags) override;
  void Collide() override;
  int GetAnimRangeTime(int track, float* start, float* end) override;

  // m becomes the local transform at the published clock. Track numbers that
  // this node does not have leave m as it is.
  void ConstructMatrix(MATRIX& m, VECTOR3& rot);
  float GetEndTime(int n);  // 0 for a track this node does not have

  VECTOR3 Rotation;            // Euler angles of the last spline evaluation
  ANIMTRACKBASE* AnimTrack;    // array of NumAnimTracks tracks of one class
  u16 NumAnimTracks;

 private:
  // The pose last worked out from position-and-quaternion tracks, with the
  // clock it was worked out at and the clock as that left it (the scope's
  // times wrapped once). A model is posed and then drawn in every view at
  // one clock: each pose after the first is the same matrix. Spline tracks
  // keep where their last search ended, so theirs are worked out each time.
  struct KEPTPOSE {
    const ANIMTRACKBASE* Tracks = nullptr;  // null: nothing kept
    u32 In[6] = {};                         // the clock: times, tracks, blend, fixed
    float Time0 = 0.0f, Time1 = 0.0f;       // the times as the pose left them
    unsigned int Fixed = 0;
    MATRIX Pose;
  };
  KEPTPOSE Kept;
};

}  // namespace JUX
