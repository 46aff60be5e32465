/*
 * Runs one player's wheel of light sockets as a state machine: the player's frame feeds button and
 * lever into DoWheelState, while the display's frame calls Move to turn the results into
 * transforms, texts and effects. The sockets hold the lights and their lock flags, and the wheel
 * reads them to decide on completion, score and the special lights. Blasts and swaps write
 * directly into another wheel's state, so two wheels can change within one call. Markers, lamp and
 * light cone only read the wheel's state and its current socket. Scoring has to precede the
 * completion animation, because that animation loads the next lights and clears the timer.
 */
#include "MG29/wheel.h"

#include <cmath>

#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"
#include "MG29/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG29 {

namespace {
constexpr float kFlashDepth = -5.0f;  // the flash stands this far in front of the wheel
constexpr float kFlashEnd = 2.4f;
constexpr float kBlastSpeed = 700.0f;
constexpr float kBlastEnd = 350.0f;
constexpr float kScoreShow = 2.0f;
constexpr float kAbortPast = 0.628319f;  // half a socket: a cut-off spin ends on the nearer socket

MINIGAME* Game() { return MINIGAME::Live(); }

// A plain range test, so it depends on the special lights staying contiguous in the enum from
// LIGHT_BOMB to LIGHT_SWAP.
int IsBad(eLIGHT l) { return l >= LIGHT_BOMB && l <= LIGHT_SWAP; }
}  // namespace

// The mask keeps the index within 0 to 3, and its lowest bit later picks which of the two mirrored
// layouts the wheel has.
CWheel::CWheel(int index, JUX::OBJECT* model, float baseAngle) : mIndex(index & 3), mpModel(model), mBaseAngle(baseAngle) {
  MINIGAME* mg = Game();
  // 1.
  MGB_Attach(this, mpModel);
  Apply();
  // 2. Each socket under its place on the wheel; a wheel without the place
  // keeps the socket at its middle.
  for (int s = 0; s < kSockets; ++s) {
    mpSocket[s] = new CSocket(s, this);
    JUX::OBJECT* place = MGB_FindObject(mpModel, "socket_%02d", s);
    if (!MGB_Attach(place, mpSocket[s])) *this += mpSocket[s];
  }
  // 3. A wheel that took no time to turn would turn at no finite speed: the
  // compiled second stands for a revolution time of 0 or less.
  LockRotateAngle(0);
  const float revolution = gWHEEL_REVOLUTION_TIME > 0.0f ? gWHEEL_REVOLUTION_TIME : 1.0f;
  // Radians per second: a revolution time of 2 seconds gives about 3.14, which covers one of five
  // sockets in 0.4 seconds.
  mBaseRotateSpeed = MGB_TWOPI / revolution;
  SetNewState(WS_INACTIVE, 0);
  // 4.
  mpFxFlash = MGB_CloneInHolder(mg ? mg->mpFxFlash : nullptr);
  *this += mpFxFlash;
  // Mode 0 hides the flash and zeroes its scale; MoveFlash then skips its animation part and just
  // writes the resting transform.
  InitFlashMode(0);
  MoveFlash(0.0f);
}

CWheel::~CWheel() {}

void CWheel::Apply() {
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
}

void CWheel::PlayForPlayer(int sound) const {
  if (MINIGAME* mg = Game()) mg->PlaySound(sound, LeftGain(mIndex), RightGain(mIndex));
}

// The animation states treat sub-state 0 as "not started" and do their setup there, so they must
// be entered with 0.
void CWheel::SetNewState(eWHEEL_STATE state, int subState) {
  mState = state;
  mSubState = subState;
}

// True for the states in which the wheel stands still with a light to point at; targets and light
// cone hide in the others.
int CWheel::TargetsShouldBeOn() const {
  return mState == WS_INACTIVE || mState == WS_STATIONARY || mState == WS_LIGHT_ACTIVE;
}

eLIGHT CWheel::LightAt(int socket) const {
  return socket >= 0 && socket < kSockets && mpSocket[socket] ? mpSocket[socket]->mLight : LIGHT_INACTIVE;
}

// ---------------------------------------------------------------- the state machine

