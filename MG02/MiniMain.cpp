/*
 * Builds the freezer scene with its four boards, plays the opening of the doors, and then runs the
 * boards. Init generates the colours and loads the prototypes before the players, because each
 * DUDE clones them as it is built. Until the intro is over Move animates the scene and handles and
 * times the door sound while the boards stand still; afterwards it steps each DUDE. Fog and frost
 * go on in both phases. Icons hang in the shared HUD instead of the scene, so Unload takes them
 * out itself.
 */
#include "MG02/MiniMain.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Particles.h"
#include "MG02/Dude.h"
#include "Sdk/os.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG02 {

namespace {

// The animation clock of a model: its root or the first node below it.
JUX::NODE* AnimClock(JUX::NODE* model) {
  if (!model) return nullptr;
  if (model->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI)) return model;
  JUX::NODE* c = model->Child();
  // Falls back to the model itself when neither node is an ANIMCONTROL.
  return c && c->_IsDerivedFrom(&JUX::ANIMCONTROL::m_RTTI) ? c : model;
}

JUX::OBJECT* FindOrReport(JUX::NODE* root, const char* name) {
  JUX::OBJECT* o = MGB_FindObject(root, "%s", name);
  if (!o) OSReport("MG02: FindName(\"%s\") has failed\n", name);
  return o;
}

// The fog drifts out of the freezer it rises in and sinks elsewhere.
void FogCallback(CLP_PARTICLE* p, float dt) {
  JUX::VECTOR3 at = p->vPosition;
  if (p->pMyManager && p->pMyManager->GetWorldTransform())
    at = at + p->pMyManager->GetWorldTransform()->GetTranslation();
  // Quadrant 0 is x < 0, y > 0, and also takes points exactly on an axis.
  int q = 0;
  if (at.x > 0 && at.y > 0) q = 1;
  else if (at.x < 0 && at.y < 0) q = 2;
  else if (at.x > 0 && at.y < 0) q = 3;
  const JUX::VECTOR3 c = vFridgeCenter[q];
  if (std::fabs(at.x - c.x) <= 23 && std::fabs(at.y - c.y) <= 23) {
    JUX::VECTOR3 d = at - c;
    const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Speed 5 straight away from the freezer's centre; at the centre itself there is no direction,
    // and n = 0 would divide by zero.
    p->vVelocity = n > 0 ? d * (5.0f / n) : JUX::VECTOR3(0, 0, 0);
  } else {
    p->vAccel.z = -9.8f;
  }
  if (at.z < -20.0f) {
    p->Kill();
    return;
  }
  p->MoveBasedOnType(dt);
}
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 2, BMG02_Ptr, BMG02_Procs, BMG02A_Ptr, BMG02A_Procs);
  iSecondsLong = 90;
  fFarClips[0] = 1000.0f;
  fFogNear = 0.15f;
  fFogFar = 0.28f;
  FogColor = JUX::VECTOR4(0.7f, 0.7f, 0.9f, 1.0f);
  bInPrestartAnimation = 1;
}

void MINIGAME::GenerateBlockColors() {
  // Tray t starts full of colour t + 1, tray 3 of colour 0, so no cube is at home. The swaps below
  // only exchange cells, which keeps 16 cubes of each colour, the number that fills a tray.
  for (int t = 0; t < NUM_TRAYS; ++t)
    for (int x = 0; x < kTraySize; ++x)
      for (int y = 0; y < kTraySize; ++y) BlockColors[t][x][y] = (t + 1) % NUM_TRAYS;
  // A swap never brings a cube home: each cell's colour is not its tray.
  for (int i = 0; i < 300; ++i) {
    const int t1 = JUX::Random(4), t2 = JUX::Random(4), x1 = JUX::Random(4), x2 = JUX::Random(4),
              y1 = JUX::Random(4), y2 = JUX::Random(4);
    const int c1 = BlockColors[t1][x1][y1];
    // With colour 1 in tray 0, a partner cell in tray 1 is refused, while one in tray 2 holding 3
    // is taken.
    if (c1 == t2) continue;
    const int c2 = BlockColors[t2][x2][y2];
    if (c2 == t1) continue;
    BlockColors[t1][x1][y1] = c2;
    BlockColors[t2][x2][y2] = c1;
  }
}

JUX::NODE* MINIGAME::Prototype(int member) { return pProto[member] = MGB_LoadPrototype(this, member); }

