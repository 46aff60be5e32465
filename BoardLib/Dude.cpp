/*
 * Turns a list of board squares into a chain of animation clips and carries a piece along it.
 * Squares are collected in a DUDEPATH, which works out the facings and the actions; from then on
 * Move advances the clip's time and AnimEnded picks what follows, until the last action sets
 * IsDoneFlag. DudeMode holds what the piece is busy with and DudeAnim which clip is playing, and
 * many decisions need both. Slides and changes of size are driven by Move itself, not by the end
 * of a clip. DUDEMANAGER owns the six pieces and creates, loads and frees them together.
 */
#include "BoardLib/BoardNodes.h"
#include "BoardLib/Dude.h"

#include <cmath>

#include "BoardLib/BoardGeometry.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vrq/GCN/VrqDescriptors.h"

namespace {

constexpr float kPi = 3.14159265358979f;


// Quarter turns: 1 north, 2 east, 4 south, 8 west, clockwise in that order.
int Clockwise(int d) { return d == 8 ? 1 : d << 1; }

// Angle about z with north at 0. Positive turns go towards +x, so east is a positive quarter and
// west a negative one; an unknown direction faces north.
float Heading(int dir) {
  switch (dir) {
    case 2: return kPi / 2;
    case 4: return kPi;
    case 8: return -kPi / 2;
    default: return 0.0f;
  }
}

}  // namespace

// ---- The walk

void DUDEPATH::Init(int facing) {
  // CurActionIx starts at -1 because SetNextWalkingAnim steps it before reading, which makes
  // action 0 the first. Only the facing at the start is known; the others follow from the squares.
  NumSquares = 0;
  NumActions = 0;
  CurActionIx = -1;
  CurSquareIx = 0;
  CurDirs[0] = facing;
}

// AddToPath uses this to ignore a square already in the path, so a path does not visit a square
// twice.
int DUDEPATH::Contains(BOARDCOORDS s) const {
  for (int i = 0; i < NumSquares; ++i)
    if (PathSquares[i].Row == s.Row && PathSquares[i].Col == s.Col) return 1;
  return 0;
}

int DUDEPATH::AddSquare(BOARDCOORDS s) {
  if (NumSquares >= DUDEPATH_MAXSQUARES) return 0;
  PathSquares[NumSquares++] = s;
  return 1;
}

void DUDEPATH::AddAction(DUDEPATHACTION a) {
  if (NumActions < DUDEPATH_MAXACTIONS) Actions[NumActions++] = a;
}

// The larger of the two differences decides, and a tie goes to the columns. From (3, 3) to (2, 3)
// is north, 1; two equal squares give east, 2.
int DUDEPATH::StepDirection(BOARDCOORDS from, BOARDCOORDS to) {
  const int dr = to.Row - from.Row, dc = to.Col - from.Col;
  if (std::abs(dr) > std::abs(dc)) return dr < 0 ? 1 : 4;
  return dc >= 0 ? 2 : 8;
}

// From north (1), east (2) is a right turn and west (8) a left one, since clockwise from 8 leads
// back to 1. South (4) is neither and takes two quarters.
DUDEPATHACTION DUDEPATH::TurnInPlace(int from, int to) {
  if (from == to) return DUDEPATHACTION_NULL;
  if (Clockwise(from) == to) return DUDEPATHACTION_TURNINPLACE_RIGHT;
  if (Clockwise(to) == from) return DUDEPATHACTION_TURNINPLACE_LEFT;
  return DUDEPATHACTION_TURNINPLACE_TWICE;
}

DUDEPATHACTION DUDEPATH::NextAction(int from, int to) {
  if (from == to) return DUDEPATHACTION_WALKFORWARD;
  if (Clockwise(from) == to) return DUDEPATHACTION_WALKTORIGHT;
  if (Clockwise(to) == from) return DUDEPATHACTION_WALKTOLEFT;
  return DUDEPATHACTION_NULL;  // a path never reverses
}

