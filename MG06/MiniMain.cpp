/*
 * Builds the scene, the players with their fish, the crabs and the particle kinds, then drives
 * them frame by frame. Move updates the game state first and goes no further unless the game is
 * playing; after that come players and fish, crabs, blinking corners and water. The particle kinds
 * in ParTypes are shared and changeable: the callbacks here and the fish write to a kind just
 * before spawning from it, so its settings are not constant during play.
 */
#include "MG06/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG06/Crab.h"
#include "MG06/Dude.h"
#include "MG06/Grouper.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG06 {

namespace {

const JUX::VECTOR3 kPostRings[4][2] = {{{-52, 126, 9}, {-128, 50, 9}},
                                       {{50, 126, 9}, {128, 48, 9}},
                                       {{-53, -127, 9}, {-130, -52, 9}},
                                       {{50, -127, 9}, {130, -52, 9}}};
const char* const kCornerNames[4] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};

// Particle velocities are per 1/60 s, accelerations per (1/60 s) squared.
JUX::VECTOR3 PerFrame(float x, float y, float z) { return JUX::VECTOR3(x, y, z) / 60.0f; }
JUX::VECTOR3 PerFrame2(float x, float y, float z) { return JUX::VECTOR3(x, y, z) / 3600.0f; }

void Colour(CLP_TYPE& t, JUX::VECTOR3 c, float spread) {
  t.vColors[0] = c;
  t.bColorShift = 1;
  t.ColorRandomBehaviour = CLP_RANDOM;
  t.fInitColorRandomLimit = spread;
}

void Ring(CLP_TYPE& t, float a, float b) {
  t.InitPosDistribution = CLP_RING;
  t.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  t.fMinPosRandom = a;
  t.fMaxPosRandom = b;
}

void Radial(CLP_TYPE& t, float a, float b, JUX::VECTOR3 limit) {
  t.InitVelDistribution = CLP_RADIAL;
  t.fMinVelRandom = a / 60.0f;
  t.fMaxVelRandom = b / 60.0f;
  t.vInitVelRandomLimit = limit / 60.0f;
}

// A falling drop of slime that leaves its mark where it lands.
void SlimeDrop(CLP_TYPE& t, float alphaSpeed) {
  // Serves both SPITTLE_SPLASH and DRIBBLE. SplashCallback measures either drop against the start
  // scale of SPITTLE_SPLASH, which works because both get the same 1.5 here.
  t.fScaleStart = 1.5f;
  t.fInitScaleRandomLimit = 0.5f;
  t.fScaleSpeed = -0.3f;
  t.fAlphaStart = 0.8f;
  t.fInitAlphaRandomLimit = 0.05f;
  t.fAlphaSpeed = alphaSpeed;
  Colour(t, JUX::VECTOR3(0.9f, 0.62f, 0.45f), 0.15f);
  t.Callback = SplashCallback;
}

// A drop that fell below z = 2 leaves a slime mark sized by what is left of it.
void LeaveMark(CLP_PARTICLE* p, float startScale, float k) {
  if (p->vPosition.z >= 2.0f) return;
  p->Kill();
  CLP_TYPE& mark = ParTypes[SPITTLE_CONT];
  mark.fAlphaStart = 0.65f;
  // Even a drop shrunk to nothing leaves a quarter of the full mark. With start scale 1.5, present
  // scale 0.75 and k 1.8, f is 0.625 and the mark starts at 1.125.
  const float f = std::fabs(startScale) < 1e-6f ? 0.25f : 0.25f + 0.75f * p->vScale.x / startScale;
  mark.fScaleStart = k * f;
  if (p->pMyManager) p->pMyManager->Spawn(mark, JUX::VECTOR3(p->vPosition.x, p->vPosition.y, 2.0f), 1);
}
}  // namespace

int GrouperMember(int character) {
  static const int kFish[6] = {BMG06_DATA_GROUPERGREEN, BMG06_DATA_GROUPERPINK,   BMG06_DATA_GROUPERORANGE,
                               BMG06_DATA_GROUPERPURPLE, BMG06_DATA_GROUPERRED, BMG06_DATA_GROUPERBLUE};
  // The archive does not hold the fish in character order, hence the table. A character that is
  // not playable gets entry 0, the green fish.
  return kFish[MGB_IsPlayable(character) ? character : 0];
}

