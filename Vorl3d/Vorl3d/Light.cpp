/*
 * Lights sit in fixed slots of a set, and a slot whose Type is LIGHT_NONE counts as free. The
 * setters and Add calls fill slots and raise gLight.Dirty; SetState then turns the taken slots
 * into hardware light objects through gViewMtx, so that matrix must be current first. A light node
 * changes gLight before its children render and puts it back afterwards.
 */
#include "Vorl3d/Vorl3d/Light.h"

#include <cmath>

#include "Sdk/mtx.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

LIGHT gLight;
GXLightObj s_Light[kMaxLights];
// Entry n is 1 << n, the one-bit form in which GXLoadLightObjImm and LightMask name a light: slot
// 3 is 8.
const u32 LightID[kMaxLights + 1] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
u32 LightState[kMaxLights] = {};

namespace {
// Counted across every LIGHT, so that a set saved and put back (a light node
// does so around its subtree) never shares a number with a newer one.
u32 gResets = 0;
}  // namespace

void LIGHTDATA::SetDirectional(const VECTOR4& NewDirection, const VECTOR4& NewColor) {
  Type = LIGHT_DIRECTIONAL;
  Direction = NewDirection;
  Direction.Normalize();
  Color = NewColor;
  gLight.Dirty = 1;
}

void LIGHTDATA::SetOmni(const VECTOR4& NewPosition, const VECTOR4& NewColor, float a0, float a1, float a2) {
  Type = LIGHT_OMNI;
  Position = NewPosition;
  Color = NewColor;
  Attenuation[0] = a0;
  Attenuation[1] = a1;
  Attenuation[2] = a2;
  gLight.Dirty = 1;
}

void LIGHTDATA::SetSpot(const VECTOR4& NewPosition, const VECTOR4& NewDirection, const VECTOR4& NewColor, float a0,
                        float a1, float a2, float NewTheta, float NewPhi) {
  Type = LIGHT_SPOT;
  Position = NewPosition;
  Direction = NewDirection;
  Color = NewColor;
  Attenuation[0] = a0;
  Attenuation[1] = a1;
  Attenuation[2] = a2;
  Theta = NewTheta;
  Phi = NewPhi;
  // The cosines are cached for half of each angle, in radians: a Theta of 1.5708 gives
  // cos(0.7854), about 0.707. SetAngle has to refresh them in the same way.
  cTheta = cosf(Theta * 0.5f);
  cPhi = cosf(Phi * 0.5f);
  gLight.Dirty = 1;
}

void LIGHTDATA::SetPosition(VECTOR4 p) {
  Position = p;
  gLight.Dirty = 1;
}
void LIGHTDATA::SetDirection(VECTOR4 d) {
  Direction = d;
  Direction.Normalize();
  gLight.Dirty = 1;
}
void LIGHTDATA::SetColor(VECTOR4 c) {
  Color = c;
  gLight.Dirty = 1;
}
void LIGHTDATA::SetAttenuation(float a0, float a1, float a2) {
  Attenuation[0] = a0;
  Attenuation[1] = a1;
  Attenuation[2] = a2;
  gLight.Dirty = 1;
}
void LIGHTDATA::SetAngle(float theta, float phi) {
  Theta = theta;
  Phi = phi;
  cTheta = cosf(Theta * 0.5f);
  cPhi = cosf(Phi * 0.5f);
  gLight.Dirty = 1;
}

LIGHT::LIGHT() {
  for (LIGHTDATA& l : Light) l.Type = LIGHT_NONE;
  Reset();
}

void LIGHT::Reset() {
  Generation = ++gResets;
  NumLights = 0;
  for (LIGHTDATA& l : Light) l.Type = LIGHT_NONE;
  Ambient = VECTOR4(1, 1, 1, 1);
  _DisableAllLights();
  _SetAmbientColor();
  Dirty = 1;
}

void LIGHT::ModifyAmbientColor(const VECTOR4& c) {
  Ambient = c;
  _SetAmbientColor();
  Dirty = 1;
}

