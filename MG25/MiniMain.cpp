/*
 * Builds the underwater arena with its divers, tentacle hoops, arrows, octopus and particle kinds,
 * then steps them while the game is being played. Init must keep its order, since divers, arrows
 * and hoops look up markers in the loaded scene and the first junk needs the divers' positions. In
 * a playing frame, Move tops up the risen tentacles, then moves divers, hoops, arrows and junk.
 * Divers call back through MINIGAME::Live() for arena sweeps and new junk, which they limit by
 * iNumSpawned less iNumKilled.
 */
#include "MG25/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG25/Dude.h"
#include "MG25/Ring.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG25 {

namespace {

// Gives the object storage for its world transform, so that a later Pose leaves a place to read.
// Null passes through, so a failed lookup can be wrapped directly.
JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  return o;
}

// Puts identity on the transform stack while posing, so the stored places are relative to the
// world and not to whatever the stack held.
void PoseInWorld(JUX::NODE* n) {
  if (!n) return;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  n->Pose();
}

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 25, BMG25_Ptr, BMG25_Procs, BMG25A_Ptr, BMG25A_Procs);
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    fNearClips[i] = 1.0f;
    fFarClips[i] = 1200.0f;
  }
  iSecondsLong = 90;
  FogColor = JUX::VECTOR4(0.13f, 0.27f, 0.35f, 1.0f);
  fFogNear = 0.1f;
  fFogFar = 1.0f;
}

void MINIGAME::Init() {
  InitScene();
  InitArrows();
  // 5.
  pRing = LoadObject(BMG25_DATA_TENTACLE + 1, 0);
  MGB_Attach(pDummy, pRing);
  // 6. The divers.
  for (int i = 0; i < kPlayers; ++i) {
    // A character that isn't playable leaves both models null. The sums with c rely on the archive
    // listing the models in character order.
    const int c = iCharacter[i];
    JUX::OBJECT* detailed = MGB_IsPlayable(c) ? LoadObject(BMG25_DATA_C0 + c + 1, 0) : nullptr;
    JUX::OBJECT* plain = MGB_IsPlayable(c) ? LoadObject(BMG25_DATA_C0_L + c + 1, 0) : nullptr;
    pDude[i] = new DUDE(i, detailed, plain);
    MGB_Attach(pRoots[0], pDude[i]);
  }
  // 7. The tentacles.
  for (int i = 0; i < kRings; ++i) {
    pRings[i] = new RING(i, MGB_CloneObject(pRing), MGB_FindObject(pScene, "%s", RingNames[i]));
    MGB_Attach(pRoots[0], pRings[i]);
  }
  iNumActiveRings = 0;
  // 8.
  InitParticles();
  // 9, 10.
  InitJunk();
  bPlayedSound = 0;
}

void MINIGAME::InitScene() {
  // 1. The arena, and its collision mesh, never drawn.
  pScene = LoadObject(BMG25_DATA_SCENE + 1, 1);
  MGB_Attach(pRoots[0], pScene);
  if (pScene) pScene->Transform.Scale(1.5f);
  pCollision = Kept(MGB_FindObject(pScene, "collision"));
  PoseInWorld(pScene);
  if (pCollision) {
    pCollision->SetRender(0);
    // The queries add the mesh's own transform to the one on the stack.
    JUX::MATRIX local = pCollision->Transform;
    local.FullInvert();
    // What remains is the transform of everything above the mesh: with a parent scale S and own
    // move T, S*T times the inverse of T is S, and the query then applies T once, not twice. The
    // 1.5 scale must be set before the pose, or it would be missing here.
    mCollisionPlace = *pCollision->GetWorldTransform() * local;
  }
  // 2. The octopus in the middle, turning once in thirty seconds.
  pOctopus = LoadObject(BMG25_DATA_OCTOPUS + 1, 0);
  MGB_Attach(pRoots[0], pOctopus);
  if (pOctopus) pOctopus->Transform.Scale(1.5f);
  pOctopusAnim = MGB_NewModelAnim(pOctopus, 1);
  MGB_Attach(pRoots[0], pOctopusAnim);
  pOctopusAnim->SwitchToTrack(0, 0.25f);
  // 3. The opening in the surface sorts behind the other see-through layers.
  if (JUX::OBJECT* hole = MGB_FindObject(pScene, "t_hole")) hole->ZSortBias = 2000.0f;
}

