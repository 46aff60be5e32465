/*
 * Turns a button into one aim-and-throw cycle for a human or the computer. Both controller methods
 * fill the same bAction1 and bReleased1, so Move treats the two alike: holding runs the cursor,
 * letting go starts the throw track, and part way through that track the fish leaves the hand.
 * bHomingFish blocks a new aim from the release until SetupCursor clears it, which the landing
 * fish calls. bThrewFish keeps one throw track from letting go twice.
 */
#include "MG13/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG13/Bowl.h"
#include "MG13/Fish.h"
#include "MG13/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG13 {

namespace {
const float fAnimSpeeds[ANIM_NUMBER] = {0.9f, 0.9f};
constexpr float kSharkMouth = 5.0f;  // the computer lets go for the shark this near the centre
}  // namespace

// The mask keeps the index in 0..3, as it selects parameters, characters and controllers.
DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2, 3.
  if (pModel) {
    pModel->Transform.Scale(1.5f);
    *this += pModel;
  }
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_IDLE, fAnimSpeeds[ANIM_IDLE]);
  pHandDummy = MGB_FindObject(pModel, "Dummy");
  if (pHandDummy) pHandDummy->AddWorldTransform();
  // 4.
  fAngle = mg->GetParam(PARAM_PLAYERANGLE + Index) * MGB_PI / 180.0f;
  // Half a turn from the direction the player stands in, so the figure faces the centre.
  vRotation = JUX::VECTOR3(0, 0, fAngle + MGB_PI);
  // Sine goes with x and cosine with y, so angle 0 is on +y and 90 degrees is on +x.
  vPosition = JUX::VECTOR3(kPoolEdge * std::sin(fAngle), kPoolEdge * std::cos(fAngle), 0);
  // 5, 6.
  JUX::NODE* root = mg->pRoots[0];
  pLadder = new JUX::OBJECT;
  if (mg->pLadderModel) *pLadder += mg->pLadderModel;
  pLadder->Transform.SetRotation(vRotation);
  pLadder->Transform.SetTranslation(vPosition);
  *root += pLadder;
  // The cursor hangs under the scene root, not under the player, because vCursorPos is measured
  // from the pool's centre.
  pCursor = new JUX::OBJECT;
  if (mg->pCursorModel) *pCursor += mg->pCursorModel;
  pCursor->Transform.SetScale(0.5f);
  *root += pCursor;
  SetObjectToCharacterColor(pCursor, mg->iCharacter[Index]);
  // 7.
  SetupCursor();
  iDecision = AI_INNER;
  bThrewFish = 0;
  fSharkThrowTimer = JUX::RandomF(1.5f);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

void DUDE::PlaceCursor() {
  vCursorPos = JUX::VECTOR3(fCursorLength * std::sin(fAngle), fCursorLength * std::cos(fAngle), kCursorHeight);
  if (pCursor) pCursor->Transform.SetTranslation(vCursorPos);
}

void DUDE::SetupCursor() {
  fCursorSpeed = 0.0f;
  bCursorActive = 0;
  bHomingFish = 0;
  // The length counts from the centre, so the full reach is the player's own end and 0 is the
  // centre.
  fCursorLength = kCursorReach;
  PlaceCursor();
}

FISH* DUDE::HeldFish() const {
  MINIGAME* mg = MINIGAME::Live();
  for (FISH* f : mg->pFishes)
    if (f && f->iIndex == Index && f->eState == FS_INHAND) return f;
  return nullptr;
}