// Rebuilds the whole plan. CurDirs is the facing on entering a square, DestDirs the one on leaving
// it. Facing north on (5, 5) with (4, 5) and (4, 6) to follow, DestDirs is 1, 2, 0 and CurDirs 1,
// 1, 2, which gives WALKSTART, WALKTORIGHT, WALKEND. A turn in place goes in front when the first
// step does not match the facing.
void DUDEPATH::ComputeActions() {
  for (int i = 0; i + 1 < NumSquares; ++i) DestDirs[i] = StepDirection(PathSquares[i], PathSquares[i + 1]);
  if (NumSquares > 0) DestDirs[NumSquares - 1] = 0;
  for (int i = 1; i < NumSquares; ++i) CurDirs[i] = DestDirs[i - 1];
  NumActions = 0;
  if (NumSquares < 2) return;
  const DUDEPATHACTION turn = TurnInPlace(CurDirs[0], DestDirs[0]);
  if (turn != DUDEPATHACTION_NULL) AddAction(turn);
  AddAction(DUDEPATHACTION_WALKSTART);
  for (int i = 1; i + 1 < NumSquares; ++i) {
    const DUDEPATHACTION a = NextAction(CurDirs[i], DestDirs[i]);
    if (a != DUDEPATHACTION_NULL) AddAction(a);
  }
  AddAction(DUDEPATHACTION_WALKEND);
}

// Lengthens a path that is already being walked, without touching the actions played so far. Only
// the former last square and the new one need directions. A full path returns 0 before anything
// has changed.
int DUDEPATH::AppendSquare(BOARDCOORDS s) {
  if (NumSquares < 1 || !AddSquare(s)) return 0;
  const int last = NumSquares - 2;  // the former last square
  DestDirs[last] = StepDirection(PathSquares[last], s);
  DestDirs[NumSquares - 1] = 0;
  CurDirs[NumSquares - 1] = DestDirs[last];
  // While the closing step has not begun, it is taken off and replaced by a step across the former
  // last square. Once it is playing it cannot be withdrawn, so a new start, with a turn if needed,
  // is queued behind it and AnimEnded carries on from there.
  if (CurActionIx < NumActions - 1) {
    --NumActions;  // the WALKEND not yet started
    const DUDEPATHACTION a = NextAction(CurDirs[last], DestDirs[last]);
    if (a != DUDEPATHACTION_NULL) AddAction(a);
  } else {
    const DUDEPATHACTION turn = TurnInPlace(CurDirs[last], DestDirs[last]);
    if (turn != DUDEPATHACTION_NULL) AddAction(turn);
    AddAction(DUDEPATHACTION_WALKSTART);
  }
  AddAction(DUDEPATHACTION_WALKEND);
  return 1;
}

// ---- The piece

DUDE::DUDE()
    : DudeMode(DUDEMODE_NORMAL),
      DudeAnimTrack(IDLE),
      AnimStartTime(0),
      AnimEndTime(0),
      IdleTime(99999),
      DudeRPSTrack(RPSIDLE),
      DudeAnim(DUDEANIM_IDLE),
      Material(nullptr),
      CharIx(-1),
      ControllerIx(0),
      objDude(nullptr),
      acDude(nullptr),
      objDudeCB(nullptr),
      objDudeCBBead(nullptr),
      acDudeCB(nullptr),
      DudeCBAnimTimeScale(1),
      BoardCursor(nullptr),
      objCleaverIcon(nullptr),
      NumQuads(0),
      IsTurningLeft(0),
      CurDirection(1),
      DudePath{},
      IsDoneFlag(1),
      IsDancingFlag(0),
      CameraLookAt(0, 0, 0),
      CameraLookAtExt(0, 0, -999),
      SlideDir(0),
      SlideNum(0),
      SlideDistance(0),
      vecSlideVelocity(0, 0, 0),
      vecDestination(0, 0, 0),
      ShrinkDir(0),
      ShrinkTimer(0),
      ShrinkSpeed(0),
      CurShrinkScale(1) {
  DudePath.Init(1);
}

DUDE::~DUDE() { Free(); }

void DUDE::Free() {
  FreeNodes();
  FreeMaterial();
}

// The pieces' models can share meshes across pieces of one character, and a
// mesh lets go of its materials when it goes: every piece's nodes go before
// any piece's materials (DUDEMANAGER frees them in that order).
void DUDE::FreeNodes() {
  if (BoardCursor) {
    *this -= BoardCursor;
    BoardCursor->Delete();
    BoardCursor = nullptr;
  }
  // Handled before the model because the bead it hangs from is part of the model's tree and would
  // be gone afterwards.
  if (objCleaverIcon) {
    if (objDudeCBBead) *objDudeCBBead -= objCleaverIcon;
    objCleaverIcon->Delete();
    objCleaverIcon = nullptr;
  }
  if (objDude) {
    *this -= objDude;
    objDude->Delete();
    objDude = nullptr;
  }
  if (objDudeCB) {
    *this -= objDudeCB;
    objDudeCB->Delete();
    objDudeCB = nullptr;
  }
  // These point into the models just deleted and own nothing, so they are only cleared.
  objDudeCBBead = nullptr;
  acDude = nullptr;
  acDudeCB = nullptr;
}

