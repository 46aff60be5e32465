/*
 * Sets up the game and drives it frame by frame. Init loads the models that serve as templates,
 * then builds the players, molecules, bombs and fireballs that clone them, and ends with the
 * emitters, beams and particle types. Move updates the game state and, while playing, steps all
 * these objects in a fixed order. The objects reach each other through this class: its arrays,
 * pools, bActiveSpecial and iActiveBombs.
 */
#include "MG18/MiniMain.h"

#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG18/Atom.h"
#include "MG18/AtomBomb.h"
#include "MG18/Dude.h"
#include "MG18/Fireball.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG18 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 18, BMG18_Ptr, BMG18_Procs, BMG18A_Ptr, BMG18A_Procs);
  // The one light is number 0, which the sub-zero molecule moves about with ChangeOmni.
  iNumOmniLights = 1;
  fFarClips[0] = 3000.0f;
  iSecondsLong = 60;
}

// A row outside the table counts as empty, so loops over it do nothing.
int MINIGAME::AtomsInRow(int r) { return r >= 0 && r < kRows ? RowCount(GetParam(PARAM_COUNT + r)) : 0; }

void MINIGAME::PlayAt(int sound, float x) { MGB_PlaySoundAtX(this, sound, x, kStereoHalfWidth); }

// The order matters: the constructors clone their templates from this object at once, so each
// template must be loaded before the first object that uses it. Without a root nothing is built,
// which is why Move and the other classes test many of these pointers for null.
void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // Hangs a template under pDummy rather than the scene's root and hands it back for storing.
  auto keep = [&](JUX::NODE* n) {
    MGB_Attach(pDummy, n);
    return n;
  };
  // 1, 2. The laboratory, its slow dial, and the burner's and flame's templates.
  pScene = LoadObject(BMG18_DATA_SCENE + 1, 0);
  MGB_Attach(root, pScene);
  pBurnerModel = keep(LoadModel(BMG18_DATA_BURNER + 1, 0));
  pFlameModel = keep(LoadModel(BMG18_DATA_FLAME + 1, 0));
  pSceneAnim = MGB_NewModelAnim(pScene, 1);
  *root += pSceneAnim;
  pSceneAnim->SwitchToTrack(0, 0.25f);
  pSceneAnim->Update(0.0f);
  // 3. The players.
  for (int i = 0; i < 4; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG18_DATA_C0, MGB_FIGURE_PLAIN));
    *root += pDude[i];
  }
  // 4. The molecules' and bombs' templates.
  for (int r = 0; r < kRows; ++r) {
    pAtomModels[r] = keep(LoadModel(BMG18_DATA_ATOM0 + r + 1, 0));
    // Stored before keep is called, since keep returns a plain NODE and the debris needs an
    // OBJECT.
    pAtomBitModels[r] = LoadObject(BMG18_DATA_ATOMPIECE0 + r + 1, 0);
    keep(pAtomBitModels[r]);
  }
  pEmitterModel = keep(LoadModel(BMG18_DATA_EMITTER + 1, 0));
  pSpecialAtom = keep(LoadModel(BMG18_DATA_ATOM3 + 1, 0));
  pAtomBombModel = keep(LoadModel(BMG18_DATA_ATOMPROJECTILE + 1, 0));
  pBlueGlowModel = keep(LoadModel(BMG18_DATA_BLUEGLOW + 1, 0));
  bActiveSpecial = 0;
  // 5. The rows: the first molecule at -165, the others evenly to the right.
  for (int r = 0; r < kRows; ++r) {
    const int n = AtomsInRow(r);
    for (int k = 0; k < n; ++k) {
      // The span of 390 is the full wrap distance from -195 to 195, so the gap across the wrap
      // equals the others. Three molecules stand at -165, -35 and 95; from 95 out to 195 and on
      // from -195 to -165 is again 130.
      const float x = -165.0f + static_cast<float>(k) * 390.0f / static_cast<float>(n);
      pAtoms[r][k] = new ATOM(r, JUX::VECTOR3(x, 0, RowHeight(r)));
      *root += pAtoms[r][k];
    }
  }
  // 6, 7. The pools.
  iActiveBombs = 0;
  for (int i = 0; i < kNumBombs; ++i) {
    pAtomBomb.Items[i] = new ATOMBOMB(i);
    *root += pAtomBomb.Items[i];
  }
  // Has to be loaded before the loop below, as each FIREBALL clones it in its constructor.
  pFireBallModel = keep(LoadModel(BMG18_DATA_FIREBALL + 1, 0));
  for (int i = 0; i < kNumFireballs; ++i) {
    pFireballs.Items[i] = new FIREBALL(i);
    *root += pFireballs.Items[i];
  }
  // 8, 9, 10.
  InitEmitters();
  InitBeams();
  InitParticles();
}

