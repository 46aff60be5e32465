// Ten minutes of game headless on the recording renderer: the title, the
// attract mode and its plays of four computer players, over and over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// The heap in use the run reported at its last return to the title (the
// memory report's line); -1 when it did not say.
long HeapAtTheLastTitle(const testsupport::ProgramRun& run) {
  const size_t line = run.output.rfind("memory at the title after ");
  if (line == std::string::npos) return -1;
  const std::string key = "heap in use ";
  const size_t at = run.output.find(key, line);
  return at == std::string::npos ? -1 : std::strtol(run.output.c_str() + at + key.size(), nullptr, 10);
}

TEST(LongRun, TenMinutesOfGameEndWithTheHeapAtItsLevel) {
#ifdef ZORVEL_SYSTEM_HEAP
  GTEST_SKIP() << "the sanitizer build routes the game heap to the system allocator, which counts nothing; its soak plays the long run";
#endif
  testsupport::ProgramRun ten = testsupport::RunZorvel({"--frames", "36000", "--memory-report"});
  ASSERT_EQ(ten.status, 0) << ten.output;
  EXPECT_NE(ten.output.find("36000 frames"), std::string::npos) << ten.output;
  // Twice as long comes back to the title at the same level: what the attract
  // cycle takes it gives back. The heap is read at the title, the one scene
  // both runs return to, since the runs' last frames fall in whichever
  // minigames the shuffle gave, which hold different amounts; a leak of every
  // cycle would show twenty times over.
  testsupport::ProgramRun twenty = testsupport::RunZorvel({"--frames", "72000", "--memory-report"});
  ASSERT_EQ(twenty.status, 0) << twenty.output;
  long a = HeapAtTheLastTitle(ten), b = HeapAtTheLastTitle(twenty);
  ASSERT_GT(a, 0) << ten.output;
  ASSERT_GT(b, 0) << twenty.output;
  EXPECT_LT(b - a, 1L << 20) << "heap at the title after ten minutes " << a << ", after twenty " << b;
}

}  // namespace
