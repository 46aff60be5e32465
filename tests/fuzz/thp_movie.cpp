// Movie files from outside: any bytes as a movie on the disc must play or end
// cleanly, never read outside the file's frames nor stop the program; and any
// bytes as an audio block must decode or be refused within their size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Sdk/dvd.h"
#include "Sdk/platform.h"
#include "Sdk/thp.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"
#include "Vorl3d/Vorl3d/Tunables.h"

namespace {
int gFrames = 0;
// Long movies are cut short: what matters is that every frame met is handled.
int Cut(int) { return ++gFrames >= 12 ? 1 : 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    SdkOptions o;
    o.headless = true;
    SdkConfigure(o);
    __main();
    VORLMaxStreams = 8;
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
    return true;
  }();
  (void)started;
  std::vector<s16> pairs(2 * 2048);
  THPAudioDecode(pairs.data(), data, static_cast<u32>(size), 2048, 0);
  THPAudioDecode(pairs.data(), data, static_cast<u32>(size), 2048, THP_AUDIO_MONO);
  SdkDvdAddMemoryFile("movies/fuzz.thp", data, static_cast<u32>(size));
  gFrames = 0;
  char name[] = "movies/fuzz.thp";
  JUX::PlayVideo(name, Cut);
  return 0;
}
