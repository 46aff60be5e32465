/*
 * Draws the markers on the board: a cursor whose ring pulses on a square, and a direction arrow
 * with a shadow, running chevrons and an optional number. The cursor clones its model, so its
 * colour and alpha are its own, while the arrow hangs one model under both the arrow and its
 * shadow. Setters choose what is shown, and Move then animates the alphas each frame before
 * passing the walk on to the child nodes. An arrow needs Init before SetState can show anything.
 */
#include "BoardLib/BoardNodes.h"
#include "BoardLib/BoardCursor.h"

#include <cmath>
#include <cstdio>

#include "BoardLib/BoardSquare.h"
#include "BoardLib/BoardTileHolder.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;


// The ring's pulse: 0.49 to 0.99.
float PulseAlpha(float timer) { return std::sin(4.0f * timer) * 0.25f + 0.74f; }


}  // namespace

// The random part of TimerSpeed lets neighbouring cursors drift out of step. The closing SetType
// call leaves the cursor hidden and out of the frame walk.
BOARDCURSOR::BOARDCURSOR()
    : Type(BOARDCURSORTYPE_NULL),
      State(BOARDCURSORSTATE_NULL),
      objModelPtr(nullptr),
      objModelParent(new BOARDTILEHOLDER),
      Rings{},
      Timer(0.0f),
      TimerSpeed(JUX::LooksRandomF(0.3f) + 0.85f),
      Color4(1, 1, 1, 1) {
  objModelParent->Transform.SetTranslation(0, 0, 0.05f);
  *this += objModelParent;
  SetType(BOARDCURSORTYPE_NULL, nullptr);
}

// The model goes first, while the holder it hangs from still exists.
BOARDCURSOR::~BOARDCURSOR() {
  FreeModel();
  Board_DetachDelete(this, objModelParent);
}

void BOARDCURSOR::FreeModel() {
  Board_DetachDelete(objModelParent, objModelPtr);
  // The rings are nodes inside the model's clone, so these pointers must not outlive it.
  for (JUX::OBJECT*& r : Rings) r = nullptr;
}

void BOARDCURSOR::SetType(BOARDCURSORTYPE type, JUX::OBJECT* model) {
  Type = type;
  FreeModel();
  if (model) {
    // The rings are looked up in the clone, not in the model passed in, so that fading them leaves
    // other cursors alone. Move passes over a ring that is null.
    objModelPtr = Board_AsObject(model->Clone(0));
    if (objModelPtr) {
      *objModelParent += objModelPtr;
      static const char* const kRings[3] = {"Bcursor01", "Bcursor02", "Bcursor03"};
      for (int i = 0; i < 3; ++i) Rings[i] = Board_AsObject(objModelPtr->FindName(kRings[i]));
    }
  }
  // The rings' copy is all the holder holds, and only this cursor changes it:
  // a copy whose Move walk would do nothing is passed by in every frame's walk.
  if (Board_MovesNothing(objModelParent->ChildNode)) objModelParent->SetNodeFlags(JUX::NODEFLAG_NOMOVE);
  else objModelParent->ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  State = BOARDCURSORSTATE_IDLE;
  SetRender(type != BOARDCURSORTYPE_NULL);
  // Hidden, its Move does nothing (and only this shows or hides it): the
  // walk passes a hidden cursor by without a call (most squares' are).
  if (type == BOARDCURSORTYPE_NULL) {
    SetNodeFlags(JUX::NODEFLAG_NOMOVE);
    return;
  }
  ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  // Reached by visible types alone, since a hidden cursor has returned above.
  if (Square) Square->Wake();
}

// The cast holds because the constructor creates objModelParent as a BOARDTILEHOLDER.
void BOARDCURSOR::EndsItsSquare() { static_cast<BOARDTILEHOLDER*>(objModelParent)->SetEndsItsSquare(true); }

// Stores the colour; the ring takes it at the next Move, and there for the neutral type alone. The
// alpha of 1 is then replaced by the pulse, and an unlisted colour keeps the old one.
void BOARDCURSOR::SetColor(BOARDCURSORCOLOR color) {
  switch (color) {
    case BOARDCURSORCOLOR_RED: Color4 = JUX::VECTOR4(1, 0, 0, 1); break;
    case BOARDCURSORCOLOR_GREEN: Color4 = JUX::VECTOR4(0, 1, 0, 1); break;
    case BOARDCURSORCOLOR_BLUE: Color4 = JUX::VECTOR4(0, 0, 1, 1); break;
    case BOARDCURSORCOLOR_YELLOW: Color4 = JUX::VECTOR4(1, 1, 0, 1); break;
    default: break;
  }
}

void BOARDCURSOR::Move(float dt) {
  if (!GetRender()) return;
  Timer += dt * TimerSpeed;
  auto show = [this](int r, bool on) {
    if (Rings[r]) Rings[r]->SetRender(on);
  };
  if (State == BOARDCURSORSTATE_IDLE) {
    if (Type == BOARDCURSORTYPE_HAPPY) {
      for (int r = 0; r < 3; ++r) show(r, false);
    } else if (Type == BOARDCURSORTYPE_NEUTRAL || Type == BOARDCURSORTYPE_NASTY) {
      show(0, true);
      show(1, false);
      show(2, false);
      // PulseAlpha repeats every pi/2, so taking off 2 pi drops four whole pulses and the ring
      // doesn't jump.
      if (Timer > kTwoPi) Timer -= kTwoPi;
      if (Type == BOARDCURSORTYPE_NEUTRAL) {
        Color4.a = PulseAlpha(Timer);
        if (Rings[0]) Rings[0]->SetColorScale(Color4);
      } else if (Rings[0]) {
        // Sets the alpha by itself, so the ring keeps its colour, unlike the neutral type's, which
        // gets all of Color4.
        Rings[0]->SetColorScaleAlpha(PulseAlpha(Timer));
      }
    }
  }
  JUX::NODE::Move(dt);
}

