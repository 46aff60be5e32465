/*
 * Builds the warehouse and then runs it frame by frame. Init loads the models first, because later
 * steps look up dummies and collision nodes inside them, then places the props and creates the
 * players and buckets. During play, Move advances the overlays, players, buckets and animations.
 * Collision model i and the prop that carries it share one numbering, which the ray tests for line
 * of sight and paint balls walk in order. The HUD clones are kept by pointer here, and
 * FreeOverlays takes them down.
 */
#include "MG09/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "MG09/Dude.h"
#include "MG09/PowerUp.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG09 {

namespace {
// The mask keeps the player number within 0 to 3, and a character that is not playable becomes 0.
// BuildPlayer adds the result to archive member numbers, so it must stay in range.
int Character(const MINIGAME* mg, int p) {
  const int c = mg->iCharacter[p & 3];
  return MGB_IsPlayable(c) ? c : 0;
}

JUX::NODE* HudLayer() { return CL_HudManager ? CL_HudManager->ObjectsBehindScores : nullptr; }

void Hide(JUX::NODE* n) {
  if (n) n->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}
}  // namespace

// After Unload the overlay pointers are null, so this second pass finds nothing to delete.
MINIGAME::~MINIGAME() { FreeOverlays(); }

// The HUD's icons and overlays are clones of this game's prototypes: they
// leave the HUD before the archives that hold their data are released.
void MINIGAME::Unload() {
  FreeOverlays();
  MINIGAME_BASE::Unload();
}

void MINIGAME::FreeOverlays() {
  JUX::NODE* hud = HudLayer();
  for (int i = 0; i < 4; ++i) {
    // Holds the addresses of the pointers rather than their values, so that the loop below can
    // clear the members themselves.
    JUX::OBJECT** overlays[kMaxAmmo + 1];
    overlays[0] = &pHitScreen[i];
    for (int j = 0; j < kMaxAmmo; ++j) overlays[j + 1] = &pPaintBallScreen[i][j];
    for (JUX::OBJECT** o : overlays) {
      if (!*o) continue;
      // Detached before it is deleted, so that the HUD layer is not left with a child that is
      // gone.
      if (hud) *hud -= *o;
      (*o)->Delete();
      *o = nullptr;
    }
  }
}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 9, BMG09_Ptr, BMG09_Procs, BMG09A_Ptr, BMG09A_Procs);
  for (float& f : fFarClips) f = 1000.0f;
  iSecondsLong = 120;
  fShadowZHeight = 0.5f;
}

JUX::OBJECT* MINIGAME::LoadIntoScene(int member, int shared) {
  // Member constants count from zero and LoadObject from one, hence the step up. The archive may
  // lack the model, so callers must expect null.
  JUX::OBJECT* o = LoadObject(member + 1, shared);
  if (o && pRoots[0]) *pRoots[0] += o;
  return o;
}

// Needs pRoots[0], which Init has checked before it gets here. With randomStart the time is drawn
// from the length of track 0, so props sharing a model do not sway in step; the update by zero
// seconds applies that time without advancing it.
CLANIM* MINIGAME::Animate(JUX::OBJECT* obj, float speed, int randomStart) {
  if (!obj) return nullptr;
  CLANIM* a = MGB_NewModelAnim(obj, 1);
  *pRoots[0] += a;
  a->SwitchToTrack(0, speed);
  if (randomStart && a->fEndTimes && a->iNumTracks > 0) a->fTime = JUX::RandomF(a->fEndTimes[0]);
  a->Update(0.0f);
  return a;
}

// The numbers must match the order in which Init fills pSceneCollision, or a model would be tested
// with another prop's transform.
JUX::OBJECT* MINIGAME::PropOf(int i) const {
  if (i >= 0 && i < kAnimatedBoxSets) return pBox[i];
  switch (i) {
    case 15: return pCar;
    case 16: return pCarBlanket;
    case 17: return pForkLift;
    default: return nullptr;
  }
}

