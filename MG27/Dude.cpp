/*
 * Moves a player from pole to pole on the grid and lays a wire for each hop. Each frame Move fills
 * the stick, runs down the delay, lets StartHop try a direction that CanMoveThere must allow, and
 * has Fly carry the hop on until Land. The target pole is set at take-off and the current pole
 * only at landing; while standing the two are equal, and the other players' checks rely on that.
 */
#include "MG27/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG27/MiniMain.h"
#include "MG27/Pole.h"
#include "MG27/Wire.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG27 {

namespace {
constexpr float kModelScale = 1.3f;
constexpr float kDegrees = 0.0174533f;
constexpr float kTurnPerFrame = 0.5f;  // share of the turn to the hop's heading, per 1/60 s
constexpr float kBlend = 0.2f;
constexpr int kAITurnChance = 30;     // per cent of the frames on which the computer turns
constexpr int kAIExtraTurns = 10;
}  // namespace

const int DUDE::iDudeStartPos[MGB_NUMPLAYERS][2] = {{2, 2}, {2, 7}, {5, 2}, {5, 7}};
const float DUDE::fStartRots[MGB_NUMPLAYERS] = {3.14159f, 3.14159f, 0.0f, 0.0f};
const float DUDE::fAnimSpeeds[ANIM_NUMBER] = {1.0f, 0.3f};

// In degrees: 40 at n = 0, 30 at half of kTrailPlaces and 20 from kTrailPlaces on, so hops get
// flatter as iMoveIndex grows.
float DUDE::LaunchAngle(int n) { return MGB_Clamp(40.0f - 20.0f * static_cast<float>(n) / kTrailPlaces, 20.0f, 40.0f); }

// In seconds: 0.5 at n = 0, 0.25 at half of kTrailPlaces, and no wait from kTrailPlaces on.
float DUDE::HopDelay(int n) { return 0.5f * MGB_Clamp(1.0f - static_cast<float>(n) / kTrailPlaces, 0.0f, 1.0f); }

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (pModel) {
    pModel->Transform.Scale(kModelScale);
    *this += pModel;
  }
  // 2, 3.
  vRotation = JUX::VECTOR3(0, 0, fStartRots[Index]);
  iCurRow = iTargRow = iDudeStartPos[Index][0];
  iCurCol = iTargCol = iDudeStartPos[Index][1];
  if (POLE* p = mg ? mg->GetPole(iCurRow, iCurCol) : nullptr) p->MarkPole(Index);
  // 4.
  vPosition = PoleTop(iCurRow, iCurCol);
  // 5.
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER);
  *this += pAnim;
  if (pAnim->bWrap) pAnim->bWrap[ANIM_HOP] = 0;
  pAnim->SwitchToTrack(ANIM_STAND, fAnimSpeeds[ANIM_STAND]);
  pAnim->Update(0.0f);
  // 6.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

DUDE::~DUDE() {}

void DUDE::Pan(float* left, float* right) const { StereoAt(vPosition.x, left, right); }

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
}

void DUDE::FillAIController() {
  vJoy = JUX::VECTOR3(0, 0, 0);
  // No dice are thrown during the wait, so the computer's direction holds until it can hop again.
  if (fJoyDelay > 0.0f) return;
  // Turn left now and then; a turn onto a forbidden pole turns on.
  if (JUX::Random(100) < kAITurnChance) {
    iAIDir = (iAIDir + 1) % DIR_NUMBEROF;
    for (int n = 0; n < kAIExtraTurns && !CanMoveThere(static_cast<DIR>(iAIDir)); ++n)
      iAIDir = (iAIDir + 1) % DIR_NUMBEROF;
  }
  // The stick stays pushed the chosen way, even towards a forbidden pole.
  switch (iAIDir) {
    case UP:
      vJoy.y = 1.0f;
      break;
    case DOWN:
      vJoy.y = -1.0f;
      break;
    case LEFT:
      vJoy.x = -1.0f;
      break;
    default:
      vJoy.x = 1.0f;
      break;
  }
}

int DUDE::CanMoveThere(DIR dir) const {
  int row, col;
  return CanMoveThere(dir, &row, &col);
}

