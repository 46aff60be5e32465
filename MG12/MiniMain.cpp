/*
 * Builds the party room and drives what moves in it, frame by frame. Init loads the shared models
 * first, because the pigs and the players' digits fetch them through MINIGAME::Live() while they
 * are being constructed. During play Move counts the pigs, moves them, and then lets the players
 * compare their counters with pCounter. The same count is held against a random minimum, and when
 * it falls short the pigs counted inside have their stay renewed.
 */
#include "MG12/MiniMain.h"

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG12/Balloon.h"
#include "MG12/Dude.h"
#include "MG12/Furniture.h"
#include "MG12/Pig.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG12 {

namespace {
// A fresh minimum of pigs to keep in the room: 2, 3, 4 or 5.
int DrawMinimum() { return JUX::Random(100) % 4 + 2; }
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 12, BMG12_Ptr, BMG12_Procs, BMG12A_Ptr, BMG12A_Procs);
  iSecondsLong = 60;
  fShadowZHeight = 0.5f;
}

FURNITURE* MINIGAME::Furniture(int i) const {
  switch (i) {
    case 0: return pCouch;
    case 1: return pDresserLeft;
    case 2: return pDresserRight;
    default: return nullptr;
  }
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  pScene = LoadObject(BMG12_DATA_SCENE + 1, 1);
  if (pScene) *root += pScene;
  FURNITURE** furniture[kNumFurniture] = {&pCouch, &pDresserLeft, &pDresserRight};
  // The three model ids follow one another from BMG12_DATA_COUCH, so i selects the model, the
  // member and the start position inside FURNITURE alike.
  for (int i = 0; i < kNumFurniture; ++i) {
    *furniture[i] = new FURNITURE(i, LoadObject(BMG12_DATA_COUCH + i + 1, 1));
    *root += *furniture[i];
  }
  for (int c = 0; c < NUM_BN_COLOR; ++c) pBalloonModel[c] = MGB_Park(this, LoadModel(Balloons[c], 0));
  for (int i = 0; i < kNumBalloons; ++i) {
    // Slots 7 to 10 stay null, so a loop over pBalloons has to test the pointer.
    if (i >= 7 && i <= 10) continue;
    const int purple = i == 0 || i == 2 || i == 4 || i == 11;
    pBalloons[i] = new BALLOON(i, purple ? BN_PURPLE : BN_GREEN);
    *root += pBalloons[i];
  }
  pCollision = MGB_FindObject(pScene, "collision");
  if (pCollision) pCollision->SetRender(0);
  for (int t = 0; t < NUM_PG_TYPES; ++t) pPigModel[t] = MGB_Park(this, LoadModel(pigs[t], 0));
  // Needed before the players are made: a DUDE makes a GAUGE, whose DIGITs clone these models in
  // their constructors.
  for (int d = 0; d < 10; ++d) pDigitModel[d] = MGB_Park(this, LoadModel(digits[d], 0));
  pCounter = 0;
  minPigTimer = 3.0f;
  minNumPigs = DrawMinimum();
  fSpawnTimer = 0.01f;
  // At most one horn pig.
  int hornMade = 0;
  for (int i = 0; i < kNumPigs; ++i) {
    int type = JUX::Random(100) % 3;
    while (hornMade && type == PG_TYPE2) type = JUX::Random(100) % 3;
    // pHornPos is a single pointer set by the PG_TYPE2 pig's constructor; a second such pig would
    // take it over, and both would throw confetti from one horn.
    hornMade = hornMade || type == PG_TYPE2;
    pPig[i] = new PIG(i, type);
    *root += pPig[i];
  }
  for (int i = 0; i < 4; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG12_DATA_C0, MGB_FIGURE_SORTHAIR));
    *root += pDude[i];
  }
  InitParticles();
  pAnim = MGB_NewModelAnim(pScene, 1);
  *root += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  pAnim->Update(0.0f);
}