eANIM CWheel::DoWheelState(int button, int lever, float dt) {
  // Fetched before the switch, so it stays the socket that was current at the start of the call
  // even if a spin arrives below.
  CSocket* s = CurrentSocket();
  eANIM anim = ANIM_NONE;
  switch (mState) {
    // Lasts a single call: it puts the wheel and bulbs back in place and hands over to the
    // stationary state.
    case WS_INACTIVE:
      mValid = 0;
      ResetAllSocketPositions();
      SetNewState(WS_STATIONARY, 0);
      break;
    case WS_STATIONARY:
      mValid = 1;
      // Refreshed on each stationary frame, so the lamp follows the lock of whichever socket has
      // just been turned to the pointer.
      if (mpButton) {
        if (s->mLocked)
          mpButton->SocketLocked();
        else
          mpButton->TurnOff();
      }
      // The button wins over the lever when both arrive in the same frame.
      if (button) {
        anim = ANIM_PRESS_BUTTON;
        if (!s->mLocked) {
          if (mpButton) mpButton->TurnOn();
          s->StartLightCycle();
          SetNewState(WS_LIGHT_ACTIVE, 0);
        } else {
          // A locked socket can't be cycled again: the press still animates and sounds, but the
          // state stays stationary.
          PlayForPlayer(BMG29A_AUDIO_DEADBULB);
        }
      } else if (lever == 1) {
        anim = ANIM_LEVER_FORWARD;
        InitSpin(1);
        SetNewState(WS_SPINNING, 0);
      } else if (lever == -1) {
        anim = ANIM_LEVER_BACK;
        InitSpin(-1);
        SetNewState(WS_SPINNING, 0);
      }
      break;
    case WS_LIGHT_ACTIVE:
      mValid = 1;
      // The lever isn't read here, so the wheel can't be turned away while its light is cycling.
      if (!button) {
        s->DoLightCycle(dt);
        break;
      }
      // The order matters. Stopping the cycle settles the lock that the completion test and lamp
      // rely on, and the stationary state is only a default that StopOnLight may replace with a
      // blast, swap or completion. Setting it afterwards would cancel those.
      StopLightCycle(1);
      anim = ANIM_PRESS_BUTTON;
      SetNewState(WS_STATIONARY, 0);
      StopOnLight();
      break;
    case WS_SPINNING:
      mValid = 1;
      if (SpinWheel(dt)) SetNewState(WS_STATIONARY, 0);
      break;
    case WS_WHEEL_COMPLETE:
      mValid = 0;
      if (WheelCompleteAnim(dt)) SetNewState(WS_STATIONARY, 0);
      break;
    case WS_BLAST:
      mValid = 0;
      if (WheelBlasting(dt)) SetNewState(WS_STATIONARY, 0);
      break;
    case WS_MASTER_BLAST:
      mValid = 0;
      if (WheelMasterBlasting(dt)) EndSwapOrBlast();
      break;
    case WS_SWAPPING_MASTER:
      mValid = 0;
      // The wheels travel to each other's places, then both snap home with their lights exchanged,
      // so it looks as if the wheels themselves had changed places. The master does this for both
      // and clears both partner pointers; the cleared pointer is what lets the slave, which may
      // already be waiting at its destination, leave its own state.
      if (MoveSwapWheel(dt)) {
        CWheel* partner = mpSwapWheel;
        if (partner) {
          SwapLights(partner);
          partner->mvPosition = partner->mvOriginalPosition;
          partner->LockRotateAngle(partner->mCurSocket);
          partner->mpSwapWheel = nullptr;
        }
        mvPosition = mvOriginalPosition;
        LockRotateAngle(mCurSocket);
        mpSwapWheel = nullptr;
        EndSwapOrBlast();
      }
      break;
    case WS_SWAPPING_SLAVE:
      mValid = 0;
      // The master clears both wheels' partners when it arrives.
      if (MoveSwapWheel(dt) && !mpSwapWheel) EndSwapOrBlast();
      break;
    default:
      SetNewState(WS_STATIONARY, 0);
      break;
  }
  // The circuit clock runs only in frames that end valid, so blasts, swaps and completion
  // animations don't cost the player timing score.
  if (mValid) mCircuitTime += dt;
  return anim;
}

// Either event can finish a wheel: a master blast leaves a wildcard in the socket and a swap
// brings in a whole new set of lights. The score is taken before the completion state starts.
void CWheel::EndSwapOrBlast() {
  if (CheckForWheelComplete()) {
    DoWheelComplete();
    SetNewState(WS_WHEEL_COMPLETE, 0);
  } else {
    SetNewState(WS_STATIONARY, 0);
  }
}

// The light the button stopped on decides what follows.
void CWheel::StopOnLight() {
  // Runs with the state already stationary, so each early return without a target simply leaves
  // the wheel at rest.
  MINIGAME* mg = Game();
  const eLIGHT light = CurrentSocket()->mLight;
  if (light == LIGHT_BLAST) {
    CWheel* target = mg ? mg->EvaluateAllWheelsForBestScore(mIndex, 0) : nullptr;
    if (!target) return;  // no wheel to blast: the light stays, unlocked
    mValid = 0;
    SetNewState(WS_MASTER_BLAST, 0);
    target->mValid = 0;
    // Must come before the state change, since AbortSpin does nothing unless the wheel is still in
    // the spinning state.
    target->AbortSpin();
    target->SetNewState(WS_BLAST, 0);
    return;
  }
  if (light == LIGHT_BOMB) {
    mValid = 0;
    SetNewState(WS_BLAST, 0);
    return;
  }
  if (light == LIGHT_SWAP) {
    CWheel* partner = mg ? mg->EvaluateAllWheelsForBestScore(mIndex, 0) : nullptr;
    if (!partner) return;
    // Settles the partner on a whole socket while its state still says spinning; SwapLights later
    // pairs the lights by mCurSocket.
    partner->AbortSpin();
    mValid = 0;
    SetNewState(WS_SWAPPING_MASTER, 0);
    partner->SetNewState(WS_SWAPPING_SLAVE, 0);
    partner->mValid = 0;
    PlayForPlayer(BMG29A_AUDIO_SWAP);
    partner->StopLightCycle(0);
    // The partner may have been cut off while showing a special light. It becomes a dead one,
    // locked without the sound, so that its effect is neither triggered nor carried along.
    CSocket* theirs = partner->CurrentSocket();
    if (IsBad(theirs->mLight)) {
      theirs->SetLight(LIGHT_DEAD);
      theirs->CheckForLocked(false);
    }
    mpSwapWheel = partner;
    partner->mpSwapWheel = this;
    const JUX::VECTOR3 gap = partner->mvOriginalPosition - mvOriginalPosition;
    // Speed equals the distance between the two homes, so the trip takes about one second however
    // far apart the wheels stand. Both get the same speed to travel in step.
    mSwapSpeed = partner->mSwapSpeed = gap.Length();
    return;
  }
  if (CheckForWheelComplete()) {
    mValid = 0;
    DoWheelComplete();
    SetNewState(WS_WHEEL_COMPLETE, 0);
  }
}