void MINIGAME::InitArrows() {
  // 4. An arrow on each marker round the wall, pointing to the middle.
  JUX::OBJECT* arrow = LoadObject(BMG25_DATA_ARROW + 1, 0);
  MGB_Attach(pDummy, arrow);
  JUX::OBJECT* markers[kArrows] = {};
  for (int i = 0; i < kArrows; ++i) markers[i] = Kept(MGB_FindObject(pScene, "%s", ArrowNames[i]));
  for (const char* name : RingNames) Kept(MGB_FindObject(pScene, "%s", name));
  PoseInWorld(pScene);
  for (int i = 0; i < kArrows; ++i) {
    if (!markers[i] || !arrow) continue;
    JUX::OBJECT* copy = MGB_CloneObject(arrow);
    if (!MGB_Attach(markers[i], copy)) continue;
    const JUX::VECTOR3 at = MGB_WorldPosition(markers[i]);
    // The angle of the marker's place points outward from the middle; half a turn more points the
    // arrow inward.
    copy->Transform.RotateZ(GetZAngle(at.x, at.y) + MGB_PI);
    pArrowAnims[i] = MGB_NewModelAnim(copy, 1);
    MGB_Attach(pRoots[0], pArrowAnims[i]);
    pArrowAnims[i]->SwitchToTrack(0, 0.1f + JUX::RandomF(0.025f));
  }
}

void MINIGAME::InitParticles() {
  JUX::OBJECT* bubble = LoadObject(BMG25_DATA_BUBBLE + 1, 0);
  JUX::OBJECT* silt = LoadObject(BMG25_DATA_SILT + 1, 0);
  MGB_Attach(pDummy, bubble);
  MGB_Attach(pDummy, silt);
  // Clears all kinds, JUNK included, so InitJunk has to fill that one afterwards.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.98f;
  score.fScaleSpeed = 1.5f;
  score.fScaleMin = 0.3f;
  score.fScaleMax = 0.5f;
  score.ScaleBehaviour = CLP_UPDOWNR;
  score.fAlphaSpeed = 1.0f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 25);
  score.fScaleStart = 0.3f;
  score.fAlphaStart = 0.4f;

  CLP_TYPE& b = ParTypes[BUBBLE];
  b.pModel = bubble;
  b.fTimeToLive = 3.0f;
  b.bUseSplines = 1;
  b.vSplineRandomLimit = JUX::VECTOR3(6, 6, 2);
  b.fTimeBetweenSplinePoints = 0.5f;
  b.vStartBaseVel = JUX::VECTOR3(0, 0, 10);
  b.vStartBaseAccel = JUX::VECTOR3(0, 0, 50);
  b.fScaleStart = 0.2f;
  b.fInitScaleRandomLimit = 0.15f;
  b.iFlags[0] = 0;
  // The wobble needs the bubble's starting scale in fFlags[0]. DUDE::Bubbles writes it after
  // Spawn, once the random scale is known; with 0 there the shape would stay still.
  b.Callback = Callback_BUBBLE;

  CLP_TYPE& s = ParTypes[SILT];
  s.pModel = silt;
  s.fDragMultiplier = 0.99f;
  s.fScaleSpeed = 1.0f;
  s.fAlphaSpeed = -0.4f;
  s.InitPosDistribution = CLP_BOX;
  s.vInitPosRandomLimit = JUX::VECTOR3(15, 15, 5);
  // Replaced by DUDE::HitArena before it spawns silt, with the diver's velocity plus 45 upwards.
  s.vStartBaseVel = JUX::VECTOR3(0, 0, 20);
  s.InitVelDistribution = CLP_BOX;
  s.vInitVelRandomLimit = JUX::VECTOR3(21, 21, 6);
  s.vStartBaseAccel = JUX::VECTOR3(0, 0, -2);
  s.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  s.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 4, 0);
  s.fScaleStart = 2.0f;
  s.fInitScaleRandomLimit = 0.1f;
  s.fAlphaStart = 0.95f;
  s.fInitAlphaRandomLimit = 0.05f;

  CLP_TYPE& puff = ParTypes[PUFFSILT];
  puff.pModel = silt;
  puff.fDragMultiplier = 0.97f;
  puff.fScaleSpeed = 1.25f;
  puff.fAlphaSpeed = -0.2f;
  puff.InitPosDistribution = CLP_BOX;
  puff.vInitPosRandomLimit = JUX::VECTOR3(10, 10, 10);
  puff.vStartBaseVel = JUX::VECTOR3(0, 0, 150);
  puff.InitVelDistribution = CLP_BOX;
  puff.vInitVelRandomLimit = JUX::VECTOR3(40, 40, 75);
  puff.vStartBaseAccel = JUX::VECTOR3(0, 0, -2);
  puff.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  puff.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 4, 0);
  puff.fScaleStart = 2.0f;
  puff.fInitScaleRandomLimit = 0.3f;
  puff.fAlphaStart = 0.95f;
  puff.fInitAlphaRandomLimit = 0.05f;
}

