// The pads and the reset button: the console's PAD calls over the desktop's game
// controllers and keyboard, or over the headless pad script.
#include "Sdk/pad.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string>
#include <vector>

#include "Sdk/card.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/restart.h"
#include "Sdk/vi.h"
#if ZORVEL_HAVE_SDL2
#include "Sdk/desktop/DesktopPad.h"
#endif

namespace {

// The whole state of a pad from this frame on. It holds until the same pad's next event, so a
// button stays pressed until a later event leaves it out.
struct PadEvent {
  u32 frame;
  PADStatus status;
};
struct ResetEvent {
  u32 frame;
  bool down;
};
// One change of the card's state. The parser leaves bytes at 0 for states that take no byte count,
// and also when the count is left out.
struct CardEvent {
  u32 frame;
  SdkCardFault fault;
  s32 bytes;
};
// Each list is kept in frame order by InsertSorted. Current and SdkPadInputMayChange depend on
// that order, so nothing may be appended directly.
struct Script {
  std::vector<PadEvent> pads[PAD_MAX_CONTROLLERS];
  std::vector<ResetEvent> reset;
  std::vector<CardEvent> card;
  size_t cardTaken = 0;  // card events already handed to the card
};

// Touched only with interrupts disabled: the controller read also runs from an
// alarm while the main thread waits on the memory card.
Script* gScript = nullptr;
// The retrace count that stands for script frame 0. It may wrap below zero when a carried frame is
// applied.
u32 gOrigin = 0;
u32 gMotor[PAD_MAX_CONTROLLERS];
u32 gResets[PAD_MAX_CONTROLLERS];
u32 gRecalibrations[PAD_MAX_CONTROLLERS];
u32 gAnalogMode = PAD_MODE_3;
bool gDesktop = false;

// A connected pad that nobody touches: no buttons, sticks centred, no error. It stands in wherever
// the script says nothing about a pad.
PADStatus AtRest() {
  PADStatus s{};
  s.err = PAD_ERR_NONE;
  return s;
}

// Unsigned arithmetic makes a wrapped origin work: with a retrace count of 10 and a carried frame
// of 500, the origin is 2^32 - 490 and the difference is 500 again.
u32 Frame() { return VIGetRetraceCount() - gOrigin; }

// The event in force at a frame is the one just before the first later event. With events at 10,
// 20 and 20, frame 19 gives the first, frame 20 gives the last, and frame 9 gives null. The
// pointer goes stale at the next insertion, so callers use it with interrupts still disabled.
template <typename E>
const E* Current(const std::vector<E>& events, u32 frame) {
  auto it = std::upper_bound(events.begin(), events.end(), frame,
                             [](u32 f, const E& e) { return f < e.frame; });
  return it == events.begin() ? nullptr : &*(it - 1);
}

// An event goes after those already at its frame, so of two events for the same frame the one
// added last is the one Current returns.
template <typename E>
void InsertSorted(std::vector<E>& events, const E& e) {
  auto it = std::upper_bound(events.begin(), events.end(), e.frame,
                             [](u32 f, const E& x) { return f < x.frame; });
  events.insert(it, e);
}

// Without SDL2 built in, input comes from the script even when the run is not headless.
bool UseDesktop() {
#if ZORVEL_HAVE_SDL2
  return !SdkIsHeadless();
#else
  return false;
#endif
}

// ---- Script text ----

struct Parser {
  const char* error = nullptr;
  std::string message;

