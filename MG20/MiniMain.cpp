/*
 * Builds the market, its pools, rickshaws and riders, then steps them while the game is being
 * played. Init works in order of need: the scene gives the rickshaws their start places, the
 * rickshaws give the riders their seats, and the fruit pool must be filled before a thrower can
 * take one. After that the objects find each other through this class, which also hands out fruits
 * and splats and plays sounds by place.
 */
#include "MG20/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG20/Dude.h"
#include "MG20/Fruit.h"
#include "MG20/Rickshaw.h"
#include "MG20/Splat.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG20 {

// The render flag is the pool's only mark of use: PickUp sets it, Drop and Land clear it. Hiding a
// held or flying fruit for another reason would let it be handed out twice.
int FRUITINUSE::operator()(const FRUIT* f) const { return f->GetRender(); }

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 20, BMG20_Ptr, BMG20_Procs, BMG20A_Ptr, BMG20A_Procs);
  // RICKSHAW::Move takes half of this as the moment to switch seats, so here with 30 seconds left.
  iSecondsLong = 60;
  fFarClips[0] = 2000.0f;
  fShadowZHeight = 2.0f;
  fShadowAlpha = 0.5f;
}

FRUIT* MINIGAME::GetAFreeFruit() { return pFruits.Take(); }

// With no splat to spare the request is dropped; the throw has been scored by then.
void MINIGAME::SpawnSplat(JUX::VECTOR3 position, int player) {
  if (SPLAT* s = pSplats.Take()) s->StartSplat(position, player);
}

void MINIGAME::PlayAt(int sound, float x) { MGB_PlaySoundAtX(this, sound, x, kStereoHalfWidth); }

void MINIGAME::Callback_FRUITCHUNK(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (p->bKilled || !(p->vPosition.z < 0.0f)) return;
  // Mirrors the depth it sank, so z -3 becomes 3. A fall at 100 comes back up at 30 with half the
  // sideways speed; a fall at 3 would come back at 0.9, which is under 1, and the chunk stops.
  p->vPosition.z = -p->vPosition.z;
  p->vVelocity.x *= 0.5f;
  p->vVelocity.y *= 0.5f;
  p->vVelocity.z *= -0.3f;
  if (std::fabs(p->vVelocity.z) < 1.0f) p->vVelocity = JUX::VECTOR3(0, 0, 0);
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1. The market, posed so that its start places have world positions.
  pScene = LoadObject(BMG20_DATA_SCENE + 1, 1);
  MGB_Attach(root, pScene);
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    root->Pose();
  }
  pStandCollision = MGB_FindObject(pScene, "collision");
  // Not drawn, but FRUIT still sweeps and casts its shadow ray against it.
  if (pStandCollision) pStandCollision->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  // 2. The prototypes.
  auto keep = [&](JUX::OBJECT* o) {
    // Prototypes hang under pDummy, apart from the scene root; the pools, rickshaws and cursors
    // use clones of them.
    MGB_Attach(pDummy, o);
    return o;
  };
  JUX::OBJECT* rickshawModel = keep(LoadObject(BMG20_DATA_RICKSHAW + 1, 0));
  pCursorModel = keep(LoadObject(BMG20_DATA_CURSOR + 1, 0));
  pCursorShadowModel = keep(LoadObject(BMG20_DATA_CURSORSHADOW + 1, 0));
  for (JUX::OBJECT* c : {pCursorModel, pCursorShadowModel})
    if (c) {
      // Set before the riders are built, because DUDE clones both models in its constructor.
      c->Transform.SetScale(2.0f);
      c->ZSortBias = -1000.0f;
    }
  pFruitModel = keep(LoadObject(BMG20_DATA_FRUIT + 1, 0));
  JUX::OBJECT* splatModel = keep(LoadObject(BMG20_DATA_SPLAT + 1, 0));
  JUX::OBJECT* shadow = keep(GetParticleObject(BPARTMGS_PARTICLES_SHADOW));
  // 3, 4. The pools.
  for (int i = 0; i < kNumFruits; ++i) {
    // Each fruit hangs itself under the scene root (and later in a hand).
    pFruits.Items[i] = new FRUIT(i, MGB_CloneObject(pFruitModel), MGB_CloneObject(shadow));
  }
  for (int i = 0; i < kNumSplats; ++i) {
    pSplats.Items[i] = new SPLAT(i, MGB_CloneObject(splatModel));
    *root += pSplats.Items[i];
  }
  // 5. The rickshaws.
  for (int i = 0; i < 2; ++i) {
    JUX::OBJECT* copy = MGB_CloneObject(rickshawModel);
    if (copy) copy->SetNodeFlags(0x800000);
    // Must exist before the riders: DUDE's constructor reads pRickshaw, hangs itself on a seat and
    // enters its number as iDriver or iThrower.
    pRickshaw[i] = new RICKSHAW(i, copy);
    *root += pRickshaw[i];
  }
  // 6. The riders; each thrower takes a fruit in hand.
  for (int i = 0; i < 4; ++i) {
    // Players 0 and 1 share rickshaw 0, players 2 and 3 rickshaw 1; the odd one throws.
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG20_DATA_C0, MGB_FIGURE_PLAIN));
    if (pDude[i]->eType == DT_THROWER) {
      pDude[i]->pFruit = GetAFreeFruit();
      // PickUp finds the hand through pDude, so the rider has to be stored there first.
      if (pDude[i]->pFruit) pDude[i]->pFruit->PickUp(i);
    }
  }
  // 7.
  InitParticles(keep(GetParticleObject(BPARTMGS_PARTICLES_RING)));
}

