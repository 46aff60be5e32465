/*
 * Turns argv into a ZorvelOptions through one table whose rows pair an option's name and help text
 * with the setter that checks and stores its value; the parser, the usage line and the help all
 * walk that table. Parsing fills a local copy and hands it out only when every argument was
 * accepted, and the caller then publishes it with SetZorvelOptions. Path options keep pointers
 * into argv, so those strings must outlive the options. The settings-file functions stand apart:
 * one builds the file's path, the other copies a disc path from it into the caller's buffer.
 */
#include "Main/CommandLine.h"

#include "Sdk/gx_present.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* ZorvelDefaultDisc() {
#ifdef ZORVEL_DEFAULT_DISC
  return ZORVEL_DEFAULT_DISC;
#else
  return "disc";
#endif
}

const char* ZorvelVersion() { return "0.1.0"; }

namespace {
// Holds the field defaults, a null disc among them, until SetZorvelOptions replaces it.
ZorvelOptions gOptions;

// A count: decimal digits only (no sign, no spaces), no larger than a long.
bool ParseLong(const char* text, long* out) {
  // The digit loop passes an empty string and strtol would read it as 0, so it is refused here.
  if (!*text) return false;
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  // strtol sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Twenty nines are all digits yet exceed a 64-bit long: strtol clamps the result and sets
  // ERANGE, and out stays untouched.
  if (errno == ERANGE || *end) return false;
  *out = v;
  return true;
}

// The table's own word that v names, or null: the options keep the table's
// words, which outlive any command line.
const char* OneOf(const char* v, const char* const* words) {
  // The walk stops at the null entry, so every word table must end with one.
  for (; *words; ++words) {
    if (!std::strcmp(v, *words)) return *words;
  }
  return nullptr;
}

// An option's value is checked by its setter, which says what is wrong (null:
// the value is taken).
using Setter = const char* (*)(ZorvelOptions& o, const char* value);

// A non-null value text does double duty: it is printed as the placeholder and makes the parser
// consume the next argument. A flag's setter receives null.
struct Option {
  const char* name;
  const char* value;  // the value's placeholder in the help; null: a flag
  const char* help;
  Setter set;
};

const char* const kTvs[] = {"ntsc", "pal", "mpal", nullptr};
const char* const kRenderers[] = {"gl", "recording", nullptr};

// A value that names a file or a folder: an empty one is refused with what.
const char* TakePath(const char*& field, const char* v, const char* what) {
  // On refusal field keeps its old value; otherwise it holds the pointer itself, not a copy.
  if (!*v) return what;
  field = v;
  return nullptr;
}

const Option kOptions[] = {
    {"--help", nullptr, "print this list of options and exit",
     [](ZorvelOptions& o, const char*) -> const char* { return o.action = ZORVEL_HELP, nullptr; }},
    {"--version", nullptr, "print the program's name and version and exit",
     [](ZorvelOptions& o, const char*) -> const char* {
       // --help wins in either order: its setter overwrites the action, while this one only
       // changes a plain run.
       if (o.action == ZORVEL_RUN) o.action = ZORVEL_VERSION;
       return nullptr;
     }},
    {"--headless", nullptr, "no window: a virtual clock, scripted pads, deterministic",
     [](ZorvelOptions& o, const char*) -> const char* { return o.headless = o.headlessGiven = true, nullptr; }},
    {"--frames", "N", "stop after N frames of the frame loop and exit 0",
     [](ZorvelOptions& o, const char* v) { return ParseLong(v, &o.frames) ? nullptr : "--frames wants a count of frames"; }},
    {"--tv", "ntsc|pal|mpal", "the television format (NTSC default; PAL runs at 50 fields a second)",
     [](ZorvelOptions& o, const char* v) {
       const char* word = OneOf(v, kTvs);
       return word ? (o.tv = word, nullptr) : "--tv is ntsc, pal or mpal";
     }},
    {"--renderer", "gl|recording",
     "headless: gl draws the pictures (the default with --screenshot); recording builds and checks every draw "
     "but draws nothing (the default without)",
     [](ZorvelOptions& o, const char* v) {
       const char* word = OneOf(v, kRenderers);
       return word ? (o.renderer = word, nullptr) : "--renderer is gl or recording";
     }},
    {"--disc", "PATH",
     "the game disc: a folder, or a disc image file of the console (.iso, .gcm, .ciso) (default: the disc the "
     "settings file names, else the test disc the build writes)",
     [](ZorvelOptions& o, const char* v) {
       // Tells the early start-up to leave the settings file's disc alone.
       o.discGiven = true;
       return TakePath(o.disc, v, "--disc wants a folder or a disc image file");
     }},
    {"--card", "DIR", "the folder that is memory-card slot A",
     [](ZorvelOptions& o, const char* v) { return TakePath(o.cardDir, v, "--card wants a folder"); }},
    {"--pad-script", "FILE", "headless: what the pads, the reset button and the card do, field by field",
     [](ZorvelOptions& o, const char* v) { return TakePath(o.padScript, v, "--pad-script wants a file"); }},
    {"--screenshot", "FILE", "when the program ends, write the last frame shown as a 640 x 480 PNG",
     [](ZorvelOptions& o, const char* v) -> const char* {
       // The folder is tested while parsing because this picture is written only when the run
       // ends.
       if (const char* bad = TakePath(o.screenshot, v, "--screenshot wants a file")) return bad;
       return SdkScreenshotFolderUsable(v) ? nullptr : "--screenshot names a folder that is missing or cannot be written";
     }},
    {"--screenshots-at", "N,N,...",
     "with --screenshot FILE: also write the frame shown at each of these frames of the loop, as FILE-N.png",
     [](ZorvelOptions& o, const char* v) -> const char* {
       for (const char* c = v; *c; ++c)
         if ((*c < '0' || *c > '9') && *c != ',') return "--screenshots-at wants frame counts joined by commas";
       // An empty list passes the character loop, so it needs its own test.
       if (!*v) return "--screenshots-at wants frame counts joined by commas";
       o.screenshotsAt = v;
       return nullptr;
     }},
    {"--audio-out", "FILE", "when the program ends, write every audio sample played as a WAV file",
     [](ZorvelOptions& o, const char* v) { return TakePath(o.audioOut, v, "--audio-out wants a file"); }},
    {"--memory-report", nullptr, "print the heap in use and the resident memory at each return to the title",
     [](ZorvelOptions& o, const char*) -> const char* { return o.memoryReport = true, nullptr; }},
};

void PrintUsage(FILE* to) {
  std::fprintf(to, "usage: zorvel");
  for (const Option& opt : kOptions) {
    if (opt.value) std::fprintf(to, " [%s %s]", opt.name, opt.value);
    else std::fprintf(to, " [%s]", opt.name);
  }
  std::fprintf(to, "\n");
}

bool Refuse(FILE* err, const char* what, const char* arg) {
  if (arg) std::fprintf(err, "zorvel: %s %s\n", what, arg);
  else std::fprintf(err, "zorvel: %s\n", what);
  PrintUsage(err);
  return false;
}

// Options that each parse but do not go together.
const char* Conflict(const ZorvelOptions& o) {
  // A null renderer is no conflict: with --screenshot the default is already gl.
  bool recording = o.renderer && !std::strcmp(o.renderer, "recording");
  if (recording && o.screenshot) return "--screenshot needs the gl renderer: the recording renderer draws no picture";
  if (o.screenshotsAt && !o.screenshot) return "--screenshots-at needs --screenshot FILE to name its pictures";
  return nullptr;
}
}  // namespace

