// Ten minutes of game headless on the recording renderer: the title, the
// attract mode and its plays of four computer players, over and over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// The heap in use the run reported at its last return to the title; -1 when
// it never came back there.
long HeapAtTheLastTitle(const testsupport::ProgramRun& run) {
  const std::string title = "memory at the title after ", key = "heap in use ";
  const size_t line = run.output.rfind(title);
  if (line == std::string::npos) return -1;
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
  // Twice as long comes back to the title with the same heap: what the
  // attract cycle takes it gives back. The level is read at the title, where
  // both runs stand in the same scene (at their ends they may be in different
  // minigames, which hold a few megabytes apart), so it is the same to the
  // byte, and a leak of any cycle would show.
  testsupport::ProgramRun twenty = testsupport::RunZorvel({"--frames", "72000", "--memory-report"});
  ASSERT_EQ(twenty.status, 0) << twenty.output;
  long a = HeapAtTheLastTitle(ten), b = HeapAtTheLastTitle(twenty);
  ASSERT_GT(a, 0) << ten.output;
  ASSERT_GT(b, 0) << twenty.output;
  EXPECT_EQ(b, a) << "heap at the title after ten minutes " << a << ", after twenty " << b;
}

}  // namespace
