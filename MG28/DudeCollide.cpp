// The boat's three collision passes after it has moved: against the other
// boats (in four sub-steps of the frame's move), against the shore, and
// against the buoys, where the game's only scoring rule lives: touching the
// buoy lit in one's own colour scores, darkens it and moves the light to the
// buoy that was dark.
#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"

namespace MINIGAME_MG28 {

namespace {

// The unit vector from `from` to `to`; centres that coincide part along +x
// rather than divide by a zero distance.
JUX::VECTOR3 Apart(JUX::VECTOR3 to, JUX::VECTOR3 from) {
  JUX::VECTOR3 n = to - from;
  const float len = n.Length();
  return len > 0.0f ? n / len : JUX::VECTOR3(1, 0, 0);
}

// The spin a bump gives a boat hit ahead of its beam: e is its heading less
// the direction towards the other boat.
float BumpSpin(float e, float push) {
  if (std::fabs(e) >= MGB_HALFPI) return 0.0f;
  const float sigma = e > 0.0f ? 1.0f : -1.0f;
  return sigma * (1.0f - sigma / MGB_HALFPI) * push;
}

}  // namespace

int DUDE::DoDudeCollides(int) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  const JUX::VECTOR3 target = vPosition;
  // 2. Four sub-steps of this frame's move; each sets the place afresh.
  for (int s = 1; s <= 4; ++s) {
    vPosition = vLastPos + (target - vLastPos) * (static_cast<float>(s) / 4.0f);
    PoseBoat();
    const JUX::VECTOR3 C = CentrePosition();
    for (int j = 0; j < kPlayers; ++j) {
      DUDE* o = mg->pDude[j];
      if (j == Index || !o) continue;
      const JUX::VECTOR3 D = o->CentrePosition();
      if ((C - D).Length2() >= kBoatSpacing * kBoatSpacing) continue;
      // 2.2.
      mg->SetVibration(Index, 0, 0.0f, 115, 0.2f);
      mg->SetVibration(j, 0, 0.0f, 115, 0.2f);
      mg->PlayPanned(BMG28A_AUDIO_BOATHITBOAT, vPosition.x);
      // 2.3. Half each of the way that puts the centres 20.2 apart.
      const JUX::VECTOR3 n = Apart(C, D);
      const JUX::VECTOR3 g = (D + n * kBoatSpacing) - C;
      const float L = g.Length();
      vPosition += g * 0.5f;
      o->vPosition -= g * 0.5f;
      // 2.4. Each bounces back with half its approach and takes half the other's.
      const JUX::VECTOR3 a = -n * (vVelocity * -n);
      const JUX::VECTOR3 b = n * (o->vVelocity * n);
      vVelocity = vVelocity - a * 1.5f + b * 0.5f;
      o->vVelocity = o->vVelocity - b * 1.5f + a * 0.5f;
      // 2.5, 2.6.
      vRotVel.z += BumpSpin(SignedAngleDiff(GetZAngle(-n.x, -n.y), vRotation.z), L);
      o->vRotVel.z += BumpSpin(SignedAngleDiff(GetZAngle(n.x, n.y), o->vRotation.z), L);
    }
  }
  return 0;
}

int DUDE::DoWorldCollide() {
  MINIGAME* mg = MINIGAME::Live();
  // 1. The boat is a sphere of 9 at its centre, swept from last frame's.
  PoseBoat();
  const JUX::VECTOR3 C = CentrePosition();
  MGB_CONTACT hit;
  if (!mg->SweepShore(vOldPos, C, kBoatRadius, &hit)) return 0;
  // 2.
  JUX::VECTOR3 N = hit.vNormal;
  N.z = 0.0f;
  const float wall = GetZAngle(N.x, N.y);
  const float e = SignedAngleDiff(vRotation.z, wall);
  // 3. Out of the wall: a probe across it finds where the sphere touches.
  // A probe that meets nothing (the centre ended farther past the wall than
  // the probe reaches, on a long frame) has no answer of its own: the boat
  // goes back to where the sweep met the shore.
  MGB_CONTACT probe;
  if (mg->SweepShore(C + N * 10.8f, C - N * 10.8f, kBoatRadius, &probe)) {
    const JUX::VECTOR3 q = probe.vPoint - C;
    vPosition += q.Length2() < 0.25f ? probe.vNormal : q;
  } else {
    vPosition += hit.vPoint - C;
  }
  // 4. The part of the velocity into the wall comes back quartered.
  vVelocity = MGB_BounceAboutZ(vVelocity * 0.92f, N, 0.25f);
  // 5. The bump turns the boat along the wall.
  if (std::fabs(e) > MGB_HALFPI) vRotVel.z += 0.15f * e;
  else vRotVel.z -= 0.15f * e * (MGB_HALFPI - std::fabs(e)) / MGB_HALFPI;
  return 1;
}

int DUDE::DoBuoyCollides() {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  PoseBoat();
  const JUX::VECTOR3 C = CentrePosition();
  int touched = 0;
  // 2.
  for (int i = 0; i < kBuoys; ++i) {
    JUX::OBJECT* buoy = mg->pBuoys[i];
    if (!buoy) continue;
    const JUX::VECTOR3 B = MGB_WorldPosition(buoy, buoy->Transform.GetTranslation());
    if ((C - B).Length2() >= kBuoyReach * kBuoyReach) continue;
    // 2.1. The approach mostly stops and the boat is nudged off.
    touched = 1;
    const JUX::VECTOR3 n = Apart(C, B);
    const JUX::VECTOR3 a = -n * (vVelocity * -n);
    vVelocity = (vVelocity - a) * 0.99f + a * 0.4f + n * 5.0f;
    vPosition += (B + n * kBuoyReach) - C;
    if (i != iTargetGate) continue;
    // 2.2.1. The light moves to the dark buoy, marked by a column of rings.
    int k = -1;
    for (int b = 0; b < kBuoys && k < 0; ++b)
      if (mg->iGateBelongsTo[b] < 0) k = b;
    const int character = mg->iCharacter[Index];
    if (k >= 0) {
      mg->iGateBelongsTo[k] = Index;
      iTargetGate = k;
      CLP_TYPE& ring = ParTypes[TARGET_RING];
      for (int r = 0; r < 8; ++r) {
        ring.fScaleStart = 0.3f + 0.15f * r;
        ring.fAlphaStart = 1.0f - 0.15f * r;
        ring.fSpawnDelayMin = 0.08f * r;
        ring.vColors[0] = GetCharacterColor(character);
        if (mg->pBuoyParticles[k]) mg->pBuoyParticles[k]->Spawn(ring, JUX::VECTOR3(0, 0, 3.0f * r), 1);
      }
    }
    // 2.2.2-5.
    mg->iGateBelongsTo[i] = -1;
    const int points = TagPoints(fSinceScored);
    mg->AddScore(Index, points);
    if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[0]) pop->Spawn(ParTypes[SCORE], C, points, static_cast<CHARIX>(character));
    mg->PlayPanned(BMG28A_AUDIO_SCORE, vPosition.x);
    fSinceScored = 0.0f;
  }
  return touched;
}

}  // namespace MINIGAME_MG28
