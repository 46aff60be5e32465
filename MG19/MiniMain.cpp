/*
 * Sets up the pinball table from its scene and drives it frame by frame. Init loads the scene
 * first, since the places of balls, flippers, bumpers, spinners, holders and targets are read from
 * its named nodes, then builds those elements, the lights, the siren and the particle types.
 * During play Move updates the balls, then the table elements, and last the shows. The shows are
 * driven by timers, speeds and colours in public fields of the game: a target, for example, writes
 * a timer when its set goes down, and MoveStrobe, MoveNotes or MoveCenter counts it down and
 * restores the lights.
 */
#include "MG19/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG19/Bumper.h"
#include "MG19/Dude.h"
#include "MG19/Flipper.h"
#include "MG19/HotSpot.h"
#include "MG19/Spinner.h"
#include "MG19/Target.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG19 {

namespace {

// The place and the turn of a node of the scene named by the format with i
// (the origin and no turn when it is missing).
JUX::VECTOR3 At(JUX::NODE* scene, const char* format, int i) {
  JUX::OBJECT* o = MGB_FindObject(scene, format, i);
  return o ? o->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
}
JUX::VECTOR3 At(JUX::NODE* scene, const char* name) {
  // The name goes in as an argument of "%s", so a percent sign in it is not read as a format.
  JUX::OBJECT* o = MGB_FindObject(scene, "%s", name);
  return o ? o->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
}
JUX::VECTOR3 TurnOf(JUX::NODE* scene, const char* format, int i) {
  JUX::OBJECT* o = MGB_FindObject(scene, format, i);
  return o ? o->Transform.GetRotation() : JUX::VECTOR3(0, 0, 0);
}

// Hangs a loaded model under pDummy and hands the same pointer back, so a load can be wrapped in
// one expression. A failed load passes through as null, and without a pDummy the model is returned
// unattached.
JUX::NODE* Keep(MINIGAME* mg, JUX::NODE* n) {
  if (n && mg->pDummy) *mg->pDummy += n;
  return n;
}

// The resting colour of the centre, speaker and sun lights. Dim puts a light back to it when its
// show ends, whereas the strobe and note lights are cleared instead.
const float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
void Dim(JUX::OBJECT* o) {
  if (o) SetObjectColorFromRGBA(o, kGrey[0], kGrey[1], kGrey[2], kGrey[3]);
}
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 19, BMG19_Ptr, BMG19_Procs, BMG19A_Ptr, BMG19A_Procs);
  iSecondsLong = 90;
  fFarClips[0] = 2000.0f;
}

void MINIGAME::Score(int player, int points, JUX::VECTOR3 pos) {
  // The pop-up is drawn from ParTypes[SCORE], so InitParticles must have filled that entry before
  // the first points are given.
  MGB_AddScoreWithPopUp(this, player, points, pos, ParTypes[SCORE], 0);
}

void MINIGAME::PlayAt(int id, float x) { MGB_PlaySoundAtX(this, id, x, kStereoHalfWidth); }

// ---------------------------------------------------------------- set-up

