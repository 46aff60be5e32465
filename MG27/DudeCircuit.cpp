// Vizaz Odaradi: what a player's landing does to the trails. The wire of the
// hop is laid (or not: no free wire, a full trail, or another player already
// standing on the pole the hop started from), then the landing pole closes a
// circuit of the player's own trail or breaks another player's trail; and the
// two counts of a circuit: the squares it encloses and whether it encloses a
// 2X marker.
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "MG27/Dude.h"
#include "MG27/MiniMain.h"
#include "MG27/Pole.h"
#include "MG27/PowerUp.h"
#include "MG27/Wire.h"

namespace MINIGAME_MG27 {

namespace {
constexpr float kPopUpHeight = 30.0f;
constexpr int kSparks = 6, kBrightSmoke = 2, kDarkSmoke = 4;

// A wire anchored at the pole.
int AnchoredAt(const WIRE* w, int row, int col) { return w && w->iRow == row && w->iCol == col; }

// A horizontal wire on the strip between pole columns col and col + 1, at
// pole row row.
int AcrossStrip(const WIRE* w, int row, int col) {
  return w && w->iRow == row &&
         ((w->iCol == col && w->eDir == RIGHT) || (w->iCol == col + 1 && w->eDir == LEFT));
}

// A vertical wire on the strip between pole rows row and row + 1, at pole
// column col.
int DownStrip(const WIRE* w, int row, int col) {
  return w && w->iCol == col && ((w->iRow == row && w->eDir == DOWN) || (w->iRow == row + 1 && w->eDir == UP));
}
}  // namespace

void DUDE::CutTrailUpTo(int m) {
  const int n = iMoveIndex;
  if (m < 0 || m >= n) return;
  for (int j = 0; j <= m; ++j) {
    WIRE*& w = pMoveHistory[m - j];
    if (w) w->Sizzle(0.1f + 0.05f * static_cast<float>(j));
    w = nullptr;
  }
  // The wires after m, which lead to the owner, move to the front.
  const int left = n - m - 1;
  for (int i = 0; i < left; ++i) {
    pMoveHistory[i] = pMoveHistory[m + 1 + i];
    pMoveHistory[m + 1 + i] = nullptr;
  }
  iMoveIndex = left;
}

void DUDE::PlaceWire(DIR dir, int row, int col) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  WIRE* wire = mg->FreeWire();
  if (!wire) return;
  float left, right;
  Pan(&left, &right);
  // 2. Another player has landed on the pole this hop started from.
  for (DUDE* other : mg->pDude) {
    if (!other || other == this || other->iCurRow != row || other->iCurCol != col) continue;
    for (int i = 0; i < other->iMoveIndex;) {
      WIRE* w = other->pMoveHistory[i];
      if (!AnchoredAt(w, iTargRow, iTargCol)) {
        ++i;
        continue;
      }
      w->bLastWire = 1;
      w->iSFXKey = mg->PlaySoundLoop(BMG27A_AUDIO_FRYCIRCUIT, left, right);
      other->CutTrailUpTo(i);
      i = 0;  // the next entry is now the first
    }
    return;
  }
  // 3. A trail that is full lays no more wire (the hop still happens).
  if (iMoveIndex >= kTrailPlaces) return;
  wire->Setup(Index, row, col, dir);
  pMoveHistory[iMoveIndex++] = wire;
}

void DUDE::IntersectWire() {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  const int last = iMoveIndex - 1;
  if (last < 0 || !pMoveHistory[last]) return;
  int row, col;
  pMoveHistory[last]->FarEnd(&row, &col);
  // 2.
  for (DUDE* d : mg->pDude) {
    if (!d) continue;
    if (d == this) {
      for (int i = last - 1; i >= 0; --i)
        if (AnchoredAt(pMoveHistory[i], row, col)) {
          CloseCircuit(i, last);
          break;
        }
      continue;
    }
    for (int m = 0; m < d->iMoveIndex; ++m)
      if (AnchoredAt(d->pMoveHistory[m], row, col)) {
        BreakTrail(d, m);
        return;
      }
  }
}

