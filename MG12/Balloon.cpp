/*
 * Hangs a balloon at its numbered dummy in the scene and sways it there. One sine counter drives
 * both position and rotation, so they swing together.
 */
#include "MG12/Balloon.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "MG12/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG12 {

BALLOON::BALLOON(int index, int color) : Index(index), iColor(color == BN_PURPLE ? BN_PURPLE : BN_GREEN) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* proto = mg->pBalloonModel[iColor];
  pModel = MGB_AttachClone(this, proto);
  // The dummy's name always ends in two digits: "DummyBalloon00" to "DummyBalloon12".
  JUX::OBJECT* dummy = MGB_FindObject(mg->pScene, Index <= 9 ? "DummyBalloon0%d" : "DummyBalloon%d", Index);
  if (dummy) {
    // The scene is posed from an identity transform first, because the dummy's world position is
    // read just after.
    dummy->AddWorldTransform();
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    mg->pScene->Pose();
  }
  vPosition = MGB_WorldPosition(dummy);
  vRotation = JUX::VECTOR3(0, 0, 0);
  // A random phase keeps the balloons from swaying in step.
  sineCounter = JUX::LooksRandomF(MGB_TWOPI);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

BALLOON::~BALLOON() {}

void BALLOON::Move(float dt) {
  const float s = std::sin(sineCounter);
  // Increments per frame, as the sway was tuned.
  const float k = Index <= 5 ? 1.0f : 0.5f;
  vPosition.x += 0.04f * k * s;
  vPosition.y += 0.05f * k * s;
  vPosition.z += 0.08f * k * s;
  vRotation.x += 0.02f * k * s;
  vRotation.z += 0.08f * k * s;
  // Balloons 0 to 5 swing once in about 1.7 seconds, the others in about 4.2 and with half the
  // increments.
  sineCounter += dt * (Index <= 5 ? 3.75f : 1.5f);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG12