void DUDE::FreeMaterial() {
  delete Material;
  Material = nullptr;
}

// Can be called again for another character, as it starts by freeing the old one. Slot and
// character are recorded even when the model cannot be loaded yet, so LoadModel can try again
// later with the same values. A negative character leaves the piece without model or cursor.
void DUDE::Init(int charIx, int slot) {
  Free();
  ControllerIx = slot;
  IsDoneFlag = 1;
  CharIx = charIx;
  if (charIx < 0 || !BBoard_Ptr) return;
  // Each character has a block of 256 resource ids, with the material list first and the model
  // next: character 3 uses 768 and 769.
  Material = new JUX::MATERIALLIST(BBoard_Ptr, charIx * 256);
  objDude = Board_LoadObject(BBoard_Ptr, charIx * 256 + 1);
  if (objDude) {
    *this += objDude;
    acDude = Board_AsAnimControl(objDude);
    objDudeCBBead = Board_AsObject(objDude->FindName("CB"));
    // RefreshLookAt reads this bead's world transform, which has to be requested here. Without it
    // the camera falls back to the piece's own position.
    if (objDudeCBBead) objDudeCBBead->AddWorldTransform();
    if (JUX::NODE* cube = objDude->FindName("Cube")) cube->SetRender(0);
    objDude->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  }
  StartDudeAnim(DUDEANIM_IDLE);
  // The pose comes first so that the look-at point is read from a placed skeleton.
  Pose();
  RefreshLookAt();
  CameraLookAtExt.z = -999.0f;
  if (!BoardCursor) {
    BoardCursor = new BOARDCURSOR;
    BoardCursor->Transform.SetTranslation(0, 0, 0.2f);
    BoardCursor->SetType(BOARDCURSORTYPE_NULL, nullptr);
    *this += BoardCursor;
  }
}

void DUDE::LoadModel() {
  if (objDude) return;
  Init(CharIx, ControllerIx);
}

// Follows the animated bead where there is one, so the camera moves with the body during a clip
// and not just with the node.
void DUDE::RefreshLookAt() {
  if (objDudeCBBead && objDudeCBBead->GetWorldTransform())
    CameraLookAt = objDudeCBBead->GetWorldTransform()->GetTranslation();
  else
    CameraLookAt = Transform.GetTranslation();
}

void DUDE::ShowShadow(int on) {
  if (!objDude) return;
  if (on)
    objDude->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  else
    objDude->ClearNodeFlags(JUX::NODEFLAG_SHADOWPASS);
}

// Start and end are cleared before the query, so a track that reports no range does not inherit
// the previous clip's.
void DUDE::FixDudeAnimTrack(int track) {
  DudeAnimTrack = static_cast<DUDEANIMTRACK>(track);
  if (!acDude) return;
  acDude->Track = track;
  acDude->Time = 0;
  AnimStartTime = AnimEndTime = 0;
  acDude->GetAnimRangeTime(track, &AnimStartTime, &AnimEndTime);
}