void Callback_BUBBLE(CLP_PARTICLE* p, float dt) {
  const float b = p->fFlags[0];
  // Width and height trade the same d, so the bubble wobbles about the size b with each side
  // reaching 1.25 b. The rate of 5 b per second makes a swing from one limit to the other take 0.1
  // s whatever b is, the kind's own scale change aside.
  const float d = b * dt * 5.0f;
  if (p->iFlags[0] == 0) {
    p->vScale.x += d;
    p->vScale.z -= d;
    if (p->vScale.x > 1.25f * b) p->iFlags[0] = 1;
  } else {
    p->vScale.x -= d;
    p->vScale.z += d;
    if (p->vScale.z > 1.25f * b) p->iFlags[0] = 0;
  }
  p->MoveBasedOnType(dt);
}

void SplashCallback(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // A particle killed by its own move leaves no mark, so the test has to follow the move.
  if (!p->bKilled) LeaveMark(p, ParTypes[SPITTLE_SPLASH].fScaleStart, 1.8f);
}

void SplashCallback2(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (!p->bKilled) LeaveMark(p, ParTypes[SPIT].fScaleStart, 1.5f);
}

void WakeCallBack(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // Growth quickens as the ripple gets fainter: 0.12 at alpha 0.38, 0.15 at 0.19 and 0.18 at 0.
  // The value goes into the shared WAKE kind, not into p.
  if (p->fAlpha <= 0.38f) ParTypes[WAKE].fScaleSpeed = 0.18f + (p->fAlpha / 0.38f) * (0.12f - 0.18f);
}

void CallBack_Blur(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // Here fFlags[0] is a timer, while Callback_BUBBLE reads it as a size, so its use depends on the
  // kind. The blur gets the ring's present colour through its kind, which must therefore be set
  // before Spawn.
  p->fFlags[0] += dt;
  if (p->fFlags[0] <= 0.05f) return;
  p->fFlags[0] = 0.0f;
  ParTypes[FLY_RING_BLUR].vColors[0] = p->vColor;
  if (p->pMyManager) p->pMyManager->Spawn(ParTypes[FLY_RING_BLUR], p->vPosition, 1);
}

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 6, BMG06_Ptr, BMG06_Procs, BMG06A_Ptr, BMG06A_Procs);
  iSecondsLong = 60;
  fShadowZHeight = 0.6f;
}

void MINIGAME::InitPostRings() {
  for (int p = 0; p < 4; ++p)
    for (int k = 0; k < 2; ++k) v3PostRings[p][k] = kPostRings[p][k];
}

void MINIGAME::InitBlink(int p, int b) {
  if (p < 0 || p > 3) return;
  for (float& t : fBlinkTimer[p]) t = 0.3f;
  bBlink[p] = b;
  iBlinkCount[p] = 0;
}

void MINIGAME::Blink(float dt) {
  for (int i = 0; i < 4; ++i) {
    if (!bBlink[i]) continue;
    const int ch = iCharacter[i];
    // One timer runs at a time: the count selects it and moves on when it expires. An odd count
    // shows the full colour, an even one three quarters of it.
    float& timer = fBlinkTimer[i][iBlinkCount[i] % 7];
    timer -= dt;
    if (timer < 0.0f) {
      iBlinkCount[i] += 1;
      if (iBlinkCount[i] % 2) {
        SetObjectToCharacterColor(pPlatformCorner[i], ch);
        SetObjectAlpha(pPlatformCorner[i], 0.55f);
      } else {
        const JUX::VECTOR3 c = GetCharacterColor(ch) * 0.75f;
        SetObjectColorFromRGBA(pPlatformCorner[i], c.x, c.y, c.z, 0.55f);
      }
    }
    // With no crab in hand the blinking stops at once, whatever the phase, and the corner gets its
    // full colour back.
    if (pDude[i] && pDude[i]->iCrab < 0) {
      SetObjectToCharacterColor(pPlatformCorner[i], ch);
      SetObjectAlpha(pPlatformCorner[i], 0.55f);
      InitBlink(i, 0);
    } else if (iBlinkCount[i] > 5) {
      // Reached as the sixth phase ends, after about 1.8 s. Six is even, so starting again from 0
      // keeps the two colours alternating.
      InitBlink(i, 1);
    }
  }
}

