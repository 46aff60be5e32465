#include "CommonLib/CL_SimpleAnim.h"

#include <cmath>

CL_SIMPLEANIM::CL_SIMPLEANIM()
    : Mode(SIMPLEANIMMODE_OFF), Speed(0.0f), CurValue(0.0f), StartTime(0.0f), EndTime(0.0f), AnimControlPtr(nullptr) {}

CL_SIMPLEANIM::~CL_SIMPLEANIM() = default;

void CL_SIMPLEANIM::Init(JUX::ANIMCONTROL* anim, SIMPLEANIMMODE mode, float speed) {
  AnimControlPtr = anim;
  if (!anim) return;
  float start = 0.0f, end = 0.0f;
  if (anim->GetAnimRangeTime(0, &start, &end)) {
    StartTime = start;
    EndTime = end;
  } else {
    StartTime = EndTime = 0.0f;
  }
  Mode = mode;
  Speed = speed;
  CurValue = 0.0f;
}

void CL_SIMPLEANIM::Move(float dt) {
  if (!AnimControlPtr) return;
  // The loop runs from 0 to the track's end. A model without a track has
  // nothing to loop over and stays at 0; a step longer than the whole loop
  // keeps only what is left of it, so the time never leaves the track.
  CurValue += Speed * dt;
  if (!(EndTime > 0.0f)) {
    CurValue = 0.0f;
  } else if (CurValue >= EndTime) {
    CurValue -= EndTime;
    if (CurValue >= EndTime) CurValue = std::fmod(CurValue, EndTime);
  }
  switch (Mode) {
    case SIMPLEANIMMODE_FORWARD:
      AnimControlPtr->SetTime(CurValue);
      break;
    case SIMPLEANIMMODE_REVERSE:
      AnimControlPtr->SetTime(EndTime - CurValue);
      break;
    default:
      break;
  }
}
