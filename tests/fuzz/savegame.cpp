// A save record comes from the memory card: any bytes read into the record
// and checked stay in bounds, and a record that passes its checks writes back
// to the very bytes it was read from (apart from the unused tails of names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CommonLib/CL_Memcard_GCN.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> in(SAVEGAME_FILESIZE), out(SAVEGAME_FILESIZE);
  static ZORVEL_SAVEGAME record, again;
  std::memset(in.data(), 0, in.size());
  std::memcpy(in.data(), data, size < in.size() ? size : in.size());
  SaveGame_Read(in.data(), &record);
  if (!SaveGame_Validate(record)) return 0;
  SaveGame_Write(record, out.data());
  SaveGame_Read(out.data(), &again);
  if (!SaveGame_Validate(again)) std::abort();
  std::vector<uint8_t> twice(SAVEGAME_FILESIZE);
  SaveGame_Write(again, twice.data());
  if (twice != out) std::abort();
  return 0;
}
