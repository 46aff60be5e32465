/*
 * Builds the game and steps it. Init reads the tuning numbers, loads the scene and then builds
 * players, wheels, score texts, props and fog in an order where later parts take pointers or
 * places from earlier ones: players are given their wheels, cones stand at their wheel's target,
 * fog starts from the wheels' places. Move advances the players before the wheels, so a wheel has
 * had its button and lever before it moves. While the wheels come to rest at the start, the clock
 * is held. Fog is steered particle by particle in FogCallback, which judges positions in the
 * world.
 */
#include "MG29/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG29/Dude.h"
#include "MG29/wheel.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG29 {

namespace {
constexpr int kSetupDraws = 10;
constexpr float kFogDelay = 0.75f;
constexpr float kFogFallAccel = -3.26667f;
constexpr float kFogFloor = -100.0f;
constexpr int kGhosts = 600;
}  // namespace

// ---------------------------------------------------------------- set-ups

int WheelSetupTooGood(const sWheelSetup* setup) {
  for (int k = 1; k < kSockets; ++k)
    if (setup->InitSockets[k] != setup->InitSockets[0]) return 0;
  return 1;
}

// All five sockets match in one draw out of 5 * 5 * 5 * 5 = 625 on average. Should all ten draws
// match, the last one is kept.
void RandomizeWheelSetup(sWheelSetup* setup) {
  for (int n = 0; n < kSetupDraws; ++n) {
    for (eLIGHT& l : setup->InitSockets) l = static_cast<eLIGHT>(JUX::Random(kColours));
    if (!WheelSetupTooGood(setup)) return;
  }
}

void MINIGAME::InitializeWheelSetups(int randomize) {
  if (!randomize) return;
  for (sWheelSetup& s : mWheelSetups) RandomizeWheelSetup(&s);
}

// Ties are gathered in one pass: a higher value empties the list, an equal one joins it. With
// values 5, 9, 9, 3 and wheel 3 excluded, wheel 0 enters first, wheel 1 replaces it, wheel 2
// joins, and one of those two is drawn. The count test lets the first valid wheel in whatever its
// value, so a wheel worth 0 can still be returned. An exclude outside 0 to 3 leaves no wheel out.
CWheel* MINIGAME::EvaluateAllWheelsForBestScore(int exclude, int withTime) {
  int value[kWheels] = {};
  for (int w = 0; w < kWheels; ++w) value[w] = mpWheel[w] ? mpWheel[w]->EvaluateForBestScore(withTime) : 0;
  int best = 0, count = 0;
  CWheel* tied[kWheels] = {};
  for (int w = 0; w < kWheels; ++w) {
    if (w == exclude || !mpWheel[w] || !mpWheel[w]->mValid) continue;
    if (count == 0 || value[w] > best) {
      best = value[w];
      count = 0;
    }
    if (value[w] == best) tied[count++] = mpWheel[w];
  }
  return count > 0 ? tied[JUX::Random(count)] : nullptr;
}

// ---------------------------------------------------------------- fog

int DetermineParticleIndex(CLP_PARTICLE* p) {
  // A particle's position is relative to its manager, so the manager's place is added before the
  // sides are judged. The result is odd just when x is above 0 and z is not 0, which is the bit
  // FogCallback tests; an x of exactly 0 gives an even result and so drifts left.
  JUX::VECTOR3 at = p->vPosition;
  if (p->pMyManager) at += MGB_WorldPosition(p->pMyManager);
  if (at.x > 0.0f && at.z > 0.0f) return 1;
  if (at.x < 0.0f && at.z < 0.0f) return 2;
  if (at.x > 0.0f && at.z < 0.0f) return 3;
  return 0;
}

void FogCallback(CLP_PARTICLE* p, float dt) {
  // It drifts outward from the middle, falls off the platform's edge and is
  // gone well below it.
  if (p->fFlags[0] == 0.0f) {
    // The flag doubles as the mark that this is done: it becomes 1 or -1, so the velocity is
    // turned once only. Fog starts with an x speed around 3, which a puff on the left has flipped
    // to around -3.
    const float s = DetermineParticleIndex(p) & 1 ? 1.0f : -1.0f;
    p->vVelocity.x *= s;
    p->fFlags[0] = s;
  }
  JUX::VECTOR3 at = p->vPosition;
  if (p->pMyManager) at += MGB_WorldPosition(p->pMyManager);
  // The pull is set, not added, so repeating it on each frame past the edge does not build it up.
  if (std::fabs(at.x) > gPLATFORM_EDGE) p->vAccel.z = kFogFallAccel;
  if (at.z < kFogFloor) {
    p->Kill();
    return;
  }
  p->MoveBasedOnType(dt);
}

