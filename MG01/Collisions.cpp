// The launch of a puck, and its collisions with the earlier pucks of its lane
// and with the lane's side walls; and the glue between the button, the
// puck's charge and the broom figure.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG01/Arrow.h"
#include "MG01/Dude.h"
#include "MG01/MiniMain.h"
#include "MG01/Puck.h"

namespace MINIGAME_MG01 {

namespace {

// Partners are 0 with 1 and 2 with 3.
int Partner(int p) { return p == 0 || p == 2 ? p + 1 : p - 1; }

// Maps a push of 0.2 to 2.0 linearly onto a strength of 90 to 150 and clamps the rest: 1.1 gives
// 120.
int Rumble(float s) {
  float v = 90.0f + 60.0f * (s - 0.2f) / 1.8f;
  v = v < 90.0f ? 90.0f : (v > 150.0f ? 150.0f : v);
  return static_cast<int>(v);
}
}  // namespace

void MINIGAME::LaunchPuck(int shot, int player) {
  PUCK* puck = pPucks[shot][player];
  ARROW* arrow = pLaneArrows[player];
  // A puck is launched once; further calls for it do nothing.
  if (!puck || puck->bLaunched) return;
  const JUX::VECTOR3 at = puck->Position();
  JUX::VECTOR3 dir(0, 0, 0);
  if (arrow) {
    const JUX::VECTOR3 a = arrow->Transform.GetTranslation();
    // The aim is at the arrow's x and y but at z = 0, whatever the arrow's own z is.
    dir = JUX::VECTOR3(a.x - at.x, a.y - at.y, -at.z);
  }
  dir.Normalize();
  // The charge built up so far becomes the speed, so the power has to be set before the launch.
  puck->v3Velocity = dir * puck->GetPower();
  puck->SetLaunch();
  float l, r;
  PanByBoardX(at.x, &l, &r);
  PlaySound(BMG01A_AUDIO_PUCKSLIDE, l, r);
  if (pParticles[0]) {
    ParTypes[3].vColors[0] = GetCharacterColor(iCharacter[player]);
    pParticles[0]->Spawn(ParTypes[3], at, 4);
  }
}

void MINIGAME::CheckPuckCollisions(int shot, int player, int isEarlierShot) {
  PUCK* a = pPucks[shot][player];
  if (!a) return;
  const float P = a->GetPower();
  // A puck that is practically at rest starts no collision, though a moving one can still hit it
  // as b. This also keeps a zero velocity from being normalised below.
  if (P < 0.0001f) return;
  const int partner = Partner(player);
  // The earlier shots' pucks of this lane: the lane's owner first, then
  // alternately its partner.
  int owner = GetPlayersLane(shot, player);
  // One puck is tested per finished round. If player 0 shoots in a lane owned by player 1, rounds
  // 0, 1 and 2 test the pucks of players 1, 0 and 1.
  for (int k = 0; k < iCurrentRound; ++k) {
    const int who = k == 0 ? owner : (owner == player ? partner : player);
    if (k > 0) owner = who;
    PUCK* b = pPucks[k][who];
    if (!b || b->bWentOverBoard) continue;
    // Without this, an earlier puck would meet itself at distance zero and count as a hit.
    if (isEarlierShot && k == shot && who == player) continue;
    JUX::VECTOR3 pa = a->Position(), pb = b->Position();
    JUX::VECTOR3 d = pb - pa;
    const float len = d.Length();
    if (len >= 2.0f * kPuckRadius) continue;
    // Coinciding centres give no direction, so +y stands in and the division by zero is avoided.
    const JUX::VECTOR3 n = len > 1e-6f ? d / len : JUX::VECTOR3(0, 1, 0);
    JUX::VECTOR3 vA = a->v3Velocity;
    vA.Normalize();
    // Only the direction of v3Velocity is used; the power supplies the speed.
    vA = vA * P;
    JUX::VECTOR3 vB(0, 0, 0);
    const float theta = AngleDiff(GetZAngle(n.x, n.y), GetZAngle(vA.x, vA.y));
    // The share of the push falls linearly with the angle: 1 head-on, 0.5 at 45 degrees, 0 at a
    // right angle. Past that it is negative and no push is passed on.
    const float f = 1.0f - theta / MGB_HALFPI;
    if (f >= 0.0f && f <= 1.0f) {
      // A moves towards B: B takes most of the push along the centres.
      const JUX::VECTOR3 t = n * (P * f);
      // Head-on with P = 1, B leaves at 0.8, A goes on at 0.3 and the rumble strength is 116.
      vB = t * 0.8f;
      vA = vA - t * 0.7f;
      const int strength = Rumble(t.Length());
      SetVibration(player, 0, 0.0f, strength, 0.3f);
      SetVibration(partner, 0, 0.0f, strength, 0.3f);
    }
    a->v3Velocity = vA;
    a->SetPower(vA.Length());
    b->v3Velocity = vB;
    b->SetPower(vB.Length());
    const JUX::VECTOR3 m = (pa + pb) * 0.5f;
    // The centres end up 8.08 apart. The offset must not fall below kPuckRadius, or the pair would
    // still count as touching at the next check.
    a->SetPosition(m - n * 4.04f);
    b->SetPosition(m + n * 4.04f);
    float l, r;
    PanByBoardX(a->Position().x, &l, &r);
    PlaySound(BMG01A_AUDIO_COLLISION, l, r);
    if (pParticles[0]) {
      ParTypes[3].vColors[0] = GetCharacterColor(iCharacter[player]);
      // Sparks scale with the speed before the hit: 14 and 7 at full charge, 7 and 3 at half.
      pParticles[0]->Spawn(ParTypes[3], m, static_cast<int>(14.0f * P / kFullCharge));
      ParTypes[3].vColors[0] = GetCharacterColor(iCharacter[who]);
      pParticles[0]->Spawn(ParTypes[3], m, static_cast<int>(7.0f * P / kFullCharge));
    }
  }
}

void MINIGAME::CheckWallCollisions(int shot, int player, int ownArrow) {
  PUCK* puck = pPucks[shot][player];
  if (!puck || !puck->bLaunched || puck->bWentOverBoard) return;
  const float P = puck->GetPower();
  // A puck at rest is left where it is, even against a wall.
  if (P == 0.0f) return;
  // The arrow that now carries the walls of the lane this puck lies in.
  const int sameParity = (shot % 2) == (iCurrentRound % 2);
  // Without ownArrow, a puck from a round of the same parity as the current one uses its player's
  // arrow, any other the partner's. In round 3, shot 1 uses the player's own and shot 2 the
  // partner's.
  ARROW* arrow = pLaneArrows[ownArrow || sameParity ? player : Partner(player)];
  if (!arrow) return;
  JUX::VECTOR3 at = puck->Position();
  float push;
  if (at.x - kPuckRadius <= arrow->fLeftBdry) {
    // The push points back into the lane at half the speed, and the puck is set flush with the
    // wall.
    push = 0.5f * P;
    at.x = arrow->fLeftBdry + kPuckRadius;
  } else if (at.x + kPuckRadius >= arrow->fRightBdry) {
    push = -0.5f * P;
    at.x = arrow->fRightBdry - kPuckRadius;
  } else {
    return;
  }
  if (pParticles[0]) {
    ParTypes[3].vColors[0] = GetCharacterColor(iCharacter[player]);
    pParticles[0]->Spawn(ParTypes[3], puck->Position() + puck->v3Velocity * (0.2f * P),
                         static_cast<int>(14.0f * P / kFullCharge));
  }
  const float p2 = 0.75f * P;
  puck->SetPower(p2);
  puck->v3Velocity = (puck->v3Velocity + JUX::VECTOR3(push, 0, 0)) * p2;
  puck->SetPosition(at);
}

// Drives the broom figure from the charge. For a person the mode passed in is replaced by the
// arrow's; for a computer player the caller's mode counts.
void MINIGAME::ManageStick(float dt, int player, int mode, float charge) {
  if (charge <= 0.0f || bSticksDone[player] == 1) return;
  ARROW* arrow = pLaneArrows[player];
  DUDE* dude = pDude[player];
  if (!arrow || !dude) return;
  if (bPlayerIsHuman[player]) {
    // Holding to the full charge lets go by itself.
    if (charge >= kFullCharge) arrow->iHumanMode = 2;
    mode = arrow->iHumanMode;
  }
  if (mode == 1) {
    const int st = dude->GetDudeState();
    // Set only on entry, so holding the button does not restart the pull-back each frame or cut
    // off a swing.
    if (st != DUDE_PULLBACK && st != DUDE_SWING) dude->SetDudeState(DUDE_PULLBACK, dude->iCurrentLane);
  } else if (mode == 2 && dude->bForwardMotionDone) {
    // Marked done only after the figure's forward motion has ended; from then on the early return
    // above skips this player.
    bSticksDone[player] = 1;
  }
}

}  // namespace MINIGAME_MG01
