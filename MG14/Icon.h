// A player's arrow prompt in Dez I' Zed: an arrow over his head pointing
// down, right, left or up (the next of the game's shared sequence), big at
// first and shrinking away over 1.01 s. Any answer ends it at once (the
// player sets its time left to 0): a right one with a flash, a wrong one
// with a burst of chunks and a zero; no answer lets it shrink away. The next
// arrow follows 0.3 s later, 0.8 s after a wrong answer.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG14 {

enum ICONPROMPT { PROMPT_DOWN = 0, PROMPT_RIGHT = 1, PROMPT_LEFT = 2, PROMPT_UP = 3 };

class ICON : public JUX::OBJECT {
 public:
  ICON(int player, JUX::OBJECT* arrow);
  ~ICON() override;
  void Move(float dt) override;

  int Index = 0;
  JUX::OBJECT* pXModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;  // only y: the arrow turned in the view's plane
  int iModelToFadeIn = PROMPT_DOWN;
  float fTimeActive = -1.0f;  // time left of the arrow; negative while none shows
  float fTimeDelay = 1.3f;    // pause before the next arrow
  float fLastScale = 0.0f;
  int iIconQueueCnt = 0;
  int bDudeMissed = 0;

 private:
  void Show();
  void End();
  void Miss();
};

}  // namespace MINIGAME_MG14