JUX::NODE* MINIGAME::PropModel(int i, int paint) const {
  if (i < 0 || i >= kProps) return nullptr;
  // There is no fallback to the ordinary model: if the paint model is null, ForEachProp skips this
  // prop for paint balls.
  if (paint && i == 7) return pSpecialBoxCollision;
  if (paint && i == 11) return pSpecialBoxCollision2;
  return pSceneCollision[i];
}

// The start point is also the centre of the cull. The lowest number wins, not the nearest hit: if
// the segment crosses props 3 and 9, the answer is 3 even when 9 is closer.
int MINIGAME::RayProps(JUX::VECTOR3 from, JUX::VECTOR3 to, int paint, JUX::COLLIDE* hit) const {
  return ForEachProp(from, paint, [&](int, JUX::NODE* model) { return JUX::Collide_RayModel(&from, &to, model, hit); });
}

int MINIGAME::InLineOfSight(JUX::VECTOR3 from, JUX::VECTOR3 to) const {
  JUX::COLLIDE hit;
  // Zero is a valid prop number, so a clear view is a negative result and not a zero one.
  return RayProps(from, to, 0, &hit) < 0;
}

void MINIGAME::ShowHit(int p, int shooter) {
  if (p < 0 || p > 3) return;
  if (pHitScreen[p]) SetObjectToCharacterColor(pHitScreen[p], Character(this, shooter));
  // Move turns this second into opacity at 0.7 per second left: 0.7 at first, 0.35 after half a
  // second, then nothing.
  fHitScreenTimer[p] = 1.0f;
}

