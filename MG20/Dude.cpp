#include "MG20/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG20/Fruit.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG20 {

namespace {
MINIGAME* pMG = nullptr;

constexpr float kCursorAhead = 100.0f;  // the cursor starts this far ahead of the rider
constexpr float kCursorSpin = 8.0f;     // radians a second while aiming
constexpr float kReleaseShare = 0.3f;   // of the pedal track's length, into the throw
constexpr float kLeadRange = 50.0f;     // the computer's cursor runs full speed beyond this

void Detach(JUX::NODE* parent, JUX::NODE* child) {
  if (parent && child) *parent -= child;
}
}  // namespace

DUDE::DUDE(int player, JUX::OBJECT* model) : Index(player & 3), pModel(model) {
  pMG = MINIGAME::Live();
  MINIGAME* mg = pMG;
  const int character = mg ? mg->iCharacter[Index] : 0;
  // 1.
  AddWorldTransform();
  MGB_Attach(this, pModel);
  pAnim = MGB_NewModelAnim(pModel, DA_NUMBEROF);
  *this += pAnim;
  if (pAnim->bWrap && pAnim->iNumTracks > DA_TOBIKESEAT) pAnim->bWrap[DA_TOBACKSEAT] = pAnim->bWrap[DA_TOBIKESEAT] = 0;
  pAnim->bWrapWhileBlending = 0;
  // 2.
  iMyRickshaw = Index / 2;
  pMyRickshaw = mg ? mg->pRickshaw[iMyRickshaw] : nullptr;
  pOtherRickshaw = mg ? mg->pRickshaw[1 - iMyRickshaw] : nullptr;
  eType = (Index & 1) ? DT_THROWER : DT_DRIVER;
  // 3. The cursor in the player's colour over its dark shadow.
  pCursorModel = MGB_CloneInHolder(mg ? mg->pCursorModel : nullptr);
  pCursorShadowModel = MGB_CloneInHolder(mg ? mg->pCursorShadowModel : nullptr);
  SetObjectColorFromRGBA(pCursorShadowModel, 0.2f, 0.2f, 0.2f, 0.6f);
  pCursorShadowModel->Transform.SetTranslation(JUX::VECTOR3(0, 0, -32));
  pCursor = new JUX::OBJECT;
  *pCursor += pCursorModel;
  *pCursor += pCursorShadowModel;
  MGB_Attach(mg ? mg->pRoots[0] : nullptr, pCursor);
  pCursor->AddWorldTransform();
  SetObjectToCharacterColor(pCursorModel, character);
  // 4. The seat.
  if (pMyRickshaw) {
    if (eType == DT_DRIVER) {
      MGB_Attach(pMyRickshaw->pBikeSeat, this);
      pMyRickshaw->iDriver = Index;
      if (pMyRickshaw->pHandles) SetObjectToCharacterColor(pMyRickshaw->pHandles, character);
    } else {
      MGB_Attach(pMyRickshaw->pBackSeat, this);
      pMyRickshaw->iThrower = Index;
      if (pMyRickshaw->pRoof) SetObjectToCharacterColor(pMyRickshaw->pRoof, character);
    }
  }
  if (eType == DT_DRIVER)
    pAnim->SwitchToTrack(DA_PEDAL, 0.0f);
  else
    pAnim->SwitchToTrack(DA_SEATED, 1.0f);
  pCursor->SetRender(eType == DT_THROWER);
  // 5. The cursor starts ahead of the rider.
  pCursorPos = new JUX::OBJECT;
  pCursorPos->Transform.SetTranslation(JUX::VECTOR3(0, kCursorAhead, 0));
  pCursorPos->AddWorldTransform();
  *this += pCursorPos;
  eCursorState = CS_AIM;
  PoseRickshaw();
  vCursorPos = MGB_WorldPosition(pCursorPos, pMyRickshaw ? pMyRickshaw->vPosition : JUX::VECTOR3(0, 0, 0));
  vCursorPos.z = kCursorHeight;
  pCursor->Transform.SetTranslation(vCursorPos);
  pCursor->ZSortBias = -1000.0f;
  // 6.
  bFruitHit = 0;
  pAnim->Update(0.0f);
  vRotation = vPosition = JUX::VECTOR3(0, 0, 0);
  eDir = DD_NONE;
  pHandDummy = MGB_FindObject(pModel, "Dummy_Fruit");
  if (!pHandDummy) {
    // A figure without a hand holds the fruit at its chest.
    pHandDummy = new JUX::OBJECT;
    pHandDummy->Transform.SetTranslation(JUX::VECTOR3(0, 2, 10));
    *this += pHandDummy;
  }
  if (!pHandDummy->GetWorldTransform()) pHandDummy->AddWorldTransform();
  fScoringTimer = 1.0f;
  vJoy = JUX::VECTOR3(0, 0, 0);
  fScoredOnTimer = 0.0f;
  eState = DS_NORMAL;
  bPressed1 = bHeld1 = bHeld2 = 0;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

int DUDE::Still() const { return !pAnim || !pAnim->pTheAnim; }

void DUDE::PoseRickshaw() {
  if (!pMyRickshaw) return;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  pMyRickshaw->Pose();
}

JUX::VECTOR3 DUDE::WorldPosition() {
  PoseRickshaw();
  return MGB_WorldPosition(this, pMyRickshaw ? pMyRickshaw->vPosition : JUX::VECTOR3(0, 0, 0));
}

void DUDE::FillHumanController() {
  vJoy = pMG->GetJoystick(Index);
  bPressed1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
  bHeld1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD) != 0;
  bHeld2 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_HELD) != 0;
}

