// The pond's scene, its buoys, hazards and wave fronts, and the particle
// kinds, as the game builds them while its pages show.
#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Chop.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG28 {

namespace {

// Adds storage for a world transform where the object has none, so that a later pose leaves a
// matrix that can be read. Null passes through, which lets callers wrap MGB_FindObject directly.
JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  return o;
}

// Poses the node with an identity matrix as its parent, so the kept world transforms below it are
// filled in before the first frame. Call it after Kept and before reading a world position. The
// scope ends with the function and takes its matrix off again.
void PoseInWorld(JUX::NODE* n) {
  if (!n) return;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  n->Pose();
}

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 28, BMG28_Ptr, BMG28_Procs, BMG28A_Ptr, BMG28A_Procs);
  iSecondsLong = 90;
}

// The order matters. InitHazards searches pScene, which InitScene loads, and InitBuoys writes to
// the boats, so pDude has to be filled before it. The alphas set further down replace the ones
// InitHazards gave, so both hazards begin invisible.
void MINIGAME::Init() {
  InitScene();
  InitHazards();
  // 6, 7. The buoy's prototype; the boats.
  JUX::OBJECT* buoy = LoadObject(BMG28_DATA_BUOY + 1, 0);
  MGB_Attach(pDummy, buoy);
  for (int i = 0; i < kPlayers; ++i) {
    const int c = iCharacter[i];
    JUX::OBJECT* boat = MGB_IsPlayable(c) ? LoadObject(BMG28_DATA_BOAT0 + c + 1, 0) : nullptr;
    JUX::OBJECT* arrow = MGB_IsPlayable(c) ? LoadObject(BMG28_DATA_ARROW0 + c + 1, 0) : nullptr;
    // A slot without a playable character still gets a DUDE, built with a null boat and arrow, so
    // all four pDude entries are set.
    pDude[i] = new DUDE(i, boat, arrow);
    MGB_Attach(pRoots[0], pDude[i]);
  }
  // 8, 9.
  InitBuoys(buoy);
  // 10.
  InitParticles();
  // 11. Both hazards start off.
  fSlideTimer = fFaucetSin = fFaucetTimer = 0.0f;
  bFaucetOn = 0;
  // A random limit between 3 and 12, drawn separately from the whirlpool's so that the two hazards
  // do not share one rhythm.
  fFaucetTimeMax = 3.0f + JUX::RandomF(9.0f);
  fFaucetPower = 0.0f;
  if (pFaucetWater) SetObjectAlpha(pFaucetWater, 0.0f);
  fFaucetFXTimer = 0.0f;
  bWhirlpoolOn = 0;
  fWhirlpoolTimer = 0.0f;
  fWhirlpoolTimeMax = 3.0f + JUX::RandomF(9.0f);
  fWhirlpoolPower = fWhirlpoolRot = fWhirlParticleTimer = 0.0f;
  if (pWhirlpoolTop) SetObjectAlpha(pWhirlpoolTop, 0.0f);
  if (pWhirlpoolBase) SetObjectAlpha(pWhirlpoolBase, 0.0f);
  // 12. The wave fronts' pool.
  JUX::OBJECT* chop = LoadObject(BMG28_DATA_CHOP + 1, 0);
  MGB_Attach(pDummy, chop);
  for (int i = 0; i < kChops; ++i) {
    pChops[i] = new CHOP(i, MGB_CloneObject(chop, 1));
    MGB_Attach(pRoots[0], pChops[i]);
  }
  // 13.
  fChopSpawnDelay = 1.0f + JUX::RandomF(0.1f);
  fWhitewaterTimer = 0.0f;
}

