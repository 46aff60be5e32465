// Loops an object's animated texture: the texture matrix's third offset picks
// the frame, running from 0 to 1 forwards or backwards.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

enum TEXTUREANIMMODE {
  TEXTUREANIMMODE_OFF = 0,
  TEXTUREANIMMODE_FORWARD = 1,
  TEXTUREANIMMODE_REVERSE = 2,
};

class CL_TEXTUREANIM : public JUX::OBJECT {
 public:
  CL_TEXTUREANIM();
  ~CL_TEXTUREANIM() override;
  void Move(float dt) override;

  // The object (not owned) whose texture runs; the cycle starts at 0.
  void Init(JUX::OBJECT* object, TEXTUREANIMMODE mode, float speed);
  void Init(JUX::OBJECT* object, float speed) { Init(object, TEXTUREANIMMODE_FORWARD, speed); }
  void SetMode(TEXTUREANIMMODE mode) { Mode = mode; }
  JUX::OBJECT* GetObjectPtr() const { return ObjectPtr; }

  TEXTUREANIMMODE Mode;
  float Speed;     // cycles per second
  float CurValue;  // 0 to 1
  JUX::OBJECT* ObjectPtr;
};
