// One cell of the board: what lies on it, its icon and ring cursor, the door
// data of a door cell with the doormat of its last opener, and its 3D tile.
#pragma once

#include "BoardLib/BoardCursor.h"
#include "BoardLib/BoardEnums.h"
#include "BoardLib/BoardIcon.h"
#include "BoardLib/BoardTypes.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

class BOARDSQUARE : public JUX::OBJECT {
 public:
  BOARDSQUARE();
  ~BOARDSQUARE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  // Most squares show nothing and move nothing for most of a game: such a
  // square is passed by in both walks without a look at its pieces until one
  // of them changes. Whatever may give the square something to move or show
  // (an icon taking a type, a cursor shown, a doormat held, an icon set
  // flying, a tile's extra animation) calls this.
  void Wake() {
    Inert = false;
    ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  }

  void SetType(BOARDSQUARETYPE type, int color);
  void SetValue(int n);
  void AddCreditIconToDoor(int n);
  int StartIconFlying();
  int GetIsDoneFlyingUp() const { return IsFlyingUp || IsDoneFlyingUp ? IsDoneFlyingUp : 1; }

  void SetDoorColor(int c);
  void ClearDoorFlags();
  void SetDoorIsATM(int on) { SetDoorFlag(DOORFLAG_ATM, on); }
  void SetDoorIsAuction(int on) { SetDoorFlag(DOORFLAG_AUCTION, on); }
  void SetDoorIsPayToPlay(int on) { SetDoorFlag(DOORFLAG_PAYTOPLAY, on); }
  void SetDoorIsMystery(int on);
  int GetDoorIsATM() const { return DoorInfo.DoorFlags & DOORFLAG_ATM; }
  int GetDoorIsAuction() const { return DoorInfo.DoorFlags & DOORFLAG_AUCTION; }
  int GetDoorIsPayToPlay() const { return DoorInfo.DoorFlags & DOORFLAG_PAYTOPLAY; }
  int GetDoorIsMystery() const { return DoorInfo.DoorFlags & DOORFLAG_MYSTERY; }
  void SetDoorMGIcon();
  void SetDoorLastOpener(int player, JUX::OBJECT* doormat);
  void AddOverlayTile(JUX::OBJECT* object);
  void RemoveOverlayTile();

  BOARDSQUARETYPE GetType() const { return Type; }
  int GetValue() const { return Value; }
  int GetIconColor() const { return BoardIcon ? BoardIcon->GetColor() : -1; }
  void SetIconColor(int c) {
    if (BoardIcon) BoardIcon->SetColor(c);
  }
  JUX::OBJECT* GetIconBead() const { return BoardIcon ? BoardIcon->GetBeadPointer() : nullptr; }
  JUX::VECTOR3 GetIconBeadPosition() const { return BoardIcon ? BoardIcon->GetBeadPosition() : JUX::VECTOR3(0, 0, 0); }
  BOARDICON* GetBoardIconPointer() const { return BoardIcon; }
  void SetIconActive(int a) {
    if (BoardIcon) BoardIcon->SetIconActive(a);
  }
  void ShowIcon(int on) {
    if (BoardIcon) BoardIcon->SetRender(on);
  }
  void ShowDoorMGIcon(int on) { ShowIcon(on); }
  int IconIsFalling() const { return BoardIcon ? BoardIcon->IconIsFalling() : 0; }
  int DangerEffectDone() const { return BoardIcon ? BoardIcon->DangerEffectDone() : 1; }
  DOORINFO GetDoorInfo() const { return DoorInfo; }
  void SetDoorInfo(const DOORINFO& d) { DoorInfo = d; }
  int GetDoorColor() const { return DoorInfo.Color; }
  void SetDoorMinigameIndex(int mg) { DoorInfo.MinigameIndex = mg; }
  int GetDoorMinigameIndex() const { return DoorInfo.MinigameIndex; }
  void SetDoorTrinketID(int id) { DoorInfo.TrinketID = id; }
  int GetDoorTrinketID() const { return DoorInfo.TrinketID; }
  int GetDoorLastOpener() const { return DoorInfo.LastOpener; }
  void SetDoorNumCredits(int n) { DoorInfo.NumCredits = n; }
  int GetDoorNumCredits() const { return DoorInfo.NumCredits; }
  void SetCursorType(BOARDCURSORTYPE type, JUX::OBJECT* model) {
    if (BoardCursor) BoardCursor->SetType(type, model);
  }
  BOARDCURSORTYPE GetCursorType() const { return BoardCursor ? BoardCursor->GetType() : BOARDCURSORTYPE_NULL; }
  void SetCursorColor(BOARDCURSORCOLOR c) {
    if (BoardCursor) BoardCursor->SetColor(c);
  }
  BOARDTILEMODEL GetBoardTileModelIndex() const { return BoardTileModelIndex; }
  void SetBoardTileModelIndex(BOARDTILEMODEL m) { BoardTileModelIndex = m; }
  float GetBoardTileModelRotation() const { return BoardTileModelRotation; }
  void SetBoardTileModelRotation(float r) { BoardTileModelRotation = r; }
  BOARDTILE GetBoardTileIndex() const { return BoardTileIndex; }
  void SetBoardTileIndex(BOARDTILE t) { BoardTileIndex = t; }

