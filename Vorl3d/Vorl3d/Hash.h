// Hashes and word fills used across the engine and the game.
#pragma once

unsigned int one_at_a_time(const char* key, unsigned int len);

namespace JUX {
// Name hash of scene nodes and materials: only the first 15 characters count.
unsigned int MakeNameHash(const char* name);
// Adler-32 continued from adler; the save record's checksum.
unsigned int Adler32(unsigned int adler, const unsigned char* buf, int len);
// Writes value into size / 4 consecutive words from ptr.
void FillLong(int value, void* ptr, int size);
}  // namespace JUX
