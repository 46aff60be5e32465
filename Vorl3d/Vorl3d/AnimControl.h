// The clock of an animated model: two track numbers, two times and a blend
// weight, published to the animated nodes below it while its subtree is walked.
// The engine never advances the times; the game sets them every frame.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {

class ANIMCONTROL : public OBJECT {
 public:
  static const RTTI m_RTTI;

  explicit ANIMCONTROL(float fps);
  const RTTI* GetRTTI() const override;
  ~ANIMCONTROL() override;
  NODE* Clone(int cflags) const override;
  void Pose() override;
  void Render(unsigned int rflags) override;
  void Collide() override;
  int GetAnimRangeFrame(int track, float* start, float* end) override;

  // Publishes this clock without keeping the previous one.
  void SetGlobalData() const;

  void SetTime(float t) { Time = t; }
  void SetTime1(float t) { Time1 = t; }
  float GetTime() const { return Time; }
  float GetTime1() const { return Time1; }
  void AddTime(float t) { Time += t; }
  void AddTime1(float t) { Time1 += t; }
  // Frames are seconds times FPS; a clock without a frame rate ignores frames.
  void SetFrame(float f) {
    if (FPS > 0.0f) Time = f / FPS;
  }
  void SetFrame1(float f) {
    if (FPS > 0.0f) Time1 = f / FPS;
  }
  float GetFrame() const { return Time * FPS; }
  float GetFrame1() const { return Time1 * FPS; }
  void AddFrame(float f) {
    if (FPS > 0.0f) Time += f / FPS;
  }
  void AddFrame1(float f) {
    if (FPS > 0.0f) Time1 += f / FPS;
  }

  float Time;
  float Time1;
  float FPS;
  int Track;
  int Track1;
  float Blend;  // weight of the second track, 0 to 1
};

}  // namespace JUX
