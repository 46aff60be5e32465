// What every test program starts on: the recording renderer (a fixture that
// looks at pixels asks for OpenGL: tests/support/Renderer.h), and no capture
// of the audio played (a fixture that reads it keeps a
// testsupport::AudioCapture: tests/support/AudioCapture.h), so that a test
// pays only for what it looks at.
#include <gtest/gtest.h>

#include "Sdk/ai.h"
#include "Sdk/platform.h"
#include "tests/support/Renderer.h"

namespace {

// Each suite starts on the recording renderer, whatever the suite before it
// in the process drew with.
class RecordingForEachSuite : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { testsupport::DrawWithRecording(); }
};

const bool kChosen = [] {
  SdkOptions o = SdkGetOptions();
  o.recordingRenderer = true;
  SdkConfigure(o);
  SdkAudioSetCaptureEnabled(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RecordingForEachSuite);
  return true;
}();

}  // namespace
