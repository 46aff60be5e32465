// A simple particle emitter node: it emits particles at a rate while switched
// on, moves them under a constant acceleration, fades them out at the end of
// their life and draws its model once for each live one.
#pragma once
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

struct PARTICLE {
  int Flags;  // non-zero while alive
  float Life;
  float Size;
  float FadeTime;
  float StartAlpha;
  float Alpha;
  VECTOR3 Position;
  VECTOR3 dPosition;
  VECTOR3 ddPosition;
};

// Emitter flag bits.
enum : int {
  EMITTERFLAG_EMITTING = 0x01,
  EMITTERFLAG_CONE = 0x02,      // start at the emitter, speed turned off the axis and the plane
  EMITTERFLAG_SPHERE = 0x04,    // start up to XSize away in a random direction
  EMITTERFLAG_CYLINDER = 0x08,  // start up to XSize from the axis, up to ZSize high
  EMITTERFLAG_RANDOMDIR = 0x10, // random direction at Speed
  EMITTERFLAG_FILL = 0x20,      // keep every record alive instead of a timed rate
};

class EMITTER : public NODE {
 public:
  static const RTTI m_RTTI;

  EMITTER(int max, NODE* model);
  const RTTI* GetRTTI() const override;
  ~EMITTER() override;
  unsigned int Checksum(unsigned int Sum) const override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  int Emit();  // fills the first dead record; 0 when every record is alive

  PARTICLE* Particle;
  float RateTimer;
  int Max;
  int Flags;
  int Count;  // live particles
  float EmitStart = 0, EmitStop = 0;
  float Life = 1, LifeVar = 0;
  float Rate = 0.1f;  // seconds between particles
  float Size = 1, SizeVar = 0;
  float FadeTime = 0;
  float Alpha = 1;
  VECTOR3 dPosition, dPositionVar, ddPosition;
  float XSize = 0, YSize = 0, ZSize = 0;
  float OffAxis = 0, OffAxisVar = 0, OffPlane = 0, OffPlaneVar = 0;
  float Speed = 0, SpeedVar = 0;
  MATRIX Transform;
  NODE* Model;  // not owned
};

}  // namespace JUX