// ---------------------------------------------------------------- spinning

int CWheel::GetNextSocket(int step, int socket) {
  int s = socket + step;
  while (s < 0) s += kSockets;
  return s % kSockets;
}

// Higher sockets lie at smaller angles. With a base of 0 and a step of 1.2566, socket 1 locks at
// -1.2566, wrapped to about 5.0265.
float CWheel::LockAngle(int socket) const {
  return MGB_WrapTwoPi(mBaseAngle - static_cast<float>(socket) * kSocketStep);
}

void CWheel::LockRotateAngle(int socket) { mRotateAngle = LockAngle(socket); }

// Any non-zero value other than -1 counts as forward. A positive direction raises the angle and
// therefore brings up the next lower socket, hence the negated step: forward from socket 0 heads
// for socket 4.
void CWheel::InitSpin(float dir) {
  if (dir == 0.0f) return;
  mSpinDir = dir == -1.0f ? -1.0f : 1.0f;
  mGotoSocket = GetNextSocket(-static_cast<int>(mSpinDir), mCurSocket);
  mTravelAngle = 0.0f;
  mCurRotateSpeed = mBaseRotateSpeed * mSpinDir;
}

// Progress is counted in unsigned travel rather than by comparing wrapped angles, so the crossing
// of zero needs no special case. On arrival the angle is set from the socket, which drops the
// frame's overshoot and keeps rounding errors from piling up over many spins.
int CWheel::SpinWheel(float dt) {
  const float step = mCurRotateSpeed * dt;
  mTravelAngle += std::fabs(step);
  int arrived = 0;
  if (mTravelAngle >= kSocketStep) {
    if (mGotoSocket >= 0) mCurSocket = mGotoSocket;
    mGotoSocket = -1;
    LockRotateAngle(mCurSocket);
    mTravelAngle = 0.0f;
    arrived = 1;
  } else {
    mRotateAngle += step;
  }
  mRotateAngle = MGB_WrapTwoPi(mRotateAngle);
  return arrived;
}

void CWheel::AbortSpin() {
  if (mState != WS_SPINNING) return;
  if (mGotoSocket >= 0 && mTravelAngle > kAbortPast) mCurSocket = mGotoSocket;
  mGotoSocket = -1;
  LockRotateAngle(mCurSocket);
  mRotateAngle = MGB_WrapTwoPi(mRotateAngle);
}

// ---------------------------------------------------------------- lights

void CWheel::GetNewWheelSetup(int advance) {
  MINIGAME* mg = Game();
  // Once all setups have been used they repeat with every colour shifted by one more. If there
  // were 8 setups, circuit 19 would use setup 3 with a shift of 2. An advance of 0 reloads the
  // present setup and restarts the clock.
  mNumCompleteCircuits += advance;
  const int n = mNumCompleteCircuits;
  if (mg) SetupSockets(&mg->mWheelSetups[n % kNumSetups], n / kNumSetups);
  mCircuitTime = 0.0f;
}

void CWheel::SetupSockets(const sWheelSetup* setup, int shift) {
  for (int k = 0; k < kSockets; ++k) {
    // With five colours, colour 3 shifted by 4 gives 7, then 2. A negative remainder is lifted
    // back into range, and since the modulo leaves only values below kColours, the locks are
    // simply cleared.
    const int light = (static_cast<int>(setup->InitSockets[k]) + shift) % kColours;
    mpSocket[k]->SetLight(static_cast<eLIGHT>(light < 0 ? light + kColours : light));
    mpSocket[k]->mLocked = 0;
  }
}

void CWheel::RandomizeWheelAfterBlast() {
  sWheelSetup setup;
  RandomizeWheelSetup(&setup);
  SetupSockets(&setup, 0);
}

void CWheel::StopLightCycle(int forced) {
  if (mpButton) mpButton->TurnOff();
  CurrentSocket()->StopLightCycle(forced);
}

// Pairs the sockets starting from the two current ones and walks both wheels in the same
// direction. Between mirrored wheels the partner's start is offset by 2 or by 3; with five sockets
// these undo each other, so the pairing is the same whichever wheel is the master.
void CWheel::SwapLights(CWheel* partner) {
  if (!partner) return;
  int i = mCurSocket, j = partner->mCurSocket;
  // The two kinds of wheel are mirror images.
  if ((mIndex & 1) != (partner->mIndex & 1)) j = (j + ((mIndex & 1) ? 2 : 3)) % kSockets;
  for (int n = 0; n < kSockets; ++n) {
    CSocket* mine = mpSocket[i];
    CSocket* theirs = partner->mpSocket[j];
    // Both lights are read before either is written, otherwise the second socket would get its own
    // light back.
    const eLIGHT a = mine->mLight, b = theirs->mLight;
    mine->SetLight(IsBad(b) ? LIGHT_DEAD : b);
    theirs->SetLight(IsBad(a) ? LIGHT_DEAD : a);
    // SetLight doesn't touch the lock, so both sockets must be tested again. The false keeps dead
    // lights silent here.
    mine->CheckForLocked(false);
    theirs->CheckForLocked(false);
    i = GetNextSocket(1, i);
    j = GetNextSocket(1, j);
  }
}

const JUX::VECTOR3* pGetLightRGB(int light) {
  // Static because callers keep a pointer or reference to the result.
  static const JUX::VECTOR3 kBlack(0, 0, 0);
  return light >= 0 && light < MAX_MG29LIGHTS ? &gLightConeValues[light] : &kBlack;
}

