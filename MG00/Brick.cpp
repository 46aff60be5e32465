#include "MG00/Brick.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_Anim.h"
#include "MG00/BallPath.h"
#include "MG00/BounceBall.h"
#include "MG00/Dude.h"
#include "MG00/Gate.h"
#include "MG00/MiniMain.h"

namespace MINIGAME_MG00 {

namespace {
constexpr float kGateOpenLimit = 1.4835298f;  // 85 degrees: a gate open this far takes no more kicks
constexpr float kGateKick = 20.94395f;
}  // namespace

BRICK::BRICK() {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < BT_NUM_TYPES; ++k) {
    JUX::NODE* proto = mg ? mg->pBrickModel[k] : nullptr;
    pModels[k] = proto ? proto->Clone(0) : nullptr;
    if (!pModels[k]) continue;
    *this += pModels[k];
    pModels[k]->SetRender(0);
    pSolid[k] = MGB_FindObject(pModels[k], "solid");
    pEffect[k] = MGB_FindObject(pModels[k], "avi");
    if (pSolid[k]) pSolid[k]->SetRender(0);
    if (pEffect[k]) pEffect[k]->SetRender(0);
  }
  pCenterBall = new JUX::OBJECT;
  pCenterBall->Transform.SetTranslation(0, 0, 1.5f);
  *this += pCenterBall;
}

BRICK::~BRICK() {}

DUDE* BRICK::Machine() const {
  MINIGAME* mg = MINIGAME::Live();
  return mg && iIndex >= 0 && iIndex < 4 ? mg->pDude[iIndex] : nullptr;
}

void BRICK::Setup(int index, BRICKTYPES type, int col, int row, BRICKMODE mode) {
  iIndex = index;
  eType = static_cast<BRICKTYPES>(type & 3);
  iCol = col;
  iRow = row;
  eMode = mode;
  bWillScore = 0;
  bAlreadyScored = 0;
  eState = BS_IDLE;
  fAlpha = 1.0f;
  fVel = 0.0f;
  PositionBrick();
  SetRender(1);
  for (int k = 0; k < BT_NUM_TYPES; ++k) {
    if (pSolid[k]) pSolid[k]->SetRender(0);
    if (pEffect[k]) pEffect[k]->SetRender(0);
  }
  fAnimateSpeed = 0.0f;
  if (pModels[eType]) pModels[eType]->SetRender(1);
  // A tower ball in its own colour's column glows; preview balls never do.
  const int glow = mode != BM_PREVIEW && InOwnColumn();
  if (glow && pEffect[eType])
    pEffect[eType]->SetRender(1);
  else if (pSolid[eType])
    pSolid[eType]->SetRender(1);
}

void BRICK::PositionBrick() {
  const int p = iIndex & 3;
  if (eMode == BM_PREVIEW) {
    vPosition = gPreviewTowerPosition[p] + JUX::VECTOR3(kColSpacing * iCol, 0, kRowSpacing * iRow);
    ZSortBias = 5.0f;
  } else {
    vPosition = gBrickTowerPosition[p] + JUX::VECTOR3(kColSpacing * iCol, 0, kRowSpacing * iRow);
    ZSortBias = -100.0f;
  }
  fVel = 0.0f;
  Transform.SetTranslation(vPosition);
}

void BRICK::Destroy() {
  if (pModels[eType]) pModels[eType]->SetRender(0);
  if (pEffect[eType]) pEffect[eType]->SetRender(0);
  if (pSolid[eType]) pSolid[eType]->SetRender(1);
  SetRender(0);
  eState = BS_IDLE;
  eMode = BM_INACTIVE;
  eType = BT_RED;
  iCol = iRow = iIndex = 0;
  fAlpha = 1.0f;
  fVel = 0.0f;
  fAnimateSpeed = 0.0f;
  pBallPath = nullptr;
}

BALLPATH* BRICK::FindFreeBallPath() {
  DUDE* d = Machine();
  if (!d) return nullptr;
  for (BALLPATH* b : d->pBallPaths)
    if (b && !b->bMotion) return b;
  return nullptr;
}

void BRICK::LaunchBrick(int col) {
  DUDE* d = Machine();
  iCol = col & 3;
  eState = BS_SLIDING;
  pBallPath = FindFreeBallPath();
  if (pBallPath && d) {
    pBallPath->Setup(iCol, iIndex, d->iLaunchDir);
    pBallPath->Move(0.0f);
    vPosition = pBallPath->vBallPosition[d->iLaunchDir & 1];
  }
  if (!d) return;
  // The ball takes the lowest free cell of its column at once.
  for (int r = 0; r < kNumRows; ++r)
    if (!d->pTower[iCol][r]) {
      d->pTower[iCol][r] = this;
      iRow = r;
      return;
    }
  // One request per ball that left, so a cell is always free; a ball that
  // finds none all the same goes back to the pool rather than overwrite one.
  Destroy();
}