void DUDE::StartDudeAnim(DUDEANIM anim) {
  // Without an animation nothing changes, not even DudeAnim, and AnimEnded will never run. That is
  // why the turn, reaction and similar starters set IsDoneFlag to 1 themselves in that case;
  // otherwise their callers would wait forever.
  if (!acDude) return;
  DudeAnim = anim;
  IsDancingFlag = 0;
  switch (anim) {
    case DUDEANIM_IDLE:
      // Between 15 and 25 seconds of standing before AnimEnded varies the idle.
      IdleTime = 15.0f + JUX::LooksRandomF(10.0f);
      FixDudeAnimTrack(IDLE);
      break;
    case DUDEANIM_TURNLEFT: FixDudeAnimTrack(TURNLEFT); break;
    case DUDEANIM_TURNRIGHT: FixDudeAnimTrack(TURNRIGHT); break;
    case DUDEANIM_WALKSTART: FixDudeAnimTrack(WALKSTART); break;
    case DUDEANIM_WALKEND: FixDudeAnimTrack(WALKEND); break;
    case DUDEANIM_WALKCYCLE: FixDudeAnimTrack(WALKCYCLE); break;
    case DUDEANIM_WALKTOLEFT: FixDudeAnimTrack(WALKTOLEFT); break;
    case DUDEANIM_WALKTORIGHT: FixDudeAnimTrack(WALKTORIGHT); break;
    case DUDEANIM_SLIDE:
    case DUDEANIM_FLAIL: FixDudeAnimTrack(IDLESLIP); break;
    case DUDEANIM_RPS: FixDudeAnimTrack(DudeRPSTrack); break;
    case DUDEANIM_REACT_HAPPY:
      FixDudeAnimTrack(IDLEEXITE);
      IsDancingFlag = 1;
      break;
    case DUDEANIM_REACT_SAD:
      FixDudeAnimTrack(IDLEDISAPPOINTED);
      IsDancingFlag = 1;
      break;
    case DUDEANIM_SCB: FixDudeAnimTrack(SCB); break;
  }
}

void DUDE::InitPath(int facing) {
  DudePath.Init(facing);
  DudeMode = DUDEMODE_NORMAL;
}

// There are three cases. During a walk the square is appended to the running path. After a walk
// that has ended in the idle clip, a fresh path starts from the square reached. Otherwise the
// square joins a path that has not begun. The last two recompute all actions and need RunPath to
// get going.
void DUDE::AddToPath(BOARDCOORDS square) {
  if (DudePath.Contains(square)) return;
  if (DudeMode == DUDEMODE_WALKING) {
    if (DudeAnim != DUDEANIM_IDLE) {
      DudePath.AppendSquare(square);
      return;
    }
    // The index runs one ahead of the piece. After three squares it stands at 3, so entry 2 is the
    // square the piece is on and CurDirs[2] its facing.
    const int ix = DudePath.CurSquareIx - 1 >= 0 ? DudePath.CurSquareIx - 1 : 0;
    const BOARDCOORDS at = DudePath.PathSquares[ix];
    const int facing = DudePath.CurDirs[ix];
    DudePath.Init(facing);
    DudePath.AddSquare(at);
    DudeMode = DUDEMODE_NORMAL;
  }
  if (DudePath.AddSquare(square)) DudePath.ComputeActions();
}

void DUDE::RunPath() {
  // A walk in progress is left alone; resetting CurActionIx would replay it from the first action.
  if (DudeMode == DUDEMODE_WALKING && DudeAnim != DUDEANIM_IDLE) return;
  DudePath.CurActionIx = -1;
  DudeMode = DUDEMODE_WALKING;
  SetNextWalkingAnim();
}

BOARDCOORDS DUDE::GetCurrentDestination() const {
  // The index equals NumSquares from the closing step onwards, so {0, 0} also comes back while the
  // piece is still taking its last step. ProcessCharState depends on that value.
  if (DudePath.CurSquareIx >= DudePath.NumSquares || DudePath.CurSquareIx < 0) return {0, 0};
  return DudePath.PathSquares[DudePath.CurSquareIx];
}

BOARDCOORDS DUDE::GetCurBoardCoords() const {
  if (DudePath.CurSquareIx < 0 || DudePath.CurSquareIx >= DudePath.NumSquares) return {0, 0};
  return DudePath.PathSquares[DudePath.CurSquareIx];
}

void DUDE::PlaceOn(BOARDCOORDS s) { Transform.SetTranslation(Board_SquarePosition(s)); }