void DUDE::FillAIController() {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bPressed1 = bHeld1 = bHeld2 = 0;
  if (!pMyRickshaw || !pOtherRickshaw) return;
  if (eType == DT_DRIVER) {
    // Always pedalling; on about one frame in four a new wish within a
    // quarter turn of the way it faces, else the wish of the frame before.
    bHeld1 = 1;
    JUX::VECTOR3 v(0, 1, 0);
    if (JUX::Random(100) <= 24) {
      v.RotateZ(pMyRickshaw->vRotation.z);
      v.RotateZ(JUX::RandomFS(MGB_HALFPI));
    } else {
      // With no wish yet (the first frame, a stick zeroed) it keeps to the
      // street it travels.
      v.RotateZ(DirHeading(eDir, DirHeading(pMyRickshaw->eDir, pMyRickshaw->vRotation.z)));
    }
    vJoy = v;
    return;
  }
  // The thrower leads the other rickshaw by a second and throws at once.
  const RICKSHAW* other = pOtherRickshaw;
  JUX::VECTOR3 lead = other->vPosition;
  if (other->eDir >= 0 && other->eDir < DD_NUM) lead += vNormDirs[other->eDir] * other->fSpeed;
  JUX::VECTOR3 v = lead - vCursorPos;
  v.z = 0.0f;
  const float len = v.Length();
  v.Normalize();
  vJoy = v * MGB_Clamp(len / kLeadRange, 0.0f, 1.0f);
  if (eCursorState == CS_AIM && JUX::Random(100) <= 19) bPressed1 = bHeld1 = 1;
}

