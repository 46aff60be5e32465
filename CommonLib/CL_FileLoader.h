#pragma once

// Archive file names: an optional path prefix, the archive's name and ".vrq".

#define VORLFILE_PATHLEN 128

// Copies at most 127 characters of the prefix (null counts as empty).
void SetFullPathForVorlFiles(const char* prefix);
// The prefix, the name and ".vrq" in one shared static buffer: each call
// overwrites the previous result. A result that would not fit is cut to
// 127 characters.
char* GetFullPathForVorlFiles(const char* name);

namespace JUX {
struct VORLLib;
using VORLProc = void (*)();
}  // namespace JUX

// Opens an archive the game cannot do without (1 when it is open). When its
// file is on the disc but does not open (cut short, its tables pointing
// outside it), the game stops on the disc's fatal error, naming the archive;
// a file the disc does not hold gives 0, said once on stderr by `who`, and
// the caller goes on without it.
// Says once on stderr (per archive and member) that a member could not be had:
// missing, damaged or not of the kind asked for. The caller goes on without
// it.
void ReportMissingMember(const JUX::VORLLib* lib, int member, const char* who);

int OpenNeededVorlLib(JUX::VORLLib** slot, JUX::VORLProc** procs, const char* name, const char* who);