  BOARDSQUARETYPE Type;
  int Value;
  BOARDICON* BoardIcon;
  BOARDCURSOR* BoardCursor;
  DOORINFO DoorInfo;
  JUX::OBJECT* objDoormatPtr;
  JUX::OBJECT* objDoormatParent;
  float DoormatSwitchTimer;
  int IsFlyingUp, IsDoneFlyingUp, ShouldFly;
  BOARDTILEMODEL BoardTileModelIndex;
  float BoardTileModelRotation;
  BOARDTILE BoardTileIndex;
  JUX::OBJECT* OverlayTile;
  JUX::OBJECT* Tile;  // hangs under the manager's tree parent, not here
  JUX::ANIMCONTROL* acExtra;
  float ExtraSpeed;
  int Col, Row;

 private:
  void HoldDoormat(bool holds);
  // Whether the square, as it stands, neither moves nor draws anything.
  bool ShowsAndMovesNothing() const;
  bool Inert = false;
  void SetDoorFlag(int bit, int on) {
    if (on)
      DoorInfo.DoorFlags |= bit;
    else
      DoorInfo.DoorFlags &= ~bit;
  }
};

enum PATHSTATE {
  PATHSTATE_NULL = 0,
  PATHSTATE_LEAD = 1,
  PATHSTATE_ON = 2,
  PATHSTATE_FADEOUT = 3,
  PATHSTATE_FADED = 4,
};

// One marker of the trail a piece is about to walk.
class BOARDPATHCURSOR : public JUX::OBJECT {
 public:
  BOARDPATHCURSOR();
  ~BOARDPATHCURSOR() override;
  void Move(float dt) override;
  void Init(JUX::OBJECT* model);
  void Reset();
  void SetLead();
  void SetFade(int squaresBack);
  void UpdateDisplay();
  float GetAlpha() const { return GetColorScaleAlpha(); }
  void SetState(PATHSTATE s);

  JUX::OBJECT* Cursor;
  PATHSTATE PathState;
  int NumSquaresBack;
  float FadeStartAlpha, FadeEndAlpha, FadeIncrementAlpha;
  BOARDCOORDS BoardCoords;
};

#define BOARDPATH_MAXCURSORS 256

class BOARDPATH : public JUX::OBJECT {
 public:
  BOARDPATH();
  ~BOARDPATH() override;
  void Init(JUX::OBJECT* model);
  void Reset();
  void SetColor(const JUX::VECTOR3& c);
  // Refused (0) once all markers are in use; 1 when added.
  int AddSquareToPath(BOARDCOORDS square, const JUX::VECTOR3& position);
  void StartPathFade();

  BOARDPATHCURSOR* PathCursor[BOARDPATH_MAXCURSORS];
  int NumPathCursors;
};

extern const float fltFadeToTable[8];