void DUDE::Move(float dt) {
  if (!pMG) return;
  // 1.
  if (pMG->bPlayerIsHuman[Index]) {
    FillHumanController();
  } else {
    FillAIController();
    vJoy = MGB_SeasickAIJoystick(Index, vJoy);
  }
  // 2.
  if (eState == DS_SWAP) {
    Swap(dt);
    return;
  }
  // 3, 4.
  if (eType == DT_DRIVER)
    Drive(dt);
  else
    Throw(dt);
  // 5.
  pAnim->Update(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void DUDE::Swap(float dt) {
  if (eType == DT_THROWER) {
    vRotation.z += SignedAngleDiff(vRotation.z, 0.0f) * 0.35f * dt * 60.0f;
    Transform.SetRotation(vRotation);
  }
  // The climb has ended (at once for a figure that plays nothing).
  if (Still() || (!pAnim->bBlending && pAnim->bWrapped)) {
    eState = DS_NORMAL;
    vRotation.z = 0.0f;
    TakeSeat(eType == DT_THROWER);
  }
  pAnim->Update(dt);
}

void DUDE::TakeSeat(int asDriver) {
  RICKSHAW* r = pMyRickshaw;
  if (!r) return;
  const int character = pMG->iCharacter[Index];
  if (asDriver) {
    Detach(r->pBackSeat, this);
    MGB_Attach(r->pBikeSeat, this);
    r->iDriver = Index;
    pCursor->SetRender(0);
    if (r->pHandles) SetObjectToCharacterColor(r->pHandles, character);
    // A fruit still in hand goes back to the pool.
    if (pFruit && !pFruit->bThrown && pFruit->iWhoAttached == Index && pFruit->GetRender()) pFruit->Drop();
    if (r->pAnim) r->pAnim->SwitchToTrack(RA_STRAIGHT, r->fSpeed * 0.01f);
    pAnim->SwitchToTrack(DA_PEDAL, r->fSpeed * 0.01f);
    eType = DT_DRIVER;
  } else {
    Detach(r->pBikeSeat, this);
    MGB_Attach(r->pBackSeat, this);
    r->iThrower = Index;
    pCursor->SetRender(1);
    if (r->pRoof) SetObjectToCharacterColor(r->pRoof, character);
    TakeFruit();
    pAnim->SwitchToTrack(DA_SEATED, 1.0f);
    eType = DT_THROWER;
  }
}

void DUDE::Drive(float dt) {
  // Points every second, more the longer the rickshaw goes unhit.
  fScoredOnTimer += dt;
  fScoringTimer -= dt;
  if (fScoringTimer < 0.0f) {
    fScoringTimer += 1.0f;
    MGB_AddScoreWithPopUp(pMG, Index, DriverPoints(fScoredOnTimer), WorldPosition(), ParTypes[SCORE]);
  }
  if (pMyRickshaw) pAnim->fSpeed = pMyRickshaw->fSpeed * 0.01f;
  eDir = DirFromStick(vJoy);
}

void DUDE::TakeFruit() {
  pFruit = pMG->GetAFreeFruit();
  if (pFruit) pFruit->PickUp(Index);
}

void DUDE::Release() {
  bReleased = 1;
  // A hand left empty (the pool ran dry) takes a fruit now; with none free
  // nothing flies, so nothing would land to give the aim back: aim again.
  if (!pFruit) TakeFruit();
  const float end1 = pAnim->fEndTimes && pAnim->iNumTracks > DA_THROW ? pAnim->fEndTimes[DA_THROW] : 0.0f;
  float back = end1 - pAnim->fTime - 0.04f;
  if (!(back >= 0.0f)) back = 0.0f;
  if (!pFruit) {
    eCursorState = CS_AIM;
    pAnim->BlendToTrack(DA_SEATED, 1.0f, back);
    return;
  }
  PoseRickshaw();
  const JUX::VECTOR3 target(vCursorPos.x, vCursorPos.y, 0.0f);
  const JUX::MATRIX* hand = pHandDummy->GetWorldTransform();
  const JUX::VECTOR3 from = MGB_WorldPosition(pHandDummy, WorldPosition());
  const JUX::VECTOR3 velocity = MGB_LaunchVelocity(from, target, kThrowAngle, kGravity);
  pFruit->Launch(Index, from, velocity, target, hand ? hand->GetRotation() : JUX::VECTOR3(0, 0, 0));
  pFruit = nullptr;
  pAnim->BlendToTrack(DA_SEATED, 1.0f, back);
}

void DUDE::Throw(float dt) {
  RICKSHAW* r = pMyRickshaw;
  PoseRickshaw();
  if (eCursorState == CS_AIM) {
    SetObjectAlpha(pCursor, 1.0f);
    vCursorPos += vJoy * (kCursorSpeed * dt);
    vCursorPos.z = kCursorHeight;
    pCursor->Transform.SetTranslation(vCursorPos);
    vCursorPos.x = MGB_Clamp(vCursorPos.x, -kCursorMaxX, kCursorMaxX);
    vCursorPos.y = MGB_Clamp(vCursorPos.y, -kCursorMaxY, kCursorMaxY);
    if (bPressed1 && r && r->eState == RS_NORMAL) {
      pAnim->BlendToTrack(DA_THROW, 1.0f, 0.1f);
      eCursorState = CS_FROZEN;
      bReleased = 0;
    }
    pCursorModel->Transform.RotateZ(kCursorSpin * dt);
    pCursorShadowModel->Transform.RotateZ(kCursorSpin * dt);
  } else {
    SetObjectAlpha(pCursor, 0.5f);
    // The fruit leaves the hand part way into the throw (at its end, for a
    // throw track too short to reach that point).
    const float end2 = pAnim->fEndTimes && pAnim->iNumTracks > DA_PEDAL ? pAnim->fEndTimes[DA_PEDAL] : 0.0f;
    const int due = Still() || (!pAnim->bBlending && pAnim->iCurTrack == DA_THROW &&
                                (pAnim->fTime > kReleaseShare * end2 || pAnim->bWrapped));
    if (!bReleased && due) Release();
    if (bFruitHit) {
      TakeFruit();
      bFruitHit = 0;
      eCursorState = CS_AIM;
    }
  }
  // The thrower turns to face the cursor.
  const JUX::VECTOR3 me = WorldPosition();
  const float heading = r ? r->vRotation.z : 0.0f;
  const float a = MGB_WrapTwoPi(GetZAngle(vCursorPos.x - me.x, vCursorPos.y - me.y) - heading);
  vRotation.z = MGB_WrapTwoPi(vRotation.z + SignedAngleDiff(vRotation.z, a) * 0.1f * dt * 60.0f);
}

}  // namespace MINIGAME_MG20