// Takes the next action and places the node for it. The node lags behind: on a path of three
// squares the crossing clip plays from square 0 and WALKEND from square 1, and AnimEnded sets the
// piece on square 2. So the start square is read before CurSquareIx is advanced.
void DUDE::SetNextWalkingAnim() {
  IsDoneFlag = 0;
  DUDEPATH& p = DudePath;
  const int startIx = p.CurSquareIx - 1 >= 0 ? p.CurSquareIx - 1 : 0;
  const BOARDCOORDS s = p.PathSquares[startIx];
  ++p.CurActionIx;
  if (p.CurActionIx >= p.NumActions) {
    IsDoneFlag = 1;
    return;
  }
  switch (p.Actions[p.CurActionIx]) {
    // StartTurnQuads sets the mode for a turn that ends in idle. Setting it back to walking makes
    // AnimEnded go on with the path after the turn.
    case DUDEPATHACTION_TURNINPLACE_LEFT: StartTurnQuads(1, 1); DudeMode = DUDEMODE_WALKING; return;
    case DUDEPATHACTION_TURNINPLACE_RIGHT: StartTurnQuads(0, 1); DudeMode = DUDEMODE_WALKING; return;
    case DUDEPATHACTION_TURNINPLACE_TWICE: StartTurnQuads(1, 2); DudeMode = DUDEMODE_WALKING; return;
    case DUDEPATHACTION_WALKSTART:
      StartDudeAnim(DUDEANIM_WALKSTART);
      ++p.CurSquareIx;
      break;
    case DUDEPATHACTION_WALKFORWARD:
    case DUDEPATHACTION_WALKTOLEFT:
    case DUDEPATHACTION_WALKTORIGHT:
    case DUDEPATHACTION_WALKEND: {
      const DUDEPATHACTION a = p.Actions[p.CurActionIx];
      StartDudeAnim(a == DUDEPATHACTION_WALKFORWARD  ? DUDEANIM_WALKCYCLE
                    : a == DUDEPATHACTION_WALKTOLEFT ? DUDEANIM_WALKTOLEFT
                    : a == DUDEPATHACTION_WALKTORIGHT ? DUDEANIM_WALKTORIGHT
                                                     : DUDEANIM_WALKEND);
      PlaceOn(s);
      ++p.CurSquareIx;
      break;
    }
    default:
      break;
  }
  // Faces the way out of the square the node now stands on. The transform is reset to drop the old
  // rotation, which also drops the position, so that is saved first and put back.
  if (p.CurSquareIx > 1 && p.CurSquareIx - 2 < DUDEPATH_MAXSQUARES) {
    CurDirection = p.DestDirs[p.CurSquareIx - 2];
    const JUX::VECTOR3 at = Transform.GetTranslation();
    Transform.SetIdentity();
    Transform.RotateZ(Heading(CurDirection));
    Transform.SetTranslation(at);
  }
}

// Picks the shorter way round and does a half turn as two quarters to the left. CurDirection takes
// the new value at once, while the node itself turns a quarter at the end of each clip.
void DUDE::StartTurn(int from, int to) {
  if (from == to) return;
  if (Clockwise(from) == to)
    StartTurnQuads(0, 1);
  else if (Clockwise(to) == from)
    StartTurnQuads(1, 1);
  else
    StartTurnQuads(1, 2);
  CurDirection = to;
}

void DUDE::StartTurnQuads(int left, int quarters) {
  NumQuads = quarters;
  DudeMode = DUDEMODE_TURNINGINPLACE2IDLE;
  IsTurningLeft = left;
  StartDudeAnim(left ? DUDEANIM_TURNLEFT : DUDEANIM_TURNRIGHT);
  IsDoneFlag = acDude ? 0 : 1;
}

void DUDE::SetDirection(int dir) {
  CurDirection = dir;
  const JUX::VECTOR3 at = Transform.GetTranslation();
  Transform.SetIdentity();
  Transform.RotateZ(Heading(dir));
  Transform.SetTranslation(at);
}

// Uses any angle, not just quarters, and leaves CurDirection as it was. A target straight along +x
// gives a quarter turn, the same as Heading's east.
void DUDE::FaceTowardsVec(const JUX::VECTOR3& to) {
  const JUX::VECTOR3 at = Transform.GetTranslation();
  // A positive turn about z takes +y towards +x.
  const float a = std::atan2(to.x - at.x, to.y - at.y);
  Transform.SetIdentity();
  Transform.RotateZ(a);
  Transform.SetTranslation(at);
  Pose();
  RefreshLookAt();
}

// A slide lasts three seconds whatever its length: two squares are 72 units at 24 per second. With
// 0 squares, distance and speed are both 0 and the next Move ends it.
void DUDE::StartSlide(int dir, int squares) {
  SlideDir = dir;
  SlideNum = squares;
  SlideDistance = 36.0f * squares;
  JUX::VECTOR3 v(0, 1, 0);
  if (dir == 4) v = JUX::VECTOR3(0, -1, 0);
  if (dir == 8) v = JUX::VECTOR3(-1, 0, 0);
  if (dir == 2) v = JUX::VECTOR3(1, 0, 0);
  const float speed = SlideDistance / 3.0f;
  vecSlideVelocity = JUX::VECTOR3(v.x * speed, v.y * speed, v.z * speed);
  IsDoneFlag = 0;
  DudeMode = DUDEMODE_SLIDING;
  StartDudeAnim(DUDEANIM_SLIDE);
}

