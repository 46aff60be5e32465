/*
 * Drives one player's cursor over a five by five card, from the opening reveal of the digits to
 * the marking of squares. Until the minigame reports the reset finished, Move runs the reveal;
 * after that it lights the square under the cursor, reads a pad or the computer's choice, marks,
 * steps and hops, in that order. The reveal and the lighting share the timers fTimeL and fTimeR,
 * so they must not run in the same frame. Row and column are kept beside the position, and Step
 * has to change both together.
 */
#include "MG22/Cursor.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG22/Dude.h"
#include "MG22/Egg.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG22 {

namespace {
constexpr float kStepTime = 0.15f;
constexpr float kStepX = 2.75f, kStepY = 1.8f;
// The reach lies between one and two steps, which leaves room for rounding: at 2.75 from the
// centre a further step is allowed, at 5.5 it is not. That keeps row and column within 0 to 4.
constexpr float kReachX = 5.225f, kReachY = 3.42f;
// The reveal: a square's digits pop up in 0.035 s and back in 0.045 s.
constexpr float kUpTime = 0.035f, kDownTime = 0.045f;
// The lighting of the digits under the cursor, in and out.
constexpr float kLightTime = 0.1f;

// Gives 2 to 3 seconds, the computer's pause between steps.
float NextDelay() { return (JUX::RandomF(10.0f) + 20.0f) / 10.0f; }

JUX::VECTOR3 Mix(const JUX::VECTOR3& a, const JUX::VECTOR3& b, float f) {
  JUX::VECTOR3 out;
  for (int c = 0; c < 3; ++c) out[c] = Between(a[c] + (b[c] - a[c]) * f, a[c], b[c]);
  return out;
}

// A digit object at height z, scale s (x and y) and colour c, opaque.
void PoseDigit(JUX::OBJECT* o, float z, float s, const JUX::VECTOR3& c) {
  if (!o) return;
  JUX::VECTOR3 p = o->Transform.GetTranslation();
  p.z = z;
  o->Transform.SetScale(s, s, 1.0f);
  o->Transform.SetTranslation(p);
  SetObjectColorFromRGBA(o, c.x, c.y, c.z, 1.0f);
}
}  // namespace

CURSOR::CURSOR(int player) : Index(player & 3), iResetIndex(player & 3) {
  MINIGAME* mg = MINIGAME::Live();
  pCursor = MGB_CloneObject(mg ? mg->pSelectionModel : nullptr);
  MGB_Attach(this, pCursor);
  if (pCursor) {
    pCursor->Transform.SetScale(1.2f, 1.2f, 1.0f);
    SetObjectColorFromRGBA(pCursor, 0.8f, 0.8f, 0.8f, 1.0f);
  }
  ClearSquares();
  vColorStart = JUX::VECTOR3(1, 1, 1);
  vColorTarget = JUX::VECTOR3(1, 0.9411765f, 0);
  bGo = 1;
  fDelayTimer = NextDelay();
  vPosition = vStartPos = vTargetPos = gCursorStartPos[Index];
  Transform.SetTranslation(vPosition);
}

CURSOR::~CURSOR() {}

// Also forgets which squares were marked; Move refuses to mark a square whose bPos is still set.
void CURSOR::ClearSquares() {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      bStartScale[r][c] = bScaleDown[r][c] = bScaleColorL[r][c] = bScaleColorR[r][c] = bPos[r][c] = 0;
      fTimeL[r][c] = fTimeR[r][c] = 0.0f;
    }
}

void CURSOR::ResetCursor() {
  // The reveal starts with the player's own rule and must end on it before bNumberSet is set.
  iResetIndex = Index;
  iRow = iCol = targetRow = targetCol = 2;
  iVal = iSet = 0;
  squareTimer = sineCounter = 0.0f;
  ClearSquares();
  bAction1 = bMoving = bActionMoving = 0;
  vJoy = JUX::VECTOR3(0, 0, 0);
  fDelayTimer = NextDelay();
  vPosition = vTargetPos = gCursorStartPos[Index];
  Transform.SetTranslation(vPosition);
}

// Gives null for a place off the card or a missing player, so callers test the result.
SQUARE* CURSOR::Square(int row, int col) const {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* d = mg ? mg->pDude[Index] : nullptr;
  if (!d || row < 0 || row >= kSide || col < 0 || col >= kSide) return nullptr;
  return d->pSquare[row][col];
}

// ---------------------------------------------------------------- the snake