const JUX::VECTOR3& CWheel::GetCurrentLightRGB() const { return *pGetLightRGB(CurrentSocket()->mLight); }

// ---------------------------------------------------------------- evaluation and score

int CWheel::CheckForWheelComplete() const {
  // -1 means no plain colour met yet. Wildcards never set it, so a wheel made only of wildcards is
  // complete as well. A special light fails the first test and ends the search.
  int colour = -1;
  for (const CSocket* s : mpSocket) {
    const eLIGHT l = s->mLight;
    if (l < LIGHT0 || l > LIGHT_TIMES_3) return 0;
    if (l > LIGHT4) continue;  // a wildcard that fits anything
    if (colour >= 0 && l != colour) return 0;
    colour = l;
  }
  return 1;
}

// The first multiplier in socket order counts; they are never multiplied together.
int CWheel::GetWheelMultiplier() const {
  for (const CSocket* s : mpSocket) {
    if (s->mLight == LIGHT_TIMES_2) return 2;
    if (s->mLight == LIGHT_TIMES_3) return 3;
  }
  return 1;
}

int CWheel::GetTimingScore() const {
  // Falls in a straight line from the maximum at 0 seconds to the minimum at gTimingLength. With
  // 100, 20 and 40 seconds, a time of 10 gives 80 - 20 + 20 = 80. The cast cuts the deduction
  // down, so fractions go in the player's favour.
  const float t = mCircuitTime;
  if (t >= gTimingLength) return gMinTimingScore;
  const int range = gMaxTimingScore - gMinTimingScore;
  return range - static_cast<int>(t * static_cast<float>(range) / gTimingLength) + gMinTimingScore;
}

int CWheel::GetWheelCompleteScore() {
  int sum = 0;
  for (const CSocket* s : mpSocket)
    if (s->mLight >= LIGHT0 && s->mLight <= LIGHT_TIMES_3) sum += gLightScoreTable[s->mLight];
  // The multiplier applies to the lights alone: lights worth 50 with a double and a timing score
  // of 80 make 180. Both parts are stored because MoveScoreTexts shows them separately.
  mCircuitScore = sum * GetWheelMultiplier();
  mTimingScore = GetTimingScore();
  return mCircuitScore + mTimingScore;
}

// Call it once per completion, while the finished lights and their time are still in place. It
// adds to the wheel's total and the game's, and starts the score text sequence.
int CWheel::DoWheelComplete() {
  const int s = GetWheelCompleteScore();
  mTotalScore += s;
  if (MINIGAME* mg = Game()) mg->AddScore(mIndex, s);
  PlayForPlayer(BMG29A_AUDIO_SCORE);
  mScoreState = 1;
  mScoreTimer = kScoreShow;
  return s;
}

int CWheel::EvaluateForBestScore(int withTime) {
  int count[MAX_MG29LIGHTS] = {};
  for (const CSocket* s : mpSocket)
    if (s->mLight >= 0 && s->mLight < MAX_MG29LIGHTS) ++count[s->mLight];
  // The majority colour; a tie goes to the higher colour.
  int most = LIGHT0;
  for (int c = LIGHT0; c <= LIGHT4; ++c)
    if (count[c] >= count[most]) most = c;
  mMostLights = static_cast<eLIGHT>(most);
  // The hundreds hold the number of sockets that already fit, so three of one colour plus one
  // wildcard give 400 plus the colour's table score. AISpinDecision divides by 100 to get the
  // count back, which needs table scores below 100.
  const int fits = count[most] + count[LIGHT_ANY] + count[LIGHT_DEAD] + count[LIGHT_TIMES_2] + count[LIGHT_TIMES_3];
  int value = fits * 100 + gLightScoreTable[most];
  // The bonus for a young circuit is 100 at 0 seconds, 80 at 4 seconds and gone from 10 seconds
  // on.
  if (withTime && mCircuitTime < 10.0f) value += 100 - static_cast<int>(mCircuitTime * 5.0f);
  return value;
}

int CWheel::AISpinDecision() {
  // Has to run first, because it also sets mMostLights, which the tests below compare against.
  const int value = EvaluateForBestScore(0);
  if (CurrentSocket()->AIShouldCycleSocket(mMostLights) || value / 100 == kSockets) return 0;
  // A random side is tried first, so the choice between two equally useful neighbours varies.
  const int d = JUX::Random(100) <= 49 ? 1 : -1;
  auto needs = [&](int step) { return mpSocket[GetNextSocket(step, mCurSocket)]->AIShouldCycleSocket(mMostLights); };
  // The result is a step in socket numbers, whose sign is opposite to InitSpin's direction: socket
  // +1 comes up with a spin of -1.
  if (needs(d)) return d;
  if (needs(-d)) return -d;
  // Neither neighbour needs work, so the choice is between the two far sockets, each nearer by its
  // own side.
  return needs(2 * d) ? d : -d;
}

// ---------------------------------------------------------------- animations

