/*
 * Builds the table scene and runs its shared rules: pocket values, target order, turning bar and
 * lights. Init loads models and reads places from named scene dummies in a fixed order, since
 * pockets, lights and players take their prototypes and start spots from the live game while they
 * are constructed. During play Move lets players and pockets act first, then lowers the values,
 * turns the bar and pushes balls off it. iScore, iTargetSeq and iActiveTarget are shared with the
 * pockets, which advance the target and reset the values.
 */
#include "MG07/MiniMain.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Particles.h"
#include "MG07/Ball.h"
#include "MG07/Dude.h"
#include "MG07/Pocket.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG07 {

// ---------------------------------------------------------------- lights

LIGHT::LIGHT(LIGHTTYPE type, int player) : eType(type) {
  MINIGAME* mg = MINIGAME::Live();
  // The prototypes must be loaded before a light is made. Without one the light is still a valid
  // object with nothing to show, and Switch does nothing.
  JUX::NODE* prototype = mg ? (type == LT_CENTER ? mg->pCenterLightModel : mg->pSideLightModel) : nullptr;
  pModel = prototype ? prototype->Clone(0) : nullptr;
  pOn = MGB_FindObject(pModel, type == LT_CENTER ? "clight_on" : "slight_on");
  if (type == LT_SIDE && mg) SetObjectToCharacterColor(this, mg->iCharacter[player & 3]);
  // Starts dark. Switch only toggles, so whoever drives the lights has to keep count of which are
  // lit.
  if (pOn) pOn->SetRender(0);
  if (pModel) *this += pModel;
}

LIGHT::~LIGHT() {}

void LIGHT::Switch() {
  if (pOn) pOn->SetRender(!pOn->GetRender());
}

// ---------------------------------------------------------------- game

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 7, BMG07_Ptr, BMG07_Procs, BMG07A_Ptr, BMG07A_Procs);
  iSecondsLong = 120;
  fShadowZHeight = -18.0f;
}

void MINIGAME::ShuffleTargets() {
  for (int i = 0; i < kPockets; ++i) iTargetSeq[i] = i;
  for (int i = 0; i < kPockets; ++i) {
    // The partner may be any entry, also i itself. Only swaps happen, so each pocket stays in the
    // order exactly once: i = 0 with j = 5 gives 5 1 2 3 4 0 6 7.
    const int j = JUX::Random(kPockets);
    const int t = iTargetSeq[i];
    iTargetSeq[i] = iTargetSeq[j];
    iTargetSeq[j] = t;
  }
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  // Without a root nothing is built and pDude stays null, which Move checks before it plays.
  if (!root) return;
  // The table, and the ball start spots, which keep their world places.
  pScene = LoadObject(BMG07_DATA_SCENE + 1, 0);
  if (pScene) *root += pScene;
  JUX::OBJECT* ballStart[4] = {};
  for (int i = 0; i < 4; ++i) {
    ballStart[i] = MGB_FindObject(pScene, "%s", BallStartNames[i]);
    if (ballStart[i]) ballStart[i]->AddWorldTransform();
  }
  // The pockets, from prototypes kept undrawn for cloning, and the bar.
  pPocketModel[0] = MGB_LoadPrototype(this, BMG07_DATA_POCKETNORM);
  pPocketModel[1] = MGB_LoadPrototype(this, BMG07_DATA_POCKETNOTNORM);
  // Needs both pocket prototypes, and must run before the scene is posed because it also asks for
  // the holes' world transforms.
  InitPockets();
  pTurnTable = MGB_FindObject(pScene, "deflector");
  // The target order; the first target starts at its full value.
  iActiveTarget = 0;
  fActiveScoreTimer = GetParam(PARAM_TARGET_STEP);
  fScoreTimer = 10.0f * GetParam(PARAM_TARGET_STEP);
  for (int& v : iScore) v = kPlainStart;
  ShuffleTargets();
  // Comes after the shuffle, which decides who the target is, and after the plain values, which it
  // overwrites for that one pocket.
  iScore[Target()] = static_cast<int>(GetParam(PARAM_TARGET_START));
  if (pPocket[Target()]) pPocket[Target()]->SetActivePocket();
  // The dummies' world places, and the collision meshes, never drawn.
  if (pScene) pScene->Pose();
  for (int i = 0; i < 4; ++i) {
    const JUX::VECTOR3 p = MGB_WorldPosition(ballStart[i]);
    // Only x and y come from the dummy; the height is the same for all four balls.
    vBallStartPos[i] = JUX::VECTOR3(p.x, p.y, kBallRestZ);
  }
  for (int i = 0; i < kPockets; ++i) vPocketPos[i] = MGB_WorldPosition(MGB_FindObject(pScene, "%s", PocketNames[i]));
  pWallColl = MGB_FindObject(pScene, "wall_col");
  pPocketColl = MGB_FindObject(pScene, "pocket_col");
  for (JUX::OBJECT* c : {pWallColl, pPocketColl})
    if (c) c->AddWorldTransform();
  if (pScene) pScene->Pose();
  for (JUX::OBJECT* c : {pWallColl, pPocketColl})
    if (c) c->SetRender(0);
  // Each player's ball by character, the shared shadow laid flat, the players.
  for (int i = 0; i < 4; ++i) {
    const int ch = iCharacter[i];
    pBallModels[i] = MGB_IsPlayable(ch) ? LoadObject(BallModelNames[ch], 0) : nullptr;
  }
  pBallShadowModel = LoadObject(BMG07_DATA_BALLSHADOW + 1, 0);
  if (pBallShadowModel) {
    pBallShadowModel->Transform.RotateX(-MGB_PI / 2);
    pBallShadowModel->Transform.Scale(1.1f);
  }
  for (int i = 0; i < 4; ++i) {
    JUX::OBJECT* figure = MGB_LoadFigure(this, i, BMG07_DATA_C0, MGB_FIGURE_SHADOWPASS);
    // The constructor fetches the player's ball model from pBallModels, so the models must be
    // loaded by now.
    pDude[i] = new DUDE(i, figure, vBallStartPos[i]);
    *root += pDude[i];
  }
  // The piano player.
  pPelko = LoadObject(BMG07_DATA_PELKO + 1, 0);
  if (JUX::OBJECT* seat = MGB_FindObject(pScene, "pelko_dummy")) {
    if (pPelko) *seat += pPelko;
    pPelkoAnim = MGB_NewModelAnim(pPelko, 1);
    *seat += pPelkoAnim;
  } else {
    pPelkoAnim = MGB_NewModelAnim(pPelko, 1);
    *root += pPelkoAnim;
  }
  fPelkoSin = 0.0f;
  pPelkoAnim->SwitchToTrack(0, 1.0f);
  pPelkoAnim->fSpeed = 0.625f;
  // The pocket numbers, the lights and the particle kinds.
  for (int& v : iShownScore) v = -1;
  ShowPocketNumbers();
  InitLights();
  InitParticles();
}

