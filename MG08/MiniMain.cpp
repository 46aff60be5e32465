/*
 * Builds the scene, the four players with their stars and tomatoes, and the particle kinds, then
 * drives them frame by frame. Init loads and attaches everything to the first root; from then on
 * Move passes the time step to players, stars, tomatoes, clouds, props and the rabbit, but only
 * while the game is in play. Props are shared state: StartProp raises a flag in bPropFlags,
 * MoveProps plays the animation while it is up and lowers it at the end. A member that failed to
 * load stays null and is skipped.
 */
#include "MG08/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG08/Cursor.h"
#include "MG08/Dude.h"
#include "MG08/Projectile.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG08 {

namespace {

// Splats stuck high on the right wobble with the curtain while still fresh.
int OnTheCurtain(const CLP_PARTICLE* p) { return p->vPosition.x > 50.0f && p->vPosition.z > 51.64f && p->fAlpha > 0.9f; }

void Drip(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  p->vScale.z += 0.3f * dt;
  if (!OnTheCurtain(p)) return;
  // fFlags[0] serves as the particle's own wobble phase; at 15 radians a second one swing takes
  // about 0.42 seconds.
  p->fFlags[0] += 15.0f * dt;
  p->vPosition.y -= 0.5f * std::sin(p->fFlags[0]);
}

void WobbleStem(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  if (!OnTheCurtain(p)) return;
  p->fFlags[0] += 15.0f * dt;
  p->vPosition.y -= 0.7f * std::sin(p->fFlags[0]);
}

void CallBack_UnderStage(CLP_PARTICLE* p, float dt) {
  p->MoveBasedOnType(dt);
  // MoveBasedOnType may already have killed the particle, so it is checked first to avoid a second
  // Kill.
  if (!p->bKilled && p->vPosition.z < kStageZ) p->Kill();
}
}  // namespace

MINIGAME::~MINIGAME() {}

// The scene's tree is freed in no fixed order: the tomatoes come off the
// throwers' hands first, so that none is taken off a thrower already gone.
void MINIGAME::Unload() {
  for (PROJECTILE* p : pProjectiles)
    if (p) p->LetGo();
  MINIGAME_BASE::Unload();
}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 8, BMG08_Ptr, BMG08_Procs, BMG08A_Ptr, BMG08A_Procs);
  iSecondsLong = 60;
}

CLANIM* MINIGAME::Animate(JUX::OBJECT* obj) {
  if (!obj) return nullptr;
  JUX::NODE* anim = obj->Child();
  // As with the players, an ANIMCONTROL child is preferred to the object itself. The new animation
  // is hung on the root, and a null object gives a null result that callers have to check.
  CLANIM* a = new CLANIM(anim && anim->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI) ? anim : obj, 1);
  *pRoots[0] += a;
  return a;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  auto load = [&](int member) {
    // The loaders take the member's number plus one, which is added here so that callers pass the
    // plain enum value.
    JUX::OBJECT* o = LoadObject(member + 1, 0);
    if (o) *root += o;
    return o;
  };
  // 1, 2, 4.
  pScene = load(BMG08_DATA_SCENE);
  pCloudLeft = load(BMG08_DATA_CLOUDLEFT);
  pCloudRight = load(BMG08_DATA_CLOUDRIGHT);
  // The position in this list is the prop number given to StartProp, such as GATE or
  // CURTAIN_RIGHT, and also indexes pAnimProps and bPropFlags. Reordering it would make the wrong
  // prop wobble.
  const int propMembers[PROPS] = {BMG08_DATA_FENCELEFT, BMG08_DATA_FENCERIGHT, BMG08_DATA_FLOWERSRIGHT,
                                  BMG08_DATA_FLOWERSLEFT, BMG08_DATA_GATE, BMG08_DATA_HOUSE,
                                  BMG08_DATA_TREELEFT01, BMG08_DATA_TREELEFT02, BMG08_DATA_TREERIGHT,
                                  BMG08_DATA_RIGHTCURTAIN};
  for (int i = 0; i < PROPS; ++i) pProps[i] = load(propMembers[i]);
  pFluzz = load(BMG08_DATA_FLUZZ);
  // 3.
  v3FluzzPos = JUX::VECTOR3(50, 22, 5.64f);
  fFluzzHopTimer = MGB_PI;
  iFluzzState = -1;
  if (pFluzz) pFluzz->Transform.SetTranslation(v3FluzzPos);
  // 5.
  pCloudLeftAnim = Animate(pCloudLeft);
  pCloudRightAnim = Animate(pCloudRight);
  if (pCloudLeftAnim) pCloudLeftAnim->SwitchToTrack(0, 0.35f);
  if (pCloudRightAnim) pCloudRightAnim->SwitchToTrack(0, 0.45f);
  for (int i = 0; i < PROPS; ++i) {
    pAnimProps[i] = Animate(pProps[i]);
    bPropFlags[i] = 0;
  }
  // 6, 7.
  iStartRow = JUX::Random(6);
  int stage = 0, pit = 0;
  for (int i = 0; i < 4; ++i) {
    const int onStage = bStartPossibility[iStartRow][i];
    // The two roles count their places separately. For a row 1, 0, 0, 1 the players get stage
    // place 0, pit places 0 and 1, and stage place 1. pit is only raised at the end of the loop,
    // since the star below needs the same slot.
    const JUX::VECTOR3 at = onStage ? gStartStagePos[stage++ & 1] : gStartPitPos[pit & 1];
    const int c = iCharacter[i];
    JUX::OBJECT* figure = MGB_LoadFigure(this, i, BMG08_DATA_C0, MGB_FIGURE_PLAIN);
    pDude[i] = new DUDE(i, figure, onStage, at);
    *root += pDude[i];
    // A character outside the playable set gets no star, which is why users of pCursors test for
    // null.
    if (MGB_IsPlayable(c)) {
      pCursors[i] = new CURSOR(i, LoadObject(BMG08_DATA_CURSORTOBRIK + c + 1, 0), onStage ? -1 : pit);
      *root += pCursors[i];
    }
    if (!onStage) ++pit;
  }
  // 8.
  JUX::NODE* hand = LoadModel(BMG08_DATA_TOMATOHAND + 1, 0);
  JUX::NODE* flight = LoadModel(BMG08_DATA_TOMATOFLIGHT + 1, 0);
  // The two tomato models are loaded once and parked; each player's projectile gets its own clones
  // of them.
  for (JUX::NODE* m : {hand, flight})
    MGB_Park(this, m);
  auto copy = [](JUX::NODE* proto) {
    JUX::OBJECT* o = MGB_CloneInHolder(proto);
    return o;
  };
  for (int i = 0; i < 4; ++i) {
    pProjectiles[i] = new PROJECTILE(i, copy(hand), copy(flight));
    *root += pProjectiles[i];
  }
  // 9.
  InitParticles();
}

