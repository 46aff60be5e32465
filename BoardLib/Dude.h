// The pieces on the board: a character model with its animation control, the
// ring under it and the walk it plays square by square; and the manager of
// the six pieces (slots 0 to 3 the players, 4 and 5 the visiting characters).
#pragma once

#include "BoardLib/BoardCursor.h"
#include "BoardLib/BoardTypes.h"
#include "CommonLib/CL_GameEnums.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
// Only a pointer to this type is held below, so the forward declaration is enough and the material
// header stays out of every includer.
class MATERIALLIST;
}

// A piece is in one of these modes at a time, held in DudeMode, so starting a new activity
// replaces the previous one.
enum DUDEMODE {
  DUDEMODE_NORMAL = 0,
  DUDEMODE_TURNINGINPLACE2IDLE,
  DUDEMODE_WALKING,
  DUDEMODE_SLIDING,
  DUDEMODE_FLAILING,
  DUDEMODE_SPAWNING,
  DUDEMODE_UNSPAWNING,
  DUDEMODE_REACTING,
  DUDEMODE_SCB,
};

enum DUDEPATHACTION {
  DUDEPATHACTION_NULL = 0,
  DUDEPATHACTION_TURNINPLACE_LEFT,
  DUDEPATHACTION_TURNINPLACE_RIGHT,
  DUDEPATHACTION_TURNINPLACE_TWICE,
  DUDEPATHACTION_WALKSTART,
  DUDEPATHACTION_WALKFORWARD,
  DUDEPATHACTION_WALKTOLEFT,
  DUDEPATHACTION_WALKTORIGHT,
  DUDEPATHACTION_WALKEND,
};

// The path arrays have fixed sizes and sit inside each DUDE, so nothing is allocated for a walk.
// With the starting square counted, 128 squares allow at most 127 steps.
#define DUDEPATH_MAXSQUARES 128
#define DUDEPATH_MAXACTIONS 256

// A walk: the squares (square 0 where it starts), the facing on arriving at
// each, the step directions and the animations that play it.
struct DUDEPATH {
  // Counts the starting square too: a piece walking four squares has five entries here.
  int NumSquares;
  BOARDCOORDS PathSquares[DUDEPATH_MAXSQUARES];
  int CurDirs[DUDEPATH_MAXSQUARES];
  int DestDirs[DUDEPATH_MAXSQUARES];
  int NumActions;
  // Actions and squares have separate positions because the two lists need not advance together; a
  // turn in place, for instance, is an action of its own.
  int CurActionIx;
  int CurSquareIx;
  DUDEPATHACTION Actions[DUDEPATH_MAXACTIONS];

  void Init(int facing);
  int Contains(BOARDCOORDS s) const;
  // Appends a square; 0 (nothing changed) when the path is full.
  int AddSquare(BOARDCOORDS s);
  void ComputeActions();
  // While walking: extends the running action list by the new last square.
  int AppendSquare(BOARDCOORDS s);

  // These three are static: they work from their arguments alone and can neither read nor change a
  // path.
  static int StepDirection(BOARDCOORDS from, BOARDCOORDS to);
  static DUDEPATHACTION TurnInPlace(int from, int to);
  static DUDEPATHACTION NextAction(int from, int to);

 private:
  void AddAction(DUDEPATHACTION a);
};

