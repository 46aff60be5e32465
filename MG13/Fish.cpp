/*
 * Takes a reusable fish from hand to flight, bounce, swim and back to FS_NONE. SetupFish puts it
 * in a hand and ThrowFish sends it along a curve to the cursor. Land gives the thrower the aim and
 * a next fish, then tests the shark, the bowls and last the water; Bounce repeats those tests in
 * three dimensions. iIndex names the thrower through flight and bounces, so late points still
 * reach the right player, and becomes -1 when the fish swims or is killed.
 */
#include "MG13/Fish.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG13/Bowl.h"
#include "MG13/Dude.h"
#include "MG13/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG13 {

namespace {
const float fAnimSpeeds[FISH_ANIM_NUMBER] = {0.8f, 0.8f};
const int kBowlPoints[kRings] = {50, 30, 10};  // pail, toilet, tire
// The spinning fish's model lies at this turn: 90 radians, as the model wants.
const JUX::VECTOR3 kBoomFishRest(90.0f, 0.0f, 0.0f);
constexpr float kSpin = -13.962634f;  // -800 degrees per second

// Distance along the water only, so that the cursor's height above it does not count as a miss.
float Flat(JUX::VECTOR3 a, JUX::VECTOR3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
JUX::VECTOR3 Unit(JUX::VECTOR3 v) { return v.Normalize(); }
}  // namespace

FISH::FISH() {
  MINIGAME* mg = MINIGAME::Live();
  pBoomFish = MGB_CloneInHolder(mg ? mg->pBoomFishModel : nullptr);
  *this += pBoomFish;
  pSwimFish = mg && mg->pSwimFishModel ? mg->pSwimFishModel->Clone(0) : nullptr;
  if (pSwimFish) *this += pSwimFish;
  pAnim = MGB_NewModelAnim(pSwimFish, FISH_ANIM_NUMBER);
  *this += pAnim;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  pBoomFish->Transform.SetRotation(kBoomFishRest);
  pBoomFish->SetRender(0);
  // Both models stay hidden until SetupFish shows the swimmer.
  if (pSwimFish) pSwimFish->SetRender(0);
  fRotDir = 10.0f;
}

FISH::~FISH() {}

int FISH::BowlPoints(int ring, float d) {
  // Full points up to 2.4 from the middle, falling evenly to half at 12. A toilet hit at 7.2 gives
  // 0.75, and 30 * 0.75 = 22.5 is cut to 22.
  float m = 1.0f - 0.5f * (d - 2.4f) / 9.6f;
  // Written as a negation so that a distance that is not a number also ends at 1.
  if (!(m <= 1.0f)) m = 1.0f;
  if (m < 0.5f) m = 0.5f;
  return static_cast<int>(static_cast<float>(kBowlPoints[ring < 0 ? 0 : (ring > 2 ? 2 : ring)]) * m);
}

void FISH::Pan(int sound) { MGB_PlaySoundAtX(MINIGAME::Live(), sound, vPosition.x, kStereoHalfWidth); }

void FISH::ShowSwimmer() {
  if (pSwimFish) pSwimFish->SetRender(1);
  pBoomFish->SetRender(0);
}

void FISH::FollowHand() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* owner = iIndex >= 0 && iIndex < 4 ? mg->pDude[iIndex] : nullptr;
  // With no owner the fish keeps its present place and turn.
  if (!owner) return;
  const JUX::MATRIX hand = owner->HandWorld();
  vPosition = hand.GetTranslation();
  vRotation = hand.GetRotation();
}

