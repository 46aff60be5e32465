// The board camera: it follows the current piece from one of four diagonal
// views at one of three zoom levels, flies to the next piece between turns,
// lets a person pan, zoom and turn it, and holds the fixed paths of doors.
#include <cmath>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "Vorl3d/Vorl3d/Camera.h"

namespace {

constexpr float kPi = 3.14159265359f;
// Multiplies the eye's offset from the look-at point. Levels count from 1, so level 1 reads entry
// 0.
const float ViewerZoomDistanceTable[4] = {0.7f, 1.1f, 1.5f, 2.0f};
// Pan speed by zoom level, faster the further out the eye is: a stick value of 1 at level 3 pans 3
// * 3.2 = 9.6 units a call.
const float ViewerZoomSpeedTable[4] = {1.6f, 2.4f, 3.2f, 4.0f};

// Quadrants are single bits, 1, 2, 4 and 8, set 90 degrees apart from 45 degrees on. Any other
// value gives angle 0.
float BaseAngle(int quadrant) {
  switch (quadrant) {
    case 1: return kPi / 4;
    case 2: return 3 * kPi / 4;
    case 4: return 5 * kPi / 4;
    case 8: return 7 * kPi / 4;
    default: return 0;
  }
}

// The ring runs 1, 2, 4, 8 and back to 1, and PrevQuadrant walks it the other way. A value outside
// the ring comes back unchanged.
int NextQuadrant(int q) { return q == 8 ? 1 : q == 1 ? 2 : q == 2 ? 4 : q == 4 ? 8 : q; }
int PrevQuadrant(int q) { return q == 2 ? 1 : q == 1 ? 8 : q == 4 ? 2 : q == 8 ? 4 : q; }

// Levels out of range are held to the table: 0 gives 0.7 and 5 gives 2.0.
float ZoomDistance(int level) { return ViewerZoomDistanceTable[level < 1 ? 0 : level > 4 ? 3 : level - 1]; }

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// (x, y) turned by angle (a positive turn takes +Y toward +X).
void Turn(float x, float y, float angle, float* ox, float* oy) {
  // With angle pi/4, (0, 1) becomes about (0.707, 0.707), the ground direction in which quadrant 1
  // looks.
  const float c = std::cos(angle), s = std::sin(angle);
  *ox = x * c + y * s;
  *oy = -x * s + y * c;
}

}  // namespace