int CWheel::WheelCompleteAnim(float dt) {
  // Speed of the bulbs, twice the radius per second, so the way out and the way back take about
  // half a second each.
  const float d = 2.0f * gSocketRadius;
  switch (mSubState) {
    case 0: {
      mWorkCounter = 0.0f;
      // The two mirrored kinds of wheel need opposite signs for the bulbs' directions.
      const float s = (mIndex & 1) ? -1.0f : 1.0f;
      for (int k = 0; k < kSockets; ++k) {
        const float a = MGB_WrapTwoPi(LockAngle(k) - s * gAngleTweak);
        mpSocket[k]->mvVelocity = JUX::VECTOR3(std::cos(a), 0, std::sin(a)) * (d * s);
      }
      mSubState = 1;
      return 0;
    }
    case 1:
      // All bulbs move at the same speed, so the first stands for the rest. Turning one frame's
      // step early keeps them from overshooting the radius.
      if (mpSocket[0]->mvPosition.Length() >= gSocketRadius - d * dt) {
        // The lights change at the far point of the movement; this also restarts the circuit
        // clock.
        GetNewWheelSetup(1);
        for (CSocket* sk : mpSocket) sk->mvVelocity = sk->mvVelocity * -1.0f;
        mSubState = 2;
      }
      return 0;
    default:
      // The margin of one step plus 0.1 catches the bulbs before they cross the middle, where
      // their distance would start growing again. The reset then removes the remaining offset and
      // the velocities.
      if (mpSocket[0]->mvPosition.Length() <= d * dt + 0.1f) {
        ResetAllSocketPositions();
        return 1;
      }
      return 0;
  }
}

int CWheel::WheelBlasting(float dt) {
  MINIGAME* mg = Game();
  // At 700 units per second the end at 350 is reached after half a second.
  const float d = kBlastSpeed * dt;
  if (mSubState == 0) {
    mWorkCounter = 0.0f;
    if (mg) mg->SetVibration(mIndex, 0, 0, 100, 0.2f);
    PlayForPlayer(BMG29A_AUDIO_EXPLODE);
    InitFlashMode(2);
    mSubState = 1;
  }
  mWorkCounter += d;
  if (mWorkCounter < kBlastEnd) {
    // The wheel shakes and its bulbs fly off.
    mvPosition = mvOriginalPosition + JUX::VECTOR3(JUX::LooksRandomF(4.0f) - 2.0f, 0, JUX::LooksRandomF(4.0f) - 2.0f);
    RaiseAllSocketPositions(-d);
    return 0;
  }
  // New lights go in while the bulbs are still away; the reset then brings them back and also
  // removes the last shake offset from the wheel.
  RandomizeWheelAfterBlast();
  ResetAllSocketPositions();
  mWorkCounter = 0.0f;
  return 1;
}

int CWheel::WheelMasterBlasting(float dt) {
  if (mSubState == 0) {
    mWorkCounter = 0.0f;
    mSubState = 1;
  }
  mWorkCounter += kBlastSpeed * dt;
  if (mWorkCounter < kBlastEnd) {
    // Only the bulb that triggered the blast flies off here; the target wheel loses all of its
    // bulbs.
    CurrentSocket()->Raise(-kBlastSpeed * dt);
    return 0;
  }
  ResetAllSocketPositions();
  // The blaster is rewarded with a wildcard, which is locked silently. The caller then tests
  // whether it completes the wheel.
  CurrentSocket()->SetLight(LIGHT_ANY);
  CurrentSocket()->CheckForLocked(false);
  mWorkCounter = 0.0f;
  return 1;
}

int CWheel::MoveSwapWheel(float dt) {
  if (!mpSwapWheel) return 1;
  // Aims at the partner's home rather than its present position, as the partner is moving too.
  const JUX::VECTOR3 to = mpSwapWheel->mvOriginalPosition;
  const JUX::VECTOR3 gap = to - mvPosition;
  const float left = gap.Length();
  const float step = mSwapSpeed * dt;
  // Snaps when closer than half a unit or when the step would overshoot. This also keeps the
  // division below away from a zero distance.
  if (gap.Length2() < 0.25f || step >= left) {
    mvPosition = to;
    return 1;
  }
  mvPosition += gap * (step / left);
  return 0;
}

// ---------------------------------------------------------------- places and display

void CWheel::GetSocketPos(int socket, JUX::VECTOR3& out) const {
  // Measured from the current socket, so the base angle cancels out and the current socket always
  // lands at the same angle. Even wheels are turned two sockets further. The live rotation and any
  // shake or swap movement are left out: this is the place on a wheel at rest at home.
  float a = LockAngle(mCurSocket) - LockAngle(socket) + gAngleTweak;
  if (!(mIndex & 1)) a += 2.51327f;
  a = MGB_WrapTwoPi(a);
  const float y = socket >= 0 && socket < kSockets ? mpSocket[socket]->mvPosition.y : 0.0f;
  out = mvOriginalPosition + JUX::VECTOR3(gSocketRadius * std::cos(a), y, gSocketRadius * std::sin(a));
}

void CWheel::MoveAllSockets(float dt) {
  for (CSocket* s : mpSocket) s->MoveSocket(dt);
}

void CWheel::RaiseAllSocketPositions(float amount) {
  for (CSocket* s : mpSocket) s->Raise(amount);
}

void CWheel::ResetAllSocketPositions() {
  mvPosition = mvOriginalPosition;
  for (CSocket* s : mpSocket) {
    s->mvPosition = JUX::VECTOR3(0, 0, 0);
    s->mvVelocity = JUX::VECTOR3(0, 0, 0);
  }
}

void CWheel::SetScorePosition(int which) {
  if (which == 1 && fsScoreText[1])
    fsScoreText[1]->Transform.SetTranslation(mvScorePosition + JUX::VECTOR3(0, gScoreYTweak, gScoreZTweak));
  else if (which == 0 && fsScoreText[0])
    fsScoreText[0]->Transform.SetTranslation(mvOriginalPosition + JUX::VECTOR3(0, -5, -2));
}

