// The computer player of a freezer board. It sorts one colour at a time: the
// nearest cube of that colour outside its home tray, walked to with one-cell
// stick pulses, selected, and pushed towards home; a cube that cannot go
// home from where it stands is marked stuck and skipped until the colour
// changes. It only fills the board's virtual controls.
#include <cmath>

#include "MG02/Block.h"
#include "MG02/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG02 {

namespace {
float StepDelay() { return 0.4f + JUX::RandomFS(0.12f); }
}  // namespace

void DUDE::vJoyPrep(int from, int to) {
  if (from % 2 != to % 2) vJoy.x = to % 2 ? 1.0f : -1.0f;
  if (from / 2 != to / 2) vJoy.y = to / 2 ? -1.0f : 1.0f;
}

void DUDE::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  // A push the board did not take (a seasick pulse lost, or one it refuses)
  // leaves the cube selected, and the cursor cannot move while it is: the
  // selection is dropped so that the walk goes on instead of repeating a
  // push for the rest of the game.
  if (eGameState == GS_SELECT1 && bArrowsOn && (eAIMode == AI_GET_TARGET || eAIMode == AI_GOTO_TARGET) && !bAction1) {
    fAITimer -= dt;
    if (fAITimer > 0.0f) return;
    bAction1 = 1;
    eAIMode = AI_GET_TARGET;
    fAITimer = 0.25f;
    return;
  }
  switch (eAIMode) {
    case AI_GET_TARGET:
      AIGetTarget(dt);
      break;
    case AI_GOTO_TARGET:
      AIGotoTarget(dt);
      break;
    case AI_PRESWAP:
      fAITimer -= dt;
      if (fAITimer > 0.0f || bAction1) break;
      bAction1 = 1;
      eAIMode = AI_SWAP;
      fAITimer = 0.3f - JUX::RandomF(0.09f);
      break;
    case AI_SWAP: {
      fAITimer -= dt;
      if (fAITimer > 0.0f) break;
      int to = targetColor;
      // Home lies diagonally: through one of the two trays beside it.
      if ((curTray ^ to) == 3) {
        if (curTray == 0 || curTray == 3) to = JUX::RandomF(1.0f) > 0.5f ? 1 : 2;
        else to = JUX::RandomF(1.0f) > 0.5f ? 0 : 3;
      }
      vJoyPrep(curTray, to);
      eAIMode = AI_GET_TARGET;
      fAITimer = 0.25f;
      break;
    }
  }
}

void DUDE::AIGetTarget(float dt) {
  fAITimer -= dt;
  if (fAITimer > 0.0f) return;
  targetX = targetY = targetTray = 0;
  float best = 1000.0f;
  BLOCK* found = nullptr;
  for (int t = 0; t < NUM_TRAYS; ++t)
    for (int x = 0; x < kTraySize; ++x)
      for (int y = 0; y < kTraySize; ++y) {
        BLOCK* b = pBlocks[t][x][y];
        if (b->eColor != targetColor || targetColor == t || b->bStuckFlag) continue;
        if (t == curTray && x == curX && y == curY) continue;
        const float dx = std::abs(x - curX) + (t != curTray);
        const float dy = std::abs(y - curY) + (t != curTray);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
          best = d;
          found = b;
          targetTray = t, targetX = x, targetY = y;
        }
      }
  if (!found) {
    // The other diagonal pair: red and clear go on to green or blue.
    const int first = JUX::RandomF(1.0f) > 0.5f;
    if (targetColor == RED || targetColor == CLEAR) targetColor = first ? GREEN : BLUE;
    else targetColor = first ? RED : CLEAR;
    for (auto& tray : pBlocks)
      for (auto& col : tray)
        for (BLOCK* b : col) b->bStuckFlag = 0;
    return;
  }
  const CELL h = FindTargetHorizAI(targetTray, targetX, targetY);
  const CELL v = FindTargetVertAI(targetTray, targetX, targetY);
  if ((v.tray == targetColor && !v.Valid()) || (h.tray == targetColor && !h.Valid())) {
    found->bStuckFlag = 1;
    return;
  }
  eAIMode = AI_GOTO_TARGET;
  fAITimer = StepDelay();
}

void DUDE::AIGotoTarget(float dt) {
  fAITimer -= dt;
  if (fAITimer > 0.0f) return;
  if (curTray == targetTray && curX == targetX && curY == targetY) {
    eAIMode = AI_PRESWAP;
    fAITimer = 0.1f;
    return;
  }
  if (curTray != targetTray) {
    vJoyPrep(curTray, targetTray);
  } else {
    if (curX != targetX) vJoy.x = targetX > curX ? 1.0f : -1.0f;
    if (targetY < curY) vJoy.y = 1.0f;
    if (targetY > curY) vJoy.y = -1.0f;
  }
  fAITimer = StepDelay();
}

}  // namespace MINIGAME_MG02
