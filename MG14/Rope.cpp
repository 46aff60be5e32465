// The game's rope: 101 pieces on one node sliding along x, shown only
// between the two back players, its wave between the front players, and the
// pull of each period that sets where it slides to.
#include <algorithm>
#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "MG14/Dude.h"
#include "MG14/Icon.h"
#include "MG14/MiniMain.h"
#include "MG14/RopeEnd.h"

namespace MINIGAME_MG14 {

namespace {
constexpr float kRopeSpeed = 30.0f;
constexpr float kPullShift = 18.42f;
constexpr float kWaveTurn = 0.0682955f;
constexpr int kFlagPiece = 50;
// The wave never reaches the last piece.
constexpr int kLastWavePiece = kRopePieces - 2;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void MINIGAME::LoadRope() {
  pTheRope = new JUX::OBJECT;
  *pRoots[0] += pTheRope;
  v3RopePos = JUX::VECTOR3(0, 0, kRopeZ);
  pTheRope->Transform.SetTranslation(v3RopePos);
  fTargetRopePos = 0.0f;
  for (int i = 0; i < kRopePieces; ++i) {
    JUX::OBJECT* piece = MGB_CloneInHolder(pRopePieceSmall);
    *pTheRope += piece;
    piece->Transform.SetTranslation(PieceX(i), 0, 0);
    pRopeSegments[i] = piece;
  }
  pTheFlag = LoadObject(BMG14_DATA_FLAG + 1, 0);
  if (pTheFlag) {
    *pRopeSegments[kFlagPiece] += pTheFlag;
    pTheFlag->Transform.SetTranslation(0, -4, -5);
  }
}

void MINIGAME::MoveRope(float dt) {
  if (bGameOver) return;
  float& x = v3RopePos.x;
  const float t = fTargetRopePos;
  // The tails' textures run the way the rope goes; a target reached stops them.
  if (t < x) {
    for (ROPEEND* e : pRopeEnd)
      if (e) e->Move(dt);
    x = std::fmax(x - kRopeSpeed * dt, t);
  } else if (t > x) {
    for (ROPEEND* e : pRopeEnd)
      if (e) e->Move(-dt);
    x = std::fmin(x + kRopeSpeed * dt, t);
  } else {
    x = t;
  }
  if (pTheRope) pTheRope->Transform.SetTranslation(v3RopePos);
}

void MINIGAME::RenderRope() {
  if (!pDude[0] || !pDude[3]) return;
  const float x = v3RopePos.x;
  const float half = kPieceStep / 2;
  // Both bounds stay on the rope, however far out of place it stands.
  const int first = Clamp(49 - static_cast<int>((x - (pDude[0]->vPosition.x - half)) / kPieceStep), 0, kRopePieces - 1);
  const int end = Clamp(static_cast<int>((pDude[3]->vPosition.x + half - x) / kPieceStep) + 51, 0, kRopePieces - 1);
  for (int i = 0; i < kRopePieces; ++i)
    if (pRopeSegments[i]) pRopeSegments[i]->SetRender(i >= first && i < end);
}

void MINIGAME::InitJiggle() {
  if (!pDude[1] || !pDude[2]) return;
  const float half = (pDude[1]->vPosition.x - pDude[2]->vPosition.x) * 0.5f;
  const float middle = pDude[2]->vPosition.x + half;
  const float x = v3RopePos.x;
  iMiddleJiggler = x <= middle ? 50 + static_cast<int>((middle - x) / kPieceStep)
                               : 50 - static_cast<int>((x - middle) / kPieceStep);
  iSegmentsToJiggle = static_cast<int>(2.0f * half / kPieceStep);
  if (iSegmentsToJiggle % 2 == 0) iSegmentsToJiggle += 1;
}

void MINIGAME::JiggleRope() {
  const int mid = iMiddleJiggler;
  const int h = (iSegmentsToJiggle - 1) / 2;
  const int first = mid - h + 1, last = mid + h;
  const float p = std::fabs(fInitJiggleTime) < 1e-6f ? 0.0f : MGB_TWOPI * (fJiggleTimer - fInitJiggleTime) / -fInitJiggleTime;
  const float sp = std::sin(p);
  auto lift = [&](int i, float z) {
    if (JUX::OBJECT* piece = pRopeSegments[i]) piece->Transform.SetTranslation(PieceX(i), 0, z);
  };
  // Only pieces of the rope are touched, and never its last one.
  for (int i = Clamp(first, 0, kLastWavePiece + 1); i <= Clamp(last, -1, kLastWavePiece); ++i) {
    const float a = i > mid ? kWaveTurn * sp : -kWaveTurn * sp;
    if (pRopeSegments[i]) pRopeSegments[i]->Transform.SetRotation(0, a, 0);
    const float amp = 0.5f - 0.5f * static_cast<float>(std::abs(mid - i)) / 17.0f;
    lift(i, -amp * sp);
  }
  if (fInitJiggleTime <= 0.3f) return;
  // The longer waves shake the rope beyond the front players too.
  for (int i = std::max(first - 9, 0); i < first && i <= kLastWavePiece; ++i) lift(i, -0.13f * sp);
  for (int i = std::max(last + 1, 0); i <= last + 9 && i <= kLastWavePiece; ++i) lift(i, -0.13f * sp);
}

void MINIGAME::BurstRope() {
  CLP_MANAGER* fx = pParticles[0];
  if (!fx) return;
  for (JUX::OBJECT* piece : pRopeSegments)
    if (piece && piece->GetRender()) fx->Spawn(ParTypes[ROPE_CONFETTI], v3RopePos + piece->Transform.GetTranslation(), 3);
}

void MINIGAME::Pull() {
  const float w1 = fWorkOfTeam1, w2 = fWorkOfTeam2;
  const float x = v3RopePos.x;
  const float sum = w1 + w2;
  fTargetRopePos = x;
  if (std::fabs(sum) > 1e-6f) {
    if (w1 > w2) fTargetRopePos = x - kPullShift * (w1 - w2) / sum;
    if (w2 > w1) fTargetRopePos = x + kPullShift * (w2 - w1) / sum;
  }
  if (fTargetRopePos != x) {
    // The left team (0 and 2) won the pull when the rope goes left.
    const int leftWon = fTargetRopePos < x;
    for (int p = 0; p < 4; ++p) {
      DUDE* d = pDude[p];
      if (!d) continue;
      const int won = OnLeftTeam(p) == leftWon;
      d->bGainGround = won;
      d->iState = won ? DUDE_WIN : DUDE_LOSE;
      if (won) SetVibration(p, 0, 0.0f, 125, 0.4f);
    }
  }
  bTurnDone = 1;
  PlaySound(BMG14A_AUDIO_PULL, 0.5f, 0.5f);
}

void MINIGAME::EndTug() {
  const int leftWon = v3RopePos.x < -kLoseLine;
  for (int p = 0; p < 4; ++p)
    if (pDude[p]) pDude[p]->iState = OnLeftTeam(p) == leftWon ? DUDE_END_WIN : DUDE_END_LOSE;
  for (JUX::OBJECT* icon : pIcons)
    if (icon) icon->SetRender(0);
  bGameOver = 1;
  fDelayGameOver = 2.5f;
  if (pTheRope) pTheRope->SetRender(0);
  for (ROPEEND* e : pRopeEnd)
    if (e) e->DoFx();
  if (pRopeShadow) pRopeShadow->SetRender(0);
  BurstRope();
}

}  // namespace MINIGAME_MG14
