/*
 * Runs a drum's button icon as a timer, fBeatTime, that climbs to kTravel and falls back to zero.
 * SetBeat starts the climb, the game clears bRising to start the fall, and Move turns the timer
 * into the icon's size and colour and the scale of the drum's lid and rim. A timer of exactly zero
 * marks the cap as down, which the game reads when it picks the next drum.
 */
#include "MG15/DrumCap.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG15/Drum.h"
#include "MG15/Dude.h"
#include "MG15/MiniMain.h"

namespace MINIGAME_MG15 {

namespace {
// From a towards b by t, never past either.
float Lerp(float a, float b, float t) { return MGB_Clamp(a + t * (b - a), a < b ? a : b, a < b ? b : a); }
JUX::VECTOR3 Lerp(const JUX::VECTOR3& a, const JUX::VECTOR3& b, float t) {
  return JUX::VECTOR3(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t));
}
}  // namespace

DRUMCAP::DRUMCAP(int index, int drum, JUX::OBJECT* drumModel, DRUM* owner)
    : Index(index), drumNum(drum), pDrum(drumModel), pOwner(owner) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* protos[4] = {};
  if (mg) {
    protos[0] = mg->pLPadModel;
    protos[1] = mg->pDPadModel;
    protos[2] = mg->pXButModel;
    protos[3] = mg->pOButModel;
  }
  JUX::NODE* proto = drum >= 0 && drum < 4 ? protos[drum] : nullptr;
  pModel = proto ? proto->Clone(0) : nullptr;
  if (pModel) {
    if (JUX::OBJECT* shadow = MGB_FindObject(pModel, "ArrowShadow")) shadow->ZSortBias = 1000.0f;
    *this += pModel;
  }
  vColorStart = vColor = GetCharacterColor(mg ? mg->iCharacter[index & 3] : 0);
  if (JUX::OBJECT* key = MGB_FindObject(pDrum, "dummy_key")) vPosition = key->Transform.GetTranslation();
  vScale = vScaleStart;
  Place();
  SetObjectColorFromRGBA(pModel, vColor.x, vColor.y, vColor.z, 1.0f);
}

DRUMCAP::~DRUMCAP() {}

void DRUMCAP::SetBeat() {
  bRising = 1;
  bMotion = 1;
}

void DRUMCAP::Place() {
  Transform.SetScale(vScale);
  Transform.SetTranslation(vPosition);
}

void DRUMCAP::Move(float dt) {
  // The limits are applied a frame late: an overshoot from the last step is cut here, while Lerp
  // keeps it from showing. At the top this repeats and holds the cap up until bRising is cleared.
  if (fBeatTime > kTravel) {
    fBeatTime = kTravel;
  } else if (fBeatTime < 0.0f) {
    fBeatTime = 0.0f;
    bMotion = 0;
    MINIGAME* mg = MINIGAME::Live();
    if (mg && mg->pDude[Index & 3]) mg->pDude[Index & 3]->ButtonReset(drumNum);
  }
  if (bMotion != 1) return;
  fBeatTime += bRising ? dt : -dt;
  // At 0.25 s t is 0.5: the cap stands at 0.75 and the lid and rim at 1.1.
  const float t = fBeatTime / kTravel;
  vColor = Lerp(vColorStart, vColorTarget, t);
  vScale.x = Lerp(vScaleStart.x, vScaleTarget.x, t);
  vScale.y = Lerp(vScaleStart.y, vScaleTarget.y, t);
  if (pOwner) {
    pOwner->vScale = Lerp(pOwner->vScaleStart, pOwner->vScaleTarget, t);
    if (pOwner->pLid) pOwner->pLid->Transform.SetScale(pOwner->vScale);
    if (pOwner->pRim) pOwner->pRim->Transform.SetScale(pOwner->vScale);
  }
  SetObjectColorFromRGBA(pModel, vColor.x, vColor.y, vColor.z, 1.0f);
  Place();
}

}  // namespace MINIGAME_MG15