void MINIGAME::ShowAmmo(int p, int count) {
  if (p < 0 || p > 3) return;
  for (int j = 0; j < kMaxAmmo; ++j)
    if (pPaintBallScreen[p][j]) pPaintBallScreen[p][j]->SetRender(j < count);
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  // Everything below relies on this test; Animate and BuildPlayer use the root without checking it
  // again.
  if (!root) return;
  // 1.
  pScene = LoadIntoScene(BMG09_DATA_SCENE, 1);
  JUX::NODE* slingLong = MGB_LoadPrototype(this, BMG09_DATA_SLINGSHOT);
  JUX::NODE* slingShort = MGB_LoadPrototype(this, BMG09_DATA_SLINGSHORT);
  pPaintBallModel = MGB_LoadPrototype(this, BMG09_DATA_PAINTBALL);
  JUX::NODE* icon = MGB_LoadPrototype(this, BMG09_DATA_PAINTBALLSCREEN);
  JUX::NODE* overlay = MGB_LoadPrototype(this, BMG09_DATA_HITSCREEN);
  pTargetModel = MGB_LoadPrototype(this, BMG09_DATA_TARGET);
  // 2.
  pCar = LoadIntoScene(BMG09_DATA_CAR, 0);
  pCarShadow = LoadIntoScene(BMG09_DATA_CARSHADOW, 0);
  pCarBlanket = LoadIntoScene(BMG09_DATA_CARBLANKET, 0);
  pForkSiren = LoadIntoScene(BMG09_DATA_LIFTSIREN, 0);
  pForkLift = LoadIntoScene(BMG09_DATA_FORKLIFT, 0);
  pForkLiftShadow = LoadIntoScene(BMG09_DATA_FORKLIFTSHADOW, 0);
  pForkCrateShadow = LoadIntoScene(BMG09_DATA_FORKCRATESHADOW, 0);
  pVug = LoadIntoScene(BMG09_DATA_VUG, 0);
  if (pVug) {
    pAnimVug = MGB_NewModelAnim(pVug, 1);
    *root += pAnimVug;
    pAnimVug->SwitchToTrack(0, 0.8f);
    pAnimVug->Update(0.0f);
  }
  vVugRot = JUX::VECTOR3(0, 0, 0);
  if (pVug) pVug->Transform.SetRotation(vVugRot);
  fVugRotateTimer = JUX::RandomF(2.0f);
  // The draw spans 120 degrees and 60 are taken off, so 0 gives -60 degrees and a draw of 60
  // degrees gives straight ahead.
  fVugTargetRotate = JUX::RandomF(2.0943952f) - 1.0471976f;
  // 3.
  for (int k = 0; k < 3; ++k) {
    if (k <= 1) pWallSiren[k] = LoadIntoScene(BMG09_DATA_WALLSIREN, 0);
    pLamp[k] = LoadIntoScene(BMG09_DATA_LAMP, 0);
  }
  // 4. A way point the warehouse lacks stays at the centre of the floor.
  for (int n = 1; n <= kWayPoints; ++n) {
    // Single digits carry a leading zero in the scene's names: 9 looks for Dummy_AI_09, 10 for
    // Dummy_AI_10.
    JUX::OBJECT* d = MGB_FindObject(pScene, n <= 9 ? "Dummy_AI_0%d" : "Dummy_AI_%d", n);
    vAIPos[n - 1] = d ? d->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
    vAIPos[n - 1].z = 0.0f;
  }
  // 5.
  pConveyor = MGB_FindObject(pScene, "conveyor_belt");
  // 6.
  for (int i = 0; i < kBoxSets; ++i) {
    // Two parallel tables describe a box set: boxesPos names the dummy it stands on, boxes the
    // model it uses.
    const int at = boxesPos[i];
    JUX::OBJECT* dummy = MGB_FindObject(pScene, at <= 9 ? "BoxSet0%d_dummy" : "BoxSet%d_dummy", at);
    // The table already counts from one and LoadIntoScene adds one, so one comes off here: an
    // entry of 5 passes 4 and loads 5.
    pBox[i] = LoadIntoScene(boxes[i] - 1, 1);
    if (!pBox[i]) continue;
    if (dummy) pBox[i]->Transform.SetTranslation(dummy->Transform.GetTranslation());
    // Sets from here on are scenery only. They get a model and a place but no animation and no
    // entry in the collision table, whose next numbers belong to the car, blanket and forklift.
    if (i >= kAnimatedBoxSets) continue;
    pAnimBoxes[i] = Animate(pBox[i], 0.75f, 1);
    pSceneCollision[i] = MGB_FindNode(pBox[i], "collision");
    if (i == 11) {
      JUX::OBJECT* pc = MGB_FindObject(pBox[i], "pcollision");
      if (pc) pc->Transform.Scale(1.0f, 1.1f, 1.0f);
      pSpecialBoxCollision2 = pc;
    }
    if (i == 7) pSpecialBoxCollision = MGB_FindNode(pBox[i], "collision_pb");
  }
  // 7.
  PlaceProps();
  // 8.
  pSceneCollision[15] = MGB_FindNode(pCar, "collision");
  pSceneCollision[16] = MGB_FindNode(pCarBlanket, "collision");
  pSceneCollision[17] = MGB_FindNode(pForkLift, "collision");
  pSceneCollision[kWallProp] = MGB_FindNode(pScene, "collision_wall");
  pCarPaintBall = MGB_FindNode(pCar, "pcollision");
  pCarBlanketPaintBall = MGB_FindNode(pCarBlanket, "pcollision");
  pConveyorCollision = MGB_FindNode(pScene, "conveyor_col");
  // Hidden only after the lookups are done. The nodes are there to be tested by rays, which reach
  // them through the table, not to be seen.
  for (JUX::NODE* n : pSceneCollision) Hide(n);
  for (JUX::NODE* n : {pSpecialBoxCollision, pSpecialBoxCollision2, pCarPaintBall, pCarBlanketPaintBall,
                       pConveyorCollision})
    Hide(n);
  // 9.
  pAnimForkSiren = Animate(pForkSiren, 1.5f, 1);
  for (int k = 0; k < 3; ++k) {
    if (k <= 1) pAnimSiren[k] = Animate(pWallSiren[k], 1.5f, 1);
    if (pLamp[k]) pLamp[k]->Transform.Scale(1.5f, 1.5f, 1.5f);
    pAnim[k] = Animate(pLamp[k], 1.0f, 1);
  }
  pAnimCar = Animate(pCarShadow, 0.75f, 1);
  pAnimForkShadow = Animate(pForkLiftShadow, 0.75f, 1);
  pAnimCrateShadow = Animate(pForkCrateShadow, 0.75f, 1);
  // 10.
  for (int i = 0; i < 4; ++i) BuildPlayer(i, slingLong, slingShort, icon, overlay);
  // 11.
  JUX::NODE* bucket = MGB_LoadPrototype(this, BMG09_DATA_BUCKET);
  JUX::NODE* ball = MGB_LoadPrototype(this, BMG09_DATA_BUCKETBALL);
  for (int k = 0; k < kBuckets; ++k) {
    // The constructor looks up its place in pScene through the live game, so the scene must be
    // loaded by now. Bucket and balls are separate clones, since they are hidden, faded and moved
    // one bucket at a time.
    pPowerUp[k] = new POWERUP(k, MGB_CloneInHolder(bucket), MGB_CloneInHolder(ball), MGB_CloneInHolder(ball), MGB_CloneInHolder(ball));
    *root += pPowerUp[k];
  }
  // 12.
  InitParticles();
}