JUX::MATRIX DUDE::HandWorld() {
  {
    // Posing brings the hand's matrix up to date before it is read below; otherwise the fish would
    // trail behind the arm.
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    Pose();
  }
  if (pHandDummy && pHandDummy->GetWorldTransform()) return *pHandDummy->GetWorldTransform();
  JUX::MATRIX m = Transform;
  m.Translate(0, 0, 20);
  return m;
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD) != 0;
  bReleased1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_RELEASED) != 0;
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = bReleased1 = 0;
  // While a throw is under way both flags stay 0, so the computer neither aims nor lets go.
  if (bHomingFish) return;
  const int sharkUp = mg->fSharkTimer <= 0.0f;
  if (sharkUp) {
    fSharkThrowTimer -= dt;
    // Held at 0, the timer keeps the computer set on the shark until a score in a bowl draws a new
    // delay.
    if (fSharkThrowTimer < 0.0f) fSharkThrowTimer = 0.0f;
  }
  if (sharkUp && fSharkThrowTimer <= 0.0f) {
    bAction1 = 1;
    // Both flags change together, because Move throws only when the button is released and no
    // longer held.
    if (std::hypot(vCursorPos.x, vCursorPos.y) < kSharkMouth) bReleased1 = 1, bAction1 = 0;
    return;
  }
  if (iDecision == AI_NONE) iDecision = JUX::Random(3);
  bAction1 = 1;
  // The rings are posed first, so that WorldPosition below gives this frame's places.
  mg->PoseRings();
  // At 60 frames a second dt * 60 is 1, so the reach is 14 plus a random part scaled by 8. It is
  // drawn anew each frame, which makes the computer's aim uneven.
  const float reach = 14.0f + JUX::RandomFS(8.0f) * dt * 60.0f;
  int onRing = 0;
  for (int i = 0; i < mg->iMaxBowls; ++i) {
    BOWL* b = mg->pBowls[i];
    if (!b || b->iRing != iDecision) continue;
    onRing = 1;
    const JUX::VECTOR3 p = b->WorldPosition();
    if (std::hypot(p.x - vCursorPos.x, p.y - vCursorPos.y) < reach) {
      // Clearing the choice makes the next aim draw a new ring.
      iDecision = AI_NONE;
      bAction1 = 0;
      bReleased1 = 1;
      return;
    }
  }
  // A ring without targets is never passed: choose again.
  if (!onRing) iDecision = AI_NONE;
}

void DUDE::Aim(float dt) {
  if (!bCursorActive) {
    bCursorActive = 1;
    fCursorSpeed = kCursorSpeed;
    fCursorLength = kCursorReach;
  }
  // Started outward, the cursor bounces off the player's end on the first
  // frame, runs in to the centre and bounces back, for as long as A is held.
  fCursorLength += fCursorSpeed * dt;
  // The length is put back on the limit before the speed turns, so the next step starts inside and
  // cannot turn it again at once.
  if (fCursorLength < 0.0f) {
    fCursorLength = 0.0f;
    fCursorSpeed = -fCursorSpeed;
  } else if (fCursorLength > kCursorReach) {
    fCursorLength = kCursorReach;
    fCursorSpeed = -fCursorSpeed;
  }
  PlaceCursor();
}

void DUDE::Throw() {
  MINIGAME* mg = MINIGAME::Live();
  bThrewFish = 1;
  MGB_PlaySoundAtX(mg, BMG13A_AUDIO_THROWBOOMERANG, vPosition.x, kStereoHalfWidth);
  if (FISH* f = HeldFish()) {
    f->ThrowFish(vCursorPos);
    return;
  }
  // Nothing in the hand (every fish of the pool was in use): no fish flies,
  // so none will land to give the aim back; give it back now.
  SetupCursor();
}

void DUDE::MoveThrowAnimation() {
  if (!pAnim || pAnim->iCurTrack != ANIM_THROW) return;
  // The track's start is taken off the animation time: with a start of 2.0, the fish goes once the
  // time passes 2.3.
  const float start = pAnim->fStartTimes ? pAnim->fStartTimes[ANIM_THROW] : 0.0f;
  const float end = pAnim->fEndTimes ? pAnim->fEndTimes[ANIM_THROW] : 0.0f;
  if (!bThrewFish && pAnim->fTime - start > kReleaseTime) Throw();
  // The wrap flag catches a long frame that jumps over the last 0.02 seconds of the track.
  if (pAnim->fTime > end - 0.02f || pAnim->bWrapped) {
    // A throw track shorter than the release time still lets the fish go.
    if (!bThrewFish) Throw();
    pAnim->SwitchToTrack(ANIM_IDLE, fAnimSpeeds[ANIM_IDLE]);
    // Until this point the flag also holds back Aim, which matters when Throw had no fish and gave
    // the aim back in mid-track.
    bThrewFish = 0;
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // A hand left empty when the pool ran dry takes the next fish set free.
  if (!bHomingFish && !HeldFish())
    if (FISH* f = mg->FreeFish()) f->SetupFish(Index);
  // 2, 3.
  if (bAction1 && !bHomingFish && !bThrewFish) Aim(dt);
  // Without an active cursor a release does nothing, so a throw needs at least one frame of aiming
  // first.
  if (!bAction1 && bReleased1 && bCursorActive && !bHomingFish) {
    if (pAnim) pAnim->SwitchToTrack(ANIM_THROW, fAnimSpeeds[ANIM_THROW]);
    bHomingFish = 1;
  }
  // 4, 5.
  MoveThrowAnimation();
  if (pAnim) pAnim->Update(dt);
  // 6.
  if (pCursor) {
    // 400 degrees per second.
    pCursor->Transform.RotateZ(6.981317f * dt);
    pCursor->Transform.SetTranslation(vCursorPos);
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG13