// ---------------------------------------------------------------- the game

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 29, BMG29_Ptr, BMG29_Procs, BMG29A_Ptr, BMG29A_Procs);
  iSecondsLong = gameTime;
  iNumOmniLights = kWheels;  // one coloured light at each wheel's pointer
}

// Parameters 0 to 6 are the wildcard weights in the order ANY to SWAP, cut to whole numbers; the
// cycle rates and timing numbers follow from 7 on.
void MINIGAME::ReadTuning() {
  int sum = 0;
  for (int i = 0; i < kWildCards; ++i) {
    gWildCardProbabilityTable[i] = static_cast<int>(GetParam(i));
    sum += gWildCardProbabilityTable[i];
  }
  gWildCardProbabilityCount = sum > 0 ? sum : 1;
  gSTART_LIGHT_CYCLE_RATE = GetParam(7);
  gEND_LIGHT_CYCLE_RATE = GetParam(8);
  gLIGHT_CYCLE_TIME_RANGE = GetParam(9);
  gWHEEL_REVOLUTION_TIME = GetParam(10);
  gMaxTimingScore = static_cast<int>(GetParam(11));
  gMinTimingScore = static_cast<int>(GetParam(12));
  gTimingLength = GetParam(13);
}

// Finds a numbered place in the scene and makes its world transform current. The transform is
// added if the node has none, then the whole scene is posed under an identity parent to fill it
// in. It returns null when the scene has no such node, and the callers then leave the position as
// it was.
JUX::OBJECT* MINIGAME::PosedNode(const char* format, int i) {
  JUX::OBJECT* node = MGB_FindObject(pScene, format, i);
  if (!node) return nullptr;
  if (!node->GetWorldTransform()) node->AddWorldTransform();
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  pScene->Pose();
  return node;
}

void MINIGAME::InitPlayers() {
  for (int i = 0; i < kWheels; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG29_DATA_C0, MGB_FIGURE_PLAIN), iCharacter[i]);
    *pRoots[0] += pDude[i];
    if (JUX::OBJECT* place = PosedNode("character%02d", i)) {
      pDude[i]->vPosition = place->GetWorldTransform()->GetTranslation();
      pDude[i]->vRotation = place->GetWorldTransform()->GetRotation();
    }
    pDude[i]->Place();
  }
}

// The wheel prototype has to be loaded before it is cloned, and the set-ups are drawn before
// GetNewWheelSetup asks for one. The place is stored twice because InitFog later works from
// mvOriginalPosition, whatever has happened to mvPosition.
void MINIGAME::InitWheels() {
  // 4.
  mpWheelData = MGB_LoadPrototypeObject(this, BMG29_DATA_WHEEL);
  mpButtonData = MGB_LoadPrototypeObject(this, BMG29_DATA_BUTTON);
  mpTargetData = MGB_LoadPrototypeObject(this, BMG29_DATA_TARGET);
  mpLightConeData = MGB_LoadPrototypeObject(this, BMG29_DATA_CONE);
  mpFxFlash = MGB_LoadPrototype(this, BMG29_DATA_FXHIT);
  for (int l = 0; l < MAX_MG29LIGHTS; ++l) mpLightData[l] = MGB_LoadPrototypeObject(this, BMG29_DATA_LIGHT00 + l);
  // 5, 6.
  for (int w = 0; w < kWheels; ++w) {
    mpWheel[w] = new CWheel(w, MGB_CloneObject(mpWheelData, 1), gBaseAngles[w]);
    *pRoots[0] += mpWheel[w];
    pDude[w]->mpWheel = mpWheel[w];
  }
  InitializeWheelSetups(1);
  // 7.
  for (int w = 0; w < kWheels; ++w) {
    CWheel* wheel = mpWheel[w];
    if (JUX::OBJECT* place = PosedNode("wheel_%02d", w)) {
      wheel->mvRotation = place->GetWorldTransform()->GetRotation();
      wheel->mvPosition = wheel->mvOriginalPosition = place->GetWorldTransform()->GetTranslation();
      wheel->Transform.SetRotation(wheel->mvRotation);
      wheel->Transform.SetTranslation(wheel->mvPosition);
    }
    if (JUX::OBJECT* score = PosedNode("score_%02d", w)) wheel->mvScorePosition = score->GetWorldTransform()->GetTranslation();
    wheel->GetNewWheelSetup(0);
  }
}