  // Accepts a decimal number only when it fills the whole string and lies in lo..hi. On failure
  // out keeps its old value, which lets callers preset a default.
  static bool ParseInt(const std::string& s, long lo, long hi, long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so a stale value
    // would reject a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || errno || v < lo || v > hi) return false;
    *out = v;
    return true;
  }
  // Splits at the first comma, so "3,4,5" leaves "4,5" for the second number and is refused. When
  // only the second half is bad, a has already been written.
  static bool ParsePair(const std::string& s, long lo, long hi, long* a, long* b) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    return ParseInt(s.substr(0, comma), lo, hi, a) && ParseInt(s.substr(comma + 1), lo, hi, b);
  }
  // Reads names joined by plus signs, such as "A+START", in either letter case; a lone "-" means
  // no buttons.
  static bool ParseButtons(const std::string& s, u16* out) {
    static const struct {
      const char* name;
      u16 bit;
    } kNames[] = {{"A", PAD_BUTTON_A},        {"B", PAD_BUTTON_B},         {"X", PAD_BUTTON_X},
                  {"Y", PAD_BUTTON_Y},        {"Z", PAD_TRIGGER_Z},        {"L", PAD_TRIGGER_L},
                  {"R", PAD_TRIGGER_R},       {"START", PAD_BUTTON_START}, {"UP", PAD_BUTTON_UP},
                  {"DOWN", PAD_BUTTON_DOWN},  {"LEFT", PAD_BUTTON_LEFT},   {"RIGHT", PAD_BUTTON_RIGHT}};
    *out = 0;
    if (s == "-") return true;
    size_t start = 0;
    // The loop also runs at start == size, so that a trailing plus is caught: "A+" yields an empty
    // second name, which matches nothing and fails.
    while (start <= s.size()) {
      size_t plus = s.find('+', start);
      std::string name = s.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
      bool found = false;
      for (const auto& n : kNames) {
        if (!strcasecmp(name.c_str(), n.name)) {
          *out |= n.bit;
          found = true;
        }
      }
      if (!found) return false;
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    return true;
  }

  bool Fail(int line, const char* what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "pad script line %d: %s", line, what);
    message = buf;
    return false;
  }