bool ParseCommandLine(int argc, char** argv, ZorvelOptions* out, FILE* err) {
  ZorvelOptions o;
  // Set before the loop so that --disc can replace it; discGiven stays false for the default.
  o.disc = ZorvelDefaultDisc();
  o.argc = argc;
  o.argv = argv;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const Option* opt = nullptr;
    for (const Option& candidate : kOptions) {
      // The whole argument must match, so "--frames=10" is an unknown option; the value has to be
      // a separate argument.
      if (!std::strcmp(a, candidate.name)) opt = &candidate;
    }
    if (!opt) return Refuse(err, "unknown option", a);
    const char* value = nullptr;
    if (opt->value) {
      if (i + 1 >= argc) return Refuse(err, "needs a value:", a);
      // The next argument is the value even if it starts with dashes, and the increment keeps the
      // loop from reading it again as an option.
      value = argv[++i];
    }
    // Setters overwrite, so the last of a repeated option wins.
    if (const char* wrong = opt->set(o, value)) return Refuse(err, wrong, nullptr);
  }
  // Help and version start no run, so options that clash do not stop them; a bad value still does.
  if (o.action == ZORVEL_RUN) {
    if (const char* wrong = Conflict(o)) return Refuse(err, wrong, nullptr);
  }
  *out = o;
  return true;
}