void MINIGAME::InitParticles() {
  // Every kind starts from the defaults, so the settings below list only what differs and nothing
  // is left from an earlier setup.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  JUX::OBJECT* splat = MGB_LoadPrototypeObject(this, BMG08_DATA_TOMATOSPLAT);
  JUX::OBJECT* stem = MGB_LoadPrototypeObject(this, BMG08_DATA_TOMATOSTEM);
  JUX::OBJECT* chunk = MGB_LoadPrototypeObject(this, BMG08_DATA_TOMATOCHUNK);
  JUX::OBJECT* blur = MGB_LoadPrototypeObject(this, BMG08_DATA_TOMATOBLUR);

  CLP_TYPE& s = ParTypes[TOMATO_SPLAT_CENTER];
  s.pModel = splat;
  s.fScaleStart = 0.1f;
  s.ScaleBehaviour = CLP_UP;
  s.fScaleSpeed = 10.0f;
  s.fScaleMax = 0.6f;
  s.AlphaBehaviour = CLP_DOWN;
  s.fAlphaSpeed = 0.19f;
  s.bKillOnBadScale = 0;
  s.vStartBaseVel = JUX::VECTOR3(0, 0, -1.5f);
  s.Callback = Drip;

  CLP_TYPE& d = ParTypes[TOMATO_SPLAT_CENTER_FOR_DUDE];
  d.pModel = splat;
  d.fScaleStart = 0.1f;
  d.ScaleBehaviour = CLP_UP;
  d.fScaleSpeed = 10.0f;
  d.AlphaBehaviour = CLP_DOWN;
  d.fAlphaSpeed = 3.5f;
  d.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI / 4.0f, 0);

  CLP_TYPE& st = ParTypes[TOMATO_STEM];
  st.pModel = stem;
  st.fAlphaSpeed = -0.17f;
  st.vStartBaseVel = JUX::VECTOR3(0, 0, -1.2f);
  st.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  st.Callback = WobbleStem;

  CLP_TYPE& c = ParTypes[TOMATO_CHUNK];
  c.pModel = chunk;
  c.fScaleStart = 1.4f;
  c.fInitScaleRandomLimit = 0.75f;
  c.ScaleBehaviour = CLP_DOWN;
  c.fScaleSpeed = 1.0f;
  c.InitPosDistribution = CLP_RING;
  c.vInitPosRandomLimit = JUX::VECTOR3(0, 1, 0);
  c.fMinPosRandom = 0.6f;
  c.fMaxPosRandom = 10.0f;
  c.vStartBaseVel = JUX::VECTOR3(0, 0, 10);
  c.InitVelDistribution = CLP_SPHERERADIAL;
  c.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 5);
  c.fMinVelRandom = 5.0f;
  c.fMaxVelRandom = 10.0f;
  // The strong downward pull brings the chunks back after their upward start, and the callback
  // removes them once they drop below the stage.
  c.vStartBaseAccel = JUX::VECTOR3(0, 0, -95);
  c.Callback = CallBack_UnderStage;

  // The splash reuses the chunk model, coloured red, so a change to that model shows in both
  // kinds.
  CLP_TYPE& sp = ParTypes[TOMATO_SPLASH];
  sp.pModel = chunk;
  sp.bColorShift = 1;
  sp.vColors[0] = JUX::VECTOR3(1, 0, 0);
  sp.fScaleStart = 0.75f;
  sp.fInitScaleRandomLimit = 0.4f;
  sp.fAlphaStart = 0.5f;
  sp.fInitAlphaRandomLimit = 0.15f;
  sp.AlphaBehaviour = CLP_DOWN;
  sp.fAlphaSpeed = 0.3f;
  sp.InitPosDistribution = CLP_RING;
  sp.vInitPosRandomLimit = JUX::VECTOR3(0, 1, 0);
  sp.fMinPosRandom = 2.0f;
  sp.fMaxPosRandom = 10.0f;
  sp.Callback = CallBack_UnderStage;

  CLP_TYPE& b = ParTypes[TOMATO_BLUR];
  b.pModel = blur;
  b.fAlphaStart = 0.4f;
  b.fAlphaSpeed = -1.2f;

  // Unlike the kinds above, this one is given no model here.
  CLP_TYPE& sc = ParTypes[SCORE];
  sc.fDragMultiplier = 0.98f;
  sc.fScaleStart = 0.3f;
  sc.ScaleBehaviour = CLP_UPDOWN;
  sc.fScaleMin = 0.3f;
  sc.fScaleMax = 0.53f;
  sc.fScaleSpeed = 0.25f;
  sc.AlphaBehaviour = CLP_UPDOWN;
  sc.fAlphaMin = 0.0f;
  sc.fAlphaMax = 1.0f;
  sc.fAlphaSpeed = 0.5f;
  sc.vStartBaseVel = JUX::VECTOR3(0, -70, 40);
  sc.vStartBaseAccel = JUX::VECTOR3(0, 0, -25);
}