void DUDE::StartSpawn() {
  IsDoneFlag = 0;
  StartDudeAnim(DUDEANIM_IDLE);
  DudeMode = DUDEMODE_SPAWNING;
  // Growing at two thirds per second reaches full size after about 1.5 seconds. A start at 0 would
  // count as a finished shrink in Move if that frame's dt were 0.
  CurShrinkScale = 0.01f;
  ShrinkTimer = 1.5f;
  ShrinkDir = 1;
  ShrinkSpeed = 1.0f / 1.5f;
}

// At size 0, Move returns the mode to normal but leaves the scale, so the piece stays invisible
// until something makes it grow again.
void DUDE::StartUnspawn() {
  IsDoneFlag = 0;
  StartDudeAnim(DUDEANIM_IDLE);
  DudeMode = DUDEMODE_UNSPAWNING;
  CurShrinkScale = 1.0f;
  ShrinkTimer = 1.5f;
  ShrinkDir = -1;
  ShrinkSpeed = -1.0f / 1.5f;
}

// The current size is kept and the speed assumes a full change, so a piece at half size told to
// grow over 2 seconds is done after 1. The lower limit on the time keeps the division valid.
void DUDE::StartShrink(int dir, float seconds) {
  ShrinkTimer = seconds > 0.0f ? seconds : 0.001f;
  ShrinkDir = static_cast<float>(dir);
  ShrinkSpeed = dir / ShrinkTimer;
}

// Has no end of its own: the clip is rewound each time until SetDudeModeNormal is called.
// IsDoneFlag is not touched.
void DUDE::StartFlail() {
  DudeMode = DUDEMODE_FLAILING;
  StartDudeAnim(DUDEANIM_FLAIL);
}

void DUDE::StartSCB() {
  DudeMode = DUDEMODE_SCB;
  StartDudeAnim(DUDEANIM_SCB);
  IsDoneFlag = acDude ? 0 : 1;
}

void DUDE::SetDudeHappy() {
  DudeMode = DUDEMODE_REACTING;
  StartDudeAnim(DUDEANIM_REACT_HAPPY);
  IsDoneFlag = acDude ? 0 : 1;
}

void DUDE::SetDudeSad() {
  DudeMode = DUDEMODE_REACTING;
  StartDudeAnim(DUDEANIM_REACT_SAD);
  IsDoneFlag = acDude ? 0 : 1;
}

// Breaks off whatever the piece is doing and reports it done. Position, path and size stay as they
// are.
void DUDE::SetDudeModeNormal() {
  DudeMode = DUDEMODE_NORMAL;
  StartDudeAnim(DUDEANIM_IDLE);
  IsDoneFlag = 1;
}

void DUDE::SetRPS(int choice) {
  // Set before StartDudeAnim, which reads it to choose the track. Choice 0 is track 15.
  DudeRPSTrack = choice + 15;
  StartDudeAnim(DUDEANIM_RPS);
  IsDoneFlag = acDude ? 0 : 1;
}

