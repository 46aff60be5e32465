// The desktop pads' press latch. The host reports key and button downs as
// events, but the game reads its pads once a frame: a tap that goes down and
// up between two reads (a slow frame, a loaded machine) would never be seen
// in the state the read takes. Every down seen in the events counts as held
// for at least the next read, and the release comes on the read after; two
// taps between two reads come as two presses on successive reads. Internal
// to Sdk/.
#pragma once
#include "Sdk/types.h"

template <int N>
class SdkPressLatch {
 public:
  // A down of input i seen in the host's events (not a key repeat).
  void Down(int i) {
    if (i >= 0 && i < N && pending_[i] < kMaxPending) ++pending_[i];
  }
  // What one read reports for input i, given whether the host holds it now.
  // Called once per input and read.
  bool Read(int i, bool held) {
    if (i < 0 || i >= N) return held;
    bool down = held;
    if (pending_[i] > 0) {
      // A press still to deliver after one already reported needs a read
      // of release between them, or the game would see one long hold.
      down = !reported_[i];
      if (down) --pending_[i];
    }
    reported_[i] = down;
    return down;
  }
  void Clear() {
    for (int i = 0; i < N; ++i) pending_[i] = 0, reported_[i] = false;
  }

 private:
  // More taps than this between two reads are one burst, not a queue.
  static constexpr u8 kMaxPending = 4;
  u8 pending_[N] = {};
  bool reported_[N] = {};
};
