/*
 * Turns stick and button input, human or computed, into a cue angle and a shot. Each frame Move
 * reads the controller, then either waits for the strike or aims and runs the ball's clock, and
 * last moves the balls and the figure. fBallTimer ties the steps together: negative while a ball
 * waits, positive while it lives, zero when it must be replaced.
 */
#include "MG07/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG07/Ball.h"
#include "MG07/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG07 {

const float g_fAIGoodDirs[3] = {0.169922f, -0.150391f, 0.619141f};

namespace {
constexpr float kQuarterPi = 0.7853982f;
constexpr float kShotSpeed = 80.0f;
}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model, JUX::VECTOR3 startPos) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  pModelHolder = new JUX::OBJECT;
  if (pModel) *pModelHolder += pModel;
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  pAnim->bWrapWhileBlending = 0;
  pAnim->SwitchToTrack(ANIM_IDLE, 1.0f);
  *this += pModelHolder;
  vPosition = startPos;
  vRotation = JUX::VECTOR3(0, 0, GetZAngle(-startPos.x, -startPos.y));
  for (int k = 0; k < 3; ++k) {
    // Balls hang on the scene root, not on the player, so turning the cue does not carry them
    // along.
    pBalls[k] = new BALL(Index, k, mg ? mg->pBallModels[Index] : nullptr, vBallStartPos[Index]);
    if (mg && mg->pRoots[0]) *mg->pRoots[0] += pBalls[k];
  }
  iCurrentBall = 0;
  pBalls[0]->Spawn();
  fBallTimer = -0.1f;
  vStickRotation = vRotation;
  fZStickBase = vRotation.z;
  Place();
}

DUDE::~DUDE() {}

void DUDE::Place() {
  Transform.SetRotation(vStickRotation);
  Transform.SetTranslation(vPosition);
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  // The far side faces the camera: the same stick turns the same way on screen.
  if (Index > 1) vJoy.x = -vJoy.x;
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
}

void DUDE::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  // Picks a new aim only while a ball waits and no aim is pending. The stick is then held there
  // until fAITimer runs out, and that frame presses the button.
  if (fBallTimer < 0.0f && fAITimer == 0.0f) {
    fAITimer = JUX::RandomF(0.2f) + 0.1f;
    fAIRotTarget = g_fAIGoodDirs[JUX::Random(3)] + JUX::RandomFS(0.03f);
    if (JUX::Random(100) > 50) fAIRotTarget = -fAIRotTarget;
  }
  if (fAITimer > 0.0f) {
    fAITimer -= dt;
    vJoy.x = fAIRotTarget;
    if (fAITimer <= 0.0f) {
      fAITimer = 0.0f;
      bAction1 = 1;
    }
  }
}

// The cue meets the ball a quarter into the shot track.
void DUDE::Strike() {
  MINIGAME* mg = MINIGAME::Live();
  MGB_PlaySoundAtX(mg, BMG07A_AUDIO_CUEHITBALL, vPosition.x, kPanHalfWidth);
  JUX::VECTOR3 v(0, 1, 0);
  v.RotateZ(vStickRotation.z);
  Ball()->Launch(v * kShotSpeed);
  bShooting = 0;
}

void DUDE::AimAndAnimate(float dt) {
  CLANIM* a = pAnim;
  if (!a->bBlending && a->iCurTrack == ANIM_SHOT && a->bWrapped) a->BlendToTrack(ANIM_IDLE, 1.0f, 0.05f);
  // The aim holds until the shot track has handed over.
  if (a->iCurTrack == ANIM_SHOT) return;
  fZStickTarget = vJoy.x * kQuarterPi;
  // Closes a tenth of the gap per frame at 60 frames a second; dt * 60 scales the step to other
  // rates.
  const float delta = (fZStickTarget - fZStick) * 0.1f;
  fZStick += delta * dt * 60.0f;
  vStickRotation.z = fZStickBase + fZStick;
  if (std::fabs(delta) > 0.005f) {
    // The wider the gap, the faster the turn track: delta 0.05 gives 3.5, the threshold 0.005
    // about 1.07.
    const float s = (std::fabs(delta) / 0.05f) * 2.7f + 0.8f;
    if (!a->bBlending) {
      if (a->iCurTrack == ANIM_TURN)
        a->fSpeed = s;
      else
        a->BlendToTrack(ANIM_TURN, s, 0.05f);
    } else if (a->iNextTrack == ANIM_TURN) {
      a->fNextSpeed = s;
    }
  } else if (a->iCurTrack == ANIM_TURN && !a->bBlending) {
    a->BlendToTrack(ANIM_IDLE, 1.0f, 0.2f);
  }
}

// The ball's time is up, or it has dropped: a ball still on the table blows
// up, and a new one waits at the start spot.
void DUDE::ReplaceBall() {
  MINIGAME* mg = MINIGAME::Live();
  BALL* b = Ball();
  if (b->Shown()) {
    if (CLP_MANAGER* parts = mg->pParticles[0]) {
      parts->Spawn(ParTypes[PT_EXPLOSION], b->vPosition + JUX::VECTOR3(0, 0, 2.5f), 1);
      parts->Spawn(ParTypes[PT_CRATER], JUX::VECTOR3(b->vPosition.x, b->vPosition.y, 0.2f), 1);
    }
    b->SetRender(0);
    MGB_PlaySoundAtX(mg, BMG07A_AUDIO_BALLDESTROY, b->vPosition.x, kPanHalfWidth);
  }
  b->Spawn();
  // Negative again, so the zero test in Move does not fire a second time.
  fBallTimer = -0.1f;
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  MGB_FillController(mg, this, kSeasickRule, dt);
  if (bShooting) {
    // Neither aim nor clock runs while bShooting is set, so the direction is fixed from button
    // press to strike and the ball's life counts only after it.
    if (pAnim->fTime > 0.25f * pAnim->fEndTimes[ANIM_SHOT]) Strike();
  } else {
    AimAndAnimate(dt);
    // The clock stands still while the ball falls into a pocket, so it is not replaced halfway
    // down.
    if (fBallTimer > 0.0f && Ball()->eState != BS_FALLINGIN) {
      fBallTimer -= dt;
      // Must land on exactly zero, because a negative value would mean a waiting ball.
      if (fBallTimer <= 0.0f) fBallTimer = 0.0f;
    }
    if (fBallTimer == 0.0f) ReplaceBall();
    if (bAction1 && Ball()->eState == BS_READY) {
      pAnim->BlendToTrack(ANIM_SHOT, 1.0f, 0.05f);
      fBallTimer = mg->GetParam(PARAM_BALL_LIFE);
      bShooting = 1;
    }
  }
  for (BALL* b : pBalls)
    if (b) b->Move(dt);
  pAnim->Update(dt);
  Place();
}

}  // namespace MINIGAME_MG07
