/*
 * Runs one player's prompt on two countdowns, the time left of the arrow and the pause before the
 * next. Move starts an arrow through Show once both are below 0, shrinks it as its time runs down,
 * and calls End on the frame that time passes 0. End hides the arrow, plays the miss effects if
 * the miss flag is set, and sets the next pause.
 */
#include "MG14/Icon.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG14/Dude.h"
#include "MG14/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG14 {

namespace {
constexpr float kBigScale = 1.6f;
constexpr float kArrowZ = 54.81f;
// The turn about y that points the one arrow model down, right, left or up.
const float kTurns[4] = {0.0f, 3 * MGB_PI / 2, MGB_PI / 2, MGB_PI};
}  // namespace

ICON::ICON(int player, JUX::OBJECT* arrow) : Index(player & 3), pXModel(arrow) {
  MINIGAME* mg = MINIGAME::Live();
  if (pXModel) {
    *this += pXModel;
    pXModel->Transform.SetScale(0.0f);
    pXModel->SetRender(0);
    SetObjectColorFromRGBA(pXModel, 1, 1, 1, 1);
  }
  const DUDE* dude = mg ? mg->pDude[Index] : nullptr;
  const JUX::VECTOR3 at = dude ? dude->vPosition : gDudeStartPos[Index];
  vPosition = at + JUX::VECTOR3(OnLeftTeam(Index) ? 13.0f : -13.0f, 0, kRopeZ);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

ICON::~ICON() {}

void ICON::Show() {
  MINIGAME* mg = MINIGAME::Live();
  // Each icon keeps its own count into the shared queue, so a player who answers faster is further
  // along in the same sequence.
  const int m = mg->iIconQueue[iIconQueueCnt] & 3;
  iModelToFadeIn = m;
  vRotation.y = kTurns[m];
  bDudeMissed = 0;
  // The hundred prompts repeat.
  iIconQueueCnt = (iIconQueueCnt + 1) % kQueue;
  fTimeActive = kArrowLife;
  if (DUDE* dude = mg->pDude[Index]) dude->Reset();
}

void ICON::Miss() {
  MINIGAME* mg = MINIGAME::Live();
  const int c = mg->iCharacter[Index];
  if (POPUPSCOREMANAGER* popups = mg->pPopUpScoreManager[0])
    popups->Spawn(ParTypes[SCORE], vPosition, 0, static_cast<CHARIX>(MGB_IsPlayable(c) ? c : CHARIX_NONE));
  mg->PlaySound(BMG14A_AUDIO_MISS, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  CLP_MANAGER* fx = mg->pParticles[0];
  if (!fx) return;
  // The particle kinds are shared by all the icons, so the start sizes are written anew before
  // spawning: a last scale of 1.0 gives heads of 0.6 and tails of 0.62.
  ParTypes[CHUNK_HEAD].fScaleStart = 0.6f * fLastScale;
  fx->Spawn(ParTypes[CHUNK_HEAD], vPosition, 5 + JUX::Random(3));
  ParTypes[CHUNK_TAIL].fScaleStart = 0.62f * fLastScale;
  fx->Spawn(ParTypes[CHUNK_TAIL], vPosition, 7 + JUX::Random(5));
  ParTypes[SMACK].fScaleStart = 0.5f;
  fx->Spawn(ParTypes[SMACK], vPosition, 1);
}

void ICON::End() {
  MINIGAME* mg = MINIGAME::Live();
  if (DUDE* dude = mg->pDude[Index]) dude->bNewAttempt = 0;
  if (pXModel) {
    pXModel->Transform.SetScale(0.0f);
    pXModel->SetRender(0);
  }
  if (bDudeMissed) {
    Miss();
    fTimeDelay = 0.8f;
  } else {
    fTimeDelay = 0.3f;
  }
}

void ICON::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  fTimeDelay -= dt;
  if (fTimeDelay < 0.0f && fTimeActive < 0.0f) Show();
  // 2.
  if (fTimeActive >= 0.0f) {
    // Full time gives 1.6, half the time 0.8. An answer sets the time to 0, so s is 0 on that
    // frame and the model is hidden at once.
    const float s = fTimeActive / kArrowLife * kBigScale;
    if (pXModel) {
      pXModel->Transform.SetScale(s);
      pXModel->SetRender(s > 0.0f);
    }
    fTimeActive -= dt;
    // The ending arrow's effects use the scale of the frame before.
    if (fTimeActive < 0.0f) End();
    fLastScale = s;
  }
  // 3.
  const DUDE* dude = mg->pDude[Index];
  vPosition = JUX::VECTOR3(dude ? dude->vPosition.x : vPosition.x, 0, kArrowZ);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG14