void MINIGAME::InitTable() {
  JUX::NODE* root = pRoots[0];
  // 1.
  pScene = LoadObject(BMG19_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  // The collision mesh stays in the scene but is not drawn.
  pSceneCollision = MGB_FindNode(pScene, "master_d_col");
  if (pSceneCollision) pSceneCollision->SetRender(0);
  // 2.
  pShadowModel = Keep(this, LoadModel(BMG19_DATA_SHADOW + 1, 0));
  for (int i = 0; i < kPlayers; ++i) {
    // A character that is not playable falls back to 0, which keeps the member number inside the
    // six rings here and the six balls below. Character 3 loads member 19 + 3, passed as 23.
    const int c = MGB_IsPlayable(iCharacter[i]) ? iCharacter[i] : 0;
    pPlayerRingModel[i] = Keep(this, LoadModel(BMG19_DATA_PLAYERRING0 + c + 1, 0));
  }
  // 3.
  for (int i = 0; i < kPlayers; ++i) {
    const int c = MGB_IsPlayable(iCharacter[i]) ? iCharacter[i] : 0;
    pDude[i] = new DUDE(LoadObject(BMG19_DATA_C0 + c + 1, 0), i, At(pScene, "d_start%d", i));
    *root += pDude[i];
  }
}

void MINIGAME::InitElements() {
  JUX::NODE* root = pRoots[0];
  // 4.
  pFlipperModel = Keep(this, LoadModel(BMG19_DATA_FLIPPER + 1, 0));
  // The order fixes each flipper's index: 0 is the left one, 1 the right. The start angles in
  // fStartRot are listed by the same index.
  static const char* const kFlipperNames[kFlippers] = {"d_flipper_lf", "d_flipper_rt"};
  for (int i = 0; i < kFlippers; ++i) {
    pFlipper[i] = new FLIPPER(i, At(pScene, kFlipperNames[i]));
    *root += pFlipper[i];
  }
  // 5.
  pBumperModels[BT_TRIANGLE] = Keep(this, LoadModel(BMG19_DATA_TRIANGLEBUMPER + 1, 0));
  pBumperModels[BT_ROUND] = Keep(this, LoadModel(BMG19_DATA_ROUNDBUMPER + 1, 0));
  // This order must match eBumperTypes, which makes indices 0 and 1 triangles and 2 and 3 round.
  // Swapping names here alone would put a bumper of the wrong kind at a node.
  static const char* const kBumperNames[kBumpers] = {"d_bump_a", "d_bump_b", "d_r_bump_a", "d_r_bump_b"};
  for (int i = 0; i < kBumpers; ++i) {
    pBumper[i] = new BUMPER(i, At(pScene, kBumperNames[i]));
    *root += pBumper[i];
  }
  // 6.
  pSpinnerModel = Keep(this, LoadModel(BMG19_DATA_SPINNER + 1, 0));
  for (int i = 0; i < kSpinners; ++i) {
    // The constructor clones pSpinnerModel from the live game, so the model has to be loaded
    // before this loop. The targets below likewise take theirs from pTargetModels.
    pSpinner[i] = new SPINNER(i, At(pScene, "d_spinner%d", i), TurnOf(pScene, "d_spinner%d", i));
    *root += pSpinner[i];
  }
  // 7.
  pHotSpotModel = Keep(this, LoadModel(BMG19_DATA_BALLHOLDER + 1, 0));
  for (int i = 0; i < kHotSpots; ++i) {
    pHotSpot[i] = new HOTSPOT(i, At(pScene, "d_b_ho%d", i));
    *root += pHotSpot[i];
  }
  // 8.
  for (int g = 0; g < kGates; ++g) {
    pGateLight[g] = MGB_FindObject(pScene, "g_lite%d", g);
    // -1 marks a gate that no player holds; 0 is a valid player index and can't serve as empty.
    iGateActive[g] = -1;
  }
  // 9.
  for (int t = 0; t < TT_NUM_TYPES; ++t) pTargetModels[t] = Keep(this, LoadModel(BMG19_DATA_LEFTTARGET + t + 1, 0));
  static const char* const kSets[TT_NUM_TYPES] = {"d_l_target%d", "d_c_target%d", "d_r_target%d", "d_n_target%d"};
  for (int i = 0; i < kTargets; ++i) {
    // The type picks the name pattern and i % 4 the place within the set. Target 6 is a centre
    // target, so it stands at "d_c_target2".
    const char* set = kSets[eTargetTypes[i]];
    pTarget[i] = new TARGET(i, At(pScene, set, i % 4), TurnOf(pScene, set, i % 4));
    *root += pTarget[i];
  }
}

void MINIGAME::InitLights() {
  // 10.
  for (int k = 0; k < 4; ++k) {
    pLeftLight[k] = MGB_FindObject(pScene, "l_lite%d", k);
    pRightLight[k] = MGB_FindObject(pScene, "r_lite%d", k);
    vLeftLightColor[k] = vRightLightColor[k] = JUX::VECTOR3(0, 0, 0);
    pNoteLight[k] = MGB_FindObject(pScene, "note%d", k);
    fNoteRot[k] = fNoteSpeed[k] = 0.0f;
    pCenterLight[k] = MGB_FindObject(pScene, "c_lite%d", k);
    Dim(pCenterLight[k]);
  }
  // -1 means that no light of the group is lit yet; MoveStrobe steps from it to light 0.
  iLeftActive = iRightActive = -1;
  fLeftStrobeTimer = fLeftBrightTime = fRightStrobeTimer = fRightBrightTime = 0.0f;
  fNoteDanceTimer = 0.0f;
  pCenterLightRot = MGB_FindObject(pScene, "d_clite");
  fCenterLightTimer = fCenterRotSpeed = 0.0f;
  // 12.
  static const char* const kSpeakers[2] = {"b_lite_l", "b_lite_r"};
  static const char* const kBlinky[2] = {"arrow_lite", "comet_lite"};
  for (int j = 0; j < 2; ++j) {
    pSpeakerLight[j] = MGB_FindObject(pScene, "%s", kSpeakers[j]);
    fSpeakerLightTimer[j] = 0.0f;
    Dim(pSpeakerLight[j]);
    pBlinkyLight[j] = MGB_FindObject(pScene, "%s", kBlinky[j]);
    fBlinkyScroll[j] = 0.0f;
  }
  pSun = MGB_FindObject(pScene, "sunlite");
  Dim(pSun);
  // No player holds the flippers at the start.
  iFlipperPerson = -1;
  pFlameLight = MGB_FindObject(pScene, "flame_lite");
  bFlameLightOn = 0;
  fFlameScroll = 0.0f;
  // 13.
  vForcePosition = At(pScene, "d_field");
  iColor = 0;
  fForceActive = fNewLayer = 0.0f;
}

void MINIGAME::InitSiren() {
  // 11.
  pSirenModel = Keep(this, LoadModel(BMG19_DATA_SIREN + 1, 0));
  pSiren = new JUX::OBJECT;
  pSiren->Transform.SetTranslation(At(pScene, "d_rsiren"));
  *pRoots[0] += pSiren;
  JUX::OBJECT* copy = MGB_CloneObject(pSirenModel);
  MGB_Attach(pSiren, copy);
  // The glow is looked up in the clone, not in pSirenModel, so that hiding it acts on the siren
  // that stands on the table.
  pSirenGlow = MGB_FindObject(copy, "siren_glow");
  if (pSirenGlow) pSirenGlow->SetRender(0);
  pSirenAnim = MGB_NewModelAnim(copy, 1);
  *pSiren += pSirenAnim;
  pSirenAnim->SwitchToTrack(0, 7.0f);
  pSirenAnim->Update(0.0f);
  // The siren's animation advances in MoveShows just while this flag is set.
  bSirenActive = 0;
}

void MINIGAME::InitParticles() {
  // 14.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  // ParTypes is a global that outlives one game object, so its entries are reset to defaults above
  // before single fields are changed.
  CLP_TYPE& s = ParTypes[SCORE];
  s.fAlphaSpeed = -0.65f;
  s.fScaleStart = 1.3f;
  // The random sideways speed is drawn once here, at set-up, not for each pop-up.
  s.vStartBaseVel = JUX::VECTOR3(JUX::RandomFS(5.0f), -13.0f, 400.0f);
  s.fDragMultiplier = 0.95f;
  s.fZSortBias = -1000.0f;

  CLP_TYPE& f = ParTypes[FORCE];
  // The ring's model hangs at the siren, hidden: it is only drawn as the
  // force field's particles.
  f.pModel = LoadObject(BMG19_DATA_FORCEFIELD + 1, 0);
  if (f.pModel) {
    // Without a siren node in the scene the ring model hangs under pDummy, so it has a parent
    // either way.
    JUX::NODE* siren = MGB_FindNode(pScene, "d_rsiren");
    *(siren ? siren : pDummy) += f.pModel;
    f.pModel->SetRender(0);
  }
  f.vColors[0] = JUX::VECTOR3(0.1f, 1.0f, 1.0f);
  f.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  f.vInitSpinRandomLimit = JUX::VECTOR3(0, 0, 4.0f * MGB_PI);
  f.Callback = ForceCallback;
  f.bColorShift = 1;
  f.fAlphaStart = 0.4f;
  f.fZSortBias = -1000.0f;
}

void MINIGAME::Init() {
  // Without a root nothing is built and the element pointers stay null, which is why Move tests
  // each one.
  if (!pRoots[0]) return;
  // The order matters: InitTable loads pScene, and the later steps look their nodes up in it.
  InitTable();
  InitElements();
  InitLights();
  InitSiren();
  InitParticles();
}

void ForceCallback(CLP_PARTICLE* p, float dt) {
  if (!p) return;
  const float z = p->vPosition.z;
  // The height is mapped to an angle from 90 to 180 degrees, so the sine falls from 1 to 0. At z =
  // 0 or below the scale is 6, at 22.5 about 4.8, and at 45 it is 2.
  const float a = MGB_Clamp(MGB_PI / 2.0f * (1.0f + z / 45.0f), MGB_PI / 2.0f, MGB_PI);
  const float s = 2.0f + 4.0f * std::sin(a);
  p->vScale = JUX::VECTOR3(s, s, s);
  // A killed particle returns at once, so it is not moved again.
  if (z > 45.0f) {
    p->Kill();
    return;
  }
  p->MoveBasedOnType(dt);
}

// ---------------------------------------------------------------- the shows

void MINIGAME::MoveStrobe(JUX::OBJECT* const* lights, const JUX::VECTOR3* colours, float* strobe, float* bright,
                          int* active, float dt) {
  // A timer at zero means the show is off. Setting it above zero is all it takes to start the
  // strobe.
  if (!(*strobe > 0.0f)) return;
  *strobe -= dt;
  if (*strobe <= 0.0f) {
    // The strobe ends with every light of the group out.
    *bright = 0.0f;
    *active = -1;
    *strobe = 0.0f;
    for (int k = 0; k < 4; ++k)
      if (lights[k]) ClearObjectColor(lights[k]);
    return;
  }
  *bright -= dt;
  // The lit place moves on about every 0.1 seconds, so a strobe of 2 seconds takes some 20 steps,
  // or five rounds of the four lights.
  if (*bright > 0.0f) return;
  *bright = 0.1f;
  // On the first step *active is -1, so light 0 is both the previous and the next one. The plain
  // colour is set before the bright one, which leaves light 0 bright.
  const int prev = *active < 0 ? 0 : *active;
  if (lights[prev]) SetObjectColorFromRGBA(lights[prev], colours[prev].x, colours[prev].y, colours[prev].z, 1.0f);
  *active = (*active + 1) % 4;
  const JUX::VECTOR3 c = colours[*active] * 1.4f;
  if (lights[*active]) SetObjectColorFromRGBA(lights[*active], c.x, c.y, c.z, 1.0f);
}

void MINIGAME::MoveNotes(float dt) {
  if (!(fNoteDanceTimer > 0.0f)) return;
  fNoteDanceTimer -= dt;
  if (fNoteDanceTimer < 0.0f) {
    fNoteDanceTimer = 0.0f;
    for (JUX::OBJECT* n : pNoteLight)
      if (n) ClearObjectColor(n);
    return;
  }
  // Angles are kept within one turn, so -30 degrees is stored as 330. The range between kLo and
  // kHi is the forbidden one.
  constexpr float kLo = MGB_PI / 6.0f, kHi = 11.0f * MGB_PI / 6.0f;
  for (int k = 0; k < 4; ++k) {
    const float before = fNoteRot[k];
    float a = MGB_WrapTwoPi(before + fNoteSpeed[k] * dt);
    // Each note rocks between -30 and +30 degrees.
    if (fNoteSpeed[k] > 0.0f && a > kLo && a < kHi) {
      a = kLo;
      fNoteSpeed[k] = -fNoteSpeed[k];
    } else if (fNoteSpeed[k] < 0.0f && a < kHi && a > kLo) {
      a = kHi;
      fNoteSpeed[k] = -fNoteSpeed[k];
    }
    fNoteRot[k] = a;
    if (pNoteLight[k]) pNoteLight[k]->Transform.SetRotation(0, 0, fNoteRot[k]);
  }
}

void MINIGAME::MoveCenter(float dt) {
  // A finished show parks the timer at -1000, below this bound, so the group rests until a new
  // centre set writes 2 seconds into it.
  if (!(fCenterLightTimer > -100.0f)) return;
  fCenterLightTimer -= dt;
  if (!pCenterLightRot) return;
  JUX::MATRIX& m = pCenterLightRot->Transform;
  const float a0 = MGB_WrapTwoPi(GetZAngle(m(1, 0), m(1, 1)));
  const JUX::VECTOR3 at = m.GetTranslation();
  // The position is taken out before the turn and put back after it, so the group spins in place
  // and does not swing round its parent's origin.
  m.SetTranslation(0, 0, 0);
  m.RotateZ(fCenterRotSpeed * dt);
  m.SetTranslation(at);
  const float a1 = MGB_WrapTwoPi(GetZAngle(m(1, 0), m(1, 1)));
  // Running out of time does not stop the spin by itself. The show ends at the first frame after
  // that in which the wrapped angle drops, and the group is then set square and its lights dimmed.
  if (fCenterLightTimer < 0.0f && a1 < a0) {
    m.SetRotation(0, 0, 0);
    fCenterLightTimer = -1000.0f;
    for (JUX::OBJECT* l : pCenterLight) Dim(l);
  }
}

void MINIGAME::MoveLights(float dt) {
  // 7.
  for (int j = 0; j < 2; ++j) {
    if (!(fSpeakerLightTimer[j] > 0.0f)) continue;
    fSpeakerLightTimer[j] -= dt;
    if (fSpeakerLightTimer[j] < 0.0f) {
      fSpeakerLightTimer[j] = 0.0f;
      Dim(pSpeakerLight[j]);
    }
  }
  // 8, 9.
  if (bFlameLightOn) MGB_ScrollTexture(pFlameLight, &fFlameScroll, 3.0f, dt);
  for (int j = 0; j < 2; ++j) MGB_ScrollTexture(pBlinkyLight[j], &fBlinkyScroll[j], fBlinkyLightSpeed[j], dt);
}

void MINIGAME::MoveForceField(float dt) {
  if (!(fForceActive > 0.0f)) return;
  fForceActive -= dt;
  fNewLayer -= dt;
  // A ring is spawned when this countdown passes below zero, about every 0.07 seconds while the
  // field is active.
  if (fNewLayer >= 0.0f) return;
  fNewLayer = 0.07f;
  // Rings of yellow and orange by turns.
  CLP_TYPE& f = ParTypes[FORCE];
  // The colour is written into the shared particle type just before Spawn. As iColor starts at 0,
  // the first ring is orange and the next yellow.
  if (iColor == 1) {
    f.vColors[0] = JUX::VECTOR3(1, 1, 0);
    iColor = 0;
  } else {
    f.vColors[0] = JUX::VECTOR3(1, 0.505882f, 0.0196078f);
    iColor = 1;
  }
  if (pParticles[0]) pParticles[0]->Spawn(f, vForcePosition + JUX::VECTOR3(0, 0, -12), 1);
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // Outside play the balls, elements and shows all stand still, but the game state above is still
  // updated.
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  for (FLIPPER* f : pFlipper)
    if (f) f->Move(dt);
  for (BUMPER* b : pBumper)
    if (b) b->Move(dt);
  for (SPINNER* s : pSpinner)
    if (s) s->Move(dt);
  for (HOTSPOT* h : pHotSpot)
    if (h) h->Move(dt);
  for (TARGET* t : pTarget)
    if (t) t->Move(dt);
  // The shows come last, so a timer that an element starts during this frame's moves is already
  // counted in the same frame.
  MoveShows(dt);
}

void MINIGAME::MoveShows(float dt) {
  // 3 - 10.
  MoveStrobe(pLeftLight, vLeftLightColor, &fLeftStrobeTimer, &fLeftBrightTime, &iLeftActive, dt);
  MoveStrobe(pRightLight, vRightLightColor, &fRightStrobeTimer, &fRightBrightTime, &iRightActive, dt);
  MoveNotes(dt);
  MoveCenter(dt);
  if (bSirenActive && pSirenAnim) pSirenAnim->Update(dt);
  MoveLights(dt);
  MoveForceField(dt);
}

}  // namespace MINIGAME_MG19
