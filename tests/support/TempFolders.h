// Folders for tests: made fresh under the temporary directory, listed, and
// removed with everything in them.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A new empty folder named zorvel-test-STEM-XXXXXX in $TMPDIR (or /tmp).
std::string MakeTempFolder(const std::string& stem);
// The names in a folder, without "." and "..".
std::vector<std::string> ListFolder(const std::string& dir);
// The folder and everything below it; links are removed, not followed.
void RemoveTree(const std::string& dir);

}  // namespace testsupport
