/*
 * Runs one paint bucket through its cycle: full and dripping, taken, hidden while it refills, then
 * fading back in. Move drives it all from countdown timers, and bRefill decides which half of the
 * cycle applies. Taking a bucket also writes into the player's ammunition and computer-player
 * state, so it is tied to how FillAIController reads those fields. The bucket and balls are
 * children of this object and turn with it.
 */
#include "MG09/PowerUp.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG09/Dude.h"
#include "MG09/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG09 {

namespace {
const char* const kBucketDummies[kBuckets] = {"amo01", "amo02", "amo03", "amo04", "amo05", "amo06"};
const JUX::VECTOR3 kBallPlaces[3] = {JUX::VECTOR3(-2, 3, 11), JUX::VECTOR3(0, 0, 12), JUX::VECTOR3(2, -3, 10)};
constexpr float kTakeDistance = 20.0f;
constexpr float kKeepAwayDistance = 60.0f;
constexpr float kRefillSeconds = 10.0f;
}  // namespace

POWERUP::POWERUP(int index, JUX::OBJECT* bucket, JUX::OBJECT* ball0, JUX::OBJECT* ball1, JUX::OBJECT* ball2)
    : Index(index), pModel(bucket), pModelBall{ball0, ball1, ball2} {
  if (pModel) *this += pModel;
  for (int k = 0; k < 3; ++k) {
    if (!pModelBall[k]) continue;
    *this += pModelBall[k];
    pModelBall[k]->Transform.SetTranslation(kBallPlaces[k]);
    // Drip reads the ball's world position, which needs this transform.
    pModelBall[k]->AddWorldTransform();
  }
  fBallTimer[0] = MGB_PI / 2.0f;
  fBallTimer[1] = 3.0f * MGB_PI / 2.0f;
  fBallTimer[2] = MGB_PI;
  // Staggered first drips; after that the balls drip every half second, so the first and third
  // fall together from about 0.75 s on.
  fBallDripTimer[0] = 0.25f;
  fBallDripTimer[1] = 0.5f;
  fBallDripTimer[2] = 0.75f;
  if (pModel) SetObjectColorFromRGBA(pModel, 1.0f, 0.9411765f, 0.0f, 1.0f);
  // A bucket whose dummy the warehouse lacks floats over the centre.
  MINIGAME* mg = MINIGAME::Live();
  JUX::OBJECT* d = mg ? MGB_FindObject(mg->pScene, "%s", kBucketDummies[Index % kBuckets]) : nullptr;
  vPosition = d ? d->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  // This height is also where drips from the balls end: Callback_BUCKET_POS kills them once they
  // fall below it.
  vPosition.z += 15.0f;
  vRotation = JUX::VECTOR3(0, 0, 0);
  fBucketTimer = 3.0f * MGB_PI / 2.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

POWERUP::~POWERUP() {}

int POWERUP::IsFull() const { return !bRefill && pModel && pModel->GetRender(); }

void POWERUP::SetAlpha(float a) {
  if (pModel) SetObjectAlpha(pModel, a);
  for (JUX::OBJECT* b : pModelBall)
    if (b) SetObjectAlpha(b, a);
}

void POWERUP::ShowAll(int on) {
  if (pModel) pModel->SetRender(on);
  for (JUX::OBJECT* b : pModelBall)
    if (b) b->SetRender(on);
}

void POWERUP::Drip(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg->pParticles[0];
  fDripTimer -= dt;
  if (fDripTimer < 0.0f) {
    fDripTimer = 1.0f;
    const int n = 1 + JUX::Random(3);
    if (parts) parts->Spawn(ParTypes[DRIP_BUCKET], vPosition, n);
  }
  // Brings the balls' world positions up to date before they are read below.
  PoseAlone(this);
  for (int k = 0; k < 3; ++k) {
    fBallDripTimer[k] -= dt;
    if (fBallDripTimer[k] >= 0.0f) continue;
    fBallDripTimer[k] = 0.5f;
    // The kind is shared by the buckets, so the number is set just before the spawn and again on
    // the particle, where the callback looks up its bucket.
    ParTypes[DRIP_BALL].iFlags[0] = Index;
    CLP_PARTICLE* p = parts ? parts->Spawn(ParTypes[DRIP_BALL], MGB_WorldPosition(pModelBall[k]) - JUX::VECTOR3(0, 0, 2), 1)
                            : nullptr;
    if (p) p->iFlags[0] = Index;
  }
}

void POWERUP::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  if (IsFull()) Drip(dt);
  // 2. Only the first player to reach a full bucket gets it.
  for (int p = 0; p < 4; ++p) {
    DUDE* d = mg->pDude[p];
    if (!d) continue;
    // Height is left out, since the bucket floats 15 above its dummy and would otherwise be harder
    // to reach.
    const float dx = vPosition.x - d->vPosition.x, dy = vPosition.y - d->vPosition.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (!bRefill && dist < kTakeDistance) {
      mg->PlaySound(BMG09A_AUDIO_REFILL, fDudeVolumes[p][0], fDudeVolumes[p][1]);
      d->iAmmo = kMaxAmmo;
      // With balls in hand the computer player would read its bucket number as a player number, so
      // the target is dropped. The flag and the negative timer together make its next decision
      // start again from the nearest way point.
      d->bFoundTarget = 0;
      d->bAIBeadFound = 1;
      d->fCheckPointTimer = -0.1f;
      mg->ShowAmmo(p, kMaxAmmo);
      mg->DoCollEffect(mg->pParticles[0], vPosition, 2.0f, mg->iCharacter[p], -1000.0f, 1.0f);
      // Set inside the loop, so when two players arrive in one frame the lower number takes it.
      bRefill = 1;
      ShowAll(0);
    } else if (bRefill && dist < kKeepAwayDistance && fRefillTimer < 1.0f) {
      // Held at one second while someone is within 60 units, so it returns about a second after
      // the last one leaves. Passing by with 5 s left changes nothing.
      fRefillTimer = 1.0f;
    }
  }
  // 3, 4.
  if (bRefill) {
    fRefillTimer -= dt;
    if (fRefillTimer < 0.0f) {
      // The bucket can be taken from this moment, while still transparent.
      bRefill = 0;
      fRefillTimer = kRefillSeconds;
      ShowAll(1);
      SetAlpha(0.0f);
      bAlphaUp = 1;
      fAlphaTimer = 1.0f;
    }
  }
  if (bAlphaUp) {
    fAlphaTimer -= dt;
    const float a = 1.0f - fAlphaTimer;
    SetAlpha(a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a));
    // Cleared only after the clamped value is applied, so the fade ends fully opaque.
    if (fAlphaTimer < 0.0f) bAlphaUp = 0;
  }
  // 5 to 8. The balls bob by a step per frame, so their range follows the
  // frame rate.
  vRotation.z = std::fmod(vRotation.z + 1.25f * dt, MGB_TWOPI);
  for (int k = 0; k < 3; ++k) {
    fBallTimer[k] += 3.0f * dt;
    // Works out to 0.05 times the sine: 0.05 up at the top of the wave, 0.05 down at the bottom.
    float step = (std::sin(fBallTimer[k]) + 1.0f) / 2.0f * 0.1f - 0.05f;
    step = step < -0.05f ? -0.05f : (step > 0.05f ? 0.05f : step);
    if (pModelBall[k]) {
      JUX::VECTOR3 at = pModelBall[k]->Transform.GetTranslation();
      at.z += step;
      pModelBall[k]->Transform.SetTranslation(at);
    }
  }
  fBucketTimer += 4.0f * dt;
  // Only the model bobs, one unit either way; vPosition stays fixed for the distance tests.
  if (pModel) pModel->Transform.SetTranslation(0, 0, std::sin(fBucketTimer));
  Transform.SetRotation(vRotation);
}

}  // namespace MINIGAME_MG09
