/*
 * Drives a rickshaw along the street grid as a small state machine. In RS_NORMAL, Drive lets Cross
 * choose a street when a crossing was passed, moves and turns the rickshaw, and has Meet test for
 * the other one. A meeting sends both through RS_RISING and RS_FALLING back to their starts, while
 * RS_SWAPPING waits for the riders to change seats. Finish closes each step in whatever state. The
 * driver's input is read from his DUDE, looked up through iDriver because the seats change hands
 * at half time.
 */
#include "MG20/Rickshaw.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "MG20/Dude.h"
#include "MG20/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG20 {

namespace {
MINIGAME* pMG = nullptr;

// Rickshaw 0 starts at "player01" going down, rickshaw 1 at "player00" going
// up; where the scene lacks the place, at the place the market has it.
const char* const PlayerStarts[2] = {"player01", "player00"};
const JUX::VECTOR3 kDefaultStarts[2] = {{-90, 150, 0}, {90, -150, 0}};
const DUDE_DIR eStartDirs[2] = {DD_DOWN, DD_UP};

constexpr float kBaseTurnRate = 2.6179938f;   // 150 degrees a second
constexpr float kExtraTurnRate = 7.8539815f;  // and up to 450 more at a quarter turn
constexpr float kTurnDone = 0.08726646f;      // 5 degrees at 60 frames a second
constexpr float kSlowSpeed = 5.0f;

int AlongX(DUDE_DIR d) { return d == DD_LEFT || d == DD_RIGHT; }

// The blend of a track that picks up at the time the controller has now.
void BlendOn(CLANIM* a, int track, float speed, float seconds) {
  // The time is read before the blend starts and written after it, so the pedals go on from where
  // they were and don't jump to the track's beginning.
  if (!a) return;
  const float now = a->fTime;
  a->BlendToTrack(track, speed, seconds);
  a->fNextTime = now;
}
}  // namespace

