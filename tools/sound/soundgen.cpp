// soundgen: writes a sound-sample or stream member of a generated signal, for
// building test archives and discs.
//
//   soundgen sample|stream SIGNAL [options] OUT
//   SIGNAL: tone HZ SECONDS | chord HZ1 HZ2 SECONDS | clicks PERIOD SECONDS | music SECONDS
//   options: --rate HZ (32000), --amp A (16000), --loop, --stereo,
//            --format adpcm|pcm16|pcm8 (samples only), --interleave BYTES (streams)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sound/SoundTool.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: soundgen sample|stream tone HZ S | chord HZ1 HZ2 S | clicks PERIOD S | music S\n"
               "       [--rate HZ] [--amp A] [--loop] [--stereo] [--format adpcm|pcm16|pcm8] [--interleave N] OUT\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::string kind = argv[1];
  if (kind != "sample" && kind != "stream") return Usage();
  std::string signal = argv[2];
  int i = 3;
  // Takes the next argument as a number and moves i past it. False when the arguments run out or
  // when text is left after the number, so 440x is refused.
  auto num = [&](double* out) {
    if (i >= argc) return false;
    char* end = nullptr;
    *out = std::strtod(argv[i++], &end);
    return end && !*end;
  };
  double a = 0, b = 0, c = 0;
  // Numbers to read after SIGNAL. An unknown signal gets 2 here, but the next line turns it away
  // before anything is read.
  int need = signal == "chord" ? 3 : signal == "music" ? 1 : 2;
  if (signal != "tone" && signal != "chord" && signal != "clicks" && signal != "music") return Usage();
  // The numbers fill a, b and c in command-line order, so the seconds land in b for tone and
  // clicks, in c for chord and in a for music.
  if (!num(&a) || (need > 1 && !num(&b)) || (need > 2 && !num(&c))) return Usage();
  int rate = 32000;
  double amp = 16000;
  bool loop = false, stereo = false;
  soundtool::Format format = soundtool::Format::Adpcm;
  uint32_t interleave = 4096;
  const char* out = nullptr;
  for (; i < argc; ++i) {
    std::string o = argv[i];
    if (o == "--rate" && i + 1 < argc) {
      rate = std::atoi(argv[++i]);
    } else if (o == "--amp" && i + 1 < argc) {
      amp = std::atof(argv[++i]);
    } else if (o == "--loop") {
      loop = true;
    } else if (o == "--stereo") {
      stereo = true;
    } else if (o == "--interleave" && i + 1 < argc) {
      interleave = static_cast<uint32_t>(std::atoi(argv[++i]));
    } else if (o == "--format" && i + 1 < argc) {
      std::string f = argv[++i];
      format = f == "pcm16" ? soundtool::Format::Pcm16 : f == "pcm8" ? soundtool::Format::Pcm8 : soundtool::Format::Adpcm;
    } else if (!out && o[0] != '-') {
      // The one argument without a dash is the output path. A second one, an unknown option, or an
      // option whose value is absent at the end of the line gets the usage text.
      out = argv[i];
    } else {
      return Usage();
    }
  }
  if (!out || rate <= 0) return Usage();
  std::vector<int16_t> pcm;
  if (signal == "tone") pcm = soundtool::Tone(a, b, rate, amp);
  if (signal == "chord") pcm = soundtool::Chord(a, b, c, rate, amp);
  if (signal == "clicks") pcm = soundtool::Clicks(a, b, rate, amp);
  if (signal == "music") pcm = soundtool::Music(a, rate, amp);
  if (pcm.size() < 2) return Usage();
  std::vector<std::vector<int16_t>> channels = {pcm};
  // The second channel gets a signal of its own at half the amplitude. Its length is handed over
  // in seconds worked out from the first: 64000 samples at 32000 Hz give 2.0.
  if (stereo) channels.push_back(soundtool::Music(static_cast<double>(pcm.size()) / rate, rate, amp * 0.5, 2));
  std::vector<uint8_t> bytes;
  if (kind == "sample") {
    soundtool::SampleOptions o;
    o.format = format;
    o.rate = rate;
    o.loop = loop;
    bytes = soundtool::WriteSoundSample(channels, o);
  } else {
    soundtool::StreamOptions o;
    o.rate = rate;
    o.loop = loop;
    o.interleave = interleave;
    bytes = soundtool::WriteStream(channels, o).bytes;
  }
  FILE* f = std::fopen(out, "wb");
  // The tests run in order and stop at the first failure. fclose counts too, because buffered
  // bytes may reach the disk only then.
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", out);
    return 1;
  }
  return 0;
}
