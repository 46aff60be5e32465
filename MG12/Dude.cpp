#include "MG12/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG12/Gauge.h"
#include "MG12/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG12 {

namespace {
// Speeds of the idle (the base of each player's own), pull and think tracks.
const float fAnimSpeeds[ANIM_NUMBER_D] = {0.5f, 2.0f, 0.8f};

// The tuning numbers of the game's row.
enum PARAM { PARAM_SCOREINTERVAL = 0, PARAM_EXACT = 1, PARAM_ONEOFF = 2, PARAM_TWOOFF = 3 };

float NextDecision() { return (JUX::RandomF(10.0f) + 5.0f) / 10.0f; }
float EndOf(const CLANIM* a, int track) {
  return a && a->fEndTimes && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}
}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // (Grunda's and Ziko's hair is sorted in front by the figure's loader.)
  bControllerInput = pigCounter = upCounter = downCounter = intervalScore = totalScore = 0;
  pPull = 1;
  scoreTimer = scoreTime = mg->GetParam(PARAM_SCOREINTERVAL);
  displayTime = 10.0f;
  idleTime = JUX::LooksRandomF(4.0f);
  idleOffset = fAnimSpeeds[ANIM_DUDE_IDLE] + JUX::LooksRandomF(5.0f) / 15.0f;
  delayTime = NextDecision();
  if (pModel) *this += pModel;
  pCenter = MGB_FindObject(pModel, "center");
  if (pCenter) {
    pGauge = new GAUGE(Index, JUX::VECTOR3(0, 0, 0));
    *pCenter += pGauge;
  }
  // The idle starts at a random point, so the four do not bob together.
  vJoy = JUX::VECTOR3(0, 0, 0);
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER_D);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, idleOffset);
  pAnim->fTime = JUX::LooksRandomF(EndOf(pAnim, ANIM_DUDE_IDLE));
  pAnim->Update(0.0f);
  // The player faces the camera and never moves.
  vRotation = JUX::VECTOR3(0, 0, MGB_PI);
  vPosition = gDudeStartPos[Index];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

void DUDE::FillHumanController() {
  // While the board's seasick effect holds, both axes come inverted: up subtracts.
  vJoy = MINIGAME::Live()->GetJoystick(Index);
}

void DUDE::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  // Acts when its delay has run out, and now and then (one frame in twenty) before.
  if (!(delayTime < 0.0f) && JUX::Random(100) % 20 != 0) return;
  const int r = JUX::Random(101);
  const int count = mg->pCounter;
  const float toward = count > pigCounter ? 1.0f : (count < pigCounter ? -1.0f : 0.0f);
  if (r <= 79)
    vJoy.y = toward;   // the right step
  else if (r <= 94)
    vJoy.y = -toward;  // the wrong step; none when the counter is right
  delayTime = NextDecision();
}

int DUDE::PointsFor(int counter, int count) {
  MINIGAME* mg = MINIGAME::Live();
  const int off = counter > count ? counter - count : count - counter;
  if (off > 2) return 0;
  return static_cast<int>(mg->GetParam(PARAM_EXACT + off));
}

void DUDE::StepCounter() {
  if (!(std::fabs(vJoy.y) > 0.01f) || bControllerInput) return;
  if (pPull == 1) {
    pAnim->BlendToTrack(ANIM_DUDE_PULL, fAnimSpeeds[ANIM_DUDE_PULL], 0.1f);
    pPull = 0;
  }
  int stepped = 0;
  if (vJoy.y > 0.01f && pigCounter <= 99) {
    ++pigCounter;
    stepped = 1;
  } else if (vJoy.y < -0.01f && pigCounter > 0) {
    --pigCounter;
    stepped = 1;
  }
  if (stepped) bControllerInput = 1;
}

void DUDE::Pay(int count) {
  MINIGAME* mg = MINIGAME::Live();
  const int off = pigCounter > count ? pigCounter - count : count - pigCounter;
  if (off > 2) return;
  const int points = PointsFor(pigCounter, count);
  mg->AddScore(Index, points);
  intervalScore += points;
  totalScore += points;
}

void DUDE::PopUp() {
  MINIGAME* mg = MINIGAME::Live();
  MGB_PlaySoundAtX(mg, BMG12A_AUDIO_SCORE, vPosition.x, kRoomHalfWidth);
  // Shown even when nothing was earned: a 0 tells the player the count was off.
  if (POPUPSCOREMANAGER* popups = mg->pPopUpScoreManager[0])
    popups->Spawn(ParTypes[SCORE], vPosition + JUX::VECTOR3(0, -30, 20), intervalScore,
                  static_cast<CHARIX>(mg->iCharacter[Index]));
  intervalScore = 0;
}

void DUDE::BackToIdle() {
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, idleOffset);
  idleTime = JUX::LooksRandomF(4.0f);
  pPull = 1;
}

// The cycle: idle, now and then think (while no pull runs), back to idle
// when the think track wraps; a counter push starts the pull, which goes
// back to idle at its end.
void DUDE::Animate(int track, int wrapped, float dt) {
  switch (track) {
    case ANIM_DUDE_IDLE:
      if (idleTime < 0.0f && pPull == 1) {
        pAnim->BlendToTrack(ANIM_DUDE_THINK, fAnimSpeeds[ANIM_DUDE_THINK], 0.25f);
        idleTime = JUX::LooksRandomF(4.0f);
      } else {
        idleTime -= dt;
      }
      break;
    case ANIM_DUDE_PULL:
      if (pAnim->fTime + pAnim->fSpeed * dt > EndOf(pAnim, ANIM_DUDE_PULL)) BackToIdle();
      break;
    case ANIM_DUDE_THINK:
      if (wrapped) BackToIdle();
      break;
    default:
      break;
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = JUX::VECTOR3(0, 0, 0);
  MGB_FillController(mg, this, kSeasickRule, dt);
  const int count = mg->pCounter;
  const int track = pAnim->iCurTrack;
  const int wrapped = pAnim->bWrapped;
  if (vJoy.Length() < 0.01f) bControllerInput = 0;
  StepCounter();
  if (scoreTimer < 0.0f) {
    scoreTimer = scoreTime;
    Pay(count);
  } else {
    scoreTimer -= dt;
  }
  if (displayTime < 0.0f) {
    displayTime = 10.0f;
    PopUp();
  } else {
    displayTime -= dt;
  }
  Animate(track, wrapped, dt);
  pAnim->Update(dt);
  delayTime -= dt;
  if (pGauge) pGauge->Move(dt);
}

}  // namespace MINIGAME_MG12
