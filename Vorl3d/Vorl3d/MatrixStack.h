// Fixed-depth stacks of matrices and colours that the scene walks push onto.
// A push is one pointer step and at most one product, no allocation.
//
// Trees deeper than the stack are a content error, not something to crash on:
// pushes past the last entry all land in one spare entry at the end and are
// counted, so that the matching pops come back to the real entries intact.
#pragma once
#include <cstring>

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

  // New top = the current top * m (m applied first). Most nodes of a model
  // hold the identity: their product takes the same terms in the same order,
  // only without picking each of m's elements out first.
  void PushMultiply(const MATRIX& m) {
    const MATRIX& top = *Stack;
#if defined(__GNUC__)
    if (IsIdentityBits(m)) {
      IdentityProduct(*StepUp(), top);
      return;
    }
#endif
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

 private:
#if defined(__GNUC__)
  typedef float FLOAT4 __attribute__((vector_size(16)));
  typedef int INT4 __attribute__((vector_size(16)));
  // Whether m is the identity bit for bit (a negative zero is not a zero here:
  // its products differ in sign).
  static bool IsIdentityBits(const MATRIX& m) {
    INT4 r[4];
    std::memcpy(r, m.m, sizeof r);
    const int one = 0x3F800000;  // the bits of 1.0f
    const INT4 diff = (r[0] ^ INT4{one, 0, 0, 0}) | (r[1] ^ INT4{0, one, 0, 0}) | (r[2] ^ INT4{0, 0, one, 0}) |
                      (r[3] ^ INT4{0, 0, 0, one});
    return (diff[0] | diff[1] | diff[2] | diff[3]) == 0;
  }
  // ElementProduct(out, identity, b): row i is 1 * b[i] plus 0 * each other
  // row of b, summed in the product's order (so that a negative zero, an
  // infinity or a NaN in b comes out as the full product gives it).
  static void IdentityProduct(MATRIX& out, const MATRIX& b) {
    FLOAT4 br[4];
    std::memcpy(br, b.m, sizeof br);
    FLOAT4 one = {1.0f, 1.0f, 1.0f, 1.0f}, zero = {0.0f, 0.0f, 0.0f, 0.0f};
    // Kept opaque, so that 1 * x is multiplied as the product multiplies it.
    __asm__("" : "+x"(one), "+x"(zero));
    const FLOAT4 o0 = one * br[0], o1 = one * br[1], o2 = one * br[2], o3 = one * br[3];
    const FLOAT4 z0 = zero * br[0], z1 = zero * br[1], z2 = zero * br[2], z3 = zero * br[3];
    const FLOAT4 r[4] = {o0 + z1 + z2 + z3, z0 + o1 + z2 + z3, z0 + z1 + o2 + z3, z0 + z1 + z2 + o3};
    std::memcpy(static_cast<void*>(out.m), r, sizeof r);
  }
#endif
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