void MINIGAME::InitJunk() {
  // 9. Each player's junk lives in his own view only.
  for (int i = 0; i < kPlayers; ++i) {
    if (pPool && pExRoots[i]) {
      pExParticles[i] = new CLP_MANAGER(pPool);
      *pExRoots[i] += pExParticles[i];
    }
    pJunk[i] = LoadObject(JunkModels[i], 0);
    MGB_Attach(pDummy, pJunk[i]);
  }
  // 10.
  CLP_TYPE& j = ParTypes[JUNK];
  j.InitPosDistribution = CLP_BOX;
  j.vInitPosRandomLimit = JUX::VECTOR3(100, 100, 100);
  j.vStartBaseVel = JUX::VECTOR3(0, 0, -5);
  j.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  j.vInitSpinRandomLimit = JUX::VECTOR3(0, JUX::RandomFS(MGB_PI / 2), 0);
  j.fScaleStart = 0.5f;
  j.fInitScaleRandomLimit = 0.25f;
  j.fAlphaStart = 0.01f;
  j.Callback = Callback_JUNK;
  // Reset before the first spawns, which SpawnJunk counts. These 20 per player are not held to
  // kMaxJunk; DUDE::Junk tests that limit itself.
  iNumSpawned = iNumKilled = 0;
  for (int i = 0; i < kPlayers; ++i)
    for (int k = 0; k < 20; ++k) SpawnJunk(i, pDude[i] ? pDude[i]->vPosition : JUX::VECTOR3(0, 0, 0));
}

CLP_PARTICLE* MINIGAME::SpawnJunk(int player, JUX::VECTOR3 at) {
  ParTypes[JUNK].pModel = pJunk[JUX::Random(kJunkModels)];
  if (player < 0 || player >= kPlayers || !pExParticles[player]) return nullptr;
  CLP_PARTICLE* p = pExParticles[player]->Spawn(ParTypes[JUNK], at, 1);
  if (!p) return nullptr;
  // Counted only when a particle was really made, so that the difference from iNumKilled stays the
  // live count. The player's number in iFlags[0] lets Callback_JUNK find the diver to measure
  // from.
  ++iNumSpawned;
  p->iFlags[0] = player;
  return p;
}

// Takes each junk manager off its root before deleting it, ahead of the base class's own Unload,
// and nulls the pointer so a second call skips it.
void MINIGAME::Unload() {
  for (int i = 0; i < kPlayers; ++i) {
    if (!pExParticles[i]) continue;
    if (pExRoots[i]) *pExRoots[i] -= pExParticles[i];
    pExParticles[i]->Delete();
    pExParticles[i] = nullptr;
  }
  MINIGAME_BASE::Unload();
}