// Gives the lowest free slot, or -1 when the set is full. Lights are not moved to close gaps, so a
// pointer from an Add call keeps its place while others are deleted.
int LIGHT::FreeSlot() const {
  for (int i = 0; i < kMaxLights; ++i) {
    if (Light[i].Type == LIGHT_NONE) return i;
  }
  return -1;
}

LIGHTDATA* LIGHT::AddDirectional(const VECTOR4& dir, const VECTOR4& color) {
  const int n = FreeSlot();
  if (n < 0) return nullptr;
  Light[n].SetDirectional(dir, color);
  ++NumLights;
  _CreateDirectional(static_cast<unsigned>(n));
  return &Light[n];
}

LIGHTDATA* LIGHT::AddOmni(const VECTOR4& pos, const VECTOR4& color, float a0, float a1, float a2) {
  const int n = FreeSlot();
  if (n < 0) return nullptr;
  Light[n].SetOmni(pos, color, a0, a1, a2);
  ++NumLights;
  return &Light[n];
}

LIGHTDATA* LIGHT::AddSpot(const VECTOR4& pos, const VECTOR4& dir, const VECTOR4& color, float a0, float a1, float a2,
                          float theta, float phi) {
  const int n = FreeSlot();
  if (n < 0) return nullptr;
  Light[n].SetSpot(pos, dir, color, a0, a1, a2, theta, phi);
  ++NumLights;
  return &Light[n];
}

// l must have a type other than LIGHT_NONE, because Type is what marks the slot as taken. The
// plain copy bypasses the setters, so Dirty is raised here.
LIGHTDATA* LIGHT::AddLight(const LIGHTDATA& l) {
  const int n = FreeSlot();
  if (n < 0) return nullptr;
  Light[n] = l;
  Dirty = 1;
  ++NumLights;
  return &Light[n];
}

void LIGHT::Delete(LIGHTDATA* l) {
  if (!l || l->Type == LIGHT_NONE) return;
  // The light still has its type at this point, so the sweep clears the bits of slots that were
  // already empty; its own bit is cleared below.
  _DeleteDirectional(l);
  Dirty = 1;
  --NumLights;
  l->Type = LIGHT_NONE;
  // The hardware mask follows the freed slot.
  const long n = l - Light;
  if (n >= 0 && n < kMaxLights) {
    LightState[n] &= ~1u;
    LightMask &= ~LightID[n];
  }
}

int LIGHT::_ModifyDirectional(unsigned int) { return 1; }

int LIGHT::_CreateDirectional(unsigned int slot) {
  _ModifyDirectional(slot);
  return _EnableDirectional(slot, 1);
}

int LIGHT::_EnableDirectional(unsigned int slot, unsigned int on) {
  if (slot >= kMaxLights) return 0;
  if (on) {
    LightState[slot] |= 1u;
    LightMask |= LightID[slot];
  } else {
    LightState[slot] &= ~1u;
    LightMask &= ~LightID[slot];
  }
  return 1;
}

void LIGHT::_DeleteDirectional(LIGHTDATA*) {
  for (int i = 0; i < kMaxLights; ++i) {
    if (Light[i].Type == LIGHT_NONE) {
      LightState[i] &= ~1u;
      LightMask &= ~LightID[i];
    }
  }
}

void LIGHT::_DisableAllLights() {
  // The constructor of gLight calls Reset during static initialisation, so this can be reached
  // before there is any graphics hardware set up to talk to.
  if (!VORL_GraphicsInitialized) return;
  GXSetNumChans(1);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
}

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
}  // namespace