void MINIGAME::InitPockets() {
  for (int i = 0; i < kPockets; ++i) {
    // Two scene nodes serve one pocket: the hole, whose world place Init reads later, and a dummy
    // numbered from 1 that places the model. With no dummy the pocket sits at the origin,
    // unturned.
    if (JUX::OBJECT* hole = MGB_FindObject(pScene, "%s", PocketNames[i])) hole->AddWorldTransform();
    JUX::VECTOR3 at(0, 0, 0), turn(0, 0, 0);
    if (const JUX::OBJECT* d = MGB_FindObject(pScene, "d_pocket%d", i + 1)) {
      at = d->Transform.GetTranslation();
      turn = d->Transform.GetRotation();
    }
    pPocket[i] = new POCKET(i, at, turn);
    *pRoots[0] += pPocket[i];
  }
}

void MINIGAME::ShowPocketNumbers() {
  if (!CL_HudManager) return;
  for (int i = 0; i < kPockets; ++i) {
    CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(i);
    if (!s) continue;
    s->SetRender(1);
    // Laid out again only when the value changed.
    if (iShownScore[i] != iScore[i]) {
      // Noted only once the text object exists, so a missing one is tried again on the next call.
      iShownScore[i] = iScore[i];
      s->Printf("\x0c<F6>%d", iScore[i]);
      s->SetJustifyCenter();
    }
    s->SetColorScale(1, 1, 0, 1);
    s->Transform.SetTranslation(vFontPos[i]);
    s->Transform.SetScale(0.8f);
  }
}

