/*
 * Drives one rider for a frame: Move reads the stick, runs the magnet, turns and pushes the ball,
 * then works on a planned position p that Bump and Walls may change before it is written to
 * vecPos. Look and Animate then pose the rider from the new place and speed. Riders act on each
 * other directly: Bump changes another rider's velocity, and a magnet claims cheeses through
 * iStickToPlayer, which the cheese follows and Collect respects. Headings are in radians, with 0
 * along +y and a quarter turn along +x.
 */
#include "MG03/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG03/Cheese.h"
#include "MG03/Hole.h"
#include "MG03/MiniMain.h"
#include "MG03/Tables.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kGrabReach = 41.25f;
constexpr float kCollectReach = 15.0f;
constexpr float kBumpReach = 12.0f;
constexpr float kLoopFrom = 7.27f;  // magnet seconds left when the loop starts
constexpr float kLoopTo = 0.23f;    // and when it stops with the end sound
constexpr float kFriction = 0.955f;

float Planar(JUX::VECTOR3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// Marks 2, 3 and 4 stand for passing a quarter, a half and three quarters of a turn, either way.
// From 1.5 to 1.6 the heading passes pi/2 and records just 2. At most four are written, which is
// the size out must have.
int TwistMarkers(float h0, float h1, int out[4]) {
  const float q1 = MGB_PI / 2, q2 = MGB_PI, q3 = 3 * MGB_PI / 2;
  int n = 0;
  // The first test also holds for any heading that ends past three quarters
  // (its second half asks only h0 >= 0); it stays as it is, the twist's feel
  // rests on it.
  if ((h0 >= q3 && h1 > 0.0f) || (h0 >= 0.0f && h1 > q3)) out[n++] = 1;
  if ((h0 <= q1 && h1 > q1) || (h0 >= q1 && h1 < q1)) out[n++] = 2;
  if ((h0 <= q2 && h1 > q2) || (h0 >= q2 && h1 < q2)) out[n++] = 3;
  if ((h0 <= q3 && h1 > q3) || (h0 >= q3 && h1 < q3)) out[n++] = 4;
  return n;
}

// The rows are the four rotations of 1 2 3 4 and of 4 3 2 1, so turning back midway, as in 2 3 2
// 1, does not match.
int IsTwist(const int compass[4]) {
  static const int kTurns[8][4] = {{1, 2, 3, 4}, {4, 1, 2, 3}, {3, 4, 1, 2}, {2, 3, 4, 1},
                                   {4, 3, 2, 1}, {3, 2, 1, 4}, {2, 1, 4, 3}, {1, 4, 3, 2}};
  for (const auto& t : kTurns)
    if (t[0] == compass[0] && t[1] == compass[1] && t[2] == compass[2] && t[3] == compass[3]) return 1;
  return 0;
}

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // 2. The figure stands on the ball; the ball rolls inside its squash.
  pDudeHolder = new JUX::OBJECT;
  if (pModel) *pDudeHolder += pModel;
  *this += pDudeHolder;
  pAnim = new CLANIM(pModel, 3);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  pBallHolder = MGB_CloneInHolder(mg ? mg->pBallModel : nullptr);
  pBallHolderPos = new JUX::OBJECT;
  *pBallHolderPos += pBallHolder;
  // The squash sits outside the lift of 5, so scaling works from the ground: at 0.6 tall the
  // ball's centre drops to 3. The roll is innermost, so the squash stays upright however the ball
  // has turned.
  pBallHolderSquash = new JUX::OBJECT;
  *pBallHolderSquash += pBallHolderPos;
  *this += pBallHolderSquash;
  pDudeHolder->Transform.SetTranslation(0, 0, 11);
  pBallHolderPos->Transform.SetTranslation(0, 0, 5);
  // 3, 4.
  const float* at = fNodePositions[iStartNode[Index]];
  vecPos = JUX::VECTOR3(at[0], at[1], at[2]);
  vecRot = JUX::VECTOR3(0, 0, fStartHeading[Index]);
  vecEyeOffset = JUX::VECTOR3(0, -82, 28);
  Transform.SetTranslation(vecPos);
  fAICheckForWalls = 0.25f * static_cast<float>(Index);
  pDudeHolder->Transform.SetRotation(vecRot);
  fLastMagRing = 0.1f + 0.0125f * static_cast<float>(Index);
  fLastCheckedCheeses = 0.1f + 0.025f * static_cast<float>(Index);
  // 5.
  pShadow = SimpleShadow(mg ? mg->pShadowModel : nullptr, this, JUX::VECTOR3(0, 0, 0), 8.0f);
}

