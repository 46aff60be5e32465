#include "Main/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* ZorvelDefaultDisc() {
#ifdef ZORVEL_DEFAULT_DISC
  return ZORVEL_DEFAULT_DISC;
#else
  return "disc";
#endif
}

namespace {
ZorvelOptions gOptions;

bool ParseLong(const char* text, long* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 0) return false;
  *out = v;
  return true;
}
}  // namespace

bool ParseCommandLine(int argc, char** argv, ZorvelOptions* out) {
  ZorvelOptions o;
  o.disc = ZorvelDefaultDisc();
  o.argc = argc;
  o.argv = argv;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zorvel: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    if (!std::strcmp(a, "--headless")) {
      o.headless = true;
      o.headlessGiven = true;
    } else if (!std::strcmp(a, "--frames")) {
      const char* v = value(a);
      if (!v || !ParseLong(v, &o.frames)) {
        std::fprintf(stderr, "zorvel: --frames wants a count of frames\n");
        return false;
      }
    } else if (!std::strcmp(a, "--tv")) {
      const char* v = value(a);
      if (!v) return false;
      if (std::strcmp(v, "ntsc") && std::strcmp(v, "pal") && std::strcmp(v, "mpal")) {
        std::fprintf(stderr, "zorvel: --tv is ntsc, pal or mpal\n");
        return false;
      }
      o.tv = v;
    } else if (!std::strcmp(a, "--pad-script")) {
      if (!(o.padScript = value(a))) return false;
    } else if (!std::strcmp(a, "--card")) {
      if (!(o.cardDir = value(a))) return false;
      if (!*o.cardDir) {
        std::fprintf(stderr, "zorvel: --card wants a folder\n");
        return false;
      }
    } else if (!std::strcmp(a, "--audio-out")) {
      const char* v = value(a);
      if (!v || !*v) return false;
      o.audioOut = v;
    } else if (!std::strcmp(a, "--disc")) {
      const char* v = value(a);
      if (!v || !*v) return false;
      o.disc = v;
    } else if (!std::strcmp(a, "--memory-report")) {
      o.memoryReport = true;
    } else if (!std::strcmp(a, "--screenshot")) {
      const char* v = value(a);
      if (!v || !*v) return false;
      o.screenshot = v;
    } else {
      std::fprintf(stderr, "zorvel: unknown argument %s\n", a);
      std::fprintf(stderr,
                   "usage: zorvel [--headless] [--frames N] [--tv ntsc|pal|mpal] [--disc DIR] [--screenshot FILE] [--audio-out FILE] [--pad-script FILE] "
                   "[--card DIR] [--memory-report]\n");
      return false;
    }
  }
  *out = o;
  return true;
}

const ZorvelOptions& GetZorvelOptions() { return gOptions; }
void SetZorvelOptions(const ZorvelOptions& options) { gOptions = options; }
