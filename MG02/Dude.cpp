/*
 * Runs one player's board as a state machine, from the intro through refills, walking and
 * selecting. Move fills the controls, sets finished cubes down, steps the state and then advances
 * cubes, arrows, sparkles and cursor, so motions begun in a frame also progress in it. Cubes stay
 * in their cells: Swap exchanges the colours of two cubes and adjusts the tray scores at once,
 * while UpdateScore passes the total on when lifted cubes start down. A total of 500 sends the
 * board through a refill, whose layout comes from the MINIGAME all boards share.
 */
#include "MG02/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_MGHelpers.h"
#include "MG02/Arrows.h"
#include "MG02/Block.h"
#include "MG02/Cursor.h"
#include "MG02/MiniMain.h"
#include "MG02/Sparkle.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG02 {

namespace {
constexpr float kStick = 0.4f;
constexpr float kRepeat = 0.4f;
constexpr float kSwapHeight = 7.1f;
// 16 cubes at 5 points each.
constexpr int kTrayFull = 80;
constexpr int kTrayBonus = 45;
// Four full trays with their bonuses: 4 * (80 + 45) = 500.
constexpr int kSetPoints = 500;

JUX::NODE* Proto(MINIGAME* mg, int member) { return mg ? mg->pProto[member] : nullptr; }
}  // namespace

DUDE::DUDE(int player, JUX::NODE* root, MINIGAME* parent) : Index(player), Parent(parent) {
  // 1 to 3.
  pCursor = new CURSOR(Proto(parent, BMG02_DATA_HIGHLIGHT));
  if (root) *root += pCursor;
  for (_SPARKLE** s : {&pVSparkle, &pHSparkle, &pCursorSparkle}) {
    *s = new _SPARKLE(Proto(parent, BMG02_DATA_SPARKLE), 1.0f);
    if (root) *root += *s;
  }
  ArrowManager = new ARROW_MANAGER(Proto(parent, BMG02_DATA_ARROWHEAD), Proto(parent, BMG02_DATA_ARROWBODY));
  if (root) *root += ArrowManager;
  // 4. A tray the scene lacks stands at the origin; its cubes still play.
  for (int t = 0; t < NUM_TRAYS; ++t) {
    pTray[t] = parent ? MGB_FindObject(parent->pScene, "%s", TrayNames[player & 3][t]) : nullptr;
    vTrayPos[t] = parent ? parent->WorldPosition(pTray[t]) : JUX::VECTOR3(0, 0, 0);
  }
  // 5. Every tray starts in its own colour, the solved look.
  JUX::NODE* cube = Proto(parent, BMG02_DATA_ICECUBE);
  for (int t = 0; t < NUM_TRAYS; ++t)
    for (int x = 0; x < kTraySize; ++x)
      for (int y = 0; y < kTraySize; ++y) {
        BLOCK* b = new BLOCK(CLEAR);
        MGB_AttachClone(b, cube);
        JUX::VECTOR3 at = CellPosition(t, x, y);
        at.z = -0.9f;
        b->MoveLinear(at, 0, 0);
        b->ZSortBias = std::fabs(at.x) - 1000.0f;
        b->SetColor(static_cast<MG02_COLOR>(t), 0, 0);
        if (root) *root += b;
        pBlocks[t][x][y] = b;
      }
  // 6, 7.
  pCursor->MoveLinear(pBlocks[0][0][0]->Position() + JUX::VECTOR3(0, 0, 1), 0, 0);
  pCursor->SetRender(0);
  targetColor = JUX::Random(4);
  UpdateScore();
}

JUX::VECTOR3 DUDE::CellPosition(int t, int x, int y) const {
  const JUX::VECTOR3& T = vTrayPos[t & 3];
  // Cells are 5.1 apart in x and 5.025 in y. Columns 0 and 3 stand at T.x - 7.65 and T.x + 7.65; y
  // falls as the row number grows, since row 0 is the top.
  return JUX::VECTOR3(T.x - 10.2f + 2.55f * (2 * x + 1), T.y + 10.2f - 2.5125f * (2 * y + 1), kRestHeight);
}

void DUDE::PlayMine(int id) {
  if (Parent) Parent->PlaySound(id, fDudeVolumes[Index & 3][0], fDudeVolumes[Index & 3][1]);
}

void DUDE::FillHumanController() {
  if (!Parent) return;
  vJoy = Parent->GetJoystick(Index);
  bAction1 = Parent->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
  bAction2 = Parent->GetButtonState(Index, static_cast<CONTROLLERBUTTON>(CONTROLLERBUTTON_MG2 | CONTROLLERBUTTON_MG3),
                                    MGB_BS_PRESSED);
}

