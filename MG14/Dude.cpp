/*
 * Runs one rope puller through a frame: read the stick or let the computer choose, judge the
 * answer, pick the animation, move the body. The link between these steps is iState. The states
 * for winning and losing are set from outside, and Animate ends them, going back to idle after a
 * pull and on to DUDE_GAME_OVER after most endings. Answer works on the arrow in the game's pIcons
 * and adds to the team's work there. Move must keep its order, since each step uses what the one
 * before has set.
 */
#include "MG14/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG14/Icon.h"
#include "MG14/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG14 {

namespace {
// Indexed by DUDE_ANIM, so the order must follow that enum.
const float fAnimSpeeds[ANIM_NUMBER] = {1.0f, 1.55f, 1.55f, 1.1f, 1.6f, 1.0f};
constexpr float kBlend = 0.2f;
// The tug and give end, and the player goes back to idle, at this time.
constexpr float kPullDone = 0.75f;
// A front loser tips forward until this far past the middle, and sinks while
// over the pool.
constexpr float kTipLine = 32.5f;
constexpr float kPoolHalf = 24.5f;

// A missing animation or a track out of range gives 0, which also makes a random start time 0.
float EndOf(const CLANIM* a, int track) {
  return a && track >= 0 && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}
int IsFront(int player) { return player == 1 || player == 2; }
}  // namespace

DUDE::DUDE(int player, JUX::OBJECT* figure) : Index(player & 3), pModel(figure) {
  if (pModel) *this += pModel;
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE]);
  // A random point in the idle track keeps the four players from swaying in step.
  pAnim->fTime = EndOf(pAnim, ANIM_DUDE_IDLE) * JUX::RandomF(1.0f);
  pAnim->Update(0.0f);
  Reset();
  vRotation = JUX::VECTOR3(0, 0, OnLeftTeam(Index) ? MGB_PI / 2 : 3 * MGB_PI / 2);
  bFellIn = 0;
  iState = DUDE_IDLE;
  vPosition = gDudeStartPos[Index];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

void DUDE::Reset() {
  bMissedIcon = 1;
  fWork = 0.0f;
  bNewAttempt = 1;
  bGainGround = 0;
  // Only nine tenths of the span above the floor are drawn, so the delay ends before kArrowLife:
  // if that were 2, the longest would be 0.404 + 0.9 x 1.596, about 1.84.
  fReflexDelay = AI_REFLEX_FLOOR + 0.9f * JUX::RandomF(kArrowLife - AI_REFLEX_FLOOR);
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  bAction1 = bAction2 = bAction3 = bAction4 = 0;
  vJoy = mg->GetJoystick(Index);
  // Any deflection counts, and a diagonal sets two flags: x 0.5 with y -0.5 gives both right and
  // down, and Answer accepts either.
  if (vJoy.y < 0.0f) bAction1 = 1, bAction4 = 0;
  if (vJoy.y > 0.0f) bAction4 = 1, bAction1 = 0;
  if (vJoy.x > 0.0f) bAction2 = 1, bAction3 = 0;
  if (vJoy.x < 0.0f) bAction3 = 1, bAction2 = 0;
}

void DUDE::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  bAction1 = bAction2 = bAction3 = bAction4 = 0;
  const ICON* icon = mg->pIcons[Index];
  // Until the delay is below zero the flags stay clear, which Answer takes as no answer yet. Move
  // lowers the delay after this call, so the computer answers one frame after it runs out.
  if (!icon || icon->fTimeActive <= 0.0f || !bNewAttempt || fReflexDelay >= 0.0f) return;
  const int roll = JUX::Random(100);
  switch (icon->iModelToFadeIn) {
    case PROMPT_DOWN:
      (roll <= 84 ? bAction1 : bAction2) = 1;
      break;
    case PROMPT_RIGHT:
      (roll <= 79 ? bAction2 : bAction1) = 1;
      break;
    case PROMPT_LEFT:
      (roll <= 79 ? bAction3 : bAction1) = 1;
      break;
    default:
      (roll <= 79 ? bAction4 : bAction1) = 1;
      break;
  }
}