// The emitters come in pairs, the even index on the left and the next one on the right of the same
// row, so kNumEmitters must stay even for the i + 1 below.
void MINIGAME::InitEmitters() {
  JUX::NODE* root = pRoots[0];
  for (int i = 0; i < kNumEmitters; ++i) {
    pEmitters[i] = new JUX::OBJECT;
    pEmitters[i]->Transform.SetTranslation(vEmitterStartPos[i]);
    *root += pEmitters[i];
    JUX::NODE* clone = pEmitterModel ? pEmitterModel->Clone(0) : nullptr;
    MGB_Attach(pEmitters[i], clone);
    pEmitterAnims[i] = MGB_NewModelAnim(clone, 1);
    *root += pEmitterAnims[i];
    pEmitterAnims[i]->SwitchToTrack(0, 1.0f);
    pEmitterAnims[i]->Update(0.0f);
  }
  // The left end of each row faces the right one, and the two ends of a row
  // run in step from one shared point of their track.
  for (int i = 0; i < kNumEmitters; i += 2) {
    // Turned in place (a turn of the whole matrix would carry its place round too).
    pEmitters[i]->Transform.SetRotation(0, MGB_PI, 0);
    CLANIM* a = pEmitterAnims[i];
    // Without end times the length counts as 0 and both ends start at the beginning of the track.
    const float end = a->fEndTimes ? a->fEndTimes[0] : 0.0f;
    const float t = end > 0.0f ? JUX::LooksRandomF(end * 0.999f) : 0.0f;
    pEmitterAnims[i]->fTime = t;
    pEmitterAnims[i + 1]->fTime = t;
  }
}

void MINIGAME::InitBeams() {
  for (int r = 0; r < kRows; ++r) {
    pElectricityModels[r] = LoadObject(BMG18_DATA_ELECTRICITY0 + r + 1, 0);
    // The part whose texture Move scrolls to make the beam run; the rest of the model stays still.
    pElectricityAVI[r] = MGB_FindObject(pElectricityModels[r], "Plane01");
    pElectricity[r] = new JUX::OBJECT;
    // The same RowHeight places the row's molecules, so the beam runs along their line.
    pElectricity[r]->Transform.SetTranslation(JUX::VECTOR3(0, 0, RowHeight(r)));
    MGB_Attach(pElectricity[r], pElectricityModels[r]);
    *pRoots[0] += pElectricity[r];
    SetObjectAlpha(pElectricity[r], 0.3f);
    // Each beam starts at its own point of its bands.
    fBeamScroll[r] = JUX::LooksRandomF(0.999f);
    MGB_SetTexturePosition(pElectricityAVI[r], fBeamScroll[r]);
  }
}

