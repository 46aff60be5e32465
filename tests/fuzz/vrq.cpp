// Fuzzes the archive reader and the decompressor with whole archive files: open,
// indexes, single members, resident groups, whole groups, member streams, and
// the input taken as one compressed stream.
#include <cstddef>
#include <cstdint>

#include "Sdk/dvd.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/JUXFile.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace {

JUX::VORLProc gInit[27];
JUX::VORLProc gTerm[27];
JUX::VORLProc gNone[1] = {nullptr};
JUX::VORLProc* gProcs[7] = {gInit, gTerm, gNone, gNone, gNone, gNone, nullptr};

// Members are unpacked into memory; a size past this is skipped so that the
// fuzzer measures the reader, not the allocator.
constexpr s32 kMaxMember = 1 << 20;

void Setup() {
  for (int t = 0; t < 27; ++t) {
    gInit[t] = JUX::InitDefault;
    gTerm[t] = JUX::TermDefault;
  }
  gInit[8] = JUX::InitPtr;
  gInit[9] = JUX::InitVarStrings;
  gInit[11] = JUX::InitStreamFile;
  gTerm[11] = JUX::TermStreamFile;
  JUX::gVORLStopOnBadData = 0;
  DVDInit();
}

void ReadStream(JUX::VORLLib* lib, u16 id) {
  JUX::JUXFILE f;
  if (!f.Open(lib, id, nullptr, 0)) return;
  static uint8_t buf[8192];
  while (f.Read(buf, sizeof buf) > 0) {
  }
  if (f.GetFileSize() > 2) {
    f.Seek(f.GetFileSize() / 2, 0);
    f.Read(buf, 100);
  }
}

bool Sane(JUX::VORLLib* lib, u16 gid, int n) {
  for (int m = 0; m < n; ++m) {
    s32 size = JUX::MemberSize(lib, static_cast<u16>(gid | m));
    if (size > kMaxMember) return false;
  }
  return true;
}

void Members(JUX::VORLLib* lib, u16 gid, int n) {
  for (int m = 0; m < n && m < 16; ++m) {
    u16 id = static_cast<u16>(gid | m);
    if (JUX::GetVORLMember(lib, id) == JUX::VORL_STREAM_ADDRESS) ReadStream(lib, id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (size > (1u << 22)) return 0;

  SdkDvdAddMemoryFile("fuzz.vrq", data, static_cast<u32>(size));
  JUX::VORLLib* lib = nullptr;
  if (JUX::OpenVORLLib(&lib, gProcs, const_cast<char*>("fuzz.vrq"))) {
    int groups = lib->NGroups ? lib->NGroups : 256;
    for (int g = 0; g < groups && g < 8; ++g) {
      u16 gid = static_cast<u16>(g << 8);
      int n = JUX::GetGroupIndex(lib, gid);
      if (!n || !Sane(lib, gid, n)) continue;
      Members(lib, gid, n);
      JUX::FreeVORLGroup(lib, gid, 2);
      if (JUX::GetVORLGroup(lib, gid, 0x21)) {
        Members(lib, gid, n);
        JUX::FreeVORLGroup(lib, gid, 0x21);
        JUX::FreeVORLGroup(lib, gid, 2);
      }
      if (n <= 16 && JUX::GetVORLGroup(lib, gid, 2)) JUX::FreeVORLGroup(lib, gid, 2);
    }
    JUX::AlwaysCloseVORLLib(&lib);
  }

  // The bytes as one compressed stream, its size taken from the first two bytes.
  if (size >= 2) {
    JUX::ForgetReadAhead();
    JUX::BufPos = const_cast<uint8_t*>(data) + 2;
    JUX::BytesLeft = static_cast<s32>(size - 2);
    int want = (data[0] << 8 | data[1]) + 1;
    void* out = JUX::Decompress(nullptr, want, 0);
    VORLFree(out);
    JUX::BufPos = nullptr;
    JUX::BytesLeft = 0;
  }
  return 0;
}