// Fills the shared particle table that the players, the pigs and Move spawn from. Every entry is
// reset first, so a field not named below has its CLP_TYPE default, whatever the table held
// before.
void MINIGAME::InitParticles() {
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  auto sprite = [this](BPARTMGS which) { return MGB_Park(this, GetParticleObject(which)); };

  CLP_TYPE& sc = ParTypes[SCORE];
  sc.fDragMultiplier = 0.98f;
  sc.fScaleStart = 0.0f;
  sc.ScaleBehaviour = CLP_UPDOWN;
  sc.fScaleSpeed = 0.6f;
  sc.fScaleMin = 0.9f;
  sc.fScaleMax = 0.8f;
  sc.AlphaBehaviour = CLP_UPDOWN;
  sc.fAlphaSpeed = 0.3f;
  sc.fAlphaMin = 0.0f;
  sc.fAlphaMax = 1.0f;
  sc.vStartBaseVel = JUX::VECTOR3(0, 0, 5);

  CLP_TYPE& sp = ParTypes[SPARKLE];
  sp.pModel = sprite(BPARTMGS_PARTICLES_WIZSTAR);
  sp.InitPosDistribution = CLP_BOX;
  sp.vInitPosRandomLimit = JUX::VECTOR3(80, 80, 80);
  sp.fScaleStart = 0.5f;
  sp.fInitScaleRandomLimit = 0.25f;
  sp.fAlphaSpeed = -0.4f;
  sp.bColorShift = 1;
  sp.vColors[0] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);
  sp.fInitColorRandomLimit = 1.0f;
  sp.ColorRandomBehaviour = CLP_RANDOM;
  sp.bUseSplines = 1;
  sp.vBaseSplineDir = JUX::VECTOR3(0, -1, -3);
  sp.vSplineRandomLimit = JUX::VECTOR3(3, 3, 5);
  sp.fTimeBetweenSplinePoints = 0.8f;
  sp.fSplineTension = -0.5f;
  sp.vStartBaseSpin = JUX::VECTOR3(3, 0, 3);
  sp.vInitSpinRandomLimit = JUX::VECTOR3(3, 0, 3);

  CLP_TYPE& cf = ParTypes[CONFETTI];
  cf.pModel = sprite(BPARTMGS_PARTICLES_CONFETTI);
  cf.fDragMultiplier = 0.95f;
  cf.fScaleStart = 0.5f;
  cf.fInitScaleRandomLimit = 0.5f;
  cf.ScaleBehaviour = CLP_UP;
  cf.fScaleSpeed = 5.0f;
  cf.fScaleMax = 2.0f;
  cf.bKillOnBadScale = 0;
  cf.fAlphaStart = 1.0f;
  cf.fAlphaSpeed = -0.4f;
  cf.bColorShift = 1;
  cf.vColors[0] = JUX::VECTOR3(0.5f, 0.5f, 0.5f);
  cf.fInitColorRandomLimit = 1.0f;
  cf.ColorRandomBehaviour = CLP_RANDOM;
  cf.bUseSplines = 1;
  cf.vBaseSplineDir = JUX::VECTOR3(0, -1, -3);
  cf.vSplineRandomLimit = JUX::VECTOR3(3, 3, 5);
  cf.fTimeBetweenSplinePoints = 0.8f;
  cf.fSplineTension = -0.5f;
  cf.InitPosDistribution = CLP_SPHERE;
  cf.vInitPosRandomLimit = JUX::VECTOR3(5, 5, 5);
  cf.fMinPosRandom = 2.0f;
  cf.fMaxPosRandom = 8.0f;
  cf.InitVelDistribution = CLP_SPHERERADIAL;
  cf.fMinVelRandom = 10.0f;
  cf.fMaxVelRandom = 50.0f;
  // Pulls the pieces back down after they fly off radially at 10 to 50.
  cf.vStartBaseAccel = JUX::VECTOR3(0, 0, -50);
  cf.vInitRotRandomLimit = JUX::VECTOR3(0, MGB_PI, 0);
  cf.vStartBaseSpin = JUX::VECTOR3(3, 0, 3);
  cf.vInitSpinRandomLimit = JUX::VECTOR3(12.0f * MGB_PI, 0, 0);
}

void MINIGAME::MovePigs(float dt) {
  // The count is taken from where the pigs stood at the end of the last
  // frame, each pig read just before it moves.
  int inside[kNumPigs] = {};
  pCounter = 0;
  if (minPigTimer < 0.0f) {
    minNumPigs = DrawMinimum();
    minPigTimer = 3.0f;
  } else {
    minPigTimer -= dt;
  }
  for (int i = 0; i < kNumPigs; ++i) {
    if (!pPig[i]) continue;
    if (CountsAsInside(pPig[i]->GetPosition())) {
      ++pCounter;
      // Remembered because Move below may carry the pig across the boundary. With a minimum of 4
      // and three pigs counted, these three get SetInsideTime after all have moved, which also
      // undoes a leave begun in this frame.
      inside[i] = 1;
    }
    pPig[i]->Move(dt);
  }
  // Too few in the room: nobody who is still inside may leave.
  if (pCounter < minNumPigs)
    for (int i = 0; i < kNumPigs; ++i)
      if (inside[i]) pPig[i]->SetInsideTime();
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  fSpawnTimer -= dt;
  // At 60 frames a second a frame takes about 0.017, longer than the 0.01 set here, so two
  // sparkles appear on each frame; a slower frame still spawns only one pair.
  if (fSpawnTimer < 0.0f) {
    fSpawnTimer = 0.01f;
    if (pParticles[0]) pParticles[0]->Spawn(ParTypes[SPARKLE], JUX::VECTOR3(0, 0, 50), 2);
  }
  // Goes before the players, who are paid against the pCounter it has just recounted.
  MovePigs(dt);
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  for (int i = 0; i < kNumFurniture; ++i)
    if (FURNITURE* f = Furniture(i)) f->Move(dt);
  if (pAnim) pAnim->Update(dt);
  for (BALLOON* b : pBalloons)
    if (b) b->Move(dt);
}

}  // namespace MINIGAME_MG12