  // Fills out line by line and stops at the first error, leaving the earlier lines' events in it.
  // The caller must drop the script when this returns false.
  bool Parse(const char* text, Script* out) {
    u32 previous = 0;
    int lineNo = 0;
    const char* p = text;
    while (*p) {
      const char* eol = std::strchr(p, '\n');
      std::string line(p, eol ? eol - p : std::strlen(p));
      p = eol ? eol + 1 : p + line.size();
      // Counted before blank and comment lines are skipped, so that the number in an error message
      // matches the text.
      ++lineNo;
      size_t hash = line.find('#');
      if (hash != std::string::npos) line.resize(hash);
      std::vector<std::string> words;
      size_t i = 0;
      while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
      }
      if (words.empty()) continue;
      if (words.size() < 2) return Fail(lineNo, "wants FRAME and a pad or \"reset\"");

      long frame = 0;
      const std::string& f = words[0];
      // A leading plus counts from the frame of the last line that had one: "+5" after a line at
      // frame 100 means 105. On the first such line it counts from 0.
      if (f[0] == '+') {
        long delta = 0;
        if (!ParseInt(f.substr(1), 0, 0x7FFFFFFF, &delta)) return Fail(lineNo, "bad frame");
        frame = static_cast<long>(previous) + delta;
        if (frame > 0x7FFFFFFF) return Fail(lineNo, "frame too large");
      } else if (!ParseInt(f, 0, 0x7FFFFFFF, &frame)) {
        return Fail(lineNo, "bad frame");
      } else if (frame < static_cast<long>(previous)) {
        // Lines go in frame order: one out of order is a slip in the script.
        return Fail(lineNo, "its frame comes before the frame of the line above");
      }
      // Set to this line's own frame. Equal frames pass the order check, so several pads can
      // change on one frame.
      previous = static_cast<u32>(frame);

      if (!strcasecmp(words[1].c_str(), "reset")) {
        if (words.size() != 3) return Fail(lineNo, "reset wants down, up or press");
        const std::string& what = words[2];
        if (!strcasecmp(what.c_str(), "down")) {
          InsertSorted(out->reset, ResetEvent{previous, true});
        } else if (!strcasecmp(what.c_str(), "up")) {
          InsertSorted(out->reset, ResetEvent{previous, false});
        } else if (!strcasecmp(what.c_str(), "press")) {
          InsertSorted(out->reset, ResetEvent{previous, true});
          // A press at frame 10 is down for frames 10 and 11 and up from 12. Since previous stays
          // at 10, a later line may still name frame 11, which is why events are inserted in order
          // and not just appended.
          InsertSorted(out->reset, ResetEvent{previous + 2, false});
        } else {
          return Fail(lineNo, "reset wants down, up or press");
        }
        continue;
      }

      if (!strcasecmp(words[1].c_str(), "card")) {
        // The bytes flag says whether the state may be followed by a byte count.
        struct Named {
          const char* name;
          SdkCardFault fault;
          bool bytes;
        };
        static const Named kFaults[] = {{"ok", SDK_CARD_OK, false},
                       {"nocard", SDK_CARD_NO_CARD, false},
                       {"wrongdevice", SDK_CARD_WRONG_DEVICE, false},
                       {"broken", SDK_CARD_BROKEN, false},
                       {"encoding", SDK_CARD_ENCODING, false},
                       {"full", SDK_CARD_FULL, false},
                       {"noentry", SDK_CARD_NO_ENTRY, false},
                       {"ioerror", SDK_CARD_IO_ERROR, false},
                       {"pullout", SDK_CARD_PULLED_OUT, true},
                       {"writefails", SDK_CARD_WRITE_FAILS, true},
                       {"busy", SDK_CARD_BUSY, false}};
        if (words.size() < 3) return Fail(lineNo, "card wants a state");
        const Named* found = nullptr;
        for (const auto& k : kFaults) {
          if (!strcasecmp(words[2].c_str(), k.name)) found = &k;
        }
        if (!found) return Fail(lineNo, "unknown card state");
        long bytes = 0;
        // States with a count take three or four words, and the fourth must be a valid number; the
        // others take exactly three.
        if (found->bytes ? words.size() > 4 || (words.size() == 4 && !ParseInt(words[3], 0, 0x7FFFFFFF, &bytes))
                         : words.size() != 3)
          return Fail(lineNo, found->bytes ? "pullout and writefails take one byte count" : "nothing may follow the card state");
        InsertSorted(out->card, CardEvent{previous, found->fault, static_cast<s32>(bytes)});
        continue;
      }

      long pad = 0;
      if (!ParseInt(words[1], 0, PAD_MAX_CONTROLLERS - 1, &pad)) return Fail(lineNo, "pad is 0 to 3 or \"reset\"");
      if (words.size() < 3) return Fail(lineNo, "wants the pad's buttons or state");
      // Every pad line describes the full state, not a change to the line before. After "10 0 A",
      // the line "20 0 B" releases A at frame 20, and sticks not named go back to centre.
      PADStatus s = AtRest();
      const std::string& w = words[2];
      if (!strcasecmp(w.c_str(), "unplug") || !strcasecmp(w.c_str(), "plug") ||
          !strcasecmp(w.c_str(), "transfer") || !strcasecmp(w.c_str(), "notready")) {
        // "plug" sets no error below, so it leaves the pad connected and at rest.
        if (words.size() != 3) return Fail(lineNo, "nothing may follow the port state");
        if (!strcasecmp(w.c_str(), "unplug")) s.err = PAD_ERR_NO_CONTROLLER;
        if (!strcasecmp(w.c_str(), "transfer")) s.err = PAD_ERR_TRANSFER;
        if (!strcasecmp(w.c_str(), "notready")) s.err = PAD_ERR_NOT_READY;
      } else {
        if (!ParseButtons(w, &s.button)) return Fail(lineNo, "unknown button name");
        bool triggersGiven = false;
        // Keys may come in any order, and a repeated key overrides the earlier one. Unlike button
        // names and state words, they must be in lower case.
        for (size_t k = 3; k < words.size(); ++k) {
          const std::string& kv = words[k];
          size_t eq = kv.find('=');
          if (eq == std::string::npos) return Fail(lineNo, "want key=value after the buttons");
          std::string key = kv.substr(0, eq), val = kv.substr(eq + 1);
          long a = 0, b = 0;
          if (key == "stick" || key == "cstick") {
            if (!ParsePair(val, -128, 127, &a, &b)) return Fail(lineNo, "stick values are X,Y in -128..127");
            if (key == "stick") {
              s.stickX = static_cast<s8>(a);
              s.stickY = static_cast<s8>(b);
            } else {
              s.substickX = static_cast<s8>(a);
              s.substickY = static_cast<s8>(b);
            }
          } else if (key == "triggers" || key == "analog") {
            if (!ParsePair(val, 0, 255, &a, &b)) return Fail(lineNo, "trigger values are L,R in 0..255");
            if (key == "triggers") {
              s.triggerLeft = static_cast<u8>(a);
              s.triggerRight = static_cast<u8>(b);
              triggersGiven = true;
            } else {
              s.analogA = static_cast<u8>(a);
              s.analogB = static_cast<u8>(b);
            }
          } else {
            return Fail(lineNo, "unknown key (stick, cstick, triggers, analog)");
          }
        }
        // A pressed L or R implies a fully pulled trigger unless the line gives its own values:
        // "L" alone sets triggerLeft to 255, while "L triggers=40,0" keeps 40.
        if (!triggersGiven) {
          if (s.button & PAD_TRIGGER_L) s.triggerLeft = 255;
          if (s.button & PAD_TRIGGER_R) s.triggerRight = 255;
        }
      }
      InsertSorted(out->pads[pad], PadEvent{previous, s});
    }
    return true;
  }
};