DUDE::~DUDE() {}

void DUDE::FillHumanController() { vJoy = MINIGAME::Live()->GetJoystick(Index); }

// Counts the magnet time down and, on separate timers, spawns rings and claims cheeses. The loop
// starts and stops when the time falls past a mark between two frames, found by comparing it with
// fLastSoundTime, so that must be stored last.
void DUDE::Magnet(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (fMagnetic <= 0.0f) {
    if (iLoopKey) {
      mg->StopSound(iLoopKey);
      iLoopKey = 0;
      mg->PlaySound(BMG03A_AUDIO_MAGNETEND, 1.0f, 1.0f);
    }
    return;
  }
  fMagnetic -= dt;
  // Rings rise over the rider, alternating red and white, bolder with more
  // magnet time left.
  if (fLastMagRing > 0.0f) {
    fLastMagRing -= dt;
  } else {
    iCol += 1;
    CLP_TYPE& ring = ParTypes[6];
    ring.vColors[0] = iCol % 2 == 0 ? JUX::VECTOR3(212, 12, 12) * (1.0f / 255) : JUX::VECTOR3(217, 222, 244) * (1.0f / 255);
    // 22.5 s left gives 0.75 and 11.25 s gives 0.4375; more time than that is capped.
    float a = 0.125f + fMagnetic / 22.5f * 0.625f;
    ring.fAlphaStart = a < 0.125f ? 0.125f : (a > 0.75f ? 0.75f : a);
    if (CLP_PARTICLE* p = mg->pParticles[0] ? mg->pParticles[0]->Spawn(ring, vecPos + JUX::VECTOR3(0, 0, 1), 1) : nullptr)
      p->iFlags[0] = Index;
    fLastMagRing = 0.05f;
  }
  if (fLastCheckedCheeses > 0.0f) {
    fLastCheckedCheeses -= dt;
  } else {
    fLastCheckedCheeses = 0.1f;
    for (CHEESE* c : mg->pCheese) {
      if (!c || c->iState != CHEESE_ONBOARD || c->bIAmThePowerUp || c->iStickToPlayer != -1) continue;
      if ((c->vecPos - vecPos).Length() >= kGrabReach) continue;
      c->iStickToPlayer = Index;
      c->vecDistance = c->vecPos - vecPos;
      break;
    }
  }
  if (fLastSoundTime > kLoopFrom && fMagnetic <= kLoopFrom) {
    // Another magnet taken while the loop plays can lift the time above the mark again; the old
    // loop is stopped so its key is not lost.
    if (iLoopKey) mg->StopSound(iLoopKey);
    iLoopKey = mg->PlaySoundLoop(BMG03A_AUDIO_MAGNETLOOP, 1.0f, 1.0f);
  }
  if (fLastSoundTime > kLoopTo && fMagnetic <= kLoopTo) {
    if (iLoopKey) mg->StopSound(iLoopKey);
    iLoopKey = 0;
    mg->PlaySound(BMG03A_AUDIO_MAGNETEND, 1.0f, 1.0f);
  }
  fLastSoundTime = fMagnetic;
}

// The new heading h1; pushes the ball along the heading of the frame's start.
float DUDE::Steer(float h0, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int split = mg->eGameMode == GAME_MODE_3RDPERSON_SPLITSCREEN;
  const int human = mg->bPlayerIsHuman[Index];
  const JUX::VECTOR3 ahead(std::sin(h0), std::cos(h0), 0);
  if (split && human) {
    // Driven like a vehicle: forward and back, the stick's x turns.
    fSpeed = std::fabs(vJoy.y) > 0.2f ? vJoy.y * 12.0f : 0.0f;
    const float a = std::fabs(vJoy.x) > 0.2f ? h0 + vJoy.x * MGB_PI / 5 : h0;
    // Push and friction both act once per frame, so together they set the top speed: 12 * 0.955 /
    // 0.045, about 255, at full stick.
    vecVelocity += ahead * fSpeed;
    return TurnTowardLinear(h0, a, 2.0f * std::fabs(vJoy.x), dt, MGB_PI / 36);
  }
  float a = h0;
  fSpeed = 0.0f;
  if (std::fabs(vJoy.x) > 0.2f || std::fabs(vJoy.y) > 0.2f) {
    // A person's stick is read in the turning view's frame.
    a = MGB_WrapTwoPi(GetZAngle(vJoy.x, vJoy.y) + (human ? mg->fCameraRotation : 0.0f));
    fSpeed = Planar(vJoy) * 4.0f;
    vecVelocity += ahead * fSpeed;
  }
  return split ? TurnTowardLinear(h0, a, 3.0f, dt, MGB_PI / 36) : TurnTowardPercent(h0, a, 10.0f, dt, MGB_PI / 36);
}

