// Ten minutes of game headless on the recording renderer: the title, the
// attract mode and its plays of four computer players, over and over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// The heap in use the run reported at its end; -1 when it did not say.
long HeapAtTheEnd(const testsupport::ProgramRun& run) {
  const std::string key = "heap in use ";
  size_t at = run.output.rfind(key);
  return at == std::string::npos ? -1 : std::strtol(run.output.c_str() + at + key.size(), nullptr, 10);
}

TEST(LongRun, TenMinutesOfGameEndWithTheHeapAtItsLevel) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "the sanitizer build routes the game heap to the system allocator, which counts nothing; its soak plays the long run";
#endif
  testsupport::ProgramRun ten = testsupport::RunZorvel({"--frames", "36000"});
  ASSERT_EQ(ten.status, 0) << ten.output;
  EXPECT_NE(ten.output.find("36000 frames"), std::string::npos) << ten.output;
  // Twice as long ends at the same level: what the attract cycle takes it gives
  // back. The two ends may fall in different scenes, which hold different
  // amounts, but a leak of every cycle would show twenty times over.
  testsupport::ProgramRun twenty = testsupport::RunZorvel({"--frames", "72000"});
  ASSERT_EQ(twenty.status, 0) << twenty.output;
  long a = HeapAtTheEnd(ten), b = HeapAtTheEnd(twenty);
  ASSERT_GT(a, 0) << ten.output;
  ASSERT_GT(b, 0) << twenty.output;
  EXPECT_LT(b - a, 1L << 20) << "heap after ten minutes " << a << ", after twenty " << b;
}

}  // namespace