// Writes *row and *col only when it returns 1, so callers must not read them after a refusal.
int DUDE::CanMoveThere(DIR dir, int* row, int* col) const {
  MINIGAME* mg = MINIGAME::Live();
  int r = iCurRow, c = iCurCol;
  StepPole(dir, &r, &c);
  // 1.
  if (!OnGrid(r, c)) return 0;
  // 2. A standing player's target is its own pole.
  for (const DUDE* d : mg->pDude)
    if (d && d != this && d->iTargRow == r && d->iTargCol == c) return 0;
  // 3. Not straight back along the wire just laid.
  if (iMoveIndex > 0) {
    const WIRE* last = pMoveHistory[iMoveIndex - 1];
    if (last && last->iRow == r && last->iCol == c) return 0;
  }
  *row = r;
  *col = c;
  return 1;
}

// A push equal on both axes, such as 0.7 and 0.7, counts as sideways because the comparison is
// strict; a centred stick starts nothing.
void DUDE::StartHop() {
  int row, col;
  // The stronger axis decides; a push towards a forbidden pole does not fall
  // back to the other way or axis.
  if (std::fabs(vJoy.y) > std::fabs(vJoy.x)) {
    if (vJoy.y > 0.0f) {
      if (CanMoveThere(UP, &row, &col)) Hop(UP, row, col);
    } else if (vJoy.y < 0.0f && CanMoveThere(DOWN, &row, &col)) {
      Hop(DOWN, row, col);
    }
  } else if (vJoy.x > 0.0f) {
    if (CanMoveThere(RIGHT, &row, &col)) Hop(RIGHT, row, col);
  } else if (vJoy.x < 0.0f && CanMoveThere(LEFT, &row, &col)) {
    Hop(LEFT, row, col);
  }
}

void DUDE::Hop(DIR dir, int row, int col) {
  MINIGAME* mg = MINIGAME::Live();
  eDir = dir;
  iTargRow = row;
  iTargCol = col;
  const float angle = LaunchAngle(iMoveIndex) * kDegrees;
  // This must use the same kGravity as Fly, or the arc would not come down on the target pole.
  vVelocity = MGB_LaunchVelocity(vPosition, PoleTop(row, col), angle, kGravity);
  // The delay already runs down during the flight, so only what is left of it on landing is waited
  // out.
  fJoyDelay = HopDelay(iMoveIndex);
  if (POLE* p = mg->GetPole(row, col)) p->MarkPole(Index);
  if (pAnim) pAnim->BlendToTrack(ANIM_HOP, fAnimSpeeds[ANIM_HOP], kBlend);
}

void DUDE::Land() {
  // The wire has to be laid while iCurRow and iCurCol still name the pole being left, so this
  // comes before they take the target's values.
  PlaceWire(eDir, iCurRow, iCurCol);
  IntersectWire();
  if (pAnim) pAnim->BlendToTrack(ANIM_STAND, fAnimSpeeds[ANIM_STAND], kBlend);
  iCurRow = iTargRow;
  iCurCol = iTargCol;
  // Snapping to the pole's top removes the last step's overshoot, which would otherwise add up
  // from hop to hop.
  vPosition = PoleTop(iCurRow, iCurCol);
  vVelocity = JUX::VECTOR3(0, 0, 0);
}

void DUDE::Fly(float dt) {
  // 1. Turn towards the way the hop goes.
  const float heading = GetZAngle(vVelocity.x, vVelocity.y);
  // At 60 frames a second half of the remaining difference goes each frame: 1 radian becomes 0.5,
  // then 0.25.
  vRotation.z = MGB_WrapTwoPi(vRotation.z + SignedAngleDiff(vRotation.z, heading) * kTurnPerFrame * (60.0f * dt));
  // 2.
  vVelocity.z -= kGravity * dt;
  vPosition += vVelocity * dt;
  // 3.
  if (vPosition.z < kGridHeight) Land();
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 2, 3.
  fJoyDelay -= dt;
  if (fJoyDelay <= 0.0f) {
    fJoyDelay = 0.0f;
    // The height test keeps the stick from starting a second hop in mid-air.
    if (vPosition.z <= kGridHeight) StartHop();
  }
  // 4.
  if (IsHopping()) Fly(dt);
  // 5.
  if (pAnim) pAnim->Update(dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG27
