/*
 * Builds the board once and then runs it frame by frame. Init loads the pole, wire and marker
 * prototypes before creating the objects that clone them, and hangs everything under the first
 * root. Move advances the game state and, during play, the players, poles, wires and markers in
 * that order, then the countdown to the next marker. Wires and markers are pooled: they are
 * created here, taken when inactive and reset by their own code when they end.
 */
#include "MG27/MiniMain.h"

#include <cstdlib>

#include "MG27/Dude.h"
#include "MG27/Pole.h"
#include "MG27/PowerUp.h"
#include "MG27/Wire.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace MINIGAME_MG27 {

namespace {
// A new marker keeps this many rows and columns away from the others.
constexpr int kMarkerGap = 3;
// Bounds the search in PlacePowerUp, which may have no answer: square rows run from 0 to 6, so
// with a marker in row 3 no row is more than 3 away and the last redraw stands.
constexpr int kMarkerRedraws = 51;

float NextMarkerDelay() { return 3.0f + JUX::RandomF(5.0f); }
}  // namespace

MINIGAME::~MINIGAME() {}

void MINIGAME::GetMinigameSpecificInfo() {
  eViewportStyle = MGB_VIEWPORTSTYLE_FULLSCREEN_ONE_ROOT;
  MGB_UseArchives(this, 27, BMG27_Ptr, BMG27_Procs, BMG27A_Ptr, BMG27A_Procs);
  iSecondsLong = kSeconds;
}

WIRE* MINIGAME::FreeWire() const {
  // The helper's test must say whether an entry is in use, hence the negation. On null, PlaceWire
  // lays nothing and the hop leaves no wire.
  return MGB_FirstInactive(pWire, [](const WIRE* w) { return !w->IsFree(); });
}

void MINIGAME::Init() {
  JUX::NODE* root = pRoots[0];
  // Without a root nothing is built and the object arrays stay null, which the null tests in Move
  // allow for.
  if (!root) return;
  // 1.
  pScene = LoadObject(BMG27_DATA_SCENE + 1, 0);
  MGB_Attach(root, pScene);
  // 2, 3.
  pPoleModel = MGB_LoadPrototype(this, BMG27_DATA_POLE);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // The constructor clones pPoleModel through the live game, so the prototype has to be loaded
      // by now. The same order holds for the wires and markers below.
      pPole[r][c] = new POLE(r, c, PolePosition(r, c));
      *root += pPole[r][c];
    }
  // 4.
  pWireModel = MGB_LoadPrototype(this, BMG27_DATA_WIRE);
  for (WIRE*& w : pWire) {
    w = new WIRE;
    *root += w;
  }
  // 5.
  for (int i = 0; i < MGB_NUMPLAYERS; ++i) {
    pDude[i] = new DUDE(i, MGB_LoadFigure(this, i, BMG27_DATA_C0, MGB_FIGURE_PLAIN));
    *root += pDude[i];
  }
  // 6.
  fPowerUpTimer = NextMarkerDelay();
  iNumActivePowerUps = 0;
  // 7.
  pPowerUpModel[MULTI2] = MGB_LoadPrototype(this, BMG27_DATA_2X);
  for (POWERUP*& p : pPowerUp) {
    p = new POWERUP;
    *root += p;
  }
  // 8.
  InitParticles();
}

