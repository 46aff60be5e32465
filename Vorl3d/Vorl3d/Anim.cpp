/*
 * Gives a scene node a local matrix sampled from its animation tracks. The track numbers, times
 * and blend come from globals set before the traversal, and ConstructMatrix turns them into a
 * matrix that Render, Pose and Collide hand on to the node code. Render overwrites the node's own
 * Transform, while the other two work on copies. The last result is kept, so several traversals at
 * one clock setting sample the tracks once.
 */
#include "Vorl3d/Vorl3d/Anim.h"

#include <cstring>

#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

const RTTI ANIM::m_RTTI = {"ANIM", &OBJECT::m_RTTI};

ANIM::ANIM() : Rotation(0, 0, 0), AnimTrack(nullptr), NumAnimTracks(0) {}

const RTTI* ANIM::GetRTTI() const { return &m_RTTI; }

ANIM::~ANIM() {
  // Clones share the array and only the original frees it, so the original must outlive its
  // clones.
  if (AnimTrack && !(NodeFlags & NODEFLAG_CLONE)) AnimTrack->DeleteArray();
  AnimTrack = nullptr;
}

unsigned int ANIM::Checksum(unsigned int Sum) const {
  Sum = OBJECT::Checksum(Sum);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&Rotation), sizeof Rotation);
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(&NumAnimTracks), sizeof NumAnimTracks);
}

NODE* ANIM::Clone(int cflags) const {
  ANIM* copy = new ANIM;
  CopyObjectInto(copy);
  copy->Rotation = Rotation;
  copy->AnimTrack = AnimTrack;  // shared; the clone flag keeps the clone from freeing it
  copy->NumAnimTracks = NumAnimTracks;
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

// On an early return m and rot keep what the caller put in, which is why callers pass the current
// transform and not an empty matrix.
void ANIM::ConstructMatrix(MATRIX& m, VECTOR3& rot) {
  if (!AnimTrack) return;
  // With 3 tracks, gAnimTrack0 = 2 and gAnimTrack1 = -1, a blend of 0 goes on, but 0.5 needs both
  // tracks and returns.
  const bool aOk = gAnimTrack0 >= 0 && gAnimTrack0 < NumAnimTracks;
  const bool bOk = gAnimTrack1 >= 0 && gAnimTrack1 < NumAnimTracks;
  // Only the tracks the blend will read have to exist.
  if (gAnimBlend < 1e-6f ? !aOk : (gAnimBlend > 0.999999f ? !bOk : !(aOk && bOk))) return;
  // Only this exact track type uses the kept pose; others are sampled on every call.
  if (AnimTrack->GetRTTI() != &ANIMTRACKPQ::m_RTTI) {
    AnimTrack->ConstructMatrix(m, rot);
    return;
  }
  // The clock compared as bits: the same bits give the same pose.
  u32 in[6];
  std::memcpy(&in[0], &gAnimTime0, 4);
  std::memcpy(&in[1], &gAnimTime1, 4);
  std::memcpy(&in[2], &gAnimTrack0, 4);
  std::memcpy(&in[3], &gAnimTrack1, 4);
  std::memcpy(&in[4], &gAnimBlend, 4);
  std::memcpy(&in[5], &gAnimTimeFixed, 4);
  // A hit must also put back the clock values that sampling left behind, so later code sees the
  // same globals either way.
  if (Kept.Tracks == AnimTrack && std::memcmp(Kept.In, in, sizeof in) == 0) {
    m = Kept.Pose;
    gAnimTime0 = Kept.Time0;
    gAnimTime1 = Kept.Time1;
    gAnimTimeFixed = Kept.Fixed;
    return;
  }
  AnimTrack->ConstructMatrix(m, rot);
  Kept.Tracks = AnimTrack;
  // The key was copied before sampling, which may change the clock; storing the globals as they
  // are now would break the match.
  std::memcpy(Kept.In, in, sizeof in);
  Kept.Time0 = gAnimTime0;
  Kept.Time1 = gAnimTime1;
  Kept.Fixed = gAnimTimeFixed;
  Kept.Pose = m;
}

float ANIM::GetEndTime(int n) {
  if (!AnimTrack || n < 0 || n >= NumAnimTracks) return 0.0f;
  return AnimTrack->GetEndTime(n);
}

// An end time of 0 means no usable track here, and the base class answers instead.
int ANIM::GetAnimRangeTime(int track, float* start, float* end) {
  const float e = GetEndTime(track);
  if (e != 0.0f) {
    if (start) *start = 0.0f;
    if (end) *end = e;
    return 1;
  }
  return NODE::GetAnimRangeTime(track, start, end);
}

void ANIM::Render(unsigned int rflags) {
  // A bone takes its bind pose from the transform as loaded, before the first
  // animated value replaces it.
  if ((NodeFlags & NODEFLAG_BONE) && !(NodeFlags & NODEFLAG_BINDCAPTURED)) {
    gBlendStack1->PushMultiply(Transform);
    if (NodeFlags & NODEFLAG_SKINBONE) {
      // The matrix is taken once and then reused; if none can be had, the bone goes without an
      // inverse.
      if (!InvTransform) InvTransform = gMatrixMgr.Take();
      if (InvTransform) {
        *InvTransform = *gBlendStack1->Top();
        InvTransform->QuickInvert();
      }
    }
  }
  ConstructMatrix(Transform, Rotation);
  RenderWith(Transform, rflags, true);
}

// Working on copies leaves Transform as loaded, so a Pose before the first Render does not spoil
// the bind pose captured there.
void ANIM::Pose() {
  MATRIX m = Transform;
  VECTOR3 rot = Rotation;
  ConstructMatrix(m, rot);
  PoseWith(m);
}

void ANIM::Collide() {
  MATRIX m = Transform;
  VECTOR3 rot = Rotation;
  ConstructMatrix(m, rot);
  CollideWith(m, false);
}

}  // namespace JUX
