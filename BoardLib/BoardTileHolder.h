// The holder of one piece of the board's fixed scenery (a tile, a piece of
// the ship's railing, a patch of ocean, a square's ring cursor). Most of
// them lie outside the view at any time, and the walk would still multiply
// every matrix in them and test every mesh against the view only to draw
// none: the holder measures what it holds once, as a sphere, and skips its
// subtree when that sphere is wholly outside one side of the view. It skips
// only what the walk would have left undrawn and leaves nothing behind that
// a later node reads, so every frame draws what it drew before. What it
// measured moves on its own in no way either, so the Move walk does not go
// down into it. A sphere wholly inside the view is walked with the view's
// sides off: each mesh in it would find itself inside them anyway.
#pragma once

#include <cstdint>

#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class BOARDTILEGROUP;
struct BOARDVIEWSIDES;  // the view's sides in a parent's frame

class BOARDTILEHOLDER : public JUX::OBJECT {
 public:
  void Move(float UpdateDelta) override;
  void Render(unsigned int rflags) override;

  // The holder of a square's ring cursor: the walk goes on after it at the
  // square's next node, or after the square (which sets its own first: see
  // BoardSquare.cpp), so it may be skipped with nothing after it.
  void SetEndsItsSquare(bool on) { EndsItsSquare = on; }

  // Off: every holder walks its subtree, and so does every empty square
  // (tests compare the two).
  static bool CullingOn;

  // Where the measured sphere lies: wholly outside one side of the view (and
  // skipped), wholly inside all four, or neither (or not known).
  enum VIEWPLACE { VIEWPLACE_UNKNOWN, VIEWPLACE_OUTSIDE, VIEWPLACE_INSIDE };

 private:
  friend class BOARDTILEGROUP;
  // Whether the node the walk meets next sets its world matrix first (or is
  // skipped on the same terms), so that skipping what comes before it leaves
  // nothing behind that anyone reads.
  static bool SetsItsOwnFirst(const JUX::NODE* next);
  void Place() const;

  // Measures the subtree as it stands now; a subtree the sphere cannot stand
  // for (skinned, animated, a bone, a billboard, a world matrix someone reads,
  // a node class of the game's own) is never skipped.
  void Measure();
  VIEWPLACE PlaceInView(unsigned int rflags) const;
  VIEWPLACE PlaceAmong(const BOARDVIEWSIDES& sides, const JUX::VECTOR3& centre, float stretch) const;
  void RenderHeld(unsigned int rflags, const BOARDVIEWSIDES* sides);
  void RenderInside(unsigned int rflags, bool inside);
  // Holding just what was measured, and that measured as bounded.
  bool HoldsMeasured() const { return Bounded && ChildNode && ChildNode == MeasuredChild && !ChildNode->SiblingNode; }

  JUX::NODE* MeasuredChild = nullptr;  // the child list measured: its only child (null: not measured)
  bool Bounded = false;
  JUX::VECTOR3 Centre = JUX::VECTOR3(0, 0, 0);  // the holder's own frame
  float Radius = 0.0f;
  // The sphere's centre and the stretch of the holder's matrix, kept with
  // the matrix they were worked out for (mutable: a cache of the test).
  mutable JUX::MATRIX PlacedFor;
  mutable JUX::VECTOR3 PlacedCentre = JUX::VECTOR3(0, 0, 0);
  mutable float PlacedStretch = 0.0f;
  mutable bool PlacedValid = false;
  // Moves on whenever the holder is measured or placed anew.
  mutable unsigned PlacedSerial = 0;
  // Set by the group for its last holder during the group's walk only.
  const JUX::NODE* FollowedBy = nullptr;
  bool EndsItsSquare = false;
};

// A run of holders next to one another under one parent (a block of tiles,
// a strip of ocean), in the order they were drawn in: the group keeps a box
// round their spheres and skips them all at once while it lies wholly
// outside one side of the view. It is no transform node, so the holders
// stand in their parent's frame as before. `Parent` is the node it hangs
// under: the walk goes on there after the group's last holder.
class BOARDTILEGROUP : public JUX::NODE {
 public:
  explicit BOARDTILEGROUP(const JUX::NODE* parent) : Parent(parent) {}
  void Render(unsigned int rflags) override;

 private:
  bool Check();
  BOARDTILEHOLDER::VIEWPLACE PlaceInView(const BOARDVIEWSIDES& sides) const;

  const JUX::NODE* Parent;
  bool BoxValid = false;
  uintptr_t Signature = 0;
  unsigned long long Serials = 0;
  JUX::VECTOR3 Centre = JUX::VECTOR3(0, 0, 0);
  JUX::VECTOR3 Extent = JUX::VECTOR3(0, 0, 0);
};