void MINIGAME::PlaceProps() {
  // The offset is subtracted: the forklift's (0, 10, 0) puts it at y 40 when its dummy is at 50. A
  // missing prop or dummy leaves the prop where it was loaded.
  auto at = [&](JUX::OBJECT* prop, const char* dummy, JUX::VECTOR3 offset = JUX::VECTOR3(0, 0, 0)) {
    JUX::OBJECT* d = MGB_FindObject(pScene, "%s", dummy);
    if (prop && d) prop->Transform.SetTranslation(d->Transform.GetTranslation() - offset);
  };
  at(pCar, "car_dummy");
  at(pCarShadow, "car_dummy");
  at(pCarBlanket, "blanket_dummy");
  at(pForkLift, "Forklift", JUX::VECTOR3(0, 10, 0));
  at(pLamp[0], "Dummy_Lamp01");
  at(pLamp[1], "Dummy_Lamp02");
  at(pLamp[2], "Dummy_Lamp03");
  at(pWallSiren[0], "Siren_Left");
  at(pWallSiren[1], "Siren_Right");
  // The forklift's siren and Vug ride on the forklift: placed from its posed
  // tree.
  JUX::OBJECT* lift = MGB_FindObject(pForkLift, "Lift_Siren");
  JUX::OBJECT* seat = MGB_FindObject(pForkLift, "vug_dummy");
  // The order counts: the forklift is already in place, the two nodes get a world transform, Pose
  // works it out, and only then are the positions read.
  for (JUX::OBJECT* o : {lift, seat})
    if (o) o->AddWorldTransform();
  pRoots[0]->Pose();
  if (pForkSiren && lift) pForkSiren->Transform.SetTranslation(MGB_WorldPosition(lift));
  if (pVug && seat) pVug->Transform.SetTranslation(MGB_WorldPosition(seat));
}

