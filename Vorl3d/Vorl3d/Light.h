// The engine's light set (eight lights and an ambient colour), filled by game
// code and loaded into the graphics hardware once per perspective viewport,
// and the node that brings a light of its own for its subtree.
#pragma once
#include "Sdk/gx.h"
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

enum : u32 { LIGHT_NONE = 0, LIGHT_DIRECTIONAL = 1, LIGHT_OMNI = 2, LIGHT_SPOT = 3 };
constexpr int kMaxLights = 8;

struct LIGHTDATA {
  void SetDirectional(const VECTOR4& NewDirection, const VECTOR4& NewColor);
  void SetOmni(const VECTOR4& NewPosition, const VECTOR4& NewColor, float NewAtt0, float NewAtt1, float NewAtt2);
  void SetSpot(const VECTOR4& NewPosition, const VECTOR4& NewDirection, const VECTOR4& NewColor, float NewAtt0,
               float NewAtt1, float NewAtt2, float NewTheta, float NewPhi);
  void SetPosition(VECTOR4 p);
  void SetDirection(VECTOR4 d);
  void SetColor(VECTOR4 c);
  void SetAttenuation(float a0, float a1, float a2);
  void SetAngle(float theta, float phi);

  VECTOR4 Color;
  VECTOR4 Position;
  VECTOR4 Direction;
  u32 Type = LIGHT_NONE;
  float Attenuation[3] = {0.0f, 0.0f, 0.0f};
  float Theta = 0.0f, Phi = 0.0f, cTheta = 0.0f, cPhi = 0.0f;
};

class LIGHT {
 public:
  LIGHT();
  void Reset();
  void ModifyAmbientColor(const VECTOR4& c);
  LIGHTDATA* AddDirectional(const VECTOR4& NewDirection, const VECTOR4& NewColor);
  LIGHTDATA* AddOmni(const VECTOR4& NewPosition, const VECTOR4& NewColor, float a0, float a1, float a2);
  LIGHTDATA* AddSpot(const VECTOR4& NewPosition, const VECTOR4& NewDirection, const VECTOR4& NewColor, float a0,
                     float a1, float a2, float theta, float phi);
  LIGHTDATA* AddLight(const LIGHTDATA& l);
  void Delete(LIGHTDATA* l);
  void SetState();

  int _CreateDirectional(unsigned int slot);
  int _ModifyDirectional(unsigned int slot);
  int _EnableDirectional(unsigned int slot, unsigned int on);
  void _DeleteDirectional(LIGHTDATA* l);
  void _SetAmbientColor() {}
  void _DisableAllLights();

  u32 Dirty = 1;
  LIGHTDATA Light[kMaxLights];
  VECTOR4 Ambient{1.0f, 1.0f, 1.0f, 1.0f};
  u32 NumLights = 0;
  u32 LightMask = 0;
  // Which set the lights are: each Reset starts a new one. A pointer into
  // Light[] taken before the last Reset belongs to a set that is gone (its
  // slot is free, or another owner's light now), so whoever keeps one checks
  // this before writing through it.
  u32 Generation = 0;

 private:
  int FreeSlot() const;
};

extern LIGHT gLight;
extern GXLightObj s_Light[kMaxLights];
extern const u32 LightID[kMaxLights + 1];
extern u32 LightState[kMaxLights];

class LIGHTNODE : public NODE {
 public:
  static const RTTI m_RTTI;
  LIGHTNODE();
  ~LIGHTNODE() override;
  const RTTI* GetRTTI() const override;
  void Render(unsigned int rflags) override;
  void Directional(const VECTOR4& dir, const VECTOR4& color) { Light.SetDirectional(dir, color); }
  void Omni(const VECTOR4& pos, const VECTOR4& color, float a0, float a1, float a2) {
    Light.SetOmni(pos, color, a0, a1, a2);
  }
  void Spot(const VECTOR4& pos, const VECTOR4& dir, const VECTOR4& color, float a0, float a1, float a2, float t,
            float p) {
    Light.SetSpot(pos, dir, color, a0, a1, a2, t, p);
  }

  LIGHTDATA Light;
  VECTOR4 Ambient;
};

void* Renderer_LightChange();
void Renderer_LightRestore(int);

}  // namespace JUX