void LIGHT::SetState() {
  for (int n = 0; n < kMaxLights; ++n) {
    const LIGHTDATA& l = Light[n];
    if (l.Type == LIGHT_NONE) continue;
    GXLightObj& o = s_Light[n];
    Vec d = l.Type == LIGHT_DIRECTIONAL ? Vec{-l.Direction.x, -l.Direction.y, -l.Direction.z} : Vec{-0.0f, -0.0f, 1.0f};
    Vec dv;
    PSMTXMultVecSR(gViewMtx, &d, &dv);
    GXInitLightDir(&o, dv.x, dv.y, dv.z);
    if (l.Type == LIGHT_DIRECTIONAL) {
      // A light at infinity is approximated by a point 1048576 units away. The two negations
      // cancel: under an identity view matrix, Direction (0, 1, 0) gives dv (0, -1, 0) and the
      // position (0, 1048576, 0).
      GXInitLightPos(&o, dv.x * -1048576.0f, dv.y * -1048576.0f, dv.z * -1048576.0f);
    } else if (l.Type == LIGHT_OMNI) {
      Vec p = {l.Position.x, l.Position.y, l.Position.z};
      Vec pv;
      PSMTXMultVecSR(gViewMtx, &p, &pv);
      GXInitLightPos(&o, pv.x, pv.y, pv.z);
    }
    // Clamping comes before the cast because converting a float outside the range of u8 is
    // undefined. 0.5 becomes 127.5 and is cut to 127.
    GXInitLightColor(&o, GXColor{static_cast<u8>(Clamp01(l.Color.r) * 255.0f), static_cast<u8>(Clamp01(l.Color.g) * 255.0f),
                                 static_cast<u8>(Clamp01(l.Color.b) * 255.0f), 255});
    // The first three coefficients, 1, 0, 0, give no falloff with angle. The last three weigh 1,
    // distance and distance squared in a divisor, so 1, 0, 0 there keeps the brightness equal at
    // any distance.
    if (l.Type == LIGHT_OMNI)
      GXInitLightAttn(&o, 1, 0, 0, l.Attenuation[0], l.Attenuation[1], l.Attenuation[2]);
    else
      GXInitLightAttn(&o, 1, 0, 0, 1, 0, 0);
    GXLoadLightObjImm(&o, static_cast<GXLightID>(LightID[n]));
  }
}

// The light node.

const RTTI LIGHTNODE::m_RTTI = {"LIGHTNODE", &NODE::m_RTTI};

LIGHTNODE::LIGHTNODE() {}
LIGHTNODE::~LIGHTNODE() {}
const RTTI* LIGHTNODE::GetRTTI() const { return &m_RTTI; }

void* Renderer_LightChange() { return nullptr; }
void Renderer_LightRestore(int) {}

// NODEFLAG_LIGHT1 starts the subtree from an emptied set; without it the node's light joins those
// already there. NODEFLAG_LIGHT2 replaces the ambient colour in either case.
void LIGHTNODE::Render(unsigned int rflags) {
  if (NodeFlags & NODEFLAG_LIGHT1) {
    // The copy includes Generation, and copying it back returns each light to its old slot, so
    // pointers taken before this node match their set again afterwards.
    LIGHT saved = gLight;
    gLight.Reset();
    if (NodeFlags & NODEFLAG_LIGHT2) gLight.ModifyAmbientColor(Ambient);
    if (Light.Type == LIGHT_DIRECTIONAL || Light.Type == LIGHT_OMNI) gLight.AddLight(Light);
    if (Light.Type <= LIGHT_OMNI) {
      NODE::Render(rflags);
      Renderer_LightRestore(0);
    }
    gLight = saved;
    // Copying back also restored the old Dirty value, although the set was different in between,
    // so it is raised again.
    gLight.Dirty = 1;
    return;
  }
  VECTOR4 savedAmbient;
  if (NodeFlags & NODEFLAG_LIGHT2) {
    savedAmbient = gLight.Ambient;
    gLight.ModifyAmbientColor(Ambient);
  }
  if (Light.Type == LIGHT_NONE) {
    NODE::Render(rflags);
  } else if (Light.Type <= LIGHT_SPOT) {
    LIGHTDATA* slot = gLight.AddLight(Light);
    NODE::Render(rflags);
    Renderer_LightRestore(0);
    if (slot) gLight.Delete(slot);  // a full set gave no slot to give back
  }
  if (NodeFlags & NODEFLAG_LIGHT2) gLight.ModifyAmbientColor(savedAmbient);
}

}  // namespace JUX