void MINIGAME::InitLights() {
  pCenterLightModel = LoadModel(BMG07_DATA_CENTERLIGHT + 1, 0);
  pSideLightModel = LoadModel(BMG07_DATA_SIDELIGHT + 1, 0);
  for (JUX::NODE* n : {pCenterLightModel, pSideLightModel})
    MGB_Park(this, n);
  iActiveCenterLight = 0;
  fCenterLightTimer = 0.1f;
  // A light whose dummy is missing goes on the root instead of being dropped, so the light arrays
  // have no null entries and MoveLights can use them unchecked.
  auto hang = [&](LIGHT* l, JUX::OBJECT* at) {
    if (at)
      *at += l;
    else
      *pRoots[0] += l;
    return l;
  };
  for (int i = 0; i < 4; ++i) {
    pCenterLightL[i] = hang(new LIGHT(LT_CENTER, 0), MGB_FindObject(pScene, "d_clight_%dl", i));
    pCenterLightR[i] = hang(new LIGHT(LT_CENTER, 0), MGB_FindObject(pScene, "d_clight_%dr", i));
  }
  // Lights pair 0 to match iActiveCenterLight; the chase toggles that pair off first.
  pCenterLightL[0]->Switch();
  pCenterLightR[0]->Switch();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < kSideLights; ++j)
      pSideLight[i][j] = hang(new LIGHT(LT_SIDE, i), MGB_FindObject(pScene, "d_slight_%d_%d", i, j));
    fActivateSideLight[i] = 0.0f;
    // -1 means no side light of this player is lit, and a zero timer means no chase is running.
    iActiveSideLight[i] = -1;
  }
}

void MINIGAME::InitParticles() {
  // Back to defaults first, so each kind differs from them only in the fields set below.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  CLP_TYPE& boom = ParTypes[PT_EXPLOSION];
  boom.pModel = MGB_LoadPrototypeObject(this, BMG07_DATA_EXPLOSION);
  boom.fScaleStart = 0.25f;
  boom.fScaleSpeed = 2.5f;
  boom.fAlphaStart = 1.0f;
  boom.fAlphaSpeed = -3.0f;

  CLP_TYPE& crater = ParTypes[PT_CRATER];
  crater.pModel = MGB_LoadPrototypeObject(this, BMG07_DATA_CRATER);
  crater.fAlphaStart = 0.6f;
  crater.fAlphaSpeed = -0.05f;

  CLP_TYPE& whack = ParTypes[PT_WHACK];
  whack.pModel = MGB_LoadPrototypeObject(this, BMG07_DATA_WHACK);
  whack.fScaleStart = 0.1f;
  whack.fScaleSpeed = 10.0f;
  whack.ScaleBehaviour = CLP_UPDOWN;
  whack.fAlphaStart = 0.1f;
  whack.fAlphaSpeed = 10.0f;

  CLP_TYPE& ring = ParTypes[PT_RING];
  ring.pModel = MGB_LoadPrototypeObject(this, BMG07_DATA_RING);
  ring.fScaleStart = 2.5f;
  ring.fScaleSpeed = -6.0f;
  ring.fAlphaStart = 1.0f;
  ring.fAlphaSpeed = -0.5f;
  ring.bColorShift = 1;
  // Just a starting colour: the pocket code writes this slot before it spawns a ring.
  ring.vColors[0] = JUX::VECTOR3(0, 0, 0);
  ring.SpawnBehaviour = CLP_EVENSPREAD;
  ring.fSpawnDelayMin = 0.0f;
  ring.fSpawnDelayMax = 0.6f;

  CLP_TYPE& score = ParTypes[PT_SCORE];
  score.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  score.fDragMultiplier = 0.98f;
  score.fScaleStart = 0.2f;
  score.fAlphaStart = 0.4f;
  score.AlphaBehaviour = CLP_UPDOWN;
  score.fAlphaSpeed = 1.0f;
  score.fAlphaMin = 0.0f;
  score.fAlphaMax = 1.0f;
}

void MINIGAME::DropValues(float dt) {
  fActiveScoreTimer -= dt;
  if (fActiveScoreTimer < 0.0f) {
    fActiveScoreTimer = GetParam(PARAM_TARGET_STEP);
    // Target and plain values fall on separate clocks, the plain ones ten times slower. Each fall
    // restarts its timer at the full step.
    iScore[Target()] = DropTargetValue(iScore[Target()], static_cast<int>(GetParam(PARAM_TARGET_FLOOR)));
  }
  fScoreTimer -= dt;
  if (fScoreTimer < 0.0f) {
    fScoreTimer = 10.0f * GetParam(PARAM_TARGET_STEP);
    for (int i = 0; i < kPockets; ++i)
      if (i != Target()) iScore[i] = DropPlainValue(iScore[i]);
  }
}