void BRICK::Move(float dt) {
  if (eMode == BM_INACTIVE) return;
  if (eMode == BM_PREVIEW)
    ProcessPreviewBrick(dt);
  else
    ProcessNormalBrick(dt);
  if (eMode == BM_INACTIVE) return;  // it has just left the machine
  Transform.SetTranslation(vPosition);
  SetColorScaleAlpha(fAlpha);
}

void BRICK::ProcessPreviewBrick(float dt) {
  DUDE* d = Machine();
  const JUX::VECTOR3& P = gPreviewTowerPosition[iIndex & 3];
  switch (eState) {
    case BS_SLIDING:
      ZSortBias = -100.0f;
      if (pBallPath && pBallPath->bMotion) {
        vPosition = pBallPath->vBallPosition[d ? d->iLaunchDir & 1 : 0];
        return;
      }
      // Off the chute (or never on one): it drops into its column.
      eMode = BM_NORMAL;
      fVel = 25.0f;
      eState = BS_FALLING;
      vPosition.x = gBrickTowerPosition[iIndex & 3].x + kColSpacing * iCol;
      if (d && InOwnColumn() && d->iOldScore > 0) bWillScore = 1;
      pBallPath = nullptr;
      return;
    case BS_FALLING: {
      fVel += 70.0f * dt;
      vPosition.z -= fVel * dt;
      if (iRow == 0) {
        if (vPosition.z < P.z) {
          eState = BS_IDLE;
          PositionBrick();
        }
        return;
      }
      BRICK* below = d ? d->pPreview[0][iRow - 1] : nullptr;
      if (!below || std::fabs(vPosition.z - below->vPosition.z) < kRowSpacing) {
        PositionBrick();
        eState = BS_IDLE;
      }
      return;
    }
    default: {
      ZSortBias = 5.0f;
      if (iRow == 0) {
        if (vPosition.z > P.z) eState = BS_FALLING;
        return;
      }
      BRICK* below = d ? d->pPreview[0][iRow - 1] : nullptr;
      if (below && vPosition.z - below->vPosition.z > 2.8f) eState = BS_FALLING;
      return;
    }
  }
}

void BRICK::ProcessNormalBrick(float dt) {
  DUDE* d = Machine();
  if (!d) return;
  const JUX::VECTOR3& T = gBrickTowerPosition[iIndex & 3];
  switch (eState) {
    case BS_SWAPPING: {
      fAlpha = 0.6f;
      BRICK* other = d->pSelectedBricks[0] == this ? d->pSelectedBricks[1] : d->pSelectedBricks[0];
      if (!other) {
        eState = BS_IDLE;
        fAlpha = 1.0f;
        return;
      }
      const JUX::VECTOR3 goal = T + JUX::VECTOR3(kColSpacing * other->iCol, 0, kRowSpacing * other->iRow);
      const float step = 27.0f * dt;
      const float gap = goal.x - vPosition.x;
      if (std::fabs(gap) > step) {
        vPosition.x += gap > 0 ? step : -step;
        return;
      }
      // The first of the two to arrive ends the swap for both.
      const int row = iRow, myCol = iCol, otherCol = other->iCol;
      d->pTower[myCol][row] = other;
      d->pTower[otherCol][row] = this;
      iCol = otherCol;
      other->iCol = myCol;
      for (BRICK* b : {this, other}) {
        b->eState = BS_IDLE;
        b->fAlpha = 1.0f;
        b->fVel = 0.0f;
        b->fAnimateSpeed = 0.0f;
      }
      vPosition = goal;
      other->vPosition.x = T.x + kColSpacing * other->iCol;
      d->pSelectedBricks[0] = d->pSelectedBricks[1] = nullptr;
      return;
    }
    case BS_FALLING: {
      fVel += 70.0f * dt;
      if (fVel > 30.0f) fVel = 30.0f;
      vPosition.z -= fVel * dt;
      if (iRow > 0) {
        BRICK* below = d->pTower[iCol][iRow - 1];
        if (!below) {
          // No ball below to land on: the cell itself is the floor.
          if (vPosition.z <= T.z + kRowSpacing * iRow) {
            PositionBrick();
            eState = BS_IDLE;
          }
          return;
        }
        if (vPosition.z >= below->vPosition.z + kRowSpacing) return;
        if (below->eState == BS_SLIDING) return;  // falls through a ball still riding in
        if (d->ColumnStillUpTo(iCol, iRow - 1)) {
          PositionBrick();
          eState = BS_IDLE;
        } else {
          vPosition.z = below->vPosition.z + kRowSpacing;
        }
        return;
      }
      if (!InOwnColumn()) {
        if (vPosition.z < T.z) {
          eState = BS_IDLE;
          d->bScoreCol[iCol] = 0;
          PositionBrick();
        }
        return;
      }
      // Its own colour at the bottom: it falls out through the gate.
      GATE* gate = d->pGates[iCol];
      if (vPosition.z > T.z - kRowSpacing && vPosition.z < T.z && gate && gate->pLastBall != this &&
          gate->vRotation.y < kGateOpenLimit) {
        if (MINIGAME* mg = MINIGAME::Live())
          mg->PlaySound(BMG00A_AUDIO_SWINGGATE, fDudeVolumes[iIndex & 3][0], fDudeVolumes[iIndex & 3][1]);
        gate->pLastBall = this;
        gate->fAccel += kGateKick;
      }
      if (vPosition.z < T.z - kRowSpacing) LeaveMachine();
      return;
    }
    default: {
      if (iRow == 0) {
        if (InOwnColumn()) eState = BS_FALLING;
      } else {
        BRICK* below = d->pTower[iCol][iRow - 1];
        if (!below || vPosition.z - below->vPosition.z > 2.8f) eState = BS_FALLING;
      }
      ShowLook(dt);
      return;
    }
  }
}

