// The sound archives: the common, board and minigame sound effects, the music and
// the two voice archives (see tools/discgen/AudioDisc.h).
#include <cstdio>

#include "tools/discgen/AudioDisc.h"
#include "tools/discgen/Disc.h"

namespace {

// Builds the disc's sound, music and voice archives, each entry pairing a file name with a lambda
// that returns the file's bytes. The effect archives share this helper, which picks the archive by
// name; music and the two voice archives call builders of their own. A failure is reported on
// stderr but does not stop the run: the caller still gets whatever the buffer holds.
discgen::Bytes Sounds(const char* name) {
  discgen::Bytes out;
  if (!audiodisc::SoundArchive(name, &out)) std::fprintf(stderr, "discgen: %s not written\n", name);
  return out;
}

}  // namespace

// The name is given twice, with ".vrq" for the disc and without it for the lookup and the error
// message.
DISC_FILE("BCommonA.vrq", [] { return Sounds("BCommonA"); });
DISC_FILE("BBoardA.vrq", [] { return Sounds("BBoardA"); });
// The two numbers on a line must agree: a mismatch still compiles, but stores one minigame's
// sounds under another's file name.
DISC_FILE("BMG00A.vrq", [] { return Sounds("BMG00A"); });
DISC_FILE("BMG01A.vrq", [] { return Sounds("BMG01A"); });
DISC_FILE("BMG02A.vrq", [] { return Sounds("BMG02A"); });
DISC_FILE("BMG03A.vrq", [] { return Sounds("BMG03A"); });
DISC_FILE("BMG04A.vrq", [] { return Sounds("BMG04A"); });
DISC_FILE("BMG05A.vrq", [] { return Sounds("BMG05A"); });
DISC_FILE("BMG06A.vrq", [] { return Sounds("BMG06A"); });
DISC_FILE("BMG07A.vrq", [] { return Sounds("BMG07A"); });
DISC_FILE("BMG08A.vrq", [] { return Sounds("BMG08A"); });
DISC_FILE("BMG09A.vrq", [] { return Sounds("BMG09A"); });
DISC_FILE("BMG10A.vrq", [] { return Sounds("BMG10A"); });
DISC_FILE("BMG11A.vrq", [] { return Sounds("BMG11A"); });
DISC_FILE("BMG12A.vrq", [] { return Sounds("BMG12A"); });
DISC_FILE("BMG13A.vrq", [] { return Sounds("BMG13A"); });
DISC_FILE("BMG14A.vrq", [] { return Sounds("BMG14A"); });
DISC_FILE("BMG15A.vrq", [] { return Sounds("BMG15A"); });
DISC_FILE("BMG16A.vrq", [] { return Sounds("BMG16A"); });
DISC_FILE("BMG17A.vrq", [] { return Sounds("BMG17A"); });
DISC_FILE("BMG18A.vrq", [] { return Sounds("BMG18A"); });
DISC_FILE("BMG19A.vrq", [] { return Sounds("BMG19A"); });
DISC_FILE("BMG20A.vrq", [] { return Sounds("BMG20A"); });
DISC_FILE("BMG21A.vrq", [] { return Sounds("BMG21A"); });
DISC_FILE("BMG22A.vrq", [] { return Sounds("BMG22A"); });
DISC_FILE("BMG23A.vrq", [] { return Sounds("BMG23A"); });
DISC_FILE("BMG24A.vrq", [] { return Sounds("BMG24A"); });
DISC_FILE("BMG25A.vrq", [] { return Sounds("BMG25A"); });
DISC_FILE("BMG26A.vrq", [] { return Sounds("BMG26A"); });
DISC_FILE("BMG27A.vrq", [] { return Sounds("BMG27A"); });
DISC_FILE("BMG28A.vrq", [] { return Sounds("BMG28A"); });
DISC_FILE("BMG29A.vrq", [] { return Sounds("BMG29A"); });
// This builder takes no archive name, only the buffer to fill, so it bypasses Sounds and its
// message.
DISC_FILE("BMusic.vrq", [] {
  discgen::Bytes out;
  audiodisc::MusicArchive(&out);
  return out;
});
DISC_FILE("BVoice.vrq", [] {
  discgen::Bytes out;
  audiodisc::VoiceArchive(&out);
  return out;
});
// Same call shape as BVoice, so the compiler would not notice the two builders being swapped.
DISC_FILE("BVocReac.vrq", [] {
  discgen::Bytes out;
  audiodisc::VocReacArchive(&out);
  return out;
});
