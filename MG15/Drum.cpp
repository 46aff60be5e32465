/*
 * Builds one drum on a raft and passes each frame on to its parts. The constructor measures the
 * drum's place on the raft and the lid's place in the model once, and later code works from those
 * stored points. The drum does not scale its own nodes: its cap writes vScale and stretches the
 * lid and rim, and strikes are graded on that value.
 */
#include "MG15/Drum.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG15/DrumCap.h"
#include "MG15/MiniMain.h"

namespace MINIGAME_MG15 {

namespace {
const char* const kDrumPosNames[kDrums] = {"dummy_d", "dummy_c", "dummy_b", "dummy_a"};
}

DRUM::DRUM(int index, int drum, JUX::OBJECT* raft, JUX::OBJECT* model)
    : Index(index), drumNum(drum), pRaft(raft), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  if (pModel) *this += pModel;
  pMyParticles = new CLP_MANAGER(5);
  *this += pMyParticles;
  pDrumPos = drum >= 0 && drum < kDrums ? MGB_FindObject(pRaft, "%s", kDrumPosNames[drum]) : nullptr;
  pDrumCap = new DRUMCAP(index, drum, pModel, this);
  *this += pDrumCap;
  pRim = MGB_FindObject(pModel, "rim");
  pLid = MGB_FindObject(pModel, "lid");
  if (pRim) pRim->AddWorldTransform();
  if (pLid) pLid->AddWorldTransform();
  SetObjectColorFromRGBA(pRim, kRimGrey, kRimGrey, kRimGrey, 1.0f);
  const int character = mg ? mg->iCharacter[index & 3] : 0;
  SetObjectToCharacterColor(MGB_FindObject(pModel, "drum"), character);
  SetObjectToCharacterColor(pLid, character);
  vScale = vScaleStart;
  // The placing node's place in the raft's own space (the raft hangs at its
  // owner's origin).
  JUX::MATRIX at;
  if (pDrumPos && MGB_TransformOf(pRaft, pDrumPos, JUX::MATRIX::Identity(), &at)) vDrumPosWorld = at.GetTranslation();
  vPosition = vDrumPosWorld - JUX::VECTOR3(0, 0, 0.25f);
  JUX::MATRIX lid;
  if (pLid && MGB_TransformOf(pModel, pLid, JUX::MATRIX::Identity(), &lid)) vLidLocal = lid.GetTranslation();
  Transform.SetTranslation(vPosition);
}

DRUM::~DRUM() {}

// A plain sum is enough, as the drum is only shifted on its raft, not turned or scaled.
JUX::VECTOR3 DRUM::LidPosition() const { return vPosition + vLidLocal; }

void DRUM::Move(float dt) {
  // Called by the player's Move, after a strike has been graded on the scale of the frame before.
  if (pMyParticles) pMyParticles->Move(dt);
  if (pDrumCap) pDrumCap->Move(dt);
}

}  // namespace MINIGAME_MG15