void DUDE::AnimEnded() {
  switch (DudeAnim) {
    case DUDEANIM_IDLE:
      // These characters only repeat the plain idle. Subtracting the end time instead of setting 0
      // keeps the overshoot: 2.03 on a clip of 2.0 continues at 0.03, so the loop does not
      // stutter.
      if (CharIx >= 5) {
        acDude->Time -= AnimEndTime;
      } else if (DudeAnimTrack != IDLE) {
        StartDudeAnim(DUDEANIM_IDLE);
      } else if (IdleTime < 0.0f) {
        // Laugh on 30 of 100 draws, surprise on 20, waiting on the other 50. DudeAnim stays idle
        // for these, so the track is what tells them apart; when one ends, the branch above
        // returns to the plain idle and a new timer.
        const int r = JUX::LooksRandom(100);
        FixDudeAnimTrack(r < 30 ? IDLELAUGH : r < 50 ? IDLESURPRISED : IDLEWAIT);
        IsDancingFlag = 1;
      } else {
        acDude->Time -= AnimEndTime;
      }
      break;
    case DUDEANIM_TURNLEFT:
    case DUDEANIM_TURNRIGHT: {
      const JUX::VECTOR3 at = Transform.GetTranslation();
      // The clip only shows the turn; the node is rotated when it ends, just before the next clip
      // starts from a straight pose.
      Transform.RotateZ(DudeAnim == DUDEANIM_TURNLEFT ? -kPi / 2 : kPi / 2);
      Transform.SetTranslation(at);
      if (--NumQuads > 0) {
        StartDudeAnim(DudeAnim);
      } else if (DudeMode == DUDEMODE_WALKING) {
        SetNextWalkingAnim();
      } else {
        IsDoneFlag = 1;
        DudeMode = DUDEMODE_NORMAL;
        StartDudeAnim(DUDEANIM_IDLE);
      }
      break;
    }
    case DUDEANIM_WALKSTART:
    case DUDEANIM_WALKCYCLE:
    case DUDEANIM_WALKTOLEFT:
    case DUDEANIM_WALKTORIGHT:
      SetNextWalkingAnim();
      break;
    case DUDEANIM_WALKEND:
      if (DudePath.CurActionIx < DudePath.NumActions - 1) {
        // Squares were appended during the closing step. The index has moved past the square just
        // reached, so it steps back for the next action to start from there. The square is read
        // before SetNextWalkingAnim moves the index again.
        --DudePath.CurSquareIx;
        const BOARDCOORDS s = DudePath.PathSquares[DudePath.CurSquareIx];
        SetNextWalkingAnim();
        PlaceOn(s);
      } else {
        PlaceOn(DudePath.PathSquares[DudePath.NumSquares - 1]);
        StartDudeAnim(DUDEANIM_IDLE);
        IsDoneFlag = 1;
      }
      break;
    case DUDEANIM_SLIDE:
    case DUDEANIM_FLAIL:
      acDude->Time -= AnimEndTime;
      break;
    case DUDEANIM_RPS:
      IsDoneFlag = 1;
      // Holds the last pose: just under the end, so the clip stays on its final frame and comes
      // back here each time it crosses the limit.
      acDude->Time = AnimEndTime - 0.005f;
      break;
    case DUDEANIM_REACT_HAPPY:
    case DUDEANIM_REACT_SAD:
    case DUDEANIM_SCB:
      DudeMode = DUDEMODE_NORMAL;
      StartDudeAnim(DUDEANIM_IDLE);
      IsDoneFlag = 1;
      break;
  }
}