// Outside a hole the history is zeroed, and 0 is no marker, so breaking free takes four new marks
// made in the hole. A mark equal to the newest is dropped, so wobbling over one mark does not fill
// the history.
void DUDE::Twist(float h0, float h1) {
  if (!pInHole) {
    for (int& c : iCompass) c = 0;
    return;
  }
  int markers[4];
  const int n = TwistMarkers(h0, h1, markers);
  for (int k = 0; k < n; ++k) {
    if (markers[k] == iCompass[3]) continue;
    iCompass[0] = iCompass[1];
    iCompass[1] = iCompass[2];
    iCompass[2] = iCompass[3];
    iCompass[3] = markers[k];
  }
  if (IsTwist(iCompass)) pInHole->SetHoleStrength(0.1f);
}

// Riders closer than 12 are put 12 apart; each gains three quarters of the
// other's speed (added, not exchanged).
void DUDE::Bump(JUX::VECTOR3* p) {
  MINIGAME* mg = MINIGAME::Live();
  for (DUDE* q : mg->pDude) {
    if (!q || q == this) continue;
    const JUX::VECTOR3 d = q->vecPos - *p;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kBumpReach * kBumpReach) continue;
    const float b = GetZAngle(d.x, d.y);
    p->x = q->vecPos.x - std::sin(b) * kBumpReach;
    p->y = q->vecPos.y - std::cos(b) * kBumpReach;
    // Both speeds are read before either velocity changes, so q's gain does not include what this
    // rider has just received.
    const float m = vecVelocity.Length() * 0.75f, n = q->vecVelocity.Length() * 0.75f;
    vecVelocity += JUX::VECTOR3(std::sin(b + MGB_PI), std::cos(b + MGB_PI), 0) * n;
    q->vecVelocity += JUX::VECTOR3(std::sin(b), std::cos(b), 0) * m;
    mg->PlaySound(BMG03A_AUDIO_HITPLAYER, 1.0f, 1.0f);
  }
}

// A wall met on the way: the rider stops at it and keeps only the part of
// its speed along the wall.
void DUDE::Walls(JUX::VECTOR3* p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg->pCollision) return;
  // Sweeps from the old place along the velocity Bump has left, at height 0. A hit overwrites the
  // x and y that Bump planned, so the wall has the last word.
  JUX::VECTOR3 from(vecPos.x, vecPos.y, 0), to(vecPos.x + vecVelocity.x * dt, vecPos.y + vecVelocity.y * dt, 0);
  JUX::COLLIDE hit;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  if (!JUX::Collide_SphereModel(&from, &to, kRiderRadius, mg->pCollision, &hit)) return;
  const JUX::VECTOR3 N = hit.Normal;
  p->x = hit.Point.x + 0.1f * N.x;
  p->y = hit.Point.y + 0.1f * N.y;
  JUX::VECTOR3 v = vecVelocity;
  // Turns the velocity into the wall's frame, where x runs along the wall. With N = (0, -1) and a
  // velocity of (3, 4), v.x is 3 and the result is (3, 0).
  v.RotateZ(-GetZAngle(-N.x, -N.y));
  vecVelocity = JUX::VECTOR3(-N.y, N.x, N.z) * v.x;
}

