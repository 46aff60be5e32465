/*
 * Builds the slide that all four players race on, and runs the game frame by frame. Each section
 * has a single piece and a single path animation, shared by the players; each player only has a
 * holder that carries the piece into their own world. Positions therefore come from posing the
 * shared piece under one holder and reading the node at once, which is how PathPoint and
 * PieceNodePos serve the sliders, camera and effects. Setup runs in a fixed order: prototypes,
 * particle kinds, random layout, pieces, then placement end to end.
 */
#include "MG16/MiniMain.h"

#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG16/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG16 {

namespace {

// Gives a node its own world transform, which PieceNodePos must find to report the node's
// position; without one it falls back to the holder's origin. Null passes through, so a failed
// search can be wrapped directly.
JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  return o;
}

}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS;
  MGB_UseArchives(this, 16, BMG16_Ptr, BMG16_Procs, BMG16A_Ptr, BMG16A_Procs);
  for (float& f : fFarClips) f = 2000.0f;
  iSecondsLong = 60;
}

// The order matters. InitParticles copies pRing into a particle kind, so the ring is loaded before
// it, and LightGate spawns from those kinds, so they are filled before BuildSections. The mist and
// drop models are set last, because InitParticles resets the whole table.
void MINIGAME::Init() {
  // 1. Each player's copy of the surroundings, and the shared prototypes.
  for (int i = 0; i < kPlayers; ++i) {
    pScenes[i] = LoadObject(BMG16_DATA_SCENE + 1, 0);
    if (!pScenes[i] || !pRoots[i]) continue;
    *pRoots[i] += pScenes[i];
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    pScenes[i]->Pose();
  }
  // SlideBifs already holds member + 1 (SHT is member 16, stored as 17), so nothing is added here,
  // unlike the scene's load above.
  for (int k = 0; k < NUM_SLIDE_TYPES; ++k) pSlidePieces[k] = MGB_Park(this, LoadObject(SlideBifs[k], 0));
  JUX::OBJECT* green = MGB_LoadPrototypeObject(this, BMG16_DATA_SHTGREEN);
  pRing = MGB_LoadPrototypeObject(this, BMG16_DATA_RING);
  pDynamite = MGB_LoadPrototypeObject(this, BMG16_DATA_DYNAMITE);
  JUX::OBJECT* sign = MGB_LoadPrototypeObject(this, BMG16_DATA_DYNAMITEAHEAD);
  JUX::OBJECT* lightBall = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_LIGHTBALL));
  // 7 (first part): the gate lights spawn from the kinds as they are built.
  InitParticles(lightBall);
  // 2-5. The slide.
  BuildSlideLayout(Sections);
  BuildSections(green, sign);
  PlaceSections();
  for (auto& row : pSectionHolders)
    for (JUX::OBJECT* h : row)
      if (h) h->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  // 6. The sliders, each in its own root.
  for (int i = 0; i < kPlayers; ++i) {
    if (!pRoots[i]) continue;
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG16_DATA_C0, MGB_FIGURE_SORTHAIR));
    *pRoots[i] += pDude[i];
  }
  // 7. The water's sprites.
  pMist = MGB_LoadPrototypeObject(this, BMG16_DATA_MIST);
  MGB_LoadPrototypeObject(this, BMG16_DATA_BUBBLE);
  MGB_LoadPrototypeObject(this, BMG16_DATA_BLOB);
  for (int k = 0; k < 3; ++k) pDrops[k] = MGB_LoadPrototypeObject(this, BMG16_DATA_DROP1 + k);
  ParTypes[PT_MIST].pModel = pMist;
  ParTypes[PT_SPRAY].pModel = pDrops[0];
  ParTypes[PT_SPLASH].pModel = pDrops[0];
  fSplashTimer = 0.0f;
  bPlayedSound = 0;
}

// Clones one piece per section and hangs that same piece under a holder for each player. A failed
// clone leaves the section's slot null, and the later methods skip it or fall back.
void MINIGAME::BuildSections(JUX::OBJECT* green, JUX::OBJECT* sign) {
  int drops = 0;
  for (int i = 0; i < kSections; ++i) {
    // The count moves only on SHT, since && stops early for other kinds: drops 0, 2 and 4 are
    // green, 1 and 3 get the sign.
    const TTYPE kind = Sections[i];
    // Every second drop, from the first, is a green gate.
    const int isGreen = kind == SHT && (drops++ % 2) == 0;
    JUX::OBJECT* proto = isGreen && green ? green : pSlidePieces[kind];
    JUX::OBJECT* piece = MGB_CloneObject(proto);
    if (!piece) continue;
    piece->SetNodeFlags(JUX::NODEFLAG_MODELROOT);
    pSections[i] = piece;
    int held = 0;
    for (int p = 0; p < kPlayers; ++p) {
      // A player whose scene failed to load still gets the slide, directly under the root.
      JUX::NODE* parent = pScenes[p] ? static_cast<JUX::NODE*>(pScenes[p]) : pRoots[p];
      if (!parent) continue;
      ++held;
      JUX::OBJECT* holder = new JUX::OBJECT;
      *holder += piece;
      *parent += holder;
      pSectionHolders[p][i] = holder;
    }
    // A piece no player holds stays with the prototypes, so it lives as
    // long as the game.
    if (!held) MGB_Park(this, piece);
    // PlaceSections starts the next piece at this node, so it needs a world transform before then.
    Kept(MGB_FindObject(piece, "End"));
    if (kind != SHT) continue;
    pStartDummies[i] = MGB_FindObject(piece, "Start");
    if (isGreen) {
      LightGate(i);
    } else if (pStartDummies[i] && sign) {
      if (JUX::NODE* s = sign->Clone(0)) *pStartDummies[i] += s;
    }
  }
}