// Sweeps a sphere of kBodyRadius along the line; nonzero means a hit. Divers use it to stop at
// walls, the computer player to find a clear line to a hoop. Without a mesh it reports no hit, so
// neither is blocked.
int MINIGAME::SweepArena(JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::COLLIDE* hit) {
  if (!pCollision || !hit) return 0;
  MGB_TRANSFORMSCOPE scope(mCollisionPlace);
  return JUX::Collide_SphereModel(&from, &to, kBodyRadius, pCollision, hit);
}

void MINIGAME::RaiseRings() {
  while (iNumActiveRings < kRaisedRings) {
    // Eight active of sixteen leave free ones to draw; without any (a
    // tentacle that never sank) there is nothing to raise.
    int free = 0;
    for (const RING* r : pRings) free += r && r->eState == RS_NULL;
    if (!free) return;
    // The draw is repeated until it lands on a sunken tentacle; the count above guarantees that
    // there is one to find.
    RING* r = pRings[JUX::Random(kRings)];
    if (!r || r->eState != RS_NULL) continue;
    r->eState = RS_RISING;
    if (r->pAnim) r->pAnim->SwitchToTrack(0, 1.0f);
    if (pParticles[0]) pParticles[0]->Spawn(ParTypes[PUFFSILT], r->vPosition - JUX::VECTOR3(0, 0, 50), 15);
    ++iNumActiveRings;
  }
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  if (!bPlayedSound) {
    PlaySoundLoop(BMG25A_AUDIO_AMBIENT, 1.0f, 1.0f);
    bPlayedSound = 1;
  }
  // 3.
  RaiseRings();
  // 4.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // After the divers, so that the hoops meet noses already placed for this frame.
  for (RING* r : pRings)
    if (r) r->Move(dt);
  // 5.
  for (CLANIM* a : pArrowAnims)
    if (a) a->Update(dt);
  if (eState == MGB_STATE_PLAYING)
    for (CLP_MANAGER* m : pExParticles)
      if (m) m->Move(dt);
  // 6.
  if (pOctopusAnim) pOctopusAnim->Update(dt);
  if (pOctopus) pOctopus->Transform.RotateZ(dt * 0.20943952f);
}

void Callback_BUBBLE(CLP_PARTICLE* p, float dt) {
  // A wobble: the bubble flattens and stretches in turn.
  const float b = p->fFlags[0];
  // The step grows with b, so all sizes wobble at one pace. For b = 0.2 and equal x and z, x
  // reaches 0.28 after about 0.08 seconds; then z climbs from 0.12 to 0.28 in about 0.16. The sum
  // of x and z stays the same.
  const float k = b * dt * 5.0f;
  if (p->iFlags[0] == 1) {
    p->vScale.x -= k;
    p->vScale.z += k;
    if (p->vScale.z > 1.4f * b) p->iFlags[0] = 0;
  } else {
    p->vScale.x += k;
    p->vScale.z -= k;
    if (p->vScale.x > 1.4f * b) p->iFlags[0] = 1;
  }
  p->MoveBasedOnType(dt);
}

void Callback_JUNK(CLP_PARTICLE* p, float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int player = p->iFlags[0];
  const DUDE* d = mg && player >= 0 && player < kPlayers ? mg->pDude[player] : nullptr;
  // Junk that lost its diver goes the way of junk left far behind.
  const float d2 = d ? (p->vPosition - d->vPosition).Length2() : 1e30f;
  // The limit is 300 units, squared. Counting the kill makes room under kMaxJunk for DUDE::Junk to
  // spawn more.
  if (d2 > 90000.0f) {
    p->Kill();
    if (mg) ++mg->iNumKilled;
    return;
  }
  // Fades with the squared distance: 0.35 at the diver, about 0.18 at 150 units and 0.01 from 210
  // on, so junk is all but invisible before it is killed.
  p->fAlpha = MGB_Clamp(0.35f - 0.34f * d2 / 44100.0f, 0.01f, 0.35f);
  p->MoveBasedOnType(dt);
}

}  // namespace MINIGAME_MG25
