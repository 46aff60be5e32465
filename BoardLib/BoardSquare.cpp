#include "BoardLib/BoardNodes.h"
#include "BoardLib/BoardSquare.h"

#include "BoardLib/BoardTileHolder.h"
#include "CommonLib/CL_Helpers.h"

namespace {


BOARDICONTYPE IconOf(BOARDSQUARETYPE t, bool* flies) {
  *flies = false;
  switch (t) {
    case BOARDSQUARETYPE_CREDIT: *flies = true; return BOARDICONTYPE_CREDIT;
    case BOARDSQUARETYPE_TRADE: return BOARDICONTYPE_TRADEPOST;
    case BOARDSQUARETYPE_ROLLAGAIN: *flies = true; return BOARDICONTYPE_ROLLAGAIN;
    case BOARDSQUARETYPE_NVISION: *flies = true; return BOARDICONTYPE_NVISION;
    case BOARDSQUARETYPE_LOSTANDFOUND: return BOARDICONTYPE_LOSTANDFOUND;
    case BOARDSQUARETYPE_QUICKSAND: *flies = true; return BOARDICONTYPE_QUICKSAND;
    case BOARDSQUARETYPE_SEASICK: *flies = true; return BOARDICONTYPE_SEASICK;
    case BOARDSQUARETYPE_IMMUNE: *flies = true; return BOARDICONTYPE_IMMUNE;
    case BOARDSQUARETYPE_PORTHOLE: *flies = true; return BOARDICONTYPE_PORTHOLE;
    case BOARDSQUARETYPE_HYPNO: *flies = true; return BOARDICONTYPE_HYPNO;
    case BOARDSQUARETYPE_FAVOR0: *flies = true; return BOARDICONTYPE_FAVOR0;
    case BOARDSQUARETYPE_FAVOR1: *flies = true; return BOARDICONTYPE_FAVOR1;
    case BOARDSQUARETYPE_FAVOR2: *flies = true; return BOARDICONTYPE_FAVOR2;
    case BOARDSQUARETYPE_DANGER: return BOARDICONTYPE_DANGER;
    case BOARDSQUARETYPE_DANGER_FISHTAIL: return BOARDICONTYPE_DANGER_FISHTAIL;
    case BOARDSQUARETYPE_DANGER_WHIRLPOOL: return BOARDICONTYPE_DANGER_WHIRLPOOL;
    case BOARDSQUARETYPE_DANGER_WATERSPOUT: return BOARDICONTYPE_DANGER_WATERSPOUT;
    case BOARDSQUARETYPE_DANGER_SLIPPERY: return BOARDICONTYPE_DANGER_SLIPPERY;
    case BOARDSQUARETYPE_DANGER_TYPHOON: return BOARDICONTYPE_DANGER_TYPHOON;
    case BOARDSQUARETYPE_KUVO_LETTUCE: *flies = true; return BOARDICONTYPE_KUVO_LETTUCE;
    case BOARDSQUARETYPE_KUVO_DRUMSTICK: *flies = true; return BOARDICONTYPE_KUVO_DRUMSTICK;
    case BOARDSQUARETYPE_KUVO_PENGUIN: *flies = true; return BOARDICONTYPE_KUVO_PENGUIN;
    default: return BOARDICONTYPE_NONE;
  }
}

}  // namespace

BOARDSQUARE::BOARDSQUARE()
    : Type(BOARDSQUARETYPE_EMPTY),
      Value(0),
      BoardIcon(new BOARDICON),
      BoardCursor(new BOARDCURSOR),
      DoorInfo{-1, 0, -1, -1, -1, 0},
      objDoormatPtr(nullptr),
      objDoormatParent(new JUX::OBJECT),
      DoormatSwitchTimer(0),
      IsFlyingUp(0),
      IsDoneFlyingUp(0),
      ShouldFly(0),
      BoardTileModelIndex(BOARDTILEMODEL_NULL),
      BoardTileModelRotation(0),
      BoardTileIndex(BOARDTILE_NULL),
      OverlayTile(nullptr),
      Tile(nullptr),
      acExtra(nullptr),
      ExtraSpeed(1.0f),
      Col(-1),
      Row(-1) {
  BoardIcon->Square = this;
  BoardCursor->Square = this;
  *this += BoardIcon;
  BoardCursor->Transform.SetTranslation(0, 0, 0.2f);
  // The ring's copy is measured once, as a tile is, and skipped while it
  // lies outside the view (its rings are shown, hidden and coloured, never
  // moved).
  BoardCursor->EndsItsSquare();
  *this += BoardCursor;
  objDoormatParent->Transform.SetTranslation(0, 0, 0.01f);
  *this += objDoormatParent;
  HoldDoormat(false);
}