// The order matters: the corners are looked up inside the loaded platform, and the ring, hit and
// wave prototypes must exist before the player loop clones them.
void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1.
  pScene = LoadObject(BMG06_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  pPlatform = LoadObject(BMG06_DATA_PLATFORM + 1, 0);
  if (pPlatform) *root += pPlatform;
  // 2. The prototypes are kept, undrawn, for cloning.
  JUX::NODE* ring = MGB_LoadPrototype(this, BMG06_DATA_FXRING);
  JUX::NODE* hit = MGB_LoadPrototype(this, BMG06_DATA_FXHIT);
  JUX::NODE* wave = MGB_LoadPrototype(this, BMG06_DATA_FXSCOREWAVE);
  auto clone = [](JUX::NODE* from) {
    JUX::OBJECT* o = MGB_CloneInHolder(from);
    return o;
  };
  // 3, 4.
  InitPostRings();
  for (int i = 0; i < 4; ++i) {
    const int ch = iCharacter[i];
    JUX::OBJECT* figure = MGB_LoadFigure(this, i, BMG06_DATA_C0, MGB_FIGURE_SHADOWPASS);
    JUX::OBJECT* aura = clone(ring);
    JUX::OBJECT* auraSmall = clone(ring);
    pDude[i] = new DUDE(i, figure, aura, auraSmall, clone(hit));
    *root += pDude[i];
    SetObjectToCharacterColor(aura, ch);
    SetObjectToCharacterColor(auraSmall, ch);
    pPlatformCorner[i] = MGB_FindObject(pPlatform, "%s", kCornerNames[i]);
    SetObjectToCharacterColor(pPlatformCorner[i], ch);
    JUX::OBJECT* scoreWave = clone(wave);
    pGrouper[i] = new GROUPER(i, LoadObject(GrouperMember(ch) + 1, 0), scoreWave);
    *root += pGrouper[i];
    // The sort biases form a ladder: fish -2000, top water -3000, ripples and score pop-ups -4000.
    // Changing one alone can alter what is drawn over what.
    pGrouper[i]->ZSortBias = -2000.0f;
    SetObjectToCharacterColor(scoreWave, ch);
    SetObjectAlpha(pPlatformCorner[i], 0.55f);
    InitBlink(i, 0);
  }
  // 5.
  for (int i = 0; i < kCrabs; ++i) {
    pCrabs[i] = new CRAB(i, LoadObject(BMG06_DATA_CRAB + 1, 0), LoadObject(BMG06_DATA_GOO + 1, 0));
    *root += pCrabs[i];
  }
  // 6.
  pTopWater = MGB_FindObject(pScene, "TopWater");
  pMiddleWater = MGB_FindObject(pScene, "MiddleWater");
  pRipple = MGB_FindObject(pScene, "Ripple");
  SetObjectAlpha(pMiddleWater, 0.65f);
  SetObjectAlpha(pRipple, 0.4f);
  // The sine starts at its peak, so MoveWater begins at 0.4 * (1 + 1) / 2 = 0.4, the alpha just
  // set, without a jump.
  fRippleAlpha = MGB_PI / 2;
  if (pTopWater) pTopWater->ZSortBias = -3000.0f;
  // 7, 8.
  if (pPopUpScoreManager[0]) pPopUpScoreManager[0]->SetMasterScale(0.5f);
  InitParticles();
}