int CURSOR::NextSquare(int rule, int row, int col, int* nextRow, int* nextCol) {
  // Rules 0 and 1 work down the rows, 2 and 3 up; 0 and 2 go right, 1 and 3 left. The centre is
  // stepped over: rule 0 goes from (2, 1) to (2, 3). When the result is 0, the two outputs are
  // left unset.
  int r = row, c = col;
  switch (rule) {
    case 0:
      if (row == 2 && col == 1) c = 3;
      else if (col == 4 && row <= 3) r = row + 1, c = 0;
      else c = col + 1;
      break;
    case 1:
      if (row == 2 && col == 3) c = 1;
      else if (col == 0 && row <= 3) r = row + 1, c = 4;
      else c = col - 1;
      break;
    case 2:
      if (row == 2 && col == 1) c = 3;
      else if (col == 4 && row >= 1) r = row - 1, c = 0;
      else c = col + 1;
      break;
    default:
      if (row == 2 && col == 3) c = 1;
      else if (col == 0 && row >= 1) r = row - 1, c = 4;
      else c = col - 1;
      break;
  }
  // The last square of a rule leads nowhere.
  if (r < 0 || r >= kSide || c < 0 || c >= kSide) return 0;
  *nextRow = r;
  *nextCol = c;
  return 1;
}

int CURSOR::IsLastSquare(int rule, int row, int col) {
  static const int last[4][2] = {{4, 4}, {4, 0}, {0, 4}, {0, 0}};
  return rule >= 0 && rule < 4 && row == last[rule][0] && col == last[rule][1];
}

// At the end of a row the direction flips, except in the last row. Starting on rule 0, the five
// rows use 0, 1, 0, 1, 0, so the reveal finishes on the rule it began with.
int CURSOR::RowEndRule(int rule, int row, int col) {
  switch (rule) {
    case 0: return col == 4 && row != 4 ? 1 : 0;
    case 1: return col == 0 && row != 4 ? 0 : 1;
    case 2: return col == 4 && row != 0 ? 3 : 2;
    default: return col == 0 && row != 0 ? 2 : 3;
  }
}

// The digits of a square pop up, as the reveal reaches it. The timing runs
// whether or not the square has its digit objects, so a square short of one
// cannot stop the snake.
void CURSOR::RevealUp(int r, int c, float dt) {
  SQUARE* s = Square(r, c);
  const JUX::VECTOR3 colR = Mix(vColorStart, vColorTarget, fTimeR[r][c] / kUpTime);
  if (JUX::OBJECT* o = s ? s->RightDigit() : nullptr) {
    const float t = fTimeR[r][c];
    PoseDigit(o, MGB_Clamp(0.2f + 1.3f * t / kUpTime, 0.2f, 1.5f), MGB_Clamp(1.0f + 0.75f * t / kUpTime, 1.0f, 1.75f), colR);
  }
  fTimeR[r][c] += dt;
  // The timer now changes direction: it counted up to 0.035 and next counts down from 0.045. At 60
  // frames a second the third call gets here, with 0.05.
  if (fTimeR[r][c] > kUpTime) {
    fTimeR[r][c] = kDownTime;
    bScaleDown[r][c] = 1;
    iResetIndex = RowEndRule(iResetIndex, r, c);
  }
  if (JUX::OBJECT* o = s ? s->LeftDigit() : nullptr) {
    const float t = fTimeL[r][c];
    PoseDigit(o, MGB_Clamp(0.2f + 1.3f * t / kUpTime, 0.2f, 1.5f), MGB_Clamp(0.01f + 1.74f * t / kUpTime, 0.01f, 1.75f),
         Mix(vColorStart, vColorTarget, t / kUpTime));
    fTimeL[r][c] += dt;
    if (fTimeL[r][c] > kUpTime) fTimeL[r][c] = kDownTime;
  }
}

void CURSOR::RevealDown(int r, int c, float dt) {
  SQUARE* s = Square(r, c);
  auto down = [&](JUX::OBJECT* o, float t) {
    const float g = (kDownTime - t) / kDownTime;
    PoseDigit(o, MGB_Clamp(1.5f - 1.3f * g, 0.2f, 1.5f), MGB_Clamp(1.75f - 0.75f * g, 1.0f, 1.75f), Mix(vColorTarget, vColorStart, g));
  };
  if (JUX::OBJECT* o = s ? s->LeftDigit() : nullptr) {
    down(o, fTimeL[r][c]);
    fTimeL[r][c] -= dt;
    if (fTimeL[r][c] < 0.0f) fTimeL[r][c] = 0.0f;
  }
  if (JUX::OBJECT* o = s ? s->RightDigit() : nullptr) down(o, fTimeR[r][c]);
  // A finished square comes through here every frame, since bScaleDown stays set. Its timer drops
  // below zero again and it asks for its successor under the rule now in force. That is what
  // starts a new row: once (0, 4) has switched rule 0 to 1, the finished (0, 0) leads to (1, 4).
  fTimeR[r][c] -= dt;
  if (fTimeR[r][c] < 0.0f) {
    int nr, nc;
    if (NextSquare(iResetIndex, r, c, &nr, &nc)) bStartScale[nr][nc] = 1;
    fTimeR[r][c] = 0.0f;
    if (IsLastSquare(iResetIndex, r, c) && iResetIndex == Index) bNumberSet = 1;
  }
}

