/*
 * Runs one rider per player: each frame the stick, human or computed, becomes acceleration, the
 * rider moves on the bowl's surface, and contacts with riders and balls change speeds and score.
 * Move fixes the order, with contacts settled after the position step and before the floor height
 * is taken again. Riders and balls are reached through the live MINIGAME, and a contact writes
 * straight into the other object's position and velocity. The chain value iScore lives here, while
 * a collected ball resets itself through KillBall.
 */
#include "MG05/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG05/MiniMain.h"
#include "MG05/SpaceBall.h"
#include "MG05/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG05 {

namespace {
constexpr float kMaxSpeed = 225.0f;
// A contact sends the riders' scan back to the first rider; three riders
// pressed together could push each other round for ever, so a frame allows
// only this many restarts.
constexpr int kMaxRescans = 4;
const JUX::VECTOR3 kFixedStick[4] = {{0.9f, -0.1f, 0}, {-0.8f, 0.2f, 0}, {0.3f, -0.7f, 0}, {0.1f, 0.9f, 0}};

}  // namespace

// For q = 0.5 the quotient is about 0.64, which gives 198. From about q = 0.61 up to 1 the result
// is held at 255; past 1 the quotient turns negative and the lower clamp gives 100. The test near
// 1 avoids a division by zero.
int HitRumble(float q) {
  const float f = 1.0f - 2.0f * q / MGB_PI;
  float s = std::fabs(q - 1.0f) < 0.000001f ? 100.0f : 100.0f + 155.0f * (f - 1.0f) / (q - 1.0f);
  s = s < 100.0f ? 100.0f : (s > 255.0f ? 255.0f : s);
  return static_cast<int>(s);
}

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  if (pModel) pModel->Transform.SetScale(1.7f);
  // The model hangs under this extra node so that PlaceModel can tilt the rider with the bowl and
  // turn it to its heading separately.
  pRotDummy = new JUX::OBJECT;
  *this += pRotDummy;
  if (pModel) *pRotDummy += pModel;
  vPosition = gDudeStartPos[index & 3];
  // Needs the collision mesh, so MINIGAME::Init must have loaded the scene before it creates
  // riders.
  if (mg) FloorUnder(mg->pCollision, vPosition, 100.0f, &vPosition.z);
  vRotation = JUX::VECTOR3(0, 0, GetZAngle(-vPosition.x, -vPosition.y));
  vVelocity = JUX::VECTOR3(0, 0, 0);
  fScoreSFXTimer = 0.3f;
  iScore = 20;
  PlaceModel();
  pAnim = new CLANIM(pModel, 3);
  pAnim->SwitchToTrack(0, 0.0f);
  *this += pAnim;
  iTargetBall = -1;
  fTargetBallTimer = 0.0f;
}

DUDE::~DUDE() {}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  fTargetBallTimer -= dt;
  // The timer starts at 0, so a target is drawn on the first frame and then kept for at least 2 s.
  // Red rolling balls are candidates as well as green ones. With none rolling, the fixed stick
  // below is used until the next draw.
  if (fTargetBallTimer < 0.0f) {
    fTargetBallTimer = 2.0f + JUX::RandomF(1.5f);
    int list[kNumBalls], n = 0;
    for (int j = 0; j < kNumBalls; ++j)
      if (mg->pSpaceBalls[j] && mg->pSpaceBalls[j]->eState == SB_ROLLING) list[n++] = j;
    for (int k = 0; k < n; ++k) {
      const int s = JUX::Random(n);
      const int tmp = list[k];
      list[k] = list[s];
      list[s] = tmp;
    }
    iTargetBall = n > 0 ? list[JUX::Random(n)] : -1;
  }
  if (iTargetBall >= 0 && mg->pSpaceBalls[iTargetBall]) {
    JUX::VECTOR3 d = mg->pSpaceBalls[iTargetBall]->vPosition - vPosition;
    vJoy = d.Normalize();
  } else {
    vJoy = kFixedStick[Index & 3];
  }
}

void DUDE::BumpRiders() {
  MINIGAME* mg = MINIGAME::Live();
  int rescans = 0;
  for (int k = 0; k < 4; ++k) {
    DUDE* o = mg->pDude[k];
    if (!o || o == this || (o->vPosition - vPosition).Length() >= kContact) continue;
    JUX::VECTOR3 n;
    MGB_PushApart(&vPosition, &o->vPosition, kContact, kParted, 1, &n);
    const float q = AngleDiff(GetZAngle(n.x, n.y), GetZAngle(vVelocity.x, vVelocity.y));
    // The share of speed handed over falls with the angle q between the line of centres and this
    // rider's course: 1 at q = 0, 0.5 at 45 degrees, 0 at 90 degrees. At 200 units/s and 45
    // degrees, 100 units/s pass along n. What one rider gains the other loses, so their summed
    // velocity is unchanged.
    const JUX::VECTOR3 J = n * ((1.0f - 2.0f * q / MGB_PI) * vVelocity.Length());
    o->vVelocity += J;
    vVelocity -= J;
    if (rescans < kMaxRescans) {
      ++rescans;
      // The loop's increment brings k back to 0. Being pushed apart may have moved this rider into
      // one that was already checked.
      k = -1;
    }
  }
}

