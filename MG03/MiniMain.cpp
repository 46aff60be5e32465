/*
 * Sets up and runs the cheese maze. The view mode is fixed at load and must be known before
 * Init(), which places the cameras by it, builds the scene, loads the models and then creates the
 * nodes, riders and cheeses. Each frame Move() updates the game state first, then the scenery,
 * riders, manholes and cheeses in that order. Riders, manholes and effects share state through
 * this object and the global ParTypes.
 */
#include "MG03/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_Helpers.h"
#include "MG03/Cheese.h"
#include "MG03/Dude.h"
#include "MG03/Hole.h"
#include "MG03/MazeNode.h"
#include "Sdk/pad.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kCameraTurn = MGB_PI / 32;  // a circle of the maze every 64 s
constexpr float kCheeseClearance = 75.0f;
// A new cheese's node is drawn at random until one is free and clear of
// every rider; riders spread over the maze could leave no node clear, so
// after this many draws the free node farthest from its nearest rider is
// taken.
constexpr int kMaxSlotDraws = 64;

// A texture offset (u or v) moved by `by`, kept in [0, 1).
void ScrollOffset(JUX::OBJECT* o, int v, float by) {
  if (!o) return;
  // The offset wraps by whole units, so 0.95 moved by 0.12 becomes 0.07 and the value never grows
  // over a long game.
  float x = (v ? o->GetTextureMatrixYOffset() : o->GetTextureMatrixXOffset()) + by;
  while (x >= 1.0f) x -= 1.0f;
  while (x < 0.0f) x += 1.0f;
  if (v)
    o->SetTextureMatrixYOffset(x);
  else
    o->SetTextureMatrixXOffset(x);
}

// Where a node of the scene lies in the game's world (the scene's root space).
JUX::VECTOR3 PlaceIn(JUX::NODE* scene, JUX::NODE* node) {
  // A node that cannot be resolved yields the origin, so callers that spawn something there check
  // the node pointer first.
  JUX::MATRIX m;
  m.SetIdentity();
  return MGB_TransformOf(scene, node, JUX::MATRIX::Identity(), &m) ? m.GetTranslation() : JUX::VECTOR3(0, 0, 0);
}
}  // namespace

MINIGAME::~MINIGAME() {
  // The maze nodes are plain objects that hang under no scene root, so the game deletes them
  // itself.
  for (MAZENODE*& n : pMazeNodes) {
    delete n;
    n = nullptr;
  }
}

void MINIGAME::GetMinigameSpecificInfo() {
  // The camera mode is the first pad's R at this moment; later changes
  // nothing.
  const int split = (JUX::gController[0].Button & PAD_TRIGGER_R) != 0;
  eGameMode = split ? GAME_MODE_3RDPERSON_SPLITSCREEN : GAME_MODE_TOPDOWN;
  if (split) {
    eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
    for (float& f : fFarClips) f = 1000.0f;
  } else {
    eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  }
  MGB_UseArchives(this, 3, BMG03_Ptr, BMG03_Procs, BMG03A_Ptr, BMG03A_Procs);
  iSecondsLong = 90;
}

void MINIGAME::BuildScene() {
  pScene = LoadObject(BMG03_DATA_SCENE + 1, 0);
  if (pScene) *pRoots[0] += pScene;
  // Every named node is looked up with a check: a scene without one simply
  // lacks that part (no walls, no ripples there, no manhole).
  pCollision = MGB_FindNode(pScene, "Collision");
  // The walls are hidden but stay in memory: the computer riders test their sight and path against
  // this model.
  if (pCollision) pCollision->SetRender(0);
  pWaterTop = MGB_FindObject(pScene, "water01");
  if (pWaterTop) pWaterTop->ZSortBias = 100.0f;
  pWaterBottom = MGB_FindObject(pScene, "water_Solid");
  if (pWaterBottom) pWaterBottom->ZSortBias = 100.0f;
  pWaterfall[0] = MGB_FindObject(pScene, "waterfall01");
  pWaterfall[1] = MGB_FindObject(pScene, "waterfall02");
  pWakeModel = MGB_LoadPrototype(this, BMG03_DATA_WAKE);
  pCapModel = MGB_LoadPrototype(this, BMG03_DATA_CAP);
  pShadowModel = MGB_LoadPrototype(this, BMG03_DATA_SHADOW);
  for (int k = 0; k < kNumWakes; ++k) {
    pWakes[k] = MGB_FindObject(pScene, "wake%02d", k + 1);
    // Random first delays keep the wakes from rippling in step.
    fWakeStartTime[k] = JUX::RandomF(0.5f);
  }
  for (int i = 0; i < kNumHoles; ++i) {
    // Skipping the number leaves this slot null, which is why Move() tests each manhole pointer.
    if (i == kNoHole) continue;
    JUX::OBJECT* marker = MGB_FindObject(pScene, "Hole%02d", i + 1);
    if (!marker) continue;
    HOLE* h = new HOLE;
    *pRoots[0] += h;
    // The manhole hangs under the root and not under the scene, so it needs the marker's place in
    // root space.
    h->vecPos = PlaceIn(pScene, marker);
    h->pManhole = MGB_FindObject(pScene, "manhole%02d", i + 1);
    pHoles[i] = h;
  }
  for (int k = 0; k < kNumGrills; ++k) {
    pGrills[k] = MGB_FindObject(pScene, "Vent%02d", k + 1);
    vGrillPos[k] = PlaceIn(pScene, pGrills[k]);
  }
  for (int k = 0; k < kNumWakes; ++k) vWakePos[k] = PlaceIn(pScene, pWakes[k]);
}