JUX::VECTOR3 MINIGAME::WorldPosition(JUX::OBJECT* node) {
  if (!node) return JUX::VECTOR3(0, 0, 0);
  if (!node->GetWorldTransform()) node->AddWorldTransform();
  // The node gets its world transform before the scene is posed, and the position is read after
  // both.
  if (pScene) pScene->Pose();
  return MGB_WorldPosition(node);
}

// A character's piece hung under a dummy of the scene; left out when either
// is missing.
JUX::OBJECT* MINIGAME::Under(const char* dummy, int member) {
  JUX::OBJECT* at = FindOrReport(pScene, dummy);
  if (!at) return nullptr;
  JUX::OBJECT* o = LoadObject(member + 1, 0);
  if (o) *at += o;
  return o;
}

int MINIGAME::IntroOver() const {
  // A missing or empty animation counts as over; otherwise the boards would never start.
  return !pSceneAnim || !pSceneAnim->pTheAnim || pSceneAnim->iNumTracks < 1 || pSceneAnim->bWrapped;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1, 2.
  GenerateBlockColors();
  pScene = LoadObject(BMG02_DATA_SCENE + 1, 0);
  if (pScene) {
    *root += pScene;
    pSceneAnim = new CLANIM(AnimClock(pScene), 1);
    *root += pSceneAnim;
  }
  pBlockModel = Prototype(BMG02_DATA_ICECUBE);
  for (int m : {BMG02_DATA_HIGHLIGHT, BMG02_DATA_ARROWHEAD, BMG02_DATA_ARROWBODY, BMG02_DATA_SPARKLE, BMG02_DATA_GAS})
    Prototype(m);
  fIceCoilTimer = 0.0f;
  // 3.
  for (int p = 0; p < 4; ++p) BuildPlayer(p);
  // 4. The intro plays once.
  if (pSceneAnim) {
    if (pSceneAnim->bWrap) pSceneAnim->bWrap[0] = 0;
    pSceneAnim->SwitchToTrack(0, 1.0f);
  }
  // Hidden only after the four boards have made their clones.
  if (pBlockModel) pBlockModel->SetRender(0);
  // 5, 6.
  BuildFog();
  fDoorSoundTimer = 0.7f;
}

void MINIGAME::BuildPlayer(int p) {
  JUX::NODE* root = pRoots[0];
  // Comes before the character check, so a player without a playable character still has a board.
  pDude[p] = new DUDE(p, root, this);
  *root += pDude[p];
  const int c = iCharacter[p];
  if (!MGB_IsPlayable(c)) return;
  if (JUX::OBJECT* icon = LoadObject(BMG02_DATA_CH00_ICON + c + 1, 0)) {
    // The holder takes the scale and the screen place, leaving the icon's own transform alone.
    pIcon[p] = new JUX::OBJECT;
    *pIcon[p] += icon;
    pIcon[p]->Transform.SetScale(5.0f);
    pIcon[p]->Transform.SetTranslation(gScreenCoords[p]);
    pIcon[p]->SetRender(0);
    if (CL_HudManager && CL_HudManager->ObjectsBehindScores) *CL_HudManager->ObjectsBehindScores += pIcon[p];
    pIconIce[p] = MGB_FindObject(icon, "Frost");
  }
  pFaces[p] = Under(FaceDummyNames[p], BMG02_DATA_CH00_FACE + c);
  vFridgeCenter[p] = WorldPosition(FindOrReport(pScene, FaceDummyNames[p]));
  Under(FridgeDummyNames[p], BMG02_DATA_CH00_FRIDGE + c);
  JUX::OBJECT* door = Under(DoorDummyNames[p], BMG02_DATA_CH00_DOOR + c);
  pIceCoils[p] = MGB_FindObject(door, "IceCoils");
  fIceCoilAlpha[p] = 0.05f;
  ApplyFrost(p);
  pHandles[p] = Under(HandleDummyNames[p], BMG02_DATA_CH00_HANDLE + c);
  if (pHandles[p]) {
    // Players 1 and 3 have the freezers on the +x side, whose handles are mirrored.
    if (p == 1 || p == 3) pHandles[p]->Transform.Scale(-1, 1, 1);
    pHandleAnims[p] = new CLANIM(AnimClock(pHandles[p]), 1);
    if (pHandleAnims[p]->bWrap) pHandleAnims[p]->bWrap[0] = 0;
    *root += pHandleAnims[p];
    pHandleAnims[p]->SwitchToTrack(0, 1.0f);
  }
}