// Derives the eye from the look-at point already in BoardCamera, so a caller must set LookVector
// first. The duel and the door paths bring both points ready made and take neither zoom nor pan.
void BOARDMANAGER::FixDudeCamera() {
  if (!BoardCamera) return;
  if (CursorState == CURSORSTATE_ROCKPAPERSCISSORS) {
    BoardCamera->LookVector = RPSCameraLookAtCur;
    BoardCamera->Position = RPSCameraPositionCur;
    return;
  }
  if (DoorIsOpening || CursorState == CURSORSTATE_MOVINGOUTOFDOOR || CursorState == CURSORSTATE_DOINGPORTHOLEEFFECT) {
    BoardCamera->LookVector = DoorCameraLookAtCur;
    BoardCamera->Position = DoorCameraPositionCur;
    return;
  }
  const int slot = CurDudeNum >= 0 && CurDudeNum < BOARD_NUMSLOTS ? CurDudeNum : 0;
  const int cur = CurCameraQuadrant[slot], next = NextCameraQuadrant[slot];
  float angle = BaseAngle(cur);
  if (next != cur) {
    // Takes the short way round: one step on, two for the opposite side, else one step back. From
    // quadrant 1 to 8 the angle runs from 45 to -45 degrees, which is the 315 of quadrant 8,
    // instead of sweeping through 270 degrees.
    const int s = next == NextQuadrant(cur) ? 1 : next == NextQuadrant(NextQuadrant(cur)) ? 2 : -1;
    angle += CamQuadPercent * (kPi / 2) * s;
  }
  // Kept for HumanCameraControls, which turns the stick's push by it.
  CurViewAngle = angle;
  float d = ZoomDistance(CurCameraZoom[slot]);
  if (NextCameraZoom[slot] != CurCameraZoom[slot]) {
    // In the flight to a new piece the zoom can pass 1 before the swing ends. The clamp keeps the
    // distance from overshooting its target.
    const float p = CamZoomPercent < 0 ? 0 : CamZoomPercent > 1 ? 1 : CamZoomPercent;
    d += (ZoomDistance(NextCameraZoom[slot]) - d) * p;
  }
  JUX::VECTOR3 look = BoardCamera->LookVector;
  float ux, uy;
  Turn(0, 1, angle, &ux, &uy);
  // The root is about 367.7, or 260 along each axis on a diagonal. In quadrant 1 at level 1 the
  // eye therefore stands at -182, -182, +200.2 from the look-at point.
  const float reach = d * std::sqrt(135200.0f);
  JUX::VECTOR3 eye(look.x - ux * reach, look.y - uy * reach, look.z + 286.0f * d);
  if (RubberBand[0] != 0 || RubberBand[1] != 0) {
    // The pan never carries the look-at beyond the deck's edge.
    const float hx = 18.0f * g_NumBoardCols, hy = 18.0f * g_NumBoardRows;
    // The clamp is written back to RubberBand, so a push against the edge stores nothing that must
    // be undone later. With 20 columns hx is 360: at look.x 350 a pan of 40 is cut to 10.
    if (look.y + RubberBand[1] > hy) RubberBand[1] = hy - look.y;
    if (look.y + RubberBand[1] < -hy) RubberBand[1] = -hy - look.y;
    if (look.x + RubberBand[0] > hx) RubberBand[0] = hx - look.x;
    if (look.x + RubberBand[0] < -hx) RubberBand[0] = -hx - look.x;
    // Eye and look-at shift by the same amount, so a pan leaves the viewing angle alone.
    eye.x += RubberBand[0], eye.y += RubberBand[1];
    look.x += RubberBand[0], look.y += RubberBand[1];
  }
  // The callers set the unpanned look-at every frame, so the pan written
  // here never adds up.
  BoardCamera->Position = eye;
  BoardCamera->LookVector = look;
}