void MINIGAME::Init() {
  if (!pRoots[0]) return;
  // 1.
  if (eGameMode == GAME_MODE_3RDPERSON_SPLITSCREEN) {
    for (int i = 0; i < 4; ++i) {
      if (JUX::CAMERA* cam = pCameras[i]) {
        cam->Position = JUX::VECTOR3(0, -224, 127);
        cam->LookVector = JUX::VECTOR3(0, 0, 50);
        cam->Type = 1;
      }
      SetFOV(i, 1.75f);
    }
  } else {
    SetFOV(0, 1.5f);
  }
  // 2 to 6.
  BuildScene();
  // 7.
  pBallModel = MGB_LoadPrototype(this, BMG03_DATA_BALL);
  pCheeseModel = MGB_LoadPrototype(this, BMG03_DATA_CHEESE);
  pRingModel = MGB_LoadPrototype(this, BMG03_DATA_RING);
  pMagnetModel = MGB_LoadPrototype(this, BMG03_DATA_MAGNET);
  // 8. The junk drifts round on its track.
  pJunk = LoadObject(BMG03_DATA_JUNK + 1, 0);
  if (pJunk) {
    if (pScene) *pScene += pJunk;
    pJunkAnim = MGB_NewModelAnim(pJunk, 1);
    *pJunk += pJunkAnim;
    pJunkAnim->SwitchToTrack(0, 0.25f);
    pJunk->Transform.RotateZ(MGB_PI / 2);
  }
  // 9.
  for (int n = 0; n < kNumMazeNodes; ++n) pMazeNodes[n] = new MAZENODE(n, pMazeNodes);
  // Each node keeps a pointer to the whole table, which is complete only after the loop above;
  // labels must not be walked before that.
  for (int& u : bCheesePosUsed) u = 0;
  // 10.
  for (int p = 0; p < 4; ++p) {
    JUX::OBJECT* model = MGB_LoadFigure(this, p, BMG03_DATA_C0, MGB_FIGURE_PLAIN);
    pDude[p] = new DUDE(p, model);
    *pRoots[0] += pDude[p];
  }
  // 11.
  for (int s = 0; s < kNumCheeses; ++s) {
    pCheese[s] = new CHEESE(s);
    *pRoots[0] += pCheese[s];
    pCheese[s]->pShadow = SimpleShadow(pShadowModel, pCheese[s], JUX::VECTOR3(0, 0, 0), 8.0f);
  }
  // 12, 13.
  iNumCheesesActive = iNumMagnetsActive = 0;
  // Must follow the model loading above, because the particle kinds take their cheese, ring, wake
  // and cap models from these pointers.
  InitParticles();
  fHoleEffectSpawnTimer = 0.0f;
  fPowerUpTimer = 5.0f;
  fCameraRotation = 0.0f;
  bSteamStarted = 0;
}

// Random draws come first; if they all fail, a full scan takes the free node whose nearest rider
// is farthest away, even if that is closer than the clearance. The node is marked used before it
// is returned, so two cheeses cannot get the same one.
int MINIGAME::GetEmptyCheeseSlot() {
  auto nearestRider = [this](int n) {
    float best = -1.0f;
    for (DUDE* d : pDude)
      if (d) {
        const float q = (d->vecPos - pMazeNodes[n]->vecPos).Length2();
        if (best < 0.0f || q < best) best = q;
      }
    // With no riders at all every node counts as far away, so the first free draw is accepted.
    return best < 0.0f ? 1e30f : best;
  };
  for (int draw = 0; draw < kMaxSlotDraws; ++draw) {
    // Adding 1 keeps node 0 out, since 0 in a link slot means no link.
    const int n = JUX::Random(kNumMazeNodes - 1) + 1;
    // Distances are compared squared: 75 units become 5625.
    if (bCheesePosUsed[n] || !pMazeNodes[n] || nearestRider(n) < kCheeseClearance * kCheeseClearance) continue;
    bCheesePosUsed[n] = 1;
    return n;
  }
  int best = -1;
  float bestD = -1.0f;
  for (int n = 1; n < kNumMazeNodes; ++n) {
    if (bCheesePosUsed[n] || !pMazeNodes[n]) continue;
    const float d = nearestRider(n);
    // The strict test gives equal distances to the lower node number.
    if (d > bestD) {
      best = n;
      bestD = d;
    }
  }
  if (best >= 0) bCheesePosUsed[best] = 1;
  return best;
}