void MINIGAME::ApplyFrost(int p) {
  if (pIceCoils[p]) pIceCoils[p]->SetColorScaleAlpha(fIceCoilAlpha[p]);
  if (pIconIce[p]) pIconIce[p]->SetColorScaleAlpha(fIceCoilAlpha[p]);
}

void MINIGAME::BuildFog() {
  JUX::OBJECT* gas = MGB_CloneInHolder(pProto[BMG02_DATA_GAS]);
  gas->SetColorScale(1, 1, 1, 1);
  MGB_Park(this, gas);
  CLP_TYPE& t = ParTypes[0];
  t = CLP_TYPE();
  t.fDragMultiplier = 0.995f;
  t.fZSortBias = -6001.0f;
  t.pModel = gas;
  t.bKillOnBadAlpha = 1;
  t.fAlphaStart = 0.0f;
  t.fAlphaSpeed = 0.5f;
  t.fAlphaMin = 0.0f;
  // At 0.5 per second alpha climbs from 0 to this limit in 1.2 s.
  t.fAlphaMax = 0.6f;
  t.AlphaBehaviour = CLP_UPDOWN;
  t.fScaleStart = 0.7f;
  t.InitPosDistribution = CLP_RING;
  t.vInitPosRandomLimit = JUX::VECTOR3(0, 0, 1);
  t.fMinPosRandom = 6.0f;
  t.fMaxPosRandom = 10.0f;
  t.Callback = FogCallback;
  for (int i = 0; i < kNumEmitters; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Emitter%02d", i + 1);
    JUX::OBJECT* at = MGB_FindObject(pScene, "%s", name);
    if (!at) continue;  // a scene with fewer vents has less fog
    CLP_EMITTER* e = new CLP_EMITTER;
    e->UsePool(pPool);
    e->Setup(t, JUX::VECTOR3(0, 0, 7), 1.0f);
    // Spreads the starts: index 0 gets a delay between 0 and 1, index 3 between 3 and 4.
    e->fEmitDelayStart = JUX::RandomF(1.0f) + (i % 10);
    e->SetActive(1);
    *at += e;
    pFogBlower[i] = e;
  }
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  // 2. The clock holds while the doors open.
  if (bInPrestartAnimation) {
    if (IntroOver()) {
      // The boards take their first step on the next frame, since this one stays in the intro
      // branch.
      bInPrestartAnimation = 0;
      for (JUX::OBJECT* i : pIcon)
        if (i) i->SetRender(1);
    }
    if (pSceneAnim) pSceneAnim->Update(dt);
    for (CLANIM* a : pHandleAnims)
      if (a) a->Update(dt);
    if (fDoorSoundTimer > 0.0f) {
      fDoorSoundTimer -= dt;
      if (fDoorSoundTimer <= 0.0f) PlaySound(BMG02A_AUDIO_DOOROPEN, 1.0f, 1.0f);
    }
    fGameTimer += dt;
  } else {
    for (DUDE* d : pDude)
      if (d) d->Move(dt);
  }
  // 4. Frost creeps over the doors and icons.
  fIceCoilTimer -= dt;
  if (fIceCoilTimer < 0.0f) {
    fIceCoilTimer = 1.9f;
    for (int p = 0; p < 4; ++p) {
      // From 0.05 to 1 takes 48 steps of 0.02. The first comes at once and 47 waits of 1.9 s
      // follow, about 89 s, close to the 90 of iSecondsLong.
      fIceCoilAlpha[p] = std::fmin(1.0f, fIceCoilAlpha[p] + 0.02f);
      ApplyFrost(p);
    }
  }
  for (CLP_EMITTER* e : pFogBlower)
    if (e) e->Move(dt);
}

void MINIGAME::Unload() {
  for (JUX::OBJECT*& i : pIcon) {
    if (!i) continue;
    // Taken off the HUD before deletion, so that the HUD is not left holding a deleted object.
    if (CL_HudManager && CL_HudManager->ObjectsBehindScores) *CL_HudManager->ObjectsBehindScores -= i;
    i->Delete();
    i = nullptr;
  }
  MINIGAME_BASE::Unload();
}

}  // namespace MINIGAME_MG02