void MINIGAME::InitParticles() {
  // The table is global and the molecules and bombs write into it during play, so each game starts
  // from fresh entries.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  JUX::OBJECT* shock = LoadObject(BMG18_DATA_SHOCKWAVE + 1, 0);
  JUX::OBJECT* shock2 = LoadObject(BMG18_DATA_SHOCKWAVE2 + 1, 0);
  JUX::OBJECT* smoke = GetParticleObject(BPARTMGS_PARTICLES_SMOKESOFT);
  for (JUX::OBJECT* o : {shock, shock2, smoke}) MGB_Attach(pDummy, o);

  // The pop-up scores drift up and a little to one side, the same side all game.
  CLP_TYPE& score = ParTypes[SCORE];
  score.fAlphaSpeed = -0.95f;
  score.fScaleSpeed = -0.25f;
  score.vStartBaseVel = JUX::VECTOR3(JUX::LooksRandomFS(5.0f), -13.0f, 30.0f);

  // Scale and base rotation are left out here; ATOM::Destroy and ATOMBOMB::Destroy fill them in
  // just before they spawn.
  CLP_TYPE& ring = ParTypes[SHOCKWAVE];
  ring.pModel = shock;
  // 0.785398 is a quarter of pi, or 45 degrees, on top of the turn each ring is given.
  ring.vInitRotRandomLimit = JUX::VECTOR3(0.785398f, 0.785398f, 0);
  ring.fAlphaSpeed = -3.0f;
  ring.fScaleSpeed = 8.0f;
  // The copy has to come after the ring's fields are set; the two types then differ only in their
  // model.
  ParTypes[SHOCKWAVE2] = ring;
  ParTypes[SHOCKWAVE2].pModel = shock2;

  CLP_TYPE& s = ParTypes[SMOKE];
  s.pModel = smoke;
  s.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
  s.InitVelDistribution = CLP_BOX;
  s.vInitVelRandomLimit = JUX::VECTOR3(5, 0, 5);
  s.fScaleStart = 0.4f;
  s.fInitScaleRandomLimit = 0.2f;
  s.fScaleSpeed = 0.5f;
  s.fAlphaSpeed = -2.0f;
  s.fInitAlphaRandomLimit = 0.2f;
  s.bColorShift = 1;
  s.bColorCircle = 1;
  s.bStartOnRandomColor = 1;
  s.fTimeBetweenColors = 0.4f;
  s.vColors[0] = JUX::VECTOR3(0, 0, 0);
  s.vColors[1] = JUX::VECTOR3(0.8f, 0.5f, 0);
  s.vColors[2] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);

  // Has no model yet: ATOM::Destroy puts in the debris of the row that was hit.
  CLP_TYPE& bits = ParTypes[ATOMBITS];
  bits.fAlphaSpeed = -1.2f;
  bits.InitPosDistribution = CLP_SPHERE;
  bits.fMinPosRandom = 2.0f;
  bits.fMaxPosRandom = 4.0f;
  bits.vStartBaseVel = JUX::VECTOR3(0, -30, 10);
  bits.InitVelDistribution = CLP_RADIAL;
  bits.fMinVelRandom = 80.0f;
  bits.fMaxVelRandom = 140.0f;
  bits.vInitSpinRandomLimit = JUX::VECTOR3(15, 15, 0);

  // Shares the first ring's model but fades far more slowly, at 0.85 a second against 3.
  // FreezeAPlayer supplies size, spin and turn.
  CLP_TYPE& stun = ParTypes[STUNPLAYER];
  stun.pModel = shock;
  stun.fAlphaSpeed = -0.85f;
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // The state is updated first and in every state; outside play the players, molecules, shots,
  // bombs and scenery all hold still.
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  for (int r = 0; r < kRows; ++r) {
    const int n = AtomsInRow(r);
    for (int k = 0; k < n; ++k)
      if (pAtoms[r][k]) pAtoms[r][k]->Move(dt);
  }
  // Fireballs follow the players and molecules, so a shot fired this frame already moves in it,
  // and hits are tested against the molecules' new places. Bombs come later still: one dropped
  // this frame starts falling at once, and a player it freezes first misses his move on the next
  // frame.
  for (FIREBALL* f : pFireballs.Items)
    if (f) f->Move(dt);
  // 3, 4.
  for (CLANIM* a : pEmitterAnims)
    if (a) a->Update(dt);
  // fBeamScroll carries each beam's scroll on from the random start InitBeams gave it.
  for (int r = 0; r < kRows; ++r) MGB_ScrollTexture(pElectricityAVI[r], &fBeamScroll[r], 3.0f, dt);
  // 5.
  for (ATOMBOMB* b : pAtomBomb.Items)
    if (b) b->Move(dt);
  if (pSceneAnim) pSceneAnim->Update(dt);
}

}  // namespace MINIGAME_MG18