// Without a doormat the holder draws nothing and keeps no place; all its walk
// would leave behind is its world matrix for the node walked after it. It is
// the square's last child, and what the walk meets after a square (the next
// square, a tile's holder, the next block's tree parent) is a transform node
// that sets its own first: so an empty holder is passed by in both walks.
void BOARDSQUARE::HoldDoormat(bool holds) {
  objDoormatParent->SetRender(holds);
  if (holds) {
    objDoormatParent->ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
    Wake();
  } else {
    objDoormatParent->SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  }
}

// Its own pieces only: an icon of no type (which neither moves nor holds
// anything), a hidden cursor and an empty doormat holder, nothing flying,
// no extra animation to run, and no world matrix anyone reads.
bool BOARDSQUARE::ShowsAndMovesNothing() const {
  constexpr u32 kIdle = JUX::NODEFLAG_NOMOVE | JUX::NODEFLAG_HIDDEN;
  if (acExtra || IsFlyingUp || GetWorldTransform()) return false;
  if (ChildNode != BoardIcon || BoardIcon->SiblingNode != BoardCursor || BoardCursor->SiblingNode != objDoormatParent ||
      objDoormatParent->SiblingNode)
    return false;
  if (!(BoardIcon->NodeFlags & JUX::NODEFLAG_NOMOVE) || BoardIcon->ChildNode || BoardIcon->GetWorldTransform()) return false;
  return (BoardCursor->NodeFlags & kIdle) == kIdle && (objDoormatParent->NodeFlags & kIdle) == kIdle;
}

BOARDSQUARE::~BOARDSQUARE() {
  SetDoorLastOpener(-1, nullptr);
  RemoveOverlayTile();
}

void BOARDSQUARE::SetType(BOARDSQUARETYPE type, int color) {
  IsFlyingUp = IsDoneFlyingUp = ShouldFly = 0;
  Type = type;
  if (type < BOARDSQUARETYPE_NULL) return;
  if (type == BOARDSQUARETYPE_DANGER_ANY) return;  // the icon stays as it was
  if (type == BOARDSQUARETYPE_DOOR) {
    ClearDoorFlags();
    SetDoorColor(color);
    DoorInfo.TrinketID = -1;
    SetDoorLastOpener(-1, nullptr);
    BoardIcon->Init(BOARDICONTYPE_NONE, color);
    return;
  }
  bool flies = false;
  const BOARDICONTYPE icon = IconOf(type, &flies);
  BoardIcon->Init(icon, color);
  BoardIcon->SetRender(1);
  ShouldFly = flies ? 1 : 0;
  if (type >= BOARDSQUARETYPE_DANGER_FISHTAIL && type <= BOARDSQUARETYPE_DANGER_TYPHOON) BoardIcon->SetRender(0);
}

void BOARDSQUARE::SetValue(int n) {
  Value = n;
  BoardIcon->SetCreditValue(n);
  BoardIcon->ReRoll();
}

void BOARDSQUARE::AddCreditIconToDoor(int n) {
  BoardIcon->Init(BOARDICONTYPE_CREDIT, DoorInfo.Color);
  SetValue(n);
  ShouldFly = 1;
}

int BOARDSQUARE::StartIconFlying() {
  if (IsFlyingUp || !ShouldFly) return 0;
  ShouldFly = 0;
  IsFlyingUp = 1;
  IsDoneFlyingUp = 0;
  Wake();
  return IsFlyingUp;
}

void BOARDSQUARE::SetDoorColor(int c) {
  DoorInfo.Color = c;
  if (!Tile) return;
  if (JUX::OBJECT* door = Board_AsObject(Tile->FindName("DOOR"))) door->SetColorScale(GetDoorColorVector(c));
}

