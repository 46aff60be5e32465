#include "MG00/Dude.h"

#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG00/BallPath.h"
#include "MG00/Brick.h"
#include "MG00/Cursor.h"
#include "MG00/Gate.h"
#include "MG00/MiniMain.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG00 {

namespace {
constexpr float kRefillDelay = 0.3f;
const JUX::VECTOR3 kDiscDim(0.4f, 0, 0.4f);
const JUX::VECTOR3 kDiscLit(0.8f, 0, 0.8f);

void Colour(JUX::OBJECT* o, const JUX::VECTOR3& c) {
  if (o) o->SetColorScale(c.x, c.y, c.z, 1.0f);
}
void Show(JUX::OBJECT* o, int on) {
  if (o) o->SetRender(on);
}

// The machine's nodes by name, for one player's 38 lights: each search by
// name walked the machine's hundreds of nodes (and those after it), 152
// walks as the game starts. They are walked once, in the order a search
// walks them (a node, what hangs under it, then the nodes after it), and the
// first of each name is kept, so each name finds what a search would. Too
// many nodes for the table, and the names are searched as before.
class NAMEINDEX {
 public:
  explicit NAMEINDEX(JUX::NODE* root) : pRoot(root) { bFull = root && !Add(root); }

  JUX::OBJECT* Find(const char* format, char player, int k) {
    if (bFull) return MGB_FindObject(pRoot, format, player, k);
    if (!pRoot) return nullptr;
    char name[64];
    const int n = std::snprintf(name, sizeof name, format, player, k);
    if (n < 0 || n >= static_cast<int>(sizeof name)) return nullptr;
    const unsigned int hash = JUX::MakeNameHash(name);
    for (unsigned int i = hash & kMask;; i = (i + 1) & kMask) {
      if (!Table[i]) return nullptr;
      if (Table[i]->NameHash == hash) return Table[i];
    }
  }

 private:
  // The machine holds some 170 objects. On the stack, not the game's heap
  // (nor pages of its own, first touched in the start's one frame).
  static constexpr unsigned int kSlots = 1024, kMask = kSlots - 1, kMostNodes = kSlots / 2;

  // False once the table holds too many to stay quick.
  bool Add(JUX::NODE* first) {
    for (JUX::NODE* n = first; n; n = n->Sibling()) {
      if (auto* o = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI))) {
        if (!Keep(o)) return false;
      }
      if (n->Child() && !Add(n->Child())) return false;
    }
    return true;
  }
  bool Keep(JUX::OBJECT* o) {
    for (unsigned int i = o->NameHash & kMask;; i = (i + 1) & kMask) {
      if (!Table[i]) {
        if (++iCount > kMostNodes) return false;
        Table[i] = o;
        return true;
      }
      if (Table[i]->NameHash == o->NameHash) return true;  // the first of a name is the one found
    }
  }

  JUX::NODE* pRoot;
  JUX::OBJECT* Table[kSlots] = {};
  unsigned int iCount = 0;
  bool bFull = false;
};
}  // namespace

