/*
 * Builds one player's card from cloned and shared models and then runs it frame by frame. Move
 * plays the icon's entry, looks for a complete line, moves the squares and the cursor and bobs the
 * letters, in that order. A marked number is -1 in bingoVals, written by SetVal and read by
 * FindLine. The first line found goes to CallBingo, which hands over to MINIGAME through iBingoed
 * and fBingoTimer; from then on MINIGAME places the letters, and this code leaves them alone until
 * iBingoed is negative again.
 */
#include "MG22/Dude.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG22/Cursor.h"
#include "MG22/Marker.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG22 {

namespace {
const char* const kLetterNames[kSide] = {"b", "i", "n", "g", "o"};
// Where each player's icon comes in from, beside its place on the card.
const float kIconStart[kPlayers][2] = {{10, -7}, {-10, -7}, {10, 7}, {-10, 7}};

// f can pass 1, because an early player's timer keeps falling after his icon has landed, until the
// last icon is in. Each component is therefore held between a and b, which stops the icon at its
// goal.
JUX::VECTOR3 Lerp(const JUX::VECTOR3& a, const JUX::VECTOR3& b, float f) {
  JUX::VECTOR3 out;
  for (int c = 0; c < 3; ++c) out[c] = Between(a[c] + (b[c] - a[c]) * f, a[c], b[c]);
  return out;
}

// The place of a node of the card's model within the card (the model hangs
// untransformed under the card); null nodes give the origin.
JUX::VECTOR3 PlaceOnCard(JUX::NODE* card, JUX::NODE* node) {
  JUX::MATRIX m;
  if (card && node && MGB_TransformOf(card, node, JUX::MATRIX::Identity(), &m)) return m.GetTranslation();
  return JUX::VECTOR3(0, 0, 0);
}
}  // namespace

// pBCardModel must be loaded before this runs, since the card is cloned from it. Without a card
// the letters take their places from gSquareStartPos and the icon takes the origin.
DUDE::DUDE(int player, int character, JUX::OBJECT* flower, JUX::OBJECT* icon, JUX::OBJECT* decoration)
    : Index(player & 3), iCharIndex(character) {
  MINIGAME* mg = MINIGAME::Live();
  pFlowerModel = flower;
  pPlayerIcon = icon;
  pPlayerCards = decoration;
  // 1.
  JUX::NODE* proto = mg ? mg->pBCardModel[Index] : nullptr;
  pDude = proto ? proto->Clone(0) : nullptr;
  if (pDude) *this += pDude;
  if (pPlayerIcon) {
    *this += pPlayerIcon;
    // Hidden until MoveIntroduction has put it at the start of its path.
    pPlayerIcon->SetRender(0);
  }
  if (pPlayerCards) *this += pPlayerCards;
  // 2.
  for (int k = 0; k < kSide; ++k) {
    pLetter[k] = MGB_FindObject(pDude, "%s", kLetterNames[k]);
    if (pLetter[k]) pLetter[k]->ZSortBias = -1000.0f;
    for (int c = 0; c < kSide; ++c) {
      SQUARE* s = new SQUARE(Index, kSide * k + c, k, c);
      // The markers read the square's world transform to find where they land, so each square is
      // given one here.
      s->AddWorldTransform();
      *this += s;
      pSquare[k][c] = s;
    }
    vBingoStartPos[k] = vBingoPos[k] = vBingoTargetPos[k] = pLetter[k] ? pLetter[k]->Transform.GetTranslation()
                                                                       : JUX::VECTOR3(gSquareStartPos[k].x, 4.6f, 0.3f);
    vBingoRot[k] = JUX::VECTOR3(0, 0, 0);
    if (pLetter[k]) {
      pLetter[k]->Transform.SetRotation(vBingoRot[k]);
      SetObjectToCharacterColor(pLetter[k], character);
    }
    vPulseVector[k] = JUX::VECTOR3(1, 1, 1);
    pulseCounter[k] = 0.0f;
  }
  // 3.
  for (int v = 0; v < kNumbers; ++v) {
    ValidValues[v] = 0;
    ValidTimeStamps[v] = 0.0f;
  }
  pCursor = new CURSOR(Index);
  *this += pCursor;
  // 4.
  fBingoTimer = -0.1f;
  vIconScale = SCALE_START;
  iScaleUp = 0;
  // 5, 6.
  JUX::OBJECT* place = mg ? MGB_FindObject(mg->pScene, "d_card%d", Index) : nullptr;
  PlaceFlowers();
  // 7.
  vPlayerPos = PlaceOnCard(pDude, MGB_FindNode(pDude, "d_playericon"));
  vPlayerPos.z += 0.05f;
  if (pPlayerIcon) pPlayerIcon->Transform.SetTranslation(vPlayerPos);
  vPlayerStart = vPlayerMid = vPlayerFinish = vPlayerPos;
  // The icon flies from the side to a point 2 above its place, then drops onto the card;
  // vPlayerFinish stays the place itself.
  vPlayerStart.x += kIconStart[Index][0];
  vPlayerStart.y += kIconStart[Index][1];
  vPlayerMid.z += 2.0f;
  fBaseVel = 0.0f;
  // 8.
  if (place) Transform.SetTranslation(place->Transform.GetTranslation());
}