class DUDE : public JUX::OBJECT {
 public:
  // The first eight values, 0 to 7, equal those of DUDEANIMTRACK, but from 8 on the two lists
  // part. DUDEANIM_RPS is 10 while RPSIDLE is 15, so one must not be cast to the other beyond the
  // walking set.
  enum DUDEANIM {
    DUDEANIM_IDLE = 0,
    DUDEANIM_TURNLEFT,
    DUDEANIM_TURNRIGHT,
    DUDEANIM_WALKSTART,
    DUDEANIM_WALKEND,
    DUDEANIM_WALKCYCLE,
    DUDEANIM_WALKTOLEFT,
    DUDEANIM_WALKTORIGHT,
    DUDEANIM_SLIDE,
    DUDEANIM_FLAIL,
    DUDEANIM_RPS,
    DUDEANIM_REACT_HAPPY,
    DUDEANIM_REACT_SAD,
    DUDEANIM_SCB,
  };
  // SCB repeats the value 8 of IDLEWAIT. The track number alone therefore cannot tell the two
  // apart, and a switch cannot have a case for both.
  enum DUDEANIMTRACK {
    IDLE = 0, TURNLEFT, TURNRIGHT, WALKSTART, WALKEND, WALKCYCLE, WALKTOLEFT, WALKTORIGHT,
    IDLEWAIT, IDLELAUGH, IDLESLIP, IDLESURPRISED, IDLETALK, IDLEDISAPPOINTED, IDLEEXITE,
    RPSIDLE, RPSROCK, RPSPAPER, RPSSCISSORS, SCB = 8,
  };

  DUDE();
  ~DUDE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  void Init(int charIx, int slot);
  void LoadModel();
  // A second name for Free; callers of either get the same result.
  void FreeModel() { Free(); }
  void Free();
  void FreeNodes();     // the models, cursor and icon
  void FreeMaterial();  // the material list the models draw with

  void InitPath(int facing);
  void AddToPath(BOARDCOORDS square);
  void RunPath();
  // Changes the mode only. The path, its indices, the animation and the done flag stay as they
  // were.
  void ClosePath() { DudeMode = DUDEMODE_NORMAL; }
  BOARDCOORDS GetCurrentDestination() const;
  BOARDCOORDS GetCurBoardCoords() const;

  void StartTurn(int from, int to);
  // The first argument of StartTurnQuads picks the side, 1 for left and 0 for right; the second
  // counts quarter turns, so 2 is half a circle.
  void StartTurnLeft(int quarters) { StartTurnQuads(1, quarters); }
  void StartTurnRight(int quarters) { StartTurnQuads(0, quarters); }
  void StartTurnQuads(int left, int quarters);
  void SetDirection(int dir);
  int GetDirection() const { return CurDirection; }
  void FaceTowardsVec(const JUX::VECTOR3& at);

  void StartSlide(int dir, int squares);
  void StartSpawn();
  void StartUnspawn();
  void StartShrink(int dir, float seconds);
  // ShrinkDir doubles as the running flag: exactly 0 means no scaling is under way, and a value of
  // either sign means there is one.
  int IsShrinking() const { return ShrinkDir != 0.0f; }
  void StartFlail();
  void StartSCB();
  void SetDudeHappy();
  void SetDudeSad();
  void SetDudeModeNormal();
  void SetRPS(int choice);

  // A piece without its animation (its model did not load) has nothing to
  // play: its turns, reactions, special moves and hands are done at once, so
  // no turn waits for it for ever.
  int GetIsDone() const { return IsDoneFlag; }
  int GetIsDancing() const { return IsDancingFlag; }
  int GetCharIx() const { return CharIx; }
  // A z of exactly -999 marks the external point as unset. Any other z makes that point win over
  // the piece's own, so a real target must not lie at that depth.
  JUX::VECTOR3 GetDudeCameraLookAt() const { return CameraLookAtExt.z != -999.0f ? CameraLookAtExt : CameraLookAt; }
  void SetDudeCameraLookAtExt(const JUX::VECTOR3& v) { CameraLookAtExt = v; }
  // Resets z alone, which is all the getter tests; the old x and y remain but are no longer
  // returned.
  void ClearDudeCameraLookAtExt() { CameraLookAtExt.z = -999.0f; }
  // Moves the model without touching its facing, mode or stored path, so a caller that needs those
  // changed must do so separately.
  void TeleportTo(const JUX::VECTOR3& v) { Transform.SetTranslation(v); }
  void ShowShadow(int on);
  // Without a cursor the request is dropped, not remembered for one created later.
  void SetBoardCursorType(BOARDCURSORTYPE type, JUX::OBJECT* model) {
    if (BoardCursor) BoardCursor->SetType(type, model);
  }