void MINIGAME::InitParticles(JUX::OBJECT* ring) {
  // ParTypes is not a member of this object, so it is reset before use; FRUIT::Land writes colours
  // into it during play.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.99f;
  score.fScaleSpeed = 1.0f;
  score.fAlphaSpeed = 1.0f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fScaleStart = 1.0f;
  score.fAlphaStart = 0.4f;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 200);

  CLP_TYPE& chunk = ParTypes[FRUITCHUNK];
  chunk.pModel = pFruitModel;
  chunk.fAlphaSpeed = -0.5f;
  chunk.fScaleStart = 0.4f;
  chunk.fInitScaleRandomLimit = 0.2f;
  chunk.fAlphaStart = 1.0f;
  chunk.vStartBaseVel = JUX::VECTOR3(0, 0, 100);
  chunk.InitPosDistribution = CLP_HEMISPHERE;
  chunk.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  chunk.fMinPosRandom = 2.0f;
  chunk.fMaxPosRandom = 8.0f;
  chunk.InitVelDistribution = CLP_SPHERERADIAL;
  chunk.fMinVelRandom = 70.0f;
  chunk.fMaxVelRandom = 100.0f;
  // Pulls the chunks back down to z 0, where the callback bounces them.
  chunk.vStartBaseAccel = JUX::VECTOR3(0, 0, -500);
  // A placeholder: FRUIT::Land puts the thrower's colour here before it spawns.
  chunk.vColors[0] = JUX::VECTOR3(0, 0, 0);
  chunk.bColorShift = 1;
  chunk.Callback = Callback_FRUITCHUNK;

  CLP_TYPE& wave = ParTypes[SHOCKWAVE];
  wave.pModel = ring;
  wave.fScaleSpeed = 40.0f;
  wave.fAlphaSpeed = 5.0f;
  wave.fAlphaMin = 0.0f;
  wave.fAlphaMax = 1.0f;
  wave.AlphaBehaviour = CLP_UPDOWN;
  wave.fScaleStart = 1.0f;
  wave.fAlphaStart = 0.5f;
  wave.vColors[0] = JUX::VECTOR3(0, 0, 0);
  wave.bColorShift = 1;
}

// The order matters. Fruits go before riders, so a landing gives the aim back in the same frame;
// splats go before rickshaws, which clear their fGooeyFriction at the end of their step. Rickshaws
// go before riders and so drive on the input of the frame before.
void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  for (FRUIT* f : pFruits.Items)
    if (f) f->Move(dt);
  for (SPLAT* s : pSplats.Items)
    if (s) s->Move(dt);
  for (RICKSHAW* r : pRickshaw)
    if (r) r->Move(dt);
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
}

}  // namespace MINIGAME_MG20