void FISH::SetupFish(int player) {
  iIndex = player;
  FollowHand();
  eState = FS_INHAND;
  pAnim->SwitchToTrack(ANIM_HELD, fAnimSpeeds[ANIM_HELD]);
  ShowSwimmer();
  // Undoes the hiding done by KillFish.
  SetRender(1);
  // The transform is set here too, so the fish appears in the hand without waiting for its next
  // Move.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void FISH::ThrowFish(JUX::VECTOR3 cursor) {
  // 1, 2.
  eState = FS_FLYING;
  vRotation = JUX::VECTOR3(0, 0, 0);
  vTargetPos = cursor;
  FollowHand();
  vPosition.z = kStartHeight;
  // The flight is the sum of a point sliding from the centre to the target and an arm that starts
  // at the thrower; this is the sliding point's start.
  vStartPoint = JUX::VECTOR3(0, 0, 0);
  fInitialDist = vPosition.Length();
  fTimer = 0.0f;
  // 3, 4, 5.
  fThrowTime = 0.5f + 0.7f * (vTargetPos - vPosition).Length() / kCursorReach;
  vRotting = JUX::VECTOR3(vPosition.x, vPosition.y, 0);
  fMaxHeight = kStartHeight;
  if (pSwimFish) pSwimFish->SetRender(0);
  pBoomFish->SetRender(1);
}

void FISH::KillFish() {
  iIndex = -1;
  vPosition = vRotation = vVelocity = vTargetPos = JUX::VECTOR3(0, 0, 0);
  eState = FS_NONE;
  fAlpha = 1.0f;
  // A fish that faded while swimming would otherwise come back nearly invisible.
  SetObjectAlpha(this, 1.0f);
  SetRender(0);
}

void FISH::SwimFish() {
  MINIGAME* mg = MINIGAME::Live();
  // A fish that comes down beyond the pool's edge makes no splash or ripple.
  if (std::hypot(vPosition.x, vPosition.y) <= kPoolEdge) {
    Pan(BMG13A_AUDIO_SPLASH);
    if (CLP_MANAGER* p = mg->pParticles[0]) {
      p->Spawn(ParTypes[SPLASH], vPosition, 25);
      p->Spawn(ParTypes[RIPPLE], JUX::VECTOR3(vPosition.x, vPosition.y, -5), 1);
    }
  }
  // From here on the fish belongs to nobody and can earn no points.
  iIndex = -1;
  eState = FS_SWIMMING;
  // What is left of a bounce would carry a fish that fell outside the pool
  // (where it does not steer) off the scene: it starts from rest.
  vVelocity = JUX::VECTOR3(0, 0, 0);
  vRotation = JUX::VECTOR3(0, 0, JUX::LooksRandomF(MGB_TWOPI));
  // For a swimmer only z of vTargetPos is used, as the heading it turns towards, not as a place.
  vTargetPos = JUX::VECTOR3(0, 0, JUX::LooksRandomF(MGB_TWOPI));
  fTimeUntilTurn = JUX::LooksRandomF(2.0f) + 0.5f;
  fAlpha = 1.0f;
  vPosition.z = -2.0f;
  fRotateToPercent = 5.0f;
  // Two seconds of swimming before the fade begins.
  fLifeCounter = 2.0f;
  pAnim->SwitchToTrack(ANIM_SWIM, fAnimSpeeds[ANIM_SWIM]);
  ShowSwimmer();
  // The turn piled up by Fly is undone, so the next throw starts from the rest pose.
  pBoomFish->Transform.SetRotation(kBoomFishRest);
}

void FISH::HitShark() {
  MINIGAME* mg = MINIGAME::Live();
  mg->SinkShark();
  Pan(BMG13A_AUDIO_SCORE);
  if (iIndex >= 0) {
    MGB_AddScoreWithPopUp(mg, iIndex, kSharkPoints, vPosition, ParTypes[SCORE]);
    mg->SetVibration(iIndex, 0, 0.0f, 125, 0.4f);
  }
  // Last, because KillFish clears the owner and the place that the score and the sound above still
  // need.
  KillFish();
}

