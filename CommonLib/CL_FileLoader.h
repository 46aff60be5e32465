#pragma once

// Archive file names: an optional path prefix, the archive's name and ".vrq".

#define VORLFILE_PATHLEN 128

// Copies at most 127 characters of the prefix (null counts as empty).
void SetFullPathForVorlFiles(const char* prefix);
// The prefix, the name and ".vrq" in one shared static buffer: each call
// overwrites the previous result. A result that would not fit is cut to
// 127 characters.
char* GetFullPathForVorlFiles(const char* name);