// Each wheel gets two strings: the first grey and slightly larger (0.27), the second in the
// character's colour (0.25). Both are turned a quarter circle about x. Without CL_GameInfo there
// are no strings and the pointers stay as they were.
void MINIGAME::InitScoreTexts() {
  for (int w = 0; w < kWheels; ++w) {
    const JUX::VECTOR3 c = GetCharacterColor(iCharacter[w]);
    for (int t = 0; t < 2; ++t) {
      CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(128, nullptr) : nullptr;
      if (!s) continue;
      *pRoots[0] += s;
      mpWheel[w]->fsScoreText[t] = s;
      if (t == 0)
        s->SetColorScale(0.8f, 0.8f, 0.8f, 1.0f);
      else
        s->SetColorScale(c.x, c.y, c.z, 1.0f);
      s->SetShadow(1, 0, 0, 0, 0);
      s->Transform.SetIdentity();
      s->Transform.SetScale(t == 0 ? 0.27f : 0.25f);
      s->Transform.RotateX(MGB_HALFPI);
    }
    mpWheel[w]->SetScorePosition(0);
  }
}

void MINIGAME::InitProps() {
  JUX::NODE* root = pRoots[0];
  for (int b = 0; b < kWheels; ++b) {
    // 9.
    CButton* button = new CButton(b, mpWheel[b]);
    *root += button;
    mpButton[b] = mpWheel[b]->mpButton = button;
    if (JUX::OBJECT* place = PosedNode("button%02d", b)) button->mvPosition = place->GetWorldTransform()->GetTranslation();
    button->Move1(0);
    // 10.
    for (int t = 0; t < 2; ++t) {
      CTarget* target = new CTarget(t, mpWheel[b]);
      *root += target;
      mpWheel[b]->mpTarget[t] = target;
      target->Move(0, 1);
    }
    // 11.
    CLightCone* cone = new CLightCone(b, mpWheel[b]);
    *root += cone;
    mpLightCone[b] = cone;
    // The cone copies the place of target 0, so the targets must have been made and moved once
    // before this.
    cone->mvPosition = mpWheel[b]->mpTarget[0]->mvPosition;
    cone->Move(0);
  }
  // 12.
  pSceneAnim = MGB_NewModelAnim(pScene, 1);
  *root += pSceneAnim;
  pSceneAnim->SwitchToTrack(0, 0.25f);
  pSceneAnim->Update(0.0f);
}

void MINIGAME::InitFog() {
  JUX::NODE* root = pRoots[0];
  // 13.
  CLP_TYPE& fog = ParTypes[FOG];
  // ParTypes outlives a single play, so the entry goes back to its defaults before the fields are
  // set.
  fog = CLP_TYPE();
  fog.pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT));
  if (fog.pModel) SetObjectColorFromRGBA(fog.pModel, 1, 1, 1, 1);
  fog.Callback = FogCallback;
  fog.ScaleBehaviour = fog.AlphaBehaviour = CLP_UPDOWNR;
  fog.fScaleStart = 1.4f;
  fog.fInitScaleRandomLimit = 0.3f;
  fog.fScaleMin = 1.1f;
  fog.fScaleMax = 1.7f;
  fog.fScaleSpeed = 0.1f;
  fog.fAlphaStart = 0.08f;
  fog.fInitAlphaRandomLimit = 0.02f;
  fog.fAlphaMin = 0.06f;
  fog.fAlphaMax = 0.15f;
  fog.fAlphaSpeed = 0.03f;
  fog.bKillOnBadAlpha = 1;
  fog.InitPosDistribution = CLP_BOX;
  fog.vInitPosRandomLimit = JUX::VECTOR3(0, 10, 3);
  fog.InitVelDistribution = CLP_BOX;
  fog.vStartBaseVel = JUX::VECTOR3(3, 0, 0);
  fog.vInitVelRandomLimit = JUX::VECTOR3(1.5f, 0, 0);
  fog.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  fog.vInitSpinRandomLimit = JUX::VECTOR3(0, 0.610865f, 0);
  fog.fZSortBias = -6001.0f;
  // 14. Switched off and on, so that each blower's first puff comes after
  // its own start delay.
  for (int e = 0; e < kWheels; ++e) {
    CLP_EMITTER* blower = new CLP_EMITTER;
    blower->UsePool(pPool);
    JUX::VECTOR3 offset = gFOG_EMITTER_OFFSET;
    // Wheels 1 and 3 use the mirrored offset, -25 in x instead of 25.
    if (e & 1) offset.x = -offset.x;
    blower->Setup(fog, offset, kFogDelay);
    // Spreads the first puffs: the delay lies between 0.75 s and about -0.05 s, so the four
    // blowers do not start together.
    blower->fEmitDelayStart = kFogDelay - JUX::LooksRandomF(0.8f);
    blower->fEmitDelayRandom = 1.0f;
    blower->SetActive(0);
    blower->SetActive(1);
    pFogBlower[e] = blower;
    // A scene without the wheel's place blows from where the wheel stands.
    if (!MGB_Attach(MGB_FindObject(pScene, "wheel_%02d", e), blower)) {
      blower->Transform.SetTranslation(mpWheel[e]->mvOriginalPosition);
      *root += blower;
    }
  }
  // 15. A row of fog along each platform.
  const int n = static_cast<int>(gPLATFORM_EDGE / 3.0f - 1.0f);
  // n is 96 / 3 - 1 = 31 puffs for each wheel. The manager has room for 33 each, 132 in all.
  pTempParticles = new CLP_MANAGER((n + 2) * kWheels);
  *root += pTempParticles;
  for (int w = 0; w < kWheels; ++w) {
    JUX::VECTOR3 at = mpWheel[w]->mvOriginalPosition + gFOG_EMITTER_OFFSET;
    // The loop steps by 3 before each spawn, so even wheels get puffs from x = 6 to 96 and odd
    // ones from -90 to 0, one row on either side of the middle.
    at.x = (w & 1) ? -gPLATFORM_EDGE + 3.0f : 3.0f;
    for (int i = 0; i < n; ++i) {
      at.x += 3.0f;
      pTempParticles->Spawn(fog, at, 1);
    }
  }
}