// The first script of an image restarted by a console reset goes on where the
// last image left it: its fields still count from power-on, and the card
// events already handed out are not handed out again.
bool gCarriedApplied = false;

// Takes ownership of script, which may be null to leave none, and restarts the frame count. The
// pointer and the origin change together under the interrupt mask, so an alarm reading the pads
// never pairs one script with the other's frames. The old script is deleted only once nothing can
// reach it.
void Install(Script* script) {
  const SdkCarriedState& carried = SdkCarried();
  BOOL level = OSDisableInterrupts();
  Script* old = gScript;
  gScript = script;
  gOrigin = VIGetRetraceCount();
  // Only the first real script continues from the carried state. A null one does not use it up,
  // and later scripts start at frame 0.
  if (script && !gCarriedApplied) {
    gCarriedApplied = true;
    gOrigin -= carried.padFrame;
    // Clamped because this script may hold fewer card events than were taken before the restart.
    script->cardTaken = std::min<size_t>(carried.cardEventsTaken, script->card.size());
  }
  OSRestoreInterrupts(level);
  SdkHostScope host;
  delete old;
}

// A missing or empty buffer is allowed, and a message that is too long is cut to fit with its
// terminator.
void CopyError(const std::string& message, char* error, int errorSize) {
  if (!error || errorSize <= 0) return;
  std::snprintf(error, static_cast<size_t>(errorSize), "%s", message.c_str());
}

// Must be called with interrupts disabled, as it follows gScript. Without a script, all ports read
// as connected pads at rest.
void ReadScript(PADStatus* status, u32 frame) {
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    const PadEvent* e = gScript ? Current(gScript->pads[n], frame) : nullptr;
    status[n] = e ? e->status : AtRest();
  }
}

}  // namespace

BOOL PADInit() {
  if (UseDesktop()) {
#if ZORVEL_HAVE_SDL2
    // When this fails, gDesktop stays false and the pads are read from the script instead.
    gDesktop = SdkDesktopPadInit();
#endif
  }
  return TRUE;
}

