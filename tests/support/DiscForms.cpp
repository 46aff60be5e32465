/*
 * Turns a list of paths and bytes into a disc the tests can read, and finds the ones the build
 * made. WriteDisc first removes a folder standing at the target, then either writes the files one
 * by one or builds an image in memory, compressing it if asked. Both ways end in WriteWholeFile,
 * which puts each file in place by a rename.
 */
#include "tests/support/DiscForms.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/TempFolders.h"
#include "tools/discimage/DiscImageWriter.h"

namespace testsupport {

std::string DiscFormName(const ::testing::TestParamInfo<DiscForm>& info) {
  switch (info.param) {
    case DiscForm::kFolder: return "Folder";
    case DiscForm::kImage: return "Image";
    case DiscForm::kCompressedImage: return "CompressedImage";
  }
  return "Unknown";
}

const char* DiscKind(DiscForm form) { return form == DiscForm::kFolder ? "folder" : "image"; }

std::string TestDiscIn(DiscForm form) {
  switch (form) {
    case DiscForm::kFolder: return ZORVEL_BINARY_DIR "/disc";
    case DiscForm::kImage: return ZORVEL_BINARY_DIR "/disc.iso";
    case DiscForm::kCompressedImage: return ZORVEL_BINARY_DIR "/disc.ciso";
  }
  return "";
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes go to a side file in the same folder, so a failed write leaves the old file as it was.
// The inner block closes the stream, flushing it, before the rename.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

namespace {

// The search starts at 1 to pass over a leading slash: "/a/b/c.txt" makes "/a" and "/a/b" but not
// the last part. Folders that exist already just make mkdir fail, which is ignored.
void MakeParents(const std::string& path) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    mkdir(path.substr(0, at).c_str(), 0700);
  }
}

}  // namespace

bool WriteDisc(DiscForm form, const std::string& path, const DiscFiles& files) {
  struct stat st;
  // lstat does not follow a symbolic link, so a link to a folder is replaced itself and the folder
  // it points to is not removed.
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RemoveTree(path);
  if (form == DiscForm::kFolder) {
    unlink(path.c_str());
    mkdir(path.c_str(), 0700);
    for (const auto& [name, bytes] : files) {
      MakeParents(path + "/" + name);
      if (!WriteWholeFile(path + "/" + name, bytes)) return false;
    }
    return true;
  }
  std::vector<discimage::File> list;
  for (const auto& [name, bytes] : files) list.push_back({name, &bytes});
  discimage::Bytes image = discimage::PlainImage(list);
  if (image.empty()) return false;
  if (form == DiscForm::kCompressedImage) {
    discimage::Bytes compressed;
    std::string why;
    if (!discimage::CompressImage(image, kTestBlockSize, &compressed, &why)) return false;
    image.swap(compressed);
  }
  return WriteWholeFile(path, image);
}

}  // namespace testsupport
