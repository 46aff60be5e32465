// Small scene-tree helpers the board's objects share.
#pragma once

#include "CommonLib/CL_FileLoader.h"
#include <typeinfo>

#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/Mesh.h"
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

// Whether the Move walk of the node and all under it does nothing: each of
// them of an engine class that only passes the walk on to its children (a
// class of the game's own, or an emitter, may do anything in it).
inline bool Board_MovesNothing(const JUX::NODE* n) {
  for (; n; n = n->SiblingNode) {
    const std::type_info& t = typeid(*n);
    if (t != typeid(JUX::OBJECT) && t != typeid(JUX::MESH) && t != typeid(JUX::NODE) && t != typeid(JUX::BBOX) &&
        t != typeid(JUX::ANIMCONTROL))
      return false;
    if (!Board_MovesNothing(n->ChildNode)) return false;
  }
  return true;
}