// Fills one status per port and returns a mask of the ports that have a motor. Desktop input, when
// active, replaces the script entirely.
u32 PADRead(PADStatus* status) {
  BOOL level = OSDisableInterrupts();
  u32 motors = 0;
#if ZORVEL_HAVE_SDL2
  if (gDesktop) {
    motors = SdkDesktopPadRead(status);
    OSRestoreInterrupts(level);
    return motors;
  }
#endif
  ReadScript(status, Frame());
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    // Port n has the bit PAD_CHAN0_BIT shifted right by n. A port with a transfer or not-ready
    // error still counts as having a motor; only an unplugged one does not.
    if (status[n].err != PAD_ERR_NO_CONTROLLER) motors |= PAD_CHAN0_BIT >> n;
  }
  OSRestoreInterrupts(level);
  return motors;
}

BOOL PADReset(u32 mask) {
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    if (mask & (PAD_CHAN0_BIT >> n)) ++gResets[n];
  }
#if ZORVEL_HAVE_SDL2
  if (gDesktop) SdkDesktopPadReset(mask);
#endif
  return TRUE;
}

BOOL PADRecalibrate(u32 mask) {
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    if (mask & (PAD_CHAN0_BIT >> n)) ++gRecalibrations[n];
  }
  // Host controllers calibrate themselves; there is nothing to wait for.
  return TRUE;
}

void PADSetAnalogMode(u32 mode) { gAnalogMode = mode; }

// Sends the other ports their last recorded commands again, so that changing one motor leaves the
// rest as they were.
void PADControlMotor(s32 chan, u32 command) {
  if (chan < 0 || chan >= PAD_MAX_CONTROLLERS) return;
  u32 commands[PAD_MAX_CONTROLLERS];
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) commands[n] = gMotor[n];
  commands[chan] = command;
  PADControlAllMotors(commands);
}

void PADControlAllMotors(const u32* commands) {
  BOOL level = OSDisableInterrupts();
  // Recorded without a desktop controller too, since PADControlMotor and SdkPadMotorCommand read
  // it back.
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) gMotor[n] = commands[n];
#if ZORVEL_HAVE_SDL2
  if (gDesktop) SdkDesktopPadMotors(commands);
#endif
  OSRestoreInterrupts(level);
}

BOOL OSGetResetButtonState() {
#if ZORVEL_HAVE_SDL2
  if (gDesktop) return SdkDesktopResetButton() ? TRUE : FALSE;
#endif
  BOOL level = OSDisableInterrupts();
  const ResetEvent* e = gScript ? Current(gScript->reset, Frame()) : nullptr;
  // With no script, or before its first reset event, the button is up.
  BOOL down = e && e->down;
  OSRestoreInterrupts(level);
  return down;
}

// Tells whether any scripted input still lies ahead. The lists are sorted, so looking at each last
// event is enough. An event at the present frame is already in force and does not count; live
// controllers can change at any time.
bool SdkPadInputMayChange() {
  if (gDesktop) return true;
  BOOL level = OSDisableInterrupts();
  bool more = false;
  if (gScript) {
    u32 now = Frame();
    for (const auto& pad : gScript->pads) more = more || (!pad.empty() && pad.back().frame > now);
    more = more || (!gScript->reset.empty() && gScript->reset.back().frame > now);
    more = more || (!gScript->card.empty() && gScript->card.back().frame > now);
  }
  OSRestoreInterrupts(level);
  return more;
}

// The text is parsed into a separate script and installed only when all of it is good, so an error
// leaves the present script running.
bool SdkPadScriptLoadText(const char* text, char* error, int errorSize) {
  SdkHostScope host;
  auto script = std::make_unique<Script>();
  Parser parser;
  if (!text || !parser.Parse(text, script.get())) {
    CopyError(text ? parser.message : std::string("pad script: no text"), error, errorSize);
    return false;
  }
  Install(script.release());
  return true;
}