void CURSOR::Reveal(float dt) {
  // Both passes run over the squares in the loop order of the rule in force
  // when they start.
  for (int pass = 0; pass < 2; ++pass) {
    // Read anew for the second pass, so a row end reached in the first already counts in the same
    // frame.
    const int rule = iResetIndex;
    const int rowUp = rule < 2, colUp = rule == 0 || rule == 2;
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        const int r = rowUp ? i : kSide - 1 - i, c = colUp ? j : kSide - 1 - j;
        if (pass == 0 && bStartScale[r][c] && !bScaleDown[r][c]) RevealUp(r, c, dt);
        if (pass == 1 && bScaleDown[r][c]) RevealDown(r, c, dt);
      }
  }
}

// The digits under the cursor grow by a fifth and turn yellow; those it has
// left go back.
void CURSOR::Light(int row, int col, float dt) {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      SQUARE* s = Square(r, c);
      if (!s) continue;
      const int here = r == row && c == col;
      for (int side = 0; side < 2; ++side) {
        JUX::OBJECT* o = side == 0 ? s->LeftDigit() : s->RightDigit();
        int& lit = side == 0 ? bScaleColorL[r][c] : bScaleColorR[r][c];
        float& t = side == 0 ? fTimeL[r][c] : fTimeR[r][c];
        if (!o) continue;
        if (here) {
          if (!lit) {
            // The reveal leaves the timer at 0, which would read as fully lit, so the first visit
            // has to start it at the full time.
            t = kLightTime;
            lit = 1;
          }
          const float f = (kLightTime - t) / kLightTime;
          PoseDigit(o, MGB_Clamp(0.2f + 0.01f * f, 0.2f, 0.21f), MGB_Clamp(1.0f + 0.21f * f, 1.0f, 1.21f),
               Mix(vColorStart, vColorTarget, f));
          t -= dt;
          if (t < 0.0f) t = 0.0f;
        } else if (lit) {
          // The same timer runs back up, so a digit left half lit at 0.05 carries on from scale
          // 1.105 without a jump. The lit flag stays set, and a return visit picks up from
          // wherever the timer stands.
          const float g = t / kLightTime;
          PoseDigit(o, MGB_Clamp(0.21f - 0.01f * g, 0.2f, 0.21f), MGB_Clamp(1.21f - 0.21f * g, 1.0f, 1.21f),
               Mix(vColorTarget, vColorStart, g));
          t += dt;
          if (t > kLightTime) t = kLightTime;
        }
      }
    }
}

// ---------------------------------------------------------------- input

void CURSOR::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
}

void CURSOR::AIsetVals(int number, int row, int column) {
  iVal = number;
  targetRow = row;
  targetCol = column;
  iSet = 1;
}

void CURSOR::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* d = mg->pDude[Index];
  // 1.
  if (!iSet && d) {
    // The first valid egg whose number is on the card becomes the goal, and it is kept until Mark
    // clears iSet.
    for (EGG* e : mg->pEgg) {
      if (!e || !e->IsValid()) continue;
      const int v = e->GetValue();
      const int col = LetterOf(v);
      int found = -1;
      for (int r = 0; r < kSide && found < 0; ++r)
        if (d->GetVal(r, col) == v) found = r;
      if (found >= 0) {
        AIsetVals(v, found, col);
        break;
      }
    }
  }
  // 2.
  vJoy = JUX::VECTOR3(0, 0, 0);
  // The stick is pushed for one frame only, then bGo waits for the delay. Both axes may move at
  // once: from (2, 2) to (4, 1) takes two steps, by way of (3, 1).
  if (bGo) {
    if (iRow != targetRow) vJoy.y = iRow < targetRow ? -1.0f : 1.0f;
    if (iCol != targetCol) vJoy.x = iCol < targetCol ? 1.0f : -1.0f;
    bGo = 0;
  }
  // 3.
  bAction1 = iSet && iRow == targetRow && iCol == targetCol;
}

// ---------------------------------------------------------------- the frame