void FISH::ScoreInBowl(BOWL* bowl) {
  MINIGAME* mg = MINIGAME::Live();
  // Measured from where the fish was thrown, also after a bounce.
  const int points = BowlPoints(bowl->iRing, Flat(bowl->WorldPosition(), vTargetPos));
  if (iIndex >= 0) {
    mg->SetVibration(iIndex, 0, 0.0f, 125, 0.4f);
    MGB_AddScoreWithPopUp(mg, iIndex, points, vPosition, ParTypes[SCORE]);
  }
  Pan(BMG13A_AUDIO_SCORE);
  if (CLP_MANAGER* p = mg->pParticles[0]) p->Spawn(ParTypes[RIPPLE], JUX::VECTOR3(vPosition.x, vPosition.y, 0), 1);
  KillFish();
  bowl->SetupFishInBowl();
  // Every player's wait for the shark is drawn anew, whoever scored.
  for (DUDE* d : mg->pDude)
    if (d) d->fSharkThrowTimer = JUX::RandomF(1.5f);
}

void FISH::BounceOff(JUX::VECTOR3 from, float radius, int landing) {
  const JUX::VECTOR3 off = vPosition - from;
  // Moved out to the given radius, so the fish does not start the bounce inside what it hit.
  vPosition = from + Unit(off) * radius;
  if (landing) {
    // The fixed 150 makes the first bounce steep: 20 units off centre, it leaves at about 82
    // degrees with speed 300.
    vVelocity = Unit(JUX::VECTOR3(off.x, off.y, 150.0f)) * 300.0f;
  } else {
    // A later bounce keeps 80 percent of the speed and leans upward or downward more than the
    // plain offset would.
    vVelocity = Unit(JUX::VECTOR3(off.x, off.y, off.z * 1.5f)) * (0.8f * vVelocity.Length());
    fRotDir = -fRotDir;
  }
  eState = FS_BOUNCING;
  Pan(BMG13A_AUDIO_FISHBOUNCE);
}

int FISH::MeetShark(float d, int landing) {
  MINIGAME* mg = MINIGAME::Live();
  // Returns 1 when the shark's spot has settled the fish's fate, so the callers skip the bowls.
  if (!(d < kNearShark)) return 0;
  // Near the spot there are three outcomes: the mouth of a raised shark scores, a sunken shark
  // leaves open water, and the rest of a raised one throws the fish off.
  if (mg->SharkIsUp() && d < mg->GetParam(PARAM_SHARKRADIUS))
    HitShark();
  else if (!mg->SharkIsUp())
    SwimFish();
  else
    BounceOff(mg->vSharkPos, 21.0f, landing);
  return 1;
}

int FISH::MeetBowls(int landing) {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < mg->iMaxBowls; ++i) {
    BOWL* b = mg->pBowls[i];
    // Sunk targets are passed over, so a fish can fall into the water where one went down.
    if (!b || !b->IsAfloat()) continue;
    const JUX::VECTOR3 p = b->WorldPosition();
    // On landing the aimed spot counts, along the water; in a bounce it is the fish's own place,
    // height included.
    const float d = landing ? Flat(p, vTargetPos) : (p - vPosition).Length();
    if (!(d < kNearBowl)) continue;
    if (d < mg->GetParam(PARAM_CATCHRADIUS + b->iRing)) {
      ScoreInBowl(b);
    } else {
      BounceOff(p, 20.0f, landing);
      // BounceOff also shifts the height, so it is set back to the landing height for an even
      // start.
      if (landing) vPosition.z = kLandHeight;
    }
    // The first target near enough decides, even if a later one is closer.
    return 1;
  }
  return 0;
}

void FISH::Land() {
  MINIGAME* mg = MINIGAME::Live();
  // Copied first, since the tests below may clear iIndex.
  const int owner = iIndex;
  if (owner >= 0 && owner < 4 && mg->pDude[owner]) {
    // The aim comes back before the hit is judged, so whatever the fish meets, the player is never
    // left waiting.
    mg->pDude[owner]->SetupCursor();
    if (FISH* next = mg->FreeFish()) next->SetupFish(owner);
  }
  ShowSwimmer();
  // The bowls' world places must be current before they are measured against the target.
  mg->PoseRings();
  if (MeetShark(Flat(vTargetPos, mg->vSharkPos), 1)) return;
  if (!MeetBowls(1)) SwimFish();
}

