/*
 * Holds both possible markers of a square, hidden until SetMotion picks one. For a called number
 * SetMotion also writes the mark on the card, adds the score and sends up the points, all before
 * the drop begins; Move then only animates, and ResetMarker brings back the hidden state for the
 * next deal.
 */
#include "MG22/Marker.h"

#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG22/Dude.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"

namespace MINIGAME_MG22 {

namespace {
constexpr float kDropTime = 0.3f;
constexpr float kDropHeight = 3.0f;
}  // namespace

MARKER::MARKER(int player, int row, int column) : Index(player & 3), iRow(row), iCol(column) {
  MINIGAME* mg = MINIGAME::Live();
  pFluzzMarker = mg && mg->pFluzzMarkerModel ? mg->pFluzzMarkerModel->Clone(0) : nullptr;
  JUX::OBJECT* x = new JUX::OBJECT;
  if (mg && mg->pXMarkerModels[Index]) *x += mg->pXMarkerModels[Index];
  pXMarker = x;
  for (JUX::NODE* n : {pFluzzMarker, pXMarker}) {
    if (!n) continue;
    *this += n;
    n->SetRender(0);
    SetObjectAlpha(n, 0.0f);
  }
  iMarkerMotion = -1;
  moveTimer = alphaVal = 0.0f;
  bMoving = 0;
  // vPosition is an offset from the square, not a place in the world; Move adds the two.
  vPosition = vTargetPos = JUX::VECTOR3(0, 0, kDropHeight);
  Transform.SetTranslation(vPosition);
}

MARKER::~MARKER() {}

void MARKER::SetMotion(int motion, int place) {
  MINIGAME* mg = MINIGAME::Live();
  bMoving = 1;
  vTargetPos = JUX::VECTOR3(0, 0, 0);
  moveTimer = kDropTime;
  iMarkerMotion = motion;
  // An X is only shown: it neither scores nor changes the card's numbers.
  if (motion != 0) {
    if (pXMarker) pXMarker->SetRender(1);
    return;
  }
  if (pFluzzMarker) pFluzzMarker->SetRender(1);
  DUDE* d = mg->pDude[Index];
  if (!d) return;
  // FindLine counts the square from here on, so a bingo can be called while the marker is still
  // falling.
  d->SetVal(iRow, iCol);
  // Four players mark a number at most once each.
  const int points = MARKER_SCORE[place < 0 ? 0 : (place > kPlayers - 1 ? kPlayers - 1 : place)];
  mg->AddScore(Index, points);
  SQUARE* s = d->pSquare[iRow][iCol];
  const JUX::MATRIX* w = s ? s->GetWorldTransform() : nullptr;
  const JUX::VECTOR3 at = w ? w->GetTranslation() : d->Transform.GetTranslation();
  // The number flies up and towards the middle of the picture.
  ParTypes[SCORE].vStartBaseVel.x = -0.5f * at.x;
  // The shared particle type must be changed before Spawn uses it. A square at x = 10 sends its
  // number off at -5 along x; the z speed from InitParticles stays.
  ParTypes[SCORE].vStartBaseVel.y = -0.5f * at.y;
  if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[0]) {
    pop->bBillboard = 0;
    pop->Spawn(ParTypes[SCORE], at, points, static_cast<CHARIX>(mg->iCharacter[Index]));
  }
}

void MARKER::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (bMoving) {
    if (moveTimer < 0.0f) {
      if (iMarkerMotion == 0 || iMarkerMotion == 1)
        mg->PlaySound(iMarkerMotion == 0 ? BMG22A_AUDIO_SCORE : BMG22A_AUDIO_WRONG, fDudeVolumes[Index][0],
                      fDudeVolumes[Index][1]);
      vPosition = vTargetPos;
      // Ends the motion so that the sound plays once. bMoving stays set, and later frames just
      // pass through here again.
      iMarkerMotion = -1;
    } else {
      moveTimer -= dt;
      // Halfway, with 0.15 s left, f is 0.5: the marker hangs at 1.5 with alpha 0.55. The step
      // that takes the timer below 0 pushes f past 1, and the clamps give exactly 0 and 1.
      const float f = 1.0f - moveTimer / kDropTime;
      vPosition.z = MGB_Clamp(kDropHeight - kDropHeight * f, 0.0f, kDropHeight);
      alphaVal = MGB_Clamp(0.1f + 0.9f * f, 0.1f, 1.0f);
    }
  }
  // 2.
  if (iMarkerMotion == 0 && pFluzzMarker) SetObjectAlpha(pFluzzMarker, alphaVal);
  if (iMarkerMotion == 1 && pXMarker) SetObjectAlpha(pXMarker, alphaVal);
  // 3.
  DUDE* d = mg->pDude[Index];
  SQUARE* s = d ? d->pSquare[iRow][iCol] : nullptr;
  const JUX::MATRIX* w = s ? s->GetWorldTransform() : nullptr;
  Transform.SetTranslation((w ? w->GetTranslation() : JUX::VECTOR3(0, 0, 0)) + vPosition);
}

void MARKER::ResetMarker() {
  for (JUX::NODE* n : {pFluzzMarker, pXMarker}) {
    if (!n) continue;
    n->SetRender(0);
    SetObjectAlpha(n, 0.0f);
  }
  iMarkerMotion = -1;
  moveTimer = alphaVal = 0.0f;
  bMoving = 0;
  // The transform is not touched here; the next Move takes up the raised position.
  vPosition = vTargetPos = JUX::VECTOR3(0, 0, kDropHeight);
}

}  // namespace MINIGAME_MG22