void MINIGAME::InitScene() {
  JUX::NODE* root = pRoots[0];
  // 1.
  pScene = LoadObject(BMG28_DATA_SCENE + 1, 1);
  MGB_Attach(root, pScene);
  JUX::OBJECT* layers = LoadObject(BMG28_DATA_WATERLAYER + 1, 0);
  MGB_Attach(root, layers);
  // 2. The shore, never drawn; the foam along it pulses.
  pCollision = Kept(MGB_FindObject(pScene, "master_d"));
  PoseInWorld(pScene);
  if (pCollision) {
    pCollision->SetRender(0);
    // The queries add the mesh's own transform to the one on the stack.
    JUX::MATRIX local = pCollision->Transform;
    local.FullInvert();
    // World is parent times local, so multiplying by the inverted local leaves the parent's place.
    // With a parent at x 10 and the mesh at x 3 inside it, the world x is 13 and the stored x is
    // 10; storing 13 would make SweepShore test the shore at 16. The inversion works on a copy, so
    // the mesh itself stays put.
    mCollisionPlace = *pCollision->GetWorldTransform() * local;
  }
  pRipples = MGB_FindObject(pScene, "wake");
  fRippleSin = 0.0f;
  // This is 0.125, the value MoveRipples gives at phase zero, so the foam does not jump on its
  // first frame.
  if (pRipples) SetObjectAlpha(pRipples, 0.05f + 0.15f * 0.5f);
  // 3. The water, three see-through layers in a fixed order.
  const float bias[3] = {2000.0f, 4000.0f, 6000.0f};
  for (int n = 0; n < 3; ++n) {
    pWaters[n] = MGB_FindObject(layers, "water%02d", n);
    // The names run from water00 to water02. A missing layer stays null and is skipped here and in
    // MoveWaters.
    if (pWaters[n]) pWaters[n]->ZSortBias = bias[n];
  }
  if (pWaters[1]) SetObjectAlpha(pWaters[1], 0.3f);
  if (pWaters[2]) SetObjectAlpha(pWaters[2], 0.25f);
}

void MINIGAME::InitHazards() {
  JUX::NODE* root = pRoots[0];
  // 4. The faucet, its water under its mouth and in the mouth's reflection.
  pFaucet = MGB_FindObject(pScene, "faucet_main");
  pFaucetDummy = Kept(MGB_FindObject(pScene, "d_faucet"));
  pFaucetWater = LoadObject(BMG28_DATA_FAUCETWATER + 1, 0);
  if (pFaucetWater) {
    SetObjectAlpha(pFaucetWater, 0.35f);
    pFaucetWater->AddWorldTransform();
    pFaucetWater->ZSortBias = -1000.0f;
    // If the scene has no mouth, pDummy takes the water so that it still has a parent. The next
    // attach puts the same object under the reflection as well, so one alpha change shows in both
    // places.
    if (!MGB_Attach(pFaucetDummy, pFaucetWater)) MGB_Attach(pDummy, pFaucetWater);
    MGB_Attach(MGB_FindObject(pScene, "d_faucet_ref"), pFaucetWater);
  }
  if (JUX::OBJECT* ref = MGB_FindObject(pScene, "ref")) {
    SetObjectAlpha(ref, 0.15f);
    ref->ZSortBias = 3000.0f;
  }
  // 5. The whirlpool: its funnel follows the middle of its spinning base.
  pWhirlpoolTop = LoadObject(BMG28_DATA_WHIRLPOOL + 1, 0);
  pWhirlpoolBase = LoadObject(BMG28_DATA_WHIRLPOOLBASE + 1, 0);
  if (pWhirlpoolBase) pWhirlpoolBase->ZSortBias = 7000.0f;
  JUX::OBJECT* place = Kept(MGB_FindObject(pScene, "whirlpool"));
  pTopHook = Kept(MGB_FindObject(pWhirlpoolBase, "d_wpool"));
  // This pose gives the marker its world position. The base is not under root yet, so its hook is
  // not covered and needs a pose of its own later.
  PoseInWorld(root);
  if (pWhirlpoolTop) pWhirlpoolTop->Transform.Scale(1.25f);
  MGB_Attach(root, pWhirlpoolTop);
  MGB_Attach(root, pWhirlpoolBase);
  WhirlpoolPos = MGB_WorldPosition(place);
  if (pWhirlpoolBase) {
    pWhirlpoolBase->Transform.SetTranslation(WhirlpoolPos);
    PoseInWorld(pWhirlpoolBase);
  }
  // The hook hangs from the base, so its world position is right only once the base stands at
  // WhirlpoolPos and has been posed.
  if (pWhirlpoolTop) pWhirlpoolTop->Transform.SetTranslation(MGB_WorldPosition(pTopHook, WhirlpoolPos));
  pWhirlParticles = new CLP_MANAGER(150);
  if (!MGB_Attach(pWhirlpoolTop, pWhirlParticles)) MGB_Attach(root, pWhirlParticles);
}

