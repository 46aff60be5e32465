// Hand-made run-time type records. Every engine class has one static record
// m_RTTI naming the class and its base; GetRTTI answers the record of the most
// derived engine class. Game classes add no records of their own, so these
// casts tell engine classes apart only.
#pragma once
#include "Sdk/os.h"

namespace JUX {

struct RTTI {
  const char* ClassName;
  const RTTI* BaseClass;  // null for a root class
};

// Whether rtti is the record itself or one of its bases.
inline int RttiDerivesFrom(const RTTI* record, const RTTI* rtti) {
  for (const RTTI* r = record; r; r = r->BaseClass) {
    if (r == rtti) return 1;
  }
  return 0;
}

// The object as T when it is a T or derives from it; null otherwise, and for a
// null object.
template <class T, class U>
T* DynamicCast(U* object) {
  if (!object || !RttiDerivesFrom(object->GetRTTI(), &T::m_RTTI)) return nullptr;
  return static_cast<T*>(object);
}

// The checked down-cast: a wrong class (or a null object) is a program fault,
// so the program stops here rather than run on with a bad pointer.
template <class T, class U>
T* CheckedCast(U* object) {
  T* result = DynamicCast<T>(object);
  if (!result) {
    OSPanic(__FILE__, __LINE__, "checked cast to %s failed on %s\n", T::m_RTTI.ClassName,
            object ? object->GetRTTI()->ClassName : "a null object");
  }
  return result;
}

}  // namespace JUX
