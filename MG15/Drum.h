// One of the four drums of a raft: its own model, a small particle manager
// for the waves of a strike, and its cap. While the cap moves the drum's lid
// and rim swell from 1 to 1.2; that scale is what a strike is graded on.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLP_MANAGER;

namespace MINIGAME_MG15 {

class DRUMCAP;

class DRUM : public JUX::OBJECT {
 public:
  DRUM(int Index, int drumNum, JUX::OBJECT* pRaft, JUX::OBJECT* pDrum);
  ~DRUM() override;
  void Move(float dt) override;
  // The lid's place in the owner's raft space (where the score rises).
  JUX::VECTOR3 LidPosition() const;

  int Index = 0;
  int drumNum = 0;
  JUX::OBJECT* pRaft = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pLid = nullptr;
  JUX::OBJECT* pRim = nullptr;
  DRUMCAP* pDrumCap = nullptr;
  JUX::OBJECT* pDrumPos = nullptr;
  JUX::VECTOR3 vScaleStart = JUX::VECTOR3(1, 1, 1);
  JUX::VECTOR3 vScaleTarget = JUX::VECTOR3(1.2f, 1.2f, 1);
  JUX::VECTOR3 vScale = JUX::VECTOR3(1, 1, 1);
  JUX::VECTOR3 vPosition;     // in the owner's raft space
  JUX::VECTOR3 vDrumPosWorld; // the placing node's place, raft space
  CLP_MANAGER* pMyParticles = nullptr;

 private:
  JUX::VECTOR3 vLidLocal;
};

}  // namespace MINIGAME_MG15
