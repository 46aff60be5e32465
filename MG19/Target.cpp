/*
 * Runs the drop targets, which sink when hit and come back up as a set. TargetHit marks the
 * target, counts how many of its type are down, lights its lamp through Show and scores 4 for each
 * one down. The fourth calls SetDown, which starts the set's show in the game object and a common
 * timer on its targets. Move slides each target towards its goal and, when that timer ends, clears
 * the hit and sends it home.
 */
#include "MG19/Target.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG19/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG19 {

namespace {
// Note targets sink deeper than the other three kinds.
constexpr float kSink = -30.0f, kNoteSink = -80.0f;
}  // namespace

TARGET::TARGET(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation) {
  MINIGAME* mg = MINIGAME::Live();
  // An index out of range is clamped, since it is used to read eTargetTypes.
  const int i = index < 0 ? 0 : (index >= kTargets ? kTargets - 1 : index);
  eType = eTargetTypes[i];
  vStartPos = vPosition = vTargetPos = position;
  vRotation = rotation;
  bHit = 0;
  fPopTimer = 0.0f;
  // The four targets of a set share their set's model.
  pModel = mg ? mg->pTargetModels[eType] : nullptr;
  if (pModel) *this += pModel;
  // The place within the set, 0 to 3, which is also the number of its lamp: target 9 is a right
  // target with light 1.
  iLight = i - 4 * eType;
  pTargetCollision = MGB_FindNode(pModel, "target_col");
  if (pTargetCollision) pTargetCollision->SetRender(0);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

TARGET::~TARGET() {}

void TARGET::Move(float dt) {
  if (fPopTimer > 0.0f) {
    fPopTimer -= dt;
    // The timer is set only by SetDown, so a target of an unfinished set stays down.
    if (fPopTimer < 0.0f) {
      fPopTimer = 0.0f;
      bHit = 0;
      vTargetPos = vStartPos;
    }
  }
  // Closes a share of the remaining way, 12 * dt: a fifth per frame at 60 frames a second. The
  // slide starts fast and eases out.
  vPosition += (vTargetPos - vPosition) * (0.2f * 60.0f * dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void TARGET::Show(int who, int down) {
  MINIGAME* mg = MINIGAME::Live();
  const int k = iLight;
  switch (eType) {
    case TT_LEFT: {
      const JUX::VECTOR3 c = GetCharacterColor(mg->iCharacter[who]);
      // The player's colour is kept for the strobe, so each lamp flashes in the colour of whoever
      // hit its target. The lamp itself is lit at 70 percent until then.
      mg->vLeftLightColor[k] = c;
      if (mg->pLeftLight[k]) SetObjectColorFromRGBA(mg->pLeftLight[k], 0.7f * c.x, 0.7f * c.y, 0.7f * c.z, 1.0f);
      // The guitar sound climbs with the set: one target down plays the first, four play the
      // fourth. Other counts are held to that range.
      mg->PlayAt(BMG19A_AUDIO_GUITAR1 + (down < 1 ? 0 : (down > 4 ? 3 : down - 1)), vPosition.x);
      break;
    }
    case TT_RIGHT: {
      const JUX::VECTOR3 c = GetCharacterColor(mg->iCharacter[who]);
      mg->vRightLightColor[k] = c;
      if (mg->pRightLight[k]) SetObjectColorFromRGBA(mg->pRightLight[k], 0.7f * c.x, 0.7f * c.y, 0.7f * c.z, 1.0f);
      mg->PlayAt(BMG19A_AUDIO_HITTARGET, vPosition.x);
      break;
    }
    case TT_CENTER:
      if (mg->pCenterLight[k]) SetObjectColorFromRGBA(mg->pCenterLight[k], 1.0f, 1.0f, 1.0f, 1.0f);
      mg->PlayAt(BMG19A_AUDIO_HITTARGET, vPosition.x);
      break;
    default:
      if (mg->pNoteLight[k]) SetObjectToCharacterColor(mg->pNoteLight[k], mg->iCharacter[who]);
      mg->PlayAt(BMG19A_AUDIO_HITTARGET, vPosition.x);
      break;
  }
}

// The whole set is down: it stands up together 2 to 4 seconds later, and
// its show starts.
void TARGET::SetDown() {
  MINIGAME* mg = MINIGAME::Live();
  // Drawn once before the loop, so the four targets get the same delay and rise together.
  const float r = JUX::RandomF(2.0f);
  for (TARGET* t : mg->pTarget)
    if (t && t->eType == eType) t->fPopTimer = 2.0f + r;
  switch (eType) {
    case TT_LEFT:
      mg->fLeftStrobeTimer = 2.0f;
      break;
    case TT_RIGHT:
      mg->fRightStrobeTimer = 2.0f;
      mg->PlaySound(BMG19A_AUDIO_PULSE, 1.0f, 1.0f);
      break;
    case TT_CENTER:
      mg->fCenterLightTimer = 2.0f;
      // A speed from 7 to 12 radians a second, turned the other way about half the time.
      mg->fCenterRotSpeed = 7.0f + JUX::RandomF(5.0f);
      if (JUX::Random(100) <= 49) mg->fCenterRotSpeed = -mg->fCenterRotSpeed;
      mg->PlaySound(BMG19A_AUDIO_SWIRL, 1.0f, 1.0f);
      for (int p = 0; p < kPlayers; ++p) mg->SetVibration(p, 0, 0.0f, 120, 2.0f);
      break;
    default:
      mg->fNoteDanceTimer = 1.8f;
      mg->PlaySound(BMG19A_AUDIO_NOTEDANCE, 1.0f, 1.0f);
      for (int k = 0; k < 4; ++k) {
        mg->fNoteSpeed[k] = 2.0f + JUX::RandomF(2.5f);
        if (JUX::OBJECT* n = mg->pNoteLight[k]) {
          // Brightens the colour that the lamp already has, so Show must have coloured the last
          // lamp before this runs.
          const JUX::VECTOR4 c = n->GetColorScale() * 1.4f;
          SetObjectColorFromRGBA(n, c.x, c.y, c.z, 1.0f);
        }
        if (JUX::Random(100) < 50) mg->fNoteSpeed[k] = -mg->fNoteSpeed[k];
      }
      break;
  }
}

void TARGET::TargetHit(int who) {
  MINIGAME* mg = MINIGAME::Live();
  // Keeps the player number within 0 to 3, the range of the four-player arrays.
  who &= 3;
  // 1.
  vTargetPos = vStartPos + JUX::VECTOR3(0, 0, eType == TT_NOTE ? kNoteSink : kSink);
  // Set before the count below, so this target is included: the first of a set pays 4, the fourth
  // 16.
  bHit = 1;
  // 2.
  int down = 0;
  for (TARGET* t : mg->pTarget) down += t && t->eType == eType && t->bHit;
  // 3, 4.
  Show(who, down);
  mg->Score(who, 4 * down, vPosition + JUX::VECTOR3(0, 0, 10));
  // 5.
  if (down == 4) SetDown();
}

}  // namespace MINIGAME_MG19
