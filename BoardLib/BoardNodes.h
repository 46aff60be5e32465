// Small scene-tree helpers the board's objects share.
#pragma once

#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Object.h"

// The node as a transform object, null when it is none.
inline JUX::OBJECT* Board_AsObject(JUX::NODE* n) {
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}
inline JUX::ANIMCONTROL* Board_AsAnimControl(JUX::NODE* n) {
  return static_cast<JUX::ANIMCONTROL*>(JUX::NODE::_DynamicCast(n, &JUX::ANIMCONTROL::m_RTTI));
}

// Detaches the node from its parent (when given), deletes it once nothing
// holds it, and clears the pointer.
template <class T>
void Board_DetachDelete(JUX::NODE* parent, T*& node) {
  if (!node) return;
  if (parent) *parent -= node;
  node->Delete();
  node = nullptr;
}
