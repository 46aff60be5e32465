/*
 * Runs one cheese slot as a state machine that Move steps: waiting, growing, on board, collected,
 * and back to waiting. Wait and Place start a round and KillMe ends it. The slots share the game's
 * counts of active cheeses and magnets, raised in Wait and lowered in the collected step, so a
 * placement must pass through that step once to keep the counts right.
 */
#include "MG03/Cheese.h"

#include <cmath>

#include "CommonLib/CL_Particles.h"
#include "MG03/Dude.h"
#include "MG03/MazeNode.h"
#include "MG03/MiniMain.h"
#include "MG03/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kGrowRate = 1.98f;
constexpr float kMagnetSize = 1.25f;
constexpr float kCheeseSize = 0.5f;
constexpr float kSmellEvery = 0.25f;

}  // namespace

CHEESE::CHEESE(int index) : iIndex(index) {
  MINIGAME* mg = MINIGAME::Live();
  SetRender(0);
  pScaleHolder = MGB_CloneInHolder(mg ? mg->pCheeseModel : nullptr);
  *this += pScaleHolder;
  pMagnetModelHolder = MGB_CloneInHolder(mg ? mg->pMagnetModel : nullptr);
  pMagnetModelHolder->Transform.SetTranslation(0, 0, 7);
  pMagnetModelHolder->SetRender(0);
  *this += pMagnetModelHolder;
  fSpawnDelay = JUX::RandomF(2.0f);
  fWibble = JUX::RandomF(MGB_TWOPI);
}

CHEESE::~CHEESE() {}

// Marks the state; the counts, the node and the models are reset by the next Move. DUDE::Collect
// takes only cheeses on the board, so a second rider in the same frame finds this one gone.
void CHEESE::KillMe() {
  MINIGAME* mg = MINIGAME::Live();
  iState = CHEESE_COLLECTED;
  fSpawnDelay = JUX::RandomF(2.0f);
  if (MAZENODE* n = mg ? mg->GetMazeNode(iSlot) : nullptr) n->Traverse(iSlot, 0, iIndex, 0);
}

// Returns 0 with the state still waiting when no node is found, so callers must change the counts
// only after a 1.
int CHEESE::Place() {
  MINIGAME* mg = MINIGAME::Live();
  fSpawnDelay = 0.0f;
  iSlot = mg->GetEmptyCheeseSlot();
  MAZENODE* n = mg->GetMazeNode(iSlot);
  if (!n) return 0;
  vecPos = n->vecPos;
  fRot = JUX::RandomF(MGB_TWOPI);
  SetRender(1);
  fPoints = kCheeseStartPoints;
  fScale = 0.01f;
  iState = CHEESE_GROWING;
  iStickToPlayer = -1;
  if (pShadow) pShadow->SetRender(1);
  n->Traverse(iSlot, 0, iIndex, 1);
  return 1;
}

void CHEESE::Wait() {
  MINIGAME* mg = MINIGAME::Live();
  if (fSpawnDelay > 0.0f) return;
  // The magnet's chance is drawn again on every frame a slot waits.
  // A slot that finds no free node (the maze full) waits and tries again.
  if (mg->fPowerUpTimer <= 0.0f && JUX::Random(100) <= 9 && mg->iNumMagnetsActive <= 0) {
    if (!Place()) return;
    bIAmThePowerUp = 1;
    mg->iNumMagnetsActive += 1;
    pScaleHolder->SetRender(0);
    pMagnetModelHolder->SetRender(1);
  } else if (mg->iNumCheesesActive <= 5) {
    if (!Place()) return;
    // Five active still pass the test, so this can reach six but not seven.
    mg->iNumCheesesActive += 1;
  }
}

void CHEESE::OnBoard(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fPoints = fPoints < kCheeseMaxPoints ? fPoints + 2.0f * dt : kCheeseMaxPoints;
  if (bIAmThePowerUp) {
    fScale = kMagnetSize;
    fRot += MGB_PI * dt;
    SetColorScale(1, 1, 1, 1);
    return;
  }
  // With a range of 10 to 50, 30 points give t = 0.5 and a scale of 0.75.
  const float t = (fPoints - kCheeseStartPoints) / (kCheeseMaxPoints - kCheeseStartPoints);
  fScale = 0.5f + 0.5f * t;
  fSmellSpawnTime += dt;
  if (fSmellSpawnTime > kSmellEvery) {
    // The red fades as it ripens, turning the yellow model green.
    float c = 1.0f - t;
    c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
    // The particle type is shared by the slots, so its red is set just before each spawn.
    ParTypes[0].vColors[0].x = c;
    SetColorScale(c, 1, 1, 1);
    if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[0], vecPos, 1);
    fSmellSpawnTime -= kSmellEvery;
  }
  DUDE* holder = iStickToPlayer >= 0 && iStickToPlayer < 4 ? mg->pDude[iStickToPlayer] : nullptr;
  if (!holder) return;
  // Held by a magnet: it spirals up and in towards its rider.
  vecPos = holder->vecPos + vecDistance;
  // The rise of 80 a second meets a shrink of 2 a second, so the height levels off just under 40
  // while the circling radius keeps falling.
  vecDistance.z += 80.0f * dt;
  vecDistance.RotateZ(4.0f * MGB_PI * dt);
  vecDistance = vecDistance * (1.0f - 2.0f * dt);
  if (pShadow) pShadow->SetRender(0);
}

void CHEESE::Pose(float dt) {
  Transform.SetIdentity();
  Transform.SetScale(fScale);
  Transform.RotateZ(fRot);
  Transform.SetTranslation(vecPos);
  fWibble += 10.0f * dt;
  if (fWibble > MGB_TWOPI) fWibble -= MGB_TWOPI;
  const float w = std::sin(fWibble);
  // At w = 1 the cheese is 0.75 wide and 0.95 tall.
  pScaleHolder->Transform.SetScale(0.8f - 0.05f * w, 0.8f - 0.05f * w, 0.8f + 0.15f * w);
}

void CHEESE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  switch (iState) {
    case CHEESE_WAITING:
      if (fSpawnDelay > 0.0f)
        fSpawnDelay -= dt;
      else
        Wait();
      break;
    case CHEESE_GROWING: {
      const float full = bIAmThePowerUp ? kMagnetSize : kCheeseSize;
      fScale += kGrowRate * dt;
      if (fScale > full) {
        fScale = full;
        iState = CHEESE_ONBOARD;
      }
      break;
    }
    case CHEESE_ONBOARD:
      OnBoard(dt);
      break;
    case CHEESE_COLLECTED:
      SetRender(0);
      iState = CHEESE_WAITING;
      if (bIAmThePowerUp)
        mg->iNumMagnetsActive -= 1;
      else
        mg->iNumCheesesActive -= 1;
      if (iSlot >= 0 && iSlot < kNumMazeNodes) mg->bCheesePosUsed[iSlot] = 0;
      bIAmThePowerUp = 0;
      iStickToPlayer = -1;
      // Swapped back here so that a slot that was the magnet can return as a cheese.
      pScaleHolder->SetRender(1);
      pMagnetModelHolder->SetRender(0);
      break;
    default:
      break;
  }
  Pose(dt);
}

}  // namespace MINIGAME_MG03