void DUDE::CloseCircuit(int first, int last) {
  MINIGAME* mg = MINIGAME::Live();
  float left, right;
  Pan(&left, &right);
  // 1. Only the first enclosed marker counts (and is consumed).
  int multiplier = GotMultiplier(0, first, last);
  if (multiplier == 1) multiplier = GotMultiplier(1, first, last);
  // 2, 3, 4.
  const int points = CalculateScore(first, last);
  pMoveHistory[first]->bLastWire = 1;
  pMoveHistory[first]->iSFXKey = mg->PlaySoundLoop(BMG27A_AUDIO_FRYCIRCUIT, left, right);
  const int total = points * multiplier;
  // 5. The whole circuit sizzles for one time; the trail goes on from the
  // entries before it.
  const float sizzle = 0.15f + 0.05f * static_cast<float>(first);
  for (int e = last; e >= first; --e) {
    WIRE*& w = pMoveHistory[e];
    if (!w) continue;
    if (w->pGlow) w->pGlow->SetRender(1);
    w->Sizzle(sizzle);
    if (POLE* anchor = mg->GetPole(w->iRow, w->iCol))
      if (anchor->pConnectGlow) anchor->pConnectGlow->SetRender(1);
    w = nullptr;
    --iMoveIndex;
  }
  // 6, 7.
  MGB_AddScoreWithPopUp(mg, Index, total, vPosition + JUX::VECTOR3(0, 0, kPopUpHeight), ParTypes[SCORE]);
  mg->PlaySound(BMG27A_AUDIO_SCORE, left, right);
  mg->PlaySound(BMG27A_AUDIO_SWITCHON, left, right);
}

void DUDE::BreakTrail(DUDE* owner, int m) {
  MINIGAME* mg = MINIGAME::Live();
  float left, right;
  Pan(&left, &right);
  // 1.
  WIRE* w = owner->pMoveHistory[m];
  w->bLastWire = 1;
  mg->PlaySound(BMG27A_AUDIO_SWITCHOFF, left, right);
  w->iSFXKey = mg->PlaySoundLoop(BMG27A_AUDIO_FRYCIRCUIT, left, right);
  // 2. Sparks and smoke in the broken trail's colour.
  const JUX::VECTOR3 colour = GetCharacterColor(mg->iCharacter[owner->Index]);
  for (PARTICLETYPE t : {SPARK, BRIGHTSMOKE, DARKSMOKE}) ParTypes[t].vColors[0] = colour;
  if (CLP_MANAGER* particles = mg->pParticles[0]) {
    particles->Spawn(ParTypes[SPARK], vPosition, kSparks);
    particles->Spawn(ParTypes[BRIGHTSMOKE], vPosition, kBrightSmoke);
    particles->Spawn(ParTypes[DARKSMOKE], vPosition, kDarkSmoke);
  }
  // 3, 4.
  owner->CutTrailUpTo(m);
}

int DUDE::GotMultiplier(int marker, int first, int last) {
  MINIGAME* mg = MINIGAME::Live();
  POWERUP* p = marker >= 0 && marker < kNumPowerUps ? mg->pPowerUp[marker] : nullptr;
  if (!p || !p->HasSquare()) return 1;
  const int R = p->iRow, C = p->iCol;
  int above = 0, below = 0, toLeft = 0, toRight = 0;
  for (int e = first; e <= last && e < kTrailPlaces; ++e) {
    const WIRE* w = pMoveHistory[e];
    if (!w) continue;
    if (AcrossStrip(w, w->iRow, C)) {
      above += w->iRow <= R;
      below += w->iRow >= R + 1;
    }
    if (DownStrip(w, R, w->iCol)) {
      toLeft += w->iCol <= C;
      toRight += w->iCol >= C + 1;
    }
  }
  if (!(above & 1) || !(below & 1) || !(toLeft & 1) || !(toRight & 1)) return 1;
  p->Destroy();
  return 2;
}

int DUDE::CalculateScore(int first, int last) const {
  int n = 0;
  for (int c = 0; c < kCols; ++c) {
    int inside = 0, sinceCrossing = 0;
    for (int r = 0; r < kRows; ++r) {
      int crossed = 0;
      for (int e = first; e <= last && e < kTrailPlaces && !crossed; ++e) crossed = AcrossStrip(pMoveHistory[e], r, c);
      if (crossed) {
        inside ^= 1;
        sinceCrossing = 0;
      }
      if (inside) {
        ++n;
        ++sinceCrossing;
      }
    }
    // A strip that a closed circuit crosses an odd number of times cannot
    // be: a trail with a hop that laid no wire is open there. What it
    // counted past its last crossing is not enclosed (and runs off the grid).
    if (inside) n -= sinceCrossing;
  }
  const int bonus = 5 * (n / 4);
  return 5 * n + (bonus < 25 ? bonus : 25);
}

}  // namespace MINIGAME_MG27