int MINIGAME::StartProp(int prop, float speed) {
  if (prop < 0 || prop >= PROPS || bPropFlags[prop]) return 0;
  // The flag is raised even for a prop without an animation; MoveProps lowers it again on its next
  // pass.
  bPropFlags[prop] = 1;
  if (pAnimProps[prop]) pAnimProps[prop]->BlendToTrack(0, speed, 0.2f);
  return 1;
}

void MINIGAME::MoveProps(float dt) {
  for (int i = 0; i < PROPS; ++i) {
    CLANIM* a = pAnimProps[i];
    // Only props that were started are updated, so the rest stand still.
    if (!bPropFlags[i]) continue;
    // A prop without its animation has nothing to play out.
    if (!a || a->bWrapped) {
      bPropFlags[i] = 0;
      continue;
    }
    // The curtain swings out slowly: past 0.57 its speed falls to 0.25, whatever speed it was
    // started with. The next StartProp passes a fresh one.
    if (i == CURTAIN_RIGHT && a->fTime > 0.57f) a->fSpeed = 0.25f;
    a->Update(dt);
  }
}

void MINIGAME::MoveRabbit(float dt) {
  if (iFluzzState == 1) {
    fFluzzHopTimer -= dt;
    // The rise lasts while the timer runs from pi to half pi, about 1.57 seconds, in which z
    // follows the sine up to 21 and x moves about 26.7 to the left.
    if (fFluzzHopTimer < MGB_PI / 2.0f) {
      iFluzzState = 2;
    } else {
      v3FluzzPos.x -= 17.0f * dt;
      v3FluzzPos.z = 21.0f * std::sin(fFluzzHopTimer);
    }
  } else if (iFluzzState == 2) {
    // The fall goes straight down at 20 units a second, about 0.77 seconds from the top. Landing
    // resets the timer for the next hop.
    v3FluzzPos.z -= 20.0f * dt;
    if (v3FluzzPos.z < 5.64f) {
      v3FluzzPos.z = 5.64f;
      iFluzzState = 1;
      fFluzzHopTimer = MGB_PI;
    }
  }
  if (pFluzz) pFluzz->Transform.SetTranslation(v3FluzzPos);
  // A landing leaves z at exactly 5.64, so this is met only as a new hop begins, where the sine is
  // still near 0. From x 50 four hops end near 23, -3, -30 and -57, and the rabbit stops at the
  // start of the fifth.
  if (v3FluzzPos.z < 5.64f && v3FluzzPos.x < -50.0f) iFluzzState = -1;
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  // The state is updated first, so the frame on which play ends no longer moves anything.
  if (eState != MGB_STATE_PLAYING) return;
  for (int i = 0; i < 4; ++i) {
    // Each player moves before his own star and tomato, so he faces the place where the star stood
    // on the frame before.
    if (pDude[i]) pDude[i]->Move(dt);
    if (pCursors[i]) pCursors[i]->Move(dt);
    if (pProjectiles[i]) pProjectiles[i]->Move(dt);
  }
  if (pCloudLeftAnim) pCloudLeftAnim->Update(dt);
  if (pCloudRightAnim) pCloudRightAnim->Update(dt);
  MoveProps(dt);
  MoveRabbit(dt);
}

}  // namespace MINIGAME_MG08
