/*
 * Builds four gumball machines from shared models and fixed ball pools, then steps them one by one
 * each frame while the game is in play. Init loads the models before it makes the objects, and
 * draws the colour order before it makes the players. Balls are allocated once; the two TakeFree
 * methods hand out an idle one instead of creating more, and return null when the pool is used up.
 */
#include "MG00/MiniMain.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "MG00/BounceBall.h"
#include "MG00/Brick.h"
#include "MG00/Cursor.h"
#include "MG00/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG00 {

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 0, BMG00_Ptr, BMG00_Procs, BMG00A_Ptr, BMG00A_Procs);
  iSecondsLong = 120;
}

void MINIGAME::DrawBrickOrder() {
  // The first 40 entries are treated as four columns of ten, bottom ball first. Entry 20 is thus
  // the bottom of column 2, whose exit colour is blue, and is redrawn until it is not blue.
  for (BRICKTYPES& b : eBrickOrder) b = static_cast<BRICKTYPES>(JUX::Random(4));
  // No column starts with a bottom ball that would drop at once.
  for (int i = 0; i < 40; i += 10)
    while (eBrickOrder[i] == eBrickExits[i / 10]) eBrickOrder[i] = static_cast<BRICKTYPES>(JUX::Random(4));
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  if (!root) return;
  // 1, 2. The scene and the prototypes.
  pScene = LoadObject(BMG00_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  // Adding k picks the right model only because the archive lists both sets in the red, green,
  // blue, yellow order of BRICKTYPES.
  for (int k = 0; k < BT_NUM_TYPES; ++k) {
    pBrickModel[k] = MGB_LoadPrototype(this, BMG00_DATA_GUMBALLR + k);
    pBounceBallModel[k] = MGB_LoadPrototype(this, BMG00_DATA_BOUNCEBALLR + k);
  }
  pGateModel = MGB_LoadPrototype(this, BMG00_DATA_GATE);
  pBounceBallShadowModel = MGB_LoadPrototype(this, BMG00_DATA_BOUNCEBALLSHADOW);
  pCursorModel = MGB_LoadPrototype(this, BMG00_DATA_CURSOR);
  pBallPathModels[0] = MGB_LoadPrototype(this, BMG00_DATA_BALLPATH01);
  pBallPathModels[1] = MGB_LoadPrototype(this, BMG00_DATA_BALLPATH02);
  // 3. The shared pool of gumballs.
  for (BRICK*& b : pBrickPool) {
    b = new BRICK;
    *root += b;
    b->SetRender(0);
  }
  // 4.
  DrawBrickOrder();
  // 5. The machines' common body holds the named lights, tokens and dummies.
  pMachine = LoadObject(BMG00_DATA_MACHINEBOTTOM + 1, 0);
  if (pMachine) {
    pMachine->Transform.SetTranslation(0, 0, 0);
    *root += pMachine;
  }
  // 6. The players.
  for (int p = 0; p < 4; ++p) {
    const int c = iCharacter[p];
    // The archive has neon and icon members for playable characters only; for others both pointers
    // stay null.
    if (MGB_IsPlayable(c)) pNeonModel[p] = MGB_LoadPrototype(this, BMG00_DATA_NEON0 + c);
    pToken[p] = MGB_FindObject(pMachine, "%s", pTokenNames[p]);
    if (MGB_IsPlayable(c)) pIcons[p] = LoadObject(BMG00_DATA_ICON0 + c + 1, 0);
    if (pIcons[p]) {
      *root += pIcons[p];
      if (pToken[p]) pIcons[p]->Transform = pToken[p]->Transform;
    }
    pDude[p] = new DUDE(p);
    *root += pDude[p];
    pDude[p]->pCursor = new CURSOR(p, 1, 0);
    *pDude[p] += pDude[p]->pCursor;
  }
  // 7.
  for (BOUNCEBALL*& b : pBounceBalls) {
    b = new BOUNCEBALL;
    *root += b;
  }
  // 8.
  pNeonBulb = MGB_FindObject(pMachine, "neon");
  fNeonTimer = JUX::RandomF(MGB_PI);
  // 9.
  CLP_TYPE& t = ParTypes[0];
  // ParTypes is global and outlives the game object, so the entry is reset before its fields are
  // set.
  t = CLP_TYPE();
  t.fScaleStart = 0.18f;
  t.fAlphaSpeed = 0.7f;
  t.fAlphaStart = 0.5f;
  t.fAlphaMin = 0.0f;
  t.fAlphaMax = 1.0f;
  t.AlphaBehaviour = CLP_UPDOWN;
}

void MINIGAME::Move(float dt) {
  UpdateGameState(dt);
  if (eState != MGB_STATE_PLAYING) return;
  for (int p = 0; p < 4; ++p) {
    if (pDude[p]) pDude[p]->Move(dt);
    // The icon rides the spinning token.
    if (pIcons[p] && pToken[p]) {
      const JUX::VECTOR3 at = pToken[p]->Transform.GetTranslation();
      pIcons[p]->Transform.SetRotation(pToken[p]->Transform.GetRotation());
      pIcons[p]->Transform.SetTranslation(at);
    }
  }
  for (BOUNCEBALL* b : pBounceBalls)
    if (b) b->Move(dt);
  fNeonTimer += 1.5f * dt;
  // The sine is zero at both ends of 0 to pi, so the wrap causes no jump. The alpha swings from
  // 0.3 up to 1.0 and back in about 2.1 s.
  if (fNeonTimer > MGB_PI) fNeonTimer -= MGB_PI;
  if (pNeonBulb) pNeonBulb->SetColorScaleAlpha(0.7f * std::sin(fNeonTimer) + 0.3f);
}

BRICK* MINIGAME::TakeFreeBrick() {
  // The mode alone marks a ball as free. A caller must change it before asking again, or it gets
  // the same ball twice.
  for (BRICK* b : pBrickPool)
    if (b && b->eMode == BM_INACTIVE) return b;
  return nullptr;
}

BOUNCEBALL* MINIGAME::TakeFreeBounceBall() { return MGB_FirstInactive(pBounceBalls); }

}  // namespace MINIGAME_MG00
