/*
 * Puts a model's clock into the global animation variables for one subtree walk and hands the
 * previous clock back afterwards. Pose, Render and Collide work alike: they save the globals,
 * publish this clock, then run the OBJECT version. The saved copy restores the globals when it
 * goes out of scope, so one controller can sit below another.
 */
#include "Vorl3d/Vorl3d/AnimControl.h"

#include "Vorl3d/Vorl3d/AnimTrack.h"

namespace JUX {

const RTTI ANIMCONTROL::m_RTTI = {"ANIMCONTROL", &OBJECT::m_RTTI};

namespace {
// The published clock, kept across a controller's subtree so that an inner
// controller hands the outer clock back when its subtree is done.
struct SavedClock {
  float time0 = gAnimTime0, time1 = gAnimTime1;
  int track0 = gAnimTrack0, track1 = gAnimTrack1;
  float blend = gAnimBlend;
  unsigned int fixed = gAnimTimeFixed;
  ~SavedClock() {
    gAnimTime0 = time0;
    gAnimTime1 = time1;
    gAnimTrack0 = track0;
    gAnimTrack1 = track1;
    gAnimBlend = blend;
    gAnimTimeFixed = fixed;
  }
};
}  // namespace

ANIMCONTROL::ANIMCONTROL(float fps) : Time(0), Time1(0), FPS(fps), Track(0), Track1(0), Blend(0) {}

const RTTI* ANIMCONTROL::GetRTTI() const { return &m_RTTI; }

ANIMCONTROL::~ANIMCONTROL() = default;

NODE* ANIMCONTROL::Clone(int cflags) const {
  ANIMCONTROL* copy = new ANIMCONTROL(FPS);
  CopyObjectInto(copy);
  copy->Time = Time;
  copy->Time1 = Time1;
  copy->Track = Track;
  copy->Track1 = Track1;
  copy->Blend = Blend;
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

void ANIMCONTROL::SetGlobalData() const {
  gAnimTrack0 = Track;
  gAnimTrack1 = Track1;
  gAnimTime0 = Time;
  gAnimTime1 = Time1;
  gAnimBlend = Blend;
  // The new times are not wrapped yet; a flag left set by an outer controller would let them
  // through unwrapped.
  gAnimTimeFixed = 0;
}

void ANIMCONTROL::Pose() {
  // Must stand before SetGlobalData, since its fields read the outer clock as it is constructed.
  SavedClock saved;
  SetGlobalData();
  OBJECT::Pose();
}

void ANIMCONTROL::Render(unsigned int rflags) {
  SavedClock saved;
  SetGlobalData();
  OBJECT::Render(rflags);
}

void ANIMCONTROL::Collide() {
  SavedClock saved;
  SetGlobalData();
  OBJECT::Collide();
}

int ANIMCONTROL::GetAnimRangeFrame(int track, float* start, float* end) {
  float s = 0.0f, e = 0.0f;
  const int found = NODE::GetAnimRangeTime(track, &s, &e);
  if (found) {
    // At 30 FPS, a time of 2 seconds becomes frame 60.
    if (start) *start = s * FPS;
    if (end) *end = e * FPS;
  }
  return found;
}

}  // namespace JUX