void MINIGAME::InitBuoys(JUX::OBJECT* buoy) {
  // 8.
  JUX::OBJECT* sticks[kBuoys] = {};
  for (int i = 0; i < kBuoys; ++i) sticks[i] = Kept(MGB_FindObject(pScene, "%s", BuoyNames[i]));
  PoseInWorld(pScene);
  JUX::OBJECT* dark = LoadObject(BMG28_DATA_DEADSIREN + 1, 0);
  MGB_Attach(pDummy, dark);
  JUX::OBJECT* lights[kPlayers] = {};
  for (int j = 0; j < kPlayers; ++j) {
    const int c = iCharacter[j];
    lights[j] = MGB_IsPlayable(c) ? LoadObject(BMG28_DATA_SIREN0 + c + 1, 0) : nullptr;
    MGB_Attach(pDummy, lights[j]);
  }
  for (int i = 0; i < kBuoys; ++i) {
    // 9.1.
    JUX::OBJECT* b = MGB_CloneInHolder(buoy);
    pBuoys[i] = b;
    MGB_Attach(pRoots[0], b);
    b->AddWorldTransform();
    pBuoyParticles[i] = new CLP_MANAGER(20);
    *b += pBuoyParticles[i];
    // 9.2. One resting height for all five.
    const JUX::VECTOR3 at = MGB_WorldPosition(sticks[i]);
    // Each pass overwrites the height, so the last stick's z is the one that stays, and MoveBuoys
    // bobs all the buoys around it.
    BUOY_HEIGHT = at.z;
    // 9.3. Any heading, a tilt of up to 15 degrees.
    const float heading = JUX::RandomFS(MGB_PI);
    const float tilt = JUX::RandomFS(0.261799f);
    // The angles are kept beside the matrix because MoveBuoys rebuilds the matrix from them, tilt
    // first and heading second. Using the same order here keeps the buoy from jumping on its first
    // frame.
    vBuoyRots[i] = JUX::VECTOR3(tilt, 0, heading);
    b->Transform.SetIdentity();
    b->Transform.RotateX(tilt);
    b->Transform.RotateZ(heading);
    b->Transform.SetTranslation(at);
    vBuoyRotVels[i] = JUX::VECTOR3(0, 0, 0);
    fBuoySins[i] = JUX::RandomF(MGB_PI);
    // 9.4.
    pBuoyBots[i] = MGB_FindObject(b, "ref");
    if (pBuoyBots[i]) {
      SetObjectAlpha(pBuoyBots[i], 0.35f);
      pBuoyBots[i]->ZSortBias = 3000.0f;
    }
    JUX::OBJECT* holders[2] = {MGB_FindObject(b, "d_siren"), MGB_FindObject(b, "d_siren_ref")};
    if (holders[1]) holders[1]->Transform.RotateZ(MGB_PI);
    // 9.5. The dark light, one node on the buoy and in its reflection.
    pDeadSirens[i] = MGB_CloneObject(dark);
    if (pDeadSirens[i]) {
      for (JUX::OBJECT* h : holders) MGB_Attach(h, pDeadSirens[i]);
      // With neither holder present the clone has no parent and its count is 0, so pDummy takes
      // it.
      if (pDeadSirens[i]->GetRefCount() == 0) MGB_Attach(pDummy, pDeadSirens[i]);
      pDeadSirens[i]->SetRender(0);
    }
    // 9.6. Each player's light, turning; backwards in the reflection.
    for (int j = 0; j < kPlayers; ++j) {
      // Drawn outside the inner loop so that both copies turn at the same rate: 4.2 gives 4.2 on
      // the buoy and -4.2 in the reflection.
      const float s = 4.0f + JUX::RandomF(0.5f);
      for (int k = 0; k < 2; ++k) {
        JUX::OBJECT* light = holders[k] ? MGB_CloneObject(lights[j]) : nullptr;
        // This fails for a missing holder or for the null light of an unused player. The entries
        // then stay null, and ShowBuoyLights and MoveBuoys skip them.
        if (!MGB_Attach(holders[k], light)) continue;
        light->SetRender(0);
        pBuoySirens[i][j][k] = light;
        CLANIM* a = MGB_NewModelAnim(light, 1);
        *holders[k] += a;
        a->SwitchToTrack(0, k == 0 ? s : -s);
        pBuoySirenAnims[i][j][k] = a;
      }
    }
  }
  // 9.7. Player i's light on buoy i; buoy 4 dark.
  for (int i = 0; i < kBuoys; ++i) {
    // The pairing is stored twice, buoy to player here and player to buoy in iTargetGate, and the
    // two have to agree. Buoys 0 to 3 get owners 0 to 3, and buoy 4 gets -1, which ShowBuoyLights
    // treats as dark.
    iGateBelongsTo[i] = i < kPlayers ? i : -1;
    if (i < kPlayers && pDude[i]) pDude[i]->iTargetGate = i;
    ShowBuoyLights(i);
  }
}