void CURSOR::Mark() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* d = mg->pDude[Index];
  SQUARE* here = Square(iRow, iCol);
  if (!d || !here) return;
  sqVal = here->SetMarker();
  // The range test comes first because the value indexes the arrays below.
  if (sqVal > 0 && sqVal < kNumbers && d->ValidValues[sqVal] == 1) {
    // Every earlier call the player skipped is cancelled: its square gets an X.
    const float stamp = d->ValidTimeStamps[sqVal];
    for (int k = 1; k < kNumbers; ++k) {
      // With 7 called at 10, 22 at 14 and 40 at 20, marking 22 cancels 7 and leaves 40 open. A
      // cancelled number that is not on the card is dropped without a marker.
      if (k == sqVal || d->ValidValues[k] != 1 || !(d->ValidTimeStamps[k] < stamp)) continue;
      d->ValidValues[k] = 0;
      SQUARE* found = nullptr;
      for (int r = 0; r < kSide && !found; ++r)
        for (int c = 0; c < kSide && !found; ++c)
          if (d->pSquare[r][c] && d->pSquare[r][c]->iVal == k) found = d->pSquare[r][c];
      if (found) {
        found->SetMarker();
        mg->SetVibration(Index, 0, 0.0f, 105, 0.2f);
      }
    }
  }
  mg->SetVibration(Index, 0, 0.0f, 105, 0.2f);
  bPos[iRow][iCol] = 1;
  iSet = 0;
}

void CURSOR::Step() {
  const JUX::VECTOR3 centre = gCursorStartPos[Index];
  vTargetPos = vPosition;
  int moved = 0;
  if (vJoy.x > 0.0f && vPosition.x < centre.x + kReachX) {
    vTargetPos.x += kStepX;
    // Row and column change at the start of the slide, so a press during it already applies to the
    // new square.
    ++iCol;
    moved = 1;
  } else if (vJoy.x < 0.0f && vPosition.x > centre.x - kReachX) {
    vTargetPos.x -= kStepX;
    --iCol;
    moved = 1;
  }
  if (vJoy.y > 0.0f && vPosition.y < centre.y + kReachY) {
    vTargetPos.y += kStepY;
    --iRow;
    moved = 1;
  } else if (vJoy.y < 0.0f && vPosition.y > centre.y - kReachY) {
    vTargetPos.y -= kStepY;
    ++iRow;
    moved = 1;
  }
  if (!moved) return;
  squareTimer = kStepTime;
  bMoving = 1;
}

void CURSOR::MoveStep(float dt) {
  if (squareTimer >= 0.0f) {
    squareTimer -= dt;
    const float f = 1.0f - squareTimer / kStepTime;
    // Each frame covers a growing share of what is left, measured from the current place and not
    // from the start, so the slide gathers speed.
    vPosition.x = Between(vPosition.x + (vTargetPos.x - vPosition.x) * f, vPosition.x, vTargetPos.x);
    vPosition.y = Between(vPosition.y + (vTargetPos.y - vPosition.y) * f, vPosition.y, vTargetPos.y);
  } else {
    // The height is the hop's.
    vPosition.x = vTargetPos.x;
    vPosition.y = vTargetPos.y;
    vStartPos = vTargetPos;
    bMoving = 0;
  }
}

void CURSOR::Hop(float dt) {
  if (!bActionMoving) return;
  // Per frame, not per second: the hop rises about 14 units at 60 frames.
  vPosition.z += 0.9f * std::sin(sineCounter);
  sineCounter += 7.5f * dt;
  // The sine is not negative over this half wave, so the cursor only rises, for about 0.42 s, and
  // is then set straight back to its base height. The zeroed counter lets Step run again.
  if (sineCounter >= MGB_PI) {
    vPosition.z = gCursorStartPos[Index].z;
    sineCounter = 0.0f;
    bActionMoving = 0;
  }
}

void CURSOR::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (!mg->bWipe) return;
  // 2.
  if (!mg->bResetFinished)
    Reveal(dt);
  else
    Light(iRow, iCol, dt);
  // 3.
  if (!bGo) {
    fDelayTimer -= dt;
    if (fDelayTimer < 0.0f) {
      fDelayTimer = NextDelay();
      bGo = 1;
    }
  }
  // 4.
  if (mg->bAllScaled && mg->bResetFinished) {
    if (mg->bPlayerIsHuman[Index]) {
      FillHumanController();
    } else {
      FillAIController();
      vJoy = MGB_SeasickAIJoystick(Index, vJoy);
    }
  }
  // 5, 6.
  sqVal = 0;
  if (bAction1) bActionMoving = 1;
  // Marking comes before Step, so a press and a push in the same frame mark the square being left.
  // A square already marked still gets the hop.
  if (bAction1 && !bPos[iRow][iCol]) Mark();
  // 7 - 10.
  if (vJoy.Length() > 0.01f && !bMoving && sineCounter == 0.0f) Step();
  MoveStep(dt);
  Hop(dt);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG22
