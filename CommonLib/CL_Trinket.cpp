/*
 * Builds and animates one favour token: a model hung under objParent that spins and hovers, and a
 * key ring that rises in its place once a character owns it. Init, SetTrinketColor and
 * SetTrinketOwner have to come in that order, since the first two empty the token through Free.
 * The parent carries the size pulse, so favour and ring grow and shrink together, while Move turns
 * and shifts each child separately.
 */
#include "CommonLib/CL_Trinket.h"

#include <cmath>

#include "CommonLib/CL_AssetManager.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kSpinRate = 0.7853982f;     // one turn in eight seconds
constexpr float kHoverHeight = 3.0f;
constexpr float kKeyRingStart = -108.0f;    // hung out of sight below the token
constexpr float kKeyRingTop = -40.0f;
constexpr float kKeyRingRise = 30.0f;       // units per second
constexpr float kScaleLow = 0.66f;
constexpr float kScaleRange = 0.33f;

JUX::OBJECT* NewAsset(BCOMMIP id) { return CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr; }

// Takes a holder out of the token's tree and destroys it.
void Drop(JUX::OBJECT* parent, JUX::OBJECT*& holder) {
  // Clearing the pointer through the reference makes a second Drop of the same holder do nothing.
  if (!holder) return;
  *parent -= holder;
  holder->Delete();
  holder = nullptr;
}
}  // namespace

TRINKET::TRINKET()
    : Mode(TRINKETMODE_NULL),
      TrinketID(-1),
      TrinketColor(-1),
      objTrinket(nullptr),
      acTrinket(nullptr),
      objKeyRing(nullptr),
      BCommonKeyRingAsset(BCOMMIP_NULL),
      fltKeyRingTime(0.0f),
      CurRotationZ(0.0f),
      CurPositionZ(0.0f),
      CurVelocityZ(0.0f),
      ScalePulseTime(0.0f),
      ScalePulseSpeed(0.0f),
      objParent(nullptr) {
  objParent = new JUX::OBJECT;
  *this += objParent;
  // The generator is shared by the whole program: these three draws, in this
  // order, put every token out of step with the others.
  CurRotationZ = JUX::LooksRandomFS(kTwoPi);
  CurPositionZ = JUX::LooksRandomF(5.969026f);
  CurVelocityZ = 2.0f + JUX::LooksRandomFS(0.7f);
}

TRINKET::~TRINKET() { Free(); }

// Free takes off the favour and the ring, so the colour has to be set again afterwards;
// TrinketColor itself keeps its old value.
void TRINKET::Init(int id) {
  TrinketID = id;
  Free();
  Mode = TRINKETMODE_NORMAL;
  ScalePulseSpeed = 2.17f;
  ScalePulseTime = static_cast<float>(JUX::LooksRandom(4)) * 0.25f;
}

void TRINKET::Free() {
  Drop(objParent, objTrinket);
  SetTrinketOwner(CHARIX_NONE);
}

void TRINKET::SetTrinketColor(int color) {
  TrinketColor = color;
  Free();
  if (color >= 0 && color <= 3) {
    objTrinket = NewAsset(static_cast<BCOMMIP>(BCOMMIP_COMMON_TRINKET00 + color));
    if (objTrinket) *objParent += objTrinket;
  }
}

void TRINKET::DropKeyRing() {
  Drop(objParent, objKeyRing);
  BCommonKeyRingAsset = BCOMMIP_NULL;
}

void TRINKET::SetTrinketOwner(CHARIX owner) {
  const bool owned = owner >= CHARIX_TOBRIK && owner < CHARIX_NUMBEROF;
  if (!owned) {
    if (objTrinket) objTrinket->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    DropKeyRing();
    return;
  }
  const BCOMMIP ring = static_cast<BCOMMIP>(BCOMMIP_COMMON_KEYRING0 + static_cast<int>(owner));
  if (objKeyRing && BCommonKeyRingAsset == ring) return;  // already hung: its rise goes on
  // The old ring goes first, because DropKeyRing also resets BCommonKeyRingAsset and would wipe
  // the new id.
  DropKeyRing();
  BCommonKeyRingAsset = ring;
  objKeyRing = NewAsset(ring);
  if (objKeyRing) {
    *objParent += objKeyRing;
    objKeyRing->Transform.SetTranslation(0.0f, 0.0f, kKeyRingStart);
  }
  fltKeyRingTime = kKeyRingStart;
  if (objTrinket) objTrinket->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

void TRINKET::Move(float dt) {
  // The size pulse runs in every mode.
  ScalePulseTime += dt * ScalePulseSpeed;
  // The pulse turns round at 0 and at 1; at 2.17 per second one way takes about 0.46 seconds,
  // while the scale goes between 0.66 and 0.99.
  if (ScalePulseTime >= 1.0f) {
    ScalePulseTime = 1.0f;
    ScalePulseSpeed = -ScalePulseSpeed;
  } else if (ScalePulseTime <= 0.0f) {
    ScalePulseTime = 0.0f;
    ScalePulseSpeed = -ScalePulseSpeed;
  }
  objParent->Transform.SetScale(kScaleLow + kScaleRange * ScalePulseTime);

  if (objKeyRing) {
    // The ring climbs 68 units, from -108 to -40, in about 2.3 seconds and then stays there.
    fltKeyRingTime += kKeyRingRise * dt;
    if (fltKeyRingTime >= kKeyRingTop) fltKeyRingTime = kKeyRingTop;
    objKeyRing->Transform.SetTranslation(0.0f, 0.0f, fltKeyRingTime);
  }

  if (Mode == TRINKETMODE_NORMAL && objTrinket) {
    CurRotationZ += dt * kSpinRate;
    // Starting from identity makes CurRotationZ the whole angle, not an addition to the last
    // frame's.
    objTrinket->Transform.SetIdentity();
    objTrinket->Transform.RotateZ(CurRotationZ);
    CurPositionZ += dt * CurVelocityZ;
    // Taking off a full turn leaves the sine unchanged, so the hover between -3 and 3 goes on
    // without a jump.
    if (CurPositionZ >= kTwoPi) CurPositionZ -= kTwoPi;
    objTrinket->Transform.SetTranslation(0.0f, 0.0f, kHoverHeight * sinf(CurPositionZ));
    // The ring turns against the favour's spin; its height stays.
    if (objKeyRing) objKeyRing->Transform.SetRotation(0.0f, 0.0f, -CurRotationZ);
  }
}

void TRINKET::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
