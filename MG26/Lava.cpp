/*
 * Runs a volcano on countdown timers: Move calls Erupt when the wait runs out, Erupt sends up the
 * particles and sets fEruptingTimer, and HitLava reads that timer to decide whether the plume can
 * hit. The particle kinds in ParTypes are shared between the volcanoes, so the radius, and for
 * flares also the speed and delays, is written right before spawning.
 */
#include "MG26/Lava.h"

#include <cmath>

#include "CommonLib/CL_Particles.h"
#include "MG26/Dude.h"
#include "MG26/MiniMain.h"

namespace MINIGAME_MG26 {

namespace {
MINIGAME* pMG = nullptr;
}  // namespace

LAVA::LAVA(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation) : iIndex(index), vPosition(position) {
  (void)rotation;
  pMG = MINIGAME::Live();
  fToEruptTimer = iIndex % 2 ? 4.5f : 9.0f;
  fEruptingTimer = 0.0f;
  fSpawnSmoke = 0.0f;
  pLavaSlide = pMG ? MGB_FindObject(pMG->pScene, "lava%d", iIndex) : nullptr;
  Transform.SetTranslation(vPosition);
}

LAVA::~LAVA() {}

void LAVA::Erupt() {
  CLP_MANAGER* pm = pMG ? pMG->pParticles[0] : nullptr;
  const int k = iIndex;
  CLP_TYPE& flare = ParTypes[LAVAFLARE];
  flare.fMaxPosRandom = fLavaRadii[k & 3];
  if (pm) {
    flare.vStartBaseVel = JUX::VECTOR3(0, 0, 800);
    flare.fSpawnDelayMin = 0.0f;
    flare.fSpawnDelayMax = 1.2f;
    pm->Spawn(flare, vPosition - JUX::VECTOR3(0, 0, 150), 8 * k + 15);
    flare.vStartBaseVel = JUX::VECTOR3(0, 0, 500);
    flare.fSpawnDelayMin = 1.0f;
    flare.fSpawnDelayMax = 1.2f;
    pm->Spawn(flare, vPosition - JUX::VECTOR3(0, 0, 100), 5 * k + 5);
    pm->Spawn(ParTypes[LAVAEMBER], vPosition, 8 * k + 15);
  }
  // Adding the period instead of setting it keeps the overshoot, so eruptions do not drift: a
  // timer at -0.01 goes on to 8.99.
  fToEruptTimer += PERIOD;
  fEruptingTimer = ERUPTION;
  // Heard only while some plane is starting a lap.
  int near = 0;
  for (int p = 0; pMG && p < kPlayers; ++p) near |= pMG->pDude[p] && pMG->pDude[p]->iGate == 0;
  if (near) pMG->PlaySound(BMG26A_AUDIO_ERUPTION, 1.0f, 1.0f);
}

void LAVA::Move(float dt) {
  // 1.
  MGB_ScrollTexture(pLavaSlide, &fSlideScroll, 0.5f, dt);
  // 2.
  fToEruptTimer -= dt;
  if (fToEruptTimer <= 0.0f) Erupt();
  // 3.
  if (fEruptingTimer > 0.0f) fEruptingTimer -= dt;
  // 4. Smoke over the crater.
  fSpawnSmoke -= dt;
  if (fSpawnSmoke < 0.0f) {
    ParTypes[LAVASMOKE].fMaxPosRandom = fLavaRadii[iIndex & 3];
    if (pMG && pMG->pParticles[0]) pMG->pParticles[0]->Spawn(ParTypes[LAVASMOKE], vPosition - JUX::VECTOR3(0, 0, 10), 1);
    fSpawnSmoke += 0.2f;
  }
  // 5.
  Transform.SetTranslation(vPosition);
}

int LAVA::HitLava(JUX::VECTOR3 p) const {
  // The timer runs down from 2.75, so below 2.2 means that more than 2.75 - 2.2 = 0.55 s have
  // passed.
  if (!(fEruptingTimer > 0.0f && fEruptingTimer < 2.2f) || !(p.z < 1000.0f)) return 0;
  // The reach is 20 more than the table's radius, so 170 for volcano 1.
  const float dx = p.x - vPosition.x, dy = p.y - vPosition.y, r = fLavaRadii[iIndex & 3] + 20.0f;
  return dx * dx + dy * dy < r * r;
}

// Halfway values are 6.5 rising at 400 and 7.5 falling at 400.
float FlareStretch(float vz) { return vz > 0.0f ? 8.0f - 3.0f * (800.0f - vz) / 800.0f : 5.0f + 5.0f * -vz / 800.0f; }

void Callback_LAVAFLARE(CLP_PARTICLE* p, float dt) {
  if (!p) return;
  p->vScale.z = FlareStretch(p->vVelocity.z);
  p->MoveBasedOnType(dt);
  // The speed test lets a flare that starts below 0 live while it rises.
  if (p->vPosition.z < 0.0f && p->vVelocity.z < 0.0f) p->Kill();
}

}  // namespace MINIGAME_MG26
