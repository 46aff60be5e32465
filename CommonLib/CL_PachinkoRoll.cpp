// One step of a pachinko roll: the launcher, the ball among the walls and
// pegs, the nudges and the TILT, the coins, and the settling in a hole.
#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_PachinkoTables.h"
#include "CommonLib/CL_PromptManager.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"

using namespace pachinko;

namespace {

// The settling sound of the roll has been played.
int bPlayedEndSound = 0;

void Play(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

CL_BUTTONHELP* RollButtonHelp() { return CL_PromptManager ? CL_PromptManager->CL_ButtonHelp[0] : nullptr; }

// The prompt line goes quiet once the launcher moves.
void ClearRollPrompt() {
  if (CL_BUTTONHELP* bh = RollButtonHelp()) bh->SetRender(0);
  if (CL_PromptManager) {
    CL_PromptManager->Printf(" ");
    CL_PromptManager->Hide();
  }
}

void SetPlacement(JUX::OBJECT* obj, const JUX::VECTOR3& at) {
  if (obj) obj->Transform.SetTranslation(at);
}

}  // namespace

// One step of the roll. The scenery and the nudge move before the mode's own part, so the ball is
// tested against walls and pegs already at this step's offset. Time is advanced first and is
// shared by the waiting delay, the TILT flash and the settled phase, each of which starts again
// from 0.
void CL_PACHINKO::RealMove(float dt) {
  if (pHolder) {
    // The offset is kept in turns, so it is taken to radians for WrapAngle and back again. It
    // gains dt per step and stays within one turn: 0.99 plus 1/60 comes out near 0.007.
    pHolder->SetTextureMatrixZOffset(WrapAngle(pHolder->GetTextureMatrixZOffset() * 2 * kPi + dt * 2 * kPi) / (2 * kPi));
    pHolder->Transform.SetIdentity();
    pHolder->Transform.Scale(fMainScale);
    pHolder->Transform.RotateZ(fMainRot);
  }
  Time += dt;
  // Button presses are read in the first sub-step of a frame only, so that a slow frame cut into
  // several steps does not act on the same press again.
  const unsigned int pressed =
      bMovedOnce || !CL_ControllerManager ? 0u : static_cast<unsigned int>(CL_ControllerManager->GetAllButtonsPressed(ControllerIx, 0));
  MoveEyes(dt);
  MoveCoins(dt);
  HandlePegs(dt);
  HandleSponges(dt);
  HandleFish(dt);
  HandleNeon(dt);
  MoveNudge(dt);
  if (bTilted) FlashTilt();

  switch (Mode) {
    case MODE_WAITINGTOBEGIN:
      WaitToBegin(dt, pressed);
      break;
    case MODE_RUNNING:
      RunBall(dt, pressed);
      break;
    case MODE_SETTLED:
      RollToHole(dt);
      break;
    default:
      break;
  }
  // RollToHole may have ended the roll in this very step; the ball then stays where it was last
  // placed.
  if (Mode == MODE_NULL) return;
  // The ball is drawn one radius toward the viewer, while its shadow lies at the simulated
  // position itself.
  SetPlacement(objBall, vecBallPos + JUX::VECTOR3(0, -fBallRadius, 0));
  SetPlacement(objBallShadow, vecBallPos);
  JUX::OBJECT::Move(dt);
}

// Spins the eyes of the roller's character, in opposite directions, while another pad than the
// roller's own plays the roll. The eyes of the other characters are hidden in each step.
void CL_PACHINKO::MoveEyes(float dt) {
  const int hypnotised = ControllerIx != iOriginalController;
  fEyeRot[0] = WrapAngle(fEyeRot[0] + kPi * dt);
  fEyeRot[1] = WrapAngle(fEyeRot[1] - kPi * dt);
  for (int c = 0; c < PACHINKO_NUMCHARS; ++c) {
    JUX::OBJECT* eyes[2] = {pLeftEye[c], pRightEye[c]};
    for (int e = 0; e < 2; ++e) {
      if (!eyes[e]) continue;
      const int shown = hypnotised && c == CharIx;
      eyes[e]->SetRender(shown);
      if (!shown) continue;
      // The place is saved because SetIdentity wipes it along with the old turn.
      const JUX::VECTOR3 at = eyes[e]->Transform.GetTranslation();
      eyes[e]->Transform.SetIdentity();
      eyes[e]->Transform.Scale(2.0f);
      eyes[e]->Transform.RotateX(-kPi / 2);
      eyes[e]->Transform.RotateZ(fEyeRot[e]);
      eyes[e]->Transform.SetTranslation(at);
    }
  }
}

// A coin's value doubles as its state: above 0 it spins in place, at 0 it plays its collected
// animation in three stages (toward the viewer, finishing its turn, off to the side) and is then
// hidden, which ends its work here.
void CL_PACHINKO::MoveCoins(float dt) {
  for (int k = 0; k < PACHINKO_NUMCOINS; ++k) {
    JUX::OBJECT* holder = objCCHolder[k];
    if (!holder || !holder->GetRender()) continue;
    JUX::VECTOR3 at = holder->Transform.GetTranslation();
    float scale = 1.0f;
    if (iCCVal[k] > 0) {
      fCCB[k] = WrapAngle(fCCB[k] + kPi * dt);
      // The side is drawn again in each step until the coin is taken, so the last draw decides
      // which way it leaves. The size, 1.5, is also the length of that exit in seconds.
      fCCC[k] = JUX::Random(100) <= 49 ? 1.5f : -1.5f;
    } else {
      fCCA[k] += 3.0f * dt;
      if (fCCA[k] < 2.0f) {
        at.y -= 100.0f * dt;
        scale = fCCA[k] + 1.5f;
        fCCB[k] = WrapAngle(fCCB[k] + 4.0f * kPi * dt);
      } else {
        scale = 3.0f;
        if (fCCB[k] != 0.0f) {
          // The spin runs on to the end of its turn.
          const float next = fCCB[k] + 4.0f * kPi * dt;
          // Exactly 0 is the mark that the turn is complete and the sideways exit may begin, hence
          // the plain 0 in place of a wrapped angle.
          fCCB[k] = next >= 2.0f * kPi ? 0.0f : next;
        } else {
          const float sign = fCCC[k] > 0.0f ? 1.0f : -1.0f;
          at.x += sign * 600.0f * dt;
          // The remaining time shrinks toward 0 from either sign. From 1.5 it lasts 1.5 s, which
          // at 600 units per second carries the coin about 900 units before it is hidden.
          fCCC[k] -= sign * dt;
          if (fCCC[k] * sign <= 0.0f) holder->SetRender(0);
        }
      }
    }
    holder->Transform.SetIdentity();
    holder->Transform.Scale(scale);
    holder->Transform.RotateX(kPi / 2);
    holder->Transform.SetTranslation(at);
    if (objCC[k]) {
      objCC[k]->Transform.SetIdentity();
      objCC[k]->Transform.Scale(1.5f);
      objCC[k]->Transform.RotateX(fCCB[k]);
    }
  }
}

void CL_PACHINKO::HandlePegs(float dt) {
  for (int i = 0; i < MAXNUM_PEGS; ++i) {
    PEG* peg = objPegs[i];
    if (!peg) continue;
    JUX::VECTOR3 c = fOff;
    if (!peg->bSpinner && fPegFlash[i] > 0.0f) {
      const float f = fPegFlash[i];
      // A flash starts at 4 pi and runs down at 4 pi per second, so it lasts one second: full fOn
      // at 4 pi, fOff at 3 pi, fOn again at 2 pi. Spinners keep fOff throughout.
      c = fOn * (0.5f + 0.5f * std::cos(f)) + fOff * (0.5f - 0.5f * std::cos(f));
      fPegFlash[i] -= 4.0f * kPi * dt;
    }
    peg->SetColorScale(c.x, c.y, c.z, 1.0f);
    if (!peg->bSpinner) continue;
    // Damping alone would never bring the speed to 0, so a crawl under 0.1 is cut off. The 0.95 is
    // applied per step whatever dt is: a speed of 5 falls below 0.1 after 77 steps.
    if (std::fabs(peg->fSpinnerSpeed) < 0.1f) peg->fSpinnerSpeed = 0.0f;
    peg->fSpinnerSpeed *= 0.95f;
    const int before = GetQuadrant(peg->fSpinnerRot);
    peg->fSpinnerRot += peg->fSpinnerSpeed * dt;
    if (GetQuadrant(peg->fSpinnerRot) != before) Play(BCOMMONA_COMMON_NUMBERTICK);
    peg->fSpinnerRot = WrapAngle(peg->fSpinnerRot);
    if (peg->pSpinnerHolder) {
      peg->pSpinnerHolder->Transform.SetIdentity();
      peg->pSpinnerHolder->Transform.RotateY(peg->fSpinnerRot);
    }
  }
}

// A nudge shoves the walls and the pegs sideways (never the ball), up and
// back over half a second.
void CL_PACHINKO::MoveNudge(float dt) {
  if (eTiltDirection != PACHINKO_TILT_NONE) {
    // The phase climbs to pi/2 at 5 pi per second (about 0.1 s) and goes on to pi at half that
    // rate (about 0.2 s): a quick shove and a slower return. The sine peaks at 7 units.
    fTiltPower += (fTiltPower > kPi / 2 ? 2.5f : 5.0f) * kPi * dt;
    if (fTiltPower > kPi) {
      eTiltDirection = PACHINKO_TILT_NONE;
      // Both are cleared so that the walls come back exactly to their resting place rather than to
      // the last sine value.
      fTiltPower = fBoardOffset = 0.0f;
    } else {
      fBoardOffset = 7.0f * std::sin(fTiltPower) * (eTiltDirection == PACHINKO_TILT_RIGHT ? 1.0f : -1.0f);
    }
  }
  // BounceBall and RunBall add the same fBoardOffset to the peg table. The collision nodes and
  // those sums must shift together, or the wrong peg would flash or spin.
  const JUX::VECTOR3 shift(fBoardOffset, 0, 0);
  SetPlacement(objBoard, shift);
  for (JUX::OBJECT* o : objBoardChar) SetPlacement(o, vecCharDummy + shift);
  SetPlacement(objCollide, vecCollideOffset + shift);
  SetPlacement(objNewCollide, vecCollideOffset + shift);
}

void CL_PACHINKO::FlashTilt() {
  if (CL_BUTTONHELP* bh = RollButtonHelp()) bh->SetRender(0);
  if (!CL_PromptManager) return;
  // This return must come before Time is reset below: RollToHole waits for Time to reach 2 s, and
  // a flash that kept clearing it would hold a tilted roll open for ever.
  if (Mode != MODE_RUNNING) {
    CL_PromptManager->SetPrompt(0.0f, 0, "%s", "");
    return;
  }
  if (Time <= 0.125f) return;
  Time = 0.0f;
  bTiltFlash = !bTiltFlash;
  if (bTiltFlash) {
    CL_PromptManager->SetPrompt(0.0f, 0, "%s", Data_GetDataTextString(DATASTRING_PACHINKO_TILT));
    Play(BCOMMONA_COMMON_SELECT);
  } else {
    CL_PromptManager->SetPrompt(0.0f, 0, "%s", "");
  }
}

// ---- Waiting: the machine spins in, the launcher is pulled and let go, and
// its strike sends the ball up.
void CL_PACHINKO::WaitToBegin(float dt, unsigned int pressed) {
  (void)pressed;
  bPlayedEndSound = 0;
  // Until the launch the ball rides on the launcher's dummy, so it follows the animation as the
  // launcher is pulled.
  if (pBallDummy) vecBallPos = pBallDummy->Transform.GetTranslation() + JUX::VECTOR3(fBoardOffset, 0, 0);
  fMainScale = std::fmin(fMainScale + 2.0f * dt, 1.0f);
  fMainRot = std::fmin(fMainRot + 4.0f * kPi * dt, 2.0f * kPi);
  // Nothing can be pulled before the machine has reached full size and finished its turn; 2 pi
  // leaves it upright.
  if (fMainScale < 1.0f || fMainRot < 2.0f * kPi) return;
  const int human = PadIsHuman();
  if (!human && Time > kAIStartPull) bAIIsPulling = 1;
  // The animation's Time is the launcher's position between steps: it is read here, changed below
  // and written back at the end.
  float launcher = pAnim ? pAnim->Time : 0.0f;
  // fPower tells the two phases apart. It is 0 while the launcher is being pulled and at least 0.4
  // from the release on, when the strike runs by itself.
  if (fPower < 0.01f) {
    const int held = human ? (CL_ControllerManager && CL_ControllerManager->GetButtonHeld(CONTROLLERBUTTON_A1, ControllerIx, 1))
                           : bAIIsPulling;
    int release = 0;
    if (held) {
      ClearRollPrompt();
      // A key of 0 means no pull sound is running, so the sound is started once per pull and not
      // in each step it is held.
      if (!iPullBackKey && CL_AudioManager)
        iPullBackKey = CL_AudioManager->PlayCommonResidentSound(BCOMMONA_COMMON_PACHINKOPULLBACK, 1, 1.0f, 1.0f);
      launcher = std::fmin(launcher + kLauncherPullRate * dt, kLauncherPullEnd);
      // A full pull takes about 0.83 s (0.27 at 0.325 per second) and then fires even if A is
      // still held. A computer lets go earlier, once past fAIPullTo.
      release = launcher >= kLauncherPullEnd || (!human && launcher > fAIPullTo);
    } else {
      // A launcher that has not moved yet does not fire, so simply not holding A leaves the
      // machine waiting.
      release = human && launcher > 0.0f;
    }
    if (release) {
      ClearRollPrompt();
      // Power is the share of the full pull, with a floor: a pull to 0.135 gives 0.5, a tap to
      // 0.05 would give 0.19 and is raised to 0.4.
      fPower = std::fmax(0.4f, std::fmin(launcher / kLauncherPullEnd, 1.0f));
      // The animation skips from the pull to the strike. A full pull goes on from 0.27, a weaker
      // one from slightly later, such as 0.285 for power 0.5.
      launcher = 0.3f - 0.03f * fPower;
      if (iPullBackKey && CL_AudioManager) CL_AudioManager->StopResidentSound(iPullBackKey);
      iPullBackKey = 0;
      Play(BCOMMONA_COMMON_PACHINKOFIRE);
      Play(BCOMMONA_COMMON_PACHINKOFIRE2);
    }
  } else {
    // The strike's pace follows the power too: from release to launch takes about 0.7 s at power 1
    // and about 1.7 s at 0.4.
    launcher += fPower * dt;
    if (launcher > kLauncherGate && !bPlayedGateHitSound) {
      Play(BCOMMONA_COMMON_PACHINKOGATE);
      bPlayedGateHitSound = 1;
    }
    if (launcher > kLauncherFire) {
      launcher = 0.0f;
      // Straight up, in units per step: 3.25 at the weakest power and 6.25 at full.
      vecBallVel = JUX::VECTOR3(0, 0, 1.25f + 5.0f * fPower);
      fBallTimer = 0.0f;
      Time = 0.0f;
      Mode = MODE_RUNNING;
    }
  }
  if (pAnim) pAnim->Time = launcher;
}

// ---- Running: one step of the ball.
void CL_PACHINKO::RunBall(float dt, unsigned int pressed) {
  if (pAnim) pAnim->Time = 0.0f;
  if (objBall) {
    // The ball turns as it rolls, about its own centre.
    objBall->Transform.SetTranslation(0, 0, 0);
    objBall->Transform.RotateZ(-0.06f * vecBallVel.x);
    objBall->Transform.RotateX(-0.06f * vecBallVel.z);
  }
  CollectCoins();
  fBallTimer += dt;
  for (float& t : fAITiltTime) {
    if (fBallTimer <= t) continue;
    // A time that has passed is moved out of reach, so each one asks for a single nudge. The
    // request stays set until StartNudge can take it, for instance after a nudge still in
    // progress.
    t = 9999.99f;
    if (JUX::Random(100) <= 49)
      bAITiltedRight = 1;
    else
      bAITiltedLeft = 1;
  }
  StartNudge(pressed);
  // Velocity is in units per step, so BounceBall adds it whole, without dt. At 1/60 s gravity
  // takes about 0.17 from it in each step.
  vecBallVel.z -= kGravity * dt;
  // The speed is taken before the bounce; the spinner's push and the stuck timer both use this
  // value, not the slowed one.
  const float speed = vecBallVel.Length();
  fLastCollisionSound -= dt;
  BounceBall();
  for (int i = 0; i < MAXNUM_PEGS; ++i) {
    PEG* peg = objPegs[i];
    if (!peg || !peg->bSpinner) continue;
    const JUX::VECTOR3 at = vecCollideOffset + vPegPositions[i] + JUX::VECTOR3(fBoardOffset, 0, 0);
    // The push is repeated in each step the ball is within three radii, so a ball that lingers
    // spins it faster. Its sign depends on which side of the spinner the ball passes.
    if ((at - vecBallPos).Length() < 3.0f * fBallRadius)
      peg->fSpinnerSpeed += 0.25f * speed * (at.x > vecBallPos.x ? -1.0f : 1.0f);
  }
  CheckSettle(dt, speed);
}

void CL_PACHINKO::CollectCoins() {
  for (int k = 0; k < PACHINKO_NUMCOINS; ++k) {
    if (iCCVal[k] <= 0 || !objCCHolder[k]) continue;
    const JUX::VECTOR3 at = objCCHolder[k]->Transform.GetTranslation();
    // Only x and z are compared, because the coins stand in front of the ball's plane and a true
    // distance would include that gap.
    if (std::fabs(at.x - vecBallPos.x) >= 2.0f * fBallRadius || std::fabs(at.z - vecBallPos.z) >= 2.0f * fBallRadius)
      continue;
    // The credits go to the pad that plays, which in a hypnotised roll is not the roller's own.
    if (CL_GameInfo) CL_GameInfo->DudeInventoryAddNumCredits(ControllerIx, iCCVal[k]);
    // Keeps the coin from paying twice and starts its exit in MoveCoins.
    iCCVal[k] = 0;
  }
}

void CL_PACHINKO::StartNudge(unsigned int pressed) {
  // One nudge at a time, and none after the TILT. If both sides are asked for at once, right wins.
  if (eTiltDirection != PACHINKO_TILT_NONE || bTilted) return;
  if ((pressed & CONTROLLERBUTTON_T1) || bAITiltedRight) {
    eTiltDirection = PACHINKO_TILT_RIGHT;
    bAITiltedRight = 0;
  } else if ((pressed & CONTROLLERBUTTON_T2) || bAITiltedLeft) {
    eTiltDirection = PACHINKO_TILT_LEFT;
    bAITiltedLeft = 0;
  } else {
    return;
  }
  ++iNumTilts;
  fTiltPower = 0.0f;
  // The third nudge still shoves the machine, but from here on the roll is tilted. Time restarts
  // for FlashTilt.
  if (iNumTilts > 2) {
    Time = 0.0f;
    bTilted = 1;
    ShowDigitSet(DIGITS_TILT);
  }
}

// The ball sweeps its whole velocity: the walls first, then the pegs. A bounce
// leaves it just off the surface, mirrored and slowed, in the machine's plane.
void CL_PACHINKO::BounceBall() {
  JUX::VECTOR3 from = vecBallPos, to = vecBallPos + vecBallVel;
  JUX::COLLIDE hit;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  int found = JUX::Collide_SphereModel(&from, &to, fBallRadius, objCollide, &hit);
  // The pegs are tried only when the walls were missed, so one step handles at most one bounce.
  if (!found && JUX::Collide_SphereModel(&from, &to, fBallRadius, objNewCollide, &hit)) {
    found = 1;
    int nearest = 0;
    float best = 1e30f;
    for (int i = 0; i < MAXNUM_PEGS; ++i) {
      const JUX::VECTOR3 at = vecCollideOffset + vPegPositions[i] + JUX::VECTOR3(fBoardOffset, 0, 0);
      // The hit is on the pegs' common holder and does not say which peg it was; the one nearest
      // to the contact point is taken. Squared distance is enough for comparing.
      const float d = (at - hit.ContactPoint).Length2();
      if (d < best) best = d, nearest = i;
    }
    fPegFlash[nearest] = 4.0f * kPi;
  }
  if (!found) {
    vecBallPos = to;
    return;
  }
  const float speed = vecBallVel.Length();
  vecBallPos = hit.Point + hit.Normal;
  // Mirrors the velocity about the surface. For (3, 0, -4) on a floor with normal (0, 0, 1) the
  // product is -4, giving (3, 0, 4); its speed of 5 is then cut to 3.6.
  JUX::VECTOR3 out = vecBallVel - hit.Normal * (2.0f * (vecBallVel * hit.Normal));
  out.Normalize();
  vecBallVel = out * (kBounce * speed);
  vecBallVel.y = 0.0f;
  // Limits sound and rumble to one per 0.15 s, as a ball rolling along a wall collides in nearly
  // every step.
  if (fLastCollisionSound <= 0.0f) {
    Play(BCOMMONA_COMMON_PACHINKOPING);
    fLastCollisionSound = 0.15f;
    if (CL_ControllerManager) CL_ControllerManager->SetVibration(ControllerIx, 1, 0.01f, -1, -1.0f, 0);
  }
}

// Ends the roll in a hole, or frees a stuck ball. Above the holes' row a ball slow for two seconds
// is kicked up and to a random side; below it the ball needs a small vertical speed and a place
// within one radius of a hole.
void CL_PACHINKO::CheckSettle(float dt, float speed) {
  fSettledTime = speed < kSlowSpeed ? fSettledTime + dt : 0.0f;
  if (vecBallPos.z < kHoleRowZ) {
    if (std::fabs(vecBallVel.z) < kSettleSpeed)
      for (int h = 0; h < PACHINKO_NUMHOLES; ++h)
        if (std::fabs(vecScorePos[h].x - vecBallPos.x) < fBallRadius &&
            std::fabs(vecScorePos[h].z - vecBallPos.z) < fBallRadius) {
          Settle(h);
          return;
        }
  } else if (fSettledTime >= kStuckTime) {
    vecBallVel = JUX::VECTOR3(JUX::Random(2) ? -kKickSpeed : kKickSpeed, 0, kKickSpeed);
    fSettledTime = 0.0f;
    return;
  }
  // A ball at rest below the holes' row but in none of them (on a divider,
  // in a corner), or one that never comes to rest, would hold the board up
  // for ever: it counts as fallen into the hole nearest to it.
  if ((vecBallPos.z < kHoleRowZ && fSettledTime >= kStuckTime) || fBallTimer >= kLongestRoll) {
    int nearest = 0;
    // Only the sideways distance counts, so this finds a hole wherever the ball is in height.
    for (int h = 1; h < PACHINKO_NUMHOLES; ++h)
      if (std::fabs(vecScorePos[h].x - vecBallPos.x) < std::fabs(vecScorePos[nearest].x - vecBallPos.x)) nearest = h;
    Settle(nearest);
  }
}

void CL_PACHINKO::Settle(int hole) {
  Mode = MODE_SETTLED;
  const int half = iOriginalController >= 0 && CL_GameInfo ? CL_GameInfo->GetDudeHalfMove(iOriginalController) : 0;
  // The value is fixed here, but GetResult keeps answering -1 until RollToHole sets IsDone. A hole
  // worth 5 gives 2 on a half move.
  Result = Pachinko_RollValue(iScores[hole], bTilted, CL_GameInfo ? CL_GameInfo->GetSuperMoveMode() : 0, half);
  Time = 0.0f;
  iHoleSettled = hole;
}

// ---- Settled: the ball rolls to the middle of its hole while the hole's
// number pulses, then the roll is over.
void CL_PACHINKO::RollToHole(float dt) {
  if (Time >= 2.0f) {
    Play(BCOMMONA_COMMON_SELECT);
    Mode = MODE_NULL;
    // Hands Result to the board through GetResult; MODE_NULL stops further mode work.
    IsDone = 1;
    return;
  }
  const JUX::VECTOR3 goal = vecScorePos[iHoleSettled];
  const JUX::VECTOR3 way = goal - vecBallPos;
  const float step = 100.0f * dt;
  // The last bit is jumped rather than stepped, which avoids overshooting and also normalising a
  // zero vector once the ball is there. The copy keeps way itself unchanged.
  vecBallPos = way.Length() < step ? goal : vecBallPos + JUX::VECTOR3(way).Normalize() * step;
  for (int j = 0; j < PACHINKO_NUMHOLES; ++j) {
    if (!pDigits[j]) continue;
    // Digit holders are ordered by value and holes by the deal, so the match is by value. It finds
    // exactly one holder because the six values differ.
    const int mine = iScoreVals[j] == iScores[iHoleSettled];
    pDigits[j]->SetRender(mine);
    if (!mine) continue;
    const JUX::VECTOR3 at = pDigits[j]->Transform.GetTranslation();
    // Two pulses a second, between 0.2 and 0.5. The place is saved before and set again after the
    // scale is changed.
    pDigits[j]->Transform.SetScale(kDigitScale + 0.15f * std::sin(4.0f * kPi * Time));
    pDigits[j]->Transform.SetTranslation(at);
  }
  if (!bPlayedEndSound) {
    Play(BCOMMONA_COMMON_SELECT);
    bPlayedEndSound = 1;
  }
}