void MINIGAME::InitParticles() {
  // Play rewrites some of these global kinds, so a new game has to start again from the defaults.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  // Each sprite is loaded once and parked with the prototypes.
  JUX::OBJECT* drop = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WATERDROP));
  JUX::OBJECT* spittle = MGB_Park(this, LoadObject(BMG06_DATA_SPITTLE + 1, 0));
  JUX::OBJECT* splatter = MGB_Park(this, LoadObject(BMG06_DATA_SPLATTER + 1, 0));
  JUX::OBJECT* ripple = MGB_Park(this, LoadObject(BMG06_DATA_RIPPLE + 1, 0));
  JUX::OBJECT* rippleSmall = MGB_Park(this, LoadObject(BMG06_DATA_RIPPLESMALL + 1, 0));
  JUX::OBJECT* ring = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_RING));
  const JUX::VECTOR3 slime(0.9f, 0.62f, 0.45f);

  CLP_TYPE& score = ParTypes[SCORE];
  score.fDragMultiplier = 0.98f;
  score.vStartBaseVel = PerFrame(0, 0, 100);
  score.ScaleBehaviour = score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaSpeed = 0.35f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.fZSortBias = -4000.0f;
  score.Callback = ParTypeCallback;

  CLP_TYPE& spit = ParTypes[SPIT];
  spit.pModel = drop;
  spit.fDragMultiplier = 0.98f;
  Ring(spit, 2, 3);
  spit.vStartBaseVel = PerFrame(0, 6, -10);
  Radial(spit, 3, 18, JUX::VECTOR3(0, 0, -3));
  spit.vStartBaseAccel = PerFrame2(0, 0, -150);
  spit.fScaleStart = 1.7f;
  spit.fScaleSpeed = -0.5f;
  spit.fAlphaStart = 0.75f;
  spit.fAlphaSpeed = -0.25f;
  Colour(spit, slime, 0.15f);
  // Equal to the start scale, so Callback_BUBBLE wobbles about the size the bubble begins with.
  spit.fFlags[0] = 1.7f;
  // Copied once the common settings are in and before the callbacks differ. A setting changed on
  // spit below this line does not reach the copy.
  ParTypes[SPIT_WO_SPITTLE] = spit;
  spit.Callback = SplashCallback2;
  ParTypes[SPIT_WO_SPITTLE].Callback = Callback_BUBBLE;

  CLP_TYPE& puddle = ParTypes[SPITTLE];
  puddle.pModel = spittle;
  Ring(puddle, 6, 10);
  puddle.fScaleStart = 2.3f;
  puddle.fAlphaStart = 0.65f;
  puddle.fAlphaSpeed = -0.58f;

  CLP_TYPE& splat = ParTypes[SPLATTER];
  splat.pModel = splatter;
  splat.fScaleStart = 5.5f;
  splat.fScaleSpeed = 0.5f;
  splat.fScaleMin = 5.63f;
  splat.fScaleMax = 5.7f;
  splat.ScaleBehaviour = CLP_UPDOWN;
  // The start scale of 5.5 lies below the minimum of 5.63, so a scale outside the limits must not
  // kill the particle.
  splat.bKillOnBadScale = 0;
  splat.fAlphaStart = 0.7f;
  splat.fAlphaSpeed = -0.65f;

  for (int k : {WAKE, WAKE_SMALL}) {
    CLP_TYPE& w = ParTypes[k];
    w.pModel = k == WAKE ? ripple : rippleSmall;
    w.vStartBaseVel = PerFrame(4, -0.5f, 0);
    w.fScaleStart = 0.3f;
    w.fAlphaStart = 0.0f;
    w.fAlphaSpeed = 0.25f;
    w.fAlphaMin = 0.0f;
    // At 0.25 per second the large ripple takes about 1.5 s to reach 0.38, the small one about 2.3
    // s to reach 0.58. WakeCallBack has the same 0.38 written into it, so the two must change
    // together.
    w.fAlphaMax = k == WAKE ? 0.38f : 0.58f;
    w.AlphaBehaviour = CLP_UPDOWN;
    w.fZSortBias = -4000.0f;
  }
  ParTypes[WAKE].Callback = WakeCallBack;
  ParTypes[WAKE_SMALL].fScaleSpeed = 0.15f;

  CLP_TYPE& splash = ParTypes[SPITTLE_SPLASH];
  splash.pModel = drop;
  splash.fDragMultiplier = 0.999f;
  Ring(splash, 1.25f, 2.5f);
  splash.vStartBaseVel = PerFrame(0, 0, 80);
  Radial(splash, 10, 80, JUX::VECTOR3(0, 0, 5));
  // With 80 upward, a pull of 410 brings a drop back to its starting height after about 2 * 80 /
  // 410 = 0.39 s, random speed and drag aside.
  splash.vStartBaseAccel = PerFrame2(0, 0, -410);
  SlimeDrop(splash, -0.5f);

  CLP_TYPE& mark = ParTypes[SPITTLE_CONT];
  mark.pModel = spittle;
  mark.vInitRotRandomLimit = JUX::VECTOR3(0, 0, MGB_PI);
  mark.fScaleStart = 1.5f;
  mark.fInitScaleRandomLimit = 1.25f;
  mark.fAlphaStart = 0.65f;
  mark.fAlphaSpeed = -0.6f;
  Colour(mark, JUX::VECTOR3(1, 1, 1), 0.3f);

  CLP_TYPE& drool = ParTypes[DRIBBLE];
  drool.pModel = drop;
  drool.vStartBaseAccel = PerFrame2(0, 0, -80);
  SlimeDrop(drool, -0.3f);

  CLP_TYPE& post = ParTypes[POST_RING];
  post.pModel = ring;
  post.vStartBaseVel = PerFrame(0, 0, 18);
  post.fScaleStart = 3.0f;
  post.fScaleSpeed = 1.0f;
  post.ScaleBehaviour = CLP_DOWN;
  post.fAlphaStart = 0.0f;
  post.fAlphaSpeed = 0.5f;
  post.fAlphaMax = 0.4f;
  post.AlphaBehaviour = CLP_UPDOWN;
  post.vColors[0] = JUX::VECTOR3(1, 1, 1);
  post.fZSortBias = -4000.0f;

  CLP_TYPE& fly = ParTypes[FLY_RING];
  fly.pModel = ring;
  fly.vStartBaseVel = PerFrame(0, 0, 175);
  fly.fScaleStart = 3.0f;
  fly.fAlphaStart = 0.6f;
  fly.fAlphaSpeed = 0.45f;
  fly.AlphaBehaviour = CLP_DOWN;
  fly.vColors[0] = JUX::VECTOR3(1, 1, 1);
  fly.fZSortBias = -4000.0f;
  fly.Callback = CallBack_Blur;

  CLP_TYPE& blur = ParTypes[FLY_RING_BLUR];
  blur.pModel = ring;
  blur.fScaleStart = 3.0f;
  blur.fAlphaStart = 0.4f;
  blur.fAlphaSpeed = 1.2f;
  blur.AlphaBehaviour = CLP_DOWN;
  blur.vColors[0] = JUX::VECTOR3(1, 1, 1);
  blur.fZSortBias = -4000.0f;
}

