/*
 * Shapes and fades two arrows, each made of two head clones and one body clone under a common
 * holder that starts hidden. Place stores whether an arrow is drawn and, if so, lays it between
 * its end points; FadeIn reads that flag, so Place must run first. Move then eases alpha towards
 * its target frame by frame.
 */
#include "MG02/Arrows.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG02 {

namespace {
constexpr float kFadeRate = 1.0f / 0.1f;
constexpr float kMaxAlpha = 0.99f;
constexpr float kHeadLength = 6.8f;

}  // namespace

ARROW_MANAGER::ARROW_MANAGER(JUX::NODE* head, JUX::NODE* body) {
  for (int i = 0; i < 2; ++i) {
    JUX::OBJECT*& a = pArrow[i];
    a = new JUX::OBJECT;
    pParts[i][0] = MGB_CloneInHolder(head);
    pParts[i][1] = MGB_CloneInHolder(head);
    pParts[i][2] = MGB_CloneInHolder(body);
    for (JUX::OBJECT* p : pParts[i]) *a += p;
    *this += a;
    a->SetRender(0);
  }
}

void ARROW_MANAGER::Place(int which, int drawn, JUX::VECTOR3 from, JUX::VECTOR3 to) {
  JUX::OBJECT* a = pArrow[which];
  bDrawn[which] = drawn;
  if (!drawn) return;
  // Built along +y; the body is stretched between the heads.
  const JUX::VECTOR3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  a->Transform.SetIdentity();
  a->Transform.RotateZ(GetZAngle(d.x, d.y));
  a->Transform.SetTranslation(from + d * 0.5f);
  JUX::OBJECT* const* p = pParts[which];
  p[0]->Transform.SetIdentity();
  // A head's centre sits half its 6.8 length inside the end: for a length of 20, at 10 - 3.4 =
  // 6.6.
  p[0]->Transform.SetTranslation(0, length * 0.5f - kHeadLength * 0.5f, 0);
  p[1]->Transform.SetIdentity();
  p[1]->Transform.RotateZ(3.14159265f);
  p[1]->Transform.SetTranslation(0, -length * 0.5f + kHeadLength * 0.5f, 0);
  // When the points are closer than one head length, the clamp gives scale 0 instead of a mirrored
  // body.
  p[2]->Transform.SetScale(1, std::fmax(0.0f, (length - kHeadLength) / 5.0f), 1);
}

void ARROW_MANAGER::FadeIn() {
  for (int i = 0; i < 2; ++i) fTarget[i] = bDrawn[i] ? kMaxAlpha : 0.0f, fHold[i] = 0.0f;
}
void ARROW_MANAGER::FadeOut() {
  for (float& t : fTarget) t = 0.0f;
}
void ARROW_MANAGER::Persist(int which) {
  fAlpha[which] = kMaxAlpha;
  fHold[which] = 0.4f;
}

void ARROW_MANAGER::Move(float dt) {
  for (int i = 0; i < 2; ++i) {
    // The hold runs out before the target is looked at, so a FadeOut after Persist has to wait.
    if (fHold[i] > 0.0f) {
      fHold[i] -= dt;
    } else if (fAlpha[i] < fTarget[i]) {
      fAlpha[i] = std::fmin(fTarget[i], fAlpha[i] + kFadeRate * dt);
    } else if (fAlpha[i] > fTarget[i]) {
      fAlpha[i] = std::fmax(fTarget[i], fAlpha[i] - kFadeRate * dt);
    }
    pArrow[i]->SetRender(fAlpha[i] > 0.0f);
    pArrow[i]->SetColorScaleAlpha(fAlpha[i]);
  }
}

}  // namespace MINIGAME_MG02