void BOARDMANAGER::CameraStep(float dt) {
  // The glide back from a pan speeds up as RubberBandRatio grows from 2. With dt 0.1 a pan of 100
  // goes to 78, then to 54. Both axes shrink in proportion to their start values, and an axis that
  // began at 0 stays there.
  if (RubberBandReturn) {
    RubberBandRatio += 2 * dt;
    const float before[2] = {RubberBand[0], RubberBand[1]};
    for (int i = 0; i < 2; ++i) RubberBand[i] -= RubberBandOriginal[i] * dt * RubberBandRatio;
    // A change of sign means the pan has reached or passed zero. It is then set to exactly zero,
    // which also makes FixDudeCamera skip the pan.
    if (Sign(before[0]) != Sign(RubberBand[0]) || Sign(before[1]) != Sign(RubberBand[1])) {
      RubberBandReturn = 0;
      RubberBand[0] = RubberBand[1] = 0;
    }
  }
  if (!BoardCamera) return;
  const int slot = CurDudeNum >= 0 && CurDudeNum < BOARD_NUMSLOTS ? CurDudeNum : 0;
  if (CursorState == CURSORSTATE_TUTORIAL) {
    DoTutorialCamera(dt);
    return;
  }
  if (CursorState == CURSORSTATE_MOVINGOUTOFDOOR || CursorState == CURSORSTATE_DOINGPORTHOLEEFFECT || DoorIsOpening) {
    FixDudeCamera();
    return;
  }
  const JUX::VECTOR3 piece = DudeManager ? DudeManager->GetDudeCameraLookAt(slot) : BoardCamera->LookVector;
  // CameraVelocity is the whole way from CameraSource, not a speed, since it is multiplied by the
  // fraction done. The swing's fraction times the flight; when it reaches 1 the zoom is finished
  // with it and the look-at point lands on the piece.
  if (CursorState == CURSORSTATE_STARTNEWPLAYER || CursorState == CURSORSTATE_SPAWNING) {
    CamQuadPercent += dt * CamQuadSpeed;
    CamZoomPercent += dt * CamZoomSpeed;
    if (CamQuadPercent >= 1.0f) {
      CamQuadPercent = CamZoomPercent = 1.0f;
      CurCameraQuadrant[slot] = NextCameraQuadrant[slot];
      CurCameraZoom[slot] = NextCameraZoom[slot];
      BoardCamera->LookVector = piece;
    } else {
      BoardCamera->LookVector = CameraSource + CameraVelocity * CamQuadPercent;
    }
    FixDudeCamera();
    return;
  }
  if (CurCameraQuadrant[slot] != NextCameraQuadrant[slot]) {
    CamQuadPercent += dt * CamQuadSpeed;
    if (CamQuadPercent >= 1.0f) CurCameraQuadrant[slot] = NextCameraQuadrant[slot];
  }
  if (CurCameraZoom[slot] != NextCameraZoom[slot]) {
    CamZoomPercent += dt * CamZoomSpeed;
    if (CamZoomPercent >= 1.0f) {
      CurCameraZoom[slot] = NextCameraZoom[slot];
      // Turns the zoom button's direction round at either end, so repeated presses go 1, 2, 3, 2,
      // 1. Level 2 keeps the direction it was reached in.
      if (CurCameraZoom[slot] < 2) CurCameraZoomDir[slot] = 1;
      if (CurCameraZoom[slot] >= 3) CurCameraZoomDir[slot] = -1;
    }
  }
  // During the landing the look-at point is left as it stands, and the eye is still built from it.
  if (CursorState != CURSORSTATE_DODANGEREFFECTLANDING) BoardCamera->LookVector = piece;
  FixDudeCamera();
}

// Sets targets and the pan; CameraStep carries them out over the following frames. CurDudeNum must
// be a valid slot here.
void BOARDMANAGER::HumanCameraControls(CONTROLLERBUTTON pressed) {
  const int slot = CurDudeNum;
  const int pad = GetControllingPad();
  if (CL_ControllerManager) {
    const float x = 3.0f * CL_ControllerManager->GetJoystick2LR(pad, 1);
    const float y = 3.0f * CL_ControllerManager->GetJoystick2UD(pad, 1);
    if (x != 0 || y != 0) {
      const float s = ViewerZoomSpeedTable[CurCameraZoom[slot] < 1 ? 0 : CurCameraZoom[slot] > 4 ? 3 : CurCameraZoom[slot] - 1];
      float ax, ay, bx, by;
      // Turning the push by the view angle makes right on the stick mean right on the screen from
      // each quadrant.
      Turn(x * s, 0, CurViewAngle, &ax, &ay);
      Turn(0, y * s, CurViewAngle, &bx, &by);
      // A new push cancels a glide back that is under way.
      RubberBandReturn = 0;
      RubberBand[0] += ax + bx;
      RubberBand[1] += ay + by;
    }
  }
  // A zoom or a glide back can't begin until the last zoom has run out.
  if (CamZoomPercent >= 1.0f) {
    if (pressed & CONTROLLERBUTTON_ZO) {
      CamZoomSpeed = 4.0f;
      int next = CurCameraZoom[slot] + CurCameraZoomDir[slot];
      if (next > 3) next = 3;
      if (next < 1) next = 1;
      if (next != CurCameraZoom[slot]) {
        NextCameraZoom[slot] = next;
        CamZoomPercent = 0;
      }
    } else if ((pressed & CONTROLLERBUTTON_ZI) && !RubberBandReturn && (RubberBand[0] != 0 || RubberBand[1] != 0)) {
      RubberBandOriginal[0] = RubberBand[0], RubberBandOriginal[1] = RubberBand[1];
      RubberBandReturn = 1;
      RubberBandRatio = 2.0f;
    }
  }
  // One swing at a time: FixDudeCamera measures the turn from the current quadrant, so a new
  // target halfway would make the view jump.
  if (CurCameraQuadrant[slot] == NextCameraQuadrant[slot]) {
    int next = 0;
    if (pressed & CONTROLLERBUTTON_T1)
      next = NextQuadrant(CurCameraQuadrant[slot]);
    else if (pressed & CONTROLLERBUTTON_T2)
      next = PrevQuadrant(CurCameraQuadrant[slot]);
    if (next) {
      NextCameraQuadrant[slot] = next;
      CamQuadSpeed = 2.0f;
      CamQuadPercent = 0;
    }
  }
}