void DUDE::Move(float dt) {
  // 1.
  if (eGameState != GS_RESPAWN) {
    MGB_FillController(Parent, this, kSeasickRule, dt);
  }
  // 2. Cubes whose lift and blend are over come back down.
  for (auto& tray : pBlocks)
    for (auto& col : tray)
      for (BLOCK* b : col)
        if (b->IsIdle() && b->Position().z > kRestHeight) {
          JUX::VECTOR3 at = b->Position();
          at.z = kRestHeight;
          b->MoveLinear(at, 0.165f, 0);
          UpdateScore();
        }
  // 3, 4.
  StateStep(dt);
  for (auto& tray : pBlocks)
    for (auto& col : tray)
      for (BLOCK* b : col) b->Move(dt);
  ArrowManager->Move(dt);
  pVSparkle->Move(dt);
  pHSparkle->Move(dt);
  pCursorSparkle->Move(dt);
  pCursor->Move(dt);
}

void DUDE::StateStep(float dt) {
  switch (eGameState) {
    case GS_PRESTART:
      if (!Parent || !Parent->bInPrestartAnimation) {
        eGameState = GS_PRERESPAWN;
        fMoveTimer = 0.0f;
      }
      break;
    case GS_PRERESPAWN:
      fMoveTimer -= dt;
      if (fMoveTimer < 0.0f) eGameState = GS_RESPAWN;
      break;
    case GS_RESPAWN:
      Respawn();
      break;
    case GS_POSTRESPAWN:
      fMoveTimer -= dt;
      if (fMoveTimer < 0.0f) {
        // The tray points restart at 0 and are added to bonus, so it has to hold the whole score
        // so far.
        bonus = Parent ? Parent->GetScore(Index) : bonus;
        for (int t = 0; t < NUM_TRAYS; ++t) trayScores[t] = trayBonuses[t] = 0;
        eGameState = GS_NORMAL;
        pCursor->SetRender(1);
        for (_SPARKLE* s : {pVSparkle, pHSparkle, pCursorSparkle}) s->FadeOut();
        // Drawn only after this board has read the layout, for the next refill. At the start all
        // four boards refill in the same frame and so get the same cubes.
        if (Parent) Parent->GenerateBlockColors();
      }
      break;
    case GS_NORMAL:
      StepHints(dt);
      StepCursor(dt);
      if (bAction1) {
        eGameState = GS_SELECT1;
        // Consumed here, or a press left set would cancel the selection on the next frame.
        bAction1 = 0;
        ArrowManager->bDrawn[0] = ArrowManager->bDrawn[1] = 1;
        for (_SPARKLE* s : {pVSparkle, pHSparkle, pCursorSparkle}) s->FadeOut();
        fSparkleTimer = 1.0f;
      }
      break;
    case GS_SELECT1:
      Select1();
      break;
    default:
      break;
  }
}

// One frame: every cube lifts and takes the shared layout's colour, from the
// upper left outwards and tray by tray.
void DUDE::Respawn() {
  PlayMine(BMG02A_AUDIO_TRAYRESET);
  pCursor->SetRender(0);
  for (_SPARKLE* s : {pVSparkle, pHSparkle, pCursorSparkle}) s->FadeOut();
  for (int t = 0; t < NUM_TRAYS; ++t)
    for (int x = 0; x < kTraySize; ++x)
      for (int y = 0; y < kTraySize; ++y) {
        BLOCK* b = pBlocks[t][x][y];
        // Cell (0, 0) of each tray starts at once, cell (3, 3) of tray 3 after 6 * 4 / 100 = 0.24
        // s. That last cube ends its blend at about 0.24 + 0.17 + 0.165 = 0.575 s, inside the 0.68
        // s of GS_POSTRESPAWN.
        const float d = (x + y) * (t + 1) / 100.0f;
        b->MoveLinear(b->Position() + JUX::VECTOR3(0, 0, 8), 0.17f, d);
        b->SetColor(static_cast<MG02_COLOR>(Parent ? Parent->BlockColors[t][x][y] : CLEAR), 0.165f, d + 0.17f);
      }
  eGameState = GS_POSTRESPAWN;
  fMoveTimer = 0.68f;
}