DUDE::~DUDE() {}

void DUDE::PlaceFlowers() {
  for (int k = 0; k < kFlowers; ++k) {
    // The names carry two digits: 7 looks for d_flower07, 12 for d_flower12.
    JUX::NODE* dummy = MGB_FindNode(pDude, k < 10 ? "d_flower0%d" : "d_flower%d", k);
    if (!dummy || !pFlowerModel) continue;
    // The holders share one flower model and differ in their own transforms, so the shadow's sort
    // bias is set just once, after the loop.
    JUX::OBJECT* f = new JUX::OBJECT;
    *f += pFlowerModel;
    f->Transform.SetTranslation(PlaceOnCard(pDude, dummy));
    *this += f;
    pFlowers[k] = f;
  }
  if (JUX::OBJECT* shadow = MGB_FindObject(pFlowerModel, "f_shadow")) shadow->ZSortBias = 1000.0f;
}

int DUDE::GetVal(int row, int column) const {
  // Outside the card the answer is -1, the same as for a marked square; a caller cannot tell the
  // two apart.
  if (row < 0 || row >= kSide || column < 0 || column >= kSide) return -1;
  return bingoVals[row][column];
}

void DUDE::SetVal(int row, int column) {
  if (row < 0 || row >= kSide || column < 0 || column >= kSide) return;
  bingoVals[row][column] = -1;
}

SQUARE* DUDE::LineSquare(int kind, int which, int k) const {
  switch (kind) {
    case 0: return pSquare[which][k];
    case 1: return pSquare[k][which];
    case 2: return pSquare[k][k];
    // Runs from [4][0] to [0][4], so on both diagonals the k-th letter stands in column k.
    default: return pSquare[kSide - 1 - k][k];
  }
}

int DUDE::FindLine(int* kind, int* which) const {
  auto full = [&](int kd, int w) {
    for (int k = 0; k < kSide; ++k) {
      const SQUARE* s = LineSquare(kd, w, k);
      if (!s) return false;
      if (bingoVals[s->iRow][s->iCol] != -1) return false;
    }
    return true;
  };
  // Lines are tested through the squares, so rows do not all come first: with row 3 and column 1
  // both complete, square [0][1] finds column 1 before row 3 is looked at.
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      const int lines[4][2] = {{0, r}, {1, c}, {2, 0}, {3, 0}};
      for (const auto& l : lines)
        if (full(l[0], l[1])) {
          *kind = l[0];
          *which = l[1];
          return 1;
        }
    }
  return 0;
}

void DUDE::CallBingo(int kind, int which) {
  MINIGAME* mg = MINIGAME::Live();
  // The players who move later in this frame see iBingoed set and skip their search, so of two
  // lines completed together the lower player's counts.
  mg->iBingoed = Index;
  for (int k = 0; k < kSide; ++k) {
    const SQUARE* s = LineSquare(kind, which, k);
    vBingoTargetPos[k] = s ? s->vPosition : vBingoStartPos[k];
    vBingoTargetPos[k].z += 0.5f;
  }
  // These two flags stop the eggs and allow the clearing of the cards, which starts when
  // fBingoTimer has run from 1 to below 0 and the letters have landed.
  mg->bResetFinished = 0;
  mg->bWipe = 0;
  ++mg->iBingoCounter;
  mg->PauseAll();
  fBingoTimer = 1.0f;
  mg->AddScore(Index, kBingoBonus);
  // Which of the five shouts is heard is only heard.
  const int n = JUX::LooksRandom(5);
  const int c = MGB_IsPlayable(iCharIndex) ? iCharIndex : 0;
  mg->iBingoSfx = mg->PlayStream(ShoutStream(c, n), 1.0f, 1.0f);
}