void CWheel::InitFlashMode(int mode) {
  mFxFlashScale = 0.0f;
  mFxFlashMode = mode;
  if (mpFxFlash) mpFxFlash->SetRender(mode != 0);
}

void CWheel::OmniLightOn() {
  MINIGAME* mg = Game();
  // The light is placed at the first target, so without one there is nothing to place. Wheels
  // beyond the number of omni lights go without.
  if (!mg || mIndex >= mg->iNumOmniLights || !mpTarget[0]) return;
  mg->ChangeOmni(mIndex, mpTarget[0]->mvPosition, GetCurrentLightRGB(), 0, 1, 80, 0.9f, 100, 0.00001f);
}

void CWheel::OmniLightOff() {
  MINIGAME* mg = Game();
  if (!mg || mIndex >= mg->iNumOmniLights) return;
  mg->ChangeOmni(mIndex, JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(0, 0, 0), 0, 0.01f, 10, 0.001f, 100, 0.00001f);
}

void CWheel::MoveScoreTexts(float dt) {
  // 3. The running timing score on the wheel.
  if (CL_SHADOWFONTSTRING* t = fsScoreText[0]) {
    if (mState == WS_INACTIVE || mState == WS_WHEEL_COMPLETE) {
      t->SetRender(0);
    } else {
      SetScorePosition(0);
      t->Printf("\f<F6>%d", GetTimingScore());
      t->SetRender(1);
    }
  }
  // 4. A completion: its two parts, then its total.
  CL_SHADOWFONTSTRING* t = fsScoreText[1];
  // State 1 shows the two parts for two seconds, state 2 their sum for two more, then the text is
  // hidden. The timer runs even without a text object, and state 2 keeps the position set in state
  // 1.
  if (mScoreState == 1) {
    mScoreTimer -= dt;
    if (t) {
      t->Printf("\f<F6>%d+%d", mTimingScore, mCircuitScore);
      SetScorePosition(1);
      t->SetRender(1);
    }
    if (mScoreTimer <= 0.0f) {
      mScoreState = 2;
      mScoreTimer = kScoreShow;
    }
  } else if (mScoreState == 2) {
    mScoreTimer -= dt;
    if (t) {
      t->Printf("\f<F6>%d", mTimingScore + mCircuitScore);
      t->SetRender(1);
    }
    if (mScoreTimer <= 0.0f) mScoreState = 0;
  } else {
    if (t) t->SetRender(0);
    mScoreTimer = 0.0f;
  }
}

void CWheel::MoveFlash(float dt) {
  if (!mpFxFlash) return;
  if (mFxFlashMode != 0) {
    // Fully opaque until the scale passes about 0.86, then fading to 0.55 at the end scale of 2.4.
    const float alpha = MGB_Clamp(1.25f - 0.7f * mFxFlashScale / kFlashEnd, 0.0f, 1.0f);
    SetObjectColorFromRGBA(mpFxFlash, 1.0f, 1.0f, 1.0f, alpha);
    // The mode doubles as a frame counter: started at 2, it becomes 3 and shows, then 4 and hides,
    // and so on.
    ++mFxFlashMode;
    mpFxFlash->SetRender(mFxFlashMode & 1);  // a flicker
    // Growing by 8 per second, the flash lasts about 0.3 seconds.
    mFxFlashScale += 8.0f * dt;
    if (mFxFlashScale >= kFlashEnd) {
      InitFlashMode(0);
      return;
    }
  }
  mpFxFlash->Transform.SetIdentity();
  mpFxFlash->Transform.RotateX(MGB_HALFPI);
  mpFxFlash->Transform.Scale(mFxFlashScale);
  mpFxFlash->Transform.SetTranslation(0, kFlashDepth, 0);
}

void CWheel::Move(int, int, float dt) {
  // 1.
  mRotateAngle = MGB_WrapTwoPi(mRotateAngle);
  // The angle must be settled before the sockets move, since each bulb turns against it to stay
  // upright.
  mvRotation = JUX::VECTOR3(0, mRotateAngle, 0);
  Apply();
  // 2.
  MoveAllSockets(dt);
  for (CTarget* t : mpTarget)
    if (t) t->Move(dt, 0);
  // 3, 4, 5.
  MoveScoreTexts(dt);
  if (mFxFlashMode != 0) MoveFlash(dt);
}

// ---------------------------------------------------------------- CSocket

CSocket::CSocket(int index, CWheel* wheel) : mIndex(index), mpWheel(wheel) {
  MINIGAME* mg = Game();
  // One model for each light is made up front and hidden; changing the light later only switches
  // which one is drawn.
  for (int l = 0; l < MAX_MG29LIGHTS; ++l) {
    pLights[l] = MGB_CloneObject(mg ? mg->mpLightData[l] : nullptr, 1);
    pLights[l]->SetRender(0);
    *this += pLights[l];
  }
  mLight = LIGHT0;
  SetLight(LIGHT0);
  Apply();
}

CSocket::~CSocket() {}

void CSocket::Apply() {
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
}

void CSocket::SetLight(eLIGHT light) {
  // The old model is hidden before mLight changes, and the new value is corrected before it is
  // used as an index. The lock isn't updated, so callers follow up with CheckForLocked or clear it
  // themselves.
  if (mLight >= 0 && mLight < MAX_MG29LIGHTS) pLights[mLight]->SetRender(0);
  mLight = light;
  ErrorCheckLight(0);
  pLights[mLight]->SetRender(1);
}

void CSocket::ErrorCheckLight(int) {
  // Compared without sign: a negative light is out of range too.
  if (static_cast<unsigned>(mLight) > static_cast<unsigned>(LIGHT_SWAP)) mLight = LIGHT0;
}