void DUDE::Answer() {
  MINIGAME* mg = MINIGAME::Live();
  ICON* icon = mg->pIcons[Index];
  if (!icon) return;
  const float t = icon->fTimeActive;
  const int given[4] = {bAction1, bAction2, bAction3, bAction4};
  // m indexes given directly, so the order of given must match the prompt numbers.
  const int m = icon->iModelToFadeIn & 3;
  const int any = bAction1 || bAction2 || bAction3 || bAction4;
  if (!bNewAttempt || t <= 0.0f || !any) return;
  if (given[m]) {
    // 1.
    fWork = WorkFor(t);
    (OnLeftTeam(Index) ? mg->fWorkOfTeam1 : mg->fWorkOfTeam2) += fWork;
    bMissedIcon = 0;
    // 2.
    const int points = PointsFor(fWork, mg->fMyGameTimer);
    MGB_AddScoreWithPopUp(mg, Index, points, vPosition + JUX::VECTOR3(0, 0, 60.9f), ParTypes[SCORE]);
    // 3. The arrow flashes as it was on this frame.
    if (CLP_MANAGER* fx = mg->pParticles[0]) {
      for (int kind : {ARROW_GLOW, ARROW_ALPHA}) {
        ParTypes[kind].vStartBaseRot = icon->vRotation;
        ParTypes[kind].fScaleStart = icon->fLastScale;
        fx->Spawn(ParTypes[kind], icon->vPosition, 1);
      }
    }
    // 4.
    mg->PlaySound(BMG14A_AUDIO_SCORE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  }
  // One answer an arrow: the first frame with any deflection decides.
  bNewAttempt = 0;
  // Zero ends the arrow, and t above keeps the time that the work was reckoned from. After a wrong
  // answer bMissedIcon still holds the 1 from Reset.
  icon->fTimeActive = 0.0f;
  icon->bDudeMissed = bMissedIcon;
}

int DUDE::BlendTo(int track, float speed, int randomStart) {
  // Animate calls this on every frame; a track already current is not restarted, and a change
  // asked for during a blend waits until it is over.
  if (pAnim->bBlending || pAnim->iCurTrack == track) return 0;
  pAnim->BlendToTrack(track, speed, kBlend);
  if (randomStart) pAnim->fNextTime = EndOf(pAnim, track) * JUX::RandomF(1.0f);
  return 1;
}

int DUDE::PlaysOut(int track, float dt) const {
  // Looks one step ahead, because pAnim->Update comes later in Move and could step past the end.
  // With the end at 2.0, time 1.98, speed 1 and dt 1/30, the sum 2.013 counts as played out.
  return pAnim->iCurTrack == track && !pAnim->bBlending && pAnim->fTime + pAnim->fSpeed * dt > EndOf(pAnim, track);
}

void DUDE::Animate(float dt) {
  const int playing = !pAnim->bBlending;
  switch (iState) {
    case DUDE_IDLE:
      BlendTo(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE], 0);
      break;
    case DUDE_WIN:
    case DUDE_LOSE: {
      const int track = iState == DUDE_WIN ? ANIM_DUDE_TUG : ANIM_DUDE_GIVE;
      // Some pullers tug and give a little slower, so that the pairs move
      // out of step.
      const int slower = iState == DUDE_WIN ? (Index == 0 || Index == 3) : (Index == 2 || Index == 3);
      // One of each pair is slowed, at 1.55 x 0.87, about 1.35: the back player of a winning team,
      // but players 2 and 3 when losing.
      BlendTo(track, fAnimSpeeds[track] * (slower ? 0.87f : 1.0f), 0);
      if (playing && pAnim->iCurTrack == track && pAnim->fTime > kPullDone) iState = DUDE_IDLE;
      break;
    }
    case DUDE_END_WIN:
      BlendTo(ANIM_DUDE_WIN, fAnimSpeeds[ANIM_DUDE_WIN], 1);
      if (PlaysOut(ANIM_DUDE_WIN, dt)) iState = DUDE_GAME_OVER;
      break;
    case DUDE_END_LOSE:
      // A front loser stays in DUDE_END_LOSE, which keeps FallIn running.
      if (IsFront(Index)) {
        BlendTo(ANIM_DUDE_DAZE, fAnimSpeeds[ANIM_DUDE_DAZE], 0);
      } else {
        BlendTo(ANIM_DUDE_LOSE, fAnimSpeeds[ANIM_DUDE_LOSE], 1);
        if (PlaysOut(ANIM_DUDE_LOSE, dt)) iState = DUDE_GAME_OVER;
      }
      break;
    default:
      break;
  }
}

