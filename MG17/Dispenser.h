// A player's nozzle over the belt of Zadezozo Zedezavur: it carries the face
// of the player's character, shows the coloured stream while the player
// pours, and holds the player's virtual controller: the stick's direction
// chooses the chemical (up red, down blue, right green, left yellow), A
// tests the mixture. The computer pours each layer of the recipe once, in
// order, for a time that follows the layer's thickness, and tests when its
// last stream has run dry.
#pragma once
#include "MG17/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG17 {

enum DISPENSER_ANIM { DISP_IDLE = 0, DISP_POUR = 1, DISP_NUM = 2 };

class DISPENSER : public JUX::OBJECT {
 public:
  DISPENSER(int index, JUX::OBJECT* model, JUX::OBJECT* dudeFace, JUX::OBJECT* dripee);
  ~DISPENSER() override;
  void Move(float dt) override;
  // The chemical of the stick: the vertical axis wins; a centred stick gives red.
  COLOR GetColor() const;
  void FillHumanController();
  void FillAIController();
  // The stream's strength, 0 to 1: what fills the beaker.
  float Strength() const { return v3DripScale.x; }

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pFaceBead = nullptr;
  JUX::OBJECT* pDudeFace = nullptr;
  JUX::OBJECT* pDripeePos = nullptr;
  JUX::OBJECT* pDripee = nullptr;
  JUX::OBJECT* pDripeeInner = nullptr;
  JUX::OBJECT* pDripeeOuter = nullptr;
  JUX::VECTOR3 v3DripPos;
  JUX::VECTOR3 v3DripScale = JUX::VECTOR3(0, 1, 1);
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bActive = 1;
  float fAIActionTime = -1.0f;
  float fAIDelayTime = -1.0f;

 private:
  void Pour(float dt);
  void Animate(float dt);
  void ApplyStream();
};

}  // namespace MINIGAME_MG17
