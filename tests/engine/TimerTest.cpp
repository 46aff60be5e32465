/*
 * Checks the conversion of ticks to seconds, the elapsed-time helpers and the section profiler
 * against a clock that the tests move themselves. The suite starts the system, the video interface
 * and the timer before its first test. A test that needs time to pass waits for a retrace; between
 * waits the clock stands still, so readings can be compared for equality. The tick rate and the
 * profiler's tree are global, so a test that changes them restores or clears them before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Profiler.h"
#include "Vorl3d/Vorl3d/Timer.h"

namespace {

// The headless clock moves only at retraces; each wait moves it one field.
class Clock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Another suite in the same process may have started the system already. The headless option
    // is set before OSInit, so that the start sees it.
    if (!OSIsInitialized()) {
      SdkOptions options;
      options.headless = true;
      SdkConfigure(options);
      OSInit();
    }
    VIInit();
    JUX::TimerInit();
  }
  static unsigned long long FieldTicks() { return gTimerFrequency / VIGetFieldRate(); }
};

}  // namespace

TEST_F(Clock, ConversionsToSeconds) {
  EXPECT_EQ(gTimerFrequency, static_cast<unsigned long long>(OS_BUS_CLOCK >> 2));
  EXPECT_EQ(JUX::TimerToSeconds(gTimerFrequency), 1.0f);
  EXPECT_EQ(JUX::TimerToSeconds(0), 0.0f);
  EXPECT_NEAR(JUX::TimerToSeconds(gTimerFrequency / 4), 0.25f, 1e-6f);
  // Long spans go through whole seconds first and keep their fraction.
  const unsigned long long longSpan = gTimerFrequency * 100000ull + gTimerFrequency / 2;
  ASSERT_GE(longSpan, 0x80000000ull);
  // Exact equality is fair here: 100000.5 fits a float's 24-bit mantissa without rounding.
  EXPECT_EQ(JUX::TimerToSeconds(longSpan), 100000.5f);

  // Before the timer is started there is no rate: no division by zero.
  const unsigned long long saved = gTimerFrequency;
  gTimerFrequency = 0;
  // An EXPECT, not an ASSERT: a failure must still reach the next line, which restores the global
  // rate.
  EXPECT_EQ(JUX::TimerToSeconds(longSpan), 0.0f);
  gTimerFrequency = saved;
}

TEST_F(Clock, ElapsedFollowsTheClock) {
  unsigned long long last = 0;
  EXPECT_EQ(JUX::TimerGetElapsed(last, 1), 0ull);  // the first call only starts the clock
  EXPECT_EQ(last, JUX::TimerGet());
  EXPECT_NE(last, 0ull);

  VIWaitForRetrace();
  const unsigned long long before = last;
  const unsigned long long e = JUX::TimerGetElapsed(last, 0);
  EXPECT_GT(e, 0ull);
  EXPECT_EQ(last, before);  // no reset asked for
  EXPECT_EQ(JUX::TimerGetElapsed(last, 1), e);
  EXPECT_EQ(last, JUX::TimerGet());
  EXPECT_EQ(JUX::TimerGetElapsed(last, 1), 0ull);
}

TEST_F(Clock, IsElapsedNeedsMoreThanTheInterval) {
  unsigned long long last = JUX::TimerGet();
  VIWaitForRetrace();
  const unsigned long long passed = JUX::TimerGet() - last;
  const unsigned long long start = last;
  EXPECT_EQ(JUX::TimerIsElapsed(last, passed), 0);  // exactly the interval: not yet
  EXPECT_EQ(last, start);
  // One tick under the time passed is enough, and success also moves last up to now.
  EXPECT_EQ(JUX::TimerIsElapsed(last, passed - 1), 1);
  EXPECT_EQ(last, JUX::TimerGet());
}

TEST_F(Clock, ProfilerTimesNestedSections) {
  static const char kFrame[] = "Frame";
  static const char kDraw[] = "Draw";
  JUX::PROFILEMANAGER::Reset();
  JUX::PROFILENODE* root = JUX::PROFILEMANAGER::GetRoot();
  EXPECT_EQ(root->GetTotalCalls(), 1u);

  for (int frame = 0; frame < 2; ++frame) {
    JUX::PROFILEMANAGER::StartProfile(kFrame);
    JUX::PROFILEMANAGER::StartProfile(kDraw);
    VIWaitForRetrace();
    JUX::PROFILEMANAGER::StopProfile();
    JUX::PROFILEMANAGER::StartProfile(kFrame);  // recursion into the same section
    JUX::PROFILEMANAGER::StopProfile();
    JUX::PROFILEMANAGER::StopProfile();
  }
  EXPECT_EQ(JUX::PROFILEMANAGER::GetCurrentNode(), root);
  JUX::PROFILEMANAGER::StopProfile();  // one too many stays at the root
  EXPECT_EQ(JUX::PROFILEMANAGER::GetCurrentNode(), root);

  JUX::PROFILENODE* frameNode = root->GetChild();
  ASSERT_NE(frameNode, nullptr);
  // Compares addresses, not text, so the node must hold the very pointer StartProfile was given.
  EXPECT_EQ(frameNode->GetName(), kFrame);
  EXPECT_EQ(frameNode->GetSibling(), nullptr);
  // Two frames, each with one outer and one recursive start: 2 * 2 = 4 calls on a single node.
  EXPECT_EQ(frameNode->GetTotalCalls(), 4u);
  JUX::PROFILENODE* draw = frameNode->GetChild();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->GetTotalCalls(), 2u);
  EXPECT_GE(draw->GetMinTime(), 1ull);
  EXPECT_LE(draw->GetMinTime(), draw->GetMaxTime());
  EXPECT_EQ(frameNode->GetChildrenTotalTime(), draw->GetTotalTime());
  EXPECT_GE(frameNode->GetTotalTime(), draw->GetTotalTime());

  JUX::PROFILEITERATOR it(frameNode);
  int children = 0;
  for (it.First(); !it.IsDone(); it.Next()) ++children;
  EXPECT_EQ(children, 1);

  std::vector<std::string> lines;
  JUX::PROFILEMANAGER::DumpProfile([](const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(line);
  }, &lines, root, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"`+Frame", "`-  Draw"}));

  // Reset clears the figures but keeps the nodes, so draw can still be read. The minimum returns
  // to the largest value, which a first measurement can then undercut.
  JUX::PROFILEMANAGER::Reset();
  EXPECT_EQ(draw->GetTotalCalls(), 0u);
  EXPECT_EQ(draw->GetMinTime(), ~0ull);
  root->DeleteChildren();
}
