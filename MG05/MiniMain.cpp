/*
 * Builds the bowl, riders and balls under a single root, then drives them each frame while the
 * game is in its playing state. Move calls the riders' and balls' own Move functions directly,
 * riders first, so a ball collected in a frame is already hidden when its turn comes. Release and
 * SPACEBALL::KillBall share iNumActiveBalls: one counts a ball out, the other counts it home.
 * Init's order matters, because the constructors of riders and balls read the collision mesh,
 * models and root from the live game.
 */
#include "MG05/MiniMain.h"

#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "MG05/Dude.h"
#include "MG05/SpaceBall.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG05 {

namespace {
constexpr float kDropEvery = 0.8f;
const char* const pRightLightName[4][2] = {{"spoke09", "Glow09"}, {"spoke10", "Glow10"}, {"spoke11", "Glow11"}, {"spoke12", "Glow12"}};
const char* const pLightName[2][2] = {{"spoke00", "Glow00"}, {"spoke01", "Glow01"}};

// A scroll of one texture offset, kept in [0, 1).
void Step(float (JUX::OBJECT::*get)() const, void (JUX::OBJECT::*set)(float), JUX::OBJECT* o, float by) {
  // One subtraction or addition is enough as long as a step stays below a whole texture length; at
  // 0.5 per second that holds for any frame shorter than 2 s.
  if (!o) return;
  float v = (o->*get)() + by;
  if (by > 0.0f && v > 1.0f) v -= 1.0f;
  if (by <= 0.0f && v < 0.0f) v += 1.0f;
  (o->*set)(v);
}
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  // One root serves the whole screen, which is why the rest of the code uses index 0 for roots and
  // particles.
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 5, BMG05_Ptr, BMG05_Procs, BMG05A_Ptr, BMG05A_Procs);
  iSecondsLong = 60;
  fFarClips[0] = 4000.0f;
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1, 2.
  pScene = LoadObject(BMG05_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  // Riders look up the floor in their constructor, so this must be set before the loop that
  // creates them.
  pCollision = MGB_FindNode(pScene, "CollisionMain");
  // Both ball models are loaded before the balls exist, since each SPACEBALL clones them in its
  // constructor.
  pSpaceBallModel = LoadModel(BMG05_DATA_SPACEBALL + 1, 0);
  pGreenSpaceBallModel = LoadModel(BMG05_DATA_GREENSPACEBALL + 1, 0);
  for (JUX::NODE* n : {pSpaceBallModel, pGreenSpaceBallModel})
    MGB_Park(this, n);
  // 3.
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* model = MGB_LoadFigure(this, i, BMG05_DATA_C0, MGB_FIGURE_SORTHAIR);
    pDude[i] = new DUDE(i, model);
    *root += pDude[i];
  }
  // 4, 5.
  for (int i = 0; i < kNumBalls; ++i) {
    pSpaceBalls[i] = new SPACEBALL(i);
    *root += pSpaceBalls[i];
  }
  // Start places are drawn in a separate pass, once the whole array is filled, because each ball
  // checks its distance to the others of its cluster.
  for (SPACEBALL* b : pSpaceBalls) b->SetStartPosition();
  iNumActiveBalls = 0;
  // At zero, the first playing frame already releases a ball.
  fTimeToDrop = 0.0f;
  // 6, 7.
  pDishModel = LoadModel(BMG05_DATA_RIGHTDISH + 1, 0);
  if (pDishModel) *root += pDishModel;
  pDishAnim = new CLANIM(pDishModel, 1);
  *root += pDishAnim;
  pDishAnim->SwitchToTrack(0, 0.5f + JUX::RandomF(0.5f));
  pWater[0] = MGB_FindObject(pScene, "water_top");
  pWater[1] = MGB_FindObject(pScene, "water_bottom");
  for (int i = 0; i < 4; ++i) {
    pRightLight[i] = MGB_FindObject(pDishModel, "%s", pRightLightName[i][0]);
    pRightGlow[i] = MGB_FindObject(pDishModel, "%s", pRightLightName[i][1]);
  }
  for (int i = 0; i < 2; ++i) {
    pLight[i] = MGB_FindObject(pScene, "%s", pLightName[i][0]);
    pGlow[i] = MGB_FindObject(pScene, "%s", pLightName[i][1]);
  }
  InitParticles();
}