  DUDEMODE DudeMode;
  DUDEANIMTRACK DudeAnimTrack;
  float AnimStartTime, AnimEndTime;
  float IdleTime;
  int DudeRPSTrack;
  DUDEANIM DudeAnim;
  JUX::MATERIALLIST* Material;
  int CharIx;
  int ControllerIx;
  JUX::OBJECT* objDude;
  JUX::ANIMCONTROL* acDude;
  JUX::OBJECT* objDudeCB;
  JUX::OBJECT* objDudeCBBead;
  JUX::ANIMCONTROL* acDudeCB;
  float DudeCBAnimTimeScale;
  BOARDCURSOR* BoardCursor;
  JUX::OBJECT* objCleaverIcon;
  int NumQuads, IsTurningLeft, CurDirection;
  DUDEPATH DudePath;
  int IsDoneFlag, IsDancingFlag;
  JUX::VECTOR3 CameraLookAt, CameraLookAtExt;
  int SlideDir, SlideNum;
  float SlideDistance;
  JUX::VECTOR3 vecSlideVelocity, vecDestination;
  float ShrinkDir, ShrinkTimer, ShrinkSpeed, CurShrinkScale;

 private:
  void StartDudeAnim(DUDEANIM anim);
  void FixDudeAnimTrack(int track);
  void SetNextWalkingAnim();
  void PlaceOn(BOARDCOORDS s);
  void RefreshLookAt();
  void AnimEnded();
};

class DUDEMANAGER : public JUX::OBJECT {
 public:
  DUDEMANAGER();
  ~DUDEMANAGER() override;
  void Init();
  void Free();
  void LoadModels();
  void FreeModels();

