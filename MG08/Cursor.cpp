/*
 * Moves the star back and forth between -kSweepEnd and +kSweepEnd while iState is C_GO, and
 * otherwise holds its place and fades it. Position and rotation are kept in vPosition and
 * vRotation, and Write copies them to the transform. Reset puts a star back into play for a player
 * who has just reached the pit.
 */
#include "MG08/Cursor.h"

#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG08 {

namespace {
constexpr float kSweepY = 6.0f, kSweepZ = 75.0f;
constexpr float kSweepSpeed = 68.5f;
}  // namespace

CURSOR::CURSOR(int player, JUX::OBJECT* model, int pitSlot) : Index(player), pModel(model) {
  if (pModel) *this += pModel;
  fRotSpeed = MIN_ROT_SPEED + JUX::RandomF(MAX_ROT_SPEED - MIN_ROT_SPEED);
  fColorScaleAlpha = 1.0f;
  if (pitSlot == 0) {
    vPosition = JUX::VECTOR3(-kSweepEnd, kSweepY, kSweepZ);
    bDir = 1;
    iState = C_GO;
  } else if (pitSlot == 1) {
    vPosition = JUX::VECTOR3(kSweepEnd, kSweepY, kSweepZ);
    fRotSpeed = -fRotSpeed;
    bDir = 0;
    iState = C_GO;
  } else {
    vPosition = JUX::VECTOR3(0, 0, 0);
    iState = C_PAUSE;
    SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  Write();
}

CURSOR::~CURSOR() {}

void CURSOR::Write() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void CURSOR::Reset(int onStage, int fromRight) {
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (onStage) return;
  bDir = fromRight ? 0 : 1;
  vPosition = JUX::VECTOR3(fromRight ? kSweepEnd : -kSweepEnd, kSweepY, kSweepZ);
  Transform.SetTranslation(vPosition);
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  iState = C_GO;
  // 4.5 is MAX_ROT_SPEED - MIN_ROT_SPEED written out, so a change to either limit has to be made
  // here too.
  fRotSpeed = MIN_ROT_SPEED + JUX::RandomF(4.5f);
}

void CURSOR::Move(float dt) {
  if (iState == C_GO) {
    // From 0 the star is back at full strength in 0.4 seconds; the fade below takes about 1.1
    // seconds.
    fColorScaleAlpha += 2.5f * dt;
    if (fColorScaleAlpha < 1.0f)
      SetColorScaleAlpha(fColorScaleAlpha);
    else
      fColorScaleAlpha = 1.0f;
    vPosition.x += (bDir ? kSweepSpeed : -kSweepSpeed) * dt;
    if (vPosition.x < -kSweepEnd) {
      // Setting the star exactly on the end before it turns means the next step leads inward, so
      // one arrival reverses the direction and the spin just once.
      vPosition.x = -kSweepEnd;
      bDir = 1;
      fRotSpeed = -fRotSpeed;
    } else if (vPosition.x > kSweepEnd) {
      vPosition.x = kSweepEnd;
      bDir = 0;
      fRotSpeed = -fRotSpeed;
    }
    vRotation.y += fRotSpeed * dt;
  } else {
    fColorScaleAlpha -= 0.9f * dt;
    if (fColorScaleAlpha > 0.0f)
      SetColorScaleAlpha(fColorScaleAlpha);
    else
      fColorScaleAlpha = 0.0f;
  }
  Write();
}

}  // namespace MINIGAME_MG08