void MINIGAME::MoveWater(float dt) {
  struct Layer {
    JUX::OBJECT* o;
    float speed;
  } layers[3] = {{pTopWater, -0.055f}, {pMiddleWater, -0.04f}, {pRipple, -0.055f}};
  for (const Layer& l : layers) {
    if (!l.o) continue;
    JUX::MATRIX m = l.o->GetTextureMatrix();
    const float step = dt * l.speed;
    // With dt 0.016 the top water's step is -0.00088, so a u of 0.0004 wraps to about 0.9995. The
    // test on the step's sign lets a layer run either way; a single wrap is enough while a step is
    // shorter than 1.
    float u = m.m[3].x + step;
    if (step > 0.0f) {
      if (u > 1.0f) u -= 1.0f;
    } else if (u < 0.0f) {
      u += 1.0f;
    }
    m.m[3].x = u;
    l.o->SetTextureMatrix(m);
  }
  fRippleAlpha += dt;
  SetObjectAlpha(pRipple, 0.4f * (std::sin(fRippleAlpha) + 1.0f) / 2.0f);
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2.1 Each player, then his fish.
  for (int i = 0; i < 4; ++i) {
    // The player goes before his fish, so the fish reads this frame's position and crab. Crabs
    // take their own step after both, and Blink follows them, so a crab lost in that step stops
    // the blinking in the same frame.
    if (pDude[i]) pDude[i]->Move(dt);
    if (pGrouper[i]) pGrouper[i]->Move(dt);
  }
  // 2.2 to 2.5.
  for (CRAB* c : pCrabs)
    if (c) c->Move(dt);
  Blink(dt);
  MoveWater(dt);
}

}  // namespace MINIGAME_MG06
