// Small scene-tree helpers the board's objects share.
#pragma once

#include "CommonLib/CL_FileLoader.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"

// The node as a transform object, null when it is none.
inline JUX::OBJECT* Board_AsObject(JUX::NODE* n) {
  return static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(n, &JUX::OBJECT::m_RTTI));
}
// A member of a board archive as a transform object; a member that cannot be
// had is named once and left out (null).
inline JUX::OBJECT* Board_LoadObject(JUX::VORLLib* lib, int member) {
  if (!lib) return nullptr;
  JUX::OBJECT* o = Board_AsObject(JUX::LoadObjectFromVorl(lib, member, 1));
  if (!o) ReportMissingMember(lib, member, "board");
  return o;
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
