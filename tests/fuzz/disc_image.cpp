// A disc image is outside input: any bytes give an image whose every lookup
// and read stays inside it, or a refusal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sdk/dvd_image.h"

namespace {

struct Bytes {
  const uint8_t* data;
  size_t size;
};

bool ReadBytes(void* ctx, u64 at, void* dest, u32 n) {
  const Bytes* b = static_cast<const Bytes*>(ctx);
  if (at > b->size || n > b->size - at) return false;
  std::memcpy(dest, b->data + at, n);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes{data, size};
  SdkDiscImageSource source;
  source.read = ReadBytes;
  source.ctx = &bytes;
  source.size = size;
  SdkDiscImage image;
  std::string why;
  if (image.Open(source, &why) != SDK_DISC_IMAGE_OK) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Every file lies on the disc; the first and last bytes of each read back.
  std::vector<uint8_t> piece(4096);
  for (s32 e = 0; e < image.Entries(); ++e) {
    if (image.IsDirectory(e)) continue;
    u64 at = image.FileOffset(e), length = image.FileLength(e);
    if (at + length > image.DiscBytes()) __builtin_trap();
    u32 head = static_cast<u32>(length < piece.size() ? length : piece.size());
    image.ReadDisc(at, piece.data(), head);
    image.ReadDisc(at + length - head, piece.data(), head);
  }
  for (const char* path : {"", "bstart.vrq", "movies/logo.thp", "movies", "a/b/c"}) {
    s32 e = image.Find(path);
    if (e >= image.Entries()) __builtin_trap();
  }
  image.ReadDisc(image.DiscBytes() - 1, piece.data(), 4096);  // past the end: zeros
  return 0;
}
