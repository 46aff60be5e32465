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

class MATRIXSTACK {
 public:
  MATRIX* Stack;    // the current top
  u8 PretendCount;  // entries hidden by PretendEmpty
  u8 Count;         // entries in use; 1 after construction
  u8 Max;           // capacity

  explicit MATRIXSTACK(int n);
  MATRIXSTACK(MATRIX* storage, int n);  // over caller storage of n matrices; the last is the spare
  ~MATRIXSTACK();
  MATRIXSTACK(const MATRIXSTACK&) = delete;
  MATRIXSTACK& operator=(const MATRIXSTACK&) = delete;

  MATRIX* Top() { return Stack; }
  const MATRIX* Top() const { return Stack; }
  void Push(const MATRIX& m) {
    MATRIX v = m;
    *StepUp() = v;
  }
  // New top = the current top * m (m applied first).
  void PushMultiply(const MATRIX& m) {
    MATRIX v = *Stack * m;
    *StepUp() = v;
  }
  void Pop();
  int GetCount() const { return Count - PretendCount; }
  int IsEmpty() const { return GetCount() <= 1; }
  void MakeEmpty();
  void PretendEmpty() { PretendCount = static_cast<u8>(Count - 1); }
  void StopPretending() { PretendCount = 0; }
  int GetOverflow() const { return Overflow; }

 private:
  MATRIX* StepUp();
  MATRIX* Base;
  MATRIX* Spare;
  int Overflow = 0;
  bool Owned;
};

class VECTORSTACK {
 public:
  VECTOR4* Stack;  // the current top
  u8 Count;        // entries in use; 1 after construction
  u8 Max;          // capacity

  explicit VECTORSTACK(int n);
  VECTORSTACK(VECTOR4* storage, int n);  // over caller storage of n entries; the last is the spare
  ~VECTORSTACK();
  VECTORSTACK(const VECTORSTACK&) = delete;
  VECTORSTACK& operator=(const VECTORSTACK&) = delete;

  VECTOR4* Top() { return Stack; }
  const VECTOR4* Top() const { return Stack; }
  void Push(const VECTOR4& v) {
    VECTOR4 c = v;
    *StepUp() = c;
  }
  // New top = the current top times v, component by component.
  void PushMultiply(const VECTOR4& v) {
    VECTOR4 c = *Stack * v;
    *StepUp() = c;
  }
  void Pop();
  int GetCount() const { return Count; }
  int IsEmpty() const { return Count <= 1; }
  void MakeEmpty();
  int GetOverflow() const { return Overflow; }

 private:
  VECTOR4* StepUp();
  VECTOR4* Base;
  VECTOR4* Spare;
  int Overflow = 0;
  bool Owned;
};

}  // namespace JUX
