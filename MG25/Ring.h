// A tentacle of Vadod Ovorevi: it stands on its spot of the sea floor, rises
// with a hoop at its tip when the game raises it, sways while it stands, and
// sinks again (its rise played backwards) once a diver has swum through the
// hoop, scoring for that diver. Its stem and the hoop's rim push divers off.
#pragma once
#include "MG25/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;
namespace JUX {
class BBOX;
}

namespace MINIGAME_MG25 {

class DUDE;

class RING : public JUX::OBJECT {
 public:
  RING(int index, JUX::OBJECT* model, JUX::OBJECT* dummy);
  ~RING() override;
  void Move(float dt) override;

  // The hoop as it stands: its middle (the model's "center") and heading.
  HOOP Hoop() const;
  // The stem and the rim push the diver; 1 when it passed through the hoop.
  int TouchDiver(DUDE* d);
  // The diver of the player went through: the points, the sinking.
  void Score(int player, DUDE* d);

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::BBOX* pBox = nullptr;
  JUX::OBJECT* pStartDummy = nullptr;
  JUX::OBJECT* pCenterDummy = nullptr;
  JUX::OBJECT* pArmDummy = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  CLANIM* pAnim = nullptr;
  RING_STATE eState = RS_NULL;

 private:
  void Place();
};

}  // namespace MINIGAME_MG25