void DUDE::StepHints(float dt) {
  if (fSparkleTimer > 0.0f) {
    fSparkleTimer -= dt;
    return;
  }
  const CELL h = FindTargetHoriz(curTray, curX, curY);
  const CELL v = FindTargetVert(curTray, curX, curY);
  if (!h.Valid()) pHSparkle->FadeOut();
  else pHSparkle->MoveToPos(At(h)->Position() + JUX::VECTOR3(0, 0, 5));
  if (!v.Valid()) pVSparkle->FadeOut();
  else pVSparkle->MoveToPos(At(v)->Position() + JUX::VECTOR3(0, 0, 5));
  vTemp = pBlocks[curTray][curX][curY]->Position();
  vTemp.z = kRestHeight;
  pCursorSparkle->MoveToPos(vTemp + JUX::VECTOR3(0, 0, 5));
}

void DUDE::MoveCursorTo() {
  JUX::VECTOR3 at = CellPosition(curTray, curX, curY);
  at.z = 0.0f;
  pCursor->MoveLinear(at, 0.1f, 0);
  if (fSparkleTimer <= 0.0f) pCursorSparkle->MoveToPos(at + JUX::VECTOR3(0, 0, 5));
  fMoveTimer = kRepeat;
}

// The cursor walks the 8 x 8 grid; crossing a tray's edge enters the tray
// beside it, the outer edges stop it.
void DUDE::StepCursor(float dt) {
  if (fMoveTimer > 0.0f) {
    fMoveTimer -= dt;
  } else {
    if (std::fabs(vJoy.x) > kStick) {
      const int left = curTray % 2 == 0;
      curX += vJoy.x > 0 ? 1 : -1;
      // Moving right from column 3 of tray 0 gives 4, which becomes column 0 of tray 1; from
      // column 3 of tray 1 it stays 3.
      if (curX > 3) curX = left ? (curTray += 1, 0) : 3;
      if (curX < 0) curX = left ? 0 : (curTray -= 1, 3);
      MoveCursorTo();
    }
    if (std::fabs(vJoy.y) > kStick) {
      const int upper = curTray < 2;
      curY += vJoy.y > 0 ? -1 : 1;
      if (curY > 3) curY = upper ? (curTray += 2, 0) : 3;
      if (curY < 0) curY = upper ? 0 : (curTray -= 2, 3);
      MoveCursorTo();
    }
  }
  // Letting go of the stick clears the repeat delay, so quick taps step without waiting 0.4 s.
  if (std::fabs(vJoy.x) < kStick && std::fabs(vJoy.y) < kStick) fMoveTimer = 0.0f;
}

void DUDE::Select1() {
  if (bAction1) {
    bAction1 = 0;
    bArrowsOn = 0;
    ArrowManager->FadeOut();
    eGameState = GS_NORMAL;
    fSparkleTimer = 0.1f;
    return;
  }
  const CELL v = FindTargetVert(curTray, curX, curY);
  const CELL h = FindTargetHoriz(curTray, curX, curY);
  // The first frame of a selection only lays out the arrows; pushes are read from the next one.
  if (!bArrowsOn) {
    JUX::VECTOR3 from = pBlocks[curTray][curX][curY]->Position();
    from.z = kRestHeight;
    auto to = [&](CELL c) {
      JUX::VECTOR3 p = c.Valid() ? At(c)->Position() : from;
      p.z = kRestHeight;
      return p;
    };
    ArrowManager->Place(ARROW_MANAGER::VERT, v.Valid(), from, to(v));
    ArrowManager->Place(ARROW_MANAGER::HORIZ, h.Valid(), from, to(h));
    ArrowManager->FadeIn();
    bArrowsOn = 1;
    return;
  }
  if (std::fabs(vJoy.x) <= kStick && std::fabs(vJoy.y) <= kStick) return;
  fMoveTimer = kRepeat;
  const int upper = curTray < 2, left = curTray % 2 == 0;
  int allowed, which;
  CELL partner;
  if (std::fabs(vJoy.y) >= std::fabs(vJoy.x)) {
    // A push counts only towards the neighbouring tray: down from trays 0 and 1, up from 2 and 3.
    allowed = upper ? vJoy.y < 0 : vJoy.y > 0;
    partner = v;
    which = ARROW_MANAGER::VERT;
  } else {
    allowed = left ? vJoy.x > 0 : vJoy.x < 0;
    partner = h;
    which = ARROW_MANAGER::HORIZ;
  }
  if (!allowed || !partner.Valid()) return;
  CELL me;
  me.tray = curTray, me.x = curX, me.y = curY, me.found = 1;
  Swap(me, partner);
  eGameState = GS_NORMAL;
  ++iNumSwaps;
  // FadeOut below leaves the hold time alone, so the used arrow lingers while the other fades.
  ArrowManager->Persist(which);
  PlayMine(BMG02A_AUDIO_POPSWITCH);
  bArrowsOn = 0;
  ArrowManager->FadeOut();
}