void MINIGAME::InitParticles() {
  // ParTypes is global and outlives a game, so every kind starts again from defaults, which also
  // drops the colours BreakTrail wrote.
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();

  CLP_TYPE& score = ParTypes[SCORE];
  score.fAlphaSpeed = -0.65f;
  score.fScaleStart = 1.3f;
  // The sideways speed is drawn once here, not for each pop-up.
  score.vStartBaseVel = JUX::VECTOR3(JUX::RandomFS(5.0f), -13.0f, 400.0f);
  score.fDragMultiplier = 0.95f;
  score.fZSortBias = -1500.0f;

  CLP_TYPE& spark = ParTypes[SPARK];
  spark.pModel = MGB_LoadPrototypeObject(this, BMG27_DATA_SPARK);
  // BreakTrail puts the trail owner's colour in this slot before it spawns sparks.
  spark.vColors[0] = JUX::VECTOR3(0, 0, 0);
  spark.fScaleSpeed = -2.5f;
  spark.fScaleStart = 5.0f;
  spark.InitPosDistribution = CLP_RING;
  spark.InitVelDistribution = CLP_RING;
  spark.fMinPosRandom = 3.0f;
  spark.fMaxPosRandom = 8.0f;
  spark.fMinVelRandom = 15.0f;
  spark.fMaxVelRandom = 25.0f;
  spark.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 10);
  spark.vStartBaseVel = JUX::VECTOR3(0, 0, 45);
  spark.vStartBaseAccel = JUX::VECTOR3(0, 0, -65);

  CLP_TYPE& bright = ParTypes[BRIGHTSMOKE];
  bright.pModel = MGB_LoadPrototypeObject(this, BMG27_DATA_BRIGHTSMOKE);
  bright.vStartBaseVel = JUX::VECTOR3(0, 0, 15);
  bright.bColorShift = 1;
  bright.fAlphaStart = 0.7f;
  bright.fInitAlphaRandomLimit = 0.3f;
  bright.fAlphaSpeed = -0.35f;
  bright.fScaleStart = 8.0f;
  bright.fInitScaleRandomLimit = 1.0f;
  bright.fScaleSpeed = 4.0f;
  bright.InitVelDistribution = CLP_RING;
  bright.fMinVelRandom = 0.0f;
  bright.fMaxVelRandom = 3.0f;
  bright.SpawnBehaviour = CLP_EVENSPREAD;
  bright.fSpawnDelayMin = 0.0f;
  bright.fSpawnDelayMax = 0.3f;

  CLP_TYPE& dark = ParTypes[DARKSMOKE];
  // Copies all the settings made for the bright smoke, so this must follow the last of them and
  // come before the dark smoke's own values, the model included.
  dark = bright;
  dark.vStartBaseVel = JUX::VECTOR3(0, 0, 30);
  dark.fAlphaSpeed = -0.3f;
  dark.pModel = MGB_LoadPrototypeObject(this, BMG27_DATA_DARKSMOKE);
}

void MINIGAME::PlacePowerUp() {
  POWERUP* slot = MGB_FirstInactive(pPowerUp);
  if (!slot) return;
  // 1.
  int row = JUX::Random(kSquareRows), col = JUX::Random(kSquareCols);
  // 2. Away from each slot's square in turn; a square too near after the
  // redraws is used as drawn, and a redraw for the second slot is not
  // compared with the first again.
  for (const POWERUP* other : pPowerUp) {
    // A free slot has row and column -1, so the slot about to be filled is passed over as well.
    if (!other || !other->HasSquare()) continue;
    for (int n = 0; n < kMarkerRedraws; ++n) {
      // Both distances must exceed the gap. With a marker at (1, 2), square (5, 6) is accepted,
      // being 4 away each way, but (5, 4) is redrawn because its columns are only 2 apart.
      if (std::abs(row - other->iRow) > kMarkerGap && std::abs(col - other->iCol) > kMarkerGap) break;
      row = JUX::Random(kSquareRows);
      col = JUX::Random(kSquareCols);
    }
  }
  // 3.
  slot->Setup(row, col, MULTI2);
  // Finish takes this back when the shock wave ends, not when the marker is consumed.
  ++iNumActivePowerUps;
}

void MINIGAME::Move(float dt) {
  // 1.
  UpdateGameState(dt);
  // Outside play the state still advances, but hops, wires, markers and the marker timer stand
  // still.
  if (eState != MGB_STATE_PLAYING) return;
  // 2.
  for (DUDE* d : pDude)
    if (d) d->Move(dt);
  for (auto& row : pPole)
    for (POLE* p : row)
      if (p) p->Move(dt);
  for (WIRE* w : pWire)
    if (w) w->Move(dt);
  for (POWERUP* p : pPowerUp)
    if (p) p->Move(dt);
  // 3.
  fPowerUpTimer -= dt;
  if (fPowerUpTimer >= 0.0f) return;
  // The timer restarts even when both slots are taken, so a slot freed just afterwards waits out
  // the new delay.
  fPowerUpTimer = NextMarkerDelay();
  if (iNumActivePowerUps <= 1) PlacePowerUp();
}

}  // namespace MINIGAME_MG27