DUDE::DUDE(int index) {
  MINIGAME* mg = MINIGAME::Live();
  // 1 to 3.
  Index = index;
  iNextType = 0;
  CreateBrickTower();
  CreateBrickPreview();
  // 4.
  iPadDir = -1;
  fPadDelay = 0.0f;
  fPadDecaySpeed = 1.0f;
  pSelectedBricks[0] = pSelectedBricks[1] = nullptr;
  JUX::NODE* root = mg ? mg->pRoots[0] : nullptr;
  // 5, 6.
  for (int c = 0; c < kNumCols; ++c) {
    pGates[c] = new GATE(c, gGateStartPos[Index & 3] + JUX::VECTOR3(kColSpacing * c, 0, 0));
    if (root) *root += pGates[c];
  }
  for (BALLPATH*& b : pBallPaths) {
    b = new BALLPATH(Index);
    if (root) *root += b;
  }
  // 7. The neon sign stands on its dummy of the machine body.
  JUX::OBJECT* machine = mg ? mg->pMachine : nullptr;
  pNeonLight = MGB_CloneInHolder(mg ? mg->pNeonModel[Index] : nullptr);
  if (JUX::OBJECT* at = MGB_FindObject(machine, "d_neon_p%d", Index + 1))
    pNeonLight->Transform.SetTranslation(at->Transform.GetTranslation());
  if (root) *root += pNeonLight;
  fNeonLightTimer = JUX::RandomF(MGB_PI);
  const int character = mg ? mg->iCharacter[Index] : 0;
  if (JUX::NODE* arc = MGB_FindNode(machine, "p%d_arc", Index + 1)) SetObjectToCharacterColor(arc, character);
  // 8.
  FindLights();
  const JUX::VECTOR3 mine = GetCharacterColor(character);
  for (int k = 0; k < 4; ++k) {
    Colour(pUpArrowLights[k], gDimLightColors[k]);
    Colour(pDownArrowLights[k], gDimLightColors[k]);
    if (pDownArrowLights[k]) pDownArrowLights[k]->ZSortBias = 5.0f;
    Colour(pBulbLights[k][0], mine);
    Colour(pBulbLights[k][1], mine);
    Colour(pBulbGlow[k], mine);
    Show(pBulbLights[k][0], 0);
    Show(pBulbGlow[k], 0);
    Show(pRoundLights[k][0], 0);
    Show(pRoundGlow[k], 0);
  }
  for (auto& row : pDiscLights)
    for (JUX::OBJECT* l : row) Colour(l, kDiscDim);
  iCurDiscLight = -1;
  iCurBulbLight = -1;
  fBulbLightTimer = fColArrowTimer = fDiscLightTimer = 0.0f;
  iColArrowState = iCurBulbLightDir = 0;
  fBulbLightSpeed = 0.0f;
  // 9.
  for (int i = 0; i < kRefillRing; ++i) {
    iBrickQueue[i] = -1;
    fBallDelay[i] = 0.0f;
  }
  iNextProcess = iNextRequest = 0;
  bLaunched = 0;
  iLaunchDir = 0;
  iOldScore = iOldScoreAmt = iOldScoreMulti = 0;
  for (int& s : bScoreCol) s = 0;
  iAITargetCol = iAIBallCol = iAIBallRow = -1;
}

DUDE::~DUDE() {}

// The machine's lights, found by name in the body: prefix A to D by player,
// numbered from 01; a node the body lacks is simply not driven.
void DUDE::FindLights() {
  MINIGAME* mg = MINIGAME::Live();
  JUX::OBJECT* m = mg ? mg->pMachine : nullptr;
  const char p = static_cast<char>('A' + (Index & 3));
  NAMEINDEX names(m);
  for (int k = 0; k < 4; ++k) {
    pUpArrowLights[k] = names.Find("%c_UpArrow0%d", p, k + 1);
    pDownArrowLights[k] = names.Find("%c_DownArrow0%d", p, k + 1);
    pBulbLights[k][0] = names.Find("%c_Bulb0%d_ON", p, k + 1);
    pBulbLights[k][1] = names.Find("%c_Bulb0%d_OFF", p, k + 1);
    pBulbGlow[k] = names.Find("%c_Glow0%d", p, k + 1);
    pRoundLights[k][0] = names.Find("%c_Round0%d_ON", p, k + 1);
    pRoundLights[k][1] = names.Find("%c_Round0%d_OFF", p, k + 1);
    pRoundGlow[k] = names.Find("%c_RoundGlow0%d", p, k + 1);
  }
  for (int k = 0; k < 6; ++k) pDiscLights[k / 3][k % 3] = names.Find("%c_Disklight0%d", p, k + 1);
}

BRICK* DUDE::TakeBrick(BRICKTYPES type, int col, int row, int mode) {
  MINIGAME* mg = MINIGAME::Live();
  BRICK* b = mg ? mg->TakeFreeBrick() : nullptr;
  if (b) b->Setup(Index, type, col, row, static_cast<BRICKMODE>(mode));
  return b;
}

void DUDE::CreateBrickTower() {
  for (int c = 0; c < kNumCols; ++c)
    for (int r = 0; r < kNumRows; ++r) pTower[c][r] = TakeBrick(BrickOrderAt(iNextType++), c, r, BM_NORMAL);
}

void DUDE::CreateBrickPreview() {
  for (int k = 0; k < kNumPreview; ++k) pPreview[0][k] = TakeBrick(BrickOrderAt(iNextType++), 0, k, BM_PREVIEW);
}

int DUDE::ColumnStillUpTo(int col, int row) const {
  for (int r = 0; r <= row && r < kNumRows; ++r)
    if (pTower[col][r] && pTower[col][r]->eState != BS_IDLE) return 0;
  return 1;
}

