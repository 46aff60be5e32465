#include "MG14/RopeEnd.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "MG14/Dude.h"
#include "MG14/MiniMain.h"

namespace MINIGAME_MG14 {

namespace {
constexpr int kFirstDroop = 8;  // entries 0..7 lie on the ground, 8..25 droop
constexpr float kGroundZ = 0.75f;
// The sway gathered over an idle breath swings within about a third of a
// unit; a bound well beyond it keeps a tail from wandering off while its
// player plays another track.
constexpr float kSwayBound = 1.0f;
}  // namespace

ROPEEND::ROPEEND(int player) : Index(player == 3 ? 3 : 0) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* proto = mg ? mg->pRopePieceSmall : nullptr;
  const float d = Left() ? -1.0f : 1.0f;
  // 1. The straight part on the ground, from the origin outwards.
  JUX::VECTOR3 at(0, 0, kGroundZ);
  for (int e = kFirstDroop; e >= 0; --e) {
    JUX::OBJECT* piece = MGB_CloneInHolder(proto);
    *this += piece;
    at.x += kPieceStep * d;
    piece->Transform.SetTranslation(at);
    piece->ZSortBias = -20.0f;
    pSegments[e] = piece;
  }
  // 2. The drooping part, rising in shortening steps towards the hands. Its
  // first piece takes over entry 8: the ground piece nearest the origin
  // stays drawn as a plain child.
  float x = 0.0f;
  for (int e = kFirstDroop; e < kTailPieces; ++e) {
    JUX::OBJECT* piece = MGB_CloneInHolder(proto);
    *this += piece;
    float z = kGroundZ + 0.012f * x * x;
    if (e == 24) z -= 0.7f;
    if (e == 25) z -= 2.5f;
    float turn = 0.0f;
    if (e < 24) turn = Left() ? MGB_TWOPI - 0.02f * x : -0.02f * x;
    if (e == 24) turn = Left() ? -MGB_PI / 16 : MGB_PI / 16;
    piece->Transform.SetRotation(0, turn, 0);
    piece->Transform.SetTranslation(x, 0, z);
    pSegments[e] = piece;
    const float f = 1.0f - static_cast<float>(e) / 79.82f;
    x += kPieceStep * f * -d;
  }
  // 3.
  for (int e = 0; e < kTailPieces; ++e) v3SegPos[e] = pSegments[e]->Transform.GetTranslation();
  // 4.
  const DUDE* dude = mg ? mg->pDude[Index] : nullptr;
  const JUX::VECTOR3 base = dude ? dude->vPosition : gDudeStartPos[Index];
  vPosition = base + (Left() ? JUX::VECTOR3(-40.5f, -8.2f, 0) : JUX::VECTOR3(40.5f, 8.0f, 0));
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

ROPEEND::~ROPEEND() {}

void ROPEEND::Move(float t) {
  MINIGAME* mg = MINIGAME::Live();
  fTexture += 3.5f * t;
  fTexture -= std::floor(fTexture);
  for (JUX::OBJECT* piece : pSegments) piece->SetTextureMatrixXOffset(fTexture);
  const DUDE* dude = mg->pDude[Index];
  if (dude && (dude->iState == DUDE_WIN || dude->iState == DUDE_LOSE))
    vPosition.x = dude->vPosition.x + (Left() ? -41.5f : 41.5f);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void ROPEEND::Sway(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const DUDE* dude = mg->pDude[Index];
  const CLANIM* a = dude ? dude->pAnim : nullptr;
  if (!a || a->iNumTracks < 1) return;
  const float range = a->fEndTimes[0] - a->fStartTimes[0];
  float phase = range < 1e-6f ? 0.0f : (a->fTime - a->fStartTimes[0]) / range;
  phase = std::fmin(std::fmax(phase, 0.0f), 1.0f);
  const float s = -0.01f + 0.02f * phase;
  const float gathered = std::fmin(std::fmax(fSway + s, -kSwayBound), kSwayBound);
  const float step = gathered - fSway;
  fSway = gathered;
  for (int e = kFirstDroop; e < kTailPieces; ++e) {
    v3SegPos[e].x += step * (0.07f * static_cast<float>(e) + 1.0f);
    pSegments[e]->Transform.SetTranslation(v3SegPos[e]);
  }
}

void ROPEEND::DoFx() {
  MINIGAME* mg = MINIGAME::Live();
  SetRender(0);
  CLP_MANAGER* fx = mg->pParticles[0];
  if (!fx) return;
  for (JUX::OBJECT* piece : pSegments) fx->Spawn(ParTypes[ROPE_CONFETTI], vPosition + piece->Transform.GetTranslation(), 2);
}

}  // namespace MINIGAME_MG14