// Finds the gate's lights and gives each its own particle manager with one ring and two glows. The
// nodes are recorded even without a particle pool, because GateStars reads their positions later.
void MINIGAME::LightGate(int i) {
  for (int k = 0; k < kGateLights; ++k) {
    // Node names have two digits: k = 3 gives Dummy_Glow03 and k = 10 gives Dummy_Glow10.
    JUX::OBJECT* light = k < 10 ? MGB_FindObject(pSections[i], "Dummy_Glow0%d", k)
                                : MGB_FindObject(pSections[i], "Dummy_Glow%d", k);
    pLightDummies[i][k] = Kept(light);
    if (!light || !pPool) continue;
    CLP_MANAGER* m = new CLP_MANAGER(pPool);
    *light += m;
    CLP_PARTICLE* ring = m->Spawn(ParTypes[PT_GATERING], JUX::VECTOR3(0, 0, 0), 1);
    const float rs = ring ? ring->vScale.x : 0.7f;
    // Sizes the glow from the ring just spawned, mapping ring scales 0.25 to 1 onto 0.25 to 0.6; a
    // ring of 0.7 gives 0.25 + 0.35 * 0.6 = 0.46. The value goes into the shared kind, so it must
    // be written before this light's glow spawns.
    ParTypes[PT_GATEGLOW].fScaleStart = 0.25f + 0.35f * (rs - 0.25f) / 0.75f;
    m->Spawn(ParTypes[PT_GATEGLOW], JUX::VECTOR3(0, 0, 0), 2);
  }
}

// Chains the pieces: the heading goes on the shared piece, the position on each player's holder. A
// missing piece adds neither turn nor distance, so the next one closes the gap.
void MINIGAME::PlaceSections() {
  float turn = 0.0f;
  JUX::VECTOR3 at(0, 0, 0);
  for (int i = 0; i < kSections; ++i) {
    JUX::OBJECT* piece = pSections[i];
    if (!piece) continue;
    // Turned by every earlier piece, started where the last one ended.
    piece->Transform.SetRotation(0.0f, 0.0f, turn);
    // Added after this piece's own rotation is set, so a bend turns only what follows it. After an
    // L45 (-45 degrees) and an R90 (+90), the next piece stands at +45.
    turn += fSectionRots[Sections[i]];
    for (int p = 0; p < kPlayers; ++p)
      if (pSectionHolders[p][i]) pSectionHolders[p][i]->Transform.SetTranslation(at);
    CLANIM* a = MGB_NewModelAnim(piece, 1);
    // PathPoint asks for times up to and including the track's end, which must stay the piece's
    // end and not wrap to its start.
    if (a->bWrap) a->bWrap[0] = 0;
    a->SwitchToTrack(0, 0.0f);
    a->Update(0.0f);
    pSectionAnims[i] = a;
    if (pScenes[0]) *pScenes[0] += a;
    else
      MGB_Park(this, a);
    pSectionDummies[i] = Kept(MGB_FindObject(piece, "Path"));
    pSectionWaters[i] = MGB_FindObject(piece, "water");
    if (pSectionWaters[i]) SetObjectColorFromRGBA(pSectionWaters[i], 0.5f, 0.6f, 0.7f, 1.0f);
    // Needs this section's holder placed and its animation at time 0, both done above. The holders
    // of a section share one translation, so player 0's serves for the rest. Without an End node
    // the next piece starts at the same point.
    if (JUX::OBJECT* end = MGB_FindObject(piece, "End")) at = PieceNodePos(0, i, end);
  }
}