int DUDE::TowerFullAndStill() const {
  for (const auto& column : pTower)
    for (const BRICK* b : column)
      if (!b || b->eState != BS_IDLE) return 0;
  return 1;
}

void DUDE::RequestRefill(int col) {
  iBrickQueue[iNextRequest] = col;
  fBallDelay[iNextRequest] = kRefillDelay;
  iNextRequest = (iNextRequest + 1) % kRefillRing;
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_PRESSED);
}

void DUDE::StepCursor() {
  if (!pCursor) return;
  int dir = -1;
  if (std::fabs(vJoy.x) > std::fabs(vJoy.y)) {
    if (vJoy.x < 0 && pCursor->iCursorCol > 0)
      --pCursor->iCursorCol, dir = 0;
    else if (vJoy.x > 0 && pCursor->iCursorCol < 2)
      ++pCursor->iCursorCol, dir = 1;
  } else {
    if (vJoy.y < 0 && pCursor->iCursorRow > 0)
      --pCursor->iCursorRow, dir = 2;
    else if (vJoy.y > 0 && pCursor->iCursorRow < kNumRows - 1)
      ++pCursor->iCursorRow, dir = 3;
  }
  if (dir < 0) return;
  fPadDelay = 0.2f;
  // Holding one direction steps faster and faster.
  fPadDecaySpeed = dir == iPadDir ? fPadDecaySpeed + 0.3f : 1.0f;
  iPadDir = dir;
}

void DUDE::TrySwap() {
  if (!pCursor || pSelectedBricks[0] || pSelectedBricks[1]) return;
  const int col = pCursor->iCursorCol, row = pCursor->iCursorRow;
  BRICK* a = pTower[col][row];
  BRICK* b = pTower[col + 1][row];
  if (!a || !b || a->eState != BS_IDLE || b->eState != BS_IDLE) return;
  if (!ColumnStillUpTo(col, row) || !ColumnStillUpTo(col + 1, row)) return;
  pSelectedBricks[0] = a;
  pSelectedBricks[1] = b;
  a->eState = b->eState = BS_SWAPPING;
}

void DUDE::ShootRefills(float dt) {
  // Only the head of the ring counts down: refills leave 0.3 s apart at least.
  if (iNextProcess == iNextRequest) return;
  fBallDelay[iNextProcess] -= dt;
  if (fBallDelay[iNextProcess] >= 0.0f) return;
  fBallDelay[iNextProcess] = 0.0f;
  const int col = iBrickQueue[iNextProcess];
  iNextProcess = (iNextProcess + 1) % kRefillRing;
  BRICK* shot = pPreview[0][0];
  if (!shot) return;
  shot->LaunchBrick(col);
  bLaunched = 1;
  for (int k = 0; k < kNumPreview - 1; ++k) {
    pPreview[0][k] = pPreview[0][k + 1];
    if (pPreview[0][k]) pPreview[0][k]->iRow = k;
  }
  pPreview[0][kNumPreview - 1] = TakeBrick(BrickOrderAt(iNextType++), 0, kNumPreview - 1, BM_PREVIEW);
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1. Controls.
  bAction1 = bAction2 = 0;
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2, 3. The stick steps the cursor, repeating faster while held.
  if (vJoy.x * vJoy.x + vJoy.y * vJoy.y < 1e-6f) {
    fPadDecaySpeed = 1.0f;
    fPadDelay = 0.0f;
    iPadDir = -1;
  }
  if (fPadDelay > 0.0f) fPadDelay -= fPadDecaySpeed * dt;
  if (fPadDelay <= 0.0f) StepCursor();
  // 4, 5.
  if (bAction1) TrySwap();
  if (bAction2 && pCursor) pCursor->iCursorRow = 0;
  // 6, 7.
  ShootRefills(dt);
  if (bLaunched && TowerFullAndStill()) {
    bLaunched = 0;
    iLaunchDir ^= 1;  // the next wave comes down the other chute
  }
  // 8. The streak ends once no column is dropping.
  if (!bScoreCol[0] && !bScoreCol[1] && !bScoreCol[2] && !bScoreCol[3]) {
    for (auto& column : pTower)
      for (BRICK* b : column)
        if (b) b->bWillScore = b->bAlreadyScored = 0;
    iOldScore = iOldScoreAmt = iOldScoreMulti = 0;
  }
  // 9 to 13.
  MoveLights(dt);
  MoveBulbsAndToken(dt);
  fNeonLightTimer += 1.5f * dt;
  if (fNeonLightTimer > MGB_PI) fNeonLightTimer -= MGB_PI;
  if (pNeonLight) pNeonLight->SetColorScaleAlpha(0.7f * std::sin(fNeonLightTimer) + 0.3f);
  // 14.
  MoveChildren(dt);
}

