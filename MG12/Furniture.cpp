/*
 * Hangs a model, its hidden collision node and one animation under each piece. A bump from outside
 * sets iMotionRandom, and Move plays the track on until that frame count comes back to zero.
 */
#include "MG12/Furniture.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG12 {

namespace {
const char* const kCollisionNames[kNumFurniture] = {"couch_collision", "collision_Left", "col_right"};
}  // namespace

FURNITURE::FURNITURE(int index, JUX::OBJECT* object)
    : Index(index < 0 ? 0 : (index >= kNumFurniture ? kNumFurniture - 1 : index)), pModel(object) {
  if (pModel) *this += pModel;
  pFurnitureCollision = MGB_FindObject(pModel, "%s", kCollisionNames[Index]);
  if (pFurnitureCollision) pFurnitureCollision->SetRender(0);
  iMotionRandom = 0;
  vPosition = gFurnitureStartPos[Index];
  pAnim = MGB_NewModelAnim(pModel, 1);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  pAnim->Update(0.0f);
  Transform.SetTranslation(vPosition);
}

FURNITURE::~FURNITURE() {}

void FURNITURE::Move(float dt) {
  const float end = pAnim->fEndTimes && pAnim->iNumTracks > 0 ? pAnim->fEndTimes[0] : 0.0f;
  if (iMotionRandom <= 0 || !(pAnim->fTime + dt < end)) return;
  // For the couch the count runs 1, 2, 3, 4, 5, 0, which is five updates; a Shove meanwhile
  // restarts it at 1.
  pAnim->Update(dt);
  // A bump plays five frames of the couch, eight of a dresser.
  iMotionRandom = (iMotionRandom + 1) % (Index == 0 ? 6 : 9);
}

}  // namespace MINIGAME_MG12