void BRICK::ShowLook(float dt) {
  const int glow = InOwnColumn();
  if (pEffect[eType]) pEffect[eType]->SetRender(glow);
  if (pSolid[eType]) pSolid[eType]->SetRender(!glow);
  if (!glow || !pEffect[eType]) return;
  // The glow's texture scrolls, faster and faster up to a limit.
  fAnimateSpeed += 2.5f * dt;
  if (fAnimateSpeed > 3.0f) fAnimateSpeed = 3.0f;
  float at = pEffect[eType]->GetTextureMatrixZOffset();
  MGB_ScrollTexture(pEffect[eType], &at, fAnimateSpeed, dt);
}

int BRICK::CountDrop(DUDE* d, int* amount, int* multiplier) {
  *amount = *multiplier = 0;
  for (int k = 0; k < kNumCols; ++k) {
    BRICK* bottom = d->pTower[k][0];
    if (!bottom || bottom->eState != BS_FALLING) continue;
    for (int r = 0; r < kNumRows; ++r) {
      BRICK* b = d->pTower[k][r];
      if (!b || b->eType != eBrickExits[k] || b->bAlreadyScored) break;
      b->bAlreadyScored = 1;
      ++*amount;
      ++*multiplier;
      d->bScoreCol[k] = 1;
    }
  }
  return *amount * *multiplier;
}

void BRICK::LeaveMachine() {
  DUDE* d = Machine();
  MINIGAME* mg = MINIGAME::Live();
  if (!d || !mg) return;
  const int c = iCol;
  // 1, 2. A refill of the right colour during a streak raises it by one;
  // otherwise the drop is counted afresh over every column falling out now.
  int amount, multiplier, points;
  if (bWillScore) {
    amount = d->iOldScoreAmt + 1;
    multiplier = d->iOldScoreMulti + 1;
    points = amount * multiplier - d->iOldScore;
  } else {
    points = CountDrop(d, &amount, &multiplier);
  }
  // 3. The streak keeps its total, the square of its balls, so that every
  // later refill of the streak also pays the step to the next square.
  if (points != 0) {
    d->iOldScoreMulti = multiplier;
    d->iOldScoreAmt = amount;
    d->fBulbLightSpeed = 0.05f;
    d->iOldScore = amount * multiplier;
    mg->AddScore(iIndex, points);
    float t = 0.2f + 0.8f * static_cast<float>(points - 1) / 99.0f;
    t = t < 0.2f ? 0.2f : (t > 1.0f ? 1.0f : t);
    mg->SetVibration(iIndex, 0, 0.0f, 125, t);
    const float drift = iIndex == 0 ? 10.0f : (iIndex == 3 ? -10.0f : 0.0f);
    ParTypes[0].vStartBaseVel = JUX::VECTOR3(drift, -30.0f, 0.0f);
    // The number shows the last three digits; the HUD gets the whole score.
    if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[0])
      pop->SpawnWithControllerColor(ParTypes[0], JUX::VECTOR3(vPosition.x, vPosition.y - 2.0f, fColScoreZ[c]),
                                    points % 1000, iIndex);
  }
  // 4. The column closes up (over this ball, the bottom one).
  int r = d->pTower[c][0] == this ? 0 : kNumRows;
  for (; r < kNumRows - 1; ++r) {
    BRICK* above = d->pTower[c][r + 1];
    d->pTower[c][r] = above;
    if (!above) break;
    above->iRow = r;
  }
  if (r == kNumRows - 1) d->pTower[c][kNumRows - 1] = nullptr;
  for (BRICK*& cell : d->pTower[c])
    if (cell == this) cell = nullptr;
  // 5 to 7.
  d->RequestRefill(c);
  if (c == d->iAITargetCol) d->iAITargetCol = d->iAIBallCol = d->iAIBallRow = -1;
  d->fLightTimers[c] = 0.2f;
  // 8, 9.
  if (BOUNCEBALL* bb = mg->TakeFreeBounceBall()) bb->Spawn(vPosition, JUX::VECTOR3(0, 0, fVel), c, iIndex);
  Destroy();
}

}  // namespace MINIGAME_MG00