void BOARDSQUARE::ClearDoorFlags() {
  DoorInfo.DoorFlags = 0;
  DoorInfo.NumCredits = 100;
  DoorInfo.TrinketID = -1;
}

void BOARDSQUARE::SetDoorIsMystery(int on) {
  SetDoorFlag(DOORFLAG_MYSTERY, on);
  if (on) SetDoorColor(-1);
}

void BOARDSQUARE::SetDoorMGIcon() {
  if (DoorInfo.MinigameIndex != -1) BoardIcon->Init(BOARDICONTYPE_MINIGAME, DoorInfo.MinigameIndex);
}

void BOARDSQUARE::SetDoorLastOpener(int player, JUX::OBJECT* doormat) {
  DoorInfo.LastOpener = player;
  if (objDoormatPtr) {
    *objDoormatParent -= objDoormatPtr;
    objDoormatPtr = nullptr;
    HoldDoormat(false);
  }
  if (player >= 0 && doormat) {
    objDoormatPtr = doormat;
    objDoormatParent->Transform.SetIdentity();
    objDoormatParent->Transform.RotateZ(BoardTileModelRotation);
    objDoormatParent->Transform.SetTranslation(0, 0, 0.05f);
    *objDoormatParent += objDoormatPtr;
    HoldDoormat(true);
  }
}

void BOARDSQUARE::AddOverlayTile(JUX::OBJECT* object) {
  RemoveOverlayTile();
  if (!Tile || !object) return;
  OverlayTile = new JUX::OBJECT;
  *OverlayTile += object;
  *Tile += OverlayTile;
  // The tile's holder no longer holds only what it measured: its Move walk
  // goes down into it again from this frame on.
  Tile->ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
}

void BOARDSQUARE::RemoveOverlayTile() {
  if (!OverlayTile) return;
  if (Tile) *Tile -= OverlayTile;
  OverlayTile->Delete();
  OverlayTile = nullptr;
}

// A square whose icon holds nothing and whose cursor and doormat are hidden
// draws nothing and keeps no place (it keeps no world matrix of its own): its
// walk would leave only its world matrix behind, and the node walked after a
// square sets its own first (see HoldDoormat).
void BOARDSQUARE::Render(unsigned int rflags) {
  if (BOARDTILEHOLDER::CullingOn && Inert) return;
  if (BOARDTILEHOLDER::CullingOn && !GetWorldTransform()) {
    bool empty = true;
    for (const JUX::NODE* c = ChildNode; c && empty; c = c->SiblingNode) {
      if (c->NodeFlags & JUX::NODEFLAG_HIDDEN) continue;
      empty = c == BoardIcon && !c->ChildNode && !BoardIcon->GetWorldTransform();
    }
    if (empty) return;
  }
  JUX::OBJECT::Render(rflags);
}

void BOARDSQUARE::Move(float dt) {
  if (acExtra) acExtra->Time += dt * ExtraSpeed;
  if (IsFlyingUp) {
    BoardIcon->SetIconFlyingUp();
    BoardIcon->AddAltitude(dt * (Type == BOARDSQUARETYPE_DOOR ? 40.0f : 80.0f), 120.0f);
    if (BoardIcon->GetAltitude() >= 120.0f) {
      IsFlyingUp = 0;
      IsDoneFlyingUp = 1;
      BoardIcon->SetIconNormal();
      BoardIcon->Free();
      if (Type != BOARDSQUARETYPE_DOOR && Type != BOARDSQUARETYPE_PORTHOLE && Type != BOARDSQUARETYPE_HYPNO)
        Type = BOARDSQUARETYPE_EMPTY;
    }
  }
  JUX::NODE::Move(dt);
  // Settled: from the next frame on, both walks pass the square by.
  if (ShowsAndMovesNothing()) {
    Inert = true;
    SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  }
}

// ---- The trail

const float fltFadeToTable[8] = {0.75f, 0.55f, 0.42f, 0.35f, 0.30f, 0.26f, 0.22f, 0.20f};