void MINIGAME::InitParticles(JUX::OBJECT* lightBall) {
  // The table is global and is also changed during play (Spray swaps the model, GateEffect the
  // velocity), so old values are cleared first.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& score = ParTypes[PT_SCORE];
  score.fDragMultiplier = 0.98f;
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
  score.fScaleStart = 0.5f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaSpeed = 2.0f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
  score.fAlphaStart = 0.4f;

  CLP_TYPE& mist = ParTypes[PT_MIST];
  mist.fScaleStart = 1.0f;
  ParTypes[PT_STAR].pModel = MGB_Park(this, GetParticleObject(BPARTMGS_PARTICLES_WIZSTAR));

  CLP_TYPE& spray = ParTypes[PT_SPRAY];
  spray.InitPosDistribution = CLP_BOX;
  spray.vInitPosRandomLimit = JUX::VECTOR3(10, 10, 10);
  spray.InitVelDistribution = CLP_BOX;
  spray.vInitVelRandomLimit = JUX::VECTOR3(20, 20, 20);
  spray.vStartBaseAccel = JUX::VECTOR3(0, 0, -600);
  spray.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  spray.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);
  spray.ScaleBehaviour = CLP_UPDOWN;
  spray.fScaleSpeed = 30.0f;
  spray.fScaleMin = 0.0f;
  spray.fScaleMax = 6.0f;
  spray.fScaleStart = 2.0f;
  spray.fInitScaleRandomLimit = 1.0f;
  spray.fAlphaStart = 0.6f;
  spray.fInitAlphaRandomLimit = 0.15f;

  CLP_TYPE& splash = ParTypes[PT_SPLASH];
  splash.fTimeToLive = 0.6f;
  splash.InitPosDistribution = CLP_BOX;
  splash.vInitPosRandomLimit = JUX::VECTOR3(5, 5, 0);
  splash.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  splash.InitVelDistribution = CLP_BOX;
  splash.vInitVelRandomLimit = JUX::VECTOR3(50, 50, 50);
  splash.vStartBaseAccel = JUX::VECTOR3(0, 0, -600);
  splash.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  splash.vInitSpinRandomLimit = JUX::VECTOR3(0, 1.745f, 0);
  splash.ScaleBehaviour = CLP_UPDOWN;
  splash.fScaleSpeed = 6.0f;
  splash.fScaleMin = 0.0f;
  splash.fScaleMax = 3.0f;
  splash.fScaleStart = 1.0f;
  splash.vColors[0] = JUX::VECTOR3(1, 1, 1);
  splash.vColors[1] = JUX::VECTOR3(0.2f, 0.7f, 1.0f);
  splash.bColorShift = 1;
  splash.bColorCircle = 1;
  splash.fTimeBetweenColors = 0.3f;
  splash.fInitColorRandomLimit = 0.25f;
  splash.ColorRandomBehaviour = CLP_BRIGHTNESS;
  splash.fAlphaStart = 1.0f;
  splash.fInitAlphaRandomLimit = 0.4f;

  CLP_TYPE& gate = ParTypes[PT_GATERING];
  gate.pModel = pRing;
  gate.fScaleStart = 0.7f;
  gate.fInitScaleRandomLimit = 0.3f;
  gate.vInitRotRandomLimit = JUX::VECTOR3(MGB_PI, MGB_PI, 0);
  gate.vColors[0] = JUX::VECTOR3(0.4f, 1.0f, 0.4f);
  gate.bColorShift = 1;

  CLP_TYPE& blast = ParTypes[PT_BLAST];
  blast.pModel = MGB_LoadPrototypeObject(this, BMG16_DATA_BLAST);
  blast.fScaleSpeed = 6.0f;
  blast.fScaleStart = 0.75f;
  blast.fAlphaSpeed = -2.0f;

  CLP_TYPE& ring = ParTypes[PT_BLASTRING];
  ring.pModel = MGB_LoadPrototypeObject(this, BMG16_DATA_BLASTRING);
  ring.fScaleSpeed = 20.0f;
  ring.fScaleStart = 2.0f;
  ring.fAlphaSpeed = -1.0f;

  JUX::OBJECT* sparkle = MGB_LoadPrototypeObject(this, BMG16_DATA_SPARKLE);
  CLP_TYPE& spark = ParTypes[PT_SPARKLE];
  spark.pModel = sparkle;
  spark.InitPosDistribution = CLP_BOX;
  spark.vInitPosRandomLimit = JUX::VECTOR3(10, 10, 10);
  spark.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  spark.ScaleBehaviour = CLP_UPDOWN;
  spark.fScaleSpeed = 8.0f;
  spark.fScaleMin = 0.01f;
  spark.fScaleMax = 2.0f;
  spark.fScaleStart = 0.01f;

  // The gate glow gets no scale here, because LightGate sets it before each spawn.
  for (int k : {PT_GEMGLOW, PT_GATEGLOW}) {
    CLP_TYPE& g = ParTypes[k];
    g.pModel = lightBall;
    g.vColors[0] = JUX::VECTOR3(0.6f, 0.9f, 0.6f);
    g.bColorShift = 1;
  }
  ParTypes[PT_GEMGLOW].fTimeToLive = 5.0f;
  ParTypes[PT_GEMGLOW].fScaleStart = 0.45f;
  ParTypes[PT_GEMGLOW].fAlphaStart = 0.45f;
  ParTypes[PT_GATEGLOW].fAlphaStart = 0.65f;

  CLP_TYPE& wood = ParTypes[PT_WOODBIT];
  wood.pModel = MGB_LoadPrototypeObject(this, BMG16_DATA_WOODBIT);
  wood.InitPosDistribution = CLP_BOX;
  wood.vInitPosRandomLimit = JUX::VECTOR3(10, 10, 10);
  wood.InitVelDistribution = CLP_BOX;
  wood.vInitVelRandomLimit = JUX::VECTOR3(50, 50, 50);
  wood.vStartBaseAccel = JUX::VECTOR3(0, 0, -300);
  wood.vInitRotRandomLimit = JUX::VECTOR3(MGB_PI, MGB_PI, 0);
  wood.vInitSpinRandomLimit = JUX::VECTOR3(MGB_PI, MGB_PI, 0);
  wood.fScaleSpeed = -1.0f;
  wood.fScaleStart = 1.0f;
  wood.fInitScaleRandomLimit = 0.5f;

  // Copies the finished sparkle, so it has to follow all of the sparkle's settings; only the
  // spread, top size and growth speed differ.
  ParTypes[PT_GATESTAR] = spark;
  ParTypes[PT_GATESTAR].vInitPosRandomLimit = JUX::VECTOR3(25, 25, 25);
  ParTypes[PT_GATESTAR].fScaleMax = 3.0f;
  ParTypes[PT_GATESTAR].fScaleSpeed = 10.0f;
}