void DUDE::Swap(CELL ca, CELL cb) {
  BLOCK* A = At(ca);
  BLOCK* B = At(cb);
  const int a = A->eColor, b = B->eColor;
  for (BLOCK* k : {A, B}) {
    JUX::VECTOR3 up = k->Position();
    up.z = kSwapHeight;
    k->MoveLinear(up, 0.17f, 0);
  }
  A->SetColor(static_cast<MG02_COLOR>(b), 0.165f, 0.17f);
  B->SetColor(static_cast<MG02_COLOR>(a), 0.165f, 0.17f);
  // A colour's number is also that of its home tray. Swapping a 1 in tray 0 with a 0 in tray 1
  // brings both home, 5 points for each tray; a cube leaving home takes 5 back.
  if (a == cb.tray) ScoreBlock(a);
  if (a == ca.tray) UnscoreBlock(a);
  if (b == ca.tray) ScoreBlock(b);
  if (b == cb.tray) UnscoreBlock(b);
}

// Tray numbers differ by bit 0 across and by bit 1 up and down, so t ^ 1 and t ^ 2 name the
// neighbours. The search stays in the cube's own row or column and takes the nearest cube of
// another colour; the computer's search also passes over busy ones. A cube in tray 0 looks at
// columns 0, 1, 2, 3 of tray 1 in that order.
CELL DUDE::Partner(int horiz, int t, int x, int y, int forAI) const {
  CELL c;
  if (t < 0 || t >= NUM_TRAYS) return c;
  const int other = horiz ? t ^ 1 : t ^ 2;
  // Scanned from the edge next to the cube's own tray.
  const int forward = horiz ? t % 2 == 0 : t < 2;
  const int mine = pBlocks[t][x][y]->eColor;
  c.tray = other;
  for (int k = 0; k < kTraySize; ++k) {
    const int i = forward ? k : kTraySize - 1 - k;
    const BLOCK* b = horiz ? pBlocks[other][i][y] : pBlocks[other][x][i];
    if (b->eColor != mine && (!forAI || b->IsIdle())) {
      c.x = horiz ? i : x;
      c.y = horiz ? y : i;
      c.found = 1;
      return c;
    }
  }
  const int edge = forward ? 0 : kTraySize - 1;
  c.x = horiz ? edge : x;
  c.y = horiz ? y : edge;
  // Nothing in the line qualified. A person may still take the edge cube if it is at rest; the
  // computer gets the tray with found at 0, by which it marks a cube stuck.
  c.found = !forAI && pBlocks[c.tray][c.x][c.y]->IsAtRest();
  return c;
}

CELL DUDE::FindTargetHoriz(int t, int x, int y) const { return Partner(1, t, x, y, 0); }
CELL DUDE::FindTargetVert(int t, int x, int y) const { return Partner(0, t, x, y, 0); }
CELL DUDE::FindTargetHorizAI(int t, int x, int y) const { return Partner(1, t, x, y, 1); }
CELL DUDE::FindTargetVertAI(int t, int x, int y) const { return Partner(0, t, x, y, 1); }

void DUDE::ScoreBlock(int t) {
  if (trayScores[t] < kTrayFull) trayScores[t] += 5;
  if (trayScores[t] < kTrayFull) return;
  trayBonuses[t] = 1;
  if (!trayBonusPrev[t]) {
    PlayMine(BMG02A_AUDIO_FULLTRAY);
    trayBonusPrev[t] = 1;
  }
}

// The tray's bonus is kept: a full tray that loses a cube still counts 75 + 45.
void DUDE::UnscoreBlock(int t) {
  if (trayScores[t] >= 5) trayScores[t] -= 5;
}

void DUDE::UpdateScore() {
  int s = 0;
  for (int t = 0; t < NUM_TRAYS; ++t) s += trayScores[t] + (trayBonuses[t] ? kTrayBonus : 0);
  if (s != kSetPoints) {
    if (Parent) Parent->SetScore(Index, s + bonus);
    return;
  }
  // Banks the set before the trays go back to 0, which matches the refill layout, where no cube is
  // at home.
  bonus += kSetPoints;
  for (int t = 0; t < NUM_TRAYS; ++t) trayScores[t] = trayBonuses[t] = 0;
  eGameState = GS_PRERESPAWN;
  fMoveTimer = 1.0f;
  if (Parent) Parent->SetScore(Index, bonus);
}

}  // namespace MINIGAME_MG02