void PrintCommandLineHelp(FILE* to) {
  std::fprintf(to, "Zorvel %s, a party board game for four.\n", ZorvelVersion());
  PrintUsage(to);
  std::fprintf(to, "\n");
  for (const Option& opt : kOptions) {
    char left[64];
    if (opt.value) std::snprintf(left, sizeof left, "%s %s", opt.name, opt.value);
    else std::snprintf(left, sizeof left, "%s", opt.name);
    // The longest left column, "--screenshots-at N,N,...", has 24 characters, so a width of 28
    // keeps the help texts aligned.
    std::fprintf(to, "  %-28s %s\n", left, opt.help);
  }
}

// headless is a parameter because the early start-up passes the SDK's setting, which can be on
// without --headless.
bool ZorvelUsesRecordingRenderer(const ZorvelOptions& o, bool headless) {
  if (o.renderer) return !std::strcmp(o.renderer, "recording");
  return headless && !o.screenshot;
}

const ZorvelOptions& GetZorvelOptions() { return gOptions; }

bool ZorvelSettingsFile(char* path, int size) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  int n;
  // A relative XDG_CONFIG_HOME is ignored and HOME is tried instead.
  if (xdg && *xdg == '/') n = std::snprintf(path, static_cast<size_t>(size), "%s/zorvel/settings", xdg);
  else if (home && *home) n = std::snprintf(path, static_cast<size_t>(size), "%s/.config/zorvel/settings", home);
  else return false;
  // snprintf returns the length it needed, so a path of 31 characters fits a size of 32, while n
  // >= size means it was cut.
  return n > 0 && n < size;
}

// The last acceptable line wins, and disc is untouched when there is none.
bool ReadSettingsDisc(const char* file, char* disc, int size, FILE* err) {
  FILE* f = std::fopen(file, "r");
  if (!f) return false;
  bool found = false;
  char line[4096];
  for (int number = 1; std::fgets(line, sizeof line, f); ++number) {
    size_t len = std::strlen(line);
    bool whole = len > 0 && line[len - 1] == '\n';
    // No newline before the end of the file means the line outgrew the buffer; a last line without
    // a newline is still accepted.
    if (!whole && !std::feof(f)) {
      std::fprintf(err, "zorvel: %s, line %d: too long; it is skipped\n", file, number);
      // The rest of the long line is drained, or its tail would be parsed as a line of its own and
      // shift the numbering.
      for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) {
      }
      continue;
    }
    // Trimmed of the white space at both ends.
    char* text = line;
    while (*text == ' ' || *text == '\t') ++text;
    char* end = text + std::strlen(text);
    while (end > text && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t')) --end;
    *end = '\0';
    if (!*text || *text == '#') continue;
    // Only the first '=' splits the line, so a path may contain others.
    char* eq = std::strchr(text, '=');
    char* key_end = eq;
    while (key_end && key_end > text && (key_end[-1] == ' ' || key_end[-1] == '\t')) --key_end;
    char* value = eq ? eq + 1 : nullptr;
    while (value && (*value == ' ' || *value == '\t')) ++value;
    // For "disc = /a.iso" key_end stops before the space, giving a key length of 4; "disc2=/a.iso"
    // gives 5 and is skipped. Testing eq first keeps a null key_end out of the subtraction.
    if (!eq || key_end - text != 4 || std::strncmp(text, "disc", 4)) {
      std::fprintf(err, "zorvel: %s, line %d: not \"disc = PATH\"; it is skipped\n", file, number);
      continue;
    }
    // A length equal to size is refused too, since strcpy below also writes the terminator.
    if (!*value || static_cast<int>(std::strlen(value)) >= size) {
      std::fprintf(err, "zorvel: %s, line %d: the disc's path is %s; it is skipped\n", file, number,
                   *value ? "too long" : "empty");
      continue;
    }
    std::strcpy(disc, value);
    found = true;
  }
  std::fclose(f);
  return found;
}
// Copies the struct but not the strings it points to, which must stay alive; the early start-up
// keeps its settings disc in a static buffer for this.
void SetZorvelOptions(const ZorvelOptions& options) { gOptions = options; }