// Returns 0 for an index off the slide or a section without a track. PositionCamera relies on that
// to stop stepping ahead.
float MINIGAME::SectionLength(int s) const {
  if (s < 0 || s >= kSections || !pSectionAnims[s] || pSectionAnims[s]->iNumTracks < 1) return 0.0f;
  return pSectionAnims[s]->fEndTimes[0];
}

// Poses the shared piece under player p's holder and reads the node. The node's world transform
// keeps this pose until the piece is posed again, so GateStars calls this once and then reads all
// the gate's lights. Only the holder's transform is the base; the scene and root above it do not
// enter.
JUX::VECTOR3 MINIGAME::PieceNodePos(int p, int s, JUX::OBJECT* node) {
  if (s < 0 || s >= kSections || p < 0 || p >= kPlayers) return JUX::VECTOR3(0, 0, 0);
  JUX::OBJECT* holder = pSectionHolders[p][s];
  const JUX::MATRIX base = holder ? holder->Transform : JUX::MATRIX::Identity();
  if (!pSections[s] || !node || !node->GetWorldTransform()) return base.GetTranslation();
  {
    MGB_TRANSFORMSCOPE scope(base);
    pSections[s]->Pose();
  }
  return node->GetWorldTransform()->GetTranslation();
}

// Moves the section's shared animation to t and leaves it there, so a later pose of the piece
// shows the last time asked for, whichever player asked. Section 120 becomes 99, and a time past
// the end gives the end point.
JUX::VECTOR3 MINIGAME::PathPoint(int p, int s, float t) {
  s = s < 0 ? 0 : (s >= kSections ? kSections - 1 : s);
  CLANIM* a = pSectionAnims[s];
  if (a) {
    // The time is set directly, and the zero step then applies it without advancing.
    a->fTime = MGB_Clamp(t, 0.0f, SectionLength(s));
    a->Update(0.0f);
  }
  return PieceNodePos(p, s, pSectionDummies[s]);
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  if (!bPlayedSound) {
    PlaySoundLoop(BMG16A_AUDIO_AMBIENTWATER, 1.0f, 1.0f);
    bPlayedSound = 1;
  }
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // One allowance of splash sounds for all sliders: SplashSound needs more than 0.2 and takes 0.2
  // each time. Half a second of quiet pays for two splashes, 0.5 to 0.3 to 0.1.
  fSplashTimer += dt;
  // The chute's surface and its water run down the slide.
  for (int i = 0; i < kSections; ++i) {
    MGB_ScrollTexture(pSections[i], &fPieceScroll[i], 0.75f, dt);
    if (JUX::OBJECT* w = pSectionWaters[i]) {
      // Wrapped by whole units to keep the offset small; the loop covers long frames, so a step of
      // 0.7 seconds from 0 gives 2.1, then 0.1.
      fWaterScroll[i] += 3.0f * dt;
      while (fWaterScroll[i] > 1.0f) fWaterScroll[i] -= 1.0f;
      w->SetTextureMatrixYOffset(fWaterScroll[i]);
    }
  }
}

}  // namespace MINIGAME_MG16