int CSocket::IsLockable(eLIGHT light) { return light >= LIGHT_ANY && light <= LIGHT_TIMES_3; }

int CSocket::CheckForLocked(bool sound) {
  mLocked = IsLockable(mLight);
  if (mLocked && mLight == LIGHT_DEAD && sound)
    if (MINIGAME* mg = Game()) mg->PlaySound(BMG29A_AUDIO_WRONG, LeftGain(mpWheel->mIndex), RightGain(mpWheel->mIndex));
  return mLocked;
}

void CSocket::StartLightCycle() {
  mTotalCycleTime = 0.0f;
  SetNextChangeTime();
}

void CSocket::SetNextChangeTime() {
  const float a = gSTART_LIGHT_CYCLE_RATE, b = gEND_LIGHT_CYCLE_RATE, range = gLIGHT_CYCLE_TIME_RANGE;
  // The interval moves in a straight line from the start rate to the end rate and then holds,
  // whichever of the two is larger. With 0.1, 0.5 and a range of 4, a cycle 2 seconds old waits
  // 0.3 and changes next at 2.3. A range near zero uses the start rate.
  float interval = std::fabs(range) < 0.000001f ? a : a + (mTotalCycleTime / range) * (b - a);
  interval = MGB_Clamp(interval, a < b ? a : b, a < b ? b : a);
  mNextChangeTime = mTotalCycleTime + interval;
}

void CSocket::DoLightCycle(float dt) {
  mTotalCycleTime += dt;
  // At most one change per call, and the next is timed from now, so a long frame doesn't cause a
  // burst of changes.
  if (mTotalCycleTime < mNextChangeTime) return;
  IncLight(LIGHT_ANY);
  SetNextChangeTime();
}

void CSocket::IncLight(eLIGHT last) {
  // Called with LIGHT_ANY as the last light, a pass runs through the plain colours, then one
  // wildcard draw, and any wildcard or special light steps on to LIGHT0.
  int n = mLight + 1;
  if (n > last) n = LIGHT0;
  if (n < LIGHT_ANY) {
    SetLight(static_cast<eLIGHT>(n));
    return;
  }
  // The wildcard draw, offset by the last one.
  const int count = gWildCardProbabilityCount > 0 ? gWildCardProbabilityCount : 1;
  const int r = JUX::Random(count);
  // The previous draw is shared by the sockets of all wheels through a global, so each draw
  // affects the next one anywhere.
  const int v = (r + gPrevWCRandom) % count;
  gPrevWCRandom = v;
  // Walks the running sum of the table until it reaches the draw: with entries 3 and 2, a draw of
  // 4 passes 3 and stops at 5, choosing the second. The last wildcard is the fallback if the sum
  // never gets there.
  int k = kWildCards - 1, sum = 0;
  for (int i = 0; i < kWildCards; ++i) {
    sum += gWildCardProbabilityTable[i];
    if (sum >= v) {
      k = i;
      break;
    }
  }
  eLIGHT light = static_cast<eLIGHT>(LIGHT_ANY + k);
  // A wheel keeps one multiplier.
  if ((light == LIGHT_TIMES_2 || light == LIGHT_TIMES_3) && mpWheel->GetWheelMultiplier() != 1) light = LIGHT_DEAD;
  SetLight(light);
}

int CSocket::StopLightCycle(int) {
  // The light shown is the result, for a player's own stop and a swap's cut alike.
  return CheckForLocked(true);
}

void CSocket::Raise(float amount) { mvPosition.y += amount; }

void CSocket::MoveSocket(float dt) {
  MINIGAME* mg = Game();
  // 1. The bulb stays upright while the wheel turns.
  mvRotation.y = MGB_WrapTwoPi(gSOCKET_MAGIC_ANGLE - mpWheel->mRotateAngle);
  // 2.
  mvPosition += mvVelocity * dt;
  Apply();
  // 3. A flying bulb leaves a trail.
  if (mvPosition.y != 0.0f && mg && mg->pGhostParticles) {
    // Only vertical movement gets here, so blasts leave trails while the flat completion movement
    // doesn't. The particles need the place in the wheel's surroundings, not the bulb's local
    // offset.
    JUX::VECTOR3 at;
    mpWheel->GetSocketPos(mIndex, at);
    mg->pGhostParticles->Spawn(ParTypes[GHOST_PAR], at, 1);
  }
}

int CSocket::AIShouldCycleSocket(eLIGHT majority) const {
  // Special lights should always be replaced. Wildcards fit any colour and are locked, so they are
  // left alone, as is the majority colour.
  if (mLight > LIGHT_TIMES_3) return 1;
  return mLight >= LIGHT0 && mLight <= LIGHT4 && mLight != majority;
}

// ---------------------------------------------------------------- CButton

CButton::CButton(int index, CWheel* wheel) : mIndex(index), mpWheel(wheel) {
  MINIGAME* mg = Game();
  mpModel = MGB_CloneObject(mg ? mg->mpButtonData : nullptr, 1);
  *this += mpModel;
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
  TurnOff();
}

CButton::~CButton() {}

void CButton::Move1(float) {
  mvRotation = JUX::VECTOR3(0, 0, 0);
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
}

void CButton::TurnOn() {
  // Hidden in this state as well as when off; the lamp is drawn only for a locked socket.
  mState = BS_ON;
  SetRender(0);
}

void CButton::TurnOff() {
  mState = BS_OFF;
  SetRender(0);
}

