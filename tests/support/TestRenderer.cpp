// Which renderer a test program draws with: the recording renderer, which
// builds and checks every draw but rasterises nothing, unless the program's
// tests look at pixels (the folders listed in tests/CMakeLists.txt get OpenGL).
#include "Sdk/platform.h"

namespace {
const bool kChosen = [] {
  SdkOptions o = SdkGetOptions();
  o.recordingRenderer = !ZORVEL_TEST_LOOKS_AT_PIXELS;
  SdkConfigure(o);
  return true;
}();
}  // namespace