void MINIGAME::Deflect() {
  if (!pTurnTable) return;
  const float a = pTurnTable->Transform.GetRotation().z;
  const JUX::VECTOR3 c = pTurnTable->Transform.GetTranslation();
  // Unit vector along the bar, pointing to +y at angle zero. The product with rel below is the
  // ball's signed distance along it.
  const JUX::VECTOR3 d(std::sin(a), std::cos(a), 0);
  const float rate = GetParam(PARAM_DEFLECTOR_RATE);
  for (DUDE* dude : pDude) {
    if (!dude) continue;
    for (BALL* b : dude->pBalls) {
      if (!b || !b->Shown()) continue;
      const JUX::VECTOR3 rel(b->vPosition.x - c.x, b->vPosition.y - c.y, 0);
      float p = d * rel;
      // The bar reaches 13 either way from its centre. A ball at 20 is measured against the end
      // point at 13, so the ends act as round caps.
      p = p < -13.0f ? -13.0f : (p > 13.0f ? 13.0f : p);
      const JUX::VECTOR3 nearest = c + d * p;
      JUX::VECTOR3 s(b->vPosition.x - nearest.x, b->vPosition.y - nearest.y, 0);
      const float len = s.Length();
      // A ball exactly on the bar's line gives no direction to push and would divide by zero.
      if (len >= 3.9f || len <= 0.0f) continue;
      const JUX::VECTOR3 n = s / len;
      // Sets the ball at contact distance. With the bar at the origin and angle zero, a ball at
      // (3, 5) has its nearest point at (0, 5) and moves to (3.9, 5).
      b->vPosition = nearest + n * 3.9f;
      // The balls have already moved this frame, so the drawn place is corrected here too.
      b->Transform.SetTranslation(b->vPosition);
      b->vVelocity = DeflectorBounce(b->vVelocity, n, rate, p);
    }
  }
}

void MINIGAME::StartSideLights(int p) {
  if (p < 0 || p > 3) return;
  // The first light comes on after this 0.1 second; a call during a running chase changes nothing.
  if (fActivateSideLight[p] <= 0.0f) fActivateSideLight[p] = 0.1f;
}

void MINIGAME::MoveLights(float dt) {
  fCenterLightTimer -= dt;
  if (fCenterLightTimer < 0.0f) {
    fCenterLightTimer = 0.1f;
    // Old pair off, index on, new pair on: with four pairs the light comes round about every 0.4
    // seconds.
    pCenterLightL[iActiveCenterLight]->Switch();
    pCenterLightR[iActiveCenterLight]->Switch();
    iActiveCenterLight = (iActiveCenterLight + 1) % 4;
    pCenterLightL[iActiveCenterLight]->Switch();
    pCenterLightR[iActiveCenterLight]->Switch();
  }
  for (int i = 0; i < 4; ++i) {
    pCenterLightL[i]->Move(dt);
    pCenterLightR[i]->Move(dt);
  }
  for (int i = 0; i < 4; ++i) {
    if (!(fActivateSideLight[i] > 0.0f)) continue;
    fActivateSideLight[i] -= dt;
    if (fActivateSideLight[i] >= 0.0f) continue;
    fActivateSideLight[i] = 0.1f;
    if (iActiveSideLight[i] >= 0) pSideLight[i][iActiveSideLight[i]]->Switch();
    iActiveSideLight[i] += 1;
    // Past the last light, which was just switched off, the strip returns to idle and can be
    // started again.
    if (iActiveSideLight[i] >= kSideLights) {
      iActiveSideLight[i] = -1;
      fActivateSideLight[i] = 0.0f;
    } else {
      pSideLight[i][iActiveSideLight[i]]->Switch();
    }
  }
  for (auto& strip : pSideLight)
    for (LIGHT* l : strip) l->Move(dt);
}

void MINIGAME::Move(float dt) {
  // The numbers show in every state, also before and after play.
  ShowPocketNumbers();
  UpdateGameState(dt);
  // The players are made late in Init, after the pockets, so a first player means the loops below
  // need no null checks.
  if (eState != MGB_STATE_PLAYING || !pDude[0]) return;
  // The players move their own balls.
  for (DUDE* d : pDude) d->Move(dt);
  for (POCKET* p : pPocket) p->Move(dt);
  DropValues(dt);
  // The bar turns and knocks whatever it touches.
  if (pTurnTable) pTurnTable->Transform.RotateZ(GetParam(PARAM_DEFLECTOR_RATE) * dt);
  Deflect();
  // The piano player sways between 0.3 and 1.0 of his tempo.
  fPelkoSin += 2.0f * dt;
  // The sine is mapped from -1..1 to 0..1 first; at zero the speed is 0.65. One full sway takes
  // about 3.1 seconds.
  pPelkoAnim->fSpeed = ((std::sin(fPelkoSin) + 1.0f) / 2.0f) * 0.7f + 0.3f;
  pPelkoAnim->Update(dt);
  MoveLights(dt);
}

}  // namespace MINIGAME_MG07