  // The one bounds check for the inline forwards below: slots -1 and 6 give null just as an empty
  // slot does, and each forward tests for null before it uses the piece.
  DUDE* GetDude(int slot) const { return slot >= 0 && slot < 6 ? Dude[slot] : nullptr; }
  // Acts on a single slot in spite of its name. It takes a pointer to a DUDE method without
  // arguments or result; forwards that pass something on spell out the same test themselves.
  void Each(int slot, void (DUDE::*op)()) {
    if (DUDE* d = GetDude(slot)) (d->*op)();
  }
  // The controller number, not the manager's slot, is passed as the second argument of DUDE::Init,
  // which that declaration calls slot.
  void InitDude(int slot, int charIx, int controller) {
    if (DUDE* d = GetDude(slot)) d->Init(charIx, controller);
  }
  void TeleportDude(int slot, const JUX::VECTOR3& at) {
    if (DUDE* d = GetDude(slot)) d->TeleportTo(at);
  }
  JUX::VECTOR3 GetDudeCameraLookAt(int slot) const;
  // An empty slot gives -1, which cannot be mistaken for character 0.
  int GetDudeCharIx(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetCharIx() : -1;
  }
  JUX::VECTOR3 GetDudePosition(int slot) const;
  // An empty slot counts as done, so code that waits for a piece is not held up by one that is
  // absent.
  int GetIsDudeDone(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetIsDone() : 1;
  }
  void SetDudeDirection(int slot, int dir) {
    if (DUDE* d = GetDude(slot)) d->SetDirection(dir);
  }
  // An empty slot also reads as direction 0, so the result alone does not show that a piece
  // exists.
  int GetDudeDirection(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetDirection() : 0;
  }
  void FaceDudeTowardsVec(int slot, const JUX::VECTOR3& at) {
    if (DUDE* d = GetDude(slot)) d->FaceTowardsVec(at);
  }
  void SetBoardCursorType(int slot, BOARDCURSORTYPE type, JUX::OBJECT* model) {
    if (DUDE* d = GetDude(slot)) d->SetBoardCursorType(type, model);
  }
  // The rest forward to the slot's piece; an empty or unknown slot does nothing.
  void FreeDude(int slot) { Each(slot, &DUDE::Free); }
  void SetDudeCameraLookAtExt(int slot, const JUX::VECTOR3& v) {
    if (DUDE* d = GetDude(slot)) d->SetDudeCameraLookAtExt(v);
  }
  void ClearDudeCameraLookAtExt(int slot) { Each(slot, &DUDE::ClearDudeCameraLookAtExt); }
  void SetDudeRPS(int slot, int choice) {
    if (DUDE* d = GetDude(slot)) d->SetRPS(choice);
  }
  // The fallback {0, 0} has the form of an ordinary square; a caller that must tell the difference
  // checks GetDude first.
  BOARDCOORDS GetCurrentDestination(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetCurrentDestination() : BOARDCOORDS{0, 0};
  }
  BOARDCOORDS GetCurBoardCoords(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetCurBoardCoords() : BOARDCOORDS{0, 0};
  }
  void InitPath(int slot, int facing) {
    if (DUDE* d = GetDude(slot)) d->InitPath(facing);
  }
  void AddToPath(int slot, BOARDCOORDS s) {
    if (DUDE* d = GetDude(slot)) d->AddToPath(s);
  }
  void RunPath(int slot) { Each(slot, &DUDE::RunPath); }
  void ClosePath(int slot) { Each(slot, &DUDE::ClosePath); }
  void StartTurn(int slot, int from, int to) {
    if (DUDE* d = GetDude(slot)) d->StartTurn(from, to);
  }
  void StartTurnLeft(int slot, int quarters) {
    if (DUDE* d = GetDude(slot)) d->StartTurnQuads(1, quarters);
  }
  void StartTurnRight(int slot, int quarters) {
    if (DUDE* d = GetDude(slot)) d->StartTurnQuads(0, quarters);
  }
  int GetIsDudeDancing(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->GetIsDancing() : 0;
  }
  void StartSlide(int slot, int dir, int squares) {
    if (DUDE* d = GetDude(slot)) d->StartSlide(dir, squares);
  }
  void StartFlail(int slot) { Each(slot, &DUDE::StartFlail); }
  void StartSpawn(int slot) { Each(slot, &DUDE::StartSpawn); }
  void StartUnspawn(int slot) { Each(slot, &DUDE::StartUnspawn); }
  void StartSCB(int slot) { Each(slot, &DUDE::StartSCB); }
  // StopFlail, StopSpawn and SetDudeModeNormal make the same call and do not check the current
  // mode, so stopping a flail acts on a piece that is doing something else as well.
  void StopFlail(int slot) { Each(slot, &DUDE::SetDudeModeNormal); }
  void StopSpawn(int slot) { Each(slot, &DUDE::SetDudeModeNormal); }
  void SetDudeModeNormal(int slot) { Each(slot, &DUDE::SetDudeModeNormal); }
  void StartShrink(int slot, int dir, float seconds) {
    if (DUDE* d = GetDude(slot)) d->StartShrink(dir, seconds);
  }
  // An empty slot is never shrinking, so a wait for the end of the scaling finishes at once.
  int IsShrinking(int slot) const {
    const DUDE* d = GetDude(slot);
    return d ? d->IsShrinking() : 0;
  }
  void SetDudeHappy(int slot) { Each(slot, &DUDE::SetDudeHappy); }
  void SetDudeSad(int slot) { Each(slot, &DUDE::SetDudeSad); }
  void ShowShadow(int slot, int on) {
    if (DUDE* d = GetDude(slot)) d->ShowShadow(on);
  }

  int DudeManagerMode;
  // The length must agree with the limit written in GetDude; change both together.
  DUDE* Dude[6];
};