// Counts down to the next blast, 1 to 2 s after the start and then 3 to 5 s apart, and sends it
// from one pair of vents.
void MINIGAME::Steam(float dt) {
  if (!bSteamStarted) {
    bSteamStarted = 1;
    fSteamTimer = 1.0f + JUX::RandomF(1.0f);
  }
  fSteamTimer -= dt;
  if (fSteamTimer >= 0.0f) return;
  fSteamTimer = 3.0f + JUX::RandomF(2.0f);
  // Drawn before the particle check, so the random sequence advances the same way with or without
  // a particle system.
  const int g = JUX::Random(3);
  if (!pParticles[0]) return;
  struct Burst {
    int count;
    float from, to;
  } const bursts[3] = {{5, 0.0f, 0.5f}, {15, 0.5f, 1.0f}, {5, 1.0f, 1.5f}};
  // Group 1, for example, covers indices 2 and 3, the scene's Vent03 and Vent04.
  for (int k = 2 * g; k < 2 * g + 2; ++k) {
    if (!pGrills[k]) continue;
    for (const Burst& b : bursts) {
      // The three bursts share one particle kind, so its delay window is rewritten before each
      // spawn. Together they give 25 puffs per vent over 1.5 s, densest in the middle third.
      ParTypes[1].fSpawnDelayMin = b.from;
      ParTypes[1].fSpawnDelayMax = b.to;
      pParticles[0]->Spawn(ParTypes[1], vGrillPos[k], b.count);
    }
  }
}

void MINIGAME::Ambience(float dt) {
  // 4, 5.
  if (pJunkAnim) pJunkAnim->Update(dt);
  ScrollOffset(pWaterTop, 0, 0.12f * dt);
  ScrollOffset(pWaterBottom, 1, -0.08f * dt);
  for (JUX::OBJECT* w : pWaterfall) ScrollOffset(w, 1, dt);
  // 6.
  for (int k = 0; k < kNumWakes; ++k) {
    fWakeStartTime[k] -= dt;
    if (fWakeStartTime[k] >= 0.0f) continue;
    // Adding the interval instead of assigning it carries the overshoot along: a timer at -0.01
    // restarts at 0.74, so the average rate does not depend on the frame length.
    fWakeStartTime[k] += 0.75f;
    if (pWakes[k] && pParticles[0]) pParticles[0]->Spawn(ParTypes[5], vWakePos[k], 1);
  }
  // 7. Rings rise from every manhole that holds a rider.
  if (fHoleEffectSpawnTimer > 0.0f) {
    fHoleEffectSpawnTimer -= dt;
  } else {
    fHoleEffectSpawnTimer = 0.05f;
    for (DUDE* d : pDude) {
      if (!d || !d->pInHole || !pParticles[0]) continue;
      if (d->pInHole->pManhole) {
        // The cover's tint already shows the hole's strength, so the rings turn from red to green
        // with it. Without a cover the last colour stays.
        const JUX::VECTOR4 c = d->pInHole->pManhole->GetColorScale();
        ParTypes[4].vColors[0] = JUX::VECTOR3(c.r, c.g, c.b);
      }
      pParticles[0]->Spawn(ParTypes[4], d->pInHole->vecPos, 1);
    }
  }
  // 8, 9.
  if (fPowerUpTimer > 0.0f) fPowerUpTimer -= dt;
  Steam(dt);
}

void MINIGAME::Move(float dt) {
  // 1, 2.
  UpdateGameState(dt);
  // Stands before the state check below, so loops and rumble also stop once play has ended.
  // Clearing the key keeps a loop from being stopped twice.
  if (fGameTimer < 0.0f) {
    for (int p = 0; p < 4; ++p) {
      if (pDude[p] && pDude[p]->iLoopKey) {
        StopSound(pDude[p]->iLoopKey);
        pDude[p]->iLoopKey = 0;
      }
      if (CL_ControllerManager) CL_ControllerManager->StopVibration(p, 0);
    }
  }
  // 3.
  if (eState != MGB_STATE_PRESTART && eState != MGB_STATE_PLAYING) return;
  Ambience(dt);
  // 10.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // The manholes follow the riders so that they measure the positions left by this frame's steps.
  for (HOLE* h : pHoles)
    if (h) h->Move(dt);
  for (CHEESE* c : pCheese)
    if (c) c->Move(dt);
  // 11.
  if (eGameMode == GAME_MODE_TOPDOWN) {
    // The stored angle advances by the same step as the camera's position; only the angle needs
    // wrapping, at a full circle.
    fCameraRotation += dt * kCameraTurn;
    if (pCameras[0]) pCameras[0]->Position.RotateZ(dt * kCameraTurn);
    fCameraRotation = std::fmod(fCameraRotation, MGB_TWOPI);
  }
}

}  // namespace MINIGAME_MG03
