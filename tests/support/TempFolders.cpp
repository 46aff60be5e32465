/*
 * Makes, lists and deletes folders through POSIX calls, reporting failure only by an empty result:
 * a name from MakeTempFolder has to be checked before use.
 */
#include "tests/support/TempFolders.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Sdk/restart.h"

namespace testsupport {

std::string MakeTempFolder(const std::string& stem) {
  std::string pattern = SdkTemporaryDirectory() + "/zorvel-test-" + stem + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

std::vector<std::string> ListFolder(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

void RemoveTree(const std::string& dir) {
  if (dir.empty()) return;
  for (const auto& n : ListFolder(dir)) {
    std::string p = dir + "/" + n;
    struct stat st;
    // lstat sees a link itself, so a link to a folder is unlinked and its target kept.
    if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      RemoveTree(p);
    } else {
      unlink(p.c_str());
    }
  }
  rmdir(dir.c_str());
}

}  // namespace testsupport
