/*
 * Bends the course of riders inside the radius towards the manhole's centre, with a pull that
 * fades while one is held. Move() searches the riders, then either weakens the hole and links the
 * caught rider to it, or restores full strength and lets Glow() colour the empty cover. In split
 * screen only the position is written.
 */
#include "MG03/Hole.h"

#include "MG03/Dude.h"
#include "MG03/MiniMain.h"
#include "MG03/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kWeakest = 0.1f;
constexpr float kWeakenRate = 0.45f;  // per second with a rider inside

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

HOLE::HOLE() { fManholePulseOffset = JUX::RandomF(1.2f); }

HOLE::~HOLE() {}

void HOLE::SetHoleStrength(float s) {
  fStrength = s;
  // At 1.0 this gives red 1.0 and green 0.2, at 0.5 both clamp to 1.0, and at 0.1 red is 0.4 and
  // green 1.0.
  const float r = (2 * s < 1.0f ? 2 * s : 1.0f) + 0.2f;
  const float g = (2 * s > 1.0f ? 2.0f - 2 * s : 1.0f) + 0.2f;
  if (pManhole) pManhole->SetColorScale(Clamp01(r), Clamp01(g), 0.2f, 1.0f);
}

// An empty cover pulses orange between 0.4 and 1.0 every 2.4 s.
void HOLE::Glow(float dt) {
  float& o = fManholePulseOffset;
  const float alpha = o <= 1.0f ? o : 2.0f - o;
  if (pManhole) pManhole->SetColorScale(1.0f, 0.75f, 0.0f, alpha);
  o -= 0.5f * dt;
  if (o < 0.4f) o += 1.2f;
}

void HOLE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->eGameMode != GAME_MODE_3RDPERSON_SPLITSCREEN) {
    // 1, 2. Last frame's rider is let go unless it is caught again below.
    if (iOldTrappedDudeIndex != iTrappedDudeIndex && iOldTrappedDudeIndex >= 0 && iOldTrappedDudeIndex < 4 &&
        mg->pDude[iOldTrappedDudeIndex])
      mg->pDude[iOldTrappedDudeIndex]->pInHole = nullptr;
    // Kept for the sound test below, so a rider who stays inside is not announced again.
    iOldTrappedDudeIndex = iTrappedDudeIndex;
    iTrappedDudeIndex = -1;
    // 3. The course of a rider inside bends towards the centre; its speed stays.
    for (int p = 0; p < 4; ++p) {
      DUDE* d = mg->pDude[p];
      if (!d || (d->vecPos - vecPos).Length() >= fRadius) continue;
      JUX::VECTOR3 v = d->vecVelocity;
      const float speed = v.Length();
      JUX::VECTOR3 in = vecPos - d->vecPos;
      if (speed > 0.0f) v = v * (1.0f / speed);
      if (in.Length() > 0.0f) in.Normalize();
      JUX::VECTOR3 dir = v + in * fStrength;
      if (dir.Length() > 0.0f) dir.Normalize();
      d->vecVelocity = dir * speed;
      // Every rider inside is bent, but the highest index is the one recorded.
      iTrappedDudeIndex = p;
    }
    // 4, 5.
    if (iTrappedDudeIndex >= 0 && iTrappedDudeIndex != iOldTrappedDudeIndex)
      mg->PlaySound(BMG03A_AUDIO_HITHOLE, 1.0f, 1.0f);
    if (iTrappedDudeIndex >= 0) {
      // From 1.0 the pull reaches 0.1 in 2 s; a step that lands lower is reset next frame.
      if (fStrength > kWeakest)
        SetHoleStrength(fStrength - kWeakenRate * dt);
      else
        fStrength = kWeakest;
      mg->pDude[iTrappedDudeIndex]->pInHole = this;
    } else {
      fStrength = 1.0f;
      Glow(dt);
    }
  }
  // 6.
  Transform.SetTranslation(vecPos);
}

}  // namespace MINIGAME_MG03