void BOARDMANAGER::FollowCameraToSquare(BOARDCOORDS s) {
  const int slot = CurDudeNum;
  PrevCameraSquareCoords = s;
  const int q = GetCameraQuadrant(s.Row, s.Col);
  // An unchanged target returns here, so a swing already running isn't started again.
  if (q == NextCameraQuadrant[slot]) return;
  NextCameraQuadrant[slot] = q;
  if (q != CurCameraQuadrant[slot]) {
    CamQuadPercent = 0;
    CamQuadSpeed = 2.0f;
  }
}

// The eye's place relative to the look-at point: 216 units out on the side given by the door's
// tile, and 144 up.
JUX::VECTOR3 BOARDMANAGER::DoorCameraOffset(BOARDCOORDS door) const {
  if (!Board_IsOnBoard(door.Row, door.Col)) return JUX::VECTOR3(0, 0, 144);
  switch (BoardTileTable[door.Row][door.Col]) {
    case BOARDTILE_D0: return JUX::VECTOR3(216, 0, 144);
    case BOARDTILE_D1: return JUX::VECTOR3(0, -216, 144);
    case BOARDTILE_D2: return JUX::VECTOR3(-216, 0, 144);
    case BOARDTILE_D3: return JUX::VECTOR3(0, 216, 144);
    default: return JUX::VECTOR3(0, 0, 0);
  }
}

void BOARDMANAGER::SetUpDoorEntryCamera() {
  const BOARDCOORDS door = CurDudeCoords[CurDudeNum];
  if (BoardCamera) {
    DoorCameraLookAtCur = BoardCamera->LookVector;
    DoorCameraPositionCur = BoardCamera->Position;
  }
  DoorCameraLookAtDes = Board_SquarePosition(door);
  DoorCameraLookAtDes.z = DudeManager ? DudeManager->GetDudeCameraLookAt(CurDudeNum).z : 0;
  DoorCameraPositionDes = DoorCameraLookAtDes + DoorCameraOffset(door);
  // These differences point from the goal back to the start, so Des + Vel is the starting point
  // and the path closes as Vel is scaled down to 0.
  DoorCameraLookAtVel = DoorCameraLookAtCur - DoorCameraLookAtDes;
  DoorCameraPositionVel = DoorCameraPositionCur - DoorCameraPositionDes;
  FixDudeCamera();
}

void BOARDMANAGER::SetUpDoorExitCamera() {
  const BOARDCOORDS door = CurDudeCoords[CurDudeNum];
  DoorCameraTime = 0;
  DoorCameraLookAtCur = Board_SquarePosition(door);
  DoorCameraLookAtCur.z = DudeManager ? DudeManager->GetDudeCameraLookAt(CurDudeNum).z : 0;
  DoorCameraPositionCur = DoorCameraLookAtCur + DoorCameraOffset(door);
  // The exit pulls back from one offset to two. For BOARDTILE_D0 the eye goes from 216 out and 144
  // up to 432 out and 288 up, while the look-at point stays on the door.
  DoorCameraPositionDes = DoorCameraPositionCur + DoorCameraOffset(door);
  DoorCameraLookAtDes = DoorCameraLookAtCur;
  DoorCameraPositionVel = DoorCameraPositionCur - DoorCameraPositionDes;
  DoorCameraLookAtVel = JUX::VECTOR3(0, 0, 0);
  FixDudeCamera();
}