void DUDE::Move(float dt) {
  CL_GAMEINFO* gi = CL_GameInfo;
  // ShrinkDir is nonzero as long as a change of size runs; the rate and its sign come from
  // ShrinkSpeed. The scale is clamped to 0 and 1, and reaching either end also finishes a spawn or
  // unspawn.
  if (ShrinkDir != 0.0f) {
    CurShrinkScale += ShrinkSpeed * dt;
    if (CurShrinkScale <= 0.0f) CurShrinkScale = 0.0f, ShrinkDir = 0;
    if (CurShrinkScale >= 1.0f) CurShrinkScale = 1.0f, ShrinkDir = 0;
    if (objDude) objDude->Transform.SetScale(CurShrinkScale);
    if (ShrinkDir == 0.0f && (DudeMode == DUDEMODE_SPAWNING || DudeMode == DUDEMODE_UNSPAWNING)) {
      SetDudeModeNormal();
      IsDoneFlag = 1;
    }
  }
  const bool player = ControllerIx >= 0 && ControllerIx < 4;
  if (objDudeCBBead && player && gi) {
    // The icon follows the player's half-move flag: created once when the flag is set, removed
    // when it clears. If the asset is not available the pointer stays null and the next frame
    // tries again.
    if (gi->DudeHalfMove[ControllerIx] && !objCleaverIcon && CL_AssetManager) {
      objCleaverIcon = CL_AssetManager->GetAssetObject(BCOMMIP_COMMON_BICKUVO3);
      if (objCleaverIcon) {
        objCleaverIcon->Transform.SetTranslation(0, 0, 40);
        *objDudeCBBead += objCleaverIcon;
      }
    } else if (!gi->DudeHalfMove[ControllerIx] && objCleaverIcon) {
      *objDudeCBBead -= objCleaverIcon;
      objCleaverIcon->Delete();
      objCleaverIcon = nullptr;
    }
  }
  if (DudeMode == DUDEMODE_SLIDING) {
    JUX::VECTOR3 at = Transform.GetTranslation();
    at = JUX::VECTOR3(at.x + vecSlideVelocity.x * dt, at.y + vecSlideVelocity.y * dt, at.z + vecSlideVelocity.z * dt);
    Transform.SetTranslation(at);
    const JUX::VECTOR3& v = vecSlideVelocity;
    // Counts down by the distance covered, so the piece can overshoot by up to one frame's travel.
    // Nothing here snaps it to the square.
    SlideDistance -= std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) * dt;
    if (SlideDistance <= 0.0f) {
      SetDudeModeNormal();
      IsDoneFlag = 1;
    }
  }
  bool frozen = false;
  if (objDude) {
    if (player && gi && gi->DudeLoseTurn[ControllerIx] == 2) {
      objDude->SetColorScale(0.5f, 0.5f, 1.0f, 1.0f);
      // Only a standing piece is frozen. One that lands on the ice in mid-walk keeps its clips
      // running until the walk is over.
      frozen = DudeAnim == DUDEANIM_IDLE;
    } else {
      objDude->SetColorScale(1, 1, 1, 1);
    }
  }
  if (!frozen) {
    IdleTime = DudeAnim == DUDEANIM_IDLE ? IdleTime - dt : 99999.0f;
    if (acDudeCB) acDudeCB->Time += dt * 0.5f * DudeCBAnimTimeScale;
    if (acDude) {
      // Clip time runs at half of game time, and for the RPS clips at 0.221 of it. AnimEnded may
      // start another clip or rewind this one, so the time is not used again after the call.
      acDude->Time += DudeAnim == DUDEANIM_RPS ? dt * 0.5f * 0.442f : dt * 0.5f;
      if (acDude->Time >= AnimEndTime) AnimEnded();
    }
  }
  RefreshLookAt();
  JUX::NODE::Move(dt);
}

void DUDE::Render(unsigned int rflags) {
  // A piece swallowed by a whirlpool is skipped in drawing only; it still moves and keeps its
  // model until the effect is cleared.
  if (ControllerIx >= 0 && ControllerIx < 6 && CL_GameInfo && CL_GameInfo->DudeEffect[ControllerIx] == DUDEEFFECT_WHIRLPOOL)
    return;
  JUX::OBJECT::Render(rflags);
}

// ---- The six pieces

DUDEMANAGER::DUDEMANAGER() : DudeManagerMode(0), Dude{} {}

DUDEMANAGER::~DUDEMANAGER() { Free(); }

// Existing pieces are kept, so calling this again is harmless. Slots 4 and 5 get an empty piece
// without a character, which needs its own Init before it shows anything.
void DUDEMANAGER::Init() {
  for (int s = 0; s < 6; ++s) {
    if (Dude[s]) continue;
    Dude[s] = new DUDE;
    *this += Dude[s];
    if (s < 4) Dude[s]->Init(CL_GameInfo ? CL_GameInfo->GetCharIx(s) : CHARIX_NONE, s);
  }
}

void DUDEMANAGER::Free() {
  for (DUDE* d : Dude)
    if (d) d->FreeNodes();
  for (DUDE*& d : Dude) {
    if (!d) continue;
    *this -= d;
    d->Delete();
    d = nullptr;
  }
}

void DUDEMANAGER::LoadModels() {
  for (DUDE* d : Dude)
    if (d) d->LoadModel();
}

// The pieces themselves stay and remember character and slot, which is what lets LoadModels build
// the models again.
void DUDEMANAGER::FreeModels() {
  for (DUDE* d : Dude)
    if (d) d->FreeNodes();
  for (DUDE* d : Dude)
    if (d) d->FreeMaterial();
}

JUX::VECTOR3 DUDEMANAGER::GetDudeCameraLookAt(int slot) const {
  const DUDE* d = GetDude(slot);
  if (!d) return JUX::VECTOR3(0, 0, 0);
  JUX::VECTOR3 v = d->GetDudeCameraLookAt();
  v.z += 10.0f;
  return v;
}

JUX::VECTOR3 DUDEMANAGER::GetDudePosition(int slot) const {
  const DUDE* d = GetDude(slot);
  return d ? d->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
}