void MINIGAME::InitGhosts() {
  CLP_TYPE& g = ParTypes[GHOST_PAR];
  g = CLP_TYPE();
  g.pModel = MGB_LoadPrototypeObject(this, BMG29_DATA_CONE);
  if (g.pModel) SetObjectColorFromRGBA(g.pModel, 1, 1, 1, 1);
  g.vStartBaseRot = JUX::VECTOR3(-MGB_HALFPI, 0, 0);
  g.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  g.vStartBaseSpin = JUX::VECTOR3(0, 2.0944f, 0);
  g.vInitSpinRandomLimit = JUX::VECTOR3(0, 0.436332f, 0);
  g.vStartBaseVel = JUX::VECTOR3(0, -40, 0);
  g.InitVelDistribution = CLP_BOX;
  g.vInitVelRandomLimit = JUX::VECTOR3(0, 5, 0);
  g.fAlphaStart = 0.3f;
  g.fInitAlphaRandomLimit = 0.03f;
  // Fading from 0.3 at 0.75 a second takes about 0.4 s. At a speed of 40 a ghost covers some 16
  // units in that time, then is killed as its alpha runs out.
  g.fAlphaSpeed = 0.75f;
  g.AlphaBehaviour = CLP_DOWN;
  g.fAlphaMax = 0.3f;
  g.fAlphaMin = 0.0f;
  g.bKillOnBadAlpha = 1;
  g.fScaleStart = 0.45f;
  g.fInitScaleRandomLimit = 0.1f;
  g.fScaleMin = 0.35f;
  g.fScaleMax = 0.55f;
  g.fScaleSpeed = 0.1f;
  g.ScaleBehaviour = CLP_UPDOWNR;
  pGhostParticles = new CLP_MANAGER(kGhosts);
  *pRoots[0] += pGhostParticles;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1, 2.
  ReadTuning();
  pScene = LoadObject(BMG29_DATA_SCENE + 1, 0);
  if (!pScene) pScene = new JUX::OBJECT;  // nothing to look up, but a place for the rest
  *root += pScene;
  // 3 to 11.
  InitPlayers();
  InitWheels();
  InitScoreTexts();
  InitProps();
  // 12 to 16.
  InitFog();
  InitGhosts();
  {
    // Everything hung on the root is posed once from identity, before the wheels take their first
    // step of 0 seconds below.
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    for (JUX::NODE* n = root->Child(); n; n = n->Sibling()) n->Pose();
  }
  // 17.
  bInPrestartAnimation = 1;
  for (CWheel* w : mpWheel) w->Move(0, 0, 0.0f);
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // UpdateGameState runs in every state. Players, wheels, fog and the scene's animation advance
  // only while playing, and stand still otherwise.
  if (eState != MGB_STATE_PLAYING) return;
  // 2. The clock stands still until every wheel rests.
  if (bInPrestartAnimation) {
    int resting = 1;
    for (CWheel* w : mpWheel) resting = resting && w->mState == WS_STATIONARY;
    if (resting) {
      bInPrestartAnimation = 0;
      PlaySound(BMG29A_AUDIO_SCORE, 1.0f, 1.0f);
    }
    // The timer is given dt back on every frame of the opening, including the one on which the
    // last wheel comes to rest. The sound plays on that frame alone, because the flag is cleared
    // with it.
    fGameTimer += dt;
  }
  // 3, 4.
  for (DUDE* d : pDude) d->Move(dt);
  for (int w = 0; w < kWheels; ++w) {
    mpWheel[w]->Move(0, 0, dt);
    mpLightCone[w]->Move(dt);
  }
  // 5.
  for (CLP_EMITTER* e : pFogBlower)
    if (e) e->Move(dt);
  if (pTempParticles) pTempParticles->Move(dt);
  if (pGhostParticles) pGhostParticles->Move(dt);
  if (pSceneAnim) pSceneAnim->Update(dt);
}

}  // namespace MINIGAME_MG29