void DUDE::TouchBalls() {
  MINIGAME* mg = MINIGAME::Live();
  const int character = mg->iCharacter[Index];
  for (int j = 0; j < kNumBalls; ++j) {
    SPACEBALL* b = mg->pSpaceBalls[j];
    if (!b || b->eState != SB_ROLLING || (b->vPosition - vPosition).Length() >= kContact) continue;
    if (b->bCollectable) {
      // KillBall puts the ball back in the hovering state at once, so riders that move later in
      // this frame skip it and it can't be scored twice.
      b->KillBall();
      mg->AddScore(Index, iScore);
      MGB_PlaySoundAtX(mg, BMG05A_AUDIO_PLAYERCOLLECTBALL, vPosition.x, kRimRadius);
      if (mg->pPopUpScoreManager[0])
        mg->pPopUpScoreManager[0]->Spawn(ParTypes[3], vPosition + JUX::VECTOR3(0, 0, 55), iScore,
                                         static_cast<CHARIX>(character));
      // The value is raised after it has been awarded, so successive green balls pay 20, 30, 40,
      // 50 and then 50 again.
      iScore = iScore + 10 > 50 ? 50 : iScore + 10;
      ParTypes[0].vColors[0] = GetCharacterColor(character);
      mg->DoCollEffect(mg->pParticles[0], vPosition + JUX::VECTOR3(0, 0, 20), 1.75f, character, -1000.0f, 1.0f);
      // Without this a computer player would go on steering toward the ball's new hovering place
      // until its timer ran out.
      if (iTargetBall == j) iTargetBall = -1;
      continue;
    }
    // A red ball: rider and ball part and trade an impulse; the chain resets.
    JUX::VECTOR3 m;
    MGB_PushApart(&b->vPosition, &vPosition, kContact, kParted, 1, &m);
    const float q = AngleDiff(GetZAngle(m.x, m.y), GetZAngle(b->vVelocity.x, b->vVelocity.y));
    // Same rule as in BumpRiders, but here the ball's speed sets the impulse and the rider
    // receives it.
    const JUX::VECTOR3 J = m * ((1.0f - 2.0f * q / MGB_PI) * b->vVelocity.Length());
    vVelocity += J;
    b->vVelocity -= J;
    // Sound and rumble are spaced by at least 0.3 s, since a rider pressed against a ball may
    // touch it on many frames. The chain reset below doesn't wait for this timer.
    if (fScoreSFXTimer < 0.0f) {
      fScoreSFXTimer = 0.3f;
      MGB_PlaySoundAtX(mg, BMG05A_AUDIO_BALLHITPLAYER, vPosition.x, kRimRadius);
      mg->SetVibration(Index, 0, 0.0f, HitRumble(q), 0.5f);
    }
    iScore = 20;
    ParTypes[2].vStartBaseVel = JUX::VECTOR3(0, 0, 10);
    if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[2], (vPosition + b->vPosition) * 0.5f, 10);
    // One red ball ends the scan; balls with higher indices wait for the next frame.
    break;
  }
}

void DUDE::PlaceModel() {
  Transform.LookAt(vPosition, BOWL_CENTER, JUX::VECTOR3(0, 0, 1));
  Transform.SetRotation(Transform.GetRotation());
  Transform.SetTranslation(vPosition);
  const JUX::VECTOR3 r = Transform.GetRotation();
  // The parent already carries the turn r.z from LookAt, so it is taken off here. With a heading
  // of 2.0 and a parent turn of 0.5, the dummy gets 1.5.
  pRotDummy->Transform.SetRotation(0, 0, vRotation.z - r.z);
}

void DUDE::Animate(float dt) {
  const float s = vVelocity.Length();
  // A running blend is left to finish, so speeds hovering around 50 or 205 don't restart it each
  // frame.
  if (!pAnim->bBlending) {
    const int want = s < 50.0f ? 0 : (s < 205.0f ? 1 : 2);
    if (want != pAnim->iCurTrack) pAnim->BlendToTrack(want, 0.0f, 0.2f);
  }
  // Playback follows the speed: 0.5 at 20 units/s and 3.0 at 210.
  pAnim->fSpeed = 0.5f + 2.5f * (s - 20.0f) / 190.0f;
  pAnim->Update(dt);
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2 to 5.
  vVelocity.x += vJoy.x * 600.0f * dt;
  vVelocity.y += vJoy.y * 600.0f * dt;
  // The cap comes before the slope pull and the contacts, so those can carry a rider past 225
  // until the next frame.
  if (vVelocity.Length() > kMaxSpeed) vVelocity = vVelocity * (kMaxSpeed / vVelocity.Length());
  const float t = SlopeAngle(vPosition);
  vVelocity = PitchAlongSlope(vVelocity, t);
  vPosition += vVelocity * dt;
  if (vPosition.Length() > kRimRadius) vPosition = vPosition * (kRimRadius / vPosition.Length());
  // 6 to 8.
  BumpRiders();
  if (fScoreSFXTimer > 0.0f) fScoreSFXTimer -= dt;
  TouchBalls();
  // 9 to 11.
  FloorUnder(mg->pCollision, vPosition, 100.0f, &vPosition.z);
  JUX::VECTOR3 in(-vPosition.x, -vPosition.y, 0);
  vVelocity += in.Normalize() * (dt * kSlopePull * std::sin(-t));
  // Drag of 0.3 percent per sixtieth of a second, scaled by dt.
  vVelocity -= vVelocity * (0.003f * dt * 60.0f);
  // 12. The heading eases toward the course.
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  const float target = GetZAngle(vVelocity.x, vVelocity.y);
  const float d = SignedAngleDiff(vRotation.z, target);
  // A quarter of the remaining turn is taken per sixtieth of a second; within 0.1 radian the
  // heading snaps to the course, which ends the easing.
  vRotation.z = std::fabs(d) < 0.1f ? target : vRotation.z + d * 0.25f * dt * 60.0f;
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // 13, 14.
  PlaceModel();
  Animate(dt);
}

}  // namespace MINIGAME_MG05
