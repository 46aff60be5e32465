// The ring that marks a square or stands under a piece, and the four arrows
// round the current piece while its player picks a direction.
#pragma once

#include "BoardLib/BoardEnums.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class BOARDSQUARE;
class CL_SHADOWFONTSTRING;

class BOARDCURSOR : public JUX::OBJECT {
 public:
  BOARDCURSOR();
  ~BOARDCURSOR() override;
  void Move(float dt) override;

  // Replaces the ring copy with a clone of model (none: no copy); NULL hides.
  void SetType(BOARDCURSORTYPE type, JUX::OBJECT* model);
  void SetColor(BOARDCURSORCOLOR color);
  BOARDCURSORTYPE GetType() const { return Type; }
  BOARDCURSORSTATE GetState() const { return State; }
  // The cursor is a square's: its ring holder is skipped while outside the
  // view (BOARDTILEHOLDER::SetEndsItsSquare).
  void EndsItsSquare();
  void SetState(BOARDCURSORSTATE s) { State = s; }

  BOARDCURSORTYPE Type;
  BOARDCURSORSTATE State;
  JUX::OBJECT* objModelPtr;
  JUX::OBJECT* objModelParent;
  JUX::OBJECT* Rings[3];
  float Timer;
  float TimerSpeed;
  JUX::VECTOR4 Color4;
  // The square that holds the cursor (none for a piece's): told when the
  // cursor is shown, so that a square passed by as inert walks again.
  BOARDSQUARE* Square = nullptr;

 private:
  void FreeModel();
};

class BOARDDIRARROW : public JUX::OBJECT {
 public:
  enum DIRARROWSTATE { DIRARROWSTATE_NULL = 0, DIRARROWSTATE_VISIBLE = 1, DIRARROWSTATE_ANIMATED = 2 };

  BOARDDIRARROW();
  ~BOARDDIRARROW() override;
  void Move(float dt) override;

  // Builds the arrow once from its model (the arrow takes the model over).
  void Init(JUX::OBJECT* model);
  // n < 0 hides the number.
  void SetNumber(int n);
  void SetCharacterFromController(int player);
  void SetState(DIRARROWSTATE s);
  DIRARROWSTATE GetState() const { return State; }

  JUX::OBJECT* DirArrow;
  JUX::OBJECT* DirArrowShadow;
  DIRARROWSTATE State;
  float Time;
  JUX::OBJECT* objArrows[3];
  float fltArrowAlphas[3];
  float fltArrowAlphaSpeeds[3];
  CL_SHADOWFONTSTRING* fsNumber;
};
