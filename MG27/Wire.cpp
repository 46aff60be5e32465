/*
 * Runs a pooled wire from laid to free. Setup makes it grow from its pole, Sizzle starts a
 * countdown, and Move shrinks the wire after that and calls Destroy, which resets it for the next
 * hop. A trail drops its pointer as soon as it calls Sizzle, so from then on the wire ends itself
 * and tidies its anchor pole and sound.
 */
#include "MG27/Wire.h"

#include "CommonLib/CL_Helpers.h"
#include "MG27/Dude.h"
#include "MG27/MiniMain.h"
#include "MG27/Pole.h"

namespace MINIGAME_MG27 {

namespace {
constexpr float kGrowSpeed = 9.0f;     // scale per second while laid
constexpr float kShrinkSpeed = -12.0f; // once the sizzle is over
constexpr float kRumble = 115.0f;
}  // namespace

// Up the grid is +y; a heading turns +y towards +x.
const float WIRE::fRotByDir[DIR_NUMBEROF] = {0.0f, 4.71239f, 3.14159f, 1.5708f};

WIRE::WIRE() {
  MINIGAME* mg = MINIGAME::Live();
  // The stretch sits on this inner object, while the wire's own transform holds heading and
  // position.
  pScaleObj = new JUX::OBJECT;
  *this += pScaleObj;
  JUX::NODE* model = MGB_AttachClone(pScaleObj, mg ? mg->pWireModel : nullptr);
  pGlow = MGB_FindObject(model, "LightningGlow");
  if (pGlow) pGlow->SetRender(0);
  SetRender(0);
  pScaleObj->Transform.SetScale(kMinScale);
  Place();
  ZSortBias = -1000.0f;
}

WIRE::~WIRE() {}

void WIRE::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void WIRE::FarEnd(int* row, int* col) const {
  *row = iRow;
  *col = iCol;
  StepPole(eDir, row, col);
}

void WIRE::Setup(int player, int row, int col, DIR dir) {
  MINIGAME* mg = MINIGAME::Live();
  iPlayer = player;
  iRow = row;
  iCol = col;
  eDir = dir;
  fSizzleTimer = 0.0f;
  bLastWire = 0;
  // It grows from the scale it has: a free wire's 0.01.
  fScaleSpeed = kGrowSpeed;
  vRotation = JUX::VECTOR3(0, 0, fRotByDir[dir]);
  vPosition = PoleTop(row, col);
  if (mg && player >= 0 && player < MGB_NUMPLAYERS) SetObjectToCharacterColor(this, mg->iCharacter[player]);
  SetRender(1);
}

void WIRE::Sizzle(float seconds) {
  fSizzleTimer = seconds;
  // The rumble goes to the player who laid the wire, whoever caused the sizzle, and lasts as long.
  if (MINIGAME* mg = MINIGAME::Live()) mg->SetVibration(iPlayer, 0, 0, static_cast<int>(kRumble), seconds);
}

void WIRE::Move(float dt) {
  // A free wire has player -1 and is not animated.
  if (iPlayer < 0) return;
  // 1.
  if (fSizzleTimer > 0.0f) {
    // Setup leaves the timer at 0, so a wire still in a trail skips this and keeps its length.
    fSizzleTimer -= dt;
    if (fSizzleTimer < 0.0f) fScaleSpeed = kShrinkSpeed;
  }
  // 2.
  fScale += fScaleSpeed * dt;
  if (fScale > kFullScale) {
    fScale = kFullScale;
    fScaleSpeed = 0.0f;
  } else if (fScale < kMinScale) {
    Destroy();
    // Destroy has already put the transform and scale at rest, and going on would overwrite that
    // scale.
    return;
  }
  // 3, 4.
  MGB_ScrollTextureOffset(this, MGB_TEXTURE_Z, 3.0f * dt);
  Place();
  // Only y is stretched, the direction that the heading turns along the hop.
  pScaleObj->Transform.SetScale(1.0f, fScale, 1.0f);
}

int WIRE::AnchorStaysMarked() const {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return 0;
  for (const DUDE* d : mg->pDude) {
    if (!d) continue;
    // A pole a player stands on or is hopping to keeps its mark.
    if ((d->iCurRow == iRow && d->iCurCol == iCol) || (d->iTargRow == iRow && d->iTargCol == iCol)) return 1;
    for (int i = 0; i < d->iMoveIndex && i < kTrailPlaces; ++i) {
      const WIRE* w = d->pMoveHistory[i];
      // So does one where another trail wire starts. Sizzling wires have left their trails and do
      // not count.
      if (w && w != this && w->iRow == iRow && w->iCol == iCol) return 1;
    }
  }
  return 0;
}

void WIRE::Destroy() {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2.
  const int keep = AnchorStaysMarked();
  if (pGlow) pGlow->SetRender(0);
  if (POLE* anchor = mg ? mg->GetPole(iRow, iCol) : nullptr) {
    if (anchor->pConnectGlow) anchor->pConnectGlow->SetRender(0);
    if (!keep) anchor->MarkPole(-1);
  }
  // 3.
  if (bLastWire && mg) mg->StopSound(iSFXKey);
  // 4.
  iPlayer = -1;
  ClearObjectColor(this);
  iRow = iCol = 0;
  eDir = UP;
  bLastWire = 0;
  iSFXKey = 0;
  fScaleSpeed = 0.0f;
  fSizzleTimer = 0.0f;
  vPosition = vRotation = JUX::VECTOR3(0, 0, 0);
  // The next Setup does not set the scale, so growth starts from this value.
  fScale = kMinScale;
  pScaleObj->Transform.SetScale(kMinScale);
  Place();
  SetRender(0);
}

}  // namespace MINIGAME_MG27