void DUDE::MoveIntroduction() {
  MINIGAME* mg = MINIGAME::Live();
  const float t = mg->fDudeScaleTimer[Index];
  // The timer falls from 0.3 to 0, so f climbs from 0 to 1; 0.15 left gives 0.5. Phase 1 has no
  // branch and holds the icon at the middle point.
  const float f = 1.0f - t / 0.3f;
  if (iScaleUp == 0) {
    vIconScale = Lerp(SCALE_START, SCALE_FINISH, f);
    vPlayerPos = Lerp(vPlayerStart, vPlayerMid, f);
  } else if (iScaleUp == 2) {
    vIconScale = Lerp(SCALE_FINISH, SCALE_MIN, f);
    vPlayerPos = Lerp(vPlayerMid, vPlayerFinish, f);
  }
  if (!pPlayerIcon) return;
  pPlayerIcon->SetRender(1);
  pPlayerIcon->Transform.SetScale(vIconScale.x, vIconScale.y, 1.0f);
  pPlayerIcon->Transform.SetTranslation(vPlayerPos);
}

void DUDE::MoveLetters(float dt) {
  const int onCentre = pCursor && pCursor->iRow == 2 && pCursor->iCol == 2;
  const int col = pCursor ? pCursor->iCol : -1;
  for (int k = 0; k < kSide; ++k) {
    if (k == col && !onCentre) {
      vPulseVector[k].x += 0.075f * std::sin(pulseCounter[k]);
      vPulseVector[k].y += 0.075f * std::sin(pulseCounter[k]);
      pulseCounter[k] += 7.5f * dt;
      if (pulseCounter[k] >= MGB_TWOPI) {
        // The scale adds up sines over one full turn, which nearly cancel out. Setting it to
        // exactly 1 keeps the remainder from piling up beat after beat.
        vPulseVector[k] = JUX::VECTOR3(1, 1, 1);
        pulseCounter[k] = 0.0f;
      }
    } else if (vPulseVector[k].x != 1.0f || (k == 2 && onCentre)) {
      vPulseVector[k].x = vPulseVector[k].y = 1.0f;
      pulseCounter[k] = 0.0f;
    }
    const float phase = fBaseVel + SIN_ARRAY[k];
    vBingoPos[k].y = vBingoStartPos[k].y + 0.25f * std::sin(phase);
    // The swing goes from -35 to +35 degrees: phase 0 gives -0.611, pi / 2 gives 0 and pi gives
    // +0.611.
    vBingoRot[k].z = (1.0f - std::cos(phase)) / 2.0f * 1.2217305f - 0.61086524f;
    if (!pLetter[k]) continue;
    JUX::MATRIX& m = pLetter[k]->Transform;
    // Rebuilt from identity, so last frame's turn is not added to this one.
    m.SetIdentity();
    m.SetScale(vPulseVector[k]);
    m.RotateZ(vBingoRot[k].z);
    m.SetTranslation(vBingoPos[k]);
  }
  fBaseVel += 5.0f * dt;
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (!mg->bAllScaled) MoveIntroduction();
  // 2. Moving the squares changes no number, so the first line found in the
  // scan of the squares is the first line of the whole card.
  int kind, which;
  if (mg->iBingoed < 0 && FindLine(&kind, &which)) CallBingo(kind, which);
  for (auto& row : pSquare)
    for (SQUARE* s : row)
      if (s) s->Move(dt);
  // 3.
  if (pCursor) pCursor->Move(dt);
  // 4.
  if (mg->iBingoed < 0) MoveLetters(dt);
}

// A line is lost once it holds an X. Five can block the whole card: [0][0], [1][2], [2][4], [3][1]
// and [4][3] touch each row, each column and both diagonals.
int DUDE::CheckDudeStuck() const {
  auto x = [&](int r, int c) { return pSquare[r][c] && pSquare[r][c]->bXmarked; };
  int diag = 0, anti = 0;
  // The diagonals leave out the free centre; its row and column do not.
  for (int k = 0; k < kSide; ++k) {
    if (k == 2) continue;
    diag |= x(k, k);
    anti |= x(kSide - 1 - k, k);
  }
  if (!diag || !anti) return 0;
  for (int i = 0; i < kSide; ++i) {
    int row = 0, col = 0;
    for (int k = 0; k < kSide; ++k) {
      row |= x(i, k);
      col |= x(k, i);
    }
    if (!row || !col) return 0;
  }
  return 1;
}

void DUDE::ResetDude() {
  if (pCursor) pCursor->ResetCursor();
  for (auto& row : pSquare)
    for (SQUARE* s : row) {
      if (!s) continue;
      s->ResetSquare(0);
      // The clearing hid the squares and their markers one by one; they must be shown again for
      // the next deal.
      s->SetRender(1);
      if (s->pMarker) s->pMarker->SetRender(1);
    }
  // Starts at 1 because MINIGAME::Call never sets entry 0.
  for (int v = 1; v < kNumbers; ++v) {
    ValidValues[v] = 0;
    ValidTimeStamps[v] = 0.0f;
  }
}

}  // namespace MINIGAME_MG22
