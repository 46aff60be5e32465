/*
 * Builds a kicker or a round bumper from its index in the type table and plays its answer to a
 * hit. The rebound itself is worked out in DUDE::HitBumpers, which reads pBumperCollision, eType
 * and fBouncyness and then calls Kick or Light. Move ends what those calls started: a round bumper
 * goes dim when its timer runs out, a kicker rewinds when its track has wrapped.
 */
#include "MG19/Bumper.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG19/MiniMain.h"

namespace MINIGAME_MG19 {

namespace {
// Speed away from the surface that a struck ball leaves with, whatever speed it came in at.
constexpr float kKick = 550.0f, kRound = 300.0f;
constexpr float kLitTime = 0.2f;
void Dim(JUX::OBJECT* o) {
  if (o) SetObjectColorFromRGBA(o, 0.5f, 0.5f, 0.5f, 1.0f);
}
}  // namespace

BUMPER::BUMPER(int index, JUX::VECTOR3 position) {
  MINIGAME* mg = MINIGAME::Live();
  const int i = index < 0 ? 0 : (index >= kBumpers ? kBumpers - 1 : index);
  eType = eBumperTypes[i];
  JUX::NODE* proto = mg ? mg->pBumperModels[eType] : nullptr;
  pModel = MGB_CloneObject(proto);
  MGB_Attach(this, pModel);
  pBumperCollision = MGB_FindNode(pModel, "main_d_bump");
  // Hidden but kept, since the balls sweep against this node.
  if (pBumperCollision) pBumperCollision->SetRender(0);
  vPosition = position;
  vRotation = vStartRot[i];
  fLitTimer = 0.0f;
  if (eType == BT_ROUND) {
    fBouncyness = kRound;
    bLeftOrRight = 0;
    Dim(pModel);
  } else {
    fBouncyness = kKick;
    bLeftOrRight = i == 1;
    pAnim = MGB_NewModelAnim(pModel, 1);
    *this += pAnim;
    pAnim->Update(0.0f);
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

BUMPER::~BUMPER() {}

void BUMPER::Light() {
  MGB_SetTexturePosition(pModel, 1.0f);
  fLitTimer = kLitTime;
  if (pModel) SetObjectColorFromRGBA(pModel, 1.0f, 1.0f, 1.0f, 1.0f);
}

void BUMPER::Kick() {
  if (pAnim) pAnim->SwitchToTrack(0, 2.5f);
}

void BUMPER::Move(float dt) {
  if (eType == BT_ROUND) {
    if (!(fLitTimer > 0.0f)) return;
    fLitTimer -= dt;
    if (fLitTimer < 0.0f) {
      fLitTimer = 0.0f;
      Dim(pModel);
      MGB_SetTexturePosition(pModel, 0.0f);
    }
    return;
  }
  if (!pAnim) return;
  // A kick plays once; the kicker then rests at the start until the next.
  if (pAnim->bWrapped) {
    // A speed of zero holds the first frame through later Updates; Kick's SwitchToTrack brings its
    // own speed of 2.5.
    pAnim->fTime = pAnim->fStartTimes ? pAnim->fStartTimes[0] : 0.0f;
    pAnim->fSpeed = 0.0f;
    pAnim->bWrapped = 0;
  }
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG19