void MINIGAME::InitParticles() {
  // ParTypes lives outside the game object, so without this reset, values from an earlier game
  // could remain in fields that are not set below.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  auto model = [&](int member) {
    JUX::OBJECT* o = LoadObject(member + 1, 0);
    MGB_Attach(pDummy, o);
    return o;
  };
  pFoam = GetParticleObject(BPARTMGS_PARTICLES_SMOKEHARD);
  MGB_Attach(pDummy, pFoam);
  JUX::OBJECT* splash = model(BMG28_DATA_SPLASH);
  JUX::OBJECT* splashA = model(BMG28_DATA_SPLASHA);
  JUX::OBJECT* water = model(BMG28_DATA_FAUCETWATER);
  JUX::OBJECT* ring = model(BMG28_DATA_RING);
  const JUX::VECTOR3 aboutY(0, MGB_PI, 0);

  CLP_TYPE& score = ParTypes[SCORE];
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 100);
  score.fDragMultiplier = 0.99f;
  score.ScaleBehaviour = CLP_UPDOWNR;
  score.fScaleStart = 0.5f;
  score.fScaleMin = 0.5f;
  score.fScaleMax = 1.0f;
  score.fScaleSpeed = 1.5f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaStart = 0.4f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.fAlphaSpeed = 1.0f;

  CLP_TYPE& fm = ParTypes[FAUCET_MIST];
  fm.pModel = pFoam;
  fm.InitPosDistribution = CLP_BOX;
  fm.vInitPosRandomLimit = JUX::VECTOR3(8, 8, 5);
  fm.vStartBaseVel = JUX::VECTOR3(0, 0, 6);
  fm.InitVelDistribution = CLP_RADIAL;
  fm.fMinVelRandom = 10.0f;
  fm.fMaxVelRandom = 15.0f;
  fm.vStartBaseAccel = JUX::VECTOR3(0, 0, -3);
  fm.fAlphaStart = 0.5f;
  // Starting at 0.5 and losing 0.5 per second, the mist is gone after one second, by which time it
  // has grown from about 0.8 to 1.6.
  fm.fAlphaSpeed = -0.5f;
  fm.fScaleStart = 0.8f;
  fm.fInitScaleRandomLimit = 0.25f;
  fm.fScaleSpeed = 0.8f;
  fm.vInitRotRandomLimit = aboutY;
  fm.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);
  fm.vColors[0] = JUX::VECTOR3(0.6f, 0.6f, 0.6f);
  fm.bColorShift = 1;
  fm.ColorRandomBehaviour = CLP_BRIGHTNESS;
  fm.fInitColorRandomLimit = 0.1f;
  fm.fZSortBias = -1000.0f;

  CLP_TYPE& be = ParTypes[BOAT_ENGINE];
  be.pModel = splash;
  // The callback takes over the particle's step, so it calls MoveBasedOnType itself and then ends
  // a drop that falls below the water. The fade alone would end it after about half a second.
  be.Callback = Callback_BOAT_ENGINE;
  be.InitPosDistribution = CLP_SPHERE;
  be.fMaxPosRandom = 5.0f;
  be.InitVelDistribution = CLP_SPHERE;
  be.fMinVelRandom = 8.0f;
  be.fMaxVelRandom = 12.0f;
  be.vStartBaseAccel = JUX::VECTOR3(0, 0, -100);
  be.fDragMultiplier = 0.98f;
  be.fAlphaStart = 1.0f;
  be.fInitAlphaRandomLimit = 0.2f;
  be.fAlphaSpeed = -2.0f;
  be.fScaleStart = 0.75f;
  be.fInitScaleRandomLimit = 0.1f;
  be.fScaleSpeed = 1.0f;
  be.vInitRotRandomLimit = aboutY;
  be.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);
  be.vColors[0] = JUX::VECTOR3(0.9f, 0.9f, 0.9f);
  be.vColors[1] = JUX::VECTOR3(1, 1, 1);
  be.bColorShift = be.bColorCircle = be.bStartOnRandomColor = 1;
  be.fTimeBetweenColors = 0.2f;
  be.ColorRandomBehaviour = CLP_BRIGHTNESS;
  be.fInitColorRandomLimit = 0.1f;
  be.fZSortBias = -1000.0f;

  CLP_TYPE& cm = ParTypes[CHOP_MIST];
  cm.pModel = pFoam;
  cm.InitPosDistribution = CLP_SPHERE;
  cm.fMaxPosRandom = 5.0f;
  cm.fDragMultiplier = 0.995f;
  cm.fAlphaStart = 0.16f;
  cm.fAlphaSpeed = -0.12f;
  cm.fScaleStart = 0.7f;
  cm.fInitScaleRandomLimit = 0.25f;
  cm.fScaleSpeed = 0.5f;
  cm.vInitRotRandomLimit = aboutY;
  cm.vInitSpinRandomLimit = aboutY;
  cm.vColors[0] = JUX::VECTOR3(0.9f, 0.9f, 0.9f);
  cm.bColorShift = 1;
  cm.ColorRandomBehaviour = CLP_BRIGHTNESS;
  cm.fInitColorRandomLimit = 0.2f;
  cm.fZSortBias = -1000.0f;

  CLP_TYPE& boom = ParTypes[CHOP_BOOM];
  boom.pModel = splashA;
  boom.Callback = Callback_CHOP_BOOM;
  boom.InitPosDistribution = CLP_SPHERE;
  boom.fMaxPosRandom = 10.0f;
  boom.InitVelDistribution = CLP_SPHERE;
  boom.fMinVelRandom = 10.0f;
  boom.fMaxVelRandom = 15.0f;
  boom.vStartBaseAccel = JUX::VECTOR3(0, 0, -125);
  boom.fDragMultiplier = 0.99f;
  boom.fAlphaStart = 0.75f;
  boom.fInitAlphaRandomLimit = 0.1f;
  boom.fAlphaSpeed = -0.4f;
  boom.fScaleStart = 0.5f;
  boom.fInitScaleRandomLimit = 0.2f;
  boom.fScaleSpeed = 0.5f;

  CLP_TYPE& r = ParTypes[RING];
  r.pModel = ring;
  r.fAlphaStart = 0.08f;
  r.fAlphaSpeed = -0.04f;
  r.fScaleStart = 1.0f;
  r.fScaleSpeed = 1.0f;
  r.fZSortBias = -1000.0f;

  CLP_TYPE& fw = ParTypes[FAUCET_WATER];
  fw.pModel = water;
  fw.InitVelDistribution = CLP_RING;
  fw.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 1);
  fw.fMinVelRandom = 9.0f;
  fw.fMaxVelRandom = 11.0f;
  fw.fAlphaStart = 0.5f;
  fw.fAlphaSpeed = -1.5f;
  fw.fTextureSlideSpeedY = 1.0f;

  // In this kind vColors[0] is not a tint: Callback_BOAT_WAKE reads it as the base velocity, and
  // iFlags[0] as the player whose boat the wake follows. That is why no colour and no colour shift
  // are set here.
  CLP_TYPE& wake = ParTypes[BOAT_WAKE];
  wake.pModel = model(BMG28_DATA_BIGWAKE);
  wake.Callback = Callback_BOAT_WAKE;
  wake.fAlphaStart = 0.8f;
  wake.fAlphaSpeed = -1.3f;
  wake.fInitScaleRandomLimit = 0.2f;
  wake.fScaleSpeed = 1.2f;

  CLP_TYPE& wm = ParTypes[WHIRLPOOL_MIST];
  wm.pModel = pFoam;
  wm.InitPosDistribution = CLP_RING;
  wm.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  wm.fMinPosRandom = 35.0f;
  wm.fMaxPosRandom = 45.0f;
  wm.InitVelDistribution = CLP_SPHERECONVERGE;
  wm.fMinVelRandom = 60.0f;
  wm.fMaxVelRandom = 70.0f;
  wm.vStartBaseAccel = JUX::VECTOR3(0, 0, -100);
  wm.fDragMultiplier = 0.98f;
  wm.AlphaBehaviour = CLP_UPDOWN;
  wm.fAlphaStart = 0.01f;
  wm.fAlphaMin = 0.0f;
  wm.fAlphaMax = 0.35f;
  wm.fAlphaSpeed = 0.7f;
  wm.fScaleStart = 2.0f;
  wm.fInitScaleRandomLimit = 0.5f;
  wm.fScaleSpeed = 2.0f;
  wm.vColors[0] = JUX::VECTOR3(0.8f, 0.8f, 0.8f);
  wm.vColors[1] = JUX::VECTOR3(0.9f, 0.9f, 0.9f);
  wm.bColorShift = wm.bColorCircle = wm.bStartOnRandomColor = 1;
  wm.fTimeBetweenColors = 0.2f;
  wm.ColorRandomBehaviour = CLP_BRIGHTNESS;
  wm.fInitColorRandomLimit = 0.1f;
  wm.fZSortBias = 1000.0f;

  CLP_TYPE& br = ParTypes[BUOY_RING];
  br.pModel = ring;
  br.fAlphaStart = 0.2f;
  br.fAlphaSpeed = -0.07f;
  br.fScaleStart = 0.75f;
  br.fScaleSpeed = 1.1f;
  br.fZSortBias = -1000.0f;

  JUX::OBJECT* ripple = model(BMG28_DATA_WAVERIPPLE);
  CLP_TYPE& wf = ParTypes[WAVE_WAKE_FRONT];
  wf.pModel = ripple;
  wf.AlphaBehaviour = CLP_UPDOWN;
  wf.fAlphaStart = 0.01f;
  wf.fAlphaMin = 0.01f;
  wf.fAlphaMax = 0.6f;
  // The alpha takes about 0.3 seconds to climb to 0.6 and as long to fall again, while the ripple
  // shrinks from 2 to about 1.6.
  wf.fAlphaSpeed = 2.0f;
  wf.fScaleStart = 2.0f;
  wf.fInitScaleRandomLimit = 0.3f;
  wf.fScaleSpeed = -0.75f;
  wf.vInitRotRandomLimit = JUX::VECTOR3(0, 0, 0.261799f);

  CLP_TYPE& wb = ParTypes[WAVE_WAKE_BACK];
  wb.pModel = ripple;
  wb.InitVelDistribution = CLP_BOX;
  wb.vInitVelRandomLimit = JUX::VECTOR3(8, 8, 0);
  wb.fDragMultiplier = 0.99f;
  wb.fAlphaStart = 0.1f;
  wb.fAlphaSpeed = -0.08f;
  wb.fScaleStart = 1.5f;
  wb.fInitScaleRandomLimit = 0.5f;
  wb.fScaleSpeed = 0.8f;
  wb.vInitRotRandomLimit = JUX::VECTOR3(0, 0, 0.174533f);

  CLP_TYPE& fr = ParTypes[FAUCET_RING];
  fr.pModel = ring;
  fr.fAlphaStart = 0.2f;
  fr.fAlphaSpeed = -0.2f;
  fr.fScaleStart = 2.0f;
  fr.fInitScaleRandomLimit = 1.5f;
  fr.fScaleSpeed = 4.0f;
  fr.fZSortBias = -1000.0f;

  CLP_TYPE& wr = ParTypes[WHIRLPOOL_RING];
  wr.pModel = ring;
  wr.AlphaBehaviour = CLP_UPDOWN;
  wr.fAlphaStart = 0.001f;
  wr.fAlphaMin = 0.0f;
  wr.fAlphaMax = 0.05f;
  wr.fAlphaSpeed = 0.1f;
  wr.fScaleStart = 15.0f;
  wr.fInitScaleRandomLimit = 2.0f;
  // Size and alpha are matched. A ring of scale 15 closes to nothing in one second, and its alpha
  // needs about half a second to reach 0.05 and half a second to return to 0. Changing one rate
  // alone would leave a visible ring at zero size or make it vanish early.
  wr.fScaleSpeed = -15.0f;
  wr.fZSortBias = -1000.0f;

  // Moves the opposite way to WHIRLPOOL_RING: it starts small and grows by 2 per second, so these
  // rings spread outward instead of closing in.
  CLP_TYPE& wd = ParTypes[WHIRLPOOL_RING_DYING];
  wd.pModel = ring;
  wd.AlphaBehaviour = CLP_UPDOWN;
  wd.fAlphaStart = 0.05f;
  wd.fAlphaMin = 0.0f;
  wd.fAlphaMax = 0.07f;
  wd.fAlphaSpeed = 0.04f;
  wd.fScaleStart = 1.0f;
  wd.fInitScaleRandomLimit = 0.5f;
  wd.fScaleSpeed = 2.0f;
  wd.fZSortBias = -1000.0f;

  CLP_TYPE& tr = ParTypes[TARGET_RING];
  tr.pModel = ring;
  // Start alpha, start scale and colours are not set here and keep CLP_TYPE's defaults unless they
  // are filled in before a spawn. The colour shift is already on for a colour given that way.
  tr.SpawnBehaviour = CLP_DELAYED;
  tr.fAlphaSpeed = -1.0f;
  tr.fScaleSpeed = 4.0f;
  tr.bColorShift = 1;
  tr.fZSortBias = -1000.0f;

  // The base velocity and rotation are left out because MoveWhitewater writes them into this
  // shared type before each spawn.
  CLP_TYPE& ww = ParTypes[WHITEWATER];
  ww.pModel = model(BMG28_DATA_WHITEWATER);
  ww.AlphaBehaviour = CLP_UPDOWN;
  ww.fAlphaStart = 0.01f;
  ww.fAlphaMin = 0.0f;
  ww.fAlphaMax = 0.075f;
  ww.fAlphaSpeed = 0.075f;
  ww.fScaleStart = 10.0f;
  ww.fInitScaleRandomLimit = 1.0f;
}

}  // namespace MINIGAME_MG28