void DUDE::Walk(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int left = OnLeftTeam(Index);
  const float startX = gDudeStartPos[Index].x;
  if (bGainGround) {
    // Stepping back, never past the start place.
    vPosition.x = left ? std::fmax(vPosition.x - 12.0f * dt, startX) : std::fmin(vPosition.x + 12.0f * dt, startX);
    return;
  }
  // Dragged forwards: the front player stops 42.5 from the middle, the back
  // one closes up to 24 behind him.
  const DUDE* back = mg->pDude[left ? 0 : 3];
  const DUDE* front = mg->pDude[left ? 2 : 1];
  if (!back || !front) return;
  const float gap = std::fabs(front->vPosition.x - back->vPosition.x);
  const float step = 6.0f * dt;
  if (gap <= MIN_DIST_TEAM_MEMBERS) return;
  // Both players walk at the same rate, so the gap holds until the front one stops; then the back
  // one closes up and his last step is cut. With a gap of 24.05 and a step of 0.1 he moves 0.05.
  const float allowed = IsFront(Index) ? step : std::fmin(step, gap - MIN_DIST_TEAM_MEMBERS);
  // The test leaves a player who is already nearer the middle where he is, as the clamp would
  // otherwise push him back out.
  if (left && vPosition.x < -kFrontStop) vPosition.x = std::fmin(vPosition.x + allowed, -kFrontStop);
  if (!left && vPosition.x > kFrontStop) vPosition.x = std::fmax(vPosition.x - allowed, kFrontStop);
}

void DUDE::FallIn(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const float dir = Index == 2 ? 1.0f : -1.0f;
  vPosition.x += dir * 45.0f * dt;
  if (dir * vPosition.x < kTipLine) vRotation.x -= 2.0f * dt;
  // bFellIn limits the splash to one. The height is tested before this frame's sinking, so the
  // splash comes a frame after he drops below zero.
  if (vPosition.z < 0.0f && !bFellIn) {
    if (CLP_MANAGER* fx = mg->pParticles[0]) {
      fx->Spawn(ParTypes[SPLASH], JUX::VECTOR3(0, 0, 2), 45);
      fx->Spawn(ParTypes[SPLASH_ROUND], JUX::VECTOR3(0, 0, 2), 45);
    }
    mg->PlaySound(BMG14A_AUDIO_SPLASH, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    bFellIn = 1;
  }
  // Crossing the 49 units of pool at 45 a second takes about 1.09 seconds, in which he sinks some
  // 16.
  if (std::fabs(vPosition.x) < kPoolHalf) vPosition.z -= 15.0f * dt;
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2.
  if (!mg->bGameOver) {
    fReflexDelay -= dt;
    Answer();
  }
  // 3.
  Animate(dt);
  // 4.
  if (iState == DUDE_WIN || iState == DUDE_LOSE) {
    // Animate has run already, so a pull that ended on this frame moves him no further.
    Walk(dt);
  } else if (iState == DUDE_END_LOSE && IsFront(Index)) {
    FallIn(dt);
  } else if (iState == DUDE_END_WIN || iState == DUDE_END_LOSE) {
    // One radian a second from headings of a quarter and three quarters of a turn: the opposite
    // signs bring both teams round towards the same side.
    vRotation.z += OnLeftTeam(Index) ? dt : -dt;
  }
  // 5.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG14