void CButton::SocketLocked() {
  SetObjectColorFromRGBA(this, 1.0f, 0.0f, 0.0f, 1.0f);
  // CTarget reads this state to colour its first marker red.
  mState = BS_LOCKED;
  SetRender(1);
}

// ---------------------------------------------------------------- CCycle

CCycle::CCycle(float min, float max, float period, float start, float dir) { Init(min, max, period, start, dir); }

void CCycle::Init(float min, float max, float period, float start, float dir) {
  mMin = min;
  mMax = max;
  mCur = start < min ? min + JUX::LooksRandomF(max - min) : start;
  mDir = dir;
  mCyclePeriod = period;
  // A rising cycle starts at the minimum's end of the period, a falling one at the maximum's.
  mCycleTime = dir > 0.0f ? 0.0f : period;
}

float CCycle::Update(float dt) {
  // The time is clamped at either end before the direction flips, so a long frame can't push the
  // value out of range.
  if (mDir > 0.0f) {
    mCycleTime += dt;
    if (mCycleTime >= mCyclePeriod) {
      mCycleTime = mCyclePeriod;
      mDir = -mDir;
    }
  } else {
    mCycleTime -= dt;
    if (mCycleTime <= 0.0f) {
      mCycleTime = 0.0f;
      mDir = -mDir;
    }
  }
  // With 0.95, 1.2 and a period of 0.5, a cycle time of 0.25 gives 1.075. A period near zero
  // yields the minimum instead of a division by zero.
  mCur = std::fabs(mCyclePeriod) < 0.000001f ? mMin : mMin + (mCycleTime / mCyclePeriod) * (mMax - mMin);
  return mCur;
}

// ---------------------------------------------------------------- CTarget

CTarget::CTarget(int index, CWheel* wheel) : mIndex(index), mpWheel(wheel), ScaleCycle(0, 1, 1, 0, 1) {
  MINIGAME* mg = Game();
  mpModel = MGB_CloneObject(mg ? mg->mpTargetData : nullptr, 1);
  *this += mpModel;
  // The second marker stands at 45 degrees and starts growing while the first starts shrinking, so
  // the pair doesn't pulse in step.
  if (mIndex == 1) {
    ScaleCycle.Init(0.95f, 1.1f, 0.6f, -1.0f, 1.0f);
    mvRotation.y = 0.785398f;
  } else {
    ScaleCycle.Init(0.95f, 1.2f, 0.5f, -1.0f, -1.0f);
  }
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
}

CTarget::~CTarget() {}

void CTarget::SetPosition() {
  mpWheel->GetSocketPos(mpWheel->mCurSocket, mvPosition);
  mvPosition.y += gty;
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
}

void CTarget::Move(float dt, int setPosition) {
  // The wheel's own Move passes 0. The active socket's place doesn't change with the socket
  // number, so the position needs setting only when the wheel's home or the bulb's height changes.
  if (setPosition) SetPosition();
  if (!mpWheel->TargetsShouldBeOn()) {
    SetRender(0);
    return;
  }
  JUX::VECTOR3 c(1, 1, 1);
  if (mIndex == 1)
    c = mpWheel->GetCurrentLightRGB();
  else if (mpWheel->mpButton && mpWheel->mpButton->mState == BS_LOCKED)
    c = JUX::VECTOR3(1, 0, 0);
  SetObjectColorFromRGBA(this, c.x, c.y, c.z, 1.0f);
  const float s = ScaleCycle.Update(dt);
  // Rebuilt from identity each frame, otherwise the scale would compound from one frame to the
  // next.
  Transform.SetIdentity();
  Transform.SetRotation(mvRotation);
  Transform.Scale(s);
  Transform.SetTranslation(mvPosition);
  SetRender(1);
}

// ---------------------------------------------------------------- CLightCone

CLightCone::CLightCone(int index, CWheel* wheel) : mIndex(index), mpWheel(wheel), ScaleCycle(0, 1, 1, 0, 1) {
  MINIGAME* mg = Game();
  mpModel = MGB_CloneObject(mg ? mg->mpLightConeData : nullptr, 1);
  *this += mpModel;
  Transform.SetRotation(mvRotation);
  Transform.SetTranslation(mvPosition);
  // The random period of 0.5 to 0.8 seconds lets the cones of different wheels drift out of step.
  ScaleCycle.Init(3.25f, 5.0f, 0.5f + JUX::LooksRandomF(0.3f), -1.0f, -1.0f);
}

CLightCone::~CLightCone() {}

void CLightCone::Move(float dt) {
  if (!mpWheel->TargetsShouldBeOn()) {
    SetRender(0);
    // The omni light is switched along with the cone, so it doesn't keep shining on a wheel that
    // is spinning or blasting.
    mpWheel->OmniLightOff();
    return;
  }
  const JUX::VECTOR3& c = mpWheel->GetCurrentLightRGB();
  SetObjectColorFromRGBA(this, c.x, c.y, c.z, gLC_ALPHA);
  // About 30 degrees per second, a full turn in 12 seconds.
  mvRotation.y = MGB_WrapTwoPi(mvRotation.y + 0.523599f * dt);
  const float s = ScaleCycle.Update(dt);
  Transform.SetIdentity();
  Transform.SetRotation(mvRotation);
  // Only the length breathes, between 3.25 and 5; the cone's width stays the same.
  Transform.Scale(1.0f, s, 1.0f);
  Transform.SetTranslation(mvPosition);
  SetRender(1);
  mpWheel->OmniLightOn();
}

}  // namespace MINIGAME_MG29
