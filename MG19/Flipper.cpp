#include "MG19/Flipper.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG19/Dude.h"
#include "MG19/MiniMain.h"

namespace MINIGAME_MG19 {

namespace {
constexpr float kFlickSpeed = 11.0f;
constexpr float kLeftUp = 0.698132f;   // 40 degrees
constexpr float kRightUp = 5.58505f;   // 320 degrees
constexpr float kPushReach = 23.0f;
}  // namespace

FLIPPER::FLIPPER(int index, JUX::VECTOR3 pivot) : iIndex(index & 1) {
  MINIGAME* mg = MINIGAME::Live();
  pModel = MGB_CloneObject(mg ? mg->pFlipperModel : nullptr);
  MGB_Attach(this, pModel);
  pFlipTop = MGB_FindObject(pModel, "flip_top");
  eState = FS_IDLE;
  vPosition = pivot;
  vRotation = JUX::VECTOR3(0, 0, fStartRot[iIndex]);
  fRotVelocity = 0.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

FLIPPER::~FLIPPER() {}

JUX::VECTOR3 FLIPPER::Tip() const {
  return vPosition + JUX::VECTOR3(std::sin(vRotation.z), std::cos(vRotation.z), 0.0f) * kBlade;
}

void FLIPPER::Turn(float dt) {
  float& r = vRotation.z;
  r += fRotVelocity * dt;
  const float rest = fStartRot[iIndex];
  if (iIndex == 1) {
    // The right blade rests at 245 degrees and flicks up to 320.
    if (r > kRightUp) {
      r = kRightUp;
      fRotVelocity = -fRotVelocity;
      eState = FS_RETURN;
    } else if (r < rest) {
      r = rest;
      fRotVelocity = 0.0f;
      eState = FS_IDLE;
    }
  } else {
    // The left blade rests at 115 degrees and flicks down to 40.
    if (r < kLeftUp) {
      r = kLeftUp;
      fRotVelocity = -fRotVelocity;
      eState = FS_RETURN;
    } else if (r > rest) {
      r = rest;
      fRotVelocity = 0.0f;
      eState = FS_IDLE;
    }
  }
}

void FLIPPER::Flick() {
  MINIGAME* mg = MINIGAME::Live();
  fRotVelocity = iIndex == 1 ? kFlickSpeed : -kFlickSpeed;
  eState = FS_FLICK;
  // The lit gates shift with every flick: left takes each gate's owner from
  // the next gate, right from the one before.
  int* g = mg->iGateActive;
  const int a = g[0], b = g[1], c = g[2];
  if (iIndex == 0) {
    g[0] = b;
    g[1] = c;
    g[2] = a;
  } else {
    g[0] = c;
    g[1] = a;
    g[2] = b;
  }
}

void FLIPPER::Push() {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 b = vPosition, t = Tip();
  for (DUDE* d : mg->pDude) {
    if (!d || d->iCaughtBy >= 0) continue;
    float s;
    JUX::VECTOR3 c = NearestOnSegment(d->vPosition, b, t, &s);
    JUX::VECTOR3 off = d->vPosition - c;
    off.z = 0.0f;
    if (!(off.Length() < kPushReach)) continue;
    d->vVelocity += Unit(off) * (1.5f * std::fabs(fRotVelocity) * s);
  }
}

void FLIPPER::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2. Only the owner's requests count, and only at rest.
  if (eState != FS_IDLE) {
    Turn(dt);
  } else if (mg->iFlipperPerson >= 0 && mg->iFlipperPerson < kPlayers) {
    DUDE* owner = mg->pDude[mg->iFlipperPerson];
    if (owner && owner->bTrigger[iIndex]) Flick();
  }
  // 3, 4.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  Push();
}

}  // namespace MINIGAME_MG19