// ---- Direction arrows

BOARDDIRARROW::BOARDDIRARROW()
    : DirArrow(nullptr),
      DirArrowShadow(nullptr),
      State(DIRARROWSTATE_NULL),
      Time(0.0f),
      objArrows{},
      fltArrowAlphas{},
      fltArrowAlphaSpeeds{},
      fsNumber(nullptr) {}

BOARDDIRARROW::~BOARDDIRARROW() {
  // The number exists only if Init could create it, and it is taken off this node before it is
  // deleted.
  if (fsNumber) {
    *this -= fsNumber;
    fsNumber->Delete();
  }
  Board_DetachDelete(this, DirArrowShadow);
  Board_DetachDelete(this, DirArrow);
}

// Works once: a second call returns at once, but a call with a null model changes nothing and can
// be repeated later.
void BOARDDIRARROW::Init(JUX::OBJECT* model) {
  if (DirArrow || !model) return;
  // Shared by the arrow and its shadow.
  model->SetNodeFlags(JUX::NODEFLAG_MODELROOT);
  DirArrow = new JUX::OBJECT;
  *DirArrow += model;
  DirArrow->Transform.SetTranslation(0, 0, 2.0f);
  DirArrow->SetRender(0);
  *this += DirArrow;
  DirArrowShadow = new JUX::OBJECT;
  *DirArrowShadow += model;
  // The shadow is the same model squashed to a tenth of its height and coloured black.
  DirArrowShadow->Transform.SetScale(1, 1, 0.1f);
  DirArrowShadow->Transform.SetTranslation(0, 0, 1.0f);
  DirArrowShadow->SetColorScale(0, 0, 0, 1);
  DirArrowShadow->SetRender(0);
  *this += DirArrowShadow;
  static const char* const kChevrons[3] = {"BaseArrow", "MidArrow", "TopArrow"};
  for (int i = 0; i < 3; ++i) {
    // These point into the shared model, so a chevron's alpha shows in the arrow and its shadow
    // alike.
    objArrows[i] = Board_AsObject(model->FindName(kChevrons[i]));
    fltArrowAlphas[i] = 0.33f * i;
    fltArrowAlphaSpeeds[i] = -1.0f;
  }
  if (CL_GameInfo) fsNumber = CL_GameInfo->CreateShadowFontString(16, nullptr);
  if (fsNumber) {
    fsNumber->SetShadow(0, 0, 0, 0, 0);
    fsNumber->SetJustifyCenter();
    fsNumber->Transform.SetScale(0.35f);
    // Falls back to the arrow's origin when the model has no bead to place the number on.
    JUX::VECTOR3 at(0, 0, 0);
    if (JUX::OBJECT* bead = Board_AsObject(model->FindName("bead_rollnumber"))) at = bead->Transform.GetTranslation();
    fsNumber->Transform.SetTranslation(at.x, at.y, at.z + 1.5f);
    fsNumber->SetRender(0);
    *this += fsNumber;
  }
}

void BOARDDIRARROW::SetNumber(int n) {
  if (!fsNumber) return;
  // A negative number hides the text; 0 is a number like any other and is shown.
  if (n < 0) {
    fsNumber->SetRender(0);
    return;
  }
  fsNumber->Printf("\x0c<F3>%d", n);
  fsNumber->SetRender(1);
}

void BOARDDIRARROW::SetCharacterFromController(int player) {
  // Without CL_GameInfo the arrow takes the colour of character 0.
  const int ch = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : 0;
  const JUX::VECTOR3 c = GetCharacterColor(ch);
  SetColorScale(c.x, c.y, c.z, 1.0f);
}

void BOARDDIRARROW::SetState(DIRARROWSTATE s) {
  State = s;
  const bool shown = s != DIRARROWSTATE_NULL;
  if (DirArrow) DirArrow->SetRender(shown);
  if (DirArrowShadow) DirArrowShadow->SetRender(shown);
  // Leaving the animated state hides the number. Entering it doesn't bring one back, so SetNumber
  // has to be called again.
  if (s != DIRARROWSTATE_ANIMATED) SetNumber(-1);
}

void BOARDDIRARROW::Move(float dt) {
  if (State != DIRARROWSTATE_ANIMATED) {
    // At rest the base chevron stays half visible and the other two vanish.
    fltArrowAlphas[0] = 0.5f;
    fltArrowAlphas[1] = 0.0f;
    fltArrowAlphas[2] = 0.0f;
  } else {
    for (int i = 0; i < 3; ++i) {
      float& a = fltArrowAlphas[i];
      // Each alpha falls by 1 a second and wraps round: 0.05 less 0.1 gives -0.05, which becomes
      // 0.95, so the chevron flashes up and fades again.
      a += dt * fltArrowAlphaSpeeds[i];
      if (a >= 1.0f) a -= 1.0f;
      if (a < 0.0f) a += 1.0f;
    }
  }
  for (int i = 0; i < 3; ++i)
    if (objArrows[i]) objArrows[i]->SetColorScaleAlpha(fltArrowAlphas[i]);
  JUX::NODE::Move(dt);
}