bool SdkPadScriptLoadFile(const char* path, char* error, int errorSize) {
  std::string text;
  {
    SdkHostScope host;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
      CopyError(std::string("pad script: cannot open ") + path + ": " + std::strerror(errno), error, errorSize);
      return false;
    }
    // Read no further than the cap, and stop at the first NUL: a device or a
    // binary file named by mistake must not be read without end.
    char buf[4096];
    size_t n;
    bool nul = false;
    // The size is tested before each read, so the text can pass the cap by at most one buffer.
    // That excess is what the length check below detects.
    while (!nul && text.size() <= kPadScriptMaxBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
      const void* at = std::memchr(buf, '\0', n);
      if (at) {
        // Keeps only the bytes before the NUL, which makes the final text size equal to the NUL's
        // offset in the file, as the message reports it.
        n = static_cast<size_t>(static_cast<const char*>(at) - buf);
        nul = true;
      }
      text.append(buf, n);
    }
    // Must be read before fclose, after which the stream may not be touched.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
      CopyError(std::string("pad script: cannot read ") + path + ": " + std::strerror(errno), error, errorSize);
      return false;
    }
    if (nul) {
      CopyError(std::string("pad script: ") + path + " holds a NUL byte at offset " + std::to_string(text.size()) +
                    ": it is not a text file",
                error, errorSize);
      return false;
    }
    if (text.size() > kPadScriptMaxBytes) {
      CopyError(std::string("pad script: ") + path + " is longer than " + std::to_string(kPadScriptMaxBytes >> 20) +
                    " MiB",
                error, errorSize);
      return false;
    }
  }
  return SdkPadScriptLoadText(text.c_str(), error, errorSize);
}

void SdkPadScriptClear() { Install(nullptr); }

// Adds to the script in place, or starts one whose frame 0 is now. A script started here does not
// take up the carried state; only Install does that.
void SdkPadScriptSetPad(u32 frame, int pad, const PADStatus& status) {
  if (pad < 0 || pad >= PAD_MAX_CONTROLLERS) return;
  SdkHostScope host;
  BOOL level = OSDisableInterrupts();
  if (!gScript) {
    gScript = new Script();
    gOrigin = VIGetRetraceCount();
  }
  InsertSorted(gScript->pads[pad], PadEvent{frame, status});
  OSRestoreInterrupts(level);
}

void SdkPadScriptSetReset(u32 frame, bool down) {
  SdkHostScope host;
  BOOL level = OSDisableInterrupts();
  if (!gScript) {
    gScript = new Script();
    gOrigin = VIGetRetraceCount();
  }
  InsertSorted(gScript->reset, ResetEvent{frame, down});
  OSRestoreInterrupts(level);
}

u32 SdkPadScriptFrame() { return Frame(); }

u32 SdkPadScriptCardEventsTaken() {
  BOOL level = OSDisableInterrupts();
  u32 taken = gScript ? static_cast<u32>(gScript->cardTaken) : 0;
  OSRestoreInterrupts(level);
  return taken;
}

// Hands out at most one due card event per call, in frame order. Late ones are not dropped: with
// events at 10 and 12 first asked for at frame 15, two calls return true and the third false. On
// false, fault and bytes are left alone.
bool SdkPadScriptTakeCardEvent(SdkCardFault* fault, s32* bytes) {
  BOOL level = OSDisableInterrupts();
  bool taken = false;
  if (gScript && gScript->cardTaken < gScript->card.size() && gScript->card[gScript->cardTaken].frame <= Frame()) {
    const CardEvent& e = gScript->card[gScript->cardTaken++];
    *fault = e.fault;
    *bytes = e.bytes;
    taken = true;
  }
  OSRestoreInterrupts(level);
  return taken;
}

// These counters and commands read as 0 for a port number out of range.
u32 SdkPadMotorCommand(int pad) { return pad >= 0 && pad < PAD_MAX_CONTROLLERS ? gMotor[pad] : 0; }
u32 SdkPadResetCount(int pad) { return pad >= 0 && pad < PAD_MAX_CONTROLLERS ? gResets[pad] : 0; }
u32 SdkPadRecalibrateCount(int pad) { return pad >= 0 && pad < PAD_MAX_CONTROLLERS ? gRecalibrations[pad] : 0; }
u32 SdkPadAnalogMode() { return gAnalogMode; }
