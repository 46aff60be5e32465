/*
 * Tests whether a move carries a plane over the lap line. FinishLap takes the plane's stored
 * vPosition as the start, so it has to be called before that position is advanced to `next`.
 */
#include "MG26/Flag.h"

#include "MG26/Dude.h"
#include "MG26/MiniMain.h"

namespace MINIGAME_MG26 {

FLAG::FLAG(JUX::VECTOR3 position, JUX::VECTOR3 rotation, JUX::OBJECT* model) : vPosition(position), vRotation(rotation) {
  if (model) *this += model;
  Place();
}

FLAG::~FLAG() {}

void FLAG::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void FLAG::Move(float dt) {
  (void)dt;
  Place();
}

int FLAG::Crosses(JUX::VECTOR3 from, JUX::VECTOR3 to) const {
  // Only the move's end is held against the line's length, with both ends of the line left out.
  if (!(to.x > vPosition.x - LENGTH && to.x < vPosition.x)) return 0;
  // Strictly either side: a plane on the line in either frame crosses nothing.
  return (from.y < vPosition.y && to.y > vPosition.y) || (from.y > vPosition.y && to.y < vPosition.y);
}

int FLAG::FinishLap(int player, JUX::VECTOR3 next) {
  MINIGAME* mg = MINIGAME::Live();
  const DUDE* d = mg && player >= 0 && player < kPlayers ? mg->pDude[player] : nullptr;
  return d ? Crosses(d->vPosition, next) : 0;
}

}  // namespace MINIGAME_MG26