BOARDPATHCURSOR::BOARDPATHCURSOR()
    : Cursor(nullptr), PathState(PATHSTATE_NULL), NumSquaresBack(0), FadeStartAlpha(1), FadeEndAlpha(1),
      FadeIncrementAlpha(0), BoardCoords{0, 0} {
  SetState(PATHSTATE_NULL);
}

// Only a marker fading out does anything in the Move walk (nor does it go
// down): the walk passes the others by without a call.
void BOARDPATHCURSOR::SetState(PATHSTATE s) {
  PathState = s;
  if (s == PATHSTATE_FADEOUT) ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  else SetNodeFlags(JUX::NODEFLAG_NOMOVE);
}

BOARDPATHCURSOR::~BOARDPATHCURSOR() {
  if (Cursor) {
    *this -= Cursor;
    Cursor->Delete();
  }
}

void BOARDPATHCURSOR::Init(JUX::OBJECT* model) {
  if (Cursor || !model) return;
  Cursor = new JUX::OBJECT;
  *Cursor += model;
  *this += Cursor;
  Cursor->Transform.SetTranslation(0, 0, 0.1f);
  Cursor->SetRender(0);
}

void BOARDPATHCURSOR::Reset() {
  SetColorScaleAlpha(1.0f);
  if (Cursor) Cursor->SetRender(0);
  SetState(PATHSTATE_NULL);
}

void BOARDPATHCURSOR::SetLead() {
  SetState(PATHSTATE_LEAD);
  SetColorScaleAlpha(1.0f);
  UpdateDisplay();
}

void BOARDPATHCURSOR::SetFade(int n) {
  NumSquaresBack = n;
  FadeStartAlpha = GetColorScaleAlpha();
  FadeEndAlpha = n >= 0 && n < 8 ? fltFadeToTable[n] : 0.2f;
  SetState(PATHSTATE_FADEOUT);
  FadeIncrementAlpha = 2.0f * (FadeEndAlpha - FadeStartAlpha);
  UpdateDisplay();
}

void BOARDPATHCURSOR::UpdateDisplay() {
  if (Cursor && (PathState == PATHSTATE_LEAD || PathState == PATHSTATE_FADEOUT)) Cursor->SetRender(1);
}

void BOARDPATHCURSOR::Move(float dt) {
  if (PathState != PATHSTATE_FADEOUT) return;
  float a = GetColorScaleAlpha() + FadeIncrementAlpha * dt;
  if (a < 0.0f) a = 0.0f;
  if (a <= FadeEndAlpha) {
    a = FadeEndAlpha;
    SetState(PATHSTATE_FADED);
  }
  SetColorScaleAlpha(a);
}

BOARDPATH::BOARDPATH() : PathCursor{}, NumPathCursors(0) {
  for (BOARDPATHCURSOR*& c : PathCursor) {
    c = new BOARDPATHCURSOR;
    *this += c;
  }
}

BOARDPATH::~BOARDPATH() {
  for (BOARDPATHCURSOR*& c : PathCursor) {
    *this -= c;
    c->Delete();
    c = nullptr;
  }
}

void BOARDPATH::Init(JUX::OBJECT* model) {
  if (model) model->SetNodeFlags(JUX::NODEFLAG_MODELROOT);
  for (BOARDPATHCURSOR* c : PathCursor) c->Init(model);
  NumPathCursors = 0;
}

void BOARDPATH::Reset() {
  for (BOARDPATHCURSOR* c : PathCursor) c->Reset();
  NumPathCursors = 0;
}

void BOARDPATH::SetColor(const JUX::VECTOR3& c) { SetColorScale(c.x, c.y, c.z, 1.0f); }

int BOARDPATH::AddSquareToPath(BOARDCOORDS square, const JUX::VECTOR3& position) {
  if (NumPathCursors >= BOARDPATH_MAXCURSORS) return 0;
  BOARDPATHCURSOR* c = PathCursor[NumPathCursors++];
  c->Reset();
  c->BoardCoords = square;
  c->Transform.SetTranslation(position);
  c->SetLead();
  return 1;
}

void BOARDPATH::StartPathFade() {
  for (int i = 0; i < NumPathCursors; ++i) PathCursor[i]->SetFade(NumPathCursors - 1 - i);
}