void DUDE::Collect() {
  MINIGAME* mg = MINIGAME::Live();
  const int character = mg->iCharacter[Index];
  for (CHEESE* c : mg->pCheese) {
    if (!c || c->iState != CHEESE_ONBOARD || (c->iStickToPlayer != -1 && c->iStickToPlayer != Index)) continue;
    // Tests a square reaching 15 each way from vecPos, which is still the place from the frame's
    // start. Height is ignored, so a cheese lifted by a magnet can be collected.
    if (std::fabs(c->vecPos.x - vecPos.x) >= kCollectReach || std::fabs(c->vecPos.y - vecPos.y) >= kCollectReach) continue;
    if (c->bIAmThePowerUp) {
      fMagnetic = fMagnetic > 0.0f ? fMagnetic + kMagnetSeconds : kMagnetSeconds;
      // CHEESE::Wait places no magnet while this is above zero.
      mg->fPowerUpTimer = 1.0f;
      mg->PlaySound(BMG03A_AUDIO_MAGNETCOLLECT, 1.0f, 1.0f);
      mg->SetVibration(Index, 0, 0.0f, 100, fMagnetic);
    } else {
      // The truncated value also picks the sound: 40.9 becomes 40 and plays SCORE2.
      const int points = static_cast<int>(c->fPoints);
      mg->AddScore(Index, points);
      if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[0]) {
        pop->SetMasterScale(0.75f);
        pop->Spawn(mg->ScoreParType, vecPos + JUX::VECTOR3(0, 0, 15), points, static_cast<CHARIX>(character));
      }
      mg->DoCollEffect(mg->pParticles[0], c->vecPos + JUX::VECTOR3(0, 0, 5), 1.0f, character, -1000.0f, 1.0f);
      ParTypes[2].fScaleStart = c->fScale * 0.25f;
      if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[2], c->vecPos, 10);
      const int sound = points > 40   ? BMG03A_AUDIO_SCORE1
                        : points > 30 ? BMG03A_AUDIO_SCORE2
                        : points > 20 ? BMG03A_AUDIO_SCORE3
                                      : BMG03A_AUDIO_SCORE4;
      mg->PlaySound(sound, 1.0f, 1.0f);
    }
    c->KillMe();
  }
}

void DUDE::Look(float dt) {
  // 10. The ball bounces as it rolls fast and squats in a manhole.
  const float s = vecVelocity.Length();
  fSquashTimer += dt * MGB_PI * s * 0.1f;
  float g = s >= 15.0f ? 0.25f * std::sin(fSquashTimer) : 0.0f;
  if (pInHole) g = -0.4f;
  const float step = 1.1f * dt;
  // Moves at most 1.1 a second towards g, so squatting from 0 to -0.4 takes about 0.36 s.
  fSquash = std::fabs(g - fSquash) <= step ? g : fSquash + (g > fSquash ? step : -step);
  pBallHolderSquash->Transform.SetScale(1.0f - fSquash, 1.0f - fSquash, 1.0f + fSquash);
  // 11, 12.
  pBallHolder->Transform.RotateY(vecVelocity.x * 0.003f);
  pBallHolder->Transform.RotateX(vecVelocity.y * -0.003f);
  Transform.SetTranslation(vecPos);
  pDudeHolder->Transform.SetRotation(vecRot);
  pDudeHolder->Transform.SetTranslation(0, 0, 11.0f + 13.0f * g);
  if (pShadow) pShadow->Transform.SetTranslation(0, 0, 0.3f);
}

// Rolling more than a quarter turn off the heading makes s negative, which plays track 1 the other
// way. A new blend waits until the running one has ended. In a hole, a rider coming from track 1
// plays track 2 until it wraps, then goes to track 0.
void DUDE::Animate(float dt, float h1) {
  const float d = AngleDiff(GetZAngle(vecVelocity.x, vecVelocity.y), h1);
  float s = vecVelocity.Length();
  if (d > MGB_PI / 2) s = -s;
  if (pInHole) {
    if (pAnim->iCurTrack == 1 && !pAnim->bBlending)
      pAnim->BlendToTrack(2, 1.0f, 0.5f);
    else if (!pAnim->bBlending && pAnim->bWrapped)
      pAnim->BlendToTrack(0, 1.0f, 0.5f);
  } else if (std::fabs(s) > 10.0f) {
    if (pAnim->iCurTrack != 1 && !pAnim->bBlending)
      pAnim->BlendToTrack(1, 0.01f, 0.5f);
    else
      pAnim->fSpeed = -s * 0.005f;
  } else if (pAnim->iCurTrack != 0 && !pAnim->bBlending) {
    pAnim->BlendToTrack(0, 1.0f, 0.5f);
  }
  pAnim->Update(dt);
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2 to 4.
  Magnet(dt);
  const float h0 = vecRot.z;
  const float h1 = MGB_WrapTwoPi(Steer(h0, dt));
  vecRot.z = h1;
  Twist(h0, h1);
  // 5 to 9.
  vecVelocity.z = 0.0f;
  vJoy.z = 0.0f;
  JUX::VECTOR3 p = vecPos + vecVelocity * dt;
  Bump(&p);
  Walls(&p, dt);
  Collect();
  vecVelocity = vecVelocity * kFriction;
  // Written only now, since Walls and Collect read the old place; vecPos.z is left alone.
  vecPos.x = p.x;
  vecPos.y = p.y;
  // 10 to 14.
  Look(dt);
  if (mg->eGameMode == GAME_MODE_3RDPERSON_SPLITSCREEN) MoveCamera(dt);
  Animate(dt, h1);
}

}  // namespace MINIGAME_MG03
