/*
 * Stands a drink on the road when it is built, then on each frame measures how far the team's car
 * is from it. The first time the car is near enough, Move writes the boost straight into the car's
 * fields and sets bRefill, after which it just turns the hidden model.
 */
#include "MG11/PowerUP.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG11/Dude.h"
#include "MG11/MiniMain.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace MINIGAME_MG11 {

namespace {
// The drinks' places, the same in both copies of the course.
const JUX::VECTOR3 vStartPos[kDrinks] = {{905, -463, 0}, {585, 65, 0}, {-177, 65, 0}, {-1050, -302, 0}};
}  // namespace

POWERUP::POWERUP(int team, int index, JUX::OBJECT* model) : Index(index & 3), ViewPort(team & 1), pModel(model) {
  if (pModel) *this += pModel;
  vPosition = vStartPos[Index];
  // Standing on the road.
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->pCollisionR) {
    // The table's heights are 0, so the ray looks for the road from 50 above to 50 below; on a
    // miss the height stays 0.
    JUX::VECTOR3 a = vPosition + JUX::VECTOR3(0, 0, 50), b = vPosition - JUX::VECTOR3(0, 0, 50);
    JUX::COLLIDE hit;
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    if (JUX::Collide_RayModel(&a, &b, mg->pCollisionR, &hit)) vPosition.z = hit.Point.z + 20.0f;
  }
  vRotation = JUX::VECTOR3(MGB_PI / 4, 0, 0);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

POWERUP::~POWERUP() {}

void POWERUP::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* car = mg->pDude[ViewPort];
  if (!bRefill && car) {
    const float dx = vPosition.x - car->vPosition.x, dy = vPosition.y - car->vPosition.y;
    // Height is left out. A car 20 away in both x and y is about 28.3 off and takes the drink.
    if (std::sqrt(dx * dx + dy * dy) < 30.0f) {
      car->bPowerUp = 1;
      // Set, not added: a second drink restarts the two seconds.
      car->fPowerUpTimer = 2.0f;
      mg->PlaySound(BMG11A_AUDIO_GULP, fDudeVolumes[ViewPort][0], fDudeVolumes[ViewPort][1]);
      mg->DoCollEffect(mg->pParticles[ViewPort], vPosition, 2.0f, mg->iCharacter[car->PushingPlayer()], -1000.0f,
                       1.0f);
      bRefill = 1;
      if (pModel) pModel->SetRender(0);
    }
  }
  vRotation.z = MGB_WrapTwoPi(vRotation.z + 5.0f * dt);
  Transform.SetRotation(vRotation);
}

}  // namespace MINIGAME_MG11
