// Fixed-depth stacks of matrices and colours that the scene walks push onto.
// A push is one pointer step and at most one product, no allocation.
//
// Trees deeper than the stack are a content error, not something to crash on:
// pushes past the last entry all land in one spare entry at the end and are
// counted, so that the matching pops come back to the real entries intact.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

// The storage and stepping both stacks share.
template <typename T>
class FIXEDSTACK {
 public:
  T* Stack;  // the current top
  u8 Count;  // entries in use; 1 after construction
  u8 Max;    // capacity

  FIXEDSTACK(const FIXEDSTACK&) = delete;
  FIXEDSTACK& operator=(const FIXEDSTACK&) = delete;

  T* Top() { return Stack; }
  const T* Top() const { return Stack; }
  void Push(const T& value) {
    T v = value;
    *StepUp() = v;
  }
  void Pop() {
    if (Overflow > 0) {
      if (--Overflow == 0) Stack = Base + (Count - 1);
      return;
    }
    if (Count > 1) {
      --Count;
      --Stack;
    }
  }
  int GetOverflow() const { return Overflow; }

 protected:
  static int ClampDepth(int n) { return n < 1 ? 1 : (n > 255 ? 255 : n); }

  // Owned storage of n entries plus the spare.
  FIXEDSTACK(int n, const T& first) : Count(1), Max(static_cast<u8>(ClampDepth(n))), Owned(true) {
    Base = new T[Max + 1];
    Spare = Base + Max;
    Stack = Base;
    *Stack = first;
  }
  // Caller storage of n entries keeps its last one as the spare.
  FIXEDSTACK(T* storage, int n, const T& first)
      : Count(1), Max(static_cast<u8>(n < 2 ? 1 : ClampDepth(n - 1))), Owned(false) {
    Base = storage;
    Spare = n < 2 ? Base : Base + Max;
    Stack = Base;
    *Stack = first;
  }
  ~FIXEDSTACK() {
    if (Owned) delete[] Base;
  }

  T* StepUp() {
    if (Count < Max) {
      ++Count;
      return ++Stack;
    }
    // Past the capacity: the spare entry takes every deeper push.
    ++Overflow;
    Stack = Spare;
    return Stack;
  }
  void Reset() {
    Stack = Base;
    Count = 1;
    Overflow = 0;
  }

 private:
  T* Base;
  T* Spare;
  int Overflow = 0;
  bool Owned;
};

class MATRIXSTACK : public FIXEDSTACK<MATRIX> {
 public:
  u8 PretendCount = 0;  // entries hidden by PretendEmpty

  explicit MATRIXSTACK(int n) : FIXEDSTACK(n, MATRIX::Identity()) {}
  // Over caller storage of n matrices; the last is the spare.
  MATRIXSTACK(MATRIX* storage, int n) : FIXEDSTACK(storage, n, MATRIX::Identity()) {}

  // New top = the current top * m (m applied first).
  void PushMultiply(const MATRIX& m) {
    const MATRIX& top = *Stack;
    ElementProduct(*StepUp(), m, top);
  }
  int GetCount() const { return Count - PretendCount; }
  int IsEmpty() const { return GetCount() <= 1; }
  void MakeEmpty() {
    Reset();
    PretendCount = 0;
  }
  void PretendEmpty() { PretendCount = static_cast<u8>(Count - 1); }
  void StopPretending() { PretendCount = 0; }
};

class VECTORSTACK : public FIXEDSTACK<VECTOR4> {
 public:
  explicit VECTORSTACK(int n) : FIXEDSTACK(n, VECTOR4(1.0f, 1.0f, 1.0f, 1.0f)) {}
  // Over caller storage of n entries; the last is the spare.
  VECTORSTACK(VECTOR4* storage, int n) : FIXEDSTACK(storage, n, VECTOR4(1.0f, 1.0f, 1.0f, 1.0f)) {}

  // New top = the current top times v, component by component.
  void PushMultiply(const VECTOR4& v) {
    VECTOR4 c = *Stack * v;
    *StepUp() = c;
  }
  int GetCount() const { return Count; }
  int IsEmpty() const { return Count <= 1; }
  void MakeEmpty() { Reset(); }
};

}  // namespace JUX
