/*
 * Keeps matrices and colours in fixed storage, with Stack on the current top. Pushes beyond Max
 * share the spare entry and only raise Overflow; pops use that up before touching Count, which
 * never drops below 1.
 */
#include "Vorl3d/Vorl3d/MatrixStack.h"

namespace JUX {

namespace {
// Max is a u8, so a request for 300 becomes 255.
int ClampDepth(int n) { return n < 1 ? 1 : (n > 255 ? 255 : n); }
// Caller storage of n entries keeps its last one as the spare.
int StorageDepth(int n) { return n < 2 ? 1 : ClampDepth(n - 1); }
}  // namespace

MATRIXSTACK::MATRIXSTACK(int n) : PretendCount(0), Count(1), Max(static_cast<u8>(ClampDepth(n))), Owned(true) {
  Base = new MATRIX[Max + 1];
  Spare = Base + Max;
  Stack = Base;
  Stack->SetIdentity();
}

MATRIXSTACK::MATRIXSTACK(MATRIX* storage, int n)
    : PretendCount(0), Count(1), Max(static_cast<u8>(StorageDepth(n))), Owned(false) {
  Base = storage;
  // With n = 8, Max is 7 and the spare is entry 7. A single entry has to serve as both bottom and
  // spare.
  Spare = n < 2 ? Base : Base + Max;
  Stack = Base;
  Stack->SetIdentity();
}

MATRIXSTACK::~MATRIXSTACK() {
  if (Owned) delete[] Base;
}

MATRIX* MATRIXSTACK::StepUp() {
  if (Count < Max) {
    ++Count;
    return ++Stack;
  }
  // Past the capacity: the spare entry takes every deeper push.
  ++Overflow;
  Stack = Spare;
  return Stack;
}

void MATRIXSTACK::Pop() {
  if (Overflow > 0) {
    // Count stood still during the overflow, so it still locates the last real entry.
    if (--Overflow == 0) Stack = Base + (Count - 1);
    return;
  }
  if (Count > 1) {
    --Count;
    --Stack;
  }
}

void MATRIXSTACK::MakeEmpty() {
  Stack = Base;
  Count = 1;
  PretendCount = 0;
  Overflow = 0;
}

// Starts at all ones, so the first multiplied push yields its own colour.
VECTORSTACK::VECTORSTACK(int n) : Count(1), Max(static_cast<u8>(ClampDepth(n))), Owned(true) {
  Base = new VECTOR4[Max + 1];
  Spare = Base + Max;
  Stack = Base;
  *Stack = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

VECTORSTACK::VECTORSTACK(VECTOR4* storage, int n) : Count(1), Max(static_cast<u8>(StorageDepth(n))), Owned(false) {
  Base = storage;
  Spare = n < 2 ? Base : Base + Max;
  Stack = Base;
  *Stack = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

VECTORSTACK::~VECTORSTACK() {
  if (Owned) delete[] Base;
}

VECTOR4* VECTORSTACK::StepUp() {
  if (Count < Max) {
    ++Count;
    return ++Stack;
  }
  ++Overflow;
  Stack = Spare;
  return Stack;
}

void VECTORSTACK::Pop() {
  if (Overflow > 0) {
    if (--Overflow == 0) Stack = Base + (Count - 1);
    return;
  }
  if (Count > 1) {
    --Count;
    --Stack;
  }
}

// Resets the position only; the bottom entry keeps its value.
void VECTORSTACK::MakeEmpty() {
  Stack = Base;
  Count = 1;
  Overflow = 0;
}

}  // namespace JUX