void FISH::Fly(float dt) {
  pBoomFish->Transform.RotateZ(kSpin * dt);
  fTimer += dt;
  if (fTimer >= fThrowTime) {
    Land();
    return;
  }
  const float t = fTimer / fThrowTime;
  // Over the whole flight the arm makes half a turn while it shrinks to nothing, which bends the
  // path. At half time it stands at a right angle to its start with half its length, and the
  // sliding point is halfway to the target.
  vRotting.RotateZ(-MGB_PI * dt / fThrowTime);
  // Only the direction is carried from frame to frame; the length is worked out afresh from t.
  vRotting.Normalize();
  vRotting = vRotting * (fInitialDist * (1.0f - t));
  vStartPoint = vTargetPos * t;
  vPosition = vStartPoint + vRotting;
  vPosition.z = fMaxHeight + (kLandHeight - fMaxHeight) * t;
}

void FISH::Bounce(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vVelocity.z -= kGravity * dt;
  if (!MeetShark((mg->vSharkPos - vPosition).Length(), 0)) {
    vRotation.z += fRotDir * dt;
    mg->PoseRings();
    MeetBowls(0);
  }
  // The state is checked again because the shark or a bowl may just have ended the bounce.
  if (eState == FS_BOUNCING && vPosition.z < 0.0f) SwimFish();
}

void FISH::Swim(float dt) {
  fLifeCounter -= dt;
  if (fLifeCounter < 0.0f) {
    fLifeCounter = 0.0f;
    // The fade takes about one second, so a swimmer lasts some three seconds in all.
    fAlpha -= dt;
    if (fAlpha < 0.01f) {
      KillFish();
      return;
    }
    SetObjectAlpha(this, fAlpha);
  }
  // Beyond the edge the fish does not steer; having been put at rest by SwimFish, it stays where
  // it fell and fades.
  if (std::hypot(vPosition.x, vPosition.y) > kPoolEdge) return;
  fTimeUntilTurn -= dt;
  if (fTimeUntilTurn < 0.0f) {
    fTimeUntilTurn = 0.5f;
    vTargetPos.z = JUX::LooksRandomF(MGB_TWOPI);
  }
  // Turns by a share of the remaining angle: 1 radian off, it turns at 5 radians a second, slowing
  // as it lines up.
  vRotation.z += SignedAngleDiff(vRotation.z, vTargetPos.z) * fRotateToPercent * dt;
  auto heading = [this] {
    vVelocity = JUX::VECTOR3(15.0f * std::sin(vRotation.z), 15.0f * std::cos(vRotation.z), -4.0f);
  };
  heading();
  // Looks a full second ahead, since the velocity is not scaled by dt, so the fish turns about 15
  // units before the edge.
  const JUX::VECTOR3 next = vPosition + vVelocity;
  if (std::hypot(next.x, next.y) > kPoolEdge) {
    // Heading and wanted heading turn together; otherwise the steering would bring the fish
    // straight back to the edge.
    vRotation.z += MGB_PI;
    vTargetPos.z += MGB_PI;
    heading();
  }
  if (vPosition.z < -20.0f) vPosition.z = -20.0f;
}

void FISH::Move(float dt) {
  switch (eState) {
    case FS_NONE:
      return;
    case FS_INHAND:
      FollowHand();
      break;
    case FS_FLYING:
      Fly(dt);
      break;
    case FS_BOUNCING:
      Bounce(dt);
      break;
    case FS_SWIMMING:
      Swim(dt);
      break;
  }
  // The step above may have killed the fish, and then there is nothing left to move or draw.
  if (eState == FS_NONE) return;
  // In hand and in flight the place is set outright above; this is what carries bouncing and
  // swimming fish.
  vPosition += vVelocity * dt;
  // During a bounce the swimmer is shown but its animation stands still.
  if (eState == FS_SWIMMING || eState == FS_INHAND) pAnim->Update(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG13