void MINIGAME::BuildPlayer(int i, JUX::NODE* slingLong, JUX::NODE* slingShort, JUX::NODE* icon,
                           JUX::NODE* overlay) {
  const int c = Character(this, i);
  // The long and short models lie in the archive in character order, so the same c picks both, and
  // it picks the HUD colour too.
  pDude[i] = new DUDE(i, LoadObject(BMG09_DATA_C0 + c + 1, 0), LoadObject(BMG09_DATA_C0S + c + 1, 0),
                      MGB_CloneInHolder(slingLong), MGB_CloneInHolder(slingShort), LoadObject(BMG09_DATA_HITSPARK + 1, 0));
  *pRoots[0] += pDude[i];
  JUX::NODE* hud = HudLayer();
  for (int j = 0; j < kMaxAmmo; ++j) {
    JUX::OBJECT* o = MGB_CloneInHolder(icon);
    o->Transform.SetScale(1.5f, 1.5f, 1.0f);
    o->Transform.SetTranslation(SCREEN_PAINTBALL_POS[i][j]);
    if (hud) *hud += o;
    SetObjectToCharacterColor(o, c);
    pPaintBallScreen[i][j] = o;
  }
  JUX::OBJECT* h = MGB_CloneInHolder(overlay);
  h->Transform.SetTranslation(HIT_SCREEN_OVERLAY_POS[i]);
  if (hud) *hud += h;
  SetObjectToCharacterColor(h, c);
  SetObjectAlpha(h, 0.0f);
  pHitScreen[i] = h;
  // A negative timer means no hit is showing; Move clamps the resulting opacity to zero.
  fHitScreenTimer[i] = -1.0f;
}

// Vug looks about: every 0 to 2 s a new heading within 60 degrees either
// side, reached by easing three per cent of the rest of the turn per 1/60 s.
void MINIGAME::TurnVug(float dt) {
  fVugRotateTimer -= dt;
  if (fVugRotateTimer < 0.0f) {
    fVugRotateTimer = JUX::RandomF(2.0f);
    fVugTargetRotate = JUX::RandomF(2.0943952f) - 1.0471976f;
    if (pAnimVug) pAnimVug->fSpeed = JUX::RandomF(0.5f) + 0.5f;
  }
  vVugRot.z = MGB_WrapTwoPi(vVugRot.z);
  // At 1/60 s the factor is 0.03, so a gap of 1 radian closes by 0.03; at 1/30 s it is 0.06. Above
  // about 0.56 s the factor passes 1 and the turn would overshoot.
  vVugRot.z += SignedAngleDiff(vVugRot.z, fVugTargetRotate) * 0.03f * 60.0f * dt;
  if (pVug) pVug->Transform.SetRotation(vVugRot);
  if (pAnimVug) pAnimVug->Update(dt);
}

// The belt's texture slides one texture width per second.
void MINIGAME::ScrollConveyor(float dt) {
  if (!pConveyor) return;
  JUX::MATRIX m = pConveyor->GetTextureMatrix();
  // The offset stays between 0 and 1: 0.010 less 0.016 is -0.006, which wraps to 0.994. One wrap
  // is enough for frames of up to a second.
  float u = m(3, 0) - dt;
  if (u < 0.0f) u += 1.0f;
  m(3, 0) = u;
  pConveyor->SetTextureMatrix(m);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  // The state is updated first and may change there. Outside play the rest is skipped, so fades,
  // refills and animations stand still.
  if (eState != MGB_STATE_PLAYING) return;
  for (int i = 0; i < 4; ++i) {
    fHitScreenTimer[i] -= dt;
    const float a = 0.7f * fHitScreenTimer[i];
    if (pHitScreen[i]) SetObjectAlpha(pHitScreen[i], a < 0.0f ? 0.0f : (a > 0.7f ? 0.7f : a));
    if (pDude[i]) pDude[i]->Move(dt);
  }
  // After the players, so that a bucket measures its distance to where they stand in this frame.
  for (POWERUP* b : pPowerUp)
    if (b) b->Move(dt);
  TurnVug(dt);
  for (CLANIM* a : {pAnimSiren[0], pAnimSiren[1], pAnim[0], pAnim[1], pAnim[2]})
    if (a) a->Update(dt);
  for (CLANIM* a : pAnimBoxes)
    if (a) a->Update(dt);
  for (CLANIM* a : {pAnimCar, pAnimForkSiren, pAnimForkShadow, pAnimCrateShadow})
    if (a) a->Update(dt);
  ScrollConveyor(dt);
}

}  // namespace MINIGAME_MG09