RICKSHAW::RICKSHAW(int index, JUX::OBJECT* model) : Index(index & 1), pModel(model) {
  pMG = MINIGAME::Live();
  // 1.
  MGB_Attach(this, pModel);
  pAnim = MGB_NewModelAnim(pModel, RA_NUMBEROF);
  *this += pAnim;
  pAnim->SwitchToTrack(RA_STRAIGHT, 0.0f);
  // 2.
  pBikeSeat = Seat("Dummy_Driver", JUX::VECTOR3(0, 8, 10));
  pBackSeat = Seat("Dummy_Thrower", JUX::VECTOR3(0, -8, 10));
  pHandles = MGB_FindObject(pModel, "handles");
  pRoof = MGB_FindObject(pModel, "roof");
  fSpeed = 0.0f;
  // 3.
  eDir = eStartDirs[Index];
  vRotation = vRots[eDir];
  // 4. The start place.
  vPosition = kDefaultStarts[Index];
  if (JUX::OBJECT* start = pMG ? MGB_FindObject(pMG->pScene, "%s", PlayerStarts[Index]) : nullptr) {
    // The node needs its world transform before the scene is posed, or the pose would have nowhere
    // to leave the place.
    if (!start->GetWorldTransform()) start->AddWorldTransform();
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    pMG->pScene->Pose();
    vPosition = MGB_WorldPosition(start, vPosition);
  }
  bTurning = 0;
  // 6. Snapped onto its street.
  vPathHomingVel = JUX::VECTOR3(0, 0, 0);
  // Both start directions run along y, so the snap changes x and keeps y.
  vPosition = GetNearestPathPos(0);
  vPosition.z = 0.0f;
  // The snapped place is kept, so StartFall drops the rickshaw right onto its street.
  vOldPos = vStartPosition = vPosition;
  bSwapped = 0;
  eState = RS_NORMAL;
  iCrossing = GetNearestPath(1);
  iOn = GetNearestPath(0);
  fShake = 0.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

RICKSHAW::~RICKSHAW() {}

// Gives the named node of the model, or a plain one at the given place if the model lacks it, so
// the riders have something to hang on either way.
JUX::OBJECT* RICKSHAW::Seat(const char* name, JUX::VECTOR3 at) {
  JUX::OBJECT* seat = MGB_FindObject(pModel, "%s", name);
  if (!seat) {
    seat = new JUX::OBJECT;
    seat->Transform.SetTranslation(at);
    *this += seat;
  }
  if (!seat->GetWorldTransform()) seat->AddWorldTransform();
  return seat;
}

// Null for a number outside 0 to 3 or a rider not yet built, so callers test the result.
DUDE* RICKSHAW::Driver() const { return pMG && iDriver >= 0 && iDriver < 4 ? pMG->pDude[iDriver] : nullptr; }
DUDE* RICKSHAW::Thrower() const { return pMG && iThrower >= 0 && iThrower < 4 ? pMG->pDude[iThrower] : nullptr; }

// Index of the nearest street running the way the rickshaw faces, or with bCross of the nearest
// one across it. Travelling along x, the first looks in fHorizPaths by y and the second in
// fVertPaths by x. Taking eDir + 1 for the street across needs a DUDE_DIR order that alternates
// between the two axes. The result is -50 without a valid direction, and on a tie the lower index.
int RICKSHAW::GetNearestPath(int bCross) {
  if (eDir < 0 || eDir >= DD_NUM) return -50;
  const int d = bCross ? (eDir + 1) % DD_NUM : eDir;
  const int alongX = d == DD_LEFT || d == DD_RIGHT;
  const float* paths = alongX ? fHorizPaths : fVertPaths;
  const int n = alongX ? kNumHorizPaths : kNumVertPaths;
  const float at = alongX ? vPosition.y : vPosition.x;
  int best = -50;
  float nearest = 10000.0f;
  for (int k = 0; k < n; ++k) {
    const float dist = std::fabs(paths[k] - at);
    if (dist < nearest) {
      nearest = dist;
      best = k;
    }
  }
  return best;
}

JUX::VECTOR3 RICKSHAW::GetNearestPathPos(int bCross) {
  const int k = GetNearestPath(bCross);
  if (k < 0) return JUX::VECTOR3(0, 0, 0);
  const int d = bCross ? (eDir + 1) % DD_NUM : eDir;
  // One coordinate moves onto the street and the others stay, so the difference from vPosition
  // points straight across it.
  JUX::VECTOR3 p = vPosition;
  if (d == DD_LEFT || d == DD_RIGHT)
    p.y = fHorizPaths[k];
  else
    p.x = fVertPaths[k];
  return p;
}

void RICKSHAW::StartRise() {
  // A meeting in the middle of the switch: the riders finish climbing in the
  // air, and the text goes once they have (see Finish).
  if (eState == RS_SWAPPING) bSwapCutShort = 1;
  // Comes after the test above, which needs the old state.
  eState = RS_RISING;
  bTurning = 0;
  vVelocity = JUX::VECTOR3(0, 0, 600);
  fTimer = kFlightTime;
}

// Puts the rickshaw over its start, facing as it did at first. fSpeed is left alone, so it drives
// on with the speed it had.
void RICKSHAW::StartFall() {
  eState = RS_FALLING;
  eDir = eStartDirs[Index];
  vRotation = vRots[eDir];
  vPosition = vStartPosition;
  // Without this, Cross would compare the start with the place of the meeting and could see a
  // crossing that was never ridden over.
  vOldPos = vPosition;
  vPosition.z = kDropHeight;
  vVelocity = JUX::VECTOR3(0, 0, -400);
  fTimer = kFlightTime;
}

// Only starts the climb: each rider ends his own in DUDE::Swap and takes the other seat there,
// while this rickshaw stands still in RS_SWAPPING until both are DS_NORMAL again.
void RICKSHAW::StartSwap() {
  eState = RS_SWAPPING;
  DUDE* driver = Driver();
  DUDE* thrower = Thrower();
  if (driver) {
    driver->eState = DS_SWAP;
    if (driver->pAnim) driver->pAnim->BlendToTrack(DA_TOBACKSEAT, 0.5f, 0.1f);
  }
  if (thrower) {
    thrower->eState = DS_SWAP;
    if (thrower->pAnim) thrower->pAnim->BlendToTrack(DA_TOBIKESEAT, 0.5f, 0.1f);
  }
  // Keeps the half-time test in Move from starting a second switch.
  bSwapped = 1;
  if (CL_SHADOWFONTSTRING* s = CL_HudManager ? CL_HudManager->GetUserString(0) : nullptr) {
    s->SetRender(1);
    s->SetJustifyCenter();
    s->SetColorScale(1, 1, 1, 1);
    s->Transform.SetIdentity();
    s->Transform.SetTranslation(JUX::VECTOR3(0, 0, 0));
    s->Printf("Switch Places!");
  }
}

void RICKSHAW::Move(float dt) {
  if (!pMG) return;
  // 1.
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // 2. Half time: the riders switch seats, once.
  if (pMG->fGameTimer < static_cast<float>(pMG->iSecondsLong) * 0.5f && eState == RS_NORMAL && !bSwapped) StartSwap();
  // 3.
  switch (eState) {
    case RS_NORMAL:
      Drive(dt);
      break;
    case RS_RISING:
      vVelocity.z += 600.0f * dt;
      vPosition += vVelocity * dt;
      fTimer -= dt;
      if (fTimer < 0.0f) StartFall();
      break;
    case RS_FALLING:
      vVelocity.z += -400.0f * dt;
      vPosition += vVelocity * dt;
      fTimer -= dt;
      // The timer ends the fall, not the height, so z is put to 0 by hand.
      if (fTimer < 0.0f) {
        pMG->PlayAt(BMG20A_AUDIO_RICKSHAWTHUD, vPosition.x);
        eState = RS_NORMAL;
        vPosition.z = 0.0f;
      }
      break;
    case RS_SWAPPING: {
      DUDE* driver = Driver();
      DUDE* thrower = Thrower();
      // A missing rider counts as finished, or the rickshaw would wait for good.
      if ((!driver || driver->eState == DS_NORMAL) && (!thrower || thrower->eState == DS_NORMAL)) {
        eState = RS_NORMAL;
        if (CL_SHADOWFONTSTRING* s = CL_HudManager ? CL_HudManager->GetUserString(0) : nullptr) s->SetRender(0);
      }
      break;
    }
  }
  // 13.
  Finish(dt);
}

// Decides whether the last step passed a street across and which way to go from there. It runs
// only outside a turn, and the driver's wish counts only in the frame of the crossing.
void RICKSHAW::Cross() {
  DUDE* driver = Driver();
  const DUDE_DIR wish = driver ? driver->eDir : DD_NONE;
  // 4. The flags of the directions a driver may turn into.
  int marked[DD_NUM] = {};
  iCrossing = GetNearestPath(1);
  iOn = GetNearestPath(0);
  const JUX::VECTOR3 c = GetNearestPathPos(1);
  const int alongX = AlongX(eDir);
  const float now = alongX ? vPosition.x - c.x : vPosition.y - c.y;
  const float before = alongX ? vOldPos.x - c.x : vOldPos.y - c.y;
  // A change of side marks the crossing. With the street at 90, a step from 88 to 92 gives -2 and
  // 2, so it was crossed. Zero belongs to the upper side: 88 to 90 counts, and 90 to 92 does not
  // count again.
  const int crossed = (now >= 0.0f) != (before >= 0.0f);
  int choice = -1, junction = 0;
  // 5. The grid's edge streets force a turn: the only way at a corner, up or
  // down (left or right) at random on an inner street.
  const int edge = crossed && (alongX ? (iCrossing == 0 || iCrossing == kNumVertPaths - 1)
                                      : (iCrossing == 0 || iCrossing == kNumHorizPaths - 1));
  if (edge && alongX) {
    // Index 0 is the lowest or leftmost street, so both path tables must be in rising order.
    if (iOn == 0) {
      choice = DD_UP;
    } else if (iOn == kNumHorizPaths - 1) {
      choice = DD_DOWN;
    } else {
      junction = 1;
      marked[DD_UP] = marked[DD_DOWN] = 1;
      choice = JUX::Random(100) > 49 ? DD_DOWN : DD_UP;
    }
  } else if (edge) {
    if (iOn == 0) {
      choice = DD_RIGHT;
    } else if (iOn == kNumVertPaths - 1) {
      choice = DD_LEFT;
    } else {
      junction = 1;
      marked[DD_LEFT] = marked[DD_RIGHT] = 1;
      choice = JUX::Random(100) > 49 ? DD_RIGHT : DD_LEFT;
    }
  }
  // 6. The turn.
  int turn = 0;
  if (junction) {
    // The wish beats the random choice if it leads across. Testing for DD_NONE first keeps it from
    // being used as an index.
    eDir = wish != DD_NONE && marked[wish] ? wish : static_cast<DUDE_DIR>(choice);
    turn = 1;
  } else if (choice >= 0) {
    eDir = static_cast<DUDE_DIR>(choice);
    turn = 1;
  } else if (wish != DD_NONE && crossed) {
    // An inner crossing: any street across that stays on the grid.
    if (alongX) {
      marked[DD_DOWN] = iOn != 0;
      marked[DD_UP] = iOn != kNumHorizPaths - 1;
    } else {
      marked[DD_LEFT] = iOn != 0;
      marked[DD_RIGHT] = iOn != kNumVertPaths - 1;
    }
    // A wish straight ahead or back is not marked, so the rickshaw rides on.
    if (marked[wish]) {
      eDir = wish;
      turn = 1;
    }
  }
  if (!turn) return;
  // Holds Cross off until Drive finds the heading square. eDir is the way the rickshaw faces, not
  // the way it moves: backing into the street that leads up, it faces down and its negative speed
  // carries it up.
  bTurning = 1;
  // 7. Backing into the chosen street.
  if (fSpeed < 0.0f) eDir = Opposite(eDir);
  StartTurnAnims();
}

void RICKSHAW::StartTurnAnims() {
  // Needs the final eDir, after any reversal for backing, since the side is taken from the angle
  // still to turn.
  const float diff = SignedAngleDiff(vRotation.z, vRots[eDir].z);
  DUDE* driver = Driver();
  CLANIM* rider = driver ? driver->pAnim : nullptr;
  // A speed of 100 plays the tracks at 1.
  const float speed = fSpeed * 0.01f;
  if (diff < 0.0f) {
    BlendOn(pAnim, RA_LEFT, speed, 0.15f);
    BlendOn(rider, DA_PEDALLEFT, speed, 0.15f);
  } else {
    BlendOn(pAnim, RA_RIGHT, speed, 0.15f);
    BlendOn(rider, DA_PEDALRIGHT, speed, 0.15f);
  }
}

void RICKSHAW::Drive(float dt) {
  DUDE* driver = Driver();
  // 4 to 7.
  if (!bTurning) Cross();
  // 8. Speed along the street, or along the heading in a turn.
  JUX::VECTOR3 d(0, 1, 0);
  d.RotateZ(bTurning ? vRotation.z : vRots[eDir].z);
  // The forward button wins when both are held.
  const float a = driver && driver->bHeld1 ? 400.0f : (driver && driver->bHeld2 ? -325.0f : 0.0f);
  float v = fSpeed + a * dt;
  // dt * 60 is 1 at 60 frames a second, so the friction values are shares lost per frame at that
  // rate. The plain drag k runs from 1 percent at a standstill to 1.5 percent at kMaxSpeed.
  v -= v * fGooeyFriction * dt * 60.0f;
  const float k = MGB_Clamp(0.01f + 0.005f * std::fabs(v) / kMaxSpeed, 0.01f, 0.015f);
  v -= v * k * dt * 60.0f;
  if (std::fabs(v) > kMaxSpeed) v = v > 0.0f ? kMaxSpeed : -kMaxSpeed;
  // No speed is lost in a turn.
  if (bTurning && std::fabs(v) < std::fabs(fSpeed)) v = fSpeed;
  // In a turn, braking and splats have therefore taken nothing off, while a gain still counts.
  fSpeed = v;
  // 9. A spring keeps it on its street.
  vOldPos = vPosition;
  // In a turn eDir is already the new street, so the spring pulls towards that one. At 10 units
  // off, a 60th of a second adds 3.3 to the homing speed, and the damping then takes 7 percent of
  // the whole so the swing dies out.
  const JUX::VECTOR3 p = GetNearestPathPos(0);
  vPathHomingVel += (p - vPosition) * (20.0f * dt);
  vPathHomingVel -= vPathHomingVel * (0.07f * dt * 60.0f);
  vPosition += vPathHomingVel * dt;
  vPosition += d * (fSpeed * dt);
  vPosition.z = 0.0f;
  // 10. The heading follows the way it moves (the street's while slow or in a turn).
  const float street = vRots[eDir].z;
  float target = street;
  if (!bTurning) {
    const JUX::VECTOR3 m = d * fSpeed + vPathHomingVel;
    target = GetZAngle(m.x, m.y);
  }
  // A negative speed falls under this as well. Without it a backing rickshaw would swing round to
  // face the way it moves.
  if (fSpeed < kSlowSpeed) target = street;
  // The thrower's rotation is relative to the rickshaw, so the angle turned from here on is taken
  // off his below.
  const float oldHeading = vRotation.z;
  const float diff = SignedAngleDiff(vRotation.z, target);
  if (std::fabs(diff) < kBaseTurnRate * dt) {
    vRotation.z = target;
  } else {
    // Faster the further it has to go: at 90 degrees the rate is 150 + 450 = 600 a second, or 10
    // degrees in a 60th; at 45 degrees it is 375, or 6.25. The cap on the next line stops it from
    // overshooting.
    float step = (kBaseTurnRate + kExtraTurnRate * std::fabs(diff) / MGB_HALFPI) * dt;
    if (step > std::fabs(diff)) step = std::fabs(diff);
    vRotation.z += diff < 0.0f ? -step : step;
  }
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // 11. The thrower keeps aiming at the same place; a turn ends once square.
  if (DUDE* thrower = Thrower())
    thrower->vRotation.z = MGB_WrapTwoPi(thrower->vRotation.z - SignedAngleDiff(oldHeading, vRotation.z));
  // diff is from before this frame's step. At 4 degrees the step takes about 2.8, the turn counts
  // as done, and the rest is made up while riding on.
  if (bTurning && std::fabs(diff) < kTurnDone * dt * 60.0f) {
    bTurning = 0;
    BlendOn(pAnim, RA_STRAIGHT, fSpeed * 0.01f, 0.15f);
    BlendOn(driver ? driver->pAnim : nullptr, DA_PEDAL, fSpeed * 0.01f, 0.15f);
  }
  // 12.
  Meet();
  pAnim->fSpeed = fSpeed * 0.01f;
}

// The first rickshaw to notice sends both up. The other is then no longer RS_NORMAL, doesn't reach
// this test, and the crash isn't played twice.
void RICKSHAW::Meet() {
  RICKSHAW* other = pMG->pRickshaw[1 - Index];
  if (!other || other == this) return;
  // Height is part of the gap, so a rickshaw high in the air is not met from below. kCollide2 is a
  // squared distance.
  const JUX::VECTOR3 gap = other->vPosition - vPosition;
  if (gap.Length2() >= kCollide2) return;
  pMG->PlayAt(BMG20A_AUDIO_COLLIDE, vPosition.x);
  // Each rickshaw's driver feels it.
  pMG->SetVibration(iDriver, 0, 0, 125, 0.3f);
  pMG->SetVibration(other->iDriver, 0, 0, 125, 0.3f);
  StartRise();
  other->StartRise();
}

void RICKSHAW::Finish(float dt) {
  // "Switch Places!" goes when a switch ends, also one a meeting cut short.
  if (bSwapCutShort && eState == RS_NORMAL) {
    DUDE* driver = Driver();
    DUDE* thrower = Thrower();
    if ((!driver || driver->eState == DS_NORMAL) && (!thrower || thrower->eState == DS_NORMAL)) {
      bSwapCutShort = 0;
      if (CL_SHADOWFONTSTRING* s = CL_HudManager ? CL_HudManager->GetUserString(0) : nullptr) s->SetRender(0);
    }
  }
  // Cleared after Drive has used it, so a splat has to set it again in each frame it slows the
  // rickshaw.
  fGooeyFriction = 0.0f;
  pAnim->Update(dt);
  JUX::VECTOR3 s(0, 0, 0);
  if (fShake > 0.0f) {
    // A shake of 5 dies out in about 0.8 seconds.
    fShake -= 6.0f * dt;
    if (fShake < 0.0f) fShake = 0.0f;
    s = JUX::VECTOR3(0, fShake, 0);
    // The rotations change the direction of the offset and keep its length at fShake.
    s.RotateX(JUX::LooksRandomF(MGB_HALFPI));
    s.RotateZ(JUX::LooksRandomF(MGB_PI));
  }
  Transform.SetRotation(vRotation);
  // The shake goes into the transform alone. In vPosition it would disturb the street spring and
  // the crossing and meeting tests.
  Transform.SetTranslation(vPosition + s);
}

}  // namespace MINIGAME_MG20
