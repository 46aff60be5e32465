// The two double-headed arrows that show where a selected cube can go: one
// to its vertical partner, one to its horizontal partner.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG02 {

class ARROW_MANAGER : public JUX::OBJECT {
 public:
  enum { VERT = 0, HORIZ = 1 };
  ARROW_MANAGER(JUX::NODE* head, JUX::NODE* body);
  void Move(float dt) override;

  // An arrow drawn between two points (or not at all).
  void Place(int which, int drawn, JUX::VECTOR3 from, JUX::VECTOR3 to);
  void FadeIn();
  void FadeOut();
  // The arrow of a swap stays fully shown for 0.4 s before it fades.
  void Persist(int which);

  JUX::OBJECT* pArrow[2] = {};
  JUX::OBJECT* pParts[2][3] = {};  // two heads and the body
  int bDrawn[2] = {};
  float fAlpha[2] = {}, fTarget[2] = {}, fHold[2] = {};
};

}  // namespace MINIGAME_MG02