void DUDE::MoveLights(float dt) {
  for (int c = 0; c < kNumCols; ++c) {
    if (fLightTimers[c] <= 0.0f) continue;
    Show(pRoundLights[c][0], 1);
    Show(pRoundGlow[c], 1);
    Show(pRoundLights[c][1], 0);
    fLightTimers[c] -= dt;
    if (fLightTimers[c] < 0.0f) {
      fLightTimers[c] = 0.0f;
      Show(pRoundLights[c][1], 1);
      Show(pRoundLights[c][0], 0);
      Show(pRoundGlow[c], 0);
    }
  }
  fColArrowTimer -= dt;
  if (fColArrowTimer < 0.0f) {
    for (int c = 0; c < 4; ++c) {
      const JUX::VECTOR3& col = iColArrowState ? gBrightLightColors[c] : gDimLightColors[c];
      Colour(pUpArrowLights[c], col);
      Colour(pDownArrowLights[c], col);
    }
    iColArrowState ^= 1;
    fColArrowTimer = 0.5f;
  }
  fDiscLightTimer -= dt;
  if (fDiscLightTimer < 0.0f) {
    fDiscLightTimer = 0.3f;
    iCurDiscLight = (iCurDiscLight + 1) % 3;
  }
  for (auto& row : pDiscLights)
    for (int k = 0; k < 3; ++k) Colour(row[k], k == iCurDiscLight ? kDiscLit : kDiscDim);
}

void DUDE::MoveBulbsAndToken(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::OBJECT* token = mg ? mg->pToken[Index] : nullptr;
  if (bLaunched) {
    fBulbLightTimer -= dt;
    if (token) {
      const JUX::VECTOR3 at = token->Transform.GetTranslation();
      token->Transform.SetTranslation(0, 0, 0);
      token->Transform.RotateZ(15.0f * dt);
      token->Transform.SetTranslation(at);
    }
    if (fBulbLightTimer < 0.0f) {
      // The chaser runs up to the last bulb, then back down, and again.
      iCurBulbLight += iCurBulbLightDir ? -1 : 1;
      if (iCurBulbLight > 3) {
        iCurBulbLight = 3;
        iCurBulbLightDir = 1;
      } else if (iCurBulbLight < 0) {
        iCurBulbLight = 0;
        iCurBulbLightDir = 0;
      }
      for (int k = 0; k < 4; ++k) {
        Show(pBulbLights[k][0], k == iCurBulbLight);
        Show(pBulbLights[k][1], k != iCurBulbLight);
        Show(pBulbGlow[k], k == iCurBulbLight);
      }
      fBulbLightTimer = fBulbLightSpeed;
    }
    return;
  }
  for (int k = 0; k < 4; ++k) {
    Show(pBulbLights[k][0], 0);
    Show(pBulbLights[k][1], 1);
    Show(pBulbGlow[k], 0);
  }
  iCurBulbLight = -1;
  iCurBulbLightDir = 0;
  fBulbLightTimer = 0.0f;
  if (!token) return;
  const float angle = token->Transform.GetRotation().z;
  if (std::fabs(angle) > 0.0001f) {
    const JUX::VECTOR3 at = token->Transform.GetTranslation();
    token->Transform.SetTranslation(0, 0, 0);
    token->Transform.RotateZ(SignedAngleDiff(angle, 0.0f) * 0.3f * dt * 60.0f);
    token->Transform.SetTranslation(at);
  }
}

void DUDE::MoveChildren(float dt) {
  if (pCursor) pCursor->Move(dt);
  for (int c = 0; c < kNumCols; ++c) {
    // By array position as it stands when visited: a ball that leaves closes
    // the column up under the walk.
    for (int r = 0; r < kNumRows; ++r)
      if (BRICK* b = pTower[c][r]) b->Move(dt);
    if (pGates[c]) pGates[c]->Move(dt);
  }
  for (BRICK* b : pPreview[0])
    if (b) b->Move(dt);
  for (BALLPATH* b : pBallPaths)
    if (b) b->Move(dt);
}

}  // namespace MINIGAME_MG00