void MINIGAME::InitParticles() {
  // The kinds live outside the game object, so they are reset here to keep settings from an
  // earlier game from leaking in.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& score = ParTypes[3];
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  score.fZSortBias = -1000.0f;
  score.fAlphaSpeed = -0.6f;
  score.Callback = ParTypeCallback;
  CLP_TYPE& ring = ParTypes[0];
  ring.fAlphaSpeed = -1.0f;
  ring.fScaleSpeed = 0.15f;
  ring.fZSortBias = -900.0f;
  ring.pModel = LoadObject(BMG05_DATA_RING + 1, 0);
  MGB_Park(this, ring.pModel);
  ring.bColorShift = 1;
  // Riders and balls spawn this same kind and set its vStartBaseVel just before each spawn; a new
  // user must do likewise or inherit the last value.
  CLP_TYPE& star = ParTypes[2];
  star.pModel = GetParticleObject(BPARTMGS_PARTICLES_WIZSTAR);
  MGB_Park(this, star.pModel);
  star.InitPosDistribution = CLP_SPHERE;
  star.fMaxPosRandom = 2.0f;
  star.InitVelDistribution = CLP_SPHERE;
  star.fMaxVelRandom = 80.0f;
  star.vStartBaseAccel = JUX::VECTOR3(0, 0, -50);
  star.fDragMultiplier = 0.98f;
  star.fAlphaSpeed = -0.6f;
  star.fScaleSpeed = -0.5f;
  star.vColors[0] = JUX::VECTOR3(0.99f, 0.8f, 0.38f);
  star.bColorShift = 1;
  star.vInitRotRandomLimit = JUX::VECTOR3(0, 3.14159265f, 0);
}

// Cluster g owns the balls 4g to 4g + 3, matching iGroup in SPACEBALL: cluster 2 holds 8 to 11.
int MINIGAME::ClusterHovering(int g) const {
  for (int k = 4 * g; k < 4 * g + 4; ++k)
    if (pSpaceBalls[k] && pSpaceBalls[k]->eState == SB_HOVERING) return 1;
  return 0;
}

void MINIGAME::Release() {
  // A cluster is drawn until one holds a hovering ball; the draws are bounded,
  // after which the clusters are taken in order.
  int g = JUX::Random(4);
  for (int draw = 0; draw < 64 && !ClusterHovering(g); ++draw) g = JUX::Random(4);
  for (int k = 0; k < 4 && !ClusterHovering(g); ++k) g = (g + 1) % 4;
  // With no ball at home nothing is released and the count stays as it was.
  if (!ClusterHovering(g)) return;
  int list[4] = {4 * g, 4 * g + 1, 4 * g + 2, 4 * g + 3};
  // Shuffling the four indices lets the first hovering ball found below be a random one of the
  // cluster.
  for (int k = 0; k < 4; ++k) {
    const int s = JUX::Random(4);
    const int tmp = list[k];
    list[k] = list[s];
    list[s] = tmp;
  }
  for (int k : list)
    if (pSpaceBalls[k] && pSpaceBalls[k]->eState == SB_HOVERING) {
      pSpaceBalls[k]->StartSeek();
      // Paired with the decrement in KillBall; if the two drift apart, Move stops releasing too
      // early or keeps trying with no ball at home.
      iNumActiveBalls += 1;
      return;
    }
}

void MINIGAME::Scroll(float dt) {
  for (int i = 0; i < 2; ++i) {
    Step(&JUX::OBJECT::GetTextureMatrixZOffset, &JUX::OBJECT::SetTextureMatrixZOffset, pLight[i], 0.5f * dt);
    Step(&JUX::OBJECT::GetTextureMatrixZOffset, &JUX::OBJECT::SetTextureMatrixZOffset, pGlow[i], 0.5f * dt);
  }
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // Outside play nothing below runs, so riders, balls and scrolling all stand still.
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  if (iNumActiveBalls < kNumBalls) {
    fTimeToDrop -= dt;
    if (fTimeToDrop < 0.0f) {
      // The timer is set afresh instead of being added to, so a late frame lengthens the gap a
      // little but never causes two releases in a row to catch up. With all the balls out it
      // doesn't run.
      fTimeToDrop = kDropEvery;
      Release();
    }
  }
  // 3, 4.
  if (pDishAnim) pDishAnim->Update(dt);
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  // 5 to 7.
  Scroll(dt);
  for (SPACEBALL* b : pSpaceBalls)
    if (b) b->Move(dt);
  // The two water layers drift at slightly different rates, repeating after 12.5 s and about 14.3
  // s, so they slide against each other.
  Step(&JUX::OBJECT::GetTextureMatrixXOffset, &JUX::OBJECT::SetTextureMatrixXOffset, pWater[0], 0.08f * dt);
  Step(&JUX::OBJECT::GetTextureMatrixXOffset, &JUX::OBJECT::SetTextureMatrixXOffset, pWater[1], 0.07f * dt);
}

}  // namespace MINIGAME_MG05
